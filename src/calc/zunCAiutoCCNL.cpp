#include "zunCAiutoCCNL.h"
#include "MevCExcept.h"
#include "MevCVoci.h"
#include "MevUCalcoli.h"
#include "MevUCalcoliSql.h"
#include "MevUCampi.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqTransaction.h"
#include "ZunMOreEccedenti.h"
#include "anno/zunUCalcoliAnno.h"
#include "mevCQueryText.h"
#include "mevUUtil.h"
#include "zunCCCNL.h"
#include "zunCContesto.h"
#include "zunCFamiglieCompenso.h"
#include "zunMIVC.h"
#include "zunUCalcoli.h"
#include "zunUCalcoliFond.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QPair>
#include <QRegularExpression>
#include <algorithm>

using namespace campi;
using namespace Qt::StringLiterals;

namespace {

// Absence type of the maternity leave whose pay the substitute's items follow.
constexpr int TACO_MATERNITA = 5;
constexpr int GRUPPO_STIPENDIO = 1;
constexpr int GRUPPO_730 = 4;
constexpr int GRUPPO_BONUS66 = 5;
// The collaborator's fee, the item of the collaborators' own compensation family.
constexpr int kCompensoCollaboratore = 11001;

// The value of a field that may be null, as the statements take it: 0 for null.
// The monthly row's own values, as its statements write them.
const QStringList kCampiMensili = {u"IASTIANZIANITA"_s,    u"IASTIORESERVIZIO"_s, u"LASTICATTEDRA"_s,
                                   u"IASTIOREECCEDENTI"_s, u"LASTIPARTTIME"_s,    u"LASTIMATSCOPNOMINA"_s};

QVariant zeroIfNull(TZqClientDataSet &ds, const QString &name) {
  TZqField *f = ds.FieldByName(name);
  return f->IsNull() ? QVariant(0) : f->Value();
}

// "marzo 2025": a month of the year being paid, as the office reads it.
QString meseAnno(int month) {
  return QLocale(QLocale::Italian).standaloneMonthName(qBound(1, month, 12)) + u' ' +
         QString::number(zunAnnoCorrente());
}

void setField(TZqClientDataSet &ds, const QString &name, const QVariant &value) {
  ds.FieldByName(name)->SetValue(value);
}

} // namespace

struct TZunAiutoCCNL::Impl {
  TZqClientDataSet persona;
  TZqClientDataSet help;
  TZqClientDataSet valori;
  TZqClientDataSet assenzeVoci;
  TZqClientDataSet tipiAssenza;
};

TZunAiutoCCNL::TZunAiutoCCNL() : m(std::make_unique<Impl>()) {}
TZunAiutoCCNL::~TZunAiutoCCNL() = default;

TZqClientDataSet &TZunAiutoCCNL::Persona() {
  return m->persona;
}

TZqClientDataSet &TZunAiutoCCNL::Help() {
  return m->help;
}

void TZunAiutoCCNL::LoadPersona(int acomId) {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_ASTI_ACOM"_s);
  q.SetParam(u"IACOMID"_s, acomId);
  TMevSql::Open(q, m->persona);
  if (m->persona.IsEmpty())
    throw EMevWarning(u"Dati retributivi %1 non trovati"_s.arg(acomId));
  m_acomId = acomId;
  m_mancanti.clear();
}

void TZunAiutoCCNL::mancante(const QString &what) {
  if (!m_mancanti.contains(what))
    m_mancanti << what;
}

int TZunAiutoCCNL::OrePreviste() const {
  return m->persona.Active() ? intOpt(m->persona, u"IACOMOREPREVISTE"_s) : 0;
}

bool TZunAiutoCCNL::IsCollaboratore() const {
  return m->persona.Active() && intOpt(m->persona, u"ICALID"_s) == CAL_COLLABORATORI;
}

void TZunAiutoCCNL::LoadVoci(TZqClientDataSet &items) {
  TZqQuery q;
  if (IsCollaboratore()) {
    TMevSql::Load(q, u"QRY_ASTI_COMR_COLL"_s);
    q.SetParam(u"ICOSID"_s, COS_COLLABORATORI);
    q.SetParam(u"ICOMRGRUPPO_730"_s, GRUPPO_730);
    q.SetParam(u"ICOMRGRUPPO_BONUS66"_s, GRUPPO_BONUS66);
    // The fee of the month: typed here, read by the collaborators' payslip run.
    q.SetParam(u"COMR_COMPENSO"_s, kCompensoCollaboratore);
    TMevSql::Open(q, items);
    return;
  }
  TMevSql::Load(q, u"QRY_ASTI_COMR_DIP"_s);
  q.SetParam(u"ICOSID"_s, COS_STIPENDIO);
  q.SetParam(u"ICOMRGRUPPO"_s, GRUPPO_STIPENDIO);
  q.SetParam(u"COMR_SCIOPERO_GG"_s, COMR_SCIOPERO_GIORNI);
  q.SetParam(u"COMR_SCIOPERO_HH"_s, COMR_SCIOPERO_ORE);
  TMevSql::Open(q, items);
  TzunCalcolaFond::DeleteVoce10025(items);
  if (m->persona.Active())
    TzunCalcolaFond::DeleteVociNonApplicabili(items, m->persona);
  items.MergeChangeLog();
  items.First();
}

QString TZunAiutoCCNL::Campo(const QString &prefix, int column) {
  return prefix + QString::number(column).rightJustified(2, u'0');
}

QString TZunAiutoCCNL::BuildColonne(TZqClientDataSet &items) {
  QString out;
  int n = 0;
  for (items.First(); !items.Eof(); items.Next()) {
    const QString nn = QString::number(++n).rightJustified(2, u'0');
    out += u","_s + QString::number(intOf(items, u"ICOMRID"_s)) + u" AS ICOMRID"_s + nn;
    out += u","_s + QString::number(intOpt(items, u"ICOMRAIUTOID"_s)) + u" AS ICOMRAIUTOID"_s + nn;
    out += u",CAST(NULL AS INTEGER) AS IASTRID"_s + nn;
    out += u",CAST(0 As  NUMERIC(11,2)) As FASTRIMPORTO"_s + nn;
  }
  items.First();
  return out;
}

int TZunAiutoCCNL::NumeroColonne(TZqClientDataSet &grid) {
  int n = 0;
  while (grid.FindField(Campo(u"ICOMRID"_s, n + 1)))
    ++n;
  return n;
}

void TZunAiutoCCNL::OpenGriglia(TZqQueryCollection &grid, TZqClientDataSet &items) {
  grid.Close();
  TMevQueryText *qt = QueryTextCorrente();
  grid.SetSQL(TMevSql::FormatMarkers(qt->CommandText(u"QRY_ASTI"_s, u"SELECT"_s), {BuildColonne(items)}));
  grid.SQLInsert = qt->Statements(u"QRY_ASTI"_s, u"INSERT"_s);
  grid.SQLUpdate = qt->Statements(u"QRY_ASTI"_s, u"UPDATE"_s);
  grid.SQLDelete.clear();
  grid.SetParam(u"IACOMID"_s, m_acomId);
  grid.Open();
  FillValori(grid, items.RecordCount());
}

void TZunAiutoCCNL::FillValori(TZqClientDataSet &grid, int columns) {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_ASTI_ASTR_VAL"_s);
  q.SetParam(u"IACOMID"_s, m_acomId);
  TMevSql::Open(q, m->valori);
  // The first stored row of each item and month, found once rather than
  // searched for each cell of the grid.
  struct Valore {
    QVariant id;
    Currency importo;
  };
  QHash<QPair<int, int>, Valore> valori;
  TZqField *vItem = m->valori.FieldByName(u"ICOMRID"_s);
  TZqField *vMonth = m->valori.FieldByName(u"IMESID"_s);
  TZqField *vId = m->valori.FieldByName(u"IASTRID"_s);
  TZqField *vAmount = m->valori.FieldByName(u"FASTRIMPORTO"_s);
  for (m->valori.First(); !m->valori.Eof(); m->valori.Next())
    if (!vItem->IsNull() && !vMonth->IsNull())
      valori.insert(qMakePair(vItem->AsInteger(), vMonth->AsInteger()), Valore{vId->Value(), vAmount->AsCurrency()});
  for (grid.First(); !grid.Eof(); grid.Next()) {
    grid.Edit();
    setField(grid, u"IACOMID"_s, m_acomId);
    const int month = intOf(grid, u"MES_IMESID"_s);
    for (int c = 1; c <= columns; ++c) {
      const int item = intOf(grid, Campo(u"ICOMRID"_s, c));
      const auto found = valori.constFind(qMakePair(item, month));
      if (found != valori.constEnd()) {
        setField(grid, Campo(u"IASTRID"_s, c), found->id);
        grid.FieldByName(Campo(u"FASTRIMPORTO"_s, c))->SetAsCurrency(found->importo.rounded(2));
      }
    }
    grid.Post();
  }
  grid.MergeChangeLog();
  grid.First();
}

Currency TZunAiutoCCNL::ImportoVoce(TZqClientDataSet &row, int item) {
  for (int c = 1; TZqField *f = row.FindField(Campo(u"ICOMRID"_s, c)); ++c)
    if (f->AsInteger() == item)
      return row.FieldByName(Campo(u"FASTRIMPORTO"_s, c))->AsCurrency();
  return Currency();
}

QString TZunAiutoCCNL::TestoSenzaTabella(int month) {
  return u"nessuna tabella CCNL in vigore a %1"_s.arg(meseAnno(month));
}

QString TZunAiutoCCNL::TestoSenzaImporti(int month) {
  return u"la tabella CCNL in vigore a %1 non ha importi"_s.arg(meseAnno(month));
}

QString TZunAiutoCCNL::TestoSenzaImporto(int month, int item, int seniority) {
  return u"la tabella CCNL in vigore a %1 non ha l'importo della voce %2 per la qualifica e l'anzianità (classe %3)"_s
      .arg(meseAnno(month))
      .arg(item)
      .arg(seniority);
}

QStringList TZunAiutoCCNL::Riassunto(const QStringList &mancanti) {
  const QLocale italiano(QLocale::Italian);
  QStringList nomi;
  for (int m = 1; m <= 12; ++m)
    nomi << italiano.standaloneMonthName(m);
  static const QRegularExpression meseAnno(u"\\b([a-z]+) (\\d{4})\\b"_s);
  struct Gruppo {
    QString prima, dopo, anno, originale;
    QList<int> mesi;
  };
  QList<Gruppo> gruppi;
  for (const QString &riga : mancanti) {
    Gruppo g;
    g.originale = riga;
    for (auto it = meseAnno.globalMatch(riga); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      const int mese = int(nomi.indexOf(m.captured(1))) + 1;
      if (mese <= 0)
        continue;
      g.prima = riga.left(m.capturedStart());
      g.dopo = riga.mid(m.capturedEnd());
      g.anno = m.captured(2);
      g.mesi << mese;
      break;
    }
    auto uguale = [&g](const Gruppo &o) {
      return !g.mesi.isEmpty() && !o.mesi.isEmpty() && o.prima == g.prima && o.dopo == g.dopo && o.anno == g.anno;
    };
    if (auto it = std::find_if(gruppi.begin(), gruppi.end(), uguale); it != gruppi.end()) {
      if (!it->mesi.contains(g.mesi.first()))
        it->mesi << g.mesi.first();
    } else {
      gruppi << g;
    }
  }
  QStringList out;
  for (Gruppo &g : gruppi) {
    if (g.mesi.size() <= 1) {
      out << g.originale;
      continue;
    }
    std::sort(g.mesi.begin(), g.mesi.end());
    QStringList tratti;
    for (qsizetype i = 0; i < g.mesi.size();) {
      qsizetype j = i;
      while (j + 1 < g.mesi.size() && g.mesi[j + 1] == g.mesi[j] + 1)
        ++j;
      tratti << (j == i ? nomi[g.mesi[i] - 1] : nomi[g.mesi[i] - 1] + u'–' + nomi[g.mesi[j] - 1]);
      i = j + 1;
    }
    // "in vigore a" fits one month; for several the table is missing "per" them.
    QString prima = g.prima;
    if (prima.endsWith(u"in vigore a "_s))
      prima = prima.left(prima.size() - 12) + u"per "_s;
    out << prima + tratti.join(u", "_s) + u' ' + g.anno + g.dopo;
  }
  return out;
}

Currency TZunAiutoCCNL::CalcImportoCCNL(TZqClientDataSet &row, int kind, int item, bool *found) {
  if (found)
    *found = true;
  const int hours = OrePreviste();
  if (hours <= 0)
    return Currency();
  const int month = TdmZunIvc::GetMeseAsti(row);
  CCNLCorrente->SetMeseAnno(month);
  const int table = CCNLCorrente->GetIdTabella();
  // No table, or no amount of it for the row: that is not an amount of 0.
  if (table <= 0) {
    if (found)
      *found = false;
    mancante(TestoSenzaTabella(month));
    return Currency();
  }
  TZqQuery q;
  TMevSql::Load(q, u"QRY_CCNL_HELP"_s);
  q.SetParam(u"IQARID"_s, intOpt(m->persona, u"IQARID"_s));
  q.SetParam(u"ICCNTID"_s, table);
  q.SetParam(u"ANZIANITA"_s, intOpt(row, u"IASTIANZIANITA"_s));
  q.SetParam(u"ICOMRID"_s, item);
  const QVariant stored = TMevSql::FirstValue(q, QVariant());
  if (stored.isNull()) {
    if (found)
      *found = false;
    // An item that the agreement does not set at all (an allowance ad personam)
    // is the office's to type: left as it is, and nothing is missing.
    TZqQuery columns;
    TMevSql::Load(columns, u"QRY_CCNL_HELP_COLONNE"_s);
    columns.SetParam(u"ICCNTID"_s, table);
    columns.SetParam(u"ICOMRID"_s, item);
    if (TMevSql::FirstValue(columns, 0).toInt() == 0)
      return Currency();
    mancante(TestoSenzaImporto(month, item, intOpt(row, u"IASTIANZIANITA"_s)));
    return Currency();
  }
  Currency amount = Currency::fromVariant(stored);
  if (kind == AIUTO_CCNL)
    amount = amount.mulDiv(1, 12, 2);
  if (TMevCalcola::IsOrarioParzialeAsti(row, kind, hours))
    amount = amount.mulDiv(intOpt(row, u"IASTIORESERVIZIO"_s), int64_t(hours) * 60, 2);
  return amount;
}

Currency TZunAiutoCCNL::CalcOreEccedenti(TZqClientDataSet &row, int item) {
  const int minutes = intOpt(row, u"IASTIOREECCEDENTI"_s);
  if (minutes <= 0)
    return Currency();
  Currency base;
  for (int voce : {COMR_STIPENDIO, 10049, 10053, 10055, 10071})
    base += ImportoVoce(row, voce);
  const Currency iis = ImportoVoce(row, COMR_IIS);
  const Currency rate = dmZunOreEccedenti()->CalcTariffaOraria(item, iis, base);
  return TzunCalcola::CalcImportoOreMinuti(minutes, rate).rounded(2);
}

bool TZunAiutoCCNL::CalcAiuto(TZqClientDataSet &row, int column, Currency &amount) {
  const int item = intOf(row, Campo(u"ICOMRID"_s, column));
  const int kind = intOpt(row, Campo(u"ICOMRAIUTOID"_s, column));
  const bool maternita = intOpt(row, u"LASTIMATSCOPNOMINA"_s) != 0;
  const int hours = OrePreviste();
  const int qar = intOpt(m->persona, u"IQARID"_s);
  switch (kind) {
  case AIUTO_CCNL:
  case AIUTO_NOMINA_ATA:
  case AIUTO_NOMINA_DOC:
  case AIUTO_NOMINA_ANNUO: {
    if (maternita) {
      amount = Currency();
      return true;
    }
    bool found = true;
    amount = CalcImportoCCNL(row, kind, item, &found);
    return found;
  }
  case AIUTO_ORE_ECC:
    amount = CalcOreEccedenti(row, item);
    return true;
  case AIUTO_SOST_MATERNITA: {
    amount = Currency();
    const int base = TzunCalcola::GetVoceRiferimento(item);
    if (intOpt(row, u"LASTIMATSCOPNOMINA"_s) != 1 || base <= 0)
      return true;
    double perc = 100;
    if (!m->assenzeVoci.Active()) {
      TZqQuery q;
      TMevSql::Load(q, u"QRY_TTACOCOMR_CALC"_s);
      TMevSql::Open(q, m->assenzeVoci);
      TMevSql::Load(q, u"QRY_TACO_CALC"_s);
      TMevSql::Open(q, m->tipiAssenza);
    }
    if (TzunCalcolaFond::IsVoceRidotta(m->assenzeVoci, item, TACO_MATERNITA) &&
        m->tipiAssenza.Locate(u"ITACOID"_s, TACO_MATERNITA))
      perc = dblOf(m->tipiAssenza, u"FTACOPERCSTIPENDIO"_s);
    bool found = true;
    amount = CalcImportoCCNL(row, AIUTO_CCNL, base, &found).percent(perc, 2);
    return found;
  }
  case AIUTO_IVC:
    if (intOpt(m->persona, u"LACOMANTICIPOIVC"_s) != 0) {
      amount = Currency();
      return true;
    }
    // The IVC is a share of the agreement's salary: without a table in force
    // there is nothing to take the share of.
    CCNLCorrente->SetMeseAnno(TdmZunIvc::GetMeseAsti(row));
    if (CCNLCorrente->GetIdTabella() <= 0) {
      mancante(u"nessuna tabella CCNL in vigore a %1"_s.arg(meseAnno(TdmZunIvc::GetMeseAsti(row))));
      return false;
    }
    amount = TdmZunIvc::CalcIVCMensile(row, m->help, qar, item, kind, hours);
    return true;
  case AIUTO_UNA_TANTUM_ANNO:
  case AIUTO_ANTICIPO_CONTRATTO:
    // The one-off and the advance are rules of the year: without them loaded
    // the item is left to the office, saying what is missing.
    if (!CalcolaAnnoCorrente) {
      mancante(u"le regole di calcolo dell'anno %1 (una tantum e anticipo contrattuale)"_s.arg(zunAnnoCorrente()));
      return false;
    }
    amount =
        kind == AIUTO_UNA_TANTUM_ANNO
            ? CalcolaAnnoCorrente->CalcUnaTantumAsti(row, m->help, hours, kind, item, qar)
            : CalcolaAnnoCorrente->CalcAnticipoContratto(row, m->help, hours, qar, intOpt(m->persona, u"ITNOID"_s));
    return true;
  default:
    return false;
  }
}

bool TZunAiutoCCNL::CalcPartTime(TZqClientDataSet &row, bool inpsPartTime) {
  return inpsPartTime && intOpt(row, u"IASTIORESERVIZIO"_s) > 0 &&
         TzunCalcola::IsOrarioParzialeRiga(row, u"ASTI"_s, OrePreviste());
}

void TZunAiutoCCNL::ScriviRiga(TZqClientDataSet &row, int columns) {
  scriviRiga(row, columns, true, std::vector<bool>(size_t(columns) + 1, true));
}

void TZunAiutoCCNL::scriviRiga(TZqClientDataSet &row, int columns, bool rigaMensile, const std::vector<bool> &colonne) {
  TMevQueryText *qt = QueryTextCorrente();
  const QStringList inserts = qt->Statements(u"QRY_ASTI"_s, u"INSERT"_s);
  const QStringList updates = qt->Statements(u"QRY_ASTI"_s, u"UPDATE"_s);
  ZQ_ASSERT(inserts.size() >= 2 && updates.size() >= 2, u"Istruzioni di QRY_ASTI incomplete"_s);
  // The new ids reach the row only once everything is written: a refused
  // statement leaves the row as it was, ready to be written again.
  QList<QPair<QString, int>> ids;
  TZqTransaction tr;
  tr.Start();
  int asti = intOpt(row, u"IASTIID"_s);
  const bool nuova = asti <= 0;
  if (nuova || rigaMensile) {
    TZqQuery q;
    q.SetSQL(nuova ? inserts[0] : updates[0]);
    if (nuova) {
      asti = int(TMevUtil::GenerateId(u"TASTI_ANASTIPENDI"_s));
      ids << qMakePair(u"IASTIID"_s, asti) << qMakePair(u"IMESID"_s, intOf(row, u"MES_IMESID"_s));
      q.SetParam(u"IACOMID"_s, m_acomId);
      q.SetParam(u"IMESID"_s, intOf(row, u"MES_IMESID"_s));
    }
    for (const QString &f : kCampiMensili)
      q.SetParam(f, zeroIfNull(row, f));
    q.SetParam(u"IASTIID"_s, asti);
    q.Exec();
    TzunCalcola::AstiScritti();
  }
  for (int c = 1; c <= columns; ++c) {
    const Currency amount = row.FieldByName(Campo(u"FASTRIMPORTO"_s, c))->AsCurrency();
    const int stored = intOpt(row, Campo(u"IASTRID"_s, c));
    if (stored <= 0 && amount <= Currency())
      continue;
    if (stored > 0 && !colonne[size_t(c)])
      continue;
    TZqQuery w;
    if (stored <= 0) {
      const int id = int(TMevUtil::GenerateId(u"TASTR_ANASTIPRIGHE"_s));
      w.SetSQL(inserts[1]);
      w.SetParam(u"IASTRID"_s, id);
      w.SetParam(u"IASTIID"_s, asti);
      w.SetParam(u"ICOMRID"_s, intOf(row, Campo(u"ICOMRID"_s, c)));
      ids << qMakePair(Campo(u"IASTRID"_s, c), id);
    } else {
      w.SetSQL(updates[1]);
      w.SetParam(u"IASTRID"_s, stored);
    }
    w.SetParam(u"FASTRIMPORTO"_s, amount);
    w.Exec();
  }
  tr.Commit();
  if (ids.isEmpty())
    return;
  const bool browse = row.State() == TZqDataSetState::Browse;
  if (browse)
    row.Edit();
  for (const auto &[field, id] : std::as_const(ids))
    setField(row, field, id);
  if (browse)
    row.Post();
}

int TZunAiutoCCNL::Ricalcola(int acomId) {
  LoadPersona(acomId);
  TZqClientDataSet items;
  LoadVoci(items);
  TZqQueryCollection grid;
  OpenGriglia(grid, items);
  const int columns = items.RecordCount();
  int written = 0;
  TZqTransaction tr;
  tr.Start();
  // The columns whose stored amount the row changes; the others, and the
  // monthly row itself, hold already what a write would store.
  std::vector<bool> cambiate(size_t(columns) + 1);
  // The stored amounts by row id, to four decimals (the grid shows them to two).
  QHash<int, Currency> memorizzati;
  TZqField *vId = m->valori.FieldByName(u"IASTRID"_s);
  TZqField *vAmount = m->valori.FieldByName(u"FASTRIMPORTO"_s);
  for (m->valori.First(); !m->valori.Eof(); m->valori.Next())
    memorizzati.insert(vId->AsInteger(), vAmount->IsNull() ? Currency::fromRaw(-1) : vAmount->AsCurrency());
  for (grid.First(); !grid.Eof(); grid.Next()) {
    if (intOpt(grid, u"IASTIID"_s) <= 0)
      continue;
    bool changed = false;
    std::fill(cambiate.begin(), cambiate.end(), false);
    grid.Edit();
    // Column by column, as the page does when each is entered: an amount that
    // rests on another item of the row sees that item already recomputed.
    for (int c = 1; c <= columns; ++c) {
      Currency amount;
      const int kind = intOpt(grid, Campo(u"ICOMRAIUTOID"_s, c));
      if (kind < AIUTO_CCNL || kind > AIUTO_ANTICIPO_CONTRATTO || !CalcAiuto(grid, c, amount))
        continue;
      const auto stored = memorizzati.constFind(intOpt(grid, Campo(u"IASTRID"_s, c)));
      cambiate[size_t(c)] = stored == memorizzati.constEnd() || *stored != amount || amount.raw() < 0;
      grid.FieldByName(Campo(u"FASTRIMPORTO"_s, c))->SetAsCurrency(amount);
      changed = true;
    }
    if (!changed) {
      grid.Cancel();
      continue;
    }
    // A monthly row is written again only to turn an empty value into the 0
    // that a write stores for it.
    bool rigaMensile = false;
    for (const QString &f : kCampiMensili)
      rigaMensile = rigaMensile || grid.FieldByName(f)->IsNull();
    scriviRiga(grid, columns, rigaMensile, cambiate);
    grid.Post();
    ++written;
  }
  grid.MergeChangeLog();
  tr.Commit();
  return written;
}

// The lists that go to the cashier bank: the master list (which dates the
// payments of the registrations it lists), the bank summary and the list of
// advances.
//
// The payment dates of one master list are written together, in one
// transaction, when the report first reaches its lists (the layout has been
// checked by then): either every listed registration gets the date or, on a
// failure, none does.
#include "MevCExcept.h"
#include "MevUCalcoliSql.h"
#include "ZqBusyCursor.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqRptFR.h"
#include "ZqTransaction.h"
#include "ZqWait.h"
#include "ZunUUtil.h"
#include "zunCContesto.h"
#include "zunFMultiSelect.h"
#include "zunMRptBase.h"
#include "zunMRptRiepiloghi.h"
#include "zunUCalcoli.h"

#include <QHash>
#include <QSet>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString kMaster = u"xfrdBancheMaster"_s;
const QString kSommario = u"xfrdBancheSommario"_s;
const QString kJoinVarm = u"INNER JOIN TVARM_VARIAZIONI VARM ON VARM.IREGSID=REGS.IREGSID"_s;

void niente(TZqRptSelectForm *form) {
  TdmZunRptBase::NienteDaStampare(form);
}

int intOf(TZqClientDataSet &ds, const QString &field) {
  TZqField *f = ds.FindField(field);
  return f && !f->IsNull() ? f->AsInteger() : 0;
}

QString strOf(TZqClientDataSet &ds, const QString &field) {
  TZqField *f = ds.FindField(field);
  return f ? f->AsString() : QString();
}

void setStr(TZqClientDataSet &ds, const QString &field, const QString &value) {
  TZqField *f = ds.FieldByName(field);
  f->SetAsString(value.left(f->Size() > 0 ? f->Size() : value.size()));
}

// The columns of a list's people that its rows show; the others of the
// liquidation's read (bank and birth data, what the conditions look at) are
// computed into the rows or only looked at.
const char *const kColonneLista[] = {"IVPROID",       "IACOMID",     "IREGSID",       "IANAID",        "IANACAGID",
                                     "SANACAGCODE",   "SANACOGNOME", "SANANOME",      "ITNOZELMOCODE", "STNOSDESC",
                                     "IQARZELMOCODE", "SQARSDESC",   "LACOMBANESTERA"};

// The records `righe` of `from` into the defined and empty `to`: the list's
// columns, field by field of the same name.
void copiaRighe(TZqClientDataSet &from, const QVector<int> &righe, TZqClientDataSet &to) {
  const QVector<TZqFieldDef> defs = to.FieldDefs();
  QVector<std::pair<TZqField *, int>> map; // field of `from`, def of `to`
  for (const char *n : kColonneLista) {
    TZqField *f = from.FindField(QString::fromLatin1(n));
    for (int d = 0; f && d < defs.size(); ++d)
      if (defs[d].name.compare(f->FieldName(), Qt::CaseInsensitive) == 0) {
        map.append({f, d});
        break;
      }
  }
  if (!to.Active())
    to.CreateDataSet();
  to.BeginBulkLoad();
  QVector<QVariant> row(defs.size());
  for (int rec : righe) {
    from.SetRecNo(rec);
    row.fill(QVariant());
    for (const auto &[f, d] : map)
      row[d] = f->Value();
    to.BulkAppend(row.constData(), row.size());
  }
  to.EndBulkLoad();
}

std::optional<int> intOpt(TZqField *f) {
  return f && !f->IsNull() ? std::optional<int>(f->AsInteger()) : std::nullopt;
}

// What a list's condition looks at, of a person read for the liquidation and
// of the list (its master row). Empty where the database holds NULL.
struct TPersonaLista {
  int regs = 0;
  std::optional<int> sportello, modo, banca, progetto; // banca: of the branch paid at
  int estera = 0;                                      // the foreign-bank mark, 0 when empty
};

struct TLista {
  int aggregazione = 0;
  bool perProgetto = false;
  int cassiere = -1;
  std::optional<int> sportello, modo, banca, progetto;
};

// "=" as the database compares: true only when both sides hold the same value.
bool uguale(std::optional<int> a, std::optional<int> b) {
  return a && b && *a == *b;
}

// Whether a person is on a list: the one rule of each aggregation.
bool nellaLista(const TLista &l, const TPersonaLista &p) {
  // A list per project holds that project's people (no project: those without one).
  if (l.perProgetto && p.progetto != l.progetto)
    return false;
  const bool estera = p.estera == 1, nostra = p.estera == 0;
  switch (l.aggregazione) {
  case 0:
    // Per branch and payment mode: people without a branch at the cashier's
    // unless they pay by transfer; a foreign-bank person is only on the
    // foreign-bank list (branch 0), whatever branch is stored.
    return uguale(p.modo, l.modo) &&
           ((uguale(p.sportello, l.sportello) && nostra) ||
            (!p.sportello && l.sportello.value_or(0) == l.cassiere && p.modo && *p.modo != 3 && nostra) ||
            (estera && uguale(0, l.sportello)));
  case 2:
    // The cashier's direct payments, or everybody else.
    if (l.sportello.value_or(0) >= 1)
      return !p.sportello && nostra;
    return p.sportello || estera;
  case 3:
    // Per bank, -1 the foreign banks; without a branch, the cashier's bank.
    return (estera && uguale(-1, l.banca)) || (nostra && uguale(p.banca, l.banca));
  case 4:
    // Paid directly, with an account at the cashier's branch per mode, everybody else.
    if (l.sportello.value_or(0) < 1)
      return (p.sportello && *p.sportello != l.cassiere) || estera;
    if (l.modo.value_or(0) < 1)
      return !p.sportello && nostra;
    return uguale(p.sportello, l.cassiere) && uguale(p.modo, l.modo) && nostra;
  default:
    return true;
  }
}

void defineMaster(TZqClientDataSet &ds) {
  using T = TZqFieldType;
  ds.Close();
  ds.ClearFieldDefs();
  ds.SetIndexFieldNames(QString());
  ds.AddFieldDef(u"IBANID"_s, T::Integer);
  ds.AddFieldDef(u"ISPRID"_s, T::Integer);
  ds.AddFieldDef(u"IMPGID"_s, T::Integer);
  ds.AddFieldDef(u"BAN_ABI"_s, T::String, 10);
  ds.AddFieldDef(u"BAN_CAB"_s, T::String, 10);
  ds.AddFieldDef(u"BAN_Mod_pagamento"_s, T::String, 60);
  ds.AddFieldDef(u"BAN_Denominazione_ABI"_s, T::String, 60);
  ds.AddFieldDef(u"BAN_Denominazione_CAB"_s, T::String, 60);
  ds.AddFieldDef(u"IVPROID"_s, T::Integer);
  ds.AddFieldDef(u"SVPROCOD"_s, T::String, 5);
  ds.AddFieldDef(u"SVPRODESCS"_s, T::String, 80);
  ds.AddFieldDef(u"LACOMBANESTERA"_s, T::Integer);
}

void defineSommario(TZqClientDataSet &ds) {
  using T = TZqFieldType;
  ds.Close();
  ds.ClearFieldDefs();
  ds.SetIndexFieldNames(QString());
  ds.AddFieldDef(u"SBANABI"_s, T::String, 10);
  ds.AddFieldDef(u"SBANDESCS"_s, T::String, 60);
  ds.AddFieldDef(u"SSPRCAB"_s, T::String, 10);
  ds.AddFieldDef(u"SSPRDESCS"_s, T::String, 60);
  ds.AddFieldDef(u"SMPGDESCL"_s, T::String, 60);
  ds.AddFieldDef(u"FREGSTOTALENETTO"_s, T::Currency);
  ds.AddFieldDef(u"FREGSTOTACCONTI"_s, T::Currency);
  ds.AddFieldDef(u"DREGSPAGAMENTO"_s, T::Date);
  ds.AddFieldDef(u"IVPROID"_s, T::Integer);
  ds.AddFieldDef(u"SVPROCOD"_s, T::String, 5);
  ds.AddFieldDef(u"SVPRODESCS"_s, T::String, 80);
  ds.AddFieldDef(u"LACOMBANESTERA"_s, T::Integer);
}

// The employee fields that the bank lists compute, on the advances list too.
const char *const kCampiBanca[] = {"Conto_Corrente",    "Luogo_Nascita", "Codice_Fiscale",     "Denominazione_CAB",
                                   "Denominazione_ABI", "CAB",           "Modalita_pagamento", "ABI",
                                   "Indirizzo"};

} // namespace

// ---------------------------------------------------------------- the liquidation's checks

namespace {

// " AND " conditions of the registrations of the liquidation, with its parameters.
void parametriLiquidazione(TZqQuery &q, TdmzunRptRiepiloghi &m) {
  q.SetParamIfPresent(u"IANFID"_s, zunAnfIdCorrente());
  q.SetParamIfPresent(u"IMESID"_s, m.ParInt(u"IMESID"_s));
  q.SetParamIfPresent(u"ICOTID"_s, m.ParInt(u"ICOTID"_s));
  q.SetParamIfPresent(u"IDWGID"_s, TZunUtil::GetIstitutoId());
  q.SetParamIfPresent(u"IREGSGRUPPO"_s, m.ParInt(u"IREGSGRUPPO"_s));
}

bool liquidazioneEseguita(TdmzunRptRiepiloghi &m) {
  TZqQuery q;
  q.SetSQL(u"SELECT COUNT(*) FROM TREGS_REGISTROSTIP REGS WHERE REGS.IANFID = :IANFID AND REGS.IMESID = :IMESID "
           "AND REGS.ICOTID = :ICOTID AND REGS.IDWGID = :IDWGID AND REGS.IREGSGRUPPO = :IREGSGRUPPO"_s);
  parametriLiquidazione(q, m);
  return TMevSql::FirstValue(q, 0).toInt() > 0;
}

// The people that no list would hold; empty when every one has a place.
QStringList senzaSportello(TdmzunRptRiepiloghi &m, int cassiere) {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_RBAN_SENZA_SPORTELLO"_s);
  parametriLiquidazione(q, m);
  q.SetParam(u"ISTCASS"_s, cassiere);
  q.Exec();
  QStringList out;
  while (q.Next())
    out << (q.Value(0).toString().trimmed() + u" "_s + q.Value(1).toString().trimmed()).trimmed();
  return out;
}

} // namespace

// ---------------------------------------------------------------- the people's data, read once

// A master list prints bank data and net pay for every person of the
// liquidation: the people of every list with their bank data are read in one
// statement and the nets in another, for the whole liquidation, and shared
// out among the lists and looked up per person.
struct TdmzunRptRiepiloghi::TDatiLiquidazione {
  // Everybody on the liquidation's lists with their bank and birth data, read
  // once, and what the lists' conditions look at, by record of `persone` (the
  // first at 0).
  TZqClientDataSet persone;
  QVector<TPersonaLista> chiavi;
  QHash<int, int> personaRiga; // payroll record -> record of persone
  bool personeLette = false;
  // The records of `persone` on each list (by master record), shared out
  // when the payment date is gathered and shown when the report reaches the list.
  QHash<int, QVector<int>> liste;
  bool dipendentiDefiniti = false; // cdsDipendenti's fields, once per report
  struct Netti {
    Currency lordo, netto, acconti;
    void add(const Netti &o) {
      lordo += o.lordo;
      netto += o.netto;
      acconti += o.acconti;
    }
  };
  // By payroll record and project (0: none), and by payroll record alone.
  QHash<QPair<int, int>, Netti> perProgetto;
  QHash<int, Netti> totali;
  bool letti = false; // nets read
};

void TdmzunRptRiepiloghi::LeggiPersoneLiquidazione() {
  TDatiLiquidazione &dati = *m_datiLiq;
  const int agg = ParInt(u"Aggregazione"_s);
  QString prefisso, join;
  if (ParBool(u"PER_PROGETTO"_s) && (agg == 0 || agg == 1)) {
    prefisso = IsAccessorio() ? u"DISTINCT VARM.IVPROID,"_s : u"DISTINCT REGS.IVPROID,"_s;
    join = IsAccessorio() ? kJoinVarm : QString();
  }
  TZqQuery q;
  TMevSql::Load(q, u"QRY_RBAN_ACOM"_s, QString(), {prefisso, join});
  parametriLiquidazione(q, *this);
  q.SetParam(u"ISTCASS"_s, m_cassiere);
  q.OpenInto(dati.persone);
  TZqClientDataSet &p = dati.persone;
  TZqField *acom = p.FieldByName(u"IACOMID"_s), *regs = p.FieldByName(u"IREGSID"_s),
           *sportello = p.FieldByName(u"ISPRID"_s), *modo = p.FieldByName(u"IMPGID"_s),
           *banca = p.FieldByName(u"LISTA_IBANID"_s), *estera = p.FieldByName(u"LACOMBANESTERA"_s),
           *progetto = p.FindField(u"IVPROID"_s);
  dati.chiavi.clear();
  dati.chiavi.reserve(p.RecordCount());
  dati.personaRiga.clear();
  for (p.First(); !p.Eof(); p.Next()) {
    dati.chiavi.append({regs->IsNull() ? 0 : regs->AsInteger(), intOpt(sportello), intOpt(modo), intOpt(banca),
                        intOpt(progetto), estera->IsNull() ? 0 : estera->AsInteger()});
    dati.personaRiga.insert(acom->AsInteger(), p.RecNo());
  }
  dati.personeLette = true;
}

QVector<int> TdmzunRptRiepiloghi::PersoneLista(TZqClientDataSet &master) {
  if (!m_datiLiq)
    m_datiLiq = std::make_shared<TDatiLiquidazione>();
  if (!m_datiLiq->personeLette)
    LeggiPersoneLiquidazione();
  const int agg = ParInt(u"Aggregazione"_s);
  TLista l;
  l.aggregazione = agg;
  l.perProgetto = ParBool(u"PER_PROGETTO"_s) && (agg == 0 || agg == 1);
  l.cassiere = m_cassiere;
  l.sportello = intOpt(master.FindField(u"ISPRID"_s));
  l.modo = intOpt(master.FindField(u"IMPGID"_s));
  l.banca = intOpt(master.FindField(u"IBANID"_s));
  l.progetto = intOpt(master.FindField(u"IVPROID"_s));
  QVector<int> righe;
  const QVector<TPersonaLista> &chiavi = m_datiLiq->chiavi;
  for (int i = 0; i < chiavi.size(); ++i)
    if (nellaLista(l, chiavi[i]))
      righe << i + 1;
  return righe;
}

void TdmzunRptRiepiloghi::LeggiDatiLiquidazione() {
  if (!m_datiLiq)
    m_datiLiq = std::make_shared<TDatiLiquidazione>();
  TDatiLiquidazione *dati = m_datiLiq.get();
  if (!dati->personeLette)
    LeggiPersoneLiquidazione();
  TdmzunRptRiepiloghi &m = *this;
  TZqQuery netti;
  TMevSql::Load(netti, m.NomeQuery(u"QRY_RBAN_NETTI_LIQ"_s), QString(), {m.FiltroGruppo()});
  parametriLiquidazione(netti, m);
  netti.Exec();
  auto money = [&](int i) { return Currency::fromVariant(netti.Value(i)); };
  while (netti.Next()) {
    const int acom = netti.Value(0).toInt();
    const int progetto = netti.Value(1).isNull() ? 0 : netti.Value(1).toInt();
    const TDatiLiquidazione::Netti n{money(2), money(3), money(4)};
    dati->perProgetto[{acom, progetto}].add(n);
    dati->totali[acom].add(n);
  }
  dati->letti = true;
}

// ---------------------------------------------------------------- bank master list

void TdmzunRptRiepiloghi::xfrdBancheMasterBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form) {
  IniziaReport(dataSet, u"E"_s);
  m_datiLiq.reset(); // read again for this report's liquidation
  m_regsDaDatare.clear();
  m_dateInAttesa = false;
  if (!ChiediElenchiBanche || !ChiediElenchiBanche(*cdsParametri)) {
    if (form)
      form->CancelSelection();
    return;
  }
  if (cdsParametri->State() != TZqDataSetState::Browse)
    cdsParametri->Post();
  if (form)
    form->SkipSelection(); // the lists are the module's: nobody is chosen
  TZqBusyCursor busy;
  if (!liquidazioneEseguita(*this)) {
    ZqMessageBox(u"Non è stata eseguita alcuna liquidazione!"_s, MB_OK | MB_ICONWARNING);
    if (form)
      form->CancelSelection();
    return;
  }
  const int cassiere = GetIstitutoCassiere();
  const QStringList senza = senzaSportello(*this, cassiere);
  if (!senza.isEmpty()) {
    const QString why = cassiere < 1 ? u"Manca l'istituto cassiere dell'anno e non è indicato lo sportello di:"_s
                                     : u"Bonifico senza sportello bancario per:"_s;
    ZqMessageBox(u"Impossibile preparare gli elenchi per le banche. "_s + why + u"\r\n"_s + senza.join(u"\r\n"_s) +
                     u"\r\n"_s + u"Nessuna data di pagamento è stata registrata."_s,
                 MB_OK | MB_ICONWARNING);
    if (form)
      form->CancelSelection();
    return;
  }
  TzunCalcola::ChangeDataPagamento(Appoggio(), *cdsParametri);
  // The master rows and the people of every list are read in one read
  // transaction: the statement of the rows' bank texts is prepared once and
  // run again for each row (outside a transaction every run would prepare it
  // anew), and the lists agree with the rows they hang from. Nothing is
  // written in it.
  TZqTransaction lettura;
  const bool inLettura = lettura.StartTransaction();
  const auto fineLettura = [&] {
    if (inLettura && lettura.Active())
      lettura.Commit();
  };
  if (!OpenElencoBanche()) {
    fineLettura();
    niente(form);
    return;
  }
  const bool datare = ParBool(u"Registra_Data"_s) && ParDate(u"Data_Pagamento"_s).isValid();
  {
    // The people of every list, read before the report reaches them, and
    // the registrations whose payment date is to be written, gathered before
    // anything is written; the wait window counts the lists and its stop
    // drops the report.
    TZqWait *wait = fmZqWait();
    wait->SetOperazione(u"Preparazione elenchi per le banche"_s);
    wait->InitProgressBar(cdsBancheMaster->RecordCount());
    wait->Show();
    QSet<int> seen;
    m_inPreparazione = true;
    try {
      for (cdsBancheMaster->First(); !cdsBancheMaster->Eof(); cdsBancheMaster->Next()) {
        wait->StepProgressBar();
        const QVector<int> righe = PersoneLista(*cdsBancheMaster);
        m_datiLiq->liste.insert(cdsBancheMaster->RecNo(), righe);
        if (!datare)
          continue;
        for (int rec : righe) {
          const int id = m_datiLiq->chiavi[rec - 1].regs;
          if (id > 0 && !seen.contains(id)) {
            seen.insert(id);
            m_regsDaDatare << id;
          }
        }
      }
    } catch (const EMevUserAbort &) {
      m_inPreparazione = false;
      wait->Hide();
      m_regsDaDatare.clear();
      if (form)
        form->CancelSelection();
      return;
    } catch (...) {
      m_inPreparazione = false;
      wait->Hide();
      m_regsDaDatare.clear();
      throw;
    }
    cdsBancheMaster->First();
    m_inPreparazione = false;
    wait->Hide();
    // Written when the report reaches the lists, once the layout was read.
    m_dateInAttesa = !m_regsDaDatare.isEmpty();
  }
  fineLettura();
}

bool TdmzunRptRiepiloghi::OpenElencoBanche() {
  const int agg = ParInt(u"Aggregazione"_s);
  const bool perProgetto = ParBool(u"PER_PROGETTO"_s) && (agg == 0 || agg == 1);
  QString name;
  switch (agg) {
  case 0:
  case 1:
    name = agg == 1 && perProgetto ? u"QRY_RBAN_ELE_UNI_PROG"_s : u"QRY_RBAN_ELENCO"_s;
    break;
  case 2:
    name = u"QRY_RBAN_ELENCO_2"_s;
    break;
  case 3:
    name = u"QRY_RBAN_ELENCO_ABI"_s;
    break;
  case 4:
    name = u"QRY_RBAN_ELENCO_3"_s;
    break;
  default:
    throw EMevWarning(u"Tipo di elenco non valido"_s);
  }
  QString colonna = u"CAST(NULL AS INTEGER) AS IVPROID"_s, join, prefisso;
  if (perProgetto) {
    colonna = IsAccessorio() ? u"VARM.IVPROID"_s : u"REGS.IVPROID"_s;
    join = IsAccessorio() ? kJoinVarm : QString();
    prefisso = colonna + u","_s;
  }
  QStringList args;
  if (agg == 0)
    args = {colonna + u", COALESCE(ACOM.LACOMBANESTERA,0) AS LACOMBANESTERA, CASE WHEN ACOM.LACOMBANESTERA = 1 THEN "
                      u" 0 ELSE SPR.ISPRID END AS ISPRID"_s,
            join, FiltroGruppo(), prefisso};
  else if (agg == 1)
    args = {colonna + (perProgetto ? u", CAST(NULL AS INTEGER) AS LACOMBANESTERA"_s
                                   : u", CAST(NULL AS INTEGER) AS LACOMBANESTERA, SPR.ISPRID"_s),
            join, FiltroGruppo(), perProgetto ? colonna : QString()};
  else
    args = {FiltroGruppo()};
  TZqQuery q;
  TMevSql::Load(q, name, QString(), args);
  const bool vuoto = agg == 1 && !perProgetto; // one list of everybody: no row is read
  q.SetParamIfPresent(u"IANFID"_s, vuoto ? -1 : zunAnfIdCorrente());
  q.SetParamIfPresent(u"IMESID"_s, vuoto ? -1 : ParInt(u"IMESID"_s));
  q.SetParamIfPresent(u"ICOTID"_s, vuoto ? -1 : ParInt(u"ICOTID"_s));
  q.SetParamIfPresent(u"IDWGID"_s, vuoto ? -1 : TZunUtil::GetIstitutoId());
  q.SetParamIfPresent(u"ISTCASS"_s, m_cassiere);

  m_inPreparazione = true;
  struct Fine {
    bool &flag;
    ~Fine() { flag = false; }
  } fine{m_inPreparazione};
  defineMaster(*cdsBancheMaster);
  q.OpenInto(*cdsBancheMaster);
  ApriCot();
  // The row's texts, once per row.
  TZqQuery cab, abi;
  TMevSql::Load(cab, u"QRY_RBAN_CAB"_s);
  TMevSql::Load(abi, u"QRY_RBAN_ABI"_s);
  for (cdsBancheMaster->First(); !cdsBancheMaster->Eof(); cdsBancheMaster->Next()) {
    cdsBancheMaster->Edit();
    if (perProgetto)
      ProgettoInRiga(*cdsBancheMaster);
    const int spr = intOf(*cdsBancheMaster, u"ISPRID"_s);
    if (agg == 0 || agg == 2 || agg == 4) {
      if (spr > 0) {
        cab.SetParam(u"ISPRID"_s, spr);
        cab.Exec();
        if (cab.Next()) {
          setStr(*cdsBancheMaster, u"BAN_ABI"_s, cab.Value(u"SBANABI"_s).toString());
          setStr(*cdsBancheMaster, u"BAN_CAB"_s, cab.Value(u"SSPRCAB"_s).toString());
          setStr(*cdsBancheMaster, u"BAN_Denominazione_ABI"_s, cab.Value(u"SBANDESCS"_s).toString());
          setStr(*cdsBancheMaster, u"BAN_Denominazione_CAB"_s, cab.Value(u"SSPRDESCS"_s).toString());
        }
      } else if (intOf(*cdsBancheMaster, u"LACOMBANESTERA"_s) == 1) {
        setStr(*cdsBancheMaster, u"BAN_Denominazione_CAB"_s, u"Banca estera"_s);
      }
    } else if (agg == 3) {
      const int banca = intOf(*cdsBancheMaster, u"IBANID"_s);
      if (banca == -1) {
        setStr(*cdsBancheMaster, u"BAN_Denominazione_ABI"_s, u"Banca estera"_s);
      } else {
        abi.SetParam(u"IBANID"_s, banca);
        abi.Exec();
        if (abi.Next()) {
          setStr(*cdsBancheMaster, u"BAN_ABI"_s, abi.Value(u"SBANABI"_s).toString());
          setStr(*cdsBancheMaster, u"BAN_Denominazione_ABI"_s, abi.Value(u"SBANDESCS"_s).toString());
        }
      }
    }
    cdsBancheMaster->Post();
  }
  // The lists the aggregation adds to the rows read.
  if (agg == 1 && cdsBancheMaster->IsEmpty()) {
    cdsBancheMaster->Append();
    cdsBancheMaster->Post();
  } else if (agg == 2) {
    cdsBancheMaster->First();
    cdsBancheMaster->Insert();
    cdsBancheMaster->Post();
  } else if (agg == 4) {
    cdsBancheMaster->First();
    cdsBancheMaster->Insert();
    cdsBancheMaster->FieldByName(u"ISPRID"_s)->SetAsInteger(m_cassiere);
    cdsBancheMaster->FieldByName(u"BAN_Mod_pagamento"_s)->SetAsString(u"_"_s);
    cdsBancheMaster->Post();
    cdsBancheMaster->Append();
    cdsBancheMaster->Post();
  }
  cdsBancheMaster->First();
  return !cdsBancheMaster->IsEmpty();
}

void TdmzunRptRiepiloghi::ProgettoInRiga(TZqClientDataSet &row) {
  if (!qquVpro) {
    qquVpro = std::make_unique<TZqQuery>();
    TMevSql::Load(*qquVpro, u"QRY_VPRO_CALC"_s);
  }
  TZqField *id = row.FieldByName(u"IVPROID"_s);
  if (id->IsNull())
    return;
  qquVpro->SetParam(u"IVPROID"_s, id->AsInteger());
  qquVpro->Exec();
  if (qquVpro->Next()) {
    setStr(row, u"SVPROCOD"_s, qquVpro->Value(u"SVPROCOD"_s).toString());
    setStr(row, u"SVPRODESCS"_s, qquVpro->Value(u"SVPRODESCS"_s).toString());
  }
}

void TdmzunRptRiepiloghi::cdsBancheMasterAfterScroll(TZqClientDataSet &master) {
  if (m_inPreparazione || !master.Active() || master.Eof() || master.IsEmpty())
    return;
  if (ComponenteCorrente != kMaster)
    return;
  if (m_dateInAttesa)
    registraDate();
  // Shared out while the lists were prepared: the same people, not picked again.
  QVector<int> righe;
  if (m_datiLiq && m_datiLiq->liste.contains(master.RecNo()))
    righe = m_datiLiq->liste.value(master.RecNo());
  else
    righe = PersoneLista(master);
  // The fields are the same for every list of the report: defined for the
  // first, emptied for the others.
  if (m_datiLiq->dipendentiDefiniti && cdsDipendenti->Active()) {
    cdsDipendenti->SetIndexFieldNames(QString());
    cdsDipendenti->EmptyDataSet();
  } else {
    cdsDipendenti->Close();
    DefinisciDipendenti(*cdsDipendenti);
    cdsDipendenti->SetIndexFieldNames(QString());
    m_datiLiq->dipendentiDefiniti = true;
  }
  copiaRighe(m_datiLiq->persone, righe, *cdsDipendenti);
  CompletaDipendenti();
  // Region first when the summaries give one; the bank lists leave it empty.
  cdsDipendenti->SetIndexFieldNames(cdsDipendenti->FindField(u"Codice_Regione"_s)
                                        ? u"Codice_Regione;SANACOGNOME;SANANOME"_s
                                        : u"SANACOGNOME;SANANOME"_s);
  cdsDipendenti->First();
}

void TdmzunRptRiepiloghi::registraDate() {
  m_dateInAttesa = false;
  const QList<int> ids = m_regsDaDatare;
  m_regsDaDatare.clear();
  const QDate date = ParDate(u"Data_Pagamento"_s);
  if (ids.isEmpty() || !date.isValid())
    return;
  TZqTransaction tr;
  tr.Start();
  TZqQuery q;
  TMevSql::Load(q, u"QRY_REGS_UPD_DPAG"_s);
  for (int id : ids) {
    if (OnDataPagamento)
      OnDataPagamento(id);
    q.SetParam(u"IREGSID"_s, id);
    q.SetParam(u"DREGSPAGAMENTO"_s, date);
    q.Exec();
  }
  tr.Commit();
}

void TdmzunRptRiepiloghi::CalcDipendenteBanca(TZqClientDataSet &row) {
  if (!m_datiLiq || !m_datiLiq->letti)
    LeggiDatiLiquidazione();
  const int acom = intOf(row, u"IACOMID"_s);
  CalcDatiBanca(row, acom, intOf(row, u"IANAID"_s), ParInt(u"Aggregazione"_s) == 3, false);
  // Net pay still to be paid: the advances already went out. A list per
  // project holds that project's part only.
  TDatiLiquidazione::Netti n;
  if (ParBool(u"PER_PROGETTO"_s))
    n = m_datiLiq->perProgetto.value({acom, intOf(*cdsBancheMaster, u"IVPROID"_s)});
  else
    n = m_datiLiq->totali.value(acom);
  row.FieldByName(u"Lordo"_s)->SetAsCurrency(n.lordo);
  row.FieldByName(u"TotaleRitenute"_s)->SetAsCurrency(n.lordo - n.netto);
  row.FieldByName(u"Netto"_s)->SetAsCurrency(n.netto - n.acconti);
}

void TdmzunRptRiepiloghi::CalcDatiBanca(TZqClientDataSet &row, int acomId, int anaId, bool bancaInTestata,
                                        bool esteraDaDettaglio) {
  TZqClientDataSet *dp = nullptr;
  if (const int riga = m_datiLiq ? m_datiLiq->personaRiga.value(acomId, 0) : 0; riga > 0) {
    dp = &m_datiLiq->persone;
    dp->SetRecNo(riga);
  } else {
    // A person outside the liquidation read (the advances list): one statement, prepared once.
    if (!m_dett) {
      m_dettQuery = std::make_unique<TZqQuery>();
      TMevSql::Load(*m_dettQuery, u"QRY_RBAN_ACOM_DETT"_s);
      m_dett = std::make_unique<TZqClientDataSet>();
    }
    m_dettQuery->SetParam(u"IACOMID"_s, acomId);
    m_dettQuery->SetParam(u"ISTCASS"_s, m_cassiere);
    m_dettQuery->OpenInto(*m_dett);
    dp = m_dett.get();
    dp->First();
    if (dp->IsEmpty())
      return;
  }
  TZqClientDataSet &d = *dp;
  // Only the coordinates are printed: the payment's text is not asked for.
  setStr(row, u"Conto_Corrente"_s, TzunCalcola::CoordinatePagamento(d, d));
  row.FieldByName(u"Data_Nascita"_s)->SetValue(d.FieldByName(u"DATA_NASCITA"_s)->Value());
  const QString luogo = strOf(d, u"LUOGO_NASCITA"_s).trimmed();
  const QString stato = strOf(d, u"STATO_NASCITA"_s).trimmed();
  setStr(row, u"Luogo_Nascita"_s,
         !luogo.isEmpty() ? u"a "_s + luogo : (!stato.isEmpty() ? u"in "_s + stato : QString()));
  setStr(row, u"Codice_Fiscale"_s, strOf(d, u"CODICE_FISCALE"_s));
  if (!bancaInTestata) {
    setStr(row, u"ABI"_s, strOf(d, u"SBANABI"_s));
    setStr(row, u"Denominazione_ABI"_s, strOf(d, u"SBANDESCS"_s));
  }
  setStr(row, u"Modalita_pagamento"_s, strOf(d, u"MODALITA_PAGAMENTO"_s));
  setStr(row, u"CAB"_s, strOf(d, u"SSPRCAB"_s));
  setStr(row, u"Denominazione_CAB"_s, strOf(d, u"SSPRDESCS"_s));
  const int estera = esteraDaDettaglio ? intOf(d, u"LACOMBANESTERA"_s) : intOf(row, u"LACOMBANESTERA"_s);
  if (TZunUtil::IsPagamentoBancario(intOf(d, u"IMPGID"_s)) && estera == 1) {
    setStr(row, u"ABI"_s, QString());
    setStr(row, u"Denominazione_ABI"_s, QString());
    setStr(row, u"CAB"_s, QString());
    setStr(row, u"Denominazione_CAB"_s, u"Banca estera"_s);
  }
  const int loc = ParInt(u"ILOCID"_s);
  if (loc > 0) {
    if (!m_indirizzo) {
      m_indirizzo = std::make_unique<TZqQuery>();
      TMevSql::Load(*m_indirizzo, u"QRY_RBAN_ANAABT"_s);
    }
    m_indirizzo->SetParam(u"IANAID"_s, anaId);
    m_indirizzo->SetParam(u"ILOCID"_s, loc);
    m_indirizzo->Exec();
    if (m_indirizzo->Next()) {
      auto v = [&](const char *n) { return m_indirizzo->Value(QString::fromLatin1(n)).toString().trimmed(); };
      QString address = v("SABTINDIRIZZO") + u" - "_s + v("SABTCAP") + u" "_s + v("SCOMDESC");
      if (!v("SPROSIGLA").isEmpty())
        address += u" ("_s + v("SPROSIGLA") + u")"_s;
      setStr(row, u"Indirizzo"_s, address);
    }
  }
}

// ---------------------------------------------------------------- bank summary

void TdmzunRptRiepiloghi::xfrdBancheSommarioBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form) {
  IniziaReport(dataSet, u"R"_s);
  if (!ChiediElenchiBanche || !ChiediElenchiBanche(*cdsParametri)) {
    if (form)
      form->CancelSelection();
    return;
  }
  if (cdsParametri->State() != TZqDataSetState::Browse)
    cdsParametri->Post();
  if (form)
    form->SkipSelection();
  TZqBusyCursor busy;
  if (!liquidazioneEseguita(*this)) {
    ZqMessageBox(u"Non è stata eseguita alcuna liquidazione!"_s, MB_OK | MB_ICONWARNING);
    if (form)
      form->CancelSelection();
    return;
  }
  GetIstitutoCassiere();
  if (!OpenSommarioBanche())
    niente(form);
}

bool TdmzunRptRiepiloghi::OpenSommarioBanche() {
  const bool perProgetto = ParBool(u"PER_PROGETTO"_s) && IsAccessorio();
  TZqQuery q;
  TMevSql::Load(q, perProgetto ? u"QRY_RBAN_SOMMARIO_ACC_PRO"_s : u"QRY_RBAN_SOMMARIO"_s);
  parametriLiquidazione(q, *this);
  q.SetParamIfPresent(u"ISTCASS"_s, m_cassiere);
  defineSommario(*cdsBancheSommario);
  q.OpenInto(*cdsBancheSommario);
  ApriCot();
  for (cdsBancheSommario->First(); !cdsBancheSommario->Eof(); cdsBancheSommario->Next()) {
    cdsBancheSommario->Edit();
    if (perProgetto)
      ProgettoInRiga(*cdsBancheSommario);
    if (intOf(*cdsBancheSommario, u"LACOMBANESTERA"_s) == 1) {
      setStr(*cdsBancheSommario, u"SBANABI"_s, QString());
      setStr(*cdsBancheSommario, u"SSPRCAB"_s, QString());
      setStr(*cdsBancheSommario, u"SBANDESCS"_s, u"Banca estera"_s);
      setStr(*cdsBancheSommario, u"SSPRDESCS"_s, QString());
    }
    cdsBancheSommario->Post();
  }
  cdsBancheSommario->First();
  return !cdsBancheSommario->IsEmpty();
}

// ---------------------------------------------------------------- advances

void TdmzunRptRiepiloghi::xrfBancheAccontoBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form) {
  IniziaReport(dataSet);
  IdSelezionati.clear();
  if (!ChiediAccontiBanche || !ChiediAccontiBanche(*cdsParametri)) {
    if (form)
      form->CancelSelection();
    return;
  }
  if (cdsParametri->State() != TZqDataSetState::Browse)
    cdsParametri->Post();
  auto *window = dynamic_cast<TfmzunMultiSelect *>(form);
  if (!window)
    throw EZqError(u"%1: la finestra di selezione non è una scelta dei dipendenti"_s.arg(dataSet.objectName()));
  TZqBusyCursor busy;
  TZqQueryCollection *list = window->List();
  list->Close();
  TZunUtil::LoadCommandText(u"QRY_RBAN_ACCO"_s, *list, u"SELECT"_s);
  TZunUtil::ParseParams(*list);
  // In the order the choice shows them.
  list->SetIndexFieldNames(u"SANACOGNOMENOME"_s);
  list->SetParam(u"IANFID"_s, zunAnfIdCorrente());
  list->SetParam(u"IDWGID"_s, TZunUtil::GetIstitutoId());
  list->SetParam(u"ICOTID"_s, ParInt(u"ICOTID"_s));
  list->SetParam(u"IMESID"_s, ParInt(u"IMESID"_s));
  list->Open();
  if (list->IsEmpty())
    niente(form);
  GetIstitutoCassiere();
}

void TdmzunRptRiepiloghi::xrfBancheAccontoAfterSelectForm(TZqfrDBDataSet &, TZqRptSelectForm *form) {
  IdSelezionati.clear();
  auto *window = dynamic_cast<TfmzunAnaMultiSelect *>(form);
  if (!window || window->SelectionCancelled() || window->ModalResult() != IDOK)
    return;
  TZqQueryCollection *list = window->List();
  if (!list->Active())
    return;
  const QList<TZqBookmark> marks = window->Bookmarks();
  for (auto it = marks.crbegin(); it != marks.crend(); ++it) {
    if (!list->BookmarkValid(*it))
      continue;
    list->GotoBookmark(*it);
    IdSelezionati << list->Fields(0)->AsInteger();
  }
  // The report's rows: the rows the window shows, only the chosen ones when
  // some were chosen, each with its bank data.
  using T = TZqFieldType;
  cdsAccDip->Close();
  cdsAccDip->ClearFieldDefs();
  cdsAccDip->SetIndexFieldNames(QString());
  for (const TZqFieldDef &def : list->FieldDefs()) {
    TZqFieldDef copy = def;
    copy.calculated = false;
    copy.required = false;
    cdsAccDip->AddFieldDef(copy);
  }
  for (const char *n : kCampiBanca)
    cdsAccDip->AddFieldDef(QString::fromLatin1(n), T::String, n == QByteArrayView("Indirizzo") ? 120 : 100);
  cdsAccDip->AddFieldDef(u"Data_Nascita"_s, T::Date);
  cdsAccDip->AddFieldDef(u"LACOMBANESTERA"_s, T::Integer);
  cdsAccDip->CreateDataSet();
  const QSet<int> scelti(IdSelezionati.cbegin(), IdSelezionati.cend());
  const TZqBookmark at = list->GetBookmark();
  for (list->First(); !list->Eof(); list->Next()) {
    const int id = list->Fields(0)->AsInteger();
    if (!scelti.isEmpty() && !scelti.contains(id))
      continue;
    cdsAccDip->Append();
    for (int i = 0; i < list->FieldCount(); ++i)
      cdsAccDip->FieldByName(list->Fields(i)->FieldName())->SetValue(list->Fields(i)->Value());
    CalcDatiBanca(*cdsAccDip, intOf(*list, u"IACOMID"_s), intOf(*list, u"IANAID"_s), false, true);
    cdsAccDip->Post();
  }
  if (list->BookmarkValid(at))
    list->GotoBookmark(at);
  window->SetOrdineStampa(cdsAccDip);
  ApriCot();
  cdsAccDip->First();
}

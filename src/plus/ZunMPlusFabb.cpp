#include "ZunMPlusFabb.h"
#include "MevCExcept.h"
#include "MevFMostra.h"
#include "MevUCalcoliSql.h"
#include "ZqDataSet.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqTransaction.h"
#include "ZunUUtil.h"
#include "mevCQueryText.h"
#include "mevUUtil.h"
#include "zunCContesto.h"
#include "zunFPlusCotMappa.h"
#include "zunFPlusCotMappaScnt.h"
#include "zunMAccCalcola.h"
#include "zunUCalcoli.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <set>

using namespace Qt::StringLiterals;

namespace {

TdmZunPlusFabb::Scelta &scelta() {
  static TdmZunPlusFabb::Scelta s;
  return s;
}

struct CampoParametro {
  const char *name;
  TZqFieldType type;
  int size;
};

const CampoParametro kParametri[] = {
    {"IANFID", TZqFieldType::Integer, 0},           {"ICOTID", TZqFieldType::Integer, 0},
    {"SCOTLDESC", TZqFieldType::String, 120},       {"IMESID", TZqFieldType::Integer, 0},
    {"SMESLDESC", TZqFieldType::String, 50},        {"IVPROID", TZqFieldType::Integer, 0},
    {"SVPRODESC", TZqFieldType::String, 104},       {"Registrati", TZqFieldType::Boolean, 0},
    {"SPOSTA_IMESID", TZqFieldType::Integer, 0},    {"SPOSTA_IANFID", TZqFieldType::Integer, 0},
    {"ICOTFONDAMENTALE", TZqFieldType::Integer, 0}, {"SPOSTA_ICOTID", TZqFieldType::Integer, 0},
    {"SPOSTA_ICNTID", TZqFieldType::Integer, 0},    {"SPOSTA_ISCNTID", TZqFieldType::Integer, 0},
    {"ICOSID", TZqFieldType::Integer, 0},
};

constexpr int kRitenutaTipo5 = 5;

void formatoImporti(TZqClientDataSet &ds) {
  for (int i = 0; i < ds.FieldCount(); ++i) {
    TZqFieldDef &def = ds.Fields(i)->Def();
    if (def.type == TZqFieldType::Currency || def.type == TZqFieldType::Float)
      def.displayFormat = u"#,##0.00"_s;
  }
}

} // namespace

TdmZunPlusFabb::TdmZunPlusFabb(QObject *owner) : QObject(owner) {
  setObjectName(u"dmZunPlusFabb"_s);
  cdsParametri = new TZqClientDataSet(this);
  cdsParametri->setObjectName(u"cdsParametri"_s);
  cdsSpesa = new TZqClientDataSet(this);
  cdsSpesa->setObjectName(u"cdsSpesa"_s);
  for (const char *f : {"LORDO", "NETTO", "SPESA"})
    cdsSpesa->AddFieldDef(QString::fromLatin1(f), TZqFieldType::Currency);
  cdsSpesa->AddFieldDef(u"NR_LIQUIDAZIONI"_s, TZqFieldType::Integer);
  auto collezione = [this](const QString &name) {
    auto *qc = new TZqQueryCollection(this);
    qc->setObjectName(name);
    return qc;
  };
  xqcVoci = collezione(u"xqcVoci"_s);
  xqcCaricoDip = collezione(u"xqcCaricoDip"_s);
  xqcCaricoAmm = collezione(u"xqcCaricoAmm"_s);
  xqcCotMappa = collezione(u"xqcCotMappa"_s);
  xqcScntMappa = collezione(u"xqcScntMappa"_s);
}

TdmZunPlusFabb::~TdmZunPlusFabb() = default;

void TdmZunPlusFabb::SetScelta(Scelta s) {
  scelta() = std::move(s);
}

QString TdmZunPlusFabb::FilePreset(const QString &stem) {
  return TZunUtil::GetEtcDir() + stem + u".XML"_s;
}

int TdmZunPlusFabb::parInt(const char *name) const {
  return cdsParametri->FieldByName(QString::fromLatin1(name))->AsInteger();
}

bool TdmZunPlusFabb::accessori() const {
  return parInt("ICOTFONDAMENTALE") == 3;
}

// ---- parameters

void TdmZunPlusFabb::Apri(const QString &stem) {
  m_stem = stem;
  CaricaParametri();
}

void TdmZunPlusFabb::CaricaParametri() {
  if (cdsParametri->Active())
    return;
  for (const CampoParametro &c : kParametri)
    cdsParametri->AddFieldDef(QString::fromLatin1(c.name), c.type, c.size);
  cdsParametri->CreateDataSet();
  cdsParametri->Append();
  const QString file = FilePreset(m_stem);
  if (QFile::exists(file)) {
    TZqClientDataSet cdsTmp;
    TMevCds::LoadFromFile(cdsTmp, file);
    cdsTmp.First();
    for (int i = 0; i < cdsParametri->FieldCount(); ++i) {
      TZqField *f = cdsParametri->Fields(i);
      TZqField *src = cdsTmp.FindField(f->FieldName());
      if (src && !cdsTmp.IsEmpty() && !src->IsNull())
        f->SetValue(src->Value());
      else
        f->Clear();
    }
    cdsTmp.Close();
  }
  // The forecast is always of the current year, whatever the file held.
  cdsParametri->FieldByName(u"IANFID"_s)->SetAsInteger(zunAnfIdCorrente());
}

void TdmZunPlusFabb::SalvaParametri() {
  if (cdsParametri->State() == TZqDataSetState::Browse)
    return;
  cdsParametri->Post();
  const QString file = FilePreset(m_stem);
  try {
    TMevCds::SaveToFile(*cdsParametri, file);
  } catch (const EZqException &e) {
    cdsParametri->Edit();
    throw EMevWarning(u"Impossibile salvare le impostazioni della previsione nel file %1:\r\n%2"_s.arg(
        QFileInfo(file).absoluteFilePath(), e.message()));
  }
  cdsParametri->Edit();
}

// ---- selection

QStringList TdmZunPlusFabb::condizioni() const {
  if (!accessori())
    return {u"(SELECT SUM(COALESCE(VACR.FVACRLORDO, 0)) FROM TVACR_VARCOMPRIGHE VACR WHERE VACR.IVARMID = "
            u"VARM.IVARMID)"_s,
            u"LEFT"_s, QString(), QString()};
  const bool registrati = cdsParametri->FieldByName(u"Registrati"_s)->AsBoolean();
  const int progetto = parInt("IVPROID");
  // A variation without a budget item is listed too (under "(senza voce)"):
  // the totals count it, and the office must be able to move it.
  return {u"VARM.FVARMTOTALELORDO"_s, u"LEFT"_s, registrati ? u"NOT"_s : QString(),
          progetto > 0 ? u" AND VARM.IVPROID = %1"_s.arg(progetto) : QString()};
}

QStringList TdmZunPlusFabb::GetArgomentiElenco() const {
  return condizioni();
}

void TdmZunPlusFabb::apriDettaglio(TZqQueryCollection &qc, const QString &name, const QStringList &markers,
                                   int trattenuta) {
  qc.Close();
  qc.SetSQL(TMevSql::Text(name, QString(), markers));
  qc.SetParam(u"IMESID"_s, parInt("IMESID"));
  qc.SetParam(u"IANFID"_s, parInt("IANFID"));
  qc.SetParam(u"ICOTID"_s, parInt("ICOTID"));
  if (trattenuta >= 0)
    qc.SetParam(u"LCOMRTRATTENUTA"_s, trattenuta);
  qc.Open();
  formatoImporti(qc);
}

// ---- the variations of the list

void TdmZunPlusFabb::CalcolaVariazioni(TZqClientDataSet &lista) {
  m_nonRicalcolate.clear();
  if (!accessori() || !lista.Active())
    return;
  if (!m_acc)
    m_acc = std::make_unique<TdmZunAccCalcola>();
  TMevUtil::CloseDataSets(m_acc.get());
  // The variations to compute are known before the first is: what a computation
  // or a refreshed view does to the list's cursor changes nothing of the walk.
  QList<int> daCalcolare;
  for (lista.First(); !lista.Eof(); lista.Next())
    if (lista.FieldByName(u"LVARMPREPARATA"_s)->AsInteger() == 0)
      daCalcolare << lista.FieldByName(u"IVARMID"_s)->AsInteger();
  // The new gross of each computed variation, read through one statement.
  TZqQuery q;
  q.SetSQL(u"SELECT FVARMTOTALELORDO FROM TVARM_VARIAZIONI WHERE IVARMID = :IVARMID"_s);
  for (const int id : std::as_const(daCalcolare)) {
    if (!lista.Locate(u"IVARMID"_s, id))
      continue;
    try {
      // One variation, one transaction: a failure leaves it as it was stored.
      TZqTransaction tr;
      tr.Start();
      m_acc->OpenVociVariazione(lista, false);
      tr.Commit();
      Currency nuovo;
      q.SetParam(u"IVARMID"_s, id);
      q.Exec();
      if (q.Next())
        nuovo = Currency::fromVariant(q.Value(0));
      if (lista.Locate(u"IVARMID"_s, id)) {
        lista.Edit();
        lista.FieldByName(u"LORDO"_s)->SetAsCurrency(nuovo);
        lista.Post();
      }
    } catch (const EZqException &) {
      if (lista.Locate(u"IVARMID"_s, id))
        m_nonRicalcolate << lista.FieldByName(u"SANACOGNOMENOME"_s)->AsString();
    }
  }
  TMevUtil::CloseDataSets(m_acc.get());
  lista.First();
}

// ---- totals

Currency TdmZunPlusFabb::getConguaglio(int riceId) {
  if (riceId < 7 || riceId > 10)
    return Currency();
  if (!m_conguaglio) {
    m_conguaglio = std::make_unique<TZqClientDataSet>();
    TZqQuery q;
    TMevSql::Load(q, u"QRY_PLUS_FABB_RIT_CONG"_s);
    q.SetParam(u"IMESID"_s, parInt("IMESID"));
    q.SetParam(u"IANFID"_s, parInt("IANFID"));
    q.SetParam(u"ICOTID"_s, parInt("ICOTID"));
    TMevSql::Open(q, *m_conguaglio);
    m_conguaglio->First();
  }
  TZqClientDataSet riga;
  riga.AddFieldDef(u"IRICEID"_s, TZqFieldType::Integer);
  riga.CreateDataSet();
  riga.Append();
  riga.FieldByName(u"IRICEID"_s)->SetAsInteger(riceId);
  riga.Post();
  if (!TzunCalcola::GetTipoRitenuta(riga))
    return Currency();
  return TzunCalcola::GetConguaglioRitenuta(riga, m_conguaglio.get());
}

void TdmZunPlusFabb::Calcola(int n) {
  if (m_stem.isEmpty())
    Apri(u"TZUNFABB"_s);
  SalvaParametri();
  m_conguaglio.reset();
  if (!cdsSpesa->Active()) {
    cdsSpesa->CreateDataSet();
    formatoImporti(*cdsSpesa);
  }
  cdsSpesa->EmptyDataSet();
  cdsSpesa->Append();
  cdsSpesa->FieldByName(u"NR_LIQUIDAZIONI"_s)->SetAsInteger(n);
  const QStringList c = condizioni();
  const QString registrati = c.value(2), progetto = c.value(3);

  Currency lordo, netto, spesa;
  apriDettaglio(*xqcVoci, u"QRY_PLUS_FABB_VOCI"_s, {registrati, progetto}, 0);
  for (xqcVoci->First(); !xqcVoci->Eof(); xqcVoci->Next())
    lordo += xqcVoci->FieldByName(u"LORDO"_s)->AsCurrency();
  netto = lordo;
  spesa = lordo;

  apriDettaglio(*xqcCaricoDip, u"QRY_PLUS_FABB_RIT"_s, {registrati, progetto, u"FVARRRITDIP"_s, u"FVARRRITDIP"_s});
  TZqField *importo = xqcCaricoDip->FieldByName(u"IMPORTO"_s);
  std::set<int> listate;
  for (xqcCaricoDip->First(); !xqcCaricoDip->Eof(); xqcCaricoDip->Next()) {
    const int rice = xqcCaricoDip->FieldByName(u"IRICEID"_s)->AsInteger();
    listate.insert(rice);
    const Currency cong = getConguaglio(rice);
    if (!cong.isZero()) {
      xqcCaricoDip->Edit();
      importo->SetAsCurrency(importo->AsCurrency() + cong);
      xqcCaricoDip->Post();
    }
    netto -= importo->AsCurrency();
    if (rice == kRitenutaTipo5)
      spesa -= importo->AsCurrency();
  }
  auto aggiungi = [this, importo](int id, const QString &descrizione, Currency valore) {
    xqcCaricoDip->Append();
    xqcCaricoDip->FieldByName(u"IRICEID"_s)->SetAsInteger(id);
    xqcCaricoDip->FieldByName(u"DESCRIZIONE"_s)->SetAsString(descrizione);
    importo->SetAsCurrency(valore);
    xqcCaricoDip->Post();
  };
  // The year-end adjustment of a tax the month withholds nothing of (a
  // regional surcharge the adjustment settles for the whole year) is still
  // taken from the pay: it gets its own row instead of being lost.
  for (int rice = 7; rice <= 10; ++rice) {
    if (listate.count(rice))
      continue;
    const Currency cong = getConguaglio(rice);
    if (cong.isZero())
      continue;
    TZqClientDataSet descrizione;
    TZqQuery q;
    TMevSql::Load(q, u"QRY_PLUS_FABB_RICE"_s);
    q.SetParam(u"IRICEID"_s, rice);
    TMevSql::Open(q, descrizione);
    aggiungi(rice, descrizione.IsEmpty() ? QString() : descrizione.FieldByName(u"DESCRIZIONE"_s)->AsString(), cong);
    netto -= cong;
  }
  {
    TZqClientDataSet varie;
    TZqQuery q;
    TMevSql::Load(q, u"QRY_PLUS_FABB_RIT_VARIE"_s);
    q.SetParam(u"IMESID"_s, parInt("IMESID"));
    q.SetParam(u"IANFID"_s, parInt("IANFID"));
    q.SetParam(u"ICOTID"_s, parInt("ICOTID"));
    TMevSql::Open(q, varie);
    for (varie.First(); !varie.Eof(); varie.Next()) {
      const Currency v = varie.FieldByName(u"IMPORTO"_s)->AsCurrency();
      aggiungi(varie.FieldByName(u"IRITVID"_s)->AsInteger(), varie.FieldByName(u"DESCRIZIONE"_s)->AsString(), v);
      netto -= v;
    }
  }
  {
    // The pay items that are deductions, of the open variations of the month.
    TZqQueryCollection trattenute;
    apriDettaglio(trattenute, u"QRY_PLUS_FABB_VOCI"_s, {QString(), QString()}, 1);
    for (trattenute.First(); !trattenute.Eof(); trattenute.Next()) {
      const Currency v = trattenute.FieldByName(u"LORDO"_s)->AsCurrency();
      aggiungi(trattenute.FieldByName(u"ICOMRID"_s)->AsInteger(), trattenute.FieldByName(u"VOCE"_s)->AsString(), v);
      netto -= v;
      spesa -= v;
    }
  }
  xqcCaricoDip->MergeChangeLog();
  xqcCaricoDip->First();

  apriDettaglio(*xqcCaricoAmm, u"QRY_PLUS_FABB_RIT"_s, {registrati, progetto, u"FVARRRITAMM"_s, u"FVARRRITAMM"_s});
  for (xqcCaricoAmm->First(); !xqcCaricoAmm->Eof(); xqcCaricoAmm->Next())
    spesa += xqcCaricoAmm->FieldByName(u"IMPORTO"_s)->AsCurrency();
  xqcCaricoAmm->First();
  xqcVoci->First();

  cdsSpesa->FieldByName(u"LORDO"_s)->SetAsCurrency(lordo);
  cdsSpesa->FieldByName(u"NETTO"_s)->SetAsCurrency(netto);
  cdsSpesa->FieldByName(u"SPESA"_s)->SetAsCurrency(spesa);
  cdsSpesa->Post();
}

// ---- the move

bool TdmZunPlusFabb::CercaLiquidazione(QString &motivo) {
  TMevUtil::EditIfBrowsing(cdsParametri);
  cdsParametri->FieldByName(u"SPOSTA_ISCNTID"_s)->Clear();
  motivo = u"Liquidazione corrispondente non trovata."_s;
  struct Chiudi {
    TZqQueryCollection *qc;
    ~Chiudi() { qc->Close(); }
  } chiudi{xqcCotMappa};
  xqcCotMappa->Close();
  xqcCotMappa->SetSQL(TMevSql::Text(u"QRY_PLUS_FABB_MAPPA"_s));
  xqcCotMappa->SetParam(u"ICOTID"_s, parInt("ICOTID"));
  xqcCotMappa->SetParam(u"SPOSTA_IANFID"_s, parInt("SPOSTA_IANFID"));
  xqcCotMappa->SetParam(u"IANFID"_s, parInt("IANFID"));
  xqcCotMappa->SetParam(u"DEF_ICOSID"_s, 1);
  xqcCotMappa->Open();
  if (xqcCotMappa->IsEmpty())
    return false;
  if (xqcCotMappa->RecordCount() > 1 && !xqcCotMappa->Locate(u"ICOTID"_s, parInt("ICOTID"))) {
    xqcCotMappa->First();
    if (scelta()) {
      if (!scelta()(*xqcCotMappa, u"Selezione tipo liquidazione"_s))
        return false;
    } else if (!TfmMevMostra::Execute(new TfmzunPlusCotMappa(), *xqcCotMappa)) {
      return false;
    }
  }
  cdsParametri->FieldByName(u"SPOSTA_ICOTID"_s)->SetAsInteger(xqcCotMappa->FieldByName(u"ICOTID"_s)->AsInteger());
  cdsParametri->FieldByName(u"SPOSTA_ICNTID"_s)->SetAsInteger(xqcCotMappa->FieldByName(u"ICNTID"_s)->AsInteger());
  motivo = u"Sottoconto associato alla liquidazione non trovato."_s;

  QString ricerca;
  QueryTextCorrente()->LoadSearchSql(u"QRY_SCNT_NETTI"_s, ricerca);
  const int anno = TmevAnnoFinanziario::IdToAnno(parInt("SPOSTA_IANFID"));
  const QString sottoconti =
      TZunUtil::GetSottocontiSqlDate(ricerca, parInt("SPOSTA_ICNTID"), QDate(anno, 1, 1), QDate(anno, 12, 31));
  xqcScntMappa->Close();
  xqcScntMappa->SetSQL(u"SELECT S.ISCNTID, COALESCE(SC.SSCNTDESCL, SC.SSCNTDESCS) AS SSCNTDESC, CAST(NULL AS "
                       u"INTEGER) AS OLD_ISCNTID FROM ("_s +
                       sottoconti +
                       u") S JOIN TSCNT_SOTTOCONTI SC ON SC.ISCNTID = S.ISCNTID "
                       u"ORDER BY COALESCE(SC.LSCNTDEFAULT, 0) DESC, S.ISCNTID"_s);
  xqcScntMappa->Open();
  if (xqcScntMappa->IsEmpty())
    return false;
  xqcScntMappa->First();
  cdsParametri->FieldByName(u"SPOSTA_ISCNTID"_s)->SetAsInteger(xqcScntMappa->FieldByName(u"ISCNTID"_s)->AsInteger());
  return true;
}

int TdmZunPlusFabb::GetCompensoDestinazione(TZqClientDataSet &riga) {
  if (parInt("SPOSTA_IANFID") == parInt("IANFID"))
    return riga.FieldByName(u"IACOMID"_s)->AsInteger();
  TZqQuery q;
  return TZunUtil::GetCompensoId(q, riga.FieldByName(u"IANAPERID"_s)->AsInteger(), parInt("SPOSTA_IANFID"));
}

bool TdmZunPlusFabb::VerificaProgetti(std::vector<std::pair<QString, int>> &progetti) {
  if (parInt("SPOSTA_IANFID") == parInt("IANFID"))
    return true;
  if (!m_vociAnno) {
    if (!m_progetto)
      m_progetto = std::make_unique<TZunProgetto>();
    m_vociAnno = std::make_unique<TZqClientDataSet>();
    TZqQuery q;
    q.SetSQL(m_progetto->GetSqlVociAnno(parInt("SPOSTA_IANFID")));
    TMevSql::Open(q, *m_vociAnno);
  }
  std::erase_if(progetti, [this](const std::pair<QString, int> &p) {
    return p.second <= 0 || m_vociAnno->Locate(u"IVPROID"_s, p.second);
  });
  return progetti.empty();
}

int TdmZunPlusFabb::GetSottoconto(TZqClientDataSet &riga) {
  const int vecchio = riga.FieldByName(u"ISCNTID"_s)->AsInteger();
  int risposta = 0;
  if (vecchio > 0 && (xqcScntMappa->Locate(u"ISCNTID"_s, vecchio) || xqcScntMappa->Locate(u"OLD_ISCNTID"_s, vecchio)))
    risposta = xqcScntMappa->FieldByName(u"ISCNTID"_s)->AsInteger();
  else
    risposta = parInt("SPOSTA_ISCNTID");
  if (risposta >= 1)
    return risposta;
  struct TogliFiltro {
    TZqQueryCollection *qc;
    ~TogliFiltro() {
      qc->SetFiltered(false);
      qc->SetFilter(QString());
    }
  } togli{xqcScntMappa};
  xqcScntMappa->SetFilter(u"OLD_ISCNTID IS NULL"_s);
  xqcScntMappa->SetFiltered(true);
  xqcScntMappa->First();
  const QString caption = u"Vecchio sottoconto: "_s + riga.FieldByName(u"SSCNTDESC"_s)->AsString();
  const bool scelto = scelta() ? scelta()(*xqcScntMappa, caption)
                               : TfmMevMostra::Execute(new TfmzunPlusCotMappaScnt(), *xqcScntMappa, 0,
                                                       riga.FieldByName(u"SSCNTDESC"_s)->AsString());
  if (!scelto)
    return 0;
  risposta = xqcScntMappa->FieldByName(u"ISCNTID"_s)->AsInteger();
  // Later variations with the same sub-account go to the same place during this move.
  xqcScntMappa->Edit();
  xqcScntMappa->FieldByName(u"OLD_ISCNTID"_s)->SetAsInteger(vecchio);
  xqcScntMappa->Post();
  return risposta;
}

void TdmZunPlusFabb::Sposta(TZqClientDataSet &lista, const std::vector<std::pair<int, int>> &variazioni) {
  TZqTransaction tr;
  if (!tr.StartTransaction())
    return;
  if (parInt("SPOSTA_ICOTID") < 1 || parInt("SPOSTA_ICNTID") < 1)
    throw EMevWarning(u"Liquidazione di destinazione non impostata: nessuna variazione spostata."_s);
  TZqQuery aggiorna, aggiornaVacr;
  TMevSql::Load(aggiorna, u"QRY_PLUS_FABB_SPOSTA"_s);
  TMevSql::Load(aggiornaVacr, u"QRY_PLUS_FABB_SPOSTA_VACR"_s);
  const int sottocontoBase = parInt("SPOSTA_ISCNTID");
  const bool altroAnno = parInt("SPOSTA_IANFID") != parInt("IANFID");
  for (const auto &[acom, varm] : variazioni) {
    if (!lista.Locate(u"IVARMID"_s, varm))
      throw EMevWarning(u"La variazione %1 non è più nell'elenco: nessuna variazione spostata."_s.arg(varm));
    const int sottoconto = GetSottoconto(lista);
    if (sottoconto < 1)
      throw EMevWarning(u"Sottoconto di destinazione non scelto per %1: nessuna variazione spostata."_s.arg(
          lista.FieldByName(u"SANACOGNOMENOME"_s)->AsString()));
    aggiorna.SetParam(u"SPOSTA_IMESID"_s, parInt("SPOSTA_IMESID"));
    aggiorna.SetParam(u"SPOSTA_IANFID"_s, parInt("SPOSTA_IANFID"));
    aggiorna.SetParam(u"SPOSTA_ICOTID"_s, parInt("SPOSTA_ICOTID"));
    aggiorna.SetParam(u"SPOSTA_ICNTID"_s, parInt("SPOSTA_ICNTID"));
    aggiorna.SetParam(u"SPOSTA_ISCNTID"_s, sottoconto);
    aggiorna.SetParam(u"SPOSTA_IACOMID"_s, acom);
    aggiorna.SetParam(u"IVARMID"_s, varm);
    aggiorna.Exec();
    if (altroAnno) {
      aggiornaVacr.SetParam(u"SPOSTA_ISCNTID"_s, sottocontoBase);
      aggiornaVacr.SetParam(u"IVARMID"_s, varm);
      aggiornaVacr.Exec();
    }
  }
  tr.Commit();
}

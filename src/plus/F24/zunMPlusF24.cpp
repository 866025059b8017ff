#include "zunMPlusF24.h"
#include "MevCExcept.h"
#include "MevUCalcoli.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqParams.h"
#include "ZqPaths.h"
#include "ZqQuery.h"
#include "ZqStopPoint.h"
#include "ZqTransaction.h"
#include "ZunUUtil.h"
#include "mevCQueryText.h"
#include "mevUUtil.h"
#include "zunCSrpc.h"
#include "zunFPlusMain.h"
#include "zunMParams.h"
#include "zunMPlusF24EP.h"
#include "zunUFestivita.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <memory>

namespace {
TF24Dialoghi *g_dialoghi = nullptr;

QString sql(const char *name, const char *kind = "EXECUTE") {
  return QueryTextCorrente()->GetSql(QString::fromLatin1(name), QString::fromLatin1(kind));
}

// The fields of a row that a payment line gives it (line names map to these).
const char *const campiRiga[] = {"IF24RSEZIONEF24", "SF24RCODICETRIBUTO", "SF24RCODENTE", "SF24RCODREGIONE",
                                 "SF24RCAUSCONTR",  "SF24RPROVINCIA",     "SF24RANNO",    "SF24RRATAREGIONE",
                                 "SF24RAANNO",      "SF24RDAANNO",        "SF24RAMESE",   "SF24RDAMESE",
                                 "SF24RSEDEINPS",   "SF24RMATRICOLA",     "SF24RALTRO"};

// Merge keys of a row by section; sections without a key never merge.
QStringList chiaveSezione(int sezione) {
  switch (sezione) {
  case 1:
    return {"IF24RSEZIONEF24", "SF24RCODICETRIBUTO", "SF24RRATAREGIONE", "SF24RANNO"};
  case 2:
    return {"IF24RSEZIONEF24", "SF24RSEDEINPS", "SF24RCAUSCONTR", "SF24RMATRICOLA", "SF24RAMESE", "SF24RAANNO"};
  case 3:
    return {"IF24RSEZIONEF24", "SF24RCODICETRIBUTO", "SF24RCODREGIONE", "SF24RRATAREGIONE", "SF24RANNO"};
  case 4:
    return {"IF24RSEZIONEF24", "SF24RCODICETRIBUTO", "SF24RCODENTE", "SF24RRATAREGIONE", "SF24RANNO"};
  case 6:
    return {"IF24RSEZIONEF24", "SF24RCAUSCONTR", "SF24RPROVINCIA", "SF24RALTRO", "SF24RAANNO"};
  default:
    return {};
  }
}

void addString(TZqClientDataSet *ds, const char *name, int size) {
  ds->AddFieldDef(QString::fromLatin1(name), TZqFieldType::String, size);
}

void bindFromDataSet(TZqQuery &q, TZqClientDataSet *ds) {
  for (const QString &p : q.ParamNames())
    if (TZqField *f = ds->FindField(p))
      q.SetParam(p, f->Value());
}
} // namespace

// ---------------------------------------------------------------------------

TdmZunPlusF24::TdmZunPlusF24(QObject *owner) : TdmZunPlusVersaBase(owner) {
  auto crea = [this](const char *nome) {
    auto *ds = new TZqClientDataSet(this);
    ds->setObjectName(QString::fromLatin1(nome));
    return ds;
  };
  cdsF24Testa = crea("cdsF24Testa");
  cdsF24Righe = crea("cdsF24Righe");
  cdsVersa = crea("cdsVersa");
  cdsMandati = crea("cdsMandati");
  cdsF24Rel = crea("cdsF24Rel");
}

TdmZunPlusF24::~TdmZunPlusF24() = default;

void TdmZunPlusF24::SetDialoghi(TF24Dialoghi *dialoghi) {
  g_dialoghi = dialoghi;
}

TF24Dialoghi *TdmZunPlusF24::Dialoghi() {
  if (!g_dialoghi)
    throw EZqError(QStringLiteral("Dialoghi del modello F24 non disponibili"));
  return g_dialoghi;
}

bool TdmZunPlusF24::DialoghiInstallati() {
  return g_dialoghi != nullptr;
}

TdmZunPlusF24 *TdmZunPlusF24::Crea(int tipo) {
  if (tipo == TipoF24EP)
    return new TdmZunPlusF24EP(nullptr);
  return new TdmZunPlusF24(nullptr);
}

bool TdmZunPlusF24::Esegui(int tipo, int operazione, int &id) {
  std::unique_ptr<TdmZunPlusF24> modulo(Crea(tipo));
  return modulo->EseguiInTransazione(operazione, id);
}

bool TdmZunPlusF24::EseguiInTransazione(int operazione, int &id) {
  TZqTransaction tr;
  if (!tr.StartTransaction())
    return false;
  // Leaving without the commit rolls everything back, the error goes on.
  const bool fatto = EseguiOperazione(operazione, id);
  const bool file = !m_fileTelematico.temp.isEmpty();
  if (file)
    zqStopPoint(u"f24", u"Stored");
  tr.Commit();
  if (file)
    zqStopPoint(u"f24", u"Committed");
  // The telematic file takes its name only once the form says it is exported.
  ConcludiFileTelematico();
  return fatto;
}

bool TdmZunPlusF24::EseguiOperazione(int operazione, int &id) {
  switch (operazione) {
  case OpNuovoModello:
    if (!ScegliVersamenti())
      return false;
    CreaTesta();
    ImportaVersamenti();
    id = m_id;
    return true;
  case OpAggiungiVersamenti:
    m_id = id;
    if (!ScegliVersamenti())
      return false;
    ApriRighe();
    ImportaVersamenti();
    return true;
  case OpIntestazione:
    m_id = id;
    ApriTesta();
    if (EditTesta(1))
      ScriviTesta();
    return true;
  case OpFileTelematico:
    m_id = id;
    ScriviFileTelematico();
    return true;
  default:
    return false;
  }
}

void TdmZunPlusF24::ApriModello(int id) {
  m_id = id;
  ApriRighe();
}

// ---- virtual operations

bool TdmZunPlusF24::EditTesta(int modo) {
  return Dialoghi()->ModificaTesta(this, cdsF24Testa, modo);
}

QString TdmZunPlusF24::GetTipoModello() const {
  return QStringLiteral("F24");
}

QString TdmZunPlusF24::GetSqlInsertTesta() const {
  return sql("QRY_F24_TESTA_NUOVA");
}

void TdmZunPlusF24::SetDefaultTesta() {}

void TdmZunPlusF24::ImpaginaRighe() {
  m_pagine = 0;
  TZqClientDataSet *r = cdsF24Righe;
  r->CheckBrowseMode();
  for (int sezione = 1; sezione <= 6; ++sezione) {
    r->SetFilter(QStringLiteral("IF24RSEZIONEF24=%1").arg(sezione));
    r->SetFiltered(true);
    r->SetIndexFieldNames(QStringLiteral("SEGNO;SF24RCODICETRIBUTO"));
    const int righe = r->IsEmpty() ? 1 : SlotSezione(sezione);
    int pagina = 1, riga = 0;
    Currency totale;
    // The order is taken once: posting a row may move it among its equals.
    QList<TZqBookmark> ordine;
    for (r->First(); !r->Eof(); r->Next())
      ordine << r->GetBookmark();
    for (TZqBookmark b : ordine) {
      r->GotoBookmark(b);
      if (++riga > righe) {
        ++pagina;
        riga = 1;
      }
      m_pagine = qMax(m_pagine, pagina);
      r->Edit();
      if (sezione == 2 && ArrotondaInps()) {
        r->FieldByName(QStringLiteral("IMPORTO"))
            ->SetAsCurrency(TMevCalcola::RoundCurrency(0, r->FieldByName(QStringLiteral("IMPORTO"))->AsCurrency()));
        ImpostaDebitoCredito();
      }
      totale += r->FieldByName(QStringLiteral("IMPORTO"))->AsCurrency();
      r->FieldByName(QStringLiteral("IF24RPAGINA"))->SetAsInteger(pagina);
      r->FieldByName(QStringLiteral("IF24RRIGA"))->SetAsInteger(riga);
      r->Post();
    }
    if (totale < Currency())
      throw EMevWarning(
          QStringLiteral("Il totale della sezione %1 non può essere negativo").arg(GetNomeSezione(sezione)));
  }
  r->SetFiltered(false);
  r->SetFilter(QString());
}

int TdmZunPlusF24::SlotSezione(int sezione) {
  // Rows numbered past a layout without slots would never reach the file,
  // which would then pay less than the form says.
  const int righe = RigheSezione(sezione);
  if (righe < 1)
    throw EMevWarning(
        QStringLiteral("Il tracciato V del modello %1 non ha righe per la sezione %2: le sue righe non possono essere "
                       "scritte nel file")
            .arg(GetTipoModello(), GetNomeSezione(sezione)));
  return righe;
}

void TdmZunPlusF24::CheckRiga() {
  if (cdsF24Righe->FieldByName(QStringLiteral("IF24RSEZIONEF24"))->AsInteger() == 6 &&
      cdsF24Righe->FieldByName(QStringLiteral("IMPORTO"))->AsCurrency() < Currency())
    throw EMevWarning(QStringLiteral("Importi INPDAP non possono essere negativi"));
}

namespace {
// A field of a payment line or of a row, by the row's name: a line names it
// with LIQV (or LIVQ) where the row has F24R. Codes carry no blanks of their
// own: a line stored blank-padded still fits its row and merges with it.
QString campo(TZqClientDataSet *ds, const char *nomeRiga) {
  const QString nome = QString::fromLatin1(nomeRiga);
  if (TZqField *f = ds->FindField(nome))
    return f->AsString().trimmed();
  const QString resto = TdmZunPlusF24::CopiaDa(nome, 6, 0);
  for (const char *tab : {"LIQV", "LIVQ"})
    if (TZqField *f = ds->FindField(nome.left(1) + QString::fromLatin1(tab) + resto))
      return f->AsString().trimmed();
  return QString();
}
} // namespace

int TdmZunPlusF24::Sezione(TZqClientDataSet *ds) {
  return campo(ds, "IF24RSEZIONEF24").toInt();
}

QString TdmZunPlusF24::GetDescrizioneRiga(TZqClientDataSet *ds) const {
  auto c = [ds](const char *n) { return campo(ds, n); };
  switch (Sezione(ds)) {
  case 1:
    return QStringLiteral("Tributo=%1; %2-%3").arg(c("SF24RCODICETRIBUTO"), c("SF24RRATAREGIONE"), c("SF24RANNO"));
  case 2:
    return QStringLiteral("Sede=%1; Causale=%2; Matricola=%3; periodo= %4-%5")
        .arg(c("SF24RSEDEINPS"), c("SF24RCAUSCONTR"), c("SF24RMATRICOLA"), c("SF24RAMESE"), c("SF24RAANNO"));
  case 3:
    return QStringLiteral("Tributo=%1; Regione=%2; %3-%4")
        .arg(c("SF24RCODICETRIBUTO"), c("SF24RCODREGIONE"), c("SF24RRATAREGIONE"), c("SF24RANNO"));
  case 4:
    return QStringLiteral("Tributo=%1; Ente=%2; %3-%4")
        .arg(c("SF24RCODICETRIBUTO"), c("SF24RCODENTE"), c("SF24RRATAREGIONE"), c("SF24RANNO"));
  case 6:
    return QStringLiteral("Ente=%1; Causale=%2; Provincia=%3; da %4-%5 a %6-%7")
        .arg(c("SF24RALTRO"), c("SF24RCAUSCONTR"), c("SF24RPROVINCIA"), c("SF24RDAMESE"), c("SF24RDAANNO"),
             c("SF24RAMESE"), c("SF24RAANNO"));
  default:
    return QString();
  }
}

QString TdmZunPlusF24::GetNomeSezione(int sezione) const {
  switch (sezione) {
  case 1:
    return QStringLiteral("ERARIO");
  case 2:
    return QStringLiteral("INPS");
  case 3:
    return QStringLiteral("REGIONI");
  case 4:
    return QStringLiteral("ENTI LOCALI");
  case 5:
    return QStringLiteral("INAIL");
  case 6:
    return QStringLiteral("ALTRI ENTI");
  default:
    return QString();
  }
}

QString TdmZunPlusF24::GetCartellaDefault() const {
  return zqRootPath(QStringLiteral("var/F24"));
}

// ---- settlement source: the list's join and conditions

void TdmZunPlusF24::BuildCondizione(QString &condizione) {
  TdmZunPlusVersaBase::BuildCondizione(condizione);
  condizione = QStringLiteral("LIQ.ILIQANNO=%1 ").arg(cdsParametri->FieldByName(QStringLiteral("ANNO"))->AsInteger()) +
               condizione;
}

void TdmZunPlusF24::GetLeftJoin(QString &testo) {
  testo = QStringLiteral("LEFT JOIN TLIQ_LIQUIDAZIONI LQF ON LQF.ICOTID = REGS.ICOTID AND LQF.ILIQANNO = "
                         "REGS.IANFID + 1969 AND LQF.ILIQMESE = REGS.IMESID AND LQF.ILIQGRUPPO = REGS.IREGSGRUPPO");
}

void TdmZunPlusF24::GetCondizione(QString &testo) {
  testo = QStringLiteral("AND (LQF.ILIQID IS NULL OR EXISTS (SELECT 1 FROM TLIQR_LIQUIDRIT RF JOIN TLIQV_LIQUIDVERS VF "
                         "ON VF.ILIQRID = RF.ILIQRID WHERE RF.ILIQID = LQF.ILIQID AND RF.IRIGEID <> 4 AND "
                         "VF.ILIQVSEZIONEF24 BETWEEN 1 AND 6 AND NOT EXISTS (SELECT 1 FROM TF24RLIQV XF WHERE "
                         "XF.ILIQVID = VF.ILIQVID)))");
}

// ---- choosing the payment lines

bool TdmZunPlusF24::LeggiContesto() {
  int dwganf = 0;
  if (dmZunParams)
    if (TZqField *f = dmZunParams->GetPacoField(QStringLiteral("IDWGANFID")))
      dwganf = f->AsInteger();
  if (dwganf > 0) {
    TZqQuery q;
    q.SetSQL(sql("QRY_F24_CONTESTO"));
    q.SetParam(QStringLiteral("IDWGANFID"), dwganf);
    q.Exec();
    if (q.Next()) {
      m_dwgId = q.Value(0).toInt();
      m_annoFin = q.Value(1).toInt();
      return true;
    }
  }
  m_dwgId = TZunUtil::GetIstitutoId();
  m_annoFin = 0;
  return false;
}

void TdmZunPlusF24::CreaDataSetVersa() {
  TZqClientDataSet *v = cdsVersa;
  v->Close();
  v->SetFiltered(false);
  v->SetFilter(QString());
  v->ClearFieldDefs();
  v->AddFieldDef(QStringLiteral("ILIQVID"), TZqFieldType::Integer);
  v->AddFieldDef(QStringLiteral("ILIQVSEZIONEF24"), TZqFieldType::Integer);
  v->AddFieldDef(QStringLiteral("FLIQVIMPORTO"), TZqFieldType::Currency);
  for (auto [n, s] : {std::pair{"SLIQVCODICETRIBUTO", 4},
                      {"SLIQVRATAREGIONE", 4},
                      {"SLIQVANNO", 4},
                      {"SLIQVCODREGIONE", 2},
                      {"SLIVQCODENTE", 4},
                      {"SLIVQSEDEINPS", 4},
                      {"SLIVQCAUSCONTR", 4},
                      {"SLIQVMATRICOLA", 60},
                      {"SLIQVDAMESE", 2},
                      {"SLIQVDAANNO", 4},
                      {"SLIQVAMESE", 2},
                      {"SLIQVAANNO", 4},
                      {"SLIQVALTRO", 4},
                      {"SLIVQPROVINCIA", 5},
                      {"RITENUTA", 60},
                      {"DESCRIZIONE", 255}})
    addString(v, n, s);
  v->AddFieldDef(QStringLiteral("ICHECKED"), TZqFieldType::Integer);
  v->CreateDataSet();
}

void TdmZunPlusF24::CaricaVersa(const QString &condizione) {
  CreaDataSetVersa();
  TZqQuery q;
  QString testo = sql("QRY_F24_VERSA");
  testo.replace(QStringLiteral("##COND##"), QStringLiteral("AND ") + condizione);
  q.SetSQL(testo);
  q.OpenInto(*cdsVersa);
  m_rifiutoCodici.clear();
  if (GetTipoModello() == QLatin1String("F24")) {
    // The tax codes of the F24 EP form (three digits and "E": 100E, 175E,
    // 380E...) stand on a settlement made while the school paid with that form.
    // The ordinary form's file would carry codes the Agency refuses, and no
    // published rule turns each of them into an ordinary code: the lines are
    // refused whole, not half-paid.
    static const QRegularExpression codiceEP(QStringLiteral("^[0-9]{3}E$"));
    QStringList codici;
    for (cdsVersa->First(); !cdsVersa->Eof(); cdsVersa->Next()) {
      const QString codice = cdsVersa->FieldByName(QStringLiteral("SLIQVCODICETRIBUTO"))->AsString().trimmed();
      if (codiceEP.match(codice).hasMatch() && !codici.contains(codice))
        codici << codice;
    }
    if (!codici.isEmpty()) {
      codici.sort();
      m_rifiutoCodici =
          QStringLiteral("I versamenti scelti portano i codici tributo del modello F24 EP (%1), che il modello F24 "
                         "ordinario non accetta: la liquidazione è stata fatta quando la scuola versava con il "
                         "modello F24 EP. Pagarli con un modello F24 EP, oppure annullare la liquidazione e rifarla "
                         "con il modello F24 ordinario.")
              .arg(codici.join(QStringLiteral(", ")));
      cdsVersa->EmptyDataSet();
      return;
    }
  }
  for (cdsVersa->First(); !cdsVersa->Eof(); cdsVersa->Next()) {
    cdsVersa->Edit();
    cdsVersa->FieldByName(QStringLiteral("DESCRIZIONE"))->SetAsString(GetDescrizioneRiga(cdsVersa));
    cdsVersa->FieldByName(QStringLiteral("ICHECKED"))->SetAsInteger(0);
    cdsVersa->Post();
  }
  cdsVersa->First();
}

bool TdmZunPlusF24::ScegliVersamenti() {
  QString messaggio;
  bool presi = false;
  if (ModoF24EP) {
    LeggiContesto();
    presi = CaricaDaIva();
    if (!presi)
      messaggio = QStringLiteral("Nessun mandato da importare.");
  } else {
    m_daMandati = LeggiContesto();
    if (m_daMandati) {
      bool daMandati = true;
      if (!Dialoghi()->ScegliOrigine(daMandati))
        return false;
      m_daMandati = daMandati;
    }
    if (m_daMandati) {
      bool mandati = false;
      presi = CaricaDaMandati(&mandati);
      if (!mandati)
        messaggio = QStringLiteral("Nessun mandato da importare.");
    } else {
      presi = CaricaDaLiquidazioni();
    }
  }
  if (!presi && !m_rifiutoCodici.isEmpty())
    messaggio = m_rifiutoCodici;
  if (messaggio.isEmpty() && !presi)
    messaggio = QStringLiteral("Nessun versamento da importare.");
  if (!presi) {
    ZqMessageDlg(messaggio, TZqMsgDlgType::Error, mbOK);
    return false;
  }
  return true;
}

bool TdmZunPlusF24::CaricaDaLiquidazioni() {
  InitParametri();
  OpenLiquidazioni();
  bool presi = false;
  if (Dialoghi()->ScegliLiquidazioni(this) && !xqcLiquidazioni->IsEmpty()) {
    cdsParametri->CheckBrowseMode();
    QString condizione;
    BuildCondizione(condizione);
    CaricaVersa(condizione);
    if (!cdsVersa->IsEmpty())
      presi = Dialoghi()->ScegliVersamenti(cdsVersa, ModoF24EP);
    // The form pays the last month chosen.
    m_scadenza = Scadenza(cdsParametri->FieldByName(QStringLiteral("ANNO"))->AsInteger(),
                          cdsParametri->FieldByName(QStringLiteral("IMESID_A"))->AsInteger());
  }
  xqcLiquidazioni->Close();
  return presi;
}

bool TdmZunPlusF24::CaricaDaMandati(bool *mandatiScelti) {
  if (mandatiScelti)
    *mandatiScelti = false;
  TZqQuery q;
  q.SetSQL(sql("QRY_F24_MANDATI"));
  q.SetParam(QStringLiteral("IDWGID"), m_dwgId);
  q.SetParam(QStringLiteral("ANNOFIN"), m_annoFin);
  CreaDataSetMandati();
  q.OpenInto(*cdsMandati);
  if (cdsMandati->IsEmpty() || !Dialoghi()->ScegliMandati(cdsMandati))
    return false;
  if (mandatiScelti)
    *mandatiScelti = true;
  QStringList ids;
  int ultimo = 0; // year * 100 + month of the latest order's reference month
  for (cdsMandati->First(); !cdsMandati->Eof(); cdsMandati->Next()) {
    ids << QString::number(cdsMandati->FieldByName(QStringLiteral("IMOVID"))->AsInteger());
    const int mese = cdsMandati->FieldByName(QStringLiteral("IMOVMESERIF"))->AsInteger();
    const int anno = cdsMandati->FieldByName(QStringLiteral("IMOVANNOF24"))->AsInteger();
    if (mese >= 1 && mese <= 12 && anno > 0)
      ultimo = std::max(ultimo, anno * 100 + mese);
  }
  if (ultimo > 0)
    m_scadenza = Scadenza(ultimo / 100, ultimo % 100);
  const QString elenco = ids.join(QLatin1Char(','));
  CaricaVersa(QStringLiteral("(R.IMOVID_IMP IN (%1) OR R.IMOVID_IMP IN (SELECT L.IMOVID_LINK FROM TLKM_LINKMOV L "
                             "JOIN TMOV_MOVIMENTI I ON I.IMOVID = L.IMOVID_LINK WHERE L.IMOVID IN (%1) AND "
                             "I.IMOVTIPO = 3))")
                  .arg(elenco));
  return !cdsVersa->IsEmpty() && Dialoghi()->ScegliVersamenti(cdsVersa, false);
}

void TdmZunPlusF24::CreaDataSetMandati() {
  TZqClientDataSet *m = cdsMandati;
  m->Close();
  m->SetFiltered(false);
  m->SetFilter(QString());
  m->ClearFieldDefs();
  m->AddFieldDef(QStringLiteral("IMOVID"), TZqFieldType::Integer);
  m->AddFieldDef(QStringLiteral("DMOVDATAEMISSIONE"), TZqFieldType::Date);
  addString(m, "SMOVDESCL", 255);
  addString(m, "SBENRAGSOC", 255);
  m->AddFieldDef(QStringLiteral("FMOVIMPPAGATO"), TZqFieldType::Currency);
  m->AddFieldDef(QStringLiteral("IMOVMESERIF"), TZqFieldType::Integer);
  m->AddFieldDef(QStringLiteral("IMOVANNOF24"), TZqFieldType::Integer);
  m->AddFieldDef(QStringLiteral("ICHECKED"), TZqFieldType::Integer);
  m->CreateDataSet();
}

bool TdmZunPlusF24::CaricaDaIva() {
  int anfId = AnnoFinanziarioCorrente ? AnnoFinanziarioCorrente->Id() : 0;
  bool ok = false;
  const int param = xgvmGlobalVar()->GetParams(QStringLiteral("ZQUP_AnfId")).toString().toInt(&ok);
  if (ok && param > 0)
    anfId = param;
  TZqQuery q;
  q.SetSQL(sql("QRY_F24_IVA"));
  q.SetParam(QStringLiteral("IDWGID"), m_dwgId);
  q.SetParam(QStringLiteral("ANNOFIN"), anfId + 1969);
  CreaDataSetMandati();
  q.OpenInto(*cdsMandati);
  if (cdsMandati->IsEmpty() || !Dialoghi()->ScegliMandati(cdsMandati))
    return false;
  // One made-up line per order: its id stands for the line's.
  CreaDataSetVersa();
  for (cdsMandati->First(); !cdsMandati->Eof(); cdsMandati->Next()) {
    auto m = [this](const char *n) { return cdsMandati->FieldByName(QString::fromLatin1(n)); };
    const QDate emissione = m("DMOVDATAEMISSIONE")->AsDate();
    const int mese = m("IMOVMESERIF")->AsInteger() > 0 ? m("IMOVMESERIF")->AsInteger() : emissione.month();
    const int anno = m("IMOVANNOF24")->AsInteger() > 0 ? m("IMOVANNOF24")->AsInteger() : emissione.year();
    cdsVersa->Append();
    auto v = [this](const char *n) { return cdsVersa->FieldByName(QString::fromLatin1(n)); };
    v("ILIQVID")->SetAsInteger(m("IMOVID")->AsInteger());
    v("ILIQVSEZIONEF24")->SetAsInteger(1);
    v("FLIQVIMPORTO")->SetAsCurrency(m("FMOVIMPPAGATO")->AsCurrency());
    v("SLIQVCODICETRIBUTO")->SetAsString(QStringLiteral("620E"));
    v("SLIQVRATAREGIONE")->SetAsString(QString::number(mese).rightJustified(4, QLatin1Char('0')));
    v("SLIQVANNO")->SetAsString(QString::number(anno));
    v("RITENUTA")->SetAsString(QStringLiteral("620E"));
    v("DESCRIZIONE")->SetAsString(QStringLiteral("Versamento IVA"));
    v("ICHECKED")->SetAsInteger(0);
    cdsVersa->Post();
  }
  return Dialoghi()->ScegliVersamenti(cdsVersa, true);
}

// ---- the header

QString TdmZunPlusF24::ComponiTitolo(const QString &tipo, const QDate &data, int id) {
  return QStringLiteral("%1_%2_%3_%4")
      .arg(tipo)
      .arg(data.year())
      .arg(data.month(), 2, 10, QLatin1Char('0'))
      .arg(id - 1000000, 2, 10, QLatin1Char('0'));
}

QString TdmZunPlusF24::CopiaDa(const QString &testo, int inizio, int quanti) {
  return quanti == 0 ? testo.mid(inizio - 1) : testo.mid(inizio - 1, quanti);
}

void TdmZunPlusF24::ControllaSede() {
  TZqQuery q;
  q.SetSQL(sql("QRY_F24_SEDE"));
  q.SetParam(QStringLiteral("IDWGID"), m_dwgId);
  q.Exec();
  if (!q.Next() || q.Value(0).toInt() == 0)
    throw EMevWarning(QStringLiteral("La scuola non ha una sede principale: impostarla nei dati della scuola prima di "
                                     "compilare il modello %1.")
                          .arg(GetTipoModello()));
}

void TdmZunPlusF24::CreaTesta() {
  if (m_dwgId == 0)
    LeggiContesto();
  ControllaSede();
  m_id = int(TMevUtil::GenerateId(QStringLiteral("TF24T_TESTAF24")));
  m_dataVersamento = m_scadenza.isValid() ? m_scadenza : Oggi();
  m_titolo = ComponiTitolo(GetTipoModello(), m_dataVersamento, m_id);
  TZqQuery q;
  q.SetSQL(GetSqlInsertTesta());
  q.SetParam(QStringLiteral("IF24TID"), m_id);
  q.SetParam(QStringLiteral("IDWGID"), m_dwgId);
  q.SetParam(QStringLiteral("DF24TVERSAMENTO"), m_dataVersamento);
  q.SetParam(QStringLiteral("SF24TITOLO"), m_titolo);
  q.SetParamIfPresent(QStringLiteral("IBAN_DEFAULT"), QString::fromLatin1(TdmZunPlusF24EP::IbanDefault));
  q.Exec();
  ApriTesta();
  if (cdsF24Testa->IsEmpty()) {
    cdsF24Testa->Append();
    cdsF24Testa->FieldByName(QStringLiteral("IF24TID"))->SetAsInteger(m_id);
    cdsF24Testa->FieldByName(QStringLiteral("SF24TITOLO"))->SetAsString(m_titolo);
    cdsF24Testa->FieldByName(QStringLiteral("DF24TVERSAMENTO"))->SetAsDate(m_dataVersamento);
    cdsF24Testa->FieldByName(QStringLiteral("LF24TNOANNOIMPOSTA"))->SetAsInteger(0);
    SetDefaultTesta();
  }
  // The header is stored whatever the dialog answers: the form exists now.
  EditTesta(0);
  ScriviTesta();
  ApriRighe();
}

void TdmZunPlusF24::CreaDataSetTesta() {
  TZqClientDataSet *t = cdsF24Testa;
  t->Close();
  t->ClearFieldDefs();
  for (const char *n : {"IF24TID", "IDWGID", "LF24TNOANNOIMPOSTA", "IF24FIRMANASSRPCID", "IF24FIRMARESSRPCID",
                        "IF24TEP", "IF24TSTATO", "IF24TDALIQUIDAZ", "IF24TDAMANDATI", "IF24TDAIVA"})
    t->AddFieldDef(QString::fromLatin1(n), TZqFieldType::Integer);
  for (const char *n : {"DF24TVERSAMENTO", "DF24FIRMANASCITA", "DF24TINVIO"})
    t->AddFieldDef(QString::fromLatin1(n), TZqFieldType::Date);
  for (auto [n, s] : {std::pair{"SF24TITOLO", 100}, {"SF24FIRMACF", 16},       {"SF24FIRMACOGNOME", 60},
                      {"SF24FIRMANOME", 60},        {"SF24FIRMASESSO", 1},     {"SF24FIRMARESCAP", 5},
                      {"SF24FIRMARESIND", 100},     {"SF24FIRMAEMAIL", 100},   {"SF24TIBAN", 27},
                      {"SSEDNOMLDESC", 255},        {"SSEDNOMSDESC", 100},     {"SSEDINDINDIRIZZO", 255},
                      {"SSEDMECCOD", 20},           {"SSEDNOMCODICEFISC", 16}, {"SSEDTELTELEFONO", 30},
                      {"SSEDEMLEMAIL", 100},        {"SED_SCOMDESC", 128},     {"SED_SPROSIGLA", 10},
                      {"SED_SCAPVALUE", 5},         {"FIR_NAS_SCOMDESC", 128}, {"FIR_NAS_SPROSIGLA", 10},
                      {"FIR_NAS_SCOMPROV", 150},    {"FIR_RES_SCOMDESC", 128}, {"FIR_RES_SPROSIGLA", 10},
                      {"FIR_RES_SCOMPROV", 150}})
    addString(t, n, s);
  t->CreateDataSet();
}

void TdmZunPlusF24::CompletaLuoghi() {
  TZqClientDataSet *t = cdsF24Testa;
  for (auto [id, pref] : {std::pair{"IF24FIRMANASSRPCID", "FIR_NAS_"}, {"IF24FIRMARESSRPCID", "FIR_RES_"}}) {
    TObjSrpc luogo;
    luogo.OpenLuogo(t->FieldByName(QString::fromLatin1(id))->AsInteger());
    const QString p = QString::fromLatin1(pref);
    t->FieldByName(p + QStringLiteral("SCOMDESC"))->SetAsString(luogo.GetLuogo());
    t->FieldByName(p + QStringLiteral("SPROSIGLA"))->SetAsString(luogo.GetProvincia());
    t->FieldByName(p + QStringLiteral("SCOMPROV"))->SetAsString(luogo.GetLuogoProvincia());
  }
}

void TdmZunPlusF24::ApriTesta() {
  CreaDataSetTesta();
  TZqQuery q;
  q.SetSQL(sql("QRY_F24_TESTA", "SELECT"));
  q.SetParam(QStringLiteral("IF24TID"), m_id);
  q.OpenInto(*cdsF24Testa);
  if (cdsF24Testa->IsEmpty()) {
    // A stored header that the join lost: its owner has no main seat.
    TZqQuery c;
    c.SetSQL(QStringLiteral("SELECT IDWGID FROM TF24T_TESTAF24 WHERE IF24TID = :IF24TID"));
    c.SetParam(QStringLiteral("IF24TID"), m_id);
    c.Exec();
    if (c.Next()) {
      m_dwgId = c.Value(0).toInt();
      ControllaSede();
    }
    return;
  }
  m_dwgId = cdsF24Testa->FieldByName(QStringLiteral("IDWGID"))->AsInteger();
  cdsF24Testa->Edit();
  CompletaLuoghi();
  cdsF24Testa->Post();
  cdsF24Testa->MergeChangeLog();
}

void TdmZunPlusF24::ScriviTesta() {
  cdsF24Testa->CheckBrowseMode();
  const bool nuova = cdsF24Testa->UpdateStatus() == TZqUpdateStatus::Inserted;
  if (nuova) {
    cdsF24Testa->Edit();
    cdsF24Testa->FieldByName(QStringLiteral("IDWGID"))->SetAsInteger(m_dwgId);
    cdsF24Testa->Post();
  }
  TZqQuery q;
  q.SetSQL(sql("QRY_F24_TESTA", nuova ? "INSERT" : "UPDATE"));
  bindFromDataSet(q, cdsF24Testa);
  q.Exec();
  cdsF24Testa->MergeChangeLog();
}

// ---- the rows

void TdmZunPlusF24::CreaDataSetRighe() {
  TZqClientDataSet *r = cdsF24Righe;
  r->Close();
  r->SetFiltered(false);
  r->SetFilter(QString());
  r->SetIndexFieldNames(QString());
  r->ClearFieldDefs();
  for (const char *n : {"IF24RID", "IF24TID", "IF24RSEZIONEF24", "IF24RPAGINA", "IF24RRIGA"})
    r->AddFieldDef(QString::fromLatin1(n), TZqFieldType::Integer);
  for (auto [n, s] : {std::pair{"SF24RCODICETRIBUTO", 4},
                      {"SF24RRATAREGIONE", 4},
                      {"SF24RANNO", 4},
                      {"SF24RSEDEINPS", 4},
                      {"SF24RCAUSCONTR", 4},
                      {"SF24RMATRICOLA", 60},
                      {"SF24RCODREGIONE", 2},
                      {"SF24RCODENTE", 4},
                      {"SF24RALTRO", 4},
                      {"SF24RPROVINCIA", 5},
                      {"SF24RDAMESE", 2},
                      {"SF24RDAANNO", 4},
                      {"SF24RAMESE", 2},
                      {"SF24RAANNO", 4}})
    addString(r, n, s);
  r->AddFieldDef(QStringLiteral("FF24RDEBITO"), TZqFieldType::Currency);
  r->AddFieldDef(QStringLiteral("FF24RCREDITO"), TZqFieldType::Currency);
  r->AddFieldDef(QStringLiteral("SEGNO"), TZqFieldType::Integer);
  TZqFieldDef imp;
  imp.name = QStringLiteral("IMPORTO");
  imp.type = TZqFieldType::Currency;
  imp.displayFormat = QStringLiteral("#,##0.00");
  imp.displayLabel = QStringLiteral("Importo");
  r->AddFieldDef(imp);
  TZqFieldDef des;
  des.name = QStringLiteral("DESCRIZIONE");
  des.type = TZqFieldType::String;
  des.size = 255;
  des.displayLabel = QStringLiteral("Descrizione");
  r->AddFieldDef(des);
  addString(r, "SF24RDAMESEANNO", 6);
  addString(r, "SF24RAMESEANNO", 6);
  // The section letter of an F24 EP row, set by that form's paging.
  addString(r, "SEZIONEEP", 1);
  r->CreateDataSet();
}

void TdmZunPlusF24::ApriRighe() {
  CreaDataSetRighe();
  m_nuove.clear();
  TZqQuery q;
  q.SetSQL(sql("QRY_F24_RIGHE", "SELECT"));
  q.SetParam(QStringLiteral("IF24TID"), m_id);
  q.OpenInto(*cdsF24Righe);
  TZqClientDataSet *r = cdsF24Righe;
  for (r->First(); !r->Eof(); r->Next()) {
    r->Edit();
    r->FieldByName(QStringLiteral("IF24RPAGINA"))->SetAsInteger(0);
    r->FieldByName(QStringLiteral("IF24RRIGA"))->SetAsInteger(0);
    if (r->FieldByName(QStringLiteral("FF24RDEBITO"))->AsCurrency() > Currency()) {
      r->FieldByName(QStringLiteral("IMPORTO"))
          ->SetAsCurrency(r->FieldByName(QStringLiteral("FF24RDEBITO"))->AsCurrency());
      r->FieldByName(QStringLiteral("SEGNO"))->SetAsInteger(1);
    } else {
      r->FieldByName(QStringLiteral("IMPORTO"))
          ->SetAsCurrency(-r->FieldByName(QStringLiteral("FF24RCREDITO"))->AsCurrency());
      r->FieldByName(QStringLiteral("SEGNO"))->SetAsInteger(-1);
    }
    CompletaRiga();
    r->Post();
  }
  r->MergeChangeLog();
  r->First();
}

void TdmZunPlusF24::CompletaRiga() {
  TZqClientDataSet *r = cdsF24Righe;
  auto s = [r](const char *n) { return r->FieldByName(QString::fromLatin1(n))->AsString(); };
  r->FieldByName(QStringLiteral("SF24RDAMESEANNO"))->SetAsString(s("SF24RDAMESE") + s("SF24RDAANNO"));
  r->FieldByName(QStringLiteral("SF24RAMESEANNO"))->SetAsString(s("SF24RAMESE") + s("SF24RAANNO"));
  const int sezione = r->FieldByName(QStringLiteral("IF24RSEZIONEF24"))->AsInteger();
  if (sezione >= 1 && sezione <= 6)
    r->FieldByName(QStringLiteral("DESCRIZIONE"))
        ->SetAsString(GetNomeSezione(sezione) + QStringLiteral(": ") + GetDescrizioneRiga(r));
}

bool TdmZunPlusF24::TrovaRiga() {
  const int sezione = cdsVersa->FieldByName(QStringLiteral("ILIQVSEZIONEF24"))->AsInteger();
  const QStringList chiave = chiaveSezione(sezione);
  if (chiave.isEmpty())
    return false;
  QStringList valori;
  for (const QString &k : chiave)
    valori << campo(cdsVersa, k.toLatin1().constData());
  TZqClientDataSet *r = cdsF24Righe;
  for (r->First(); !r->Eof(); r->Next()) {
    bool uguale = true;
    for (int i = 0; i < chiave.size() && uguale; ++i)
      uguale = r->FieldByName(chiave[i])->AsString() == valori[i];
    if (uguale)
      return true;
  }
  return false;
}

void TdmZunPlusF24::ImportaVersamenti() {
  TZqClientDataSet *v = cdsVersa;
  TZqClientDataSet *r = cdsF24Righe;
  if (!cdsF24Rel->Active()) {
    cdsF24Rel->ClearFieldDefs();
    for (const char *n : {"IDLEGAME", "IF24RID", "ILIQVID"})
      cdsF24Rel->AddFieldDef(QString::fromLatin1(n), TZqFieldType::Integer);
    cdsF24Rel->CreateDataSet();
  }
  v->SetFilter(QStringLiteral("ICHECKED=1"));
  v->SetFiltered(true);
  QSet<int> esatte; // stored rows taken back to the exact sum of their lines
  for (v->First(); !v->Eof(); v->Next()) {
    const int sezione = v->FieldByName(QStringLiteral("ILIQVSEZIONEF24"))->AsInteger();
    if (sezione < 1 || sezione > 6)
      throw EMevWarning(QStringLiteral("Il versamento %1 non ha una sezione del modello F24 (1-6)")
                            .arg(v->FieldByName(QStringLiteral("ILIQVID"))->AsInteger()));
    if (TrovaRiga()) {
      r->Edit();
      // A stored INPS row holds the whole euros it pays: lines added to it
      // count on the exact sum of the lines it already holds, so that the row
      // is rounded once, as the lines of one settlement are.
      const int riga = r->FieldByName(QStringLiteral("IF24RID"))->AsInteger();
      if (sezione == 2 && !ModoF24EP && !m_nuove.contains(riga) && !esatte.contains(riga)) {
        esatte.insert(riga);
        TZqQuery q;
        q.SetSQL(sql("QRY_F24_RIGA_LINEE"));
        q.SetParam(QStringLiteral("IF24RID"), riga);
        q.Exec();
        if (q.Next() && q.Value(0).toInt() > 0)
          r->FieldByName(QStringLiteral("IMPORTO"))->SetAsCurrency(Currency::fromVariant(q.Value(1)));
      }
    } else {
      r->Append();
      const int id = int(TMevUtil::GenerateId(QStringLiteral("TF24R_RIGHEF24")));
      m_nuove.insert(id);
      r->FieldByName(QStringLiteral("IF24RID"))->SetAsInteger(id);
      r->FieldByName(QStringLiteral("IF24TID"))->SetAsInteger(m_id);
      for (const char *n : campiRiga) {
        const QString valore = campo(v, n);
        TZqField *f = r->FieldByName(QString::fromLatin1(n));
        if (valore.isEmpty())
          f->Clear();
        else if (f->DataType() == TZqFieldType::Integer)
          f->SetAsInteger(valore.toInt());
        else
          f->SetAsString(valore);
      }
      r->FieldByName(QStringLiteral("IMPORTO"))->SetAsCurrency(Currency());
    }
    const Currency importo = r->FieldByName(QStringLiteral("IMPORTO"))->AsCurrency() +
                             v->FieldByName(QStringLiteral("FLIQVIMPORTO"))->AsCurrency();
    r->FieldByName(QStringLiteral("IMPORTO"))->SetAsCurrency(importo);
    r->FieldByName(QStringLiteral("SEGNO"))->SetAsInteger(importo > Currency() ? 1 : -1);
    if (r->FieldByName(QStringLiteral("SF24RALTRO"))->AsString() == QLatin1String("0003")) {
      // The row's period covers the periods of all its lines.
      const QString daMese = campo(v, "SF24RDAMESE"), aMese = campo(v, "SF24RAMESE");
      ZQ_ASSERT(campo(v, "SF24RDAANNO") == campo(v, "SF24RAANNO") && daMese <= aMese,
                QStringLiteral("Periodo INPDAP del versamento %1 non coerente")
                    .arg(v->FieldByName(QStringLiteral("ILIQVID"))->AsInteger()));
      if (daMese < r->FieldByName(QStringLiteral("SF24RDAMESE"))->AsString())
        r->FieldByName(QStringLiteral("SF24RDAMESE"))->SetAsString(daMese);
      if (aMese > r->FieldByName(QStringLiteral("SF24RAMESE"))->AsString())
        r->FieldByName(QStringLiteral("SF24RAMESE"))->SetAsString(aMese);
    }
    CompletaRiga();
    r->Post();
    cdsF24Rel->Append();
    cdsF24Rel->FieldByName(QStringLiteral("IDLEGAME"))
        ->SetAsInteger(int(TMevUtil::GenerateId(ModoF24EP ? QStringLiteral("TF24RMOV") : QStringLiteral("TF24RLIQV"))));
    cdsF24Rel->FieldByName(QStringLiteral("IF24RID"))
        ->SetAsInteger(r->FieldByName(QStringLiteral("IF24RID"))->AsInteger());
    cdsF24Rel->FieldByName(QStringLiteral("ILIQVID"))
        ->SetAsInteger(v->FieldByName(QStringLiteral("ILIQVID"))->AsInteger());
    cdsF24Rel->Post();
  }
  ScriviRighe();
  ScriviLegami();
  SegnaOrigine();
}

void TdmZunPlusF24::ImpostaDebitoCredito() {
  TZqClientDataSet *r = cdsF24Righe;
  const Currency importo = r->FieldByName(QStringLiteral("IMPORTO"))->AsCurrency();
  if (importo > Currency()) {
    r->FieldByName(QStringLiteral("FF24RDEBITO"))->SetAsCurrency(importo);
    r->FieldByName(QStringLiteral("FF24RCREDITO"))->Clear();
  } else {
    r->FieldByName(QStringLiteral("FF24RCREDITO"))->SetAsCurrency(-importo);
    r->FieldByName(QStringLiteral("FF24RDEBITO"))->Clear();
  }
}

bool TdmZunPlusF24::ArrotondaInps() {
  if (m_arrotondaInps >= 0)
    return m_arrotondaInps == 1;
  int anfId = AnnoFinanziarioCorrente ? AnnoFinanziarioCorrente->Id() : 0;
  bool ok = false;
  const int param = xgvmGlobalVar()->GetParams(QStringLiteral("ZQUP_AnfId")).toString().toInt(&ok);
  if (ok && param > 0)
    anfId = param;
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT FIRST 1 COALESCE(LPACOARRINPSIMP, 0) FROM TPACO_PARCOMPENSI WHERE IANFID = :IANFID "
                          "ORDER BY IPACOID"));
  q.SetParam(QStringLiteral("IANFID"), anfId);
  q.Exec();
  m_arrotondaInps = q.Next() && q.Value(0).toInt() == 1 ? 1 : 0;
  return m_arrotondaInps == 1;
}

void TdmZunPlusF24::ScriviRighe() {
  TZqClientDataSet *r = cdsF24Righe;
  r->SetFiltered(false);
  for (r->First(); !r->Eof(); r->Next()) {
    r->Edit();
    // INPS paid in whole euros (when the school asks for it): the stored row
    // holds what the form and its file pay.
    if (r->FieldByName(QStringLiteral("IF24RSEZIONEF24"))->AsInteger() == 2 && ArrotondaInps())
      r->FieldByName(QStringLiteral("IMPORTO"))
          ->SetAsCurrency(TMevCalcola::RoundCurrency(0, r->FieldByName(QStringLiteral("IMPORTO"))->AsCurrency()));
    ImpostaDebitoCredito();
    r->Post();
    CheckRiga();
    const bool nuova = m_nuove.contains(r->FieldByName(QStringLiteral("IF24RID"))->AsInteger());
    TZqQuery q;
    q.SetSQL(sql("QRY_F24_RIGHE", nuova ? "INSERT" : "UPDATE"));
    bindFromDataSet(q, r);
    q.Exec();
  }
  m_nuove.clear();
  r->MergeChangeLog();
}

void TdmZunPlusF24::ScriviLegami() {
  TZqQuery q;
  q.SetSQL(sql(ModoF24EP ? "QRY_F24_LEGAMI_MOV" : "QRY_F24_LEGAMI_LIQV"));
  for (cdsF24Rel->First(); !cdsF24Rel->Eof(); cdsF24Rel->Next()) {
    bindFromDataSet(q, cdsF24Rel);
    q.Exec();
  }
}

void TdmZunPlusF24::SegnaOrigine() {
  TZqQuery q;
  q.SetSQL(sql("QRY_F24_ORIGINE"));
  q.SetParam(QStringLiteral("ORIGINE"), ModoF24EP ? 3 : (m_daMandati ? 2 : 1));
  q.SetParam(QStringLiteral("IF24TID"), m_id);
  q.Exec();
}

QDate TdmZunPlusF24::Scadenza(int anno, int mese) {
  if (anno <= 0 || mese < 1 || mese > 12)
    return QDate();
  // A deadline on a Saturday, a Sunday or a national holiday moves to the
  // next working day (D.L. 70/2011, art. 7 c. 2 l). The school's own closing
  // days move nothing, so the holidays come from the law's list, not from the
  // school's calendar.
  QDate giorno = QDate(anno, mese, 1).addMonths(1).addDays(15);
  QSet<QDate> festivi;
  for (const TZunFestivita &f : TZunFestivita::Nazionali(giorno.year()))
    festivi.insert(f.data);
  while (giorno.dayOfWeek() > 5 || festivi.contains(giorno))
    giorno = giorno.addDays(1);
  return giorno;
}

QDate TdmZunPlusF24::Oggi() {
  return s_oggi.isValid() ? s_oggi : QDate::currentDate();
}

QDate TdmZunPlusF24::s_oggi;

#include "zunMCvImpServizi.h"

#include "MevCExcept.h"
#include "MevUCalcoliSql.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqTransaction.h"
#include "ZunUUtil.h"
#include "mevUUtil.h"
#include "zunCContesto.h"

using namespace Qt::StringLiterals;

TdmZunCvImpServizi *dmZunCvImpServizi = nullptr;

namespace {
constexpr int kStatoInPreparazione = 0;
constexpr int kGiorniMeseCommerciale = 30;
} // namespace

TdmZunCvImpServizi::TdmZunCvImpServizi(QObject *owner) : TdmZunImpServizi(owner) {
  setObjectName(QStringLiteral("dmZunCvImpServizi"));
  if (!dmZunCvImpServizi)
    dmZunCvImpServizi = this;
}

TdmZunCvImpServizi::~TdmZunCvImpServizi() {
  if (dmZunCvImpServizi == this)
    dmZunCvImpServizi = nullptr;
}

QString TdmZunCvImpServizi::FiltroNoiPA() {
  return u" AND (NOT SER.SSERPROTNOM IS NULL AND NOT SER.DSERDATANOM IS NULL AND NOT QUAP.SQARNOIPATEMP IS NULL) "_s;
}

int TdmZunCvImpServizi::CountGiorniCoperti(TZqClientDataSet &servizi) {
  bool marked[31] = {};
  int count = 0;
  for (servizi.First(); !servizi.Eof(); servizi.Next()) {
    const QDate a = servizi.FieldByName(QStringLiteral("INIZIORETR"))->AsDate();
    const QDate b = servizi.FieldByName(QStringLiteral("FINERETR"))->AsDate();
    if (!a.isValid() || !b.isValid())
      continue;
    for (int d = a.day(); d <= b.day(); ++d) {
      if (marked[d - 1])
        return -1;
      marked[d - 1] = true;
      ++count;
    }
  }
  return count;
}

void TdmZunCvImpServizi::InitInizioFine() {
  // A contract needs no first and last service date: only the empty row that
  // the day counting reads.
  TdmMevEstraiPeriodi::InitInizioFine();
  cdsInizioFine->Post();
}

void TdmZunCvImpServizi::FilterServizi(QObject *sender, TZqClientDataSet &servizi) {
  TdmZunImpServizi::FilterServizi(sender, servizi);
  TZqField *giorni = servizi.FindField(QStringLiteral("GIORNI"));
  if (!giorni || servizi.RecordCount() < 2 || CountGiorniCoperti(servizi) <= kGiorniMeseCommerciale)
    return;
  const bool log = servizi.LogChanges();
  servizi.SetLogChanges(false);
  for (servizi.First(); !servizi.Eof(); servizi.Next()) {
    servizi.Edit();
    giorni->SetAsInteger(int(servizi.FieldByName(QStringLiteral("INIZIORETR"))
                                 ->AsDate()
                                 .daysTo(servizi.FieldByName(QStringLiteral("FINERETR"))->AsDate())) +
                         1);
    servizi.Post();
  }
  servizi.SetLogChanges(log);
  servizi.First();
}

QString TdmZunCvImpServizi::GetFiltroServizi(TZqClientDataSet &) {
  return FiltroNoiPA();
}

bool TdmZunCvImpServizi::ExecuteWizard() {
  // Hours beyond the chair always become extra hours in a contract.
  TMevUtil::EditIfBrowsing(cdsImpPar);
  cdsImpPar->FieldByName(u"USA_OE"_s)->SetAsBoolean(true);
  return TdmZunImpServizi::ExecuteWizard();
}

void TdmZunCvImpServizi::CalcInps(TZqClientDataSet &) {}

void TdmZunCvImpServizi::PrepareAssenze() {
  // Only the absences that reduce pay; a strike day typed without percentage
  // is never paid, so it stays among them.
  xqcAssenze->Close();
  xqcAssenze->SetSQL(TMevSql::Text(u"QRY_TTFR_SER_ASSENZE_PER"_s, u"EXECUTE"_s) +
                     u" AND COALESCE(ACR.IACRRETR, CASE WHEN ACR.ITAGID = 14 THEN 0 ELSE 100 END) <> 100 "_s +
                     u" ORDER BY 1"_s);
}

void TdmZunCvImpServizi::ConfirmServizi() {
  auto &s = *xqcServizi;
  if (!s.Active() || s.IsEmpty() || !MostraServizi)
    return;
  QString testo = cdsImpPar->FieldByName(u"DIPENDENTE"_s)->AsString();
  if (cdsImpPar->FieldByName(u"TREDICESIMA_DIP"_s)->AsBoolean())
    testo += u" (Calcolo Ferie)"_s;
  if (!MostraServizi(s, testo))
    throw EMevUserAbort();
}

void TdmZunCvImpServizi::GetFiltroElenco(TZqClientDataSet &, QString &testo) {
  testo = FiltroNoiPA();
}

QString TdmZunCvImpServizi::TestoNessunServizio(TZqClientDataSet &opzioni) {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_CV_SER_QUALIFICHE_SENZA_CODICE"_s);
  q.SetParam(u"IDWGID"_s, TZunUtil::GetIstitutoId());
  q.SetParam(u"DINIZIO"_s, opzioni.FieldByName(u"DINIZIO"_s)->AsDate());
  q.SetParam(u"DFINE"_s, opzioni.FieldByName(u"DFINE"_s)->AsDate());
  q.SetParam(u"ESCLUDI_MAT"_s, opzioni.FieldByName(u"ESCLUDI_MAT"_s)->AsBoolean() ? 1 : 0);
  q.Exec();
  QStringList qualifiche;
  while (q.Next())
    qualifiche << u"%1 (%2)"_s.arg(q.Value(0).toString().trimmed(), q.Value(1).toString());
  if (qualifiche.isEmpty())
    return QString();
  return u"Nessun servizio da cui creare un contratto: i servizi di nomina del mese hanno qualifiche senza codice "
         u"NoiPA: %1. Inserire i codici in \"Codici NoiPA qualifiche\" (pagina \"Tabelle\")."_s.arg(
             qualifiche.join(u"; "_s));
}

bool TdmZunCvImpServizi::IsPosizioneDiversa(int, int) {
  return false;
}

void TdmZunCvImpServizi::GetContrattoServizio(int servizioId, int &contrattoId, bool &inPreparazione) {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_CV_CVC_DA_SERVIZI"_s);
  q.SetParam(u"ISERID"_s, servizioId);
  q.SetParam(u"ANNO"_s, zunAnfIdCorrente());
  q.SetParam(u"MESE"_s, cdsImpPar->FieldByName(u"IMESID"_s)->AsInteger());
  q.Exec();
  contrattoId = 0;
  inPreparazione = false;
  if (q.Next()) {
    contrattoId = q.Value(0).toInt();
    inPreparazione = q.Value(1).toInt() == kStatoInPreparazione;
  }
}

bool TdmZunCvImpServizi::PreparaContratto(TZqClientDataSet &servizio) {
  int esistente = 0;
  bool inPreparazione = false;
  GetContrattoServizio(servizio.FieldByName(u"ISERID"_s)->AsInteger(), esistente, inPreparazione);
  if (esistente == 0)
    return true;
  const int modo = ModoSovrascrittura();
  if (modo == 1)
    return false;
  const QString dipendente = cdsImpPar->FieldByName(u"DIPENDENTE"_s)->AsString();
  const QString contratto = u"Contratto con protocollo numero %1 del %2"_s.arg(
      servizio.FieldByName(u"SSERPROTNOM"_s)->AsString(),
      servizio.FieldByName(u"DSERDATANOM"_s)->AsDate().toString(u"dd/MM/yyyy"_s));
  if (!inPreparazione) {
    ZqMessageBox(dipendente + u" :  "_s + contratto + u" già esportato, impossibile sostituirlo."_s,
                 MB_OK | MB_ICONWARNING);
    return false;
  }
  if (modo == 2 && ZqMessageBox(dipendente + u" :  "_s + contratto + u" già presente, si vogliono sostituire i dati?"_s,
                                MB_YESNO | MB_ICONQUESTION) != IDYES)
    return false;
  TZqQuery d;
  TMevSql::Load(d, u"QRY_CV_CVC_DELETE"_s);
  d.SetParam(u"ICVCID"_s, esistente);
  d.Exec();
  return true;
}

void TdmZunCvImpServizi::EstraiPeriodiServizio(TZqClientDataSet &servizi) {
  // The service alone: its periods are not shared with the person's other services.
  TZqClientDataSet uno;
  for (const auto &def : servizi.FieldDefs())
    uno.AddFieldDef(def);
  uno.CreateDataSet();
  uno.Append();
  for (int i = 0; i < servizi.FieldCount(); ++i)
    uno.Fields(i)->SetValue(servizi.Fields(i)->Value());
  uno.Post();
  TdmZunImpServizi::ExtractPeriodi(uno);
  auto &v = *cdsVard;
  v.SetFilter(u"ANNO=%1 AND IMESID=%2"_s.arg(cdsImpPar->FieldByName(u"DINIZIO"_s)->AsDate().year())
                  .arg(cdsImpPar->FieldByName(u"IMESID"_s)->AsInteger()));
  v.SetFiltered(true);
  v.SetIndexFieldNames(u"DAL"_s);
  v.First();
}

bool TdmZunCvImpServizi::IsFerieDaLiquidare(bool ultimoServizio) const {
  return ultimoServizio && cdsImpPar->FieldByName(u"TREDICESIMA_DIP"_s)->AsBoolean();
}

void TdmZunCvImpServizi::ProcessDipendente() {
  ZQ_ASSERT(CreaContratto, u"Creazione dei contratti non impostata"_s);
  ZQ_ASSERT(Acom(), u"Dati retributivi del dipendente non impostati"_s);
  m_contratti.clear();
  auto &s = *xqcServizi;
  const int anno = cdsImpPar->FieldByName(u"DINIZIO"_s)->AsDate().year();
  const int mese = cdsImpPar->FieldByName(u"IMESID"_s)->AsInteger();
  // A person's contracts all or none: a replaced contract goes only when its
  // successor is written, and a failing service leaves the earlier ones unmade.
  zqInTransaction([&] {
    const int n = s.RecordCount();
    for (int i = 1; i <= n; ++i) {
      s.SetRecNo(i);
      if (!PreparaContratto(s))
        continue;
      const int giorniDaTogliere = s.FieldByName(u"GIORNI_DIF"_s)->AsInteger();
      EstraiPeriodiServizio(s);
      CalcGiorniPeriodi(*cdsVard, giorniDaTogliere);
      if (AdjustGiorniMese(*cdsVard, anno, mese) != 0)
        throw EMevWarning(u"Impossibile riportare i giorni di servizio a %1"_s.arg(kGiorniMeseCommerciale));
      s.SetRecNo(i);
      m_contratti << CreaContratto(*this, s, IsFerieDaLiquidare(i == n));
    }
  });
}

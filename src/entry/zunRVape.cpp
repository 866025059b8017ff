#include "zunRVape.h"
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
#include "zunCCCNL.h"
#include "zunCContesto.h"
#include "zunCFamiglieCompenso.h"
#include "zunMFondCalcola.h"
#include "zunMVarFond.h"
#include "zunUCalcoli.h"
#include "zunUCalcoliFond.h"

#include <QLabel>

using namespace Qt::StringLiterals;
using namespace campi;

namespace {
constexpr int kVoceTrattenutaSciopero = 10022;
} // namespace

TfrZunVape::TfrZunVape(QWidget *parent) : TfrZunVapeBase(parent) {
  setObjectName(u"frZunVape"_s);
  // The periods stay in the frame until "Applica".
  SetDeferApply(true);
  // The first period of a variation covers the variation's own period.
  auto defaults = xqcMain->OnNewRecord;
  xqcMain->OnNewRecord = [this, defaults](TZqClientDataSet &ds) {
    const bool first = ds.RecordCount() == 0;
    if (defaults)
      defaults(ds);
    if (!first || !GiorniAutomatici() || !m_variazione)
      return;
    ds.FieldByName(u"DVAPEDAL"_s)->SetAsDate(GetDataDal());
    ds.FieldByName(u"DVAPEAL"_s)->SetAsDate(GetDataAl());
    TzunVapeBase::CalcGiorniAutomatici(ds, zunAnnoCorrente(), intOpt(*m_variazione, u"IMESID"_s),
                                       GetDataInizioRapporto());
    // The INPS weeks and days are those already computed for the variation.
    TZqQuery q;
    TMevSql::Load(q, u"QRY_VAIN"_s);
    q.SetParam(u"IVARMID"_s, IVARMID);
    q.Exec();
    if (q.Next()) {
      ds.FieldByName(u"IVAPESETTINPS"_s)->SetValue(q.Value(u"SETTIMANE"_s));
      ds.FieldByName(u"IVAPEGIORNIINPS"_s)->SetValue(q.Value(u"GIORNI"_s));
    }
  };
}

TfrZunVape::~TfrZunVape() = default;

TzunVapeBase::Master TfrZunVape::SetJoinMaster() {
  return {u" JOIN TVARM_VARIAZIONI VARM ON VARM.IVARMID=VAPE.IVARMID"_s, u" AND VARM.IVARMID=:IVARMID"_s, u"IVARMID"_s,
          IVARMID, u" AND VAPE.IVARMID=:IVARMID"_s};
}

QDate TfrZunVape::GetDataDal() {
  return m_variazione ? dateOpt(*m_variazione, u"DVARMDAL"_s) : QDate();
}

QDate TfrZunVape::GetDataAl() {
  return m_variazione ? dateOpt(*m_variazione, u"DVARMAL"_s) : QDate();
}

QDate TfrZunVape::GetDataInizioRapporto() {
  return m_persona ? dateOpt(*m_persona, u"DACOMINIRAPP"_s) : QDate();
}

int TfrZunVape::OpenSommaRiduzioni(int absenceType) {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_VAPE_TACO_SUM"_s);
  q.SetParam(u"IVARMID"_s, IVARMID);
  q.SetParam(u"ITACOID"_s, absenceType);
  return TMevSql::FirstValue(q, 0).toInt();
}

void TfrZunVape::OpenPeriodi(int varmId, TZqClientDataSet &person, TZqClientDataSet &variation,
                             TdmZunFondCalcola &fond) {
  m_persona = TzunVapeBase::CopiaRiga(person);
  m_variazione = TzunVapeBase::CopiaRiga(variation);
  m_fond = &fond;
  const int days = intOpt(variation, u"IVARMGIORNI"_s);
  paGiorni->setText(u"Giorni da liquidare: %1"_s.arg(days));
  if (xqcMain->Active() && IVARMID == varmId && !xqcMain->IsEmpty())
    return;
  ClosePeriodi();
  if (varmId <= 0)
    return;
  IVARMID = varmId;
  SetMasterId(varmId);
  SetVariazione(intOpt(person, u"IACOMOREPREVISTE"_s), intOpt(person, u"IQARID"_s), intOpt(person, u"IACOMID"_s),
                intOpt(variation, u"IMESID"_s), days);
  Carica();
}

void TfrZunVape::ClosePeriodi() {
  xqcMain->CancelUpdates();
  xqcMain->Close();
}

void TfrZunVape::Applica() {
  ZQ_ASSERT(m_persona && m_variazione && m_fond && IVARMID > 0, u"Periodi non aperti"_s);
  TZqClientDataSet &periods = *xqcMain;
  if (periods.State() != TZqDataSetState::Browse)
    periods.Post();
  if (periods.IsEmpty())
    throw EMevWarning(u"Nessun orario/riduzione da applicare"_s);
  TdmZunFondCalcola &fond = *m_fond;
  TZqClientDataSet &person = *m_persona;
  const int month = intOpt(*m_variazione, u"IMESID"_s);
  const int acomId = intOpt(person, u"IACOMID"_s);
  std::unique_ptr<TZqClientDataSet> rows;
  {
    TZqQuery q;
    TMevSql::Load(q, u"QRY_VACR_PERIODI"_s);
    q.SetParam(u"IVARMID"_s, IVARMID);
    rows = ApriDataSet(q);
  }
  // The strike deduction is written at the end: without its row nothing may be written.
  if (!TMevCalcola::LocateCodice(*rows, u"ICOMRID"_s, kVoceTrattenutaSciopero))
    throw EMevWarning(
        u"La variazione non ha la voce %1 (trattenuta per sciopero): impossibile applicare i periodi."_s.arg(
            kVoceTrattenutaSciopero));

  TZqTransaction tr;
  tr.Start();
  ApplyMain();
  // The agreement, the absence tables and the month's salary items.
  if (CCNLCorrente)
    CCNLCorrente->SetMeseAnno(month);
  auto ccnl = ApriCCNL(acomId, month);
  auto types = ApriTesto(u"QRY_TACO_CALC"_s);
  auto typeItems = ApriTesto(u"QRY_TTACOCOMR_CALC"_s);
  auto typeLines = ApriTesto(u"QRY_TACORICE_CALC"_s);
  // The month's salary items, without those that do not apply to the person.
  TZqClientDataSet salary;
  ApriStipendioMese(salary, person, acomId, month);
  TzunCalcola::BuildVociAsti(*rows, salary, acomId, month, COMR_ANF, GiorniDaLiquidare());
  auto lines = ApriRitenuteVoci(IVARMID);
  const TzunTabelleFond tables{ccnl.get(), types.get(), typeItems.get(), typeLines.get(), &salary};
  const Currency strike = TzunCalcolaFond::CalcVociStipendio(periods, *rows, &person, *lines, tables);
  TZqClientDataSet strikeSum;
  TzunCalcolaFond::OpenScioperiSum(strikeSum, QString(), u"IVARMID"_s, IVARMID);
  strikeSum.First();
  const Currency strikeHours = strikeSum.IsEmpty() ? Currency() : curOpt(strikeSum, u"SCIOPERO"_s);
  ScriviVoci(*rows);
  auto variation = TzunVarFond::LeggiVariazione(IVARMID);
  fond.CloseDataSets();
  fond.UpdatePartTime(*variation);
  fond.CloseDataSets();
  fond.CalcVociVariazione(*lines, *rows, IVARMID, person);
  SetImportoVoce(*rows, strike);
  if (TMevCalcola::LocateCodice(*rows, u"ICOMRID"_s, kVoceTrattenutaSciopero)) {
    rows->Edit();
    rows->FieldByName(u"FVACRLORDOINTERO"_s)->SetAsCurrency(strikeHours);
    rows->FieldByName(u"FVACRLORDO"_s)->SetAsCurrency(strikeHours);
    rows->Post();
  }
  ScriviVoci(*rows);
  // The strike deductions have their amounts only now: they get their lines
  // afresh and every item's lines are computed again, so that a strike typed
  // as days comes off every base it has a share in (pension, Fondo credito and
  // TFS as well as IRAP, INPS and IRPEF), as one typed as an amount does.
  for (rows->First(); !rows->Eof(); rows->Next()) {
    const int item = intOpt(*rows, u"ICOMRID"_s);
    const int vacrId = intOpt(*rows, u"IVACRID"_s);
    if ((item != COMR_SCIOPERO_GIORNI && item != COMR_SCIOPERO_ORE) || vacrId <= 0)
      continue;
    TZqQuery del;
    TMevSql::Load(del, u"QRY_VACR_VARR_DEL"_s);
    del.SetParam(u"IVACRID"_s, vacrId);
    del.Exec();
    if (curOpt(*rows, u"FVACRLORDO"_s).isZero())
      continue;
    TZqQuery q;
    TMevSql::Load(q, u"QRY_VACR_VARR_FOND"_s);
    q.SetParam(u"IVACRID"_s, vacrId);
    q.SetParam(u"ICOMRID"_s, item);
    auto strikeLines = ApriDataSet(q);
    fond.InsertRitenuteVariazione(*strikeLines, variation.get(), nullptr);
  }
  lines = ApriRitenuteVoci(IVARMID);
  fond.CloseDataSets();
  fond.CalcVociVariazione(*lines, *rows, IVARMID, person);
  fond.CloseDataSets();
  fond.CalcDatiINPS(IVARMID, person);
  TzunVarFond::AzzeraRitenute(IVARMID, fond);
  tr.Commit();
}

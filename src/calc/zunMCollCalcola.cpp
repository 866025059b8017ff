#include "zunMCollCalcola.h"
#include "MevCExcept.h"
#include "MevCRitenute.h"
#include "MevCTipiIrpef.h"
#include "MevCTipiNomina.h"
#include "MevUCalcoliSql.h"
#include "MevUCampi.h"
#include "ZqDataSet.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "mevUUtil.h"
#include "zunCContesto.h"
#include "zunCCorsaCalcolo.h"
#include "zunCDialoghiCalcolo.h"
#include "zunMLulInail.h"
#include "zunUAliquotaMassima.h"
#include "zunUCalcoliColl.h"
#include "zunURateAddizionali.h"

#include <QDateTime>

using namespace Qt::StringLiterals;
using namespace campi;

TdmZunCollCalcola *dmZunCollCalcola = nullptr;

namespace {

constexpr int kVoceRitenuta4 = 11011;
constexpr int kVoceAssegno = 11021;
constexpr int kGruppo730 = 4;
constexpr int kGruppoBonus66 = 5;
// The previous employer's figures of an adjustment, typed in "Datore di lavoro precedente".
const char *const kDatiPrecedenti[] = {"FCONGIMPONIBILE_P",  "FCONGCUMULO_P",      "ICONGGIORNI_P",
                                       "ICONGGIORNI_PART_P", "FCONGADDCOM_PAG_P",  "FCONGADDPRO_PAG_P",
                                       "FCONGADDREG_PAG_P",  "FCONGBONUS66_PAG_P", "FCONGTAGLIO_CUNEO_FISC_PAG_P"};

// A collaborator without a deductions row of its own has no dependants to
// look up: the new row gets an id that no dependant carries (it is stored, if
// at all, under a new one).
void senzaFamiliari(TZqClientDataSet &deductions) {
  TZqField *f = deductions.FindField(u"IADETID"_s);
  if (!f || !f->IsNull())
    return;
  deductions.Edit();
  f->SetAsInteger(-1);
  deductions.Post();
}

void apriColl(TZqQueryCollection &c, const QString &text, std::initializer_list<std::pair<QString, QVariant>> params) {
  c.Close();
  c.SetSQL(text);
  c.ClearParams();
  for (const auto &[n, v] : params)
    c.SetParam(n, v);
  c.Open();
  TdmZunCalcola::ResetRequired(c);
  c.First();
}

void apriDs(TZqClientDataSet &target, const QString &name, std::initializer_list<std::pair<QString, QVariant>> params) {
  TZqQuery q;
  TMevSql::Load(q, name);
  for (const auto &[n, v] : params)
    q.SetParam(n, v);
  target.Close();
  TMevSql::Open(q, target);
  TdmZunCalcola::ResetRequired(target);
  target.First();
}

} // namespace

TdmZunCollCalcola::TdmZunCollCalcola(QObject *owner)
    : TdmZunCalcola(owner), cdsCedRegs(new TZqClientDataSet(this)), cdsVarm(new TZqClientDataSet(this)),
      cdsVacr(new TZqClientDataSet(this)), xqcVarr(new TZqQueryCollection(this)), xqcADet(new TZqQueryCollection(this)),
      xqcRerv(new TZqQueryCollection(this)), qquAcom(new TZqClientDataSet(this)) {
  setObjectName(u"dmZunCollCalcola"_s);
  if (!dmZunCollCalcola)
    dmZunCollCalcola = this;
}

TdmZunCollCalcola::~TdmZunCollCalcola() {
  if (dmZunCollCalcola == this)
    dmZunCollCalcola = nullptr;
}

bool TdmZunCollCalcola::IsVariazioneConGiorni(TZqClientDataSet &) {
  return true;
}

bool TdmZunCollCalcola::IsVariazioneSenzaGiorni(TZqClientDataSet &) {
  return false;
}

QString TdmZunCollCalcola::GetFiltroTipiNomina() {
  return QStringLiteral(" AND REGS.ITNOID=%1").arg(TNO_COCOCO);
}

Currency TdmZunCollCalcola::GetImportoVoce(TZqClientDataSet &item, TZqClientDataSet &) {
  return item.FieldByName(QStringLiteral("FVACRLORDO"))->AsCurrency();
}

void TdmZunCollCalcola::CloseDataSets() {
  for (TZqClientDataSet *ds : {cdsCedRegs, cdsVarm, cdsVacr, static_cast<TZqClientDataSet *>(xqcVarr),
                               static_cast<TZqClientDataSet *>(xqcADet), static_cast<TZqClientDataSet *>(xqcRerv),
                               static_cast<TZqClientDataSet *>(xqcCong), qquAcom})
    if (ds)
      ds->Close();
}

// ---------------------------------------------------------------- payslip

void TdmZunCollCalcola::BuildCedolino(TZqClientDataSet &params, TZqClientDataSet &person) {
  TzunCorsaCalcolo::Passo tr;
  // The adjustment of the collaborator built before must not reach this one's net.
  xqcCong->Close();
  xqcAdetCong->Close();
  const QVariant acom = params.FieldByName(u"IACOMID"_s)->Value();
  const QVariant anf = params.FieldByName(u"IANFID"_s)->Value();
  const QVariant month = params.FieldByName(u"IMESID"_s)->Value();
  const QVariant cot = params.FieldByName(u"ICOTID"_s)->Value();

  // 1. the header
  apriDs(*cdsCedRegs, u"QRY_CED_REGS"_s, {});
  cdsCedRegs->Append();
  cdsCedRegs->FieldByName(u"IACOMID"_s)->SetValue(acom);
  cdsCedRegs->FieldByName(u"IANFID"_s)->SetValue(anf);
  cdsCedRegs->FieldByName(u"IMESID"_s)->SetValue(month);
  cdsCedRegs->FieldByName(u"ICOTID"_s)->SetValue(cot);
  cdsCedRegs->FieldByName(u"IDWGID"_s)->SetValue(TMevUtil::GetIstitutoId());
  for (const QString &n : {u"ITNOID"_s, u"IQARID"_s, u"ICALID"_s})
    cdsCedRegs->FieldByName(n)->SetValue(valOpt(person, n));
  for (const QString &n : {u"FREGSTOTALELORDO"_s, u"FREGSTOTRITPADIP"_s, u"FREGSTOTRITPAAMM"_s, u"FREGSTOTRITERA"_s,
                           u"FREGSTOTRITVARIE"_s, u"FREGSTOTALENETTO"_s, u"FREGSTOTACCONTI"_s})
    setCur(*cdsCedRegs, n, Currency());
  GetPosizioneINAIL(*cdsCedRegs);
  GetPosizioneINPS(*cdsCedRegs);

  // 2. the variation, in memory when none is stored
  apriDs(*cdsVarm, u"QRY_VARM_COLL"_s,
         {{u"IACOMID"_s, acom}, {u"IANFID"_s, anf}, {u"IMESID"_s, month}, {u"ICOTID"_s, cot}});
  const bool nuova = cdsVarm->IsEmpty();
  if (nuova) {
    cdsVarm->Append();
    cdsVarm->FieldByName(u"IACOMID"_s)->SetValue(acom);
    cdsVarm->FieldByName(u"IANFID"_s)->SetValue(anf);
    cdsVarm->FieldByName(u"IMESID"_s)->SetValue(month);
    cdsVarm->FieldByName(u"ICOTID"_s)->SetValue(cot);
    cdsVarm->FieldByName(u"IVARMGIORNI"_s)->SetAsInteger(30);
  } else {
    cdsVarm->First();
    cdsVarm->Edit();
  }

  // 3. the person and the accounts of the type
  qquAcom->Close();
  apriDs(*qquAcom, u"QRY_ACOM_CALC"_s, {{u"IACOMID"_s, acom}});
  TZqClientDataSet accounts;
  TzunCalcola::OpenContiCot(accounts, cot.toInt());
  if (!accounts.IsEmpty()) {
    cdsVarm->FieldByName(u"ICNTID"_s)->SetValue(accounts.FieldByName(u"ICNTID"_s)->Value());
    cdsVarm->FieldByName(u"ISCNTID"_s)->SetValue(accounts.FieldByName(u"ISCNTID"_s)->Value());
    if (cdsVarm->FieldByName(u"ICOSID"_s)->IsNull())
      cdsVarm->FieldByName(u"ICOSID"_s)->SetValue(accounts.FieldByName(u"ICOSID"_s)->Value());
    if (TZqField *g = accounts.FindField(u"ICOTGRUPPO"_s))
      cdsVarm->FieldByName(u"ICOTGRUPPO"_s)->SetValue(g->Value());
  }
  if (nuova)
    cdsVarm->FieldByName(u"IVARMRIRPID"_s)->SetValue(valOpt(person, u"IACOMRIRPID"_s));
  cdsVarm->Post();

  // 4. the items, merged with the salary data of the month
  const int varmId = nuova ? -1 : intOf(*cdsVarm, u"IVARMID"_s);
  const int group = intOpt(*cdsVarm, u"ICOTGRUPPO"_s);
  apriDs(*cdsVacr, u"QRY_VACR_COLL"_s,
         {{u"IVARMID"_s, varmId},
          {u"ICOMRGRUPPO"_s, group},
          {u"COMR_GRUPPO_730"_s, kGruppo730},
          {u"COMR_GRUPPO_BONUS66"_s, kGruppoBonus66}});
  TZqClientDataSet salary;
  TzunCalcola::OpenAstiMese(salary, acom.toInt(), intOpt(*cdsVarm, u"ICOSID"_s), month.toInt());
  for (salary.First(); !salary.Eof(); salary.Next()) {
    const int item = intOf(salary, u"ICOMRID"_s);
    if (TMevCalcola::LocateCodice(*cdsVacr, u"ICOMRID"_s, item))
      cdsVacr->Edit();
    else {
      cdsVacr->Append();
      cdsVacr->FieldByName(u"IVARMID"_s)->SetValue(varmId > 0 ? QVariant(varmId) : QVariant());
    }
    TzunCalcola::CopyVoceAsti(*cdsVacr, salary, 30);
    cdsVacr->Post();
  }
  if (!salary.IsEmpty())
    TzunCalcola::BuildVociAsti(*cdsVacr, salary, acom.toInt(), month.toInt(), kVoceAssegno, 30);

  // 5. note; no items: nothing to pay
  BuildNoteCedolino(*cdsCedRegs, params, *cdsVarm);
  if (cdsVacr->IsEmpty())
    throw EMevCalcola(u"Compenso nullo"_s);

  // 6. gross and taxable (deduction items stay out)
  Currency gross, taxable;
  for (cdsVacr->First(); !cdsVacr->Eof(); cdsVacr->Next()) {
    if (intOpt(*cdsVacr, u"LCOMRTRATTENUTA"_s) != 0)
      continue;
    gross += curOpt(*cdsVacr, u"FVACRLORDO"_s);
    if (intOpt(*cdsVacr, u"LVACRASSOGGETTATO"_s) == 1)
      taxable += curOpt(*cdsVacr, u"FVACRLORDO"_s);
  }
  setCur(*cdsCedRegs, u"FREGSTOTALELORDO"_s, gross);

  // 7. the lines; item 11011 only feeds the line of type 4
  calcRitenute(person, taxable);
  if (TMevCalcola::LocateCodice(*cdsVacr, u"ICOMRID"_s, kVoceRitenuta4))
    cdsVacr->Delete();

  // 8-9. totals of the lines
  Currency various, paDip, paAmm, tax;
  if (xqcRerv->Active())
    for (xqcRerv->First(); !xqcRerv->Eof(); xqcRerv->Next())
      various += curOpt(*xqcRerv, u"FRERVRITENUTA"_s);
  for (xqcVarr->First(); !xqcVarr->Eof(); xqcVarr->Next()) {
    if (TMevCalcola::IsRitenutaPrevidenziale(*xqcVarr)) {
      paDip += curOpt(*xqcVarr, u"FVARRRITDIP"_s);
      paAmm += curOpt(*xqcVarr, u"FVARRRITAMM"_s);
    } else if (TzunCalcola::GetTipoRitenuta(*xqcVarr) || TzunCalcola::IsRitenutaIrpef(*xqcVarr)) {
      tax += TMevCalcola::CalcDifferenzaPositiva(curOpt(*xqcVarr, u"FVARRDETRAZIONI"_s),
                                                 curOpt(*xqcVarr, u"FVARRRITDIP"_s));
    }
  }
  setCur(*cdsCedRegs, u"FREGSTOTRITVARIE"_s, various);
  setCur(*cdsCedRegs, u"FREGSTOTRITPADIP"_s, paDip);
  setCur(*cdsCedRegs, u"FREGSTOTRITPAAMM"_s, paAmm);
  setCur(*cdsCedRegs, u"FREGSTOTRITERA"_s, tax);

  // 11. net
  if (!(gross > Currency()))
    throw EMevCalcola(u"Compenso nullo"_s);
  TZqClientDataSet *adjustment = xqcCong->Active() && !xqcCong->IsEmpty() ? xqcCong : nullptr;
  setCur(*cdsCedRegs, u"FREGSTOTALENETTO"_s,
         TzunCalcola::CalcNettoVariazione(*xqcVarr, xqcRerv, adjustment, cdsVacr, gross));
  cdsCedRegs->Post();
  tr.Commit();
}

void TdmZunCollCalcola::calcRitenute(TZqClientDataSet &person, Currency taxable) {
  TZqClientDataSet &variation = *cdsVarm;
  const int kind = intOpt(variation, u"IVARMRIRPID"_s);
  // A January or February adjustment would settle the year just begun on its own record.
  if (kind == RIRP_ORDINARIA_CONG)
    rateAddizionali::ControllaMeseConguaglio(intOf(variation, u"IACOMID"_s), intOf(variation, u"IMESID"_s), true);
  const int varmId = intOpt(variation, u"IVARMID"_s);
  apriColl(*xqcVarr, TMevSql::Text(u"QRY_VARM_VARR"_s, QString(), {u"RICE.LRICECOCOCO=1"_s}),
           {{u"IVARMID"_s, varmId > 0 ? varmId : -1}});
  TzunCalcolaColl::Classe().CalcRitenuteColl(person, variation, taxable, *cdsVacr, *xqcVarr);
  CalcRitenuteVariePagamento(*cdsVacr, *xqcVarr, *xqcRerv, variation, nullptr);
  if (varmId > 0) {
    TZqQuery &del = Istruzione(u"QRY_VARR_DET_DEL"_s);
    del.SetParam(u"IVARMID"_s, varmId);
    del.Exec();
    Scritto(u"QRY_VARR_DET_DEL"_s);
  }
  xqcADet->Close();
  if (kind == RIRP_ALIQUOTA_MASSIMA) {
    const int anf = intOpt(variation, u"IANFID"_s);
    zunCheckAliquotaMassima(person, anf > 0 ? anf : intOpt(person, u"IANFID"_s));
    CalcIrpefAliquotaFissa(*xqcVarr, RICE_COD_IRPEF_AM, person.FieldByName(u"FACOMALIQUOTAMAX"_s)->AsFloat());
  } else if (kind == RIRP_TASSAZIONE_SEPARATA) {
    CalcIrpefAliquotaFissa(*xqcVarr, RICE_COD_IRPEF_TS, person.FieldByName(u"FACOMALIQUOTAMED"_s)->AsFloat());
  } else if (kind == RIRP_ORDINARIA || kind == RIRP_ORDINARIA_CONG) {
    OpenDetrazioniConguaglio(variation, *xqcADet, u"QRY_ADET"_s);
    senzaFamiliari(*xqcADet);
    xqcADet->First();
    CalcDeduzioni(variation, *xqcVarr, *xqcADet, person);
    CalcIrpefPagamento(*xqcVarr, *xqcADet, TzunCalcola::GetNumPagheRapporto(person, 30));
    CalcDetrazioniVariazione(*xqcADet, person, *cdsVacr, *xqcVarr, variation);
    if (TMevCalcola::LocateCodice(*xqcVarr, u"IRICEID"_s, RICE_COD_IRPEF)) {
      xqcVarr->Edit();
      setCur(*xqcVarr, u"FVARRDETRAZIONI"_s, GetTotaleDetrazioni(*xqcADet));
      xqcVarr->Post();
    }
    TzunCalcola::LimitaDetrazioni(*xqcVarr);
    if (kind == RIRP_ORDINARIA_CONG)
      calcConguaglio(person);
    else
      GetBonusIrpef(*xqcADet, person, nullptr, xqcVarr, cdsVacr, variation);
  }
  // The adjustment settles the surcharges on the yearly taxable itself.
  if (kind > 0 && kind != RIRP_ORDINARIA_CONG)
    CalcAddizionaliVariazione(*xqcVarr, variation, 0, xqcADet->Active() ? xqcADet : nullptr, person);
}

void TdmZunCollCalcola::calcConguaglio(TZqClientDataSet &person) {
  TZqClientDataSet &variation = *cdsVarm;
  OpenDetrazioniConguaglio(variation, *xqcAdetCong, u"QRY_ADET"_s);
  senzaFamiliari(*xqcAdetCong);
  // The adjustment row of the stored variation, or a new one whose previous
  // employer's figures start at zero.
  xqcCong->Close();
  OpenConguaglioVariazione(variation, *xqcCong);
  if (xqcCong->IsEmpty()) {
    xqcCong->Append();
    xqcCong->FieldByName(u"IVARMID"_s)->SetValue(variation.FieldByName(u"IVARMID"_s)->Value());
    xqcCong->FieldByName(u"IACOMID"_s)->SetValue(variation.FieldByName(u"IACOMID"_s)->Value());
    xqcCong->FieldByName(u"IMESID"_s)->SetValue(variation.FieldByName(u"IMESID"_s)->Value());
    for (const char *n : kDatiPrecedenti) {
      TZqField *f = xqcCong->FieldByName(QString::fromLatin1(n));
      if (f->DataType() == TZqFieldType::Integer)
        f->SetAsInteger(0);
      else
        f->SetAsCurrency(Currency());
    }
  } else {
    xqcCong->First();
    xqcCong->Edit();
  }
  if (zunDialoghiCalcolo())
    TfmZunCongDatPrec::Execute(*xqcCong, &person);
  if (xqcCong->State() == TZqDataSetState::Browse)
    xqcCong->Edit();
  CalcConguaglioPagamento(person, variation, *qquCongPrec, *xqcCong, *cdsVacr, *xqcAdetCong, *xqcVarr);
  if (xqcCong->State() != TZqDataSetState::Browse)
    xqcCong->Post();
  xqcCong->First();
  const Currency credit = curOpt(*xqcCong, u"FCONGBONUS66"_s);
  if (!credit.isZero()) {
    TZqQuery work;
    TzunCalcola::SetVoceBonus(work, person, credit, *cdsVacr);
  }
}

// ---------------------------------------------------------------- registration

int TdmZunCollCalcola::GetProgressivoLUL() {
  TZqQuery &q = Istruzione(u"QRY_LUL_GEN_PROG"_s);
  return Valore(q).toInt();
}

void TdmZunCollCalcola::RegistraVariazione(TZqClientDataSet &params, TZqClientDataSet &person,
                                           TZqClientDataSet &payslip, TZqClientDataSet &runParams) {
  TzunCorsaCalcolo::Passo tr;
  TZqQuery work;
  TzunCalcolaColl::CheckRegistrazioneLUL(work, params);
  if (!cdsCedRegs->Active() || cdsCedRegs->IsEmpty())
    BuildCedolino(params, person);
  const TzunCalcolaColl &lib = TzunCalcolaColl::Classe();
  TzunCalcola::DeleteRegistrazione(work, *cdsCedRegs);
  Scritto(u"QRY_REGS_DEL"_s);
  const int project = intOpt(runParams, u"IVPROID"_s);
  lib.InsertRegistrazione(work, *cdsCedRegs, false, intOpt(runParams, u"IREGSGRUPPO"_s), 0, false, project, 0, person,
                          *cdsCedRegs, *cdsVarm);
  if (cdsCedRegs->State() != TZqDataSetState::Browse)
    cdsCedRegs->Post();
  Scritto(u"QRY_REGS_INS"_s);
  // The month's variations of the collaborator join the registration, as the
  // accessory ones do: the overview shows them registered, and a new run knows
  // what it replaces.
  TZqQuery &link = Istruzione(u"QRY_VARM_REGS_ACC_INS"_s);
  link.SetParam(u"IREGSID"_s, intOf(*cdsCedRegs, u"IREGSID"_s));
  link.SetParam(u"IACOMID"_s, intOf(*cdsCedRegs, u"IACOMID"_s));
  link.SetParam(u"IANFID"_s, zunAnfIdCorrente());
  link.SetParam(u"IMESID"_s, intOf(*cdsCedRegs, u"IMESID"_s));
  link.SetParam(u"ICOTID"_s, intOf(*cdsCedRegs, u"ICOTID"_s));
  link.Exec();
  Scritto(u"QRY_VARM_REGS_ACC_INS"_s);
  InsertVociRegistrazione(*cdsVacr, *cdsCedRegs);
  // The lines take the variation's own id: none when the run made the
  // variation from the salary data alone (a fee with no variation of the
  // month), never the placeholder the calculation read its lines with.
  InsertRitenuteVariazione(*xqcVarr, cdsVarm, cdsCedRegs);
  if (xqcADet->Active() && !xqcADet->IsEmpty())
    TzunCalcola::InsertDetrazioni(*xqcADet, cdsCedRegs, work);
  if (xqcRerv->Active())
    TzunCalcola::InsertRitenuteVarie(*xqcRerv, nullptr, work, *cdsCedRegs);
  if (intOpt(*cdsCedRegs, u"IREGSRIRPID"_s) == RIRP_ORDINARIA_CONG && xqcCong->Active() && !xqcCong->IsEmpty()) {
    xqcCong->First();
    TzunCalcola::InsertConguaglio(*xqcCong, nullptr, work, cdsCedRegs);
    rateAddizionali::Scrivi(*xqcCong, intOf(*cdsCedRegs, u"IACOMID"_s), intOf(*cdsCedRegs, u"IMESID"_s),
                            intOf(*cdsCedRegs, u"IREGSID"_s));
  }
  Scritto(u"QRY_REGS_RIGHE"_s);

  if (TZqField *lul = runParams.FindField(u"INAIL_LUL"_s); lul && lul->AsBoolean()) {
    const int number = GetProgressivoLUL();
    const QDateTime now = QDateTime::currentDateTime();
    TZqQuery &ins = Istruzione(u"QRY_LUL_INS"_s);
    ins.SetParam(u"DLULSTAMPA"_s, now);
    ins.SetParam(u"ILULPROG"_s, number);
    ins.SetParam(u"IANFID"_s, zunAnfIdCorrente());
    ins.SetParam(u"IMESID"_s, cdsCedRegs->FieldByName(u"IMESID"_s)->Value());
    ins.SetParam(u"IREGSID"_s, cdsCedRegs->FieldByName(u"IREGSID"_s)->Value());
    ins.SetParam(u"IACOMID"_s, cdsCedRegs->FieldByName(u"IACOMID"_s)->Value());
    ins.SetParam(u"ICOTID"_s, cdsCedRegs->FieldByName(u"ICOTID"_s)->Value());
    ins.Exec();
    Scritto(u"QRY_LUL_INS"_s);
    TMevUtil::EditIfBrowsing(&payslip);
    payslip.FieldByName(u"NR_LUL"_s)->SetAsInteger(number);
    payslip.FieldByName(u"ORA_STAMPA"_s)->SetValue(now);
  }
  if (payslip.State() != TZqDataSetState::Browse)
    payslip.Post();
  InsertCedolinoRegistrazione(*cdsCedRegs, payslip);
  tr.Commit();
}

// ---------------------------------------------------------------- INAIL authorisation

bool TdmZunCollCalcola::CheckParametriINAIL() {
  if (!IsLulAutorizzato())
    throw EMevCalcola(u"Parametri autorizzazione INAIL non impostati"_s);
  return true;
}

void TdmZunCollCalcola::SetParametriINAIL(TZqClientDataSet &row) {
  TZqClientDataSet &p = *GetLulParametri();
  row.FieldByName(u"INAIL_NUMERO_AUT"_s)->SetValue(p.FieldByName(u"SLUPAUTORIZZA"_s)->AsString().left(20));
  row.FieldByName(u"INAIL_DATA_AUT"_s)->SetValue(p.FieldByName(u"DLUPAUTORIZZA"_s)->Value());
  row.FieldByName(u"INAIL_SEDE_AUT"_s)->SetValue(p.FieldByName(u"SLUPSEDE"_s)->Value());
  FreeLulInail();
}

// ---------------------------------------------------------------- LUL summary

void TdmZunCollCalcola::BuildRiepilogoLUL(TZqClientDataSet &params) {
  const QVariant anf = zunAnfIdCorrente();
  const QVariant month = params.FieldByName(u"IMESID"_s)->Value();
  apriDs(*cdsCedRegs, u"QRY_CED_REGS"_s, {});
  cdsCedRegs->Append();
  TZqClientDataSet totals;
  apriDs(totals, u"QRY_LUL_RIEP_REGS"_s, {{u"IANFID"_s, anf}, {u"IMESID"_s, month}});
  setCur(*cdsCedRegs, u"FREGSTOTALENETTO"_s, curOpt(totals, u"FREGSTOTALENETTO"_s));
  setCur(*cdsCedRegs, u"FREGSTOTALELORDO"_s, curOpt(totals, u"FREGSTOTALELORDO"_s));
  apriDs(*cdsVacr, u"QRY_LUL_RIEP_VACR"_s, {{u"IANFID"_s, anf}, {u"IMESID"_s, month}});
  apriColl(*xqcRerv, TMevSql::Text(u"QRY_LUL_RIEP_RERV"_s), {{u"IANFID"_s, anf}, {u"IMESID"_s, month}});
  apriColl(*xqcVarr, TMevSql::Text(u"QRY_LUL_RIEP_VARR"_s), {{u"IANFID"_s, anf}, {u"IMESID"_s, month}});
  Currency paDip, tax;
  for (xqcVarr->First(); !xqcVarr->Eof(); xqcVarr->Next()) {
    if (intOpt(*xqcVarr, u"ITVCOCODDIP"_s) == 2)
      paDip += curOpt(*xqcVarr, u"FVARRRITDIP"_s);
    else
      tax += TMevCalcola::CalcDifferenzaPositiva(curOpt(*xqcVarr, u"FVARRDETRAZIONI"_s),
                                                 curOpt(*xqcVarr, u"FVARRRITDIP"_s));
  }
  setCur(*cdsCedRegs, u"FREGSTOTRITPADIP"_s, paDip);
  setCur(*cdsCedRegs, u"FREGSTOTRITERA"_s, tax);
  cdsCedRegs->Post();
  apriColl(*xqcCong, TMevSql::Text(u"QRY_LUL_RIEP_CONG"_s), {{u"IANFID"_s, anf}, {u"IMESID"_s, month}});
}

void TdmZunCollCalcola::SaveRiepilogoLUL(TZqClientDataSet &summary, TZqClientDataSet &params) {
  TzunCorsaCalcolo::Passo tr;
  const int number = GetProgressivoLUL();
  const QDateTime now = QDateTime::currentDateTime();
  TMevUtil::EditIfBrowsing(&summary);
  summary.FieldByName(u"NR_LUL"_s)->SetAsInteger(number);
  summary.FieldByName(u"ORA_STAMPA"_s)->SetValue(now);
  summary.Post();
  TZqQuery &ins = Istruzione(u"QRY_LUL_RIEP_INS"_s);
  ins.SetParam(u"DLULSTAMPA"_s, now);
  ins.SetParam(u"ILULPROG"_s, number);
  ins.SetParam(u"IANFID"_s, zunAnfIdCorrente());
  ins.SetParam(u"IMESID"_s, params.FieldByName(u"IMESID"_s)->Value());
  TMevCds::SaveToBlobParam(ins, u"BLULCEDOLINO"_s, summary);
  ins.Exec();
  Scritto(u"QRY_LUL_RIEP_INS"_s);
  tr.Commit();
}

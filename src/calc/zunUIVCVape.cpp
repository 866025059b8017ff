#include "zunUIVCVape.h"
#include "MevCExcept.h"
#include "MevCVoci.h"
#include "MevUCalcoli.h"
#include "MevUCalcoliSql.h"
#include "MevUCampi.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "zunCCCNL.h"
#include "zunCContesto.h"
#include "zunMIVC.h"
#include "zunUCalcoliFond.h"

using namespace Qt::StringLiterals;
using namespace campi;

namespace {

constexpr int TACO_CALC_SCIOPERO = 1;
constexpr int COMR_GRUPPO_STIPENDI = 1;

std::unique_ptr<TzunIVCVape> g_calcolatore;

void rinumera(TZqClientDataSet &ds, int from, int to) {
  ds.SetFiltered(false);
  for (ds.First(); !ds.Eof(); ds.Next()) {
    if (intOpt(ds, u"ICOMRID"_s) != from)
      continue;
    ds.Edit();
    ds.FieldByName(u"ICOMRID"_s)->SetAsInteger(to);
    ds.Post();
  }
}

} // namespace

std::unique_ptr<TZqClientDataSet> TzunIVCVape::apri(TZqQuery &q) {
  auto ds = std::make_unique<TZqClientDataSet>();
  q.OpenInto(*ds);
  for (int i = 0; i < ds->FieldCount(); ++i)
    ds->Fields(i)->Def().required = false;
  return ds;
}

std::unique_ptr<TZqClientDataSet> TzunIVCVape::apriTesto(const QString &name) {
  TZqQuery q;
  TMevSql::Load(q, name);
  return apri(q);
}

TzunIVCVape::TzunIVCVape() = default;
TzunIVCVape::~TzunIVCVape() = default;

TzunIVCVape &TzunIVCVape::CreateForVariazione(TZqClientDataSet &registration) {
  if (!g_calcolatore)
    g_calcolatore = std::make_unique<TzunIVCVape>();
  g_calcolatore->carica(registration);
  return *g_calcolatore;
}

void TzunIVCVape::Release() {
  g_calcolatore.reset();
}

void TzunIVCVape::ResetParamsMaster() {
  throw EZqError(u"Modifica dati non abilitata!"_s);
}

void TzunIVCVape::carica(TZqClientDataSet &registration) {
  // A new registration: nothing of the previous one survives.
  xqcVacr.reset();
  xqcVacrVarr.reset();
  xqcCCNL.reset();
  m_tipi.reset();
  m_tipiVoci.reset();
  m_tipiRitenute.reset();
  m_voce = 0;
  copiaRegistrazione(registration);
  m_giorni = intOpt(*m_regs, u"IREGSGIORNI"_s);
  m_colonne = TipiAssenza();
  m_periodi = std::make_unique<TZqClientDataSet>();
  const int regsId = intOf(*m_regs, u"IREGSID"_s);
  // The periods carry their registration's key: no join with the register.
  TzunVapeBase::OpenPeriodi(
      *m_periodi, m_colonne,
      {QString(), u" AND VAPE.IREGSID=:IREGSID"_s, u"IREGSID"_s, regsId, u" AND VAPE.IREGSID=:IREGSID"_s});
  LoadRiduzioni();
}

void TzunIVCVape::copiaRegistrazione(TZqClientDataSet &registration) {
  // The registrations of one run come from one statement: the copy of the
  // previous one takes the new values in place, which is far cheaper than
  // laying out a new row of the same columns.
  bool same = m_regs && m_regs->Active() && m_regs->RecordCount() == 1 &&
              m_regs->FieldCount() == registration.FieldCount() && m_regs->State() == TZqDataSetState::Browse;
  for (int i = 0; same && i < registration.FieldCount(); ++i) {
    const TZqField *mine = m_regs->Fields(i);
    const TZqField *theirs = registration.Fields(i);
    same = mine->DataType() == theirs->DataType() && mine->Size() == theirs->Size() &&
           mine->FieldName() == theirs->FieldName();
  }
  if (!same) {
    m_regs = TzunVapeBase::CopiaRiga(registration);
    return;
  }
  m_regs->First();
  m_regs->Edit();
  for (int i = 0; i < registration.FieldCount(); ++i)
    m_regs->Fields(i)->SetValue(registration.Fields(i)->Value());
  m_regs->Post();
  m_regs->MergeChangeLog();
}

QList<TzunVapeBase::Colonna> TzunIVCVape::TipiAssenza() {
  return TzunVapeBase::LoadTipiAssenza();
}

void TzunIVCVape::LoadRiduzioni() {
  if (m_periodi->RecordCount() == 1) {
    m_periodi->First();
    bool changed = false;
    for (const auto &[field, source] :
         {std::pair{u"DVAPEDAL"_s, u"DREGSDAL"_s}, std::pair{u"DVAPEAL"_s, u"DREGSAL"_s}}) {
      if (dateOpt(*m_periodi, field).isValid() || !dateOpt(*m_regs, source).isValid())
        continue;
      if (!changed)
        m_periodi->Edit();
      m_periodi->FieldByName(field)->SetAsDate(dateOpt(*m_regs, source));
      changed = true;
    }
    if (changed)
      m_periodi->Post();
  }
}

void TzunIVCVape::CalcArretrati(TdmZunIvc &module) {
  ZQ_ASSERT(m_regs && m_voce > 0, u"Calcolo arretrati I.V.C. senza registrazione o voce"_s);
  const int month = intOf(*m_regs, u"IMESID"_s);
  const int regsId = intOf(*m_regs, u"IREGSID"_s);
  // 1. The agreement of the registration's month and seniority. The IVC item
  // is computed as the ordinary IVC (its percentage of salary and IIS) and then
  // carried under the arrears item.
  CCNLCorrente->SetMeseAnno(month);
  {
    TZqQuery q;
    TMevSql::Load(q, u"QRY_CCNL_CALC"_s);
    q.SetParam(u"ICCNTID"_s, CCNLCorrente->GetIdTabella());
    q.SetParam(u"IASTIANZIANITA"_s, intOpt(*m_regs, u"IREGSANZIANITA"_s));
    q.SetParam(u"ICCNVID"_s, CCNLCorrente->GetIdVersione());
    xqcCCNL = apri(q);
  }
  // 2. Absences, the item and its line set.
  m_tipi = apriTesto(u"QRY_TACO_CALC"_s);
  m_tipiVoci = apriTesto(u"QRY_TTACOCOMR_CALC"_s);
  m_tipiRitenute = apriTesto(u"QRY_TACORICE_CALC"_s);
  {
    TZqQuery q;
    TMevSql::Load(q, u"QRY_IVC_ARR_VACR"_s);
    q.SetParam(u"IREGSID"_s, regsId);
    q.SetParam(u"COMR_IVC"_s, COMR_IVC_VACANZA);
    q.SetParam(u"COMR_GRUPPO_STIPENDI"_s, COMR_GRUPPO_STIPENDI);
    xqcVacr = apri(q);
  }
  {
    TZqQuery q;
    TMevSql::Load(q, u"QRY_IVC_ARR_VACR_VARR"_s);
    q.SetParam(u"COMR_IVC"_s, COMR_IVC_VACANZA);
    xqcVacrVarr = apri(q);
  }
  // 3. The taxable percentages of the lines from the grid of the arrears item.
  {
    TZqQuery q;
    q.SetSQL(TMevSql::Text(u"QRY_COGR_CALC"_s) + u" AND COGR.ICOMRID=:ICOMRID"_s);
    q.SetParam(u"ICOTID"_s, intOf(*m_regs, u"ICOTID"_s));
    q.SetParam(u"ITNOID"_s, intOpt(*m_regs, u"ITNOID"_s));
    q.SetParam(u"IANFID"_s, zunAnfIdCorrente());
    q.SetParam(u"ICOMRID"_s, m_voce);
    auto grid = apri(q);
    struct Filtro {
      TZqClientDataSet &ds;
      ~Filtro() {
        ds.SetFiltered(false);
        ds.SetFilter(QString());
      }
    } filtro{*xqcVacrVarr};
    for (xqcVacr->First(); !xqcVacr->Eof(); xqcVacr->Next()) {
      TzunCalcola::FilterVoce(*xqcVacrVarr, intOf(*xqcVacr, u"ICOMRID"_s));
      TzunCalcolaFond::SetImponibiliDaGriglia(*xqcVacrVarr, *grid, xqcVacr.get(), nullptr,
                                              intOpt(*m_regs, u"LREGSPARTTIME"_s) == 1, Currency());
    }
  }
  // 4. The item over the registration's periods, then under the arrears item.
  const TzunTabelleFond tables{xqcCCNL.get(), m_tipi.get(), m_tipiVoci.get(), m_tipiRitenute.get(), nullptr};
  Currency strike = TzunCalcolaFond::CalcVociStipendio(*m_periodi, *xqcVacr, nullptr, *xqcVacrVarr, tables);
  xqcVacrVarr->SetFiltered(false);
  xqcVacrVarr->SetFilter(QString());
  if (m_voce != COMR_IVC_VACANZA) {
    rinumera(*xqcVacr, COMR_IVC_VACANZA, m_voce);
    rinumera(*xqcVacrVarr, COMR_IVC_VACANZA, m_voce);
  }
  module.AddVociArretrati(*xqcVacrVarr, *xqcVacr, *m_regs);
  // 5. A strike lowers the item by the whole pay of its days, as at gross so at net: the days are
  // not due, and the bases that follow from the item give back their withholdings.
  if (strike > Currency()) {
    for (xqcVacr->First(); !xqcVacr->Eof(); xqcVacr->Next()) {
      if (intOf(*xqcVacr, u"ICOMRID"_s) != m_voce)
        continue;
      Currency gross = curOpt(*xqcVacr, u"FVACRLORDO"_s) - strike;
      xqcVacr->Edit();
      setCur(*xqcVacr, u"FVACRLORDO"_s, gross > Currency() ? gross : Currency());
      xqcVacr->Post();
    }
  }
  xqcVacr->First();
  xqcVacrVarr->First();
}

int TzunIVCVape::OpenSommaRiduzioni(int absenceType) {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_IVC_ARR_VAPE_TACO_SUM"_s);
  q.SetParam(u"IREGSID"_s, intOf(*m_regs, u"IREGSID"_s));
  q.SetParam(u"ITACOID"_s, absenceType);
  return TMevSql::FirstValue(q, 0).toInt();
}

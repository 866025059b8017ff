#include "zunRPlusVape.h"
#include "MevCExcept.h"
#include "MevCVoci.h"
#include "MevUCalcoli.h"
#include "MevUCalcoliSql.h"
#include "MevUCampi.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "zunCCCNL.h"
#include "zunCContesto.h"
#include "zunMPlusCalcola.h"
#include "zunUCalcoliFond.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace campi;

namespace {
std::unique_ptr<TfrZunPlusVape> g_arretrati;

// A line set read for another row with the same items, as the row's own: the
// lines carry only the row's id and their item's code.
std::unique_ptr<TZqClientDataSet> copiaRighe(TZqClientDataSet &lines, int regsId) {
  auto out = std::make_unique<TZqClientDataSet>();
  out->AddFieldDefs(lines.FieldDefs());
  const int fields = lines.FieldCount();
  const int regs = lines.FieldIndex(u"IREGSID"_s);
  QVector<QVariant> row(fields);
  out->BeginBulkLoad();
  for (lines.First(); !lines.Eof(); lines.Next()) {
    for (int i = 0; i < fields; ++i)
      row[i] = i == regs ? QVariant(regsId) : lines.Fields(i)->Value();
    out->BulkAppend(row.constData(), fields);
  }
  out->EndBulkLoad();
  return out;
}
} // namespace

TfrZunPlusVape::TfrZunPlusVape() = default;
TfrZunPlusVape::~TfrZunPlusVape() = default;

TfrZunPlusVape &TfrZunPlusVape::CreateForVariazione(TZqClientDataSet &registration) {
  if (!g_arretrati)
    g_arretrati = std::make_unique<TfrZunPlusVape>();
  g_arretrati->carica(registration);
  if (g_arretrati->Periodi().IsEmpty())
    throw EMevCalcola(u"Arretrati del dipendente %1, mese %2: la registrazione non ha periodi di servizio."_s
                          .arg(intOpt(registration, u"IACOMID"_s))
                          .arg(intOpt(registration, u"IMESID"_s)));
  return *g_arretrati;
}

void TfrZunPlusVape::Release() {
  g_arretrati.reset();
}

void TfrZunPlusVape::NuovaPersona() {
  if (!g_arretrati)
    return;
  g_arretrati->m_assenze.reset();
  g_arretrati->m_assenzeVoci.reset();
  g_arretrati->m_assenzeRitenute.reset();
  g_arretrati->m_tipiAssenza.reset();
  g_arretrati->m_ccnlRiga = nullptr;
  g_arretrati->m_ccnl.clear();
  g_arretrati->m_griglie.clear();
  g_arretrati->m_righe.clear();
}

TZqQueryCollection &TfrZunPlusVape::CCNL() {
  ZQ_ASSERT(m_ccnlRiga, u"Arretrati: tabella CCNL non caricata"_s);
  return *m_ccnlRiga;
}

void TfrZunPlusVape::LoadRiduzioni() {
  TZqClientDataSet &periods = *m_periodi;
  for (periods.First(); !periods.Eof(); periods.Next()) {
    const int qar = intOpt(periods, u"IQARID"_s);
    const int converted = dmZunPlusCalcola ? dmZunPlusCalcola->ConvertiQualifica(qar) : qar;
    QList<std::pair<QString, QVariant>> changes;
    if (converted != qar)
      changes.append({u"IQARID"_s, converted});
    for (const auto &[field, source] : {std::pair{u"DVAPEDAL"_s, u"DREGSDAL"_s}, std::pair{u"DVAPEAL"_s, u"DREGSAL"_s}})
      if (!dateOpt(periods, field).isValid() && dateOpt(*m_regs, source).isValid())
        changes.append({field, dateOpt(*m_regs, source)});
    if (changes.isEmpty())
      continue;
    periods.Edit();
    for (const auto &[field, value] : changes)
      periods.FieldByName(field)->SetValue(value);
    periods.Post();
  }
  periods.First();
}

QList<TzunVapeBase::Colonna> TfrZunPlusVape::TipiAssenza() {
  if (!m_tipiAssenza)
    m_tipiAssenza = TzunIVCVape::TipiAssenza();
  return *m_tipiAssenza;
}

int TfrZunPlusVape::OpenSommaRiduzioni(int absenceType) {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_PLUS_ARR_VAPE_TACO_SUM"_s);
  q.SetParam(u"IREGSID"_s, intOf(*m_regs, u"IREGSID"_s));
  q.SetParam(u"ITACOID"_s, absenceType);
  return TMevSql::FirstValue(q, 0).toInt();
}

void TfrZunPlusVape::PreparaVociCCNL() {
  TzunCalcolaFond::DeleteVociNonApplicabili(*xqcVacr, *m_regs);
}

void TfrZunPlusVape::CalcVoci(TdmZunPlusCalcola &module) {
  ZQ_ASSERT(m_regs, u"Calcolo arretrati senza registrazione"_s);
  const int regsId = intOf(*m_regs, u"IREGSID"_s);
  // 1. The agreement of the row's month, as it stands now, for its seniority.
  CCNLCorrente->SetMeseAnno(intOf(*m_regs, u"IMESID"_s));
  {
    const auto chiave = std::make_tuple(CCNLCorrente->GetIdTabella(), CCNLCorrente->GetIdVersione(),
                                        intOpt(*m_regs, u"IREGSANZIANITA"_s));
    auto &ccnl = m_ccnl[chiave];
    if (!ccnl) {
      ccnl = std::make_unique<TZqQueryCollection>();
      ccnl->SetSQL(TMevSql::Text(u"QRY_CCNL_CALC"_s));
      ccnl->SetParam(u"ICCNTID"_s, std::get<0>(chiave));
      ccnl->SetParam(u"ICCNVID"_s, std::get<1>(chiave));
      ccnl->SetParam(u"IASTIANZIANITA"_s, std::get<2>(chiave));
      ccnl->Open();
      for (int i = 0; i < ccnl->FieldCount(); ++i)
        ccnl->Fields(i)->Def().required = false;
    }
    m_ccnlRiga = ccnl.get();
  }
  // 2. Absences: the same for every row of the person.
  if (!m_assenze || !m_assenzeVoci || !m_assenzeRitenute) {
    m_assenze = apriTesto(u"QRY_TACO_CALC"_s);
    m_assenzeVoci = apriTesto(u"QRY_TTACOCOMR_CALC"_s);
    m_assenzeRitenute = apriTesto(u"QRY_TACORICE_CALC"_s);
  }
  // 3. The registered items and their line set.
  {
    TZqQuery q;
    TMevSql::Load(q, u"QRY_REGS_VACR_FOND"_s);
    q.SetParam(u"IREGSID"_s, regsId);
    xqcVacr = apri(q);
  }
  QVector<int> codes;
  for (xqcVacr->First(); !xqcVacr->Eof(); xqcVacr->Next())
    codes.append(intOf(*xqcVacr, u"ICOMRID"_s));
  std::sort(codes.begin(), codes.end());
  PreparaVociCCNL();
  {
    auto &lines = m_righe[codes];
    if (!lines) {
      TZqQuery q;
      TMevSql::Load(q, u"QRY_PLUS_ARR_REGS_VARR"_s);
      q.SetParam(u"IREGSID"_s, regsId);
      lines = apri(q);
    }
    xqcVacrVarr = copiaRighe(*lines, regsId);
  }
  // 4. The taxable percentages of each item's lines from the grid of the
  // row's compensation type.
  {
    struct Filtro {
      TZqClientDataSet &ds;
      ~Filtro() {
        ds.SetFiltered(false);
        ds.SetFilter(QString());
      }
    } filtro{*xqcVacrVarr};
    for (xqcVacr->First(); !xqcVacr->Eof(); xqcVacr->Next()) {
      const int item = intOf(*xqcVacr, u"ICOMRID"_s);
      auto &grid = m_griglie[std::make_tuple(intOf(*m_regs, u"ICOTID"_s), intOpt(*m_regs, u"ITNOID"_s), item)];
      if (!grid) {
        TZqQuery q;
        q.SetSQL(TMevSql::Text(u"QRY_COGR_CALC"_s) + u" AND COGR.ICOMRID=:ICOMRID"_s);
        q.SetParam(u"ICOTID"_s, intOf(*m_regs, u"ICOTID"_s));
        q.SetParam(u"ITNOID"_s, intOpt(*m_regs, u"ITNOID"_s));
        q.SetParam(u"IANFID"_s, zunAnfIdCorrente());
        q.SetParam(u"ICOMRID"_s, item);
        grid = apri(q);
      }
      TzunCalcola::FilterVoce(*xqcVacrVarr, item);
      TzunCalcolaFond::SetImponibiliDaGriglia(*xqcVacrVarr, *grid, xqcVacr.get(), nullptr,
                                              intOpt(*m_regs, u"LREGSPARTTIME"_s) == 1, Currency());
    }
  }
  // 5. The items over the row's periods.
  const TzunTabelleFond tables{m_ccnlRiga, m_assenze.get(), m_assenzeVoci.get(), m_assenzeRitenute.get(), nullptr};
  const Currency strike = TzunCalcolaFond::CalcVociStipendio(*m_periodi, *xqcVacr, nullptr, *xqcVacrVarr, tables);
  xqcVacrVarr->SetFiltered(false);
  xqcVacrVarr->SetFilter(QString());
  for (xqcVacr->First(); !xqcVacr->Eof(); xqcVacr->Next())
    if (intOf(*xqcVacr, u"ICOMRID"_s) == COMR_SCIOPERO_GIORNI) {
      xqcVacr->Edit();
      setCur(*xqcVacr, u"FVACRLORDO"_s, strike);
      xqcVacr->Post();
    }
  // 6. Their lines.
  module.CalcVociArretrato(*xqcVacrVarr, *xqcVacr, *m_regs);
  xqcVacr->First();
  xqcVacrVarr->First();
}

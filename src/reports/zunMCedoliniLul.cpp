// The monthly summary of the Libro Unico del Lavoro: one payslip-shaped row
// with the month's totals of the collaborators' LUL payslips, numbered in the
// book and stored for reprints; executing it closes the month.
#include "MevCExcept.h"
#include "MevUCalcoli.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqRptFR.h"
#include "ZunUUtil.h"
#include "zunFMultiSelect.h"
#include "zunFWizRiepLul.h"
#include "zunMCedolini.h"
#include "zunMCollCalcola.h"

#include <QApplication>

using namespace Qt::StringLiterals;

void TdmZunCedolini::xrfRiepilogoLulBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form) {
  NomeReport = dataSet.objectName();
  cdsParametri->Close();
  cdsParametri->ClearFieldDefs();
  for (const char *n : {"IMESID", "ITIPOESECUZIONE"})
    cdsParametri->AddFieldDef(QString::fromLatin1(n), TZqFieldType::Integer);
  cdsParametri->AddFieldDef(u"SMESLDESC"_s, TZqFieldType::String, 50);
  cdsParametri->AddFieldDef(u"IMESIDA"_s, TZqFieldType::Integer);
  cdsParametri->AddFieldDef(u"SMESLDESCA"_s, TZqFieldType::String, 50);
  cdsParametri->AddFieldDef(u"RISTAMPA"_s, TZqFieldType::Boolean);
  cdsParametri->CreateDataSet();
  cdsParametri->Append();
  cdsParametri->FieldByName(u"ITIPOESECUZIONE"_s)->SetAsInteger(0);
  cdsParametri->FieldByName(u"RISTAMPA"_s)->SetAsBoolean(false);
  auto *window = dynamic_cast<TfmzunMultiSelect *>(form);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  struct Restore {
    ~Restore() { QApplication::restoreOverrideCursor(); }
  } restore;
  if (ExecuteWizRiepLul()) {
    BuildRiepilogoLul();
    if (window)
      window->SetSaltaSelezione();
  } else {
    NienteDaStampare(window);
  }
}

bool TdmZunCedolini::ExecuteWizRiepLul() {
  TZqQueryCollection months;
  TZunUtil::LoadCommandText(u"QRY_LUL_RIEP_MES"_s, months, u"EXECUTE"_s);
  months.SetParam(u"IANFID"_s, AnnoFinanziarioCorrente->Id());
  months.Open();
  if (months.IsEmpty())
    return false;
  bool ok = false;
  if (ChiediParametriRiepLul)
    ok = ChiediParametriRiepLul(*this, months);
  else
    ok = !TfmZunWizBase::ExecuteWizBase(new TfmZunWizRiepLul(), cdsParametri, &months, u"Riepilogo INAIL L.U.L."_s, 0)
              .isEmpty();
  months.Close();
  if (ok && cdsParametri->State() != TZqDataSetState::Browse)
    cdsParametri->Post();
  if (ok) {
    TZqQuery q;
    TZunUtil::LoadSql(u"QRY_MES"_s, q);
    q.SetParam(u"IMESID"_s, cdsParametri->FieldByName(u"IMESID"_s)->AsInteger());
    q.Exec();
    m_mese = q.Next() ? q.Value(u"SMESLDESC"_s).toString() : QString();
  }
  return ok;
}

void TdmZunCedolini::BuildRiepilogoLul() {
  if (cdsParametri->FieldByName(u"RISTAMPA"_s)->AsBoolean())
    RistampaRiepilogoLul();
  else
    CalcRiepilogoLul();
}

void TdmZunCedolini::RistampaRiepilogoLul() {
  cdsCedolino->Close();
  TZqQuery &q = Appoggio();
  TZunUtil::LoadSql(u"QRY_LUL_RIEP_CED_SEL"_s, q);
  q.SetParam(u"IANFID"_s, AnnoFinanziarioCorrente->Id());
  q.SetParam(u"IMESID"_s, cdsParametri->FieldByName(u"IMESID"_s)->AsInteger());
  q.Exec();
  if (!q.Next())
    return;
  const QByteArray packet = q.Value(u"BLULCEDOLINO"_s).toByteArray();
  cdsAppoggio->Close();
  cdsAppoggio->LoadFromBytes(packet, u"BLULCEDOLINO"_s);
  CreaCedolino();
  for (cdsAppoggio->First(); !cdsAppoggio->Eof(); cdsAppoggio->Next()) {
    cdsCedolino->Append();
    for (int i = 0; i < cdsCedolino->FieldCount(); ++i) {
      TZqField *target = cdsCedolino->Fields(i);
      if (TZqField *source = cdsAppoggio->FindField(target->FieldName()))
        target->SetValue(source->Value());
    }
    cdsCedolino->Post();
  }
  cdsCedolino->First();
}

void TdmZunCedolini::CalcRiepilogoLul() {
  CreaCedolino();
  cdsCedolino->Append();
  try {
    TdmZunCollCalcola::CheckParametriINAIL();
    TdmZunCollCalcola::SetParametriINAIL(*cdsCedolino);
    const bool simulation = cdsParametri->FieldByName(u"ITIPOESECUZIONE"_s)->AsInteger() != 0;
    setCed(u"Simulazione"_s, simulation);
    setCed(u"Es_Fin"_s, AnnoFinanziarioCorrente->GetAnno());
    setCed(u"SMESLDESC"_s, m_mese);
    SetPosizioniEnti();
    setCed(u"SANACOGNOME"_s, u"****** RIEPLOGO "_s);
    setCed(u"SANANOME"_s, u"GENERALE ******"_s);
    TdmZunCollCalcola &coll = *dmZunCollCalcola;
    coll.CloseDataSets();
    coll.BuildRiepilogoLUL(*cdsParametri);
    TZqClientDataSet &items = *coll.cdsVacr;
    int line = 1;
    AddVoci(items, line);
    AddRitenuteVarie(*coll.xqcRerv, line);
    int pa = 1, fisc = 1, add = 4;
    // The book holds collaborators only: their INPS is the separate management.
    struct Separata {
      bool &flag;
      ~Separata() { flag = false; }
    } separata{m_gestioneSeparata};
    m_gestioneSeparata = true;
    AddRitenutePrevidenziali(*coll.xqcVarr, nullptr, false, pa);
    AddRitenuteIrpef(*coll.xqcVarr, nullptr, fisc);
    if (TMevCalcola::LocateCodice(*coll.xqcVarr, u"IRICEID"_s, 7))
      setCed(u"Detrazioni"_s, coll.xqcVarr->FieldByName(u"FVARRDETRAZIONI"_s)->AsCurrency().toDouble());
    AddAddizionali(*coll.xqcVarr, add);
    TZqClientDataSet &regs = *coll.cdsCedRegs;
    setCedCur(u"TotaleRitenutePA"_s, regs.FieldByName(u"FREGSTOTRITPADIP"_s)->AsCurrency());
    setCedCur(u"TotaleNetto"_s, regs.FieldByName(u"FREGSTOTALENETTO"_s)->AsCurrency());
    setCedCur(u"TotaleLordo"_s, regs.FieldByName(u"FREGSTOTALELORDO"_s)->AsCurrency());
    SetConguaglio(coll.xqcCong);
    setCedCur(u"TotaleRitenute"_s, Currency::fromDouble(cdsCedolino->FieldByName(u"Conguaglio"_s)->AsFloat()) +
                                       cedCur(u"TotaleRitenutePA"_s) + cedCur(u"TotaleRitIRPEF"_s) +
                                       cedCur(u"RitenutaFisc_04"_s) + cedCur(u"RitenutaFisc_05"_s) +
                                       cedCur(u"RitenutaFisc_06"_s) + GetTotaleTrattenute());
    if (!simulation)
      coll.SaveRiepilogoLUL(*cdsCedolino, *cdsParametri);
    if (cdsCedolino->State() != TZqDataSetState::Browse)
      cdsCedolino->Post();
    coll.CloseDataSets();
  } catch (...) {
    if (cdsCedolino->State() != TZqDataSetState::Browse)
      cdsCedolino->Cancel();
    dmZunCollCalcola->CloseDataSets();
    throw;
  }
}

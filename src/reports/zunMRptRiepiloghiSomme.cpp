// The summaries of a liquidation: general, withholding and net summaries.
// The figures come from TzunRiepiloghiLiq, which works on the module's own
// datasets; this unit wires it to the report datasets and to the wizard.
#include "ZqDataSet.h"
#include "ZqRptFR.h"
#include "mevUUtil.h"
#include "zunCContesto.h"
#include "zunMRptRiepiloghi.h"
#include "zunURptRiepiloghi.h"

using namespace Qt::StringLiterals;

struct TdmzunRptRiepiloghi::TRiepiloghiStato {
  std::unique_ptr<TzunRiepiloghiLiq> calc;
};

void TdmzunRptRiepiloghi::TRiepiloghiStatoDeleter::operator()(TRiepiloghiStato *s) const {
  delete s;
}

void TdmzunRptRiepiloghi::InitRiepiloghi() {
  cdsRigheRitenute = new TZqClientDataSet(this);
  cdsRigheRitenute->setObjectName(u"cdsRigheRitenute"_s);
  auto link = [this](const QString &name, TZqClientDataSet *data) {
    auto *ds = new TZqfrDBDataSet(name, this);
    ds->DataSet = data;
    ds->OpenDataSource = false;
    ds->CloseDataSource = false;
    return ds;
  };
  frdRiepTotali = link(u"frdRiepTotali"_s, cdsRiepTotali);
  frdRigheRitenute = link(u"frdRigheRitenute"_s, cdsRigheRitenute);

  TzunRiepDataSets ds;
  ds.master = xqcRiepilogoGenerale;
  ds.scnt = cdsRiepScnt;
  ds.scntAmm = cdsRiepScntAmm;
  ds.totali = cdsRiepTotali;
  ds.genRit = cdsRiepGenRit;
  ds.dipendenti = cdsDipendenti;
  ds.regioni = cdsRegioni;
  ds.comuni = cdsComuni;
  ds.righe = cdsRigheRitenute;
  Riepiloghi.reset(new TRiepiloghiStato);
  Riepiloghi->calc = std::make_unique<TzunRiepiloghiLiq>(ds, nullptr);
  // cdsDipendenti serves the bank lists too: it keeps their fields.
  Riepiloghi->calc->DefinisciDipendenti = [this](TZqClientDataSet &d) { DefinisciDipendenti(d); };
}

void TdmzunRptRiepiloghi::DefinisciDipendentiRiepiloghi(TZqClientDataSet &ds) {
  zunRiepCampiDipendenti(ds);
}

void TdmzunRptRiepiloghi::xfrdRiepilogoGeneraleBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form) {
  IniziaReport(dataSet);
  // Cancelled: nothing printed, nothing said.
  if (!ChiediRiepiloghi || !ChiediRiepiloghi(*cdsParametri)) {
    if (form)
      form->CancelSelection();
    return;
  }
  cdsParametri->CheckBrowseMode();
  TzunRiepParametri par;
  par.anfId = zunAnfIdCorrente();
  par.mese = ParInt(u"IMESID"_s);
  par.cotId = ParInt(u"ICOTID"_s);
  par.fondamentale = ParInt(u"ICOTFONDAMENTALE"_s);
  par.gruppo = ParInt(u"IREGSGRUPPO"_s);
  par.dwgId = TMevUtil::GetIstitutoId();
  if (!Riepiloghi->calc->Inizia(ComponenteCorrente, par)) {
    if (form)
      form->CancelSelection();
    return;
  }
  // The whole liquidation is summarised: no employee is asked for.
  if (form)
    form->SkipSelection();
}

void TdmzunRptRiepiloghi::CalcDipendenteRitenute(TZqClientDataSet &row) {
  if (ComponenteCorrente.compare(TzunRiepiloghiLiq::kRitenuteVarie, Qt::CaseInsensitive) == 0)
    Riepiloghi->calc->CalcDipendenteRitenutaVaria(row);
  else
    Riepiloghi->calc->CalcDipendenteRitenuta(row);
}

void TdmzunRptRiepiloghi::CalcDipendenteNetti(TZqClientDataSet &row) {
  Riepiloghi->calc->CalcDipendenteNetto(row);
}

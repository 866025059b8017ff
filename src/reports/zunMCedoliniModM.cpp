// The Modello M of the payslip module: for a range of months and a choice of
// compensation types, the month's employees, net pay, employee taxes and
// contributions, IRAP, employer charges and total cost of each compensation
// type, from the registrations. On request the same figures, totalled by class
// of emolument, go to the school's accounting and/or to a file.
#include "ZqDataSet.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqRptFR.h"
#include "ZunUUtil.h"
#include "zunFMultiSelect.h"
#include "zunFWizModM.h"
#include "zunMCedolini.h"
#include "zunMCedoliniRitenute.h"
#include "zunMConta.h"

#include <QApplication>
#include <QCursor>

using namespace Qt::StringLiterals;

namespace {

// Withholding types the row reads besides the contributions.
constexpr int kAddComunale = 8;
constexpr int kAddRegionale = 10;
constexpr int kIrpefMassima = 11;
constexpr int kTassazioneSeparata = 12;

// The hourglass for as long as the handler runs, whatever way it ends.
struct Clessidra {
  Clessidra() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
  ~Clessidra() { QApplication::restoreOverrideCursor(); }
};

} // namespace

TZqClientDataSet &TdmZunCedolini::ParEcp() {
  // The parameters of the account and annual statements, shared with the Modello M.
  if (auto *ds = findChild<TZqClientDataSet *>(u"cdsParEcp"_s, Qt::FindDirectChildrenOnly))
    return *ds;
  auto *ds = new TZqClientDataSet(this);
  ds->setObjectName(u"cdsParEcp"_s);
  return *ds;
}

void TdmZunCedolini::CreaModelloM() {
  cdsModMDett = new TZqClientDataSet(this);
  cdsModMDett->setObjectName(u"cdsModMDett"_s);
  qquModMDett = new TZqQueryCollection(this);
  qquModMDett->setObjectName(u"qquModMDett"_s);
  cdsModMVarr = new TZqQueryCollection(this);
  cdsModMVarr->setObjectName(u"cdsModMVarr"_s);
  xrfModM = new TZqfrDBDataSet(u"xrfModM"_s, this);
  xrfModM->DataSet = cdsModMDett;
  // The selection window only carries the flags: it is never shown.
  xrfModM->SelectForm = u"TfmzunMultiSelect"_s;
  xrfModM->ShowSelectForm = true;
  xrfModM->OpenDataSource = false;
  xrfModM->CloseDataSource = true;
  xrfModM->DoAfterSelect = false;
  xrfModM->OnBeforeSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) { xrfModMBeforeSelectForm(d, f); };
  // The period printed in the heading.
  frdParModM = new TZqfrDBDataSet(u"frdParModM"_s, this);
  frdParModM->DataSet = &ParEcp();
  frdParModM->OpenDataSource = false;
  frdParModM->CloseDataSource = false;
  cdsModMDett->AfterScroll = [this](TZqClientDataSet &row) { cdsModMDettAfterScroll(row); };
  ChiediParametriModM = [](TZqClientDataSet &p) {
    return TfmZunWizBase::ExecuteWizBase(new TfmZunWizModM(), &p, nullptr, u"Modello M"_s, 0);
  };
}

void TdmZunCedolini::xrfModMBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form) {
  NomeReport = dataSet.objectName();
  TZqClientDataSet &p = ParEcp();
  p.Close();
  p.ClearFieldDefs();
  for (const char *n : {"IMESID", "IMESIDA", "IDWGID"})
    p.AddFieldDef(QString::fromLatin1(n), TZqFieldType::Integer);
  p.AddFieldDef(u"SMESLDESC"_s, TZqFieldType::String, 50);
  p.AddFieldDef(u"SMESLDESCA"_s, TZqFieldType::String, 50);
  p.AddFieldDef(u"CONDCOT"_s, TZqFieldType::Memo);
  p.AddFieldDef(u"NOMEFILE"_s, TZqFieldType::String, 255);
  p.CreateDataSet();
  p.Append();
  Clessidra clessidra;
  // Nothing is ever chosen in the window: it is skipped, also when there is nothing to print.
  if (form)
    form->SkipSelection();
  if (!ChiediParametriModM || ChiediParametriModM(p).isEmpty()) {
    if (form)
      form->CancelSelection();
    return;
  }
  if (p.State() == TZqDataSetState::Browse)
    p.Edit();
  if (p.FieldByName(u"SMESLDESC"_s)->AsString().isEmpty())
    p.FieldByName(u"SMESLDESC"_s)->SetAsString(u"GENNAIO"_s);
  if (p.FieldByName(u"SMESLDESCA"_s)->AsString().isEmpty())
    p.FieldByName(u"SMESLDESCA"_s)->SetAsString(u"DICEMBRE"_s);
  p.Post();
  if (!OpenModelloM()) {
    NienteDaStampare(form);
  }
}

bool TdmZunCedolini::OpenModelloM() {
  TZqClientDataSet &p = ParEcp();
  RiduzioniSpesa.Dimentica();
  BuildFiltroMesi(p, u"REGS"_s);
  TZqQueryCollection &q = *qquModMDett;
  q.Close();
  TZunUtil::LoadCommandText(u"QRY_MODM_DETT"_s, q, u"EXECUTE"_s);
  QString sql = q.SQL();
  if (!FiltroMesi.isEmpty())
    sql += u'\n' + FiltroMesi;
  // The condition on the types comes from the wizard: " AND COT.ICOTID IN ( ...)" of integers only.
  const QString condCot = p.FieldByName(u"CONDCOT"_s)->AsString();
  if (!condCot.isEmpty())
    sql += u'\n' + condCot;
  sql += u"\nGROUP BY REGS.ICOTID, REGS.IMESID , COT.ICOTFONDAMENTALE, COT.ICOTUSERCODE, COT.ICNTID"_s;
  sql += u"\nORDER BY REGS.IMESID, COT.ICOTFONDAMENTALE, COT.ICOTUSERCODE"_s;
  q.SetSQL(sql);
  TZunUtil::ParseParams(q);
  q.SetParam(u"IANFID"_s, AnnoFinanziarioCorrente->Id());
  q.SetParam(u"IDWGID"_s, TZunUtil::GetIstitutoId());
  q.Open();
  TZqClientDataSet &d = *cdsModMDett;
  d.Close();
  d.LoadFromBytes(q.SaveToBytes(), d.objectName());
  q.Close();
  dspModMDettGetData();
  d.First();
  if (d.IsEmpty())
    return false;
  const int school = p.FieldByName(u"IDWGID"_s)->AsInteger();
  const QString file = p.FieldByName(u"NOMEFILE"_s)->AsString();
  if (school > 0 || !file.isEmpty()) {
    if (!dmZunConta)
      new TdmZunConta(this);
    dmZunConta->TrasferisciModelloM(d, mes(), file, school);
    d.First();
  }
  return true;
}

void TdmZunCedolini::cdsModMDettAfterScroll(TZqClientDataSet &row) {
  if (!row.Active() || row.IsEmpty() || row.Eof())
    return;
  TZqQuery &m = mes();
  m.Raw().finish();
  m.SetParam(u"IMESID"_s, row.FieldByName(u"IMESID"_s)->AsInteger());
  m.Exec();
  m.Next();
  TZqQuery &c = cot();
  c.Raw().finish();
  c.SetParam(u"ICOTID"_s, row.FieldByName(u"ICOTID"_s)->AsInteger());
  c.Exec();
  c.Next();
}

void TdmZunCedolini::dspModMDettGetData() {
  TZqQueryCollection &lines = *cdsModMVarr;
  lines.Close();
  TZunUtil::LoadCommandText(u"QRY_MODM_VARR"_s, lines, u"EXECUTE"_s);
  const int anfId = AnnoFinanziarioCorrente->Id();
  const int school = TZunUtil::GetIstitutoId();
  TZqClientDataSet &d = *cdsModMDett;
  const auto saved = d.AfterScroll;
  d.AfterScroll = nullptr; // the rows are built here, not walked
  for (d.First(); !d.Eof(); d.Next()) {
    const int mese = d.FieldByName(u"IMESID"_s)->AsInteger();
    const int cotId = d.FieldByName(u"ICOTID"_s)->AsInteger();
    lines.Close();
    lines.SetParam(u"IMESID"_s, mese);
    lines.SetParam(u"ICOTID"_s, cotId);
    lines.SetParam(u"IANFID"_s, anfId);
    lines.SetParam(u"IDWGID"_s, school);
    lines.Open();
    d.Edit();
    TZqQuery &dip = Appoggio();
    TZunUtil::LoadSql(u"QRY_MODM_DIP"_s, dip, 0, u"EXECUTE"_s);
    dip.SetParam(u"IANFID"_s, anfId);
    dip.SetParam(u"IMESID"_s, mese);
    dip.SetParam(u"ICOTID"_s, cotId);
    dip.SetParam(u"IDWGID"_s, school);
    dip.Exec();
    d.FieldByName(u"DIPENDENTI"_s)->SetAsInteger(dip.Next() ? dip.Value(0).toInt() : 0);
    dip.Raw().finish();
    TzunRigaDataSet row(d);
    CalcRigaModelloM(row, lines);
    d.Post();
  }
  lines.Close();
  d.AfterScroll = saved;
}

void TdmZunCedolini::CalcRigaModelloM(TzunRigaReport &row, TZqClientDataSet &lines) {
  CopyContributi(row, &lines);
  SumFondoPensione(row, &lines);
  SetIrpefScaglioni(row, &lines);
  CopyRitenuta(row, kIrpefMassima, &lines, QString(), u"IMP_IRPEF_MAX"_s, u"RIT_IRPEF_MAX"_s, u"IMP_IRPEF_MAX"_s);
  CopyRitenuta(row, kTassazioneSeparata, &lines, QString(), u"IMP_IRPEF_TS"_s, u"RIT_IRPEF_TS"_s, u"IMP_IRPEF_TS"_s);
  CopyRitenuta(row, kAddComunale, &lines, QString(), QString(), u"RIT_ADD_COM"_s, QString());
  CopyRitenuta(row, kAddRegionale, &lines, QString(), QString(), u"RIT_ADD_REG"_s, QString());
  // The employee's OP withholding is no contribution of the model.
  row.ScriviImporto(u"RITENUTE_DIP_PA"_s, row.Importo(u"FINPDAPRITDIP"_s) + row.Importo(u"FFCRITDIP"_s) +
                                              row.Importo(u"FINPSOIRITDIP"_s) + row.Importo(u"FINPSPTRITDIP"_s) +
                                              row.Importo(u"FINAILRITDIP"_s) + row.Importo(u"FFPCRITDIP"_s));
  row.ScriviImporto(u"RIT_ADDIZIONALI"_s, row.Importo(u"RIT_ADD_COM"_s) + row.Importo(u"RIT_ADD_REG"_s));
  // The year-end adjustments of the month and type.
  {
    TZqQuery &q = Appoggio();
    q.SetSQL(TZunUtil::FormatSql(TZunUtil::GetSql(u"QRY_RIEP_CONG"_s, u"EXECUTE"_s), {QString()}));
    q.SetParam(u"IANFID"_s, AnnoFinanziarioCorrente->Id());
    q.SetParam(u"IMESID"_s, row.Valore(u"IMESID"_s));
    q.SetParam(u"ICOTID"_s, row.Valore(u"ICOTID"_s));
    q.SetParam(u"IDWGID"_s, TZunUtil::GetIstitutoId());
    q.Exec();
    row.ScriviImporto(u"CONGUAGLIO"_s, q.Next() ? Currency::fromVariant(q.Value(u"TOTALE"_s)) : Currency());
    q.Raw().finish();
  }
  row.ScriviImporto(u"RITENUTE_DIP_ERA"_s, row.Importo(u"RITNETTA_IRPEF_SCA"_s) + row.Importo(u"RIT_IRPEF_MAX"_s) +
                                               row.Importo(u"RIT_IRPEF_TS"_s) + row.Importo(u"RIT_ADDIZIONALI"_s) +
                                               row.Importo(u"CONGUAGLIO"_s));
  row.ScriviImporto(u"ONERI_PREV"_s, row.Importo(u"FINAILRITAMM"_s) + row.Importo(u"FINPSPTRITAMM"_s) +
                                         row.Importo(u"FINPSOIRITAMM"_s) + row.Importo(u"FOPRITAMM"_s) +
                                         row.Importo(u"FINPDAPRITAMM"_s) + row.Importo(u"FFPCRITAMM"_s));
  // What the school spends on the month's registrations of the type, as the
  // general summary and the account statement say it.
  const QString scelta = u" AND REGS.IANFID=%1 AND REGS.IDWGID=%2 AND REGS.IMESID=%3 AND REGS.ICOTID=%4"_s
                             .arg(AnnoFinanziarioCorrente->Id())
                             .arg(TZunUtil::GetIstitutoId())
                             .arg(row.Valore(u"IMESID"_s).toInt())
                             .arg(row.Valore(u"ICOTID"_s).toInt());
  TzunSpesaIstituto spesa;
  spesa.lordo = row.Importo(u"LORDO"_s);
  spesa.esonero = RiduzioniSpesa.Esonero(scelta);
  spesa.trattenute = TzunRiduzioniSpesa::Trattenute(scelta);
  spesa.oneri = row.Importo(u"ONERI_PREV"_s) + row.Importo(u"FIRAPRITAMM"_s);
  row.ScriviImporto(u"SPESA"_s, spesa.Spesa());
}

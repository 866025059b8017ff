// The account statements ("Estratti conto"): what the school spent on
// registered pay in a period. Per project, its people with what each cost on
// it; per person, the registered accessory variations with their withholdings
// by accounting kind and cost; for basic pay one row of totals per person
// from the withholding lines of the registrations, and the same limited to the
// registrations flagged as maternity supply.
//
// Only integers enter the statements' text: the filter's month, project and
// type ids.
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqRptFR.h"
#include "ZqWait.h"
#include "ZunUUtil.h"
#include "zunFAggVert.h"
#include "zunFMultiSelect.h"
#include "zunFWizInd.h"
#include "zunMCedolini.h"
#include "zunMCedoliniRitenute.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString kEcp = u"xrfEcp"_s;
const QString kEcfMat = u"xrfEcfMat"_s;
constexpr int kCoFondamentali = 1;
constexpr int kIrpefScaglioni = 7;
constexpr int kIrpefMassima = 11;
constexpr int kTassazioneSeparata = 12;
constexpr int kAddComunale = 8;
constexpr int kAddRegionale = 10;

TZqClientDataSet *clientDataSet(QObject *owner, const char *name) {
  auto *ds = new TZqClientDataSet(owner);
  ds->setObjectName(QString::fromLatin1(name));
  return ds;
}

TZqQueryCollection *collection(QObject *owner, const char *name) {
  auto *q = new TZqQueryCollection(owner);
  q->setObjectName(QString::fromLatin1(name));
  return q;
}

// The rows of a statement copied into the dataset that the layout reads.
void copia(TZqQueryCollection &from, TZqClientDataSet &to) {
  // The rows are walked in their loaded order while they are completed: the print order comes after.
  to.SetIndexFieldNames(QString());
  to.Close();
  to.LoadFromBytes(from.SaveToBytes(), to.objectName());
  from.Close();
}

// A dataset walked with its after-scroll handler set aside, back whatever happens.
struct SenzaScorrimento {
  TZqClientDataSet &ds;
  TZqClientDataSet::Event saved;
  explicit SenzaScorrimento(TZqClientDataSet &d) : ds(d), saved(std::move(d.AfterScroll)) { ds.AfterScroll = nullptr; }
  ~SenzaScorrimento() { ds.AfterScroll = std::move(saved); }
  SenzaScorrimento(const SenzaScorrimento &) = delete;
  SenzaScorrimento &operator=(const SenzaScorrimento &) = delete;
};

void completaPeriodo(TZqClientDataSet &p) {
  if (p.State() == TZqDataSetState::Browse)
    p.Edit();
  if (p.FieldByName(u"SMESLDESC"_s)->AsString().isEmpty())
    p.FieldByName(u"SMESLDESC"_s)->SetAsString(u"GENNAIO"_s);
  if (p.FieldByName(u"SMESLDESCA"_s)->AsString().isEmpty())
    p.FieldByName(u"SMESLDESCA"_s)->SetAsString(u"DICEMBRE"_s);
  p.Post();
}

} // namespace

void TdmZunCedolini::CreaEstrattiConto() {
  cdsParEcp = clientDataSet(this, "cdsParEcp");
  cdsEcp = clientDataSet(this, "cdsEcp");
  cdsEcpDip = clientDataSet(this, "cdsEcpDip");
  cdsEcpDett = clientDataSet(this, "cdsEcpDett");
  cdsEcf = clientDataSet(this, "cdsEcf");
  cdsEcfDett = clientDataSet(this, "cdsEcfDett");
  qquEcp = collection(this, "qquEcp");
  qquEcpDip = collection(this, "qquEcpDip");
  qquEcpDett = collection(this, "qquEcpDett");
  qquEcfDett = collection(this, "qquEcfDett");

  const auto report = [this](const QString &name, TZqClientDataSet *data, const char *window) {
    auto *r = new TZqfrDBDataSet(name, this);
    r->DataSet = data;
    r->SelectForm = QString::fromLatin1(window);
    r->ShowSelectForm = true;
    r->OpenDataSource = false;
    r->CloseDataSource = true;
    return r;
  };
  xrfEcp = report(kEcp, cdsEcp, "TfmzunMultiSelect");
  xrfEcp->OnBeforeSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) { xrfEcpBeforeSelectForm(d, f); };
  xrfEcp->OnAfterSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) { xrfEcpAfterSelectForm(d, f); };
  xrfEci = report(u"xrfEci"_s, cdsEcpDip, "TfmzunAnaMultiSelect");
  xrfEci->OnBeforeSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) { xrfEciBeforeSelectForm(d, f); };
  xrfEcf = report(u"xrfEcf"_s, cdsEcf, "TfmzunAnaMultiSelect");
  xrfEcfMat = report(kEcfMat, cdsEcf, "TfmzunAnaMultiSelect");
  for (TZqfrDBDataSet *r : {xrfEcf, xrfEcfMat})
    r->OnBeforeSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) { xrfEcfBeforeSelectForm(d, f); };
  for (TZqfrDBDataSet *r : {xrfEci, xrfEcf, xrfEcfMat})
    r->OnAfterSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) { xfrdElencoCedoliniAfterSelectForm(d, f); };

  const auto dettaglio = [this](const char *name, TZqClientDataSet *ds) {
    auto *r = new TZqfrDBDataSet(QString::fromLatin1(name), this);
    r->DataSet = ds;
    r->OpenDataSource = false;
    r->CloseDataSource = false;
    return r;
  };
  frdEcpDip = dettaglio("frdEcpDip", cdsEcpDip);
  frdEcpDett = dettaglio("frdEcpDett", cdsEcpDett);
  frdEcfDett = dettaglio("frdEcfDett", cdsEcfDett);
  frdParEcp = dettaglio("frdParEcp", cdsParEcp);

  cdsParEcp->OnNewRecord = [this](TZqClientDataSet &p) { cdsParRacNewRecord(p); };
  cdsEcp->AfterScroll = [this](TZqClientDataSet &row) { cdsEcpAfterScroll(row); };
  cdsEcpDip->AfterScroll = [this](TZqClientDataSet &row) { cdsEcpDipAfterScroll(row); };
  cdsEcf->AfterScroll = [this](TZqClientDataSet &row) { cdsEcfAfterScroll(row); };
  ChiediParametriEcp = [](TZqClientDataSet &p) { return ExecuteWizInd(&p, u"Estratti conto"_s, true); };
  ImpostaSupplenzeMaternita = [](TZqClientDataSet &p) {
    TfmzunAggVert::Execute(u"Imposta supplenze per maternità"_s, u"TfrZunRegsVert"_s, QString(), &p,
                           u"Supplenza per maternità"_s);
  };
}

void TdmZunCedolini::DefineParEcp() {
  TZqClientDataSet &p = *cdsParEcp;
  p.Close();
  p.ClearFieldDefs();
  for (const char *n : {"ICOTID", "IMESID", "IMESIDA", "IVPROID"})
    p.AddFieldDef(QString::fromLatin1(n), TZqFieldType::Integer);
  p.AddFieldDef(u"SMESLDESC"_s, TZqFieldType::String, 50);
  p.AddFieldDef(u"SMESLDESCA"_s, TZqFieldType::String, 50);
  p.AddFieldDef(u"ICOTFONDAMENTALE"_s, TZqFieldType::Integer);
  p.AddFieldDef(u"Anno"_s, TZqFieldType::Integer);
  p.AddFieldDef(u"CONDCOT"_s, TZqFieldType::Memo);
  p.AddFieldDef(u"IDWGID"_s, TZqFieldType::Integer);
  p.AddFieldDef(u"NOMEFILE"_s, TZqFieldType::String, 255);
  p.AddFieldDef(u"CAMPOBOOLEANO"_s, TZqFieldType::String, 80);
  p.AddFieldDef(u"VISUALIZZA_NOTE"_s, TZqFieldType::Boolean);
  p.CreateDataSet();
  p.Append();
  p.Post();
}

void TdmZunCedolini::BuildFiltroEcp(TZqClientDataSet &params, const QString &alias) {
  BuildFiltroMesi(params, alias);
  const int cot = params.FieldByName(u"ICOTID"_s)->AsInteger();
  if (cot > 0)
    FiltroMesi += u" AND %1.ICOTID=%2"_s.arg(alias).arg(cot);
  if (NomeReport == kEcfMat && alias == u"REGS"_s)
    FiltroMesi += u" AND REGS.IREGSSUPPLMAT=1"_s;
}

// ---------------------------------------------------------------- per project

void TdmZunCedolini::xrfEcpBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form) {
  NomeReport = dataSet.objectName();
  AttesaFatti.clear();
  DefineParEcp();
  TZqClientDataSet &p = *cdsParEcp;
  auto *window = dynamic_cast<TfmzunMultiSelect *>(form);
  if (NomeReport == kEcp) {
    p.Edit();
    p.FieldByName(u"VISUALIZZA_NOTE"_s)->SetAsBoolean(false);
    p.Post();
  }
  if (!ChiediParametriEcp || !ChiediParametriEcp(p)) {
    if (window)
      window->SetAnnullaStampa();
    return;
  }
  completaPeriodo(p);
  TZqQueryCollection &q = *qquEcp;
  q.Close();
  TZunUtil::LoadCommandText(u"QRY_ECP_ELE"_s, q, u"EXECUTE"_s);
  BuildFiltroEcp(p, u"VARM"_s);
  if (!FiltroMesi.isEmpty())
    q.SetSQL(q.SQL() + FiltroMesi);
  TZunUtil::ParseParams(q);
  q.SetParam(u"IANFID"_s, AnnoFinanziarioCorrente->Id());
  q.SetParam(u"IDWGID"_s, TZunUtil::GetIstitutoId());
  q.Open();
  // No choice of people: every project found is printed with all of its people.
  if (window)
    window->SetSaltaSelezione();
  if (q.IsEmpty()) {
    q.Close();
    NienteDaStampare(window);
    return;
  }
  {
    SenzaScorrimento fermo(*cdsEcp);
    copia(q, *cdsEcp);
    cdsEcp->SetIndexFieldNames(u"CODICE"_s);
  }
  cdsEcp->First();
}

void TdmZunCedolini::xrfEcpAfterSelectForm(TZqfrDBDataSet &, TZqRptSelectForm *form) {
  if (!form || form->ModalResult() != IDOK)
    zqAbort();
  ElencoId.clear();
}

void TdmZunCedolini::cdsEcpAfterScroll(TZqClientDataSet &row) {
  if (!row.Active() || row.IsEmpty() || row.Eof())
    return;
  AvanzaAttesa(row, row.FieldByName(u"IVPROID"_s)->AsInteger(), u"Estratti conto"_s);
  TZqQueryCollection &q = *qquEcpDip;
  q.Close();
  TZunUtil::LoadCommandText(u"QRY_ECP_DIP"_s, q, u"EXECUTE"_s);
  q.SetSQL(q.SQL() + u"\nAND (VARM.IVPROID=:IVPROID)"_s);
  BuildFiltroEcp(*cdsParEcp, u"VARM"_s);
  if (!FiltroMesi.isEmpty())
    q.SetSQL(q.SQL() + u"\n"_s + FiltroMesi);
  TZunUtil::ParseParams(q);
  q.SetParam(u"IANFID"_s, AnnoFinanziarioCorrente->Id());
  q.SetParam(u"IDWGID"_s, TZunUtil::GetIstitutoId());
  q.SetParam(u"IVPROID"_s, row.FieldByName(u"IVPROID"_s)->AsInteger());
  q.Open();
  {
    SenzaScorrimento fermo(*cdsEcpDip);
    copia(q, *cdsEcpDip);
    dspEcpDipGetData();
    cdsEcpDip->SetIndexFieldNames(u"SANACOGNOMENOME"_s);
  }
  cdsEcpDip->First();
}

void TdmZunCedolini::dspEcpDipGetData() {
  TZqClientDataSet &d = *cdsEcpDip;
  TZunUtil::CopyCodiceAnagrafico(d);
  if (NomeReport != kEcp)
    return;
  // What each person cost on the project: the sum of the variations the statement lists.
  const bool log = d.LogChanges();
  d.SetLogChanges(false);
  for (d.First(); !d.Eof(); d.Next()) {
    OpenDettaglioEcp(d.FieldByName(u"IACOMID"_s)->AsInteger());
    Currency lordo, netto, ritDip, ritAmm, spesa;
    TZqClientDataSet &v = *cdsEcpDett;
    for (v.First(); !v.Eof(); v.Next()) {
      lordo += v.FieldByName(u"FVARMTOTALELORDO"_s)->AsCurrency();
      netto += v.FieldByName(u"FVARMTOTALENETTO"_s)->AsCurrency();
      ritDip += v.FieldByName(u"RITENUTE_DIP"_s)->AsCurrency();
      ritAmm += v.FieldByName(u"RITENUTE_AMM"_s)->AsCurrency();
      spesa += v.FieldByName(u"SPESA"_s)->AsCurrency();
    }
    d.Edit();
    d.FieldByName(u"LORDO"_s)->SetAsCurrency(lordo);
    d.FieldByName(u"NETTO"_s)->SetAsCurrency(netto);
    d.FieldByName(u"RITENUTE_DIP"_s)->SetAsCurrency(ritDip);
    d.FieldByName(u"RITENUTE_AMM"_s)->SetAsCurrency(ritAmm);
    d.FieldByName(u"SPESA"_s)->SetAsCurrency(spesa);
    d.Post();
  }
  d.SetLogChanges(log);
}

// ---------------------------------------------------------------- per person

void TdmZunCedolini::xrfEciBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form) {
  NomeReport = dataSet.objectName();
  AttesaFatti.clear();
  DefineParEcp();
  TZqClientDataSet &p = *cdsParEcp;
  auto *window = dynamic_cast<TfmzunMultiSelect *>(form);
  if (!ChiediParametriEcp || !ChiediParametriEcp(p)) {
    if (window)
      window->SetAnnullaStampa();
    return;
  }
  completaPeriodo(p);
  if (!window)
    return;
  BuildFiltroEcp(p, u"VARM"_s);
  CaricaElencoSelezione(dataSet, form,
                        {u"QRY_ECP_DIP"_s,
                         {},
                         FiltroMesi,
                         {{u"IANFID"_s, AnnoFinanziarioCorrente->Id()}, {u"IDWGID"_s, TZunUtil::GetIstitutoId()}},
                         QString()});
  // The window opens the list again when it shows.
  window->List()->Close();
}

void TdmZunCedolini::cdsEcpDipAfterScroll(TZqClientDataSet &row) {
  if (!row.Active() || row.IsEmpty() || row.Eof())
    return;
  const int acomId = row.FieldByName(u"IACOMID"_s)->AsInteger();
  if (!InElenco(acomId))
    return;
  if (NomeReport != kEcp)
    AvanzaAttesa(row, acomId, u"Estratti conto"_s);
  OpenDettaglioEcp(acomId);
}

void TdmZunCedolini::OpenDettaglioEcp(int acomId) {
  TZqQueryCollection &q = *qquEcpDett;
  q.Close();
  TZunUtil::LoadCommandText(u"QRY_ECP_DETT"_s, q, u"EXECUTE"_s);
  const bool progetto = NomeReport == kEcp;
  if (progetto)
    q.SetSQL(q.SQL() + u"\nAND (VARM.IVPROID=:IVPROID)"_s);
  BuildFiltroEcp(*cdsParEcp, u"VARM"_s);
  if (!FiltroMesi.isEmpty())
    q.SetSQL(q.SQL() + u"\n"_s + FiltroMesi);
  TZunUtil::ParseParams(q);
  q.SetParam(u"IACOMID"_s, acomId);
  if (progetto)
    q.SetParam(u"IVPROID"_s, cdsEcp->FieldByName(u"IVPROID"_s)->AsInteger());
  q.Open();
  copia(q, *cdsEcpDett);
  dspEcpDettGetData();
  cdsEcpDett->SetIndexFieldNames(u"IMESID;COD_LIQUIDAZIONE"_s);
  cdsEcpDett->First();
}

void TdmZunCedolini::dspEcpDettGetData() {
  TZqClientDataSet &d = *cdsEcpDett;
  const bool log = d.LogChanges();
  d.SetLogChanges(false);
  for (d.First(); !d.Eof(); d.Next()) {
    d.Edit();
    CalcRitenuteSpesa(d, Appoggio());
    d.Post();
  }
  d.SetLogChanges(log);
}

// ---------------------------------------------------------------- basic pay

void TdmZunCedolini::xrfEcfBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form) {
  NomeReport = dataSet.objectName();
  AttesaFatti.clear();
  RiduzioniSpesa.Dimentica();
  DefineParEcp();
  TZqClientDataSet &p = *cdsParEcp;
  p.Edit();
  p.FieldByName(u"ICOTFONDAMENTALE"_s)->SetAsInteger(kCoFondamentali);
  p.FieldByName(u"IDWGID"_s)->SetAsInteger(TZunUtil::GetIstitutoId());
  p.Post();
  auto *window = dynamic_cast<TfmzunMultiSelect *>(form);
  if (NomeReport == kEcfMat) {
    p.Edit();
    p.FieldByName(u"CAMPOBOOLEANO"_s)->SetAsString(u"IREGSSUPPLMAT"_s);
    p.Post();
    if (ImpostaSupplenzeMaternita)
      ImpostaSupplenzeMaternita(p);
  }
  if (!ChiediParametriEcp || !ChiediParametriEcp(p)) {
    if (window)
      window->SetAnnullaStampa();
    return;
  }
  completaPeriodo(p);
  if (!window)
    return;
  BuildFiltroEcp(p, u"REGS"_s);
  CaricaElencoSelezione(dataSet, form,
                        {u"QRY_ECF_ELE"_s,
                         {},
                         FiltroMesi,
                         {{u"IANFID"_s, AnnoFinanziarioCorrente->Id()},
                          {u"IDWGID"_s, TZunUtil::GetIstitutoId()},
                          {u"CO_FONDAMENTALI"_s, kCoFondamentali}},
                         QString()});
  // The window opens the list again when it shows.
  window->List()->Close();
}

void TdmZunCedolini::cdsEcfAfterScroll(TZqClientDataSet &row) {
  if (!row.Active() || row.IsEmpty() || row.Eof())
    return;
  const int acomId = row.FieldByName(u"IACOMID"_s)->AsInteger();
  if (!InElenco(acomId))
    return;
  AvanzaAttesa(row, acomId, u"Estratti conto"_s);
  TZqQueryCollection &q = *qquEcfDett;
  q.Close();
  TZunUtil::LoadCommandText(u"QRY_ECF_DETT"_s, q, u"EXECUTE"_s);
  BuildFiltroEcp(*cdsParEcp, u"REGS"_s);
  if (!FiltroMesi.isEmpty())
    q.SetSQL(q.SQL() + u"\n"_s + FiltroMesi);
  TZunUtil::ParseParams(q);
  q.SetParam(u"IACOMID"_s, acomId);
  q.SetParam(u"CO_FONDAMENTALI"_s, kCoFondamentali);
  q.Open();
  copia(q, *cdsEcfDett);
  dspEcfDettGetData();
  cdsEcfDett->First();
}

void TdmZunCedolini::dspEcfDettGetData() {
  TZqQueryCollection &lines = RitenuteAppoggio();
  lines.Close();
  TZunUtil::LoadCommandText(u"QRY_ECF_VARR"_s, lines, u"EXECUTE"_s);
  BuildFiltroEcp(*cdsParEcp, u"REGS"_s);
  lines.SetSQL(lines.SQL() + FiltroMesi + u" GROUP BY VARR.IRICEID, RICE.IFPCID"_s);
  TZunUtil::ParseParams(lines);
  const int acomId = cdsEcf->FieldByName(u"IACOMID"_s)->AsInteger();
  TZqClientDataSet &d = *cdsEcfDett;
  const bool log = d.LogChanges();
  d.SetLogChanges(false);
  for (d.First(); !d.Eof(); d.Next()) {
    lines.Close();
    lines.SetParam(u"IACOMID"_s, acomId);
    lines.SetParam(u"CO_FONDAMENTALI"_s, kCoFondamentali);
    lines.Open();
    d.Edit();
    d.FieldByName(u"IACOMID"_s)->SetAsInteger(acomId);
    TzunRigaDataSet row(d);
    CalcRigaEcf(row);
    d.Post();
  }
  d.SetLogChanges(log);
  lines.Close();
}

void TdmZunCedolini::CalcRigaEcf(TzunRigaReport &row) {
  CopyContributi(row, nullptr);
  SumFondoPensione(row, nullptr);
  AddFondoPensioneInpdap(row);
  SumInps(row);
  SetIrpefScaglioni(row, nullptr);
  // The employee side only: a tax has no employer taxable to compare with.
  CopyRitenutaDiretta(row, kIrpefMassima, nullptr, QString(), QString(), u"RIT_IRPEF_MAX"_s, u"IMP_IRPEF_MAX"_s);
  CopyRitenutaDiretta(row, kTassazioneSeparata, nullptr, QString(), QString(), u"RIT_IRPEF_TS"_s, u"IMP_IRPEF_TS"_s);
  CopyRitenutaDiretta(row, kAddComunale, nullptr, QString(), QString(), u"RIT_ADD_COM"_s, QString());
  CopyRitenutaDiretta(row, kAddRegionale, nullptr, QString(), QString(), u"RIT_ADD_REG"_s, QString());
  const Currency deduzioni = GetDeduzioniEcf(row.Valore(u"IACOMID"_s).toInt());
  row.ScriviImporto(u"FIRPEFIMPDIP"_s, row.Importo(u"IMP_IRPEF_SCA"_s) - deduzioni + row.Importo(u"IMP_IRPEF_MAX"_s));
  row.ScriviImporto(u"FIRPEFRITDIP"_s, row.Importo(u"RITNETTA_IRPEF_SCA"_s) + row.Importo(u"RIT_IRPEF_MAX"_s));
  row.ScriviImporto(u"RIT_ADDIZIONALI"_s, row.Importo(u"RIT_ADD_COM"_s) + row.Importo(u"RIT_ADD_REG"_s));
  // What the school spends on the person's registrations of the period, as the
  // general summary and the Modello M say it.
  BuildFiltroEcp(*cdsParEcp, u"REGS"_s);
  const QString scelta =
      u" AND REGS.IACOMID=%1 AND COALESCE(COT.ICOTFONDAMENTALE, 0)=%2"_s.arg(row.Valore(u"IACOMID"_s).toInt())
          .arg(kCoFondamentali) +
      FiltroMesi;
  TzunSpesaIstituto spesa;
  spesa.lordo = row.Importo(u"LORDO"_s);
  spesa.esonero = RiduzioniSpesa.Esonero(scelta);
  spesa.trattenute = TzunRiduzioniSpesa::Trattenute(scelta);
  for (const char *c : {"FINPDAPRITAMM", "FOPRITAMM", "FIRAPRITAMM", "FINPSRITAMM", "FINAILRITAMM"})
    spesa.oneri += row.Importo(QString::fromLatin1(c));
  row.ScriviImporto(u"SPESA"_s, spesa.Spesa());
}

Currency TdmZunCedolini::GetDeduzioniEcf(int acomId) {
  TZqQuery &q = Appoggio();
  QString sql = TZunUtil::GetSql(u"QRY_ECF_VARR_DED"_s, u"EXECUTE"_s);
  BuildFiltroEcp(*cdsParEcp, u"REGS"_s);
  if (!FiltroMesi.isEmpty())
    sql += u"\n"_s + FiltroMesi;
  q.SetSQL(sql);
  q.SetParam(u"IACOMID"_s, acomId);
  q.SetParam(u"CO_FONDAMENTALI"_s, kCoFondamentali);
  q.SetParam(u"RICE_COD_IRPEF"_s, kIrpefScaglioni);
  q.Exec();
  Currency totale;
  while (q.Next()) {
    const Currency imponibile = Currency::fromVariant(q.Value(u"FVARRIMPONIBILEDIP"_s));
    const Currency deduzione = Currency::fromVariant(q.Value(u"FADETIMPDEDUZIONE1"_s));
    totale += std::min(imponibile, deduzione);
  }
  q.Raw().finish();
  return totale;
}

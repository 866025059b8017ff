#include "zunMCedolini.h"
#include "MevCExcept.h"
#include "MevUCalcoli.h"
#include "ZqDataSet.h"
#include "ZqDbErrors.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqRptFR.h"
#include "ZqWait.h"
#include "ZunUUtil.h"
#include "zunCCorsaCalcolo.h"
#include "zunFMultiSelect.h"
#include "zunFWizCedolini.h"
#include "zunMAccCalcola.h"
#include "zunMCollCalcola.h"
#include "zunMFondCalcola.h"
#include "zunUCalcoli.h"
#include "zunUCalcoliColl.h"

#include <QApplication>
#include <QSet>

using namespace Qt::StringLiterals;

TdmZunCedolini *dmZunCedolini = nullptr;
TzunCedolinoFond *TdmZunCedolini::CalcoloFond = nullptr;

namespace {

// The basic-pay module as the run sees it.
class CedolinoFondModulo : public TzunCedolinoFond {
public:
  void CloseDataSets() override { dmZunFondCalcola->CloseDataSets(); }
  void BuildCedolino(TZqClientDataSet &row, TZqClientDataSet &params) override {
    dmZunFondCalcola->BuildCedolino(row, params);
  }
  void RegistraVariazione(TZqClientDataSet &row, TZqClientDataSet &person, TZqClientDataSet &payslip,
                          TZqClientDataSet &params) override {
    dmZunFondCalcola->RegistraVariazione(row, person, &payslip, params);
  }
  TZqClientDataSet *Registrazione() override { return dmZunFondCalcola->cdsCedRegs; }
  TZqClientDataSet *Variazione() override { return dmZunFondCalcola->cdsVarm; }
  TZqClientDataSet *Voci() override { return dmZunFondCalcola->cdsVacr; }
  TZqClientDataSet *RitenuteVarie() override { return dmZunFondCalcola->xqcRerv; }
  TZqClientDataSet *Ritenute() override { return dmZunFondCalcola->xqcVarr; }
  TZqClientDataSet *RitenuteAliquota() override { return dmZunFondCalcola->cdsCedVarrPerc; }
  TZqClientDataSet *Detrazioni() override { return dmZunFondCalcola->xqcADet; }
  TZqClientDataSet *DatiInps() override { return dmZunFondCalcola->xqcVain; }
  TZqClientDataSet *Conguaglio() override { return dmZunFondCalcola->xqcCong; }
};

// The installed stand-in, or the program's basic-pay module when it exists.
TzunCedolinoFond *calcoloFond() {
  static CedolinoFondModulo modulo;
  if (TdmZunCedolini::CalcoloFond)
    return TdmZunCedolini::CalcoloFond;
  return dmZunFondCalcola ? &modulo : nullptr;
}

} // namespace

TzunCedolinoFond *TdmZunCedolini::CalcoloFondAttivo() {
  return calcoloFond();
}

namespace {
const QString kElenco = u"xfrdElencoCedolini"_s;
const QString kPrestampato = u"xrfPrestampato"_s;
const QString kLul = u"xfrdElencoCedoliniLul"_s;
} // namespace

TdmZunCedolini::TdmZunCedolini(QObject *owner)
    : TdmZunRptBase(owner), cdsParametri(new TZqClientDataSet(this)), cdsElencoCedolini(new TZqClientDataSet(this)),
      cdsCedolino(new TZqClientDataSet(this)), cdsVadr(new TZqClientDataSet(this)),
      cdsAppoggio(new TZqClientDataSet(this)), xfrdElencoCedolini(new TZqfrDBDataSet(kElenco, this)),
      xrfPrestampato(new TZqfrDBDataSet(kPrestampato, this)), xfrdElencoCedoliniLul(new TZqfrDBDataSet(kLul, this)),
      xrfRiepilogoLul(new TZqfrDBDataSet(u"xrfRiepilogoLul"_s, this)),
      xfrdCedolino(new TZqfrDBDataSet(u"xfrdCedolino"_s, this)) {
  setObjectName(u"dmZunCedolini"_s);
  if (!dmZunCedolini)
    dmZunCedolini = this;
  cdsParametri->setObjectName(u"cdsParametri"_s);
  cdsElencoCedolini->setObjectName(u"cdsElencoCedolini"_s);
  cdsCedolino->setObjectName(u"cdsCedolino"_s);
  cdsVadr->setObjectName(u"cdsVadr"_s);
  cdsAppoggio->setObjectName(u"cdsAppoggio"_s);
  for (TZqfrDBDataSet *ds : {xfrdElencoCedolini, xrfPrestampato, xfrdElencoCedoliniLul}) {
    ds->DataSet = cdsElencoCedolini;
    ds->SelectForm = u"TfmZunVarMultiSelect"_s;
    ds->ShowSelectForm = true;
    ds->OpenDataSource = false;
    ds->CloseDataSource = true;
    ds->OnBeforeSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) {
      xfrdElencoCedoliniBeforeSelectForm(d, f);
    };
    ds->OnAfterSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) { xfrdElencoCedoliniAfterSelectForm(d, f); };
  }
  xfrdCedolino->DataSet = cdsCedolino;
  xfrdCedolino->OpenDataSource = false;
  xfrdCedolino->CloseDataSource = false;
  xrfRiepilogoLul->DataSet = cdsCedolino;
  xrfRiepilogoLul->SelectForm = u"TfmzunMultiSelect"_s;
  xrfRiepilogoLul->ShowSelectForm = true;
  xrfRiepilogoLul->OpenDataSource = false;
  xrfRiepilogoLul->DoAfterSelect = false;
  xrfRiepilogoLul->OnBeforeSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) {
    xrfRiepilogoLulBeforeSelectForm(d, f);
  };
  // The office answers the payslip wizard; tests may answer in its place.
  ChiediParametri = [](TdmZunCedolini &m) {
    return TfmzunWizard::ExecuteWizard(new TfmzunWizCedolini(), m.cdsParametri, m.cdsVadr, 0);
  };
  cdsElencoCedolini->AfterOpen = [this](TZqClientDataSet &ds) { cdsElencoCedoliniAfterOpen(ds); };
  cdsElencoCedolini->AfterClose = [this](TZqClientDataSet &) { m_corsa.reset(); };
  InstallRowBuilder(cdsElencoCedolini, u"IACOMID"_s,
                    [this](TZqClientDataSet &row) { cdsElencoCedoliniAfterScroll(row); });
  CreaSchedeIndividuali();
  CreaBrogliaccio();
  CreaSchedaFiscale();
  CreaModelloM();
  CreaProspettiAnnuali();
  CreaRitenutaAcconto();
  CreaEstrattiConto();
}

TdmZunCedolini::~TdmZunCedolini() {
  // The list is closed after this module's members are gone.
  cdsElencoCedolini->AfterClose = nullptr;
  fineLetturaSchede();
  if (dmZunCedolini == this)
    dmZunCedolini = nullptr;
}

TZqQuery &TdmZunCedolini::acom() {
  if (!qquAcom) {
    qquAcom = std::make_unique<TZqQuery>();
    TZunUtil::LoadSql(u"QRY_CED_ACOM"_s, *qquAcom);
  }
  return *qquAcom;
}
TZqQuery &TdmZunCedolini::mes() {
  if (!qquMes) {
    qquMes = std::make_unique<TZqQuery>();
    TZunUtil::LoadSql(u"QRY_MES"_s, *qquMes);
  }
  return *qquMes;
}
TZqQuery &TdmZunCedolini::cot() {
  if (!qquCot) {
    qquCot = std::make_unique<TZqQuery>();
    TZunUtil::LoadSql(u"QRY_CED_COT"_s, *qquCot);
  }
  return *qquCot;
}

void TdmZunCedolini::CreaCedolino() {
  // A new record stands on its own: the list of an earlier run no longer filters it.
  if (cdsCedolino->MasterSource())
    cdsCedolino->SetMasterSource(nullptr, QString(), QString());
  DefineCedolino(*cdsCedolino);
}

int TdmZunCedolini::tipo() const {
  return cdsParametri->FieldByName(u"ICOTFONDAMENTALE"_s)->AsInteger();
}

bool TdmZunCedolini::esecuzione() const {
  return cdsParametri->FieldByName(u"ITIPOESECUZIONE"_s)->AsInteger() == 0;
}

bool TdmZunCedolini::IsRistampa() {
  return cdsParametri->FieldByName(u"RISTAMPA"_s)->AsBoolean();
}

bool TdmZunCedolini::IsReportCedolini() const {
  return NomeReport == kElenco || NomeReport == kPrestampato || NomeReport == kLul;
}

// ---------------------------------------------------------------- before the selection

void TdmZunCedolini::xfrdElencoCedoliniBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form) {
  NomeReport = dataSet.objectName();
  Scartati.clear();
  m_compensiNulli.clear();
  m_nomiNulli.clear();
  m_nulliChiesti = false;
  cdsParametri->Close();
  cdsParametri->ClearFieldDefs();
  using T = TZqFieldType;
  for (const char *n : {"ICOTID", "IMESID", "ITIPOESECUZIONE", "ICOTFONDAMENTALE"})
    cdsParametri->AddFieldDef(QString::fromLatin1(n), T::Integer);
  cdsParametri->AddFieldDef(u"BREGSNOTE"_s, T::Memo);
  for (const char *n : {"ICALID", "IVPROID", "ICOSID", "IREGSGRUPPO"})
    cdsParametri->AddFieldDef(QString::fromLatin1(n), T::Integer);
  cdsParametri->AddFieldDef(u"RISTAMPA"_s, T::Boolean);
  cdsParametri->AddFieldDef(u"INAIL_LUL"_s, T::Boolean);
  cdsParametri->CreateDataSet();
  cdsParametri->Append();
  cdsParametri->FieldByName(u"INAIL_LUL"_s)->SetAsBoolean(NomeReport == kLul);
  cdsParametri->FieldByName(u"RISTAMPA"_s)->SetAsBoolean(false);
  cdsParametri->FieldByName(u"ITIPOESECUZIONE"_s)->SetAsInteger(0);
  cdsParametri->FieldByName(u"IREGSGRUPPO"_s)->SetAsInteger(1);
  if (!cdsCedolino->Active())
    CreaCedolino();

  auto *window = dynamic_cast<TfmzunMultiSelect *>(form);
  QString caption = ChiediParametri ? ChiediParametri(*this) : QString();
  bool cancelled = caption.isEmpty();
  if (!cancelled && cdsParametri->State() != TZqDataSetState::Browse)
    cdsParametri->Post();
  if (!cancelled && TzunCalcola::IsEsecuzioneDefinitiva(*cdsParametri) && NomeReport == kLul)
    cancelled = !CheckMeseLul();
  // The basic-pay module is created at start-up: without it the program is
  // broken, and the run stops before anything is written.
  if (!cancelled && tipo() == 1 && !IsRistampa())
    ZQ_ASSERT(calcoloFond(), u"Modulo dei compensi fondamentali non creato (zunMCedolini)"_s);
  if (cancelled) {
    if (window)
      window->SetAnnullaStampa();
    return;
  }
  if (!window)
    return;
  // The category was chosen in the wizard: the window offers its filter only when it was not.
  if (auto *ana = dynamic_cast<TfmzunAnaMultiSelect *>(window))
    ana->SetCategoriaVisible(cdsParametri->FieldByName(u"ICALID"_s)->AsInteger() == 0 || IsRistampa());
  window->setWindowTitle(caption);
  TZqQueryCollection &list = *window->List();
  const int anf = AnnoFinanziarioCorrente->Id();
  const int month = cdsParametri->FieldByName(u"IMESID"_s)->AsInteger();
  const int cotId = cdsParametri->FieldByName(u"ICOTID"_s)->AsInteger();
  if (IsRistampa()) {
    TZunUtil::LoadCommandText(u"QRY_CED_REGS_ANA"_s, list, u"EXECUTE"_s);
    list.SetParam(u"IANFID"_s, anf);
    list.SetParam(u"IMESID"_s, month);
    list.SetParam(u"ICOTID"_s, cotId);
    list.SetParam(u"IDWGID"_s, TZunUtil::GetIstitutoId());
  } else if (IsElencoAnagrafico()) {
    const int cal = cdsParametri->FieldByName(u"ICALID"_s)->AsInteger();
    TZunUtil::LoadCommandText(u"QRY_CED_ANA"_s, list, u"EXECUTE"_s);
    TZunUtil::FormatCollectionSql(
        list, {QString::number(month), QString::number(cotId), cal > 0 ? u"AND (CAL.ICALID=:ICALID)"_s : QString()});
    list.SetParam(u"IANFID"_s, anf);
    list.SetParam(u"IDWGID"_s, TZunUtil::GetIstitutoId());
    if (cal > 0)
      list.SetParam(u"ICALID"_s, cal);
    list.SetParam(u"ISTABID"_s, 1);
  } else {
    TZunUtil::LoadCommandText(u"QRY_CED_VARM_ANA"_s, list, u"EXECUTE"_s);
    list.SetParam(u"IANFID"_s, anf);
    list.SetParam(u"IMESID"_s, month);
    list.SetParam(u"ICOTID"_s, cotId);
    list.SetParam(u"IDWGID"_s, TZunUtil::GetIstitutoId());
  }
}

bool TdmZunCedolini::IsElencoAnagrafico() {
  if (tipo() == 2)
    return true;
  if (tipo() != 1)
    return false;
  TZqClientDataSet accounts;
  TzunCalcola::OpenContiCot(accounts, cdsParametri->FieldByName(u"ICOTID"_s)->AsInteger());
  return !accounts.IsEmpty() && accounts.FieldByName(u"ICOSID"_s)->AsInteger() == 10001;
}

bool TdmZunCedolini::CheckMeseLul() {
  TZqQueryCollection months;
  return TzunCalcolaColl::IsMeseLULChiuso(months, cdsParametri->FieldByName(u"IMESID"_s)->AsInteger());
}

// ---------------------------------------------------------------- after the selection

void TdmZunCedolini::xfrdElencoCedoliniAfterSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form) {
  if (!form || form->ModalResult() != IDOK)
    zqAbort();
  auto *window = dynamic_cast<TfmzunMultiSelect *>(form);
  FillElencoId(window);
  if (IsReportCedolini() && window)
    RunLiquidazione(*window->List());
  cdsCedolino->Close();
  CreaCedolino();
  CopySelezione(dataSet, form);
  // The payslip layouts print each employee's payslip row under the employee's
  // row. The other reports that share this selection (cards, statements,
  // drafts) print their own list: the payslip list may never have been read
  // in this session, and linking to it stopped them with "Campo 'IACOMID'
  // non trovato".
  if (dataSet.DataSet == cdsElencoCedolini)
    cdsCedolino->SetMasterSource(cdsElencoCedolini, u"IACOMID"_s, u"IACOMID"_s);
}

void TdmZunCedolini::RunLiquidazione(TZqClientDataSet &list) {
  TZunElencoCed ids;
  ids.SetDataSet(&list);
  ids.SetList(&ElencoId);
  TzunCalcola::DeleteLiquidazioneSeEsecuzione(Appoggio(), *cdsParametri, &ids);
}

void TdmZunCedolini::cdsElencoCedoliniAfterOpen(TZqClientDataSet &ds) {
  m_corsa.reset();
  m_corsa = std::make_unique<TzunCorsaCalcolo>();
  m_mese.clear();
  m_conto.clear();
  m_cotDesc.clear();
  // The month and the type of the run come from its parameters, not from the
  // list: a run whose list first opens empty still names them in the heading
  // of every payslip it builds.
  if (!cdsParametri->Active())
    return;
  TZqQuery &m = mes();
  m.SetParam(u"IMESID"_s, cdsParametri->FieldByName(u"IMESID"_s)->AsInteger());
  m.Exec();
  if (m.Next())
    m_mese = m.Value(u"SMESLDESC"_s).toString();
  OpenCot();
  if (ds.IsEmpty())
    return;
  m_cassiere = std::make_unique<TZqClientDataSet>();
  TzunCalcola::OpenIstitutoCassiere(*m_cassiere);
  if (IsReportCedolini()) {
    TZqWait *wait = fmZqWait();
    wait->SetOperazione(IsRistampa() ? u"Ristampa cedolini"_s : u"Calcolo cedolini"_s);
    wait->InitProgressBar(ds.RecordCount());
    wait->Show();
  }
}

void TdmZunCedolini::OpenCot() {
  OpenCot(cdsParametri->FieldByName(u"ICOTID"_s)->AsInteger());
}

void TdmZunCedolini::OpenCot(int cotId) {
  m_cotDesc.clear();
  m_conto.clear();
  m_cosId = 0;
  TZqQuery &c = cot();
  c.SetParam(u"ICOTID"_s, cotId);
  c.Exec();
  if (c.Next()) {
    m_cotDesc = c.Value(u"SCOTLDESC"_s).toString();
    // The account the pay is booked on, by name, whole: its expense kind
    // first when the account has one.
    QStringList conto;
    for (const QString &campo : {u"STIMDESCS"_s, u"SCNTDESCS"_s})
      if (const QString nome = c.Value(campo).toString().trimmed(); !nome.isEmpty())
        conto << nome;
    m_conto = conto.join(u' ');
    m_cosId = c.Value(u"ICOSID"_s).toInt();
  }
}

// ---------------------------------------------------------------- per employee

bool TdmZunCedolini::ChiediContinua(const QString &message) {
  return ZqMessageBox(message + u"\r\n"_s + u"\r\n"_s + u"Continuare ?"_s, MB_YESNO | MB_ICONWARNING) == IDYES;
}

void TdmZunCedolini::cdsElencoCedoliniAfterScroll(TZqClientDataSet &row) {
  // The payslip rows follow the list's current row only once it has moved:
  // while the employee is built they are seen whole.
  struct Link {
    TZqClientDataSet *ds, *master;
    ~Link() {
      if (master)
        ds->SetMasterSource(master, u"IACOMID"_s, u"IACOMID"_s);
    }
  } link{cdsCedolino, cdsCedolino->MasterSource()};
  if (link.master)
    cdsCedolino->SetMasterSource(nullptr, QString(), QString());
  // The wait window counts the employees (" (n su m)"); its stop ends the report.
  TZqWait *wait = fmZqWait();
  try {
    wait->StepProgressBar();
  } catch (...) {
    wait->Hide();
    zqAbort();
  }
  if (wait->Position() >= wait->Maximum())
    wait->Hide();
  // A person whose pay came to nothing was answered for the whole run.
  if (m_compensiNulli.contains(row.FieldByName(u"IACOMID"_s)->AsInteger())) {
    chiediCompensiNulli(row);
    return;
  }
  try {
    ElaboraCedolino(row);
  } catch (const EZunLulNonAnnullata &) {
    // The office kept this person's LUL registration: the person is left out
    // of this run, already answered, and the others go on.
    const int id = row.FieldByName(u"IACOMID"_s)->AsInteger();
    Scartati << id;
    removePayslipRow(id);
  } catch (const EZqAbort &) {
    throw;
  } catch (const std::exception &e) {
    // With the connection gone no later employee can be paid either: the run
    // stops with the connection's message instead of asking to go on.
    if (zqIsConnectionLost(QString::fromUtf8(e.what()))) {
      wait->Hide();
      throw;
    }
    handleFailedEmployee(row, e);
  }
  chiediCompensiNulli(row);
}

// A basic-pay run over the whole staff meets many people without salary data
// for the month: they are named together once the list has been gone
// through, with one question for the run instead of one per person.
void TdmZunCedolini::chiediCompensiNulli(TZqClientDataSet &row) {
  if (m_nomiNulli.isEmpty() || m_nulliChiesti || row.RecNo() < row.RecordCount())
    return;
  m_nulliChiesti = true;
  if (!ChiediContinua(u"Compenso nullo:"_s + u"\r\n"_s + m_nomiNulli.join(u"\r\n"_s)))
    zqAbort();
  nienteSeTuttiScartati();
}

void TdmZunCedolini::nienteSeTuttiScartati() {
  // Every employee of the run refused: the office is told there is nothing
  // to print rather than shown the empty form.
  const int candidates = ElencoId.isEmpty() ? cdsElencoCedolini->RecordCount() : int(ElencoId.size());
  if (int(QSet<int>(Scartati.begin(), Scartati.end()).size()) >= candidates)
    TdmZqRptFR::NienteDaStampare();
}

// The failing employee is left out of the print and named; the office chooses
// whether the run goes on.
void TdmZunCedolini::handleFailedEmployee(TZqClientDataSet &row, const std::exception &e) {
  const int id = row.FieldByName(u"IACOMID"_s)->AsInteger();
  Scartati << id;
  removePayslipRow(id);
  QString text = QString::fromUtf8(e.what());
  // The employee is named from the payroll record read, or from the list row (a reprint reads none).
  TZqClientDataSet *named = m_person && !m_person->IsEmpty() && m_person->FieldByName(u"IACOMID"_s)->AsInteger() == id
                                ? m_person.get()
                                : &row;
  QString nome;
  if (named->FindField(u"SANACOGNOME"_s) && named->FindField(u"SANANOME"_s))
    nome = u"%1 %2"_s.arg(named->FieldByName(u"SANACOGNOME"_s)->AsString().trimmed(),
                          named->FieldByName(u"SANANOME"_s)->AsString().trimmed());
  if (cdsParametri->FieldByName(u"ICOTFONDAMENTALE"_s)->AsInteger() == 1 && text == u"Compenso nullo"_s) {
    m_compensiNulli.insert(id);
    m_nomiNulli << (nome.isEmpty() ? QString::number(id) : nome);
    return;
  }
  if (!nome.isEmpty())
    text = u"%1:%2%3"_s.arg(nome, u"\r\n"_s, text);
  if (!ChiediContinua(text))
    zqAbort();
  nienteSeTuttiScartati();
}

void TdmZunCedolini::ElaboraCedolino(TZqClientDataSet &row) {
  if (IsRistampa())
    RistampaCedolino(row);
  else
    BuildCedolino(row);
}

void TdmZunCedolini::removePayslipRow(int acomId) {
  if (!cdsCedolino->Active())
    return;
  if (cdsCedolino->State() != TZqDataSetState::Browse)
    cdsCedolino->Cancel();
  while (cdsCedolino->Locate(u"IACOMID"_s, acomId))
    cdsCedolino->Delete();
}

void TdmZunCedolini::RistampaCedolino(TZqClientDataSet &row) {
  if (!cdsCedolino->Active())
    CreaCedolino();
  const int id = row.FieldByName(u"IACOMID"_s)->AsInteger();
  TZqQuery &q = Appoggio();
  TZunUtil::LoadSql(u"QRY_CED_REGS_SEL"_s, q);
  q.SetParam(u"IREGSID"_s, row.FieldByName(u"IVARMID"_s)->AsInteger());
  q.Exec();
  if (!q.Next())
    return;
  const QByteArray packet = q.Value(u"BCEDCEDOLINO"_s).toByteArray();
  cdsAppoggio->Close();
  try {
    cdsAppoggio->LoadFromBytes(packet, u"BCEDCEDOLINO"_s);
  } catch (const std::exception &) {
    throw EMevCalcola(u"Il cedolino registrato non è leggibile"_s);
  }
  if (!cdsAppoggio->Locate(u"IACOMID"_s, id))
    return;
  removePayslipRow(id);
  cdsCedolino->Append();
  for (int i = 0; i < cdsCedolino->FieldCount(); ++i) {
    TZqField *target = cdsCedolino->Fields(i);
    if (TZqField *source = cdsAppoggio->FindField(target->FieldName()))
      target->SetValue(source->Value());
  }
  cdsCedolino->Post();
}

void TdmZunCedolini::SetIntestazione(TZqClientDataSet &row) {
  Q_UNUSED(row);
  TZqClientDataSet &p = *m_person;
  setCed(u"Es_Fin"_s, AnnoFinanziarioCorrente->GetAnno());
  setCed(u"SMESLDESC"_s, m_mese);
  if (tipo() == 3)
    setCed(u"Tipo_Liquidazione"_s, u"Compensi accessori"_s);
  auto copy = [&](const QString &from, const QString &to) {
    if (TZqField *f = p.FindField(from))
      setCed(to, f->Value());
  };
  for (const QString &n :
       {u"ICALZELMOCODE"_s,    u"SCALLDESC"_s,        u"SCALSDESC"_s,     u"SANACODFISCALE"_s, u"SANACOGNOME"_s,
        u"SANANOME"_s,         u"DACOMINIRAPP"_s,     u"DACOMFINERAPP"_s, u"DANANASCITA"_s,    u"ITNOZELMOCODE"_s,
        u"STNOLDESC"_s,        u"STNOSDESC"_s,        u"IQARZELMOCODE"_s, u"SQARLDESC"_s,      u"SQARSDESC"_s,
        u"FACOMALIQUOTAMAX"_s, u"FACOMALIQUOTAMED"_s, u"SCOMDESC"_s,      u"SABTINDIRIZZO"_s,  u"SPROSIGLA"_s})
    copy(n, n);
  setCed(u"SCAPVALUE"_s, p.FieldByName(u"SCAPVALUE"_s)->AsString().left(5));
  setCed(u"SANACAGCODE"_s, TZunUtil::NormalizeInteger(p.FieldByName(u"SANACAGCODE"_s)->AsString()));
  const QString born = p.FieldByName(u"COM_NAS_SCOMDESC"_s)->AsString();
  setCed(u"COM_NAS_SCOMDESC"_s, born.isEmpty() ? p.FieldByName(u"STA_NAS_SSTADESC"_s)->AsString() : born);
  setCed(u"SREGDESC"_s, p.FieldByName(u"SREPADESCRIZIONE"_s)->Value());
  setCed(u"Conto"_s, m_conto);
  setCed(u"SCOTLDESC"_s, m_cotDesc);
  QString coordinates, text;
  TZqClientDataSet branch;
  TzunCalcola::GetModalitaPagamento(p, m_cassiere ? *m_cassiere : branch, coordinates, text, branch);
  setCed(u"CoordBanca"_s, text.left(255));
  setCed(u"CoordCC"_s, coordinates.left(40));
}

void TdmZunCedolini::BuildCedolino(TZqClientDataSet &row) {
  const int id = row.FieldByName(u"IACOMID"_s)->AsInteger();
  if (!cdsCedolino->Active())
    CreaCedolino();
  // The report may pass over the rows more than once: each employee is built,
  // and registered, once per run.
  if (cdsCedolino->Locate(u"IACOMID"_s, id))
    return;

  m_person = std::make_unique<TZqClientDataSet>();
  TZqQuery &a = acom();
  a.SetParam(u"IACOMID"_s, id);
  a.OpenInto(*m_person);
  m_person->First();
  if (m_person->IsEmpty())
    throw EMevCalcola(u"Dati del dipendente non trovati"_s);

  // The engines' parameters for this person.
  cdsAppoggio->Close();
  cdsAppoggio->ClearFieldDefs();
  for (const char *n : {"IACOMID", "IANFID", "IMESID", "ICOTID", "IREGSGRUPPO", "IVPROID", "ITIPOESECUZIONE"})
    cdsAppoggio->AddFieldDef(QString::fromLatin1(n), TZqFieldType::Integer);
  cdsAppoggio->AddFieldDef(u"BREGSNOTE"_s, TZqFieldType::Memo);
  cdsAppoggio->AddFieldDef(u"INAIL_LUL"_s, TZqFieldType::Boolean);
  cdsAppoggio->CreateDataSet();
  cdsAppoggio->Append();
  cdsAppoggio->FieldByName(u"IACOMID"_s)->SetAsInteger(id);
  cdsAppoggio->FieldByName(u"IANFID"_s)->SetAsInteger(AnnoFinanziarioCorrente->Id());
  for (const char *n : {"IMESID", "ICOTID", "IREGSGRUPPO", "IVPROID", "ITIPOESECUZIONE", "BREGSNOTE", "INAIL_LUL"})
    cdsAppoggio->FieldByName(QString::fromLatin1(n))
        ->SetValue(cdsParametri->FieldByName(QString::fromLatin1(n))->Value());
  cdsAppoggio->Post();

  // One transaction scope for the person: a failure anywhere leaves the
  // previous registration whole; a simulation is rolled back once the payslip
  // is built. In the run's own transaction a registered person is stored for
  // good at once, before the next one.
  TzunCorsaCalcolo::Persona tr;
  tr.Start();
  cdsCedolino->Append();
  setCed(u"Simulazione"_s, !esecuzione());
  setCed(u"IACOMID"_s, id);
  for (const QString &n : {u"ICALID"_s, u"ITNOID"_s, u"IQARID"_s})
    if (m_person->FieldByName(n)->IsNull())
      throw EMevCalcola(u"Categoria, Posizione giuridica e Qualifica sono obbligatori"_s);
  SetIntestazione(row);
  switch (tipo()) {
  case 3:
    dmZunAccCalcola->xqcVacr->Close();
    BuildCedolinoAcc(row);
    break;
  case 1:
    ZQ_ASSERT(calcoloFond(), u"Modulo dei compensi fondamentali non creato (zunMCedolini)"_s);
    calcoloFond()->CloseDataSets();
    BuildCedolinoFond(row);
    break;
  default:
    dmZunCollCalcola->CloseDataSets();
    if (cdsParametri->FieldByName(u"INAIL_LUL"_s)->AsBoolean()) {
      TdmZunCollCalcola::CheckParametriINAIL();
      TdmZunCollCalcola::SetParametriINAIL(*cdsCedolino);
    }
    BuildCedolinoColl(row);
    break;
  }
  cdsCedolino->Post();
  if (esecuzione()) {
    registra(row);
    tr.Commit();
  } else {
    tr.Rollback();
  }
}

void TdmZunCedolini::registra(TZqClientDataSet &row) {
  cdsCedolino->Locate(u"IACOMID"_s, row.FieldByName(u"IACOMID"_s)->AsInteger());
  switch (tipo()) {
  case 3:
    dmZunAccCalcola->RegistraVariazioni(*cdsAppoggio, *m_person, cdsCedolino, *cdsAppoggio);
    break;
  case 1:
    calcoloFond()->RegistraVariazione(*cdsAppoggio, *m_person, *cdsCedolino, *cdsAppoggio);
    calcoloFond()->CloseDataSets();
    break;
  default:
    dmZunCollCalcola->RegistraVariazione(*cdsAppoggio, *m_person, *cdsCedolino, *cdsAppoggio);
    dmZunCollCalcola->CloseDataSets();
    break;
  }
}

void TdmZunCedolini::BuildCedolinoColl(TZqClientDataSet &row) {
  Q_UNUSED(row);
  TdmZunCollCalcola &coll = *dmZunCollCalcola;
  coll.BuildCedolino(*cdsAppoggio, *m_person);
  TZqClientDataSet &regs = *coll.cdsCedRegs;
  TZqClientDataSet &items = *coll.cdsVacr;
  int line = 1;
  AddVoci(items, line);
  AddRitenuteVarie(*coll.xqcRerv, line);
  int pa = 1, fisc = 1, add = 4;
  struct Separata {
    bool &flag;
    ~Separata() { flag = false; }
  } separata{m_gestioneSeparata};
  m_gestioneSeparata = TMevCalcola::IsTipoGestioneSeparata(m_person->FieldByName(u"ITNOID"_s)->AsInteger());
  AddRitenutePrevidenziali(*coll.xqcVarr, nullptr, false, pa);
  AddRitenuteIrpef(*coll.xqcVarr, coll.xqcADet, fisc);
  AddAddizionali(*coll.xqcVarr, add);
  if (TMevCalcola::LocateCodice(*coll.xqcVarr, u"IRICEID"_s, 7))
    setCed(u"Detrazioni"_s, coll.xqcVarr->FieldByName(u"FVARRDETRAZIONI"_s)->AsCurrency().toDouble());
  setCedCur(u"TotaleNetto"_s, regs.FieldByName(u"FREGSTOTALENETTO"_s)->AsCurrency());
  setCedCur(u"TotaleLordo"_s, regs.FieldByName(u"FREGSTOTALELORDO"_s)->AsCurrency());
  setCedCur(u"TotaleRitenutePA"_s, regs.FieldByName(u"FREGSTOTRITPADIP"_s)->AsCurrency());
  SetConguaglio(coll.xqcCong);
  setCedCur(u"TotaleRitenute"_s, Currency::fromDouble(cdsCedolino->FieldByName(u"Conguaglio"_s)->AsFloat()) +
                                     cedCur(u"TotaleRitenutePA"_s) + cedCur(u"TotaleRitIRPEF"_s) +
                                     cedCur(u"RitenutaFisc_04"_s) + cedCur(u"RitenutaFisc_05"_s) +
                                     cedCur(u"RitenutaFisc_06"_s) + GetTotaleTrattenute());
  setCed(u"Note"_s, regs.FieldByName(u"BREGSNOTE"_s)->AsString());
  if (coll.xqcADet->Active() && !coll.xqcADet->IsEmpty()) {
    coll.xqcADet->First();
    SetDetrazioni(*coll.xqcADet, coll.xqcADet->FieldByName(u"IADETFIGLI"_s)->AsInteger());
  }
  SetPosizioniEnti();
}

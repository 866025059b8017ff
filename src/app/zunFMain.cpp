#include "zunFMain.h"
#include "MevCLog.h"
#include "MevUErrorBox.h"
#include "ZqApplication.h"
#include "ZqAttItem.h"
#include "ZqConnection.h"
#include "ZqLink.h"
#include "ZqMessages.h"
#include "ZqParams.h"
#include "ZqPaths.h"
#include "ZqRptFR.h"
#include "ZqRptPreview.h"
#include "ZqRptTree.h"
#include "ZqSideBar.h"
#include "ZunUUtil.h"
#include "mevCQueryText.h"
#include "mevUUtil.h"
#include "zunCCCNL.h"
#include "zunCLogAzioni.h"
#include "zunCRpt.h"
#include "zunFMultiSelect.h"
#include "zunFTabCCNL.h"
#include "zunMAccCalcola.h"
#include "zunMAttivazioni.h"
#include "zunMCURpt.h"
#include "zunMCedolini.h"
#include "zunMCollCalcola.h"
#include "zunMConnessione.h"
#include "zunMConta.h"
#include "zunMCu.h"
#include "zunMFondCalcola.h"
#include "zunMLulInail.h"
#include "zunMParams.h"
#include "zunMRptAnagrafica.h"
#include "zunMRptCert.h"
#include "zunMRptDm10.h"
#include "zunMRptInd.h"
#include "zunMRptRiepiloghi.h"
#include "zunUIstituto.h"
#include "zunUProgramma.h"
#include <algorithm>

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QScreen>
#include <QThread>
#include <QTreeWidget>

TfmzunMain *fmzunMain = nullptr;

namespace {
// The engine writes its decisions into the program's action log.
class TzunLogCorrente : public TzunLogAzioni {
public:
  void SetActionCode(const QString &code) override {
    if (LogCorrente)
      LogCorrente->SetActionCode(code);
  }
  bool Write(const QString &description, const QString &detail) override {
    return LogCorrente && LogCorrente->Write(description, detail);
  }
};
TzunLogCorrente g_logCorrente;
} // namespace

void ShowAppException(const std::exception_ptr &error) {
  TMevErrorBox::Show(error);
}

TfmzunMain::TfmzunMain(QWidget *parent) : TfmZqMDIMain(parent) {
  setObjectName(QStringLiteral("fmzunMain"));
  if (!fmzunMain) {
    fmzunMain = this;
    TzunProgramma::MainWindow = this;
  }
  tvTabelle = new QTreeWidget(this);
  tvTabelle->setObjectName(QStringLiteral("tvTabelle"));
  tvTabelle->setIndentation(35);
  tvTabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A long table name scrolls sideways rather than losing its end.
  tvTabelle->header()->setStretchLastSection(false);
  tvTabelle->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  tvTabelle->hide();
  dmReport = new TdmZqRptFR(this);
  dmReport->setObjectName(QStringLiteral("dmZqRptFR"));

  // The command registry, with the menu definition.
  auto *registry = new TdmzunAttivazioni(nullptr);
  registry->SetMainWindow(this);
  registry->LoadAttivazioni(tvTabelle);

  // Panels 1 to 3: school, financial year, school year.
  AddStatusPanel(300);
  AddStatusPanel(100);
  AddStatusPanel(100);
  SetPanelProvider([this](int i) { return UpdatePanel(i); });
  HelpFile = QStringLiteral("Compensi.chm");
  registry->SetContainer(SideBar());

  lkMain->Area = QStringLiteral("xayPersonale");
  lkMain->ManualFile = QStringLiteral("Compensi.pdf");
  lkMain->Version = TMevQueryText::ProgramVersion();
  lkMain->ParamManager = dmZunParams ? dmZunParams->ParamManager() : nullptr;
  lkMain->NewsFile = TZunUtil::GetEtcDir() + QStringLiteral("Zun_notizie.pdf");

  xasNotizie.setObjectName(QStringLiteral("xasNotizie"));
  xasNotizie.Document = true;
  xasNotizie.WaitEndOfProcess = false;

  // ---- menu File
  acLoadQuery = new QAction(QStringLiteral("Carica query"), this);
  acLoadQuery->setObjectName(QStringLiteral("acLoadQuery"));
  connect(acLoadQuery, &QAction::triggered, this, [] {
    // The developer's readable texts, loaded without certification.
    TMevQueryText *qt = QueryTextCorrente();
    qt->Clear();
    qt->SetCertificationRequired(false);
    qt->LoadSourceFolder(TdmzunConnessione::DeveloperSqlFolder());
  });
  ac800 = new QAction(QStringLiteral("Ris. 1024"), this);
  ac800->setObjectName(QStringLiteral("ac800"));
  connect(ac800, &QAction::triggered, this, [this] {
    showNormal();
    setGeometry(0, 0, 1024, 750);
  });
  acAggReport = new QAction(QStringLiteral("Aggiorna report"), this);
  acAggReport->setObjectName(QStringLiteral("acAggReport"));
  acAggReport->setVisible(false);
  connect(acAggReport, &QAction::triggered, this, [this] {
    if (dmzunConnessione)
      dmzunConnessione->ImportReports(true);
    if (dmzunAttivazioni && dmzunAttivazioni->ReportTree())
      dmzunAttivazioni->ReportTree()->Reload();
    FitSideBar();
  });
  QAction *first = FileMenu()->actions().value(0);
  FileMenu()->insertActions(first, {acLoadQuery, ac800, acAggReport});
  FileMenu()->insertSeparator(first);

  // ---- menu Aiuto: the note documents
  acFaq = new QAction(QStringLiteral("Faq"), this);
  acFaq->setObjectName(QStringLiteral("acFaq"));
  acFaq->setVisible(false);
  QAction *about = HelpMenu()->actions().value(0);
  HelpMenu()->insertAction(about, acFaq);
  static const char *const names[] = {
      "acBonus66", "acEsami",    "acCU", "NoteinvioModelloM1", "NoteperConguaglioContributivoeFiscale1", "acBanche",
      "acFiscale", "acNotePrec", "acLul"};
  const QList<Note> notes = Notes();
  for (int i = 0; i < notes.size(); ++i) {
    auto *a = new QAction(notes[i].caption, this);
    a->setObjectName(QString::fromLatin1(names[i]));
    const bool cu = a->objectName() == QLatin1String("acCU");
    const Note note = notes[i];
    connect(a, &QAction::triggered, this,
            [this, note, cu] { OpenNote(cu ? NoteCedolinoUnico(TdmZunCu::GetTipoScuola()) : note.file, note.folder); });
    HelpMenu()->insertAction(about, a);
    if (a->objectName() == QLatin1String("acLul"))
      acLul = a;
  }
  HelpMenu()->insertSeparator(about);

  // A support request: the layout goes back to the first one, once.
  const QString check = TZunUtil::GetEtcDir() + QStringLiteral("Check.txt");
  if (QFileInfo::exists(check)) {
    ResetLayout();
    QFile::remove(check);
    QThread::msleep(1000);
  }
  UpdateActions();
}

TfmzunMain::~TfmzunMain() {
  zunUnregisterMultiSelectForms();
  TZqAttReport::SetRunner(nullptr);
  if (fmzunMain == this) {
    fmzunMain = nullptr;
    TzunProgramma::MainWindow = nullptr;
  }
}

QList<TfmzunMain::Note> TfmzunMain::Notes() {
  return {
      {QStringLiteral("Note Bonus DL 66"), QStringLiteral("zun_Bonus_DL66.pdf"), QString()},
      {QStringLiteral("Note su Esami di Stato"), QStringLiteral("Zun_Esami.pdf"), QString()},
      {QStringLiteral("Note su Cedolino Unico"), NoteCedolinoUnico(1), QString()},
      {QStringLiteral("Note invio Modello M"), QStringLiteral("zun_ModelloM.pdf"), QString()},
      {QStringLiteral("Note su Accessori Fuori Sistema"), QStringLiteral("zun_AccessoriFuoriSistema.pdf"), QString()},
      {QStringLiteral("Note produzione file per le Banche"), QStringLiteral("Zun_Banche.pdf"), QString()},
      {QStringLiteral("Manuale Gestione Fiscale"), QStringLiteral("Fiscale.pdf"),
       zqRootPath(QStringLiteral("doc/man")) + QLatin1Char('/')},
      {QStringLiteral("Notizie sugli aggiornamenti precedenti"), QStringLiteral("Zun_Notizie_prec.pdf"), QString()},
      {QStringLiteral("Note su libro Unico del Lavoro"), QStringLiteral("Zun_Libro_Unico_Lavoro.pdf"), QString()},
  };
}

QString TfmzunMain::NoteCedolinoUnico(int tipoScuola) {
  return tipoScuola == 1 ? QStringLiteral("Zun_Cedolino_Unico.pdf") : QStringLiteral("Zun_Cedolino_Unico_Afam.pdf");
}

QAction *TfmzunMain::Action(const QString &name) const {
  return findChild<QAction *>(name);
}

QString TfmzunMain::FormatAnnoScolastico(const QVariant &id) {
  bool ok = false;
  int n = id.toString().trimmed().toInt(&ok);
  if (!ok || n <= 0)
    return QString();
  // School years are kept by id (year of September - 1969) or by year.
  n = TmevAnnoFinanziario::IdToAnno(n);
  return QStringLiteral("%1/%2").arg(n).arg(n + 1);
}

QString TfmzunMain::UpdatePanel(int index) {
  const QString anno = AnnoFinanziarioCorrente->GetAnno();
  QString caption = QStringLiteral("Paveno - E.F. ") + anno;
  if (dmzunAttivazioni && dmzunAttivazioni->IsExtendedMode() && qqoZqGlobConn)
    caption += QStringLiteral("  (") + qqoZqGlobConn->Database() + QLatin1Char(')');
  setWindowTitle(caption);
  switch (index) {
  case 0:
    return QStringLiteral("Istituto: ") +
           zunIstituto::Descrizione(xgvmGlobalVar()->GetParams(QStringLiteral("ZQUP_DwgId")));
  case 1:
    return QStringLiteral("Es.Fin.: ") + anno;
  case 2:
    return QStringLiteral("A.S.: ") + FormatAnnoScolastico(xgvmGlobalVar()->GetParams(QStringLiteral("ZQUP_AnsId")));
  default:
    return QString();
  }
}

void TfmzunMain::OpenNote(const QString &fileName, const QString &folder) {
  xasNotizie.Directory = folder.isEmpty() ? TZunUtil::GetEtcDir() : folder;
  xasNotizie.FileName = fileName;
  xasNotizie.Execute();
}

void TfmzunMain::ChooseTabellaCCNL() {
  // Asked only while a table is fixed: the office confirms it or goes back to
  // the table in force at each date.
  if (CCNLCorrente)
    CCNLCorrente->SetTabellaScelta(SelectTabellaCCNL(false));
}

void TfmzunMain::CloseReportDataSets() {
  // Tag 1 marks the datasets that stay open across reports.
  TMevUtil::CloseDataSets(dmZunAccCalcola);
  TMevUtil::CloseDataSets(dmZunCedolini);
  TMevUtil::CloseDataSets(dmZunCollCalcola);
  TMevUtil::CloseDataSets(dmZunFondCalcola);
  TMevUtil::CloseDataSets(dmzunRptAnagrafica);
  TMevUtil::CloseDataSets(dmZunRptCert);
  TMevUtil::CloseDataSets(dmZunRptDm10);
  TMevUtil::CloseDataSets(dmzunRptRiepiloghi);
}

void TfmzunMain::ReportAfterPrint() {
  CloseReportDataSets();
  if (m_prevAfterPrint)
    m_prevAfterPrint();
}

void TfmzunMain::prepareReports() {
  CreateReportBridge(dmReport);
  // Report commands of the side bar and the "Stampe" tree open through the
  // bridge; a report whose layout is not delivered yet says so like any other
  // command that is not built.
  TZqAttReport::SetRunner([this](TZqAttReport &item) {
    const auto stored = dmReport->Definitions();
    if (std::none_of(stored.begin(), stored.end(), [&](const TZqRptDefinition &d) { return d.id == item.ReportId; }))
      zqNotAvailable(item);
    zunRpt->PreviewReport(item.ReportId);
  });
  // Modules whose datasets are no report's business: the calculation
  // engine, the connection, the parameters and the command registry.
  for (const char *pattern : {"dmwosDataSets*", "dmZunFondCalcola*", "dmZunAccCalcola*", "dmZunCollCalcola*",
                              "dmZunOreEccedenti*", "dmzunConnessione*", "dmZunParams*", "dmZunAttivazioni*"})
    dmReport->AddExcludedModule(QString::fromLatin1(pattern));
  for (QObject *module :
       std::initializer_list<QObject *>{dmZunCedolini, dmzunRptRiepiloghi, dmzunRptAnagrafica, dmZunRptDm10,
                                        dmZunRptCert, dmZunConta, dmZunRptInd, dmZunCURpt})
    if (module)
      dmReport->AddReportModule(module);
  // Installed once: a second first activation (after a failed one) must not
  // chain the handler onto itself.
  if (!m_reportHooked) {
    m_prevAfterPrint = dmReport->OnEndReport;
    dmReport->OnEndReport = [this] { ReportAfterPrint(); };
    dmReport->OnBeginReport = [this] { CloseReportDataSets(); };
    m_reportHooked = true;
  }
  zunRegisterMultiSelectForms();
  zqInstallRptWidgetPresenter();
}

void TfmzunMain::UpdateActions() {
  const bool developer = QFileInfo(TdmzunConnessione::DeveloperSqlFolder()).isDir();
  acLoadQuery->setVisible(developer);
  ac800->setVisible(developer);
  acAggReport->setVisible(dmzunAttivazioni && dmzunAttivazioni->IsExtendedMode());
  // The note of the Libro Unico del Lavoro shows once the school keeps it
  // (its LUL parameters exist); without a database it stays hidden.
  bool lul = false;
  try {
    lul = qqoZqGlobConn && qqoZqGlobConn->Connected() && IsLulAbilitato();
  } catch (const std::exception &) {
    lul = false;
  }
  FreeLulInail();
  acLul->setVisible(lul);
}

void TfmzunMain::FormShow() {
  TfmZqMDIMain::FormShow();
  const QScreen *s = screen();
  if (s && s->geometry().height() >= 768)
    SetSideBarWidth(200);
  else
    SetSideBarVisible(false); // a low screen keeps the room for the windows
}

void TfmzunMain::FormActivate() {
  if (!dmzunConnessione || dmzunConnessione->Connected() || m_ready)
    return;
  firstActivation();
}

void TfmzunMain::firstActivation() {
  // The error handler comes first, so that whatever fails below is shown by it.
  if (TZqApplication *app = TZqApplication::Instance())
    app->SetErrorHandler(ShowAppException);
  showMaximized();
  try {
    if (!dmzunConnessione->OpenDatabase()) {
      close(); // refused check or login: the program ends
      return;
    }
    dmzunAttivazioni->BuildMenu(tvTabelle);
    if (SideBar()->PageCount() > 0)
      SideBar()->SetActivePage(0);
    // The pages came after the window was shown: the bar is made wide enough
    // for their captions now.
    FitSideBar();
    dmzunAttivazioni->StartUp();
    RefreshPanels();
    prepareReports();
    ChooseTabellaCCNL();
    delete LogCorrente;
    LogCorrente = new TLog;
    zunSetLogAzioni(&g_logCorrente);
    UpdateActions();
    m_ready = true;
  } catch (...) {
    endAfterFailure(std::current_exception());
  }
}

void TfmzunMain::endAfterFailure(const std::exception_ptr &error) {
  // A program half started (no menu, no year, no log) must not be used: the
  // error is shown and the program ends.
  ShowAppException(error);
  if (dmzunConnessione)
    dmzunConnessione->CloseConnection();
  close();
}

void TfmzunMain::FormClose() {
  TfmZqMDIMain::FormClose();
  if (dmzunConnessione)
    dmzunConnessione->CloseConnection();
}

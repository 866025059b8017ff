#include "zunMAttivazioni.h"
#include "JuvfAbilitazioni.h"
#include "MevCExcept.h"
#include "MevFCdsSearch.h"
#include "MevFMostraSer.h"
#include "MevFlog.h"
#include "MevUErrorBox.h"
#include "ZqAttShell.h"
#include "ZqBusyCursor.h"
#include "ZqClassRegistry.h"
#include "ZqConnection.h"
#include "ZqDataSet.h"
#include "ZqDmConnection.h"
#include "ZqFAnaFilter.h"
#include "ZqFAnagrafica.h"
#include "ZqImages.h"
#include "ZqMDIMain.h"
#include "ZqMessages.h"
#include "ZqParams.h"
#include "ZqPaths.h"
#include "ZqQuery.h"
#include "ZqRptTree.h"
#include "ZqSideBar.h"
#include "ZqTransaction.h"
#include "ZqUParamManager.h"
#include "ZunFAComGrid.h"
#include "ZunFNuovoAnno.h"
#include "ZunFWizImpServizi.h"
#include "ZunMAbilitazioni.h"
#include "ZunMCv.h"
#include "ZunUIBAN.h"
#include "ZunUUtil.h"
#include "mevCQueryText.h"
#include "zunCCalcolaAnno.h"
#include "zunFAcconti.h"
#include "zunFCvMostraSer.h"
#include "zunFCvWIzImpServizi.h"
#include "zunFETabCompensi.h"
#include "zunFImpServizi.h"
#include "zunFMain.h"
#include "zunFMvia.h"
#include "zunFRegsStorico.h"
#include "zunFTabella.h"
#include "zunFVaes.h"
#include "zunFVarAcc.h"
#include "zunFVarColl.h"
#include "zunFVarFond.h"
#include "zunFVarQuadro.h"
#include "zunMAddIrpef.h"
#include "zunMAttOru.h"
#include "zunMConnessione.h"
#include "zunMCu.h"
#include "zunMCvImpServizi.h"
#include "zunMIVC.h"
#include "zunMImpServizi.h"
#include "zunMLulInail.h"
#include "zunMParams.h"
#include "zunMTabelleFiscali.h"
#include "zunMTabelleRiferimento.h"
#include "zunMTabelleRitenute.h"
#include "zunRCal.h"
#include "zunRCongBase.h"
#include "zunRCuCodici.h"
#include "zunRCvVape.h"
#include "zunRDipa.h"
#include "zunRMans.h"
#include "zunRMati.h"
#include "zunRQar.h"
#include "zunRRegsOneri.h"
#include "zunRRegsStorico.h"
#include "zunRScheda.h"
#include "zunRTno.h"
#include "zunRUff.h"
#include "zunUProgramma.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSet>
#include <QTreeWidget>
#include <memory>

TdmzunAttivazioni *dmzunAttivazioni = nullptr;

namespace {

// The windows and frames that the commands of the program open, those built
// and those still to come. The menu file may name only these.
const char *const kClasses[] = {
    "TfmZunAComGrid", "TfmJuvAbilita", "TfmZunVarQuadroFond", "TfmZunVarQuadroAcc", "TfmZunVarQuadroColl",
    "TfmZunAcconti", "TfmzunRegsStorico", "TfmZunCUAcomGrid", "TfmZunCUFileGes", "TfmZunCUFondiAcc", "TfmZunCUCru",
    "TfmZunCuFuoriSistema", "TfmZunCvcAcomGrid", "TfmZunCVFileGes", "TfmZunCvFondi", "TfmZunImport",
    "TfmZunImportCheck", "TfmZunCruAna", "TfmZunCruPro", "TfmZunCruSupp", "TfmTabFeste", "TfmzunAddComAgg",
    "TfmzunAddRegAgg", "TfmZunAggStip", "TfmMevLog", "TfmzunRegsPre96",
    // the "Tabelle" page
    "TfmzunRica", "TfmzunRiceAppl", "TfmzunIrpf", "TfmzunAdRe", "TfmzunRiceDes", "TfmzunRitv", "TfmzunCogrAcc",
    "TfmzunCogrFond", "TFmZunCCNLStip", "TFmZunCCNLCIA", "TFmZunCCNLRPD", "TFmZunCCNLPER", "TFmZunCCNV", "TFmZunCCNU",
    "TfmZunOepa", "TfmzunTdla", "TfmzunTdco", "TfmzunTdfa", "TfmzunTDed", "TfmZunAssNucFam", "TfmzunCotAcc",
    "TfmzunComrDes", "TfmZunETabCompensi", "TfmzunTaco", "TfmzunParSciopero", "TfmzunMvia", "TfmzunMdia", "TfmzunMdqu",
    "TfmzunMqri", "TfmzunCoat", "TfmzunPacoTutti", "TfrZunMati", "TfrZunMans", "TfrZunUff", "TfrZunDipa", "TfrZunCal",
    "TfrZunTno", "TfrZunQar", "TfrZunCuCutc", "TfrZunCuCuts", "TfrZunCuQar", "TfrZunCuComr"};

int intParam(const char *name) {
  bool ok = false;
  const int v = xgvmGlobalVar()->GetParams(QString::fromLatin1(name)).toString().trimmed().toInt(&ok);
  return ok ? v : 0;
}

// A number of the menu file, whatever type the file gave its field; `ok`
// false when the value is not a whole number.
int menuNumber(TZqField *f, bool &ok) {
  ok = true;
  if (f->IsNull())
    return 0;
  if (f->Def().type == TZqFieldType::Integer)
    return f->AsInteger();
  const int v = f->AsString().trimmed().toInt(&ok);
  return ok ? v : 0;
}

QString entryName(TZqClientDataSet &ds) {
  const QString name = ds.FieldByName(QStringLiteral("NomeAttivazione"))->AsString();
  const QString caption = ds.FieldByName(QStringLiteral("Descrizione"))->AsString();
  if (name.isEmpty())
    return QStringLiteral("\"%1\"").arg(caption);
  return caption.isEmpty() ? QStringLiteral("\"%1\"").arg(name) : QStringLiteral("\"%1\" (%2)").arg(name, caption);
}

QString binDir() {
  return zqRootPath(QStringLiteral("bin")) + QLatin1Char('/');
}

// The command line of the sibling programs: the three values of the connection.
// The three connection values of an outside program: the database, the user and,
// left empty, the password, which travels with the user in the program's
// environment (ISC_USER, ISC_PASSWORD) where other users of the machine cannot
// read it, as they can read any command line.
QString connectionParams() {
  const TZqConnection *c = qqoZqGlobConn;
  return QStringLiteral("\"%1\" \"%2\" \"\"").arg(c ? c->Database() : QString(), c ? c->User() : QString());
}

// What the companion program receives of the open connection: the one place
// that decides how the connection values reach it.
QString vubConnectionParams() {
  return connectionParams();
}

int annoCorrente() {
  return AnnoFinanziarioCorrente->GetAnno().toInt();
}

// Brings a child window of the main window to the front.
void toFront(QWidget *w) {
  for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
    if (auto *sub = qobject_cast<QMdiSubWindow *>(p)) {
      if (auto *main = qobject_cast<TfmZqMDIMain *>(sub->window())) {
        main->BringToFront(sub);
        return;
      }
      if (sub->mdiArea())
        sub->mdiArea()->setActiveSubWindow(sub);
      break;
    }
  w->raise();
  w->activateWindow();
}

} // namespace

TdmzunAttivazioni::TdmzunAttivazioni(QObject *owner)
    : TdmZqAttivazioni(owner), cdsAttivazioni(new TZqClientDataSet(this)), m_attOru(new TdmZunAttOru(this)) {
  setObjectName(QStringLiteral("dmzunAttivazioni"));
  cdsAttivazioni->setObjectName(QStringLiteral("cdsAttivazioni"));
  if (!dmzunAttivazioni) {
    dmzunAttivazioni = this;
    TzunProgramma::SetTabellaCaption = [this](QWidget *form) { SetTabellaCaption(form); };
    // An exam without the session's table of its year: the table's window
    // opens for the office to fill it in, then the exam dialog tries again.
    TfmZunVaesBase::OpenEsamiModal = [this] { OpenEsamiModal(); };
    zunPagine::ModalitaEstesa() = [] { return dmzunAttivazioni && dmzunAttivazioni->IsExtendedMode(); };
  }
  // The registry works on a parameters module of its own, which takes the
  // place of the one made before it for as long as the registry lives.
  m_previousParams = dmZunParams;
  dmZunParams = nullptr;
  m_params = new TdmZunParams(nullptr);
  RegisterClasses();
}

TdmzunAttivazioni::~TdmzunAttivazioni() {
  if (dmzunAttivazioni == this) {
    dmzunAttivazioni = nullptr;
    TzunProgramma::SetTabellaCaption = nullptr;
    TfmZunVaesBase::OpenEsamiModal = nullptr;
  }
  if (m_reportTree && !m_reportTree->parent())
    delete m_reportTree.data();
  delete m_params.data();
  if (!dmZunParams)
    dmZunParams = static_cast<TdmZunParams *>(m_previousParams.data());
}

TdmZunParams *TdmzunAttivazioni::Params() const {
  return static_cast<TdmZunParams *>(m_params.data());
}

void TdmzunAttivazioni::RegisterClasses() {
  TfmMevLog::Register();
  TfmMevRicerca::Register();
  TfmZunTabella::Register();
  TfrZunMans::Register();
  TfrZunUff::Register();
  TfrZunRegsVert::Register();
  TfrZunRegsOneri::Register();
  TfrZunMati::Register();
  TfrZunDipa::Register();
  TfrZunQar::Register();
  TfrZunCuCodici::Register();
  TfrZunCal::Register();
  TfrZunTno::Register();
  zunTabelleFiscali::RegisterClasses();
  zunTabelleRitenute::RegisterClasses();
  zunTabelleRiferimento::RegisterClasses();
  TfmZunVarQuadro::Register();
  TfmZunVarAcc::Register();
  TfmZunVarFond::Register();
  TfmZunVarColl::Register();
  TfrZunCongBase::Register();
  TfmZunAcconti::Register();
  TfmzunMvia::Register();
  TfmZunETabCompensi::Register();
  TfmZunAComGrid::Register();
  TfmJuvAbilita::Register();
  TfmZunRegsStorico::Register();
  TfrZunRegsStorico::ComandoPre96 = [] {
    return dmzunAttivazioni ? qobject_cast<TZqAttForm *>(dmzunAttivazioni->FindItem(QStringLiteral("xafRegsPre96")))
                            : nullptr;
  };
}

bool TdmzunAttivazioni::IsKnownClass(const QString &className) {
  if (zqIsClassRegistered(className))
    return true;
  for (const char *c : kClasses)
    if (className.compare(QLatin1String(c), Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

QString TdmzunAttivazioni::MenuFile() {
  return TZunUtil::GetEtcDir() + QStringLiteral("zun_Attivazioni.xml");
}

// ---- reading the menu file

TZqAttItem *TdmzunAttivazioni::makeItem(const QString &kind, const QString &name) {
  TZqAttItem *item = nullptr;
  if (kind == QLatin1String("FINESTRA") || kind == QLatin1String("TABELLA"))
    item = new TZqAttForm;
  else if (kind == QLatin1String("PROGRAMMA"))
    item = new TZqAttShell;
  else if (kind == QLatin1String("COMANDO"))
    item = new TZqAttComponent;
  else if (kind == QLatin1String("STAMPA"))
    item = new TZqAttReport;
  if (item) {
    item->setObjectName(name);
    item->setProperty("zunTabella", kind == QLatin1String("TABELLA"));
    AddItem(item);
  }
  return item;
}

void TdmzunAttivazioni::addFallbackCommands() {
  // Without its menu the program still changes its year and shows its log.
  if (!FindPage(QStringLiteral("xpgTools")))
    AddPage(QStringLiteral("xpgTools"), QStringLiteral("Strumenti"), 1000, true, true);
  if (!FindItem(QStringLiteral("xafParams"))) {
    TZqAttItem *p = makeItem(QStringLiteral("COMANDO"), QStringLiteral("xafParams"));
    p->Caption = QStringLiteral("Parametri");
    p->Page = QStringLiteral("xpgTools");
    p->Order = 10;
    p->Icon = zqDefaultImage(QStringLiteral("PARAMETRI"));
  }
  if (!FindItem(QStringLiteral("xafLog"))) {
    auto *l = static_cast<TZqAttForm *>(makeItem(QStringLiteral("FINESTRA"), QStringLiteral("xafLog")));
    l->Caption = QStringLiteral("Log operazioni");
    l->Page = QStringLiteral("xpgTools");
    l->Order = 250;
    l->ClasseForm = QStringLiteral("TfmMevLog");
    l->ModalForm = true;
    l->Icon = zqDefaultImage(QStringLiteral("LOG"));
  }
}

void TdmzunAttivazioni::readMenuFile() {
  const QString file = MenuFile();
  const QString fallback = QStringLiteral(": sono disponibili solo i comandi \"Parametri\" e \"Log operazioni\".");
  cdsAttivazioni->Close();
  // Read again, the rows go in file order: the order of the tree's last
  // building would move each row as its written fields are posted.
  cdsAttivazioni->SetIndexFieldNames(QString());
  if (!QFileInfo(file).isFile()) {
    m_problems << QStringLiteral("Il file dei menu \"%1\" non è presente").arg(QDir::toNativeSeparators(file)) +
                      fallback;
    return;
  }
  try {
    cdsAttivazioni->LoadFromFile(file);
    for (const char *f : {"NomeAttivazione", "Descrizione", "Tipo", "Pagina", "Ordine", "Classe", "Menu", "Menu_P"})
      if (!cdsAttivazioni->FindField(QString::fromLatin1(f)))
        throw EZqError(QStringLiteral("File \"%1\" non valido: manca il campo %2").arg(file, QString::fromLatin1(f)));
  } catch (const EZqException &e) {
    cdsAttivazioni->Close();
    m_problems << e.message() + fallback;
    return;
  }
  TZqClientDataSet &ds = *cdsAttivazioni;
  auto text = [&ds](const char *f) {
    TZqField *fld = ds.FindField(QString::fromLatin1(f));
    return fld ? fld->AsString().trimmed() : QString();
  };
  // A value that is not a number is an error of the entry, named with it.
  auto number = [&ds](const char *f, int def = 0) {
    TZqField *fld = ds.FindField(QString::fromLatin1(f));
    if (!fld || fld->IsNull())
      return def;
    bool ok = false;
    const int v = menuNumber(fld, ok);
    if (!ok)
      throw EZqError(QStringLiteral("%1 \"%2\" non numerico").arg(QString::fromLatin1(f), fld->AsString().trimmed()));
    return v;
  };
  auto flag = [&ds](const char *f, bool def) {
    TZqField *fld = ds.FindField(QString::fromLatin1(f));
    return fld && !fld->IsNull() ? fld->AsBoolean() : def;
  };
  auto write = [&ds](const char *f, const QVariant &v) {
    if (TZqField *fld = ds.FindField(QString::fromLatin1(f))) {
      ds.Edit();
      fld->SetValue(v);
      ds.Post();
    }
  };
  // The pages first: entries name them wherever they stand in the file.
  for (ds.First(); !ds.Eof(); ds.Next()) {
    if (text("Tipo").toUpper() != QLatin1String("PAGINA"))
      continue;
    const QString name = text("NomeAttivazione");
    if (name.isEmpty() || FindPage(name)) {
      m_problems << QStringLiteral("Pagina %1: nome mancante o ripetuto.").arg(entryName(ds));
      continue;
    }
    try {
      const int order = number("Ordine");
      const bool visible = flag("Visibile", true), inMenu = flag("InMenu", true);
      const int help = number(ds.FindField(QStringLiteral("Help")) ? "Help" : "HELP");
      TZqApgPage *p = AddPage(name, text("Descrizione"), order, visible, inMenu);
      p->HelpContext = help;
    } catch (const EZqException &e) {
      m_problems << QStringLiteral("Pagina %1: %2.").arg(entryName(ds), e.message());
    }
  }
  for (ds.First(); !ds.Eof(); ds.Next()) {
    try {
      const QString kind = text("Tipo").toUpper();
      const QString name = text("NomeAttivazione");
      // Images: their index in the side bar's list and in the tree's list.
      const QString image = text("NomeRisorsa"), treeImage = text("NomeRisorsaTv");
      // A tree number in error is the tree's to name: the entry stays out of it.
      bool menuOk = true;
      TZqField *menuField = ds.FindField(QStringLiteral("Menu"));
      const int menuId = menuField ? menuNumber(menuField, menuOk) : 0;
      const bool inTree = menuId > 0 || !menuOk;
      if (!image.isEmpty() || !treeImage.isEmpty()) {
        if (!image.isEmpty()) {
          if (!m_images.contains(image))
            m_images << image;
          write("Indice", m_images.indexOf(image));
        }
        if (menuOk && menuId > 0) {
          if (!treeImage.isEmpty() && !m_treeImages.contains(treeImage))
            m_treeImages << treeImage;
          write("IndiceTv", treeImage.isEmpty() ? -1 : m_treeImages.indexOf(treeImage));
        }
      }
      if (kind == QLatin1String("PAGINA"))
        continue;
      if (name.isEmpty()) {
        if (!kind.isEmpty() || !inTree)
          m_problems << QStringLiteral("Voce di menu %1: nome del comando mancante.").arg(entryName(ds));
        continue; // a folder of the "Tabelle" tree
      }
      if (FindItem(name)) {
        m_problems << QStringLiteral("Voce di menu %1: comando ripetuto.").arg(entryName(ds));
        continue;
      }
      // The accounting commands come set up from their own module; the row
      // places them.
      std::unique_ptr<TZqAttForm> accounting(m_attOru->CreateCommand(name));
      static const QStringList kinds = {QStringLiteral("FINESTRA"), QStringLiteral("TABELLA"),
                                        QStringLiteral("PROGRAMMA"), QStringLiteral("COMANDO"),
                                        QStringLiteral("STAMPA")};
      if (!accounting && !kinds.contains(kind)) {
        m_problems << QStringLiteral("Voce di menu %1: tipo \"%2\" sconosciuto.").arg(entryName(ds), text("Tipo"));
        continue;
      }
      const QString page = text("Pagina");
      if (!page.isEmpty() && !FindPage(page)) {
        m_problems << QStringLiteral("Voce di menu %1: pagina \"%2\" inesistente.").arg(entryName(ds), page);
        continue;
      }
      const QString cls = text("Classe");
      if (!accounting && (kind == QLatin1String("FINESTRA") || kind == QLatin1String("TABELLA")) &&
          !IsKnownClass(cls)) {
        m_problems << QStringLiteral("Voce di menu %1: classe \"%2\" sconosciuta.").arg(entryName(ds), cls);
        continue;
      }
      // Every value read before the command is made: one in error leaves it out.
      const bool fromAttOru = bool(accounting);
      const int order = number("Ordine", fromAttOru ? accounting->Order : 0);
      const bool visible = flag("Visibile", true), enabled = flag("Abilitato", true);
      const int help = number(ds.FindField(QStringLiteral("Help")) ? "Help" : "HELP");
      const bool modal = flag("Modale", false), multiple = flag("Multipla", false);
      const int report = kind == QLatin1String("STAMPA") ? number("Stampa") : 0;
      TZqAttItem *item = accounting ? accounting.release() : makeItem(kind, name);
      if (fromAttOru)
        AddItem(item);
      if (const QString caption = text("Descrizione"); !caption.isEmpty() || !fromAttOru)
        item->Caption = caption;
      item->Page = page;
      item->Order = order;
      item->Visible = visible;
      item->Enabled = enabled;
      item->HelpContext = help;
      if (!image.isEmpty() || !fromAttOru)
        item->ImageIndex = image.isEmpty() ? -1 : int(m_images.indexOf(image));
      item->Icon = image.isEmpty() ? QIcon() : zqDefaultImage(image);
      if (fromAttOru) {
        // kept as the accounting module set it up
      } else if (auto *f = qobject_cast<TZqAttForm *>(item)) {
        f->ClasseForm = cls;
        f->ModalForm = modal;
        f->MultipleInstance = multiple;
      } else if (auto *sh = qobject_cast<TZqAttShell *>(item)) {
        sh->setProperty("zunProgramma", cls);
      } else if (auto *r = qobject_cast<TZqAttReport *>(item)) {
        r->ReportId = report;
        r->AppCode = QStringLiteral("ZUN");
      }
      write("Attivazione", int(AllItems().indexOf(item)) + 1);
    } catch (const EZqException &e) {
      if (ds.State() != TZqDataSetState::Browse)
        ds.Cancel();
      m_problems << QStringLiteral("Voce di menu %1: %2.").arg(entryName(ds), e.message());
    }
  }
}

void TdmzunAttivazioni::LoadAttivazioni(QTreeWidget *tabelle) {
  Clear();
  m_problems.clear();
  m_images.clear();
  m_treeImages = QStringList{QStringLiteral("FOLDEROPEN")};
  readMenuFile();
  if (!cdsAttivazioni->Active())
    addFallbackCommands();
  if (!FindItem(QStringLiteral("xasTarnix"))) {
    TZqAttItem *t = makeItem(QStringLiteral("PROGRAMMA"), QStringLiteral("xasTarnix"));
    t->Caption = QStringLiteral("Procedure di aggiornamento");
  }
  xasTarnix = qobject_cast<TZqAttShell *>(FindItem(QStringLiteral("xasTarnix")));
  installHandlers();
  if (tabelle)
    loadTabelleTree(tabelle);
}

void TdmzunAttivazioni::loadTabelleTree(QTreeWidget *tabelle) {
  tabelle->clear();
  tabelle->setHeaderHidden(true);
  if (TZqApgPage *p = FindPage(QStringLiteral("xpgTabelle")))
    tabelle->setWhatsThis(QString::number(p->HelpContext));
  TZqClientDataSet &ds = *cdsAttivazioni;
  if (!ds.Active())
    return;
  ds.SetIndexFieldNames(QStringLiteral("Menu_P;Menu"));
  QHash<int, QTreeWidgetItem *> nodes;
  QHash<int, int> parentOf;
  struct TreeEntry {
    QTreeWidgetItem *node;
    int id, parent;
  };
  QList<TreeEntry> entries;
  auto icon = [this](int index) {
    return index >= 0 && index < m_treeImages.size() ? zqDefaultImage(m_treeImages[index]) : QIcon();
  };
  for (ds.First(); !ds.Eof(); ds.Next()) {
    const QString name = ds.FieldByName(QStringLiteral("NomeAttivazione"))->AsString().trimmed();
    // An entry left out of the menu is left out of the tree too.
    if (!name.isEmpty() && !FindItem(name))
      continue;
    bool idOk = true, parentOk = true;
    TZqField *menuField = ds.FieldByName(QStringLiteral("Menu"));
    TZqField *parentField = ds.FieldByName(QStringLiteral("Menu_P"));
    const int id = menuNumber(menuField, idOk);
    const int parent = menuNumber(parentField, parentOk);
    if (!idOk || !parentOk) {
      m_problems << QStringLiteral("Voce dell'albero %1: numero \"%2\" non valido.")
                        .arg(entryName(ds), (idOk ? parentField : menuField)->AsString().trimmed());
      continue;
    }
    if (id <= 0)
      continue;
    if (nodes.contains(id)) {
      m_problems << QStringLiteral("Voce dell'albero %1: numero %2 ripetuto.").arg(entryName(ds)).arg(id);
      continue;
    }
    auto *node = new QTreeWidgetItem(QStringList{ds.FieldByName(QStringLiteral("Descrizione"))->AsString()});
    node->setData(0, Qt::UserRole, id);
    node->setData(0, Qt::UserRole + 1, name.isEmpty()); // a folder
    TZqField *tv = ds.FindField(QStringLiteral("IndiceTv"));
    bool tvOk = true;
    const int tvIndex = tv ? menuNumber(tv, tvOk) : -1;
    node->setIcon(0, icon(tv && !tv->IsNull() && tvOk ? tvIndex : -1));
    nodes.insert(id, node);
    parentOf.insert(id, parent);
    entries << TreeEntry{node, id, parent};
  }
  // A node that is its own parent, or a ring of nodes each above the next,
  // has no place in a tree: those entries are left out and named.
  QSet<int> inRing;
  for (auto it = parentOf.cbegin(); it != parentOf.cend(); ++it) {
    int at = it.value();
    for (qsizetype steps = 0; at > 0 && steps < parentOf.size(); ++steps) {
      if (at == it.key()) {
        inRing.insert(it.key());
        break;
      }
      at = parentOf.value(at, 0);
    }
  }
  for (const TreeEntry &e : std::as_const(entries)) {
    if (inRing.contains(e.id)) {
      m_problems << QStringLiteral(
                        "Voce dell'albero \"%1\": il nodo superiore %2 è la voce stessa o sta sotto di essa.")
                        .arg(e.node->text(0))
                        .arg(e.parent);
      nodes.remove(e.id);
      delete e.node;
    }
  }
  for (const TreeEntry &e : std::as_const(entries)) {
    if (inRing.contains(e.id))
      continue; // freed above
    QTreeWidgetItem *p = e.parent > 0 ? nodes.value(e.parent) : nullptr;
    if (e.parent > 0 && !p)
      m_problems << QStringLiteral("Voce dell'albero \"%1\": nodo superiore %2 %3.")
                        .arg(e.node->text(0))
                        .arg(e.parent)
                        .arg(inRing.contains(e.parent) ? QStringLiteral("in errore") : QStringLiteral("inesistente"));
    if (p)
      p->addChild(e.node);
    else
      tabelle->addTopLevelItem(e.node);
  }
  // A folder shows itself open or closed.
  const QIcon open = icon(0), closed = icon(1);
  QObject::disconnect(tabelle, nullptr, this, nullptr);
  connect(tabelle, &QTreeWidget::itemExpanded, this, [open](QTreeWidgetItem *n) {
    if (n->data(0, Qt::UserRole + 1).toBool())
      n->setIcon(0, open);
  });
  connect(tabelle, &QTreeWidget::itemCollapsed, this, [closed](QTreeWidgetItem *n) {
    if (n->data(0, Qt::UserRole + 1).toBool())
      n->setIcon(0, closed);
  });
  connect(tabelle, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *n) { RunTreeNode(n); });
}

void TdmzunAttivazioni::RunTreeNode(QTreeWidgetItem *node) {
  if (!node || !cdsAttivazioni->Active())
    return;
  const int id = node->data(0, Qt::UserRole).toInt();
  const QVariant att = cdsAttivazioni->Lookup(QStringLiteral("Menu"), {id}, QStringLiteral("Attivazione"));
  const int index = att.toInt() - 1;
  if (index < 0 || index >= AllItems().size())
    return;
  AllItems()[index]->Choose();
}

void TdmzunAttivazioni::BuildMenu(QTreeWidget *tabelle) {
  if (TZqApgPage *p = FindPage(QStringLiteral("xpgTabelle")); p && tabelle) {
    p->PageWidget = tabelle;
    tabelle->setIndentation(4);
    tabelle->setVisible(true);
  }
  buildReportTree();
  if (m_sideBar)
    BuildSideBar(m_sideBar);
  if (TfmZqMDIMain *main = MainWindow())
    BuildMenus(main->menuBar(), main->HelpMenu()->menuAction());
  if (cdsAttivazioni->Active())
    cdsAttivazioni->SetIndexFieldNames(QStringLiteral("Menu"));
  if (!m_problems.isEmpty())
    ZqMessageBox(QStringLiteral("Menu dei comandi incompleto:\r\n") + m_problems.join(QStringLiteral("\r\n")),
                 MB_OK | MB_ICONWARNING);
}

void TdmzunAttivazioni::buildReportTree() {
  TZqApgPage *page = FindPage(QStringLiteral("xpgReport"));
  auto *reports = qobject_cast<TZqAttReport *>(FindItem(QStringLiteral("xarzunCompensi")));
  if (!page || !reports)
    return;
  if (!m_reportTree) {
    m_reportTree = new TZqRptTree(MainWindow());
    m_reportTree->SetApplication(reports->AppCode.isEmpty() ? QStringLiteral("ZUN") : reports->AppCode);
    connect(m_reportTree, &TZqRptTree::ReportChosen, this, [this](int id) {
      auto *r = qobject_cast<TZqAttReport *>(FindItem(QStringLiteral("xarzunCompensi")));
      if (!r)
        return;
      const int was = r->ReportId;
      r->ReportId = id;
      r->Choose();
      r->ReportId = was;
    });
    // The LUL payslips and their summary exist for the school only once it
    // keeps the LUL (its parameter row).
    m_reportTree->SetHiddenReports([] {
      const bool loaded = dmZunLulInail != nullptr;
      bool lul = false;
      try {
        lul = IsLulAbilitato();
      } catch (const std::exception &) {
        lul = false;
      }
      if (!loaded)
        FreeLulInail();
      return lul ? QSet<int>() : QSet<int>{11040, 11041};
    });
    // The support view shows more of the main window.
    connect(m_reportTree, &TZqRptTree::ViewChanged, this, [this] {
      if (TfmZqMDIMain *main = MainWindow()) {
        main->UpdateActions();
        main->RefreshPanels();
      }
    });
  }
  page->PageWidget = m_reportTree;
  if (qqoZqGlobConn)
    m_reportTree->Reload();
}

bool TdmzunAttivazioni::IsExtendedMode() const {
  return m_reportTree && !m_reportTree->SoloApplicazione();
}

QStringList TdmzunAttivazioni::NotAvailableCommands() const {
  QStringList out;
  for (TZqAttItem *i : AllItems())
    if (!i->IsAvailable())
      out << i->objectName();
  return out;
}

// ---- the handlers of the commands

void TdmzunAttivazioni::setupShell(TZqAttShell &shell, const QString &fileName, bool everyTime) {
  if (!everyTime && !shell.Directory.isEmpty())
    return;
  shell.Directory = binDir();
  shell.FileName = fileName;
  shell.Param = connectionParams();
  shell.Environment = qqoZqGlobConn ? qqoZqGlobConn->ChildEnvironment() : QMap<QString, QString>();
}

void TdmzunAttivazioni::yearlyProgram(TZqAttShell &shell, const QString &prefix) {
  const QString anno = AnnoFinanziarioCorrente->GetAnno();
  const int n = TMevString::Mid(anno, 3, 2).toInt();
  for (int year : {n, n - 1}) {
    const QString file = prefix + QString::asprintf("%.2d.EXE", year);
    if (QFileInfo(binDir() + file).isFile()) {
      setupShell(shell, file, true);
      return;
    }
  }
  throw EMevWarning(QStringLiteral("Programma non installato o non compatiblie con E.F. ") + anno);
}

void TdmzunAttivazioni::installHandlers() {
  auto item = [this](const char *n) { return FindItem(QString::fromLatin1(n)); };
  auto before = [&](const char *n, TZqAttItem::BeforeHandler h) {
    if (TZqAttItem *i = item(n))
      i->BeforeExecute = std::move(h);
  };
  auto job = [&](const char *n, TZqAttItem::Handler h) {
    if (auto *c = qobject_cast<TZqAttComponent *>(item(n)))
      c->OnExecute = std::move(h);
  };

  // The enabling module does for the roll-over and for "Crea da servizi" what
  // their libraries cannot reach by themselves.
  TfmZunNuovoAnno::CreateCompensiAnno = [](int anaPerId, int stato, int anfId, int acomIdAp, bool stipendio) {
    ZQ_ASSERT(dmZunAbilitazioni, QStringLiteral("Modulo delle abilitazioni non creato"));
    dmZunAbilitazioni->CreateCompensiAnno(anaPerId, stato, anfId, acomIdAp, stipendio);
  };
  TfmZunNuovoAnno::MancantiCopia = [] {
    return dmZunAbilitazioni ? dmZunAbilitazioni->MancantiCopia() : QStringList();
  };
  TfmzunImpServizi::AbilitaDipendente = [](int anaPerId, int stato, int anfId) {
    ZQ_ASSERT(dmZunAbilitazioni, QStringLiteral("Modulo delle abilitazioni non creato"));
    dmZunAbilitazioni->EnableDipendente(anaPerId, stato, anfId);
  };
  job("xafParams", [this](TZqAttItem &) { xafParamsBeforeExecute(); });
  job("xafAnagrafPersonale", [this](TZqAttItem &it) { OpenAnagrafica(it); });
  // NoiPA accessory lists: the file of the chosen rows and the correction of
  // the State-exam rows.
  job("xacCUFile", [](TZqAttItem &) { dmZunCu->ExecuteFile(1); });
  job("xacNormalizzaEsami", [](TZqAttItem &) { dmZunCu->NormalizzaEsami(); });
  // Compensi Vari: the file of the chosen contracts.
  job("xacCvFile", [](TZqAttItem &) {
    ZQ_ASSERT(dmZUnCv, QStringLiteral("Modulo dei Compensi Vari non creato"));
    dmZUnCv->ExecuteFile(1);
  });

  // Commands for the years the pay calculation supports, and commands that
  // want every window closed.
  const auto annoAbilitato = [this](TZqAttItem &, bool &goOn) { goOn = CheckAnnoAbilitato(); };
  for (const char *n : {"xafVarFond", "xafVarCoCoCo", "xacImpServizi", "xacCvImpServizi"})
    before(n, annoAbilitato);
  const auto nessunaFinestra = [this](TZqAttItem &, bool &) { CheckNoChildOpen(); };
  for (const char *n : {"xacCUFile", "xafCuFileGes", "xacNormalizzaEsami", "xacCvFile", "xafCvFileGes"})
    before(n, nessunaFinestra);
  before("xacCogr2019", [](TZqAttItem &, bool &goOn) {
    if (annoCorrente() < 2019) {
      ZqMessageBox(QStringLiteral("L'anno impostato attualmente nei parametri non deve essere inferiore al 2019."),
                   MB_OK | MB_ICONWARNING);
      goOn = false;
    }
  });
  // "Crea da servizi": the import module with the program's windows.
  job("xacImpServizi", [this](TZqAttItem &) {
    ZQ_ASSERT(dmZunImpServizi, QStringLiteral("Modulo di importazione dei servizi non creato"));
    auto &m = *dmZunImpServizi;
    QWidget *owner = MainWindow();
    m.MostraOpzioni = [owner](TZqClientDataSet &o) {
      return TfmZunWizImpServizi::Execute(new TfmZunWizImpServizi(owner), o);
    };
    m.MostraServizi = [owner](TZqClientDataSet &s, const QString &testo) {
      return TfmMevMostra::Execute(new TfmMevMostraSer(owner), s, 0, testo);
    };
    m.MostraSelezione = [owner](TdmZunImpServizi &modulo) {
      TfmzunFiscImpMultiSelect::Execute(new TfmzunImpServizi(&modulo, owner), *modulo.cdsImpPar);
    };
    m.ApplicaPeriodi = &TfmzunImpServizi::ApplicaPeriodi;
    m.ImportServizi();
  });
  // "Crea da servizi" of Compensi Vari: a contract per service, made by the
  // Compensi Vari module with its periods frame.
  job("xacCvImpServizi", [this](TZqAttItem &) {
    ZQ_ASSERT(dmZunCvImpServizi, QStringLiteral("Modulo di importazione dei servizi non creato"));
    ZQ_ASSERT(dmZUnCv, QStringLiteral("Modulo dei Compensi Vari non creato"));
    auto &m = *dmZunCvImpServizi;
    QWidget *owner = MainWindow();
    m.MostraOpzioni = [owner](TZqClientDataSet &o) {
      return TfmZunWizImpServizi::Execute(new TfmZunCvWizImpServizi(owner), o);
    };
    m.MostraServizi = [owner](TZqClientDataSet &s, const QString &testo) {
      return TfmZunCvMostraSer::Conferma(s, testo, owner);
    };
    m.MostraSelezione = [owner](TdmZunImpServizi &modulo) {
      TfmzunFiscImpMultiSelect::Execute(new TfmzunImpServizi(&modulo, owner), *modulo.cdsImpPar);
    };
    m.CreaContratto = [](TdmZunCvImpServizi &modulo, TZqClientDataSet &servizio, bool ferie) {
      return TfrZunCvVape::CreaDaServizio(modulo, servizio, ferie, *dmZUnCv);
    };
    m.ImportServizi();
  });
  job("xacIBAN", [this](TZqAttItem &) {
    if (ZqMessageBox(QStringLiteral("Premere \"SI\" per aggiornare in automatico l'IBAN nei dati retributivi dei "
                                    "dipendenti.\r\nSI CONSIGLIA DI ESEGUIRE UN BACKUP PRIMA DI EFFETTUARE "
                                    "L'OPERAZIONE."),
                     MB_YESNO | MB_ICONWARNING) != IDYES)
      return;
    if (!UpdateIBANDipendenti()) {
      ZqMessageBox(QStringLiteral("Operazione Completata!"), MB_OK | MB_ICONINFORMATION);
      return;
    }
    if (ZqMessageBox(QStringLiteral("Operazione Completata con errori!\r\nVuoi aprire il file di log generato in ") +
                         QDir::toNativeSeparators(TZunUtil::GetLogDir()) + QStringLiteral("IBANError.txt?"),
                     MB_YESNO | MB_ICONWARNING) != IDYES)
      return;
    if (auto *log = qobject_cast<TZqAttShell *>(FindItem(QStringLiteral("xasLog")))) {
      log->Document = true;
      log->Directory = TZunUtil::GetLogDir();
      log->FileName = QStringLiteral("IBANError.txt");
      log->Execute();
    }
  });
  job("xacCogr2019", [](TZqAttItem &) {
    {
      TZqBusyCursor busy;
      TfmZunNuovoAnno w;
      w.SetGriglia2019(AnnoFinanziarioCorrente->Id());
    }
    ZqMessageBox(QStringLiteral("Operazione terminata"), MB_OK | MB_ICONINFORMATION);
  });
  job("xacIntesa", [this](TZqAttItem &) {
    if (ZqMessageBox(
            QStringLiteral("Premere \"SI\" per variare in automatico le coordinate bancarie (ABI/CAB) nei dati "
                           "retributivi relative agli sportelli ex SanPaolo assorbiti in Intesa-SanPaolo.\r\n"
                           "SI CONSIGLIA DI ESEGUIRE UN BACKUP PRIMA DI EFFETTUARE L'OPERAZIONE."),
            MB_YESNO | MB_ICONWARNING) != IDYES)
      return;
    const QStringList files = {QStringLiteral("INTESASANPAOLO_1.UFP"), QStringLiteral("INTESASANPAOLO_2.UFP")};
    // Both or none: the second file rests on the first.
    QStringList missing;
    for (const QString &f : files)
      if (!QFileInfo(TzunUfp::GetUfpDir() + f).isFile())
        missing << QStringLiteral("\"%1\"").arg(f);
    if (!missing.isEmpty())
      throw EMevWarning(
          QStringLiteral("Le coordinate bancarie non sono state variate: %1 %2 nella cartella \"%3\".")
              .arg(missing.size() == 1 ? QStringLiteral("manca la procedura") : QStringLiteral("mancano le procedure"),
                   missing.join(QStringLiteral(" e ")), QDir::toNativeSeparators(TzunUfp::GetUfpDir())));
    TEsito esito = TEsito::Assente;
    for (const QString &f : files) {
      runProcedureFile(f, esito);
      if (esito == TEsito::Fallito)
        return; // the second file rests on the first
    }
  });

  // Outside programs: the folder of the program, the connection values.
  before("xasTFR", [this](TZqAttItem &i, bool &) {
    auto &s = static_cast<TZqAttShell &>(i);
    setupShell(s, s.property("zunProgramma").toString(), false);
    if (!QFileInfo(s.FullPath()).isFile())
      throw EMevWarning(
          QStringLiteral("Il programma del TFR non è presente: va installato con l'aggiornamento rapido.\r\n"
                         "Il programma del TFR degli anni precedenti si avvia dal menu Start, "
                         "cartella \"Paveno\", voce \"TFR\"."));
  });
  before("xasBridge", [this](TZqAttItem &i, bool &) {
    if (annoCorrente() > 2010 && !IsExtendedMode())
      throw EMevWarning(
          QStringLiteral("Utilizzare la funzione \"Accessori Fuori Sistema\" nel menu \"Cedolino Unico\"."));
    auto &s = static_cast<TZqAttShell &>(i);
    setupShell(s, s.property("zunProgramma").toString(), false);
    if (!QFileInfo(s.FullPath()).isFile())
      throw EMevWarning(QStringLiteral("Programma non installato"));
  });
  struct Fixed {
    const char *item;
    bool everyTime;
  };
  for (const Fixed &f : {Fixed{"xasDis", false}, Fixed{"xasuniEMens", true}})
    before(f.item, [this, everyTime = f.everyTime](TZqAttItem &i, bool &) {
      auto &s = static_cast<TZqAttShell &>(i);
      setupShell(s, s.property("zunProgramma").toString(), everyTime);
      if (!QFileInfo(s.FullPath()).isFile())
        throw EMevWarning(QStringLiteral("Programma non installato"));
    });
  // The companion program is built beside this one: its file in bin/, the
  // connection values on its command line.
  before("xasPlus", [](TZqAttItem &i, bool &) {
    auto &s = static_cast<TZqAttShell &>(i);
    s.Directory = binDir();
    s.FileName = QStringLiteral("vub");
    s.Param = vubConnectionParams();
    // The user and the password travel in the child's environment, never on
    // its command line, which other users of the machine can read.
    s.Environment = qqoZqGlobConn ? qqoZqGlobConn->ChildEnvironment() : QMap<QString, QString>();
    if (!QFileInfo(s.FullPath()).isFile())
      throw EMevWarning(QStringLiteral("Programma non installato"));
    // The companion runs beside this one on the same database: a server serves
    // both, and the installation's embedded engine shares the file.
    s.WaitEndOfProcess = false;
    s.EventsWhileWaiting = false;
  });
  struct ByYear {
    const char *item, *before2008, *from2008;
  };
  for (const ByYear &b : {ByYear{"xasDma", "JUB.EXE", "JUBDB.EXE"}, ByYear{"xasEMens", "YEM.EXE", "YEMDB.EXE"}})
    before(b.item, [this, b](TZqAttItem &i, bool &) {
      auto &s = static_cast<TZqAttShell &>(i);
      setupShell(s, QString::fromLatin1(annoCorrente() < 2008 ? b.before2008 : b.from2008), true);
      if (!QFileInfo(s.FullPath()).isFile())
        throw EMevWarning(QStringLiteral("Programma non installato"));
    });
  for (const char *n : {"xas770", "xasCUD", "xasIRAP"})
    before(n, [this](TZqAttItem &i, bool &) {
      auto &s = static_cast<TZqAttShell &>(i);
      yearlyProgram(s, s.property("zunProgramma").toString());
    });
  if (auto *s = qobject_cast<TZqAttShell *>(item("xasNoteImport"))) {
    s->Document = true;
    s->BeforeExecute = [](TZqAttItem &i, bool &) {
      auto &sh = static_cast<TZqAttShell &>(i);
      if (sh.Directory.isEmpty()) {
        sh.Directory = TZunUtil::GetDocDir();
        sh.FileName = sh.property("zunProgramma").toString();
      }
    };
  }
  if (auto *s = qobject_cast<TZqAttShell *>(item("xasLog"))) {
    s->Document = true;
    s->Directory = TZunUtil::GetLogDir();
  }
  if (xasTarnix)
    xasTarnix->WaitEndOfProcess = true;

  zunTabelleFiscali::InstallHandlers(*this);

  // The tables of the "Tabelle" page: frames in the host window, windows with
  // the page's caption before theirs.
  for (TZqAttItem *i : Items(QStringLiteral("xpgTabelle"))) {
    auto *f = qobject_cast<TZqAttForm *>(i);
    if (!f)
      continue;
    if (f->property("zunTabella").toBool())
      f->BeforeExecute = [this](TZqAttItem &it, bool &goOn) { OpenTabella(static_cast<TZqAttForm &>(it), goOn); };
    else if (!f->OnInitializedForm)
      f->OnInitializedForm = [this](TZqAttForm &, QWidget *form) { SetTabellaCaption(form); };
  }
  if (auto *coes = qobject_cast<TZqAttForm *>(item("xafCoes")))
    coes->OnInitializedForm = [this](TZqAttForm &it, QWidget *form) { xafCoesInizializedForm(it, form); };
}

void TdmzunAttivazioni::CheckNoChildOpen() {
  if (fmzunMain && fmzunMain->ChildCount() > 0)
    throw EMevWarning(QStringLiteral("Chiudere tutte le finestre prima di eseguire l'operazione"));
}

bool TdmzunAttivazioni::CheckAnnoAbilitato() {
  // The rules object of the year tells whether its pay functions are ready.
  if (CalcolaAnnoCorrente && CalcolaAnnoCorrente->IsAnnoAbilitato())
    return true;
  ZqMessageBox(QStringLiteral("Funzionalità non ancora abilitata per l'anno corrente"), MB_OK | MB_ICONWARNING);
  return false;
}

QWidget *TdmzunAttivazioni::FindFormByName(const QString &name) const {
  for (QWidget *w : QApplication::allWidgets())
    if (w->objectName() == name && (w->isWindow() || w->inherits("TfmZqChildGen")))
      return w;
  return nullptr;
}

QWidget *TdmzunAttivazioni::FindFormByCaption(const QString &caption) const {
  for (QWidget *w : QApplication::allWidgets())
    if (w->windowTitle() == caption && (w->isWindow() || w->inherits("TfmZqChildGen")))
      return w;
  return nullptr;
}

void TdmzunAttivazioni::SetTabellaCaption(QWidget *form) {
  TZqApgPage *p = FindPage(QStringLiteral("xpgTabelle"));
  const QString page = p ? p->Caption : QStringLiteral("Tabelle");
  form->setWindowTitle(page + QStringLiteral(" - ") + form->windowTitle());
}

void TdmzunAttivazioni::OpenTabella(TZqAttForm &item, bool &goOn) {
  goOn = false;
  const QString name = QStringLiteral("fm") + item.ClasseForm;
  if (QWidget *open = FindFormByName(name); open && qobject_cast<TfmZunTabella *>(open)) {
    toFront(open);
    return;
  }
  if (!zqIsClassRegistered(item.ClasseForm))
    zqNotAvailable(item);
  auto *w = new TfmZunTabella;
  w->setObjectName(name);
  w->HelpContext = item.HelpContext;
  w->setWindowIcon(item.Icon);
  try {
    w->BuildFrame(item.ClasseForm, false);
  } catch (...) {
    delete w;
    throw;
  }
}

void TdmzunAttivazioni::OpenAnagrafica(TZqAttItem &item) {
  if (auto *open = qobject_cast<TfmZqAnagrafica *>(FindFormByCaption(item.Caption))) {
    toFront(open);
    return;
  }
  auto texts = [](const QString &name, const QString &kind) { return QueryTextCorrente()->Statements(name, kind); };
  auto *w = new TfmZqAnagrafica(texts, dmzunConnessione ? dmzunConnessione->Connection() : nullptr);
  w->setWindowTitle(item.Caption);
  w->setWindowIcon(item.Icon);
  // The registry's people here have no qualification of the staff product to
  // filter on: its filter dialog never shows that choice. The hook goes with
  // the window.
  w->OnFiltroAttivo = [](TfmAnaFilter &filter) {
    for (const char *name : {"cbQualif", "laPerQuaf"})
      if (auto *control = filter.findChild<QWidget *>(QLatin1String(name)))
        control->setVisible(false);
  };
  try {
    w->Apri(kCategoriaAnagrafica);
  } catch (...) {
    delete w;
    throw;
  }
  if (fmzunMain) {
    w->ShowChild(fmzunMain, true);
  } else {
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->showMaximized();
  }
}

void TdmzunAttivazioni::xafCoesInizializedForm(TZqAttForm &item, QWidget *form) {
  SetTabellaCaption(form);
  if (!item.ModalForm)
    return;
  // A child window of the work area cannot be shown modally: run as modal it
  // becomes a window of its own, hidden until the modal show.
  form->setWindowFlags(Qt::Window);
  form->hide();
}

void TdmzunAttivazioni::OpenEsamiModal() {
  auto *f = qobject_cast<TZqAttForm *>(FindItem(QStringLiteral("xafCoes")));
  ZQ_ASSERT(f, QStringLiteral("Comando \"xafCoes\" inesistente"));
  const bool was = f->ModalForm;
  f->ModalForm = true;
  struct Reset {
    TZqAttForm *f;
    bool was;
    ~Reset() { f->ModalForm = was; }
  } reset{f, was};
  f->Run();
}

// ---- start-up and the year

void TdmzunAttivazioni::StartUp() {
  if (dmZunParams) {
    dmZunParams->ParamManager()->Restore();
    AnnoFinanziarioCorrente->SetParams(dmZunParams->ParamManager());
    AnnoScolasticoCorrente->SetParams(dmZunParams->ParamManager());
  }
  if (intParam("ZQUP_AnfId") != 0 && intParam("ZQUP_DwgId") != 0) {
    bool loaded = false;
    try {
      LoadAnno();
      loaded = true;
    } catch (const EZqAbort &) {
      throw;
    } catch (const EZqException &) {
      // The choice kept from an earlier session no longer fits this database
      // (a year or a school removed): it is shown and chosen again, instead of
      // refusing every start from now on.
      TMevErrorBox::Show(std::current_exception());
    }
    // A year kept from an earlier session that cannot be opened is chosen again.
    if (loaded && CheckAnno(annoCorrente())) {
      RiprendiPassaggioAnno();
      return;
    }
  } else {
    ZqMessageBox(QStringLiteral("Impostare i parametri dell'applicazione."), MB_OK | MB_ICONWARNING);
  }
  // The program does not go on without its year: no choice, no start.
  if (!dmZunParams || !dmZunParams->ParamManager()->Execute() || intParam("ZQUP_AnfId") == 0 ||
      intParam("ZQUP_DwgId") == 0)
    throw EMevWarning(QStringLiteral("Impostare i parametri dell'applicazione."));
  LoadAnno();
  if (fmzunMain)
    fmzunMain->RefreshPanels();
  if (!CheckAnno(annoCorrente()))
    throw EMevWarning(QStringLiteral("Impostare i parametri dell'applicazione."));
  RiprendiPassaggioAnno();
}

void TdmzunAttivazioni::RiprendiPassaggioAnno() {
  const int incompleto = TfmZunNuovoAnno::AnnoIncompleto();
  if (incompleto == 0 || !dmZunParams)
    return;
  const int anno = TmevAnnoFinanziario::IdToAnno(incompleto);
  if (ZqMessageBox(QStringLiteral("Il passaggio all'esercizio finanziario %1 non è stato completato: i dati del "
                                  "personale non sono stati copiati nel nuovo anno.\r\nCompletarlo ora?")
                       .arg(anno),
                   MB_YESNO | MB_ICONWARNING) != IDYES) {
    ZqMessageBox(QStringLiteral("Resta in uso l'esercizio finanziario %1. Per completare il passaggio scegliere "
                                "l'esercizio %2 in \"Parametri\".")
                     .arg(annoCorrente())
                     .arg(anno),
                 MB_OK | MB_ICONINFORMATION);
    return;
  }
  const int previous = AnnoFinanziarioCorrente->Id();
  if (previous == incompleto) {
    // The year in use is the one cut short: its copy is done here.
    try {
      ExecuteNuovoAnno();
    } catch (const EZqException &e) {
      ZqMessageBox(e.message(), MB_OK | MB_ICONERROR);
    }
    return;
  }
  // As the office would do it: the year chosen in "Parametri".
  dmZunParams->ParamManager()->SetParams(QStringLiteral("ZQUP_AnfId"), incompleto);
  xafParamsAfterExecute(previous);
}

void TdmzunAttivazioni::LoadAnno() {
  TZunUtil::ChangeAnno();
  SetDataStampe();
}

void TdmzunAttivazioni::SetDataStampe() {
  const QVariant today = xgvmGlobalVar()->GetParams(QStringLiteral("ZUNP_ReportToday"));
  const QString t = today.toString().trimmed();
  const bool useToday = today.metaType().id() == QMetaType::Bool
                            ? today.toBool()
                            : (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1"));
  QDate date;
  if (!useToday) {
    const QVariant d = xgvmGlobalVar()->GetParams(QStringLiteral("ZUNP_ReportDate"));
    date = d.toDate();
    if (!date.isValid())
      date = QDate::fromString(d.toString().trimmed(), Qt::ISODate);
  }
  m_dataStampe = date.isValid() ? date : QDate::currentDate();
}

bool TdmzunAttivazioni::runProcedureFile(const QString &fileName, TEsito &esito) {
  const QString path = TzunUfp::GetUfpDir() + fileName;
  if (!QFileInfo(path).isFile()) {
    esito = TEsito::Assente;
    return false;
  }
  const QString failed =
      QStringLiteral("Aggiornamento dei dati non riuscito: la procedura \"%1\" non è stata applicata.").arg(fileName);
  if (!QFileInfo(TzunUfp::RunnerPath()).isFile()) {
    ZqMessageBox(failed + QStringLiteral("\r\nManca il programma delle procedure \"%1\".")
                              .arg(QDir::toNativeSeparators(TzunUfp::RunnerPath())),
                 MB_OK | MB_ICONERROR);
    esito = TEsito::Fallito;
    return true;
  }
  const int status = TzunUfp::Execute(*xasTarnix, path);
  if (status == 0) {
    esito = TEsito::Eseguito;
    return true;
  }
  // The runner names the statement that failed, and why, on its error output.
  const QString why = xasTarnix->ErrorOutput();
  ZqMessageBox(
      failed + QStringLiteral("\r\n") +
          (why.isEmpty() ? QStringLiteral("Il programma delle procedure è terminato con codice %1.").arg(status) : why),
      MB_OK | MB_ICONERROR);
  esito = TEsito::Fallito;
  return true;
}

TdmzunAttivazioni::TEsito TdmzunAttivazioni::RunYearFile(int anno, const QString &name) {
  TEsito esito = TEsito::Assente;
  runProcedureFile(QStringLiteral("%1_%2.ufp").arg(anno).arg(name), esito);
  return esito;
}

bool TdmzunAttivazioni::CheckAnno(int anno) {
  const int id = TmevAnnoFinanziario::AnnoToId(anno);
  if (!dmzunConnessione->IsAnnoCorretto(id))
    RunYearFile(anno, QStringLiteral("AGG"));
  if (dmzunConnessione->IsAnnoCorretto(id)) {
    RunAggiornamenti(anno);
    return true;
  }
  ZqMessageBox(QStringLiteral("Passaggio anno non effettuato correttamente. Contattare l'assistenza."),
               MB_OK | MB_ICONERROR);
  return false;
}

bool TdmzunAttivazioni::RunAggiornamenti(int anno) {
  const int level = dmzunConnessione->GetDataVersion(anno);
  bool advanced = false;
  for (int step = level + 1;; ++step) {
    if (RunAggiornamentoAnno(anno, step) != TEsito::Eseguito)
      break;
    // Each step is kept as soon as it is done: a later failure must not make
    // it run a second time.
    dmzunConnessione->GetDataVersion(anno);
    dmzunConnessione->SetDataVersion(anno, step);
    advanced = true;
  }
  dmzunConnessione->CloseDataVersion();
  ControllaCodiciTabelle();
  // The IVC item of the salary data (2008 only) comes from the IVC module.
  if (dmZunIvc) {
    try {
      dmZunIvc->UpdateIVCDatiStipendiali();
    } catch (const EZqException &e) {
      ZqMessageBox(e.message(), MB_OK | MB_ICONERROR);
    }
  }
  // A municipal-surcharge file newer than the stored table: once it is stored,
  // the office brings the payroll records up to date with it.
  if (dmZunAddIrpef && dmZunAddIrpef->LoadAddizionaliComunali())
    Execute(QStringLiteral("xafAggAddCom"));
  return advanced;
}

void TdmzunAttivazioni::ControllaCodiciTabelle() {
  // The names are the program's own, never typed by the office.
  struct Tabella {
    const char *caption, *table, *column, *key;
  };
  static const Tabella tabelle[] = {
      {"Mansioni", "TMANS_MANSIONI", "IMANSUSERCODE", "UQ_MANS_USERCODE"},
      {"Insegnamenti", "TMATI_MATERIE", "IMATIUSERCODE", "UQ_MATI_USERCODE"},
      {"Uffici", "TUFF_UFFICI", "IUFFUSERCODE", "UQ_UFF_USERCODE"},
      {"Dipartimenti", "TDIPA_DIPARTIMENTI", "IDIPAUSERCODE", "UQ_DIPA_USERCODE"},
  };
  QStringList doppi;
  for (const Tabella &t : tabelle) {
    const QString table = QString::fromLatin1(t.table), column = QString::fromLatin1(t.column),
                  key = QString::fromLatin1(t.key);
    try {
      TZqQuery has;
      has.SetSQL(QStringLiteral("SELECT 1 FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_NAME = :KEY"));
      has.SetParam(QStringLiteral("KEY"), key);
      has.Exec();
      if (has.Next())
        continue;
      TZqQuery twice;
      twice.SetSQL(QStringLiteral("SELECT FIRST 1 %1 FROM %2 WHERE %1 IS NOT NULL GROUP BY %1 HAVING COUNT(*) > 1 "
                                  "ORDER BY %1")
                       .arg(column, table));
      twice.Exec();
      if (twice.Next()) {
        doppi << QStringLiteral("Nella tabella \"%1\" il codice %2 è dato a più righe")
                     .arg(QString::fromLatin1(t.caption), twice.Value(0).toString());
        continue;
      }
      zqInTransaction([&] {
        TZqQuery alter;
        alter.SetSQL(QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 UNIQUE (%3)").arg(table, key, column));
        alter.Exec();
      });
    } catch (const EZqException &) {
      // The table in use at another desk: the key comes at a later start, and
      // until then the window refuses nothing it did not refuse before.
    }
  }
  if (!doppi.isEmpty())
    ZqMessageBox(doppi.join(QStringLiteral(";\r\n")) +
                     QStringLiteral(": cambiarlo in una di esse (menu \"Tabelle\") e riavviare il programma."),
                 MB_OK | MB_ICONWARNING);
}

TdmzunAttivazioni::TEsito TdmzunAttivazioni::RunAggiornamentoAnno(int anno, int passo) {
  const QString name = QStringLiteral("AGG_%1").arg(passo);
  QString question;
  if (anno == 2006 && passo == 2)
    question =
        QStringLiteral("SI ACCETTA L'IMPOSTAZIONE DELLE GRIGLIE RITENUTE CON L'ASSOGGETTAMENTO ALL'INPDAP DELL'IND. "
                       "DI MATERNITÀ SCOPERTA DA NOMINA?");
  else if (anno == 2008 && passo == 3)
    question =
        QStringLiteral("Si vuole riportare, per i supplenti brevi e saltuari, la base imponibile INPDAP e FC della "
                       "IIS al 100% ?\r\n(nota operativa INPDAP n.20 del 23/05/08)");
  // Refused, the step is settled: it is not asked again at the next start.
  if (!question.isEmpty() && ZqMessageBox(question, MB_YESNO | MB_ICONWARNING) == IDNO)
    return TEsito::Eseguito;
  const TEsito esito = RunYearFile(anno, name);
  if (esito != TEsito::Eseguito)
    return esito;
  // The step is done only with its follow-up: a failed one leaves the step to
  // run again at the next start.
  try {
    if (anno == 2010 && passo == 4) {
      Execute(QStringLiteral("xafAggAddReg"));
    } else if (anno == 2010 && passo == 2) {
      // The INPS rate of 2010 in the payroll records of the year.
      TZqQuery q(dmzunConnessione->Connection());
      q.SetSQL(QStringLiteral("UPDATE  TACOM_COMPENSI ACOM SET ACOM.FACOMINPS=26.72 WHERE ACOM.FACOMINPS=25.72 AND "
                              "ACOM.IANFID=41        "));
      q.Exec();
    }
  } catch (const EZqException &e) {
    ZqMessageBox(e.message(), MB_OK | MB_ICONERROR);
    return TEsito::Fallito;
  }
  return esito;
}

void TdmzunAttivazioni::xafParamsBeforeExecute() {
  const int previous = AnnoFinanziarioCorrente->Id();
  CheckNoChildOpen();
  if (!dmZunParams || !dmZunParams->ParamManager()->Execute())
    return;
  xafParamsAfterExecute(previous);
}

void TdmzunAttivazioni::xafParamsAfterExecute(int previousAnfId) {
  if (dmZunParams) {
    AnnoFinanziarioCorrente->SetParams(dmZunParams->ParamManager());
    AnnoScolasticoCorrente->SetParams(dmZunParams->ParamManager());
  }
  if (intParam("ZQUP_AnfId") == 0 || intParam("ZQUP_DwgId") == 0)
    return;
  LoadAnno();
  if (fmzunMain)
    fmzunMain->RefreshPanels();
  if (AnnoFinanziarioCorrente->Id() == previousAnfId || previousAnfId == 0)
    return;
  // The new year is remembered for the next start only once it is usable: a
  // roll-over cut short (the program killed, the computer off) starts again on
  // the year that was working.
  const int nuovo = AnnoFinanziarioCorrente->Id();
  dmZunParams->ParamManager()->StoreParams(QStringLiteral("ZQUP_AnfId"), previousAnfId);
  // The new year gets what it lacks of its tables and staff first; a roll-over
  // that failed or was stopped leaves the year unmarked, and the program goes
  // back to the year it was working on (changing year again retries it).
  bool rolledOver = true;
  try {
    ExecuteNuovoAnno();
  } catch (const EZqException &e) {
    ZqMessageBox(e.message(), MB_OK | MB_ICONERROR);
    rolledOver = false;
  }
  if (rolledOver && CheckAnno(annoCorrente())) {
    dmZunParams->ParamManager()->StoreParams(QStringLiteral("ZQUP_AnfId"), nuovo);
    return;
  }
  // A year that cannot be opened is not kept: the next start would fail on it again.
  // The program goes back to the year it was working on.
  dmZunParams->ParamManager()->SetParams(QStringLiteral("ZQUP_AnfId"), previousAnfId);
  AnnoFinanziarioCorrente->SetParams(dmZunParams->ParamManager());
  LoadAnno();
  if (fmzunMain)
    fmzunMain->RefreshPanels();
  ZqMessageBox(QStringLiteral("Resta in uso l'esercizio finanziario %1.").arg(annoCorrente()),
               MB_OK | MB_ICONINFORMATION);
}

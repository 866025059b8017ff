#include "zunMAttivazioni.h"
#include "MevCExcept.h"
#include "MevFCdsSearch.h"
#include "MevFlog.h"
#include "ZqAttShell.h"
#include "ZqClassRegistry.h"
#include "ZqConnection.h"
#include "ZqDataSet.h"
#include "ZqImages.h"
#include "ZqMDIMain.h"
#include "ZqMessages.h"
#include "ZqRptTree.h"
#include "ZqSideBar.h"
#include "ZunUUtil.h"
#include "zunCCalcolaAnno.h"
#include "zunFMain.h"
#include "zunFTabella.h"
#include "zunMAttOru.h"
#include "zunMComandiAbiban.h"
#include "zunMComandiEntry.h"
#include "zunMComandiImport.h"
#include "zunMComandiNoipa.h"
#include "zunMComandiReports.h"
#include "zunMComandiStaff.h"
#include "zunMComandiTables.h"
#include "zunMLulInail.h"
#include "zunMParams.h"
#include "zunMProgrammiEsterni.h"
#include "zunUProgramma.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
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

QString menuText(TZqClientDataSet &ds, const char *f) {
  TZqField *fld = ds.FindField(QString::fromLatin1(f));
  return fld ? fld->AsString().trimmed() : QString();
}

// A value that is not a number is an error of the entry, named with it.
int menuInt(TZqClientDataSet &ds, const char *f, int def = 0) {
  TZqField *fld = ds.FindField(QString::fromLatin1(f));
  if (!fld || fld->IsNull())
    return def;
  bool ok = false;
  const int v = menuNumber(fld, ok);
  if (!ok)
    throw EZqError(QStringLiteral("%1 \"%2\" non numerico").arg(QString::fromLatin1(f), fld->AsString().trimmed()));
  return v;
}

bool menuFlag(TZqClientDataSet &ds, const char *f, bool def) {
  TZqField *fld = ds.FindField(QString::fromLatin1(f));
  return fld && !fld->IsNull() ? fld->AsBoolean() : def;
}

void menuWrite(TZqClientDataSet &ds, const char *f, const QVariant &v) {
  if (TZqField *fld = ds.FindField(QString::fromLatin1(f))) {
    ds.Edit();
    fld->SetValue(v);
    ds.Post();
  }
}

} // namespace

TdmzunAttivazioni::TdmzunAttivazioni(QObject *owner)
    : TdmZqAttivazioni(owner), cdsAttivazioni(new TZqClientDataSet(this)), m_attOru(new TdmZunAttOru(this)) {
  setObjectName(QStringLiteral("dmzunAttivazioni"));
  cdsAttivazioni->setObjectName(QStringLiteral("cdsAttivazioni"));
  const bool programma = !dmzunAttivazioni;
  if (programma) {
    dmzunAttivazioni = this;
    Programma = this;
    TzunProgramma::SetTabellaCaption = [this](QWidget *form) { SetTabellaCaption(form); };
  }
  // The registry works on a parameters module of its own, which takes the
  // place of the one made before it for as long as the registry lives.
  m_previousParams = dmZunParams;
  dmZunParams = nullptr;
  m_params = new TdmZunParams(nullptr);
  registerCommands();
  if (programma)
    SetProgramHooks();
}

TdmzunAttivazioni::~TdmzunAttivazioni() {
  if (dmzunAttivazioni == this) {
    dmzunAttivazioni = nullptr;
    Programma = nullptr;
    TzunProgramma::SetTabellaCaption = nullptr;
    ClearProgramHooks();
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

void TdmzunAttivazioni::registerCommands() {
  TfmMevLog::Register();
  TfmMevRicerca::Register();
  TfmZunTabella::Register();
  Job("xafParams", [this](TZqAttItem &) { xafParamsBeforeExecute(); });
  // Each subsystem its window classes and the handlers of its commands.
  zunRegistraComandiTables(*this);
  zunRegistraComandiReports(*this);
  zunRegistraComandiNoipa(*this);
  zunRegistraComandiEntry(*this);
  zunRegistraComandiStaff(*this);
  zunRegistraComandiImport(*this);
  zunRegistraComandiAbiban(*this);
  zunRegistraProgrammiEsterni(*this);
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

bool TdmzunAttivazioni::openMenuFile() {
  const QString file = MenuFile();
  const QString fallback = QStringLiteral(": sono disponibili solo i comandi \"Parametri\" e \"Log operazioni\".");
  cdsAttivazioni->Close();
  // Read again, the rows go in file order: the order of the tree's last
  // building would move each row as its written fields are posted.
  cdsAttivazioni->SetIndexFieldNames(QString());
  if (!QFileInfo(file).isFile()) {
    m_problems << QStringLiteral("Il file dei menu \"%1\" non è presente").arg(QDir::toNativeSeparators(file)) +
                      fallback;
    return false;
  }
  try {
    cdsAttivazioni->LoadFromFile(file);
    for (const char *f : {"NomeAttivazione", "Descrizione", "Tipo", "Pagina", "Ordine", "Classe", "Menu", "Menu_P"})
      if (!cdsAttivazioni->FindField(QString::fromLatin1(f)))
        throw EZqError(QStringLiteral("File \"%1\" non valido: manca il campo %2").arg(file, QString::fromLatin1(f)));
  } catch (const EZqException &e) {
    cdsAttivazioni->Close();
    m_problems << e.message() + fallback;
    return false;
  }
  return true;
}

void TdmzunAttivazioni::readMenuFile() {
  if (!openMenuFile())
    return;
  TZqClientDataSet &ds = *cdsAttivazioni;
  // The pages first: entries name them wherever they stand in the file.
  readPages();
  for (ds.First(); !ds.Eof(); ds.Next()) {
    try {
      readEntry();
    } catch (const EZqException &e) {
      if (ds.State() != TZqDataSetState::Browse)
        ds.Cancel();
      m_problems << QStringLiteral("Voce di menu %1: %2.").arg(entryName(ds), e.message());
    }
  }
}

void TdmzunAttivazioni::readPages() {
  TZqClientDataSet &ds = *cdsAttivazioni;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    if (menuText(ds, "Tipo").toUpper() != QLatin1String("PAGINA"))
      continue;
    const QString name = menuText(ds, "NomeAttivazione");
    if (name.isEmpty() || FindPage(name)) {
      m_problems << QStringLiteral("Pagina %1: nome mancante o ripetuto.").arg(entryName(ds));
      continue;
    }
    try {
      const int order = menuInt(ds, "Ordine");
      const bool visible = menuFlag(ds, "Visibile", true), inMenu = menuFlag(ds, "InMenu", true);
      const int help = menuInt(ds, ds.FindField(QStringLiteral("Help")) ? "Help" : "HELP");
      TZqApgPage *p = AddPage(name, menuText(ds, "Descrizione"), order, visible, inMenu);
      p->HelpContext = help;
    } catch (const EZqException &e) {
      m_problems << QStringLiteral("Pagina %1: %2.").arg(entryName(ds), e.message());
    }
  }
}

// Images: their index in the side bar's list and in the tree's list.
void TdmzunAttivazioni::placeImages(const QString &image, const QString &treeImage, bool menuOk, int menuId) {
  if (image.isEmpty() && treeImage.isEmpty())
    return;
  TZqClientDataSet &ds = *cdsAttivazioni;
  if (!image.isEmpty()) {
    if (!m_images.contains(image))
      m_images << image;
    menuWrite(ds, "Indice", m_images.indexOf(image));
  }
  if (menuOk && menuId > 0) {
    if (!treeImage.isEmpty() && !m_treeImages.contains(treeImage))
      m_treeImages << treeImage;
    menuWrite(ds, "IndiceTv", treeImage.isEmpty() ? -1 : m_treeImages.indexOf(treeImage));
  }
}

// One entry of the menu file at the current row: a command made and placed,
// or the reason it is left out.
void TdmzunAttivazioni::readEntry() {
  TZqClientDataSet &ds = *cdsAttivazioni;
  const QString kind = menuText(ds, "Tipo").toUpper();
  const QString name = menuText(ds, "NomeAttivazione");
  const QString image = menuText(ds, "NomeRisorsa"), treeImage = menuText(ds, "NomeRisorsaTv");
  // A tree number in error is the tree's to name: the entry stays out of it.
  bool menuOk = true;
  TZqField *menuField = ds.FindField(QStringLiteral("Menu"));
  const int menuId = menuField ? menuNumber(menuField, menuOk) : 0;
  const bool inTree = menuId > 0 || !menuOk;
  placeImages(image, treeImage, menuOk, menuId);
  if (kind == QLatin1String("PAGINA"))
    return;
  if (name.isEmpty()) {
    if (!kind.isEmpty() || !inTree)
      m_problems << QStringLiteral("Voce di menu %1: nome del comando mancante.").arg(entryName(ds));
    return; // a folder of the "Tabelle" tree
  }
  if (FindItem(name)) {
    m_problems << QStringLiteral("Voce di menu %1: comando ripetuto.").arg(entryName(ds));
    return;
  }
  // The accounting commands come set up from their own module; the row
  // places them.
  std::unique_ptr<TZqAttForm> accounting(m_attOru->CreateCommand(name));
  static const QStringList kinds = {QStringLiteral("FINESTRA"), QStringLiteral("TABELLA"), QStringLiteral("PROGRAMMA"),
                                    QStringLiteral("COMANDO"), QStringLiteral("STAMPA")};
  if (!accounting && !kinds.contains(kind)) {
    m_problems << QStringLiteral("Voce di menu %1: tipo \"%2\" sconosciuto.").arg(entryName(ds), menuText(ds, "Tipo"));
    return;
  }
  const QString page = menuText(ds, "Pagina");
  if (!page.isEmpty() && !FindPage(page)) {
    m_problems << QStringLiteral("Voce di menu %1: pagina \"%2\" inesistente.").arg(entryName(ds), page);
    return;
  }
  const QString cls = menuText(ds, "Classe");
  if (!accounting && (kind == QLatin1String("FINESTRA") || kind == QLatin1String("TABELLA")) && !IsKnownClass(cls)) {
    m_problems << QStringLiteral("Voce di menu %1: classe \"%2\" sconosciuta.").arg(entryName(ds), cls);
    return;
  }
  // Every value read before the command is made: one in error leaves it out.
  const bool fromAttOru = bool(accounting);
  const int order = menuInt(ds, "Ordine", fromAttOru ? accounting->Order : 0);
  const bool visible = menuFlag(ds, "Visibile", true), enabled = menuFlag(ds, "Abilitato", true);
  const int help = menuInt(ds, ds.FindField(QStringLiteral("Help")) ? "Help" : "HELP");
  const bool modal = menuFlag(ds, "Modale", false), multiple = menuFlag(ds, "Multipla", false);
  const int report = kind == QLatin1String("STAMPA") ? menuInt(ds, "Stampa") : 0;
  TZqAttItem *item = accounting ? accounting.release() : makeItem(kind, name);
  if (fromAttOru)
    AddItem(item);
  if (const QString caption = menuText(ds, "Descrizione"); !caption.isEmpty() || !fromAttOru)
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
  menuWrite(ds, "Attivazione", int(AllItems().indexOf(item)) + 1);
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
        main->FitSideBar(); // the support view's titles carry their ids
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

void TdmzunAttivazioni::installHandlers() {
  ApplyRecorded();
  if (xasTarnix)
    xasTarnix->WaitEndOfProcess = true;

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

void TdmzunAttivazioni::SetTabellaCaption(QWidget *form) {
  TZqApgPage *p = FindPage(QStringLiteral("xpgTabelle"));
  const QString page = p ? p->Caption : QStringLiteral("Tabelle");
  form->setWindowTitle(page + QStringLiteral(" - ") + form->windowTitle());
}

void TdmzunAttivazioni::OpenTabella(TZqAttForm &item, bool &goOn) {
  goOn = false;
  const QString name = QStringLiteral("fm") + item.ClasseForm;
  if (QWidget *open = FindFormByName(name); open && qobject_cast<TfmZunTabella *>(open)) {
    ToFront(open);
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

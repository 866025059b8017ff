// The command registry: the side bar, the menus and the "Tabelle" tree as a menu
// file makes them (the delivered one loads without errors); what a bad menu file
// does; the commands whose windows are not built yet; the report tree; the
// outside programs and the commands with guards.
#include "OruMPag.h"
#include "ZqAttShell.h"
#include "ZqChildGen.h"
#include "ZqClassRegistry.h"
#include "ZqConnection.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqRptTree.h"
#include "ZqSideBar.h"
#include "ZqUParamManager.h"
#include "ZunTest.h"
#include "zunFMain.h"
#include "zunMAttOru.h"
#include "zunMAttivazioni.h"
#include "zunMParams.h"
#include "zunUProgramma.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <iostream>

namespace menu_test {

namespace {

QStringList pageCaptions(TZqSideBar *bar) {
  QStringList out;
  for (int i = 0; i < bar->PageCount(); ++i)
    out << bar->PageCaption(i);
  return out;
}

QStringList itemCaptions(TZqSideBar *bar, const QString &page) {
  QStringList out;
  const int p = bar->PageIndex(page);
  for (int i = 0; i < bar->ItemCount(p); ++i)
    out << bar->ItemCaption(p, i);
  return out;
}

QTreeWidgetItem *findNode(QTreeWidget *tree, const QString &caption) {
  const QList<QTreeWidgetItem *> found = tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
  return found.isEmpty() ? nullptr : found.first();
}

// A menu file made of rows: name, caption, kind, page, order, class, menu id,
// parent id, and the flags of the row.
struct Row {
  const char *name, *caption, *kind, *page;
  int order;
  const char *cls;
  int menu = 0, parent = 0;
  bool visible = true, enabled = true, inMenu = true, modal = false;
};

void writeMenu(const QString &file, const QList<Row> &rows) {
  TZqClientDataSet ds;
  for (const char *f : {"NomeAttivazione", "Descrizione", "Tipo", "Pagina", "Classe", "NomeRisorsa", "NomeRisorsaTv"})
    ds.AddFieldDef(QString::fromLatin1(f), TZqFieldType::String, 100);
  for (const char *f : {"Ordine", "Menu", "Menu_P", "Help", "Indice", "IndiceTv", "Attivazione"})
    ds.AddFieldDef(QString::fromLatin1(f), TZqFieldType::Integer);
  for (const char *f : {"Visibile", "Abilitato", "InMenu", "Modale"})
    ds.AddFieldDef(QString::fromLatin1(f), TZqFieldType::Boolean);
  ds.CreateDataSet();
  for (const Row &r : rows) {
    ds.Append();
    ds.FieldByName(QStringLiteral("NomeAttivazione"))->SetValue(QString::fromUtf8(r.name));
    ds.FieldByName(QStringLiteral("Descrizione"))->SetValue(QString::fromUtf8(r.caption));
    ds.FieldByName(QStringLiteral("Tipo"))->SetValue(QString::fromUtf8(r.kind));
    ds.FieldByName(QStringLiteral("Pagina"))->SetValue(QString::fromUtf8(r.page));
    ds.FieldByName(QStringLiteral("Ordine"))->SetAsInteger(r.order);
    ds.FieldByName(QStringLiteral("Classe"))->SetValue(QString::fromUtf8(r.cls));
    ds.FieldByName(QStringLiteral("Menu"))->SetAsInteger(r.menu);
    ds.FieldByName(QStringLiteral("Menu_P"))->SetAsInteger(r.parent);
    ds.FieldByName(QStringLiteral("Visibile"))->SetValue(r.visible);
    ds.FieldByName(QStringLiteral("Abilitato"))->SetValue(r.enabled);
    ds.FieldByName(QStringLiteral("InMenu"))->SetValue(r.inMenu);
    ds.FieldByName(QStringLiteral("Modale"))->SetValue(r.modal);
    ds.Post();
  }
  QFile::remove(file);
  ds.SaveToFile(file, TZqClientDataSet::PacketFormat::Xml);
}

QStringList treeTexts(QTreeWidget *tree) {
  QStringList out;
  for (QTreeWidgetItemIterator it(tree); *it; ++it) {
    int depth = 0;
    for (QTreeWidgetItem *p = (*it)->parent(); p; p = p->parent())
      ++depth;
    out << QString(depth * 2, QLatin1Char(' ')) + (*it)->text(0);
  }
  return out;
}

TEST_F(ZunTest, TheDeliveredMenuFileLoadsWithoutErrors) {
  TZqMessageScript script;
  ASSERT_TRUE(Start());
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  EXPECT_TRUE(dmzunAttivazioni->MenuProblems().isEmpty())
      << dmzunAttivazioni->MenuProblems().join(QStringLiteral(" | ")).toStdString();
  EXPECT_GT(fmzunMain->SideBar()->PageCount(), 0);
  EXPECT_GT(fmzunMain->Tabelle()->topLevelItemCount(), 0);
  // Its "Stampe" page has the report tree, where the support view is switched on.
  EXPECT_NE(dmzunAttivazioni->ReportTree(), nullptr);
}

// The side bar, the menu bar and the "Tabelle" tree as a small menu file of
// the test's own makes them.
TEST_F(ZunTest, SideBarMenusAndTreeOfAMenuFile) {
  writeMenu(Etc() + QStringLiteral("/zun_Attivazioni.xml"),
            {// pages, not in their order
             {"xpgTools", "Strumenti", "PAGINA", "", 1000, ""},
             {"xpgSecondo", "Seconda", "PAGINA", "", 20, ""},
             {"xpgTabelle", "Tabelle", "PAGINA", "", 200, "", 0, 0, true, true, false},
             {"xpgPrimo", "Prima", "PAGINA", "", 10, ""},
             {"xpgSoloMenu", "Solo nel menu", "PAGINA", "", 900, "", 0, 0, false},
             // commands, not in their order; one hidden, one disabled
             {"xafTerzo", "Terzo", "FINESTRA", "xpgPrimo", 30, "TfmZunAcconti"},
             {"xafPrimo", "Primo", "FINESTRA", "xpgPrimo", 10, "TfmZunImport"},
             {"xafNascosto", "Nascosto", "FINESTRA", "xpgPrimo", 15, "TfmZunAcconti", 0, 0, false},
             {"xafSecondo", "Secondo", "FINESTRA", "xpgPrimo", 20, "TfmZunCruAna", 0, 0, true, false},
             {"xafParams", "Parametri", "COMANDO", "xpgTools", 10, ""},
             {"xafLog", "Log operazioni", "FINESTRA", "xpgTools", 250, "TfmMevLog", 0, 0, true, true, true, true},
             {"xafImporta", "Importa", "FINESTRA", "xpgSoloMenu", 10, "TfmZunImport"},
             {"xasNiente", "Niente", "PROGRAMMA", "xpgSecondo", 10, ""},
             // the tree: folders and tables, children by their ids
             {"", "Personale", "", "", 0, "", 2, 0},
             {"", "Ritenute", "", "", 0, "", 1, 0},
             {"xafUffici", "Uffici", "TABELLA", "xpgTabelle", 10, "TfrZunUff", 12, 2},
             {"xafMansioni", "Mansioni", "TABELLA", "xpgTabelle", 20, "TFrZunMans", 11, 2},
             {"xafRica", "Ritenute prev./ass.", "FINESTRA", "xpgTabelle", 10, "TfmzunRica", 13, 1}});
  dmzunAttivazioni->LoadAttivazioni(fmzunMain->Tabelle());
  TZqMessageScript script;
  ASSERT_TRUE(Start());
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();

  TZqSideBar *bar = fmzunMain->SideBar();
  // Pages by their order; a page shown only in the menu is not on the side bar.
  EXPECT_EQ(pageCaptions(bar), (QStringList{"Prima", "Seconda", "Tabelle", "Strumenti"}));
  // Items by their order; hidden commands stay off, a disabled one is greyed.
  EXPECT_EQ(itemCaptions(bar, QStringLiteral("xpgPrimo")), (QStringList{"Primo", "Secondo", "Terzo"}));
  const int primo = bar->PageIndex(QStringLiteral("xpgPrimo"));
  EXPECT_TRUE(bar->ItemEnabled(primo, 0));
  EXPECT_FALSE(bar->ItemEnabled(primo, 1));
  EXPECT_TRUE(bar->ItemEnabled(primo, 2));

  // The menu bar: the pages shown in the menu, by order, between "File" and "Aiuto".
  QStringList menus;
  for (QAction *a : fmzunMain->menuBar()->actions())
    menus << a->text();
  EXPECT_EQ(menus, (QStringList{"&File", "Prima", "Seconda", "Solo nel menu", "Strumenti", "&Aiuto"}));

  // The "Tabelle" tree sits on its page: folders and tables by their ids.
  QTreeWidget *tree = fmzunMain->Tabelle();
  EXPECT_EQ(bar->PageWidget(bar->PageIndex(QStringLiteral("xpgTabelle"))), tree);
  EXPECT_EQ(tree->indentation(), 4);
  EXPECT_EQ(treeTexts(tree), (QStringList{"Ritenute", "  Ritenute prev./ass.", "Personale", "  Mansioni", "  Uffici"}));

  // A side-bar entry whose window is not built says so; the log opens.
  bar->RunItem(primo, 0);
  EXPECT_EQ(script.Asked().value(0), QStringLiteral("Funzione non ancora disponibile: Primo"));
  bar->RunItem(primo, 1); // greyed: nothing
  EXPECT_EQ(script.Asked().size(), 1);
  bool logShown = false;
  paveno::test::OnModal([&](QWidget *w) {
    logShown = w->objectName() == QLatin1String("fmMevLog");
    w->close();
  });
  bar->RunItem(bar->PageIndex(QStringLiteral("xpgTools")), 1);
  EXPECT_TRUE(logShown); // modal, as its row says
  // A table of the tree opens in its window, caption prefixed with the page's.
  dmzunAttivazioni->RunTreeNode(findNode(tree, QStringLiteral("Mansioni")));
  QWidget *w = dmzunAttivazioni->FindFormByName(QStringLiteral("fmTFrZunMans"));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Tabelle - Mansioni"));
  // A folder runs nothing.
  dmzunAttivazioni->RunTreeNode(findNode(tree, QStringLiteral("Personale")));
  EXPECT_EQ(script.Asked().size(), 1);
}

TEST_F(ZunTest, CommandsNotBuiltYetSayItPlainly) {
  ASSERT_TRUE(Start());
  const QStringList missing = dmzunAttivazioni->NotAvailableCommands();
  // The count goes in the test's output, for the release notes.
  std::cout << "Comandi non ancora disponibili: " << missing.size() << " su " << dmzunAttivazioni->AllItems().size()
            << std::endl;
  EXPECT_FALSE(missing.contains(QStringLiteral("xafParams")));
  EXPECT_FALSE(missing.contains(QStringLiteral("xafMansioni")));
  EXPECT_FALSE(missing.contains(QStringLiteral("xafLog")));
  for (const QString &name : missing) {
    TZqAttItem *item = Item(name);
    if (!item->Enabled)
      continue;              // cannot be chosen at all
    TZqMessageScript script; // guards that ask are told "No"
    try {
      item->Run();
      ADD_FAILURE() << qPrintable(name) << " ran without a word";
    } catch (const EZqWarning &e) {
      EXPECT_EQ(e.message(), QStringLiteral("Funzione non ancora disponibile: ") + item->Caption) << qPrintable(name);
    }
  }
}

TEST_F(ZunTest, WindowsByRegisteredClassAndReportsById) {
  ASSERT_TRUE(Start());
  TZqMessageScript script;
  // A window registered under its class name in another letter case.
  zqRegisterClass(QStringLiteral("TFMZUNACCONTI"), [](QWidget *) {
    auto *w = new TfmZqChildGen;
    w->setWindowTitle(QStringLiteral("Acconti"));
    return w;
  });
  EXPECT_TRUE(Item(QStringLiteral("xafAcconti"))->IsAvailable());
  Item(QStringLiteral("xafAcconti"))->Choose();
  ASSERT_EQ(fmzunMain->ChildCount(), 1);
  EXPECT_EQ(fmzunMain->ChildWindows()[0]->windowTitle(), QStringLiteral("Acconti"));
  Item(QStringLiteral("xafAcconti"))->Choose(); // one window per command
  EXPECT_EQ(fmzunMain->ChildCount(), 1);
  zqUnregisterClass(QStringLiteral("TfmZunAcconti"));
  // Reports by their numeric id, once the report layer runs them.
  QList<int> reports;
  TZqAttReport::SetRunner([&](TZqAttReport &r) { reports << r.ReportId; });
  Item(QStringLiteral("xacCedolini"))->Choose();
  TZqAttReport::SetRunner(nullptr);
  EXPECT_EQ(reports, QList<int>{11000});
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
}

// The user reaches the support view by switching "Solo le stampe del
// programma" off in the report tree: every report shows, with its id, and the
// main window shows its database and "Aggiorna report" at once.
// A title longer than the side bar is wide is read whole: the tree scrolls
// sideways instead of cutting "Riepilogo generale ritenute" into "Riepilogo
// generale ri...", and its tooltip gives it too.
TEST_F(ZunTest, TheReportTreeShowsWholeTitles) {
  ASSERT_TRUE(Start());
  Exec(QStringLiteral("DELETE FROM TYRPT_REPORT WHERE IYRPTID = 11051"));
  Exec(QStringLiteral("INSERT INTO TYRPT_REPORT (IYRPTID, IYRFOID, SYRPTDESC, IYRPTVERSION) "
                      "VALUES (11051, 11006, 'Riepilogo generale ritenute', 1)"));
  TZqRptTree *tree = dmzunAttivazioni->ReportTree();
  ASSERT_NE(tree, nullptr);
  tree->Reload();
  QTreeWidgetItem *riepilogo = tree->FindReport(11051);
  ASSERT_NE(riepilogo, nullptr);
  const QString titolo = riepilogo->text(0);
  EXPECT_EQ(titolo, QStringLiteral("Riepilogo generale ritenute"));
  EXPECT_EQ(riepilogo->toolTip(0), titolo);
  tree->resize(120, 400);
  QCoreApplication::processEvents();
  int livello = 1; // the root's decoration
  for (QTreeWidgetItem *p = riepilogo->parent(); p; p = p->parent())
    ++livello;
  EXPECT_GE(tree->columnWidth(0), livello * tree->indentation() + tree->fontMetrics().horizontalAdvance(titolo));
  EXPECT_EQ(tree->textElideMode(), Qt::ElideNone);
}

TEST_F(ZunTest, TheReportTreeAndItsSupportView) {
  ASSERT_TRUE(Start());
  // Two reports of the program's folder, one of another application's folder,
  // and no other.
  Exec(QStringLiteral("DELETE FROM TYRPT_REPORT"));
  Exec(QStringLiteral("INSERT INTO TYRFO_CARTELLE (IYRFOID, IYRFOID_P, SYRFODESC) VALUES (5001, NULL, 'Contabilità')"));
  Exec(QStringLiteral("INSERT INTO TYAPVRFO_APPCARTELLE (IYAPVRFOID, IYAPPID) VALUES (5001, 5)"));
  for (const char *row : {"11000, 11006, 'Cedolini'", "11010, 11006, 'Riepilogo'", "5000, 5001, 'Mandati'"})
    Exec(QStringLiteral("INSERT INTO TYRPT_REPORT (IYRPTID, IYRFOID, SYRPTDESC, IYRPTVERSION) VALUES (%1, 1)")
             .arg(QLatin1String(row)));
  TZqRptTree *tree = dmzunAttivazioni->ReportTree();
  ASSERT_NE(tree, nullptr);
  TZqSideBar *bar = fmzunMain->SideBar();
  EXPECT_EQ(bar->PageWidget(bar->PageIndex(QStringLiteral("xpgReport"))), tree);
  tree->Reload();
  // The program's own folders show, empty here, whatever reports are stored.
  EXPECT_EQ(treeTexts(tree), (QStringList{"Compensi", "  Registro compensi", "    Cedolini", "    Riepilogo",
                                          "  Schede e prospetti", "  Denunce e prospetti", "  NoiPA"}));
  EXPECT_FALSE(dmzunAttivazioni->IsExtendedMode());
  EXPECT_FALSE(fmzunMain->Action(QStringLiteral("acAggReport"))->isVisible());
  EXPECT_FALSE(fmzunMain->windowTitle().contains(qqoZqGlobConn->Database()));

  // The flag, switched as the tree's context menu does.
  QAction *solo = tree->SoloApplicazioneAction();
  ASSERT_TRUE(tree->actions().contains(solo));
  EXPECT_EQ(solo->text(), QStringLiteral("Solo le stampe del programma"));
  solo->trigger();
  EXPECT_TRUE(dmzunAttivazioni->IsExtendedMode());
  // Every application's folders, the companion program's too.
  EXPECT_EQ(treeTexts(tree), (QStringList{"Contabilità", "  5000 - Mandati", "Compensi", "  Registro compensi",
                                          "    11000 - Cedolini", "    11010 - Riepilogo", "  Schede e prospetti",
                                          "  Denunce e prospetti", "  NoiPA", "Versamenti", "Arretrati"}));
  EXPECT_TRUE(fmzunMain->Action(QStringLiteral("acAggReport"))->isVisible());
  EXPECT_EQ(fmzunMain->windowTitle(), QStringLiteral("Paveno - E.F. 2025  (%1)").arg(qqoZqGlobConn->Database()));

  // A report of the tree runs through the report layer.
  QList<int> run;
  TZqAttReport::SetRunner([&](TZqAttReport &r) { run << r.ReportId; });
  emit tree->itemActivated(tree->FindReport(11010), 0);
  emit tree->itemActivated(tree->topLevelItem(0), 0); // a folder runs nothing
  TZqAttReport::SetRunner(nullptr);
  EXPECT_EQ(run, QList<int>{11010});

  // Back to the office's view.
  solo->trigger();
  EXPECT_FALSE(dmzunAttivazioni->IsExtendedMode());
  EXPECT_FALSE(fmzunMain->Action(QStringLiteral("acAggReport"))->isVisible());
  EXPECT_EQ(tree->FindReport(5000), nullptr);

  // Folders whose parents go round in a circle still show, in either view,
  // and the tree is read to its end.
  Exec(QStringLiteral("INSERT INTO TYRFO_CARTELLE (IYRFOID, IYRFOID_P, SYRFODESC) VALUES (7001, 7002, 'Giro A')"));
  Exec(QStringLiteral("INSERT INTO TYRFO_CARTELLE (IYRFOID, IYRFOID_P, SYRFODESC) VALUES (7002, 7001, 'Giro B')"));
  Exec(QStringLiteral("INSERT INTO TYAPVRFO_APPCARTELLE (IYAPVRFOID, IYAPPID) VALUES (7001, 11)"));
  Exec(QStringLiteral(
      "INSERT INTO TYRPT_REPORT (IYRPTID, IYRFOID, SYRPTDESC, IYRPTVERSION) VALUES (7100, 7002, 'In giro', 1)"));
  for (bool office : {true, false}) {
    tree->SetSoloApplicazione(office);
    tree->Reload();
    EXPECT_NE(tree->FindReport(7100), nullptr) << office;
    EXPECT_NE(tree->FindReport(11000), nullptr) << office;
  }
}

// The LUL payslips and the LUL summary show, in either view, only while the
// school keeps the LUL (a row of its parameters).
TEST_F(ZunTest, TheLulReportsShowOnlyWithTheLulParameters) {
  ASSERT_TRUE(Start());
  Exec(QStringLiteral("DELETE FROM TYRPT_REPORT"));
  Exec(QStringLiteral("DELETE FROM TLUP_PARAMLUL"));
  for (const char *row :
       {"11000, 11006, 'Cedolini'", "11040, 11006, 'Cedolini L.U.L.'", "11041, 11006, 'Riepilogo INAIL L.U.L.'"})
    Exec(QStringLiteral("INSERT INTO TYRPT_REPORT (IYRPTID, IYRFOID, SYRPTDESC, IYRPTVERSION) VALUES (%1, 1)")
             .arg(QLatin1String(row)));
  TZqRptTree *tree = dmzunAttivazioni->ReportTree();
  ASSERT_NE(tree, nullptr);
  for (bool office : {true, false}) {
    tree->SetSoloApplicazione(office);
    tree->Reload();
    EXPECT_NE(tree->FindReport(11000), nullptr) << office;
    EXPECT_EQ(tree->FindReport(11040), nullptr) << office;
    EXPECT_EQ(tree->FindReport(11041), nullptr) << office;
  }
  Exec(QStringLiteral("INSERT INTO TLUP_PARAMLUL (ILUPID, SLUPAUTORIZZA, SLUPSEDE) VALUES (1, '123/A', '41100')"));
  for (bool office : {true, false}) {
    tree->SetSoloApplicazione(office);
    tree->Reload();
    EXPECT_NE(tree->FindReport(11040), nullptr) << office;
    EXPECT_NE(tree->FindReport(11041), nullptr) << office;
  }
  tree->SetSoloApplicazione(true);
  // Dropping the row hides them again at the next reading.
  Exec(QStringLiteral("DELETE FROM TLUP_PARAMLUL"));
  tree->Reload();
  EXPECT_EQ(tree->FindReport(11040), nullptr);
  EXPECT_EQ(treeTexts(tree), (QStringList{"Compensi", "  Registro compensi", "    Cedolini", "  Schede e prospetti",
                                          "  Denunce e prospetti", "  NoiPA"}));
}

class MenuFileTest : public AppRootTest {
protected:
  // Loads the menu file and builds the side bar; the message shown.
  QString Build() {
    TZqMessageScript script;
    registry = std::make_unique<TdmzunAttivazioni>();
    registry->SetContainer(&bar);
    registry->LoadAttivazioni(&tree);
    registry->BuildMenu(&tree);
    EXPECT_LE(script.Asked().size(), 1);
    return script.Asked().value(0);
  }
  std::unique_ptr<TdmzunAttivazioni> registry;
  TZqSideBar bar;
  QTreeWidget tree;
};

TEST_F(MenuFileTest, EntriesInErrorAreNamedAndTheRestIsBuilt) {
  writeMenu(Etc() + QStringLiteral("/zun_Attivazioni.xml"),
            {{"xpgTools", "Strumenti", "PAGINA", "", 10, ""},
             {"xpgTabelle", "Tabelle", "PAGINA", "", 20, ""},
             {"xafParams", "Parametri", "COMANDO", "xpgTools", 10, ""},
             {"xafLog", "Log operazioni", "FINESTRA", "xpgTools", 20, "TfmMevLog"},
             {"xafSbaglio", "Finestra sbagliata", "FINESTRA", "xpgTools", 30, "TfmNonEsiste"},
             {"xafOrfana", "Senza pagina", "FINESTRA", "xpgSparita", 40, "TfmMevLog"},
             {"xacStrano", "Tipo strano", "MAGIA", "xpgTools", 50, ""},
             {"", "Personale", "", "", 0, "", 1, 0},
             {"xafMansioni", "Mansioni", "TABELLA", "xpgTabelle", 10, "TFrZunMans", 10, 1},
             {"xafUffici", "Uffici", "TABELLA", "xpgTabelle", 20, "TfrzunUff", 11, 9}});
  const QString message = Build();
  EXPECT_TRUE(message.startsWith(QStringLiteral("Menu dei comandi incompleto:"))) << message.toStdString();
  for (const char *part :
       {"\"xafSbaglio\" (Finestra sbagliata): classe \"TfmNonEsiste\" sconosciuta",
        "\"xafOrfana\" (Senza pagina): pagina \"xpgSparita\" inesistente",
        "\"xacStrano\" (Tipo strano): tipo \"MAGIA\" sconosciuto", "\"Uffici\": nodo superiore 9 inesistente"})
    EXPECT_TRUE(message.contains(QString::fromUtf8(part))) << part << "\n" << message.toStdString();
  // The good entries are there; the wrong ones are not.
  EXPECT_EQ(itemCaptions(&bar, QStringLiteral("xpgTools")), (QStringList{"Parametri", "Log operazioni"}));
  EXPECT_EQ(registry->FindItem(QStringLiteral("xafSbaglio")), nullptr);
  EXPECT_EQ(registry->FindItem(QStringLiteral("xafOrfana")), nullptr);
  ASSERT_EQ(tree.topLevelItemCount(), 2); // the folder, and the table whose folder is missing
  EXPECT_EQ(tree.topLevelItem(0)->child(0)->text(0), QStringLiteral("Mansioni"));
}

TEST_F(MenuFileTest, TreeNodesAboveThemselvesAreNamedAndLeftOut) {
  writeMenu(Etc() + QStringLiteral("/zun_Attivazioni.xml"),
            {{"xpgTools", "Strumenti", "PAGINA", "", 10, ""},
             {"xpgTabelle", "Tabelle", "PAGINA", "", 20, ""},
             {"xafParams", "Parametri", "COMANDO", "xpgTools", 10, ""},
             {"xafLog", "Log operazioni", "FINESTRA", "xpgTools", 20, "TfmMevLog"},
             {"", "Personale", "", "", 0, "", 1, 0},
             {"xafMansioni", "Mansioni", "TABELLA", "xpgTabelle", 10, "TFrZunMans", 10, 1},
             {"", "Se stessa", "", "", 0, "", 5, 5},
             {"", "Prima", "", "", 0, "", 6, 7},
             {"", "Seconda", "", "", 0, "", 7, 6},
             {"xafUffici", "Uffici", "TABELLA", "xpgTabelle", 20, "TfrzunUff", 11, 6}});
  const QString message = Build(); // returns: no hang
  for (const char *part : {"\"Se stessa\": il nodo superiore 5 è la voce stessa o sta sotto di essa",
                           "\"Prima\": il nodo superiore 7 è la voce stessa o sta sotto di essa",
                           "\"Seconda\": il nodo superiore 6 è la voce stessa o sta sotto di essa",
                           "\"Uffici\": nodo superiore 6 in errore"})
    EXPECT_TRUE(message.contains(QString::fromUtf8(part))) << part << "\n" << message.toStdString();
  // The sound part of the tree is built; the ring is not in it.
  ASSERT_EQ(tree.topLevelItemCount(), 2);
  EXPECT_EQ(tree.topLevelItem(0)->text(0), QStringLiteral("Personale"));
  EXPECT_EQ(tree.topLevelItem(0)->child(0)->text(0), QStringLiteral("Mansioni"));
  EXPECT_EQ(tree.topLevelItem(1)->text(0), QStringLiteral("Uffici"));
  for (const char *gone : {"Se stessa", "Prima", "Seconda"})
    EXPECT_EQ(findNode(&tree, QString::fromUtf8(gone)), nullptr) << gone;
  EXPECT_EQ(itemCaptions(&bar, QStringLiteral("xpgTools")), (QStringList{"Parametri", "Log operazioni"}));
}

TEST_F(MenuFileTest, NumbersThatAreNotNumbersAreNamedAndLeftOut) {
  // A file whose numeric fields were written as texts.
  auto field = [](const char *name) {
    return QByteArray("  <Field name=\"") + name + "\" type=\"String\" size=\"40\"/>\n";
  };
  QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ZqDataPacket version=\"1\">\n <Fields>\n";
  for (const char *f : {"NomeAttivazione", "Descrizione", "Tipo", "Pagina", "Ordine", "Classe", "Menu", "Menu_P"})
    xml += field(f);
  xml += " </Fields>\n <Records>\n";
  const char *rows[][8] = {
      {"xpgTools", "Strumenti", "PAGINA", "", "10", "", "0", "0"},
      {"xpgTabelle", "Tabelle", "PAGINA", "", "20", "", "0", "0"},
      {"xpgStorta", "Pagina storta", "PAGINA", "", "dieci", "", "0", "0"},
      {"xafParams", "Parametri", "COMANDO", "xpgTools", "10", "", "0", "0"},
      {"xafLog", "Log operazioni", "FINESTRA", "xpgTools", "20", "TfmMevLog", "0", "0"},
      {"", "Personale", "", "", "0", "", "1", "0"},
      {"xafMansioni", "Mansioni", "TABELLA", "xpgTabelle", "10", "TFrZunMans", "10", "1"},
      {"xafUffici", "Uffici", "TABELLA", "xpgTabelle", "20", "TfrzunUff", "uno", "1"},
      {"", "Cartella storta", "", "", "0", "", "2", "x1"},
      {"xafStorto", "Ordine storto", "FINESTRA", "xpgTools", "3a", "TfmMevLog", "0", "0"},
  };
  for (const auto &r : rows) {
    xml += "  <Record>";
    for (const char *v : r)
      xml += QByteArray("<V>") + v + "</V>";
    xml += "</Record>\n";
  }
  xml += " </Records>\n</ZqDataPacket>\n";
  WriteFile(Etc() + QStringLiteral("/zun_Attivazioni.xml"), xml);
  const QString message = Build();
  for (const char *part : {"Pagina \"xpgStorta\" (Pagina storta): Ordine \"dieci\" non numerico",
                           "Voce dell'albero \"xafUffici\" (Uffici): numero \"uno\" non valido",
                           "Voce dell'albero \"Cartella storta\": numero \"x1\" non valido",
                           "Voce di menu \"xafStorto\" (Ordine storto): Ordine \"3a\" non numerico"})
    EXPECT_TRUE(message.contains(QString::fromUtf8(part))) << part << "\n" << message.toStdString();
  EXPECT_EQ(pageCaptions(&bar), (QStringList{"Strumenti", "Tabelle"}));
  EXPECT_EQ(itemCaptions(&bar, QStringLiteral("xpgTools")), (QStringList{"Parametri", "Log operazioni"}));
  EXPECT_EQ(registry->FindItem(QStringLiteral("xafStorto")), nullptr);
  ASSERT_EQ(tree.topLevelItemCount(), 1);
  EXPECT_EQ(tree.topLevelItem(0)->text(0), QStringLiteral("Personale"));
  ASSERT_EQ(tree.topLevelItem(0)->childCount(), 1);
  EXPECT_EQ(tree.topLevelItem(0)->child(0)->text(0), QStringLiteral("Mansioni"));
}

TEST_F(MenuFileTest, AccountingCommandsComeFromTheirModule) {
  writeMenu(Etc() + QStringLiteral("/zun_Attivazioni.xml"),
            {{"xpgTools", "Strumenti", "PAGINA", "", 10, ""},
             {"xafModPagamento", "", "", "xpgTools", 20, ""},
             {"xafBanche", "Banche e sportelli", "FINESTRA", "xpgTools", 10, "TfmNonEsiste"}});
  EXPECT_EQ(Build(), QString());
  // The row places the command and may name it; the module sets up the rest,
  // whatever kind and class the row gives.
  EXPECT_EQ(itemCaptions(&bar, QStringLiteral("xpgTools")),
            (QStringList{"Banche e sportelli", "Modalità di pagamento"}));
  struct Case {
    const char *name, *window;
  };
  for (const Case &c : {Case{"xafBanche", "TfmBanche"}, Case{"xafModPagamento", "TfmModPagamento"}}) {
    auto *f = qobject_cast<TZqAttForm *>(registry->FindItem(QString::fromLatin1(c.name)));
    ASSERT_NE(f, nullptr) << c.name;
    EXPECT_EQ(f->ClasseForm, QString::fromLatin1(c.window));
    EXPECT_FALSE(f->ModalForm);
    EXPECT_FALSE(f->MultipleInstance);
    EXPECT_EQ(f->Registry(), registry.get());
  }
  // Without a database their modules cannot be made: they say so and open nothing.
  FreeDmModPag();
  TZqMessageScript script;
  registry->FindItem(QStringLiteral("xafModPagamento"))->Choose();
  EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Funzionalità non disponibile.")});
  // Names of no command stay errors of the menu file.
  EXPECT_EQ(registry->AttOru()->CreateCommand(QStringLiteral("xafSconosciuto")), nullptr);
}

TEST_F(MenuFileTest, TheRegistryWorksOnParametersOfItsOwn) {
  TdmZunParams before(nullptr);
  ASSERT_EQ(dmZunParams, &before);
  {
    TdmzunAttivazioni registry;
    ASSERT_NE(registry.Params(), nullptr);
    EXPECT_NE(registry.Params(), &before);
    EXPECT_EQ(dmZunParams, registry.Params());
    EXPECT_EQ(TzunProgramma::Parametri, registry.Params());
  }
  // Gone with the registry; the module made before it is the program's again.
  EXPECT_EQ(dmZunParams, &before);
}

TEST_F(MenuFileTest, AnUnreadableFileLeavesTheCommandsTheProgramNeeds) {
  const QString file = Etc() + QStringLiteral("/zun_Attivazioni.xml");
  struct Case {
    const char *name;
    QByteArray content; // empty: no file
    const char *expected;
  };
  const Case cases[] = {
      {"malformed", "<?xml version=\"1.0\"?>\n<ZqDataPacket version=\"1\">\n <Fields>\n  <Field name=\"A\"",
       "zun_Attivazioni.xml\" non valido"},
      {"not a packet", "<menu><voce/></menu>\n", "elemento ZqDataPacket atteso"},
      {"missing", QByteArray(), "non è presente"},
  };
  for (const Case &c : cases) {
    QFile::remove(file);
    if (!c.content.isEmpty())
      WriteFile(file, c.content);
    const QString message = Build();
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.expected))) << c.name << ": " << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("sono disponibili solo i comandi \"Parametri\" e \"Log operazioni\"")))
        << c.name;
    EXPECT_EQ(pageCaptions(&bar), QStringList{QStringLiteral("Strumenti")}) << c.name;
    EXPECT_EQ(itemCaptions(&bar, QStringLiteral("xpgTools")), (QStringList{"Parametri", "Log operazioni"})) << c.name;
    EXPECT_NE(registry->Tarnix(), nullptr) << c.name;
  }
}

class ShellTest : public ZunTest {
protected:
  void MakeProgram(const QString &name) {
    const QString path = Root() + QStringLiteral("/bin/") + name;
    WriteFile(path, "#!/bin/sh\n");
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
  }
  // Runs a command; the message it gave, empty when none.
  QString Run(const char *name) {
    TZqMessageScript script;
    Item(QString::fromLatin1(name))->Choose();
    return script.Asked().value(0);
  }
  QStringList started;
  QStringList args;
};

TEST_F(ShellTest, OutsideProgramsOfTheYear) {
  ASSERT_TRUE(Start());
  TZqAttShell::SetRunner([this](const QString &path, const QStringList &a, bool) {
    started << QFileInfo(path).fileName();
    args = a;
    return 0;
  });
  // The 770 of the year before serves when the year's is missing; neither: a warning naming the year.
  EXPECT_EQ(Run("xas770"), QStringLiteral("Programma non installato o non compatiblie con E.F. 2025"));
  MakeProgram(QStringLiteral("QIM_24.EXE"));
  EXPECT_EQ(Run("xas770"), QString());
  MakeProgram(QStringLiteral("QIM_25.EXE"));
  EXPECT_EQ(Run("xas770"), QString());
  EXPECT_EQ(started, (QStringList{"QIM_24.EXE", "QIM_25.EXE"}));
  // The password never on the command line: empty there, in the environment instead.
  EXPECT_EQ(args, (QStringList{Db(), "SYSDBA", ""}));
  const auto *shell = qobject_cast<TZqAttShell *>(dmzunAttivazioni->FindItem(QStringLiteral("xas770")));
  ASSERT_TRUE(shell);
  EXPECT_EQ(shell->Environment.value(QStringLiteral("ISC_USER")), qqoZqGlobConn->User());
  EXPECT_EQ(shell->Environment.value(QStringLiteral("ISC_PASSWORD")), qqoZqGlobConn->Password());
  // From 2008 the DMA program is the database one.
  EXPECT_EQ(Run("xasDma"), QStringLiteral("Programma non installato"));
  MakeProgram(QStringLiteral("JUBDB.EXE"));
  EXPECT_EQ(Run("xasDma"), QString());
  EXPECT_EQ(started.last(), QStringLiteral("JUBDB.EXE"));
  // The bridge program is replaced by "Accessori Fuori Sistema" after 2010.
  EXPECT_EQ(Run("xasBridge"),
            QStringLiteral("Utilizzare la funzione \"Accessori Fuori Sistema\" nel menu \"Cedolino Unico\"."));
  dmzunAttivazioni->ReportTree()->SetSoloApplicazione(false);
  EXPECT_EQ(Run("xasBridge"), QStringLiteral("Programma non installato"));
  TZqAttShell::SetRunner(nullptr);
}

TEST_F(ShellTest, DravikStartsTheCompanionProgramOnTheOpenDatabase) {
  ASSERT_TRUE(Start());
  TZqAttShell::SetRunner([this](const QString &path, const QStringList &a, bool) {
    started << QFileInfo(path).fileName();
    args = a;
    return 0;
  });
  EXPECT_EQ(Run("xasPlus"), QStringLiteral("Programma non installato"));
  MakeProgram(QStringLiteral("vub"));
  EXPECT_EQ(Run("xasPlus"), QString());
  EXPECT_EQ(started, QStringList{QStringLiteral("vub")});
  // The password goes in the child's environment, not on its command line.
  EXPECT_EQ(args, (QStringList{Db(), "SYSDBA", ""}));
  TZqAttShell::SetRunner(nullptr);
}

TEST_F(ZunTest, CommandsThatWantEveryWindowClosed) {
  ASSERT_TRUE(Start());
  int dialogs = 0;
  TZqUParamManager::SetDialogRunner([&](TZqUParamManager &, const QStringList &) {
    ++dialogs;
    return false;
  });
  const QString closeFirst = QStringLiteral("Chiudere tutte le finestre prima di eseguire l'operazione");
  const char *const guarded[] = {"xafParams",          "xacCUFile", "xafCuFileGes",
                                 "xacNormalizzaEsami", "xacCvFile", "xafCvFileGes"};
  dmzunAttivazioni->Execute(QStringLiteral("xafMansioni"));
  ASSERT_EQ(fmzunMain->ChildCount(), 1);
  for (const char *name : guarded) {
    TZqMessageScript script;
    Item(QString::fromLatin1(name))->Choose();
    EXPECT_EQ(script.Asked(), QStringList{closeFirst}) << name;
  }
  EXPECT_EQ(dialogs, 0);
  EXPECT_EQ(fmzunMain->ChildCount(), 1);
  fmzunMain->CloseAllChildren();
  for (const char *name : guarded) {
    TZqMessageScript script;
    // The NoiPA file commands open their first dialog: it is cancelled.
    const QString n = QString::fromLatin1(name);
    if (n == QStringLiteral("xacCUFile") || n == QStringLiteral("xacNormalizzaEsami") ||
        n == QStringLiteral("xacCvFile"))
      paveno::test::OnModal([](QWidget *w) {
        if (auto *d = qobject_cast<QDialog *>(w))
          d->reject();
      });
    Item(n)->Choose();
    EXPECT_FALSE(script.Asked().contains(closeFirst)) << name;
    // A command that opened its window leaves none for the next one.
    fmzunMain->CloseAllChildren();
  }
  EXPECT_EQ(dialogs, 1);
}

TEST_F(ZunTest, IntesaWithoutItsProceduresSaysSo) {
  ASSERT_TRUE(Start());
  const QString folder = Etc() + QStringLiteral("/Tarnix/");
  QDir().mkpath(folder);
  int started = 0;
  TZqAttShell::SetRunner([&](const QString &, const QStringList &, bool) {
    ++started;
    return 0;
  });
  struct Case {
    const char *files; // present: "1", "2", "12" or ""
    int answer;
    const char *expected; // part of the second message, empty: none
  };
  const Case cases[] = {
      {"", IDNO, ""},
      {"", IDYES, "mancano le procedure \"INTESASANPAOLO_1.UFP\" e \"INTESASANPAOLO_2.UFP\""},
      {"1", IDYES, "manca la procedura \"INTESASANPAOLO_2.UFP\" nella cartella"},
      {"2", IDYES, "manca la procedura \"INTESASANPAOLO_1.UFP\" nella cartella"},
  };
  for (const Case &c : cases) {
    for (const char *n : {"1", "2"}) {
      const QString f = folder + QStringLiteral("INTESASANPAOLO_%1.UFP").arg(QLatin1String(n));
      QFile::remove(f);
      if (QByteArray(c.files).contains(n))
        WriteFile(f, "SELECT 1 FROM RDB$DATABASE;\n");
    }
    TZqMessageScript script;
    script.Answer(c.answer);
    Item(QStringLiteral("xacIntesa"))->Choose();
    ASSERT_GE(script.Asked().size(), 1) << c.files;
    EXPECT_TRUE(script.Asked()[0].startsWith(QStringLiteral("Premere \"SI\" per variare in automatico")));
    if (*c.expected) {
      ASSERT_EQ(script.Asked().size(), 2) << c.files;
      EXPECT_TRUE(script.Asked()[1].contains(QString::fromUtf8(c.expected))) << script.Asked()[1].toStdString();
      EXPECT_TRUE(script.Asked()[1].startsWith(QStringLiteral("Le coordinate bancarie non sono state variate")));
    } else {
      EXPECT_EQ(script.Asked().size(), 1) << c.files;
    }
  }
  // Nothing ran while a file was missing.
  EXPECT_EQ(started, 0);
  TZqAttShell::SetRunner(nullptr);
}

} // namespace

namespace {

// "Preparazione cedolino" of the Compensi Vari page opens the contracts window.
TEST_F(ZunTest, CompensiVariContractsOpenFromTheirPage) {
  ASSERT_TRUE(Start());
  TZqMessageScript script;
  Item(QStringLiteral("xafCvContratti"))->Choose();
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(u'|').toStdString();
  ASSERT_EQ(fmzunMain->ChildCount(), 1);
  EXPECT_EQ(fmzunMain->ChildWindows().value(0)->windowTitle(), QStringLiteral("Contratti"));
  EXPECT_TRUE(fmzunMain->CloseAllChildren());
}

} // namespace

} // namespace menu_test

// The columns of the program's grids as the office reads them: no visible
// column narrower than its caption, and none so wide that the columns after
// it leave the window (a width in pixels taken as characters). Every page of
// a window is looked at: the payroll record's pages and the registration
// windows' pages as the office turns them.
#include "CodiciNoiPA.h"
#include "DisplayTest.h"
#include "ZqApplication.h"
#include "ZqAttItem.h"
#include "ZqDBCtrls.h"
#include "ZqDBGrid.h"
#include "ZqDataSource.h"
#include "ZqFrameDB.h"
#include "ZqQueryCollection.h"
#include "ZunFAComGrid.h"
#include "zunFAggVert.h"
#include "zunFCvcAcomGrid.h"
#include "zunFMain.h"
#include "zunFRegsBase.h"
#include "zunFVami.h"
#include "zunFVape.h"
#include "zunFVarAcc.h"
#include "zunFVarFond.h"
#include "zunRAcomGrid.h"
#include "zunRCvContratti.h"
#include "zunRCvVape.h"
#include "zunRRegs.h"
#include "zunRRegsStorico.h"
#include "zunRVape.h"
#include "zunRVarmAcc.h"
#include "zunRVarmFond.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>

using namespace paveno::test;

namespace {

class ColumnWidth : public DisplayTest {
protected:
  // The columns of the grids shown in `root` that cut their caption, or that
  // are wider than half the room (the last one stretches over what is left).
  static QStringList Faults(QWidget *root, int room) {
    QStringList out;
    for (TZqDBGrid *grid : root->findChildren<TZqDBGrid *>()) {
      if (!grid->isVisible() || !grid->model())
        continue;
      const QFontMetrics fm = grid->horizontalHeader()->fontMetrics();
      for (int c = 0; c < grid->model()->columnCount(); ++c) {
        if (grid->isColumnHidden(c))
          continue;
        const QString caption = grid->model()->headerData(c, Qt::Horizontal).toString();
        const int width = grid->columnWidth(c);
        // The header's own measure: the caption with the style's margins.
        if (width < qMax(fm.horizontalAdvance(caption), grid->horizontalHeader()->sectionSizeHint(c)))
          out << QStringLiteral("%1 stretta (%2)").arg(caption).arg(width);
        if (c < grid->model()->columnCount() - 1 && width > room / 2)
          out << QStringLiteral("%1 larga (%2)").arg(caption).arg(width);
      }
    }
    return out;
  }
  // Turns every page of every tab bar in `root`, nested ones too, as the
  // office clicks their tabs, and checks the grids of each page once shown;
  // the names of the pages turned, for the test to know the walk reached them.
  static QStringList EveryPage(QWidget *root, int room, const QString &where) {
    QStringList turned;
    const auto check = [room, &turned](QWidget *page, const QString &name) {
      turned << name;
      SCOPED_TRACE(name.toStdString());
      WaitUntil([&] { return Faults(page, room).isEmpty(); });
      EXPECT_EQ(Faults(page, room).join(QStringLiteral(", ")).toStdString(), "");
    };
    const QList<QTabWidget *> bars = root->findChildren<QTabWidget *>();
    check(root, where + QStringLiteral("/(prima pagina)"));
    for (QTabWidget *bar : bars) {
      // A nested bar is turned with the page that holds it.
      bool nested = false;
      for (QWidget *w = bar->parentWidget(); w && w != root; w = w->parentWidget())
        nested = nested || qobject_cast<QTabWidget *>(w);
      if (nested || !bar->isVisible())
        continue;
      for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i) || !bar->isTabEnabled(i))
          continue;
        const QString name = where + QLatin1Char('/') + bar->tabText(i);
        bar->setCurrentIndex(i);
        if (!WaitUntil([&] { return bar->currentIndex() == i && bar->widget(i)->isVisible(); })) {
          ADD_FAILURE() << "pagina non mostrata: " << name.toStdString();
          return turned;
        }
        check(bar->widget(i), name);
        // The bars inside this page, once it shows.
        for (QTabWidget *inner : bar->widget(i)->findChildren<QTabWidget *>())
          if (inner->isVisible())
            for (int j = 0; j < inner->count(); ++j) {
              if (!inner->isTabVisible(j))
                continue;
              inner->setCurrentIndex(j);
              if (!WaitUntil([&] { return inner->widget(j)->isVisible(); })) {
                ADD_FAILURE() << "pagina non mostrata: " << name.toStdString() << "/"
                              << inner->tabText(j).toStdString();
                return turned;
              }
              check(inner->widget(j), name + QLatin1Char('/') + inner->tabText(j));
            }
      }
    }
    return turned;
  }
};

TEST_F(ColumnWidth, EveryVisibleColumnShowsItsCaptionAndLeavesRoomForTheOthers) {
  for (const char *command : {"xafMdia", "xafMdqu", "xafMvia", "xafFeste", "xafBanche"}) {
    SCOPED_TRACE(command);
    TZqAttItem *item = Item(QString::fromLatin1(command));
    ASSERT_NE(item, nullptr);
    item->Choose();
    QMdiSubWindow *sub = fmzunMain->MdiArea()->activeSubWindow();
    ASSERT_TRUE(WaitUntil([&] {
      sub = fmzunMain->MdiArea()->activeSubWindow();
      return sub && sub->widget() && !sub->widget()->findChildren<TZqDBGrid *>().isEmpty();
    }));
    // The columns a window lays out once its data is there: what the office sees then.
    const int room = fmzunMain->MdiArea()->width();
    WaitUntil([&] { return Faults(sub->widget(), room).isEmpty(); });
    EXPECT_EQ(Faults(sub->widget(), room).join(QStringLiteral(", ")).toStdString(), "");
    fmzunMain->CloseAllChildren();
  }
}

// "Dati retributivi" of a tenured teacher: every page the year shows, the
// children's sub-pages of "Detrazioni" too.
TEST_F(ColumnWidth, EveryPageOfThePayrollRecordShowsItsCaptionsWhole) {
  TZqAttItem *item = Item(QStringLiteral("xafAcomGrid"));
  ASSERT_NE(item, nullptr);
  item->Choose();
  auto *window = qobject_cast<TfmZunAComGrid *>(qobject_cast<TZqAttForm *>(item)->FindOpenForm());
  ASSERT_NE(window, nullptr);
  window->Lista()->edCerca->setText(QStringLiteral("BERTOLINI"));
  ASSERT_TRUE(WaitUntil([&] { return window->Lista()->CurrentId() == 1000000; }));
  const QStringList turned = EveryPage(window, fmzunMain->MdiArea()->width(), window->windowTitle());
  for (const char *page : {"&Stipendiali", "&Detrazioni/Detrazioni figli", "Fondo &pensione", "&Ritenute varie"})
    EXPECT_TRUE(turned.contains(window->windowTitle() + QLatin1Char('/') + QString::fromUtf8(page)))
        << page << ": " << turned.join(QStringLiteral(", ")).toStdString();
  EXPECT_TRUE(m_boxes->Texts().isEmpty()) << m_boxes->Texts().join(QStringLiteral(" | ")).toStdString();
  fmzunMain->CloseAllChildren();
}

// The registration windows of "Storico compensi": March's FIS registered
// by the payslip run, every page of its window and the variations of its
// "Dettagli"; the first page of a new registration of a salary and of a
// collaborator (the new header keeps the office on it until saved).
TEST_F(ColumnWidth, EveryPageOfTheRegistrationWindowsShowsItsCaptionsWhole) {
  constexpr int kFisPerson = 1000015; // ATA, FIS of March 450.00
  ASSERT_NO_FATAL_FAILURE(RegisterMarchFis(kFisPerson));
  auto overview = Overview(kFisPerson, 101, 3);
  QStringList opened, turned;
  OnModal([&](QWidget *w) {
    opened << QString::fromLatin1(w->metaObject()->className());
    auto *registration = qobject_cast<TfmzunRegsBase *>(w);
    if (!registration) {
      w->close();
      return;
    }
    ASSERT_TRUE(WaitUntil([&] { return registration->isVisible(); }));
    turned << EveryPage(registration, registration->width(), QStringLiteral("registrazione"));
    registration->paDati->setCurrentIndex(0);
    OnModal([&](QWidget *v) {
      opened << QString::fromLatin1(v->metaObject()->className());
      ASSERT_TRUE(WaitUntil([&] { return v->isVisible(); }));
      turned << EveryPage(v, v->width(), QStringLiteral("variazioni"));
      v->close();
    });
    auto *altre = qobject_cast<TfmzunRegsAltre *>(registration);
    ASSERT_NE(altre, nullptr);
    altre->buDettagli->click();
    registration->close();
  });
  overview->Modifica();
  EXPECT_EQ(opened, (QStringList{QStringLiteral("TfmzunRegsAltre"), QStringLiteral("TfmzunRegsVarm")}));
  for (const char *page : {"registrazione/&Ritenute", "variazioni/Elenco"})
    EXPECT_TRUE(turned.contains(QString::fromUtf8(page)))
        << page << ": " << turned.join(QStringLiteral(", ")).toStdString();

  const struct {
    int acom, cot;
    const char *window;
  } fresh[] = {
      {1000001, 10001, "TfmzunRegsStip"},   // tenured teacher, "Stipendio"
      {1000028, 1900001, "TfmzunRegsColl"}, // collaborator
  };
  for (const auto &c : fresh) {
    SCOPED_TRACE(c.window);
    auto month = Overview(c.acom, c.cot, 5);
    QString window;
    OnModal([&](QWidget *w) {
      window = QString::fromLatin1(w->metaObject()->className());
      ASSERT_TRUE(WaitUntil([&] { return w->isVisible(); }));
      const int room = w->width();
      WaitUntil([&] { return Faults(w, room).isEmpty(); });
      EXPECT_EQ(Faults(w, room).join(QStringLiteral(", ")).toStdString(), "");
      if (auto *registration = qobject_cast<TfmzunRegsBase *>(w))
        registration->frzunRegs->Action(QStringLiteral("acCancel"))->trigger();
      if (w->isVisible())
        w->close();
    });
    month->Inserisci();
    EXPECT_EQ(window, QString::fromLatin1(c.window));
  }
  EXPECT_TRUE(m_boxes->Texts().isEmpty()) << m_boxes->Texts().join(QStringLiteral(" | ")).toStdString();
}

// "Rilevazione oneri": the flag grid of the registrations shows "Dipendente"
// whole, and no wider than half the window, so that the columns after it
// stay in reach.
TEST_F(ColumnWidth, TheSurveyOfChargesLeavesRoomAfterDipendente) {
  TZqClientDataSet params;
  params.AddFieldDef(QStringLiteral("IMESID"), TZqFieldType::Integer);
  params.AddFieldDef(QStringLiteral("IMESIDA"), TZqFieldType::Integer);
  params.CreateDataSet();
  params.Append();
  params.FieldByName(QStringLiteral("IMESID"))->SetAsInteger(1);
  params.FieldByName(QStringLiteral("IMESIDA"))->SetAsInteger(6);
  params.Post();
  bool seen = false;
  OnModal([&](QWidget *w) {
    auto *window = Expected<TfmzunAggVert>(w);
    if (!window)
      return;
    seen = true;
    auto *grid = window->findChild<TZqDBGrid *>();
    ASSERT_NE(grid, nullptr);
    const auto faults = [&] { return Faults(window, window->width()); };
    ASSERT_TRUE(WaitUntil([&] { return grid->isVisible(); }));
    WaitUntil([&] { return faults().isEmpty(); });
    EXPECT_EQ(faults().join(QStringLiteral(", ")).toStdString(), "");
    // The kind the office chooses, the last column, in view at first sight
    // with its caption (the name column 2,092 pixels wide pushed it off the window), the window
    // within the screen.
    const QRect room = window->screen()->availableGeometry();
    const int tipo = grid->horizontalHeader()->logicalIndex(grid->horizontalHeader()->count() - 1);
    EXPECT_LE(grid->columnViewportPosition(tipo) + grid->horizontalHeader()->sectionSizeHint(tipo),
              grid->viewport()->width())
        << grid->model()->headerData(tipo, Qt::Horizontal).toString().toStdString();
    EXPECT_TRUE(room.contains(zqFramedGeometry(*window)))
        << zqFramedGeometry(*window).x() << "+" << zqFramedGeometry(*window).width();
    // The view of the fixed columns shows those only: the kind, shown after
    // they were fixed, once stood a second time under them with its raw code.
    ASSERT_NE(grid->FixedView(), nullptr);
    for (int c = grid->FixedColumns(); c < grid->FixedView()->model()->columnCount(); ++c)
      EXPECT_TRUE(grid->FixedView()->isColumnHidden(c))
          << grid->model()->headerData(c, Qt::Horizontal).toString().toStdString();
    window->close();
  });
  TfmzunAggVert::Execute(QStringLiteral("Imposta tipo supplenza per rilevazione oneri"),
                         QStringLiteral("TfrZunRegsOneri"),
                         QStringLiteral("Premere il tasto \"BackSpace\" (<--) per annullare la scelta"), &params);
  EXPECT_TRUE(seen);
  EXPECT_TRUE(m_boxes->Texts().isEmpty()) << m_boxes->Texts().join(QStringLiteral(" | ")).toStdString();
}

// The dialogs the office opens from a window, each wide enough to read its
// columns and within the screen: "Voci stipendiali" shows every column and
// its texts whole; "Periodi" every column when the screen has the room,
// otherwise as wide as the screen allows with the period's own columns
// (qualification to weekly hours) in view, the absences scrolling after them.
class DialogWidth : public DisplayTest {
protected:
  static int Room(QWidget *dlg) { return dlg->screen()->availableGeometry().width(); }
  // What the office cannot read in a grid dialog at first sight.
  static QStringList GridFaults(QWidget *dlg, TZqDBGrid *grid, int leading) {
    QStringList out;
    if (zqFramedGeometry(*dlg).width() > Room(dlg))
      out << QStringLiteral("fuori schermo (%1)").arg(zqFramedGeometry(*dlg).width());
    const bool scrolls = grid->horizontalHeader()->length() > grid->viewport()->width();
    if (scrolls && dlg->width() < Room(dlg) - 20)
      out << QStringLiteral("colonne fuori vista in %1 pixel su %2").arg(dlg->width()).arg(Room(dlg));
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
      const QString caption = grid->model()->headerData(c, Qt::Horizontal).toString();
      if (c < leading && grid->columnViewportPosition(c) + grid->columnWidth(c) > grid->viewport()->width())
        out << caption + QStringLiteral(" fuori vista");
      // The widest text of the column, as the view measures it.
      if (static_cast<QAbstractItemView *>(grid)->sizeHintForColumn(c) > grid->columnWidth(c))
        out << caption + QStringLiteral(" tagliata");
    }
    return out;
  }
  static std::string Check(QWidget *dlg, TZqDBGrid *grid, int leading) {
    EXPECT_TRUE(WaitActive(dlg));
    WaitUntil([&] { return GridFaults(dlg, grid, leading).isEmpty(); });
    return GridFaults(dlg, grid, leading).join(QStringLiteral(", ")).toStdString();
  }
};

// A contract typed in "Preparazione cedolino" (the qualification's NoiPA code
// entered first, as the office does): posting it opens "Periodi", "Applica"
// opens "Voci stipendiali".
TEST_F(DialogWidth, PeriodiAndVociStipendialiShowTheirColumns) {
  {
    TfrZunCuCodici *qualifiche = ApriCodiciNoiPA(QStringLiteral("Codici NoiPA qualifiche"));
    ASSERT_NE(qualifiche, nullptr);
    CorreggiRigaCodici(*qualifiche, 3, {{QStringLiteral("SQARNOIPATEMP"), QStringLiteral("QFIX03")}});
    fmzunMain->CloseAllChildren();
  }
  TZqAttItem *item = Item(QStringLiteral("xafCvContratti"));
  ASSERT_NE(item, nullptr);
  item->Choose();
  auto *window = qobject_cast<TfmZunCvcAcomGrid *>(qobject_cast<TZqAttForm *>(item)->FindOpenForm());
  ASSERT_NE(window, nullptr);
  window->frZunAcomGrid->edCerca->setText(QStringLiteral("CAVAZZA"));
  ASSERT_TRUE(WaitUntil([&] { return window->frZunAcomGrid->CurrentId() == 1000005; }));
  TfrzunCvContratti &contratti = *window->frzunCvContratti;
  // He is not on the payroll as a substitute: the office confirms.
  {
    TZqMessageScript script;
    script.Answer(IDYES);
    contratti.NuovoContratto();
  }
  ASSERT_EQ(contratti.MainDataSet()->State(), TZqDataSetState::Insert);
  for (const auto &[edit, text] : {std::pair{"edNumProtocollo", "150"}, std::pair{"edDataProtocollo", "28/02/2025"},
                                   std::pair{"edInizio", "01/03/2025"}, std::pair{"edFine", "15/03/2025"}}) {
    TZqDBEdit *ed = contratti.EditCorrente(QString::fromLatin1(edit));
    ASSERT_NE(ed, nullptr) << edit;
    ed->TypeText(QString::fromLatin1(text));
  }
  bool periodi = false, voci = false;
  OnModal([&](QWidget *w) {
    auto *dlg = Expected<TfmZunCvVape>(w);
    if (!dlg)
      return;
    periodi = true;
    // Qualifica, Dal, Al, Giorni, Ore, O.E., Den.
    EXPECT_EQ(Check(dlg, dlg->Frame()->Grid(), 7), "");
    OnModal([&](QWidget *w2) {
      auto *items = Expected<TfmZunCvVoci>(w2);
      if (!items)
        return;
      voci = true;
      EXPECT_EQ(Check(items, items->Grid(), items->Grid()->model()->columnCount()), "");
      items->OkButton()->click();
    });
    TZqClientDataSet &rows = *dlg->Frame()->MainDataSet();
    if (rows.State() == TZqDataSetState::Insert)
      rows.Post();
    dlg->Applica()->click();
  });
  contratti.MainSource()->Post();
  EXPECT_TRUE(WaitUntil([&] { return voci; }));
  EXPECT_TRUE(periodi);
  fmzunMain->CloseAllChildren();
}

// "Orari/Riduzioni" of a new salary variation of May, opened as the office
// opens it once the variation is saved (May has its salary amounts, so
// nothing sends the office there by itself): a click on "Conferma", then on
// the tool bar's "Orari/Riduzioni". As wide as the screen allows, the
// period's columns in view.
TEST_F(DialogWidth, OrariRiduzioniShowsTheColumnsOfThePeriods) {
  TfmZunVarFond variation;
  ASSERT_NO_FATAL_FAILURE(ShowNewMaySalary(variation));
  TfrzunVarmFond *frame = variation.frzunVarmFond;
  ASSERT_EQ(frame->MainDataSet()->State(), TZqDataSetState::Insert);
  const auto click = [&](QAction *action) {
    QToolBar *bar = frame->ToolBarOf(action);
    return bar && ClickCommand(*bar, *action);
  };
  // Saving opens no window: one that opened all the same is closed and told.
  m_boxes->CloseOtherModals = true;
  ASSERT_TRUE(click(frame->Action(QStringLiteral("acPost"))));
  ASSERT_TRUE(WaitUntil([&] { return frame->MainDataSet()->State() == TZqDataSetState::Browse; }))
      << m_boxes->Texts().join(u'|').toStdString();
  m_boxes->CloseOtherModals = false;
  EXPECT_EQ(m_boxes->Texts(), QStringList());
  EXPECT_EQ(m_boxes->OtherModals(), QStringList());
  bool seen = false;
  OnModal([&](QWidget *w) {
    auto *dlg = Expected<TfmZunVape>(w);
    if (!dlg)
      return;
    seen = true;
    // The period's own columns, Qualifica to Sc.rid.; the absences scroll after them.
    EXPECT_EQ(Check(dlg, dlg->frZunVape->Grid(), 13), "");
    dlg->CancelButton()->click();
  });
  ASSERT_TRUE(click(frame->acOrariRiduzioni));
  EXPECT_TRUE(seen) << m_boxes->Texts().join(u'|').toStdString();
}

// "Missioni" from an accessory variation of a mission type: every caption
// and field at its width, within the screen.
TEST_F(DialogWidth, MissioniShowsEveryFieldWhole) {
  TfmZunVarAcc variation;
  variation.IACOMID = 1000000; // BERTOLINI CHIARA
  variation.ICOTID = 106;      // missions abroad
  variation.Mese = 6;
  variation.Descrizione = QStringLiteral("Missioni");
  variation.ShowDipendente();
  variation.show();
  variation.Apri();
  bool seen = false;
  OnModal([&](QWidget *w) {
    auto *dlg = Expected<TfmzunVami>(w);
    if (!dlg)
      return;
    seen = true;
    EXPECT_TRUE(WaitActive(dlg));
    QStringList faults;
    if (zqFramedGeometry(*dlg).width() > Room(dlg))
      faults << QStringLiteral("fuori schermo (%1)").arg(zqFramedGeometry(*dlg).width());
    for (QLabel *label : dlg->findChildren<QLabel *>())
      if (label->isVisible() && label->width() < label->sizeHint().width())
        faults << label->text() + QStringLiteral(" tagliata");
    for (QLineEdit *edit : dlg->findChildren<QLineEdit *>())
      if (edit->isVisible() && edit->width() < qMin(edit->sizeHint().width(), edit->maximumWidth()))
        faults << edit->objectName() + QStringLiteral(" stretto");
    EXPECT_EQ(faults.join(QStringLiteral(", ")).toStdString(), "");
    dlg->CancelButton()->click();
  });
  variation.frzunVarmAcc->DataSource()->Post();
  EXPECT_TRUE(WaitUntil([&] { return seen; }));
}

} // namespace

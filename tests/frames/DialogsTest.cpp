// The search window over a lookup file and the small input dialogs: hours and
// minutes, and the calendar under a grid cell.
#include "MevFCdsSearch.h"
#include "ZqDataSet.h"
#include "ZqDataSetModel.h"
#include "ZqMessages.h"
#include "ZunTest.h"
#include "zunFCalendario.h"
#include "zunFInputOreMinuti.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

namespace dialogs_test {

namespace {

class RicercaTest : public ::testing::Test {
protected:
  void SetUp() override {
    TZqClientDataSet ds;
    ds.AddFieldDef(QStringLiteral("CODICE"), TZqFieldType::String, 10);
    ds.AddFieldDef(QStringLiteral("NUMERO"), TZqFieldType::Integer);
    ds.AddFieldDef(QStringLiteral("DESCRIZIONE"), TZqFieldType::String, 40);
    ds.CreateDataSet();
    const QList<QVariantList> rows = {
        {"Verdi", 120, "terzo"}, {"Rossi", 12, "primo"}, {"Rosa", 7, "secondo"}, {"bianchi", 1, "quarto"}};
    for (const QVariantList &r : rows) {
      ds.Append();
      for (int i = 0; i < 3; ++i)
        ds.Fields(i)->SetValue(r[i]);
      ds.Post();
    }
    file = dir.filePath(QStringLiteral("lookup.cds"));
    ds.SaveToFile(file);
  }
  // Opens the window on the file, runs `act` on it, and gives back what was chosen.
  QVariant Run(const std::function<void(TfmMevRicerca &)> &act, QLineEdit *edit = nullptr) {
    paveno::test::OnModal([&](QWidget *w) { act(*static_cast<TfmMevRicerca *>(w)); });
    QVariant value;
    window.Search(file, edit, value);
    return value;
  }
  static QString Current(TfmMevRicerca &w) { return w.Rows()->FieldByName(QStringLiteral("CODICE"))->AsString(); }
  static void Ok(TfmMevRicerca &w) { w.findChild<QPushButton *>(QStringLiteral("buOk"))->click(); }

  QTemporaryDir dir;
  QString file;
  TfmMevRicerca window;
};

TEST_F(RicercaTest, TypingSearchesTheKeyColumn) {
  QStringList seen;
  const QVariant v = Run([&](TfmMevRicerca &w) {
    seen << w.KeyCaption();
    w.ValueEdit()->setText(QStringLiteral("Ro")); // the first key that begins with it, in key order
    seen << Current(w);
    w.ValueEdit()->setText(QStringLiteral("ro")); // letter case counts: no move
    seen << Current(w);
    Ok(w);
  });
  EXPECT_EQ(seen, (QStringList{"CODICE", "Rosa", "Rosa"}));
  EXPECT_EQ(v.toString(), QStringLiteral("Rosa"));
}

TEST_F(RicercaTest, ATitleClickChangesTheSearchedColumn) {
  QStringList seen;
  const QVariant v = Run([&](TfmMevRicerca &w) {
    w.ValueEdit()->setText(QStringLiteral("V"));
    w.OrderByColumn(w.Rows()->Model()->ColumnOfField(1));
    seen << w.KeyCaption() << w.ValueEdit()->text();
    w.ValueEdit()->setText(QStringLiteral("12")); // a whole number: 12, not 120
    seen << Current(w);
    w.ValueEdit()->setText(QStringLiteral("1"));
    seen << Current(w);
    w.ValueEdit()->setText(QStringLiteral("5")); // none: the row stays
    seen << Current(w);
    Ok(w);
  });
  EXPECT_EQ(seen, (QStringList{"NUMERO", "", "Rossi", "bianchi", "bianchi"}));
  EXPECT_EQ(v.toString(), QStringLiteral("bianchi"));
}

TEST_F(RicercaTest, AnEditControlGivesTheFirstSearch) {
  QLineEdit edit;
  edit.setText(QStringLiteral("Ve"));
  QString seen;
  const QVariant v = Run(
      [&](TfmMevRicerca &w) {
        seen = Current(w);
        Ok(w);
      },
      &edit);
  EXPECT_EQ(seen, QStringLiteral("Verdi"));
  EXPECT_EQ(v.toString(), QStringLiteral("Verdi"));
}

TEST_F(RicercaTest, AHiddenFirstFieldGivesTheFirstVisibleOne) {
  const QVariant v = Run([&](TfmMevRicerca &w) {
    w.Rows()->FieldByName(QStringLiteral("CODICE"))->Def().visible = false;
    w.ValueEdit()->setText(QStringLiteral("Rossi"));
    Ok(w);
  });
  EXPECT_EQ(v.toInt(), 12);
}

TEST_F(RicercaTest, CancellingChoosesNothing) {
  const QVariant v = Run([&](TfmMevRicerca &w) { w.reject(); });
  EXPECT_TRUE(v.isNull());
  paveno::test::OnModal([&](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
  EXPECT_EQ(window.SearchFile(file), nullptr);
  EXPECT_FALSE(window.Rows()->Active());
  paveno::test::OnModal([&](QWidget *w) {
    auto &r = *static_cast<TfmMevRicerca *>(w);
    r.ValueEdit()->setText(QStringLiteral("Rossi"));
    Ok(r);
  });
  TZqClientDataSet *rows = window.SearchFile(file);
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(rows->FieldByName(QStringLiteral("NUMERO"))->AsInteger(), 12);
}

// A row whose first visible value is null is still a row that was chosen.
TEST_F(RicercaTest, ARowWithANullValueIsAChoice) {
  TZqClientDataSet ds;
  ds.AddFieldDef(QStringLiteral("CODICE"), TZqFieldType::String, 10);
  ds.AddFieldDef(QStringLiteral("NUMERO"), TZqFieldType::Integer);
  ds.CreateDataSet();
  for (const QVariant &code : {QVariant(QStringLiteral("A1")), QVariant()}) {
    ds.Append();
    ds.Fields(0)->SetValue(code);
    ds.Fields(1)->SetValue(code.isNull() ? 5 : 1);
    ds.Post();
  }
  ds.SaveToFile(file);
  auto chooseNull = [](QWidget *w) {
    auto &r = *static_cast<TfmMevRicerca *>(w);
    ASSERT_TRUE(r.Rows()->Locate(QStringLiteral("NUMERO"), 5));
    Ok(r);
  };
  paveno::test::OnModal(chooseNull);
  QVariant value = QStringLiteral("not reset");
  EXPECT_TRUE(window.Search(file, nullptr, value));
  EXPECT_TRUE(value.isNull());
  paveno::test::OnModal(chooseNull);
  TZqClientDataSet *rows = window.SearchFile(file);
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(rows->FieldByName(QStringLiteral("NUMERO"))->AsInteger(), 5);
  paveno::test::OnModal([](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
  EXPECT_FALSE(window.Search(file, nullptr, value));
}

TEST(OreMinuti, TextsOfATime) {
  struct Case {
    const char *text;
    bool ok;
    int minutes;
  };
  const Case cases[] = {{"02:05", true, 125}, {"00:00", true, 0},  {"99:59", true, 5999},
                        {"01:60", false, 0},  {"1_:30", false, 0}, {"", false, 0}};
  for (const Case &c : cases) {
    int m = -1;
    EXPECT_EQ(TfmZunInputOreMinuti::ParseMinutes(QString::fromLatin1(c.text), m), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(m, c.minutes) << c.text;
    }
  }
  EXPECT_EQ(TfmZunInputOreMinuti::MinutesText(125), QStringLiteral("02:05"));
}

TEST(OreMinuti, ARefusedTimeWarnsAndKeepsTheValue) {
  TZqClientDataSet ds;
  ds.AddFieldDef(QStringLiteral("MINUTI"), TZqFieldType::Integer);
  ds.CreateDataSet();
  ds.Append();
  ds.Fields(0)->SetAsInteger(90);
  ds.Post();
  TZqField *f = ds.Fields(0);
  {
    TZqMessageScript script;
    EXPECT_FALSE(TfmZunInputOreMinuti::ApplyText(f, QStringLiteral("01:75")));
    ASSERT_EQ(script.Requests().size(), 1);
    EXPECT_EQ(script.Requests()[0].flags, MB_OK | MB_ICONWARNING);
    EXPECT_EQ(f->AsInteger(), 90);
    EXPECT_EQ(ds.State(), TZqDataSetState::Browse);
  }
  // Through the dialog: a refused time keeps it open, a good one is written.
  TZqMessageScript script;
  QStringList shown;
  paveno::test::OnModal([&](QWidget *w) {
    auto &d = *static_cast<TfmZunInputOreMinuti *>(w);
    shown << d.windowTitle() << d.Ore()->text();
    d.Ore()->setText(QStringLiteral("02:61"));
    d.OkButton()->click();
    shown << QString::number(d.isVisible());
    d.Ore()->setText(QStringLiteral("02:05"));
    d.OkButton()->click();
  });
  TfmZunInputOreMinuti::EditField(f);
  EXPECT_EQ(shown, (QStringList{"Inserire ore e minuti ...", "01:30", "1"}));
  EXPECT_EQ(script.Asked().size(), 1);
  EXPECT_EQ(f->AsInteger(), 125);
  // The edit takes the time mask "!00:00;1;_": four required digits.
  TfmZunInputOreMinuti dlg;
  EXPECT_EQ(dlg.Ore()->inputMask(), QStringLiteral("99:99;_"));
}

TEST(Calendario, PlaceAndFirstDate) {
  const QRect screen(0, 0, 1280, 800);
  const QSize size(250, 200);
  // Under the grid, 2 pixels to the left...
  EXPECT_EQ(TfmZunCalendario::Position(QPoint(100, 300), size, screen), QPoint(98, 320));
  EXPECT_EQ(TfmZunCalendario::Position(QPoint(1, 300), size, screen), QPoint(1, 320));
  // ...above it near the bottom of the screen.
  EXPECT_EQ(TfmZunCalendario::Position(QPoint(100, 700), size, screen), QPoint(98, 500));
  EXPECT_EQ(TfmZunCalendario::InitialDate(QVariant(), QDate()), QDate::currentDate());
  EXPECT_EQ(TfmZunCalendario::InitialDate(QVariant(), QDate(2025, 3, 1)), QDate(2025, 3, 1));
  EXPECT_EQ(TfmZunCalendario::InitialDate(QDate(2024, 5, 6), QDate(2025, 3, 1)), QDate(2024, 5, 6));
}

TEST(Calendario, AHastyDoubleClickIsNoChoice) {
  TZqClientDataSet ds;
  ds.AddFieldDef(QStringLiteral("DATA"), TZqFieldType::Date);
  ds.CreateDataSet();
  ds.Append();
  ds.Post();
  TfmZunCalendario w(ds.Fields(0), QDate(2025, 2, 10));
  w.show();
  EXPECT_EQ(w.Calendario()->selectedDate(), QDate(2025, 2, 10));
  w.Calendario()->setSelectedDate(QDate(2025, 2, 14));
  w.DayDoubleClicked();
  EXPECT_TRUE(w.isVisible());
  QThread::msleep(550);
  w.DayDoubleClicked();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(ds.Fields(0)->AsDate(), QDate(2025, 2, 14));
  EXPECT_EQ(ds.State(), TZqDataSetState::Edit);
}

} // namespace

} // namespace dialogs_test

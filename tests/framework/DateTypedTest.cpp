// Dates as the office types them, in the one date edit of a record's field
// and in the one of the wizards and dialogs: the date typed whole is that
// date, anything else is refused by the field's name and nothing is stored.
#include "ZqDBCtrls.h"
#include "ZqDataSet.h"
#include "ZqDataSource.h"
#include "ZqDateEdit.h"
#include "ZqDateText.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace date_typed_test {

namespace {

QString S(const char *s) {
  return QString::fromUtf8(s);
}

struct Typed {
  const char *name;
  QString text;
  QDate expected; // invalid: refused
};

// What the office types, and the date it means; the century window is that
// of the year the test runs in, so the two-digit years are checked apart.
QList<Typed> typedDates() {
  const QDate d(2025, 3, 27);
  return {
      {"whole with slashes", S("27/03/2025"), d},
      {"digits only, eight", S("27032025"), d},
      {"short month and year", S("27/3/25"), d},
      {"digits only, six", S("270325"), d},
      {"dashes", S("27-03-2025"), d},
      {"dots", S("27.03.2025"), d},
      {"blanks around", S("  27/03/2025 "), d},
      {"single digits", S("1/1/2025"), QDate(2025, 1, 1)},
      {"29 February of a leap year", S("29/02/2024"), QDate(2024, 2, 29)},
      {"29 February of a common year", S("29/02/2025"), QDate()},
      {"31 February", S("31/02/2025"), QDate()},
      {"31 April", S("31/04/2025"), QDate()},
      {"day 0", S("00/01/2025"), QDate()},
      {"day 32", S("32/01/2025"), QDate()},
      {"month 13", S("27/13/2025"), QDate()},
      {"year 0", S("13/07/0000"), QDate()},
      {"three-digit year", S("27/03/225"), QDate()},
      {"day and month only", S("27/03"), QDate()},
      {"four digits", S("2703"), QDate()},
      {"seven digits", S("2703202"), QDate()},
      {"mixed separators", S("27/03-2025"), QDate()},
      {"a letter after", S("27/03/2025x"), QDate()},
      {"words", S("ieri"), QDate()},
      {"quotes", S("27/03/'25\""), QDate()},
      {"a year before 1900", S("27/03/1850"), QDate()},
  };
}

TEST(DateText, TheCenturyOfATwoDigitYearFollowsToday) {
  const QDate today(2026, 12, 13);
  EXPECT_EQ(zqParseDate(S("1/1/46"), today), QDate(2046, 1, 1));
  EXPECT_EQ(zqParseDate(S("1/1/47"), today), QDate(1947, 1, 1));
  EXPECT_EQ(zqParseDate(S("150660"), today), QDate(1960, 6, 15));
  EXPECT_EQ(zqParseDate(S("31/12/99"), today), QDate(1999, 12, 31));
  EXPECT_EQ(zqParseDate(S("31/12/00"), today), QDate(2000, 12, 31));
  EXPECT_EQ(zqDateText(QDate(2025, 3, 7)), S("07/03/2025"));
}

// A record with a date and a note, in a window the office types into; the
// date starts at 15/03/2025.
class DateFieldTyped : public ::testing::Test {
protected:
  void SetUp() override {
    ds.AddFieldDef(S("ID"), TZqFieldType::Integer);
    ds.AddFieldDef(S("DPAGAMENTO"), TZqFieldType::Date);
    ds.AddFieldDef(S("SNOTE"), TZqFieldType::String, 40);
    ds.CreateDataSet();
    ds.FieldByName(S("DPAGAMENTO"))->Def().displayLabel = S("Data di pagamento");
    ds.Append();
    ds.FieldByName(S("ID"))->SetAsInteger(1);
    ds.FieldByName(S("DPAGAMENTO"))->SetAsDate(QDate(2025, 3, 15));
    ds.Post();
    source.SetDataSet(&ds);
    auto *layout = new QVBoxLayout(&window);
    date = new TZqDBDateEdit(&source, S("DPAGAMENTO"), &window);
    note = new TZqDBEdit(&source, S("SNOTE"), &window);
    layout->addWidget(date);
    layout->addWidget(note);
    date->Refresh();
    note->Refresh();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  // Types the text over what the edit shows and leaves it with Tab.
  void type(QLineEdit *edit, const QString &text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
  }
  TZqClientDataSet ds;
  TZqDataSource source;
  QWidget window;
  TZqDBDateEdit *date = nullptr;
  TZqDBEdit *note = nullptr;
};

// A date typed whole is taken when the edit is left; anything else is
// refused there, once, by the field's caption, the focus back on the date
// with what was typed, and again by the save.
TEST_F(DateFieldTyped, ADateTypedWholeIsThatDateAnythingElseIsRefusedByName) {
  for (const Typed &c : typedDates()) {
    SCOPED_TRACE(c.name);
    TZqMessageScript script;
    type(date, c.text);
    if (c.expected.isValid()) {
      EXPECT_EQ(QApplication::focusWidget(), note); // Tab went on
      EXPECT_EQ(script.Asked(), QStringList());
      source.Post();
      EXPECT_EQ(ds.FieldByName(S("DPAGAMENTO"))->AsDate(), c.expected);
      EXPECT_EQ(date->text(), zqDateText(c.expected));
      // Back to the start for the next case.
      ds.Edit();
      ds.FieldByName(S("DPAGAMENTO"))->SetAsDate(QDate(2025, 3, 15));
      ds.Post();
    } else {
      EXPECT_EQ(QApplication::focusWidget(), date);
      ASSERT_EQ(script.Asked().size(), 1);
      EXPECT_TRUE(script.Asked().first().contains(S("\"Data di pagamento\""))) << script.Asked().first().toStdString();
      try {
        source.Post();
        ADD_FAILURE() << "accepted";
      } catch (const EZqError &e) {
        EXPECT_TRUE(e.message().contains(S("\"Data di pagamento\""))) << e.message().toStdString();
      }
      // The record stays in edit with what was typed; nothing was stored.
      EXPECT_TRUE(source.IsEditing());
      EXPECT_EQ(ds.FieldByName(S("DPAGAMENTO"))->AsDate(), QDate(2025, 3, 15));
      source.Cancel();
    }
  }
}

TEST_F(DateFieldTyped, LongTextsAndControlCharactersNeverBecomeADate) {
  // Ten thousand characters pasted, and control characters typed: the
  // control characters never reach the text, the long text is refused.
  date->setFocus();
  date->selectAll();
  date->insert(QString(10000, QLatin1Char('2')));
  {
    TZqMessageScript script;
    QTest::keyClick(date, Qt::Key_Tab);
    EXPECT_EQ(script.Asked().size(), 1);
  }
  EXPECT_THROW(source.Post(), EZqError);
  EXPECT_EQ(ds.FieldByName(S("DPAGAMENTO"))->AsDate(), QDate(2025, 3, 15));
  source.Cancel();
  date->setFocus();
  date->selectAll();
  QTest::keyClicks(date, S("27/03"));
  for (const char *control : {"\x01", "\x1f"}) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromLatin1(control));
    QApplication::sendEvent(date, &key);
  }
  QTest::keyClicks(date, S("/2025"));
  QTest::keyClick(date, Qt::Key_Tab);
  source.Post();
  EXPECT_EQ(ds.FieldByName(S("DPAGAMENTO"))->AsDate(), QDate(2025, 3, 27));
}

TEST_F(DateFieldTyped, ADateTimeKeepsTheTimeShownAfterItsDate) {
  TZqFieldDef def;
  def.name = S("DSTAMPA");
  def.type = TZqFieldType::DateTime;
  QVariant v;
  ASSERT_TRUE(zqParseFieldText(def, zqFieldEditText(def, QDateTime(QDate(2025, 3, 27), QTime(10, 30))), v));
  EXPECT_EQ(v.toDateTime(), QDateTime(QDate(2025, 3, 27), QTime(10, 30)));
  ASSERT_TRUE(zqParseFieldText(def, S("27032025"), v));
  EXPECT_EQ(v.toDateTime(), QDateTime(QDate(2025, 3, 27), QTime(0, 0)));
  EXPECT_FALSE(zqParseFieldText(def, S("27/03/2025 25:00"), v));
}

// The edit of a date asked outside a record (wizards, dialogs).
TEST(DateEditTyped, ADateTypedWholeIsThatDateAnythingElseIsRefusedByName) {
  QWidget window;
  auto *layout = new QVBoxLayout(&window);
  auto *edit = new TZqDateEdit(&window);
  edit->Caption = S("Data di pagamento");
  auto *next = new QLineEdit(&window);
  layout->addWidget(edit);
  layout->addWidget(next);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QList<QDate> changes;
  QObject::connect(edit, &TZqDateEdit::dateChanged, edit, [&](const QDate &d) { changes << d; });
  for (const Typed &c : typedDates()) {
    SCOPED_TRACE(c.name);
    edit->setDate(QDate(2025, 3, 15));
    changes.clear();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, c.text);
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next);
    EXPECT_EQ(edit->date(), c.expected);
    if (c.expected.isValid()) {
      EXPECT_EQ(edit->text(), zqDateText(c.expected)); // shown again the one way
      EXPECT_EQ(edit->Check(), QString());
      EXPECT_EQ(changes, (QList<QDate>{c.expected}));
    } else {
      EXPECT_TRUE(edit->Check().startsWith(S("\"Data di pagamento\""))) << edit->Check().toStdString();
      EXPECT_TRUE(changes.isEmpty()); // the last good date was not replaced by a guess
    }
  }
  // Emptied: no date, accepted unless the field is required.
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClick(edit, Qt::Key_Tab);
  EXPECT_FALSE(edit->date().isValid());
  EXPECT_EQ(edit->Check(), QString());
  edit->AllowEmpty = false;
  EXPECT_EQ(edit->Check(), S("Il campo \"Data di pagamento\" è obbligatorio."));
  // Outside the dates accepted.
  edit->SetRange(QDate(2025, 1, 1), QDate(2025, 12, 31));
  edit->setDate(QDate(2026, 7, 13));
  EXPECT_EQ(edit->Check(), S("\"Data di pagamento\": la data deve essere compresa tra il 01/01/2025 e il 31/12/2025."));
  edit->setDate(QDate(2025, 7, 13));
  EXPECT_EQ(edit->Check(), QString());
}

} // namespace

} // namespace date_typed_test

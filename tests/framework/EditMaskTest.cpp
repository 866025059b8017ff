// Edit masks of the data-entry forms turned into Qt input masks.
#include "ZqEditMask.h"
#include "ZqExceptions.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace edit_mask_test {

namespace {

TEST(EditMask, ToQtInputMask) {
  struct Case {
    const char *mask, *qt;
  } cases[] = {
      {"!00:00;1;_", "99:99;_"},          // hours and minutes, every digit required
      {"00/00/0000;1;_", "99/99/9999;_"}, // a date
      {"990,00", "009,99"},               // optional digits first
      {">LL<ll", ">AA<aa"},
      {"<>AaCc#", "!NnXx#"},
      {"\\0X-a9", "\\0\\X-n0"}, // an escaped 0 and a literal X stay literals
      {"00", "99"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(zqInputMask(QString::fromLatin1(c.mask)), QString::fromLatin1(c.qt)) << c.mask;
  for (const char *bad : {"00\\", "00;1;__", "0;1;_;x", "00;x;_"})
    EXPECT_THROW(zqInputMask(QString::fromLatin1(bad)), EZqError) << bad;
}

TEST(EditMask, TheTimeMaskTakesFourDigits) {
  QLineEdit edit;
  edit.setInputMask(zqInputMask(QStringLiteral("!00:00;1;_")));
  edit.setText(QStringLiteral("0230"));
  EXPECT_EQ(edit.text(), QStringLiteral("02:30"));
  EXPECT_TRUE(edit.hasAcceptableInput());
  edit.setText(QStringLiteral("2"));
  EXPECT_FALSE(edit.hasAcceptableInput()); // the other digits are required
}

} // namespace

} // namespace edit_mask_test

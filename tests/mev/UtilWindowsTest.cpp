// The helpers of the shared utilities that work on windows.
#include "MevCExcept.h"
#include "ZqDBGrid.h"
#include "ZqDataSet.h"
#include "ZqDataSource.h"
#include "ZqSearch.h"
#include "mevUUtil.h"

#include <QIcon>
#include <QWidget>
#include <gtest/gtest.h>

namespace util_windows_test {

namespace {

TEST(UtilWindows, StandardSearchColumns) {
  struct Case {
    bool extended;
    int index;
    const char *caption;
    int width;
    bool indexed;
  } cases[] = {
      {false, 1, "Codice", 100, true},   {false, 2, "Descrizione", 0, true},          {true, 1, "Codice", 100, true},
      {true, 2, "Descrizione", 0, true}, {true, 3, "Descrizione estesa", 400, false},
  };
  for (const auto &c : cases) {
    TfmZqSearch search;
    TMevUtil::SetupSearchColumns(&search, c.extended);
    const TfmZqSearch::Column col = search.ColumnDef(c.index);
    EXPECT_TRUE(col.set) << c.index;
    EXPECT_EQ(col.caption, QString::fromLatin1(c.caption));
    EXPECT_EQ(col.width, c.width) << c.caption;
    EXPECT_EQ(col.indexed, c.indexed) << c.caption;
    EXPECT_TRUE(col.visible) << c.caption;
    EXPECT_FALSE(search.ColumnDef(3).set && !c.extended);
  }
}

TEST(UtilWindows, FindColumnByTheFieldsExactName) {
  TZqClientDataSet ds;
  ds.AddFieldDef(QStringLiteral("ID"), TZqFieldType::Integer);
  ds.AddFieldDef(QStringLiteral("CODICE"), TZqFieldType::String, 10);
  ds.AddFieldDef(QStringLiteral("NOME"), TZqFieldType::String, 30);
  ds.CreateDataSet();
  ds.FieldByName(QStringLiteral("ID"))->Def().visible = false;
  TZqDataSource source;
  source.SetDataSet(&ds);
  TZqDBGrid grid(&source);
  EXPECT_EQ(TMevUtil::FindColumn(&grid, QStringLiteral("CODICE")), 0);
  EXPECT_EQ(TMevUtil::FindColumn(&grid, QStringLiteral("NOME")), 1);
  for (const char *missing : {"nome", "ID", "MANCA"})
    EXPECT_THROW(TMevUtil::FindColumn(&grid, QString::fromLatin1(missing)), EZqAssertion) << missing;
}

TEST(UtilWindows, ImagesByNameInOrder) {
  QList<QIcon> images;
  TMevUtil::LoadImages(images, QStringLiteral("FOLDEROPEN;FOLDER"));
  ASSERT_EQ(images.size(), 2);
  EXPECT_FALSE(images[0].isNull());
  EXPECT_EQ(images[0].cacheKey() == images[1].cacheKey(), false);
  EXPECT_THROW(TMevUtil::LoadImages(images, QStringLiteral("FOLDER;NON_ESISTE")), EZqAssertion);
}

TEST(UtilWindows, PlaceAfterClosesUpOverAHiddenControl) {
  QWidget row;
  auto *label = new QWidget(&row);
  auto *edit = new QWidget(&row);
  label->setGeometry(10, 5, 120, 20);
  edit->setGeometry(300, 5, 80, 20);
  TMevUtil::PlaceAfter(edit, label);
  EXPECT_EQ(edit->x(), 130);
  EXPECT_EQ(edit->y(), 5);
  label->hide();
  TMevUtil::PlaceAfter(edit, label);
  EXPECT_EQ(edit->x(), 0);
  EXPECT_EQ(edit->y(), 5);
}

} // namespace

} // namespace util_windows_test

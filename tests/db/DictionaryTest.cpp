// db/README.md is the data dictionary generated from the scripts; it must say what
// the scripts say.
#include "DbDictionary.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(DataDictionary, CommittedPageMatchesTheScripts) {
  const QString generated = dbdictMarkdown(dbdictReadManifest(QStringLiteral(PAVENO_SOURCE_DIR "/db/manifest.txt")));
  QFile f(QStringLiteral(PAVENO_SOURCE_DIR "/db/README.md"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(f.readAll()) == generated)
      << "db/README.md is out of date: run build/bin/dbdict db/manifest.txt db/README.md";
}

TEST(DataDictionary, ParsesTablesViewsAndComments) {
  const TDbDictScript s = dbdictParseScript(QStringLiteral("-- Title of the script.\n"
                                                           "\n"
                                                           "-- a table\n"
                                                           "-- on two lines\n"
                                                           "CREATE TABLE TPRV_PROVA (\n"
                                                           "  IPRVID   INTEGER NOT NULL,  -- key\n"
                                                           "  SPRVDESC VARCHAR(20) DEFAULT 'x',\n"
                                                           "  FPRVIMP  NUMERIC(18,4),  -- amount | signed\n"
                                                           "  CONSTRAINT PK_PRV PRIMARY KEY (IPRVID)\n"
                                                           ");\n"
                                                           "CREATE SEQUENCE TPRV_PROVA;\n"
                                                           "\n"
                                                           "CREATE VIEW VPRV_PROVA AS\n"
                                                           "  SELECT IPRVID, P.SPRVDESC\n"
                                                           "  FROM TPRV_PROVA P;\n"),
                                            QStringLiteral("schema/prova.sql"));
  EXPECT_EQ(s.owner, QStringLiteral("prova"));
  EXPECT_EQ(s.title, QStringLiteral("Title of the script."));
  ASSERT_EQ(s.tables.size(), 2);
  EXPECT_EQ(s.tables[0].name, QStringLiteral("TPRV_PROVA"));
  EXPECT_EQ(s.tables[0].description, QStringLiteral("a table on two lines"));
  ASSERT_EQ(s.tables[0].columns.size(), 3);
  EXPECT_EQ(s.tables[0].columns[0].type, QStringLiteral("INTEGER NOT NULL"));
  EXPECT_EQ(s.tables[0].columns[0].meaning, QStringLiteral("key"));
  EXPECT_EQ(s.tables[0].columns[1].type, QStringLiteral("VARCHAR(20) DEFAULT 'x'"));
  EXPECT_TRUE(s.tables[1].view);
  ASSERT_EQ(s.tables[1].columns.size(), 2);
  EXPECT_EQ(s.tables[1].columns[1].name, QStringLiteral("SPRVDESC"));
  EXPECT_TRUE(dbdictMarkdown({s}).contains(QStringLiteral("| FPRVIMP | NUMERIC(18,4) | amount \\| signed |")));
}

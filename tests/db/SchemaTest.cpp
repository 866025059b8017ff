// The schema: every table and column that the system names exists, where the data
// dictionary says; keys and constraints behave as the data needs.
#include "DbQueries.h"
#include "PavenoTest.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

using namespace dbtest;

namespace {

struct NamedColumn {
  QString table, column, owner;
};

QList<NamedColumn> namedColumns() {
  QFile f(paveno::test::DataFile(QStringLiteral("named_columns.tsv")));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
  QList<NamedColumn> out;
  bool header = true;
  while (!f.atEnd()) {
    const QString line = QString::fromUtf8(f.readLine()).trimmed();
    if (header || line.isEmpty()) {
      header = false;
      continue;
    }
    const QStringList p = line.split(QLatin1Char('\t'));
    if (p.size() == 3)
      out.append({p[0], p[1], p[2]});
    else
      ADD_FAILURE() << "bad line: " << line.toStdString();
  }
  return out;
}

QString readSource(const QString &relative) {
  QFile f(QStringLiteral(PAVENO_SOURCE_DIR "/db/") + relative);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

class SchemaTest : public DbTest {};

TEST_F(SchemaTest, EveryNamedTableAndColumnExists) {
  const auto named = namedColumns();
  ASSERT_GT(named.size(), 1000);
  QSet<QString> present;
  for (const auto &row : Rows(Conn(), QStringLiteral("SELECT TRIM(RDB$RELATION_NAME), TRIM(RDB$FIELD_NAME) "
                                                     "FROM RDB$RELATION_FIELDS WHERE RDB$SYSTEM_FLAG = 0")))
    present.insert(row[0].toString() + QLatin1Char('.') + row[1].toString());
  QStringList missing;
  for (const auto &n : named)
    if (!present.contains(n.table + QLatin1Char('.') + n.column))
      missing << n.table + QLatin1Char('.') + n.column;
  EXPECT_TRUE(missing.isEmpty()) << missing.size() << " missing: " << missing.join(QLatin1String(", ")).toStdString();
}

TEST_F(SchemaTest, EveryNamedTableLivesInTheScriptOfItsOwner) {
  QMap<QString, QString> scripts;
  QStringList wrong;
  for (const auto &n : namedColumns()) {
    const QString file = n.owner == QLatin1String("report") ? QStringLiteral("report.sql")
                                                            : QStringLiteral("schema/%1.sql").arg(n.owner);
    if (!scripts.contains(file))
      scripts[file] = readSource(file);
    const QRegularExpression create(QStringLiteral("^CREATE (TABLE|VIEW) %1\\b").arg(n.table),
                                    QRegularExpression::MultilineOption);
    if (!create.match(scripts[file]).hasMatch() && !wrong.contains(n.table))
      wrong << n.table + QStringLiteral(" (") + file + QLatin1Char(')');
  }
  EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QLatin1String(", ")).toStdString();
}

TEST_F(SchemaTest, EveryTableHasItsKeyAndGenerator) {
  // The key of T<code>_<name> is I<code>ID, and ids come from the generator named
  // after the table.
  const auto rows =
      Rows(Conn(), QStringLiteral(
                       "SELECT TRIM(R.RDB$RELATION_NAME), "
                       " (SELECT FIRST 1 TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS C "
                       "   JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                       "   WHERE C.RDB$RELATION_NAME = R.RDB$RELATION_NAME AND C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'), "
                       " (SELECT COUNT(*) FROM RDB$GENERATORS G WHERE G.RDB$GENERATOR_NAME = R.RDB$RELATION_NAME) "
                       "FROM RDB$RELATIONS R WHERE R.RDB$SYSTEM_FLAG = 0 AND R.RDB$VIEW_BLR IS NULL"));
  ASSERT_GT(rows.size(), 180);
  QStringList wrong;
  for (const auto &r : rows) {
    const QString table = r[0].toString();
    const QString code = table.mid(1).section(QLatin1Char('_'), 0, 0);
    if (r[1].toString() != QLatin1Char('I') + code + QStringLiteral("ID") || r[2].toInt() != 1)
      wrong << table;
  }
  EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QLatin1String(", ")).toStdString();
}

TEST_F(SchemaTest, RowsOfAVariationGoWithItAndPayDataStays) {
  auto &c = Conn();
  ASSERT_EQ(Exec(c, QStringLiteral("INSERT INTO TCOT_TIPOCOMP (ICOTID, SCOTSDESC, SCOTLDESC, ICOSID, ICOTFONDAMENTALE) "
                                   "VALUES (1000000, 'Supplenze', 'Supplenze brevi', 10001, 1)")),
            QString());
  ASSERT_EQ(Exec(c, QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID) "
                                   "VALUES (1000000, 1000000, 56, 3, 1000000)")),
            QString());
  ASSERT_EQ(Exec(c, QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IVARMID, ICOMRID, FVACRLORDO) "
                                   "VALUES (1000000, 1000000, 10001, 1500)")),
            QString());
  ASSERT_EQ(Exec(c, QStringLiteral("INSERT INTO TVARR_VARRITENUTE (IVARRID, IVARMID, IVACRID, IRICEID) "
                                   "VALUES (1000000, 1000000, 1000000, 7)")),
            QString());
  ASSERT_EQ(Exec(c, QStringLiteral("INSERT INTO TVAPE_PERIODIVAR (IVAPEID, IVARMID) VALUES (1000000, 1000000)")),
            QString());

  // A payroll record that carries pay data cannot vanish under it.
  EXPECT_NE(Exec(c, QStringLiteral("DELETE FROM TACOM_COMPENSI WHERE IACOMID = 1000000")), QString());
  // A line on a withholding code that does not exist is refused.
  EXPECT_NE(Exec(c, QStringLiteral(
                        "INSERT INTO TVARR_VARRITENUTE (IVARRID, IVARMID, IRICEID) VALUES (1000001, 1000000, 20)")),
            QString());
  // Deleting the variation takes its rows, lines and periods with it.
  ASSERT_EQ(Exec(c, QStringLiteral("DELETE FROM TVARM_VARIAZIONI WHERE IVARMID = 1000000")), QString());
  EXPECT_EQ(Count(c, QStringLiteral("SELECT COUNT(*) FROM TVACR_VARCOMPRIGHE WHERE IVARMID = 1000000")), 0);
  EXPECT_EQ(Count(c, QStringLiteral("SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IVARMID = 1000000")), 0);
  EXPECT_EQ(Count(c, QStringLiteral("SELECT COUNT(*) FROM TVAPE_PERIODIVAR")), 0);
}

TEST_F(SchemaTest, ASettlementPaidOnAnF24FormCannotBeDeleted) {
  auto &c = Conn();
  const QStringList setup = {
      QStringLiteral(
          "INSERT INTO TCOT_TIPOCOMP (ICOTID, SCOTSDESC, SCOTLDESC) VALUES (1000000, 'Supplenze', 'Supplenze brevi')"),
      QStringLiteral("INSERT INTO TLIQ_LIQUIDAZIONI (ILIQID, ICOTID, ILIQANNO, ILIQMESE, ILIQGRUPPO) VALUES (1000000, "
                     "1000000, 2025, 3, 1)"),
      QStringLiteral(
          "INSERT INTO TLIQR_LIQUIDRIT (ILIQRID, ILIQID, IRIGEID, ILIQRCARICO) VALUES (1000000, 1000000, 7, 0)"),
      QStringLiteral("INSERT INTO TLIQV_LIQUIDVERS (ILIQVID, ILIQRID, ILIQVSEZIONEF24, FLIQVIMPORTO) VALUES (1000000, "
                     "1000000, 1, 250)"),
      QStringLiteral("INSERT INTO TF24T_TESTAF24 (IF24TID, IF24TSTATO, LF24TNOANNOIMPOSTA) VALUES (1000000, 0, 0)"),
      QStringLiteral("INSERT INTO TF24R_RIGHEF24 (IF24RID, IF24TID, IF24RSEZIONEF24) VALUES (1000000, 1000000, 1)"),
      QStringLiteral("INSERT INTO TF24RLIQV (IF24RLIQVID, IF24RID, ILIQVID) VALUES (1000000, 1000000, 1000000)"),
      QStringLiteral("INSERT INTO TQOV_LIQUIDAZIONI (IQOVID, ILIQID, IQOVSTATO) VALUES (1000000, 1000000, 0)")};
  for (const auto &s : setup)
    ASSERT_EQ(Exec(c, s), QString()) << s.toStdString();
  EXPECT_NE(Exec(c, QStringLiteral("DELETE FROM TLIQ_LIQUIDAZIONI WHERE ILIQID = 1000000")), QString());
  // Once the form is gone the settlement goes with its rows and lines, and the
  // accounting export keeps its row with an empty link.
  ASSERT_EQ(Exec(c, QStringLiteral("DELETE FROM TF24T_TESTAF24 WHERE IF24TID = 1000000")), QString());
  EXPECT_EQ(Count(c, QStringLiteral("SELECT COUNT(*) FROM TF24RLIQV")), 0);
  ASSERT_EQ(Exec(c, QStringLiteral("DELETE FROM TLIQ_LIQUIDAZIONI WHERE ILIQID = 1000000")), QString());
  EXPECT_EQ(Count(c, QStringLiteral("SELECT COUNT(*) FROM TLIQV_LIQUIDVERS")), 0);
  EXPECT_EQ(Count(c, QStringLiteral("SELECT COUNT(*) FROM TQOV_LIQUIDAZIONI WHERE ILIQID IS NULL")), 1);
}

TEST_F(SchemaTest, ValueListsAreEnforced) {
  auto &c = Conn();
  struct Case {
    const char *sql;
    bool accepted;
  } cases[] = {
      {"INSERT INTO TREGS_REGISTROSTIP (IREGSID, IACOMID, IANFID, IMESID, ICOTID, IREGSGRUPPO, IDWGID) "
       "VALUES (1000000, 1000000, 56, 13, 10001, 1, 1000000)",
       false},
      {"INSERT INTO TREGS_REGISTROSTIP (IREGSID, IACOMID, IANFID, IMESID, ICOTID, IREGSGRUPPO, IDWGID) "
       "VALUES (1000001, 1000000, 56, 12, 10001, 0, 1000000)",
       false},
      {"UPDATE TCOMR_RIGHECOMP SET LCOMRTRATTENUTA = -1 WHERE ICOMRID = 10069", true},
      {"UPDATE TCOMR_RIGHECOMP SET LCOMRTRATTENUTA = 2 WHERE ICOMRID = 10069", false},
      {"INSERT INTO TF24T_TESTAF24 (IF24TID, IF24TSTATO) VALUES (1000001, 3)", false},
      {"INSERT INTO TF24T_TESTAF24 (IF24TID, IF24TSTATO, SF24FIRMASESSO) VALUES (1000002, 2, 'F')", true},
      {"INSERT INTO TCUEL_ELENCOCU (ICUELID, ICUFIID, IANFID, ICUELPROGR, ICUELSTATUS) VALUES (1000000, 1, 56, 1, 4)",
       false},
      {"INSERT INTO TAAF_ANAASSNUCFAM (IAAFID, IACOMID, IAAFNRCON, IAAFNRCONDIS) VALUES (1000000, 1000000, 1, 2)",
       false},
  };
  // the registrations need a compensation type
  ASSERT_EQ(Exec(c, QStringLiteral("UPDATE OR INSERT INTO TCOT_TIPOCOMP (ICOTID, SCOTSDESC, SCOTLDESC) "
                                   "VALUES (10001, 'Stipendio', 'Stipendio') MATCHING (ICOTID)")),
            QString());
  for (const auto &k : cases)
    EXPECT_EQ(Exec(c, QString::fromLatin1(k.sql)).isEmpty(), k.accepted) << k.sql;
}

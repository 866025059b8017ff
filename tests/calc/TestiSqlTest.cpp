// Every named SQL text of the engine prepares against the schema, so that a
// text and the tables cannot drift apart.
#include "CalcTestSupport.h"
#include "MevUCalcoliSql.h"
#include "ZqQuery.h"
#include "mevCQueryText.h"

#include <QDir>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace {

const QStringList kFiles = {"ACOM", "ADET",     "ADRE", "ALCO", "ANAFISC", "ANAFPC", "ANF",  "ASTI", "ASTR", "CCNL",
                            "CCNV", "CHIUSURA", "COGR", "COMR", "CONG",    "COT",    "CU",   "CUD",  "DMA",  "ENPA",
                            "ENPM", "FPC",      "IRPF", "LIQ",  "MPG",     "OCC",    "OETB", "PACO", "RBAN", "REGS",
                            "RERV", "RICA",     "SCF",  "SPR",  "SPRIST",  "VACR",   "VAPE", "VARR"};

// The markers of the texts that have them, filled as the engine fills them.
const QHash<QString, QStringList> kMarkers = {
    {"QRY_VACR_CORM_INS", {"NULL", "1"}},
    {"QRY_VACR_CORM_TNO_INS", {"NULL", "1", "AND CORA.ICORAPENSIONE IS NULL"}},
    {"QRY_LIQ_TEST", {"1,2"}},
    {"QRY_LIQ_DEL", {"1"}},
    {"QRY_LIQ_DEL_LM", {"1"}},
    {"QRY_LIQ_TEST_GRUPPI", {"1000000", "1"}},
    {"QRY_ADRE_CALC", {"2", "2"}},
    {"QRY_VAPE_GIORNI", {"VARM.IVARMID=1"}},
    {"QRY_VAPE_VARD_SUM", {"IVARMID", "8"}},
    {"QRY_CUD_ASSENZE", {"8"}},
    {"QRY_CHIUSURA_IMP_ADD_FAM", {" AND REGS.ITNOID=:ITNOID "}},
    {"QRY_OETB_VACR",
     {" AND COALESCE(OETB.DOETBINIZIOVALIDITA,:DATA) <= :DATA AND COALESCE(OETB.DOETBFINEVALIDITA,:DATA) >= :DATA"}},
};

class TestiSql : public CalcDbTest {};

TEST_F(TestiSql, EveryTextPreparesAgainstTheSchema) {
  int prepared = 0;
  for (const QString &file : kFiles) {
    TMevQueryText texts;
    texts.LoadSourceFile(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/sql/%1.sql").arg(file));
    ASSERT_GT(texts.RecordCount(), 0) << file.toStdString();
    for (const auto &r : texts.Records()) {
      QString sql = r.sql;
      sql.replace(QStringLiteral("%ALIAS%"), QStringLiteral("VARM"));
      sql.replace(QStringLiteral("%TABELLA%"), QStringLiteral("TVARM_VARIAZIONI"));
      const QStringList markers = kMarkers.value(r.query, QStringList(sql.count(QStringLiteral("%s")), QString()));
      sql = TMevSql::FormatMarkers(sql, markers);
      EXPECT_FALSE(sql.contains(QStringLiteral("%s"))) << r.query.toStdString();
      QStringList names;
      QSqlQuery q(Conn().Db());
      EXPECT_TRUE(q.prepare(TZqQuery::Positional(sql, names)))
          << file.toStdString() << " " << r.query.toStdString() << " " << r.tipo.toStdString() << ": "
          << q.lastError().text().toStdString();
      ++prepared;
    }
  }
  EXPECT_GE(prepared, 60);
  // The check is real: a text naming a column the schema lacks does not prepare.
  QSqlQuery bad(Conn().Db());
  EXPECT_FALSE(bad.prepare(QStringLiteral("SELECT IACOMNONESISTE FROM TACOM_COMPENSI")));
}

} // namespace

// Every named SQL text of the program prepares against the schema, so that a
// text and the tables cannot drift apart.
#include "CalcTestSupport.h"
#include "MevUCalcoliSql.h"
#include "ZqQuery.h"
#include "mevCQueryText.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Every file of texts, so that a new one is checked without touching this test.
QStringList sqlFiles() {
  QStringList out;
  for (const QString &f : QDir(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/sql"))
                              .entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
    out << f.chopped(4);
  return out;
}

// The markers of the texts that have them, filled as the engine fills them.
const QHash<QString, QStringList> kMarkers = {
    {"QRY_VACR_CORM_INS", {"NULL", "1"}},
    {"QRY_VACR_CORM_TNO_INS", {"NULL", "1", "AND CORA.ICORAPENSIONE IS NULL"}},
    {"QRY_LIQ_TEST", {"1,2"}},
    {"QRY_VAPE_CALC_REGS", {"REGS.IREGSID=:IREGSID"}},
    {"QRY_EPRE", {"REGS.IACOMID IN (1,2)"}},
    {"QRY_EPRE_VACR", {"REGS.IACOMID IN (1,2)"}},
    {"QRY_EPRE_VAIN", {"REGS.IACOMID IN (1,2)"}},
    {"QRY_EPRE_VARD", {"REGS.IACOMID IN (1,2)"}},
    {"QRY_CUFS_ACCESSORI_IMP", {"1"}},
    {"QRY_CU_COMR_RPT", {"4,7", "48,49,50"}},
    {"QRY_CUFS_VARM", {"1"}},
    {"QRY_CUFS_IMPONIBILI", {" AND VARM.IVARMID IN (1) ", "1"}},
    {"QRY_BRI_VARR", {"2,6,1,3,13,11,12"}},
    {"QRY_TAB_GEN_ID", {"TACOM_COMPENSI"}},
    {"QRY_VPRO_COMP", {"12/31/2025", "01/01/2025"}},
    {"QRY_VAIN", {"VAIN.IREGSID = :IREGSID"}},
    {"QRY_ENPV", {"ENPV.IVARMID = :IVARMID"}},
    {"QRY_VARD_TACO_SUM", {"INNER JOIN TREGS_REGISTROSTIP REGS ON REGS.IREGSID = VAPE.IREGSID", "REGS.IREGSID = :ID"}},
    {"QRY_LIQ_DEL", {"1"}},
    {"QRY_LIQ_DEL_LM", {"1"}},
    {"QRY_LIQ_TEST_GRUPPI", {"1000000", "1"}},
    {"QRY_ADRE_CALC", {"2", "2"}},
    {"QRY_VAPE_GIORNI", {"VARM.IVARMID=1"}},
    {"QRY_VAPE_VARD_SUM", {"IVARMID", "8"}},
    {"QRY_CUD_ASSENZE", {"8"}},
    {"QRY_CHIUSURA_IMP_ADD_FAM", {" AND REGS.ITNOID=:ITNOID "}},
    {"QRY_CONG_CUMULO", {"7,11"}},
    {"QRY_VARD_SCIOP_SUM", {"VAPE.LVAPEPARTTIME,", "IVARMID", " GROUP BY VAPE.LVAPEPARTTIME"}},
    {"QRY_OETB_VACR",
     {" AND COALESCE(OETB.DOETBINIZIOVALIDITA,:DATA) <= :DATA AND COALESCE(OETB.DOETBFINEVALIDITA,:DATA) >= :DATA"}},
    {"QRY_VARM_VARR", {"RICE.LRICEACCESSORI=1"}},
    {"QRY_VARM_ACC_DUP_GETID", {"TVARM_VARIAZIONI"}},
    {"QRY_RICE_FOND_GRI", {"LRICEVISGRIGLIASTI"}},
    {"QRY_COT_ACC_CNT", {"1", "12/31/2025", "01/01/2025"}},
    {"QRY_COGR_FOND_VAL", {"LRICEVISGRIGLIASTI", "1", "1", "56"}},
    {"QRY_ABL_ACOM_INS_AP", {"1", "57", "null"}},
    {"QRY_ABL_CANDIDATI", {"AND ( acom.ianfid = 56)", "acom.istabid", "=3", "AND ( acom.istabid <>2)"}},
    {"QRY_ACOM_DETT_SEL", {"TVARM_VARIAZIONI"}},
    {"QRY_ACOM_DETT_DEL", {"TVARM_VARIAZIONI"}},
    {"QRY_CAL", {"1,2,3,4,5"}},
    {"QRY_NAF_PULISCI", {"TIRPF_CURVAIRPEF", "IIRPFID"}},
    {"QRY_ANF", {"2024", "2025"}},
    {"QRY_RBAN_ELENCO",
     {"VARM.IVPROID, COALESCE(ACOM.LACOMBANESTERA,0) AS LACOMBANESTERA, CASE WHEN ACOM.LACOMBANESTERA = 1 THEN  0 "
      "ELSE SPR.ISPRID END AS ISPRID",
      "INNER JOIN TVARM_VARIAZIONI VARM ON VARM.IREGSID=REGS.IREGSID", " AND REGS.IREGSGRUPPO=1", "VARM.IVPROID,"}},
    {"QRY_RBAN_ACOM", {"DISTINCT VARM.IVPROID,", "INNER JOIN TVARM_VARIAZIONI VARM ON VARM.IREGSID=REGS.IREGSID"}},
    {"QRY_RBAN_ELE_UNI_PROG",
     {"VARM.IVPROID, CAST(NULL AS INTEGER) AS LACOMBANESTERA",
      "INNER JOIN TVARM_VARIAZIONI VARM ON VARM.IREGSID=REGS.IREGSID", " AND REGS.IREGSGRUPPO=1", "VARM.IVPROID"}},
    {"QRY_RIRP_COLL", {"(1,2,3,4)"}},
    {"QRY_IMP_CK_CH_VARR", {"7,11"}},
    {"QRY_DM10_DIP", {"11,10,14,15"}},
    {"QRY_INPS_COCOCO_DIP", {" AND REGS.IMESID>=1", "11,10,14,15"}},
    {"QRY_SCF_VARR_FOND", {"OR RICE.ITVCOIDAMM=:ITVCOIDAMM"}},
    {"QRY_SCF_VARR_ACC", {"OR RICE.ITVCOIDAMM=:ITVCOIDAMM"}},
    {"QRY_GLAC_ELE", {"11,15"}},
    {"QRY_GLAC_DETT", {"11,15"}},
    {"QRY_GLAR_VERS", {"11,15"}},
    {"QRY_RAC_ELE", {"10,14,15"}},
    {"QRY_RAC", {"10,14,15"}},
    {"QRY_RAC_PREV", {"10,14,15", " AND VARM.IMESID>=1"}},
    {"QRY_PLUS_FABB_ELE", {"VARM.FVARMTOTALELORDO", "INNER", "NOT", " AND VARM.IVPROID = 1"}},
    {"QRY_PLUS_FABB_VOCI", {"NOT", " AND VARM.IVPROID = 1"}},
    {"QRY_PLUS_FABB_RIT", {"", "", "FVARRRITDIP", "FVARRRITDIP"}},
    {"QRY_COT_ACC_SEL", {"56"}},
    {"QRY_PLUS_ARR_RPT_ELE_EX", {":SANABLOBCONTESTO_1,:SANABLOBCONTESTO_2"}},
};

// Texts that their caller completes with lines of its own (a GROUP BY after its filters): checked
// with the lines the caller always adds.
const QHash<QString, QString> kCompletamenti = {
    {"QRY_MODM_DETT", "\nGROUP BY REGS.ICOTID, REGS.IMESID , COT.ICOTFONDAMENTALE, COT.ICOTUSERCODE, COT.ICNTID"},
};

// A registration keeps each withholding as several rows of TVARR_VARRITENUTE (its
// own whole line, one line per item, the copies of its variations' lines), and a
// reader that picks "the real line" with a filter of its own counts money two or
// three times when it forgets one. Readers go through the views of the register
// (VVARR_REGISTRO, VVARR_REGISTRO_CONG, VVARR_VARIAZIONI_PROPRIE, VVARR_REGISTRO_VARIAZIONI,
// VVARR_VOCI_VARIAZIONI, VVARR_VOCI_REGISTRO);
// the table itself is named only by the texts that write the rows or edit them.
const QSet<QString> kScrittoriRitenute = {
    // The calculation writes a variation's lines and the registration copies them into the register.
    "QRY_VARR_INS", "QRY_VARR_UPD", "QRY_VARR_VARM_REGS_INS", "QRY_VARR_UPD_MAN", "QRY_VARR_MAN_COUNT", "QRY_VARM_VARR",
    "QRY_VARM_VARR_DEL", "QRY_VARM_ACC", "QRY_VARM_FOND", "QRY_VARM_COLL", "QRY_VARM_DEL", "QRY_VARM_VARR_FOND",
    "QRY_VARM_VARR_PROPRIE_DEL", "QRY_VACR_VARR_FOND", "QRY_VACR_FOND_VARR", "QRY_VACR_VARR_DEL", "QRY_VACR_FOND",
    "QRY_VACR_FOND_VARR_PIVOT", "QRY_VACR_FOND_UPD", "QRY_IVC_ARR_VACR_VARR_SEL",
    // The history windows edit the rows of a registration one by one.
    "QRY_REGS_VARR", "QRY_REGS_RICE", "QRY_REGS_VARR_IRPEF", "QRY_REGS_VARR_IRPEF_UPD", "QRY_REGS_VARR_IRPEF_INS",
    "QRY_REGS_VARR_VARM", "QRY_REGS_RICE_VARM",
    // A line corrected by hand takes its copies with it (and the import check repairs them).
    "QRY_VARR_COPIE_LINEA", "QRY_VARR_COPIE_GEMELLA_UPD", "QRY_VARR_COPIE_GEMELLA_INS", "QRY_VARR_COPIE_VOCI_REGS",
    "QRY_VARR_COPIE_VOCI_VARM", "QRY_VARR_COPIE_VOCE_UPD", "QRY_VARR_COPIE_VARM_DEL", "QRY_VARR_COPIE_REGS_DEL",
    "QRY_VARR_COPIE_DISCORDANTI", "QRY_VARR_COPIE_VARIAZIONI_REGS", "QRY_VARR_COPIE_TOTALE_PARTI",
    "QRY_VARR_COPIE_TOTALE_LINEA", "QRY_VARR_COPIE_TOTALE_UPD", "QRY_VARR_COPIE_TOTALE_DEL",
    "QRY_VARR_COPIE_TOTALI_DISCORDANTI",
    // The import check looks at the stored copies themselves and repairs them.
    "QRY_IMP_CK_VARR_MULTI", "QRY_IMP_CK_CH_VARR"};

TEST(TestiSqlRitenute, OnlyTheWritersNameTheWithholdingTable) {
  static const QRegularExpression tabella(QStringLiteral("\\bTVARR_VARRITENUTE\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
  QSet<QString> scrittori;
  QStringList lettori;
  for (const QString &file : sqlFiles()) {
    TMevQueryText texts;
    texts.LoadSourceFile(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/sql/%1.sql").arg(file));
    for (const auto &r : texts.Records()) {
      if (!tabella.match(r.sql).hasMatch())
        continue;
      if (kScrittoriRitenute.contains(r.query))
        scrittori << r.query;
      else
        lettori << file + QLatin1Char(' ') + r.query;
    }
  }
  lettori.removeDuplicates();
  EXPECT_TRUE(lettori.isEmpty()) << "read the register through its views: " << lettori.join(u", ").toStdString();
  // The list stays the list of today's writers: a name that no longer writes comes off it.
  QSet<QString> superati = kScrittoriRitenute;
  superati.subtract(scrittori);
  EXPECT_TRUE(superati.isEmpty()) << QStringList(superati.values()).join(u", ").toStdString();
}

// The same rule for SQL written in the program's own sources: outside these files a
// source reads withholding lines through the views of the register.
const QHash<QString, QString> kSorgentiScrittoriRitenute = {
    {"src/connessione/zunMConnessione.cpp", "repairs lines written by earlier versions at every connection"},
    {"src/entry/zunRRegsDett.cpp", "the registration's history window edits its lines and numbers new ones"},
};

// A source's text without its comments, which may name the table freely.
QString senzaCommenti(QString text) {
  static const QRegularExpression commenti(QStringLiteral("//[^\n]*|/\\*.*?\\*/"),
                                           QRegularExpression::DotMatchesEverythingOption);
  return text.remove(commenti);
}

TEST(TestiSqlRitenute, OnlyTheWritersSourcesNameTheWithholdingTable) {
  static const QRegularExpression tabella(QStringLiteral("\\bTVARR_VARRITENUTE\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
  const QDir radice(QStringLiteral(PAVENO_SOURCE_DIR));
  QSet<QString> scrittori;
  QStringList lettori;
  int letti = 0;
  for (const char *cartella : {"src", "mev", "utilities", "framework"}) {
    QDirIterator it(radice.filePath(QString::fromLatin1(cartella)), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
      ++letti;
      if (!tabella.match(senzaCommenti(QString::fromUtf8(f.readAll()))).hasMatch())
        continue;
      const QString name = radice.relativeFilePath(path);
      if (kSorgentiScrittoriRitenute.contains(name))
        scrittori << name;
      else
        lettori << name;
    }
  }
  EXPECT_GT(letti, 100);
  lettori.sort();
  EXPECT_TRUE(lettori.isEmpty()) << "read the register through its views: " << lettori.join(u", ").toStdString();
  QStringList superati = kSorgentiScrittoriRitenute.keys();
  superati.removeIf([&](const QString &name) { return scrittori.contains(name); });
  EXPECT_TRUE(superati.isEmpty()) << "no longer names the table: " << superati.join(u", ").toStdString();
}

// A variation's own whole lines and the copies its registration took of them are two views
// (VVARR_VARIAZIONI_PROPRIE, VVARR_REGISTRO_VARIAZIONI), and so are a variation's own item lines and
// the register's (VVARR_VOCI_VARIAZIONI, VVARR_VOCI_REGISTRO). The views of both are gone: a reader
// of one counted a registered payment twice unless it chose one kind with a filter of its own, and
// no text, source or schema file names them again.
TEST(TestiSqlRitenute, NothingReadsTheVariationsLinesTogetherWithTheirCopies) {
  static const QRegularExpression unione(QStringLiteral("\\bVVARR_(VARIAZIONI|VOCI)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression commentiSql(QStringLiteral("--[^\n]*"));
  QStringList lettori;
  int testi = 0;
  for (const QString &file : sqlFiles()) {
    TMevQueryText texts;
    texts.LoadSourceFile(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/sql/%1.sql").arg(file));
    for (const auto &r : texts.Records()) {
      ++testi;
      if (unione.match(QString(r.sql).remove(commentiSql)).hasMatch())
        lettori << file + QLatin1Char(' ') + r.query;
    }
  }
  EXPECT_GT(testi, 100);
  const QDir radice(QStringLiteral(PAVENO_SOURCE_DIR));
  const struct {
    const char *cartella;
    QStringList nomi;
    bool sql;
  } cartelle[] = {
      {"src", {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, false},
      {"mev", {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, false},
      {"utilities", {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, false},
      {"framework", {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, false},
      {"db/schema", {QStringLiteral("*.sql")}, true},
  };
  for (const auto &c : cartelle) {
    QDirIterator it(radice.filePath(QString::fromLatin1(c.cartella)), c.nomi, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
      QString text = QString::fromUtf8(f.readAll());
      text = c.sql ? text.remove(commentiSql) : senzaCommenti(text);
      if (unione.match(text).hasMatch())
        lettori << radice.relativeFilePath(path);
    }
  }
  EXPECT_TRUE(lettori.isEmpty())
      << "read VVARR_VARIAZIONI_PROPRIE or VVARR_REGISTRO_VARIAZIONI, VVARR_VOCI_VARIAZIONI or VVARR_VOCI_REGISTRO: "
      << lettori.join(u", ").toStdString();
  // The check is real: the names are found where they stand, and not inside the names that replaced them.
  for (const char *vecchio : {"FROM vvarr_variazioni VARR", "JOIN VVARR_VOCI I ON"})
    EXPECT_TRUE(unione.match(QString::fromLatin1(vecchio)).hasMatch()) << vecchio;
  for (const char *nuovo :
       {"FROM VVARR_VARIAZIONI_PROPRIE VARR", "FROM VVARR_VOCI_VARIAZIONI VARR", "JOIN VVARR_VOCI_REGISTRO I ON"})
    EXPECT_FALSE(unione.match(QString::fromLatin1(nuovo)).hasMatch()) << nuovo;
}

class TestiSql : public CalcDbTest {};

TEST_F(TestiSql, EveryTextPreparesAgainstTheSchema) {
  int prepared = 0;
  for (const QString &file : sqlFiles()) {
    TMevQueryText texts;
    texts.LoadSourceFile(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/sql/%1.sql").arg(file));
    ASSERT_GT(texts.RecordCount(), 0) << file.toStdString();
    for (const auto &r : texts.Records()) {
      QString sql = r.sql;
      // A fragment of a larger text (a list of columns, a condition) is checked inside it.
      if (sql.trimmed().startsWith(QLatin1Char(',')) || sql.trimmed().startsWith(QLatin1String("AND ")))
        continue;
      sql.replace(QStringLiteral("%ALIAS%"), QStringLiteral("VARM"));
      sql.replace(QStringLiteral("%TABELLA%"), QStringLiteral("TVARM_VARIAZIONI"));
      // A marker after a condition takes a fragment of its own ("AND ..."): left empty.
      sql.replace(QRegularExpression(QStringLiteral("(:[A-Z_]+\\s+)##WHERE##")), QStringLiteral("\\1"));
      // Search texts as the search window runs them.
      sql.replace(QStringLiteral("##WHERE##"), QStringLiteral("1=1"));
      sql.replace(QStringLiteral("##ORDERBY##"), QStringLiteral("1"));
      // Other "##NAME##" markers take optional fragments: left empty.
      sql.remove(QRegularExpression(QStringLiteral("##[A-Z_]+##")));
      // By default a text marker is left empty (an optional fragment) and a number is 1.
      QStringList defaults;
      for (int at = sql.indexOf(QLatin1Char('%')); at >= 0 && at + 1 < sql.size();
           at = sql.indexOf(QLatin1Char('%'), at + 1))
        if (sql[at + 1] == QLatin1Char('s') || sql[at + 1] == QLatin1Char('d'))
          defaults << (sql[at + 1] == QLatin1Char('d') ? QStringLiteral("1") : QString());
      const QStringList markers = kMarkers.value(r.query, defaults);
      sql = TMevSql::FormatMarkers(sql, markers) + kCompletamenti.value(r.query);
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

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

#include <algorithm>
#include <utility>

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
    {"QRY_LIQ_TEST_PAGATA", {"1,2", "AND REGS.IACOMID IN (1000000)"}},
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
// VVARR_VOCI_VARIAZIONI, VVARR_VOCI_REGISTRO); the table itself is named only by
// the sections listed here, each by its name, kind and index and with what it
// does: a section allowed to write may not read, a reader of a variation's draft
// keeps to the rows without a registration, and a new section under a listed
// name is a new reader like any other.
enum class UsoRitenute {
  // INSERT, UPDATE or DELETE: the calculation, the registration and the
  // corrections write the rows (a copy reads the rows it copies).
  Scrive,
  // A SELECT of the rows a calculation writes for its variation before any
  // registration (IREGSID empty): the draft that the next calculation
  // rewrites, not yet in the register, which the views do not hold as such.
  LeggeBozza,
  // A SELECT of the very rows that its window or repair then edits by id,
  // copies included: the views hide some of them on purpose.
  LeggeRighe,
};

const QHash<QString, UsoRitenute> kSezioniRitenute = {
    // The calculation writes a variation's lines and the registration copies them into the register.
    {"QRY_VARR_INS EXECUTE 0", UsoRitenute::Scrive},
    {"QRY_VARR_UPD EXECUTE 0", UsoRitenute::Scrive},
    {"QRY_VARR_VARM_REGS_INS EXECUTE 0", UsoRitenute::Scrive},
    {"QRY_VARR_UPD_MAN EXECUTE 0", UsoRitenute::Scrive},
    {"QRY_VARM_VARR_DEL EXECUTE 0", UsoRitenute::Scrive},
    {"QRY_VARM_ACC DELETE 0", UsoRitenute::Scrive},
    {"QRY_VARM_FOND DELETE 0", UsoRitenute::Scrive},
    {"QRY_VARM_COLL DELETE 0", UsoRitenute::Scrive},
    {"QRY_VARM_DEL EXECUTE 2", UsoRitenute::Scrive},
    {"QRY_VARM_VARR_PROPRIE_DEL EXECUTE 0", UsoRitenute::Scrive},
    {"QRY_VACR_VARR_DEL EXECUTE 0", UsoRitenute::Scrive},
    {"QRY_VACR_FOND UPDATE 1", UsoRitenute::Scrive},
    {"QRY_VACR_FOND_UPD EXECUTE 0", UsoRitenute::Scrive},
    // The calculation's own draft rows, each read by the variation's or the item's key with IREGSID
    // empty: the lines it rewrites, never the register's copies.
    // The line set of a variation with its own stored lines, the template of its next calculation.
    {"QRY_VARM_VARR EXECUTE 0", UsoRitenute::LeggeBozza},
    // A basic-pay variation's own whole lines (no item), the totals of its calculation window.
    {"QRY_VARM_VARR_FOND SELECT 0", UsoRitenute::LeggeBozza},
    // The line set of one item row with its stored lines, the template of the item's calculation.
    {"QRY_VACR_VARR_FOND EXECUTE 0", UsoRitenute::LeggeBozza},
    // The stored per-item lines of a variation's items, which its calculation starts from.
    {"QRY_VACR_FOND_VARR EXECUTE 0", UsoRitenute::LeggeBozza},
    // The taxable amounts of those per-item lines, by item and type, for the window that fixes them.
    {"QRY_VACR_FOND_VARR_PIVOT EXECUTE 0", UsoRitenute::LeggeBozza},
    // The line set of an arrears item row with its stored lines, as the basic pay's item above.
    {"QRY_IVC_ARR_VACR_VARR_SEL EXECUTE 0", UsoRitenute::LeggeBozza},
    // The lines of a variation corrected by hand, counted before a new calculation overwrites them.
    {"QRY_VARR_MAN_COUNT EXECUTE 0", UsoRitenute::LeggeBozza},
    // The history windows list, add, edit and delete the rows of a registration one by one.
    {"QRY_REGS_VARR SELECT 0", UsoRitenute::LeggeRighe},
    {"QRY_REGS_VARR INSERT 0", UsoRitenute::Scrive},
    {"QRY_REGS_VARR UPDATE 0", UsoRitenute::Scrive},
    {"QRY_REGS_VARR DELETE 0", UsoRitenute::Scrive},
    {"QRY_REGS_RICE RICERCA 0", UsoRitenute::LeggeRighe},
    {"QRY_REGS_VARR_IRPEF EXECUTE 0", UsoRitenute::LeggeRighe},
    {"QRY_REGS_VARR_IRPEF_UPD EXECUTE 0", UsoRitenute::Scrive},
    {"QRY_REGS_VARR_IRPEF_INS EXECUTE 0", UsoRitenute::Scrive},
    {"QRY_REGS_VARR_VARM SELECT 0", UsoRitenute::LeggeRighe},
    {"QRY_REGS_VARR_VARM INSERT 0", UsoRitenute::Scrive},
    {"QRY_REGS_VARR_VARM UPDATE 0", UsoRitenute::Scrive},
    {"QRY_REGS_VARR_VARM DELETE 0", UsoRitenute::Scrive},
    {"QRY_REGS_RICE_VARM RICERCA 0", UsoRitenute::LeggeRighe},
    // A line corrected by hand takes its copies with it: the line and its copies are found by id.
    {"QRY_VARR_COPIE_LINEA EXECUTE 0", UsoRitenute::LeggeRighe},
    {"QRY_VARR_COPIE_GEMELLA_UPD EXECUTE 0", UsoRitenute::Scrive},
    {"QRY_VARR_COPIE_GEMELLA_INS EXECUTE 0", UsoRitenute::Scrive},
    {"QRY_VARR_COPIE_VOCI_REGS EXECUTE 0", UsoRitenute::LeggeRighe},
    {"QRY_VARR_COPIE_VOCI_VARM EXECUTE 0", UsoRitenute::LeggeRighe},
    {"QRY_VARR_COPIE_VARIAZIONI_REGS EXECUTE 0", UsoRitenute::LeggeRighe},
    {"QRY_VARR_COPIE_VOCE_UPD EXECUTE 0", UsoRitenute::Scrive},
    {"QRY_VARR_COPIE_VARM_DEL EXECUTE 0", UsoRitenute::Scrive},
    {"QRY_VARR_COPIE_REGS_DEL EXECUTE 0", UsoRitenute::Scrive},
    // An accessory registration's own whole line made again from the copies of its variations' lines.
    {"QRY_VARR_COPIE_TOTALE_PARTI EXECUTE 0", UsoRitenute::LeggeRighe},
    {"QRY_VARR_COPIE_TOTALE_LINEA EXECUTE 0", UsoRitenute::LeggeRighe},
    {"QRY_VARR_COPIE_TOTALE_UPD EXECUTE 0", UsoRitenute::Scrive},
    {"QRY_VARR_COPIE_TOTALE_DEL EXECUTE 0", UsoRitenute::Scrive},
    // The import check compares the stored copies with their lines, row by row, and repairs them.
    {"QRY_VARR_COPIE_DISCORDANTI EXECUTE 0", UsoRitenute::LeggeRighe},
    {"QRY_VARR_COPIE_TOTALI_DISCORDANTI EXECUTE 0", UsoRitenute::LeggeRighe},
    {"QRY_IMP_CK_VARR_MULTI EXECUTE 0", UsoRitenute::LeggeRighe},
    {"QRY_IMP_CK_CH_VARR EXECUTE 0", UsoRitenute::LeggeRighe},
};

const QRegularExpression &tabellaRitenute() {
  static const QRegularExpression tabella(QStringLiteral("\\bTVARR_VARRITENUTE\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
  return tabella;
}

// SQL without its comments, which may name the table freely.
QString senzaCommentiSql(QString sql) {
  static const QRegularExpression commenti(QStringLiteral("--[^\n]*|/\\*.*?\\*/"),
                                           QRegularExpression::DotMatchesEverythingOption);
  return sql.remove(commenti);
}

// Whether a statement writes: its first word, comments aside, is INSERT, UPDATE
// (UPDATE OR INSERT too), DELETE or MERGE. Anything else reads.
bool scrive(const QString &sql) {
  static const QRegularExpression verbo(QStringLiteral("^\\s*(INSERT|UPDATE|DELETE|MERGE)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
  return verbo.match(sql).hasMatch();
}

// A reader of the draft names the empty registration of the rows it reads.
bool soloBozza(const QString &sql) {
  static const QRegularExpression bozza(QStringLiteral("\\bIREGSID(\\s*\\+\\s*0)?\\s+IS\\s+NULL\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
  return bozza.match(sql).hasMatch();
}

// The sections of `file` that name the table without being listed for what they do;
// `trovate` gets the listed ones found.
QStringList sezioniFuoriLista(const QString &file, const QList<TMevQueryText::Record> &records,
                              QSet<QString> &trovate) {
  QStringList fuori;
  for (const auto &r : records) {
    const QString sql = senzaCommentiSql(r.sql);
    if (!tabellaRitenute().match(sql).hasMatch())
      continue;
    const QString sezione = QStringLiteral("%1 %2 %3").arg(r.query, r.tipo).arg(r.indice);
    const auto uso = kSezioniRitenute.constFind(sezione);
    QString perche;
    if (uso == kSezioniRitenute.constEnd())
      perche = QStringLiteral("not listed");
    else if (*uso == UsoRitenute::Scrive && !scrive(sql))
      perche = QStringLiteral("listed as a writer, reads");
    else if (*uso != UsoRitenute::Scrive && scrive(sql))
      perche = QStringLiteral("listed as a reader, writes");
    else if (*uso == UsoRitenute::LeggeBozza && !soloBozza(sql))
      perche = QStringLiteral("listed as a reader of the draft, reads registered rows");
    if (perche.isEmpty())
      trovate << sezione;
    else
      fuori << QStringLiteral("%1 %2 (%3)").arg(file, sezione, perche);
  }
  return fuori;
}

TEST(TestiSqlRitenute, OnlyTheWritersNameTheWithholdingTable) {
  QSet<QString> trovate;
  QStringList lettori;
  for (const QString &file : sqlFiles()) {
    TMevQueryText texts;
    texts.LoadSourceFile(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/sql/%1.sql").arg(file));
    lettori << sezioniFuoriLista(file, texts.Records(), trovate);
  }
  EXPECT_TRUE(lettori.isEmpty()) << "read the register through its views: " << lettori.join(u", ").toStdString();
  // The list stays the list of today's sections: one that no longer names the table comes off it.
  QStringList superati = kSezioniRitenute.keys();
  superati.removeIf([&](const QString &s) { return trovate.contains(s); });
  EXPECT_TRUE(superati.isEmpty()) << superati.join(u", ").toStdString();
}

// The check is real: a reader planted under a listed name, or a listed section turned
// into another kind of statement, is found; a name in a comment is not a reader.
TEST(TestiSqlRitenute, TheWithholdingTableCheckFindsAPlantedReader) {
  const struct {
    const char *query, *tipo;
    int indice;
    const char *sql;
    bool fuori;
  } casi[] = {
      // A SELECT section added under a writer's name.
      {"QRY_VARR_INS", "SELECT", 0, "SELECT VARR.FVARRRITDIP FROM TVARR_VARRITENUTE VARR WHERE VARR.IREGSID = :ID",
       true},
      // A second statement of a writer's name.
      {"QRY_VARR_INS", "EXECUTE", 1, "SELECT SUM(FVARRRITDIP) FROM TVARR_VARRITENUTE", true},
      // A writer's own section rewritten as a reader.
      {"QRY_VARR_UPD", "EXECUTE", 0, "-- UPDATE\nSELECT * FROM tvarr_varritenute WHERE IVARRID = :IVARRID", true},
      // A draft reader that reaches the register's rows.
      {"QRY_VARR_MAN_COUNT", "EXECUTE", 0,
       "SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IVARMID = :IVARMID AND IREGSID IS NOT NULL", true},
      // A reader listed as a reader that starts writing.
      {"QRY_REGS_VARR", "SELECT", 0, "DELETE FROM TVARR_VARRITENUTE WHERE IREGSID = :IREGSID", true},
      // A new text.
      {"QRY_NUOVO_RIEPILOGO", "EXECUTE", 0, "SELECT * FROM VVARR_REGISTRO R JOIN TVARR_VARRITENUTE V ON 1 = 1", true},
      // As written today.
      {"QRY_VARR_UPD_MAN", "EXECUTE", 0, "UPDATE TVARR_VARRITENUTE SET LVARRMODMANUALE = 1 WHERE IVARRID = :IVARRID",
       false},
      {"QRY_VARR_MAN_COUNT", "EXECUTE", 0,
       "SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IVARMID = :IVARMID AND IREGSID IS NULL", false},
      // The name in a comment only.
      {"QRY_NUOVO_RIEPILOGO", "EXECUTE", 0, "-- not TVARR_VARRITENUTE but its view\nSELECT * FROM VVARR_REGISTRO",
       false},
  };
  for (const auto &c : casi) {
    QSet<QString> trovate;
    const QList<TMevQueryText::Record> records{
        {QString::fromLatin1(c.query), QString::fromLatin1(c.tipo), c.indice, QString::fromLatin1(c.sql)}};
    EXPECT_EQ(sezioniFuoriLista(QStringLiteral("PIANTATO"), records, trovate).size(), c.fuori ? 1 : 0)
        << c.query << " " << c.tipo << " " << c.indice << ": " << c.sql;
  }
}

// The same rule for SQL written in the program's own sources: outside these places a
// source reads withholding lines through the views of the register. Each place is a
// file and the one use it makes of the name, so that a SELECT added beside them is found.
const struct {
  const char *file;
  const char *uso; // every mention of the table in the file is inside a match of this
  const char *perche;
} kSorgentiRitenute[] = {
    {"src/connessione/zunMConnessione.cpp", "\"UPDATE TVARR_VARRITENUTE VARR SET ",
     "repairs lines written by earlier versions at every connection"},
    {"src/entry/zunRRegsDett.cpp", "Generator = u\"TVARR_VARRITENUTE\"_s;",
     "the registration's history window numbers the lines it adds"},
};

// A source's text without its comments, which may name the table freely.
QString senzaCommenti(QString text) {
  static const QRegularExpression commenti(QStringLiteral("//[^\n]*|/\\*.*?\\*/"),
                                           QRegularExpression::DotMatchesEverythingOption);
  return text.remove(commenti);
}

// How many mentions of the table in `text` stand outside the uses allowed (`uso`, a literal; empty: none).
int menzioniFuoriUso(const QString &text, const QString &uso) {
  QList<std::pair<qsizetype, qsizetype>> ammesse;
  if (!uso.isEmpty())
    for (qsizetype at = text.indexOf(uso); at >= 0; at = text.indexOf(uso, at + 1))
      ammesse.append({at, at + uso.size()});
  int fuori = 0;
  for (auto it = tabellaRitenute().globalMatch(text); it.hasNext();) {
    const auto m = it.next();
    if (std::none_of(ammesse.cbegin(), ammesse.cend(),
                     [&m](const auto &a) { return a.first <= m.capturedStart() && m.capturedEnd() <= a.second; }))
      ++fuori;
  }
  return fuori;
}

TEST(TestiSqlRitenute, OnlyTheWritersSourcesNameTheWithholdingTable) {
  const QDir radice(QStringLiteral(PAVENO_SOURCE_DIR));
  QSet<QString> usati;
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
      const QString text = senzaCommenti(QString::fromUtf8(f.readAll()));
      if (!tabellaRitenute().match(text).hasMatch())
        continue;
      const QString name = radice.relativeFilePath(path);
      QString uso;
      for (const auto &s : kSorgentiRitenute)
        if (name == QLatin1String(s.file))
          uso = QString::fromUtf8(s.uso);
      if (menzioniFuoriUso(text, uso) > 0)
        lettori << name;
      else
        usati << name;
    }
  }
  EXPECT_GT(letti, 100);
  lettori.sort();
  EXPECT_TRUE(lettori.isEmpty()) << "read the register through its views: " << lettori.join(u", ").toStdString();
  for (const auto &s : kSorgentiRitenute)
    EXPECT_TRUE(usati.contains(QString::fromLatin1(s.file))) << "no longer names the table: " << s.file;
  // The check is real: a SELECT beside an allowed use is found, the allowed use alone is not.
  const QString ammesso = QString::fromUtf8(kSorgentiRitenute[0].uso);
  EXPECT_EQ(menzioniFuoriUso(ammesso + QStringLiteral("IRICEID = 0\""), ammesso), 0);
  EXPECT_EQ(menzioniFuoriUso(ammesso + QStringLiteral("IRICEID = 0\", \"SELECT * FROM TVARR_VARRITENUTE\""), ammesso),
            1);
}

// The schema and the update steps: the table itself (its definition, generator, indexes and keys)
// and the register's views are the only statements that name it. A procedure, trigger or other
// view reading it is a reader like a text, listed here with why.
const QSet<QString> kVisteRegistro = {"VVARR_REGISTRO",           "VVARR_REGISTRO_CONG",
                                      "VVARR_VARIAZIONI_PROPRIE", "VVARR_REGISTRO_VARIAZIONI",
                                      "VVARR_VOCI_VARIAZIONI",    "VVARR_VOCI_REGISTRO"};
const QHash<QString, QString> kOggettiSchemaRitenute = {
    // An archive older than the split views gets them from the update step that made them first;
    // the later steps replace them and drop them, so a new archive never has them.
    {"etc/zun/Tarnix/2026_AGG_10.ufp VIEW VVARR_VARIAZIONI", "dropped by the step that split it"},
    {"etc/zun/Tarnix/2026_AGG_10.ufp VIEW VVARR_VOCI", "dropped by the step that split it"},
};

// The statements of a script, split at its terminator (changed by SET TERM), quoted text kept whole.
QStringList istruzioniSql(const QString &script) {
  QStringList out;
  QString fine = QStringLiteral(";");
  const QString text = senzaCommentiSql(script);
  qsizetype inizio = 0;
  bool citato = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('\''))
      citato = !citato;
    if (citato || !QStringView(text).mid(i).startsWith(fine))
      continue;
    const QString istruzione = text.mid(inizio, i - inizio).trimmed();
    inizio = i + fine.size();
    static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (const auto m = setTerm.match(istruzione); m.hasMatch())
      fine = m.captured(1);
    else if (!istruzione.isEmpty())
      out << istruzione;
  }
  if (const QString resto = text.mid(inizio).trimmed(); !resto.isEmpty())
    out << resto;
  return out;
}

// The statements of `file` that name the table outside its definition and the register's views
// without being listed; `trovati` gets the listed ones found.
QStringList oggettiFuoriLista(const QString &file, const QString &script, QSet<QString> &trovati) {
  static const QRegularExpression oggetto(
      QStringLiteral("^(?:CREATE\\s+OR\\s+ALTER|RECREATE|CREATE|ALTER)\\s+(TABLE|VIEW|SEQUENCE|GENERATOR|PROCEDURE|"
                     "TRIGGER|(?:UNIQUE\\s+)?(?:ASC\\w*\\s+|DESC\\w*\\s+)?INDEX)\\s+(\\w+)(?:\\s+ON\\s+(\\w+))?"),
      QRegularExpression::CaseInsensitiveOption);
  QStringList fuori;
  for (const QString &istruzione : istruzioniSql(script)) {
    if (!tabellaRitenute().match(istruzione).hasMatch())
      continue;
    const auto m = oggetto.match(istruzione);
    const QString tipo = m.captured(1).toUpper(), nome = m.captured(2).toUpper(), su = m.captured(3).toUpper();
    const bool tabella =
        (tipo == u"TABLE" || tipo == u"SEQUENCE" || tipo == u"GENERATOR") && nome == u"TVARR_VARRITENUTE";
    const bool indice = tipo.endsWith(u"INDEX") && su == u"TVARR_VARRITENUTE";
    if (m.hasMatch() && (tabella || indice || (tipo == u"VIEW" && kVisteRegistro.contains(nome))))
      continue;
    const QString chiave = m.hasMatch() ? QStringLiteral("%1 %2 %3").arg(file, tipo.simplified(), nome)
                                        : file + u' ' + istruzione.left(60).simplified();
    if (kOggettiSchemaRitenute.contains(chiave))
      trovati << chiave;
    else
      fuori << chiave;
  }
  return fuori;
}

TEST(TestiSqlRitenute, OnlyTheTableAndTheRegistersViewsNameItInTheSchema) {
  const QDir radice(QStringLiteral(PAVENO_SOURCE_DIR));
  QSet<QString> trovati;
  QStringList lettori;
  int letti = 0;
  for (const auto &[cartella, nomi] : {std::pair{"db", QStringList{QStringLiteral("*.sql")}},
                                       std::pair{"etc/zun/Tarnix", QStringList{QStringLiteral("*.ufp")}}}) {
    QDirIterator it(radice.filePath(QString::fromLatin1(cartella)), nomi, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
      ++letti;
      const QString script = QString::fromUtf8(f.readAll());
      if (tabellaRitenute().match(script).hasMatch())
        lettori << oggettiFuoriLista(radice.relativeFilePath(path), script, trovati);
    }
  }
  EXPECT_GT(letti, 20);
  EXPECT_TRUE(lettori.isEmpty()) << "read the register through its views: " << lettori.join(u", ").toStdString();
  QStringList superati = kOggettiSchemaRitenute.keys();
  superati.removeIf([&](const QString &k) { return trovati.contains(k); });
  EXPECT_TRUE(superati.isEmpty()) << "no longer names the table: " << superati.join(u", ").toStdString();

  // The check is real: a selectable procedure, a trigger or another view reading the table is found.
  const struct {
    const char *script;
    int fuori;
  } casi[] = {
      {"SET TERM ^ ;\nCREATE OR ALTER PROCEDURE PRIT (IREGSID INTEGER) RETURNS (F NUMERIC(18,4)) AS\nBEGIN\n"
       "  FOR SELECT FVARRRITDIP FROM TVARR_VARRITENUTE WHERE IREGSID = :IREGSID INTO :F DO SUSPEND;\nEND^\n"
       "SET TERM ; ^\n",
       1},
      {"SET TERM ^ ;\nCREATE TRIGGER TVARR_BI FOR TVARR_VARRITENUTE BEFORE INSERT AS BEGIN END^\nSET TERM ; ^\n", 1},
      {"CREATE VIEW VRIT AS SELECT * FROM TVARR_VARRITENUTE;\n", 1},
      {"SELECT 'a;b' FROM RDB$DATABASE;\nCREATE INDEX IX_VARR_X ON TVARR_VARRITENUTE (IRICEID);\n"
       "ALTER TABLE TVARR_VARRITENUTE ADD FX INTEGER;\n"
       "CREATE OR ALTER VIEW VVARR_REGISTRO AS SELECT * FROM TVARR_VARRITENUTE; -- TVARR_VARRITENUTE\n",
       0},
  };
  for (const auto &c : casi) {
    QSet<QString> nessuno;
    EXPECT_EQ(oggettiFuoriLista(QStringLiteral("PIANTATO"), QString::fromLatin1(c.script), nessuno).size(), c.fuori)
        << c.script;
  }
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

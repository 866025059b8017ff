// The build of the municipal surcharge table from the Finance Department's
// list: one row per municipality and year with its exempt income and
// brackets, and a damaged list refused naming file and line.
#include "ZqDataSet.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace addcomcompile_test {

namespace {

struct Outcome {
  int code = -1;
  QString out, err;
};

const char *kHeader = "# source: a test list\n"
                      "anno\tcodice_catastale\tcomune\tprovincia\tnumero_delibera\tdata_delibera\t"
                      "data_pubblicazione\tnota\tmultialiquota\tstato\tslot\taliquota\tfascia\timporto_esente\n";

class AddcomcompileTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
  QString Path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
  void Write(const char *name, const QByteArray &text) {
    QFile f(Path(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  Outcome Run(const QString &list, const QByteArray &csv = "# version\n0;VERSIONE;;5\n") {
    Write("v.csv", csv);
    QProcess p;
    p.start(QStringLiteral(PAVENO_BINARY_DIR "/bin/addcomcompile"), {list, Path("v.csv"), Path("out.Cds")});
    Outcome r;
    if (!p.waitForFinished(300000))
      return r;
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
  }
  // The rows of the table built, "anno|codice|aliquota|delibera|esenzione|scaglioni".
  QStringList Rows() {
    TZqClientDataSet ds;
    ds.LoadFromFile(Path("out.Cds"));
    QStringList out;
    for (ds.First(); !ds.Eof(); ds.Next()) {
      QStringList f;
      for (const char *n : {"ANNO", "CODICE_CATASTALE", "ALIQUOTA", "NUMERO_DELIBERA", "ESENZIONE", "SCAGLIONI"})
        f << ds.FieldByName(QString::fromLatin1(n))->AsString();
      out << f.join(QLatin1Char('|'));
    }
    return out;
  }
  QTemporaryDir m_dir;
};

} // namespace

// Each shape of the list's slots, and the state "0*" of a past year (not
// instituted: rate 0) and of the last year (no resolution yet: no row).
TEST_F(AddcomcompileTest, OneRowPerMunicipalityAndYear) {
  Write("l.tsv", QByteArray(kHeader) +
                     "2003\tA001\tX\tPD\t1\t\t\t\tNO\tdeliberata\t1\t0.4\tAliquota unica\t0\n"
                     "2024\tA001\tX\tPD\t7\t\t\t\tNO\tdeliberata\t1\t0.5\tAliquota unica\t0\n"
                     "2024\tF205\tMILANO\tMI\t46\t\t\t\tSI\tdeliberata\t1\t0\t"
                     "Esenzione per redditi imponibili fino a euro 23.000,00\t23000\n"
                     "2024\tF205\tMILANO\tMI\t46\t\t\t\tSI\tdeliberata\t2\t0.8\tAliquota unica\t23000\n"
                     "2024\tL219\tTORINO\tTO\t195\t\t\t\tSI\tdeliberata\t1\t0.8\t"
                     "Applicabile a scaglione di reddito fino a euro 15.000,00\t0\n"
                     "2024\tL219\tTORINO\tTO\t195\t\t\t\tSI\tdeliberata\t2\t1.1\t"
                     "Applicabile a scaglione di reddito da euro 15.000,01 fino a euro 28.000,00\t0\n"
                     "2024\tL219\tTORINO\tTO\t195\t\t\t\tSI\tdeliberata\t3\t1.2\t"
                     "Applicabile a scaglione di reddito oltre euro 28.000,00\t0\n"
                     "2024\tL219\tTORINO\tTO\t195\t\t\t\tSI\tdeliberata\t4\t0\t"
                     "Esenzione per redditi imponibili fino a euro 11.790,00\t0\n"
                     "2024\tB001\tY\tPD\t\t\t\t\tNO\t0*\t1\t\t\t0\n"
                     "2024\tC001\tZ\tPD\t9\t\t\t\tNO\tdeliberata\t1\t0\t"
                     "Esenzione per redditi di pensione\t0\n"
                     "2024\tC001\tZ\tPD\t9\t\t\t\tNO\tdeliberata\t2\t0.6\tAliquota ordinaria\t0\n"
                     "2025\tA001\tX\tPD\t\t\t\t\tNO\t0*\t1\t\t\t0\n");
  const Outcome r = Run(Path("l.tsv"));
  ASSERT_EQ(r.code, 0) << qPrintable(r.err);
  EXPECT_EQ(Rows(), (QStringList{"2024|A001|0,5|7||", "2024|B001|0|||", "2024|C001|0,6|9||", "2024|F205|0,8|46|23000|",
                                 "2024|L219|0,8|195|11790|15000=0,8;28000=1,1;=1,2", "0|VERSIONE||5||"}));
  // The exemption of a kind of income is not held: counted.
  EXPECT_TRUE(r.out.contains(QStringLiteral("1 comuni e anni con un'esenzione di un solo tipo"))) << qPrintable(r.out);
}

// An exemption granted to one kind of income or of taxpayer only (pensions,
// families with four children, ISEE, land) is not a threshold of the whole
// income: an employee below it owes the rate. One that names employment, or
// beside a general threshold, stays; slots that make no rule keep the first
// rate and are counted.
TEST_F(AddcomcompileTest, ExemptionOfOneKindOfIncomeIsNotAThreshold) {
  const auto slot = [](const char *code, int n, const char *rate, const char *text) {
    return QByteArray("2025\t") + code + "\tX\tNA\t31\t\t\t\tSI\tdeliberata\t" + QByteArray::number(n) + "\t" + rate +
           "\t" + text + "\t0\n";
  };
  Write("l.tsv",
        QByteArray(kHeader) + slot("L245", 1, "0.8", "Aliquota unica") +
            slot("L245", 2, "0", "Esenzione per redditi da pensione non superiori a euro 7.500,00") +
            slot("H608", 1, "0.8", "Aliquota unica") +
            slot("H608", 2, "0",
                 "Esenzione per le famiglie con reddito complessivo imponibile non superiore ad euro "
                 "50.000,00 ed aventi fiscalmente a carico 4 figli") +
            slot("G426", 1, "0.5", "Applicabile a scaglione di reddito fino a euro 15.000,00") +
            slot("G426", 2, "0.7", "Applicabile a scaglione di reddito oltre euro 15.000,00") +
            slot("G426", 3, "0", "Esenzione per i soggetti titolari di reddito ISEE inferiore a 6499.50") +
            slot("E673", 1, "0.8", "Aliquota unica") +
            slot("E673", 2, "0",
                 "Esenzione per i contribuenti con reddito imponibile derivante da lavoro dipendente, "
                 "assimilato o da pensione fino a 12000,00 euro") +
            slot("F051", 1, "0.6", "Aliquota unica") +
            slot("F051", 2, "0", "Esenzione per reddito da lavoro o pensione fino ad euro 7.500,00") +
            slot("A001", 1, "0.7", "Aliquota unica") +
            slot("A001", 2, "0", "Esenzione per redditi fino a euro 10.000,00") +
            slot("A001", 3, "0", "Esenzione per redditi di terreni per un importo non superiore a euro 185,92") +
            slot("B001", 1, "0.5", "Aliquota unica") +
            slot("B001", 2, "0.8", "Applicabile a scaglione di reddito fino a euro 15.000,00"));
  const Outcome r = Run(Path("l.tsv"));
  ASSERT_EQ(r.code, 0) << qPrintable(r.err);
  EXPECT_EQ(Rows(), (QStringList{"2025|A001|0,7|31|10000|", "2025|B001|0,5|31||", "2025|E673|0,8|31|12000|",
                                 "2025|F051|0,6|31|7500|", "2025|G426|0,5|31||15000=0,5;=0,7", "2025|H608|0,8|31||",
                                 "2025|L245|0,8|31||", "0|VERSIONE||5||"}));
  EXPECT_TRUE(r.out.contains(QStringLiteral("4 comuni e anni con un'esenzione di un solo tipo"))) << qPrintable(r.out);
  EXPECT_TRUE(r.out.contains(QStringLiteral("1 comuni e anni con fasce non riconosciute"))) << qPrintable(r.out);
}

// The exempt income read from the text when the list's column is empty: its
// first amount in euro, not the article, resolution number or date after it,
// nor a monthly figure or an age; an amount the build cannot read keeps the
// first rate and is counted.
TEST_F(AddcomcompileTest, ExemptIncomeReadFromTheText) {
  const struct {
    const char *code, *text, *exempt;
  } cases[] = {
      {"A697",
       "Esenzione per redditi imponibili sino a euro 10.000,00 comprese ( art. 3 regolamento come modificato con "
       "delibera c.c. n. 53  del 29/12/2008)",
       "10000"},
      {"D352",
       "Esenzione per reddito imponibile fino a euro 7.500,00 - art. 5 regolamento comunale approvato con delibera di "
       "c.c. n. 62 del 22.03.2007",
       "7500"},
      {"D810",
       "Esenzione per i titolari di assegno sociale minimo stabilito per il 2007 in euro 389,36 mensili ed annui in "
       "euro 5.061,68",
       "5061,68"},
      {"C394",
       "Esenzione per reddito imponibile inferiore ad euro 7.500,00 elevato a 7.750,00 per gli ultra "
       "settantacinquenni.",
       "7500"},
      {"H944", "Esenzione per contribuenti con reddito annuo imponibile irpef fino ad euro 15.000/00 (quindicimila)",
       "15000"},
      {"F526", "Esenzione per redditi irpef annui inferiori a euro 7,500.00.", "7500"},
      {"D455", "Esenzione per redditi fino ad euro 12,500,00  (art. 3 del regolamento)", "12500"},
      {"B945", "Esenzione per redditi fino a euro 700", "700"},
      {"E094", "Esenzione per redditi imponibili fino a 10 mila euro.", ""},
  };
  QByteArray list(kHeader);
  QStringList expected;
  for (const auto &c : cases) {
    for (const auto &[n, rate, text] : {std::tuple{1, "0.5", "Aliquota unica"}, std::tuple{2, "0", c.text}})
      list += QByteArray("2025\t") + c.code + "\tX\tPD\t31\t\t\t\tSI\tdeliberata\t" + QByteArray::number(n) + "\t" +
              rate + "\t" + text + "\t0\n";
    expected << QStringLiteral("2025|%1|0,5|31|%2|").arg(QString::fromLatin1(c.code), QString::fromLatin1(c.exempt));
  }
  expected.sort();
  expected << QStringLiteral("0|VERSIONE||5||");
  Write("l.tsv", list);
  const Outcome r = Run(Path("l.tsv"));
  ASSERT_EQ(r.code, 0) << qPrintable(r.err);
  EXPECT_EQ(Rows(), expected);
  EXPECT_TRUE(r.out.contains(QStringLiteral("1 comuni e anni con fasce non riconosciute"))) << qPrintable(r.out);
}

// Each municipality and year carries the day its resolution was published
// on the Department's site (a confirmation the conventional 20 December of
// the year before), which decides the rate of the next year's advance; a
// year without a resolution has none, and a correction of the readable file
// brings its own (a day that is not one refused).
TEST_F(AddcomcompileTest, ThePublicationDayOfEachResolution) {
  Write("l.tsv", QByteArray(kHeader) +
                     "2025\tA944\tBOLOGNA\tBO\t354/2016\t2016-12-22\t2025-12-20\tCONFERMA\tSI\tdeliberata\t1\t0\t"
                     "Esenzione per redditi imponibili fino a euro 15.000,00\t15000\n"
                     "2025\tA944\tBOLOGNA\tBO\t354/2016\t2016-12-22\t2025-12-20\tCONFERMA\tSI\tdeliberata\t2\t0.8\t"
                     "Aliquota unica\t15000\n"
                     "2025\tB001\tY\tPD\t\t\t\t\tNO\t0*\t1\t\t\t0\n"
                     "2026\tL579\tVALGOGLIO\tBG\t33\t2025-11-29\t2026-01-05\tMODIFICA\tNO\tdeliberata\t1\t0.7\t"
                     "Aliquota unica\t0\n"
                     "2026\tF857\tNAZZANO\tRM\t36\t2025-12-29\t2026-01-05\tMODIFICA\tNO\tdeliberata\t1\t0.8\t"
                     "Aliquota unica\t0\n");
  const Outcome r = Run(Path("l.tsv"), "0;VERSIONE;;6\n2026;F857;0,8;36;;;2025-12-19\n");
  ASSERT_EQ(r.code, 0) << qPrintable(r.err);
  TZqClientDataSet ds;
  ds.LoadFromFile(Path("out.Cds"));
  QStringList rows;
  for (ds.First(); !ds.Eof(); ds.Next()) {
    const QDate day = ds.FieldByName(QStringLiteral("DATA_PUBBLICAZIONE"))->AsDate();
    rows << QStringLiteral("%1|%2|%3|%4")
                .arg(ds.FieldByName(QStringLiteral("ANNO"))->AsString(),
                     ds.FieldByName(QStringLiteral("CODICE_CATASTALE"))->AsString(),
                     ds.FieldByName(QStringLiteral("ALIQUOTA"))->AsString(), day.toString(Qt::ISODate));
  }
  EXPECT_EQ(rows, (QStringList{"2025|A944|0,8|2025-12-20", "2025|B001|0|", "2026|F857|0,8|2025-12-19",
                               "2026|L579|0,7|2026-01-05", "0|VERSIONE||"}));
  QFile::remove(Path("out.Cds"));
  const Outcome bad = Run(Path("l.tsv"), "0;VERSIONE;;6\n2026;F857;0,8;36;;;19/12/2025\n");
  EXPECT_EQ(bad.code, 1);
  EXPECT_TRUE(bad.err.contains(QStringLiteral("riga 2: data di pubblicazione non valida"))) << qPrintable(bad.err);
}

// A damaged list stops the build naming the file and the line; a rate that is
// not a number is never read as 0.
TEST_F(AddcomcompileTest, DamagedListNamesFileAndLine) {
  const QByteArray good = "2024\tA001\tX\tPD\t7\t\t\t\tNO\tdeliberata\t1\t0.5\tAliquota unica\t0\n";
  const struct {
    const char *name;
    QByteArray body;
    const char *said;
  } cases[] = {
      {"rate", good + "2024\tA002\tX\tPD\t7\t\t\t\tNO\tdeliberata\t1\t0,5x\tAliquota unica\t0\n",
       "riga 4: aliquota \"0,5x\" non numerica"},
      {"exempt", good + "2024\tA002\tX\tPD\t7\t\t\t\tNO\tdeliberata\t1\t0.5\tAliquota unica\tabc\n",
       "riga 4: importo esente \"abc\" non numerico"},
      {"cut", good + "2024\tA002\tX\tPD\t7\t\t\t\tNO\tdelib", "riga 4: attese 14 colonne"},
      {"code", good + "2024\t12\tX\tPD\t7\t\t\t\tNO\tdeliberata\t1\t0.5\tAliquota unica\t0\n",
       "riga 4: codice catastale non valido"},
      {"day", good + "2024\tA002\tX\tPD\t7\t\t2024-12-32\t\tNO\tdeliberata\t1\t0.5\tAliquota unica\t0\n",
       "riga 4: data di pubblicazione \"2024-12-32\" non valida"},
  };
  for (const auto &c : cases) {
    Write("bad.tsv", QByteArray(kHeader) + c.body);
    const Outcome r = Run(Path("bad.tsv"));
    EXPECT_EQ(r.code, 1) << c.name;
    EXPECT_TRUE(r.err.contains(Path("bad.tsv") + QStringLiteral(", ") + QString::fromUtf8(c.said)))
        << c.name << ": " << qPrintable(r.err);
    EXPECT_FALSE(QFile::exists(Path("out.Cds"))) << c.name;
  }
  // The delivered list cut short.
  QFile whole(QStringLiteral(PAVENO_SOURCE_DIR "/db/addcom/addizionale_comunale_2001_2026.tsv.xz"));
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
  Write("cut.tsv.xz", whole.read(whole.size() / 2));
  const Outcome r = Run(Path("cut.tsv.xz"));
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.err.contains(QStringLiteral("danneggiato o troncato"))) << qPrintable(r.err);
  EXPECT_TRUE(r.err.contains(Path("cut.tsv.xz") + QStringLiteral(", riga "))) << qPrintable(r.err);
}

} // namespace addcomcompile_test

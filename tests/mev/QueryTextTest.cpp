#include "MevCExcept.h"
#include "MevUCert.h"
#include "ZqDataSet.h"
#include "ZqMessages.h"
#include "mevCQueryText.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace query_text_test {

namespace {

TEST(QueryText, VersionComparison) {
  struct Case {
    const char *version, *minimum;
    bool ok;
  } cases[] = {
      {"23.2.0.0", "23.2.0", true}, {"23.1.9", "23.2.0", false}, {"23.10.0", "23.9.9", true},
      {"23.x.0", "23.2.0", false},  {"23", "23.0.0", false},     {"6.97.31", "6.97.31", true},
      {"7.0.0", "6.99.99", true},   {"6.97.31", "", false},
  };
  for (const auto &c : cases)
    EXPECT_EQ(TMevQueryText::IsVersionAtLeast(QString::fromLatin1(c.version), QString::fromLatin1(c.minimum)), c.ok)
        << c.version << " vs " << c.minimum;
}

TMevQueryText sample() {
  TMevQueryText r;
  r.AddRecord({QStringLiteral("QRY_COT"), QStringLiteral("SELECT"), 0, QStringLiteral("SELECT * FROM TCOT_TIPOCOMP")});
  r.AddRecord({QStringLiteral("QRY_COT"), QStringLiteral("INSERT"), 0, QStringLiteral("INSERT 0")});
  r.AddRecord({QStringLiteral("QRY_COT"), QStringLiteral("INSERT"), 1, QStringLiteral("INSERT 1")});
  r.AddRecord({QStringLiteral("QRY_COT"), QStringLiteral("INSERT"), 3, QStringLiteral("INSERT 3")});
  r.AddRecord({QStringLiteral("QRY_COT"), QStringLiteral("RICERCA"), 0, QStringLiteral("SELECT ##WHERE##")});
  return r;
}

TEST(QueryText, StatementSetsStopAtTheFirstGap) {
  TMevQueryText r = sample();
  EXPECT_EQ(r.Statements(QStringLiteral("QRY_COT"), QStringLiteral("INSERT")),
            (QStringList{QStringLiteral("INSERT 0"), QStringLiteral("INSERT 1")}));
  EXPECT_TRUE(r.Statements(QStringLiteral("QRY_COT"), QStringLiteral("UPDATE")).isEmpty());
}

TEST(QueryText, CaseRulesAndLastServed) {
  TMevQueryText r = sample();
  // The command text is looked up as given: a lower-case name is not found.
  EXPECT_THROW(r.CommandText(QStringLiteral("qry_cot"), QStringLiteral("SELECT")), EZqAssertion);
  EXPECT_EQ(r.LastQuery(), QStringLiteral("qry_cot"));
  EXPECT_THROW(r.GetSql(QStringLiteral("qry_cot"), QStringLiteral("SELECT")), EZqAssertion);
  QString search = QStringLiteral("unchanged");
  r.LoadSearchSql(QStringLiteral("qry_cot"), search); // upper-cased: found
  EXPECT_EQ(search, QStringLiteral("SELECT ##WHERE##"));
  QString none = QStringLiteral("unchanged");
  r.LoadSearchSql(QStringLiteral("QRY_ALTRO"), none);
  EXPECT_EQ(none, QStringLiteral("unchanged"));
  EXPECT_EQ(r.LastQuery(), QStringLiteral("QRY_ALTRO"));
}

class CertificateTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    cds = dir.filePath(QStringLiteral("zun_QueryText.cds"));
    unxc = dir.filePath(QStringLiteral("zun_QueryText.unxc"));
    TMevQueryText r = sample();
    r.AddRecord({QStringLiteral("VER_ZUN"), QStringLiteral("6.97.0"), 0, QString()});
    TZqClientDataSet ds;
    r.SaveToDataSet(ds);
    ds.SaveToFile(cds);
    TMevCert::WriteTextFile(unxc, TMevCert::CertifyFile(cds));
    TMevQueryText::SetProgramIdentity(QStringLiteral("zun"), QStringLiteral("6.97.31"));
  }
  void writeRaw(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
  bool check() {
    TMevQueryText r;
    r.SetCertificationRequired(true);
    try {
      r.LoadQueryFile(cds);
    } catch (const EZqError &) {
      return false; // a file that is no longer a data packet is refused before its certificate
    }
    return r.CheckQueryFile(QStringLiteral("Paveno"));
  }
  QTemporaryDir dir;
  QString cds, unxc;
};

TEST_F(CertificateTest, AcceptsTheCertifiedFileOnce) {
  TZqMessageScript script;
  TMevQueryText r;
  r.SetCertificationRequired(true);
  r.LoadQueryFile(cds);
  EXPECT_EQ(r.RecordCount(), 6);
  EXPECT_TRUE(r.CheckQueryFile(QStringLiteral("Paveno")));
  // The kept certificate is forgotten: a second check without a new load fails.
  EXPECT_FALSE(r.VerifyCertificate());
  EXPECT_TRUE(script.Asked().isEmpty());
}

TEST_F(CertificateTest, Refusals) {
  const QByteArray good = TMevCert::CertifyFile(cds).toLatin1();
  {
    SCOPED_TRACE("no final line break");
    writeRaw(unxc, good);
    TZqMessageScript script;
    EXPECT_FALSE(check());
    ASSERT_EQ(script.Asked().size(), 1);
    EXPECT_EQ(script.Asked()[0],
              QStringLiteral("Certificato query non trovato od errato. Aggiornare il programma \"Paveno\""));
  }
  {
    SCOPED_TRACE("another file's certificate");
    writeRaw(unxc, TMevCert::CertifyText("altro").toLatin1() + "\r\n");
    TZqMessageScript script;
    EXPECT_FALSE(check());
  }
  {
    SCOPED_TRACE("a file changed after certification");
    writeRaw(unxc, good + "\r\n");
    // Still a valid packet, one statement edited by hand.
    QFile f(cds);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    const QByteArray from = QStringLiteral("INSERT 1").toUtf8(), to = QStringLiteral("INSERT 9").toUtf8();
    auto utf16 = [](const QByteArray &a) {
      QByteArray out;
      for (char c : a)
        out.append(c).append('\0');
      return out;
    };
    const int at = bytes.indexOf(utf16(from));
    ASSERT_GE(at, 0);
    bytes.replace(at, utf16(from).size(), utf16(to));
    f.seek(0);
    f.write(bytes);
    f.close();
    TZqMessageScript script;
    EXPECT_FALSE(check());
  }
  {
    SCOPED_TRACE("missing certificate file");
    QFile::remove(unxc);
    TZqMessageScript script;
    EXPECT_FALSE(check());
  }
}

TEST_F(CertificateTest, RefusesAProgramOlderThanTheFile) {
  zqSetApplicationTitle(QStringLiteral("Paveno"));
  TMevQueryText::SetProgramIdentity(QStringLiteral("zun"), QStringLiteral("6.96.9"));
  TZqMessageScript script;
  EXPECT_FALSE(check());
  ASSERT_EQ(script.Asked().size(), 1);
  EXPECT_EQ(script.Asked()[0],
            QStringLiteral("AGGIORNARE IL PROGRAMMA \"Paveno\".\r\nVersione minima richiesta: 6.97.0."));
  TMevQueryText::SetProgramIdentity(QStringLiteral("zun"), QStringLiteral("6.97.31"));
}

TEST_F(CertificateTest, RefusesWithoutAVersionRow) {
  TMevQueryText r = sample();
  TZqClientDataSet ds;
  r.SaveToDataSet(ds);
  QFile::remove(cds);
  ds.SaveToFile(cds);
  TMevCert::WriteTextFile(unxc, TMevCert::CertifyFile(cds));
  zqSetApplicationTitle(QStringLiteral("Paveno"));
  TZqMessageScript script;
  EXPECT_FALSE(check());
  ASSERT_EQ(script.Asked().size(), 1);
  EXPECT_EQ(script.Asked()[0], QStringLiteral("AGGIORNARE IL PROGRAMMA \"Paveno\".\r\nVersione minima richiesta: ."));
}

} // namespace

namespace {

// The readable source form: a text repeated in two places is refused with both
// places named, so that nobody wonders which of the two the program uses.
TEST(QueryTextSource, RefusesARepeatedText) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  auto write = [&](const char *name, const char *text) {
    QFile f(dir.filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  };
  write("AAA.sql", "notes\n--- QRY_A SELECT\nSELECT 1 FROM RDB$DATABASE\n\n--- QRY_A INSERT 0\nINSERT 0\n");
  write("BBB.sql", "--- QRY_B\nSELECT 2 FROM RDB$DATABASE\n--- QRY_A INSERT\nINSERT again\n");
  try {
    TMevQueryText::ParseSourceFolder(dir.path());
    FAIL() << "no error";
  } catch (const EZqError &e) {
    EXPECT_EQ(e.message(), QStringLiteral("Testo SQL QRY_A INSERT 0 ripetuto: %1, riga 5 e %2, riga 3.")
                               .arg(dir.filePath(QStringLiteral("AAA.sql")), dir.filePath(QStringLiteral("BBB.sql"))));
  }
  write("BBB.sql", "--- QRY_B\nSELECT 2 FROM RDB$DATABASE\n--- QRY_A INSERT 1\nINSERT 1\n");
  const auto records = TMevQueryText::ParseSourceFolder(dir.path());
  ASSERT_EQ(records.size(), 4);
  EXPECT_EQ(records[0].record.sql, QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
  EXPECT_EQ(records[3].record.indice, 1);
  EXPECT_EQ(records[3].line, 3);
}

// What the build delivers: every text of the source folder, the version row
// of the program, and a certificate that the check accepts.
TEST(QueryTextSource, CompiledFileOfTheBuild) {
  const QString cds = QStringLiteral(PAVENO_BINARY_DIR "/etc/zun/zun_QueryText.cds");
  TMevQueryText r;
  r.SetCertificationRequired(true);
  r.LoadQueryFile(cds);
  const int sources = TMevQueryText::ParseSourceFolder(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/sql")).size();
  EXPECT_EQ(r.RecordCount(), sources + 1);
  const auto &records = r.Records();
  const auto ver = std::find_if(records.begin(), records.end(), [](const auto &x) { return x.query == "VER_ZUN"; });
  ASSERT_NE(ver, records.end());
  EXPECT_EQ(ver->tipo, QStringLiteral(ZUN_MIN_VERSION));
  TMevQueryText::SetProgramIdentity(QStringLiteral("zun"), QStringLiteral(ZUN_VERSION));
  TZqMessageScript script;
  EXPECT_TRUE(r.CheckQueryFile(QStringLiteral("Paveno")));
  EXPECT_TRUE(script.Asked().isEmpty());
}

} // namespace

} // namespace query_text_test

// The carrier of the 2006 and 2007 municipal surcharge rates: the packet's
// bytes as the data-packet layout gives them, the program run as the office
// runs it (the whole table written and read back), and its refusals.
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZunFAddCom.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brevan_test {

namespace {

struct Outcome {
  int code = -1;
  QString err;
};

Outcome RunBrevan(const QStringList &args, const QString &workDir) {
  QProcess p;
  p.setWorkingDirectory(workDir);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(PAVENO_BINARY_DIR "/bin/Brevan"), args);
  Outcome r;
  if (!p.waitForFinished(300000))
    return r;
  r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.err = QString::fromLocal8Bit(p.readAllStandardError());
  return r;
}

void Le16(QByteArray &b, quint16 v) {
  b.append(char(v & 0xFF)).append(char(v >> 8));
}
void Le32(QByteArray &b, quint32 v) {
  for (int i = 0; i < 4; ++i)
    b.append(char((v >> (8 * i)) & 0xFF));
}
void Text(QByteArray &b, const char *latin) {
  const QByteArray s(latin);
  Le16(b, quint16(2 * s.size()));
  for (char c : s)
    b.append(c).append('\0');
}
void Name(QByteArray &b, const char *name) {
  b.append(char(qstrlen(name))).append(name);
}

// Three rows, the layout worked out by hand: the 105-byte header, then per row
// the status byte, the null flags, the year and the two texts.
TEST(BrevanPacket, ThreeRowsGiveTheBytesOfTheLayout) {
  TZqClientDataSet ds;
  TForm3::CreaTabella(ds);
  TForm3::CaricaAliquote(ds,
                         "# fonte: prova\nanno\tCODICE_CATASTALE\tALIQUOTA\n"
                         "2006\tA001\t0,4\n2007\tB378\t0,4375\n2007\tL894\t0\n",
                         QStringLiteral("prova"));

  QByteArray want("\x96\x19\xE0\xBD", 4);
  Le32(want, 1);
  Le32(want, 24);
  Le16(want, 3);
  Le32(want, 3);
  Le32(want, 3);
  Le16(want, 105);
  Name(want, "anno");
  Le16(want, 4), Le16(want, 1), Le16(want, 2), Le16(want, 0);
  for (const char *field : {"CODICE_CATASTALE", "ALIQUOTA"}) {
    Name(want, field);
    Le16(want, 2), Le16(want, 0x4A), Le16(want, 0), Le16(want, 1);
    Name(want, "WIDTH");
    Le16(want, 2), Le16(want, 2), Le16(want, 510);
  }
  Le16(want, 0);
  ASSERT_EQ(want.size(), 105);
  const struct {
    int anno;
    const char *codice, *aliquota;
  } rows[] = {{2006, "A001", "0,4"}, {2007, "B378", "0,4375"}, {2007, "L894", "0"}};
  for (const auto &r : rows) {
    want.append('\0').append('\0');
    Le32(want, quint32(r.anno));
    Text(want, r.codice);
    Text(want, r.aliquota);
  }
  EXPECT_EQ(ds.SaveToBytes().toHex(' '), want.toHex(' '));
}

// A damaged line of the table loads nothing and names the line.
TEST(BrevanPacket, ADamagedTableLoadsNothing) {
  for (const char *bad : {"2006\ta001\t0,4\n", "2005\tA001\t0,4\n", "2006\tA001\t0.4\n", "2006\tA001\n"}) {
    TZqClientDataSet ds;
    TForm3::CreaTabella(ds);
    const QByteArray text = QByteArray("anno\tCODICE_CATASTALE\tALIQUOTA\n2006\tA005\t0,4\n") + bad;
    try {
      TForm3::CaricaAliquote(ds, text, QStringLiteral("tabella"));
      ADD_FAILURE() << bad;
    } catch (const EZqError &e) {
      EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("\"tabella\" non valida alla riga 3")))
          << e.what();
    }
    EXPECT_EQ(ds.RecordCount(), 0) << bad;
  }
}

class BrevanRun : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
  QTemporaryDir m_dir;
};

// The program writes the whole table over an existing file of a name with
// blanks, and the framework reads it back: every row of the delivered table in
// its order, the year read-only.
TEST_F(BrevanRun, WritesTheTableThatTheFrameworkReadsBack) {
  const QString file = m_dir.filePath(QStringLiteral("aliquote 2007.cds"));
  {
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("vecchio contenuto");
  }
  const Outcome r = RunBrevan({file, QStringLiteral("ignorato")}, m_dir.path());
  ASSERT_EQ(r.code, 0) << qPrintable(r.err);

  TZqClientDataSet ds;
  ds.LoadFromFile(file);
  ASSERT_EQ(ds.FieldDefs().size(), 3);
  EXPECT_TRUE(ds.FieldByName(QStringLiteral("anno"))->Def().readOnly);
  EXPECT_EQ(ds.FieldByName(QStringLiteral("CODICE_CATASTALE"))->Size(), 255);
  EXPECT_FALSE(ds.FieldByName(QStringLiteral("ALIQUOTA"))->Def().readOnly);

  QFile table(QStringLiteral(PAVENO_SOURCE_DIR "/utilities/brevan/AddizionaliComunali2006_2007.tsv"));
  ASSERT_TRUE(table.open(QIODevice::ReadOnly));
  QStringList want;
  for (const QByteArray &line : table.readAll().split('\n'))
    if (!line.isEmpty() && !line.startsWith('#') && !line.startsWith("anno"))
      want << QString::fromUtf8(line);
  QStringList got;
  for (ds.First(); !ds.Eof(); ds.Next())
    got << QStringLiteral("%1\t%2\t%3")
               .arg(ds.FieldByName(QStringLiteral("anno"))->AsInteger())
               .arg(ds.FieldByName(QStringLiteral("CODICE_CATASTALE"))->AsString(),
                    ds.FieldByName(QStringLiteral("ALIQUOTA"))->AsString());
  ASSERT_EQ(got.size(), 5714 + 6052);
  EXPECT_EQ(got, want);
  EXPECT_EQ(got.first(), QStringLiteral("2006\tA001\t0,4"));
  EXPECT_EQ(got[5714], QStringLiteral("2007\tA001\t0,8"));
  EXPECT_EQ(got.filter(QStringLiteral("\tL894\t")),
            QStringList({QStringLiteral("2006\tL894\t0,5"), QStringLiteral("2007\tL894\t0,8")}));
  EXPECT_EQ(got.filter(QStringLiteral("\t0,4375")).size(), 1);
}

// No file name: nothing written. A blank name or a folder that does not exist:
// an Italian message naming the file, status not 0, nothing written.
TEST_F(BrevanRun, BadInputWritesNothing) {
  Outcome r = RunBrevan({}, m_dir.path());
  EXPECT_EQ(r.code, 0);
  EXPECT_TRUE(QDir(m_dir.path()).isEmpty());

  r = RunBrevan({QStringLiteral("  ")}, m_dir.path());
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.err.contains(QStringLiteral("Nome del file da scrivere non indicato."))) << qPrintable(r.err);

  const QString missing = m_dir.filePath(QStringLiteral("manca/aliquote.cds"));
  r = RunBrevan({missing}, m_dir.path());
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.err.contains(QStringLiteral("Le aliquote non sono state scritte."))) << qPrintable(r.err);
  EXPECT_TRUE(r.err.contains(missing)) << qPrintable(r.err);
  EXPECT_TRUE(QDir(m_dir.path()).isEmpty());
}

} // namespace

} // namespace brevan_test

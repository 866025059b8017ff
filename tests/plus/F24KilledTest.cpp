// The telematic file of an F24 EP form made by a program killed (SIGKILL:
// nothing of it runs after it) at the stop point its environment names, as a
// test starting the real program would stop it. Before the commit the form
// stays modifiable with no text stored; after it the form is exported with the
// very text of the file, which still waits under its temporary name, never
// under the name that passes for a delivered file. Either way the next run
// writes the file under its name, the form exported with its text.
#include "AppTest.h"
#include "ZqMessages.h"
#include "zunMParams.h"
#include "zunMPlusF24.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <cstdlib>

namespace {

constexpr int kF24KilledId = 1000007;

struct F24KillAt {
  const char *step;
  bool committed;
};

class F24KilledTest : public AppKilledChildTest, public ::testing::WithParamInterface<F24KillAt> {
protected:
  // A form of one Erario row, to be exported into a folder of its own.
  void Prepare() override {
    const QDir src(QStringLiteral(PAVENO_BINARY_DIR "/etc/zun/F24EP"));
    QDir().mkpath(Etc() + QStringLiteral("/F24EP"));
    for (const QString &f : src.entryList({QStringLiteral("*.XML")}, QDir::Files))
      ASSERT_TRUE(QFile::copy(src.filePath(f), Etc() + QStringLiteral("/F24EP/") + f));
    ASSERT_TRUE(QDir().mkpath(Folder()));
    Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET SPACOF24DIR = '%1' WHERE IANFID = 56").arg(Folder()));
    Exec(QStringLiteral("INSERT INTO TF24T_TESTAF24 (IF24TID, SF24TITOLO, DF24TVERSAMENTO, IF24TSTATO, IF24TEP, "
                        "IDWGID, SF24TIBAN) VALUES (%1, 'F24_2025_03_07', '2025-03-17', 0, 1, 1000000, "
                        "'IT92K0100003245000000001777')")
             .arg(kF24KilledId));
    Exec(QStringLiteral("INSERT INTO TF24R_RIGHEF24 (IF24RID, IF24TID, IF24RSEZIONEF24, SF24RCODICETRIBUTO, "
                        "SF24RRATAREGIONE, SF24RANNO, FF24RDEBITO) VALUES (1000001, %1, 1, '100E', '3', '2025', 10)")
             .arg(kF24KilledId));
  }
  QString Folder() const { return QDir(Root()).filePath(QStringLiteral("F24Tele")); }
  static QString Stato() {
    return Scalar(QStringLiteral("SELECT IF24TSTATO || '/' || COALESCE(OCTET_LENGTH(BF24TFILE), 0) FROM "
                                 "TF24T_TESTAF24 WHERE IF24TID = %1")
                      .arg(kF24KilledId))
        .toString();
  }
  static QByteArray Stored() {
    return Scalar(QStringLiteral("SELECT BF24TFILE FROM TF24T_TESTAF24 WHERE IF24TID = %1").arg(kF24KilledId))
        .toByteArray();
  }
  QByteArray Read(const QString &name) const {
    QFile f(QDir(Folder()).filePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QStringList Files() const { return QDir(Folder()).entryList(QDir::Files, QDir::Name); }
  static bool Export() {
    TZqMessageScript messages;
    int id = kF24KilledId;
    return TdmZunPlusF24::Esegui(TdmZunPlusF24::TipoF24EP, TdmZunPlusF24::OpFileTelematico, id);
  }
};

TEST_P(F24KilledTest, LeavesTheFormModifiableOrExportedWithTheFileText) {
  // The child reads the folder as the program reads it at start.
  dmZunParams->LoadAnno(56);
  const QString name = QStringLiteral("F24_2025_03_07.T24");
  ASSERT_EQ(Stato(), QStringLiteral("0/0"));
  qputenv("PAVENO_ARRESTO", QByteArray("f24:") + GetParam().step);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        Export();
        std::_Exit(0);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  qunsetenv("PAVENO_ARRESTO");

  // Never a file under the name that passes for delivered.
  EXPECT_EQ(Files(), QStringList{name + QStringLiteral(".tmp")});
  if (GetParam().committed) {
    EXPECT_TRUE(Stato().startsWith(QStringLiteral("1/"))) << Stato().toStdString();
    EXPECT_EQ(Read(name + QStringLiteral(".tmp")), Stored());
  } else {
    EXPECT_EQ(Stato(), QStringLiteral("0/0"));
  }

  // The next run.
  ASSERT_TRUE(Export());
  EXPECT_EQ(Files(), QStringList{name});
  EXPECT_TRUE(Stato().startsWith(QStringLiteral("1/"))) << Stato().toStdString();
  EXPECT_TRUE(Read(name).startsWith("A"));
  EXPECT_EQ(Read(name), Stored());
}

INSTANTIATE_TEST_SUITE_P(EachStep, F24KilledTest,
                         ::testing::Values(F24KillAt{"Stored", false}, F24KillAt{"Committed", true}),
                         [](const ::testing::TestParamInfo<F24KillAt> &info) { return std::string(info.param.step); });

} // namespace

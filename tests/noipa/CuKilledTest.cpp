// "Creazione file" of a NoiPA list killed (SIGKILL: nothing of the program
// runs after it) at each point it passes. Until the commit the archive keeps
// nothing and no file has its final name; from the commit on the list, its
// rows and the file's text are stored whole, and a kill before the move leaves
// the file only under the temporary name that never passes for a delivered
// one (the text is kept in the archive's file management). Either way the
// next list of the office is made. (A kill after the move leaves what a
// finished run leaves.)
#include "AppTest.h"
#include "ZqMessages.h"
#include "ZqPaths.h"
#include "ZqQuery.h"
#include "zunMCu.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <csignal>
#include <cstdlib>

namespace {

using CuFileStep = TdmZunCuBase::TFileStep;

constexpr int kCuKilledTipo = 1000100;
constexpr int kCuKilledSotto = 1000100;
constexpr int kCuKilledFondo = 1000100;
constexpr int kCuKilledBertolini = 1000000, kCuKilledFerraresi = 1000001;

struct CuKillAt {
  CuFileStep step;
  const char *name;
};

class CuKilledTest : public AppKilledChildTest, public ::testing::WithParamInterface<CuKillAt> {
protected:
  void SetUp() override {
    AppKilledChildTest::SetUp();
    if (HasFatalFailure())
      return;
    previous = zqSetMessageHandler([](const TZqMessageRequest &) { return IDOK; });
    m = std::make_unique<TdmZunCu>();
    m->SetOggi(QDate(2025, 3, 5));
    m->ParametriDialog = [](TdmZunCu &cu) {
      TZqClientDataSet *el = cu.cdsElenco;
      el->FieldByName(QStringLiteral("ICUTCID"))->SetAsInteger(kCuKilledTipo);
      el->FieldByName(QStringLiteral("DESCR_COMPENSO"))->SetAsString(QStringLiteral("Ore eccedenti - Docenti"));
      el->FieldByName(QStringLiteral("ICUFOID"))->SetAsInteger(kCuKilledFondo);
      el->FieldByName(QStringLiteral("SCUELCODUFFRESP"))->SetAsString(QStringLiteral("R01"));
      el->FieldByName(QStringLiteral("SCUELCODUFFSERV"))->SetAsString(QStringLiteral("S01"));
      cu.SetNomeElenco();
      return true;
    };
    m->SelezioneDialog = [](TdmZunCu &cu, Currency) {
      TZqClientDataSet *c = cu.cdsCompensi;
      for (c->First(); !c->Eof(); c->Next()) {
        c->Edit();
        c->FieldByName(QStringLiteral("iChecked"))->SetAsInteger(1);
        c->Post();
      }
      return true;
    };
  }
  void TearDown() override {
    TdmZunCuBase::SetStepHook({});
    m.reset();
    zqSetMessageHandler(std::move(previous));
    AppKilledChildTest::TearDown();
  }
  // Two people's extra hours of March, in preparation.
  void Prepare() override {
    Exec(QStringLiteral("INSERT INTO TCUTC_TIPICOMPENSOCU VALUES (%1, 'ORE01', 'Ore eccedenti - Docenti', 1)")
             .arg(kCuKilledTipo));
    Exec(QStringLiteral("INSERT INTO TCUTS_SOTTOCOMPENSICU VALUES (%1, 'A1', 'Ore A1', %2)")
             .arg(kCuKilledSotto)
             .arg(kCuKilledTipo));
    Exec(QStringLiteral("INSERT INTO TCUFO_FONDICU (ICUFOID, ICUFOTIPOSCUOLA, SCUFODESCR, SCUFOCAPITOLO, "
                        "SCUFOPIANOGES, FCUFODOTAZIONE, FCUFOPAGATOSPT, IANFID, ICUFOFONDAMENTALI) "
                        "VALUES (%1, 1, 'Fondo accessori', '2154', '05', 1000, 200, 56, 0)")
             .arg(kCuKilledFondo));
    int id = 1000500;
    for (int acom : {kCuKilledBertolini, kCuKilledFerraresi}) {
      Exec(QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, ICOMRID, IVACRORE, FVACRLORDO, DVACRRIFDAL, "
                          "DVACRRIFAL) VALUES (%1, 3, 180, 60, '2025-03-10', '2025-03-10')")
               .arg(id));
      Exec(QStringLiteral("INSERT INTO TCURI_RIGHECU (ICURIID, IVACRID, IACOMID, ICUTSID, ICURISTATUS) "
                          "VALUES (%1, %1, %2, %3, 0)")
               .arg(id)
               .arg(acom)
               .arg(kCuKilledSotto));
      ++id;
    }
  }
  static int Count(const char *sql) { return Scalar(QString::fromLatin1(sql)).toInt(); }
  static QString Folder() { return zqRootPath(QStringLiteral("usr/CedolinoUnico")); }
  static QStringList Files(const char *pattern) {
    return QDir(Folder()).entryList({QString::fromLatin1(pattern)}, QDir::Files, QDir::Name);
  }
  // The list, its file row and its rows: all of them or none.
  void ExpectStored(bool stored) {
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TCUEL_ELENCOCU"), stored ? 1 : 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TCUFI_FILECU"), stored ? 1 : 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TCURI_RIGHECU WHERE ICURISTATUS = 1 AND ICUELID IS NOT NULL"),
              stored ? 2 : 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM TCURI_RIGHECU WHERE ICURISTATUS = 0 AND ICUELID IS NULL"), stored ? 0 : 2);
  }

  std::unique_ptr<TdmZunCu> m;
  TZqMessageHandler previous;
};

TEST_P(CuKilledTest, LeavesTheWholeListOrNothing) {
  const CuFileStep at = GetParam().step;
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        TdmZunCuBase::SetStepHook([at](CuFileStep reached) {
          if (reached == at)
            ::raise(SIGKILL);
        });
        m->ExecuteFile(1);
        std::_Exit(0);
      },
      ::testing::KilledBySignal(SIGKILL), "");

  const bool committed = at == CuFileStep::Committed;
  ExpectStored(committed);
  // A file under its final name only once the list is stored, and then the
  // very text the archive keeps.
  const QStringList published = Files("*.xml");
  EXPECT_EQ(published.size(), 0) << published.join(u' ').toStdString();
  const QStringList temporary = Files("*.tmp");
  EXPECT_EQ(temporary.size(), 1) << temporary.join(u' ').toStdString();
  if (committed) {
    const QString name = Scalar(QStringLiteral("SELECT SCUFINOMEFILE FROM TCUFI_FILECU")).toString();
    QFile f(QDir(Folder()).filePath(name + QStringLiteral(".xml.tmp")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    EXPECT_EQ(f.readAll(), Scalar(QStringLiteral("SELECT BCUFIFILE FROM TCUFI_FILECU")).toByteArray());
  }

  // The next run: the rows left in preparation make their list, whole.
  if (committed)
    return;
  ASSERT_TRUE(m->ExecuteFile(1));
  ExpectStored(true);
  const QString name = Scalar(QStringLiteral("SELECT SCUFINOMEFILE FROM TCUFI_FILECU")).toString();
  EXPECT_EQ(Files("*.xml"), QStringList{name + QStringLiteral(".xml")});
}

INSTANTIATE_TEST_SUITE_P(EachStep, CuKilledTest,
                         ::testing::Values(CuKillAt{CuFileStep::Written, "Written"},
                                           CuKillAt{CuFileStep::Stored, "Stored"},
                                           CuKillAt{CuFileStep::Committed, "Committed"}),
                         [](const ::testing::TestParamInfo<CuKillAt> &info) { return std::string(info.param.name); });

} // namespace

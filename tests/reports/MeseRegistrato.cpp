#include "MeseRegistrato.h"

#include "PavenoTest.h"
#include "RegistroMese.h"
#include "ZunUUtil.h"
#include "mevCQueryText.h"
#include "zunMConnessione.h"
#include "zunMParams.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace mesereg {

namespace {

// The registered database of the program, made by its first test.
std::unique_ptr<QTemporaryDir> &registrato() {
  static std::unique_ptr<QTemporaryDir> dir;
  return dir;
}

void registraMarzo() {
  using namespace registro;
  Registro reg;
  Persona(kFerraresi, 1, 43);
  Persona(kGualandi, 8, 43);
  // GUALANDI's union dues, a fixed 12.00 a month from January, as the "Ritenute varie" table
  // and her payroll record's page store them.
  Sql(QStringLiteral("INSERT INTO TRITV_RITVARIE (IRITVID, IRITVUSERCODE, SRITVSDESC, SRITVLDESC, FRITVALIQUOTA, "
                     "LRITVDECRIMPIRPEF, LRITVSINDACALE, ITVCOID) VALUES (%1, 900, 'SIND', 'Quota sindacale', 0, 0, 1, "
                     "4)")
          .arg(kQuotaSindacale));
  Sql(QStringLiteral("INSERT INTO TANRV_ANARITVARIE (IANRVID, IACOMID, IRITVID, IANRVORDINE, FANRVIMPORTO, DSTART) "
                     "VALUES (%1, %2, %3, 10, 12, '2025-01-01')")
          .arg(NuovoId())
          .arg(kGualandi)
          .arg(kQuotaSindacale));
  Registro::Stipendio(kFerraresi, kMese, {{10001, "1950"}, {10004, "0"}});
  Registro::Stipendio(kGualandi, kMese, {{10001, "1500"}});
  Variazione(kFerraresi, kFis, kMese, {{1, "1000"}});
  Variazione(kGualandi, kFis, kMese, {{1, "500"}});
  reg.Accessori(kFerraresi, kFis, kMese);
  reg.Accessori(kGualandi, kFis, kMese);
  PersonaCollaboratore(kValentini);
  VariazioneCollaborazione(kValentini, kMese, {{11001, "1000"}});
  reg.Collaboratore(kValentini, kCollaborazioni, kMese);
}

} // namespace

void MeseRegistrato::SetUp() {
  AppRootTest::SetUp();
  if (HasFatalFailure())
    return;
  const QString file = m_root.filePath(QStringLiteral("var/db/test.fdb"));
  auto apri = [this] {
    new TdmzunConnessione(nullptr);
    new TdmZunParams(nullptr);
    ASSERT_TRUE(dmzunConnessione->OpenConnection());
    LoadDemoYear();
  };
  auto &dir = registrato();
  if (!dir) {
    apri();
    if (HasFatalFailure())
      return;
    registro::SvuotaRegistro();
    registraMarzo();
    TZunUtil::FreeCalcolaAnno();
    delete dmZunParams;
    delete dmzunConnessione;
    auto made = std::make_unique<QTemporaryDir>(paveno::test::ScratchFolder() + QStringLiteral("/marzo-XXXXXX"));
    ASSERT_TRUE(QFile::copy(file, made->filePath(QStringLiteral("marzo.fdb"))));
    dir = std::move(made);
  }
  QFile::remove(file);
  ASSERT_TRUE(QFile::copy(dir->filePath(QStringLiteral("marzo.fdb")), file));
  QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  apri();
  // The reports read the named texts of the sources, as the report tests on the hand-written month do.
  QueryTextCorrente()->Clear();
  QueryTextCorrente()->LoadSourceFolder(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/sql"));
}

int MeseRegistrato::Registrazione(int acom, int cot) {
  return Scalar(
             QStringLiteral("SELECT IREGSID FROM TREGS_REGISTROSTIP WHERE IACOMID = %1 AND ICOTID = %2 AND IMESID = %3")
                 .arg(acom)
                 .arg(cot)
                 .arg(kMese))
      .toInt();
}

QString MeseRegistrato::Codice(int acom) {
  return Scalar(QStringLiteral("SELECT ANACAG.SANACAGCODE FROM TACOM_COMPENSI ACOM JOIN TANAPER_PERSONALE ANAPER ON "
                               "ANAPER.IANAPERID = ACOM.IANAPERID JOIN TANACAG ANACAG ON ANACAG.IANACAGID = "
                               "ANAPER.IANACAGID WHERE ACOM.IACOMID = %1")
                    .arg(acom))
      .toString();
}

} // namespace mesereg

#include "MeseRegistrato.h"

#include "PavenoTest.h"
#include "RegistroMese.h"
#include "ZunUUtil.h"
#include "mevCQueryText.h"
#include "zunMConnessione.h"
#include "zunMParams.h"

#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace mesereg {

namespace {

// The registered databases of the program, each made by the first test that opens it.
std::map<QString, std::unique_ptr<QTemporaryDir>> &registrati() {
  static std::map<QString, std::unique_ptr<QTemporaryDir>> dirs;
  return dirs;
}

void registraMarzo() {
  using namespace registro;
  Registro reg;
  Persona(kFerraresi, 1, 43);
  Persona(kGualandi, 8, 43);
  QuotaSindacale(kGualandi, QDate(kAnno, 1, 1));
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

void PianoDeiContiStipendi() {
  using namespace conti;
  using registro::Sql;
  Sql(QStringLiteral("INSERT INTO TCNT_CONTI (ICNTID, SCNTDESC, SCNTDESCS, IDWGID, SCNTDESCL, LCNTDEFAULT, DSTART) "
                     "VALUES (%1, 'Stipendi al personale', 'Stipendi', %2, 'Stipendi al personale', 0, '2019-01-01')")
          .arg(kConto)
          .arg(kScuola));
  struct Sottoconto {
    int id;
    const char *desc;
    int kind, group;
  };
  for (const Sottoconto &s : {Sottoconto{kNetto, "Netto stipendi", 0, 0},
                              {kContributi, "Contributi c/dipendente", 2, 0},
                              {kErariali, "Ritenute erariali", 3, 0},
                              {kAltre, "Altre ritenute", 4, 0},
                              {kIrap, "IRAP stipendi", 6, 1},
                              {kInpdap, "INPDAP stipendi", 6, 2},
                              {kInps, "INPS stipendi", 6, 3},
                              {kInail, "INAIL stipendi", 6, 4},
                              {kOp, "OP stipendi", 6, 5}})
    Sql(QStringLiteral("INSERT INTO TSCNT_SOTTOCONTI (ISCNTID, ICNTID, DSTART, IDWGID, SSCNTDESCS, SSCNTDESCL, "
                       "LSCNTDEFAULT, ITVCOID, ITRIAID) VALUES (%1, %2, '2019-01-01', %3, '%4', '%4', 0, %5, %6)")
            .arg(s.id)
            .arg(kConto)
            .arg(kScuola)
            .arg(QString::fromLatin1(s.desc))
            .arg(s.kind)
            .arg(s.group ? QString::number(s.group) : QStringLiteral("NULL")));
  Sql(QStringLiteral("UPDATE TCOT_TIPOCOMP SET ICNTID = %1, ISCNTID = %2, ICNTID_RITAMM = %1 WHERE ICOTID = %3")
          .arg(kConto)
          .arg(kNetto)
          .arg(registro::kStipendio));
}

MeseRegistrato::MeseRegistrato() : DatabaseRegistrato("marzo", registraMarzo) {}

void DatabaseRegistrato::SetUp() {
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
  const QString nome = QString::fromLatin1(m_nome);
  auto &dir = registrati()[nome];
  if (!dir) {
    apri();
    if (HasFatalFailure())
      return;
    registro::SvuotaRegistro();
    m_registra();
    TZunUtil::FreeCalcolaAnno();
    delete dmZunParams;
    delete dmzunConnessione;
    auto made = std::make_unique<QTemporaryDir>(paveno::test::ScratchFolder() + QStringLiteral("/%1-XXXXXX").arg(nome));
    ASSERT_TRUE(QFile::copy(file, made->filePath(nome + QStringLiteral(".fdb"))));
    dir = std::move(made);
  }
  QFile::remove(file);
  ASSERT_TRUE(QFile::copy(dir->filePath(nome + QStringLiteral(".fdb")), file));
  QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  apri();
  // The reports read the named texts of the sources, as the report tests on the hand-written month do.
  QueryTextCorrente()->Clear();
  QueryTextCorrente()->LoadSourceFolder(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/sql"));
}

int DatabaseRegistrato::Registrazione(int acom, int cot, int mese) {
  return Scalar(
             QStringLiteral("SELECT IREGSID FROM TREGS_REGISTROSTIP WHERE IACOMID = %1 AND ICOTID = %2 AND IMESID = %3")
                 .arg(acom)
                 .arg(cot)
                 .arg(mese))
      .toInt();
}

QString DatabaseRegistrato::Codice(int acom) {
  return Scalar(QStringLiteral("SELECT ANACAG.SANACAGCODE FROM TACOM_COMPENSI ACOM JOIN TANAPER_PERSONALE ANAPER ON "
                               "ANAPER.IANAPERID = ACOM.IANAPERID JOIN TANACAG ANACAG ON ANACAG.IANACAGID = "
                               "ANAPER.IANACAGID WHERE ACOM.IACOMID = %1")
                    .arg(acom))
      .toString();
}

} // namespace mesereg

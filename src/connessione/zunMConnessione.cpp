#include "zunMConnessione.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMDIMain.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqRptFR.h"
#include "ZqWaitCursor.h"
#include "ZunUUtil.h"
#include "mevCQueryText.h"
#include "zunUProgramma.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <stdexcept>

TdmzunConnessione *dmzunConnessione = nullptr;

namespace {

// Known defects of data written by earlier versions, repaired at every connection.
const char *const kFixes[] = {
    "UPDATE TVARR_VARRITENUTE VARR SET  VARR.FVARRIMPONIBILEDIP = 0, VARR.FVARRPERCIMPDIP = 0 WHERE VARR.IRICEID IN "
    "(14,15) AND VARR.FVARRRITDIP = 0 AND VARR.FVARRIMPONIBILEDIP > 0 ",
    "UPDATE TVARR_VARRITENUTE VARR SET  VARR.FVARRIMPONIBILEAMM = 0, VARR.FVARRPERCIMPAMM = 0 WHERE VARR.IRICEID IN "
    "(14,15) AND VARR.FVARRRITAMM = 0 AND VARR.FVARRIMPONIBILEAMM > 0",
    "UPDATE TCDS_STRUTTURA CDS SET   CDS.SCDSFIELDMAP = "
    "'saficognome=Cognome;safinome=Nome;saficodfiscale=CFLavoratore;safigruppoana=Matricola+Qualifica2',   "
    "CDS.ICDSRIGO = (SELECT MAX(IFISRIGO) FROM TFIS_DATIFISCALI FIS WHERE FIS.ICDSID=CDS.ICDSID) WHERE (ICDSID = 13)",
    "DELETE  FROM TAFI_ANAFISCALE A WHERE A.SAFICODFISCALE IS NULL AND A.SAFICOGNOME IS NULL AND A.SAFINOME IS NULL "
    "AND A.SAFICODFISSOST IS NULL AND A.SAFIGRUPPOANA IS NULL ",
    "UPDATE TCUFO_FONDICU SET ICUFOTIPOSCUOLA = 1 WHERE COALESCE(ICUFOTIPOSCUOLA,0)=0 ",
};
} // namespace

TdmzunConnessione::TdmzunConnessione(QObject *owner) : TdmZqConnection(owner), cdsAggVer(new TZqClientDataSet(this)) {
  setObjectName(QStringLiteral("dmzunConnessione"));
  if (!dmzunConnessione) {
    dmzunConnessione = this;
    TzunProgramma::Connessione = this;
  }
  xqoMain.CodAppl = QStringLiteral("ZUN");
  xqoMain.DBVersion = QStringLiteral("6.97.31");
  xqoMain.BeforeConnect = [](TZqSQLConnection &) {
    if (!qqoZqGlobConn)
      throw std::runtime_error("Connessione al database non consentita");
  };
  cdsAggVer->setObjectName(QStringLiteral("cdsAggVer"));
  DataModuleCreate();
}

TdmzunConnessione::~TdmzunConnessione() {
  CloseConnection();
  if (dmzunConnessione == this) {
    dmzunConnessione = nullptr;
    TzunProgramma::Connessione = nullptr;
  }
}

QString TdmzunConnessione::QueryTextFile() {
  return TZunUtil::GetEtcDir() + QStringLiteral("zun_QueryText.cds");
}
QString TdmzunConnessione::ReportFile() {
  return TZunUtil::GetEtcDir() + QStringLiteral("zun_Report.xml");
}
QString TdmzunConnessione::DeveloperSqlFolder() {
  return QStringLiteral(PAVENO_SOURCE_ROOT "/etc/zun/sql");
}

void TdmzunConnessione::DataModuleCreate() {
  // The readable texts are compiled and certified by the build, so there is no
  // conversion to run here: the program only reads the delivered file.
  TMevQueryText *qt = QueryTextCorrente();
  qt->Clear();
  qt->SetCertificationRequired(true);
  const QString file = QueryTextFile();
  if (!QFileInfo::exists(file))
    return; // no texts: the check before the login refuses
  try {
    qt->LoadQueryFile(file);
  } catch (const EZqException &e) {
    // A damaged file is refused by the check before the login, with the
    // message that tells the office to update the program.
    qWarning("%s", e.what());
    qt->Clear();
  }
}

TZqQuery &TdmzunConnessione::appoggio() {
  if (!qquAppoggio)
    qquAppoggio = std::make_unique<TZqQuery>(&xqoMain);
  return *qquAppoggio;
}

bool TdmzunConnessione::OpenDatabase() {
  if (Connected())
    return true;
  // The texts are checked once: the kept certificate is gone after the first check.
  if (m_checked < 0)
    m_checked = QueryTextCorrente()->CheckQueryFile(QStringLiteral("Paveno")) ? 1 : 0;
  if (m_checked == 0)
    return false;
  const bool ok = OpenConnection();
  AfterOpen();
  return ok;
}

void TdmzunConnessione::CloseConnection() {
  qquAppoggio.reset(); // a statement never outlives its connection
  cdsAggVer->Close();
  TdmZqConnection::CloseConnection();
}

void TdmzunConnessione::AfterOpen() {
  if (!Connected())
    return;
  TZqWaitCursor wait;
  FixData();
  ImportReports(false);
}

void TdmzunConnessione::FixData() {
  TZqQuery &q = appoggio();
  for (const char *sql : kFixes) {
    q.SetSQL(QString::fromLatin1(sql));
    q.Exec();
  }
}

void TdmzunConnessione::ImportReports(bool forced) {
  // At every connection only newer definitions replace the stored ones; the
  // forced import ("Aggiorna report") writes again those of the same version.
  TdmZqRptFR importer(nullptr, qqoZqGlobConn);
  importer.ImportReports(QFileInfo(ReportFile()).absoluteFilePath(), forced);
  RegisterReportForm();
}

void TdmzunConnessione::RegisterReportForm() {
  TZqQuery &q = appoggio();
  // The program's own folders under "Compensi": the register, the statements of a period or a year,
  // the returns and prospects drawn from the register, and the NoiPA listings and file prints.
  const std::pair<int, const char *> folders[] = {
      {11006, "Registro compensi"}, {11007, "Schede e prospetti"}, {11008, "Denunce e prospetti"}, {11009, "NoiPA"}};
  for (const auto &[id, name] : folders) {
    TZunUtil::LoadSql(QStringLiteral("QRY_YAPVRFO"), q);
    q.SetParam(QStringLiteral("IYAPVRFOID"), id);
    q.SetParam(QStringLiteral("IYAPPID"), 11);
    q.Exec();
    TZunUtil::LoadSql(QStringLiteral("QRY_YRFO"), q);
    q.SetParam(QStringLiteral("IYRFOID"), id);
    q.SetParam(QStringLiteral("IYRFOID_P"), 11001);
    q.SetParam(QStringLiteral("SYRFODESC"), QString::fromUtf8(name));
    q.Exec();
  }
}

bool TdmzunConnessione::IsAnnoCorretto(int anfId) {
  TZqQuery &q = appoggio();
  TZunUtil::LoadSql(QStringLiteral("QRY_NAF_CORRETTO"), q);
  q.SetParam(QStringLiteral("IANFID"), anfId);
  q.Exec();
  return q.Next() && q.Value(QStringLiteral("TOTALE")).toInt() > 0;
}

int TdmzunConnessione::GetDataVersion(int anno) {
  cdsAggVer->Close();
  cdsAggVer->SetFiltered(false);
  cdsAggVer->SetFilter(QString());
  cdsAggVer->ClearFieldDefs();
  cdsAggVer->AddFieldDef(QStringLiteral("Anno"), TZqFieldType::Integer);
  cdsAggVer->AddFieldDef(QStringLiteral("Versione"), TZqFieldType::Integer);
  TZunUtil::LoadCdsFromDb(*cdsAggVer, appoggio(), true, ArchivioAggVer);
  cdsAggVer->SetFilter(QStringLiteral("ANNO=") + QString::number(anno));
  cdsAggVer->SetFiltered(true);
  m_aggVerAnno = anno;
  cdsAggVer->First();
  return cdsAggVer->IsEmpty() ? 0 : cdsAggVer->FieldByName(QStringLiteral("Versione"))->AsInteger();
}

void TdmzunConnessione::SetDataVersion(int anno, int versione) {
  // Works on the year's row: reloaded when the last read was of another year.
  if (!cdsAggVer->Active() || m_aggVerAnno != anno)
    GetDataVersion(anno);
  if (cdsAggVer->IsEmpty()) {
    cdsAggVer->Append();
    cdsAggVer->FieldByName(QStringLiteral("Anno"))->SetAsInteger(anno);
  } else {
    cdsAggVer->First();
    cdsAggVer->Edit();
  }
  cdsAggVer->FieldByName(QStringLiteral("Versione"))->SetAsInteger(versione);
  cdsAggVer->Post();
  // The whole dataset goes back, every year's row, not only the filtered one.
  cdsAggVer->SetFiltered(false);
  try {
    TZunUtil::SaveCdsToDb(*cdsAggVer, appoggio(), 0, ArchivioAggVer);
  } catch (...) {
    cdsAggVer->SetFiltered(true);
    throw;
  }
  cdsAggVer->SetFiltered(true);
}

void TdmzunConnessione::CloseDataVersion() {
  cdsAggVer->Close();
  m_aggVerAnno = 0;
}

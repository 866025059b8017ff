#include "zunMParams.h"
#include "ZqConnection.h"
#include "ZqDataSet.h"
#include "ZqDmConnection.h"
#include "ZqMessages.h"
#include "ZqPaths.h"
#include "ZqQuery.h"
#include "ZunUUtil.h"
#include "mevCQueryText.h"
#include "zunUProgramma.h"

#include <QComboBox>
#include <QFileInfo>

TdmZunParams *dmZunParams = nullptr;

TdmZunParams::TdmZunParams(QObject *owner) : TdmZquParams(owner), qquPaco(new TZqClientDataSet(this)) {
  setObjectName(QStringLiteral("dmZunParams"));
  if (!dmZunParams) {
    dmZunParams = this;
    TzunProgramma::Parametri = this;
    TzunProgramma::LoadAnno = [this](int anfId) { LoadAnno(anfId); };
    TzunProgramma::GetPacoField = [this](const QString &name) { return GetPacoField(name); };
  }
  xpmZquParams.AppCodes = {QStringLiteral("ZUN=1.0"), QStringLiteral("WOB=1.0"), QStringLiteral("ZQ=1.0")};
  xpmZquParams.Items = {
      {QStringLiteral("ZQUC_Params"), QStringLiteral("ZQUP_DwgId"), QStringLiteral("Istituto"),
       QStringLiteral("QRY_PARAMS_DWG")},
      {QStringLiteral("ZQUC_Params"), QStringLiteral("ZQUP_AnfId"), QStringLiteral("Esercizio finanziario"),
       QStringLiteral("QRY_PARAMS_ANF")},
      {QStringLiteral("ZQUC_Params"), QStringLiteral("ZQUP_AnsId"), QStringLiteral("Anno scolastico"),
       QStringLiteral("QRY_PARAMS_ANS")},
  };
  // The items name their statements; the texts are fetched when the dialog opens.
  xpmZquParams.ResolveSql = [](const QString &name) { return TZunUtil::GetSql(name, QStringLiteral("SELECT")); };
  xpmZquParams.SetStorageFile(TZunUtil::GetUsrDir() + QStringLiteral("Parametri.ini"));
  xpmZquParams.OnFilterValue = [](const TZqParamItem &item, const QVariant &value, const QString &text) {
    return item.name.compare(QStringLiteral("ZQUP_AnfId"), Qt::CaseInsensitive) != 0 ||
           AnnoApribile(value.toInt(), text.trimmed().toInt());
  };
  xpmZquParams.OnCheckValue = [this](QComboBox *c, const TZqParamItem &item, bool &accepted) {
    xpmZquParamsCheckValue(c, item, accepted);
  };
  xasPianoConti2019.setObjectName(QStringLiteral("xasPianoConti2019"));
}

TdmZunParams::~TdmZunParams() {
  if (dmZunParams == this) {
    dmZunParams = nullptr;
    TzunProgramma::Parametri = nullptr;
    TzunProgramma::LoadAnno = nullptr;
    TzunProgramma::GetPacoField = nullptr;
    // The year objects outlive the module: they must not keep its manager.
    AnnoFinanziarioCorrente->SetParams(nullptr);
    AnnoScolasticoCorrente->SetParams(nullptr);
  }
}

TZqField *TdmZunParams::GetPacoField(const QString &name) {
  if (!qquPaco->Active())
    LoadAnno(m_pacoAnf ? m_pacoAnf : AnnoFinanziarioCorrente->Id());
  return qquPaco->FieldByName(name);
}

void TdmZunParams::LoadAnno(int anfId) {
  m_pacoAnf = anfId;
  qquPaco->Close();
  qquPaco->ClearFieldDefs();
  TZqQuery q;
  TZunUtil::LoadSql(QStringLiteral("QRY_PACO_ANF"), q, 0, QStringLiteral("SELECT"));
  q.SetParam(QStringLiteral("IANFID"), anfId);
  q.OpenInto(*qquPaco);
  qquPaco->First();
  TZqField *link = qquPaco->FindField(QStringLiteral("IDWGANFID"));
  ProgettoCorrente->SetIdDwgAnf(link && !qquPaco->IsEmpty() ? link->AsInteger() : 0);
}

void TdmZunParams::xpmZquParamsCheckValue(QComboBox *control, const TZqParamItem &item, bool &accepted) {
  if (item.section.compare(QStringLiteral("ZQUC_Params"), Qt::CaseInsensitive) != 0)
    return;
  accepted = control && control->currentIndex() >= 0;
  if (!accepted || item.name.compare(QStringLiteral("ZQUP_AnfId"), Qt::CaseInsensitive) != 0)
    return;
  // Years compare as their four-digit texts.
  const QString year = control->currentText().trimmed();
  accepted = year <= AnnoMassimo();
  if (!accepted || year < QStringLiteral("2019"))
    return;
  TZqQuery q;
  if (TZunUtil::HasNuovoAnno(q, 50) || CheckPianoConti())
    return;
  accepted = false;
  // The dialog puts the previous year back: the office is told why, and how
  // the chart gets into the database.
  const QString database = qqoZqGlobConn ? qqoZqGlobConn->Database() : QString();
  ZqMessageBox(QStringLiteral("L'esercizio %1 non può essere scelto: nel database manca il Piano dei Conti D.I. "
                              "129/2018, che il programma Ventrol non ha inserito (non installato, aggiornamento "
                              "non riuscito o piano dei conti incompleto). Resta scelto l'esercizio di prima.\r\n"
                              "Per inserirlo avviare Ventrol con il file completo del piano dei conti, richiesto "
                              "all'assistenza del programma:\r\nVentrol --piano <file> \"%2\"")
                   .arg(year, database),
               MB_OK | MB_ICONWARNING);
}

bool TdmZunParams::AnnoApribile(int anfId, int anno) {
  // Prepared: the year has its parameters row.
  TZqQuery q;
  TZunUtil::LoadSql(QStringLiteral("QRY_NAF_CORRETTO"), q);
  q.SetParam(QStringLiteral("IANFID"), anfId);
  q.Exec();
  if (q.Next() && q.Value(QStringLiteral("TOTALE")).toInt() > 0)
    return true;
  // Not yet: its roll-over procedure is there to prepare it.
  return anno > 0 && QFileInfo(TzunUfp::GetUfpDir() + QStringLiteral("%1_AGG.ufp").arg(anno)).isFile();
}

bool TdmZunParams::HasTipoMovimento(int timId) {
  TZqQuery q;
  TZunUtil::LoadSql(QStringLiteral("QRY_NAF_CONTI_TEST"), q);
  q.SetParam(QStringLiteral("ITIMID"), timId);
  q.Exec();
  return q.Next();
}

bool TdmZunParams::CheckPianoConti() {
  if (GetPacoField(QStringLiteral("LPACOAFAM"))->AsInteger() == 1)
    return true;
  if (HasTipoMovimento(500001) || HasTipoMovimento(200001))
    return true;
  xasPianoConti2019.Directory = zqRootPath(QStringLiteral("bin"));
  xasPianoConti2019.FileName = QStringLiteral("Ventrol");
  const QString database = qqoZqGlobConn ? qqoZqGlobConn->Database() : QString();
  xasPianoConti2019.Param = QStringLiteral("\"%1\"").arg(database);
  // The login's user and password for a database on a server, in the environment.
  xasPianoConti2019.Environment = qqoZqGlobConn ? qqoZqGlobConn->ChildEnvironment() : QMap<QString, QString>();
  xasPianoConti2019.WaitEndOfProcess = true;
  // The migration opens the database beside this program and is waited for
  // (a missing program is only told).
  xasPianoConti2019.Execute();
  return HasTipoMovimento(200001);
}

#include "zunF24Param.h"
#include "ZqExceptions.h"
#include "ZqFormBuilder.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqTransaction.h"
#include "ZunUUtil.h"
#include "zunMParams.h"

#include <QDir>
#include <QLineEdit>

TfmVubParam::TfmVubParam(QWidget *parent) : TfmZqOkCancDlg(parent) {
  setObjectName(QStringLiteral("fmVubParam"));
  setWindowTitle(QStringLiteral("Parametri"));
  edCartella = new QLineEdit(this);
  edCartella->setObjectName(QStringLiteral("edCartella"));
  Form().Field(QStringLiteral("Cartella modelli F24EP OnLine"), edCartella);
  resize(520, height());
}

int TfmVubParam::anfId() const {
  return AnnoFinanziarioCorrente ? AnnoFinanziarioCorrente->Id() : 0;
}

void TfmVubParam::showEvent(QShowEvent *event) {
  TfmZqOkCancDlg::showEvent(event);
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT SPACOF24DIR FROM TPACO_PARCOMPENSI WHERE IANFID = :IANFID"));
  q.SetParam(QStringLiteral("IANFID"), anfId());
  q.Exec();
  edCartella->setText(q.Next() ? q.Value(0).toString() : QString());
}

bool TfmVubParam::CanAccept() {
  const QString cartella = edCartella->text().trimmed();
  if (cartella.isEmpty() || !QDir(cartella).exists()) {
    ZqMessageBox(QStringLiteral("Impostare una directory esistente"), MB_OK | MB_ICONINFORMATION);
    return false;
  }
  // The row of the year being worked, not the first row of the table.
  zqInTransaction([&] {
    TZqQuery q;
    q.SetSQL(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET SPACOF24DIR = :DIR, IPACOF24EP = 1 WHERE IANFID = :IANFID"));
    q.SetParam(QStringLiteral("DIR"), cartella);
    q.SetParam(QStringLiteral("IANFID"), anfId());
    q.Exec();
    if (q.RowsAffected() != 1)
      throw EZqError(QStringLiteral("Parametri dell'anno finanziario corrente non trovati"));
  });
  if (dmZunParams)
    dmZunParams->LoadAnno(anfId());
  return true;
}

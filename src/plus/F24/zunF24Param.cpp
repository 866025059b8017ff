#include "zunF24Param.h"
#include "ZqExceptions.h"
#include "ZqFormBuilder.h"
#include "ZqMessages.h"
#include "ZqPaths.h"
#include "ZqQuery.h"
#include "ZqTransaction.h"
#include "ZunUUtil.h"
#include "zunMParams.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

TfmVubParam::TfmVubParam(QWidget *parent) : TfmZqOkCancDlg(parent) {
  setObjectName(QStringLiteral("fmVubParam"));
  setWindowTitle(QStringLiteral("Parametri"));
  edCartella = new QLineEdit(this);
  edCartella->setObjectName(QStringLiteral("edCartella"));
  // Left empty, the files go to the installation's own folder, shown in the field.
  edCartella->setPlaceholderText(QDir::toNativeSeparators(zqRootPath(QStringLiteral("var/F24EP"))));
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
  const QString predefinita = edCartella->placeholderText();
  if (!cartella.isEmpty() && !QFileInfo(cartella).isDir()) {
    ZqMessageBox(QStringLiteral("La cartella \"%1\" non esiste: indicare una cartella esistente, oppure lasciare il "
                                "campo vuoto per usare la cartella del programma (%2).")
                     .arg(cartella, predefinita),
                 MB_OK | MB_ICONWARNING);
    return false;
  }
  if (!cartella.isEmpty() && !QFileInfo(cartella).isWritable()) {
    ZqMessageBox(QStringLiteral("Nella cartella \"%1\" non si possono scrivere file: indicarne un'altra, oppure "
                                "lasciare il campo vuoto per usare la cartella del programma (%2).")
                     .arg(cartella, predefinita),
                 MB_OK | MB_ICONWARNING);
    return false;
  }
  // The row of the year being worked, not the first row of the table.
  zqInTransaction([&] {
    TZqQuery q;
    q.SetSQL(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET SPACOF24DIR = :DIR, IPACOF24EP = 1 WHERE IANFID = :IANFID"));
    q.SetParam(QStringLiteral("DIR"), cartella.isEmpty() ? QVariant() : QVariant(cartella));
    q.SetParam(QStringLiteral("IANFID"), anfId());
    q.Exec();
    if (q.RowsAffected() != 1)
      throw EZqError(QStringLiteral("Parametri dell'anno finanziario corrente non trovati"));
  });
  if (dmZunParams)
    dmZunParams->LoadAnno(anfId());
  return true;
}

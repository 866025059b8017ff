#include "zunFCCNLPeriodo.h"
#include "MevCExcept.h"
#include "ZqApplication.h"
#include "ZqConnection.h"
#include "ZqDateEdit.h"
#include "ZqFormBuilder.h"
#include "ZqQuery.h"
#include "ZqTransaction.h"
#include "ZunUUtil.h"

#include <QLabel>
#include <QLineEdit>

TfmZunCCNLPeriodo::TfmZunCCNLPeriodo(QWidget *parent) : TfmZqOkCancDlg(parent) {
  setObjectName(QStringLiteral("fmZunCCNLPeriodo"));
  setWindowTitle(QStringLiteral("Nuovo periodo"));
  edDal = new TZqDateEdit(this);
  edDal->setObjectName(QStringLiteral("edDal"));
  edDal->Caption = QStringLiteral("Inizio validità");
  edDal->AllowEmpty = false;
  edDescrizione = new QLineEdit(this);
  edDescrizione->setObjectName(QStringLiteral("edDescrizione"));
  edDescrizione->setMaxLength(100);
  Form()
      .Field(QStringLiteral("Inizio validità"), edDal)
      .Field(QStringLiteral("Descrizione"), edDescrizione)
      .Add(new QLabel(QStringLiteral("La nuova tabella riprende le colonne della tabella in vigore il giorno prima; "
                                     "gli importi si inseriscono nella griglia.")));
}

bool TfmZunCCNLPeriodo::CanAccept() {
  try {
    if (const QString m = edDal->Check(); !m.isEmpty()) {
      edDal->setFocus();
      throw EMevWarning(m);
    }
    m_creato = CreaTabella(edDal->date(), edDescrizione->text());
    return true;
  } catch (...) {
    zqShowException(std::current_exception());
    return false;
  }
}

int TfmZunCCNLPeriodo::Execute(QWidget *parent) {
  TfmZunCCNLPeriodo dlg(parent);
  return dlg.exec() == QDialog::Accepted ? dlg.Creato() : 0;
}

int TfmZunCCNLPeriodo::CreaTabella(const QDate &dal, const QString &descrizione) {
  if (!dal.isValid())
    throw EMevWarning(QStringLiteral("Indicare il primo giorno di validità della tabella."));
  int id = 0;
  zqInTransaction([&] {
    // Two tables beginning on the same day: which one is in force could not be told.
    TZqQuery stesso;
    TZunUtil::LoadSql(QStringLiteral("QRY_CCNT_STESSO_GIORNO"), stesso);
    stesso.SetParam(QStringLiteral("DAL"), dal);
    stesso.Exec();
    if (stesso.Next())
      throw EMevWarning(QStringLiteral("Esiste già una tabella CCNL che inizia il %1.")
                            .arg(dal.toString(QStringLiteral("dd/MM/yyyy"))));
    TZqQuery precedente;
    TZunUtil::LoadSql(QStringLiteral("QRY_CCNL_TAB_CORRENTE"), precedente);
    precedente.SetParam(QStringLiteral("DATA"), dal.addDays(-1));
    precedente.Exec();
    const int origine = precedente.Next() ? precedente.Value(0).toInt() : 0;
    id = int(qqoZqGlobConn->GenerateID(QStringLiteral("TCCNT_CCNLTABELLE")));
    TZqQuery ins;
    TZunUtil::LoadSql(QStringLiteral("QRY_CCNT_INS"), ins);
    ins.SetParam(QStringLiteral("ICCNTID"), id);
    const QString desc = descrizione.trimmed();
    ins.SetParam(QStringLiteral("SCCNTDESC"), desc.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : desc);
    ins.SetParam(QStringLiteral("DSTART"), dal);
    ins.Exec();
    if (origine > 0) {
      TZqQuery copia;
      TZunUtil::LoadSql(QStringLiteral("QRY_CCNA_COPIA"), copia);
      copia.SetParam(QStringLiteral("ICCNTID"), id);
      copia.SetParam(QStringLiteral("ICCNTID_ORIGINE"), origine);
      copia.Exec();
    }
  });
  return id;
}

#include "zunFCCNLColonna.h"
#include "MevCExcept.h"
#include "ZqApplication.h"
#include "ZqFormBuilder.h"
#include "ZqQuery.h"
#include "ZqTransaction.h"
#include "ZunUUtil.h"
#include "zunRCCNL.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>

TfmZunCCNLColonna::TfmZunCCNLColonna(int tabella, int tipo, QWidget *parent)
    : TfmZqOkCancDlg(parent), m_tabella(tabella) {
  setObjectName(QStringLiteral("fmZunCCNLColonna"));
  setWindowTitle(QStringLiteral("Nuova colonna"));
  cbVoce = new QComboBox(this);
  cbVoce->setObjectName(QStringLiteral("cbVoce"));
  TZqQuery q;
  TZunUtil::LoadSql(QStringLiteral("QRY_CCNA_VOCI"), q);
  q.SetParam(QStringLiteral("ICOMRAIUTOID"), tipo);
  q.Exec();
  while (q.Next())
    cbVoce->addItem(QStringLiteral("%1 - %2").arg(q.Value(0).toString(), q.Value(1).toString().trimmed()),
                    q.Value(0).toInt());
  sbDa = new QSpinBox(this);
  sbDa->setObjectName(QStringLiteral("sbDa"));
  sbDa->setRange(0, 99);
  sbA = new QSpinBox(this);
  sbA->setObjectName(QStringLiteral("sbA"));
  sbA->setRange(0, 99);
  sbA->setValue(99);
  sbPerc = new QDoubleSpinBox(this);
  sbPerc->setObjectName(QStringLiteral("sbPerc"));
  sbPerc->setRange(0, 100);
  sbPerc->setDecimals(2);
  Form()
      .Field(QStringLiteral("Voce"), cbVoce)
      .Field(QStringLiteral("Anzianità da (anni)"), sbDa)
      .Field(QStringLiteral("a (99 = senza limite)"), sbA)
      .Field(QStringLiteral("Percentuale"), sbPerc);
}

bool TfmZunCCNLColonna::CanAccept() {
  try {
    if (cbVoce->currentIndex() < 0)
      throw EMevWarning(QStringLiteral("Scegliere la voce della colonna."));
    CreaColonna(m_tabella, cbVoce->currentData().toInt(), sbDa->value(), sbA->value(), sbPerc->value());
    m_creata = true;
    return true;
  } catch (...) {
    zqShowException(std::current_exception());
    return false;
  }
}

bool TfmZunCCNLColonna::Execute(int tabella, int tipo, QWidget *parent) {
  TfmZunCCNLColonna dlg(tabella, tipo, parent);
  return dlg.exec() == QDialog::Accepted && dlg.Creata();
}

void TfmZunCCNLColonna::CreaColonna(int tabella, int voce, int da, int a, double perc) {
  if (tabella <= 0)
    throw EMevWarning(QStringLiteral("Creare prima la tabella con \"Nuovo periodo\"."));
  if (da < 0 || a > 99 || da > a)
    throw EMevWarning(QStringLiteral("Fascia di anzianità non valida: da %1 a %2 anni.").arg(da).arg(a));
  zqInTransaction([&] {
    TZqQuery sovrapposta;
    TZunUtil::LoadSql(QStringLiteral("QRY_CCNA_SOVRAPPOSTA"), sovrapposta);
    sovrapposta.SetParam(QStringLiteral("ICCNTID"), tabella);
    sovrapposta.SetParam(QStringLiteral("ICOMRID"), voce);
    sovrapposta.SetParam(QStringLiteral("ANZIANITADA"), da);
    sovrapposta.SetParam(QStringLiteral("ANZIANITAA"), a);
    sovrapposta.Exec();
    if (sovrapposta.Next())
      throw EMevWarning(QStringLiteral("La voce %1 ha già la colonna %2, che copre parte della fascia %3.")
                            .arg(voce)
                            .arg(TfrZunCCNL::FormatFascia(sovrapposta.Value(0).toInt(), sovrapposta.Value(1).toInt()),
                                 TfrZunCCNL::FormatFascia(da, a)));
    TZqQuery ins;
    TZunUtil::LoadSql(QStringLiteral("QRY_CCNA_INS"), ins);
    ins.SetParam(QStringLiteral("ICCNTID"), tabella);
    ins.SetParam(QStringLiteral("ICOMRID"), voce);
    ins.SetParam(QStringLiteral("ICCNAANZIANITADA"), da);
    ins.SetParam(QStringLiteral("ICCNAANZIANITAA"), a);
    ins.SetParam(QStringLiteral("FCCNAPERC"), perc);
    ins.Exec();
  });
}

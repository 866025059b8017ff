#include "zunFCUTipoComp.h"
#include "ZqFormBuilder.h"
#include "zunMCu.h"

#include <QRadioButton>

TfmZunCUTipoComp::TfmZunCUTipoComp(int tipoScuola, QWidget *parent) : TfmZqOkCancDlg(parent) {
  setObjectName(QStringLiteral("fmZunCUTipoComp"));
  setWindowTitle(QStringLiteral("Tipo compenso"));
  rbOrari = new QRadioButton(QStringLiteral("Compensi orari"), this);
  rbEsamiStato = new QRadioButton(QStringLiteral("Esami di stato"), this);
  rbAltri = new QRadioButton(QStringLiteral("Altri compensi"), this);
  rbPreliminari = new QRadioButton(QStringLiteral("Esami preliminari"), this);
  rbOrari->setObjectName(QStringLiteral("rbOrari"));
  rbEsamiStato->setObjectName(QStringLiteral("rbEsamiStato"));
  rbAltri->setObjectName(QStringLiteral("rbAltri"));
  rbPreliminari->setObjectName(QStringLiteral("rbPreliminari"));
  for (QRadioButton *rb : {rbOrari, rbEsamiStato, rbAltri, rbPreliminari})
    Form().Add(rb);
  rbOrari->setChecked(true);
  // An AFAM institution holds no State exams.
  rbEsamiStato->setEnabled(tipoScuola == 1);
}

int TfmZunCUTipoComp::Tipo() const {
  if (rbEsamiStato->isChecked())
    return CU_TIPO_ESAMI_STATO;
  if (rbAltri->isChecked())
    return CU_TIPO_ALTRI;
  if (rbPreliminari->isChecked())
    return CU_TIPO_PRELIMINARI;
  return CU_TIPO_ORARI;
}

bool ExecuteTipoComp(int &tipo) {
  TfmZunCUTipoComp dlg(TdmZunCu::GetTipoScuola());
  if (dlg.exec() != QDialog::Accepted)
    return false;
  tipo = dlg.Tipo();
  return true;
}

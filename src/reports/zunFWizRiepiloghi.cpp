#include "zunFWizRiepiloghi.h"
#include "zunRQuadroRep.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfmzunWizRiepiloghi::TfmzunWizRiepiloghi(QWidget *parent) : TfmzunWizard(parent) {
  setObjectName(u"fmzunWizRiepiloghi"_s);
  setWindowTitle(u"Riepiloghi"_s);
  QWidget *mese = Page(u"tsMeseComp"_s);
  frzunQuadroRiep = new TfrZunQuadroRiep(mese);
  qobject_cast<QVBoxLayout *>(mese->layout())->addWidget(frzunQuadroRiep, 1);
  QWidget *gruppo = Page(u"tsGruppo"_s);
  auto *box = qobject_cast<QVBoxLayout *>(gruppo->layout());
  box->addWidget(new QLabel(u"Gruppo"_s, gruppo));
  cbGruppo = new QComboBox(gruppo);
  cbGruppo->setObjectName(u"cbGruppo"_s);
  box->addWidget(cbGruppo);
  box->addStretch(1);
  ControlloGruppo = cbGruppo;
}

void TfmzunWizRiepiloghi::Inizializza() {
  Quadro = frzunQuadroRiep;
  frzunQuadroRiep->BottoneAvanti = buNext;
}

int TfmzunWizRiepiloghi::GetGruppo() {
  bool ok = false;
  const int g = cbGruppo->currentIndex() >= 0 ? cbGruppo->currentText().toInt(&ok) : 0;
  return ok && g > 0 ? g : TfmzunWizard::GetGruppo();
}

void TfmzunWizRiepiloghi::SetGruppo(int group) {
  TfmzunWizard::SetGruppo(group);
  cbGruppo->setCurrentIndex(cbGruppo->findText(QString::number(group)));
}

void TfmzunWizRiepiloghi::PageShow(const QString &page) {
  if (page.compare(u"tsGruppo"_s, Qt::CaseInsensitive) == 0 && cbGruppo->count() == 0) {
    QStringList groups;
    LoadGruppi(groups);
    cbGruppo->addItems(groups);
  }
  TfmzunWizard::PageShow(page);
}

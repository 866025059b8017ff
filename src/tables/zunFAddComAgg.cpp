#include "zunFAddComAgg.h"
#include "ZqClassRegistry.h"
#include "ZqMessages.h"
#include "ZqWaitCursor.h"
#include "zunMAddIrpef.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

TfmZunAddComAgg::TfmZunAddComAgg(QWidget *parent) : TfmZqDialog(parent) {
  setObjectName(QStringLiteral("fmZunAddComAgg"));
  setWindowTitle(QStringLiteral("Aggiorna addizionali comunali in \"Dati fiscali\""));
  cbAnniPrecedenti = new QCheckBox(
      QStringLiteral("Utilizzare le aliquote di anni precedenti se nell'anno corrente non sono ancora disponibili"));
  cbAnniPrecedenti->setObjectName(QStringLiteral("cbAnniPrecedenti"));
  cbAnniPrecedenti->setChecked(true);
  cbSoloNonImpostate = new QCheckBox(QStringLiteral("Aggiornare solo le aliquote non impostate"));
  cbSoloNonImpostate->setObjectName(QStringLiteral("cbSoloNonImpostate"));
  cbSoloNonImpostate->setChecked(true);
  laDati = new QLabel(QStringLiteral("Dati aggiornati"));
  laDati->setVisible(false);
  laContatore = new QLabel(QStringLiteral("0"));
  laContatore->setObjectName(QStringLiteral("laContatore"));
  laContatore->setVisible(false);
  Form().Add(cbAnniPrecedenti);
  Form().Add(cbSoloNonImpostate);
  Form().Row({laDati, laContatore, nullptr});
  btAggiorna = AddButton(QStringLiteral("Aggiorna"));
  btAggiorna->setObjectName(QStringLiteral("btAggiorna"));
  QPushButton *chiudi = AddButton(QStringLiteral("Chiudi"));
  connect(btAggiorna, &QPushButton::clicked, this, &TfmZunAddComAgg::Aggiorna);
  connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmZunAddComAgg::Aggiorna() {
  TZqWaitCursor busy;
  laContatore->setText(QStringLiteral("0"));
  laDati->setVisible(true);
  laContatore->setVisible(true);
  dmZunAddIrpef->SetAnniPrecedenti(cbAnniPrecedenti->isChecked());
  dmZunAddIrpef->SetSoloNonImpostate(cbSoloNonImpostate->isChecked());
  QLabel *counter = laContatore;
  dmZunAddIrpef->SetOnAggiorna(
      [counter](TdmZunAddIrpef *) {
        counter->setText(QString::number(counter->text().toInt() + 1));
        QApplication::processEvents();
      },
      this);
  try {
    dmZunAddIrpef->AggiornaAddizionaliComunali();
  } catch (...) {
    // Undone: nothing of the run is left, nor counted.
    laContatore->setText(QStringLiteral("0"));
    dmZunAddIrpef->SetOnAggiorna(nullptr, nullptr);
    throw;
  }
  dmZunAddIrpef->SetOnAggiorna(nullptr, nullptr);
  ZqMessageBox(QStringLiteral("Fine operazione"), MB_OK | MB_ICONWARNING);
}

void TfmZunAddComAgg::Register() {
  zqRegisterClass(QStringLiteral("TfmzunAddComAgg"), [](QWidget *parent) { return new TfmZunAddComAgg(parent); });
}

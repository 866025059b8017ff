#include "zunF24EPTesta.h"
#include "ZqDBCtrls.h"
#include "ZqFormBuilder.h"

#include <QApplication>

TfmZunF24EPTesta::TfmZunF24EPTesta(TZqClientDataSet *testa, int modo, QWidget *parent)
    : TfmZunF24TestaBase(testa, modo, parent) {
  setObjectName(QStringLiteral("fmZunF24EPTesta"));
  setWindowTitle(QStringLiteral("F24 EP"));
  Obbligatorio(QStringLiteral("Nome file"), edTitolo, QStringLiteral("SF24TITOLO"));
  Obbligatorio(QStringLiteral("Data addebito"), new TZqDBDateEdit(dsTesta, QStringLiteral("DF24TVERSAMENTO"), this),
               QStringLiteral("DF24TVERSAMENTO"));
  // An IBAN is 27 characters, shown whole.
  TZqDBEdit *iban = Testo(QStringLiteral("SF24TIBAN"));
  Caratteri(iban, 27);
  Obbligatorio(QStringLiteral("Conto addebito"), iban, QStringLiteral("SF24TIBAN"));
  m_etichettaIban = QStringLiteral("Conto addebito");
}

bool TfmZunF24EPTesta::Modifica(TZqClientDataSet *testa, int modo) {
  TfmZunF24EPTesta dlg(testa, modo, QApplication::activeWindow());
  return dlg.exec() == QDialog::Accepted;
}

#include "AbiFInsertIBAN.h"
#include "AbiUIBAN.h"
#include "ZqEditLimit.h"
#include "ZqMessages.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

TfmInsertIBAN::TfmInsertIBAN(QWidget *parent) : TfmZqOkCancDlg(parent) {
  setObjectName(QStringLiteral("fmInsertIBAN"));
  setWindowTitle(QStringLiteral("Inserire l' IBAN della Banca"));
  edIban = new QLineEdit;
  edIban->setObjectName(QStringLiteral("edIban"));
  zqSetEditLimit(edIban, 34);
  edIban->setMinimumWidth(280);
  lbTotCaratteri = new QLabel(QStringLiteral("0"));
  lbTotCaratteri->setObjectName(QStringLiteral("lbTotCaratteri"));
  cbEstera = new QCheckBox(QStringLiteral("Banca Estera"));
  cbEstera->setObjectName(QStringLiteral("cbEstera"));
  Form().Field(QStringLiteral("Inserisci l'IBAN"), edIban);
  Form().Row({new QLabel(QStringLiteral("Tot. Caratteri:")), lbTotCaratteri, nullptr, cbEstera});
  // Typing is turned into upper case as it comes, and the count follows it.
  connect(edIban, &QLineEdit::textEdited, this, [this](const QString &text) {
    const QString upper = text.toUpper();
    if (upper != text) {
      const int pos = edIban->cursorPosition();
      edIban->setText(upper);
      edIban->setCursorPosition(pos);
    }
  });
  connect(edIban, &QLineEdit::textChanged, this,
          [this](const QString &text) { lbTotCaratteri->setText(QString::number(text.length())); });
}

QString TfmInsertIBAN::Iban() const {
  return edIban->text();
}

bool TfmInsertIBAN::BancaEstera() const {
  return !cbEstera->isHidden() && cbEstera->isChecked();
}

bool TfmInsertIBAN::CanAccept() {
  edIban->setText(edIban->text().trimmed());
  if (!BancaEstera() && !IsIBANValid(edIban->text())) {
    ZqMessageBox(QStringLiteral("IBAN non corretto"), MB_OK | MB_ICONERROR);
    return false;
  }
  return true;
}

#pragma once
// The header dialogs of a form: the F24 with its account and signatory, and
// (zunF24EPTesta) the F24 EP with its debit date and account. Every labelled
// field is required; the account must pass the IBAN check and the signatory's
// fiscal code the registry's check, else the dialog stays open.

#include "ZqOkCancDlg.h"

#include <QList>
#include <QPair>
#include <functional>

class QLineEdit;
class QPushButton;
class TZqClientDataSet;
class TZqDataSource;
class TZqDBEdit;

class TfmZunF24TestaBase : public TfmZqOkCancDlg {
  Q_OBJECT
public:
  TfmZunF24TestaBase(TZqClientDataSet *testa, int modo, QWidget *parent = nullptr);
  ~TfmZunF24TestaBase() override;

  // The checks of every post while the dialog is open (EMevWarning).
  void Controlla();
  int Modo() const { return m_modo; }
  TZqDataSource *dsTesta;
  TZqDBEdit *edTitolo;

protected:
  bool CanAccept() override;
  // A text edit of the field, letters upper case.
  TZqDBEdit *Testo(const QString &campo);
  // Wide enough to show `caratteri` characters of a code (capitals, digits, "_").
  static void Caratteri(QLineEdit *ed, int caratteri);
  // A labelled required control bound to the field.
  void Obbligatorio(const QString &etichetta, QWidget *controllo, const QString &campo);
  // The same for a control laid out elsewhere (a group).
  void Registra(const QString &etichetta, QWidget *controllo, const QString &campo);
  // The field that holds the account, and its caption in messages.
  QString m_campoIban = QStringLiteral("SF24TIBAN"), m_etichettaIban;
  bool m_controllaCF = false;

private:
  TZqClientDataSet *m_ds;
  int m_modo;
  QList<QPair<QString, QPair<QWidget *, QString>>> m_obbligatori;
  std::function<void(TZqClientDataSet &)> m_beforePost;
};

class TfmZunF24Testa : public TfmZunF24TestaBase {
  Q_OBJECT
public:
  TfmZunF24Testa(TZqClientDataSet *testa, int modo, QWidget *parent = nullptr);
  static bool Modifica(TZqClientDataSet *testa, int modo);

  // The place look-ups of the signatory (birth place needs the birth date).
  void CercaNascita();
  void CercaResidenza();
  QPushButton *btNascita, *btResidenza;
  // The chosen place; tests answer in place of the search window.
  static std::function<int(bool nascita, int attuale)> ScegliLuogo;
  // The post code chosen among a city's several; tests answer in place of
  // the choice box.
  static std::function<QString(const QStringList &caps, const QString &attuale)> ScegliCap;

private:
  QString scegliCap(const QStringList &caps, const QString &attuale);
};

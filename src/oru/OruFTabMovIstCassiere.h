#pragma once
// The window "Istituto Cassiere": the school's cashier institutes above their
// cash per financial year. An institute is posted only when its bank data are
// complete and consistent with the movements recorded on it.

#include "ZqChildGen.h"
#include "ZqCurrency.h"
#include "ZqFrameDBRWGrid.h"

#include <QVariantMap>

class QCheckBox;
class QLabel;
class QPushButton;
class TZqDBDateEdit;
class TZqDBEdit;
class TZqDBLookupEdit;
class TfmZqSearch;

class TfrIstCassiere : public TfrZqDBRWGrid {
  Q_OBJECT
public:
  explicit TfrIstCassiere(QWidget *parent = nullptr);
  TZqDBLookupEdit *lkBanca;
  TZqDBLookupEdit *lkSportello;
  TZqDBEdit *edConto;
  TZqDBDateEdit *edInizio;
  TZqDBDateEdit *edFine;
  QCheckBox *cbPrincipale;
  QPushButton *btInserisci;
  QLabel *lbBanca;
  QLabel *lbSportello;
  void LayoutColumns();
  // The IBAN dialog's text taken into the row: bank data emptied and refilled
  // from the IBAN (bank and branch added when missing); false when refused.
  bool InserisciIban(const QString &iban);

private:
  void checkPost();
  void showRow();
  void showBankLabels();
  QVariant m_shownBank;
  QVariantMap m_stored; // the row as stored, while it is edited
  bool m_storedMain = false;
};

class TfrCassa : public TfrZqDBRWGrid {
  Q_OBJECT
public:
  explicit TfrCassa(QWidget *parent = nullptr);
  TZqDBEdit *edAnno;
  TZqDBEdit *edIniziale;
  TZqDBEdit *edVincolato;
  QLabel *lbSaldoEntrate;
  QLabel *lbSaldoUscite;
  QLabel *lbCassaAttuale;
  void LayoutColumns();
  // The amounts' formats: two decimals with Italian separators, the currency
  // symbol in front when the context asks for it; the edits show their value
  // cut, not rounded, after two decimals.
  void SetFormatiValuta();
  // The current row's balances in the read-only values (zero while inserting).
  void ShowSaldi();
  // An amount as the read-only values show it (at most two decimals, rounded).
  static QString FormatoSaldo(const Currency &value);
  // An amount as the edits show it (cut after two decimals).
  static QString FormatoImporto(const Currency &value);
  // The years whose period overlaps the current institute's activity.
  void SetupYearSearch(TfmZqSearch *search);
  // F8 in the year: the year search; a chosen year starts an insert with it.
  bool ScegliAnno();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
};

class TfmIstCassiere : public TfmZqChildGen {
  Q_OBJECT
public:
  explicit TfmIstCassiere(QWidget *parent = nullptr);
  TfrIstCassiere *frFIstCassiere;
  TfrCassa *frFCassa;
  // False when the context was incomplete: the window asked to close.
  bool Ready() const { return m_ready; }
  static void Register();

protected:
  bool event(QEvent *e) override;
  bool FormCloseQuery() override;
  void FormClose() override;

private:
  bool m_ready = false;
  bool m_activated = false;
  int m_istituto = -1;
};

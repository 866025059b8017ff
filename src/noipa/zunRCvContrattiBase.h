#pragma once
// The Compensi Vari contracts shown one panel per contract: the protocol, the
// qualification, the competence, the fixed-expense number, the gross and the
// holiday flag, the contract's text coloured by its state over the legend of
// the states, and the actions "Periodi" and "Voci". The editor of a person's
// contracts and the read-only contracts of a file build on it.

#include "zunRDBRWCtrlGridES.h"

#include <QVariant>

class QAction;
class TZqDBEdit;
class TfrZunCUStato;
class TdmZUnCv;

class TfrzunCvContrattiBase : public TfrzunDBRWCtrlGridES {
  Q_OBJECT
public:
  explicit TfrzunCvContrattiBase(QWidget *parent = nullptr);
  ~TfrzunCvContrattiBase() override;

  // The row that stands for the payroll record in the periods dialog.
  virtual TZqClientDataSet *GetMaster() const = 0;
  // The current contract can only be looked at.
  virtual bool IsSolaLettura() const = 0;
  // The first opening loads the frame's statements; the gross shows "0.00".
  void OpenMain(const QString &keyField, const QVariant &key, bool force) override;

  // "Periodi" and "Voci" on the current contract.
  void Periodi();
  void Voci();
  // The legend of the contracts' states under the grid.
  TfrZunCUStato *Stato() const { return frStato; }
  // The colours of a contract's state (its text and its holiday box).
  static void ColoraStato(QWidget *w, const QVariant &stato);
  // An edit of the current contract's panel (null when not in sight).
  TZqDBEdit *EditCorrente(const QString &name) const;

  // The module the contracts belong to (dmZUnCv when not set).
  TdmZUnCv *Modulo = nullptr;

protected:
  // The statements of the frame's query collection, once.
  virtual void LoadQuery() = 0;
  // The panel's fields can be typed in and its buttons used.
  virtual bool Modificabile() const { return false; }
  // The buttons of the qualification and of the fixed-expense number.
  virtual void CercaQualifica() {}
  virtual void ImpostaNumeroPartita() {}
  void UpdateActions() override;
  TdmZUnCv &cv() const;

  QAction *acPeriodi = nullptr;
  QAction *acVoci = nullptr;
  TfrZunCUStato *frStato = nullptr;

private:
  void creaPannello(QWidget *panel, TZqDataSource *row);
  bool m_caricata = false;
  QString m_chiave;
  QVariant m_valore;
};

#pragma once
// The wizards of the individual statements and of the reports that share
// their settings: the compensation type, months from/to and project on the
// "Visualizza variazioni" frame, plus the options of each report. A wizard
// writes its answers into the caller's parameter record as it closes, however
// it closes; the caller looks at the runner's result before using them.

#include "ZqWizard.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class TZqClientDataSet;
class TZqDateEdit;
class TfrZunVaacInd;

class TfmzunWizInd : public TfmZqWizard {
  Q_OBJECT
public:
  explicit TfmzunWizInd(QWidget *parent = nullptr);

  QWidget *tsScelta;
  TfrZunVaacInd *frZunVaac;
  QCheckBox *cbNote;

  TZqClientDataSet *ParamDataset = nullptr;
  // The compensation type may be left empty (the account statements).
  bool CompensoOpzionale = false;

  void done(int result) override;

protected:
  void showEvent(QShowEvent *event) override;
  void CheckButtons() override;
  // The compensation type changed: Apply follows it (the report variants that
  // do not require a type leave Apply alone).
  virtual void frZunVaacxdlCotChangeFKValue();
  // The answers of the wizard into the parameters (after the frame's own).
  virtual void FormClose(bool accepted);
  void SetParam(const QString &field, const QVariant &value);

private:
  bool m_closed = false;
};

class TfmzunWizBroVar : public TfmzunWizInd {
  Q_OBJECT
public:
  explicit TfmzunWizBroVar(QWidget *parent = nullptr);
  QCheckBox *cbRegistrati, *cbNonRegistrati, *cbLegenda, *cbRighe;

protected:
  void CheckButtons() override;
  void frZunVaacxdlCotChangeFKValue() override {}
  void FormClose(bool accepted) override;

private:
  // "Applica" while at least one of the two states is ticked.
  void aggiornaApplica();
};

class TfmzunWizRac : public TfmzunWizInd {
  Q_OBJECT
public:
  explicit TfmzunWizRac(QWidget *parent = nullptr);
  QLineEdit *edStato;
  QLabel *laVersato;
  TZqDateEdit *edData;

protected:
  void showEvent(QShowEvent *event) override;
  bool CanAccept() override;
  void CheckButtons() override;
  void frZunVaacxdlCotChangeFKValue() override {}
  void FormClose(bool accepted) override;
};

// True when the wizard closed with "Applica".
bool ExecuteWizInd(TZqClientDataSet *params, const QString &caption = QString(), bool compensoOpzionale = false);
bool ExecuteWizBroVar(TZqClientDataSet *params);
bool ExecuteWizRac(TZqClientDataSet *params);

#pragma once
// The overview grids of the report wizards: one compensation type and one
// month chosen by a click instead of two lists. TfrZunQuadroRep shows the
// types of one kind that have something in some month, keeps the wizard's
// forward button enabled only on a used cell and presses it on a double
// click; TfrZunQuadroRiep reads registrations, TfrZunQuadroCed (the payslip
// wizard's grid) variations and registrations.

#include "zunFWizard.h"
#include "zunRQuadroBase.h"

class QPushButton;

class TfrZunQuadroRep : public TfrZunQuadroBase, public TzunQuadroWizard {
  Q_OBJECT
public:
  explicit TfrZunQuadroRep(QWidget *parent = nullptr);

  QPushButton *BottoneAvanti = nullptr;
  bool Premuto = false;

  virtual bool HasMesi(TZqClientDataSet &row);
  virtual void UpdateWizardButtons();
  void OpenTipoCompenso(int kind) override;
  int Tipo() const { return m_kind; }

  int GetValore() override;
  void SetMainParams() override;
  void OpenValori() override;
  void FillRows(TZqClientDataSet &rows) override;
  void SelectionChanged() override;
  void UpdateActions() override;

  // ---- what the wizard asks
  QWidget *Widget() override { return this; }
  void SetBottoneAvanti(QPushButton *button) override { BottoneAvanti = button; }
  int CotScelto() const override { return ICOTIDCorrente; }
  int MeseScelto() const override { return MeseCorrente; }
  void SetSelezione(int cotId, int month) override;
  QString GetDescrSelezione(const QString &caption) override;

protected:
  // The state of the selected cell, 0 when none.
  int StatoCella();

private:
  void doppioClickRep();
  int m_kind = 0;
};

class TfrZunQuadroRiep : public TfrZunQuadroRep {
  Q_OBJECT
public:
  explicit TfrZunQuadroRiep(QWidget *parent = nullptr);
  void PrepareMainQuery() override;
};

class TfrZunQuadroCed : public TfrZunQuadroRep {
  Q_OBJECT
public:
  explicit TfrZunQuadroCed(QWidget *parent = nullptr);
  bool LocateValore(int mese, TZqClientDataSet &row) override;
  int GetValore() override;
  void PrepareMainQuery() override;
  void OpenValori() override;
  bool HasMesi(TZqClientDataSet &row) override;
  void UpdateWizardButtons() override;
};

// The advances of accessory pay: the types and months that have advances.
class TfrZunQuadroRepAcc : public TfrZunQuadroRep {
  Q_OBJECT
public:
  explicit TfrZunQuadroRepAcc(QWidget *parent = nullptr);
  void PrepareMainQuery() override;
};

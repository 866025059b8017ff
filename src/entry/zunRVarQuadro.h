#pragma once
// The overview grids of one payroll record: TfrZunQuadroLiq carries the
// record on every row; TfrZunVarQuadro shows its variations of one family
// (1 fundamental, 2 collaborators, 3 accessory) by type and month, green when
// the month is registered too, and opens the variation window of a cell.

#include "zunRQuadroBase.h"

class TfrZunQuadroLiq : public TfrZunQuadroBase {
  Q_OBJECT
public:
  explicit TfrZunQuadroLiq(QWidget *parent = nullptr);
  bool Preparato = false;
  int IACOMID = 0;
  void OpenMain(const QString &keyField, const QVariant &key, bool force) override;
  void OpenValori() override;
  void FillRow(TZqClientDataSet &row) override;
  // The widget that keeps the focus when the grid reopens (the list's search edit).
  QWidget *CampoRicerca = nullptr;

private:
  // Whether the window holding the frame is the child window in front.
  bool inFront() const;
};

class TfrZunVarQuadro : public TfrZunQuadroLiq {
  Q_OBJECT
public:
  explicit TfrZunVarQuadro(QWidget *parent = nullptr);
  QString ClasseForm;
  int Famiglia = 0;
  int GetValore() override;
  void SetClasseForm(const QString &name) override { ClasseForm = name; }
  QString GetClasseForm() override { return ClasseForm; }
  void PrepareMainQuery() override;
  void SetMainParams() override;
  void OpenValori() override;
  void SetDettaglio(const QString &className, int famiglia);
  // Opens the variation window of the selected cell; the record it ended on.
  int ApriVariazione();
  // Runs after the variation window closed with the record it ended on.
  std::function<void(int acomId)> OnVariazioneChiusa;
};

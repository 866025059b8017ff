#pragma once
// The window "Voci e Progetti": the budget items of one cash flow and total
// kind in the chosen financial year, above the sub-items of the current item.
// Every post is checked against the year and the models that use the item.

#include "OruFWFiltro.h"
#include "ZqChildGen.h"
#include "ZqFrameDBRWGrid.h"

#include <QDate>

class QCheckBox;
class TZqDBDateEdit;
class TZqDBEdit;
class TZqDBLookupEdit;

class TfrVociProgetti : public TfrZqDBRWGrid {
  Q_OBJECT
public:
  explicit TfrVociProgetti(QWidget *parent = nullptr);
  TZqDBLookupEdit *lkAggregato;
  TZqDBEdit *edCodice;
  TZqDBDateEdit *edInizio;
  TZqDBDateEdit *edFine;
  QCheckBox *cbCompetenza;
  QCheckBox *cbResidui;
  void LayoutColumns();
  // Locks insert, edit and trash (a user without write rights, revenue items).
  void LockWrites(bool lockPost);

private:
  void checkPost();
  void showFlags();
  bool m_showing = false;
};

class TfrSottoVoci : public TfrZqDBRWGrid {
  Q_OBJECT
public:
  explicit TfrSottoVoci(QWidget *parent = nullptr);
  TZqDBEdit *edCodice;
  QCheckBox *cbCompetenza;
  QCheckBox *cbResidui;
  void LayoutColumns();
  void ApplyFlags();

private:
  void checkPost();
};

class TfmVoci : public TfmZqChildGen {
  Q_OBJECT
public:
  explicit TfmVoci(QWidget *parent = nullptr);
  TfrVociProgetti *frFVoci;
  TfrSottoVoci *frFSottoVoci;
  bool Ready() const { return m_ready; }
  static void Register();

protected:
  bool event(QEvent *e) override;
  bool FormCloseQuery() override;
  void FormClose() override;

private:
  void setup();
  bool m_ready = false;
  bool m_activated = false;
  int m_anno = -1, m_istituto = -1;
};

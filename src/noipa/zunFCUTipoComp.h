#pragma once
// "Tipo compenso": the kind of a new accessory row, which decides how it gets
// its pay item and sub-compensation.

#include "ZqOkCancDlg.h"

class QRadioButton;

// Kinds of a new accessory row.
enum : int { CU_TIPO_ORARI = 0, CU_TIPO_ESAMI_STATO = 1, CU_TIPO_PRELIMINARI = 2, CU_TIPO_ALTRI = 3 };

class TfmZunCUTipoComp : public TfmZqOkCancDlg {
  Q_OBJECT
public:
  // State exams only for a school (school type 1).
  explicit TfmZunCUTipoComp(int tipoScuola, QWidget *parent = nullptr);
  int Tipo() const;
  QRadioButton *rbOrari, *rbEsamiStato, *rbAltri, *rbPreliminari;
};

// The kind chosen; false when cancelled.
bool ExecuteTipoComp(int &tipo);

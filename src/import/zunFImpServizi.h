#pragma once
// "Crea da servizi": the persons with services in the chosen month; importing
// one creates its monthly basic-pay variation from its services, after
// enabling the person for the year or aligning its staff data when needed.

#include "ZunFFiscImpMultiSelect.h"

#include <functional>

class TdmZunImpServizi;

class TfmzunImpServizi : public TfmzunFiscImpMultiSelect {
  Q_OBJECT
public:
  explicit TfmzunImpServizi(TdmZunImpServizi *modulo, QWidget *parent = nullptr);

  // Enables a person for the year (staff row, enabling state, financial year id);
  // set by the staff subsystem.
  static std::function<void(int anaperId, int stabId, int anfId)> AbilitaDipendente;
  // Values the items of a variation just created from its stored periods, as
  // "Applica" of the periods window does, without showing it: salary items,
  // strike deductions, item lines and INPS data, inside the caller's transaction.
  static void ApplicaPeriodi(TdmZunImpServizi &modulo, int varmId);

  void OpenAcom() override;
  QString GetKeyField() override { return QStringLiteral("IANAID"); }
  void ElaboraSostituto() override {}
  void ImportDipendente() override;
  void LoadElenco() override;
  QString TestoNessunDato() override;

private:
  TdmZunImpServizi *m_modulo;
  int m_posScelta = 0;
};

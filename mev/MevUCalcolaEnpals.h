#pragma once
// The ex-ENPALS contributions (the pension fund of performers) of an accessory
// variation: the contribution invoiced by a self-employed worker with a VAT
// number, the ceilings, the additional and solidarity contributions and the
// daily minimum of an occasional worker. The accessory calculation creates the
// global calculator before it computes a variation's lines and frees it after;
// the withholding-line routine calls it for the code-17 line.

#include "ZqCurrency.h"

#include <QString>
#include <memory>

class TZqClientDataSet;
class TZqQuery;

class TMevCalcolaEnpals {
public:
  TMevCalcolaEnpals();
  ~TMevCalcolaEnpals();

  // The particulars of the variation (table code ENPV): one row, inserted when missing.
  void SetDataSetEnpv(TZqClientDataSet *enpv);
  void SetDataSetVoci(TZqClientDataSet *items);
  void SetGiorni(int days);

  // Corrects the code-17 line (in edit) whose plain amounts were just computed.
  void CalcRitenutaEnpals(TZqClientDataSet &line, TZqClientDataSet &person);
  // Daily contribution minimum of an occasional worker; true when it applied.
  bool ApplyMinimale(TZqClientDataSet &line, TZqClientDataSet &person);

  // Payslip text of the additional and solidarity contributions, empty when none.
  static void GetDescContributi(TZqClientDataSet &enpv, QString &text);
  static int LoadCategoriaEnpals(int acomId, TZqQuery &query);
  static int GetCategoriaEnpals(TZqClientDataSet &person);
  static void GetDescCategoriaEnpals(int category, QString &text);
  // Category 2 (dancers) has rates of its own: true with them.
  static bool GetAliquoteCategoria(int category, double &employeeRate, double &employerRate);

private:
  void CalcAutonomoIva(TZqClientDataSet &line);
  void CalcOccasionale(TZqClientDataSet &line, TZqClientDataSet &person);
  void EditEnpv();
  bool FindVoce(int item, Currency &gross);
  TZqQuery &Query();

  TZqClientDataSet *m_enpv = nullptr;
  TZqClientDataSet *m_items = nullptr;
  std::unique_ptr<TZqQuery> m_query;
  int m_days = 0;
};

// The calculator of the accessory calculation in progress; null at other times.
extern TMevCalcolaEnpals *CalcolaEnpals;

constexpr int ENPALS_NON_ISCRITTO = 0;
constexpr int ENPALS_GENERALITA = 1;
constexpr int ENPALS_BALLERINI = 2;

#pragma once
// The class methods of the collaborators' pay: the withholding lines of a
// collaborator's payment (item 11011 feeding the line of withholding type 4,
// the employer paying twice the employee's share) and the checks of the Libro
// Unico del Lavoro (LUL): a registration numbered in it, its cancellation,
// and whether a month may be printed or summarised.

#include "ZqCurrency.h"
#include "ZqExceptions.h"
#include "zunUCalcoli.h"

class TZqClientDataSet;
class TZqQuery;
class TZqQueryCollection;

// The office kept a person's LUL registration: that person is left alone,
// silently; a run over several people goes on with the others.
class EZunLulNonAnnullata : public EZqAbort {};

class TzunCalcolaColl : public TzunCalcola {
public:
  static const TzunCalcolaColl &Classe();

  // Every social-security line that always applies, with a running IRPEF
  // taxable that starts at `taxable`; then the IRPEF taxable on its line.
  void CalcRitenuteColl(TZqClientDataSet &person, TZqClientDataSet &variation, Currency taxable,
                        TZqClientDataSet &items, TZqClientDataSet &lines) const;
  // One line (in edit) of type `code`.
  void CalcRitenutaColl(TZqClientDataSet &line, TZqClientDataSet &person, TZqClientDataSet &variation, Currency taxable,
                        TZqClientDataSet &items, Currency &irpefTaxable) const;

  // When the payslip of the row (IACOMID, IANFID, IMESID, ICOTID) is in the
  // LUL, asks to cancel it; a refusal throws EZunLulNonAnnullata.
  static void CheckRegistrazioneLUL(TZqQuery &query, TZqClientDataSet &row);
  static bool AnnullaRegistrazioneLUL(TZqQuery &query, TZqClientDataSet &row, const QString &name, int number);
  // True when the month of the current fiscal year may be printed in the LUL;
  // otherwise the reason in an error box and false.
  static bool IsMeseLULChiuso(TZqQueryCollection &collection, int month);
};

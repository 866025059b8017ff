#pragma once
// "Spesa totale dell'istituto": what the school spends on registered pay, the
// one figure that the general summary, the Modello M and the basic-pay account
// statement each print for their own choice of registrations.
//
// The cost is the gross pay plus the school's own charges (IRAP, pension,
// TFS/OP, INPS, INAIL), less what the pay deducts in the month (a strike: the
// registered gross does not hold it, the net does) and less the IVS exemption
// of 2023 and 2024 (an item the registration counts in its gross, borne by the
// State). The employee's OP/TFS share is withheld from the gross and paid with
// the F24 form like any contribution: it stays in the cost. What the payslip
// pays with the net for the State and the school takes back with the F24 form
// (the tax-wedge cut, the trattamento integrativo) is no cost.

#include "ZqCurrency.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <tuple>

class TZqClientDataSet;

struct TzunSpesaIstituto {
  Currency lordo;      // the registered gross, the exemption in it
  Currency esonero;    // the IVS exemption of the registrations
  Currency trattenute; // deducted in the month, less the deductions given back
  Currency oneri;      // the school's charges

  // The pay the school bears: the gross less the exemption and the deductions.
  Currency SpesaDipendente() const { return lordo - esonero - trattenute; }
  Currency Spesa() const { return SpesaDipendente() + oneri; }
};

// What the registrations of a choice deduct and exempt. The choice is a
// fragment of conditions appended to the WHERE clause over REGS (the register)
// and COT (its compensation type), built of integers and fixed text only
// (" AND REGS.IMESID=3 AND REGS.ICOTID=10001").
class TzunRiduzioniSpesa {
public:
  TzunRiduzioniSpesa();
  ~TzunRiduzioniSpesa();

  // The items the pay deducts (a strike) less those it gives back with the net
  // that no F24 form recovers (a deduction refunded).
  static Currency Trattenute(const QString &scelta);
  // The IVS exemption of the basic-pay registrations chosen, as the year's
  // rules give it to each registration; the month's figures are read once per
  // month, type and group and kept for the next choice.
  Currency Esonero(const QString &scelta);
  // The month's figures read again at the next choice (the register may have changed).
  void Dimentica() { m_mesi.clear(); }

  // The exemption rows of the registrations of a month, type and group
  // (IREGSID, ESONERO); by default the current year's rules give them (none
  // for a year without the exemption).
  std::function<std::unique_ptr<TZqClientDataSet>(int month, int cotId, int group)> CreaEsonero;

private:
  std::map<std::tuple<int, int, int>, std::unique_ptr<TZqClientDataSet>> m_mesi;
};

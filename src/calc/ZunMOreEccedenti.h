#pragma once
// The hourly rate of extra hours (ore eccedenti) of an item: a fraction of the
// monthly salary (the initial salary of the CCNL scale or the person's own),
// with or without IIS and with an optional multiplier, or a fixed amount of
// the extra-hours table by qualification (the user chooses when the table
// offers several).

#include "ZqCurrency.h"
#include "ZqDataSet.h"

#include <QDate>
#include <functional>

class TdmZunOreEccedenti {
public:
  // Writes the rate into the row's FVACRIMPORTOORARIO (a rate of 0 leaves it).
  // Returns why nothing was written, in words for the office ("Nessuna tariffa
  // oraria da proporre: ..."); empty when a rate was written, or when the
  // office left the choice among the table's amounts without one.
  QString CalcImportoOrario(TZqClientDataSet &row, const QDate &refDate = QDate());
  // What the hourly-rate button of a row does (accessory items, NoiPA rows):
  // when the row's kind of compensation computes the rate of extra hours
  // (`calcola`), `modifica` opens the row for editing and the rate is written
  // into it; when it does not, or no rate comes, a box tells the office why,
  // if the office asked (`chiesta`: the button, not a field entered).
  void ProponiImportoOrario(TZqClientDataSet &row, const QDate &refDate, bool calcola, bool chiesta,
                            const std::function<void()> &modifica);
  // Hourly rate from monthly IIS and salary by the parameters of the item
  // (0 = the parameters already open); 0 when it cannot be computed.
  Currency CalcTariffaOraria(int item, Currency iis, Currency salary);
  void OpenOetbVoce(int item, const QDate &refDate);
  // The rule itself: numerator/denominator of the salary (plus IIS), times the multiplier.
  static Currency CalcTariffa(int numerator, int denominator, double multiplier, bool withIIS, Currency iis,
                              Currency salary);
  TZqClientDataSet &Parametri() { return m_oetb; }

private:
  Currency TariffaDaStipendio(TZqClientDataSet &person, bool initial);
  // `scelta`, when given, is set when the office was asked to choose among several amounts.
  Currency TariffaDaTabella(TZqClientDataSet &person, bool *scelta = nullptr);
  void CloseDataSets();
  TZqClientDataSet m_oetb;
  TZqClientDataSet m_stip;
  TZqClientDataSet m_acom;
};

TdmZunOreEccedenti *dmZunOreEccedenti();

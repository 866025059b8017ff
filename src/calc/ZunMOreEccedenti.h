#pragma once
// The hourly rate of extra hours (ore eccedenti) of an item: a fraction of the
// monthly salary (the initial salary of the CCNL scale or the person's own),
// with or without IIS and with an optional multiplier, or a fixed amount of
// the extra-hours table by qualification (the user chooses when the table
// offers several).

#include "ZqCurrency.h"
#include "ZqDataSet.h"

#include <QDate>

class TdmZunOreEccedenti {
public:
  // Writes the rate into the row's FVACRIMPORTOORARIO (a rate of 0 leaves it).
  void CalcImportoOrario(TZqClientDataSet &row, const QDate &refDate = QDate());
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
  Currency TariffaDaTabella(TZqClientDataSet &person);
  void CloseDataSets();
  TZqClientDataSet m_oetb;
  TZqClientDataSet m_stip;
  TZqClientDataSet m_acom;
};

TdmZunOreEccedenti *dmZunOreEccedenti();

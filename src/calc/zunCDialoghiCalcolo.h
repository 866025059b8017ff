#pragma once
// The dialogs that the engine itself opens: the choice of an hourly amount for
// extra hours ("Scelta importo orario ...") and the information on the extra
// hours of a teacher without a full chair ("Ore eccedenti non cattedra"). The
// engine calls them through TfmzunOeScelta and TfmzunOENC; what shows them is
// installed by the program (windows) or by a test (a script), so the engine
// never needs a window of its own.

#include "ZqCurrency.h"

class TZqClientDataSet;

class TzunDialoghiCalcolo {
public:
  virtual ~TzunDialoghiCalcolo() = default;
  // The amount rows are positioned on the first; the chosen row's IOETBID, or 0
  // when the user cancels or chooses nothing.
  virtual int ScegliImportoOrario(TZqClientDataSet &amounts) = 0;
  virtual void MostraOreEccedentiNonCattedra(int days, double extraHours, double total, double ratioSchedule,
                                             double fullSchedule, double substituteHours, double hours) = 0;
};

// Installs the dialogs (null removes them) and returns the previous ones.
TzunDialoghiCalcolo *zunSetDialoghiCalcolo(TzunDialoghiCalcolo *dialogs);
TzunDialoghiCalcolo *zunDialoghiCalcolo();

class TfmzunOeScelta {
public:
  // The chosen FOETBIMPORTO, or 0 when cancelled or nothing chosen.
  static Currency Scegli(TZqClientDataSet &amounts);
};

class TfmzunOENC {
public:
  static void Mostra(int days, double extraHours, double total, double ratioSchedule, double fullSchedule,
                     double substituteHours, double hours);
};

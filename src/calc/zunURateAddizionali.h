#pragma once
// The regional and municipal surcharges of a year settled by the December
// adjustment of someone who stays: the balance is withheld from next year's
// pay in up to eleven monthly instalments, January to November, and the
// municipal advance of the next year (30 %) in up to nine from March
// (D.Lgs. 446/1997 art. 50 c. 4; D.Lgs. 360/1998 art. 1 c. 4 and 5). The
// instalments are various withholdings of the payroll record, dated, that each
// month's payment takes as it takes the office's own.

class TZqClientDataSet;

namespace rateAddizionali {

constexpr int RITV_SALDO_COM = 1;   // the municipal surcharge balance in instalments
constexpr int RITV_REG = 3;         // the regional surcharge balance in instalments
constexpr int RITV_ACCONTO_COM = 4; // the municipal surcharge advance in instalments

bool IsRata(int ritv);

// Year * 12 + month of the day the employment of a record ends; 0 when open.
int MeseFineRapporto(int acomId);

// Refuses the year-end adjustment of January or February of someone whose
// employment does not end in that month: the year before is settled by its
// own December (each year's pay is on that year's record, which a January
// adjustment cannot reach), and an adjustment of the new year after a month or
// two would settle a year just begun as if it were over. `collaborazione`
// words the refusal for a collaborator's contract and fee.
void ControllaMeseConguaglio(int acomId, int mese, bool collaborazione = false);

// Whether the adjustment of `mese` of the record's year leaves the
// surcharges to next year's instalments: a December adjustment of an
// employment that goes on. An adjustment made because the employment ends
// withholds them at once.
bool Differite(int acomId, int mese);

// Writes the instalments of a registered December adjustment (registration
// `regsId`) on the record and on the next year's record when the person
// already has one, replacing those an earlier registration wrote; writes none
// when the adjustment took the surcharges at once. The rows carry the
// registration: deleting it, or registering the month again, takes them away
// (the instalments the office typed itself stay, and are the ones withheld).
void Scrivi(TZqClientDataSet &adjustment, int acomId, int mese, int regsId);

} // namespace rateAddizionali

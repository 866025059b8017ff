#pragma once
// The class-method library of basic pay: the amounts of the salary items over
// the service periods of a month (CCNL amounts, part time, pro rata, absences,
// strike, the yearly pro rata of annual appointments, effective hours), the
// withholding lines of the items (taxables from the grid, rates, amounts, the
// IRPEF taxable net of contributions and negative items, useful days), the
// INPS weeks, days and minimum of a payment, and the storage of periods and
// INPS rows.
//
// "Period" is the current row of a dataset of service periods (the columns of
// TVAPE_PERIODIVAR, the computed ORARIO_EFF, COEFF_ORESERV, OREECCNC_EFF and,
// per absence type shown, the triple ITACOIDnn, IVARDIDnn, IVARDGIORNIOREnn).
// "Items" are item rows (TVACR_VARCOMPRIGHE with the attributes of the item),
// "lines" withholding lines. Amounts and durations are never divided by a
// period's days or planned hours that are 0: such a period is refused with an
// EMevCalcola naming the person and the period.

#include "zunUCalcoli.h"

#include <QDate>
#include <QList>
#include <QString>

class TZqClientDataSet;
class TZqQuery;
class TZqQueryCollection;

// One homogeneous stretch of service of an annual appointment in the month.
struct TPeriodo {
  int qualifica = 0;
  double rapportoPartTime = 1.0; // effective / planned minutes, at most 1
  double percentuale = 1.0;      // share of pay kept after the absence reduction
  int giorni = 0;
  // The part-time ratio as the exact fraction it came from (num/den).
  qint64 ptNum = 1;
  qint64 ptDen = 1;
};

// The tables an item calculation reads; the caller owns and opens them.
struct TzunTabelleFond {
  TZqClientDataSet *ccnl = nullptr;            // ICOMRID;IQARID -> FCCNLIMPORTO, ICOMRAIUTOID (FCCNAPERC)
  TZqClientDataSet *tipiAssenza = nullptr;     // ITACOID -> ITACOTIPOCALCOLO, FTACOPERCSTIPENDIO
  TZqClientDataSet *assenzeVoci = nullptr;     // ICOMRID;ITACOID -> LTACOCOMRAPPLICATA
  TZqClientDataSet *assenzeRitenute = nullptr; // ITACOID;IRICEID -> FTACORICEDECIMPDIP/AMM
  TZqClientDataSet *vociAsti = nullptr;        // salary-data items ICOMRID -> FASTRIMPORTO, or none
};

class TzunCalcolaFond : public TzunCalcola {
public:
  static const TzunCalcolaFond &Classe();

  // ---- item amounts (zunUCalcoliFond.cpp)
  // Every group-1 item but the strike items over the periods; returns the strike amount.
  static Currency CalcVociStipendio(TZqClientDataSet &periods, TZqClientDataSet &items, TZqClientDataSet *person,
                                    TZqClientDataSet &lines, const TzunTabelleFond &tables);
  // The amount of the current item for the current period (before absences).
  static Currency CalcImportoVoce(TZqClientDataSet &period, TZqClientDataSet &item, TZqClientDataSet *person,
                                  const TzunTabelleFond &tables);
  static Currency CalcImportoOreEccedenti(int item, TZqClientDataSet &period, TZqClientDataSet &ccnl);
  // `person` names the employee in the error of a period without days.
  static void CalcOrarioEffettivo(TZqClientDataSet &period, bool showDialog, bool round,
                                  TZqClientDataSet *person = nullptr);
  // Deletes the appointment items (kinds 3 and 4) that the appointment does not carry.
  static void DeleteVociNonApplicabili(TZqClientDataSet &items, TZqClientDataSet &appointment);
  static bool IsVoceRidotta(TZqClientDataSet &absenceItems, int item, int absenceType);
  // Pay fraction (num/den) of the period for an item; strike days out; reduces the line taxables.
  static void CalcQuotaRiduzioni(TZqClientDataSet &period, int item, const TzunTabelleFond &tables,
                                 TZqClientDataSet &lines, int &strikeDays, qint64 &num, qint64 &den,
                                 TZqClientDataSet *person);
  static void RiduciImponibiliAssenza(TZqClientDataSet &lines, TZqClientDataSet &absenceLines, int absenceType,
                                      double payPerc, double days, int periodDays);
  // Absence columns of a period row: (absence type, days) of every column with days.
  static QList<QPair<int, double>> GetAssenzePeriodo(TZqClientDataSet &period);
  // Refuses periods whose days or planned hours would be divided by 0, and
  // reduction rows that name the same absence twice in a period.
  static void CheckPeriodi(TZqClientDataSet &periods, TZqClientDataSet *person);
  static QString DescPeriodo(TZqClientDataSet &period);
  static QString DescPersona(TZqClientDataSet *person);

  // ---- withholding lines (zunUCalcoliFondRitenute.cpp)
  // The amount on the line of `type` as the base puts the IRPEF taxable; type 0 does nothing.
  static void SetImponibileRitenutaTipo(TZqClientDataSet &lines, int type, Currency amount);
  void AssignPeriodoDMA(TZqQuery &query, TZqClientDataSet &variation) const override;
  void SetAliquotaRitenuta(TZqClientDataSet &line, TZqClientDataSet &rates, TZqClientDataSet &variation,
                           TZqClientDataSet &person, const TzunCampiAliquote *campi = nullptr) const override;
  bool RatesEditOnChange() const override { return false; }
  // `variation`, when given, dates a pension fund's membership for the item
  // row `row` (an item row alone carries no month).
  static void SetImponibiliDaGriglia(TZqClientDataSet &lines, TZqClientDataSet &grid, TZqClientDataSet *row,
                                     TZqClientDataSet *person, bool partTime, Currency amount,
                                     TZqClientDataSet *variation = nullptr);
  static bool IsRitenutaApplicabile(TZqClientDataSet *row, TZqClientDataSet &line, bool partTime,
                                    TZqClientDataSet *person, TZqClientDataSet *variation = nullptr);
  static void CalcRitenutaLinea(TZqClientDataSet &line);
  static void CalcRitenutePrevidenziali(TZqClientDataSet &lines);
  // Returns the negative taxable still to carry.
  Currency CalcImponibileIrpef(TZqClientDataSet &lines, int irpefKind, Currency negative, int irpefType,
                               Currency taxable) const;
  static Currency CalcImponibileNegativo(TZqClientDataSet &items, TZqClientDataSet &lines);
  // Whether the current item row is a deduction (the item catalogue's LCOMRTRATTENUTA = 1, which the
  // item rows of a variation carry): what it takes back is no pay, so its share of each base comes off
  // that base instead of adding to it.
  static bool IsVoceTrattenuta(TZqClientDataSet &items);
  static Currency SumImponibileVoci(TZqClientDataSet &items, TZqClientDataSet &lines, QList<int> *ids, int type);
  // include: 0 every item, 1 only the listed ones, 2 only the unlisted ones.
  static void AddImponibiliChiusura(TZqClientDataSet &items, TZqClientDataSet &lines, int include,
                                    const QList<int> &ids, TZqClientDataSet &target);
  static void ArrotondaImponibili(TZqClientDataSet &lines);
  static void SottraiScioperi(TZqClientDataSet &items, Currency &amount);
  static void RiduciImponibileSciopero(TZqClientDataSet &line, Currency amount, TZqClientDataSet &absenceLines);
  static void CalcGiorniUtiliRiduzioni(TZqClientDataSet &absenceLines, TZqClientDataSet &lines, double days,
                                       int absenceType);
  static void CalcGiorniRidotti(TZqClientDataSet &absenceLines, TZqClientDataSet &lines, double days, double extraDays,
                                int absenceType);
  static void AddGiorniUtili(TZqClientDataSet &lines, double days);
  static void ResetImponibiliRitenute(TZqClientDataSet &lines, bool unfix);
  // Applies a whole-unit INPS minimum to the current line (3 or 13); true when it took it.
  static bool ApplyMinimaleLinea(TZqClientDataSet &line, Currency minimum);

  // ---- INPS, salary data and storage (zunUCalcoliFondDati.cpp)
  static void ContaDomeniche(int &weeks, int &days, bool flag, const QDate &employmentStart, const QDate &end,
                             const QDate &start);
  // INPS days of a variation from the counted days: 26 for a whole month.
  static int GetGiorniINPS(int countedDays, int variationDays);
  static Currency GetMinimaleINPS(TZqClientDataSet &person, TZqQuery &query);
  static Currency CalcMinimaleINPS(int days, Currency dailyMinimum);
  // `person` and `period` ("dal ... al ...") name the employee and the period in
  // the error of missing planned hours.
  static Currency CalcMinimaleParzialeINPS(int days, int plannedHours, Currency dailyMinimum, double servedHours,
                                           double &hours, TZqClientDataSet *person = nullptr,
                                           const QString &period = QString());
  // Stores the INPS rows with the named statement, in one transaction.
  static void SaveDatiINPS(TZqClientDataSet &rows, TZqClientDataSet *registration, TZqQuery &query,
                           const QString &queryName);
  // The month's part time and appointment flags (salary data) and the stretch
  // of the month the person is employed in.
  static void LoadDatiAsti(TZqClientDataSet &person, bool &appointment, QDate &end, QDate &start, bool &partTime,
                           int month);
  // The days to pay of a period of the month (30 for the whole month, else its
  // calendar days up to 30; 0 without a valid period) and its TFR days: a
  // month of 15 days' service or more counts whole, a shorter one none (c.c.
  // art. 2120 c. 1), an appointment to the end of the lessons none of its own.
  static void CalcGiorni(int year, int month, const QDate &from, const QDate &to, bool appointment, int &days,
                         int &tfrDays);
  // The month's salary data into a service period (its hours, chair, part
  // time, extra hours and seniority), with `days` days (0 without).
  static void CopyDatiAstiPeriodo(TZqClientDataSet &period, TZqClientDataSet &person, int month, const int *days);
  // Inserts the periods and their reductions for a registration, in one transaction.
  static void SavePeriodi(TZqClientDataSet &periods, TZqClientDataSet *reductions, TZqQuery &query, int regsId);
  // ---- query operations (zunUCalcoliFondDati.cpp)
  // Runs the loaded statement for a registration's line of `type`, every other parameter 0.
  static void SetParamsRitenuta(TZqQuery &query, int regsId, int type);
  static Currency GetUnaTantumLiquidata(TZqQuery &query, int acomId, int month, int cotId);
  // Month of the previous closing of the person (0 when none).
  static int OpenChiusuraPrec(TZqQuery &query, int month, int acomId);
  static bool OpenChiusuraVarmEsiste(TZqQuery &query, int month, int acomId);
  // Moves the variation to the year's closing compensation type and returns it (0 when the year has none).
  static int OpenChiusuraCot(TZqQuery &query, int varmId);
  // The basic-pay line set of a variation, with its own stored lines where it has them.
  static void OpenRitenuteVariazione(TZqQueryCollection &lines, int varmId);
  // The periods of a variation (parameter IVARMID), with extra columns (", ..." or empty).
  static void SetFiltroVariazionePeriodi(TZqQueryCollection &periods, const QString &selectList);
  // Strike-hour deductions of the periods of a master row (variation or registration), one row per
  // value of the group columns (e.g. "VAPE.LVAPEPARTTIME"; empty for one total), in SCIOPERO.
  static void OpenScioperiSum(TZqClientDataSet &target, const QString &groupColumns, const QString &masterKey,
                              int masterId);
  static void SetImportoVoce(TZqClientDataSet &items, int item, int holidayDays, Currency whole, Currency gross);
  static void DeleteVoce10025(TZqClientDataSet &items);
  static int IsMeseParziale(int year, int month, const QDate &end, const QDate &start);
  static bool IsRitenutaInpdap(int type);
  static int GetCodiceTipoCompenso(int cotId);
};

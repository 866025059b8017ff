#pragma once
// The rules of the service periods of a payment, without widgets: which
// absence types become columns, the query that reads the periods with one
// triple of columns per type (ITACOIDnn, IVARDIDnn, IVARDGIORNIOREnn), the
// loading of the stored absences into those columns, the days and INPS weeks
// that a period's dates give, the checks of one period and of the periods
// together, and the writing of a period with its absences.
//
// The period grid of the program and the IVC period calculator of the engine
// share them, so that a period is checked and read the same way wherever it
// is entered or recomputed.

#include "ZqCurrency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <memory>

class TZqClientDataSet;
class TZqQuery;

class TzunVapeBase {
public:
  // One absence-type column of the grid.
  struct Colonna {
    int tipo = 0;        // ITACOID
    int tipoCalcolo = 0; // ITACOTIPOCALCOLO (1 strike, 2 no pay change)
    QString sigla;       // STACOSIGLA, the column caption
  };
  // The totals of all periods.
  struct Totali {
    int giorni = 0;
    int giorniInps = 0;
    int settimaneInps = 0;
  };
  // Where the periods of a master row live: the join of the master table and its condition.
  struct Master {
    QString join;      // " JOIN ... ON ..."
    QString condition; // " AND ...=:PARAM"
    QString param;     // the parameter of the condition
    int id = 0;
    QString valuesCondition; // the condition on the periods' own column (" AND VAPE.X=:PARAM")
  };

  // A dataset holding a copy of the current row of `source`.
  static std::unique_ptr<TZqClientDataSet> CopiaRiga(TZqClientDataSet &source);
  // The absence types in column order (QRY_VAPE_TACO).
  static QList<Colonna> LoadTipiAssenza();
  // "nn": the two-digit suffix of column i (from 1).
  static QString Suffisso(int column);
  // The select list of the absence columns: ", t AS ITACOIDnn, CAST(NULL AS INTEGER) AS IVARDIDnn,
  // CAST(0 As  NUMERIC(11,2)) As IVARDGIORNIOREnn" for each type.
  static QString SelectColonne(const QList<Colonna> &columns);
  // The text of the periods of a master row with the absence columns, the
  // qualification's description, the absence kind's and the computed hours.
  static QString TestoPeriodi(const QList<Colonna> &columns, const Master &master);
  // Reads the periods of the master row and their stored absences into `periods`.
  static void OpenPeriodi(TZqClientDataSet &periods, const QList<Colonna> &columns, const Master &master);
  // The stored absences of the periods of the master row into their columns.
  static void LoadValori(TZqClientDataSet &periods, int columnCount, const Master &master);
  // The absences of one period from the stored rows (ITACOID;IVAPEID) and its effective hours.
  static void LoadRiduzioni(TZqClientDataSet &period, TZqClientDataSet &values, int columnCount);

  // Minutes as the grid shows them: hours "%.2d", and ":%.2d" minutes when not whole.
  static QString OreMinutiTesto(int minutes);
  // "hh:mm" (or whole hours) typed into an hours column, as minutes; false when it is not such a text.
  static bool LeggiOreMinuti(const QString &text, int &minutes);

  // The days of a period from its dates (whole month 30, at most 30), and its
  // INPS weeks and days. Nothing when either date is missing.
  static void CalcGiorniAutomatici(TZqClientDataSet &period, int year, int month, const QDate &employmentStart);

  // The checks of one period before it is posted, inside the master's dates.
  // Raises EMevWarning with the grid's own texts.
  static void CheckPeriodo(TZqClientDataSet &period, const QList<Colonna> &columns, const QDate &from, const QDate &to);
  // After a post: a period whose last absence with days is a strike becomes of kind 14.
  static void SetTipoAssenzaSciopero(TZqClientDataSet &period, const QList<Colonna> &columns);
  static Totali SumGiorniINPS(TZqClientDataSet &periods);
  // The totals against the days to liquidate (`exact`: the days must match).
  static void CheckTotaliGiorni(const Totali &totals, int daysToLiquidate, bool exact);

  // Writes a period and its absences (insert when IVAPEID is empty, then the
  // new id is written back; update otherwise), in one transaction. `masterField`
  // is the master column set (IVARMID, IREGSID or ICVCID), the others are Null.
  static void SalvaPeriodo(TZqClientDataSet &period, int columnCount, const QString &masterField, int masterId);
};

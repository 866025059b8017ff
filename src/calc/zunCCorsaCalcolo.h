#pragma once
// A payslip run reads the same reference rows (the year's withholding rates,
// the grid of a compensation type) for every person it computes. While a run
// lasts they are read from the archive once and every later person gets a copy
// of the rows: preparing and running the same statement once a person cost
// more than the rest of the person's reads.
//
// Outside a run nothing is kept: a calculation started on its own (a window's
// "Calcola") reads the tables as they are at that moment. Runs nest: the
// outermost one holds the rows until it ends.

#include <QString>
#include <QVariant>
#include <QVector>

class TZqClientDataSet;
class TZqQuery;

class TzunCorsaCalcolo {
public:
  TzunCorsaCalcolo();
  ~TzunCorsaCalcolo();
  TzunCorsaCalcolo(const TzunCorsaCalcolo &) = delete;
  TzunCorsaCalcolo &operator=(const TzunCorsaCalcolo &) = delete;

  static bool Attiva();
  // Loads into `target` the rows of the query (parameters already set) as
  // TZqQuery::OpenInto does; inside a run, from the run's copy of the same
  // statement with the same parameters when there is one.
  static void Apri(TZqQuery &query, TZqClientDataSet &target);
  // The column of the first row of the query (parameters already set), as a
  // field holds it; null when there is no row. Inside a run, from the run's copy.
  static QVariant Valore(TZqQuery &query, const QString &column);
  // How many loads a run served from its copies (tests read it).
  static int Riusi();
};

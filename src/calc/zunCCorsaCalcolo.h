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
//
// Each person of a run is computed and registered in a Persona scope, an
// item of the run's batch transaction (TZqBatchTransaction): when the run
// finds no transaction open it keeps one of its own, started with its first
// person, and each person is stored for good as soon as it is done, so that
// the statements of the calculation, which the driver binds to their
// transaction, are prepared once for the run instead of once a person. A
// person that fails leaves nothing and undoes no one, and another desk sees
// every person as soon as it is registered. The transaction keeps the view of
// the archive it started with: what another desk stores during the run is
// seen by the next run, or by the run's next person after one that failed.

#include "ZqBatchTransaction.h"
#include "ZqTransaction.h"

#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>
#include <optional>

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

  // The rows of the person and month being computed that several steps of
  // the calculation read (the month's salary data), loaded as Apri does.
  // Unlike the reference rows they are the person's own and can be written
  // while the run lasts, so they are kept only for the statement and
  // parameters read last, only inside the run's transaction, and only until
  // someone writes them: MeseScritto, called by whoever writes those rows,
  // drops the copy and keeps none until the transaction ends (a savepoint
  // rolled back afterwards might undo the write), so every reader sees what
  // was written.
  static void ApriMese(TZqQuery &query, TZqClientDataSet &target);
  static void MeseScritto();
  // How many loads were served from the person's month copy (tests read it).
  static int RiusiMese();

  // The person's payroll record (the statement reads TACOM_COMPENSI alone),
  // loaded as Apri does. Several modules of a person read it in turn, with
  // the registration of the first written in between: inside a run and its
  // transaction the rows read last are served again, for the same statement
  // and parameters, while nothing the connection has done since could have
  // changed that table (zqchanges::TableChangedSince). Elsewhere it is read.
  static void ApriPosizione(TZqQuery &query, TZqClientDataSet &target);
  // How many loads were served from the kept record (tests read it).
  static int RiusiPosizione();

  // A figure worked out from the person's rows that several steps of a
  // calculation ask for with the same inputs (the days for tax of a
  // variation, asked by each deduction and bonus). Inside a run and its
  // transaction it is kept under `key` only while the connection changes
  // nothing (TZqConnection::Changes): after any write of the run, or any
  // rollback, the next ask works it out again. Elsewhere it is always worked
  // out. The key names the figure and every input it depends on.
  static int Calcolato(const QString &key, const std::function<int()> &calcola);
  // How many asks were served from a kept figure (tests read it).
  static int RiusiCalcolati();

  // One person's work, in one transaction scope: all of it or nothing. Inside
  // a run it is an item of the run's transaction and Commit stores it for good
  // at once; elsewhere it is a plain transaction scope (its own, or a
  // savepoint of the caller's). Rollback undoes the person's work only (a
  // simulation). Leaving the scope without either, on a failure, also ends the
  // run's transaction: the next person starts a new one, with a fresh view of
  // what other desks have stored meanwhile.
  class Persona {
  public:
    Persona();
    ~Persona();
    Persona(const Persona &) = delete;
    Persona &operator=(const Persona &) = delete;
    void Start();
    void Commit();
    void Rollback();
    bool Active() const { return m_item.Active(); }

  private:
    void chiudi();
    TZqBatchTransaction::Item m_item;
    bool m_aperta = false;
  };

  // One step of a person's calculation or registration (an operation of a
  // calculation module), in a transaction scope: all of it or nothing. Started
  // by the constructor; leaving it without Commit undoes it.
  //
  // Taken straight inside a person's scope (no other scope opened in between)
  // the step opens none of its own: the person's scope is all or nothing as
  // well, the step's failure leaves it by an exception that the person's
  // scope undoes whole, and nothing between the two goes on past a failed
  // step. A savepoint of the step's own would guard nothing and cost two
  // statements for every step, several a person. Anywhere else (a window's
  // calculation, inside a scope that a caller may undo on its own) it is a
  // plain transaction scope, joining the caller's through a savepoint.
  class Passo {
  public:
    Passo();
    Passo(const Passo &) = delete;
    Passo &operator=(const Passo &) = delete;
    void Commit();

  private:
    std::optional<TZqTransaction> m_tr;
  };

private:
  // The run's transaction; an inner run goes on in the outer one's.
  TZqBatchTransaction m_lotto;
};

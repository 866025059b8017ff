#pragma once
// The arrears of one person and year (or part of a year), without widgets:
// the grid of the registered rows with, per column, what was received, what
// is due under the agreement tables in force now and the difference (never
// below 0), and the totals record (one-off amounts, strike deduction, the
// hand-edit mark). The grid frame binds its controls to these two datasets.
//
// A recalculation switches the program-wide financial year to the grid's for
// its length, recomputes every row with the arrears calculator and stores
// both datasets at once; a hand edit recomputes the row's differences and
// marks the totals as changed by hand.

#include "ZqBatchTransaction.h"
#include "ZqCurrency.h"
#include "zunCCCNL.h"
#include "zunMIVC.h"
#include "zunUPlusUtil.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TZqClientDataSet;
class TdmZunPlusCalcola;
class TfrZunPlusVape;

class TzunPlusArrCalcolo {
public:
  struct Persona {
    int acomId = 0;
    int anaId = 0;
    int anaPerId = 0;
    QString nome;
  };

  // While one lives, the tables that every person reads alike (the
  // qualifications and their correspondence, the absence types, the agreement
  // tables in force each month and their rows, the withholding grids and
  // line sets) are read by the first calculation and kept
  // for the next ones: "Calcola tutti" holds one for its run. Without it each
  // calculation reads them again, so that a single person always sees the
  // tables as they stand.
  //
  // When no transaction is open the run has one of its own (a
  // TZqBatchTransaction): each person is calculated in an item of it and
  // stored for good as soon as done, so that the statements of the
  // calculation are prepared once for the run rather than once a person. A
  // person that fails leaves nothing and undoes no one else, and the run's
  // transaction ends with it: the next person reads a fresh view of the archive.
  class Lotto {
  public:
    Lotto();
    ~Lotto();
    Lotto(const Lotto &) = delete;
    Lotto &operator=(const Lotto &) = delete;

  private:
    // The agreement table and IVC table of each month, looked up once for the run.
    TZunCCNL::Memoria m_ccnl;
    // The rates and grids of the lines, read once for the run.
    std::unique_ptr<TdmZunIvc::Memoria> m_ivc;
    // The run's transaction; an inner run goes on in the outer one's.
    TZqBatchTransaction m_tr;
  };
  static bool InLotto();

  TzunPlusArrCalcolo();
  ~TzunPlusArrCalcolo();
  TzunPlusArrCalcolo(const TzunPlusArrCalcolo &) = delete;
  TzunPlusArrCalcolo &operator=(const TzunPlusArrCalcolo &) = delete;

  void SetAnno(int anno);
  int Anno() const { return m_anno; }
  // The period (the yearly windows pass type 1).
  void SetPeriodo(int anno, int tipo);
  const TPeriodoArr &Periodo() const { return m_periodo; }
  void SetPersona(const Persona &persona);
  const Persona &GetPersona() const { return m_persona; }

  TZqClientDataSet &Griglia() { return *m_griglia; }
  TZqClientDataSet &Totali() { return *m_totali; }

  // The cached grid and totals of the person; false when no grid is cached
  // (the totals are then an empty record).
  bool CaricaCds();
  // Recomputes the person's rows and stores grid and totals.
  void Ricalcola();
  // Stores grid and totals as they are (both or neither).
  void SalvaCds();
  bool IsModificato();
  void AnnullaModifiche();
  bool InRicalcolo() const { return m_ricalcolo; }
  // 0 none; in 2024: 1 June class 1, 2 August class 2, 3 a month of January
  // to August in class 3 (see Ricalcola).
  int ModoUnaTantum() const { return m_modo; }
  // The one-off mode of a year from its registered rows (month, legal
  // position), before the December test of modes 1 and 2.
  static int ModoUnaTantum(int anno, const QList<QPair<int, int>> &mesiPosizioni);

  // The item columns in display order ("STIPENDIO", ...).
  static const QStringList &Voci();
  // SUM of a grid column; 0 for an empty or closed grid.
  static Currency Somma(TZqClientDataSet &grid, const QString &column);
  // TOTALE_S + one-off amounts - strike, less the IVC absorbed, never below 0.
  Currency TotaleArr();
  static Currency TotaleArr(TZqClientDataSet &grid, TZqClientDataSet &totals);

  // Called after a row or the totals were posted (the panel shows the new sums).
  std::function<void()> OnCambiato;

private:
  void apriGriglia();
  void nuoviTotali();
  void collegaEventi();
  void calcolaRiga(TdmZunPlusCalcola &module);
  void controllaCCNL(TfrZunPlusVape &calc);
  void controllaUnaTantum();

  int m_anno = 0;
  TPeriodoArr m_periodo;
  Persona m_persona;
  std::unique_ptr<TZqClientDataSet> m_griglia;
  std::unique_ptr<TZqClientDataSet> m_totali;
  bool m_ricalcolo = false;
  // The agreement tables and amounts the last recalculation met missing, and
  // whether a table sets an item at all (by table and item).
  QStringList m_mancanti;
  QHash<QPair<int, int>, bool> m_colonneCCNL;
  int m_modo = 0;
};

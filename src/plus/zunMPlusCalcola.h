#pragma once
// The companion program's arrears calculation module: the basic-pay engine
// re-run over past register rows with the agreement tables in force now. One
// global instance lives for the whole program; the arrears windows use it.
//
// It follows the arrears rules where the ordinary engine follows the month's
// own: one-off amounts are spread over the registered periods (qualifications
// converted by the office's correspondence table), part-time days are not
// rounded, a closing pays again the holidays already registered and reads the
// registered periods, and the agreement rows are those the caller loaded for
// the register row's month.

#include "ZqCurrency.h"
#include "zunMFondCalcola.h"

#include <memory>

class TPeriodoArr;
class TdmZunIvc;

class TdmZunPlusCalcola : public TdmZunFondCalcola {
  Q_OBJECT
public:
  // The archive row holding the qualification correspondence.
  static constexpr int IYXARID_QUALIFICHE = 11001;

  explicit TdmZunPlusCalcola(QObject *owner = nullptr);
  ~TdmZunPlusCalcola() override;

  // The agreement rows that GetCCNLCollection gives from now on.
  void SetCCNLCollection(TZqQueryCollection *ccnl) { m_ccnl = ccnl; }
  // The correspondence table into cdsPlusQar (only when not open, unless
  // `reload`). A missing archive row or blob is an empty table; a read that
  // fails stops with EMevCalcola and leaves the table closed, so that no
  // calculation runs on old qualifications and nothing saves over the table.
  void LoadQualifiche(bool reload);
  // The qualification that replaces `qarId` (itself when none does).
  int ConvertiQualifica(int qarId);
  // Holiday days of the registered holiday item of the register row.
  double GetGiorniFerieRegistrati(TZqClientDataSet &registration);
  // The withholding lines of every recomputed item of the register row.
  void CalcVociArretrato(TZqClientDataSet &lines, TZqClientDataSet &items, TZqClientDataSet &registration);
  // The IVC module that computes those lines (the program's, or one of this module's own).
  TdmZunIvc &ModuloIvc();
  // The IVC already paid for the period (0 when the period has no IVC item).
  Currency GetIVCRecuperata(const TPeriodoArr &period, int acomId);

  // ---- the engine's steps under the arrears rules
  void CompletaPeriodoUnaTantum(TZqClientDataSet &) override {}
  double GetGiorniUtiliPeriodo(TZqClientDataSet &period) override;
  void PrepareQueryUnaTantum() override;
  void BeforeUnaTantum() override { LoadQualifiche(false); }
  int GetQualificaUnaTantum(TZqClientDataSet &row) override;
  double CalcGiorniFerieStorico(TZqClientDataSet &, TZqClientDataSet &, int) override { return 0; }
  Currency CalcChiusuraOreEccedenti(TZqClientDataSet &grid, TZqClientDataSet &items, int previousClosing) override;
  void CalcGiorniVariazione(TZqClientDataSet &variation, TZqClientDataSet &person) override;
  bool CalcPeriodiPartTime(TZqClientDataSet &, TZqClientDataSet &) override { return false; }
  void OpenCCNLComr(int) override {}
  TZqQueryCollection *GetCCNLCollection() override { return m_ccnl; }
  void CalcFerie(TZqClientDataSet &variation, TZqClientDataSet &items, bool ask, int previousClosing,
                 TZqClientDataSet &person, double &days, Currency &amount) override;
  double CalcImportoFerie(double serviceDays, TZqClientDataSet &person) override;
  void LoadChiusura(TZqClientDataSet &grid, TZqClientDataSet &person, int previousClosing) override;

  TZqClientDataSet *cdsPlusQar = nullptr; // OLD_IQARID -> NEW_IQARID

private:
  TZqQueryCollection *m_ccnl = nullptr;
  TZqClientDataSet *m_vociFerie = nullptr; // the items of the closing whose holidays are valued
  std::unique_ptr<TdmZunIvc> m_ivc;        // when the program has no IVC module
};

extern TdmZunPlusCalcola *dmZunPlusCalcola;

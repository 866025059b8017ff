#pragma once
// The arrears period calculator: recomputes every basic-pay item of one
// pay-register row over the row's own service periods, under the agreement
// table and version in force for the row's month as they stand now. The item
// rows then hold the due gross (FVACRLORDO) and their withholding lines.
//
// It reads the periods as the IVC calculator does (one calculator serves the
// whole program; pointing it at a row drops what the previous one left) and
// differs in four steps: the items it computes, the agreement rows it loads,
// the completion of the periods (converted qualification, the row's dates)
// and where the absence days are summed.

#include "ZqCurrency.h"
#include "zunUIVCVape.h"

#include <QVector>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

class TZqQueryCollection;
class TdmZunPlusCalcola;

class TfrZunPlusVape : public TzunIVCVape {
public:
  TfrZunPlusVape();
  ~TfrZunPlusVape() override;

  // The calculator pointed at the register row (the columns of the arrears
  // grid) with its periods loaded; a row without periods is refused naming
  // the person and the month (EMevCalcola).
  static TfrZunPlusVape &CreateForVariazione(TZqClientDataSet &registration);
  static void Release();
  // The absence tables and types, agreement rows, withholding grids and line
  // sets, read once per person (once per batch of persons), are read again by
  // the next calculation.
  static void NuovaPersona();

  // Recomputes the items of the row: Voci() holds the due gross per item,
  // Righe() their lines; the strike item, when the row has one, the strike
  // amount the periods give.
  void CalcVoci(TdmZunPlusCalcola &module);
  // The agreement rows of the last calculation (the closing reads them).
  TZqQueryCollection &CCNL();

protected:
  void LoadRiduzioni() override;
  int OpenSommaRiduzioni(int absenceType) override;
  // Read with the absence tables (once per person, or per batch of persons).
  QList<TzunVapeBase::Colonna> TipiAssenza() override;

private:
  // Leaves out the items that the row's appointment does not pay.
  void PreparaVociCCNL();
  std::unique_ptr<TZqClientDataSet> m_assenze, m_assenzeVoci, m_assenzeRitenute;
  std::optional<QList<TzunVapeBase::Colonna>> m_tipiAssenza;
  // The person's agreement rows by table, version and seniority, and the
  // grid rows by payment type, legal position and item: most months share them.
  std::map<std::tuple<int, int, int>, std::unique_ptr<TZqQueryCollection>> m_ccnl;
  std::map<std::tuple<int, int, int>, std::unique_ptr<TZqClientDataSet>> m_griglie;
  // The line set of a row by its items' codes (sorted): the fundamental
  // withholding lines of each item, the same for every row with those items.
  std::map<QVector<int>, std::unique_ptr<TZqClientDataSet>> m_righe;
  TZqQueryCollection *m_ccnlRiga = nullptr;
};

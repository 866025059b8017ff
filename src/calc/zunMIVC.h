#pragma once
// The IVC calculation module, built on the basic-pay module: the IVC arrears of
// a person, recomputed registration by registration over the months of each
// IVC version into the arrears items of a variation (10050 for the first
// version, 10051 for the second up to November, 10049 for its December), the
// monthly IVC of a salary-data row, and the yearly update that gives the 2008
// salary data their IVC item.
//
// Every entry point that writes runs in one transaction joining the caller's.
// Computing the arrears again gives the same figures: each arrears item starts
// from 0 and receives the sum of its registrations, never the previous result.

#include "zunMFondCalcola.h"

#include <QDate>
#include <memory>

class TZqClientDataSet;

class TdmZunIvc : public TdmZunFondCalcola {
  Q_OBJECT
public:
  explicit TdmZunIvc(QObject *owner = nullptr);
  ~TdmZunIvc() override;

  // Fills the target variation with the person's IVC arrears; with `skip` the
  // December item 10049 is left out. Warns, changing nothing, when a CCNL
  // table was chosen by hand or no registration is due.
  void CalcArretratiIVC(int acomId, int varmId, bool skip);
  // The arrears of one version into one item; false when the person has no
  // registration in the item's months.
  bool CalcArretrato(int versionId, int item);
  // The lines of every computed item of a registration (rates of the year,
  // grid of its compensation type, its part-time flag and IRPEF kind).
  void AddVociArretrati(TZqClientDataSet &lines, TZqClientDataSet &items, TZqClientDataSet &registration);

  // While one lives, AddVociArretrati keeps the rates and the grids it reads,
  // and the payroll record as long as the transaction it was read in goes on,
  // and serves the next registrations from them: the contract-renewal arrears
  // open one for each person and one for a run of persons. Without it every
  // registration reads them again.
  class Memoria {
  public:
    explicit Memoria(TdmZunIvc &module);
    ~Memoria();
    Memoria(const Memoria &) = delete;
    Memoria &operator=(const Memoria &) = delete;

  private:
    TdmZunIvc &m_module;
  };

  // The monthly amount of an IVC item for a salary-data row (its month
  // MES_IMESID, or IMESID, its seniority IASTIANZIANITA and served minutes
  // IASTIORESERVIZIO), a qualification and the planned weekly hours; `lookup`
  // receives the agreement rows it reads. Items 10049 and 10071 are a
  // percentage of the month's CCNL table, any other item the qualification's
  // amount in the month's IVC table. A part-time row gets the share of its
  // minutes; 0 planned hours give 0. `kind` is the IRPEF kind of the part-time
  // test. It uses no state of the module: the per-year rules and the pages ask
  // it without an instance.
  static Currency CalcIVCMensile(TZqClientDataSet &salaryRow, TZqClientDataSet &lookup, int qarId, int item, int kind,
                                 int plannedHours);
  // The month of a salary-data row.
  static int GetMeseAsti(TZqClientDataSet &salaryRow);
  // The yearly update of 2008: every December salary-data row gets its monthly
  // IVC item 10049, once.
  void UpdateIVCDatiStipendiali();

  // ---- components
  TZqQueryCollection *xqcIVCRegs = nullptr;     // registrations of the person in the item's months
  TZqQueryCollection *xqcIVCVacr = nullptr;     // the arrears item row of the target variation
  TZqQueryCollection *xqcIVCVacrVarr = nullptr; // its lines
  TZqQueryCollection *xqcCCNV = nullptr;        // IVC versions
  TZqQueryCollection *xqcIVCAsti = nullptr;     // salary-data rows
  TZqQueryCollection *xqcIVCHelp = nullptr;     // agreement look-ups

private:
  struct Letture;
  // The reads a Memoria keeps (nullptr when none lives or outside a transaction).
  Letture *letture();
  void apriVoceArretrato();
  void sommaRegistrazione(TZqClientDataSet &items, TZqClientDataSet &lines);
  void salvaArretrato(int firstMonth, int lastMonth);

  int m_persona = 0;
  int m_versione = 0;
  int m_varm = 0;
  int m_voce = 0;
  int m_memorie = 0; // Memoria scopes open
  std::unique_ptr<Letture> m_letture;
};

extern TdmZunIvc *dmZunIvc;

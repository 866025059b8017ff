#pragma once
// Base of the report modules. A report module exposes its reports to the
// layouts through report datasets (TZqfrDBDataSet, named by component name),
// each with an employee selection window. The flow of one report:
//   1. before the window shows, the module's own handler stores the report's
//      name in NomeReport, asks its parameters and either cancels the window,
//      skips it (the module prepares the data itself) or loads the window's
//      list query;
//   2. after the window closes, AfterSelectForm stops the report unless it
//      closed with OK, keeps the chosen ids in ElencoId (none chosen: every
//      row), runs the module's own step and copies the window's rows, filter
//      and print order into the report dataset;
//   3. as the renderer moves along the report dataset, the row builder
//      installed with InstallRowBuilder builds the details of each chosen
//      row, once per row even when the renderer passes twice (TOTALPAGES);
//   4. after the report every dataset of the module whose Tag is not 1 is
//      closed, so the next report starts from closed datasets.
// The module also fills the common fields of a report row (absences,
// strikes, INPS weeks, region and municipality) and builds the month-range
// clause of the modules' queries, and reads the deductions of a payroll
// record with their totals. It writes nothing to the database.

#include "ZqCurrency.h"
#include "ZqDataModule.h"
#include "ZqDataSet.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class TZqQuery;
class TZqfrDBDataSet;
class TZqRptSelectForm;
class TfmzunMultiSelect;

class TdmZunRptBase : public TdmZqDataModule {
  Q_OBJECT
public:
  explicit TdmZunRptBase(QObject *owner = nullptr);
  ~TdmZunRptBase() override;

  // ---- the report flow
  // The common after-selection handler: silent stop unless the window closed
  // with OK; the chosen ids; the module's own step; the copy of the selection.
  // A window the module skipped leaves the report dataset as the module made it.
  void AfterSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form);
  // The ids of the marked rows (first field of the window's list), walked from
  // the last mark to the first.
  void FillElencoId(TfmzunMultiSelect *form);
  // The window's rows, filter and print order into the report dataset.
  // EZqError when the window is not an employee choice.
  void CopySelezione(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form);
  // True when the id was chosen (or nobody was chosen: everybody prints).
  bool InElenco(int id) const;
  // "Niente da stampare!" (a warning with OK) and the report cancelled; a
  // null window gives only the message.
  static void NienteDaStampare(TZqRptSelectForm *form);
  // A report's list of people, loaded into its selection window: the named
  // statement (kind "EXECUTE", its markers filled), the filter text appended
  // when there is one, the parameters and the print order. Nobody in it:
  // NienteDaStampare and false. EZqError when the window is not a choice of
  // people.
  struct TElencoSelezione {
    QString query;
    QStringList markers;
    QString filtro;
    QList<QPair<QString, QVariant>> params;
    QString ordine;
  };
  bool CaricaElencoSelezione(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form, const TElencoSelezione &elenco);
  // Builds a row's details as the renderer reaches it: `build` runs for the
  // chosen rows, once per id while the module's datasets stay open.
  void InstallRowBuilder(TZqClientDataSet *report, const QString &idField,
                         std::function<void(TZqClientDataSet &)> build);
  // The module's own step after the selection (the payslip run removes the
  // previous liquidation there).
  std::function<void(TZqfrDBDataSet &, TZqRptSelectForm *)> OnSelezione;

  // ---- helpers
  // True the first time the id is added, false when it was already there.
  bool AddUnivoco(int id);
  // The wait window over the rows of a report: one step per row the first
  // time the renderer reaches it; its stop ends the report with nothing
  // printed. Clear AttesaFatti when a report starts. The bar counts `totale`
  // rows, or when it is 0 the chosen ones (every row when nobody was chosen).
  void AvanzaAttesa(TZqClientDataSet &list, int id, const QString &operazione, int totale = 0);
  QSet<int> AttesaFatti;
  // " AND <alias>.IMESID>=n", " AND <alias>.IMESID<=n", " AND VAMI.IMVIAID=n",
  // " AND <alias>.IVPROID=n", each when the parameter field exists and is above 0.
  void BuildFiltroMesi(TZqClientDataSet &params, const QString &alias);

  // ---- fields of a report row (the row is in edit or insert)
  void LoadAssenzeRegistrazione(TZqClientDataSet &row, TZqClientDataSet &source, const QString &idField,
                                bool fixedSlots, TZqQuery &query);
  void LoadAssenzePeriodo(TZqClientDataSet &row, TZqClientDataSet &source, const QString &idField, bool fixedSlots,
                          TZqQuery &query);
  void LoadDatiFiscali(TZqClientDataSet &row);
  void LoadInpsRegistrazione(TZqClientDataSet &row);
  void LoadInpsAnno(TZqClientDataSet &row);
  // The same fields from rows already read: a report that reads the absences
  // or the INPS rows of many registrations at once fills each row with them.
  // An absence type of a registration or period with its summed days or hours.
  struct AssenzaSomma {
    int tacoId = 0;
    QString sigla;
    int tipoCalcolo = 0;
    QVariant somma;
  };
  // The absence columns from a registration's or period's absences, in type order.
  void SetAssenze(TZqClientDataSet &row, bool fixedSlots, const QList<AssenzaSomma> &assenze);
  // The INPS columns from one INPS row (withholding code, weeks, days, hours);
  // a later row of the same kind overwrites an earlier one.
  void SetInps(TZqClientDataSet &row, int riceId, const QVariant &settimane, const QVariant &giorni,
               const QVariant &ore);

  // ---- deductions
  // The deductions rows of the row's payroll record (IACOMID) into cdsAdet,
  // each with TOTALE_ANNUO and TOTALE_PER_PAGA from CalcDetrazioni. Without
  // a calculation installed the rows are refused rather than printed with
  // blank totals.
  void OpenDetrazioni(TZqClientDataSet &row);
  // The deductions of one payment: the deductions row (in edit), the report
  // row; gives the yearly total and the amount of this payment.
  using CalcDetrazioniFn =
      std::function<void(TZqClientDataSet &adet, TZqClientDataSet &row, Currency &annuo, Currency &perPaga)>;
  CalcDetrazioniFn CalcDetrazioni;
  // The calculation that every module created from now on takes as its
  // CalcDetrazioni (the program installs the engine's at start-up).
  static void SetCalcDetrazioniPredefinito(CalcDetrazioniFn fn);
  TZqClientDataSet *Adet() const { return cdsAdet; }

  QString NomeReport;
  QString FiltroMesi;
  QList<int> ElencoId;

  TZqQuery &Appoggio();
  TZqClientDataSet *Univoco() const { return cdsUnivoco; }

protected:
  TZqClientDataSet *cdsUnivoco;
  TZqClientDataSet *cdsAdet;

private:
  void loadAssenze(TZqClientDataSet &row, TZqClientDataSet &source, const QString &idField, bool fixedSlots,
                   TZqQuery &query, bool registrazione);
  void defineAdet();
  void setInpsFields(TZqClientDataSet &row, TZqQuery &query);
  TZqQuery &repa();
  TZqQuery &anaAbt();

  std::unique_ptr<TZqQuery> qquAppoggio, qquRepa, qquAnaAbt;
};

#pragma once
// The base of every payment calculator (basic pay, accessory pay, collaborators
// and, through basic pay, the IVC arrears): the steps that all kinds of pay
// share. A payment's various withholdings, its IRPEF by brackets or at a fixed
// rate, its tax deductions and surcharges, the per-payment year-end adjustment,
// the copy of a payment into the pay register and the small services of the
// payslip.
//
// Datasets in the arguments are positioned rows ("the variation", "the person"
// = the payroll record ACOM, "the deductions" = the ADET row) or whole row sets
// ("the lines" = the withholding lines VARR of the payment, "the items").
//
// Everything that depends on the fiscal year is asked of CalcolaAnnoCorrente.
// Every step that writes runs in one transaction scope that joins the caller's:
// a failure half-way leaves the database as it was before the step (and, when
// the caller has its own scope, as it was before the caller's whole job).
// Nothing is committed behind a caller's back: a joined scope only releases its
// savepoint.

#include "ZqCurrency.h"
#include "ZqDataModule.h"
#include "zunUCalcoliAnno.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TZqClientDataSet;
class TZqConnection;
class TZqQuery;
class TZqQueryCollection;

class TdmZunCalcola : public TdmZqDataModule, public TzunModuloCalcolo {
  Q_OBJECT
public:
  explicit TdmZunCalcola(QObject *owner = nullptr);
  ~TdmZunCalcola() override;

  // ---- operations the kinds of pay change
  // Whether the variation has days (IVARMGIORNI > 0).
  virtual bool IsVariazioneConGiorni(TZqClientDataSet &variation);
  // The condition on REGS.ITNOID that keeps the registrations of this kind of
  // pay together (appended to the adjustment's queries). Every module that
  // computes an adjustment gives its own; the base refuses.
  virtual QString GetFiltroTipiNomina();
  // The taxable stored with a register item row.
  virtual Currency GetImportoVoce(TZqClientDataSet &item, TZqClientDataSet &registration);
  // Accumulates into `base` the taxable of the items on which the various
  // withholding of the row `withholding` applies (nothing in the base).
  virtual void CalcRitenuteVarie(TZqClientDataSet &items, TZqClientDataSet *itemLines, Currency &base,
                                 TZqClientDataSet &withholding);
  // Whether the variation has no days (IVARMGIORNI = 0).
  bool IsVariazioneSenzaGiorni(TZqClientDataSet &variation) override;
  // SREGSPOSINPS of the payslip header (in insert or edit) := the school's INPS company number.
  virtual void GetPosizioneINPS(TZqClientDataSet &registration);

  // ---- the pay register
  // One register item row per item, in the rows' order.
  void InsertVociRegistrazione(TZqClientDataSet &items, TZqClientDataSet &registration);
  // Stores the lines linked to the variation or to the registration; for a
  // registration, per-item lines without amounts are left out.
  void InsertRitenuteVariazione(TZqClientDataSet &lines, TZqClientDataSet *variation, TZqClientDataSet *registration);
  // The same for several line sets of one registration, written together.
  void InsertRitenuteVariazione(const QList<TZqClientDataSet *> &lineSets, TZqClientDataSet *registration);
  // Updates each stored line by IVARRID.
  void UpdateRitenute(TZqClientDataSet &lines);
  // The payslip dataset, whole, as a data packet of the registration.
  void InsertCedolinoRegistrazione(TZqClientDataSet &registration, TZqClientDataSet &payslip);
  // The copy of a payment into the register, all or nothing: item rows, lines,
  // the various withholdings (when given) and the payslip (when given).
  void RegistraPagamento(TZqClientDataSet &items, TZqClientDataSet &lines, TZqClientDataSet *withholdings,
                         TZqClientDataSet *variation, TZqClientDataSet &registration, TZqClientDataSet *payslip);
  // The payslip dataset stored for a registration (false when there is none).
  bool LoadCedolinoRegistrazione(int regsId, TZqClientDataSet &payslip);

  // ---- payslip services
  // BREGSNOTE of the target (in insert or edit) := the run's notes followed by
  // every non-empty SVARMNOTE of the variations, one a line.
  static void BuildNoteCedolino(TZqClientDataSet &target, TZqClientDataSet &runParams, TZqClientDataSet &variations);
  // SREGSPATINAIL of the payslip header := the school's INAIL position.
  void GetPosizioneINAIL(TZqClientDataSet &registration);
  // The extraordinary bonus item (10052) of the deductions row, in its month.
  void AddVoceBonusStraordinario(TZqClientDataSet &deductions, TZqClientDataSet &items, TZqClientDataSet &header);

  // ---- taxes of a payment
  // The various withholdings of the payment into `withholdings` (opened here),
  // and the IRPEF taxable of line 7 lowered by those that reduce it. The
  // variation's stored rows are deleted first.
  void CalcRitenuteVariePagamento(TZqClientDataSet &items, TZqClientDataSet &lines, TZqQueryCollection &withholdings,
                                  TZqClientDataSet &variation, TZqClientDataSet *itemLines);
  void OpenDetrazioniVariazione(TZqClientDataSet &variation, TZqQueryCollection &target);
  void CalcDeduzioni(TZqClientDataSet &variation, TZqClientDataSet &lines, TZqClientDataSet &deductions,
                     TZqClientDataSet &person);
  // IRPEF of line 7 by the year's brackets spread over `payments` payments.
  void CalcIrpefPagamento(TZqClientDataSet &lines, TZqClientDataSet &deductions, int payments);
  // A line (11 or 12) at a fixed rate on its whole employee taxable.
  void CalcIrpefAliquotaFissa(TZqClientDataSet &lines, int code, double rate);
  void CalcDetrazioniVariazione(TZqClientDataSet &deductions, TZqClientDataSet &person, TZqClientDataSet &items,
                                TZqClientDataSet &lines, TZqClientDataSet &variation);
  // The deductions of one payment. `total` gets the amount of the payment
  // (GetTotaleDetrazioni), `sum` the yearly sum before it is spread; with an
  // adjustment row the large-family and rent credits are capped by the gross
  // tax left and the excess goes to their credit columns.
  void CalcDetrazioniPagamento(TZqClientDataSet &deductions, TZqClientDataSet *children, TZqClientDataSet *adjustment,
                               Currency &total, Currency &sum, TZqClientDataSet *items, TZqClientDataSet *variation,
                               TZqClientDataSet *lines, TZqClientDataSet &person);
  Currency GetTotaleDetrazioni(TZqClientDataSet &deductions);
  // The children of the deductions row into xqcAdef.
  void OpenFamiliari(TZqClientDataSet &deductions);
  TZqQueryCollection *Familiari() const { return xqcAdef; }
  // The municipal, provincial and regional surcharge lines of a payment.
  void CalcAddizionaliVariazione(TZqClientDataSet &lines, TZqClientDataSet &variation, int previousClosingMonth,
                                 TZqClientDataSet *deductions, TZqClientDataSet &person);

  // ---- per-payment year-end adjustment
  void OpenConguaglioVariazione(TZqClientDataSet &variation, TZqQueryCollection &target);
  void OpenDetrazioniConguaglio(TZqClientDataSet &variation, TZqQueryCollection &target, const QString &queryName);
  // Computes the adjustment row `adjustment` (opened on the variation) and the
  // surcharge lines of the payment; `previous` receives the person's previous
  // adjustment of the year.
  void CalcConguaglioPagamento(TZqClientDataSet &person, TZqClientDataSet &variation, TZqClientDataSet &previous,
                               TZqQueryCollection &adjustment, TZqClientDataSet &items, TZqClientDataSet &deductions,
                               TZqClientDataSet &lines);
  Currency GetBonusIrpef(TZqClientDataSet &deductions, TZqClientDataSet &person, TZqClientDataSet *adjustment,
                         TZqClientDataSet *lines, TZqClientDataSet *items, TZqClientDataSet &variation);

  // Clears the required flag of every field, so that rows can be posted with
  // only the columns the calculation fills.
  static void ResetRequired(TZqClientDataSet &ds);

  // Called after each group of writes with the name of its statement; a test
  // throws from here to fail a job half-way.
  std::function<void(const QString &statement)> OnScrittura;

  // ---- components
  TZqQueryCollection *qquAppoggio = nullptr; // scratch rows handed to the yearly rules
  TZqQueryCollection *xqcAppoggio = nullptr; // scratch collection; the IRPEF brackets while IRPEF is computed
  TZqQueryCollection *xqcCong = nullptr;     // the adjustment row of the variation being adjusted
  TZqQueryCollection *xqcAdetCong = nullptr; // the deductions row of the adjustment
  TZqClientDataSet *qquCongPrec = nullptr;   // the person's previous adjustment of the year
  TZqQueryCollection *xqcAdef = nullptr;     // children of a deductions row (IADEFORDINE;IMESDAL)

protected:
  // The named statement (markers filled, `tail` appended). Inside a
  // transaction it is prepared once and kept for the next call until the
  // transaction ends; outside one it is prepared again at every call.
  TZqQuery &Istruzione(const QString &name, const QString &kind = QString(), const QStringList &markers = {},
                       const QString &tail = QString());
  // The first column of the first row of the named statement (parameters already set).
  QVariant Valore(TZqQuery &query);
  void Scritto(const QString &statement);
  TZunCalcolaAnno &Anno() const;

private:
  void capDetrazione(TZqClientDataSet &adjustment, const QString &deductionField, const QString &creditField,
                     Currency &sum);
  void calcAddizionaleCong(TZqClientDataSet &lines, TZqClientDataSet &variation, TZqClientDataSet &person,
                           TZqClientDataSet &adjustment, TZqClientDataSet *previous, int code, const QString &suffix,
                           Currency base, const QString &filter);
  Currency cumulo(TZqClientDataSet &variation, const QString &codes, const QString &filter);
  QString parametroScuola(const QString &column);

  QHash<QString, TZqQuery *> m_statements;
  TZqConnection *m_conn = nullptr;
  quint64 m_serial = 0;
  std::unique_ptr<TZqClientDataSet> m_vuoto; // stands for "no rows" where the rules want a dataset
};

// d − c − b − a: the adjustment of the net tax less what was withheld and the credits.
Currency CalcConguaglioNetto(Currency a, Currency b, Currency c, Currency d);

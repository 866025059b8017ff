#pragma once
// The per-year rules object. Everything in the payroll that depends on the
// fiscal year (tax deductions and credits, income credits, contribution rates,
// exemptions, one-off payments, the year-specific frames) is asked of the one
// object in CalcolaAnnoCorrente; nobody else tests the year number. The base
// class gives every operation the behaviour the years share (a neutral value
// where a year has nothing to add); one class per change of the law overrides
// what changed (zunUCalcoliAnnoClassi.h).
//
// Row arguments are datasets positioned on the row; the work query is a query
// collection of the caller that an operation may close and reload.

#include "ZqCurrency.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QObject;
class TZqClientDataSet;
class TZqQueryCollection;

// Contribution kinds of GetAliquotaContributo.
constexpr int CONTRIBUTO_IRAP = 1;
constexpr int CONTRIBUTO_INPS = 3;
constexpr int CONTRIBUTO_INAIL = 4;

// What the rules ask of the calculation module that computes a payment.
class TzunModuloCalcolo {
public:
  virtual ~TzunModuloCalcolo() = default;
  virtual bool IsVariazioneSenzaGiorni(TZqClientDataSet &variation) = 0;
};

class TZunCalcolaAnno {
public:
  explicit TZunCalcolaAnno(int year) : m_year(year) {}
  virtual ~TZunCalcolaAnno() = default;
  TZunCalcolaAnno(const TZunCalcolaAnno &) = delete;
  TZunCalcolaAnno &operator=(const TZunCalcolaAnno &) = delete;
  int Anno() const { return m_year; }

  // Replaces the shared rules and CalcolaAnnoCorrente with the objects of the year.
  static void CreateForAnno(int year);
  // The rules object of a year, owned by the caller (CreateForAnno's choice).
  static std::unique_ptr<TZunCalcolaAnno> Create(int year);

  // ---- the operations of every year
  // The tax-wedge cut for the yearly income `income`: its percentage, chosen by
  // that income, and the amount, that percentage of `payment` (the income of one
  // payment) or, without one, of the yearly income itself.
  virtual void CalcTaglioCuneoFiscale(TZqClientDataSet &person, Currency &amount, double &perc, Currency income,
                                      const Currency *payment);
  virtual Currency CalcBonus66(TZqQueryCollection &query, TZqClientDataSet &deductions, TZqClientDataSet &person,
                               TZqClientDataSet &variation, TZqClientDataSet &items, TZqClientDataSet &lines,
                               TZqClientDataSet *adjustment);
  virtual Currency GetIncrementoDetrazioneLavDip(int days);
  virtual void CalcTaglioCuneoFiscaleCong(TZqClientDataSet &person, TZqClientDataSet &adjustment);
  virtual void ApplyTaglioCuneoFiscale(TZqClientDataSet &person, TZqClientDataSet &variation, TZqClientDataSet &items,
                                       TZqClientDataSet &lines, bool perPayment);
  // Whether the pay functions of the year are enabled.
  virtual bool IsAnnoAbilitato();
  virtual bool HasTaglioCuneoFiscale();
  virtual void AddEsoneroIVSUniemens(TZqClientDataSet &uniemens, TZqQueryCollection &query, TZqClientDataSet &person,
                                     const QString &filter, int month, Currency otherTaxable);
  virtual bool HasAnticipoContratto2023();
  virtual bool IsSoggettoEnpals(TZqQueryCollection &query, int acomId);
  virtual int GetGiorniTrattIntegrativo();
  virtual Currency CalcTrattIntegrativoCong(TZqClientDataSet &adjustment, Currency tax, Currency income);
  virtual int GetMeseInizioTrattIntegrativo();
  virtual QString GetQueryContiAmm(const QString &key);
  virtual bool HasDocentiAta();
  // The family deduction before its reduction by income (years with deductions).
  virtual Currency CalcDeduzioneFamiglia(TZqClientDataSet &person, TZqClientDataSet &deductions,
                                         TZqQueryCollection &query);
  // Days, taxable and income of the year-end adjustment row.
  virtual void CalcImponibileCong(TZqClientDataSet &person, TZqClientDataSet &deductions, TZqClientDataSet &adjustment,
                                  TZqClientDataSet *lastAdjustment, TZqClientDataSet *variation,
                                  TZqQueryCollection &query);
  // Tax credits ("Detrazioni") or family deductions ("Deduzioni famiglia").
  virtual bool HasDetrazioni() = 0;
  virtual bool HasBonusStraordinario();
  virtual bool HasBonus66();
  virtual bool IsBonusStraordinarioLiquidato(TZqQueryCollection &query, int acomId, int cotId, int month);
  virtual bool HasDeduzioni();
  // The deduction from taxable of a payment (FADETIMPDEDUZIONE1 of the deductions row).
  virtual void CalcDeduzioni(TZqClientDataSet &variation, TZqClientDataSet &lines, TZqClientDataSet &person,
                             TZqClientDataSet &deductions, TZqQueryCollection &query, TzunModuloCalcolo *module);
  virtual bool IsAnnoAnte2005();
  virtual QString GetCongFrameClassName();
  virtual QString GetTdfaFormClassName();
  // Shows and enables the parts of the deductions page that the year uses.
  virtual void SetupDetrazioniFrame(QObject *frame, bool showTotals);
  virtual Currency CalcBonusIrpef(TZqQueryCollection &query, TZqClientDataSet &deductions, TZqClientDataSet &person,
                                  TZqClientDataSet &variation, TZqClientDataSet &items, TZqClientDataSet &lines,
                                  TZqClientDataSet *adjustment);
  // The yearly credits of a payment (no adjustment row) or of the adjustment.
  virtual void CalcDetrazioni(TZqQueryCollection &query, TZqClientDataSet &deductions, TZqClientDataSet *children,
                              TZqClientDataSet &person, TZqClientDataSet *lines, TZqClientDataSet *variation,
                              TZqClientDataSet *adjustment);
  // Closes the cached credit tables so that their next use reads them again.
  virtual void ResetTabelleDetrazioni();
  // The children share typed in a numeric edit (its "text" property).
  virtual void CheckPercFigli(QObject *edit, bool &valid, QString &message);
  // The share of the yearly employment credit that one payment takes.
  virtual void RipartisciDetrazioneLavDip(TZqQueryCollection &query, TZqClientDataSet &deductions,
                                          TZqClientDataSet &person, TZqClientDataSet *variation, int payments);
  virtual bool HasDetrazioniFamiliari();
  virtual QString GetQueryCu(const QString &key);
  // Rate of IRAP, INPS or INAIL of the payroll record for the month.
  virtual double GetAliquotaContributo(TZqClientDataSet &person, int kind, int month);
  virtual double GetAliquotaINPSAggiuntiva();
  virtual bool IsINPSAggiuntivaDovuta(TZqClientDataSet &person, int month, int kind);
  virtual bool IsAggINPSDefault(int tipoNomina, double rate);
  virtual void CalcRecuperoINPSColl(TZqClientDataSet &variation, TZqClientDataSet &person, TZqClientDataSet &line);
  // Visibility, state and default of the accessory variation's checks; `inserting`
  // tells that the variation is a new record.
  virtual void SetupSplitPaymentCheck(int tipoNomina, int month, QObject *pre1996Check, QObject *splitPaymentCheck,
                                      bool inserting);
  virtual double GetAliquotaINPSColl(int tipoNomina, double rate);
  virtual int GetProgettoDefault();
  virtual bool HasGiorniDaLuglio();
  virtual int GetNumPagheDetrazioneFigli(int payments);
  // The family allowance ignores the children that the assegno unico covers.
  virtual void ApplyAssegnoUnico(int month, int &minorChildren, int &disabledMinorChildren, int &disabledAdultChildren);
  virtual bool HasBonus2022();
  virtual Currency CalcBonus2022(TZqQueryCollection &query, TZqClientDataSet &person, TZqClientDataSet &items,
                                 TZqClientDataSet &registration, TZqClientDataSet &lines);
  virtual Currency CalcEmolumentoUnaTantum(TZqClientDataSet &ccnlItems, int qarId);
  virtual Currency CalcUnaTantumAsti(TZqClientDataSet &salaryRow, TZqClientDataSet &ccnl, int plannedHours,
                                     int positionKind, int itemId, int qarId);
  virtual bool HasEsoneroIVS();
  virtual bool HasDecontribuzione();
  virtual void ApplyEsoneroIVS(TZqClientDataSet &items, TZqClientDataSet &lines, TZqClientDataSet &person,
                               TZqClientDataSet &variation, bool update);
  virtual void AddVociEsoneroIVS(TZqClientDataSet &items);
  // Item groups of the payment-run maintenance, as an SQL condition on COMR.
  virtual void GetFiltroGruppiComr(QString &text);
  virtual std::unique_ptr<TZqClientDataSet> CreateEsoneroIVSDataSet(int month, int cotId, int group);
  virtual Currency CalcAnticipoContratto(TZqClientDataSet &salaryRow, TZqClientDataSet &ccnlRows, int plannedHours,
                                         int qarId, int tipoNomina);
  virtual bool CheckDecontribuzioneMadri(TZqClientDataSet &person, QString &message);
  // The substitute tax on the accessory pay of a computed accessory variation:
  // the part of its IRPEF taxable that bears it moves from the IRPEF line to the
  // tax's own line. Nothing in the years without the tax.
  virtual bool HasImpostaSostitutivaAccessorio() { return false; }
  virtual void ApplyImpostaSostitutivaAccessorio(TZqClientDataSet &lines, TZqClientDataSet &variation,
                                                 TZqClientDataSet &person);
  // The same tax on the fixed and continuous allowances that a basic-pay
  // variation pays with the salary, read from the IRPEF taxable of each of its
  // items (`itemLines`), sharing the year's ceiling with the accessory pay.
  virtual void ApplyImpostaSostitutivaFissi(TZqClientDataSet &lines, TZqClientDataSet &variation,
                                            TZqClientDataSet &person, TZqClientDataSet &itemLines);

  // ---- shared by several years
  // Payments of the person in the year.
  static int GetNumPaghe(TZqClientDataSet &person);
  // GetNumPaghe, with a thirteenth payment for those paid twelve times.
  static int GetNumPagheConTredicesima(TZqClientDataSet &person);
  // The yearly income used for deductions and credits.
  static Currency GetRedditoAnnuo(TZqClientDataSet &person, TZqClientDataSet *lines);
  // Share of the year that one payment covers, as a fraction and as a number.
  static void GetQuotaGiorniPagamento(TZqClientDataSet &person, TZqClientDataSet &variation, qint64 &num, qint64 &den);
  static double GetQuotaGiorniPagamento(TZqQueryCollection &query, TZqClientDataSet &person,
                                        TZqClientDataSet &variation);
  // Days valid for tax of the variation itself.
  static int GetGiorniVariazione(TZqClientDataSet &variation);
  // Days valid for tax of the person's other registrations of the year, from the
  // month after the last adjustment up to the variation's month.
  static int GetGiorniAltreRegistrazioni(TZqQueryCollection &query, TZqClientDataSet &person,
                                         TZqClientDataSet *lastAdjustment, TZqClientDataSet &variation,
                                         const QString &filter);
  // Bracket lookup in a cached table, among its rows that satisfy `filter` in
  // the order of their upper bounds: true when a bracket holds the income, and
  // then its value column has been added to `amount`. The brackets are read
  // from the table once and again only after it changed; the table's filter is
  // turned off, its order is that of the upper bounds and its row is not the
  // bracket found.
  static bool FindScaglione(TZqClientDataSet &table, const QString &filter, Currency income, const QString &fromColumn,
                            const QString &toColumn, const QString &valueColumn, Currency &amount);
  // The bracket such a look-up found, as the credits' formulas read it.
  struct TScaglione {
    Currency value; // the value column
    Currency upper; // the upper bound
    int code = 0;   // the code column, which tells the formula
  };
  // The same look-up, giving back the bracket found (its code from `codeColumn`).
  static bool FindScaglione(TZqClientDataSet &table, const QString &filter, Currency income, const QString &fromColumn,
                            const QString &toColumn, const QString &valueColumn, const QString &codeColumn,
                            TScaglione &bracket);
  // The brackets of one look-up (always the same table, filter and columns)
  // kept by a caller that asks it at every payment: a copy of what the
  // look-ups above read, found again by the table's content stamp alone.
  struct TScaglioniNoti {
    struct Riga {
      Currency from, to, value;
      int code = 0; // 0 when the look-up asks for no code
    };
    qint64 dataset = -1; // of the content stamp the rows were read at; -1 for none
    quint64 version = 0;
    std::vector<Riga> rows;
  };
  // The two look-ups above, through the brackets kept in `known`.
  static bool FindScaglione(TScaglioniNoti &known, TZqClientDataSet &table, const QString &filter, Currency income,
                            const QString &fromColumn, const QString &toColumn, const QString &valueColumn,
                            Currency &amount);
  static bool FindScaglione(TScaglioniNoti &known, TZqClientDataSet &table, const QString &filter, Currency income,
                            const QString &fromColumn, const QString &toColumn, const QString &valueColumn,
                            const QString &codeColumn, TScaglione &bracket);

  // ---- the no-tax area and the family deductions
  static void OpenTabDeduzioni(TZqQueryCollection &table);
  static Currency CalcNoTaxArea(TZqClientDataSet &table, int days, Currency &basePart, bool proportional);
  // Coefficients keep four decimals, cut (not rounded).
  static double CalcCoeffNoTaxArea(TZqClientDataSet &table, TZqClientDataSet &person, Currency income,
                                   Currency deduction);
  static Currency ApplyCoefficiente(double coefficient, Currency amount);
  static double CalcCoeffDeduzione(TZqClientDataSet &person, Currency fixedAmount, Currency amount, Currency income);
  static Currency CalcDeduzioneRidotta(TZqClientDataSet &person, Currency fixedAmount, Currency amount, Currency income,
                                       double yearShare);

  // The withholding code of a line mapped onto a contribution kind (0: none).
  static int GetTipoContributo(int ritenuta);

  // The program's statement of the budget items of the year (it knows the
  // accounting link); without one the items in force in the financial year are read.
  static void SetSqlVociBilancio(std::function<QString()> sql);

private:
  int m_year;
};

// The rules of the current fiscal year; null before the first year is loaded.
extern TZunCalcolaAnno *CalcolaAnnoCorrente;

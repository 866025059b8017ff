#pragma once
// The shared class-method library of the pay calculations: one rounding and one
// percentage routine for every amount, the kinds of legal position and of
// withholding line, the withholding lines of a variation (rates, taxables from
// the grid, amounts, net), the IRPEF and regional-surcharge brackets and the
// monthly share of a CCNL amount.
//
// The library holds no state. Most routines are static; the two that a
// descendant library changes for its kind of pay (CalcRitenuta and
// SetImponibileRitenuta) are virtual, and the routines that call them are
// members, so that a calculation calls them on its own library's class object
// (Classe()) and the overrides take effect.
//
// "Line" is the current row of a client dataset of withholding lines (the
// columns of TVARR_VARRITENUTE plus the attributes of their code); "person" the
// current row of the payroll record; "variation" the current row of a variation.

#include "ZqCurrency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class TZqClientDataSet;
class TZqQuery;
class TMevCampiRiga;
class TMevCampiElenco;
// The fields of the lines and of the person that CalcRitenuta reads (MevUCalcoli.cpp).
struct TMevCampiRitenuta;

// The municipal surcharge of one municipality and year as its resolution sets
// it: one rate on the whole income, or progressive brackets; an exempt income
// up to which nothing is due and above which the whole income bears it.
struct TMevRegolaAddCom {
  struct Scaglione {
    Currency fino; // upper bound, included; 0 leaves the bracket open
    double aliquota = 0;
  };
  double aliquota = 0; // the single rate (no brackets)
  Currency esenzione;  // 0: none
  QList<Scaglione> scaglioni;

  // From the fields of the municipal table: ALIQUOTA "0,8", ESENZIONE "23000",
  // SCAGLIONI "15000=0,8;28000=0,8;=1,2" (empty: one rate). False when a text
  // is not one (the rule is then not used).
  static bool FromText(const QString &aliquota, const QString &esenzione, const QString &scaglioni,
                       TMevRegolaAddCom &out);
  // Whether the rule says more than one rate on the whole income does.
  bool IsComposta() const { return esenzione > Currency() || !scaglioni.isEmpty(); }
  // The surcharge on a yearly taxable; `rate` the rate of the last bracket
  // reached (0 when exempt).
  Currency Calcola(Currency taxable, double &rate) const;
};

class TMevCalcola {
public:
  virtual ~TMevCalcola() = default;
  // The class object of this library.
  static const TMevCalcola &Classe();

  // ---- money
  // The shares and roundings below are inline for the cases that need no
  // arithmetic (an amount that has no more decimals than asked, a share of 0
  // or 100 %): a calculation works out several per line of every payment,
  // most of them such.
  // Half away from zero to `decimals` decimals (0 to 4; 4 leaves the amount as it is).
  static Currency RoundCurrency(int decimals, Currency amount) {
    if (decimals >= 4)
      return amount;
    static constexpr int64_t kUnit[] = {10000, 1000, 100, 10};
    if (decimals >= 0 && amount.raw() % kUnit[decimals] == 0)
      return amount;
    return roundCurrency(decimals, amount);
  }
  // amount × perc / 100 to the fourth decimal; the amount itself when perc is exactly 100.
  static Currency CalcPercentualeEsatta(double perc, Currency amount) {
    if (perc == 100.0)
      return amount;
    // A share of nothing (a grid's 0 %, a line without a rate) is nothing.
    if (perc == 0.0)
      return Currency();
    return percentuale(perc, amount);
  }
  static Currency CalcPercentuale(int decimals, double perc, Currency amount) {
    return RoundCurrency(decimals, CalcPercentualeEsatta(perc, amount));
  }
  // value × perc / 100, unrounded; the value itself when perc is exactly 100.
  static double ApplyPercentuale(double perc, double value);
  // b − a, or 0 when that is negative.
  static Currency CalcDifferenzaPositiva(Currency a, Currency b) {
    const Currency d = b - a;
    return d < Currency() ? Currency() : d;
  }
  // The withholding less the deductions, floored at 0; unchanged when there are none.
  static Currency GetRitenutaNetta(Currency deductions, Currency withholding) {
    if (deductions.isZero())
      return withholding;
    return CalcDifferenzaPositiva(deductions, withholding);
  }
  // Refuses an amount that no payment can reach (EMevCalcola naming `what`).
  static void CheckImporto(Currency amount, const QString &what);
  // Refuses a month outside 1-12 (EMevCalcola).
  static void CheckMese(int month);

  // ---- legal positions
  static bool IsNonDipendente(int tipoNomina);
  static bool IsAutonomo(int tipoNomina);
  static bool IsLavoratoreAutonomo(int tipoNomina);
  static bool IsTipoGestioneSeparata(int tipoNomina);
  static bool IsCollOccasionale(TZqClientDataSet &person);
  // Lists of legal positions for SQL IN lists.
  static QString GetTipiNominaGestioneSeparata();
  static QString GetTipiNominaNonDipendenti();
  static QString GetTipiNominaAutonomi();
  static QString GetTipiNominaCoCoCo();

  // ---- kinds of withholding line
  static bool IsRitenutaFiscale(TZqClientDataSet &line);
  static bool IsRitenutaPrevidenziale(TZqClientDataSet &line);
  static bool IsAddizionale(TZqClientDataSet &line);
  static bool HasFondoPensione(TZqClientDataSet &line);
  // Whether the line applies; positions `codes` (rate rows or grid rows) on its code.
  static bool IsRitenutaInGriglia(TZqClientDataSet &line, TZqClientDataSet &codes);
  // The same on fields already found: `code` is the line's code, `codeField`
  // the position of IRICEID in the set of the codes.
  static bool IsRitenutaInGriglia(const TMevCampiRiga &line, int code, const TMevCampiElenco &codes, int codeField);
  // Whether a tax line is due for the variation.
  static bool IsRitenutaFiscaleDovuta(TZqClientDataSet &line, TZqClientDataSet &variation);
  // The withholding code that carries the IRPEF taxable of an IRPEF kind (0 for none).
  static int GetCodiceRitenutaIrpef(int irpefKind);

  // ---- part time
  static bool IsOrarioParziale(TZqClientDataSet &row, const QString &prefix, int plannedHours);
  static bool IsOrarioParzialeAsti(TZqClientDataSet &row, int irpefKind, int plannedHours);

  // Positions the dataset on the first row whose integer field holds the value
  // (a scan that allocates nothing); when no row does, the cursor stays put.
  static bool LocateCodice(TZqClientDataSet &ds, const QString &field, int value);

  // Every parameter of the query that has a same-named field takes its value.
  static void AssignParams(TZqQuery &query, TZqClientDataSet &ds);

  // ---- withholding lines
  static void SetAliquotaAddizionale(TZqClientDataSet &line, TZqClientDataSet &person);
  // Taxable of the line (in edit) from the grid row of `code` (0 = the line's own).
  static void SetImponibileDaGriglia(TZqClientDataSet &line, TZqClientDataSet &grid, int code, Currency amount);
  static void ApplyRitenuteSempre(TZqClientDataSet &lines, TZqClientDataSet &grid, Currency amount,
                                  TZqClientDataSet &variation);
  // INPS base of an occasional worker (legal position 15), 0 for everyone else.
  static Currency CalcImponibileOccasionale(TZqClientDataSet &lines, TZqClientDataSet &variation, TZqQuery &query,
                                            TZqClientDataSet *items, TZqClientDataSet &rates, TZqClientDataSet &person);
  // One line (in edit): its amounts; with `reducesIrpef` the employee contribution
  // is taken off the IRPEF taxable. `campi`, when given, holds the fields of
  // these datasets: CalcRitenutePrevidenziali finds them once for all its
  // lines. A library that overrides this may ignore it.
  virtual void CalcRitenuta(TZqClientDataSet &line, TZqClientDataSet &person, Currency amount, bool reducesIrpef,
                            Currency &irpefTaxable, const TMevCampiRitenuta *campi = nullptr) const;
  // Separate-management rule (collaborators, occasional workers): the client pays
  // two thirds and the worker one third of the contribution on `base`.
  static void CalcRitenutaGestioneSeparata(TZqClientDataSet &line, int extraPerc, Currency base);
  // Puts the IRPEF taxable on the line that carries the IRPEF of the kind.
  virtual void SetImponibileRitenuta(TZqClientDataSet &lines, int irpefKind, Currency taxable) const;
  // Every social-security line; returns the IRPEF taxable left after the contributions.
  Currency CalcRitenutePrevidenziali(TZqClientDataSet &lines, TZqClientDataSet &person, Currency base,
                                     Currency irpefTaxable, TZqClientDataSet &variation) const;
  static void CalcRitenuteFiscali(TZqClientDataSet &lines, TZqClientDataSet &grid, TZqClientDataSet &variation);
  static void CalcRitenutaFiscale(TZqClientDataSet &line, TZqClientDataSet &variation, TZqClientDataSet *regional,
                                  TZqClientDataSet *person, double perc, Currency employeeTaxable, Currency base);
  // Gross less the net withholding of every line; "Netto negativo" when it drops
  // below 0 and that is not allowed.
  static Currency CalcNetto(TZqClientDataSet &lines, bool allowNegative, Currency gross);
  // Writes every line with QRY_VARR_INS.
  static void InsertRitenute(TZqClientDataSet &lines, TZqClientDataSet *variation, TZqQuery &query,
                             TZqClientDataSet *workRow, TZqClientDataSet *registration);
  // The same for the lines of several sets, in their order, written together:
  // a registration's line sets go in one batch of rows rather than one each.
  static void InsertRitenute(const QList<TZqClientDataSet *> &lineSets, TZqClientDataSet *variation, TZqQuery &query,
                             TZqClientDataSet *workRow, TZqClientDataSet *registration);

  // ---- brackets
  // IRPEF on `taxable` by the yearly brackets divided over `payments`; `brackets`
  // is loaded with QRY_IRPF of the year when it is not open and kept open.
  static Currency CalcIrpefScaglioni(int payments, TZqClientDataSet &brackets, double &rate, int anfId,
                                     Currency taxable);
  static Currency CalcAddizionaleRegionale(TZqClientDataSet &person, TZqClientDataSet &regional, double &rate,
                                           Currency taxable);
  static Currency CalcAddRegScaglioni(int table, TZqClientDataSet &regional, double &rate, Currency taxable);
  static Currency CalcAddRegAliquotaUnica(int table, TZqClientDataSet &regional, double &rate, Currency taxable);
  // The rule of the municipal surcharge of the person's municipality in the
  // person's year, installed by the module that keeps the municipal table:
  // false when there is none beyond the payroll record's single rate (a rate
  // typed by hand, a municipality of one rate, no table).
  using TRegolaAddComunale = std::function<bool(TZqClientDataSet &person, TMevRegolaAddCom &rule)>;
  static TRegolaAddComunale RegolaAddComunale;
  // The day the municipality of the residence of a payroll record's person
  // published its resolution of a year, installed by the same module: nothing
  // when its table cannot tell (no table, one without the dates, a rate typed
  // by hand), an invalid date when the year has no resolution of its own.
  using TPubblicazioneAddComunale = std::function<std::optional<QDate>(int acomId, int year)>;
  static TPubblicazioneAddComunale PubblicazioneAddComunale;
  // The year-end adjustments of a payroll record (QRY_CONG_PREC).
  static void OpenCongPrec(int acomId, TZqClientDataSet &target);

  // ---- collective agreement
  static Currency CalcImportoCCNL(TZqClientDataSet &ccnl, int qarId, int item, bool times12);
  static Currency CalcQuotaMensile(bool times12, int item, double perc, Currency yearly);

  // ---- dates and datasets
  static bool IsMeseUtile(const QDate &end, const QDate &start);
  static qint64 SumCampo(TZqClientDataSet &ds, const QString &field);
  static QDate GetData2006();

private:
  // The arithmetic of RoundCurrency and CalcPercentualeEsatta.
  static Currency roundCurrency(int decimals, Currency amount);
  static Currency percentuale(double perc, Currency amount);
};

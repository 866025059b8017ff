#pragma once
// The program's own class-method library over the shared TMevCalcola: rates of
// the withholding lines, the net of a variation, salary data and item rows, the
// pay-register row and its dependent rows, payment texts and payment counts,
// the guards of the liquidation groups and the days valid for tax.
//
// The calculation libraries of basic pay, accessory pay and collaborators
// derive from it; a calculation calls the routines on its own library's class
// object (Classe()) so that the virtual ones dispatch to that library.

#include "MevUCalcoli.h"

#include <QList>
#include <QString>
#include <QVariant>

class QObject;
class TZqClientDataSet;
class TZqQuery;
// The fields of the lines, rate rows, variation and person that the rates of
// the lines read (zunUCalcoli.cpp).
struct TzunCampiAliquote;

// The payslips of a run, for the liquidation guards: either a list of payroll
// record ids or the IACOMID column of a dataset. The caller owns both.
class TZunElencoCed {
public:
  void SetDataSet(TZqClientDataSet *ds) { m_dataSet = ds; }
  void SetList(const QList<int> *ids) { m_list = ids; }
  // The ids joined by commas (the list when it has items, else the dataset's).
  QString GetElencoIds() const;

private:
  TZqClientDataSet *m_dataSet = nullptr;
  const QList<int> *m_list = nullptr;
};

class TzunCalcola : public TMevCalcola {
public:
  static const TzunCalcola &Classe();

  // ---- rates, lines and net
  // round(x × 100) / 100 with half to even, for rates and quantities.
  static double RoundTo2(double x);
  static bool IsRitenutaIrpef(TZqClientDataSet &line);
  // Whether the line is IRPEF or a surcharge (codes 7 to 10).
  static bool GetTipoRitenuta(TZqClientDataSet &line);
  static bool IsOrarioParzialeRiga(TZqClientDataSet &row, const QString &prefix, int plannedHours);
  // Both rates of a line (in edit) from the rate rows and the person.
  // `campi`, when given, holds the fields of these datasets: SetAliquote finds
  // them once for all its lines. A library that overrides this may ignore it.
  virtual void SetAliquotaRitenuta(TZqClientDataSet &line, TZqClientDataSet &rates, TZqClientDataSet &variation,
                                   TZqClientDataSet &person, const TzunCampiAliquote *campi = nullptr) const;
  void SetAliquote(TZqClientDataSet &lines, TZqClientDataSet &rates, TZqClientDataSet &variation,
                   TZqClientDataSet &person) const;
  // Whether SetAliquotaRitenuta, called by SetAliquote, puts the line in edit
  // itself at the first rate that changes (so that a line whose rates stay
  // is neither edited nor posted). A library whose SetAliquotaRitenuta
  // expects the line already in edit returns false.
  virtual bool RatesEditOnChange() const { return true; }
  // A surcharge line of a closing variation, with the taxable of the earlier payments of the year.
  static void CalcRitenutaFiscaleChiusura(TZqClientDataSet &line, TZqClientDataSet &variation,
                                          TZqClientDataSet *regional, TZqQuery &query, int closingMonth, double perc,
                                          Currency employeeTaxable, Currency base, TZqClientDataSet &person);
  // Net of a variation: lines, other withholdings, deduction and addition items, adjustment.
  static Currency CalcNettoVariazione(TZqClientDataSet &lines, TZqClientDataSet *otherRows,
                                      TZqClientDataSet *adjustment, TZqClientDataSet *items, Currency gross);
  static void UpdateRitenute(TZqClientDataSet &lines, TZqQuery &query);

  // ---- IRPEF
  static Currency CalcIrpefScaglioni(int payments, TZqClientDataSet &brackets, double &rate, Currency taxable);
  static void UpdateAliquotaMassima(TZqClientDataSet &lines, TZqClientDataSet *adjustment, TZqQuery &query,
                                    TZqClientDataSet &person);
  static void LimitaDetrazioni(TZqClientDataSet &lines);

  // "SURNAME Name" of a payroll record's person, as a refusal names her: from
  // the row when it carries them, else read by its IACOMID; the record's
  // number ("Scheda 1000012") when no person is found.
  static QString NomePersona(TZqClientDataSet &person);

  // ---- amounts and times
  static Currency CalcImportoOre(int hours, int minutes, int &totalMinutes, Currency hourlyRate);
  static Currency CalcImportoOreMinuti(int minutes, Currency hourlyRate);
  static int GetDurataRapporto(TZqClientDataSet &person);
  static int GetNumPagheRapporto(TZqClientDataSet &person, int days);
  static int GetNumPagheDefault(int tipoNomina);
  static int GetNumPagheDefaultRiga(TZqClientDataSet &person);
  static double GetAliquotaCollaboratore(TZqQuery &query, bool covered, TZqClientDataSet &person);
  static int GetNumPagateColl(TZqQuery &query, TZqClientDataSet &person, TZqClientDataSet &variation);
  static Currency GetAcconti(int varmId, TZqQuery &query);
  static Currency GetTotaleConguaglio(TZqClientDataSet &adjustment);
  static Currency GetConguaglioRitenuta(TZqClientDataSet &line, TZqClientDataSet *adjustment);

  // ---- salary data and items
  // The salary-data row of a person and month (none when the month has no
  // salary data), at its first row: every reader of the month's salary data
  // takes it from here. Inside a payslip run it is read once for the steps of
  // the person's calculation; whoever writes salary data calls AstiScritti,
  // so that the steps after the write read it again.
  static void OpenAstiCalc(TZqClientDataSet &target, int acomId, int month);
  static void AstiScritti();
  static bool IsPartTimeAsti(TZqClientDataSet &target, int acomId, int month);
  static void OpenAstiMese(TZqClientDataSet &target, int acomId, int cosId, int month);
  static void OpenContiCot(TZqClientDataSet &target, int cotId);
  static int GetVoceRiferimento(int item);
  static bool IsVoceRiferita(TZqClientDataSet &itemRow);
  static bool IsVoceGruppoIIS(int item);
  static bool IsInpsDelRegime(TZqClientDataSet &line, bool partTime);
  static int GetUserCodeVoce(int item);
  static void FilterVoce(TZqClientDataSet &ds, int item);
  static void CopyVoceAsti(TZqClientDataSet &target, TZqClientDataSet &salaryItem, int days);
  // The family-allowance item of the month, unless the rows already carry it.
  static void BuildVociAsti(TZqClientDataSet &items, TZqClientDataSet &salaryItems, int acomId, int month, int item,
                            int days);
  static void InsertVociCorm(int id, int cotId, const QString &trailingFilter, const QString &regsCondition,
                             TZqQuery &query, int varmId, int acomId);
  static void InsertVociCormGruppo(int groupSelector, int varmId, double esonero, const QDate &start, const QDate &end,
                                   TZqQuery &query, int cosId, int cotId);
  static void SetVoceVariazione(TZqQuery &query, TZqClientDataSet &variation, double esonero, Currency amount, int item,
                                TZqClientDataSet &items);
  static void SetVoceBonus(TZqQuery &query, TZqClientDataSet &person, Currency amount, TZqClientDataSet &items);
  // Writes the amount on the stored variation's row of the item, adding the
  // rows of the item's group first; false when the type has no such item.
  static bool InsertVoceVariazione(TZqQuery &query, TZqClientDataSet &variation, double esonero, Currency amount,
                                   int groupSelector, int item);
  // The credit on its item, or an error naming the item when the type lacks it.
  static void InsertVoceBonus(TZqQuery &query, TZqClientDataSet &variation, Currency amount);
  static int GetVoceBonus(TZqClientDataSet &row);

  // ---- pay register
  // Inserts the register row; its new id goes to IREGSID of `regValues`.
  void InsertRegistrazione(TZqQuery &query, TZqClientDataSet &source, bool imported, int group, int partTime,
                           bool multiProject, int projectId, int totalMinutes, TZqClientDataSet &person,
                           TZqClientDataSet &regValues, TZqClientDataSet &variation) const;
  // Sets the DMA period of the register row being inserted (none for this library).
  virtual void AssignPeriodoDMA(TZqQuery &query, TZqClientDataSet &variation) const;
  static void GetIdRegistrazione(TZqQuery &query, TZqClientDataSet &source, TZqClientDataSet &regValues);
  static void DeleteRegistrazione(TZqQuery &query, TZqClientDataSet &source);
  static void InsertRitenuteVarie(TZqClientDataSet &otherRows, TZqClientDataSet *variation, TZqQuery &query,
                                  TZqClientDataSet &registration);
  static void InsertDetrazioni(TZqClientDataSet &deductions, TZqClientDataSet *registration, TZqQuery &query);
  static void InsertConguaglio(TZqClientDataSet &adjustment, TZqClientDataSet *variation, TZqQuery &query,
                               TZqClientDataSet *registration);
  static void OpenDetrazioniPersona(TZqClientDataSet &deductions, TZqClientDataSet &person);
  // The value every row of the dataset shares in `field`; `def` (and false) when they differ or it is null.
  static bool GetValoreComune(TZqClientDataSet &ds, const QString &field, QVariant &value, const QVariant &def);

  // ---- person and payment
  static int OpenIstitutoCassiere(TZqClientDataSet &target);
  static void GetModalitaPagamento(TZqClientDataSet &person, TZqClientDataSet &bankRows, QString &coordinates,
                                   QString &text, TZqClientDataSet &branch);
  static void GetDescModalitaPagamento(TZqClientDataSet &person, QString &text);
  // The coordinates alone of GetModalitaPagamento: the IBAN of a foreign
  // bank, the account's country, check digits, ABI, CAB and number, empty for
  // any other payment; `branch` is read for an account when it is not open.
  static QString CoordinatePagamento(TZqClientDataSet &person, TZqClientDataSet &branch);

  // ---- liquidation groups and their dependents
  static bool IsEsecuzioneDefinitiva(TZqClientDataSet &params);
  static bool TestLiquidazione(TZqQuery &query, TZqClientDataSet &params, QString &groups, bool &exports, bool &f24,
                               bool &commitments, const TZunElencoCed *payslips);
  static void ConfirmDeleteLiquidazione(TZqQuery &query, TZqClientDataSet &params, QString &groups,
                                        const TZunElencoCed *payslips);
  static void DeleteLiquidazioniGruppi(TZqQuery &query, TZqClientDataSet &params, const QString &groups);
  static void DeleteLiquidazione(TZqQuery &query, TZqClientDataSet &params, const TZunElencoCed *payslips);
  static void DeleteLiquidazioneSeEsecuzione(TZqQuery &query, TZqClientDataSet &params, const TZunElencoCed *payslips);
  // A window owning the parameter row "cdsParametri".
  static void DeleteLiquidazioneDaForm(QObject *window);
  static void ChangeDataPagamento(TZqQuery &query, TZqClientDataSet &params);

  // ---- days valid for tax
  static int GetFiltroCampo(const QString &alias, int id, int month, int days);
  static int GetGiorniPerFisco(const QString &alias, int month, int days, int id);
  static int GetGiorniPerFiscoMese(TZqClientDataSet &person, int month);
  static int GetGiorniPerFiscoPeriodo(TZqQuery &query, int acomId, const QString &filter, int lastMonth,
                                      int firstMonth);
  static int GetAssenze(TZqQuery &query, const QString &idColumn, const QString &kind, int id);
  static int GetAssenzePeriodo(TZqQuery &query, int acomId, const QString &kind, const QString &filter, int lastMonth,
                               int firstMonth);
};

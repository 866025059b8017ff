#pragma once
// The basic-pay calculation module: the fundamental pay (family 10001) and the
// IIS pay (family 10002) that the school pays itself. From the item rows of a
// variation to the withholding lines of each item and of the variation (with
// INPS data, deductions and surcharges); a new variation of a month from the
// salary data; the payslip of a month and its registration
// (zunMFondCalcolaCedolino.cpp, with the year-end adjustment); the closing
// with the 13th month and the holidays (zunMFondCalcolaChiusura.cpp).
//
// The operations are virtual: the companion program's arrears module derives
// from this class and reads its own rows. Every entry point that writes runs
// in one transaction scope joining the caller's, so that a failure leaves the
// database as it was.

#include "zunMCalcola.h"

#include <QDate>

class TZqClientDataSet;
class TZqQueryCollection;

class TdmZunFondCalcola : public TdmZunCalcola {
  Q_OBJECT
public:
  explicit TdmZunFondCalcola(QObject *owner = nullptr);
  ~TdmZunFondCalcola() override;

  // Employees only: the registrations of the non-employee legal positions are left out.
  QString GetFiltroTipiNomina() override;
  // Basic-pay register items carry no taxable of their own.
  Currency GetImportoVoce(TZqClientDataSet &item, TZqClientDataSet &registration) override;
  // The base of a rate-based various withholding: the gross of the items it
  // applies to, less, for union dues, the employee amounts of those items' lines.
  void CalcRitenuteVarie(TZqClientDataSet &items, TZqClientDataSet *itemLines, Currency &base,
                         TZqClientDataSet &withholding) override;

  // ---- the module's own operations
  // The divisor of the yearly IRPEF brackets for one basic-pay payment of the
  // person (the payslip's, which zuncalcola shows as well): the months of the year.
  static int GetPagheScaglioni(TZqClientDataSet &person);
  // Useful days of a period row: its days, or the share of them that the served
  // hours cover for a part-time period with planned hours.
  virtual double GetGiorniUtiliPeriodo(TZqClientDataSet &period);
  // Whether a withholding line applies to the variation (part-time flag).
  virtual bool CalcPeriodiPartTime(TZqClientDataSet &line, TZqClientDataSet &variation);

  // ---- entry points
  // Closes every dataset of the module.
  virtual void CloseDataSets();
  // Rates of the person's legal position for the current year into xqcRica.
  virtual void OpenAliquote(TZqClientDataSet &person);
  // The grid of the compensation type for the person (and the item, when > 0) into xqcCogr.
  virtual void OpenGriglia(int cotId, TZqClientDataSet &person, int item);
  // Withholding lines of the current item (the lines hold that item's lines only).
  virtual void CalcRitenuteVoce(TZqClientDataSet &itemLines, TZqClientDataSet &items, TZqClientDataSet &variation,
                                int cotId, bool partTime, int irpefKind, TZqClientDataSet &person);
  // The same with the grid and the rates already read (a caller that computes
  // many registrations of one person reads them once).
  void CalcRitenuteVoceDa(TZqClientDataSet &itemLines, TZqClientDataSet &items, TZqClientDataSet &variation,
                          TZqClientDataSet &grid, TZqClientDataSet &rates, bool partTime, int irpefKind,
                          TZqClientDataSet &person);
  // Lines of every item into cdsVarrTutte; items of gross 0 are skipped unless
  // `allItems` or their code is always computed.
  virtual void CalcRitenuteVoci(TZqClientDataSet &variation, TZqClientDataSet &items, bool allItems,
                                TZqClientDataSet &person);
  // Recomputes the given per-item lines of the variation's items and stores them by id.
  virtual void CalcVociVariazione(TZqClientDataSet &itemLines, TZqClientDataSet &items, int varmId,
                                  TZqClientDataSet &person);
  // The IVS exemption of a stored variation from all its item rows and all
  // their stored lines, written to its exemption rows: for a caller that
  // computed some of its items only (a filtered item set leaves it alone).
  virtual void CalcEsoneroVariazione(int varmId, TZqClientDataSet &person);
  // Builds and inserts the lines of every item (callers delete the old ones first).
  virtual void RicalcolaVariazione(TZqClientDataSet &items, TZqClientDataSet &person, bool allItems,
                                   TZqClientDataSet &variation);
  virtual void RicalcolaVariazioneById(TZqClientDataSet &items, TZqClientDataSet &person, int varmId);
  // Deletes the variation's lines, its computed credit items and its adjustment.
  virtual void DeleteRitenuteVariazione(int varmId);
  virtual void UpdateCongVariazione(int varmId, int kind);
  // The variation's basic-pay lines (one per code) into `lines`.
  virtual void OpenPeriodiVariazione(TZqClientDataSet &variation, TZqQueryCollection &lines);

  // ---- withholdings and INPS data of a variation
  // The variation lines from the per-item lines (read from the database when
  // none are given), the various withholdings, deductions, IRPEF, surcharges,
  // stored when the variation is. False, with nothing done, when the variation
  // already has lines and `recompute` is not 1.
  virtual bool CalcRitenuteVariazione(TZqClientDataSet &variation, TZqClientDataSet &items, int recompute,
                                      TZqClientDataSet *itemLines, TZqClientDataSet &person);
  // The INPS minimum on lines 3 and 13; true when either took it.
  virtual bool CalcMinimaleINPSVariazione(TZqClientDataSet &lines, TZqClientDataSet &variation,
                                          TZqClientDataSet &person);
  // The INPS rows of the variation in xqcVain (not stored).
  virtual void CalcDatiINPSVariazione(TZqClientDataSet &variation, TZqClientDataSet &person, bool ask);
  // Recomputes and updates the variation's INPS rows from its periods.
  virtual void CalcDatiINPS(int varmId, TZqClientDataSet &person);
  // Aligns the variation's part-time flag with its only period (with several
  // periods the variation's own flag stands).
  virtual void UpdatePartTime(TZqClientDataSet &variation);
  // Computes and inserts the INPS rows of a stored variation (none for collaborators).
  virtual void InsertDatiINPS(TZqClientDataSet &person, int varmId, bool ask);

  // ---- a new variation of a month, from the salary data
  // Defaults of a new variation row (in insert or edit) of the month: person,
  // year, part time and, for the salary family, 30 days (0 TFR days for an
  // appointment to the end of the lessons) and the month's dates.
  virtual void InitVariazione(TZqClientDataSet &variation, TZqClientDataSet &person, int month, int cosId);
  // The salary-data items of the month that the variation's compensation type
  // pays into `items` (30 days each), the appointment items that suit the person
  // and the family allowance. For basic pay an item with an amount that the type
  // does not pay refuses the person (EMevCalcola naming the item): the salary
  // data, IIS included, are paid whole or not at all.
  virtual void CreaVociDaAsti(TZqClientDataSet &variation, TZqClientDataSet &items, TZqClientDataSet &person,
                              int cosId);

  // ---- one-off contract amount (paid only in 2010)
  virtual void CalcVociUnaTantum(TZqClientDataSet &variation, TZqClientDataSet &person, TZqClientDataSet &itemLines,
                                 TZqClientDataSet &items);
  virtual void BeforeUnaTantum() {}
  // A one-off period row without a service period (IVAPEID null) takes the salary
  // data of its month (IMESID, IACOMID) for its days.
  virtual void CompletaPeriodoUnaTantum(TZqClientDataSet &row);
  virtual int GetQualificaUnaTantum(TZqClientDataSet &row);
  // Loads the statement of the one-off period rows into xqcUnaTantum.
  virtual void PrepareQueryUnaTantum();
  // The one-off amount of a contract kind (1 teachers, 2 other staff) due to a
  // person: the qualification's amount spread over its days, times the useful
  // days of the person's periods (the variation's own included when > 0).
  // 0 when no one-off amount of the kind exists.
  Currency CalcUnaTantum(int contractType, int acomId, int varmId);

  // ---- what the office confirms (no window here: a program or a test derives
  // and asks; the defaults keep the computed values)
  // "Dati INPS": weeks and days of the INPS line of a salary variation.
  virtual void ConfermaDatiINPS(TZqClientDataSet &variation, int &weeks, int &days);
  // "Datore di lavoro precedente": the previous employer's values of the adjustment row (in edit).
  virtual void ChiediDatorePrecedente(TZqClientDataSet &adjustment);
  // "Ferie": the holiday days to pay, from those accrued and taken.
  virtual double ChiediGiorniFerie(double days, double taken, const QDate &stop);
  // "Prospetto tredicesima": the 13th-month breakdown by rate period.
  virtual void MostraProspetto13ma(TZqClientDataSet &rates);

  // ---- closing (13th month and holidays)
  // Computes the closing items 10011, 10012, 10014 and 10015 of the variation,
  // spreads the 13th month onto their contribution lines and marks the
  // variation as a closing; all or nothing.
  virtual void CalcChiusura(TZqClientDataSet &variation, TZqClientDataSet &person, bool ask,
                            TZqClientDataSet &itemLines, TZqClientDataSet &items);
  virtual void LoadChiusura(TZqClientDataSet &variation, TZqClientDataSet &person, int previousClosing);
  // The variation's own periods and reductions (a 30-day period from the
  // salary data when it has none) into xqcVape / xqcVard.
  virtual void CalcGiorniVariazione(TZqClientDataSet &variation, TZqClientDataSet &person);
  virtual void CalcPeriodiVariazione(TZqClientDataSet &variation, TZqClientDataSet &person, int days);
  virtual void OpenCCNLComr(int seniority);
  virtual TZqQueryCollection *GetCCNLCollection();
  virtual Currency CalcChiusuraOreEccedenti(TZqClientDataSet &variation, TZqClientDataSet &items, int previousClosing);
  // Days and amount of the holidays to pay.
  virtual void CalcFerie(TZqClientDataSet &variation, TZqClientDataSet &items, bool ask, int previousClosing,
                         TZqClientDataSet &person, double &days, Currency &amount);
  virtual double CalcImportoFerie(double serviceDays, TZqClientDataSet &person);
  virtual double CalcGiorniFerieStorico(TZqClientDataSet &person, TZqClientDataSet &variation, int previousClosing);

  // ---- payslip and registration
  // The payslip of the person and month of `run` (IACOMID, IANFID, IMESID,
  // ICOTID): from the stored variation, or from the month's salary data when
  // there is none; nothing is written but what the variation's own first
  // calculation stores. "Compenso nullo" without items, "Netto negativo" below 0.
  virtual void BuildCedolino(TZqClientDataSet &run, TZqClientDataSet &runParams);
  // Registers what BuildCedolino left, in place of an earlier registration of
  // the same person, year, month and type, all or nothing.
  virtual void RegistraVariazione(TZqClientDataSet &run, TZqClientDataSet &person, TZqClientDataSet *payslip,
                                  TZqClientDataSet &runParams);

  // ---- year-end adjustment
  // The adjustment of the variation (kind 2), stored with its computed items;
  // an existing one is recomputed only when asked and confirmed. All or nothing.
  virtual void CalcConguaglio(TZqClientDataSet &variation, TZqClientDataSet &person, bool ask, TZqClientDataSet &items);

  // ---- components
  TZqQueryCollection *cdsVarm = nullptr;           // the variation being computed
  TZqQueryCollection *cdsVacr = nullptr;           // its items
  TZqClientDataSet *cdsCedRegs = nullptr;          // payslip header
  TZqClientDataSet *cdsCedVarrPerc = nullptr;      // payslip contribution lines by code and percentage
  TZqQueryCollection *xqcVape = nullptr;           // service periods of the variation or the closing
  TZqQueryCollection *xqcVard = nullptr;           // their reductions
  TZqClientDataSet *cdsVapeChiusura = nullptr;     // periods since the previous closing
  TZqClientDataSet *cdsVardChiusura = nullptr;     // their reductions
  TZqClientDataSet *cdsPeriodiChiusura = nullptr;  // periods grouped by qualification and hours
  TZqClientDataSet *cdsRiceChiusura = nullptr;     // per group and code, useful and reduced days
  TZqClientDataSet *cdsRateiTredicesima = nullptr; // 13th month by rate period
  TZqClientDataSet *cdsRiceRatei = nullptr;        // per rate period and code, the months counted
  TZqQueryCollection *xqcTaco = nullptr;           // absence types
  TZqQueryCollection *xqcTacoRice = nullptr;       // absence reductions by withholding code
  TZqQueryCollection *xqcCCNLInt = nullptr;        // CCNL amounts by qualification and item
  TZqClientDataSet *cdsVarrTutte = nullptr;        // the lines of all items
  TZqQueryCollection *xqcVacrVarr = nullptr;       // the lines of one item
  TZqQueryCollection *xqcVarr = nullptr;           // the lines of the variation
  TZqQueryCollection *xqcAcom = nullptr;           // the person
  TZqQueryCollection *xqcRica = nullptr;           // rates of the legal position and year
  TZqQueryCollection *xqcCogr = nullptr;           // the grid of the compensation type
  TZqQueryCollection *xqcRiva = nullptr;           // items a various withholding applies to
  TZqQueryCollection *xqcVarrChiusura = nullptr;   // the lines taxed at the maximum rate
  TZqQueryCollection *xqcRerv = nullptr;           // the various withholdings of the payment
  TZqQueryCollection *xqcADet = nullptr;           // the deductions row of the variation
  TZqQueryCollection *xqcVain = nullptr;           // INPS data of the variation
  TZqQueryCollection *qquAsti = nullptr;           // salary data of the month
  TZqQueryCollection *xqcUnaTantum = nullptr;      // the periods a one-off amount is spread over

protected:
  // For the modules built on basic pay, which are not the global basic-pay module.
  TdmZunFondCalcola(QObject *owner, bool global);

private:
  void completaUnaTantum();
  int m_idctId = 0;               // contract kind of the one-off amount being computed
  bool m_unaTantumPronta = false; // xqcUnaTantum holds its statement
  void apriVariazione(int varmId);
  void controllaPosizione(TZqClientDataSet &person);
  void righeDaVoci(TZqClientDataSet &variation, TZqClientDataSet &person, TZqClientDataSet &itemLines,
                   TZqClientDataSet &items);
  void riduciScioperi(TZqClientDataSet &lines, TZqClientDataSet &variation, TZqClientDataSet &items);
  bool trattenuta(TZqClientDataSet &items);
  void apriDatiINPS(int varmId);
  int famiglia(TZqClientDataSet &variation);
  // The steps of BuildCedolino.
  void apriTestataCedolino(int acomId, const QVariant &anfId, int month, int cotId);
  void apriPersonaCedolino(int acomId);
  int apriVariazioneCedolino(int acomId, const QVariant &anfId, int month, int cotId); // the variation's ICOSID
  void testataDaVariazione();
  void leggiVociCedolino();
  void vociCedolino(TZqClientDataSet &runParams, int cosId);
  void righeVociCedolino();
  void lordoCedolino();
  void ritenuteVarieCedolino();
  void conguaglioEBonusCedolino(int cosId);
  void nettoCedolino();
  void totaliCedolino();
  void righeContributiCedolino();
  Currency baseMensile(int qarId, int item, TZqClientDataSet *group);
  void tredicesimaGiorni(TZqClientDataSet &itemLines, TZqClientDataSet &items, Currency &salaryDue,
                         Currency &salaryWhole, Currency &iisDue, Currency &iisWhole);
  void tredicesimaRatei(TZqClientDataSet &itemLines, TZqClientDataSet &items, bool ask, Currency &salaryDue,
                        Currency &salaryWhole, Currency &iisDue, Currency &iisWhole, Currency &extra);
  double riduzioni13ma(TZqClientDataSet &period, TZqClientDataSet *lines, bool byType, double *reduced = nullptr);
  void gruppiChiusura(bool byMonth);
  Currency importoRatei(Currency amount, int rates, double reducedDays);
  Currency oreEccedentiRatei();
  bool m_nuova = false;                   // the payslip's variation is not stored
  TZqClientDataSet *m_chiusura = nullptr; // the variation being closed
};

extern TdmZunFondCalcola *dmZunFondCalcola;

#pragma once
// The payslip module: how a month's pay becomes final. For one month,
// compensation type and registration group it builds each chosen employee's
// payslip from the month's variations, prints it and, in execution, registers
// it with the printed payslip stored beside the registration; in simulation it
// only prints (each payslip marked); in reprint it prints the stored payslips.
// It also prints the monthly summary of the Libro Unico del Lavoro.
//
// Each employee is one transaction: the recomputed variations, the
// registration, the LUL number and the stored payslip are written together or
// not at all. A failure leaves the previous registration as it was and the
// employee's payslip out of the print; a simulation rolls the employee's
// transaction back once the payslip is built, so that nothing stays written.
// Within the run each employee is a savepoint of the run's transaction,
// stored for good as soon as the employee is registered (TzunCorsaCalcolo):
// another desk sees every registration at once.
//
// The payslip record cdsCedolino is also the format of the stored payslips:
// its fields, their order, types and sizes must not change.

#include "zunMRptBase.h"
#include "zunUSpesaIstituto.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

#include <exception>
#include <functional>
#include <memory>

class TzunCorsaCalcolo;

class TZqfrDBDataSet;
class TZqQuery;
class TZqQueryCollection;
class TZqRptSelectForm;
class TZqTransaction;
class TzunRigaReport;

// What the payslip run asks of the basic-pay module: the payslip datasets of
// a person and month, and the registration.
class TzunCedolinoFond {
public:
  virtual ~TzunCedolinoFond() = default;
  virtual void CloseDataSets() = 0;
  virtual void BuildCedolino(TZqClientDataSet &row, TZqClientDataSet &params) = 0;
  virtual void RegistraVariazione(TZqClientDataSet &row, TZqClientDataSet &person, TZqClientDataSet &payslip,
                                  TZqClientDataSet &params) = 0;
  // What BuildCedolino gave (the registration row, the variation row, ...).
  virtual TZqClientDataSet *Registrazione() = 0;
  virtual TZqClientDataSet *Variazione() = 0;
  virtual TZqClientDataSet *Voci() = 0;
  virtual TZqClientDataSet *RitenuteVarie() = 0;
  virtual TZqClientDataSet *Ritenute() = 0;
  virtual TZqClientDataSet *RitenuteAliquota() = 0;
  virtual TZqClientDataSet *Detrazioni() = 0;
  virtual TZqClientDataSet *DatiInps() = 0;
  virtual TZqClientDataSet *Conguaglio() = 0;
};

class TdmZunCedolini : public TdmZunRptBase {
  Q_OBJECT
public:
  explicit TdmZunCedolini(QObject *owner = nullptr);
  ~TdmZunCedolini() override;

  // ---- the payslip record
  // The fields of cdsCedolino, in the stored order.
  static void DefineCedolino(TZqClientDataSet &ds);
  void CreaCedolino();

  // ---- the run
  void xfrdElencoCedoliniBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form);
  void xfrdElencoCedoliniAfterSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form);
  void RunLiquidazione(TZqClientDataSet &list);
  void cdsElencoCedoliniAfterOpen(TZqClientDataSet &ds);
  // Per employee as the report reaches the row: build or reprint, and the question on failure.
  void cdsElencoCedoliniAfterScroll(TZqClientDataSet &row);
  void ElaboraCedolino(TZqClientDataSet &row);
  void RistampaCedolino(TZqClientDataSet &row);
  void BuildCedolino(TZqClientDataSet &row);
  bool IsElencoAnagrafico();
  bool IsRistampa();
  bool IsReportCedolini() const;
  void OpenCot();
  // The type of a report whose parameters are its own (0: none).
  void OpenCot(int cotId);
  bool CheckMeseLul();
  // "Continuare ?" after an employee's error; false stops the report.
  bool ChiediContinua(const QString &message);

  // ---- the payslip of each kind (cdsCedolino in insert or edit)
  void BuildCedolinoFond(TZqClientDataSet &row);
  void BuildCedolinoAcc(TZqClientDataSet &row);
  void BuildCedolinoColl(TZqClientDataSet &row);

  // ---- line rules, each continuing the running line number
  void AddCompetenze(TZqClientDataSet &items, int &line);
  void AddTrattenute(TZqClientDataSet &items, int &line);
  // The earnings, then the deductions of the items; the items' filter is off again after.
  void AddVoci(TZqClientDataSet &items, int &line);
  void AddRitenuteVarie(TZqClientDataSet &rows, int &line);
  void AddRitenutePrevidenziali(TZqClientDataSet &rows, TZqClientDataSet *manual, bool fondamentale, int &line);
  void AddRitenuteIrpef(TZqClientDataSet &rows, TZqClientDataSet *deductions, int &line);
  void AddAddizionali(TZqClientDataSet &rows, int &line);
  void SetRigaFiscale(int line, TZqClientDataSet &row, TZqClientDataSet *deductions);
  void SetConguaglio(TZqClientDataSet *adjustment);
  void SetDetrazioni(TZqClientDataSet &deductions, int children);
  QString GetDescVoce(int item);
  Currency GetTotaleTrattenute();
  void SetPosizioniEnti();
  void SetIntestazione(TZqClientDataSet &row);

  // ---- the LUL summary
  void xrfRiepilogoLulBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form);
  bool ExecuteWizRiepLul();
  void BuildRiepilogoLul();
  void RistampaRiepilogoLul();
  void CalcRiepilogoLul();

  // ---- withholding figures of a statement's row (the row in edit; the caller posts)
  // The totals by accounting kind and the total cost of the row's variation,
  // through the caller's query (its text is replaced). Every column is required.
  static void CalcRitenuteSpesa(TzunRigaReport &row, TZqQuery &query);
  static void CalcRitenuteSpesa(TZqClientDataSet &row, TZqQuery &query);
  // The line of a withholding type of the source (none: xqcAppoggio) into the
  // named columns that the row has; an empty name is skipped. CopyRitenuta
  // writes the larger of the two taxables into `imponibile`.
  void CopyRitenuta(TzunRigaReport &row, int tipo, TZqClientDataSet *source, const QString &amm,
                    const QString &imponibile, const QString &ritDip, const QString &impDip);
  void CopyRitenutaDiretta(TzunRigaReport &row, int tipo, TZqClientDataSet *source, const QString &amm,
                           const QString &impAmm, const QString &ritDip, const QString &impDip);
  void CopyContributi(TzunRigaReport &row, TZqClientDataSet *source);
  void SumFondoPensione(TzunRigaReport &row, TZqClientDataSet *source);
  static void SumInps(TzunRigaReport &row);
  static void AddFondoPensioneInpdap(TzunRigaReport &row);
  void SetContributi(TzunRigaReport &row);
  void SetIrpefScaglioni(TzunRigaReport &row, TZqClientDataSet *source);
  // IRPEF at the maximum rate, separate taxation, surcharges, the other
  // withholdings, and the person's fiscal totals.
  void SetIrpefAltre(TzunRigaReport &row, Currency netto, Currency lordo);
  // xqcAppoggio (its statement loaded by the caller) on the row's key: the tax
  // lines, or the contribution lines with the employer charges.
  void OpenRitenuteFiscali(TzunRigaReport &row, const QString &key);
  void OpenRitenuteContributive(TzunRigaReport &row, const QString &key);
  // Loads xqcAppoggio with the cards' statement of one registration's lines
  // (key IREGSID) or of one variation's own (IVARMID), each withholding type
  // once: the tax lines, or with `oneriDatore` the contributions with the
  // employer side too.
  void CaricaRitenuteScheda(const QString &key, bool oneriDatore);
  TZqQueryCollection &RitenuteAppoggio();
  // One person's fiscal summary, started again for every person.
  struct TotaliFiscaliPersona {
    Currency imponibileLordo, imponibileNetto, imponibileSeparata, imposta, impostaSeparata;
    Currency imponibileDatorePrec, impostaDatorePrec;
    int giorniDeduzioni = 0, giorniDatorePrec = 0;
    Currency creditoFamNum, creditoNrFamNum, creditoCanone, creditoNrCanone;
    // The substitute tax on accessory pay, apart from IRPEF.
    Currency imponibileSostitutiva, impostaSostitutiva;
  };
  TotaliFiscaliPersona TotaliFiscali;
  void AzzeraTotaliFiscali(int acomId = 0);

  // ---- individual statements (one section per employee, the variations of a
  // period and each variation's rows)
  void CreaSchedeIndividuali();
  void xfrdIndEleBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form);
  void xfrdIndViaggiBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form);
  void cdsElencoIndAfterScroll(TZqClientDataSet &row);
  void cdsElencoIndViaggiAfterScroll(TZqClientDataSet &row);
  void qquIndViaggiAfterScroll(TZqClientDataSet &variation);
  TZqClientDataSet *cdsElencoInd = nullptr, *cdsElencoIndViaggi = nullptr;
  TZqClientDataSet *cdsParInd = nullptr, *cdsParIndViaggi = nullptr;
  TZqQueryCollection *qquInd = nullptr, *qquIndViaggi = nullptr, *cdsIndViaggioRighe = nullptr;
  TZqfrDBDataSet *xfrdIndEle = nullptr, *xfrdIndViaggi = nullptr;
  TZqfrDBDataSet *frdInd = nullptr, *frdIndViaggio = nullptr, *frIndViaggioRighe = nullptr;
  TZqfrDBDataSet *frdParInd = nullptr, *frdParIndViaggi = nullptr;
  // The wizards of the two statements on their parameters: confirmed or not.
  std::function<bool(TZqClientDataSet &)> ChiediParametriInd, ChiediParametriIndViaggi;

  // ---- variation draft (registered or not, accessory or basic pay)
  void CreaBrogliaccio();
  void xrfBroVarBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form);
  void BuildFiltroBroVar();
  void cdsBroVarAfterScroll(TZqClientDataSet &row);
  // The variations of the employee with their computed columns.
  void dspBroVarDettGetData();
  void AddLegenda(TZqClientDataSet &row);
  void LoadDettaglioRitenute(TzunRigaReport &row);
  void cdsBroVarDettAfterScroll(TZqClientDataSet &row);
  void dspBroVarRigheGetData();
  // Whole hours of a number of minutes, a half hour going to the even neighbour.
  static int OreArrotondate(int minuti);
  TZqClientDataSet *cdsBroVar = nullptr, *cdsParBroVar = nullptr, *cdsBroVarDett = nullptr;
  TZqClientDataSet *qquLegenda = nullptr, *cdsBroVarRighe = nullptr, *cdsSommaRighe = nullptr;
  TZqClientDataSet *cdsBroVarNonRicalcolate = nullptr;
  // The service periods of a basic-pay variation (ordered DVAPEDAL); a variation with days and no
  // periods shows one period from its own dates and the salary data of its month.
  void OpenPeriodiBroVar(TZqClientDataSet &row);
  TZqClientDataSet *cdsBroPeriodi = nullptr;
  TZqQueryCollection *qquBroVarDett = nullptr, *qquBroVarRighe = nullptr;
  TZqfrDBDataSet *xrfBroVar = nullptr, *xrfBroVarRit = nullptr, *xrfBroVarFond = nullptr;
  TZqfrDBDataSet *frdBroVar = nullptr, *frdLegenda = nullptr, *frdBroVarRighe = nullptr, *frdSommaRighe = nullptr;
  TZqfrDBDataSet *frdParBroVar = nullptr, *frdBroVarNonRicalcolate = nullptr;
  std::function<bool(TZqClientDataSet &)> ChiediParametriBroVar;
  // The recalculation of a variation that was never prepared (tests put a failing one here).
  std::function<void(TZqClientDataSet &)> RicalcolaVariazione;
  // What the draft has already counted in this report (the renderer may walk it twice).
  QSet<int> BroVarRigheSommate, BroVarFallite;

  // ---- tax card: one employee's year, accessory variations and the fiscal summary
  void CreaSchedaFiscale();
  void ResetRiepilogoFiscale(int acomId);
  // The summary starts again, the variations are computed and add to it, then it is printed.
  void OpenSchedaFiscale(int acomId);
  void dspScFFondGetData();
  // The same on other rows of registrations (the annual statement's).
  void dspScFFondGetData(TZqClientDataSet &rows);
  void dspScFAccGetData();
  void BuildRiepilogoFiscale();
  // The contribution card: both sides of every contribution of the registrations, then of the variations.
  void OpenSchedaContributiva(int acomId);
  void dspScoFondGetData(TZqClientDataSet &rows, const QString &key);
  TZqClientDataSet *cdsScoFond = nullptr, *cdsScoAcc = nullptr;
  TZqClientDataSet *cdsScfFond = nullptr, *cdsScfAcc = nullptr, *cdsScfRiepiloghi = nullptr;
  TZqQueryCollection *qquScFFond = nullptr, *qquScFAcc = nullptr;
  // The printed cards: the chosen employees, which cards, and each employee's rows as the report moves on.
  void xfrScFBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form);
  void xfrScFAfterSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form);
  void cdsScFCalcFields(TZqClientDataSet &row);
  void cdsScFAfterScroll(TZqClientDataSet &row);
  TZqClientDataSet *cdsScF = nullptr, *cdsScfPar = nullptr;
  TZqfrDBDataSet *xfrScF = nullptr, *frdScfPar = nullptr, *frdScfFond = nullptr, *frdScfAcc = nullptr;
  TZqfrDBDataSet *frdScfRiepiloghi = nullptr, *frdScoFond = nullptr, *frdScoAcc = nullptr;

  // ---- Modello M: the month's spending by compensation type, passed to the accounting on request
  void CreaModelloM();
  void xrfModMBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form);
  // The rows of the months and types chosen; passed on when a school or a file was chosen. False: no row.
  bool OpenModelloM();
  void dspModMDettGetData();
  void CalcRigaModelloM(TzunRigaReport &row, TZqClientDataSet &lines);
  void cdsModMDettAfterScroll(TZqClientDataSet &row);
  // The parameters of the account and annual statements and of the Modello M.
  TZqClientDataSet &ParEcp();
  TZqClientDataSet *cdsModMDett = nullptr;
  TZqQueryCollection *qquModMDett = nullptr, *cdsModMVarr = nullptr;
  TZqfrDBDataSet *xrfModM = nullptr, *frdParModM = nullptr;
  // The Modello M wizard on the parameters: its caption, empty when cancelled.
  std::function<QString(TZqClientDataSet &)> ChiediParametriModM;
  // What the registrations deduct and exempt, for the school's cost of the Modello M and of the
  // basic-pay statements; the month's exemption figures are read again at each print.
  TzunRiduzioniSpesa RiduzioniSpesa;

  // ---- annual pay statements: the lines of a variation and of a registration (the row in edit)
  // The column of a registration's line that a pay item adds to.
  static QString GetColonnaVoce(int item);
  // VOCE1 to VOCE5 with the descriptions of the first four, and the last advance item in ACCONTI.
  void LoadVociAccessorie(TzunRigaReport &row, int varmId);
  // The pay items by column; deductions add to TRATTENUTE and refunds take from it.
  void LoadVociFondamentali(TzunRigaReport &row, int regsId);
  // The first four periods' days and weekly hours, and their extra hours.
  void LoadPeriodiRegistrazione(TzunRigaReport &row, int regsId);
  // A variation's contributions, IRPEF and items, on the lines of xqcAppoggio.
  void CalcRigaEca(TzunRigaReport &row);
  // The registered accessory variations of an employee in cdsEcaDett, each line computed.
  void OpenDettaglioEca(int acomId);
  void dspEcaDettGetData();
  TZqClientDataSet *cdsEcaDett = nullptr;
  // The year's totals of an employee in cdsStGen (pay, contributions by fund, taxes, INPS weeks)
  // and the fiscal summary of the tax card.
  void OpenTotaliAnno(int acomId);
  void dspStGenGetData();
  TZqClientDataSet *cdsStGen = nullptr;
  // The printed accessory statement: the chosen employees of the year, each with the lines of
  // its variations, the year's totals and the fiscal summary.
  void CreaProspettiAnnuali();
  void xrfStaBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form);
  TZqClientDataSet *cdsStaDip = nullptr;
  TZqfrDBDataSet *xrfSta = nullptr, *frdEcaDett = nullptr, *frdStGen = nullptr;
  // The printed statement of basic and collaborator pay: a line per registration.
  void xrfStfBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form);
  void OpenDettaglioStf(int acomId);
  void dspStfDettGetData();
  TZqClientDataSet *cdsStf = nullptr, *cdsStfDett = nullptr;
  TZqfrDBDataSet *xrfStf = nullptr, *frdStfDett = nullptr;
  // The general part of both statements for the employee row: the header and residence of the
  // person, the absences of the year (one row in cdsStfAssenze), then the year's totals.
  void OpenDatiGenerali(TZqClientDataSet &row);
  void OpenAssenzeAnno(int acomId);
  TZqClientDataSet *cdsStfAssenze = nullptr;
  TZqfrDBDataSet *frdStfAssenze = nullptr;
  TZqQueryCollection *qquStAcom = nullptr, *qquStAnaAbt = nullptr;
  TZqfrDBDataSet *frdStAcom = nullptr, *frdStAnaAbt = nullptr;

  // ---- components
  TZqClientDataSet *cdsParametri;
  TZqClientDataSet *cdsElencoCedolini;
  TZqClientDataSet *cdsCedolino;
  TZqClientDataSet *cdsVadr;
  TZqClientDataSet *cdsAppoggio;
  TZqfrDBDataSet *xfrdElencoCedolini;
  TZqfrDBDataSet *xrfPrestampato;
  TZqfrDBDataSet *xfrdElencoCedoliniLul;
  TZqfrDBDataSet *xrfRiepilogoLul;
  TZqfrDBDataSet *xfrdCedolino; // the payslip rows, detail of the list

  // The wizard of the run on cdsParametri and cdsVadr: its caption, empty when
  // cancelled. The program installs the payslip wizard; tests answer here.
  std::function<QString(TdmZunCedolini &)> ChiediParametri;
  // The LUL summary's wizard on cdsParametri and the months: confirmed or not.
  std::function<bool(TdmZunCedolini &, TZqQueryCollection &months)> ChiediParametriRiepLul;
  // The basic-pay module (none: a basic-pay run is refused before it writes).
  static TzunCedolinoFond *CalcoloFond;
  // The stand-in when installed, else the program's basic-pay module (none before it is made).
  static TzunCedolinoFond *CalcoloFondAttivo();

  // The employees whose payslip could not be built in the last run.
  QList<int> Scartati;

private:
  int tipo() const;
  bool esecuzione() const;
  void setCed(const QString &field, const QVariant &value);
  void setCedCur(const QString &field, Currency value);
  Currency cedCur(const QString &field);
  void removePayslipRow(int acomId);
  void handleFailedEmployee(TZqClientDataSet &row, const std::exception &e);
  void chiediCompensiNulli(TZqClientDataSet &row);
  void nienteSeTuttiScartati();
  void registra(TZqClientDataSet &row);
  TZqQuery &acom();
  TZqQuery &mes();
  TZqQuery &cot();

  std::unique_ptr<TZqQuery> qquAcom, qquMes, qquCot;
  std::unique_ptr<TZqClientDataSet> m_person; // qquAcom's row as a dataset, for the engines
  // The basic-pay run's people whose pay came to nothing, asked about once.
  QSet<int> m_compensiNulli;
  QStringList m_nomiNulli;
  bool m_nulliChiesti = false;
  std::unique_ptr<TZqClientDataSet> m_cassiere, m_banca;
  QString m_mese, m_conto, m_cotDesc;
  int m_cosId = 0;
  // The payslip being built is of the INPS separate management (collaborators):
  // its INPS line is named after it.
  bool m_gestioneSeparata = false;
  TZqQueryCollection *xqcAppoggio = nullptr;
  int m_totaliFiscaliAcom = 0;

  // One print of the tax cards reads in one transaction, from the first
  // person built to the close of the list: the statements are prepared once
  // for all the people and the cards agree with each other. Each person's
  // rows, built once, serve the renderer's second pass too.
  struct SchedaCalcolata {
    QByteArray fond, acc, riepiloghi, scoFond, scoAcc;
  };
  QHash<int, SchedaCalcolata> m_schedeCalcolate;
  // The payslip run: from the list's opening to its closing the reference
  // tables are read once.
  std::unique_ptr<TzunCorsaCalcolo> m_corsa;
  std::unique_ptr<TZqTransaction> m_letturaSchede;
  void iniziaLetturaSchede();
  void fineLetturaSchede();
  bool ripristinaScheda(int acomId);
  void conservaScheda(int acomId);

public:
  // ---- withholding-tax certificate of the self-employed
  void CreaRitenutaAcconto();
  void cdsParRacNewRecord(TZqClientDataSet &params);
  void xrfRacBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form);
  void cdsRacAfterScroll(TZqClientDataSet &row);
  TZqClientDataSet *cdsRac = nullptr, *cdsParRac = nullptr, *cdsRacDett = nullptr, *cdsRacPrev = nullptr;
  TZqQueryCollection *qquRacDett = nullptr, *qquRacPrev = nullptr;
  TZqfrDBDataSet *xrfRac = nullptr, *frdRacDett = nullptr, *frdRacPrev = nullptr, *frdParRac = nullptr;
  TZqfrDBDataSet *frdRacAcom = nullptr, *frdRacAnaAbt = nullptr;
  // The employee header and address of the person being printed.
  TZqQueryCollection *qquRacAcom = nullptr, *qquRacAnaAbt = nullptr;
  std::function<bool(TZqClientDataSet &)> ChiediParametriRac;

  // ---- account statements: per project, per person, of basic pay and of maternity supply
  void CreaEstrattiConto();
  void DefineParEcp();
  // The filter of a statement into FiltroMesi: months, project and, when chosen, the type.
  void BuildFiltroEcp(TZqClientDataSet &params, const QString &alias);
  void xrfEcpBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form);
  void xrfEcpAfterSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form);
  void xrfEciBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form);
  void xrfEcfBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form);
  void cdsEcpAfterScroll(TZqClientDataSet &row);
  void dspEcpDipGetData();
  void cdsEcpDipAfterScroll(TZqClientDataSet &row);
  void OpenDettaglioEcp(int acomId);
  void dspEcpDettGetData();
  void cdsEcfAfterScroll(TZqClientDataSet &row);
  void dspEcfDettGetData();
  // One person's totals from the lines on xqcAppoggio (the row in edit).
  void CalcRigaEcf(TzunRigaReport &row);
  // The deductions from income of the person's basic-pay registrations, each no more than its taxable.
  Currency GetDeduzioniEcf(int acomId);
  TZqClientDataSet *cdsParEcp = nullptr, *cdsEcp = nullptr, *cdsEcpDip = nullptr, *cdsEcpDett = nullptr;
  TZqClientDataSet *cdsEcf = nullptr, *cdsEcfDett = nullptr;
  TZqQueryCollection *qquEcp = nullptr, *qquEcpDip = nullptr, *qquEcpDett = nullptr, *qquEcfDett = nullptr;
  TZqfrDBDataSet *xrfEcp = nullptr, *xrfEci = nullptr, *xrfEcf = nullptr, *xrfEcfMat = nullptr;
  TZqfrDBDataSet *frdEcpDip = nullptr, *frdEcpDett = nullptr, *frdEcfDett = nullptr, *frdParEcp = nullptr;
  // The statements' wizard on cdsParEcp: confirmed or not.
  std::function<bool(TZqClientDataSet &)> ChiediParametriEcp;
  // The maternity supply flags set on the registrations before the maternity statement.
  std::function<void(TZqClientDataSet &)> ImpostaSupplenzeMaternita;
};

extern TdmZunCedolini *dmZunCedolini;

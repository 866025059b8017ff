#pragma once
// The NoiPA Compensi Vari module: the short contracts of temporary substitutes
// whose pay NoiPA disburses, one calendar month each, with their pay items and
// service periods; a chosen set of contracts in preparation becomes one
// "compensiVari" file, charged to a basic-pay fund and stored with the
// contracts' new state.

#include "zunMCuBase.h"

#include <functional>
#include <memory>

class TXMLCompensiVari;

// Pay items a contract relies on.
enum : int {
  COMR_CV_STIPENDIO = 10001,
  COMR_CV_IIS = 10002,
  COMR_CV_ORE_ECCEDENTI = 10004,
  COMR_CV_ANF = 10006,
  COMR_CV_TREDICESIMA = 10011,
  COMR_CV_FERIE = 10015,
  COMR_CV_IVC = 10049,
  COMR_CV_ELEMENTO_PEREQUATIVO = 10053,
  COMR_CV_IMPORTO_CCNL = 10055,
  COMR_CV_IVC_MENSILE = 10071
};

// The analysis of one person's month of contracts: which days of the calendar
// month the contracts cover, whether two of them claim the same day, and how
// many of the month's 30 days are left to the contract under analysis.
class TContrattiNelMese {
public:
  struct Contratto {
    int id = 0;
    QDate inizio, fine;
  };
  // The contracts of the month in any order; the one with contrattoId is the
  // contract under analysis (it may also be a new one, not yet among them).
  TContrattiNelMese(int giorniDaVerificare, int mese, int anno, int contrattoId, const QList<Contratto> &contratti);
  // The person's contracts of the month from the database.
  static TContrattiNelMese Create(int giorniDaVerificare, int mese, int anno, int contrattoId, int acomId);
  // From a contract row (ICVCID, IACOMID and the competence dates): its own
  // dates as they stand in the row, the other contracts from the database.
  static TContrattiNelMese CreateDaContratto(TZqClientDataSet &contratto);

  int GiorniDaVerificare() const { return m_giorniDaVerificare; }
  int GiorniMese() const { return m_giorniMese; }
  // Two contracts claim the same day.
  bool Sovrapposti() const { return m_sovrapposti; }
  // A month of 31, 29 or 28 days whose every day is covered, without overlaps.
  bool Verificabile() const { return m_verificabile; }
  // 30 less the days of the other contracts (not below 0 when verifiable).
  int GetGiorniDisponibili() const { return m_disponibili; }

private:
  int m_giorniDaVerificare = 0;
  int m_giorniMese = 0;
  int m_disponibili = 30;
  bool m_sovrapposti = false;
  bool m_verificabile = false;
};

class TdmZUnCv : public TdmZunCuBase {
  Q_OBJECT
public:
  explicit TdmZUnCv(QObject *owner = nullptr);
  ~TdmZUnCv() override;

  // The windows the module asks: the parameter dialog on cdsElenco (true when
  // confirmed), the check-list over cdsCompensi with the fund's availability
  // (leaves the chosen contracts with iChecked = 1), the items dialog on the
  // open contract's items (true when confirmed). The program's windows install
  // them.
  std::function<bool(TdmZUnCv &)> ParametriDialog;
  std::function<bool(TdmZUnCv &, Currency disponibilita)> SelezioneDialog;
  std::function<bool(TdmZUnCv &, TZqClientDataSet &contratto)> VociDialog;
  // The periods dialog of a contract row of the payroll row `persona` (true
  // when its items were recomputed and stored).
  std::function<bool(TdmZUnCv &, TZqClientDataSet &contratto, TZqClientDataSet &persona, bool readOnly)> PeriodiDialog;

  // Today's date for the defaults and the name (tests set it).
  void SetOggi(const QDate &d) { m_oggi = d; }
  QDate Oggi() const;
  static QString NomeElenco(const QDate &oggi, int fileId);
  // The folder of the files: <root>/usr/NoiPA_CompensiVari.
  static QString Cartella();

  // Days of a contract in its month: 30 for the whole calendar month, else its
  // calendar days, at most 30; 0 for an end before the start.
  static int GiorniNelMese(const QDate &start, const QDate &end);
  int GetGiorniContratto(TZqClientDataSet &contratto) const;
  // The rules a contract row must meet before it is written: every field but
  // the fixed-expense number filled, both competence dates in one month, the
  // end not before the start, a valid fixed-expense number; EMevWarning with
  // the office's message otherwise. A contract no longer in preparation is
  // refused silently (EZqAbort).
  static void CheckContratto(TZqClientDataSet &contratto);

  // ---- contract operations; they run on the connection inside whatever
  // transaction the caller holds.
  // A contract in preparation from a service row (IQARID, SQARNOIPATEMP,
  // SSERPROTNOM, DSERDATANOM, INIZIORETR, FINERETR, ISERID) for the payroll
  // record of the options row (IACOMID); its id.
  int InsertContratto(TZqClientDataSet &servizio, bool ferie, TZqClientDataSet &opzioni);
  // The item rows the contract still lacks.
  void InsertVoci(int contrattoId);
  // The contract's items into xqcVacr unless they are open already.
  void OpenVoci(int contrattoId);
  void CloseVoci();
  // Every item's gross written back, unless the items are read-only; closes them.
  void SaveVoci();
  void SetVociReadOnly(bool r);
  bool VociReadOnly() const { return m_vociReadOnly; }
  void DeletePeriodi(int contrattoId);
  void UpdateQualificaPeriodi(int contrattoId, int qualificaId);
  // The item dialog on a contract: EditVoci saves on OK; ShowVoci opens it
  // read-only as asked (always for a contract past preparation), saving on OK
  // what a contract in preparation had typed.
  bool EditVoci(TZqClientDataSet &contratto);
  void ShowVoci(TZqClientDataSet &contratto, bool readOnly = true);
  // The periods of a contract through the periods dialog; read-only for a
  // contract past preparation whatever the caller asks. False when nothing was
  // stored or no dialog is installed.
  bool EditPeriodi(TZqClientDataSet &contratto, TZqClientDataSet &persona, bool readOnly);
  // Item 10011 of the open items (opened when they are not): a twelfth of the
  // yearly 10001 and 10002 of each group of periods (with the monthly IVC and
  // agreement items on 10001), scaled by the effective time of a part-time
  // group, for the group's useful days over 360, plus a twelfth of 10004.
  // Nothing while the items are read-only.
  void CalcolaTredicesima(int contrattoId);
  // Item 10015 of `voci`: the holidays not taken of the contract row. The
  // window runs from the day after the person's latest contract of the year
  // whose holidays were paid (1 January when none) to the contract's end; the
  // useful days C of the window's periods accrue C x den / 360 days (den from
  // the payroll row, 30 when 0); the holidays taken in the window and, for
  // teachers, the lesson suspensions not already holidays come off. The amount
  // is the yearly pay of the latest period's qualification / 360 x the
  // hours ratio x the days. Interactive, the engine's "Ferie" dialog lets the
  // days be changed. False, after a warning, when a later contract paid the
  // holidays already. The program-wide year is the contract's meanwhile.
  bool CalcolaFerie(TZqClientDataSet &contratto, TZqClientDataSet &persona, bool interattivo, TZqClientDataSet &voci);
  // The last holiday computation's figures (for the office's checks and tests).
  struct Ferie {
    QDate inizio, fine;
    double utili = 0, maturati = 0, goduti = 0, giorni = 0, rapportoOre = 0;
    int sospensioni = 0;
    Currency base, importo;
  };
  const Ferie &UltimeFerie() const { return m_ferie; }

  // Holiday days appended to the text of item 10015 for display.
  static void MarkGiorniFerie(TZqClientDataSet &voci);

  // The items of the open contract; new and deleted rows are refused.
  TZqClientDataSet *xqcVacr;
  // The items of the contract being written to a file.
  TZqClientDataSet *cdsAssegni;

  // Refuses the chosen contracts when an item paid has no allowance code or a
  // contract no qualification code, naming the items and the people.
  void CheckCodiciNoiPA();
  // The chosen contracts' totals set and the document built, every contract
  // checked; nothing is written.
  std::unique_ptr<TXMLCompensiVari> CreaDocumento();

  QString NomeQuery(const QString &generic) const override;
  int GetReportId() const override { return 11059; }
  QString GetIdFieldName() const override { return QStringLiteral("ICVFID"); }
  QString GetFileIdFieldName() const override { return QStringLiteral("ICVFID"); }
  QString GetDataInvioFieldName() const override { return QStringLiteral("DCVFINVIO"); }
  QString GetStatoFieldName() const override { return QStringLiteral("ICVFSTATUS"); }
  QString GetFileQueryName() const override { return QStringLiteral("QRY_CV_FILE"); }
  QString FileGridField(const QString &generic) const override;
  bool IsCompensiVari() const override { return true; }
  // A changed state reaches the contracts of the file; a deleted file gives
  // them back to preparation.
  void ApplyFileUpdate(TZqClientDataSet &delta, TZqUpdateKind kind, bool &applied) override;
  void SetFileProviderFlags(TZqClientDataSet &ds) override;
  void InitFondo(TZqClientDataSet &fund) override;

protected:
  void OpenFondo(int fundId, TZqQuery &query) override;
  void PreparaElenco() override;
  void InitElenco() override;
  void ScegliCompensi() override;
  void WriteXmlFile() override;
  void UpdateRiga() override;

private:
  void OpenAssegni(int contrattoId);
  // The items statement of a file's contracts, prepared once per file.
  std::unique_ptr<TZqQuery> m_assegni;
  QDate m_oggi;
  Ferie m_ferie;
  bool m_vociReadOnly = false;
  int m_vociContratto = 0;
};

extern TdmZUnCv *dmZUnCv;

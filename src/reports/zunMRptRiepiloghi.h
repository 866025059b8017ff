#pragma once
// The report module of one liquidation (month, compensation type and
// registration group): the lists that go to the cashier bank (the bank master
// list, which also dates the payments of the registrations it lists, the bank
// summary and the list of advances) and the summaries that go to the
// accounting office (general, withholding and net summaries).
//
// Every report of the module is a report dataset that the stored layouts name
// by component name; the names below are part of the layouts and never
// change. The report started last decides what the shared handlers do: each
// before-selection handler records its component in ComponenteCorrente and
// recreates the parameter record cdsParametri, which the wizard fills.
//
// The bank lists live in zunMRptRiepiloghi.cpp and zunMRptRiepiloghiBanche.cpp;
// the summaries live in zunMRptRiepiloghiSomme.cpp, which plugs in through
// InitRiepiloghi (wiring its own handlers when the module is made), its own
// state (TRiepiloghiStato) and the members of the "summaries" section.
//
// Group and project ids enter the statements' text only as integers; every
// other value is bound.

#include "ZqDataModule.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class TZqClientDataSet;
class TZqQuery;
class TZqfrDBDataSet;
class TZqRptSelectForm;

class TdmzunRptRiepiloghi : public TdmZqDataModule {
  Q_OBJECT
public:
  explicit TdmzunRptRiepiloghi(QObject *owner = nullptr);
  ~TdmzunRptRiepiloghi() override;

  // ---- report datasets (component names as the layouts spell them)
  TZqfrDBDataSet *xfrdBancheMaster;
  TZqfrDBDataSet *xfrdBancheSommario;
  TZqfrDBDataSet *xrfBancheAcconto;
  TZqfrDBDataSet *xfrdRiepilogoGenerale;
  TZqfrDBDataSet *xfrdRiepGenRitenute;
  TZqfrDBDataSet *xfdrRiepilogoRitenute;
  TZqfrDBDataSet *xfdrRiepilogoRitenuteVarie;
  TZqfrDBDataSet *xfdrRiepilogoNetti;
  // Plain links: datasets the layouts read as details.
  TZqfrDBDataSet *frdDipendenti;
  TZqfrDBDataSet *frdRiepScnt;
  TZqfrDBDataSet *frdRiepScntAmm;
  TZqfrDBDataSet *frdRiepGenRit;
  TZqfrDBDataSet *frdRegioni;
  TZqfrDBDataSet *frdComuni;
  // The compensation type's heading, read by every layout of the module.
  TZqfrDBDataSet *frdCot;
  // The parameter record, read by the layouts (payment date, options) as
  // "frdRiepParametri".
  TZqfrDBDataSet *frdParametri;

  // ---- datasets
  TZqClientDataSet *cdsParametri;
  TZqClientDataSet *cdsBancheMaster;
  TZqClientDataSet *cdsBancheSommario;
  TZqClientDataSet *cdsDipendenti;
  TZqClientDataSet *cdsAccDip;
  TZqClientDataSet *xqcRiepilogoGenerale;
  TZqClientDataSet *cdsRiepScnt;
  TZqClientDataSet *cdsRiepScntAmm;
  TZqClientDataSet *cdsRiepGenRit;
  TZqClientDataSet *cdsRiepTotali;
  TZqClientDataSet *cdsRegioni;
  TZqClientDataSet *cdsComuni;
  TZqClientDataSet *cdsCot; // the rows of QRY_RBAN_COT

  // ---- the report started last
  // The component name of the report whose before-selection handler ran last.
  QString ComponenteCorrente;
  // The ids chosen in the advances selection (none: every row prints).
  QList<int> IdSelezionati;

  // Starts a report: remembers its component and recreates cdsParametri with
  // one record in insert, PATH set to `path` when given.
  void IniziaReport(TZqfrDBDataSet &dataSet, const QString &path = QString());
  // The parameter record's fields, created empty with one record.
  void CreaParametri();
  // A parameter as an integer (0 when empty), a boolean, a date.
  int ParInt(const QString &field) const;
  bool ParBool(const QString &field) const;
  QDate ParDate(const QString &field) const;
  bool IsAccessorio() const; // ICOTFONDAMENTALE 3

  // ---- filters shared by every report of the module
  // `name` + "_ACC" for accessory pay, else + "_FOND".
  QString NomeQuery(const QString &name) const;
  // " AND REGS.IREGSGRUPPO=<group>".
  QString FiltroGruppo() const;
  // " AND VARM" (accessory) or " AND REGS", then ".IVPROID IS NULL" for an empty
  // project or ".IVPROID=<id>".
  QString FiltroProgetto(const QVariant &projectId) const;
  // The query's text is a format with one "%s": FiltroProgetto + FiltroGruppo.
  void ApplicaFiltri(TZqQuery &query, const QVariant &projectId) const;
  // The cashier's bank branch for the financial year being printed; -1 when
  // the school has none. Read again for each report.
  int GetIstitutoCassiere();
  // The compensation type's heading into cdsCot.
  void ApriCot();

  // The employee fields computed once per row of cdsDipendenti, by report.
  void cdsDipendentiCalcFields(TZqClientDataSet &row);
  // Every row of cdsDipendenti through cdsDipendentiCalcFields.
  void CompletaDipendenti();
  // The fields of cdsDipendenti: the query's, the bank lists' and the summaries'.
  void DefinisciDipendenti(TZqClientDataSet &ds);

  // ---- bank lists
  void xfrdBancheMasterBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form);
  void xfrdBancheSommarioBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form);
  void xrfBancheAccontoBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form);
  void xrfBancheAccontoAfterSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form);
  // The master rows of the chosen aggregation; false when there is none.
  bool OpenElencoBanche();
  bool OpenSommarioBanche();
  // The employees of the current master row into cdsDipendenti.
  void cdsBancheMasterAfterScroll(TZqClientDataSet &master);
  void CalcDipendenteBanca(TZqClientDataSet &row);
  // The people of a master row's list (its condition and project), as
  // records of the liquidation's people, read once for every list.
  QVector<int> PersoneLista(TZqClientDataSet &master);
  // The project's code and description into a row being edited.
  void ProgettoInRiga(TZqClientDataSet &row);
  // Account, bank, birth and address fields of a person into a row being
  // edited; the bank's ABI is left to the heading when `bancaInTestata`; the
  // foreign-bank mark is the payroll record's when `esteraDaDettaglio`, else the row's.
  void CalcDatiBanca(TZqClientDataSet &row, int acomId, int anaId, bool bancaInTestata, bool esteraDaDettaglio);
  // The registrations whose payment date the running master list writes.
  const QList<int> &RegistrazioniDaDatare() const { return m_regsDaDatare; }

  // The wizards, answered by the office; tests answer in their place. Each
  // returns false when cancelled. The argument is cdsParametri.
  std::function<bool(TZqClientDataSet &)> ChiediElenchiBanche;
  std::function<bool(TZqClientDataSet &)> ChiediAccontiBanche;
  std::function<bool(TZqClientDataSet &)> ChiediRiepiloghi;
  // Called before each registration's payment date is written (a failure
  // there undoes the dates of the whole run).
  std::function<void(int regsId)> OnDataPagamento;

  // ---- summaries (zunMRptRiepiloghiSomme.cpp)
  // Wires the summaries' handlers; called once when the module is made.
  void InitRiepiloghi();
  // The summaries' fields of cdsDipendenti.
  void DefinisciDipendentiRiepiloghi(TZqClientDataSet &ds);
  // Before-selection of the five summaries (xfrdRiepilogoGenerale,
  // xfrdRiepGenRitenute, xfdrRiepilogoRitenute, xfdrRiepilogoRitenuteVarie,
  // xfdrRiepilogoNetti).
  void xfrdRiepilogoGeneraleBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form);
  // An employee row of the withholding summaries, of the net summary.
  void CalcDipendenteRitenute(TZqClientDataSet &row);
  void CalcDipendenteNetti(TZqClientDataSet &row);
  // The summaries' own state (totals, exemptions), made and freed by them.
  struct TRiepiloghiStato;
  struct TRiepiloghiStatoDeleter {
    void operator()(TRiepiloghiStato *s) const;
  };
  std::unique_ptr<TRiepiloghiStato, TRiepiloghiStatoDeleter> Riepiloghi;
  // What only the summaries' layouts read: the totals record of the general
  // summary and the listing of the withholdings by employee (a heading, the
  // employees and a total for each withholding, then the region or
  // municipality totals).
  TZqClientDataSet *cdsRigheRitenute = nullptr;
  TZqfrDBDataSet *frdRiepTotali = nullptr;
  TZqfrDBDataSet *frdRigheRitenute = nullptr;

  // ---- working queries
  TZqQuery &Appoggio();

private:
  void registraDate();
  std::unique_ptr<TZqQuery> qquAppoggio, qquVpro;
  QList<int> m_regsDaDatare;
  bool m_dateInAttesa = false;
  int m_cassiere = -1;
  // Per-person statements, prepared once per report and run for each person.
  std::unique_ptr<TZqQuery> m_dettQuery, m_netti, m_indirizzo;
  std::unique_ptr<TZqClientDataSet> m_dett, m_nettiRiga;
  int m_nettiProgetto = 0;
  QString m_nettiKind;
  bool m_inPreparazione = false;
  // The bank data and the nets of every person of the master list being
  // printed, read once for the report and looked up by payroll record.
  struct TDatiLiquidazione;
  std::shared_ptr<TDatiLiquidazione> m_datiLiq;
  void LeggiDatiLiquidazione();
  void LeggiPersoneLiquidazione();
};

extern TdmzunRptRiepiloghi *dmzunRptRiepiloghi;

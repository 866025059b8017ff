#pragma once
// The summaries of one registered liquidation (year, month, compensation type
// and group), project by project: the general summary by sub-account with its
// totals record, the withholding summaries (general, by employee, various) and
// the net summary. Widget-free: the report module asks its wizard for the
// liquidation, hands it here and binds the datasets below to its layouts.
//
// One summary runs from Inizia until the next one starts. The master dataset
// holds one row per project; at every master row Riga() rebuilds the details
// of that project for the summary started last. Amounts are exact currency and
// nothing is rounded.
//
// The exemption from IVS contributions (basic pay, 2023 on) lowers the
// social-security withholdings and the gross of each page by the exemption of
// the registrations printed on that page, so that a liquidation split across
// projects does not subtract the whole group's exemption on every page.

#include "ZqCurrency.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVector>
#include <map>

#include <functional>
#include <memory>

class TZqClientDataSet;
class TZqQuery;

// What the wizard chose, with the year and school of the session.
struct TzunRiepParametri {
  int anfId = 0;
  int mese = 0;
  int cotId = 0;
  int fondamentale = 1; // ICOTFONDAMENTALE: 1 basic pay, 2 collaborators, 3 accessory
  int gruppo = 1;
  int dwgId = 0;
};

// The datasets the summaries fill; those left empty are made by the summaries.
struct TzunRiepDataSets {
  TZqClientDataSet *master = nullptr, *scnt = nullptr, *scntAmm = nullptr, *totali = nullptr, *genRit = nullptr,
                   *dipendenti = nullptr, *regioni = nullptr, *comuni = nullptr, *righe = nullptr;
};

// The summaries' fields of an employee row, added to a dataset being defined.
void zunRiepCampiDipendenti(TZqClientDataSet &ds);

class TzunRiepiloghiLiq : public QObject {
  Q_OBJECT
public:
  explicit TzunRiepiloghiLiq(QObject *owner = nullptr);
  TzunRiepiloghiLiq(const TzunRiepDataSets &dataSets, QObject *owner);
  ~TzunRiepiloghiLiq() override;

  // The report datasets' component names.
  static const QString kGenerale;      // xfrdRiepilogoGenerale
  static const QString kGenRitenute;   // xfrdRiepGenRitenute
  static const QString kRitenute;      // xfdrRiepilogoRitenute
  static const QString kRitenuteVarie; // xfdrRiepilogoRitenuteVarie
  static const QString kNetti;         // xfdrRiepilogoNetti
  static bool IsRiepilogo(const QString &component);

  // ---- datasets: the caller's (TzunRiepDataSets) or made here
  TZqClientDataSet *xqcRiepilogoGenerale; // one row per project
  TZqClientDataSet *cdsRiepScnt;          // employee-side sub-accounts
  TZqClientDataSet *cdsRiepScntAmm;       // employer-side sub-accounts
  TZqClientDataSet *cdsRiepTotali;        // the totals record
  TZqClientDataSet *cdsRiepGenRit;        // withholding lines
  TZqClientDataSet *cdsDipendenti;        // employees of a withholding line, or of the net summary
  TZqClientDataSet *cdsRegioni;           // regional surcharge by region
  TZqClientDataSet *cdsComuni;            // municipal surcharge by municipality
  // What the layouts of the withholdings by employee and of the various
  // withholdings print under a project: for each line a heading, its employees
  // and its closing total, then the region or municipality totals (TIPORIGA
  // 1 heading, 2 employee, 3 line total, 4 region, 5 municipality).
  TZqClientDataSet *cdsRigheRitenute;

  // ---- a summary
  // Starts a summary for the liquidation; false, after the warning "Non è
  // stata eseguita alcuna liquidazione!", when it has no registration. Also
  // false, silently, for the various withholdings of accessory pay.
  bool Inizia(const QString &component, const TzunRiepParametri &par);
  const QString &ComponenteCorrente() const { return m_componente; }
  const TzunRiepParametri &Parametri() const { return m_par; }
  // The details of the master's current project for the summary started last.
  void Riga();

  // ---- steps, each on one project (null: registrations without a project)
  void BuildRiepilogoGenerale(const QVariant &project);
  void BuildSottocontiAmm(const QVariant &project);
  void OpenRiepilogoRitenute(const QVariant &project, bool varie);
  void OpenDipendentiRitenuta(const QVariant &project);      // current line of cdsRiepGenRit
  void OpenDipendentiRitenutaVaria(const QVariant &project); // current line of cdsRiepGenRit
  void OpenDipendentiNetti(const QVariant &project);
  // The IVS exemption of the registrations of the project's page.
  Currency GetTotaleEsonero(const QVariant &project);
  Currency GetImponibileIrpef(const QVariant &project);

  // ---- filters
  QString NomeQuery(const QString &name) const;
  QString FiltroGruppo() const;
  QString FiltroProgetto(const QVariant &project) const;

  // Defines the employee dataset again, empty (by default its own fields and
  // the summaries'); a module that shares the dataset with other reports
  // gives its own definition, which must hold the summaries' fields.
  std::function<void(TZqClientDataSet &)> DefinisciDipendenti;
  // The summaries' fields of one employee row of the withholding summaries
  // (the line of cdsRiepGenRit being listed) and of the net summary, on the
  // master's current project.
  void CalcDipendenteRitenuta(TZqClientDataSet &row);
  void CalcDipendenteRitenutaVaria(TZqClientDataSet &row);
  void CalcDipendenteNetto(TZqClientDataSet &row);

  // The exemption dataset of the liquidation; by default the current year's
  // rules give it (none for years without the exemption).
  std::function<std::unique_ptr<TZqClientDataSet>(int month, int cotId, int group)> CreaEsonero;
  TZqClientDataSet *EsoneroIVS() const { return m_esonero.get(); }

  // Working totals of the last general summary page.
  Currency TotNetto, TotLordoAltri, TotRitenuteDip, TotRiduzioneTFR, TotTrattenute, TotSpesa;

private:
  bool accessorio() const { return m_par.fondamentale == 3; }
  // A named text loaded with the project and group filter, its prepared
  // statement kept for the next call with the same text, and the
  // liquidation's parameters set.
  TZqQuery &query(const QString &name, const QVariant &project, const QString &kind = QString());
  TZqQuery &queryPlain(const QString &name, const QString &kind = QString());
  void setLiquidazione(TZqQuery &q);
  Currency totale(TZqQuery &q, const QString &column);
  Currency calcRitenuteDip(int kind, const QVariant &project);
  void calcSottocontoNetto(const QVariant &project);
  // The items the page's registrations deduct from the pay, less those they add to the net.
  Currency trattenute(const QVariant &project);
  QSet<int> registrazioniPagina(const QVariant &project);
  void applicaEsonero(const QVariant &project);
  // One employee's figures for one withholding type, with what its listing row needs
  // besides (adjustment, region, municipality).
  struct Figure;
  // Every type's employees of one page, read in one statement.
  struct Pagina;
  void calcDipendenteRitenuta(TZqClientDataSet &d, const QVariant &project, int riceId);
  Figure figureDipendente(const QVariant &project, int acomId, int anaId, int riceId);
  void applicaFigure(TZqClientDataSet &d, int riceId, const Figure &f);
  const Pagina &paginaRitenute(const QVariant &project);
  // The withholding lines of the page (cdsRiepGenRit) from its figures.
  void lineeDallaPagina(const QVariant &project);
  void rettificaLinee(const QVariant &project, bool generale, bool perDipendente);
  void elencaDipendentiLinee(const QVariant &project, bool varie);
  void calcDipendenteRitenutaVaria(TZqClientDataSet &d, const QVariant &project, int ritvId);
  void calcDipendenteNetto(TZqClientDataSet &d, const QVariant &project);
  QVariant progettoCorrente() const;
  void addRegione(TZqClientDataSet &dip, const Figure &f);
  void addComune(TZqClientDataSet &dip, const Figure &f);
  void creaRegioniComuni();
  void defScnt();
  void defScntAmm();
  void defTotali();
  void defGenRit();
  void creaDipendenti();
  void creaRigheRitenute();
  void soloProgettiConRitenuteVarie();
  void aggiungiRiga(int tipo, TZqClientDataSet *from);
  // The employee's exemption row, by the registration on the page.
  bool trovaEsonero(int regsId);

  QString m_componente;
  TzunRiepParametri m_par;
  std::unique_ptr<TZqClientDataSet> m_esonero;
  Currency m_totEsonero;
  bool m_totEsoneroNoto = false;
  QVariant m_progettoEsonero;
  struct Cached {
    std::unique_ptr<TZqQuery> query;
    QString text; // the filter the text was loaded with
  };
  std::map<QString, Cached> m_queries;
  std::unique_ptr<TZqClientDataSet> m_conguaglio; // year-end adjustments of a page
  std::unique_ptr<Pagina> m_pagina;               // the employees of the page being built
  // One registration's adjustment with the withholding asked (IRICEID).
  std::unique_ptr<TZqClientDataSet> m_conguaglioReg;
  // Employee field -> listing field, for copying employees into the listing.
  TZqClientDataSet *m_mappaDa = nullptr;
  QVector<int> m_mappa;
};

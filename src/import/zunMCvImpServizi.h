#pragma once
// The Compensi Vari import: creates Compensi Vari contracts from the staff
// service records instead of variations, one contract per nomination service
// of the month, with the service's periods split by the person's absences.
// Widget-free: the contract itself (its items, periods and their pricing) is
// made through a hook that the Compensi Vari module installs.

#include "zunMImpServizi.h"

#include <functional>

class TdmZunCvImpServizi : public TdmZunImpServizi {
  Q_OBJECT
public:
  explicit TdmZunCvImpServizi(QObject *owner = nullptr);
  ~TdmZunCvImpServizi() override;

  // Makes the contract of the current service row from the periods in cdsVard
  // (days already counted): the contract and its items, the periods, their
  // pricing (holidays when `ferie`), the thirteenth month; its id.
  std::function<int(TdmZunCvImpServizi &modulo, TZqClientDataSet &servizio, bool ferie)> CreaContratto;

  // The days of the month that the services (INIZIORETR..FINERETR, already
  // clipped to one month) cover; -1 when two services claim the same day.
  static int CountGiorniCoperti(TZqClientDataSet &servizi);

  // ---- extension points of the services import, in their order
  void InitInizioFine() override;
  // The inherited clipping to the month; then, when several services cover
  // more than 30 days (a whole 31-day month), each service's GIORNI becomes
  // its calendar days, for the user to bring the sum back to 30.
  void FilterServizi(QObject *sender, TZqClientDataSet &servizi) override;
  QString GetFiltroServizi(TZqClientDataSet &opzioni) override;
  bool ExecuteWizard() override;
  void CalcInps(TZqClientDataSet &periodi) override;
  void PrepareAssenze() override;
  void ConfirmServizi() override;
  void GetFiltroElenco(TZqClientDataSet &opzioni, QString &testo) override;
  // Names the qualifications of the month's nomination services that have no NoiPA code.
  QString TestoNessunServizio(TZqClientDataSet &opzioni) override;
  bool IsPosizioneDiversa(int scelta, int posizioneDati) override;
  // One contract per confirmed service, the whole person or nothing.
  void ProcessDipendente() override;

  // ---- the steps of a service
  // False when the service is to be skipped: its contract of the month exists
  // and is kept (by choice or because it left preparation). A contract being
  // replaced is deleted here, before its successor exists.
  bool PreparaContratto(TZqClientDataSet &servizio);
  // The contract made from the service in the chosen month of the year: its
  // id (0 when none) and whether it is still in preparation.
  void GetContrattoServizio(int servizioId, int &contrattoId, bool &inPreparazione);
  // The periods of the current service alone, split by the absences.
  void EstraiPeriodiServizio(TZqClientDataSet &servizi);
  // The holidays are paid on the person's last service, when the option applies to the person.
  bool IsFerieDaLiquidare(bool ultimoServizio) const;
  // The contracts this run made for the person, in order.
  const QList<int> &Contratti() const { return m_contratti; }

  // The filter of both the services and the person list: services with their
  // nomination's number and date and a qualification NoiPA knows.
  static QString FiltroNoiPA();

private:
  QList<int> m_contratti;
};

extern TdmZunCvImpServizi *dmZunCvImpServizi;

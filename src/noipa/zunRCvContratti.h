#pragma once
// The Compensi Vari contracts of one payroll record, one panel per contract:
// only a contract in preparation can be changed or deleted; a new contract, or
// one whose dates, qualification or holiday flag changed, goes on to its
// periods so that its items are computed again.

#include "zunRCvContrattiBase.h"

#include <QDate>
#include <memory>

class TfrzunCvContratti : public TfrzunCvContrattiBase {
  Q_OBJECT
public:
  explicit TfrzunCvContratti(QWidget *parent = nullptr);
  ~TfrzunCvContratti() override;

  // The payroll row the contracts belong to; opens its contracts.
  void SetMaster(int acomId);
  TZqClientDataSet *GetMaster() const override { return m_master.get(); }
  // The current contract is past preparation (or there is none).
  bool IsSolaLettura() const override;

  // A new contract of the person: the fiscal code must be right and a person
  // not set as a temporary substitute needs a confirmation.
  void NuovoContratto();
  // The person's fixed-expense number into the current contract.
  void ImpostaNumeroPartita() override;
  // The qualification of the current contract from the search of the
  // qualifications NoiPA knows: its id, text and NoiPA code.
  void CercaQualifica() override;

protected:
  void LoadQuery() override;
  bool Modificabile() const override { return true; }

private:
  void prima(TZqClientDataSet &ds);
  void primaDelPost(TZqClientDataSet &ds);
  void dopoPost();
  std::unique_ptr<TZqClientDataSet> m_master;
  int m_acom = 0;
  QDate m_inizio, m_fine;
  int m_giorni = 0, m_qualifica = 0, m_ferie = 0;
  bool m_rivedere = false; // the periods are to be reviewed after the post
  bool m_dateCambiate = false, m_qualificaCambiata = false;
  int m_scritto = 0, m_qarScritto = 0; // the contract being written
};

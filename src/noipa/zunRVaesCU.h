#pragma once
// The exam frame of a NoiPA link group: the exam rows belong to the group,
// and every written row rebuilds the group's accessory rows from the totals,
// the taxable part in the person's State-exam sub-compensation and the rest
// in the exempt quota.

#include "zunRVaes.h"

class TfrZunVaesCU : public TfrZunVaes {
  Q_OBJECT
public:
  explicit TfrZunVaesCU(QWidget *parent = nullptr);

  void SalvaTipoTrasferta() override;
  void SalvaTipoCommissione(int tipo) override;
  void SalvaImportoVoce(int voce, Currency imponibile, Currency lordo) override;
  void PreparaAggiornamento(TZqClientDataSet &delta) override;
  // The group record: ICUCOID (null for a new group) and IACOMID.
  bool OpenRecord(TZqClientDataSet &gruppo) override;

  // The exam rows the person has in accessory variations, copied in after a
  // question, when the group has none.
  void AcquisisciDaVariazioni();
  int Gruppo() const { return m_gruppo; }
  int SottoCompenso() const { return m_cuts; }

private:
  void eseguiGruppo(const QString &name, const char *param, int value);
  int m_gruppo = 0;
  int m_acom = 0;
  int m_cuts = 0;
};

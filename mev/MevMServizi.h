#pragma once
#include "MevMEstraiPeriodi.h"

class TZqQueryCollection;

// Service periods split by the person's absences. The service and absence SQL
// texts come from the derived module.
class TdmMevServizi : public TdmMevEstraiPeriodi {
  Q_OBJECT
public:
  explicit TdmMevServizi(QObject *owner = nullptr);
  ~TdmMevServizi() override;

  TZqQueryCollection *xqcServizi = nullptr;
  // Absences (DINIZIO, DFINE, PERCENTUALE, COD_ASSENZA, optional ITAGID); when
  // it has no SQL text its rows, filled by the caller, are used as they are.
  TZqQueryCollection *xqcAssenze = nullptr;

  void InitInizioFine() override;
  void ElaboraMese() override;
  virtual void SetAssenza(TZqClientDataSet &periodi, TZqClientDataSet &assenze);
  virtual void LoadServizi();

protected:
  void DefinisciCampiVard(TZqClientDataSet &ds) override;
  bool UsaPeriodiInMemoria(TZqClientDataSet &servizi) override;
  void ElaboraMeseInMemoria(std::vector<TPeriodo> &mese, bool primo) override;

private:
  struct CampiAssenza;
  struct TAssenza {
    int rec = 0;
    QDate dal, al;
    int percentuale = 0;
    bool conCodice = false, conTag = false, tagNullo = false;
    QString codAssenza;
    int tag = 0;
  };
  std::vector<TAssenza> m_assenze;
  bool m_assenzeLette = false, m_assenzeConSql = false;
  std::vector<size_t> m_daVedereAss;
  std::vector<TPeriodo> m_pezziAss;
  TMevCampiTrovati m_trovaAssenze;
  // Whether ElaboraMese and SetAssenza are this class's own (-1: not asked yet).
  int m_passiPropri = -1;
  // This class's own vtable, against which ElaboraMese and SetAssenza are told.
  mev::passi::TVtable m_vtableServizi = nullptr;
  static bool PassiPropri(TdmMevServizi *self);
  void ApplicaAssenza(TZqClientDataSet &assenze, const CampiAssenza &c);
  void SegnaAssenza(TZqClientDataSet &assenze, const CampiAssenza &c);
};

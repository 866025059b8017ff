#pragma once
// Turns a person's service records into monthly pay periods: every calendar
// month touched by the services gets contiguous date ranges, each with one
// qualification, its weekly service minutes, the chair hours and the minutes
// that earn the CIA/RPD allowances. Parallel services of another qualification
// (or other chair hours) give parallel periods. Widget-free: the derived
// modules choose the service query and what is done with the periods.

#include "ZqDataModule.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

class TZqClientDataSet;
class TZqField;

class TdmMevEstraiPeriodi : public TdmZqDataModule {
  Q_OBJECT
public:
  explicit TdmMevEstraiPeriodi(QObject *owner = nullptr);
  ~TdmMevEstraiPeriodi() override;

  TZqClientDataSet *cdsVard = nullptr;       // the periods
  TZqClientDataSet *cdsAppoVard = nullptr;   // pieces split off during one pass
  TZqClientDataSet *cdsInizioFine = nullptr; // first and last service (one row)
  TZqClientDataSet *cdsAppoggio = nullptr;   // copy of the services, for the derived modules

  void SetParametri(TZqClientDataSet *parametri) { m_parametri = parametri; }
  TZqClientDataSet *Parametri() const { return m_parametri; }
  void SetOreSenzaLimite(bool on) { m_oreSenzaLimite = on; }
  bool OreSenzaLimite() const { return m_oreSenzaLimite; }

  // Extension points, in this order.
  virtual void SplitSovrapposto(TZqClientDataSet &periodi, TZqClientDataSet &servizi);
  virtual void InitInizioFine();
  virtual void ElaboraMese();
  virtual void KeepServiziFinali(TZqClientDataSet &servizi);
  virtual void FilterServizi(QObject *sender, TZqClientDataSet &servizi);
  virtual void BeforeAddPeriodo(TZqClientDataSet &servizi);
  virtual void ExtractPeriodiMese(TZqClientDataSet &servizi, const QDate &primo, const QDate &ultimo);
  virtual void ExtractPeriodi(TZqClientDataSet &servizi);

  // Appends one period of the current service from `dal` to `al`.
  void AddPeriodo(TZqClientDataSet &servizi, const QDate &dal, const QDate &al);

  // The 30-day commercial month: when the GIORNI of the periods cover the whole
  // calendar month and differ from 30, IVAPEGIORNI of the latest presence period
  // takes the difference. Returns the part of the difference left unplaced.
  static int AdjustGiorniMese(TZqClientDataSet &periodi, int anno, int mese);
  // Gives `diff` to the last period (order ASS_PRES;DAL) whose `campo` stays
  // positive; `diff` becomes 0 when placed.
  static void AddGiorniUltimoPeriodo(TZqClientDataSet &periodi, const QString &campo, int &diff);

  // Whole-number rounding of the figures read from the services: halves to even.
  static int Arrotonda(double x);
  // Whether the CIA (ATA) or RPD (teachers) minutes count for a service from `dal`.
  static bool ApplicaCia(TZqClientDataSet &servizi, const QDate &dal);
  static bool ApplicaRpd(TZqClientDataSet &servizi, const QDate &dal);

protected:
  // The fields of the periods; derived modules append theirs after calling it.
  virtual void DefinisciCampiVard(TZqClientDataSet &ds);
  void CreaVard();
  QString FiltroMese() const { return m_filtroMese; }
  // Copies every field of the current record of `da` into the record being
  // edited of `a`, by position.
  static void CopiaRecord(TZqClientDataSet &da, TZqClientDataSet &a);

private:
  // The fields an extraction reads and writes, found once per extraction
  // rather than by name per period. Null when the dataset lacks the field:
  // the code then asks by name, for the error to name it.
  struct CampiServizio {
    TZqClientDataSet *ds = nullptr;
    TZqField *inizioRetr = nullptr, *fineRetr = nullptr, *inizio = nullptr, *fine = nullptr, *iqarid = nullptr,
             *iqarzelmocode = nullptr, *sqarldesc = nullptr, *oreCompless = nullptr, *ore = nullptr,
             *oreCattedra = nullptr, *itnoid = nullptr, *idctid = nullptr, *itnozelmocode = nullptr,
             *percentuale = nullptr, *codAssenza = nullptr;
  };
  struct CampiPeriodo {
    bool validi = false;
    TZqField *anno = nullptr, *imesid = nullptr, *iqarid = nullptr, *iqarzelmocode = nullptr, *sqarldesc = nullptr,
             *oreServizio = nullptr, *ore = nullptr, *orePreviste = nullptr, *dal = nullptr, *al = nullptr,
             *elabAss = nullptr, *elabServ = nullptr, *oreCia = nullptr, *oreRpd = nullptr, *percentuale = nullptr,
             *codAssenza = nullptr, *itnoid = nullptr, *itnozelmocode = nullptr;
    TZqField *appoDal = nullptr, *appoAl = nullptr, *appoCodAssenza = nullptr, *appoPercentuale = nullptr;
  };
  static CampiServizio TrovaCampiServizio(TZqClientDataSet &s);
  CampiPeriodo TrovaCampiPeriodo() const;
  CampiServizio CampiDi(TZqClientDataSet &s) const { return m_cs.ds == &s ? m_cs : TrovaCampiServizio(s); }
  CampiPeriodo CampiVard() const { return m_cv.validi ? m_cv : TrovaCampiPeriodo(); }

  QDate SovrapponiServizio(TZqClientDataSet &servizi, const QDate &inizio, const QDate &fine);
  // Whether the service already has its parallel period over these days; the
  // chair hours count too, so that a period of the same qualification with
  // other chair hours (the one just marked) is not taken for it.
  bool ParalleloPresente(int recServizio, const QDate &dal, const QDate &al, int iqarid, int cattedra);

  TZqClientDataSet *m_parametri = nullptr;
  bool m_oreSenzaLimite = false;
  QString m_filtroMese;
  // The fields of the periods as this module defined them.
  CampiServizio m_cs;
  CampiPeriodo m_cv;
  QStringList m_nomiVard;
  std::vector<qint64> m_formaVard;
};

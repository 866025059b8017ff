#pragma once
// Turns a person's service records into monthly pay periods: every calendar
// month touched by the services gets contiguous date ranges, each with one
// qualification, its weekly service minutes, the chair hours and the minutes
// that earn the CIA/RPD allowances. Parallel services of another qualification
// (or other chair hours) give parallel periods. Widget-free: the derived
// modules choose the service query and what is done with the periods.

#include "MevUPassiVirtuali.h"
#include "ZqDataModule.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

class TZqClientDataSet;
class TZqField;

// Some fields of a dataset, found by name once and again only when the
// dataset's structure changes (by position: the same structure gives the same
// positions, whatever became of the field objects).
class TMevCampiTrovati {
public:
  TMevCampiTrovati();
  ~TMevCampiTrovati();
  // Fills `campi` with the fields named in `nomi` (null where missing).
  void Trova(TZqClientDataSet &ds, const char16_t *const *nomi, int n, TZqField **campi);

private:
  struct Dati;
  std::unique_ptr<Dati> d;
};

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

  // A period in plain form. The extraction works on these and writes cdsVard
  // once at the end; the fields copied from the service (IQARID,
  // IQARZELMOCODE, SQARLDESC, ITNOID, ITNOZELMOCODE) are those of the service
  // at position `servizio` (in order of INIZIORETR).
  struct TPeriodo {
    int anno = 0, mese = 0;
    QDate dal, al;
    int iqarid = 0, oreServizio = 0, ore = 0, orePreviste = 0, oreCia = 0, oreRpd = 0;
    int elabServ = 0, elabAss = 0;
    int servizio = -1;
    // PERCENTUALE, COD_ASSENZA and ITAGID: each null unless its flag is set.
    bool conPercentuale = false, conCodice = false, conTag = false;
    int percentuale = 0, tag = 0;
    QString codAssenza;
  };
  // The periods of the last extraction, month by month in the order they were
  // made (cdsVard, ordered by DAL, holds the same rows). Empty when the actual
  // class changes a step that works on the datasets (see UsaPeriodiInMemoria).
  const std::vector<TPeriodo> &PeriodiEstratti() const { return m_periodi; }
  // A caller that only reads PeriodiEstratti can spare the writing of cdsVard:
  // with false cdsVard is emptied now and the extractions leave it alone.
  void SetScriviVard(bool on);

  // Whole-number rounding of the figures read from the services: halves to even.
  static int Arrotonda(double x);
  // Whether the CIA (ATA) or RPD (teachers) minutes count for a service from `dal`.
  static bool ApplicaCia(TZqClientDataSet &servizi, const QDate &dal);
  static bool ApplicaRpd(TZqClientDataSet &servizi, const QDate &dal);

protected:
  // Whether the extraction may run on plain periods: the actual class keeps
  // the steps that work on the datasets (SplitSovrapposto, BeforeAddPeriodo,
  // ExtractPeriodiMese, ElaboraMese) as they are here, and the datasets have
  // the fields that those steps read and write. Otherwise every step runs on
  // the datasets, as each hook expects.
  virtual bool UsaPeriodiInMemoria(TZqClientDataSet &servizi);
  // ElaboraMese on the plain periods of one month; `primo` on the first month
  // of an extraction.
  virtual void ElaboraMeseInMemoria(std::vector<TPeriodo> &mese, bool primo);
  // Orders the positions of periods of a month by DAL, equal dates in the
  // order the periods were made.
  static void PerDataDiInizio(const std::vector<TPeriodo> &mese, std::vector<size_t> &indici);
  // Whether the actual class keeps these steps as this class has them.
  bool PassiSuDataSetPropri(bool conElaboraMese) const;
  // Whether the services and the periods have the fields the plain
  // extraction reads and writes.
  bool CampiInMemoria(TZqClientDataSet &servizi);
  // Whether the periods, when written, have ITAGID (known after CampiInMemoria).
  bool VardConTag() const { return !m_scriviVard || m_cvMem.itagid != nullptr; }

  // The fields of the periods; derived modules append theirs after calling it.
  virtual void DefinisciCampiVard(TZqClientDataSet &ds);
  void CreaVard();
  QString FiltroMese() const { return m_filtroMese; }
  // Copies every field of the current record of `da` into the record being
  // edited of `a`, by position.
  static void CopiaRecord(TZqClientDataSet &da, TZqClientDataSet &a);

private:
  // A service in plain form, as the extraction reads it.
  struct TServizio {
    QDate inizioRetr, fineRetr;
    int iqarid = 0, minuti = 0, ore = 0, cattedra = 0;
    bool cia = false, rpd = false; // before the date check
    bool conPercentuale = false, conCodice = false, conItnoid = false, conItnozelmocode = false;
    int percentuale = 0;
    QString codAssenza;
    QVariant vIqarid, vIqarzelmocode, vSqarldesc, vItnoid, vItnozelmocode;
  };
  void EstraiInMemoria(TZqClientDataSet &servizi);
  void LeggiServizi(TZqClientDataSet &servizi);
  void ExtractPeriodiMeseInMemoria(std::vector<TPeriodo> &mese, const QDate &primo, const QDate &ultimo);
  QDate SovrapponiInMemoria(std::vector<TPeriodo> &mese, size_t i, int servizio, const QDate &inizio,
                            const QDate &fine);
  void AddPeriodoInMemoria(std::vector<TPeriodo> &mese, int servizio, const QDate &dal, const QDate &al, int anno,
                           int meseNumero);
  void ScriviVard(TZqClientDataSet &servizi);

  static bool CercaPassiPropri(const TdmMevEstraiPeriodi *modulo, bool conElaboraMese);
  // The answers of PassiSuDataSetPropri (-1: not asked yet), fixed for an object.
  mutable int m_passiPropri[2] = {-1, -1};
  // This class's own vtable, against which the steps of the actual class are told.
  mev::passi::TVtable m_vtablePropria = nullptr;
  int m_meseAnno = 0, m_meseNumero = 0;

  std::vector<TServizio> m_servizi;
  std::vector<TPeriodo> m_periodi;
  std::vector<TPeriodo> m_pezzi, m_mese;
  std::vector<size_t> m_daVedere;
  std::vector<std::pair<QDate, QDate>> m_coperti;
  bool m_scriviVard = true;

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
             *codAssenza = nullptr, *itnoid = nullptr, *itnozelmocode = nullptr, *itagid = nullptr;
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
  // The periods' fields, looked up by name only when the datasets change.
  CampiPeriodo CampiVardRicordati();
  TMevCampiTrovati m_trovaVard, m_trovaAppo;
  CampiPeriodo m_cvMem;
  TMevCampiTrovati m_trovaServizi;
  // The shape (names, types, sizes) of the periods' fields as this module
  // defined them; -1 until defined.
  qint64 m_formaVard = -1;
};

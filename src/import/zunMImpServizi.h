#pragma once
// The creation of basic-pay variations from the staff service records: holds
// the options, loads each person's services of the chosen month, extracts the
// periods, turns them into days, INPS weeks and days, part time, extra hours
// and absence reductions, and writes the variation through the basic-pay engine.
// Widget-free: the options dialog, the service confirmation and the person
// selection are reached through hooks that the program's windows set.

#include "MevMServizi.h"

#include <QString>
#include <functional>

class TZqClientDataSet;
class TZqQueryCollection;
class TdmZunFondCalcola;

class TdmZunImpServizi : public TdmMevServizi {
  Q_OBJECT
public:
  explicit TdmZunImpServizi(QObject *owner = nullptr);
  ~TdmZunImpServizi() override;

  // The options (kept open between persons: tag 1).
  TZqClientDataSet *cdsImpPar = nullptr;
  TZqClientDataSet *xqcVacr = nullptr; // the item rows of the variation being written
  TZqClientDataSet *xqcTaco = nullptr; // absence types

  // ---- hooks set by the windows of the program
  // The options dialog on the options; false when cancelled.
  std::function<bool(TZqClientDataSet &opzioni)> MostraOpzioni;
  // The services of the person for confirmation, with the caption's text; false when refused.
  std::function<bool(TZqClientDataSet &servizi, const QString &testo)> MostraServizi;
  // The person selection on the options.
  std::function<void(TdmZunImpServizi &modulo)> MostraSelezione;
  // Applies the stored periods of a new variation to its items (strike,
  // reductions, items, withholding lines and INPS data): the period window's
  // application. Without it the periods are stored and the INPS data recomputed.
  std::function<void(TdmZunImpServizi &modulo, int varmId)> ApplicaPeriodi;

  // The command "Crea da servizi".
  void ImportServizi();
  // The options file and its loading/saving (either packet form is read).
  static QString FileOpzioni();
  void CreaOpzioni();
  void LoadOpzioni(const QString &fileName);
  // False (after telling the user) when the file cannot be written; the run goes on.
  bool SaveOpzioni(const QString &fileName);
  // DINIZIO and DFINE from IMESID in the current year, ICOTID from IDCTID.
  void ImpostaMese();
  int IcotId() const { return m_icotId; }

  // ---- extension points, in this order
  void FilterServizi(QObject *sender, TZqClientDataSet &servizi) override;
  void ExtractPeriodi(TZqClientDataSet &servizi) override;
  void LoadServizi() override;
  virtual QString GetFiltroServizi(TZqClientDataSet &opzioni);
  virtual bool ExecuteWizard();
  virtual void CalcInps(TZqClientDataSet &periodi);
  virtual void PrepareAssenze();
  virtual void ConfirmServizi();
  virtual void GetFiltroElenco(TZqClientDataSet &opzioni, QString &testo);
  // Why the month offers no one to import, when the module can tell; empty otherwise.
  virtual QString TestoNessunServizio(TZqClientDataSet &opzioni) {
    Q_UNUSED(opzioni);
    return QString();
  }
  virtual bool IsPosizioneDiversa(int scelta, int posizioneDati);
  virtual void ProcessDipendente();
  virtual void CreateVariazione();

  // ---- the steps
  // Copies the candidate (IANAID, SANACOGNOMENOME, SANACODFISCALE) and the
  // payroll record (IACOMID, ITNOID) into the options; remembers the record.
  void SetDipendente(TZqClientDataSet &candidato, TZqClientDataSet &acom);
  void SetModoSovrascrittura(int modo) { m_modo = modo; }
  int ModoSovrascrittura() const { return m_modo; }
  void CalcGiorniPeriodi(TZqClientDataSet &periodi, int giorniDaTogliere);
  void CalcGiorniInps(TZqClientDataSet &periodi, int anno, int mese);
  void LimitaSettimaneInps(TZqClientDataSet &periodi);
  // The variation's dates, days and TFR days from the periods.
  void RiepilogaPeriodi(TZqClientDataSet &variazione);
  // Positions xqcTaco on the absence type of the current period.
  void LocateTipoAssenza();
  int GetOreSciopero();
  int IdVariazione() const { return m_varmId; }
  TZqClientDataSet *Acom() const { return m_acom; }
  // The basic-pay module the variations are written through.
  TdmZunFondCalcola &Fond();

protected:
  void DefinisciCampiVard(TZqClientDataSet &ds) override;
  virtual void ScriviPeriodi();
  virtual void CalcTredicesima();
  void OpenVociVariazione();
  void UpdateRighe();

private:
  int m_icotId = 10001;
  int m_modo = 2;
  int m_varmId = 0;
  TZqClientDataSet *m_acom = nullptr;
  TdmZunFondCalcola *m_fond = nullptr;
};

extern TdmZunImpServizi *dmZunImpServizi;

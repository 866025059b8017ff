#pragma once
// The variations a registration of the "other" families was made from
// ("Storico compensi", from "Dettagli"): one row per variation (per project),
// and the item rows of the selected one. A correction removes the month's
// payment run first and marks both the variation and the registration
// "Manuale", in one transaction.

#include "zunFDipBase.h"
#include "zunRDBRWGrid.h"
#include "zunRRegsDett.h"

class TZqDBGrid;
class TZqDBCheckBox;
class TZqDBDateEdit;
class TZqDBEdit;
class TZqDBLookupCombo;
class TZqDBLookupEdit;
class TZqQuery;
class TZqQueryCollection;

class TfrzunRegsVarm : public TfrzunDBRWGrid {
  Q_OBJECT
public:
  explicit TfrzunRegsVarm(QWidget *parent = nullptr);
  ~TfrzunRegsVarm() override;
  TZqQueryCollection *QueryRegistrazione = nullptr;
  TZunRegsGuardia Guardia;
  void OpenRegistrazione(TZqQueryCollection *registrazione);
  // The reference period typed, refused with the message when not before the month.
  QString ControllaRiferimento(const QDate &edited) const;
  TZqDBGrid *grVariazioni;
  TZqDBLookupEdit *xdlProgetto, *xdlConto, *xdlSottoConto;
  TZqDBLookupCombo *xdlIRPEF;
  TZqDBEdit *xdeLordo, *xdeNetto;
  TZqDBEdit *xdeNote;
  TZqDBCheckBox *xdcPartTime, *xdcManuale, *xdcPre96;
  TZqDBDateEdit *xddDal, *xddAl;

private:
  bool m_ricerche = false;
};

class TfrZunRegsVacrVarm : public TfrZunRegsVacr {
  Q_OBJECT
public:
  explicit TfrZunRegsVacrVarm(QWidget *parent = nullptr);
  void OpenVariazione(int varmId);
};

// The withholding lines of one variation: types are added among those of the
// variation's registered lines, a new line belongs to the variation, and the
// ex-ENPALS data are the variation's.
class TfrZunRegsVarrVarm : public TfrZunRegsVarr {
  Q_OBJECT
public:
  explicit TfrZunRegsVarrVarm(QWidget *parent = nullptr);
  int IdVariazione = 0;
  void OpenVariazione(int varmId, int regsId, int acomId);

protected:
  QString TestoRicerca() const override;
  void NuovaRiga(TZqClientDataSet &ds) override;
  int IdEnpals() const override { return IdVariazione > 0 ? IdVariazione : -1; }
};

class TfmzunRegsVarm : public TfmzunDipBase {
  Q_OBJECT
public:
  explicit TfmzunRegsVarm(QWidget *parent = nullptr);
  // Opens the window on the variations of the registration, modally, with a
  // copy of the caller's parameters.
  static void ShowVariazioni(TZqQueryCollection *registrazione, TZqClientDataSet *parametri, int helpContext);
  void OpenDettagli();
  TZqClientDataSet *cdsParametri;
  TZqQuery *qquAppoggio;
  TfrzunRegsVarm *frzunRegs;
  TfrZunRegsVacrVarm *frZunRegsVacr;
  TfrZunRegsVarrVarm *frZunRegsVarr;
  ~TfmzunRegsVarm() override;

private:
  void sorveglia(TZunRegsGuardia &g);
};

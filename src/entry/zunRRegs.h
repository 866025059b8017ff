#pragma once
// The header of one registration of the pay register (one payroll record,
// compensation type and month) on the page "&Generale" of the registration
// windows: the detail page only, on exactly one registration. A new one
// starts in insert; cancelling it closes the window, deleting it empties the
// overview cell and closes the window. Every write marks the registration as
// changed by hand; one entered here is neither calculated nor imported.
//
// The host window runs its own steps around each statement (OnPrimaDi, the
// liquidation removal; OnDopo, the rows of a new registration): they run in
// the statement's transaction, so a refusal or a failure leaves nothing.

#include "zunRDBRWGrid.h"

#include <functional>

class QGroupBox;
class QLabel;
class TZqClientDataSet;
class TZqDBCheckBox;
class TZqDBDateEdit;
class TZqDBEdit;
class TZqDBLookupCombo;
class TZqDBLookupEdit;
class TZqDBMemo;
class TZqField;
struct TZqQueryProp;

class TfrzunRegs : public TfrzunDBRWGrid {
  Q_OBJECT
public:
  explicit TfrzunRegs(QWidget *parent = nullptr);
  ~TfrzunRegs() override;

  TZqClientDataSet *DataSetQuadro = nullptr; // the overview row
  int Mese = 0;
  int IdRegistrazione = 0;
  bool Stipendiale = false;

  // Opens the frame on the registration of an overview cell (its month id field).
  void SetRegistrazione(TZqField *campoMese);
  void ShowPosizioniLul(bool visible);
  void SetDateDma(bool stipendiale);
  // The message that refuses the reference period or the times typed, empty when accepted.
  QString ControllaRiferimento(const QDate &edited) const;
  static QString ControllaMinuti(const QVariant &minutes);
  // The message that refuses the group typed, empty when accepted.
  static QString ControllaGruppo(const QString &text);

  // Around each statement, in its transaction; kind as TZqUpdateKind.
  std::function<void(TZqQueryProp &)> OnPrimaDi;
  std::function<void(TZqQueryProp &)> OnDopo;
  // After the statements were applied: a new registration (its id), a deletion, any write.
  std::function<void(int id)> OnInserita;
  std::function<void()> OnEliminata;
  std::function<void()> OnScritta;
  // A new registration was cancelled.
  std::function<void()> OnAnnullata;

  TZqDBLookupEdit *xdlCategoria, *xdlPosGiuridica, *xdlQualifica, *xdlSottoConto, *xdlProgetto;
  // "Ril. Oneri": the kind of supply teaching (IREGSSUPPLMAT), from its list only.
  TZqDBLookupEdit *xdlOneri, *xdlConto;
  TZqDBLookupCombo *xdlIRPEF;
  TZqDBEdit *xdeAnzianita;
  TZqDBEdit *xdeOreServizio, *xdeMinutiServizio, *xdeSuOre;
  TZqDBEdit *xdeGiorni, *xdeGiorniTFR;
  TZqDBDateEdit *xddDal, *xddAl;
  TZqDBEdit *xdeOre, *xdeMinuti;
  TZqDBEdit *xdeGruppo;
  TZqDBMemo *xdmNote;
  TZqDBEdit *xdeLordo, *xdeRitPrev, *xdeRitErariali, *xdeRitVarie, *xdeConguaglio, *xdeNetto, *xdeAcconti;
  TZqDBDateEdit *xddPagato;
  TZqDBCheckBox *xdcExpTFR, *xdcExpCUD, *xdcPartTime, *xdcChiusura, *xdcMultiprogetto, *xdcRatei13, *xdcLiqDaAltri,
      *xdcCalcolata, *xdcManuale, *xdcImportata;
  QGroupBox *gbDma;
  TZqDBDateEdit *xddDmaDal, *xddDmaAl;
  TZqDBEdit *xdePosInps, *xdePatInail;
  QLabel *laPosInps, *laPatInail;

private:
  // The constructor's steps, in this order.
  void creaControlli();
  void disponiControlli();
  void collegaRicerche();
  void collegaUscite();
  void collegaDataSet();
  void primaDi(TZqQueryProp &prop);
  void statoCambiato();
  void controlla(TZqClientDataSet &ds);
  bool m_inserita = false;
  bool m_eliminata = false;
  bool m_scritta = false;
  bool m_chiusa = false;
  bool m_ricerche = false;
};

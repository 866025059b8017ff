#pragma once
// The accessory rows of one person, each stored as a pay row and its NoiPA
// row: hours and minutes give the quantity and, with the hourly amount, the
// gross; a row that went into a file cannot be changed or deleted; deleting a
// row of a State-exam group asks whether the whole group goes.

#include "ZqCurrency.h"
#include "zunRDBRWCtrlGridES.h"

#include <functional>

class TfrZunCUStato;
class TZqDBEdit;
class TfmZunVaesCU;

// What every list of accessory rows shows: one panel per row in a control
// grid (the title over the edits of hours, amounts, codes, period, notes and
// fixed-expense number) with the send-state legend and the file name of the
// current row below.
class TfrzunCURigheBase : public TfrzunDBRWCtrlGridES {
  Q_OBJECT
public:
  explicit TfrzunCURigheBase(QWidget *parent = nullptr);
  void OpenMain(const QString &keyField, const QVariant &key, bool force) override;
  // An edit of the current row's panel (null when the row is not in sight).
  TZqDBEdit *EditCorrente(const QString &name) const;
  TfrZunCUStato *frStato;

protected:
  virtual QString QueryName() const = 0;
  // Once, after the query is loaded: the frame's own handlers.
  virtual void Prepara() {}
  // The buttons beside three edits (the panel's record is current by then).
  virtual void ImportoOrarioButton() {}
  virtual void SottoCompensoButton() {}
  virtual void NumeroPartitaButton() {}
  // The focus entered the hourly-amount edit.
  virtual void ImportoOrarioEnter() {}

private:
  void creaPannello(QWidget *panel, TZqDataSource *row);
};

// What the searches of a new row found: the pay item and its data, the
// sub-compensation and its compensation type.
struct TDatiRicerca {
  int ricerca = 0; // 1 pay item, 2 sub-compensation
  int voce = 0;
  int sottoCompenso = 0;
  bool quantita = false;
  QString codCompenso, codSottoCompenso, descSottoCompenso, descCompenso;
  QString voceDesc;
  int aiuto = 0;
  bool orario = false;
  // The item's short description, aid kind and hourly flag.
  void LoadVoce(int voce);
  // The sub-compensation and its compensation type; false when unknown.
  bool LoadSottoCompenso(int sottoCompenso);
  // "compensation - sub-compensation (item)".
  QString GetDescrizione() const;
};

class TfrzunCURighe : public TfrzunCURigheBase {
  Q_OBJECT
public:
  explicit TfrzunCURighe(QWidget *parent = nullptr);
  void OpenMain(const QString &keyField, const QVariant &key, bool force) override;
  // The gross of hours and minutes at the hourly amount, rounded to the cent.
  static Currency CalcImportoOre(int ore, int minuti, Currency orario);
  // The checks of a row about to be posted (EMevWarning).
  void RigaBeforePost(TZqClientDataSet &ds);
  // A new row of the person on the sub-compensation, with the pay item when
  // one is given (0 none).
  void NuovaRiga(int sottoCompenso, int voce = 0);
  // The choice of a new row: its kind, then its pay item and
  // sub-compensation by the searches; false when nothing was chosen (a
  // State-exam row is written by its own dialog).
  bool ScegliNuovaRiga(int &sottoCompenso, int &voce);
  // The sub-compensation of an item: the one it names, else the search.
  int ScegliSottoCompenso(int voce);
  int CercaSottoCompenso();
  int CercaVoce();
  // The State-exam dialog of a link group (0: a new one) of the person.
  static void ApriEsami(int gruppo, int acomId, const std::function<void(TfmZunVaesCU &)> &prepara = nullptr);
  // The other-exams amount of a row of item 53 into its gross.
  void CalcAltriEsami();
  // "Calcolo": other exams again, or the State-exam dialog of the row's group.
  void Calcolo();
  bool IsEsameModificabile();
  // The sub-compensation of the current row chosen again.
  void CambiaSottoCompenso();
  // The person's fixed-expense number into the current row.
  void ImpostaNumeroPartita();
  // The hourly amount of an extra-hours item for the row's month; when the
  // office asked (`chiesta`), a box says why there is none.
  void CalcImportoOrario(bool chiesta = true);
  const TDatiRicerca &DatiRicerca() const { return m_ricerca; }

  // The dialogs (tests replace them): the kind of a new row, the other-exams
  // amount, the State-exam dialog of a group (0: a new one).
  std::function<bool(int &tipo)> TipoCompDialog;
  std::function<bool(Currency &importo)> AltriEsamiDialog;
  std::function<void(int gruppo, int acomId)> EsamiDialog;

protected:
  bool BeforeSearch(bool ask, TfmZqSearch *search) override;
  void UpdateActions() override;
  void ImportoOrarioButton() override { CalcImportoOrario(); }
  void SottoCompensoButton() override { CambiaSottoCompenso(); }
  void NumeroPartitaButton() override { ImpostaNumeroPartita(); }
  void ImportoOrarioEnter() override;
  QString QueryName() const override { return QStringLiteral("QRY_CU_RIGHE"); }
  void Prepara() override;

private:
  void dataChanged();
  int m_ultimaOre = -1, m_ultimiMinuti = -1;
  Currency m_ultimoOrario;
  bool m_calcolo = false;
  std::function<void(TZqClientDataSet &)> m_confermaDelete;
  int m_acom = 0;
  TDatiRicerca m_ricerca;
  int m_cercando = 0;      // the search being shown: 1 pay item, 2 sub-compensation
  bool m_inserita = false; // a row was inserted here since the frame was made
};

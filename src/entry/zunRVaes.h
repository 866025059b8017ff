#pragma once
// The exam frame: the exam rows of one person (one per commission and role)
// with the totals they give, computed from the year's exam table. Each
// written row recomputes the totals and writes them where the frame keeps
// its amounts; where that is (a variation, a NoiPA link group) is the
// subclass's, through the operations below.

#include "ZqCurrency.h"
#include "ZunRDBRWGridES.h"
#include "zunUVaesCalcola.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QVariant>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;

class TZqQuery;

class TfrZunVaes : public TfrZunDBRWGridES {
  Q_OBJECT
public:
  explicit TfrZunVaes(QWidget *parent = nullptr);

  // ---- the operations the subclasses give, in this order
  // Every row of the master takes the totals' travel type.
  virtual void SalvaTipoTrasferta() = 0;
  virtual void SalvaTipoCommissione(int tipo) = 0;
  // One total of an item: its taxable part and gross.
  virtual void SalvaImportoVoce(int voce, Currency imponibile, Currency lordo) = 0;
  // Before an exam row is written (the delta's row).
  virtual void PreparaAggiornamento(TZqClientDataSet &delta) { Q_UNUSED(delta); }
  // Opens the rows and totals of the master record; false when they cannot
  // be opened (no exam table for the year).
  virtual bool OpenRecord(TZqClientDataSet &master) = 0;

  // The year's exam table and exempt quota.
  void OpenTabelle();
  static int GetRuolo(TZqClientDataSet &row);
  // Rows are being added by the program: defaults and role reactions wait.
  void SetBusy(bool busy);
  // The totals of the rows as they are now.
  void Ricalcola();
  // The nine totals written in their order, then the travel type.
  void SalvaVoci();
  // The totals' texts and travel type shown again.
  void MostraTotali();
  // The commission of a row added by hand: the search over the school
  // year's commissions (-1: none, or none chosen).
  int CercaCommissione();
  int CommissioneScelta = -1;
  // The checks of an exam row about to be posted (EMevWarning).
  void RigaBeforePost(TZqClientDataSet &ds);
  bool IsOpen() const;
  // A travel type chosen in the list: the current row takes it and is written
  // again; several sites ask the split first (cancelled: the type it had).
  void ScegliTrasferta(int tipo);
  // The texts of the role and special-case codes; the grid's columns of
  // them show and choose those texts.
  static QList<QPair<int, QString>> Ruoli();
  static QList<QPair<int, QString>> CasiParticolari();
  void ColonneCodici();
  // The commissions of the person's record in the school year, added as exam
  // rows after a question.
  void LoadCommissioniDocente(int acom);

  // The several-sites split (the dialog by default; tests replace it):
  // true with the totals given.
  std::function<bool(const TZunTabellaEsami &, TZunTotaliEsami &, int giorni)> PiuSediDialog;

  TZunTabellaEsami Tabella;
  TZunTotaliEsami Totali;
  bool Occupato = false;
  QString CampoChiave;
  TZqClientDataSet *DataSetMaster = nullptr;

  QComboBox *cbTrasferta;
  QCheckBox *chParitaria;
  QLabel *laFunzione, *laTrasferta, *laImponibile;

protected:
  bool BeforeSearch(bool ask, TfmZqSearch *search) override;
  // Installs the handlers on the rows query once its statements are loaded.
  void InstallaGestori();
  QList<TZunRigaEsame> Righe();
  // The exam totals query (of a variation or of a NoiPA group) with the items it sums.
  static void ImpostaVociTotali(TZqQuery &q);
  // Runs it and reads its row into Totali; a trip kind never written reads as 1.
  void LeggiTotali(TZqQuery &q);
  // The commission rows as the office edits them; `chiave` is the field of the owner.
  static void ImpostaColonneCommissioni(TZqClientDataSet &ds, const char *chiave);

private:
  void ruoloCambiato();
  struct Commissione {
    QVariant commissione, codMecc;
    QDate inizio, fine;
  } m_commissione;
};

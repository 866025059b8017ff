#pragma once
// The detail frames of a registration window: its item rows (gross only,
// "Aggiungi Righe"), its withholding lines other than IRPEF, its IRPEF data
// ("Dati IRPEF", kept in the registration's copy of the deductions and
// mirrored into its IRPEF line), its various withholdings ("Ritenute varie")
// and its INPS rows.
//
// Every write first removes the liquidation the registration belongs to and
// then marks the registration as changed by hand: both run inside the write's
// own transaction (the host gives the two steps), so that a refused removal
// or a failed write leaves the liquidation, the rows and the mark as they were.

#include "ZqCurrency.h"
#include "ZunRDBES.h"
#include "zunRDBRWGrid.h"
#include "zunRVain.h"
#include "zunRVapeBase.h"

#include <functional>
#include <memory>

class QAction;
class QGroupBox;
class QToolBar;
class QLabel;
class TZqDBEdit;
class TZqDBGrid;
class TZqField;
class TZqQuery;
class TfmZqSearch;
struct TZqQueryProp;

// What the host window does around a detail write (all inside its transaction
// but the last).
struct TZunRegsGuardia {
  std::function<void()> RimuoviLiquidazione; // may refuse by aborting
  std::function<void(int regsId)> RigaAggiornata;
  std::function<void()> DopoScrittura; // once written
  // Installs the steps on a collection.
  void Installa(TZqQueryCollection &qc, const QString &idField = QStringLiteral("IREGSID"));
};

class TfrZunRegsVacr : public TfrZunDBES {
  Q_OBJECT
public:
  explicit TfrZunRegsVacr(QWidget *parent = nullptr);
  ~TfrZunRegsVacr() override;
  TZqField *CampoRegistrazione = nullptr;
  QString FiltroGruppo;
  TZunRegsGuardia Guardia;
  void OpenRegistrazione(TZqField *campo);
  // The item rows of the type for a new registration (its id, type and record).
  void InsertRigheNuova(int regsId, int cotId, int acomId);
  void InsertRighe(int regsId, int cotId, const QString &extraSql, int acomId);
  // Collaborators' rows are limited to the items of the type's group.
  void SetFiltroGruppo(const QVariant &group);
  // "Aggiungi Righe".
  void AggiungiRighe();
  QAction *acAggiungiRighe;
  // The tool bar of "Aggiungi Righe", right of the frame's own.
  QToolBar *xoaAgg;
  TZqDBGrid *grDati;
};

class TfrZunRegsVarr : public TfrZunDBES {
  Q_OBJECT
public:
  explicit TfrZunRegsVarr(QWidget *parent = nullptr);
  ~TfrZunRegsVarr() override;
  TZqField *CampoRegistrazione = nullptr;
  int IdRegistrazione = 0;
  int IdRitenutaScelta = 0;
  int IdCompenso = 0;
  TZunRegsGuardia Guardia;
  void OpenRegistrazione(TZqField *campo);
  // The description of the withholding types that can be added.
  bool BeforeSearch(bool ask, TfmZqSearch *search) override;
  // The search of a withholding type to add (a test answers instead): its id, 0 when none.
  std::function<int(const QString &sql)> ScegliRitenuta;
  void AggiornaEnpals();
  // Puts the ex-ENPALS tool bar just right of the frame's own tool bar.
  void PlaceEnpals();
  QAction *acEnpals;
  QToolBar *xoaEnpals;
  TZqDBGrid *grDati;

protected:
  // The withholding type of the IRPEF line, which these lines leave out.
  static constexpr int RiceCodIrpef = 7;
  // The search text of the withholding types that can be added.
  virtual QString TestoRicerca() const;
  // The values of a new line of the chosen type.
  virtual void NuovaRiga(TZqClientDataSet &ds);
  // The line the ex-ENPALS data belong to (-1: the registration's own).
  virtual int IdEnpals() const { return -1; }
  void apri(const QString &query, const QString &param, int id);

private:
  void scegli();
  QString m_sceltaDesc;
  int m_sceltaOrdine = 0;
};

class TfrzunRegsDet : public TfrzunDBRWGrid {
  Q_OBJECT
public:
  explicit TfrzunRegsDet(QWidget *parent = nullptr);
  ~TfrzunRegsDet() override;
  int IdRegistrazione = 0;
  TZunRegsGuardia Guardia;
  void OpenRegistrazione(TZqField *campo);
  // The IRPEF data of a new registration: its copy of the person's deductions
  // (a zero copy when the person has none) and its IRPEF line.
  void CreateDatiIrpef(int regsId, int acomId);
  // The credits the IRPEF line takes: the four credits, at most the gross tax.
  static Currency Detrazioni(Currency lavoro, Currency coniuge, Currency figli, Currency altri, Currency lorda);
  QGroupBox *gbDetrazioni;
  TZqDBEdit *xdeImponibile, *xdeDeduzioni, *xdeOneriFam, *xdeImpMenoDed, *xdeLorda, *xdeNetta, *xdeAliquota;
  TZqDBEdit *xdeLavDip, *xdeConiuge, *xdeFigli, *xdeAltri, *xdeUltDet;
  QLabel *laOneriFam;
  // Writes the figures of the IRPEF data into the registration's IRPEF line.
  std::unique_ptr<TZqQuery> qquAggiorna;
  // Writes a new registration's copy of the deductions and its IRPEF line.
  std::unique_ptr<TZqQuery> qquAdet;

private:
  void riempi();
};

class TfrZunRegsRerv : public TfrZunDBES {
  Q_OBJECT
public:
  explicit TfrZunRegsRerv(QWidget *parent = nullptr);
  ~TfrZunRegsRerv() override;
  TZqField *CampoRegistrazione = nullptr;
  // The various withholding chosen for a new row.
  int IdRitenutaVariaScelta = 0;
  TZunRegsGuardia Guardia;
  void OpenRegistrazione(TZqField *campo);
  // The search of a various withholding to add (a test answers instead): its id, 0 when none.
  std::function<int(const QString &sql)> ScegliRitenuta;
  TZqDBGrid *grDati;
  // Code, short and long name of the withholdings that can be added.
  bool BeforeSearch(bool ask, TfmZqSearch *search) override;
};

class TfrZunRegsVain : public TfrZunVainBase {
  Q_OBJECT
public:
  explicit TfrZunRegsVain(QWidget *parent = nullptr);
  TZqField *CampoRegistrazione = nullptr;
  void OpenRegistrazione(TZqField *campo);
  // The INPS rows of a new salaried registration: withholding types 3 and 13.
  static void CreateRighe(int regsId);

protected:
  QString SetFiltroMaster() const override { return QStringLiteral(" AND VAIN.IREGSID=:IREGSID"); }
  QString ParametroMaster() const override { return QStringLiteral("IREGSID"); }
};

// The LUL entry of a collaborator's registration and its cancellation.
class TfrZunRegsLul : public TfrZunDBES {
  Q_OBJECT
public:
  explicit TfrZunRegsLul(QWidget *parent = nullptr);
  QString Dipendente;
  void OpenRegistrazione(TZqField *campo, const QString &dipendente);
  void SetDipendente(const QString &text) { Dipendente = text; }
  // "Annulla registrazione": the month test, the question, the cancellation
  // and its line in the action log; true when cancelled.
  bool AnnullaRegistrazione();
  TZqDBEdit *xdeNumero, *xdeStampa;
  // "Annulla registrazione", run by the page's button.
  QAction *acAnnullaReg;
  class QPushButton *buAnnulla;
};

// The service periods of a salaried registration: the shared period grid on
// the registration, whose periods may add up to fewer days than the days to
// settle, never more. Each period is written when posted, with the removal of
// the payment run and the "Manuale" mark in its transaction.
class TfrZunRegsVape : public TfrZunVapeBase {
  Q_OBJECT
public:
  explicit TfrZunRegsVape(QWidget *parent = nullptr);
  ~TfrZunRegsVape() override;
  TZqField *CampoRegistrazione = nullptr;
  TZunRegsGuardia Guardia;
  // Opens the periods of the registration (its header row gives days, record, month and qualification).
  void SetRegistrazione(TZqField *campo, TZqClientDataSet &testata);
  TzunVapeBase::Master SetJoinMaster() override;
  QString GetMasterField() const override { return QStringLiteral("IREGSID"); }
  void CheckTotaliGiorni(const TzunVapeBase::Totali &totals) override;
  QDate GetDataDal() override { return m_dal; }
  QDate GetDataAl() override { return m_al; }

private:
  QDate m_dal, m_al;
};

class TfrZunScheda;

// The extraordinary bonus of a registration ("Bonus straordinario"): the bonus
// page of the payroll record on the registration's copy of the deductions,
// shown only in a year that has the bonus; its payment month is the
// registration's and is not shown.
class TfrzunRegsBonus : public QWidget {
  Q_OBJECT
public:
  explicit TfrzunRegsBonus(QWidget *parent = nullptr);
  // False (and nothing opened) in a year without the bonus.
  bool OpenRegistrazione(TZqField *campo);
  void CloseFrame();
  TfrZunScheda *Pagina() const { return m_pagina; }

private:
  TfrZunScheda *m_pagina;
  bool m_preparata = false;
};

#pragma once
// The frame of the basic-pay variation window: the variation of one payroll
// record, type and month on the page "&Variazione", with pages for its item
// rows, its totals and INPS data, its year-end adjustment; the periods
// dialog and the two calculations that the office starts by hand.

#include "zunRDBRWGrid.h"

#include <QDate>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class TZqClientDataSet;
class TZqDataSource;
class TZqDBCheckBox;
class TZqDBDateEdit;
class TZqDBEdit;
class TZqDBGrid;
class TZqQueryCollection;
class TdmZunFondCalcola;
class TfrZunVacrFond;
class TfrZunVain;
class TfrZunCongBase;
class TfrzunVarrDet;
class TfrZunVacrGruppo;

class TfrzunVarmFond : public TfrzunDBRWGrid {
  Q_OBJECT
public:
  explicit TfrzunVarmFond(QWidget *parent = nullptr);
  ~TfrzunVarmFond() override;

  bool Stipendio = false; // the type's class is the salary (10001)
  QDate InizioRapporto;
  QDate FineRapporto;
  bool Nomina = false; // appointment to the end of the lessons
  int IACOMID = 0;
  int Mese = 0;
  int ICOTID = 0;
  bool Ricalcolato = false;
  bool ConguaglioCalcolato = false;

  // Opens the variation of the record, month and type (every basic-pay type
  // when 0). "Parametri non impostati" without a month or a record.
  void OpenVarm(int mese, int acomId, int cotId);
  // Days and TFR days from the two period dates of the current row.
  void CalcGiorni();
  // What leaving "Giorni", a period date or a reference date checks or
  // computes; the message that refuses the value, empty when accepted.
  QString ControllaUscita(QWidget *control);
  void UpdatePagine();
  bool CanCalcolare() const;
  void EnsureRitenute();
  int IdCorrente() const;
  TZqClientDataSet *Persona() const { return m_persona.get(); }
  TdmZunFondCalcola &Fond();

  // The pages' data.
  void ApriRighe();
  void ApriTotali();
  void ApriConguaglio();

  // The toolbar's actions.
  void OrariRiduzioni();
  void CalcolaChiusura();
  void CalcolaConguaglio();
  void EliminaConguaglio();
  // Whether the page may be left ("Salvare i dati prima di cambiare pagina").
  bool PuoCambiarePagina();
  // Shows the periods dialog (a test answers instead); true when applied.
  std::function<bool(TZqClientDataSet &variation, TZqClientDataSet &person, TdmZunFondCalcola &fond)> MostraPeriodi;
  // The variation was deleted: the window closes.
  std::function<void()> OnEliminata;

  QAction *acOrariRiduzioni;
  QAction *acChiusura;
  QAction *acConguaglio;
  QAction *acEliminaConguaglio;

  QWidget *tsRighe;
  QWidget *tsTotali;
  QWidget *tsConguaglio;
  QWidget *ts730;
  TfrZunVacrGruppo *frZunVacr730;

  TZqDBEdit *xdeNote;
  TZqDBCheckBox *xdcPartTime;
  TZqDBDateEdit *xddDVARMDAL;
  TZqDBDateEdit *xddDVARMAL;
  TZqDBEdit *xdnGiorni;
  TZqDBEdit *xdnGiorniTFR;
  TZqDBDateEdit *xddDal;
  TZqDBDateEdit *xddAl;
  TZqDBEdit *xdnOreServizio;
  TZqDBEdit *xdnMinutiServizio;
  TZqDBEdit *xdnSuOre;
  TZqDBEdit *xdeQualifica;

  TfrZunVacrFond *frZunVacrFond;
  TfrZunVain *frZunVain;
  TZqQueryCollection *xqcTotali;
  TZqQueryCollection *xqcConguaglio;
  TfrzunVarrDet *frzunVarrdet;
  TfrZunCongBase *frZunVarmCong;

private:
  // The constructor's steps, in this order.
  void creaAzioni();
  void creaPaginaVariazione();
  void creaAltrePagine();
  void collegaUscite();
  void collegaDataSet();
  void nuovaVariazione();
  void controlla(TZqClientDataSet &ds);
  void dopoInserimento();
  void aggiornaAzioni();
  void paginaMostrata(int index);
  void apriRitenute();
  std::unique_ptr<TZqClientDataSet> m_persona;
  std::unique_ptr<TdmZunFondCalcola> m_fond;
  TZqDataSource *xdsTotali;
  int m_inserita = 0;
  int m_pagina = 0;
  bool m_cambio = false;
  bool m_filtroTipo = false;
  bool m_eliminata = false;
  bool m_riapriTotali = false;
};

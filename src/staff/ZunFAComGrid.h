#pragma once
// "Dati retributivi": the employment list on top and, below it, one page per
// part of the payroll record of the chosen person; the list has half the
// height at least, a page taller than the room left scrolls. A page that is
// being edited must be saved before another page is shown; while the salary
// data, the various withholdings or the children are edited the person cannot
// change. PageUp and PageDown in a field save it and move to the previous or
// next person. The list deletes a payroll record, never one with
// registrations, and its monthly variations only after the user agrees.

#include "ZqChildGen.h"

#include <QList>

class QSplitter;
class QTabWidget;
class TZqDataSource;
class TfrZunAcomGrid;
class TfrZunAstiDip;
class TfrZunScheda;
class TfrzunAnrv;
class TfrZqBase;

class TfmZunAComGrid : public TfmZqChildGen {
  Q_OBJECT
public:
  explicit TfmZunAComGrid(QWidget *parent = nullptr);
  ~TfmZunAComGrid() override;
  static void Register();

  TfrZunAcomGrid *Lista() const { return frAcomGrid; }
  QTabWidget *Pagine() const { return pcPagine; }
  TfrZunAstiDip *Stipendiali() const { return frAstiDip; }
  // The children's sub-pages of the deductions: "Detrazioni figli" (the counts)
  // and "Casi particolari" (the children one by one).
  QTabWidget *PagineFigli() const { return pcFigli; }
  // A page frame by its caption, null when the window has none.
  QWidget *Pagina(const QString &caption) const;
  bool IsPaginaVisibile(const QString &caption) const;
  // Shows a page as a click on its tab does: refused, with the message, while
  // the current page is being edited. Whether the page is now shown.
  bool ShowPagina(const QString &caption);

  // Shows or hides the pages that depend on the person and opens the current one.
  void RefreshPages();
  // The delete of the list: the two guards, then the variations and the record
  // in one transaction.
  void DeleteCompenso();
  // "Impossibile cancellare..." when the record has rows in the table (a count
  // from QRY_ACOM_DETT_SEL).
  int CheckDettaglio(const QString &table, int acomId);
  // PageUp (-1) or PageDown (+1) from a field of a page.
  bool MovePerson(QWidget *focus, int step);

protected:
  void showEvent(QShowEvent *event) override;
  void changeEvent(QEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;
  void FormClose() override;

private:
  struct Scheda {
    QString caption;
    QWidget *page = nullptr;
    TfrZqBase *frame = nullptr;
    TZqDataSource *source = nullptr;
    bool locksList = false;
    bool locked = false;
  };
  void addPagina(const QString &caption, QWidget *page, TfrZqBase *frame, TZqDataSource *source, bool locksList);
  void openPagina(int index);
  bool isEditing(int index) const;
  void sourceStateChanged(int index);
  void setPaginaVisibile(const QString &caption, bool visible);
  int indexOf(const QString &caption) const;

  TfrZunAcomGrid *frAcomGrid;
  QSplitter *spMain;
  QTabWidget *pcPagine;
  TfrZunAstiDip *frAstiDip;
  TfrZunScheda *frProf = nullptr, *frFisc = nullptr, *frAdet = nullptr, *frAdef = nullptr, *frAded = nullptr,
               *frBonus = nullptr, *frFpc = nullptr, *frNucFam = nullptr, *frEnpals = nullptr, *frDecontr = nullptr;
  TfrzunAnrv *frAnrv = nullptr;
  QList<Scheda> m_pagine;
  int m_current = -1;
  bool m_diviso = false; // list and pages split once, at the first showing
  bool m_switching = false;
  QTabWidget *pcFigli = nullptr;
  int m_figliCorrente = 0;
  bool m_figliSwitching = false;
  void apriFigli();
};

#pragma once
// One year of compensation at a glance: one row per compensation type, one
// column per month, and in each cell a coloured state with an optional letter.
// The rows come from a main query whose month columns the frame adds to its
// text; the cells are filled in memory from one "values" query, opened once
// per refresh however many cells there are, and never written back.
//
// Cell state: 0 nothing, 1 variations only, 2 registered; a descendant may add
// one mark: 4 more than one budget project ("M"), 8 closing or 13th month
// ("T"), 16 IRPEF with the year-end adjustment ("C").
//
// The descendants name their queries and decide what a state is and what a
// selection does, through the virtual operations below.

#include "ZunRDBES.h"

#include <QColor>
#include <QString>

class QAction;
class QLabel;
class TZqDBGrid;
class TZqQuery;

class TfrZunQuadroBase : public TfrZunDBES {
  Q_OBJECT
public:
  explicit TfrZunQuadroBase(QWidget *parent = nullptr);
  ~TfrZunQuadroBase() override;

  int NumMesi = 0;
  QString QueryValori;
  QString CampoValore;
  int ICOTIDCorrente = 0;
  int MeseCorrente = 0;

  // ---- what the descendants decide
  // Moves the values query to the row of (month, the row's ICOTID); whether there is one.
  virtual bool LocateValore(int mese, TZqClientDataSet &row);
  // The state of the located values row.
  virtual int GetValore();
  virtual void SetClasseForm(const QString &name);
  virtual QString GetClasseForm();
  // Loads the main query by name with the month columns in its text.
  virtual void PrepareMainQuery() = 0;
  virtual void SetMainParams();
  virtual void OpenValori();
  virtual void FillRow(TZqClientDataSet &row);
  virtual void FillRows(TZqClientDataSet &rows);
  virtual void SelectionChanged() {}

  // ---- the common parts
  void SetMesiAnno() { NumMesi = 12; }
  // Loads `queryName` into the main query with the month columns after `leading`.
  void PrepareMainQueryNamed(const QString &queryName, const QString &leading);
  // The column list the main query's text receives.
  QString ColonneMesi(const QString &leading) const;
  // Enabled when the main query is open, the grid has the focus, a month cell is selected, and the
  // cell's state is `stato` or both are positive.
  void UpdateAzione(QAction *action, int stato);
  // The id column of the selected month in the current row (null field: none).
  TZqField *GetCampoMese();
  static QString GetMeseColonna(const QString &field);
  // The state column's month (1..12) of a field name, 0 when it is not one.
  static int MeseDiCampo(const QString &field);
  static QColor GetColoreRegistrazioni(bool selected);
  static QColor GetColoreVariazioni(bool selected);
  // "C" above 16, "T" 9..16, "M" 5..8, nothing below 5.
  static QString Lettera(int stato);
  // The background of a state (not selected / selected).
  static QColor ColoreStato(int stato, bool selected);

  // Selects a cell: the month column of a row of the grid.
  void SelezionaCella(int row, int mese);
  TZqDBGrid *Grid() const { return grQuadro; }
  TZqQueryCollection *Valori() const { return xqcValori; }
  TZqQueryCollection *ValoriAgg() const { return xqcValoriAgg; }
  // Openings of the values query since the frame was made (the refresh cost).
  int AperturaValori() const { return m_aperturaValori; }
  void UpdateActions() override;

signals:
  // A double click on a cell ran (or would have run) the insert or edit action.
  void cellaAttivata();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  TZqDBGrid *grQuadro;
  TZqQueryCollection *xqcValori;
  TZqQueryCollection *xqcValoriAgg;
  TZqQuery *qquAppoggio;
  QWidget *paLegenda;
  QLabel *laRegistrazioni;
  QLabel *laVariazioni;
  QAction *acInsert;
  QAction *acEdit;

private:
  void riempi();
  void aspetto();
  void cellaCorrente();
  void doppioClick();
  int m_aperturaValori = 0;
  QObject *m_selezione = nullptr;
};

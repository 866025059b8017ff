#pragma once
// A grid frame that sets one column on many rows: every row the query gives,
// one column written back by key as soon as the user leaves the row, nothing
// inserted and nothing deleted. The column is shown either as a tick (0/1,
// toggled by a double click or the space bar) or by a descendant's own
// editor. The descendant names the key, the query and the table; the caller
// names the column and passes its parameter record (a month range, for one).

#include "ZunRDBRWGridES.h"

#include <QPixmap>
#include <QString>

class TZqClientDataSet;

class TfrZunAggVert : public TfrZunDBRWGridES {
  Q_OBJECT
public:
  explicit TfrZunAggVert(QWidget *parent = nullptr);
  ~TfrZunAggVert() override;

  // The 0/1 column shown as a tick (and written back), with its caption; empty:
  // no tick column.
  void SetCampoBooleano(const QString &field, const QString &titolo = QStringLiteral("Spunta"));
  QString CampoBooleano() const { return m_campoBooleano; }
  // The one column written back.
  QString CampoAggiornamento;
  // The column that identifies a row in the update.
  QString CampoChiave;
  // The named query whose SELECT fills the grid.
  QString NomeQuery;
  // The table the update writes to.
  QString Tabella;
  // The caller's parameter record (not owned).
  TZqClientDataSet *Parametri = nullptr;

  // Formats the query text and sets its parameters.
  virtual void SetParametriQuery() {}
  // Names the key, the query and the table.
  virtual void InitNomi() {}
  // Loads and opens the rows; nothing when they are open already.
  virtual void Apri();

  // The current row's tick goes from 0 to 1, anything else to 0.
  void ToggleCorrente();
  // The tick image drawn for a 1.
  QPixmap Spunta();

protected:
  // Before the rows open (the order, the descendant's look-ups).
  virtual void PrimaDiAprire() {}
  // After the rows opened: the columns.
  virtual void Colonne();
  // A key pressed on the grid; true when it was handled (swallowed).
  virtual bool TastoGriglia(int key, int column);
  bool eventFilter(QObject *watched, QEvent *event) override;
  int ColonnaSpunta() const;
  // The order of a title: "Cod.", "Dipendente", "Compenso" and "Mese".
  virtual QString OrdineTitolo(int column) const;

private:
  void impostaFlag();
  QString istruzioneUpdate() const;
  void titoloCliccato(int column);
  QString m_campoBooleano;
  QString m_titoloSpunta;
  QPixmap m_spunta;
  QString m_ordine;
  bool m_discendente = false;
};

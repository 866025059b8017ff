#pragma once
// The legend of the NoiPA send states shown under every NoiPA screen: the four
// states as coloured labels, the file name of the current record, an optional
// comment, the colour of a host's state text and a state icon in grids.

#include "ZqFrame.h"

#include <QColor>
#include <QIcon>
#include <QList>
#include <QStyledItemDelegate>

class QLabel;
class QPainter;
class TZqClientDataSet;

class TfrZunCUStato : public TfrZqBase {
  Q_OBJECT
public:
  explicit TfrZunCUStato(QWidget *parent = nullptr);

  void SetFieldNames(const QString &nome, const QString &statoRiga, const QString &statoFile);
  // The host's text that takes the colours of the row's state.
  void SetStatoText(QWidget *text) { m_statoText = text; }
  void SetCommento(const QString &text);
  // The current record of a host grid: its file name and its state's colours.
  void ShowRecord(TZqClientDataSet &ds);
  // The state icon of a grid cell: the icon of the file state (0-3) centred at
  // the top of the cell; nothing for other values.
  void DrawStatoCell(QPainter *painter, const QRect &cell, const QVariant &statoFile) const;
  static QColor Sfondo(int stato);
  static QColor Testo(int stato);
  QIcon Icona(int stato) const { return stato >= 0 && stato < ilGrid.size() ? ilGrid[stato] : QIcon(); }

  QLabel *laStato0, *laStato1, *laStato2, *laStato3;
  QLabel *laFile;
  QLabel *laCommento;
  QList<QIcon> ilGrid;

private:
  QLabel *Stato(int stato) const;
  QString m_nome = QStringLiteral("SCUELNOMEELENCO");
  QString m_statoRiga = QStringLiteral("ICURISTATUS");
  QString m_statoFile = QStringLiteral("ICUELSTATUS");
  QWidget *m_statoText = nullptr;
};

// The state column of a host grid: the state's icon, no text.
class TZunCUStatoDelegate : public QStyledItemDelegate {
public:
  TZunCUStatoDelegate(TfrZunCUStato *stato, QObject *parent) : QStyledItemDelegate(parent), m_stato(stato) {}
  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
  TfrZunCUStato *m_stato;
};

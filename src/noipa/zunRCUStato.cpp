#include "zunRCUStato.h"
#include "ZqDataSet.h"
#include "zunMCuBase.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

TfrZunCUStato::TfrZunCUStato(QWidget *parent) : TfrZqBase(parent) {
  // One line high wherever it stands: the room a window has to spare goes to
  // its lists, never to the legend's labels.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  auto *row = new QHBoxLayout();
  row->setSpacing(12); // hidden labels close up: the next one takes their place
  row->setContentsMargins(4, 2, 4, 2);
  QLabel **labels[] = {&laStato0, &laStato1, &laStato2, &laStato3};
  for (int s = 0; s < 4; ++s) {
    QLabel *l = new QLabel(TCuUtil::GetStatoDescr(s), this);
    l->setObjectName(QStringLiteral("laStato%1").arg(s));
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(
        QStringLiteral("font-weight: bold; background-color: %1; color: %2").arg(Sfondo(s).name(), Testo(s).name()));
    // A state keeps its size whatever the file's name beside it: bold text and its margins.
    QFont bold = l->font();
    bold.setBold(true);
    l->setMinimumWidth(QFontMetrics(bold).horizontalAdvance(l->text()) + 12);
    l->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(l);
    *labels[s] = l;
    QPixmap px(16, 16);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setBrush(Sfondo(s));
    p.setPen(Testo(s));
    p.drawEllipse(QRect(1, 1, 13, 13));
    p.end();
    ilGrid.append(QIcon(px));
  }
  laFile = new QLabel(this);
  laFile->setObjectName(QStringLiteral("laFile"));
  laFile->setStyleSheet(QStringLiteral("font-weight: bold; color: black"));
  // A long name gives way (the legend before it does not).
  laFile->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  laCommento = new QLabel(this);
  laCommento->setObjectName(QStringLiteral("laCommento"));
  laCommento->setStyleSheet(QStringLiteral("font-weight: bold"));
  laCommento->hide();
  row->addWidget(laFile);
  row->addWidget(laCommento);
  row->addStretch();
  BodyLayout()->addLayout(row);
}

QColor TfrZunCUStato::Sfondo(int stato) {
  switch (stato) {
  case 0:
    return Qt::red;
  case 1:
    return QColor(255, 128, 64);
  case 2:
    return Qt::yellow;
  default:
    return QColor(0, 255, 0); // lime
  }
}

QColor TfrZunCUStato::Testo(int stato) {
  return stato <= 1 ? QColor(Qt::white) : QColor(0, 0, 128); // navy
}

QLabel *TfrZunCUStato::Stato(int stato) const {
  switch (stato) {
  case 0:
    return laStato0;
  case 1:
    return laStato1;
  case 2:
    return laStato2;
  case 3:
    return laStato3;
  default:
    return nullptr;
  }
}

void TfrZunCUStato::SetFieldNames(const QString &nome, const QString &statoRiga, const QString &statoFile) {
  m_nome = nome;
  m_statoRiga = statoRiga;
  m_statoFile = statoFile;
}

void TfrZunCUStato::SetCommento(const QString &text) {
  laCommento->setText(text);
  laCommento->setVisible(!text.isEmpty());
}

void TfrZunCUStato::ShowRecord(TZqClientDataSet &ds) {
  TZqField *nome = ds.FindField(m_nome);
  laFile->setText(QStringLiteral("File: ") + (nome ? nome->AsString() : QString()));
  TZqField *stato = ds.FindField(m_statoRiga);
  if (!m_statoText || !stato || stato->IsNull())
    return;
  const int s = stato->AsInteger();
  if (!Stato(s))
    return;
  m_statoText->setAutoFillBackground(true);
  QPalette pal = m_statoText->palette();
  pal.setColor(QPalette::Window, Sfondo(s));
  pal.setColor(QPalette::Base, Sfondo(s));
  pal.setColor(QPalette::WindowText, Testo(s));
  pal.setColor(QPalette::Text, Testo(s));
  m_statoText->setPalette(pal);
}

void TfrZunCUStato::DrawStatoCell(QPainter *painter, const QRect &cell, const QVariant &statoFile) const {
  bool ok = false;
  const int s = statoFile.toInt(&ok);
  if (!ok || s < 0 || s > 3)
    return;
  const QSize size(16, 16);
  ilGrid[s].paint(painter, QRect(QPoint(cell.left() + (cell.width() - size.width()) / 2, cell.top()), size));
}

void TZunCUStatoDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const {
  QStyleOptionViewItem o(option);
  initStyleOption(&o, index);
  o.text.clear();
  QStyledItemDelegate::paint(painter, o, QModelIndex());
  m_stato->DrawStatoCell(painter, option.rect, index.data(Qt::EditRole));
}

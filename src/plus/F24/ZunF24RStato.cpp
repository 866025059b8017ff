#include "ZunF24RStato.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace {
const char *const coloriF24[] = {"lime", "yellow", "red"};
}

TfrZunF24Stato::TfrZunF24Stato(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frZunF24Stato"));
  auto *l = new QHBoxLayout(this);
  l->setContentsMargins(4, 2, 4, 2);
  l->setSpacing(12);
  auto etichetta = [this, l](const QString &testo, int i) {
    auto *lb = new QLabel(testo, this);
    lb->setAutoFillBackground(true);
    lb->setStyleSheet(QStringLiteral("background-color: %1; color: black;").arg(QString::fromLatin1(coloriF24[i])));
    l->addWidget(lb);
    return lb;
  };
  lbModificabile = etichetta(QStringLiteral("  Modificabile  "), 0);
  lbEsportato = etichetta(QStringLiteral("  Esportato     "), 1);
  lbInviato = etichetta(QStringLiteral("  Inviato      "), 2);
  lbTitolo = new QLabel(this);
  lbTitolo->setObjectName(QStringLiteral("lbTitolo"));
  lbOrigine = new QLabel(this);
  lbOrigine->setObjectName(QStringLiteral("lbOrigine"));
  l->addWidget(lbTitolo);
  l->addWidget(lbOrigine);
  l->addStretch();
}

QIcon TfrZunF24Stato::Icona(int stato) {
  QPixmap p(16, 16);
  p.fill(Qt::transparent);
  if (stato >= 0 && stato <= 2) {
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(QString::fromLatin1(coloriF24[stato])));
    painter.setPen(Qt::black);
    painter.drawEllipse(2, 2, 12, 12);
  }
  return QIcon(p);
}

QString TfrZunF24Stato::Nome(int stato) {
  switch (stato) {
  case 0:
    return QStringLiteral("Modificabile");
  case 1:
    return QStringLiteral("Esportato");
  case 2:
    return QStringLiteral("Inviato");
  default:
    return QString();
  }
}

void TfrZunF24Stato::Collega(TZqClientDataSet *elenco) {
  ZQ_ASSERT(elenco && elenco->Active(), QStringLiteral("Elenco dei modelli F24 non aperto"));
  m_elenco = elenco;
  connect(elenco, &TZqClientDataSet::cursorMoved, this, &TfrZunF24Stato::Aggiorna);
  connect(elenco, &TZqClientDataSet::dataChanged, this, &TfrZunF24Stato::Aggiorna);
  Aggiorna();
}

QString TfrZunF24Stato::TestoOrigine(int daMandati, int daLiquidazioni, int daIva) {
  QString testo;
  if (daMandati == 1)
    testo = QStringLiteral("da mandato");
  if (daLiquidazioni == 1)
    testo += (testo.isEmpty() ? QString() : QStringLiteral(",")) + QStringLiteral("da liquidazione");
  if (daIva == 1)
    testo = QStringLiteral("da versamento IVA");
  return QLatin1Char('(') + testo + QLatin1Char(')');
}

void TfrZunF24Stato::Aggiorna() {
  if (!m_elenco || !m_elenco->Active() || m_elenco->IsEmpty()) {
    lbTitolo->clear();
    lbOrigine->clear();
    return;
  }
  auto i = [this](const char *n) { return m_elenco->FieldByName(QString::fromLatin1(n))->AsInteger(); };
  lbTitolo->setText(m_elenco->FieldByName(QStringLiteral("SF24TITOLO"))->AsString());
  lbOrigine->setText(TestoOrigine(i("IF24TDAMANDATI"), i("IF24TDALIQUIDAZ"), i("IF24TDAIVA")));
}

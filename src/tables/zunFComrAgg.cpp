#include "zunFComrAgg.h"
#include "ZqDataSource.h"
#include "ZqQueryCollection.h"
#include "zunRComrAgg.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

TfmZunComrAgg::TfmZunComrAgg(int comrId, QWidget *parent) : TfmZqDialog(parent) {
  setObjectName(QStringLiteral("fmZunComrAgg"));
  setWindowTitle(QStringLiteral("Voci accessori aggiuntive"));
  m_frame = new TfrZunComrAgg;
  Form().Add(m_frame, 1);
  btSalva = AddButton(QStringLiteral("Salva"));
  btSalva->setObjectName(QStringLiteral("btSalva"));
  btElimina = AddButton(QStringLiteral("Elimina"));
  btElimina->setObjectName(QStringLiteral("btElimina"));
  QPushButton *chiudi = AddButton(QStringLiteral("Chiudi"));
  connect(btSalva, &QPushButton::clicked, this, &TfmZunComrAgg::Conferma);
  connect(chiudi, &QPushButton::clicked, this, [this] {
    m_frame->MainSource()->Cancel();
    reject();
  });
  connect(btElimina, &QPushButton::clicked, this, &TfmZunComrAgg::Elimina);
  m_frame->Apri(comrId);
  m_voce = comrId;
  // Only a stored item can be deleted.
  btElimina->setVisible(m_frame->MainSource()->State() != TZqDataSource::dsInsert);
  // Bound to the dialog: the painting ends with it.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { coloraFocus(now); });
  coloraFocus(QApplication::focusWidget());
}

TfmZunComrAgg::~TfmZunComrAgg() {
  // The focus moves while the edits go: nothing must paint them then.
  disconnect(qApp, nullptr, this, nullptr);
}

void TfmZunComrAgg::coloraFocus(QWidget *now) {
  for (QLineEdit *e : findChildren<QLineEdit *>()) {
    QPalette p = e->palette();
    p.setColor(QPalette::Base, e == now ? QColor(Qt::yellow) : QApplication::palette(e).color(QPalette::Base));
    e->setPalette(p);
  }
}

void TfmZunComrAgg::Elimina() {
  if (!m_frame->Elimina())
    return;
  m_voce = -1;
  accept();
}

void TfmZunComrAgg::Conferma() {
  m_frame->MainSource()->Post();
  m_voce = m_frame->MainDataSet()->FieldByName(QStringLiteral("ICOMRID"))->AsInteger();
  accept();
}

int TfmZunComrAgg::Execute(int comrId) {
  TfmZunComrAgg dlg(comrId);
  dlg.exec();
  const int id = dlg.m_frame->MainDataSet()->Active() && !dlg.m_frame->MainDataSet()->IsEmpty()
                     ? dlg.m_frame->MainDataSet()->FieldByName(QStringLiteral("ICOMRID"))->AsInteger()
                     : -1;
  return id > 0 ? id : -1;
}

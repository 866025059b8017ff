#include "zunFCUMasterDettaglio.h"
#include "ZqApplication.h"
#include "ZqDataSource.h"

#include <QMdiSubWindow>
#include <QSplitter>

TfmZunCUMasterDettaglio::TfmZunCUMasterDettaglio(const QString &nome, const QString &titolo, QWidget *parent)
    : TfmZqChildDBDA(parent) {
  setObjectName(nome);
  setWindowTitle(titolo);
  m_divisore = new QSplitter(Qt::Vertical, this);
}

// The frames outlive this part of the window: a cursor they move while they
// are destroyed must not reach rows that are gone.
TfmZunCUMasterDettaglio::~TfmZunCUMasterDettaglio() {
  m_aperto = false;
  if (m_cursore)
    disconnect(m_cursore, nullptr, this, nullptr);
}

QWidget *TfmZunCUMasterDettaglio::Divisore() const {
  return m_divisore;
}

void TfmZunCUMasterDettaglio::Componi(QWidget *elenco, QWidget *righe) {
  m_divisore->addWidget(elenco);
  m_divisore->addWidget(righe);
  Form().Add(m_divisore, 1);
  CollectDataSources(this);
}

void TfmZunCUMasterDettaglio::SeguiCursore(TZqDataSource *cursore) {
  m_cursore = cursore;
  connect(cursore, &TZqDataSource::cursorMoved, this, [this] {
    if (!m_aperto)
      return;
    try {
      MostraDettaglio(false);
    } catch (...) {
      zqShowException(std::current_exception());
    }
  });
}

void TfmZunCUMasterDettaglio::showEvent(QShowEvent *event) {
  TfmZqChildDBDA::showEvent(event);
  if (m_aperto)
    return;
  if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
    sub->showMaximized();
  try {
    ApriElenco();
    m_aperto = true;
    MostraDettaglio(true);
  } catch (...) {
    zqShowException(std::current_exception());
  }
}

void TfmZunCUMasterDettaglio::FormClose() {
  TfmZqChildDBDA::FormClose();
  m_aperto = false;
  ChiudiFrame();
}

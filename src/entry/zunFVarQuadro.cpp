#include "zunFVarQuadro.h"
#include "ZqApplication.h"
#include "ZqClassRegistry.h"
#include "ZqDataSource.h"
#include "ZqQueryCollection.h"
#include "zunRAcomGrid.h"
#include "zunRVarQuadro.h"

#include <QEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSplitter>

TfmZunVarQuadro::TfmZunVarQuadro(const QString &caption, const QString &dettaglio, int famiglia, QWidget *parent)
    : TfmZqChildGen(parent) {
  setWindowTitle(caption);
  auto *split = new QSplitter(Qt::Vertical, this);
  frZunAcomGrid = new TfrZunAcomGrid(split);
  frZunVarQuadro = new TfrZunVarQuadro(split);
  split->addWidget(frZunAcomGrid);
  split->addWidget(frZunVarQuadro);
  Form().Add(split, 1);
  frZunVarQuadro->SetDettaglio(dettaglio, famiglia);
  frZunVarQuadro->CampoRicerca = frZunAcomGrid->edCerca;
  connect(frZunAcomGrid->DataSource(), &TZqDataSource::cursorMoved, this, [this] {
    if (!m_aperto)
      return;
    try {
      MostraDipendente();
    } catch (...) {
      zqShowException(std::current_exception());
    }
  });
  frZunVarQuadro->OnVariazioneChiusa = [this](int acomId) {
    // The list follows the employee the variation window ended on.
    DipendenteCorrente = acomId;
    frZunAcomGrid->LocateCurrent();
  };
}

TfmZunVarQuadro::~TfmZunVarQuadro() {
  m_aperto = false;
  disconnect(frZunAcomGrid->DataSource(), nullptr, this, nullptr);
}

void TfmZunVarQuadro::Register() {
  zqRegisterClass(QStringLiteral("TfmZunVarQuadroFond"), [](QWidget *p) { return new TfmZunVarQuadroFond(p); });
  zqRegisterClass(QStringLiteral("TfmZunVarQuadroAcc"), [](QWidget *p) { return new TfmZunVarQuadroAcc(p); });
  zqRegisterClass(QStringLiteral("TfmZunVarQuadroColl"), [](QWidget *p) { return new TfmZunVarQuadroColl(p); });
}

void TfmZunVarQuadro::showEvent(QShowEvent *event) {
  TfmZqChildGen::showEvent(event);
  if (m_massimizza) {
    m_massimizza = false;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
      sub->showMaximized();
  } else if (!m_dimensionata) {
    m_dimensionata = true;
    // The list of people above the months of a type: room for both from the
    // first opening, as much of the area as there is (up to a size that
    // shows every column), and wholly inside it.
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (sub && sub->mdiArea() && !sub->isMaximized()) {
      // The part of the area the office sees: the screen may be smaller than the main window.
      QWidget *viewport = sub->mdiArea()->viewport();
      QRect room = viewport->rect();
      if (const QScreen *screen = viewport->screen())
        room = room.intersected(screen->availableGeometry().translated(-viewport->mapToGlobal(QPoint(0, 0))));
      const QSize size = room.size().boundedTo(QSize(1100, 760)).expandedTo(sub->size().boundedTo(room.size()));
      sub->resize(size);
      sub->move(qBound(room.left(), sub->x(), room.right() + 1 - size.width()),
                qBound(room.top(), sub->y(), room.bottom() + 1 - size.height()));
    }
  }
  if (m_aperto)
    return;
  try {
    frZunAcomGrid->OpenList();
    if (!frZunAcomGrid->BuildFilter().isEmpty())
      frZunAcomGrid->Filtra();
    m_aperto = true;
    MostraDipendente();
  } catch (...) {
    zqShowException(std::current_exception());
  }
}

bool TfmZunVarQuadro::event(QEvent *e) {
  if (e->type() == QEvent::WindowActivate && m_aperto)
    frZunAcomGrid->SyncCurrent();
  return TfmZqChildGen::event(e);
}

void TfmZunVarQuadro::MostraDipendente() {
  const int id = frZunAcomGrid->CurrentId();
  if (id > 0)
    frZunVarQuadro->OpenMain(QStringLiteral("IACOMID"), id, true);
}

void TfmZunVarQuadro::FormClose() {
  TfmZqChildGen::FormClose();
  m_aperto = false;
  frZunAcomGrid->CloseFrame();
  frZunVarQuadro->CloseMain();
}

TfmZunVarQuadroFond::TfmZunVarQuadroFond(QWidget *parent)
    : TfmZunVarQuadro(QStringLiteral("Variazioni - Compensi fondamentali"), QStringLiteral("TfmZunVarFond"), 1,
                      parent) {
  setObjectName(QStringLiteral("fmZunVarQuadroFond"));
}

TfmZunVarQuadroAcc::TfmZunVarQuadroAcc(QWidget *parent)
    : TfmZunVarQuadro(QStringLiteral("Variazioni - Compensi accessori"), QStringLiteral("TfmZunVarAcc"), 3, parent) {
  setObjectName(QStringLiteral("fmZunVarQuadroAcc"));
  m_massimizza = true;
}

TfmZunVarQuadroColl::TfmZunVarQuadroColl(QWidget *parent)
    : TfmZunVarQuadro(QStringLiteral("Variazioni - Compensi collaboratori"), QStringLiteral("TfmZunVarColl"), 2,
                      parent) {
  setObjectName(QStringLiteral("fmZunVarQuadroColl"));
  // Only collaborators are listed.
  frZunAcomGrid->edICALZELMOCODE->setText(QStringLiteral("6"));
  frZunAcomGrid->edICALZELMOCODE->setEnabled(false);
}

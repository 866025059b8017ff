#include "MevFlog.h"
#include "MevRLog.h"
#include "ZqApplication.h"
#include "ZqClassRegistry.h"
#include "ZqMessages.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QTableView>

TfmMevLog::TfmMevLog(QWidget *parent) : TfmZqDialog(parent) {
  setObjectName(QStringLiteral("fmMevLog"));
  setWindowTitle(QStringLiteral("Log ") + zqApplicationTitle());
  frMevLog = new TfrMevLog(Body());
  Form().Add(frMevLog, 1);
  QPushButton *close = AddButton(QStringLiteral("Chiudi"));
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void TfmMevLog::showEvent(QShowEvent *event) {
  TfmZqDialog::showEvent(event);
  frMevLog->Open();
  if (!event->spontaneous() && !m_misurato) {
    m_misurato = true;
    misura();
  }
}

void TfmMevLog::misura() {
  const QScreen *screen = parentWidget() ? parentWidget()->screen() : this->screen();
  if (!screen)
    return;
  const QRect room = screen->availableGeometry();
  // The window manager's frame, as drawn around the window it opened from.
  const QWidget *from = parentWidget() ? parentWidget()->window() : nullptr;
  const QSize frame = from && from->isVisible() ? from->frameGeometry().size() - from->size() : QSize();
  QTableView *grid = frMevLog->Grid();
  const int columns =
      grid->horizontalHeader()->length() + 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width();
  const int width = qMin(room.width() - frame.width(), qMax(this->width(), this->width() - grid->width() + columns));
  const int height = qMin(room.height() - frame.height(), qMax(this->height(), room.height() * 3 / 4));
  resize(width, height);
  zqCentreOnWindow(*this);
}

void TfmMevLog::Register() {
  zqRegisterClass(QStringLiteral("TfmMevLog"), [](QWidget *parent) { return new TfmMevLog(parent); });
}

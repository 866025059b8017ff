#include "ZqChildGen.h"
#include "ZqMDIMain.h"

#include <QCloseEvent>
#include <QMdiSubWindow>

TfmZqChildGen::TfmZqChildGen(QWidget *parent) : QWidget(parent), m_form(this) {}

QMdiSubWindow *TfmZqChildGen::ShowChild(TfmZqMDIMain *main, bool maximized) {
  QMdiSubWindow *w = main->AddChild(this);
  if (maximized)
    w->showMaximized();
  return w;
}

void TfmZqChildGen::closeEvent(QCloseEvent *event) {
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}

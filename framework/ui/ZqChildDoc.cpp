#include "ZqChildDoc.h"
#include "ZqApplication.h"
#include "ZqMessages.h"

#include <QKeyEvent>

TfmZqChildDoc::TfmZqChildDoc(QWidget *parent) : TfmZqChildGen(parent) {}

bool TfmZqChildDoc::FormCloseQuery() {
  if (!IsModified())
    return true;
  switch (ZqMessageBox(QStringLiteral("Salvare le modifiche?"), MB_YESNOCANCEL | MB_ICONQUESTION)) {
  case IDYES:
    try {
      PostAll();
    } catch (...) {
      // A refused change keeps the window open on it.
      if (TZqApplication *app = TZqApplication::Instance()) {
        app->HandleException(std::current_exception());
        return false;
      }
      throw;
    }
    return true;
  case IDNO:
    CancelAll();
    return true;
  default:
    return false;
  }
}

void TfmZqChildDoc::keyPressEvent(QKeyEvent *event) {
  // Only a modal window: an MDI child stays open among the others.
  if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier || !isWindow() || !isModal()) {
    TfmZqChildGen::keyPressEvent(event);
    return;
  }
  // Dropped first, so that closing has nothing to ask nor any field to check.
  try {
    if (IsModified())
      CancelAll();
  } catch (...) {
    zqShowException(std::current_exception());
    return;
  }
  close();
}

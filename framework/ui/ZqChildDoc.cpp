#include "ZqChildDoc.h"
#include "ZqApplication.h"
#include "ZqMessages.h"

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

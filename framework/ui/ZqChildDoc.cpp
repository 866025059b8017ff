#include "ZqChildDoc.h"
#include "ZqMessages.h"

TfmZqChildDoc::TfmZqChildDoc(QWidget *parent) : TfmZqChildGen(parent) {}

bool TfmZqChildDoc::FormCloseQuery() {
  if (!IsModified())
    return true;
  switch (ZqMessageBox(QStringLiteral("Salvare le modifiche?"), MB_YESNOCANCEL | MB_ICONQUESTION)) {
  case IDYES:
    PostAll();
    return true;
  case IDNO:
    CancelAll();
    return true;
  default:
    return false;
  }
}

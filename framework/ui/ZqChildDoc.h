#pragma once
// A child window that edits data: before it closes, pending changes are
// confirmed ("Sì" saves, "No" drops them, "Annulla" keeps the window open).

#include "ZqChildGen.h"

class TfmZqChildDoc : public TfmZqChildGen {
  Q_OBJECT
public:
  explicit TfmZqChildDoc(QWidget *parent = nullptr);

  virtual bool IsModified() { return false; }
  virtual void PostAll() {}
  virtual void CancelAll() {}

protected:
  bool FormCloseQuery() override;
};

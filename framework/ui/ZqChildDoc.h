#pragma once
// A child window that edits data: before it closes, pending changes are
// confirmed ("Sì" saves, "No" drops them, "Annulla" keeps the window open).
// Opened modally, Escape is its "Annulla": the changes are dropped and the
// window closes, whatever a field has refused meanwhile.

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
  void keyPressEvent(QKeyEvent *event) override;
};

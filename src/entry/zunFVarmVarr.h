#pragma once
// "Brogliaccio ritenute" of a basic-pay variation: its withholding lines in a
// dialog of its own, shown once and released.

#include "ZqDialog.h"

class TfrZunVarmVarr;

class TfmzunVarmVarr : public TfmZqDialog {
  Q_OBJECT
public:
  explicit TfmzunVarmVarr(QWidget *parent = nullptr);
  TfrZunVarmVarr *Frame() const { return m_frame; }
  // Opens the worksheet of the variation and shows it modally.
  static bool Execute(int varmId);

private:
  TfrZunVarmVarr *m_frame;
};

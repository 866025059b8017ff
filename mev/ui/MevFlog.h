#pragma once
// The window "Log operazioni": the action log of the application. It opens
// wide enough for its columns whole and three quarters of the screen high,
// within the screen, in the middle of the window it was opened from: asked
// to open maximised, it came up at its bare 200 x 262 wherever the window
// manager does not maximise a dialog, or once restored.

#include "ZqDialog.h"

class TfrMevLog;

class TfmMevLog : public TfmZqDialog {
  Q_OBJECT
public:
  explicit TfmMevLog(QWidget *parent = nullptr);
  TfrMevLog *Frame() const { return frMevLog; }
  static void Register();

protected:
  void showEvent(QShowEvent *event) override;

private:
  // Sized to the columns read, once, before the window is on the screen.
  void misura();
  TfrMevLog *frMevLog;
  bool m_misurato = false;
};

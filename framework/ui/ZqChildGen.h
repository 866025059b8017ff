#pragma once
// Base of the program's child windows: a widget shown inside the main window's
// MDI area, laid out with the form builder, asked before it closes.

#include "ZqFormBuilder.h"

#include <QWidget>

class TfmZqMDIMain;
class QMdiSubWindow;

class TfmZqChildGen : public QWidget {
  Q_OBJECT
public:
  explicit TfmZqChildGen(QWidget *parent = nullptr);

  TZqFormBuilder &Form() { return m_form; }
  // Shows the window inside the main window (maximised when asked).
  QMdiSubWindow *ShowChild(TfmZqMDIMain *main, bool maximized = false);

protected:
  // Return false to keep the window open.
  virtual bool FormCloseQuery() { return true; }
  virtual void FormClose() {}
  void closeEvent(QCloseEvent *event) override;

private:
  TZqFormBuilder m_form;
};

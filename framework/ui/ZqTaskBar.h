#pragma once
// The task bar of the main window: one button per open child window, the active
// one pressed; a click brings its window to the front. Every button stays on
// the bar, its caption shortened when the windows are many.

#include <QToolBar>

class QMdiArea;
class QMdiSubWindow;

class TZqTaskBar : public QToolBar {
  Q_OBJECT
public:
  explicit TZqTaskBar(QMdiArea *area, QWidget *parent = nullptr);
  int ButtonCount() const;
  QString ButtonText(int index) const;
  void Refresh();
  // Stops following the area (its main window is going).
  void Detach();

protected:
  void resizeEvent(QResizeEvent *event) override;

private:
  void FitTabs();
  QMdiArea *m_area;
  bool m_detached = false;
};

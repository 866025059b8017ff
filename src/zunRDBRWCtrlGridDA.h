#pragma once
// The data-source frame with a control grid: a header panel (paTesta) over the
// control grid (cgDati), which shows as many records as fit in its height.

#include "zunRDBDA.h"

class TZqCtrlGrid;

class TfrzunDBRWCtrlGridDA : public TfrzunDBDA {
  Q_OBJECT
public:
  explicit TfrzunDBRWCtrlGridDA(QWidget *parent = nullptr);
  TZqCtrlGrid *CtrlGrid() const { return cgDati; }
  QWidget *Header() const { return paTesta; }
  void FrameResize();

protected:
  // The grid's room changed: as many rows as fit now.
  bool eventFilter(QObject *watched, QEvent *event) override;
  QWidget *paTesta;
  QWidget *sxDati;
  TZqCtrlGrid *cgDati;

private:
  int m_rowHeight = 0; // the panel height, taken at the first resize
};

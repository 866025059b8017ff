#pragma once
// The data-entry frame with a control grid: a header panel (paTesta) over the
// control grid (cgDati), which shows as many records as fit in its height.

#include "ZunRDBES.h"

class TZqCtrlGrid;

class TfrzunDBRWCtrlGridES : public TfrZunDBES {
  Q_OBJECT
public:
  explicit TfrzunDBRWCtrlGridES(QWidget *parent = nullptr);
  TZqCtrlGrid *CtrlGrid() const { return cgDati; }
  QWidget *Header() const { return paTesta; }
  // The control grid shows as many rows as fit (below).
  void FrameResize();
  // Rows of `rowHeight` pixels that fit in `height` (at least one).
  static int FittingRows(int height, int rowHeight);

protected:
  // The grid's room changed: as many rows as fit now.
  bool eventFilter(QObject *watched, QEvent *event) override;
  QWidget *paTesta;
  QWidget *sxDati;
  TZqCtrlGrid *cgDati;

private:
  int m_rowHeight = 0; // the panel height, taken at the first resize
};

#pragma once
// A list-and-detail frame: a page with the grid of the records and a detail
// page with the controls of the current record, over the frame's data source.
// Entering the frame gives the focus to the control the frame names.

#include "ZqFrameDB.h"

class QTabWidget;
class TZqDBGrid;

class TfrZqDBRWGrid : public TfrZqDB {
  Q_OBJECT
public:
  explicit TfrZqDBRWGrid(QWidget *parent = nullptr);
  ~TfrZqDBRWGrid() override;

  QTabWidget *PageControl() const { return pcMain; }
  QWidget *GridPage() const { return tsGrid; }
  QWidget *DetailPage() const { return tsDetail; }
  TZqDBGrid *Grid() const { return grDati; }
  void ShowDetail();
  void ShowGrid();
  // The control that takes the focus when the frame is entered (null: the framework's choice).
  virtual QWidget *InitLastFocusedVar();

protected:
  // The detail page was shown.
  virtual void DetailShown() {}
  void FrameEnter() override;

  QTabWidget *pcMain;
  QWidget *tsGrid;
  QWidget *tsDetail;
  TZqDBGrid *grDati;
};

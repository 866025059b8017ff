#pragma once
// A frame over one data source whose state decides when changes are written
// (the source keeps its insert or edit state until its Post writes the
// changes to the database, or its Cancel drops them), with the standard
// dataset actions on it and the framework's refresh of the frame.

#include "ZqFrame.h"

class TZqDataSource;

class TfrZqDB : public TfrZqBase {
  Q_OBJECT
public:
  explicit TfrZqDB(QWidget *parent = nullptr);
  TZqDataSource *DataSource() const { return xdsMain; }
  // Shows the frame's data again.
  virtual void RefreshFrame();

protected:
  TZqDataSource *xdsMain;
};

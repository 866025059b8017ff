#pragma once
// The foreign destinations of missions with their daily allowance for each
// of the four bands; a new destination takes a new id, every change is
// written at once.

#include "ZunRDBRWGridES.h"

class QLabel;
class TZqClientDataSet;

class TfrZunMDia : public TfrZunDBRWGridES {
  Q_OBJECT
public:
  explicit TfrZunMDia(QWidget *parent = nullptr);
  ~TfrZunMDia() override;
  void OpenTable() override;
  // Refuses an allowance below zero, naming its column.
  static void DiariaNonNegativa(TZqClientDataSet &ds, const char *campo);
  QLabel *laNotaBene;
};

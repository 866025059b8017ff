#pragma once
// The accessory rows of one file, read only: what went into the list, with
// each row's state and file name.

#include "zunRCURighe.h"

class TfrzunCURigheFile : public TfrzunCURigheBase {
  Q_OBJECT
public:
  explicit TfrzunCURigheFile(QWidget *parent = nullptr);

protected:
  QString QueryName() const override { return QStringLiteral("QRY_CU_RIGHE_FILE"); }
  void Prepara() override;
};

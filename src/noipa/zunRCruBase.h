#pragma once
// Base of the dashboards' frames: a read-only dataset of the frame's rows,
// loaded once from a statement, and the statistics the dashboards show
// (sum and mean over a filter, standard deviation).

#include "ZqFrame.h"

#include <QVariantMap>

class TZqClientDataSet;

class TfrzunCruBase : public TfrZqBase {
  Q_OBJECT
public:
  explicit TfrzunCruBase(QWidget *parent = nullptr);
  ~TfrzunCruBase() override;

  // The frame's rows: read-only once loaded.
  TZqClientDataSet *cdsCru;

  // Loads the statement's rows into cdsCru, its parameters bound by name; the
  // rows cannot be inserted, edited or deleted afterwards.
  void ApriCru(const QString &sql, const QVariantMap &params);

  // The column's values (empty as 0) added over the rows that pass the filter
  // (every row when it is empty).
  static double Somma(TZqClientDataSet &ds, const QString &column, const QString &filter);
  // Their mean; 0 when no row passes.
  static double Media(TZqClientDataSet &ds, const QString &column, const QString &filter);
  // The population standard deviation over every row with a value, around
  // the given mean; 0 when no row has one.
  static double DevStandard(TZqClientDataSet &ds, const QString &column, double mean);
};

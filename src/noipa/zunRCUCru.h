#pragma once
// The statistics of the year's NoiPA accessory rows: a grid of two views,
// "Piano gestionale" (the rows charged to a fund, by chapter-plan,
// compensation and sub-compensation) and "Tutti" (every row, by state, kind
// of staff and pay item), each summing the gross per group and in total.

#include "zunRCruGrid.h"

#include <memory>

class TfrzunCUCru : public TfrzunCruGrid {
  Q_OBJECT
public:
  explicit TfrzunCUCru(QWidget *parent = nullptr);
  ~TfrzunCUCru() override;

  // Loads the rows of the current year, once per frame.
  void Carica();
  // The same for a given year.
  void Carica(int anfId);

  // The rows of the second view (a copy, unfiltered).
  TZqClientDataSet *cdsTutti() const { return m_tutti.get(); }

private:
  std::unique_ptr<TZqClientDataSet> m_tutti;
};

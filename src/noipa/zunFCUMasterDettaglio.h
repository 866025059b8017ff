#pragma once
// The NoiPA windows of two frames one above the other: a list above (files,
// employments) and the rows of its current row below. The list opens on the
// first show, maximised; the rows follow the list's cursor once it is open,
// and closing the window closes the two frames' data.

#include "ZqChildDBDA.h"

class QSplitter;
class TZqDataSource;

class TfmZunCUMasterDettaglio : public TfmZqChildDBDA {
  Q_OBJECT
public:
  ~TfmZunCUMasterDettaglio() override;

protected:
  TfmZunCUMasterDettaglio(const QString &nome, const QString &titolo, QWidget *parent);

  // The splitter the two frames are created in.
  QWidget *Divisore() const;
  // Lays the list above and the rows below and collects their data sources.
  void Componi(QWidget *elenco, QWidget *righe);
  // The rows follow `cursore` once the window is open; a failure is shown.
  void SeguiCursore(TZqDataSource *cursore);

  // Opens the list on the first show.
  virtual void ApriElenco() = 0;
  // Shows the rows of the list's current row.
  virtual void MostraDettaglio(bool force) = 0;
  // Closes the data of the two frames.
  virtual void ChiudiFrame() = 0;

  void showEvent(QShowEvent *event) override;
  void FormClose() override;

  bool m_aperto = false;

private:
  QSplitter *m_divisore;
  TZqDataSource *m_cursore = nullptr;
};

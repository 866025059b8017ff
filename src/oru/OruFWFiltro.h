#pragma once
// The filter wizard of the budget windows: the cash flow on one page, the
// total kind on the next. "Applica" makes the two choices the current ones.

#include "ZqWizard.h"

class QLabel;
class QListWidget;

namespace OruFWFiltro {
// The cash flow (1 revenue, 2 expense) and total kind (1 in total, 2 out) chosen.
extern int FlussoCorrente;
extern int TipoTotaleCorrente;
} // namespace OruFWFiltro

class TfmWFiltro : public TfmZqWizard {
  Q_OBJECT
public:
  explicit TfmWFiltro(QWidget *parent = nullptr);
  QListWidget *lbFlussi;
  QListWidget *lbTipiTotale;
  QLabel *lbFiltro;

protected:
  void PageShow(const QString &name) override;
  bool CanAccept() override;

private:
  void showFiltro();
};

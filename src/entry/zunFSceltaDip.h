#pragma once
// The employees a collective entry runs on: the employment list with several
// rows chosen (or every row, when the run allows it and none is chosen). "OK"
// runs the action on each of them in one transaction; a failure or a stop
// leaves nothing of the run.

#include "ZqOkCancDlg.h"

#include <functional>

class TfrZunAcomGrid;
class TZqClientDataSet;

class TfmZunSceltaDip : public TfmZqOkCancDlg {
  Q_OBJECT
public:
  explicit TfmZunSceltaDip(QWidget *parent = nullptr);
  TfrZunAcomGrid *frZunAcomGrid;
  QString Sql;
  bool ElaboraTutti = false;
  // Runs the whole choice; false when it did not run (nothing was done).
  std::function<bool(TZqClientDataSet &list, const QList<int> &rows)> Azione;
  std::function<void(TZqClientDataSet &list)> Filtro;
  // Opens the list on the statement.
  void Apri();
  // The rows the run takes, in the order it takes them.
  QList<int> RigheScelte() const;
  static void ScegliDipendenti(const QString &sql, bool elaboraTutti,
                               const std::function<void(TZqClientDataSet &)> &filtro,
                               const std::function<bool(TZqClientDataSet &, const QList<int> &)> &azione,
                               const QString &caption);

protected:
  bool CanAccept() override;

private:
  // Chooses again the people of `ids` (after a run that did not end, whose
  // moves through the list leave the grid's choice on one row).
  void Scegli(const QList<QVariant> &ids);
};

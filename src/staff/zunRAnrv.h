#pragma once
// "&Ritenute varie" of a payroll record: the various withholdings of the
// record, one panel per row in order: order, the type's code and names (shown,
// never typed), amount, start and end. A new row starts from its type, chosen
// in the search window; it takes the next order of the record (the highest
// plus 10) and is written with a new key.

#include "zunRDBRWCtrlGridES.h"

#include <functional>

class TfrzunAnrv : public TfrzunDBRWCtrlGridES {
  Q_OBJECT
public:
  explicit TfrzunAnrv(QWidget *parent = nullptr);
  void OpenMain(const QString &keyField, const QVariant &key, bool force) override;
  // The payroll record the page is open on.
  int Key() const { return m_key; }

private:
  void nuovaRiga(TZqClientDataSet &ds);
  int m_key = 0;
  int m_scelto = 0; // the type chosen for the row being added
};

namespace zunPagine {
// The withholding type of a new row, chosen in the search window (0: none,
// the row is not added). Replaceable so that the page can be driven without it.
std::function<int(QWidget *parent, int acomId)> &ScegliRitenuta();
// The search text of the withholding types offered to a record.
QString TestoRicercaRitenute(int acomId);
} // namespace zunPagine

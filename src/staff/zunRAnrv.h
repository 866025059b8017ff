#pragma once
// "&Ritenute varie" of a payroll record: the various withholdings of the
// record, one panel per row in order: order, the type's code and names (shown,
// never typed), amount, start and end. A new row starts from its type, chosen
// in the search window; it takes the next order of the record (the highest
// plus 10) and is written with a new key.

#include "zunRDBRWCtrlGridES.h"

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

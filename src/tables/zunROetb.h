#pragma once
// The hourly amounts of an extra-hours item ("Da importo orario prestabilito"):
// one row per qualification, one column per column of the set. Each posted row
// is written by the frame in its own transaction: an amount above 0 without a
// stored row is inserted, a stored one updated (to 0 too), a deleted row
// removes its amounts.

#include "ZunRDBRWGridES.h"

#include <QVariant>
#include <memory>

class TZqClientDataSet;
class TZqField;

class TfrZunOetb : public TfrZunDBRWGridES {
  Q_OBJECT
public:
  explicit TfrZunOetb(QWidget *parent = nullptr);
  ~TfrZunOetb() override;
  void OpenMain(const QString &keyField, const QVariant &key, bool force) override;
  void CloseMain() override;
  int ColonneCount() const { return m_colonne; }
  // A new row for a qualification (the search window's choice).
  void AggiungiQualifica(int qarId, const QString &desc);
  // The search window of the qualifications without amounts; true when one was added.
  bool ScegliQualifica();
  // "Duplica": the amounts of the current row go to a new row for the
  // qualification chosen in the same search window as a new row. The stored
  // amounts of the row copied are never shared: the copy inserts its own.
  bool DuplicateAsNew() override { return true; }
  bool DuplicateTarget() override { return ScegliQualifica(); }
  bool CanDuplicateField(TZqField *field) override;

private:
  void fillRows();
  void saveRow(TZqClientDataSet &delta, int kind);
  QVariant m_key;
  int m_colonne = 0;
  QList<int> m_colIds;
};

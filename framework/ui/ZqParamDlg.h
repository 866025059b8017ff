#pragma once
// The parameter dialog: one list per parameter, each filled from its statement.
// A choice the program's check refuses goes back to the previous one.

#include "ZqOkCancDlg.h"

class QComboBox;
class TZqUParamManager;
struct TZqParamItem;

class TfmZqParams : public TfmZqOkCancDlg {
  Q_OBJECT
public:
  TfmZqParams(TZqUParamManager &manager, const QStringList &names, QWidget *parent = nullptr);
  QComboBox *Combo(const QString &name) const;
  // Chooses the entry with this value, as the user would (the check runs).
  bool Choose(const QString &name, const QVariant &value);

protected:
  bool CanAccept() override;

private:
  void changed(int index);
  TZqUParamManager &m_manager;
  QList<TZqParamItem> m_items;
  QList<QComboBox *> m_combos;
  QList<int> m_previous;
  bool m_reverting = false;
};

#pragma once
// The funds a NoiPA list is charged to: chapter and plan with their endowment,
// what was paid on them elsewhere and what is still available. Funds with
// nothing left are hidden unless "Visualizza tutti" is ticked. The frame
// serves the accessory and the Compensi Vari modules alike.

#include "ZunRDBRWGridES.h"

#include <QHash>
#include <QStringList>

class QCheckBox;
class TdmZunCuBase;

class TfrZunCuFondi : public TfrZunDBRWGridES {
  Q_OBJECT
public:
  explicit TfrZunCuFondi(QWidget *parent = nullptr);
  // Opens the funds of the year for the module.
  void SetModulo(int anfId, TdmZunCuBase *module);
  // The checks and the computed columns of a fund about to be posted.
  void FondoBeforePost(TZqClientDataSet &ds);
  void AggiornaFiltro();
  // The texts offered in a column's pick list (empty: none).
  QStringList PickList(const QString &field) const { return m_pick.value(field); }
  QCheckBox *cbVisualizzaTutti;

private:
  TdmZunCuBase *m_module = nullptr;
  int m_anfId = 0;
  QHash<QString, QStringList> m_pick;
};

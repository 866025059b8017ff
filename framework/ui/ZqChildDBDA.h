#pragma once
// A child window that knows every data source of its own and of the frames it
// embeds, so that it can tell whether anything is being edited and post or
// cancel everything at once: before it closes (the question of the child
// window base), before a change of page or of employee, and for its own
// confirm and cancel buttons.
//
// PostAll and CancelAll act on the sources as IsModified last gathered them:
// ask IsModified first.

#include "ZqChildDoc.h"

#include <QList>
#include <QPointer>

#include "ZqDataSource.h"

class TfmZqChildDBDA : public TfmZqChildDoc {
  Q_OBJECT
public:
  explicit TfmZqChildDBDA(QWidget *parent = nullptr);
  ~TfmZqChildDBDA() override;

  bool IsModified() override;
  void PostAll() override;
  void CancelAll() override;

  int GetDataSourceCount() const { return int(m_sources.size()); }
  TZqDataSource *GetDataSource(int index) const { return m_sources.value(index); }

  static bool IsDataSourceEditing(TZqDataSource *source);
  static void PostDataSource(TZqDataSource *source);
  static void CancelDataSource(TZqDataSource *source);

protected:
  // Every data source among the objects the component owns, frames searched in turn.
  void CollectDataSources(QObject *component);

private:
  QList<QPointer<TZqDataSource>> m_sources;
};

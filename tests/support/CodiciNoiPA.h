#pragma once
// The NoiPA codes entered as the office enters them: in the code tables of the
// "Tabelle" page, typed into the grid's cells and saved with the toolbar.
#include "TypeInto.h"
#include "ZqDBGrid.h"
#include "ZqDataSet.h"
#include "ZqDataSetModel.h"
#include "ZqQueryCollection.h"
#include "zunFMain.h"
#include "zunFTabella.h"
#include "zunMAttivazioni.h"
#include "zunRCuCodici.h"

#include <QAction>
#include <QPair>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace paveno::test {

// The table of the "Tabelle" tree shown as `node`, opened as the office opens it.
inline TfrZunCuCodici *ApriCodiciNoiPA(const QString &node) {
  const auto nodes = fmzunMain->Tabelle()->findItems(node, Qt::MatchExactly | Qt::MatchRecursive);
  if (nodes.size() != 1)
    return nullptr;
  dmzunAttivazioni->RunTreeNode(nodes.first());
  for (const TfrZunCuCodici::Tabella &t : TfrZunCuCodici::Tabelle())
    if (node == QString::fromUtf8(t.caption))
      if (auto *w = qobject_cast<TfmZunTabella *>(
              dmzunAttivazioni->FindFormByName(QStringLiteral("fm") + QString::fromLatin1(t.classe))))
        return qobject_cast<TfrZunCuCodici *>(w->Frame());
  return nullptr;
}

// Types each cell of the current row (field, text) into the grid.
inline void ScriviCelle(TfrZunCuCodici &frame, const QList<QPair<QString, QString>> &cells) {
  TZqDBGrid &grid = *frame.Grid();
  for (const auto &[field, text] : cells)
    TypeInCell(grid, frame.MainDataSet()->Model()->CurrentRow(), grid.ColumnOfField(field), text);
}

// A new row typed and saved ("Nuovo", the cells, "Salva").
inline void NuovaRigaCodici(TfrZunCuCodici &frame, const QList<QPair<QString, QString>> &cells) {
  frame.Action(QStringLiteral("acInsert"))->trigger();
  ScriviCelle(frame, cells);
  frame.Action(QStringLiteral("acPost"))->trigger();
}

// The row with the key found in the grid, its cells typed and saved.
inline void CorreggiRigaCodici(TfrZunCuCodici &frame, qint64 key, const QList<QPair<QString, QString>> &cells) {
  TZqQueryCollection &ds = *frame.MainDataSet();
  int row = 0;
  for (ds.First(); !ds.Eof(); ds.Next(), ++row)
    if (ds.Fields(0)->AsLargeInt() == key)
      break;
  ASSERT_FALSE(ds.Eof()) << key;
  frame.Grid()->SelectRow(row);
  ScriviCelle(frame, cells);
  frame.Action(QStringLiteral("acPost"))->trigger();
}

} // namespace paveno::test

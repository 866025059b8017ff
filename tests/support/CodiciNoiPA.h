#pragma once
// The NoiPA codes entered as the office enters them: in the code tables of the
// "Tabelle" page, typed into the grid's cells and saved with the toolbar.
#include "TypeInto.h"
#include "ZqAttItem.h"
#include "ZqDBGrid.h"
#include "ZqDataSet.h"
#include "ZqDataSetModel.h"
#include "ZqQueryCollection.h"
#include "ZqSearch.h"
#include "ZunTest.h"
#include "zunFCUTipoComp.h"
#include "zunFCuFondi.h"
#include "zunFMain.h"
#include "zunFTabella.h"
#include "zunMAttivazioni.h"
#include "zunRCURighe.h"
#include "zunRCuCodici.h"
#include "zunRCuFondi.h"

#include <QAction>
#include <QDate>
#include <QPair>
#include <QPushButton>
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

// The next search window takes the row whose key is `key`.
inline void ScegliInRicerca(qint64 key) {
  OnModal([key](QWidget *w) {
    auto *search = qobject_cast<TfmZqSearch *>(w);
    ASSERT_NE(search, nullptr) << w->metaObject()->className();
    TZqClientDataSet *rows = search->Rows();
    int row = 0;
    for (rows->First(); !rows->Eof() && rows->Fields(0)->AsLargeInt() != key; rows->Next())
      ++row;
    ASSERT_FALSE(rows->Eof()) << "the search lists " << key;
    search->SelectRow(row);
    search->OkButton()->click();
  });
}

// "Dotazione finanziaria": the year's accessory fund (1,000.00 on chapter
// 2154, plan 05) entered in its window, which is then closed.
inline void FondoAccessori() {
  dmzunAttivazioni->FindItem(QStringLiteral("xafCuFondi"))->Choose();
  TfmZunCuFondiAcc *window = nullptr;
  for (QWidget *w : fmzunMain->ChildWindows())
    if (auto *f = qobject_cast<TfmZunCuFondiAcc *>(w))
      window = f;
  ASSERT_NE(window, nullptr);
  TZqQueryCollection *fondi = window->Fondi()->MainDataSet();
  ASSERT_TRUE(fondi->Active());
  fondi->Append();
  fondi->FieldByName(QStringLiteral("SCUFODESCR"))->SetAsString(QStringLiteral("Fondo accessori"));
  fondi->FieldByName(QStringLiteral("DESCR_CAPITOLO"))->SetAsString(QStringLiteral("2154"));
  fondi->FieldByName(QStringLiteral("DESCR_PIANO"))->SetAsString(QStringLiteral("05"));
  fondi->FieldByName(QStringLiteral("FCUFODOTAZIONE"))->SetAsCurrency(Currency::fromInt(1000));
  window->Fondi()->MainSource()->Post();
  fmzunMain->CloseAllChildren();
}

// A person's row of hours in preparation, March by default, as "Preparazione
// cedolino" makes it: "Altri compensi", the sub-compensation found by the
// search.
inline void RigaOre(int acom, qint64 sottoCompenso, int ore, Currency lordo, QDate dal = QDate(2025, 3, 1),
                    QDate al = QDate(2025, 3, 31)) {
  TfrzunCURighe righe;
  righe.OpenMain(QStringLiteral("IACOMID"), acom, true);
  righe.TipoCompDialog = [](int &tipo) {
    tipo = CU_TIPO_ALTRI;
    return true;
  };
  ScegliInRicerca(sottoCompenso);
  int cuts = 0, voce = 0;
  ASSERT_TRUE(righe.ScegliNuovaRiga(cuts, voce));
  righe.NuovaRiga(cuts, voce);
  TZqQueryCollection &r = *righe.MainDataSet();
  r.FieldByName(QStringLiteral("ORE"))->SetAsInteger(ore);
  r.FieldByName(QStringLiteral("FVACRLORDO"))->SetAsCurrency(lordo);
  r.FieldByName(QStringLiteral("DVACRRIFDAL"))->SetAsDate(dal);
  r.FieldByName(QStringLiteral("DVACRRIFAL"))->SetAsDate(al);
  r.Post();
}

} // namespace paveno::test

#pragma once
// What the registries' windows share: the error box that stops an action at
// the field to mend, and the columns a list shows.

#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <tuple>

namespace oru {

// An error box, the focus to the field to mend, and the action given up.
inline void stop(const QString &text, QWidget *focus = nullptr) {
  ZqMessageBox(text, MB_OK | MB_ICONERROR);
  if (focus)
    focus->setFocus();
  zqAbort();
}

// Only the fields named are visible, with their captions and their widths in
// the pixels of the table.
inline void columns(TZqClientDataSet *ds, const QList<std::tuple<const char *, QString, int>> &cols) {
  for (int i = 0; i < ds->FieldCount(); ++i)
    ds->Fields(i)->Def().visible = false;
  for (const auto &[field, label, width] : cols) {
    TZqField *f = ds->FieldByName(QString::fromLatin1(field));
    f->Def().visible = true;
    f->Def().displayLabel = label;
    f->Def().displayWidth = (width + 7) / 8; // characters from the pixels of the table
  }
}

} // namespace oru

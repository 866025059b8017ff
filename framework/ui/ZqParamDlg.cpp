#include "ZqParamDlg.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqUParamManager.h"

#include <QComboBox>
#include <QLayout>

TfmZqParams::TfmZqParams(TZqUParamManager &manager, const QStringList &names, QWidget *parent)
    : TfmZqOkCancDlg(parent), m_manager(manager) {
  setObjectName(QStringLiteral("fmZqParams"));
  setWindowTitle(QStringLiteral("Parametri - %1").arg(zqApplicationTitle()));
  // One size: its lists do not grow, and a dialog that can be resized gets
  // the window manager's grip bar along its foot, an empty strip under the
  // buttons.
  Body()->setMinimumWidth(400);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  for (const TZqParamItem &item : manager.Items) {
    if (!names.contains(item.name, Qt::CaseInsensitive))
      continue;
    auto *cb = new QComboBox;
    cb->setObjectName(item.name);
    TZqQuery q;
    q.SetSQL(manager.ItemSql(item));
    q.Exec();
    const QString current = manager.GetParams(item.name).toString();
    int select = -1;
    while (q.Next()) {
      const QString value = q.Value(0).toString();
      const QString text = q.Value(1).toString().trimmed();
      if (manager.OnFilterValue && !manager.OnFilterValue(item, value, text))
        continue;
      cb->addItem(text, value);
      if (value == current)
        select = cb->count() - 1;
    }
    // A list of one entry has nothing to choose.
    if (select < 0 && cb->count() == 1)
      select = 0;
    cb->setCurrentIndex(select);
    cb->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_items << item;
    m_combos << cb;
    m_previous << select;
    connect(cb, &QComboBox::currentIndexChanged, this, &TfmZqParams::changed);
    Form().Field(item.caption, cb);
  }
  Form().Stretch();
}

QComboBox *TfmZqParams::Combo(const QString &name) const {
  for (int i = 0; i < m_items.size(); ++i)
    if (m_items[i].name.compare(name, Qt::CaseInsensitive) == 0)
      return m_combos[i];
  return nullptr;
}

bool TfmZqParams::Choose(const QString &name, const QVariant &value) {
  QComboBox *cb = Combo(name);
  if (!cb)
    return false;
  cb->setCurrentIndex(cb->findData(value.toString()));
  return cb->currentIndex() >= 0 && cb->currentData().toString() == value.toString();
}

void TfmZqParams::changed(int index) {
  if (m_reverting)
    return;
  auto *cb = qobject_cast<QComboBox *>(sender());
  const int i = m_combos.indexOf(cb);
  if (i < 0)
    return;
  bool accepted = index >= 0;
  if (m_manager.OnCheckValue && m_items[i].section.compare(QStringLiteral("ZQUC_Params"), Qt::CaseInsensitive) == 0)
    m_manager.OnCheckValue(cb, m_items[i], accepted);
  if (accepted) {
    m_previous[i] = index;
    return;
  }
  m_reverting = true;
  cb->setCurrentIndex(m_previous[i]);
  m_reverting = false;
}

bool TfmZqParams::CanAccept() {
  for (int i = 0; i < m_items.size(); ++i)
    if (m_combos[i]->currentIndex() < 0)
      throw EZqWarning(QStringLiteral("Scegliere un valore per \"%1\".").arg(m_items[i].caption));
  for (int i = 0; i < m_items.size(); ++i)
    m_manager.SetParams(m_items[i].name, m_combos[i]->currentData());
  return true;
}

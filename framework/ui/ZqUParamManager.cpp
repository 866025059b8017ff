#include "ZqUParamManager.h"
#include "ZqConnection.h"
#include "ZqParamDlg.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {
TZqUParamManager::DialogRunner &dialogRunner() {
  static TZqUParamManager::DialogRunner r;
  return r;
}
} // namespace

void TZqUParamManager::SetDialogRunner(DialogRunner runner) { dialogRunner() = std::move(runner); }

QString TZqUParamManager::storageGroup() const {
  if (!qqoZqGlobConn || qqoZqGlobConn->Database().isEmpty())
    return QString();
  QString g = qqoZqGlobConn->Database();
  for (QChar &c : g)
    if (!c.isLetterOrNumber() && c != QLatin1Char('.') && c != QLatin1Char('-'))
      c = QLatin1Char('_');
  return QStringLiteral("Database_") + g;
}

void TZqUParamManager::SetParams(const QString &name, const QVariant &value) {
  TZqParamManager::SetParams(name, value);
  const QString group = storageGroup();
  if (m_storage.isEmpty() || group.isEmpty())
    return;
  QDir().mkpath(QFileInfo(m_storage).absolutePath());
  QSettings s(m_storage, QSettings::IniFormat);
  s.beginGroup(group);
  s.setValue(name.toUpper(), value.isNull() ? QString() : value.toString());
  s.endGroup();
}

void TZqUParamManager::Restore() {
  const QString group = storageGroup();
  if (m_storage.isEmpty() || group.isEmpty() || !QFileInfo::exists(m_storage))
    return;
  QSettings s(m_storage, QSettings::IniFormat);
  s.beginGroup(group);
  for (const QString &key : s.childKeys()) {
    const QString v = s.value(key).toString();
    TZqParamManager::SetParams(key, v.isEmpty() ? QVariant() : QVariant(v));
  }
  s.endGroup();
}

bool TZqUParamManager::Execute(const QString &name) {
  if (!qqoZqGlobConn || !qqoZqGlobConn->Connected())
    return false;
  QStringList names;
  for (const TZqParamItem &i : Items)
    if (name.isEmpty() || i.name.compare(name, Qt::CaseInsensitive) == 0)
      names << i.name;
  if (names.isEmpty())
    return false;
  if (dialogRunner())
    return dialogRunner()(*this, names);
  TfmZqParams dlg(*this, names);
  return dlg.exec() == QDialog::Accepted;
}

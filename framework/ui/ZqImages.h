#pragma once
// The framework's default images, by name: what the menu definition file and
// the frames name for their entries ("FOLDEROPEN", "DUPLICAZIONE" ...). A name
// the framework does not know gives the generic image of a command.

#include <QIcon>
#include <QString>
#include <QStringList>

QIcon zqDefaultImage(const QString &name);
bool zqHasDefaultImage(const QString &name);
QStringList zqDefaultImageNames();

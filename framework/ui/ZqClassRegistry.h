#pragma once
// Windows and frames that commands create by class name register a factory
// here when the program starts; the look-up ignores letter case.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The dynamic property that holds, on a widget created here, the class name it
// was registered under.
inline constexpr char zqClassProperty[] = "zqClassName";

using TZqWidgetFactory = std::function<QWidget *(QWidget *parent)>;

void zqRegisterClass(const QString &className, TZqWidgetFactory factory);
void zqUnregisterClass(const QString &className);
bool zqIsClassRegistered(const QString &className);
// Null when the name is not registered.
QWidget *zqCreateByClassName(const QString &className, QWidget *parent = nullptr);
QStringList zqRegisteredClasses();

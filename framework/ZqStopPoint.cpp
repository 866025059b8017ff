#include "ZqStopPoint.h"

#include <QString>
#include <csignal>

void zqStopPoint(QStringView operation, QStringView step) {
  static const QString wanted = qEnvironmentVariable("PAVENO_ARRESTO").trimmed();
  if (wanted.isEmpty())
    return;
  if (wanted == operation.toString() + QLatin1Char(':') + step.trimmed().toString())
    ::raise(SIGKILL);
}

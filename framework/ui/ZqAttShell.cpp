#include "ZqAttShell.h"
#include "ZqApplication.h"
#include "ZqMessages.h"
#include "ZqWaitWindow.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <QUrl>

namespace {
TZqAttShell::Runner &runner() {
  static TZqAttShell::Runner r;
  return r;
}
} // namespace

TZqAttShell::TZqAttShell(QObject *parent) : TZqAttItem(parent) {}

void TZqAttShell::SetRunner(Runner r) {
  runner() = std::move(r);
}

QString TZqAttShell::FullPath() const {
  QString dir = Directory;
  dir.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (dir.isEmpty())
    return QDir::cleanPath(FileName);
  return QDir::cleanPath(dir + QLatin1Char('/') + FileName);
}

QStringList TZqAttShell::SplitCommandLine(const QString &commandLine) {
  // Spaces separate, double quotes group, two double quotes inside quotes are
  // one. An empty quoted word ("") stays a word: the values of a command line
  // are told apart by their position.
  QStringList out;
  QString word;
  bool quoted = false, inWord = false;
  for (int i = 0; i < commandLine.size(); ++i) {
    const QChar c = commandLine.at(i);
    if (c == QLatin1Char('"')) {
      if (quoted && i + 1 < commandLine.size() && commandLine.at(i + 1) == QLatin1Char('"')) {
        word += c;
        ++i;
        continue;
      }
      quoted = !quoted;
      inWord = true;
    } else if (c.isSpace() && !quoted) {
      if (inWord)
        out << word;
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord)
    out << word;
  return out;
}

int TZqAttShell::Execute() {
  m_errors.clear();
  const QString path = FullPath();
  const QFileInfo fi(path);
  if (Document) {
    if (!fi.isFile()) {
      ZqMessageBox(QStringLiteral("Documento \"%1\" non trovato.").arg(QDir::toNativeSeparators(path)),
                   MB_OK | MB_ICONWARNING);
      return -1;
    }
    return run(path, {});
  }
  if (!fi.isFile() || !fi.isExecutable()) {
    ZqMessageBox(QStringLiteral("Programma non installato"), MB_OK | MB_ICONWARNING);
    return -1;
  }
  return run(path, SplitCommandLine(Param));
}

int TZqAttShell::run(const QString &path, const QStringList &args) {
  if (runner())
    return runner()(path, args, WaitEndOfProcess);
  if (Document)
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path)) ? 0 : -1;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (auto it = Environment.constBegin(); it != Environment.constEnd(); ++it)
    env.insert(it.key(), it.value());
  QProcess p;
  p.setProcessEnvironment(env);
  p.setWorkingDirectory(QFileInfo(path).absolutePath());
  p.setProgram(path);
  p.setArguments(args);
  if (!WaitEndOfProcess)
    return p.startDetached() ? 0 : -1;
  p.start();
  if (!p.waitForStarted())
    return -1;
  if (!WaitText.isEmpty() && qobject_cast<QApplication *>(QCoreApplication::instance())) {
    waitWithStop(p);
  } else if (EventsWhileWaiting && QCoreApplication::instance()) {
    QEventLoop loop;
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    if (p.state() != QProcess::NotRunning)
      loop.exec();
  } else {
    p.waitForFinished(-1);
  }
  m_errors = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

void TZqAttShell::waitWithStop(QProcess &process) {
  TfmZqWait wait(zqOwnerWindow());
  wait.setWindowModality(Qt::ApplicationModal);
  wait.setWindowFlag(Qt::WindowStaysOnTopHint);
  wait.SetTitolo(QStringLiteral("Attendere"));
  wait.InitProgressBar(0);
  wait.SetOperazione(WaitText);
  QEventLoop loop;
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  // The stop is asked once; the program ends its own way (a runner rolls back
  // what it did) and the window stays until it has.
  QTimer stop;
  bool asked = false;
  QObject::connect(&stop, &QTimer::timeout, &wait, [&] {
    if (asked || !wait.StopRequested())
      return;
    asked = true;
    wait.SetOperazione(QStringLiteral("Interruzione in corso: attendere la fine del programma."));
    process.terminate();
  });
  stop.start(100);
  // Closed (Esc, the title bar's button): a stop too, and the window stays.
  QObject::connect(&wait, &QDialog::rejected, &wait, [&wait] {
    wait.RequestStop();
    wait.Show();
  });
  wait.Show();
  if (process.state() != QProcess::NotRunning)
    loop.exec();
  wait.Hide();
}

#pragma once
// A program of the installation started by a test as its own child on a
// display with a window manager, driven through xdotool as the office drives
// it (keys, or a button's click where a tool bar has no keys), and stopped by
// its environment at a step of its work (PAVENO_ARRESTO). Every wait has its
// limit; the child is killed, if still at work, when its object goes.
#include "AppTest.h"
#include "ZqUParamManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringList>

namespace paveno::test {

// xdotool, never waited on for longer than the limit: its output, empty when
// it failed or found nothing in time.
inline QString Xdotool(const QStringList &args, int milliseconds = 30000) {
  QProcess p;
  p.start(QStringLiteral("xdotool"), args);
  if (!p.waitForFinished(milliseconds)) {
    p.kill();
    p.waitForFinished(5000);
    return QString();
  }
  return p.exitCode() == 0 ? QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed() : QString();
}

// The first window whose title matches (xdotool's pattern), once it is shown.
inline QString WaitWindow(const QString &title, int milliseconds = 30000) {
  return Xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                  QStringLiteral("--name"), title},
                 milliseconds)
      .section(QLatin1Char('\n'), 0, 0);
}

// xdotool's commands run on a window once the window manager has made it the
// active one; whether they ran.
inline bool OnWindow(const QString &window, const QStringList &commands) {
  QProcess p;
  p.start(QStringLiteral("xdotool"),
          QStringList{QStringLiteral("windowactivate"), QStringLiteral("--sync"), window} + commands);
  if (!p.waitForFinished(30000)) {
    p.kill();
    p.waitForFinished(5000);
    return false;
  }
  return p.exitCode() == 0;
}

// Keys typed on a window.
inline bool Keys(const QString &window, const QStringList &keys) {
  return OnWindow(window, QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers"),
                                      QStringLiteral("--delay"), QStringLiteral("150")} +
                              keys);
}

// A text typed on a window.
inline bool TypeText(const QString &window, const QString &text) {
  return OnWindow(window, {QStringLiteral("type"), QStringLiteral("--clearmodifiers"), QStringLiteral("--delay"),
                           QStringLiteral("100"), text});
}

// A click at a point of a window (its own coordinates).
inline bool Click(const QString &window, const QPoint &at) {
  return OnWindow(window, {QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(at.x()),
                           QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
}

// Whether the test runs on an X server with xdotool at hand.
inline bool HasXdotoolDisplay() {
  return qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("xcb") &&
         !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

// The demo school's session values where the programs of an installation find
// them at their start, for the archive the test is connected to.
inline void SessioneInstallazione(const QString &root) {
  TZqUParamManager sessione;
  sessione.SetStorageFile(QDir(root).filePath(QStringLiteral("usr/zun/Parametri.ini")));
  SetDemoParams(&sessione);
}

// A program of the build as the installation runs it: its own copy in the
// installation's bin/, so that it finds the installation's texts and session
// values; the reports' definitions go into the archive at the connection.
class ProgrammaFiglio {
public:
  explicit ProgrammaFiglio(QString name) : m_name(std::move(name)) {}
  ~ProgrammaFiglio() { Stop(); }
  ProgrammaFiglio(const ProgrammaFiglio &) = delete;
  ProgrammaFiglio &operator=(const ProgrammaFiglio &) = delete;

  // Killed, if still at work.
  void Stop() {
    if (m_program.state() != QProcess::NotRunning) {
      m_program.kill();
      m_program.waitForFinished(10000);
    }
  }
  // Started with its arguments, the stop point (none when empty) in its
  // environment; whether it started.
  bool Start(const QString &root, const QString &etc, const QStringList &args, const QString &stop) {
    Stop();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("PAVENO_ARRESTO"));
    if (!stop.isEmpty())
      env.insert(QStringLiteral("PAVENO_ARRESTO"), stop);
    m_program.setProcessEnvironment(env);
    m_program.setProcessChannelMode(QProcess::ForwardedChannels);
    const QString program = QDir(root).filePath(QStringLiteral("bin/") + m_name);
    const QString reports = etc + QStringLiteral("/zun_Report.xml");
    if ((!QFileInfo::exists(program) && !QFile::copy(QStringLiteral(PAVENO_BINARY_DIR "/bin/") + m_name, program)) ||
        (!QFileInfo::exists(reports) &&
         !QFile::copy(QStringLiteral(PAVENO_BINARY_DIR "/etc/zun/zun_Report.xml"), reports)))
      return false;
    m_program.start(program, args);
    return m_program.waitForStarted(30000);
  }
  // Whether it was killed within the minute.
  bool Killed() {
    return (m_program.state() == QProcess::NotRunning || m_program.waitForFinished(60000)) &&
           m_program.exitStatus() == QProcess::CrashExit;
  }
  bool Finished(int milliseconds) { return m_program.waitForFinished(milliseconds); }

private:
  QString m_name;
  QProcess m_program;
};

} // namespace paveno::test

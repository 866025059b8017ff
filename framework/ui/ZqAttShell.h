#pragma once
// The launcher of outside programs and documents, and the command item that
// runs one. A program is checked before it starts ("Programma non installato"
// when its file is missing), gets its command line split as a shell would
// (double quotes group words) and is waited for when asked, its error output
// kept; a document opens in the desktop's viewer for its kind.

#include "ZqAttItem.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

class QProcess;

class TZqAttShell : public TZqAttItem {
  Q_OBJECT
public:
  explicit TZqAttShell(QObject *parent = nullptr);
  QString Kind() const override { return QStringLiteral("programma"); }

  QString Directory; // folder of the file; empty: the file name is a full path
  QString FileName;  // program or document
  QString Param;     // command line of a program: "\"a b\" /x c"
  bool WaitEndOfProcess = false;
  // While a program is waited for, the program's own events keep flowing
  // (windows repaint, timers run) instead of the whole program standing still:
  // for a program the user works in for a long time. Whoever asks for it keeps
  // the user's input away meanwhile (a disabled main window).
  bool EventsWhileWaiting = false;
  // While a program waited for runs, the wait window shows this text with its
  // stop button (empty: no window). The stop asks the program to end
  // (SIGTERM) and the window stays until it has; meanwhile the rest of the
  // program takes no input.
  QString WaitText;
  bool Document = false; // open with the desktop's viewer instead of running
  // Variables added to the program's environment (the connection's user and
  // password go here, never on the command line that any user can read).
  QMap<QString, QString> Environment;

  QString FullPath() const;
  // Runs the program (or opens the document). For a program waited for, its
  // exit status; for one not waited for, 0 once started; -1 when it is missing
  // (after the message) or could not start.
  int Execute();
  // What the program waited for wrote on its error output.
  QString ErrorOutput() const { return m_errors; }

  static QStringList SplitCommandLine(const QString &commandLine);

  // Tests replace how programs and documents are started: the hook receives the
  // full path and the arguments and returns the exit status.
  using Runner = std::function<int(const QString &path, const QStringList &args, bool wait)>;
  static void SetRunner(Runner runner);

protected:
  void DoExecute() override { Execute(); }

private:
  int run(const QString &path, const QStringList &args);
  void waitWithStop(QProcess &process);
  QString m_errors;
};

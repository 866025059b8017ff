#pragma once
// The launcher of outside programs and documents. A program is checked before it
// starts ("Programma non installato" when its file is missing), gets its command
// line split as a shell would (double quotes group words) and is waited for when
// asked; a document opens in the desktop's viewer for its kind.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class TZqAttShell : public QObject {
  Q_OBJECT
public:
  explicit TZqAttShell(QObject *parent = nullptr);

  QString Directory;          // folder of the file; empty: the file name is a full path
  QString FileName;           // program or document
  QString Param;              // command line of a program: "\"a b\" /x c"
  bool WaitEndOfProcess = false;
  bool Document = false;      // open with the desktop's viewer instead of running

  QString FullPath() const;
  // Runs the program (or opens the document). For a program waited for, its
  // exit status; for one not waited for, 0 once started; -1 when it is missing
  // (after the message) or could not start.
  int Execute();

  static QStringList SplitCommandLine(const QString &commandLine);

  // Tests replace how programs and documents are started: the hook receives the
  // full path and the arguments and returns the exit status.
  using Runner = std::function<int(const QString &path, const QStringList &args, bool wait)>;
  static void SetRunner(Runner runner);

private:
  int run(const QString &path, const QStringList &args);
};

// tarnix: runs a procedure file (SQL statements) on a database inside one
// transaction. Exit status 0 only when every statement succeeded; on failure
// nothing of the file stays applied and the failing statement is printed.
//
//   tarnix "<procedure file>" /batch /conn "<database>" [/user U] [/timeout S]
//
// The user and the password come from ISC_USER and ISC_PASSWORD, as the program
// that starts the runner passes them: a password on a command line can be read
// by every user of the machine.
//
// A file never runs unattended for ever: after S seconds (one hour unless
// told), on SIGTERM, SIGINT or SIGHUP, and when the program that started the
// runner ends, the statement running is cancelled in the engine, the whole
// file is rolled back and the runner says so.

#include "ZqConnection.h"
#include "ZqDatabaseBuilder.h"
#include "ZqEngine.h"
#include "ZqExceptions.h"
#include "ZqSqlScript.h"
#include "ZqTransaction.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlDriver>

#include <ibase.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <thread>

namespace {

constexpr int kDefaultTimeLimitSeconds = 3600;

enum class TStop { None, Asked, TimeLimit };

int g_wake[2] = {-1, -1};
std::atomic<TStop> g_stop{TStop::None};

// Only what a signal handler may do: one byte into the pipe.
void onStopSignal(int) {
  const int saved = errno;
  const char asked = 'S';
  [[maybe_unused]] const ssize_t n = ::write(g_wake[1], &asked, 1);
  errno = saved;
}

// Watches the stop signals and the time limit from its own thread, and
// cancels the statement that the engine is running meanwhile.
class TStopWatch {
public:
  TStopWatch(isc_db_handle database, int seconds) {
    m_thread = std::thread([database, seconds] {
      const qint64 limitMs = qint64(seconds) * 1000;
      pollfd p{g_wake[0], POLLIN, 0};
      int r;
      do
        r = ::poll(&p, 1, int(qMin<qint64>(limitMs, INT_MAX)));
      while (r < 0 && errno == EINTR);
      char why = 0;
      if (r > 0 && ::read(g_wake[0], &why, 1) == 1 && why == 'E')
        return; // the file ended first
      g_stop = r > 0 ? TStop::Asked : TStop::TimeLimit;
      isc_db_handle db = database;
      ISC_STATUS_ARRAY status;
      fb_cancel_operation(status, &db, fb_cancel_raise);
    });
  }
  ~TStopWatch() {
    const char ended = 'E';
    [[maybe_unused]] const ssize_t n = ::write(g_wake[1], &ended, 1);
    m_thread.join();
  }

private:
  std::thread m_thread;
};

void catchStopSignals() {
  struct sigaction sa {};
  sa.sa_handler = onStopSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  for (int sig : {SIGTERM, SIGINT, SIGHUP})
    sigaction(sig, &sa, nullptr);
}

void installStopSignals() {
  if (::pipe(g_wake) != 0)
    return;
  catchStopSignals();
  // The program that started the runner waits for it: when that program ends
  // (killed, or crashed), nobody is left to hear the outcome, so the file is
  // not applied on its own.
  const pid_t parent = ::getppid();
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (::getppid() != parent)
    onStopSignal(SIGTERM);
}

QString stopMessage(const QString &file, int seconds) {
  if (g_stop == TStop::TimeLimit)
    return QStringLiteral("Procedura \"%1\" interrotta: ha superato il tempo massimo di %2 (opzione /timeout). "
                          "Nessuna modifica del file è stata applicata.")
        .arg(file, seconds == 1 ? QStringLiteral("1 secondo") : QStringLiteral("%1 secondi").arg(seconds));
  return QStringLiteral("Procedura \"%1\" interrotta su richiesta: nessuna modifica del file è stata applicata.")
      .arg(file);
}

} // namespace

int main(int argc, char **argv) {
  installStopSignals();
  QCoreApplication app(argc, argv);
  zqPrepareEmbeddedEngine();
  const QStringList args = app.arguments().mid(1);
  QString file, database, user = TZqConnection::UserFromEnvironment();
  const QString password = TZqConnection::PasswordFromEnvironment();
  int seconds = kDefaultTimeLimitSeconds;
  for (int i = 0; i < args.size(); ++i) {
    const QString a = args[i];
    if (a.compare(QLatin1String("/conn"), Qt::CaseInsensitive) == 0 && i + 1 < args.size())
      database = args[++i];
    else if (a.compare(QLatin1String("/user"), Qt::CaseInsensitive) == 0 && i + 1 < args.size())
      user = args[++i];
    else if (a.compare(QLatin1String("/timeout"), Qt::CaseInsensitive) == 0 && i + 1 < args.size()) {
      bool ok = false;
      seconds = args[++i].toInt(&ok);
      if (!ok || seconds < 1) {
        std::fprintf(stderr, "Tempo massimo non valido: \"%s\" (secondi, almeno 1).\n", qPrintable(args[i]));
        return 2;
      }
    } else if (a.compare(QLatin1String("/batch"), Qt::CaseInsensitive) == 0)
      continue;
    else if (file.isEmpty())
      file = a;
  }
  if (file.isEmpty() || database.isEmpty()) {
    std::fprintf(stderr, "uso: tarnix \"<file procedura>\" /batch /conn \"<database>\" [/timeout <secondi>]\n");
    return 2;
  }
  if (!QFileInfo::exists(file)) {
    std::fprintf(stderr, "File procedura \"%s\" non trovato.\n", qPrintable(file));
    return 3;
  }
  try {
    TZqConnection conn;
    conn.Open(database, user, password);
    // The client library puts its own handlers in place when it starts (it
    // would shut every attachment down): ours take over again.
    catchStopSignals();
    const QVariant handle = conn.Db().driver()->handle();
    const isc_db_handle db = handle.metaType() == QMetaType::fromType<isc_db_handle>()
                                 ? *static_cast<const isc_db_handle *>(handle.data())
                                 : 0;
    {
      TStopWatch watch(db, seconds);
      try {
        // A stop between two statements, or after the last, is heard here:
        // the file is rolled back instead of being committed.
        const auto checkpoint = [] {
          if (g_stop != TStop::None)
            throw EZqDatabaseError(QStringLiteral("interrotta"));
        };
        TZqTransaction tr(&conn);
        tr.Start();
        zqRunSqlFile(conn, file, TZqScriptMode::SingleTransaction, checkpoint);
        // What the file made is the desks' too, in the same transaction: an
        // update never leaves a table that only its runner can read.
        TZqDatabaseBuilder::GrantToArchiveRole(conn);
        checkpoint();
        tr.Commit();
      } catch (const EZqException &) {
        if (g_stop != TStop::None)
          throw EZqDatabaseError(stopMessage(file, seconds));
        throw;
      }
    }
    conn.Close();
  } catch (const EZqException &e) {
    // Every byte of the message, whatever it holds: the engine's reason comes
    // last and is what the assistance reads.
    const QByteArray message = e.message().toUtf8() + '\n';
    std::fwrite(message.constData(), 1, size_t(message.size()), stderr);
    return 1;
  }
  return 0;
}

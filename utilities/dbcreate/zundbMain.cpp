// zundb [--demo] <database> [<user> [<password>]]: creates a new database from the scripts
// of the installation (<root>/etc/zun/db/manifest.txt): the tables and the reference data,
// and the fictional demo school only with --demo (an office's archive must not hold people
// who do not exist, whom a payslip run or a file to the authorities would take along). The
// database is a local path (embedded) or
// "host:/path" (a Firebird server). An existing database is never overwritten.
// For a server the user and the password come, when not given, from ISC_USER and
// ISC_PASSWORD (the variables the Firebird tools read) or, for the password, from
// the standard input: a password on a command line can be read by every user of
// the machine.
#include "ZqConnection.h"
#include "ZqDatabaseBuilder.h"
#include "ZqEngine.h"
#include "ZqExceptions.h"
#include "ZqPaths.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include <termios.h>
#include <unistd.h>

#include <cstdio>

namespace {

const char kUsage[] = "uso: zundb [--demo] <database> [<utente> [<password>]]\n"
                      "\n"
                      "Crea un nuovo database con le tabelle e i dati iniziali del programma\n"
                      "(senza alcuna scuola: la scuola dimostrativa solo con --demo).\n"
                      "<database> è il percorso di un file locale oppure \"server:/percorso\" per un\n"
                      "server Firebird; un database già esistente non viene mai sovrascritto.\n"
                      "<utente> e <password> servono solo per un database su server: senza di essi\n"
                      "valgono le variabili ISC_USER e ISC_PASSWORD, altrimenti la password viene\n"
                      "chiesta (o letta dallo standard input). Meglio non scrivere la password sulla\n"
                      "riga di comando, che gli altri utenti del computer possono leggere.\n"
                      "\n"
                      "Opzioni:\n"
                      "  --demo       aggiunge la scuola dimostrativa (dati inventati, per prova)\n"
                      "  -h, --help   mostra questo aiuto ed esce\n";

// One line from the standard input, without echo when it is a terminal.
QString readPassword() {
  const bool tty = isatty(STDIN_FILENO);
  termios old{};
  if (tty) {
    std::fputs("Password: ", stderr);
    std::fflush(stderr);
    tcgetattr(STDIN_FILENO, &old);
    termios quiet = old;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
  }
  QTextStream in(stdin);
  const QString line = in.readLine();
  if (tty) {
    tcsetattr(STDIN_FILENO, TCSANOW, &old);
    std::fputs("\n", stderr);
  }
  return line;
}

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  // The database scripts are zun's: they lie among its reference files.
  zqSetReferenceFolder(QStringLiteral("etc/zun"));
  zqPrepareEmbeddedEngine();
  QStringList args = app.arguments().mid(1);
  const bool demo = args.removeAll(QStringLiteral("--demo")) > 0;
  if (args.size() == 1 && (args[0] == QLatin1String("-h") || args[0] == QLatin1String("--help"))) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  // Every argument that looks like an option is one: a database is never named after a
  // mistyped switch.
  for (const QString &a : args) {
    if (a.startsWith(QLatin1Char('-'))) {
      std::fprintf(stderr, "zundb: opzione non riconosciuta: %s\n\n%s", qPrintable(a), kUsage);
      return 2;
    }
  }
  // A local database takes no user or both user and password (the embedded
  // engine checks neither); a server may take the user alone.
  if (args.isEmpty() || args.size() > 3 || (args.size() == 2 && TZqConnection::IsLocalPath(args[0]))) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (args[0].trimmed().isEmpty()) {
    std::fprintf(stderr, "zundb: il nome del database e' vuoto\n");
    return 2;
  }
  try {
    const QString database = args[0];
    const bool local = TZqConnection::IsLocalPath(database);
    TZqConnection::CheckDatabaseName(database);
    const QString manifest = zqDatabaseManifest();
    QString user = QStringLiteral("SYSDBA"), password = QStringLiteral("masterkey");
    if (!local || args.size() > 1) {
      user = args.size() >= 2 ? args[1] : qEnvironmentVariable("ISC_USER");
      if (user.trimmed().isEmpty())
        user = QStringLiteral("SYSDBA");
      user = user.trimmed();
      password = args.size() == 3 ? args[2] : qEnvironmentVariable("ISC_PASSWORD");
      if (password.isEmpty() && !local)
        password = readPassword();
      if (password.isEmpty()) {
        if (!local) {
          std::fputs("zundb: manca la password per il server\n", stderr);
          return 2;
        }
        password = QStringLiteral("masterkey");
      }
    }
    // A database whose build was cut short (a server builds under the final
    // name) is rebuilt once the user agrees; a finished one is never touched.
    QString message;
    const bool exists =
        local ? QFileInfo::exists(database)
              : TZqConnection::ProbeDatabase(database, user, password, &message) == TZqAttachResult::Attached;
    if (exists) {
      TZqDatabaseBuilder::TState state;
      {
        TZqConnection conn;
        conn.Open(database, user, password);
        state = TZqDatabaseBuilder::State(conn);
        conn.Close();
      }
      if (state == TZqDatabaseBuilder::TState::Complete) {
        std::fprintf(stderr, "zundb: il database \"%s\" esiste già: non viene sovrascritto.\n", qPrintable(database));
        return 1;
      }
      std::fprintf(stderr,
                   "Il database \"%s\" non è completo: la sua creazione si è interrotta prima della fine.\n"
                   "Eliminarlo e crearlo di nuovo? (s/n) ",
                   qPrintable(database));
      std::fflush(stderr);
      const QString answer = QTextStream(stdin).readLine().trimmed().toLower();
      if (answer != QLatin1String("s") && answer != QLatin1String("si") && answer != QStringLiteral("sì")) {
        std::fputs("zundb: database lasciato com'era.\n", stderr);
        return 1;
      }
      TZqConnection::DropDatabase(database, user, password);
    }
    TZqDatabaseBuilder::CreateFromManifest(database, manifest, user, password, true,
                                           demo ? TZqDatabaseBuilder::TContent::WithDemo
                                                : TZqDatabaseBuilder::TContent::Reference);
    std::printf("Database creato: %s\n", qPrintable(database));
  } catch (const EZqException &e) {
    std::fprintf(stderr, "%s\n", qPrintable(e.message()));
    return 1;
  }
  return 0;
}

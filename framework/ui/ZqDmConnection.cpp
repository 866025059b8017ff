#include "ZqDmConnection.h"
#include "ZqConnProfiles.h"
#include "ZqDatabaseBuilder.h"
#include "ZqExceptions.h"
#include "ZqLoginDlg.h"
#include "ZqMessages.h"
#include "ZqPaths.h"
#include "ZqWaitCursor.h"

#include <QApplication>
#include <QFileInfo>
#include <optional>

namespace {
struct AutoLogin {
  QString database, user, password;
};
std::optional<AutoLogin> &autoLogin() {
  static std::optional<AutoLogin> a;
  return a;
}

} // namespace

TdmZqConnection::TdmZqConnection(QObject *owner) : TdmZqDataModule(owner) {}

TdmZqConnection::~TdmZqConnection() {
  CloseConnection();
}

void TdmZqConnection::SetAutoLogin(const QString &database, const QString &user, const QString &password) {
  autoLogin() = AutoLogin{database, user, password};
}

void TdmZqConnection::ClearAutoLogin() {
  autoLogin().reset();
}

QString TdmZqConnection::ProfilesFile() const {
  if (!m_profilesFile.isEmpty())
    return m_profilesFile;
  const QString code = xqoMain.CodAppl.isEmpty() ? QStringLiteral("zq") : xqoMain.CodAppl.toLower();
  return zqRootPath(QStringLiteral("usr/%1/Connessioni.ini").arg(code));
}

QString TdmZqConnection::Manifest() const {
  return m_manifest.isEmpty() ? zqDatabaseManifest() : m_manifest;
}

void TdmZqConnection::Connect(const QString &database, const QString &user, const QString &password) {
  const QString db = database.trimmed();
  TZqConnection::CheckDatabaseName(db);
  if (TZqConnection::IsLocalPath(db)) {
    TZqWaitCursor wait;
    // The installation's own archive is where a newcomer tries the program: it
    // holds the example school. An archive made for an office's work (a server's,
    // or zundb's) holds none.
    if (QFileInfo(db) == QFileInfo(zqDefaultDatabase()))
      TZqDatabaseBuilder::EnsureDatabase(db, Manifest(), QStringLiteral("SYSDBA"), QStringLiteral("masterkey"),
                                         TZqDatabaseBuilder::TContent::WithDemo);
    // The embedded engine does not check the password.
    xqoMain.Connect(db, user.isEmpty() ? QStringLiteral("SYSDBA") : user,
                    password.isEmpty() ? QStringLiteral("masterkey") : password);
    checkComplete();
    return;
  }
  // A server checks the user and the password: nothing is made up for them.
  if (user.trimmed().isEmpty())
    throw EZqWarning(QStringLiteral("Indicare l'utente per il server."));
  if (password.isEmpty())
    throw EZqWarning(QStringLiteral("Indicare la password per il server."));
  CheckServerDatabase(db, user.trimmed(), password);
  TZqWaitCursor wait;
  xqoMain.Connect(db, user.trimmed(), password);
  checkComplete();
}

void TdmZqConnection::checkComplete() {
  try {
    TZqDatabaseBuilder::CheckComplete(xqoMain);
    // A desk's user that the office has not given the role yet is told so
    // here, at the login, before the first window reads a table.
    TZqDatabaseBuilder::CheckRights(xqoMain);
  } catch (...) {
    xqoMain.Close();
    throw;
  }
  // The archive grows from day to day; plans follow what it holds now.
  TZqDatabaseBuilder::RefreshIndexStatisticsDaily(xqoMain);
}

void TdmZqConnection::CheckServerDatabase(const QString &database, const QString &user, const QString &password) {
  const QString server = database.section(QLatin1Char(':'), 0, 0).section(QLatin1Char('/'), 0, 0).trimmed();
  QString message;
  TZqAttachFailure failure = TZqAttachFailure::Other;
  TZqAttachResult result;
  {
    TZqWaitCursor wait;
    result = TZqConnection::ProbeDatabase(database, user, password, &message, &failure);
  }
  if (result == TZqAttachResult::Attached)
    return;
  if (result == TZqAttachResult::Missing) {
    // Only here: the server answered, took the credentials and says that the
    // file is not there.
    if (ZqMessageDlg(QStringLiteral("Il database \"%1\" non esiste sul server \"%2\".\r\nCrearlo ora con le tabelle "
                                    "e i dati iniziali del programma?")
                         .arg(database.section(QLatin1Char(':'), 1), server),
                     TZqMsgDlgType::Confirmation, mbYes | mbNo, mbNo) != IDYES)
      throw EZqWarning(QStringLiteral("Il database \"%1\" non esiste: connessione annullata.").arg(database));
    TZqWaitCursor wait;
    TZqDatabaseBuilder::CreateFromManifest(database, Manifest(), user, password);
    return;
  }
  switch (failure) {
  case TZqAttachFailure::LoginRefused:
    throw EZqDatabaseError(
        QStringLiteral("Utente o password non validi per il server \"%1\": verificare e riprovare.").arg(server));
  case TZqAttachFailure::HostUnknown:
    throw EZqDatabaseError(
        QStringLiteral("Il server \"%1\" non è conosciuto in rete: verificare il nome del server.").arg(server));
  case TZqAttachFailure::NoAnswer:
    throw EZqDatabaseError(QStringLiteral("Il server \"%1\" non risponde: verificare che sia acceso e raggiungibile "
                                          "e che il servizio Firebird sia avviato.")
                               .arg(database.section(QLatin1Char(':'), 0, 0)));
  case TZqAttachFailure::Other:
    break;
  }
  throw EZqDatabaseError(QStringLiteral("Impossibile aprire il database \"%1\": %2").arg(database, message));
}

bool TdmZqConnection::OpenConnection() {
  if (xqoMain.Connected())
    return true;
  if (autoLogin()) {
    Connect(autoLogin()->database, autoLogin()->user, autoLogin()->password);
    return xqoMain.Connected();
  }
  TZqConnProfiles profiles(ProfilesFile());
  TfmZqLogin dlg(profiles);
  for (;;) {
    if (dlg.exec() != QDialog::Accepted)
      return false;
    try {
      const TZqConnProfile p = dlg.Profile();
      Connect(p.database, p.user, dlg.Password());
      xqoMain.UserRights = p.rights;
      return true;
    } catch (const EZqException &e) {
      // The login stays open on the same profile, so that the user can correct it.
      ZqMessageBox(e.message(), MB_OK | MB_ICONERROR);
    }
  }
}

void TdmZqConnection::CloseConnection() {
  xqoMain.Close();
}

#include "VentrolFMain.h"

#include "ZqDbErrors.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqTransaction.h"
#include "ZqWait.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>
#include <QVBoxLayout>

#include <pwd.h>
#include <unistd.h>

namespace {
constexpr int kRigaFlag = 5020;

// The framework's global connection is the migration's own while it runs.
class TGlobConnScope {
public:
  explicit TGlobConnScope(TZqConnection *conn) : m_previous(qqoZqGlobConn) { qqoZqGlobConn = conn; }
  ~TGlobConnScope() { qqoZqGlobConn = m_previous; }

private:
  TZqConnection *m_previous;
};
} // namespace

TfmMain::TfmMain(const QStringList &args, QWidget *parent) : QDialog(parent) {
  bool database = false;
  for (qsizetype i = 0; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--piano")) {
      if (i + 1 < args.size() && m_fileIstruzioni.isEmpty() && !args[i + 1].isEmpty())
        m_fileIstruzioni = args[++i];
      else
        m_usoErrato = true;
    } else if (!database) {
      m_database = args[i];
      database = true;
    } else {
      m_usoErrato = true;
    }
  }
  setObjectName(QStringLiteral("fmMain"));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setFixedSize(616, 207);
  Label1 = new QLabel(QStringLiteral("Aggiornamento del Piano dei Conti D.I. 129/2018\n\nPrima di aggiornare si "
                                     "raccomanda di eseguire un backup standard del database"),
                      this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setAlignment(Qt::AlignCenter);
  QFont font = Label1->font();
  font.setBold(true);
  font.setPixelSize(13);
  Label1->setFont(font);
  buEsegui = new QPushButton(QStringLiteral("Aggiorna"), this);
  buEsegui->setObjectName(QStringLiteral("buEsegui"));
  buEsci = new QPushButton(QStringLiteral("Esci"), this);
  buEsci->setObjectName(QStringLiteral("buEsci"));
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(buEsegui);
  buttons->addWidget(buEsci);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(Label1, 1);
  layout->addLayout(buttons);
  connect(buEsegui, &QPushButton::clicked, this, [this] { buEseguiClick(); });
  connect(buEsci, &QPushButton::clicked, this, [this] { buEsciClick(); });
}

TfmMain::~TfmMain() = default;

void TfmMain::buEseguiClick() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool ok = RunAggiornamento();
  QApplication::restoreOverrideCursor();
  m_exitStatus = ok ? 0 : 1;
  // After a failure the office must not read that the update was made.
  Label1->setText(ok ? QStringLiteral("Aggiornamento terminato.")
                     : QStringLiteral("Aggiornamento non riuscito: il Piano dei Conti non è stato aggiornato."));
}

void TfmMain::buEsciClick() {
  close();
}

QString TfmMain::LeggiFlag(TZqConnection &conn) {
  QSqlQuery q(conn.Db());
  // A "0" whose run's attachment is gone was left by a run that ended without
  // giving the flag back (the program killed, the machine off). Only a user who
  // sees every attachment (SYSDBA, the database's owner) can tell; for anyone
  // else the run counts as live, and the waiting dialog lets them give up.
  q.prepare(
      QStringLiteral("SELECT X.BYXARXMLFILE, CASE WHEN X.IYXARRELEASE IS NOT NULL "
                     "AND (CURRENT_USER = 'SYSDBA' OR CURRENT_USER = (SELECT TRIM(RDB$OWNER_NAME) FROM RDB$RELATIONS "
                     "WHERE RDB$RELATION_NAME = 'RDB$DATABASE')) "
                     "AND NOT EXISTS (SELECT 1 FROM MON$ATTACHMENTS A WHERE A.MON$ATTACHMENT_ID = X.IYXARRELEASE) "
                     "THEN 1 ELSE 0 END FROM TYXAR_XMLARCHIVIO X WHERE X.IYXARID = :ID"));
  q.bindValue(QStringLiteral(":ID"), kRigaFlag);
  if (!q.exec())
    throw EZqDatabaseError(q.lastError().text());
  // No row reads as a chart not migrated.
  if (!q.next() || q.value(0).isNull())
    return QString();
  const QString flag = QString::fromUtf8(q.value(0).toByteArray()).trimmed();
  if (flag == QLatin1String("0") && q.value(1).toInt() == 1)
    return QString();
  return flag;
}

QString TfmMain::GetNomeComputer() {
  const QString name = QSysInfo::machineHostName();
  return name.isEmpty() ? QStringLiteral("unknown") : name.left(16);
}

QString TfmMain::GetNomeUtente() {
  QString name;
  if (const passwd *pw = getpwuid(geteuid()))
    name = QString::fromLocal8Bit(pw->pw_name);
  if (name.isEmpty())
    name = qEnvironmentVariable("USER");
  return name.isEmpty() ? QStringLiteral("unknown") : name.left(100);
}

QString TfmMain::GetVersioneFile() {
  return QStringLiteral(VENTROL_VERSION);
}

void TfmMain::Esegui(const TVentrolIstruzione &stmt, bool keepPrepared) {
  fmZqWait()->StepProgressBar();
  m_ultimoTesto = stmt.sql;
  std::shared_ptr<QSqlQuery> q;
  if (keepPrepared)
    q = m_preparate.value(stmt.sql);
  if (!q) {
    q = std::make_shared<QSqlQuery>(m_conn->Db());
    q->setForwardOnly(true);
    if (!q->prepare(stmt.sql))
      throw EZqDatabaseError(zqDatabaseErrorText(q->lastError()));
    // Within one transaction the same template is prepared once.
    if (keepPrepared)
      m_preparate.insert(stmt.sql, q);
  }
  for (const auto &[name, value] : stmt.valori)
    q->bindValue(QLatin1Char(':') + name, value);
  if (!q->exec())
    throw EZqDatabaseError(zqDatabaseErrorText(q->lastError()));
  q->finish();
}

// The triggers on again and the recalculation, after every run that reached
// the flag: each committed on its own.
void TfmMain::EseguiFinali() {
  for (int set : {11, 12})
    for (const QString &s : m_dati.Insieme(set))
      Esegui(TVentrolIstruzione{s, {}}, false);
}

void TfmMain::ScriviLogErrore(const QString &message) {
  const int position = m_posizione < 0 ? 1 : m_posizione + 1;
  Esegui(RigaLog(QStringLiteral("Client: %1 User: %2. Errore: %3 query %4 su %5")
                     .arg(GetNomeComputer(), GetNomeUtente(), message)
                     .arg(position)
                     .arg(m_elenco.size())),
         false);
}

// A failed run gives the flag back, so that the next run is not left waiting
// for one that no longer exists.
void TfmMain::AnnullaFlag() {
  QSqlQuery q(m_conn->Db());
  q.prepare(
      QStringLiteral("UPDATE TYXAR_XMLARCHIVIO SET BYXARXMLFILE = NULL, IYXARRELEASE = NULL WHERE IYXARID = :ID"));
  q.bindValue(QStringLiteral(":ID"), kRigaFlag);
  if (!q.exec())
    throw EZqDatabaseError(zqDatabaseErrorText(q.lastError()));
}

bool TfmMain::RunAggiornamento() {
  const QString database = m_database;
  if (m_usoErrato) {
    ZqMessageDlg(QStringLiteral("Uso: Ventrol [--piano <file>] \"<database>\""), TZqMsgDlgType::Error, mbOK);
    close();
    return false;
  }
  if (database.trimmed().isEmpty()) {
    ZqMessageDlg(QStringLiteral("Errore di connessione."), TZqMsgDlgType::Error, mbOK);
    close();
    return false;
  }
  buEsegui->setEnabled(false);
  buEsci->setEnabled(false);
  m_elenco.clear();
  m_posizione = -1;
  m_ultimoTesto.clear();
  // A missing or damaged data file stops the run before the database is touched.
  try {
    m_dati.Carica(m_fileIstruzioni.isEmpty() ? TVentrolDati::FileIncorporato() : m_fileIstruzioni);
  } catch (const std::exception &e) {
    ZqMessageDlg(QString::fromUtf8(e.what()), TZqMsgDlgType::Error, mbOK);
    buEsci->setEnabled(true);
    return false;
  }
  // A migrated database is never migrated again: a partial chart would stay
  // partial for good, so without the whole chart the database is not opened.
  if (!m_dati.Completo()) {
    // The office is told what to do: the whole chart comes from the program's
    // support as a data file, and is given to this program on its command line.
    ZqMessageDlg(QStringLiteral("Il piano dei conti 2019 disponibile è incompleto: aggiornamento non eseguito. "
                                "Nessuna modifica è stata fatta al database.\r\n"
                                "Richiedere all'assistenza del programma il file completo del Piano dei Conti "
                                "D.I. 129/2018 e avviare di nuovo l'aggiornamento indicandolo:\r\n"
                                "Ventrol --piano <file> \"%1\"")
                     .arg(database),
                 TZqMsgDlgType::Error, mbOK);
    buEsci->setEnabled(true);
    return false;
  }
  TZqConnection conn;
  try {
    // The starting program passes the login in the environment, never on the command line.
    conn.Open(database, TZqConnection::UserFromEnvironment(), TZqConnection::PasswordFromEnvironment());
  } catch (const std::exception &e) {
    ZqMessageDlg(QStringLiteral("Errore: %1").arg(QString::fromUtf8(e.what())), TZqMsgDlgType::Error, mbOK);
    buEsci->setEnabled(true);
    return false;
  }
  TGlobConnScope glob(&conn);
  m_conn = &conn;
  TZqWait *wait = fmZqWait();
  wait->SetTitolo(QStringLiteral("Aggiornamento Piano dei Conti D.I. 129 / 2018"));
  wait->SetOperazione(QStringLiteral("Preparazione 1/2"));
  wait->InitProgressBar(24);
  wait->Show();
  bool ok = false;
  bool flagOurs = false;
  try {
    QString flag = LeggiFlag(conn);
    if (flag.isEmpty()) {
      PreparaElenco();
      // Preparing takes time: another desk may have started meanwhile.
      flag = LeggiFlag(conn);
    }
    if (flag.isEmpty()) {
      const int count = int(m_elenco.size());
      wait->InitProgressBar(count);
      wait->SetOperazione(QStringLiteral("Esecuzione 2/2"));
      // Phase 1: the flag, the start row and the triggers, each committed at once.
      for (m_posizione = 0; m_posizione < 10; ++m_posizione) {
        Esegui(m_elenco[m_posizione], false);
        flagOurs = true;
      }
      // Phase 2: the migration itself, all or nothing; its last statement sets the flag "1".
      TZqTransaction tr(&conn);
      tr.Start();
      for (m_posizione = 10; m_posizione <= count - 10; ++m_posizione)
        Esegui(m_elenco[m_posizione], true);
      m_preparate.clear();
      tr.Commit();
      ok = true;
    } else {
      // Another desk's run under way: wait for it, or give up and end.
      while (flag == QLatin1String("0")) {
        if (ZqMessageDlg(QStringLiteral("Prima di avviare il programma è necessario attendere la fine "
                                        "dell'aggiornamento del Piano dei Conti"),
                         TZqMsgDlgType::Information, mbOK | mbAbort, mbOK) != IDOK)
          break;
        flag = LeggiFlag(conn);
      }
      ok = !flag.isEmpty() && flag != QLatin1String("0");
    }
  } catch (const std::exception &e) {
    ok = false;
    m_preparate.clear();
    while (conn.TransactionDepth() > 0)
      conn.RollbackTransaction();
    const QString message = QString::fromUtf8(e.what());
    ZqMessageDlg(QStringLiteral("Errore: %1 %2").arg(message, m_ultimoTesto), TZqMsgDlgType::Error, mbOK);
    try {
      ScriviLogErrore(message);
      if (flagOurs)
        AnnullaFlag();
    } catch (const std::exception &e2) {
      ZqMessageDlg(QStringLiteral("Errore: %1").arg(QString::fromUtf8(e2.what())), TZqMsgDlgType::Error, mbOK);
    }
  }
  try {
    EseguiFinali();
  } catch (const std::exception &e) {
    ok = false;
    ZqMessageDlg(QStringLiteral("Errore: %1 %2").arg(QString::fromUtf8(e.what()), m_ultimoTesto), TZqMsgDlgType::Error,
                 mbOK);
  }
  wait->Hide();
  m_preparate.clear();
  m_newId.reset();
  m_conn = nullptr;
  conn.Close();
  buEsci->setEnabled(true);
  return ok;
}

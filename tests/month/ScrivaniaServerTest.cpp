// A desk of the office on the server, logged in as its own user: given the
// archive's role by the server's administrator it types March's salary, runs
// the payslips and registers them through the program's own path, to the
// figures of the month's table; without the role the login tells it what to
// ask for and the archive stays as it was, row for row.
#include "MeseScuola.h"
#include "ZqConnection.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZunTest.h"

#include <QMap>

#include <utility>

namespace {

using namespace mese;

const QString kScrivania = QStringLiteral("SEGRETERIA_MESE");
const QString kOspite = QStringLiteral("OSPITE_MESE");

// The server's administrator makes the two desks' users, the role given to
// one of them only; and drops them after the test (users are the server's,
// not the archive's).
void CreaUtenti(const QString &database) {
  TZqConnection admin;
  admin.Open(database, paveno::test::DbUser(), paveno::test::DbPassword());
  admin.ExecSql(QStringLiteral("CREATE OR ALTER USER %1 PASSWORD 'scrivania1'").arg(kScrivania));
  admin.ExecSql(QStringLiteral("CREATE OR ALTER USER %1 PASSWORD 'ospite1'").arg(kOspite));
  admin.ExecSql(QStringLiteral("GRANT %1 TO %2").arg(TZqConnection::ArchiveRole(), kScrivania));
  admin.Close();
}

void TogliUtenti(const QString &database) {
  try {
    TZqConnection admin;
    admin.Open(database, paveno::test::DbUser(), paveno::test::DbPassword());
    for (const QString &u : {kScrivania, kOspite})
      admin.ExecSql(QStringLiteral("DROP USER %1").arg(u));
    admin.Close();
  } catch (const EZqException &e) {
    ADD_FAILURE() << qPrintable(e.message());
  }
}

// Every table of the archive with its number of rows, read by the administrator.
QMap<QString, int> RigheArchivio(const QString &database) {
  TZqConnection admin;
  admin.Open(database, paveno::test::DbUser(), paveno::test::DbPassword());
  QStringList tabelle;
  {
    TZqQuery q(&admin);
    q.SetSQL(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 AND "
                            "RDB$VIEW_BLR IS NULL AND RDB$RELATION_TYPE = 0 ORDER BY 1"));
    q.Exec();
    while (q.Next())
      tabelle << q.Value(0).toString();
  }
  QMap<QString, int> righe;
  for (const QString &t : tabelle) {
    TZqQuery q(&admin);
    q.SetSQL(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(t));
    q.Exec();
    righe[t] = q.Next() ? q.Value(0).toInt() : -1;
  }
  admin.Close();
  return righe;
}

// The program logged in as one of the desks' users, on a server only.
template <class Programma> class Scrivania : public Programma {
protected:
  Scrivania(QString utente, QString password) : m_utente(std::move(utente)), m_parola(std::move(password)) {}
  void SetUp() override {
    if (!paveno::test::ServerRun())
      GTEST_SKIP() << "only on a server";
    Programma::SetUp();
  }
  void BeforeLogin() override {
    ASSERT_NO_THROW(CreaUtenti(this->m_db));
    this->m_user = m_utente;
    this->m_password = m_parola;
  }
  void TearDown() override {
    if (!paveno::test::ServerRun())
      return;
    Programma::TearDown();
    TogliUtenti(this->m_db);
  }

private:
  QString m_utente, m_parola;
};

class ScrivaniaMese : public Scrivania<MeseScuola> {
protected:
  ScrivaniaMese() : Scrivania(kScrivania, QStringLiteral("scrivania1")) {}
};

TEST_F(ScrivaniaMese, TheDeskUserTypesRunsAndRegistersMarch) {
  EXPECT_EQ(
      Scalar(QStringLiteral("SELECT TRIM(CURRENT_USER) || '/' || TRIM(CURRENT_ROLE) FROM RDB$DATABASE")).toString(),
      kScrivania + QLatin1Char('/') + TZqConnection::ArchiveRole());
  SenzaVariazioniDemo();
  DatiStipendiali(kFerraresi, 3, {{10001, "1950.00"}, {10002, "550.00"}});
  DatiStipendiali(kSarti, 3, {{10001, "1250.00"}, {10002, "400.00"}});
  ASSERT_FALSE(HasFatalFailure());
  const QStringList cedolini = Cedolini(1, kStipendio, 3, {kFerraresi, kSarti});
  int registrate = 0;
  for (const Riga &r : kTabella) {
    if (r.acom != kFerraresi && r.acom != kSarti)
      continue;
    SCOPED_TRACE(r.cognome);
    ++registrate;
    EXPECT_EQ(Registrata(r), Eur(r.lordo).toString(2) + QLatin1Char('/') + Eur(r.netto).toString(2));
    EXPECT_TRUE(Pagina(cedolini, r.cognome).contains(It(Eur(r.netto))));
  }
  EXPECT_EQ(registrate, 2);
  // The registrations' ids come from the archive's procedure, as the office's are.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TREGS_REGISTROSTIP WHERE IMESID = 3 AND ICOTID = %1 AND "
                                  "IREGSID >= 1000000")
                       .arg(kStipendio))
                .toInt(),
            2);
}

class ScrivaniaSenzaRuolo : public Scrivania<ZunTest> {
protected:
  ScrivaniaSenzaRuolo() : Scrivania(kOspite, QStringLiteral("ospite1")) {}
  void BeforeLogin() override {
    Scrivania::BeforeLogin();
    if (!HasFatalFailure())
      prima = RigheArchivio(m_db);
  }
  QMap<QString, int> prima;
};

TEST_F(ScrivaniaSenzaRuolo, IsToldWhatToAskForAndNothingIsWritten) {
  TZqMessageScript messaggi;
  EXPECT_FALSE(Start());
  const QString detto = messaggi.Asked().join(QStringLiteral(" | "));
  EXPECT_TRUE(detto.contains(QStringLiteral("L'utente %1 non ha i permessi sull'archivio: chiedere all'amministratore "
                                            "di assegnargli il ruolo %2.")
                                 .arg(kOspite, TZqConnection::ArchiveRole())))
      << qPrintable(detto);
  ASSERT_FALSE(prima.isEmpty());
  const QMap<QString, int> dopo = RigheArchivio(m_db);
  for (auto it = prima.cbegin(); it != prima.cend(); ++it)
    EXPECT_EQ(dopo.value(it.key(), -1), it.value()) << qPrintable(it.key());
}

} // namespace

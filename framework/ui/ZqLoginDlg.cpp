#include "ZqLoginDlg.h"
#include "ZqConnection.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"

#include <QComboBox>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

TfmZqLogin::TfmZqLogin(TZqConnProfiles &profiles, QWidget *parent) : TfmZqOkCancDlg(parent), m_profiles(profiles) {
  setObjectName(QStringLiteral("fmZqLogin"));
  setWindowTitle(QStringLiteral("Accesso - %1").arg(zqApplicationTitle()));
  cbProfilo = new QComboBox;
  edDatabase = new QLineEdit;
  edDatabase->setPlaceholderText(QStringLiteral("file locale oppure server:/percorso"));
  edUtente = new QLineEdit;
  edPassword = new QLineEdit;
  edPassword->setEchoMode(QLineEdit::Password);
  // The password lives in this field and in the open connection only: the
  // profiles file never holds it.
  cbProfilo->setObjectName(QStringLiteral("cbProfilo"));
  edDatabase->setObjectName(QStringLiteral("edDatabase"));
  edUtente->setObjectName(QStringLiteral("edUtente"));
  edPassword->setObjectName(QStringLiteral("edPassword"));
  btNuovo = new QPushButton(QStringLiteral("Nuova connessione..."));
  btElimina = new QPushButton(QStringLiteral("Elimina connessione"));
  Form()
      .Field(QStringLiteral("Connessione"), cbProfilo)
      .Field(QStringLiteral("Database"), edDatabase)
      .Field(QStringLiteral("Utente"), edUtente)
      .Field(QStringLiteral("Password"), edPassword);
  Form().Row({nullptr, btNuovo, btElimina});
  // One size, wide enough for a server's path: nothing in it grows, and a
  // dialog that can be resized gets the window manager's grip bar along its
  // foot, an empty strip under the buttons.
  Body()->setMinimumWidth(460);
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  connect(cbProfilo, &QComboBox::currentIndexChanged, this, &TfmZqLogin::showProfile);
  connect(edDatabase, &QLineEdit::textChanged, this, &TfmZqLogin::updatePassword);
  connect(btNuovo, &QPushButton::clicked, this, &TfmZqLogin::newProfile);
  connect(btElimina, &QPushButton::clicked, this, &TfmZqLogin::removeProfile);
  reload(m_profiles.LastUsed());
}

void TfmZqLogin::reload(const QString &select) {
  m_list = m_profiles.Profiles();
  QSignalBlocker block(cbProfilo);
  cbProfilo->clear();
  int at = 0;
  for (int i = 0; i < m_list.size(); ++i) {
    cbProfilo->addItem(m_list[i].name);
    if (m_list[i].name.compare(select, Qt::CaseInsensitive) == 0)
      at = i;
  }
  cbProfilo->setCurrentIndex(at);
  showProfile(at);
}

void TfmZqLogin::SelectProfile(const QString &name) {
  reload(name);
}

void TfmZqLogin::showProfile(int index) {
  if (index < 0 || index >= m_list.size())
    return;
  const TZqConnProfile &p = m_list[index];
  edDatabase->setText(p.database);
  edDatabase->setReadOnly(p.builtIn);
  edUtente->setText(p.user);
  btElimina->setEnabled(!p.builtIn);
  edPassword->clear();
  updatePassword();
}

void TfmZqLogin::updatePassword() {
  // The embedded engine checks no password; a server asks for one.
  const bool server = !TZqConnection::IsLocalPath(edDatabase->text().trimmed());
  edPassword->setEnabled(server);
  edPassword->setPlaceholderText(server ? QString() : QStringLiteral("non richiesta per l'archivio locale"));
}

TZqConnProfile TfmZqLogin::Profile() const {
  TZqConnProfile p = m_list.value(cbProfilo->currentIndex());
  if (!p.builtIn)
    p.database = edDatabase->text().trimmed();
  p.user = edUtente->text().trimmed();
  return p;
}

QString TfmZqLogin::Password() const {
  return edPassword->text();
}

bool TfmZqLogin::CanAccept() {
  const TZqConnProfile p = Profile();
  if (p.user.isEmpty())
    throw EZqWarning(QStringLiteral("Indicare l'utente."));
  if (p.database.isEmpty())
    throw EZqWarning(QStringLiteral("Indicare il database della connessione."));
  // A name that cannot name a database is never kept in the profiles.
  TZqConnection::CheckDatabaseName(p.database);
  if (!TZqConnection::IsLocalPath(p.database) && Password().isEmpty())
    throw EZqWarning(QStringLiteral("Indicare la password per il server."));
  if (!p.builtIn)
    m_profiles.Save(p); // the changed database or user of a profile is kept
  m_profiles.SetLastUsed(p.name);
  return true;
}

void TfmZqLogin::newProfile() {
  bool ok = false;
  const QString name = QInputDialog::getText(this, windowTitle(), QStringLiteral("Nome della nuova connessione:"),
                                             QLineEdit::Normal, QString(), &ok)
                           .trimmed();
  if (!ok || name.isEmpty())
    return;
  TZqConnProfile p;
  p.name = name;
  p.database = QStringLiteral("localhost:/");
  p.user = edUtente->text().trimmed().isEmpty() ? QStringLiteral("SYSDBA") : edUtente->text().trimmed();
  m_profiles.Save(p);
  reload(name);
  edDatabase->setFocus();
}

void TfmZqLogin::removeProfile() {
  const TZqConnProfile p = m_list.value(cbProfilo->currentIndex());
  if (p.builtIn)
    return;
  if (!ZqAskYesNo(QStringLiteral("Eliminare la connessione \"%1\"?").arg(p.name)))
    return;
  m_profiles.Remove(p.name);
  reload(TZqConnProfiles::DefaultName());
}

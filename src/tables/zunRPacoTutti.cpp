#include "zunRPacoTutti.h"
#include "MevCExcept.h"
#include "MevFCdsSearch.h"
#include "ZqDBCtrls.h"
#include "ZqDBLookupEdit.h"
#include "ZqDataSource.h"
#include "ZqEditLimit.h"
#include "ZqFormBuilder.h"
#include "ZqMessages.h"
#include "ZqPaths.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqTransaction.h"
#include "ZunUUtil.h"
#include "zunFInailLULPar.h"
#include "zunMLulInail.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
struct Picker {
  const char *field, *program, *file;
};
const Picker kPickers[] = {{"SPACOCODATECO", "jub", "TCAT_CODATTIVITA.CDS"},
                           {"SPACOCODATECO2007", "jub", "TAT8_CODATECO.CDS"},
                           {"SPACOSEDEINPS", "yem", "TSIN4_SEDINPS4.CDS"}};
} // namespace

QColor TfrZunPacoTutti::ColoreSpiegazione(const QWidget *w) {
  return QApplication::palette(w).color(QPalette::Disabled, QPalette::WindowText);
}

QString &TfrZunPacoTutti::ProgramFilesDir() {
  static QString dir = qEnvironmentVariable("ProgramFiles");
  return dir;
}

TfrZunPacoTutti::TfrZunPacoTutti(QWidget *parent) : TfrZunPacoBase(parent) {
  setObjectName(QStringLiteral("frZunPacoTutti"));
  auto edit = [this](const QString &field, int maxLength = 0) {
    auto *e = new TZqDBEdit(xdsMain, field);
    e->setObjectName(QStringLiteral("ed") + field);
    if (maxLength > 0)
      zqSetEditLimit(e, maxLength);
    m_edits.insert(field, e);
    return e;
  };
  auto check = [this](const QString &caption, const QString &field) {
    auto *c = new TZqDBCheckBox(caption, xdsMain, field);
    c->setObjectName(QStringLiteral("cb") + field);
    m_checks.insert(field, c);
    return c;
  };
  auto group = [this](const QString &title) {
    auto *g = new QGroupBox(title);
    BodyLayout()->addWidget(g);
    return g;
  };
  auto picker = [this, edit](const QString &field, int maxLength) {
    auto *row = new QWidget;
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    TZqDBEdit *e = edit(field, maxLength);
    auto *b = new QToolButton;
    b->setText(QStringLiteral("..."));
    b->setObjectName(QStringLiteral("bt") + field);
    connect(b, &QToolButton::clicked, this, [this, field] { Scegli(field); });
    l->addWidget(e, 1);
    l->addWidget(b);
    e->installEventFilter(this);
    return row;
  };

  TZqFormBuilder inps(group(QStringLiteral(" INPS ")));
  inps.Field(QStringLiteral("Matricola azienda"), edit(QStringLiteral("SPACOMATRAZIENDA")));
  inps.Field(QStringLiteral("Matricola compensi accessori (se diversa)"), edit(QStringLiteral("SPACOMATRAZACC")));
  inps.Add(check(QStringLiteral("Orario ridotto come part-time per INPS"), QStringLiteral("IPACOINPS_PT")));
  inps.Field(QStringLiteral("Sede INPS"), picker(QStringLiteral("SPACOSEDEINPS"), 4));

  TZqFormBuilder tfr(group(QStringLiteral(" TFR ")));
  tfr.Field(QStringLiteral("Persona referente per l'invio"), edit(QStringLiteral("SPACOREFTFR")));
  tfr.Field(QStringLiteral("Codice iscrizione all'INPDAP"), edit(QStringLiteral("SPACOISCRINPDAP")));
  tfr.Field(QStringLiteral("Funzionario incaricato"), edit(QStringLiteral("SPACOFUNZTFR")));

  TZqFormBuilder comp(group(QStringLiteral(" Compensi ")));
  comp.Add(check(QStringLiteral("Sciopero giornaliero: trattenuta di 1/30 sul lordo mensile"),
                 QStringLiteral("LPACOSCIOPGIOLORDO")));
  comp.Add(check(QStringLiteral("Calcolo tredicesima a  ratei"), QStringLiteral("IPACORATEI13MA")));
  QCheckBox *tno = check(QStringLiteral("Considera solo i compensi con la stessa posizione giuridica"),
                         QStringLiteral("IPACO13TNO"));
  comp.Add(tno);
  laSpiegazione13TNO = new QLabel(QStringLiteral("ai fini del calcolo delle addizionali in chiusura/tredicesima"));
  laSpiegazione13TNO->setObjectName(QStringLiteral("laIPACO13TNO"));
  comp.Add(laSpiegazione13TNO);
  // The explanation reads as part of its check box while the office is on it,
  // and as a muted note otherwise.
  auto colora = [this, tno](bool attivo) {
    QPalette p = laSpiegazione13TNO->palette();
    p.setColor(QPalette::WindowText,
               attivo ? tno->palette().color(tno->foregroundRole()) : ColoreSpiegazione(laSpiegazione13TNO));
    laSpiegazione13TNO->setPalette(p);
  };
  connect(qApp, &QApplication::focusChanged, this, [colora, tno](QWidget *, QWidget *now) { colora(now == tno); });
  colora(false);
  auto *ferie = new TZqDBDateEdit(xdsMain, QStringLiteral("DPACONOFERIE"));
  ferie->setObjectName(QStringLiteral("edDPACONOFERIE"));
  comp.Field(QStringLiteral("Liquidare le ferie maturate prima del"), ferie);

  TZqFormBuilder varie(group(QStringLiteral(" Varie ")));
  varie.Field(QStringLiteral("Codice Ateco"), picker(QStringLiteral("SPACOCODATECO"), 60));
  varie.Field(QStringLiteral("Codice ATECO 2007"), picker(QStringLiteral("SPACOCODATECO2007"), 60));
  varie.Add(check(QStringLiteral("Visualizza scelta progetti in \"Conguaglio contributivo e fiscale\""),
                  QStringLiteral("IPACOPRE96PROG")));

  QGroupBox *f24 = group(QStringLiteral(" F24 "));
  TZqFormBuilder f24b(f24);
  f24b.Field(QStringLiteral("Cartella modelli F24 OnLine"), edit(QStringLiteral("SPACOF24DIR")));
  QCheckBox *ep = check(QStringLiteral("Enti Pubblici (Tesoreria Unica)"), QStringLiteral("IPACOF24EP"));
  auto *btF24 = new QToolButton;
  acF24 = new QAction(QStringLiteral("?"), this);
  acF24->setObjectName(QStringLiteral("acF24"));
  btF24->setDefaultAction(acF24);
  f24b.Row({ep, btF24, nullptr});
  connect(acF24, &QAction::triggered, this, &TfrZunPacoTutti::VerificaF24EP);
  connect(ep, &QCheckBox::clicked, this, [this] { aggiornaF24(); });
  connect(xdsMain, &TZqDataSource::dataChanged, this, [this] { aggiornaF24(); });

  TZqFormBuilder inail(group(QStringLiteral(" INAIL ")));
  inail.Field(QStringLiteral("PAT Inail"), edit(QStringLiteral("SPACOPOSINAIL")));

  TZqFormBuilder rest(BodyLayout());
  rest.Add(check(QStringLiteral("Comparto AFAM"), QStringLiteral("LPACOAFAM")));
  edCollega = new TZqDBLookupEdit(xdsMain, QStringLiteral("IDWGANFID"));
  edCollega->setObjectName(QStringLiteral("edCollega"));
  // The link is chosen in its search window only; Delete or Backspace clear it.
  edCollega->OnKeyPress = [this](QKeyEvent *key) {
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
      return false;
    if (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace)
      CancellaCollegamento();
    return true;
  };
  edCollega->OnKeyRelease = [](QKeyEvent *key) { return key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab; };
  rest.Field(QStringLiteral("Collega a contabilità"), edCollega);
  btLul = new QPushButton(QStringLiteral("Libro Unico Lavoro"));
  btLul->setObjectName(QStringLiteral("btLul"));
  // Shown on opening, only when the employment register is enabled.
  btLul->setVisible(false);
  connect(btLul, &QPushButton::clicked, this, [] { TfmInailLULPar::Execute(); });
  rest.Add(btLul);
  rest.Stretch();

  xqcMain->AfterApplyUpdates = [this](TZqClientDataSet &) {
    scriviCollegamento();
    xqcMainZqAfterExec();
  };
}

TfrZunPacoTutti::~TfrZunPacoTutti() {
  xqcMain->AfterApplyUpdates = nullptr;
}

void TfrZunPacoTutti::Apri() {
  const QString year = QString::number(AnnoFinanziarioCorrente->Id());
  edCollega->SearchSQL =
      TZunUtil::FormatSql(TZunUtil::GetSql(QStringLiteral("QRY_DWGANF"), QStringLiteral("RICERCA")), {year, year});
  OpenPaco();
  aggiornaF24();
  const bool lul = IsLulAbilitato();
  FreeLulInail();
  btLul->setVisible(lul);
}

void TfrZunPacoTutti::Chiudi() {
  ClosePaco();
}

void TfrZunPacoTutti::aggiornaF24() {
  const bool on = xqcMain->Active() && xqcMain->FieldByName(QStringLiteral("IPACOF24EP"))->AsInteger() == 1;
  const bool ticked = m_checks.value(QStringLiteral("IPACOF24EP"))->isChecked();
  acF24->setVisible(on || ticked);
  acF24->setEnabled(on || ticked);
}

QString TfrZunPacoTutti::FilePicker(const QString &field) {
  for (const Picker &p : kPickers)
    if (field.compare(QLatin1String(p.field), Qt::CaseInsensitive) == 0)
      return QDir::cleanPath(
          zqMainDir() +
          QStringLiteral("/../usr/%1/res/Tabelle/%2").arg(QLatin1String(p.program), QLatin1String(p.file)));
  return QString();
}

bool TfrZunPacoTutti::Scegli(const QString &field) {
  const QString file = FilePicker(field);
  if (file.isEmpty())
    return false;
  if (!QFileInfo::exists(file))
    throw EMevWarning(QStringLiteral("Tabella di ricerca non trovata: \"%1\".").arg(QDir::toNativeSeparators(file)));
  if (!fmMevRicerca)
    TfmMevRicerca::Register();
  TfmMevRicerca *search = fmMevRicerca ? fmMevRicerca : new TfmMevRicerca(this);
  TZqClientDataSet *row = search->SearchFile(file);
  if (!row)
    return false;
  const QString code = row->FieldByName(QStringLiteral("CODICE"))->AsString();
  row->Close();
  if (!xdsMain->IsEditing())
    xdsMain->Edit();
  xqcMain->FieldByName(field)->SetAsString(code);
  if (TZqDBEdit *e = m_edits.value(field))
    e->Refresh();
  return true;
}

void TfrZunPacoTutti::VerificaF24EP() {
  const QString typed = m_edits.value(QStringLiteral("SPACOF24DIR"))->text().trimmed();
  if (!typed.isEmpty() && QFileInfo(typed).isDir()) {
    ZqMessageBox(QStringLiteral("Percorso di lavoro esistente."), MB_OK | MB_ICONINFORMATION);
    return;
  }
  QString found = QDir::cleanPath(ProgramFilesDir() + QStringLiteral("/F24EP/prog/temp"));
  if (ProgramFilesDir().isEmpty() || !QFileInfo(found).isDir()) {
    found.clear();
    bool ok = false;
    const QString answer = QInputDialog::getText(this, QStringLiteral("F24EP"), QStringLiteral("Cartella di lavoro"),
                                                 QLineEdit::Normal, QStringLiteral("C:\\F24EP"), &ok);
    if (ok && !answer.trimmed().isEmpty()) {
      const QString candidate =
          QDir::cleanPath(QDir::fromNativeSeparators(answer.trimmed()) + QStringLiteral("/prog/temp"));
      if (QFileInfo(candidate).isDir())
        found = candidate;
    }
  }
  if (found.isEmpty()) {
    ZqMessageBox(QStringLiteral("Percorso di lavoro non trovato.\r\nLanciare il programma F24 Enti Pubblici "
                                "dell'Agenzia delle Entrate e\r\nverificare il percorso dal menu\r\n   Impostazioni -> "
                                "Cambia cartella di lavoro,"),
                 MB_OK | MB_ICONWARNING);
    return;
  }
  if (!xdsMain->IsEditing())
    xdsMain->Edit();
  xqcMain->FieldByName(QStringLiteral("SPACOF24DIR"))->SetAsString(QDir::toNativeSeparators(found));
  m_edits.value(QStringLiteral("SPACOF24DIR"))->Refresh();
  ZqMessageBox(QStringLiteral("Percorso di lavoro esistente."), MB_OK | MB_ICONINFORMATION);
}

void TfrZunPacoTutti::CancellaCollegamento() {
  if (!xqcMain->Active())
    return;
  if (!xdsMain->IsEditing())
    xdsMain->Edit();
  xqcMain->FieldByName(QStringLiteral("IDWGANFID"))->SetAsInteger(-1);
  edCollega->Edit()->clear();
}

void TfrZunPacoTutti::scriviCollegamento() {
  if (!xqcMain->Active())
    return;
  const QVariant link = xqcMain->FieldByName(QStringLiteral("IDWGANFID"))->Value();
  // -1 is the cleared link: no accounting entity.
  const QVariant value = (!link.isValid() || link.isNull() || link.toInt() <= 0) ? QVariant() : link;
  TZqQuery q(xqcMain->Connection());
  TZunUtil::LoadSql(QStringLiteral("QRY_PACO_ANF_UPD"), q);
  q.SetParam(QStringLiteral("IANFID"), AnnoFinanziarioCorrente->Id());
  q.SetParam(QStringLiteral("IDWGANFID"), value);
  q.Exec();
  if (q.RowsAffected() == 0) {
    TZunUtil::LoadSql(QStringLiteral("QRY_PACO_ANF_INS"), q);
    q.SetParam(QStringLiteral("IANFID"), AnnoFinanziarioCorrente->Id());
    q.SetParam(QStringLiteral("IDWGANFID"), value);
    q.Exec();
  }
}

bool TfrZunPacoTutti::eventFilter(QObject *watched, QEvent *event) {
  // F8 in a field with a picker opens it.
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F8)
    for (auto it = m_edits.constBegin(); it != m_edits.constEnd(); ++it)
      if (it.value() == watched && !FilePicker(it.key()).isEmpty()) {
        Scegli(it.key());
        return true;
      }
  return TfrZunPacoBase::eventFilter(watched, event);
}

#include "zunFCUElenco.h"
#include "MevCExcept.h"
#include "ZqDataSet.h"
#include "ZqDateEdit.h"
#include "ZqEditLimit.h"
#include "ZqQuery.h"
#include "ZunMCv.h"
#include "ZunUUtil.h"
#include "mevUUtil.h"
#include "zunMCu.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>

namespace {
// Shows and keeps what is typed in upper case.
void maiuscolo(QLineEdit *ed) {
  QObject::connect(ed, &QLineEdit::textEdited, ed, [ed](const QString &t) {
    const int pos = ed->cursorPosition();
    ed->setText(t.toUpper());
    ed->setCursorPosition(pos);
  });
}

QLineEdit *edit(QWidget *parent, const char *name) {
  auto *ed = new QLineEdit(parent);
  ed->setObjectName(QString::fromLatin1(name));
  maiuscolo(ed);
  return ed;
}

// A key outside the field's set has no effect, as the office expects of a
// code field; a paste keeps what it brings and "OK" names a character the
// field does not take.
class SoloCaratteri : public QObject {
public:
  SoloCaratteri(QLineEdit *ed, QRegularExpression allowed) : QObject(ed), m_allowed(std::move(allowed)) {
    ed->installEventFilter(this);
  }
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() != QEvent::KeyPress)
      return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
      return false; // shortcuts: a paste is checked at "OK"
    const QString text = key->text();
    if (text.isEmpty() || !text.at(0).isPrint())
      return false; // backspace, arrows and the like
    return !m_allowed.match(text).hasMatch();
  }

private:
  QRegularExpression m_allowed;
};

QComboBox *combo(QWidget *parent, const char *name) {
  auto *cb = new QComboBox(parent);
  cb->setObjectName(QString::fromLatin1(name));
  return cb;
}
} // namespace

TfmZunCUElencoBase::TfmZunCUElencoBase(TZqClientDataSet *record, QWidget *parent)
    : TfmZqOkCancDlg(parent), m_record(record) {
  setWindowTitle(QStringLiteral("Parametri file C.U."));
  // The name becomes a file name: what is typed or pasted stays as written
  // and "OK" refuses any other character by name. The "-" is taken because a
  // name made from a compensation's description may carry one.
  edNome = edit(this, "edNome");
  zqSetEditCharacters(edNome, QStringLiteral("[A-Za-z0-9_-]"), QStringLiteral("lettere, cifre, \"_\" e \"-\""));
  new SoloCaratteri(edNome, QRegularExpression(QStringLiteral("^[A-Za-z0-9_]+$")));
  zqSetEditLimit(edNome, NOME_ELENCO_MAX);
  cbCapPg = combo(this, "cbCapPg");
  meNote = new QPlainTextEdit(this);
  meNote->setObjectName(QStringLiteral("meNote"));
  cbTassazione = combo(this, "cbTassazione");
  Form().Field(QStringLiteral("Nome file"), edNome);
  Form().Field(QStringLiteral("Capitolo bilancio/Piano gestionale"), cbCapPg);
  Form().Field(QStringLiteral("Note"), meNote);
  Form().Field(QStringLiteral("Tassazione"), cbTassazione);
  if (TZqField *f = m_record->FindField(m_campoNome))
    edNome->setText(f->AsString().toUpper());
  if (TZqField *f = m_record->FindField(m_campoNote))
    meNote->setPlainText(f->AsString());
}

void TfmZunCUElencoBase::SetCampi(const QString &nome, const QString &note, const QString &tassazione) {
  m_campoNome = nome;
  m_campoNote = note;
  m_campoTassazione = tassazione;
  edNome->setText(m_record->FieldByName(nome)->AsString());
  meNote->setPlainText(m_record->FieldByName(note)->AsString());
}

void TfmZunCUElencoBase::Carica(QComboBox *combo, const QString &queryName,
                                const QList<QPair<QString, QVariant>> &params) {
  TZqQuery q;
  TZunUtil::LoadSql(queryName, q, 0, QStringLiteral("RICERCA"));
  for (const auto &p : params)
    q.SetParam(p.first, p.second);
  q.Exec();
  combo->clear();
  while (q.Next())
    combo->addItem(q.Value(0).toString(), q.Value(1));
}

void TfmZunCUElencoBase::Seleziona(QComboBox *combo, const QVariant &id) {
  combo->setCurrentIndex(id.isValid() ? combo->findData(id) : -1);
}

void TfmZunCUElencoBase::LoadCombos() {
  Carica(cbTassazione, QStringLiteral("QRY_CU_TASSAZIONE"),
         {{QStringLiteral("COD_AM"), int(RICE_COD_IRPEF_AM)}, {QStringLiteral("COD_TS"), int(RICE_COD_IRPEF_TS)}});
  Seleziona(cbTassazione, m_record->FieldByName(m_campoTassazione)->Value());
}

QList<TfmZunCUElencoBase::Obbligatorio> TfmZunCUElencoBase::Obbligatori() {
  return {{QStringLiteral("Nome file"), m_campoNome, edNome},
          {QStringLiteral("Capitolo bilancio/Piano gestionale"), QStringLiteral("DESCR_CAPPG"), cbCapPg},
          {QStringLiteral("Tassazione"), QStringLiteral("DESCR_TASSAZIONE"), cbTassazione}};
}

void TfmZunCUElencoBase::Scrivi() {
  TMevUtil::EditIfBrowsing(m_record);
  m_record->FieldByName(m_campoNome)->SetAsString(edNome->text());
  m_record->FieldByName(m_campoNote)->SetAsString(meNote->toPlainText());
  m_record->FieldByName(QStringLiteral("DESCR_CAPPG"))
      ->SetAsString(cbCapPg->currentIndex() >= 0 ? cbCapPg->currentText() : QString());
  m_record->FieldByName(QStringLiteral("DESCR_TASSAZIONE"))
      ->SetAsString(cbTassazione->currentIndex() >= 0 ? cbTassazione->currentText() : QString());
}

void TfmZunCUElencoBase::Conferma() {
  Scrivi();
  for (const Obbligatorio &o : Obbligatori()) {
    TZqField *f = m_record->FieldByName(o.field);
    if (f->IsNull() || f->AsString().isEmpty()) {
      if (o.control->isEnabled())
        o.control->setFocus();
      throw EMevWarning(QStringLiteral("Campo obbligatorio mancante: ") + o.caption);
    }
  }
  m_record->FieldByName(QStringLiteral("ICUFOID"))->SetValue(cbCapPg->currentData());
  ApplyCombos();
  m_record->Post();
}

// ---- accessory lists

TfmZunCUElenco::TfmZunCUElenco(TdmZunCu &module, QWidget *parent)
    : TfmZunCUElencoBase(module.cdsElenco, parent), m_module(module) {
  setWindowTitle(QStringLiteral("Parametri file NoiPA (Competenze Accessorie)"));
  edUffResp = edit(this, "edUffResp");
  edUffServ = edit(this, "edUffServ");
  edCodEnte = edit(this, "edCodEnte");
  zqSetEditCharacters(edCodEnte, QStringLiteral("[0-9_]"), QStringLiteral("cifre e \"_\""));
  new SoloCaratteri(edCodEnte, QRegularExpression(QStringLiteral("^[0-9_]+$")));
  deInizio = new TZqDateEdit(this);
  deInizio->Caption = QStringLiteral("Data inizio competenza");
  deFine = new TZqDateEdit(this);
  deFine->Caption = QStringLiteral("Data fine competenza");
  cbCompenso = combo(this, "cbCompenso");
  Form().Field(QStringLiteral("Ufficio responsabile"), edUffResp);
  Form().Field(QStringLiteral("Ufficio di servizio"), edUffServ);
  Form().Field(QStringLiteral("Codice Ente"), edCodEnte);
  Form().Field(QStringLiteral("Data inizio competenza"), deInizio);
  Form().Field(QStringLiteral("Data fine competenza"), deFine);
  Form().Field(QStringLiteral("Compenso"), cbCompenso);
  TZqClientDataSet *r = m_record;
  edUffResp->setText(r->FieldByName(QStringLiteral("SCUELCODUFFRESP"))->AsString());
  edUffServ->setText(r->FieldByName(QStringLiteral("SCUELCODUFFSERV"))->AsString());
  edCodEnte->setText(r->FieldByName(QStringLiteral("SCUELCODENTE"))->AsString());
  deInizio->setDate(r->FieldByName(QStringLiteral("DCUELINICOMPETEN"))->AsDate());
  deFine->setDate(r->FieldByName(QStringLiteral("DCUELFINECOMPETEN"))->AsDate());
  connect(deInizio, &TZqDateEdit::dateChanged, this, [this](const QDate &d) { SetTassazioneDefault(d); });
  connect(deFine, &TZqDateEdit::dateChanged, this, [this](const QDate &d) { SetTassazioneDefault(d); });
  // A new compensation renames the list, over a name typed by the user.
  connect(cbCompenso, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index < 0)
      return;
    TMevUtil::EditIfBrowsing(m_record);
    m_record->FieldByName(QStringLiteral("DESCR_COMPENSO"))->SetAsString(cbCompenso->currentText());
    m_module.SetNomeElenco();
    edNome->setText(m_record->FieldByName(QStringLiteral("SCUELNOMEELENCO"))->AsString().toUpper());
  });
}

void TfmZunCUElenco::LoadCombos() {
  TfmZunCUElencoBase::LoadCombos();
  const int anf = m_record->FieldByName(QStringLiteral("IANFID"))->AsInteger();
  Carica(cbCapPg, QStringLiteral("QRY_CU_CAPPG"),
         {{QStringLiteral("IANFID"), anf}, {QStringLiteral("TIPOSCUOLA"), TdmZunCu::GetTipoScuola()}});
  Seleziona(cbCapPg, m_record->FieldByName(QStringLiteral("ICUFOID"))->Value());
  const QString nome = edNome->text();
  cbCompenso->blockSignals(true);
  Carica(cbCompenso, QStringLiteral("QRY_CU_CUTC_EXPORT"), {{QStringLiteral("IANFID"), anf}});
  Seleziona(cbCompenso, m_record->FieldByName(QStringLiteral("ICUTCID"))->Value());
  cbCompenso->blockSignals(false);
  edNome->setText(nome);
  SetTassazioneDefault(deInizio->date());
}

void TfmZunCUElenco::SetTassazioneDefault(const QDate &date) {
  const int code = date.year() < m_module.Oggi().year() ? RICE_COD_IRPEF_TS : RICE_COD_IRPEF_AM;
  TMevUtil::EditIfBrowsing(m_record);
  m_record->FieldByName(QStringLiteral("ICUELTASSAZIONE"))->SetAsInteger(code);
  Seleziona(cbTassazione, code);
  m_record->FieldByName(QStringLiteral("DESCR_TASSAZIONE"))->SetAsString(cbTassazione->currentText());
}

QList<TfmZunCUElencoBase::Obbligatorio> TfmZunCUElenco::Obbligatori() {
  return TfmZunCUElencoBase::Obbligatori() +
         QList<Obbligatorio>{{QStringLiteral("Ufficio responsabile"), QStringLiteral("SCUELCODUFFRESP"), edUffResp},
                             {QStringLiteral("Ufficio di servizio"), QStringLiteral("SCUELCODUFFSERV"), edUffServ},
                             {QStringLiteral("Codice Ente"), QStringLiteral("SCUELCODENTE"), edCodEnte},
                             {QStringLiteral("Data inizio competenza"), QStringLiteral("DCUELINICOMPETEN"), deInizio},
                             {QStringLiteral("Data fine competenza"), QStringLiteral("DCUELFINECOMPETEN"), deFine},
                             {QStringLiteral("Compenso"), QStringLiteral("DESCR_COMPENSO"), cbCompenso}};
}

void TfmZunCUElenco::Scrivi() {
  TfmZunCUElencoBase::Scrivi();
  TZqClientDataSet *r = m_record;
  r->FieldByName(QStringLiteral("SCUELCODUFFRESP"))->SetAsString(edUffResp->text());
  r->FieldByName(QStringLiteral("SCUELCODUFFSERV"))->SetAsString(edUffServ->text());
  r->FieldByName(QStringLiteral("SCUELCODENTE"))->SetAsString(edCodEnte->text());
  r->FieldByName(QStringLiteral("DCUELINICOMPETEN"))->SetAsDate(deInizio->date());
  r->FieldByName(QStringLiteral("DCUELFINECOMPETEN"))->SetAsDate(deFine->date());
  r->FieldByName(QStringLiteral("DESCR_COMPENSO"))
      ->SetAsString(cbCompenso->currentIndex() >= 0 ? cbCompenso->currentText() : QString());
}

void TfmZunCUElenco::ApplyCombos() {
  const int tipo = cbCompenso->currentData().toInt();
  m_record->FieldByName(QStringLiteral("ICUTCID"))->SetAsInteger(tipo);
  m_record->FieldByName(QStringLiteral("ICUELTASSAZIONE"))->SetValue(cbTassazione->currentData());
  const QDate inizio = m_record->FieldByName(QStringLiteral("DCUELINICOMPETEN"))->AsDate();
  const QDate fine = m_record->FieldByName(QStringLiteral("DCUELFINECOMPETEN"))->AsDate();
  const bool quantita = m_module.IsCompensoQuantita(tipo);
  TdmZunCu::CheckCompetenza(quantita, inizio, fine);
}

bool ExecuteParametriElenco(TdmZunCu &module) {
  TfmZunCUElenco dlg(module);
  dlg.LoadCombos();
  return dlg.exec() == QDialog::Accepted;
}

// ---- Compensi Vari files

TfmZunCvElenco::TfmZunCvElenco(TdmZUnCv &module, QWidget *parent) : TfmZunCUElencoBase(module.cdsElenco, parent) {
  setObjectName(QStringLiteral("fmZunCvElenco"));
  setWindowTitle(QStringLiteral("Parametri file NoiPA (Compensi Vari)"));
  SetCampi(QStringLiteral("SCVFNOMEELENCO"), QStringLiteral("SCVFNOTEELENCO"), QStringLiteral("ICVFTASSAZIONE"));
}

void TfmZunCvElenco::LoadCombos() {
  TfmZunCUElencoBase::LoadCombos();
  Carica(cbCapPg, QStringLiteral("QRY_CV_CAPPG"),
         {{QStringLiteral("IANFID"), m_record->FieldByName(QStringLiteral("IANFID"))->AsInteger()}});
  Seleziona(cbCapPg, m_record->FieldByName(QStringLiteral("ICUFOID"))->Value());
  TMevUtil::EditIfBrowsing(m_record);
  m_record->FieldByName(QStringLiteral("ICVFTASSAZIONE"))->SetAsInteger(RICE_COD_IRPEF_AM);
  Seleziona(cbTassazione, int(RICE_COD_IRPEF_AM));
  m_record->FieldByName(QStringLiteral("DESCR_TASSAZIONE"))->SetAsString(cbTassazione->currentText());
}

void TfmZunCvElenco::ApplyCombos() {
  m_record->FieldByName(QStringLiteral("ICVFTASSAZIONE"))->SetValue(cbTassazione->currentData());
}

bool ExecuteParametriElenco(TdmZUnCv &module) {
  TfmZunCvElenco dlg(module);
  dlg.LoadCombos();
  return dlg.exec() == QDialog::Accepted;
}

#include "zunF24Testa.h"
#include "AbiUIBAN.h"
#include "MevCExcept.h"
#include "ZqCodiceFiscale.h"
#include "ZqDBCtrls.h"
#include "ZqDataSet.h"
#include "ZqDataSource.h"
#include "ZqFormBuilder.h"
#include "ZqSearch.h"
#include "mevCQueryText.h"
#include "zunCSrpc.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>

namespace {
// Letters to upper case; with a pattern, any other character is dropped.
class Maiuscole : public QValidator {
public:
  Maiuscole(const QString &ammessi, QObject *parent) : QValidator(parent), m_ammessi(ammessi) {}
  State validate(QString &input, int &pos) const override {
    input = input.toUpper();
    if (!m_ammessi.isEmpty()) {
      const QRegularExpression re(m_ammessi);
      QString out;
      int cursore = pos;
      for (int i = 0; i < input.size(); ++i) {
        if (re.match(QString(input[i])).hasMatch())
          out += input[i];
        else if (i < pos)
          --cursore;
      }
      input = out;
      pos = cursore;
    }
    return Acceptable;
  }

private:
  QString m_ammessi;
};
} // namespace

TfmZunF24TestaBase::TfmZunF24TestaBase(TZqClientDataSet *testa, int modo, QWidget *parent)
    : TfmZqOkCancDlg(parent), m_ds(testa), m_modo(modo) {
  dsTesta = new TZqDataSource(this);
  dsTesta->SetDataSet(testa);
  if (testa->State() != TZqDataSetState::Edit && testa->State() != TZqDataSetState::Insert)
    testa->Edit();
  edTitolo = new TZqDBEdit(dsTesta, QStringLiteral("SF24TITOLO"), this);
  edTitolo->setObjectName(QStringLiteral("edTitolo"));
  // A file name: letters, digits and "_" only.
  edTitolo->setValidator(new Maiuscole(QStringLiteral("[A-Z0-9_]"), edTitolo));
  // The composed name is some 16 characters; the office may lengthen it.
  Caratteri(edTitolo, 30);
  m_beforePost = testa->BeforePost;
  testa->BeforePost = [this](TZqClientDataSet &ds) {
    if (m_beforePost)
      m_beforePost(ds);
    Controlla();
  };
}

TfmZunF24TestaBase::~TfmZunF24TestaBase() {
  m_ds->BeforePost = m_beforePost;
}

TZqDBEdit *TfmZunF24TestaBase::Testo(const QString &campo) {
  auto *ed = new TZqDBEdit(dsTesta, campo, this);
  ed->setObjectName(QStringLiteral("ed") + campo);
  ed->setValidator(new Maiuscole(QString(), ed));
  return ed;
}

void TfmZunF24TestaBase::Caratteri(QLineEdit *ed, int caratteri) {
  const QFontMetrics fm = ed->fontMetrics();
  int largo = 0;
  for (QChar c : QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_"))
    largo = std::max(largo, fm.horizontalAdvance(c));
  // The edit's own hint is 17 "x" plus its frame and margins: the same frame
  // and margins around the characters asked for.
  const int cornice = ed->sizeHint().width() - 17 * fm.horizontalAdvance(QLatin1Char('x'));
  ed->setMinimumWidth(cornice + caratteri * largo);
}

void TfmZunF24TestaBase::Obbligatorio(const QString &etichetta, QWidget *controllo, const QString &campo) {
  Form().Field(etichetta, controllo);
  Registra(etichetta, controllo, campo);
}

void TfmZunF24TestaBase::Registra(const QString &etichetta, QWidget *controllo, const QString &campo) {
  m_obbligatori.append({etichetta, {controllo, campo}});
}

void TfmZunF24TestaBase::Controlla() {
  for (const auto &o : m_obbligatori) {
    TZqField *f = m_ds->FieldByName(o.second.second);
    if (f->IsNull() || f->AsString().trimmed().isEmpty()) {
      o.second.first->setFocus();
      throw EMevWarning(QStringLiteral("Campo obbligatorio mancante: ") + o.first);
    }
  }
  const QString iban = m_ds->FieldByName(m_campoIban)->AsString().trimmed().toUpper();
  if (!iban.isEmpty() && !IsIBANValid(iban))
    throw EMevWarning(QStringLiteral("%1 non valido: il codice IBAN \"%2\" non supera il controllo dei codici di "
                                     "controllo (CIN).")
                          .arg(m_etichettaIban, iban));
  if (m_controllaCF) {
    const QString cf = m_ds->FieldByName(QStringLiteral("SF24FIRMACF"))->AsString().trimmed().toUpper();
    if (!cf.isEmpty() && !ControlCodiceFiscale(cf))
      throw EMevWarning(QStringLiteral("Codice fiscale del rappresentante legale non valido: \"%1\"").arg(cf));
  }
}

bool TfmZunF24TestaBase::CanAccept() {
  // A refused post raises: the application shows it and the dialog stays open.
  for (const auto &o : m_obbligatori)
    if (auto *c = dynamic_cast<TZqDataControl *>(o.second.first))
      c->UpdateRecord();
  if (m_ds->State() == TZqDataSetState::Edit || m_ds->State() == TZqDataSetState::Insert)
    m_ds->Post();
  return true;
}

// ---------------------------------------------------------------------------

std::function<int(bool, int)> TfmZunF24Testa::ScegliLuogo;
std::function<QString(const QStringList &, const QString &)> TfmZunF24Testa::ScegliCap;

TfmZunF24Testa::TfmZunF24Testa(TZqClientDataSet *testa, int modo, QWidget *parent)
    : TfmZunF24TestaBase(testa, modo, parent) {
  setObjectName(QStringLiteral("fmZunF24Testa"));
  setWindowTitle(QStringLiteral("F24"));
  m_etichettaIban = QStringLiteral("IBAN Addebito");
  m_controllaCF = true;
  Obbligatorio(QStringLiteral("Nome file"), edTitolo, QStringLiteral("SF24TITOLO"));
  Obbligatorio(QStringLiteral("Data versamento"), new TZqDBDateEdit(dsTesta, QStringLiteral("DF24TVERSAMENTO"), this),
               QStringLiteral("DF24TVERSAMENTO"));
  TZqDBEdit *iban = Testo(QStringLiteral("SF24TIBAN"));
  Caratteri(iban, 27);
  Obbligatorio(QStringLiteral("IBAN Addebito"), iban, QStringLiteral("SF24TIBAN"));
  auto *gruppo = new QGroupBox(QStringLiteral(" RAPPRESENTANTE LEGALE "), this);
  Form().Add(gruppo);
  auto *gl = new QVBoxLayout(gruppo);
  TZqFormBuilder g(gl);
  auto aggiungi = [&](const QString &etichetta, QWidget *c, const QString &f) {
    g.Field(etichetta, c);
    Registra(etichetta, c, f);
  };
  aggiungi(QStringLiteral("Codice fiscale"), Testo(QStringLiteral("SF24FIRMACF")), QStringLiteral("SF24FIRMACF"));
  aggiungi(QStringLiteral("Cognome"), Testo(QStringLiteral("SF24FIRMACOGNOME")), QStringLiteral("SF24FIRMACOGNOME"));
  aggiungi(QStringLiteral("Nome"), Testo(QStringLiteral("SF24FIRMANOME")), QStringLiteral("SF24FIRMANOME"));
  aggiungi(QStringLiteral("Data di nascita"), new TZqDBDateEdit(dsTesta, QStringLiteral("DF24FIRMANASCITA"), this),
           QStringLiteral("DF24FIRMANASCITA"));
  auto *sesso = new TZqDBComboBox(this);
  sesso->SetDataSource(dsTesta);
  sesso->SetDataField(QStringLiteral("SF24FIRMASESSO"));
  sesso->AddChoice(QStringLiteral("M"), QStringLiteral("M"));
  sesso->AddChoice(QStringLiteral("F"), QStringLiteral("F"));
  aggiungi(QStringLiteral("Sesso"), sesso, QStringLiteral("SF24FIRMASESSO"));
  auto luogo = [&](const QString &campo, QPushButton *&bottone) {
    auto *riga = new QWidget(this);
    auto *rl = new QHBoxLayout(riga);
    rl->setContentsMargins(0, 0, 0, 0);
    auto *ed = new TZqDBEdit(dsTesta, campo, riga);
    ed->setReadOnly(true);
    bottone = new QPushButton(QStringLiteral("..."), riga);
    rl->addWidget(ed, 1);
    rl->addWidget(bottone);
    return std::pair<QWidget *, TZqDBEdit *>{riga, ed};
  };
  auto nascita = luogo(QStringLiteral("FIR_NAS_SCOMPROV"), btNascita);
  aggiungi(QStringLiteral("Comune (o Stato estero) di nascita"), nascita.first, QStringLiteral("FIR_NAS_SCOMPROV"));
  g.Title(QStringLiteral("Domicilio fiscale"));
  auto residenza = luogo(QStringLiteral("FIR_RES_SCOMPROV"), btResidenza);
  aggiungi(QStringLiteral("Comune (o Stato estero) "), residenza.first, QStringLiteral("FIR_RES_SCOMPROV"));
  aggiungi(QStringLiteral("Indirizzo"), Testo(QStringLiteral("SF24FIRMARESIND")), QStringLiteral("SF24FIRMARESIND"));
  aggiungi(QStringLiteral("C.A.P."), Testo(QStringLiteral("SF24FIRMARESCAP")), QStringLiteral("SF24FIRMARESCAP"));
  aggiungi(QStringLiteral("Indirizzo email"), new TZqDBEdit(dsTesta, QStringLiteral("SF24FIRMAEMAIL"), this),
           QStringLiteral("SF24FIRMAEMAIL"));
  auto *anno = new TZqDBCheckBox(QStringLiteral("Anno di imposta non coincidente con anno solare"), dsTesta,
                                 QStringLiteral("LF24TNOANNOIMPOSTA"), this);
  Form().Add(anno);
  connect(btNascita, &QPushButton::clicked, this, [this] { CercaNascita(); });
  connect(btResidenza, &QPushButton::clicked, this, [this] { CercaResidenza(); });
}

namespace {
// The registry's places carry no validity dates: every place not deleted is
// offered, the birth date only guards the birth-place search.
int cercaLuogo(bool nascita, int attuale) {
  if (TfmZunF24Testa::ScegliLuogo)
    return TfmZunF24Testa::ScegliLuogo(nascita, attuale);
  TfmZqSearch search(QApplication::activeWindow());
  search.SetSQL(QueryTextCorrente()->GetSql(QStringLiteral("QRY_F24_LUOGHI"), QStringLiteral("RICERCA")));
  search.SetColumn(0, QString(), 0, false, false);
  search.SetColumn(1, QStringLiteral("Comune"), 250, true, true, QStringLiteral("SCOMDESC"));
  search.SetColumn(2, QStringLiteral("Prov."), 60, true, true);
  search.SetColumn(3, QString(), 0, false, false);
  search.SetSearchWidth(350);
  search.SetCurrentId(attuale);
  if (!search.Execute())
    return -1;
  bool ok = false;
  const int id = search.Result().toInt(&ok);
  return ok ? id : -1;
}
} // namespace

void TfmZunF24Testa::CercaNascita() {
  TZqClientDataSet *t = dsTesta->DataSet();
  if (t->FieldByName(QStringLiteral("DF24FIRMANASCITA"))->IsNull())
    throw EMevWarning(QStringLiteral("Data di nascita non impostata"));
  const int id = cercaLuogo(true, t->FieldByName(QStringLiteral("IF24FIRMANASSRPCID"))->AsInteger());
  if (id < 0)
    return;
  if (t->State() == TZqDataSetState::Browse)
    t->Edit();
  TObjSrpc luogo;
  luogo.OpenLuogo(id);
  t->FieldByName(QStringLiteral("IF24FIRMANASSRPCID"))->SetAsInteger(id);
  t->FieldByName(QStringLiteral("FIR_NAS_SCOMPROV"))->SetAsString(luogo.GetLuogoProvincia());
}

void TfmZunF24Testa::CercaResidenza() {
  TZqClientDataSet *t = dsTesta->DataSet();
  const int id = cercaLuogo(false, t->FieldByName(QStringLiteral("IF24FIRMARESSRPCID"))->AsInteger());
  if (id < 0)
    return;
  if (t->State() == TZqDataSetState::Browse)
    t->Edit();
  TObjSrpc luogo;
  luogo.OpenLuogo(id);
  t->FieldByName(QStringLiteral("IF24FIRMARESSRPCID"))->SetAsInteger(id);
  t->FieldByName(QStringLiteral("FIR_RES_SCOMPROV"))->SetAsString(luogo.GetLuogoProvincia());
  TZqField *cap = t->FieldByName(QStringLiteral("SF24FIRMARESCAP"));
  const QStringList caps = luogo.GetCaps();
  if (caps.size() > 1)
    cap->SetAsString(scegliCap(caps, cap->AsString().trimmed()));
  else
    cap->SetAsString(luogo.GetCap());
}

// A city with several post codes: the office picks the one of the address;
// without a choice the first is proposed, and the field stays editable.
QString TfmZunF24Testa::scegliCap(const QStringList &caps, const QString &attuale) {
  if (ScegliCap)
    return ScegliCap(caps, attuale);
  bool ok = false;
  const QString scelto =
      QInputDialog::getItem(this, QStringLiteral("C.A.P."),
                            QStringLiteral("Il comune ha più codici di avviamento postale: scegliere quello "
                                           "dell'indirizzo"),
                            caps, std::max<qsizetype>(0, caps.indexOf(attuale)), false, &ok);
  return ok && !scelto.isEmpty() ? scelto : caps.first();
}

bool TfmZunF24Testa::Modifica(TZqClientDataSet *testa, int modo) {
  TfmZunF24Testa dlg(testa, modo, QApplication::activeWindow());
  return dlg.exec() == QDialog::Accepted;
}

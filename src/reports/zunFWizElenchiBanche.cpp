#include "zunFWizElenchiBanche.h"
#include "ZqDataSet.h"
#include "ZqDateEdit.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZunUUtil.h"
#include "zunRQuadroRep.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
const QString kTipo = u"tsTipoCompenso"_s;
const QString kMese = u"tsMeseComp"_s;
const QString kPagamento = u"tsPagamento"_s;
const QString kAggregazione = u"tsAggregazione"_s;
const QString kOpzioni = u"tsOpzioni"_s;
const QString kGruppo = u"tsGruppo"_s;

QVBoxLayout *box(QWidget *page) {
  return qobject_cast<QVBoxLayout *>(page->layout());
}

bool is(const QString &a, const QString &b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

QDate &oggiFisso() {
  static QDate d;
  return d;
}

QDate oggi() {
  return oggiFisso().isValid() ? oggiFisso() : QDate::currentDate();
}

} // namespace

// ---------------------------------------------------------------- shared pages

TfmzunWizBancheBase::TfmzunWizBancheBase(QWidget *parent) : TfmzunWizard(parent) {
  setWindowTitle(u"Elenchi per le banche"_s);
  QWidget *pag = AddPage(kPagamento);
  box(pag)->addWidget(new QLabel(u"Data di pagamento"_s, pag));
  deDataPagamento = new TZqDateEdit(pag);
  deDataPagamento->setObjectName(u"deDataPagamento"_s);
  deDataPagamento->Caption = u"Data di pagamento"_s;
  // Today's date is proposed when it falls in the financial year; in a year
  // already past none is, rather than one that cannot be right.
  const QDate giorno = oggi();
  const int anno = AnnoFinanziarioCorrente ? AnnoFinanziarioCorrente->GetAnno().toInt() : giorno.year();
  deDataPagamento->setDate(giorno.year() == anno ? giorno : QDate());
  deDataPagamento->setMaximumWidth(120);
  box(pag)->addWidget(deDataPagamento);
  rgTipoEsecuzione = new QGroupBox(pag);
  rgTipoEsecuzione->setObjectName(u"rgTipoEsecuzione"_s);
  auto *esec = new QVBoxLayout(rgTipoEsecuzione);
  rbTutti = new QRadioButton(u"Tutti"_s, rgTipoEsecuzione);
  rbNonPagati = new QRadioButton(u"Non pagati"_s, rgTipoEsecuzione);
  esec->addWidget(rbTutti);
  esec->addWidget(rbNonPagati);
  rbTutti->setChecked(true);
  rgTipoEsecuzione->setVisible(false); // every registration of the group is listed
  box(pag)->addWidget(rgTipoEsecuzione);
  box(pag)->addStretch(1);

  QWidget *opz = AddPage(kOpzioni);
  cbLoc = new QComboBox(opz);
  cbLoc->setObjectName(u"cbLoc"_s);
  chPerProgetto = new QCheckBox(opz);
  chPerProgetto->setObjectName(u"chPerProgetto"_s);

  QWidget *gruppo = Page(kGruppo);
  box(gruppo)->addWidget(new QLabel(u"Gruppo"_s, gruppo));
  cbGruppo = new QComboBox(gruppo);
  cbGruppo->setObjectName(u"cbGruppo"_s);
  box(gruppo)->addWidget(cbGruppo);
  box(gruppo)->addStretch(1);
  ControlloGruppo = cbGruppo;
}

void TfmzunWizBancheBase::SetOggi(const QDate &day) {
  oggiFisso() = day;
}

QDate TfmzunWizBancheBase::DataPagamento() const {
  return deDataPagamento->date();
}

void TfmzunWizBancheBase::CancellaDataPagamento() {
  deDataPagamento->setDate(QDate());
}

QString TfmzunWizBancheBase::ControllaDataPagamento() {
  // The pay of the financial year is paid within it: a date of another year
  // would date the withholdings of the settlements in the wrong year.
  const int anno = AnnoFinanziarioCorrente ? AnnoFinanziarioCorrente->GetAnno().toInt() : 0;
  if (anno > 0)
    deDataPagamento->SetRange(QDate(anno, 1, 1), QDate(anno, 12, 31));
  return deDataPagamento->Check();
}

bool TfmzunWizBancheBase::PageLeave(const QString &page, bool forward) {
  if (forward && is(page, kPagamento)) {
    // "Applica" passing over the page the office never saw does not print a
    // list without a date: in a year already past no date is proposed, and one
    // is asked for. Emptied on the page itself, it is the office's choice.
    QString msg = Percorrendo() && deDataPagamento->IsEmpty()
                      ? u"Indicare la data di pagamento dei compensi elencati."_s
                      : QString();
    if (msg.isEmpty())
      msg = ControllaDataPagamento();
    if (!msg.isEmpty()) {
      ZqMessageBox(msg, MB_OK | MB_ICONWARNING);
      deDataPagamento->setFocus();
      deDataPagamento->selectAll();
      return false;
    }
  }
  return TfmzunWizard::PageLeave(page, forward);
}

bool TfmzunWizBancheBase::CanAccept() {
  TfmzunWizard::CanAccept();
  const QString msg = ControllaDataPagamento();
  if (msg.isEmpty())
    return true;
  ZqMessageBox(msg, MB_OK | MB_ICONWARNING);
  return false;
}

void TfmzunWizBancheBase::CheckButtons() {
  TfmzunWizard::CheckButtons();
  // The payment date can be gone back to and corrected from any later page.
  buPrior->setEnabled(!IsFirstPage());
}

int TfmzunWizBancheBase::GetGruppo() {
  bool ok = false;
  const int g = cbGruppo->currentIndex() >= 0 ? cbGruppo->currentText().toInt(&ok) : 0;
  return ok && g > 0 ? g : TfmzunWizard::GetGruppo();
}

void TfmzunWizBancheBase::SetGruppo(int group) {
  TfmzunWizard::SetGruppo(group);
  cbGruppo->setCurrentIndex(cbGruppo->findText(QString::number(group)));
}

void TfmzunWizBancheBase::tsGruppoShow() {
  if (cbGruppo->count() == 0) {
    QStringList groups;
    LoadGruppi(groups);
    cbGruppo->addItems(groups);
  }
}

void TfmzunWizBancheBase::PageShow(const QString &page) {
  if (is(page, kGruppo))
    tsGruppoShow();
  TfmzunWizard::PageShow(page);
}

void TfmzunWizBancheBase::CaricaIndirizzi() {
  if (cbLoc->count() > 0)
    return;
  TZqQuery q;
  TZunUtil::LoadSql(u"QRY_LOC"_s, q);
  q.Exec();
  cbLoc->addItem(u"(nessuno)"_s, 0);
  while (q.Next())
    cbLoc->addItem(q.Value(0).toString(), q.Value(1).toInt());
  cbLoc->setCurrentIndex(0);
}

void TfmzunWizBancheBase::SalvaParametri() {
  TfmzunWizard::SalvaParametri();
  if (!ParamDataset)
    return;
  const QDate d = DataPagamento();
  if (d.isValid())
    ParamDataset->FieldByName(u"Data_Pagamento"_s)->SetAsDate(d);
  if (cbLoc->currentIndex() >= 0)
    ParamDataset->FieldByName(u"ILOCID"_s)->SetAsInteger(cbLoc->currentData().toInt());
}

// ---------------------------------------------------------------- master list and summary

TfmzunWizElenchiBanche::TfmzunWizElenchiBanche(QWidget *parent) : TfmzunWizBancheBase(parent) {
  setObjectName(u"fmzunWizElenchiBanche"_s);
  frzunQuadroRiep = new TfrZunQuadroRiep(Page(kMese));
  box(Page(kMese))->addWidget(frzunQuadroRiep, 1);

  QWidget *agg = AddPage(kAggregazione);
  rgAggregazione = new QGroupBox(agg);
  rgAggregazione->setObjectName(u"rgAggregazione"_s);
  auto *items = new QVBoxLayout(rgAggregazione);
  for (const QString &text : {u"Tante distinte, una per ogni banca e modalità di pagamento"_s, u"Una UNICA distinta"_s,
                              u"DUE distinte: pagamento diretto dall'Ist. Cassiere e tutti gli altri"_s,
                              u"Tante distinte, una per ogni codice ABI"_s,
                              u"TRE distinte: pagati direttamente, con C/C dall'Ist. Cassiere e tutti gli altri"_s}) {
    auto *rb = new QRadioButton(text, rgAggregazione);
    items->addWidget(rb);
    rbAggregazione << rb;
  }
  rbAggregazione.first()->setChecked(true);
  box(agg)->addWidget(rgAggregazione);
  auto *nota = new QLabel(u"NOTA: Solo i primi due tipi di elenchi possono essere suddivisi per progetto."_s, agg);
  QFont bold = nota->font();
  bold.setBold(true);
  nota->setFont(bold);
  nota->setWordWrap(true);
  box(agg)->addWidget(nota);
  box(agg)->addStretch(1);

  QWidget *opz = Page(kOpzioni);
  gbOpzioniElenco = new QGroupBox(u" Stampa i seguenti dati "_s, opz);
  gbOpzioniElenco->setObjectName(u"gbOpzioniElenco"_s);
  auto *dati = new QVBoxLayout(gbOpzioniElenco);
  chCF = new QCheckBox(u"Codice fiscale"_s, gbOpzioniElenco);
  chCF->setObjectName(u"chCF"_s);
  dati->addWidget(chCF);
  dati->addWidget(new QLabel(u"Indirizzo"_s, gbOpzioniElenco));
  cbLoc->setParent(gbOpzioniElenco);
  dati->addWidget(cbLoc);
  box(opz)->addWidget(gbOpzioniElenco);
  chPerProgetto->setText(u"Stampare gli elenchi divisi per progetto"_s);
  box(opz)->addWidget(chPerProgetto);
  box(opz)->addStretch(1);

  AddPath(u"E"_s, {kTipo, kMese, kPagamento, kAggregazione, kOpzioni, kGruppo});
  AddPath(u"R"_s, {kTipo, kMese, kOpzioni, kGruppo});
  SetActivePath(u"E"_s);
}

int TfmzunWizElenchiBanche::Aggregazione() const {
  for (int i = 0; i < rbAggregazione.size(); ++i)
    if (rbAggregazione[i]->isChecked())
      return i;
  return 0;
}

void TfmzunWizElenchiBanche::Inizializza() {
  Quadro = frzunQuadroRiep;
  frzunQuadroRiep->BottoneAvanti = buNext;
  QString path = u"E"_s;
  if (ParamDataset)
    if (TZqField *f = ParamDataset->FindField(u"PATH"_s); f && !f->AsString().isEmpty())
      path = f->AsString();
  SetActivePath(path);
}

void TfmzunWizElenchiBanche::tsOpzioniShow() {
  const bool accessorio = GetTipoCompensoIndex() == 1;
  const int agg = Aggregazione();
  chPerProgetto->setEnabled(accessorio &&
                            (ActivePath() == u"R"_s || (ActivePath() == u"E"_s && (agg == 0 || agg == 1))));
  if (!chPerProgetto->isEnabled())
    chPerProgetto->setChecked(false);
  gbOpzioniElenco->setEnabled(ActivePath() == u"E"_s);
}

void TfmzunWizElenchiBanche::PageShow(const QString &page) {
  if (is(page, kOpzioni))
    tsOpzioniShow();
  TfmzunWizBancheBase::PageShow(page);
}

void TfmzunWizElenchiBanche::CheckButtons() {
  TfmzunWizBancheBase::CheckButtons();
  if (!is(CurrentPageName(), kOpzioni))
    return;
  if (!chPerProgetto->isEnabled() && !gbOpzioniElenco->isEnabled()) {
    // Nothing to ask here: the page passes by itself.
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (is(CurrentPageName(), kOpzioni))
            Next();
        },
        Qt::QueuedConnection);
    return;
  }
  CaricaIndirizzi();
}

void TfmzunWizElenchiBanche::SalvaParametri() {
  TfmzunWizBancheBase::SalvaParametri();
  if (!ParamDataset)
    return;
  ParamDataset->FieldByName(u"PER_PROGETTO"_s)->SetAsBoolean(chPerProgetto->isEnabled() && chPerProgetto->isChecked());
  ParamDataset->FieldByName(u"ITIPOESECUZIONE"_s)->SetAsInteger(rbTutti->isChecked() ? 0 : 1);
  ParamDataset->FieldByName(u"Aggregazione"_s)->SetAsInteger(Aggregazione());
  ParamDataset->FieldByName(u"LSTAMPACFBANCA"_s)->SetAsBoolean(chCF->isChecked());
}

// ---------------------------------------------------------------- advances

TfmzunWizAccontiBanche::TfmzunWizAccontiBanche(QWidget *parent) : TfmzunWizBancheBase(parent) {
  setObjectName(u"fmzunWizAccontiBanche"_s);
  frZunQuadroRepAcc = new TfrZunQuadroRepAcc(Page(kMese));
  box(Page(kMese))->addWidget(frZunQuadroRepAcc, 1);
  QWidget *opz = Page(kOpzioni);
  box(opz)->addWidget(new QLabel(u"Indirizzo"_s, opz));
  box(opz)->addWidget(cbLoc);
  box(opz)->addStretch(1);
  QWidget *gruppo = Page(kGruppo);
  chPerProgetto->setText(u"Divisi per progetto"_s);
  chPerProgetto->setParent(gruppo);
  box(gruppo)->insertWidget(2, chPerProgetto);
  AddPath(u"A"_s, {kMese, kPagamento, kOpzioni, kGruppo});
  SetActivePath(u"A"_s);
}

void TfmzunWizAccontiBanche::Inizializza() {
  Quadro = frZunQuadroRepAcc;
  frZunQuadroRepAcc->BottoneAvanti = buNext;
  SetActivePath(u"A"_s);
}

void TfmzunWizAccontiBanche::CheckButtons() {
  // Advances are accessory pay only.
  if (ParamDataset && ParamDataset->FindField(u"ICOTFONDAMENTALE"_s))
    ParamDataset->FieldByName(u"ICOTFONDAMENTALE"_s)->SetAsInteger(3);
  TfmzunWizBancheBase::CheckButtons();
  if (is(CurrentPageName(), kOpzioni))
    CaricaIndirizzi();
}

void TfmzunWizAccontiBanche::SalvaParametri() {
  TfmzunWizBancheBase::SalvaParametri();
  if (ParamDataset)
    ParamDataset->FieldByName(u"ICOTFONDAMENTALE"_s)->SetAsInteger(3);
}

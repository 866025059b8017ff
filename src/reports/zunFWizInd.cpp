#include "zunFWizInd.h"
#include "ZqApplication.h"
#include "ZqDBLookupEdit.h"
#include "ZqDataSet.h"
#include "ZqDateEdit.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "zunRVaac.h"

#include <QCheckBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The school pays with the F24 form of public bodies this year.
bool isF24EP() {
  TZqQuery q;
  q.SetSQL(u"SELECT COALESCE(P.IPACOF24EP, 0) FROM TPACO_PARCOMPENSI P WHERE P.IANFID = :IANFID "
           "ORDER BY P.IPACOID"_s);
  q.SetParam(u"IANFID"_s, AnnoFinanziarioCorrente->Id());
  q.Exec();
  return q.Next() && q.Value(0).toInt() == 1;
}

template <typename W> bool esegui(W *wizard, TZqClientDataSet *params, const QString &caption) {
  std::unique_ptr<W> w(wizard);
  w->ParamDataset = params;
  w->setWindowTitle(caption);
  return w->exec() == QDialog::Accepted;
}

} // namespace

TfmzunWizInd::TfmzunWizInd(QWidget *parent) : TfmZqWizard(parent) {
  setObjectName(u"fmzunWizInd"_s);
  setWindowTitle(u"Scheda individuale "_s);
  tsScelta = AddPage(u"tsScelta"_s);
  frZunVaac = new TfrZunVaacInd(tsScelta);
  tsScelta->layout()->addWidget(frZunVaac);
  cbNote = new QCheckBox(u"Visualizza note"_s, tsScelta);
  cbNote->setObjectName(u"cbNote"_s);
  tsScelta->layout()->addWidget(cbNote);
  connect(frZunVaac->xqcVaac, &TZqClientDataSet::dataChanged, this, [this] { frZunVaacxdlCotChangeFKValue(); });
}

void TfmzunWizInd::showEvent(QShowEvent *event) {
  TZqField *note = ParamDataset ? ParamDataset->FindField(u"VISUALIZZA_NOTE"_s) : nullptr;
  const bool withNote = note && !note->IsNull();
  cbNote->setVisible(withNote);
  cbNote->setEnabled(withNote);
  if (withNote)
    cbNote->setChecked(note->AsBoolean());
  TfmZqWizard::showEvent(event);
}

void TfmzunWizInd::CheckButtons() {
  TfmZqWizard::CheckButtons();
  buPrior->setEnabled(false);
  if (CurrentPageName().compare(u"tsScelta"_s, Qt::CaseInsensitive) != 0)
    return;
  TZqField *kind = ParamDataset ? ParamDataset->FindField(u"ICOTFONDAMENTALE"_s) : nullptr;
  if (kind && kind->AsInteger() == 1)
    frZunVaac->SetTipoCompenso(1);
  frZunVaac->OpenVaac();
  if (frZunVaac->TipoCompenso() == 1) {
    // A project belongs to accessory pay only: no filter left behind from another report.
    if (frZunVaac->Id(u"IVPROID"_s) > 0 && frZunVaac->xdsVaac->BeginWrite())
      frZunVaac->xdsVaac->SetValue(u"IVPROID"_s, QVariant());
    TZunControl::RefreshLookupEdit(frZunVaac->xdlVpro);
    frZunVaac->xdlVpro->hide();
    frZunVaac->laVpro->hide();
  }
  frZunVaac->xdlCot->setFocus();
  TfmzunWizInd::frZunVaacxdlCotChangeFKValue();
}

void TfmzunWizInd::frZunVaacxdlCotChangeFKValue() {
  buOk->setEnabled(CompensoOpzionale || frZunVaac->Id(u"ICOTID"_s) > 0);
}

void TfmzunWizInd::SetParam(const QString &field, const QVariant &value) {
  if (!ParamDataset)
    return;
  TZqField *f = ParamDataset->FindField(field);
  if (!f)
    return;
  if (ParamDataset->State() == TZqDataSetState::Browse)
    ParamDataset->Edit();
  f->SetValue(value);
}

void TfmzunWizInd::done(int result) {
  if (!m_closed) {
    m_closed = true;
    // The choices that cannot be kept are said; the wizard closes all the same.
    try {
      FormClose(result == QDialog::Accepted);
    } catch (...) {
      zqShowException(std::current_exception());
    }
  }
  TfmZqWizard::done(result);
}

void TfmzunWizInd::FormClose(bool) {
  // A code typed and not yet left counts, as when the user leaves the edit for a button.
  if (frZunVaac->xqcVaac->Active())
    frZunVaac->xdsVaac->UpdateRecord();
  // Read before the frame's datasets close.
  const int cot = frZunVaac->Id(u"ICOTID"_s), da = frZunVaac->Id(u"IMESID"_s), a = frZunVaac->Id(u"IMESIDA"_s),
            vpro = frZunVaac->Id(u"IVPROID"_s);
  const QString descDa = da > 0 ? frZunVaac->xdlMese->Description() : QString();
  const QString descA = a > 0 ? frZunVaac->xdlMeseA->Description() : QString();
  frZunVaac->SalvaEChiudi();
  SetParam(u"ICOTID"_s, cot);
  SetParam(u"IMESID"_s, da);
  SetParam(u"SMESLDESC"_s, descDa);
  SetParam(u"IMESIDA"_s, a);
  SetParam(u"SMESLDESCA"_s, descA);
  SetParam(u"IVPROID"_s, vpro);
  SetParam(u"VISUALIZZA_NOTE"_s, cbNote->isVisible() ? cbNote->isChecked() : false);
}

// ---------------------------------------------------------------- variation draft

TfmzunWizBroVar::TfmzunWizBroVar(QWidget *parent) : TfmzunWizInd(parent) {
  setObjectName(u"fmzunWizBroVar"_s);
  auto *panel = new QGroupBox(tsScelta);
  auto *box = new QHBoxLayout(panel);
  auto check = [&](const char *caption, const char *name, bool on) {
    auto *c = new QCheckBox(QString::fromUtf8(caption), panel);
    c->setObjectName(QString::fromLatin1(name));
    c->setChecked(on);
    box->addWidget(c);
    // Only Apply follows a box: the page's own set-up (the type reopened,
    // the cursor put back on it) would take the focus from the box the
    // office is ticking, and its next Space would land in the type.
    connect(c, &QCheckBox::toggled, this, [this] { aggiornaApplica(); });
    return c;
  };
  cbRegistrati = check("Registrati", "cbRegistrati", true);
  cbNonRegistrati = check("Non registrati", "cbNonRegistrati", true);
  cbLegenda = check("Stampa legenda", "cbLegenda", false);
  cbRighe = check("Dettaglio voci", "cbRighe", false);
  tsScelta->layout()->addWidget(panel);
}

void TfmzunWizBroVar::CheckButtons() {
  TfmzunWizInd::CheckButtons();
  aggiornaApplica();
}

void TfmzunWizBroVar::aggiornaApplica() {
  if (CurrentPageName().compare(u"tsScelta"_s, Qt::CaseInsensitive) == 0)
    buOk->setEnabled(cbRegistrati->isChecked() || cbNonRegistrati->isChecked());
}

void TfmzunWizBroVar::FormClose(bool accepted) {
  TfmzunWizInd::FormClose(accepted);
  SetParam(u"REGISTRATI"_s, cbRegistrati->isChecked());
  SetParam(u"NON_REGISTRATI"_s, cbNonRegistrati->isChecked());
  SetParam(u"LEGENDA"_s, cbLegenda->isChecked());
  SetParam(u"RIGHE"_s, cbRighe->isChecked());
}

// ---------------------------------------------------------------- withholding-tax certificate

TfmzunWizRac::TfmzunWizRac(QWidget *parent) : TfmzunWizInd(parent) {
  setObjectName(u"fmzunWizRac"_s);
  auto *panel = new QWidget(tsScelta);
  auto *row = new QHBoxLayout(panel);
  edStato = new QLineEdit(u"è stato"_s, panel);
  edStato->setObjectName(u"edStato"_s);
  laVersato = new QLabel(u"versato mediante F24%s in data"_s, panel);
  laVersato->setObjectName(u"laVersato"_s);
  // The program's own date edit: typed whole, F8 for the Italian calendar.
  edData = new TZqDateEdit(panel);
  edData->setObjectName(u"edData"_s);
  edData->Caption = u"Data di versamento"_s;
  edData->AllowEmpty = false;
  row->addWidget(edStato);
  row->addWidget(laVersato);
  row->addWidget(edData);
  tsScelta->layout()->addWidget(panel);
}

void TfmzunWizRac::showEvent(QShowEvent *event) {
  TfmzunWizInd::showEvent(event);
  edData->setDate(QDate::currentDate());
  laVersato->setText(u"versato mediante F24%s in data"_s.replace(u"%s"_s, isF24EP() ? u" EP"_s : QString()));
}

bool TfmzunWizRac::CanAccept() {
  // The date is printed on the certificate: what is not one is refused by its name.
  const QString refused = edData->Check();
  if (refused.isEmpty())
    return TfmzunWizInd::CanAccept();
  ZqMessageBox(refused, MB_OK | MB_ICONWARNING);
  edData->setFocus();
  edData->selectAll();
  return false;
}

void TfmzunWizRac::CheckButtons() {
  TfmzunWizInd::CheckButtons();
  buOk->setEnabled(true);
}

void TfmzunWizRac::FormClose(bool accepted) {
  TfmzunWizInd::FormClose(accepted);
  if (!accepted)
    return;
  SetParam(u"STATO"_s, edStato->text());
  SetParam(u"DATA"_s, edData->date());
  SetParam(u"CONTOCORRENTE"_s, QString());
  SetParam(u"PROVINCIA"_s, QString());
}

// ---------------------------------------------------------------- runners

bool ExecuteWizInd(TZqClientDataSet *params, const QString &caption, bool compensoOpzionale) {
  auto *w = new TfmzunWizInd();
  w->CompensoOpzionale = compensoOpzionale;
  return esegui(w, params, caption.isEmpty() ? u"Scheda individuale "_s : caption);
}

bool ExecuteWizBroVar(TZqClientDataSet *params) {
  return esegui(new TfmzunWizBroVar(), params, u"Brogliaccio variazioni"_s);
}

bool ExecuteWizRac(TZqClientDataSet *params) {
  return esegui(new TfmzunWizRac(), params, u"Ritenuta d'acconto"_s);
}

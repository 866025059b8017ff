#include "OruFModPag.h"
#include "OruMPag.h"
#include "OruUFunctions.h"
#include "ZqClassRegistry.h"
#include "ZqDBCtrls.h"
#include "ZqDataSource.h"
#include "ZqEditLimit.h"
#include "ZqExceptions.h"
#include "ZqFormBuilder.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QTabWidget>

TfrModPagamento::TfrModPagamento(QWidget *parent) : TfrZqDBRWGrid(parent) {
  setObjectName(QStringLiteral("frModPagamento"));
  Caption = QStringLiteral("Modalità di pagamento");
  xdsMain->SetDataSet(dmModPag->xqcModPag);
  AddDataSetActions(xdsMain);
  edCodice = new TZqDBEdit(xdsMain, QStringLiteral("SMPGDESCS"));
  zqSetEditLimit(edCodice, 3);
  connect(edCodice, &QLineEdit::textEdited, edCodice, [this](const QString &t) {
    if (t != t.toUpper()) {
      const int pos = edCodice->cursorPosition();
      edCodice->setText(t.toUpper());
      edCodice->setCursorPosition(pos);
    }
  });
  auto *edDescrizione = new TZqDBEdit(xdsMain, QStringLiteral("SMPGDESCL"));
  zqSetEditLimit(edDescrizione, 60);
  cbRiscossione = new QCheckBox(QStringLiteral("Riscossione"));
  cbPagamento = new QCheckBox(QStringLiteral("Pagamento"));
  TZqFormBuilder b(qobject_cast<QBoxLayout *>(tsDetail->layout()));
  b.Field(QStringLiteral("Codice"), edCodice).Field(QStringLiteral("Modalità di pagamento"), edDescrizione);
  b.Row({cbRiscossione, cbPagamento, nullptr});
  b.Stretch();
  // The boxes are the module's flags; ticking one on the detail page so that it
  // differs from the row starts editing the row.
  auto boxChanged = [this] {
    if (m_showing)
      return;
    dmModPag->Riscossione = cbRiscossione->isChecked();
    dmModPag->Pagamento = cbPagamento->isChecked();
    TZqClientDataSet *ds = xdsMain->DataSet();
    if (xdsMain->State() != TZqDataSource::dsBrowse || pcMain->currentWidget() != tsDetail || !ds->Active() ||
        ds->IsEmpty())
      return;
    const bool riscossione = ds->FieldByName(QStringLiteral("LMPGRISC"))->AsInteger() != 0;
    const bool pagamento = ds->FieldByName(QStringLiteral("LMPGPAG"))->AsInteger() != 0;
    if (riscossione != cbRiscossione->isChecked() || pagamento != cbPagamento->isChecked()) {
      xdsMain->Edit();
      dmModPag->Riscossione = cbRiscossione->isChecked();
      dmModPag->Pagamento = cbPagamento->isChecked();
    }
  };
  connect(cbRiscossione, &QCheckBox::toggled, this, boxChanged);
  connect(cbPagamento, &QCheckBox::toggled, this, boxChanged);
  connect(xdsMain, &TZqDataSource::cursorMoved, this, [this] { showFlags(); });
  connect(xdsMain, &TZqDataSource::stateChanged, this, [this] {
    if (xdsMain->State() == TZqDataSource::dsInsert) {
      m_showing = true;
      cbRiscossione->setChecked(false);
      cbPagamento->setChecked(false);
      m_showing = false;
      dmModPag->Riscossione = dmModPag->Pagamento = false;
    } else if (xdsMain->State() == TZqDataSource::dsBrowse) {
      showFlags();
    }
  });
  xdsMain->OnUpdateData = [this](TZqDataSource &s) {
    if (s.Value(QStringLiteral("SMPGDESCS")).toString().trimmed().isEmpty()) {
      ZqMessageBox(QStringLiteral("Attenzione!\n\rCampo Codice obbligatorio."), MB_OK | MB_ICONERROR);
      edCodice->setFocus();
      zqAbort();
    }
    if (!cbRiscossione->isChecked() && !cbPagamento->isChecked()) {
      ZqMessageBox(QStringLiteral("Attenzione!\n\rSi deve selezionare se la modalità è di pagamento o di riscossione "
                                  "oppure entrambe."),
                   MB_OK | MB_ICONERROR);
      zqAbort();
    }
    dmModPag->Riscossione = cbRiscossione->isChecked();
    dmModPag->Pagamento = cbPagamento->isChecked();
  };
}

void TfrModPagamento::showFlags() {
  if (xdsMain->State() != TZqDataSource::dsBrowse)
    return;
  TZqClientDataSet *ds = xdsMain->DataSet();
  const bool has = ds && ds->Active() && !ds->IsEmpty();
  m_showing = true;
  cbRiscossione->setChecked(has && ds->FieldByName(QStringLiteral("LMPGRISC"))->AsInteger() != 0);
  cbPagamento->setChecked(has && ds->FieldByName(QStringLiteral("LMPGPAG"))->AsInteger() != 0);
  m_showing = false;
  dmModPag->Riscossione = cbRiscossione->isChecked();
  dmModPag->Pagamento = cbPagamento->isChecked();
}

void TfrModPagamento::LayoutColumns() {
  TZqClientDataSet *ds = xdsMain->DataSet();
  for (int i = 0; i < ds->FieldCount(); ++i)
    ds->Fields(i)->Def().visible = false;
  const struct {
    const char *field;
    const char *label;
    int width;
  } cols[] = {{"SMPGDESCS", "Codice", 60},
              {"SMPGDESCL", "Descrizione", 300},
              {"RISCOSSIONE", "Riscossione", 80},
              {"PAGAMENTO", "Pagamento", 80}};
  for (const auto &c : cols) {
    TZqField *f = ds->FieldByName(QString::fromLatin1(c.field));
    f->Def().visible = true;
    f->Def().displayLabel = QString::fromUtf8(c.label);
    f->Def().displayWidth = (c.width + 7) / 8; // characters from the pixels of the table
  }
  showFlags();
}

TfmModPagamento::TfmModPagamento(QWidget *parent) : TfmZqChildGen(parent) {
  CreateDmModPag();
  setObjectName(QStringLiteral("fmModPagamento"));
  setWindowTitle(QStringLiteral("Modalità di pagamento"));
  setMinimumSize(640, 480);
  frModPagamento = new TfrModPagamento(this);
  Form().Add(frModPagamento, 1);
  open();
  frModPagamento->ShowGrid();
}

void TfmModPagamento::open() {
  if (dmModPag->xqcModPag->Active())
    return;
  dmModPag->xqcModPag->Open();
  frModPagamento->LayoutColumns();
}

bool TfmModPagamento::event(QEvent *e) {
  if (e->type() == QEvent::WindowActivate && dmModPag)
    open();
  return TfmZqChildGen::event(e);
}

bool TfmModPagamento::FormCloseQuery() {
  TZqDataSource *s = frModPagamento->DataSource();
  return ConfermaSalvataggio(
      s, windowTitle(), 0, [s] { s->Cancel(); }, [s] { s->Post(); });
}

void TfmModPagamento::FormClose() {
  dmModPag->xqcModPag->Close();
}

void TfmModPagamento::Register() {
  zqRegisterClass(QStringLiteral("TfmModPagamento"), [](QWidget *parent) { return new TfmModPagamento(parent); });
}

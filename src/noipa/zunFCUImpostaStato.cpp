#include "zunFCUImpostaStato.h"
#include "ZqDBCtrls.h"
#include "ZqDataSet.h"
#include "ZqFormBuilder.h"

#include <QCheckBox>

TfmzunCUImpostaStato::TfmzunCUImpostaStato(QWidget *parent) : TfmZqOkCancDlg(parent) {
  setObjectName(QStringLiteral("fmzunCUImpostaStato"));
  setWindowTitle(QStringLiteral("Imposta stato invio"));
  // The date edit works on a one-record set of its own, so that it can be empty.
  m_ds = new TZqClientDataSet(this);
  m_ds->AddFieldDef(QStringLiteral("DATAINVIO"), TZqFieldType::Date);
  m_ds->CreateDataSet();
  m_ds->Append();
  m_ds->Post();
  m_src = new TZqDataSource(this);
  m_src->SetDataSet(m_ds);
  edDataInvio = new TZqDBDateEdit(m_src, QStringLiteral("DATAINVIO"), this);
  edDataInvio->setObjectName(QStringLiteral("edDataInvio"));
  chPagato = new QCheckBox(QStringLiteral("Pagato da SPT"), this);
  chPagato->setObjectName(QStringLiteral("chPagato"));
  Form().Field(QStringLiteral("Data invio"), edDataInvio);
  Form().Add(chPagato);
  connect(edDataInvio, &QLineEdit::textChanged, this, [this] { dataModificata(); });
  connect(chPagato, &QCheckBox::toggled, this, [this] { pagatoModificato(); });
}

TfmzunCUImpostaStato::~TfmzunCUImpostaStato() {
  edDataInvio->SetDataSource(nullptr);
}

void TfmzunCUImpostaStato::Imposta(const QDate &dataInvio, bool pagato, bool pagatoVisibile) {
  m_sync = true;
  m_ds->Edit();
  const QDate d = dataInvio.isValid() ? dataInvio : (pagato ? QDate() : oggi());
  if (d.isValid())
    m_ds->FieldByName(QStringLiteral("DATAINVIO"))->SetAsDate(d);
  else
    m_ds->FieldByName(QStringLiteral("DATAINVIO"))->Clear();
  m_ds->Post();
  edDataInvio->Refresh();
  chPagato->setChecked(pagato);
  chPagato->setVisible(pagatoVisibile);
  m_sync = false;
}

QDate TfmzunCUImpostaStato::DataInvio() const {
  QVariant v;
  const QString text = edDataInvio->text().trimmed();
  if (!text.isEmpty() && zqParseFieldText(m_ds->FieldByName(QStringLiteral("DATAINVIO"))->Def(), text, v))
    return v.toDate();
  return QDate();
}

bool TfmzunCUImpostaStato::Pagato() const {
  return chPagato->isChecked();
}

void TfmzunCUImpostaStato::dataModificata() {
  if (m_sync)
    return;
  // Not sent means not paid either.
  if (edDataInvio->text().trimmed().isEmpty() && chPagato->isChecked()) {
    m_sync = true;
    chPagato->setChecked(false);
    m_sync = false;
  }
}

void TfmzunCUImpostaStato::pagatoModificato() {
  if (m_sync || chPagato->isChecked() || !edDataInvio->text().trimmed().isEmpty())
    return;
  m_sync = true;
  edDataInvio->TypeText(oggi().toString(QStringLiteral("dd/MM/yyyy")));
  m_sync = false;
}

bool TfmzunCUImpostaStato::CanAccept() {
  // Paid without a date: OK waits, without a word, for one or for the box unticked.
  return !(chPagato->isChecked() && !DataInvio().isValid());
}

bool ExecuteImpostaStato(QDate &dataInvio, bool &pagato, bool pagatoVisibile) {
  TfmzunCUImpostaStato dlg;
  dlg.Imposta(dataInvio, pagato, pagatoVisibile);
  if (dlg.exec() != QDialog::Accepted)
    return false;
  dataInvio = dlg.DataInvio();
  pagato = dlg.Pagato();
  return true;
}

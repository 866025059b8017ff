#include "zunFWizDm10.h"
#include "MevCExcept.h"
#include "ZqDBCtrls.h"
#include "ZqDataSet.h"
#include "ZqDataSource.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "zunRPacoDm10.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
const QString kTipo = u"tsTipoCompenso"_s;
const QString kMese = u"tsMeseComp"_s;
} // namespace

TfmzunWizDm10::TfmzunWizDm10(QWidget *parent) : TfmzunWizard(parent) {
  setObjectName(u"fmzunWizDm10"_s);
  setWindowTitle(u"Brogliaccio DM/10"_s);
  AddPath(u"1"_s, {kTipo, kMese});
  SetActivePath(u"1"_s);
  rbTipoCompenso1->setEnabled(false);
  QWidget *page = Page(kMese);
  auto *layout = qobject_cast<QVBoxLayout *>(page->layout());
  auto *la = new QLabel(u"Mese"_s, page);
  la->setObjectName(u"laMese"_s);
  cbMese = new QComboBox(page);
  cbMese->setObjectName(u"cbMese"_s);
  frZunPacoDm10 = new TfrZunPacoDm10(page);
  layout->addWidget(la);
  layout->addWidget(cbMese);
  layout->addWidget(frZunPacoDm10);
  layout->addStretch(1);
}

QString TfmzunWizDm10::matricola() const {
  return frZunPacoDm10->xdeMatAzienda->text().trimmed();
}

QString TfmzunWizDm10::matricolaAcc() const {
  const QString acc = frZunPacoDm10->xdeMatAziendaAcc->text().trimmed();
  return acc.isEmpty() ? matricola() : acc;
}

void TfmzunWizDm10::PageShow(const QString &page) {
  TfmzunWizard::PageShow(page);
  if (page.compare(kMese, Qt::CaseInsensitive) != 0)
    return;
  if (cbMese->count() == 0) {
    TZqQuery q;
    TZunUtil::LoadSql(u"QRY_CUD_MES"_s, q, 0, u"EXECUTE"_s);
    q.Exec();
    while (q.Next())
      cbMese->addItem(q.Value(u"SMESLDESC"_s).toString(), q.Value(u"IMESID"_s).toInt());
    const int at = cbMese->findData(QDate::currentDate().month());
    if (at >= 0)
      cbMese->setCurrentIndex(at);
  }
  // The liquidation ticked on the first page is the month the office reports.
  if (chCompensoCorrente->isChecked()) {
    const int at = cbMese->findData(ParametriUtente->GetMese());
    if (at >= 0)
      cbMese->setCurrentIndex(at);
  }
  frZunPacoDm10->OpenPaco();
  TZqDataSource *ds = frZunPacoDm10->DataSource();
  if (!ds->IsEditing())
    ds->Edit();
  cbMese->setFocus();
}

bool TfmzunWizDm10::CanAccept() {
  if (matricola().isEmpty()) {
    frZunPacoDm10->xdeMatAzienda->setFocus();
    throw EMevWarning(u"Indicare la \"Matricola azienda\" INPS della scuola."_s);
  }
  return TfmzunWizard::CanAccept();
}

void TfmzunWizDm10::SalvaParametri() {
  TZqDataSource *ds = frZunPacoDm10->DataSource();
  if (ds->IsEditing())
    ds->Post();
  if (!ParamDataset)
    return;
  if (ParamDataset->State() == TZqDataSetState::Browse)
    ParamDataset->Edit();
  ParamDataset->FieldByName(u"IMESID"_s)->SetAsInteger(cbMese->currentData().toInt());
  ParamDataset->FieldByName(u"Mese"_s)->SetAsString(cbMese->currentText());
  ParamDataset->FieldByName(u"MatricolaINPS"_s)->SetAsString(matricola());
  ParamDataset->FieldByName(u"MatricolaINPSAcc"_s)->SetAsString(matricolaAcc());
  ParamDataset->Post();
}

#include "ZunFCvWizBro.h"
#include "ZqDataSet.h"
#include "ZunUUtil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfmZunCvWizBro::TfmZunCvWizBro(QWidget *parent) : TfmZunWizMeseDaA(parent) {
  setObjectName(u"fmZunCvWizBro"_s);
  // One month only: the competence month of the contracts.
  if (auto *label = qobject_cast<QLabel *>(laMesiDa))
    label->setText(u"Periodo di comptenza"_s);
  laMesiA->setVisible(false);
  cbMesiA->setVisible(false);
  auto *layout = qobject_cast<QVBoxLayout *>(tsIniziale->layout());
  // The base's month combos end with a stretch: the rest goes before it.
  int at = layout->count() - 1;
  auto add = [&](QWidget *w) { layout->insertWidget(at++, w); };
  laAnno = new QLabel(u"Anno"_s, tsIniziale);
  laAnno->setObjectName(u"laAnno"_s);
  add(laAnno);
  edAnno = new QSpinBox(tsIniziale);
  edAnno->setObjectName(u"edAnno"_s);
  edAnno->setRange(0, 9999);
  laAnno->setBuddy(edAnno);
  add(edAnno);
  auto *filtro = new QGroupBox(u"Filtro"_s, tsIniziale);
  auto *filtroLayout = new QVBoxLayout(filtro);
  auto box = [](QWidget *parent, QVBoxLayout *l, const char *name, const QString &caption, bool checked) {
    auto *c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setChecked(checked);
    l->addWidget(c);
    return c;
  };
  cbPreparazione = box(filtro, filtroLayout, "cbPreparazione", u"In preparazione"_s, true);
  cbEsportati = box(filtro, filtroLayout, "cbEsportati", u"Esportati"_s, true);
  cbInviati = box(filtro, filtroLayout, "cbInviati", u"Inviati"_s, true);
  cbPagati = box(filtro, filtroLayout, "cbPagati", u"Pagati"_s, true);
  add(filtro);
  auto *visualizza = new QGroupBox(u"Visualizza"_s, tsIniziale);
  auto *visLayout = new QVBoxLayout(visualizza);
  cbFile = box(visualizza, visLayout, "cbFile", u"Nome file"_s, false);
  cbPerDipendente = box(visualizza, visLayout, "cbPerDipendente", u"Un dipendente per pagina"_s, false);
  add(visualizza);
  for (QCheckBox *c : {cbPreparazione, cbEsportati, cbInviati, cbPagati})
    connect(c, &QCheckBox::clicked, this, [this, c] { StatoCliccato(c); });
  connect(cbMesiDa, &QComboBox::currentIndexChanged, this, [this] { MeseCambiato(); });
  MeseCambiato();
}

int TfmZunCvWizBro::Mese() const {
  return cbMesiDa->currentIndex() > 0 ? cbMesiDa->currentData().toInt() : 0;
}

void TfmZunCvWizBro::tsInizialeShow() {
  TfmZunWizMeseDaA::tsInizialeShow();
  if (cbMesiDa->count() == 0 || cbMesiDa->itemData(0).toInt() != 0)
    cbMesiDa->insertItem(0, u"(Tutti i mesi)"_s, 0);
  cbMesiDa->setCurrentIndex(0);
  if (ParamDataset)
    if (TZqField *f = ParamDataset->FindField(u"ANNO"_s))
      edAnno->setValue(f->AsInteger());
  MeseCambiato();
}

void TfmZunCvWizBro::MeseCambiato() {
  const bool mese = Mese() > 0;
  laAnno->setVisible(mese);
  edAnno->setVisible(mese);
  if (mese && edAnno->value() == 0 && AnnoFinanziarioCorrente)
    edAnno->setValue(AnnoFinanziarioCorrente->GetAnno().toInt());
}

void TfmZunCvWizBro::StatoCliccato(QCheckBox *box) {
  // A listing of no state at all would print nothing: the last box stays.
  for (QCheckBox *c : {cbPreparazione, cbEsportati, cbInviati, cbPagati})
    if (c->isChecked())
      return;
  box->setChecked(true);
}

void TfmZunCvWizBro::SalvaParametri() {
  TfmZunWizMeseDaA::SalvaParametri();
  if (!ParamDataset)
    return;
  auto set = [this](const QString &name, const QVariant &v) {
    if (TZqField *f = ParamDataset->FindField(name))
      f->SetValue(v);
  };
  if (const int mese = Mese(); mese > 0) {
    set(u"IMESID"_s, mese);
    set(u"ANNO"_s, edAnno->value());
    set(u"SMESLDESC"_s, cbMesiDa->currentText());
  }
  set(u"PREPARAZIONE"_s, cbPreparazione->isChecked());
  set(u"ESPORTATI"_s, cbEsportati->isChecked());
  set(u"INVIATI"_s, cbInviati->isChecked());
  set(u"PAGATI"_s, cbPagati->isChecked());
  set(u"FILE"_s, cbFile->isChecked());
  set(u"PER_DIPENDENTE"_s, cbPerDipendente->isChecked());
}

bool ExecuteWizCvBro(TZqClientDataSet *params) {
  return !TfmZunWizBase::ExecuteWizBase(new TfmZunCvWizBro(), params, nullptr, u"Brogliaccio NoiPA Compensi Vari"_s, 0)
              .isEmpty();
}

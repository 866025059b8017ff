#include "zunFCUWizBro.h"

#include "ZqDataSet.h"
#include "ZqQuery.h"
#include "ZunUUtil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QCheckBox *casella(const QString &testo, const char *nome, QWidget *parent, QGridLayout *griglia, int riga,
                   int colonna) {
  auto *c = new QCheckBox(testo, parent);
  c->setObjectName(QString::fromLatin1(nome));
  griglia->addWidget(c, riga, colonna);
  return c;
}

} // namespace

TfmZunCUWizBro::TfmZunCUWizBro(QWidget *parent) : TfmZunWizMeseDaA(parent) {
  setObjectName(u"fmZunCUWizBro"_s);
  setWindowTitle(u"Brogliaccio C.U."_s);
  if (auto *l = qobject_cast<QLabel *>(laMesiDa))
    l->setText(u"Mese invio al Mef"_s);
  laMesiA->setVisible(false);
  cbMesiA->setVisible(false);
  auto *layout = qobject_cast<QVBoxLayout *>(tsIniziale->layout());
  // Before the stretch the month range left at the end.
  int at = layout->indexOf(cbMesiA) + 1;
  const auto aggiungi = [&](QWidget *w) { layout->insertWidget(at++, w); };
  aggiungi(new QLabel(u"Compenso"_s, tsIniziale));
  cbCompenso = new QComboBox(tsIniziale);
  cbCompenso->setObjectName(u"cbCompenso"_s);
  aggiungi(cbCompenso);
  aggiungi(new QLabel(u"Voce cedolino"_s, tsIniziale));
  cbVoce = new QComboBox(tsIniziale);
  cbVoce->setObjectName(u"cbVoce"_s);
  aggiungi(cbVoce);

  auto *filtro = new QGroupBox(u"Filtro"_s, tsIniziale);
  auto *gf = new QGridLayout(filtro);
  chPreparazione = casella(u"In preparazione"_s, "chPreparazione", filtro, gf, 0, 0);
  chEsportati = casella(u"Esportati"_s, "chEsportati", filtro, gf, 0, 1);
  chInviati = casella(u"Inviati"_s, "chInviati", filtro, gf, 1, 0);
  chPagati = casella(u"Pagati"_s, "chPagati", filtro, gf, 1, 1);
  aggiungi(filtro);
  auto *vedi = new QGroupBox(u"Visualizza"_s, tsIniziale);
  auto *gv = new QGridLayout(vedi);
  chTotali = casella(u"Totali"_s, "chTotali", vedi, gv, 0, 0);
  chNote = casella(u"Note"_s, "chNote", vedi, gv, 0, 1);
  chFile = casella(u"File"_s, "chFile", vedi, gv, 1, 0);
  chPerDipendente = casella(u"Un dipendente per pagina"_s, "chPerDipendente", vedi, gv, 1, 1);
  aggiungi(vedi);

  for (QCheckBox *c : {chPreparazione, chEsportati, chInviati, chPagati}) {
    c->setChecked(true);
    connect(c, &QCheckBox::clicked, this, [this, c] { statoCliccato(c); });
  }
  connect(chPerDipendente, &QCheckBox::clicked, this, [this](bool on) {
    if (on)
      chTotali->setChecked(false);
  });
  connect(chTotali, &QCheckBox::clicked, this, [this](bool on) {
    if (on)
      chPerDipendente->setChecked(false);
  });
}

void TfmZunCUWizBro::statoCliccato(QCheckBox *box) {
  // A listing of no state would be empty: the last box stays ticked.
  if (!chPreparazione->isChecked() && !chEsportati->isChecked() && !chInviati->isChecked() && !chPagati->isChecked())
    box->setChecked(true);
}

void TfmZunCUWizBro::tsInizialeShow() {
  if (cbMesiDa->count() == 0) {
    LoadMesiCombo(cbMesiDa, 0);
    cbMesiDa->insertItem(0, u"(Tutti i mesi)"_s, 0);
    cbMesiDa->setCurrentIndex(0);
  }
  if (cbCompenso->count() == 0) {
    cbCompenso->addItem(u"(Tutti i compensi)"_s, 0);
    TZqQuery q;
    TZunUtil::LoadSql(u"QRY_CU_RPT_CUTC"_s, q, 0, u"RICERCA"_s);
    q.SetParam(u"IANFID"_s, AnnoFinanziarioCorrente ? AnnoFinanziarioCorrente->Id() : 0);
    q.Exec();
    while (q.Next())
      cbCompenso->addItem(q.Value(0).toString(), q.Value(1).toInt());
  }
  if (cbVoce->count() == 0) {
    cbVoce->addItem(u"(Tutte le voci)"_s, 0);
    TZqQuery q;
    q.SetSQL(TZunUtil::FormatSql(TZunUtil::GetSql(u"QRY_CU_COMR_RPT"_s, u"RICERCA"_s), {u"4,7"_s, u"48,49,50"_s}));
    q.Exec();
    while (q.Next())
      cbVoce->addItem(q.Value(0).toString(), q.Value(1).toInt());
  }
}

bool TfmZunCUWizBro::CanAccept() {
  return TfmZunWizBase::CanAccept();
}

void TfmZunCUWizBro::SalvaParametri() {
  if (!ParamDataset)
    return;
  TZqClientDataSet &p = *ParamDataset;
  const auto scelta = [&p](const char *campo, QComboBox *combo) {
    if (combo->currentIndex() > 0)
      p.FieldByName(QString::fromLatin1(campo))->SetAsInteger(combo->currentData().toInt());
  };
  if (p.State() == TZqDataSetState::Browse)
    p.Edit();
  scelta("ICUTCID", cbCompenso);
  scelta("ICOMRID", cbVoce);
  scelta("IMESID", cbMesiDa);
  if (cbMesiDa->currentIndex() > 0) {
    p.FieldByName(u"SMESLDESC"_s)->SetAsString(cbMesiDa->currentText().toUpper());
    p.FieldByName(u"SMESLDESCA"_s)->SetAsString(cbMesiDa->currentText().toUpper());
  }
  const std::pair<const char *, QCheckBox *> caselle[] = {{"PREPARAZIONE", chPreparazione},
                                                          {"ESPORTATI", chEsportati},
                                                          {"INVIATI", chInviati},
                                                          {"PAGATI", chPagati},
                                                          {"TOTALI", chTotali},
                                                          {"NOTE", chNote},
                                                          {"FILE", chFile},
                                                          {"PER_DIPENDENTE", chPerDipendente}};
  for (const auto &[campo, c] : caselle)
    p.FieldByName(QString::fromLatin1(campo))->SetAsBoolean(c->isChecked());
  p.Post();
}

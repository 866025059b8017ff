#include "ZunFWizImpServizi.h"

#include "MevUCalcoliSql.h"
#include "ZqDataSet.h"
#include "ZqQuery.h"
#include "anno/zunUCalcoliAnno.h"
#include "mevUUtil.h"
#include "zunCContesto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfmZunWizImpServizi::TfmZunWizImpServizi(QWidget *parent) : TfmZqOkCancDlg(parent) {
  setWindowTitle(u"Crea variazioni da servizi"_s);
  auto &f = Form();
  cbMesi = new QComboBox(this);
  cbMesi->addItems({u"gennaio"_s, u"febbraio"_s, u"marzo"_s, u"aprile"_s, u"maggio"_s, u"giugno"_s, u"luglio"_s,
                    u"agosto"_s, u"settembre"_s, u"ottobre"_s, u"novembre"_s, u"dicembre"_s});
  f.Field(u"Mese di riferimento"_s, cbMesi);
  cbDocAta = new QComboBox(this);
  cbDocAta->addItems({u"Docenti"_s, u"ATA"_s});
  lbDocAta = new QLabel(u"Docenti/ATA"_s, this);
  f.Row({lbDocAta, cbDocAta, nullptr});
  f.Add(new QLabel(u"Considerare solo i servizi con tipo nomina corrispondente alla seguente posizione giuridica:"_s,
                   this));
  cbPosGiu = new QComboBox(this);
  f.Add(cbPosGiu);
  chEscludiSostMat = new QCheckBox(u"Escluse supplenze per sostituzione maternità"_s, this);
  f.Add(chEscludiSostMat);
  f.Add(new QLabel(u" (Art.2 c.5 DL 147 2007  convertito in L. n. 176 del 25/10/2007)"_s, this));
  auto *gb = new QGroupBox(u" Orario di servizio "_s, this);
  auto *gl = new QVBoxLayout(gb);
  chOreAltri = new QCheckBox(u"Comprese ore in altri istituti"_s, gb);
  chOreEcc = new QCheckBox(u"Considerare eventuale surplus orario come \"Ore eccedenti\""_s, gb);
  gl->addWidget(chOreAltri);
  gl->addWidget(chOreEcc);
  f.Add(gb);
  ch13ma = new QCheckBox(u"Calcolo 13ma/ferie in caso di fine servizio/fine anno"_s, this);
  f.Add(ch13ma);
  lbDocAta->hide();
  cbDocAta->hide();
}

bool TfmZunWizImpServizi::Execute(TfmZunWizImpServizi *dialog, TZqClientDataSet &opzioni) {
  std::unique_ptr<TfmZunWizImpServizi> guard(dialog);
  dialog->SetOpzioni(&opzioni);
  dialog->FormShow();
  if (dialog->exec() == QDialog::Accepted) {
    dialog->SalvaOpzioni();
    return true;
  }
  opzioni.Close();
  return false;
}

void TfmZunWizImpServizi::SetupDocentiAta() {
  m_docentiAta = CalcolaAnnoCorrente && CalcolaAnnoCorrente->HasDocentiAta();
  lbDocAta->setVisible(m_docentiAta);
  cbDocAta->setVisible(m_docentiAta);
}

void TfmZunWizImpServizi::FormShow() {
  SetupDocentiAta();
  auto &o = *m_opzioni;
  const int mese = o.FieldByName(u"IMESID"_s)->AsInteger();
  cbMesi->setCurrentIndex((mese >= 1 && mese <= 12 ? mese : QDate::currentDate().month()) - 1);
  if (m_docentiAta) {
    const int dct = o.FieldByName(u"IDCTID"_s)->AsInteger();
    cbDocAta->setCurrentIndex(dct >= 1 ? dct - 1 : 0);
  }
  cbPosGiu->clear();
  m_posGiu.clear();
  cbPosGiu->addItem(u"(Tutte)"_s);
  m_posGiu.append(0);
  TZqQuery q;
  TMevSql::Load(q, u"QRY_TNO_STIP"_s);
  q.Exec();
  while (q.Next()) {
    cbPosGiu->addItem(q.Value(0).toString());
    m_posGiu.append(q.Value(1).toInt());
  }
  TMevUtil::EditIfBrowsing(&o);
  if (o.FieldByName(u"ITNOID"_s)->IsNull())
    o.FieldByName(u"ITNOID"_s)->SetAsInteger(8);
  const int tno = o.FieldByName(u"ITNOID"_s)->AsInteger();
  const int i = m_posGiu.indexOf(tno);
  cbPosGiu->setCurrentIndex(i < 0 ? 0 : i);
  if (o.FieldByName(u"ESCLUDI_MAT"_s)->IsNull() && tno == 8)
    chEscludiSostMat->setChecked(true);
  else
    chEscludiSostMat->setChecked(o.FieldByName(u"ESCLUDI_MAT"_s)->AsBoolean());
  chOreAltri->setChecked(o.FieldByName(u"COMPRESE_ORE_ALTRI_IST"_s)->AsInteger() > 0);
  chOreEcc->setChecked(o.FieldByName(u"USA_OE"_s)->IsNull() || o.FieldByName(u"USA_OE"_s)->AsBoolean());
  ch13ma->setChecked(o.FieldByName(u"TREDICESIMA"_s)->AsBoolean());
}

void TfmZunWizImpServizi::SalvaOpzioni() {
  auto &o = *m_opzioni;
  TMevUtil::EditIfBrowsing(&o);
  const int mese = cbMesi->currentIndex() + 1;
  const int anno = zunAnnoCorrente();
  o.FieldByName(u"IMESID"_s)->SetAsInteger(mese);
  // Without the choice every staff kind is imported.
  o.FieldByName(u"IDCTID"_s)->SetAsInteger(m_docentiAta ? cbDocAta->currentIndex() + 1 : 0);
  o.FieldByName(u"DINIZIO"_s)->SetAsDate(QDate(anno, mese, 1));
  o.FieldByName(u"DFINE"_s)->SetAsDate(QDate(anno, mese, QDate(anno, mese, 1).daysInMonth()));
  const int i = cbPosGiu->currentIndex();
  o.FieldByName(u"ITNOID"_s)->SetAsInteger(i >= 0 && i < m_posGiu.size() ? m_posGiu[i] : 0);
  o.FieldByName(u"ESCLUDI_MAT"_s)->SetAsBoolean(chEscludiSostMat->isChecked());
  o.FieldByName(u"COMPRESE_ORE_ALTRI_IST"_s)->SetAsInteger(chOreAltri->isChecked() ? 1 : 0);
  o.FieldByName(u"USA_OE"_s)->SetAsBoolean(chOreEcc->isChecked());
  o.FieldByName(u"TREDICESIMA"_s)->SetAsBoolean(ch13ma->isChecked());
}

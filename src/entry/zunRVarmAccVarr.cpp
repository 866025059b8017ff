#include "zunRVarmAccVarr.h"
#include "MevCExcept.h"
#include "ZqDBGrid.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "anno/zunUCalcoliAnno.h"
#include "zunFVarrEnpals.h"
#include "zunMVarAcc.h"
#include "zunUCalcoli.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

TfrZunVarmAccVarr::TfrZunVarmAccVarr(QWidget *parent) : TfrZunVarmVarr(parent) {
  setObjectName(QStringLiteral("frZunVarmAccVarr"));
  for (QAction *a : Actions())
    a->setVisible(false);
  cdsVarm = new TZqClientDataSet(this);
  cdsVarm->setObjectName(QStringLiteral("cdsVarm"));
  acEnpals = AddAction(QStringLiteral("acEnpals"), QStringLiteral("Dati Ex Enpals"), QStringLiteral("Dati Ex Enpals"),
                       QKeySequence(), [this] { DatiEnpals(); });
  acEnpals->setVisible(false);
  acEnpals->setEnabled(false);

  // Gross and net beside the manual box, the advances under them.
  edLordo = new QLineEdit(Body());
  edLordo->setObjectName(QStringLiteral("edLordo"));
  edLordo->setReadOnly(true);
  edNetto = new QLineEdit(Body());
  edNetto->setObjectName(QStringLiteral("edNetto"));
  edNetto->setReadOnly(true);
  m_piede->insertWidget(0, new QLabel(QStringLiteral("Lordo"), Body()));
  m_piede->insertWidget(1, edLordo);
  m_piede->insertWidget(2, new QLabel(QStringLiteral("Netto"), Body()));
  m_piede->insertWidget(3, edNetto);
  laAcconti = new QLabel(Body());
  laAcconti->setObjectName(QStringLiteral("laAcconti"));
  laAcconti->setAlignment(Qt::AlignCenter);
  BodyLayout()->addWidget(laAcconti);
  // A correction of the particulars marks the variation as changed by hand
  // in the same transaction: both are stored, or neither.
  ApriEnpals = [this](int varmId, bool editable) {
    return TfmZunVarrEnpals::ApriEnpals(varmId, 0, editable, [this, varmId](TZqConnection *connection) {
      segnaManuale(varmId, connection);
      m_segnataConDialogo = true;
    });
  };
}

TfrZunVarmAccVarr::~TfrZunVarmAccVarr() = default;

void TfrZunVarmAccVarr::CaricaBrogliaccio(TZqClientDataSet &variation) {
  cdsVarm->Close();
  cdsVarm->ClearFieldDefs();
  for (const char *f : {"IVARMID", "IACOMID", "LVARMMODMANUALE"})
    cdsVarm->AddFieldDef(QString::fromLatin1(f), TZqFieldType::Integer);
  for (const char *f : {"FVARMTOTALELORDO", "FVARMTOTALENETTO"})
    cdsVarm->AddFieldDef(QString::fromLatin1(f), TZqFieldType::Currency);
  cdsVarm->CreateDataSet();
  cdsVarm->Append();
  for (int i = 0; i < cdsVarm->FieldCount(); ++i)
    if (TZqField *src = variation.FindField(cdsVarm->Fields(i)->FieldName()))
      cdsVarm->Fields(i)->SetValue(src->Value());
  cdsVarm->Post();
  const int varmId = cdsVarm->FieldByName(QStringLiteral("IVARMID"))->AsInteger();

  // The line set and the lines the calculation added (the 2026 substitute tax).
  ApriLinee(varmId, QStringLiteral("(RICE.LRICEACCESSORI=1 OR VARR.IVARRID IS NOT NULL)"));

  const bool manuale = cdsVarm->FieldByName(QStringLiteral("LVARMMODMANUALE"))->AsInteger() == 1;
  {
    const QSignalBlocker b(chModificaManuale);
    chModificaManuale->setChecked(manuale);
  }
  chModificaManuale->setEnabled(!manuale);
  SetModificaManuale(false);
  {
    TZqQuery q(xqcMain->Connection());
    laAcconti->setText(QStringLiteral("(acconti già pagati %1)").arg(TzunCalcola::GetAcconti(varmId, q).toString(2)));
  }
  TZqQueryCollection probe;
  probe.SetConnection(xqcMain->Connection());
  const bool enpals = CalcolaAnnoCorrente && CalcolaAnnoCorrente->IsSoggettoEnpals(
                                                 probe, cdsVarm->FieldByName(QStringLiteral("IACOMID"))->AsInteger());
  acEnpals->setVisible(enpals);
  acEnpals->setEnabled(enpals);
  mostraTotali();
}

void TfrZunVarmAccVarr::mostraTotali() {
  edLordo->setText(cdsVarm->FieldByName(QStringLiteral("FVARMTOTALELORDO"))->AsCurrency().toDisplay(2));
  edNetto->setText(cdsVarm->FieldByName(QStringLiteral("FVARMTOTALENETTO"))->AsCurrency().toDisplay(2));
}

void TfrZunVarmAccVarr::SetModificaManuale(bool on) {
  // Editable only while the box is ticked and enabled (a variation already manual stays as it is shown).
  const bool editable = on && chModificaManuale->isEnabled();
  grDati->SetReadOnly(!editable);
  xqcMain->SetReadOnly(!editable);
  QPalette p = grDati->palette();
  p.setColor(QPalette::Base, editable ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
  grDati->setPalette(p);
}

void TfrZunVarmAccVarr::SalvaRiga(TZqClientDataSet &delta) {
  TZqField *rit = delta.FieldByName(QStringLiteral("FVARRRITDIP"));
  const bool cambiata = !zqIsUnassigned(rit->NewValue()) && rit->NewValue() != rit->OldValue();
  // The line, its mark, the totals and the manual flag together; a refused
  // net raises before anything is written and the row stays in edit.
  TzunVarAcc::SalvaRigaManuale(*xqcMain, *cdsVarm, cambiata);
  chModificaManuale->setEnabled(false);
  mostraTotali();
}

void TfrZunVarmAccVarr::segnaManuale(int varmId, TZqConnection *connection) {
  TZqQuery q(connection ? connection : xqcMain->Connection());
  TZunUtil::LoadSql(QStringLiteral("QRY_VARM_UPD_MANUALE"), q);
  q.SetParam(QStringLiteral("IVARMID"), varmId);
  q.Exec();
}

void TfrZunVarmAccVarr::DatiEnpals() {
  const int varmId = cdsVarm->FieldByName(QStringLiteral("IVARMID"))->AsInteger();
  m_segnataConDialogo = false;
  if (!ApriEnpals || !ApriEnpals(varmId, chModificaManuale->isChecked()))
    return;
  // A row already corrected before, the dialog closed without a change: the
  // variation is marked now (one statement).
  if (!m_segnataConDialogo)
    segnaManuale(varmId, nullptr);
  cdsVarm->Edit();
  cdsVarm->FieldByName(QStringLiteral("LVARMMODMANUALE"))->SetAsInteger(1);
  cdsVarm->Post();
  {
    const QSignalBlocker b(chModificaManuale);
    chModificaManuale->setChecked(true);
  }
  chModificaManuale->setEnabled(false);
}

#include "zunRQuadroRep.h"
#include "ZqDataSet.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "zunCContesto.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace {
QString nn(int m) {
  return QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
}
} // namespace

TfrZunQuadroRep::TfrZunQuadroRep(QWidget *parent) : TfrZunQuadroBase(parent) {
  setObjectName(u"frZunQuadroRep"_s);
  ToolBar()->setVisible(false);
  laVariazioni->setVisible(false);
  laRegistrazioni->setVisible(true);
  for (const char *name : {"acInsert", "acEdit", "acRefresh"})
    if (QAction *a = Action(QString::fromLatin1(name)))
      a->setVisible(false);
  connect(this, &TfrZunQuadroBase::cellaAttivata, this, [this] { doppioClickRep(); });
}

bool TfrZunQuadroRep::HasMesi(TZqClientDataSet &row) {
  for (int m = 1; m <= NumMesi; ++m)
    if (TZqField *f = row.FindField(u"IMESID"_s + nn(m)); f && f->AsInteger() >= 1)
      return true;
  return false;
}

int TfrZunQuadroRep::StatoCella() {
  if (!xqcMain->Active() || xqcMain->IsEmpty() || MeseCorrente < 1 || MeseCorrente > NumMesi)
    return 0;
  return xqcMain->FieldByName(u"IMESID"_s + nn(MeseCorrente))->AsInteger();
}

void TfrZunQuadroRep::UpdateWizardButtons() {
  if (!BottoneAvanti || Premuto)
    return;
  BottoneAvanti->setEnabled(MeseCorrente > 0 && ICOTIDCorrente > 0 && StatoCella() > 0);
}

void TfrZunQuadroRep::OpenTipoCompenso(int kind) {
  m_kind = kind;
  SetMesiAnno();
  PrepareMainQuery();
  SetMainParams();
  xqcMain->Open();
  UpdateWizardButtons();
}

int TfrZunQuadroRep::GetValore() {
  return 2;
}

void TfrZunQuadroRep::SetMainParams() {
  TfrZunQuadroBase::SetMainParams();
  xqcMain->SetParam(u"ICOTFONDAMENTALE"_s, m_kind);
}

void TfrZunQuadroRep::OpenValori() {
  TfrZunQuadroBase::OpenValori();
  xqcValori->SetParam(u"IDWGID"_s, TZunUtil::GetIstitutoId());
}

void TfrZunQuadroRep::FillRows(TZqClientDataSet &rows) {
  TfrZunQuadroBase::FillRows(rows);
  // The rows pruned are the grid's own: nothing is asked or written.
  auto beforeDelete = rows.BeforeDelete;
  rows.BeforeDelete = nullptr;
  rows.First();
  while (!rows.Eof()) {
    if (HasMesi(rows))
      rows.Next();
    else
      rows.Delete();
  }
  rows.BeforeDelete = beforeDelete;
}

void TfrZunQuadroRep::SelectionChanged() {
  UpdateWizardButtons();
}

void TfrZunQuadroRep::UpdateActions() {
  // The grid only chooses: it neither inserts nor edits.
  for (const char *name : {"acInsert", "acEdit"})
    if (QAction *a = Action(QString::fromLatin1(name)))
      a->setEnabled(false);
}

void TfrZunQuadroRep::doppioClickRep() {
  UpdateWizardButtons();
  if (BottoneAvanti && !Premuto && BottoneAvanti->isEnabled()) {
    Premuto = true;
    BottoneAvanti->click();
  }
}

void TfrZunQuadroRep::SetSelezione(int cotId, int month) {
  ICOTIDCorrente = cotId;
  MeseCorrente = month;
  if (xqcMain->Active() && xqcMain->Locate(u"ICOTID"_s, cotId))
    SelezionaCella(xqcMain->RecNo() - 1, month);
  ICOTIDCorrente = cotId;
  MeseCorrente = month;
  UpdateWizardButtons();
}

QString TfrZunQuadroRep::GetDescrSelezione(const QString &caption) {
  if (!xqcMain->Active())
    return caption;
  TZqQuery q;
  return caption + u": "_s + xqcMain->FieldByName(u"SCOTLDESC"_s)->AsString() + u" di "_s +
         TZunUtil::GetMeseDesc(MeseCorrente, q);
}

// ---- registrations

TfrZunQuadroRiep::TfrZunQuadroRiep(QWidget *parent) : TfrZunQuadroRep(parent) {
  setObjectName(u"frZunQuadroRiep"_s);
  QueryValori = u"QRY_RIEP_QUADRO_VAL"_s;
  CampoValore = u"IREGSID"_s;
}

void TfrZunQuadroRiep::PrepareMainQuery() {
  PrepareMainQueryNamed(u"QRY_RIEP_QUADRO"_s, QString());
}

// ---- the payslip wizard's grid: variations and registrations

TfrZunQuadroCed::TfrZunQuadroCed(QWidget *parent) : TfrZunQuadroRep(parent) {
  setObjectName(u"frZunQuadroCed"_s);
  QueryValori = u"QRY_CED_QUADRO_VAL"_s;
  CampoValore = u"IVARMID"_s;
  laVariazioni->setVisible(true);
}

bool TfrZunQuadroCed::LocateValore(int mese, TZqClientDataSet &row) {
  if (!TfrZunQuadroBase::LocateValore(mese, row))
    return false;
  const int cot = row.FieldByName(u"ICOTID"_s)->AsInteger();
  // Every variation of the month registered: the cell shows the registration.
  if (!xqcValoriAgg->Active() || !xqcValoriAgg->Locate(u"IMESID;ICOTID"_s, {mese, cot})) {
    row.FieldByName(u"IMESID"_s + nn(mese))->SetAsInteger(2);
    return false;
  }
  return true;
}

int TfrZunQuadroCed::GetValore() {
  return 1;
}

void TfrZunQuadroCed::PrepareMainQuery() {
  PrepareMainQueryNamed(u"QRY_VARM_QUADRO"_s, QString());
}

void TfrZunQuadroCed::OpenValori() {
  TfrZunQuadroRep::OpenValori();
  xqcValoriAgg->Close();
  TZunUtil::LoadCommandText(u"QRY_CED_QUADRO_VAL_REGS"_s, *xqcValoriAgg, u"EXECUTE"_s);
  xqcValoriAgg->SetParam(u"IDWGID"_s, TZunUtil::GetIstitutoId());
  xqcValoriAgg->SetParam(u"IANFID"_s, zunAnfIdCorrente());
  xqcValoriAgg->Open();
}

bool TfrZunQuadroCed::HasMesi(TZqClientDataSet &row) {
  // Basic pay and collaborators are paid from the salary data too: every type stays.
  if (Tipo() == 1 || Tipo() == 2)
    return true;
  return TfrZunQuadroRep::HasMesi(row);
}

void TfrZunQuadroCed::UpdateWizardButtons() {
  if (!BottoneAvanti || Premuto)
    return;
  const int family = xqcMain->Active() && !xqcMain->IsEmpty() && xqcMain->FindField(u"ICOSID"_s)
                         ? xqcMain->FieldByName(u"ICOSID"_s)->AsInteger()
                         : 0;
  BottoneAvanti->setEnabled(MeseCorrente > 0 && ICOTIDCorrente > 0 &&
                            (StatoCella() > 0 || family == 11000 || family == 10001));
}

// ---- advances

TfrZunQuadroRepAcc::TfrZunQuadroRepAcc(QWidget *parent) : TfrZunQuadroRep(parent) {
  setObjectName(u"frZunQuadroRepAcc"_s);
  QueryValori = u"QRY_ACCO_QUADRO_VAL"_s;
  CampoValore = u"IACCOID"_s;
  laRegistrazioni->setText(u"Acconti"_s);
}

void TfrZunQuadroRepAcc::PrepareMainQuery() {
  PrepareMainQueryNamed(u"QRY_VARM_QUADRO"_s, QString());
}

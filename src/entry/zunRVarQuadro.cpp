#include "zunRVarQuadro.h"
#include "ZqDBGrid.h"
#include "ZqDataSource.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "zunCContesto.h"
#include "zunFVarBase.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

// ---- one payroll record

TfrZunQuadroLiq::TfrZunQuadroLiq(QWidget *parent) : TfrZunQuadroBase(parent) {
  setObjectName(QStringLiteral("frZunQuadroLiq"));
  laVariazioni->setVisible(true);
  laRegistrazioni->setVisible(true);
}

bool TfrZunQuadroLiq::inFront() const {
  for (QWidget *w = parentWidget(); w; w = w->parentWidget())
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w))
      return !sub->mdiArea() || sub->mdiArea()->currentSubWindow() == sub;
  return true;
}

void TfrZunQuadroLiq::OpenMain(const QString &, const QVariant &key, bool force) {
  if (!Preparato) {
    SetMesiAnno();
    PrepareMainQuery();
    Preparato = true;
  }
  const int id = key.toInt();
  if (!force && xqcMain->Active() && !xqcMain->IsEmpty() && id == IACOMID)
    return;
  xqcMain->Close();
  IACOMID = id;
  SetMainParams();
  // Opening must not move the selection: the grid's source is let go meanwhile.
  const QSignalBlocker block(dsMain);
  xqcMain->Open();
  if (ICOTIDCorrente > 0 && MeseCorrente > 0 && xqcMain->Locate(QStringLiteral("ICOTID"), ICOTIDCorrente)) {
    // Only the window in front takes the focus: one behind it that catches up
    // with the person chosen elsewhere would otherwise come forward, and the
    // next double-click would land in it.
    if ((!CampoRicerca || QApplication::focusWidget() != CampoRicerca) && inFront())
      grQuadro->setFocus();
    SelezionaCella(xqcMain->RecNo() - 1, MeseCorrente);
  }
  emit dsMain->dataChanged();
}

void TfrZunQuadroLiq::OpenValori() {
  TfrZunQuadroBase::OpenValori();
  xqcValori->SetParam(QStringLiteral("IACOMID"), IACOMID);
}

void TfrZunQuadroLiq::FillRow(TZqClientDataSet &row) {
  if (TZqField *f = row.FindField(QStringLiteral("IACOMID")))
    f->SetAsInteger(IACOMID);
  TfrZunQuadroBase::FillRow(row);
}

// ---- the variations of a family

TfrZunVarQuadro::TfrZunVarQuadro(QWidget *parent) : TfrZunQuadroLiq(parent) {
  setObjectName(QStringLiteral("frZunVarQuadro"));
  QueryValori = QStringLiteral("QRY_VARM_QUADRO_VAL");
  CampoValore = QStringLiteral("IVARMID");
  SetActionHandler(QStringLiteral("acInsert"), [this] { ApriVariazione(); });
  SetActionHandler(QStringLiteral("acEdit"), [this] { ApriVariazione(); });
}

void TfrZunVarQuadro::SetDettaglio(const QString &className, int famiglia) {
  SetClasseForm(className);
  Famiglia = famiglia;
}

void TfrZunVarQuadro::PrepareMainQuery() {
  PrepareMainQueryNamed(QStringLiteral("QRY_VARM_QUADRO"), QStringLiteral(", 0 AS IACOMID"));
}

void TfrZunVarQuadro::SetMainParams() {
  TfrZunQuadroLiq::SetMainParams();
  xqcMain->SetParam(QStringLiteral("ICOTFONDAMENTALE"), Famiglia);
}

void TfrZunVarQuadro::OpenValori() {
  TfrZunQuadroLiq::OpenValori();
  xqcValoriAgg->Close();
  TZunUtil::LoadCommandText(QStringLiteral("QRY_REGS_STORICO_VAL"), *xqcValoriAgg, QStringLiteral("EXECUTE"));
  xqcValoriAgg->SetParam(QStringLiteral("IACOMID"), IACOMID);
  xqcValoriAgg->SetParam(QStringLiteral("IANFID"), zunAnfIdCorrente());
  xqcValoriAgg->Open();
}

int TfrZunVarQuadro::GetValore() {
  const int cot = xqcValori->FieldByName(QStringLiteral("ICOTID"))->AsInteger();
  const int mese = xqcValori->FieldByName(QStringLiteral("IMESID"))->AsInteger();
  int stato = xqcValoriAgg->Active() && xqcValoriAgg->Locate(QStringLiteral("ICOTID;IMESID"), {cot, mese}) ? 2 : 1;
  if (xqcValori->FieldByName(QStringLiteral("IVARMRIRPID"))->AsInteger() == 2)
    return stato + 16;
  if (xqcValori->FieldByName(QStringLiteral("LVARMCHIUSURA"))->AsInteger() == 1)
    return stato + 8;
  // More than one budget project in the month.
  const TZqBookmark where = xqcValori->GetBookmark();
  xqcValori->SetFilter(QStringLiteral("ICOTID=%1 AND IMESID=%2 AND IVPROID IS NOT NULL").arg(cot).arg(mese));
  xqcValori->SetFiltered(true);
  try {
    QVariant previous;
    for (xqcValori->First(); !xqcValori->Eof(); xqcValori->Next()) {
      const QVariant p = xqcValori->FieldByName(QStringLiteral("IVPROID"))->Value();
      if (previous.isValid() && p != previous) {
        stato += 4;
        break;
      }
      previous = p;
    }
  } catch (...) {
    xqcValori->SetFiltered(false);
    xqcValori->SetFilter(QString());
    throw;
  }
  // The month's id column takes the variation the computation ended on.
  const TZqBookmark ended = xqcValori->Eof() || xqcValori->IsEmpty() ? where : xqcValori->GetBookmark();
  xqcValori->SetFiltered(false);
  xqcValori->SetFilter(QString());
  xqcValori->GotoBookmark(ended);
  return stato;
}

int TfrZunVarQuadro::ApriVariazione() {
  TZqField *campo = GetCampoMese();
  if (!campo)
    return IACOMID;
  const int id = TfmzunVarBase::OpenVariazione(campo, GetClasseForm(), window() ? HelpContext : 0);
  if (OnVariazioneChiusa)
    OnVariazioneChiusa(id);
  if (xqcMain->Active())
    OpenMain(QStringLiteral("IACOMID"), id, true);
  return id;
}

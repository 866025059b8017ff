#include "zunFVami.h"
#include "ZqDBLookupEdit.h"
#include "ZqDataSource.h"
#include "ZqFormBuilder.h"
#include "ZqQueryCollection.h"
#include "zunRVami.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <memory>

TfmzunVami::TfmzunVami(QWidget *parent) : TfmZqOkCancDlg(parent) {
  setObjectName(QStringLiteral("fmzunVami"));
  setWindowTitle(QStringLiteral("Missioni"));
  frzunVami = new TfrzunVami(this);
  Form().Add(frzunVami, 1);
}

void TfmzunVami::showEvent(QShowEvent *event) {
  // Qt opens a dialog at no more than two thirds of the screen's width, which
  // squeezed the days abroad on a small screen: it takes the width its fields
  // ask for, within the screen.
  if (!event->spontaneous()) {
    const QScreen *room = screen() ? screen() : QGuiApplication::primaryScreen();
    const int wanted = qMin(sizeHint().width(), room ? room->availableGeometry().width() - 20 : sizeHint().width());
    if (width() < wanted)
      resize(wanted, height());
  }
  TfmZqOkCancDlg::showEvent(event);
  frzunVami->edViaggio->setFocus();
  TZqQueryCollection *ds = frzunVami->MainDataSet();
  if (ds->Active() && ds->State() == TZqDataSetState::Browse && !ds->IsEmpty())
    ds->Edit();
}

bool TfmzunVami::CanAccept() {
  // The field being left is taken first, then the row is written (a refusal
  // keeps the dialog open with what was typed).
  OkButton()->setFocus();
  TZqQueryCollection *ds = frzunVami->MainDataSet();
  if (ds->Active() && ds->State() != TZqDataSetState::Browse)
    frzunVami->MainSource()->Post();
  return true;
}

void TfmzunVami::reject() {
  TZqQueryCollection *ds = frzunVami->MainDataSet();
  if (ds->Active() && ds->State() != TZqDataSetState::Browse)
    ds->Cancel();
  TfmZqOkCancDlg::reject();
}

void TfmzunVami::Execute(TZqClientDataSet &variazione, QVariant &lordo) {
  std::unique_ptr<TfmzunVami> dlg(new TfmzunVami(QApplication::activeWindow()));
  dlg->frzunVami->Open(variazione);
  const int r = dlg->exec();
  TZqQueryCollection *ds = dlg->frzunVami->MainDataSet();
  if (r == QDialog::Accepted && ds->Active() && !ds->IsEmpty())
    lordo = QVariant::fromValue(ds->FieldByName(QStringLiteral("FVAMIMISSIONE"))->AsCurrency());
  dlg->frzunVami->CloseMain();
}

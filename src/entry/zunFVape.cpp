#include "zunFVape.h"
#include "MevUCampi.h"
#include "ZqDBGrid.h"
#include "ZqWaitCursor.h"
#include "zunRVape.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

using namespace campi;

TfmZunVape::TfmZunVape(QWidget *parent) : TfmZqOkCancDlg(parent) {
  setObjectName(QStringLiteral("fmZunVape"));
  setWindowTitle(QStringLiteral("Orari/Riduzioni"));
  OkButton()->setText(QStringLiteral("Applica"));
  frZunVape = new TfrZunVape(Body());
  auto *layout = qobject_cast<QVBoxLayout *>(Body()->layout());
  if (!layout)
    layout = new QVBoxLayout(Body());
  layout->addWidget(frZunVape);
  resize(792, 480);
}

TfmZunVape::~TfmZunVape() = default;

int TfmZunVape::Larghezza(int screenWidth) {
  return std::min(screenWidth - 20, 896);
}

bool TfmZunVape::CanAccept() {
  TZqWaitCursor wait;
  frZunVape->Applica();
  return true;
}

void TfmZunVape::done(int result) {
  // Periods not applied are dropped.
  if (result != QDialog::Accepted)
    frZunVape->ClosePeriodi();
  TfmZqOkCancDlg::done(result);
}

void TfmZunVape::showEvent(QShowEvent *event) {
  // The columns are laid out once the periods are loaded: widened past the
  // first width when they need it, within the screen.
  if (!event->spontaneous())
    zqWidenForColumns(*this, *frZunVape->Grid());
  TfmZqOkCancDlg::showEvent(event);
}

bool TfmZunVape::Execute(TZqClientDataSet &variation, TZqClientDataSet &person, TdmZunFondCalcola &fond) {
  TfmZunVape dlg;
  dlg.frZunVape->OpenPeriodi(intOpt(variation, QStringLiteral("IVARMID")), person, variation, fond);
  if (QScreen *screen = QGuiApplication::primaryScreen())
    dlg.resize(Larghezza(screen->availableGeometry().width()), dlg.height());
  return dlg.exec() == QDialog::Accepted;
}

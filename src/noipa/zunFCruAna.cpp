#include "zunFCruAna.h"

#include "zunRCruAnaCat.h"
#include "zunRCruAnni.h"

#include "ZqApplication.h"
#include "ZqClassRegistry.h"
#include "ZqWaitCursor.h"

#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

TfrZunCruAnaGrafici::TfrZunCruAnaGrafici(QWidget *parent) : QWidget(parent) {
  auto *lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  auto *split = new QSplitter(Qt::Vertical, this);
  frEta = new TfrzunCruEta(split);
  frStab = new TfrzunCruStab(split);
  split->addWidget(frEta);
  split->addWidget(frStab);
  lay->addWidget(split);
}

void TfrZunCruAnaGrafici::Load(bool docenti) {
  TZqWaitCursor attesa;
  frEta->Load(docenti);
  frStab->Load(docenti);
}

TfmZunCruAna::TfmZunCruAna(QWidget *parent) : TfmZqChildGen(parent) {
  setWindowTitle(QStringLiteral("Cruscotto anagrafico"));
  setWindowState(windowState() | Qt::WindowMaximized);
  pcPagine = new QTabWidget(this);
  frCat = new TfrzunCruAnaCat(pcPagine);
  frDocenti = new TfrZunCruAnaGrafici(pcPagine);
  frNonDocenti = new TfrZunCruAnaGrafici(pcPagine);
  pcPagine->addTab(frCat, QStringLiteral("Iper-cubi"));
  pcPagine->addTab(frDocenti, QStringLiteral("Docenti"));
  pcPagine->addTab(frNonDocenti, QStringLiteral("Non docenti"));
  Form().Add(pcPagine, 1);
  connect(pcPagine, &QTabWidget::currentChanged, this, [this](int i) { caricaPagina(i); });
  // The first page loads once the window is on screen.
  QMetaObject::invokeMethod(
      this, [this] { caricaPagina(pcPagine->currentIndex()); }, Qt::QueuedConnection);
}

void TfmZunCruAna::Register() {
  zqRegisterClass(QStringLiteral("TfmZunCruAna"), [](QWidget *p) { return new TfmZunCruAna(p); });
}

void TfmZunCruAna::caricaPagina(int index) {
  zqRunGuarded([&] {
    switch (index) {
    case 0: {
      TZqWaitCursor attesa;
      frCat->Load();
      break;
    }
    case 1:
      frDocenti->Load(true);
      break;
    case 2:
      frNonDocenti->Load(false);
      break;
    default:
      break;
    }
  });
}

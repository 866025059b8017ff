#include "zunFCruPro.h"

#include "zunRCruPro.h"
#include "zunRCruSpesaPer.h"

#include "ZqApplication.h"
#include "ZqChart.h"
#include "ZqClassRegistry.h"
#include "ZqWaitCursor.h"
#include "ZunUUtil.h"

#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

TfrZunCruProGrafici::TfrZunCruProGrafici(QWidget *parent) : QWidget(parent) {
  auto *lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  pcSchede = new QTabWidget(this);
  pcSchede->setDocumentMode(true);
  auto *progetti = new QSplitter(Qt::Vertical, pcSchede);
  frSpesa = new TfrzunCruProSpesa(progetti);
  frBen = new TfrzunCruProBen(progetti);
  progetti->addWidget(frSpesa);
  progetti->addWidget(frBen);
  auto *gruppi = new QSplitter(Qt::Vertical, pcSchede);
  frSpesaPer1 = new TfrzunCruSpesaPer(gruppi);
  frSpesaPer2 = new TfrzunCruSpesaPer(gruppi);
  gruppi->addWidget(frSpesaPer1);
  gruppi->addWidget(frSpesaPer2);
  pcSchede->addTab(progetti, QStringLiteral("Spesa e beneficiari per progetto"));
  pcSchede->addTab(gruppi, QString());
  lay->addWidget(pcSchede);
}

void TfrZunCruProGrafici::Load(bool docenti, TZqClientDataSet &righe) {
  Load(docenti, righe, AnnoFinanziarioCorrente->Id(), TZunUtil::GetIstitutoId());
}

void TfrZunCruProGrafici::Load(bool docenti, TZqClientDataSet &righe, int anfId, int dwgId) {
  TZqWaitCursor attesa;
  pcSchede->setTabText(1, docenti ? QStringLiteral("Spesa per dipartimento/insegnamento")
                                  : QStringLiteral("Spesa per ufficio/mansione"));
  frSpesaPer1->dbcCru->SetTitle(
      {docenti ? QStringLiteral("Spesa per dipartimento") : QStringLiteral("Spesa per ufficio")});
  frSpesaPer2->dbcCru->SetTitle(
      {docenti ? QStringLiteral("Spesa per insegnamento") : QStringLiteral("Spesa per mansione")});
  frSpesa->Init(docenti, righe, anfId, dwgId);
  frBen->Init(docenti, righe, anfId, dwgId);
  const auto sql = [](const char *nome) {
    return TZunUtil::GetSql(QString::fromLatin1(nome), QStringLiteral("EXECUTE"));
  };
  if (docenti) {
    frSpesaPer1->Init(true, righe, QString(), false, sql("QRY_CRU_PRO_DIPA_ELE"), QStringLiteral("IDIPAID"), anfId,
                      dwgId);
    frSpesaPer2->Init(true, righe, QString(), false, sql("QRY_CRU_PRO_MATI_ELE"), QStringLiteral("IMATIID"), anfId,
                      dwgId);
  } else {
    frSpesaPer1->Init(false, righe, QString(), false, sql("QRY_CRU_PRO_UFF_ELE"), QStringLiteral("IUFFID"), anfId,
                      dwgId);
    frSpesaPer2->Init(false, righe, QString(), false, sql("QRY_CRU_PRO_MANS_ELE"), QStringLiteral("IMANSID"), anfId,
                      dwgId);
  }
}

TfmZunCruPro::TfmZunCruPro(QWidget *parent) : TfmZqChildGen(parent) {
  setWindowTitle(QStringLiteral("Cruscotto progetti"));
  setWindowState(windowState() | Qt::WindowMaximized);
  pcPagine = new QTabWidget(this);
  frPro = new TfrzunCruPro(pcPagine);
  frDocenti = new TfrZunCruProGrafici(pcPagine);
  frNonDocenti = new TfrZunCruProGrafici(pcPagine);
  pcPagine->addTab(frPro, QStringLiteral("Iper-cubi"));
  pcPagine->addTab(frDocenti, QStringLiteral("Docenti"));
  pcPagine->addTab(frNonDocenti, QStringLiteral("Non docenti"));
  Form().Add(pcPagine, 1);
  connect(pcPagine, &QTabWidget::currentChanged, this, [this](int i) { caricaPagina(i); });
  QMetaObject::invokeMethod(
      this, [this] { caricaPagina(pcPagine->currentIndex()); }, Qt::QueuedConnection);
}

void TfmZunCruPro::Register() {
  zqRegisterClass(QStringLiteral("TfmZunCruPro"), [](QWidget *p) { return new TfmZunCruPro(p); });
}

void TfmZunCruPro::caricaPagina(int index) {
  zqRunGuarded([&] {
    switch (index) {
    case 0:
      frPro->Load();
      // A stopped load leaves rows without figures: the window goes.
      if (frPro->Interrotto())
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
      break;
    case 1:
      frDocenti->Load(true, *frPro->cdsCru);
      break;
    case 2:
      frNonDocenti->Load(false, *frPro->cdsCru);
      break;
    default:
      break;
    }
  });
}

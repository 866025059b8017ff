#include "zunRQuadroAcconti.h"
#include "ZqDBGrid.h"
#include "ZqQueryCollection.h"
#include "ZqWaitCursor.h"
#include "ZunUUtil.h"
#include "zunRAcconti.h"

#include <QAction>
#include <QLabel>

TfrZunQuadroAcconti::TfrZunQuadroAcconti(QWidget *parent) : TfrZunQuadroBase(parent) {
  setObjectName(QStringLiteral("frZunQuadroAcconti"));
  QueryValori = QStringLiteral("QRY_ACCO_QUADRO_VAL");
  CampoValore = QStringLiteral("IACCOID");
  // Only "Acconti", in the variation colour, where "Registrazioni" stands.
  laRegistrazioni->setText(QStringLiteral("Acconti"));
  laRegistrazioni->setStyleSheet(laVariazioni->styleSheet());
  laVariazioni->setVisible(false);
  // Advances are typed in the list below: only "&Modifica" stays, and takes the office there.
  acInsert->setVisible(false);
  SetActionHandler(QStringLiteral("acEdit"), [this] {
    if (Acconti)
      Acconti->grFrame->setFocus();
  });
}

void TfrZunQuadroAcconti::PrepareMainQuery() {
  PrepareMainQueryNamed(QStringLiteral("QRY_VARM_QUADRO"), QString());
}

void TfrZunQuadroAcconti::SetMainParams() {
  TfrZunQuadroBase::SetMainParams();
  xqcMain->SetParam(QStringLiteral("ICOTFONDAMENTALE"), 3);
}

void TfrZunQuadroAcconti::OpenValori() {
  TfrZunQuadroBase::OpenValori();
  xqcValori->SetParam(QStringLiteral("IDWGID"), TZunUtil::GetIstitutoId());
}

void TfrZunQuadroAcconti::SelectionChanged() {
  if (!Acconti || ICOTIDCorrente <= 0 || MeseCorrente <= 0)
    return;
  TZqWaitCursor wait;
  Acconti->ApriAcconti(ICOTIDCorrente, MeseCorrente);
}

void TfrZunQuadroAcconti::Collega(TfrZunAcconti *acconti) {
  if (!m_preparato) {
    SetMesiAnno();
    PrepareMainQuery();
    m_preparato = true;
  }
  Acconti = acconti;
  SetMainParams();
  MeseCorrente = 1;
  xqcMain->Open();
  if (!xqcMain->IsEmpty())
    SelezionaCella(0, 1);
}

void TfrZunQuadroAcconti::FrameEnter() {
  TfrZunQuadroBase::FrameEnter();
  AggiornaSeModificato();
}

void TfrZunQuadroAcconti::AggiornaSeModificato() {
  if (Acconti && Acconti->Modificato) {
    Acconti->Modificato = false;
    const int cot = ICOTIDCorrente, mese = MeseCorrente;
    xqcMain->Close();
    SetMainParams();
    xqcMain->Open();
    if (xqcMain->Locate(QStringLiteral("ICOTID"), cot))
      SelezionaCella(xqcMain->RecNo() - 1, mese);
  }
}

#include "zunF24Dialoghi.h"
#include "ZqClassRegistry.h"
#include "ZunF24ScegliOrigine.h"
#include "zunF24EPTesta.h"
#include "zunF24FileTele.h"
#include "zunF24Param.h"
#include "zunF24Testa.h"
#include "zunF24WizMan.h"
#include "zunF24WizVersa.h"
#include "zunFPlusVersaSel.h"
#include "zunMPlusF24EP.h"

#include <QApplication>

bool TF24DialoghiUI::ScegliOrigine(bool &daMandati) {
  return TfmZunF24ScegliOrigine::Scegli(daMandati);
}

bool TF24DialoghiUI::ScegliLiquidazioni(TdmZunPlusF24 *modulo) {
  return TfmZunPlusVersaSel::Execute(modulo, false);
}

bool TF24DialoghiUI::ScegliMandati(TZqClientDataSet *mandati) {
  return TfmZunF24Wiz::Scegli([] { return new TfmZunF24WizMan(QApplication::activeWindow()); }, mandati);
}

bool TF24DialoghiUI::ScegliVersamenti(TZqClientDataSet *versamenti, bool tutti) {
  auto pagina = [] { return new TfmZunF24WizVersa(QApplication::activeWindow()); };
  return tutti ? TfmZunF24Wiz::ScegliTutti(pagina, versamenti) : TfmZunF24Wiz::Scegli(pagina, versamenti);
}

bool TF24DialoghiUI::ModificaTesta(TdmZunPlusF24 *modulo, TZqClientDataSet *testa, int modo) {
  if (qobject_cast<TdmZunPlusF24EP *>(modulo))
    return TfmZunF24EPTesta::Modifica(testa, modo);
  return TfmZunF24Testa::Modifica(testa, modo);
}

void zunRegisterF24Forms() {
  static TF24DialoghiUI dialoghi;
  if (!TdmZunPlusF24::DialoghiInstallati())
    TdmZunPlusF24::SetDialoghi(&dialoghi);
  zqRegisterClass(QStringLiteral("TfmZunF4FileTele"), [](QWidget *parent) { return new TfmZunF4FileTele(parent); });
  zqRegisterClass(QStringLiteral("TfmVubParam"), [](QWidget *parent) { return new TfmVubParam(parent); });
}

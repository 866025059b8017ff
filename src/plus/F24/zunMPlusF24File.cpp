// The telematic file of a form: the record builders, the records in their
// order, the folder and the writing of the .T24 file.
#include "MevCExcept.h"
#include "zunMPlusF24.h"
#include "zunMPlusF24EP.h"

namespace {
[[noreturn]] void nonDisponibile() {
  throw EMevWarning(QStringLiteral("La creazione del file telematico F24 non è ancora disponibile"));
}
} // namespace

void TdmZunPlusF24::CreateTracciati() {
  nonDisponibile();
}

void TdmZunPlusF24::BuildRecords() {
  nonDisponibile();
}

int TdmZunPlusF24::RigheSezione(int) {
  nonDisponibile();
}

QString TdmZunPlusF24::GetCartellaF24() const {
  nonDisponibile();
}

void TdmZunPlusF24::ScriviFileTelematico() {
  nonDisponibile();
}

void TdmZunPlusF24EP::CreateTracciati() {
  nonDisponibile();
}

void TdmZunPlusF24EP::BuildRecords() {
  nonDisponibile();
}

#include "zunMPlusF24EP.h"
#include "ZqDataSet.h"

const char *const TdmZunPlusF24EP::IbanDefault = "IT92K0100003245000000001777";

TdmZunPlusF24EP::TdmZunPlusF24EP(QObject *owner) : TdmZunPlusF24(owner) {
  cdsTot = new TZqClientDataSet(this);
  cdsTot->setObjectName(QStringLiteral("cdsTot"));
}

TdmZunPlusF24EP::~TdmZunPlusF24EP() = default;
#include "MevCExcept.h"

namespace {
[[noreturn]] void daFare() {
  throw EMevWarning(QStringLiteral("Funzione non ancora disponibile"));
}
} // namespace

bool TdmZunPlusF24EP::EditTesta(int) {
  daFare();
}
QString TdmZunPlusF24EP::GetTipoModello() const {
  return QStringLiteral("F24EP");
}
QString TdmZunPlusF24EP::GetSqlInsertTesta() const {
  daFare();
}
void TdmZunPlusF24EP::SetDefaultTesta() {
  daFare();
}
void TdmZunPlusF24EP::ImpaginaRighe() {
  daFare();
}
void TdmZunPlusF24EP::CheckRiga() {
  daFare();
}
QString TdmZunPlusF24EP::GetDescrizioneRiga(TZqClientDataSet *) const {
  daFare();
}
QString TdmZunPlusF24EP::GetNomeSezione(int) const {
  daFare();
}
QString TdmZunPlusF24EP::GetCartellaDefault() const {
  daFare();
}
QString TdmZunPlusF24EP::NomeMese(const QString &) {
  daFare();
}

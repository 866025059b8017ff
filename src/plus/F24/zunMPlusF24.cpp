#include "zunMPlusF24.h"
#include "MevCExcept.h"
#include "ZqDataSet.h"

namespace {
TF24Dialoghi *g_dialoghi = nullptr;
}

TdmZunPlusF24::TdmZunPlusF24(QObject *owner) : TdmZunPlusVersaBase(owner) {
  auto crea = [this](const char *nome) {
    auto *ds = new TZqClientDataSet(this);
    ds->setObjectName(QString::fromLatin1(nome));
    return ds;
  };
  cdsF24Testa = crea("cdsF24Testa");
  cdsF24Righe = crea("cdsF24Righe");
  cdsVersa = crea("cdsVersa");
  cdsMandati = crea("cdsMandati");
  cdsF24Rel = crea("cdsF24Rel");
}

TdmZunPlusF24::~TdmZunPlusF24() = default;

void TdmZunPlusF24::SetDialoghi(TF24Dialoghi *dialoghi) {
  g_dialoghi = dialoghi;
}
TF24Dialoghi *TdmZunPlusF24::Dialoghi() {
  return g_dialoghi;
}

namespace {
[[noreturn]] void daFare() {
  throw EMevWarning(QStringLiteral("Funzione non ancora disponibile"));
}
} // namespace

TdmZunPlusF24 *TdmZunPlusF24::Crea(int) {
  daFare();
}
bool TdmZunPlusF24::Esegui(int, int, int &) {
  daFare();
}
bool TdmZunPlusF24::EseguiInTransazione(int, int &) {
  daFare();
}
bool TdmZunPlusF24::EseguiOperazione(int, int &) {
  daFare();
}
void TdmZunPlusF24::ApriModello(int) {
  daFare();
}
bool TdmZunPlusF24::EditTesta(int) {
  daFare();
}
QString TdmZunPlusF24::GetTipoModello() const {
  return QStringLiteral("F24");
}
QString TdmZunPlusF24::GetSqlInsertTesta() const {
  daFare();
}
void TdmZunPlusF24::SetDefaultTesta() {}
void TdmZunPlusF24::ImpaginaRighe() {
  daFare();
}
void TdmZunPlusF24::CheckRiga() {
  daFare();
}
QString TdmZunPlusF24::GetDescrizioneRiga(TZqClientDataSet *) const {
  daFare();
}
QString TdmZunPlusF24::GetNomeSezione(int) const {
  daFare();
}
QString TdmZunPlusF24::GetCartellaDefault() const {
  daFare();
}
void TdmZunPlusF24::BuildCondizione(QString &) {
  daFare();
}
void TdmZunPlusF24::GetLeftJoin(QString &) {
  daFare();
}
void TdmZunPlusF24::GetCondizione(QString &) {
  daFare();
}
bool TdmZunPlusF24::LeggiContesto() {
  daFare();
}
bool TdmZunPlusF24::ScegliVersamenti() {
  daFare();
}
bool TdmZunPlusF24::CaricaDaLiquidazioni() {
  daFare();
}
bool TdmZunPlusF24::CaricaDaMandati() {
  daFare();
}
bool TdmZunPlusF24::CaricaDaIva() {
  daFare();
}
void TdmZunPlusF24::CreaTesta() {
  daFare();
}
void TdmZunPlusF24::ApriTesta() {
  daFare();
}
void TdmZunPlusF24::ScriviTesta() {
  daFare();
}
void TdmZunPlusF24::ApriRighe() {
  daFare();
}
void TdmZunPlusF24::ImportaVersamenti() {
  daFare();
}
bool TdmZunPlusF24::TrovaRiga() {
  daFare();
}
void TdmZunPlusF24::ImpostaDebitoCredito() {
  daFare();
}
void TdmZunPlusF24::ScriviRighe() {
  daFare();
}
void TdmZunPlusF24::ScriviLegami() {
  daFare();
}
void TdmZunPlusF24::SegnaOrigine() {
  daFare();
}
QString TdmZunPlusF24::ComponiTitolo(const QString &, const QDate &, int) {
  daFare();
}
QString TdmZunPlusF24::CopiaDa(const QString &, int, int) {
  daFare();
}
void TdmZunPlusF24::CreaDataSetRighe() {
  daFare();
}
void TdmZunPlusF24::CompletaRiga() {
  daFare();
}

#include "zunCCalcolaAnno.h"
#include "MevCExcept.h"
#include "MevCRitenute.h"
#include "MevCTipiNomina.h"
#include "MevUCalcolaEnpals.h"
#include "ZqDataSet.h"

using namespace Qt::StringLiterals;

TZunCalcolaAnno *CalcolaAnnoCorrente = nullptr;

double TZunCalcolaAnno::GetAliquotaContributo(TZqClientDataSet &person, int kind, int month) {
  double rate = 0.0;
  switch (kind) {
  case CONTRIBUTO_IRAP:
    rate = person.FieldByName(u"FACOMIRAP"_s)->AsFloat();
    break;
  case CONTRIBUTO_INPS:
    rate = person.FieldByName(u"FACOMINPS"_s)->AsFloat();
    if (TMevCalcolaEnpals::GetCategoriaEnpals(person) > ENPALS_NON_ISCRITTO) {
      if (rate > 0.0)
        throw EMevWarning(u"Non è possibile essere soggetti ad ex ENPALS ed INPS contemporaneamente"_s);
      if (person.FieldByName(u"ITNOID"_s)->AsInteger() == TNO_COCOCO)
        throw EMevWarning(u"Non è possibile assoggettare ex ENPALS a collaboratori"_s);
    }
    break;
  case CONTRIBUTO_INAIL:
    rate = person.FieldByName(u"FACOMINAIL"_s)->AsFloat();
    break;
  default:
    return 0.0;
  }
  if (IsINPSAggiuntivaDovuta(person, month, kind))
    rate += GetAliquotaINPSAggiuntiva();
  return rate;
}

double TZunCalcolaAnno::GetAliquotaINPSAggiuntiva() {
  return 0.0;
}
bool TZunCalcolaAnno::IsINPSAggiuntivaDovuta(TZqClientDataSet &, int, int) {
  return false;
}
double TZunCalcolaAnno::GetAliquotaINPSColl(int, double rate) {
  return rate;
}

void TZunCalcolaAnno::GetFiltroGruppiComr(QString &text) {
  text = u" AND COMR.ICOMRGRUPPO IN (%1,%2)"_s.arg(1).arg(2);
}

void TZunCalcolaAnno::ApplyAssegnoUnico(int, int &, int &, int &) {}

int TZunCalcolaAnno::GetTipoContributo(int ritenuta) {
  switch (ritenuta) {
  case RICE_COD_IRAP:
    return CONTRIBUTO_IRAP;
  case RICE_COD_INPS_OI:
  case RICE_COD_INPS_PT:
    return CONTRIBUTO_INPS;
  default:
    return 0;
  }
}

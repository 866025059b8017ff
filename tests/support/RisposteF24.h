#pragma once
// The user's answers to the F24 operation, as the office gives them: from the
// settlements, the settlements of one month, every payment line ticked, the
// header as proposed (or with the payment date the office types).
#include "ZqDataSet.h"
#include "zunMPlusF24.h"

#include <QDate>
#include <QString>

namespace paveno::test {

// Every line of the list ticked, as "Seleziona tutti" does, and only those kept.
inline bool SpuntaTutte(TZqClientDataSet *ds) {
  for (ds->First(); !ds->Eof(); ds->Next()) {
    ds->Edit();
    ds->FieldByName(QStringLiteral("ICHECKED"))->SetAsInteger(1);
    ds->Post();
  }
  ds->SetFilter(QStringLiteral("iChecked=1"));
  ds->SetFiltered(true);
  return !ds->IsEmpty();
}

class RisposteF24 : public TF24Dialoghi {
public:
  int mese = 3;
  QDate versamento; // typed in the header when given
  bool ScegliOrigine(bool &daMandati) override {
    daMandati = false;
    return true;
  }
  bool ScegliLiquidazioni(TdmZunPlusF24 *modulo) override {
    TZqClientDataSet *p = modulo->Parametri();
    p->FieldByName(QStringLiteral("IMESID_DA"))->SetAsInteger(mese);
    p->FieldByName(QStringLiteral("IMESID_A"))->SetAsInteger(mese);
    for (const char *f : {"CO_FONDAMENTALI", "CO_ACCESSORI", "CO_COCOCO"})
      p->FieldByName(QString::fromLatin1(f))->SetAsBoolean(true);
    for (const char *f : {"ICOTID", "GRUPPO", "IVPROID"})
      p->FieldByName(QString::fromLatin1(f))->SetAsInteger(0);
    return true;
  }
  bool ScegliMandati(TZqClientDataSet *) override { return false; }
  bool ScegliVersamenti(TZqClientDataSet *ds, bool) override { return SpuntaTutte(ds); }
  bool ModificaTesta(TdmZunPlusF24 *, TZqClientDataSet *testa, int) override {
    if (!versamento.isValid())
      return true;
    if (testa->State() == TZqDataSetState::Browse)
      testa->Edit();
    testa->FieldByName(QStringLiteral("DF24TVERSAMENTO"))->SetAsDate(versamento);
    return true;
  }
};

} // namespace paveno::test

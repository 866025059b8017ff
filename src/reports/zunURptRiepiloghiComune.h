#pragma once
// What the units of TzunRiepiloghiLiq share: the field helpers they all use and
// the figures of a page of the withholding summaries. Private to those units.

#include "zunURptRiepiloghi.h"

#include "MevUCalcoli.h"
#include "ZqDataSet.h"
#include "ZqDisplayFormat.h"
#include "ZqQuery.h"
#include "ZunUUtil.h"

#include <QHash>
#include <QPair>
#include <QStringList>

#include <array>
#include <map>
#include <vector>

namespace riep {

inline Currency cur(TZqClientDataSet &ds, const QString &name) {
  TZqField *f = ds.FindField(name);
  return f ? f->AsCurrency() : Currency();
}
inline void setCur(TZqClientDataSet &ds, const QString &name, Currency v) {
  ds.FieldByName(name)->SetAsCurrency(v);
}
// a - b, or 0 when that is negative.
inline Currency positiva(Currency a, Currency b) {
  return TMevCalcola::CalcDifferenzaPositiva(b, a);
}
inline Currency floor0(Currency v) {
  return v < Currency() ? Currency() : v;
}
inline Currency curVal(const TZqQuery &q, const QString &column) {
  return Currency::fromVariant(q.Value(column));
}

// The employee row's codes as printed: the staff code without its leading
// zeros, and the tax code. The row is being edited.
inline void codiciDipendente(TZqClientDataSet &d) {
  d.FieldByName(QStringLiteral("Codice_Anagrafico"))
      ->SetAsString(TZunUtil::NormalizeInteger(d.FieldByName(QStringLiteral("SANACAGCODE"))->AsString()));
  d.FieldByName(QStringLiteral("Codice_Fiscale"))->SetValue(d.FieldByName(QStringLiteral("SANACODFISCALE"))->Value());
}

inline QString testoAliquota(double rate) {
  return zqFormatFloat(rate, QStringLiteral("0.00"));
}

} // namespace riep

struct TzunRiepiloghiLiq::Figure {
  bool found = false; // the employee has lines of the type
  int regsId = 0;
  int tvcoDip = 0; // accounting kind of the employee side (3: tax)
  Currency imponibileDip, deduzioni, caricoDip, detrazioni, imponibileAmm, caricoAmm;
  double aliquotaDip = 0, percImpDip = 0, aliquotaAmm = 0, percImpAmm = 0;
  QVariant settimane, giorni, ore; // INPS
  bool congTrovato = false;        // the registration has a year-end adjustment row
  Currency conguagli[4];           // IRPEF, municipal, provincial, regional
  bool regioneTrovata = false;
  int repaId = 0, repaCodice = 0;
  QVariant repaDescrizione;
  bool indirizzoTrovato = false;
  QString codiceCatastale;
  QVariant comune;
};

struct TzunRiepiloghiLiq::Pagina {
  QVariant progetto;
  // The page's employees in listing order: their columns as the statement gives them, and
  // their region and residence.
  QStringList colonne;
  struct Dipendente {
    QVector<QVariant> valori;
    int acomId = 0;
    Figure luogo; // region and municipality only
  };
  std::vector<Dipendente> dipendenti;
  // The figures by type and employee (for basic pay, of the employee's first registration).
  QHash<QPair<int, int>, Figure> figure;
  // The page's year-end adjustment rows by registration.
  QHash<int, std::array<Currency, 4>> conguagli;
  // The IRPEF taxable of each employee over the page's registrations.
  QHash<int, Currency> imponibileIrpef;
  // The withholding lines of the page, by type: what the line query sums, from the same rows.
  struct Linea {
    QVariant ordine, descrizione, descrizioneBreve;
    qint64 righe = 0;
    Currency imponibileDip, imponibileAmm, caricoDip, caricoAmm;
  };
  std::map<int, Linea> linee;
};

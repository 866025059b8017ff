// Withholding lines of a variation: taxables from the grid, rates, amounts, the
// collaborators' thirds, the tax lines and the net.
#include "CalcTestSupport.h"
#include "MevCExcept.h"
#include "MevCRitenute.h"
#include "MevCTipiNomina.h"
#include "zunUCalcoli.h"

using namespace calctest;

namespace {

const TzunCalcola &cls() {
  return TzunCalcola::Classe();
}

TEST(ImponibileDaGriglia, TaxablesFromTheGridRow) {
  auto lines = righe();
  addRiga(*lines, RICE_COD_INPDAP);
  addRiga(*lines, RICE_COD_INPS_OI);
  auto grid = griglia({{RICE_COD_INPDAP, 100, 100, 2}, {RICE_COD_INPS_OI, 50, 50, 4}});

  vai(*lines, RICE_COD_INPDAP);
  lines->Edit();
  TMevCalcola::SetImponibileDaGriglia(*lines, *grid, 0, E("1234.567"));
  lines->Post();
  EXPECT_EQ(imp(*lines, 2, "FVARRIMPONIBILE"), E("1234.57"));
  EXPECT_EQ(imp(*lines, 2), E("1234.57"));
  EXPECT_EQ(imp(*lines, 2, "FVARRIMPONIBILEAMM"), E("1234.57"));

  // Four decimals leave the taxable as it is: 50 % of 1000.0101 is 500.00505 -> 500.0051.
  vai(*lines, RICE_COD_INPS_OI);
  lines->Edit();
  TMevCalcola::SetImponibileDaGriglia(*lines, *grid, 0, E("1000.0101"));
  lines->Post();
  EXPECT_EQ(imp(*lines, 3, "FVARRIMPONIBILE"), E("1000.0101"));
  EXPECT_EQ(imp(*lines, 3), E("500.0051"));
  EXPECT_DOUBLE_EQ(lines->FieldByName(QStringLiteral("FVARRPERCIMPDIP"))->AsFloat(), 50.0);
}

TEST(ImponibileDaGriglia, WithoutAGridRowTheLineHasNoTaxable) {
  auto lines = righe();
  addRiga(*lines, RICE_COD_INPS_OI, 9.19, 23.81, E("800"));
  addRiga(*lines, RICE_COD_INPDAP, 8.8, 24.2, E("800"));
  auto grid = griglia({});
  for (int code : {RICE_COD_INPS_OI, RICE_COD_INPDAP}) {
    vai(*lines, code);
    lines->Edit();
    TMevCalcola::SetImponibileDaGriglia(*lines, *grid, 0, E("1000.005"));
    lines->Post();
  }
  EXPECT_EQ(imp(*lines, 3, "FVARRIMPONIBILE"), E("0"));
  EXPECT_EQ(imp(*lines, 3), E("0"));
  // INPDAP and Fondo Credito show what they would have applied to, unrounded.
  EXPECT_EQ(imp(*lines, 2, "FVARRIMPONIBILE"), E("1000.005"));
  EXPECT_EQ(imp(*lines, 2), E("0"));
}

TEST(RitenuteSempre, OneInpsLinePerRegimeFromTheFullTimeRow) {
  auto grid = griglia({{RICE_COD_INPS_OI, 100, 100, 2}, {RICE_COD_INPDAP, 100, 100, 2}});
  for (int partTime : {0, 1}) {
    auto lines = righe();
    addRiga(*lines, RICE_COD_INPS_OI);
    addRiga(*lines, RICE_COD_INPS_PT);
    addRiga(*lines, RICE_COD_INPDAP);
    auto var = variazione();
    var->Edit();
    var->FieldByName(QStringLiteral("LVARMPARTTIME"))->SetAsInteger(partTime);
    var->Post();
    TMevCalcola::ApplyRitenuteSempre(*lines, *grid, E("1500"), *var);
    EXPECT_EQ(imp(*lines, RICE_COD_INPS_PT), partTime ? E("1500") : E("0")) << partTime;
    EXPECT_EQ(imp(*lines, RICE_COD_INPS_OI), partTime ? E("0") : E("1500")) << partTime;
    EXPECT_EQ(imp(*lines, RICE_COD_INPDAP), E("1500")) << partTime;
  }
}

// The client pays two thirds and the collaborator one third of the contribution.
TEST(GestioneSeparata, CollaboratorThirds) {
  struct Case {
    int code;
    double rate;
    const char *base, *dip, *amm;
  } cases[] = {
      {RICE_COD_INPS_OI, 33, "1000", "110.00", "220.00"},   // 330.00 / 3
      {RICE_COD_INPS_COLL, 33, "1000", "111.10", "222.20"}, // 330.00 x 1.01 = 333.30
      // 2025, collaborator without another scheme: 33 IVS + 2.03 = 35.03 per cent;
      // 350.30 / 3 = 116.766.. -> 116.77, the client 350.30 - 116.77.
      {RICE_COD_INPS_OI, 35.03, "1000", "116.77", "233.53"},
      // 24 per cent of 1234.56 = 296.2944; 296.29 / 3 = 98.763.. -> 98.76; 296.2944 - 98.76.
      {RICE_COD_INPS_OI, 24, "1234.56", "98.76", "197.5344"},
  };
  auto person = persona(TNO_COCOCO);
  for (const auto &c : cases) {
    auto lines = righe();
    addRiga(*lines, c.code, 0, c.rate, E(c.base));
    vai(*lines, c.code);
    lines->Edit();
    Currency irpef = E("1000");
    cls().CalcRitenuta(*lines, *person, E("0"), true, irpef);
    lines->Post();
    EXPECT_EQ(rit(*lines, c.code), E(c.dip)) << c.rate << " " << c.base;
    EXPECT_EQ(rit(*lines, c.code, false), E(c.amm)) << c.rate << " " << c.base;
    EXPECT_DOUBLE_EQ(lines->FieldByName(QStringLiteral("FVARRALIQUOTADIP"))->AsFloat(), c.rate);
    EXPECT_DOUBLE_EQ(lines->FieldByName(QStringLiteral("FVARRPERCIMPDIP"))->AsFloat(), 33.333);
    EXPECT_DOUBLE_EQ(lines->FieldByName(QStringLiteral("FVARRPERCIMPAMM"))->AsFloat(), 66.666);
    // The collaborator's share reduces the IRPEF taxable.
    EXPECT_EQ(irpef, E("1000") - E(c.dip));
  }
}

TEST(GestioneSeparata, OccasionalWorkerUsesTheInpsBaseGiven) {
  auto person = persona(TNO_AUTONOMO_OCC);
  auto lines = righe();
  addRiga(*lines, RICE_COD_INPS_OI, 0, 33, E("2000"));
  vai(*lines, RICE_COD_INPS_OI);
  lines->Edit();
  Currency irpef = E("2000");
  // Only 600.00 of the payment is above the yearly threshold: 33 % = 198.00, a third 66.00.
  cls().CalcRitenuta(*lines, *person, E("600"), true, irpef);
  lines->Post();
  EXPECT_EQ(rit(*lines, 3), E("66"));
  EXPECT_EQ(rit(*lines, 3, false), E("132"));
  EXPECT_EQ(imp(*lines, 3), E("600"));
  // A self-employed worker's contribution does not reduce the IRPEF taxable.
  EXPECT_EQ(irpef, E("2000"));

  // Under the threshold the base is 0: nothing is withheld and the taxables are cleared.
  auto under = righe();
  addRiga(*under, RICE_COD_INPS_OI, 0, 33, E("2000"));
  under->Edit();
  cls().CalcRitenuta(*under, *person, E("0"), true, irpef);
  under->Post();
  EXPECT_EQ(rit(*under, 3), E("0"));
  EXPECT_EQ(imp(*under, 3), E("0"));
  EXPECT_EQ(imp(*under, 3, "FVARRIMPONIBILEAMM"), E("0"));
  EXPECT_DOUBLE_EQ(under->FieldByName(QStringLiteral("FVARRPERCIMPDIP"))->AsFloat(), 0.0);
}

// An employee's accessory variation of 2025, IRPEF at the maximum rate of 43 %:
// INPDAP 8.80 / 24.20, IRAP 8.50 on the employer, municipal surcharge not due.
TEST(SequenzaAccessori, EmployeeAtTheMaximumRate) {
  AnnoScope anno(2025);
  auto person = persona(1);
  auto var = variazione(3);
  auto lines = righe();
  addRiga(*lines, RICE_COD_INPDAP);
  addRiga(*lines, RICE_COD_IRAP);
  addRiga(*lines, RICE_COD_IRPEF_AM);
  addRiga(*lines, RICE_COD_ADD_COM);
  auto rates = aliquote({{RICE_COD_IRAP, 0, 8.5}, {RICE_COD_INPDAP, 8.8, 24.2}});
  auto grid = griglia({{RICE_COD_IRAP, 0, 100, 2}, {RICE_COD_INPDAP, 100, 100, 2}, {RICE_COD_IRPEF_AM, 100, 0, 2}});

  cls().SetAliquote(*lines, *rates, *var, *person);
  TMevCalcola::ApplyRitenuteSempre(*lines, *grid, E("1000"), *var);
  const Currency irpef = cls().CalcRitenutePrevidenziali(*lines, *person, E("1000"), E("1000"), *var);
  TMevCalcola::CalcRitenuteFiscali(*lines, *grid, *var);

  EXPECT_EQ(rit(*lines, RICE_COD_INPDAP), E("88.00"));         // 8.80 % of 1000
  EXPECT_EQ(rit(*lines, RICE_COD_INPDAP, false), E("242.00")); // 24.20 % of 1000
  EXPECT_EQ(rit(*lines, RICE_COD_IRAP, false), E("85.00"));    // 8.50 % of 1000
  EXPECT_EQ(imp(*lines, RICE_COD_IRAP), E("0"));               // no employee part
  EXPECT_EQ(irpef, E("912.00"));                               // 1000 - 88.00
  EXPECT_EQ(imp(*lines, RICE_COD_IRPEF_AM), E("912.00"));
  EXPECT_EQ(rit(*lines, RICE_COD_IRPEF_AM), E("392.16")); // 43 % of 912.00
  EXPECT_EQ(rit(*lines, RICE_COD_ADD_COM), E("0"));       // surcharges only at closing
  EXPECT_EQ(imp(*lines, RICE_COD_ADD_COM), E("0"));
  EXPECT_EQ(TMevCalcola::CalcNetto(*lines, false, E("1000")), E("519.84")); // 1000 - 88 - 392.16
}

// SetAliquote puts a line in edit only when one of its rates changes: lines
// that already hold their rates are neither edited nor posted, and a rate
// changed in the table still reaches its line.
TEST(SequenzaAccessori, OnlyALineWhoseRatesChangeIsEdited) {
  AnnoScope anno(2025);
  auto person = persona(1);
  auto var = variazione(3);
  auto lines = righe();
  addRiga(*lines, RICE_COD_INPDAP);
  addRiga(*lines, RICE_COD_IRAP);
  auto rates = aliquote({{RICE_COD_IRAP, 0, 8.5}, {RICE_COD_INPDAP, 8.8, 24.2}});
  int edits = 0;
  lines->BeforeEdit = [&edits](TZqClientDataSet &) { ++edits; };
  const auto rate = [&](int code, const char *field) {
    vai(*lines, code);
    return lines->FieldByName(QString::fromLatin1(field))->AsFloat();
  };
  cls().SetAliquote(*lines, *rates, *var, *person);
  EXPECT_EQ(edits, 2); // both lines from 0 to their rates
  cls().SetAliquote(*lines, *rates, *var, *person);
  EXPECT_EQ(edits, 2);
  EXPECT_EQ(lines->State(), TZqDataSetState::Browse);
  rates->First(); // IRAP, then INPDAP
  rates->Next();
  rates->Edit();
  rates->FieldByName(QStringLiteral("FRICAALIQUOTADIP"))->SetAsFloat(9.15);
  rates->Post();
  cls().SetAliquote(*lines, *rates, *var, *person);
  EXPECT_EQ(edits, 3);
  EXPECT_EQ(lines->State(), TZqDataSetState::Browse);
  lines->BeforeEdit = nullptr;
  EXPECT_DOUBLE_EQ(rate(RICE_COD_INPDAP, "FVARRALIQUOTADIP"), 9.15);
  EXPECT_DOUBLE_EQ(rate(RICE_COD_INPDAP, "FVARRALIQUOTAAMM"), 24.2);
  EXPECT_DOUBLE_EQ(rate(RICE_COD_IRAP, "FVARRALIQUOTAAMM"), 8.5);
}

// The routines find a line's fields by the dataset's structure: the same
// sequence on lines whose columns come in another order, and on the first
// dataset again once it has been closed and rebuilt with the columns reversed,
// gives the same figures (a position kept from the other structure would read
// and write the wrong columns).
TEST(SequenzaAccessori, LinesOfAnotherColumnOrderGiveTheSameFigures) {
  AnnoScope anno(2025);
  auto person = persona(1);
  auto var = variazione(3);
  auto rates = aliquote({{RICE_COD_IRAP, 0, 8.5}, {RICE_COD_INPDAP, 8.8, 24.2}});
  auto grid = griglia({{RICE_COD_IRAP, 0, 100, 2}, {RICE_COD_INPDAP, 100, 100, 2}, {RICE_COD_IRPEF_AM, 100, 0, 2}});
  auto reversed = [](TZqClientDataSet &ds) {
    const QVector<TZqFieldDef> defs = ds.FieldDefs();
    ds.Close();
    ds.ClearFieldDefs();
    for (auto d = defs.crbegin(); d != defs.crend(); ++d)
      ds.AddFieldDef(*d);
    ds.CreateDataSet();
  };
  auto straight = righe();
  auto other = righe();
  reversed(*other);
  for (TZqClientDataSet *lines : {straight.get(), other.get(), straight.get()}) {
    if (lines == straight.get() && !lines->IsEmpty())
      reversed(*lines);
    addRiga(*lines, RICE_COD_INPDAP);
    addRiga(*lines, RICE_COD_IRAP);
    addRiga(*lines, RICE_COD_IRPEF_AM);
    cls().SetAliquote(*lines, *rates, *var, *person);
    TMevCalcola::ApplyRitenuteSempre(*lines, *grid, E("1000"), *var);
    cls().CalcRitenutePrevidenziali(*lines, *person, E("1000"), E("1000"), *var);
    TMevCalcola::CalcRitenuteFiscali(*lines, *grid, *var);
    EXPECT_EQ(rit(*lines, RICE_COD_INPDAP), E("88.00"));         // 8.80 % of 1000
    EXPECT_EQ(rit(*lines, RICE_COD_INPDAP, false), E("242.00")); // 24.20 % of 1000
    EXPECT_EQ(rit(*lines, RICE_COD_IRAP, false), E("85.00"));    // 8.50 % of 1000
    EXPECT_EQ(rit(*lines, RICE_COD_IRPEF_AM), E("392.16"));      // 43 % of 1000 - 88.00
    EXPECT_EQ(TMevCalcola::CalcNetto(*lines, false, E("1000")), E("519.84"));
  }
}

// The ordinary IRPEF kinds put the taxable on line 7: that line is computed
// (before, only line 11 was, and the taxable of line 7 bore no tax).
TEST(SequenzaAccessori, OrdinaryKindsComputeTheLineThatHoldsTheTaxable) {
  AnnoScope anno(2025);
  auto person = persona(1);
  for (int kind : {1, 2}) {
    auto var = variazione(kind);
    auto lines = righe();
    addRiga(*lines, RICE_COD_INPDAP);
    addRiga(*lines, RICE_COD_IRPEF);
    addRiga(*lines, RICE_COD_IRPEF_AM);
    auto rates = aliquote({{RICE_COD_INPDAP, 8.8, 24.2}, {RICE_COD_IRPEF, 23, 0}});
    auto grid = griglia({{RICE_COD_INPDAP, 100, 100, 2}, {RICE_COD_IRPEF_AM, 100, 0, 2}});
    cls().SetAliquote(*lines, *rates, *var, *person);
    TMevCalcola::ApplyRitenuteSempre(*lines, *grid, E("1000"), *var);
    cls().CalcRitenutePrevidenziali(*lines, *person, E("1000"), E("1000"), *var);
    TMevCalcola::CalcRitenuteFiscali(*lines, *grid, *var);
    EXPECT_EQ(imp(*lines, RICE_COD_IRPEF), E("912")) << kind;
    EXPECT_EQ(rit(*lines, RICE_COD_IRPEF), E("209.76")) << kind; // 23 % of 912.00
    EXPECT_EQ(rit(*lines, RICE_COD_IRPEF_AM), E("0")) << kind;
  }
}

TEST(RitenutaFiscale, FixedTaxableDueAndSeparateTaxation) {
  auto lines = righe();
  addRiga(*lines, RICE_COD_IRPEF_AM, 43);
  addRiga(*lines, RICE_COD_ADD_REG, 1.73);
  vai(*lines, RICE_COD_IRPEF_AM);
  lines->Edit();
  lines->FieldByName(QStringLiteral("LVARRIMPFISSATI"))->SetAsInteger(1);
  lines->FieldByName(QStringLiteral("FVARRIMPONIBILEDIP"))->SetAsCurrency(E("500"));
  lines->Post();

  // A taxable fixed by hand is kept at 100 per cent: 43 % of 500.
  auto var3 = variazione(3);
  TMevCalcola::CalcRitenutaFiscale(*lines, *var3, nullptr, nullptr, 80, E("800"), E("1000"));
  EXPECT_EQ(imp(*lines, RICE_COD_IRPEF_AM), E("500"));
  EXPECT_EQ(rit(*lines, RICE_COD_IRPEF_AM), E("215"));
  EXPECT_DOUBLE_EQ(lines->FieldByName(QStringLiteral("FVARRPERCIMPDIP"))->AsFloat(), 100.0);

  // With the year-end adjustment (kind 2) the taxable given wins and every tax line is due.
  auto var2 = variazione(2);
  TMevCalcola::CalcRitenutaFiscale(*lines, *var2, nullptr, nullptr, 80, E("800"), E("1000"));
  EXPECT_EQ(rit(*lines, RICE_COD_IRPEF_AM), E("344")); // 43 % of 800
  TMevCalcola::CalcRitenutaFiscale(*lines, *var2, nullptr, nullptr, 80, E("800"), E("1000"));
  vai(*lines, RICE_COD_ADD_REG);
  TMevCalcola::CalcRitenutaFiscale(*lines, *var2, nullptr, nullptr, 80, E("800"), E("1000"));
  EXPECT_EQ(rit(*lines, RICE_COD_ADD_REG), E("13.84")); // 1.73 % of 800

  // A surcharge is never due on separately taxed income, even when always applied.
  lines->Edit();
  lines->FieldByName(QStringLiteral("LRICEAPPLICASEMPRE"))->SetAsInteger(1);
  lines->Post();
  auto var4 = variazione(4);
  TMevCalcola::CalcRitenutaFiscale(*lines, *var4, nullptr, nullptr, 80, E("800"), E("1000"));
  EXPECT_EQ(rit(*lines, RICE_COD_ADD_REG), E("0"));
  // A closing variation makes the surcharge due.
  auto closing = variazione(3);
  closing->Edit();
  closing->FieldByName(QStringLiteral("LVARMCHIUSURA"))->SetAsInteger(1);
  closing->Post();
  lines->Edit();
  lines->FieldByName(QStringLiteral("LRICEAPPLICASEMPRE"))->SetAsInteger(0);
  lines->Post();
  TMevCalcola::CalcRitenutaFiscale(*lines, *closing, nullptr, nullptr, 80, E("800"), E("1000"));
  EXPECT_EQ(rit(*lines, RICE_COD_ADD_REG), E("13.84"));
}

TEST(Netto, NegativeNetIsRefusedUnlessAllowed) {
  auto lines = righe();
  addRiga(*lines, RICE_COD_INPDAP);
  addRiga(*lines, RICE_COD_IRPEF_AM);
  auto set = [&](int code, const char *dip, const char *ded) {
    vai(*lines, code);
    lines->Edit();
    lines->FieldByName(QStringLiteral("FVARRRITDIP"))->SetAsCurrency(E(dip));
    lines->FieldByName(QStringLiteral("FVARRDETRAZIONI"))->SetAsCurrency(E(ded));
    lines->Post();
  };
  set(RICE_COD_INPDAP, "50", "0");
  set(RICE_COD_IRPEF_AM, "100", "30"); // 100 less 30 of deductions
  EXPECT_EQ(TMevCalcola::CalcNetto(*lines, false, E("1000")), E("880"));
  try {
    TMevCalcola::CalcNetto(*lines, false, E("100"));
    ADD_FAILURE() << "negative net accepted";
  } catch (const EMevCalcola &e) {
    EXPECT_EQ(e.message(), QStringLiteral("Netto negativo"));
  }
  EXPECT_EQ(TMevCalcola::CalcNetto(*lines, true, E("100")), E("-20"));
}

TEST(Netto, VariationNetWithOtherWithholdingsItemsAndAdjustment) {
  auto lines = righe();
  addRiga(*lines, RICE_COD_IRPEF);
  vai(*lines, RICE_COD_IRPEF);
  lines->Edit();
  lines->FieldByName(QStringLiteral("FVARRRITDIP"))->SetAsCurrency(E("200"));
  lines->Post();
  auto others = riga({{"FRERVRITENUTA", QVariant::fromValue(E("50"))}});
  auto items = riga({{"LCOMRTRATTENUTA", 1}, {"FVACRLORDO", QVariant::fromValue(E("20"))}});
  aggiungi(*items, {{"LCOMRTRATTENUTA", -1}, {"FVACRLORDO", QVariant::fromValue(E("10"))}});
  aggiungi(*items, {{"LCOMRTRATTENUTA", 0}, {"FVACRLORDO", QVariant::fromValue(E("999"))}});
  auto cong = riga({{"FCONGUAGLIO", QVariant::fromValue(E("30"))},
                    {"FCONGUAGLIOADDREG", QVariant::fromValue(E("5"))},
                    {"FCONGUAGLIOADDCOM", QVariant::fromValue(E("3"))},
                    {"FCONGUAGLIOADDPRO", QVariant::fromValue(E("0"))}});
  // 1000 - 200 - 50 - 20 + 10 = 740; with the adjustment 740 - 38 = 702.
  EXPECT_EQ(TzunCalcola::CalcNettoVariazione(*lines, others.get(), nullptr, items.get(), E("1000")), E("740"));
  EXPECT_EQ(TzunCalcola::CalcNettoVariazione(*lines, others.get(), cong.get(), items.get(), E("1000")), E("702"));
  EXPECT_EQ(TzunCalcola::GetTotaleConguaglio(*cong), E("38"));
  vai(*lines, RICE_COD_IRPEF);
  EXPECT_EQ(TzunCalcola::GetConguaglioRitenuta(*lines, cong.get()), E("30"));
  EXPECT_EQ(TzunCalcola::GetConguaglioRitenuta(*lines, nullptr), E("0"));
  // An adjustment may take the lines below zero, not the final net.
  EXPECT_THROW(TzunCalcola::CalcNettoVariazione(*lines, others.get(), cong.get(), items.get(), E("250")), EMevCalcola);
}

TEST(Aliquote, RatesOfEachKindOfLine) {
  AnnoScope anno(2025);
  auto var = variazione(3);
  auto rates = aliquote({{RICE_COD_INPDAP, 8.8, 24.2},
                         {RICE_COD_INPDAP, 9.8, 24.2},
                         {RICE_COD_INPDAP, 10.8, 24.2},
                         {RICE_COD_INPS_OI, 9.19, 23.81},
                         {RICE_COD_IRPEF, 23, 0},
                         {RICE_COD_ENPALS, 9.19, 23.81}});
  auto var4 = variazione(4);
  auto rateOf = [&](TZqClientDataSet &person, int code, double &dip, double &amm, TZqClientDataSet *v = nullptr) {
    auto lines = righe();
    addRiga(*lines, code, -1, -1);
    vai(*lines, code);
    lines->Edit();
    TzunCalcola::Classe().SetAliquotaRitenuta(*lines, *rates, v ? *v : *var, person);
    lines->Post();
    dip = lines->FieldByName(QStringLiteral("FVARRALIQUOTADIP"))->AsFloat();
    amm = lines->FieldByName(QStringLiteral("FVARRALIQUOTAAMM"))->AsFloat();
  };
  auto person = persona(1);
  double dip = 0, amm = 0;
  // The person's INPDAP bracket picks the n-th row of the code; beyond the code, the first.
  for (auto [bracket, expected] : {std::pair{0, 8.8}, {1, 8.8}, {2, 9.8}, {3, 10.8}, {4, 8.8}}) {
    person->Edit();
    person->FieldByName(QStringLiteral("IACOMSCAINPDAP"))->SetAsInteger(bracket);
    person->Post();
    rateOf(*person, RICE_COD_INPDAP, dip, amm);
    EXPECT_DOUBLE_EQ(dip, expected) << bracket;
    EXPECT_DOUBLE_EQ(amm, 24.2) << bracket;
  }
  rateOf(*person, RICE_COD_INPS_PT, dip, amm); // part time takes the full-time row
  EXPECT_DOUBLE_EQ(dip, 9.19);
  rateOf(*person, RICE_COD_ADD_COM, dip, amm);
  EXPECT_DOUBLE_EQ(dip, 0.8);
  EXPECT_DOUBLE_EQ(amm, 0.0);
  rateOf(*person, RICE_COD_IRPEF_AM, dip, amm);
  EXPECT_DOUBLE_EQ(dip, 43.0);
  rateOf(*person, RICE_COD_IRPEF_TS, dip, amm); // kind 3: line 12 is not this variation's
  EXPECT_DOUBLE_EQ(dip, -1.0);
  rateOf(*person, RICE_COD_IRPEF_TS, dip, amm, var4.get());
  EXPECT_DOUBLE_EQ(dip, 27.5);
  rateOf(*person, RICE_COD_IRPEF_AM, dip, amm, var4.get());
  EXPECT_DOUBLE_EQ(dip, -1.0);
  // A tax line takes the rate row of its own code, wherever the rows stand.
  rates->Last();
  rateOf(*person, RICE_COD_IRPEF, dip, amm);
  EXPECT_DOUBLE_EQ(dip, 23.0);
  // A line whose code has no rate row does not apply and keeps its rates.
  rateOf(*person, RICE_COD_FC, dip, amm);
  EXPECT_DOUBLE_EQ(dip, -1.0);
  // Ex-ENPALS: not enrolled 0, dancers their own rates, others the rate row.
  rateOf(*person, RICE_COD_ENPALS, dip, amm);
  EXPECT_DOUBLE_EQ(dip, 0.0);
  EXPECT_DOUBLE_EQ(amm, 0.0);
  for (auto [category, d, a] : {std::tuple{2, 9.89, 25.81}, {1, 9.19, 23.81}}) {
    auto enrolled = persona(TNO_AUTONOMO_IVA);
    enrolled->Edit();
    enrolled->FieldByName(QStringLiteral("IACOMSOGGENPALS"))->SetAsInteger(category);
    enrolled->FieldByName(QStringLiteral("FACOMINPS"))->SetAsFloat(0.0);
    enrolled->Post();
    rateOf(*enrolled, RICE_COD_ENPALS, dip, amm);
    EXPECT_DOUBLE_EQ(dip, d) << category;
    EXPECT_DOUBLE_EQ(amm, a) << category;
  }
  // Collaborators: the client's INPS rate of the year from the payroll record.
  auto coll = persona(TNO_COCOCO);
  rateOf(*coll, RICE_COD_INPS_OI, dip, amm);
  EXPECT_DOUBLE_EQ(amm, 35.03);
  EXPECT_DOUBLE_EQ(dip, -1.0);
}

TEST(Aliquote, ExEnpalsAndInpsTogetherAreRefused) {
  AnnoScope anno(2025);
  auto var = variazione(3);
  auto coll = persona(TNO_COCOCO);
  coll->Edit();
  coll->FieldByName(QStringLiteral("IACOMSOGGENPALS"))->SetAsInteger(1);
  coll->Post();
  auto rates = aliquote({{RICE_COD_INPS_OI, 0, 33}});
  auto lines = righe();
  addRiga(*lines, RICE_COD_INPS_OI);
  lines->Edit();
  EXPECT_THROW(TzunCalcola::Classe().SetAliquotaRitenuta(*lines, *rates, *var, *coll), EMevWarning);
}

} // namespace

// The withholding summary by employee of liquidations registered by the pay
// modules, as the office runs them: April 2025 of basic pay on two budget
// items, with year-end adjustments that settle IRPEF and the regional and
// municipal surcharges at once, a person whose payroll record names no region
// of tax residence and a part-time month with its INPS hours; the FIS of the
// month on the same two items; and a 2023 month whose IVS exemption comes off
// the pension. Figures worked out by hand in each test.
#include "MeseRegistrato.h"
#include "RegistroMese.h"
#include "RiepiloghiPagine.h"
#include "ZqDataSet.h"
#include "zunURptRiepiloghi.h"

#include <QMap>
#include <QStringList>

#include <tuple>

#include <gtest/gtest.h>

namespace riepiloghi_dipendenti_test {

using namespace registro;
using riepiloghi_pagine::ElencoComeRigaPerRiga;
using riepiloghi_pagine::Righe;

constexpr int kRinaldi = 1000003; // tenured teacher, Emilia-Romagna, resident in Modena
constexpr int kCavazza = 1000005; // tenured teacher, resident in Imola
constexpr int kGrandi = 1000012;  // fixed term, 12 hours a week on the 18 of his post, part time
constexpr int kA01 = 1000200;     // the demo school's budget items
constexpr int kA03 = 1000201;

QString testo(TZqClientDataSet &ds, const char *field) {
  return ds.FieldByName(QString::fromLatin1(field))->AsString();
}

// April 2025 registered by the pay modules: the basic pay of RINALDI and CAVAZZA on A01, GRANDI's
// on A03; the FIS of RINALDI on A01 and of GRANDI on A03. Worked by hand with the rules of 2025
// (IRPEF 23 % to 28,000, 35 % to 50,000, 43 % beyond; the month's brackets a twelfth of the year's;
// credits of employment weighted by the 30 days of April over 365):
//   RINALDI and CAVAZZA, salary 2,000.00 each: pension 8.80 % = 176.00 (school 24.20 % = 484.00),
//     OP 2.50 % of 80 % = 1,600.00 x 2.50 % = 40.00 (school 7.10 % = 113.60), Fondo credito 0.35 %
//     = 7.00; IRPEF taxable 2,000.00 - 223.00 = 1,777.00, 23 % = 408.71; yearly income 1,777.00 x
//     13 = 23,101.00: credit 1,910 + 1,190 x (28,000 - 23,101) / 13,000 = 2,358.4469 x 30 / 365 =
//     193.8449 -> 193.84, extra deduction of L. 207/2024 (income 20,000-32,000) 1,000 x 30 / 365 =
//     82.19; IRPEF of the month 408.71 - 276.03 = 132.68. Each adjusted in the month on what a previous
//     employer of the year certified, so that the year's income is above 50,000 for RINALDI and
//     50,000 for CAVAZZA, where no employment credit and no extra deduction is left:
//       RINALDI: previous taxable 58,223.00, IRPEF 18,000.00, regional 1,000.00, municipal 400.00.
//         Year 60,000.00: IRPEF 28,000 x 23 % = 6,440.00 + 22,000 x 35 % = 7,700.00 + 10,000 x 43 %
//         = 4,300.00, 18,440.00, adjustment 18,440.00 - 18,000.00 - 132.68 = 307.32; regional by
//         Emilia-Romagna's 2025 brackets 15,000 x 1.33 % = 199.50 + 13,000 x 1.93 % = 250.90 +
//         22,000 x 2.93 % = 644.60 + 10,000 x 3.33 % = 333.00, 1,428.00, adjustment 428.00; Modena's
//         0.80 % (above its 15,000 exemption, on the whole income) 480.00, adjustment 80.00.
//       CAVAZZA, whose payroll record names no region (the page's "Regione/Pr. aut." left empty;
//         its "Add. regionale" 1.23 %, the base rate of D.Lgs. 68/2011 art. 6): previous taxable
//         48,223.00, IRPEF 13,900.00, regional 500.00, municipal 350.00. Year 50,000.00: IRPEF
//         6,440.00 + 7,700.00 = 14,140.00, adjustment 14,140.00 - 13,900.00 - 132.68 = 107.32;
//         regional 1.23 % = 615.00, adjustment 115.00; Imola's 0.80 % = 400.00, adjustment 50.00.
//     An adjustment made before December withholds the surcharges at once; the month itself
//     withholds none (taxable and charge 0.00).
//   GRANDI, salary 700.00, part time: pension 61.60 (169.40), Fondo credito 2.45; IRPEF taxable
//     635.95, 23 % = 146.2685 -> 146.27 less the credit 1,955 x 30 / 365 = 160.68: nothing to
//     withhold, never a negative charge; INPS (part-time code, 1.61 % on the school) on the
//     minimum for his hours, as the DM10 test works it: 57.32 x 6 / 18 = 19.11 an hour x 52 =
//     993.72 -> 994.00, 16.00; his own taxable stays his pay, 700.00 (the school bears the
//     contributions on the difference). April 2025: 26 INPS days (30 less 4 Sundays), its 4 weeks and the
//     one running into it from March (his employment began before the month), his hours 12 x 52
//     / 12 x 26 / 26 = 52.
class RiepiloghiAprile : public mesereg::MeseRegistrato {
protected:
  void SetUp() override {
    MeseRegistrato::SetUp();
    if (HasFatalFailure())
      return;
    for (int acom : {kRinaldi, kCavazza})
      Persona(acom, 1, 43);
    Persona(kGrandi, 2, 43);
    Sql(QStringLiteral("UPDATE TACOM_COMPENSI SET FACOMADDIRPEFCOM = 0.8 WHERE IACOMID IN (%1, %2)")
            .arg(kRinaldi)
            .arg(kCavazza));
    Sql(QStringLiteral("UPDATE TACOM_COMPENSI SET IREPAID = NULL, FACOMADDIRPEFREG = 1.23 WHERE IACOMID = %1")
            .arg(kCavazza));
    const DatorePrecedente rinaldi{"58223", "18000", "1000", "400"};
    const DatorePrecedente cavazza{"48223", "13900", "500", "350"};
    Registro::Stipendio(kRinaldi, 4, {{kStipendio, "2000"}}, true, 1, false, {}, mesereg::kAnno, false, kA01, &rinaldi);
    Registro::Stipendio(kCavazza, 4, {{kStipendio, "2000"}}, true, 1, false, {}, mesereg::kAnno, false, kA01, &cavazza);
    Registro::Stipendio(kGrandi, 4, {{kStipendio, "700"}}, false, 1, false, {}, mesereg::kAnno, true, kA03);
    Variazione(kRinaldi, kFis, 4, {{1, "400"}}, 0, kFisDocenti, mesereg::kAnfId, kA01);
    Variazione(kGrandi, kFis, 4, {{1, "200"}}, 0, kFisDocenti, mesereg::kAnfId, kA03);
    Registro reg;
    reg.Accessori(kRinaldi, kFis, 4);
    reg.Accessori(kGrandi, kFis, 4);
    par.anfId = mesereg::kAnfId;
    par.mese = 4;
    par.gruppo = 1;
    par.dwgId = mesereg::kScuola;
  }
  // Starts a summary of April's liquidation of `cot` and brings the master to the project's page.
  void Pagina(const QString &component, int cot, int fondamentale, int project) {
    par.cotId = cot;
    par.fondamentale = fondamentale;
    ASSERT_TRUE(r.Inizia(component, par));
    ASSERT_TRUE(r.xqcRiepilogoGenerale->Locate(QStringLiteral("IVPROID"), project)) << project;
    r.Riga();
  }

  TzunRiepParametri par;
  TzunRiepiloghiLiq r;
};

TEST_F(RiepiloghiAprile, WithholdingsByEmployeeWithTheAdjustmentsBeside) {
  Pagina(TzunRiepiloghiLiq::kRitenute, kStipendio, 1, kA01);
  TZqClientDataSet &t = *r.cdsRigheRitenute;
  // IRPEF of the month net of the credits; the adjustment beside it, not in the charge.
  EXPECT_EQ(Righe(t, 7), (QStringList{"1||0.00|0.00|0.00|0.00", "2|CAVAZZA|1777.00|132.68|107.32|240.00",
                                      "2|RINALDI|1777.00|132.68|307.32|440.00", "3||3554.00|265.36|414.64|680.00"}));
  ASSERT_TRUE(t.Locate(QStringLiteral("IRICEID;SANACOGNOME"), {7, QStringLiteral("RINALDI")}));
  EXPECT_EQ(testo(t, "DescrizioneDip"), QStringLiteral("Carico dip."));
  EXPECT_EQ(testo(t, "DescrizioneImpAmm"), QStringLiteral("Conguaglio"));
  EXPECT_EQ(testo(t, "DescrizioneAmm"), QStringLiteral("Totale"));
  EXPECT_EQ(testo(t, "Codice_Fiscale"), QStringLiteral("RNLPLA75A30F257Z"));
  // Regional surcharge: the employees by region code, CAVAZZA's none first; then the regions with
  // the adjustments, his under an entry without region.
  EXPECT_EQ(Righe(t, 10), (QStringList{"1||0.00|0.00|0.00|0.00", "2|CAVAZZA|0.00|0.00|115.00|115.00",
                                       "2|RINALDI|0.00|0.00|428.00|428.00", "3||0.00|0.00|543.00|543.00",
                                       "4||0.00|115.00|0.00|0.00", "4|Emilia-Romagna|0.00|428.00|0.00|0.00"}));
  // Municipal surcharge: by the cadastral code of the residence, in the order met.
  EXPECT_EQ(Righe(t, 8), (QStringList{"1||0.00|0.00|0.00|0.00", "2|CAVAZZA|0.00|0.00|50.00|50.00",
                                      "2|RINALDI|0.00|0.00|80.00|80.00", "3||0.00|0.00|130.00|130.00",
                                      "5|Imola|0.00|50.00|0.00|0.00", "5|Modena|0.00|80.00|0.00|0.00"}));
  ASSERT_TRUE(t.Locate(QStringLiteral("IRICEID;SANACOGNOME"), {8, QStringLiteral("RINALDI")}));
  EXPECT_EQ(testo(t, "Codice_comune"), QStringLiteral("F257"));
  // The TFS share withheld from the pay: its own caption, the school's columns as ever.
  EXPECT_EQ(Righe(t, 5), (QStringList{"1||0.00|0.00|0.00|0.00", "2|CAVAZZA|1600.00|40.00|1600.00|113.60",
                                      "2|RINALDI|1600.00|40.00|1600.00|113.60", "3||3200.00|80.00|3200.00|227.20"}));
  ASSERT_TRUE(t.Locate(QStringLiteral("IRICEID;TIPORIGA"), {5, 2}));
  EXPECT_EQ(testo(t, "DescrizioneDip"), QStringLiteral("Rid.Stip.TFR"));
  EXPECT_EQ(testo(t, "DescrizioneImpAmm"), QStringLiteral("Impon. amm."));
  EXPECT_EQ(testo(t, "DescrizioneAmm"), QStringLiteral("Carico amm."));

  // A03: GRANDI's credit above his tax leaves a charge of 0.00; his part-time INPS with the weeks,
  // days and hours of the month.
  Pagina(TzunRiepiloghiLiq::kRitenute, kStipendio, 1, kA03);
  EXPECT_EQ(Righe(t, 7),
            (QStringList{"1||0.00|0.00|0.00|0.00", "2|GRANDI|635.95|0.00|0.00|0.00", "3||635.95|0.00|0.00|0.00"}));
  EXPECT_EQ(Righe(t, 13), (QStringList{"1||0.00|0.00|0.00|0.00", "2|GRANDI|700.00|0.00|994.00|16.00",
                                       "3||700.00|0.00|994.00|16.00"}));
  ASSERT_TRUE(t.Locate(QStringLiteral("IRICEID;TIPORIGA"), {13, 2}));
  EXPECT_EQ(testo(t, "DatiInps"), QStringLiteral(" 5 26 52"));
}

// The general withholding summary of A01: the adjustments of its registrations go into the charges
// of IRPEF and of the surcharges (the month's 132.68 twice, plus 307.32 + 107.32; 428.00 + 115.00;
// 80.00 + 50.00), IRPEF's taxable the sum of the employees' 1,777.00.
TEST_F(RiepiloghiAprile, TheGeneralLinesCarryTheAdjustmentsOfThePage) {
  Pagina(TzunRiepiloghiLiq::kGenRitenute, kStipendio, 1, kA01);
  const QMap<int, QString> linee = riepiloghi_pagine::Linee(*r.cdsRiepGenRit);
  EXPECT_EQ(linee.value(7), QStringLiteral("3554.00 680.00 0.00 0.00"));
  EXPECT_EQ(linee.value(8), QStringLiteral("0.00 130.00 0.00 0.00"));
  EXPECT_EQ(linee.value(10), QStringLiteral("0.00 543.00 0.00 0.00"));
  // A03 has no adjustment: GRANDI's IRPEF line as his credit leaves it, and no surcharge line.
  Pagina(TzunRiepiloghiLiq::kGenRitenute, kStipendio, 1, kA03);
  const QMap<int, QString> a03 = riepiloghi_pagine::Linee(*r.cdsRiepGenRit);
  EXPECT_EQ(a03.value(7), QStringLiteral("635.95 0.00 0.00 0.00"));
  EXPECT_FALSE(a03.contains(8));
  EXPECT_FALSE(a03.contains(10));
}

// Every page of April, basic and accessory pay on both budget items: the adjustments, the record
// without region and the part-time INPS hours included.
TEST_F(RiepiloghiAprile, ListingRowsAgreeWithTheRowByRowFigures) {
  for (const auto &[cot, fond, project] : {std::tuple{kStipendio, 1, kA01}, std::tuple{kStipendio, 1, kA03},
                                           std::tuple{kFis, 3, kA01}, std::tuple{kFis, 3, kA03}}) {
    SCOPED_TRACE(project);
    SCOPED_TRACE(cot);
    Pagina(TzunRiepiloghiLiq::kRitenute, cot, fond, project);
    ElencoComeRigaPerRiga(r, par, project);
  }
}

} // namespace riepiloghi_dipendenti_test

// The summaries of liquidations that the shared March (MeseRegistrato.h)
// does not carry, each registered by the pay module that makes it in the
// office: basic pay booked on the sub-accounts the office gave its type (and on
// the successors of those it closed), an accessory payment with an advance paid
// before, and a December adjustment with its surcharges by region and
// municipality. Figures worked out by hand in each test.
#include "MeseRegistrato.h"
#include "RegistroMese.h"
#include "RiepiloghiPagine.h"
#include "SpesaReport.h"
#include "TestMoney.h"
#include "ZqDataSet.h"
#include "zunURptRiepiloghi.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QStringList>

#include <tuple>

#include <gtest/gtest.h>

namespace riepiloghi_registrati_test {

using paveno::test::Money;
using namespace registro;
using riepiloghi_pagine::Linee;
using riepiloghi_pagine::Righe;
using riepiloghi_pagine::Sottoconti;

using mesereg::PianoDeiContiStipendi;
using namespace mesereg::conti;

Currency cur(TZqClientDataSet &ds, const char *field) {
  return ds.FieldByName(QString::fromLatin1(field))->AsCurrency();
}

class RiepiloghiRegistrati : public mesereg::MeseRegistrato {
protected:
  // Starts a summary of the liquidation of group 1 and brings the master to its only page.
  void Pagina(const QString &component, int mese, int cot, int fondamentale) {
    TzunRiepParametri p;
    p.anfId = mesereg::kAnfId;
    p.mese = mese;
    p.cotId = cot;
    p.fondamentale = fondamentale;
    p.gruppo = 1;
    p.dwgId = mesereg::kScuola;
    ASSERT_TRUE(r.Inizia(component, p));
    ASSERT_EQ(r.xqcRiepilogoGenerale->RecordCount(), 1);
    r.xqcRiepilogoGenerale->First();
    r.Riga();
  }

  TzunRiepiloghiLiq r;
};

// April's basic pay registered after the office gave the salary type its chart of accounts,
// worked by hand as in RiepiloghiTest.cpp (rules of 2025, credits over the 30 days of April):
//   FERRARESI 1,950.00: pension 8.80 % 171.60 (school 24.20 % 471.90), Fondo credito 0.35 % 6.83,
//     TFS 2.50 % of 80 % = 39.00 (school 7.10 % 110.76), IRAP 8.50 % 165.75; IRPEF on 1,732.57
//     at 23 % 398.49 less credits 198.19 + 82.19 = 118.11; net 1,950.00 - 217.43 - 118.11 = 1,614.46.
//   GUALANDI 1,500.00: pension 132.00 (363.00), Fondo credito 5.25, INPS 1.61 % on the school
//     24.15, IRAP 127.50; IRPEF 313.43 less 160.68 = 152.75; union dues 12.00; trattamento
//     integrativo 98.63 and cut 72.23 added to the net: 1,500.00 - 137.25 - 152.75 - 12.00 +
//     98.63 + 72.23 = 1,368.86.
// The page: net 1,614.46 + 1,368.86 = 2,983.32; contributions 171.60 + 6.83 + 132.00 + 5.25 =
// 315.68 (the TFS share 39.00 apart); taxes 118.11 + 152.75 = 270.86; other 12.00; the school's
// charges IRAP 165.75 + 127.50 = 293.25, INPDAP 471.90 + 363.00 = 834.90, INPS 24.15, INAIL
// 0.00, OP 110.76; it spends 3,450.00 + 1,263.06 = 4,713.06.
TEST_F(RiepiloghiRegistrati, TheBasicPayIsBookedOnTheSubAccountsOfItsType) {
  PianoDeiContiStipendi();
  Registro::Stipendio(mesereg::kFerraresi, 4, {{kStipendio, "1950"}, {10004, "0"}});
  Registro::Stipendio(mesereg::kGualandi, 4, {{kStipendio, "1500"}});
  // The registrations carry the net's sub-account of their type.
  EXPECT_EQ(
      Scalar(QStringLiteral("SELECT COUNT(*) FROM TREGS_REGISTROSTIP WHERE IMESID = 4 AND ISCNTID = %1").arg(kNetto))
          .toInt(),
      2);

  Pagina(TzunRiepiloghiLiq::kGenerale, 4, kStipendio, 1);
  EXPECT_EQ(r.EsoneroIVS(), nullptr); // 2025 has no IVS exemption
  EXPECT_EQ(Sottoconti(*r.cdsRiepScnt), (QStringList{"Netto stipendi 2983.32", "Contributi c/dipendente 315.68",
                                                     "Ritenute erariali 270.86", "Altre ritenute 12.00"}));
  ASSERT_TRUE(r.cdsRiepScnt->Locate(QStringLiteral("ISCNTID"), kNetto));
  EXPECT_EQ(r.cdsRiepScnt->FieldByName(QStringLiteral("SottocontoPrincipale"))->AsInteger(), 1);
  EXPECT_EQ(Sottoconti(*r.cdsRiepScntAmm),
            (QStringList{"IRAP stipendi 293.25", "INPDAP stipendi 834.90", "INPS stipendi 24.15", "INAIL stipendi 0.00",
                         "OP stipendi 110.76"}));
  TZqClientDataSet &t = *r.cdsRiepTotali;
  EXPECT_EQ(cur(t, "TotaleLordo"), Money("3450"));
  EXPECT_EQ(cur(t, "TotaleNetto"), Money("2983.32"));
  EXPECT_EQ(cur(t, "TotaleRitenuteDip"), Money("598.54")); // 315.68 + 270.86 + 12.00
  EXPECT_EQ(cur(t, "RiduzioneTFR"), Money("39"));
  // The trattamento integrativo and the cut are taken back with the F24: no refund of the school.
  EXPECT_EQ(cur(t, "Trattenute"), Money("0"));
  EXPECT_EQ(cur(t, "TotaleAcconti"), Money("0"));
  EXPECT_EQ(cur(t, "SpesaDip"), Money("3450"));
  EXPECT_EQ(cur(t, "Spesa"), Money("4713.06"));
}

// FERRARESI's April with a strike of 100.00 typed on the salary (item 10020), computed and registered by
// the pay module. The registered gross, 1,950.00, does not hold the strike, the net does: the school
// spends 1,950.00 - 100.00 = 1,850.00 of pay and its own charges on it, in the general summary, the
// Modello M and the account statement alike (100.00 more were the deduction a cost). The charges are
// those the registration's withholding lines hold, read from the register: which pay they are reckoned
// on is the pay module's business, not the reports'.
TEST_F(RiepiloghiRegistrati, AStrikeComesOffTheSchoolsCostInEveryReport) {
  Registro::Stipendio(mesereg::kFerraresi, 4, {{kStipendio, "1950"}, {10020, "100"}});
  const Currency oneri = Currency::fromVariant(
      Scalar(QStringLiteral("SELECT SUM(VARR.FVARRRITAMM) FROM VVARR_REGISTRO VARR JOIN TREGS_REGISTROSTIP REGS ON "
                            "REGS.IREGSID = VARR.IREGSID WHERE REGS.IMESID = 4 AND REGS.IACOMID = %1")
                 .arg(mesereg::kFerraresi)));
  ASSERT_GT(oneri, Currency());
  const Currency spesa = Money("1850") + oneri;
  Pagina(TzunRiepiloghiLiq::kGenerale, 4, kStipendio, 1);
  TZqClientDataSet &t = *r.cdsRiepTotali;
  EXPECT_EQ(cur(t, "TotaleLordo"), Money("1950"));
  EXPECT_EQ(cur(t, "Trattenute"), Money("100"));
  EXPECT_EQ(cur(t, "SpesaDip"), Money("1850"));
  EXPECT_EQ(cur(t, "Spesa"), spesa);
  // The page adds up with the deduction: gross less withholdings, TFS share and strike is the net.
  EXPECT_EQ(cur(t, "TotaleLordo") - cur(t, "TotaleRitenuteDip") - cur(t, "RiduzioneTFR") - cur(t, "Trattenute"),
            cur(t, "TotaleNetto"));
  EXPECT_EQ(spesa_report::ModelloM(4, kStipendio), spesa);
  EXPECT_EQ(spesa_report::Estratto(mesereg::kFerraresi, 4), spesa);
}

// The same April after the office closed three sub-accounts of basic pay ("Contributi
// c/dipendente", kind 2; "Altre ritenute", kind 4; "INPDAP stipendi", group 2) and opened a
// successor of each, of the same kind and group, the day after. The register's lines name a
// kind, not a sub-account: each kind's amount is booked once, on the sub-account in force in
// April (the one still open at its end when the switch falls within it), so the figures are
// those of the chart without successors: contributions 315.68, other withholdings 12.00,
// INPDAP 834.90; withholdings 315.68 + 270.86 + 12.00 = 598.54; the school spends 3,450.00 +
// 1,263.06 = 4,713.06 (booking on both would give 926.22 and 5,547.96). A sub-account not in
// force in April keeps nothing and has no line; one closed within April stays at 0.00.
TEST_F(RiepiloghiRegistrati, AClosedSubAccountBesideItsSuccessorBooksNothing) {
  PianoDeiContiStipendi();
  Registro::Stipendio(mesereg::kFerraresi, 4, {{kStipendio, "1950"}, {10004, "0"}});
  Registro::Stipendio(mesereg::kGualandi, 4, {{kStipendio, "1500"}});
  constexpr int kContributiNuovi = 1000305, kAltreNuove = 1000306, kInpdapNuovo = 1000316;
  for (const auto &[vecchio, nuovo, desc] :
       {std::tuple{kContributi, kContributiNuovi, "Contributi nuovi"}, std::tuple{kAltre, kAltreNuove, "Altre nuove"},
        std::tuple{kInpdap, kInpdapNuovo, "INPDAP nuovo"}})
    Sql(QStringLiteral("INSERT INTO TSCNT_SOTTOCONTI (ISCNTID, ICNTID, DSTART, IDWGID, SSCNTDESCS, SSCNTDESCL, "
                       "LSCNTDEFAULT, ITVCOID, ITRIAID) SELECT %1, ICNTID, DSTART, IDWGID, '%2', '%2', LSCNTDEFAULT, "
                       "ITVCOID, ITRIAID FROM TSCNT_SOTTOCONTI WHERE ISCNTID = %3")
            .arg(nuovo)
            .arg(QString::fromLatin1(desc))
            .arg(vecchio));
  struct Caso {
    const char *chiusura; // the old ones' last day, the successors open the day after
    QStringList dip, amm;
  } casi[] = {
      {"2024-12-31",
       {"Netto stipendi 2983.32", "Contributi nuovi 315.68", "Ritenute erariali 270.86", "Altre nuove 12.00"},
       {"IRAP stipendi 293.25", "INPDAP nuovo 834.90", "INPS stipendi 24.15", "INAIL stipendi 0.00",
        "OP stipendi 110.76"}},
      {"2025-04-30",
       {"Netto stipendi 2983.32", "Contributi c/dipendente 315.68", "Ritenute erariali 270.86", "Altre ritenute 12.00"},
       {"IRAP stipendi 293.25", "INPDAP stipendi 834.90", "INPS stipendi 24.15", "INAIL stipendi 0.00",
        "OP stipendi 110.76"}},
      {"2025-04-15",
       {"Netto stipendi 2983.32", "Contributi c/dipendente 0.00", "Contributi nuovi 315.68", "Ritenute erariali 270.86",
        "Altre ritenute 0.00", "Altre nuove 12.00"},
       {"IRAP stipendi 293.25", "INPDAP stipendi 0.00", "INPDAP nuovo 834.90", "INPS stipendi 24.15",
        "INAIL stipendi 0.00", "OP stipendi 110.76"}},
  };
  for (const Caso &c : casi) {
    SCOPED_TRACE(c.chiusura);
    const QDate fine = QDate::fromString(QString::fromLatin1(c.chiusura), Qt::ISODate);
    Sql(QStringLiteral("UPDATE TSCNT_SOTTOCONTI SET DEND = '%1' WHERE ISCNTID IN (%2, %3, %4)")
            .arg(fine.toString(Qt::ISODate))
            .arg(kContributi)
            .arg(kAltre)
            .arg(kInpdap));
    Sql(QStringLiteral("UPDATE TSCNT_SOTTOCONTI SET DSTART = '%1' WHERE ISCNTID IN (%2, %3, %4)")
            .arg(fine.addDays(1).toString(Qt::ISODate))
            .arg(kContributiNuovi)
            .arg(kAltreNuove)
            .arg(kInpdapNuovo));
    Pagina(TzunRiepiloghiLiq::kGenerale, 4, kStipendio, 1);
    EXPECT_EQ(Sottoconti(*r.cdsRiepScnt), c.dip);
    EXPECT_EQ(Sottoconti(*r.cdsRiepScntAmm), c.amm);
    TZqClientDataSet &t = *r.cdsRiepTotali;
    EXPECT_EQ(cur(t, "TotaleNetto"), Money("2983.32"));
    EXPECT_EQ(cur(t, "TotaleRitenuteDip"), Money("598.54"));
    EXPECT_EQ(cur(t, "RiduzioneTFR"), Money("39"));
    EXPECT_EQ(cur(t, "Spesa"), Money("4713.06"));
  }
}

// FERRARESI's FIS of April, 400.00 typed on "FIS docenti" with its advance item; an advance of
// 50.00 stored under "Acconti" and taken into the variation before the payslip run. The advance
// is neither pay of the variation nor taxable again: pension 35.20 (35.20 x 24.20 / 8.80 =
// 96.80 on the school), Fondo credito 1.40, IRAP 34.00, IRPEF (400.00 - 36.60) x 43 % = 156.26;
// net 400.00 - 36.60 - 156.26 = 207.14; the school spends 400.00 + 96.80 + 34.00 = 530.80.
// The FIS account's sub-accounts: "FIS ATA" holds nothing; "Ore eccedenti", closed at the end
// of 2023 with nothing booked, has no line in 2025.
TEST_F(RiepiloghiRegistrati, TheFisKeepsItsAdvanceApartAndLeavesTheClosedSubAccountOut) {
  Registro reg;
  Variazione(mesereg::kFerraresi, kFis, 4, {{1, "400"}, {2, "0", 1, 1}});
  reg.Acconto(mesereg::kFerraresi, kFis, 4, "50");
  reg.Accessori(mesereg::kFerraresi, kFis, 4);

  Pagina(TzunRiepiloghiLiq::kGenerale, 4, kFis, 3);
  EXPECT_EQ(r.EsoneroIVS(), nullptr);
  EXPECT_EQ(Sottoconti(*r.cdsRiepScnt),
            (QStringList{"FIS docenti 207.14", "FIS ATA 0.00", "Ritenute previdenziali (senza sottoconto) 36.60",
                         "Ritenute erariali (senza sottoconto) 156.26"}));
  EXPECT_EQ(Sottoconti(*r.cdsRiepScntAmm),
            (QStringList{"IRAP 34.00", "INPDAP 96.80", "INPS 0.00", "INAIL 0.00", "OP 0.00"}));
  TZqClientDataSet &t = *r.cdsRiepTotali;
  EXPECT_EQ(cur(t, "TotaleLordo"), Money("400"));
  EXPECT_EQ(cur(t, "TotaleNetto"), Money("207.14"));
  EXPECT_EQ(cur(t, "TotaleRitenuteDip"), Money("192.86"));
  EXPECT_EQ(cur(t, "TotaleAcconti"), Money("50"));
  EXPECT_EQ(cur(t, "Trattenute"), Money("0"));
  EXPECT_EQ(cur(t, "Spesa"), Money("530.80"));
}

// BERTOLINI, tenured in Bologna (Emilia-Romagna), whose employment ends on 31 December 2025,
// adjusted in December on 30,000.00 of salary (VersamentiTest works the same case): taxable
// 30,000.00 less pension 2,640.00, OP 600.00 and Fondo credito 105.00 = 26,655.00; regional
// surcharge by the region's 2025 brackets 15,000 x 1.33 % = 199.50 + 11,655 x 1.93 % = 224.94,
// 424.44; municipal 0.80 % = 213.24; both withheld at once with the adjustment, the month itself
// withholding none. The summaries show them on the surcharges' lines (taxable and charge of the
// month 0.00, the adjustment beside them), by region and by municipality.
TEST_F(RiepiloghiRegistrati, TheAdjustmentsSurchargesByRegionAndMunicipality) {
  constexpr int kBertolini = 1000000;
  Persona(kBertolini, 1, 43);
  Sql(QStringLiteral("UPDATE TACOM_COMPENSI SET FACOMADDIRPEFCOM = 0.8, DACOMFINERAPP = '2025-12-31' WHERE IACOMID = "
                     "%1")
          .arg(kBertolini));
  Registro::Stipendio(kBertolini, 12, {{kStipendio, "30000"}}, true);

  Pagina(TzunRiepiloghiLiq::kGenRitenute, 12, kStipendio, 1);
  const QMap<int, QString> linee = Linee(*r.cdsRiepGenRit);
  EXPECT_EQ(linee.value(8), QStringLiteral("0.00 213.24 0.00 0.00"));
  EXPECT_EQ(linee.value(10), QStringLiteral("0.00 424.44 0.00 0.00"));

  Pagina(TzunRiepiloghiLiq::kRitenute, 12, kStipendio, 1);
  TZqClientDataSet &t = *r.cdsRigheRitenute;
  EXPECT_EQ(Righe(t, 10), (QStringList{"1||0.00|0.00|0.00|0.00", "2|BERTOLINI|0.00|0.00|424.44|424.44",
                                       "3||0.00|0.00|424.44|424.44", "4|Emilia-Romagna|0.00|424.44|0.00|0.00"}));
  EXPECT_EQ(Righe(t, 8), (QStringList{"1||0.00|0.00|0.00|0.00", "2|BERTOLINI|0.00|0.00|213.24|213.24",
                                      "3||0.00|0.00|213.24|213.24", "5|Bologna|0.00|213.24|0.00|0.00"}));
  ASSERT_TRUE(t.Locate(QStringLiteral("IRICEID;TIPORIGA"), {10, 2}));
  EXPECT_EQ(t.FieldByName(QStringLiteral("DescrizioneImpAmm"))->AsString(), QStringLiteral("Conguaglio"));
  EXPECT_EQ(t.FieldByName(QStringLiteral("DescrizioneAmm"))->AsString(), QStringLiteral("Totale"));
}

} // namespace riepiloghi_registrati_test

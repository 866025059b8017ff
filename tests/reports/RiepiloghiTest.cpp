// The summaries of a liquidation registered by the pay modules
// (MeseRegistrato.h: March, and April with budget items). The other registered
// months have files of their own: RiepiloghiRegistratiTest.cpp (a type's
// sub-accounts, an advance, a December adjustment's surcharges by region and
// municipality), RiepiloghiEsoneroTest.cpp (the 2023 IVS exemption project by
// project), RiepiloghiDipendentiTest.cpp (withholdings by employee with the
// adjustments beside them, a person without a region of tax residence, part-time
// INPS hours).
#include "MeseRegistrato.h"
#include "MevUCalcolaAnno.h"
#include "MevUCalcoliSql.h"
#include "PavenoTest.h"
#include "RegistroMese.h"
#include "RiepiloghiPagine.h"
#include "RptTestSupport.h"
#include "StampaRiepiloghi.h"
#include "TestMoney.h"
#include "ZqDataSet.h"
#include "ZqMessages.h"
#include "ZqParams.h"
#include "ZqQuery.h"
#include "ZqRptFR.h"
#include "mevCQueryText.h"
#include "zunFMultiSelect.h"
#include "zunMRptRiepiloghi.h"
#include "zunUCalcoliAnno.h"
#include "zunURptRiepiloghi.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <tuple>

#include <gtest/gtest.h>

using paveno::test::Money;
using riepiloghi_pagine::ElencoComeRigaPerRiga;
using riepiloghi_pagine::Righe;
using stampa_riepiloghi::PaginaCon;
using stampa_riepiloghi::StampaRiepiloghi;

namespace {

Currency cur(TZqClientDataSet &ds, const char *field) {
  return ds.FieldByName(QString::fromLatin1(field))->AsCurrency();
}
QString str(TZqClientDataSet &ds, const char *field) {
  return ds.FieldByName(QString::fromLatin1(field))->AsString();
}

// ---- the FIS of March registered by the pay modules (MeseRegistrato.h), where each variation's
// line is kept twice (its own and the register's copy), figures worked out by hand: pension
// 8.80 % (school 24.20 %), Fondo credito 0.35 %, IRAP 8.50 %, IRPEF at the highest rate, 43 %
// (its own line, code 11), on the gross less the employee's contributions; the substitute's
// INPS 1.61 % on the school.
//   FERRARESI 1,000.00: pension 88.00 (242.00), Fondo credito 3.50, IRAP 85.00,
//                      IRPEF (1,000.00 - 91.50) x 43 % = 908.50 x 43 % = 390.655 -> 390.66.
//   GUALANDI    500.00: pension 44.00 (121.00), Fondo credito 1.75, IRAP 42.50, INPS 8.05,
//                      IRPEF (500.00 - 45.75) x 43 % = 454.25 x 43 % = 195.3275 -> 195.33.

class RiepiloghiMese : public mesereg::MeseRegistrato {
protected:
  void SetUp() override {
    MeseRegistrato::SetUp();
    if (HasFatalFailure())
      return;
    TzunRiepParametri p;
    p.anfId = mesereg::kAnfId;
    p.mese = mesereg::kMese;
    p.cotId = registro::kFis;
    p.fondamentale = 3;
    p.gruppo = 1;
    p.dwgId = mesereg::kScuola;
    par = p;
  }
  // Starts a summary (of the FIS unless told) and brings the master to its only page.
  void pagina(const QString &component, int cot = registro::kFis, int fondamentale = 3) {
    par.cotId = cot;
    par.fondamentale = fondamentale;
    ASSERT_TRUE(r.Inizia(component, par));
    ASSERT_EQ(r.xqcRiepilogoGenerale->RecordCount(), 1);
    r.xqcRiepilogoGenerale->First();
    r.Riga();
  }
  // "taxable charge" of the employee, then of the school, of each line of the page by its code.
  QMap<int, QString> Linee() { return riepiloghi_pagine::Linee(*r.cdsRiepGenRit); }

  TzunRiepParametri par;
  TzunRiepiloghiLiq r;
};

TEST_F(RiepiloghiMese, EachLineOfTheFisCountsOnce) {
  pagina(TzunRiepiloghiLiq::kGenRitenute);
  const QMap<int, QString> linee = Linee();
  EXPECT_EQ(linee.value(1), QStringLiteral("0.00 0.00 1500.00 127.50"));                     // IRAP 85.00 + 42.50
  EXPECT_EQ(linee.value(2), QStringLiteral("1500.00 132.00 1500.00 363.00"));                // pension
  EXPECT_EQ(linee.value(3).section(QLatin1Char(' '), 2), QStringLiteral("500.00 8.05"));     // her INPS
  EXPECT_EQ(linee.value(6).section(QLatin1Char(' '), 0, 1), QStringLiteral("1500.00 5.25")); // Fondo credito
  EXPECT_EQ(linee.value(11), QStringLiteral("1362.75 585.99 0.00 0.00")); // 908.50 + 454.25; 390.66 + 195.33

  pagina(TzunRiepiloghiLiq::kRitenute);
  TZqClientDataSet &t = *r.cdsRigheRitenute;
  EXPECT_EQ(Righe(t, 2), (QStringList{"1||0.00|0.00|0.00|0.00", "2|FERRARESI|1000.00|88.00|1000.00|242.00",
                                      "2|GUALANDI|500.00|44.00|500.00|121.00", "3||1500.00|132.00|1500.00|363.00"}));
  EXPECT_EQ(Righe(t, 11), (QStringList{"1||0.00|0.00|0.00|0.00", "2|FERRARESI|908.50|390.66|0.00|0.00",
                                       "2|GUALANDI|454.25|195.33|0.00|0.00", "3||1362.75|585.99|0.00|0.00"}));
}

// ---- basic pay of the same March, worked by hand as the payslips are (rules of 2025: IRPEF 23 %
// to 28,000 a year, a twelfth of it a month; credits of employment weighted by the 31 days of March
// over 365; the yearly income is the month's taxable x 13 for tenured staff, x 9 for a temporary
// substitute, whose payments stop with the lessons):
//   FERRARESI 1,950.00: pension 171.60 (471.90), Fondo credito 1,950.00 x 0.35 % = 6.825 -> 6.83,
//     TFS on 80 % of the salary (1,560.00) 2.50 % = 39.00 (7.10 % = 110.76), IRAP 165.75; IRPEF
//     taxable 1,950.00 - 217.43 = 1,732.57, 23 % = 398.4911 -> 398.49; yearly income 22,523.41:
//     credit 1,910 + 1,190 x (28,000 - 22,523.41) / 13,000 = 2,411.32 x 31 / 365 = 204.80, extra
//     deduction of L. 207/2024 (income 20,000-32,000) 1,000 x 31 / 365 = 84.93; IRPEF 398.49 -
//     289.73 = 108.76; no cut (income above 20,000); net 1,950.00 - 217.43 - 108.76 = 1,623.81.
//   GUALANDI 1,500.00: pension 132.00 (363.00), Fondo credito 5.25, INPS 1.61 % on the school 24.15,
//     IRAP 127.50; IRPEF taxable 1,362.75, 23 % = 313.4325 -> 313.43; yearly income 12,264.75:
//     credit 1,955 x 31 / 365 = 166.04; IRPEF 147.39; trattamento integrativo 1,200 x 31 / 365 =
//     101.92 (her tax exceeds the credit less 75 x 31 / 365); cut 5.3 % (8,500-15,000) of 1,362.75 =
//     72.2258 -> 72.23; her union dues 12.00; net 1,500.00 - 137.25 - 147.39 - 12.00 + 101.92 +
//     72.23 = 1,377.51.
// Together: gross 3,450.00; contributions 171.60 + 6.83 + 132.00 + 5.25 = 315.68; TFS 39.00; IRPEF
// 256.15; other withholdings 12.00; net 3,001.32; the school's charges 471.90 + 110.76 + 165.75 +
// 363.00 + 24.15 + 127.50 = 1,263.06, the cost 3,450.00 + 1,263.06 = 4,713.06.

TEST_F(RiepiloghiMese, TheBasicPaysGeneralSummaryAgreesWithThePayslips) {
  pagina(TzunRiepiloghiLiq::kGenerale, registro::kStipendio, 1);
  // The demo's basic pay books on no sub-account: a line of each kind.
  QMap<int, Currency> linee;
  TZqClientDataSet &s = *r.cdsRiepScnt;
  for (s.First(); !s.Eof(); s.Next())
    linee[s.FieldByName(QStringLiteral("ITVCOID"))->AsInteger()] += cur(s, "TOTALE");
  EXPECT_EQ(linee,
            (QMap<int, Currency>{{0, Money("3001.32")}, {2, Money("315.68")}, {3, Money("256.15")}, {4, Money("12")}}));
  TZqClientDataSet &t = *r.cdsRiepTotali;
  EXPECT_EQ(cur(t, "TotaleLordo"), Money("3450"));
  EXPECT_EQ(cur(t, "TotaleNetto"), Money("3001.32"));
  EXPECT_EQ(cur(t, "TotaleRitenuteDip"), Money("583.83")); // 315.68 + 256.15 + 12.00
  EXPECT_EQ(cur(t, "RiduzioneTFR"), Money("39"));
  EXPECT_EQ(cur(t, "SpesaDip"), Money("3450"));
  EXPECT_EQ(cur(t, "Spesa"), Money("4713.06"));
  ASSERT_TRUE(s.Locate(QStringLiteral("ITVCOID"), 0));
  EXPECT_EQ(str(s, "SSCNTDESCS"), QStringLiteral("Netto (senza sottoconto)"));
  // The school's charges on one line without sub-account too.
  TZqClientDataSet &a = *r.cdsRiepScntAmm;
  ASSERT_EQ(a.RecordCount(), 1);
  a.First();
  EXPECT_EQ(str(a, "SSCNTDESCS"), QStringLiteral("Oneri c/amministrazione (senza sottoconto)"));
  EXPECT_EQ(cur(a, "SPESA"), Money("1263.06"));
}

TEST_F(RiepiloghiMese, TheBasicPaysWithholdingLinesByEmployee) {
  pagina(TzunRiepiloghiLiq::kGenRitenute, registro::kStipendio, 1);
  const QMap<int, QString> linee = Linee();
  EXPECT_EQ(linee.value(1), QStringLiteral("0.00 0.00 3450.00 293.25"));      // IRAP 165.75 + 127.50
  EXPECT_EQ(linee.value(2), QStringLiteral("3450.00 303.60 3450.00 834.90")); // pension
  EXPECT_EQ(linee.value(3), QStringLiteral("1500.00 0.00 1500.00 24.15"));    // her INPS
  EXPECT_EQ(linee.value(5), QStringLiteral("0.00 0.00 1560.00 110.76"));      // TFS: his share prints zero
  EXPECT_EQ(linee.value(6).section(QLatin1Char(' '), 0, 1), QStringLiteral("3450.00 12.08")); // Fondo credito
  EXPECT_EQ(linee.value(7).section(QLatin1Char(' '), 1, 1), QStringLiteral("256.15"));        // IRPEF less credits

  pagina(TzunRiepiloghiLiq::kRitenute, registro::kStipendio, 1);
  TZqClientDataSet &t = *r.cdsRigheRitenute;
  EXPECT_EQ(Righe(t, 2), (QStringList{"1||0.00|0.00|0.00|0.00", "2|FERRARESI|1950.00|171.60|1950.00|471.90",
                                      "2|GUALANDI|1500.00|132.00|1500.00|363.00", "3||3450.00|303.60|3450.00|834.90"}));
  // IRPEF net of the credits; no adjustment beside it.
  EXPECT_EQ(Righe(t, 7), (QStringList{"1||0.00|0.00|0.00|0.00", "2|FERRARESI|1732.57|108.76|0.00|108.76",
                                      "2|GUALANDI|1362.75|147.39|0.00|147.39", "3||3095.32|256.15|0.00|256.15"}));
  // Her INPS with the weeks and days of March 2025: 5 Sundays, 31 - 5 = 26 days.
  EXPECT_EQ(Righe(t, 3), (QStringList{"1||0.00|0.00|0.00|0.00", "2|GUALANDI|1500.00|0.00|1500.00|24.15",
                                      "3||1500.00|0.00|1500.00|24.15"}));
  ASSERT_TRUE(t.Locate(QStringLiteral("IRICEID;TIPORIGA"), {3, 2}));
  EXPECT_EQ(str(t, "DatiInps"), QStringLiteral(" 5 26 "));
}

TEST_F(RiepiloghiMese, TheNetSummaryCopiesTheRegistrations) {
  struct Caso {
    int cot, fond;
    const char *cognome, *lordo, *netto, *pa, *erariali, *varie = "0", *lordoRit = nullptr, *bonus = "0";
  } casi[] = {
      // Basic pay: pension, Fondo credito and TFS are the public administration's withholdings.
      // The gross less every withholding: 1,950.00 - 217.43 - 108.76 = 1,623.81 and 1,500.00 - 137.25
      // - 147.39 - 12.00 = 1,203.36; her trattamento integrativo 101.92 apart.
      {registro::kStipendio, 1, "FERRARESI", "1950", "1623.81", "217.43", "108.76", "0", "1623.81"},
      {registro::kStipendio, 1, "GUALANDI", "1500", "1377.51", "137.25", "147.39", "12", "1203.36", "101.92"},
      // FIS: 1,000.00 - 91.50 - 390.66 = 517.84; 500.00 - 45.75 - 195.33 = 258.92.
      {registro::kFis, 3, "FERRARESI", "1000", "517.84", "91.50", "390.66"},
      {registro::kFis, 3, "GUALANDI", "500", "258.92", "45.75", "195.33"},
  };
  for (const Caso &c : casi) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.cot).arg(QString::fromLatin1(c.cognome)).toStdString());
    pagina(TzunRiepiloghiLiq::kNetti, c.cot, c.fond);
    TZqClientDataSet &d = *r.cdsDipendenti;
    ASSERT_TRUE(d.Locate(QStringLiteral("SANACOGNOME"), QString::fromLatin1(c.cognome)));
    EXPECT_EQ(cur(d, "Lordo"), Money(c.lordo));
    EXPECT_EQ(cur(d, "Netto"), Money(c.netto));
    EXPECT_EQ(cur(d, "Ritenute_PA_Dipendente"), Money(c.pa));
    EXPECT_EQ(cur(d, "Ritenute_Erariali_Dipendente"), Money(c.erariali));
    for (const auto &[field, value] :
         {std::pair{"Ritenute_Varie", c.varie}, std::pair{"Lordo_RitDip", c.lordoRit}, std::pair{"Bonus66", c.bonus}}) {
      if (c.fond == 1)
        EXPECT_EQ(cur(d, field), Money(value)) << field;
      else
        EXPECT_TRUE(d.FieldByName(QString::fromLatin1(field))->IsNull()) << field;
    }
  }
}

TEST_F(RiepiloghiMese, VariousWithholdings) {
  pagina(TzunRiepiloghiLiq::kRitenuteVarie, registro::kStipendio, 1);
  TZqClientDataSet &g = *r.cdsRiepGenRit;
  ASSERT_EQ(g.RecordCount(), 1);
  EXPECT_EQ(str(g, "SRICELDESC"), QStringLiteral("Quota sindacale"));
  EXPECT_EQ(cur(g, "CARICODIP"), Money("12"));
  TZqClientDataSet &t = *r.cdsRigheRitenute;
  // A fixed amount: no taxable, no rate.
  EXPECT_EQ(Righe(t, mesereg::kQuotaSindacale),
            (QStringList{"1||0.00|0.00|0.00|0.00", "2|GUALANDI|0.00|12.00|0.00|0.00", "3||0.00|12.00|0.00|0.00"}));
  ASSERT_TRUE(t.Locate(QStringLiteral("TIPORIGA"), 2));
  EXPECT_EQ(t.FieldByName(QStringLiteral("Dal"))->AsDate(), QDate(2025, 3, 1));
}

TEST_F(RiepiloghiMese, FiltersEnterTheTextAsIntegers) {
  r.Inizia(TzunRiepiloghiLiq::kGenerale, par);
  EXPECT_EQ(r.NomeQuery(QStringLiteral("QRY_RIEP_GEN")), QStringLiteral("QRY_RIEP_GEN_ACC"));
  EXPECT_EQ(r.FiltroProgetto(QVariant(1000200)), QStringLiteral(" AND VARM.IVPROID=1000200"));
  EXPECT_EQ(r.FiltroProgetto(QVariant()), QStringLiteral(" AND VARM.IVPROID IS NULL"));
  EXPECT_EQ(r.FiltroProgetto(QVariant(QStringLiteral("1 OR 1=1"))), QStringLiteral(" AND VARM.IVPROID IS NULL"));
  EXPECT_EQ(r.FiltroGruppo(), QStringLiteral(" AND REGS.IREGSGRUPPO=1"));
  par.cotId = registro::kStipendio;
  par.fondamentale = 1;
  r.Inizia(TzunRiepiloghiLiq::kGenerale, par);
  EXPECT_EQ(r.NomeQuery(QStringLiteral("QRY_RIEP_GEN")), QStringLiteral("QRY_RIEP_GEN_FOND"));
  EXPECT_EQ(r.FiltroProgetto(QVariant(1000201)), QStringLiteral(" AND REGS.IVPROID=1000201"));
}

TEST_F(RiepiloghiMese, NoLiquidationWarnsAndVariousOfAccessoryIsRefusedSilently) {
  {
    TZqMessageScript script;
    script.Answer(IDOK);
    par.mese = 4;
    par.cotId = registro::kStipendio;
    par.fondamentale = 1;
    EXPECT_FALSE(r.Inizia(TzunRiepiloghiLiq::kGenerale, par));
    EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Non è stata eseguita alcuna liquidazione!")});
  }
  par.mese = mesereg::kMese;
  par.cotId = registro::kFis;
  par.fondamentale = 3;
  TZqMessageScript script;
  EXPECT_FALSE(r.Inizia(TzunRiepiloghiLiq::kRitenuteVarie, par));
  EXPECT_TRUE(script.Asked().isEmpty());
}

// ---- accessory pay on two projects: FERRARESI's FIS of April typed as two variations, 400.00 on
// A01 and 200.00 on A03, computed and registered in one registration, which keeps a copy of each
// variation's lines beside the variation's own. Worked by hand as the FIS of March (pension 8.80 %,
// school 24.20 %; Fondo credito 0.35 %; IRAP 8.50 %; IRPEF 43 % on the gross less his contributions):
//   A01 400.00: pension 35.20 (96.80), Fondo credito 1.40, IRAP 34.00, IRPEF 363.40 x 43 % = 156.262
//       -> 156.26; net 400.00 - 36.60 - 156.26 = 207.14; cost 400.00 + 96.80 + 34.00 = 530.80.
//   A03 200.00: pension 17.60 (48.40), Fondo credito 0.70, IRAP 17.00, IRPEF 181.70 x 43 % = 78.131
//       -> 78.13; net 200.00 - 18.30 - 78.13 = 103.57; cost 200.00 + 48.40 + 17.00 = 265.40.

constexpr int kA01 = 1000200; // the demo school's budget items
constexpr int kA03 = 1000201;

class RiepiloghiProgetti : public RiepiloghiMese {
protected:
  void SetUp() override {
    RiepiloghiMese::SetUp();
    if (HasFatalFailure())
      return;
    using namespace registro;
    Variazione(mesereg::kFerraresi, kFis, 4, {{1, "400"}}, 0, kFisDocenti, mesereg::kAnfId, kA01);
    Variazione(mesereg::kFerraresi, kFis, 4, {{1, "200"}}, 0, kFisDocenti, mesereg::kAnfId, kA03);
    Registro().Accessori(mesereg::kFerraresi, kFis, 4);
    // April's basic pay, each run on a budget item of its own.
    Registro::Stipendio(mesereg::kFerraresi, 4, {{kStipendio, "1950"}, {10004, "0"}}, false, 1, false, {},
                        mesereg::kAnno, false, kA01);
    Registro::Stipendio(mesereg::kGualandi, 4, {{kStipendio, "1500"}}, false, 1, false, {}, mesereg::kAnno, false,
                        kA03);
    par.mese = 4;
  }
  // Starts a summary of April's FIS and brings the master to the project's page.
  void progetto(const QString &component, int project) {
    ASSERT_TRUE(r.Inizia(component, par));
    ASSERT_TRUE(r.xqcRiepilogoGenerale->Locate(QStringLiteral("IVPROID"), project)) << project;
    r.Riga();
  }
};

TEST_F(RiepiloghiProgetti, AccessoryGeneralSummaryProjectByProject) {
  ASSERT_TRUE(r.Inizia(TzunRiepiloghiLiq::kGenerale, par));
  // Only the projects with registrations, in code order.
  QList<int> projects;
  for (r.xqcRiepilogoGenerale->First(); !r.xqcRiepilogoGenerale->Eof(); r.xqcRiepilogoGenerale->Next())
    projects << r.xqcRiepilogoGenerale->FieldByName(QStringLiteral("IVPROID"))->AsInteger();
  EXPECT_EQ(projects, (QList<int>{kA01, kA03}));
  struct Caso {
    int project;
    const char *lordo, *netto, *ritDip, *spesa;
  } casi[] = {
      {kA01, "400", "207.14", "192.86", "530.80"}, // 35.20 + 1.40 + 156.26
      {kA03, "200", "103.57", "96.43", "265.40"},  // 17.60 + 0.70 + 78.13
  };
  for (const Caso &c : casi) {
    SCOPED_TRACE(c.project);
    progetto(TzunRiepiloghiLiq::kGenerale, c.project);
    EXPECT_EQ(r.EsoneroIVS(), nullptr);
    TZqClientDataSet &t = *r.cdsRiepTotali;
    EXPECT_EQ(cur(t, "TotaleLordo"), Money(c.lordo));
    EXPECT_EQ(cur(t, "TotaleNetto"), Money(c.netto));
    EXPECT_EQ(cur(t, "TotaleRitenuteDip"), Money(c.ritDip));
    EXPECT_EQ(cur(t, "Trattenute"), Money("0"));
    EXPECT_EQ(cur(t, "Spesa"), Money(c.spesa));
  }
}

// April's basic pay, a run on each budget item, worked by hand as March's (see above) but for the
// 30 days of April in the credits:
//   FERRARESI on A01: credits 2,411.32 x 30 / 365 = 198.19 and 1,000 x 30 / 365 = 82.19; IRPEF
//     398.49 - 280.38 = 118.11; withheld 171.60 + 6.83 + 118.11 = 296.54 and the TFS 39.00; net
//     1,950.00 - 217.43 - 118.11 = 1,614.46; cost 1,950.00 + 471.90 + 110.76 + 165.75 = 2,698.41.
//   GUALANDI on A03: credit 1,955 x 30 / 365 = 160.68; IRPEF 313.43 - 160.68 = 152.75; trattamento
//     integrativo 1,200 x 30 / 365 = 98.63; cut 72.23; union dues 12.00; withheld 132.00 + 5.25 +
//     152.75 + 12.00 = 302.00; net 1,500.00 - 302.00 + 98.63 + 72.23 = 1,368.86; cost 1,500.00 +
//     363.00 + 24.15 + 127.50 = 2,014.65.
TEST_F(RiepiloghiProgetti, TheBasicPaysGeneralSummaryProjectByProject) {
  par.cotId = registro::kStipendio;
  par.fondamentale = 1;
  ASSERT_TRUE(r.Inizia(TzunRiepiloghiLiq::kGenerale, par));
  QList<int> projects;
  for (r.xqcRiepilogoGenerale->First(); !r.xqcRiepilogoGenerale->Eof(); r.xqcRiepilogoGenerale->Next())
    projects << r.xqcRiepilogoGenerale->FieldByName(QStringLiteral("IVPROID"))->AsInteger();
  EXPECT_EQ(projects, (QList<int>{kA01, kA03}));
  struct Caso {
    int project;
    const char *lordo, *netto, *ritDip, *tfr, *spesa;
  } casi[] = {
      {kA01, "1950", "1614.46", "296.54", "39", "2698.41"},
      {kA03, "1500", "1368.86", "302", "0", "2014.65"},
  };
  for (const Caso &c : casi) {
    SCOPED_TRACE(c.project);
    progetto(TzunRiepiloghiLiq::kGenerale, c.project);
    TZqClientDataSet &t = *r.cdsRiepTotali;
    EXPECT_EQ(cur(t, "TotaleLordo"), Money(c.lordo));
    EXPECT_EQ(cur(t, "TotaleNetto"), Money(c.netto));
    EXPECT_EQ(cur(t, "TotaleRitenuteDip"), Money(c.ritDip));
    EXPECT_EQ(cur(t, "RiduzioneTFR"), Money(c.tfr));
    EXPECT_EQ(cur(t, "Spesa"), Money(c.spesa));
  }
  // Her INPS on her page, with the weeks and days of April: 4 Sundays, 30 - 4 = 26 days.
  progetto(TzunRiepiloghiLiq::kRitenute, kA03);
  TZqClientDataSet &t = *r.cdsRigheRitenute;
  EXPECT_EQ(Righe(t, 3)[1], QStringLiteral("2|GUALANDI|1500.00|0.00|1500.00|24.15"));
  ASSERT_TRUE(t.Locate(QStringLiteral("IRICEID;TIPORIGA"), {3, 2}));
  EXPECT_EQ(str(t, "DatiInps"), QStringLiteral(" 4 26 "));
  EXPECT_EQ(Righe(t, 7)[1], QStringLiteral("2|GUALANDI|1362.75|152.75|0.00|152.75"));
}

// The registered April's pages: INPS weeks and days, credits and the register's copies included.
TEST_F(RiepiloghiProgetti, ListingRowsAgreeWithTheRowByRowFigures) {
  for (const auto &[cot, fond, project] :
       {std::tuple{registro::kStipendio, 1, kA01}, std::tuple{registro::kStipendio, 1, kA03},
        std::tuple{registro::kFis, 3, kA01}, std::tuple{registro::kFis, 3, kA03}}) {
    SCOPED_TRACE(project);
    par.cotId = cot;
    par.fondamentale = fond;
    progetto(TzunRiepiloghiLiq::kRitenute, project);
    ElencoComeRigaPerRiga(r, par, project);
  }
}

// Each project's page lists the lines of its own variation once: neither the other project's
// nor the register's copies.
TEST_F(RiepiloghiProgetti, WithholdingsByEmployeeOfAccessoryPay) {
  TZqClientDataSet &t = *r.cdsRigheRitenute;
  progetto(TzunRiepiloghiLiq::kRitenute, kA01);
  EXPECT_EQ(Righe(t, 2), (QStringList{"1||0.00|0.00|0.00|0.00", "2|FERRARESI|400.00|35.20|400.00|96.80",
                                      "3||400.00|35.20|400.00|96.80"}));
  EXPECT_EQ(Righe(t, 11), (QStringList{"1||0.00|0.00|0.00|0.00", "2|FERRARESI|363.40|156.26|0.00|0.00",
                                       "3||363.40|156.26|0.00|0.00"}));
  ASSERT_TRUE(t.Locate(QStringLiteral("IRICEID;TIPORIGA"), {11, 2}));
  EXPECT_EQ(str(t, "DescrizioneImpAmm"), QStringLiteral("Impon. amm."));
  EXPECT_EQ(str(t, "Ali_Perc_Dipendente"), QStringLiteral("43,00"));
  progetto(TzunRiepiloghiLiq::kRitenute, kA03);
  EXPECT_EQ(Righe(t, 2)[1], QStringLiteral("2|FERRARESI|200.00|17.60|200.00|48.40"));
  EXPECT_EQ(Righe(t, 11)[1], QStringLiteral("2|FERRARESI|181.70|78.13|0.00|0.00"));
  // The lines of the page as the line summary sums them.
  progetto(TzunRiepiloghiLiq::kGenRitenute, kA03);
  TZqClientDataSet &g = *r.cdsRiepGenRit;
  ASSERT_TRUE(g.Locate(QStringLiteral("IRICEID"), 1));
  EXPECT_EQ(cur(g, "CARICOAMM"), Money("17"));
  ASSERT_TRUE(g.Locate(QStringLiteral("IRICEID"), 6));
  EXPECT_EQ(cur(g, "CARICODIP"), Money("0.70"));
}

TEST_F(RiepiloghiProgetti, TheNetSummaryShowsThePersonOnEachProjectWithItsAmounts) {
  struct Caso {
    int project;
    const char *lordo, *netto, *pa, *erariali;
  } casi[] = {{kA01, "400", "207.14", "36.60", "156.26"}, {kA03, "200", "103.57", "18.30", "78.13"}};
  for (const Caso &c : casi) {
    SCOPED_TRACE(c.project);
    progetto(TzunRiepiloghiLiq::kNetti, c.project);
    TZqClientDataSet &d = *r.cdsDipendenti;
    ASSERT_EQ(d.RecordCount(), 1);
    d.First();
    EXPECT_EQ(str(d, "SANACOGNOME"), QStringLiteral("FERRARESI"));
    EXPECT_EQ(cur(d, "Lordo"), Money(c.lordo));
    EXPECT_EQ(cur(d, "Netto"), Money(c.netto));
    EXPECT_EQ(cur(d, "Ritenute_PA_Dipendente"), Money(c.pa));
    EXPECT_EQ(cur(d, "Ritenute_Erariali_Dipendente"), Money(c.erariali));
  }
}

// ---- the same reports printed from the registered March (figures as worked above)

class RiepiloghiStampaMese : public StampaRiepiloghi<RiepiloghiMese> {
protected:
  void SetUp() override {
    mese = mesereg::kMese;
    cot = registro::kStipendio;
    StampaRiepiloghi::SetUp();
  }
  int Fondamentale(int c) const override { return c == registro::kFis ? 3 : 1; }
};

TEST_F(RiepiloghiStampaMese, EachSummaryPrintsItsFigures) {
  struct Caso {
    int id, cot;
    QList<QStringList> righe;
  };
  const QList<Caso> casi = {
      {11050,
       registro::kStipendio,
       {{"Riepilogo generale"},
        {"Netto (senza sottoconto)", "3.001,32"},
        {"Altre ritenute (senza sottoconto)", "12,00"},
        {"Totale lordo", "3.450,00"},
        {"Totale netto", "3.001,32"},
        {"Spesa totale dell'istituto", "4.713,06"}}},
      {11051,
       registro::kStipendio,
       {{"Contributo pensionistico INPDAP", "3.450,00", "303,60", "3.450,00", "834,90"},
        {"Opera di previdenza", "0,00", "0,00", "1.560,00", "110,76"}}},
      {11052,
       registro::kStipendio,
       {{"FERRARESI", "1.732,57", "23,00", "108,76"}, {"GUALANDI", "5 26", "1.500,00", "0,00", "1.500,00", "24,15"}}},
      {11053, registro::kStipendio, {{"Quota sindacale"}, {"GUALANDI", "01/03/2025", "31/03/2025", "12,00"}}},
      // Every column totalled: gross 1,950.00 + 1,500.00 = 3,450.00, pension and
      // the like 217.43 + 137.25 = 354.68, taxes 108.76 + 147.39 = 256.15, various
      // 12.00, gross less the three 1,623.81 + 1,203.36 = 2,827.17, net 3,001.32.
      {11055,
       registro::kStipendio,
       {{"FERRARESI", "1.950,00", "217,43", "108,76", "1.623,81"},
        {"GUALANDI", "1.500,00", "137,25", "147,39", "12,00", "1.377,51"},
        {"Totale", "3.450,00", "354,68", "256,15", "12,00", "2.827,17", "3.001,32"}}},
      {11055, registro::kFis, {{"FERRARESI", "1.000,00", "91,50", "390,66", "517,84"}}},
  };
  for (const Caso &c : casi) {
    SCOPED_TRACE(c.id);
    cot = c.cot;
    const QStringList pages = Stampa(c.id);
    ASSERT_FALSE(pages.isEmpty());
    for (const QStringList &parts : c.righe)
      EXPECT_GE(PaginaCon(pages, parts), 0) << parts.join(QLatin1Char('|')).toStdString() << "\n"
                                            << pages.join(QLatin1Char('\n')).toStdString();
  }
}

TEST_F(RiepiloghiStampaMese, CancelledOrEmptyPrintsNothing) {
  answer = false;
  {
    TZqMessageScript script;
    EXPECT_TRUE(Stampa(11050).isEmpty());
    EXPECT_TRUE(script.Asked().isEmpty());
  }
  answer = true;
  // Various withholdings of accessory pay: refused without a word.
  cot = registro::kFis;
  TZqMessageScript script;
  EXPECT_TRUE(Stampa(11053).isEmpty());
  EXPECT_TRUE(script.Asked().isEmpty());
}

// April's FIS on two projects (RiepiloghiProgetti): the same person on each project's page with
// that project's amounts, as worked above.
class RiepiloghiStampaProgetti : public StampaRiepiloghi<RiepiloghiProgetti> {
protected:
  void SetUp() override {
    mese = 4;
    cot = registro::kFis;
    StampaRiepiloghi::SetUp();
  }
  int Fondamentale(int c) const override { return c == registro::kFis ? 3 : 1; }
};

TEST_F(RiepiloghiStampaProgetti, TheNetSummaryPrintsEachProjectsAmounts) {
  const QStringList pages = Stampa(11055);
  ASSERT_EQ(pages.size(), 2);
  EXPECT_EQ(PaginaCon(pages, {"Progetto: A01"}), 0);
  EXPECT_EQ(PaginaCon(pages, {"FERRARESI", "400,00", "36,60", "156,26", "207,14"}), 0);
  EXPECT_EQ(PaginaCon(pages, {"Progetto: A03"}), 1);
  EXPECT_EQ(PaginaCon(pages, {"FERRARESI", "200,00", "18,30", "78,13", "103,57"}), 1);
}

} // namespace

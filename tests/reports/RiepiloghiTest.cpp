// The summaries of a registered liquidation. Most run on months registered
// by the pay modules (MeseRegistrato.h: March, and April with budget items;
// RiepiloghiRegistratiTest.cpp: a type's sub-accounts, an advance, a December
// adjustment's surcharges by region and municipality). What the pay modules
// cannot register on the demo yet stays on the liquidation of
// RiepiloghiFixture: the 2023 IVS exemption (the demo has no contribution
// rates of 2023, so a registered 2023 month withholds no pension to exempt),
// arrears booked on a sub-account of their own (no window gives a basic-pay
// item a sub-account apart from its payment's), a refund and a deduction item
// (the only refunds without a tax code are the one-off bonuses of 2022), and an
// employee without a region of tax residence. Figures worked out by hand from the
// fixture's rows:
//
// Basic pay, March 2023, group 1:
//   A01 Rossi  gross 2,100.00 net 1,580.98; INPDAP 176.00 (employer 484.00), OP 50.00 (employer 142.20),
//              IRPEF 408.02 less credits 150.00 = 258.02, municipal 10.00, regional 25.00, IRAP 170.00;
//              exemption 40.00 on INPDAP; arrears 100.00 on the second net sub-account; a refund of
//              15.00 added to the net; adjustment IRPEF 30.00, municipal 2.00, regional 5.00.
//   A01 Verdi  gross 1,100.00 net 1,084.00; INPDAP 88.00 (employer 242.00), IRPEF 209.76 less 250.00 = 0,
//              municipal 5.00, regional 3.00, IRAP 85.00; a deduction of 20.00; income credit 100.00.
//   A03 Bianchi gross 1,500.00 net 1,216.86; INPS 137.85 (employer 300.00), IRPEF 313.29 less 200.00 =
//              113.29, regional 20.00, IRAP 127.50; exemption 30.00 on INPS; union dues 12.00.
// Accessory pay of the month: Rossi, 400.00 on A01 (net 280.90, INPDAP 35.20/96.80, IRPEF 83.90,
// advance 50.00) and 200.00 on A03 (net 140.45, INPDAP 17.60/48.40, IRPEF 41.95).
#include "MeseRegistrato.h"
#include "MevUCalcolaAnno.h"
#include "MevUCalcoliSql.h"
#include "PavenoTest.h"
#include "RegistroMese.h"
#include "RiepiloghiFixture.h"
#include "RiepiloghiPagine.h"
#include "RptTestSupport.h"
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
using namespace riepfix;
using riepiloghi_pagine::ElencoComeRigaPerRiga;
using riepiloghi_pagine::Righe;

namespace {

Currency cur(TZqClientDataSet &ds, const char *field) {
  return ds.FieldByName(QString::fromLatin1(field))->AsCurrency();
}
QString str(TZqClientDataSet &ds, const char *field) {
  return ds.FieldByName(QString::fromLatin1(field))->AsString();
}

class Riepiloghi : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    QueryTextCorrente()->Clear();
    QueryTextCorrente()->LoadSourceFolder(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/sql"));
    xgvmGlobalVar()->SetParams(QStringLiteral("ZQUP_DwgId"), kScuola);
    xgvmGlobalVar()->SetParams(QStringLiteral("ZQUP_AnfId"), kAnfId);
    TZunCalcolaAnno::CreateForAnno(kAnno);
    ids = Build();
  }
  void TearDown() override {
    delete CalcolaAnnoCorrente;
    CalcolaAnnoCorrente = nullptr;
    delete CalcolaAnnoCondiviso;
    CalcolaAnnoCondiviso = nullptr;
    DbTest::TearDown();
  }

  static TzunRiepParametri par(int cot, int fondamentale, int mese = kMese) {
    TzunRiepParametri p;
    p.anfId = kAnfId;
    p.mese = mese;
    p.cotId = cot;
    p.fondamentale = fondamentale;
    p.gruppo = 1;
    p.dwgId = kScuola;
    return p;
  }
  // Starts a summary and brings the master to the project's page.
  void pagina(const QString &component, int cot, int fondamentale, int project) {
    ASSERT_TRUE(r.Inizia(component, par(cot, fondamentale)));
    ASSERT_TRUE(r.xqcRiepilogoGenerale->Locate(QStringLiteral("IVPROID"), project)) << project;
    r.Riga();
  }
  Currency sottoconto(TZqClientDataSet &ds, int id) {
    EXPECT_TRUE(ds.Locate(QStringLiteral("ISCNTID"), id)) << id;
    return cur(ds, "TOTALE");
  }

  Ids ids;
  TzunRiepiloghiLiq r;
};

// ---- general summary

TEST_F(Riepiloghi, GeneralSummaryProjectByProject) {
  struct Caso {
    int project;
    const char *netto, *arretrati, *contributi, *erariali, *altre;
    const char *totNetto, *ritDip, *tfr, *trattenute, *lordo;
    const char *irap, *inpdap, *inps, *op, *spesaDip, *spesa;
  } casi[] = {
      // A01: nets 1,580.98 + 1,084.00 less the arrears' 100.00; contributions 176 + 50 + 88 less the
      // page's exemption 40 less the OP 50; taxes 258.02 + 10 + 25 + 0 + 5 + 3 plus adjustment 37;
      // deductions 20 less the refund 15; gross 3,200 less 40; expense 3,160 - 5 + charges 255 + 726 +
      // 142.20 (the OP share is withheld from the gross and paid on: it stays in the expense).
      {kProgA01, "2564.98", "100", "224", "338.02", "0", "2664.98", "562.02", "50", "5", "3160", "255", "726", "0",
       "142.20", "3155", "4278.20"},
      // A03: only Bianchi, her exemption 30 off the INPS 137.85, the union dues as other withholdings.
      {kProgA03, "1216.86", "0", "107.85", "133.29", "12", "1216.86", "253.14", "0", "0", "1470", "127.50", "0", "300",
       "0", "1470", "1897.50"},
  };
  for (const Caso &c : casi) {
    SCOPED_TRACE(c.project);
    pagina(TzunRiepiloghiLiq::kGenerale, kCotFond, 1, c.project);
    TZqClientDataSet &s = *r.cdsRiepScnt;
    EXPECT_EQ(s.RecordCount(), 5);
    EXPECT_EQ(sottoconto(s, kScntNetto), Money(c.netto));
    EXPECT_EQ(s.FieldByName(QStringLiteral("SottocontoPrincipale"))->AsInteger(), 1);
    EXPECT_EQ(sottoconto(s, kScntArretrati), Money(c.arretrati));
    EXPECT_EQ(s.FieldByName(QStringLiteral("SottocontoPrincipale"))->AsInteger(), 0);
    EXPECT_EQ(sottoconto(s, kScntContrib), Money(c.contributi));
    EXPECT_EQ(sottoconto(s, kScntFisco), Money(c.erariali));
    EXPECT_EQ(sottoconto(s, kScntAltre), Money(c.altre));
    TZqClientDataSet &t = *r.cdsRiepTotali;
    EXPECT_EQ(t.RecordCount(), 1);
    EXPECT_EQ(cur(t, "TotaleNetto"), Money(c.totNetto));
    EXPECT_EQ(cur(t, "TotaleRitenuteDip"), Money(c.ritDip));
    EXPECT_EQ(cur(t, "RiduzioneTFR"), Money(c.tfr));
    EXPECT_EQ(cur(t, "Trattenute"), Money(c.trattenute));
    EXPECT_EQ(cur(t, "TotaleAcconti"), Money("0"));
    EXPECT_EQ(cur(t, "TotaleLordo"), Money(c.lordo));
    EXPECT_EQ(cur(t, "SpesaDip"), Money(c.spesaDip));
    EXPECT_EQ(cur(t, "Spesa"), Money(c.spesa));
    TZqClientDataSet &a = *r.cdsRiepScntAmm;
    // Employer groups in their order: IRAP (1), INPDAP (2), INPS (3), OP (5).
    QList<int> order;
    for (a.First(); !a.Eof(); a.Next())
      order << a.FieldByName(QStringLiteral("ISCNTID"))->AsInteger();
    EXPECT_EQ(order, (QList<int>{kScntIrap, kScntInpdap, kScntInps, kScntOp}));
    EXPECT_EQ(sottoconto(a, kScntIrap), Money(c.irap));
    EXPECT_EQ(sottoconto(a, kScntInpdap), Money(c.inpdap));
    EXPECT_EQ(cur(a, "SPESA"), Money(c.inpdap));
    EXPECT_EQ(sottoconto(a, kScntInps), Money(c.inps));
    EXPECT_EQ(sottoconto(a, kScntOp), Money(c.op));
  }
}

TEST_F(Riepiloghi, WithOneProjectTheWholeGroupsExemptionIsSubtracted) {
  UnSoloProgetto(ids);
  ASSERT_TRUE(r.Inizia(TzunRiepiloghiLiq::kGenerale, par(kCotFond, 1)));
  ASSERT_EQ(r.xqcRiepilogoGenerale->RecordCount(), 1);
  r.xqcRiepilogoGenerale->First();
  r.Riga();
  EXPECT_EQ(r.GetTotaleEsonero(kProgA01), Money("70"));
  // 176 + 50 + 88 + 137.85 less 70 less the OP 50.
  EXPECT_EQ(sottoconto(*r.cdsRiepScnt, kScntContrib), Money("331.85"));
  EXPECT_EQ(sottoconto(*r.cdsRiepScnt, kScntNetto), Money("3781.84"));
  EXPECT_EQ(cur(*r.cdsRiepTotali, "TotaleLordo"), Money("4630"));
  EXPECT_EQ(cur(*r.cdsRiepTotali, "TotaleRitenuteDip"), Money("815.16"));
  // The gross less the deductions 5, plus the charges 1,550.70.
  EXPECT_EQ(cur(*r.cdsRiepTotali, "Spesa"), Money("6175.70"));
}

// ---- withholding summaries

TEST_F(Riepiloghi, GeneralWithholdingLines) {
  struct Linea {
    int rice;
    const char *impDip, *impAmm, *caricoDip, *caricoAmm;
  };
  const QList<Linea> a01 = {
      {1, "0", "3000", "0", "255"},    {2, "3000", "3000", "224", "726"}, // 264 less Rossi's exemption 40
      {5, "0", "2000", "0", "142.20"},                                    // the TFR reduction prints zero
      {7, "2686", "0", "288.02", "0"},                                    // 1,774 + 912; 258.02 + 0 + adjustment 30
      {8, "2686", "0", "17", "0"},                                        // 10 + 5 + 2
      {10, "2686", "0", "33", "0"},                                       // 25 + 3 + 5
  };
  const QList<Linea> a03 = {
      {1, "0", "1500", "0", "127.50"},
      {3, "1500", "1500", "107.85", "300"}, // 137.85 less 30
      {7, "1362.15", "0", "113.29", "0"},
      {10, "1362.15", "0", "20", "0"},
  };
  // Accessory pay: the variation's own lines of the project, no adjustment; the IRPEF
  // taxable from the same lines.
  const QList<Linea> acc01 = {
      {2, "400", "400", "35.20", "96.80"},
      {7, "364.80", "0", "83.90", "0"},
  };
  struct Pagina {
    int cot, fond, project;
    QList<Linea> lines;
  };
  for (const auto &[cot, fond, project, lines] :
       {Pagina{kCotFond, 1, kProgA01, a01}, Pagina{kCotFond, 1, kProgA03, a03}, Pagina{kCotAcc, 3, kProgA01, acc01}}) {
    SCOPED_TRACE(project);
    pagina(TzunRiepiloghiLiq::kGenRitenute, cot, fond, project);
    TZqClientDataSet &g = *r.cdsRiepGenRit;
    ASSERT_EQ(g.RecordCount(), lines.size());
    g.First();
    for (const Linea &l : lines) {
      SCOPED_TRACE(l.rice);
      EXPECT_EQ(g.FieldByName(QStringLiteral("IRICEID"))->AsInteger(), l.rice);
      EXPECT_EQ(cur(g, "IMPONIBILEDIP"), Money(l.impDip));
      EXPECT_EQ(cur(g, "IMPONIBILEAMM"), Money(l.impAmm));
      EXPECT_EQ(cur(g, "CARICODIP"), Money(l.caricoDip));
      EXPECT_EQ(cur(g, "CARICOAMM"), Money(l.caricoAmm));
      g.Next();
    }
  }
}

TEST_F(Riepiloghi, WithholdingsByEmployee) {
  pagina(TzunRiepiloghiLiq::kRitenute, kCotFond, 1, kProgA01);
  TZqClientDataSet &t = *r.cdsRigheRitenute;
  // Rossi's exemption comes off his INPDAP only.
  EXPECT_EQ(Righe(t, 2), (QStringList{"1||0.00|0.00|0.00|0.00", "2|Rossi|2000.00|136.00|2000.00|484.00",
                                      "2|Verdi|1000.00|88.00|1000.00|242.00", "3||3000.00|224.00|3000.00|726.00"}));
  // IRPEF net of the credits, never below zero; the adjustment beside it, not in the charge.
  EXPECT_EQ(Righe(t, 7), (QStringList{"1||0.00|0.00|0.00|0.00", "2|Rossi|1774.00|258.02|30.00|288.02",
                                      "2|Verdi|912.00|0.00|0.00|0.00", "3||2686.00|258.02|30.00|288.02"}));
  // Regional surcharge: employees by region code (Verdi has none), then the region totals with
  // the adjustment.
  EXPECT_EQ(Righe(t, 10), (QStringList{"1||0.00|0.00|0.00|0.00", "2|Verdi|912.00|3.00|0.00|3.00",
                                       "2|Rossi|1774.00|25.00|5.00|30.00", "3||2686.00|28.00|5.00|33.00",
                                       "4||912.00|3.00|0.00|0.00", "4|Emilia-Romagna|1774.00|30.00|0.00|0.00"}));
  // Municipal surcharge: by the cadastral code of the residence, in the order met.
  EXPECT_EQ(Righe(t, 8), (QStringList{"1||0.00|0.00|0.00|0.00", "2|Rossi|1774.00|10.00|2.00|12.00",
                                      "2|Verdi|912.00|5.00|0.00|5.00", "3||2686.00|15.00|2.00|17.00",
                                      "5|Bologna|1774.00|12.00|0.00|0.00", "5||912.00|5.00|0.00|0.00"}));
  ASSERT_TRUE(t.Locate(QStringLiteral("IRICEID;TIPORIGA"), {7, 2}));
  EXPECT_EQ(str(t, "DescrizioneImpAmm"), QStringLiteral("Conguaglio"));
  EXPECT_EQ(str(t, "DescrizioneAmm"), QStringLiteral("Totale"));
  EXPECT_EQ(str(t, "DescrizioneDip"), QStringLiteral("Carico dip."));
  EXPECT_EQ(str(t, "Codice_Fiscale"), QStringLiteral("RSSMRA70A01A944X"));
  ASSERT_TRUE(t.Locate(QStringLiteral("IRICEID;TIPORIGA"), {5, 2}));
  EXPECT_EQ(str(t, "DescrizioneDip"), QStringLiteral("Rid.Stip.TFR"));
  EXPECT_EQ(str(t, "DescrizioneImpAmm"), QStringLiteral("Impon. amm."));
  EXPECT_EQ(str(t, "DescrizioneAmm"), QStringLiteral("Carico amm."));
  EXPECT_EQ(cur(t, "Carico_Dipendente"), Money("50"));

  // A03: Bianchi's INPS less her own exemption, with her weeks and days.
  pagina(TzunRiepiloghiLiq::kRitenute, kCotFond, 1, kProgA03);
  EXPECT_EQ(Righe(t, 3)[1], QStringLiteral("2|Bianchi|1500.00|107.85|1500.00|300.00"));
  ASSERT_TRUE(t.Locate(QStringLiteral("IRICEID;TIPORIGA"), {3, 2}));
  EXPECT_EQ(str(t, "DatiInps"), QStringLiteral(" 4 26 "));
  EXPECT_EQ(Righe(t, 10).last(), QStringLiteral("4|Lombardia|1362.15|20.00|0.00|0.00"));
}

// The hand-written month: INPS hours, adjustments, regions, residences and exemptions included.
TEST_F(Riepiloghi, ListingRowsAgreeWithTheRowByRowFigures) {
  LineeInpsParziali(ids);
  for (const auto &[cot, fond, project] : {std::tuple{kCotFond, 1, kProgA01}, std::tuple{kCotFond, 1, kProgA03},
                                           std::tuple{kCotAcc, 3, kProgA01}, std::tuple{kCotAcc, 3, kProgA03}}) {
    SCOPED_TRACE(project);
    pagina(TzunRiepiloghiLiq::kRitenute, cot, fond, project);
    ElencoComeRigaPerRiga(r, par(cot, fond), project);
  }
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

// ---- the reports, rendered to PDF through the report module

// The summaries' layouts run through the report module on the fixture `Base` gives, its summary
// wizard answered with `mese`, `cot` and the kind of pay `Fondamentale` says.
template <class Base> class StampaRiepiloghi : public Base {
protected:
  void SetUp() override {
    Base::SetUp();
    if (this->HasFatalFailure())
      return;
    zunRegisterMultiSelectForms();
    rpt.AddReportModule(&module);
    module.ChiediRiepiloghi = [this](TZqClientDataSet &p) {
      p.FieldByName(QStringLiteral("IMESID"))->SetAsInteger(mese);
      p.FieldByName(QStringLiteral("ICOTID"))->SetAsInteger(cot);
      p.FieldByName(QStringLiteral("ICOTFONDAMENTALE"))->SetAsInteger(Fondamentale(cot));
      p.FieldByName(QStringLiteral("IREGSGRUPPO"))->SetAsInteger(1);
      return answer;
    };
  }
  void TearDown() override {
    rpt.RemoveReportModule(&module);
    zunUnregisterMultiSelectForms();
    Base::TearDown();
  }
  virtual int Fondamentale(int cot) const = 0;
  // The pages of the layout delivered under `id`.
  QStringList Stampa(int id) {
    EXPECT_TRUE(rpttest::WriteSourceLayout(rpt, id));
    const QString pdf = stampe.filePath(QStringLiteral("%1.pdf").arg(id));
    if (rpt.ExportReportToPdf(id, pdf) == 0)
      return {};
    return rpttest::PdfPages(pdf);
  }

  QTemporaryDir stampe;
  TdmzunRptRiepiloghi module;
  TdmZqRptFR rpt;
  int mese = 0, cot = 0;
  bool answer = true;
};

class RiepiloghiStampa : public StampaRiepiloghi<Riepiloghi> {
protected:
  void SetUp() override {
    mese = kMese;
    cot = kCotFond;
    StampaRiepiloghi::SetUp();
  }
  int Fondamentale(int c) const override { return c == kCotAcc ? 3 : 1; }
};

// The page holding a line with every part, in order; -1 when none does.
int PaginaCon(const QStringList &pages, const QStringList &parts) {
  for (int p = 0; p < pages.size(); ++p)
    for (const QString &line : pages[p].split(QLatin1Char('\n'))) {
      qsizetype at = 0;
      bool all = true;
      for (const QString &part : parts) {
        at = line.indexOf(part, at);
        if (at < 0) {
          all = false;
          break;
        }
        at += part.size();
      }
      if (all)
        return p;
    }
  return -1;
}

TEST_F(RiepiloghiStampa, EachSummaryPrintsItsFiguresProjectByProject) {
  struct Riga {
    int page; // -1: any page
    QStringList parts;
  };
  struct Caso {
    int id, cot, pages;
    QList<Riga> righe;
  };
  const QList<Caso> casi = {
      {11050,
       kCotFond,
       2,
       {{0, {"Riepilogo generale"}},
        {0, {"Stipendi marzo", "2023"}},
        {0, {"Progetto: A01"}},
        {0, {"Netto stipendi", "2.564,98"}},
        {0, {"Netto arretrati", "100,00"}},
        {0, {"Contributi c/dip.", "224,00"}},
        {0, {"Ritenute erariali", "338,02"}},
        {0, {"INPDAP c/amm.", "726,00"}},
        {0, {"Totale lordo", "3.160,00"}},
        {0, {"Totale netto", "2.664,98"}},
        {0, {"Spesa totale dell'istituto", "4.278,20"}},
        {1, {"Progetto: A03"}},
        {1, {"Altre ritenute", "12,00"}},
        {1, {"Spesa totale dell'istituto", "1.897,50"}}}},
      {11051,
       kCotFond,
       2,
       {{0, {"Contributo pensionistico INPDAP", "3.000,00", "224,00", "3.000,00", "726,00"}},
        {0, {"Opera di previdenza", "0,00", "0,00", "2.000,00", "142,20"}},
        {0, {"IRPEF", "2.686,00", "288,02"}},
        {0, {"Addizionale regionale IRPEF", "2.686,00", "33,00"}},
        {1, {"INPS tempo pieno", "1.500,00", "107,85", "1.500,00", "300,00"}}}},
      {11052,
       kCotFond,
       -1,
       {{-1, {"Rossi Mario", "RSSMRA70A01A944X", "1.774,00", "23,00", "258,02", "30,00", "288,02"}},
        {-1, {"Carico dip.", "Conguaglio", "Totale"}},
        {-1, {"Rid.Stip.TFR", "Impon. amm.", "Carico amm."}},
        {-1, {"Regione 6 Emilia-Romagna", "1.774,00", "30,00"}},
        {-1, {"Comune A944 Bologna", "1.774,00", "12,00"}},
        {-1, {"Bianchi Anna", "4 26", "1.500,00", "9,19", "107,85", "1.500,00", "300,00"}}}},
      {11053,
       kCotFond,
       2,
       {{1, {"Quota sindacale"}}, {1, {"Bianchi Anna", "01/03/2023", "31/03/2023", "1.500,00", "0,80", "12,00"}}}},
      {11055,
       kCotFond,
       2,
       {{0, {"Rossi Mario", "2.100,00", "226,00", "293,02", "1.580,98", "1.580,98"}},
        {0, {"Verdi Luca", "1.100,00", "88,00", "8,00", "1.004,00", "100,00", "1.084,00"}},
        {0, {"Totale", "3.200,00", "314,00", "301,02", "2.664,98"}},
        {1, {"Bianchi Anna", "1.500,00", "137,85", "133,29", "12,00", "1.216,86", "1.216,86"}}}},
      // Accessory: the same person on each project's page with that project's amounts.
      {11055,
       kCotAcc,
       2,
       {{0, {"Fondo d'istituto"}},
        {0, {"Rossi Mario", "400,00", "35,20", "83,90", "280,90"}},
        {1, {"Rossi Mario", "200,00", "17,60", "41,95", "140,45"}}}},
  };
  for (const Caso &c : casi) {
    SCOPED_TRACE(c.id);
    cot = c.cot;
    const QStringList pages = Stampa(c.id);
    if (c.pages >= 0)
      EXPECT_EQ(pages.size(), c.pages);
    else
      EXPECT_FALSE(pages.isEmpty());
    for (const Riga &r : c.righe) {
      const int at = PaginaCon(pages, r.parts);
      if (r.page >= 0)
        EXPECT_EQ(at, r.page) << r.parts.join(QLatin1Char('|')).toStdString();
      else
        EXPECT_GE(at, 0) << r.parts.join(QLatin1Char('|')).toStdString();
    }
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
      {11055,
       registro::kStipendio,
       {{"FERRARESI", "1.950,00", "217,43", "108,76", "1.623,81"},
        {"GUALANDI", "1.500,00", "137,25", "147,39", "12,00", "1.377,51"}}},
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

} // namespace

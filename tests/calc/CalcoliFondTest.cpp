// Basic-pay item amounts over service periods and the withholding lines of the
// items, on rows built in memory. Every figure is worked by hand from the rules
// in the comments next to it.
#include "CalcTestSupport.h"
#include "FondTestSupport.h"
#include "MevCExcept.h"
#include "MevCRitenute.h"
#include "MevCTipiNomina.h"
#include "MevCVoci.h"
#include "zunUCalcoliFond.h"

#include <gtest/gtest.h>

namespace calcoli_fond_test {

using namespace calctest;
using namespace fondtest;

namespace {

constexpr int kQ1 = 1, kQ2 = 2, kQ3 = 3;
constexpr int kSciopero = 1000010; // strike: calculation type 1
constexpr int kMeta = 1000020;     // paid at 50 %
constexpr int kSost = 5;           // moves salary and IIS to 10021 and 10034

// CCNL rows of qualification 3 with yearly amounts: 23,456.78 / 12 = 1,954.7316 -> 1,954.73;
// 6,543.21 / 12 = 545.2675 -> 545.27 (half away from zero).
std::unique_ptr<TZqClientDataSet> ccnlDocente() {
  auto c = ccnl();
  addCCNL(*c, COMR_STIPENDIO, kQ3, E("23456.78"));
  addCCNL(*c, COMR_IIS, kQ3, E("6543.21"));
  return c;
}

struct Tabelle {
  std::unique_ptr<TZqClientDataSet> ccnlRows = ccnlDocente();
  std::unique_ptr<TZqClientDataSet> tipi = tipiAssenza();
  std::unique_ptr<TZqClientDataSet> voci = assenzeVoci();
  std::unique_ptr<TZqClientDataSet> ritenute = assenzeRitenute();
  Tabelle() {
    addTipoAssenza(*tipi, kSciopero, 1, 0);
    addTipoAssenza(*tipi, kMeta, 3, 50);
    addTipoAssenza(*tipi, kSost, 2, 100);
    addAssenzaRitenuta(*ritenute, kSciopero, RICE_COD_INPDAP, 100, 100);
    addAssenzaRitenuta(*ritenute, kMeta, RICE_COD_INPDAP, 100, 100);
  }
  TzunTabelleFond get() const { return {ccnlRows.get(), tipi.get(), voci.get(), ritenute.get(), nullptr}; }
};

TEST(CalcoliFond, TenuredTeacherFullMonthFromTheCcnlRow) {
  Tabelle t;
  auto per = periodi();
  addPeriodo(*per, {});
  auto items = voci();
  addVoce(*items, COMR_STIPENDIO);
  addVoce(*items, COMR_IIS);
  auto lines = righeVoci({COMR_STIPENDIO, COMR_IIS}, {RICE_COD_INPDAP, RICE_COD_INPS_OI, RICE_COD_INPS_PT});
  auto person = persona(TNO_TEMPO_INDETERMINATO);
  const Currency strike = TzunCalcolaFond::CalcVociStipendio(*per, *items, person.get(), *lines, t.get());
  EXPECT_EQ(strike, E("0"));
  EXPECT_EQ(lordo(*items, COMR_STIPENDIO), E("1954.73"));
  EXPECT_EQ(lordoIntero(*items, COMR_STIPENDIO), E("1954.73"));
  EXPECT_EQ(lordo(*items, COMR_IIS), E("545.27"));
  // Subject items put their whole amount on the lines that apply: full time takes 3, not 13.
  EXPECT_EQ(impVoce(*lines, COMR_STIPENDIO, RICE_COD_INPDAP), E("1954.73"));
  EXPECT_EQ(impVoce(*lines, COMR_STIPENDIO, RICE_COD_INPDAP, "FVARRIMPONIBILEAMM"), E("1954.73"));
  EXPECT_EQ(lines->FieldByName(QStringLiteral("LVARRIMPFISSATI"))->AsInteger(), 1);
  EXPECT_EQ(impVoce(*lines, COMR_IIS, RICE_COD_INPS_OI), E("545.27"));
  EXPECT_EQ(impVoce(*lines, COMR_IIS, RICE_COD_INPS_PT), E("0"));
  EXPECT_FALSE(lines->Filtered());
}

TEST(CalcoliFond, PartTimeSubstituteFromThe3rdOfFebruary) {
  Tabelle t;
  // 3-28 February 2025 is not the whole month: 26 calendar days.
  const int days = TzunCalcolaFond::IsMeseParziale(2025, 2, QDate(2025, 2, 28), QDate(2025, 2, 3));
  ASSERT_EQ(days, 26);
  EXPECT_EQ(TzunCalcolaFond::IsMeseParziale(2025, 2, QDate(2025, 2, 28), QDate(2025, 2, 1)), 30);
  auto per = periodi();
  addPeriodo(*per, {.qar = kQ3,
                    .dal = QDate(2025, 2, 3),
                    .al = QDate(2025, 2, 28),
                    .giorni = days,
                    .oreServizio = 9 * 60,
                    .orePreviste = 18,
                    .partTime = true});
  auto items = voci();
  addVoce(*items, COMR_STIPENDIO);
  addVoce(*items, COMR_IIS);
  auto lines = righeVoci({COMR_STIPENDIO}, {RICE_COD_INPS_OI, RICE_COD_INPS_PT});
  auto person = persona(TNO_SUPPLENTE_TEMP);
  TzunCalcolaFond::CalcVociStipendio(*per, *items, person.get(), *lines, t.get());
  // 1,954.73 x 540 / 1,080 = 977.365; x 26 / 30 = 847.0497 -> 847.05.
  EXPECT_EQ(lordo(*items, COMR_STIPENDIO), E("847.05"));
  // 545.27 x 0.5 = 272.635; x 26 / 30 = 236.2837 -> 236.28.
  EXPECT_EQ(lordo(*items, COMR_IIS), E("236.28"));
  EXPECT_EQ(impVoce(*lines, COMR_STIPENDIO, RICE_COD_INPS_PT), E("847.05"));
  EXPECT_EQ(impVoce(*lines, COMR_STIPENDIO, RICE_COD_INPS_OI), E("0"));

  // INPS of the same stretch: Sundays 9, 16, 23 February are 3 weeks, the other 23 days are days;
  // starting after the 1st with the flag adds a week.
  int weeks = 0, inpsDays = 0;
  TzunCalcolaFond::ContaDomeniche(weeks, inpsDays, true, QDate(2025, 2, 3), QDate(2025, 2, 28), QDate(2025, 2, 3));
  EXPECT_EQ(weeks, 4);
  EXPECT_EQ(inpsDays, 23);
  EXPECT_EQ(TzunCalcolaFond::GetGiorniINPS(inpsDays, days), 23);
  // Hours 9 x 52 / 12 x 23 / 26 = 34.5; hourly minimum round2(57.00 x 6 / 18) = 19.00; 34.5 x 19 = 655.50.
  double hours = 0;
  EXPECT_EQ(TzunCalcolaFond::CalcMinimaleParzialeINPS(23, 18, E("57.00"), 9.0, hours), E("655.50"));
  EXPECT_DOUBLE_EQ(hours, 34.5);
  EXPECT_EQ(TzunCalcolaFond::CalcMinimaleINPS(26, E("57.00")), E("1482.00"));
}

TEST(CalcoliFond, ProRataOfTheDays) {
  Tabelle t;
  struct Caso {
    int giorni;
    const char *atteso;
  } casi[] = {{30, "1954.73"}, {12, "781.89"}, {1, "65.16"}}; // 12 x 1,954.73 / 30 = 781.892; 1 / 30 = 65.1577
  for (const Caso &c : casi) {
    auto per = periodi();
    addPeriodo(*per, {.giorni = c.giorni});
    auto items = voci();
    addVoce(*items, COMR_STIPENDIO, 1, false);
    auto lines = righeVoci({}, {});
    TzunCalcolaFond::CalcVociStipendio(*per, *items, nullptr, *lines, t.get());
    EXPECT_EQ(lordo(*items, COMR_STIPENDIO), E(c.atteso)) << c.giorni;
  }
}

// The kind-7 item of an annual appointment, monthly CCNL amounts 1,800.01 (Q1) and 2,100.00 (Q2).
TEST(CalcoliFond, AnnualAppointmentStretches) {
  auto c = ccnl();
  addCCNL(*c, COMR_STIPENDIO, kQ1, E("1800.01"), 7);
  addCCNL(*c, COMR_STIPENDIO, kQ2, E("2100.00"), 7);
  TzunTabelleFond t{c.get(), nullptr, nullptr, nullptr, nullptr};
  struct Caso {
    const char *nome;
    QList<QPair<int, int>> periodi; // qualification, days
    const char *atteso;
  } casi[] = {
      {"15 giorni", {{kQ1, 15}}, "0"},
      {"16 giorni", {{kQ1, 16}}, "1800.01"},
      // round2(10 x 1,800.01 / 16) = 1,125.01; round2(6 x 2,100 / 16) = 787.50.
      {"A-B", {{kQ1, 10}, {kQ2, 6}}, "1912.51"},
      // Consecutive alike periods are one stretch: the same as A-B.
      {"A-A-B", {{kQ1, 5}, {kQ1, 5}, {kQ2, 6}}, "1912.51"},
      // The second A comes when the list holds two stretches: 562.50 + 787.50 + 562.50.
      {"A-B-A", {{kQ1, 5}, {kQ2, 6}, {kQ1, 5}}, "1912.50"},
  };
  for (const Caso &k : casi) {
    auto per = periodi();
    for (const auto &[qar, days] : k.periodi)
      addPeriodo(*per, {.qar = qar, .giorni = days});
    auto items = voci();
    addVoce(*items, COMR_STIPENDIO, 7);
    auto lines = righeVoci({COMR_STIPENDIO}, {RICE_COD_INPDAP});
    auto person = persona(TNO_TEMPO_DETERMINATO);
    TzunCalcolaFond::CalcVociStipendio(*per, *items, person.get(), *lines, t);
    EXPECT_EQ(lordo(*items, COMR_STIPENDIO), E(k.atteso)) << k.nome;
    EXPECT_EQ(lordoIntero(*items, COMR_STIPENDIO), E(k.atteso)) << k.nome;
  }
  // A temporary substitute is paid by the ordinary rule: 15 days of a kind-7 CCNL amount
  // read as monthly: round2(15 x 1,800.01 / 30) = 900.005 -> 900.01.
  auto per = periodi();
  addPeriodo(*per, {.qar = kQ1, .giorni = 15});
  auto items = voci();
  addVoce(*items, COMR_STIPENDIO, 7);
  auto lines = righeVoci({}, {});
  auto person = persona(TNO_SUPPLENTE_TEMP);
  TzunCalcolaFond::CalcVociStipendio(*per, *items, person.get(), *lines, t);
  EXPECT_EQ(lordo(*items, COMR_STIPENDIO), E("900.01"));
}

TEST(CalcoliFond, AnnualAppointmentPartTimeAndHalfPay) {
  auto c = ccnl();
  addCCNL(*c, COMR_STIPENDIO, kQ1, E("1800.00"), 7);
  auto tipi = tipiAssenza();
  addTipoAssenza(*tipi, kMeta, 3, 50);
  auto vociAss = assenzeVoci();
  TzunTabelleFond t{c.get(), tipi.get(), vociAss.get(), nullptr, nullptr};
  auto per = periodi();
  // 20 days at 12 of 18 hours, with an absence at half pay: 1,800 x 720 / 1,080 = 1,200.00, whole
  // stretch, then 50 % = 600.00.
  addPeriodo(
      *per,
      {.qar = kQ1, .giorni = 20, .oreServizio = 12 * 60, .orePreviste = 18, .partTime = true, .assenze = {{kMeta, 4}}});
  auto items = voci();
  addVoce(*items, COMR_STIPENDIO, 7);
  auto lines = righeVoci({}, {});
  auto person = persona(TNO_TEMPO_DETERMINATO);
  TzunCalcolaFond::CalcVociStipendio(*per, *items, person.get(), *lines, t);
  EXPECT_EQ(lordo(*items, COMR_STIPENDIO), E("600.00"));

  // A period with strike days (type 1) is left out of the month: 10 days remain, not enough.
  addTipoAssenza(*tipi, kSciopero, 1, 0);
  TzunTabelleFond senzaVoci{c.get(), tipi.get(), nullptr, nullptr, nullptr};
  auto per2 = periodi();
  addPeriodo(*per2, {.qar = kQ1, .giorni = 10});
  addPeriodo(*per2, {.qar = kQ1, .giorni = 8, .assenze = {{kSciopero, 1}}});
  auto items2 = voci();
  addVoce(*items2, COMR_STIPENDIO, 7);
  TzunCalcolaFond::CalcVociStipendio(*per2, *items2, person.get(), *lines, senzaVoci);
  EXPECT_EQ(lordo(*items2, COMR_STIPENDIO), E("0"));
}

TEST(CalcoliFond, FamilyAllowancePaidOnceAndSubstitutionColumn) {
  Tabelle t;
  auto asti = tabella({{"ICOMRID", TZqFieldType::Integer}, {"FASTRIMPORTO", TZqFieldType::Currency}});
  aggiungi(*asti, {{"ICOMRID", COMR_ANF}, {"FASTRIMPORTO", QVariant::fromValue(E("120.00"))}});
  TzunTabelleFond tab = t.get();
  tab.vociAsti = asti.get();
  auto per = periodi();
  // First 15 days on the substitution column, then 15 ordinary days.
  addPeriodo(*per, {.giorni = 15, .assenze = {{kSost, 15}}});
  addPeriodo(*per, {.giorni = 10});
  addPeriodo(*per, {.giorni = 5});
  auto items = voci();
  for (int item : {COMR_STIPENDIO, COMR_IIS, COMR_RIF_STIPENDIO, COMR_RIF_IIS})
    addVoce(*items, item);
  addVoce(*items, COMR_ANF, 0, false);
  auto lines = righeVoci({}, {});
  auto person = persona(TNO_TEMPO_INDETERMINATO);
  TzunCalcolaFond::CalcVociStipendio(*per, *items, person.get(), *lines, tab);
  // Salary data items are not pro-rated: 120.00 by the first period, nothing by the others.
  EXPECT_EQ(lordo(*items, COMR_ANF), E("120.00"));
  // 10021 as 10001 on the first period: round2(15 x 1,954.73 / 30) = 977.365 -> 977.37.
  EXPECT_EQ(lordo(*items, COMR_RIF_STIPENDIO), E("977.37"));
  // 10001 on the others: round2(10 x 1,954.73 / 30) = 651.58 and round2(5 x 1,954.73 / 30) = 325.79.
  EXPECT_EQ(lordo(*items, COMR_STIPENDIO), E("977.37"));
  // 545.27 x 15 / 30 = 272.635 -> 272.64; 10 / 30 -> 181.76; 5 / 30 -> 90.88.
  EXPECT_EQ(lordo(*items, COMR_RIF_IIS), E("272.64"));
  EXPECT_EQ(lordo(*items, COMR_IIS), E("272.64"));
}

TEST(CalcoliFond, AbsencesReduceGrossAndTaxables) {
  Tabelle t;
  struct Caso {
    const char *nome;
    int tipo;
    int giorni;
    bool applicata;
    const char *lordo;
    const char *sciopero;
    const char *impDip;
  } casi[] = {
      // Strike 3 days: round2(1,954.73 x 3 / 30) = 195.47 to the strike amount, pay fraction 1;
      // taxable reduced by (100 - 0) x 3 / 30 = 10 % of 1,954.73 = 195.47.
      {"sciopero", kSciopero, 3, true, "1954.73", "195.47", "1759.26"},
      // 6 days at 50 %: fraction (30 - 6 + 3) / 30, round2(1,954.73 x 27 / 30) = 1,759.257 -> 1,759.26;
      // taxable reduced by 50 x 6 / 30 = 10 %.
      {"metà", kMeta, 6, true, "1759.26", "0", "1759.26"},
      // An absence that does not apply to the item leaves it whole.
      {"non applicata", kMeta, 6, false, "1954.73", "0", "1954.73"},
  };
  for (const Caso &c : casi) {
    auto vociAss = assenzeVoci();
    aggiungi(*vociAss, {{"ICOMRID", COMR_STIPENDIO}, {"ITACOID", c.tipo}, {"LTACOCOMRAPPLICATA", c.applicata ? 1 : 0}});
    TzunTabelleFond tab = t.get();
    tab.assenzeVoci = vociAss.get();
    auto per = periodi();
    addPeriodo(*per, {.assenze = {{c.tipo, c.giorni}}});
    auto items = voci();
    addVoce(*items, COMR_STIPENDIO);
    auto lines = righeVoci({COMR_STIPENDIO}, {RICE_COD_INPDAP});
    const Currency strike = TzunCalcolaFond::CalcVociStipendio(*per, *items, nullptr, *lines, tab);
    EXPECT_EQ(lordo(*items, COMR_STIPENDIO), E(c.lordo)) << c.nome;
    EXPECT_EQ(lordoIntero(*items, COMR_STIPENDIO), E("1954.73")) << c.nome;
    EXPECT_EQ(strike, E(c.sciopero)) << c.nome;
    EXPECT_EQ(impVoce(*lines, COMR_STIPENDIO, RICE_COD_INPDAP), E(c.impDip)) << c.nome;
    EXPECT_EQ(impVoce(*lines, COMR_STIPENDIO, RICE_COD_INPDAP, "FVARRIMPONIBILE"), E("1954.73")) << c.nome;
  }
}

TEST(CalcoliFond, EffectiveHoursOfExtraHoursNotOnAChair) {
  auto per = periodi();
  addPeriodo(*per, {.giorni = 30, .oreServizio = 1080, .orePreviste = 18});
  per->Edit();
  per->FieldByName(QStringLiteral("IVAPEOREECCNC"))->SetAsInteger(120);
  per->Post();
  TzunCalcolaFond::CalcOrarioEffettivo(*per, false, true);
  // o = 18 x 52 x 30 / 360 = 78; t = 2; b = 78; 80 > 78.
  EXPECT_DOUBLE_EQ(per->FieldByName(QStringLiteral("COEFF_ORESERV"))->AsFloat(), 80.0);
  EXPECT_DOUBLE_EQ(per->FieldByName(QStringLiteral("OREECCNC_EFF"))->AsFloat(), 2.0);
  EXPECT_DOUBLE_EQ(per->FieldByName(QStringLiteral("ORARIO_EFF"))->AsFloat(), 1080.0);
  // 12 of 18 hours, 60 minutes extra: o = 78, t = 1, b = 52, 53 -> 53 x 30 x 12 x 60 / (30 x 52) = 733.85 -> 734.
  per->Edit();
  per->FieldByName(QStringLiteral("IVAPEORESERVIZIO"))->SetAsInteger(720);
  per->FieldByName(QStringLiteral("IVAPEOREECCNC"))->SetAsInteger(60);
  per->Post();
  TzunCalcolaFond::CalcOrarioEffettivo(*per, false, true);
  EXPECT_DOUBLE_EQ(per->FieldByName(QStringLiteral("OREECCNC_EFF"))->AsFloat(), 0.0);
  EXPECT_DOUBLE_EQ(per->FieldByName(QStringLiteral("ORARIO_EFF"))->AsFloat(), 734.0);
}

TEST(CalcoliFond, AppointmentItemsThatDoNotApply) {
  struct Caso {
    QVariant tno;
    int dct;
    int restano; // item rows left of kinds 1, 3, 4
  } casi[] = {{1, 2, 2}, {1, 1, 2}, {1, 3, 1}, {8, 2, 1}, {QVariant(), 2, 1}};
  for (const Caso &c : casi) {
    auto items = voci();
    addVoce(*items, COMR_STIPENDIO, 1);
    addVoce(*items, 20003, 3);
    addVoce(*items, 20004, 4);
    auto app = riga({{"ITNOID", c.tno}, {"IDCTID", c.dct}});
    if (c.tno.isNull()) {
      app->Edit();
      app->FieldByName(QStringLiteral("ITNOID"))->Clear();
      app->Post();
    }
    TzunCalcolaFond::DeleteVociNonApplicabili(*items, *app);
    EXPECT_EQ(items->RecordCount(), c.restano) << c.tno.toInt() << " " << c.dct;
  }
}

TEST(CalcoliFond, RefusedInputWritesNothing) {
  Tabelle t;
  auto run = [&](const Periodo &p, int tno) {
    auto per = periodi();
    addPeriodo(*per, p);
    auto items = voci();
    addVoce(*items, COMR_STIPENDIO);
    auto lines = righeVoci({COMR_STIPENDIO}, {RICE_COD_INPDAP});
    auto person = persona(tno);
    QString message;
    try {
      TzunCalcolaFond::CalcVociStipendio(*per, *items, person.get(), *lines, t.get());
    } catch (const EMevCalcola &e) {
      message = e.message();
    }
    EXPECT_EQ(lordoIntero(*items, COMR_STIPENDIO), E("0"));
    EXPECT_EQ(impVoce(*lines, COMR_STIPENDIO, RICE_COD_INPDAP), E("0"));
    return message;
  };
  const QDate dal(2025, 3, 3), al(2025, 3, 21);
  EXPECT_EQ(run({.dal = dal, .al = al}, 16), QStringLiteral("Posizione giuridica non abilitata per lo stipendio."));
  EXPECT_EQ(run({.dal = dal, .al = al, .assenze = {{kMeta, 2}, {kMeta, 3}}}, 1),
            QStringLiteral("Assenze duplicate nel periodo dal 03/03/2025 al 21/03/2025."));
  EXPECT_EQ(run({.dal = dal, .al = al, .giorni = 0}, 1),
            QStringLiteral("Dipendente 1000000: giorni non impostati nel periodo dal 03/03/2025 al 21/03/2025."));
  EXPECT_EQ(
      run({.dal = dal, .al = al, .oreServizio = 600, .orePreviste = 0, .partTime = true}, 1),
      QStringLiteral("Dipendente 1000000: orario previsto non impostato nel periodo dal 03/03/2025 al 21/03/2025."));
  double hours = 0;
  EXPECT_THROW(TzunCalcolaFond::CalcMinimaleParzialeINPS(20, 0, E("57"), 9, hours), EMevCalcola);
}

// A zero divisor is refused with the person and the period named: no days for the
// effective hours of extra hours not on a chair, no planned hours for the
// part-time INPS minimum.
TEST(CalcoliFond, ZeroDivisorsNameThePersonAndThePeriod) {
  auto person = persona(1);
  auto per = periodi();
  addPeriodo(*per, {.dal = QDate(2025, 3, 3), .al = QDate(2025, 3, 21), .giorni = 0});
  per->Edit();
  per->FieldByName(QStringLiteral("IVAPEOREECCNC"))->SetAsInteger(60);
  per->Post();
  QString message;
  try {
    TzunCalcolaFond::CalcOrarioEffettivo(*per, false, true, person.get());
  } catch (const EMevCalcola &e) {
    message = e.message();
  }
  EXPECT_EQ(message,
            QStringLiteral("Dipendente 1000000: giorni non impostati nel periodo dal 03/03/2025 al 21/03/2025."));

  message.clear();
  double hours = 0;
  try {
    TzunCalcolaFond::CalcMinimaleParzialeINPS(20, 0, E("57"), 9, hours, person.get(),
                                              TzunCalcolaFond::DescPeriodo(*per));
  } catch (const EMevCalcola &e) {
    message = e.message();
  }
  EXPECT_EQ(message, QStringLiteral("Dipendente 1000000: orario previsto non impostato nel periodo dal 03/03/2025 al "
                                    "21/03/2025: impossibile calcolare il minimale INPS a tempo parziale."));
}

TEST(CalcoliFond, OneOffContractAmountOf2023PartTime) {
  AnnoScope anno(2023);
  Tabelle t;
  struct Caso {
    int giorni;
    const char *atteso;
  } casi[] = {
      // (23,456.78 + 6,543.21) / 12 = 2,499.9992 -> 2,500.00; 1.5 % = 37.50; x 720 / 1,080 = 25.00.
      {30, "25.00"},
      // round2(20 x 25.00 / 30) = 16.6667 -> 16.67.
      {20, "16.67"},
  };
  for (const Caso &c : casi) {
    auto per = periodi();
    addPeriodo(*per, {.giorni = c.giorni, .oreServizio = 12 * 60, .orePreviste = 18, .partTime = true});
    auto items = voci();
    addVoce(*items, COMR_UNA_TANTUM, 0, false);
    auto lines = righeVoci({}, {});
    TzunCalcolaFond::CalcVociStipendio(*per, *items, nullptr, *lines, t.get());
    EXPECT_EQ(lordo(*items, COMR_UNA_TANTUM), E(c.atteso)) << c.giorni;
  }
}

// ---- withholding lines

TEST(CalcoliFondRitenute, InpdapBracketPicksTheRateRow) {
  auto rates = aliquote({{RICE_COD_IRAP, 0, 8.5},
                         {RICE_COD_INPDAP, 8.80, 24.20},
                         {RICE_COD_INPDAP, 9.00, 24.20},
                         {RICE_COD_INPDAP, 9.15, 25.00},
                         {RICE_COD_INPS_OI, 9.19, 23.81}});
  struct Caso {
    int scaglione;
    double atteso;
  } casi[] = {{0, 8.80}, {1, 8.80}, {3, 9.15}, {4, 8.80}};
  for (const Caso &c : casi) {
    auto lines = righeVoci({0}, {RICE_COD_INPDAP});
    auto person = riga({{"IACOMSCAINPDAP", c.scaglione}});
    auto var = variazione();
    lines->First();
    TzunCalcolaFond::Classe().SetAliquotaRitenuta(*lines, *rates, *var, *person);
    if (lines->State() != TZqDataSetState::Browse)
      lines->Post();
    EXPECT_DOUBLE_EQ(lines->FieldByName(QStringLiteral("FVARRALIQUOTADIP"))->AsFloat(), c.atteso) << c.scaglione;
  }
}

TEST(CalcoliFondRitenute, GridKeepsFixedTaxablesAndPartTimeLines) {
  auto grid = griglia({{RICE_COD_INPDAP, 100, 100, 2}, {RICE_COD_INPS_OI, 100, 0, 2}, {RICE_COD_IRPEF, 100, 100, 2}});
  auto lines = righeVoci({0}, {RICE_COD_INPDAP, RICE_COD_INPS_OI, RICE_COD_INPS_PT, RICE_COD_IRPEF, RICE_COD_IRAP});
  ASSERT_TRUE(lines->Locate(QStringLiteral("IRICEID"), RICE_COD_INPDAP));
  lines->Edit();
  lines->FieldByName(QStringLiteral("LVARRIMPFISSATI"))->SetAsInteger(1);
  lines->FieldByName(QStringLiteral("FVARRIMPONIBILEDIP"))->SetAsCurrency(E("700"));
  lines->FieldByName(QStringLiteral("FVARRIMPONIBILEAMM"))->SetAsCurrency(E("650"));
  lines->Post();
  auto row = riga({{"LVARMPARTTIME", 1}});
  TzunCalcolaFond::SetImponibiliDaGriglia(*lines, *grid, row.get(), nullptr, false, E("1000"));
  EXPECT_EQ(impVoce(*lines, 0, RICE_COD_INPDAP), E("700"));
  EXPECT_EQ(impVoce(*lines, 0, RICE_COD_INPDAP, "FVARRIMPONIBILEAMM"), E("650"));
  EXPECT_EQ(impVoce(*lines, 0, RICE_COD_INPDAP, "FVARRIMPONIBILE"), E("1000"));
  // Part-time variation: line 13 (graded as 3) applies with no employer share, line 3 does not.
  EXPECT_EQ(impVoce(*lines, 0, RICE_COD_INPS_PT), E("1000"));
  EXPECT_EQ(impVoce(*lines, 0, RICE_COD_INPS_PT, "FVARRIMPONIBILEAMM"), E("0"));
  EXPECT_EQ(impVoce(*lines, 0, RICE_COD_INPS_OI), E("0"));
  EXPECT_EQ(impVoce(*lines, 0, RICE_COD_IRPEF), E("1000"));
  // No grid row: nothing.
  EXPECT_EQ(impVoce(*lines, 0, RICE_COD_IRAP, "FVARRIMPONIBILEAMM"), E("0"));
}

TEST(CalcoliFondRitenute, NegativeItemLowersIrpefAndCarriesTheRest) {
  auto items = voci();
  addVoce(*items, COMR_STIPENDIO);
  addVoce(*items, 20099);
  items->Edit();
  items->FieldByName(QStringLiteral("FVACRLORDO"))->SetAsCurrency(E("-100.00"));
  items->Post();
  ASSERT_TRUE(items->Locate(QStringLiteral("ICOMRID"), COMR_STIPENDIO));
  items->Edit();
  items->FieldByName(QStringLiteral("FVACRLORDO"))->SetAsCurrency(E("1000.00"));
  items->Post();
  auto perItem = righeVoci({COMR_STIPENDIO, 20099}, {RICE_COD_IRPEF});
  const Currency negative = TzunCalcolaFond::CalcImponibileNegativo(*items, *perItem);
  EXPECT_EQ(negative, E("100.00"));
  QList<int> ids;
  EXPECT_EQ(TzunCalcolaFond::SumImponibileVoci(*items, *perItem, &ids, RICE_COD_IRPEF), E("1000.00"));
  EXPECT_EQ(ids, QList<int>{COMR_STIPENDIO});

  const auto &lib = TzunCalcolaFond::Classe();
  {
    // No contributions: 60.00 of taxable absorbs 60.00; 40.00 is carried.
    auto lines = righeVoci({0}, {RICE_COD_INPDAP, RICE_COD_IRPEF});
    EXPECT_EQ(lib.CalcImponibileIrpef(*lines, 1, negative, RICE_COD_IRPEF, E("60.00")), E("40.00"));
    EXPECT_EQ(impVoce(*lines, 0, RICE_COD_IRPEF), E("0"));
  }
  {
    // INPDAP 8.80 % of 1,000.00 = 88.00: 1,000 - 88 - 100 = 812.00, nothing carried.
    auto lines = righeVoci({0}, {RICE_COD_INPDAP, RICE_COD_IRPEF});
    ASSERT_TRUE(lines->Locate(QStringLiteral("IRICEID"), RICE_COD_INPDAP));
    lines->Edit();
    lines->FieldByName(QStringLiteral("FVARRIMPONIBILEDIP"))->SetAsCurrency(E("1000"));
    lines->FieldByName(QStringLiteral("FVARRALIQUOTADIP"))->SetAsFloat(8.80);
    lines->Post();
    EXPECT_EQ(lib.CalcImponibileIrpef(*lines, 1, negative, RICE_COD_IRPEF, E("1000.00")), E("0"));
    EXPECT_EQ(impVoce(*lines, 0, RICE_COD_INPDAP, "FVARRRITDIP"), E("88.00"));
    EXPECT_EQ(impVoce(*lines, 0, RICE_COD_IRPEF), E("812.00"));
  }
  // Strike items lower the IRPEF taxable, never below 0.
  addVoce(*items, COMR_SCIOPERO_GIORNI);
  items->Edit();
  items->FieldByName(QStringLiteral("FVACRLORDO"))->SetAsCurrency(E("195.47"));
  items->Post();
  Currency taxable = E("1000.00");
  TzunCalcolaFond::SottraiScioperi(*items, taxable);
  EXPECT_EQ(taxable, E("804.53"));
  taxable = E("100.00");
  TzunCalcolaFond::SottraiScioperi(*items, taxable);
  EXPECT_EQ(taxable, E("0"));
}

TEST(CalcoliFondRitenute, InpsMinimumInWholeUnitsOnTheEmployerSide) {
  struct Caso {
    const char *nome;
    const char *dip;
    const char *amm;
    bool applicato;
    const char *impAmm;
    const char *ritDip;
    const char *ritAmm;
  } casi[] = {
      // Minimum 1,000.40 -> 1,000.00; employer 23.81 % of 1,000 = 238.10 plus the employee's
      // 9.19 % of 49.60 = 4.56; the employee pays 9.19 % of 950.40 = 87.34.
      {"sotto", "950.40", "950.40", true, "1000.00", "87.34", "242.66"},
      // The employer taxable already reaches it: nothing changes, amounts included.
      {"raggiunto", "900.00", "1000.00", false, "1000.00", "1.00", "2.00"},
  };
  for (const Caso &c : casi) {
    auto lines = righeVoci({0}, {RICE_COD_INPS_OI});
    lines->First();
    lines->Edit();
    lines->FieldByName(QStringLiteral("FVARRIMPONIBILEDIP"))->SetAsCurrency(E(c.dip));
    lines->FieldByName(QStringLiteral("FVARRIMPONIBILEAMM"))->SetAsCurrency(E(c.amm));
    lines->FieldByName(QStringLiteral("FVARRALIQUOTADIP"))->SetAsFloat(9.19);
    lines->FieldByName(QStringLiteral("FVARRALIQUOTAAMM"))->SetAsFloat(23.81);
    lines->FieldByName(QStringLiteral("FVARRRITDIP"))->SetAsCurrency(E("1.00"));
    lines->FieldByName(QStringLiteral("FVARRRITAMM"))->SetAsCurrency(E("2.00"));
    lines->Post();
    EXPECT_EQ(TzunCalcolaFond::ApplyMinimaleLinea(*lines, E("1000.40")), c.applicato) << c.nome;
    EXPECT_EQ(impVoce(*lines, 0, RICE_COD_INPS_OI, "FVARRIMPONIBILEDIP"), E(c.dip)) << c.nome;
    EXPECT_EQ(impVoce(*lines, 0, RICE_COD_INPS_OI, "FVARRIMPONIBILEAMM"), E(c.impAmm)) << c.nome;
    EXPECT_EQ(impVoce(*lines, 0, RICE_COD_INPS_OI, "FVARRRITDIP"), E(c.ritDip)) << c.nome;
    EXPECT_EQ(impVoce(*lines, 0, RICE_COD_INPS_OI, "FVARRRITAMM"), E(c.ritAmm)) << c.nome;
    EXPECT_EQ(lines->FieldByName(QStringLiteral("LVARRMINIMALEAPPL"))->AsInteger(), c.applicato ? 1 : 0);
  }
}

TEST(CalcoliFondRitenute, InpsWeeksAndDays) {
  struct Caso {
    const char *nome;
    QDate assunzione, dal, al;
    bool flag;
    int settimane, giorni;
  } casi[] = {
      // March 2023 starts on a Wednesday and has 4 Sundays.
      {"assunto prima", QDate(2022, 9, 1), QDate(2023, 3, 1), QDate(2023, 3, 31), false, 5, 27},
      {"assunto il primo", QDate(2023, 3, 1), QDate(2023, 3, 1), QDate(2023, 3, 31), false, 4, 27},
      // January counts the extra week whoever the person is (1 January 2025 is a Wednesday).
      {"gennaio", QDate(2025, 1, 1), QDate(2025, 1, 1), QDate(2025, 1, 31), false, 5, 27},
      // From the 3rd without the flag: only the Sundays.
      {"dal 3 senza flag", QDate(2025, 2, 3), QDate(2025, 2, 3), QDate(2025, 2, 28), false, 3, 23},
      {"vuoto", QDate(), QDate(), QDate(2025, 2, 28), true, 0, 0},
  };
  for (const Caso &c : casi) {
    int w = -1, d = -1;
    TzunCalcolaFond::ContaDomeniche(w, d, c.flag, c.assunzione, c.al, c.dal);
    EXPECT_EQ(w, c.settimane) << c.nome;
    EXPECT_EQ(d, c.giorni) << c.nome;
  }
  // A whole month counts 26 INPS days; a part counts no more than its days, its working days or 26.
  EXPECT_EQ(TzunCalcolaFond::GetGiorniINPS(27, 30), 26);
  EXPECT_EQ(TzunCalcolaFond::GetGiorniINPS(23, 30), 26);
  EXPECT_EQ(TzunCalcolaFond::GetGiorniINPS(27, 20), 20);
  EXPECT_EQ(TzunCalcolaFond::GetGiorniINPS(15, 20), 15);
}

TEST(CalcoliFondRitenute, UsefulDaysAndStrikeReduction) {
  constexpr int kSciopero2 = 2; // the absence type whose reductions the strike share follows
  auto rows = assenzeRitenute();
  addAssenzaRitenuta(*rows, kMeta, RICE_COD_INPDAP, 100, 50);
  addAssenzaRitenuta(*rows, kSciopero2, RICE_COD_INPS_OI, 100, 50);
  auto lines = righeVoci({0}, {RICE_COD_INPDAP, RICE_COD_IRAP});
  for (lines->First(); !lines->Eof(); lines->Next()) {
    lines->Edit();
    for (const char *f : {"GIORNI_UTILI_DIP", "GIORNI_UTILI_AMM", "GIORNI_RIDOTTI_DIP", "GIORNI_RIDOTTI_AMM"})
      lines->FieldByName(QString::fromLatin1(f))->SetAsFloat(0);
    lines->Post();
  }
  TzunCalcolaFond::AddGiorniUtili(*lines, 30);
  auto days = [&](int code, const char *f) {
    EXPECT_TRUE(lines->Locate(QStringLiteral("IRICEID"), code));
    return lines->FieldByName(QString::fromLatin1(f))->AsFloat();
  };
  // IRAP has no employee side.
  EXPECT_DOUBLE_EQ(days(RICE_COD_IRAP, "GIORNI_UTILI_DIP"), 0);
  EXPECT_DOUBLE_EQ(days(RICE_COD_IRAP, "GIORNI_UTILI_AMM"), 30);
  // 4 days reduced 100 % on the employee side and 50 % on the employer side.
  TzunCalcolaFond::CalcGiorniUtiliRiduzioni(*rows, *lines, 4, kMeta);
  EXPECT_DOUBLE_EQ(days(RICE_COD_INPDAP, "GIORNI_UTILI_DIP"), 26);
  EXPECT_DOUBLE_EQ(days(RICE_COD_INPDAP, "GIORNI_UTILI_AMM"), 28);
  TzunCalcolaFond::CalcGiorniRidotti(*rows, *lines, 6, 0, kMeta);
  EXPECT_DOUBLE_EQ(days(RICE_COD_INPDAP, "GIORNI_RIDOTTI_DIP"), 6);
  EXPECT_DOUBLE_EQ(days(RICE_COD_INPDAP, "GIORNI_RIDOTTI_AMM"), 3);
  EXPECT_DOUBLE_EQ(days(RICE_COD_INPDAP, "GIORNI_UTILI_DIP"), 26);

  // Strike share of 195.47 on a part-time INPS line (listed as 3): employee 100 %, employer
  // 50 % = 97.735 -> 97.74; never below 0.
  struct Caso {
    const char *importo;
    const char *dip;
    const char *amm;
  } casi[] = {{"195.47", "804.53", "902.26"}, {"1200.00", "0", "400.00"}};
  for (const Caso &c : casi) {
    auto inps = righeVoci({0}, {RICE_COD_INPS_PT});
    inps->First();
    inps->Edit();
    inps->FieldByName(QStringLiteral("FVARRIMPONIBILEDIP"))->SetAsCurrency(E("1000"));
    inps->FieldByName(QStringLiteral("FVARRIMPONIBILEAMM"))->SetAsCurrency(E("1000"));
    inps->Post();
    TzunCalcolaFond::RiduciImponibileSciopero(*inps, E(c.importo), *rows);
    EXPECT_EQ(impVoce(*inps, 0, RICE_COD_INPS_PT), E(c.dip)) << c.importo;
    EXPECT_EQ(impVoce(*inps, 0, RICE_COD_INPS_PT, "FVARRIMPONIBILEAMM"), E(c.amm)) << c.importo;
  }
}

} // namespace

} // namespace calcoli_fond_test

// The seeded absence types and extra-hours parameters as the basic-pay engine reads them: the
// rows come from the database through the engine's own named queries, the figures are worked by
// hand from the rules the seed names.
#include "CalcTestSupport.h"
#include "FondTestSupport.h"
#include "MevCExcept.h"
#include "MevCRitenute.h"
#include "MevCTipiNomina.h"
#include "MevCVoci.h"
#include "MevUCalcoliSql.h"
#include "ZqQuery.h"
#include "ZunMOreEccedenti.h"
#include "zunUCalcoliFond.h"

#include <gtest/gtest.h>

namespace assenze_ore_eccedenti_seed_test {

using namespace calctest;
using namespace fondtest;

namespace {

constexpr int kRpd = 10070;
constexpr int kMalattiaDieciGiorni = 906;
constexpr int kMalattia50 = 903;
constexpr int kAspettativa = 904;
constexpr int kScioperoGiorni = 6;
constexpr int kPermessoRetribuito = 907;

class AssenzeOreEccedentiSeed : public CalcDbTest {
protected:
  void Apri(const char *name, TZqClientDataSet &into) {
    TZqQuery q;
    TMevSql::Load(q, QString::fromLatin1(name));
    TMevSql::Open(q, into);
  }
  // The absence tables of the calculation, read from the seed.
  void ApriAssenze() {
    Apri("QRY_TACO_CALC", m_tipi);
    Apri("QRY_TTACOCOMR_CALC", m_voci);
    Apri("QRY_TACORICE_CALC", m_ritenute);
  }
  TZqClientDataSet m_tipi, m_voci, m_ritenute;
};

// A teacher's month of 30 days with 2,000.00 of salary (24,000.00 a year) and 180.00 of
// professional pay (RPD), and an absence of some days.
struct Caso {
  int tipo;
  int giorni;
  const char *stipendio, *rpd;               // gross after the absence
  const char *inpsStip, *inpdapStip;         // employee taxables of the salary
  const char *irapRpd, *inpsRpd, *inpdapRpd; // taxables of the RPD (IRAP: employer)
};

TEST_F(AssenzeOreEccedentiSeed, AbsencesLowerTheSeededRowsAndTaxables) {
  ApriAssenze();
  const Caso casi[] = {
      // First ten days of a sickness, 3 days: only the RPD is cut, 180 x 27 / 30 = 162.00; its IRAP
      // and INPS taxables follow the pay (180 - 18), the pension taxable stays whole.
      {kMalattiaDieciGiorni, 3, "2000.00", "162.00", "2000.00", "2000.00", "162.00", "162.00", "180.00"},
      // Sickness at half pay, 10 days: 2,000 x (20 + 5) / 30 = 1,666.67 and 180 x 25 / 30 = 150.00;
      // INPS on the pay (2,000 - 2,000 x 50 % x 10 / 30 = 1,666.67), pension on the whole pay.
      {kMalattia50, 10, "1666.67", "150.00", "1666.67", "2000.00", "150.00", "150.00", "180.00"},
      // Unpaid leave, 6 days: 2,000 x 24 / 30 = 1,600.00, 180 x 24 / 30 = 144.00; every taxable
      // follows the pay, the pension's too.
      {kAspettativa, 6, "1600.00", "144.00", "1600.00", "1600.00", "144.00", "144.00", "144.00"},
      // A strike day: the gross stays (the day goes to the strike deduction, whose own lines take
      // it off every base, L. 146/1990); the items' taxables stay whole, or the day would come off
      // IRAP and INPS twice.
      {kScioperoGiorni, 1, "2000.00", "180.00", "2000.00", "2000.00", "180.00", "180.00", "180.00"},
      // Paid permits of the agreement change nothing.
      {kPermessoRetribuito, 2, "2000.00", "180.00", "2000.00", "2000.00", "180.00", "180.00", "180.00"},
  };
  for (const Caso &k : casi) {
    auto c = ccnl();
    addCCNL(*c, COMR_STIPENDIO, 3, E("24000.00"));
    addCCNL(*c, kRpd, 3, E("180.00"), 0);
    TzunTabelleFond t{c.get(), &m_tipi, &m_voci, &m_ritenute, nullptr};
    auto per = periodi();
    addPeriodo(*per, {.qar = 3, .assenze = {{k.tipo, k.giorni}}});
    auto items = voci();
    addVoce(*items, COMR_STIPENDIO);
    addVoce(*items, kRpd, 0);
    auto lines = righeVoci({COMR_STIPENDIO, kRpd}, {RICE_COD_IRAP, RICE_COD_INPDAP, RICE_COD_INPS_OI});
    auto person = persona(TNO_TEMPO_INDETERMINATO);
    TzunCalcolaFond::CalcVociStipendio(*per, *items, person.get(), *lines, t);
    EXPECT_EQ(lordo(*items, COMR_STIPENDIO), E(k.stipendio)) << k.tipo;
    EXPECT_EQ(lordo(*items, kRpd), E(k.rpd)) << k.tipo;
    EXPECT_EQ(impVoce(*lines, COMR_STIPENDIO, RICE_COD_INPS_OI), E(k.inpsStip)) << k.tipo;
    EXPECT_EQ(impVoce(*lines, COMR_STIPENDIO, RICE_COD_INPDAP), E(k.inpdapStip)) << k.tipo;
    EXPECT_EQ(impVoce(*lines, kRpd, RICE_COD_IRAP, "FVARRIMPONIBILEAMM"), E(k.irapRpd)) << k.tipo;
    EXPECT_EQ(impVoce(*lines, kRpd, RICE_COD_INPS_OI), E(k.inpsRpd)) << k.tipo;
    EXPECT_EQ(impVoce(*lines, kRpd, RICE_COD_INPDAP), E(k.inpdapRpd)) << k.tipo;
  }
}

// A strike longer than its period (31 days in April's 30) cannot be priced: refused, naming the
// person and the period, before any item is computed. The periods window refuses it as it is
// typed; the engine holds for periods that come another way (the service records' import).
TEST_F(AssenzeOreEccedentiSeed, AStrikeLongerThanItsPeriodIsRefused) {
  ApriAssenze();
  auto c = ccnl();
  addCCNL(*c, COMR_STIPENDIO, 3, E("24000.00"));
  TzunTabelleFond t{c.get(), &m_tipi, &m_voci, &m_ritenute, nullptr};
  auto per = periodi();
  addPeriodo(*per, {.qar = 3, .dal = QDate(2025, 4, 1), .al = QDate(2025, 4, 30), .assenze = {{kScioperoGiorni, 31}}});
  auto items = voci();
  addVoce(*items, COMR_STIPENDIO);
  auto lines = righeVoci({COMR_STIPENDIO}, {RICE_COD_IRAP});
  TZqClientDataSet person;
  TZqQuery q;
  TMevSql::Load(q, QStringLiteral("QRY_ACOM_ANAG"));
  q.SetParam(QStringLiteral("IACOMID"), 1000015); // FABBRI STEFANO
  TMevSql::Open(q, person);
  try {
    TzunCalcolaFond::CalcVociStipendio(*per, *items, &person, *lines, t);
    ADD_FAILURE() << "no error";
  } catch (const EMevCalcola &e) {
    EXPECT_EQ(e.message(), QStringLiteral("Dipendente 16 - FABBRI STEFANO: 31 giorni di sciopero nel periodo dal "
                                          "01/04/2025 al 30/04/2025, che ne conta 30: correggere i giorni di "
                                          "sciopero."));
  }
  EXPECT_EQ(lordo(*items, COMR_STIPENDIO), Currency());
}

TEST_F(AssenzeOreEccedentiSeed, HourlyStrikeLowersIrapAndInpsTaxablesInFull) {
  ApriAssenze();
  auto lines = righeVoci({COMR_STIPENDIO}, {RICE_COD_IRAP, RICE_COD_INPS_OI});
  for (lines->First(); !lines->Eof(); lines->Next()) {
    lines->Edit();
    for (const char *f : {"FVARRIMPONIBILEDIP", "FVARRIMPONIBILEAMM"})
      lines->FieldByName(QString::fromLatin1(f))->SetAsCurrency(E("2000.00"));
    lines->Post();
  }
  // 2 hours at 12.30 = 24.60 off each base the hourly strike reduces (absence type 2).
  for (int code : {RICE_COD_IRAP, RICE_COD_INPS_OI}) {
    ASSERT_TRUE(lines->Locate(QStringLiteral("IRICEID"), code));
    TzunCalcolaFond::RiduciImponibileSciopero(*lines, E("24.60"), m_ritenute);
  }
  EXPECT_EQ(impVoce(*lines, COMR_STIPENDIO, RICE_COD_IRAP, "FVARRIMPONIBILEAMM"), E("1975.40"));
  EXPECT_EQ(impVoce(*lines, COMR_STIPENDIO, RICE_COD_IRAP, "FVARRIMPONIBILEDIP"), E("2000.00"));
  EXPECT_EQ(impVoce(*lines, COMR_STIPENDIO, RICE_COD_INPS_OI), E("1975.40"));
  EXPECT_EQ(impVoce(*lines, COMR_STIPENDIO, RICE_COD_INPS_OI, "FVARRIMPONIBILEAMM"), E("1975.40"));
}

// A secondary teacher with 28,080.00 a year of salary (2,340.00 a month) and 6,480.00 of IIS
// (540.00 a month).
TEST_F(AssenzeOreEccedentiSeed, ExtraHoursOnTheChairAtAnEighteenthOfTheMonthlyPay) {
  auto c = ccnl();
  addCCNL(*c, COMR_STIPENDIO, 3, E("28080.00"));
  addCCNL(*c, COMR_IIS, 3, E("6480.00"));
  TzunTabelleFond t{c.get(), nullptr, nullptr, nullptr, nullptr};
  // (2,340 + 540) / 18 = 160.00 for each weekly hour; 2 hours 30 minutes a week: 400.00 a month,
  // 200.00 for 15 days.
  const std::pair<int, const char *> casi[] = {{30, "400.00"}, {15, "200.00"}};
  for (const auto &[giorni, atteso] : casi) {
    auto per = periodi();
    addPeriodo(*per, {.giorni = giorni});
    per->Edit();
    per->FieldByName(QStringLiteral("IVAPEOREECCEDENTI"))->SetAsInteger(150);
    per->Post();
    auto items = voci();
    addVoce(*items, 10004, 2);
    auto lines = righeVoci({}, {});
    TzunCalcolaFond::CalcVociStipendio(*per, *items, nullptr, *lines, t);
    EXPECT_EQ(lordo(*items, 10004), E(atteso)) << giorni;
  }
}

TEST_F(AssenzeOreEccedentiSeed, SubstitutionHoursAtASixtyFifthOfTheMonthlyPay) {
  // 1/78 of 2,880.00 increased by 20 per cent: 2,880 / 65 = 44.307... -> 44.31 an hour.
  EXPECT_EQ(dmZunOreEccedenti()->CalcTariffaOraria(10025, E("540.00"), E("2340.00")), E("44.31"));
  // Without the IIS the fraction is of the salary alone: 2,340 / 65 = 36.00.
  Exec(QStringLiteral("UPDATE TOEPA_PARAMOREECC SET LOEPACOMPRENDIIIS = 0 WHERE ICOMRID = 10025"));
  EXPECT_EQ(dmZunOreEccedenti()->CalcTariffaOraria(10025, E("540.00"), E("2340.00")), E("36.00"));
}

// The 13th month counts the extra hours on the chair, not (unestablished) the substitution hours.
TEST_F(AssenzeOreEccedentiSeed, OnlyTheChairHoursCountInTheThirteenthMonth) {
  TZqClientDataSet rows;
  Apri("QRY_CHIUSURA_OEPA", rows);
  ASSERT_EQ(rows.RecordCount(), 1);
  EXPECT_EQ(rows.FieldByName(QStringLiteral("ICOMRID"))->AsInteger(), 10004);
}

} // namespace

} // namespace assenze_ore_eccedenti_seed_test

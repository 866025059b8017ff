// Shared yearly rules (the 2023-2024 exemption splits, the IVC adjustment) and
// the ex-ENPALS contributions.
#include "CalcTestSupport.h"
#include "MevCExcept.h"
#include "MevCRitenute.h"
#include "MevCTipiNomina.h"
#include "MevUCalcolaAnno.h"
#include "MevUCalcolaEnpals.h"
#include "MevUCalcoli.h"
#include "ZqQuery.h"

using namespace calctest;

namespace {

TEST(CalcolaAnnoCondiviso, ObjectOfTheYear) {
  for (auto [year, y2023, y2024] : {std::tuple{2022, false, false},
                                    {2023, true, false},
                                    {2024, true, true},
                                    {2031, true, true},
                                    {2004, false, false}}) {
    TMevCalcolaAnno::CreateForAnno(year);
    ASSERT_NE(CalcolaAnnoCondiviso, nullptr);
    EXPECT_EQ(dynamic_cast<TMevCalcolaAnno2023 *>(CalcolaAnnoCondiviso) != nullptr, y2023) << year;
    EXPECT_EQ(dynamic_cast<TMevCalcolaAnno2024 *>(CalcolaAnnoCondiviso) != nullptr, y2024) << year;
    EXPECT_EQ(CalcolaAnnoCondiviso->Anno(), y2023 ? year : 0);
    Currency ivc = E("10.01");
    CalcolaAnnoCondiviso->AdjustImportoIVC(ivc);
    EXPECT_EQ(ivc, y2024 ? E("67.07") : E("10.01")) << year; // 10.01 x 6.7 = 67.067
  }
  double agg, solDip, solAmm;
  TMevCalcolaAnno::GetAliquoteEnpals(agg, solDip, solAmm);
  EXPECT_DOUBLE_EQ(agg, 1.0);
  EXPECT_DOUBLE_EQ(solDip, 2.5);
  EXPECT_DOUBLE_EQ(solAmm, 2.5);
  delete CalcolaAnnoCondiviso;
  CalcolaAnnoCondiviso = nullptr;
}

std::unique_ptr<TZqClientDataSet> enpv() {
  return tabella({{"FENPVCONTRIBUTODIP", TZqFieldType::Currency},
                  {"FENPVCONTRIBUTOAMM", TZqFieldType::Currency},
                  {"FENPVIMPONIBILEBASE", TZqFieldType::Currency},
                  {"FENPVIMPECCMASSSPET", TZqFieldType::Currency},
                  {"FENPVIMPONIBILECTRAGG", TZqFieldType::Currency},
                  {"FENPVCONTRIBAGGCORRENTE", TZqFieldType::Currency},
                  {"FENPVCONTRECCMASSSPETDIP", TZqFieldType::Currency},
                  {"FENPVCONTRECCMASSSPETAMM", TZqFieldType::Currency}});
}

Currency campo(TZqClientDataSet &ds, const char *name) {
  ds.First();
  return ds.FieldByName(QString::fromLatin1(name))->AsCurrency();
}

std::unique_ptr<TZqClientDataSet> iscritto(int tno, int category = 1) {
  auto p = persona(tno);
  p->Edit();
  p->FieldByName(QStringLiteral("IACOMSOGGENPALS"))->SetAsInteger(category);
  p->Post();
  return p;
}

// The ex-ENPALS line computed the way the withholding routine does it, with the calculator in place.
void calcola(TZqClientDataSet &lines, TZqClientDataSet &person, TMevCalcolaEnpals &calc) {
  CalcolaEnpals = &calc;
  vai(lines, RICE_COD_ENPALS);
  lines.Edit();
  Currency irpef = E("0");
  try {
    TMevCalcola::Classe().CalcRitenuta(lines, person, E("0"), false, irpef);
  } catch (...) {
    CalcolaEnpals = nullptr;
    lines.Cancel();
    throw;
  }
  CalcolaEnpals = nullptr;
  lines.Post();
}

TEST(ExEnpals, SelfEmployedWithVatNumberFromTheInvoicedContribution) {
  auto items = riga({{"ICOMRID", 41}, {"FVACRLORDO", QVariant::fromValue(E("91.90"))}});
  aggiungi(*items, {{"ICOMRID", 69}, {"FVACRLORDO", QVariant::fromValue(E("5"))}});
  aggiungi(*items, {{"ICOMRID", 70}, {"FVACRLORDO", QVariant::fromValue(E("2.50"))}});
  auto particulars = enpv();
  TMevCalcolaEnpals calc;
  calc.SetDataSetEnpv(particulars.get());
  calc.SetDataSetVoci(items.get());
  auto lines = righe();
  addRiga(*lines, RICE_COD_ENPALS, 9.19, 23.81, E("998"));
  calcola(*lines, *iscritto(TNO_AUTONOMO_IVA), calc);
  // 91.90 invoiced at 9.19 % gives a taxable of 1000.00, more than 0.50 from 998.00:
  // the client's part is 23.81 % of 1000.00 = 238.10, plus the solidarity 2.50.
  EXPECT_EQ(imp(*lines, 17, "FVARRIMPONIBILEAMM"), E("1000"));
  EXPECT_EQ(rit(*lines, 17, false), E("240.60"));
  EXPECT_EQ(rit(*lines, 17), E("0"));
  EXPECT_EQ(imp(*lines, 17), E("0"));
  EXPECT_EQ(campo(*particulars, "FENPVCONTRIBUTODIP"), E("91.90"));
  EXPECT_EQ(campo(*particulars, "FENPVIMPONIBILEBASE"), E("1000"));
  EXPECT_EQ(campo(*particulars, "FENPVCONTRIBUTOAMM"), E("238.10"));
  EXPECT_EQ(campo(*particulars, "FENPVCONTRIBAGGCORRENTE"), E("5"));
  EXPECT_EQ(campo(*particulars, "FENPVIMPONIBILECTRAGG"), E("500")); // 5.00 at 1 %
  EXPECT_EQ(campo(*particulars, "FENPVCONTRECCMASSSPETDIP"), E("2.50"));
  EXPECT_EQ(campo(*particulars, "FENPVIMPECCMASSSPET"), E("100")); // 2.50 at 2.5 %
  QString text;
  TMevCalcolaEnpals::GetDescContributi(*particulars, text);
  EXPECT_EQ(text, QStringLiteral("Ex ENPALS (di cui): Contr. agg: 5,00, Contr. solidarietà: 2,50"));
}

TEST(ExEnpals, RefusedCases) {
  TMevCalcolaEnpals calc;
  auto particulars = enpv();
  calc.SetDataSetEnpv(particulars.get());
  auto items = riga({{"ICOMRID", 41}, {"FVACRLORDO", QVariant::fromValue(E("91.90"))}});
  calc.SetDataSetVoci(items.get());
  // A zero employee rate cannot turn the invoiced contribution into a taxable.
  auto lines = righe();
  addRiga(*lines, RICE_COD_ENPALS, 0, 23.81, E("1000"));
  EXPECT_THROW(calcola(*lines, *iscritto(TNO_AUTONOMO_IVA), calc), EMevCalcola);
  // An employee enrolled with amounts on the line; with none it passes.
  auto employee = righe();
  addRiga(*employee, RICE_COD_ENPALS, 9.19, 23.81, E("1000"));
  try {
    calcola(*employee, *iscritto(1), calc);
    ADD_FAILURE();
  } catch (const EMevCalcola &e) {
    EXPECT_EQ(e.message(),
              QStringLiteral("Solo i lavoratori autonomi possono essere assoggettati alla ritenuta ex ENPALS"));
  }
  auto none = righe();
  addRiga(*none, RICE_COD_ENPALS, 0, 0, E("1000"));
  EXPECT_NO_THROW(calcola(*none, *iscritto(1), calc));
  // Without the invoiced contribution the VAT-number worker's line is empty.
  auto noInvoice = righe();
  addRiga(*noInvoice, RICE_COD_ENPALS, 9.19, 23.81, E("1000"));
  auto noItems = riga({{"ICOMRID", 69}, {"FVACRLORDO", QVariant::fromValue(E("5"))}});
  calc.SetDataSetVoci(noItems.get());
  calcola(*noInvoice, *iscritto(TNO_AUTONOMO_IVA), calc);
  EXPECT_EQ(rit(*noInvoice, 17, false), E("0"));
  EXPECT_EQ(imp(*noInvoice, 17, "FVARRIMPONIBILEAMM"), E("0"));
}

TEST(ExEnpals, TextsAndCategories) {
  auto particulars = enpv();
  QString text = QStringLiteral("x");
  TMevCalcolaEnpals::GetDescContributi(*particulars, text);
  EXPECT_TRUE(text.isEmpty());
  aggiungi(*particulars, {{"FENPVCONTRECCMASSSPETDIP", QVariant::fromValue(E("5"))}});
  TMevCalcolaEnpals::GetDescContributi(*particulars, text);
  EXPECT_EQ(text, QStringLiteral("Ex ENPALS (di cui):, Contr. solidarietà: 5,00"));
  for (auto [category, desc] : {std::pair{0, "Non iscritto"},
                                {1, "Generalità dei lavoratori"},
                                {2, "Ballerini e tersicorei"},
                                {5, "Non iscritto"}}) {
    TMevCalcolaEnpals::GetDescCategoriaEnpals(category, text);
    EXPECT_EQ(text, QString::fromUtf8(desc));
  }
  double dip = 0, amm = 0;
  EXPECT_TRUE(TMevCalcolaEnpals::GetAliquoteCategoria(2, dip, amm));
  EXPECT_DOUBLE_EQ(dip, 9.89);
  EXPECT_DOUBLE_EQ(amm, 25.81);
  EXPECT_FALSE(TMevCalcolaEnpals::GetAliquoteCategoria(1, dip, amm));
}

class CalcolaAnnoDb : public CalcDbTest {
protected:
  void SetUp() override {
    CalcDbTest::SetUp();
    AddTipoCompenso(1000101, 10001, QStringLiteral("Stipendio"));
    // Yearly ex-ENPALS threshold 31200 and ceiling 62400: 100.00 and 200.00 a day (312 days).
    Exec(QStringLiteral("INSERT INTO TENPM_MASSIMALIENPALS (IENPMID, IANFID, FENPMCONTRAGGDA, FENPMMASSIMALE) "
                        "VALUES (1000000, 56, 31200, 62400)"));
    Exec(QStringLiteral("INSERT INTO TRICA_ALIQRITCONT (IRICAID, IANFID, IRICEID, ITNOID, FRICAALIQUOTADIP, "
                        "FRICAALIQUOTAAMM, FRICAMINIMALE) VALUES (1000000, 56, 17, 15, 9.19, 23.81, 50)"));
  }
  int Registrazione(int acom, std::initializer_list<std::pair<int, const char *>> items,
                    std::initializer_list<std::tuple<int, const char *, const char *>> lines, double perc = 7) {
    const int regs = AddRegistrazione(3, 1000101, 1, acom);
    for (const auto &[item, gross] : items)
      Exec(QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IREGSID, ICOMRID, FVACRLORDO, FVACRPERCESONEROIVS) "
                          "VALUES (%1, %2, %3, %4, %5)")
               .arg(++m_id)
               .arg(regs)
               .arg(item)
               .arg(QString::fromLatin1(gross))
               .arg(perc));
    for (const auto &[code, taxable, withheld] : lines)
      Exec(QStringLiteral("INSERT INTO TVARR_VARRITENUTE (IVARRID, IREGSID, IRICEID, FVARRIMPONIBILEDIP, FVARRRITDIP) "
                          "VALUES (%1, %2, %3, %4, %5)")
               .arg(++m_id)
               .arg(regs)
               .arg(code)
               .arg(QString::fromLatin1(taxable), QString::fromLatin1(withheld)));
    return regs;
  }
  // The 13th month of the person's variation of the month withheld on these INPS codes.
  void Tredicesima(int acom, std::initializer_list<int> codes) {
    const int varm = ++m_id;
    Exec(QStringLiteral(
             "INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID) VALUES (%1, %2, 56, 3, 1000101)")
             .arg(varm)
             .arg(acom));
    for (int code : codes)
      Exec(QStringLiteral("INSERT INTO TVARR_VARRITENUTE (IVARRID, IVARMID, ICOMRID, IRICEID, FVARRIMPONIBILE) "
                          "VALUES (%1, %2, 10011, %3, 400)")
               .arg(++m_id)
               .arg(varm)
               .arg(code));
  }
  Currency Split(TZqClientDataSet &ds, int regs, const char *column) {
    EXPECT_TRUE(ds.Locate(QStringLiteral("IREGSID"), regs));
    return ds.FieldByName(QString::fromLatin1(column))->AsCurrency();
  }
  int m_id = 3000000;
};

TEST_F(CalcolaAnnoDb, ExemptionSplit2023) {
  SetAnno(2023);
  const int inpdap = Registrazione(1000000, {{10074, "100"}}, {{2, "2000", "176"}});
  // Both INPS lines, the 13th month on full time: the part-time line takes the salary
  // percentage of its own taxable (7 % of 500 = 35.00), the full-time line the rest.
  const int both =
      Registrazione(1000001, {{10074, "140"}, {10075, "20"}}, {{3, "1500", "137.85"}, {13, "500", "45.95"}});
  Tredicesima(1000001, {3});
  const int partOnly = Registrazione(1000002, {{10074, "30"}}, {{13, "600", "55.14"}});
  Registrazione(1000003, {}, {{3, "1500", "137.85"}}); // no exemption: not listed
  auto ds = CalcolaAnnoCondiviso->CreateEsoneroIVSDataSet(3, 1000101, 54, 1);
  ASSERT_TRUE(ds);
  EXPECT_EQ(ds->RecordCount(), 3);
  EXPECT_EQ(Split(*ds, inpdap, "ESONERO_INPDAP"), E("100"));
  EXPECT_EQ(Split(*ds, both, "ESONERO"), E("160"));
  EXPECT_EQ(Split(*ds, both, "ESONERO_INPSPT"), E("35"));
  EXPECT_EQ(Split(*ds, both, "ESONERO_INPSOI"), E("125"));
  EXPECT_EQ(Split(*ds, partOnly, "ESONERO_INPSPT"), E("30"));
  // Without a 13th month the full-time line takes the salary percentage: 7 % of 1500 = 105.00.
  Exec(QStringLiteral("DELETE FROM TVARR_VARRITENUTE WHERE ICOMRID = 10011"));
  ds = CalcolaAnnoCondiviso->CreateEsoneroIVSDataSet(3, 1000101, 54, 1);
  EXPECT_EQ(Split(*ds, both, "ESONERO_INPSOI"), E("105"));
  EXPECT_EQ(Split(*ds, both, "ESONERO_INPSPT"), E("55"));
  // Another group of the month has nothing.
  EXPECT_FALSE(CalcolaAnnoCondiviso->CreateEsoneroIVSDataSet(3, 1000101, 54, 2));
}

TEST_F(CalcolaAnnoDb, ThirteenthMonthOnBothInpsLinesIsRefused) {
  SetAnno(2023);
  Registrazione(1000001, {{10074, "140"}}, {{3, "1500", "137.85"}, {13, "500", "45.95"}});
  Tredicesima(1000001, {3, 13});
  try {
    CalcolaAnnoCondiviso->CreateEsoneroIVSDataSet(3, 1000101, 54, 1);
    ADD_FAILURE();
  } catch (const EMevCalcola &e) {
    EXPECT_EQ(
        e.message(),
        QStringLiteral("La tredicesima non può essere associata contemporaneamente ad INPS tempo pieno e part-time."));
  }
}

TEST_F(CalcolaAnnoDb, MothersReliefSplit2024) {
  SetAnno(2024);
  const int a = Registrazione(1000000, {{10077, "200"}}, {{3, "1500", "150"}, {13, "800", "80"}});
  const int b = Registrazione(1000001, {{10077, "100"}}, {{3, "3000", "300"}, {13, "800", "80"}});
  auto ds = CalcolaAnnoCondiviso->CreateEsoneroIVSDataSet(3, 1000101, 55, 1);
  ASSERT_TRUE(ds);
  EXPECT_EQ(Split(*ds, a, "ESONERO_INPSOI"), E("150")); // the full-time withholding first
  EXPECT_EQ(Split(*ds, a, "ESONERO_INPSPT"), E("50"));  // the remainder on part time
  EXPECT_EQ(Split(*ds, b, "ESONERO_INPSOI"), E("100"));
  EXPECT_EQ(Split(*ds, b, "ESONERO_INPSPT"), E("0"));
  Exec(QStringLiteral("UPDATE TVARR_VARRITENUTE SET FVARRRITDIP = 40 WHERE IREGSID = %1 AND IRICEID = 13").arg(a));
  try {
    CalcolaAnnoCondiviso->CreateEsoneroIVSDataSet(3, 1000101, 55, 1);
    ADD_FAILURE();
  } catch (const EMevCalcola &e) {
    EXPECT_EQ(e.message(), QStringLiteral("L'esonero non può superare la ritenuta"));
  }
}

TEST_F(CalcolaAnnoDb, OccasionalWorkerByDayCeilingAndAdditionalContribution) {
  auto person = iscritto(TNO_AUTONOMO_OCC);
  person->Edit();
  person->FieldByName(QStringLiteral("FACOMINPS"))->SetAsFloat(0);
  person->Post();
  auto p =
      riga({{"IACOMID", kDemoAcom}, {"IANFID", 56}, {"ITNOID", 15}, {"IACOMSOGGENPALS", 1}, {"IACOMREGIMEPOST95", 0}});
  auto particulars = enpv();
  TMevCalcolaEnpals calc;
  calc.SetDataSetEnpv(particulars.get());
  calc.SetGiorni(10);
  auto lines = righe();
  addRiga(*lines, RICE_COD_ENPALS, 9.19, 23.81, E("2500"));
  vai(*lines, 17);
  lines->Edit();
  lines->FieldByName(QStringLiteral("FVARRPERCIMPDIP"))->SetAsFloat(100);
  lines->FieldByName(QStringLiteral("FVARRPERCIMPAMM"))->SetAsFloat(100);
  lines->Post();
  calcola(*lines, *p, calc);
  // 250.00 a day is above the daily ceiling of 200.00: the base is 10 x 200 = 2000, 500 above it;
  // the additional contribution on (200 - 100) x 10 = 1000.
  EXPECT_EQ(campo(*particulars, "FENPVIMPONIBILEBASE"), E("2000"));
  EXPECT_EQ(campo(*particulars, "FENPVIMPECCMASSSPET"), E("500"));
  EXPECT_EQ(campo(*particulars, "FENPVIMPONIBILECTRAGG"), E("1000"));
  EXPECT_EQ(campo(*particulars, "FENPVCONTRIBAGGCORRENTE"), E("10"));     // 1 % of 1000
  EXPECT_EQ(campo(*particulars, "FENPVCONTRECCMASSSPETDIP"), E("12.50")); // 2.5 % of 500
  EXPECT_EQ(imp(*lines, 17), E("2000"));
  EXPECT_EQ(rit(*lines, 17), E("206.30"));        // 9.19 % of 2000 = 183.80 + 10.00 + 12.50
  EXPECT_EQ(rit(*lines, 17, false), E("488.70")); // 23.81 % of 2000 = 476.20 + 12.50
  EXPECT_EQ(lines->FieldByName(QStringLiteral("LVARRMINIMALEAPPL"))->AsInteger(), 0);
}

TEST_F(CalcolaAnnoDb, OccasionalWorkerBelowTheDailyMinimum) {
  auto p =
      riga({{"IACOMID", kDemoAcom}, {"IANFID", 56}, {"ITNOID", 15}, {"IACOMSOGGENPALS", 1}, {"IACOMREGIMEPOST95", 0}});
  auto particulars = enpv();
  TMevCalcolaEnpals calc;
  calc.SetDataSetEnpv(particulars.get());
  calc.SetGiorni(10);
  auto lines = righe();
  addRiga(*lines, RICE_COD_ENPALS, 9.19, 23.81, E("300"));
  vai(*lines, 17);
  lines->Edit();
  lines->FieldByName(QStringLiteral("FVARRPERCIMPDIP"))->SetAsFloat(100);
  lines->FieldByName(QStringLiteral("FVARRPERCIMPAMM"))->SetAsFloat(100);
  lines->Post();
  calcola(*lines, *p, calc);
  // The minimum is 10 days x 50.00 = 500: the client pays 23.81 % of 500 = 119.05 and the
  // worker's 9.19 % of the 200 the pay lacks, 18.38.
  EXPECT_EQ(imp(*lines, 17, "FVARRIMPONIBILEAMM"), E("500"));
  EXPECT_EQ(rit(*lines, 17, false), E("137.43"));
  EXPECT_EQ(rit(*lines, 17), E("27.57")); // 9.19 % of 300
  EXPECT_EQ(lines->FieldByName(QStringLiteral("LVARRMINIMALEAPPL"))->AsInteger(), 1);
}

TEST_F(CalcolaAnnoDb, OccasionalWorkerAfter1995ByPayment) {
  Exec(QStringLiteral(
      "INSERT INTO TENPA_DATIENPALS (IENPAID, IACOMID, IENPANUMRETRIBUZIONI) VALUES (1000000, 1000000, 12)"));
  auto p =
      riga({{"IACOMID", kDemoAcom}, {"IANFID", 56}, {"ITNOID", 15}, {"IACOMSOGGENPALS", 1}, {"IACOMREGIMEPOST95", 1}});
  auto particulars = enpv();
  TMevCalcolaEnpals calc;
  calc.SetDataSetEnpv(particulars.get());
  calc.SetGiorni(20);
  auto lines = righe();
  addRiga(*lines, RICE_COD_ENPALS, 9.19, 23.81, E("6000"));
  calcola(*lines, *p, calc);
  // Per payment of 12: threshold 2600, ceiling 5200; 800 above the ceiling, 2600 above the threshold.
  EXPECT_EQ(campo(*particulars, "FENPVIMPONIBILEBASE"), E("5200"));
  EXPECT_EQ(campo(*particulars, "FENPVIMPECCMASSSPET"), E("800"));
  EXPECT_EQ(campo(*particulars, "FENPVIMPONIBILECTRAGG"), E("2600"));
  EXPECT_EQ(rit(*lines, 17), E("523.88"));         // 477.88 + 26.00 + 20.00
  EXPECT_EQ(rit(*lines, 17, false), E("1258.12")); // 1238.12 + 20.00
}

// The seeded ex-ENPALS figures in the years they belong to: the 2015 daily
// minimum of 47.68 (10 days: 476.80) under a pay of 300.00, and the 2009
// threshold 42,069.00 and ceiling 91,507.00 over 12 payments (3,505.75 and
// 7,625.58 each) under a pay of 8,000.00.
TEST_F(CalcolaAnnoDb, SeededExEnpalsFiguresOfTheirYears) {
  {
    auto p = riga(
        {{"IACOMID", kDemoAcom}, {"IANFID", 46}, {"ITNOID", 15}, {"IACOMSOGGENPALS", 1}, {"IACOMREGIMEPOST95", 0}});
    auto particulars = enpv();
    TMevCalcolaEnpals calc;
    calc.SetDataSetEnpv(particulars.get());
    calc.SetGiorni(10);
    auto lines = righe();
    addRiga(*lines, RICE_COD_ENPALS, 9.19, 23.81, E("300"));
    vai(*lines, 17);
    lines->Edit();
    lines->FieldByName(QStringLiteral("FVARRPERCIMPDIP"))->SetAsFloat(100);
    lines->FieldByName(QStringLiteral("FVARRPERCIMPAMM"))->SetAsFloat(100);
    lines->Post();
    calcola(*lines, *p, calc);
    // The client: 23.81 % of 476.80 = 113.53, and 9.19 % of the 176.80 the pay lacks = 16.25.
    EXPECT_EQ(imp(*lines, 17, "FVARRIMPONIBILEAMM"), E("476.80"));
    EXPECT_EQ(rit(*lines, 17, false), E("129.78"));
    EXPECT_EQ(rit(*lines, 17), E("27.57")); // 9.19 % of 300
  }
  Exec(QStringLiteral(
      "INSERT INTO TENPA_DATIENPALS (IENPAID, IACOMID, IENPANUMRETRIBUZIONI) VALUES (1000000, 1000000, 12)"));
  auto p =
      riga({{"IACOMID", kDemoAcom}, {"IANFID", 40}, {"ITNOID", 15}, {"IACOMSOGGENPALS", 1}, {"IACOMREGIMEPOST95", 1}});
  auto particulars = enpv();
  TMevCalcolaEnpals calc;
  calc.SetDataSetEnpv(particulars.get());
  calc.SetGiorni(20);
  auto lines = righe();
  addRiga(*lines, RICE_COD_ENPALS, 9.19, 23.81, E("8000"));
  calcola(*lines, *p, calc);
  // 374.42 above the ceiling; 7,625.58 - 3,505.75 = 4,119.83 above the threshold, 1 % = 41.20.
  EXPECT_EQ(campo(*particulars, "FENPVIMPONIBILEBASE"), E("7625.58"));
  EXPECT_EQ(campo(*particulars, "FENPVIMPECCMASSSPET"), E("374.42"));
  EXPECT_EQ(campo(*particulars, "FENPVIMPONIBILECTRAGG"), E("4119.83"));
  EXPECT_EQ(campo(*particulars, "FENPVCONTRIBAGGCORRENTE"), E("41.20"));
}

// A member enrolled by 1995 in 2009: the daily ceiling is the fund's 667.08,
// not the yearly ceiling over 312 days (293.29, the sportsmen's figure). 500.00
// a day for 10 days is all taxable; the daily threshold 42,069 / 312 = 134.84
// leaves (500.00 - 134.84) x 10 = 3,651.60 to the additional 1 %, 36.52.
TEST_F(CalcolaAnnoDb, MemberEnrolledBy1995PaysOnTheWholeDailyPayUpToTheFundsDailyCeiling) {
  auto p =
      riga({{"IACOMID", kDemoAcom}, {"IANFID", 40}, {"ITNOID", 15}, {"IACOMSOGGENPALS", 1}, {"IACOMREGIMEPOST95", 0}});
  auto particulars = enpv();
  TMevCalcolaEnpals calc;
  calc.SetDataSetEnpv(particulars.get());
  calc.SetGiorni(10);
  auto lines = righe();
  addRiga(*lines, RICE_COD_ENPALS, 9.19, 23.81, E("5000"));
  calcola(*lines, *p, calc);
  EXPECT_EQ(campo(*particulars, "FENPVIMPONIBILEBASE"), E("5000"));
  EXPECT_EQ(campo(*particulars, "FENPVIMPECCMASSSPET"), E("0"));
  EXPECT_EQ(campo(*particulars, "FENPVIMPONIBILECTRAGG"), E("3651.60"));
  EXPECT_EQ(campo(*particulars, "FENPVCONTRIBAGGCORRENTE"), E("36.52"));
  EXPECT_EQ(imp(*lines, 17), E("5000"));
  EXPECT_EQ(rit(*lines, 17), E("496.02"));         // 9.19 % of 5000 = 459.50 + 36.52
  EXPECT_EQ(rit(*lines, 17, false), E("1190.50")); // 23.81 % of 5000
}

} // namespace

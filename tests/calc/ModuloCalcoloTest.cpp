// The calculation module base on the rows of one payment: IRPEF by brackets and
// at a fixed rate, the deductions of a payment, the surcharges, the extraordinary
// bonus item and what the kinds of pay change. Figures worked out by hand from
// the 2025 brackets of the demo database (23% to 28,000, 35% to 50,000, 43%).
#include "CalcTestSupport.h"
#include "MevCExcept.h"
#include "MevCRitenute.h"
#include "MevCTipiNomina.h"
#include "RegoleProva.h"
#include "ZqExceptions.h"
#include "ZqQueryCollection.h"
#include "zunMAccCalcola.h"
#include "zunMCollCalcola.h"
#include "zunMFondCalcola.h"
#include "zunMIVC.h"

namespace modulo_calcolo_test {

using namespace calctest;

namespace {

QVariant m(const char *amount) {
  return QVariant::fromValue(E(amount));
}

class ModuloCalcolo : public CalcDbTest {
protected:
  void SetUp() override {
    CalcDbTest::SetUp();
    m_regole = new RegoleProva;
    m_anno.reset();
    m_anno = std::make_unique<AnnoScope>(2025, m_regole);
  }
  // A deductions row of the demo person with the four credits at 0.
  static std::unique_ptr<TZqClientDataSet> detrazioni(const char *deduzione1 = "0", const char *dedFamily = "0") {
    return riga({{"IADETID", 1000000},
                 {"IACOMID", kDemoAcom},
                 {"FADETIMPDEDUZIONE1", m(deduzione1)},
                 {"FADETDEDFAMILY", m(dedFamily)},
                 {"FADETIMPLAVDIP", m("0")},
                 {"FADETIMPCONCAR", m("0")},
                 {"FADETIMPFIGLICAR", m("0")},
                 {"FADETIMPALTRICAR", m("0")},
                 {"IADETBFANNO", 0},
                 {"IADETBFCOND", 0},
                 {"IADETBFMESE", 0},
                 {"FADETBFIMPORTO", m("0")}});
  }
  static std::unique_ptr<TZqClientDataSet> rapporto(int tno, const QVariant &payments, int days = 0) {
    return riga({{"IACOMID", kDemoAcom}, {"ITNOID", tno}, {"IACOMNUMPAGHE", payments}, {"IACOMDURATARAPP", days}});
  }

  RegoleProva *m_regole = nullptr;
  TdmZunFondCalcola m_fond;
};

// ---- IRPEF

TEST_F(ModuloCalcolo, IrpefOfAPaymentByTheYearsBracketsOverItsPayments) {
  struct Caso {
    const char *taxable, *deduction;
    int payments;
    const char *tax;
    double rate;
  } casi[] = {
      {"2000", "0", 12, "460.00", 23},   // 2000 × 23%
      {"3000", "0", 12, "770.00", 35},   // (28000 × 23% + 8000 × 35%) / 12 = 9240 / 12
      {"3200", "200", 12, "770.00", 35}, // the deduction from taxable comes off first
      {"3000", "0", 9, "690.00", 23},    // 27000 a year stays in the first bracket
      {"5000", "0", 12, "1536.67", 43},  // (6440 + 7700 + 4300) / 12 = 1536.666…
      {"100", "300", 12, "0.00", -1},    // the taxable never goes below 0
  };
  for (const Caso &c : casi) {
    SCOPED_TRACE(c.taxable);
    auto lines = righe();
    addRiga(*lines, RICE_COD_IRPEF, 0, 0, E(c.taxable));
    auto adet = detrazioni(c.deduction);
    m_fond.CalcIrpefPagamento(*lines, *adet, c.payments);
    EXPECT_EQ(rit(*lines, RICE_COD_IRPEF), E(c.tax));
    if (c.rate >= 0) {
      EXPECT_DOUBLE_EQ(lines->FieldByName(QStringLiteral("FVARRALIQUOTADIP"))->AsFloat(), c.rate);
    }
    EXPECT_FALSE(m_fond.xqcAppoggio->Active());
  }
}

TEST_F(ModuloCalcolo, IrpefRefusalsLeaveTheLinesAlone) {
  // Without line 7: the internal check names the unit; nothing is touched.
  auto lines = righe();
  addRiga(*lines, RICE_COD_ADD_COM, 0.8, 0, E("2000"));
  auto adet = detrazioni();
  try {
    m_fond.CalcIrpefPagamento(*lines, *adet, 12);
    ADD_FAILURE();
  } catch (const EZqAssertion &e) {
    EXPECT_TRUE(e.message().contains(QStringLiteral("zunMCalcola")));
  }
  EXPECT_EQ(rit(*lines, RICE_COD_ADD_COM), E("0"));
  // A fixed-rate line that the payment does not have.
  EXPECT_THROW(m_fond.CalcIrpefAliquotaFissa(*lines, RICE_COD_IRPEF_AM, 43), EZqAssertion);
  EXPECT_THROW(m_fond.CalcIrpefAliquotaFissa(*lines, RICE_COD_IRPEF_TS, 27.5), EZqAssertion);

  // A year without brackets: the bracket routine's message, line 7 as it was.
  Exec(QStringLiteral("DELETE FROM TIRPF_CURVAIRPEF WHERE IANFID = 56"));
  addRiga(*lines, RICE_COD_IRPEF, 0, 0, E("2000"));
  try {
    m_fond.CalcIrpefPagamento(*lines, *adet, 12);
    ADD_FAILURE();
  } catch (const EMevCalcola &e) {
    EXPECT_TRUE(e.message().startsWith(QStringLiteral("Mancano gli scaglioni IRPEF dell'anno 2025"))) << e.what();
  }
  EXPECT_EQ(rit(*lines, RICE_COD_IRPEF), E("0"));
  EXPECT_EQ(lines->State(), TZqDataSetState::Browse);
  EXPECT_FALSE(m_fond.xqcAppoggio->Active());
}

TEST_F(ModuloCalcolo, FixedRateLines) {
  auto lines = righe();
  addRiga(*lines, RICE_COD_IRPEF_AM, 0, 0, E("1000"));
  addRiga(*lines, RICE_COD_IRPEF_TS, 0, 0, E("1234.56"));
  m_fond.CalcIrpefAliquotaFissa(*lines, RICE_COD_IRPEF_AM, 43);
  m_fond.CalcIrpefAliquotaFissa(*lines, RICE_COD_IRPEF_TS, 27.5);
  EXPECT_EQ(rit(*lines, RICE_COD_IRPEF_AM), E("430.00"));
  EXPECT_DOUBLE_EQ(lines->FieldByName(QStringLiteral("FVARRPERCIMPDIP"))->AsFloat(), 100);
  EXPECT_DOUBLE_EQ(lines->FieldByName(QStringLiteral("FVARRALIQUOTADIP"))->AsFloat(), 43);
  // 1234.56 × 27.5% = 339.504
  EXPECT_EQ(rit(*lines, RICE_COD_IRPEF_TS), E("339.50"));
}

// ---- deductions of a payment

TEST_F(ModuloCalcolo, YearlyDeductionsSpreadOverThePayments) {
  m_regole->lavDip = E("1955");
  m_regole->coniuge = E("1000");
  m_regole->figli = E("1300");
  m_regole->altri = E("750");
  struct Caso {
    const char *name;
    int tno;
    QVariant payments;
    int days, childDivisor;
    const char *lav, *con, *fig, *alt, *total;
  } casi[] = {
      // 1955 / 12 = 162.92. The family credits go by months and an employee's
      // payment carries the month's twelfth (TUIR art. 12 c. 3, DPR 600/1973
      // art. 23 c. 2 lett. a), whatever divisor the year's rules give the
      // children: 1000 / 12 = 83.33, 1300 / 12 = 108.33, 750 / 12 = 62.50.
      {"dodici paghe", 1, 12, 0, 13, "162.92", "83.33", "108.33", "62.50", "417.08"},
      // No payments on the record: the legal position's default, 9 for
      // temporary substitutes, spreads the employment credit (1955 / 9 =
      // 217.22); each of the nine pays a month, with the month's family credits.
      {"supplente", TNO_SUPPLENTE_TEMP, 0, 0, 0, "217.22", "83.33", "108.33", "62.50", "471.38"},
      // A collaborator: 182 days × 12 / 365 = 5.98, six payments.
      {"collaboratore", TNO_COCOCO, 12, 182, 0, "325.83", "166.67", "216.67", "125.00", "834.17"},
  };
  for (const Caso &c : casi) {
    SCOPED_TRACE(c.name);
    m_regole->divisoreFigli = c.childDivisor;
    auto adet = detrazioni();
    auto person = rapporto(c.tno, c.payments, c.days);
    Currency total, sum;
    m_fond.CalcDetrazioniPagamento(*adet, nullptr, nullptr, total, sum, nullptr, nullptr, nullptr, *person);
    EXPECT_EQ(adet->State(), TZqDataSetState::Browse);
    EXPECT_EQ(adet->FieldByName(QStringLiteral("FADETIMPLAVDIP"))->AsCurrency(), E(c.lav));
    EXPECT_EQ(adet->FieldByName(QStringLiteral("FADETIMPCONCAR"))->AsCurrency(), E(c.con));
    EXPECT_EQ(adet->FieldByName(QStringLiteral("FADETIMPFIGLICAR"))->AsCurrency(), E(c.fig));
    EXPECT_EQ(adet->FieldByName(QStringLiteral("FADETIMPALTRICAR"))->AsCurrency(), E(c.alt));
    EXPECT_EQ(total, E(c.total));
    EXPECT_EQ(sum, E("5005"));
    EXPECT_EQ(m_fond.GetTotaleDetrazioni(*adet), E(c.total));
  }
}

TEST_F(ModuloCalcolo, DeductionsThatCannotBeComputedTouchNothing) {
  m_regole->coniuge = E("1000");
  // A collaborator without the number of payments: the library's message.
  auto adet = detrazioni();
  auto person = rapporto(TNO_COCOCO, QVariant(), 200);
  Currency total = E("1"), sum = E("1");
  try {
    m_fond.CalcDetrazioniPagamento(*adet, nullptr, nullptr, total, sum, nullptr, nullptr, nullptr, *person);
    ADD_FAILURE();
  } catch (const EMevCalcola &e) {
    EXPECT_EQ(e.message(), QStringLiteral("Numero di paghe non specificato"));
  }
  EXPECT_EQ(adet->State(), TZqDataSetState::Browse);
  EXPECT_EQ(adet->FieldByName(QStringLiteral("FADETIMPCONCAR"))->AsCurrency(), E("0"));

  // A year without credits: both totals 0 and the row as it was.
  m_regole->detrazioni = false;
  auto person12 = rapporto(1, 12);
  m_fond.CalcDetrazioniPagamento(*adet, nullptr, nullptr, total, sum, nullptr, nullptr, nullptr, *person12);
  EXPECT_EQ(total, E("0"));
  EXPECT_EQ(sum, E("0"));
  EXPECT_EQ(adet->FieldByName(QStringLiteral("FADETIMPCONCAR"))->AsCurrency(), E("0"));
}

TEST_F(ModuloCalcolo, LargeFamilyAndRentCappedIntoCredits) {
  struct Caso {
    const char *lav, *famNum, *canone;
    const char *famNumOut, *creFam, *canoneOut, *creCanone, *sum;
  } casi[] = {
      // Gross tax 1000: 600 + 300 fit; the rent finds 100 of room, 150 becomes a credit.
      {"600", "300", "250", "300", "0", "100", "150", "1000"},
      // 600 + 500: 400 of room, 100 credit; nothing left for the rent.
      {"600", "500", "250", "400", "100", "0", "250", "1000"},
      // Everything fits: no credit, even where a credit was left from before.
      {"200", "300", "250", "300", "0", "250", "0", "750"},
  };
  for (const Caso &c : casi) {
    SCOPED_TRACE(c.famNum);
    m_regole->lavDip = E(c.lav);
    m_regole->famNum = E(c.famNum);
    m_regole->canone = E(c.canone);
    auto cong = riga({{"FCONGRITLORDA", m("1000")},
                      {"FCONGDETFAMNUM", m("0")},
                      {"FCONGCREFAMNUM", m("99")},
                      {"FCONGDETCANONE", m("0")},
                      {"FCONGCRECANONE", m("99")}});
    auto adet = detrazioni();
    auto person = rapporto(1, 12);
    Currency total, sum;
    m_fond.CalcDetrazioniPagamento(*adet, nullptr, cong.get(), total, sum, nullptr, nullptr, nullptr, *person);
    EXPECT_EQ(cong->FieldByName(QStringLiteral("FCONGDETFAMNUM"))->AsCurrency(), E(c.famNumOut));
    EXPECT_EQ(cong->FieldByName(QStringLiteral("FCONGCREFAMNUM"))->AsCurrency(), E(c.creFam));
    EXPECT_EQ(cong->FieldByName(QStringLiteral("FCONGDETCANONE"))->AsCurrency(), E(c.canoneOut));
    EXPECT_EQ(cong->FieldByName(QStringLiteral("FCONGCRECANONE"))->AsCurrency(), E(c.creCanone));
    EXPECT_EQ(sum, E(c.sum));
    // With the adjustment the yearly credits stay whole.
    EXPECT_EQ(total, E(c.lav));
  }
}

TEST_F(ModuloCalcolo, AVariationWithoutDaysClearsTheCredits) {
  m_regole->coniuge = E("1000");
  auto adet = detrazioni();
  adet->Edit();
  adet->FieldByName(QStringLiteral("FADETIMPLAVDIP"))->SetAsCurrency(E("50"));
  adet->FieldByName(QStringLiteral("FADETIMPCONCAR"))->SetAsCurrency(E("40"));
  adet->Post();
  auto person = rapporto(1, 12);
  auto items = righe();
  auto lines = righe();
  auto var = riga({{"IVARMID", 1000000}, {"IACOMID", kDemoAcom}, {"IMESID", 3}, {"IVARMGIORNI", 0}});
  m_fond.CalcDetrazioniVariazione(*adet, *person, *items, *lines, *var);
  EXPECT_EQ(m_fond.GetTotaleDetrazioni(*adet), E("0"));
  // With days: the family members are read and the credits spread (1000 / 12).
  var->Edit();
  var->FieldByName(QStringLiteral("IVARMGIORNI"))->SetAsInteger(30);
  var->Post();
  m_fond.CalcDetrazioniVariazione(*adet, *person, *items, *lines, *var);
  EXPECT_EQ(adet->FieldByName(QStringLiteral("FADETIMPCONCAR"))->AsCurrency(), E("83.33"));
  EXPECT_TRUE(m_fond.Familiari()->Active());
  // A collaborator's payment always has days.
  TdmZunCollCalcola coll;
  var->Edit();
  var->FieldByName(QStringLiteral("IVARMGIORNI"))->SetAsInteger(0);
  var->Post();
  EXPECT_FALSE(coll.IsVariazioneSenzaGiorni(*var));
  EXPECT_TRUE(coll.IsVariazioneConGiorni(*var));
  EXPECT_TRUE(m_fond.IsVariazioneSenzaGiorni(*var));
}

// ---- surcharges

TEST_F(ModuloCalcolo, SurchargesOfAPayment) {
  struct Caso {
    const char *name;
    const char *tax, *deductions, *dedFamily;
    bool withMaxRate;
    const char *com;
  } casi[] = {
      // A closing payment: 2000 × 0.8%.
      {"base", "460", "160", "0", false, "16.00"},
      // The family deduction comes off the base: 1500 × 0.8%.
      {"deduzione famiglia", "460", "160", "500", false, "12.00"},
      // Line 11 adds its taxable: 3000 × 0.8%.
      {"aliquota massima", "460", "160", "0", true, "24.00"},
      // No IRPEF left: the line keeps what it had.
      {"senza IRPEF", "100", "100", "0", false, "5.00"},
  };
  auto person = persona();
  for (const Caso &c : casi) {
    SCOPED_TRACE(c.name);
    auto lines = righe();
    addRiga(*lines, RICE_COD_IRPEF, 0, 0, E("2000"));
    lines->Edit();
    lines->FieldByName(QStringLiteral("FVARRPERCIMPDIP"))->SetAsFloat(100);
    lines->FieldByName(QStringLiteral("FVARRRITDIP"))->SetAsCurrency(E(c.tax));
    lines->FieldByName(QStringLiteral("FVARRDETRAZIONI"))->SetAsCurrency(E(c.deductions));
    lines->Post();
    if (c.withMaxRate)
      addRiga(*lines, RICE_COD_IRPEF_AM, 43, 0, E("1000"));
    addRiga(*lines, RICE_COD_ADD_COM, 0, 0, E("0"));
    lines->Edit();
    lines->FieldByName(QStringLiteral("FVARRRITDIP"))->SetAsCurrency(E("5"));
    lines->Post();
    auto var = variazione(1, 12);
    var->Edit();
    var->FieldByName(QStringLiteral("LVARMCHIUSURA"))->SetAsInteger(1);
    var->Post();
    auto adet = detrazioni("0", c.dedFamily);
    m_fond.CalcAddizionaliVariazione(*lines, *var, 0, adet.get(), *person);
    EXPECT_EQ(rit(*lines, RICE_COD_ADD_COM), E(c.com));
  }
  // Without line 7 the internal check stops it.
  auto lines = righe();
  addRiga(*lines, RICE_COD_ADD_COM, 0, 0, E("0"));
  EXPECT_THROW(m_fond.CalcAddizionaliVariazione(*lines, *variazione(), 0, nullptr, *person), EZqAssertion);
}

// ---- the extraordinary bonus item and the payslip services

TEST_F(ModuloCalcolo, ExtraordinaryBonusItemInItsMonth) {
  m_regole->bonusStraordinario = true;
  auto adet = detrazioni();
  adet->Edit();
  adet->FieldByName(QStringLiteral("IADETBFANNO"))->SetAsInteger(2024);
  adet->FieldByName(QStringLiteral("IADETBFCOND"))->SetAsInteger(1);
  adet->FieldByName(QStringLiteral("IADETBFMESE"))->SetAsInteger(3);
  adet->FieldByName(QStringLiteral("FADETBFIMPORTO"))->SetAsCurrency(E("150"));
  adet->Post();
  auto items = tabella({{"ICOMRID", TZqFieldType::Integer},
                        {"IVACRUSERCODE", TZqFieldType::Integer},
                        {"LCOMRTRATTENUTA", TZqFieldType::Integer},
                        {"LVACRASSOGGETTATO", TZqFieldType::Integer},
                        {"FVACRLORDO", TZqFieldType::Currency},
                        {"FVACRLORDOINTERO", TZqFieldType::Currency},
                        {"FVACRIMPONIBILE", TZqFieldType::Currency}});
  aggiungi(*items, {{"ICOMRID", 10001}, {"FVACRLORDO", m("1000")}});
  auto header = riga({{"IMESID", 3}, {"ICOTID", 1000100}, {"FREGSTOTALELORDO", m("1000")}});
  auto lordo = [&] { return header->FieldByName(QStringLiteral("FREGSTOTALELORDO"))->AsCurrency(); };

  // Another month, or already paid: nothing.
  header->Edit();
  header->FieldByName(QStringLiteral("IMESID"))->SetAsInteger(4);
  header->Post();
  m_fond.AddVoceBonusStraordinario(*adet, *items, *header);
  header->Edit();
  header->FieldByName(QStringLiteral("IMESID"))->SetAsInteger(3);
  header->Post();
  m_regole->bonusLiquidato = true;
  m_fond.AddVoceBonusStraordinario(*adet, *items, *header);
  EXPECT_EQ(items->RecordCount(), 1);
  EXPECT_EQ(lordo(), E("1000"));

  m_regole->bonusLiquidato = false;
  m_fond.AddVoceBonusStraordinario(*adet, *items, *header);
  ASSERT_EQ(items->RecordCount(), 2);
  items->Last();
  EXPECT_EQ(items->FieldByName(QStringLiteral("ICOMRID"))->AsInteger(), 10052);
  EXPECT_EQ(items->FieldByName(QStringLiteral("IVACRUSERCODE"))->AsInteger(), 10052);
  EXPECT_EQ(items->FieldByName(QStringLiteral("LVACRASSOGGETTATO"))->AsInteger(), 1);
  EXPECT_EQ(items->FieldByName(QStringLiteral("LCOMRTRATTENUTA"))->AsInteger(), 0);
  EXPECT_EQ(items->FieldByName(QStringLiteral("FVACRLORDO"))->AsCurrency(), E("150"));
  EXPECT_EQ(items->FieldByName(QStringLiteral("FVACRLORDOINTERO"))->AsCurrency(), E("150"));
  EXPECT_EQ(items->FieldByName(QStringLiteral("FVACRIMPONIBILE"))->AsCurrency(), E("0"));
  EXPECT_EQ(lordo(), E("1150"));

  // Twice: the internal check, and neither the items nor the gross move.
  EXPECT_THROW(m_fond.AddVoceBonusStraordinario(*adet, *items, *header), EZqAssertion);
  EXPECT_EQ(items->RecordCount(), 2);
  EXPECT_EQ(lordo(), E("1150"));
}

TEST_F(ModuloCalcolo, WhatEachKindOfPayGives) {
  TdmZunCollCalcola coll;
  TdmZunAccCalcola acc;
  TdmZunIvc ivc;
  EXPECT_EQ(m_fond.GetFiltroTipiNomina(), QStringLiteral(" AND NOT REGS.ITNOID IN (11,10,14,15)"));
  EXPECT_EQ(ivc.GetFiltroTipiNomina(), m_fond.GetFiltroTipiNomina());
  EXPECT_EQ(coll.GetFiltroTipiNomina(), QStringLiteral(" AND REGS.ITNOID=11"));
  EXPECT_THROW(acc.GetFiltroTipiNomina(), EZqAssertion);
  // The IVC module is not the global basic-pay module.
  EXPECT_EQ(dmZunFondCalcola, &m_fond);
  EXPECT_EQ(dmZunIvc, &ivc);

  auto item = riga({{"ICOMRID", 10001}, {"FVACRLORDO", m("321.5")}});
  auto header = riga({{"IACOMID", kDemoAcom},
                      {"IMESID", 3},
                      {"ICOTID", 1000100},
                      {"SREGSPOSINPS", QString()},
                      {"SREGSPATINAIL", QString()}});
  EXPECT_EQ(m_fond.GetImportoVoce(*item, *header), E("0"));
  EXPECT_EQ(coll.GetImportoVoce(*item, *header), E("321.5"));

  // INPS and INAIL positions from the school's parameters of the year.
  m_fond.GetPosizioneINPS(*header);
  m_fond.GetPosizioneINAIL(*header);
  EXPECT_EQ(header->FieldByName(QStringLiteral("SREGSPOSINPS"))->AsString(), QStringLiteral("3799915872"));
  EXPECT_EQ(header->FieldByName(QStringLiteral("SREGSPATINAIL"))->AsString(), QStringLiteral("91827364"));
  acc.GetPosizioneINPS(*header);
  EXPECT_EQ(header->FieldByName(QStringLiteral("SREGSPOSINPS"))->AsString(), QStringLiteral("3799915873"));
  Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET SPACOMATRAZACC = NULL"));
  acc.GetPosizioneINPS(*header);
  EXPECT_EQ(header->FieldByName(QStringLiteral("SREGSPOSINPS"))->AsString(), QStringLiteral("3799915872"));
}

TEST_F(ModuloCalcolo, PayslipNotesAndNetAdjustment) {
  auto run = riga({{"BREGSNOTE", QStringLiteral("Pagamento di marzo")}});
  auto vars = tabella({{"SVARMNOTE", TZqFieldType::String}});
  aggiungi(*vars, {{"SVARMNOTE", QStringLiteral("Prima nota")}});
  aggiungi(*vars, {{"SVARMNOTE", QString()}});
  aggiungi(*vars, {{"SVARMNOTE", QStringLiteral("Seconda nota")}});
  auto target = riga({{"BREGSNOTE", QString()}});
  target->Edit();
  TdmZunCalcola::BuildNoteCedolino(*target, *run, *vars);
  target->Post();
  EXPECT_EQ(target->FieldByName(QStringLiteral("BREGSNOTE"))->AsString(),
            QStringLiteral("Pagamento di marzo\nPrima nota\nSeconda nota"));
  // d − c − b − a
  EXPECT_EQ(CalcConguaglioNetto(E("10"), E("20"), E("300"), E("1000")), E("670"));
  EXPECT_EQ(CalcConguaglioNetto(E("0"), E("0"), E("1200"), E("1000")), E("-200"));
}

} // namespace

} // namespace modulo_calcolo_test

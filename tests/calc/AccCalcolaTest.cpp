// The accessory-pay calculation over the seeded 2025 rates and grids: the lines
// of a variation worked out by hand for a tenured and a temporary teacher, a
// collaborator and an occasional worker under and over the yearly threshold;
// the freeze, split payment, advances, the payslip of a month, its
// registration, duplication, and the failures that must leave the stored rows
// as they were.
#include "CalcTestSupport.h"
#include "MevCExcept.h"
#include "MevUCalcoli.h"
#include "ZqConnection.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqTransaction.h"
#include "zunMAccCalcola.h"

#include <stdexcept>

using namespace calctest;

namespace {

// Seeded accessory types of 2025.
constexpr int kFis = 101;     // family 1, item 1 (compenso), item 2 (advance)
constexpr int kEsperti = 103; // family 4, items 53 (compenso), 43 (VAT split)

class AccCalcola : public CalcDbTest {
protected:
  int Count(const QString &sql) { return Value(sql).toInt(); }
  Currency Cur(const QString &sql) { return Currency::fromVariant(Value(sql)); }

  // A payroll record of the demo school turned into the given legal position.
  void Persona(int acom, int tno, double maxRate, double inps = 0, int enpals = 0) {
    Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET ITNOID = %1, FACOMALIQUOTAMAX = %2, FACOMINPS = %3, "
                        "FACOMIRAP = 8.5, FACOMINAIL = 0, IACOMSOGGENPALS = %4, FACOMIMPINPSALTRI = 0, "
                        "IACOMSCAINPDAP = 0 WHERE IACOMID = %5")
             .arg(tno)
             .arg(maxRate)
             .arg(inps)
             .arg(enpals)
             .arg(acom));
  }
  // A variation of March 2025 (IRPEF at the maximum rate) with its items (item, gross, subject, advance).
  void Variazione(int varm, int acom, int cot, std::initializer_list<std::tuple<int, const char *, int, int>> items,
                  int prepared = 0, int splitPay = 0) {
    Exec(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, IVARMGIORNI, "
                        "IVARMRIRPID, LVARMCHIUSURA, LVARMPARTTIME, LVARMSPLITPAY, LVARMMODMANUALE, LVARMPREPARATA, "
                        "FVARMTOTALELORDO, FVARMTOTALENETTO) VALUES (%1, %2, 56, 3, %3, 0, 3, 0, 0, %4, 0, %5, 1, 1)")
             .arg(varm)
             .arg(acom)
             .arg(cot)
             .arg(splitPay)
             .arg(prepared));
    for (const auto &[item, gross, subject, advance] : items)
      Voce(varm, item, gross, subject, advance);
  }
  void Voce(int varm, int item, const char *gross, int subject = 1, int advance = 0) {
    static int next = 4000000;
    Exec(QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IVARMID, ICOMRID, IVACRUSERCODE, FVACRLORDO, "
                        "FVACRIMPONIBILE, LVACRASSOGGETTATO, LVACRACCONTO, IVACRORE) VALUES (%1, %2, %3, %3, %4, %4, "
                        "%5, %6, 60)")
             .arg(++next)
             .arg(varm)
             .arg(item)
             .arg(QString::fromLatin1(gross))
             .arg(subject)
             .arg(advance));
  }
  std::unique_ptr<TZqClientDataSet> Voci(int varm) {
    auto items = std::make_unique<TZqClientDataSet>();
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT * FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 AND IREGSID IS NULL").arg(varm));
    q.OpenInto(*items);
    return items;
  }
  void Calcola(int varm) { m_acc.SaveInTransazione(*Voci(varm), varm); }
  // A stored line of the variation: employee or employer withholding of a code.
  Currency Linea(int varm, int code, const char *column = "FVARRRITDIP") {
    return Cur(QStringLiteral("SELECT %1 FROM TVARR_VARRITENUTE WHERE IVARMID = %2 AND IRICEID = %3 AND IREGSID IS "
                              "NULL")
                   .arg(QString::fromLatin1(column))
                   .arg(varm)
                   .arg(code));
  }
  Currency Netto(int varm) {
    return Cur(QStringLiteral("SELECT FVARMTOTALENETTO FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(varm));
  }
  std::unique_ptr<TZqClientDataSet> Parametri(int acom, int cot) {
    return riga({{"IACOMID", acom}, {"IANFID", kAnf2025}, {"IMESID", 3}, {"ICOTID", cot}, {"IREGSGRUPPO", 1}});
  }
  std::unique_ptr<TZqClientDataSet> PersonaDb(int acom) {
    auto person = std::make_unique<TZqClientDataSet>();
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT * FROM TACOM_COMPENSI WHERE IACOMID = %1").arg(acom));
    q.OpenInto(*person);
    person->First();
    return person;
  }
  TdmZunAccCalcola m_acc;
};

// ---- the lines of one variation, by hand from the seeded 2025 rates and grids

struct CasoLinee {
  const char *name;
  int tno;
  double maxRate;
  double inps;
  int cot;
  int item;
  const char *gross;
  const char *earlierOccasional; // INPS income of the year already registered (occasional workers)
  // expected: IRAP employer, pension employee/employer, INPS employee/employer, Fondo credito, IRPEF, net
  const char *irap, *inpdapDip, *inpdapAmm, *inpsDip, *inpsAmm, *fc, *irpef, *net;
};

class LineeVariazione : public AccCalcola, public ::testing::WithParamInterface<CasoLinee> {};

TEST_P(LineeVariazione, FromTheSeededRatesAndGrids) {
  const CasoLinee &c = GetParam();
  constexpr int acom = 1000001;
  constexpr int varm = 1000700;
  Persona(acom, c.tno, c.maxRate, c.inps);
  if (QString::fromLatin1(c.earlierOccasional) != QStringLiteral("0")) {
    const int regs = AddRegistrazione(1, kEsperti, 1, acom);
    Exec(QStringLiteral("UPDATE TREGS_REGISTROSTIP SET ITNOID = 15 WHERE IREGSID = %1").arg(regs));
    Exec(QStringLiteral(
             "INSERT INTO TVARR_VARRITENUTE (IVARRID, IREGSID, IRICEID, FVARRIMPONIBILE) VALUES (%1, %2, 3, %3)")
             .arg(5000000)
             .arg(regs)
             .arg(QString::fromLatin1(c.earlierOccasional)));
  }
  Variazione(varm, acom, c.cot, {{c.item, c.gross, 1, 0}});
  Calcola(varm);
  EXPECT_EQ(Linea(varm, 1, "FVARRRITAMM"), E(c.irap));
  EXPECT_EQ(Linea(varm, 2), E(c.inpdapDip));
  EXPECT_EQ(Linea(varm, 2, "FVARRRITAMM"), E(c.inpdapAmm));
  EXPECT_EQ(Linea(varm, 3), E(c.inpsDip));
  EXPECT_EQ(Linea(varm, 3, "FVARRRITAMM"), E(c.inpsAmm));
  EXPECT_EQ(Linea(varm, 6), E(c.fc));
  EXPECT_EQ(Linea(varm, 11), E(c.irpef));
  EXPECT_EQ(Netto(varm), E(c.net));
  // Surcharges are not withheld on accessory pay unless the office asks for them.
  EXPECT_EQ(Linea(varm, 8) + Linea(varm, 10), E("0"));
  EXPECT_EQ(Cur(QStringLiteral("SELECT FVARMTOTALELORDO FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(varm)),
            E(c.gross));
}

// Tenured and temporary teacher: 1000.00 of FIS; pension 8.80/24.20 and Fondo credito 0.35 lower
// the IRPEF base to 908.50, taxed at 43 % = 390.655 -> 390.66; IRAP 8.50 % = 85.00; the substitute
// also bears 1.61 % INPS (NASpI) on the employer side.
// Collaborator: 35.03 % of 1000.00 = 350.30, a third (116.77) withheld, 233.53 borne; IRPEF on
// 883.23 at 43 % = 379.7889 -> 379.79.
// Occasional worker, 1500.00: under the 5,000.00 threshold no INPS; with 4,000.00 already
// registered 500.00 is above it: 33.72 % = 168.60, a third 56.20, two thirds 112.40; the
// self-employed IRPEF (20 %) is not lowered by contributions: 300.00.
INSTANTIATE_TEST_SUITE_P(Accessori, LineeVariazione,
                         ::testing::Values(CasoLinee{"DocenteDiRuolo", 1, 43, 0, kFis, 1, "1000", "0", "85", "88",
                                                     "242", "0", "0", "3.5", "390.66", "517.84"},
                                           CasoLinee{"Supplente", 8, 43, 0, kFis, 1, "1000", "0", "85", "88", "242",
                                                     "0", "16.1", "3.5", "390.66", "517.84"},
                                           CasoLinee{"Collaboratore", 11, 43, 35.03, kFis, 1, "1000", "0", "85", "0",
                                                     "0", "116.77", "233.53", "0", "379.79", "503.44"},
                                           CasoLinee{"OccasionaleSottoSoglia", 15, 20, 33.72, kEsperti, 53, "1500", "0",
                                                     "127.5", "0", "0", "0", "0", "0", "300", "1200"},
                                           CasoLinee{"OccasionaleSopraSoglia", 15, 20, 33.72, kEsperti, 53, "1500",
                                                     "4000", "127.5", "0", "0", "56.2", "112.4", "0", "300", "1143.8"}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- edge cases of one variation

TEST_F(AccCalcola, LinesChangedByHandAreKept) {
  Persona(1000001, 1, 43);
  Variazione(1000701, 1000001, kFis, {{1, "1000", 1, 0}});
  Exec(QStringLiteral("UPDATE TVARM_VARIAZIONI SET LVARMMODMANUALE = 1, FVARMTOTALELORDO = 1000, "
                      "FVARMTOTALENETTO = 877 WHERE IVARMID = 1000701"));
  Exec(QStringLiteral("INSERT INTO TVARR_VARRITENUTE (IVARRID, IVARMID, IRICEID, FVARRIMPONIBILEDIP, FVARRRITDIP) "
                      "VALUES (5000001, 1000701, 11, 1000, 123)"));
  TZqClientDataSet &variation = m_acc.SaveInTransazione(*Voci(1000701), 1000701);
  EXPECT_EQ(Linea(1000701, 11), E("123"));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IVARMID = 1000701")), 1);
  EXPECT_EQ(Netto(1000701), E("877"));
  EXPECT_EQ(variation.FieldByName(QStringLiteral("FVARMTOTALENETTO"))->AsCurrency(), E("877"));
}

TEST_F(AccCalcola, SplitPaymentWithholdsTheVatAtOneHundredPercent) {
  // A professional with VAT number: 1000.00 of fee at 20 % and 220.00 of VAT paid to the treasury.
  Persona(1000001, 14, 20);
  Variazione(1000702, 1000001, kEsperti, {{53, "1000", 1, 0}, {43, "220", 0, 0}}, 0, 1);
  Calcola(1000702);
  EXPECT_EQ(Linea(1000702, 18), E("220"));
  EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT FVARRPERCIMPDIP FROM TVARR_VARRITENUTE WHERE IVARMID = 1000702 AND "
                                        "IRICEID = 18"))
                       .toDouble(),
                   100.0);
  EXPECT_EQ(Linea(1000702, 11), E("200"));
  EXPECT_EQ(Linea(1000702, 1, "FVARRRITAMM"), E("0")); // no IRAP on a professional's fee
  EXPECT_EQ(Netto(1000702), E("800"));
}

TEST_F(AccCalcola, AdvancesCountNeitherInGrossNorInTaxable) {
  Persona(1000001, 1, 43);
  Variazione(1000703, 1000001, kFis, {{1, "1000", 1, 0}, {2, "300", 1, 1}});
  Calcola(1000703);
  EXPECT_EQ(Cur(QStringLiteral("SELECT FVARMTOTALELORDO FROM TVARM_VARIAZIONI WHERE IVARMID = 1000703")), E("1000"));
  EXPECT_EQ(Linea(1000703, 11), E("390.66"));
}

TEST_F(AccCalcola, TheExEnpalsRowIsStoredOnlyWithAnAdditionalOrAboveCeilingAmount) {
  // A performer with VAT number enrolled in the fund: 1000.00 of fee and 91.90 of contribution invoiced
  // at 9.19 % (the office's rates of the year), so the base is 91.90 x 100 / 9.19 = 1000.00 and the
  // employer's share 23.81 % = 238.10; an additional contribution of 10.00 at 1 % stands for 1000.00.
  Persona(1000001, 14, 20, 0, 1);
  Exec(QStringLiteral("INSERT INTO TRICA_ALIQRITCONT (IRICAID, IANFID, IRICEID, ITNOID, FRICAALIQUOTADIP, "
                      "FRICAALIQUOTAAMM) VALUES (1000000, 56, 17, 14, 9.19, 23.81)"));
  Variazione(1000705, 1000001, kEsperti, {{53, "1000", 1, 0}, {41, "91.9", 0, 0}, {69, "10", 0, 0}});
  Variazione(1000706, 1000001, kEsperti, {{53, "1000", 1, 0}, {41, "91.9", 0, 0}});
  Calcola(1000705);
  Calcola(1000706);
  EXPECT_EQ(Linea(1000705, 17, "FVARRRITAMM"), E("238.1"));
  EXPECT_EQ(Linea(1000705, 17), E("0"));
  EXPECT_EQ(Cur(QStringLiteral("SELECT FENPVIMPONIBILECTRAGG FROM TENPV_VARENPALS WHERE IVARMID = 1000705")),
            E("1000"));
  EXPECT_EQ(Cur(QStringLiteral("SELECT FENPVCONTRIBUTOAMM FROM TENPV_VARENPALS WHERE IVARMID = 1000705")), E("238.1"));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TENPV_VARENPALS WHERE IVARMID = 1000706")), 0);
  EXPECT_EQ(Linea(1000706, 17, "FVARRRITAMM"), E("238.1"));
  // Computing again replaces the row instead of adding one.
  Calcola(1000705);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TENPV_VARENPALS WHERE IVARMID = 1000705")), 1);
}

TEST_F(AccCalcola, WithoutATransactionNothingIsComputedAndTheCallerIsTold) {
  Persona(1000001, 1, 43);
  Variazione(1000707, 1000001, kFis, {{1, "1000", 1, 0}});
  auto items = Voci(1000707);
  TZqConnection closed;
  TZqConnection *const open = qqoZqGlobConn;
  qqoZqGlobConn = &closed;
  try {
    m_acc.SaveInTransazione(*items, 1000707);
    ADD_FAILURE() << "no error";
  } catch (const EMevCalcola &e) {
    EXPECT_TRUE(e.message().contains(QStringLiteral("transazione"))) << e.message().toStdString();
  }
  qqoZqGlobConn = open;
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IVARMID = 1000707")), 0);
}

// Failures roll the whole calculation back: the lines of the previous calculation stay.
struct CasoErrore {
  const char *name;
  const char *setup; // SQL run after a first good calculation
  const char *message;
  int tno;
};

class ErroriVariazione : public AccCalcola, public ::testing::WithParamInterface<CasoErrore> {};

TEST_P(ErroriVariazione, KeepThePreviousLines) {
  const CasoErrore &c = GetParam();
  Persona(1000001, c.tno, c.tno == 15 ? 20 : 43, c.tno == 15 ? 33.72 : 0);
  const int cot = c.tno == 15 || c.tno == 14 ? kEsperti : kFis;
  const int item = cot == kEsperti ? 53 : 1;
  Variazione(1000704, 1000001, cot, {{item, "1000", 1, 0}}, 0, 1);
  Calcola(1000704);
  const Currency irpef = Linea(1000704, 11);
  const int lines = Count(QStringLiteral("SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IVARMID = 1000704"));
  ASSERT_GT(lines, 0);
  for (const QString &statement : QString::fromLatin1(c.setup).split(QStringLiteral("; ")))
    Exec(statement);
  try {
    Calcola(1000704);
    FAIL() << "no error";
  } catch (const EMevCalcola &e) {
    EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
  }
  EXPECT_EQ(Linea(1000704, 11), irpef);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IVARMID = 1000704")), lines);
}

INSTANTIATE_TEST_SUITE_P(
    Accessori, ErroriVariazione,
    ::testing::Values(
        CasoErrore{"CompensoNullo",
                   "UPDATE TVACR_VARCOMPRIGHE SET FVACRLORDO = 0, FVACRIMPONIBILE = 0 WHERE IVARMID = 1000704",
                   "Compenso nullo", 1},
        CasoErrore{"NettoNegativo", "UPDATE TVACR_VARCOMPRIGHE SET FVACRLORDO = 10 WHERE IVARMID = 1000704",
                   "Netto negativo", 1},
        CasoErrore{"AliquotaMancante", "DELETE FROM TRICA_ALIQRITCONT WHERE IANFID = 56 AND IRICEID = 2 AND ITNOID = 1",
                   "Percentuali ritenute Prev./Ass.", 1},
        CasoErrore{
            "SogliaOccasionaliMancante",
            "UPDATE TRICA_ALIQRITCONT SET FRICASCAGLIONEDA = 0 WHERE IANFID = 56 AND IRICEID = 3 AND ITNOID = 15",
            "Percentuali ritenute Prev./Ass.", 15},
        CasoErrore{"SplitPaymentSenzaRitenuta",
                   "INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IVARMID, ICOMRID, FVACRLORDO, FVACRIMPONIBILE, "
                   "LVACRASSOGGETTATO, LVACRACCONTO) VALUES (4900000, 1000704, 43, 220, 0, 0, 0); "
                   "UPDATE TRICE_RITCONTRERA SET LRICEACCESSORI = 0 WHERE IRICEID = 18",
                   "split payment", 14}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- payslip and registration

class CedolinoAcc : public AccCalcola {
protected:
  void SetUp() override {
    AccCalcola::SetUp();
    Persona(1000001, 1, 43);
    // The second variation was prepared with stale totals: the payslip computes it again.
    Variazione(1000710, 1000001, kFis, {{1, "1000", 1, 0}});
    Variazione(1000711, 1000001, kFis, {{1, "500", 1, 0}, {2, "100", 1, 1}}, 1);
  }
};

TEST_F(CedolinoAcc, EveryVariationOfTheMonthRecomputedAndLinesSummedByCode) {
  auto params = Parametri(1000001, kFis);
  m_acc.BuildCedolino(*params, *PersonaDb(1000001));
  TZqClientDataSet &header = *m_acc.cdsCedRegs;
  // 500.00: pension 44.00, Fondo credito 1.75, IRPEF (500 - 45.75) x 43 % = 195.3275 -> 195.33, net 258.92.
  EXPECT_EQ(Netto(1000711), E("258.92"));
  EXPECT_EQ(header.FieldByName(QStringLiteral("FREGSTOTALELORDO"))->AsCurrency(), E("1500"));
  EXPECT_EQ(header.FieldByName(QStringLiteral("FREGSTOTACCONTI"))->AsCurrency(), E("100"));
  EXPECT_EQ(header.FieldByName(QStringLiteral("FREGSTOTALENETTO"))->AsCurrency(), E("776.76"));
  EXPECT_EQ(header.FieldByName(QStringLiteral("FREGSTOTRITPADIP"))->AsCurrency(), E("137.25"));
  EXPECT_EQ(header.FieldByName(QStringLiteral("FREGSTOTRITPAAMM"))->AsCurrency(), E("490.5"));
  EXPECT_EQ(header.FieldByName(QStringLiteral("FREGSTOTRITERA"))->AsCurrency(), E("585.99"));
  EXPECT_EQ(header.FieldByName(QStringLiteral("SREGSPOSINPS"))->AsString(), QStringLiteral("3799915873"));
  TZqClientDataSet &lines = *m_acc.cdsCedVarr;
  ASSERT_TRUE(TMevCalcola::LocateCodice(lines, QStringLiteral("IRICEID"), 2));
  EXPECT_EQ(lines.FieldByName(QStringLiteral("FVARRRITDIP"))->AsCurrency(), E("132"));
  EXPECT_EQ(lines.FieldByName(QStringLiteral("FVARRIMPONIBILEDIP"))->AsCurrency(), E("1500"));
  ASSERT_TRUE(TMevCalcola::LocateCodice(lines, QStringLiteral("IRICEID"), 11));
  EXPECT_EQ(lines.FieldByName(QStringLiteral("FVARRRITDIP"))->AsCurrency(), E("585.99"));
  int count = 0;
  for (lines.First(); !lines.Eof(); lines.Next())
    count += lines.FieldByName(QStringLiteral("IRICEID"))->AsInteger() == 2 ? 1 : 0;
  EXPECT_EQ(count, 1);
}

TEST_F(CedolinoAcc, WithoutTheAccessoryCompanyNumberTheGeneralOne) {
  Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET SPACOMATRAZACC = NULL"));
  m_acc.BuildCedolino(*Parametri(1000001, kFis), *PersonaDb(1000001));
  EXPECT_EQ(m_acc.cdsCedRegs->FieldByName(QStringLiteral("SREGSPOSINPS"))->AsString(), QStringLiteral("3799915872"));
}

TEST_F(CedolinoAcc, RegistrationCopiesTheMonthAndAFailureKeepsThePreviousOne) {
  auto params = Parametri(1000001, kFis);
  auto person = PersonaDb(1000001);
  m_acc.RegistraVariazioni(*params, *person, nullptr, *params);
  const int regs =
      Value(QStringLiteral("SELECT IREGSID FROM TREGS_REGISTROSTIP WHERE IACOMID = 1000001 AND ICOTID = %1").arg(kFis))
          .toInt();
  ASSERT_GT(regs, 0);
  EXPECT_EQ(Cur(QStringLiteral("SELECT FREGSTOTALENETTO FROM TREGS_REGISTROSTIP WHERE IREGSID = %1").arg(regs)),
            E("776.76"));
  EXPECT_EQ(Value(QStringLiteral("SELECT IREGSTOTALEORE FROM TREGS_REGISTROSTIP WHERE IREGSID = %1").arg(regs)).toInt(),
            180);
  // The summed items and advances, the summed lines with amounts, and the variations' own copies.
  EXPECT_EQ(Cur(QStringLiteral("SELECT SUM(FVACRLORDO) FROM TVACR_VARCOMPRIGHE WHERE IREGSID = %1 AND IVARMID IS NULL")
                    .arg(regs)),
            E("1600"));
  EXPECT_EQ(Cur(QStringLiteral("SELECT FVARRRITDIP FROM TVARR_VARRITENUTE WHERE IREGSID = %1 AND IVARMID IS NULL AND "
                               "IRICEID = 11")
                    .arg(regs)),
            E("585.99"));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IREGSID = %1 AND IVARMID IS NULL AND "
                                 "FVARRRITDIP = 0 AND FVARRRITAMM = 0")
                      .arg(regs)),
            0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVACR_VARCOMPRIGHE WHERE IREGSID = %1 AND IVARMID IS NOT NULL")
                      .arg(regs)),
            3);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVARM_VARIAZIONI WHERE IREGSID = %1").arg(regs)), 2);
  const int rows = Count(QStringLiteral("SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IREGSID = %1").arg(regs));

  // Registering again fails half-way: the first registration is still whole.
  m_acc.OnScrittura = [](const QString &statement) {
    if (statement == QStringLiteral("QRY_VARR_VARM_REGS_INS"))
      throw std::runtime_error("guasto simulato");
  };
  EXPECT_THROW(m_acc.RegistraVariazioni(*params, *person, nullptr, *params), std::runtime_error);
  m_acc.OnScrittura = nullptr;
  EXPECT_EQ(
      Count(
          QStringLiteral("SELECT COUNT(*) FROM TREGS_REGISTROSTIP WHERE IACOMID = 1000001 AND ICOTID = %1").arg(kFis)),
      1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TREGS_REGISTROSTIP WHERE IREGSID = %1").arg(regs)), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IREGSID = %1").arg(regs)), rows);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVARM_VARIAZIONI WHERE IREGSID = %1").arg(regs)), 2);

  // A second registration that succeeds replaces the first.
  m_acc.RegistraVariazioni(*params, *person, nullptr, *params);
  EXPECT_EQ(
      Count(
          QStringLiteral("SELECT COUNT(*) FROM TREGS_REGISTROSTIP WHERE IACOMID = 1000001 AND ICOTID = %1").arg(kFis)),
      1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVACR_VARCOMPRIGHE WHERE IREGSID IS NOT NULL AND IVARMID IS "
                                 "NOT NULL")),
            3);
}

// A run computes and registers many people in one transaction each; within a
// transaction the module and the library it calls share every statement, so a
// payslip registered again prepares nothing. The school's parameters read by
// the next transaction are those the archive holds then.
TEST_F(CedolinoAcc, RegisteredAgainInItsTransactionPreparesNothingAndTheNextSeesChanges) {
  auto params = Parametri(1000001, kFis);
  auto person = PersonaDb(1000001);
  {
    TZqTransaction tr;
    tr.Start();
    m_acc.BuildCedolino(*params, *person);
    m_acc.RegistraVariazioni(*params, *person, nullptr, *params);
    const quint64 first = qqoZqGlobConn->Preparations();
    m_acc.BuildCedolino(*params, *person);
    m_acc.RegistraVariazioni(*params, *person, nullptr, *params);
    EXPECT_EQ(qqoZqGlobConn->Preparations(), first);
    EXPECT_EQ(m_acc.cdsCedRegs->FieldByName(QStringLiteral("FREGSTOTALENETTO"))->AsCurrency(), E("776.76"));
    EXPECT_EQ(m_acc.cdsCedRegs->FieldByName(QStringLiteral("SREGSPOSINPS"))->AsString(), QStringLiteral("3799915873"));
    tr.Commit();
  }
  EXPECT_EQ(
      Count(
          QStringLiteral("SELECT COUNT(*) FROM TREGS_REGISTROSTIP WHERE IACOMID = 1000001 AND ICOTID = %1").arg(kFis)),
      1);
  Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET SPACOMATRAZACC = NULL"));
  m_acc.BuildCedolino(*params, *person);
  EXPECT_EQ(m_acc.cdsCedRegs->FieldByName(QStringLiteral("SREGSPOSINPS"))->AsString(), QStringLiteral("3799915872"));
}

TEST_F(AccCalcola, AMonthWithoutVariationsIsNotRegistered) {
  Persona(1000001, 1, 43);
  auto params = Parametri(1000001, kFis);
  EXPECT_THROW(m_acc.RegistraVariazioni(*params, *PersonaDb(1000001), nullptr, *params), EMevCalcola);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TREGS_REGISTROSTIP WHERE IACOMID = 1000001")), 0);
}

// ---- entry-window operations

TEST_F(AccCalcola, PercentagesOfATypeOnOneHundred) {
  Persona(1000001, 1, 43);
  const QByteArray packet = m_acc.CalcRitenute(kFis, *PersonaDb(1000001));
  TZqClientDataSet lines;
  lines.LoadFromBytes(packet);
  // 100.00: pension 8.80, Fondo credito 0.35, IRPEF on 90.85 at 43 % = 39.0655 -> 39.07.
  ASSERT_TRUE(TMevCalcola::LocateCodice(lines, QStringLiteral("IRICEID"), 2));
  EXPECT_EQ(lines.FieldByName(QStringLiteral("FVARRRITDIP"))->AsCurrency(), E("8.8"));
  EXPECT_EQ(lines.FieldByName(QStringLiteral("FVARRRITAMM"))->AsCurrency(), E("24.2"));
  ASSERT_TRUE(TMevCalcola::LocateCodice(lines, QStringLiteral("IRICEID"), 11));
  EXPECT_EQ(lines.FieldByName(QStringLiteral("FVARRIMPONIBILEDIP"))->AsCurrency(), E("90.85"));
  EXPECT_EQ(lines.FieldByName(QStringLiteral("FVARRRITDIP"))->AsCurrency(), E("39.07"));
  EXPECT_DOUBLE_EQ(lines.FieldByName(QStringLiteral("FVARRALIQUOTADIP"))->AsFloat(), 43.0);
  EXPECT_FALSE(m_acc.xqcVarr->Active());
}

TEST_F(AccCalcola, AnAdvanceIsLinkedByItsOwnId) {
  Persona(1000001, 1, 43);
  Variazione(1000720, 1000001, kFis, {{1, "1000", 1, 0}, {2, "0", 1, 1}});
  Exec(QStringLiteral("INSERT INTO TACCO_ACCONTI (IACCOID, IVARMID, FACCONTO, IACOMID, ICOTID, IMESID) "
                      "VALUES (1000050, NULL, 150, 1000001, %1, 3)")
           .arg(kFis));
  auto advance = riga({{"IACCOID", 1000050}, {"IVARMID", 1000720}, {"FACCONTO", QVariant::fromValue(E("150"))}});
  m_acc.ApplyAcconto(*advance);
  EXPECT_EQ(Value(QStringLiteral("SELECT IVARMID FROM TACCO_ACCONTI WHERE IACCOID = 1000050")).toInt(), 1000720);
  EXPECT_EQ(Cur(QStringLiteral("SELECT FVACRLORDO FROM TVACR_VARCOMPRIGHE WHERE IVARMID = 1000720 AND ICOMRID = 2")),
            E("150"));
  auto withoutId = riga({{"IACCOID", 0}, {"IVARMID", 1000720}, {"FACCONTO", QVariant::fromValue(E("150"))}});
  EXPECT_THROW(m_acc.ApplyAcconto(*withoutId), EMevCalcola);
}

TEST_F(AccCalcola, DuplicationCopiesTheItemsToAnotherPerson) {
  Persona(1000001, 1, 43);
  Persona(1000002, 8, 43);
  Variazione(1000730, 1000001, kFis, {{1, "1000", 1, 0}});
  m_acc.UpdatePreparata(1000730);
  auto variation = riga({{"IVARMID", 1000730}});
  const int copy = m_acc.DuplicaVariazione(*variation, 1000002);
  ASSERT_GE(copy, 1);
  EXPECT_EQ(Value(QStringLiteral("SELECT IACOMID FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(copy)).toInt(),
            1000002);
  EXPECT_EQ(Value(QStringLiteral("SELECT LVARMPREPARATA FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(copy)).toInt(),
            0);
  EXPECT_EQ(Value(QStringLiteral("SELECT LVARMPREPARATA FROM TVARM_VARIAZIONI WHERE IVARMID = 1000730")).toInt(), 1);
  EXPECT_EQ(Cur(QStringLiteral("SELECT SUM(FVACRLORDO) FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1").arg(copy)),
            E("1000"));
  // The copy is computed for its own person: the substitute also bears INPS.
  Calcola(copy);
  EXPECT_EQ(Linea(copy, 3, "FVARRRITAMM"), E("16.1"));

  // A source variation removed meanwhile (another desk): nothing is copied,
  // neither the variation nor items of it, and no message, as ever.
  const int before = Count(QStringLiteral("SELECT COUNT(*) FROM TVARM_VARIAZIONI"));
  const int items = Count(QStringLiteral("SELECT COUNT(*) FROM TVACR_VARCOMPRIGHE"));
  auto gone = riga({{"IVARMID", 1999999999}});
  EXPECT_NO_THROW(m_acc.DuplicaVariazione(*gone, 1000002));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVARM_VARIAZIONI")), before);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVACR_VARCOMPRIGHE")), items);

  // A key generator that gives no valid id: nothing is copied.
  Value(QStringLiteral("SELECT GEN_ID(TVARM_VARIAZIONI, -2000000000) FROM RDB$DATABASE"));
  EXPECT_THROW(m_acc.DuplicaVariazione(*variation, 1000002), EMevCalcola);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVARM_VARIAZIONI")), before);
}

TEST_F(AccCalcola, ANewTypeOfAFamilyStartsWithItsSeededGrid) {
  AddTipoCompenso(1000800, 1, QStringLiteral("Progetti PON"));
  Exec(QStringLiteral("EXECUTE PROCEDURE PZUN_COGR_INIT_COT(1000800, 56)"));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCOGR_GRIGLIARIT WHERE ICOTID = 1000800")),
            Count(QStringLiteral("SELECT COUNT(*) FROM TCOGR_GRIGLIARIT WHERE ICOTID = %1").arg(kFis)));
  Persona(1000001, 2, 43);
  Variazione(1000740, 1000001, 1000800, {{1, "1000", 1, 0}});
  Calcola(1000740);
  EXPECT_EQ(Linea(1000740, 2), E("88"));
  EXPECT_EQ(Netto(1000740), E("517.84"));
}

} // namespace

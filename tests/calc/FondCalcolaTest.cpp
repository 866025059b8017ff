// The basic-pay module on the embedded database: the withholding lines of each
// item of a tenured teacher's month from the per-item grid and the year's rates,
// the items that are always computed, the refused legal position, the removal
// of a variation's lines (all or nothing) and the base of the various
// withholdings. Every row the calculation reads is written by the test.
#include "CalcTestSupport.h"
#include "MevCExcept.h"
#include "MevCRitenute.h"
#include "MevCVoci.h"
#include "MevUCalcoliSql.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "zunCFamiglieCompenso.h"
#include "zunMFondCalcola.h"
#include "zunUCalcoli.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace fond_calcola_test {

using namespace calctest;

namespace {

constexpr int kCot = 1000101; // basic pay of the test
constexpr int kVarm = 1000900;
constexpr int kAltro = 10010; // an item that is not always computed

class FondCalcola : public CalcDbTest {
protected:
  void SetUp() override {
    CalcDbTest::SetUp();
    AddTipoCompenso(kCot, COMR_STIPENDIO, QStringLiteral("Stipendio"));
    Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET ITNOID = 1, IACOMSCAINPDAP = 0 WHERE IACOMID = %1").arg(kDemoAcom));
    // The rates of a tenured employee in 2025: IRAP, INPDAP, OP/TFR, Fondo Credito.
    Exec(QStringLiteral("DELETE FROM TRICA_ALIQRITCONT WHERE IANFID = 56 AND IRICEID IN (1, 2, 5, 6)"));
    int id = 1000000;
    for (const auto &[code, dip, amm] :
         {std::tuple{1, "0", "8.5"}, {2, "8.8", "24.2"}, {5, "2.5", "7.1"}, {6, "0.35", "0"}})
      Exec(QStringLiteral("INSERT INTO TRICA_ALIQRITCONT (IRICAID, IANFID, IRICEID, ITNOID, FRICAALIQUOTADIP, "
                          "FRICAALIQUOTAAMM) VALUES (%1, 56, %2, 1, %3, %4)")
               .arg(id++)
               .arg(code)
               .arg(QString::fromLatin1(dip))
               .arg(QString::fromLatin1(amm)));
    // The per-item grid: the salary bears every contribution (OP/TFR on 80 per cent), the IIS
    // only INPDAP; a row of the type without an item must not reach either.
    Exec(QStringLiteral("DELETE FROM TCOGR_GRIGLIARIT WHERE ICOTID = %1").arg(kCot));
    for (const auto &[item, code, dip, amm] : {std::tuple{COMR_STIPENDIO, 1, 0, 100},
                                               {COMR_STIPENDIO, 2, 100, 100},
                                               {COMR_STIPENDIO, 5, 80, 80},
                                               {COMR_STIPENDIO, 6, 100, 0},
                                               {COMR_STIPENDIO, 7, 100, 0},
                                               {COMR_IIS, 2, 100, 100},
                                               {COMR_IIS, 7, 100, 0},
                                               {0, 5, 100, 100}})
      Exec(QStringLiteral("INSERT INTO TCOGR_GRIGLIARIT (ICOGRID, IANFID, ICOTID, IRICEID, ITNOID, ICOMRID, "
                          "FCOGRPERCIMPDIP, FCOGRPERCIMPAMM) VALUES (%1, 56, %2, %3, 1, %4, %5, %6)")
               .arg(id++)
               .arg(kCot)
               .arg(code)
               .arg(item ? QString::number(item) : QStringLiteral("NULL"))
               .arg(dip)
               .arg(amm));
    Exec(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, IVARMGIORNI, "
                        "IVARMRIRPID, LVARMPARTTIME, LVARMCHIUSURA) VALUES (%1, %2, 56, 3, %3, 30, 1, 0, 0)")
             .arg(kVarm)
             .arg(kDemoAcom)
             .arg(kCot));
    Voce(COMR_STIPENDIO, "2000");
    Voce(COMR_IIS, "500");
    Voce(10004, "0");
    Voce(COMR_ANF, "0");
    Voce(kAltro, "0");
  }
  int Voce(int item, const char *gross) {
    static int next = 4100000;
    Exec(QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IVARMID, ICOMRID, IVACRUSERCODE, FVACRLORDO, "
                        "FVACRLORDOINTERO, LVACRASSOGGETTATO) VALUES (%1, %2, %3, %3, %4, %4, 1)")
             .arg(++next)
             .arg(kVarm)
             .arg(item)
             .arg(QString::fromLatin1(gross)));
    return next;
  }
  std::unique_ptr<TZqClientDataSet> Leggi(const QString &sql) {
    auto ds = std::make_unique<TZqClientDataSet>();
    TZqQuery q;
    q.SetSQL(sql);
    q.OpenInto(*ds);
    ds->First();
    return ds;
  }
  std::unique_ptr<TZqClientDataSet> Voci() {
    return Leggi(QStringLiteral("SELECT * FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 ORDER BY IVACRID").arg(kVarm));
  }
  std::unique_ptr<TZqClientDataSet> Persona() {
    return Leggi(QStringLiteral("SELECT * FROM TACOM_COMPENSI WHERE IACOMID = %1").arg(kDemoAcom));
  }
  std::unique_ptr<TZqClientDataSet> Variazione() {
    return Leggi(QStringLiteral("SELECT * FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(kVarm));
  }
  // A stored line of an item.
  Currency Linea(int item, int code, const char *column) {
    return Currency::fromVariant(Value(QStringLiteral("SELECT %1 FROM TVARR_VARRITENUTE VARR JOIN TVACR_VARCOMPRIGHE "
                                                      "VACR ON VACR.IVACRID = VARR.IVACRID WHERE VACR.IVARMID = %2 "
                                                      "AND VACR.ICOMRID = %3 AND VARR.IRICEID = %4")
                                           .arg(QString::fromLatin1(column))
                                           .arg(kVarm)
                                           .arg(item)
                                           .arg(code)));
  }
  int Count(const QString &sql) { return Value(sql).toInt(); }
  int LineeVoce(int item) {
    return Count(QStringLiteral("SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IVARMID = %1 AND ICOMRID = %2")
                     .arg(kVarm)
                     .arg(item));
  }
  TdmZunFondCalcola m_fond;
};

// Salary 2,000.00: INPDAP 8.80% = 176.00 (employer 24.20% = 484.00); OP/TFR 2.50% of
// 80% = 40.00 (employer 7.10% of 1,600.00 = 113.60); Fondo Credito 0.35% = 7.00;
// IRAP 8.50% = 170.00 on the employer side; IRPEF taxable 2,000.00 - 223.00 = 1,777.00.
// IIS 500.00: INPDAP 44.00 (121.00), IRPEF taxable 456.00, no OP/TFR.
TEST_F(FondCalcola, LinesOfEachItemFromItsOwnGridRows) {
  auto items = Voci();
  auto person = Persona();
  auto variation = Variazione();
  m_fond.RicalcolaVariazione(*items, *person, false, *variation);

  struct Caso {
    int item, code;
    const char *column;
    const char *amount;
  } casi[] = {
      {COMR_STIPENDIO, 2, "FVARRRITDIP", "176.00"},
      {COMR_STIPENDIO, 2, "FVARRRITAMM", "484.00"},
      {COMR_STIPENDIO, 5, "FVARRRITDIP", "40.00"},
      {COMR_STIPENDIO, 5, "FVARRRITAMM", "113.60"},
      {COMR_STIPENDIO, 6, "FVARRRITDIP", "7.00"},
      {COMR_STIPENDIO, 1, "FVARRRITAMM", "170.00"},
      {COMR_STIPENDIO, 7, "FVARRIMPONIBILEDIP", "1777.00"},
      {COMR_IIS, 2, "FVARRRITDIP", "44.00"},
      {COMR_IIS, 2, "FVARRRITAMM", "121.00"},
      {COMR_IIS, 5, "FVARRIMPONIBILE", "0"},
      {COMR_IIS, 5, "FVARRRITDIP", "0"},
      {COMR_IIS, 7, "FVARRIMPONIBILEDIP", "456.00"},
  };
  for (const Caso &c : casi)
    EXPECT_EQ(Linea(c.item, c.code, c.column), E(c.amount)) << c.item << " code " << c.code << " " << c.column;

  const int codes = Count(QStringLiteral("SELECT COUNT(*) FROM TRICE_RITCONTRERA WHERE LRICEFONDAMENTALI = 1"));
  EXPECT_EQ(LineeVoce(COMR_STIPENDIO), codes);
  // 10004 is always computed even at 0; the family allowance and another item at 0 are not.
  EXPECT_EQ(LineeVoce(10004), codes);
  EXPECT_EQ(Linea(10004, 2, "FVARRRITDIP"), Currency());
  EXPECT_EQ(LineeVoce(COMR_ANF), 0);
  EXPECT_EQ(LineeVoce(kAltro), 0);
  EXPECT_FALSE(m_fond.cdsVarrTutte->Active()) << "the module's datasets are closed afterwards";
}

TEST_F(FondCalcola, AllItemsRequestedComputesTheItemsAtZeroToo) {
  auto items = Voci();
  auto person = Persona();
  m_fond.RicalcolaVariazione(*items, *person, true, *Variazione());
  const int codes = Count(QStringLiteral("SELECT COUNT(*) FROM TRICE_RITCONTRERA WHERE LRICEFONDAMENTALI = 1"));
  EXPECT_EQ(LineeVoce(COMR_ANF), codes);
  EXPECT_EQ(LineeVoce(kAltro), codes);
}

TEST_F(FondCalcola, RecomputedItemLinesAreUpdatedInPlace) {
  auto person = Persona();
  m_fond.RicalcolaVariazioneById(*Voci(), *person, kVarm);
  const int before = Count(QStringLiteral("SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IVARMID = %1").arg(kVarm));
  // The salary raised to 2,100.00: INPDAP 184.80, OP/TFR 2.50% of 1,680.00 = 42.00,
  // FC 7.35; IRPEF taxable 2,100.00 - 234.15 = 1,865.85.
  Exec(QStringLiteral("UPDATE TVACR_VARCOMPRIGHE SET FVACRLORDO = 2100 WHERE IVARMID = %1 AND ICOMRID = %2")
           .arg(kVarm)
           .arg(COMR_STIPENDIO));
  // The stored per-item lines, as the variation window hands them over.
  auto lines = std::make_unique<TZqClientDataSet>();
  TZqQuery q;
  TMevSql::Load(q, QStringLiteral("QRY_VACR_FOND_VARR"));
  q.SetParam(QStringLiteral("IVARMID"), kVarm);
  q.OpenInto(*lines);
  TdmZunCalcola::ResetRequired(*lines);
  m_fond.CalcVociVariazione(*lines, *Voci(), kVarm, *person);
  EXPECT_FALSE(lines->Filtered()) << "the filter on the item is removed";
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IVARMID = %1").arg(kVarm)), before);
  EXPECT_EQ(Linea(COMR_STIPENDIO, 2, "FVARRRITDIP"), E("184.80"));
  EXPECT_EQ(Linea(COMR_STIPENDIO, 5, "FVARRRITDIP"), E("42.00"));
  EXPECT_EQ(Linea(COMR_STIPENDIO, 6, "FVARRRITDIP"), E("7.35"));
  EXPECT_EQ(Linea(COMR_STIPENDIO, 7, "FVARRIMPONIBILEDIP"), E("1865.85"));
  EXPECT_EQ(Linea(COMR_IIS, 2, "FVARRRITDIP"), E("44.00"));
}

TEST_F(FondCalcola, LegalPositionSixteenIsRefusedBeforeAnyChange) {
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET ITNOID = 16 WHERE IACOMID = %1").arg(kDemoAcom));
  auto items = Voci();
  auto person = Persona();
  const QString text = QStringLiteral("Posizione giuridica non abilitata per lo stipendio.");
  try {
    m_fond.RicalcolaVariazione(*items, *person, false, *Variazione());
    FAIL() << "no error";
  } catch (const EMevCalcola &e) {
    EXPECT_EQ(e.message(), text);
  }
  auto lines = Leggi(QStringLiteral("SELECT * FROM TVARR_VARRITENUTE WHERE IVARMID = %1").arg(kVarm));
  EXPECT_THROW(m_fond.CalcVociVariazione(*lines, *items, kVarm, *person), EMevCalcola);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IVARMID = %1").arg(kVarm)), 0);
}

class FondCancella : public FondCalcola {
protected:
  void SetUp() override {
    FondCalcola::SetUp();
    m_fond.RicalcolaVariazioneById(*Voci(), *Persona(), kVarm);
    Voce(COMR_BONUS_IRPEF, "100");
    Voce(COMR_TAGLIO_CUNEO, "50");
    Exec(QStringLiteral("INSERT INTO TVARR_VARRITENUTE (IVARRID, IVARMID, IRICEID, FVARRIMPONIBILE) "
                        "VALUES (1000950, %1, 7, 1777)")
             .arg(kVarm));
  }
  void Conguaglio() {
    Exec(QStringLiteral("INSERT INTO TCONG_CONGUAGLIO (ICONGID, IVARMID, IACOMID, IMESID) VALUES (1000960, %1, %2, 3)")
             .arg(kVarm)
             .arg(kDemoAcom));
    Exec(QStringLiteral("UPDATE TVARM_VARIAZIONI SET IVARMRIRPID = 2 WHERE IVARMID = %1").arg(kVarm));
  }
  int Righe() { return Count(QStringLiteral("SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IVARMID = %1").arg(kVarm)); }
  int VociCalcolate() {
    return Count(QStringLiteral("SELECT COUNT(*) FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 AND ICOMRID IN (%2, %3)")
                     .arg(kVarm)
                     .arg(COMR_BONUS_IRPEF)
                     .arg(COMR_TAGLIO_CUNEO));
  }
  int Tipo() {
    return Value(QStringLiteral("SELECT IVARMRIRPID FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(kVarm)).toInt();
  }
};

TEST_F(FondCancella, LinesCreditItemsAndAdjustmentGoAndTheKindReturnsToOne) {
  Conguaglio();
  m_fond.DeleteRitenuteVariazione(kVarm);
  EXPECT_EQ(Righe(), 0);
  EXPECT_EQ(VociCalcolate(), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCONG_CONGUAGLIO WHERE IVARMID = %1").arg(kVarm)), 0);
  EXPECT_EQ(Tipo(), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1").arg(kVarm)), 5)
      << "the items entered stay";
}

TEST_F(FondCancella, WithoutAnAdjustmentTheKindIsUntouched) {
  Exec(QStringLiteral("UPDATE TVARM_VARIAZIONI SET IVARMRIRPID = 3 WHERE IVARMID = %1").arg(kVarm));
  m_fond.DeleteRitenuteVariazione(kVarm);
  EXPECT_EQ(Righe(), 0);
  EXPECT_EQ(Tipo(), 3);
}

TEST_F(FondCancella, AFailureAfterTheLinesAreDeletedLeavesEverything) {
  Conguaglio();
  const int lines = Righe();
  ASSERT_GT(lines, 1);
  for (const char *where : {"QRY_VARM_VARR_DEL", "QRY_VARM_CONG_DEL"}) {
    m_fond.OnScrittura = [where](const QString &statement) {
      if (statement == QLatin1String(where))
        throw std::runtime_error("guasto");
    };
    EXPECT_THROW(m_fond.DeleteRitenuteVariazione(kVarm), std::runtime_error) << where;
    EXPECT_EQ(Righe(), lines) << where;
    EXPECT_EQ(VociCalcolate(), 2) << where;
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCONG_CONGUAGLIO WHERE IVARMID = %1").arg(kVarm)), 1);
    EXPECT_EQ(Tipo(), 2) << where;
  }
  m_fond.OnScrittura = nullptr;
}

// A rate-based various withholding applies to the salary, the IIS and 10004 (at 0):
// base 2,500.00; as union dues the employee contributions of those items come off:
// 2,500.00 - (176.00 + 40.00 + 7.00) - 44.00 = 2,233.00.
TEST_F(FondCalcola, BaseOfAVariousWithholding) {
  Exec(QStringLiteral("INSERT INTO TRITV_RITVARIE (IRITVID, IRITVUSERCODE, SRITVSDESC, FRITVALIQUOTA, "
                      "LRITVSINDACALE) VALUES (1000700, 700, 'SIND', 1, 0)"));
  int id = 1000700;
  for (const auto &[item, applied] :
       {std::pair{COMR_STIPENDIO, 1}, {COMR_IIS, 1}, {10004, 1}, {kAltro, 1}, {COMR_ANF, 0}})
    Exec(QStringLiteral("INSERT INTO TRIVA_APPLRITVARIE (IRIVAID, IRITVID, ICOMRID, LRIVAAPPLICATA) VALUES (%1, "
                        "1000700, %2, %3)")
             .arg(id++)
             .arg(item)
             .arg(applied));
  Exec(QStringLiteral("UPDATE TVACR_VARCOMPRIGHE SET FVACRLORDO = 30 WHERE IVARMID = %1 AND ICOMRID = %2")
           .arg(kVarm)
           .arg(COMR_ANF));
  auto items = Voci();
  auto person = Persona();
  auto variation = Variazione();
  m_fond.CalcRitenuteVoci(*variation, *items, false, *person);
  for (const auto &[union_, base] : {std::pair{0, "2500.00"}, {1, "2233.00"}}) {
    auto row = Leggi(
        QStringLiteral("SELECT IRITVID, %1 AS LRITVSINDACALE FROM TRITV_RITVARIE WHERE IRITVID = 1000700").arg(union_));
    Currency sum;
    m_fond.CalcRitenuteVarie(*items, m_fond.cdsVarrTutte, sum, *row);
    EXPECT_EQ(sum, E(base)) << "union " << union_;
  }
}

// The accessory engine reads the grid of its type as a whole (rows without an item);
// basic pay reads the rows of one item.
TEST_F(FondCalcola, GridRowsPerTypeAndPerItem) {
  auto person = Persona();
  m_fond.OpenGriglia(kCot, *person, COMR_IIS);
  EXPECT_EQ(m_fond.xqcCogr->RecordCount(), 2);
  m_fond.OpenGriglia(kCot, *person, COMR_STIPENDIO);
  EXPECT_EQ(m_fond.xqcCogr->RecordCount(), 5);
  // A seeded accessory type: its rows carry no item.
  const int accessory = 101;
  const int rows = Count(QStringLiteral("SELECT COUNT(DISTINCT IRICEID) FROM TCOGR_GRIGLIARIT WHERE ICOTID = %1 AND "
                                        "IANFID = 56 AND ICOMRID IS NULL")
                             .arg(accessory));
  ASSERT_GT(rows, 0);
  m_fond.OpenGriglia(accessory, *person, 0);
  EXPECT_EQ(m_fond.xqcCogr->RecordCount(), rows);
}

} // namespace

namespace {

class FondVariazione : public FondCalcola {
protected:
  Currency Riga(int code, const char *column) {
    return Currency::fromVariant(Value(QStringLiteral("SELECT %1 FROM TVARR_VARRITENUTE WHERE IVARMID = %2 AND "
                                                      "IVACRID IS NULL AND IRICEID = %3")
                                           .arg(QString::fromLatin1(column))
                                           .arg(kVarm)
                                           .arg(code)));
  }
};

// The tenured teacher's month, from the item lines to the net:
//   INPDAP on 2,500.00: 220.00 (employer 605.00); OP/TFR on 1,600.00: 40.00 (113.60);
//   Fondo Credito on 2,000.00: 7.00; IRAP on 2,000.00: 170.00 on the employer side;
//   IRPEF taxable 2,500.00 - 267.00 = 2,233.00, gross tax 23% = 513.59;
//   deductions: yearly income 2,233.00 x 13 = 29,029.00, employment deduction
//   1,910 x (50,000 - 29,029) / 22,000 = 1,820.67 + 65 + the further 1,000 of 2025
//   = 2,885.67, for the 31 days of March: 2,885.67 x 31 / 365 = 245.08;
//   net 2,500.00 - 220.00 - 40.00 - 7.00 - (513.59 - 245.08) = 1,964.49.
TEST_F(FondVariazione, TenuredTeacherMonthFromItemsToNet) {
  auto person = Persona();
  m_fond.RicalcolaVariazioneById(*Voci(), *person, kVarm);
  auto items = Voci();
  ASSERT_TRUE(m_fond.CalcRitenuteVariazione(*Variazione(), *items, 0, nullptr, *person));
  struct Caso {
    int code;
    const char *column;
    const char *amount;
  } casi[] = {
      {2, "FVARRIMPONIBILEDIP", "2500.00"}, {2, "FVARRRITDIP", "220.00"},     {2, "FVARRRITAMM", "605.00"},
      {5, "FVARRIMPONIBILEDIP", "1600.00"}, {5, "FVARRRITDIP", "40.00"},      {5, "FVARRRITAMM", "113.60"},
      {6, "FVARRRITDIP", "7.00"},           {1, "FVARRRITAMM", "170.00"},     {7, "FVARRIMPONIBILEDIP", "2233.00"},
      {7, "FVARRRITDIP", "513.59"},         {7, "FVARRDETRAZIONI", "245.08"}, {11, "FVARRRITDIP", "0"},
  };
  for (const Caso &c : casi)
    EXPECT_EQ(Riga(c.code, c.column), E(c.amount)) << c.code << " " << c.column;
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IVARMID = %1 AND IVACRID IS NULL AND "
                                 "COALESCE(LVARRIMPFISSATI, 0) <> 1")
                      .arg(kVarm)),
            0)
      << "every line is fixed";
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TADET_ANADETRAZ WHERE IVARMID = %1").arg(kVarm)), 1)
      << "the variation keeps its own deductions row";
  auto lines =
      Leggi(QStringLiteral("SELECT * FROM TVARR_VARRITENUTE WHERE IVARMID = %1 AND IVACRID IS NULL").arg(kVarm));
  EXPECT_EQ(TzunCalcola::CalcNettoVariazione(*lines, nullptr, nullptr, nullptr, E("2500.00")), E("1964.49"));

  // Computed again without the recompute flag: false, and nothing changes.
  Exec(QStringLiteral("UPDATE TVACR_VARCOMPRIGHE SET FVACRLORDO = 3000 WHERE IVARMID = %1 AND ICOMRID = %2")
           .arg(kVarm)
           .arg(COMR_STIPENDIO));
  EXPECT_FALSE(m_fond.CalcRitenuteVariazione(*Variazione(), *Voci(), 0, nullptr, *person));
  EXPECT_EQ(Riga(2, "FVARRRITDIP"), E("220.00"));
  EXPECT_EQ(Riga(7, "FVARRRITDIP"), E("513.59"));
}

TEST_F(FondVariazione, AFailureAfterTheDeductionsRowIsDeletedLeavesTheDatabaseAsBefore) {
  auto person = Persona();
  m_fond.RicalcolaVariazioneById(*Voci(), *person, kVarm);
  // An old deductions copy of the variation, which the calculation replaces.
  Exec(QStringLiteral("INSERT INTO TADET_ANADETRAZ (IADETID, IACOMID, IVARMID) VALUES (1000970, %1, %2)")
           .arg(kDemoAcom)
           .arg(kVarm));
  const int lines = Count(QStringLiteral("SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IVARMID = %1").arg(kVarm));
  m_fond.OnScrittura = [](const QString &statement) {
    if (statement == QLatin1String("QRY_VARR_DET_DEL"))
      throw std::runtime_error("guasto");
  };
  EXPECT_THROW(m_fond.CalcRitenuteVariazione(*Variazione(), *Voci(), 0, nullptr, *person), std::runtime_error);
  m_fond.OnScrittura = nullptr;
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IVARMID = %1").arg(kVarm)), lines);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TADET_ANADETRAZ WHERE IADETID = 1000970")), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TRERV_REGRITVARIE WHERE IVARMID = %1").arg(kVarm)), 0);
}

TEST_F(FondVariazione, LegalPositionSixteenIsRefused) {
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET ITNOID = 16 WHERE IACOMID = %1").arg(kDemoAcom));
  try {
    m_fond.CalcRitenuteVariazione(*Variazione(), *Voci(), 0, nullptr, *Persona());
    FAIL() << "no error";
  } catch (const EMevCalcola &e) {
    EXPECT_EQ(e.message(), QStringLiteral("Posizione giuridica non abilitata per lo stipendio."));
  }
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IVARMID = %1").arg(kVarm)), 0);
}

// INPS at 9.19% / 23.81%, daily minimum 38.48: March 2025 counts 5 Sundays and 26
// other days; a 30-day variation counts 26 INPS days, minimum 26 x 38.48 = 1,000.48,
// used as 1,000.00. Salary 950.40: employee 9.19% = 87.34 on 950.40 (the employee
// taxable stays), employer 23.81% of 1,000.00 = 238.10 plus the employee share on
// 49.60 = 4.56: 242.66. With 20 days the INPS days are 20, minimum 769.60, which the
// taxable already reaches: nothing changes.
TEST_F(FondVariazione, InpsMinimumOnTheEmployerSide) {
  Exec(QStringLiteral("INSERT INTO TRICA_ALIQRITCONT (IRICAID, IANFID, IRICEID, ITNOID, FRICAALIQUOTADIP, "
                      "FRICAALIQUOTAAMM, FRICAMINIMALE) VALUES (1000090, 56, 3, 1, 9.19, 23.81, 38.48)"));
  Exec(QStringLiteral("DELETE FROM TCOGR_GRIGLIARIT WHERE ICOTID = %1").arg(kCot));
  Exec(QStringLiteral("INSERT INTO TCOGR_GRIGLIARIT (ICOGRID, IANFID, ICOTID, IRICEID, ITNOID, ICOMRID, "
                      "FCOGRPERCIMPDIP, FCOGRPERCIMPAMM) VALUES (1000091, 56, %1, 3, 1, %2, 100, 100)")
           .arg(kCot)
           .arg(COMR_STIPENDIO));
  Exec(QStringLiteral("DELETE FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 AND ICOMRID <> %2")
           .arg(kVarm)
           .arg(COMR_STIPENDIO));
  Exec(QStringLiteral("UPDATE TVACR_VARCOMPRIGHE SET FVACRLORDO = 950.40 WHERE IVARMID = %1").arg(kVarm));
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET DACOMINIRAPP = '2020-09-01' WHERE IACOMID = %1").arg(kDemoAcom));
  struct Caso {
    int days;
    const char *dip, *amm, *ritAmm;
    int applied, inpsDays;
    const char *minimum;
  } casi[] = {{30, "950.40", "1000.00", "242.66", 1, 26, "1000.48"},
              {20, "950.40", "950.40", "226.29", 0, 20, "769.60"}};
  auto person = Persona();
  for (const Caso &c : casi) {
    m_fond.DeleteRitenuteVariazione(kVarm);
    Exec(QStringLiteral("DELETE FROM TVAIN_VARINPS WHERE IVARMID = %1").arg(kVarm));
    Exec(QStringLiteral("UPDATE TVARM_VARIAZIONI SET IVARMGIORNI = %1, DVARMDAL = '2025-03-01', DVARMAL = "
                        "'2025-03-31' WHERE IVARMID = %2")
             .arg(c.days)
             .arg(kVarm));
    m_fond.RicalcolaVariazioneById(*Voci(), *person, kVarm);
    ASSERT_TRUE(m_fond.CalcRitenuteVariazione(*Variazione(), *Voci(), 0, nullptr, *person));
    EXPECT_EQ(Riga(3, "FVARRIMPONIBILEDIP"), E(c.dip)) << c.days;
    EXPECT_EQ(Riga(3, "FVARRIMPONIBILEAMM"), E(c.amm)) << c.days;
    EXPECT_EQ(Riga(3, "FVARRRITDIP"), E("87.34")) << c.days;
    EXPECT_EQ(Riga(3, "FVARRRITAMM"), E(c.ritAmm)) << c.days;
    EXPECT_EQ(Riga(3, "LVARRMINIMALEAPPL"), Currency::fromDouble(c.applied)) << c.days;

    m_fond.InsertDatiINPS(*person, kVarm, false);
    auto rows = Leggi(QStringLiteral("SELECT * FROM TVAIN_VARINPS WHERE IVARMID = %1 AND IRICEID = 3").arg(kVarm));
    ASSERT_EQ(rows->RecordCount(), 1) << c.days;
    EXPECT_EQ(rows->FieldByName(QStringLiteral("IVAINSETTIMANE"))->AsInteger(), 5);
    EXPECT_EQ(rows->FieldByName(QStringLiteral("IVAINGIORNI"))->AsInteger(), c.inpsDays);
    EXPECT_EQ(rows->FieldByName(QStringLiteral("FVAINIMPMINIMALE"))->AsCurrency(), E(c.minimum)) << c.days;
  }
}

} // namespace

namespace {

// IIS pay: line 12 at the person's average rate, no deductions. IIS 500.00 bears INPDAP
// 8.80% = 44.00; line 12 taxable 500.00 - 44.00 = 456.00, at 27.50% = 125.40.
TEST_F(FondVariazione, IisPayAtTheAverageRateWithoutDeductions) {
  constexpr int kIis = 1000102;
  AddTipoCompenso(kIis, COS_IIS, QStringLiteral("IIS"));
  for (const auto &[id, code, dip, amm] : {std::tuple{1000095, 2, 100, 100}, {1000096, 12, 100, 0}})
    Exec(QStringLiteral("INSERT INTO TCOGR_GRIGLIARIT (ICOGRID, IANFID, ICOTID, IRICEID, ITNOID, ICOMRID, "
                        "FCOGRPERCIMPDIP, FCOGRPERCIMPAMM) VALUES (%1, 56, %2, %3, 1, %4, %5, %6)")
             .arg(id)
             .arg(kIis)
             .arg(code)
             .arg(COMR_IIS)
             .arg(dip)
             .arg(amm));
  Exec(QStringLiteral("UPDATE TVARM_VARIAZIONI SET ICOTID = %1 WHERE IVARMID = %2").arg(kIis).arg(kVarm));
  Exec(QStringLiteral("DELETE FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 AND ICOMRID <> %2").arg(kVarm).arg(COMR_IIS));
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET FACOMALIQUOTAMED = 27.5 WHERE IACOMID = %1").arg(kDemoAcom));
  auto person = Persona();
  m_fond.RicalcolaVariazioneById(*Voci(), *person, kVarm);
  ASSERT_TRUE(m_fond.CalcRitenuteVariazione(*Variazione(), *Voci(), 0, nullptr, *person));
  EXPECT_EQ(Riga(2, "FVARRRITDIP"), E("44.00"));
  EXPECT_EQ(Riga(12, "FVARRIMPONIBILEDIP"), E("456.00"));
  EXPECT_EQ(Riga(12, "FVARRRITDIP"), E("125.40"));
  EXPECT_EQ(Riga(7, "FVARRRITDIP"), Currency());
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TADET_ANADETRAZ WHERE IVARMID = %1").arg(kVarm)), 0);
}

} // namespace

namespace {

class FondPeriodi : public FondVariazione {
protected:
  void Periodo(int id, int partTime, int weeks, int days) {
    Exec(QStringLiteral("INSERT INTO TVAPE_PERIODIVAR (IVAPEID, IVARMID, LVAPEPARTTIME, IVAPESETTINPS, "
                        "IVAPEGIORNIINPS, IVAPEOREPREVISTE, IVAPEORESERVIZIO) VALUES (%1, %2, %3, %4, %5, 18, %6)")
             .arg(id)
             .arg(kVarm)
             .arg(partTime)
             .arg(weeks)
             .arg(days)
             .arg(partTime ? 9 * 60 : 18 * 60));
  }
  int PartTime() {
    return Value(QStringLiteral("SELECT LVARMPARTTIME FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(kVarm)).toInt();
  }
};

// Daily minimum 38.48. Full-time period: 2 weeks, 10 days, minimum 384.80. Part-time
// period of 9 hours out of 18: 3 weeks, 16 days, hours 9 x 52 / 12 x 16 / 26 = 24,
// hourly minimum 38.48 x 6 / 18 = 12.83, minimum 12.83 x 24 = 307.92.
TEST_F(FondPeriodi, InpsDataFromThePeriods) {
  Exec(QStringLiteral("INSERT INTO TRICA_ALIQRITCONT (IRICAID, IANFID, IRICEID, ITNOID, FRICAALIQUOTADIP, "
                      "FRICAALIQUOTAAMM, FRICAMINIMALE) VALUES (1000090, 56, 3, 1, 9.19, 23.81, 38.48)"));
  for (const auto &[id, code] : {std::pair{1000080, 3}, {1000081, 13}})
    Exec(QStringLiteral("INSERT INTO TVAIN_VARINPS (IVAINID, IVARMID, IRICEID, IVAINSETTIMANE, IVAINGIORNI, "
                        "FVAINIMPMINIMALE) VALUES (%1, %2, %3, 9, 9, 9)")
             .arg(id)
             .arg(kVarm)
             .arg(code));
  Periodo(1000060, 0, 2, 10);
  Periodo(1000061, 1, 3, 16);
  m_fond.CalcDatiINPS(kVarm, *Persona());
  auto rows = Leggi(QStringLiteral("SELECT * FROM TVAIN_VARINPS WHERE IVARMID = %1 ORDER BY IRICEID").arg(kVarm));
  ASSERT_EQ(rows->RecordCount(), 2);
  EXPECT_EQ(rows->FieldByName(QStringLiteral("IVAINSETTIMANE"))->AsInteger(), 2);
  EXPECT_EQ(rows->FieldByName(QStringLiteral("IVAINGIORNI"))->AsInteger(), 10);
  EXPECT_EQ(rows->FieldByName(QStringLiteral("FVAINIMPMINIMALE"))->AsCurrency(), E("384.80"));
  rows->Next();
  EXPECT_EQ(rows->FieldByName(QStringLiteral("IVAINSETTIMANE"))->AsInteger(), 3);
  EXPECT_EQ(rows->FieldByName(QStringLiteral("IVAINGIORNI"))->AsInteger(), 16);
  EXPECT_DOUBLE_EQ(rows->FieldByName(QStringLiteral("FVAINORE"))->AsFloat(), 24.0);
  EXPECT_EQ(rows->FieldByName(QStringLiteral("FVAINIMPMINIMALE"))->AsCurrency(), E("307.92"));
}

TEST_F(FondPeriodi, PartTimeFlagFollowsTheOnlyPeriod) {
  Periodo(1000060, 1, 4, 26);
  m_fond.UpdatePartTime(*Variazione());
  EXPECT_EQ(PartTime(), 1);
  // With two periods the variation keeps its own flag whatever the periods say.
  Periodo(1000061, 0, 1, 0);
  Exec(QStringLiteral("UPDATE TVAPE_PERIODIVAR SET LVAPEPARTTIME = 0"));
  m_fond.UpdatePartTime(*Variazione());
  EXPECT_EQ(PartTime(), 1);
}

} // namespace

namespace {

// The user changes the INPDAP taxable to 3,000.00: with the recompute flag the stored
// lines are updated in place, INPDAP becomes 8.80% = 264.00 (employer 726.00); IRPEF
// keeps its taxable 2,233.00 and the deductions of the variation's own row (245.08).
TEST_F(FondVariazione, RecomputeFlagUpdatesTheStoredLines) {
  auto person = Persona();
  m_fond.RicalcolaVariazioneById(*Voci(), *person, kVarm);
  ASSERT_TRUE(m_fond.CalcRitenuteVariazione(*Variazione(), *Voci(), 0, nullptr, *person));
  const int lines = Count(QStringLiteral("SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IVARMID = %1").arg(kVarm));
  Exec(QStringLiteral("UPDATE TVARR_VARRITENUTE SET FVARRIMPONIBILEDIP = 3000, FVARRIMPONIBILEAMM = 3000 WHERE "
                      "IVARMID = %1 AND IVACRID IS NULL AND IRICEID = 2")
           .arg(kVarm));
  m_fond.CloseDataSets();
  ASSERT_TRUE(m_fond.CalcRitenuteVariazione(*Variazione(), *Voci(), 1, nullptr, *person));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IVARMID = %1").arg(kVarm)), lines);
  EXPECT_EQ(Riga(2, "FVARRRITDIP"), E("264.00"));
  EXPECT_EQ(Riga(2, "FVARRRITAMM"), E("726.00"));
  EXPECT_EQ(Riga(7, "FVARRIMPONIBILEDIP"), E("2233.00"));
  EXPECT_EQ(Riga(7, "FVARRRITDIP"), E("513.59"));
  EXPECT_EQ(Riga(7, "FVARRDETRAZIONI"), E("245.08"));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TADET_ANADETRAZ WHERE IVARMID = %1").arg(kVarm)), 1);
}

} // namespace

} // namespace fond_calcola_test

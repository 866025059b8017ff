// The calculation module base over the stored rows of the demo database: the
// various withholdings of a payment, the per-payment year-end adjustment, the
// copy of a payment into the register with its payslip, and the transaction
// scope of every step that writes.
#include "CalcTestSupport.h"
#include "MevCRitenute.h"
#include "RegoleProva.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqTransaction.h"
#include "zunMAccCalcola.h"
#include "zunMFondCalcola.h"

#include <stdexcept>

namespace modulo_calcolo_db_test {

using namespace calctest;

namespace {

constexpr int kStipendio = 1000101;
constexpr int kArretrati = 1000102;
constexpr int kVarm = 1000500;

QVariant m(const char *amount) {
  return QVariant::fromValue(E(amount));
}

// Basic pay whose various withholdings apply to the subject items' gross.
class ModuloProva : public TdmZunFondCalcola {
public:
  void CalcRitenuteVarie(TZqClientDataSet &items, TZqClientDataSet *, Currency &base, TZqClientDataSet &) override {
    for (items.First(); !items.Eof(); items.Next())
      if (items.FieldByName(QStringLiteral("LVACRASSOGGETTATO"))->AsInteger() == 1)
        base += items.FieldByName(QStringLiteral("FVACRLORDO"))->AsCurrency();
  }
};

class ModuloCalcoloDb : public CalcDbTest {
protected:
  void SetUp() override {
    CalcDbTest::SetUp();
    m_regole = new RegoleProva;
    m_anno.reset();
    m_anno = std::make_unique<AnnoScope>(2025, m_regole);
    AddTipoCompenso(kStipendio, 10001, QStringLiteral("Stipendio"));
    AddTipoCompenso(kArretrati, 10001, QStringLiteral("Arretrati"));
    Exec(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID) "
                        "VALUES (%1, %2, 56, 3, %3)")
             .arg(kVarm)
             .arg(kDemoAcom)
             .arg(kStipendio));
  }
  static std::unique_ptr<TZqClientDataSet> detrazioni() {
    return riga({{"IADETID", 1000000},
                 {"IACOMID", kDemoAcom},
                 {"FADETIMPLAVDIP", m("0")},
                 {"FADETIMPCONCAR", m("0")},
                 {"FADETIMPFIGLICAR", m("0")},
                 {"FADETIMPALTRICAR", m("0")}});
  }
  int Count(const QString &sql) { return Value(sql).toInt(); }
  // A stored line of a registration.
  void Linea(int regs, int code, const char *taxable, const char *tax, const char *deductions = "0") {
    static int next = 3000000;
    Exec(QStringLiteral("INSERT INTO TVARR_VARRITENUTE (IVARRID, IREGSID, IRICEID, FVARRIMPONIBILE, "
                        "FVARRIMPONIBILEDIP, FVARRRITDIP, FVARRDETRAZIONI) VALUES (%1, %2, %3, %4, %4, %5, %6)")
             .arg(++next)
             .arg(regs)
             .arg(code)
             .arg(QString::fromLatin1(taxable), QString::fromLatin1(tax), QString::fromLatin1(deductions)));
  }
  // A stored various withholding of a registration (and variation).
  void Trattenuta(int regs, int ritv, const char *amount, const QString &varm = QStringLiteral("NULL")) {
    static int next = 3000000;
    Exec(QStringLiteral("INSERT INTO TRERV_REGRITVARIE (IRERVID, IACOMID, IRITVID, IREGSID, IVARMID, IMESID, "
                        "ICOTID, FRERVRITENUTA) SELECT %1, IACOMID, %2, IREGSID, %3, IMESID, ICOTID, %4 "
                        "FROM TREGS_REGISTROSTIP WHERE IREGSID = %5")
             .arg(++next)
             .arg(ritv)
             .arg(varm, QString::fromLatin1(amount))
             .arg(regs));
  }
  // A withholding type and the person's row of it.
  void TipoTrattenuta(int id, double rate, bool reducesIrpef, const char *fixed, const QString &start = "NULL",
                      const QString &end = "NULL") {
    Exec(QStringLiteral("INSERT INTO TRITV_RITVARIE (IRITVID, IRITVUSERCODE, SRITVSDESC, FRITVALIQUOTA, "
                        "LRITVDECRIMPIRPEF, ITVCOID) VALUES (%1, %1, 'PROVA', %2, %3, 4)")
             .arg(id)
             .arg(rate)
             .arg(reducesIrpef ? 1 : 0));
    Exec(QStringLiteral("INSERT INTO TANRV_ANARITVARIE (IANRVID, IACOMID, IRITVID, IANRVORDINE, FANRVIMPORTO, "
                        "DSTART, DEND) VALUES (%1, %2, %1, %1, %3, %4, %5)")
             .arg(id)
             .arg(kDemoAcom)
             .arg(QString::fromLatin1(fixed), start, end));
  }
  static std::unique_ptr<TZqClientDataSet> variazione(int month, int days = 30, int cot = kStipendio) {
    return riga({{"IVARMID", kVarm},
                 {"IACOMID", kDemoAcom},
                 {"IMESID", month},
                 {"ICOTID", cot},
                 {"ICOSID", 10001},
                 {"IVARMGIORNI", days},
                 {"IVARMRIRPID", 2},
                 {"LVARMCHIUSURA", 0}});
  }
  static std::unique_ptr<TZqClientDataSet> voci() {
    auto items = tabella({{"ICOMRID", TZqFieldType::Integer},
                          {"IVACRUSERCODE", TZqFieldType::Integer},
                          {"LVACRORARIO", TZqFieldType::Integer},
                          {"LVACRASSOGGETTATO", TZqFieldType::Integer},
                          {"IVACRORE", TZqFieldType::Integer},
                          {"LVACRACCONTO", TZqFieldType::Integer},
                          {"ISCNTID", TZqFieldType::Integer},
                          {"FVACRLORDO", TZqFieldType::Currency},
                          {"DVACRRIFDAL", TZqFieldType::Date},
                          {"DVACRRIFAL", TZqFieldType::Date},
                          {"FVACRGIORNIFERIE", TZqFieldType::Currency}});
    aggiungi(*items, {{"ICOMRID", 10001},
                      {"IVACRUSERCODE", 1},
                      {"LVACRASSOGGETTATO", 1},
                      {"FVACRLORDO", m("2000")},
                      {"DVACRRIFDAL", QDate(2025, 1, 1)},
                      {"DVACRRIFAL", QDate(2025, 1, 31)},
                      {"FVACRGIORNIFERIE", m("2")}});
    aggiungi(*items, {{"ICOMRID", 10002}, {"IVACRUSERCODE", 2}, {"LVACRASSOGGETTATO", 0}, {"FVACRLORDO", m("500")}});
    return items;
  }

  RegoleProva *m_regole = nullptr;
  ModuloProva m_modulo;
};

// ---- various withholdings

TEST_F(ModuloCalcoloDb, VariousWithholdingsOfAPayment) {
  TipoTrattenuta(1000001, 0, false, "15");                        // union dues, a fixed amount
  TipoTrattenuta(1000002, 1.0, true, "0");                        // 1% that lowers the IRPEF taxable
  TipoTrattenuta(1000003, 0, false, "9", "NULL", "'2025-02-28'"); // ended in February
  TipoTrattenuta(1000004, 2.0, false, "0", "'2025-04-01'");       // starts in April
  const int regs = AddRegistrazione(3, kStipendio);
  Trattenuta(regs, 1000001, "15", QString::number(kVarm)); // the variation's row, registered
  // The variation's own row of an earlier calculation, not registered.
  Exec(QStringLiteral("INSERT INTO TRERV_REGRITVARIE (IRERVID, IACOMID, IRITVID, IVARMID, IMESID, ICOTID, "
                      "FRERVRITENUTA) VALUES (3100000, %1, 1000001, %2, 3, %3, 15)")
           .arg(kDemoAcom)
           .arg(kVarm)
           .arg(kStipendio));

  auto items = voci();
  auto var = variazione(3);
  auto lines = righe();
  addRiga(*lines, RICE_COD_IRPEF, 0, 0, E("1800"));
  TZqQueryCollection rerv;
  m_modulo.CalcRitenuteVariePagamento(*items, *lines, rerv, *var, nullptr);

  // A calculation replaces the variation's own rows and never a registered one; the dues
  // registered from this same variation are taken again, since its registration replaces them.
  EXPECT_EQ(
      Count(QStringLiteral("SELECT COUNT(*) FROM TRERV_REGRITVARIE WHERE IVARMID = %1 AND IREGSID IS NULL").arg(kVarm)),
      0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TRERV_REGRITVARIE WHERE IREGSID = %1").arg(regs)), 1);
  ASSERT_EQ(rerv.RecordCount(), 2);
  auto row = [&](int ritv, const char *field) {
    EXPECT_TRUE(rerv.Locate(QStringLiteral("IRITVID"), ritv));
    return rerv.FieldByName(QString::fromLatin1(field))->AsCurrency();
  };
  EXPECT_EQ(row(1000001, "FRERVRITENUTA"), E("15"));
  EXPECT_EQ(row(1000001, "FRERVIMPONIBILE"), E("0"));
  // 1% of the 2000 of subject items.
  EXPECT_EQ(row(1000002, "FRERVRITENUTA"), E("20"));
  EXPECT_EQ(row(1000002, "FRERVIMPONIBILE"), E("2000"));
  EXPECT_DOUBLE_EQ(rerv.FieldByName(QStringLiteral("FRERVALIQUOTA"))->AsFloat(), 1.0);
  // 1800 − 20 on both taxables of line 7.
  EXPECT_EQ(imp(*lines, RICE_COD_IRPEF), E("1780"));
  EXPECT_EQ(imp(*lines, RICE_COD_IRPEF, "FVARRIMPONIBILE"), E("1780"));

  // Another registration of the month already took the dues: not again.
  Trattenuta(AddRegistrazione(3, kStipendio), 1000001, "15");
  m_modulo.CalcRitenuteVariePagamento(*items, *lines, rerv, *var, nullptr);
  EXPECT_EQ(row(1000001, "FRERVRITENUTA"), E("0"));
  EXPECT_EQ(row(1000002, "FRERVRITENUTA"), E("20"));
  // Another compensation type is another payment; a variation without days takes none.
  auto arretrati = variazione(3, 30, kArretrati);
  m_modulo.CalcRitenuteVariePagamento(*items, *lines, rerv, *arretrati, nullptr);
  EXPECT_EQ(row(1000001, "FRERVRITENUTA"), E("15"));
  auto senzaGiorni = variazione(3, 0, kArretrati);
  m_modulo.CalcRitenuteVariePagamento(*items, *lines, rerv, *senzaGiorni, nullptr);
  EXPECT_EQ(row(1000001, "FRERVRITENUTA"), E("0"));
}

TEST_F(ModuloCalcoloDb, AWithholdingCannotMakeTheIrpefTaxableNegative) {
  TipoTrattenuta(1000001, 0, true, "5000");
  auto items = voci();
  auto var = variazione(3);
  auto lines = righe();
  addRiga(*lines, RICE_COD_IRPEF, 0, 0, E("1800"));
  TZqQueryCollection rerv;
  m_modulo.CalcRitenuteVariePagamento(*items, *lines, rerv, *var, nullptr);
  EXPECT_EQ(imp(*lines, RICE_COD_IRPEF), E("0"));
}

TEST_F(ModuloCalcoloDb, AFailureAfterTheDeleteLeavesTheStoredRows) {
  TipoTrattenuta(1000001, 0, false, "15");
  Trattenuta(AddRegistrazione(3, kStipendio), 1000001, "15", QString::number(kVarm));
  auto items = voci();
  auto var = variazione(3);
  auto lines = righe();
  addRiga(*lines, RICE_COD_IRPEF, 0, 0, E("1800"));
  TZqQueryCollection rerv;
  m_modulo.OnScrittura = [](const QString &statement) {
    if (statement == QStringLiteral("QRY_RERV_VARM_DEL"))
      throw std::runtime_error("guasto");
  };
  EXPECT_THROW(m_modulo.CalcRitenuteVariePagamento(*items, *lines, rerv, *var, nullptr), std::runtime_error);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TRERV_REGRITVARIE WHERE IVARMID = %1").arg(kVarm)), 1);
  EXPECT_FALSE(TZqTransaction::InTransaction());
}

// ---- the per-payment year-end adjustment

class Conguaglio : public ModuloCalcoloDb {
protected:
  void SetUp() override {
    ModuloCalcoloDb::SetUp();
    // January to November: 2000 of taxable, 460 of IRPEF less 200 of credits, 10 of municipal surcharge.
    for (int month = 1; month <= 11; ++month) {
      const int regs = AddRegistrazione(month, kStipendio);
      Linea(regs, RICE_COD_IRPEF, "2000", "460", "200");
      Linea(regs, RICE_COD_ADD_COM, "2000", "10");
      if (month == 2)
        Trattenuta(regs, 4, "30"); // the municipal advance taken as a various withholding
      if (month == 5)
        Exec(QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IREGSID, ICOMRID, FVACRLORDO) "
                            "VALUES (3000001, %1, 10069, 80)")
                 .arg(regs));
    }
    // A collaborator's payment of the same record is another adjustment.
    const int coll = AddRegistrazione(4, kArretrati);
    Exec(QStringLiteral("UPDATE TREGS_REGISTROSTIP SET ITNOID = 11 WHERE IREGSID = %1").arg(coll));
    Linea(coll, RICE_COD_IRPEF, "9999", "999");
  }
  // December's payment: 2000 of taxable, 460 of IRPEF less 200, and the municipal line.
  std::unique_ptr<TZqClientDataSet> righeDicembre(bool stored, const char *municipal) {
    auto lines = righe();
    addRiga(*lines, RICE_COD_IRPEF, 0, 0, E("2000"));
    lines->Edit();
    lines->FieldByName(QStringLiteral("FVARRRITDIP"))->SetAsCurrency(E("460"));
    lines->FieldByName(QStringLiteral("FVARRDETRAZIONI"))->SetAsCurrency(E("200"));
    lines->Post();
    addRiga(*lines, RICE_COD_ADD_COM, 0, 0, E("0"));
    lines->Edit();
    lines->FieldByName(QStringLiteral("FVARRRITDIP"))->SetAsCurrency(E(municipal));
    if (stored)
      lines->FieldByName(QStringLiteral("IVARMID"))->SetAsInteger(kVarm);
    lines->Post();
    return lines;
  }
  Currency Cong(const char *field) { return m_modulo.xqcCong->FieldByName(QString::fromLatin1(field))->AsCurrency(); }
};

TEST_F(Conguaglio, PositiveNegativeAndWithCredits) {
  // Yearly taxable 11 × 2000 + 2000 = 24000, gross tax 23% = 5520;
  // withheld 11 × (460 − 200) + 460 − 200 = 3120.
  struct Caso {
    const char *name;
    const char *lavDip, *famNum;
    const char *deductions, *net, *creFam, *adjustment;
  } casi[] = {
      // 5520 − 1800 = 3720 due: 600 still to withhold.
      {"positivo", "1800", "0", "1800", "3720", "0", "600"},
      // 5520 − 3000 = 2520 due: 600 to give back.
      {"negativo", "3000", "0", "3000", "2520", "0", "-600"},
      // 5000 + 1200 of large family against 5520: 520 allowed, 680 credit; 0 − 3120 − 680.
      {"crediti", "5000", "1200", "5520", "0", "680", "-3800"},
  };
  auto person = persona();
  for (const Caso &c : casi) {
    SCOPED_TRACE(c.name);
    m_regole->lavDip = E(c.lavDip);
    m_regole->famNum = E(c.famNum);
    m_regole->bonusIrpef = E("960");
    m_regole->taglioCuneo = E("100");
    m_modulo.xqcCong->Close();
    auto var = variazione(12);
    auto lines = righeDicembre(false, "0");
    auto items = voci();
    auto adet = detrazioni();
    m_modulo.CalcConguaglioPagamento(*person, *var, *m_modulo.qquCongPrec, *m_modulo.xqcCong, *items, *adet, *lines);
    EXPECT_TRUE(m_modulo.qquCongPrec->IsEmpty());
    EXPECT_EQ(m_modulo.xqcCong->FieldByName(QStringLiteral("IVARMID"))->AsInteger(), kVarm);
    EXPECT_EQ(Cong("FCONGIMPONIBILE"), E("24000"));
    EXPECT_EQ(Cong("FCONGIMPNETTO"), E("24000"));
    EXPECT_EQ(Cong("FCONGRITLORDA"), E("5520"));
    EXPECT_DOUBLE_EQ(m_modulo.xqcCong->FieldByName(QStringLiteral("FCONGALIQUOTA"))->AsFloat(), 23);
    EXPECT_EQ(Cong("FCONGDETRAZIONI"), E(c.deductions));
    EXPECT_EQ(Cong("FCONGRITNETTA"), E(c.net));
    EXPECT_EQ(Cong("FCONGCREFAMNUM"), E(c.creFam));
    EXPECT_EQ(Cong("FCONGCUMULO"), E("3120"));
    EXPECT_EQ(Cong("FCONGCUMULO_T"), E("3120"));
    EXPECT_EQ(Cong("FCONGUAGLIO"), E(c.adjustment));
    // Income credit: 960 due, 80 paid in May. Tax-wedge cut: 100 due, none paid.
    EXPECT_EQ(Cong("FCONGBONUS66_PAG"), E("80"));
    EXPECT_EQ(Cong("FCONGBONUS66"), E("880"));
    EXPECT_EQ(Cong("FCONGTAGLIO_CUNEO_FISC"), E("100"));
  }
}

// Due 24000 × 0.8% = 192; paid 11 × 10 + the advance 30 = 140, and a stored
// line's own 5. An employment ending in December takes the rest with this pay;
// someone who stays leaves it to next year's instalments (D.Lgs. 360/1998 art.
// 1 c. 5), which the registration writes from due less paid.
TEST_F(Conguaglio, MunicipalSurchargeOfTheYear) {
  m_regole->lavDip = E("1800");
  struct Caso {
    const char *name;
    const char *fineRapporto;
    bool stored;
    const char *before, *line, *paid, *adjustment;
  } casi[] = {
      // The new line takes the 52.
      {"riga nuova, fine rapporto", "'2025-12-31'", false, "0", "52", "192", "0"},
      // A stored line keeps its 5, which counts as paid: 192 − 145 = 47 in the adjustment.
      {"riga memorizzata, fine rapporto", "'2025-12-31'", true, "5", "5", "145", "47"},
      // Nothing more with this pay: 52 and 47 are left to the instalments.
      {"riga nuova, resta", "NULL", false, "0", "0", "140", "0"},
      {"riga memorizzata, resta", "NULL", true, "5", "5", "145", "0"},
  };
  auto person = persona();
  for (const Caso &c : casi) {
    SCOPED_TRACE(c.name);
    Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET DACOMFINERAPP = %1 WHERE IACOMID = %2")
             .arg(QString::fromLatin1(c.fineRapporto))
             .arg(kDemoAcom));
    m_modulo.xqcCong->Close();
    auto var = variazione(12);
    auto lines = righeDicembre(c.stored, c.before);
    auto items = voci();
    auto adet = detrazioni();
    m_modulo.CalcConguaglioPagamento(*person, *var, *m_modulo.qquCongPrec, *m_modulo.xqcCong, *items, *adet, *lines);
    EXPECT_EQ(Cong("FCONGADDCOM_DOV"), E("192"));
    EXPECT_EQ(Cong("FCONGADDCOM_PAG"), E(c.paid));
    EXPECT_EQ(Cong("FCONGUAGLIOADDCOM"), E(c.adjustment));
    EXPECT_DOUBLE_EQ(m_modulo.xqcCong->FieldByName(QStringLiteral("FCONGALIQUOTACOM"))->AsFloat(), 0.8);
    EXPECT_EQ(rit(*lines, RICE_COD_ADD_COM), E(c.line));
  }
}

TEST_F(Conguaglio, WithoutTheIrpefLineNothingIsOpened) {
  auto lines = righe();
  addRiga(*lines, RICE_COD_ADD_COM, 0, 0, E("0"));
  auto var = variazione(12);
  auto items = voci();
  auto adet = riga({{"IADETID", 1000000}});
  EXPECT_THROW(m_modulo.CalcConguaglioPagamento(*persona(), *var, *m_modulo.qquCongPrec, *m_modulo.xqcCong, *items,
                                                *adet, *lines),
               EZqAssertion);
  EXPECT_FALSE(m_modulo.xqcCong->Active());
}

// ---- rows opened for a variation

TEST_F(ModuloCalcoloDb, DeductionsRowsOfTheAdjustmentAndOfAVariation) {
  auto var = variazione(3);
  TZqQueryCollection adet;
  // The person has no deductions row yet: one is made for the variation.
  m_modulo.OpenDetrazioniConguaglio(*var, adet, QStringLiteral("QRY_ADET"));
  ASSERT_EQ(adet.RecordCount(), 1);
  EXPECT_EQ(adet.FieldByName(QStringLiteral("IACOMID"))->AsInteger(), kDemoAcom);
  EXPECT_EQ(adet.FieldByName(QStringLiteral("IVARMID"))->AsInteger(), kVarm);
  // A stored row is taken and linked to the variation.
  Exec(QStringLiteral("INSERT INTO TADET_ANADETRAZ (IADETID, IACOMID, FADETIMPCONCAR) VALUES (1000900, %1, 1000)")
           .arg(kDemoAcom));
  m_modulo.OpenDetrazioniConguaglio(*var, adet, QStringLiteral("QRY_ADET"));
  ASSERT_EQ(adet.RecordCount(), 1);
  EXPECT_EQ(adet.FieldByName(QStringLiteral("IADETID"))->AsInteger(), 1000900);
  EXPECT_EQ(adet.FieldByName(QStringLiteral("IVARMID"))->AsInteger(), kVarm);
  EXPECT_EQ(adet.FieldByName(QStringLiteral("FADETIMPCONCAR"))->AsCurrency(), E("1000"));

  // The variation's own copy, opened once.
  Exec(QStringLiteral("INSERT INTO TADET_ANADETRAZ (IADETID, IACOMID, IVARMID) VALUES (1000901, %1, %2)")
           .arg(kDemoAcom)
           .arg(kVarm));
  TZqQueryCollection copy;
  m_modulo.OpenDetrazioniVariazione(*var, copy);
  ASSERT_EQ(copy.RecordCount(), 1);
  EXPECT_EQ(copy.FieldByName(QStringLiteral("IADETID"))->AsInteger(), 1000901);
}

TEST_F(ModuloCalcoloDb, AccessoryItemTaxableFromTheVariationsOfThePayslip) {
  // Subject rows count; a row not subject and an advance do not.
  for (const char *row : {"3000001, %1, 10001, 500, 450, 1, 0", "3000002, %1, 10001, 100, 90.5, 1, 0",
                          "3000003, %1, 10001, 70, 70, 0, 0", "3000004, %1, 10001, 80, 80, 1, 1"})
    Exec(QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IVARMID, ICOMRID, FVACRLORDO, FVACRIMPONIBILE, "
                        "LVACRASSOGGETTATO, LVACRACCONTO) VALUES (%1)")
             .arg(QString::fromLatin1(row).arg(kVarm)));
  TdmZunAccCalcola acc;
  auto header = riga({{"IACOMID", kDemoAcom}, {"IMESID", 3}, {"ICOTID", kStipendio}});
  auto item = riga({{"ICOMRID", 10001}});
  EXPECT_EQ(acc.GetImportoVoce(*item, *header), E("540.5"));
  auto other = riga({{"ICOMRID", 10002}});
  EXPECT_EQ(acc.GetImportoVoce(*other, *header), E("0"));
}

// ---- the register

TEST_F(ModuloCalcoloDb, RegisterItemRowsWithNullDatesAndTheStoredPayslip) {
  const int regs = AddRegistrazione(3, kStipendio);
  auto registration = riga({{"IREGSID", regs}, {"IACOMID", kDemoAcom}, {"IMESID", 3}, {"ICOTID", kStipendio}});
  auto items = voci();
  m_modulo.InsertVociRegistrazione(*items, *registration);
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT ICOMRID, IVARMID, IVACRUSERCODE, FVACRLORDO, FVACRIMPONIBILE, DVACRRIFDAL, "
                          "DVACRRIFAL, FVACRGIORNIFERIE, FVACRPERCESONEROIVS FROM TVACR_VARCOMPRIGHE "
                          "WHERE IREGSID = :R ORDER BY IVACRID"));
  q.SetParam(QStringLiteral("R"), regs);
  q.Exec();
  ASSERT_TRUE(q.Next());
  EXPECT_EQ(q.Value(0).toInt(), 10001);
  EXPECT_TRUE(q.Value(1).isNull());
  EXPECT_EQ(Currency::fromVariant(q.Value(3)), E("2000"));
  EXPECT_EQ(Currency::fromVariant(q.Value(4)), E("0"));
  EXPECT_EQ(q.Value(5).toDate(), QDate(2025, 1, 1));
  EXPECT_EQ(q.Value(6).toDate(), QDate(2025, 1, 31));
  EXPECT_EQ(Currency::fromVariant(q.Value(7)), E("2"));
  ASSERT_TRUE(q.Next());
  EXPECT_EQ(q.Value(0).toInt(), 10002);
  EXPECT_TRUE(q.Value(5).isNull());
  EXPECT_TRUE(q.Value(6).isNull());
  EXPECT_EQ(Currency::fromVariant(q.Value(7)), E("0"));
  EXPECT_DOUBLE_EQ(q.Value(8).toDouble(), 0);
  EXPECT_FALSE(q.Next());

  // Items without the date columns at all: null dates too.
  auto plain = riga({{"ICOMRID", 10006}, {"FVACRLORDO", m("50")}});
  m_modulo.InsertVociRegistrazione(*plain, *registration);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVACR_VARCOMPRIGHE WHERE IREGSID = %1 AND ICOMRID = 10006 "
                                 "AND DVACRRIFDAL IS NULL AND DVACRRIFAL IS NULL")
                      .arg(regs)),
            1);

  // The payslip as a data packet, read back field for field.
  auto payslip = tabella({{"IACOMID", TZqFieldType::Integer},
                          {"SNOME", TZqFieldType::String},
                          {"FLORDO", TZqFieldType::Currency},
                          {"FALIQUOTA", TZqFieldType::Float},
                          {"DPAGAMENTO", TZqFieldType::Date},
                          {"BNOTE", TZqFieldType::Memo}});
  aggiungi(*payslip, {{"IACOMID", kDemoAcom},
                      {"SNOME", QStringLiteral("Però Nicolò")},
                      {"FLORDO", m("2500.1234")},
                      {"FALIQUOTA", 23.5},
                      {"DPAGAMENTO", QDate(2025, 3, 27)},
                      {"BNOTE", QStringLiteral("riga 1\nriga 2")}});
  aggiungi(*payslip, {{"IACOMID", kDemoAcom}});
  m_modulo.InsertCedolinoRegistrazione(*registration, *payslip);
  TZqClientDataSet back;
  ASSERT_TRUE(m_modulo.LoadCedolinoRegistrazione(regs, back));
  ASSERT_EQ(back.RecordCount(), payslip->RecordCount());
  ASSERT_EQ(back.FieldCount(), payslip->FieldCount());
  payslip->First();
  for (back.First(); !back.Eof(); back.Next(), payslip->Next())
    for (int i = 0; i < payslip->FieldCount(); ++i) {
      SCOPED_TRACE(payslip->Fields(i)->FieldName().toStdString());
      EXPECT_EQ(back.Fields(i)->FieldName(), payslip->Fields(i)->FieldName());
      EXPECT_EQ(back.Fields(i)->DataType(), payslip->Fields(i)->DataType());
      EXPECT_EQ(back.Fields(i)->IsNull(), payslip->Fields(i)->IsNull());
      EXPECT_EQ(back.Fields(i)->Value(), payslip->Fields(i)->Value());
    }
  EXPECT_FALSE(m_modulo.LoadCedolinoRegistrazione(regs + 1, back));
}

TEST_F(ModuloCalcoloDb, ARegistrationIsAllOrNothing) {
  const int regs = AddRegistrazione(3, kStipendio);
  auto registration = riga({{"IREGSID", regs}, {"IACOMID", kDemoAcom}, {"IMESID", 3}, {"ICOTID", kStipendio}});
  auto items = voci();
  auto lines = righe();
  addRiga(*lines, RICE_COD_IRPEF, 0, 0, E("2000"));
  lines->Edit();
  lines->FieldByName(QStringLiteral("FVARRRITDIP"))->SetAsCurrency(E("460"));
  lines->Post();
  auto payslip = riga({{"IACOMID", kDemoAcom}});
  const QString rows = QStringLiteral("SELECT (SELECT COUNT(*) FROM TVACR_VARCOMPRIGHE WHERE IREGSID = %1) + "
                                      "(SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IREGSID = %1) + "
                                      "(SELECT COUNT(*) FROM TCED_CEDOLINI WHERE IREGSID = %1) FROM RDB$DATABASE")
                           .arg(regs);
  // A failure once the item rows are written: the database as before.
  for (const char *step : {"QRY_VACR_REGS_INS", "QRY_VARR_INS", "QRY_CED_REGS_INS"}) {
    SCOPED_TRACE(step);
    m_modulo.OnScrittura = [step](const QString &statement) {
      if (statement == QString::fromLatin1(step))
        throw std::runtime_error("guasto");
    };
    EXPECT_THROW(m_modulo.RegistraPagamento(*items, *lines, nullptr, nullptr, *registration, payslip.get()),
                 std::runtime_error);
    EXPECT_EQ(Count(rows), 0);
    EXPECT_FALSE(TZqTransaction::InTransaction());
  }
  m_modulo.OnScrittura = nullptr;

  // Inside the caller's transaction nothing is committed behind its back.
  {
    TZqTransaction caller;
    caller.Start();
    m_modulo.RegistraPagamento(*items, *lines, nullptr, nullptr, *registration, payslip.get());
    EXPECT_EQ(Count(rows), 4);
    caller.Rollback();
  }
  EXPECT_EQ(Count(rows), 0);
  m_modulo.RegistraPagamento(*items, *lines, nullptr, nullptr, *registration, payslip.get());
  EXPECT_EQ(Count(rows), 4);
}

} // namespace

} // namespace modulo_calcolo_db_test

// The payroll library: times and amounts, payment counts, useful months, items,
// the pay-register row and the payment text.
#include "CalcTestSupport.h"
#include "MevCExcept.h"
#include "MevCVoci.h"
#include "StaffRows.h"
#include "ZqQuery.h"
#include "zunUCalcoli.h"

namespace libreria_test {

using namespace calctest;

namespace {

TEST(ImportoOre, HoursAndMinutesAtAnHourlyRate) {
  struct Case {
    int h, m;
    const char *rate, *amount;
    int minutes;
  } cases[] = {
      {2, 30, "10", "25", 150},
      {3, 0, "10", "30", 180},
      {0, 20, "17.63", "5.88", 20},   // 20 x 17.63 / 60 = 5.8766
      {1, 45, "16.03", "28.05", 105}, // 105 x 16.03 / 60 = 28.0525
  };
  for (const auto &c : cases) {
    int total = -1;
    EXPECT_EQ(TzunCalcola::CalcImportoOre(c.h, c.m, total, E(c.rate)), E(c.amount)) << c.h << ":" << c.m;
    EXPECT_EQ(total, c.minutes);
  }
  // In minutes the amount keeps four decimals: 50 x 17.63 / 60 = 14.69166...
  EXPECT_EQ(TzunCalcola::CalcImportoOreMinuti(50, E("17.63")), E("14.6917"));
  EXPECT_EQ(TzunCalcola::CalcImportoOreMinuti(120, E("10.5")), E("21"));
  EXPECT_EQ(TzunCalcola::CalcImportoOreMinuti(150, E("10")), E("25"));
}

TEST(NumeroPaghe, PaymentsOfAContract) {
  struct Case {
    int payments, duration, days, result;
  } cases[] = {
      {13, 0, 200, 7},                   // 200 x 13 / 365 = 7.12
      {13, 0, 10, 1},                    // 0.36 -> 0 -> at least one
      {12, 400, 0, 12},                  // the length counts at most 365 days
      {13, 365, 0, 13}, {12, 0, 152, 5}, // 4.997
      {12, 0, 15, 1},                    // 0.49
      {0, 0, 200, 1},   {0, 365, 0, 1},  // a record with 0 payments: one payment
  };
  for (const auto &c : cases) {
    auto person = riga({{"IACOMNUMPAGHE", c.payments}, {"IACOMDURATARAPP", c.duration}, {"ITNOID", 11}});
    EXPECT_EQ(TzunCalcola::GetNumPagheRapporto(*person, c.days), c.result) << c.payments << " " << c.days;
  }
  auto none = riga({{"IACOMNUMPAGHE", QVariant()}, {"IACOMDURATARAPP", 100}});
  none->Edit();
  none->FieldByName(QStringLiteral("IACOMNUMPAGHE"))->Clear();
  none->Post();
  try {
    TzunCalcola::GetNumPagheRapporto(*none, 100);
    ADD_FAILURE();
  } catch (const EMevCalcola &e) {
    EXPECT_EQ(e.message(), QStringLiteral("Numero di paghe non specificato"));
  }
  EXPECT_EQ(TzunCalcola::GetNumPagheDefault(8), 9);
  EXPECT_EQ(TzunCalcola::GetNumPagheDefault(1), 12);
  EXPECT_EQ(TzunCalcola::GetNumPagheDefault(11), 12);
}

TEST(MeseUtile, FourteenDaysOrTheEndOfFebruary) {
  struct Case {
    QDate end, start;
    bool useful;
  } cases[] = {
      {{2025, 1, 31}, {2025, 1, 1}, true},
      {{2025, 1, 31}, {2024, 9, 1}, true},   // started earlier: from the first of the month
      {{2025, 1, 31}, {2025, 1, 17}, true},  // 14 days
      {{2025, 1, 31}, {2025, 1, 18}, false}, // 13 days
      {{2025, 2, 28}, {2025, 2, 15}, true},  // 13 days, but February to its last day from the 15th
      {{2025, 2, 28}, {2025, 2, 16}, true},
      {{2025, 2, 28}, {2025, 2, 17}, false},
      {{2024, 2, 29}, {2024, 2, 16}, true},
      {{2025, 2, 27}, {2025, 2, 15}, false}, // not the last day
      {{2025, 3, 10}, {2025, 3, 20}, false}, // starts after the end
      {{2025, 3, 15}, QDate(), true},
  };
  for (const auto &c : cases)
    EXPECT_EQ(TMevCalcola::IsMeseUtile(c.end, c.start), c.useful)
        << c.end.toString().toStdString() << " " << c.start.toString().toStdString();
  EXPECT_THROW(TMevCalcola::IsMeseUtile(QDate(), QDate(2025, 1, 1)), EMevCalcola);
}

TEST(Voci, ReferencesGroupsRegimeAndIncomeCreditItem) {
  EXPECT_EQ(TzunCalcola::GetVoceRiferimento(10021), 10001);
  EXPECT_EQ(TzunCalcola::GetVoceRiferimento(10034), 10002);
  EXPECT_EQ(TzunCalcola::GetVoceRiferimento(10001), -1);
  for (int item : {10002, 10008, 10009})
    EXPECT_TRUE(TzunCalcola::IsVoceGruppoIIS(item)) << item;
  EXPECT_FALSE(TzunCalcola::IsVoceGruppoIIS(10001));
  auto lines = righe();
  for (int code : {2, 3, 13}) {
    addRiga(*lines, code);
    vai(*lines, code);
    EXPECT_EQ(TzunCalcola::IsInpsDelRegime(*lines, true), code != 3) << code;
    EXPECT_EQ(TzunCalcola::IsInpsDelRegime(*lines, false), code != 13) << code;
  }
  EXPECT_EQ(TzunCalcola::GetVoceBonus(*riga({{"ITNOID", 11}})), COMR_BONUS_IRPEF_COLL);
  EXPECT_EQ(TzunCalcola::GetVoceBonus(*riga({{"ITNOID", 1}, {"ICOSID", 11000}})), COMR_BONUS_IRPEF);
  EXPECT_EQ(TzunCalcola::GetVoceBonus(*riga({{"ICOSID", 11000}})), COMR_BONUS_IRPEF_COLL);
  EXPECT_EQ(TzunCalcola::GetVoceBonus(*riga({{"ICOSID", 10001}})), COMR_BONUS_IRPEF);
  EXPECT_DOUBLE_EQ(TzunCalcola::RoundTo2(0.125), 0.12); // half to even
  EXPECT_DOUBLE_EQ(TzunCalcola::RoundTo2(0.135), 0.14);
}

TEST(Voci, SalaryItemForTheDaysOfTheMonth) {
  auto salary = riga({{"ICOMRID", 10001},
                      {"ICOMRUSERCODE", 10001},
                      {"FASTRIMPORTO", QVariant::fromValue(E("1234.56"))},
                      {"LCOMRASSOGGETTATO", 1},
                      {"LCOMRTRATTENUTA", 0}});
  auto items = tabella({{"IVACRUSERCODE", TZqFieldType::Integer},
                        {"ICOMRID", TZqFieldType::Integer},
                        {"FVACRLORDO", TZqFieldType::Currency},
                        {"FVACRLORDOINTERO", TZqFieldType::Currency},
                        {"LCOMRTRATTENUTA", TZqFieldType::Integer},
                        {"LVACRASSOGGETTATO", TZqFieldType::Integer}});
  for (auto [days, amount] : {std::pair{30, "1234.56"}, {17, "699.58"}}) { // 1234.56 x 17 / 30 = 699.584
    items->Append();
    TzunCalcola::CopyVoceAsti(*items, *salary, days);
    items->Post();
    EXPECT_EQ(items->FieldByName(QStringLiteral("FVACRLORDO"))->AsCurrency(), E(amount)) << days;
    EXPECT_EQ(items->FieldByName(QStringLiteral("FVACRLORDOINTERO"))->AsCurrency(), E(amount)) << days;
    EXPECT_EQ(items->FieldByName(QStringLiteral("LVACRASSOGGETTATO"))->AsInteger(), 1);
  }
}

TEST(ValoreComune, OneValueForEveryRowOrNull) {
  auto same = riga({{"IVARMRIRPID", 3}});
  aggiungi(*same, {{"IVARMRIRPID", 3}});
  QVariant v;
  EXPECT_TRUE(TzunCalcola::GetValoreComune(*same, QStringLiteral("IVARMRIRPID"), v, QVariant()));
  EXPECT_EQ(v.toInt(), 3);
  auto different = riga({{"IVARMRIRPID", 3}});
  aggiungi(*different, {{"IVARMRIRPID", 2}});
  EXPECT_FALSE(TzunCalcola::GetValoreComune(*different, QStringLiteral("IVARMRIRPID"), v, QVariant()));
  EXPECT_TRUE(v.isNull());
}

// A code is looked for from the first row; a null is no code, not even 0, and
// without a row of the code the cursor stays where it was.
TEST(LocateCodice, FirstRowOfTheCodeNullIsNoCode) {
  auto rows = tabella({{"ICOMRID", TZqFieldType::Integer}, {"IORDINE", TZqFieldType::Integer}});
  aggiungi(*rows, {{"IORDINE", 1}});
  aggiungi(*rows, {{"ICOMRID", 0}, {"IORDINE", 2}});
  aggiungi(*rows, {{"ICOMRID", 5}, {"IORDINE", 3}});
  aggiungi(*rows, {{"ICOMRID", 5}, {"IORDINE", 4}});
  const QString code = QStringLiteral("ICOMRID");
  const auto order = [&rows] { return rows->FieldByName(QStringLiteral("IORDINE"))->AsInteger(); };
  rows->Last();
  ASSERT_TRUE(TMevCalcola::LocateCodice(*rows, code, 0));
  EXPECT_EQ(order(), 2);
  ASSERT_TRUE(TMevCalcola::LocateCodice(*rows, code, 5));
  EXPECT_EQ(order(), 3);
  EXPECT_FALSE(TMevCalcola::LocateCodice(*rows, code, 7));
  EXPECT_EQ(order(), 3);
  EXPECT_FALSE(rows->Eof());
}

class LibreriaDb : public CalcDbTest {
protected:
  std::unique_ptr<TZqClientDataSet> source() {
    return riga({{"IACOMID", kDemoAcom}, {"IANFID", kAnf2025}, {"IMESID", 3}, {"ICOTID", 1000100}});
  }
  std::unique_ptr<TZqClientDataSet> registro() {
    auto ds = tabella({{"IREGSID", TZqFieldType::Integer},
                       {"IREGSANZIANITA", TZqFieldType::Integer},
                       {"IREGSORESERVIZIO", TZqFieldType::Integer},
                       {"IREGSSUORE", TZqFieldType::Integer},
                       {"IREGSRIRPID", TZqFieldType::Integer},
                       {"FREGSTOTALELORDO", TZqFieldType::Currency},
                       {"FREGSTOTRITPADIP", TZqFieldType::Currency},
                       {"FREGSTOTRITPAAMM", TZqFieldType::Currency},
                       {"FREGSTOTRITERA", TZqFieldType::Currency},
                       {"FREGSTOTRITVARIE", TZqFieldType::Currency},
                       {"FREGSTOTALENETTO", TZqFieldType::Currency},
                       {"FREGSTOTACCONTI", TZqFieldType::Currency},
                       {"IREGSGIORNI", TZqFieldType::Integer}});
    aggiungi(*ds, {{"FREGSTOTALELORDO", QVariant::fromValue(E("1000"))},
                   {"FREGSTOTALENETTO", QVariant::fromValue(E("519.84"))},
                   {"IREGSGIORNI", 30}});
    return ds;
  }
  std::unique_ptr<TZqClientDataSet> personaDb() {
    return riga({{"IACOMID", kDemoAcom}, {"IQARID", 3}, {"ICALID", 1}, {"ITNOID", 1}, {"IACOMOREPREVISTE", 18}});
  }
};

TEST_F(LibreriaDb, RegistrationRowWithTheValuesItsVariationsShare) {
  AddTipoCompenso(1000100, 1, QStringLiteral("Ore eccedenti"));
  // The demo's own salary data of the person make way for the test's row.
  Exec(QStringLiteral("DELETE FROM TASTI_ANASTIPENDI WHERE IACOMID = 1000000"));
  Exec(QStringLiteral("INSERT INTO TASTI_ANASTIPENDI (IASTIID, IACOMID, IMESID, IASTIANZIANITA, IASTIORESERVIZIO) "
                      "VALUES (1000000, 1000000, 3, 4, 1080)"));
  auto src = source();
  auto person = personaDb();
  for (auto [k1, k2, expected] : {std::tuple{3, 3, QVariant(3)}, {3, 4, QVariant()}}) {
    auto vars = riga({{"IVARMRIRPID", k1}, {"ISCNTID", 7}, {"ICNTID", 5}});
    aggiungi(*vars, {{"IVARMRIRPID", k2}, {"ISCNTID", 7}, {"ICNTID", 5}});
    auto reg = registro();
    TZqQuery q;
    TzunCalcola::DeleteRegistrazione(q, *src);
    TzunCalcola::Classe().InsertRegistrazione(q, *src, false, 3, 0, false, 0, 240, *person, *reg, *vars);
    // The insert hands back the new row's id: the same the register finds.
    const int inserted = reg->FieldByName(QStringLiteral("IREGSID"))->AsInteger();
    TzunCalcola::GetIdRegistrazione(q, *src, *reg);
    const int id = reg->FieldByName(QStringLiteral("IREGSID"))->AsInteger();
    ASSERT_GT(id, 0);
    EXPECT_EQ(inserted, id);
    const QVariant stored =
        Value(QStringLiteral("SELECT IREGSRIRPID FROM TREGS_REGISTROSTIP WHERE IREGSID = %1").arg(id));
    EXPECT_EQ(stored.isNull(), expected.isNull()) << k1 << k2;
    EXPECT_EQ(stored.toInt(), expected.toInt()) << k1 << k2;
    EXPECT_EQ(reg->FieldByName(QStringLiteral("IREGSRIRPID"))->IsNull(), expected.isNull());
    EXPECT_EQ(reg->FieldByName(QStringLiteral("IREGSRIRPID"))->AsInteger(), expected.toInt());
    EXPECT_EQ(Value(QStringLiteral("SELECT ISCNTID FROM TREGS_REGISTROSTIP WHERE IREGSID = %1").arg(id)).toInt(), 7);
    // Seniority and served minutes come from the salary data of the month.
    EXPECT_EQ(Value(QStringLiteral("SELECT IREGSANZIANITA FROM TREGS_REGISTROSTIP WHERE IREGSID = %1").arg(id)).toInt(),
              4);
    EXPECT_EQ(
        Value(QStringLiteral("SELECT IREGSORESERVIZIO FROM TREGS_REGISTROSTIP WHERE IREGSID = %1").arg(id)).toInt(),
        1080);
    EXPECT_EQ(Value(QStringLiteral("SELECT IREGSSUORE FROM TREGS_REGISTROSTIP WHERE IREGSID = %1").arg(id)).toInt(),
              18);
    EXPECT_EQ(Value(QStringLiteral("SELECT IREGSGRUPPO FROM TREGS_REGISTROSTIP WHERE IREGSID = %1").arg(id)).toInt(),
              3);
    EXPECT_EQ(Value(QStringLiteral("SELECT IREGSRATEI13MA FROM TREGS_REGISTROSTIP WHERE IREGSID = %1").arg(id)).toInt(),
              1);
    EXPECT_EQ(Currency::fromVariant(
                  Value(QStringLiteral("SELECT FREGSTOTALENETTO FROM TREGS_REGISTROSTIP WHERE IREGSID = %1").arg(id))),
              E("519.84"));
  }
  // The registration of the month and type is replaced, not doubled.
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM TREGS_REGISTROSTIP WHERE IACOMID = 1000000")).toInt(), 1);
}

TEST_F(LibreriaDb, ItemOfAVariationInsertedWithItsGroupThenUpdated) {
  AddTipoCompenso(1000101, 10001, QStringLiteral("Stipendio"));
  for (auto [id, item] : {std::pair{1000000, 10011}, {1000001, 10012}, {1000002, 10069}, {1000003, 10001}})
    Exec(QStringLiteral("INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID) VALUES (%1, 1000101, %2)")
             .arg(id)
             .arg(item));
  Exec(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, ICOSID) "
                      "VALUES (1000000, 1000000, 56, 3, 1000101, 10001)"));
  auto var = riga({{"IVARMID", 1000000}, {"ICOSID", 10001}, {"ICOTID", 1000101}, {"ITNOID", 1}});
  TZqQuery q;
  // The income-credit item (group 5) is missing: the group's rows are created, then the amount set.
  TzunCalcola::InsertVoceBonus(q, *var, E("100"));
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM TVACR_VARCOMPRIGHE WHERE IVARMID = 1000000")).toInt(), 1);
  EXPECT_EQ(Currency::fromVariant(Value(QStringLiteral(
                "SELECT FVACRLORDO FROM TVACR_VARCOMPRIGHE WHERE IVARMID = 1000000 AND ICOMRID = 10069"))),
            E("100"));
  EXPECT_TRUE(
      Value(QStringLiteral("SELECT FVACRPERCESONEROIVS FROM TVACR_VARCOMPRIGHE WHERE ICOMRID = 10069")).isNull());
  // The 13th-month group (selector 1): both of its items, then the one asked for is updated.
  TzunCalcola::InsertVoceVariazione(q, *var, 12.5, E("250"), 1, 10011);
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM TVACR_VARCOMPRIGHE WHERE IVARMID = 1000000")).toInt(), 3);
  EXPECT_EQ(Currency::fromVariant(Value(QStringLiteral(
                "SELECT FVACRLORDOINTERO FROM TVACR_VARCOMPRIGHE WHERE IVARMID = 1000000 AND ICOMRID = 10011"))),
            E("250"));
  EXPECT_DOUBLE_EQ(
      Value(QStringLiteral("SELECT FVACRPERCESONEROIVS FROM TVACR_VARCOMPRIGHE WHERE ICOMRID = 10011")).toDouble(),
      12.5);
  // Present now: only the update runs, no row is added twice.
  TzunCalcola::InsertVoceVariazione(q, *var, -1, E("300"), 1, 10012);
  EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM TVACR_VARCOMPRIGHE WHERE IVARMID = 1000000")).toInt(), 3);
  EXPECT_EQ(Currency::fromVariant(Value(QStringLiteral(
                "SELECT FVACRLORDO FROM TVACR_VARCOMPRIGHE WHERE IVARMID = 1000000 AND ICOMRID = 10012"))),
            E("300"));
}

TEST_F(LibreriaDb, PaymentTextsByPaymentMode) {
  // A person paid to an account of a branch, and another bank's branch.
  using namespace paveno::test;
  const int reno = AddBanca(QStringLiteral("08997"), QStringLiteral("Banca del Reno e dei Colli"));
  const int centro = AddSportello(reno, QStringLiteral("02400"), QStringLiteral("Bologna Centro"));
  const int cassa = AddBanca(QStringLiteral("06998"), QStringLiteral("Cassa di Risparmio dell'Appennino"));
  const int appennino = AddSportello(cassa, QStringLiteral("12900"), QStringLiteral("Modena Piazza Grande"));
  const int acom = AddPersona({QStringLiteral("BASSI"), QStringLiteral("ELIO"), QStringLiteral("0000000102")}).acom;
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET IMPGID = 3, SACOMSTATO = 'IT', SACOMCININT = '33', SACOMCIN = 'A', "
                      "ISPRID = %1, SACOMNUMCC = '000000107919', SACOMIBAN = 'IT33A0899702400000000107919', "
                      "LACOMBANESTERA = 0 WHERE IACOMID = %2")
           .arg(centro)
           .arg(acom));
  TZqClientDataSet person;
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT * FROM TACOM_COMPENSI WHERE IACOMID = %1").arg(acom));
  q.OpenInto(person);
  Exec(QStringLiteral("UPDATE OR INSERT INTO TMPG_MODPAGAM (IMPGID, SMPGDESCS, SMPGDESCL, LMPGPAG, LMPGRISC) "
                      "VALUES (1, 'CAS', 'Contanti', 1, 0) MATCHING (IMPGID)"));
  TZqClientDataSet bankRows, branch;
  QString coords, text;
  TzunCalcola::GetModalitaPagamento(person, bankRows, coords, text, branch);
  EXPECT_EQ(coords, QStringLiteral("IT 33 A  08997 02400 000000107919"));
  EXPECT_EQ(text, QStringLiteral("Banca del Reno e dei Colli Bologna Centro"));

  person.Edit();
  person.FieldByName(QStringLiteral("LACOMBANESTERA"))->SetAsInteger(1);
  person.Post();
  TzunCalcola::GetModalitaPagamento(person, bankRows, coords, text, branch);
  EXPECT_EQ(text, QStringLiteral("Banca estera"));
  EXPECT_EQ(coords, QStringLiteral("IT33A0899702400000000107919"));

  person.Edit();
  person.FieldByName(QStringLiteral("LACOMBANESTERA"))->SetAsInteger(0);
  person.FieldByName(QStringLiteral("IMPGID"))->SetAsInteger(1);
  person.Post();
  q.SetSQL(QStringLiteral("SELECT BAN.SBANDESCS, SPR.SSPRDESCS FROM TSPR_SPORTELLICAB SPR "
                          "JOIN TBAN_BANCHE BAN ON BAN.IBANID = SPR.IBANID WHERE SPR.ISPRID = %1")
               .arg(appennino));
  q.OpenInto(bankRows);
  TzunCalcola::GetModalitaPagamento(person, bankRows, coords, text, branch);
  EXPECT_EQ(text, QStringLiteral("Contanti C/O Cassa di Risparmio dell'Appennino Modena Piazza Grande"));
  EXPECT_TRUE(coords.isEmpty());

  TZqClientDataSet cashier;
  EXPECT_EQ(TzunCalcola::OpenIstitutoCassiere(cashier), 1000000);
}

} // namespace

namespace {

class LibreriaVociDb : public CalcDbTest {};

TEST_F(LibreriaVociDb, CollaboratorRateAdvancesAndSalaryData) {
  Exec(QStringLiteral(
      "INSERT INTO TALCO_ALIQCOLLAB (IALCOID, IANFID, IALCOCOPERTURA, FALCOALIQUOTA) VALUES (1000000, 56, 0, 35.03)"));
  Exec(QStringLiteral(
      "INSERT INTO TALCO_ALIQCOLLAB (IALCOID, IANFID, IALCOCOPERTURA, FALCOALIQUOTA) VALUES (1000001, 56, -1, 24)"));
  auto coll = riga({{"ITNOID", 11}});
  TZqQuery q;
  EXPECT_DOUBLE_EQ(TzunCalcola::GetAliquotaCollaboratore(q, false, *coll), 35.03);
  EXPECT_DOUBLE_EQ(TzunCalcola::GetAliquotaCollaboratore(q, true, *coll), 24.0);
  SetAnno(2016); // no rates entered for the year: named, not zero
  EXPECT_THROW(TzunCalcola::GetAliquotaCollaboratore(q, false, *coll), EMevCalcola);
  SetAnno(2025);

  AddTipoCompenso(1000100, 1, QStringLiteral("Progetti"));
  Exec(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID) VALUES (1000000, "
                      "1000000, 56, 3, 1000100)"));
  Exec(QStringLiteral("INSERT INTO TACCO_ACCONTI (IACCOID, IVARMID, FACCONTO, IACOMID, ICOTID, IMESID) VALUES "
                      "(1000000, 1000000, 150.25, 1000000, 1000100, 3)"));
  Exec(QStringLiteral("INSERT INTO TACCO_ACCONTI (IACCOID, IVARMID, FACCONTO, IACOMID, ICOTID, IMESID) VALUES "
                      "(1000001, 1000000, 49.75, 1000000, 1000100, 3)"));
  EXPECT_EQ(TzunCalcola::GetAcconti(1000000, q), E("200"));
  EXPECT_EQ(TzunCalcola::GetAcconti(999, q), E("0"));

  Exec(QStringLiteral("DELETE FROM TASTI_ANASTIPENDI WHERE IACOMID = 1000000"));
  Exec(QStringLiteral(
      "INSERT INTO TASTI_ANASTIPENDI (IASTIID, IACOMID, IMESID, LASTIPARTTIME) VALUES (1000000, 1000000, 3, 1)"));
  Exec(QStringLiteral("INSERT INTO TASTR_ANASTIPRIGHE (IASTRID, IASTIID, ICOMRID, FASTRIMPORTO) VALUES (1000000, "
                      "1000000, 10001, 2000)"));
  Exec(QStringLiteral("INSERT INTO TASTR_ANASTIPRIGHE (IASTRID, IASTIID, ICOMRID, FASTRIMPORTO) VALUES (1000001, "
                      "1000000, 10002, 500)"));
  TZqClientDataSet asti;
  EXPECT_TRUE(TzunCalcola::IsPartTimeAsti(asti, kDemoAcom, 3));
  EXPECT_FALSE(asti.Active());
  EXPECT_FALSE(TzunCalcola::IsPartTimeAsti(asti, kDemoAcom, 4));
  // Basic pay reads the IIS with the salary: both are the month's pay; the IIS family alone reads the IIS.
  TZqClientDataSet month;
  TzunCalcola::OpenAstiMese(month, kDemoAcom, 10001, 3);
  ASSERT_EQ(month.RecordCount(), 2);
  TzunCalcola::FilterVoce(month, 10002);
  ASSERT_EQ(month.RecordCount(), 1);
  EXPECT_EQ(month.FieldByName(QStringLiteral("FASTRIMPORTO"))->AsCurrency(), E("500"));
  TZqClientDataSet iis;
  TzunCalcola::OpenAstiMese(iis, kDemoAcom, 10002, 3);
  ASSERT_EQ(iis.RecordCount(), 1);
  EXPECT_EQ(iis.FieldByName(QStringLiteral("ICOMRID"))->AsInteger(), 10002);
  EXPECT_EQ(TzunCalcola::GetUserCodeVoce(10006), 10006);
}

TEST_F(LibreriaVociDb, FamilyAllowanceItemOfTheMonth) {
  // Children count in the allowance under the rules before the assegno unico.
  m_anno.reset();
  m_anno = std::make_unique<calctest::AnnoScope>(2021);
  Exec(QStringLiteral(
      "INSERT INTO TAFM_ASSFAMMASTER (IAFMID, DAFMSTART, DAFMEND) VALUES (1000000, '2024-07-01', '2025-06-30')"));
  Exec(QStringLiteral("INSERT INTO TAFT_ASSFAMTABLE (IAFTID, IAFMID, STABNAME, FREDFAMFROM, FREDFAMTO, FCOMPNUCLEO3) "
                      "VALUES (1000000, 1000000, 'T12', 0, 30000, 150)"));
  Exec(QStringLiteral(
      "INSERT INTO TAAF_ANAASSNUCFAM (IAAFID, IACOMID, LAAFUSEASSNUC, FAAFREDDITO, IAAFNRCON, "
      "IAAFNRCONDIS, IAAFNRFIGLMIN, IAAFNRFIGLMINDIS, IAAFNRFIGLMAGDIS, IAAFNRALTRIMIN, IAAFNRALTRIMINDIS, "
      "IAAFNRALTRIMAGDIS) VALUES (1000000, 1000000, 1, 20000, 1, 0, 2, 0, 0, 0, 0, 0)"));
  auto salaryItems = tabella({{"ICOMRID", TZqFieldType::Integer},
                              {"ICOMRUSERCODE", TZqFieldType::Integer},
                              {"FASTRIMPORTO", TZqFieldType::Currency},
                              {"LCOMRASSOGGETTATO", TZqFieldType::Integer},
                              {"SCOMRLDESC", TZqFieldType::String}});
  auto items = tabella({{"IVACRUSERCODE", TZqFieldType::Integer},
                        {"ICOMRID", TZqFieldType::Integer},
                        {"FVACRLORDO", TZqFieldType::Currency},
                        {"FVACRLORDOINTERO", TZqFieldType::Currency},
                        {"LVACRASSOGGETTATO", TZqFieldType::Integer}});
  // One parent, two minor children (T12, 3 members): 150.00 for the month, 75.00 for 15 days.
  TzunCalcola::BuildVociAsti(*items, *salaryItems, kDemoAcom, 3, 10006, 15);
  ASSERT_EQ(items->RecordCount(), 1);
  EXPECT_EQ(items->FieldByName(QStringLiteral("FVACRLORDO"))->AsCurrency(), E("75"));
  EXPECT_EQ(items->FieldByName(QStringLiteral("IVACRUSERCODE"))->AsInteger(), 10006);
  EXPECT_EQ(items->FieldByName(QStringLiteral("LVACRASSOGGETTATO"))->AsInteger(), 0); // the allowance bears no tax
  // An item already carrying an amount is left alone.
  TzunCalcola::BuildVociAsti(*items, *salaryItems, kDemoAcom, 3, 10006, 30);
  EXPECT_EQ(items->FieldByName(QStringLiteral("FVACRLORDO"))->AsCurrency(), E("75"));
  // The income-credit item of the person set on the item rows.
  TZqQuery q;
  auto person = riga({{"ITNOID", 1}});
  TzunCalcola::SetVoceBonus(q, *person, E("100"), *items);
  ASSERT_EQ(items->RecordCount(), 2);
  ASSERT_TRUE(TMevCalcola::LocateCodice(*items, QStringLiteral("ICOMRID"), 10069));
  EXPECT_EQ(items->FieldByName(QStringLiteral("FVACRLORDOINTERO"))->AsCurrency(), E("100"));
}

} // namespace

} // namespace libreria_test

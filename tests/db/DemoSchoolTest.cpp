// The demo school that the embedded default database and the tests start from.
#include "DbQueries.h"
#include "PavenoTest.h"

#include <QDate>

using namespace dbtest;

namespace {

// Values of the odd positions (1st, 3rd, ...) of the fiscal-code check; digits
// count as the letters A-J.
int oddValue(QChar c) {
  static const int odd[26] = {1,  0,  5, 7, 9, 13, 15, 17, 19, 21, 2,  4,  18,
                              20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};
  return odd[c.isDigit() ? c.digitValue() : c.unicode() - 'A'];
}
int evenValue(QChar c) {
  return c.isDigit() ? c.digitValue() : c.unicode() - 'A';
}
// The check letter of a fiscal code, which is also the CIN of a BBAN.
QChar checkLetter(const QString &s) {
  int sum = 0;
  for (int i = 0; i < s.size(); ++i)
    sum += i % 2 == 0 ? oddValue(s[i]) : evenValue(s[i]);
  return QChar('A' + sum % 26);
}
bool ibanMod97(const QString &iban) {
  const QString r = iban.mid(4) + iban.left(4);
  int rest = 0;
  for (QChar c : r) {
    const int v = c.isDigit() ? c.digitValue() : c.unicode() - 'A' + 10;
    rest = v >= 10 ? (rest * 100 + v) % 97 : (rest * 10 + v) % 97;
  }
  return rest == 1;
}

} // namespace

TEST(DemoChecks, CheckCharactersOfKnownCodes) {
  // The check letter of the textbook fiscal code and of a published IBAN example.
  EXPECT_EQ(checkLetter(QStringLiteral("RSSMRA80A01H501")), QChar('U'));
  EXPECT_EQ(checkLetter(QStringLiteral("0542811101000000123456")), QChar('X'));
  EXPECT_TRUE(ibanMod97(QStringLiteral("IT60X0542811101000000123456")));
  EXPECT_FALSE(ibanMod97(QStringLiteral("IT61X0542811101000000123456")));
}

class DemoSchoolTest : public DbTest {};

// Thirty people of the school year and an outside expert.
TEST_F(DemoSchoolTest, PeopleOfEveryKindEnabledFor2025) {
  auto &c = Conn();
  EXPECT_EQ(Count(c, QStringLiteral("SELECT COUNT(*) FROM TANA_ANAGRAFICHE")), 31);
  EXPECT_EQ(Count(c, QStringLiteral("SELECT COUNT(*) FROM TACOM_COMPENSI WHERE IANFID = 56 AND ISTABID = 1")), 31);
  struct Kind {
    const char *what;
    const char *sql;
    qint64 expected;
  } kinds[] = {
      {"teachers", "SELECT COUNT(*) FROM TACOM_COMPENSI WHERE ICALID = 1 AND IDCTID = 1", 14},
      {"ATA staff", "SELECT COUNT(*) FROM TACOM_COMPENSI WHERE ICALID = 2 AND IDCTID = 2", 8},
      {"temporary substitutes", "SELECT COUNT(*) FROM TACOM_COMPENSI WHERE ICALID = 4 AND ITNOID = 8", 6},
      {"collaborators", "SELECT COUNT(*) FROM TACOM_COMPENSI WHERE ICALID = 6 AND ITNOID = 11", 2},
      {"self-employed", "SELECT COUNT(*) FROM TACOM_COMPENSI WHERE ITNOID = 10", 1},
      {"pension-fund members", "SELECT COUNT(*) FROM TAFP_ADESIONIFONDI", 1},
      {"exam commissions of 2024/2025", "SELECT COUNT(*) FROM TCMM_COMMISSIONI WHERE DSTART = '2024-09-01'", 1},
      {"fixed-term staff", "SELECT COUNT(*) FROM TACOM_COMPENSI WHERE ITNOID = 2", 7},
      {"services of 2024/2025",
       "SELECT COUNT(*) FROM TSER_SERVIZI WHERE DSERINIZIO >= '2024-09-01' AND DSERFINE <= '2025-08-31' "
       "AND DSERINIZIO <= DSERFINE",
       29}, // 28 nominations and a two-hour service of March 2025
      {"people without a residence",
       "SELECT COUNT(*) FROM TANA_ANAGRAFICHE A WHERE NOT EXISTS "
       "(SELECT 1 FROM TABT_INDIRIZZI B WHERE B.IANAID = A.IANAID AND B.ILOCID = 2)",
       0},
      {"year parameters of 2025",
       "SELECT COUNT(*) FROM TPACO_PARCOMPENSI P JOIN TDWGANF D ON D.IDWGANFID = P.IDWGANFID "
       "WHERE P.IPACOID = 1 AND P.IANFID = 56 AND D.IDWGID = 1000000",
       1},
      {"cashier institute", "SELECT COUNT(*) FROM TSPRIST WHERE IDWGID = 1000000 AND LSPRISTMAINCASSA = 1", 1},
      {"office rows below 1000000", "SELECT COUNT(*) FROM TANA_ANAGRAFICHE WHERE IANAID < 1000000", 0},
  };
  for (const auto &k : kinds)
    EXPECT_EQ(Count(c, QString::fromLatin1(k.sql)), k.expected) << k.what;
}

TEST_F(DemoSchoolTest, FiscalCodesAreValidAndMatchTheRegistry) {
  static const char months[] = "ABCDEHLMPRST";
  const auto rows = Rows(
      Conn(), QStringLiteral("SELECT A.SANACODFISCALE, A.DANANASCITA, A.ISEXID, P.SSRPCCODCATA FROM TANA_ANAGRAFICHE A "
                             "JOIN TSRPC P ON P.ISRPCID = A.ISRPCID_NAS"));
  ASSERT_EQ(rows.size(), 31);
  QSet<QString> seen;
  for (const auto &r : rows) {
    const QString cf = r[0].toString();
    const QDate birth = r[1].toDate();
    const bool woman = r[2].toInt() == 2;
    ASSERT_EQ(cf.size(), 16) << cf.toStdString();
    EXPECT_EQ(checkLetter(cf.left(15)), cf[15]) << cf.toStdString();
    EXPECT_EQ(cf.mid(6, 2).toInt(), birth.year() % 100) << cf.toStdString();
    EXPECT_EQ(cf[8], QChar(months[birth.month() - 1])) << cf.toStdString();
    EXPECT_EQ(cf.mid(9, 2).toInt(), birth.day() + (woman ? 40 : 0)) << cf.toStdString();
    EXPECT_EQ(cf.mid(11, 4), r[3].toString()) << cf.toStdString();
    seen.insert(cf);
  }
  EXPECT_EQ(seen.size(), 31);
}

TEST_F(DemoSchoolTest, IbansAreValidAndMatchTheirBranch) {
  const auto rows = Rows(
      Conn(),
      QStringLiteral(
          "SELECT A.SACOMIBAN, A.SACOMCININT, A.SACOMCIN, A.SACOMNUMCC, B.SBANABI, S.SSPRCAB, A.IMPGID, B.IBANID "
          "FROM TACOM_COMPENSI A JOIN TSPR_SPORTELLICAB S ON S.ISPRID = A.ISPRID JOIN TBAN_BANCHE B ON B.IBANID = "
          "S.IBANID "
          "UNION ALL "
          "SELECT I.SSPRISTIBAN, I.SSPRISTCININT, I.SSPRISTCIN, I.SSPRISTNUMCC, B.SBANABI, S.SSPRCAB, 3, B.IBANID "
          "FROM TSPRIST I JOIN TSPR_SPORTELLICAB S ON S.ISPRID = I.ISPRID JOIN TBAN_BANCHE B ON B.IBANID = S.IBANID"));
  ASSERT_EQ(rows.size(), 32);
  for (const auto &r : rows) {
    const QString iban = r[0].toString();
    ASSERT_EQ(iban.size(), 27) << iban.toStdString();
    EXPECT_TRUE(iban.startsWith(QLatin1String("IT")));
    EXPECT_TRUE(ibanMod97(iban)) << iban.toStdString();
    EXPECT_EQ(iban.mid(2, 2), r[1].toString());
    EXPECT_EQ(iban[4], r[2].toString().at(0));
    EXPECT_EQ(checkLetter(iban.mid(5)), iban[4]) << iban.toStdString();
    EXPECT_EQ(iban.mid(5, 5), r[4].toString());
    EXPECT_EQ(iban.mid(10, 5), r[5].toString());
    EXPECT_EQ(iban.mid(15), r[3].toString());
    // payment mode 5 is the postal account, through bank 2
    EXPECT_EQ(r[6].toInt() == 5, r[7].toInt() == 2) << iban.toStdString();
  }
}

TEST_F(DemoSchoolTest, TheMainSeatHasThePlaceOfItsAddress) {
  // The settlement takes the school's region and province from the seat's
  // place: Bologna, province BO, Emilia-Romagna (region code 06 of the F24).
  const auto rows =
      Rows(Conn(), QStringLiteral("SELECT REPA.IREPACODICE, PRO.SPROSIGLA, SED.SSEDCAP, COM.SCOMDESC, "
                                  "SED.SSEDINDINDIRIZZO FROM TSED_SEDI SED "
                                  "JOIN TSRPC SRPC ON SRPC.ISRPCID = SED.ISRPCID "
                                  "JOIN TCOM_COMUNI COM ON COM.ICOMID = SRPC.ICOMID "
                                  "JOIN TPRO_PROVINCE PRO ON PRO.IPROID = COALESCE(SRPC.IPROID, COM.IPROID) "
                                  "JOIN TREPA_REGPROVAUTON REPA ON REPA.IREPAID = PRO.IREGID "
                                  "WHERE SED.LDWGSEDMAIN = 1 AND SED.IDWGID = 1000000"));
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0][0].toInt(), 6);
  EXPECT_EQ(rows[0][1].toString(), QStringLiteral("BO"));
  EXPECT_EQ(rows[0][2].toString(), QStringLiteral("40126"));
  EXPECT_EQ(rows[0][3].toString(), QStringLiteral("Bologna"));
  // The address is the street alone, as the F24 fiscal domicile (35 characters) takes it.
  EXPECT_EQ(rows[0][4].toString(), QStringLiteral("Via dei Tigli 14"));
}

TEST_F(DemoSchoolTest, CollaboratorsPayTheGestioneSeparataNotTheFormerPerformersFund) {
  // The payroll refuses ex-ENPALS for a collaborator: both pay the Gestione
  // Separata of 2025, 33.72 % + 1.31 % DIS-COLL without other cover, 24 % for
  // the holder of a direct pension (coverage code 2).
  struct Case {
    int acom;
    double rate;
    int cover;
  } cases[] = {{1000028, 35.03, 0}, {1000029, 24, 2}};
  for (const Case &c : cases) {
    const auto rows =
        Rows(Conn(),
             QStringLiteral("SELECT A.ITNOID, COALESCE(A.IACOMSOGGENPALS, 0), A.FACOMINPS, COALESCE(A.IACOMCOPASS, 0), "
                            "(SELECT COUNT(*) FROM TENPA_DATIENPALS E WHERE E.IACOMID = A.IACOMID) "
                            "FROM TACOM_COMPENSI A WHERE A.IACOMID = ?"),
             {c.acom});
    ASSERT_EQ(rows.size(), 1) << c.acom;
    EXPECT_EQ(rows[0][0].toInt(), 11) << c.acom;
    EXPECT_EQ(rows[0][1].toInt(), 0) << c.acom;
    EXPECT_DOUBLE_EQ(rows[0][2].toDouble(), c.rate) << c.acom;
    EXPECT_EQ(rows[0][3].toInt(), c.cover) << c.acom;
    EXPECT_EQ(rows[0][4].toInt(), 0) << c.acom;
  }
  EXPECT_EQ(Count(Conn(), QStringLiteral("SELECT COUNT(*) FROM TACOM_COMPENSI WHERE ITNOID = 11 AND "
                                         "COALESCE(IACOMSOGGENPALS, 0) <> 0")),
            0);
}

TEST_F(DemoSchoolTest, EveryEmployerChargeHasItsSubAccount) {
  // Each withholding that charges the school belongs to a group of the
  // settlement; the account of each accessory and collaborators' type holds a
  // sub-account of every group its pay is charged (accounting kind 6, in force
  // in 2025), so that the summaries add the charges to the school's spending.
  const auto missing = Rows(
      Conn(), QStringLiteral("SELECT COT.ICOTID, RG.IRIGEID FROM TCOT_TIPOCOMP COT "
                             "CROSS JOIN TRICE_RITCONTRERA RICE JOIN TRICERIGE RG ON RG.IRICEID = RICE.IRICEID "
                             "WHERE COT.IANFID = 56 AND RICE.ITVCOIDAMM = 6 "
                             "AND ((COT.ICOTFONDAMENTALE = 3 AND RICE.LRICEACCESSORI = 1) "
                             "  OR (COT.ICOSID = 11000 AND RICE.LRICECOCOCO = 1)) "
                             "AND NOT EXISTS (SELECT 1 FROM TSCNT_SOTTOCONTI S "
                             "  WHERE S.ICNTID = COALESCE(COT.ICNTID_RITAMM, COT.ICNTID) AND S.ITRIAID = RG.IRIGEID "
                             "  AND S.ITVCOID = 6 AND S.DDELETE IS NULL AND S.DSTART <= '2025-12-31' "
                             "  AND (S.DEND IS NULL OR S.DEND >= '2025-01-01')) "
                             "ORDER BY 1, 2"));
  for (const auto &m : missing)
    ADD_FAILURE() << "type " << m[0].toInt() << ": no sub-account of employer-charge group " << m[1].toInt();
  // The types checked are the demo's nine (the three mission types among
  // them), with their charges.
  EXPECT_EQ(
      Count(Conn(), QStringLiteral("SELECT COUNT(DISTINCT COT.ICOTID) FROM TCOT_TIPOCOMP COT "
                                   "JOIN TSCNT_SOTTOCONTI S ON S.ICNTID = COALESCE(COT.ICNTID_RITAMM, COT.ICNTID) "
                                   "WHERE COT.IANFID = 56 AND S.ITRIAID IS NOT NULL")),
      9);
  // Employer-charge sub-accounts are never offered where the net pay is booked.
  EXPECT_EQ(Count(Conn(), QStringLiteral("SELECT COUNT(*) FROM TSCNT_SOTTOCONTI WHERE ITRIAID IS NOT NULL "
                                         "AND (ITVCOID IS NULL OR ITVCOID = 0 OR LSCNTDEFAULT = 1)")),
            0);
}

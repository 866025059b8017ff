// The monthly settlement of a month registered as the office registers it:
// variations entered, computed and registered by the pay modules (accessory
// pay, collaborators), then settled. The figures of each payment line are
// worked out by hand from the seeded 2025 rates.
#include "AppTest.h"
#include "MevCExcept.h"
#include "MevMVers.h"
#include "RegistroMese.h"
#include "ZqQuery.h"
#include "ZqTransaction.h"

#include <QStringList>
#include <memory>
#include <ostream>

#include "QStringPrinter.h"

namespace versamenti_registrati_test {

namespace {

using namespace registro;

constexpr int kCollab = kCollaborazioni;
constexpr int kMario = 1000001;
constexpr int kElena = 1000002;
constexpr int kLuisa = 1000028;

class VersamentiRegistrati : public AppDemoYearTest {
protected:
  void SetUp() override {
    AppDemoYearTest::SetUp();
    if (HasFatalFailure())
      return;
    vers = new TdmMevVers(nullptr);
    reg = std::make_unique<Registro>();
    SvuotaRegistro();
    // The main seat in Bologna: region 06, province BO.
    Exec(QStringLiteral("UPDATE TSED_SEDI SET ISRPCID = 1, SSEDCAP = '40126' WHERE LDWGSEDMAIN = 1"));
    Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET IPACOF24EP = 0, IPACOVERSPAG = 0, LPACOARRINPSIMP = 0 "
                        "WHERE IANFID = 56"));
  }
  void TearDown() override {
    reg.reset();
    delete vers;
    AppDemoYearTest::TearDown();
  }

  void Key(int cot, int tipo) {
    vers->SetCompenso(cot);
    vers->SetAnno(2025);
    vers->SetMese(3);
    vers->SetGruppo(1);
    vers->SetAnnoFinanziario(56);
    vers->SetTipoCompenso(tipo);
    vers->SetProgetto(0);
  }
  // "IRIGEID charge section code instalment year region municipality office reason number
  // from-month from-year to-month to-year body province amount" per payment line.
  static QStringList Lines() {
    TZqQuery q;
    q.SetSQL(QStringLiteral(
        "SELECT R.IRIGEID, R.ILIQRCARICO, V.ILIQVSEZIONEF24, V.SLIQVCODICETRIBUTO, V.SLIQVRATAREGIONE, V.SLIQVANNO, "
        "V.SLIQVCODREGIONE, V.SLIVQCODENTE, V.SLIVQSEDEINPS, V.SLIVQCAUSCONTR, V.SLIQVMATRICOLA, V.SLIQVDAMESE, "
        "V.SLIQVDAANNO, V.SLIQVAMESE, V.SLIQVAANNO, V.SLIQVALTRO, V.SLIVQPROVINCIA, V.FLIQVIMPORTO "
        "FROM TLIQV_LIQUIDVERS V JOIN TLIQR_LIQUIDRIT R ON R.ILIQRID = V.ILIQRID ORDER BY V.ILIQVID"));
    q.Exec();
    QStringList out;
    while (q.Next()) {
      QStringList f;
      for (int i = 0; i < 17; ++i)
        f << (q.Value(i).isNull() ? QStringLiteral("-") : q.Value(i).toString().trimmed());
      f << Currency::fromVariant(q.Value(17)).toString(2);
      out << f.join(QLatin1Char(' '));
    }
    return out;
  }
  static QStringList Netti() {
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT ISCNTID, ICOMRID, FLIQNIMPORTO FROM TLIQN_LIQUIDNETTI ORDER BY ILIQNID"));
    q.Exec();
    QStringList out;
    while (q.Next())
      out << QStringLiteral("%1 %2 %3")
                 .arg(q.Value(0).isNull() ? QStringLiteral("-") : q.Value(0).toString(),
                      q.Value(1).isNull() ? QStringLiteral("-") : q.Value(1).toString(),
                      Currency::fromVariant(q.Value(2)).toString(2));
    return out;
  }
  static QString Totali() {
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT FLIQNETTO, FLIQACCONTO FROM TLIQ_LIQUIDAZIONI"));
    q.Exec();
    return q.Next() ? Currency::fromVariant(q.Value(0)).toString(2) + QLatin1Char(' ') +
                          Currency::fromVariant(q.Value(1)).toString(2)
                    : QString();
  }
  static int Count(const char *table) {
    return Scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))).toInt();
  }
  // March's FIS of a tenured teacher and of a substitute, registered.
  void FisDiMarzo() {
    Persona(kMario, 1, 43);
    Persona(kElena, 8, 43);
    Variazione(kMario, kFis, 3, {{1, "1000", 1, 0}, {2, "100", 1, 1}});
    Variazione(kElena, kFis, 3, {{1, "500", 1, 0}});
    reg->Accessori(kMario, kFis, 3);
    reg->Accessori(kElena, kFis, 3);
  }

  TdmMevVers *vers = nullptr;
  std::unique_ptr<Registro> reg;
};

// March's FIS: a tenured teacher paid 1,000.00 (100.00 of it in advance) and
// a substitute paid 500.00, both at the highest IRPEF rate of 43 %.
//   Teacher:    pension 8.80 % = 88.00 (school 24.20 % = 242.00), Fondo credito 0.35 % = 3.50,
//               IRAP 8.50 % = 85.00, IRPEF (1,000.00 - 91.50) x 43 % = 390.655 -> 390.66,
//               net 1,000.00 - 88.00 - 3.50 - 390.66 = 517.84.
//   Substitute: pension 44.00 (school 121.00), Fondo credito 1.75, IRAP 42.50, INPS (NASpI)
//               1.61 % = 8.05 on the school, IRPEF (500.00 - 45.75) x 43 % = 195.3275 -> 195.33,
//               net 500.00 - 44.00 - 1.75 - 195.33 = 258.92.
// Each registered line counts once: IRAP 127.50, INPS 8.05, pension 132.00 and 363.00,
// Fondo credito 5.25, IRPEF 585.99 (code 1001); net 776.76 less the 100.00 advance.
TEST_F(VersamentiRegistrati, AccessoryPayCountsEachRegisteredLineOnce) {
  FisDiMarzo();
  Key(kFis, 3);
  vers->Calcola(true);
  EXPECT_EQ(Lines(), (QStringList{
                         "1 0 3 3858 3 2025 06 - - - - - - - - - - 127.50",
                         "3 0 2 - - - - - 1300 DM10 3799915873 03 2025 03 2025 - - 8.05",
                         "2 1 6 - - - - - - P101 - 03 2025 03 2025 0003 BO 132.00",
                         "2 2 6 - - - - - - P101 - 03 2025 03 2025 0003 BO 363.00",
                         "6 1 6 - - - - - - P909 - 03 2025 03 2025 0003 BO 5.25",
                         "7 0 1 1001 3 2025 - - - - - - - - - - - 585.99",
                     }));
  EXPECT_EQ(Netti(), QStringList{QStringLiteral("%1 - 676.76").arg(kFisDocenti)});
  EXPECT_EQ(Totali(), QStringLiteral("776.76 100.00"));
}

// An expert paid with split payment: 1,000.00 of fee at 20 % withheld as a
// self-employed worker (code 1040, kept apart when asked) and 220.00 of VAT
// paid by the school (code 6040); no IRAP on a professional's fee; net 800.00.
TEST_F(VersamentiRegistrati, SelfEmployedExpertWithSplitPayment) {
  Persona(kMario, 14, 20);
  Variazione(kMario, kEsperti, 3, {{53, "1000", 1, 0}, {43, "220", 0, 0}}, 1);
  reg->Accessori(kMario, kEsperti, 3);
  Key(kEsperti, 3);
  vers->SetRisposte(true, false, false);
  vers->Calcola(true);
  EXPECT_EQ(Lines(), (QStringList{
                         "11 0 1 1040 3 2025 - - - - - - - - - - - 200.00",
                         "18 0 1 6040 3 2025 - - - - - - - - - - - 220.00",
                     }));
  EXPECT_EQ(Netti(), QStringList{QStringLiteral("%1 - 800.00").arg(kFisDocenti)});
}

// Additional hours of March on sub-account "FIS docenti", the functional hours
// of the year belonging to another sub-account: the teacher's 1,000.00 of
// additional hours (net 517.84 as above) and the substitute's 100.00 of
// functional hours: pension 8.80, Fondo credito 0.35, IRPEF (100.00 - 9.15) x
// 43 % = 39.0655 -> 39.07, net 51.78. The sub-account's net 569.62 gives the
// functional hours' 100.00 gross to their own sub-account and keeps 469.62.
TEST_F(VersamentiRegistrati, ItemsOfAnotherSubAccountTakeTheirGross) {
  constexpr int kOre = 102, kFisAta = 1000201;
  Exec(QStringLiteral("INSERT INTO TCOMRSCNT (ICOMRSCNTID, ICOMRID, IANFID, ISCNTID) VALUES (4310030, 4, 56, %1)")
           .arg(kFisAta));
  Persona(kMario, 1, 43);
  Persona(kElena, 8, 43);
  Variazione(kMario, kOre, 3, {{3, "1000", 1, 0}});
  Variazione(kElena, kOre, 3, {{4, "100", 1, 0}});
  reg->Accessori(kMario, kOre, 3);
  reg->Accessori(kElena, kOre, 3);
  Key(kOre, 3);
  vers->Calcola(true);
  EXPECT_EQ(Netti(),
            (QStringList{QStringLiteral("%1 4 100.00").arg(kFisAta), QStringLiteral("%1 - 469.62").arg(kFisDocenti)}));
  EXPECT_EQ(Totali(), QStringLiteral("569.62 0.00"));
  // IRAP 85.00 + 8.50; INPS 1.61 on the substitute; IRPEF 390.66 + 39.07.
  EXPECT_EQ(Lines().value(0), QStringLiteral("1 0 3 3858 3 2025 06 - - - - - - - - - - 93.50"));
  EXPECT_EQ(Lines().value(1), QStringLiteral("3 0 2 - - - - - 1300 DM10 3799915873 03 2025 03 2025 - - 1.61"));
  EXPECT_EQ(Lines().value(5), QStringLiteral("7 0 1 1001 3 2025 - - - - - - - - - - - 429.73"));
}

// A collaborator of March, registered: 970.00 of compensation and 30.00 of
// the INAIL share, gross 1,000.00.
//   Gestione Separata 35.03 % = 350.30 (116.77 withheld, 233.53 on the school), paid whole
//   under reason CXX and the seat's number (postal code and town); INAIL 30.00 withheld and
//   twice that on the school, 90.00; IRAP 8.50 % = 85.00; IRPEF 23 % of
//   1,000.00 - 116.77 - 30.00 = 853.23 -> 196.24 (code 1001); net 1,000.00 - 343.01 = 656.99.
TEST_F(VersamentiRegistrati, CollaboratorPaysEveryContributionOfTheRegistration) {
  PersonaCollaboratore(kLuisa);
  VariazioneCollaborazione(kLuisa, 3, {{11001, "970"}, {11011, "30"}});
  reg->Collaboratore(kLuisa, kCollab, 3);
  Key(kCollab, 2);
  vers->Calcola(true);
  EXPECT_EQ(Lines(), (QStringList{
                         "1 0 3 3858 3 2025 06 - - - - - - - - - - 85.00",
                         "3 0 2 - - - - - 1300 CXX 40126Bologna 03 2025 03 2025 - - 350.30",
                         "4 0 5 - - - - - - - - - - - - - - 90.00",
                         "7 0 1 1001 3 2025 - - - - - - - - - - - 196.24",
                     }));
  // The reason as stored, without the blanks of the expression it is read from.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT CHAR_LENGTH(SLIVQCAUSCONTR) FROM TLIQV_LIQUIDVERS WHERE "
                                  "ILIQVSEZIONEF24 = 2"))
                .toInt(),
            3);
  EXPECT_EQ(Totali(), QStringLiteral("656.99 0.00"));
}

// A collaborator's year-end adjustment is chosen in the variation (IRPEF
// treatment 2). The year before is settled by its own December even when its
// fee is paid in January or February: a January or February adjustment is
// refused by the payslip run, nothing registered, unless the contract ends in
// that month (its own adjustment, computed and registered).
TEST_F(VersamentiRegistrati, ACollaboratorsAdjustmentInJanuaryOrFebruaryIsOnlyForAContractEndingThen) {
  PersonaCollaboratore(kLuisa);
  struct Case {
    int mese;
    const char *fine;
    int giorni; // the contract's days, as the professional data page counts them
    const char *messaggio;
  };
  const Case cases[] = {
      {1, "NULL", 0,
       "Conguaglio di gennaio 2025 non calcolabile: il contratto di collaborazione non cessa nel mese. Il conguaglio "
       "di fine anno del 2024 si calcola sulla variazione di dicembre 2024, lavorando nell'anno 2024, anche quando il "
       "compenso di dicembre si paga a gennaio o febbraio 2025."},
      {2, "'2025-06-30'", 181,
       "Conguaglio di febbraio 2025 non calcolabile: il contratto di collaborazione non cessa nel mese. Il conguaglio "
       "di fine anno del 2024 si calcola sulla variazione di dicembre 2024, lavorando nell'anno 2024, anche quando il "
       "compenso di dicembre si paga a gennaio o febbraio 2025."},
      {2, "'2025-02-28'", 59, nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.mese);
    SvuotaRegistro();
    Exec(QStringLiteral("DELETE FROM TCONG_CONGUAGLIO"));
    // Two payments in the contract.
    Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET DACOMINIRAPP = '2025-01-01', DACOMFINERAPP = %1, IACOMDURATARAPP = "
                        "%2, IACOMNUMPAGHE = 2 WHERE IACOMID = %3")
             .arg(QString::fromLatin1(c.fine))
             .arg(c.giorni)
             .arg(kLuisa));
    VariazioneCollaborazione(kLuisa, c.mese, {{11001, "1000"}}, 2);
    try {
      reg->Collaboratore(kLuisa, kCollab, c.mese);
      EXPECT_EQ(c.messaggio, nullptr);
    } catch (const EMevCalcola &e) {
      EXPECT_EQ(e.message(), QString::fromUtf8(c.messaggio ? c.messaggio : "computed"));
    }
    EXPECT_EQ(Count("TREGS_REGISTROSTIP"), c.messaggio ? 0 : 1);
    EXPECT_EQ(Count("TCONG_CONGUAGLIO"), c.messaggio ? 0 : 1);
  }
}

// The basic pay of March of a tenured teacher, salary 1,950.00, computed and
// registered as the payslip run does. Opera di previdenza (TFS) on 80 % of the
// salary, 1,560.00: the teacher's 2.50 % = 39.00, the school's own 7.10 % =
// 110.76, stored apart on the registration. The settlement pays both as
// stored, 149.76 in all: the school's share is not a figure that includes the
// teacher's, so nothing is taken off it.
TEST_F(VersamentiRegistrati, BasicPayPaysBothSharesOfTheOperaDiPrevidenza) {
  Persona(kMario, 1, 43);
  Registro::Stipendio(kMario, 3, {{10001, "1950"}, {10004, "0"}});
  ASSERT_EQ(Count("TREGS_REGISTROSTIP"), 1);
  Key(kStipendio, 1);
  vers->Calcola(true);
  QStringList opera;
  for (const QString &l : Lines())
    if (l.startsWith(QLatin1String("5 ")))
      opera << l;
  EXPECT_EQ(opera, (QStringList{
                       "5 1 6 - - - - - - P708 - 03 2025 03 2025 0003 BO 39.00",
                       "5 2 6 - - - - - - P708 - 03 2025 03 2025 0003 BO 110.76",
                   }));
}

// A month with nothing registered for the key: nothing to pay, nothing written,
// and an earlier settlement of the key stays as it was.
TEST_F(VersamentiRegistrati, AMonthWithNothingRegisteredHasNothingToPay) {
  FisDiMarzo();
  struct Case {
    int cot, tipo;
  };
  // Basic pay has no registration in March; the FIS has none in group 2.
  for (const Case &c : {Case{10001, 1}, Case{kFis, 3}}) {
    SCOPED_TRACE(c.cot);
    Key(c.cot, c.tipo);
    if (c.cot == kFis)
      vers->SetGruppo(2);
    try {
      vers->Calcola(true);
      ADD_FAILURE() << "no error";
    } catch (const EMevCalcola &e) {
      EXPECT_EQ(e.message(), QStringLiteral("Nessun dato da versare"));
    }
    EXPECT_EQ(Count("TLIQ_LIQUIDAZIONI"), 0);
  }
  // Settled, then the registrations removed: settling again keeps the settlement.
  Key(kFis, 3);
  vers->Calcola(true);
  const int liq = vers->IdLiquidazione();
  const QStringList before = Lines();
  Exec(QStringLiteral("UPDATE TREGS_REGISTROSTIP SET LREGSLIQDAALTRI = 1"));
  EXPECT_THROW(vers->Calcola(true), EMevCalcola);
  EXPECT_EQ(vers->IdLiquidazione(), liq);
  EXPECT_EQ(Lines(), before);
}

// A main seat without its place cannot give the region of the IRAP line nor
// the province of the pension lines: the settlement is refused, naming what
// is missing, and nothing is written.
TEST_F(VersamentiRegistrati, ASeatWithoutRegionOrProvinceIsRefused) {
  FisDiMarzo();
  Exec(QStringLiteral("UPDATE TSED_SEDI SET SSEDNOMSDESC = 'I.C. Colle dei Tigli' WHERE LDWGSEDMAIN = 1"));
  struct Case {
    const char *setup;
    const char *message;
  };
  // Each case leaves its fault in place for the next.
  const Case cases[] = {
      // The seat's place has a province without a region.
      {"UPDATE TPRO_PROVINCE SET IREGID = NULL WHERE IPROID = (SELECT COALESCE(S.IPROID, C.IPROID) FROM TSRPC S "
       "LEFT JOIN TCOM_COMUNI C ON C.ICOMID = S.ICOMID WHERE S.ISRPCID = 1)",
       "La sede principale \"I.C. Colle dei Tigli\" non ha la regione: impostarne il comune e rieseguire "
       "l'operazione."},
      {"UPDATE TSED_SEDI SET ISRPCID = NULL WHERE LDWGSEDMAIN = 1",
       "La sede principale \"I.C. Colle dei Tigli\" non ha la regione e la provincia: impostarne il comune e "
       "rieseguire l'operazione."},
      {"UPDATE TSED_SEDI SET LDWGSEDMAIN = 0",
       "L'istituto non ha la sede principale: impostarla con il suo comune e rieseguire l'operazione."},
  };

  Key(kFis, 3);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.setup);
    Exec(QString::fromUtf8(c.setup));
    try {
      vers->Calcola(true);
      ADD_FAILURE() << "no error";
    } catch (const EMevCalcola &e) {
      EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
    }
    EXPECT_EQ(Count("TLIQ_LIQUIDAZIONI"), 0);
    EXPECT_EQ(Count("TLIQV_LIQUIDVERS"), 0);
  }
}

// The settlement is written whole or not at all: a failure at any step leaves
// nothing of a new settlement, and an earlier one of the key as it was.
TEST_F(VersamentiRegistrati, AFailureInTheSettlementStoresNothing) {
  FisDiMarzo();
  Key(kFis, 3);
  const QStringList steps = {QStringLiteral("Calcolo Ritenuta INPDAP "), QStringLiteral("Calcolo Netti ")};
  for (const QString &failing : steps) {
    SCOPED_TRACE(failing.toStdString());
    vers->OnPasso = [failing](const QString &step) {
      if (step == failing)
        throw EMevCalcola(QStringLiteral("guasto"));
    };
    EXPECT_THROW(vers->Calcola(true), EMevCalcola);
    vers->OnPasso = nullptr;
    EXPECT_FALSE(TZqTransaction::InTransaction());
    for (const char *table : {"TLIQ_LIQUIDAZIONI", "TLIQR_LIQUIDRIT", "TLIQV_LIQUIDVERS", "TLIQN_LIQUIDNETTI"})
      EXPECT_EQ(Count(table), 0) << table;
  }
  vers->Calcola(true);
  const int liq = vers->IdLiquidazione();
  const QStringList before = Lines();
  vers->OnPasso = [](const QString &step) {
    if (step == QLatin1String("Calcolo Ritenuta IRPEF "))
      throw EMevCalcola(QStringLiteral("guasto"));
  };
  EXPECT_THROW(vers->Calcola(true), EMevCalcola);
  vers->OnPasso = nullptr;
  EXPECT_EQ(vers->IdLiquidazione(), liq);
  EXPECT_EQ(Lines(), before);
  EXPECT_EQ(Netti(), QStringList{QStringLiteral("%1 - 676.76").arg(kFisDocenti)});
}

} // namespace

} // namespace versamenti_registrati_test

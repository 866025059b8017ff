// The yearly switches of contributions and queries: the additional INPS of
// collaborators from July 2017 (L. 81/2017, 0.51%) and its recovery, the
// collaborators' rate of 2018 and 2022, split payment of 2017-2018, the
// ex-ENPALS test, the query keys and the default budget project.
#include "CalcTestSupport.h"
#include "MevCExcept.h"
#include "MevCRitenute.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "zunUCalcoli.h"
#include "zunUCalcoliAnnoClassi.h"

#include <QObject>

using namespace calctest;

namespace {

Currency val(TZqClientDataSet &ds, const char *name) {
  return ds.FieldByName(QString::fromLatin1(name))->AsCurrency();
}

std::unique_ptr<TZqClientDataSet> collaboratore(int tno, double inps, int additional = 1) {
  return riga({{"IACOMID", kDemoAcom},
               {"ITNOID", tno},
               {"FACOMINPS", inps},
               {"FACOMIRAP", 8.5},
               {"FACOMINAIL", 0.4},
               {"IACOMSOGGENPALS", 0},
               {"LACOMINPSAGG", additional},
               {"LACOMCATTEDRA", 0}});
}

TEST(ContributiAnno, AdditionalInpsOfCollaboratorsFromJuly2017) {
  struct Caso {
    int year, tno;
    double inps;
    int additional, month, kind;
    double rate;
  } cases[] = {
      {2017, 11, 32.72, 1, 6, CONTRIBUTO_INPS, 32.72},
      {2017, 11, 32.72, 1, 7, CONTRIBUTO_INPS, 33.23},
      {2017, 11, 32.72, 1, 12, CONTRIBUTO_INPS, 33.23},
      {2017, 11, 32.72 + 1e-9, 1, 7, CONTRIBUTO_INPS, 33.23 + 1e-9}, // a rate read back through a double
      {2017, 11, 32.73, 1, 7, CONTRIBUTO_INPS, 32.73},               // another rate: nothing added
      {2017, 11, 32.72, 0, 7, CONTRIBUTO_INPS, 32.72},               // not chosen
      {2017, 1, 32.72, 1, 7, CONTRIBUTO_INPS, 32.72},                // not a collaborator
      {2017, 11, 32.72, 1, 7, CONTRIBUTO_INAIL, 0.4},                // only INPS
      {2017, 11, 32.72, 1, 7, CONTRIBUTO_IRAP, 8.5},
      {2016, 11, 32.72, 1, 7, CONTRIBUTO_INPS, 32.72},
      {2018, 11, 32.72, 1, 7, CONTRIBUTO_INPS, 32.72},
  };
  for (const Caso &c : cases) {
    auto r = TZunCalcolaAnno::Create(c.year);
    auto person = collaboratore(c.tno, c.inps, c.additional);
    EXPECT_NEAR(r->GetAliquotaContributo(*person, c.kind, c.month), c.rate, 1e-9)
        << c.year << " type " << c.tno << " " << c.inps << " month " << c.month;
  }
  // The default of the fiscal page's check.
  auto r2017 = TZunCalcolaAnno::Create(2017);
  EXPECT_TRUE(r2017->IsAggINPSDefault(11, 32.72));
  EXPECT_FALSE(r2017->IsAggINPSDefault(11, 32.73));
  EXPECT_FALSE(r2017->IsAggINPSDefault(1, 32.72));
}

TEST(ContributiAnno, CollaboratorsRateOfTheYear) {
  struct Caso {
    int year, tno;
    double rate, expected;
  } cases[] = {
      {2017, 11, 33.72, 33.72}, {2018, 11, 33.72, 34.23},   {2021, 11, 33.72, 34.23},
      {2022, 11, 33.72, 35.03}, {2025, 11, 33.72, 35.03},   {2018, 1, 33.72, 33.72},
      {2022, 11, 24.0, 24.0},   {2018, 11, 33.7201, 34.23}, {2018, 11, 33.73, 33.73},
  };
  for (const Caso &c : cases)
    EXPECT_DOUBLE_EQ(TZunCalcolaAnno::Create(c.year)->GetAliquotaINPSColl(c.tno, c.rate), c.expected)
        << c.year << " type " << c.tno << " " << c.rate;
}

TEST(ContributiAnno, SplitPaymentForSelfEmployedWithVat) {
  struct Caso {
    int year, tno, month;
    bool inserting;
    bool splitShown, splitChecked, preShown, preChecked;
  } cases[] = {
      {2017, 14, 6, true, true, false, false, false},
      {2017, 14, 7, true, true, true, false, false},
      {2018, 14, 7, true, true, true, false, false},
      {2018, 14, 8, true, true, false, false, false},
      {2019, 14, 1, true, true, false, false, false},
      {2018, 14, 7, false, true, false, false, false}, // an existing variation keeps its choice
      {2018, 1, 7, true, false, false, true, true},    // employees: the pre-1996 check, ticked
      {2018, 11, 7, true, false, false, true, false},  // non-employees: shown, not ticked
      {2016, 14, 7, true, false, false, true, false},  // before 2017: no split payment
  };
  for (const Caso &c : cases) {
    QObject pre, split;
    split.setProperty("checked", false);
    auto r = TZunCalcolaAnno::Create(c.year);
    r->SetupSplitPaymentCheck(c.tno, c.month, &pre, &split, c.inserting);
    EXPECT_EQ(split.property("visible").toBool(), c.splitShown) << c.year << " " << c.tno << " " << c.month;
    EXPECT_EQ(split.property("enabled").toBool(), c.splitShown) << c.year << " " << c.tno << " " << c.month;
    EXPECT_EQ(split.property("checked").toBool(), c.splitChecked) << c.year << " " << c.tno << " " << c.month;
    EXPECT_EQ(pre.property("visible").toBool(), c.preShown) << c.year << " " << c.tno << " " << c.month;
    EXPECT_EQ(pre.property("checked").toBool(), c.preChecked) << c.year << " " << c.tno << " " << c.month;
  }
}

TEST(ContributiAnno, QueryKeysOfTheYears) {
  EXPECT_EQ(TZunCalcolaAnno::Create(2016)->GetQueryCu(QStringLiteral("QRY_CU_CAP_ACC_SCUOLA")),
            QStringLiteral("QRY_CU_CAP_ACC_SCUOLA"));
  EXPECT_EQ(TZunCalcolaAnno::Create(2017)->GetQueryCu(QStringLiteral("QRY_CU_CAP_ACC_SCUOLA")),
            QStringLiteral("QRY_CU_CAP_ACC_SCUOLA_2017"));
  EXPECT_EQ(TZunCalcolaAnno::Create(2018)->GetQueryContiAmm(QStringLiteral("QRY_CNT_AMM")),
            QStringLiteral("QRY_CNT_AMM"));
  for (int year : {2019, 2025}) {
    auto r = TZunCalcolaAnno::Create(year);
    EXPECT_EQ(r->GetQueryContiAmm(QStringLiteral("QRY_CNT_AMM")), QStringLiteral("QRY_CNT_AMM_VER"));
    try {
      r->GetQueryContiAmm(QStringLiteral("QRY_CNT_ALTRO"));
      ADD_FAILURE() << "no warning";
    } catch (const EMevWarning &e) {
      EXPECT_EQ(e.message(), QStringLiteral("Query non trovata: QRY_CNT_ALTRO"));
    }
  }
}

class ContributiAnnoDb : public CalcDbTest {
protected:
  static constexpr int kCotColl = 1000111;

  void AddPagamentoColl(int id, int month, int cotId, const char *taxable, double rate, const char *dip,
                        const char *amm) {
    Exec(QStringLiteral("INSERT INTO TREGS_REGISTROSTIP (IREGSID, IDWGID, IACOMID, IANFID, IMESID, ICOTID, "
                        "IREGSGRUPPO, IREGSGIORNI, LREGSCALCOLATA, LREGSLIQDAALTRI, ITNOID) "
                        "VALUES (%1, %2, %3, 48, %4, %5, 1, 30, 1, 0, 11)")
             .arg(id)
             .arg(kScuola)
             .arg(kDemoAcom)
             .arg(month)
             .arg(cotId));
    Exec(QStringLiteral("INSERT INTO TVARR_VARRITENUTE (IVARRID, IREGSID, IRICEID, FVARRIMPONIBILEDIP, "
                        "FVARRIMPONIBILEAMM, FVARRALIQUOTADIP, FVARRALIQUOTAAMM, FVARRRITDIP, FVARRRITAMM) "
                        "VALUES (%1, %1, 3, %2, %2, %3, %3, %4, %5)")
             .arg(id)
             .arg(QString::fromLatin1(taxable))
             .arg(rate)
             .arg(QString::fromLatin1(dip))
             .arg(QString::fromLatin1(amm)));
  }
  // The other rows the registration of a payment keeps of the same withholding, with the line's
  // figures: the copy of its variation's whole line and the line of its one item. Neither is a
  // payment of its own.
  void AddCopiePagamento(int id, int month, int cotId) {
    Exec(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, IREGSID) "
                        "VALUES (%1, %2, 48, %3, %4, %5)")
             .arg(id + 10)
             .arg(kDemoAcom)
             .arg(month)
             .arg(cotId)
             .arg(id));
    const QString copia = QStringLiteral(
        "INSERT INTO TVARR_VARRITENUTE (IVARRID, IREGSID, IVARMID, ICOMRID, IRICEID, FVARRIMPONIBILEDIP, "
        "FVARRIMPONIBILEAMM, FVARRALIQUOTADIP, FVARRALIQUOTAAMM, FVARRRITDIP, FVARRRITAMM) SELECT %1, "
        "IREGSID, %2, %3, IRICEID, FVARRIMPONIBILEDIP, FVARRIMPONIBILEAMM, FVARRALIQUOTADIP, "
        "FVARRALIQUOTAAMM, FVARRRITDIP, FVARRRITAMM FROM TVARR_VARRITENUTE WHERE IVARRID = %4");
    Exec(copia.arg(id + 100).arg(id + 10).arg(QStringLiteral("NULL")).arg(id));
    Exec(copia.arg(id + 200).arg(QStringLiteral("NULL")).arg(10001).arg(id));
  }
};

TEST_F(ContributiAnnoDb, AdditionalInpsRecoveredOnThePaymentsFromJuly) {
  SetAnno(2017);
  AddTipoCompenso(kCotColl, 11000, QStringLiteral("Collaborazioni"));
  // 1,000 at 32.72%: 327.20, a third to the collaborator. At 33.23%: 332.30, 110.77 and 221.53.
  AddPagamentoColl(2000001, 6, kCotColl, "1000", 32.72, "109.07", "218.13"); // June: no additional rate due
  AddPagamentoColl(2000002, 7, kCotColl, "1000", 32.72, "109.07", "218.13");
  AddPagamentoColl(2000003, 8, kCotColl, "1000", 32.72, "109.07", "218.13");
  AddCopiePagamento(2000003, 8, kCotColl);                                   // August is still one payment
  AddPagamentoColl(2000004, 9, kCotColl, "1000", 33.23, "110.77", "221.53"); // the payment itself

  struct Caso {
    int recover, chair;
    double inps;
    const char *dip, *amm, *recovered;
  } cases[] = {
      {1, 0, 32.72, "103.40", "206.80", "10.20"}, // two payments of 1.70 and 3.40
      {1, 1, 32.72, "100", "206.80", "6.80"},     // a full chair: the client bears it all
      {0, 0, 32.72, "100", "200", "0"},           // not asked for
      {1, 0, 32.73, "100", "200", "0"},           // no additional rate for this person
  };
  for (const Caso &c : cases) {
    auto person = collaboratore(11, c.inps);
    person->Edit();
    person->FieldByName(QStringLiteral("LACOMCATTEDRA"))->SetAsInteger(c.chair);
    person->Post();
    auto var = riga({{"IVARMID", 0}, {"IMESID", 9}, {"ICOTID", kCotColl}, {"LVARMRECUPEROINPS", c.recover}});
    auto line = righe();
    addRiga(*line, RICE_COD_INPS_OI, 33.23, 33.23, E("1000"));
    line->Edit();
    line->FieldByName(QStringLiteral("FVARRRITDIP"))->SetAsCurrency(E("100"));
    line->FieldByName(QStringLiteral("FVARRRITAMM"))->SetAsCurrency(E("200"));
    line->Post();
    CalcolaAnnoCorrente->CalcRecuperoINPSColl(*var, *person, *line);
    EXPECT_EQ(val(*line, "FVARRRITDIP"), E(c.dip)) << c.recover << c.chair << c.inps;
    EXPECT_EQ(val(*line, "FVARRRITAMM"), E(c.amm)) << c.recover << c.chair << c.inps;
    EXPECT_EQ(val(*line, "FVARRRECUPERO"), E(c.recovered)) << c.recover << c.chair << c.inps;
  }
  // The payments already made are only read.
  EXPECT_EQ(Currency::fromVariant(
                Value(QStringLiteral("SELECT SUM(FVARRRITAMM) FROM TVARR_VARRITENUTE WHERE IVARRID < 2000004"))),
            E("654.39"));
}

TEST_F(ContributiAnnoDb, SeededCollaboratorsRatesOfTheYears) {
  struct Caso {
    int year;
    double uncovered, covered;
  } cases[] = {{2017, 32.72, 24}, {2018, 34.23, 24}, {2021, 34.23, 24},
               {2022, 35.03, 24}, {2025, 35.03, 24}, {2026, 35.03, 24}};
  auto coll = riga({{"ITNOID", 11}});
  for (const Caso &c : cases) {
    SetAnno(c.year);
    TZqQuery q;
    EXPECT_DOUBLE_EQ(TzunCalcola::GetAliquotaCollaboratore(q, false, *coll), c.uncovered) << c.year;
    EXPECT_DOUBLE_EQ(TzunCalcola::GetAliquotaCollaboratore(q, true, *coll), c.covered) << c.year;
  }
}

TEST_F(ContributiAnnoDb, ExEnpalsEnrolmentFrom2022) {
  TZqQueryCollection q;
  SetAnno(2022);
  EXPECT_FALSE(CalcolaAnnoCorrente->IsSoggettoEnpals(q, kDemoAcom));
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET IACOMSOGGENPALS = 2 WHERE IACOMID = %1").arg(kDemoAcom));
  EXPECT_TRUE(CalcolaAnnoCorrente->IsSoggettoEnpals(q, kDemoAcom));
  EXPECT_FALSE(q.Active()); // closed afterwards
  SetAnno(2021);
  EXPECT_FALSE(CalcolaAnnoCorrente->IsSoggettoEnpals(q, kDemoAcom));
}

TEST_F(ContributiAnnoDb, DefaultBudgetProjectFrom2019) {
  SetAnno(2018);
  EXPECT_EQ(CalcolaAnnoCorrente->GetProgettoDefault(), 32);
  SetAnno(2019);
  // The demo school's own budget items out of the way.
  Exec(QStringLiteral("DELETE FROM TVPRO_VOCIPROGETTI"));
  EXPECT_EQ(CalcolaAnnoCorrente->GetProgettoDefault(), -1); // no budget items in the year
  Exec(QStringLiteral("INSERT INTO TAGG_AGGREGATI (IAGGID, IFLSID, SAGGDESCS) VALUES (1000000, 2, 'A')"));
  for (auto [id, code, start] :
       {std::tuple{1000001, "B01", "2019-01-01"}, {1000002, "A02", "2019-03-01"}, {1000003, "A01", "2020-01-01"}})
    Exec(QStringLiteral("INSERT INTO TVPRO_VOCIPROGETTI (IVPROID, IAGGID, SVPROCOD, DSTART) "
                        "VALUES (%1, 1000000, '%2', '%3')")
             .arg(id)
             .arg(QString::fromLatin1(code))
             .arg(QString::fromLatin1(start)));
  EXPECT_EQ(CalcolaAnnoCorrente->GetProgettoDefault(), 1000002); // the first of the year by code
  // The program's own statement, when it gives one.
  TZunCalcolaAnno::SetSqlVociBilancio([] { return QStringLiteral("SELECT 1000001 FROM RDB$DATABASE"); });
  EXPECT_EQ(CalcolaAnnoCorrente->GetProgettoDefault(), 1000001);
  TZunCalcolaAnno::SetSqlVociBilancio(nullptr);
}

} // namespace

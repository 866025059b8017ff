// The collective entry: a variation copied to the employees chosen in one
// transaction (a failure or a stop leaves none of the copies), employees
// queued, advances taken into their variations.
#include "EntryTestSupport.h"
#include "MevCExcept.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqWait.h"
#include "zunMPrenotazione.h"
#include "zunMVarAcc.h"

namespace collettiva_test {

using namespace entrytest;

namespace {

Currency E(const char *text) {
  return Currency::parse(QString::fromLatin1(text));
}

class Collettiva : public EntryTest {
protected:
  // The list of the dialog: one row per payroll record.
  void Lista(TZqClientDataSet &list, std::initializer_list<int> ids) {
    TZqQuery q;
    QStringList in;
    for (int id : ids)
      in << QString::number(id);
    q.SetSQL(QStringLiteral("SELECT ACOM.IACOMID, ACCO.IACCOID, ACCO.FACCONTO, CAST(NULL AS INTEGER) AS IVARMID "
                            "FROM TACOM_COMPENSI ACOM LEFT JOIN TACCO_ACCONTI ACCO ON ACCO.IACOMID = ACOM.IACOMID "
                            "WHERE ACOM.IACOMID IN (%1) ORDER BY ACOM.IACOMID")
                 .arg(in.join(QLatin1Char(','))));
    q.OpenInto(list);
  }
  // The header: the variation being copied.
  void Testata(TZqClientDataSet &header, int varm) {
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT VARM.*, 0 AS ICOSAIUTOID FROM TVARM_VARIAZIONI VARM WHERE IVARMID = %1").arg(varm));
    q.OpenInto(header);
    header.First();
  }
  int Copie(int acom) {
    return Count(
        QStringLiteral("SELECT COUNT(*) FROM TVARM_VARIAZIONI WHERE IACOMID = %1 AND IMESID = 3 AND ICOTID = %2")
            .arg(acom)
            .arg(kFis));
  }
};

// A wait that asks to stop after a number of steps.
class FermaDopo : public TZqWait {
public:
  explicit FermaDopo(int passi) : m_passi(passi) {}
  void StepProgressBar() override {
    if (++m_fatti >= m_passi)
      RequestStop();
    TZqWait::StepProgressBar();
  }

private:
  int m_passi, m_fatti = 0;
};

TEST_F(Collettiva, ACopyToEachChosenEmployeeInOneRun) {
  const int varm = Variazione(kAcom, kFis, 3, "120.00");
  TZqClientDataSet header, list;
  Testata(header, varm);
  Lista(list, {1000001, 1000002, 1000003});
  dmZunPrenotazione->Svuota();
  TZqWait wait;
  ASSERT_TRUE(TzunVarAcc::EseguiCollettiva(TzunVarAcc::CopiaVariazione, header, list, {2, 1, 0}, &wait));
  for (int acom : {1000001, 1000002, 1000003}) {
    EXPECT_EQ(Copie(acom), 1) << acom;
    EXPECT_EQ(
        Cur(QStringLiteral("SELECT SUM(VACR.FVACRLORDO) FROM TVACR_VARCOMPRIGHE VACR JOIN TVARM_VARIAZIONI VARM ON "
                           "VARM.IVARMID = VACR.IVARMID WHERE VARM.IACOMID = %1 AND VARM.IMESID = 3")
                .arg(acom)),
        E("120.00"));
  }
  EXPECT_EQ(dmZunPrenotazione->Count(), 3);
  EXPECT_EQ(wait.Position(), 3);
  EXPECT_EQ(wait.Maximum(), 3);
}

TEST_F(Collettiva, AFailureOrAStopLeavesNoneOfTheCopies) {
  const int varm = Variazione(kAcom, kFis, 3, "120.00");
  TZqClientDataSet header;
  Testata(header, varm);
  struct Caso {
    const char *name;
    bool guasto; // the third copy is refused by the database
    int fermaDopo;
  };
  for (const Caso &c : {Caso{"refused third copy", true, 100}, Caso{"stop after the second", false, 2}}) {
    TZqClientDataSet list;
    Lista(list, {1000001, 1000002, 1000003, 1000004});
    if (c.guasto) {
      // A payroll record that does not exist: the database refuses its copy.
      list.SetRecNo(3);
      list.Edit();
      list.FieldByName(QStringLiteral("IACOMID"))->SetAsInteger(999);
      list.Post();
    }
    FermaDopo wait(c.fermaDopo);
    EXPECT_ANY_THROW(TzunVarAcc::EseguiCollettiva(TzunVarAcc::CopiaVariazione, header, list, {0, 1, 2, 3}, &wait))
        << c.name;
    for (int acom : {1000001, 1000002, 1000003, 1000004})
      EXPECT_EQ(Copie(acom), 0) << c.name << " " << acom;
  }
}

TEST_F(Collettiva, QueuingCopiesNothing) {
  const int varm = Variazione(kAcom, kFis, 3, "120.00");
  TZqClientDataSet header, list;
  Testata(header, varm);
  Lista(list, {1000001, 1000002, 1000003});
  dmZunPrenotazione->Svuota();
  ASSERT_TRUE(TzunVarAcc::EseguiCollettiva(TzunVarAcc::Prenota, header, list, {2, 1, 0}, nullptr));
  dmZunPrenotazione->Aggiungi(kAcom); // the window adds its own employee last
  EXPECT_EQ(dmZunPrenotazione->Count(), 4);
  for (int acom : {1000001, 1000002, 1000003})
    EXPECT_EQ(Copie(acom), 0);
}

TEST_F(Collettiva, AdvancesGoIntoTheVariationsOfTheMonth) {
  // Two employees with a FIS variation of March carrying the advance item, one without a variation.
  const int v1 = Variazione(1000001, kFis, 3, "300.00");
  Voce(v1, 2, "0.00");
  Exec(QStringLiteral("UPDATE TVACR_VARCOMPRIGHE SET LVACRACCONTO = 1 WHERE IVARMID = %1 AND ICOMRID = 2").arg(v1));
  const int v2 = Variazione(1000002, kFis, 3, "200.00");
  Voce(v2, 2, "0.00");
  Exec(QStringLiteral("UPDATE TVACR_VARCOMPRIGHE SET LVACRACCONTO = 1 WHERE IVARMID = %1 AND ICOMRID = 2").arg(v2));
  ASSERT_TRUE(TzunVarAcc::SalvaAcconto(1000001, kFis, 2, E("80.00")));
  ASSERT_TRUE(TzunVarAcc::SalvaAcconto(1000002, kFis, 2, E("50.00")));
  ASSERT_TRUE(TzunVarAcc::SalvaAcconto(1000003, kFis, 2, E("70.00")));
  TZqClientDataSet list;
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT ACCO.IACOMID, ACCO.IACCOID, ACCO.FACCONTO, CAST(NULL AS INTEGER) AS IVARMID FROM "
                          "TACCO_ACCONTI ACCO WHERE ACCO.ICOTID = %1 AND ACCO.IMESID = 2 ORDER BY ACCO.IACOMID")
               .arg(kFis));
  q.OpenInto(list);
  TzunVarAcc::FiltraAcconti(list, kFis, 3);
  ASSERT_EQ(list.RecordCount(), 2); // the employee without a variation is not listed
  TZqClientDataSet header;
  Testata(header, v1);
  ASSERT_TRUE(TzunVarAcc::EseguiCollettiva(TzunVarAcc::Acconti, header, list, {0, 1}, nullptr));
  const QString item = QStringLiteral("SELECT FVACRLORDO FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 AND ICOMRID = 2");
  EXPECT_EQ(Cur(item.arg(v1)), E("80.00"));
  EXPECT_EQ(Cur(item.arg(v2)), E("50.00"));
  EXPECT_EQ(Count(QStringLiteral("SELECT IVARMID FROM TACCO_ACCONTI WHERE IACOMID = 1000001")), v1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COALESCE(IVARMID, 0) FROM TACCO_ACCONTI WHERE IACOMID = 1000003")), 0);
}

} // namespace

} // namespace collettiva_test

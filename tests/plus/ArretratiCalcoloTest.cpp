// The arrears of a renewal on the embedded database: months registered by
// the basic-pay modules as the payslip run registers them under the old
// amounts, then a renewed agreement table; each registered row recomputed by
// the arrears calculator gives the due gross, worked out here by hand.
#include "AppTest.h"
#include "MevCExcept.h"
#include "PavenoTest.h"
#include "RegistroMese.h"
#include "ZqClassRegistry.h"
#include "ZqConnection.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqTransaction.h"
#include "ZunUUtil.h"
#include "zunCCCNL.h"
#include "zunCContesto.h"
#include "zunFPlusQar.h"
#include "zunMPlusCalcola.h"
#include "zunRPlusVape.h"
#include "zunUAnnoTemporaneo.h"
#include "zunUPlusArrCalc.h"

#include <QPushButton>
#include <memory>
#include <ostream>

#include "QStringPrinter.h"

namespace arretrati_calcolo_test {

using namespace Qt::StringLiterals;

namespace {

using namespace registro;

constexpr int kPieno = 1000001;    // tenured teacher, qualification 3, 18 of 18 hours
constexpr int kParziale = 1000012; // fixed-term teacher, qualification 3, 12 of 18 hours
constexpr int kTabella = 1000000;

class ArretratiCalcolo : public AppDemoYearTest {
protected:
  void SetUp() override {
    AppDemoYearTest::SetUp();
    if (HasFatalFailure())
      return;
    SvuotaRegistro();
    module = std::make_unique<TdmZunPlusCalcola>();
    // The fixed-term teacher serves 12 of the chair's 18 hours.
    Exec(u"UPDATE TACOM_COMPENSI SET IACOMOREPREVISTE = 18 WHERE IACOMID = %1"_s.arg(kParziale));
    // Paid under the old amounts: 24,000.00 a year for qualification 3,
    // 2,000.00 a month whole, two thirds of it for 12 of 18 hours.
    for (int month : {1, 2, 3}) {
      Registro::Stipendio(kPieno, month, {{10001, "2000.00"}});
      Registro::Stipendio(kParziale, month, {{10001, "1333.33"}});
    }
  }
  void TearDown() override {
    TfrZunPlusVape::Release();
    module.reset();
    if (CCNLCorrente)
      CCNLCorrente->SetTabellaScelta(0);
    AppDemoYearTest::TearDown();
  }
  // The renewal: a table in force from 1 January 2025 with the yearly salary
  // of each qualification.
  static void Rinnovo(std::initializer_list<std::pair<int, const char *>> salaries) {
    Exec(u"INSERT INTO TCCNT_CCNLTABELLE (ICCNTID, SCCNTDESC, DSTART) VALUES (%1, 'Rinnovo', '2025-01-01')"_s.arg(
        kTabella));
    Exec(u"INSERT INTO TCCNA_CCNLCOLONNE (ICCNAID, ICCNTID, ICOMRID, ICCNAANZIANITADA, ICCNAANZIANITAA) "
         "VALUES (%1, %1, 10001, 0, 99)"_s.arg(kTabella));
    int id = kTabella;
    for (const auto &[qar, amount] : salaries)
      Exec(u"INSERT INTO TCCNL_CCNLIMPORTI (ICCNLID, ICCNAID, IQARID, FCCNLIMPORTO, ICOMRID, ICCNTID) "
           "VALUES (%1, %2, %3, %4, 10001, %2)"_s.arg(id++)
               .arg(kTabella)
               .arg(qar)
               .arg(QString::fromLatin1(amount)));
  }
  // The due gross of an item of the person's registered month.
  QString Dovuto(int acom, int month, int item = 10001) {
    auto row =
        Leggi(u"SELECT * FROM TREGS_REGISTROSTIP WHERE IACOMID = %1 AND IMESID = %2 AND ICOTID = 10001"_s.arg(acom).arg(
            month));
    EXPECT_EQ(1, row->RecordCount());
    TfrZunPlusVape &calc = TfrZunPlusVape::CreateForVariazione(*row);
    calc.CalcVoci(*module);
    for (calc.Voci().First(); !calc.Voci().Eof(); calc.Voci().Next())
      if (calc.Voci().FieldByName(u"ICOMRID"_s)->AsInteger() == item)
        return calc.Voci().FieldByName(u"FVACRLORDO"_s)->AsCurrency().toString(2);
    return u"-"_s;
  }
  static QString Ricevuto(int acom, int month) {
    return Currency::fromVariant(
               Scalar(u"SELECT VACR.FVACRLORDO FROM TVACR_VARCOMPRIGHE VACR JOIN TREGS_REGISTROSTIP REGS ON "
                      "REGS.IREGSID = VACR.IREGSID WHERE REGS.IACOMID = %1 AND REGS.IMESID = %2 AND VACR.ICOMRID = "
                      "10001"_s.arg(acom)
                          .arg(month)))
        .toString(2);
  }
  static void Corrispondenza(std::initializer_list<std::pair<int, int>> rows) {
    TZqClientDataSet ds;
    ds.AddFieldDef(u"OLD_IQARID"_s, TZqFieldType::Integer);
    ds.AddFieldDef(u"NEW_IQARID"_s, TZqFieldType::Integer);
    ds.CreateDataSet();
    for (const auto &[from, to] : rows) {
      ds.Append();
      ds.FieldByName(u"OLD_IQARID"_s)->SetAsInteger(from);
      ds.FieldByName(u"NEW_IQARID"_s)->SetAsInteger(to);
      ds.Post();
    }
    TZqQuery q;
    TZunUtil::SaveCdsToDb(ds, q, 0, TdmZunPlusCalcola::IYXARID_QUALIFICHE);
  }
  std::unique_ptr<TdmZunPlusCalcola> module;
};

// 26,400.00 a year is 2,200.00 a month whole; 12 of 18 hours is two thirds of
// it: 26,400.00 x 30 / 360 x 720 / 60 / 18 = 1,466.666... -> 1,466.67.
TEST_F(ArretratiCalcolo, RegisteredMonthsAreDueUnderTheRenewedTable) {
  Rinnovo({{3, "26400"}});
  for (int month : {1, 2, 3}) {
    SCOPED_TRACE(month);
    EXPECT_EQ(u"2000.00"_s, Ricevuto(kPieno, month));
    EXPECT_EQ(u"2200.00"_s, Dovuto(kPieno, month));
    EXPECT_EQ(u"1333.33"_s, Ricevuto(kParziale, month));
    EXPECT_EQ(u"1466.67"_s, Dovuto(kParziale, month));
  }
}

// Qualification 3 replaced by 2 (27,600.00 a year: 2,300.00 a month); the
// conversion takes effect on the next calculation once the table is reloaded,
// and a correspondence to 0 keeps the old qualification.
TEST_F(ArretratiCalcolo, AConvertedQualificationIsPaidAtItsSuccessorsAmount) {
  Rinnovo({{3, "26400"}, {2, "27600"}});
  Corrispondenza({{3, 2}});
  EXPECT_EQ(u"2300.00"_s, Dovuto(kPieno, 1));
  Corrispondenza({{3, 0}});
  EXPECT_EQ(u"2300.00"_s, Dovuto(kPieno, 1)); // the table stays loaded
  module->LoadQualifiche(true);
  EXPECT_EQ(u"2200.00"_s, Dovuto(kPieno, 1));
}

TEST_F(ArretratiCalcolo, AnUnreadableQualificationTableStopsTheCalculation) {
  Rinnovo({{3, "26400"}});
  Corrispondenza({{3, 2}});
  Exec(u"UPDATE TYXAR_XMLARCHIVIO SET BYXARXMLFILE = 'rovinato' WHERE IYXARID = 11001"_s);
  try {
    Dovuto(kPieno, 1);
    FAIL() << "calculated on an unreadable table";
  } catch (const EMevCalcola &e) {
    EXPECT_TRUE(e.message().startsWith(u"Impossibile leggere la tabella di corrispondenza delle qualifiche"_s))
        << e.message().toStdString();
  }
  EXPECT_FALSE(module->cdsPlusQar->Active());
  // With no stored table at all nothing is converted.
  Exec(u"DELETE FROM TYXAR_XMLARCHIVIO WHERE IYXARID = 11001"_s);
  EXPECT_EQ(u"2200.00"_s, Dovuto(kPieno, 1));
}

TEST_F(ArretratiCalcolo, ARowWithoutPeriodsIsRefusedNamingPersonAndMonth) {
  Rinnovo({{3, "26400"}});
  Exec(u"DELETE FROM TVAPE_PERIODIVAR WHERE IREGSID IN (SELECT IREGSID FROM TREGS_REGISTROSTIP WHERE IACOMID = %1 "
       "AND IMESID = 2)"_s.arg(kPieno));
  try {
    Dovuto(kPieno, 2);
    FAIL() << "accepted";
  } catch (const EMevCalcola &e) {
    EXPECT_TRUE(e.message().contains(u"dipendente %1, mese 2"_s.arg(kPieno))) << e.message().toStdString();
  }
}

// A past year's job runs in that year and the office's year is back afterwards,
// also when the job fails.
TEST_F(ArretratiCalcolo, TheYearIsSwitchedForAJobAndPutBackAfterAFailure) {
  try {
    TzunAnnoTemporaneo anno(2024);
    EXPECT_EQ(2024, zunAnnoCorrente());
    EXPECT_EQ(55, AnnoFinanziarioCorrente->Id());
    throw EMevWarning(u"interrotto"_s);
  } catch (const EMevWarning &) {
  }
  EXPECT_EQ(2025, zunAnnoCorrente());
  EXPECT_EQ(56, AnnoFinanziarioCorrente->Id());
}

// "Qualifiche": a correspondence added in the dialog and confirmed with OK is
// used by the next calculation without a restart.
TEST_F(ArretratiCalcolo, TheQualificationDialogsTableIsUsedByTheNextCalculation) {
  Rinnovo({{3, "26400"}, {2, "27600"}});
  EXPECT_EQ(u"2200.00"_s, Dovuto(kPieno, 1));
  TfmZunPlusQar::Register();
  std::unique_ptr<TfmZunPlusQar> dlg(qobject_cast<TfmZunPlusQar *>(zqCreateByClassName(u"TfmZunPlusQar"_s)));
  ASSERT_TRUE(dlg);
  EXPECT_EQ(u"Corrispondenza qualifiche"_s, dlg->windowTitle());
  dlg->show();
  TZqClientDataSet &rows = dlg->Dati();
  EXPECT_TRUE(rows.IsEmpty());
  rows.Append();
  rows.FieldByName(u"OLD_IQARID"_s)->SetAsInteger(3);
  rows.FieldByName(u"NEW_IQARID"_s)->SetAsInteger(2);
  rows.Post();
  EXPECT_FALSE(rows.FieldByName(u"NEW_QARDESC"_s)->AsString().isEmpty());
  dlg->buOK->click();
  EXPECT_EQ(u"2300.00"_s, Dovuto(kPieno, 1));
}

// A stored table that cannot be read is said when the dialog opens, and
// closing it leaves the stored table as it was.
TEST_F(ArretratiCalcolo, TheQualificationDialogStoresNothingOverAnUnreadableTable) {
  Corrispondenza({{3, 2}});
  Exec(u"UPDATE TYXAR_XMLARCHIVIO SET BYXARXMLFILE = 'rovinato' WHERE IYXARID = 11001"_s);
  TZqMessageScript script;
  script.Answer(IDOK);
  auto dlg = std::make_unique<TfmZunPlusQar>();
  dlg->show();
  ASSERT_EQ(1, script.Asked().size());
  EXPECT_TRUE(script.Asked().first().startsWith(u"Impossibile leggere la tabella di corrispondenza"_s));
  dlg->buOK->click();
  EXPECT_EQ(
      u"rovinato"_s,
      Scalar(u"SELECT CAST(BYXARXMLFILE AS VARCHAR(20)) FROM TYXAR_XMLARCHIVIO WHERE IYXARID = 11001"_s).toString());
}

class ArretratiGriglia : public ArretratiCalcolo {
protected:
  std::unique_ptr<TzunPlusArrCalcolo> Griglia(int acom, int anno = 2025) {
    auto g = std::make_unique<TzunPlusArrCalcolo>();
    g->SetAnno(anno);
    g->SetPeriodo(anno, 1);
    auto p = Leggi(u"SELECT ACOM.IACOMID, ANAPER.IANAID, ACOM.IANAPERID FROM TACOM_COMPENSI ACOM JOIN "
                   "TANAPER_PERSONALE ANAPER ON ANAPER.IANAPERID = ACOM.IANAPERID WHERE ACOM.IACOMID = %1"_s.arg(acom));
    g->SetPersona(
        {acom, p->FieldByName(u"IANAID"_s)->AsInteger(), p->FieldByName(u"IANAPERID"_s)->AsInteger(), u"Prova"_s});
    return g;
  }
  // "month received due difference" of a column, then its sum of differences.
  static QStringList Colonna(TzunPlusArrCalcolo &g, const QString &x) {
    QStringList out;
    TZqClientDataSet &grid = g.Griglia();
    for (grid.First(); !grid.Eof(); grid.Next())
      out << u"%1 %2 %3 %4"_s.arg(grid.FieldByName(u"IMESID"_s)->AsInteger())
                 .arg(grid.FieldByName(x + u"_A"_s)->AsCurrency().toString(2),
                      grid.FieldByName(x + u"_D"_s)->AsCurrency().toString(2),
                      grid.FieldByName(x + u"_DIFF"_s)->AsCurrency().toString(2));
    out << TzunPlusArrCalcolo::Somma(grid, x + u"_DIFF"_s).toString(2);
    return out;
  }
};

// A correspondence to a qualification that does not exist stops the
// calculation naming it; mended in the database meanwhile (another desk, a
// copy put back), the next calculation of the session uses it: qualification
// 2, 27,600.00 a year, is due 2,300.00 a month, 300.00 more than received.
TEST_F(ArretratiGriglia, ACorrespondenceMendedInTheDatabaseIsUsedByTheNextRun) {
  Rinnovo({{3, "26400"}, {2, "27600"}});
  Corrispondenza({{3, 99}});
  auto g = Griglia(kPieno);
  try {
    g->Ricalcola();
    FAIL() << "calculated with an unknown qualification";
  } catch (const EMevCalcola &e) {
    EXPECT_EQ(u"Arretrati di Prova, mese 1: qualifica 99 sconosciuta."_s, e.message());
  }
  Corrispondenza({{3, 2}});
  auto again = Griglia(kPieno);
  ASSERT_NO_THROW(again->Ricalcola());
  EXPECT_EQ((QStringList{u"1 2000.00 2300.00 300.00"_s, u"2 2000.00 2300.00 300.00"_s, u"3 2000.00 2300.00 300.00"_s,
                         u"900.00"_s}),
            Colonna(*again, u"STIPENDIO"_s));
}

// Received 2,000.00 and 1,333.33 a month, due 2,200.00 and 1,466.67: 200.00
// and 133.34 a month, 600.00 and 400.02 over the three months; no one-off
// outside 2024, no strike. The pair is cached under ARR56/ART56.
TEST_F(ArretratiGriglia, ReceivedDueAndDifferencesOfThreeRegisteredMonths) {
  Rinnovo({{3, "26400"}});
  auto full = Griglia(kPieno);
  full->Ricalcola();
  EXPECT_EQ((QStringList{u"1 2000.00 2200.00 200.00"_s, u"2 2000.00 2200.00 200.00"_s, u"3 2000.00 2200.00 200.00"_s,
                         u"600.00"_s}),
            Colonna(*full, u"STIPENDIO"_s));
  EXPECT_EQ(u"600.00"_s, full->TotaleArr().toString(2));
  EXPECT_EQ(0, full->ModoUnaTantum());
  auto part = Griglia(kParziale);
  part->Ricalcola();
  EXPECT_EQ((QStringList{u"1 1333.33 1466.67 133.34"_s, u"2 1333.33 1466.67 133.34"_s, u"3 1333.33 1466.67 133.34"_s,
                         u"400.02"_s}),
            Colonna(*part, u"STIPENDIO"_s));
  EXPECT_FALSE(part->Totali().FieldByName(u"MODIFICA_MANUALE"_s)->AsBoolean());

  // Read back from the cache in a fresh grid, without recalculating.
  Exec(u"DELETE FROM TCCNL_CCNLIMPORTI"_s);
  auto again = Griglia(kParziale);
  ASSERT_TRUE(again->CaricaCds());
  EXPECT_EQ(u"400.02"_s, TzunPlusArrCalcolo::Somma(again->Griglia(), u"TOTALE_DIFF"_s).toString(2));
}

// "Calcola tutti" keeps for its run what every person reads alike (the table
// in force each month, the rates and grids of each legal position, the line
// sets): in one run the tenured and the fixed-term part-time teacher still get
// their own figures. Once the run is over a renewal entered meanwhile is found
// by the next calculation: 2,200.00 due a month against 2,000.00 received.
TEST_F(ArretratiGriglia, ARunKeepsTheTablesInForceOnlyUntilItEnds) {
  {
    // No table yet: each person's months are named, never paid as 0, however
    // often the run meets them.
    TzunPlusArrCalcolo::Lotto lotto;
    for (int acom : {kPieno, kParziale, kPieno}) {
      auto g = Griglia(acom);
      try {
        g->Ricalcola();
        ADD_FAILURE() << "calculated without a table";
      } catch (const EZqException &e) {
        EXPECT_TRUE(e.message().contains(u"nessuna tabella CCNL in vigore a gennaio 2025"_s))
            << e.message().toStdString();
      }
      EXPECT_FALSE(g->Griglia().Active());
    }
  }
  Rinnovo({{3, "26400"}});
  {
    TzunPlusArrCalcolo::Lotto lotto;
    auto full = Griglia(kPieno);
    full->Ricalcola();
    EXPECT_EQ((QStringList{u"1 2000.00 2200.00 200.00"_s, u"2 2000.00 2200.00 200.00"_s, u"3 2000.00 2200.00 200.00"_s,
                           u"600.00"_s}),
              Colonna(*full, u"STIPENDIO"_s));
    auto part = Griglia(kParziale);
    part->Ricalcola();
    EXPECT_EQ((QStringList{u"1 1333.33 1466.67 133.34"_s, u"2 1333.33 1466.67 133.34"_s, u"3 1333.33 1466.67 133.34"_s,
                           u"400.02"_s}),
              Colonna(*part, u"STIPENDIO"_s));
  }
}

// A second table in force from 1 March 2025, 27,000.00 a year: 2,250.00 a
// month whole and 27,000.00 x 30 / 360 x 12 / 18 = 1,500.00 for 12 of 18
// hours. The tables a run keeps give each month the table in force in it, as
// a person calculated alone gets: January and February under the first
// table (200.00 and 133.34 a month), March under the second (250.00 and
// 166.67), 650.00 and 433.35 in all.
TEST_F(ArretratiGriglia, ARunGivesEachMonthItsTableAsAPersonCalculatedAloneGets) {
  Rinnovo({{3, "26400"}});
  const int marzo = kTabella + 10;
  Exec(u"INSERT INTO TCCNT_CCNLTABELLE (ICCNTID, SCCNTDESC, DSTART) VALUES (%1, 'Marzo', '2025-03-01')"_s.arg(marzo));
  Exec(u"INSERT INTO TCCNA_CCNLCOLONNE (ICCNAID, ICCNTID, ICOMRID, ICCNAANZIANITADA, ICCNAANZIANITAA) "
       "VALUES (%1, %1, 10001, 0, 99)"_s.arg(marzo));
  Exec(u"INSERT INTO TCCNL_CCNLIMPORTI (ICCNLID, ICCNAID, IQARID, FCCNLIMPORTO, ICOMRID, ICCNTID) "
       "VALUES (%1, %1, 3, 27000, 10001, %1)"_s.arg(marzo));
  const QStringList pieno{u"1 2000.00 2200.00 200.00"_s, u"2 2000.00 2200.00 200.00"_s, u"3 2000.00 2250.00 250.00"_s,
                          u"650.00"_s};
  const QStringList parziale{u"1 1333.33 1466.67 133.34"_s, u"2 1333.33 1466.67 133.34"_s,
                             u"3 1333.33 1500.00 166.67"_s, u"433.35"_s};
  {
    TzunPlusArrCalcolo::Lotto lotto;
    for (int acom : {kPieno, kParziale, kPieno}) {
      SCOPED_TRACE(acom);
      auto g = Griglia(acom);
      g->Ricalcola();
      EXPECT_EQ(acom == kPieno ? pieno : parziale, Colonna(*g, u"STIPENDIO"_s));
    }
  }
  for (int acom : {kParziale, kPieno}) {
    SCOPED_TRACE(acom);
    auto g = Griglia(acom);
    g->Ricalcola();
    EXPECT_EQ(acom == kPieno ? pieno : parziale, Colonna(*g, u"STIPENDIO"_s));
  }
}

// A run stores each person as soon as it is calculated: another desk finds
// the tenured teacher's grid and totals while the run is still going, and the
// part-time teacher, whose February has lost its periods, fails storing
// nothing and undoing no one; the run goes on with the next person.
TEST_F(ArretratiGriglia, ARunStoresEachPersonForTheOtherDesksAsSoonAsDone) {
  Rinnovo({{3, "26400"}});
  Exec(u"DELETE FROM TVAPE_PERIODIVAR WHERE IREGSID IN (SELECT IREGSID FROM TREGS_REGISTROSTIP WHERE IACOMID = %1 "
       "AND IMESID = 2)"_s.arg(kParziale));
  TZqConnection other;
  other.Open(Db(), paveno::test::DbUser(), paveno::test::DbPassword());
  auto cached = [&other](int anaId) {
    TZqQuery q(&other);
    q.SetSQL(u"SELECT COUNT(*) FROM TANABLOB_DATIPERSONA WHERE IANAID = :IANAID AND IYAPPID = 29"_s);
    q.SetParam(u"IANAID"_s, anaId);
    q.Exec();
    return q.Next() ? q.Value(0).toInt() : -1;
  };
  {
    TzunPlusArrCalcolo::Lotto lotto;
    auto full = Griglia(kPieno);
    full->Ricalcola();
    EXPECT_EQ(2, cached(full->GetPersona().anaId));
    auto part = Griglia(kParziale);
    EXPECT_THROW(part->Ricalcola(), EMevCalcola);
    EXPECT_EQ(0, cached(part->GetPersona().anaId));
    EXPECT_EQ(2, cached(full->GetPersona().anaId));
    auto again = Griglia(kPieno);
    again->Ricalcola();
    EXPECT_EQ(u"600.00"_s, again->TotaleArr().toString(2));
    EXPECT_EQ(2, cached(again->GetPersona().anaId));
  }
  EXPECT_FALSE(TZqTransaction::InTransaction());
  auto back = Griglia(kPieno);
  ASSERT_TRUE(back->CaricaCds());
  EXPECT_EQ(u"600.00"_s, TzunPlusArrCalcolo::TotaleArr(back->Griglia(), back->Totali()).toString(2));
}

// A table lower than what was paid gives no negative difference; a hand edit
// of a due cell recomputes the row and marks the totals; a negative cell is
// refused and the row keeps its value.
TEST_F(ArretratiGriglia, HandEditsNegativeCellsAndALowerTable) {
  Rinnovo({{3, "22800"}}); // 1,900.00 a month: less than the 2,000.00 paid
  auto g = Griglia(kPieno);
  g->Ricalcola();
  EXPECT_EQ(
      (QStringList{u"1 2000.00 1900.00 0.00"_s, u"2 2000.00 1900.00 0.00"_s, u"3 2000.00 1900.00 0.00"_s, u"0.00"_s}),
      Colonna(*g, u"STIPENDIO"_s));
  TZqClientDataSet &grid = g->Griglia();
  grid.First();
  grid.Edit();
  grid.FieldByName(u"STIPENDIO_D"_s)->SetAsCurrency(Currency::parse(u"2150"_s));
  grid.Post();
  EXPECT_EQ(u"150.00"_s, grid.FieldByName(u"TOTALE_DIFF"_s)->AsCurrency().toString(2));
  EXPECT_TRUE(g->Totali().FieldByName(u"MODIFICA_MANUALE"_s)->AsBoolean());
  EXPECT_TRUE(g->IsModificato());
  grid.Next();
  grid.Edit();
  grid.FieldByName(u"STIPENDIO_D"_s)->SetAsCurrency(Currency::parse(u"-5"_s));
  EXPECT_THROW(grid.Post(), EMevWarning);
  grid.Cancel();
  EXPECT_EQ(u"1900.00"_s, grid.FieldByName(u"STIPENDIO_D"_s)->AsCurrency().toString(2));
  g->SalvaCds();
  auto again = Griglia(kPieno);
  ASSERT_TRUE(again->CaricaCds());
  EXPECT_EQ(u"150.00"_s, TzunPlusArrCalcolo::TotaleArr(again->Griglia(), again->Totali()).toString(2));
  EXPECT_TRUE(again->Totali().FieldByName(u"MODIFICA_MANUALE"_s)->AsBoolean());
}

// The arrears total: differences plus one-off amounts less the strike and the
// IVC already paid, never below 0.
TEST(ArretratiTotale, DifferencesOneOffStrikeAndIvcAbsorbed) {
  struct Caso {
    const char *diff, *rpd, *cia, *sciopero, *ivc, *totale;
  } casi[] = {
      {"120", "0", "0", "0", "80", "40.00"},   {"120", "0", "0", "0", "150", "0.00"},
      {"600", "300", "0", "50", "", "850.00"}, {"30", "0", "0", "50", "", "0.00"},
      {"30", "0", "10", "50", "0", "0.00"},
  };
  for (const Caso &c : casi) {
    TZqClientDataSet grid, totals;
    grid.AddFieldDef(u"TOTALE_DIFF"_s, TZqFieldType::Currency);
    grid.CreateDataSet();
    grid.Append();
    grid.FieldByName(u"TOTALE_DIFF"_s)->SetAsCurrency(Currency::parse(QString::fromLatin1(c.diff)));
    grid.Post();
    for (const char *n : {"RPD_UNATANTUM", "CIA_UNATANTUM", "SCIOPERO"})
      totals.AddFieldDef(QString::fromLatin1(n), TZqFieldType::Currency);
    if (*c.ivc)
      totals.AddFieldDef(u"IVC_RECUPERO"_s, TZqFieldType::Currency);
    totals.CreateDataSet();
    totals.Append();
    totals.FieldByName(u"RPD_UNATANTUM"_s)->SetAsCurrency(Currency::parse(QString::fromLatin1(c.rpd)));
    totals.FieldByName(u"CIA_UNATANTUM"_s)->SetAsCurrency(Currency::parse(QString::fromLatin1(c.cia)));
    totals.FieldByName(u"SCIOPERO"_s)->SetAsCurrency(Currency::parse(QString::fromLatin1(c.sciopero)));
    if (*c.ivc)
      totals.FieldByName(u"IVC_RECUPERO"_s)->SetAsCurrency(Currency::parse(QString::fromLatin1(c.ivc)));
    totals.Post();
    EXPECT_EQ(QString::fromLatin1(c.totale), TzunPlusArrCalcolo::TotaleArr(grid, totals).toString(2))
        << c.diff << " " << c.ivc;
  }
}

} // namespace

namespace {

// The one-off of 2024 by the appointments of the year's rows: a month of
// January to August under a tenured or annual appointment (legal position 1
// or 2) gives mode 3; otherwise August under positions 3 to 6 mode 2; otherwise
// June under position 7 mode 1; temporary substitutes and every other year
// none. A month with two rows counts under the higher of them.
TEST(ArretratiUnaTantum, ModesOf2024ByTheAppointmentsOfTheMonths) {
  struct Caso {
    const char *nome;
    int anno;
    QList<QPair<int, int>> righe; // month, legal position
    int modo;
  } casi[] = {
      {"di ruolo a marzo", 2024, {{3, 1}}, 3},
      {"di ruolo ad agosto dopo giugno a 7", 2024, {{6, 7}, {8, 2}}, 3},
      {"di ruolo solo a settembre", 2024, {{9, 1}, {6, 7}}, 1},
      {"agosto a 4", 2024, {{8, 4}}, 2},
      {"agosto a 4 batte giugno a 7", 2024, {{6, 7}, {8, 3}}, 2},
      {"due righe ad agosto", 2024, {{8, 7}, {8, 6}}, 2},
      {"giugno a 7", 2024, {{6, 7}, {7, 7}}, 1},
      {"7 solo ad agosto", 2024, {{8, 7}}, 0},
      {"luglio a 4", 2024, {{7, 4}}, 0},
      {"supplente temporaneo", 2024, {{3, 8}, {6, 8}, {8, 8}}, 0},
      {"altro anno", 2025, {{3, 1}, {6, 7}, {8, 4}}, 0},
  };
  for (const Caso &c : casi)
    EXPECT_EQ(c.modo, TzunPlusArrCalcolo::ModoUnaTantum(c.anno, c.righe)) << c.nome;
}

} // namespace

} // namespace arretrati_calcolo_test

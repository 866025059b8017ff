// "Arretrati 2025" as the office uses it: the window opened by its class
// name, the person chosen in the list, the arrears page computing the
// registered months under the renewed table, a strike deduction typed in, the
// "MODIFICATO MANUALMENTE" mark and "Salva" storing it for the next opening.
#include "AppTest.h"
#include "RegistroMese.h"
#include "TypeInto.h"
#include "ZqClassRegistry.h"
#include "ZqDBCtrls.h"
#include "ZqDBGrid.h"
#include "ZqDataSet.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqWait.h"
#include "zunCCCNL.h"
#include "zunFPlusArr.h"
#include "zunMPlusCalcola.h"
#include "zunRPlusArrCalc.h"
#include "zunRPlusVape.h"
#include "zunUPlusArrCalc.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <memory>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os) {
  *os << '"' << text.toStdString() << '"';
}

using namespace Qt::StringLiterals;

namespace {

using namespace registro;

constexpr int kPieno = 1000001;

class ArretratiFinestra : public AppDemoYearTest {
protected:
  void SetUp() override {
    AppDemoYearTest::SetUp();
    if (HasFatalFailure())
      return;
    SvuotaRegistro();
    module = std::make_unique<TdmZunPlusCalcola>();
    for (int month : {1, 2, 3})
      Registro::Stipendio(kPieno, month, {{10001, "2000.00"}});
    // The renewal: 26,400.00 a year for qualification 3 from 1 January 2025.
    Exec(u"INSERT INTO TCCNT_CCNLTABELLE (ICCNTID, SCCNTDESC, DSTART) VALUES (1000000, 'Rinnovo', '2025-01-01')"_s);
    Exec(u"INSERT INTO TCCNA_CCNLCOLONNE (ICCNAID, ICCNTID, ICOMRID, ICCNAANZIANITADA, ICCNAANZIANITAA) "
         "VALUES (1000000, 1000000, 10001, 0, 99)"_s);
    Exec(u"INSERT INTO TCCNL_CCNLIMPORTI (ICCNLID, ICCNAID, IQARID, FCCNLIMPORTO, ICOMRID, ICCNTID) "
         "VALUES (1000000, 1000000, 3, 26400, 10001, 1000000)"_s);
    TfmZunPlusArr::Register();
  }
  void TearDown() override {
    window.reset();
    TfrZunPlusVape::Release();
    module.reset();
    if (CCNLCorrente)
      CCNLCorrente->SetTabellaScelta(0);
    AppDemoYearTest::TearDown();
  }
  std::unique_ptr<TfmZunPlusArr> window;
  std::unique_ptr<TdmZunPlusCalcola> module;
};

// Three months of 200.00 each: 600,00 of arrears; a strike deduction of 50,00
// typed in leaves 550,00 and marks the totals as changed by hand.
TEST_F(ArretratiFinestra, TheYearsWindowShowsTheArrearsAndKeepsAHandEdit) {
  window.reset(qobject_cast<TfmZunPlusArr *>(zqCreateByClassName(u"TfmZunPlusArr2025"_s, nullptr)));
  ASSERT_TRUE(window);
  EXPECT_EQ(u"Arretrati 2025"_s, window->windowTitle());
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  TZqClientDataSet *list = window->frLista->MainDataSet();
  ASSERT_TRUE(list->Active());
  ASSERT_TRUE(list->Locate(u"IACOMID"_s, kPieno));
  window->pcPagine->setCurrentIndex(1);
  TfrZunPlusArrCalc &grid = *window->frCalc;
  EXPECT_EQ(u"6.000,00"_s, grid.Testo(u"STIPENDIO_SA"_s));
  EXPECT_EQ(u"6.600,00"_s, grid.Testo(u"STIPENDIO_SD"_s));
  EXPECT_EQ(u"600,00"_s, grid.Testo(u"TOTALE_ARR"_s));
  EXPECT_FALSE(grid.chModificato->isChecked());
  EXPECT_FALSE(grid.buSalva->isEnabled());

  paveno::test::TypeInto(*grid.edSciopero, u"50"_s);
  EXPECT_EQ(u"550,00"_s, grid.Testo(u"TOTALE_ARR"_s));
  EXPECT_EQ(TZqDataSetState::Browse, grid.Calcolo().Totali().State());
  EXPECT_TRUE(grid.Calcolo().Totali().FieldByName(u"MODIFICA_MANUALE"_s)->AsBoolean());
  EXPECT_TRUE(grid.chModificato->isChecked());
  ASSERT_TRUE(grid.buSalva->isEnabled());
  grid.buSalva->click();
  EXPECT_FALSE(grid.buSalva->isEnabled());

  TzunPlusArrCalcolo again;
  again.SetAnno(2025);
  again.SetPeriodo(2025, 1);
  again.SetPersona({kPieno, kPieno, 0, QString()});
  ASSERT_TRUE(again.CaricaCds());
  EXPECT_EQ(u"550.00"_s, again.TotaleArr().toString(2));
  EXPECT_TRUE(again.Totali().FieldByName(u"MODIFICA_MANUALE"_s)->AsBoolean());
}

// "Calcola tutti" without overwriting computes the persons not yet cached and
// leaves a cached one as it is; a person whose row cannot be computed is told
// by name with the question, and Yes goes on with the next.
TEST_F(ArretratiFinestra, CalculateAllSkipsCachedPersonsAndAsksAfterAFailure) {
  constexpr int kAltro = 1000003; // tenured teacher, qualification 3
  constexpr int kSenzaPeriodi = 1000005;
  Registro::Stipendio(kAltro, 1, {{10001, "2000.00"}});
  Registro::Stipendio(kSenzaPeriodi, 1, {{10001, "2000.00"}});
  Exec(u"DELETE FROM TVAPE_PERIODIVAR WHERE IREGSID IN (SELECT IREGSID FROM TREGS_REGISTROSTIP WHERE IACOMID = %1)"_s
           .arg(kSenzaPeriodi));
  window.reset(qobject_cast<TfmZunPlusArr *>(zqCreateByClassName(u"TfmZunPlusArr2025"_s, nullptr)));
  ASSERT_TRUE(window);
  window->show();
  // The first person computed and then changed by hand: a batch without
  // overwriting must keep the hand edit.
  TZqClientDataSet *list = window->frLista->MainDataSet();
  ASSERT_TRUE(list->Locate(u"IACOMID"_s, kPieno));
  window->pcPagine->setCurrentIndex(1);
  TzunPlusArrCalcolo &calc = window->frCalc->Calcolo();
  calc.Totali().Edit();
  calc.Totali().FieldByName(u"SCIOPERO"_s)->SetAsCurrency(Currency::parse(u"50"_s));
  calc.Totali().Post();
  calc.SalvaCds();
  window->pcPagine->setCurrentIndex(0);

  TZqMessageScript script;
  script.Answer(IDYES);
  window->CalcolaTutti();
  ASSERT_EQ(1, script.Asked().size());
  EXPECT_TRUE(script.Asked().first().startsWith(u"Errore nel calcolo arretrati del dipendente "_s))
      << script.Asked().first().toStdString();
  EXPECT_TRUE(script.Asked().first().endsWith(u"Continuare ?"_s));
  const auto cached = [](int acom) {
    return Scalar(u"SELECT COUNT(*) FROM TANABLOB_DATIPERSONA B JOIN TANAPER_PERSONALE P ON P.IANAID = B.IANAID "
                  "JOIN TACOM_COMPENSI A ON A.IANAPERID = P.IANAPERID WHERE A.IACOMID = %1"_s.arg(acom))
        .toInt();
  };
  EXPECT_EQ(0, cached(kSenzaPeriodi));
  TzunPlusArrCalcolo again;
  again.SetAnno(2025);
  again.SetPeriodo(2025, 1);
  again.SetPersona({kPieno, kPieno, 0, QString()});
  ASSERT_TRUE(again.CaricaCds());
  EXPECT_EQ(u"550.00"_s, again.TotaleArr().toString(2));
  TzunPlusArrCalcolo other;
  other.SetAnno(2025);
  other.SetPeriodo(2025, 1);
  other.SetPersona({kAltro, kAltro, 0, QString()});
  ASSERT_TRUE(other.CaricaCds());
  EXPECT_EQ(u"200.00"_s, other.TotaleArr().toString(2));
}

// The wait window of "Calcola tutti": its bar counts the list's persons and
// names each in turn; stop pressed while the first is computed ends the batch
// once he is done, and the next person is left as he was.
class AttesaRegistrata : public TZqWait {
public:
  QStringList passi;
  bool ferma = false;
  int fermaNelPasso = 0; // stop pressed while this step's bar moves
  void StepProgressBar() override {
    if (Position() + 1 == fermaNelPasso)
      RequestStop();
    TZqWait::StepProgressBar();
    passi << OperationText();
    if (ferma)
      RequestStop();
  }
};

TEST_F(ArretratiFinestra, CalculateAllShowsItsProgressAndStopsAfterThePersonUnderWay) {
  constexpr int kAltro = 1000003; // RINALDI PAOLO, tenured teacher, qualification 3
  Registro::Stipendio(kAltro, 1, {{10001, "2000.00"}});
  window.reset(qobject_cast<TfmZunPlusArr *>(zqCreateByClassName(u"TfmZunPlusArr2025"_s, nullptr)));
  ASSERT_TRUE(window);
  window->show();
  window->chSovrascrivi->setChecked(true);
  TZqClientDataSet *list = window->frLista->MainDataSet();
  ASSERT_EQ(2, list->RecordCount());
  QStringList nomi;
  QList<int> anagrafiche;
  for (list->First(); !list->Eof(); list->Next()) {
    nomi << list->FieldByName(u"SANACOGNOMENOME"_s)->AsString().trimmed();
    anagrafiche << list->FieldByName(u"IANAID"_s)->AsInteger();
  }
  const auto calcolato = [](int ana) {
    return Scalar(
               u"SELECT COUNT(*) FROM TANABLOB_DATIPERSONA WHERE IANAID = %1 AND SANABLOBCONTESTO = 'ART56'"_s.arg(ana))
               .toInt() == 1;
  };
  AttesaRegistrata attesa;
  struct Ripristina {
    ~Ripristina() { zqSetWait(nullptr); }
  } ripristina;
  zqSetWait(&attesa);
  attesa.ferma = true;
  window->CalcolaTutti();
  EXPECT_EQ(QStringList{nomi[0] + u" (1 su 2)"_s}, attesa.passi);
  EXPECT_TRUE(calcolato(anagrafiche[0]));
  EXPECT_FALSE(calcolato(anagrafiche[1]));

  attesa.passi.clear();
  attesa.ferma = false;
  window->CalcolaTutti();
  EXPECT_EQ((QStringList{nomi[0] + u" (1 su 2)"_s, nomi[1] + u" (2 su 2)"_s}), attesa.passi);
  EXPECT_TRUE(calcolato(anagrafiche[1]));
  EXPECT_EQ(1, list->RecNo()) << "the list is back on its first row";

  // Stop pressed while the bar moves on to the second person: he is not computed.
  Exec(u"DELETE FROM TANABLOB_DATIPERSONA WHERE IANAID = %1"_s.arg(anagrafiche[1]));
  attesa.passi.clear();
  attesa.fermaNelPasso = 2;
  window->CalcolaTutti();
  EXPECT_EQ(QStringList{nomi[0] + u" (1 su 2)"_s}, attesa.passi);
  EXPECT_FALSE(calcolato(anagrafiche[1]));
  EXPECT_EQ(1, list->RecNo());
}

// "Arretrati 2008 IVC": one grid per IVC period, captioned with its months;
// a period's grid and totals are kept under its own keys (ARR439, ART439),
// the other period's are left alone, and its totals carry the IVC absorbed:
// 1,120.00 due less 1,000.00 received is 120.00, less 80.00 of IVC is 40.00.
TEST_F(ArretratiFinestra, The2008WindowKeepsEachPeriodUnderItsOwnKeys) {
  TfmZunPlusArrPer::Register();
  std::unique_ptr<TfmZunPlusArrPer> per(
      qobject_cast<TfmZunPlusArrPer *>(zqCreateByClassName(u"TfmZunPlusArrPer2008"_s, nullptr)));
  ASSERT_TRUE(per);
  EXPECT_EQ(u"Arretrati 2008 IVC"_s, per->windowTitle());
  per->show();
  EXPECT_EQ(u"4..6"_s, per->pcPeriodi->tabText(0));
  EXPECT_EQ(u"7..12"_s, per->pcPeriodi->tabText(1));
  EXPECT_TRUE(per->frLista->MainDataSet()->Active()); // nobody was paid in 2008 here
  EXPECT_TRUE(per->frLista->MainDataSet()->IsEmpty());

  TzunPlusArrCalcolo &first = per->frPer1->Calcolo();
  first.SetPersona({kPieno, kPieno, 0, QString()});
  EXPECT_FALSE(first.CaricaCds());
  ASSERT_TRUE(first.Totali().FindField(u"IVC_RECUPERO"_s));
  first.Totali().Append();
  first.Totali().FieldByName(u"IVC_RECUPERO"_s)->SetAsCurrency(Currency::parse(u"80"_s));
  first.Totali().Post();
  TZqClientDataSet &grid = first.Griglia();
  grid.Close();
  grid.ClearFieldDefs();
  grid.AddFieldDef(u"IMESID"_s, TZqFieldType::Integer);
  grid.AddFieldDef(u"ICOTUSERCODE"_s, TZqFieldType::Integer);
  for (const char *n : {"STIPENDIO_A", "STIPENDIO_D", "STIPENDIO_DIFF", "TOTALE_DIFF"})
    grid.AddFieldDef(QString::fromLatin1(n), TZqFieldType::Currency);
  grid.CreateDataSet();
  grid.BeforeInsert = nullptr; // rows are made by the test, not typed
  grid.Append();
  grid.FieldByName(u"IMESID"_s)->SetAsInteger(7);
  grid.FieldByName(u"ICOTUSERCODE"_s)->SetAsInteger(1);
  grid.FieldByName(u"STIPENDIO_A"_s)->SetAsCurrency(Currency::parse(u"1000"_s));
  grid.FieldByName(u"STIPENDIO_D"_s)->SetAsCurrency(Currency::parse(u"1120"_s));
  grid.Post();
  first.SalvaCds();
  const auto keys = [] {
    QStringList out;
    TZqQuery q;
    q.SetSQL(u"SELECT SANABLOBCONTESTO FROM TANABLOB_DATIPERSONA WHERE IANAID = %1 ORDER BY 1"_s.arg(kPieno));
    q.Exec();
    while (q.Next())
      out << q.Value(0).toString();
    return out;
  };
  EXPECT_EQ((QStringList{u"ARR439"_s, u"ART439"_s}), keys());
  EXPECT_EQ(u"40.00"_s, first.TotaleArr().toString(2));
  per.reset();
}

} // namespace

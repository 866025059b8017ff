// The substitutes dashboard on the basic pay of a fixed-term teacher that two
// payslip runs registered: each month's days and cost, the summary, the window.
#include "AppTest.h"
#include "ZqApplication.h"
#include "ZqChart.h"
#include "ZqClassRegistry.h"
#include "ZqCurrency.h"
#include "ZqDBGrid.h"
#include "ZqDataSet.h"
#include "ZqGroupGrid.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqRptFR.h"
#include "ZqSideBar.h"
#include "ZunTest.h"
#include "ZunUUtil.h"
#include "zunFCruSupp.h"
#include "zunFMain.h"
#include "zunFMultiSelect.h"
#include "zunMCedolini.h"
#include "zunRCruSpesaPer.h"
#include "zunRCruSupp.h"
#include "zunRCruSuppAlu.h"
#include "zunRCruSuppProv.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

namespace cru_supp_test {

using namespace Qt::StringLiterals;

namespace {

constexpr int kStipendio = 10001;   // basic pay
constexpr int kFerraresi = 1000001; // teacher with the salary of March

class CruSuppTest : public ZunStartedTest {
protected:
  void SetUp() override {
    ZunStartedTest::SetUp();
    if (HasFatalFailure())
      return;
    zunRegisterMultiSelectForms();
    rpt = std::make_unique<TdmZqRptFR>();
    rpt->AddReportModule(dmZunCedolini);
    QFile layout(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/report/11000.xml"));
    ASSERT_TRUE(layout.open(QIODevice::ReadOnly));
    TZqRptDefinition d;
    d.id = 11000;
    d.version = 1;
    d.layout = layout.readAll();
    rpt->WriteDefinition(d, false);
    // The teacher is a substitute (fixed term).
    Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET ITNOID = 2 WHERE IACOMID = %1").arg(kFerraresi));
    Cedolini(3);
  }
  void TearDown() override {
    if (dmZunCedolini)
      dmZunCedolini->ChiediParametri = nullptr;
    rpt.reset();
    zunUnregisterMultiSelectForms();
    ZunStartedTest::TearDown();
  }

  // The basic-pay run of the month for the teacher only.
  void Cedolini(int mese) {
    dmZunCedolini->ChiediParametri = [mese](TdmZunCedolini &m) {
      TZqClientDataSet &p = *m.cdsParametri;
      p.FieldByName(u"ICOTFONDAMENTALE"_s)->SetAsInteger(1);
      p.FieldByName(u"ICOTID"_s)->SetAsInteger(kStipendio);
      p.FieldByName(u"IMESID"_s)->SetAsInteger(mese);
      p.FieldByName(u"ITIPOESECUZIONE"_s)->SetAsInteger(0);
      p.FieldByName(u"RISTAMPA"_s)->SetAsBoolean(false);
      p.FieldByName(u"IREGSGRUPPO"_s)->SetAsInteger(1);
      p.FieldByName(u"ICALID"_s)->SetAsInteger(0);
      return u"Calcolo cedolini"_s;
    };
    QObject scope;
    QTimer::singleShot(0, &scope, [] {
      for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *sel = qobject_cast<TfmzunMultiSelect *>(w); sel && sel->isVisible()) {
          sel->ClearBookmarks();
          TZqClientDataSet *list = sel->List();
          for (int r = 0; r < list->RecordCount(); ++r) {
            list->SetRecNo(r + 1);
            if (list->FieldByName(u"IACOMID"_s)->AsInteger() == kFerraresi)
              sel->MarkRow(r);
          }
          sel->OkButton()->click();
        }
    });
    TZqMessageScript script;
    ASSERT_GT(rpt->ExportReportToPdf(11000, Root() + u"/cedolini%1.pdf"_s.arg(mese)), 0)
        << script.Asked().join(u" | "_s).toStdString();
    ASSERT_EQ(Scalar(u"SELECT COUNT(*) FROM TREGS_REGISTROSTIP WHERE IACOMID = %1 AND ICOTID = %2 AND IMESID = %3"_s
                         .arg(kFerraresi)
                         .arg(kStipendio)
                         .arg(mese))
                  .toInt(),
              1);
  }

  std::unique_ptr<TdmZqRptFR> rpt;
};

// March: 1,950.00 + 550.00 = 2,500.00 gross for 30 days; employer charges
// IRAP 8.50 % = 212.50, pension 24.20 % = 605.00, INPS 1.61 % = 40.25
// (857.75); no pension/TFR line withheld: cost 3,357.75.
TEST_F(CruSuppTest, TheGridHoldsTheMonthWithItsDaysAndCost) {
  TfrzunCruSupp frame;
  frame.resize(900, 600);
  frame.show();
  frame.Load(AnnoFinanziarioCorrente->Id(), 1000000);
  frame.Show();
  TZqClientDataSet &rows = *frame.cdsCru;
  ASSERT_EQ(rows.RecordCount(), 1);
  rows.First();
  EXPECT_EQ(rows.FieldByName(u"IMESID"_s)->AsInteger(), 3);
  EXPECT_EQ(rows.FieldByName(u"IDCTID"_s)->AsInteger(), 1);
  EXPECT_EQ(rows.FieldByName(u"GIORNI"_s)->AsInteger(), 30);
  EXPECT_EQ(rows.FieldByName(u"SPESA"_s)->AsCurrency(), Currency::parse(u"3357.75"_s));
  EXPECT_EQ(rows.FieldByName(u"CODICE"_s)->AsInteger(), 2);
  EXPECT_EQ(rows.FieldByName(u"DIPENDENTE"_s)->AsString(), u"FERRARESI MARCO"_s);
  EXPECT_TRUE(rows.ReadOnly());

  TZqGroupGrid *grid = frame.Griglia();
  ASSERT_EQ(grid->ViewCount(), 1);
  EXPECT_EQ(grid->FooterLabel(0)->text(), u"Nr suppl = 1    Giorni = 30    Spesa = 3.357,75"_s);
  const TZqGridView *view = grid->View(0);
  ASSERT_EQ(view->Groups().size(), 1u);
  EXPECT_FALSE(view->Groups().front()->expanded);

  // A month counts only the registrations after the previous one: with March
  // itself as the previous month nothing is left; from February the same.
  TZqQuery calc;
  calc.SetSQL(TZunUtil::GetSql(u"QRY_CRU_SUPP_CALC"_s, u"EXECUTE"_s));
  TZqClientDataSet copia;
  copia.AddFieldDef(u"IACOMID"_s, TZqFieldType::Integer);
  copia.AddFieldDef(u"IMESID"_s, TZqFieldType::Integer);
  copia.AddFieldDef(u"GIORNI"_s, TZqFieldType::Integer);
  copia.AddFieldDef(u"SPESA"_s, TZqFieldType::Currency);
  copia.CreateDataSet();
  const struct {
    int precedente, giorni;
    const char *spesa;
  } casi[] = {{3, 0, "0"}, {2, 30, "3357.75"}, {0, 30, "3357.75"}};
  for (const auto &c : casi) {
    copia.Append();
    copia.FieldByName(u"IACOMID"_s)->SetAsInteger(kFerraresi);
    copia.FieldByName(u"IMESID"_s)->SetAsInteger(3);
    TfrzunCruSupp::CalcSupplenza(copia, c.precedente, calc);
    copia.Post();
    EXPECT_EQ(copia.FieldByName(u"GIORNI"_s)->AsInteger(), c.giorni) << c.precedente;
    EXPECT_EQ(copia.FieldByName(u"SPESA"_s)->AsCurrency(), Currency::parse(QString::fromLatin1(c.spesa)))
        << c.precedente;
  }
}

// A tenured teacher is no substitute: the grid stays empty.
TEST_F(CruSuppTest, TenuredStaffIsLeftOut) {
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET ITNOID = 1 WHERE IACOMID = %1").arg(kFerraresi));
  TfrzunCruSupp frame;
  frame.Load(AnnoFinanziarioCorrente->Id(), 1000000);
  EXPECT_EQ(frame.cdsCru->RecordCount(), 0);
}

// The menu command's window: the grid and the summary with the teachers' row
// only, as no other staff was paid.
TEST_F(CruSuppTest, TheWindowShowsTheGridAndTheTeachersSummary) {
  TZqMessageScript script;
  TZqSideBar *bar = fmzunMain->SideBar();
  const int page = bar->PageIndex(u"xpgCruscotto"_s);
  ASSERT_GE(page, 0);
  const int item = bar->ItemIndex(page, u"Supplenze"_s);
  ASSERT_GE(item, 0);
  ASSERT_TRUE(bar->ItemEnabled(page, item));
  bar->RunItem(page, item);
  QCoreApplication::processEvents();
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(u" | "_s).toStdString();
  const auto windows = fmzunMain->findChildren<TfmZunCruSupp *>();
  ASSERT_EQ(windows.size(), 1);
  TfmZunCruSupp *fm = windows.first();
  EXPECT_EQ(fm->windowTitle(), u"Cruscotto Supplenze"_s);
  ASSERT_TRUE(fm->frSupp->cdsCru->Active());
  ASSERT_NE(fm->cdsRiep, nullptr);
  TZqClientDataSet &r = *fm->cdsRiep;
  ASSERT_EQ(r.RecordCount(), 1);
  r.First();
  EXPECT_EQ(r.FieldByName(u"Tipo"_s)->AsString(), fm->frSupp->cdsCru->FieldByName(u"CLASSIFICAZIONE"_s)->AsString());
  for (const char *f : {"DurataMinima", "DurataMassima", "DurataMedia"})
    EXPECT_EQ(r.FieldByName(QString::fromLatin1(f))->AsInteger(), 30) << f;
  for (const char *f : {"SpesaMinima", "SpesaMassima", "SpesaMedia"})
    EXPECT_DOUBLE_EQ(r.FieldByName(QString::fromLatin1(f))->AsFloat(), 3357.75) << f;
  EXPECT_EQ(fm->grRiep->model()->headerData(1, Qt::Horizontal).toString(), u"Durata Minima"_s);
  EXPECT_EQ(fm->pcPagine->tabText(0), u"Iper-cubi"_s);

  // "Docenti": the teachers' spending of March; the teacher has no subject,
  // so the chart per subject stays empty.
  fm->pcPagine->setCurrentIndex(1);
  EXPECT_EQ(fm->frSpesaMese->dbcCru->Values(), QVector<double>({3357.75}));
  EXPECT_TRUE(fm->frSpesaMateria->dbcCru->Values().isEmpty());
  EXPECT_EQ(fm->pcDocenti->tabText(0), u"Spesa"_s);
}

// "Ripartizioni": the teacher lives in the seat's municipality (Bologna), so
// the pie has the one class "Nel comune" with one person; her qualification
// (3) is of no listed school type, so March's 3,357.75 goes to "Altro", and
// the 150 pupils the office types give 3,357.75 / 150 = 22.385 per pupil.
TEST_F(CruSuppTest, RipartizioniShowsWhereTheTeachersComeFromAndTheSpendingPerPupil) {
  TZqMessageScript script;
  TfmZunCruSupp fm;
  fm.show();
  QCoreApplication::processEvents();
  int dialoghi = 0;
  paveno::test::OnModal([&dialoghi](QWidget *w) {
    ++dialoghi;
    EXPECT_EQ(w->windowTitle(), u"Numero alunni per tipologia istituto"_s);
    auto *grid = w->findChild<QTableView *>(u"grAlunni"_s);
    ASSERT_NE(grid, nullptr);
    QAbstractItemModel *m = grid->model();
    int alunni = -1;
    for (int c = 0; c < m->columnCount(); ++c)
      if (m->headerData(c, Qt::Horizontal).toString() == u"Alunni"_s)
        alunni = c;
    ASSERT_GE(alunni, 0);
    ASSERT_EQ(m->rowCount(), 1);
    EXPECT_TRUE(m->setData(m->index(0, alunni), 150, Qt::EditRole));
    w->findChild<QPushButton *>(u"buOk"_s)->click();
  });
  fm.pcPagine->setCurrentIndex(1);
  fm.pcDocenti->setCurrentIndex(1);
  QCoreApplication::processEvents();
  EXPECT_EQ(fm.pcDocenti->tabText(1), u"Ripartizioni"_s);
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(u" | "_s).toStdString();
  EXPECT_EQ(dialoghi, 1);
  EXPECT_EQ(fm.frProv->dbcCru->Labels(), QStringList({u"Nel comune"_s}));
  EXPECT_EQ(fm.frProv->dbcCru->Values(), QVector<double>({1}));
  EXPECT_TRUE(fm.frProv->dbcCru->TitleLines().value(0).startsWith(u"Provenienza supplenti (data: "_s));
  TZqClientDataSet &tipi = *fm.frAlu->cdsCru;
  ASSERT_EQ(tipi.RecordCount(), 1);
  tipi.First();
  EXPECT_EQ(tipi.FieldByName(u"TIPO"_s)->AsString(), u"Altro"_s);
  EXPECT_DOUBLE_EQ(tipi.FieldByName(u"SPESA"_s)->AsFloat(), 3357.75);
  EXPECT_DOUBLE_EQ(tipi.FieldByName(u"ALUNNI"_s)->AsFloat(), 150);
  EXPECT_DOUBLE_EQ(tipi.FieldByName(u"SPESA_ALUNNO"_s)->AsFloat(), 22.385);
  EXPECT_TRUE(fm.frAlu->grCru->isEnabled());
  fm.close();
}

} // namespace

} // namespace cru_supp_test

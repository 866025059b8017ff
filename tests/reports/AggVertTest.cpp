// The grids that set one column on many registrations, on March registered by
// the pay modules (MeseRegistrato.h): FERRARESI and GUALANDI paid basic pay,
// both also FIS, VALENTINI as a collaborator (neither listed: the grids list
// basic pay only).
#include "MeseRegistrato.h"
#include "PavenoTest.h"
#include "TestMoney.h"
#include "TypeInto.h"
#include "ZqDBGrid.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqParams.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "mevCQueryText.h"
#include "zunFAggVert.h"
#include "zunFWizMeseOneri.h"
#include "zunRRegsOneri.h"
#include "zunRRegsVert.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace aggvert_test {

using paveno::test::Money;
using namespace mesereg;

namespace {

class AggVert : public MeseRegistrato {
protected:
  void SetUp() override {
    MeseRegistrato::SetUp();
    if (HasFatalFailure())
      return;
    ferraresi = Registrazione(kFerraresi, registro::kStipendio);
    gualandi = Registrazione(kGualandi, registro::kStipendio);
    fisFerraresi = Registrazione(kFerraresi, registro::kFis);
    valentini = Registrazione(kValentini, registro::kCollaborazioni);
    ASSERT_TRUE(ferraresi && gualandi && fisFerraresi && valentini);
    TfrZunRegsVert::Register();
    TfrZunRegsOneri::Register();
  }

  static QVariant Valore(int regs, const char *field) {
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT %1 FROM TREGS_REGISTROSTIP WHERE IREGSID = %2")
                 .arg(QString::fromLatin1(field))
                 .arg(regs));
    q.Exec();
    return q.Next() ? q.Value(0) : QVariant(QStringLiteral("missing"));
  }
  // The parameter record of a caller.
  static std::unique_ptr<TZqClientDataSet> Parametri(const QString &campo, int da, int a) {
    auto p = std::make_unique<TZqClientDataSet>();
    p->AddFieldDef(QStringLiteral("CAMPOBOOLEANO"), TZqFieldType::String, 40);
    p->AddFieldDef(QStringLiteral("IMESID"), TZqFieldType::Integer);
    p->AddFieldDef(QStringLiteral("IMESIDA"), TZqFieldType::Integer);
    p->CreateDataSet();
    p->Append();
    if (!campo.isEmpty())
      p->FieldByName(QStringLiteral("CAMPOBOOLEANO"))->SetAsString(campo);
    p->FieldByName(QStringLiteral("IMESID"))->SetAsInteger(da);
    p->FieldByName(QStringLiteral("IMESIDA"))->SetAsInteger(a);
    p->Post();
    return p;
  }
  // Makes the cell current, as a click does.
  static void Cella(TZqDBGrid &grid, int row, int column) {
    grid.SelectRow(row);
    grid.setCurrentIndex(grid.model()->index(row, column));
  }

  int ferraresi = 0, gualandi = 0; // basic pay
  int fisFerraresi = 0, valentini = 0;
};

TEST_F(AggVert, TheTickWritesOnlyTheFlagOfTheRowByKey) {
  auto params = Parametri(QStringLiteral("IREGSSUPPLMAT"), 0, 0);
  bool answered = false;
  QTimer::singleShot(0, qApp, [&] {
    TfmzunAggVert *w = TfmzunAggVert::Corrente();
    ASSERT_TRUE(w);
    answered = true;
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Imposta supplenze per maternità"));
    TZqDBGrid &grid = *w->Frame()->Grid();
    TZqQueryCollection &rows = *w->Frame()->MainDataSet();
    // Basic pay only, by name.
    EXPECT_EQ(rows.RecordCount(), 2);
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Dipendente"));
    EXPECT_EQ(grid.model()->data(grid.model()->index(1, 1)).toString(), QStringLiteral("GUALANDI ELENA"));
    EXPECT_EQ(grid.model()->data(grid.model()->index(1, 0)).toString(), QString::number(Codice(kGualandi).toInt()));
    const int tick = grid.ColumnOfField(QStringLiteral("IREGSSUPPLMAT"));
    ASSERT_EQ(tick, 4);
    // The column says what its tick means, and a ticked row has a tick to show.
    EXPECT_EQ(grid.model()->headerData(tick, Qt::Horizontal).toString(), QStringLiteral("Supplenza per maternità"));
    EXPECT_FALSE(w->Frame()->Spunta().isNull());
    // Another desk changes GUALANDI's net meanwhile: the grid must not write it back.
    Exec(QStringLiteral("UPDATE TREGS_REGISTROSTIP SET FREGSTOTALENETTO = 999 WHERE IREGSID = %1").arg(gualandi));
    // Space on the name does nothing; other keys on the tick are swallowed; space ticks.
    Cella(grid, 1, 1);
    QTest::keyClick(&grid, Qt::Key_Space);
    EXPECT_EQ(rows.State(), TZqDataSetState::Browse);
    Cella(grid, 1, tick);
    QTest::keyClick(&grid, Qt::Key_X);
    QTest::keyClick(&grid, Qt::Key_1);
    EXPECT_EQ(rows.State(), TZqDataSetState::Browse);
    QTest::keyClick(&grid, Qt::Key_Space);
    EXPECT_EQ(rows.FieldByName(QStringLiteral("IREGSSUPPLMAT"))->AsInteger(), 1);
    // FERRARESI: two toggles leave him unmarked (0).
    Cella(grid, 0, tick);
    QTest::keyClick(&grid, Qt::Key_Space);
    QTest::keyClick(&grid, Qt::Key_Space);
    Cella(grid, 1, tick);
    w->buOk->click();
  });
  TfmzunAggVert::Execute(QStringLiteral("Imposta supplenze per maternità"), QStringLiteral("TfrZunRegsVert"), QString(),
                         params.get(), QStringLiteral("Supplenza per maternità"));
  ASSERT_TRUE(answered);
  EXPECT_FALSE(TfmzunAggVert::Corrente());
  EXPECT_EQ(Valore(gualandi, "IREGSSUPPLMAT").toInt(), 1);
  EXPECT_EQ(Money(Valore(gualandi, "FREGSTOTALENETTO").toString().toLatin1().constData()), Money("999"));
  EXPECT_EQ(Valore(ferraresi, "IREGSSUPPLMAT").toInt(), 0);
  // The registrations the grid does not list keep what the registration wrote.
  EXPECT_EQ(Valore(fisFerraresi, "IREGSSUPPLMAT").toInt(), 0);
  EXPECT_EQ(Valore(valentini, "IREGSSUPPLMAT").toInt(), 0);
}

TEST_F(AggVert, ARefusedUpdateKeepsTheRowInEditAndNothingIsInsertedOrDeleted) {
  TfrZunRegsVert frame;
  frame.SetCampoBooleano(QStringLiteral("IREGSSUPPLMAT"));
  frame.Apri();
  TZqQueryCollection &rows = *frame.MainDataSet();
  ASSERT_TRUE(rows.Locate(QStringLiteral("IREGSID"), ferraresi));
  // Another desk marks FERRARESI first: this desk's change is refused, not written over it.
  Exec(QStringLiteral("UPDATE TREGS_REGISTROSTIP SET IREGSSUPPLMAT = 1 WHERE IREGSID = %1").arg(ferraresi));
  frame.ToggleCorrente();
  EXPECT_THROW(rows.Post(), EZqError);
  EXPECT_EQ(rows.State(), TZqDataSetState::Edit);
  EXPECT_EQ(rows.FieldByName(QStringLiteral("IREGSSUPPLMAT"))->AsInteger(), 1);
  rows.Cancel();
  EXPECT_EQ(Valore(ferraresi, "IREGSSUPPLMAT").toInt(), 1);
  // The rows are the query's: an insert or a delete is refused without a word.
  const int count = rows.RecordCount();
  EXPECT_THROW(rows.Append(), EZqAbort);
  EXPECT_THROW(rows.Delete(), EZqAbort);
  EXPECT_EQ(rows.RecordCount(), count);
  EXPECT_FALSE(Valore(ferraresi, "IREGSID").toString() == QStringLiteral("missing"));
  // Opened again while open: nothing is read again.
  Exec(QStringLiteral("UPDATE TREGS_REGISTROSTIP SET IREGSSUPPLMAT = 1 WHERE IREGSID = %1").arg(gualandi));
  frame.Apri();
  ASSERT_TRUE(rows.Locate(QStringLiteral("IREGSID"), gualandi));
  EXPECT_EQ(rows.FieldByName(QStringLiteral("IREGSSUPPLMAT"))->AsInteger(), 0);
}

TEST_F(AggVert, TheSupplyKindIsPickedAndClearedWithBackspace) {
  Exec(QStringLiteral("UPDATE TREGS_REGISTROSTIP SET IREGSSUPPLMAT = 1 WHERE IREGSID = %1").arg(ferraresi));
  auto params = Parametri(QString(), 3, 3);
  bool answered = false;
  QTimer::singleShot(0, qApp, [&] {
    TfmzunAggVert *w = TfmzunAggVert::Corrente();
    ASSERT_TRUE(w);
    answered = true;
    EXPECT_EQ(w->laInfo->text(), QStringLiteral("Premere il tasto \"BackSpace\" (<--) per annullare la scelta"));
    TZqDBGrid &grid = *w->Frame()->Grid();
    QAbstractItemModel &m = *grid.model();
    const int kind = grid.ColumnOfField(QStringLiteral("IREGSSUPPLMAT"));
    ASSERT_EQ(kind, 4);
    EXPECT_EQ(m.headerData(kind, Qt::Horizontal).toString(), QStringLiteral("Tipo supplenza"));
    EXPECT_EQ(static_cast<QStyledItemDelegate *>(grid.itemDelegateForIndex(m.index(0, kind)))
                  ->displayText(m.data(m.index(0, kind), Qt::EditRole), QLocale()),
              QStringLiteral("Supplenza per maternità"));
    // FERRARESI's kind cleared with Backspace; GUALANDI's picked from the list.
    Cella(grid, 0, kind);
    QTest::keyClick(&grid, Qt::Key_Backspace);
    Cella(grid, 1, kind);
    EXPECT_EQ(paveno::test::TypeInCell(grid, 1, kind, QStringLiteral("S")), QStringLiteral("QComboBox"));
    Cella(grid, 0, 1);
    w->buOk->click();
  });
  TfmzunAggVert::Execute(QStringLiteral("Imposta tipo supplenza per rilevazione oneri"),
                         QStringLiteral("TfrZunRegsOneri"),
                         QStringLiteral("Premere il tasto \"BackSpace\" (<--) per annullare la scelta"), params.get());
  ASSERT_TRUE(answered);
  EXPECT_TRUE(Valore(ferraresi, "IREGSSUPPLMAT").isNull());
  EXPECT_EQ(Valore(gualandi, "IREGSSUPPLMAT").toInt(), 1);
  EXPECT_EQ(Valore(fisFerraresi, "IREGSSUPPLMAT").toInt(), 0);
}

TEST_F(AggVert, TheMonthRangeChoosesTheRows) {
  for (const auto &[da, a, count] : {std::tuple{1, 12, 2}, std::tuple{3, 3, 2}, std::tuple{4, 12, 0}}) {
    auto params = Parametri(QString(), da, a);
    TfrZunRegsOneri frame;
    frame.Parametri = params.get();
    frame.Apri();
    EXPECT_EQ(frame.MainDataSet()->RecordCount(), count) << da << "-" << a;
  }
}

TEST_F(AggVert, TheSurveyWizardAsksTheRangeAndTheTfrOption) {
  auto params = std::make_unique<TZqClientDataSet>();
  for (const char *n : {"IMESID", "IMESIDA", "BRIDTFRONERI"})
    params->AddFieldDef(QString::fromLatin1(n), TZqFieldType::Integer);
  params->AddFieldDef(QStringLiteral("SMESLDESC"), TZqFieldType::String, 50);
  params->AddFieldDef(QStringLiteral("SMESLDESCA"), TZqFieldType::String, 50);
  params->CreateDataSet();
  params->Append();
  params->FieldByName(QStringLiteral("IMESID"))->SetAsInteger(9);
  params->FieldByName(QStringLiteral("IMESIDA"))->SetAsInteger(12);
  TZqMessageScript script;
  script.Answer(IDOK);
  auto *w = new TfmZunWizMeseOneri();
  QTimer::singleShot(0, w, [w] {
    EXPECT_TRUE(w->chRidTfr->isChecked());
    EXPECT_EQ(w->chRidTfr->text(), QStringLiteral("Compredere la riduzione TFR negli oneri"));
    EXPECT_EQ(w->cbMesiDa->currentData().toInt(), 9);
    // A range that ends before it starts is refused and the wizard stays.
    w->cbMesiA->setCurrentIndex(w->cbMesiA->findData(6));
    w->OkButton()->click();
    EXPECT_TRUE(w->isVisible());
    w->cbMesiDa->setCurrentIndex(w->cbMesiDa->findData(1));
    w->chRidTfr->click();
    w->OkButton()->click();
  });
  EXPECT_EQ(TfmZunWizBase::ExecuteWizBase(w, params.get(), nullptr, QStringLiteral("Rilevazione oneri"), 0),
            QStringLiteral("Rilevazione oneri"));
  ASSERT_EQ(script.Asked().size(), 1);
  EXPECT_EQ(params->FieldByName(QStringLiteral("IMESID"))->AsInteger(), 1);
  EXPECT_EQ(params->FieldByName(QStringLiteral("IMESIDA"))->AsInteger(), 6);
  EXPECT_EQ(params->FieldByName(QStringLiteral("BRIDTFRONERI"))->AsInteger(), 0);
}

} // namespace

} // namespace aggvert_test

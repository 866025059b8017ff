// "Tipologie assenze" and "Parametri sciopero" as the office uses them.
#include "MevCExcept.h"
#include "TestMoney.h"
#include "ZqAttItem.h"
#include "ZqDataSource.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "ZunTest.h"
#include "zunCCCNL.h"
#include "zunFParSciopero.h"
#include "zunFTaco.h"
#include "zunRRigheCandidate.h"

#include <QComboBox>

namespace assenze_test {

namespace {

class AssenzeTest : public ZunStartedTest {
protected:
  template <class W> W *Apri(const char *command) {
    Item(QString::fromLatin1(command))->Choose();
    auto *form = qobject_cast<TZqAttForm *>(Item(QString::fromLatin1(command)));
    return form ? qobject_cast<W *>(form->FindOpenForm()) : nullptr;
  }
  int Count(const QString &sql) { return Scalar(sql).toInt(); }
};

} // namespace

// A new type: the next code, one salary line stored (10006, not reduced),
// every other line listed as reduced; a withholding line is written only when
// changed, then updated in place; a seeded type cannot be deleted.
TEST_F(AssenzeTest, AbsenceTypeWithItsLines) {
  Exec(QStringLiteral(
      "INSERT INTO TTACO_TIPOASSENZE (ITACOID, ITACOUSERCODE, STACOLDESC) VALUES (999, 20, 'Sciopero')"));
  TZqMessageScript script;
  auto *w = Apri<TfmZunTaco>("xafTaco");
  ASSERT_NE(w, nullptr);
  TZqQueryCollection *tipi = w->Tipi()->MainDataSet();
  // The next code is ten past the highest one, seeded types included.
  const int highest = Count(QStringLiteral("SELECT MAX(ITACOUSERCODE) FROM TTACO_TIPOASSENZE"));
  w->Tipi()->MainSource()->Append();
  EXPECT_EQ(tipi->FieldByName(QStringLiteral("ITACOUSERCODE"))->AsInteger(), highest + 10);
  tipi->FieldByName(QStringLiteral("STACOLDESC"))->SetAsString(QStringLiteral("Permesso retribuito"));
  tipi->FieldByName(QStringLiteral("FTACOPERCSTIPENDIO"))->SetAsFloat(100);
  w->Tipi()->MainSource()->Post();
  const int id = tipi->FieldByName(QStringLiteral("ITACOID"))->AsInteger();
  ASSERT_GE(id, 1000000);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TTACOCOMR WHERE ITACOID = %1").arg(id)), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TTACOCOMR WHERE ITACOID = %1 AND ICOMRID = 10006 AND "
                                 "LTACOCOMRAPPLICATA = 0")
                      .arg(id)),
            1);
  tipi->Locate(QStringLiteral("ITACOID"), 999);
  tipi->Locate(QStringLiteral("ITACOID"), id);
  TZqQueryCollection *stip = w->Stipendio()->MainDataSet();
  ASSERT_GT(stip->RecordCount(), 1);
  for (stip->First(); !stip->Eof(); stip->Next())
    EXPECT_EQ(stip->FieldByName(QStringLiteral("LTACOCOMRAPPLICATA"))->AsInteger(),
              stip->FieldByName(QStringLiteral("COMR_ICOMRID"))->AsInteger() == 10006 ? 0 : 1);

  TZqQueryCollection *rit = w->Ritenute()->MainDataSet();
  ASSERT_GT(rit->RecordCount(), 0);
  rit->First();
  const int rice = rit->FieldByName(QStringLiteral("RICE_IRICEID"))->AsInteger();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TTACORICE WHERE ITACOID = %1").arg(id)), 0);
  for (double perc : {100.0, 50.0}) {
    rit->Edit();
    rit->FieldByName(QStringLiteral("FTACORICEDECIMPDIP"))->SetAsFloat(perc);
    rit->Post();
  }
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TTACORICE WHERE ITACOID = %1").arg(id)), 1);
  EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("SELECT FTACORICEDECIMPDIP FROM TTACORICE WHERE ITACOID = %1 AND IRICEID = %2")
                              .arg(id)
                              .arg(rice))
                       .toDouble(),
                   50.0);

  // The seeded type stays.
  ASSERT_TRUE(tipi->Locate(QStringLiteral("ITACOID"), 999));
  EXPECT_ANY_THROW(w->Tipi()->MainSource()->Delete());
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TTACO_TIPOASSENZE WHERE ITACOID = 999")), 1);
}

// The strike table of the CCNL table in force on 1 December; a deduction is
// inserted once, then updated.
TEST_F(AssenzeTest, StrikeDeductionsPerQualification) {
  CCNLCorrente->SetTabellaScelta(0);
  Exec(QStringLiteral("INSERT INTO TCCNT_CCNLTABELLE (ICCNTID, SCCNTDESC, DSTART, DEND) VALUES (1000000, 'A', "
                      "'2024-01-01', '2025-08-31')"));
  Exec(QStringLiteral("INSERT INTO TCCNT_CCNLTABELLE (ICCNTID, SCCNTDESC, DSTART, DEND) VALUES (1000001, 'B', "
                      "'2025-09-01', NULL)"));
  TZqMessageScript script;
  auto *w = Apri<TfmZunParSciopero>("xafParSciopero");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Tabelle()->currentData().toInt(), 1000001);
  TZqQueryCollection *ds = w->Importi()->MainDataSet();
  ASSERT_TRUE(ds->Locate(QStringLiteral("QAR_IQARID"), 3));
  for (const char *amount : {"9.87", "10.12"}) {
    ds->Edit();
    ds->FieldByName(QStringLiteral("FSOQUIMPORTO"))->SetAsCurrency(paveno::test::Money(amount));
    ds->Post();
  }
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TSOQU_SCIOPORAQUAL WHERE ICCNTID = 1000001 AND IQARID = 3")), 1);
  EXPECT_DOUBLE_EQ(
      Scalar(QStringLiteral("SELECT FSOQUIMPORTO FROM TSOQU_SCIOPORAQUAL WHERE ICCNTID = 1000001 AND IQARID = 3"))
          .toDouble(),
      10.12);
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
}

// A page whose line is being changed is not left; once saved it is.
TEST_F(AssenzeTest, AnEditedPageIsNotLeft) {
  auto *w = Apri<TfmZunTaco>("xafTaco");
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->Pagine()->currentIndex(), 0);
  TZqQueryCollection *stip = w->Stipendio()->MainDataSet();
  ASSERT_GT(stip->RecordCount(), 0);
  w->Stipendio()->MainSource()->Edit();
  // While a line is edited the types cannot move.
  EXPECT_FALSE(w->Tipi()->isEnabled());
  TZqMessageScript script;
  script.Answer(IDOK);
  w->Pagine()->setCurrentIndex(1);
  EXPECT_EQ(w->Pagine()->currentIndex(), 0);
  EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Salvare i dati prima di cambiare pagina")});
  w->Stipendio()->MainSource()->Cancel();
  w->Pagine()->setCurrentIndex(1);
  EXPECT_EQ(w->Pagine()->currentIndex(), 1);
  EXPECT_EQ(script.Asked().size(), 1);
}

// Values out of range are refused on the line with an Italian message and
// nothing is written: a negative hourly strike deduction; a withholding
// reduction below 0 or above 100 (0 and 100 themselves are fine).
TEST_F(AssenzeTest, OutOfRangeValuesAreRefused) {
  CCNLCorrente->SetTabellaScelta(0);
  Exec(QStringLiteral("INSERT INTO TCCNT_CCNLTABELLE (ICCNTID, SCCNTDESC, DSTART, DEND) VALUES (1000001, 'B', "
                      "'2025-01-01', NULL)"));
  TZqMessageScript script;
  {
    auto *w = Apri<TfmZunParSciopero>("xafParSciopero");
    ASSERT_NE(w, nullptr);
    TZqQueryCollection *ds = w->Importi()->MainDataSet();
    ASSERT_TRUE(ds->Locate(QStringLiteral("QAR_IQARID"), 3));
    ds->Edit();
    ds->FieldByName(QStringLiteral("FSOQUIMPORTO"))->SetAsCurrency(paveno::test::Money("-0.01"));
    try {
      ds->Post();
      ADD_FAILURE() << "a negative deduction was accepted";
    } catch (const EMevWarning &e) {
      EXPECT_EQ(e.message(), QStringLiteral("Il valore di \"Trattenuta oraria\" non può essere negativo."));
    }
    EXPECT_EQ(ds->State(), TZqDataSetState::Edit);
    ds->Cancel();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TSOQU_SCIOPORAQUAL WHERE ICCNTID = 1000001")), 0);
    w->close();
  }
  Exec(QStringLiteral("INSERT INTO TTACO_TIPOASSENZE (ITACOID, ITACOUSERCODE, STACOLDESC) VALUES (1000900, 990, "
                      "'Prova')"));
  auto *w = Apri<TfmZunTaco>("xafTaco");
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->Tipi()->MainDataSet()->Locate(QStringLiteral("ITACOID"), 1000900));
  TZqQueryCollection *rit = w->Ritenute()->MainDataSet();
  ASSERT_GT(rit->RecordCount(), 0);
  rit->First();
  const struct {
    const char *field;
    double value;
    const char *message;
  } refused[] = {
      {"FTACORICEDECIMPDIP", -1, "Il valore di \"Dipendente\" deve essere compreso tra 0 e 100."},
      {"FTACORICEDECIMPDIP", 100.5, "Il valore di \"Dipendente\" deve essere compreso tra 0 e 100."},
      {"FTACORICEDECIMPAMM", 101, "Il valore di \"Amministrazione\" deve essere compreso tra 0 e 100."},
  };
  for (const auto &c : refused) {
    rit->Edit();
    rit->FieldByName(QString::fromLatin1(c.field))->SetAsFloat(c.value);
    try {
      rit->Post();
      ADD_FAILURE() << c.field << " " << c.value << " was accepted";
    } catch (const EMevWarning &e) {
      EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
    }
    rit->Cancel();
  }
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TTACORICE WHERE ITACOID = 1000900")), 0);
  // The bounds themselves are taken.
  rit->Edit();
  rit->FieldByName(QStringLiteral("FTACORICEDECIMPDIP"))->SetAsFloat(100);
  rit->FieldByName(QStringLiteral("FTACORICEDECIMPAMM"))->SetAsFloat(0);
  rit->Post();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TTACORICE WHERE ITACOID = 1000900 AND FTACORICEDECIMPDIP = 100 "
                                 "AND FTACORICEDECIMPAMM = 0")),
            1);
}

} // namespace assenze_test

// "Codici attività" and "Quote esenti e riduzioni" as the office uses them.
#include "ZqAttItem.h"
#include "ZqDBCtrls.h"
#include "ZqDataSource.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "ZunTest.h"
#include "zunFTabelleSemplici.h"
#include "zunRCoat.h"
#include "zunRMqri.h"

namespace tabelle_semplici_test {

namespace {

class TabelleSempliciTest : public ZunStartedTest {
protected:
  template <class W> W *Apri(const char *command) {
    Item(QString::fromLatin1(command))->Choose();
    auto *form = qobject_cast<TZqAttForm *>(Item(QString::fromLatin1(command)));
    return form ? qobject_cast<W *>(form->FindOpenForm()) : nullptr;
  }
};

} // namespace

// A code of the year is written with the year; an empty code is refused.
TEST_F(TabelleSempliciTest, ActivityCodesOfTheYear) {
  TZqMessageScript script;
  auto *w = Apri<TfmZunCoat>("xafCoat");
  ASSERT_NE(w, nullptr);
  TZqQueryCollection *ds = w->Frame()->MainDataSet();
  ds->Append();
  ds->FieldByName(QStringLiteral("SCOATLDESC"))->SetAsString(QStringLiteral("Senza codice"));
  EXPECT_ANY_THROW(ds->Post());
  ds->FieldByName(QStringLiteral("SCOATCODICE"))->SetAsString(QStringLiteral("A1"));
  ds->Post();
  EXPECT_EQ(Scalar(QStringLiteral("SELECT IANFID FROM TCOAT_CODATTIVITA WHERE SCOATCODICE = 'A1'")).toInt(), 56);
  EXPECT_GE(Scalar(QStringLiteral("SELECT ICOATID FROM TCOAT_CODATTIVITA WHERE SCOATCODICE = 'A1'")).toInt(), 1000000);
  // The detail below the list shows the current code and takes what is typed.
  auto *codice = w->Frame()->findChild<TZqDBEdit *>(QStringLiteral("edCodice"));
  auto *descrizione = w->Frame()->findChild<TZqDBEdit *>(QStringLiteral("edDescrizione"));
  ASSERT_NE(codice, nullptr);
  ASSERT_NE(descrizione, nullptr);
  EXPECT_EQ(codice->text(), QStringLiteral("A1"));
  descrizione->TypeText(QStringLiteral("Corsi serali"));
  emit descrizione->editingFinished();
  w->Frame()->MainSource()->Post();
  EXPECT_EQ(Scalar(QStringLiteral("SELECT SCOATLDESC FROM TCOAT_CODATTIVITA WHERE SCOATCODICE = 'A1'")).toString(),
            QStringLiteral("Corsi serali"));
}

// The seeded row of TUIR art. 51 c. 5; a denominator of 0, or none under a
// numerator, cannot be posted.
TEST_F(TabelleSempliciTest, PerDiemExemptionsAndDenominators) {
  TZqMessageScript script;
  auto *w = Apri<TfmZunMqri>("xafMqri");
  ASSERT_NE(w, nullptr);
  TfrZunMqri *f = w->Frame();
  TZqQueryCollection *ds = f->MainDataSet();
  ASSERT_EQ(ds->RecordCount(), 1);
  EXPECT_DOUBLE_EQ(ds->FieldByName(QStringLiteral("FMQRIESENTEITALIA"))->AsFloat(), 46.48);
  EXPECT_DOUBLE_EQ(ds->FieldByName(QStringLiteral("FMQRIESENTEESTERO"))->AsFloat(), 77.47);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("IMQRIESEVAGRANUM"))->AsInteger(), 2);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("IMQRIESEVAGRADEN"))->AsInteger(), 3);
  for (int bad : {0, -3}) {
    ds->Edit();
    ds->FieldByName(QStringLiteral("IMQRIDIRVADEN"))->SetAsInteger(bad);
    EXPECT_ANY_THROW(ds->Post()) << bad;
    ds->Cancel();
  }
  // A numerator left without its denominator is refused too.
  ds->Edit();
  ds->FieldByName(QStringLiteral("IMQRIDIRVANUM"))->SetAsInteger(1);
  EXPECT_ANY_THROW(ds->Post());
  ds->Cancel();
  EXPECT_TRUE(Scalar(QStringLiteral("SELECT IMQRIDIRVADEN FROM TMQRI_QUOTERIDUZIONI")).isNull());
  EXPECT_TRUE(Scalar(QStringLiteral("SELECT IMQRIDIRVANUM FROM TMQRI_QUOTERIDUZIONI")).isNull());
  ds->Edit();
  ds->FieldByName(QStringLiteral("IMQRIDIRVANUM"))->SetAsInteger(1);
  ds->FieldByName(QStringLiteral("IMQRIDIRVADEN"))->SetAsInteger(2);
  ds->Post();
  EXPECT_EQ(Scalar(QStringLiteral("SELECT IMQRIDIRVADEN FROM TMQRI_QUOTERIDUZIONI")).toInt(), 2);
}

} // namespace tabelle_semplici_test

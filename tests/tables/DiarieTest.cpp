// "Diarie per l'estero" and "Diarie per qualifica" as the office uses them.
#include "MevCExcept.h"
#include "ZqAttItem.h"
#include "ZqDBGrid.h"
#include "ZqDataSource.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "ZunTest.h"
#include "zunFMdia.h"
#include "zunFMdqu.h"
#include "zunRMdia.h"
#include "zunRMdqu.h"

#include <QLabel>

namespace diarie_test {

namespace {

class DiarieTest : public ZunStartedTest {
protected:
  template <class W> W *Apri(const char *command) {
    Item(QString::fromLatin1(command))->Choose();
    auto *form = qobject_cast<TZqAttForm *>(Item(QString::fromLatin1(command)));
    return form ? qobject_cast<W *>(form->FindOpenForm()) : nullptr;
  }
};

} // namespace

// A new destination takes an office id; an amount of 0 shows an empty cell;
// the notice on the allowance's end stands above the list.
TEST_F(DiarieTest, DestinazioniEstere) {
  TZqMessageScript script;
  auto *w = Apri<TfmZunMDia>("xafMdia");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Frame()->laNotaBene->text(),
            QStringLiteral("NOTA BENE: a decorrere dal 31/5/2010 la diaria non è dovuta"));
  TZqQueryCollection *ds = w->Frame()->MainDataSet();
  ds->Append();
  ds->FieldByName(QStringLiteral("SMDIADESTINAZIONE"))->SetAsString(QStringLiteral("Francia"));
  ds->FieldByName(QStringLiteral("FMDIAFASCIA_C"))->SetAsCurrency(Currency::parse(QStringLiteral("100.00")));
  ds->FieldByName(QStringLiteral("FMDIAFASCIA_D"))->SetAsCurrency(Currency());
  w->Frame()->MainSource()->Post();
  EXPECT_GE(
      Scalar(QStringLiteral("SELECT IMDIAID FROM TMDIA_DIARIEESTERO WHERE SMDIADESTINAZIONE = 'Francia'")).toInt(),
      1000000);
  TZqDBGrid *grid = w->Frame()->Grid();
  const int c = grid->ColumnOfField(QStringLiteral("FMDIAFASCIA_C"));
  const int d = grid->ColumnOfField(QStringLiteral("FMDIAFASCIA_D"));
  ASSERT_GE(c, 0);
  ASSERT_GE(d, 0);
  ASSERT_TRUE(ds->Locate(QStringLiteral("SMDIADESTINAZIONE"), QStringLiteral("Francia")));
  const int row = grid->currentIndex().row() >= 0 ? grid->currentIndex().row() : 0;
  EXPECT_EQ(grid->model()->index(row, c).data().toString(), QStringLiteral("100,00"));
  EXPECT_EQ(grid->model()->index(row, d).data().toString(), QString());
  EXPECT_EQ(grid->model()->headerData(c, Qt::Horizontal).toString(), QStringLiteral("C  III"));
}

// One row per qualification: the first allowance typed inserts the row with
// an office id, later changes update it; a band other than C-F is cleared;
// no row can be added.
TEST_F(DiarieTest, DiariePerQualifica) {
  TZqMessageScript script;
  auto *w = Apri<TfmZunMDqu>("xafMdqu");
  ASSERT_NE(w, nullptr);
  TZqQueryCollection *ds = w->Frame()->MainDataSet();
  EXPECT_EQ(ds->RecordCount(), Scalar(QStringLiteral("SELECT COUNT(*) FROM TQAR_QUALIFICHE")).toInt());
  ASSERT_TRUE(ds->Locate(QStringLiteral("QAR_IQARID"), 1));
  EXPECT_TRUE(ds->FieldByName(QStringLiteral("IMDQUID"))->IsNull());
  ds->Edit();
  ds->FieldByName(QStringLiteral("FMDQUDIARIAITALIAR"))->SetAsCurrency(Currency::parse(QStringLiteral("20.66")));
  ds->FieldByName(QStringLiteral("SMDQUFASCIAESTERO"))->SetAsString(QStringLiteral("c"));
  w->Frame()->MainSource()->Post();
  const QString riga = QStringLiteral("SELECT %1 FROM TMDQU_DIARIEQUALIF WHERE IQARID = 1");
  EXPECT_GE(Scalar(riga.arg(QStringLiteral("IMDQUID"))).toInt(), 1000000);
  EXPECT_DOUBLE_EQ(Scalar(riga.arg(QStringLiteral("FMDQUDIARIAITALIAR"))).toDouble(), 20.66);
  EXPECT_TRUE(Scalar(riga.arg(QStringLiteral("SMDQUFASCIAESTERO"))).isNull());
  for (const char *fascia : {"G", "D"}) {
    ds->Edit();
    ds->FieldByName(QStringLiteral("SMDQUFASCIAESTERO"))->SetAsString(QString::fromLatin1(fascia));
    w->Frame()->MainSource()->Post();
  }
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TMDQU_DIARIEQUALIF WHERE IQARID = 1")).toInt(), 1);
  EXPECT_EQ(Scalar(riga.arg(QStringLiteral("SMDQUFASCIAESTERO"))).toString(), QStringLiteral("D"));
  const int prima = ds->RecordCount();
  try {
    ds->Append();
  } catch (...) {
  }
  EXPECT_EQ(ds->RecordCount(), prima);
  EXPECT_FALSE(w->Frame()->Action(QStringLiteral("acInsert"))->isVisible());
}

// An allowance below zero is refused in either table, naming its column, and
// nothing is written.
TEST_F(DiarieTest, DiariaNegativaRifiutata) {
  TZqMessageScript script;
  const struct {
    const char *comando, *campo, *messaggio, *conta;
  } casi[] = {{"xafMdia", "FMDIAFASCIA_D", "La diaria \"D  IV\" non può essere negativa.",
               "SELECT COUNT(*) FROM TMDIA_DIARIEESTERO"},
              {"xafMdqu", "FMDQUDIARIAITALIAS", "La diaria \"Diaria Italia (altri)\" non può essere negativa.",
               "SELECT COUNT(*) FROM TMDQU_DIARIEQUALIF"}};
  for (const auto &c : casi) {
    Item(QString::fromLatin1(c.comando))->Choose();
    auto *form = qobject_cast<TZqAttForm *>(Item(QString::fromLatin1(c.comando)));
    ASSERT_NE(form, nullptr);
    TfrZunDBRWGridES *frame = nullptr;
    if (auto *w = qobject_cast<TfmZunMDia *>(form->FindOpenForm()))
      frame = w->Frame();
    else if (auto *w = qobject_cast<TfmZunMDqu *>(form->FindOpenForm()))
      frame = w->Frame();
    ASSERT_NE(frame, nullptr) << c.comando;
    TZqQueryCollection *ds = frame->MainDataSet();
    const int prima = Scalar(QString::fromLatin1(c.conta)).toInt();
    if (QString::fromLatin1(c.comando) == QStringLiteral("xafMdia")) {
      ds->Append();
      ds->FieldByName(QStringLiteral("SMDIADESTINAZIONE"))->SetAsString(QStringLiteral("Spagna"));
    } else {
      ds->First();
      ds->Edit();
    }
    ds->FieldByName(QString::fromLatin1(c.campo))->SetAsCurrency(Currency::parse(QStringLiteral("-1.00")));
    QString perche;
    try {
      frame->MainSource()->Post();
    } catch (const EZqException &e) {
      perche = e.message();
    }
    EXPECT_EQ(perche, QString::fromUtf8(c.messaggio)) << c.comando;
    ds->Cancel();
    EXPECT_EQ(Scalar(QString::fromLatin1(c.conta)).toInt(), prima) << c.comando;
  }
}

} // namespace diarie_test

// "Elenco delle festività" as the office uses it: the year typed at the top,
// the national holidays added in one go, the school's own closing day typed
// into the grid, and the days refused with the reason.
#include "TypeInto.h"
#include "ZqAttItem.h"
#include "ZqDBGrid.h"
#include "ZqDataSetModel.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZunTest.h"
#include "zunFTabFeste.h"
#include "zunRFeste.h"
#include "zunUFestivita.h"

#include <QAction>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>

namespace feste_test {

namespace {

class FesteTest : public ZunStartedTest {
protected:
  TfmTabFeste *Apri() {
    Item(QStringLiteral("xafFeste"))->Choose();
    auto *form = qobject_cast<TZqAttForm *>(Item(QStringLiteral("xafFeste")));
    return form ? qobject_cast<TfmTabFeste *>(form->FindOpenForm()) : nullptr;
  }
  QStringList Giorni(int anno) {
    TZqQuery q;
    // The holidays and closing days: the lesson suspensions (kind 2) apart.
    q.SetSQL(QStringLiteral("SELECT DFESDATA, SFESDESC, IFESID FROM TFES_FESTIVITA WHERE EXTRACT(YEAR FROM DFESDATA) "
                            "= %1 AND COALESCE(IFESTIPO, 1) <> 2 ORDER BY DFESDATA")
                 .arg(anno));
    q.Exec();
    QStringList out;
    while (q.Next())
      out << q.Value(0).toDate().toString(QStringLiteral("dd/MM")) + QLatin1Char(' ') + q.Value(1).toString();
    return out;
  }
};

} // namespace

TEST(Festivita, EasterAndTheNationalHolidaysOfAYear) {
  const struct {
    int anno, mese, giorno;
  } pasque[] = {{2000, 4, 23}, {2019, 4, 21}, {2024, 3, 31}, {2025, 4, 20}, {2026, 4, 5}, {2038, 4, 25}};
  for (const auto &p : pasque)
    EXPECT_EQ(TZunFestivita::Pasqua(p.anno), QDate(p.anno, p.mese, p.giorno)) << p.anno;
  const QList<TZunFestivita> f2025 = TZunFestivita::Nazionali(2025);
  ASSERT_EQ(f2025.size(), 12);
  EXPECT_EQ(f2025.first().data, QDate(2025, 1, 1));
  EXPECT_EQ(f2025.at(3).data, QDate(2025, 4, 21));
  EXPECT_EQ(f2025.at(3).descrizione, QStringLiteral("Lunedì dell'Angelo"));
  EXPECT_EQ(f2025.last().data, QDate(2025, 12, 26));
  // Saint Francis from 2026 on.
  const QList<TZunFestivita> f2026 = TZunFestivita::Nazionali(2026);
  ASSERT_EQ(f2026.size(), 13);
  EXPECT_TRUE(
      std::any_of(f2026.begin(), f2026.end(), [](const TZunFestivita &f) { return f.data == QDate(2026, 10, 4); }));
  EXPECT_TRUE(std::is_sorted(f2026.begin(), f2026.end(),
                             [](const TZunFestivita &a, const TZunFestivita &b) { return a.data < b.data; }));
}

TEST_F(FesteTest, TheYearsHolidaysAndAClosingDayTypedByTheOffice) {
  TZqMessageScript script;
  TfmTabFeste *w = Apri();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Elenco delle festività"));
  w->sbAnno->selectAll();
  paveno::test::TypeInto(*w->sbAnno, QStringLiteral("2025"));
  TfrZunFeste *f = w->Frame();
  EXPECT_EQ(f->Anno(), 2025);
  TZqDBGrid *grid = f->Grid();
  QStringList captions;
  for (int c = 0; c < grid->model()->columnCount(); ++c)
    if (!grid->isColumnHidden(c))
      captions << grid->model()->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(captions, (QStringList{QStringLiteral("Data"), QStringLiteral("Descrizione"), QStringLiteral("Tipo")}));
  // The demo school's lesson suspensions of 2025: three days in January, four at Easter.
  const int sospensioni = f->MainDataSet()->RecordCount();
  EXPECT_EQ(sospensioni, 7);
  // Each says what its kind means, not only its code.
  EXPECT_EQ(grid->CellText(0, grid->ColumnOfField(QStringLiteral("IFESTIPO"))),
            QStringLiteral("2 = sospensione lezioni"));

  w->btnNazionali->click();
  EXPECT_EQ(script.Asked().value(0), QStringLiteral("Festività nazionali aggiunte: 12."));
  const QStringList nazionali = Giorni(2025);
  ASSERT_EQ(nazionali.size(), 12);
  EXPECT_EQ(nazionali.value(3), QStringLiteral("21/04 Lunedì dell'Angelo"));
  EXPECT_EQ(f->MainDataSet()->RecordCount(), 12 + sospensioni);
  // Asked again, nothing is doubled.
  w->btnNazionali->click();
  EXPECT_EQ(script.Asked().value(1), QStringLiteral("Le festività nazionali dell'anno 2025 sono già nell'elenco."));
  EXPECT_EQ(Giorni(2025), nazionali);
  // A national holiday is stored as one and says so, with its code.
  ASSERT_TRUE(f->MainDataSet()->Locate(QStringLiteral("DFESDATA"), QDate(2025, 12, 25)));
  EXPECT_EQ(grid->CellText(f->MainDataSet()->Model()->CurrentRow(), grid->ColumnOfField(QStringLiteral("IFESTIPO"))),
            QStringLiteral("1 = festività o chiusura"));

  // The school's own closing day, typed into the grid.
  TZqQueryCollection *ds = f->MainDataSet();
  auto type = [&](const char *data, const char *desc) {
    f->Action(QStringLiteral("acInsert"))->trigger();
    const int row = ds->Model()->CurrentRow();
    paveno::test::TypeInCell(*grid, row, grid->ColumnOfField(QStringLiteral("DFESDATA")), QString::fromLatin1(data));
    paveno::test::TypeInCell(*grid, row, grid->ColumnOfField(QStringLiteral("SFESDESC")), QString::fromUtf8(desc));
    f->Action(QStringLiteral("acPost"))->trigger();
  };
  type("02/05/2025", "Chiusura prefestiva");
  EXPECT_EQ(ds->State(), TZqDataSetState::Browse);
  EXPECT_TRUE(Giorni(2025).contains(QStringLiteral("02/05 Chiusura prefestiva")));
  EXPECT_GE(Scalar(QStringLiteral("SELECT IFESID FROM TFES_FESTIVITA WHERE DFESDATA = '2025-05-02'")).toInt(), 1000000);

  // Days refused with their reason; nothing written.
  const QStringList prima = Giorni(2025);
  const struct {
    const char *data;
    QString message;
  } rifiutati[] = {{"25/12/2025", QStringLiteral("Il giorno 25/12/2025 è già nell'elenco.")},
                   {"07/01/2026", QStringLiteral("La data deve cadere nell'anno 2025.")}};
  for (const auto &r : rifiutati) {
    TZqMessageScript refusal;
    refusal.Answer(IDOK);
    type(r.data, "Altro");
    EXPECT_TRUE(refusal.Asked().contains(r.message)) << r.data << ": " << refusal.Asked().join(u'|').toStdString();
    f->Action(QStringLiteral("acCancel"))->trigger();
    EXPECT_EQ(Giorni(2025), prima) << r.data;
    EXPECT_TRUE(Giorni(2026).isEmpty()) << r.data;
  }

  // Another year shows its own days: none yet.
  w->sbAnno->selectAll();
  paveno::test::TypeInto(*w->sbAnno, QStringLiteral("2026"));
  EXPECT_EQ(f->Anno(), 2026);
  EXPECT_EQ(ds->RecordCount(), 0);
}

} // namespace feste_test

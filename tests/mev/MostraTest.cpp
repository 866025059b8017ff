// The dialogs that show a dataset for confirmation: the grid's own columns
// (captions, widths, hidden and left-out fields) over a dataset that stays as
// the caller made it, the caption, and the row chosen.
#include "MevFMostraSer.h"
#include "ZqDataSet.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Colonna {
  const char *titolo;
  int larghezza; // 0: not checked
  bool nascosta;
};

// Services as the import reads them, with a key the grid does not show.
void Servizi(TZqClientDataSet &ds, bool posizione) {
  ds.AddFieldDef(u"IANAID"_s, TZqFieldType::Integer);
  ds.AddFieldDef(u"INIZIORETR"_s, TZqFieldType::Date);
  ds.AddFieldDef(u"FINERETR"_s, TZqFieldType::Date);
  ds.AddFieldDef(u"SQARLDESC"_s, TZqFieldType::String, 60);
  ds.AddFieldDef(u"GIORNI"_s, TZqFieldType::Integer);
  ds.AddFieldDef(u"ORE"_s, TZqFieldType::Integer);
  ds.AddFieldDef(u"ORECATTEDRA"_s, TZqFieldType::Integer);
  if (posizione)
    ds.AddFieldDef(u"STNOLDESC"_s, TZqFieldType::String, 60);
  ds.CreateDataSet();
  for (int i = 1; i <= 3; ++i) {
    ds.Append();
    ds.FieldByName(u"IANAID"_s)->SetAsInteger(100 + i);
    ds.FieldByName(u"INIZIORETR"_s)->SetAsDate(QDate(2025, 3, i * 5));
    ds.FieldByName(u"SQARLDESC"_s)->SetAsString(u"DOCENTE"_s);
    ds.FieldByName(u"ORE"_s)->SetAsInteger(18);
    ds.Post();
  }
  ds.First();
}

std::vector<Colonna> Mostrate(const TfmMevMostra &d) {
  std::vector<Colonna> c;
  QTableView *g = d.Grid();
  for (int i = 0; i < g->model()->columnCount(); ++i)
    c.push_back({nullptr, g->columnWidth(i), g->isColumnHidden(i)});
  return c;
}

QString Titolo(const TfmMevMostra &d, int colonna) {
  return d.Grid()->model()->headerData(colonna, Qt::Horizontal, Qt::DisplayRole).toString();
}

TEST(Mostra, ColonneDeiServizi) {
  for (const bool posizione : {true, false}) {
    TZqClientDataSet ds;
    Servizi(ds, posizione);
    TfmMevMostraSer d;
    d.SetDataSet(&ds);
    std::vector<Colonna> attese = {
        {"Dal", 72, false}, {"Al", 72, false},     {"Qualifica", 200, false},          {"Giorni", 0, true},
        {"Ore", 44, false}, {"su Ore", 44, false}, {"Posizione giuridica", 160, false}};
    if (!posizione)
      attese.pop_back();
    const auto mostrate = Mostrate(d);
    ASSERT_EQ(mostrate.size(), attese.size()) << posizione;
    for (size_t i = 0; i < attese.size(); ++i) {
      EXPECT_EQ(Titolo(d, int(i)), QString::fromUtf8(attese[i].titolo)) << i;
      EXPECT_EQ(mostrate[i].nascosta, attese[i].nascosta) << attese[i].titolo;
      // The width asked for, or more where a date or the caption needs it: nothing cut.
      if (attese[i].larghezza > 0) {
        EXPECT_GE(mostrate[i].larghezza, attese[i].larghezza) << attese[i].titolo;
        EXPECT_GE(mostrate[i].larghezza, static_cast<QAbstractItemView *>(d.Grid())->sizeHintForColumn(int(i)))
            << attese[i].titolo;
      }
    }
    EXPECT_EQ(d.ColonnaPosizioneVisibile(), posizione);
    EXPECT_EQ(d.width(), 633);
    EXPECT_EQ(d.Grid()->model()->rowCount(), 3);
    EXPECT_EQ(d.Grid()->model()->data(d.Grid()->model()->index(1, 4)).toString(), u"18"_s);
    // The caller's fields keep their own names and stay visible to others.
    for (int i = 0; i < ds.FieldCount(); ++i) {
      EXPECT_TRUE(ds.Fields(i)->Def().displayLabel.isEmpty()) << ds.Fields(i)->FieldName().toStdString();
      EXPECT_TRUE(ds.Fields(i)->Def().visible) << ds.Fields(i)->FieldName().toStdString();
    }
    // Rows added later show, and the hidden column stays hidden.
    ds.Append();
    ds.FieldByName(u"IANAID"_s)->SetAsInteger(200);
    ds.Post();
    EXPECT_EQ(d.Grid()->model()->rowCount(), 4);
    EXPECT_TRUE(d.Grid()->isColumnHidden(3));
    EXPECT_GE(d.Grid()->columnWidth(2), 200);
  }
}

TEST(Mostra, ColonneDeiPeriodi) {
  TZqClientDataSet ds;
  ds.AddFieldDef(u"IVAPEID"_s, TZqFieldType::Integer);
  ds.AddFieldDef(u"DAL"_s, TZqFieldType::Date);
  ds.AddFieldDef(u"AL"_s, TZqFieldType::Date);
  ds.AddFieldDef(u"GIORNI"_s, TZqFieldType::Integer);
  ds.AddFieldDef(u"ORE"_s, TZqFieldType::Integer);
  ds.AddFieldDef(u"IVAPEOREPREVISTE"_s, TZqFieldType::Integer);
  ds.CreateDataSet();
  TfmMevMostra d;
  d.SetDataSet(&ds);
  QStringList titoli;
  for (int i = 0; i < d.Grid()->model()->columnCount(); ++i)
    titoli << Titolo(d, i);
  EXPECT_EQ(titoli, (QStringList{u"Dal"_s, u"Al"_s, u"Giorni"_s, u"Ore"_s, u"su Ore"_s}));
}

// OK on the third row leaves the dataset there; Cancel is a refusal; the
// person's text follows the caption after one blank.
TEST(Mostra, EseguiRigaSceltaETitolo) {
  TZqClientDataSet ds;
  Servizi(ds, true);
  QString titolo;
  QTimer::singleShot(0, [&] {
    auto *d = qobject_cast<TfmMevMostra *>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    titolo = d->windowTitle();
    d->Grid()->selectRow(2);
    d->OkButton()->click();
  });
  EXPECT_TRUE(TfmMevMostra::Execute(new TfmMevMostraSer, ds, 101, u"ROSSI MARIO (Calcolo 13ma)"_s));
  EXPECT_EQ(titolo, u"Servizi di ROSSI MARIO (Calcolo 13ma)"_s);
  EXPECT_EQ(ds.FieldByName(u"IANAID"_s)->AsInteger(), 103);

  QTimer::singleShot(0, [] {
    if (auto *d = qobject_cast<TfmMevMostra *>(QApplication::activeModalWidget()))
      d->CancelButton()->click();
  });
  EXPECT_FALSE(TfmMevMostra::Execute(new TfmMevMostraSer, ds, 102));
  EXPECT_EQ(ds.FieldByName(u"IANAID"_s)->AsInteger(), 102) << "on the row asked for";
}

} // namespace

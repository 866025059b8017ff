// The trips register ("Viaggi/Trasferte") driven as the office does: the
// school year at the top, a trip typed in the detail, "Ri&calcola".
#include "MevCExcept.h"
#include "ZqAttItem.h"
#include "ZqDBCtrls.h"
#include "ZqDBLookupEdit.h"
#include "ZqDataSource.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "ZqSearch.h"
#include "ZunTest.h"
#include "zunFMvia.h"
#include "zunRMVia.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace viaggi_test {

using paveno::test::OnModal;

namespace {

class ViaggiTest : public ZunStartedTest {
protected:
  TfmzunMvia *Apri() {
    Item(QStringLiteral("xafMvia"))->Choose();
    auto *form = qobject_cast<TZqAttForm *>(Item(QStringLiteral("xafMvia")));
    w = form ? qobject_cast<TfmzunMvia *>(form->FindOpenForm()) : nullptr;
    return w;
  }
  void Scrivi(const char *field, const char *text) {
    TZqDBEdit *e = w->Frame()->Edit(QString::fromLatin1(field));
    ASSERT_NE(e, nullptr) << field;
    e->TypeText(QString::fromUtf8(text));
    emit e->editingFinished();
  }
  // A trip typed in the detail: departure and return with their times.
  void Viaggio(const char *destinazione, const char *partenza, const char *oraP, const char *minP, const char *rientro,
               const char *oraR, const char *minR) {
    w->Frame()->MainDataSet()->Append();
    Scrivi("SMVIADESTINAZIONE", destinazione);
    Scrivi("DMVIADATAPARTENZA", partenza);
    Scrivi("OMVIAORAPARTENZA", oraP);
    Scrivi("MMVIAORAPARTENZA", minP);
    Scrivi("DMVIADATAARRIVO", rientro);
    Scrivi("OMVIAORAARRIVO", oraR);
    Scrivi("MMVIAORAARRIVO", minR);
  }
  // "Stato estero" typed by the destination's name, letter case aside.
  void StatoEstero(const char *nome) {
    TZqDBLookupEdit *e = w->Frame()->edStatoEstero;
    e->TypeText(QString::fromUtf8(nome));
    emit e->Edit()->editingFinished();
  }
  QVariant Campo(const char *destinazione, const char *field) {
    return Scalar(QStringLiteral("SELECT %1 FROM TMVIA_VIAGGI WHERE SMVIADESTINAZIONE = '%2'")
                      .arg(QString::fromLatin1(field), QString::fromLatin1(destinazione)));
  }
  TfmzunMvia *w = nullptr;
};

} // namespace

// Trips in Italy: posted new, their durations are computed (9 h 40 m count
// 10 hours, 9 h 20 m 9 hours) and the times stored in minutes.
TEST_F(ViaggiTest, ViaggiInItalia) {
  TZqMessageScript script;
  ASSERT_NE(Apri(), nullptr);
  EXPECT_EQ(w->cbAnnoScolastico->currentText(), QStringLiteral("2024/2025"));
  const struct {
    const char *destinazione, *ora, *minuti;
    int ore;
  } casi[] = {{"Roma", "17", "40", 10}, {"Napoli", "17", "20", 9}};
  for (const auto &c : casi) {
    Viaggio(c.destinazione, "10/03/2025", "08", "00", "10/03/2025", c.ora, c.minuti);
    w->Frame()->MainSource()->Post();
    EXPECT_EQ(Campo(c.destinazione, "IMVIAGIORNIITALIA").toInt(), 0) << c.destinazione;
    EXPECT_EQ(Campo(c.destinazione, "IMVIAOREITALIA").toInt(), c.ore) << c.destinazione;
    EXPECT_EQ(Campo(c.destinazione, "IMVIAORAPARTENZA").toInt(), 480) << c.destinazione;
    EXPECT_GE(Campo(c.destinazione, "IMVIAID").toInt(), 1000000) << c.destinazione;
  }
  // Another school year does not list them.
  w->ScegliAnno(56);
  EXPECT_EQ(w->Frame()->MainDataSet()->RecordCount(), 0);
  w->ScegliAnno(55);
  EXPECT_EQ(w->Frame()->MainDataSet()->RecordCount(), 2);
}

// A trip abroad from the 10th at 08:00 to the 15th at 12:00, crossing on the
// 11th and back on the 14th: 4 days abroad, 16 + 12 = 28 hours in Italy.
TEST_F(ViaggiTest, ViaggioAllEsteroRicalcolato) {
  TZqMessageScript script;
  Exec(QStringLiteral("INSERT INTO TMDIA_DIARIEESTERO (IMDIAID, SMDIADESTINAZIONE) VALUES (1000001, 'Francia')"));
  ASSERT_NE(Apri(), nullptr);
  Viaggio("Parigi", "10/03/2025", "08", "00", "15/03/2025", "12", "00");
  // "Stato estero" chosen in its search, which lists the destinations by name.
  QString titolo;
  OnModal([&](QWidget *win) {
    auto *s = qobject_cast<TfmZqSearch *>(win);
    ASSERT_NE(s, nullptr);
    const QAbstractItemModel *m = s->Grid()->model();
    ASSERT_EQ(m->columnCount(), 1);
    titolo = m->headerData(0, Qt::Horizontal).toString();
    ASSERT_EQ(m->rowCount(), 1);
    EXPECT_EQ(m->index(0, 0).data().toString(), QStringLiteral("Francia"));
    s->SelectRow(0);
    s->OkButton()->click();
  });
  w->Frame()->edStatoEstero->Button()->click();
  EXPECT_EQ(titolo, QStringLiteral("Descrizione"));
  EXPECT_EQ(w->Frame()->edStatoEstero->Edit()->text(), QStringLiteral("Francia"));
  Scrivi("DMVIADATACONFAND", "11/03/2025");
  Scrivi("DMVIADATACONFRIT", "14/03/2025");
  w->Frame()->btnRicalcola->click();
  TZqQueryCollection *ds = w->Frame()->MainDataSet();
  EXPECT_EQ(ds->FieldByName(QStringLiteral("IMVIAGIORNIITALIA"))->AsInteger(), 1);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("IMVIAOREITALIA"))->AsInteger(), 4);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("IMVIAGIORNIESTERO"))->AsInteger(), 4);
  w->Frame()->MainSource()->Post();
  EXPECT_EQ(Campo("Parigi", "IMVIAGIORNIESTERO").toInt(), 4);
  EXPECT_EQ(Campo("Parigi", "IMDIAID").toInt(), 1000001);
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
}

// Tab into an empty border date of a trip abroad: the way out shows the
// departure date, the way back the return date; a trip in Italy keeps them
// empty, and a date already typed is kept.
TEST_F(ViaggiTest, BorderDatesArePresetWhenEntered) {
  TZqMessageScript script;
  Exec(QStringLiteral("INSERT INTO TMDIA_DIARIEESTERO (IMDIAID, SMDIADESTINAZIONE) VALUES (1000001, 'Francia')"));
  ASSERT_NE(Apri(), nullptr);
  TZqQueryCollection *ds = w->Frame()->MainDataSet();
  auto entra = [&](const char *field) {
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(w->Frame()->Edit(QString::fromLatin1(field)), &in);
    return ds->FieldByName(QString::fromLatin1(field))->AsDate();
  };
  Viaggio("Torino", "10/03/2025", "08", "00", "12/03/2025", "12", "00");
  EXPECT_FALSE(entra("DMVIADATACONFAND").isValid());
  EXPECT_FALSE(entra("DMVIADATACONFRIT").isValid());
  ds->Cancel();
  Viaggio("Lione", "10/03/2025", "08", "00", "15/03/2025", "12", "00");
  StatoEstero("francia");
  EXPECT_EQ(entra("DMVIADATACONFAND"), QDate(2025, 3, 10));
  EXPECT_EQ(w->Frame()->Edit(QStringLiteral("DMVIADATACONFAND"))->text(), QStringLiteral("10/03/2025"));
  Scrivi("DMVIADATACONFRIT", "14/03/2025");
  EXPECT_EQ(entra("DMVIADATACONFRIT"), QDate(2025, 3, 14));
  Scrivi("DMVIADATACONFRIT", "");
  EXPECT_EQ(entra("DMVIADATACONFRIT"), QDate(2025, 3, 15));
  w->Frame()->MainSource()->Post();
  EXPECT_EQ(Campo("Lione", "IMVIAGIORNIESTERO").toInt(), 6);
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
}

// Wrong input is refused with its message and nothing is written: a return
// not after the departure, 24:30, border dates out of order; "24" is the
// next day's midnight.
TEST_F(ViaggiTest, DatiNonValidi) {
  TZqMessageScript script;
  Exec(QStringLiteral("INSERT INTO TMDIA_DIARIEESTERO (IMDIAID, SMDIADESTINAZIONE) VALUES (1000001, 'Francia')"));
  ASSERT_NE(Apri(), nullptr);
  const struct {
    const char *caso, *oraR, *minR, *andata, *ritorno;
    const char *messaggio;
  } casi[] = {
      {"rientro prima", "07", "00", nullptr, nullptr, "Data di rientro deve essere superiore a quella di partenza"},
      {"24:30", "24", "30", nullptr, nullptr, "Campo orario non valido."},
      {"ore 25", "25", "00", nullptr, nullptr, "Campo orario non valido."},
      {"confine prima della partenza", "20", "00", "09/03/2025", "10/03/2025",
       "Data di passaggio confine deve essere superiore a quella di partenza"},
      {"ritorno prima dell'andata", "20", "00", "10/03/2025", "09/03/2025",
       "Data di passaggio confine ritorno deve essere superiore a quella di andata"},
      {"ritorno dopo il rientro", "20", "00", "10/03/2025", "11/03/2025",
       "Data di passaggio confine deve essere inferiore a quella di rientro"},
  };
  TZqQueryCollection *ds = w->Frame()->MainDataSet();
  for (const auto &c : casi) {
    Viaggio("Errato", "10/03/2025", "08", "00", "10/03/2025", c.oraR, c.minR);
    if (c.andata) {
      StatoEstero("francia");
      Scrivi("DMVIADATACONFAND", c.andata);
      Scrivi("DMVIADATACONFRIT", c.ritorno);
    }
    try {
      w->Frame()->MainSource()->Post();
      ADD_FAILURE() << c.caso;
    } catch (const EZqException &e) {
      EXPECT_EQ(e.message(), QString::fromUtf8(c.messaggio)) << c.caso;
    }
    ds->Cancel();
  }
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TMVIA_VIAGGI")).toInt(), 0);
  Viaggio("Mezzanotte", "10/03/2025", "20", "00", "10/03/2025", "24", "00");
  w->Frame()->MainSource()->Post();
  EXPECT_EQ(Campo("Mezzanotte", "IMVIAOREITALIA").toInt(), 4);
}

} // namespace viaggi_test

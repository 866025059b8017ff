// A trip of the register paid as the mission of an accessory variation, as
// the office does it: the trip recorded in "Viaggi/Trasferte", the tables
// filled in their windows, the variation of a mission type posted in the
// accessory window, which opens "Missioni".
#include "EntryTestSupport.h"
#include "MevCExcept.h"
#include "ZqAttItem.h"
#include "ZqDBCtrls.h"
#include "ZqDBLookupEdit.h"
#include "ZqDataSource.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "ZqSearch.h"
#include "zunFMvia.h"
#include "zunFTabelleSemplici.h"
#include "zunFVami.h"
#include "zunFVarAcc.h"
#include "zunRMVia.h"
#include "zunRMqri.h"
#include "zunRVacrAcc.h"
#include "zunRVami.h"
#include "zunRVarmAcc.h"
#include "zunUCalcoliMissioni.h"

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace missioni_test {

using namespace entrytest;
using paveno::test::OnModal;

namespace {

constexpr int kMissioniEstero = 106; // aid kind 1, item 5
constexpr int kMissioniItalia = 107; // aid kind 2, item 11

Currency E(const char *text) {
  return Currency::parse(QString::fromLatin1(text));
}

class Missioni : public EntryTest {
protected:
  void TearDown() override {
    w.reset();
    EntryTest::TearDown();
  }
  template <class W> W *Finestra(const char *command) {
    Item(QString::fromLatin1(command))->Choose();
    auto *form = qobject_cast<TZqAttForm *>(Item(QString::fromLatin1(command)));
    return form ? qobject_cast<W *>(form->FindOpenForm()) : nullptr;
  }
  // A trip posted in the register; its id.
  int Viaggio(const char *destinazione, QDate partenza, int oraP, QDate rientro, int oraR, int estero = 0,
              QDate andata = {}, QDate ritorno = {}) {
    auto *reg = Finestra<TfmzunMvia>("xafMvia");
    EXPECT_NE(reg, nullptr);
    TZqQueryCollection *ds = reg->Frame()->MainDataSet();
    ds->Append();
    auto set = [ds](const char *f, const QVariant &v) { ds->FieldByName(QString::fromLatin1(f))->SetValue(v); };
    set("SMVIADESTINAZIONE", QString::fromLatin1(destinazione));
    set("DMVIADATAPARTENZA", partenza);
    set("OMVIAORAPARTENZA", oraP);
    set("MMVIAORAPARTENZA", 0);
    set("DMVIADATAARRIVO", rientro);
    set("OMVIAORAARRIVO", oraR);
    set("MMVIAORAARRIVO", 0);
    if (estero) {
      set("IMDIAID", estero);
      set("DMVIADATACONFAND", andata);
      set("DMVIADATACONFRIT", ritorno);
    }
    try {
      reg->Frame()->MainSource()->Post();
    } catch (...) {
      ADD_FAILURE() << "viaggio";
      throw;
    }
    return Scalar(QStringLiteral("SELECT IMVIAID FROM TMVIA_VIAGGI WHERE SMVIADESTINAZIONE = '%1'")
                      .arg(QString::fromLatin1(destinazione)))
        .toInt();
  }
  void Apri(int cot, int mese) {
    w = std::make_unique<TfmZunVarAcc>();
    w->IACOMID = kAcom;
    w->ICOTID = cot;
    w->Mese = mese;
    w->Descrizione = QStringLiteral("Missioni");
    w->ShowDipendente();
    w->Apri();
  }
  // Typed and left with Tab, as the office leaves a field. On a display the
  // edit that had the focus says itself that it was left; offscreen no window
  // has the focus, and the test says it for the edit.
  static void Scrivi(TfrzunVami *f, const char *field, const char *text) {
    TZqDBEdit *e = f->Edit(QString::fromLatin1(field));
    ASSERT_NE(e, nullptr) << field;
    e->setFocus();
    e->TypeText(QString::fromLatin1(text));
    const bool focused = e->hasFocus();
    QTest::keyClick(e, Qt::Key_Tab);
    if (!focused)
      emit e->editingFinished();
  }
  static Currency C(TfrzunVami *f, const char *field) {
    return f->MainDataSet()->FieldByName(QString::fromLatin1(field))->AsCurrency();
  }
  std::unique_ptr<TfmZunVarAcc> w;
};

} // namespace

// A trip abroad of March 2025: no allowance is due any more (the table's
// notice), the office types 100.00 a day; 3 of the 5 days abroad with free
// lodging. Without the allowance's reduction in "Quote esenti e riduzioni"
// the mission stops naming it; with 1/3 the net is 400.00, the exempt quota
// 309.88 (77.47 a day less a third on 3 days). The person's lines of the
// type: contributions 8.80 + 0.35 on 100 %, IRPEF at the person's highest
// rate 35 %: 100 / (100 - 90.85 x 0.35) = 1.466222; taxable 90.12 x 1.466222
// = 132.14, gross 309.88 + 132.14 = 442.02. The mission row and the
// variation's item 5 are written together.
TEST_F(Missioni, MissioneAllEsteroPagata) {
  TZqMessageScript script;
  Exec(QStringLiteral("INSERT INTO TMDIA_DIARIEESTERO (IMDIAID, SMDIADESTINAZIONE, FMDIAFASCIA_C) "
                      "VALUES (1000001, 'Francia', 120)"));
  const int qar = Scalar(QStringLiteral("SELECT IQARID FROM TACOM_COMPENSI WHERE IACOMID = %1").arg(kAcom)).toInt();
  Exec(QStringLiteral("INSERT INTO TMDQU_DIARIEQUALIF (IMDQUID, IQARID, SMDQUFASCIAESTERO) VALUES (1000001, %1, 'C')")
           .arg(qar));
  const int viaggio =
      Viaggio("Parigi", QDate(2025, 3, 10), 8, QDate(2025, 3, 16), 12, 1000001, QDate(2025, 3, 11), QDate(2025, 3, 15));
  ASSERT_GT(viaggio, 0);
  EXPECT_EQ(
      Scalar(QStringLiteral("SELECT IMVIAGIORNIESTERO FROM TMVIA_VIAGGI WHERE IMVIAID = %1").arg(viaggio)).toInt(), 5);

  bool mostrato = false;
  auto compila = [&](bool conRiduzione) {
    return [&, conRiduzione](QWidget *dlg) {
      auto *d = qobject_cast<TfmzunVami *>(dlg);
      ASSERT_NE(d, nullptr);
      mostrato = true;
      TfrzunVami *f = d->frzunVami;
      EXPECT_EQ(f->Voce(), 5);
      f->MainDataSet()->FieldByName(QStringLiteral("IMVIAID"))->SetAsInteger(viaggio);
      EXPECT_EQ(f->MainDataSet()->FieldByName(QStringLiteral("IVAMIGIORNIESTERO"))->AsInteger(), 5);
      EXPECT_EQ(C(f, "FVAMIDIARIAESTERO"), Currency()); // returned after 31 May 2010
      EXPECT_DOUBLE_EQ(f->MainDataSet()->FieldByName(QStringLiteral("FVAMICOEFFLORDIZZ"))->AsFloat(), 1.466222);
      Scrivi(f, "FVAMIDIARIAESTERO", "100,00");
      script.Asked();
      const int prima = script.Asked().size();
      Scrivi(f, "IVAMIGIORNIALLGRA", "3");
      if (!conRiduzione) {
        ASSERT_EQ(script.Asked().size(), prima + 1);
        EXPECT_TRUE(script.Asked().last().contains(QStringLiteral("Alloggio gratuito")))
            << script.Asked().last().toStdString();
        d->CancelButton()->click();
        return;
      }
      EXPECT_EQ(C(f, "FVAMINETTOESTERO"), E("400.00"));
      EXPECT_EQ(C(f, "FVAMIMISSIONE"), E("442.02"));
      // Six reduced days of five abroad: refused when the edit is left, and
      // refused again by OK, which saves nothing with the net of three days.
      const int rifiuti = script.Asked().size();
      Scrivi(f, "IVAMIGIORNIALLGRA", "6");
      d->OkButton()->click();
      ASSERT_EQ(script.Asked().size(), rifiuti + 2);
      for (const QString &asked : script.Asked().mid(rifiuti))
        EXPECT_EQ(asked, TzunCalcolaMissioni::MessaggioRidotti());
      EXPECT_TRUE(d->isVisible());
      EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TVAMI_VARMISSIONI")).toInt(), 0);
      Scrivi(f, "IVAMIGIORNIALLGRA", "3");
      EXPECT_EQ(C(f, "FVAMINETTOESTERO"), E("400.00"));
      EXPECT_EQ(C(f, "FVAMIQUOTAESENTE"), E("309.88"));
      EXPECT_EQ(C(f, "FVAMIIMPONIBILE"), E("132.14"));
      EXPECT_EQ(C(f, "FVAMIMISSIONE"), E("442.02"));
      d->OkButton()->click();
    };
  };
  // The variation of the mission type, posted: its dialog opens.
  OnModal(compila(false));
  Apri(kMissioniEstero, 6);
  w->frzunVarmAcc->DataSource()->Post();
  ASSERT_TRUE(paveno::test::WaitFor([&] { return mostrato; }));
  const int varm = w->frzunVarmAcc->MainDataSet()->FieldByName(QStringLiteral("IVARMID"))->AsInteger();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVAMI_VARMISSIONI")), 0);

  // The reduction of the allowance typed in its window, then F6 again.
  auto *mqri = Finestra<TfmZunMqri>("xafMqri");
  ASSERT_NE(mqri, nullptr);
  TZqQueryCollection *q = mqri->Frame()->MainDataSet();
  q->Edit();
  q->FieldByName(QStringLiteral("IMQRIDIAALLGRANUM"))->SetAsInteger(1);
  q->FieldByName(QStringLiteral("IMQRIDIAALLGRADEN"))->SetAsInteger(3);
  mqri->Frame()->MainSource()->Post();
  mostrato = false;
  OnModal(compila(true));
  w->frzunVarmAcc->Action(QStringLiteral("acAiuto"))->trigger();
  ASSERT_TRUE(mostrato);
  const QString vami = QStringLiteral("SELECT %1 FROM TVAMI_VARMISSIONI WHERE IVARMID = ") + QString::number(varm);
  EXPECT_EQ(Cur(vami.arg(QStringLiteral("FVAMIMISSIONE"))), E("442.02"));
  EXPECT_EQ(Scalar(vami.arg(QStringLiteral("IMVIAID"))).toInt(), viaggio);
  EXPECT_EQ(
      Cur(QStringLiteral("SELECT FVACRLORDO FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 AND ICOMRID = 5").arg(varm)),
      E("442.02"));
  EXPECT_EQ(Cur(QStringLiteral("SELECT FVACRIMPONIBILE FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 AND ICOMRID = 5")
                    .arg(varm)),
            E("132.14"));
  EXPECT_EQ(Count(QStringLiteral("SELECT LVARMPREPARATA FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(varm)), 1);
  // The window's rows show the amount written.
  TZqQueryCollection *voci = w->frzunVacrAcc->MainDataSet();
  ASSERT_TRUE(voci->Locate(QStringLiteral("ICOMRID"), 5));
  EXPECT_EQ(voci->FieldByName(QStringLiteral("FVACRLORDO"))->AsCurrency(), E("442.02"));
}

// A trip in Italy of 0 days and 3 hours pays nothing, of 4 hours 4/24 of the
// daily allowance (a qualification-11 person's allowance is due); a variation
// whose item row of the mission is gone writes nothing and names the item.
TEST_F(Missioni, MissioneInItaliaEVoceMancante) {
  TZqMessageScript script;
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET IQARID = 11, ITNOID = 1 WHERE IACOMID = %1").arg(kAcom));
  Exec(QStringLiteral("INSERT INTO TMDQU_DIARIEQUALIF (IMDQUID, IQARID, FMDQUDIARIAITALIAR) VALUES (1000001, 11, 48)"));
  const int breve = Viaggio("Como", QDate(2025, 3, 10), 8, QDate(2025, 3, 10), 11);
  const int quattro = Viaggio("Lecco", QDate(2025, 3, 10), 8, QDate(2025, 3, 10), 12);
  Currency netti[2];
  int giro = 0;
  auto paga = [&](int viaggio) {
    return [&, viaggio](QWidget *dlg) {
      auto *d = qobject_cast<TfmzunVami *>(dlg);
      ASSERT_NE(d, nullptr);
      TfrzunVami *f = d->frzunVami;
      EXPECT_EQ(f->Voce(), 11);
      EXPECT_FALSE(f->paEstero->isVisibleTo(d));
      EXPECT_TRUE(f->paRimborsi->isVisibleTo(d));
      f->MainDataSet()->FieldByName(QStringLiteral("IMVIAID"))->SetAsInteger(viaggio);
      EXPECT_EQ(C(f, "FVAMIDIARIAITALIA"), E("48.00"));
      netti[giro++] = C(f, "FVAMINETTOITALIA");
      d->OkButton()->click();
    };
  };
  OnModal(paga(breve));
  Apri(kMissioniItalia, 6);
  w->frzunVarmAcc->DataSource()->Post();
  ASSERT_TRUE(paveno::test::WaitFor([&] { return giro == 1; }));
  OnModal(paga(quattro));
  w->frzunVarmAcc->Action(QStringLiteral("acAiuto"))->trigger();
  EXPECT_EQ(netti[0], Currency());
  EXPECT_EQ(netti[1], E("8.00"));
  const int varm = w->frzunVarmAcc->MainDataSet()->FieldByName(QStringLiteral("IVARMID"))->AsInteger();
  EXPECT_EQ(
      Cur(QStringLiteral("SELECT FVACRLORDO FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 AND ICOMRID = 11").arg(varm)),
      E("8.00"));

  // The item row removed: the mission is refused with the item's name, nothing written.
  Exec(QStringLiteral("DELETE FROM TVAMI_VARMISSIONI"));
  Exec(QStringLiteral("DELETE FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 AND ICOMRID = 11").arg(varm));
  bool rifiutata = false;
  OnModal([&](QWidget *dlg) {
    auto *d = qobject_cast<TfmzunVami *>(dlg);
    ASSERT_NE(d, nullptr);
    d->frzunVami->MainDataSet()->FieldByName(QStringLiteral("IMVIAID"))->SetAsInteger(quattro);
    d->OkButton()->click();
    rifiutata = d->isVisible();
    d->CancelButton()->click();
  });
  w->frzunVarmAcc->Action(QStringLiteral("acAiuto"))->trigger();
  EXPECT_TRUE(rifiutata);
  EXPECT_EQ(script.Asked().last(),
            QStringLiteral("La voce \"Missioni\" non esiste.\r\nCancellare la variazione e ricrearla."));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVAMI_VARMISSIONI")), 0);
}

// A mission abroad whose type withholds IRPEF at the highest rate on less
// than the whole pay cannot be grossed up: the trip chosen says so.
TEST_F(Missioni, SenzaIrpefAliquotaMassimaPiena) {
  TZqMessageScript script;
  Exec(QStringLiteral("INSERT INTO TMDIA_DIARIEESTERO (IMDIAID, SMDIADESTINAZIONE) VALUES (1000001, 'Francia')"));
  Exec(QStringLiteral("UPDATE TCOGR_GRIGLIARIT SET FCOGRPERCIMPDIP = 50 WHERE ICOTID = %1 AND IRICEID = 11")
           .arg(kMissioniEstero));
  const int viaggio =
      Viaggio("Nizza", QDate(2025, 3, 10), 8, QDate(2025, 3, 12), 20, 1000001, QDate(2025, 3, 10), QDate(2025, 3, 12));
  bool mostrato = false;
  OnModal([&](QWidget *dlg) {
    auto *d = qobject_cast<TfmzunVami *>(dlg);
    ASSERT_NE(d, nullptr);
    mostrato = true;
    d->frzunVami->MainDataSet()->FieldByName(QStringLiteral("IMVIAID"))->SetAsInteger(viaggio);
    d->CancelButton()->click();
  });
  Apri(kMissioniEstero, 6);
  w->frzunVarmAcc->DataSource()->Post();
  ASSERT_TRUE(paveno::test::WaitFor([&] { return mostrato; }));
  ASSERT_FALSE(script.Asked().isEmpty());
  EXPECT_EQ(script.Asked().last(), QStringLiteral("Le missioni devono essere assoggettate ad IRPEF aliquota massima"));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVAMI_VARMISSIONI")), 0);
}

// The trip look-up of a mission in Italy: its search window shows departure,
// code and destination with their captions and widths, the latest departure
// first, and only trips in Italy; the row chosen becomes the mission's trip and
// pays it. A departure typed dd/mm or dd/mm/yyyy narrows the list. Typing a
// trip's code in the look-up chooses it too; the code of a trip abroad is refused.
TEST_F(Missioni, RicercaDelViaggio) {
  TZqMessageScript script;
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET IQARID = 11, ITNOID = 1 WHERE IACOMID = %1").arg(kAcom));
  Exec(QStringLiteral("INSERT INTO TMDQU_DIARIEQUALIF (IMDQUID, IQARID, FMDQUDIARIAITALIAR) VALUES (1000001, 11, 48)"));
  Exec(QStringLiteral("INSERT INTO TMDIA_DIARIEESTERO (IMDIAID, SMDIADESTINAZIONE) VALUES (1000001, 'Francia')"));
  const int como = Viaggio("Como", QDate(2025, 3, 10), 8, QDate(2025, 3, 10), 12);
  const int lecco = Viaggio("Lecco", QDate(2025, 3, 12), 8, QDate(2025, 3, 12), 20);
  const int nizza =
      Viaggio("Nizza", QDate(2025, 3, 14), 8, QDate(2025, 3, 15), 20, 1000001, QDate(2025, 3, 14), QDate(2025, 3, 15));
  auto codice = [](int id) { return QString::number(id - 1000000); };

  bool fatto = false;
  OnModal([&](QWidget *dlg) {
    auto *d = qobject_cast<TfmzunVami *>(dlg);
    ASSERT_NE(d, nullptr);
    TfrzunVami *f = d->frzunVami;
    QStringList titoli, righe;
    QList<int> larghezze;
    OnModal([&](QWidget *win) {
      auto *s = qobject_cast<TfmZqSearch *>(win);
      ASSERT_NE(s, nullptr);
      const QAbstractItemModel *m = s->Grid()->model();
      for (int c = 0; c < m->columnCount(); ++c) {
        titoli << m->headerData(c, Qt::Horizontal).toString();
        larghezze << s->Grid()->columnWidth(c);
      }
      auto mostrate = [m] {
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r)
          out << m->index(r, 2).data().toString();
        return out;
      };
      righe = mostrate();
      // A departure typed as the office writes dates narrows the list; each
      // case shows other rows than the one before, so the list has changed.
      auto *valore = s->findChild<QLineEdit *>(QStringLiteral("edValore"));
      ASSERT_NE(valore, nullptr);
      const struct {
        const char *digitato;
        QStringList restano;
      } casi[] = {{"12/03", {QStringLiteral("Lecco")}},
                  {"10/3", {QStringLiteral("Como")}},
                  {"1/3", {}},
                  {"1", {QStringLiteral("Lecco"), QStringLiteral("Como")}},
                  {"10/03/2025", {QStringLiteral("Como")}}};
      for (const auto &c : casi) {
        valore->selectAll();
        QTest::keyClicks(valore, QString::fromLatin1(c.digitato));
        EXPECT_TRUE(paveno::test::WaitFor([&] { return mostrate() == c.restano; }))
            << c.digitato << ": " << mostrate().join(u',').toStdString();
      }
      s->SelectRow(0);
      s->OkButton()->click();
    });
    f->edViaggio->Button()->click();
    EXPECT_EQ(titoli,
              QStringList({QStringLiteral("Partenza"), QStringLiteral("Codice"), QStringLiteral("Descrizione")}));
    ASSERT_EQ(larghezze.size(), 3);
    EXPECT_EQ(larghezze[0], 80);
    EXPECT_EQ(larghezze[1], 50);
    EXPECT_EQ(righe, QStringList({QStringLiteral("Lecco"), QStringLiteral("Como")}));
    // The chosen trip: its code in the edit, destination and departure beside.
    EXPECT_EQ(f->MainDataSet()->FieldByName(QStringLiteral("IMVIAID"))->AsInteger(), como);
    EXPECT_EQ(f->edViaggio->Edit()->text(), codice(como));
    EXPECT_EQ(f->edViaggio->Description(), QStringLiteral("Como 10/03/2025"));
    EXPECT_EQ(C(f, "FVAMINETTOITALIA"), E("8.00")); // 4 hours: 48.00 x 4 / 24

    // A trip abroad is not one of a mission in Italy: its code is refused.
    f->edViaggio->TypeText(codice(nizza));
    QString perche;
    EXPECT_FALSE(f->edViaggio->IsValueValid(&perche));
    EXPECT_TRUE(perche.contains(codice(nizza))) << perche.toStdString();
    // Lecco by its code: 12 hours, 48.00 / 2.
    f->edViaggio->TypeText(codice(lecco));
    emit f->edViaggio->Edit()->editingFinished();
    EXPECT_EQ(f->MainDataSet()->FieldByName(QStringLiteral("IMVIAID"))->AsInteger(), lecco);
    EXPECT_EQ(f->edViaggio->Description(), QStringLiteral("Lecco 12/03/2025"));
    EXPECT_EQ(C(f, "FVAMINETTOITALIA"), E("24.00"));
    // A negative allowance is refused on leaving it and on OK.
    Scrivi(f, "FVAMIDIARIAITALIA", "-48,00");
    EXPECT_EQ(script.Asked().last(), QStringLiteral("La diaria non può essere negativa."));
    d->OkButton()->click();
    EXPECT_TRUE(d->isVisible());
    Scrivi(f, "FVAMIDIARIAITALIA", "48,00");
    fatto = true;
    d->OkButton()->click();
  });
  Apri(kMissioniItalia, 6);
  w->frzunVarmAcc->DataSource()->Post();
  ASSERT_TRUE(paveno::test::WaitFor([&] { return fatto; }));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT IMVIAID FROM TVAMI_VARMISSIONI")).toInt(), lecco);
  EXPECT_EQ(Cur(QStringLiteral("SELECT FVAMIMISSIONE FROM TVAMI_VARMISSIONI")), E("24.00"));
}

} // namespace missioni_test

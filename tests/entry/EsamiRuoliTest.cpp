// The exam dialog as the office works it: the commissions typed in "Compensi
// per esami di stato", the rows added with the commission chosen in its
// search, the role and the special case chosen in the grid's cells, the
// travel split over several sites in its own dialog; the items the variation
// gets are checked against the 2025 table (president 1,249.00 for two
// classes, external 911.00 for two classes, internal 399.00 the first class
// and each further one up to three, substitute +10 %, travel bands 171.00,
// 568.00, 908.00, 2,270.00 with the quota above 46.48 a day taxable).
#include "EntryTestSupport.h"
#include "MevCExcept.h"
#include "TypeInto.h"
#include "ZqAttItem.h"
#include "ZqDBCtrls.h"
#include "ZqDBGrid.h"
#include "ZqDataSource.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "ZqSearch.h"
#include "zunFETabCompensi.h"
#include "zunFVaes.h"
#include "zunFVaesTrasferte.h"
#include "zunFVarAcc.h"
#include "zunRAmkCommni.h"
#include "zunRVacrAcc.h"
#include "zunRVaesDes.h"
#include "zunRVarmAcc.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace esami_ruoli_test {

using namespace entrytest;
using paveno::test::OnModal;

namespace {

constexpr int kEsami = 105;

Currency E(const char *text) {
  return Currency::parse(QString::fromLatin1(text));
}

class EsamiRuoli : public EntryTest {
protected:
  void TearDown() override {
    w.reset();
    EntryTest::TearDown();
  }
  // A commission of the school year typed in its window.
  void Commissione(const char *numero, const char *inizio, const char *fine) {
    Item(QStringLiteral("xafCoes"))->Choose();
    auto *form = qobject_cast<TZqAttForm *>(Item(QStringLiteral("xafCoes")));
    auto *tab = form ? qobject_cast<TfmZunETabCompensi *>(form->FindOpenForm()) : nullptr;
    ASSERT_NE(tab, nullptr);
    TfrZunAmkCommni *f = tab->frZunAmkCommni;
    f->MainDataSet()->Append();
    auto scrivi = [f](const char *field, const char *text) {
      TZqDBEdit *e = f->Edit(QString::fromLatin1(field));
      ASSERT_NE(e, nullptr) << field;
      e->TypeText(QString::fromUtf8(text));
      emit e->editingFinished();
    };
    scrivi("SCMMNUMERO", numero);
    scrivi("SCMMDENOM", "Liceo");
    scrivi("SCMMCODMECC", "mipc01000a");
    scrivi("DCMMINIZIOPAG", inizio);
    scrivi("DCMMFINEPAG", fine);
    f->MainSource()->Post();
  }
  // The exam variation of the month posted in the accessory window: the
  // dialog opens and `lavora` works it.
  void Variazione(int mese, std::function<void(TfmzunVaes *)> lavora) {
    bool fatto = false;
    OnModal([&](QWidget *dlg) {
      auto *d = qobject_cast<TfmzunVaes *>(dlg);
      ASSERT_NE(d, nullptr);
      lavora(d);
      fatto = true;
      if (d->isVisible())
        d->OkButton()->click();
    });
    w = std::make_unique<TfmZunVarAcc>();
    w->IACOMID = kAcom;
    w->ICOTID = kEsami;
    w->Mese = mese;
    w->Descrizione = QStringLiteral("Esami di Stato");
    w->ShowDipendente();
    w->Apri();
    w->frzunVarmAcc->DataSource()->Post();
    ASSERT_TRUE(paveno::test::WaitFor([&] { return fatto; }));
    varm = w->frzunVarmAcc->MainDataSet()->FieldByName(QStringLiteral("IVARMID"))->AsInteger();
  }
  // "Nuovo": the commission chosen in its search by its number; the row,
  // which knows its days, is written at once.
  static void Aggiungi(TfrZunVaesDes *f, const char *numero) {
    OnModal([numero](QWidget *win) {
      auto *s = qobject_cast<TfmZqSearch *>(win);
      ASSERT_NE(s, nullptr);
      const QAbstractItemModel *m = s->Grid()->model();
      int riga = -1;
      for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 0).data().toString() == QString::fromLatin1(numero))
          riga = r;
      ASSERT_GE(riga, 0) << numero;
      s->SelectRow(riga);
      s->OkButton()->click();
    });
    f->Action(QStringLiteral("acInsert"))->trigger();
    ASSERT_TRUE(paveno::test::WaitFor([f] { return f->MainDataSet()->State() == TZqDataSetState::Browse; }));
  }
  // A code column of the row chosen by its text in the grid, and the row posted.
  static void Scegli(TfrZunVaesDes *f, int riga, const char *campo, const char *testo) {
    TZqDBGrid *g = f->Grid();
    const int col = g->ColumnOfField(QString::fromLatin1(campo));
    ASSERT_GE(col, 0) << campo;
    EXPECT_EQ(paveno::test::TypeInCell(*g, riga, col, QString::fromUtf8(testo)), QStringLiteral("QComboBox"));
    f->MainSource()->Post();
  }
  // Days typed over what a box of the travel split holds.
  static void Digita(QSpinBox *box, const char *text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QString::fromLatin1(text));
    QTest::keyClick(box, Qt::Key_Tab);
  }
  static int Intero(TfrZunVaesDes *f, int riga, const char *campo) {
    TZqQueryCollection *ds = f->MainDataSet();
    ds->SetRecNo(riga + 1);
    return ds->FieldByName(QString::fromLatin1(campo))->AsInteger();
  }
  Currency Voce(int item, const char *field = "FVACRLORDO") {
    return Cur(QStringLiteral("SELECT %1 FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %2 AND ICOMRID = %3")
                   .arg(QString::fromLatin1(field))
                   .arg(varm)
                   .arg(item));
  }
  std::unique_ptr<TfmZunVarAcc> w;
  int varm = 0;
};

} // namespace

// Three commissions: IV (21 days), V (10 days), VI (one day, which counts one
// day, not the 25 of a commission without dates). IV's row becomes the
// president's: two classes, 1,249.00. V's row is a support teacher's: no
// function pay, and being the last row then, travel band 1 with nothing
// taxable; made external it loses "Sostegno" and takes two classes, 911.00.
// VI's row stays internal, 399.00 for its one day of one, until it is
// deleted. Travel band 1, 171.00: the longest share served is whole;
// 171.00 - 46.48 x 21 < 0, nothing taxable.
TEST_F(EsamiRuoli, CambiDiRuoloNellaGriglia) {
  TZqMessageScript script;
  Commissione("iv", "16/06/2025", "06/07/2025");
  Commissione("v", "16/06/2025", "25/06/2025");
  Commissione("vi", "20/06/2025", "20/06/2025");
  Variazione(6, [&](TfmzunVaes *d) {
    TfrZunVaesDes *f = d->frZunVaesDes;
    Aggiungi(f, "IV");
    EXPECT_EQ(Intero(f, 0, "IVAESDURATATOT"), 21);
    EXPECT_EQ(Intero(f, 0, "PCS_COD"), 2);
    EXPECT_EQ(f->Totali.funzioneI, E("399.00"));

    Scegli(f, 0, "PCS_COD", "Presidente");
    EXPECT_EQ(Intero(f, 0, "LVAESPRESIDENTE"), 1);
    EXPECT_EQ(Intero(f, 0, "IVAESCLASSI"), 2);
    EXPECT_EQ(f->Totali.funzioneP, E("1249.00"));
    EXPECT_EQ(f->Totali.funzioneI, Currency());

    Aggiungi(f, "V");
    EXPECT_EQ(Intero(f, 1, "IVAESDURATATOT"), 10);
    Scegli(f, 1, "LVAESSOSPRES", "Sostegno");
    EXPECT_EQ(f->Totali.funzioneI, Currency());
    EXPECT_EQ(f->Totali.trasf[1], E("171.00"));
    EXPECT_EQ(f->Totali.impTrasf[1], Currency());

    Scegli(f, 1, "PCS_COD", "Commissario Esterno");
    EXPECT_EQ(Intero(f, 1, "LVAESPRESIDENTE"), 3);
    EXPECT_EQ(Intero(f, 1, "LVAESSOSPRES"), 0);
    EXPECT_EQ(Intero(f, 1, "IVAESCLASSI"), 2);
    EXPECT_EQ(f->Totali.funzioneE, E("911.00"));

    // A support teacher must be internal: the row stays in edit, unwritten.
    QString rifiuto;
    try {
      Scegli(f, 1, "LVAESSOSPRES", "Sostegno");
    } catch (const EZqException &e) {
      rifiuto = e.message();
    }
    EXPECT_EQ(rifiuto, QStringLiteral("Solo il commissiario interno può essere di sostegno"));
    EXPECT_EQ(f->MainDataSet()->State(), TZqDataSetState::Edit);
    f->MainDataSet()->Cancel();

    Aggiungi(f, "VI");
    EXPECT_EQ(Intero(f, 2, "IVAESDURATATOT"), 1);
    EXPECT_EQ(Intero(f, 2, "IVAESDURATA"), 1);
    EXPECT_EQ(f->Totali.funzioneI, E("399.00"));

    // VI's row deleted: the internal total goes back to nothing.
    f->MainDataSet()->SetRecNo(3);
    script.Answer(IDYES);
    f->Action(QStringLiteral("acDelete"))->trigger();
    EXPECT_EQ(script.Asked().last(), QStringLiteral("Cancellare l'elemento selezionato?"));
    EXPECT_EQ(f->MainDataSet()->RecordCount(), 2);
    EXPECT_EQ(f->Totali.funzioneI, Currency());
  });
  const struct {
    int item;
    const char *lordo, *imponibile;
  } voci[] = {{57, "0", "0"},      {58, "911.00", "911.00"}, {59, "1249.00", "1249.00"},
              {60, "171.00", "0"}, {61, "0", "0"},           {63, "0", "0"}};
  for (const auto &v : voci) {
    EXPECT_EQ(Voce(v.item), E(v.lordo)) << v.item;
    EXPECT_EQ(Voce(v.item, "FVACRIMPONIBILE"), E(v.imponibile)) << v.item;
  }
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVAES_VARESAMI WHERE IVARMID = %1").arg(varm)), 2);
  EXPECT_EQ(Count(QStringLiteral("SELECT SUM(LVAESPRESIDENTE) FROM TVAES_VARESAMI WHERE IVARMID = %1").arg(varm)), 4);
}

// "Trasferta su più sedi": 10 days of travel, 4 in band 2 and 6 in band 4.
// Band 2: 568.00 x 4 / 10 = 227.20, taxable 227.20 - 46.48 x 4 = 41.28; band
// 4: 2,270.00 x 6 / 10 = 1,362.00, taxable 1,362.00 - 46.48 x 6 = 1,083.12.
// Days over the total are refused and the dialog stays open; a cancelled
// split keeps the type and the amounts there were (band 2 whole, 568.00).
TEST_F(EsamiRuoli, TrasfertaSuPiuSedi) {
  TZqMessageScript script;
  Commissione("iv", "16/06/2025", "06/07/2025");
  Variazione(6, [&](TfmzunVaes *d) {
    TfrZunVaesDes *f = d->frZunVaesDes;
    Aggiungi(f, "IV");
    QComboBox *cb = f->cbTrasferta;
    auto scegli = [cb](int tipo) {
      const int i = cb->findData(tipo);
      cb->setCurrentIndex(i);
      emit cb->activated(i);
    };
    scegli(2);
    EXPECT_EQ(f->Totali.trasf[2], E("568.00"));

    OnModal([](QWidget *dlg) {
      auto *t = qobject_cast<TfmZunETrasferte *>(dlg);
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(t->edGiorni->value(), 21); // the row's days
      t->CancelButton()->click();
    });
    scegli(5);
    EXPECT_EQ(f->Totali.tipoTrasferta, 2);
    EXPECT_EQ(cb->currentData().toInt(), 2);
    EXPECT_EQ(f->Totali.trasf[2], E("568.00"));

    bool rifiutato = false;
    OnModal([&](QWidget *dlg) {
      auto *t = qobject_cast<TfmZunETrasferte *>(dlg);
      ASSERT_NE(t, nullptr);
      Digita(t->edGiorni, "5");
      Digita(t->edBanda[2], "3");
      Digita(t->edBanda[4], "3");
      t->OkButton()->click();
      rifiutato =
          t->isVisible() && !script.Asked().isEmpty() &&
          script.Asked().last() == QStringLiteral("La somma dei giorni di trasferta non può superare la durata totale");
      Digita(t->edGiorni, "10");
      Digita(t->edBanda[2], "4");
      Digita(t->edBanda[4], "6");
      EXPECT_EQ(t->edGiorni->value(), 10);
      EXPECT_EQ(t->edBanda[4]->value(), 6);
      t->OkButton()->click();
    });
    scegli(5);
    EXPECT_TRUE(rifiutato);
    EXPECT_EQ(f->Totali.tipoTrasferta, 5);
    EXPECT_EQ(f->Totali.trasferta, E("1589.20"));
    EXPECT_EQ(f->Totali.impTrasferta, E("1124.40"));
  });
  const struct {
    int item;
    const char *lordo, *imponibile;
  } voci[] = {
      {57, "399.00", "399.00"}, {60, "0", "0"}, {61, "227.20", "41.28"}, {62, "0", "0"}, {63, "1362.00", "1083.12"}};
  for (const auto &v : voci) {
    EXPECT_EQ(Voce(v.item), E(v.lordo)) << v.item;
    EXPECT_EQ(Voce(v.item, "FVACRIMPONIBILE"), E(v.imponibile)) << v.item;
  }
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVAES_VARESAMI WHERE IVARMID = %1 AND IVAESTIPOTRASFERTA = 5")
                      .arg(varm)),
            1);
}

// The commissions a teacher sits on, offered to his next exam variation: in
// June an internal commissioner of commission IV for two classes (a row a
// class) and external of V; in July both come back on Yes, IV with its two
// classes (399.00 + 399.00) and V with the commission's two (911.00).
TEST_F(EsamiRuoli, CommissioniDelDocenteDallaVariazionePrecedente) {
  TZqMessageScript script;
  Commissione("iv", "16/06/2025", "06/07/2025");
  Commissione("v", "16/06/2025", "25/06/2025");
  Variazione(6, [&](TfmzunVaes *d) {
    TfrZunVaesDes *f = d->frZunVaesDes;
    Aggiungi(f, "IV");
    Aggiungi(f, "IV");
    Aggiungi(f, "V");
    Scegli(f, 2, "PCS_COD", "Commissario Esterno");
    EXPECT_EQ(f->Totali.funzioneI, E("798.00"));
    EXPECT_EQ(f->Totali.funzioneE, E("911.00"));
  });
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(u'|').toStdString();

  script.Answer(IDYES);
  QStringList righe;
  Variazione(7, [&](TfmzunVaes *d) {
    TZqQueryCollection *ds = d->frZunVaesDes->MainDataSet();
    for (ds->First(); !ds->Eof(); ds->Next())
      righe << QStringLiteral("%1 %2 %3")
                   .arg(ds->FieldByName(QStringLiteral("SCMMNUMERO"))->AsString())
                   .arg(ds->FieldByName(QStringLiteral("PCS_COD"))->AsInteger())
                   .arg(ds->FieldByName(QStringLiteral("IVAESCLASSI"))->AsInteger());
  });
  EXPECT_EQ(script.Asked(), QStringList{QStringLiteral(
                                "Si vogliono impostare in automatico le commissioni cui partecipa il docente ?")});
  EXPECT_EQ(righe, QStringList({QStringLiteral("IV 2 2"), QStringLiteral("V 3 2")}));
  EXPECT_EQ(Voce(57), E("798.00"));
  EXPECT_EQ(Voce(58), E("911.00"));
}

// A row the office deletes and the database refuses: only when other data
// still refer to it is the refusal "related data"; a refusal of another
// cause (here the variation's item row, which the delete rewrites, refused by
// the archive) is told as it is. Either way the row stays, written as it was;
// once nothing stands in the way it goes.
TEST_F(EsamiRuoli, CancellazioneRifiutata) {
  TZqMessageScript script;
  Commissione("iv", "16/06/2025", "06/07/2025");
  Exec(QStringLiteral("CREATE TABLE TPROVA_RIFERIMENTI (ID INTEGER NOT NULL PRIMARY KEY, "
                      "IVAESID INTEGER REFERENCES TVAES_VARESAMI (IVAESID))"));
  Exec(QStringLiteral("CREATE TABLE TPROVA_BLOCCO (ID INTEGER)"));
  Exec(QStringLiteral("CREATE EXCEPTION E_PROVA_BLOCCO 'Voce della variazione bloccata'"));
  Exec(QStringLiteral("CREATE TRIGGER TPROVA_VACR_BU FOR TVACR_VARCOMPRIGHE BEFORE UPDATE AS BEGIN "
                      "IF (EXISTS (SELECT 1 FROM TPROVA_BLOCCO)) THEN EXCEPTION E_PROVA_BLOCCO; END"));
  const QString correlati = QStringLiteral("Impossibile eseguire la cancellazione in quanto esistono dati correlati:");
  Variazione(6, [&](TfmzunVaes *d) {
    TfrZunVaesDes *f = d->frZunVaesDes;
    Aggiungi(f, "IV");
    ASSERT_EQ(f->MainDataSet()->RecordCount(), 1);
    const int riga = Intero(f, 0, "IVAESID");
    const struct {
      const char *prepara, *libera;
      bool correlati;
      const char *causa;
    } casi[] = {{"INSERT INTO TPROVA_RIFERIMENTI VALUES (1, %1)", "DELETE FROM TPROVA_RIFERIMENTI", true,
                 "Il dato è ancora utilizzato da altri dati dell'archivio"},
                {"INSERT INTO TPROVA_BLOCCO VALUES (%1)", "DELETE FROM TPROVA_BLOCCO", false,
                 "Voce della variazione bloccata"}};
    for (const auto &c : casi) {
      Exec(QString::fromLatin1(c.prepara).arg(riga));
      script.Answer(IDYES);
      f->MainDataSet()->SetRecNo(1);
      f->Action(QStringLiteral("acDelete"))->trigger();
      ASSERT_FALSE(script.Asked().isEmpty());
      const QString detto = script.Asked().last();
      EXPECT_EQ(detto.startsWith(correlati + QStringLiteral("\r\n\r\n")), c.correlati) << detto.toStdString();
      EXPECT_TRUE(detto.contains(QString::fromUtf8(c.causa))) << detto.toStdString();
      EXPECT_EQ(f->MainDataSet()->RecordCount(), 1);
      EXPECT_EQ(f->Totali.funzioneI, E("399.00"));
      Exec(QString::fromLatin1(c.libera));
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVAES_VARESAMI WHERE IVAESID = %1").arg(riga)), 1);
    script.Answer(IDYES);
    f->Action(QStringLiteral("acDelete"))->trigger();
    EXPECT_EQ(f->MainDataSet()->RecordCount(), 0);
  });
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVAES_VARESAMI WHERE IVARMID = %1").arg(varm)), 0);
  EXPECT_EQ(Voce(57), Currency());
}

} // namespace esami_ruoli_test

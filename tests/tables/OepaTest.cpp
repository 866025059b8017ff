// "Ore eccedenti" and "Voci accessori aggiuntive" as the office uses them.
#include "MevCExcept.h"
#include "TestMoney.h"
#include "ZqAttItem.h"
#include "ZqDBCtrls.h"
#include "ZqDataSource.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "ZqSearch.h"
#include "ZunTest.h"
#include "zunFComrAgg.h"
#include "zunFOepa.h"
#include "zunRComrAgg.h"
#include "zunROepa.h"
#include "zunROetb.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

namespace {

class OepaTest : public ZunStartedTest {
protected:
  TfmZunOepa *Apri() {
    Item(QStringLiteral("xafOepa"))->Choose();
    auto *form = qobject_cast<TZqAttForm *>(Item(QStringLiteral("xafOepa")));
    return form ? qobject_cast<TfmZunOepa *>(form->FindOpenForm()) : nullptr;
  }
  int Count(const QString &sql) { return Scalar(sql).toInt(); }
};

} // namespace

// A new item: the next order, "Su frazione di stipendio", one column
// "Compenso orario"; the short text follows the description.
TEST_F(OepaTest, NewAdditionalItem) {
  TZqMessageScript script;
  const int next =
      Scalar(QStringLiteral("SELECT MAX(ICOMRUSERCODE) FROM TCOMR_RIGHECOMP WHERE ICOMRFONDAMENTALE = 3")).toInt() + 10;
  paveno::test::OnModal([&](QWidget *m) {
    auto *dlg = qobject_cast<TfmZunComrAgg *>(m);
    ASSERT_NE(dlg, nullptr);
    TfrZunComrAgg *f = dlg->Frame();
    EXPECT_EQ(f->Ordine()->text().toInt(), next);
    EXPECT_TRUE(f->Tipo(1)->isChecked());
    f->Descrizione()->setText(QStringLiteral("Corsi di recupero"));
    emit f->Descrizione()->textEdited(f->Descrizione()->text());
    EXPECT_EQ(f->Breve()->text(), QStringLiteral("Corsi di recupero"));
    dlg->Salva()->click();
  });
  const int id = TfmZunComrAgg::Execute(-1);
  ASSERT_GE(id, 1000000);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT SCOMRSDESC || '|' || ICOMRUSERCODE || '|' || ICOSID FROM TCOMR_RIGHECOMP "
                                  "WHERE ICOMRID = %1")
                       .arg(id))
                .toString(),
            QStringLiteral("Corsi di recupero|%1|4").arg(next));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT OEPA.IOEPATIPO || '|' || OECO.SOECOLDESC FROM TOEPA_PARAMOREECC OEPA JOIN "
                                  "TOECO_COLOREECC OECO ON OECO.IOEPAID = OEPA.IOEPAID WHERE OEPA.ICOMRID = %1")
                       .arg(id))
                .toString(),
            QStringLiteral("1|Compenso orario"));
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
}

// The third insert (the column) refused: neither the item nor its set is left.
TEST_F(OepaTest, ThirdInsertFailingLeavesNothing) {
  const int next = Scalar(QStringLiteral("SELECT GEN_ID(TOECO_COLOREECC, 0) + 1 FROM RDB$DATABASE")).toInt();
  // The key the column would take is already used.
  Exec(QStringLiteral("INSERT INTO TCOMR_RIGHECOMP (ICOMRID, ICOMRUSERCODE, SCOMRLDESC, SCOMRSDESC, ICOMRFONDAMENTALE) "
                      "VALUES (1000600, 9980, 'Altra', 'Altra', 3)"));
  Exec(QStringLiteral("INSERT INTO TOEPA_PARAMOREECC (IOEPAID, ICOMRID, IOEPATIPO) VALUES (1000600, 1000600, 1)"));
  Exec(QStringLiteral("INSERT INTO TOECO_COLOREECC (IOECOID, IOEPAID, SOECOLDESC) VALUES (%1, 1000600, 'occupato')")
           .arg(next));
  const int items = Count(QStringLiteral("SELECT COUNT(*) FROM TCOMR_RIGHECOMP"));
  const int sets = Count(QStringLiteral("SELECT COUNT(*) FROM TOEPA_PARAMOREECC"));
  TZqMessageScript script;
  TfmZunComrAgg dlg(-1);
  TfrZunComrAgg *f = dlg.Frame();
  // Missing texts first.
  EXPECT_THROW(f->MainSource()->Post(), EMevCalcola);
  f->MainDataSet()->FieldByName(QStringLiteral("SCOMRLDESC"))->SetAsString(QStringLiteral("Progetto"));
  f->MainDataSet()->FieldByName(QStringLiteral("SCOMRSDESC"))->SetAsString(QStringLiteral("Progetto"));
  EXPECT_ANY_THROW(f->MainSource()->Post());
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCOMR_RIGHECOMP")), items);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TOEPA_PARAMOREECC")), sets);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCOMR_RIGHECOMP WHERE SCOMRLDESC = 'Progetto'")), 0);
}

// The amount table: a new qualification row, 0 writes nothing, a stored amount
// set to 0 stays; the fraction frame refuses a multiplier of 1000.
TEST_F(OepaTest, AmountTableAndFractions) {
  Exec(QStringLiteral("INSERT INTO TCOMR_RIGHECOMP (ICOMRID, ICOMRUSERCODE, SCOMRLDESC, SCOMRSDESC, ICOMRFONDAMENTALE) "
                      "VALUES (1000500, 9990, 'Attività aggiuntive', 'Att. agg.', 3)"));
  Exec(QStringLiteral("INSERT INTO TOEPA_PARAMOREECC (IOEPAID, ICOMRID, IOEPATIPO, ILOCKED) VALUES (1000500, 1000500, "
                      "0, 0)"));
  Exec(QStringLiteral("INSERT INTO TOECO_COLOREECC (IOECOID, IOEPAID, SOECOLDESC) VALUES (1000500, 1000500, "
                      "'Insegnamento')"));
  Exec(QStringLiteral("INSERT INTO TOECO_COLOREECC (IOECOID, IOEPAID, SOECOLDESC) VALUES (1000501, 1000500, "
                      "'Non insegnamento')"));
  Exec(QStringLiteral("INSERT INTO TOETB_TABOREECC (IOETBID, IOECOID, IQARID, FOETBIMPORTO) VALUES (1000500, 1000500, "
                      "3, 35)"));
  TZqMessageScript script;
  TfmZunOepa *w = Apri();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->Elenco()->MainDataSet()->Locate(QStringLiteral("ICOMRID"), 1000500));
  EXPECT_EQ(w->Pagine()->currentWidget(), w->Importi());
  TfrZunOetb *t = w->Importi();
  EXPECT_EQ(t->ColonneCount(), 2);
  TZqQueryCollection *ds = t->MainDataSet();
  ASSERT_TRUE(ds->Locate(QStringLiteral("IQARID"), 3));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("FOETBIMPORTO01"))->AsCurrency(), paveno::test::Money("35"));
  ds->Edit();
  ds->FieldByName(QStringLiteral("FOETBIMPORTO01"))->SetAsCurrency(paveno::test::Money("0"));
  ds->Post();
  EXPECT_DOUBLE_EQ(
      Scalar(QStringLiteral("SELECT FOETBIMPORTO FROM TOETB_TABOREECC WHERE IOETBID = 1000500")).toDouble(), 0.0);
  t->AggiungiQualifica(5, QStringLiteral("Coll. scol."));
  ds->FieldByName(QStringLiteral("FOETBIMPORTO02"))->SetAsCurrency(paveno::test::Money("12.50"));
  ds->Post();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TOETB_TABOREECC OETB JOIN TOECO_COLOREECC OECO ON "
                                 "OECO.IOECOID = OETB.IOECOID WHERE OECO.IOEPAID = 1000500 AND OETB.IQARID = 5")),
            1);
  EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("SELECT FOETBIMPORTO FROM TOETB_TABOREECC WHERE IOECOID = 1000501 AND "
                                         "IQARID = 5"))
                       .toDouble(),
                   12.5);

  // A set by fraction: the multiplier is bounded.
  Exec(QStringLiteral("UPDATE TOEPA_PARAMOREECC SET IOEPATIPO = 1, IOEPANUM = 1, IOEPADEN = 78 WHERE IOEPAID = "
                      "1000500"));
  TfrZunOepa fraz;
  fraz.OpenMain(QStringLiteral("IOEPAID"), 1000500, true);
  TZqQueryCollection *p = fraz.MainDataSet();
  ASSERT_EQ(p->RecordCount(), 1);
  EXPECT_FALSE(fraz.Chiusura()->isVisibleTo(&fraz));
  for (double bad : {1000.0, -1000.0}) {
    p->Edit();
    p->FieldByName(QStringLiteral("FOEPAMAGG"))->SetAsFloat(bad);
    EXPECT_ANY_THROW(p->Post()) << bad;
    p->Cancel();
  }
  p->Edit();
  p->FieldByName(QStringLiteral("IOEPADEN"))->SetAsInteger(0);
  EXPECT_ANY_THROW(p->Post());
  p->Cancel();
  p->Edit();
  p->FieldByName(QStringLiteral("FOEPAMAGG"))->SetAsFloat(1.3);
  p->Post();
  EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("SELECT FOEPAMAGG FROM TOEPA_PARAMOREECC WHERE IOEPAID = 1000500")).toDouble(),
                   1.3);
}

namespace {
class OepaEliminaTest : public OepaTest {
protected:
  // An additional item with its set, two columns and an amount.
  static void VoceConTabella(int id) {
    Exec(QStringLiteral(
             "INSERT INTO TCOMR_RIGHECOMP (ICOMRID, ICOMRUSERCODE, SCOMRLDESC, SCOMRSDESC, ICOMRFONDAMENTALE) "
             "VALUES (%1, 9970, 'Da cancellare', 'Da cancellare', 3)")
             .arg(id));
    Exec(QStringLiteral("INSERT INTO TOEPA_PARAMOREECC (IOEPAID, ICOMRID, IOEPATIPO) VALUES (%1, %1, 0)").arg(id));
    Exec(QStringLiteral("INSERT INTO TOECO_COLOREECC (IOECOID, IOEPAID, SOECOLDESC) VALUES (%1, %1, 'Compenso orario')")
             .arg(id));
    Exec(QStringLiteral("INSERT INTO TOECO_COLOREECC (IOECOID, IOEPAID, SOECOLDESC) VALUES (%1, %2, "
                        "'Altro')")
             .arg(id + 1)
             .arg(id));
    Exec(QStringLiteral("INSERT INTO TOETB_TABOREECC (IOETBID, IOECOID, IQARID, FOETBIMPORTO) VALUES (%1, "
                        "%1, 3, 35)")
             .arg(id));
  }
};
} // namespace

// "Elimina" takes the item along with its set, columns and amounts, after the
// confirmation; a new item has nothing to delete.
TEST_F(OepaEliminaTest, DeletingAnAdditionalItemTakesItsTablesAlong) {
  VoceConTabella(1000700);
  {
    TfmZunComrAgg nuova(-1);
    EXPECT_TRUE(nuova.EliminaButton()->isHidden());
  }
  const int items = Count(QStringLiteral("SELECT COUNT(*) FROM TCOMR_RIGHECOMP"));
  TZqMessageScript script;
  script.Answer(IDNO).Answer(IDYES);
  TfmZunComrAgg dlg(1000700);
  EXPECT_FALSE(dlg.EliminaButton()->isHidden());
  dlg.EliminaButton()->click(); // declined
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCOMR_RIGHECOMP WHERE ICOMRID = 1000700")), 1);
  dlg.EliminaButton()->click();
  EXPECT_EQ(script.Asked(), (QStringList{QStringLiteral("Cancellare l'elemento selezionato?"),
                                         QStringLiteral("Cancellare l'elemento selezionato?")}));
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(dlg.Voce(), -1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCOMR_RIGHECOMP")), items - 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TOEPA_PARAMOREECC WHERE ICOMRID = 1000700")), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TOECO_COLOREECC WHERE IOEPAID = 1000700")), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TOETB_TABOREECC WHERE IOETBID = 1000700")), 0);
}

// An item already on a stored salary row is refused with the office's message,
// and nothing of it goes: not the amounts, the columns or the set either.
TEST_F(OepaEliminaTest, AUsedAdditionalItemIsNotDeleted) {
  VoceConTabella(1000800);
  const int asti = Scalar(QStringLiteral("SELECT MIN(IASTIID) FROM TASTI_ANASTIPENDI")).toInt();
  ASSERT_GT(asti, 0);
  Exec(QStringLiteral("INSERT INTO TASTR_ANASTIPRIGHE (IASTRID, IASTIID, ICOMRID, FASTRIMPORTO) VALUES (1000800, %1, "
                      "1000800, 10.00)")
           .arg(asti));
  TZqMessageScript script;
  script.Answer(IDYES);
  TfmZunComrAgg dlg(1000800);
  try {
    dlg.Elimina();
    ADD_FAILURE() << "the delete went through";
  } catch (const EMevWarning &e) {
    EXPECT_EQ(e.message(),
              QStringLiteral("Impossibile eseguire la cancellazione. La voce cedolino è già stata utilizzata."));
  }
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCOMR_RIGHECOMP WHERE ICOMRID = 1000800")), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TOEPA_PARAMOREECC WHERE ICOMRID = 1000800")), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TOECO_COLOREECC WHERE IOEPAID = 1000800")), 2);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TOETB_TABOREECC WHERE IOETBID = 1000800")), 1);
  // The item is still on screen, and can be closed as it is.
  EXPECT_FALSE(dlg.Frame()->MainDataSet()->IsEmpty());
  EXPECT_EQ(dlg.Frame()->MainDataSet()->FieldByName(QStringLiteral("ICOMRID"))->AsInteger(), 1000800);
}

// "Duplica" on the amount table: the amounts of the row go to a new row for the
// qualification chosen in the search window, written as rows of their own; the
// row copied keeps its amounts. No qualification chosen adds nothing.
TEST_F(OepaEliminaTest, DuplicaCopiesTheAmountsToANewQualification) {
  VoceConTabella(1000900);
  Exec(QStringLiteral("INSERT INTO TOETB_TABOREECC (IOETBID, IOECOID, IQARID, FOETBIMPORTO) VALUES (1000901, 1000901, "
                      "3, 17.50)"));
  TZqMessageScript script;
  TfrZunOetb t;
  t.OpenMain(QStringLiteral("IOEPAID"), 1000900, true);
  TZqQueryCollection *ds = t.MainDataSet();
  EXPECT_TRUE(t.Action(QStringLiteral("acDuplica"))->isVisible());
  ASSERT_EQ(ds->RecordCount(), 1);
  ASSERT_TRUE(ds->Locate(QStringLiteral("IQARID"), 3));

  paveno::test::OnModal([](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
  t.Duplicate();
  EXPECT_EQ(ds->State(), TZqDataSetState::Browse);
  EXPECT_EQ(ds->RecordCount(), 1);

  paveno::test::OnModal([](QWidget *w) {
    auto *search = qobject_cast<TfmZqSearch *>(w);
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(search->Rows()->Locate(QStringLiteral("IQARID"), 5));
    search->SelectRow(search->Rows()->RecNo() - 1);
    search->OkButton()->click();
  });
  t.Duplicate();
  ASSERT_EQ(ds->State(), TZqDataSetState::Insert);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("IQARID"))->AsInteger(), 5);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("FOETBIMPORTO01"))->AsCurrency(), paveno::test::Money("35"));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("FOETBIMPORTO02"))->AsCurrency(), paveno::test::Money("17.50"));
  EXPECT_TRUE(ds->FieldByName(QStringLiteral("IOETBID01"))->IsNull());
  // The copy changed before it is stored: the original keeps its amount.
  ds->FieldByName(QStringLiteral("FOETBIMPORTO01"))->SetAsCurrency(paveno::test::Money("40"));
  ds->Post();
  auto importo = [this](int col, int qar) {
    return Scalar(QStringLiteral("SELECT FOETBIMPORTO FROM TOETB_TABOREECC WHERE IOECOID = %1 AND IQARID = %2")
                      .arg(col)
                      .arg(qar))
        .toDouble();
  };
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TOETB_TABOREECC WHERE IQARID = 5 AND IOECOID IN (1000900, "
                                 "1000901)")),
            2);
  EXPECT_DOUBLE_EQ(importo(1000900, 5), 40.0);
  EXPECT_DOUBLE_EQ(importo(1000901, 5), 17.5);
  EXPECT_DOUBLE_EQ(importo(1000900, 3), 35.0);
  EXPECT_DOUBLE_EQ(importo(1000901, 3), 17.5);
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
}

// While "Voci accessori aggiuntive" is open, the edit with the focus is yellow
// and the others keep the window colour.
TEST_F(OepaTest, FocusedEditOfTheAdditionalItemIsYellow) {
  TZqMessageScript script;
  TfmZunComrAgg dlg(-1);
  dlg.show();
  dlg.activateWindow();
  TfrZunComrAgg *f = dlg.Frame();
  const QColor finestra = QApplication::palette(f->Breve()).color(QPalette::Base);
  ASSERT_NE(finestra, QColor(Qt::yellow));
  auto base = [](QWidget *w) { return w->palette().color(QPalette::Base); };
  for (TZqDBEdit *edit : {f->Descrizione(), f->Breve(), f->Ordine()}) {
    edit->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), edit) << edit->objectName().toStdString();
    for (TZqDBEdit *e : {f->Descrizione(), f->Breve(), f->Ordine()})
      EXPECT_EQ(base(e), e == edit ? QColor(Qt::yellow) : finestra)
          << edit->objectName().toStdString() << " / " << e->objectName().toStdString();
  }
  dlg.reject();
}

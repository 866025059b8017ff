// The accessory rows of a person: amounts from hours and minutes, the checks
// before a row is kept, both tables written, rows in a file left alone, and
// the deletion of one row of a State-exam group.
#include "MevCExcept.h"
#include "ZqCtrlGrid.h"
#include "ZqDBCtrls.h"
#include "ZqDataSet.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "ZqSearch.h"
#include "ZunTest.h"
#include "zunFCUAcomGrid.h"
#include "zunFCUAltriEsami.h"
#include "zunFCUFileGes.h"
#include "zunFCUTipoComp.h"
#include "zunMCu.h"
#include "zunRAcomGrid.h"
#include "zunRCUFileGes.h"
#include "zunRCURighe.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace cu_righe_test {

namespace {

TEST(CuRighe, AmountFromHoursAndMinutes) {
  const Currency venti = Currency::fromInt(20);
  EXPECT_EQ(TfrzunCURighe::CalcImportoOre(2, 30, venti), Currency::fromInt(50));
  EXPECT_EQ(TfrzunCURighe::CalcImportoOre(3, 0, venti), Currency::fromInt(60));
  // 0:10 at 17.50 = 2.9166... -> 2.92
  EXPECT_EQ(TfrzunCURighe::CalcImportoOre(0, 10, Currency::parse(QStringLiteral("17.50"))),
            Currency::parse(QStringLiteral("2.92")));
}

class CuRigheDb : public AppDemoYearTest {
protected:
  void SetUp() override {
    AppDemoYearTest::SetUp();
    previous = zqSetMessageHandler([this](const TZqMessageRequest &r) {
      messages << r.text;
      return answer;
    });
    Exec(QStringLiteral("INSERT INTO TCUTC_TIPICOMPENSOCU VALUES (1000100, 'ORE01', 'Ore eccedenti', 1)"));
    Exec(QStringLiteral("INSERT INTO TCUTC_TIPICOMPENSOCU VALUES (1000101, 'IMP01', 'Attività', 0)"));
    Exec(QStringLiteral("INSERT INTO TCUTS_SOTTOCOMPENSICU VALUES (1000100, 'A1', 'Ore A1', 1000100)"));
    Exec(QStringLiteral("INSERT INTO TCUTS_SOTTOCOMPENSICU VALUES (1000102, 'B1', 'Importi B1', 1000101)"));
    m = std::make_unique<TdmZunCu>();
    fr = std::make_unique<TfrzunCURighe>();
    fr->OpenMain(QStringLiteral("IACOMID"), 1000000, true);
  }
  void TearDown() override {
    fr.reset();
    m.reset();
    zqSetMessageHandler(std::move(previous));
    AppDemoYearTest::TearDown();
  }
  TZqQueryCollection *Ds() { return fr->MainDataSet(); }
  void Set(const char *f, const QVariant &v) { Ds()->FieldByName(QString::fromLatin1(f))->SetValue(v); }
  QString Refusal() {
    try {
      Ds()->Post();
    } catch (const EMevWarning &e) {
      return e.message();
    }
    return QString();
  }
  int Count(const QString &sql) { return Scalar(sql).toInt(); }
  std::unique_ptr<TdmZunCu> m;
  std::unique_ptr<TfrzunCURighe> fr;
  TZqMessageHandler previous;
  QStringList messages;
  int answer = IDYES;
};

TEST_F(CuRigheDb, ANewRowIsCheckedAndWrittenToBothTables) {
  fr->NuovaRiga(1000100, 3);
  Set("ORE", 2);
  Set("MINUTI", 30);
  Set("FVACRIMPORTOORARIO", QVariant::fromValue(Currency::fromInt(20)));
  EXPECT_EQ(Ds()->FieldByName(QStringLiteral("IVACRORE"))->AsInteger(), 150);
  EXPECT_EQ(Ds()->FieldByName(QStringLiteral("FVACRLORDO"))->AsCurrency(), Currency::fromInt(50));
  Set("DVACRRIFDAL", QDate(2025, 3, 1));
  EXPECT_EQ(Refusal(), QStringLiteral("Nel caso di compensi a quantità l'inizio e fine competenza devono "
                                      "corrispondere con l'inizio e la fine del mese."));
  Set("DVACRRIFAL", QDate(2025, 3, 31));
  Set("SCURINPARTITA", QStringLiteral("12A"));
  EXPECT_EQ(Refusal(), QStringLiteral("Numero partita spesa fissa deve essere numerico e non più lungo di 8."));
  Set("SCURINPARTITA", QStringLiteral("1234"));
  EXPECT_EQ(Refusal(), QString());
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCURI_RIGHECU CURI JOIN TVACR_VARCOMPRIGHE VACR ON "
                                 "VACR.IVACRID = CURI.IVACRID WHERE CURI.IACOMID = 1000000 AND VACR.IVACRORE = 150 "
                                 "AND VACR.FVACRLORDO = 50 AND VACR.ICOMRID = 3 AND CURI.ICURISTATUS = 0 "
                                 "AND CURI.SCURINPARTITA = '1234'")),
            1);

  // A quantity row needs hours; an amount row does not.
  fr->NuovaRiga(1000100, 3);
  Set("FVACRLORDO", QVariant::fromValue(Currency::fromInt(10)));
  EXPECT_EQ(Refusal(), QStringLiteral("Numero di ore obbligatorio per questo tipo di compenso"));
  Ds()->Cancel();
  fr->NuovaRiga(1000102, 3);
  EXPECT_EQ(Refusal(), QStringLiteral("Importo lordo obbligatorio"));
  Set("FVACRLORDO", QVariant::fromValue(Currency::fromInt(10)));
  EXPECT_EQ(Refusal(), QString());
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCURI_RIGHECU WHERE IACOMID = 1000000")), 2);
}

TEST_F(CuRigheDb, RowsInAFileStayAsTheyAre) {
  fr->NuovaRiga(1000102, 3);
  Set("FVACRLORDO", QVariant::fromValue(Currency::fromInt(10)));
  ASSERT_EQ(Refusal(), QString());
  Exec(QStringLiteral("UPDATE TCURI_RIGHECU SET ICURISTATUS = 1"));
  fr->OpenMain(QStringLiteral("IACOMID"), 1000000, true);
  EXPECT_THROW(Ds()->Edit(), EZqAbort);
  EXPECT_THROW(Ds()->Delete(), EZqAbort);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCURI_RIGHECU")), 1);
}

TEST_F(CuRigheDb, DeletingOneRowOfAnExamGroupKeepsTheOthers) {
  for (int i = 0; i < 3; ++i) {
    fr->NuovaRiga(1000102, 3);
    Set("FVACRLORDO", QVariant::fromValue(Currency::fromInt(10 + i)));
    ASSERT_EQ(Refusal(), QString());
  }
  const int g = m->InsertCollegamento(CUCO_TIPO_ESAMI);
  Exec(QStringLiteral("UPDATE TCURI_RIGHECU SET ICUCOID = %1").arg(g));
  fr->OpenMain(QStringLiteral("IACOMID"), 1000000, true);
  ASSERT_EQ(Ds()->RecordCount(), 3);
  answer = IDNO; // only this row
  Ds()->First();
  Ds()->Delete();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith(QStringLiteral("La voce fa parte di un compenso per esame di stato.")));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCURI_RIGHECU WHERE ICUCOID = %1").arg(g)), 2);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCUCO_COLLEGACU WHERE ICUCOID = %1").arg(g)), 1);
  answer = IDCANCEL;
  EXPECT_THROW(Ds()->Delete(), EZqAbort);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCURI_RIGHECU WHERE ICUCOID = %1").arg(g)), 2);
  answer = IDYES; // the whole group
  EXPECT_THROW(Ds()->Delete(), EZqAbort);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCURI_RIGHECU WHERE ICUCOID = %1").arg(g)), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCUCO_COLLEGACU WHERE ICUCOID = %1").arg(g)), 0);
}

} // namespace

namespace {

TEST_F(CuRigheDb, PreparationWindowLocksThePersonWhileARowIsEdited) {
  TfmZunCUAcomGrid w;
  w.show();
  const int acom = w.frZunAcomGrid->CurrentId();
  ASSERT_GT(acom, 0);
  w.SceltaVoce = [](int &cuts, int &voce) {
    cuts = 1000102;
    voce = 3;
    return true;
  };
  // A person without a right fiscal code gets no new row.
  Exec(QStringLiteral("UPDATE TANA_ANAGRAFICHE SET SANACODFISCALE = 'X' WHERE IANAID = (SELECT ANAPER.IANAID FROM "
                      "TACOM_COMPENSI ACOM JOIN TANAPER_PERSONALE ANAPER ON ANAPER.IANAPERID = ACOM.IANAPERID "
                      "WHERE ACOM.IACOMID = %1)")
           .arg(acom));
  EXPECT_THROW(w.NuovaRiga(), EzunCuCodFiscale);
  EXPECT_FALSE(w.frZunAcomGrid->IsLocked());
  Exec(QStringLiteral("UPDATE TANA_ANAGRAFICHE SET SANACODFISCALE = 'BRTCHR72C54A944J' WHERE IANAID = (SELECT "
                      "ANAPER.IANAID FROM TACOM_COMPENSI ACOM JOIN TANAPER_PERSONALE ANAPER ON ANAPER.IANAPERID = "
                      "ACOM.IANAPERID WHERE ACOM.IACOMID = %1)")
           .arg(acom));
  w.NuovaRiga();
  TZqQueryCollection *righe = w.frzunCURighe->MainDataSet();
  EXPECT_EQ(righe->State(), TZqDataSetState::Insert);
  EXPECT_EQ(righe->FieldByName(QStringLiteral("IACOMID"))->AsInteger(), acom);
  EXPECT_TRUE(w.frZunAcomGrid->IsLocked());
  righe->Cancel();
  EXPECT_FALSE(w.frZunAcomGrid->IsLocked());
  w.close();
}

// Once every row is confirmed, closing "Preparazione Cedolino Unico" has nothing
// to ask.
TEST_F(CuRigheDb, ClosingAfterEveryRowWasConfirmedAsksNothing) {
  TfmZunCUAcomGrid w;
  w.show();
  w.SceltaVoce = [](int &cuts, int &voce) {
    cuts = 1000102;
    voce = 3;
    return true;
  };
  w.NuovaRiga();
  TZqQueryCollection *righe = w.frzunCURighe->MainDataSet();
  ASSERT_EQ(righe->State(), TZqDataSetState::Insert);
  righe->FieldByName(QStringLiteral("FVACRLORDO"))->SetValue(QVariant::fromValue(Currency::fromInt(10)));
  w.frzunCURighe->MainSource()->Post();
  ASSERT_EQ(righe->State(), TZqDataSetState::Browse);
  QCoreApplication::processEvents();
  messages.clear();
  answer = IDCANCEL;
  EXPECT_TRUE(w.close());
  EXPECT_TRUE(messages.isEmpty()) << messages.join(QStringLiteral(" | ")).toStdString();
}

} // namespace

namespace {

// The next modal window, a search, chooses the row of that key (0: cancelled).
void ScegliInRicerca(qint64 key, QStringList *seen = nullptr) {
  paveno::test::OnModal([key, seen](QWidget *w) {
    auto *search = qobject_cast<TfmZqSearch *>(w);
    ASSERT_NE(search, nullptr);
    TZqClientDataSet *rows = search->Rows();
    int row = -1, i = 0;
    for (rows->First(); !rows->Eof(); rows->Next(), ++i) {
      if (seen)
        *seen << rows->Fields(1)->AsString();
      if (rows->Fields(0)->AsLargeInt() == key)
        row = i;
    }
    if (key == 0 || row < 0) {
      search->CancelButton()->click();
      return;
    }
    search->SelectRow(row);
    search->OkButton()->click();
  });
}

// The next modal window, the kind dialog, chooses that kind.
void ScegliTipo(const char *radio) {
  paveno::test::OnModal([radio](QWidget *w) {
    auto *rb = w->findChild<QRadioButton *>(QString::fromLatin1(radio));
    ASSERT_NE(rb, nullptr);
    rb->setChecked(true);
    static_cast<TfmZqOkCancDlg *>(w)->OkButton()->click();
  });
}

TEST_F(CuRigheDb, TheKindOfANewRowLeadsToItsItemAndSubCompensation) {
  // Item 4 names its own sub-compensation; item 3 does not.
  Exec(QStringLiteral("UPDATE TCOMR_RIGHECOMP SET ICUTSID = 1000102 WHERE ICOMRID = 4"));
  struct Case {
    const char *name;
    const char *radio;
    qint64 voceScelta; // chosen in the item search (-1: no item search)
    qint64 cutsScelto; // chosen in the sub-compensation search (-1: no such search)
    int voce, cuts;    // the new row (cuts 0: no row)
    const char *titolo;
  } cases[] = {
      {"hourly item", "rbOrari", 3, 1000100, 3, 1000100, "Ore eccedenti - Ore A1 (Ore aggiuntive)"},
      {"item naming its sub-compensation", "rbOrari", 4, -1, 4, 1000102, "Attività - Importi B1 (Ore funzionali)"},
      {"other compensation", "rbAltri", -1, 1000102, 0, 1000102, "Attività - Importi B1"},
      {"item search cancelled", "rbOrari", 0, -1, 0, 0, ""},
      {"sub-compensation search cancelled", "rbAltri", -1, 0, 0, 0, ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const int before = paveno::test::ModalAnswered();
    ScegliTipo(c.radio);
    int cuts = 0, voce = 0;
    QStringList voci;
    if (c.voceScelta >= 0)
      ScegliInRicerca(c.voceScelta, &voci);
    if (c.cutsScelto >= 0)
      ScegliInRicerca(c.cutsScelto);
    const bool scelto = fr->ScegliNuovaRiga(cuts, voce);
    EXPECT_EQ(paveno::test::ModalAnswered() - before, 1 + (c.voceScelta >= 0) + (c.cutsScelto >= 0));
    if (c.voceScelta >= 0) // accessory items only: no advance, no basic pay
      EXPECT_EQ(voci, (QStringList{QStringLiteral("Compenso"), QStringLiteral("Ore aggiuntive"),
                                   QStringLiteral("Ore funzionali")}));
    EXPECT_EQ(scelto, c.cuts > 0);
    if (!scelto)
      continue;
    EXPECT_EQ(cuts, c.cuts);
    EXPECT_EQ(voce, c.voce);
    fr->NuovaRiga(cuts, voce);
    EXPECT_EQ(Ds()->FieldByName(QStringLiteral("DESCRIZIONE"))->AsString(), QString::fromUtf8(c.titolo));
    EXPECT_EQ(Ds()->FieldByName(QStringLiteral("ICOMRID"))->AsInteger(), c.voce);
    EXPECT_EQ(Ds()->FieldByName(QStringLiteral("LVACRORARIO"))->AsInteger(), c.voce > 0 ? 1 : 0); // hourly items
    Ds()->Cancel();
  }
}

TEST_F(CuRigheDb, PreliminaryExamsTakeTheirAmountFromTheDialog) {
  fr->TipoCompDialog = [](int &tipo) {
    tipo = CU_TIPO_PRELIMINARI;
    return true;
  };
  int dialoghi = 0;
  fr->AltriEsamiDialog = [&](Currency &importo) {
    ++dialoghi;
    importo = Currency::parse(QStringLiteral("300"));
    return true;
  };
  ScegliInRicerca(1000102);
  int cuts = 0, voce = 0;
  ASSERT_TRUE(fr->ScegliNuovaRiga(cuts, voce));
  EXPECT_EQ(voce, 53);
  fr->NuovaRiga(cuts, voce);
  EXPECT_EQ(dialoghi, 1); // at once, on the new row
  EXPECT_EQ(Ds()->FieldByName(QStringLiteral("FVACRLORDO"))->AsCurrency(), Currency::fromInt(300));
  Ds()->Post();
  // "Calcolo" asks again and the row takes the new amount.
  fr->AltriEsamiDialog = [&](Currency &importo) {
    ++dialoghi;
    importo = Currency::parse(QStringLiteral("450.50"));
    return true;
  };
  ASSERT_TRUE(fr->Action(QStringLiteral("acCalcolo"))->isEnabled());
  fr->Calcolo();
  Ds()->Post();
  EXPECT_EQ(Currency::fromVariant(Scalar(QStringLiteral("SELECT VACR.FVACRLORDO FROM TCURI_RIGHECU CURI JOIN "
                                                        "TVACR_VARCOMPRIGHE VACR ON VACR.IVACRID = CURI.IVACRID "
                                                        "WHERE VACR.ICOMRID = 53"))),
            Currency::parse(QStringLiteral("450.50")));
}

TEST_F(CuRigheDb, ButtonsLeaveRowsInAFileAlone) {
  Exec(QStringLiteral("UPDATE TANAPER_PERSONALE SET SANAPERNSPESAFISSA = '4455' WHERE IANAPERID = (SELECT IANAPERID "
                      "FROM TACOM_COMPENSI WHERE IACOMID = 1000000)"));
  fr->NuovaRiga(1000102, 3);
  Set("FVACRLORDO", QVariant::fromValue(Currency::fromInt(10)));
  ASSERT_EQ(Refusal(), QString());
  // In preparation: the person's number, and another sub-compensation.
  fr->ImpostaNumeroPartita();
  ScegliInRicerca(1000100);
  fr->CambiaSottoCompenso();
  EXPECT_EQ(Ds()->FieldByName(QStringLiteral("DESCRIZIONE"))->AsString(),
            QStringLiteral("Ore eccedenti - Ore A1 (Ore aggiuntive)"));
  Set("ORE", 1);
  ASSERT_EQ(Refusal(), QString());
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCURI_RIGHECU WHERE SCURINPARTITA = '4455' AND ICUTSID = "
                                 "1000100")),
            1);
  // Exported: nothing moves and no window opens.
  Exec(QStringLiteral("UPDATE TCURI_RIGHECU SET ICURISTATUS = 1, SCURINPARTITA = NULL"));
  fr->OpenMain(QStringLiteral("IACOMID"), 1000000, true);
  const int before = paveno::test::ModalAnswered();
  fr->ImpostaNumeroPartita();
  fr->CambiaSottoCompenso();
  fr->Calcolo();
  EXPECT_EQ(paveno::test::ModalAnswered(), before);
  EXPECT_EQ(Ds()->State(), TZqDataSetState::Browse);
  EXPECT_FALSE(fr->Action(QStringLiteral("acCalcolo"))->isEnabled());
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCURI_RIGHECU WHERE SCURINPARTITA IS NULL")), 1);
}

TEST(CuTipoComp, StateExamsOnlyInASchool) {
  TfmZunCUTipoComp scuola(1), afam(2);
  EXPECT_TRUE(scuola.rbEsamiStato->isEnabled());
  EXPECT_FALSE(afam.rbEsamiStato->isEnabled());
  EXPECT_EQ(scuola.Tipo(), int(CU_TIPO_ORARI));
  struct Case {
    QRadioButton *rb;
    int tipo;
  } cases[] = {{scuola.rbEsamiStato, CU_TIPO_ESAMI_STATO},
               {scuola.rbAltri, CU_TIPO_ALTRI},
               {scuola.rbPreliminari, CU_TIPO_PRELIMINARI}};
  for (const Case &c : cases) {
    c.rb->setChecked(true);
    EXPECT_EQ(scuola.Tipo(), c.tipo);
  }
}

TEST(CuAltriEsami, PreliminaryAmountAddsUpToTheMaximum) {
  QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
  TfmZunCuAltriEsami dlg;
  EXPECT_TRUE(dlg.gbEsperti->isHidden());
  dlg.SetTabella(Currency::fromInt(10), Currency::fromInt(500));
  dlg.edMaterie->setText(QStringLiteral("3"));
  dlg.edCandidati->setText(QStringLiteral("10"));
  dlg.buAggiungi->click();
  EXPECT_EQ(dlg.edPreliminari->text(), QStringLiteral("300,00"));
  EXPECT_TRUE(dlg.edMaterie->text().isEmpty());
  dlg.edMaterie->setText(QStringLiteral("2"));
  dlg.edCandidati->setText(QStringLiteral("15"));
  dlg.buAggiungi->click();
  EXPECT_EQ(dlg.edPreliminari->text(), QStringLiteral("500,00")); // not 600
  EXPECT_EQ(dlg.GetTotale(), Currency::fromInt(500));
  // Typed by hand: the total is rounded to the cent.
  dlg.edPreliminari->setText(QStringLiteral("100,005"));
  EXPECT_EQ(dlg.GetTotale(), Currency::parse(QStringLiteral("100.01")));
  // Only digits where a count goes.
  for (QChar ch : QStringLiteral("1a-2")) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QCoreApplication::sendEvent(dlg.edMaterie, &press);
  }
  EXPECT_EQ(dlg.edMaterie->text(), QStringLiteral("12"));
  QLocale::setDefault(QLocale::c());
}

TEST(CuAltriEsami, ExpertsByDaysOutOfThirty) {
  TfmZunAltriEsami dlg;
  dlg.SetCompensoMensile(Currency::parse(QStringLiteral("1234.57")));
  struct Case {
    const char *giorni;
    const char *importo;
  } cases[] = {{"30", "1234.57"}, {"15", "617.29"}, {"1", "41.15"}, {"", "0.00"}};
  for (const Case &c : cases) {
    dlg.edGiorni->setText(QString::fromLatin1(c.giorni));
    dlg.CalcEsperti();
    EXPECT_EQ(TfmZunAltriEsami::LeggiImporto(dlg.edEsperti->text()), Currency::parse(QString::fromLatin1(c.importo)))
        << c.giorni;
  }
}

} // namespace

namespace {

// The rows as the office types them: one panel per row, the gross from the
// hours typed, minutes only for amount types, F8 on the fixed-expense number.
TEST_F(CuRigheDb, RowsAreTypedInTheirPanels) {
  Exec(QStringLiteral("UPDATE TANAPER_PERSONALE SET SANAPERNSPESAFISSA = '778' WHERE IANAPERID = (SELECT IANAPERID "
                      "FROM TACOM_COMPENSI WHERE IACOMID = 1000000)"));
  fr->resize(1000, 500);
  fr->show();
  fr->NuovaRiga(1000102, 3); // amount type
  Set("FVACRLORDO", QVariant::fromValue(Currency::fromInt(5)));
  ASSERT_EQ(Refusal(), QString());
  fr->NuovaRiga(1000100, 3); // quantity type
  Set("FVACRLORDO", QVariant::fromValue(Currency::fromInt(5)));
  Set("ORE", 1);
  ASSERT_EQ(Refusal(), QString());
  TZqCtrlGrid *grid = fr->CtrlGrid();
  auto edit = [&](int panel, const char *name) {
    return grid->Panel(panel)->findChild<TZqDBEdit *>(QString::fromLatin1(name));
  };
  ASSERT_NE(edit(0, "edOre"), nullptr);
  EXPECT_EQ(edit(0, "edDescrizione")->text(), QStringLiteral("Attività - Importi B1 (Ore aggiuntive)"));
  EXPECT_EQ(edit(1, "edDescrizione")->text(), QStringLiteral("Ore eccedenti - Ore A1 (Ore aggiuntive)"));
  // Rows in preparation show their title on the state's red.
  EXPECT_EQ(edit(0, "edDescrizione")->palette().color(QPalette::Base), QColor(Qt::red));
  EXPECT_FALSE(edit(0, "edMinuti")->isHidden());
  EXPECT_TRUE(edit(1, "edMinuti")->isHidden());
  EXPECT_EQ(fr->MainSource()->DataSet()->RecNo(), 2);

  // 2 hours 30 at 20.00 typed in the first panel: 150 minutes, 50.00.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(edit(0, "edOre"), &press);
  edit(0, "edOre")->TypeText(QStringLiteral("2"));
  edit(0, "edMinuti")->TypeText(QStringLiteral("30"));
  edit(0, "edImportoOrario")->TypeText(QStringLiteral("20"));
  fr->MainSource()->Post();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVACR_VARCOMPRIGHE VACR JOIN TCURI_RIGHECU CURI ON "
                                 "CURI.IVACRID = VACR.IVACRID WHERE CURI.ICUTSID = 1000102 AND VACR.IVACRORE = 150 "
                                 "AND VACR.FVACRLORDO = 50")),
            1);
  // F8 in the fixed-expense number of the second panel.
  QKeyEvent f8(QEvent::KeyPress, Qt::Key_F8, Qt::NoModifier);
  QMouseEvent click(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(edit(1, "edNPartita"), &click);
  QCoreApplication::sendEvent(edit(1, "edNPartita"), &f8);
  EXPECT_EQ(Ds()->FieldByName(QStringLiteral("SCURINPARTITA"))->AsString(), QStringLiteral("778"));
  EXPECT_EQ(Ds()->FieldByName(QStringLiteral("ICUTSID"))->AsInteger(), 1000100);
  Ds()->Cancel();
}

// The hourly-rate button of a row whose item does not compute the rate of
// extra hours ("Ore aggiuntive", found again the next day) says why it
// proposes nothing, in the words of the accessory rows; the rate stays empty.
TEST_F(CuRigheDb, TheHourlyRateButtonSaysWhyItProposesNothing) {
  fr->NuovaRiga(1000102, 3);
  Set("FVACRLORDO", QVariant::fromValue(Currency::fromInt(5)));
  ASSERT_EQ(Refusal(), QString());
  fr = std::make_unique<TfrzunCURighe>();
  fr->OpenMain(QStringLiteral("IACOMID"), 1000000, true);
  fr->resize(1000, 500);
  fr->show();
  auto *button = fr->CtrlGrid()->Panel(0)->findChild<QToolButton *>(QStringLiteral("buImportoOrario"));
  ASSERT_NE(button, nullptr);
  messages.clear();
  button->click();
  EXPECT_EQ(messages, QStringList{QStringLiteral("Nessuna tariffa oraria da proporre: il tipo di compenso non calcola "
                                                 "la tariffa delle ore eccedenti. Indicare l'importo orario.")});
  EXPECT_TRUE(Ds()->FieldByName(QStringLiteral("FVACRIMPORTOORARIO"))->AsCurrency().isZero());
}

// An amount row typed with minutes and then moved to a quantity type by the
// sub-compensation button: the minutes edit hides and what it held goes, so
// the row keeps the time and the gross that the office sees.
TEST_F(CuRigheDb, AQuantityTypeClearsTheMinutesItHides) {
  fr->resize(1000, 500);
  fr->show();
  fr->NuovaRiga(1000102, 3); // amount type
  TZqCtrlGrid *grid = fr->CtrlGrid();
  auto edit = [&](const char *name) { return grid->Panel(0)->findChild<TZqDBEdit *>(QString::fromLatin1(name)); };
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(edit("edOre"), &press);
  // Each value typed and confirmed with Enter, as the office does.
  auto type = [&](const char *name, const QString &text) {
    edit(name)->TypeText(text);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(edit(name), &enter);
  };
  type("edImportoOrario", QStringLiteral("20"));
  type("edOre", QStringLiteral("2"));
  type("edMinuti", QStringLiteral("30"));
  EXPECT_EQ(Ds()->FieldByName(QStringLiteral("FVACRLORDO"))->AsCurrency(), Currency::fromInt(50));
  ASSERT_FALSE(edit("edMinuti")->isHidden());

  ScegliInRicerca(1000100); // quantity type
  auto *button = grid->Panel(0)->findChild<QToolButton *>(QStringLiteral("buSottoCompenso"));
  ASSERT_NE(button, nullptr);
  button->click();
  EXPECT_EQ(Ds()->FieldByName(QStringLiteral("SCUTSCODICE"))->AsString(), QStringLiteral("A1"));
  EXPECT_TRUE(edit("edMinuti")->isHidden());
  EXPECT_EQ(Ds()->FieldByName(QStringLiteral("MINUTI"))->AsInteger(), 0);
  EXPECT_EQ(Ds()->FieldByName(QStringLiteral("IVACRORE"))->AsInteger(), 120);
  EXPECT_EQ(Ds()->FieldByName(QStringLiteral("FVACRLORDO"))->AsCurrency(), Currency::fromInt(40));
  fr->MainSource()->Post();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVACR_VARCOMPRIGHE VACR JOIN TCURI_RIGHECU CURI ON "
                                 "CURI.IVACRID = VACR.IVACRID WHERE CURI.ICUTSID = 1000100 AND VACR.IVACRORE = 120 "
                                 "AND VACR.FVACRLORDO = 40")),
            1);
}

} // namespace

namespace {

// As the office works: a row prepared in the preparation window through the
// kind dialog and the search, the file created, then sent and paid in the
// file window.
TEST_F(CuRigheDb, FromThePreparedRowToThePaidFile) {
  Exec(QStringLiteral("INSERT INTO TCUFO_FONDICU (ICUFOID, ICUFOTIPOSCUOLA, SCUFODESCR, SCUFOCAPITOLO, SCUFOPIANOGES, "
                      "FCUFODOTAZIONE, FCUFOPAGATOSPT, IANFID, ICUFOFONDAMENTALI) "
                      "VALUES (1000100, 1, 'Fondo accessori', '2154', '05', 1000, 0, 56, 0)"));
  TfmZunCUAcomGrid w;
  w.resize(1000, 700);
  w.show();
  const int acom = w.frZunAcomGrid->CurrentId();
  ASSERT_GT(acom, 0);
  Exec(QStringLiteral("UPDATE TANA_ANAGRAFICHE SET SANACODFISCALE = 'BRTCHR72C54A944J' WHERE IANAID = (SELECT "
                      "ANAPER.IANAID FROM TACOM_COMPENSI ACOM JOIN TANAPER_PERSONALE ANAPER ON ANAPER.IANAPERID = "
                      "ACOM.IANAPERID WHERE ACOM.IACOMID = %1)")
           .arg(acom));
  ScegliTipo("rbAltri");
  ScegliInRicerca(1000102);
  w.NuovaRiga();
  TZqQueryCollection *righe = w.frzunCURighe->MainDataSet();
  ASSERT_EQ(righe->State(), TZqDataSetState::Insert);
  TZqDBEdit *lordo = w.frzunCURighe->EditCorrente(QStringLiteral("edLordo"));
  ASSERT_NE(lordo, nullptr);
  lordo->TypeText(QStringLiteral("125,50"));
  w.frzunCURighe->MainSource()->Post();
  ASSERT_EQ(righe->State(), TZqDataSetState::Browse);

  // "Creazione file": the list's parameters and the check-list as the office fills them.
  m->SetOggi(QDate(2025, 3, 5));
  m->ParametriDialog = [](TdmZunCu &cu) {
    TZqClientDataSet *el = cu.cdsElenco;
    el->FieldByName(QStringLiteral("ICUTCID"))->SetAsInteger(1000101);
    el->FieldByName(QStringLiteral("DESCR_COMPENSO"))->SetAsString(QStringLiteral("Attività"));
    el->FieldByName(QStringLiteral("ICUFOID"))->SetAsInteger(1000100);
    el->FieldByName(QStringLiteral("SCUELCODUFFRESP"))->SetAsString(QStringLiteral("R01"));
    el->FieldByName(QStringLiteral("SCUELCODUFFSERV"))->SetAsString(QStringLiteral("S01"));
    cu.SetNomeElenco();
    return true;
  };
  m->SelezioneDialog = [](TdmZunCu &cu, Currency) {
    TZqClientDataSet *c = cu.cdsCompensi;
    for (c->First(); !c->Eof(); c->Next()) {
      c->Edit();
      c->FieldByName(QStringLiteral("iChecked"))->SetAsInteger(1);
      c->Post();
    }
    return true;
  };
  ASSERT_TRUE(m->ExecuteFile(1));
  ASSERT_TRUE(QFileInfo::exists(m->FileName())) << m->FileName().toStdString();
  EXPECT_TRUE(m->FileName().contains(QStringLiteral("/usr/CedolinoUnico/CU_2025_03_05_")));
  EXPECT_EQ(Count(QStringLiteral("SELECT ICURISTATUS FROM TCURI_RIGHECU WHERE IACOMID = %1").arg(acom)), 1);
  w.close();

  // Sent and paid in the file window: the row follows.
  TfmZunCUFileGes files;
  files.show();
  files.frZunCUFileGes->ImpostaStatoDialog = [](QDate &d, bool &p, bool) {
    d = QDate(2025, 3, 20);
    p = true;
    return true;
  };
  files.frZunCUFileGes->ImpostaInvio();
  EXPECT_EQ(Count(QStringLiteral("SELECT ICURISTATUS FROM TCURI_RIGHECU WHERE IACOMID = %1").arg(acom)), 3);
  files.close();
}

} // namespace

namespace {

// "Esami di stato" as a new row opens the exam dialog of a new group and adds
// no row itself; "Calcolo" on a State-exam row opens its group again.
TEST_F(CuRigheDb, StateExamRowsGoThroughTheirDialog) {
  QList<int> aperti;
  fr->EsamiDialog = [&](int gruppo, int acom) {
    aperti << gruppo;
    EXPECT_EQ(acom, 1000000);
    if (gruppo == 0) { // the dialog writes the group's rows
      const int g = m->InsertCollegamento(CUCO_TIPO_ESAMI);
      m->ScriviTotaleEsame(g, acom, CUTS_ESAMI_STATO_SCUOLA, 57, Currency::fromInt(300), Currency::fromInt(300));
    }
  };
  fr->TipoCompDialog = [](int &tipo) {
    tipo = CU_TIPO_ESAMI_STATO;
    return true;
  };
  int cuts = 0, voce = 0;
  EXPECT_FALSE(fr->ScegliNuovaRiga(cuts, voce));
  ASSERT_EQ(aperti, QList<int>{0});
  ASSERT_EQ(Ds()->RecordCount(), 1); // reloaded with the dialog's row
  const int gruppo = Ds()->FieldByName(QStringLiteral("ICUCOID"))->AsInteger();
  ASSERT_GT(gruppo, 0);
  Exec(QStringLiteral("UPDATE TCOMR_RIGHECOMP SET ICOMRAIUTOID = 6 WHERE ICOMRID = 57"));
  fr->OpenMain(QStringLiteral("IACOMID"), 1000000, true);
  EXPECT_TRUE(fr->IsEsameModificabile());
  ASSERT_TRUE(fr->Action(QStringLiteral("acCalcolo"))->isEnabled());
  fr->Calcolo();
  EXPECT_EQ(aperti, (QList<int>{0, gruppo}));

  // Once a row of the group has gone into a file the group is not rebuilt:
  // "Calcolo" is off on its rows still in preparation.
  Exec(QStringLiteral("UPDATE TCOMR_RIGHECOMP SET ICOMRAIUTOID = 6 WHERE ICOMRID = 58"));
  m->ScriviTotaleEsame(gruppo, 1000000, CUTS_ESAMI_STATO_SCUOLA, 58, Currency::fromInt(100), Currency::fromInt(100));
  Exec(QStringLiteral("UPDATE TCURI_RIGHECU SET ICURISTATUS = 1 WHERE ICURIID = (SELECT MIN(ICURIID) FROM "
                      "TCURI_RIGHECU WHERE ICUCOID = %1)")
           .arg(gruppo));
  fr->OpenMain(QStringLiteral("IACOMID"), 1000000, true);
  ASSERT_EQ(Ds()->RecordCount(), 2);
  Ds()->Last();
  ASSERT_EQ(Ds()->FieldByName(QStringLiteral("ICURISTATUS"))->AsInteger(), 0);
  EXPECT_FALSE(fr->Action(QStringLiteral("acCalcolo"))->isEnabled());
}

} // namespace

} // namespace cu_righe_test

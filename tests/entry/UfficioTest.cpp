// Accessory pay as the office enters it, from the side bar: "Compensi
// accessori", a teacher's March extra hours (hours x rate), "Brogliaccio
// ritenute" with its net; the advances window; the guards of the other families.
#include "EntryTestSupport.h"
#include "ZqAttItem.h"
#include "ZqDBGrid.h"
#include "ZqDataSource.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "ZqSideBar.h"
#include "zunFAcconti.h"
#include "zunFCollettiva.h"
#include "zunFMain.h"
#include "zunFSceltaDip.h"
#include "zunFVarAcc.h"
#include "zunFVarQuadro.h"
#include "zunMPrenotazione.h"
#include "zunMVarAcc.h"
#include "zunRAcconti.h"
#include "zunRAcomGrid.h"
#include "zunRQuadroAcconti.h"
#include "zunRVacrAcc.h"
#include "zunRVarQuadro.h"
#include "zunRVarmAcc.h"
#include "zunRVarmAccVarr.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>

namespace ufficio_test {

using namespace entrytest;
using paveno::test::OnModal;

namespace {

Currency E(const char *text) {
  return Currency::parse(QString::fromLatin1(text));
}

template <typename T> T *Finestra() {
  for (QWidget *w : fmzunMain->ChildWindows())
    if (auto *t = qobject_cast<T *>(w))
      return t;
  return nullptr;
}

// A picture of the window for the record of a run, when PAVENO_SCREENSHOTS names a folder.
void Foto(QWidget *w, const QString &name) {
  const QString dir = qEnvironmentVariable("PAVENO_SCREENSHOTS");
  if (dir.isEmpty())
    return;
  QWidget *top = w;
  if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
    top = sub;
  QCoreApplication::processEvents();
  top->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

class Ufficio : public EntryTest {};

TEST_F(Ufficio, MarchExtraHoursOfATeacherFromTheSideBar) {
  TZqMessageScript script;
  Item(QStringLiteral("xafVarAcc"))->Choose();
  auto *quadro = Finestra<TfmZunVarQuadroAcc>();
  ASSERT_NE(quadro, nullptr) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(quadro->windowTitle(), QStringLiteral("Variazioni - Compensi accessori"));
  EXPECT_TRUE(qobject_cast<QMdiSubWindow *>(quadro->parentWidget())->isMaximized());
  // The teacher in the list, her overview below.
  ASSERT_TRUE(quadro->frZunAcomGrid->MainDataSet()->Locate(QStringLiteral("IACOMID"), kAcom));
  TfrZunVarQuadro *grid = quadro->frZunVarQuadro;
  ASSERT_EQ(grid->IACOMID, kAcom);
  ASSERT_TRUE(grid->MainDataSet()->Locate(QStringLiteral("ICOTID"), kOreAgg));
  // The office clicks the cell: the grid has the focus.
  grid->Grid()->setFocus();
  grid->SelezionaCella(grid->MainDataSet()->RecNo() - 1, 3);
  ASSERT_TRUE(grid->Action(QStringLiteral("acInsert"))->isEnabled());
  Foto(quadro, QStringLiteral("compensi_accessori"));

  QString netto, acconti;
  Currency lordo;
  OnModal([&](QWidget *m) {
    auto *w = qobject_cast<TfmZunVarAcc *>(m);
    if (!w) {
      m->close();
      return;
    }
    try {
      TZqQueryCollection *testata = w->frzunVarmAcc->MainDataSet();
      EXPECT_EQ(testata->State(), TZqDataSetState::Insert);
      w->frzunVarmAcc->DataSource()->Post();
      TZqQueryCollection *voci = w->frzunVacrAcc->MainDataSet();
      EXPECT_TRUE(voci->Locate(QStringLiteral("ICOMRID"), 3));
      w->frzunVacrAcc->DataSource()->Edit();
      voci->FieldByName(QStringLiteral("FVACRIMPORTOORARIO"))->SetAsCurrency(E("35.00"));
      voci->FieldByName(QStringLiteral("ORE"))->SetAsInteger(4);
      lordo = voci->FieldByName(QStringLiteral("FVACRLORDO"))->AsCurrency();
      Foto(w, QStringLiteral("variazione_accessoria"));
      // "Brogliaccio ritenute" shows the worksheet; closed with "OK".
      OnModal([&](QWidget *d) {
        if (auto *f = d->findChild<TfrZunVarmAccVarr *>()) {
          netto = f->edNetto->text();
          acconti = f->laAcconti->text();
        }
        Foto(d, QStringLiteral("brogliaccio_ritenute"));
        d->close();
      });
      w->frzunVacrAcc->Brogliaccio();
    } catch (const std::exception &e) {
      ADD_FAILURE() << e.what();
    }
    w->close();
  });
  grid->Action(QStringLiteral("acInsert"))->trigger();
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(lordo, E("140.00"));
  const Currency stored = Cur(QStringLiteral("SELECT FVARMTOTALENETTO FROM TVARM_VARIAZIONI WHERE IACOMID = %1 AND "
                                             "IMESID = 3 AND ICOTID = %2")
                                  .arg(kAcom)
                                  .arg(kOreAgg));
  EXPECT_GT(stored, Currency());
  EXPECT_LT(stored, E("140.00"));
  EXPECT_EQ(netto, stored.toDisplay(2));
  EXPECT_EQ(acconti, QStringLiteral("(acconti già pagati 0.00)"));
  // The overview shows the month filled, and the list stayed on the teacher.
  ASSERT_TRUE(grid->MainDataSet()->Locate(QStringLiteral("ICOTID"), kOreAgg));
  EXPECT_EQ(grid->MainDataSet()->FieldByName(QStringLiteral("IMESID03"))->AsInteger(), 1);
  EXPECT_EQ(DipendenteCorrente, kAcom);
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
}

// The office worked on another person's missions in "Compensi accessori",
// then turned to "Compensi fondamentali" and opened a basic-pay variation for
// the teacher. Closing it gives the front back to "Compensi fondamentali" with
// its page in the side bar: the accessory window, catching up with the person
// chosen meanwhile, used to take the focus on its missions row, so the next
// double-click opened a "Missioni" variation there.
TEST_F(Ufficio, ClosingAVariationBringsBackTheWindowItCameFrom) {
  TZqMessageScript script;
  script.Answer(IDOK).Answer(IDOK).Answer(IDOK);
  QMdiArea *area = fmzunMain->MdiArea();
  Item(QStringLiteral("xafVarAcc"))->Choose();
  auto *acc = Finestra<TfmZunVarQuadroAcc>();
  ASSERT_NE(acc, nullptr) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  TZqQueryCollection *persone = acc->frZunAcomGrid->MainDataSet();
  int altra = 0;
  for (persone->First(); !persone->Eof() && !altra; persone->Next())
    if (persone->FieldByName(QStringLiteral("IACOMID"))->AsInteger() != kAcom)
      altra = persone->FieldByName(QStringLiteral("IACOMID"))->AsInteger();
  ASSERT_GT(altra, 0);
  ASSERT_TRUE(persone->Locate(QStringLiteral("IACOMID"), altra));
  TfrZunVarQuadro *missioni = acc->frZunVarQuadro;
  ASSERT_EQ(missioni->IACOMID, altra);
  ASSERT_TRUE(missioni->MainDataSet()->Locate(QStringLiteral("ICOTID"), 106)); // missions abroad
  missioni->Grid()->setFocus();
  missioni->SelezionaCella(missioni->MainDataSet()->RecNo() - 1, 3);
  // A missions variation looked at and closed: the window system gives the
  // activation back to the main window each time.
  auto chiudi = [](int &count) {
    return [&count](QWidget *m) {
      ++count;
      m->close();
      QTimer::singleShot(0, fmzunMain, [] { fmzunMain->activateWindow(); });
    };
  };
  int opened = 0;
  OnModal(chiudi(opened));
  missioni->Action(QStringLiteral("acInsert"))->trigger();
  ASSERT_EQ(opened, 1);
  // The office chooses the next command only once the main window has its
  // activation back: on a loaded machine that may take longer than a moment.
  for (int waited = 0; QApplication::activeWindow() != fmzunMain && waited < 5000; waited += 10)
    QTest::qWait(10);
  ASSERT_EQ(QApplication::activeWindow(), static_cast<QWidget *>(fmzunMain));
  QTest::qWait(50);

  Item(QStringLiteral("xafVarFond"))->Choose();
  auto *fond = Finestra<TfmZunVarQuadroFond>();
  ASSERT_NE(fond, nullptr);
  QApplication::processEvents();
  ASSERT_EQ(area->activeSubWindow(), fond->parentWidget());
  ASSERT_TRUE(fond->frZunAcomGrid->MainDataSet()->Locate(QStringLiteral("IACOMID"), kAcom));
  TfrZunVarQuadro *grid = fond->frZunVarQuadro;
  ASSERT_TRUE(grid->MainDataSet()->Locate(QStringLiteral("ICOTID"), 10001));
  grid->Grid()->setFocus();
  grid->SelezionaCella(grid->MainDataSet()->RecNo() - 1, 3);
  OnModal(chiudi(opened));
  grid->Action(QStringLiteral("acInsert"))->trigger();
  for (int i = 0; i < 10; ++i) {
    QApplication::processEvents();
    QTest::qWait(10);
  }
  EXPECT_EQ(opened, 2);
  ASSERT_EQ(QApplication::activeWindow(), fmzunMain);
  ASSERT_NE(area->activeSubWindow(), nullptr);
  EXPECT_EQ(area->activeSubWindow()->widget(), fond);
  EXPECT_TRUE(fond->isAncestorOf(QApplication::focusWidget()));
  TZqSideBar *bar = fmzunMain->SideBar();
  EXPECT_EQ(bar->PageName(bar->ActivePage()), QStringLiteral("xpgVariazioni"));
}

TEST_F(Ufficio, TheCollaboratorsOverviewOpensTheirVariationWindow) {
  TZqMessageScript script;
  Item(QStringLiteral("xafVarCoCoCo"))->Choose();
  auto *coll = Finestra<TfmZunVarQuadroColl>();
  ASSERT_NE(coll, nullptr);
  // Only collaborators (category 6) are listed, and the filter stays.
  EXPECT_FALSE(coll->frZunAcomGrid->edICALZELMOCODE->isEnabled());
  EXPECT_EQ(coll->frZunAcomGrid->MainDataSet()->RecordCount(), 2);
  TfrZunVarQuadro *grid = coll->frZunVarQuadro;
  if (!grid->MainDataSet()->IsEmpty()) {
    grid->Grid()->setFocus();
    grid->SelezionaCella(0, 3);
    const QString stored = QStringLiteral("SELECT COUNT(*) FROM TVARM_VARIAZIONI");
    const int before = Count(stored);
    // The window opens on a new variation: closed at once, it asks about the
    // row it holds, and "No" leaves nothing written.
    script.Answer(IDNO);
    QString opened;
    bool closed = false;
    OnModal([&opened, &closed](QWidget *w) {
      opened = QString::fromLatin1(w->metaObject()->className());
      closed = w->close();
    });
    grid->Action(QStringLiteral("acInsert"))->trigger();
    EXPECT_EQ(opened, QStringLiteral("TfmZunVarColl"));
    EXPECT_TRUE(closed);
    EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Salvare le modifiche?")});
    EXPECT_EQ(Count(stored), before);
  }
}

TEST_F(Ufficio, AdvancesTypedOrGivenWithOneClick) {
  TZqMessageScript script;
  Item(QStringLiteral("xafAcconti"))->Choose();
  auto *w = Finestra<TfmZunAcconti>();
  ASSERT_NE(w, nullptr) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  TfrZunQuadroAcconti *quadro = w->frZunQuadroAcconti;
  TfrZunAcconti *lista = w->frZunAcconti;
  ASSERT_TRUE(quadro->MainDataSet()->Locate(QStringLiteral("ICOTID"), kFis));
  quadro->SelezionaCella(quadro->MainDataSet()->RecNo() - 1, 4);
  ASSERT_EQ(lista->ICOTID, kFis);
  ASSERT_EQ(lista->Mese, 4);
  TZqQueryCollection *ds = lista->MainDataSet();
  const QString stored = QStringLiteral("SELECT FACCONTO FROM TACCO_ACCONTI WHERE IACOMID = %1 AND ICOTID = %2 AND "
                                        "IMESID = 4");
  // Typed for an employee without an advance: made; zero for another: nothing.
  ASSERT_TRUE(ds->Locate(QStringLiteral("IACOMID"), 1000001));
  ds->Edit();
  ds->FieldByName(QStringLiteral("FACCONTO"))->SetAsCurrency(E("150.00"));
  ds->Post();
  EXPECT_EQ(Cur(stored.arg(1000001).arg(kFis)), E("150.00"));
  ASSERT_TRUE(ds->Locate(QStringLiteral("IACOMID"), 1000002));
  ds->Edit();
  ds->FieldByName(QStringLiteral("FACCONTO"))->SetAsCurrency(Currency());
  ds->Post();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TACCO_ACCONTI WHERE IACOMID = 1000002")), 0);
  // One click each with "Acconto" at 80.00.
  lista->edAcconto->setText(QStringLiteral("80,00"));
  for (int acom : {1000003, 1000004, 1000005}) {
    ASSERT_TRUE(ds->Locate(QStringLiteral("IACOMID"), acom));
    lista->AssegnaAcconto(ds->RecNo() - 1);
    EXPECT_EQ(Cur(stored.arg(acom).arg(kFis)), E("80.00")) << acom;
  }
  // Back in the grid, the month is coloured.
  quadro->AggiornaSeModificato();
  Foto(w, QStringLiteral("acconti"));
  ASSERT_TRUE(quadro->MainDataSet()->Locate(QStringLiteral("ICOTID"), kFis));
  EXPECT_EQ(quadro->MainDataSet()->FieldByName(QStringLiteral("IMESID04"))->AsInteger(), 1);
  // "Cerca": a code, or the beginning of a name.
  lista->Cerca(QStringLiteral("12"));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("CODICE"))->AsInteger(), 12);
  lista->Cerca(QStringLiteral("ri"));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("SANACOGNOMENOME"))->AsString(), QStringLiteral("RIGHI ANNA"));
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
}

TEST_F(Ufficio, AdvancesSortedByTitleAndStoredOnLeavingTheGrid) {
  TZqMessageScript script;
  Item(QStringLiteral("xafAcconti"))->Choose();
  auto *w = Finestra<TfmZunAcconti>();
  ASSERT_NE(w, nullptr) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  TfrZunQuadroAcconti *quadro = w->frZunQuadroAcconti;
  TfrZunAcconti *lista = w->frZunAcconti;
  // Advances are typed below: "&Modifica" stays, only the insert is hidden.
  EXPECT_FALSE(quadro->Action(QStringLiteral("acInsert"))->isVisible());
  EXPECT_TRUE(quadro->Action(QStringLiteral("acEdit"))->isVisible());
  ASSERT_TRUE(quadro->MainDataSet()->Locate(QStringLiteral("ICOTID"), kFis));
  quadro->SelezionaCella(quadro->MainDataSet()->RecNo() - 1, 5);
  TZqQueryCollection *ds = lista->MainDataSet();
  ASSERT_GT(ds->RecordCount(), 2);
  // The titles sort: "Codice" by code, "Dipendente" by name, "Cat." by category then name.
  const auto colonna = [&](const char *f) {
    QHeaderView *h = lista->grFrame->horizontalHeader();
    emit h->sectionClicked(lista->grFrame->ColumnOfField(QString::fromLatin1(f)));
    QStringList valori;
    for (ds->First(); !ds->Eof(); ds->Next())
      valori << ds->FieldByName(QString::fromLatin1(f))->AsString() + QLatin1Char('|') +
                    ds->FieldByName(QStringLiteral("SANACOGNOMENOME"))->AsString();
    return valori;
  };
  const QStringList perCodice = colonna("CODICE");
  for (int i = 1; i < perCodice.size(); ++i)
    EXPECT_LE(perCodice[i - 1].section(QLatin1Char('|'), 0, 0).toInt(),
              perCodice[i].section(QLatin1Char('|'), 0, 0).toInt());
  QStringList perNome = colonna("SANACOGNOMENOME");
  QStringList atteso = perNome;
  std::sort(atteso.begin(), atteso.end());
  EXPECT_EQ(perNome, atteso);
  const QStringList perCategoria = colonna("ICALZELMOCODE");
  for (int i = 1; i < perCategoria.size(); ++i) {
    const int a = perCategoria[i - 1].section(QLatin1Char('|'), 0, 0).toInt();
    const int b = perCategoria[i].section(QLatin1Char('|'), 0, 0).toInt();
    EXPECT_TRUE(a < b || (a == b && perCategoria[i - 1].section(QLatin1Char('|'), 1) <=
                                        perCategoria[i].section(QLatin1Char('|'), 1)))
        << perCategoria[i - 1].toStdString() << " / " << perCategoria[i].toStdString();
  }
  // An amount typed and then the grid left for "Cerca": it is stored.
  w->activateWindow();
  lista->grFrame->setFocus();
  QCoreApplication::processEvents();
  ASSERT_TRUE(ds->Locate(QStringLiteral("IACOMID"), 1000001));
  ds->Edit();
  ds->FieldByName(QStringLiteral("FACCONTO"))->SetAsCurrency(E("45.00"));
  lista->edCerca->setFocus();
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(ds->State(), TZqDataSetState::Browse);
  EXPECT_EQ(Cur(QStringLiteral("SELECT FACCONTO FROM TACCO_ACCONTI WHERE IACOMID = 1000001 AND ICOTID = %1 AND "
                               "IMESID = 5")
                    .arg(kFis)),
            E("45.00"));
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
}

} // namespace

namespace {

class UfficioCollettiva : public EntryTest {
protected:
  void TearDown() override {
    w.reset();
    EntryTest::TearDown();
  }
  void Apri(int acom, int cot, int mese) {
    w = std::make_unique<TfmZunVarAcc>();
    w->IACOMID = acom;
    w->ICOTID = cot;
    w->Mese = mese;
    w->Apri();
  }
  // Answers "Gestione collettiva" with a mode (and month), then the selection with the rows of the records given.
  void Rispondi(int modo, QList<int> acoms, int mese = 0) {
    OnModal([=](QWidget *m) {
      auto *d = qobject_cast<TfmZunCollettiva *>(m);
      ASSERT_NE(d, nullptr);
      d->rgCollettiva->button(modo)->click();
      if (mese > 0)
        d->cbMesi->setCurrentIndex(mese - 1);
      if (modo != TzunVarAcc::StessoTipo)
        OnModal([=](QWidget *s) {
          auto *scelta = qobject_cast<TfmZunSceltaDip *>(s);
          ASSERT_NE(scelta, nullptr);
          TZqQueryCollection *list = scelta->frZunAcomGrid->MainDataSet();
          for (int acom : acoms) {
            ASSERT_TRUE(list->Locate(QStringLiteral("IACOMID"), acom)) << acom;
            scelta->frZunAcomGrid->Grid()->selectionModel()->select(
                scelta->frZunAcomGrid->Grid()->model()->index(list->RecNo() - 1, 1),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
          }
          scelta->OkButton()->click();
        });
      d->accept();
    });
  }
  // Extra hours of a person in a month, entered in the variation window as the
  // office does: the new variation with its defaults, then hours at a rate on
  // its hourly row.
  void OreAggiuntive(int acom, int mese, int ore, const char *tariffa) {
    // The demo school may hold the same hours already: the office types them
    // on a month without them.
    Exec(QStringLiteral("DELETE FROM TVACR_VARCOMPRIGHE WHERE IVARMID IN (SELECT IVARMID FROM TVARM_VARIAZIONI "
                        "WHERE IACOMID = %1 AND IMESID = %2 AND ICOTID = %3)")
             .arg(acom)
             .arg(mese)
             .arg(kOreAgg));
    Exec(QStringLiteral("DELETE FROM TVARM_VARIAZIONI WHERE IACOMID = %1 AND IMESID = %2 AND ICOTID = %3")
             .arg(acom)
             .arg(mese)
             .arg(kOreAgg));
    Apri(acom, kOreAgg, mese);
    ASSERT_EQ(w->frzunVarmAcc->MainDataSet()->State(), TZqDataSetState::Insert);
    w->frzunVarmAcc->DataSource()->Post();
    TZqQueryCollection *voci = w->frzunVacrAcc->MainDataSet();
    ASSERT_TRUE(voci->Locate(QStringLiteral("ICOMRID"), 3));
    w->frzunVacrAcc->DataSource()->Edit();
    voci->FieldByName(QStringLiteral("FVACRIMPORTOORARIO"))->SetAsCurrency(E(tariffa));
    voci->FieldByName(QStringLiteral("ORE"))->SetAsInteger(ore);
    w->frzunVacrAcc->DataSource()->Post();
    w.reset();
  }
  std::unique_ptr<TfmZunVarAcc> w;
};

TEST_F(UfficioCollettiva, ACopyToThreeColleaguesThenWalkingThem) {
  const int varm = Variazione(kAcom, kFis, 3, "120.00");
  Exec(QStringLiteral("UPDATE TVARM_VARIAZIONI SET IVPROID = 1000200, ISCNTID = 1000200 WHERE IVARMID = %1").arg(varm));
  Apri(kAcom, kFis, 3);
  EXPECT_FALSE(w->paCambiaDip->isVisibleTo(w.get()));
  TZqMessageScript script;
  script.Answer(IDOK); // "Fine operazione"
  Rispondi(TzunVarAcc::CopiaVariazione, {1000001, 1000002, 1000004});
  w->GestioneCollettiva();
  EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Fine operazione")});
  for (int acom : {1000001, 1000002, 1000004})
    EXPECT_EQ(Cur(QStringLiteral("SELECT SUM(VACR.FVACRLORDO) FROM TVACR_VARCOMPRIGHE VACR JOIN TVARM_VARIAZIONI VARM "
                                 "ON VARM.IVARMID = VACR.IVARMID WHERE VARM.IACOMID = %1 AND VARM.IMESID = 3 AND "
                                 "VARM.ICOTID = %2")
                      .arg(acom)
                      .arg(kFis)),
              E("120.00"))
        << acom;
  // The three and the teacher herself are queued; the buttons show.
  EXPECT_EQ(dmZunPrenotazione->Count(), 4);
  EXPECT_TRUE(w->paCambiaDip->isVisibleTo(w.get()));
  EXPECT_EQ(dmZunPrenotazione->Corrente(), kAcom);
  w->Precedente();
  EXPECT_NE(w->IACOMID, kAcom);
  EXPECT_EQ(w->frzunVacrAcc->MainDataSet()->FieldByName(QStringLiteral("FVACRLORDO"))->AsCurrency(), E("120.00"));
}

// Another person's extra hours in the month, whose item row holds a key ahead
// of the table's generator (as rows loaded with their own keys leave it): the
// third copy's row runs into it. The office reads one message, the choice
// stays open, nothing of the run is written, and the window goes on.
TEST_F(UfficioCollettiva, ACopyThatFailsIsOneMessageAndTheWindowGoesOn) {
  OreAggiuntive(1000006, 3, 10, "35.00");
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(Cur(QStringLiteral("SELECT SUM(VACR.FVACRLORDO) FROM TVACR_VARCOMPRIGHE VACR JOIN TVARM_VARIAZIONI VARM "
                               "ON VARM.IVARMID = VACR.IVARMID WHERE VARM.IACOMID = 1000006 AND VARM.IMESID = 3 AND "
                               "VARM.ICOTID = %1")
                    .arg(kOreAgg)),
            E("350.00"));
  Exec(QStringLiteral("UPDATE TVACR_VARCOMPRIGHE SET IVACRID = GEN_ID(TVACR_VARCOMPRIGHE, 0) + 3 WHERE ICOMRID = 3 AND "
                      "IVARMID IN (SELECT IVARMID FROM TVARM_VARIAZIONI WHERE IACOMID = 1000006 AND IMESID = 3)"));
  const int varm = Variazione(kAcom, kFis, 3, "120.00");
  Exec(QStringLiteral("UPDATE TVARM_VARIAZIONI SET IVPROID = 1000200, ISCNTID = 1000200 WHERE IVARMID = %1").arg(varm));
  const auto copie = [] {
    return Scalar(QStringLiteral("SELECT COUNT(*) FROM TVARM_VARIAZIONI WHERE IMESID = 3 AND ICOTID = %1 AND "
                                 "IACOMID IN (1000001, 1000002, 1000004)")
                      .arg(kFis))
        .toInt();
  };
  const int prima = copie();
  Apri(kAcom, kFis, 3);
  TZqMessageScript script;
  script.Answer(IDOK);
  bool restaAperta = false;
  OnModal([&](QWidget *m) {
    auto *d = qobject_cast<TfmZunCollettiva *>(m);
    ASSERT_NE(d, nullptr);
    d->rgCollettiva->button(TzunVarAcc::CopiaVariazione)->click();
    OnModal([&](QWidget *s) {
      auto *scelta = qobject_cast<TfmZunSceltaDip *>(s);
      ASSERT_NE(scelta, nullptr);
      TZqQueryCollection *list = scelta->frZunAcomGrid->MainDataSet();
      for (int acom : {1000001, 1000002, 1000004}) {
        ASSERT_TRUE(list->Locate(QStringLiteral("IACOMID"), acom)) << acom;
        scelta->frZunAcomGrid->Grid()->selectionModel()->select(
            scelta->frZunAcomGrid->Grid()->model()->index(list->RecNo() - 1, 1),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
      }
      scelta->OkButton()->click();
      restaAperta = scelta->isVisible();
      if (scelta->isVisible())
        scelta->reject(); // the office gives up
    });
    d->accept();
  });
  w->GestioneCollettiva();
  ASSERT_EQ(script.Asked().size(), 1) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  EXPECT_TRUE(script.Asked().first().startsWith(QStringLiteral("Copia della variazione non riuscita per ")))
      << script.Asked().first().toStdString();
  EXPECT_TRUE(script.Asked().first().contains(QStringLiteral("nessuna modifica è stata salvata")));
  EXPECT_TRUE(restaAperta);
  EXPECT_EQ(copie(), prima) << "nothing of the run stays";
  // The window goes on, on its variation.
  EXPECT_TRUE(w->frzunVarmAcc->MainDataSet()->Active());
  EXPECT_EQ(w->frzunVarmAcc->MainDataSet()->FieldByName(QStringLiteral("IVARMID"))->AsInteger(), varm);
  EXPECT_EQ(w->frzunVacrAcc->MainDataSet()->FieldByName(QStringLiteral("FVACRLORDO"))->AsCurrency(), E("120.00"));
}

// The same fault, and the office presses OK again on the choice that stayed
// open: the second run starts afresh, past the row that stopped the first (its
// key is taken now), copies to the three and ends with its own message.
TEST_F(UfficioCollettiva, ASecondCopyRightAfterAFailedOneRunsToTheEnd) {
  OreAggiuntive(1000006, 3, 10, "35.00");
  ASSERT_FALSE(HasFatalFailure());
  Exec(QStringLiteral("UPDATE TVACR_VARCOMPRIGHE SET IVACRID = GEN_ID(TVACR_VARCOMPRIGHE, 0) + 3 WHERE ICOMRID = 3 AND "
                      "IVARMID IN (SELECT IVARMID FROM TVARM_VARIAZIONI WHERE IACOMID = 1000006 AND IMESID = 3)"));
  const int varm = Variazione(kAcom, kFis, 3, "120.00");
  Exec(QStringLiteral("UPDATE TVARM_VARIAZIONI SET IVPROID = 1000200, ISCNTID = 1000200 WHERE IVARMID = %1").arg(varm));
  const auto copie = [] {
    return Scalar(QStringLiteral("SELECT COUNT(*) FROM TVARM_VARIAZIONI WHERE IMESID = 3 AND ICOTID = %1 AND "
                                 "IACOMID IN (1000001, 1000002, 1000004)")
                      .arg(kFis))
        .toInt();
  };
  const int prima = copie();
  Apri(kAcom, kFis, 3);
  TZqMessageScript script;
  script.Answer(IDOK);
  script.Answer(IDOK);
  int dopoIlPrimo = -1;
  bool chiusa = false;
  OnModal([&](QWidget *m) {
    auto *d = qobject_cast<TfmZunCollettiva *>(m);
    ASSERT_NE(d, nullptr);
    d->rgCollettiva->button(TzunVarAcc::CopiaVariazione)->click();
    OnModal([&](QWidget *s) {
      auto *scelta = qobject_cast<TfmZunSceltaDip *>(s);
      ASSERT_NE(scelta, nullptr);
      TZqQueryCollection *list = scelta->frZunAcomGrid->MainDataSet();
      for (int acom : {1000001, 1000002, 1000004}) {
        ASSERT_TRUE(list->Locate(QStringLiteral("IACOMID"), acom)) << acom;
        scelta->frZunAcomGrid->Grid()->selectionModel()->select(
            scelta->frZunAcomGrid->Grid()->model()->index(list->RecNo() - 1, 1),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
      }
      scelta->OkButton()->click();
      dopoIlPrimo = copie();
      ASSERT_TRUE(scelta->isVisible());
      scelta->OkButton()->click();
      chiusa = !scelta->isVisible();
      if (scelta->isVisible())
        scelta->reject();
    });
    d->accept();
  });
  w->GestioneCollettiva();
  EXPECT_EQ(dopoIlPrimo, prima) << "nothing of the failed run stays";
  ASSERT_EQ(script.Asked().size(), 2) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  EXPECT_TRUE(script.Asked().first().startsWith(QStringLiteral("Copia della variazione non riuscita per ")));
  EXPECT_EQ(script.Asked().last(), QStringLiteral("Fine operazione"));
  EXPECT_TRUE(chiusa);
  EXPECT_EQ(copie(), prima + 3);
}

// A choice made on a filtered list runs on the people chosen, not on those in
// the same rows of the whole list.
TEST_F(UfficioCollettiva, AChoiceOnAFilteredListCopiesToThePeopleChosen) {
  const int varm = Variazione(kAcom, kFis, 3, "120.00");
  Exec(QStringLiteral("UPDATE TVARM_VARIAZIONI SET IVPROID = 1000200, ISCNTID = 1000200 WHERE IVARMID = %1").arg(varm));
  Apri(kAcom, kFis, 3);
  TZqMessageScript script;
  script.Answer(IDOK); // "Fine operazione"
  OnModal([](QWidget *m) {
    auto *d = qobject_cast<TfmZunCollettiva *>(m);
    ASSERT_NE(d, nullptr);
    d->rgCollettiva->button(TzunVarAcc::CopiaVariazione)->click();
    OnModal([](QWidget *s) {
      auto *scelta = qobject_cast<TfmZunSceltaDip *>(s);
      ASSERT_NE(scelta, nullptr);
      TZqQueryCollection *list = scelta->frZunAcomGrid->MainDataSet();
      list->SetFilter(QStringLiteral("IACOMID = 1000004"));
      list->SetFiltered(true);
      scelta->frZunAcomGrid->Grid()->selectionModel()->select(scelta->frZunAcomGrid->Grid()->model()->index(0, 1),
                                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
      ASSERT_TRUE(list->Locate(QStringLiteral("IACOMID"), 1000004)); // the row clicked
      scelta->OkButton()->click();
      if (scelta->isVisible())
        scelta->reject(); // never left open on a failure
    });
    d->accept();
  });
  const auto copie = [](const QString &who) {
    return Scalar(QStringLiteral("SELECT COUNT(*) FROM TVARM_VARIAZIONI WHERE IMESID = 3 AND ICOTID = %1 AND %2")
                      .arg(kFis)
                      .arg(who))
        .toInt();
  };
  const int altri = copie(QStringLiteral("IACOMID NOT IN (%1, 1000004)").arg(kAcom));
  ASSERT_EQ(copie(QStringLiteral("IACOMID = 1000004")), 0);
  w->GestioneCollettiva();
  EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Fine operazione")});
  EXPECT_EQ(copie(QStringLiteral("IACOMID = 1000004")), 1);
  EXPECT_EQ(copie(QStringLiteral("IACOMID NOT IN (%1, 1000004)").arg(kAcom)), altri) << "nobody else";
}

TEST_F(UfficioCollettiva, AdvancesOfAMonthTakenIn) {
  const int varm = Variazione(kAcom, kFis, 3, "300.00");
  Voce(varm, 2, "0.00");
  Exec(QStringLiteral("UPDATE TVACR_VARCOMPRIGHE SET LVACRACCONTO = 1 WHERE IVARMID = %1 AND ICOMRID = 2").arg(varm));
  Exec(QStringLiteral("UPDATE TVARM_VARIAZIONI SET IVPROID = 1000200, ISCNTID = 1000200 WHERE IVARMID = %1").arg(varm));
  ASSERT_TRUE(TzunVarAcc::SalvaAcconto(kAcom, kFis, 2, E("100.00")));
  ASSERT_TRUE(TzunVarAcc::SalvaAcconto(1000003, kFis, 2, E("70.00"))); // no variation in March: not offered
  Apri(kAcom, kFis, 3);
  TZqMessageScript script;
  script.Answer(IDOK);
  Rispondi(TzunVarAcc::Acconti, {}, 2); // nothing selected: every row listed
  w->GestioneCollettiva();
  EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Fine operazione")});
  EXPECT_EQ(
      Cur(QStringLiteral("SELECT FVACRLORDO FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 AND ICOMRID = 2").arg(varm)),
      E("100.00"));
  EXPECT_EQ(Count(QStringLiteral("SELECT IVARMID FROM TACCO_ACCONTI WHERE IACOMID = %1").arg(kAcom)), varm);
  EXPECT_EQ(Count(QStringLiteral("SELECT COALESCE(IVARMID, 0) FROM TACCO_ACCONTI WHERE IACOMID = 1000003")), 0);
}

TEST_F(UfficioCollettiva, SameTypeQueuesEveryoneWithAVariationByName) {
  for (int acom : {1000003, 1000000, 1000001})
    Variazione(acom, kFis, 4, "10.00");
  Exec(QStringLiteral("UPDATE TVARM_VARIAZIONI SET IVPROID = 1000200, ISCNTID = 1000200 WHERE IMESID = 4"));
  Apri(kAcom, kFis, 4);
  Rispondi(TzunVarAcc::StessoTipo, {});
  w->GestioneCollettiva();
  EXPECT_EQ(dmZunPrenotazione->Count(), 3);
  EXPECT_EQ(dmZunPrenotazione->Corrente(), kAcom);
}

} // namespace

} // namespace ufficio_test

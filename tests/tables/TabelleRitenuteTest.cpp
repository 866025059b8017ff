// The tables of the "Tabelle" page on withholdings and compensation types,
// used as the office uses them: every command opens its window, a new
// compensation type gets its withholding grid, the contribution rates refuse
// what they cannot take, and the fixed lists stay fixed.
#include "ZqAttItem.h"
#include "ZqCtrlGrid.h"
#include "ZqDBCtrls.h"
#include "ZqDBGrid.h"
#include "ZqDataSetModel.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqOkCancDlg.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqSearch.h"
#include "ZunTest.h"
#include "ZunUUtil.h"
#include "zunFCogr.h"
#include "zunFComrDes.h"
#include "zunFCotAcc.h"
#include "zunFRica.h"
#include "zunFRiceAppl.h"
#include "zunFRiceDes.h"
#include "zunFRitv.h"
#include "zunMAttivazioni.h"
#include "zunRCogr.h"
#include "zunRComrDes.h"
#include "zunRCotAcc.h"
#include "zunRListaDettaglio.h"
#include "zunRListaTabella.h"
#include "zunRRica.h"
#include "zunRRiceAppl.h"
#include "zunRRiceDes.h"
#include "zunRRitv.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QToolButton>

namespace tabelle_ritenute_test {

namespace {

QString Joined(const QStringList &l) {
  return l.join(QStringLiteral(" | "));
}

class TabelleRitenuteTest : public ZunTest {
protected:
  void SetUp() override {
    ZunTest::SetUp();
    if (HasFatalFailure())
      return;
    ASSERT_TRUE(Start());
  }
  template <class W> W *Apri(const char *command) {
    Item(QString::fromLatin1(command))->Choose();
    auto *form = qobject_cast<TZqAttForm *>(Item(QString::fromLatin1(command)));
    return form ? qobject_cast<W *>(form->FindOpenForm()) : nullptr;
  }
  static void Type(TZqDBGrid *grid, TZqClientDataSet *ds, const char *field, const QVariant &value) {
    const QModelIndex cell =
        grid->model()->index(ds->Model()->CurrentRow(), grid->ColumnOfField(QString::fromLatin1(field)));
    ASSERT_TRUE(grid->model()->setData(cell, value)) << field;
  }
  // What the user enters on the detail page of a list-and-detail frame.
  static void Dettaglio(TfrZunListaDettaglioES *f, const char *field, const QString &text) {
    f->ShowDetail();
    auto *e = qobject_cast<TZqDBEdit *>(f->DetailControl(QString::fromLatin1(field)));
    ASSERT_NE(e, nullptr) << field;
    e->TypeText(text);
  }
  static void Spunta(TfrZunListaDettaglioES *f, const char *field, bool on) {
    f->ShowDetail();
    auto *c = qobject_cast<TZqDBCheckBox *>(f->DetailControl(QString::fromLatin1(field)));
    ASSERT_NE(c, nullptr) << field;
    if (c->isChecked() != on)
      c->click();
  }
  static QStringList Rows(const QString &sql) {
    QStringList out;
    TZqQuery q;
    q.SetSQL(sql);
    q.Exec();
    while (q.Next()) {
      QStringList cols;
      for (int i = 0, n = q.Raw().record().count(); i < n; ++i)
        cols << (q.Value(i).isNull()                        ? QString()
                 : q.Value(i).typeId() == QMetaType::Double ? QString::number(q.Value(i).toDouble())
                                                            : q.Value(i).toString());
      out << cols.join(QLatin1Char('|'));
    }
    return out;
  }
  static void Foto(QWidget *w, const QString &name) {
    const QString dir = qEnvironmentVariable("PAVENO_SCREENSHOTS");
    if (dir.isEmpty())
      return;
    QWidget *top = w;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
      top = sub;
    QCoreApplication::processEvents();
    top->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
  }
  // A search window that opens is closed without a choice.
  static void NessunaScelta() {
    paveno::test::OnModal([](QWidget *w) {
      auto *dlg = qobject_cast<TfmZqOkCancDlg *>(w);
      ASSERT_NE(dlg, nullptr);
      dlg->reject();
    });
  }
};

TEST_F(TabelleRitenuteTest, EveryCommandOpensItsWindow) {
  Exec(
      QStringLiteral("INSERT INTO TCOT_TIPOCOMP (ICOTID, ICOTUSERCODE, SCOTLDESC, SCOTSDESC, ICOSID, ICOTFONDAMENTALE) "
                     "VALUES (1000300, 1, 'Stipendio', 'Stip.', 10001, 1)"));
  const QStringList missing = dmzunAttivazioni->NotAvailableCommands();
  const struct {
    const char *command, *title;
  } commands[] = {{"xafCogrAcc", "Griglia ritenute: Percentuali base imponibile"},
                  {"xafCogrFond", "Griglia ritenute: Percentuali base imponibile"},
                  {"xafRica", "Percentuali ritenute Prev./Ass."},
                  {"xafRiceAppl", "Addizionali IRPEF"},
                  {"xafRiceDes", "Descrizione ritenute"},
                  {"xafCotAcc", "Tipologie compensi accessori"},
                  {"xafComrDes", "Descrizione voci cedolino"},
                  {"xafRitv", "Ritenute varie"}};
  for (const auto &c : commands) {
    const QString name = QString::fromLatin1(c.command);
    TZqMessageScript script;
    ASSERT_NE(Item(name), nullptr) << c.command;
    EXPECT_FALSE(missing.contains(name)) << c.command;
    Item(name)->Choose();
    auto *form = qobject_cast<TZqAttForm *>(Item(name));
    ASSERT_NE(form, nullptr) << c.command;
    QWidget *w = form->FindOpenForm();
    ASSERT_NE(w, nullptr) << c.command;
    EXPECT_TRUE(w->windowTitle().endsWith(QString::fromUtf8(c.title))) << w->windowTitle().toStdString();
    EXPECT_TRUE(script.Asked().isEmpty()) << c.command << ": " << Joined(script.Asked()).toStdString();
    Foto(w, name);
  }
}

TEST_F(TabelleRitenuteTest, NewTypeGetsItsGridAndARate) {
  // A family of the test's own and a type of it with its grid of the year: the
  // model of the family's new types.
  Exec(QStringLiteral("INSERT INTO TCOS_CLASSICOMP (ICOSID, ICOSAIUTOID, SCOSSDESC, SCOSLDESC) "
                      "VALUES (1000050, 0, 'Prova', 'Famiglia di prova')"));
  Exec(
      QStringLiteral("INSERT INTO TCOT_TIPOCOMP (ICOTID, ICOTUSERCODE, SCOTLDESC, SCOTSDESC, ICOSID, ICOTFONDAMENTALE) "
                     "VALUES (1000100, 7, 'Fondo d''istituto', 'FIS', 1000050, 3)"));
  Exec(QStringLiteral("INSERT INTO TCOGR_GRIGLIARIT (ICOGRID, IANFID, ICOTID, IRICEID, ITNOID, FCOGRPERCIMPDIP, "
                      "FCOGRPERCIMPAMM) VALUES (1000100, 56, 1000100, 3, 1, 100, 100)"));
  // A seeded type.
  Exec(
      QStringLiteral("INSERT INTO TCOT_TIPOCOMP (ICOTID, ICOTUSERCODE, SCOTLDESC, SCOTSDESC, ICOSID, ICOTFONDAMENTALE) "
                     "VALUES (999990, 5, 'Precaricato', 'Prec.', 1, 3)"));
  TZqMessageScript script;
  auto *w = Apri<TfmzunCotAcc>("xafCotAcc");
  ASSERT_NE(w, nullptr);
  TfrzunCotAcc *f = w->Frame();
  TZqQueryCollection *ds = f->MainDataSet();
  ASSERT_GE(ds->RecordCount(), 2);
  const int highest = Rows(QStringLiteral("SELECT MAX(ICOTUSERCODE) FROM TCOT_TIPOCOMP WHERE ICOTFONDAMENTALE = 3 "
                                          "AND (IANFID IS NULL OR IANFID = 56)"))
                          .value(0)
                          .toInt();

  // A new type: the next code, no family chosen -> family 1.
  const int answered = paveno::test::ModalAnswered();
  NessunaScelta();
  f->Action(QStringLiteral("acInsert"))->trigger();
  EXPECT_EQ(paveno::test::ModalAnswered(), answered + 1);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("ICOTUSERCODE"))->AsInteger(), highest + 1);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("ICOSID"))->AsInteger(), TfrzunCotAcc::FamigliaAccessori);
  // The test's family, whose grid model is known.
  ds->FieldByName(QStringLiteral("ICOSID"))->SetValue(1000050);
  // Without a description it is refused, nothing written.
  f->Action(QStringLiteral("acPost"))->trigger();
  EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Campo obbligatorio")});
  // The new type is entered on its detail page, which the insert opened.
  EXPECT_EQ(f->PageControl()->currentWidget(), f->DetailPage());
  Dettaglio(f, "SCOTLDESC", QStringLiteral("Corsi di recupero"));
  Dettaglio(f, "SCOTSDESC", QStringLiteral("IDEI"));
  Spunta(f, "LCOABABILITATO", true);
  // Enabled without an account: refused.
  f->Action(QStringLiteral("acPost"))->trigger();
  EXPECT_EQ(script.Asked().value(1), QStringLiteral("Il campo è obbligatorio."));
  EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM TCOT_TIPOCOMP WHERE SCOTSDESC = 'IDEI'")), QStringList{"0"});
  Spunta(f, "LCOABABILITATO", false);
  f->Action(QStringLiteral("acPost"))->trigger();
  ASSERT_EQ(script.Asked().size(), 2) << Joined(script.Asked()).toStdString();
  const int id = ds->FieldByName(QStringLiteral("ICOTID"))->AsInteger();
  EXPECT_GE(id, 1000000);
  EXPECT_EQ(Rows(QStringLiteral("SELECT ICOTUSERCODE, SCOTLDESC, ICOSID, ICOTFONDAMENTALE FROM TCOT_TIPOCOMP "
                                "WHERE ICOTID = %1")
                     .arg(id)),
            QStringList{QStringLiteral("%1|Corsi di recupero|1000050|3").arg(highest + 1)});
  EXPECT_EQ(Rows(QStringLiteral("SELECT IANFID, LCOABABILITATO FROM TCOAB_ABICOMP WHERE ICOTID = %1").arg(id)),
            QStringList{QStringLiteral("56|0")});
  // Its grid of the year, from the model of its family.
  EXPECT_EQ(
      Rows(QStringLiteral("SELECT IRICEID, ITNOID, FCOGRPERCIMPDIP FROM TCOGR_GRIGLIARIT WHERE ICOTID = %1").arg(id)),
      QStringList{QStringLiteral("3|1|100")});
  // A type of the system cannot go.
  ASSERT_TRUE(ds->Locate(QStringLiteral("ICOTID"), 999990));
  f->Action(QStringLiteral("acDelete"))->trigger();
  EXPECT_EQ(script.Asked().value(2), QStringLiteral("Impossibile eliminare i dati precaricaricati"));
  EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM TCOT_TIPOCOMP WHERE ICOTID = 999990")), QStringList{"1"});
  Foto(w, QStringLiteral("tipologie_compensi"));

  // The office then opens the grid, finds the new type and sets a share.
  auto *g = Apri<TfmZunCogrAcc>("xafCogrAcc");
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(g->Lista()->MainDataSet()->Locate(QStringLiteral("ICOTID"), id));
  TfrzunCogrAcc *grid = g->Griglia();
  EXPECT_EQ(grid->CurrentKey().toInt(), id);
  TZqQueryCollection *cells = grid->MainDataSet();
  ASSERT_TRUE(cells->Locate(QStringLiteral("ITNOID"), 1));
  int inps = 0;
  for (int n = 1; n <= grid->ColonneCount(); ++n)
    if (grid->RiceId(n) == 3)
      inps = n;
  ASSERT_GT(inps, 0);
  EXPECT_EQ(cells->FieldByName(grid->CellField(0, inps))->AsFloat(), 100.0);
  // Typed into the "A" cell of INPS in the first panel, then saved.
  const int panel = cells->RecNo() - 1 - grid->CtrlGrid()->TopRow();
  TZqDBEdit *edit = grid->CellEdit(panel, 1, inps);
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  edit->TypeText(QStringLiteral("75"));
  grid->Action(QStringLiteral("acPost"))->trigger();
  EXPECT_EQ(
      Rows(QStringLiteral("SELECT FCOGRPERCIMPDIP, FCOGRPERCIMPAMM FROM TCOGR_GRIGLIARIT WHERE ICOTID = %1").arg(id)),
      QStringList{QStringLiteral("100|75")});
  EXPECT_EQ(script.Asked().size(), 3) << Joined(script.Asked()).toStdString();
  Foto(g, QStringLiteral("griglia_nuovo_tipo"));
}

TEST_F(TabelleRitenuteTest, AccountChosenBringsItsOnlySubAccount) {
  // The demo school's own accounts out of the way.
  Exec(QStringLiteral("DELETE FROM TSCNT_SOTTOCONTI"));
  Exec(QStringLiteral("DELETE FROM TCNT_CONTI"));
  Exec(
      QStringLiteral("INSERT INTO TCOT_TIPOCOMP (ICOTID, ICOTUSERCODE, SCOTLDESC, SCOTSDESC, ICOSID, ICOTFONDAMENTALE) "
                     "VALUES (1000100, 7, 'Fondo d''istituto', 'FIS', 1, 3)"));
  // Two accounts of one expense type: 1000001 bears employer contributions (a sub-account
  // of an employer-charge group), 1000002 does not.
  for (const char *account : {"1000001, 'Compensi accessori'", "1000002, 'Progetti'"})
    Exec(QStringLiteral(
             "INSERT INTO TCNT_CONTI (ICNTID, SCNTDESC, SCNTDESCS, IDWGID, ITIMID) VALUES (%1, 'Conto', 1000000, 5)")
             .arg(QString::fromLatin1(account)));
  // 1000001: one sub-account in force (the other ended in 2024); 1000002: two.
  for (const char *sub : {"1000011, 1000001, NULL, 1", "1000012, 1000001, '2024-12-31', NULL",
                          "1000021, 1000002, NULL, NULL", "1000022, 1000002, NULL, NULL"})
    Exec(
        QStringLiteral("INSERT INTO TSCNT_SOTTOCONTI (ISCNTID, ICNTID, DEND, ITRIAID, SSCNTDESCS) VALUES (%1, 'Sotto')")
            .arg(QString::fromLatin1(sub)));
  TZqMessageScript script;
  auto *w = Apri<TfmzunCotAcc>("xafCotAcc");
  ASSERT_NE(w, nullptr);
  TfrzunCotAcc *f = w->Frame();
  TZqQueryCollection *ds = f->MainDataSet();
  ASSERT_TRUE(ds->Locate(QStringLiteral("ICOTID"), 1000100));
  const auto scegli = [](int account) {
    paveno::test::OnModal([account](QWidget *w) {
      auto *search = qobject_cast<TfmZqSearch *>(w);
      ASSERT_NE(search, nullptr);
      // Only the school's accounts of the year.
      ASSERT_EQ(search->Rows()->RecordCount(), 2);
      ASSERT_TRUE(search->Rows()->Locate(QStringLiteral("ICNTID"), account));
      search->SelectRow(search->Rows()->RecNo() - 1);
      search->OkButton()->click();
    });
  };
  f->Action(QStringLiteral("acEdit"))->trigger();
  EXPECT_EQ(f->PageControl()->currentWidget(), f->DetailPage());
  auto *amm = qobject_cast<TZqDBEdit *>(f->DetailControl(QStringLiteral("ICNTID_RITAMM")));
  ASSERT_NE(amm, nullptr);
  EXPECT_TRUE(amm->isReadOnly());
  scegli(1000001);
  f->Action(QStringLiteral("acCercaConto"))->trigger();
  EXPECT_EQ(ds->FieldByName(QStringLiteral("ICNTID"))->AsInteger(), 1000001);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("ISCNTID"))->AsInteger(), 1000011);
  // From 2019 an account bears its own employer contributions.
  EXPECT_EQ(ds->FieldByName(QStringLiteral("ICNTID_RITAMM"))->AsInteger(), 1000001);
  EXPECT_EQ(amm->text(), QStringLiteral("1000001"));
  // Each account shows its description beside its id.
  const auto descrizione = [f](const char *label) {
    return f->findChild<QLabel *>(QString::fromLatin1(label))->text();
  };
  EXPECT_EQ(descrizione("lbICNTID"), QStringLiteral("Compensi accessori"));
  EXPECT_EQ(descrizione("lbISCNTID"), QStringLiteral("Sotto"));
  EXPECT_EQ(descrizione("lbICNTID_RITAMM"), QStringLiteral("Compensi accessori"));
  scegli(1000002);
  QWidget *panel = f->DetailControl(QStringLiteral("ICNTID"))->parentWidget();
  panel->findChild<QToolButton *>(QStringLiteral("btICNTID"))->click();
  EXPECT_EQ(ds->FieldByName(QStringLiteral("ICNTID"))->AsInteger(), 1000002);
  EXPECT_TRUE(ds->FieldByName(QStringLiteral("ISCNTID"))->IsNull()) << "two sub-accounts: none chosen";
  EXPECT_TRUE(ds->FieldByName(QStringLiteral("ICNTID_RITAMM"))->IsNull()) << "no employer contributions";
  EXPECT_TRUE(amm->text().isEmpty());
  EXPECT_EQ(descrizione("lbICNTID"), QStringLiteral("Progetti"));
  EXPECT_TRUE(descrizione("lbISCNTID").isEmpty());
  EXPECT_TRUE(descrizione("lbICNTID_RITAMM").isEmpty());
  // Before 2019 the employer contributions of an account sat in an account of the same expense type.
  {
    TZqQuery q;
    TZunUtil::LoadSql(QStringLiteral("QRY_CNT_AMM"), q);
    q.SetParam(QStringLiteral("ICNTID"), 1000002);
    q.Exec();
    ASSERT_TRUE(q.Next());
    EXPECT_EQ(q.Value(0).toInt(), 1000001);
  }
  // On "Sotto conto" its button, or any letter or digit, lists only the account's sub-accounts in
  // force; nothing typed reaches the field.
  Exec(QStringLiteral("UPDATE TSCNT_SOTTOCONTI SET DSTART = '2020-01-01' WHERE ICNTID = 1000002"));
  const auto sotto = [](int sub) {
    paveno::test::OnModal([sub](QWidget *w) {
      auto *search = qobject_cast<TfmZqSearch *>(w);
      ASSERT_NE(search, nullptr);
      ASSERT_EQ(search->Rows()->RecordCount(), 2);
      ASSERT_TRUE(search->Rows()->Locate(QStringLiteral("ISCNTID"), sub));
      search->SelectRow(search->Rows()->RecNo() - 1);
      search->OkButton()->click();
    });
  };
  auto *sottoconto = qobject_cast<TZqDBEdit *>(f->DetailControl(QStringLiteral("ISCNTID")));
  ASSERT_NE(sottoconto, nullptr);
  sotto(1000022);
  sottoconto->parentWidget()->findChild<QToolButton *>(QStringLiteral("btISCNTID"))->click();
  EXPECT_EQ(ds->FieldByName(QStringLiteral("ISCNTID"))->AsInteger(), 1000022);
  sotto(1000021);
  QKeyEvent key(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
  QCoreApplication::sendEvent(sottoconto, &key);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("ISCNTID"))->AsInteger(), 1000021);
  EXPECT_EQ(sottoconto->text(), QStringLiteral("1000021"));
  ds->FieldByName(QStringLiteral("ISCNTID"))->Clear();
  // Enabled with its account: saved, with its row of the year.
  Spunta(f, "LCOABABILITATO", true);
  f->Action(QStringLiteral("acPost"))->trigger();
  EXPECT_TRUE(script.Asked().isEmpty()) << Joined(script.Asked()).toStdString();
  EXPECT_EQ(Rows(QStringLiteral("SELECT ICNTID, ISCNTID, ICNTID_RITAMM FROM TCOT_TIPOCOMP WHERE ICOTID = 1000100")),
            QStringList{QStringLiteral("1000002||")});
  EXPECT_EQ(Rows(QStringLiteral("SELECT IANFID, LCOABABILITATO FROM TCOAB_ABICOMP WHERE ICOTID = 1000100")),
            QStringList{QStringLiteral("56|1")});
  // An account typed on the detail brings its sub-account and its employer account at the post.
  f->Action(QStringLiteral("acEdit"))->trigger();
  Dettaglio(f, "ICNTID", QStringLiteral("1000001"));
  f->Action(QStringLiteral("acPost"))->trigger();
  EXPECT_TRUE(script.Asked().isEmpty()) << Joined(script.Asked()).toStdString();
  EXPECT_EQ(Rows(QStringLiteral("SELECT ICNTID, ISCNTID, ICNTID_RITAMM FROM TCOT_TIPOCOMP WHERE ICOTID = 1000100")),
            QStringList{QStringLiteral("1000001|1000011|1000001")});
  // The list shows code and description only.
  QStringList columns;
  for (int c = 0; c < f->Grid()->model()->columnCount(); ++c)
    columns << f->Grid()->model()->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(columns, QStringList({"Codice", "Descrizione"}));
}

TEST_F(TabelleRitenuteTest, RatesOfTheYearWithTheirChecks) {
  Exec(QStringLiteral("INSERT INTO TRICA_ALIQRITCONT (IRICAID, IANFID, IRICEID, ITNOID, FRICAALIQUOTADIP) "
                      "VALUES (1000900, 55, 3, 1, 9.19)"));
  auto *w = Apri<TfmZunRica>("xafRica");
  ASSERT_NE(w, nullptr);
  TfrzunRica *f = w->Frame();
  TZqQueryCollection *ds = f->MainDataSet();
  // One panel per row, under the column headings.
  QStringList headings;
  for (QLabel *l : f->Header()->findChildren<QLabel *>())
    headings << l->text();
  EXPECT_EQ(headings, QStringList({"Ritenuta", "Perc. dip.", "Perc.amm.", "Scaglione da", "Scaglione a", "Minimale",
                                   "Posizione giuridica"}));
  ASSERT_GT(ds->RecordCount(), 0);
  EXPECT_TRUE(f->CtrlGrid()->Panel(0)->isVisibleTo(f));
  // What the user types in the panel of the current row.
  const auto scrivi = [f](const char *field, const QString &text) {
    TZqDBEdit *e = f->CurrentEdit(QString::fromLatin1(field));
    ASSERT_NE(e, nullptr) << field;
    e->TypeText(text);
  };
  // Only the rows of the current year.
  EXPECT_FALSE(ds->Locate(QStringLiteral("IRICAID"), 1000900));
  const QString rows = QStringLiteral("SELECT IANFID, IRICEID, ITNOID, FRICAALIQUOTADIP, FRICAALIQUOTAAMM, "
                                      "FRICASCAGLIONEDA, FRICASCAGLIONEA FROM TRICA_ALIQRITCONT WHERE IANFID = 56");
  const QStringList before = Rows(rows);
  struct Caso {
    const char *sigla, *tno, *dip, *from, *to;
    const char *message;
  };
  const Caso casi[] = {
      {"XYZ", "", "9", "0", "0", "Il campo \"Ritenuta\": \"XYZ\" non è una ritenuta dell'elenco."},
      // Part-time INPS carries no rates of its own.
      {"INPS PT", "", "9", "0", "0", "Il campo \"Ritenuta\": \"INPS PT\" non è una ritenuta dell'elenco."},
      {"INPS", "Nessuna", "9", "0", "0",
       "Il campo \"Posizione giuridica\": \"Nessuna\" non è una posizione giuridica dell'elenco."},
      {"INPS", "", "-1", "0", "0", "Il campo \"Perc. dip.\" deve essere compreso tra 0 e 100."},
      {"INPS", "", "100,5", "0", "0", "Il campo \"Perc. dip.\" deve essere compreso tra 0 e 100."},
      {"INPS", "", "9", "5000", "4000",
       "Il campo \"Scaglione a\" (4.000,00) è inferiore a \"Scaglione da\" (5.000,00)."},
  };
  for (const Caso &c : casi) {
    TZqMessageScript script;
    f->Action(QStringLiteral("acInsert"))->trigger();
    ASSERT_EQ(ds->State(), TZqDataSetState::Insert);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("IANFID"))->AsInteger(), 56);
    scrivi("SRICESIGLA", QString::fromLatin1(c.sigla));
    scrivi("STNODESC", QString::fromLatin1(c.tno));
    scrivi("FRICAALIQUOTADIP", QString::fromLatin1(c.dip));
    scrivi("FRICASCAGLIONEDA", QString::fromLatin1(c.from));
    scrivi("FRICASCAGLIONEA", QString::fromLatin1(c.to));
    f->Action(QStringLiteral("acPost"))->trigger();
    EXPECT_EQ(script.Asked(), QStringList{QString::fromUtf8(c.message)}) << c.sigla;
    EXPECT_EQ(Rows(rows), before) << c.sigla;
    f->Action(QStringLiteral("acCancel"))->trigger();
  }
  // A good row: the code typed in any case, the legal position by its description.
  TZqMessageScript script;
  f->Action(QStringLiteral("acInsert"))->trigger();
  scrivi("SRICESIGLA", QStringLiteral("inps"));
  scrivi("STNODESC", QStringLiteral("tempo indeterminato"));
  scrivi("FRICAALIQUOTADIP", QStringLiteral("9,19"));
  scrivi("FRICAALIQUOTAAMM", QStringLiteral("23,81"));
  f->Action(QStringLiteral("acPost"))->trigger();
  EXPECT_TRUE(script.Asked().isEmpty()) << Joined(script.Asked()).toStdString();
  QStringList after = Rows(rows);
  for (const QString &r : before)
    after.removeOne(r);
  EXPECT_EQ(after, QStringList{QStringLiteral("56|3|1|9.19|23.81|0|")});
  // The texts as the lists write them, the withholding first.
  EXPECT_EQ(ds->FieldByName(QStringLiteral("SRICESIGLA"))->AsString(), QStringLiteral("INPS"));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("STNODESC"))->AsString(), QStringLiteral("Tempo indeterminato"));
  // The stored row's withholding cannot be typed over; its rate can.
  TZqDBEdit *sigla = f->CurrentEdit(QStringLiteral("SRICESIGLA"));
  ASSERT_NE(sigla, nullptr);
  EXPECT_TRUE(sigla->isReadOnly());
  EXPECT_EQ(sigla->text(), QStringLiteral("INPS"));
  EXPECT_EQ(f->CurrentEdit(QStringLiteral("FRICAALIQUOTADIP"))->text(), QStringLiteral("9,190"));
  scrivi("FRICAALIQUOTAAMM", QStringLiteral("24,2"));
  f->Action(QStringLiteral("acPost"))->trigger();
  after = Rows(rows);
  for (const QString &r : before)
    after.removeOne(r);
  EXPECT_EQ(after, QStringList{QStringLiteral("56|3|1|9.19|24.2|0|")});
  // Enter in the withholding's edit completes what was typed from the list, in its order.
  f->Action(QStringLiteral("acInsert"))->trigger();
  sigla = f->CurrentEdit(QStringLiteral("SRICESIGLA"));
  ASSERT_NE(sigla, nullptr);
  EXPECT_FALSE(sigla->isReadOnly());
  sigla->TypeText(QStringLiteral("inp"));
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(sigla, &enter);
  EXPECT_EQ(sigla->text(), QStringLiteral("INPDAP"));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("SRICESIGLA"))->AsString(), QStringLiteral("INPDAP"));
  f->Action(QStringLiteral("acCancel"))->trigger();
  EXPECT_EQ(f->Completa(QStringLiteral("inps p"), false), QStringLiteral("inps p")) << "part-time INPS is not offered";
  EXPECT_EQ(f->Completa(QStringLiteral("tempo d"), true), QStringLiteral("Tempo determinato"));
  // F8 on a new row: the withholding search, without part-time INPS.
  bool offered13 = true;
  paveno::test::OnModal([&](QWidget *w) {
    auto *search = qobject_cast<TfmZqSearch *>(w);
    ASSERT_NE(search, nullptr);
    offered13 = search->Rows()->Locate(QStringLiteral("IRICEID"), 13);
    ASSERT_TRUE(search->Rows()->Locate(QStringLiteral("IRICEID"), 2));
    search->SelectRow(search->Rows()->RecNo() - 1);
    search->OkButton()->click();
  });
  f->Action(QStringLiteral("acInsert"))->trigger();
  f->Action(QStringLiteral("acCerca"))->trigger();
  EXPECT_FALSE(offered13);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("SRICESIGLA"))->AsString(), QStringLiteral("INPDAP"));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("IRICEID"))->AsInteger(), 2);
  EXPECT_EQ(f->CurrentEdit(QStringLiteral("SRICESIGLA"))->text(), QStringLiteral("INPDAP"));
  // The button beside the legal position opens its own list.
  paveno::test::OnModal([&](QWidget *w) {
    auto *search = qobject_cast<TfmZqSearch *>(w);
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(search->Rows()->Locate(QStringLiteral("ITNOID"), 2));
    search->SelectRow(search->Rows()->RecNo() - 1);
    search->OkButton()->click();
  });
  QWidget *panel = f->CurrentEdit(QStringLiteral("STNODESC"))->parentWidget();
  panel->findChild<QToolButton *>(QStringLiteral("btSTNODESC"))->click();
  EXPECT_EQ(ds->FieldByName(QStringLiteral("ITNOID"))->AsInteger(), 2);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("STNODESC"))->AsString(), QStringLiteral("Tempo determinato"));
  f->Action(QStringLiteral("acCancel"))->trigger();
  // The withholding of a stored row stays.
  EXPECT_TRUE(ds->FieldByName(QStringLiteral("SRICESIGLA"))->Def().readOnly);
  Foto(w, QStringLiteral("ritenute_prev_ass"));
}

TEST_F(TabelleRitenuteTest, SurchargesDescriptionsAndItemsAreFixedLists) {
  TZqMessageScript script;
  // The surcharges: three panels, a tick written at once.
  auto *appl = Apri<TfmZunRiceAppl>("xafRiceAppl");
  ASSERT_NE(appl, nullptr);
  TfrzunRiceAppl *fa = appl->Frame();
  ASSERT_EQ(fa->MainDataSet()->RecordCount(), 3);
  auto *check = fa->CtrlGrid()->Panel(0)->findChild<TZqDBCheckBox *>();
  ASSERT_NE(check, nullptr);
  const QString first = fa->MainDataSet()->FieldByName(QStringLiteral("IRICEID"))->AsString();
  check->click();
  EXPECT_EQ(Rows(QStringLiteral("SELECT LRICEAPPLICASEMPRE FROM TRICE_RITCONTRERA WHERE IRICEID = %1").arg(first)),
            QStringList{QStringLiteral("1")});
  EXPECT_THROW(fa->MainDataSet()->Insert(), EZqAbort);

  // The descriptions: changed and written; no insert, no delete.
  auto *des = Apri<TfmZunRiceDes>("xafRiceDes");
  ASSERT_NE(des, nullptr);
  TfrZunRiceDes *fd = des->Frame();
  TZqQueryCollection *ds = fd->MainDataSet();
  const int codes = ds->RecordCount();
  ASSERT_TRUE(ds->Locate(QStringLiteral("IRICEID"), 7));
  Type(fd->Grid(), ds, "SRICELDESC", QStringLiteral("Ritenuta IRPEF"));
  fd->Action(QStringLiteral("acPost"))->trigger();
  EXPECT_EQ(Rows(QStringLiteral("SELECT SRICELDESC FROM TRICE_RITCONTRERA WHERE IRICEID = 7")),
            QStringList{QStringLiteral("Ritenuta IRPEF")});
  fd->Action(QStringLiteral("acInsert"))->trigger();
  EXPECT_EQ(ds->State(), TZqDataSetState::Browse);
  script.Answer(IDYES);
  fd->Action(QStringLiteral("acDelete"))->trigger();
  EXPECT_EQ(script.Asked(), QStringList{zunDeleteConfirmText()});
  EXPECT_EQ(ds->RecordCount(), codes);
  EXPECT_EQ(Rows(QStringLiteral("SELECT COUNT(*) FROM TRICE_RITCONTRERA")), QStringList{QString::number(codes)});

  // The payslip items of a family, the first family on show.
  auto *comr = Apri<TfmZunComrDes>("xafComrDes");
  ASSERT_NE(comr, nullptr);
  TZqQueryCollection *items = comr->Frame()->MainDataSet();
  EXPECT_EQ(comr->Famiglie()->currentData().toInt(), 1);
  comr->Famiglie()->setCurrentIndex(comr->Famiglie()->findData(10001));
  EXPECT_EQ(items->RecordCount(),
            Rows(QStringLiteral("SELECT COUNT(*) FROM TCOMR_RIGHECOMP WHERE ICOSID = 10001")).value(0).toInt());
  ASSERT_TRUE(items->Locate(QStringLiteral("ICOMRID"), 10001));
  Type(comr->Frame()->Grid(), items, "SCOMRLDESC", QStringLiteral("Stipendio base"));
  comr->Frame()->Action(QStringLiteral("acPost"))->trigger();
  EXPECT_EQ(Rows(QStringLiteral("SELECT SCOMRLDESC FROM TCOMR_RIGHECOMP WHERE ICOMRID = 10001")),
            QStringList{QStringLiteral("Stipendio base")});
  EXPECT_EQ(script.Asked().size(), 1) << Joined(script.Asked()).toStdString();
}

TEST_F(TabelleRitenuteTest, VariousWithholdingsAndTheirItems) {
  TZqMessageScript script;
  auto *w = Apri<TfmZunRitv>("xafRitv");
  ASSERT_NE(w, nullptr);
  TfrzunRitv *f = w->Tipi();
  TZqQueryCollection *ds = f->MainDataSet();
  // A seeded type: its rate cannot change, it cannot be deleted.
  ASSERT_TRUE(ds->Locate(QStringLiteral("IRITVID"), 1));
  EXPECT_FALSE(f->RateEditable());
  auto *rate = qobject_cast<TZqDBEdit *>(f->DetailControl(QStringLiteral("FRITVALIQUOTA")));
  ASSERT_NE(rate, nullptr);
  EXPECT_TRUE(rate->isReadOnly());
  Dettaglio(f, "FRITVALIQUOTA", QStringLiteral("1"));
  EXPECT_EQ(ds->State(), TZqDataSetState::Browse) << "nothing typed reaches a seeded rate";
  auto *sindacale = qobject_cast<TZqDBCheckBox *>(f->DetailControl(QStringLiteral("LRITVSINDACALE")));
  ASSERT_NE(sindacale, nullptr);
  const bool wasTicked = sindacale->isChecked();
  sindacale->click();
  EXPECT_EQ(sindacale->isChecked(), wasTicked);
  f->Action(QStringLiteral("acCancel"))->trigger();
  f->Action(QStringLiteral("acDelete"))->trigger();
  EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Dato precaricato non eliminabile !")});
  // Rate 0: no items shown.
  EXPECT_FALSE(w->Voci()->isVisibleTo(w));

  // A new type: the highest code + 10, kind 4; without a rate it has no items.
  const int highest = Rows(QStringLiteral("SELECT MAX(IRITVUSERCODE) FROM TRITV_RITVARIE")).value(0).toInt();
  f->Action(QStringLiteral("acInsert"))->trigger();
  EXPECT_EQ(ds->FieldByName(QStringLiteral("IRITVUSERCODE"))->AsInteger(), highest + 10);
  EXPECT_TRUE(f->RateEditable());
  EXPECT_EQ(f->PageControl()->currentWidget(), f->DetailPage());
  EXPECT_FALSE(rate->isReadOnly());
  Dettaglio(f, "SRITVSDESC", QStringLiteral("SIND"));
  Dettaglio(f, "SRITVLDESC", QStringLiteral("Quota sindacale"));
  Dettaglio(f, "FRITVALIQUOTA", QStringLiteral("-0,5"));
  f->Action(QStringLiteral("acPost"))->trigger();
  EXPECT_EQ(script.Asked().value(1), QStringLiteral("Il campo \"Aliquota %\" deve essere compreso tra 0 e 100."));
  Dettaglio(f, "FRITVALIQUOTA", QStringLiteral("0"));
  f->Action(QStringLiteral("acPost"))->trigger();
  // The office's first type takes id 1000000, the first id that is not seeded:
  // its rate stays free.
  const int id = ds->FieldByName(QStringLiteral("IRITVID"))->AsInteger();
  EXPECT_EQ(id, 1000000);
  EXPECT_EQ(Rows(QStringLiteral("SELECT ITVCOID FROM TRITV_RITVARIE WHERE IRITVID = %1").arg(id)), QStringList{"4"});
  EXPECT_FALSE(w->Voci()->isVisibleTo(w));
  // A rate given: the salary items show, none ticked.
  EXPECT_TRUE(f->RateEditable());
  Dettaglio(f, "FRITVALIQUOTA", QStringLiteral("0,8"));
  f->Action(QStringLiteral("acPost"))->trigger();
  EXPECT_TRUE(w->Voci()->isVisibleTo(w));
  TZqQueryCollection *items = w->Voci()->MainDataSet();
  ASSERT_TRUE(items->Active());
  EXPECT_EQ(items->RecordCount(),
            Rows(QStringLiteral("SELECT COUNT(*) FROM TCOMR_RIGHECOMP WHERE ICOSID = 10001")).value(0).toInt());
  EXPECT_EQ(items->Aggregate(QStringLiteral("SUM(LRIVAAPPLICATA)")).toInt(), 0);
  // Ticking an item writes its row; unticking keeps it, at 0.
  ASSERT_TRUE(items->Locate(QStringLiteral("COMR_ICOMRID"), 10001));
  Type(w->Voci()->Grid(), items, "LRIVAAPPLICATA", 1);
  w->Voci()->Action(QStringLiteral("acPost"))->trigger();
  const QString stored =
      QStringLiteral("SELECT ICOMRID, LRIVAAPPLICATA FROM TRIVA_APPLRITVARIE WHERE IRITVID = %1").arg(id);
  EXPECT_EQ(Rows(stored), QStringList{QStringLiteral("10001|1")});
  Type(w->Voci()->Grid(), items, "LRIVAAPPLICATA", 0);
  w->Voci()->Action(QStringLiteral("acPost"))->trigger();
  EXPECT_EQ(Rows(stored), QStringList{QStringLiteral("10001|0")});
  EXPECT_EQ(script.Asked().size(), 2) << Joined(script.Asked()).toStdString();
  Foto(w, QStringLiteral("ritenute_varie"));
}

} // namespace

} // namespace tabelle_ritenute_test

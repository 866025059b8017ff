// A table of the "Tabelle" page used as the office uses it: "Mansioni",
// opened from the tree, a row added, changed, refused and deleted, searched
// and duplicated, every change written at once.
#include "PavenoTest.h"
#include "TypeInto.h"
#include "ZqConnection.h"
#include "ZqDBGrid.h"
#include "ZqDataSetModel.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqSearch.h"
#include "ZunRDBRWGridES.h"
#include "ZunTest.h"
#include "zunFMain.h"
#include "zunFTabella.h"
#include "zunMAttivazioni.h"
#include "zunRMans.h"
#include <QTableView>

#include <QAction>
#include <QPushButton>
#include <QTreeWidget>

namespace {

class MansioniTest : public ZunStartedTest {
protected:
  void SetUp() override {
    ZunStartedTest::SetUp();
    if (HasFatalFailure())
      return;
    QTreeWidget *tree = fmzunMain->Tabelle();
    const auto nodes = tree->findItems(QStringLiteral("Mansioni"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(nodes.size(), 1);
    dmzunAttivazioni->RunTreeNode(nodes.first());
    window = qobject_cast<TfmZunTabella *>(dmzunAttivazioni->FindFormByName(QStringLiteral("fmTFrZunMans")));
    ASSERT_NE(window, nullptr);
    frame = qobject_cast<TfrZunMans *>(window->Frame());
    ASSERT_NE(frame, nullptr);
    ds = frame->MainDataSet();
    ASSERT_TRUE(ds->Active());
  }
  void Act(const char *action) { frame->Action(QString::fromLatin1(action))->trigger(); }
  // Types into a cell of the grid, as the user does.
  void Type(const char *field, const QVariant &value) {
    TZqDBGrid *grid = frame->Grid();
    const QModelIndex cell =
        grid->model()->index(ds->Model()->CurrentRow(), grid->ColumnOfField(QString::fromLatin1(field)));
    ASSERT_TRUE(grid->model()->setData(cell, value)) << field;
  }
  QStringList Stored() {
    QStringList out;
    TZqQuery q;
    q.SetSQL(
        QStringLiteral("SELECT IMANSID, IMANSUSERCODE, SMANSLDESC, SMANSSDESC FROM TMANS_MANSIONI ORDER BY IMANSID"));
    q.Exec();
    while (q.Next())
      out << QStringLiteral("%1|%2|%3|%4")
                 .arg(q.Value(0).toString(), q.Value(1).toString(), q.Value(2).toString(), q.Value(3).toString());
    return out;
  }
  QString Desc() { return ds->FieldByName(QStringLiteral("SMANSLDESC"))->AsString(); }

  TfmZunTabella *window = nullptr;
  TfrZunMans *frame = nullptr;
  TZqQueryCollection *ds = nullptr;
};

TEST_F(MansioniTest, AddChangeSearchAndDuplicate) {
  TZqMessageScript script;
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Tabelle - Mansioni"));
  EXPECT_EQ(fmzunMain->ChildCount(), 1);
  // The same table chosen again comes to the front: no second window.
  Item(QStringLiteral("xafMansioni"))->Choose();
  EXPECT_EQ(fmzunMain->ChildCount(), 1);
  // The grid shows code, description and short description.
  QStringList headers;
  for (int c = 0; c < frame->Grid()->model()->columnCount(); ++c)
    headers << frame->Grid()->model()->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(headers, (QStringList{"Codice", "Descrizione", "Breve"}));

  // The first duty added to an empty list gets code 1, and its key from the table's generator.
  ASSERT_TRUE(ds->IsEmpty());
  Act("acInsert");
  EXPECT_EQ(ds->State(), TZqDataSetState::Insert);
  EXPECT_EQ(frame->Grid()->model()->rowCount(), 1) << "the new row shows in the grid";
  EXPECT_EQ(ds->FieldByName(QStringLiteral("IMANSUSERCODE"))->AsInteger(), 1);
  Type("SMANSLDESC", QStringLiteral("Docente"));
  Type("SMANSSDESC", QStringLiteral("DOC"));
  Act("acPost");
  EXPECT_EQ(Stored(), QStringList{QStringLiteral("1000000|1|Docente|DOC")});
  EXPECT_EQ(ds->FieldByName(QStringLiteral("IMANSID"))->AsInteger(), 1000000);
  Act("acInsert");
  EXPECT_EQ(ds->FieldByName(QStringLiteral("IMANSUSERCODE"))->AsInteger(), 2);
  Type("SMANSLDESC", QStringLiteral("Collaboratore scolastico"));
  Act("acPost");
  Act("acInsert");
  Type("SMANSLDESC", QStringLiteral("Assistente amministrativo"));
  Type("SMANSSDESC", QStringLiteral("AA"));
  Act("acPost");

  // A change, written at once.
  frame->Grid()->SelectRow(0);
  Type("SMANSLDESC", QStringLiteral("Docente di ruolo"));
  frame->Grid()->SelectRow(1); // leaving the row posts it
  EXPECT_EQ(Stored().value(0), QStringLiteral("1000000|1|Docente di ruolo|DOC"));

  // "Cerca": the search window over the table's statement.
  QStringList columns;
  int found = 0;
  paveno::test::OnModal([&](QWidget *w) {
    auto *search = qobject_cast<TfmZqSearch *>(w);
    ASSERT_NE(search, nullptr);
    columns = {search->ColumnDef(1).caption, search->ColumnDef(2).caption};
    // only the columns set up show (the key never)
    EXPECT_EQ(search->Grid()->model()->columnCount(), 2);
    search->SetSearchColumn(2);
    search->Search(QStringLiteral("assist"));
    found = search->Rows()->RecordCount();
    search->SelectRow(0);
    search->OkButton()->click();
  });
  frame->Action(QStringLiteral("acCerca"))->trigger();
  EXPECT_EQ(columns, (QStringList{"Codice", "Descrizione"}));
  EXPECT_EQ(found, 1);
  EXPECT_EQ(Desc(), QStringLiteral("Assistente amministrativo"));

  // "Duplica" copies the descriptions into the next row; never its key, nor its code.
  frame->Grid()->SelectRow(0);
  Act("acDuplica");
  EXPECT_EQ(ds->State(), TZqDataSetState::Edit);
  EXPECT_EQ(ds->RecNo(), 2);
  EXPECT_EQ(Desc(), QStringLiteral("Docente di ruolo"));
  Act("acPost");
  EXPECT_EQ(Stored(), (QStringList{"1000000|1|Docente di ruolo|DOC", "1000001|2|Docente di ruolo|DOC",
                                   "1000002|3|Assistente amministrativo|AA"}));
  // On the last row there is no next one: nothing changes.
  frame->Grid()->SelectRow(2);
  Act("acDuplica");
  EXPECT_EQ(ds->State(), TZqDataSetState::Browse);
  EXPECT_EQ(ds->RecNo(), 3);
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
}

TEST_F(MansioniTest, TheGridKeepsItsColumnsAfterARowIsAdded) {
  TZqMessageScript script;
  const int width = frame->Grid()->columnWidth(frame->Grid()->ColumnOfField(QStringLiteral("IMANSUSERCODE")));
  Act("acInsert");
  Type("IMANSUSERCODE", 10);
  Type("SMANSLDESC", QStringLiteral("Collaboratore scolastico"));
  Act("acPost");
  TZqDBGrid *grid = frame->Grid();
  const int c = grid->ColumnOfField(QStringLiteral("IMANSUSERCODE"));
  ASSERT_EQ(c, 0);
  EXPECT_FALSE(grid->isColumnHidden(c));
  EXPECT_EQ(grid->model()->headerData(c, Qt::Horizontal).toString(), QStringLiteral("Codice"));
  // Its width in characters, as before the row came: a code of nine figures.
  EXPECT_EQ(grid->columnWidth(c), width);
  EXPECT_GE(width, 9 * grid->fontMetrics().horizontalAdvance(QLatin1Char('0')));
  EXPECT_EQ(grid->model()->data(grid->model()->index(0, c)).toString(), QStringLiteral("10"));
}

TEST_F(MansioniTest, DeletesRefusedAndDone) {
  Exec(QStringLiteral("INSERT INTO TMANS_MANSIONI VALUES (5, 1, 'Dirigente scolastico', 'DS')"));
  Exec(QStringLiteral("INSERT INTO TMANS_MANSIONI VALUES (1000000, 2, 'Docente', 'DOC')"));
  Exec(QStringLiteral("INSERT INTO TMANS_MANSIONI VALUES (1000001, 3, 'Tecnico', 'TEC')"));
  // Another table that rests on a duty.
  Exec(QStringLiteral("CREATE TABLE TPROVA_INCARICHI (ID INTEGER NOT NULL PRIMARY KEY, "
                      "IMANSID INTEGER REFERENCES TMANS_MANSIONI (IMANSID))"));
  Exec(QStringLiteral("INSERT INTO TPROVA_INCARICHI VALUES (1, 1000000)"));
  Act("acRefresh");
  ASSERT_EQ(ds->RecordCount(), 3);
  const QStringList before = Stored();

  // A row seeded with the system: refused before any question.
  {
    TZqMessageScript script;
    frame->Grid()->SelectRow(0);
    Act("acDelete");
    EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Dato precaricato non eliminabile !")});
  }
  // Not confirmed: nothing happens, nothing is said.
  {
    TZqMessageScript script;
    script.Answer(IDNO);
    frame->Grid()->SelectRow(1);
    Act("acDelete");
    EXPECT_EQ(script.Asked(), QStringList{zunDeleteConfirmText()});
    EXPECT_EQ(script.Requests().value(0).defaultButton, int(mbNo));
  }
  // Related data: refused by the database, the row comes back.
  {
    TZqMessageScript script;
    script.Answer(IDYES);
    Act("acDelete");
    ASSERT_EQ(script.Asked().size(), 2);
    EXPECT_TRUE(script.Asked()[1].startsWith(
        QStringLiteral("Impossibile eseguire la cancellazione in quanto esistono dati correlati:\r\n\r\n")))
        << script.Asked()[1].toStdString();
    // Said in the office's words: no constraint or table of the engine named;
    // the engine's own text only behind "Dettagli", for the assistance.
    const QString marker = QStringLiteral("\r\n\r\nDettaglio: ");
    const QString said = script.Asked()[1].section(marker, 0, 0);
    const QString detail = script.Asked()[1].section(marker, 1);
    EXPECT_TRUE(said.endsWith(QStringLiteral("Il dato è ancora utilizzato da altri dati dell'archivio: "
                                             "non può essere eliminato né cambiato nel suo codice.")))
        << script.Asked()[1].toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("TPROVA_INCARICHI"))) << script.Asked()[1].toStdString();
    EXPECT_TRUE(detail.contains(QStringLiteral("TPROVA_INCARICHI"))) << script.Asked()[1].toStdString();
    EXPECT_EQ(ds->RecordCount(), 3);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("IMANSID"))->AsInteger(), 1000000);
    EXPECT_EQ(ds->ChangeCount(), 0);
  }
  EXPECT_EQ(Stored(), before);
  // A row nothing rests on goes, at once.
  {
    TZqMessageScript script;
    script.Answer(IDYES);
    frame->Grid()->SelectRow(2);
    Act("acDelete");
    EXPECT_EQ(script.Asked().size(), 1);
  }
  EXPECT_EQ(Stored(), (QStringList{"5|1|Dirigente scolastico|DS", "1000000|2|Docente|DOC"}));
  EXPECT_EQ(ds->RecordCount(), 2);
}

TEST_F(MansioniTest, ARefusedChangeStaysInEditUntilCorrectedOrCancelled) {
  Exec(QStringLiteral("ALTER TABLE TMANS_MANSIONI ADD CONSTRAINT CK_PROVA_CODICE CHECK (IMANSUSERCODE > 0)"));
  Exec(QStringLiteral("INSERT INTO TMANS_MANSIONI VALUES (1000000, 1, 'Docente', 'DOC')"));
  Act("acRefresh");
  TZqMessageScript script;
  Act("acInsert");
  Type("IMANSUSERCODE", 0);
  Type("SMANSLDESC", QStringLiteral("Codice sbagliato"));
  Act("acPost");
  ASSERT_EQ(script.Asked().size(), 1);
  EXPECT_TRUE(script.Asked()[0].contains(QStringLiteral("CK_PROVA_CODICE"))) << script.Asked()[0].toStdString();
  // The row stays as typed, and moving away says it again.
  EXPECT_EQ(ds->State(), TZqDataSetState::Insert);
  EXPECT_EQ(Desc(), QStringLiteral("Codice sbagliato"));
  frame->Grid()->SelectRow(0);
  EXPECT_EQ(script.Asked().size(), 2);
  EXPECT_EQ(ds->State(), TZqDataSetState::Insert);
  // Corrected, it goes.
  Type("IMANSUSERCODE", 7);
  Act("acPost");
  // (the refused attempts used up keys of the generator, as refused inserts do)
  EXPECT_TRUE(Stored().value(1).endsWith(QStringLiteral("|7|Codice sbagliato|"))) << Stored().value(1).toStdString();
  // A change cancelled leaves the database alone.
  frame->Grid()->SelectRow(0);
  Type("SMANSLDESC", QStringLiteral("Da non salvare"));
  Act("acCancel");
  EXPECT_EQ(ds->State(), TZqDataSetState::Browse);
  EXPECT_EQ(Desc(), QStringLiteral("Docente"));
  EXPECT_EQ(Stored().value(0), QStringLiteral("1000000|1|Docente|DOC"));
  EXPECT_EQ(script.Asked().size(), 2);
}

// What the office types wrong into the grid is refused with one message that
// names the field by its caption; the row stays as typed, nothing is written.
TEST_F(MansioniTest, ADuplicateCodeOrAnOversizedValueIsRefusedAndNothingWritten) {
  TZqDBGrid *grid = frame->Grid();
  {
    // The first duty, added by the office: code 1.
    Act("acInsert");
    const int row = ds->Model()->CurrentRow();
    paveno::test::TypeInCell(*grid, row, grid->ColumnOfField(QStringLiteral("IMANSUSERCODE")), QStringLiteral("1"));
    paveno::test::TypeInCell(*grid, row, grid->ColumnOfField(QStringLiteral("SMANSLDESC")), QStringLiteral("Docente"));
    Act("acPost");
    ASSERT_EQ(ds->State(), TZqDataSetState::Browse);
  }
  const QStringList before = Stored();
  ASSERT_EQ(before.size(), 1);
  const QString control = QStringLiteral("Il campo '%1' contiene caratteri non ammessi (caratteri di controllo): "
                                         "correggere il testo");
  const struct {
    const char *field;
    QString typed, message;
    bool confirmed; // OK pressed after typing (the refusal comes from the database)
  } cases[] = {
      {"IMANSUSERCODE", QStringLiteral("1"),
       QStringLiteral("Il valore di \"Codice\" (1) è già presente: ne occorre uno diverso."), true},
      {"SMANSSDESC", QString(61, QLatin1Char('x')),
       QStringLiteral("Testo troppo lungo per il campo 'Breve': al massimo 60 caratteri"), false},
      {"SMANSLDESC", QString(10000, QLatin1Char('y')),
       QStringLiteral("Testo troppo lungo per il campo 'Descrizione': al massimo 255 caratteri"), false},
      {"SMANSSDESC", QStringLiteral("DOC\x1b[2J"), control.arg(QStringLiteral("Breve")), false},
      {"SMANSLDESC", QStringLiteral("Docente\r\ndi ruolo"), control.arg(QStringLiteral("Descrizione")), false},
      {"SMANSSDESC", QStringLiteral("DO") + QChar(0) + QStringLiteral("C"), control.arg(QStringLiteral("Breve")),
       false},
  };
  for (const auto &c : cases) {
    TZqMessageScript script;
    script.Answer(IDOK);
    Act("acInsert");
    const int row = ds->Model()->CurrentRow();
    // Quotes are text like any other.
    paveno::test::TypeInCell(*grid, row, grid->ColumnOfField(QStringLiteral("SMANSLDESC")),
                             QStringLiteral("L'aiutante \"tecnico\""));
    // (text from another program is pasted: keys alone give no control characters)
    paveno::test::PasteInCell(*grid, row, grid->ColumnOfField(QString::fromLatin1(c.field)), c.typed);
    if (c.confirmed)
      Act("acPost");
    // What the office reads; the engine's own text of a refusal by the database
    // stays behind "Dettagli".
    QStringList said;
    for (const QString &asked : script.Asked())
      said << asked.section(QStringLiteral("\r\n\r\nDettaglio: "), 0, 0);
    EXPECT_EQ(said, QStringList{c.message}) << c.field;
    EXPECT_EQ(ds->State(), TZqDataSetState::Insert) << c.field;
    EXPECT_EQ(Desc(), QStringLiteral("L'aiutante \"tecnico\"")) << c.field;
    EXPECT_EQ(Stored(), before) << c.field;
    Act("acCancel");
  }
}

// Two desks on one row: another desk saves the duty's description while this
// window has the row; the change typed here is refused with the reason, stays
// in the window, and the other desk's save is kept.
TEST_F(MansioniTest, TheSecondDeskToSaveTheSameRowIsToldAndLosesNothing) {
  Exec(QStringLiteral("INSERT INTO TMANS_MANSIONI VALUES (1000000, 1, 'Docente', 'DOC')"));
  Act("acRefresh");
  TZqConnection otherDesk;
  otherDesk.Open(Db(), paveno::test::DbUser(), paveno::test::DbPassword());
  otherDesk.ExecSql(
      QStringLiteral("UPDATE TMANS_MANSIONI SET SMANSLDESC = 'Docente di ruolo' WHERE IMANSID = 1000000"));
  otherDesk.Close();

  TZqMessageScript script;
  frame->Grid()->SelectRow(0);
  Type("SMANSSDESC", QStringLiteral("DR"));
  Act("acPost");
  ASSERT_EQ(script.Asked().size(), 1);
  EXPECT_TRUE(script.Asked()[0].startsWith(
      QStringLiteral("Il dato è stato modificato da un'altra postazione: ricaricare e ripetere la modifica.")))
      << script.Asked()[0].toStdString();
  EXPECT_EQ(ds->State(), TZqDataSetState::Edit);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("SMANSSDESC"))->AsString(), QStringLiteral("DR"));
  EXPECT_EQ(Stored(), QStringList{QStringLiteral("1000000|1|Docente di ruolo|DOC")});

  // Reloaded, the row shows the other desk's description and takes the change.
  Act("acCancel");
  Act("acRefresh");
  frame->Grid()->SelectRow(0);
  Type("SMANSSDESC", QStringLiteral("DR"));
  Act("acPost");
  EXPECT_EQ(Stored(), QStringList{QStringLiteral("1000000|1|Docente di ruolo|DR")});
  EXPECT_EQ(script.Asked().size(), 1);
}

TEST_F(MansioniTest, ClosingWithAnEditAsksFirst) {
  Exec(QStringLiteral("INSERT INTO TMANS_MANSIONI VALUES (1000000, 1, 'Docente', 'DOC')"));
  Act("acRefresh");
  Type("SMANSLDESC", QStringLiteral("Modificata"));
  {
    TZqMessageScript script;
    script.Answer(IDCANCEL);
    EXPECT_FALSE(window->close());
    EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Salvare le modifiche?")});
  }
  {
    TZqMessageScript script;
    script.Answer(IDYES);
    EXPECT_TRUE(window->close());
  }
  EXPECT_EQ(Stored(), QStringList{QStringLiteral("1000000|1|Modificata|DOC")});
}

TEST_F(MansioniTest, DeferredFramesWriteNothingThemselves) {
  frame->SetDeferApply(true);
  Act("acInsert");
  Type("SMANSLDESC", QStringLiteral("In sospeso"));
  Act("acPost");
  EXPECT_TRUE(Stored().isEmpty());
  EXPECT_EQ(ds->ChangeCount(), 1);
  frame->ApplyMain();
  EXPECT_EQ(Stored(), QStringList{QStringLiteral("1000000|1|In sospeso|")});
}

} // namespace

namespace {

TEST_F(ZunTest, ReadOnlyListsCannotBeChanged) {
  ASSERT_TRUE(Start());
  TZqMessageScript script;
  script.Answer(IDYES);
  dmzunAttivazioni->Execute(QStringLiteral("xafQar"));
  auto *w = qobject_cast<TfmZunTabella *>(dmzunAttivazioni->FindFormByName(QStringLiteral("fmTfrZunQar")));
  ASSERT_NE(w, nullptr);
  auto *frame = qobject_cast<TfrZunDBES *>(w->Frame());
  TZqQueryCollection *ds = frame->MainDataSet();
  EXPECT_EQ(ds->RecordCount(), 13);
  // The first three columns of the list, as "Codice", "Descrizione", "Breve".
  QAbstractItemModel *model = static_cast<TfrZunDBRWGridES *>(frame)->Grid()->model();
  ASSERT_EQ(model->columnCount(), 3);
  EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Descrizione"));
  EXPECT_EQ(model->data(model->index(0, 1)).toString(), QStringLiteral("Docente scuola dell'infanzia"));
  for (const char *name : {"acInsert", "acDelete", "acEdit", "acPost", "acCancel"})
    EXPECT_FALSE(frame->Action(QString::fromLatin1(name))->isVisible()) << name;
  // Whatever starts a change ends without one.
  EXPECT_FALSE(model->setData(model->index(0, 1), QStringLiteral("Altro")));
  EXPECT_THROW(ds->Insert(), EZqAbort);
  EXPECT_THROW(ds->Delete(), EZqAbort);
  EXPECT_EQ(script.Asked(), QStringList{zunDeleteConfirmText()}) << "the delete asks first, as usual";
  EXPECT_EQ(ds->RecordCount(), 13);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TQAR_QUALIFICHE")).toInt(), 13);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT SQARLDESC FROM TQAR_QUALIFICHE WHERE IQARID = 1")).toString(),
            QStringLiteral("Docente scuola dell'infanzia"));
}

} // namespace

namespace {

// The four code tables of the "Tabelle" page share their frame: what the office
// types or pastes wrong into any of them gets one message naming the column by
// its caption, the row stays in edit and nothing is written.
using CodeTablesTest = ZunStartedTest;

TEST_F(CodeTablesTest, BadInputIsRefusedByItsColumnInEveryCodeTable) {
  const struct Table {
    const char *node, *form, *code, *table;
  } tables[] = {
      {"Insegnamenti", "fmTfrZunMati", "MATI", "TMATI_MATERIE"},
      {"Mansioni", "fmTFrZunMans", "MANS", "TMANS_MANSIONI"},
      {"Uffici", "fmTfrzunUff", "UFF", "TUFF_UFFICI"},
      {"Dipartimenti", "fmTfrZunDipa", "DIPA", "TDIPA_DIPARTIMENTI"},
  };
  for (const Table &t : tables) {
    SCOPED_TRACE(t.node);
    const QString code = QString::fromLatin1(t.code);
    const QString codeField = QStringLiteral("I%1USERCODE").arg(code), longField = QStringLiteral("S%1LDESC").arg(code),
                  shortField = QStringLiteral("S%1SDESC").arg(code);
    const auto nodes =
        fmzunMain->Tabelle()->findItems(QString::fromLatin1(t.node), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(nodes.size(), 1);
    dmzunAttivazioni->RunTreeNode(nodes.first());
    auto *window = qobject_cast<TfmZunTabella *>(dmzunAttivazioni->FindFormByName(QString::fromLatin1(t.form)));
    ASSERT_NE(window, nullptr);
    auto *frame = qobject_cast<TfrZunDBRWGridES *>(window->Frame());
    ASSERT_NE(frame, nullptr);
    TZqQueryCollection *ds = frame->MainDataSet();
    TZqDBGrid *grid = frame->Grid();
    auto act = [&](const char *name) { frame->Action(QString::fromLatin1(name))->trigger(); };
    auto type = [&](const QString &field, const QString &text, bool pasted = false) {
      const int row = ds->Model()->CurrentRow();
      if (pasted)
        paveno::test::PasteInCell(*grid, row, grid->ColumnOfField(field), text);
      else
        paveno::test::TypeInCell(*grid, row, grid->ColumnOfField(field), text);
    };
    const QString stored = QStringLiteral("SELECT COUNT(*) || '|' || COALESCE(LIST(%1 || ':' || %2, ','), '') FROM %3")
                               .arg(codeField, longField, QString::fromLatin1(t.table));
    // The first row, added by the office: code 1.
    act("acInsert");
    type(codeField, QStringLiteral("1"));
    type(longField, QStringLiteral("Primo"));
    act("acPost");
    ASSERT_EQ(ds->State(), TZqDataSetState::Browse);
    const QString before = Scalar(stored).toString();
    const struct {
      QString field, text, caption;
      bool pasted, confirmed;
    } cases[] = {
        {codeField, QStringLiteral("1"), QStringLiteral("Codice"), false, true},
        {codeField, QStringLiteral("1000000000000000"), QStringLiteral("Codice"), false, true},
        {longField, QString(10000, QLatin1Char('y')), QStringLiteral("Descrizione"), false, true},
        {shortField, QStringLiteral("A\x1b[2J"), QStringLiteral("Breve"), true, true},
        {longField, QStringLiteral("Riga\r\ndoppia"), QStringLiteral("Descrizione"), true, true},
    };
    for (const auto &c : cases) {
      SCOPED_TRACE(c.text.left(20).toStdString());
      TZqMessageScript script;
      script.Answer(IDOK).Answer(IDOK);
      act("acInsert");
      // Quotes are text like any other.
      type(longField, QStringLiteral("L'aula \"magna\""));
      type(c.field, c.text, c.pasted);
      if (script.Asked().isEmpty() && c.confirmed)
        act("acPost");
      ASSERT_EQ(script.Asked().size(), 1) << script.Asked().join(QStringLiteral(" | ")).toStdString();
      // What the office reads (the engine's text stays behind "Dettagli").
      const QString said = script.Asked()[0].section(QStringLiteral("\r\n\r\nDettaglio: "), 0, 0);
      EXPECT_TRUE(said.contains(c.caption)) << script.Asked()[0].toStdString();
      EXPECT_FALSE(said.contains(c.field)) << script.Asked()[0].toStdString();
      EXPECT_EQ(ds->State(), TZqDataSetState::Insert);
      EXPECT_EQ(Scalar(stored).toString(), before);
      act("acCancel");
    }
    window->close();
  }
}

} // namespace

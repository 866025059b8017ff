// Look-ups of the program on the demo school: the budget-item look-up and its
// search window by the accounting link of the year, typed codes, the
// sub-accounts of an account in force in the year, and the helpers that make
// data-aware controls editable or write into read-only ones.
#include "ZqDBCtrls.h"
#include "ZqDBGrid.h"
#include "ZqDBLookupEdit.h"
#include "ZqDataSet.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZunTest.h"
#include "ZunUUtil.h"
#include "zunFProSearch.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace {

class LookupTest : public AppDemoYearTest {
protected:
  void SetUp() override {
    AppDemoYearTest::SetUp();
    if (HasFatalFailure())
      return;
    ds.AddFieldDef(QStringLiteral("IVPROID"), TZqFieldType::Integer);
    ds.AddFieldDef(QStringLiteral("ISCNTID"), TZqFieldType::Integer);
    ds.CreateDataSet();
    ds.Append();
    ds.FieldByName(QStringLiteral("IVPROID"))->SetValue(QVariant());
    ds.Post();
    source.SetDataSet(&ds);
  }
  // Budget items: an expense aggregate and a revenue one, items of the school,
  // of every school and of another school, in and out of 2025.
  static void AddItems() {
    // The demo school's own budget items out of the way.
    Exec(QStringLiteral("DELETE FROM TVPRO_VOCIPROGETTI"));
    Exec(QStringLiteral("INSERT INTO TAGG_AGGREGATI (IAGGID, IDWGID, SAGGDESCS, SAGGDESCL, IFLSID, ITITOID, DSTART) "
                        "VALUES (1000001, 1000000, 'P', 'Progetti', 2, 1, '2020-01-01')"));
    Exec(QStringLiteral("INSERT INTO TAGG_AGGREGATI (IAGGID, IDWGID, SAGGDESCS, SAGGDESCL, IFLSID, ITITOID, DSTART) "
                        "VALUES (1000002, 1000000, '1', 'Entrate', 1, 1, '2020-01-01')"));
    struct Item {
      int id, agg, corId;
      const char *school, *code, *desc, *start, *end;
    };
    const Item items[] = {
        {1000010, 1000001, 1, "1000000", "P01", "Progetto uno", "2025-01-01", nullptr},
        {1000011, 1000001, 2, "1000000", "P02", "Chiuso nel 2024", "2024-01-01", "2024-12-31"},
        {1000012, 1000001, 3, nullptr, "P03", "Da marzo", "2025-03-01", nullptr},
        {1000013, 1000002, 2, "1000000", "A01", "Entrata", "2025-01-01", nullptr},
        {1000014, 1000001, 2, "2000000", "P04", "Altra scuola", "2025-01-01", nullptr},
        {1000015, 1000001, 2, "1000000", "P05", "Residui", "2025-01-01", "2025-06-30"},
    };
    for (const Item &i : items)
      Exec(QStringLiteral("INSERT INTO TVPRO_VOCIPROGETTI (IVPROID, ICORID, IAGGID, IDWGID, SVPROCOD, SVPRODESCS, "
                          "DSTART, DEND) VALUES (%1, %2, %3, %4, '%5', '%6', '%7', %8)")
               .arg(i.id)
               .arg(i.corId)
               .arg(i.agg)
               .arg(i.school ? QString::fromLatin1(i.school) : QStringLiteral("NULL"), QString::fromLatin1(i.code),
                    QString::fromLatin1(i.desc), QString::fromLatin1(i.start),
                    i.end ? QStringLiteral("'%1'").arg(QString::fromLatin1(i.end)) : QStringLiteral("NULL")));
  }
  static QStringList Codes(TfmZqSearch *search) {
    QStringList out;
    TZqClientDataSet *rows = search->Rows();
    for (rows->First(); !rows->Eof(); rows->Next())
      out << rows->Fields(1)->AsString().trimmed();
    return out;
  }
  TZqClientDataSet ds;
  TZqDataSource source;
};

TEST_F(LookupTest, BudgetItemsFollowTheAccountingLinkOfTheYear) {
  AddItems();
  struct Case {
    const char *name;
    int idDwgAnf;
    int scelta; // account kind chosen in the window (-1: the choice is hidden)
    QStringList codes;
    int choose; // row chosen
    int key;
    QString code, description;
  };
  const Case cases[] = {
      // The demo school's 2025 is linked to its accounting year: its items and
      // those of every school, by account kind; kind 3 (both) matches either.
      {"competenza", 1000000, 0, {"P01", "P03"}, 0, 1000010, "P01", "Progetto uno"},
      {"residui", 1000000, 1, {"P03", "P05"}, 1, 1000015, "P05", "Residui"},
      // No accounting year: the items of every school, with the school.
      {"without accounting", 0, -1, {"P01", "P03", "P04", "P05"}, 1, 1000012, "P03", "Da marzo"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    ProgettoCorrente->SetIdDwgAnf(c.idDwgAnf);
    ds.Edit();
    ds.FieldByName(QStringLiteral("IVPROID"))->SetValue(QVariant());
    ds.Post();
    TZqDBLookupEdit edit(&source, QStringLiteral("IVPROID"));
    ProgettoCorrente->SetupLookupEdit(edit);
    QStringList seen;
    bool hidden = false;
    TfmZqSearch::Column istituto;
    int width = 0;
    paveno::test::OnModal([&](QWidget *w) {
      auto *search = qobject_cast<TfmZunProSearch *>(w);
      ASSERT_NE(search, nullptr);
      if (c.scelta > 0)
        search->SetScelta(c.scelta);
      hidden = search->findChild<QWidget *>(QStringLiteral("rbCor"))->isHidden();
      istituto = search->ColumnDef(3);
      width = search->width();
      // Typing in the window narrows the list and keeps the account kind.
      search->Search(QStringLiteral("p"));
      seen = Codes(search);
      search->SelectRow(c.choose);
      search->OkButton()->click();
    });
    EXPECT_TRUE(edit.Search());
    EXPECT_EQ(seen, c.codes);
    EXPECT_EQ(hidden, c.scelta < 0);
    EXPECT_EQ(istituto.set, c.scelta < 0);
    if (c.scelta < 0) {
      EXPECT_EQ(istituto.caption, QStringLiteral("Istituto"));
      EXPECT_EQ(istituto.width, 400);
      EXPECT_FALSE(istituto.indexed);
    }
    EXPECT_EQ(width, 640);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("IVPROID"))->AsInteger(), c.key);
    EXPECT_EQ(edit.Edit()->text(), c.code);
    EXPECT_EQ(edit.Description(), c.description);
  }
}

TEST_F(LookupTest, BudgetItemIsChosenOnlyThroughItsWindow) {
  AddItems();
  TZqDBLookupEdit edit(&source, QStringLiteral("IVPROID"));
  ProgettoCorrente->SetupLookupEdit(edit);
  edit.Edit()->setFocus();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_P, Qt::NoModifier, QStringLiteral("P"));
  QApplication::sendEvent(edit.Edit(), &press);
  EXPECT_TRUE(edit.Edit()->text().isEmpty());
  EXPECT_TRUE(ds.FieldByName(QStringLiteral("IVPROID"))->IsNull());
  // Cancelling the window leaves the field as it was.
  paveno::test::OnModal([](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
  EXPECT_FALSE(edit.Search());
  EXPECT_TRUE(ds.FieldByName(QStringLiteral("IVPROID"))->IsNull());
}

TEST_F(LookupTest, TypedCodes) {
  AddItems();
  // Two items with one code in different aggregates.
  Exec(QStringLiteral("INSERT INTO TVPRO_VOCIPROGETTI (IVPROID, ICORID, IAGGID, SVPROCOD, SVPRODESCS, DSTART) "
                      "VALUES (1000020, 1, 1000002, 'P01', 'Omonimo', '2025-01-01')"));
  TZqDBLookupEdit edit(&source, QStringLiteral("IVPROID"));
  TZunUtil::LoadLookupSql(QStringLiteral("QRY_VPRO"), edit);
  struct Case {
    const char *typed;
    int key; // 0: refused, the field keeps what it had
    const char *message;
  };
  const Case cases[] = {
      {"p03", 1000012, nullptr},
      {"ZZZ", 0, "Codice \"ZZZ\" inesistente per il campo \"IVPROID\""},
      {"P01", 0, "Il codice \"P01\" del campo \"IVPROID\" non è univoco: sceglierlo dalla ricerca"},
      {"", -1, nullptr},
  };
  int kept = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.typed);
    edit.TypeText(QString::fromUtf8(c.typed));
    if (c.key == 0) {
      try {
        TZunUtil::ValidateControls(source);
        ADD_FAILURE() << "accepted";
      } catch (const EZqError &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
      }
      EXPECT_THROW(source.Post(), EZqError);
      source.Cancel();
      edit.Refresh();
    } else {
      TZunUtil::ValidateControls(source);
      source.Post();
      kept = c.key;
    }
    const TZqField *f = ds.FieldByName(QStringLiteral("IVPROID"));
    if (kept > 0)
      EXPECT_EQ(f->AsInteger(), kept);
    else
      EXPECT_TRUE(f->IsNull());
  }
  // The code shown for the key held, with its description.
  ds.Edit();
  ds.FieldByName(QStringLiteral("IVPROID"))->SetValue(1000010);
  ds.Post();
  edit.Refresh();
  EXPECT_EQ(edit.Edit()->text(), QStringLiteral("P01"));
  EXPECT_EQ(edit.Description(), QStringLiteral("Progetto uno"));
}

TEST_F(LookupTest, ALookupShowsAgainWhatTheDatabaseNowSays) {
  AddItems();
  TZqDBLookupEdit edit(&source, QStringLiteral("IVPROID"));
  TZunUtil::LoadLookupSql(QStringLiteral("QRY_VPRO"), edit);
  ds.Edit();
  ds.FieldByName(QStringLiteral("IVPROID"))->SetValue(1000010);
  ds.Post();
  edit.Refresh();
  ASSERT_EQ(edit.Description(), QStringLiteral("Progetto uno"));
  // The item renamed elsewhere: the edit keeps the old text until refreshed.
  Exec(QStringLiteral("UPDATE TVPRO_VOCIPROGETTI SET SVPROCOD = 'P11', SVPRODESCS = 'Progetto undici' "
                      "WHERE IVPROID = 1000010"));
  EXPECT_EQ(edit.Description(), QStringLiteral("Progetto uno"));
  TZunControl::RefreshLookupEdit(&edit);
  EXPECT_EQ(edit.Edit()->text(), QStringLiteral("P11"));
  EXPECT_EQ(edit.Description(), QStringLiteral("Progetto undici"));
  TZunControl::RefreshLookupEdit(nullptr); // nothing to refresh
}

TEST_F(LookupTest, AMissingSearchTextIsNamed) {
  TZqDBLookupEdit edit(&source, QStringLiteral("IVPROID"));
  edit.SearchSQL = QStringLiteral("prima");
  try {
    TZunUtil::LoadLookupSql(QStringLiteral("qry_niente"), edit);
    ADD_FAILURE() << "accepted";
  } catch (const EZqError &e) {
    EXPECT_EQ(e.message(), QStringLiteral("Manca il testo di ricerca \"QRY_NIENTE\" per il campo \"IVPROID\""));
  }
  EXPECT_EQ(edit.SearchSQL, QStringLiteral("prima"));
  // The year form fills in the current financial-year id.
  TZunUtil::LoadLookupSqlAnno(QStringLiteral("QRY_VPRO_CONTA"), edit);
  EXPECT_TRUE(edit.SearchSQL.contains(QStringLiteral("DWA.IDWGANFID = 56"))) << edit.SearchSQL.toStdString();
}

TEST_F(LookupTest, SubAccountsOfAnAccountInForceInTheYear) {
  Exec(QStringLiteral("INSERT INTO TCNT_CONTI (ICNTID, SCNTDESCS) VALUES (1000005, 'Stipendi')"));
  Exec(QStringLiteral("INSERT INTO TCNT_CONTI (ICNTID, SCNTDESCS) VALUES (1000006, 'Altro')"));
  struct Sub {
    int id, account;
    const char *kind, *start, *end;
  };
  const Sub subs[] = {
      {1000050, 1000005, "NULL", "2020-01-01", nullptr},      // the whole year
      {1000051, 1000005, "0", "2025-03-01", nullptr},         // opened during the year, net pay kind
      {1000052, 1000005, "NULL", "2020-01-01", "2024-12-31"}, // closed before
      {1000053, 1000005, "NULL", "2020-01-01", "2025-06-30"}, // closed during the year
      {1000054, 1000005, "NULL", "2026-01-01", nullptr},      // opened after
      {1000055, 1000006, "NULL", "2020-01-01", nullptr},      // another account
      {1000056, 1000005, "2", "2020-01-01", nullptr},         // a withholding's sub-account
  };
  for (const Sub &s : subs)
    Exec(QStringLiteral("INSERT INTO TSCNT_SOTTOCONTI (ISCNTID, ICNTID, ITVCOID, SSCNTDESCS, DSTART, DEND) "
                        "VALUES (%1, %2, %3, 'S', '%4', %5)")
             .arg(s.id)
             .arg(s.account)
             .arg(QString::fromLatin1(s.kind), QString::fromLatin1(s.start),
                  s.end ? QStringLiteral("'%1'").arg(QString::fromLatin1(s.end)) : QStringLiteral("NULL")));
  TZqDBLookupEdit edit(&source, QStringLiteral("ISCNTID"));
  TZunUtil::LoadLookupSql(QStringLiteral("QRY_SCNT_NETTI"), edit);
  const QString sql = TZunUtil::GetSottocontiSql(edit, 1000005);
  QList<int> ids;
  TZqQuery q;
  q.SetSQL(sql + QStringLiteral(" ORDER BY 1"));
  q.Exec();
  while (q.Next())
    ids << q.Value(0).toInt();
  EXPECT_EQ(ids, (QList<int>{1000050, 1000051, 1000053})) << sql.toStdString();

  // The restricted text works in the look-up: a typed code of another account is refused.
  edit.SearchSQL = sql;
  Exec(QStringLiteral("UPDATE TSCNT_SOTTOCONTI SET SSCNTDESCS = 'ALTRO' WHERE ISCNTID = 1000055"));
  edit.TypeText(QStringLiteral("ALTRO"));
  EXPECT_FALSE(edit.IsValueValid());
  EXPECT_THROW(source.Post(), EZqError);
  source.Cancel();
  EXPECT_TRUE(ds.FieldByName(QStringLiteral("ISCNTID"))->IsNull());

  EXPECT_THROW(TZunUtil::GetSottocontiSqlDate(QStringLiteral("SELECT 1 FROM RDB$DATABASE"), 1000005, QDate(2025, 1, 1),
                                              QDate(2025, 12, 31)),
               EZqError);
}

TEST_F(LookupTest, EditableControls) {
  TZqDBEdit edit(&source, QStringLiteral("IVPROID"));
  TZqDBCheckBox check(QStringLiteral("Si"), &source, QStringLiteral("ISCNTID"));
  TZqDBGrid grid(&source);
  QComboBox combo;
  TZqDBLookupEdit lookup(&source, QStringLiteral("ISCNTID"));
  QLabel label;
  struct Case {
    const char *name;
    QWidget *control;
    bool known;
  };
  const Case cases[] = {{"edit", &edit, true},       {"check box", &check, true}, {"grid", &grid, true},
                        {"combo box", &combo, true}, {"look-up", &lookup, true},  {"label", &label, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TZunControl::SetEditable(c.control, false);
    EXPECT_FALSE(TZunControl::IsEditable(c.control));
    if (c.known) {
      QWidget *focus = c.control == &lookup ? lookup.Edit() : c.control;
      EXPECT_EQ(focus->focusPolicy(), Qt::NoFocus);
      TZunControl::SetEditable(c.control, true);
      EXPECT_TRUE(TZunControl::IsEditable(c.control));
      EXPECT_EQ(focus->focusPolicy(), Qt::StrongFocus);
    }
  }
}

TEST_F(LookupTest, ReadOnlyEditWrittenByTheProgram) {
  TZqDBEdit edit(&source, QStringLiteral("ISCNTID"));
  edit.setReadOnly(true);
  ds.Edit();
  TZunUtil::SetReadOnlyText(&edit, QStringLiteral("1000050"));
  EXPECT_EQ(ds.FieldByName(QStringLiteral("ISCNTID"))->AsInteger(), 1000050);
  EXPECT_TRUE(edit.isReadOnly());
  EXPECT_EQ(edit.text(), QStringLiteral("1000050"));
  EXPECT_THROW(TZunUtil::SetReadOnlyText(&edit, QStringLiteral("x1")), EZqError);
  EXPECT_EQ(ds.FieldByName(QStringLiteral("ISCNTID"))->AsInteger(), 1000050);
  EXPECT_TRUE(edit.isReadOnly());
}

// A picker nobody captioned still shows captions, never the schema's names:
// the sub-account picker as a header opens it, and the names the pickers of
// the program hold.
TEST_F(LookupTest, APickerWithoutCaptionsShowsCaptionsNotNames) {
  const struct {
    const char *name, *caption;
  } names[] = {
      {"SSCNTDESCS", "Descrizione"},
      {"SSCNTDESCL", "Descrizione estesa"},
      {"SCOTLDESC", "Descrizione estesa"},
      {"SRICESDESC", "Descrizione"},
      {"SVPROCOD", "Codice"},
      {"ICOTUSERCODE", "Codice"},
      {"SCMMCODMECC", "Codice meccanografico"},
      {"SANACOGNOMENOME", "Cognome e nome"},
      {"SRICESIGLA", "Sigla"},
      {"DESCRIZIONE_ESTESA", "Descrizione estesa"},
      {"IMPORTO", "Importo"},
      {"SFPCDESC", "Descrizione"},
  };
  for (const auto &n : names)
    EXPECT_EQ(TfmZqSearch::CaptionOfName(QString::fromLatin1(n.name)), QString::fromUtf8(n.caption)) << n.name;

  TZqDBLookupEdit edit(&source, QStringLiteral("ISCNTID"));
  TZunUtil::LoadLookupSql(QStringLiteral("QRY_SCNT_NETTI"), edit);
  TfmZqSearch search;
  search.SetSQL(edit.SearchSQL);
  search.Open();
  QStringList captions;
  for (int c = 0; c < search.Grid()->model()->columnCount(); ++c)
    if (!search.Grid()->isColumnHidden(c))
      captions << search.Grid()->model()->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(captions, (QStringList{QStringLiteral("Descrizione"), QStringLiteral("Descrizione estesa")}));
}

} // namespace

#include "PavenoTest.h"
#include "TestMoney.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqTransaction.h"

namespace {

QString S(const char *s) {
  return QString::fromUtf8(s);
}
const auto C = paveno::test::Money;

class QueryCollectionTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    Conn().ExecSql(S("CREATE TABLE TQC_PROVA (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(30) NOT NULL, "
                     "IMPORTO NUMERIC(18,4), DATA DATE)"));
    Conn().ExecSql(S("CREATE GENERATOR GEN_TQC"));
  }

  // The collection over the table, with statements that take the key from the
  // generator when a row is inserted.
  std::unique_ptr<TZqQueryCollection> collection() {
    auto q = std::make_unique<TZqQueryCollection>();
    q->SetSQL(
        S("SELECT ID, NOME, IMPORTO, DATA FROM TQC_PROVA WHERE IMPORTO >= :MINIMO OR :MINIMO IS NULL ORDER BY ID"));
    q->SQLInsert << S("INSERT INTO TQC_PROVA (ID, NOME, IMPORTO, DATA) VALUES (:ID, :NOME, :IMPORTO, :DATA)");
    q->SQLUpdate << S(
        "UPDATE TQC_PROVA SET ID = :ID, NOME = :NOME, IMPORTO = :IMPORTO, DATA = :DATA WHERE ID = :OLD_ID");
    q->SQLDelete << S("DELETE FROM TQC_PROVA WHERE ID = :ID");
    q->BeforeExecute = [](TZqQueryCollection &c, TZqQueryProp &p) {
      if (p.Kind == 1 && !p.HasValue(S("id")))
        p.SetValue(S("ID"), c.GenerateID(S("GEN_TQC")));
    };
    return q;
  }

  // The table's rows as "id:name:amount" texts, read straight from the database.
  QStringList tableRows() {
    TZqQuery q;
    q.SetSQL(S("SELECT ID, NOME, IMPORTO FROM TQC_PROVA ORDER BY ID"));
    q.Exec();
    QStringList out;
    while (q.Next())
      out << S("%1:%2:%3")
                 .arg(q.Value(0).toInt())
                 .arg(q.Value(1).toString(), Currency::fromVariant(q.Value(2)).toString(4));
    return out;
  }

  void addRow(TZqClientDataSet &ds, const char *name, const char *amount) {
    ds.Append();
    ds.FieldByName(S("NOME"))->SetAsString(S(name));
    ds.FieldByName(S("IMPORTO"))->SetAsCurrency(C(amount));
    ds.FieldByName(S("DATA"))->SetAsDate(QDate(2025, 6, 30));
    ds.Post();
  }
};

TEST_F(QueryCollectionTest, WritesAndReadsARealTable) {
  auto q = collection();
  q->SetParam(S("minimo"), QVariant());
  EXPECT_THROW(q->SetParam(S("NESSUNO"), 1), EZqError);
  q->Open();
  EXPECT_TRUE(q->IsEmpty());
  EXPECT_EQ(q->FieldByName(S("IMPORTO"))->DataType(), TZqFieldType::Currency);

  QStringList seen;
  q->AfterExecute = [&seen](TZqQueryCollection &, TZqQueryProp &p) {
    seen << S("%1/%2/%3").arg(p.Kind).arg(p.StatementIndex).arg(p.RowsAffected);
  };
  addRow(*q, "Rossi", "1234.5678");
  addRow(*q, "Bianchi", "0.0001");
  addRow(*q, "Verdi", "-99999999.9999");
  EXPECT_EQ(q->ApplyUpdates(), 3);
  EXPECT_EQ(q->ChangeCount(), 0);
  EXPECT_EQ(seen, QStringList({S("1/0/1"), S("1/0/1"), S("1/0/1")}));
  // The keys given at apply time are in the rows.
  q->First();
  EXPECT_EQ(q->FieldByName(S("ID"))->AsInteger(), 1);
  q->Last();
  EXPECT_EQ(q->FieldByName(S("ID"))->AsInteger(), 3);
  EXPECT_EQ(tableRows(), QStringList({S("1:Rossi:1234.5678"), S("2:Bianchi:0.0001"), S("3:Verdi:-99999999.9999")}));

  // Update (the key itself too, through :OLD_ID) and delete.
  q->Locate(S("ID"), 1);
  q->Edit();
  q->FieldByName(S("ID"))->SetAsInteger(10);
  q->FieldByName(S("IMPORTO"))->SetAsCurrency(C("0.3"));
  q->Post();
  q->Locate(S("ID"), 2);
  q->Delete();
  seen.clear();
  EXPECT_EQ(q->ApplyUpdates(), 2);
  EXPECT_EQ(seen, QStringList({S("0/0/1"), S("2/0/1")}));
  EXPECT_EQ(tableRows(), QStringList({S("3:Verdi:-99999999.9999"), S("10:Rossi:0.3000")}));

  // Reading again, with a parameter.
  q->Close();
  q->SetParam(S("MINIMO"), QVariant::fromValue(C("0")));
  q->Open();
  ASSERT_EQ(q->RecordCount(), 1);
  EXPECT_EQ(q->FieldByName(S("NOME"))->AsString(), S("Rossi"));
  EXPECT_EQ(q->FieldByName(S("IMPORTO"))->AsCurrency(), C("0.3"));
  EXPECT_EQ(q->FieldByName(S("DATA"))->AsDate(), QDate(2025, 6, 30));
  EXPECT_NE(q->GetSqlDataSet(), nullptr);
  EXPECT_EQ(q->GetSqlDataSet()->SQL(), q->SQL());
}

TEST_F(QueryCollectionTest, AQueryFillsAClientDataSetByFieldNameAgainAndAgain) {
  Conn().ExecSql(S("INSERT INTO TQC_PROVA (ID, NOME, IMPORTO, DATA) VALUES (1, 'Rossi', 12.5, '2025-06-30')"));
  Conn().ExecSql(S("INSERT INTO TQC_PROVA (ID, NOME, IMPORTO, DATA) VALUES (2, 'Bianchi', NULL, NULL)"));
  auto rows = [](TZqClientDataSet &ds) {
    QStringList out;
    for (ds.First(); !ds.Eof(); ds.Next())
      out << S("%1:%2:%3")
                 .arg(ds.FieldByName(S("ID"))->AsInteger())
                 .arg(ds.FieldByName(S("NOME"))->AsString(), ds.FieldByName(S("IMPORTO"))->AsCurrency().toString(2));
    return out;
  };
  // Fields of its own, in another order and letter case, one the query lacks.
  TZqClientDataSet own;
  own.AddFieldDef(S("importo"), TZqFieldType::Currency);
  own.AddFieldDef(S("EXTRA"), TZqFieldType::String, 10);
  own.AddFieldDef(S("Nome"), TZqFieldType::String, 30);
  own.AddFieldDef(S("ID"), TZqFieldType::Integer);
  // No fields: they come from the columns.
  TZqClientDataSet bare;
  for (TZqClientDataSet *target : {&own, &bare}) {
    for (int round = 0; round < 2; ++round) { // opened again into the same storage
      TZqQuery q;
      q.SetSQL(S("SELECT ID, NOME, IMPORTO FROM TQC_PROVA ORDER BY ID"));
      q.OpenInto(*target);
      EXPECT_EQ(rows(*target), (QStringList{"1:Rossi:12.50", "2:Bianchi:0.00"}));
    }
  }
  EXPECT_EQ(own.FieldDefs().size(), 4);
  EXPECT_TRUE(own.FieldByName(S("EXTRA"))->IsNull());
  EXPECT_EQ(bare.FieldDefs().size(), 3);
}

TEST_F(QueryCollectionTest, ApplyJoinsTheCallersTransaction) {
  auto q = collection();
  q->Open();
  addRow(*q, "Rossi", "1");
  {
    TZqTransaction outer;
    ASSERT_TRUE(outer.StartTransaction());
    EXPECT_EQ(q->ApplyUpdates(), 1);
    EXPECT_EQ(Conn().TransactionDepth(), 1); // the apply's own scope has ended
    EXPECT_EQ(tableRows().size(), 1);        // visible inside the caller's transaction
    outer.Rollback();
  }
  EXPECT_TRUE(tableRows().isEmpty()); // the caller's rollback took it back
  addRow(*q, "Bianchi", "2");
  {
    TZqTransaction outer;
    ASSERT_TRUE(outer.StartTransaction());
    q->ApplyUpdates();
    outer.Commit();
  }
  EXPECT_EQ(tableRows().size(), 1);
}

TEST_F(QueryCollectionTest, AnAbortInAnEventCancelsTheWholeApply) {
  auto q = collection();
  q->Open();
  addRow(*q, "Rossi", "1");
  addRow(*q, "Bianchi", "2");
  int calls = 0;
  q->AfterExecute = [&calls](TZqQueryCollection &, TZqQueryProp &) {
    if (++calls == 2)
      zqAbort();
  };
  EXPECT_THROW(q->ApplyUpdates(), EZqAbort);
  EXPECT_TRUE(tableRows().isEmpty()); // the first row's insert was rolled back too
  EXPECT_EQ(q->ChangeCount(), 2);
  EXPECT_EQ(Conn().TransactionDepth(), 0);
  q->Last();
  EXPECT_TRUE(q->FieldByName(S("ID"))->IsNull());
  q->AfterExecute = nullptr;
  EXPECT_EQ(q->ApplyUpdates(), 2);
  EXPECT_EQ(tableRows().size(), 2);
}

TEST_F(QueryCollectionTest, ARefusedUpdateRaisesTheEngineMessageAndKeepsTheRows) {
  auto q = collection();
  q->Open();
  addRow(*q, "Rossi", "1");
  q->ApplyUpdates();
  q->Edit();
  q->FieldByName(S("NOME"))->Clear(); // NOT NULL in the table
  q->Post();
  addRow(*q, "Bianchi", "2");
  try {
    q->ApplyUpdates();
    FAIL();
  } catch (const EZqError &e) {
    EXPECT_TRUE(e.message().contains(S("NOME"))) << e.what();
  }
  EXPECT_EQ(q->ChangeCount(), 2);
  EXPECT_EQ(tableRows(), QStringList({S("1:Rossi:1.0000")}));
  q->First();
  EXPECT_TRUE(q->FieldByName(S("NOME"))->IsNull());
  EXPECT_EQ(q->FieldByName(S("NOME"))->OldValue().toString(), S("Rossi"));
  q->Edit();
  q->FieldByName(S("NOME"))->SetAsString(S("Rossini"));
  q->Post();
  EXPECT_EQ(q->ApplyUpdates(), 2);
  EXPECT_EQ(tableRows().size(), 2);
}

TEST_F(QueryCollectionTest, ANullForANotNullColumnIsRefusedNotStoredAsEmpty) {
  TZqQuery q;
  q.SetSQL(S("INSERT INTO TQC_PROVA (ID, NOME) VALUES (:ID, :NOME)"));
  q.SetParam(S("ID"), 1);
  q.SetParam(S("NOME"), QVariant());
  EXPECT_THROW(q.Exec(), EZqDatabaseError);
  EXPECT_TRUE(tableRows().isEmpty());
  q.SetParam(S("NOME"), S("x"));
  q.Exec();
  EXPECT_EQ(tableRows(), QStringList({S("1:x:0.0000")}));
  // The same statement again: the null is still refused, a value still taken.
  q.SetParam(S("ID"), 2);
  q.SetParam(S("NOME"), QVariant());
  EXPECT_THROW(q.Exec(), EZqDatabaseError);
  q.SetParam(S("NOME"), S("y"));
  q.Exec();
  EXPECT_EQ(tableRows(), QStringList({S("1:x:0.0000"), S("2:y:0.0000")}));
}

TEST_F(QueryCollectionTest, ADateTimeIsWrittenWithTheWallClockTimeItHolds) {
  Conn().ExecSql(S("CREATE TABLE TQC_MOMENTI (ID INTEGER NOT NULL PRIMARY KEY, MOMENTO TIMESTAMP)"));
  Conn().ExecSql(S("INSERT INTO TQC_MOMENTI VALUES (1, '2020-01-01 00:00:00')"));
  Conn().ExecSql(S("INSERT INTO TQC_MOMENTI VALUES (2, '2020-01-01 00:00:00')"));
  TZqQueryCollection q;
  q.SetSQL(S("SELECT ID, MOMENTO FROM TQC_MOMENTI ORDER BY ID"));
  q.SQLUpdate << S("UPDATE TQC_MOMENTI SET MOMENTO = :MOMENTO WHERE ID = :OLD_ID");
  q.Open();
  // Times near midnight, at the turn of the year and in the hour that
  // summer time skips in Italy: stored as given, whatever the local zone.
  const QDateTime given[] = {QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59, 999)),
                             QDateTime(QDate(2025, 3, 30), QTime(2, 30, 15, 250))};
  for (const QDateTime &dt : given) {
    q.Edit();
    q.FieldByName(S("MOMENTO"))->SetAsDateTime(dt);
    q.Post();
    q.Next();
  }
  EXPECT_EQ(q.ApplyUpdates(), 2);
  TZqQuery r;
  r.SetSQL(S("SELECT EXTRACT(YEAR FROM MOMENTO), EXTRACT(MONTH FROM MOMENTO), EXTRACT(DAY FROM MOMENTO), "
             "EXTRACT(HOUR FROM MOMENTO), EXTRACT(MINUTE FROM MOMENTO), CAST(EXTRACT(SECOND FROM MOMENTO) * 1000 "
             "AS INTEGER) FROM TQC_MOMENTI ORDER BY ID"));
  r.Exec();
  QStringList stored;
  while (r.Next())
    stored << S("%1-%2-%3 %4:%5 %6")
                  .arg(r.Value(0).toInt())
                  .arg(r.Value(1).toInt())
                  .arg(r.Value(2).toInt())
                  .arg(r.Value(3).toInt())
                  .arg(r.Value(4).toInt())
                  .arg(r.Value(5).toInt());
  EXPECT_EQ(stored, QStringList({S("2024-12-31 23:59 59999"), S("2025-3-30 2:30 15250")}));
}

TEST_F(QueryCollectionTest, AStatementAHandlerGivesForOneRowRunsForThatRowOnly) {
  Conn().ExecSql(S("INSERT INTO TQC_PROVA (ID, NOME, IMPORTO) VALUES (1, 'a', 1)"));
  Conn().ExecSql(S("INSERT INTO TQC_PROVA (ID, NOME, IMPORTO) VALUES (2, 'b', 2)"));
  Conn().ExecSql(S("INSERT INTO TQC_PROVA (ID, NOME, IMPORTO) VALUES (3, 'c', 3)"));
  auto q = collection();
  q->SetParam(S("MINIMO"), 0);
  q->Open();
  ASSERT_EQ(q->RecordCount(), 3);
  // The second row is written by another statement than the listed one.
  q->BeforeExecute = [](TZqQueryCollection &, TZqQueryProp &p) {
    if (p.Kind == 0 && p.Delta->FieldByName(S("ID"))->AsInteger() == 2)
      p.SQL = S("UPDATE TQC_PROVA SET NOME = UPPER(:NOME) || '!' WHERE ID = :OLD_ID");
  };
  for (q->First(); !q->Eof(); q->Next()) {
    q->Edit();
    q->FieldByName(S("NOME"))->SetAsString(q->FieldByName(S("NOME"))->AsString() + S("x"));
    q->Post();
  }
  EXPECT_EQ(q->ApplyUpdates(), 3);
  EXPECT_EQ(tableRows(), QStringList({S("1:ax:1.0000"), S("2:BX!:2.0000"), S("3:cx:3.0000")}));
}

TEST_F(QueryCollectionTest, MissingStatementsAndParameterValuesAreErrors) {
  auto q = collection();
  q->Open();
  addRow(*q, "Rossi", "1");
  q->ApplyUpdates();
  q->SQLDelete.clear();
  q->Delete();
  EXPECT_THROW(q->ApplyUpdates(), EZqError); // a delete that nothing would write
  q->CancelUpdates();
  q->SQLUpdate = QStringList{S("UPDATE TQC_PROVA SET NOME = :NOME WHERE ID = :CHIAVE")};
  q->Edit();
  q->FieldByName(S("NOME"))->SetAsString(S("x"));
  q->Post();
  try {
    q->ApplyUpdates();
    FAIL();
  } catch (const EZqError &e) {
    EXPECT_TRUE(e.message().contains(S("CHIAVE"))) << e.what();
  }
  // A value of the execution record feeds the parameter.
  q->BeforeExecute = [](TZqQueryCollection &, TZqQueryProp &p) { p.SetValue(S("chiave"), 1); };
  EXPECT_EQ(q->ApplyUpdates(), 1);
  EXPECT_EQ(tableRows(), QStringList({S("1:x:1.0000")}));
}

TEST_F(QueryCollectionTest, BeforeUpdateRecordGivesNewValuesOrWritesTheRowItself) {
  auto q = collection();
  q->BeforeExecute = nullptr;
  q->BeforeUpdateRecord = [](TZqQueryCollection &c, TZqClientDataSet &delta, TZqUpdateKind kind, bool &applied) {
    if (kind != TZqUpdateKind::Insert)
      return;
    if (delta.FieldByName(S("NOME"))->AsString() == S("manuale")) {
      TZqQuery ins;
      ins.SetSQL(S("INSERT INTO TQC_PROVA (ID, NOME) VALUES (99, 'manuale')"));
      ins.Exec();
      applied = true;
      return;
    }
    delta.Edit();
    delta.Fields(0)->SetValue(c.GenerateID(S("GEN_TQC")) + 100);
    delta.Post();
  };
  q->Open();
  addRow(*q, "Rossi", "1");
  addRow(*q, "manuale", "0");
  EXPECT_EQ(q->ApplyUpdates(), 2);
  q->First();
  EXPECT_EQ(q->FieldByName(S("ID"))->AsInteger(), 101);
  EXPECT_EQ(tableRows(), QStringList({S("99:manuale:0.0000"), S("101:Rossi:1.0000")}));
}

TEST_F(QueryCollectionTest, AutoApplyWritesEachPostAndReturnsToEditWhenRefused) {
  auto q = collection();
  q->AutoApply = true;
  q->Open();
  addRow(*q, "Rossi", "1");
  EXPECT_EQ(q->ChangeCount(), 0);
  EXPECT_EQ(tableRows(), QStringList({S("1:Rossi:1.0000")}));

  q->Edit();
  q->FieldByName(S("NOME"))->Clear();
  q->FieldByName(S("IMPORTO"))->SetAsCurrency(C("5"));
  EXPECT_THROW(q->Post(), EZqError);
  EXPECT_EQ(q->State(), TZqDataSetState::Edit); // the user's values are still there to correct
  EXPECT_EQ(q->FieldByName(S("IMPORTO"))->AsCurrency(), C("5"));
  EXPECT_EQ(q->ChangeCount(), 0);
  q->Cancel();
  EXPECT_EQ(q->FieldByName(S("NOME"))->AsString(), S("Rossi")); // as in the database

  q->Append();
  q->FieldByName(S("IMPORTO"))->SetAsCurrency(C("7"));
  EXPECT_THROW(q->Post(), EZqError); // no name
  EXPECT_EQ(q->State(), TZqDataSetState::Insert);
  EXPECT_EQ(q->RecordCount(), 1);
  q->FieldByName(S("NOME"))->SetAsString(S("Verdi"));
  q->Post();
  EXPECT_EQ(tableRows().size(), 2);

  q->SQLDelete = QStringList{S("DELETE FROM TQC_NESSUNA WHERE ID = :ID")};
  EXPECT_THROW(q->Delete(), EZqError);
  EXPECT_EQ(q->RecordCount(), 2); // the refused delete brought the record back
  EXPECT_EQ(q->ChangeCount(), 0);
}

} // namespace

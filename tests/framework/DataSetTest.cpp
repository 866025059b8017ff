#include "TestMoney.h"
#include "ZqDataSet.h"
#include "ZqDataSetBulk.h"
#include "ZqDataSetModel.h"
#include "ZqExceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <vector>

namespace data_set_test {

namespace {

const auto C = paveno::test::Money;
QString S(const char *s) {
  return QString::fromUtf8(s);
}

struct Row {
  int id;
  const char *name;
  const char *amount; // nullptr = null
  int year;
};

// ID, NOME (String 20), IMPORTO (Currency), ANNO (Integer) with the given rows, change log merged.
std::unique_ptr<TZqClientDataSet> makeDataSet(std::initializer_list<Row> rows) {
  auto ds = std::make_unique<TZqClientDataSet>();
  ds->AddFieldDef(S("ID"), TZqFieldType::Integer);
  ds->AddFieldDef(S("NOME"), TZqFieldType::String, 20);
  ds->AddFieldDef(S("IMPORTO"), TZqFieldType::Currency);
  ds->AddFieldDef(S("ANNO"), TZqFieldType::Integer);
  ds->CreateDataSet();
  for (const Row &r : rows) {
    ds->Append();
    ds->FieldByName(S("ID"))->SetAsInteger(r.id);
    ds->FieldByName(S("NOME"))->SetAsString(S(r.name));
    if (r.amount)
      ds->FieldByName(S("IMPORTO"))->SetAsCurrency(C(r.amount));
    ds->FieldByName(S("ANNO"))->SetAsInteger(r.year);
    ds->Post();
  }
  ds->MergeChangeLog();
  ds->First();
  return ds;
}

std::unique_ptr<TZqClientDataSet> sample() {
  return makeDataSet({{1, "Rossi", "100.50", 2024},
                      {2, "bianchi", "20.25", 2025},
                      {3, "Verdi", nullptr, 2024},
                      {4, "Bianchi", "0.01", 2025},
                      {5, "Neri", "-5", 2023}});
}

QList<int> ids(TZqClientDataSet &ds) {
  QList<int> out;
  const TZqBookmark b = ds.GetBookmark();
  for (ds.First(); !ds.Eof(); ds.Next())
    out << ds.FieldByName(S("ID"))->AsInteger();
  if (ds.BookmarkValid(b))
    ds.GotoBookmark(b);
  return out;
}

TEST(DataSet, FieldLookupIgnoresCaseAndMissingFieldsAreNamed) {
  auto ds = sample();
  EXPECT_EQ(ds->FieldByName(S("nome")), ds->FieldByName(S("NOME")));
  EXPECT_EQ(ds->FieldIndex(S("Importo")), 2);
  EXPECT_EQ(ds->FindField(S("NESSUNO")), nullptr);
  try {
    ds->FieldByName(S("NESSUNO"));
    FAIL();
  } catch (const EZqError &e) {
    EXPECT_TRUE(e.message().contains(S("NESSUNO")));
  }
  EXPECT_THROW(ds->AddFieldDef(S("x"), TZqFieldType::Integer), EZqError); // open dataset
}

// Many fields at once behave as one by one: after the fields already there,
// a name met twice (any letter case) refused, nothing added on an open dataset.
TEST(DataSet, SeveralFieldsAddedAtOnce) {
  TZqClientDataSet ds;
  ds.AddFieldDef(S("ID"), TZqFieldType::Integer);
  QVector<TZqFieldDef> defs(2);
  defs[0].name = S("NOME");
  defs[0].type = TZqFieldType::String;
  defs[0].size = 20;
  defs[1].name = S("IMPORTO");
  defs[1].type = TZqFieldType::Currency;
  ds.AddFieldDefs(defs);
  ds.CreateDataSet();
  ASSERT_EQ(ds.FieldCount(), 3);
  EXPECT_EQ(ds.FieldIndex(S("importo")), 2);
  ds.Append();
  ds.FieldByName(S("NOME"))->SetAsString(S("Rossi"));
  ds.FieldByName(S("IMPORTO"))->SetAsCurrency(Currency::parse(S("12.50")));
  ds.Post();
  EXPECT_EQ(ds.FieldByName(S("nome"))->AsString(), S("Rossi"));
  EXPECT_EQ(ds.FieldByName(S("importo"))->AsCurrency(), Currency::parse(S("12.50")));
  EXPECT_THROW(ds.AddFieldDefs(defs), EZqError); // open dataset
  TZqClientDataSet twice;
  twice.AddFieldDef(S("nome"), TZqFieldType::Integer);
  EXPECT_THROW(twice.AddFieldDefs(defs), EZqError);
  EXPECT_EQ(twice.FieldDefs().size(), 1); // nothing of a refused batch
}

TEST(DataSet, CursorMovesWithBofAndEofAsALoopExpects) {
  auto ds = sample();
  EXPECT_TRUE(ds->Bof());
  EXPECT_FALSE(ds->Eof());
  EXPECT_EQ(ids(*ds), QList<int>({1, 2, 3, 4, 5}));
  ds->Last();
  EXPECT_TRUE(ds->Eof());
  EXPECT_EQ(ds->RecNo(), 5);
  ds->Prior();
  EXPECT_EQ(ds->FieldByName(S("ID"))->AsInteger(), 4);
  EXPECT_EQ(ds->MoveBy(-10), -3);
  EXPECT_TRUE(ds->Bof());
  EXPECT_EQ(ds->RecNo(), 1);
  ds->SetRecNo(3);
  EXPECT_EQ(ds->FieldByName(S("ID"))->AsInteger(), 3);

  TZqClientDataSet empty;
  empty.AddFieldDef(S("A"), TZqFieldType::Integer);
  empty.CreateDataSet();
  EXPECT_TRUE(empty.Bof() && empty.Eof() && empty.IsEmpty());
  EXPECT_EQ(empty.RecNo(), 0);
  EXPECT_TRUE(empty.FieldByName(S("A"))->IsNull());
  EXPECT_EQ(empty.FieldByName(S("A"))->AsInteger(), 0);
  EXPECT_THROW(empty.Delete(), EZqError);
}

TEST(DataSet, EventsFireInOrderThroughInsertPostEditCancelDelete) {
  auto ds = sample();
  QStringList log;
  auto rec = [&log](const char *name) {
    return [&log, name](TZqClientDataSet &) { log << QString::fromLatin1(name); };
  };
  ds->BeforeInsert = rec("BeforeInsert");
  ds->OnNewRecord = [&log](TZqClientDataSet &d) {
    log << S("OnNewRecord");
    d.FieldByName(S("ANNO"))->SetAsInteger(2025); // a default that is not a user change
  };
  ds->AfterInsert = rec("AfterInsert");
  ds->BeforePost = rec("BeforePost");
  ds->AfterPost = rec("AfterPost");
  ds->BeforeEdit = rec("BeforeEdit");
  ds->AfterEdit = rec("AfterEdit");
  ds->BeforeCancel = rec("BeforeCancel");
  ds->AfterCancel = rec("AfterCancel");
  ds->BeforeDelete = rec("BeforeDelete");
  ds->AfterDelete = rec("AfterDelete");

  ds->Append();
  EXPECT_EQ(ds->State(), TZqDataSetState::Insert);
  EXPECT_FALSE(ds->Modified()); // defaults of OnNewRecord do not count
  EXPECT_EQ(ds->FieldByName(S("ANNO"))->AsInteger(), 2025);
  ds->FieldByName(S("ID"))->SetAsInteger(6);
  EXPECT_TRUE(ds->Modified());
  ds->Post();
  EXPECT_EQ(ds->State(), TZqDataSetState::Browse);
  EXPECT_EQ(ds->RecordCount(), 6);
  EXPECT_EQ(ds->FieldByName(S("ID"))->AsInteger(), 6); // the cursor is on the new record

  ds->Edit();
  ds->FieldByName(S("NOME"))->SetAsString(S("Gialli"));
  ds->Cancel();
  EXPECT_TRUE(ds->FieldByName(S("NOME"))->IsNull());
  ds->Delete();
  EXPECT_EQ(log, QStringList({S("BeforeInsert"), S("OnNewRecord"), S("AfterInsert"), S("BeforePost"), S("AfterPost"),
                              S("BeforeEdit"), S("AfterEdit"), S("BeforeCancel"), S("AfterCancel"), S("BeforeDelete"),
                              S("AfterDelete")}));
  EXPECT_EQ(ds->RecordCount(), 5);
}

TEST(DataSet, InsertGoesBeforeTheCurrentRecordAndNavigationPosts) {
  auto ds = sample();
  ds->SetRecNo(2);
  ds->Insert();
  ds->FieldByName(S("ID"))->SetAsInteger(10);
  ds->Next(); // moving posts the pending insert
  EXPECT_EQ(ds->State(), TZqDataSetState::Browse);
  EXPECT_EQ(ids(*ds), QList<int>({1, 10, 2, 3, 4, 5}));
  // An untouched new record is dropped, not posted.
  ds->Append();
  ds->First();
  EXPECT_EQ(ds->RecordCount(), 6);
}

TEST(DataSet, AbortInBeforePostKeepsTheEditAndRequiredFieldsAreChecked) {
  TZqClientDataSet ds;
  ds.AddFieldDef(S("CODICE"), TZqFieldType::String, 10, true);
  TZqFieldDef label;
  label.name = S("DATA");
  label.type = TZqFieldType::Date;
  label.required = true;
  label.displayLabel = S("Data inizio");
  ds.AddFieldDef(label);
  ds.CreateDataSet();
  ds.Append();
  ds.FieldByName(S("DATA"))->SetAsDate(QDate(2025, 1, 1));
  ds.FieldByName(S("CODICE"))->SetAsString(S("   "));
  try {
    ds.Post();
    FAIL();
  } catch (const EZqError &e) {
    EXPECT_EQ(e.message(), S("Campo 'CODICE' obbligatorio"));
  }
  EXPECT_EQ(ds.State(), TZqDataSetState::Insert);
  ds.FieldByName(S("CODICE"))->SetAsString(S("A"));
  ds.FieldByName(S("DATA"))->Clear();
  try {
    ds.Post();
    FAIL();
  } catch (const EZqError &e) {
    EXPECT_EQ(e.message(), S("Campo 'Data inizio' obbligatorio"));
  }
  ds.BeforePost = [](TZqClientDataSet &) { zqAbort(); };
  ds.FieldByName(S("DATA"))->SetAsDate(QDate(2025, 1, 1));
  EXPECT_THROW(ds.Post(), EZqAbort);
  EXPECT_EQ(ds.State(), TZqDataSetState::Insert);
  EXPECT_EQ(ds.RecordCount(), 0);
}

// A field made required (or not) on a dataset already open and posted to is
// checked (or not) from the next post on.
TEST(DataSet, RequiredFieldsFollowTheirDefinitionChangedAfterOpening) {
  TZqClientDataSet ds;
  ds.AddFieldDef(S("ID"), TZqFieldType::Integer);
  ds.AddFieldDef(S("IMPORTO"), TZqFieldType::Currency);
  ds.CreateDataSet();
  const auto postEmpty = [&ds] {
    ds.Append();
    ds.FieldByName(S("ID"))->SetAsInteger(ds.RecordCount() + 1);
    ds.Post();
  };
  postEmpty();
  ds.FieldByName(S("IMPORTO"))->Def().required = true;
  try {
    postEmpty();
    FAIL();
  } catch (const EZqError &e) {
    EXPECT_EQ(e.message(), S("Campo 'IMPORTO' obbligatorio"));
  }
  EXPECT_EQ(ds.State(), TZqDataSetState::Insert);
  ds.FieldByName(S("IMPORTO"))->SetAsCurrency(C("1.50"));
  ds.Post();
  // An edit of a posted record is checked too.
  ds.First();
  ds.Edit();
  EXPECT_THROW(ds.Post(), EZqError);
  ds.Cancel();
  ds.FieldByName(S("IMPORTO"))->Def().required = false;
  postEmpty();
  EXPECT_EQ(ds.RecordCount(), 3);
}

TEST(DataSet, ReadOnlyDataSetsAndFieldsRefuseChanges) {
  auto ds = sample();
  ds->SetReadOnly(true);
  for (auto op :
       {&TZqClientDataSet::Edit, &TZqClientDataSet::Append, &TZqClientDataSet::Insert, &TZqClientDataSet::Delete}) {
    try {
      ((*ds).*op)();
      FAIL();
    } catch (const EZqError &e) {
      EXPECT_EQ(e.message(), S("Archivio in sola lettura: modifica non consentita"));
    }
  }
  EXPECT_EQ(ds->RecordCount(), 5);
  ds->SetReadOnly(false);
  ds->FieldByName(S("ID"))->Def().readOnly = true;
  ds->Edit();
  EXPECT_THROW(ds->FieldByName(S("ID"))->SetAsInteger(9), EZqError);
  ds->Cancel();
  // A field is assigned only in edit or insert.
  EXPECT_THROW(ds->FieldByName(S("NOME"))->SetAsString(S("x")), EZqError);
}

TEST(DataSet, ValuesConvertToTheFieldTypeAndBadTextIsRefused) {
  TZqClientDataSet ds;
  ds.AddFieldDef(S("I"), TZqFieldType::Integer);
  ds.AddFieldDef(S("C"), TZqFieldType::Currency);
  ds.AddFieldDef(S("S"), TZqFieldType::String, 5);
  ds.AddFieldDef(S("D"), TZqFieldType::Date);
  ds.AddFieldDef(S("B"), TZqFieldType::Boolean);
  ds.AddFieldDef(S("F"), TZqFieldType::Float);
  ds.CreateDataSet();
  ds.Append();
  ds.FieldByName(S("I"))->SetAsString(S(" 42 "));
  ds.FieldByName(S("C"))->SetAsString(S("1.234,56"));
  EXPECT_THROW(ds.FieldByName(S("S"))->SetAsString(S("abcdef")), EZqError); // longer than the field: refused, not cut
  ds.FieldByName(S("S"))->SetAsString(S("abcde"));
  ds.FieldByName(S("D"))->SetAsString(S("31/12/2025"));
  ds.FieldByName(S("B"))->SetAsInteger(1);
  ds.FieldByName(S("F"))->SetAsString(S("0,5"));
  ds.Post();
  EXPECT_EQ(ds.FieldByName(S("I"))->AsInteger(), 42);
  EXPECT_EQ(ds.FieldByName(S("C"))->AsCurrency(), C("1234.56"));
  EXPECT_EQ(ds.FieldByName(S("C"))->AsString(), S("1234.56"));
  EXPECT_EQ(ds.FieldByName(S("S"))->AsString(), S("abcde"));
  EXPECT_EQ(ds.FieldByName(S("D"))->AsDate(), QDate(2025, 12, 31));
  EXPECT_EQ(ds.FieldByName(S("D"))->AsString(), S("2025-12-31"));
  EXPECT_TRUE(ds.FieldByName(S("B"))->AsBoolean());
  EXPECT_EQ(ds.FieldByName(S("F"))->AsFloat(), 0.5);
  ds.Edit();
  EXPECT_THROW(ds.FieldByName(S("I"))->SetAsString(S("12a")), EZqError);
  EXPECT_THROW(ds.FieldByName(S("D"))->SetAsString(S("31/02/2025")), EZqError);
  EXPECT_THROW(ds.FieldByName(S("I"))->SetValue(qlonglong(1) << 40), EZqError);
  ds.FieldByName(S("I"))->SetAsString(QString()); // empty text empties a number
  ds.Post();
  EXPECT_TRUE(ds.FieldByName(S("I"))->IsNull());
}

TEST(DataSet, DisplayTextFollowsTheFormatWithItalianSeparators) {
  TZqClientDataSet ds;
  ds.AddFieldDef(S("C"), TZqFieldType::Currency);
  ds.AddFieldDef(S("D"), TZqFieldType::Date);
  ds.AddFieldDef(S("F"), TZqFieldType::Float);
  ds.CreateDataSet();
  ds.Append();
  ds.FieldByName(S("C"))->SetAsCurrency(C("1234567.005"));
  ds.FieldByName(S("D"))->SetAsDate(QDate(2025, 3, 7));
  ds.FieldByName(S("F"))->SetAsFloat(12.3456);
  ds.Post();
  struct Case {
    const char *field, *format;
    bool emptyWhenZero;
    const char *text;
  } cases[] = {
      {"C", "#,##0.00", false, "1.234.567,01"}, // half away from zero on the exact amount
      {"C", "0.000", false, "1234567,005"},     {"C", "", false, "1234567,005"},
      {"D", "dd/mm/yyyy", false, "07/03/2025"}, {"D", "dd/mm/yy", false, "07/03/25"},
      {"F", "0.000", false, "12,346"},          {"F", "#,###.00", false, "12,35"},
  };
  for (const Case &c : cases) {
    TZqField *f = ds.FieldByName(S(c.field));
    f->Def().displayFormat = S(c.format);
    EXPECT_EQ(f->DisplayText(), S(c.text)) << c.field << " " << c.format;
  }
  ds.Edit();
  ds.FieldByName(S("C"))->SetAsCurrency(Currency());
  ds.FieldByName(S("C"))->Def().displayFormat = S("#,##0.00");
  EXPECT_EQ(ds.FieldByName(S("C"))->DisplayText(), S("0,00"));
  ds.FieldByName(S("C"))->Def().emptyWhenZero = true;
  EXPECT_EQ(ds.FieldByName(S("C"))->DisplayText(), QString());
  ds.FieldByName(S("C"))->SetAsCurrency(C("-0.004"));
  ds.FieldByName(S("C"))->Def().emptyWhenZero = false;
  EXPECT_EQ(ds.FieldByName(S("C"))->DisplayText(), S("0,00")); // no "-0,00"
}

TEST(DataSet, DisplayTextOfTinyAndHugeNumbers) {
  TZqClientDataSet ds;
  ds.AddFieldDef(S("F"), TZqFieldType::Float);
  ds.AddFieldDef(S("L"), TZqFieldType::LargeInt);
  ds.CreateDataSet();
  ds.Append();
  ds.FieldByName(S("F"))->SetAsFloat(1.0 / 577 / 58); // 1/33466 = 0,0000298810...
  ds.FieldByName(S("L"))->SetValue(qint64(INT64_MAX));
  ds.Post();
  TZqDataSetModel model(&ds);
  struct Case {
    const char *field, *format, *text;
  } cases[] = {
      {"F", "#,##0.00", "0,00"},
      {"F", "0.0000000", "0,0000299"},
      {"F", "0.000000000000000", "0,000029881073328"},
      {"L", "#,##0", "9.223.372.036.854.775.807"}, // wider than any amount
      {"L", "0.00", "9223372036854775807,00"},
  };
  for (const Case &c : cases) {
    TZqField *f = ds.FieldByName(S(c.field));
    f->Def().displayFormat = S(c.format);
    EXPECT_EQ(f->DisplayText(), S(c.text)) << c.field << " " << c.format;
    // The grid shows the same text.
    EXPECT_EQ(model.data(model.index(0, f->Index()), Qt::DisplayRole).toString(), S(c.text)) << c.format;
  }
  ds.Edit();
  ds.FieldByName(S("L"))->SetValue(qint64(INT64_MIN));
  ds.FieldByName(S("L"))->Def().displayFormat = S("#,##0");
  EXPECT_EQ(ds.FieldByName(S("L"))->DisplayText(), S("-9.223.372.036.854.775.808"));
}

TEST(DataSet, WholeNumbersThatDoNotFitAreErrorsNamingTheField) {
  TZqClientDataSet ds;
  ds.AddFieldDef(S("F"), TZqFieldType::Float);
  ds.AddFieldDef(S("C"), TZqFieldType::Currency);
  ds.CreateDataSet();
  ds.Append();
  ds.FieldByName(S("F"))->SetAsFloat(1e10);
  ds.FieldByName(S("C"))->SetAsCurrency(C("3000000000"));
  ds.Post();
  try {
    ds.FieldByName(S("F"))->AsInteger();
    ADD_FAILURE() << "no error";
  } catch (const EZqError &e) {
    EXPECT_EQ(e.message(), S("Valore fuori intervallo nel campo 'F'"));
  }
  EXPECT_THROW(ds.FieldByName(S("C"))->AsInteger(), EZqError);
  EXPECT_EQ(ds.FieldByName(S("F"))->AsLargeInt(), 10000000000LL);
  ds.Edit();
  ds.FieldByName(S("F"))->SetAsFloat(1e19);
  EXPECT_THROW(ds.FieldByName(S("F"))->AsLargeInt(), EZqError);
  ds.FieldByName(S("F"))->SetAsFloat(-2147483648.0);
  EXPECT_EQ(ds.FieldByName(S("F"))->AsInteger(), INT_MIN);
}

TEST(DataSet, WholeNumbersReadAsLargeIntegersAndAmounts) {
  // Stored records and the pending edit give the same figures; null is 0.
  TZqClientDataSet ds;
  ds.AddFieldDef(S("I"), TZqFieldType::Integer);
  ds.AddFieldDef(S("L"), TZqFieldType::LargeInt);
  ds.CreateDataSet();
  const struct {
    QVariant i, l;
    qint64 largeI, largeL;
    const char *amountI;
  } cases[] = {{INT_MAX, qlonglong(INT64_MAX), INT_MAX, INT64_MAX, "2147483647"},
               {INT_MIN, qlonglong(INT64_MIN), INT_MIN, INT64_MIN, "-2147483648"},
               {90, qlonglong(-7), 90, -7, "90"},
               {QVariant(), QVariant(), 0, 0, "0"}};
  for (const auto &c : cases) {
    ds.Append();
    ds.FieldByName(S("I"))->SetValue(c.i);
    ds.FieldByName(S("L"))->SetValue(c.l);
    for (bool pending : {true, false}) {
      EXPECT_EQ(ds.FieldByName(S("I"))->AsLargeInt(), c.largeI) << c.largeI << pending;
      EXPECT_EQ(ds.FieldByName(S("L"))->AsLargeInt(), c.largeL) << c.largeL << pending;
      EXPECT_EQ(ds.FieldByName(S("I"))->AsCurrency(), C(c.amountI)) << c.amountI << pending;
      if (pending)
        ds.Post();
    }
  }
}

TEST(DataSet, BulkCopiesOfRecordsCarryTheReplacedFigures) {
  auto src = makeDataSet({{1, "Rossi", "10.50", 2024}, {2, "Bianchi", nullptr, 2025}});
  src->SetIndexFieldNames(S("NOME")); // the bookmarks hold whatever the order
  src->Locate(S("ID"), 1);
  const TZqBookmark rossi = src->GetBookmark();
  src->Locate(S("ID"), 2);
  const TZqBookmark bianchi = src->GetBookmark();
  TZqClientDataSet dst;
  dst.AddFieldDefs(src->FieldDefs());
  const int importoAnno[] = {2, 3}, nome[] = {1, 3};
  EXPECT_THROW(zqBulkAppendCopy(dst, *src, rossi, importoAnno, nullptr, 0), EZqError); // not loading
  dst.BeginBulkLoad();
  {
    const QVariant v[] = {QVariant::fromValue(C("99.99")), qlonglong(2026)};
    zqBulkAppendCopy(dst, *src, rossi, importoAnno, v, 2);
  }
  {
    const QVariant v[] = {QVariant(), QVariant()}; // null over a value
    zqBulkAppendCopy(dst, *src, rossi, importoAnno, v, 2);
    const QVariant w[] = {QVariant::fromValue(C("5")), 7}; // a value over null
    zqBulkAppendCopy(dst, *src, bianchi, importoAnno, w, 2);
  }
  {
    const QVariant v[] = {S("Verdi Giallo"), S(" 2030 ")}; // a text of another length, a number as text
    zqBulkAppendCopy(dst, *src, bianchi, nome, v, 2);
  }
  // Refused, and nothing appended: a value that does not convert or fit, a
  // record that is not there, a dataset of other fields.
  const QVariant bad[] = {QVariant::fromValue(C("1")), S("x")};
  EXPECT_THROW(zqBulkAppendCopy(dst, *src, rossi, importoAnno, bad, 2), EZqError);
  const QVariant big[] = {QVariant::fromValue(C("1")), qlonglong(1) << 40};
  EXPECT_THROW(zqBulkAppendCopy(dst, *src, rossi, importoAnno, big, 2), EZqError);
  EXPECT_THROW(zqBulkAppendCopy(dst, *src, 99, importoAnno, big, 0), EZqError);
  TZqClientDataSet altro;
  altro.AddFieldDef(S("ID"), TZqFieldType::Integer);
  altro.CreateDataSet();
  altro.Append();
  altro.Post();
  EXPECT_THROW(zqBulkAppendCopy(dst, altro, altro.GetBookmark(), importoAnno, big, 0), EZqError);
  zqBulkAppendCopy(dst, *src, bianchi, nullptr, nullptr, 0); // nothing replaced: the record as stored
  dst.EndBulkLoad();

  const struct {
    int id;
    const char *nome;
    QVariant importo, anno;
  } attesi[] = {{1, "Rossi", QVariant::fromValue(C("99.99")), 2026},
                {1, "Rossi", QVariant(), QVariant()},
                {2, "Bianchi", QVariant::fromValue(C("5")), 7},
                {2, "Verdi Giallo", QVariant(), 2030},
                {2, "Bianchi", QVariant(), 2025}};
  ASSERT_EQ(dst.RecordCount(), 5);
  dst.First();
  for (const auto &a : attesi) {
    EXPECT_EQ(dst.FieldByName(S("ID"))->AsInteger(), a.id);
    EXPECT_EQ(dst.FieldByName(S("NOME"))->AsString(), S(a.nome));
    EXPECT_EQ(dst.FieldByName(S("IMPORTO"))->Value(), a.importo) << a.nome;
    EXPECT_EQ(dst.FieldByName(S("ANNO"))->Value(), a.anno) << a.nome;
    dst.Next();
  }
  // The source keeps its own figures.
  src->Locate(S("ID"), 1);
  EXPECT_EQ(src->FieldByName(S("IMPORTO"))->AsCurrency(), C("10.50"));
  EXPECT_EQ(src->FieldByName(S("ANNO"))->AsInteger(), 2024);
}

TEST(DataSet, CalculatedFieldsFollowTheRecordAndAreNotStored) {
  TZqClientDataSet ds;
  ds.AddFieldDef(S("A"), TZqFieldType::Currency);
  TZqFieldDef calc;
  calc.name = S("DOPPIO");
  calc.type = TZqFieldType::Currency;
  calc.calculated = true;
  ds.AddFieldDef(calc);
  int calls = 0;
  ds.OnCalcFields = [&calls](TZqClientDataSet &d) {
    ++calls;
    d.FieldByName(S("DOPPIO"))->SetAsCurrency(d.FieldByName(S("A"))->AsCurrency() * 2);
  };
  ds.CreateDataSet();
  for (const char *a : {"1.25", "3"}) {
    ds.Append();
    ds.FieldByName(S("A"))->SetAsCurrency(C(a));
    EXPECT_EQ(ds.FieldByName(S("DOPPIO"))->AsCurrency(), C(a) * 2); // while inserting too
    ds.Post();
  }
  ds.First();
  EXPECT_EQ(ds.FieldByName(S("DOPPIO"))->AsCurrency(), C("2.5"));
  ds.Next();
  EXPECT_EQ(ds.FieldByName(S("DOPPIO"))->AsCurrency(), C("6"));
  EXPECT_EQ(ds.Aggregate(S("SUM(DOPPIO)")).value<Currency>(), C("8.5"));
  EXPECT_EQ(ds.DisplayTextAt(0, 1), S("2,5"));
  ds.MergeChangeLog();
  ds.Edit();
  ds.FieldByName(S("A"))->SetAsCurrency(C("4"));
  ds.Post();
  auto delta = ds.Delta();
  EXPECT_EQ(delta->FieldCount(), 1); // the calculated field is not in the change log
  EXPECT_GT(calls, 0);
}

TEST(DataSet, BookmarksSurviveOtherChangesAndDieWithTheirRecord) {
  auto ds = sample();
  ds->SetRecNo(3);
  const TZqBookmark b3 = ds->GetBookmark();
  ds->First();
  ds->Delete(); // record 1
  ds->SetIndexFieldNames(S("NOME"));
  ds->GotoBookmark(b3);
  EXPECT_EQ(ds->FieldByName(S("ID"))->AsInteger(), 3);
  ds->Delete();
  EXPECT_FALSE(ds->BookmarkValid(b3));
  EXPECT_THROW(ds->GotoBookmark(b3), EZqError);
}

TEST(DataSet, IndexesOrderAscendingDescendingMultiFieldAndCaseInsensitive) {
  auto ds = sample();
  struct Case {
    const char *fields, *desc, *caseIns;
    QList<int> order;
  } cases[] = {
      {"NOME", "", "", {4, 5, 1, 3, 2}},         // upper case before lower case
      {"NOME", "", "NOME", {2, 4, 5, 1, 3}},     // bianchi = Bianchi, insertion order kept
      {"NOME", "NOME", "NOME", {3, 1, 5, 2, 4}}, // descending
      {"ANNO;ID", "ID", "", {5, 3, 1, 4, 2}},    // year up, id down within it
      {"IMPORTO", "", "", {3, 5, 4, 2, 1}},      // null first, exact amounts
      {"ANNO;IMPORTO", "ANNO;IMPORTO", "", {2, 4, 1, 3, 5}},
  };
  int n = 0;
  for (const Case &c : cases) {
    const QString name = QStringLiteral("IX%1").arg(++n);
    ds->AddIndex(name, S(c.fields), S(c.desc), S(c.caseIns));
    ds->SetIndexName(name);
    EXPECT_EQ(ids(*ds), c.order) << c.fields << " desc " << c.desc << " ci " << c.caseIns;
  }
  EXPECT_THROW(ds->AddIndex(S("BAD"), S("NESSUNO")), EZqError);
  EXPECT_THROW(ds->SetIndexName(S("MANCANTE")), EZqError);
  EXPECT_EQ(ds->IndexName(), S("IX6")); // unchanged after the refusal

  // The index keeps its order through edits and inserts.
  ds->SetIndexFieldNames(S("ID"));
  ds->Locate(S("ID"), 2);
  ds->Edit();
  ds->FieldByName(S("ID"))->SetAsInteger(9);
  ds->Post();
  EXPECT_EQ(ds->FieldByName(S("ID"))->AsInteger(), 9);
  EXPECT_EQ(ds->RecNo(), 5); // the cursor followed its record to the end
  ds->Append();
  ds->FieldByName(S("ID"))->SetAsInteger(0);
  ds->Post();
  EXPECT_EQ(ds->RecNo(), 1);
  EXPECT_EQ(ids(*ds), QList<int>({0, 1, 3, 4, 5, 9}));
  ds->SetIndexName(QString());
  EXPECT_EQ(ids(*ds), QList<int>({1, 9, 3, 4, 5, 0}));
}

TEST(DataSet, LocateAndLookupOnSeveralFieldsWithOptions) {
  auto ds = sample();
  EXPECT_TRUE(ds->Locate(S("NOME;ANNO"), {S("Bianchi"), 2025}));
  EXPECT_EQ(ds->FieldByName(S("ID"))->AsInteger(), 4);
  EXPECT_TRUE(ds->Locate(S("nome"), S("BIANCHI"), loCaseInsensitive));
  EXPECT_EQ(ds->FieldByName(S("ID"))->AsInteger(), 2);
  EXPECT_TRUE(ds->Locate(S("NOME"), S("Ve"), loPartialKey));
  EXPECT_EQ(ds->FieldByName(S("ID"))->AsInteger(), 3);
  EXPECT_FALSE(ds->Locate(S("NOME"), S("ve"), loPartialKey));
  EXPECT_EQ(ds->FieldByName(S("ID"))->AsInteger(), 3); // a failed Locate does not move
  EXPECT_TRUE(ds->Locate(S("IMPORTO"), QVariant()));   // null finds null
  EXPECT_EQ(ds->FieldByName(S("ID"))->AsInteger(), 3);
  EXPECT_TRUE(ds->Locate(S("IMPORTO"), S("0.01")));
  EXPECT_EQ(ds->FieldByName(S("ID"))->AsInteger(), 4);

  ds->First();
  EXPECT_EQ(ds->Lookup(S("ID"), {5}, S("NOME")).toString(), S("Neri"));
  EXPECT_EQ(ds->Lookup(S("ID"), {5}, S("NOME;ANNO")).toList(), QVariantList({S("Neri"), 2023}));
  EXPECT_FALSE(ds->Lookup(S("ID"), {99}, S("NOME")).isValid());
  EXPECT_EQ(ds->RecNo(), 1);
  EXPECT_THROW(ds->Locate(S("ID;NOME"), QVariantList{1}), EZqError);
}

// A search for a whole number ends where the walk from First() reading each
// record would: found or not, in either order, from any record, and with a
// scroll handler, which sees the same moves; a pending edit is posted first.
TEST(DataSet, LocateIntegerEndsWhereTheWalkEnds) {
  const auto walk = [](TZqClientDataSet &ds, int value) {
    const TZqBookmark here = ds.GetBookmark();
    TZqField *f = ds.FieldByName(S("ANNO"));
    for (ds.First(); !ds.Eof(); ds.Next())
      if (f->AsInteger() == value && (value != 0 || !f->IsNull()))
        return true;
    ds.GotoBookmark(here);
    return false;
  };
  const auto prepare = [](bool byName) {
    auto ds = sample();
    ds->Locate(S("ID"), 3);
    ds->Edit();
    ds->FieldByName(S("ANNO"))->Clear(); // a null reads as 0 and is no 0
    ds->Post();
    if (byName)
      ds->SetIndexFieldNames(S("NOME"));
    return ds;
  };
  for (bool byName : {false, true})
    for (bool handler : {false, true})
      for (int start : {1, 3, 5})
        for (int value : {2024, 2025, 2023, 0, 9}) {
          auto expected = prepare(byName), actual = prepare(byName);
          int expectedMoves = 0, actualMoves = 0;
          if (handler) {
            expected->AfterScroll = [&expectedMoves](TZqClientDataSet &) { ++expectedMoves; };
            actual->AfterScroll = [&actualMoves](TZqClientDataSet &) { ++actualMoves; };
          }
          expected->SetRecNo(start);
          actual->SetRecNo(start);
          expectedMoves = actualMoves = 0;
          const bool found = walk(*expected, value);
          EXPECT_EQ(actual->LocateInteger(actual->FieldIndex(S("ANNO")), value), found);
          const auto where = [](TZqClientDataSet &ds) {
            return QList<int>({ds.RecNo(), ds.FieldByName(S("ID"))->AsInteger(), ds.Bof(), ds.Eof()});
          };
          EXPECT_EQ(where(*actual), where(*expected))
              << "index " << byName << " handler " << handler << " from " << start << " value " << value;
          EXPECT_EQ(actualMoves, expectedMoves);
        }
  auto ds = sample();
  ds->Last();
  ds->Edit();
  ds->FieldByName(S("ANNO"))->SetAsInteger(2030);
  EXPECT_TRUE(ds->LocateInteger(ds->FieldIndex(S("ANNO")), 2030));
  EXPECT_EQ(ds->State(), TZqDataSetState::Browse);
  EXPECT_EQ(ds->FieldByName(S("ID"))->AsInteger(), 5);
  EXPECT_THROW(ds->LocateInteger(99, 1), EZqError);
}

// The fixed-size fields read in place from the block the dataset hands out
// give what the typed reads give, on a record and in an edit, where an amount
// assigned is read back from the same block at once; a calculated field is
// never read in place, and with no record there is no block.
TEST(DataSet, FixedFieldsReadInPlaceGiveTheTypedReads) {
  TZqClientDataSet ds;
  ds.AddFieldDef(S("ID"), TZqFieldType::Integer);
  ds.AddFieldDef(S("NOME"), TZqFieldType::String, 20);
  ds.AddFieldDef(S("IMPORTO"), TZqFieldType::Currency);
  ds.AddFieldDef(S("ALIQUOTA"), TZqFieldType::Float);
  TZqFieldDef doppio;
  doppio.name = S("DOPPIO");
  doppio.type = TZqFieldType::Integer;
  doppio.calculated = true;
  ds.AddFieldDef(doppio);
  ds.CreateDataSet();
  ds.Append();
  ds.FieldByName(S("ID"))->SetAsInteger(1);
  ds.FieldByName(S("IMPORTO"))->SetAsCurrency(C("12.3456"));
  ds.FieldByName(S("ALIQUOTA"))->SetAsFloat(8.8);
  ds.Post();
  ds.Append();
  ds.FieldByName(S("ID"))->SetAsInteger(2);
  ds.Post();
  const auto slot = [&ds](const char *name) { return ds.FixedSlot(ds.FieldIndex(S(name))); };
  const TZqFixedSlot id = slot("ID"), amount = slot("IMPORTO"), rate = slot("ALIQUOTA");
  ASSERT_TRUE(id.Holds(TZqFieldType::Integer));
  ASSERT_TRUE(amount.Holds(TZqFieldType::Currency));
  ASSERT_TRUE(rate.Holds(TZqFieldType::Float));
  EXPECT_FALSE(slot("DOPPIO").Holds(TZqFieldType::Integer));
  EXPECT_FALSE(ds.FixedSlot(-1).Holds(TZqFieldType::String));
  EXPECT_FALSE(ds.FixedSlot(99).Holds(TZqFieldType::String));

  ds.First();
  const uint8_t *b = ds.ReadBlock();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(id.Get<int32_t>(b), 1);
  EXPECT_EQ(Currency::fromRaw(amount.Get<int64_t>(b)), C("12.3456"));
  EXPECT_EQ(rate.Get<double>(b), 8.8);
  ds.Next();
  b = ds.ReadBlock();
  EXPECT_EQ(id.Get<int32_t>(b), 2);
  EXPECT_FALSE(id.IsNull(b));
  EXPECT_TRUE(amount.IsNull(b));
  EXPECT_TRUE(rate.IsNull(b));

  ds.Edit();
  b = ds.ReadBlock();
  ds.FieldByName(S("IMPORTO"))->SetAsCurrency(C("0.35"));
  ds.FieldByName(S("NOME"))->SetAsString(S("due")); // a text waits apart from the block
  EXPECT_EQ(ds.ReadBlock(), b);
  EXPECT_FALSE(amount.IsNull(b));
  EXPECT_EQ(Currency::fromRaw(amount.Get<int64_t>(b)), C("0.35"));
  ds.Cancel();
  EXPECT_TRUE(amount.IsNull(ds.ReadBlock()));
  ds.EmptyDataSet();
  EXPECT_EQ(ds.ReadBlock(), nullptr);
}

TEST(DataSet, AggregatesOverVisibleRecordsAreExactForCurrency) {
  auto ds = makeDataSet({{1, "a", "0.10", 1}, {2, "b", "0.20", 1}, {3, "c", nullptr, 2}, {4, "d", "1234567.0005", 2}});
  EXPECT_EQ(ds->Aggregate(S("SUM(IMPORTO)")).value<Currency>(), C("1234567.3005"));
  EXPECT_EQ(ds->SumCurrency(S("importo")), C("1234567.3005"));
  EXPECT_EQ(ds->Aggregate(S("count(*)")).toInt(), 4);
  EXPECT_EQ(ds->Aggregate(S("COUNT(IMPORTO)")).toInt(), 3);
  EXPECT_EQ(ds->Aggregate(S("MIN(IMPORTO)")).value<Currency>(), C("0.10"));
  EXPECT_EQ(ds->Aggregate(S("MAX(NOME)")).toString(), S("d"));
  EXPECT_EQ(ds->Aggregate(S("AVG(IMPORTO)")).value<Currency>(), C("411522.4335")); // 1234567.3005 / 3
  EXPECT_EQ(ds->Aggregate(S("SUM(ID)")).toLongLong(), 10);
  ds->SetFilter(S("ANNO = 1"));
  ds->SetFiltered(true);
  EXPECT_EQ(ds->SumCurrency(S("IMPORTO")), C("0.30"));
  ds->SetFilter(S("ANNO = 9"));
  EXPECT_FALSE(ds->Aggregate(S("SUM(IMPORTO)")).isValid()); // nothing to sum: null
  EXPECT_EQ(ds->SumCurrency(S("IMPORTO")), Currency());
  for (const char *bad : {"SUM(NOME)", "TOTAL(ID)", "SUM(ID", "SUM(NESSUNO)", "MIN(*)"})
    EXPECT_THROW(ds->Aggregate(S(bad)), EZqError) << bad;
}

TEST(DataSet, CloneCursorsShareRecordsButNotPositionFilterOrIndex) {
  auto ds = sample();
  TZqClientDataSet clone;
  clone.CloneCursor(ds.get());
  clone.SetIndexFieldNames(S("ID"));
  clone.AddIndex(S("D"), S("ID"), S("ID"));
  clone.SetIndexName(S("D"));
  EXPECT_EQ(ids(clone), QList<int>({5, 4, 3, 2, 1}));
  EXPECT_EQ(ids(*ds), QList<int>({1, 2, 3, 4, 5}));

  clone.Locate(S("ID"), 3);
  clone.Edit();
  clone.FieldByName(S("NOME"))->SetAsString(S("Viola"));
  clone.Post();
  ds->Locate(S("ID"), 3);
  EXPECT_EQ(ds->FieldByName(S("NOME"))->AsString(), S("Viola")); // seen through the other cursor
  EXPECT_EQ(ds->UpdateStatus(), TZqUpdateStatus::Modified);      // one change log for both

  ds->First();
  ds->Delete();
  EXPECT_EQ(ids(clone), QList<int>({5, 4, 3, 2}));
  ds->Append();
  ds->FieldByName(S("ID"))->SetAsInteger(7);
  ds->Post();
  EXPECT_EQ(ids(clone), QList<int>({7, 5, 4, 3, 2}));

  // Closing the source leaves the clone its records.
  ds->Close();
  EXPECT_EQ(clone.RecordCount(), 5);
  EXPECT_THROW(TZqClientDataSet().CloneCursor(ds.get()), EZqError);
}

TEST(DataSet, TheContentStampChangesWithTheRecordsTheViewShows) {
  auto ds = sample();
  EXPECT_NE(ds->ContentStamp().dataset, sample()->ContentStamp().dataset);
  // Moves, reads and an edit given up or posted unchanged keep it.
  const auto kept = ds->ContentStamp();
  ds->Last();
  ds->First();
  EXPECT_EQ(ds->FieldByName(S("IMPORTO"))->AsCurrency(), C("100.50"));
  ds->Edit();
  ds->FieldByName(S("IMPORTO"))->SetAsCurrency(C("1"));
  ds->Cancel();
  ds->Edit();
  ds->Post();
  EXPECT_EQ(ds->ContentStamp(), kept);

  TZqClientDataSet clone;
  clone.CloneCursor(ds.get());
  auto master = makeDataSet({{2024, "A", "0", 0}, {2025, "B", "0", 0}});
  const std::pair<const char *, std::function<void()>> changes[] = {
      {"post",
       [&] {
         ds->Edit();
         ds->FieldByName(S("IMPORTO"))->SetAsCurrency(C("7"));
         ds->Post();
       }},
      {"insert",
       [&] {
         ds->Append();
         ds->FieldByName(S("ID"))->SetAsInteger(6);
         ds->Post();
       }},
      {"delete", [&] { ds->Delete(); }},
      {"undo", [&] { ds->CancelUpdates(); }},
      {"post through a clone",
       [&] {
         clone.Edit();
         clone.FieldByName(S("ANNO"))->SetAsInteger(2030);
         clone.Post();
       }},
      {"delete through a clone", [&] { clone.Delete(); }},
      {"index", [&] { ds->SetIndexFieldNames(S("IMPORTO")); }},
      {"filter",
       [&] {
         ds->SetFilter(S("ANNO = 2024"));
         ds->SetFiltered(true);
       }},
      {"filter off", [&] { ds->SetFiltered(false); }},
      {"another index", [&] { ds->SetIndexFieldNames(S("ANNO")); }},
      {"range", [&] { ds->SetRange({2025}); }},
      {"range cancelled", [&] { ds->CancelRange(); }},
      {"master record", [&] { ds->SetMasterSource(master.get(), S("ID"), S("ANNO")); }},
      {"master moved", [&] { master->Next(); }},
      {"master unlinked", [&] { ds->SetMasterSource(nullptr, QString(), QString()); }},
      {"emptied", [&] { ds->EmptyDataSet(); }},
      {"reopened",
       [&] {
         ds->Close();
         ds->Open();
       }},
  };
  for (const auto &[name, change] : changes) {
    const auto before = ds->ContentStamp();
    change();
    EXPECT_NE(ds->ContentStamp(), before) << name;
  }
}

TEST(DataSet, DetailFollowsMasterAndNewDetailsTakeTheKey) {
  auto master = makeDataSet({{1, "A", "0", 0}, {2, "B", "0", 0}, {3, "C", "0", 0}});
  TZqClientDataSet detail;
  detail.AddFieldDef(S("MID"), TZqFieldType::Integer);
  detail.AddFieldDef(S("RIGA"), TZqFieldType::String, 5);
  detail.CreateDataSet();
  for (auto [mid, riga] : {std::pair{1, "a1"}, {2, "b1"}, {1, "a2"}, {2, "b2"}, {2, "b3"}}) {
    detail.Append();
    detail.FieldByName(S("MID"))->SetAsInteger(mid);
    detail.FieldByName(S("RIGA"))->SetAsString(S(riga));
    detail.Post();
  }
  detail.SetMasterSource(master.get(), S("ID"), S("mid"));
  EXPECT_EQ(detail.RecordCount(), 2);
  master->Next();
  EXPECT_EQ(detail.RecordCount(), 3);
  EXPECT_EQ(detail.FieldByName(S("RIGA"))->AsString(), S("b1"));
  master->Next();
  EXPECT_TRUE(detail.IsEmpty());
  detail.Append();
  detail.FieldByName(S("RIGA"))->SetAsString(S("c1"));
  master->First(); // the master's move posts the detail first
  EXPECT_EQ(detail.RecordCount(), 2);
  master->Last();
  EXPECT_EQ(detail.RecordCount(), 1);
  EXPECT_EQ(detail.FieldByName(S("MID"))->AsInteger(), 3);
  detail.SetMasterSource(nullptr, QString(), QString());
  EXPECT_EQ(detail.RecordCount(), 6);
}

TEST(DataSet, RangeOnTheActiveIndex) {
  auto ds = sample();
  EXPECT_THROW(ds->SetRange({2025}), EZqError); // no index
  ds->SetIndexFieldNames(S("ANNO;ID"));
  ds->SetRange({2025});
  EXPECT_EQ(ids(*ds), QList<int>({2, 4}));
  ds->SetRange({S("2024"), 3});
  EXPECT_EQ(ids(*ds), QList<int>({3}));
  ds->CancelRange();
  EXPECT_EQ(ds->RecordCount(), 5);
}

TEST(DataSet, ChangeLogCancelRevertAndMerge) {
  auto ds = sample();
  EXPECT_EQ(ds->ChangeCount(), 0);
  ds->Locate(S("ID"), 2);
  ds->Edit();
  ds->FieldByName(S("NOME"))->SetAsString(S("Gialli"));
  ds->Post();
  ds->Edit(); // a second edit of the same record keeps one entry and the first original
  ds->FieldByName(S("ANNO"))->SetAsInteger(1999);
  ds->Post();
  ds->Locate(S("ID"), 4);
  ds->Delete();
  ds->Append();
  ds->FieldByName(S("ID"))->SetAsInteger(6);
  ds->Post();
  ds->Append();
  ds->FieldByName(S("ID"))->SetAsInteger(7);
  ds->Post();
  ds->Delete(); // an insert deleted again leaves nothing behind
  EXPECT_EQ(ds->ChangeCount(), 3);
  EXPECT_EQ(ids(*ds), QList<int>({1, 2, 3, 5, 6}));

  ds->Locate(S("ID"), 2);
  EXPECT_EQ(ds->FieldByName(S("NOME"))->OldValue().toString(), S("bianchi"));
  EXPECT_EQ(ds->FieldByName(S("ANNO"))->OldValue().toInt(), 2025);

  ds->CancelUpdates();
  EXPECT_EQ(ds->ChangeCount(), 0);
  EXPECT_EQ(ids(*ds), QList<int>({1, 2, 3, 4, 5})); // the deleted record is back in its place
  ds->Locate(S("ID"), 2);
  EXPECT_EQ(ds->FieldByName(S("NOME"))->AsString(), S("bianchi"));

  ds->Edit();
  ds->FieldByName(S("NOME"))->SetAsString(S("x"));
  ds->Post();
  ds->Last();
  ds->Edit();
  ds->FieldByName(S("NOME"))->SetAsString(S("y"));
  ds->Post();
  ds->RevertRecord();
  EXPECT_EQ(ds->FieldByName(S("NOME"))->AsString(), S("Neri"));
  EXPECT_EQ(ds->UpdateStatus(), TZqUpdateStatus::Unmodified);
  EXPECT_EQ(ds->ChangeCount(), 1);
  ds->MergeChangeLog();
  EXPECT_EQ(ds->ChangeCount(), 0);
  ds->CancelUpdates();
  ds->Locate(S("ID"), 2);
  EXPECT_EQ(ds->FieldByName(S("NOME"))->AsString(), S("x"));

  // Without the log, changes leave no trace.
  ds->SetLogChanges(false);
  ds->Delete();
  EXPECT_EQ(ds->ChangeCount(), 0);
}

// A calculation edits the same few rows in turn, over and over: each row keeps
// its own last values, a cancelled edit changes nothing, and the change log
// keeps the values each row had before its first edit.
TEST(DataSet, RowsEditedInTurnKeepTheirOwnValues) {
  for (const bool log : {true, false}) {
    SCOPED_TRACE(log ? "with the change log" : "without the change log");
    auto ds = sample();
    ds->SetLogChanges(log);
    for (int round = 1; round <= 3; ++round)
      for (int id : {1, 2, 3}) {
        ASSERT_TRUE(ds->Locate(S("ID"), id));
        ds->Edit();
        ds->FieldByName(S("ANNO"))->SetAsInteger(round * 100 + id);
        ds->FieldByName(S("IMPORTO"))->SetAsCurrency(Currency::fromInt(round * 10 + id));
        ds->Post();
      }
    ds->Locate(S("ID"), 2);
    ds->Edit();
    ds->FieldByName(S("ANNO"))->SetAsInteger(1);
    ds->Cancel();
    const char *names[] = {"Rossi", "bianchi", "Verdi"};
    for (int id : {1, 2, 3}) {
      ds->Locate(S("ID"), id);
      EXPECT_EQ(ds->FieldByName(S("ANNO"))->AsInteger(), 300 + id);
      EXPECT_EQ(ds->FieldByName(S("IMPORTO"))->AsCurrency(), Currency::fromInt(30 + id));
      EXPECT_EQ(ds->FieldByName(S("NOME"))->AsString(), S(names[id - 1]));
    }
    if (!log)
      continue;
    ds->CancelUpdates();
    ds->Locate(S("ID"), 1);
    EXPECT_EQ(ds->FieldByName(S("ANNO"))->AsInteger(), 2024);
    EXPECT_EQ(ds->FieldByName(S("IMPORTO"))->AsCurrency(), C("100.50"));
    ds->Locate(S("ID"), 2);
    EXPECT_EQ(ds->FieldByName(S("ANNO"))->AsInteger(), 2025);
    EXPECT_EQ(ds->FieldByName(S("IMPORTO"))->AsCurrency(), C("20.25"));
    ds->Locate(S("ID"), 3);
    EXPECT_EQ(ds->FieldByName(S("ANNO"))->AsInteger(), 2024);
    EXPECT_TRUE(ds->FieldByName(S("IMPORTO"))->IsNull());
  }
}

TEST(DataSet, DeltaCarriesOldAndNewValuesPerKindOfChange) {
  auto ds = sample();
  ds->Locate(S("ID"), 1);
  ds->Edit();
  ds->FieldByName(S("IMPORTO"))->SetAsCurrency(C("200"));
  ds->Post();
  ds->Locate(S("ID"), 3);
  ds->Delete();
  ds->Append();
  ds->FieldByName(S("ID"))->SetAsInteger(9);
  ds->FieldByName(S("NOME"))->SetAsString(S("Nuovo"));
  ds->Post();

  auto delta = ds->Delta();
  ASSERT_EQ(delta->RecordCount(), 3);
  delta->First();
  EXPECT_EQ(delta->UpdateStatus(), TZqUpdateStatus::Modified);
  EXPECT_EQ(delta->FieldByName(S("IMPORTO"))->OldValue().value<Currency>(), C("100.50"));
  EXPECT_EQ(delta->FieldByName(S("IMPORTO"))->NewValue().value<Currency>(), C("200"));
  EXPECT_TRUE(zqIsUnassigned(delta->FieldByName(S("NOME"))->NewValue())); // unchanged field
  EXPECT_EQ(delta->FieldByName(S("NOME"))->OldValue().toString(), S("Rossi"));
  delta->Next();
  EXPECT_EQ(delta->UpdateStatus(), TZqUpdateStatus::Deleted);
  EXPECT_EQ(delta->FieldByName(S("ID"))->OldValue().toInt(), 3);
  EXPECT_TRUE(delta->FieldByName(S("IMPORTO"))->OldValue().isNull());
  EXPECT_TRUE(zqIsUnassigned(delta->FieldByName(S("ID"))->NewValue()));
  delta->Next();
  EXPECT_EQ(delta->UpdateStatus(), TZqUpdateStatus::Inserted);
  EXPECT_EQ(delta->FieldByName(S("NOME"))->NewValue().toString(), S("Nuovo"));
  EXPECT_FALSE(VarHasValue(delta->FieldByName(S("IMPORTO"))->NewValue())); // never set: null
  EXPECT_FALSE(zqIsUnassigned(delta->FieldByName(S("IMPORTO"))->NewValue()));
  EXPECT_FALSE(VarHasValue(delta->FieldByName(S("NOME"))->OldValue()));
}

TEST(DataSet, EmptyDataSetAndCloseKeepTheStructure) {
  auto ds = sample();
  ds->Edit();
  ds->EmptyDataSet();
  EXPECT_EQ(ds->State(), TZqDataSetState::Browse);
  EXPECT_TRUE(ds->IsEmpty());
  EXPECT_EQ(ds->ChangeCount(), 0);
  ds->Close();
  EXPECT_FALSE(ds->Active());
  EXPECT_EQ(ds->FieldCount(), 4);
  EXPECT_THROW(ds->First(), EZqError);
  ds->Open();
  EXPECT_TRUE(ds->Active());
  EXPECT_TRUE(ds->IsEmpty());
}

TEST(DataSet, ControlsGetOneSignalAfterEnableControls) {
  auto ds = sample();
  int data = 0, cursor = 0;
  QObject::connect(ds.get(), &TZqClientDataSet::dataChanged, [&data]() { ++data; });
  QObject::connect(ds.get(), &TZqClientDataSet::cursorMoved, [&cursor]() { ++cursor; });
  ds->DisableControls();
  int scrolls = 0;
  ds->AfterScroll = [&scrolls](TZqClientDataSet &) { ++scrolls; };
  for (ds->First(); !ds->Eof(); ds->Next()) {
    ds->Edit();
    ds->FieldByName(S("ANNO"))->SetAsInteger(2000);
    ds->Post();
  }
  EXPECT_TRUE(ds->ControlsDisabled());
  EXPECT_EQ(data, 0);
  EXPECT_EQ(cursor, 0);
  EXPECT_GT(scrolls, 0); // events still run
  ds->EnableControls();
  EXPECT_EQ(data, 1);
  EXPECT_EQ(cursor, 1);
}

TEST(DataSet, SignalsReachTheReceiversConnectedAtEachMoment) {
  auto ds = sample();
  // Moves and edits with nobody listening, then with two receivers, then with
  // the one left after the other is disconnected.
  ds->First();
  ds->Next();
  int first = 0, second = 0, states = 0;
  const QMetaObject::Connection one =
      QObject::connect(ds.get(), &TZqClientDataSet::cursorMoved, [&first]() { ++first; });
  QObject::connect(ds.get(), &TZqClientDataSet::cursorMoved, [&second]() { ++second; });
  QObject::connect(ds.get(), &TZqClientDataSet::stateChanged, [&states]() { ++states; });
  ds->Next();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  QObject::disconnect(one);
  ds->Next();
  ds->Edit();
  ds->Post();
  EXPECT_EQ(first, 1);
  EXPECT_GE(second, 2);
  EXPECT_EQ(states, 2);
  // A receiver destroyed with its context stops receiving, the others go on.
  auto context = std::make_unique<QObject>();
  int gone = 0;
  QObject::connect(ds.get(), &TZqClientDataSet::cursorMoved, context.get(), [&gone]() { ++gone; });
  ds->First();
  context.reset();
  const int before = second;
  ds->Next();
  EXPECT_EQ(gone, 1);
  EXPECT_EQ(second, before + 1);
}

TEST(DataSet, ItemModelShowsDisplayTextsAndEditsThroughTheDataSet) {
  auto ds = sample();
  ds->FieldByName(S("IMPORTO"))->Def().displayFormat = S("#,##0.00");
  ds->FieldByName(S("NOME"))->Def().displayLabel = S("Cognome");
  ds->FieldByName(S("ANNO"))->Def().visible = false;
  TZqDataSetModel *model = ds->Model();
  EXPECT_EQ(model->rowCount(), 5);
  EXPECT_EQ(model->columnCount(), 3);
  EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), S("Cognome"));
  EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), S("ID"));
  EXPECT_EQ(model->data(model->index(0, 2)).toString(), S("100,50"));
  EXPECT_EQ(model->data(model->index(2, 2)).toString(), QString());

  int posted = 0;
  ds->AfterPost = [&posted](TZqClientDataSet &) { ++posted; };
  EXPECT_TRUE(model->setData(model->index(3, 1), S("Marroni")));
  EXPECT_EQ(ds->State(), TZqDataSetState::Edit);
  EXPECT_EQ(model->data(model->index(3, 1)).toString(), S("Marroni")); // the edit shows before the post
  EXPECT_FALSE(model->setData(model->index(3, 0), S("x1")));           // refused by the field
  ds->CheckBrowseMode();
  EXPECT_EQ(posted, 1);
  EXPECT_EQ(ds->UpdateStatus(), TZqUpdateStatus::Modified);

  int reset = 0;
  QObject::connect(model, &QAbstractItemModel::modelReset, [&reset]() { ++reset; });
  ds->Append();
  ds->FieldByName(S("ID"))->SetAsInteger(6);
  ds->Post();
  EXPECT_EQ(model->rowCount(), 6);
  EXPECT_GE(reset, 1);
  ds->SetReadOnly(true);
  EXPECT_FALSE(model->flags(model->index(0, 1)) & Qt::ItemIsEditable);
}

// An amount typed, pasted or handed to a cell takes the range of the amount
// edits and is refused in their words; the figure that was there stays.
// A column order names the fields shown first; the others follow in the
// dataset's order, hidden ones stay out, and the order outlives a change of
// the visible fields.
TEST(DataSet, AColumnOrderPutsItsFieldsFirst) {
  auto ds = sample();
  TZqDataSetModel *model = ds->Model();
  auto titoli = [model] {
    QStringList out;
    for (int c = 0; c < model->columnCount(); ++c)
      out << model->headerData(c, Qt::Horizontal).toString();
    return out.join(u'|');
  };
  model->SetColumnOrder({S("anno"), S("IMPORTO"), S("NESSUNO")});
  EXPECT_EQ(titoli(), S("ANNO|IMPORTO|ID|NOME"));
  EXPECT_EQ(model->FieldOfColumn(0), ds->FieldByName(S("ANNO"))->Index());
  EXPECT_EQ(model->ColumnOfField(ds->FieldByName(S("ID"))->Index()), 2);
  ds->FieldByName(S("IMPORTO"))->Def().visible = false;
  emit ds->dataChanged();
  EXPECT_EQ(titoli(), S("ANNO|ID|NOME"));
  ds->FieldByName(S("IMPORTO"))->Def().visible = true;
  emit ds->dataChanged();
  EXPECT_EQ(titoli(), S("ANNO|IMPORTO|ID|NOME"));
  model->SetColumnOrder({});
  EXPECT_EQ(titoli(), S("ID|NOME|IMPORTO|ANNO"));
}

TEST(DataSet, AmountCellsRefuseWhatTheAmountEditsRefuse) {
  auto ds = sample();
  ds->FieldByName(S("IMPORTO"))->Def().displayLabel = S("Stipendio");
  TZqDataSetModel *model = ds->Model();
  const QModelIndex cell = model->index(0, model->ColumnOfField(ds->FieldByName(S("IMPORTO"))->Index()));
  const QString refusal = S("non valido per il campo \"Stipendio\": indicare un importo compreso tra "
                            "-1.000.000.000.000,00 e 1.000.000.000.000,00.");
  const struct {
    const char *what;
    QVariant value;
  } refused[] = {
      {"typed past the range", S("99.999.999.999.999,99")},
      {"typed just past it", S("1.000.000.000.000,01")},
      {"negative past it", S("-1000000000000.0001")},
      {"not an amount", S("dodici")},
      {"a double past it", 1e13},
      {"an amount past it", QVariant::fromValue(Currency::fromRaw(Currency::MaxPayRaw + 1))},
  };
  for (const auto &c : refused) {
    EXPECT_FALSE(model->setData(cell, c.value)) << c.what;
    EXPECT_TRUE(model->LastRefusal().endsWith(refusal)) << c.what << ": " << qPrintable(model->LastRefusal());
    if (c.value.typeId() == QMetaType::QString)
      EXPECT_TRUE(model->LastRefusal().startsWith(S("Valore \"%1\" ").arg(c.value.toString()))) << c.what;
    EXPECT_EQ(ds->FieldByName(S("IMPORTO"))->AsCurrency().toString(2), S("100.50")) << c.what;
  }
  const struct {
    QVariant value;
    const char *stored;
  } taken[] = {
      {S("1.000.000.000.000,00"), "1000000000000.0000"},
      {S("-999.999.999.999,9999"), "-999999999999.9999"},
      {S("12,5"), "12.5000"},
      {S(""), "0.0000"},
  };
  for (const auto &c : taken) {
    EXPECT_TRUE(model->setData(cell, c.value)) << qPrintable(model->LastRefusal());
    EXPECT_EQ(ds->FieldByName(S("IMPORTO"))->AsCurrency().toString(4), QLatin1String(c.stored));
  }
}

} // namespace

namespace {

// A date field holds the years 1 to 9999 and refuses the rest, at both edges.
TEST(DataSet, DateFieldsHoldYearsOneToNineThousandNineHundredNinetyNine) {
  TZqClientDataSet ds;
  ds.AddFieldDef(S("D"), TZqFieldType::Date);
  ds.CreateDataSet();
  const struct {
    QDate d;
    bool ok;
  } cases[] = {{QDate(1, 1, 1), true},
               {QDate(9999, 12, 31), true},
               {QDate(2025, 2, 28), true},
               {QDate(-1, 12, 31), false},
               {QDate(10000, 1, 1), false}};
  for (const auto &c : cases) {
    ds.Append();
    if (c.ok) {
      ds.FieldByName(S("D"))->SetAsDate(c.d);
      EXPECT_EQ(ds.FieldByName(S("D"))->AsDate(), c.d);
    } else {
      EXPECT_THROW(ds.FieldByName(S("D"))->SetAsDate(c.d), EZqError) << c.d.toJulianDay();
    }
    ds.Cancel();
  }
}

} // namespace

// An edit works on a copy of the record: what it assigned reads back before
// the post, another cursor sees the record unchanged until then, a cancel
// leaves it, and a post of an amount alone keeps the texts it did not touch.
TEST(DataSet, AnEditReadsWhatItAssignedAndOnlyThePostStoresIt) {
  auto ds = sample();
  TZqClientDataSet other;
  other.CloneCursor(ds.get());
  ds->Edit();
  ds->FieldByName(S("IMPORTO"))->SetAsCurrency(C("7.25"));
  ds->FieldByName(S("NOME"))->SetAsString(S("Gialli"));
  ds->FieldByName(S("ANNO"))->Clear();
  EXPECT_EQ(ds->FieldByName(S("IMPORTO"))->AsCurrency(), C("7.25"));
  EXPECT_EQ(ds->FieldByName(S("IMPORTO"))->Value().value<Currency>(), C("7.25"));
  EXPECT_EQ(ds->FieldByName(S("NOME"))->AsString(), S("Gialli"));
  EXPECT_TRUE(ds->FieldByName(S("ANNO"))->IsNull());
  EXPECT_EQ(other.FieldByName(S("IMPORTO"))->AsCurrency(), C("100.50"));
  EXPECT_EQ(other.FieldByName(S("NOME"))->AsString(), S("Rossi"));
  ds->Cancel();
  EXPECT_EQ(ds->FieldByName(S("IMPORTO"))->AsCurrency(), C("100.50"));
  EXPECT_EQ(ds->FieldByName(S("NOME"))->AsString(), S("Rossi"));
  EXPECT_EQ(ds->FieldByName(S("ANNO"))->AsInteger(), 2024);

  ds->Edit();
  ds->FieldByName(S("IMPORTO"))->SetAsCurrency(C("7.25"));
  ds->Post();
  EXPECT_EQ(other.FieldByName(S("IMPORTO"))->AsCurrency(), C("7.25"));
  EXPECT_EQ(other.FieldByName(S("NOME"))->AsString(), S("Rossi"));
  ds->Edit();
  ds->FieldByName(S("NOME"))->SetAsString(S("Gialli"));
  ds->FieldByName(S("ANNO"))->SetAsInteger(2026);
  ds->Post();
  EXPECT_EQ(other.FieldByName(S("NOME"))->AsString(), S("Gialli"));
  EXPECT_EQ(other.FieldByName(S("IMPORTO"))->AsCurrency(), C("7.25"));
  EXPECT_EQ(other.FieldByName(S("ANNO"))->AsInteger(), 2026);
  EXPECT_EQ(ds->ChangeCount(), 1);
  ds->CancelUpdates();
  EXPECT_EQ(ds->FieldByName(S("IMPORTO"))->AsCurrency(), C("100.50"));
  EXPECT_EQ(ds->FieldByName(S("NOME"))->AsString(), S("Rossi"));

  // A new record starts with every field null.
  ds->Append();
  ds->FieldByName(S("ID"))->SetAsInteger(9);
  for (const char *name : {"NOME", "IMPORTO", "ANNO"})
    EXPECT_TRUE(ds->FieldByName(S(name))->IsNull()) << name;
  ds->Post();
  for (const char *name : {"NOME", "IMPORTO", "ANNO"})
    EXPECT_TRUE(ds->FieldByName(S(name))->IsNull()) << name;
  EXPECT_EQ(ds->FieldByName(S("ID"))->AsInteger(), 9);
}

// A name written as a literal is found again after the fields are defined
// anew, and a raw text rewritten in place finds the field it now names, among
// more names than the look-up keeps by address.
TEST(DataSet, LiteralAndRawNamesFollowTheFieldsTheyName) {
  TZqClientDataSet ds;
  ds.AddFieldDef(S("A"), TZqFieldType::Integer);
  ds.AddFieldDef(S("IMPORTO"), TZqFieldType::Currency);
  const auto importo = [&ds] { return ds.FieldIndex(QStringLiteral("importo")); };
  EXPECT_EQ(importo(), 1);
  ds.ClearFieldDefs();
  ds.AddFieldDef(S("IMPORTO"), TZqFieldType::Currency);
  EXPECT_EQ(importo(), 0);
  ds.ClearFieldDefs();
  ds.AddFieldDef(S("B"), TZqFieldType::Integer);
  EXPECT_EQ(importo(), -1);
  ds.AddFieldDef(S("Importo"), TZqFieldType::Currency);
  EXPECT_EQ(importo(), 1);

  TZqClientDataSet many;
  constexpr int kNames = 700;
  std::vector<char16_t> texts; // "F0000", "F0001", ... one after the other
  for (int i = 0; i < kNames; ++i) {
    const QString name = QStringLiteral("F%1").arg(i, 4, 10, QLatin1Char('0'));
    many.AddFieldDef(name, TZqFieldType::Integer);
    texts.insert(texts.end(), name.utf16(), name.utf16() + name.size());
  }
  const auto raw = [&texts](int i) { return QString::fromRawData(reinterpret_cast<const QChar *>(&texts[i * 5]), 5); };
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < kNames; ++i)
      ASSERT_EQ(many.FieldIndex(raw(i)), i) << pass;
  const QString first = raw(0);
  EXPECT_EQ(many.FieldIndex(first), 0);
  std::copy_n(u"F0042", 5, texts.begin());
  EXPECT_EQ(many.FieldIndex(first), 42);
}

// The typed reads keep the block of the record they read until something
// changes it: after every kind of change (read first, so that the old block is
// known) they show the record the dataset is on now, also to a handler that
// reads at the move itself and to a filter that reads each record in turn.
TEST(DataSet, TypedReadsFollowEveryChangeOfTheRecordShown) {
  auto ds = sample();
  TZqClientDataSet clone;
  clone.CloneCursor(ds.get());
  TZqField *id = ds->FieldByName(S("ID"));
  TZqField *amount = ds->FieldByName(S("IMPORTO"));
  TZqField *year = ds->FieldByName(S("ANNO"));
  const auto seen = [&] {
    return QString(S("%1 %2 %3"))
        .arg(id->AsInteger())
        .arg(amount->IsNull() ? S("null") : amount->AsCurrency().toString())
        .arg(year->AsLargeInt());
  };
  QList<int> scrolled;
  ds->AfterScroll = [&](TZqClientDataSet &) { scrolled << id->AsInteger(); };
  QByteArray packet;
  const auto onClone = [&](int which, const std::function<void()> &change) {
    clone.Locate(S("ID"), which);
    change();
  };
  struct Step {
    const char *what;
    std::function<void()> change;
    const char *expected; // ID, IMPORTO, ANNO
  };
  const Step steps[] = {
      {"next", [&] { ds->Next(); }, "2 20.25 2025"},
      {"move by two", [&] { ds->MoveBy(2); }, "4 0.01 2025"},
      {"prior", [&] { ds->Prior(); }, "3 null 2024"},
      {"last", [&] { ds->Last(); }, "5 -5.00 2023"},
      {"first", [&] { ds->First(); }, "1 100.50 2024"},
      {"record number", [&] { ds->SetRecNo(3); }, "3 null 2024"},
      {"bookmark", [&] { ds->GotoBookmark(clone.GetBookmark()); }, "1 100.50 2024"},
      {"locate integer", [&] { ds->LocateInteger(ds->FieldIndex(S("ANNO")), 2023); }, "5 -5.00 2023"},
      {"locate", [&] { ds->Locate(S("ID"), 4); }, "4 0.01 2025"},
      {"edit",
       [&] {
         ds->Edit();
         amount->SetAsCurrency(C("7.25"));
       },
       "4 7.25 2025"},
      {"post", [&] { ds->Post(); }, "4 7.25 2025"},
      {"cancel",
       [&] {
         ds->Edit();
         year->SetAsInteger(1999);
         EXPECT_EQ(year->AsInteger(), 1999);
         ds->Cancel();
       },
       "4 7.25 2025"},
      {"insert", [&] { ds->Insert(); }, "0 null 0"},
      {"insert posted",
       [&] {
         id->SetAsInteger(6);
         year->SetAsInteger(2026);
         ds->Post();
       },
       "6 null 2026"},
      {"delete", [&] { ds->Delete(); }, "4 7.25 2025"},
      {"post through a clone",
       [&] {
         onClone(4, [&] {
           clone.Edit();
           clone.FieldByName(S("IMPORTO"))->SetAsCurrency(C("9"));
           clone.Post();
         });
       },
       "4 9.00 2025"},
      {"delete through a clone", [&] { onClone(4, [&] { clone.Delete(); }); }, "5 -5.00 2023"},
      // The record deleted comes back in its place, where the cursor stays.
      {"changes undone", [&] { ds->CancelUpdates(); }, "4 0.01 2025"},
      {"record undone",
       [&] {
         ds->Edit();
         amount->SetAsCurrency(C("1"));
         ds->Post();
         EXPECT_EQ(amount->AsCurrency(), C("1"));
         ds->RevertRecord();
       },
       "4 0.01 2025"},
      {"filter",
       [&] {
         ds->SetFilter(S("ANNO = 2024"));
         ds->SetFiltered(true);
       },
       "1 100.50 2024"},
      {"filter by handler",
       [&] {
         ds->SetFiltered(false);
         ds->Last();
         // Read record by record: the one shown (5) would let none pass.
         ds->OnFilterRecord = [&](TZqClientDataSet &) { return id->AsInteger() % 2 == 0; };
         ds->SetFilter(QString());
         ds->SetFiltered(true);
       },
       "2 20.25 2025"},
      {"index",
       [&] {
         ds->SetFiltered(false);
         ds->OnFilterRecord = nullptr;
         ds->AddIndex(S("D"), S("ID"), S("ID"));
         ds->SetIndexName(S("D"));
         ds->First();
       },
       "5 -5.00 2023"},
      {"range",
       [&] {
         ds->SetIndexFieldNames(S("ANNO;ID"));
         ds->SetRange({2025});
       },
       "2 20.25 2025"},
      {"close",
       [&] {
         ds->CancelRange();
         ds->SetIndexFieldNames(QString());
         packet = ds->SaveToBytes();
         ds->Close();
       },
       "0 null 0"},
      {"opened again", [&] { ds->LoadFromBytes(packet); }, "1 100.50 2024"},
      {"emptied", [&] { ds->EmptyDataSet(); }, "0 null 0"},
  };
  ds->First();
  for (const Step &step : steps) {
    (void)seen(); // the block of the record shown before the change
    scrolled.clear();
    step.change();
    EXPECT_EQ(seen(), S(step.expected)) << step.what;
    // A handler at the move read the record moved to.
    if (!scrolled.isEmpty() && ds->State() == TZqDataSetState::Browse && ds->Active() && !ds->IsEmpty())
      EXPECT_EQ(scrolled.last(), id->AsInteger()) << step.what;
  }
}

// A post with texts kept aside builds the record from the edit's block and
// those texts: the values not assigned, the variable ones after an assigned
// text above all (their places in the block move), must come out unchanged.
TEST(DataSet, APostWithTextsAssignedKeepsEveryOtherValueOfTheRecord) {
  TZqClientDataSet ds;
  ds.AddFieldDef(S("T1"), TZqFieldType::String, 20);
  ds.AddFieldDef(S("N"), TZqFieldType::Integer);
  ds.AddFieldDef(S("B"), TZqFieldType::Blob);
  ds.AddFieldDef(S("DT"), TZqFieldType::DateTime);
  ds.AddFieldDef(S("M"), TZqFieldType::Memo);
  ds.AddFieldDef(S("F"), TZqFieldType::Boolean);
  ds.AddFieldDef(S("C"), TZqFieldType::Currency);
  ds.AddFieldDef(S("T2"), TZqFieldType::String, 20);
  ds.AddFieldDef(S("D"), TZqFieldType::Date);
  ds.CreateDataSet();
  const QDateTime when(QDate(2025, 3, 17), QTime(10, 30, 15));
  const QByteArray bytes("abc"); // odd: the text after it starts on a padding byte
  ds.Append();
  ds.FieldByName(S("T1"))->SetAsString(S("primo"));
  ds.FieldByName(S("N"))->SetAsInteger(7);
  ds.FieldByName(S("B"))->SetValue(bytes);
  ds.FieldByName(S("DT"))->SetAsDateTime(when);
  ds.FieldByName(S("M"))->SetAsString(S("nota lunga"));
  ds.FieldByName(S("F"))->SetAsBoolean(true);
  ds.FieldByName(S("C"))->SetAsCurrency(C("12.34"));
  ds.FieldByName(S("T2"))->SetAsString(S("ultimo"));
  ds.Post();

  struct Step {
    const char *what;
    std::function<void()> assign;
    const char *t1, *m, *t2; // nullptr: null
    int n;
    const char *c;
  };
  const Step steps[] = {
      {"a longer first text, the memo cleared, figures changed",
       [&] {
         ds.FieldByName(S("T1"))->SetAsString(S("primo, più lungo"));
         ds.FieldByName(S("M"))->Clear();
         ds.FieldByName(S("N"))->SetAsInteger(-3);
         ds.FieldByName(S("C"))->SetAsCurrency(C("-0.01"));
       },
       "primo, più lungo", nullptr, "ultimo", -3, "-0.01"},
      {"only the last text", [&] { ds.FieldByName(S("T2"))->SetAsString(S("")); }, "primo, più lungo", nullptr, "", -3,
       "-0.01"},
      {"the memo back, a figure only after it",
       [&] {
         ds.FieldByName(S("M"))->SetAsString(S("x"));
         ds.FieldByName(S("N"))->SetAsInteger(0);
       },
       "primo, più lungo", "x", "", 0, "-0.01"},
  };
  for (const Step &step : steps) {
    ds.Edit();
    step.assign();
    ds.Post();
    const auto text = [&](const char *name) {
      const TZqField *f = ds.FieldByName(S(name));
      return f->IsNull() ? QString(S("<null>")) : f->AsString();
    };
    EXPECT_EQ(text("T1"), step.t1 ? S(step.t1) : S("<null>")) << step.what;
    EXPECT_EQ(text("M"), step.m ? S(step.m) : S("<null>")) << step.what;
    EXPECT_EQ(text("T2"), step.t2 ? S(step.t2) : S("<null>")) << step.what;
    EXPECT_EQ(ds.FieldByName(S("N"))->AsInteger(), step.n) << step.what;
    EXPECT_EQ(ds.FieldByName(S("C"))->AsCurrency(), C(step.c)) << step.what;
    EXPECT_EQ(ds.FieldByName(S("B"))->AsBlob(), bytes) << step.what;
    EXPECT_EQ(ds.FieldByName(S("DT"))->AsDateTime(), when) << step.what;
    EXPECT_TRUE(ds.FieldByName(S("F"))->AsBoolean()) << step.what;
    EXPECT_TRUE(ds.FieldByName(S("D"))->IsNull()) << step.what;
  }
}

} // namespace data_set_test

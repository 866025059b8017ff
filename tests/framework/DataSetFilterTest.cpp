#include "ZqDataSet.h"
#include "ZqExceptions.h"

#include <gtest/gtest.h>

namespace data_set_filter_test {

namespace {

QString S(const char *s) {
  return QString::fromUtf8(s);
}

// ID, NOME, IMPORTO (currency), DATA (date), FLAG (boolean), PESO (float), ANNO (integer)
std::unique_ptr<TZqClientDataSet> people() {
  auto ds = std::make_unique<TZqClientDataSet>();
  ds->AddFieldDef(S("ID"), TZqFieldType::Integer);
  ds->AddFieldDef(S("NOME"), TZqFieldType::String, 30);
  ds->AddFieldDef(S("IMPORTO"), TZqFieldType::Currency);
  ds->AddFieldDef(S("DATA"), TZqFieldType::Date);
  ds->AddFieldDef(S("FLAG"), TZqFieldType::Boolean);
  ds->AddFieldDef(S("PESO"), TZqFieldType::Float);
  ds->AddFieldDef(S("ANNO"), TZqFieldType::Integer);
  ds->CreateDataSet();
  struct R {
    int id;
    const char *nome, *importo, *data;
    int flag; // -1 null
    double peso;
    int anno;
  } rows[] = {
      {1, "Rossi Mario", "1500.00", "2025-01-15", 1, 70.5, 2025},
      {2, "D'Angelo", "99.9999", "2024-12-31", 0, 0.1, 2024},
      {3, "rossini", nullptr, nullptr, -1, 80, 2025},
      {4, "Bianchi", "-10", "2025-03-01", 1, 0.3, 2023},
      {5, "", "0", "2025-01-15", 0, -1, 2025},
  };
  for (const R &r : rows) {
    ds->Append();
    ds->FieldByName(S("ID"))->SetAsInteger(r.id);
    ds->FieldByName(S("NOME"))->SetAsString(S(r.nome));
    if (r.importo)
      ds->FieldByName(S("IMPORTO"))->SetAsString(S(r.importo));
    if (r.data)
      ds->FieldByName(S("DATA"))->SetAsString(S(r.data));
    if (r.flag >= 0)
      ds->FieldByName(S("FLAG"))->SetAsBoolean(r.flag);
    ds->FieldByName(S("PESO"))->SetAsFloat(r.peso);
    ds->FieldByName(S("ANNO"))->SetAsInteger(r.anno);
    ds->Post();
  }
  return ds;
}

QList<int> visible(TZqClientDataSet &ds) {
  QList<int> out;
  for (ds.First(); !ds.Eof(); ds.Next())
    out << ds.FieldByName(S("ID"))->AsInteger();
  return out;
}

TEST(DataSetFilter, ExpressionsSelectTheRightRecords) {
  struct Case {
    const char *filter;
    QList<int> ids;
  } cases[] = {
      {"ID = 3", {3}},
      {"id <> 3", {1, 2, 4, 5}},
      {"ID != 3", {1, 2, 4, 5}},
      {"ID >= 4", {4, 5}},
      {"ID < 2 OR ID > 4", {1, 5}},
      {"ANNO = 2025 AND NOT ID = 1", {3, 5}},
      {"NOT (ANNO = 2025 OR ANNO = 2024)", {4}},
      {"(ID = 1 OR ID = 2) AND IMPORTO > 100", {1}},
      // Currency compared exactly, with numbers in any form.
      {"IMPORTO = 99.9999", {2}},
      {"IMPORTO > 99.9998 AND IMPORTO < 100", {2}},
      {"IMPORTO = '1500'", {1}},
      {"IMPORTO < 0", {4}},
      {"IMPORTO = -10", {4}},
      {"IMPORTO >= 0", {1, 2, 5}}, // null is neither >= 0 nor < 0
      {"IMPORTO <> 0", {1, 2, 4}},
      {"IMPORTO IS NULL", {3}},
      {"IMPORTO IS NOT NULL", {1, 2, 4, 5}},
      {"DATA IS NULL OR DATA < '2025-01-01'", {2, 3}},
      {"DATA = '2025-01-15'", {1, 5}},
      {"DATA >= '15/01/2025'", {1, 4, 5}},
      {"DATA > '2025-01-15 00:00:01'", {4}},
      // Texts: quotes doubled, LIKE with prefix, infix, suffix and single characters.
      {"NOME = 'D''Angelo'", {2}},
      {"NOME LIKE 'Ross%'", {1}},
      {"NOME LIKE '%ross%'", {3}},
      {"NOME LIKE '%i'", {3, 4}},
      {"NOME LIKE 'B_anchi'", {4}},
      {"NOME LIKE 'R%o'", {1}},
      {"NOME NOT LIKE 'R%'", {2, 3, 4, 5}},
      {"NOME = ''", {5}},
      {"NOME > 'C'", {1, 2, 3}},
      {"NOME IN ('Bianchi', 'rossini', 'x')", {3, 4}},
      {"ID IN (1, 5)", {1, 5}},
      {"ID NOT IN (1, 5)", {2, 3, 4}},
      {"ANNO IN ('2023')", {4}},
      // Booleans and floats.
      {"FLAG = 1", {1, 4}},
      {"FLAG = FALSE", {2, 5}},
      {"FLAG", {1, 4}},
      {"NOT FLAG", {2, 5}},
      {"PESO < 0.25", {2, 5}},
      {"PESO = 0.1", {2}},
      {"PESO > 1e1", {1, 3}},
      // Fields compared with fields, names in brackets, keywords in any case.
      {"[id] = 1 and [Anno] = 2025", {1}},
      {"ID < ANNO", {1, 2, 3, 4, 5}},
      {"ID = NULL", {}},
      {"TRUE", {1, 2, 3, 4, 5}},
      // The constant on the left, or in other units than the field's; a null
      // stays neither true nor false under NOT.
      {"3 > ID", {1, 2}},
      {"ID > 2.5", {3, 4, 5}},
      {"ID <= 2.0001", {1, 2}},
      {"-10 = IMPORTO", {4}},
      {"0 <> IMPORTO", {1, 2, 4}},
      {"NOT IMPORTO > 0", {4, 5}},
      {"IMPORTO < 100.5 AND 99.9999 <= IMPORTO", {2}},
      {"FLAG > 0.5", {1, 4}},
      {"'2025-01-15' <= DATA", {1, 4, 5}},
  };
  auto ds = people();
  ds->SetFiltered(true);
  for (const Case &c : cases) {
    ds->SetFilter(S(c.filter));
    EXPECT_EQ(visible(*ds), c.ids) << c.filter;
  }
  ds->SetFilterOptions(TZqClientDataSet::foCaseInsensitive);
  ds->SetFilter(S("NOME LIKE 'ross%'"));
  EXPECT_EQ(visible(*ds), QList<int>({1, 3}));
  ds->SetFilter(S("NOME = 'BIANCHI'"));
  EXPECT_EQ(visible(*ds), QList<int>({4}));
}

TEST(DataSetFilter, TextsThatDoNotParseAreRefusedQuotingThem) {
  const char *bad[] = {
      "ID =",
      "ID = 1 AND",
      "(ID = 1",
      "ID = 1)",
      "NOME = 'abc",
      "NESSUNO = 1",
      "ID == 1",
      "ID = 'x'",
      "DATA = 'ieri'",
      "NOME LIKE 5",
      "ID LIKE '1%'",
      "ID IN ()",
      "ID IN (1, NOME)",
      "ID IS 1",
      "ID = 1 ID = 2",
      "NOME = ID",
      "ID = 1 # 2",
      "",
      "   ",
      "'abc'",
      "NOT",
      "ID BETWEEN 1 AND 2",
      "12abc = 1",
      "[ID = 1",
      "ID IN 1",
  };
  auto ds = people();
  ds->SetFiltered(true);
  ds->SetFilter(S("ID = 2"));
  for (const char *text : bad) {
    try {
      ds->SetFilter(S(text));
      if (QString::fromUtf8(text).trimmed().isEmpty()) {
        EXPECT_EQ(ds->RecordCount(), 5); // an empty filter shows everything
        ds->SetFilter(S("ID = 2"));
        continue;
      }
      ADD_FAILURE() << "accepted: " << text;
    } catch (const EZqError &e) {
      EXPECT_TRUE(e.message().startsWith(S("Filtro non valido: \"") + S(text) + S("\""))) << e.what();
      // The filter in force stays.
      EXPECT_EQ(ds->Filter(), S("ID = 2"));
      EXPECT_EQ(visible(*ds), QList<int>({2}));
    }
  }
}

TEST(DataSetFilter, NestingPastAFixedDepthIsRefusedNotAStackOverflow) {
  auto ds = people();
  ds->SetFiltered(true);
  ds->SetFilter(QString(200, QLatin1Char('(')) + S("ID = 2") + QString(200, QLatin1Char(')')));
  EXPECT_EQ(visible(*ds), QList<int>({2}));
  ds->SetFilter(S("NOT ").repeated(200) + S("ID = 2"));
  EXPECT_EQ(visible(*ds), QList<int>({2}));
  const QString deep[] = {
      QString(201, QLatin1Char('(')) + S("ID = 2") + QString(201, QLatin1Char(')')),
      QString(12000, QLatin1Char('(')) + S("ID = 2") + QString(12000, QLatin1Char(')')),
      S("NOT ").repeated(12000) + S("ID = 2"),
  };
  for (const QString &text : deep) {
    try {
      ds->SetFilter(text);
      ADD_FAILURE() << "accepted: " << text.left(40).toStdString();
    } catch (const EZqError &e) {
      EXPECT_TRUE(e.message().startsWith(S("Filtro non valido: \"") + text.left(20)))
          << e.message().left(80).toStdString();
      EXPECT_TRUE(e.message().contains(S("condizioni annidate oltre 200 livelli")))
          << e.message().right(80).toStdString();
      EXPECT_EQ(visible(*ds), QList<int>({2})); // the filter in force stays
    }
  }
}

TEST(DataSetFilter, FilterFollowsEditsAndCombinesWithTheCallback) {
  auto ds = people();
  ds->SetFilter(S("ANNO = 2025"));
  ds->SetFiltered(true);
  EXPECT_EQ(visible(*ds), QList<int>({1, 3, 5}));
  ds->First();
  ds->Edit();
  ds->FieldByName(S("ANNO"))->SetAsInteger(2020);
  ds->Post(); // the record leaves the view; the cursor goes to the next one
  EXPECT_EQ(ds->FieldByName(S("ID"))->AsInteger(), 3);
  EXPECT_EQ(ds->RecordCount(), 2);
  ds->Append();
  ds->FieldByName(S("ID"))->SetAsInteger(6);
  ds->FieldByName(S("ANNO"))->SetAsInteger(2025);
  ds->Post();
  EXPECT_EQ(visible(*ds), QList<int>({3, 5, 6}));
  ds->OnFilterRecord = [](TZqClientDataSet &d) { return d.FieldByName(S("ID"))->AsInteger() != 5; };
  ds->SetFilter(S("ANNO = 2025"));
  EXPECT_EQ(visible(*ds), QList<int>({3, 6}));
  ds->SetFiltered(false);
  EXPECT_EQ(ds->RecordCount(), 6);
}

} // namespace

// The same text over datasets whose fields sit in another order or have
// another type must read each dataset's own fields, also when the text was
// already used elsewhere.
TEST(DataSetFilter, OneTextOverDatasetsOfDifferentStructure) {
  auto a = people();
  a->SetFilter(S("ANNO = 2025 AND NOME LIKE 'Ross%'"));
  a->SetFiltered(true);
  EXPECT_EQ(visible(*a), QList<int>({1}));

  TZqClientDataSet b; // the same names, in another order
  b.AddFieldDef(S("NOME"), TZqFieldType::String, 30);
  b.AddFieldDef(S("ANNO"), TZqFieldType::Integer);
  b.AddFieldDef(S("ID"), TZqFieldType::Integer);
  b.CreateDataSet();
  const struct {
    const char *nome;
    int anno, id;
  } rows[] = {{"Rossi", 2024, 10}, {"Rossetti", 2025, 11}, {"Verdi", 2025, 12}};
  for (const auto &r : rows) {
    b.Append();
    b.Fields(0)->SetAsString(S(r.nome));
    b.Fields(1)->SetAsInteger(r.anno);
    b.Fields(2)->SetAsInteger(r.id);
    b.Post();
  }
  b.SetFilter(S("ANNO = 2025 AND NOME LIKE 'Ross%'"));
  b.SetFiltered(true);
  EXPECT_EQ(visible(b), QList<int>({11}));

  TZqClientDataSet c; // ANNO as text: the comparison becomes a text one
  c.AddFieldDef(S("ID"), TZqFieldType::Integer);
  c.AddFieldDef(S("NOME"), TZqFieldType::String, 30);
  c.AddFieldDef(S("ANNO"), TZqFieldType::String, 4);
  c.CreateDataSet();
  c.SetFilter(S("ANNO = '2025'"));
  EXPECT_THROW(c.SetFilter(S("ANNO = 2025 AND NOME LIKE 'Ross%' AND PESO > 1")), EZqError);
  EXPECT_THROW(b.SetFilter(S("ANNO = 2025 AND NOME LIKE 'Ross%' AND PESO > 1")), EZqError);
  a->SetFilter(S("ANNO = 2025 AND NOME LIKE 'Ross%' AND PESO > 1"));
  EXPECT_EQ(visible(*a), QList<int>({1}));

  // A dataset whose fields are defined again gets its filter read anew.
  b.Close();
  b.ClearFieldDefs();
  b.AddFieldDef(S("ID"), TZqFieldType::Integer);
  b.AddFieldDef(S("ANNO"), TZqFieldType::Integer);
  b.AddFieldDef(S("NOME"), TZqFieldType::String, 30);
  b.SetFilter(S("ANNO = 2025 AND NOME LIKE 'Ross%'"));
  b.CreateDataSet();
  b.Append();
  b.Fields(0)->SetAsInteger(20);
  b.Fields(1)->SetAsInteger(2025);
  b.Fields(2)->SetAsString(S("Rossi"));
  b.Post();
  b.Append();
  b.Fields(0)->SetAsInteger(21);
  b.Fields(1)->SetAsInteger(2024);
  b.Fields(2)->SetAsString(S("Rossi"));
  b.Post();
  EXPECT_EQ(visible(b), QList<int>({20}));
}

TEST(DataSetFilter, FieldNamesIgnoreLetterCaseAndSurroundingSpaces) {
  TZqClientDataSet ds;
  ds.AddFieldDef(S("ElabServ"), TZqFieldType::Integer);
  ds.AddFieldDef(S("DAL"), TZqFieldType::Date);
  ds.AddFieldDef(S("Perché"), TZqFieldType::Integer);
  ds.CreateDataSet();
  const struct {
    const char *name;
    int index;
  } cases[] = {{"ElabServ", 0}, {"ELABSERV", 0}, {"elabserv", 0}, {" ElabServ ", 0}, {"dal", 1},
               {"Dal\t", 1},    {"PERCHÉ", 2},   {"perché", 2},   {"ElabSer", -1},   {"ElabServX", -1},
               {"", -1},        {"   ", -1},     {"PERCHE", -1}};
  for (const auto &c : cases) {
    EXPECT_EQ(ds.FieldIndex(S(c.name)), c.index) << c.name;
    EXPECT_EQ(ds.FindField(S(c.name)), c.index < 0 ? nullptr : ds.Fields(c.index)) << c.name;
  }
  EXPECT_THROW(ds.AddFieldDef(S("elabSERV"), TZqFieldType::Integer), EZqError);
}

TEST(DataSetFilter, RecordMatchesAsksTheCurrentRecordWithoutFilteringTheDataSet) {
  auto ds = people();
  // The texts a lookup asks in turn over the same records: each picks the
  // records the same filter shows, and the dataset keeps all of them in view.
  const char *texts[] = {"ANNO = 2025",     "ANNO <> 2025", "IMPORTO > 99.9998 AND IMPORTO < 100",
                         "IMPORTO IS NULL", "ANNO = 2025",  "NOME LIKE 'Ross%'"};
  for (const char *text : texts) {
    QList<int> matched;
    for (ds->First(); !ds->Eof(); ds->Next())
      if (ds->RecordMatches(S(text)))
        matched << ds->FieldByName(S("ID"))->AsInteger();
    ds->SetFilter(S(text));
    ds->SetFiltered(true);
    EXPECT_EQ(matched, visible(*ds)) << text;
    ds->SetFiltered(false);
    EXPECT_EQ(ds->RecordCount(), 5) << text;
  }
  // A record in edit answers with what is stored until it is posted.
  ds->First();
  ds->Edit();
  ds->FieldByName(S("ANNO"))->SetAsInteger(1999);
  EXPECT_TRUE(ds->RecordMatches(S("ANNO = 2025")));
  ds->Post();
  EXPECT_FALSE(ds->RecordMatches(S("ANNO = 2025")));
  EXPECT_THROW(ds->RecordMatches(S("ANNO = = 1")), EZqError);
  EXPECT_THROW(ds->RecordMatches(S("NESSUNO = 1")), EZqError);
  // The same text over the dataset rebuilt on other fields reads the new ones.
  ds->SetFilter(QString());
  ds->Close();
  ds->ClearFieldDefs();
  ds->AddFieldDef(S("NOTE"), TZqFieldType::String, 10);
  ds->AddFieldDef(S("ANNO"), TZqFieldType::Integer);
  ds->CreateDataSet();
  EXPECT_FALSE(ds->RecordMatches(S("ANNO = 2025"))); // no record
  ds->Append();
  ds->FieldByName(S("NOTE"))->SetAsString(S("x"));
  ds->FieldByName(S("ANNO"))->SetAsInteger(2025);
  ds->Post();
  EXPECT_TRUE(ds->RecordMatches(S("ANNO = 2025")));
}

} // namespace data_set_filter_test

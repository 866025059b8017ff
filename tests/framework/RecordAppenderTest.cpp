#include "TestMoney.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqRecordAppender.h"

#include <gtest/gtest.h>

namespace record_appender_test {

namespace {

QString S(const char *s) {
  return QString::fromUtf8(s);
}

// A field of every kind, a required key and a short text.
std::unique_ptr<TZqClientDataSet> makeDataSet() {
  auto ds = std::make_unique<TZqClientDataSet>();
  ds->AddFieldDef(S("ID"), TZqFieldType::Integer, 0, true);
  ds->AddFieldDef(S("NOME"), TZqFieldType::String, 5);
  ds->AddFieldDef(S("GRANDE"), TZqFieldType::LargeInt);
  ds->AddFieldDef(S("IMPORTO"), TZqFieldType::Currency);
  ds->AddFieldDef(S("ORE"), TZqFieldType::Float);
  ds->AddFieldDef(S("DAL"), TZqFieldType::Date);
  ds->AddFieldDef(S("QUANDO"), TZqFieldType::DateTime);
  ds->AddFieldDef(S("ATTIVO"), TZqFieldType::Boolean);
  ds->AddFieldDef(S("NOTE"), TZqFieldType::Memo);
  ds->AddFieldDef(S("DATI"), TZqFieldType::Blob);
  ds->AddFieldDef(S("COD"), TZqFieldType::String, 2);
  ds->CreateDataSet();
  return ds;
}

struct Riga {
  int id;
  const char *nome; // nullptr: left null
  QVariant grande, importo, ore, dal, quando, attivo, note, dati;
  const char *cod;
};

// Odd text lengths before a text, nulls between texts, numbers given as text,
// a date as text: what the storage lays out and converts.
const Riga kRighe[] = {
    {3, "abc", qlonglong(1) << 40, QVariant::fromValue(paveno::test::Money("12.34")), 1.5, QDate(2025, 3, 1),
     QDateTime(QDate(2025, 3, 1), QTime(8, 30)), true, S("nota lunga"), QByteArray("\x01\x02\x03", 3), "X"},
    {1, nullptr, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), "AB"},
    {2, "", S("17"), S("0.5"), S("2,25"), S("01/09/2024"), QVariant(), false, S(""), QByteArray(), nullptr},
};

void scriviConPost(TZqClientDataSet &ds, const Riga &r) {
  ds.Append();
  ds.FieldByName(S("ID"))->SetAsInteger(r.id);
  if (r.nome)
    ds.FieldByName(S("NOME"))->SetAsString(S(r.nome));
  ds.FieldByName(S("GRANDE"))->SetValue(r.grande);
  ds.FieldByName(S("IMPORTO"))->SetValue(r.importo);
  ds.FieldByName(S("ORE"))->SetValue(r.ore);
  ds.FieldByName(S("DAL"))->SetValue(r.dal);
  ds.FieldByName(S("QUANDO"))->SetValue(r.quando);
  ds.FieldByName(S("ATTIVO"))->SetValue(r.attivo);
  ds.FieldByName(S("NOTE"))->SetValue(r.note);
  ds.FieldByName(S("DATI"))->SetValue(r.dati);
  if (r.cod)
    ds.FieldByName(S("COD"))->SetAsString(S(r.cod));
  ds.Post();
}

void scriviConAppender(TZqClientDataSet &ds, TZqRecordAppender &a, const Riga &r) {
  a.Append();
  a.SetInteger(ds.FieldByName(S("ID")), r.id);
  if (r.nome)
    a.SetString(ds.FieldByName(S("NOME")), S(r.nome));
  a.SetValue(ds.FieldByName(S("GRANDE")), r.grande);
  a.SetValue(ds.FieldByName(S("IMPORTO")), r.importo);
  a.SetValue(ds.FieldByName(S("ORE")), r.ore);
  if (r.dal.metaType().id() == QMetaType::QDate)
    a.SetDate(ds.FieldByName(S("DAL")), r.dal.toDate());
  else
    a.SetValue(ds.FieldByName(S("DAL")), r.dal);
  a.SetValue(ds.FieldByName(S("QUANDO")), r.quando);
  a.SetValue(ds.FieldByName(S("ATTIVO")), r.attivo);
  a.SetValue(ds.FieldByName(S("NOTE")), r.note);
  a.SetValue(ds.FieldByName(S("DATI")), r.dati);
  if (r.cod)
    a.SetString(ds.FieldByName(S("COD")), S(r.cod));
  a.Post();
}

// Every field of every record in the cursor's order, and where it stands.
QStringList contenuto(TZqClientDataSet &ds) {
  QStringList out;
  out << QStringLiteral("recno %1 of %2, changes %3").arg(ds.RecNo()).arg(ds.RecordCount()).arg(ds.ChangeCount());
  const TZqBookmark b = ds.GetBookmark();
  for (ds.First(); !ds.Eof(); ds.Next()) {
    QStringList campi;
    for (int i = 0; i < ds.FieldCount(); ++i)
      campi << (ds.Fields(i)->IsNull() ? S("<null>") : ds.Fields(i)->AsString());
    out << campi.join(QLatin1Char('|')) + (ds.UpdateStatus() == TZqUpdateStatus::Inserted ? S(" ins") : S(""));
  }
  ds.GotoBookmark(b);
  return out;
}

TEST(RecordAppender, StoresWhatAppendAndPostStore) {
  // Two existing records, an index and a filter on the dataset, a clone
  // cursor on its records: the view of each must take the new ones in place.
  for (const bool indice : {false, true}) {
    SCOPED_TRACE(indice ? "by NOME" : "insertion order");
    auto atteso = makeDataSet(), ds = makeDataSet();
    for (TZqClientDataSet *x : {atteso.get(), ds.get()}) {
      scriviConPost(*x, {9, "zz", {}, {}, {}, {}, {}, {}, {}, {}, nullptr});
      scriviConPost(*x, {8, "b", {}, {}, {}, {}, {}, {}, {}, {}, nullptr});
      x->MergeChangeLog();
      if (indice)
        x->SetIndexFieldNames(S("NOME;ID"));
      x->SetFilter(S("ID <> 2"));
      x->SetFiltered(true);
    }
    TZqClientDataSet clone;
    clone.CloneCursor(ds.get());
    clone.SetIndexFieldNames(S("ID"));
    int segnali = 0;
    QObject::connect(ds.get(), &TZqClientDataSet::dataChanged, [&segnali] { ++segnali; });
    for (const Riga &r : kRighe)
      scriviConPost(*atteso, r);
    {
      TZqRecordAppender a(*ds);
      EXPECT_TRUE(a.Direct());
      for (const Riga &r : kRighe)
        scriviConAppender(*ds, a, r);
      a.Finish();
    }
    EXPECT_EQ(contenuto(*ds), contenuto(*atteso));
    EXPECT_EQ(ds->State(), TZqDataSetState::Browse);
    EXPECT_EQ(segnali, 1); // once for the batch
    QList<int> ordine;
    for (clone.First(); !clone.Eof(); clone.Next())
      ordine << clone.FieldByName(S("ID"))->AsInteger();
    EXPECT_EQ(ordine, QList<int>({1, 2, 3, 8, 9}));
    // The change log undoes them like any insert.
    ds->CancelUpdates();
    EXPECT_EQ(ds->RecordCount(), 2);
  }
}

TEST(RecordAppender, RefusesWhatTheFieldsRefuse) {
  auto ds = makeDataSet();
  ds->FieldByName(S("COD"))->Def().readOnly = true;
  struct Caso {
    const char *nome;
    std::function<void(TZqRecordAppender &)> scrivi;
    const char *errore;
  };
  const Caso casi[] = {
      {"text too long", [&](TZqRecordAppender &a) { a.SetString(ds->FieldByName(S("NOME")), S("sei ca")); },
       "Testo troppo lungo per il campo 'NOME': al massimo 5 caratteri"},
      {"text into a number", [&](TZqRecordAppender &a) { a.SetValue(ds->FieldByName(S("GRANDE")), S("dodici")); },
       "Valore \"dodici\" non valido per il campo 'GRANDE'"},
      {"read-only field", [&](TZqRecordAppender &a) { a.SetString(ds->FieldByName(S("COD")), S("A")); },
       "Il campo 'COD' non può essere modificato"},
      {"required field missing", [&](TZqRecordAppender &a) { a.Post(); }, "Campo 'ID' obbligatorio"},
  };
  for (const Caso &c : casi) {
    SCOPED_TRACE(c.nome);
    ds->EmptyDataSet();
    try {
      TZqRecordAppender a(*ds);
      a.Append();
      a.SetInteger(ds->FieldByName(S("ID")), 1);
      a.Post();
      a.Append();
      c.scrivi(a);
      a.Post();
      ADD_FAILURE() << "no error";
    } catch (const EZqError &e) {
      EXPECT_EQ(e.message(), S(c.errore));
    }
    // The record stored before the error stays, the one being built is gone.
    EXPECT_EQ(ds->RecordCount(), 1);
    EXPECT_EQ(ds->RecNo(), 1);
    EXPECT_EQ(ds->State(), TZqDataSetState::Browse);
  }
}

TEST(RecordAppender, DataSetWithEventsGetsEveryRecordThroughPost) {
  auto ds = makeDataSet();
  int posted = 0;
  ds->AfterPost = [&posted](TZqClientDataSet &) { ++posted; };
  {
    TZqRecordAppender a(*ds);
    EXPECT_FALSE(a.Direct());
    for (const Riga &r : kRighe)
      scriviConAppender(*ds, a, r);
    a.Finish();
  }
  EXPECT_EQ(posted, 3);
  auto atteso = makeDataSet();
  for (const Riga &r : kRighe)
    scriviConPost(*atteso, r);
  EXPECT_EQ(contenuto(*ds), contenuto(*atteso));
}

} // namespace

} // namespace record_appender_test

#include "ZqDataPacket.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace data_packet_test {

namespace {

QString S(const char *s) {
  return QString::fromUtf8(s);
}

// One field of every type; rows with extreme values, awkward texts and nulls.
std::unique_ptr<TZqClientDataSet> everyType() {
  auto ds = std::make_unique<TZqClientDataSet>();
  ds->AddFieldDef(S("I"), TZqFieldType::Integer, 0, true);
  ds->AddFieldDef(S("L"), TZqFieldType::LargeInt);
  ds->AddFieldDef(S("C"), TZqFieldType::Currency);
  ds->AddFieldDef(S("F"), TZqFieldType::Float);
  ds->AddFieldDef(S("S"), TZqFieldType::String, 40);
  ds->AddFieldDef(S("D"), TZqFieldType::Date);
  ds->AddFieldDef(S("T"), TZqFieldType::DateTime);
  ds->AddFieldDef(S("B"), TZqFieldType::Boolean);
  ds->AddFieldDef(S("M"), TZqFieldType::Memo);
  ds->AddFieldDef(S("X"), TZqFieldType::Blob);
  ds->CreateDataSet();
  QString lone;
  lone += QChar(char16_t(0xD800)); // a lone surrogate
  lone += S("z");
  const QList<QVariantList> rows = {
      {std::numeric_limits<int>::min(), std::numeric_limits<qlonglong>::max(),
       QVariant::fromValue(Currency::fromRaw(-922337203685477580LL)), 0.1, S("àèìòù \"<&>\" 'x'"), QDate(1900, 1, 1),
       QDateTime(QDate(2025, 2, 28), QTime(23, 59, 59, 999)), true, S("riga 1\r\nriga 2\ttab \x01 ctl"),
       QByteArray("\x00\xff\x10", 3)},
      {2147483647, qlonglong(-1), QVariant::fromValue(Currency::parse(S("1234.5678"))), -1.5e300, S("  spazi  "),
       QDate(2099, 12, 31), QDateTime(QDate(1970, 1, 1), QTime(0, 0)), false, lone + S(" 😀"), QByteArray()},
      {0, QVariant(), QVariant(), QVariant(), QString(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
      {7, 0, QVariant::fromValue(Currency()), std::numeric_limits<double>::infinity(), S(""), QVariant(), QVariant(),
       QVariant(), S(""), QByteArray("a")},
  };
  for (const QVariantList &row : rows) {
    ds->Append();
    for (int i = 0; i < row.size(); ++i)
      ds->Fields(i)->SetValue(row[i]);
    ds->Post();
  }
  ds->FieldByName(S("L"))->Def().readOnly = true; // an attribute the packet carries
  ds->First();
  return ds;
}

void expectSame(TZqClientDataSet &a, TZqClientDataSet &b) {
  ASSERT_EQ(a.FieldCount(), b.FieldCount());
  for (int i = 0; i < a.FieldCount(); ++i) {
    const TZqFieldDef &x = a.FieldDefs()[i], &y = b.FieldDefs()[i];
    EXPECT_EQ(x.name, y.name);
    EXPECT_EQ(x.type, y.type) << qPrintable(x.name);
    EXPECT_EQ(x.size, y.size) << qPrintable(x.name);
    EXPECT_EQ(x.required, y.required) << qPrintable(x.name);
    EXPECT_EQ(x.readOnly, y.readOnly) << qPrintable(x.name);
  }
  ASSERT_EQ(a.RecordCount(), b.RecordCount());
  for (int r = 0; r < a.RecordCount(); ++r)
    for (int i = 0; i < a.FieldCount(); ++i) {
      const QVariant x = a.ValueAt(r, i), y = b.ValueAt(r, i);
      EXPECT_EQ(x.isNull(), y.isNull()) << "row " << r << " field " << i;
      EXPECT_EQ(x, y) << "row " << r << " field " << i << ": " << qPrintable(x.toString()) << " / "
                      << qPrintable(y.toString());
    }
}

TEST(DataPacket, EveryTypeAndNullRoundTripsInBothForms) {
  auto ds = everyType();
  for (auto format : {TZqClientDataSet::PacketFormat::Binary, TZqClientDataSet::PacketFormat::Xml}) {
    const QByteArray bytes = ds->SaveToBytes(format);
    TZqClientDataSet back;
    back.LoadFromBytes(bytes);
    expectSame(*ds, back);
    // Text and empty text stay apart from null.
    EXPECT_FALSE(back.FieldByName(S("S"))->IsNull());
    back.Last();
    EXPECT_TRUE(back.FieldByName(S("S"))->AsString().isEmpty());
    EXPECT_FALSE(back.FieldByName(S("S"))->IsNull());
    EXPECT_TRUE(std::isinf(back.FieldByName(S("F"))->AsFloat()));
    EXPECT_EQ(back.SaveToBytes(format), bytes) << "a second save gives the same bytes";
  }
}

TEST(DataPacket, SavingMergesTheChangeLogAndAFailedLoadChangesNothing) {
  QTemporaryDir dir;
  auto ds = everyType();
  ds->Edit();
  ds->FieldByName(S("I"))->SetAsInteger(5);
  ds->Post();
  ASSERT_EQ(ds->ChangeCount(), 4); // four inserts, the edit of one of them included
  const QString file = dir.filePath(S("tab.cds"));
  ds->SaveToFile(file);
  EXPECT_EQ(ds->ChangeCount(), 0);

  TZqClientDataSet back;
  back.LoadFromFile(file);
  EXPECT_EQ(back.FieldByName(S("I"))->AsInteger(), 5);
  // The XML form is read from a file too.
  const QString xml = dir.filePath(S("tab.xml"));
  ds->SaveToFile(xml, TZqClientDataSet::PacketFormat::Xml);
  back.LoadFromFile(xml);
  expectSame(*ds, back);

  // A bad file leaves the dataset as it was.
  back.Last();
  QFile f(dir.filePath(S("bad.cds")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray::fromHex("9619E0BD01000000"));
  f.close();
  try {
    back.LoadFromFile(f.fileName());
    FAIL();
  } catch (const EZqError &e) {
    EXPECT_TRUE(e.message().startsWith(S("File \"%1\" non valido: ").arg(f.fileName()))) << e.what();
  }
  EXPECT_TRUE(back.Active());
  EXPECT_EQ(back.RecordCount(), 4);
  EXPECT_EQ(back.RecNo(), 4);
  EXPECT_THROW(back.LoadFromFile(dir.filePath(S("manca.cds"))), EZqError);
  EXPECT_THROW(ds->SaveToFile(dir.filePath(S("nessuna/cartella/x.cds"))), EZqError);
}

// The municipal-surcharge packet, byte for byte as the carrier program writes it.
QByteArray surchargePacket() {
  QByteArray b = QByteArray::fromHex("9619E0BD"
                                     "01000000"
                                     "18000000"
                                     "0300"
                                     "02000000"
                                     "03000000"
                                     "6900");
  b += QByteArray::fromHex("04") + "anno" +
       QByteArray::fromHex("0400"
                           "0100"
                           "0200"
                           "0000");
  b += QByteArray::fromHex("10") + "CODICE_CATASTALE" +
       QByteArray::fromHex("0200"
                           "4A00"
                           "0000"
                           "0100") +
       QByteArray::fromHex("05") + "WIDTH" +
       QByteArray::fromHex("0200"
                           "0200"
                           "FE01");
  b += QByteArray::fromHex("08") + "ALIQUOTA" +
       QByteArray::fromHex("0200"
                           "4A00"
                           "0000"
                           "0100") +
       QByteArray::fromHex("05") + "WIDTH" +
       QByteArray::fromHex("0200"
                           "0200"
                           "FE01");
  b += QByteArray::fromHex("0000");
  b += QByteArray::fromHex("00"
                           "00"
                           "D6070000"
                           "0800"
                           "4100300030003100"
                           "0600"
                           "30002C003400");
  b += QByteArray::fromHex("00"
                           "00"
                           "D7070000"
                           "0800"
                           "4C00380039003400"
                           "0600"
                           "30002C003800");
  return b;
}

TEST(DataPacket, TheSurchargeTableLayoutIsWrittenAndReadByteForByte) {
  const QByteArray expected = surchargePacket();
  ASSERT_EQ(expected.size(), 153); // 105 of header + 2 records of 24 bytes
  TZqClientDataSet ds;
  TZqFieldDef anno;
  anno.name = S("anno");
  anno.type = TZqFieldType::Integer;
  ds.AddFieldDef(anno);
  ds.AddFieldDef(S("CODICE_CATASTALE"), TZqFieldType::String, 255);
  ds.AddFieldDef(S("ALIQUOTA"), TZqFieldType::String, 255);
  ds.CreateDataSet();
  for (auto [year, code, rate] : {std::tuple{2006, "A001", "0,4"}, {2007, "L894", "0,8"}}) {
    ds.Append();
    ds.FieldByName(S("ANNO"))->SetAsInteger(year);
    ds.FieldByName(S("codice_catastale"))->SetAsString(S(code));
    ds.FieldByName(S("ALIQUOTA"))->SetAsString(S(rate));
    ds.Post();
  }
  ds.FieldByName(S("anno"))->Def().readOnly = true;
  const QByteArray bytes = ds.SaveToBytes();
  EXPECT_EQ(quint8(bytes[22]) | (quint8(bytes[23]) << 8), 105);
  EXPECT_EQ(bytes.toHex(' '), expected.toHex(' '));

  TZqClientDataSet back;
  back.LoadFromBytes(expected, S("addcom.cds"));
  ASSERT_EQ(back.RecordCount(), 2);
  EXPECT_TRUE(back.FieldByName(S("anno"))->Def().readOnly);
  EXPECT_EQ(back.FieldByName(S("ALIQUOTA"))->Size(), 255);
  back.Last();
  EXPECT_EQ(back.FieldByName(S("ANNO"))->AsInteger(), 2007);
  EXPECT_EQ(back.FieldByName(S("CODICE_CATASTALE"))->AsString(), S("L894"));
  EXPECT_EQ(back.FieldByName(S("ALIQUOTA"))->AsString(), S("0,8"));
}

QByteArray xmlField(const QByteArray &attributes) {
  return "<ZqDataPacket version=\"1\"><Fields><Field " + attributes + "/></Fields><Records/></ZqDataPacket>";
}

TEST(DataPacket, BadPacketsAreRefusedWithTheReason) {
  const QByteArray good = surchargePacket();
  auto patched = [&](int offset, const QByteArray &bytes) {
    QByteArray b = good;
    b.replace(offset, bytes.size(), bytes);
    return b;
  };
  struct Case {
    const char *what;
    QByteArray bytes;
    const char *reason;
  } cases[] = {
      {"empty", QByteArray(), "file vuoto"},
      {"signature", patched(0, QByteArray::fromHex("9619E0BE")), "formato non riconosciuto"},
      {"truncated", good.left(140), "troncati"},
      {"unknown type", patched(24 + 1 + 4 + 2, QByteArray::fromHex("6300")), "tipo di campo 99 sconosciuto"},
      {"header size", patched(22, QByteArray::fromHex("6A00")), "intestazione"},
      {"record count", patched(14, QByteArray::fromHex("03000000")), "troncati"},
      {"trailing bytes", good + QByteArray(1, 0), "in più"},
      {"status", patched(105, QByteArray::fromHex("04")), "stato"},
      {"odd text", patched(105 + 6, QByteArray::fromHex("0700")), ""},
      {"xml",
       QByteArray("<ZqDataPacket version=\"1\"><Fields><Field name=\"A\" type=\"Integer\"/></Fields>"
                  "<Records><Record><V>x</V></Record></Records></ZqDataPacket>"),
       "valore \"x\" non valido"},
      {"xml type",
       QByteArray("<ZqDataPacket version=\"1\"><Fields><Field name=\"A\" type=\"Money\"/></Fields>"
                  "<Records/></ZqDataPacket>"),
       "tipo di campo \"Money\""},
      {"xml values",
       QByteArray("<ZqDataPacket version=\"1\"><Fields><Field name=\"A\" type=\"Integer\"/></Fields>"
                  "<Records><Record><V>1</V><V>2</V></Record></Records></ZqDataPacket>"),
       "valori in più"},
      {"xml broken", QByteArray("<ZqDataPacket version=\"1\"><Fields>"), "fine inattesa del documento"},
      // Entities that grow a few hundred bytes into gigabytes: the reader's
      // limit stops them, and the office reads why in Italian.
      {"xml entities past the limit",
       QByteArray("<?xml version=\"1.0\"?><!DOCTYPE ZqDataPacket [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaa\">"
                  "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
                  "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">"
                  "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">]><ZqDataPacket version=\"1\"><Fields>"
                  "<Field name=\"A\" type=\"String\" size=\"10\"/></Fields><Records><Record><V>&f;</V></Record>"
                  "</Records></ZqDataPacket>"),
       "entità espansa oltre il limite"},
      // Found by the fuzzer: what the binary form cannot carry was read from XML, then could not be saved.
      {"xml name past 255 bytes",
       xmlField("name=\"" + QByteArray(128, 'x') + QByteArray(64, 'A').replace("A", "\xC3\xA8") +
                "\" type=\"Integer\""),
       "Nome di campo non valido per un pacchetto dati"},
      {"xml text past 65535 bytes", xmlField("name=\"S\" type=\"String\" size=\"32768\""),
       "troppo largo per un pacchetto dati"},
      // Found by the fuzzer: a name with control characters loaded, but could not be saved as XML.
      {"control characters in a name",
       QByteArray::fromBase64(
           "lhngvQEAAAAYAAAAAwACAAAAAwAAAGkABGFubm8EAAEAAgAAABAJAAAAQ0VfQ0FUQVNUQUxFAgBKAAAAAQAFV0lEVEgCAAIA/"
           "gEIQUxJUVVPVEECAEoAAAABAAVXSURUSAIAAgD+"
           "AQAAAADWBwAACABBADAAMAAxAAYAMAAsADQAAADXBwAACABMADgAOQA0AAYAMAAsADgA"),
       "nome di campo non valido"},
      // Found by the fuzzer: a date of the year -4707 loaded, but had no text form to save as XML.
      {"date out of range",
       QByteArray::fromBase64(
           "lhngvQEAAAAYAAAAAwACAAAAAwAAAGkABGFubm8EAAUArwAAABBDT0RJQ0Vfv7vvQVNUQUxFAgBKAAAAAQAFV0lEVEwCAAIA/"
           "gEIQUxJUVVPVEECAEoAAAABAAVXSURUSAIAAgD+AQAAAADWBwAACABBADAAMAAxAAYAMAAsADQAAADXBwAACAD//////////"
           "wYAMAAsADgA"),
       "data non valida"},
  };
  for (const Case &c : cases) {
    TZqClientDataSet ds;
    try {
      ds.LoadFromBytes(c.bytes, S("x.cds"));
      ADD_FAILURE() << "accepted: " << c.what;
    } catch (const EZqError &e) {
      EXPECT_TRUE(e.message().startsWith(S("File \"x.cds\" non valido: "))) << e.what();
      EXPECT_TRUE(e.message().contains(S(c.reason))) << c.what << ": " << e.what();
    }
    EXPECT_FALSE(ds.Active()) << c.what;
  }
}

// A file far larger than any packet the office is delivered is refused before
// it is read into memory: a sparse file of 150 MB takes no disk and, were it
// read, 150 MB of memory and the time to fill it.
TEST(DataPacket, AFileAboveTheLimitIsRefusedUnread) {
  QTemporaryDir dir;
  const QString big = dir.filePath(S("Addizionali.cds"));
  {
    QFile f(big);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.write(QByteArray(reinterpret_cast<const char *>(TZqDataPacket::Signature), 4)) == 4);
    ASSERT_TRUE(f.resize(150 * 1024 * 1024));
  }
  TZqClientDataSet ds;
  try {
    ds.LoadFromFile(big);
    ADD_FAILURE() << "accepted";
  } catch (const EZqError &e) {
    EXPECT_TRUE(e.message().contains(S("è troppo grande (150 MB)"))) << e.what();
    EXPECT_TRUE(e.message().contains(S("non supera i 100 MB"))) << e.what();
  }
  EXPECT_FALSE(ds.Active());
}

// Every truncation and thousands of random byte changes of a valid packet:
// the reader either loads a complete dataset or refuses with EZqError.
TEST(DataPacket, DamagedPacketsNeverCrashOrHalfLoad) {
  auto ds = everyType();
  for (auto format : {TZqClientDataSet::PacketFormat::Binary, TZqClientDataSet::PacketFormat::Xml}) {
    const QByteArray good = ds->SaveToBytes(format);
    int refused = 0;
    auto tryLoad = [&](const QByteArray &bytes) {
      TZqClientDataSet target;
      target.AddFieldDef(S("K"), TZqFieldType::Integer);
      target.CreateDataSet();
      try {
        target.LoadFromBytes(bytes, S("f"));
        EXPECT_TRUE(target.Active());
      } catch (const EZqError &) {
        ++refused;
        EXPECT_EQ(target.FieldCount(), 1); // the dataset kept its own structure
        EXPECT_TRUE(target.Active());
      }
    };
    for (int n = 0; n < good.size(); ++n)
      tryLoad(good.left(n));
    QRandomGenerator rng(20250101);
    for (int i = 0; i < 3000; ++i) {
      QByteArray b = good;
      const int flips = 1 + int(rng.bounded(3));
      for (int k = 0; k < flips; ++k)
        b[int(rng.bounded(quint32(b.size())))] = char(rng.bounded(256));
      tryLoad(b);
    }
    EXPECT_GE(refused, good.size() - 1);
  }
}

} // namespace

} // namespace data_packet_test

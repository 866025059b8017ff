// The F24 record builder on small layouts written by the tests: the value of
// one field in every format, the errors of a bad value or a bad layout, and
// the parts of the V record.
#include "MevCExcept.h"
#include "ZqCurrency.h"
#include "ZqDataSet.h"
#include "zunCF24Tracciato.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "QStringPrinter.h"

namespace {

// One layout row; empty texts are written as nulls.
struct Riga {
  int ord;
  int pos;
  int len;
  QString des;
  QString fieldName;
  QString valore;
  QString format;
  QString colType;
  QString parte = QString();
  int sez = 0;
  int righe = 0;
};

QVariant Testo(const QString &s) {
  return s.isEmpty() ? QVariant() : QVariant(s);
}

void ScriviTracciato(const QString &file, const QVector<Riga> &righe, bool conParti) {
  TZqClientDataSet ds;
  ds.AddFieldDef(QStringLiteral("Ord"), TZqFieldType::Integer);
  ds.AddFieldDef(QStringLiteral("Pos"), TZqFieldType::Integer);
  ds.AddFieldDef(QStringLiteral("Len"), TZqFieldType::Integer);
  ds.AddFieldDef(QStringLiteral("Des"), TZqFieldType::String, 100);
  ds.AddFieldDef(QStringLiteral("FieldName"), TZqFieldType::String, 40);
  ds.AddFieldDef(QStringLiteral("Valore"), TZqFieldType::String, 20);
  ds.AddFieldDef(QStringLiteral("Format"), TZqFieldType::String, 20);
  ds.AddFieldDef(QStringLiteral("ColType"), TZqFieldType::String, 2);
  if (conParti) {
    ds.AddFieldDef(QStringLiteral("Parte"), TZqFieldType::String, 1);
    ds.AddFieldDef(QStringLiteral("Sez"), TZqFieldType::Integer);
    ds.AddFieldDef(QStringLiteral("Righe"), TZqFieldType::Integer);
  }
  ds.CreateDataSet();
  for (const Riga &r : righe) {
    ds.Append();
    ds.FieldByName(QStringLiteral("Ord"))->SetAsInteger(r.ord);
    ds.FieldByName(QStringLiteral("Pos"))->SetAsInteger(r.pos);
    ds.FieldByName(QStringLiteral("Len"))->SetAsInteger(r.len);
    ds.FieldByName(QStringLiteral("Des"))->SetValue(Testo(r.des));
    ds.FieldByName(QStringLiteral("FieldName"))->SetValue(Testo(r.fieldName));
    ds.FieldByName(QStringLiteral("Valore"))->SetValue(Testo(r.valore));
    ds.FieldByName(QStringLiteral("Format"))->SetValue(Testo(r.format));
    ds.FieldByName(QStringLiteral("ColType"))->SetValue(Testo(r.colType));
    if (conParti) {
      ds.FieldByName(QStringLiteral("Parte"))->SetValue(Testo(r.parte));
      ds.FieldByName(QStringLiteral("Sez"))->SetAsInteger(r.sez);
      ds.FieldByName(QStringLiteral("Righe"))->SetAsInteger(r.righe);
    }
    ds.Post();
  }
  ds.SaveToFile(file, TZqClientDataSet::PacketFormat::Xml);
}

const QString FineRiga = QStringLiteral("\\n");

class F24TracciatoTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    F24SetCartellaTracciati(dir.path() + QLatin1Char('/'));
  }
  void TearDown() override { F24SetCartellaTracciati(QString()); }
  QString File(const QString &lettera) const { return dir.filePath(QStringLiteral("F24Tele_%1.XML").arg(lettera)); }

  // A layout of one field of width len, then the line end.
  void UnCampo(const QString &lettera, int len, const QString &fieldName, const QString &format, const QString &colType,
               const QString &valore = QString()) {
    ScriviTracciato(
        File(lettera),
        {{10, 1, len, QStringLiteral("Campo"), fieldName, valore, format, colType},
         {20, len + 1, 2, QStringLiteral("Fine riga"), QString(), FineRiga, QString(), QStringLiteral("AN")}},
        false);
  }

  QTemporaryDir dir;
};

// A source dataset with one field VAL of the given type and value (none: null).
std::unique_ptr<TZqClientDataSet> Sorgente(TZqFieldType tipo, const QVariant &valore, bool vuota = false) {
  auto ds = std::make_unique<TZqClientDataSet>();
  ds->AddFieldDef(QStringLiteral("VAL"), tipo, tipo == TZqFieldType::String ? 40 : 0);
  ds->CreateDataSet();
  if (!vuota) {
    ds->Append();
    ds->FieldByName(QStringLiteral("VAL"))->SetValue(valore);
    ds->Post();
  }
  return ds;
}

struct CasoValore {
  const char *nome;
  const char *colType;
  int len;
  const char *format;
  TZqFieldType tipo;
  QVariant valore;
  const char *atteso;
  const char *fieldName = "VAL";
  const char *costante = "";
  bool sorgenteVuota = false;
};

TEST_F(F24TracciatoTest, FormatsOneFieldByTypeAndFormat) {
  const QVariant cur = QVariant::fromValue(Currency::parse(QStringLiteral("12.345")));
  const CasoValore casi[] = {
      {"numeric zero-filled", "NU", 5, "", TZqFieldType::Integer, 12, "00012"},
      {"numeric text kept", "NU", 5, "", TZqFieldType::String, QStringLiteral("042"), "00042"},
      {"text blank-filled", "AN", 5, "", TZqFieldType::String, QStringLiteral("AB"), "AB   "},
      {"text cut", "AN", 5, "", TZqFieldType::String, QStringLiteral("ABCDEFG"), "ABCDE"},
      {"cents truncated", "NU", 6, "E0", TZqFieldType::Currency, cur, "001234"},
      {"cents of a float exact", "NU", 6, "E0", TZqFieldType::Float, 0.29, "000029"},
      {"cents of an integer", "NU", 6, "E0", TZqFieldType::Integer, 7, "000700"},
      {"first point to comma", "NU", 4, "E", TZqFieldType::String, QStringLiteral("12.5"), "12,5"},
      {"date of 8", "NU", 8, "D", TZqFieldType::Date, QDate(2024, 3, 5), "05032024"},
      {"date of 10", "AN", 10, "D", TZqFieldType::Date, QDate(2024, 3, 5), "05-03-2024"},
      {"empty date", "AN", 10, "D", TZqFieldType::Date, QVariant(), "          "},
      {"last day of a year", "NU", 8, "D", TZqFieldType::Date, QDate(1999, 12, 31), "31121999"},
      {"year of three digits", "AN", 10, "D", TZqFieldType::Date, QDate(987, 11, 2), "02-11-0987"},
      {"substring", "AN", 4, "COPY(@,3,4)", TZqFieldType::String, QStringLiteral("ABCDEFGH"), "CDEF"},
      {"two zeros in front", "AN", 6, "00", TZqFieldType::String, QStringLiteral("12"), "0012  "},
      {"no zeros on empty text", "AN", 3, "00", TZqFieldType::String, QStringLiteral(""), "   "},
      {"integer format", "AN", 2, "%.2d", TZqFieldType::String, QStringLiteral(" 3 "), "03"},
      {"zero-padded format", "AN", 5, "%04d", TZqFieldType::String, QStringLiteral("7"), "0007 "},
      {"left-aligned format", "AN", 6, "%-4d", TZqFieldType::String, QStringLiteral("-7"), "-7    "},
      {"negative zero-padded", "AN", 6, "%05d", TZqFieldType::String, QStringLiteral("-42"), "-0042 "},
      {"width and precision", "AN", 6, "%6.3d", TZqFieldType::String, QStringLiteral("-5"), "  -005"},
      {"formatted number cut", "AN", 3, "%6d", TZqFieldType::String, QStringLiteral("12"), "   "},
      {"constant text", "AN", 6, "", TZqFieldType::String, QStringLiteral("X"), "F24A0 ", "VAL", "F24A0"},
      {"constant number", "NU", 3, "", TZqFieldType::String, QStringLiteral("X"), "001", "VAL", "1"},
      {"field no source has, numeric", "NU", 3, "", TZqFieldType::String, QStringLiteral("9"), "000", "ALTRO"},
      {"field no source has, text", "AN", 3, "", TZqFieldType::String, QStringLiteral("9"), "   ", "ALTRO"},
      {"empty source", "NU", 4, "E0", TZqFieldType::Currency, cur, "0000", "VAL", "", true},
      {"no field name", "AN", 2, "", TZqFieldType::String, QStringLiteral("9"), "  ", ""},
  };
  for (const CasoValore &c : casi) {
    SCOPED_TRACE(c.nome);
    UnCampo(QStringLiteral("A"), c.len, QLatin1String(c.fieldName), QLatin1String(c.format), QLatin1String(c.colType),
            QString::fromUtf8(c.costante));
    auto src = Sorgente(c.tipo, c.valore, c.sorgenteVuota);
    TF24Tracc tracc(QStringLiteral("A"));
    tracc.AddSorgente(src.get());
    tracc.LoadTracciato();
    EXPECT_EQ(tracc.LunghezzaRecord(), c.len + 2);
    const QString testo = tracc.BuildRecord();
    EXPECT_EQ(testo, QLatin1String(c.atteso));
    EXPECT_NO_THROW(tracc.CheckLunghezza(testo));
    // The same text written at the end of a record being made.
    QString record = QStringLiteral("testa");
    tracc.AppendRecord(record);
    EXPECT_EQ(record, QLatin1String("testa") + QLatin1String(c.atteso));
  }
}

TEST_F(F24TracciatoTest, TakesTheValueFromTheFirstSourceThatHasTheField) {
  UnCampo(QStringLiteral("M"), 3, QStringLiteral("val"), QString(), QStringLiteral("AN"));
  auto primo = Sorgente(TZqFieldType::String, QStringLiteral("UNO"));
  auto secondo = Sorgente(TZqFieldType::String, QStringLiteral("DUE"));
  TF24Tracc tracc(QStringLiteral("M"));
  tracc.AddSorgente(secondo.get());
  tracc.AddSorgente(primo.get());
  tracc.LoadTracciato();
  EXPECT_EQ(tracc.BuildRecord(), QStringLiteral("DUE"));
  // A source filtered to nothing gives no value, and the next one is not asked.
  secondo->SetFilter(QStringLiteral("VAL='NESSUNO'"));
  secondo->SetFiltered(true);
  EXPECT_EQ(tracc.BuildRecord(), QStringLiteral("   "));
}

struct CasoErrore {
  const char *nome;
  const char *colType;
  int len;
  const char *format;
  TZqFieldType tipo;
  QVariant valore;
  const char *nelMessaggio;
};

TEST_F(F24TracciatoTest, RefusesValuesThatDoNotFitAndBadFormats) {
  const CasoErrore casi[] = {
      // A number is never cut: the amount would be wrong in the payment file.
      {"number too long", "NU", 5, "", TZqFieldType::String, QStringLiteral("1234567"), "\"1234567\""},
      {"amount too long", "NU", 4, "E0", TZqFieldType::Currency,
       QVariant::fromValue(Currency::parse(QStringLiteral("100.00"))), "\"10000\""},
      {"negative amount", "NU", 6, "E0", TZqFieldType::Currency,
       QVariant::fromValue(Currency::parse(QStringLiteral("-1.50"))), "negativo"},
      {"date of 9", "AN", 9, "D", TZqFieldType::Date, QDate(2024, 3, 5), "8 o 10"},
      {"substring from 0", "AN", 2, "COPY(@,0,2)", TZqFieldType::String, QStringLiteral("ABC"), "COPY(@,0,2)"},
      {"substring without length", "AN", 2, "COPY(@,2)", TZqFieldType::String, QStringLiteral("ABC"), "COPY(@,2)"},
      {"integer format on text", "AN", 2, "%.2d", TZqFieldType::String, QStringLiteral("AB"), "\"AB\""},
      {"format not for integers", "AN", 4, "%sd", TZqFieldType::String, QStringLiteral("12"), "%sd"},
  };
  for (const CasoErrore &c : casi) {
    SCOPED_TRACE(c.nome);
    ScriviTracciato(
        File(QStringLiteral("Z")),
        {{10, 1, c.len, QStringLiteral("Importo a debito"), QStringLiteral("VAL"), QString(), QLatin1String(c.format),
          QLatin1String(c.colType)},
         {20, c.len + 1, 2, QStringLiteral("Fine riga"), QString(), FineRiga, QString(), QStringLiteral("AN")}},
        false);
    auto src = Sorgente(c.tipo, c.valore);
    TF24Tracc tracc(QStringLiteral("Z"));
    tracc.AddSorgente(src.get());
    tracc.LoadTracciato();
    try {
      tracc.BuildRecord();
      ADD_FAILURE() << "no error";
    } catch (const EMevWarning &e) {
      EXPECT_TRUE(e.message().contains(QLatin1String(c.nelMessaggio))) << e.message().toStdString();
      EXPECT_TRUE(e.message().contains(QLatin1String("Z"))) << e.message().toStdString();
      EXPECT_TRUE(e.message().contains(QLatin1String("Importo a debito"))) << e.message().toStdString();
    }
    // A record being made keeps only what it had.
    QString record = QStringLiteral("testa");
    EXPECT_THROW(tracc.AppendRecord(record), EMevWarning);
    EXPECT_EQ(record, QStringLiteral("testa"));
  }
}

TEST_F(F24TracciatoTest, RecordLengthCountsTheLineEnd) {
  UnCampo(QStringLiteral("A"), 298, QString(), QString(), QStringLiteral("AN"));
  TF24Tracc tracc(QStringLiteral("A"));
  tracc.LoadTracciato();
  EXPECT_EQ(tracc.LunghezzaRecord(), 300);
  const QString testo = tracc.BuildRecord();
  EXPECT_EQ(testo.size(), 298);
  EXPECT_NO_THROW(tracc.CheckLunghezza(testo));
  EXPECT_THROW(tracc.CheckLunghezza(testo.left(297)), EMevWarning);
  EXPECT_THROW(tracc.CheckLunghezza(testo + QLatin1Char(' ')), EMevWarning);
}

TEST_F(F24TracciatoTest, RefusesABadLayoutNamingFileRecordOrdAndDes) {
  const Riga tipo{
      10, 1, 1, QStringLiteral("Tipo record"), QString(), QStringLiteral("A"), QString(), QStringLiteral("AN")};
  const Riga cf{
      20, 2, 16, QStringLiteral("Codice fiscale"), QStringLiteral("CF"), QString(), QString(), QStringLiteral("AN")};
  const Riga fine{30, 18, 2, QStringLiteral("Fine riga"), QString(), FineRiga, QString(), QStringLiteral("AN")};
  Riga buco = cf;
  buco.pos = 3;
  Riga sovrapposto = cf;
  sovrapposto.pos = 1;
  Riga fineCorta = fine;
  fineCorta.len = 1;
  Riga doppio = cf;
  doppio.ord = 10;
  struct Caso {
    const char *nome;
    std::optional<QVector<Riga>> righe; // none: no file
    QStringList nelMessaggio;
  } casi[] = {
      {"missing file",
       std::nullopt,
       {File(QStringLiteral("A")), QStringLiteral("record A"), QStringLiteral("non esiste")}},
      {"gap", QVector<Riga>{tipo, buco, fine}, {QStringLiteral("Ord 20"), QStringLiteral("Codice fiscale")}},
      {"overlap", QVector<Riga>{tipo, sovrapposto, fine}, {QStringLiteral("Ord 20"), QStringLiteral("Codice fiscale")}},
      {"line end not last",
       QVector<Riga>{tipo, fine, Riga{40, 20, 16, QStringLiteral("Dopo"), {}, {}, {}, "AN"}},
       {QStringLiteral("Ord 40"), QStringLiteral("Dopo")}},
      {"line end of one character",
       QVector<Riga>{tipo, cf, fineCorta},
       {QStringLiteral("Ord 30"), QStringLiteral("Fine riga")}},
      {"repeated Ord", QVector<Riga>{tipo, doppio, fine}, {QStringLiteral("Ord 10")}},
  };
  for (const Caso &c : casi) {
    SCOPED_TRACE(c.nome);
    QFile::remove(File(QStringLiteral("A")));
    if (c.righe)
      ScriviTracciato(File(QStringLiteral("A")), *c.righe, false);
    TF24Tracc tracc(QStringLiteral("A"));
    try {
      tracc.LoadTracciato();
      ADD_FAILURE() << "loaded";
    } catch (const EMevWarning &e) {
      EXPECT_TRUE(e.message().contains(File(QStringLiteral("A")))) << e.message().toStdString();
      for (const QString &t : c.nelMessaggio)
        EXPECT_TRUE(e.message().contains(t)) << e.message().toStdString();
    }
  }
  // Malformed: not a data packet, and a packet without a column.
  {
    QFile f(File(QStringLiteral("A")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<ZqDataPacket version=\"1\"><Fields>");
  }
  TF24Tracc tracc(QStringLiteral("A"));
  EXPECT_THROW(tracc.LoadTracciato(), EMevWarning);
  TZqClientDataSet senza;
  senza.AddFieldDef(QStringLiteral("Ord"), TZqFieldType::Integer);
  senza.CreateDataSet();
  senza.SaveToFile(File(QStringLiteral("A")), TZqClientDataSet::PacketFormat::Xml);
  try {
    tracc.LoadTracciato();
    ADD_FAILURE() << "loaded";
  } catch (const EMevWarning &e) {
    EXPECT_TRUE(e.message().contains(QLatin1String("manca la colonna Pos"))) << e.message().toStdString();
  }
}

// A V layout: head (Sez 0), section 1 with a header part, a row part of two
// slots of 12 characters and a total part, section 2 with a row part of one
// slot, tail (Sez 9); 43 characters and the line end.
class F24TracciatoVTest : public F24TracciatoTest {
protected:
  void SetUp() override {
    F24TracciatoTest::SetUp();
    const QString an = QStringLiteral("AN"), nu = QStringLiteral("NU");
    ScriviTracciato(
        File(QStringLiteral("V")),
        {
            {10, 1, 1, QStringLiteral("Tipo"), {}, QStringLiteral("V"), {}, an, {}, 0, 0},
            {20, 2, 4, QStringLiteral("Ente"), QStringLiteral("ENTE"), {}, {}, an, {}, 0, 0},
            {30, 6, 3, QStringLiteral("Ufficio"), QStringLiteral("UFFICIO"), {}, {}, an, QStringLiteral("I"), 1, 0},
            {40, 9, 4, QStringLiteral("Tributo"), QStringLiteral("TRIBUTO"), {}, {}, an, {}, 1, 2},
            {50, 13, 5, QStringLiteral("Debito"), QStringLiteral("DEBITO"), {}, QStringLiteral("E0"), nu, {}, 1, 2},
            {60, 18, 3, QStringLiteral("Ente riga"), QStringLiteral("ENTE"), {}, {}, an, {}, 1, 2},
            {70,
             33,
             5,
             QStringLiteral("Totale"),
             QStringLiteral("DEBITO"),
             {},
             QStringLiteral("E0"),
             nu,
             QStringLiteral("T"),
             1,
             0},
            {80, 38, 1, QStringLiteral("Segno"), {}, QStringLiteral("P"), {}, an, QStringLiteral("T"), 1, 0},
            {90, 39, 4, QStringLiteral("Tributo"), QStringLiteral("TRIBUTO"), {}, {}, an, {}, 2, 1},
            {100, 43, 1, QStringLiteral("Chiusura"), {}, QStringLiteral("A"), {}, an, {}, 9, 0},
            {110, 44, 2, QStringLiteral("Fine riga"), {}, FineRiga, {}, an, {}, 9, 0},
        },
        true);
    righe.AddFieldDef(QStringLiteral("TRIBUTO"), TZqFieldType::String, 4);
    righe.AddFieldDef(QStringLiteral("DEBITO"), TZqFieldType::Currency);
    righe.AddFieldDef(QStringLiteral("UFFICIO"), TZqFieldType::String, 3);
    righe.CreateDataSet();
    righe.Append();
    righe.FieldByName(QStringLiteral("TRIBUTO"))->SetAsString(QStringLiteral("1001"));
    righe.FieldByName(QStringLiteral("DEBITO"))->SetAsCurrency(Currency::parse(QStringLiteral("12.34")));
    righe.FieldByName(QStringLiteral("UFFICIO"))->SetAsString(QStringLiteral("R01"));
    righe.Post();
    testa.AddFieldDef(QStringLiteral("ENTE"), TZqFieldType::String, 4);
    testa.AddFieldDef(QStringLiteral("UFFICIO"), TZqFieldType::String, 3);
    testa.CreateDataSet();
    testa.Append();
    testa.FieldByName(QStringLiteral("ENTE"))->SetAsString(QStringLiteral("SCUO"));
    testa.FieldByName(QStringLiteral("UFFICIO"))->SetAsString(QStringLiteral("T01"));
    testa.Post();
    v.AddSorgente(&righe);
    v.AddSorgente(&testa);
    v.LoadTracciato();
  }
  TF24TraccV v;
  TZqClientDataSet righe;
  TZqClientDataSet testa;
};

TEST_F(F24TracciatoVTest, BuildsTheRecordPartByPart) {
  EXPECT_EQ(v.PrimaSezione(), 0);
  EXPECT_EQ(v.UltimaSezione(), 9);
  EXPECT_EQ(v.LunghezzaRecord(), 45);
  EXPECT_EQ(v.RigheSezione(1), 2);
  EXPECT_EQ(v.RigheSezione(2), 1);
  EXPECT_FALSE(v.ControlloPosizione());

  QString record;
  v.FiltraRighe(v.PrimaSezione());
  record += v.BuildRecord();
  EXPECT_EQ(record, QStringLiteral("VSCUO"));
  v.FiltraIntestazione(1);
  record += v.BuildRecord();
  v.FiltraRighe(1);
  EXPECT_EQ(v.GetRighe(), 2);
  record += v.BuildRecord(); // slot 1: the row
  righe.SetFilter(QStringLiteral("TRIBUTO='9999'"));
  righe.SetFiltered(true);
  record += v.BuildRecord(); // slot 2: no row, blanks and zeros; a field only the header has keeps its value
  righe.SetFiltered(false);
  v.FiltraTotale(1);
  record += v.BuildRecord(); // the total part: blanks and zeros, constants kept
  v.FiltraIntestazione(2);
  record += v.BuildRecord(); // no header part: nothing
  v.FiltraRighe(2);
  record += v.BuildRecord();
  v.FiltraRighe(v.UltimaSezione());
  record += v.BuildRecord();
  EXPECT_EQ(record, QStringLiteral("VSCUO"
                                   "R01"
                                   "100101234SCU"
                                   "    00000SCU"
                                   "00000P"
                                   "1001"
                                   "A"));
  EXPECT_NO_THROW(v.CheckLunghezza(record));
}

// A part that reads no source leaves the sources unasked: a source rebuilt
// with its fields in another order meanwhile is still read by name after it.
TEST_F(F24TracciatoVTest, ASourceRebuiltWhileAPartReadsNoneIsReadAfresh) {
  v.FiltraRighe(2);
  EXPECT_EQ(v.BuildRecord(), QStringLiteral("1001"));
  v.FiltraTotale(1);
  EXPECT_EQ(v.BuildRecord(), QStringLiteral("00000P"));
  righe.Close();
  righe.ClearFieldDefs();
  righe.AddFieldDef(QStringLiteral("UFFICIO"), TZqFieldType::String, 3);
  righe.AddFieldDef(QStringLiteral("TRIBUTO"), TZqFieldType::String, 4);
  righe.CreateDataSet();
  righe.Append();
  righe.FieldByName(QStringLiteral("UFFICIO"))->SetAsString(QStringLiteral("R02"));
  righe.FieldByName(QStringLiteral("TRIBUTO"))->SetAsString(QStringLiteral("2002"));
  righe.Post();
  EXPECT_EQ(v.BuildRecord(), QStringLiteral("00000P"));
  v.FiltraRighe(2);
  EXPECT_EQ(v.BuildRecord(), QStringLiteral("2002"));
  // The same rows of the layout as before, with the source's new values.
  v.FiltraIntestazione(1);
  EXPECT_EQ(v.BuildRecord(), QStringLiteral("R02"));
}

TEST_F(F24TracciatoVTest, PageCountOnlyRisesAndSurvivesALoad) {
  v.SetMaxPagine(3);
  v.SetMaxPagine(2);
  EXPECT_EQ(v.MaxPagine(), 3);
  v.FiltraRighe(1);
  v.LoadTracciato();
  EXPECT_EQ(v.MaxPagine(), 3);
  // A reload drops the filter: the whole layout again.
  v.FiltraRighe(v.PrimaSezione());
  EXPECT_EQ(v.BuildRecord(), QStringLiteral("VSCUO"));
}

TEST_F(F24TracciatoVTest, RefusesAGapInsideAPart) {
  ScriviTracciato(File(QStringLiteral("V")),
                  {
                      {10, 1, 1, QStringLiteral("Tipo"), {}, QStringLiteral("V"), {}, "AN", {}, 0, 0},
                      {20, 2, 4, QStringLiteral("Tributo"), QStringLiteral("TRIBUTO"), {}, {}, "AN", {}, 1, 2},
                      {30, 7, 5, QStringLiteral("Debito"), QStringLiteral("DEBITO"), {}, "E0", "NU", {}, 1, 2},
                      {40, 12, 2, QStringLiteral("Fine riga"), {}, FineRiga, {}, "AN", {}, 9, 0},
                  },
                  true);
  try {
    v.LoadTracciato();
    ADD_FAILURE() << "loaded";
  } catch (const EMevWarning &e) {
    EXPECT_TRUE(e.message().contains(QLatin1String("Ord 30 (Debito)"))) << e.message().toStdString();
  }
}

} // namespace

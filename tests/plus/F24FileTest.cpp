// The telematic file of a two-page form on the demo database: the delivered
// layouts, a header and rows set up by hand as the paging leaves them, the file
// written, read back line by line and compared at the published positions
// with figures worked out by hand; the overwrite question; failures that must
// leave neither a stored file nor a file on disk.
#include "AppTest.h"
#include "MevCExcept.h"
#include "PavenoTest.h"
#include "ZqCurrency.h"
#include "ZqDataSet.h"
#include "ZqMessages.h"
#include "ZqTransaction.h"
#include "ZqWait.h"
#include "zunFPlusMain.h"
#include "zunMParams.h"
#include "zunMPlusF24.h"
#include "zunMPlusF24EP.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <functional>
#include <memory>
#include <ostream>

#include "QStringPrinter.h"

namespace f24_file_test {

namespace {

constexpr int kId = 1000007;

struct RigaF24 {
  int sez, pagina, riga;
  const char *tributo;
  const char *rata;
  const char *anno;
  const char *debito;
  const char *credito;
  const char *sede = "";
  const char *causale = "";
  const char *matricola = "";
  const char *da = "";
  const char *a = "";
};

// Page 1: five Erario debits (1,500.00) and one credit (50.00), one INPS row
// (1,500.00); page 2: the seventh Erario row (12.34).
const RigaF24 kRighe[] = {
    {1, 1, 1, "1001", "0103", "2025", "100.00", ""},
    {1, 1, 2, "1002", "0103", "2025", "200.00", ""},
    {1, 1, 3, "1012", "0103", "2025", "300.00", ""},
    {1, 1, 4, "1040", "0103", "2025", "400.00", ""},
    {1, 1, 5, "1627", "0103", "2025", "500.00", ""},
    {1, 1, 6, "1712", "0103", "2025", "", "50.00"},
    {1, 2, 1, "1713", "0103", "2025", "12.34", ""},
    {2, 1, 1, "", "", "", "1500.00", "", "5100", "DM10", "1234567890", "032025", "032025"},
};

QString Campo(const QString &record, int pos, int len) {
  return record.mid(pos - 1, len);
}

class F24FileTest : public AppDbTest {
protected:
  void SetUp() override {
    AppDbTest::SetUp();
    if (HasFatalFailure())
      return;
    const QDir src(QStringLiteral(PAVENO_BINARY_DIR "/etc/zun/F24"));
    QDir().mkpath(Etc() + QStringLiteral("/F24"));
    for (const QString &f : src.entryList({QStringLiteral("*.XML")}, QDir::Files))
      ASSERT_TRUE(QFile::copy(src.filePath(f), Etc() + QStringLiteral("/F24/") + f));
    cartella = Root() + QStringLiteral("/F24Temp");
    QDir().mkpath(cartella);
    Exec(QStringLiteral("INSERT INTO TF24T_TESTAF24 (IF24TID, SF24TITOLO, DF24TVERSAMENTO, IF24TSTATO) "
                        "VALUES (%1, 'F24_2025_03_07', '2025-03-17', 0)")
             .arg(kId));
  }

  // A module with the header and the rows as the loading and the paging leave
  // them.
  std::unique_ptr<TdmZunPlusF24> Modulo(const QString &annoPrimaRiga = QStringLiteral("2025")) {
    auto m = std::make_unique<TdmZunPlusF24>();
    TZqClientDataSet *t = m->F24Testa();
    for (const char *n : {"SF24TITOLO", "SSEDNOMCODICEFISC", "SF24TIBAN", "SED_SCAPVALUE"})
      t->AddFieldDef(QLatin1String(n), TZqFieldType::String, 40);
    t->AddFieldDef(QStringLiteral("IF24TID"), TZqFieldType::Integer);
    t->AddFieldDef(QStringLiteral("LF24TNOANNOIMPOSTA"), TZqFieldType::Integer);
    t->AddFieldDef(QStringLiteral("DF24TVERSAMENTO"), TZqFieldType::Date);
    t->CreateDataSet();
    t->Append();
    t->FieldByName(QStringLiteral("IF24TID"))->SetAsInteger(kId);
    t->FieldByName(QStringLiteral("SF24TITOLO"))->SetAsString(QStringLiteral("F24_2025_03_07"));
    t->FieldByName(QStringLiteral("SSEDNOMCODICEFISC"))->SetAsString(QStringLiteral("80012345678"));
    t->FieldByName(QStringLiteral("SF24TIBAN"))->SetAsString(QStringLiteral("IT60X0542811101000000123456"));
    t->FieldByName(QStringLiteral("SED_SCAPVALUE"))->SetAsString(QStringLiteral("40126"));
    t->FieldByName(QStringLiteral("LF24TNOANNOIMPOSTA"))->SetAsInteger(0);
    t->FieldByName(QStringLiteral("DF24TVERSAMENTO"))->SetAsDate(QDate(2025, 3, 17));
    t->Post();

    TZqClientDataSet *r = m->F24Righe();
    for (const char *n : {"IF24RSEZIONEF24", "IF24RPAGINA", "IF24RRIGA"})
      r->AddFieldDef(QLatin1String(n), TZqFieldType::Integer);
    for (const char *n : {"SF24RCODICETRIBUTO", "SF24RRATAREGIONE", "SF24RANNO", "SF24RSEDEINPS", "SF24RCAUSCONTR",
                          "SF24RMATRICOLA", "SF24RDAMESEANNO", "SF24RAMESEANNO"})
      r->AddFieldDef(QLatin1String(n), TZqFieldType::String, 20);
    r->AddFieldDef(QStringLiteral("FF24RDEBITO"), TZqFieldType::Currency);
    r->AddFieldDef(QStringLiteral("FF24RCREDITO"), TZqFieldType::Currency);
    r->CreateDataSet();
    bool prima = true;
    for (const RigaF24 &x : kRighe) {
      r->Append();
      r->FieldByName(QStringLiteral("IF24RSEZIONEF24"))->SetAsInteger(x.sez);
      r->FieldByName(QStringLiteral("IF24RPAGINA"))->SetAsInteger(x.pagina);
      r->FieldByName(QStringLiteral("IF24RRIGA"))->SetAsInteger(x.riga);
      const std::pair<const char *, QString> testi[] = {{"SF24RCODICETRIBUTO", QLatin1String(x.tributo)},
                                                        {"SF24RRATAREGIONE", QLatin1String(x.rata)},
                                                        {"SF24RANNO", prima ? annoPrimaRiga : QLatin1String(x.anno)},
                                                        {"SF24RSEDEINPS", QLatin1String(x.sede)},
                                                        {"SF24RCAUSCONTR", QLatin1String(x.causale)},
                                                        {"SF24RMATRICOLA", QLatin1String(x.matricola)},
                                                        {"SF24RDAMESEANNO", QLatin1String(x.da)},
                                                        {"SF24RAMESEANNO", QLatin1String(x.a)}};
      for (const auto &[campo, valore] : testi)
        if (!valore.isEmpty())
          r->FieldByName(QLatin1String(campo))->SetAsString(valore);
      if (*x.debito)
        r->FieldByName(QStringLiteral("FF24RDEBITO"))->SetAsCurrency(Currency::parse(QLatin1String(x.debito)));
      if (*x.credito)
        r->FieldByName(QStringLiteral("FF24RCREDITO"))->SetAsCurrency(Currency::parse(QLatin1String(x.credito)));
      r->Post();
      prima = false;
    }
    m->CreateTracciati();
    return m;
  }

  // Operation 4 from the paged form: the file written and stored in one
  // transaction, moved into place after the commit.
  bool Esporta(TdmZunPlusF24 &m, const QString &dir) {
    TZqTransaction tr;
    tr.Start();
    const bool scritto = m.ScriviFile(dir);
    tr.Commit();
    if (scritto)
      m.ConcludiFileTelematico();
    return scritto;
  }

  QString File() const { return cartella + QStringLiteral("/F24_2025_03_07.T24"); }
  static QByteArray Leggi(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QStringList FileInCartella() const { return QDir(cartella).entryList(QDir::Files); }

  QString cartella;
};

TEST_F(F24FileTest, WritesATwoPageFormAtThePublishedPositions) {
  auto m = Modulo();
  TZqMessageScript messaggi;
  ASSERT_TRUE(Esporta(*m, cartella));
  EXPECT_EQ(messaggi.Asked(),
            QStringList{QStringLiteral("File F24_2025_03_07.T24 creato nella cartella %1").arg(cartella)});
  EXPECT_EQ(FileInCartella(), QStringList{QStringLiteral("F24_2025_03_07.T24")});
  EXPECT_EQ(paveno::test::FileMode(File()), QStringLiteral("rw-------")) << "an F24 file is the office's alone";

  const QByteArray bytes = Leggi(File());
  ASSERT_TRUE(bytes.endsWith("A\r\n"));
  QStringList linee = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
  ASSERT_EQ(linee.takeLast(), QString());
  ASSERT_EQ(linee.size(), 5);
  QString tipi;
  for (const QString &l : linee) {
    EXPECT_EQ(l.size(), 1898) << l.left(1).toStdString();
    EXPECT_EQ(l.right(1), QStringLiteral("A"));
    tipi += l.left(1);
  }
  EXPECT_EQ(tipi, QStringLiteral("AMVVZ"));
  const QString &a = linee[0], &mm = linee[1], &v1 = linee[2], &v2 = linee[3], &z = linee[4];

  struct Caso {
    const QString *record;
    const char *nome;
    int pos, len;
    QString atteso;
  };
  const QString cf = QStringLiteral("80012345678     ");
  const Caso casi[] = {
      {&a, "A supply code", 16, 5, QStringLiteral("F24A0")},
      {&a, "A sender", 23, 16, cf},
      {&a, "A supplier type", 21, 2, QStringLiteral("14")},
      {&a, "A post code of the fiscal domicile", 435, 5, QStringLiteral("40126")},
      {&a, "A sending 1 of 1", 522, 6, QStringLiteral("001001")},
      {&mm, "M tax code", 2, 16, cf},
      {&mm, "M IBAN", 1781, 27, QStringLiteral("IT60X0542811101000000123456")},
      {&mm, "M currency", 1869, 4, QStringLiteral("EURO")},
      // 1,450.00 + 1,500.00 on page 1, 12.34 on page 2.
      {&mm, "M balance", 1873, 15, QStringLiteral("2.962,34       ")},
      {&mm, "M date", 1888, 10, QStringLiteral("17-03-2025")},
      {&v1, "V tax code", 2, 16, cf},
      {&v1, "V model", 90, 1, QStringLiteral("A")},
      {&v1, "Erario row 1", 105, 4, QStringLiteral("1001")},
      {&v1, "Erario row 1 instalment and year", 125, 8, QStringLiteral("01032025")},
      {&v1, "Erario row 1 debit", 133, 30, QStringLiteral("000000000010000000000000000000")},
      {&v1, "Erario row 6", 395, 4, QStringLiteral("1712")},
      {&v1, "Erario row 6 credit", 423, 30, QStringLiteral("000000000000000000000000005000")},
      // Erario page 1: 1,500.00 debit, 50.00 credit, balance 1,450.00.
      {&v1, "Erario totals", 453, 46,
       QStringLiteral("000000000150000") + QStringLiteral("000000000005000") + QStringLiteral("P") +
           QStringLiteral("000000000145000")},
      {&v1, "INPS row", 499, 37, QStringLiteral("5100DM101234567890       032025032025")},
      {&v1, "INPS debit", 536, 15, QStringLiteral("000000000150000")},
      {&v1, "INPS sign", 797, 1, QStringLiteral("P")},
      {&v1, "empty Regioni", 813, 14, QStringLiteral("00        0000")},
      {&v1, "empty Regioni sign", 1019, 1, QStringLiteral(" ")},
      {&v1, "page 1 balance", 1793, 15, QStringLiteral("000000000295000")},
      {&v1, "date", 1808, 8, QStringLiteral("17032025")},
      {&v2, "page 2 Erario row 1", 105, 4, QStringLiteral("1713")},
      {&v2, "page 2 debit", 133, 15, QStringLiteral("000000000001234")},
      {&v2, "page 2 Erario row 2 empty", 163, 4, QStringLiteral("    ")},
      {&v2, "page 2 INPS empty", 499, 4, QStringLiteral("0000")},
      {&v2, "page 2 INPS sign", 797, 1, QStringLiteral(" ")},
      {&v2, "page 2 balance", 1793, 15, QStringLiteral("000000000001234")},
      {&z, "Z number of V", 16, 9, QStringLiteral("000000002")},
      {&z, "Z number of M", 25, 9, QStringLiteral("000000001")},
  };
  for (const Caso &c : casi)
    EXPECT_EQ(Campo(*c.record, c.pos, c.len), c.atteso) << c.nome;

  EXPECT_EQ(Scalar(QStringLiteral("SELECT IF24TSTATO FROM TF24T_TESTAF24 WHERE IF24TID = %1").arg(kId)).toInt(), 1);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT BF24TFILE FROM TF24T_TESTAF24 WHERE IF24TID = %1").arg(kId)).toByteArray(),
            bytes);
}

TEST_F(F24FileTest, OneFileWhateverTheFolderSeparatorAndTheOverwriteQuestion) {
  // Written over a file readable by everyone and the temporary one a killed
  // run left: the office's alone all the same.
  paveno::test::LeaveReadableFile(File());
  paveno::test::LeaveReadableFile(File() + QStringLiteral(".tmp"));
  // A folder with a trailing separator, or written with backslashes, is the same folder.
  for (const QString &dir :
       {cartella + QLatin1Char('/'), QString(cartella).replace(QLatin1Char('/'), QLatin1Char('\\'))}) {
    auto m = Modulo();
    TZqMessageScript messaggi;
    messaggi.Answer(IDYES);
    Esporta(*m, dir);
    EXPECT_EQ(FileInCartella(), QStringList{QStringLiteral("F24_2025_03_07.T24")});
    EXPECT_EQ(paveno::test::FileMode(File()), QStringLiteral("rw-------"));
  }
  // Keeping the existing file stores nothing and leaves the file as it was.
  Exec(QStringLiteral("UPDATE TF24T_TESTAF24 SET IF24TSTATO = 0, BF24TFILE = NULL WHERE IF24TID = %1").arg(kId));
  QFile f(File());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write("vecchio");
  f.close();
  auto m = Modulo();
  TZqMessageScript messaggi;
  messaggi.Answer(IDNO);
  EXPECT_FALSE(Esporta(*m, cartella));
  EXPECT_EQ(
      messaggi.Asked(),
      QStringList{
          QStringLiteral("Il file F24_2025_03_07.T24 esiste già nella cartella %1. Sovrascriverlo ?").arg(cartella)});
  EXPECT_EQ(Leggi(File()), QByteArray("vecchio"));
  EXPECT_EQ(FileInCartella(), QStringList{QStringLiteral("F24_2025_03_07.T24")});
  EXPECT_EQ(Scalar(QStringLiteral("SELECT IF24TSTATO FROM TF24T_TESTAF24 WHERE IF24TID = %1").arg(kId)).toInt(), 0);
  EXPECT_TRUE(Scalar(QStringLiteral("SELECT BF24TFILE FROM TF24T_TESTAF24 WHERE IF24TID = %1").arg(kId)).isNull());
}

TEST_F(F24FileTest, TheFolderComesFromTheYearParameterWrittenEitherWay) {
  LoadDemoYear();
  for (const QString &valore : {QString(cartella).replace(QLatin1Char('/'), QLatin1Char('\\')) + QLatin1Char('\\'),
                                cartella + QStringLiteral("/"), QStringLiteral("  ") + cartella}) {
    Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET SPACOF24DIR = '%1' WHERE IANFID = 56").arg(valore));
    dmZunParams->LoadAnno(56);
    EXPECT_EQ(Modulo()->GetCartellaF24(), cartella) << valore.toStdString();
  }
}

TEST_F(F24FileTest, AModuleFreedAfterTheCommitPutsTheFileInPlace) {
  TZqMessageScript messaggi;
  {
    auto m = Modulo();
    TZqTransaction tr;
    tr.Start();
    ASSERT_TRUE(m->ScriviFile(cartella));
    tr.Commit();
    EXPECT_EQ(FileInCartella(), QStringList{QStringLiteral("F24_2025_03_07.T24.tmp")});
  }
  EXPECT_EQ(FileInCartella(), QStringList{QStringLiteral("F24_2025_03_07.T24")});
  EXPECT_EQ(Leggi(File()),
            Scalar(QStringLiteral("SELECT BF24TFILE FROM TF24T_TESTAF24 WHERE IF24TID = %1").arg(kId)).toByteArray());
  EXPECT_EQ(messaggi.Asked(),
            QStringList{QStringLiteral("File F24_2025_03_07.T24 creato nella cartella %1").arg(cartella)});
}

TEST_F(F24FileTest, AFailureLeavesNothingStoredAndNoFile) {
  // After the file is written and stored, a later failure of the operation
  // rolls the update back; the module, freed, takes the written file with it.
  {
    auto m = Modulo();
    TZqTransaction tr;
    tr.Start();
    ASSERT_TRUE(m->ScriviFile(cartella));
    EXPECT_EQ(FileInCartella(), QStringList{QStringLiteral("F24_2025_03_07.T24.tmp")});
    tr.Rollback();
  }
  EXPECT_EQ(FileInCartella(), QStringList());
  // A value that does not fit its field stops the records before anything is written.
  {
    auto m = Modulo(QStringLiteral("20255"));
    TZqTransaction tr;
    tr.Start();
    try {
      m->ScriviFile(cartella);
      ADD_FAILURE() << "written";
    } catch (const EMevWarning &e) {
      EXPECT_TRUE(e.message().contains(QLatin1String("20255"))) << e.message().toStdString();
      EXPECT_TRUE(e.message().contains(QLatin1String("Anno di riferimento"))) << e.message().toStdString();
    }
  }
  // A folder that does not exist: the file error, nothing stored.
  {
    auto m = Modulo();
    TZqTransaction tr;
    tr.Start();
    EXPECT_THROW(m->ScriviFile(cartella + QStringLiteral("/manca")), EMevWarning);
  }
  EXPECT_EQ(FileInCartella(), QStringList());
  EXPECT_EQ(Scalar(QStringLiteral("SELECT IF24TSTATO FROM TF24T_TESTAF24 WHERE IF24TID = %1").arg(kId)).toInt(), 0);
  EXPECT_TRUE(Scalar(QStringLiteral("SELECT BF24TFILE FROM TF24T_TESTAF24 WHERE IF24TID = %1").arg(kId)).isNull());
}

// A layout in the data packet's XML form: Ord, Pos, Len, FieldName, Valore,
// Format, ColType, Parte, Sez, Righe; "-" for an empty text.
QByteArray Tracciato(std::initializer_list<std::initializer_list<const char *>> righe) {
  QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ZqDataPacket version=\"1\"><Fields>"
                 "<Field name=\"Ord\" type=\"Integer\"/><Field name=\"Pos\" type=\"Integer\"/>"
                 "<Field name=\"Len\" type=\"Integer\"/><Field name=\"Des\" type=\"String\" size=\"40\"/>"
                 "<Field name=\"FieldName\" type=\"String\" size=\"40\"/>"
                 "<Field name=\"Valore\" type=\"String\" size=\"20\"/>"
                 "<Field name=\"Format\" type=\"String\" size=\"20\"/>"
                 "<Field name=\"ColType\" type=\"String\" size=\"2\"/>"
                 "<Field name=\"Parte\" type=\"String\" size=\"1\"/><Field name=\"Sez\" type=\"Integer\"/>"
                 "<Field name=\"Righe\" type=\"Integer\"/></Fields><Records>";
  for (const auto &r : righe) {
    const std::vector<const char *> v(r);
    x += "<Record><V>" + QByteArray(v[0]) + "</V><V>" + v[1] + "</V><V>" + v[2] + "</V><V>Campo " + v[0] + "</V>";
    for (size_t i = 3; i < 10; ++i)
      x += QByteArray(v[i]) == "-" ? QByteArray("<V null=\"1\"/>") : "<V>" + QByteArray(v[i]) + "</V>";
    x += "</Record>";
  }
  return x + "</Records></ZqDataPacket>\n";
}

// The F24 EP file on small layouts of the tests: four row slots a page, three
// rows in section 1 and three in section 2, an M and a V per page.
TEST_F(F24FileTest, TheEpFileHasAnMAndAVPerPageWithThePageTotals) {
  const QString dir = Etc() + QStringLiteral("/F24EP/");
  WriteFile(dir + QStringLiteral("F24Tele_A.XML"),
            Tracciato({{"10", "1", "1", "-", "A", "-", "AN", "-", "0", "0"},
                       {"20", "2", "11", "SSEDNOMCODICEFISC", "-", "-", "AN", "-", "0", "0"},
                       {"30", "13", "2", "-", "\\n", "-", "AN", "-", "0", "0"}}));
  WriteFile(dir + QStringLiteral("F24Tele_M.XML"),
            Tracciato({{"10", "1", "1", "-", "M", "-", "AN", "-", "0", "0"},
                       {"20", "2", "8", "fTotDebito", "-", "E0", "NU", "-", "0", "0"},
                       {"30", "10", "4", "SF24RCODICETRIBUTO", "-", "-", "AN", "-", "0", "0"},
                       {"40", "14", "2", "-", "\\n", "-", "AN", "-", "0", "0"}}));
  WriteFile(dir + QStringLiteral("F24Tele_V.XML"),
            Tracciato({{"10", "1", "1", "-", "V", "-", "AN", "-", "0", "0"},
                       {"20", "2", "4", "SF24RCODICETRIBUTO", "-", "-", "AN", "-", "1", "4"},
                       {"30", "6", "6", "FF24RDEBITO", "-", "E0", "NU", "-", "1", "4"},
                       {"40", "2", "4", "SF24RCAUSCONTR", "-", "-", "AN", "-", "2", "4"},
                       {"50", "6", "6", "FF24RDEBITO", "-", "E0", "NU", "-", "2", "4"},
                       {"60", "42", "8", "fTotDebito", "-", "E0", "NU", "-", "9", "0"},
                       {"70", "50", "1", "-", "A", "-", "AN", "-", "9", "0"},
                       {"80", "51", "2", "-", "\\n", "-", "AN", "-", "9", "0"}}));
  WriteFile(dir + QStringLiteral("F24Tele_Z.XML"),
            Tracciato({{"10", "1", "1", "-", "Z", "-", "AN", "-", "0", "0"},
                       {"20", "2", "2", "F24NUMV", "-", "-", "NU", "-", "0", "0"},
                       {"30", "4", "2", "F24NUMM", "-", "-", "NU", "-", "0", "0"},
                       {"40", "6", "2", "-", "\\n", "-", "AN", "-", "0", "0"}}));

  TdmZunPlusF24EP m;
  TZqClientDataSet *t = m.F24Testa();
  t->AddFieldDef(QStringLiteral("IF24TID"), TZqFieldType::Integer);
  t->AddFieldDef(QStringLiteral("SF24TITOLO"), TZqFieldType::String, 40);
  t->AddFieldDef(QStringLiteral("SSEDNOMCODICEFISC"), TZqFieldType::String, 16);
  t->CreateDataSet();
  t->Append();
  t->Fields(0)->SetAsInteger(kId);
  t->Fields(1)->SetAsString(QStringLiteral("F24EP_2025_03_07"));
  t->Fields(2)->SetAsString(QStringLiteral("80012345678"));
  t->Post();
  TZqClientDataSet *r = m.F24Righe();
  for (const char *n : {"IF24RSEZIONEF24", "IF24RPAGINA", "IF24RRIGA"})
    r->AddFieldDef(QLatin1String(n), TZqFieldType::Integer);
  r->AddFieldDef(QStringLiteral("SF24RCODICETRIBUTO"), TZqFieldType::String, 4);
  r->AddFieldDef(QStringLiteral("SF24RCAUSCONTR"), TZqFieldType::String, 4);
  r->AddFieldDef(QStringLiteral("FF24RDEBITO"), TZqFieldType::Currency);
  r->CreateDataSet();
  const struct {
    int sez, pagina, riga;
    const char *codice, *importo;
  } righe[] = {{1, 1, 1, "1001", "100.00"}, {1, 1, 2, "1002", "200.00"}, {1, 1, 3, "1003", "300.00"},
               {2, 1, 4, "CPA", "10.00"},   {2, 2, 1, "CPB", "20.00"},   {2, 2, 2, "CPC", "30.00"}};
  for (const auto &x : righe) {
    r->Append();
    r->Fields(0)->SetAsInteger(x.sez);
    r->Fields(1)->SetAsInteger(x.pagina);
    r->Fields(2)->SetAsInteger(x.riga);
    r->Fields(x.sez == 1 ? 3 : 4)->SetAsString(QLatin1String(x.codice));
    r->Fields(5)->SetAsCurrency(Currency::parse(QLatin1String(x.importo)));
    r->Post();
  }
  TZqClientDataSet *tot = m.Tot();
  tot->AddFieldDef(QStringLiteral("Pagina"), TZqFieldType::Integer);
  tot->AddFieldDef(QStringLiteral("fTotDebito"), TZqFieldType::Float);
  tot->CreateDataSet();
  for (const auto &[pagina, totale] : {std::pair{1, 610.0}, std::pair{2, 50.0}}) {
    tot->Append();
    tot->Fields(0)->SetAsInteger(pagina);
    tot->Fields(1)->SetAsFloat(totale);
    tot->Post();
  }
  m.CreateTracciati();
  m.BuildRecords();
  EXPECT_EQ(m.Linee(),
            (QStringList{QStringLiteral("A80012345678"), QStringLiteral("M000610001001"),
                         QStringLiteral("V") + QStringLiteral("1001010000") + QStringLiteral("1002020000") +
                             QStringLiteral("1003030000") + QStringLiteral("CPA 001000") + QStringLiteral("00061000A"),
                         QStringLiteral("M00005000    "),
                         // Empty slots keep the part of the last row's section.
                         QStringLiteral("V") + QStringLiteral("CPB 002000") + QStringLiteral("CPC 003000") +
                             QStringLiteral("    000000") + QStringLiteral("    000000") + QStringLiteral("00005000A"),
                         QStringLiteral("Z0202")}));
}

// A wait window whose user presses stop after the first page.
class StopAllaPrimaPagina : public TZqWait {
protected:
  void Refresh() override {
    if (m_position == 1)
      RequestStop();
  }
};

TEST_F(F24FileTest, AStopWhileThePagesAreBuiltWritesNothing) {
  mevInstallUserAbort();
  StopAllaPrimaPagina attesa;
  zqSetWait(&attesa);
  {
    auto m = Modulo();
    TZqTransaction tr;
    tr.Start();
    EXPECT_THROW(m->ScriviFile(cartella), EMevUserAbort);
  }
  zqSetWait(nullptr);
  EXPECT_EQ(attesa.Maximum(), 2);
  EXPECT_EQ(FileInCartella(), QStringList());
  EXPECT_EQ(Scalar(QStringLiteral("SELECT IF24TSTATO FROM TF24T_TESTAF24 WHERE IF24TID = %1").arg(kId)).toInt(), 0);
}

} // namespace

namespace {

// Out of the box an F24 EP file is written: with no folder set it goes to the
// installation's own <root>/var/F24EP, made at the first file. A folder set
// meanwhile by the main program counts at once, with no restart; a folder
// that cannot be written is named in the message, and the form keeps its state
// with no file anywhere.
TEST_F(F24FileTest, AnEpFileIsWrittenOutOfTheBoxAndFollowsTheFolderSetMeanwhile) {
  const QDir src(QStringLiteral(PAVENO_BINARY_DIR "/etc/zun/F24EP"));
  QDir().mkpath(Etc() + QStringLiteral("/F24EP"));
  for (const QString &f : src.entryList({QStringLiteral("*.XML")}, QDir::Files))
    ASSERT_TRUE(QFile::copy(src.filePath(f), Etc() + QStringLiteral("/F24EP/") + f));
  LoadDemoYear();
  Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET SPACOF24DIR = NULL WHERE IANFID = 56"));
  dmZunParams->LoadAnno(56);
  Exec(QStringLiteral("UPDATE TF24T_TESTAF24 SET IF24TEP = 1, IDWGID = 1000000, SF24TIBAN = "
                      "'IT92K0100003245000000001777' WHERE IF24TID = %1")
           .arg(kId));
  Exec(QStringLiteral("INSERT INTO TF24R_RIGHEF24 (IF24RID, IF24TID, IF24RSEZIONEF24, SF24RCODICETRIBUTO, "
                      "SF24RRATAREGIONE, SF24RANNO, FF24RDEBITO) VALUES (1000001, %1, 1, '100E', '3', '2025', 10)")
           .arg(kId));
  const QString stato = QStringLiteral("SELECT IF24TSTATO || '/' || COALESCE(OCTET_LENGTH(BF24TFILE), 0) FROM "
                                       "TF24T_TESTAF24 WHERE IF24TID = %1")
                            .arg(kId);
  const QString nome = QStringLiteral("F24_2025_03_07.T24");

  // A folder where a file stands: it cannot be written.
  QFile ostacolo(Root() + QStringLiteral("/bloccata"));
  ASSERT_TRUE(ostacolo.open(QIODevice::WriteOnly));
  ostacolo.close();
  const QString bloccata = Root() + QStringLiteral("/bloccata/F24");
  Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET SPACOF24DIR = '%1' WHERE IANFID = 56").arg(bloccata));
  {
    TZqMessageScript messaggi;
    int id = kId;
    try {
      TdmZunPlusF24::Esegui(TdmZunPlusF24::TipoF24EP, TdmZunPlusF24::OpFileTelematico, id);
      ADD_FAILURE() << "no error";
    } catch (const EMevWarning &e) {
      EXPECT_EQ(e.message(), QStringLiteral("Impossibile creare il file %1 nella cartella %2").arg(nome, bloccata));
    }
    EXPECT_EQ(Scalar(stato).toString(), QStringLiteral("0/0"));
  }

  // Nothing set: the installation's folder.
  Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET SPACOF24DIR = NULL WHERE IANFID = 56"));
  const QString predefinita = Root() + QStringLiteral("/var/F24EP");
  ASSERT_FALSE(QFileInfo::exists(predefinita));
  {
    TZqMessageScript messaggi;
    int id = kId;
    ASSERT_TRUE(TdmZunPlusF24::Esegui(TdmZunPlusF24::TipoF24EP, TdmZunPlusF24::OpFileTelematico, id))
        << messaggi.Asked().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(QDir(predefinita).entryList(QDir::Files), QStringList{nome});
    EXPECT_TRUE(Leggi(predefinita + QLatin1Char('/') + nome).startsWith("A"));
  }

  // The main program sets a folder while this one runs (its parameters read at start).
  Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET SPACOF24DIR = '%1' WHERE IANFID = 56").arg(cartella));
  Exec(QStringLiteral("UPDATE TF24T_TESTAF24 SET IF24TSTATO = 0 WHERE IF24TID = %1").arg(kId));
  {
    TZqMessageScript messaggi;
    for (int i = 0; i < 3; ++i)
      messaggi.Answer(IDYES);
    int id = kId;
    ASSERT_TRUE(TdmZunPlusF24::Esegui(TdmZunPlusF24::TipoF24EP, TdmZunPlusF24::OpFileTelematico, id))
        << messaggi.Asked().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(FileInCartella(), QStringList{nome});
  }
  EXPECT_FALSE(QFileInfo::exists(bloccata));
}

// The file cannot take its name after the commit (a folder of that name is
// in the way): the form must not stay exported with a file that is not there.
TEST_F(F24FileTest, AFileThatCannotTakeItsNameLeavesTheFormModifiable) {
  ASSERT_TRUE(QDir().mkpath(File()));
  auto m = Modulo();
  TZqMessageScript messaggi;
  messaggi.Answer(IDYES);
  try {
    Esporta(*m, cartella);
    ADD_FAILURE() << "no error";
  } catch (const EMevWarning &e) {
    EXPECT_EQ(e.message(),
              QStringLiteral("Impossibile creare il file F24_2025_03_07.T24 nella cartella %1").arg(cartella));
  }
  m.reset();
  EXPECT_EQ(Scalar(QStringLiteral("SELECT IF24TSTATO || '/' || COALESCE(OCTET_LENGTH(BF24TFILE), 0) FROM "
                                  "TF24T_TESTAF24 WHERE IF24TID = %1")
                       .arg(kId))
                .toString(),
            QStringLiteral("0/0"));
  EXPECT_EQ(FileInCartella(), QStringList());
}

// An F24 EP form of 23 rows on the delivered layouts: 22 rows a page, so two
// forms in one file, each M numbered by its page and carrying its page's
// total; the slots of page 2 after its one row are blanks and zeros.
TEST_F(F24FileTest, AnEpFormOfTwoPagesOnTheDeliveredLayouts) {
  const QDir src(QStringLiteral(PAVENO_BINARY_DIR "/etc/zun/F24EP"));
  QDir().mkpath(Etc() + QStringLiteral("/F24EP"));
  for (const QString &f : src.entryList({QStringLiteral("*.XML")}, QDir::Files))
    ASSERT_TRUE(QFile::copy(src.filePath(f), Etc() + QStringLiteral("/F24EP/") + f));
  LoadDemoYear();
  Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET SPACOF24DIR = '%1' WHERE IANFID = 56").arg(cartella));
  dmZunParams->LoadAnno(56);
  Exec(QStringLiteral("UPDATE TF24T_TESTAF24 SET IF24TEP = 1, IDWGID = 1000000, SF24TIBAN = "
                      "'IT92K0100003245000000001777' WHERE IF24TID = %1")
           .arg(kId));
  for (int i = 1; i <= 23; ++i)
    Exec(QStringLiteral("INSERT INTO TF24R_RIGHEF24 (IF24RID, IF24TID, IF24RSEZIONEF24, SF24RCODICETRIBUTO, "
                        "SF24RRATAREGIONE, SF24RANNO, FF24RDEBITO) VALUES (%1, %2, 1, '%3', '2', '2025', 10)")
             .arg(1000000 + i)
             .arg(kId)
             .arg(1000 + i));
  // Written over an earlier file readable by everyone, and over the temporary
  // one a run killed before its move left.
  paveno::test::LeaveReadableFile(File());
  paveno::test::LeaveReadableFile(File() + QStringLiteral(".tmp"));
  TZqMessageScript messaggi;
  messaggi.Answer(IDYES);
  int id = kId;
  ASSERT_TRUE(TdmZunPlusF24::Esegui(TdmZunPlusF24::TipoF24EP, TdmZunPlusF24::OpFileTelematico, id));
  EXPECT_EQ(paveno::test::FileMode(File()), QStringLiteral("rw-------")) << "an F24 EP file is the office's alone";
  QStringList linee = QString::fromLatin1(Leggi(File())).split(QStringLiteral("\r\n"));
  ASSERT_EQ(linee.takeLast(), QString());
  ASSERT_EQ(linee.size(), 6);
  QString tipi;
  for (const QString &l : linee)
    tipi += l.left(1);
  EXPECT_EQ(tipi, QStringLiteral("AMVMVZ"));
  const QString &m1 = linee[1], &v1 = linee[2], &m2 = linee[3], &v2 = linee[4], &z = linee[5];
  const QString vuota = QString(41, QLatin1Char(' ')) + QString(30, QLatin1Char('0'));
  struct Caso {
    const QString *record;
    const char *nome;
    int pos, len;
    QString atteso;
  };
  const Caso casi[] = {
      {&m1, "M1 progressive", 18, 8, QStringLiteral("00000001")},
      {&m1, "M1 total", 1873, 15, QStringLiteral("220,00         ")},
      {&v1, "V1 progressive", 18, 8, QStringLiteral("00000001")},
      {&v1, "V1 row 22", 123 + 71 * 21, 71,
       QStringLiteral("F1022") + QString(24, QLatin1Char(' ')) + QStringLiteral("0002  2025  000000000001000") +
           QString(15, QLatin1Char('0'))},
      {&v1, "V1 total", 1743, 15, QStringLiteral("000000000022000")},
      {&m2, "M2 progressive", 18, 8, QStringLiteral("00000002")},
      {&m2, "M2 total", 1873, 15, QStringLiteral("10,00          ")},
      {&v2, "V2 progressive", 18, 8, QStringLiteral("00000002")},
      {&v2, "V2 row 1", 123, 8, QStringLiteral("F1023   ")},
      {&v2, "V2 row 2", 194, 71, vuota},
      {&v2, "V2 row 22", 123 + 71 * 21, 71, vuota},
      {&v2, "V2 final balance", 1793, 15, QStringLiteral("000000000001000")},
      {&z, "Z number of V and M", 16, 18, QStringLiteral("000000002000000002")},
  };
  for (const Caso &c : casi)
    EXPECT_EQ(Campo(*c.record, c.pos, c.len), c.atteso) << c.nome;
}

// Without the F24 EP layouts beside the program, exporting such a form names
// the missing layout, stores nothing and writes no file.
TEST_F(F24FileTest, AnEpFormWithoutItsLayoutsIsNotExported) {
  LoadDemoYear();
  Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET SPACOF24DIR = '%1' WHERE IANFID = 56").arg(cartella));
  dmZunParams->LoadAnno(56);
  Exec(QStringLiteral("UPDATE TF24T_TESTAF24 SET IF24TEP = 1, IDWGID = 1000000 WHERE IF24TID = %1").arg(kId));
  int id = kId;
  try {
    TdmZunPlusF24::Esegui(TdmZunPlusF24::TipoF24EP, TdmZunPlusF24::OpFileTelematico, id);
    ADD_FAILURE() << "no error";
  } catch (const EMevWarning &e) {
    EXPECT_TRUE(e.message().startsWith(QStringLiteral("Tracciato F24 non valido: file \""))) << e.what();
    EXPECT_TRUE(e.message().endsWith(QStringLiteral("F24EP/F24Tele_A.XML\", record A: il file non esiste")))
        << e.what();
  }
  EXPECT_EQ(Scalar(QStringLiteral("SELECT IF24TSTATO || '/' || COALESCE(OCTET_LENGTH(BF24TFILE), 0) FROM "
                                  "TF24T_TESTAF24 WHERE IF24TID = %1")
                       .arg(kId))
                .toString(),
            QStringLiteral("0/0"));
  EXPECT_EQ(FileInCartella(), QStringList());
}

// Export from the window's operation with a failure injected into each step
// of the file writer, a file of the form's name already there and the
// overwrite confirmed: whatever fails, the old file stays as it was, no file
// of the new lines is left beside it and the form is neither stored nor
// marked exported.
TEST_F(F24FileTest, AFailureInjectedIntoTheWriterLeavesTheOldFileAndStoresNothing) {
  LoadDemoYear();
  Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET SPACOF24DIR = '%1' WHERE IANFID = 56").arg(cartella));
  dmZunParams->LoadAnno(56);
  Exec(QStringLiteral("UPDATE TF24T_TESTAF24 SET IDWGID = 1000000 WHERE IF24TID = %1").arg(kId));
  Exec(QStringLiteral("INSERT INTO TF24R_RIGHEF24 (IF24RID, IF24TID, IF24RSEZIONEF24, SF24RCODICETRIBUTO, "
                      "SF24RRATAREGIONE, SF24RANNO, FF24RDEBITO) VALUES (1000001, %1, 1, '1001', '03', '2025', 100)")
           .arg(kId));
  // The storing fails, when asked, through a trigger.
  Exec(QStringLiteral("CREATE TABLE T_F24_GUASTO (ATTIVO INTEGER)"));
  Exec(QStringLiteral("CREATE EXCEPTION E_F24_GUASTO 'Guasto di prova'"));
  Exec(QStringLiteral("CREATE TRIGGER T_F24_GUASTO FOR TF24T_TESTAF24 BEFORE UPDATE AS BEGIN "
                      "IF (NEW.IF24TSTATO = 1 AND EXISTS (SELECT 1 FROM T_F24_GUASTO)) THEN "
                      "EXCEPTION E_F24_GUASTO; END"));
  auto guastoDb = [](bool attivo) {
    Exec(attivo ? QStringLiteral("INSERT INTO T_F24_GUASTO (ATTIVO) VALUES (1)")
                : QStringLiteral("DELETE FROM T_F24_GUASTO"));
  };
  struct Caso {
    const char *nome;
    std::function<void(bool)> guasto;
    QString messaggio;
  };
  const Caso casi[] = {
      // The storing of the lines fails after the file was written.
      {"storing", guastoDb, QStringLiteral("Guasto di prova")},
      // The file of the new lines cannot be written.
      {"writing",
       [this](bool attivo) {
         if (attivo)
           QDir().mkpath(File() + QStringLiteral(".tmp"));
         else
           QDir(File() + QStringLiteral(".tmp")).removeRecursively();
       },
       QStringLiteral("Impossibile creare il file F24_2025_03_07.T24 nella cartella %1").arg(cartella)},
  };
  for (const Caso &c : casi) {
    SCOPED_TRACE(c.nome);
    WriteFile(File(), "vecchio");
    c.guasto(true);
    TZqMessageScript messaggi;
    messaggi.Answer(IDYES);
    int id = kId;
    try {
      TdmZunPlusF24::Esegui(TdmZunPlusF24::TipoF24, TdmZunPlusF24::OpFileTelematico, id);
      ADD_FAILURE() << "no error";
    } catch (const std::exception &e) {
      EXPECT_TRUE(QString::fromUtf8(e.what()).contains(c.messaggio)) << e.what();
    }
    c.guasto(false);
    EXPECT_EQ(Leggi(File()), QByteArray("vecchio"));
    EXPECT_EQ(FileInCartella(), QStringList{QStringLiteral("F24_2025_03_07.T24")});
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IF24TSTATO || '/' || COALESCE(OCTET_LENGTH(BF24TFILE), 0) FROM "
                                    "TF24T_TESTAF24 WHERE IF24TID = %1")
                         .arg(kId))
                  .toString(),
              QStringLiteral("0/0"));
  }
  // Mended, the same operation replaces the file with the stored lines.
  TZqMessageScript messaggi;
  messaggi.Answer(IDYES);
  int id = kId;
  ASSERT_TRUE(TdmZunPlusF24::Esegui(TdmZunPlusF24::TipoF24, TdmZunPlusF24::OpFileTelematico, id));
  EXPECT_EQ(FileInCartella(), QStringList{QStringLiteral("F24_2025_03_07.T24")});
  EXPECT_EQ(Leggi(File()),
            Scalar(QStringLiteral("SELECT BF24TFILE FROM TF24T_TESTAF24 WHERE IF24TID = %1").arg(kId)).toByteArray());
  EXPECT_EQ(Leggi(File()).count('\n'), 4); // A, M, one V, Z
}

// A form without rows, exported as the window does it: A, M and Z.
TEST_F(F24FileTest, AFormWithoutRowsGivesTheOpeningPayerAndClosingRecords) {
  LoadDemoYear();
  Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET SPACOF24DIR = '%1' WHERE IANFID = 56").arg(cartella));
  dmZunParams->LoadAnno(56);
  Exec(QStringLiteral("UPDATE TF24T_TESTAF24 SET IDWGID = 1000000 WHERE IF24TID = %1").arg(kId));
  TZqMessageScript messaggi;
  int id = kId;
  ASSERT_TRUE(TdmZunPlusF24::Esegui(TdmZunPlusF24::TipoF24, TdmZunPlusF24::OpFileTelematico, id));
  const QList<QByteArray> linee = Leggi(File()).split('\n');
  ASSERT_EQ(linee.size(), 4);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(linee[i].at(0), "AMZ"[i]) << i;
    EXPECT_EQ(linee[i].size(), 1899) << i;
  }
  EXPECT_EQ(Scalar(QStringLiteral("SELECT IF24TSTATO FROM TF24T_TESTAF24 WHERE IF24TID = %1").arg(kId)).toInt(), 1);
}

} // namespace

} // namespace f24_file_test

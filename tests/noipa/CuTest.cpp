// The NoiPA accessory list: the checks and formats every NoiPA file applies,
// the list's defaults and name, and "Creazione file" on a real database: the
// file in usr/CedolinoUnico, its text stored, the rows exported; a failure
// anywhere leaves nothing stored and no file.
#include "AnteprimaPdf.h"
#include "MevCExcept.h"
#include "PavenoTest.h"
#include "ZqConnection.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqPaths.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqWait.h"
#include "ZunTest.h"
#include "ZunUUtil.h"
#include "zunCRpt.h"
#include "zunFCUCru.h"
#include "zunFCUFileGes.h"
#include "zunFCUWizBro.h"
#include "zunFMultiSelect.h"
#include "zunMCURpt.h"
#include "zunMCu.h"
#include "zunRCUCru.h"
#include "zunRCUFileGes.h"
#include "zunUProgramma.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QTreeView>
#include <functional>

namespace cu_test {

namespace {

constexpr int kTipoOre = 1000100;     // paid by quantity
constexpr int kTipoImporto = 1000101; // paid by amount
constexpr int kA1 = 1000100, kA2 = 1000101, kB1 = 1000102;
constexpr int kFondo = 1000100;
constexpr int kBertolini = 1000000, kFerraresi = 1000001;

// ---- checks and formats, no database

TEST(CuUtil, FiscalCodeNeedsSixteenCharactersThatCheck) {
  struct Case {
    const char *code;
    bool ok;
  } cases[] = {{"BRTCHR72C54A944J", true},
               {"BRTCHR72C54A944", false},   // 15
               {"BRTCHR72C54A944JX", false}, // 17
               {"BRTCHR72C54A944K", false},  // wrong check letter
               {"", false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.code);
    if (c.ok) {
      EXPECT_NO_THROW(TCuUtil::CheckCodiceFiscale(QString::fromLatin1(c.code)));
      continue;
    }
    try {
      TCuUtil::CheckCodiceFiscale(QString::fromLatin1(c.code));
      ADD_FAILURE() << "accepted";
    } catch (const EzunCuCodFiscale &e) {
      EXPECT_EQ(e.message(),
                QStringLiteral("Codice fiscale non impostato correttamente. Modificare l'anagrafica del dipendente."));
    }
  }
}

TEST(CuUtil, FixedExpenseNumberIsEmptyOrAtMostEightDigits) {
  for (const char *ok : {"", "12345678", "7"})
    EXPECT_NO_THROW(TCuUtil::CheckNumeroPartita(QString::fromLatin1(ok))) << ok;
  for (const char *bad : {"123456789", "12A", " 12", "-1"})
    EXPECT_THROW(TCuUtil::CheckNumeroPartita(QString::fromLatin1(bad)), EMevWarning) << bad;
}

TEST(CuUtil, StateLabelsAreSeventeenCharacters) {
  EXPECT_EQ(TCuUtil::GetStatoDescr(0), QStringLiteral(" In preparazione "));
  EXPECT_EQ(TCuUtil::GetStatoDescr(1), QStringLiteral("    Esportato    "));
  EXPECT_EQ(TCuUtil::GetStatoDescr(2), QStringLiteral("     Inviato     "));
  EXPECT_EQ(TCuUtil::GetStatoDescr(3), QStringLiteral("      Pagato     "));
  for (int s = 0; s < 4; ++s)
    EXPECT_EQ(TCuUtil::GetStatoDescr(s).length(), 17);
  EXPECT_TRUE(TCuUtil::GetStatoDescr(4).isEmpty());
  EXPECT_TRUE(TCuUtil::GetStatoDescr(-1).isEmpty());
}

TEST(CuUtil, FileFormatsIgnoreTheLocale) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
  EXPECT_EQ(TdmZunCuBase::FormatImporto(Currency::parse(QStringLiteral("1234.5"))), QStringLiteral("1234.50"));
  EXPECT_EQ(TdmZunCuBase::FormatImporto(Currency::parse(QStringLiteral("0.005"))), QStringLiteral("0.01"));
  EXPECT_EQ(TdmZunCuBase::FormatImporto(Currency()), QStringLiteral("0.00"));
  EXPECT_EQ(TdmZunCuBase::FormatData(QDate(2025, 3, 5)), QStringLiteral("05/03/2025"));
  EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
  QLocale::setDefault(before);
  EXPECT_EQ(TdmZunCuBase::GetTassazione(12), QStringLiteral("TS"));
  EXPECT_EQ(TdmZunCuBase::GetTassazione(11), QStringLiteral("TC"));
  EXPECT_EQ(TdmZunCuBase::GetTassazione(0), QStringLiteral("TC"));
}

TEST(CuUtil, QuantitiesKeepOnlyTheDecimalsTheyNeed) {
  // Hours to the cent of an hour, without trailing zeros or a bare point.
  const struct {
    const char *ore, *testo;
  } casi[] = {{"3", "3"},       {"2.5", "2.5"},      {"1.25", "1.25"},          {"0", "0"},
              {"10", "10"},     {"100.10", "100.1"}, {"0.005", "0.01"},         {"2.999", "3"},
              {"-0.5", "-0.5"}, {"-0.004", "0"},     {"1234567.8", "1234567.8"}};
  for (const auto &c : casi)
    EXPECT_EQ(TdmZunCuBase::FormatQuantita(Currency::parse(QString::fromLatin1(c.ore))), QString::fromLatin1(c.testo))
        << c.ore;
}

TEST(CuUtil, AvailabilityMayGoBelowZero) {
  TZqClientDataSet fund;
  fund.AddFieldDef(QStringLiteral("FCUFODOTAZIONE"), TZqFieldType::Currency);
  fund.AddFieldDef(QStringLiteral("FCUFOPAGATOSPT"), TZqFieldType::Currency);
  fund.AddFieldDef(QStringLiteral("SPESA"), TZqFieldType::Currency);
  fund.CreateDataSet();
  fund.Append();
  fund.FieldByName(QStringLiteral("FCUFODOTAZIONE"))->SetAsCurrency(Currency::fromInt(1000));
  fund.FieldByName(QStringLiteral("FCUFOPAGATOSPT"))->SetAsCurrency(Currency::fromInt(200));
  fund.FieldByName(QStringLiteral("SPESA"))->SetAsCurrency(Currency::fromInt(900));
  fund.Post();
  EXPECT_EQ(TdmZunCuBase::CalcDisponibilita(fund), Currency::fromInt(-100));
}

TEST(CuElenco, NameKeepsOnlySafeCharacters) {
  const QDate d(2024, 3, 5);
  EXPECT_EQ(TdmZunCu::NomeElenco(d, 1000042, QStringLiteral("Ore eccedenti - Docenti")),
            QStringLiteral("CU_2024_03_05_42_Ore_eccedenti_Docenti"));
  EXPECT_EQ(TdmZunCu::NomeElenco(d, 1000042, QStringLiteral("Corsi / Progetti - A - B")),
            QStringLiteral("CU_2024_03_05_42_Corsi___Progetti_A_-_B"));
  EXPECT_EQ(TdmZunCu::NomeElenco(d, 1000001, QStringLiteral("a:b\\c*d?e\u00e8")),
            QStringLiteral("CU_2024_03_05_1_a_b_c_d_e_"));
  // The longest description still gives a name that fits its column and,
  // with ".xml" and the temporary ending, a file name of the file system.
  const QString lungo = TdmZunCu::NomeElenco(d, 1000042, QString(255, QLatin1Char('x')));
  EXPECT_EQ(lungo.size(), 200);
  EXPECT_TRUE(lungo.startsWith(QStringLiteral("CU_2024_03_05_42_xxx")));
}

TEST(CuElenco, CompetencePeriodSuitsTheKind) {
  struct Case {
    bool quantita;
    QDate start, end;
    const char *message; // nullptr: accepted
  } cases[] = {
      {true, {2025, 3, 1}, {2025, 3, 31}, nullptr},
      {true, {2025, 3, 1}, {2025, 3, 30}, "Nel caso di compensi a quantità"},
      {true, {2025, 3, 2}, {2025, 3, 31}, "Nel caso di compensi a quantità"},
      {true, {2025, 3, 1}, {2025, 4, 30}, "Nel caso di compensi a quantità"},
      {true, {2024, 2, 1}, {2024, 2, 29}, nullptr},
      {false, {2025, 3, 15}, {2025, 3, 15}, nullptr},
      {false, {2025, 3, 16}, {2025, 3, 15}, "La fine competenza deve essere successiva all'inizio."},
      {false, {2024, 12, 15}, {2025, 1, 15}, "L'inizio e fine competenza devono essere nello stesso anno."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE((c.start.toString(Qt::ISODate) + QLatin1Char(' ') + c.end.toString(Qt::ISODate)).toStdString());
    try {
      TdmZunCu::CheckCompetenza(c.quantita, c.start, c.end);
      EXPECT_EQ(c.message, nullptr);
    } catch (const EMevWarning &e) {
      ASSERT_NE(c.message, nullptr) << e.message().toStdString();
      EXPECT_TRUE(e.message().startsWith(QString::fromUtf8(c.message))) << e.message().toStdString();
    }
  }
}

// With no database to start a transaction on, the creation asks nothing,
// says so and reports that nothing was done.
TEST(CuElenco, ACreationThatCannotStartATransactionSaysSo) {
  QStringList messages;
  TZqMessageHandler previous = zqSetMessageHandler([&messages](const TZqMessageRequest &r) {
    messages << r.text;
    return IDOK;
  });
  TZqConnection *connection = qqoZqGlobConn;
  qqoZqGlobConn = nullptr;
  bool asked = false;
  bool result = true;
  {
    TdmZunCu m;
    m.ParametriDialog = [&asked](TdmZunCu &) {
      asked = true;
      return false;
    };
    result = m.ExecuteFile(1);
  }
  qqoZqGlobConn = connection;
  zqSetMessageHandler(std::move(previous));
  EXPECT_FALSE(result);
  EXPECT_FALSE(asked);
  EXPECT_EQ(messages, QStringList{QStringLiteral(
                          "Impossibile avviare la transazione sul database: il file non è stato creato.")});
}

// ---- on the demo school's database

class Cu : public AppDemoYearTest {
protected:
  void SetUp() override {
    AppDemoYearTest::SetUp();
    previous = zqSetMessageHandler([this](const TZqMessageRequest &r) {
      messages << r.text;
      return IDOK;
    });
    Exec(QStringLiteral("INSERT INTO TCUTC_TIPICOMPENSOCU VALUES (%1, 'ORE01', 'Ore eccedenti - Docenti', 1)")
             .arg(kTipoOre));
    Exec(QStringLiteral("INSERT INTO TCUTC_TIPICOMPENSOCU VALUES (%1, 'IMP01', 'Attività aggiuntive', 0)")
             .arg(kTipoImporto));
    Exec(QStringLiteral("INSERT INTO TCUTS_SOTTOCOMPENSICU VALUES (%1, 'A1', 'Ore A1', %2)").arg(kA1).arg(kTipoOre));
    Exec(QStringLiteral("INSERT INTO TCUTS_SOTTOCOMPENSICU VALUES (%1, 'A2', 'Ore A2', %2)").arg(kA2).arg(kTipoOre));
    Exec(QStringLiteral("INSERT INTO TCUTS_SOTTOCOMPENSICU VALUES (%1, 'B1', 'Importi B1', %2)")
             .arg(kB1)
             .arg(kTipoImporto));
    Exec(QStringLiteral("INSERT INTO TCUFO_FONDICU (ICUFOID, ICUFOTIPOSCUOLA, SCUFODESCR, SCUFOCAPITOLO, "
                        "SCUFOPIANOGES, FCUFODOTAZIONE, FCUFOPAGATOSPT, IANFID, ICUFOFONDAMENTALI) "
                        "VALUES (%1, 1, 'Fondo accessori', '2154', '05', 1000, 200, 56, 0)")
             .arg(kFondo));
    m = std::make_unique<TdmZunCu>();
    m->SetOggi(QDate(2025, 3, 5));
    m->ParametriDialog = [this](TdmZunCu &cu) {
      TZqClientDataSet *el = cu.cdsElenco;
      el->FieldByName(QStringLiteral("ICUTCID"))->SetAsInteger(tipo);
      el->FieldByName(QStringLiteral("DESCR_COMPENSO"))
          ->SetAsString(tipo == kTipoOre ? QStringLiteral("Ore eccedenti - Docenti") : QStringLiteral("Attività"));
      el->FieldByName(QStringLiteral("ICUFOID"))->SetAsInteger(kFondo);
      el->FieldByName(QStringLiteral("SCUELCODUFFRESP"))->SetAsString(QStringLiteral("R01"));
      el->FieldByName(QStringLiteral("SCUELCODUFFSERV"))->SetAsString(QStringLiteral("S&1"));
      el->FieldByName(QStringLiteral("SCUELNOTEELENCO"))->SetAsString(noteElenco);
      if (!codEnte.isEmpty())
        el->FieldByName(QStringLiteral("SCUELCODENTE"))->SetAsString(codEnte);
      cu.SetNomeElenco();
      return true;
    };
    m->SelezioneDialog = [this](TdmZunCu &cu, Currency disp) {
      disponibilita = disp;
      TZqClientDataSet *c = cu.cdsCompensi;
      for (c->First(); !c->Eof(); c->Next()) {
        c->Edit();
        c->FieldByName(QStringLiteral("iChecked"))->SetAsInteger(1);
        c->Post();
      }
      return true;
    };
  }
  void TearDown() override {
    m.reset();
    zqSetMessageHandler(std::move(previous));
    AppDemoYearTest::TearDown();
  }
  // One accessory row beside its pay row, whose quantity is kept in minutes
  // as the rows editor writes it; its id.
  int Riga(int acom, int cuts, int ore, const char *lordo, QDate dal, const char *partita = "", const char *note = "") {
    return RigaMinuti(acom, cuts, ore * 60, lordo, dal, partita, note);
  }
  int RigaMinuti(int acom, int cuts, int minuti, const char *lordo, QDate dal, const char *partita = "",
                 const char *note = "") {
    const int id = next++;
    Exec(QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, ICOMRID, IVACRORE, FVACRLORDO, DVACRRIFDAL, "
                        "DVACRRIFAL) VALUES (%1, 3, %2, %3, %4, %4)")
             .arg(id)
             .arg(minuti)
             .arg(QString::fromLatin1(lordo),
                  dal.isValid() ? QStringLiteral("'%1'").arg(dal.toString(Qt::ISODate)) : QStringLiteral("NULL")));
    Exec(QStringLiteral("INSERT INTO TCURI_RIGHECU (ICURIID, IVACRID, IACOMID, ICUTSID, ICURISTATUS, "
                        "SCURINPARTITA, SCURINOTECOMPENSO) VALUES (%1, %1, %2, %3, 0, '%4', '%5')")
             .arg(id)
             .arg(acom)
             .arg(cuts)
             .arg(QString::fromLatin1(partita), QString::fromLatin1(note)));
    return id;
  }
  int Count(const QString &sql) { return Scalar(sql).toInt(); }
  // The file checked by xmllint against our ordered schema of the format.
  static void Valida(const QString &file) {
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty())
      return; // the exact text comparison still holds the order
    QProcess p;
    p.start(xmllint, {QStringLiteral("--noout"), QStringLiteral("--schema"),
                      paveno::test::DataFile(QStringLiteral("noipa/competenze.xsd")), file});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  }
  QString Scritto() const {
    const QStringList files = FilesInFolder();
    return files.size() == 1 ? Folder() + QLatin1Char('/') + files[0] : QString();
  }
  QString Folder() const { return zqRootPath(QStringLiteral("usr/CedolinoUnico")); }
  QStringList FilesInFolder() const { return QDir(Folder()).entryList(QDir::Files); }

  std::unique_ptr<TdmZunCu> m;
  TZqMessageHandler previous;
  QStringList messages;
  int tipo = kTipoOre;
  QString noteElenco;
  QString codEnte;
  Currency disponibilita;
  int next = 1000500;
};

TEST_F(Cu, CreazioneFileWritesTheFileStoresItAndExportsTheRows) {
  const QDate marzo(2025, 3, 10);
  const int r1 = Riga(kBertolini, kA1, 3, "60", marzo);
  const int r2 = Riga(kBertolini, kA1, 2, "40", marzo);
  const int r3 = Riga(kFerraresi, kA2, 4, "80", marzo, "12345", "Corso <A> & B");
  const int fuori = Riga(kFerraresi, kA2, 7, "140", QDate(2025, 4, 2)); // April: not in the list

  ASSERT_TRUE(m->ExecuteFile(1));

  const int elenco = Count(QStringLiteral("SELECT MAX(ICUELID) FROM TCUEL_ELENCOCU"));
  const QString nome = TdmZunCu::NomeElenco(QDate(2025, 3, 5), elenco, QStringLiteral("Ore eccedenti - Docenti"));
  const QString expected =
      QStringLiteral("<?xml version=\"1.0\"?>\n"
                     "<competenze><elenco prg_elenco=\"1\"><codEnte>26</codEnte>"
                     "<codUfficioResponsabile>R01</codUfficioResponsabile>"
                     "<codUfficioServizio>S&amp;1</codUfficioServizio><capitolo>2154</capitolo>"
                     "<pianoGestionale>05</pianoGestionale><codiceCompenso>ORE01</codiceCompenso>"
                     "<dataInizioCompetenza>01/03/2025</dataInizioCompetenza>"
                     "<dataFineCompetenza>31/03/2025</dataFineCompetenza>"
                     "<tassazioneDaApplicare>TC</tassazioneDaApplicare><nomeElenco>%1</nomeElenco>"
                     "<numeroRecords>2</numeroRecords><totaleQuantita>9</totaleQuantita>"
                     "<compenso><codicefiscale>BRTCHR72C54A944J</codicefiscale>"
                     "<codiceSottocompenso>A1</codiceSottocompenso><quantita>5</quantita></compenso>"
                     "<compenso><codicefiscale>FRRMRC68S02D548J</codicefiscale><iscrizione>12345</iscrizione>"
                     "<codiceSottocompenso>A2</codiceSottocompenso><quantita>4</quantita>"
                     "<note>Corso &lt;A&gt; &amp; B</note></compenso></elenco></competenze>")
          .arg(nome);

  QFile f(Folder() + QLatin1Char('/') + nome + QStringLiteral(".xml"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
  const QByteArray bytes = f.readAll();
  EXPECT_EQ(QString::fromUtf8(bytes), expected);
  EXPECT_EQ(FilesInFolder(), QStringList{nome + QStringLiteral(".xml")}); // no temporary left
  Valida(f.fileName());
  EXPECT_EQ(paveno::test::FileMode(f.fileName()), QStringLiteral("rw-------")) << "a NoiPA file is the office's alone";
  EXPECT_EQ(Scalar(QStringLiteral("SELECT BCUFIFILE FROM TCUFI_FILECU")).toByteArray(), bytes);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT SCUFINOMEFILE FROM TCUFI_FILECU")).toString(), nome);

  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT ICUELSTATUS, ICUELNUMRECORD, FCUELTOTQUANTITA, FCUELTOTIMPORTO, SCUELCODENTE, "
                          "ICUFOID, ICUTCID, ICUELTASSAZIONE, SCUELNOMEELENCO FROM TCUEL_ELENCOCU"));
  q.Exec();
  ASSERT_TRUE(q.Next());
  EXPECT_EQ(q.Value(0).toInt(), 1);
  EXPECT_EQ(q.Value(1).toInt(), 2);
  EXPECT_EQ(Currency::fromVariant(q.Value(2)), Currency::fromInt(9));
  EXPECT_EQ(Currency::fromVariant(q.Value(3)), Currency());
  EXPECT_EQ(q.Value(4).toString(), QStringLiteral("26"));
  EXPECT_EQ(q.Value(5).toInt(), kFondo);
  EXPECT_EQ(q.Value(6).toInt(), kTipoOre);
  EXPECT_EQ(q.Value(7).toInt(), 11);
  EXPECT_EQ(q.Value(8).toString(), nome);
  EXPECT_FALSE(q.Next());

  for (int r : {r1, r2, r3}) {
    EXPECT_EQ(Count(QStringLiteral("SELECT ICURISTATUS FROM TCURI_RIGHECU WHERE ICURIID = %1").arg(r)), 1);
    EXPECT_EQ(Count(QStringLiteral("SELECT ICUELID FROM TCURI_RIGHECU WHERE ICURIID = %1").arg(r)), elenco);
  }
  EXPECT_EQ(Count(QStringLiteral("SELECT ICURISTATUS FROM TCURI_RIGHECU WHERE ICURIID = %1").arg(fuori)), 0);
  // 1000 endowment - 200 paid elsewhere - nothing spent yet
  EXPECT_EQ(disponibilita, Currency::fromInt(800));
  ASSERT_FALSE(messages.isEmpty());
  EXPECT_EQ(messages.last(), QStringLiteral("File %1.xml creato nella cartella %2")
                                 .arg(nome, QDir::toNativeSeparators(QDir::cleanPath(Folder()))));
  EXPECT_EQ(m->GetSpesa(kFondo), Currency::fromInt(180));

  // The next list of the month finds nothing left in preparation and takes the
  // last list's defaults.
  messages.clear();
  m->ParametriDialog = [](TdmZunCu &cu) {
    EXPECT_EQ(cu.cdsElenco->FieldByName(QStringLiteral("ICUTCID"))->AsInteger(), kTipoOre);
    EXPECT_EQ(cu.cdsElenco->FieldByName(QStringLiteral("SCUELCODUFFRESP"))->AsString(), QStringLiteral("R01"));
    return true;
  };
  try {
    m->ExecuteFile(1);
    ADD_FAILURE() << "a list without rows was created";
  } catch (const EMevWarning &e) {
    EXPECT_EQ(e.message(), QStringLiteral("Nessun compenso scelto"));
  }
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCUEL_ELENCOCU")), 1);
}

// A list whose name an earlier file (readable by everyone) holds, beside the
// temporary file of a run killed before its move: the new file is the
// office's alone as a new one is.
TEST_F(Cu, AFileWrittenOverIsTheOfficesAlone) {
  Riga(kBertolini, kA1, 3, "60", QDate(2025, 3, 10));
  QString nome;
  const auto parametri = m->ParametriDialog;
  m->ParametriDialog = [&](TdmZunCu &cu) {
    const bool ok = parametri(cu);
    nome = Folder() + QLatin1Char('/') + cu.cdsElenco->FieldByName(QStringLiteral("SCUELNOMEELENCO"))->AsString() +
           QStringLiteral(".xml");
    QDir().mkpath(Folder());
    paveno::test::LeaveReadableFile(nome);
    paveno::test::LeaveReadableFile(nome + QStringLiteral(".tmp"));
    return ok;
  };
  ASSERT_TRUE(m->ExecuteFile(1));
  EXPECT_EQ(FilesInFolder(), QStringList{QFileInfo(nome).fileName()});
  EXPECT_EQ(paveno::test::FileMode(nome), QStringLiteral("rw-------"));
}

TEST_F(Cu, HoursKeepTheirMinutesInTheFile) {
  // Minutes of several rows add up before they become hours: 2 h 30 and
  // 1 h 45 are 4 h 15, written 4.25; 2 h 30 alone is 2.5; 2 h 20 is 2.33 to
  // the cent of an hour. The list's total is the sum of what its lines carry.
  const QDate marzo(2025, 3, 10);
  RigaMinuti(kBertolini, kA1, 150, "50", marzo);
  RigaMinuti(kBertolini, kA1, 105, "35", marzo);
  RigaMinuti(kFerraresi, kA1, 150, "50", marzo);
  RigaMinuti(kFerraresi, kA2, 140, "46.67", marzo);

  ASSERT_TRUE(m->ExecuteFile(1));

  const QString xml = QString::fromUtf8(Scalar(QStringLiteral("SELECT BCUFIFILE FROM TCUFI_FILECU")).toByteArray());
  EXPECT_TRUE(xml.contains(QStringLiteral("<numeroRecords>3</numeroRecords><totaleQuantita>9.08</totaleQuantita>")))
      << xml.toStdString();
  EXPECT_TRUE(xml.contains(QStringLiteral("<codicefiscale>BRTCHR72C54A944J</codicefiscale>"
                                          "<codiceSottocompenso>A1</codiceSottocompenso><quantita>4.25</quantita>")))
      << xml.toStdString();
  EXPECT_TRUE(xml.contains(QStringLiteral("<codicefiscale>FRRMRC68S02D548J</codicefiscale>"
                                          "<codiceSottocompenso>A1</codiceSottocompenso><quantita>2.5</quantita>")))
      << xml.toStdString();
  EXPECT_TRUE(xml.contains(QStringLiteral("<codicefiscale>FRRMRC68S02D548J</codicefiscale>"
                                          "<codiceSottocompenso>A2</codiceSottocompenso><quantita>2.33</quantita>")))
      << xml.toStdString();
  Valida(Scritto());
  EXPECT_EQ(Currency::fromVariant(Scalar(QStringLiteral("SELECT FCUELTOTQUANTITA FROM TCUEL_ELENCOCU"))),
            Currency::parse(QStringLiteral("9.08")));

  // A list of minutes alone is a quantity too, not a list of nothing.
  RigaMinuti(kBertolini, kA2, 20, "6.67", marzo);
  ASSERT_TRUE(m->ExecuteFile(1));
  const QString solo = QString::fromUtf8(
      Scalar(QStringLiteral("SELECT FIRST 1 BCUFIFILE FROM TCUFI_FILECU ORDER BY ICUFIID DESC")).toByteArray());
  EXPECT_TRUE(solo.contains(QStringLiteral("<totaleQuantita>0.33</totaleQuantita>"))) << solo.toStdString();
  EXPECT_TRUE(solo.contains(QStringLiteral("<quantita>0.33</quantita>"))) << solo.toStdString();
}

TEST_F(Cu, AnAmountListWritesAmountsWithAPointAndNoQuantities) {
  tipo = kTipoImporto;
  noteElenco = QStringLiteral("Saldo");
  codEnte = QStringLiteral("026"); // leading zeros are not kept in the file
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
  Riga(kBertolini, kB1, 0, "1000.25", QDate(2025, 3, 3));
  Riga(kBertolini, kB1, 0, "0.25", QDate(2025, 3, 20));
  Riga(kFerraresi, kB1, 0, "200", QDate(2025, 3, 31));
  Riga(kFerraresi, kB1, 0, "34", QDate()); // no period: it goes into any list
  const bool ok = m->ExecuteFile(1);
  QLocale::setDefault(before);
  ASSERT_TRUE(ok);
  const QString xml = Scalar(QStringLiteral("SELECT BCUFIFILE FROM TCUFI_FILECU")).toString();
  EXPECT_TRUE(xml.contains(QStringLiteral("<elenco prg_elenco=\"1\"><codEnte>26</codEnte>"))) << xml.toStdString();
  EXPECT_EQ(Scalar(QStringLiteral("SELECT SCUELCODENTE FROM TCUEL_ELENCOCU")).toString(), QStringLiteral("026"));
  EXPECT_TRUE(xml.contains(QStringLiteral("<nomeElenco>CU_2025_03_05_")));
  EXPECT_TRUE(xml.contains(QStringLiteral("_Attivit_</nomeElenco><noteElenco>Saldo</noteElenco>"
                                          "<numeroRecords>2</numeroRecords><totaleImporti>1234.50</totaleImporti>"
                                          "<compenso>")))
      << xml.toStdString();
  EXPECT_TRUE(xml.contains(QStringLiteral("<codiceSottocompenso>B1</codiceSottocompenso><importo>1000.50</importo>")));
  EXPECT_TRUE(xml.contains(QStringLiteral("<importo>234.00</importo>")));
  EXPECT_FALSE(xml.contains(QStringLiteral("quantita")));
  EXPECT_FALSE(xml.contains(QStringLiteral("iscrizione")));
  EXPECT_FALSE(xml.contains(QStringLiteral("<note>")));
  ASSERT_FALSE(Scritto().isEmpty());
  Valida(Scritto());
}

// After a failure nothing is stored, the rows stay in preparation and no file
// is left that could pass for a delivered one.
class CuFailure : public Cu {
protected:
  void ExpectNothingDone(const QString &dipendente, const QString &cause, int fileRows = 0) {
    EXPECT_THROW(m->ExecuteFile(1), EZqAbort);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(
        QStringLiteral("Errore nella generazione del file, operazione non conclusasi con successo\n\n%1\n***  ")
            .arg(dipendente)))
        << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(cause)) << messages[0].toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCUEL_ELENCOCU")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCUFI_FILECU")), fileRows);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCURI_RIGHECU WHERE ICURISTATUS <> 0 OR ICUELID IS NOT NULL")),
              0);
    EXPECT_EQ(FilesInFolder(), QStringList());
  }
};

TEST_F(CuFailure, AFailureAfterTheFileIsWrittenLeavesNoFile) {
  Riga(kBertolini, kA1, 3, "60", QDate(2025, 3, 10));
  // The file row's id is taken: storing the text fails once the file is on disk.
  const int nextFile = Scalar(QStringLiteral("SELECT GEN_ID(TCUFI_FILECU, 0) + 1 FROM RDB$DATABASE")).toInt();
  Exec(QStringLiteral("INSERT INTO TCUFI_FILECU (ICUFIID, SCUFINOMEFILE) VALUES (%1, 'altro')").arg(nextFile));
  ExpectNothingDone(QStringLiteral("BERTOLINI CHIARA"),
                    QStringLiteral("Il dato inserito è già presente: ne occorre uno diverso."), 1);
}

TEST_F(CuFailure, AWrongFiscalCodeStopsAtThePersonsLine) {
  Riga(kBertolini, kA1, 3, "60", QDate(2025, 3, 10));
  Riga(kFerraresi, kA1, 3, "60", QDate(2025, 3, 10));
  Exec(QStringLiteral("UPDATE TANA_ANAGRAFICHE SET SANACODFISCALE = 'FRRMRC68S02D548' WHERE IANAID = 1000001"));
  ExpectNothingDone(QStringLiteral("FERRARESI MARCO"), QStringLiteral("Codice fiscale non impostato correttamente."));
}

TEST_F(CuFailure, AWrongFixedExpenseNumberStopsTheFile) {
  Riga(kBertolini, kA1, 3, "60", QDate(2025, 3, 10), "12A");
  ExpectNothingDone(QStringLiteral("BERTOLINI CHIARA"),
                    QStringLiteral("Numero partita spesa fissa deve essere numerico e non più lungo di 8."));
}

TEST_F(CuFailure, AStopFromTheWaitWindowUndoesEverything) {
  Riga(kBertolini, kA1, 3, "60", QDate(2025, 3, 10));
  Riga(kFerraresi, kA1, 3, "60", QDate(2025, 3, 10));
  // The stop is pressed while the lines are written.
  struct Stop : TZqWait {
    void InitProgressBar(int maximum) override {
      TZqWait::InitProgressBar(maximum);
      RequestStop();
    }
  } wait;
  TZqWait *before = fmZqWait();
  zqSetWait(&wait);
  mevInstallUserAbort();
  EXPECT_THROW(m->ExecuteFile(1), EMevUserAbort);
  zqSetWait(before == &wait ? nullptr : before);
  EXPECT_EQ(wait.Title(), QStringLiteral("Creazione file"));
  EXPECT_TRUE(messages.isEmpty()); // a stop is no error
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCUEL_ELENCOCU")), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCUFI_FILECU")), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCURI_RIGHECU WHERE ICURISTATUS <> 0")), 0);
  EXPECT_EQ(FilesInFolder(), QStringList());
}

// A control character pasted into a note would make the file unreadable.
TEST_F(CuFailure, ACharacterThatXmlCannotCarryStopsTheFile) {
  Riga(kBertolini, kA1, 3, "60", QDate(2025, 3, 10), "", "Corso\x01 B");
  ExpectNothingDone(QStringLiteral("BERTOLINI CHIARA"),
                    QStringLiteral("\"note\" contiene un carattere non ammesso in un file XML"));
}

// A row that another list took after it was offered is not exported twice.
TEST_F(CuFailure, ARowTakenMeanwhileStopsTheList) {
  Riga(kBertolini, kA1, 3, "60", QDate(2025, 3, 10));
  const int presa = Riga(kFerraresi, kA1, 2, "40", QDate(2025, 3, 10));
  auto spunta = m->SelezioneDialog;
  m->SelezioneDialog = [&](TdmZunCu &cu, Currency disp) {
    const bool ok = spunta(cu, disp);
    Exec(QStringLiteral("UPDATE TCURI_RIGHECU SET ICURISTATUS = 1 WHERE ICURIID = %1").arg(presa));
    return ok;
  };
  try {
    m->ExecuteFile(1);
    ADD_FAILURE() << "a row already exported went into a second list";
  } catch (const EMevWarning &e) {
    EXPECT_EQ(e.message(), QStringLiteral("La voce di FERRARESI MARCO non è più in preparazione: è già in un altro "
                                          "file. Il file non è stato creato."));
  }
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCUEL_ELENCOCU")), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCUFI_FILECU")), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCURI_RIGHECU WHERE ICUELID IS NOT NULL")), 0);
  EXPECT_EQ(FilesInFolder(), QStringList());
}

TEST_F(CuFailure, LinesAddingUpToNothingAreRefused) {
  Riga(kBertolini, kA1, 0, "0", QDate(2025, 3, 10));
  ExpectNothingDone(QString(), QStringLiteral("pari a zero"));
}

TEST_F(Cu, NewListDefaults) {
  // Preparing next year in December: the competence is January of the year.
  m->SetOggi(QDate(2024, 12, 10));
  m->ParametriDialog = [](TdmZunCu &cu) {
    TZqClientDataSet *el = cu.cdsElenco;
    EXPECT_EQ(el->FieldByName(QStringLiteral("DCUELINICOMPETEN"))->AsDate(), QDate(2025, 1, 1));
    EXPECT_EQ(el->FieldByName(QStringLiteral("DCUELFINECOMPETEN"))->AsDate(), QDate(2025, 1, 31));
    EXPECT_EQ(el->FieldByName(QStringLiteral("SCUELCODENTE"))->AsString(), QStringLiteral("26"));
    EXPECT_EQ(el->FieldByName(QStringLiteral("ICUELSTATUS"))->AsInteger(), 1);
    EXPECT_EQ(el->FieldByName(QStringLiteral("ICUELTASSAZIONE"))->AsInteger(), 11);
    EXPECT_EQ(el->FieldByName(QStringLiteral("ICUELPROGR"))->AsInteger(), 1);
    EXPECT_EQ(el->FieldByName(QStringLiteral("IANFID"))->AsInteger(), 56);
    return false; // cancelled
  };
  EXPECT_THROW(m->ExecuteFile(1), EMevWarning);
  // The current year later than the financial year: the current month.
  m->SetOggi(QDate(2026, 5, 10));
  m->ParametriDialog = [](TdmZunCu &cu) {
    EXPECT_EQ(cu.cdsElenco->FieldByName(QStringLiteral("DCUELINICOMPETEN"))->AsDate(), QDate(2026, 5, 1));
    return false;
  };
  EXPECT_THROW(m->ExecuteFile(1), EMevWarning);
}

TEST_F(Cu, LinkGroupsAreRemovedOnlyWhileAllTheirRowsAreInPreparation) {
  const int g = m->InsertCollegamento(CUCO_TIPO_ESAMI);
  const int a = Riga(kBertolini, kA1, 1, "10", QDate(2025, 3, 1));
  const int b = Riga(kFerraresi, kA1, 1, "10", QDate(2025, 3, 1));
  Exec(QStringLiteral("UPDATE TCURI_RIGHECU SET ICUCOID = %1 WHERE ICURIID IN (%2, %3)").arg(g).arg(a).arg(b));
  EXPECT_EQ(m->OpenCollegamento(g)->RecordCount(), 2);
  Exec(QStringLiteral("UPDATE TCURI_RIGHECU SET ICURISTATUS = 1 WHERE ICURIID = %1").arg(b));
  EXPECT_FALSE(m->IsCollegamentoModificabile(g));
  EXPECT_THROW(m->DeleteCollegamento(g), EMevWarning);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCURI_RIGHECU WHERE ICUCOID = %1").arg(g)), 2);
  Exec(QStringLiteral("UPDATE TCURI_RIGHECU SET ICURISTATUS = 0 WHERE ICURIID = %1").arg(b));
  m->DeleteCollegamento(g);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCURI_RIGHECU WHERE ICUCOID = %1").arg(g)), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVACR_VARCOMPRIGHE WHERE IVACRID IN (%1, %2)").arg(a).arg(b)),
            0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCUCO_COLLEGACU WHERE ICUCOID = %1").arg(g)), 0);
  EXPECT_EQ(m->OpenCollegamento(g)->RecordCount(), 0);
}

TEST_F(Cu, NormalizzaEsamiMovesStateExamRowsInPreparation) {
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET ICALID = 6 WHERE IACOMID = %1").arg(kFerraresi));
  const int scuola = Riga(kBertolini, CUTS_ESAMI_STATO_ESTRANEI, 1, "10", QDate(2025, 6, 1));
  const int estraneo = Riga(kFerraresi, CUTS_ESAMI_STATO_SCUOLA, 1, "10", QDate(2025, 6, 1));
  const int esportata = Riga(kFerraresi, CUTS_ESAMI_STATO_SCUOLA, 1, "10", QDate(2025, 6, 1));
  const int quota = Riga(kBertolini, CUTS_QUOTA_ESENTE_VECCHIA, 1, "10", QDate(2025, 6, 1));
  Exec(QStringLiteral("UPDATE TCURI_RIGHECU SET ICURISTATUS = 1 WHERE ICURIID = %1").arg(esportata));
  m->NormalizzaDialog = [](bool &dividi, bool &quotaEsente) {
    dividi = quotaEsente = true;
    return true;
  };
  m->NormalizzaEsami();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0], QStringLiteral("Modifiche voci Esami di stato nr.: 2; Modifiche quota esente nr.: 1"));
  auto cuts = [this](int r) {
    return Count(QStringLiteral("SELECT ICUTSID FROM TCURI_RIGHECU WHERE ICURIID = %1").arg(r));
  };
  EXPECT_EQ(cuts(scuola), int(CUTS_ESAMI_STATO_SCUOLA));
  EXPECT_EQ(cuts(estraneo), int(CUTS_ESAMI_STATO_ESTRANEI));
  EXPECT_EQ(cuts(esportata), int(CUTS_ESAMI_STATO_SCUOLA));
  EXPECT_EQ(cuts(quota), int(CUTS_QUOTA_ESENTE));
  EXPECT_EQ(m->GetSottoCompensoEsame(kBertolini), int(CUTS_ESAMI_STATO_SCUOLA));
  EXPECT_EQ(m->GetSottoCompensoEsame(kFerraresi), int(CUTS_ESAMI_STATO_ESTRANEI));
}

// The two corrections go together: when the second cannot be written the
// first is undone as well.
TEST_F(Cu, NormalizzaEsamiChangesBothOrNothing) {
  const int esame = Riga(kBertolini, CUTS_ESAMI_STATO_ESTRANEI, 1, "10", QDate(2025, 6, 1));
  const int quota = Riga(kBertolini, CUTS_QUOTA_ESENTE_VECCHIA, 1, "10", QDate(2025, 6, 1));
  // The exempt quota no longer exists: moving rows into it breaks the key.
  Exec(QStringLiteral("UPDATE TCOMR_RIGHECOMP SET ICUTSID = NULL WHERE ICUTSID = %1").arg(int(CUTS_QUOTA_ESENTE)));
  Exec(QStringLiteral("DELETE FROM TCUTS_SOTTOCOMPENSICU WHERE ICUTSID = %1").arg(int(CUTS_QUOTA_ESENTE)));
  m->NormalizzaDialog = [](bool &dividi, bool &quotaEsente) {
    dividi = quotaEsente = true;
    return true;
  };
  EXPECT_ANY_THROW(m->NormalizzaEsami());
  auto cuts = [this](int r) {
    return Count(QStringLiteral("SELECT ICUTSID FROM TCURI_RIGHECU WHERE ICURIID = %1").arg(r));
  };
  EXPECT_EQ(cuts(esame), int(CUTS_ESAMI_STATO_ESTRANEI));
  EXPECT_EQ(cuts(quota), int(CUTS_QUOTA_ESENTE_VECCHIA));
  EXPECT_TRUE(messages.isEmpty());
}

} // namespace

namespace {

// The file list: a send date moves list and rows to 2, a deleted file gives
// its rows back to preparation and the next list offers them again.
TEST_F(Cu, FileStatesFollowTheSendAndADeletedFileFreesItsRows) {
  const int r = Riga(kBertolini, kA1, 3, "60", QDate(2025, 3, 10));
  ASSERT_TRUE(m->ExecuteFile(1));
  TZqQueryCollection files;
  TZunUtil::LoadQueryCollection(QStringLiteral("QRY_CU_FILE"), files);
  files.SetParam(QStringLiteral("IANFID"), 56);
  files.BeforeUpdateRecord = [this](TZqQueryCollection &, TZqClientDataSet &delta, TZqUpdateKind kind, bool &applied) {
    m->ApplyFileUpdate(delta, kind, applied);
  };
  files.Open();
  m->SetFileProviderFlags(files);
  ASSERT_EQ(files.RecordCount(), 1);
  files.Edit();
  files.FieldByName(QStringLiteral("DCUFIINVIO"))->SetAsDate(QDate(2025, 3, 20));
  files.FieldByName(QStringLiteral("ICUELSTATUS"))->SetAsInteger(2);
  files.Post();
  files.ApplyUpdates();
  EXPECT_EQ(Count(QStringLiteral("SELECT ICUELSTATUS FROM TCUEL_ELENCOCU")), 2);
  EXPECT_EQ(Count(QStringLiteral("SELECT ICURISTATUS FROM TCURI_RIGHECU WHERE ICURIID = %1").arg(r)), 2);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT DCUFIINVIO FROM TCUFI_FILECU")).toDate(), QDate(2025, 3, 20));

  // Back to exported, then deleted: the rows are free again.
  files.Edit();
  files.FieldByName(QStringLiteral("DCUFIINVIO"))->Clear();
  files.FieldByName(QStringLiteral("ICUELSTATUS"))->SetAsInteger(1);
  files.Post();
  files.ApplyUpdates();
  EXPECT_TRUE(Scalar(QStringLiteral("SELECT DCUFIINVIO FROM TCUFI_FILECU")).isNull());
  files.Delete();
  files.ApplyUpdates();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCUEL_ELENCOCU")), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCUFI_FILECU")), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCURI_RIGHECU WHERE ICURISTATUS = 0 AND ICUELID IS NULL")), 1);
  m->SetOggi(QDate(2025, 3, 6));
  EXPECT_TRUE(m->ExecuteFile(1));
  EXPECT_EQ(Count(QStringLiteral("SELECT ICURISTATUS FROM TCURI_RIGHECU WHERE ICURIID = %1").arg(r)), 1);
}

} // namespace

namespace {

// State-exam totals into the rows of a link group: the taxable part in the
// person's sub-compensation, the exempt rest in 24; rebuilding replaces them.
TEST_F(Cu, ExamTotalsSplitIntoTheGroupsRows) {
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET ICALID = 6 WHERE IACOMID = %1").arg(kFerraresi));
  auto euro = [](const char *t) { return Currency::parse(QString::fromLatin1(t)); };
  int g = 0;
  m->PreparaGruppoEsame(g);
  ASSERT_GT(g, 0);
  m->ScriviTotaliEsame(g, kBertolini,
                       {{48, euro("300"), euro("300")},
                        {50, euro("30"), euro("80")},
                        {60, euro("0"), euro("40")},
                        {61, euro("0"), euro("0")}});
  auto righe = [this](int gruppo) {
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT CURI.ICUTSID, VACR.FVACRLORDO, VACR.ICOMRID FROM TCURI_RIGHECU CURI "
                            "JOIN TVACR_VARCOMPRIGHE VACR ON VACR.IVACRID = CURI.IVACRID WHERE CURI.ICUCOID = %1 "
                            "ORDER BY VACR.ICOMRID, CURI.ICUTSID")
                 .arg(gruppo));
    q.Exec();
    QStringList out;
    while (q.Next())
      out << QStringLiteral("%1:%2:%3")
                 .arg(q.Value(2).toInt())
                 .arg(q.Value(0).toInt())
                 .arg(Currency::fromVariant(q.Value(1)).toString(2));
    return out;
  };
  EXPECT_EQ(righe(g), (QStringList{QStringLiteral("48:7:300.00"), QStringLiteral("50:7:30.00"),
                                   QStringLiteral("50:24:50.00"), QStringLiteral("60:24:40.00")}));
  // Rebuilt for someone outside the administration: the old rows are gone.
  int same = g;
  m->PreparaGruppoEsame(same);
  EXPECT_EQ(same, g);
  m->ScriviTotaliEsame(g, kFerraresi, {{57, euro("120"), euro("120")}});
  EXPECT_EQ(righe(g), QStringList{QStringLiteral("57:23:120.00")});
  // Once a row is exported the group cannot be rebuilt.
  Exec(QStringLiteral("UPDATE TCURI_RIGHECU SET ICURISTATUS = 1 WHERE ICUCOID = %1").arg(g));
  EXPECT_THROW(m->PreparaGruppoEsame(same), EMevWarning);
  EXPECT_EQ(righe(g).size(), 1);
}

} // namespace

namespace {

TEST_F(Cu, AnAfamInstitutionGetsItsEntityCodeAndQueries) {
  EXPECT_EQ(TdmZunCu::GetTipoScuola(), 1);
  // From 2017 the schools' chapters have a text of their own; the plans do not.
  EXPECT_EQ(TdmZunCu::AdjustQueryName(QStringLiteral("QRY_CU_CAP")), QStringLiteral("QRY_CU_CAP_ACC_SCUOLA_2017"));
  EXPECT_EQ(TdmZunCu::AdjustQueryName(QStringLiteral("QRY_CU_PG")), QStringLiteral("QRY_CU_PG_ACC_SCUOLA"));
  Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET LPACOAFAM = 1 WHERE IANFID = 56"));
  ASSERT_TRUE(bool(TzunProgramma::LoadAnno));
  TzunProgramma::LoadAnno(56);
  EXPECT_EQ(TdmZunCu::GetTipoScuola(), 2);
  EXPECT_EQ(TdmZunCu::GetCodEnteDefault(), QStringLiteral("34"));
  EXPECT_EQ(TdmZunCu::AdjustQueryName(QStringLiteral("QRY_CU_CAP")), QStringLiteral("QRY_CU_CAP_ACC_AFAM"));
  bool ran = false;
  m->ParametriDialog = [&](TdmZunCu &cu) {
    ran = true;
    EXPECT_EQ(cu.cdsElenco->FieldByName(QStringLiteral("SCUELCODENTE"))->AsString(), QStringLiteral("34"));
    return false;
  };
  EXPECT_THROW(m->ExecuteFile(1), EMevWarning);
  EXPECT_TRUE(ran);
}

// ---- the print of a file, as "Stampa" of "Gestione file" runs it

class CuStampaFile : public Cu {
protected:
  void SetUp() override {
    Cu::SetUp();
    if (HasFatalFailure())
      return;
    zunRegisterMultiSelectForms();
    rpt = std::make_unique<TdmZqRptFR>();
    stampe = std::make_unique<TdmZunCURpt>();
    rpt->AddReportModule(stampe.get());
    QFile layout(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/report/11054.xml"));
    ASSERT_TRUE(layout.open(QIODevice::ReadOnly));
    TZqRptDefinition d;
    d.id = kRptFileAccessori;
    d.version = 2;
    d.layout = layout.readAll();
    rpt->WriteDefinition(d, false);
    CreateReportBridge(rpt.get());
    anteprima = std::make_unique<AnteprimaInPdf>(zqRootPath(QStringLiteral("usr/file.pdf")));
    anteprima->Installa();
  }
  void TearDown() override {
    if (anteprima)
      anteprima->Ripristina();
    anteprima.reset();
    stampe.reset();
    rpt.reset();
    zunUnregisterMultiSelectForms();
    Cu::TearDown();
  }
  std::unique_ptr<TdmZqRptFR> rpt;
  std::unique_ptr<TdmZunCURpt> stampe;
  std::unique_ptr<AnteprimaInPdf> anteprima;
};

// "Stampa" of "Gestione file" previews exactly the rows that went in the
// file, person by person, with the file's name, the notes and the totals;
// the employee choice closes with OK and nobody marked (everybody prints).
// Figures: Bertolini 3 h 60.00 + 2 h 40.00 = 100.00, Ferraresi 4 h 80.00,
// file 180.00; the April row stays in preparation and does not print.
TEST_F(CuStampaFile, StampaPreviewsTheRowsOfTheFileWithTheirTotals) {
  const QDate marzo(2025, 3, 10);
  Riga(kBertolini, kA1, 3, "60", marzo);
  Riga(kBertolini, kA1, 2, "40", marzo);
  Riga(kFerraresi, kA2, 4, "80", marzo, "12345", "Corso serale");
  Riga(kFerraresi, kA2, 7, "140", QDate(2025, 4, 2));
  ASSERT_TRUE(m->ExecuteFile(1));
  const QString nome = Scalar(QStringLiteral("SELECT SCUFINOMEFILE FROM TCUFI_FILECU")).toString();

  TfmZunCUFileGes w;
  w.show();
  TfrZunCUFileGes *files = w.frZunCUFileGes;
  ASSERT_TRUE(files->acStampa->isEnabled());
  QStringList scelte;
  QTimer::singleShot(0, [&scelte] {
    for (QWidget *t : QApplication::topLevelWidgets())
      if (auto *sel = qobject_cast<TfmzunMultiSelect *>(t); sel && sel->isVisible()) {
        TZqClientDataSet *l = sel->List();
        for (l->First(); !l->Eof(); l->Next())
          scelte << l->FieldByName(QStringLiteral("SANACOGNOME"))->AsString().trimmed();
        sel->OkButton()->click();
      }
  });
  files->acStampa->trigger();
  ASSERT_EQ(anteprima->previews, 1) << messages.join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(stampe->FileId(), 0); // forgotten once printed
  // The choice offers the people of the file.
  EXPECT_EQ(scelte.size(), 2) << scelte.join(QLatin1Char(',')).toStdString();

  const QStringList righe = anteprima->Righe();
  const QString testo = righe.join(QLatin1Char('\n'));
  const auto riga = [&righe](const QString &parte, int n = 0) { return AnteprimaInPdf::Riga(righe, parte, n); };
  EXPECT_TRUE(testo.contains(QStringLiteral("File ") + nome)) << testo.toStdString();
  EXPECT_TRUE(riga(QStringLiteral("A1 Ore A1")).endsWith(QStringLiteral("3:00 60,00 Esportato")))
      << testo.toStdString();
  EXPECT_TRUE(riga(QStringLiteral("A1 Ore A1"), 1).endsWith(QStringLiteral("2:00 40,00 Esportato")))
      << testo.toStdString();
  EXPECT_TRUE(riga(QStringLiteral("A2 Ore A2")).endsWith(QStringLiteral("4:00 80,00 Esportato")))
      << testo.toStdString();
  EXPECT_TRUE(riga(QStringLiteral("A2 Ore A2"), 1).isEmpty()) << testo.toStdString(); // April: not in the file
  EXPECT_TRUE(testo.contains(QStringLiteral("Note: Corso serale"))) << testo.toStdString();
  EXPECT_EQ(riga(QStringLiteral("Totale dipendente")), QStringLiteral("Totale dipendente 100,00"));
  EXPECT_EQ(riga(QStringLiteral("Totale dipendente"), 1), QStringLiteral("Totale dipendente 80,00"));
  EXPECT_EQ(riga(QStringLiteral("Totale generale")), QStringLiteral("Totale generale 180,00"));
  EXPECT_FALSE(testo.contains(QStringLiteral("Totali per compenso"))); // a file print has no legend
  w.close();
}

// A database that still holds the net summary under 11054 takes the file
// print there at the next connection, and finds the summary under 11055.
TEST_F(CuStampaFile, TheFilePrintReplacesTheNetSummaryOfAnEarlierVersion) {
  Exec(QStringLiteral("DELETE FROM TYRPT_REPORT WHERE IYRPTID IN (11054, 11055)"));
  QFile vecchio(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/report/11055.xml"));
  ASSERT_TRUE(vecchio.open(QIODevice::ReadOnly));
  TZqRptDefinition d;
  d.id = kRptFileAccessori;
  d.folder = 11006;
  d.description = QStringLiteral("Riepilogo netti");
  d.version = 1;
  d.layout = vecchio.readAll();
  rpt->WriteDefinition(d, true);
  ASSERT_GT(rpt->ImportReports(QStringLiteral(PAVENO_BINARY_DIR "/etc/zun/zun_Report.xml"), false), 0);
  const TZqRptDefinition file = rpt->ReadDefinition(kRptFileAccessori);
  EXPECT_EQ(file.description, QStringLiteral("Stampa file accessori NoiPA"));
  EXPECT_EQ(file.folder.toInt(), 11009);
  EXPECT_GT(file.version, 1);
  const TZqRptDefinition netti = rpt->ReadDefinition(11055);
  EXPECT_EQ(netti.description, QStringLiteral("Riepilogo netti"));
  EXPECT_EQ(netti.folder.toInt(), 11006);
}

// ---- "Statistiche Cedolino Unico"

// The gross of the year's rows by fund (the newest chapter first), and by
// state. March: 3 h 60.00 + 2 h 40.00 (A1) and 4 h 80.00 (A2) in a file on
// fund 2154-05; April: 7 h 140.00 in a file on fund 2155-01; May: 50.00
// still in preparation, charged to no fund.
TEST_F(Cu, StatisticsSumTheGrossByFundAndByState) {
  const QDate marzo(2025, 3, 10);
  Riga(kBertolini, kA1, 3, "60", marzo);
  Riga(kBertolini, kA1, 2, "40", marzo);
  Riga(kFerraresi, kA2, 4, "80", marzo);
  Riga(kFerraresi, kA2, 7, "140", QDate(2025, 4, 2));
  Riga(kFerraresi, kA2, 2, "50", QDate(2025, 5, 6));
  ASSERT_TRUE(m->ExecuteFile(1));
  Exec(QStringLiteral("INSERT INTO TCUFO_FONDICU (ICUFOID, ICUFOTIPOSCUOLA, SCUFODESCR, SCUFOCAPITOLO, "
                      "SCUFOPIANOGES, FCUFODOTAZIONE, FCUFOPAGATOSPT, IANFID, ICUFOFONDAMENTALI) "
                      "VALUES (1000101, 1, 'Fondo aprile', '2155', '01', 1000, 0, 56, 0)"));
  m->SetOggi(QDate(2025, 4, 5));
  auto parametri = m->ParametriDialog;
  m->ParametriDialog = [&parametri](TdmZunCu &cu) {
    const bool ok = parametri(cu);
    cu.cdsElenco->FieldByName(QStringLiteral("ICUFOID"))->SetAsInteger(1000101);
    return ok;
  };
  ASSERT_TRUE(m->ExecuteFile(1));
  ASSERT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCURI_RIGHECU WHERE ICURISTATUS = 0")), 1);

  TfmZunCuCru w;
  w.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Statistiche Cedolino Unico"));
  TZqGroupGrid *grid = w.frzunCUCru->Griglia();
  ASSERT_EQ(grid->ViewCount(), 2);
  const auto gruppi = [](const TZqGridView &v, const std::vector<std::unique_ptr<TZqGridNode>> &nodi) {
    QStringList out;
    for (const auto &n : nodi)
      out << n->valueText + QLatin1Char(' ') + v.SummaryText(v.GroupSummaries.first(), n->rows);
    return out;
  };
  TZqGridView *piano = grid->View(0);
  EXPECT_EQ(piano->Caption, QStringLiteral("Piano gestionale"));
  EXPECT_EQ(gruppi(*piano, piano->Groups()), (QStringList{"2155-01 140,00", "2154-05 180,00"}));
  const TZqGridNode &marzoFondo = *piano->Groups().at(1);
  ASSERT_EQ(marzoFondo.children.size(), 1u);
  EXPECT_EQ(gruppi(*piano, marzoFondo.children.front()->children),
            (QStringList{"A1 Ore A1 100,00", "A2 Ore A2 80,00"}));
  EXPECT_EQ(grid->FooterLabel(0)->text(), QStringLiteral("Lordo = 320,00"));
  TZqGridView *tutti = grid->View(1);
  EXPECT_EQ(tutti->Caption, QStringLiteral("Tutti"));
  EXPECT_EQ(gruppi(*tutti, tutti->Groups()), (QStringList{"Esportato 320,00", "In preparazione 50,00"}));
  EXPECT_EQ(grid->FooterLabel(1)->text(), QStringLiteral("Lordo = 370,00"));

  // The office reads captions, not the columns' names, and every group's
  // caption and value whole, the groups inside collapsed ones too.
  const QStringList intestazioni[] = {
      {"Stato", "Voce cedolino", "Docente/ATA", "Dipendente", "Lordo"},
      {"Capitolo/Piano gestionale", "Compenso", "Sottocompenso", "Dipendente", "Lordo"}};
  for (int v = 0; v < 2; ++v) {
    QTreeView *tree = grid->Tree(v);
    const QAbstractItemModel *m = tree->model();
    QStringList lette;
    for (int c = 0; c < m->columnCount(); ++c)
      lette << m->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(lette, intestazioni[v]);
    QFont bold = tree->font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    std::function<void(const QModelIndex &, int)> visita = [&](const QModelIndex &parent, int livello) {
      for (int r = 0; r < m->rowCount(parent); ++r) {
        const QModelIndex i = m->index(r, 0, parent);
        if (!m->hasChildren(i))
          continue;
        const QString testo = i.data().toString();
        EXPECT_FALSE(testo.contains(QLatin1Char('_'))) << testo.toStdString();
        EXPECT_GE(tree->columnWidth(0), fm.horizontalAdvance(testo) + tree->indentation() * (livello + 1))
            << testo.toStdString();
        visita(i, livello + 1);
      }
    };
    visita(QModelIndex(), 0);
  }
  EXPECT_TRUE(grid->Tree(0)->model()->index(0, 0).data().toString().startsWith(
      QStringLiteral("Capitolo/Piano gestionale: 2155-01")));
  w.close();
}

// ---- "Brogliaccio C.U.", from the report tree

// March: 3 h 60.00 + 2 h 40.00 (A1) and 4 h 80.00 (A2) go in a file, which is
// then sent on 20 March; April: 7 h 140.00 (A2) and 50.00 (B1, an amount type)
// stay in preparation.
class CuBrogliaccio : public CuStampaFile {
protected:
  void SetUp() override {
    CuStampaFile::SetUp();
    if (HasFatalFailure())
      return;
    QFile layout(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/report/11056.xml"));
    ASSERT_TRUE(layout.open(QIODevice::ReadOnly));
    TZqRptDefinition d;
    d.id = kRptBrogliaccio;
    d.version = 1;
    d.layout = layout.readAll();
    rpt->WriteDefinition(d, false);
    const QDate marzo(2025, 3, 10);
    Riga(kBertolini, kA1, 3, "60", marzo);
    Riga(kBertolini, kA1, 2, "40", marzo);
    Riga(kFerraresi, kA2, 4, "80", marzo);
    Riga(kFerraresi, kA2, 7, "140", QDate(2025, 4, 2));
    Riga(kFerraresi, kB1, 0, "50", QDate(2025, 4, 2));
    ASSERT_TRUE(m->ExecuteFile(1));
    TfmZunCUFileGes w;
    w.show();
    QCoreApplication::processEvents();
    w.frZunCUFileGes->ImpostaStatoDialog = [](QDate &d, bool &p, bool) {
      d = QDate(2025, 3, 20);
      p = false;
      return true;
    };
    w.frZunCUFileGes->ImpostaInvio();
    ASSERT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCURI_RIGHECU WHERE ICURISTATUS = 2")), 3);
  }
  // Runs the listing answering the wizard with `scelte` and the employee
  // choice with OK; the printed lines.
  QStringList Brogliaccio(const std::function<void(TfmZunCUWizBro &)> &scelte) {
    paveno::test::OnModal([scelte](QWidget *w) {
      auto *wiz = qobject_cast<TfmZunCUWizBro *>(w);
      ASSERT_NE(wiz, nullptr) << w->metaObject()->className();
      scelte(*wiz);
      paveno::test::OnModal([](QWidget *s) {
        auto *sel = qobject_cast<TfmzunMultiSelect *>(s);
        ASSERT_NE(sel, nullptr) << s->metaObject()->className();
        sel->OkButton()->click();
      });
      wiz->OkButton()->click();
    });
    if (rpt->PreviewReportFromZqDB(kRptBrogliaccio, 0) == 0)
      return {};
    return anteprima->Righe();
  }
};

// Only "Inviati" ticked, with the totals: the three sent rows, and the legend
// with a line per sub-compensation and the type's "Totale" after them.
// "Un dipendente per pagina" starts each person on a page of their own.
TEST_F(CuBrogliaccio, OnePersonPerPage) {
  const auto pagine = [this](bool perDipendente) {
    Brogliaccio([perDipendente](TfmZunCUWizBro &w) { w.chPerDipendente->setChecked(perDipendente); });
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {zqRootPath(QStringLiteral("usr/file.pdf"))});
    p.waitForFinished(60000);
    for (const QString &r : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
      if (r.startsWith(QStringLiteral("Pages:")))
        return r.mid(6).trimmed().toInt();
    return 0;
  };
  EXPECT_EQ(pagine(false), 1);
  EXPECT_EQ(pagine(true), 2); // Bertolini, Ferraresi
}

TEST_F(CuBrogliaccio, TheStateFilterAndTheLegend) {
  const QStringList righe = Brogliaccio([](TfmZunCUWizBro &w) {
    EXPECT_EQ(w.cbMesiDa->itemText(0), QStringLiteral("(Tutti i mesi)"));
    EXPECT_EQ(w.cbCompenso->itemText(0), QStringLiteral("(Tutti i compensi)"));
    EXPECT_EQ(w.cbVoce->itemText(0), QStringLiteral("(Tutte le voci)"));
    for (QCheckBox *c : {w.chPreparazione, w.chEsportati, w.chPagati})
      c->click();
    // The last state ticked stays ticked.
    w.chInviati->click();
    EXPECT_TRUE(w.chInviati->isChecked());
    w.chPerDipendente->click();
    w.chTotali->click(); // unticks "Un dipendente per pagina"
    EXPECT_FALSE(w.chPerDipendente->isChecked());
  });
  ASSERT_FALSE(righe.isEmpty());
  const QString testo = righe.join(QLatin1Char('\n'));
  const auto riga = [&righe](const QString &parte, int n = 0) { return AnteprimaInPdf::Riga(righe, parte, n); };
  EXPECT_TRUE(riga(QStringLiteral("A1 Ore A1")).contains(QStringLiteral("3:00 60,00 Inviato"))) << testo.toStdString();
  EXPECT_TRUE(riga(QStringLiteral("Importi B1")).isEmpty()) << testo.toStdString();
  EXPECT_EQ(riga(QStringLiteral("Totale generale")), QStringLiteral("Totale generale 180,00"));
  const int legenda = righe.indexOf(QStringLiteral("Totali per compenso"));
  ASSERT_GE(legenda, 0) << testo.toStdString();
  EXPECT_EQ(righe.mid(legenda + 1, 3), (QStringList{QStringLiteral("ORE01 Ore eccedenti - Docenti A1 Ore A1 100,00"),
                                                    QStringLiteral("ORE01 Ore eccedenti - Docenti A2 Ore A2 80,00"),
                                                    QStringLiteral("ORE01 Ore eccedenti - Docenti Totale 180,00")}))
      << testo.toStdString();
}

// Every state: the rows in preparation too, 370.00 in all.
TEST_F(CuBrogliaccio, EveryStateTakesTheRowsInPreparationToo) {
  const QStringList righe = Brogliaccio([](TfmZunCUWizBro &) {});
  EXPECT_EQ(AnteprimaInPdf::Riga(righe, QStringLiteral("Totale generale")), QStringLiteral("Totale generale 370,00"))
      << righe.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(
      AnteprimaInPdf::Riga(righe, QStringLiteral("Importi B1")).contains(QStringLiteral("50,00 In preparazione")));
  EXPECT_FALSE(righe.contains(QStringLiteral("Totali per compenso")));
}

// A month of sending leaves out the rows in preparation, never sent.
TEST_F(CuBrogliaccio, AMonthOfSendingLeavesOutTheRowsNeverSent) {
  const QStringList righe =
      Brogliaccio([](TfmZunCUWizBro &w) { w.cbMesiDa->setCurrentIndex(w.cbMesiDa->findData(3)); });
  EXPECT_EQ(AnteprimaInPdf::Riga(righe, QStringLiteral("Totale generale")), QStringLiteral("Totale generale 180,00"))
      << righe.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(righe.join(QLatin1Char('\n')).contains(QStringLiteral("Da MARZO a MARZO")));
}

} // namespace

} // namespace cu_test

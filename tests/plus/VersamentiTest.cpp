// The monthly settlement: its codes, options, dates, refusals and steps on
// months registered by the pay modules as the payslip run registers them
// (RegistroMese.h), the settlement's withholding rows, payment lines and net
// rows read back and compared with figures worked out by hand from the seeded
// rates. No withholding line is written by a test: the IVS exemption comes
// from months of 2023 registered as that year registered them, and only the
// collaborators' recovery of 2017, which no later registration makes, is
// added to a registered line as a 2017 registration kept it.
#include "AppTest.h"
#include "MevCExcept.h"
#include "MevMVers.h"
#include "RegistroMese.h"
#include "ZqDataSource.h"
#include "ZqMessages.h"
#include "ZqParams.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqTransaction.h"
#include "ZqWait.h"
#include "ZunUUtil.h"
#include "zunMAddIrpef.h"
#include "zunRAnrv.h"

#include <QFile>

#include <QStringList>
#include <ostream>

#include "QStringPrinter.h"

namespace versamenti_test {

namespace {

using namespace registro;

// People of the demo school: a tenured teacher, a tenured and a supply
// teacher of the FIS, and the collaborator.
constexpr int kChiara = 1000000; // BERTOLINI CHIARA
constexpr int kMarco = 1000001;  // FERRARESI MARCO
constexpr int kElena = 1000002;
constexpr int kLuisa = 1000028;
constexpr int kSarti = 1000009; // supply teacher to 30 June

class VersamentiTest : public AppDemoYearTest {
protected:
  void SetUp() override {
    AppDemoYearTest::SetUp();
    if (HasFatalFailure())
      return;
    SvuotaRegistro();
    reg = std::make_unique<Registro>();
    vers = new TdmMevVers(nullptr);
    xgvmGlobalVar()->SetParams(QStringLiteral("ZQUP_DwgId"), 1000000);
    // The main seat in Bologna (region 06, province BO).
    Exec(QStringLiteral("UPDATE TSED_SEDI SET ISRPCID = 1, SSEDCAP = '40126' WHERE LDWGSEDMAIN = 1"));
    Paco(0, 0, 0);
  }
  void TearDown() override {
    delete vers;
    reg.reset();
    AppDemoYearTest::TearDown();
  }
  static void Paco(int ep, int versPag, int arrInps) {
    Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET IPACOF24EP = %1, IPACOVERSPAG = %2, LPACOARRINPSIMP = %3 "
                        "WHERE IANFID = 56")
             .arg(ep)
             .arg(versPag)
             .arg(arrInps));
  }
  void Key(int cot, int mese, int tipo, int anno = 2025) {
    vers->SetCompenso(cot);
    vers->SetAnno(anno);
    vers->SetMese(mese);
    vers->SetGruppo(1);
    vers->SetAnnoFinanziario(anno - 1969);
    vers->SetTipoCompenso(tipo);
    vers->SetProgetto(0);
  }
  // "IRIGEID/charge sez code rata anno region ente caus matr from-to altro prov amount" per payment line.
  static QStringList Lines() {
    TZqQuery q;
    q.SetSQL(QStringLiteral(
        "SELECT R.IRIGEID, R.ILIQRCARICO, V.ILIQVSEZIONEF24, V.SLIQVCODICETRIBUTO, V.SLIQVRATAREGIONE, V.SLIQVANNO, "
        "V.SLIQVCODREGIONE, V.SLIVQCODENTE, V.SLIVQSEDEINPS, V.SLIVQCAUSCONTR, V.SLIQVMATRICOLA, V.SLIQVDAMESE, "
        "V.SLIQVDAANNO, V.SLIQVAMESE, V.SLIQVAANNO, V.SLIQVALTRO, V.SLIVQPROVINCIA, V.FLIQVIMPORTO "
        "FROM TLIQV_LIQUIDVERS V JOIN TLIQR_LIQUIDRIT R ON R.ILIQRID = V.ILIQRID ORDER BY V.ILIQVID"));
    q.Exec();
    QStringList out;
    while (q.Next()) {
      QStringList f;
      for (int i = 0; i < 17; ++i)
        f << (q.Value(i).isNull() ? QStringLiteral("-") : q.Value(i).toString().trimmed());
      f << Currency::fromVariant(q.Value(17)).toString(2);
      out << f.join(QLatin1Char(' '));
    }
    return out;
  }
  static QStringList Netti() {
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT ISCNTID, ICOMRID, FLIQNIMPORTO FROM TLIQN_LIQUIDNETTI ORDER BY ILIQNID"));
    q.Exec();
    QStringList out;
    while (q.Next())
      out << QStringLiteral("%1 %2 %3")
                 .arg(q.Value(0).toString(), q.Value(1).isNull() ? QStringLiteral("-") : q.Value(1).toString(),
                      Currency::fromVariant(q.Value(2)).toString(2));
    return out;
  }
  static int Count(const char *table) {
    return Scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))).toInt();
  }
  // The delivered municipal table stored as the program's start stores it,
  // with the rows of one municipality (its cadastral code) and the version
  // row: a registration reads only the rows of the person's municipality, and
  // the whole table, every municipality over twenty years, would be stored
  // and read again at each save and registration of the case. The file is
  // read once for the suite and never changed.
  static void TabellaComunale(const QString &codice) {
    if (!consegnata) {
      consegnata = std::make_unique<TZqClientDataSet>();
      consegnata->LoadFromFile(QStringLiteral(PAVENO_BINARY_DIR "/testdata/AddizionaliComunali.Cds"));
    }
    TZqClientDataSet &table = *consegnata;
    QVector<TZqFieldDef> defs = table.FieldDefs();
    for (TZqFieldDef &d : defs)
      d.readOnly = false;
    TZqClientDataSet rows;
    rows.AddFieldDefs(defs);
    rows.CreateDataSet();
    TZqField *code = table.FieldByName(QStringLiteral("CODICE_CATASTALE"));
    for (table.First(); !table.Eof(); table.Next()) {
      if (code->AsString() != codice && code->AsString() != TdmZunAddIrpef::Versione())
        continue;
      rows.Append();
      for (int i = 0; i < table.FieldCount(); ++i)
        rows.Fields(i)->SetValue(table.Fields(i)->Value());
      rows.Post();
    }
    ASSERT_TRUE(rows.Locate(QStringLiteral("CODICE_CATASTALE"), TdmZunAddIrpef::Versione()));
    ASSERT_TRUE(rows.Locate(QStringLiteral("CODICE_CATASTALE"), codice));
    TZqQuery q;
    TZunUtil::SaveCdsToDb(rows, q, 5, TdmZunAddIrpef::ArchivioId);
    dmZunAddIrpef->CloseAddizionaliComunali();
  }
  static void TearDownTestSuite() { consegnata.reset(); }
  static inline std::unique_ptr<TZqClientDataSet> consegnata;
  // The payment lines of a withholding kind and charge ("7 0", "2 1").
  static QStringList LinesOf(const char *prefix) {
    QStringList out;
    for (const QString &l : Lines())
      if (l.startsWith(QString::fromLatin1(prefix) + QLatin1Char(' ')))
        out << l;
    return out;
  }
  // An instalment of a surcharge that the office types on the staff record
  // (balance or advance of the municipal surcharge, regional balance), due
  // every month from March to November.
  static void RitenutaVaria(int acom, int ritv, const char *importo) {
    static int next = 3000000;
    Exec(QStringLiteral("INSERT INTO TANRV_ANARITVARIE (IANRVID, IACOMID, IRITVID, IANRVORDINE, FANRVIMPORTO, DSTART, "
                        "DEND) VALUES (%1, %2, %3, %4, %5, '2025-03-01', '2025-11-30')")
             .arg(next)
             .arg(acom)
             .arg(ritv)
             .arg((next - 2999999) * 10)
             .arg(QString::fromLatin1(importo)));
    ++next;
  }
  // The FIS of a tenured teacher at 43 %, 1,000.00, registered in month `mese`:
  //   pension 8.80 % = 88.00 (school 24.20 % = 242.00), Fondo credito 0.35 % = 3.50,
  //   IRAP 8.50 % = 85.00, IRPEF (1,000.00 - 91.50) x 43 % = 390.655 -> 390.66,
  //   net 1,000.00 - 88.00 - 3.50 - 390.66 = 517.84.
  void FisDiMarco(int mese) {
    Persona(kMarco, 1, 43);
    Variazione(kMarco, kFis, mese, {{1, "1000"}});
    reg->Accessori(kMarco, kFis, mese);
  }
  TdmMevVers *vers = nullptr;
  std::unique_ptr<Registro> reg;
};

// March's FIS of a tenured teacher (FisDiMarco) and of a supply teacher paid
// 500.00: pension 44.00 (school 121.00), Fondo credito 1.75, IRAP 42.50, INPS
// (NASpI) 1.61 % = 8.05 on the school, IRPEF (500.00 - 45.75) x 43 % = 195.3275
// -> 195.33. One line per kind and charge, each on its F24 row: IRAP 127.50
// (region 06), INPS 8.05, pension 132.00 and 363.00, Fondo credito 5.25, IRPEF
// 585.99; the F24 EP form takes its own codes for the agency's taxes.
TEST_F(VersamentiTest, RegisteredAccessoryPayOnTheRowsOfEitherForm) {
  FisDiMarco(3);
  Persona(kElena, 8, 43);
  Variazione(kElena, kFis, 3, {{1, "500"}});
  reg->Accessori(kElena, kFis, 3);
  struct Case {
    int ep;
    const char *irap, *irpef;
  };
  for (const Case &c : {Case{0, "3858", "1001"}, Case{1, "380E", "100E"}}) {
    SCOPED_TRACE(c.ep);
    Paco(c.ep, 0, 0);
    Key(kFis, 3, 3);
    vers->Calcola(true);
    EXPECT_EQ(Lines(), (QStringList{
                           QStringLiteral("1 0 3 %1 3 2025 06 - - - - - - - - - - 127.50").arg(c.irap),
                           "3 0 2 - - - - - 1300 DM10 3799915873 03 2025 03 2025 - - 8.05",
                           "2 1 6 - - - - - - P101 - 03 2025 03 2025 0003 BO 132.00",
                           "2 2 6 - - - - - - P101 - 03 2025 03 2025 0003 BO 363.00",
                           "6 1 6 - - - - - - P909 - 03 2025 03 2025 0003 BO 5.25",
                           QStringLiteral("7 0 1 %1 3 2025 - - - - - - - - - - - 585.99").arg(c.irpef),
                       }));
    EXPECT_EQ(Count("TLIQR_LIQUIDRIT"), 6);
    EXPECT_EQ(Netti(), QStringList{QStringLiteral("1000200 - 776.76")});
  }
}

// March's basic pay of a tenured teacher and of a supply teacher, computed and
// registered as the payslip run does (the month's figures by hand):
//   Teacher, salary 1,950.00 + IIS 550.00 = 2,500.00: pension 8.80 % = 220.00
//   (school 24.20 % = 605.00), Fondo credito 0.35 % = 8.75, Opera di previdenza
//   on 80 %, 2,000.00: 2.50 % = 50.00 (school 7.10 % = 142.00), IRAP 8.50 % =
//   212.50; taxable 2,221.25, IRPEF 23 % = 510.89 less the credits of March
//   246.21 = 264.68; net 1,956.57.
//   Supply teacher, 1,250.00 + 400.00 = 1,650.00: pension 145.20 (school
//   399.30), Fondo credito 5.775 -> 5.78, INPS (NASpI) 1.61 % = 26.565 -> 26.57
//   on the school, IRAP 140.25; taxable 1,499.02, IRPEF 344.77 less 228.40 =
//   116.37; tax-wedge cut 4.8 % of 1,499.02 = 71.95 paid with the pay; net
//   1,454.60.
// The teacher's record also carries the instalments of the 2024 surcharges
// that the office typed on it: municipal balance 15.00 and advance 5.00,
// regional balance 40.00, withheld from March.
TEST_F(VersamentiTest, FundamentalPayGivesOneLinePerF24Row) {
  RitenutaVaria(kMarco, 1, "15");
  RitenutaVaria(kMarco, 4, "5");
  RitenutaVaria(kMarco, 3, "40");
  Registro::Stipendio(kMarco, 3, {{10001, "1950"}, {10002, "550"}});
  Registro::Stipendio(kSarti, 3, {{10001, "1250"}, {10002, "400"}});

  struct Case {
    int ep;
    QStringList lines;
  };
  // IRAP 212.50 + 140.25; pension 220.00 + 145.20 and 605.00 + 399.30; Fondo
  // credito 8.75 + 5.78; IRPEF 264.68 + 116.37 = 381.05; the cut recovered as a
  // credit (code 1704); the surcharges of 2024 by the teacher's municipality
  // (Bologna, A944) and region, the advance by the current year.
  const QList<Case> cases = {
      {0,
       {"1 0 3 3858 3 2025 06 - - - - - - - - - - 352.75",
        "3 0 2 - - - - - 1300 DM10 3799915872 03 2025 03 2025 - - 26.57",
        "2 1 6 - - - - - - P101 - 03 2025 03 2025 0003 BO 365.20",
        "2 2 6 - - - - - - P101 - 03 2025 03 2025 0003 BO 1004.30",
        "5 1 6 - - - - - - P708 - 03 2025 03 2025 0003 BO 50.00",
        "5 2 6 - - - - - - P708 - 03 2025 03 2025 0003 BO 142.00",
        "6 1 6 - - - - - - P909 - 03 2025 03 2025 0003 BO 14.53", "7 0 1 1001 3 2025 - - - - - - - - - - - 381.05",
        "7 0 1 1704 3 2025 - - - - - - - - - - - -71.95", "8 0 4 3848 3 2024 - A944 - - - - - - - - - 15.00",
        "8 0 4 3847 3 2025 - A944 - - - - - - - - - 5.00", "10 0 3 3802 3 2024 06 - - - - - - - - - - 40.00"}},
      {1,
       {"1 0 3 380E 3 2025 06 - - - - - - - - - - 352.75",
        "3 0 2 - - - - - 1300 DM10 3799915872 03 2025 03 2025 - - 26.57",
        "2 1 6 - - - - - - P101 - 03 2025 03 2025 0003 BO 365.20",
        "2 2 6 - - - - - - P101 - 03 2025 03 2025 0003 BO 1004.30",
        "5 1 6 - - - - - - P708 - 03 2025 03 2025 0003 BO 50.00",
        "5 2 6 - - - - - - P708 - 03 2025 03 2025 0003 BO 142.00",
        "6 1 6 - - - - - - P909 - 03 2025 03 2025 0003 BO 14.53", "7 0 1 100E 3 2025 - - - - - - - - - - - 381.05",
        "7 0 1 175E 3 2025 - - - - - - - - - - - -71.95", "8 0 4 384E 3 2024 - A944 - - - - - - - - - 15.00",
        "8 0 4 385E 3 2025 - A944 - - - - - - - - - 5.00", "10 0 3 381E 3 2024 06 - - - - - - - - - - 40.00"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.ep);
    Paco(c.ep, 0, 0);
    Key(10001, 3, 1);
    vers->Calcola(true);
    EXPECT_EQ(Lines(), c.lines);
    // One withholding row per type and charge.
    EXPECT_EQ(Count("TLIQR_LIQUIDRIT"), 10);
    // The nets of the payslips, 1,956.57 + 1,454.60, less the teacher's 60.00 of surcharges.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT FLIQNETTO FROM TLIQ_LIQUIDAZIONI")).toString().toDouble(), 3351.17);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT FLIQACCONTO FROM TLIQ_LIQUIDAZIONI")).toString().toDouble(), 0.0);
    EXPECT_EQ(Count("TLIQ_LIQUIDAZIONI"), 1);
  }
}

// The various withholdings a person's payslips of a year took, by type: "type
// amount" per row, in the order of the types.
QStringList Trattenute(int acom, int mese) {
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT RERV.IRITVID, RERV.FRERVRITENUTA FROM TRERV_REGRITVARIE RERV JOIN TREGS_REGISTROSTIP "
                          "REGS ON REGS.IREGSID = RERV.IREGSID WHERE REGS.IACOMID = %1 AND REGS.IMESID = %2 ORDER BY "
                          "RERV.IRITVID, RERV.IRERVID")
               .arg(acom)
               .arg(mese));
  q.Exec();
  QStringList out;
  while (q.Next())
    out << QStringLiteral("%1 %2").arg(q.Value(0).toInt()).arg(Currency::fromVariant(q.Value(1)).toString(2));
  return out;
}

// The surcharge instalments on a record: "type amount from to" per row.
QStringList Rate(int acom) {
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT IRITVID, FANRVIMPORTO, DSTART, DEND FROM TANRV_ANARITVARIE WHERE IACOMID = %1 AND "
                          "IRITVID IN (1, 3, 4) ORDER BY IRITVID, DSTART, IANRVID")
               .arg(acom));
  q.Exec();
  QStringList out;
  while (q.Next())
    out << QStringLiteral("%1 %2 %3 %4")
               .arg(q.Value(0).toInt())
               .arg(Currency::fromVariant(q.Value(1)).toString(2), q.Value(2).toDate().toString(Qt::ISODate),
                    q.Value(3).toDate().toString(Qt::ISODate));
  return out;
}

// The supply teacher's employment ends on 30 June; the office typed her 2024
// regional surcharge (40.00) and municipal balance (30.00) and the 2025
// municipal advance (10.00) in instalments from March to November. May takes
// one instalment of each; June, the month the employment ends, takes what is
// left at once (D.Lgs. 446/1997 art. 50 c. 4, D.Lgs. 360/1998 art. 1 c. 5):
// June to November, 6 instalments: 240.00, 180.00 and 60.00, settled on their
// F24 rows; a payment after it takes none.
TEST_F(VersamentiTest, TheEndOfEmploymentTakesTheSurchargeInstalmentsLeftAtOnce) {
  RitenutaVaria(kSarti, 3, "40");
  RitenutaVaria(kSarti, 1, "30");
  RitenutaVaria(kSarti, 4, "10");
  Registro::Stipendio(kSarti, 5, {{10001, "1250"}, {10002, "400"}});
  Registro::Stipendio(kSarti, 6, {{10001, "1250"}, {10002, "400"}});
  EXPECT_EQ(Trattenute(kSarti, 5), (QStringList{"1 30.00", "3 40.00", "4 10.00"}));
  EXPECT_EQ(Trattenute(kSarti, 6), (QStringList{"1 180.00", "3 240.00", "4 60.00"}));
  // A later payment (June's arrears paid in July) finds nothing left.
  Registro::Stipendio(kSarti, 7, {{10001, "100"}});
  EXPECT_EQ(Trattenute(kSarti, 7), (QStringList{"1 0.00", "3 0.00", "4 0.00"}));
  Key(10001, 6, 1);
  vers->Calcola(true);
  EXPECT_EQ(LinesOf("8 0"), (QStringList{"8 0 4 3848 6 2024 - A944 - - - - - - - - - 180.00",
                                         "8 0 4 3847 6 2025 - A944 - - - - - - - - - 60.00"}));
  EXPECT_EQ(LinesOf("10 0"), QStringList{"10 0 3 3802 6 2024 06 - - - - - - - - - - 240.00"});
}

// A tenured teacher who stays, in Bologna (region 06, municipal rate 0.80 %),
// adjusted in December 2025 on 30,000.00 of salary: taxable 30,000.00 less
// INPDAP 8.80 % (2,640.00), OP 2.50 % of 80 % (600.00) and Fondo credito 0.35 %
// (105.00) = 26,655.00, IRPEF due. Regional surcharge by the region's 2025
// brackets: 15,000 x 1.33 % = 199.50 + 11,655 x 1.93 % = 224.94, 424.44;
// municipal 26,655 x 0.80 % = 213.24. Neither comes off the December pay: the
// balance goes to 2026 in 11 instalments, January to November (D.Lgs.
// 446/1997 art. 50 c. 4; D.Lgs. 360/1998 art. 1 c. 5): 424.44 / 11 = 38.59 x
// 10 and 38.54 last; 213.24 / 11 = 19.39 x 10 and 19.34 last; the 2026
// municipal advance, 30 % of 213.24 (the 2026 rate unknown, the 2025 one) =
// 63.97, in 9 from March: 7.11 x 8 and 7.09 last. The rows reach the 2026
// record by the year's enabling; January takes one balance instalment of
// each, March the advance too; June, the employment ending, takes what is left
// at once, November's last instalments included: 5 x 38.59 = 192.95 and 38.54,
// 5 x 19.39 = 96.95 and 19.34, and of the advance below 5 x 8.00 = 40.00 and
// 7.97.
TEST_F(VersamentiTest, TheDecemberAdjustmentOfSomeoneWhoStaysWithholdsTheSurchargesNextYearInInstalments) {
  Persona(kChiara, 1, 43);
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET FACOMADDIRPEFCOM = 0.8 WHERE IACOMID = %1").arg(kChiara));
  Registro::Stipendio(kChiara, 12, {{10001, "30000"}}, true);
  const auto cong = [](const char *field) {
    return Currency::fromVariant(Scalar(QStringLiteral("SELECT C.%1 FROM TCONG_CONGUAGLIO C JOIN TREGS_REGISTROSTIP R "
                                                       "ON R.IREGSID = C.IREGSID WHERE R.IACOMID = %2")
                                            .arg(QString::fromLatin1(field))
                                            .arg(kChiara)))
        .toString(2);
  };
  EXPECT_EQ(cong("FCONGIMPONIBILE_T"), QStringLiteral("26655.00"));
  EXPECT_EQ(cong("FCONGADDREG_DOV"), QStringLiteral("424.44"));
  EXPECT_EQ(cong("FCONGADDCOM_DOV"), QStringLiteral("213.24"));
  EXPECT_EQ(cong("FCONGUAGLIOADDREG"), QStringLiteral("0.00"));
  EXPECT_EQ(cong("FCONGUAGLIOADDCOM"), QStringLiteral("0.00"));
  const QStringList rate{"1 19.39 2026-01-01 2026-10-31", "1 19.34 2026-11-01 2026-11-30",
                         "3 38.59 2026-01-01 2026-10-31", "3 38.54 2026-11-01 2026-11-30",
                         "4 7.11 2026-03-01 2026-10-31",  "4 7.09 2026-11-01 2026-11-30"};
  EXPECT_EQ(Rate(kChiara), rate);
  // Registered again, the December replaces its instalments.
  Registro::Stipendio(kChiara, 12, {{10001, "30000"}}, true);
  EXPECT_EQ(Rate(kChiara), rate);

  const int acom2026 = PersonaAnno(kChiara, 2026);
  EXPECT_EQ(Rate(acom2026), rate);
  // The 2026 rate known on the 2026 record, 0.90 %, and December registered
  // again: the advance is 30 % of 26,655 x 0.90 % = 239.90, 71.97: 8.00 x 8
  // and 7.97 last, on both records.
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET FACOMADDIRPEFCOM = 0.9 WHERE IACOMID = %1").arg(acom2026));
  Registro::Stipendio(kChiara, 12, {{10001, "30000"}}, true);
  QStringList rate2026 = rate.mid(0, 4);
  rate2026 << "4 8.00 2026-03-01 2026-10-31"
           << "4 7.97 2026-11-01 2026-11-30";
  EXPECT_EQ(Rate(kChiara), rate2026);
  EXPECT_EQ(Rate(acom2026), rate2026);
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET DACOMFINERAPP = '2026-06-30' WHERE IACOMID = %1").arg(acom2026));
  Registro::StipendioAnno(2026, acom2026, 1, {{10001, "2000"}});
  Registro::StipendioAnno(2026, acom2026, 3, {{10001, "2000"}});
  Registro::StipendioAnno(2026, acom2026, 6, {{10001, "2000"}});
  EXPECT_EQ(Trattenute(acom2026, 1), (QStringList{"1 19.39", "3 38.59"}));
  EXPECT_EQ(Trattenute(acom2026, 3), (QStringList{"1 19.39", "3 38.59", "4 8.00"}));
  EXPECT_EQ(Trattenute(acom2026, 6), (QStringList{"1 96.95", "1 19.34", "3 192.95", "3 38.54", "4 40.00", "4 7.97"}));
}

// The 2026 advance takes the 2026 rate only when the municipality's
// resolution was on the Finance Department's site by 20 December 2025,
// otherwise the 2025 rate (D.Lgs. 360/1998 art. 1 c. 4: the rate of the year
// when its resolution is published by 20 December of the year before, else
// the one in force the year before). The same teacher as above (26,655.00 of
// taxable) lives in Valgoglio (L579): 0,5 % in 2025; its 2026 resolution,
// 0,7 %, was published on 5 January 2026 (the delivered table's rows of the
// municipality, stored as the program's start stores the table), and the
// office holds 0,7 % on her 2026 record.
// The advance in 9 instalments from March:
// - at 0,5 %: 26,655.00 x 0.5 % = 133.275 -> 133.28; 30 % = 39.984 -> 39.98:
//   39.98 / 9 = 4.44 x 8 = 35.52 and 4.46 last;
// - at 0,7 %: 26,655.00 x 0.7 % = 186.585 -> 186.59; 30 % = 55.977 -> 55.98 =
//   6.22 x 9.
// Published on 5 January (the list) or 21 December: the 2025 rate; on 20
// December (the day a confirmation carries): the 2026 one; no 2026
// resolution at all: the 2025 rate.
TEST_F(VersamentiTest, TheAdvanceTakesTheNewRateOnlyWhenPublishedBy20December) {
  std::unique_ptr<TdmZunAddIrpef> module;
  if (!dmZunAddIrpef)
    module = std::make_unique<TdmZunAddIrpef>();
  TabellaComunale(QStringLiteral("L579"));
  // Valgoglio, row 9061 of the places registry.
  Exec(QStringLiteral("UPDATE TABT_INDIRIZZI SET ISRPCID = 9061 WHERE ILOCID = 2 AND IANAID = (SELECT ANAPER.IANAID "
                      "FROM TACOM_COMPENSI ACOM JOIN TANAPER_PERSONALE ANAPER ON ANAPER.IANAPERID = ACOM.IANAPERID "
                      "WHERE ACOM.IACOMID = %1)")
           .arg(kChiara));
  Persona(kChiara, 1, 43);
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET FACOMADDIRPEFCOM = 0.5 WHERE IACOMID = %1").arg(kChiara));
  const int acom2026 = PersonaAnno(kChiara, 2026);
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET FACOMADDIRPEFCOM = 0.7 WHERE IACOMID = %1").arg(acom2026));
  const QStringList al2025{"4 4.44 2026-03-01 2026-10-31", "4 4.46 2026-11-01 2026-11-30"};
  const QStringList al2026{"4 6.22 2026-03-01 2026-11-30"};
  const struct {
    const char *day; // the 2026 row's, as the office's table holds it ("" none, "-" no row)
    QStringList advance;
  } cases[] = {{"2026-01-05", al2025}, {"2025-12-21", al2025}, {"2025-12-20", al2026}, {"-", al2025}};
  for (const auto &c : cases) {
    const QString day = QString::fromLatin1(c.day);
    if (day != QStringLiteral("2026-01-05")) {
      TZqClientDataSet *tab = dmZunAddIrpef->Tabella();
      ASSERT_NE(tab, nullptr);
      tab->SetFiltered(false);
      ASSERT_TRUE(tab->Locate(QStringLiteral("ANNO;CODICE_CATASTALE"), QVariantList{2026, QStringLiteral("L579")}));
      if (day == QStringLiteral("-")) {
        tab->Delete();
      } else {
        tab->Edit();
        tab->FieldByName(QStringLiteral("DATA_PUBBLICAZIONE"))->SetAsDate(QDate::fromString(day, Qt::ISODate));
        tab->Post();
      }
      dmZunAddIrpef->SaveAddizionaliComunali(0);
    }
    Registro::Stipendio(kChiara, 12, {{10001, "30000"}}, true);
    QStringList advance;
    for (const QString &r : Rate(kChiara))
      if (r.startsWith(QStringLiteral("4 ")))
        advance << r;
    EXPECT_EQ(advance, c.advance) << c.day;
  }
}

// The advance is 30 % of the surcharge the municipality's rule levies on the
// year's income (D.Lgs. 360/1998 art. 1 c. 4), brackets and exempt income
// included, not 30 % of the top rate reached on the whole income. A teacher in
// Torino (resolution 195/2022 for 2025: exempt to 11,790, then 0,8 % to
// 28,000, 1,1 % to 50,000, 1,2 % beyond; no 2026 resolution, so the 2025 rule
// stays) adjusted in December 2025:
// - salary 33,764.78: pension 8.80 % = 2,971.30, OP 2.50 % of 80 % (27,011.82)
//   = 675.30, Fondo credito 0.35 % = 118.18; taxable 30,000.00; surcharge
//   28,000 x 0,8 % = 224.00 + 2,000 x 1,1 % = 22.00, 246.00; advance 30 % =
//   73.80, 9 x 8.20 from March (30,000 x 1,1 % x 30 % = 99.00 would be wrong);
// - salary 60,000.00: 5,280.00 + 1,200.00 + 210.00, taxable 53,310.00;
//   224.00 + 22,000 x 1,1 % = 242.00 + 3,310 x 1,2 % = 39.72, 505.72; advance
//   151.716 -> 151.72: 16.86 x 8 = 134.88 and 16.84 last.
TEST_F(VersamentiTest, TheAdvanceTakesTheMunicipalityBracketsOnTheYearsIncome) {
  std::unique_ptr<TdmZunAddIrpef> module;
  if (!dmZunAddIrpef)
    module = std::make_unique<TdmZunAddIrpef>();
  TabellaComunale(QStringLiteral("L219"));
  // Torino, row 8 of the places registry.
  Exec(QStringLiteral("UPDATE TABT_INDIRIZZI SET ISRPCID = 8 WHERE ILOCID = 2 AND IANAID = (SELECT ANAPER.IANAID "
                      "FROM TACOM_COMPENSI ACOM JOIN TANAPER_PERSONALE ANAPER ON ANAPER.IANAPERID = ACOM.IANAPERID "
                      "WHERE ACOM.IACOMID = %1)")
           .arg(kChiara));
  Persona(kChiara, 1, 43);
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET FACOMADDIRPEFCOM = 0.8 WHERE IACOMID = %1").arg(kChiara));
  const struct {
    const char *salary, *taxable, *surcharge;
    QStringList advance;
  } cases[] = {
      {"33764.78", "30000.00", "246.00", {"4 8.20 2026-03-01 2026-11-30"}},
      {"60000", "53310.00", "505.72", {"4 16.86 2026-03-01 2026-10-31", "4 16.84 2026-11-01 2026-11-30"}},
  };
  for (const auto &c : cases) {
    SvuotaRegistro();
    Exec(QStringLiteral("DELETE FROM TCONG_CONGUAGLIO"));
    Registro::Stipendio(kChiara, 12, {{10001, c.salary}}, true);
    const auto cong = [](const char *field) {
      return Currency::fromVariant(Scalar(QStringLiteral("SELECT C.%1 FROM TCONG_CONGUAGLIO C JOIN TREGS_REGISTROSTIP "
                                                         "R ON R.IREGSID = C.IREGSID WHERE R.IACOMID = %2")
                                              .arg(QString::fromLatin1(field))
                                              .arg(kChiara)))
          .toString(2);
    };
    EXPECT_EQ(cong("FCONGIMPONIBILE_T"), QString::fromLatin1(c.taxable)) << c.salary;
    EXPECT_EQ(cong("FCONGADDCOM_DOV"), QString::fromLatin1(c.surcharge)) << c.salary;
    QStringList advance;
    for (const QString &r : Rate(kChiara))
      if (r.startsWith(QStringLiteral("4 ")))
        advance << r;
    EXPECT_EQ(advance, c.advance) << c.salary;
  }
}

// The December variation of a record (the last stored).
int Dicembre(int acom) {
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT MAX(IVARMID) FROM TVARM_VARIAZIONI WHERE IACOMID = %1 AND IMESID = 12").arg(acom));
  q.Exec();
  return q.Next() ? q.Value(0).toInt() : 0;
}

// The instalments are the registration's. The same teacher as above, whose
// 2026 record the office already holds, with the 2025 municipal balance it
// typed there itself, 20.00 a month January to November, and a withholding of
// its own of this year (regional 40.00, March to November). December 2025 is
// registered with its adjustment: it writes its instalments beside the
// office's rows, which stay; January 2026 takes the office's municipal balance
// (20.00), not the adjustment's 19.39 too, and the regional instalment 38.59.
// The adjustment taken away ("Elimina conguaglio") and December registered
// again, its instalments go from both records; computed again they come back,
// and they go with the registration when it is deleted. The office's rows
// stay throughout, and so does an instalment the office changed on the
// payroll record ("Ritenute varie": the regional 38.59 made 30.00 on the 2026
// record): from that save it is the office's row.
TEST_F(VersamentiTest, TheSurchargeInstalmentsGoWithTheRegistrationThatWroteThem) {
  Persona(kChiara, 1, 43);
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET FACOMADDIRPEFCOM = 0.8 WHERE IACOMID = %1").arg(kChiara));
  const int acom2026 = PersonaAnno(kChiara, 2026);
  RitenutaVaria(kChiara, 3, "40");
  Exec(QStringLiteral("INSERT INTO TANRV_ANARITVARIE (IANRVID, IACOMID, IRITVID, IANRVORDINE, FANRVIMPORTO, DSTART, "
                      "DEND) VALUES (3100000, %1, 1, 10, 20, '2026-01-01', '2026-11-30')")
           .arg(acom2026));
  const QString digitata2025 = QStringLiteral("3 40.00 2025-03-01 2025-11-30");
  const QString digitata2026 = QStringLiteral("1 20.00 2026-01-01 2026-11-30");
  const QStringList rate{"1 19.39 2026-01-01 2026-10-31", "1 19.34 2026-11-01 2026-11-30",
                         "3 38.59 2026-01-01 2026-10-31", "3 38.54 2026-11-01 2026-11-30",
                         "4 7.11 2026-03-01 2026-10-31",  "4 7.09 2026-11-01 2026-11-30"};
  QStringList conDigitate2025 = rate;
  conDigitate2025.insert(2, digitata2025);
  QStringList conDigitate2026 = rate;
  conDigitate2026.insert(1, digitata2026);

  Registro::Stipendio(kChiara, 12, {{10001, "30000"}}, true);
  EXPECT_EQ(Rate(kChiara), conDigitate2025);
  EXPECT_EQ(Rate(acom2026), conDigitate2026);
  Registro::StipendioAnno(2026, acom2026, 1, {{10001, "2000"}});
  EXPECT_EQ(Trattenute(acom2026, 1), (QStringList{"1 20.00", "3 38.59"}));

  {
    TdmZunFondCalcola fond;
    TzunVarFond::EliminaConguaglio(Dicembre(kChiara), fond);
  }
  Registro::Registra(kChiara, 12, Dicembre(kChiara), false);
  EXPECT_EQ(Rate(kChiara), QStringList{digitata2025});
  EXPECT_EQ(Rate(acom2026), QStringList{digitata2026});

  Registro::Registra(kChiara, 12, Dicembre(kChiara), true);
  EXPECT_EQ(Rate(kChiara), conDigitate2025);
  EXPECT_EQ(Rate(acom2026), conDigitate2026);
  // The office changes the regional instalment on the 2026 record's page.
  const QString cambiata = QStringLiteral("3 30.00 2026-01-01 2026-10-31");
  {
    TfrzunAnrv pagina;
    pagina.OpenMain(QStringLiteral("IACOMID"), acom2026, true);
    TZqQueryCollection *righe = pagina.MainDataSet();
    ASSERT_TRUE(righe->Locate(QStringLiteral("IRITVID;DSTART"), QVariantList{3, QDate(2026, 1, 1)}));
    pagina.MainSource()->Edit();
    righe->FieldByName(QStringLiteral("FANRVIMPORTO"))->SetAsCurrency(Currency::fromInt(30));
    pagina.MainSource()->Post();
  }
  QStringList conCambiata2026 = conDigitate2026;
  conCambiata2026[3] = cambiata;
  EXPECT_EQ(Rate(acom2026), conCambiata2026);
  // Deleted in the registration history, as its window deletes it.
  Exec(QStringLiteral("DELETE FROM TREGS_REGISTROSTIP WHERE IACOMID = %1 AND IMESID = 12").arg(kChiara));
  EXPECT_EQ(Rate(kChiara), QStringList{digitata2025});
  EXPECT_EQ(Rate(acom2026), (QStringList{digitata2026, cambiata}));
  // December registered again with its adjustment: its instalments come back
  // beside the changed row, which stays.
  Registro::Registra(kChiara, 12, Dicembre(kChiara), true);
  QStringList conCambiataEGenerate = conDigitate2026;
  conCambiataEGenerate.insert(3, cambiata);
  EXPECT_EQ(Rate(acom2026), conCambiataEGenerate);
}

// The year before is settled by its own December, even when paid in January
// or February: an adjustment of January or February of the new year is
// refused, nothing written, unless the employment ends in that month (its
// own adjustment, computed).
TEST_F(VersamentiTest, AnAdjustmentInJanuaryOrFebruaryIsOnlyForAnEmploymentEndingThen) {
  Persona(kChiara, 1, 43);
  const int acom2026 = PersonaAnno(kChiara, 2026);
  struct Case {
    int mese;
    const char *fine;
    const char *messaggio;
  };
  const Case cases[] = {
      {1, "NULL",
       "Conguaglio di gennaio 2026 non calcolabile: il rapporto non cessa nel mese. Il conguaglio di fine anno del "
       "2025 si calcola sulla variazione di dicembre 2025, lavorando nell'anno 2025, anche quando lo stipendio di "
       "dicembre si paga a gennaio o febbraio 2026."},
      {2, "'2026-06-30'",
       "Conguaglio di febbraio 2026 non calcolabile: il rapporto non cessa nel mese. Il conguaglio di fine anno del "
       "2025 si calcola sulla variazione di dicembre 2025, lavorando nell'anno 2025, anche quando lo stipendio di "
       "dicembre si paga a gennaio o febbraio 2026."},
      {2, "'2026-02-28'", nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.mese);
    Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET DACOMFINERAPP = %1 WHERE IACOMID = %2")
             .arg(QString::fromLatin1(c.fine))
             .arg(acom2026));
    try {
      Registro::Stipendio(acom2026, c.mese, {{10001, "2000"}}, true, 1, false, {}, 2026);
      EXPECT_EQ(c.messaggio, nullptr);
    } catch (const EMevCalcola &e) {
      EXPECT_EQ(e.message(), QString::fromUtf8(c.messaggio ? c.messaggio : "computed"));
    }
    const int varm =
        Scalar(QStringLiteral("SELECT MAX(IVARMID) FROM TVARM_VARIAZIONI WHERE IACOMID = %1").arg(acom2026)).toInt();
    EXPECT_EQ(
        Scalar(QStringLiteral("SELECT COUNT(*) FROM TCONG_CONGUAGLIO WHERE IVARMID = %1 AND IREGSID IS NULL").arg(varm))
            .toInt(),
        c.messaggio ? 0 : 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT IVARMRIRPID FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(varm)).toInt(),
              c.messaggio ? 1 : 2);
  }
}

// An adjustment made because the employment ends takes the year's surcharges
// at once and leaves no instalments: the same teacher's contract ending on
// 31 December 2025.
TEST_F(VersamentiTest, TheDecemberAdjustmentOfAnEmploymentEndingTakesTheSurchargesAtOnce) {
  Persona(kChiara, 1, 43);
  Exec(QStringLiteral(
           "UPDATE TACOM_COMPENSI SET FACOMADDIRPEFCOM = 0.8, DACOMFINERAPP = '2025-12-31' WHERE IACOMID = %1")
           .arg(kChiara));
  Registro::Stipendio(kChiara, 12, {{10001, "30000"}}, true);
  EXPECT_EQ(Currency::fromVariant(
                Scalar(QStringLiteral("SELECT C.FCONGUAGLIOADDREG + C.FCONGUAGLIOADDCOM FROM TCONG_CONGUAGLIO C JOIN "
                                      "TREGS_REGISTROSTIP R ON R.IREGSID = C.IREGSID WHERE R.IACOMID = %1")
                           .arg(kChiara)))
                .toString(2),
            QStringLiteral("637.68"));
  EXPECT_EQ(Rate(kChiara), QStringList());
}

// A line the agency would refuse for an empty code stops the settlement,
// naming the person or the setting to mend; nothing is written. Each fault is
// mended again before the next case.
TEST_F(VersamentiTest, ALineWithoutItsCodeIsRefusedByName) {
  // The supply teacher's March (INPS on the school) with the 2024 balances of
  // both surcharges typed on her record, registered while the school's INPS
  // number was still missing: the settlement takes the number of the
  // parameters then.
  RitenutaVaria(kSarti, 1, "30");
  RitenutaVaria(kSarti, 3, "40");
  Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET SPACOMATRAZIENDA = '' WHERE IANFID = 56"));
  Registro::Stipendio(kSarti, 3, {{10001, "1250"}, {10002, "400"}});
  Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET SPACOMATRAZIENDA = '3799915872' WHERE IANFID = 56"));
  struct Case {
    const char *guasto, *ripristino, *messaggio;
  };
  const Case cases[] = {
      {"UPDATE TABT_INDIRIZZI SET ISRPCID = NULL WHERE IABTID = 1000009",
       "UPDATE TABT_INDIRIZZI SET ISRPCID = 1 WHERE IABTID = 1000009",
       "L'addizionale comunale di SARTI BEATRICE non può essere versata: il comune di residenza non ha il codice "
       "catastale. Impostarlo e rieseguire l'operazione."},
      {"UPDATE TACOM_COMPENSI SET IREPAID = NULL WHERE IACOMID = 1000009",
       "UPDATE TACOM_COMPENSI SET IREPAID = 6 WHERE IACOMID = 1000009",
       "L'addizionale regionale di SARTI BEATRICE non può essere versata: la sua posizione economica non ha la "
       "regione. Impostarla e rieseguire l'operazione."},
      {"UPDATE TPACO_PARCOMPENSI SET SPACOSEDEINPS = NULL WHERE IANFID = 56",
       "UPDATE TPACO_PARCOMPENSI SET SPACOSEDEINPS = '1300' WHERE IANFID = 56",
       "Nei parametri dei compensi manca la sede INPS dell'istituto: impostarla e rieseguire l'operazione."},
      {"UPDATE TPACO_PARCOMPENSI SET SPACOMATRAZIENDA = '' WHERE IANFID = 56",
       "UPDATE TPACO_PARCOMPENSI SET SPACOMATRAZIENDA = '3799915872' WHERE IANFID = 56",
       "Nei parametri dei compensi manca la matricola INPS dell'istituto: impostarla e rieseguire l'operazione."},
  };
  Key(10001, 3, 1);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.guasto);
    Exec(QString::fromLatin1(c.guasto));
    try {
      vers->Calcola(true);
      ADD_FAILURE() << "no error";
    } catch (const EMevCalcola &e) {
      EXPECT_EQ(e.message(), QString::fromUtf8(c.messaggio));
    }
    EXPECT_EQ(Count("TLIQ_LIQUIDAZIONI"), 0);
    EXPECT_EQ(Count("TLIQV_LIQUIDVERS"), 0);
    Exec(QString::fromLatin1(c.ripristino));
  }
  // Mended, the month settles.
  vers->Calcola(true);
  EXPECT_EQ(Count("TLIQ_LIQUIDAZIONI"), 1);
}

// INPS of a supply teacher's FIS of April, 1.61 % on the school, paid in whole
// euros with a minimum of one euro when the school asks for it:
//   25.00 -> 0.4025 -> 0.40; 31.00 -> 0.4991 -> 0.50; 775.00 -> 12.4775 -> 12.48;
//   776.40 -> 12.500040 -> 12.50.
TEST_F(VersamentiTest, InpsInWholeEurosWithAMinimumOfOneEuro) {
  struct Case {
    const char *lordo;
    int arrotonda;
    const char *expected;
  };
  const Case cases[] = {
      {"25.00", 1, "1.00"}, {"31.00", 1, "1.00"}, {"775.00", 1, "12.00"}, {"776.40", 1, "13.00"}, {"25.00", 0, "0.40"},
  };
  Persona(kElena, 8, 43);
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.lordo) + " " + std::to_string(c.arrotonda));
    SvuotaRegistro();
    Variazione(kElena, kFis, 4, {{1, c.lordo}});
    reg->Accessori(kElena, kFis, 4);
    Paco(0, 0, c.arrotonda);
    Key(kFis, 4, 3);
    vers->Calcola(true);
    const QStringList inps = LinesOf("3 0");
    ASSERT_EQ(inps.size(), 1) << Lines().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(inps[0].endsWith(QLatin1Char(' ') + QString::fromLatin1(c.expected))) << inps[0].toStdString();
  }
}

// A December payslip paid with the bank list's date: its reference month by
// the payment date when the school settles by it. The teacher's pension 88.00
// and IRPEF 390.66 (FisDiMarco).
TEST_F(VersamentiTest, PaymentMonthRule) {
  struct Case {
    int versPag;
    QDate data;
    const char *mese, *anno;
  };
  const Case cases[] = {
      {1, QDate(2026, 1, 12), "12", "2025"},
      {1, QDate(2026, 1, 13), "01", "2026"},
      {1, QDate(2025, 2, 3), "02", "2025"},
      {0, QDate(2026, 1, 13), "12", "2025"},
  };
  FisDiMarco(12);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.data.toString(Qt::ISODate).toStdString());
    Registro::Paga(kFis, 12, c.data);
    Paco(0, c.versPag, 0);
    Key(kFis, 12, 3);
    vers->Calcola(true);
    // INPDAP periods take month and year; the IRPEF instalment takes the month, its year the settlement's.
    EXPECT_EQ(LinesOf("2 1"), QStringList{QStringLiteral("2 1 6 - - - - - - P101 - %1 %2 %1 %2 0003 BO 88.00")
                                              .arg(QString::fromLatin1(c.mese), QString::fromLatin1(c.anno))});
    EXPECT_EQ(LinesOf("7 0"), QStringList{QStringLiteral("7 0 1 1001 %1 2025 - - - - - - - - - - - 390.66")
                                              .arg(QString::number(QString::fromLatin1(c.mese).toInt()))});
  }
}

// May's FIS settled (IRAP 85.00), then a supply teacher's 500.00 registered
// (IRAP 42.50): the settlement is recomputed only when asked and only while
// nothing depends on it.
TEST_F(VersamentiTest, ASettlementThatOthersDependOnIsNotRecomputed) {
  FisDiMarco(5);
  Key(kFis, 5, 3);
  vers->Calcola(true);
  const int liq = vers->IdLiquidazione();
  ASSERT_GT(liq, 0);
  const QStringList before = Lines();
  ASSERT_EQ(before.value(0), QStringLiteral("1 0 3 3858 5 2025 06 - - - - - - - - - - 85.00"));
  Persona(kElena, 8, 43);
  Variazione(kElena, kFis, 5, {{1, "500"}});
  reg->Accessori(kElena, kFis, 5);
  // Without recomputation nothing changes.
  vers->Calcola(false);
  EXPECT_EQ(Lines(), before);

  const int liqv = Scalar(QStringLiteral("SELECT MIN(ILIQVID) FROM TLIQV_LIQUIDVERS")).toInt();
  Exec(QStringLiteral("INSERT INTO TF24T_TESTAF24 (IF24TID, LF24TNOANNOIMPOSTA, IF24TSTATO) VALUES (1, 0, 0)"));
  Exec(QStringLiteral("INSERT INTO TF24R_RIGHEF24 (IF24RID, IF24TID) VALUES (1, 1)"));
  const QStringList locks = {
      QStringLiteral("UPDATE TLIQ_LIQUIDAZIONI SET IMOVID_IMP = 1"),
      QStringLiteral("INSERT INTO TLIQMOV (ILIQMOVID, ILIQID, IMOVID) VALUES (1, %1, 1)").arg(liq),
      QStringLiteral("INSERT INTO TF24RLIQV (IF24RLIQVID, IF24RID, ILIQVID) VALUES (1, 1, %1)").arg(liqv),
      QStringLiteral("INSERT INTO TQOV_LIQUIDAZIONI (IQOVID, ILIQID, IQOVSTATO) VALUES (1, %1, 0)").arg(liq),
  };
  const QStringList unlock = {
      QStringLiteral("UPDATE TLIQ_LIQUIDAZIONI SET IMOVID_IMP = NULL"),
      QStringLiteral("DELETE FROM TLIQMOV"),
      QStringLiteral("DELETE FROM TF24RLIQV"),
      QStringLiteral("DELETE FROM TQOV_LIQUIDAZIONI"),
  };
  for (int i = 0; i < locks.size(); ++i) {
    SCOPED_TRACE(locks[i].toStdString());
    TZqMessageScript script;
    Exec(locks[i]);
    vers->Calcola(true);
    EXPECT_EQ(vers->IdLiquidazione(), liq);
    EXPECT_EQ(Lines(), before);
    EXPECT_TRUE(script.Asked().isEmpty());
    Exec(unlock[i]);
  }
  // Free again: recomputed with the new registration, IRAP 85.00 + 42.50.
  vers->Calcola(true);
  EXPECT_NE(vers->IdLiquidazione(), liq);
  EXPECT_EQ(Lines().value(0), QStringLiteral("1 0 3 3858 5 2025 06 - - - - - - - - - - 127.50"));
}

// July's FIS of two teachers, the bank list dating one of them.
TEST_F(VersamentiTest, MissingPaymentDatesAndResidencesStopBeforeWriting) {
  FisDiMarco(7);
  Persona(kChiara, 1, 43);
  Variazione(kChiara, kFis, 7, {{1, "1000"}});
  reg->Accessori(kChiara, kFis, 7);
  Registro::Paga(kFis, 7, QDate(2025, 7, 27), kMarco);
  Key(kFis, 7, 3);
  vers->SetRisposte(false, true, false);
  try {
    vers->Calcola(true);
    ADD_FAILURE() << "no error";
  } catch (const EMevCalcola &e) {
    EXPECT_EQ(e.message(), QStringLiteral("Attenzione!\r\nNon tutte le liquidazione hanno la data di pagamento "
                                          "impostata.\r\nLanciare la stampa \"Elenchi per la banca\" dal programma "
                                          "Paveno e rieseguire l'operazione.\r\n\r\nControllare la data di pagamento "
                                          "per i seguenti dipendenti:\r\nBERTOLINI CHIARA; "));
  }
  EXPECT_EQ(Count("TLIQ_LIQUIDAZIONI"), 0);

  vers->SetRisposte(false, false, false);
  // A second residence stops the run even without any surcharge.
  Exec(QStringLiteral("INSERT INTO TABT_INDIRIZZI (IABTID, IANAID, ILOCID, ISRPCID) VALUES (3000000, 1000001, 2, 1)"));
  try {
    vers->Calcola(true);
    ADD_FAILURE() << "no error";
  } catch (const EMevCalcola &e) {
    EXPECT_EQ(e.message(), QStringLiteral("Attenzione!\r\nSono state rilevate persone con inidirizzi di residenza "
                                          "mancanti o duplicati!. Correggere i dati e rieseguire l'operazione.\r\n"
                                          "FERRARESI MARCO\r\n"));
  }
  EXPECT_EQ(Count("TLIQ_LIQUIDAZIONI"), 0);
}

// Collaborators: INPS with the recovery of earlier contributions, INAIL, IRPEF
// by the year's code. The collaborator's March of 970.00 and 30.00 of INAIL
// share, registered: Gestione Separata 35.03 % of 1,000.00 = 350.30 (116.77
// withheld, 233.53 on the school), INAIL 30.00 and twice that on the school,
// 90.00, IRAP 8.50 % = 85.00, IRPEF 23 % of 853.23 = 196.24.
// A recovery is made only by the 2017 rules: the DIS-COLL 0.51 % (L. 81/2017
// art. 7) taken again on the payments from July 2017 registered before, when
// the variation asks for it. No registration of a later year makes one, so
// the line is given what a 2017 registration kept, in every row of it (the
// variation's and the register's): one earlier payment of 1,000.00 at 0.51 %
// = 5.10, a third withheld (1.70) and two thirds on the school (3.40), added
// to the shares as the calculation adds them. The month's 350.30 and the
// recovery 5.10 are paid apart, the recovery counted once.
TEST_F(VersamentiTest, CollaboratorsWithARecovery) {
  PersonaCollaboratore(kLuisa);
  VariazioneCollaborazione(kLuisa, 3, {{11001, "970"}, {11011, "30"}});
  reg->Collaboratore(kLuisa, kCollaborazioni, 3);
  const int regs =
      Scalar(QStringLiteral("SELECT IREGSID FROM TREGS_REGISTROSTIP WHERE IACOMID = %1").arg(kLuisa)).toInt();
  ASSERT_GT(regs, 0);
  Exec(QStringLiteral("UPDATE TVARR_VARRITENUTE SET FVARRRITDIP = FVARRRITDIP + 1.70, FVARRRITAMM = FVARRRITAMM + "
                      "3.40, FVARRRECUPERO = 5.10 WHERE IRICEID = 3 AND (IREGSID = %1 OR IVARMID IN (SELECT IVARMID "
                      "FROM TVARM_VARIAZIONI WHERE IREGSID = %1))")
           .arg(regs));
  Key(kCollaborazioni, 3, 2);
  vers->Calcola(true);
  EXPECT_EQ(Lines(), (QStringList{
                         "1 0 3 3858 3 2025 06 - - - - - - - - - - 85.00",
                         "3 0 2 - - - - - 1300 CXX 40126Bologna 03 2025 03 2025 - - 350.30",
                         "3 0 2 - - - - - 1300 CXX 40126Bologna 01 2013 01 2013 - - 5.10",
                         "4 0 5 - - - - - - - - - - - - - - 90.00",
                         "7 0 1 1001 3 2025 - - - - - - - - - - - 196.24",
                     }));
}

TEST_F(VersamentiTest, TheListOfMissingPaymentDatesStopsAfterElevenNames) {
  // November's FIS of twelve people, none dated: the twelfth name is not listed.
  for (int acom = 1000000; acom < 1000012; ++acom) {
    Persona(acom, 1, 43);
    Variazione(acom, kFis, 11, {{1, "100"}});
    reg->Accessori(acom, kFis, 11);
  }
  ASSERT_EQ(Count("TREGS_REGISTROSTIP"), 12);
  Key(kFis, 11, 3);
  vers->SetRisposte(false, true, false);
  try {
    vers->Calcola(true);
    ADD_FAILURE() << "no error";
  } catch (const EMevCalcola &e) {
    const QString list = e.message().section(QStringLiteral("dipendenti:\r\n"), 1);
    EXPECT_TRUE(list.startsWith(QStringLiteral("BERTOLINI CHIARA; "))) << list.toStdString();
    EXPECT_EQ(list.count(QStringLiteral("; ")), 11);
    EXPECT_TRUE(list.endsWith(QStringLiteral("; ..."))) << list.toStdString();
  }
}

TEST_F(VersamentiTest, JoinsTheCallersTransaction) {
  FisDiMarco(8);
  Key(kFis, 8, 3);
  {
    TZqTransaction tr;
    tr.Start();
    vers->Calcola(true);
    EXPECT_GT(vers->IdLiquidazione(), 0);
    // The caller rolls back: nothing stays.
  }
  EXPECT_EQ(vers->IdLiquidazione(), 0);
}

TEST_F(VersamentiTest, AContributionWithoutItsSettlementTypeIsRefused) {
  Persona(kChiara, 1, 43);
  Variazione(kChiara, kFis, 9, {{1, "100"}});
  reg->Accessori(kChiara, kFis, 9);
  Exec(QStringLiteral("DELETE FROM TRICERIGE WHERE IRICEID = 2"));
  Key(kFis, 9, 3);
  try {
    vers->Calcola(true);
    ADD_FAILURE() << "no error";
  } catch (const EMevCalcola &e) {
    EXPECT_EQ(e.message(), QStringLiteral("La ritenuta \"INPDAP\" non ha il tipo di versamento corrispondente: "
                                          "compenso \"Fondo dell'istituzione scolastica\", sottoconto \"FIS "
                                          "docenti\", BERTOLINI CHIARA."));
  }
  EXPECT_EQ(Count("TLIQ_LIQUIDAZIONI"), 0);
}

// The options asked once, read from and written into the row of the year
// settled only; an option not offered keeps its column. Another year's row,
// with a lower id and other values, is neither read nor written, by the
// dialog or by the settlement.
TEST_F(VersamentiTest, OptionsOfTheYearBeingSettled) {
  Exec(QStringLiteral("INSERT INTO TPACO_PARCOMPENSI (IPACOID, IANFID, IPACOVERSPAG, IPACORITACCO, LPACOARRINPSIMP, "
                      "IPACOF24EP) VALUES (0, 55, 0, 1, 0, 1)"));
  Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET IPACOVERSPAG = 1, IPACORITACCO = 0, LPACOARRINPSIMP = 1, "
                      "IPACOF24EP = 0 WHERE IANFID = 56"));
  FisDiMarco(10);
  int asked = 0, offered = -1;
  bool seenSep = true, seenMese = true, seenArr = false;
  TdmMevVers::SetDialogoParametri([&](int opzioni, bool &sep, bool &mese, bool &arr) {
    ++asked;
    offered = opzioni;
    seenSep = sep;
    seenMese = mese;
    seenArr = arr;
    sep = true;
    arr = true;
    mese = false;
    return true;
  });
  Key(kFis, 10, 3);
  vers->SetOpzioniParametri(TdmMevVers::OpzRitenutaAcconto | TdmMevVers::OpzArrotondamentoINPS);
  vers->SetChiediParametri(true);
  vers->Calcola(true);
  vers->Calcola(true);
  TdmMevVers::SetDialogoParametri(nullptr);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(offered, 5);
  // The dialog starts from the settled year's row: 0 and 1, not the other row's 1 and 0.
  EXPECT_FALSE(seenSep);
  EXPECT_TRUE(seenArr);
  EXPECT_FALSE(seenMese);
  EXPECT_TRUE(vers->SeparaRitenutaAcconto());
  EXPECT_TRUE(vers->ArrotondamentoINPS());
  EXPECT_FALSE(vers->MesePagamento());
  EXPECT_EQ(Scalar(QStringLiteral("SELECT IPACORITACCO || IPACOVERSPAG || LPACOARRINPSIMP FROM TPACO_PARCOMPENSI "
                                  "WHERE IANFID = 56"))
                .toString(),
            QStringLiteral("111"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT IPACORITACCO || IPACOVERSPAG || LPACOARRINPSIMP FROM TPACO_PARCOMPENSI "
                                  "WHERE IANFID = 55"))
                .toString(),
            QStringLiteral("100"));
  // The settlement pays by the F24 form of its own year, not the other row's F24 EP.
  EXPECT_EQ(Lines().value(0), QStringLiteral("1 0 3 3858 10 2025 06 - - - - - - - - - - 85.00"));
}

// The wait window follows the steps; a stop leaves nothing written.
TEST_F(VersamentiTest, StepsShownAndStop) {
  struct Wait : TZqWait {
    QStringList steps;
    int stopAt = -1;
    void Refresh() override {
      if (steps.isEmpty() || steps.last() != m_operation)
        steps << m_operation;
      if (stopAt >= 0 && steps.size() == stopAt)
        RequestStop();
    }
  } wait;
  zqSetWait(&wait);
  FisDiMarco(12);
  Key(kFis, 12, 3);
  vers->Calcola(true);
  EXPECT_EQ(wait.steps,
            (QStringList{"Calcolo Liquidazione ", "Calcolo Ritenuta IRAP ", "Calcolo Ritenuta INPS ",
                         "Calcolo Ritenuta INPDAP ", "Calcolo Ritenuta INAIL ", "Calcolo Ritenuta ESPERO ",
                         "Calcolo Ritenuta IRPEF ", "Calcolo Ritenuta Add. Comunale ",
                         "Calcolo Ritenuta Add. Regionale ", "Calcolo IVA - split payment ", "Calcolo Netti "}));
  EXPECT_EQ(wait.Position(), 10);
  EXPECT_EQ(wait.Title(), QStringLiteral("Attendere prego ... "));
  const int liq = vers->IdLiquidazione();

  // The stop, as the program raises it.
  mevInstallUserAbort();
  Wait stop;
  stop.stopAt = 4;
  zqSetWait(&stop);
  EXPECT_THROW(vers->Calcola(true), EMevUserAbort);
  zqSetWait(nullptr);
  EXPECT_EQ(vers->IdLiquidazione(), liq);
  EXPECT_FALSE(TZqTransaction::InTransaction());
}

// The collaborators' INPS number is postal code and town cut to twelve
// characters, also for a town with a long name. A collaborator's April of
// 970.00 and 30.00 of INAIL share: Gestione Separata 35.03 % of 1,000.00 =
// 350.30, paid whole.
TEST_F(VersamentiTest, CollaboratorsInpsNumberOfALongTown) {
  Exec(QStringLiteral("UPDATE TSED_SEDI SET ISRPCID = 1801, SSEDCAP = '40033' WHERE LDWGSEDMAIN = 1"));
  PersonaCollaboratore(kLuisa);
  VariazioneCollaborazione(kLuisa, 4, {{11001, "970"}, {11011, "30"}});
  reg->Collaboratore(kLuisa, kCollaborazioni, 4);
  Key(kCollaborazioni, 4, 2);
  vers->Calcola(true);
  EXPECT_EQ(LinesOf("3 0"),
            QStringList{QStringLiteral("3 0 2 - - - - - 1300 CXX 40033Casalec 04 2025 04 2025 - - 350.30")});
}

// Each school its own main seat: the seat of another school (with a lower id)
// is not read, and a change of school between two settlements is followed.
TEST_F(VersamentiTest, TheMainSeatOfTheCurrentSchool) {
  Exec(QStringLiteral("INSERT INTO TSED_SEDI (ISEDID, IDWGID, LDWGSEDMAIN, ISRPCID, SSEDCAP) VALUES "
                      "(5, 2000000, 1, 7, '20121')"));
  FisDiMarco(4);
  struct Case {
    int istituto;
    const char *regione, *provincia;
  };
  const Case cases[] = {{1000000, "06", "BO"}, {2000000, "10", "MI"}, {1000000, "06", "BO"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.istituto);
    xgvmGlobalVar()->SetParams(QStringLiteral("ZQUP_DwgId"), c.istituto);
    Key(kFis, 4, 3);
    vers->Calcola(true);
    EXPECT_EQ(Lines().mid(0, 2),
              (QStringList{QStringLiteral("1 0 3 3858 4 2025 %1 - - - - - - - - - - 85.00").arg(c.regione),
                           QStringLiteral("2 1 6 - - - - - - P101 - 04 2025 04 2025 0003 %1 88.00").arg(c.provincia)}));
    EXPECT_EQ(vers->CodiceRegione(), QString::fromLatin1(c.regione));
  }
}

// March 2023 of two teachers paid on the salary alone, registered as the
// payslip run registered them: the 2023 IVS exemption (L. 197/2022 art. 1 c.
// 281) lowers the employee's pension share by 3 points when the month's IVS
// taxable is at most 1,923.00 (25,000.00 a year over 13 monthly payments):
//   FERRARESI, 900.00: pension 8.80 % = 79.20 (school 24.20 % = 217.80);
//     900.00 x 13 = 11,700.00: 3 % = 27.00;
//   SARTI (supply), 1,900.00: pension 167.20 (school 459.80); 1,900.00 x 13 =
//     24,700.00: 3 % = 57.00; NASpI 1.61 % = 30.59 on the school.
// Their 2023 records on the budget items `progettoMarco` and `progettoSarti`.
struct Marzo2023 {
  int marco, sarti;
};
Marzo2023 RegistraMarzo2023(int progettoMarco = 0, int progettoSarti = 0) {
  Aliquote2023();
  Persona(kMarco, 1, 43);
  const Marzo2023 m{PersonaAnno(kMarco, 2023), PersonaAnno(kSarti, 2023)};
  Registro::Stipendio(m.marco, 3, {{kStipendio, "900"}}, false, 1, false, {}, 2023, false, progettoMarco);
  Registro::Stipendio(m.sarti, 3, {{kStipendio, "1900"}}, false, 1, false, {}, 2023, false, progettoSarti);
  return m;
}

// The exemption items of a person's registrations, "item amount percentage".
QStringList VociEsonero(int acom) {
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT VACR.ICOMRID, VACR.FVACRLORDO, VACR.FVACRPERCESONEROIVS FROM TVACR_VARCOMPRIGHE VACR "
                          "JOIN TREGS_REGISTROSTIP REGS ON REGS.IREGSID = VACR.IREGSID WHERE REGS.IACOMID = %1 AND "
                          "VACR.IVARMID IS NULL AND VACR.ICOMRID IN (10074, 10075) ORDER BY VACR.ICOMRID")
               .arg(acom));
  q.Exec();
  QStringList out;
  while (q.Next())
    out << QStringLiteral("%1 %2 %3")
               .arg(q.Value(0).toInt())
               .arg(Currency::fromVariant(q.Value(1)).toString(2))
               .arg(q.Value(2).toInt());
  return out;
}

// The month's IVS exemption is used once in total per kind, however many
// groups it is subtracted from: what a group cannot take passes to the next.
// The school settles by the payment date, FERRARESI paid on 27 March and
// SARTI on 2 April: two groups of pension. Their exemption, 27.00 + 57.00 =
// 84.00, comes off the employee's share: March's 79.20 takes 79.20 of it and
// pays 0.00, April's 167.20 takes the other 4.80 and pays 162.40. The school's
// shares and the NASpI, another kind, are paid whole. Settled again, the
// exemption starts whole again.
TEST_F(VersamentiTest, TheIvsExemptionIsUsedOnceAcrossGroups) {
  const Marzo2023 m = RegistraMarzo2023();
  EXPECT_EQ(VociEsonero(m.marco), (QStringList{"10074 27.00 3", "10075 0.00 0"}));
  EXPECT_EQ(VociEsonero(m.sarti), (QStringList{"10074 57.00 3", "10075 0.00 0"}));
  Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET IPACOVERSPAG = 1 WHERE IANFID = 54"));
  Registro::Paga(kStipendio, 3, QDate(2023, 3, 27), m.marco);
  Registro::Paga(kStipendio, 3, QDate(2023, 4, 2), m.sarti);
  Key(kStipendio, 3, 1, 2023);
  for (int volta = 1; volta <= 2; ++volta) {
    SCOPED_TRACE(volta);
    vers->Calcola(true);
    EXPECT_EQ(LinesOf("2 1"), (QStringList{"2 1 6 - - - - - - P101 - 03 2023 03 2023 0003 BO 0.00",
                                           "2 1 6 - - - - - - P101 - 04 2023 04 2023 0003 BO 162.40"}));
    EXPECT_EQ(LinesOf("2 2"), (QStringList{"2 2 6 - - - - - - P101 - 03 2023 03 2023 0003 BO 217.80",
                                           "2 2 6 - - - - - - P101 - 04 2023 04 2023 0003 BO 459.80"}));
    EXPECT_EQ(LinesOf("3 0"),
              QStringList{QStringLiteral("3 0 2 - - - - - 1300 DM10 3799915872 03 2023 03 2023 - - 30.59")});
  }
}

// The exemption of a registration belongs to the settlement of its own
// budget item. The same March, FERRARESI's pay run on item 1000200 and
// SARTI's on 1000201: each settlement takes its own registration's exemption
// only, 79.20 - 27.00 = 52.20 and 167.20 - 57.00 = 110.20 (with the other's
// too, 0.00 and 83.20).
TEST_F(VersamentiTest, TheIvsExemptionStaysWithItsBudgetItem) {
  RegistraMarzo2023(1000200, 1000201);
  struct Case {
    int progetto;
    const char *importo;
  };
  const Case cases[] = {{1000200, "52.20"}, {1000201, "110.20"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.progetto);
    Key(kStipendio, 3, 1, 2023);
    vers->SetProgetto(c.progetto);
    vers->Calcola(true);
  }
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT L.IVPROID, V.FLIQVIMPORTO FROM TLIQV_LIQUIDVERS V JOIN TLIQR_LIQUIDRIT R ON "
                          "R.ILIQRID = V.ILIQRID JOIN TLIQ_LIQUIDAZIONI L ON L.ILIQID = R.ILIQID WHERE R.IRIGEID = 2 "
                          "AND R.ILIQRCARICO = 1 ORDER BY L.IVPROID"));
  q.Exec();
  for (const Case &c : cases) {
    ASSERT_TRUE(q.Next());
    EXPECT_EQ(q.Value(0).toInt(), c.progetto);
    EXPECT_EQ(Currency::fromVariant(q.Value(1)).toString(2), QString::fromLatin1(c.importo));
  }
  EXPECT_FALSE(q.Next());
}

// The year-end adjustment counts once per registration, beside the
// registration's own IRPEF. The teacher's March (264.68 of IRPEF, the
// settlement test above) adjusted as the last payment of his year: yearly
// income 2,221.25, gross tax 23 % = 510.89, all of it taken by the employment
// credit (at least 1,380.00 for a permanent contract, TUIR art. 13 c. 1), so
// the 264.68 withheld are given back (-264.68); the tax-wedge cut of the year,
// 7.1 % of 2,221.25 = 157.71 (income up to 8,500), is paid with it. Beside him
// the supply teacher's ordinary March: IRPEF 116.37, cut 71.95.
// IRPEF 264.68 + 116.37 - 264.68 = 116.37; cut recovered 71.95 + 157.71.
TEST_F(VersamentiTest, YearEndAdjustmentsOncePerRegistration) {
  Registro::Stipendio(kMarco, 3, {{10001, "1950"}, {10002, "550"}}, true);
  Registro::Stipendio(kSarti, 3, {{10001, "1250"}, {10002, "400"}});
  Key(10001, 3, 1);
  vers->Calcola(true);
  EXPECT_EQ(LinesOf("7 0"), (QStringList{"7 0 1 1001 3 2025 - - - - - - - - - - - 116.37",
                                         "7 0 1 1704 3 2025 - - - - - - - - - - - -229.66"}));
  // The nets of the payslips: 1,956.57 + 264.68 + 157.71 and 1,454.60.
  EXPECT_EQ(Currency::fromVariant(Scalar(QStringLiteral("SELECT FLIQNETTO FROM TLIQ_LIQUIDAZIONI"))).toString(2),
            QStringLiteral("3833.56"));
}

// A negative net stops the run, naming the sub-account, the compensation and
// the person; nothing is written. The teacher's 1,000.00 of May nets 517.84
// (FisDiMarco) and 900.00 of it went out as an advance.
TEST_F(VersamentiTest, ANegativeNetNamesSubAccountCompensationAndPerson) {
  Persona(kMarco, 1, 43);
  Variazione(kMarco, kFis, 5, {{1, "1000"}, {2, "900", 1, 1}});
  reg->Accessori(kMarco, kFis, 5);
  Key(kFis, 5, 3);
  try {
    vers->Calcola(true);
    ADD_FAILURE() << "no error";
  } catch (const EMevCalcola &e) {
    EXPECT_EQ(e.message(), QStringLiteral("Il netto del sottoconto \"FIS docenti\" nel compenso \"Fondo "
                                          "dell'istituzione scolastica\" è negativo: FERRARESI MARCO."));
  }
  EXPECT_EQ(Count("TLIQ_LIQUIDAZIONI"), 0);
}

// Tax-return items paid with the payslip, as the salary data carry them into
// the registration: IRPEF items and surcharge items, refunds negative,
// balances of the previous year with year - 1, only computed registrations
// except for the regional balance.
TEST_F(VersamentiTest, TaxReturnItemsWithTheirSignAndYear) {
  // (id, tax code, F24 EP code, 1 withheld / -1 refunded)
  const char *const voci[] = {"3000100, '4731', '731E', 1", "3000101, '4730', '730E', -1",
                              "3000102, '3846', '846E', -1", "3000103, '3845', '845E', -1",
                              "3000104, '3803', '803E', -1"};
  for (const char *v : voci)
    Exec(QStringLiteral("INSERT INTO TCOMR_RIGHECOMP (ICOMRID, SCOMRCODTRIB, SCOMRCODTRIB_EP, LCOMRTRATTENUTA, ICOSID, "
                        "LCOMRASSOGGETTATO, SCOMRSDESC) VALUES (%1, 10001, 0, 'Assistenza fiscale')")
             .arg(QString::fromLatin1(v)));
  Registro::Stipendio(kMarco, 3,
                      {{10001, "1950"},
                       {10002, "550"},
                       {3000100, "200"},
                       {3000101, "80"},
                       {3000102, "30"},
                       {3000103, "12"},
                       {3000104, "20"}});
  // A registration the office keeps as typed in the register, not computed.
  Registro::Stipendio(kSarti, 3, {{10001, "1250"}, {10002, "400"}, {3000100, "999"}, {3000102, "7"}, {3000104, "5"}});
  Exec(QStringLiteral("UPDATE TREGS_REGISTROSTIP SET LREGSCALCOLATA = 0 WHERE IACOMID = %1").arg(kSarti));
  const QStringList codici = {"4730", "4731", "3846", "3845", "3803", "730E", "731E", "846E", "845E", "803E"};
  struct Case {
    int ep;
    QStringList lines;
  };
  // IRPEF: 200 withheld, 80 refunded. Municipal balance of 2024: -30 (the
  // second registration not computed); advance 12 as it stands. Regional
  // balance of 2024: -20 - 5.
  const QList<Case> cases = {
      {0,
       {"7 0 1 4730 3 2025 - - - - - - - - - - - -80.00", "7 0 1 4731 3 2025 - - - - - - - - - - - 200.00",
        "8 0 4 3846 3 2024 - A944 - - - - - - - - - -30.00", "8 0 4 3845 3 2025 - A944 - - - - - - - - - 12.00",
        "10 0 3 3803 3 2024 06 - - - - - - - - - - -25.00"}},
      {1,
       {"7 0 1 730E 3 2025 - - - - - - - - - - - -80.00", "7 0 1 731E 3 2025 - - - - - - - - - - - 200.00",
        "8 0 4 846E 3 2024 - A944 - - - - - - - - - -30.00", "8 0 4 845E 3 2025 - A944 - - - - - - - - - 12.00",
        "10 0 3 803E 3 2024 06 - - - - - - - - - - -25.00"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.ep);
    Paco(c.ep, 0, 0);
    Key(10001, 3, 1);
    vers->Calcola(true);
    QStringList items;
    for (const QString &l : Lines())
      if (codici.contains(l.section(QLatin1Char(' '), 3, 3)))
        items << l;
    EXPECT_EQ(items, c.lines);
  }
}

// The ESPERO pension fund: the supply teacher joined it in November 2024 with
// an extra 0.50 %, her contributions due from the first day of the third month
// after (February); the school's grid gives the fund her salary and IIS,
// 1,650.00 of March. Fixed 1 % = 16.50 from her and 16.50 from the school,
// the extra 0.50 % = 8.25, the one-off enrolment fee 2.58 with her first pay:
// one line of 43.83, both parts, the registration's lines counted once. Her
// shares lower the IRPEF taxable to 1,499.02 - 16.50 - 8.25 = 1,474.27: IRPEF
// 23 % = 339.08 less the credit 1,910 + 1,190 x (28,000 - 19,165.51) / 13,000 =
// 2,718.70 a year x 31 / 365 = 230.90, 108.18. The tax-wedge cut (yearly income
// 19,165.51: band 4.8 %) is taken on that taxable: 4.8 % of 1,474.27 = 70.76496,
// kept to four decimals as 70.7650 and then rounded half up to the cent, 70.77,
// recovered as a credit. Her January pay, before the contributions
// start, owes the fund nothing, not even the fee.
TEST_F(VersamentiTest, EsperoPensionFund) {
  AdesioneEspero(kSarti);
  Registro::Stipendio(kSarti, 1, {{10001, "1250"}, {10002, "400"}});
  EXPECT_EQ(Currency::fromVariant(Scalar(QStringLiteral(
                "SELECT COALESCE(SUM(V.FVARRRITDIP + V.FVARRRITAMM), 0) FROM TVARR_VARRITENUTE V JOIN "
                "TREGS_REGISTROSTIP R ON R.IREGSID = V.IREGSID WHERE R.IMESID = 1 AND V.IRICEID IN (14, 15, 16)"))),
            Currency());
  Registro::Stipendio(kSarti, 3, {{10001, "1250"}, {10002, "400"}});
  Key(10001, 3, 1);
  vers->Calcola(true);
  EXPECT_EQ(LinesOf("12 0"), QStringList{QStringLiteral("12 0 0 - - - - - - - - - - - - - - 43.83")});
  EXPECT_EQ(LinesOf("7 0"), (QStringList{QStringLiteral("7 0 1 1001 3 2025 - - - - - - - - - - - 108.18"),
                                         QStringLiteral("7 0 1 1704 3 2025 - - - - - - - - - - - -70.77")}));
}

} // namespace

} // namespace versamenti_test

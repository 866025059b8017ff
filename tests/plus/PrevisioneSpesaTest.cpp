// The spending forecast of March as the office reads it: the experts'
// variations entered and not prepared yet, computed by the forecast itself
// through the accessory pay module, the totals worked out by hand (20 % IRPEF
// of the fee), and the move of the open variations to April and to 2026.
#include "AppTest.h"
#include "RegistroMese.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "ZunMPlusFabb.h"
#include "ZunRPlusAcomFabb.h"
#include "mevUUtil.h"

#include <QFile>
#include <map>
#include <ostream>

#include "QStringPrinter.h"

namespace {

using namespace registro;

constexpr int kAnna = 1000005;
constexpr int kBruno = 1000006;

class PrevisioneSpesaTest : public AppDemoYearTest {
protected:
  void SetUp() override {
    AppDemoYearTest::SetUp();
    if (HasFatalFailure())
      return;
    SvuotaRegistro();
    Persona(kAnna, 14, 20);
    Persona(kBruno, 14, 20);
    anna = Variazione(kAnna, kEsperti, 3, {{53, "1000", 1, 0}}, 0, 1000203);
    bruno = Variazione(kBruno, kEsperti, 3, {{53, "500", 1, 0}}, 0, 1000203);
    // Both on budget item A01, as the entry window requires of accessory pay.
    Exec(QStringLiteral("UPDATE TVARM_VARIAZIONI SET IVPROID = 1000200"));
    modulo = std::make_unique<TdmZunPlusFabb>();
    modulo->Apri(QStringLiteral("TZUNFABB"));
    TZqClientDataSet *p = modulo->cdsParametri;
    p->FieldByName(QStringLiteral("ICOTFONDAMENTALE"))->SetAsInteger(3);
    p->FieldByName(QStringLiteral("ICOTID"))->SetAsInteger(kEsperti);
    p->FieldByName(QStringLiteral("IMESID"))->SetAsInteger(3);
    lista = std::make_unique<TfrZunPlusAcomFabb>();
    lista->SetModulo(modulo.get());
  }
  void TearDown() override {
    TdmZunPlusFabb::SetScelta(nullptr);
    lista.reset();
    modulo.reset();
    AppDemoYearTest::TearDown();
  }
  // The refresh of the window: the list read, then the totals.
  void Aggiorna() {
    lista->Apri();
    modulo->Calcola(lista->MainDataSet()->RecordCount());
  }
  QString Totale(const char *field) const {
    return modulo->cdsSpesa->FieldByName(QString::fromLatin1(field))->AsCurrency().toString(2);
  }
  static QString Mese(int varm) {
    return Scalar(QStringLiteral("SELECT IANFID || '/' || IMESID || '/' || IACOMID FROM TVARM_VARIAZIONI WHERE "
                                 "IVARMID = %1")
                      .arg(varm))
        .toString();
  }
  void Destinazione(int mese, int anf) {
    TZqClientDataSet *p = modulo->cdsParametri;
    TMevUtil::EditIfBrowsing(p);
    p->FieldByName(QStringLiteral("SPOSTA_IMESID"))->SetAsInteger(mese);
    p->FieldByName(QStringLiteral("SPOSTA_IANFID"))->SetAsInteger(anf);
  }
  std::vector<std::pair<int, int>> Tutte() {
    std::vector<std::pair<int, int>> out;
    TZqClientDataSet *ds = lista->MainDataSet();
    for (ds->First(); !ds->Eof(); ds->Next())
      out.emplace_back(modulo->GetCompensoDestinazione(*ds), ds->FieldByName(QStringLiteral("IVARMID"))->AsInteger());
    return out;
  }

  int anna = 0, bruno = 0;
  std::unique_ptr<TdmZunPlusFabb> modulo;
  std::unique_ptr<TfrZunPlusAcomFabb> lista;
};

// Fees of 1,000.00 and 500.00, IRPEF 20 %: 200.00 + 100.00 withheld. Gross
// 1,500.00, net 1,200.00; an expert's fee bears no charge of the school, so
// the cost is the gross.
TEST_F(PrevisioneSpesaTest, TotalsOfTheMonthFromVariationsComputedByTheForecast) {
  Aggiorna();
  TZqClientDataSet *ds = lista->MainDataSet();
  ASSERT_EQ(ds->RecordCount(), 2);
  ASSERT_TRUE(ds->Locate(QStringLiteral("IVARMID"), anna));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("LORDO"))->AsCurrency().toString(2), QStringLiteral("1000.00"));
  EXPECT_TRUE(modulo->NonRicalcolate().isEmpty()) << modulo->NonRicalcolate().join(QStringLiteral(", ")).toStdString();
  EXPECT_EQ(Totale("LORDO"), QStringLiteral("1500.00"));
  EXPECT_EQ(Totale("NETTO"), QStringLiteral("1200.00"));
  EXPECT_EQ(Totale("SPESA"), QStringLiteral("1500.00"));
  EXPECT_EQ(modulo->cdsSpesa->FieldByName(QStringLiteral("NR_LIQUIDAZIONI"))->AsInteger(), 2);
  ASSERT_EQ(modulo->xqcCaricoDip->RecordCount(), 1);
  EXPECT_EQ(modulo->xqcCaricoDip->FieldByName(QStringLiteral("IMPORTO"))->AsCurrency().toString(2),
            QStringLiteral("300.00"));
  // The choices are kept in the preset beside the program, as a binary packet.
  QFile preset(TdmZunPlusFabb::FilePreset(QStringLiteral("TZUNFABB")));
  ASSERT_TRUE(preset.open(QIODevice::ReadOnly));
  EXPECT_EQ(preset.read(4), QByteArray::fromHex("9619E0BD"));
}

// A variation the accessory module cannot compute (its fee, once 777.00, was
// cleared and it nets nothing) keeps the gross it had and is named; the others
// are computed.
TEST_F(PrevisioneSpesaTest, AVariationThatCannotBeComputedKeepsItsGrossAndIsNamed) {
  Exec(QStringLiteral("UPDATE TVARM_VARIAZIONI SET FVARMTOTALELORDO = 777 WHERE IVARMID = %1").arg(bruno));
  Exec(QStringLiteral("UPDATE TVACR_VARCOMPRIGHE SET FVACRLORDO = 0, FVACRIMPONIBILE = 0 WHERE IVARMID = %1")
           .arg(bruno));
  Aggiorna();
  TZqClientDataSet *ds = lista->MainDataSet();
  ASSERT_TRUE(ds->Locate(QStringLiteral("IVARMID"), bruno));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("LORDO"))->AsCurrency().toString(2), QStringLiteral("777.00"));
  ASSERT_EQ(modulo->NonRicalcolate().size(), 1);
  EXPECT_EQ(modulo->NonRicalcolate().at(0), ds->FieldByName(QStringLiteral("SANACOGNOMENOME"))->AsString());
  ASSERT_TRUE(ds->Locate(QStringLiteral("IVARMID"), anna));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("LORDO"))->AsCurrency().toString(2), QStringLiteral("1000.00"));
}

TEST_F(PrevisioneSpesaTest, MovesWithinTheYearAndToTheNextOne) {
  Aggiorna();
  // To April: the type, account and sub-account of the month stay.
  Destinazione(4, 56);
  QString motivo;
  ASSERT_TRUE(modulo->CercaLiquidazione(motivo)) << motivo.toStdString();
  std::vector<std::pair<QString, int>> progetti{{QStringLiteral("A01"), 1000200}};
  EXPECT_TRUE(modulo->VerificaProgetti(progetti));
  modulo->Sposta(*lista->MainDataSet(), Tutte());
  EXPECT_EQ(Mese(anna), QStringLiteral("56/4/%1").arg(kAnna));
  EXPECT_EQ(Mese(bruno), QStringLiteral("56/4/%1").arg(kBruno));

  // A failure midway (a variation no longer in the list) moves nothing.
  modulo->cdsParametri->FieldByName(QStringLiteral("IMESID"))->SetAsInteger(4);
  Aggiorna();
  Destinazione(5, 56);
  ASSERT_TRUE(modulo->CercaLiquidazione(motivo)) << motivo.toStdString();
  auto variazioni = Tutte();
  variazioni.emplace_back(kAnna, 99999999);
  EXPECT_THROW(modulo->Sposta(*lista->MainDataSet(), variazioni), EZqException);
  EXPECT_EQ(Mese(anna), QStringLiteral("56/4/%1").arg(kAnna));

  // To 2026: without the person's 2026 record the target is 0; with it, the
  // variation goes to that record and its items to the target sub-account.
  Exec(QStringLiteral("INSERT INTO TCOT_TIPOCOMP (ICOTID, ICOTUSERCODE, SCOTLDESC, SCOTSDESC, ICOSID, "
                      "ICOTFONDAMENTALE, ICOTCHIUSURA, IANFID, ICNTID, ISCNTID) VALUES (4500103, 3, 'Compensi a "
                      "esperti esterni', 'Esperti esterni', 4, 3, 0, 57, 1000201, 1000203)"));
  Destinazione(1, 57);
  ASSERT_TRUE(modulo->CercaLiquidazione(motivo)) << motivo.toStdString();
  TZqClientDataSet *ds = lista->MainDataSet();
  ASSERT_TRUE(ds->Locate(QStringLiteral("IVARMID"), anna));
  EXPECT_EQ(modulo->GetCompensoDestinazione(*ds), 0);
  Exec(QStringLiteral("INSERT INTO TACOM_COMPENSI (IACOMID, IANAPERID, IANFID, IDWGID, ISTABID) SELECT 4500200, "
                      "IANAPERID, 57, IDWGID, ISTABID FROM TACOM_COMPENSI WHERE IACOMID = %1")
           .arg(kAnna));
  EXPECT_EQ(modulo->GetCompensoDestinazione(*ds), 4500200);
  modulo->Sposta(*ds, {{4500200, anna}});
  EXPECT_EQ(Mese(anna), QStringLiteral("57/1/4500200"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT ICOTID FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(anna)).toInt(),
            4500103);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT MIN(ISCNTID) FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1").arg(anna)).toInt(),
            1000203);
  EXPECT_EQ(Mese(bruno), QStringLiteral("56/4/%1").arg(kBruno));
}

TEST_F(PrevisioneSpesaTest, NoTargetTypeIsRefused) {
  Aggiorna();
  Destinazione(1, 57);
  QString motivo;
  EXPECT_FALSE(modulo->CercaLiquidazione(motivo));
  EXPECT_EQ(motivo, QStringLiteral("Liquidazione corrispondente non trovata."));
  // Moved anyway: nothing moves.
  EXPECT_THROW(modulo->Sposta(*lista->MainDataSet(), Tutte()), EZqException);
  EXPECT_EQ(Mese(anna), QStringLiteral("56/3/%1").arg(kAnna));
}

// "Registrati in storico": the same fees registered by the payslip run. The
// registration keeps its own copy of the items and withholdings beside the
// variation's: each counts once, gross 1,500.00, net 1,200.00, cost 1,500.00.
TEST_F(PrevisioneSpesaTest, RegisteredVariationsCountOnce) {
  Registro reg;
  reg.Accessori(kAnna, kEsperti, 3);
  reg.Accessori(kBruno, kEsperti, 3);
  TMevUtil::EditIfBrowsing(modulo->cdsParametri);
  modulo->cdsParametri->FieldByName(QStringLiteral("Registrati"))->SetAsBoolean(true);
  Aggiorna();
  EXPECT_EQ(lista->MainDataSet()->RecordCount(), 2);
  EXPECT_EQ(Totale("LORDO"), QStringLiteral("1500.00"));
  EXPECT_EQ(Totale("NETTO"), QStringLiteral("1200.00"));
  EXPECT_EQ(Totale("SPESA"), QStringLiteral("1500.00"));
}

// The basic-pay forecast of March: a tenured teacher's salary variation entered
// and computed as the variation window computes it, not registered yet.
class PrevisioneSpesaFondTest : public AppDemoYearTest {
protected:
  static constexpr int kPieno = 1000001; // tenured teacher

  void SetUp() override {
    AppDemoYearTest::SetUp();
    if (HasFatalFailure())
      return;
    SvuotaRegistro();
  }
  void TearDown() override {
    lista.reset();
    modulo.reset();
    AppDemoYearTest::TearDown();
  }
  // The month's variation as the salary-data page stores it, computed by the
  // basic-pay module (items and their withholding lines) and left open.
  static int Stipendio(std::initializer_list<std::pair<int, const char *>> voci) {
    const int varm = NuovoId();
    Sql(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, IVARMGIORNI, "
                       "IVARMGIORNITFR, IVARMRIRPID, LVARMPARTTIME, LVARMCHIUSURA, DVARMDAL, DVARMAL) VALUES (%1, %2, "
                       "56, 3, %3, 30, 30, 1, 0, 0, '2025-03-01', '2025-03-31')")
            .arg(varm)
            .arg(kPieno)
            .arg(kStipendio));
    for (const auto &[item, lordo] : voci)
      Sql(QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IVARMID, ICOMRID, IVACRUSERCODE, FVACRLORDO, "
                         "FVACRLORDOINTERO, LVACRASSOGGETTATO) VALUES (%1, %2, %3, %3, %4, %4, 1)")
              .arg(NuovoId())
              .arg(varm)
              .arg(item)
              .arg(QString::fromLatin1(lordo)));
    TdmZunFondCalcola fond;
    auto person = PersonaLetta(kPieno);
    auto items =
        Leggi(QStringLiteral("SELECT * FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 AND IREGSID IS NULL ORDER BY IVACRID")
                  .arg(varm));
    fond.RicalcolaVariazioneById(*items, *person, varm);
    fond.CloseDataSets();
    return varm;
  }
  // The month's withholdings of the variation computed as its window computes
  // them, then its year-end adjustment ("Calcola conguaglio").
  static void Conguaglio(int varm) {
    TdmZunFondCalcola fond;
    auto person = PersonaLetta(kPieno);
    const QString variazione = QStringLiteral("SELECT * FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(varm);
    auto rows = Leggi(QStringLiteral("SELECT VACR.*, COMR.LCOMRTRATTENUTA, COMR.SCOMRSDESC, COMR.SCOMRLDESC FROM "
                                     "TVACR_VARCOMPRIGHE VACR LEFT JOIN TCOMR_RIGHECOMP COMR ON COMR.ICOMRID = "
                                     "VACR.ICOMRID WHERE VACR.IVARMID = %1 AND VACR.IREGSID IS NULL ORDER BY "
                                     "VACR.IVACRUSERCODE, VACR.IVACRID")
                          .arg(varm));
    fond.CalcRitenuteVariazione(*Leggi(variazione), *rows, 0, nullptr, *person);
    fond.CloseDataSets();
    fond.CalcConguaglio(*Leggi(variazione), *person, false, *rows);
    fond.CloseDataSets();
  }
  // The previous employer's figures typed on the adjustment page, then the
  // adjustment recalculated ("Calcola conguaglio", confirmed).
  static void DatorePrecedente(int varm, const char *imponibile, const char *ritenute, const char *regionale) {
    Sql(QStringLiteral("UPDATE TCONG_CONGUAGLIO SET FCONGIMPONIBILE_P = %1, FCONGCUMULO_P = %2, FCONGADDREG_PAG_P = %3 "
                       "WHERE IVARMID = %4")
            .arg(QString::fromLatin1(imponibile), QString::fromLatin1(ritenute), QString::fromLatin1(regionale))
            .arg(varm));
    TdmZunFondCalcola fond;
    auto person = PersonaLetta(kPieno);
    auto rows = Leggi(QStringLiteral("SELECT * FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 AND IREGSID IS NULL ORDER BY "
                                     "IVACRUSERCODE, IVACRID")
                          .arg(varm));
    TZqMessageScript script;
    script.Answer(IDYES);
    fond.CalcConguaglio(*Leggi(QStringLiteral("SELECT * FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(varm)), *person,
                        true, *rows);
    fond.CloseDataSets();
  }
  void Aggiorna() {
    modulo = std::make_unique<TdmZunPlusFabb>();
    modulo->Apri(QStringLiteral("TZUNFABBFOND"));
    TZqClientDataSet *p = modulo->cdsParametri;
    p->FieldByName(QStringLiteral("ICOTFONDAMENTALE"))->SetAsInteger(1);
    p->FieldByName(QStringLiteral("ICOTID"))->SetAsInteger(kStipendio);
    p->FieldByName(QStringLiteral("IMESID"))->SetAsInteger(3);
    p->FieldByName(QStringLiteral("IVPROID"))->Clear();
    lista = std::make_unique<TfrZunPlusAcomFabb>();
    lista->SetModulo(modulo.get());
    lista->Apri();
    modulo->Calcola(lista->MainDataSet()->RecordCount());
  }
  QString Totale(const char *field) const {
    return modulo->cdsSpesa->FieldByName(QString::fromLatin1(field))->AsCurrency().toString(2);
  }
  std::map<int, QString> Righe(TZqQueryCollection *ds) const {
    std::map<int, QString> out;
    for (ds->First(); !ds->Eof(); ds->Next())
      out[ds->FieldByName(QStringLiteral("IRICEID"))->AsInteger()] =
          ds->FieldByName(QStringLiteral("IMPORTO"))->AsCurrency().toString(2);
    return out;
  }

  std::unique_ptr<TdmZunPlusFabb> modulo;
  std::unique_ptr<TfrZunPlusAcomFabb> lista;
};

// March of a tenured teacher: salary 2,000.00 and a strike of 100.00 (a
// deduction item), entered and computed, not registered. The strike comes off
// the taxable pay: INPDAP 8.80 % of 1,900.00 = 167.20 (school 24.20 % = 459.80),
// Fondo Credito 0.35 % of 1,900.00 = 6.65; OP/TFR (type 5) 2.50 % of 80 % of the
// salary less the strike, 1,520.00 = 38.00 (school 7.10 % = 107.92); IRAP 8.50 %
// of 1,900.00 = 161.50. Gross 2,000.00 (the strike is no pay item); net
// 2,000.00 - 167.20 - 38.00 - 6.65 - 100.00 = 1,688.15; cost 2,000.00 - 38.00
// (type 5) - 100.00 (the deduction) + 161.50 + 459.80 + 107.92 = 2,591.22.
TEST_F(PrevisioneSpesaFondTest, TypeFiveAndADeductionItemInTheTotals) {
  Stipendio({{10001, "2000.00"}, {10020, "100.00"}});
  Aggiorna();
  EXPECT_EQ(lista->MainDataSet()->RecordCount(), 1);
  const std::map<int, QString> dip{{2, QStringLiteral("167.20")},
                                   {5, QStringLiteral("38.00")},
                                   {6, QStringLiteral("6.65")},
                                   {10020, QStringLiteral("100.00")}};
  EXPECT_EQ(Righe(modulo->xqcCaricoDip), dip);
  const std::map<int, QString> amm{
      {1, QStringLiteral("161.50")}, {2, QStringLiteral("459.80")}, {5, QStringLiteral("107.92")}};
  EXPECT_EQ(Righe(modulo->xqcCaricoAmm), amm);
  EXPECT_EQ(Totale("LORDO"), QStringLiteral("2000.00"));
  EXPECT_EQ(Totale("NETTO"), QStringLiteral("1688.15"));
  EXPECT_EQ(Totale("SPESA"), QStringLiteral("2591.22"));
}

// March of a tenured teacher, salary 2,000.00, its withholdings computed and
// then its year-end adjustment, as the variation window computes them. IRPEF:
// taxable 2,000.00 - 176.00 INPDAP - 40.00 OP - 7.00 FC = 1,777.00, gross tax
// 23 % = 408.71. The month's deductions reckon the year's income as 13 months,
// 23,101.00: employment 1,910.00 + 1,190.00 x 4,899 / 13,000 = 2,358.45, plus
// the further 1,000.00 of 2025 for incomes of 20,000 to 32,000, for the 31 days
// of March: 3,358.45 x 31 / 365 = 285.24; the month withholds 123.47. The year
// holds no other income: its tax, 408.71, is wholly covered by the minimum
// employment deduction (690.00), so the adjustment gives back the 123.47 and
// the IRPEF of the month is 0.00. Net 2,000.00 - 176.00 - 40.00 - 7.00 =
// 1,777.00; cost 2,000.00 - 40.00 (type 5) + IRAP 170.00 + INPDAP 484.00 + OP
// 113.60 = 2,727.60. The lines of the salary item, kept beside the
// variation's own, are not counted a second time.
TEST_F(PrevisioneSpesaFondTest, TheMonthsIrpefWithItsYearEndAdjustment) {
  const int varm = Stipendio({{10001, "2000.00"}});
  Conguaglio(varm);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT FVARRRITDIP - FVARRDETRAZIONI FROM TVARR_VARRITENUTE WHERE IVARMID = %1 "
                                  "AND IRICEID = 7 AND ICOMRID IS NULL")
                       .arg(varm))
                .toString(),
            QStringLiteral("123.47"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT FCONGUAGLIO FROM TCONG_CONGUAGLIO WHERE IVARMID = %1").arg(varm)).toString(),
            QStringLiteral("-123.47"));
  Aggiorna();
  const std::map<int, QString> dip{{2, QStringLiteral("176.00")},
                                   {5, QStringLiteral("40.00")},
                                   {6, QStringLiteral("7.00")},
                                   {7, QStringLiteral("0.00")}};
  EXPECT_EQ(Righe(modulo->xqcCaricoDip), dip);
  const std::map<int, QString> amm{
      {1, QStringLiteral("170.00")}, {2, QStringLiteral("484.00")}, {5, QStringLiteral("113.60")}};
  EXPECT_EQ(Righe(modulo->xqcCaricoAmm), amm);
  EXPECT_EQ(Totale("LORDO"), QStringLiteral("2000.00"));
  EXPECT_EQ(Totale("NETTO"), QStringLiteral("1777.00"));
  EXPECT_EQ(Totale("SPESA"), QStringLiteral("2727.60"));
}

// The same March with a previous employer's 58,223.00 of taxable, 18,000.00
// of tax and 1,000.00 of regional surcharge withheld: the year's taxable is
// 1,777.00 + 58,223.00 = 60,000.00, its tax 28,000 x 23 % = 6,440.00 + 22,000
// x 35 % = 7,700.00 + 10,000 x 43 % = 4,300.00, 18,440.00; above 50,000 no
// employment deduction and above 32,000 not the further one, so all of it is
// due. Withheld so far 18,000.00 + the month's 123.47: the adjustment takes
// 316.53 more, and the forecast's IRPEF is 123.47 + 316.53 = 440.00. The
// month withholds no regional surcharge, yet the adjustment settles the
// year's (the region's 2025 brackets): 15,000 x 1.33 % = 199.50 + 13,000 x
// 1.93 % = 250.90 + 22,000 x 2.93 % = 644.60 + 10,000 x 3.33 % = 333.00,
// 1,428.00, less the previous employer's 1,000.00 = 428.00, its own row in the
// forecast (it was once dropped for want of a month's line, overstating the
// net). Net 1,777.00 - 440.00 - 428.00 = 909.00; the cost, which holds no
// tax, stays 2,727.60.
TEST_F(PrevisioneSpesaFondTest, AYearEndAdjustmentThatAddsTax) {
  const int varm = Stipendio({{10001, "2000.00"}});
  Conguaglio(varm);
  DatorePrecedente(varm, "58223.00", "18000.00", "1000.00");
  EXPECT_EQ(Scalar(QStringLiteral("SELECT FVARRRITDIP - FVARRDETRAZIONI FROM TVARR_VARRITENUTE WHERE IVARMID = %1 "
                                  "AND IRICEID = 7 AND ICOMRID IS NULL")
                       .arg(varm))
                .toString(),
            QStringLiteral("123.47"));
  auto cong = [varm](const char *field) {
    return Currency::fromVariant(Scalar(QStringLiteral("SELECT %1 FROM TCONG_CONGUAGLIO WHERE IVARMID = %2")
                                            .arg(QString::fromLatin1(field))
                                            .arg(varm)))
        .toString(2);
  };
  EXPECT_EQ(cong("FCONGRITNETTA"), QStringLiteral("18440.00"));
  EXPECT_EQ(cong("FCONGUAGLIO"), QStringLiteral("316.53"));
  EXPECT_EQ(cong("FCONGUAGLIOADDREG"), QStringLiteral("428.00"));
  Aggiorna();
  const std::map<int, QString> dip{{2, QStringLiteral("176.00")},
                                   {5, QStringLiteral("40.00")},
                                   {6, QStringLiteral("7.00")},
                                   {7, QStringLiteral("440.00")},
                                   {10, QStringLiteral("428.00")}};
  EXPECT_EQ(Righe(modulo->xqcCaricoDip), dip);
  ASSERT_TRUE(modulo->xqcCaricoDip->Locate(QStringLiteral("IRICEID"), 10));
  EXPECT_EQ(modulo->xqcCaricoDip->FieldByName(QStringLiteral("DESCRIZIONE"))->AsString(),
            Scalar(QStringLiteral("SELECT COALESCE(SRICESDESC, SRICELDESC) FROM TRICE_RITCONTRERA WHERE IRICEID = 10"))
                .toString());
  EXPECT_EQ(Totale("LORDO"), QStringLiteral("2000.00"));
  EXPECT_EQ(Totale("NETTO"), QStringLiteral("909.00"));
  EXPECT_EQ(Totale("SPESA"), QStringLiteral("2727.60"));
}

} // namespace

// IVS contribution exemption of 2023-2024, mothers' relief of 2024 and the
// UniEmens recovery elements. Figures worked out by hand from L. 197/2022
// (2 or 3 points under 35,000.00 or 25,000.00 a year, 13 monthly taxables),
// DL 48/2023 (4 more points on the salaries of July to December 2023),
// L. 213/2023 (6 or 7 points in 2024; mothers' relief up to 250.00 a month).
#include "CalcTestSupport.h"
#include "MevCExcept.h"
#include "MevCRitenute.h"
#include "MevCVoci.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "zunCContesto.h"
#include "zunUCalcoliAnnoClassi.h"

#include <functional>

namespace esonero_ivs_test {

using namespace calctest;

namespace {

constexpr int kStipendio = 1000101;  // the variation's compensation type
constexpr int kArretrati = 1000102;  // another basic-pay type of the same month
constexpr int kVariazione = 3500000; // the stored variation of the database tests

const QString kMsgInpsInpdap = QStringLiteral(
    "Impossibile applicare il taglio del cuneo fiscale in presenza di ritenute INPS ed ex INPDAP a carico dipendente");
const QString kMsgInpsInpdapMese = kMsgInpsInpdap + QStringLiteral(" nel mese");
const QString kMsgMadriInps = QStringLiteral("Bonus per madri lavoratrici viene erogato direttamente dall'INPS");
const QString kMsgVariazioneVecchia = QStringLiteral(
    "Variazione creata prima dell'aggiornamento 22.0.6.\r\nPer calcolare l'esonero IVS corretto bisogna cancellare la "
    "liquidazione e ricrearla.\r\n\r\nSi vuole continuare comunque ?");

std::unique_ptr<TZqClientDataSet> voci() {
  return tabella({{"ICOMRID", TZqFieldType::Integer},
                  {"IVACRID", TZqFieldType::Integer},
                  {"IVACRUSERCODE", TZqFieldType::Integer},
                  {"LVACRASSOGGETTATO", TZqFieldType::Integer},
                  {"LCOMRTRATTENUTA", TZqFieldType::Integer},
                  {"FVACRLORDO", TZqFieldType::Currency},
                  {"FVACRLORDOINTERO", TZqFieldType::Currency},
                  {"FVACRGIORNIFERIE", TZqFieldType::Currency},
                  {"FVACRPERCESONEROIVS", TZqFieldType::Float}});
}

void voce(TZqClientDataSet &items, int item, Currency gross = Currency(), int vacrId = 0) {
  aggiungi(items, {{"ICOMRID", item},
                   {"IVACRID", vacrId},
                   {"FVACRLORDO", gross},
                   {"FVACRLORDOINTERO", gross},
                   {"FVACRPERCESONEROIVS", 0.0}});
}

Currency lordo(TZqClientDataSet &items, int item) {
  EXPECT_TRUE(items.Locate(QStringLiteral("ICOMRID"), item)) << item;
  return items.FieldByName(QStringLiteral("FVACRLORDO"))->AsCurrency();
}

// Per-item withholding lines: the line of an item, on the code, with its taxable.
std::unique_ptr<TZqClientDataSet> linee() {
  return tabella({{"IRICEID", TZqFieldType::Integer},
                  {"ICOMRID", TZqFieldType::Integer},
                  {"ICOMRGRUPPO", TZqFieldType::Integer},
                  {"IRICEDECIMALIIMP", TZqFieldType::Integer},
                  {"FVARRIMPONIBILEDIP", TZqFieldType::Currency},
                  {"FVARRRITDIP", TZqFieldType::Currency},
                  {"FVARRPERCIMPDIP", TZqFieldType::Float},
                  {"FVARRALIQUOTADIP", TZqFieldType::Float}});
}

void linea(TZqClientDataSet &lines, int code, int item, int group, Currency taxable, double rate = 9.19,
           int decimals = 2) {
  aggiungi(lines, {{"IRICEID", code},
                   {"ICOMRID", item},
                   {"ICOMRGRUPPO", group},
                   {"IRICEDECIMALIIMP", decimals},
                   {"FVARRIMPONIBILEDIP", taxable},
                   {"FVARRRITDIP", taxable.percent(rate, 2)},
                   {"FVARRPERCIMPDIP", 100.0},
                   {"FVARRALIQUOTADIP", rate}});
}

std::unique_ptr<TZqClientDataSet> iscritto(int choice = 0, int sex = 2, int tno = 1) {
  return riga({{"IACOMID", kDemoAcom}, {"ITNOID", tno}, {"ISEXID", sex}, {"LACOMDISESONEROIVS", choice}});
}

std::unique_ptr<TZqClientDataSet> pagamento(int month, int cosId = 10001) {
  return riga({{"IVARMID", kVariazione}, {"IMESID", month}, {"ICOTID", kStipendio}, {"ICOSID", cosId}});
}

std::unique_ptr<TZqClientDataSet> uniemens() {
  auto ds = tabella({{"RecuperoSgraviAnnoRif", TZqFieldType::Integer},
                     {"RecuperoSgraviMeseRif", TZqFieldType::Integer},
                     {"RecuperoSgraviCodiceRecupero", TZqFieldType::String},
                     {"RecuperoSgraviAltroImponibile", TZqFieldType::Currency},
                     {"RecuperoSgraviImporto", TZqFieldType::Currency},
                     {"RecuperoSgravi13AnnoRif", TZqFieldType::Integer},
                     {"RecuperoSgravi13MeseRif", TZqFieldType::Integer},
                     {"RecuperoSgravi13CodiceRecupero", TZqFieldType::String},
                     {"RecuperoSgravi13AltroImponibile", TZqFieldType::Currency},
                     {"RecuperoSgravi13Importo", TZqFieldType::Currency}});
  ds->Append();
  return ds;
}

QVariant campo(TZqClientDataSet &ds, const char *name) {
  return ds.FieldByName(QString::fromLatin1(name))->Value();
}
Currency importo(TZqClientDataSet &ds, const char *name) {
  return ds.FieldByName(QString::fromLatin1(name))->AsCurrency();
}

} // namespace

// ---- percentages and codes, no database

TEST(EsoneroIVS, PercentageByYearMonthAndMonthlyTaxable) {
  struct Caso {
    int year, item, month;
    const char *taxable;
    int perc;
  } casi[] = {
      {2023, 10074, 3, "1800", 3},    {2023, 10074, 7, "1800", 7},    {2023, 10075, 7, "1800", 3},
      {2023, 10074, 3, "2000", 2},    {2023, 10074, 7, "2000", 6},    {2023, 10075, 12, "2000", 2},
      {2023, 10074, 3, "2700", 0},    {2023, 10074, 7, "2700", 0},    {2023, 10074, 3, "1923.07", 3},
      {2023, 10074, 3, "1923.08", 2}, {2023, 10074, 3, "2692.30", 2}, {2023, 10074, 3, "2692.31", 0},
      {2023, 10074, 3, "0", 0},       {2023, 10074, 7, "-100", 0},    {2024, 10074, 3, "1900", 7},
      {2024, 10074, 3, "2000", 6},    {2024, 10074, 7, "2000", 6},    {2024, 10074, 3, "2700", 0},
      {2024, 10075, 12, "1900", 7},   {2025, 10074, 3, "1900", 7},
  };
  for (const auto &c : casi) {
    auto r = TZunCalcolaAnno::Create(c.year);
    auto &rules = dynamic_cast<TZunCalcolaAnno2023 &>(*r);
    EXPECT_EQ(rules.GetPercEsoneroIVS(c.item, c.month, E(c.taxable)), c.perc)
        << c.year << " " << c.item << " " << c.month << " " << c.taxable;
  }
}

TEST(EsoneroIVS, UniemensRecoveryCodes) {
  auto r2023 = TZunCalcolaAnno::Create(2023);
  auto &a = dynamic_cast<TZunCalcolaAnno2023 &>(*r2023);
  struct Caso {
    int item, perc;
    const char *code;
  } casi2023[] = {{10074, 7, "49"}, {10074, 6, "48"}, {10074, 3, "45"}, {10075, 3, "47"},
                  {10074, 2, "38"}, {10075, 2, "40"}, {10075, 7, "49"}};
  QString code;
  for (const auto &c : casi2023) {
    a.GetCodiceEsoneroIVS(c.item, code, c.perc);
    EXPECT_EQ(code, QString::fromLatin1(c.code)) << c.item << " " << c.perc;
  }
  auto r2024 = TZunCalcolaAnno::Create(2024);
  auto &b = dynamic_cast<TZunCalcolaAnno2023 &>(*r2024);
  b.GetCodiceEsoneroIVS(10074, code, 7);
  EXPECT_EQ(code, QStringLiteral("49"));
  b.GetCodiceEsoneroIVS(10074, code, 6);
  EXPECT_EQ(code, QStringLiteral("48"));
  b.GetCodiceEsoneroIVS(10075, code, 0);
  EXPECT_EQ(code, QStringLiteral("57"));
  EXPECT_THROW(b.GetCodiceEsoneroIVS(10074, code, 3), EZqAssertion);
}

TEST(EsoneroIVS, TaxableFromExemptionIsAmountTimesHundredOverPercentage) {
  EXPECT_EQ(TZunCalcolaAnno2023::GetImponibileDaEsonero(2, E("40")), E("2000"));
  EXPECT_EQ(TZunCalcolaAnno2023::GetImponibileDaEsonero(7, E("133")), E("1900"));
  EXPECT_EQ(TZunCalcolaAnno2023::GetImponibileDaEsonero(3, E("10")), E("333.33"));
  EXPECT_THROW(TZunCalcolaAnno2023::GetImponibileDaEsonero(0, E("10")), EZqAssertion);
}

TEST(EsoneroIVS, RecoveryElements2023) {
  auto r = TZunCalcolaAnno::Create(2023);
  auto &rules = dynamic_cast<TZunCalcolaAnno2023 &>(*r);
  auto row = uniemens();
  // Salary 2 % of 2,000.00 = 40.00, 13th month 2 % of 1,000.00 = 20.00, month taxable 3,000.00.
  rules.AddRecuperoSgravi(*row, 12, 10074, 2, E("40"), E("3000"));
  EXPECT_EQ(campo(*row, "RecuperoSgraviAnnoRif").toInt(), 2023);
  EXPECT_EQ(campo(*row, "RecuperoSgraviMeseRif").toInt(), 12);
  EXPECT_EQ(campo(*row, "RecuperoSgraviCodiceRecupero").toString(), QStringLiteral("38"));
  EXPECT_EQ(importo(*row, "RecuperoSgraviImporto"), E("40"));
  EXPECT_EQ(importo(*row, "RecuperoSgraviAltroImponibile"), E("3000"));
  rules.AddRecuperoSgravi(*row, 12, 10075, 2, E("20"), E("3000"));
  EXPECT_EQ(campo(*row, "RecuperoSgravi13AnnoRif").toInt(), 2023);
  EXPECT_EQ(campo(*row, "RecuperoSgravi13MeseRif").toInt(), 12);
  EXPECT_EQ(campo(*row, "RecuperoSgravi13CodiceRecupero").toString(), QStringLiteral("40"));
  EXPECT_EQ(importo(*row, "RecuperoSgravi13Importo"), E("20"));
  EXPECT_EQ(importo(*row, "RecuperoSgravi13AltroImponibile"), E("1000"));
  EXPECT_EQ(importo(*row, "RecuperoSgraviAltroImponibile"), E("2000"));
}

TEST(EsoneroIVS, RecoveryElements2024) {
  auto r = TZunCalcolaAnno::Create(2024);
  auto &rules = dynamic_cast<TZunCalcolaAnno2023 &>(*r);
  // 7 % of the whole month's 1,900.00 is the exemption: one element.
  auto row = uniemens();
  rules.AddRecuperoSgravi(*row, 3, 10074, 7, E("133"), E("1900"));
  EXPECT_EQ(campo(*row, "RecuperoSgraviAnnoRif").toInt(), 2024);
  EXPECT_EQ(campo(*row, "RecuperoSgraviCodiceRecupero").toString(), QStringLiteral("49"));
  EXPECT_EQ(importo(*row, "RecuperoSgraviImporto"), E("133"));
  EXPECT_EQ(importo(*row, "RecuperoSgraviAltroImponibile"), E("1900"));
  EXPECT_TRUE(campo(*row, "RecuperoSgravi13CodiceRecupero").isNull());
  // December: 1,000.00 of 13th month without exemption goes to the second element.
  row = uniemens();
  rules.AddRecuperoSgravi(*row, 12, 10074, 7, E("133"), E("2900"));
  EXPECT_EQ(importo(*row, "RecuperoSgraviAltroImponibile"), E("1900"));
  EXPECT_EQ(campo(*row, "RecuperoSgravi13CodiceRecupero").toString(), QStringLiteral("57"));
  EXPECT_EQ(campo(*row, "RecuperoSgravi13MeseRif").toInt(), 12);
  EXPECT_EQ(importo(*row, "RecuperoSgravi13AltroImponibile"), E("1000"));
  EXPECT_EQ(importo(*row, "RecuperoSgravi13Importo"), E("0"));
  EXPECT_THROW(rules.AddRecuperoSgravi(*row, 12, 10075, 7, E("10"), E("2900")), EZqAssertion);
}

TEST(EsoneroIVS, EmptyItemsOfANewPayslip) {
  for (int year : {2022, 2023, 2024, 2025}) {
    auto r = TZunCalcolaAnno::Create(year);
    auto items = voci();
    r->AddVociEsoneroIVS(*items);
    r->AddVociEsoneroIVS(*items); // a second call adds nothing more
    const int expected = year == 2023 ? 2 : year == 2024 ? 3 : 0;
    ASSERT_EQ(items->RecordCount(), expected) << year;
    if (expected == 0)
      continue;
    items->First();
    EXPECT_EQ(items->FieldByName(QStringLiteral("ICOMRID"))->AsInteger(), 10074);
    EXPECT_EQ(items->FieldByName(QStringLiteral("IVACRUSERCODE"))->AsInteger(), 420);
    EXPECT_EQ(items->FieldByName(QStringLiteral("LVACRASSOGGETTATO"))->AsInteger(), 1);
    EXPECT_EQ(items->FieldByName(QStringLiteral("LCOMRTRATTENUTA"))->AsInteger(), 0);
    items->Next();
    EXPECT_EQ(items->FieldByName(QStringLiteral("ICOMRID"))->AsInteger(), 10075);
    EXPECT_EQ(items->FieldByName(QStringLiteral("IVACRUSERCODE"))->AsInteger(), 421);
    if (year == 2024) {
      items->Next();
      EXPECT_EQ(items->FieldByName(QStringLiteral("ICOMRID"))->AsInteger(), 10077);
      EXPECT_EQ(items->FieldByName(QStringLiteral("IVACRUSERCODE"))->AsInteger(), 420);
    }
  }
}

TEST(EsoneroIVS, MothersReliefEntitlement) {
  auto r2024 = TZunCalcolaAnno::Create(2024);
  QString message;
  for (auto [sex, tno, ok] : {std::tuple{2, 1, true}, {2, 2, true}, {2, 3, false}, {1, 1, false}}) {
    EXPECT_EQ(r2024->CheckDecontribuzioneMadri(*iscritto(2, sex, tno), message), ok) << sex << " " << tno;
    EXPECT_EQ(message, ok ? QString()
                          : QStringLiteral("La decontribuzione madri è utilizzabile solo da lavoratrici con contratto "
                                           "a tempo indeterminato"));
  }
  auto r2025 = TZunCalcolaAnno::Create(2025);
  EXPECT_FALSE(r2025->CheckDecontribuzioneMadri(*iscritto(2, 2, 1), message));
  EXPECT_EQ(message, kMsgMadriInps);
  EXPECT_FALSE(TZunCalcolaAnno::Create(2023)->CheckDecontribuzioneMadri(*iscritto(2, 2, 1), message));
}

TEST(EsoneroIVS, From2025NoExemptionAndTheReliefIsRefused) {
  auto r = TZunCalcolaAnno::Create(2025);
  auto items = voci();
  voce(*items, 10074, E("50"));
  auto lines = linee();
  linea(*lines, 3, 10001, 1, E("1800"));
  r->ApplyEsoneroIVS(*items, *lines, *iscritto(0), *pagamento(3), false);
  EXPECT_EQ(lordo(*items, 10074), E("50"));
  try {
    r->ApplyEsoneroIVS(*items, *lines, *iscritto(2), *pagamento(3), false);
    ADD_FAILURE();
  } catch (const EMevWarning &e) {
    EXPECT_EQ(e.message(), kMsgMadriInps);
  }
}

// ---- on the database

class EsoneroDb : public CalcDbTest {
protected:
  void Anno(int year) {
    SetAnno(year);
    if (Value(QStringLiteral("SELECT COUNT(*) FROM TCOT_TIPOCOMP WHERE ICOTID = %1").arg(kStipendio)).toInt() == 0) {
      AddTipoCompenso(kStipendio, 10001, QStringLiteral("Stipendio"));
      AddTipoCompenso(kArretrati, 10001, QStringLiteral("Arretrati"));
    }
  }
  void PulisciRegistrazioni() { Exec(QStringLiteral("DELETE FROM TREGS_REGISTROSTIP WHERE IREGSID > 2000000")); }
  // Removes the registrations and the variation that a case added.
  void Pulisci() {
    PulisciRegistrazioni();
    Exec(QStringLiteral("DELETE FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(kVariazione));
  }
  // A registration of another basic-pay type of the month with its INPS/INPDAP lines and items.
  int Altra(int month, std::initializer_list<std::pair<int, const char *>> lines,
            std::initializer_list<std::pair<int, const char *>> items = {}, int cotId = kArretrati, double perc = 0) {
    const int regs = AddRegistrazione(month, cotId);
    for (const auto &[code, taxable] : lines)
      Exec(QStringLiteral("INSERT INTO TVARR_VARRITENUTE (IVARRID, IREGSID, IRICEID, FVARRIMPONIBILEDIP, FVARRRITDIP) "
                          "VALUES (%1, %2, %3, %4, 1)")
               .arg(++m_id)
               .arg(regs)
               .arg(code)
               .arg(QString::fromLatin1(taxable)));
    for (const auto &[item, gross] : items)
      Exec(QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IREGSID, ICOMRID, FVACRLORDO, FVACRPERCESONEROIVS) "
                          "VALUES (%1, %2, %3, %4, %5)")
               .arg(++m_id)
               .arg(regs)
               .arg(item)
               .arg(QString::fromLatin1(gross))
               .arg(perc));
    return regs;
  }
  // The stored variation of the month with its item rows; the rows also go into `items`.
  void Variazione(int month, TZqClientDataSet &items, std::initializer_list<std::pair<int, const char *>> rows) {
    Exec(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID) "
                        "VALUES (%1, %2, %3, %4, %5)")
             .arg(kVariazione)
             .arg(kDemoAcom)
             .arg(zunAnfIdCorrente())
             .arg(month)
             .arg(kStipendio));
    for (const auto &[item, gross] : rows) {
      const int id = ++m_id;
      Exec(QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IVARMID, ICOMRID, FVACRLORDO, FVACRLORDOINTERO, "
                          "FVACRGIORNIFERIE, FVACRPERCESONEROIVS) VALUES (%1, %2, %3, %4, %4, 5, 1)")
               .arg(id)
               .arg(kVariazione)
               .arg(item)
               .arg(QString::fromLatin1(gross)));
      voce(items, item, E(gross), id);
    }
  }
  Currency Stored(int item, const char *column = "FVACRLORDO") {
    return Currency::fromVariant(Value(QStringLiteral("SELECT %1 FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %2 AND "
                                                      "ICOMRID = %3")
                                           .arg(QString::fromLatin1(column))
                                           .arg(kVariazione)
                                           .arg(item)));
  }
  void ExpectRefused(const QString &message, const std::function<void()> &fn) {
    try {
      fn();
      ADD_FAILURE() << "no refusal: " << message.toStdString();
    } catch (const EMevCalcola &e) {
      EXPECT_EQ(e.message(), message);
    }
  }
  int m_id = 3600000;
};

TEST_F(EsoneroDb, ExemptionAmountsOfAPayment) {
  struct Caso {
    int year, month;
    const char *salary, *tredicesima, *base10076, *other;
    int percSalary;
    const char *amountSalary, *amount13;
    int decimals = 2;
  } casi[] = {
      // 2023 by L. 197/2022 (March) and with DL 48/2023 (July); the 13th month keeps 2 or 3 points,
      // chosen by its own amount (INPS circ. 7/2023, par. 3.1): 1,000.00 x 13 = 13,000.00, 3 % = 30.00
      // whatever the salary's percentage, also when the salary has none.
      {2023, 3, "1800", "1000", "0", "0", 3, "54", "30"},
      {2023, 7, "1800", "1000", "0", "0", 7, "126", "30"},
      {2023, 3, "2000", "1000", "0", "0", 2, "40", "30"},
      {2023, 7, "2000", "1000", "0", "0", 6, "120", "30"},
      {2023, 3, "2700", "1000", "0", "0", 0, "0", "30"},
      {2023, 7, "2700", "1000", "0", "0", 0, "0", "30"},
      // A 13th month of 2,000.00 (26,000.00 a year) beside a salary of 1,800.00: 2 % = 40.00.
      {2023, 12, "1800", "2000", "0", "0", 7, "126", "40"},
      // Item 10076 is in the base (3 % of 2,000.00) but not in the taxable that picks the percentage.
      {2023, 3, "1800", "0", "200", "0", 3, "60", "0"},
      // Another registration of the month raises the taxable to 2,100.00 (27,300.00 a year): 2 % of 1,800.00.
      {2023, 3, "1800", "0", "0", "300", 2, "36", "0"},
      // 1,923.07 x 13 = 24,999.91: 3 % = 57.6921.
      {2023, 3, "1923.07", "0", "0", "0", 3, "57.69", "0"},
      // INPS taxable in whole euro: 3 % of 1,800.00, not of 1,800.40.
      {2023, 3, "1800.40", "0", "0", "0", 3, "54", "0", 0},
      // 2024 by L. 213/2023: 6 or 7 points in every month, none on the 13th month.
      {2024, 3, "1900", "1000", "0", "0", 7, "133", "0"},
      {2024, 3, "2000", "1000", "0", "0", 6, "120", "0"},
      {2024, 7, "2000", "1000", "0", "0", 6, "120", "0"},
  };
  int year = 0;
  for (const auto &c : casi) {
    if (c.year != year) {
      Anno(c.year);
      year = c.year;
    }
    Pulisci();
    if (E(c.other) > Currency())
      Altra(c.month, {{RICE_COD_INPS_OI, c.other}});
    auto items = voci();
    voce(*items, 10074);
    voce(*items, 10075);
    auto lines = linee();
    linea(*lines, RICE_COD_INPS_OI, 10001, 1, E(c.salary), 9.19, c.decimals);
    linea(*lines, RICE_COD_IRPEF, 10001, 1, E(c.salary), 23);
    if (E(c.tredicesima) > Currency())
      linea(*lines, RICE_COD_INPS_OI, 10011, COMR_GRUPPO_TREDICESIMA, E(c.tredicesima));
    if (E(c.base10076) > Currency())
      linea(*lines, RICE_COD_INPS_OI, 10076, 6, E(c.base10076));
    CalcolaAnnoCorrente->ApplyEsoneroIVS(*items, *lines, *iscritto(), *pagamento(c.month), false);
    const std::string label = std::to_string(c.year) + "/" + std::to_string(c.month) + " " + c.salary;
    EXPECT_EQ(lordo(*items, 10074), E(c.amountSalary)) << label;
    EXPECT_EQ(items->FieldByName(QStringLiteral("FVACRLORDOINTERO"))->AsCurrency(), E(c.amountSalary)) << label;
    if (c.percSalary > 0) {
      EXPECT_EQ(items->FieldByName(QStringLiteral("FVACRPERCESONEROIVS"))->AsFloat(), c.percSalary) << label;
    }
    EXPECT_EQ(lordo(*items, 10075), E(c.amount13)) << label;
  }
}

TEST_F(EsoneroDb, ExemptionIsWrittenOnTheStoredItemRows) {
  Anno(2023);
  auto items = voci();
  Variazione(7, *items, {{10074, "10"}, {10075, "30"}});
  auto lines = linee();
  linea(*lines, RICE_COD_INPS_OI, 10001, 1, E("1800"));
  linea(*lines, RICE_COD_INPS_OI, 10011, COMR_GRUPPO_TREDICESIMA, E("1000"));
  // A payment of another family, or a partial item calculation, is left alone.
  CalcolaAnnoCorrente->ApplyEsoneroIVS(*items, *lines, *iscritto(), *pagamento(7, 10002), true);
  items->SetFilter(QStringLiteral("ICOMRID = 10074"));
  items->SetFiltered(true);
  CalcolaAnnoCorrente->ApplyEsoneroIVS(*items, *lines, *iscritto(), *pagamento(7), true);
  items->SetFiltered(false);
  EXPECT_EQ(Stored(10074), E("10"));

  CalcolaAnnoCorrente->ApplyEsoneroIVS(*items, *lines, *iscritto(), *pagamento(7), true);
  EXPECT_EQ(Stored(10074), E("126"));
  EXPECT_EQ(Stored(10074, "FVACRLORDOINTERO"), E("126"));
  EXPECT_EQ(Stored(10074, "FVACRGIORNIFERIE"), E("0"));
  EXPECT_EQ(Value(QStringLiteral("SELECT FVACRPERCESONEROIVS FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 AND "
                                 "ICOMRID = 10074")
                      .arg(kVariazione))
                .toDouble(),
            7.0);
  // 3 % of 1,000.00 is what the row already holds: left as it is.
  EXPECT_EQ(Stored(10075), E("30"));
  EXPECT_EQ(Stored(10075, "FVACRGIORNIFERIE"), E("5"));

  // Exemption disabled on the payroll record: both items back to 0.
  CalcolaAnnoCorrente->ApplyEsoneroIVS(*items, *lines, *iscritto(1), *pagamento(7), true);
  EXPECT_EQ(Stored(10074), E("0"));
  EXPECT_EQ(Stored(10075), E("0"));
}

TEST_F(EsoneroDb, MissingItemRowAsksAndNoAbortsWithNothingWritten) {
  Anno(2023);
  auto lines = linee();
  linea(*lines, RICE_COD_INPS_OI, 10001, 1, E("1800"));
  linea(*lines, RICE_COD_INPS_OI, 10011, COMR_GRUPPO_TREDICESIMA, E("1000"));
  {
    // No salary row: "Yes" goes on without it, and without the 13th-month row either.
    auto items = voci();
    Variazione(3, *items, {{10075, "7"}});
    TZqMessageScript script;
    script.Answer(IDYES);
    CalcolaAnnoCorrente->ApplyEsoneroIVS(*items, *lines, *iscritto(), *pagamento(3), true);
    ASSERT_EQ(script.Asked().size(), 1);
    EXPECT_EQ(script.Asked().first(), kMsgVariazioneVecchia);
    EXPECT_EQ(script.Requests().first().buttons, mbYes | mbNo);
    EXPECT_EQ(Stored(10075), E("7"));
  }
  Pulisci();
  {
    // No 13th-month row: "No" stops everything, the salary row written before it included.
    auto items = voci();
    Variazione(3, *items, {{10074, "10"}});
    TZqMessageScript script;
    script.Answer(IDNO);
    EXPECT_THROW(CalcolaAnnoCorrente->ApplyEsoneroIVS(*items, *lines, *iscritto(), *pagamento(3), true), EZqAbort);
    EXPECT_EQ(Stored(10074), E("10"));
  }
}

TEST_F(EsoneroDb, InpsTogetherWithInpdapIsRefused) {
  Anno(2023);
  auto items = voci();
  Variazione(3, *items, {{10074, "10"}, {10075, "0"}});
  auto lines = linee();
  linea(*lines, RICE_COD_INPS_OI, 10001, 1, E("1000"));
  linea(*lines, RICE_COD_INPDAP, 10002, 1, E("800"), 8.8);
  ExpectRefused(kMsgInpsInpdap,
                [&] { CalcolaAnnoCorrente->ApplyEsoneroIVS(*items, *lines, *iscritto(), *pagamento(3), true); });
  EXPECT_EQ(Stored(10074), E("10"));
  // The ex-INPDAP taxable comes from another registration of the month.
  lines = linee();
  linea(*lines, RICE_COD_INPS_OI, 10001, 1, E("1000"));
  Altra(3, {{RICE_COD_INPDAP, "500"}});
  ExpectRefused(kMsgInpsInpdapMese,
                [&] { CalcolaAnnoCorrente->ApplyEsoneroIVS(*items, *lines, *iscritto(), *pagamento(3), true); });
  EXPECT_EQ(Stored(10074), E("10"));
  // A registration of another month does not count.
  PulisciRegistrazioni();
  Altra(2, {{RICE_COD_INPDAP, "500"}});
  CalcolaAnnoCorrente->ApplyEsoneroIVS(*items, *lines, *iscritto(), *pagamento(3), true);
  EXPECT_EQ(Stored(10074), E("30")); // 3 % of 1,000.00
}

TEST_F(EsoneroDb, MothersReliefUpToTheMonthlyCap) {
  Anno(2024);
  struct Caso {
    const char *taxable;
    double rate;
    const char *given;
    const char *relief;
  } casi[] = {
      {"2000", 9.19, "0", "183.80"}, // 9.19 % of 2,000.00
      {"3000", 10, "0", "250"},      // 300.00 capped at 250.00
      {"3000", 10, "100", "150"},    // 300.00 with 100.00 already given in the month
      {"3000", 10, "250", "0"},      // the month's cap is used up: an earlier amount goes
      {"3000", 0, "0", "0"},         // no rate
  };
  for (const auto &c : casi) {
    Pulisci();
    if (E(c.given) > Currency())
      Altra(3, {{RICE_COD_INPS_OI, "1000"}}, {{10077, c.given}});
    auto items = voci();
    Variazione(3, *items, {{10074, "0"}, {10075, "0"}, {10077, "80"}});
    auto lines = linee();
    linea(*lines, RICE_COD_INPS_OI, 10001, 1, E(c.taxable), c.rate);
    if (c.rate == 0) {
      lines->Edit();
      lines->FieldByName(QStringLiteral("FVARRRITDIP"))->SetAsCurrency(E("1"));
      lines->Post();
    }
    CalcolaAnnoCorrente->ApplyEsoneroIVS(*items, *lines, *iscritto(2), *pagamento(3), true);
    EXPECT_EQ(Stored(10077), E(c.relief)) << c.taxable << " " << c.given;
    EXPECT_EQ(lordo(*items, 10077), E(c.relief)) << c.taxable << " " << c.given;
  }
}

TEST_F(EsoneroDb, ChoosingOneReliefClearsTheOther) {
  Anno(2024);
  auto lines = linee();
  linea(*lines, RICE_COD_INPS_OI, 10001, 1, E("2000"), 9.19);
  auto items = voci();
  Variazione(3, *items, {{10074, "120"}, {10075, "15"}, {10077, "0"}});
  // Relief chosen: the exemption amounts go, and no question for the rows that are there.
  TZqMessageScript script;
  CalcolaAnnoCorrente->ApplyEsoneroIVS(*items, *lines, *iscritto(2), *pagamento(3), true);
  EXPECT_EQ(Stored(10074), E("0"));
  EXPECT_EQ(Stored(10075), E("0"));
  EXPECT_EQ(Stored(10077), E("183.80"));
  // Back to the exemption: 6 % of 2,000.00, and the relief goes.
  CalcolaAnnoCorrente->ApplyEsoneroIVS(*items, *lines, *iscritto(0), *pagamento(3), true);
  EXPECT_EQ(Stored(10074), E("120"));
  EXPECT_EQ(Stored(10077), E("0"));
  // A man cannot have the relief: nothing due, nothing left.
  CalcolaAnnoCorrente->ApplyEsoneroIVS(*items, *lines, *iscritto(2, 1), *pagamento(3), true);
  EXPECT_EQ(Stored(10077), E("0"));
  EXPECT_TRUE(script.Asked().isEmpty());
}

TEST_F(EsoneroDb, MothersReliefRefusals) {
  Anno(2024);
  auto lines = linee();
  linea(*lines, RICE_COD_INPS_OI, 10001, 1, E("2000"), 9.19);
  auto items = voci();
  Variazione(3, *items, {{10077, "80"}});
  Altra(3, {{RICE_COD_INPS_OI, "500"}}, {{10074, "35"}}, kArretrati, 7);
  ExpectRefused(QStringLiteral("Impossibile applicare la decontribuzione madri se nello stesso mese è stato applicato "
                               "l'esonero IVS L. 197/2022"),
                [&] { CalcolaAnnoCorrente->ApplyEsoneroIVS(*items, *lines, *iscritto(2), *pagamento(3), true); });
  EXPECT_EQ(Stored(10077), E("80"));
  PulisciRegistrazioni();
  Altra(3, {{RICE_COD_INPS_OI, "500"}, {RICE_COD_INPDAP, "300"}});
  ExpectRefused(QStringLiteral("Impossibile applicare la decontribuzione madri in presenza di ritenute INPS ed ex "
                               "INPDAP a carico dipendente nel mese"),
                [&] { CalcolaAnnoCorrente->ApplyEsoneroIVS(*items, *lines, *iscritto(2), *pagamento(3), true); });
  EXPECT_EQ(Stored(10077), E("80"));
  linea(*lines, RICE_COD_INPDAP, 10002, 1, E("500"), 8.8);
  ExpectRefused(kMsgInpsInpdap,
                [&] { CalcolaAnnoCorrente->ApplyEsoneroIVS(*items, *lines, *iscritto(2), *pagamento(3), true); });
  EXPECT_EQ(Stored(10077), E("80"));
}

TEST_F(EsoneroDb, ExemptionsOfTheMonthFromTheSharedRules) {
  Anno(2022);
  EXPECT_FALSE(CalcolaAnnoCorrente->CreateEsoneroIVSDataSet(3, kStipendio, 1));
  Anno(2023);
  Altra(3, {{RICE_COD_INPS_OI, "2000"}}, {{10074, "40"}}, kStipendio, 2);
  auto ds = CalcolaAnnoCorrente->CreateEsoneroIVSDataSet(3, kStipendio, 1);
  ASSERT_TRUE(ds);
  EXPECT_EQ(ds->RecordCount(), 1);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("ESONERO"))->AsCurrency(), E("40"));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("ESONERO_INPSOI"))->AsCurrency(), E("40"));
}

// Full-time and part-time INPS on one registration: ESONERO is the two items, the full-time
// line takes the rate of the salary item on its taxable (2% of 1,500.00 = 30.00), the part-time
// line the rest (50.00 - 30.00); a line without a charge adds nothing to the taxable. A
// registration without exemption items is left out.
TEST_F(EsoneroDb, ExemptionOfTheMonthSplitBetweenFullAndPartTimeInps) {
  Anno(2023);
  const int regs = Altra(3, {{RICE_COD_INPS_OI, "1500"}, {RICE_COD_INPS_PT, "800"}},
                         {{COMR_ESONERO_IVS_STIP, "40"}, {COMR_ESONERO_IVS_13, "10"}}, kStipendio, 2);
  Exec(QStringLiteral("INSERT INTO TVARR_VARRITENUTE (IVARRID, IREGSID, IRICEID, FVARRIMPONIBILEDIP, FVARRRITDIP) "
                      "VALUES (%1, %2, %3, 999, 0)")
           .arg(++m_id)
           .arg(regs)
           .arg(RICE_COD_INPS_OI));
  const int senza = Altra(3, {{RICE_COD_INPDAP, "1000"}}, {}, kStipendio);
  auto ds = CalcolaAnnoCorrente->CreateEsoneroIVSDataSet(3, kStipendio, 1);
  ASSERT_TRUE(ds);
  EXPECT_FALSE(ds->Locate(QStringLiteral("IREGSID"), senza));
  ASSERT_TRUE(ds->Locate(QStringLiteral("IREGSID"), regs));
  auto cur = [&](const char *name) { return ds->FieldByName(QString::fromLatin1(name))->AsCurrency(); };
  EXPECT_EQ(cur("ESONERO_STIP"), E("40"));
  EXPECT_EQ(cur("ESONERO_13"), E("10"));
  EXPECT_EQ(cur("ESONERO"), E("50"));
  EXPECT_EQ(cur("IMPINPSOI"), E("1500"));
  EXPECT_EQ(cur("RITINPSOI"), E("1"));
  EXPECT_EQ(cur("IMPINPSPT"), E("800"));
  EXPECT_EQ(cur("IMPINPDAP"), Currency());
  EXPECT_EQ(cur("ESONERO_INPSOI"), E("30"));
  EXPECT_EQ(cur("ESONERO_INPSPT"), E("20"));
  EXPECT_EQ(cur("ESONERO_INPDAP"), Currency());
  EXPECT_DOUBLE_EQ(ds->FieldByName(QStringLiteral("TAGLIO_STIP"))->AsFloat(), 2.0);
}

TEST_F(EsoneroDb, UniemensElementsOfAPersonsMonth) {
  Anno(2023);
  // December: salary 2 % of 2,000.00 and 13th month 2 % of 1,000.00; 3,000.00 taxable in all.
  const int regs = Altra(12, {}, {{10074, "40"}}, kStipendio, 2);
  Exec(QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IREGSID, ICOMRID, FVACRLORDO, FVACRPERCESONEROIVS) "
                      "VALUES (%1, %2, 10075, 20, 2)")
           .arg(++m_id)
           .arg(regs));
  auto row = uniemens();
  auto person = iscritto();
  TZqQueryCollection query;
  CalcolaAnnoCorrente->AddEsoneroIVSUniemens(*row, query, *person, QStringLiteral(" AND REGS.IREGSGRUPPO = 1"), 12,
                                             E("3000"));
  EXPECT_FALSE(query.Active());
  EXPECT_EQ(campo(*row, "RecuperoSgraviCodiceRecupero").toString(), QStringLiteral("38"));
  EXPECT_EQ(importo(*row, "RecuperoSgraviImporto"), E("40"));
  EXPECT_EQ(campo(*row, "RecuperoSgravi13CodiceRecupero").toString(), QStringLiteral("40"));
  EXPECT_EQ(importo(*row, "RecuperoSgravi13Importo"), E("20"));
  EXPECT_EQ(importo(*row, "RecuperoSgravi13AltroImponibile"), E("1000"));
  EXPECT_EQ(importo(*row, "RecuperoSgraviAltroImponibile"), E("2000"));

  auto refused = [&](const QString &message) {
    auto r = uniemens();
    try {
      CalcolaAnnoCorrente->AddEsoneroIVSUniemens(*r, query, *person, QString(), 12, E("3000"));
      ADD_FAILURE() << message.toStdString();
    } catch (const EMevWarning &e) {
      EXPECT_EQ(e.message(), message);
    }
    EXPECT_FALSE(query.Active());
  };
  // Two percentages of the salary exemption in one month.
  Altra(12, {}, {{10074, "30"}}, kArretrati, 3);
  refused(QStringLiteral("Percentuali diversi di taglio IVS non gestito."));
  // 2024: a 13th-month exemption, and the mothers' relief, have no element.
  PulisciRegistrazioni();
  Anno(2024);
  Altra(12, {}, {{10075, "20"}}, kStipendio, 7);
  refused(QStringLiteral("Esonero IVS madri non applicabile per l'anno."));
  PulisciRegistrazioni();
  Altra(12, {}, {{10077, "200"}}, kStipendio, 0);
  refused(QStringLiteral("Esonero IVS madri non gestito."));
}

} // namespace esonero_ivs_test

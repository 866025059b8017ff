// The withholding figures of the statements, read from a month that the
// payslip run registered: the totals by accounting kind and the total cost,
// each contribution's two sides, the IRPEF at the maximum rate and what is
// left of the withholdings, with amounts kept exact. Then the rules that a
// registered month of one teacher cannot show: the larger taxable, the
// pension funds, the surcharges, and one person's fiscal totals.
#include "AppTest.h"
#include "RptTestSupport.h"
#include "ZqCurrency.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqRptFR.h"
#include "zunFMultiSelect.h"
#include "zunMAccCalcola.h"
#include "zunMCedolini.h"
#include "zunMCedoliniRitenute.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <QList>

#include <initializer_list>
#include <tuple>
#include <utility>

namespace ritenute_report_test {

using namespace Qt::StringLiterals;

namespace {

constexpr int kFis = 101; // seeded accessory type of 2025
constexpr int kMario = 1000001;
constexpr int kVarm = 1000820;

Currency E(const char *text) {
  return Currency::parse(QString::fromLatin1(text));
}

const QStringList kColonneContributi = {
    u"IREGSID"_s,    u"FINPDAPIMP"_s,    u"FINPDAPRITDIP"_s, u"FINPDAPRITAMM"_s, u"FOPIMPDIP"_s,     u"FOPIMPAMM"_s,
    u"FOPRITDIP"_s,  u"FOPRITAMM"_s,     u"FFCIMPDIP"_s,     u"FFCRITDIP"_s,     u"FIRAPIMPAMM"_s,   u"FIRAPRITAMM"_s,
    u"FINPSOIIMP"_s, u"FINPSOIRITDIP"_s, u"FINPSOIRITAMM"_s, u"FINPSPTIMP"_s,    u"FINPSPTRITDIP"_s, u"FINPSPTRITAMM"_s,
    u"FINPSIMP"_s,   u"FINPSRITDIP"_s,   u"FINPSRITAMM"_s,   u"FFPCIMP"_s,       u"FFPCRITDIP"_s,    u"FFPCRITAMM"_s};
const QStringList kColonneFiscali = {u"IREGSID"_s,         u"IACOMID"_s,      u"IMP_IRPEF_MAX"_s, u"ALI_IRPEF_MAX"_s,
                                     u"RIT_IRPEF_MAX"_s,   u"IMP_IRPEF_TS"_s, u"ALI_IRPEF_TS"_s,  u"RIT_IRPEF_TS"_s,
                                     u"IMP_ADDIZIONALI"_s, u"ALI_ADD_COM"_s,  u"RIT_ADD_COM"_s,   u"ALI_ADD_REG"_s,
                                     u"RIT_ADD_REG"_s,     u"RITENUTE"_s};

// A row whose amount columns start at 0, as the statements' queries give them.
TzunRigaColonne Riga(const QStringList &columns) {
  TzunRigaColonne row(columns);
  for (const QString &c : columns)
    row.Scrivi(c, QVariant::fromValue(Currency()));
  return row;
}

class RitenuteReport : public AppDemoYearTest {
protected:
  void SetUp() override {
    AppDemoYearTest::SetUp();
    if (HasFatalFailure())
      return;
    zunRegisterMultiSelectForms();
    for (const char *table : {"TVACR_VARCOMPRIGHE", "TVARM_VARIAZIONI", "TLUP_PARAMLUL"})
      Exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
    acc = new TdmZunAccCalcola();
    module = new TdmZunCedolini();
    rpt = new TdmZqRptFR();
    rpt->AddReportModule(module);
    ASSERT_TRUE(rpttest::WriteSourceLayout(*rpt, 11000));
    module->ChiediParametri = [](TdmZunCedolini &m) {
      TZqClientDataSet &p = *m.cdsParametri;
      p.FieldByName(u"ICOTFONDAMENTALE"_s)->SetAsInteger(3);
      p.FieldByName(u"ICOTID"_s)->SetAsInteger(kFis);
      p.FieldByName(u"IMESID"_s)->SetAsInteger(3);
      p.FieldByName(u"ITIPOESECUZIONE"_s)->SetAsInteger(0);
      p.FieldByName(u"RISTAMPA"_s)->SetAsBoolean(false);
      p.FieldByName(u"IREGSGRUPPO"_s)->SetAsInteger(1);
      p.FieldByName(u"ICALID"_s)->SetAsInteger(0);
      return u"Calcolo cedolini: Fondo di istituto di Marzo"_s;
    };
    // A tenured teacher at 43 % with 1,000.00 of the school fund in March, registered by the run.
    Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET ITNOID = 1, FACOMALIQUOTAMAX = 43, FACOMINPS = 0, FACOMIRAP = 8.5, "
                        "FACOMINAIL = 0, IACOMSOGGENPALS = 0, FACOMIMPINPSALTRI = 0, IACOMSCAINPDAP = 0 "
                        "WHERE IACOMID = %1")
             .arg(kMario));
    Exec(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, IVARMGIORNI, "
                        "IVARMRIRPID, LVARMCHIUSURA, LVARMPARTTIME, LVARMSPLITPAY, LVARMMODMANUALE, LVARMPREPARATA, "
                        "FVARMTOTALELORDO, FVARMTOTALENETTO) VALUES (%1, %2, 56, 3, %3, 0, 3, 0, 0, 0, 0, 0, 1, 1)")
             .arg(kVarm)
             .arg(kMario)
             .arg(kFis));
    Exec(QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IVARMID, ICOMRID, IVACRUSERCODE, FVACRLORDO, "
                        "FVACRIMPONIBILE, LVACRASSOGGETTATO, LVACRACCONTO, IVACRORE) VALUES (4100900, %1, 1, 1, "
                        "1000, 1000, 1, 0, 0)")
             .arg(kVarm));
    QTimer::singleShot(0, [] {
      for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *sel = qobject_cast<TfmzunMultiSelect *>(w); sel && sel->isVisible())
          sel->OkButton()->click();
    });
    TZqMessageScript script;
    ASSERT_EQ(rpt->ExportReportToPdf(11000, m_root.filePath(u"cedolini.pdf"_s)), 1);
    regs = Scalar(QStringLiteral("SELECT IREGSID FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(kVarm)).toInt();
    ASSERT_GT(regs, 0);
  }
  void TearDown() override {
    delete rpt;
    delete module;
    delete acc;
    zunUnregisterMultiSelectForms();
    AppDemoYearTest::TearDown();
  }

  TdmZunAccCalcola *acc = nullptr;
  TdmZunCedolini *module = nullptr;
  TdmZqRptFR *rpt = nullptr;
  int regs = 0;
};

// 1,000.00 at 43 %: pension 8.80 % = 88.00 and Fondo credito 0.35 % = 3.50 withheld
// (contributions 91.50); IRPEF (1,000.00 - 91.50) x 43 % = 390.655 -> 390.66 (taxes);
// employer pension 24.20 % = 242.00 and IRAP 8.50 % = 85.00: cost 1,327.00.
TEST_F(RitenuteReport, TotalsByKindAndCostOfARegisteredVariation) {
  TZqClientDataSet row;
  row.AddFieldDef(u"IVARMID"_s, TZqFieldType::Integer);
  for (const char *f :
       {"FVARMTOTALELORDO", "RITENUTE_DIP_PA", "RITENUTE_DIP_ERA", "RITENUTE_DIP", "RITENUTE_AMM", "SPESA"})
    row.AddFieldDef(QString::fromLatin1(f), TZqFieldType::Currency);
  row.CreateDataSet();
  row.Append();
  row.FieldByName(u"IVARMID"_s)->SetAsInteger(kVarm);
  row.FieldByName(u"FVARMTOTALELORDO"_s)->SetAsCurrency(Currency::fromInt(1000));
  TZqQuery query;
  TdmZunCedolini::CalcRitenuteSpesa(row, query); // a class method: no module needed
  row.Post();
  auto v = [&row](const char *f) { return row.FieldByName(QString::fromLatin1(f))->AsCurrency(); };
  EXPECT_EQ(v("RITENUTE_DIP_PA"), E("91.50"));
  EXPECT_EQ(v("RITENUTE_DIP_ERA"), E("390.66"));
  EXPECT_EQ(v("RITENUTE_DIP"), E("482.16"));
  EXPECT_EQ(v("RITENUTE_AMM"), E("327.00"));
  EXPECT_EQ(v("SPESA"), E("1327.00"));

  // Every column is required: a row without the cost is the calling report's fault.
  TzunRigaColonne senzaSpesa({u"IVARMID"_s, u"FVARMTOTALELORDO"_s, u"RITENUTE_DIP_PA"_s, u"RITENUTE_DIP_ERA"_s,
                              u"RITENUTE_DIP"_s, u"RITENUTE_AMM"_s});
  senzaSpesa.Scrivi(u"IVARMID"_s, kVarm);
  EXPECT_THROW(TdmZunCedolini::CalcRitenuteSpesa(senzaSpesa, query), EZqError);
}

// The cards' own reader of the registration's lines: each withholding once, though the registration
// keeps its whole line beside the copy of its variation's. 1,000.00: pension 88.00 withheld and
// 242.00 charged, Fondo credito 3.50, IRAP 8.50 % = 85.00, no INPS (tenured). The variation's own
// lines, read by the accessory card, are the same figures. Taxes: the IRPEF line alone, taxable
// 1,000.00 - 91.50 = 908.50 at 43 % = 390.655 -> 390.66; the other withholdings 1,000.00 - 517.84
// (the net) - 390.66 = 91.50.
TEST_F(RitenuteReport, ContributionsAndTaxesOfTheRegistrationIntoTheRow) {
  const std::tuple<const char *, const char *> contributi[] = {
      {"FINPDAPIMP", "1000.00"}, {"FINPDAPRITDIP", "88.00"}, {"FINPDAPRITAMM", "242.00"},
      {"FFCIMPDIP", "1000.00"},  {"FFCRITDIP", "3.50"},      {"FIRAPIMPAMM", "1000.00"},
      {"FIRAPRITAMM", "85.00"},  {"FINPSIMP", "0"},          {"FINPSRITAMM", "0"}};
  for (const auto &[key, id] : {std::pair{u"IREGSID"_s, regs}, std::pair{u"IVARMID"_s, kVarm}}) {
    SCOPED_TRACE(key.toStdString());
    module->CaricaRitenuteScheda(key, true);
    TzunRigaColonne row = Riga(QStringList{key} + kColonneContributi.mid(1));
    row.Scrivi(key, id);
    module->OpenRitenuteContributive(row, key);
    module->SetContributi(row);
    for (const auto &[column, amount] : contributi)
      EXPECT_EQ(row.Importo(QString::fromLatin1(column)), E(amount)) << column;
  }

  module->CaricaRitenuteScheda(u"IREGSID"_s, false);
  TzunRigaColonne fisc = Riga(kColonneFiscali);
  fisc.Scrivi(u"IREGSID"_s, regs);
  fisc.Scrivi(u"IACOMID"_s, kMario);
  module->OpenRitenuteFiscali(fisc, u"IREGSID"_s);
  module->SetIrpefAltre(fisc, E("517.84"), Currency::fromInt(1000));
  EXPECT_EQ(fisc.Importo(u"IMP_IRPEF_MAX"_s), E("908.50"));
  EXPECT_DOUBLE_EQ(fisc.Valore(u"ALI_IRPEF_MAX"_s).toDouble(), 43.0);
  EXPECT_EQ(fisc.Importo(u"RIT_IRPEF_MAX"_s), E("390.66"));
  EXPECT_EQ(fisc.Importo(u"IMP_ADDIZIONALI"_s), Currency());
  // What is neither IRPEF nor a surcharge: the contributions.
  EXPECT_EQ(fisc.Importo(u"RITENUTE"_s), E("91.50"));
  EXPECT_EQ(module->TotaliFiscali.imponibileLordo, E("908.50"));
  EXPECT_EQ(module->TotaliFiscali.imposta, E("390.66"));

  // A row without the other withholdings' column is the calling report's fault.
  TzunRigaColonne senza(QStringList(kColonneFiscali.begin(), kColonneFiscali.end() - 1));
  EXPECT_THROW(module->SetIrpefAltre(senza, E("517.84"), Currency::fromInt(1000)), EZqError);
}

// ---- rules on lines a teacher's month does not give

// A source of lines: type, employee and employer taxable, employee and employer withholding, pension fund.
struct Linea {
  int tipo;
  const char *impDip, *impAmm, *ritDip, *ritAmm;
  int fondo = 0;
};

class RitenuteRighe : public ::testing::Test {
protected:
  void Linee(std::initializer_list<Linea> lines) {
    source.ClearFieldDefs();
    source.AddFieldDef(u"IRICEID"_s, TZqFieldType::Integer);
    source.AddFieldDef(u"IFPCID"_s, TZqFieldType::Integer);
    for (const char *f : {"FVARRIMPONIBILEDIP", "FVARRIMPONIBILEAMM", "FVARRRITDIP", "FVARRRITAMM", "FVARRDETRAZIONI"})
      source.AddFieldDef(QString::fromLatin1(f), TZqFieldType::Currency);
    source.AddFieldDef(u"FVARRALIQUOTADIP"_s, TZqFieldType::Float);
    source.CreateDataSet();
    for (const Linea &l : lines) {
      source.Append();
      source.FieldByName(u"IRICEID"_s)->SetAsInteger(l.tipo);
      if (l.fondo)
        source.FieldByName(u"IFPCID"_s)->SetAsInteger(l.fondo);
      source.FieldByName(u"FVARRIMPONIBILEDIP"_s)->SetAsCurrency(E(l.impDip));
      source.FieldByName(u"FVARRIMPONIBILEAMM"_s)->SetAsCurrency(E(l.impAmm));
      source.FieldByName(u"FVARRRITDIP"_s)->SetAsCurrency(E(l.ritDip));
      source.FieldByName(u"FVARRRITAMM"_s)->SetAsCurrency(E(l.ritAmm));
      source.Post();
    }
  }
  TdmZunCedolini module;
  TZqClientDataSet source;
};

TEST_F(RitenuteRighe, TheLargerTaxableTheEmployerOnlyIrapAndPensionFunds) {
  Linee({{2, "1000.00", "1200.00", "88.00", "290.40"},
         {1, "1500.00", "1000.00", "0", "85.00"},
         {14, "800.00", "900.00", "8.00", "9.00", 3},
         {14, "1000.00", "700.00", "10.00", "7.00", 4}});
  TzunRigaColonne row = Riga(kColonneContributi);
  row.ScriviImporto(u"FFPCRITDIP"_s, E("1.00")); // added to, not replaced
  module.CopyContributi(row, &source);
  module.SumFondoPensione(row, &source);
  EXPECT_EQ(row.Importo(u"FINPDAPIMP"_s), E("1200.00"));
  EXPECT_EQ(row.Importo(u"FIRAPIMPAMM"_s), E("1000.00"));
  EXPECT_EQ(row.Importo(u"FFPCIMP"_s), E("1000.00"));
  EXPECT_EQ(row.Importo(u"FFPCRITDIP"_s), E("19.00"));
  EXPECT_EQ(row.Importo(u"FFPCRITAMM"_s), E("16.00"));
  // The walk leaves the source as it found it.
  EXPECT_FALSE(source.Filtered());
  EXPECT_EQ(source.RecordCount(), 4);
  TdmZunCedolini::AddFondoPensioneInpdap(row);
  EXPECT_EQ(row.Importo(u"FINPDAPRITDIP"_s), E("107.00"));
  EXPECT_EQ(row.Importo(u"FINPDAPRITAMM"_s), E("306.40"));

  // A row with fewer columns takes what it has and nothing else.
  TzunRigaColonne small = Riga({u"FINPDAPRITDIP"_s});
  module.CopyContributi(small, &source);
  EXPECT_EQ(small.Importo(u"FINPDAPRITDIP"_s), E("88.00"));
}

// IRPEF by brackets: 1,000.00 taxed 230.00 gross less 50.00 of credits = 180.00 net; the rate
// only where the row has it, the amounts required.
TEST_F(RitenuteRighe, IrpefByBracketsNetOfCreditsAndARecoveredIrap) {
  Linee({{7, "1000.00", "0", "230.00", "0"}, {1, "0", "-200.00", "0", "-17.00"}});
  source.Locate(u"IRICEID"_s, 7);
  source.Edit();
  source.FieldByName(u"FVARRDETRAZIONI"_s)->SetAsCurrency(E("50.00"));
  source.FieldByName(u"FVARRALIQUOTADIP"_s)->SetAsFloat(23.0);
  source.Post();
  const QStringList columns = {u"IMP_IRPEF_SCA"_s, u"RITLORDA_IRPEF_SCA"_s, u"DETRAZIONI"_s, u"RITNETTA_IRPEF_SCA"_s};
  TzunRigaColonne row = Riga(columns);
  module.SetIrpefScaglioni(row, &source);
  EXPECT_EQ(row.Importo(u"IMP_IRPEF_SCA"_s), E("1000.00"));
  EXPECT_EQ(row.Importo(u"RITNETTA_IRPEF_SCA"_s), E("180.00"));
  TzunRigaColonne withRate = Riga(columns + QStringList{u"ALI_IRPEF_SCA"_s});
  module.SetIrpefScaglioni(withRate, &source);
  EXPECT_DOUBLE_EQ(withRate.Valore(u"ALI_IRPEF_SCA"_s).toDouble(), 23.0);
  TzunRigaColonne noCredits = Riga({u"IMP_IRPEF_SCA"_s, u"RITLORDA_IRPEF_SCA"_s, u"RITNETTA_IRPEF_SCA"_s});
  EXPECT_THROW(module.SetIrpefScaglioni(noCredits, &source), EZqError);

  // An IRAP recovery keeps its negative taxable beside its negative charge.
  TzunRigaColonne irap = Riga(kColonneContributi);
  module.CopyContributi(irap, &source);
  EXPECT_EQ(irap.Importo(u"FIRAPIMPAMM"_s), E("-200.00"));
  EXPECT_EQ(irap.Importo(u"FIRAPRITAMM"_s), E("-17.00"));
}

TEST_F(RitenuteRighe, SurchargeTaxableAndTheFiscalTotalsOfOnePerson) {
  TZqQueryCollection &src = module.RitenuteAppoggio();
  using Linee = QList<std::tuple<int, const char *, const char *>>;
  auto fill = [&src](const Linee &lines) {
    src.Close();
    src.ClearFieldDefs();
    src.AddFieldDef(u"IRICEID"_s, TZqFieldType::Integer);
    for (const char *f : {"FVARRIMPONIBILEDIP", "FVARRIMPONIBILEAMM", "FVARRRITDIP", "FVARRRITAMM"})
      src.AddFieldDef(QString::fromLatin1(f), TZqFieldType::Currency);
    src.AddFieldDef(u"FVARRALIQUOTADIP"_s, TZqFieldType::Float);
    src.CreateDataSet();
    for (const auto &[tipo, imp, rit] : lines) {
      src.Append();
      src.FieldByName(u"IRICEID"_s)->SetAsInteger(tipo);
      src.FieldByName(u"FVARRIMPONIBILEDIP"_s)->SetAsCurrency(E(imp));
      src.FieldByName(u"FVARRRITDIP"_s)->SetAsCurrency(E(rit));
      src.Post();
    }
  };
  struct Caso {
    Linee lines;
    const char *imponibile, *ritenute;
  };
  // gross 1,000.00, net 600.00: what is not IRPEF or a surcharge is "other withholdings".
  const Caso casi[] = {
      {{{10, "900.00", "15.30"}}, "900.00", "384.70"},
      {{{8, "950.00", "7.60"}, {10, "900.00", "15.30"}}, "950.00", "377.10"},
      {{{10, "900.00", "15.30"}, {8, "950.00", "7.60"}}, "950.00", "377.10"},
      {{}, "0", "400.00"},
  };
  for (const Caso &c : casi) {
    fill(c.lines);
    TzunRigaColonne row = Riga(kColonneFiscali);
    module.SetIrpefAltre(row, E("600.00"), Currency::fromInt(1000));
    EXPECT_EQ(row.Importo(u"IMP_ADDIZIONALI"_s), E(c.imponibile)) << c.imponibile;
    EXPECT_EQ(row.Importo(u"RITENUTE"_s), E(c.ritenute)) << c.ritenute;
  }
  // Gross equal to net and no tax lines: nothing else withheld.
  TzunRigaColonne zero = Riga(kColonneFiscali);
  module.SetIrpefAltre(zero, E("500.00"), E("500.00"));
  EXPECT_EQ(zero.Importo(u"RITENUTE"_s), Currency());

  // Maximum rate and separate taxation add to the person's totals; the next person starts afresh.
  fill(Linee{{11, "900.00", "387.00"}, {12, "2000.00", "460.00"}});
  auto riga = [&](int acom) {
    TzunRigaColonne row = Riga(kColonneFiscali);
    row.Scrivi(u"IACOMID"_s, acom);
    module.SetIrpefAltre(row, E("100.00"), Currency::fromInt(1000));
  };
  riga(1);
  riga(1);
  EXPECT_EQ(module.TotaliFiscali.imponibileLordo, E("1800.00"));
  EXPECT_EQ(module.TotaliFiscali.imponibileSeparata, E("4000.00"));
  EXPECT_EQ(module.TotaliFiscali.impostaSeparata, E("920.00"));
  riga(2);
  EXPECT_EQ(module.TotaliFiscali.imponibileNetto, E("900.00"));
  EXPECT_EQ(module.TotaliFiscali.imposta, E("387.00"));
}

} // namespace

} // namespace ritenute_report_test

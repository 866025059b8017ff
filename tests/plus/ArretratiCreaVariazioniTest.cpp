// "Crea variazioni" as the office runs it: months registered under the old
// table through the payslip path, a renewal, the arrears computed and cached,
// the chooser driven offscreen (the month chosen, OK, the questions answered
// through the message seam), the variations written one person per
// transaction, and the next payslip run paying them.
#include "AppTest.h"
#include "PassaggioAnno.h"
#include "RegistroMese.h"
#include "ZqAttShell.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZunFAComGrid.h"
#include "ZunFNuovoAnno.h"
#include "ZunMAbilitazioni.h"
#include "ZunMPlusFabb.h"
#include "ZunRPlusAcomFabb.h"
#include "ZunUUtil.h"
#include "mevUUtil.h"
#include "zunCCCNL.h"
#include "zunFPlusVarmMultiSelect.h"
#include "zunMPlusCalcola.h"
#include "zunMPlusVarm.h"
#include "zunRAcomGrid.h"
#include "zunRPlusVape.h"
#include "zunUPlusArrCalc.h"
#include "zunUPlusUtil.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <ostream>

#include "QStringPrinter.h"

namespace arretrati_crea_variazioni_test {

using namespace Qt::StringLiterals;

namespace {

using namespace registro;

constexpr int kPieno = 1000001;     // FERRARESI MARCO, tenured teacher, qualification 3, 18 of 18 hours
constexpr int kAllineato = 1000003; // RINALDI PAOLO, the same, already paid at the new table
constexpr int kTabella = 1000000;
constexpr int kArrDocenti = 10005;   // current year's arrears of a teacher
constexpr int kArrApDocenti = 10008; // previous years' arrears of a teacher, taxed separately
constexpr int kAprile = 4;

class CreaVariazioni : public AppDemoYearTest {
protected:
  void SetUp() override {
    AppDemoYearTest::SetUp();
    if (HasFatalFailure())
      return;
    SvuotaRegistro();
    module = std::make_unique<TdmZunPlusCalcola>();
    // January to March: FERRARESI paid 2,000.00 a month under the old table,
    // RINALDI already 2,200.00.
    for (int month : {1, 2, 3}) {
      Registro::Stipendio(kPieno, month, {{10001, "2000.00"}});
      Registro::Stipendio(kAllineato, month, {{10001, "2200.00"}});
    }
    // Renewed from 1 January 2025: 26,400.00 a year, 2,200.00 a month.
    Exec(u"INSERT INTO TCCNT_CCNLTABELLE (ICCNTID, SCCNTDESC, DSTART) VALUES (%1, 'Rinnovo', '2025-01-01')"_s.arg(
        kTabella));
    Exec(u"INSERT INTO TCCNA_CCNLCOLONNE (ICCNAID, ICCNTID, ICOMRID, ICCNAANZIANITADA, ICCNAANZIANITAA) "
         "VALUES (%1, %1, 10001, 0, 99)"_s.arg(kTabella));
    Exec(u"INSERT INTO TCCNL_CCNLIMPORTI (ICCNLID, ICCNAID, IQARID, FCCNLIMPORTO, ICOMRID, ICCNTID) "
         "VALUES (%1, %1, 3, 26400, 10001, %1)"_s.arg(kTabella));
    // The arrears of 2025 computed and cached as "Calcola" of the year's window does.
    for (int acom : {kPieno, kAllineato})
      Arretrati(acom)->Ricalcola();
  }
  void TearDown() override {
    TfrZunPlusVape::Release();
    module.reset();
    if (CCNLCorrente)
      CCNLCorrente->SetTabellaScelta(0);
    AppDemoYearTest::TearDown();
  }
  static std::unique_ptr<TzunPlusArrCalcolo> Arretrati(int acom) {
    auto g = std::make_unique<TzunPlusArrCalcolo>();
    g->SetAnno(2025);
    g->SetPeriodo(2025, 1);
    auto p = Leggi(u"SELECT ANAPER.IANAID, ACOM.IANAPERID FROM TACOM_COMPENSI ACOM JOIN TANAPER_PERSONALE ANAPER "
                   "ON ANAPER.IANAPERID = ACOM.IANAPERID WHERE ACOM.IACOMID = %1"_s.arg(acom));
    g->SetPersona(
        {acom, p->FieldByName(u"IANAID"_s)->AsInteger(), p->FieldByName(u"IANAPERID"_s)->AsInteger(), u"Prova"_s});
    return g;
  }
  // The parameter row the menu command writes.
  static std::unique_ptr<TZqClientDataSet> Parametri(int da, int a, int icos, int p1 = 0, int p2 = 0) {
    auto p = std::make_unique<TZqClientDataSet>();
    for (const char *f : {"ANNO_DA", "ANNO_A", "ICOSID", "PERIODO1", "PERIODO2"})
      p->AddFieldDef(QString::fromLatin1(f), TZqFieldType::Integer);
    p->AddFieldDef(u"SOSTITUTO"_s, TZqFieldType::Boolean);
    p->CreateDataSet();
    p->Append();
    p->FieldByName(u"ANNO_DA"_s)->SetAsInteger(da);
    p->FieldByName(u"ANNO_A"_s)->SetAsInteger(a);
    p->FieldByName(u"ICOSID"_s)->SetAsInteger(icos);
    p->FieldByName(u"PERIODO1"_s)->SetAsInteger(p1);
    p->FieldByName(u"PERIODO2"_s)->SetAsInteger(p2);
    p->FieldByName(u"SOSTITUTO"_s)->SetAsBoolean(false);
    p->Post();
    return p;
  }
  // The chooser shown offscreen on the run, the month chosen, the persons
  // marked (every one when none is given).
  std::unique_ptr<TfmzunPlusVarmMultiSelect> Scelta(TZqClientDataSet &par, int mese, QList<int> acoms = {}) {
    auto w = std::make_unique<TfmzunPlusVarmMultiSelect>();
    w->SetOpzioni(&par);
    w->LoadElenco();
    w->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    w->Mese()->setCurrentIndex(w->Mese()->findData(mese));
    auto &l = *w->List();
    for (int acom : acoms) {
      EXPECT_TRUE(l.Locate(u"IANAID"_s, acom)) << acom; // IANAID = IACOMID in the demo school
      w->MarkRow(l.RecNo() - 1);
    }
    return w;
  }
  static QString Riga(const QString &sql) {
    auto ds = Leggi(sql);
    if (ds->IsEmpty())
      return {};
    QStringList out;
    for (int i = 0; i < ds->FieldCount(); ++i) {
      TZqField *f = ds->Fields(i);
      out << (f->IsNull() ? u"-"_s : f->AsString());
    }
    return out.join(u' ');
  }
  static QStringList Righe(const QString &sql) {
    auto ds = Leggi(sql);
    QStringList out;
    for (ds->First(); !ds->Eof(); ds->Next()) {
      QStringList r;
      for (int i = 0; i < ds->FieldCount(); ++i) {
        TZqField *f = ds->Fields(i);
        r << (f->IsNull() ? u"-"_s : Currency::fromVariant(f->Value()).toString(2));
      }
      out << r.join(u' ');
    }
    return out;
  }
  static int Variazioni(int acom, int cot) {
    return Scalar(u"SELECT COUNT(*) FROM TVARM_VARIAZIONI WHERE IACOMID = %1 AND ICOTID = %2"_s.arg(acom).arg(cot))
        .toInt();
  }
  static int IdVariazione(int acom, int cot) {
    return Scalar(u"SELECT MAX(IVARMID) FROM TVARM_VARIAZIONI WHERE IACOMID = %1 AND ICOTID = %2"_s.arg(acom).arg(cot))
        .toInt();
  }
  std::unique_ptr<TdmZunPlusCalcola> module;
};

// Three months at 2,000.00 against 2,200.00: 600.00 of salary arrears, paid in
// April with the month's pay on the teachers' arrears type. The engine takes
// the contributions of a tenured teacher on 600.00: pension 8.80 % = 52.80
// and 24.20 % = 145.20, Fondo credito 0.35 % = 2.10, IRAP 8.50 % = 51.00.
// The payslip run of April then registers 600.00 gross with the same lines.
TEST_F(CreaVariazioni, TheChooserMakesTheVariationThatTheNextPayslipRunPays) {
  auto par = Parametri(2025, 2025, 10001);
  auto w = Scelta(*par, kAprile, {kPieno});
  EXPECT_EQ(u"Crea variazioni anno 2025"_s, w->windowTitle());
  EXPECT_EQ(2, w->List()->RecordCount()) << "both persons have cached arrears totals";
  TZqMessageScript msg;
  QTest::mouseClick(w->OkButton(), Qt::LeftButton);
  EXPECT_EQ(QStringList{u"Fine operazione"_s}, msg.Asked());
  EXPECT_EQ(0, w->Falliti());
  EXPECT_EQ(0, Variazioni(kAllineato, kArrDocenti)) << "not marked";

  const int varm = IdVariazione(kPieno, kArrDocenti);
  ASSERT_GT(varm, 0);
  EXPECT_EQ(u"4 ARRETRATI anno 2025 2025-01-01 2025-12-31 10001"_s,
            Riga(u"SELECT IMESID, SVARMNOTE, CAST(DVARMDMADAL AS VARCHAR(10)) AS DAL, CAST(DVARMDMAAL AS VARCHAR(10)) "
                 u"AS AL, ICOSID "
                 "FROM TVARM_VARIAZIONI WHERE IVARMID = %1"_s.arg(varm)));
  EXPECT_EQ((QStringList{u"10007.00 600.00 600.00"_s}),
            Righe(u"SELECT ICOMRID, FVACRLORDO, FVACRLORDOINTERO FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 "
                  "AND FVACRLORDO <> 0 ORDER BY ICOMRID"_s.arg(varm)));
  // The current year's arrears are dated from January to the end of March.
  EXPECT_EQ(
      u"2025-01-01 2025-03-31"_s,
      Riga(
          u"SELECT CAST(DVACRRIFDAL AS VARCHAR(10)) AS DAL, CAST(DVACRRIFAL AS VARCHAR(10)) AS AL FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 AND ICOMRID = 10007"_s
              .arg(varm)));
  const QStringList contributi{u"1.00 0.00 51.00"_s, u"2.00 52.80 145.20"_s, u"6.00 2.10 0.00"_s};
  EXPECT_EQ(
      contributi,
      Righe(
          u"SELECT IRICEID, SUM(FVARRRITDIP) AS DIP, SUM(FVARRRITAMM) AS AMM FROM TVARR_VARRITENUTE WHERE IVARMID = %1 "
          "AND IREGSID IS NULL AND IRICEID IN (1, 2, 6) GROUP BY IRICEID ORDER BY IRICEID"_s.arg(varm)));

  // The payslip run of April on the arrears type, as it runs for any basic-pay type.
  TdmZunFondCalcola fond;
  auto person = PersonaLetta(kPieno);
  auto run = Corsa(kPieno, kArrDocenti, kAprile);
  fond.BuildCedolino(*run, *run);
  fond.RegistraVariazione(*run, *person, nullptr, *run);
  fond.CloseDataSets();
  const int regs = Scalar(u"SELECT MAX(IREGSID) FROM TREGS_REGISTROSTIP WHERE IACOMID = %1 AND ICOTID = %2 AND "
                          "IMESID = 4"_s.arg(kPieno)
                              .arg(kArrDocenti))
                       .toInt();
  ASSERT_GT(regs, 0);
  EXPECT_EQ(QStringList{u"600.00"_s},
            Righe(u"SELECT FREGSTOTALELORDO FROM TREGS_REGISTROSTIP WHERE IREGSID = %1"_s.arg(regs)));
  EXPECT_EQ(
      contributi,
      Righe(
          u"SELECT IRICEID, SUM(FVARRRITDIP) AS DIP, SUM(FVARRRITAMM) AS AMM FROM TVARR_VARRITENUTE WHERE IREGSID = %1 "
          "AND ICOMRID IS NOT NULL AND IRICEID IN (1, 2, 6) GROUP BY IRICEID ORDER BY IRICEID"_s.arg(regs)));
}

// The budget needs of April on the teachers' arrears type, read from the variation "Crea variazioni"
// made of the cached arrears: the basic-pay engine gives it the lines of its item (10007, 600.00) and
// no whole line, and the forecast counts those, once each. Employee: pension 8.80 % of 600.00 =
// 52.80, Fondo credito 0.35 % = 2.10 (IRPEF is withheld by the payslip run: its line holds the taxable
// 600.00 - 52.80 - 2.10 = 545.10 and nothing withheld). School: IRAP 8.50 % = 51.00, pension 24.20 %
// = 145.20. Gross 600.00; net 600.00 - 52.80 - 2.10 = 545.10; cost 600.00 + 51.00 + 145.20 = 796.20.
// The payslip run of April then gives the variation its whole lines, IRPEF among them (23 % of
// 545.10 = 125.37, no deduction on arrears), and registers it: the forecast counts the whole lines in
// place of the item lines, never both, nor the register's own: net 545.10 - 125.37 = 419.73, the
// cost, which holds no tax, still 796.20.
TEST_F(CreaVariazioni, TheBudgetNeedsOfTheArrearsVariation) {
  auto par = Parametri(2025, 2025, 10001);
  {
    auto w = Scelta(*par, kAprile, {kPieno});
    TZqMessageScript msg;
    w->Importa();
    ASSERT_EQ(QStringList{u"Fine operazione"_s}, msg.Asked());
  }
  const int varm = IdVariazione(kPieno, kArrDocenti);
  ASSERT_GT(varm, 0);
  const QString righe = u"SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IVARMID = %1 AND ICOMRID IS %2 NULL"_s;
  EXPECT_EQ(0, Scalar(righe.arg(varm).arg(QString())).toInt());
  EXPECT_GT(Scalar(righe.arg(varm).arg(u"NOT"_s)).toInt(), 0);

  TdmZunPlusFabb fabb;
  fabb.Apri(u"TZUNFABBARR"_s);
  TZqClientDataSet *p = fabb.cdsParametri;
  TMevUtil::EditIfBrowsing(p);
  p->FieldByName(u"ICOTFONDAMENTALE"_s)->SetAsInteger(1);
  p->FieldByName(u"ICOTID"_s)->SetAsInteger(kArrDocenti);
  p->FieldByName(u"IMESID"_s)->SetAsInteger(kAprile);
  p->FieldByName(u"IVPROID"_s)->Clear();
  // The window's refresh: the list read, then the totals; the employee's lines, the school's, and
  // gross, net and cost.
  const auto previsione = [&fabb] {
    TfrZunPlusAcomFabb lista;
    lista.SetModulo(&fabb);
    lista.Apri();
    EXPECT_EQ(1, lista.MainDataSet()->RecordCount());
    fabb.Calcola(lista.MainDataSet()->RecordCount());
    QStringList out;
    for (TZqQueryCollection *ds : {fabb.xqcCaricoDip, fabb.xqcCaricoAmm}) {
      QStringList righe;
      for (ds->First(); !ds->Eof(); ds->Next())
        righe << u"%1 %2"_s.arg(ds->FieldByName(u"IRICEID"_s)->AsInteger())
                     .arg(ds->FieldByName(u"IMPORTO"_s)->AsCurrency().toString(2));
      out << righe.join(u", "_s);
    }
    for (const char *f : {"LORDO", "NETTO", "SPESA"})
      out << fabb.cdsSpesa->FieldByName(QString::fromLatin1(f))->AsCurrency().toString(2);
    return out;
  };
  EXPECT_EQ((QStringList{u"2 52.80, 6 2.10"_s, u"1 51.00, 2 145.20"_s, u"600.00"_s, u"545.10"_s, u"796.20"_s}),
            previsione());

  {
    TdmZunFondCalcola fond;
    auto person = PersonaLetta(kPieno);
    auto run = Corsa(kPieno, kArrDocenti, kAprile);
    fond.BuildCedolino(*run, *run);
    fond.RegistraVariazione(*run, *person, nullptr, *run);
    fond.CloseDataSets();
  }
  ASSERT_GT(Scalar(righe.arg(varm).arg(QString())).toInt(), 0);
  ASSERT_EQ(1, Scalar(u"SELECT COUNT(*) FROM TREGS_REGISTROSTIP WHERE IACOMID = %1 AND ICOTID = %2 AND IMESID = %3"_s
                          .arg(kPieno)
                          .arg(kArrDocenti)
                          .arg(kAprile))
                   .toInt());
  EXPECT_EQ(
      (QStringList{u"2 52.80, 6 2.10, 7 125.37"_s, u"1 51.00, 2 145.20"_s, u"600.00"_s, u"419.73"_s, u"796.20"_s}),
      previsione());
}

// RINALDI has a cached year but nothing to pay: his variation fails after its
// header and item rows were written, the failure names him, nothing of him
// stays, and FERRARESI's variation is made in the same run.
TEST_F(CreaVariazioni, AFailedPersonIsNamedRolledBackAndTheRunGoesOn) {
  auto par = Parametri(2025, 2025, 10001);
  auto w = Scelta(*par, kAprile);
  w->SetModoSovrascrittura(0);
  TZqMessageScript msg;
  QTest::mouseClick(w->OkButton(), Qt::LeftButton);
  ASSERT_EQ(2, msg.Asked().size()) << msg.Asked().join(u" | "_s).toStdString();
  EXPECT_TRUE(msg.Asked()[0].startsWith(u"Controllare i dati del dipendente: RINALDI PAOLO\r\n\r\nNessun arretrato da "
                                        "liquidare per l'anno 2025"_s))
      << msg.Asked()[0].toStdString();
  EXPECT_EQ(u"Fine operazione"_s, msg.Asked()[1]);
  EXPECT_EQ(1, w->Falliti());
  EXPECT_EQ(0, Variazioni(kAllineato, kArrDocenti));
  EXPECT_EQ(0, Scalar(u"SELECT COUNT(*) FROM TVACR_VARCOMPRIGHE R LEFT JOIN TVARM_VARIAZIONI V ON V.IVARMID = "
                      "R.IVARMID WHERE R.IVARMID IS NOT NULL AND V.IVARMID IS NULL"_s)
                   .toInt());
  EXPECT_EQ(1, Variazioni(kPieno, kArrDocenti));
}

// With no arrears calculated for the years the office says so and tells what to
// do first, in place of an empty list; a run that makes no variation (the one
// person chosen has nothing to pay) does not end with "Fine operazione".
TEST_F(CreaVariazioni, NothingCalculatedOrNothingMadeIsSaid) {
  {
    auto par = Parametri(2019, 2022, 10002);
    TZqMessageScript msg;
    TfmzunFiscImpMultiSelect::Execute(new TfmzunPlusVarmMultiSelect(), *par);
    EXPECT_EQ(msg.Asked(),
              QStringList{u"Nessun arretrato calcolato degli anni dal 2019 al 2022: non ci sono variazioni "
                          "da creare.\r\nCalcolare prima gli arretrati di ogni anno (le finestre \"Anno "
                          "...\" della stessa pagina), poi creare le variazioni."_s});
  }
  auto par = Parametri(2025, 2025, 10001);
  auto w = Scelta(*par, kAprile, {kAllineato});
  w->SetModoSovrascrittura(0);
  TZqMessageScript msg;
  w->Importa();
  ASSERT_EQ(2, msg.Asked().size()) << msg.Asked().join(u" | "_s).toStdString();
  EXPECT_TRUE(msg.Asked()[0].startsWith(u"Controllare i dati del dipendente: RINALDI PAOLO"_s));
  EXPECT_EQ(u"Nessuna variazione creata."_s, msg.Asked()[1]);
  EXPECT_EQ(0, w->Importati());
}

// A variation of the same month and type already there: replaced silently in
// mode 0, kept in mode 1, in mode 2 kept after a No and replaced after a Yes.
TEST_F(CreaVariazioni, AnExistingVariationByOverwriteMode) {
  auto par = Parametri(2025, 2025, 10001);
  {
    auto w = Scelta(*par, kAprile, {kPieno});
    TZqMessageScript msg;
    w->Importa();
  }
  const QString domanda = u"FERRARESI MARCO  :  Dipendente già presente in archivio, si vogliono sostituire i dati?"_s;
  struct Caso {
    int modo, risposta;
    bool sostituita;
    QStringList domande;
  } casi[] = {
      {1, 0, false, {}},
      {2, IDNO, false, {domanda}},
      {2, IDYES, true, {domanda}},
      {0, 0, true, {}},
  };
  for (const Caso &c : casi) {
    const int prima = IdVariazione(kPieno, kArrDocenti);
    auto w = Scelta(*par, kAprile, {kPieno});
    w->SetModoSovrascrittura(c.modo);
    TZqMessageScript msg;
    if (c.risposta)
      msg.Answer(c.risposta);
    w->Importa();
    QStringList attese = c.domande;
    attese << u"Fine operazione"_s;
    EXPECT_EQ(attese, msg.Asked()) << c.modo << " " << c.risposta;
    EXPECT_EQ(1, Variazioni(kPieno, kArrDocenti)) << c.modo;
    EXPECT_EQ(c.sostituita, IdVariazione(kPieno, kArrDocenti) != prima) << c.modo << " " << c.risposta;
    EXPECT_EQ(QStringList{u"600.00"_s},
              Righe(u"SELECT FVACRLORDO FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 AND ICOMRID = 10007"_s.arg(
                  IdVariazione(kPieno, kArrDocenti))))
        << c.modo;
  }
}

// The current year's arrears are never paid in January: the run stops before
// anything is written.
TEST_F(CreaVariazioni, JanuaryIsRefusedForTheCurrentYearsArrears) {
  auto par = Parametri(2025, 2025, 10001);
  auto w = Scelta(*par, 1, {kPieno});
  TZqMessageScript msg;
  QTest::mouseClick(w->OkButton(), Qt::LeftButton);
  EXPECT_EQ(QStringList{u"Non è possibile liquidare gli arretrati a gennaio"_s}, msg.Asked());
  EXPECT_EQ(0, Scalar(u"SELECT COUNT(*) FROM TVARM_VARIAZIONI WHERE ICOTID IN (10005, 10007)"_s).toInt());
}

// The hidden 2008 command lists people by the keys of its two periods (April
// to June, July to December) and must read the same keys: the grid and totals
// of each period (the year's real cache stored under each period's key) add
// up on the separately taxed salary item, 600.00 + 600.00, dated over 2008.
TEST_F(CreaVariazioni, TheTwoPeriodsOf2008AreReadAndSummed) {
  auto g = Arretrati(kPieno);
  ASSERT_TRUE(g->CaricaCds());
  for (const char *periodo : {"4", "7"})
    TZunPlusUtil::SaveArretrati(g->Griglia(), g->Totali(), QString::fromLatin1(periodo), 2008 - 1969, kPieno);
  auto par = Parametri(2008, 2008, 10002, 2, 3);
  auto w = Scelta(*par, kAprile, {kPieno});
  EXPECT_EQ(u"Crea variazioni anno 2008 (Tassazione separata)"_s, w->windowTitle());
  TZqMessageScript msg;
  w->Importa();
  EXPECT_EQ(QStringList{u"Fine operazione"_s}, msg.Asked());
  const int varm = IdVariazione(kPieno, kArrApDocenti);
  ASSERT_GT(varm, 0);
  EXPECT_EQ(
      u"ARRETRATI anno 2008 2008-01-01 2008-12-31"_s,
      Riga(u"SELECT SVARMNOTE, CAST(DVARMDMADAL AS VARCHAR(10)) AS DAL, CAST(DVARMDMAAL AS VARCHAR(10)) AS AL FROM "
           "TVARM_VARIAZIONI WHERE IVARMID = %1"_s.arg(varm)));
  EXPECT_EQ(
      (QStringList{u"10101.00 1200.00"_s}),
      Righe(u"SELECT ICOMRID, FVACRLORDO FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 AND FVACRLORDO <> 0"_s.arg(varm)));
  // Separate taxation: the variation carries an IRPEF line of code 12 and
  // withholds nothing by brackets (code 7).
  EXPECT_EQ(u"0.00"_s, Currency::fromVariant(Scalar(u"SELECT COALESCE(SUM(FVARRRITDIP), 0) FROM TVARR_VARRITENUTE "
                                                    "WHERE IVARMID = %1 AND IRICEID = 7"_s.arg(varm)))
                           .toString(2));
  EXPECT_GT(Scalar(u"SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IVARMID = %1 AND IRICEID = 12"_s.arg(varm)).toInt(),
            0);
}

// "Crea var. 19/22" in April 2025: arrears cached for 2019 and 2021 only (the
// year's real cache stored under each year's keys), none for 2020 and 2022.
// One variation of the separately taxed type sums them on its salary item,
// 600.00 + 600.00, dated from 1 January 2019 to 31 December 2021.
TEST_F(CreaVariazioni, SeveralYearsAreSummedAndDatedByTheYearsWithArrears) {
  auto g = Arretrati(kPieno);
  ASSERT_TRUE(g->CaricaCds());
  for (int anno : {2019, 2021})
    TZunPlusUtil::SaveArretrati(g->Griglia(), g->Totali(), QString(), anno - 1969, kPieno);
  auto par = Parametri(2019, 2022, 10002);
  auto w = Scelta(*par, kAprile, {kPieno});
  EXPECT_EQ(u"Crea variazioni anni 2019 e 2022 (Tassazione separata)"_s, w->windowTitle());
  TZqMessageScript msg;
  w->Importa();
  EXPECT_EQ(QStringList{u"Fine operazione"_s}, msg.Asked());
  EXPECT_EQ(1, Variazioni(kPieno, kArrApDocenti));
  const int varm = IdVariazione(kPieno, kArrApDocenti);
  EXPECT_EQ(
      u"ARRETRATI anni da 2019 a 2022 2019-01-01 2021-12-31"_s,
      Riga(u"SELECT SVARMNOTE, CAST(DVARMDMADAL AS VARCHAR(10)) AS DAL, CAST(DVARMDMAAL AS VARCHAR(10)) AS AL FROM "
           "TVARM_VARIAZIONI WHERE IVARMID = %1"_s.arg(varm)));
  EXPECT_EQ(
      (QStringList{u"10101.00 1200.00"_s}),
      Righe(u"SELECT ICOMRID, FVACRLORDO FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 AND FVACRLORDO <> 0"_s.arg(varm)));
}

// A one-off of 300.00 and a strike of 50.00 typed into the year's totals and
// saved; 100.00 of one-off already paid in May. The June variation carries the
// one-off less what was paid, 200.00, after a warning naming both amounts, and
// the strike on the strike deduction item as 50.00 withheld from the net
// (written -50.00 on that item the net would grow by it). The deduction is
// not pay: the pension base is 600.00 + 200.00 = 800.00, 8.80 % = 70.40.
TEST_F(CreaVariazioni, OneOffLessWhatWasPaidAndTheStrikeWithheld) {
  {
    auto g = Arretrati(kPieno);
    ASSERT_TRUE(g->CaricaCds());
    TZqClientDataSet &t = g->Totali();
    t.Edit();
    t.FieldByName(u"RPD_UNATANTUM"_s)->SetAsCurrency(Currency::parse(u"300"_s));
    t.FieldByName(u"SCIOPERO"_s)->SetAsCurrency(Currency::parse(u"50"_s));
    t.Post();
    g->SalvaCds();
  }
  Registro::Stipendio(kPieno, 5, {{10001, "2200.00"}, {10056, "100.00"}});
  auto par = Parametri(2025, 2025, 10001);
  auto w = Scelta(*par, 6, {kPieno});
  TZqMessageScript msg;
  w->Importa();
  EXPECT_EQ((QStringList{u"Dipendente FERRARESI MARCO: L'una tantum dovuta (300.00) è stata decrementata "
                         "dell'importo già liquidato (100.00). "_s,
                         u"Fine operazione"_s}),
            msg.Asked());
  const int varm = IdVariazione(kPieno, kArrDocenti);
  ASSERT_GT(varm, 0);
  EXPECT_EQ((QStringList{u"10007.00 600.00"_s, u"10020.00 50.00"_s, u"10056.00 200.00"_s}),
            Righe(u"SELECT ICOMRID, FVACRLORDO FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 AND FVACRLORDO <> 0 "
                  "ORDER BY ICOMRID"_s.arg(varm)));
  EXPECT_EQ((QStringList{u"800.00 70.40"_s}), Righe(u"SELECT SUM(FVARRIMPONIBILEDIP) AS IMP, SUM(FVARRRITDIP) AS DIP "
                                                    u"FROM TVARR_VARRITENUTE WHERE IVARMID = %1 AND "
                                                    "IRICEID = 2 AND IREGSID IS NULL"_s.arg(varm)));
}

// Nothing of the one-off paid before: the 300.00 of the saved totals is written
// whole, with no warning, and the pension base is 600.00 + 300.00 = 900.00,
// 8.80 % = 79.20.
TEST_F(CreaVariazioni, AOneOffNotPaidBeforeIsWrittenWholeWithoutAWarning) {
  {
    auto g = Arretrati(kPieno);
    ASSERT_TRUE(g->CaricaCds());
    TZqClientDataSet &t = g->Totali();
    t.Edit();
    t.FieldByName(u"RPD_UNATANTUM"_s)->SetAsCurrency(Currency::parse(u"300"_s));
    t.Post();
    g->SalvaCds();
  }
  auto par = Parametri(2025, 2025, 10001);
  auto w = Scelta(*par, 6, {kPieno});
  TZqMessageScript msg;
  w->Importa();
  EXPECT_EQ(QStringList{u"Fine operazione"_s}, msg.Asked());
  const int varm = IdVariazione(kPieno, kArrDocenti);
  ASSERT_GT(varm, 0);
  EXPECT_EQ((QStringList{u"10007.00 600.00"_s, u"10056.00 300.00"_s}),
            Righe(u"SELECT ICOMRID, FVACRLORDO FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 AND FVACRLORDO <> 0 "
                  "ORDER BY ICOMRID"_s.arg(varm)));
  EXPECT_EQ((QStringList{u"900.00 79.20"_s}), Righe(u"SELECT SUM(FVARRIMPONIBILEDIP) AS IMP, SUM(FVARRRITDIP) AS DIP "
                                                    u"FROM TVARR_VARRITENUTE WHERE IVARMID = %1 AND "
                                                    "IRICEID = 2 AND IREGSID IS NULL"_s.arg(varm)));
}

// "Solo supplenti temporanei": FERRARESI's salary data hold legal position 1
// and category 1. A No leaves him without variation and his data as they were;
// a Yes corrects both (legal position 8, category 4) and makes the variation.
TEST_F(CreaVariazioni, OnlyTemporarySubstitutesAskForTheCorrection) {
  const QString posizione = u"Il dipendente FERRARESI MARCO ha impostato nei dati retributivi una posizione giuridica "
                            "non compatibile. Correggere i dati retributivi (in caso contrario la variazione non viene "
                            "creata) ?"_s;
  const QString categoria = u"Il dipendente FERRARESI MARCO ha impostato nei dati retributivi una categoria non "
                            "compatibile. Correggere i dati retributivi (in caso contrario la variazione non viene "
                            "creata) ?"_s;
  auto par = Parametri(2025, 2025, 10001);
  auto dati = [] { return Riga(u"SELECT ITNOID, ICALID FROM TACOM_COMPENSI WHERE IACOMID = %1"_s.arg(kPieno)); };
  {
    auto w = Scelta(*par, kAprile, {kPieno});
    w->SoloSupplenti()->setChecked(true);
    TZqMessageScript msg;
    msg.Answer(IDNO);
    QTest::mouseClick(w->OkButton(), Qt::LeftButton);
    ASSERT_EQ(3, msg.Asked().size()) << msg.Asked().join(u" | "_s).toStdString();
    EXPECT_EQ(posizione, msg.Asked()[0]);
    EXPECT_TRUE(msg.Asked()[1].startsWith(u"Controllare i dati del dipendente: FERRARESI MARCO"_s));
    EXPECT_EQ(0, Variazioni(kPieno, kArrDocenti));
    EXPECT_EQ(u"1 1"_s, dati());
  }
  auto w = Scelta(*par, kAprile, {kPieno});
  w->SoloSupplenti()->setChecked(true);
  TZqMessageScript msg;
  msg.Answer(IDYES).Answer(IDYES);
  QTest::mouseClick(w->OkButton(), Qt::LeftButton);
  EXPECT_EQ((QStringList{posizione, categoria, u"Fine operazione"_s}), msg.Asked());
  EXPECT_EQ(u"8 4"_s, dati());
  EXPECT_EQ(u"8"_s, Riga(u"SELECT ITNOID FROM TANAPER_PERSONALE WHERE IANAPERID = %1"_s.arg(kPieno)));
  EXPECT_EQ(1, Variazioni(kPieno, kArrDocenti));
}

// The variation's withholdings are recomputed by the basic-pay engine from
// its items alone: the arrears module of a fresh program, the same module
// after a closing's arrears were computed (its agreement rows then point at
// the last period's), and the main program's ordinary module give the same
// lines.
TEST_F(CreaVariazioni, TheRecomputationDoesNotDependOnTheArrearsModulesState) {
  auto righe = [&](TdmZunFondCalcola *motore) {
    auto par = Parametri(2025, 2025, 10001);
    auto w = Scelta(*par, kAprile, {kPieno});
    w->SetModoSovrascrittura(0);
    TZqMessageScript msg;
    w->Builder()->SetMotore(motore);
    w->Importa();
    EXPECT_EQ(QStringList{u"Fine operazione"_s}, msg.Asked());
    return Righe(u"SELECT IRICEID, FVARRIMPONIBILEDIP, FVARRRITDIP, FVARRIMPONIBILEAMM, FVARRRITAMM FROM "
                 "TVARR_VARRITENUTE WHERE IVARMID = %1 AND IREGSID IS NULL ORDER BY IRICEID, ICOMRID"_s.arg(
                     IdVariazione(kPieno, kArrDocenti)));
  };
  // The program's arrears module after the year's grid was computed (SetUp).
  const QStringList dopoLaGriglia = righe(module.get());
  EXPECT_FALSE(dopoLaGriglia.isEmpty());
  TdmZunPlusCalcola fresco;
  EXPECT_EQ(dopoLaGriglia, righe(&fresco));
  TdmZunFondCalcola ordinario;
  EXPECT_EQ(dopoLaGriglia, righe(&ordinario));
}

// 2025's arrears paid in 2026 by "Crea var. 24/25": the year rolled over as
// the main program rolls it (its tables, the year's delivered procedure, the
// staff copied by the enabling module), the variation made under separate
// taxation in a month of 2026, and the payslip run of 2026 paying it.
class ArretratiAnnoNuovo : public CreaVariazioni {
protected:
  void SetUp() override {
    CreaVariazioni::SetUp();
    if (HasFatalFailure())
      return;
    passaggio = std::make_unique<passaggio_anno::PassaggioAnno2026>(Root(), &AppRootTest::WriteFile);
    LoadDemoYear(57);
    ASSERT_EQ(QStringList{u"Copiare i dati stipendiali dall'anno precedente anche per i supplenti temporanei ?"_s},
              passaggio->Esegui());
    ASSERT_EQ(u"2026"_s, AnnoFinanziarioCorrente->GetAnno());
    ASSERT_GT(Acom2026(), 0);
  }
  void TearDown() override {
    passaggio.reset();
    CreaVariazioni::TearDown();
  }
  // FERRARESI's payroll record of 2026, 0 when he has none.
  static int Acom2026() {
    return Scalar(u"SELECT COALESCE(MAX(IACOMID), 0) FROM TACOM_COMPENSI WHERE IANAPERID = %1 AND IANFID = 57"_s.arg(
                      kPieno))
        .toInt();
  }
  std::unique_ptr<passaggio_anno::PassaggioAnno2026> passaggio;
};

// "Crea var. 24/25" in February 2026: the three months of 2025 give 600.00 on
// the separately taxed salary item of a teacher's previous-years type, dated
// over 2025 (2024 has no arrears). The engine takes on 600.00 what the
// tenured teacher's type withholds: pension 8.80 % = 52.80 and 24.20 % =
// 145.20, Fondo credito 0.35 % = 2.10, IRAP 8.50 % = 51.00, and IRPEF under
// separate taxation (code 12), none by brackets (code 7). February's payslip
// run of 2026 on that type registers 600.00 gross with the same lines.
TEST_F(ArretratiAnnoNuovo, TheArrearsOf2025AreVariationsThatARunOf2026Pays) {
  const int acom = Acom2026();
  ASSERT_NE(kPieno, acom);
  auto par = Parametri(2024, 2025, 10002);
  auto w = Scelta(*par, 2, {kPieno});
  EXPECT_EQ(u"Crea variazioni anni 2024 e 2025 (Tassazione separata)"_s, w->windowTitle());
  TZqMessageScript msg;
  QTest::mouseClick(w->OkButton(), Qt::LeftButton);
  EXPECT_EQ(QStringList{u"Fine operazione"_s}, msg.Asked());
  const int varm = IdVariazione(acom, kArrApDocenti);
  ASSERT_GT(varm, 0);
  EXPECT_EQ(u"57 2 ARRETRATI anni da 2024 a 2025 2025-01-01 2025-12-31 10002"_s,
            Riga(u"SELECT IANFID, IMESID, SVARMNOTE, CAST(DVARMDMADAL AS VARCHAR(10)) AS DAL, "
                 "CAST(DVARMDMAAL AS VARCHAR(10)) AS AL, ICOSID FROM TVARM_VARIAZIONI WHERE IVARMID = %1"_s.arg(varm)));
  EXPECT_EQ(
      (QStringList{u"10101.00 600.00"_s}),
      Righe(u"SELECT ICOMRID, FVACRLORDO FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 AND FVACRLORDO <> 0"_s.arg(varm)));
  const QStringList contributi{u"1.00 0.00 51.00"_s, u"2.00 52.80 145.20"_s, u"6.00 2.10 0.00"_s};
  const QString ritenute = u"SELECT IRICEID, SUM(FVARRRITDIP) AS DIP, SUM(FVARRRITAMM) AS AMM FROM TVARR_VARRITENUTE "
                           "WHERE %1 AND IRICEID IN (1, 2, 6) GROUP BY IRICEID ORDER BY IRICEID"_s;
  EXPECT_EQ(contributi, Righe(ritenute.arg(u"IVARMID = %1 AND IREGSID IS NULL"_s.arg(varm))));
  EXPECT_GT(Scalar(u"SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IVARMID = %1 AND IRICEID = 12"_s.arg(varm)).toInt(),
            0);
  EXPECT_EQ(0, Scalar(u"SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IVARMID = %1 AND IRICEID = 7 AND "
                      "FVARRRITDIP <> 0"_s.arg(varm))
                   .toInt());

  TdmZunFondCalcola fond;
  auto person = PersonaLetta(acom);
  auto run = Corsa(acom, kArrApDocenti, 2, 1, 57);
  fond.BuildCedolino(*run, *run);
  fond.RegistraVariazione(*run, *person, nullptr, *run);
  fond.CloseDataSets();
  const int regs = Scalar(u"SELECT MAX(IREGSID) FROM TREGS_REGISTROSTIP WHERE IACOMID = %1 AND ICOTID = %2 AND "
                          "IMESID = 2 AND IANFID = 57"_s.arg(acom)
                              .arg(kArrApDocenti))
                       .toInt();
  ASSERT_GT(regs, 0);
  EXPECT_EQ(QStringList{u"600.00"_s},
            Righe(u"SELECT FREGSTOTALELORDO FROM TREGS_REGISTROSTIP WHERE IREGSID = %1"_s.arg(regs)));
  EXPECT_EQ(contributi, Righe(ritenute.arg(u"IREGSID = %1 AND ICOMRID IS NOT NULL"_s.arg(regs))));
}

// FERRARESI left the school: his record of 2026 deleted in "Dati
// retributivi". His arrears of 2025 ask whether to enable him for 2026. No
// leaves him without record or variation, named in the run's report; Yes
// makes his record of 2026 from 2025's and the variation on it, in the same
// person's transaction.
TEST_F(ArretratiAnnoNuovo, APersonNotEnabledInThePaymentYearIsAskedFor) {
  struct Corrente {
    int prima = DipendenteCorrente;
    ~Corrente() { DipendenteCorrente = prima; }
  } corrente;
  DipendenteCorrente = Acom2026();
  {
    TfmZunAComGrid dati;
    dati.show();
    ASSERT_EQ(Acom2026(), dati.Lista()->CurrentId());
    TZqMessageScript msg;
    msg.Answer(IDYES);
    dati.DeleteCompenso();
  }
  ASSERT_EQ(0, Acom2026());
  const QString domanda = u"Il dipendente FERRARESI MARCO non è attivo nella Paveno nell'anno 2026. Eseguire "
                          "l'attivazione (in caso contrario la variazione non viene creata) ?"_s;
  auto par = Parametri(2024, 2025, 10002);
  {
    auto w = Scelta(*par, 2, {kPieno});
    TZqMessageScript msg;
    msg.Answer(IDNO);
    QTest::mouseClick(w->OkButton(), Qt::LeftButton);
    ASSERT_EQ(3, msg.Asked().size()) << msg.Asked().join(u" | "_s).toStdString();
    EXPECT_EQ(domanda, msg.Asked()[0]);
    EXPECT_TRUE(msg.Asked()[1].startsWith(u"Controllare i dati del dipendente: FERRARESI MARCO"_s));
    EXPECT_EQ(1, w->Falliti());
    EXPECT_EQ(0, Acom2026());
    EXPECT_EQ(0, Scalar(u"SELECT COUNT(*) FROM TVARM_VARIAZIONI WHERE IANFID = 57 AND ICOTID = %1"_s.arg(kArrApDocenti))
                     .toInt());
  }
  auto w = Scelta(*par, 2, {kPieno});
  TZqMessageScript msg;
  msg.Answer(IDYES);
  QTest::mouseClick(w->OkButton(), Qt::LeftButton);
  EXPECT_EQ((QStringList{domanda, u"Fine operazione"_s}), msg.Asked());
  const int acom = Acom2026();
  ASSERT_GT(acom, 0);
  EXPECT_EQ(u"1 3"_s, Riga(u"SELECT IDCTID, IQARID FROM TACOM_COMPENSI WHERE IACOMID = %1"_s.arg(acom)))
      << "the record of 2026 copied from 2025's";
  EXPECT_EQ(1, Variazioni(acom, kArrApDocenti));
  EXPECT_EQ(QStringList{u"600.00"_s},
            Righe(u"SELECT FVACRLORDO FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 AND ICOMRID = 10101"_s.arg(
                IdVariazione(acom, kArrApDocenti))));
}

// An archive created before the arrears could be paid: the yearly step run
// by the procedure runner gives it the four payment types and, for 2025,
// their enabling, items and withholding grids as a new archive has them; on
// a new archive, and run a second time, it adds nothing (the catalogue items too).
class ArretratiPassoAnno : public AppDemoYearTest {};

TEST_F(ArretratiPassoAnno, AnOlderArchiveGetsTheArrearsTypesOnce) {
  const QString tipi = u"(10005, 10007, 10008, 10009)"_s;
  const QString voci = u"(10017, 10019, 10023, 10035, 10038, 10101, 10104, 10107, 10110, 10111, 10112, 10113, "
                       "10116, 10200)"_s;
  auto conta = [&] {
    return QStringList{
        Scalar(u"SELECT COUNT(*) FROM TCOMR_RIGHECOMP WHERE ICOMRID IN %1"_s.arg(voci)).toString(),
        Scalar(u"SELECT COUNT(*) FROM TCOT_TIPOCOMP WHERE ICOTID IN %1"_s.arg(tipi)).toString(),
        Scalar(u"SELECT COUNT(*) FROM TCORM_TIPOCOMPRIGHE WHERE ICOTID IN %1"_s.arg(tipi)).toString(),
        Scalar(
            u"SELECT COUNT(*) FROM TCOAB_ABICOMP WHERE IANFID = 56 AND LCOABABILITATO = 1 AND ICOTID IN %1"_s.arg(tipi))
            .toString(),
        Scalar(u"SELECT COUNT(*) || ' ' || SUM(FCOGRPERCIMPDIP) || ' ' || SUM(FCOGRPERCIMPAMM) FROM TCOGR_GRIGLIARIT "
               "WHERE IANFID = 56 AND ICOTID IN %1"_s.arg(tipi))
            .toString(),
        Scalar(
            u"SELECT COUNT(*) FROM TCOGR_GRIGLIARIT WHERE IANFID = 56 AND ICOTID IN (10008, 10009) AND IRICEID = 7"_s)
            .toString(),
    };
  };
  const QStringList nuovo = conta();
  EXPECT_EQ(u"14"_s, nuovo[0]);
  EXPECT_EQ(u"4"_s, nuovo[1]);
  EXPECT_EQ(u"40"_s, nuovo[2]); // the cut and the trattamento integrativo on the current year's two
  EXPECT_EQ(u"4"_s, nuovo[3]);
  EXPECT_EQ(u"0"_s, nuovo[5]) << "the separately taxed types withhold IRPEF under code 12";

  const QString runner = Root() + u"/bin/tarnix"_s;
  QFile::remove(runner);
  ASSERT_TRUE(QFile::copy(QStringLiteral(PAVENO_BINARY_DIR "/bin/tarnix"), runner));
  QFile::setPermissions(runner, QFile::permissions(runner) | QFileDevice::ExeOwner);
  QFile consegnato(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/Tarnix/2026_AGG_3.ufp"));
  ASSERT_TRUE(consegnato.open(QIODevice::ReadOnly));
  WriteFile(TzunUfp::GetUfpDir() + u"2026_AGG_3.ufp"_s, consegnato.readAll());
  auto passo = [] {
    TZqAttShell shell;
    EXPECT_EQ(0, TzunUfp::Execute(shell, TzunUfp::GetUfpDir() + u"2026_AGG_3.ufp"_s))
        << shell.ErrorOutput().toStdString();
  };

  passo();
  EXPECT_EQ(nuovo, conta()) << "a new archive already has every row";
  for (const QString &sql :
       {u"DELETE FROM TCOGR_GRIGLIARIT WHERE ICOTID IN %1"_s, u"DELETE FROM TCOAB_ABICOMP WHERE ICOTID IN %1"_s,
        u"DELETE FROM TCORM_TIPOCOMPRIGHE WHERE ICOTID IN %1"_s, u"DELETE FROM TCOT_TIPOCOMP WHERE ICOTID IN %1"_s})
    try {
      Exec(sql.arg(tipi));
    } catch (const EZqException &e) {
      ADD_FAILURE() << sql.toStdString() << ": " << e.message().toStdString();
    }
  EXPECT_EQ(u"0"_s, conta()[1]);
  for (int volta = 0; volta < 2; ++volta) {
    passo();
    EXPECT_EQ(nuovo, conta()) << volta;
  }
}

} // namespace

} // namespace arretrati_crea_variazioni_test

// The salary items month by month of the staff registry sheet, on salary data
// written as the salary-data page writes it: whole hours from minutes (the
// half to the even hour), one description/amount pair per item however many
// items there are, descriptions printed as the item table holds them; and the
// payroll record of the sheet with the person's contacts and bank account.
#include "AttesaContata.h"
#include "MevCVoci.h"
#include "PavenoTest.h"
#include "RptTestSupport.h"
#include "StaffRows.h"
#include "TestMoney.h"
#include "ZqDataSet.h"
#include "ZqMessages.h"
#include "ZqParams.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqRptFR.h"
#include "anno/zunUCalcoliAnnoClassi.h"
#include "mevCQueryText.h"
#include "zunCAiutoCCNL.h"
#include "zunCFamiglieCompenso.h"
#include "zunFMultiSelect.h"
#include "zunMRptAnagrafica.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace anagrafica_rpt_test {

using paveno::test::Money;

using namespace Qt::StringLiterals;

namespace {

void exec(const QString &sql) {
  TZqQuery q;
  q.SetSQL(sql);
  q.Exec();
}

int valore(const QString &sql) {
  TZqQuery q;
  q.SetSQL(sql);
  q.Exec();
  return q.Next() ? q.Value(0).toInt() : 0;
}

class AnagraficaRpt : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    QueryTextCorrente()->Clear();
    QueryTextCorrente()->LoadSourceFolder(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/sql"));
    acom =
        paveno::test::AddPersona({QStringLiteral("Rossi"), QStringLiteral("Mario"), QStringLiteral("0000000201")}).acom;
  }

  // Types one month of the person's salary data and writes it as the page does.
  void scriviMese(int month, int minutes, int extraMinutes, int item, const char *amount) {
    TZunAiutoCCNL aiuto;
    aiuto.LoadPersona(acom);
    TZqClientDataSet items;
    aiuto.LoadVoci(items);
    TZqQueryCollection grid;
    aiuto.OpenGriglia(grid, items);
    ASSERT_TRUE(grid.Locate(QStringLiteral("MES_IMESID"), month));
    grid.Edit();
    grid.FieldByName(QStringLiteral("IASTIORESERVIZIO"))->SetAsInteger(minutes);
    grid.FieldByName(QStringLiteral("IASTIOREECCEDENTI"))->SetAsInteger(extraMinutes);
    grid.FieldByName(QStringLiteral("IMESID"))->SetAsInteger(month);
    int column = 0;
    for (int c = 1; c <= TZunAiutoCCNL::NumeroColonne(grid); ++c)
      if (grid.FieldByName(TZunAiutoCCNL::Campo(QStringLiteral("ICOMRID"), c))->AsInteger() == item)
        column = c;
    ASSERT_GT(column, 0) << "item " << item << " is not a column of the salary data";
    grid.FieldByName(TZunAiutoCCNL::Campo(QStringLiteral("FASTRIMPORTO"), column))->SetAsCurrency(Money(amount));
    grid.Post();
    aiuto.ScriviRiga(grid, TZunAiutoCCNL::NumeroColonne(grid));
  }

  // The pair of the item in the month's row: its description and amount.
  static std::pair<QString, Currency> coppia(TZqClientDataSet &ds, int month, const QString &desc) {
    EXPECT_TRUE(ds.Locate(QStringLiteral("MES_IMESID"), month));
    for (int i = 1; TZqField *d = ds.FindField(TZunAiutoCCNL::Campo(QStringLiteral("DESCRIZIONE"), i)); ++i)
      if (d->AsString() == desc)
        return {d->AsString(), ds.FieldByName(TZunAiutoCCNL::Campo(QStringLiteral("IMPORTO"), i))->AsCurrency()};
    return {};
  }

  static int coppie(TZqClientDataSet &ds) {
    int n = 0;
    while (ds.FindField(TZunAiutoCCNL::Campo(QStringLiteral("DESCRIZIONE"), n + 1)) &&
           ds.FindField(TZunAiutoCCNL::Campo(QStringLiteral("IMPORTO"), n + 1)))
      ++n;
    return n;
  }

  // Runs a layout of the module from its file; `user` acts on the employee
  // choice. The text of the PDF.
  QString Stampa(int report, int &pages, const std::function<void(TfmzunAnaMultiSelect *)> &user) {
    zunRegisterMultiSelectForms();
    TdmZqRptFR rpt;
    rpt.AddReportModule(&dm);
    QFile f(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/report/%1.xml").arg(report));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    TZqRptDefinition d;
    d.id = report;
    d.version = 1;
    d.layout = f.readAll();
    rpt.WriteDefinition(d, true);
    QObject scope;
    QTimer::singleShot(0, &scope, [user] {
      for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *ms = qobject_cast<TfmzunAnaMultiSelect *>(w); ms && ms->isVisible()) {
          user(ms);
          return;
        }
      ADD_FAILURE() << "employee choice not shown";
    });
    const QString pdf = m_dir.filePath(QStringLiteral("elenco%1.pdf").arg(report));
    pages = rpt.ExportReportToPdf(report, pdf);
    rpt.RemoveReportModule(&dm);
    zunUnregisterMultiSelectForms();
    return pages ? rpttest::PdfPages(pdf).join(QStringLiteral("\n")) : QString();
  }

  int acom = 0;
  TdmzunRptAnagrafica dm;
};

TEST(AnagraficaOre, MinutesBecomeWholeHoursHalfToEven) {
  const struct {
    int minutes, hours;
  } cases[] = {{0, 0}, {29, 0}, {30, 0}, {31, 1}, {60, 1}, {90, 2}, {150, 2}, {210, 4}, {1080, 18}, {-90, -2}};
  for (const auto &c : cases)
    EXPECT_EQ(TdmzunRptAnagrafica::OreDaMinuti(c.minutes), c.hours) << c.minutes;
}

TEST_F(AnagraficaRpt, AnEmployeesItemsByMonthWithHoursAndAmounts) {
  // The basic salary item with an apostrophe in its description: it must print as it is.
  const int stipendio = COMR_STIPENDIO;
  exec(QStringLiteral("UPDATE TCOMR_RIGHECOMP SET SCOMRSDESC = 'Stip. dell''anno' WHERE ICOMRID = %1").arg(stipendio));
  scriviMese(3, 90, 30, stipendio, "1234.56");
  scriviMese(4, 150, 210, stipendio, "1000.05");

  TZqClientDataSet *ds = dm.OpenStipendiali(acom);
  ASSERT_EQ(ds, dm.cdsAsti);
  // The collaborators' items stay open and empty for the layout's other band.
  EXPECT_TRUE(dm.cdsAstiCoCoCo->Active() && dm.cdsAstiCoCoCo->IsEmpty());
  EXPECT_EQ(ds->RecordCount(), 12);
  EXPECT_GE(coppie(*ds), TdmzunRptAnagrafica::kColonneDipendenti);
  // The substitution hours never become a column.
  for (int i = 1; i <= coppie(*ds); ++i)
    EXPECT_NE(ds->FieldByName(TZunAiutoCCNL::Campo(QStringLiteral("DESCRIZIONE"), i))->AsString(),
              QStringLiteral("10025"));

  const struct {
    int month, hours, extra;
    const char *amount;
  } months[] = {{3, 2, 0, "1234.56"}, {4, 2, 4, "1000.05"}, {5, 0, 0, "0.00"}};
  for (const auto &m : months) {
    SCOPED_TRACE(m.month);
    const auto [desc, amount] = coppia(*ds, m.month, QStringLiteral("Stip. dell'anno"));
    EXPECT_EQ(desc, QStringLiteral("Stip. dell'anno"));
    EXPECT_EQ(amount, Money(m.amount));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("IASTIORESERVIZIO"))->AsInteger(), m.hours);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("IASTIOREECCEDENTI"))->AsInteger(), m.extra);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("IACOMID"))->AsInteger(), acom);
  }
  // A month without stored salary data has no hours at all.
  ASSERT_TRUE(ds->Locate(QStringLiteral("MES_IMESID"), 5));
  EXPECT_TRUE(ds->FieldByName(QStringLiteral("IASTIID"))->IsNull());
}

TEST_F(AnagraficaRpt, ACollaboratorWithMoreItemsThanTheLayoutBinds) {
  exec(QStringLiteral("UPDATE TACOM_COMPENSI SET ICALID = %1 WHERE IACOMID = %2").arg(CAL_COLLABORATORI).arg(acom));
  // Six collaborator items of the 730 group beside the fee and the income credit: more than
  // the layout's four pairs.
  for (int i = 0; i < 6; ++i)
    exec(QStringLiteral("INSERT INTO TCOMR_RIGHECOMP (ICOMRID, ICOSID, ICOMRGRUPPO, ICOMRAIUTOID, SCOMRSDESC, "
                        "SCOMRLDESC, ICOMRUSERCODE) VALUES (%1, %2, 4, 0, 'Coll %3', 'Collaborazione %3', %4)")
             .arg(3700000 + i)
             .arg(COS_COLLABORATORI)
             .arg(i + 1)
             .arg(9000 + i));
  scriviMese(9, 0, 0, 3700005, "250.25");
  TZqClientDataSet *ds = dm.OpenStipendiali(acom);
  ASSERT_EQ(ds, dm.cdsAstiCoCoCo);
  EXPECT_TRUE(dm.cdsAsti->Active() && dm.cdsAsti->IsEmpty());
  const int items =
      valore(QStringLiteral("SELECT COUNT(*) FROM TCOMR_RIGHECOMP WHERE ICOSID = %1 AND (ICOMRGRUPPO IN (4, 5) OR "
                            "ICOMRID = 11001)")
                 .arg(COS_COLLABORATORI));
  EXPECT_EQ(coppie(*ds), items);
  EXPECT_EQ(coppia(*ds, 9, QStringLiteral("Coll 6")).second, Money("250.25"));
  EXPECT_EQ(coppia(*ds, 10, QStringLiteral("Coll 6")).second, Money("0.00"));
}

struct Contatti {
  std::vector<const char *> telefoni;
  const char *email;
  int estera;
  const char *numcc, *tel1, *tel2, *emailAttesa, *conto;
};

TEST_F(AnagraficaRpt, ThePayrollRecordWithTelephonesMailAndAccount) {
  const Contatti cases[] = {
      // Three numbers: the first two shown; a bank abroad shows its IBAN as account number.
      {{"051 111111", "333 2222222", "0542 333333"},
       "rossi@example.it",
       1,
       "000000012345",
       "051 111111",
       "333 2222222",
       "rossi@example.it",
       "DE89370400440532013000"},
      // One number: the second stays empty; an Italian bank keeps its account number.
      {{"051 444444"}, nullptr, 0, "000000012345", "051 444444", "", "", "000000012345"},
      // Nothing typed.
      {{}, nullptr, 0, nullptr, "", "", "", ""},
  };
  int next = 3800000;
  for (const Contatti &c : cases) {
    const auto p = paveno::test::AddPersona(
        {QStringLiteral("Verdi"), QStringLiteral("Luca"), QStringLiteral("%1").arg(next, 10, 10, QLatin1Char('0'))});
    SCOPED_TRACE(p.acom);
    for (const char *t : c.telefoni) {
      TZqQuery q;
      q.SetSQL(QueryTextCorrente()->Statements(QStringLiteral("QRY_TEL"), QStringLiteral("INSERT")).value(0));
      q.SetParam(QStringLiteral("ITELID"), ++next);
      q.SetParam(QStringLiteral("IANAID"), p.ana);
      q.SetParam(QStringLiteral("STELTELEFONO"), QString::fromLatin1(t));
      q.Exec();
    }
    if (c.email) {
      TZqQuery q;
      q.SetSQL(QueryTextCorrente()->Statements(QStringLiteral("QRY_EML"), QStringLiteral("INSERT")).value(0));
      q.SetParam(QStringLiteral("IEMLID"), ++next);
      q.SetParam(QStringLiteral("IANAID"), p.ana);
      q.SetParam(QStringLiteral("SEMLEMAIL"), QString::fromLatin1(c.email));
      q.Exec();
    }
    TZqQuery q;
    q.SetSQL(QStringLiteral("UPDATE TACOM_COMPENSI SET LACOMBANESTERA = :E, SACOMNUMCC = :N, SACOMIBAN = :I "
                            "WHERE IACOMID = :ID"));
    q.SetParam(QStringLiteral("E"), c.estera);
    q.SetParam(QStringLiteral("N"), c.numcc ? QVariant(QString::fromLatin1(c.numcc)) : QVariant());
    q.SetParam(QStringLiteral("I"), c.estera ? QVariant(QStringLiteral("DE89370400440532013000")) : QVariant());
    q.SetParam(QStringLiteral("ID"), p.acom);
    q.Exec();

    TZqClientDataSet *acom = dm.ApriAcom(p.acom);
    ASSERT_EQ(acom->RecordCount(), 1);
    EXPECT_EQ(acom->FieldByName(QStringLiteral("Telefono1"))->AsString(), QString::fromLatin1(c.tel1));
    EXPECT_EQ(acom->FieldByName(QStringLiteral("Telefono2"))->AsString(), QString::fromLatin1(c.tel2));
    EXPECT_EQ(acom->FieldByName(QStringLiteral("Email"))->AsString(), QString::fromLatin1(c.emailAttesa));
    EXPECT_EQ(acom->FieldByName(QStringLiteral("SACOMNUMCC"))->AsString(), QString::fromLatin1(c.conto));
    EXPECT_EQ(acom->FieldByName(QStringLiteral("SANACOGNOME"))->AsString(), QStringLiteral("Verdi"));
    EXPECT_EQ(acom->ChangeCount(), 0);
  }
}

// 2005, a year of family deductions on the seeded table: the spouse 3,200.00,
// a child under three 3,450.00, another child 2,900.00.
TEST_F(AnagraficaRpt, AZeroFamilyDeductionIsWorkedOutOnlyForTheSheet) {
  TZunCalcolaAnno2005 regole(2005);
  struct Ripristina {
    TZunCalcolaAnno *p = CalcolaAnnoCorrente;
    QVariant anf = xgvmGlobalVar()->GetParams(QStringLiteral("ZQUP_AnfId"));
    ~Ripristina() {
      CalcolaAnnoCorrente = p;
      xgvmGlobalVar()->SetParams(QStringLiteral("ZQUP_AnfId"), anf);
    }
  } ripristina;
  CalcolaAnnoCorrente = &regole;
  xgvmGlobalVar()->SetParams(QStringLiteral("ZQUP_AnfId"), 2005 - 1969);
  dm.CalcDetrazioni = [](TZqClientDataSet &, TZqClientDataSet &, Currency &, Currency &) {};

  const struct {
    int id, spouse, children, under3;
    const char *stored, *shown;
  } rows[] = {
      {3900001, 1, 0, 0, "0", "3200.00"},    // worked out: the spouse
      {3900002, 1, 2, 1, "0", "9550.00"},    // 3,200 + 3,450 + 2,900
      {3900003, 1, 0, 0, "1000", "1000.00"}, // stored: kept
      {3900004, 0, 0, 0, "0", "0.00"},       // nothing due: stays 0
  };
  for (const auto &r : rows)
    exec(QStringLiteral("INSERT INTO TADET_ANADETRAZ (IADETID, IACOMID, LADETCONCAR, IADETFIGLI, IADETFIGLIMIN3, "
                        "FADETPERCFIGLI, FADETDEDFAMILYTEO) VALUES (%1, %2, %3, %4, %5, 100, %6)")
             .arg(r.id)
             .arg(acom)
             .arg(r.spouse)
             .arg(r.children)
             .arg(r.under3)
             .arg(QString::fromLatin1(r.stored)));
  dm.ApriAcom(acom);
  dm.ApriDetrazioni();
  TZqClientDataSet &adet = *dm.Adet();
  EXPECT_EQ(adet.RecordCount(), 4);
  for (const auto &r : rows) {
    SCOPED_TRACE(r.id);
    ASSERT_TRUE(adet.Locate(QStringLiteral("IADETID"), r.id));
    EXPECT_EQ(adet.FieldByName(QStringLiteral("FADETDEDFAMILYTEO"))->AsCurrency(), Money(r.shown));
  }
  // The sheet writes nothing.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM TADET_ANADETRAZ WHERE IACOMID = %1 AND "
                                  "FADETDEDFAMILYTEO = 0")
                       .arg(acom)),
            3);
}

// The registry sheet from the report tree: the office marks one person in the
// employee choice and confirms; the sheet prints that person only, with the
// contacts, the account and the salary items of the months.
TEST_F(AnagraficaRpt, TheRegistrySheetOfTheMarkedPersonRendered) {
  xgvmGlobalVar()->SetParams(QStringLiteral("ZQUP_DwgId"), 1000000);
  xgvmGlobalVar()->SetParams(QStringLiteral("ZQUP_AnfId"), 56);
  dm.CalcDetrazioni = [](TZqClientDataSet &, TZqClientDataSet &, Currency &, Currency &) {};
  scriviMese(3, 90, 0, COMR_STIPENDIO, "1234.56");
  exec(QStringLiteral("UPDATE TANA_ANAGRAFICHE SET SANACODFISCALE = 'RSSMRA70A01A944X' WHERE IANAID = (SELECT "
                      "ANACAG.IANAID FROM TACOM_COMPENSI ACOM JOIN TANAPER_PERSONALE ANAPER ON ANAPER.IANAPERID = "
                      "ACOM.IANAPERID JOIN TANACAG ANACAG ON ANACAG.IANACAGID = ANAPER.IANACAGID WHERE "
                      "ACOM.IACOMID = %1)")
           .arg(acom));
  exec(QStringLiteral("INSERT INTO TRITV_RITVARIE (IRITVID, IRITVUSERCODE, SRITVSDESC, SRITVLDESC, ITVCOID) "
                      "VALUES (3800301, 901, 'SIND', 'Quota sindacale', 4)"));
  exec(QStringLiteral("INSERT INTO TANRV_ANARITVARIE (IANRVID, IACOMID, IRITVID, IANRVORDINE, FANRVIMPORTO) VALUES "
                      "(3800302, %1, 3800301, 10, 12.5)")
           .arg(acom));
  exec(QStringLiteral("INSERT INTO TABT_INDIRIZZI (IABTID, IANAID, ILOCID, SABTINDIRIZZO, SABTCAP) SELECT 3800305, "
                      "ANACAG.IANAID, 1, 'Via Po 2', '40026' FROM TACOM_COMPENSI ACOM JOIN TANAPER_PERSONALE ANAPER "
                      "ON ANAPER.IANAPERID = ACOM.IANAPERID JOIN TANACAG ANACAG ON ANACAG.IANACAGID = "
                      "ANAPER.IANACAGID WHERE ACOM.IACOMID = %1")
           .arg(acom));
  exec(QStringLiteral("INSERT INTO TFPC_FONDIPENSIONE (IFPCID, SFPCDESC) VALUES (3800303, 'Fondo Prova')"));
  exec(QStringLiteral("INSERT INTO TAFP_ADESIONIFONDI (IAFPID, IACOMID, IFPCID, DAFPADESIONE, DAFPINIZIORAPP) "
                      "VALUES (3800304, %1, 3800303, '2024-09-01', '2024-09-01')")
           .arg(acom));
  const int altro =
      paveno::test::AddPersona({QStringLiteral("Neri"), QStringLiteral("Ada"), QStringLiteral("0000000202")}).acom;
  ASSERT_GT(altro, 0);
  // The person serves at the demo school, whose main seat gives the service site with its place and postcode;
  // another seat is not the main one.
  exec(u"INSERT INTO TSED_SEDI (ISEDID, IDWGID, LDWGSEDMAIN, SSEDNOMLDESC, SSEDINDINDIRIZZO, SSEDMECCOD) VALUES "
       "(3800311, 1000000, 0, 'Plesso distaccato', 'Via Verdi 9', 'BOEE80001Y')"_s);
  exec(QStringLiteral("INSERT INTO TSER_SERVIZI (ISERID, IANAPERID, IDWGID, DSERINIZIO, DSERFINE) SELECT 3800312, "
                      "ACOM.IANAPERID, 1000000, '2024-09-01', '2025-06-30' FROM TACOM_COMPENSI ACOM WHERE "
                      "ACOM.IACOMID = %1")
           .arg(acom));

  const int id = acom;
  int pages = 0;
  const QString text = Stampa(11204, pages, [id](TfmzunAnaMultiSelect *ms) {
    EXPECT_TRUE(ms->Servizio()->isVisible());
    TZqClientDataSet *list = ms->List();
    for (int r = 0; r < list->RecordCount(); ++r) {
      list->SetRecNo(r + 1);
      if (list->FieldByName(QStringLiteral("IACOMID"))->AsInteger() == id)
        ms->MarkRow(r);
    }
    ms->OkButton()->click();
  });
  ASSERT_NE(pages, 0);
  for (const char *part : {"Elenco anagra", "del personale", "Rossi Mario", "0000000201", "RSSMRA70A01A944X", "Marzo",
                           "1.234,56", "Pagina 1 di 1"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
  EXPECT_TRUE(text.simplified().contains(
      u"Sede di servizio BOIC8TG00R Istituto Comprensivo Statale \"Colle dei Tigli\" Via dei Tigli 14 40126 Bologna BO"_s))
      << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("Neri"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("Plesso distaccato"))) << text.toStdString();
}

// The simple list with nobody marked prints everybody of the list, without the
// salary data; a cancelled choice prints nothing.
TEST_F(AnagraficaRpt, TheSimpleListOfEverybodyAndACancelledChoice) {
  xgvmGlobalVar()->SetParams(QStringLiteral("ZQUP_DwgId"), 1000000);
  xgvmGlobalVar()->SetParams(QStringLiteral("ZQUP_AnfId"), 56);
  paveno::test::AddPersona({QStringLiteral("Neri"), QStringLiteral("Ada"), QStringLiteral("0000000202")});
  TZqQuery q;
  q.SetSQL(QueryTextCorrente()->Statements(QStringLiteral("QRY_TEL"), QStringLiteral("INSERT")).value(0));
  q.SetParam(QStringLiteral("ITELID"), 3800100);
  q.SetParam(QStringLiteral("IANAID"), valore(QStringLiteral("SELECT ANACAG.IANAID FROM TACOM_COMPENSI ACOM JOIN "
                                                             "TANAPER_PERSONALE ANAPER ON ANAPER.IANAPERID = "
                                                             "ACOM.IANAPERID JOIN TANACAG ANACAG ON "
                                                             "ANACAG.IANACAGID = ANAPER.IANACAGID WHERE "
                                                             "ACOM.IACOMID = %1")
                                                  .arg(acom)));
  q.SetParam(QStringLiteral("STELTELEFONO"), QStringLiteral("051 987654"));
  q.Exec();
  int pages = 0;
  const QString text = Stampa(11205, pages, [](TfmzunAnaMultiSelect *ms) { ms->OkButton()->click(); });
  ASSERT_NE(pages, 0);
  for (const char *part : {"Elenco del personale", "Rossi Mario", "Neri Ada", "051 987654"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
  EXPECT_FALSE(dm.cdsAsti->Active());

  Stampa(11205, pages, [](TfmzunAnaMultiSelect *ms) { ms->CancelButton()->click(); });
  EXPECT_EQ(pages, 0);
  // A year without payroll records: the office is told and nothing prints.
  xgvmGlobalVar()->SetParams(QStringLiteral("ZQUP_AnfId"), 20);
  TZqMessageScript script;
  script.Answer(IDOK);
  Stampa(11205, pages, [](TfmzunAnaMultiSelect *ms) {
    ADD_FAILURE() << "the choice shown on an empty list";
    ms->CancelButton()->click();
  });
  EXPECT_EQ(pages, 0);
  EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Niente da stampare!")});
}

// The address list: the window offers the address kinds with the residence
// chosen; the office picks the domicile and the list prints that address.
TEST_F(AnagraficaRpt, TheAddressListPrintsTheChosenKind) {
  xgvmGlobalVar()->SetParams(QStringLiteral("ZQUP_DwgId"), 1000000);
  xgvmGlobalVar()->SetParams(QStringLiteral("ZQUP_AnfId"), 56);
  const int ana = valore(QStringLiteral("SELECT ANACAG.IANAID FROM TACOM_COMPENSI ACOM JOIN TANAPER_PERSONALE ANAPER "
                                        "ON ANAPER.IANAPERID = ACOM.IANAPERID JOIN TANACAG ANACAG ON "
                                        "ANACAG.IANACAGID = ANAPER.IANACAGID WHERE ACOM.IACOMID = %1")
                             .arg(acom));
  const struct {
    int id, kind;
    const char *street, *cap;
  } addresses[] = {{3800201, 2, "Via Roma 1", "40100"}, {3800202, 1, "Via Po 2", "40026"}};
  for (const auto &a : addresses) {
    TZqQuery q;
    q.SetSQL(QueryTextCorrente()->Statements(QStringLiteral("QRY_ABT"), QStringLiteral("INSERT")).value(0));
    q.SetParam(QStringLiteral("IABTID"), a.id);
    q.SetParam(QStringLiteral("IANAID"), ana);
    q.SetParam(QStringLiteral("ILOCID"), a.kind);
    q.SetParam(QStringLiteral("SABTINDIRIZZO"), QString::fromLatin1(a.street));
    q.SetParam(QStringLiteral("SABTCAP"), QString::fromLatin1(a.cap));
    q.SetParam(QStringLiteral("ISRPCID"), QVariant());
    q.Exec();
  }
  const int id = acom;
  int pages = 0;
  const QString text = Stampa(11206, pages, [id](TfmzunAnaMultiSelect *ms) {
    auto *ind = qobject_cast<TfmzunIndMultiSelect *>(ms);
    if (!ind) {
      ADD_FAILURE() << "not the address choice";
      ms->CancelButton()->click();
      return;
    }
    EXPECT_EQ(ind->Indirizzo()->currentText(), QStringLiteral("Residenza"));
    ind->Indirizzo()->setCurrentIndex(ind->Indirizzo()->findText(QStringLiteral("Domicilio")));
    TZqClientDataSet *list = ms->List();
    for (int r = 0; r < list->RecordCount(); ++r) {
      list->SetRecNo(r + 1);
      if (list->FieldByName(QStringLiteral("IACOMID"))->AsInteger() == id)
        ms->MarkRow(r);
    }
    ms->OkButton()->click();
  });
  ASSERT_NE(pages, 0);
  for (const char *part : {"Elenco indirizzi del personale", "Rossi Mario", "Via Po 2", "40026"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("Via Roma"))) << text.toStdString();
}

// The three lists over everybody: the wait window steps once per person listed, counted once
// over both passes of the renderer; its stop prints nothing.
TEST_F(AnagraficaRpt, TheWaitWindowStepsOverThePeopleListedAndItsStopPrintsNothing) {
  xgvmGlobalVar()->SetParams(QStringLiteral("ZQUP_DwgId"), 1000000);
  xgvmGlobalVar()->SetParams(QStringLiteral("ZQUP_AnfId"), 56);
  paveno::test::AddPersona({QStringLiteral("Neri"), QStringLiteral("Ada"), QStringLiteral("0000000202")});
  const struct {
    int report;
    const char *operazione;
  } cases[] = {{11204, "Elenco anagrafico del personale"},
               {11205, "Elenco semplice del personale"},
               {11206, "Elenco indirizzi del personale"}};
  // The registry sheet shows the deductions: their calculation is not what this test is about.
  dm.CalcDetrazioni = [](TZqClientDataSet &, TZqClientDataSet &, Currency &, Currency &) {};
  rpttest::AttesaContata attesa;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.report);
    int listed = 0, pages = 0;
    attesa.Azzera(false);
    Stampa(c.report, pages, [&listed](TfmzunAnaMultiSelect *ms) {
      listed = ms->List()->RecordCount();
      ms->OkButton()->click();
    });
    EXPECT_NE(pages, 0);
    EXPECT_GE(listed, 2);
    EXPECT_EQ(attesa.operazione, QString::fromUtf8(c.operazione));
    EXPECT_EQ(attesa.massimo, listed);
    EXPECT_EQ(attesa.passi, listed);

    attesa.Azzera(true);
    Stampa(c.report, pages, [](TfmzunAnaMultiSelect *ms) { ms->OkButton()->click(); });
    EXPECT_EQ(pages, 0);
    EXPECT_EQ(attesa.passi, 1);
  }
}

} // namespace

} // namespace anagrafica_rpt_test

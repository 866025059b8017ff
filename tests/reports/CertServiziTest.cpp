// The service statements on the registered March of RiepiloghiFixture, with the
// items, periods, absences and notes that the payslip run copies into the
// register; the monthly compensation map on March registered by the pay modules
// (MeseRegistrato.h). Figures worked out by hand:
//   Rossi's basic pay carries salary 1,500.00 + vacancy allowance 100.00, IIS
//   300.00, 13th month 200.00 on salary, 50.00 on IIS and 20.00 of the third
//   kind, holidays 80.00 (days not copied: the month's variation has 4), extra
//   hours 40.00 and substitution hours 30.00.
//   His first period is a full chair of 18 weekly hours from 1 to 15 March, its
//   stored service time left at 0 (so 18 x 60 = 1080 minutes), one strike day;
//   the second, 16 to 31 March, 540 minutes.
//   Bianchi's holidays 60.00 keep their own 3 days; her one period has no dates.
#include "MeseRegistrato.h"
#include "PavenoTest.h"
#include "RiepiloghiFixture.h"
#include "RptTestSupport.h"
#include "TestMoney.h"
#include "ZqDataSet.h"
#include "ZqMessages.h"
#include "ZqParams.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqRptFR.h"
#include "ZqWait.h"
#include "mevCQueryText.h"
#include "zunFMultiSelect.h"
#include "zunMRptCert.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace cert_servizi_test {

using paveno::test::Money;
using namespace riepfix;

namespace {

void sql(const QString &text) {
  TZqQuery q;
  q.SetSQL(text);
  q.Exec();
}

int valore(const QString &text) {
  TZqQuery q;
  q.SetSQL(text);
  q.Exec();
  return q.Next() ? q.Value(0).toInt() : 0;
}

int g_id = 3690000;

void voce(int regs, int item, const char *gross, const char *days = "0") {
  sql(QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IREGSID, ICOMRID, FVACRLORDO, FVACRGIORNIFERIE) "
                     "VALUES (%1, %2, %3, %4, %5)")
          .arg(++g_id)
          .arg(regs)
          .arg(item)
          .arg(QString::fromLatin1(gross), QString::fromLatin1(days)));
}

int periodo(int regs, const char *dal, const char *al, int previste, int servizio, int cattedra, int ecc = 0,
            int eccNc = 0) {
  const int id = ++g_id;
  sql(QStringLiteral("INSERT INTO TVAPE_PERIODIVAR (IVAPEID, IREGSID, IQARID, DVAPEDAL, DVAPEAL, IVAPEGIORNI, "
                     "IVAPEOREPREVISTE, IVAPEORESERVIZIO, LVAPECATTEDRA, IVAPEOREECCEDENTI, IVAPEOREECCNC) "
                     "VALUES (%1, %2, 3, %3, %4, 15, %5, %6, %7, %8, %9)")
          .arg(id)
          .arg(regs)
          .arg(dal ? QStringLiteral("'%1'").arg(QString::fromLatin1(dal)) : QStringLiteral("NULL"),
               al ? QStringLiteral("'%1'").arg(QString::fromLatin1(al)) : QStringLiteral("NULL"))
          .arg(previste)
          .arg(servizio)
          .arg(cattedra)
          .arg(ecc)
          .arg(eccNc));
  return id;
}

// What the payslip run copies into the register besides the fixture's rows.
void Servizi(const Ids &ids) {
  voce(ids.regsRossi, 10001, "1500");
  voce(ids.regsRossi, 10049, "100");
  voce(ids.regsRossi, 10002, "300");
  voce(ids.regsRossi, 10011, "200");
  voce(ids.regsRossi, 10012, "50");
  voce(ids.regsRossi, 10014, "20");
  voce(ids.regsRossi, 10015, "80");
  voce(ids.regsRossi, 10004, "40");
  voce(ids.regsRossi, 10025, "30");
  voce(ids.regsBianchi, 10015, "60", "3");
  // Rossi's variation of the month, whose holiday row holds the days.
  const int varm = ++g_id;
  sql(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, IREGSID) "
                     "VALUES (%1, %2, %3, 3, %4, %5)")
          .arg(varm)
          .arg(ids.rossi)
          .arg(kAnfId)
          .arg(kCotFond)
          .arg(ids.regsRossi));
  sql(QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IVARMID, ICOMRID, FVACRLORDO, FVACRGIORNIFERIE) "
                     "VALUES (%1, %2, 10015, 80, 4)")
          .arg(++g_id)
          .arg(varm));
  const int primo = periodo(ids.regsRossi, "2023-03-01", "2023-03-15", 18, 0, 1, 120, 60);
  periodo(ids.regsRossi, "2023-03-16", "2023-03-31", 18, 540, 0);
  sql(QStringLiteral("INSERT INTO TVARD_RIDUZIONIVAR (IVARDID, IVAPEID, ITACOID, IVARDGIORNIORE) "
                     "VALUES (%1, %2, 901, 1)")
          .arg(++g_id)
          .arg(primo));
  periodo(ids.regsBianchi, nullptr, nullptr, 18, 600, 0);
  sql(QStringLiteral("UPDATE TREGS_REGISTROSTIP SET BREGSNOTE = 'Supplenza breve' WHERE IREGSID = %1")
          .arg(ids.regsRossi));
}

// The module's layouts run from their files on the fixture `Base` gives.
template <class Base> class StampaCertificati : public Base {
protected:
  // Runs a layout of the module; `user` acts on the selection window. The text
  // of the PDF, empty when nothing printed.
  QString Stampa(int report, int &pages, const std::function<void(TfmzunAnaMultiSelect *)> &user) {
    zunRegisterMultiSelectForms();
    TdmZqRptFR rpt;
    rpt.AddReportModule(&dm);
    EXPECT_TRUE(rpttest::WriteSourceLayout(rpt, report));
    QObject scope;
    QTimer::singleShot(0, &scope, [user] {
      for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *ms = qobject_cast<TfmzunAnaMultiSelect *>(w); ms && ms->isVisible()) {
          user(ms);
          return;
        }
      ADD_FAILURE() << "selection window not shown";
    });
    const QString pdf = stampe.filePath(QStringLiteral("cert%1.pdf").arg(report));
    pages = rpt.ExportReportToPdf(report, pdf);
    rpt.RemoveReportModule(&dm);
    zunUnregisterMultiSelectForms();
    return pages ? rpttest::PdfPages(pdf).join(QStringLiteral("\n")) : QString();
  }
  static void Marca(TfmzunAnaMultiSelect *ms, const char *field, int value) {
    TZqClientDataSet *list = ms->List();
    for (int r = 0; r < list->RecordCount(); ++r) {
      list->SetRecNo(r + 1);
      if (list->FieldByName(QString::fromLatin1(field))->AsInteger() == value)
        ms->MarkRow(r);
    }
  }

  QTemporaryDir stampe;
  TdmZunRptCert dm;
};

class CertServizi : public StampaCertificati<DbTest> {
protected:
  void SetUp() override {
    DbTest::SetUp();
    QueryTextCorrente()->Clear();
    QueryTextCorrente()->LoadSourceFolder(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/sql"));
    xgvmGlobalVar()->SetParams(QStringLiteral("ZQUP_DwgId"), kScuola);
    xgvmGlobalVar()->SetParams(QStringLiteral("ZQUP_AnfId"), kAnfId);
    ids = Build();
    Servizi(ids);
  }

  // The statement of one person as the report reaches her, for the report named.
  void Prepara(TZqfrDBDataSet *report, int acom) {
    TfmzunAnaMultiSelect form;
    report->OnBeforeSelectForm(*report, &form);
    ASSERT_FALSE(form.SelectionCancelled());
    TZqClientDataSet &list = *form.List();
    ASSERT_TRUE(list.Locate(QStringLiteral("IACOMID"), acom));
    dm.ApriEPre(list);
  }
  Currency cur(const char *field) { return dm.cdsEPre->FieldByName(QString::fromLatin1(field))->AsCurrency(); }
  QVariant val(TZqClientDataSet &ds, const char *field) { return ds.FieldByName(QString::fromLatin1(field))->Value(); }

  Ids ids;
};

// Each variant of the statement adds an item to its own field, or to none.
TEST_F(CertServizi, TheItemsGoToTheFieldsOfEachVariant) {
  struct Caso {
    const char *nome;
    TZqfrDBDataSet *TdmZunRptCert::*report;
    const char *stipendio, *iis, *tredicesima, *iisTredicesima;
  } casi[] = {
      {"with the pay items", &TdmZunRptCert::xrfEPreVoci, "1600", "300", "200", "50"},
      // Without them, the whole 13th month (the three kinds) is one figure.
      {"hours and 13th month", &TdmZunRptCert::xrfEPre, "0", "0", "270", "0"},
  };
  for (const Caso &c : casi) {
    SCOPED_TRACE(c.nome);
    Prepara(dm.*c.report, ids.rossi);
    ASSERT_EQ(dm.cdsEPre->RecordCount(), 1); // the accessory registration is not fundamental
    EXPECT_EQ(cur("STIPENDIO"), Money(c.stipendio));
    EXPECT_EQ(cur("IIS"), Money(c.iis));
    EXPECT_EQ(cur("TREDICESIMA"), Money(c.tredicesima));
    EXPECT_EQ(cur("IISTREDICESIMA"), Money(c.iisTredicesima));
    EXPECT_EQ(cur("FERIE"), Money("80"));
    EXPECT_EQ(cur("IMP_ORE_ECCEDENTI"), Money("40"));
    EXPECT_EQ(cur("IMP_ORE_SOST"), Money("30"));
    // The holiday days come from the month's variation.
    EXPECT_DOUBLE_EQ(dm.cdsEPre->FieldByName(QStringLiteral("GIORNI_FERIE"))->AsFloat(), 4);
  }
}

// The first period fills the registration's row (a full chair serves its planned hours), the others
// are the registration's further periods; without periods the row stays empty, and a period
// without dates shows the registration's.
TEST_F(CertServizi, TheFirstPeriodFillsTheRowAndTheOthersFollow) {
  TZqClientDataSet &r = *dm.cdsEPre;
  Prepara(dm.xrfEPre, ids.rossi);
  EXPECT_EQ(val(r, "OreServizio").toInt(), 1080);
  EXPECT_EQ(val(r, "OrePreviste").toInt(), 18);
  EXPECT_EQ(val(r, "Dal").toDate(), QDate(2023, 3, 1));
  EXPECT_EQ(val(r, "Al").toDate(), QDate(2023, 3, 15));
  EXPECT_EQ(val(r, "Ore_eccedenti").toInt(), 120);
  EXPECT_EQ(val(r, "Ore_sostituzione").toInt(), 60);
  EXPECT_EQ(val(r, "Codice_Qualifica").toInt(), 3);
  EXPECT_DOUBLE_EQ(val(r, "Sciopero_GG").toDouble(), 1);
  EXPECT_EQ(val(r, "COD_LIQUIDAZIONE").toInt(), 901);
  TZqClientDataSet &altri = *dm.cdsEPrePeriodi;
  ASSERT_EQ(altri.RecordCount(), 1);
  EXPECT_EQ(val(altri, "DVAPEDAL").toDate(), QDate(2023, 3, 16));
  EXPECT_EQ(val(altri, "IVAPEORESERVIZIO").toInt(), 540);
  // Only the registrations with notes.
  ASSERT_EQ(dm.cdsEpreNote->RecordCount(), 1);
  EXPECT_EQ(val(*dm.cdsEpreNote, "BREGSNOTE").toString(), QStringLiteral("Supplenza breve"));

  Prepara(dm.xrfEPre, ids.bianchi);
  EXPECT_EQ(val(r, "Dal").toDate(), QDate(2023, 3, 1));
  EXPECT_EQ(val(r, "Al").toDate(), QDate(2023, 3, 31));
  EXPECT_EQ(val(r, "OreServizio").toInt(), 600);
  EXPECT_DOUBLE_EQ(val(r, "GIORNI_FERIE").toDouble(), 3); // the days copied with the item win
  EXPECT_EQ(val(r, "INPS_OI_SETT").toInt(), 4);
  EXPECT_EQ(val(r, "INPS_OI_GIORNI").toInt(), 26);
  EXPECT_EQ(dm.cdsEPrePeriodi->RecordCount(), 0);
  EXPECT_EQ(dm.cdsEpreNote->RecordCount(), 0);

  Prepara(dm.xrfEPre, ids.verdi);
  EXPECT_TRUE(val(r, "OreServizio").isNull());
  EXPECT_TRUE(val(r, "Dal").isNull());
  EXPECT_TRUE(val(r, "Codice_Qualifica").isNull());
}

// A period's absences go to its own row; the registration's row adds them up over its periods.
TEST_F(CertServizi, EachPeriodShowsItsAbsencesAndTheRegistrationTheirSum) {
  const int secondo =
      valore(QStringLiteral("SELECT MAX(IVAPEID) FROM TVAPE_PERIODIVAR WHERE IREGSID = %1").arg(ids.regsRossi));
  // Two more strike days, in the second period (16 to 31 March).
  sql(QStringLiteral("INSERT INTO TVARD_RIDUZIONIVAR (IVARDID, IVAPEID, ITACOID, IVARDGIORNIORE) "
                     "VALUES (%1, %2, 901, 2)")
          .arg(++g_id)
          .arg(secondo));
  Prepara(dm.xrfEPre, ids.rossi);
  EXPECT_DOUBLE_EQ(val(*dm.cdsEPre, "Sciopero_GG").toDouble(), 3); // 1 + 2
  ASSERT_EQ(dm.cdsEPrePeriodi->RecordCount(), 1);
  EXPECT_DOUBLE_EQ(val(*dm.cdsEPrePeriodi, "SCIOPERO_GG").toDouble(), 2);
}

// From the report tree: the chosen person only, with the figures, periods and notes; a cancelled
// choice prints nothing, a year without registrations says so.
TEST_F(CertServizi, TheStatementPrintsTheChosenPerson) {
  const int rossi = ids.rossi;
  int pages = 0;
  const QString text = Stampa(11208, pages, [rossi](TfmzunAnaMultiSelect *ms) {
    Marca(ms, "IACOMID", rossi);
    ms->OkButton()->click();
  });
  ASSERT_NE(pages, 0);
  for (const char *part :
       {"Dichiarazione dei servizi con le voci", "Rossi Mario", "RSSMRA70A01A944X", "Marzo", "01/03/2023", "15/03/2023",
        "1080", "1.600,00", "300,00", "200,00", "80,00", "Supplenza breve", "Bologna"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("Bianchi"))) << text.toStdString();
  // The second period prints under its registration, before the notes: 16 to 31 March, 540 minutes.
  const QString simple = text.simplified();
  const int periodo = simple.indexOf(QStringLiteral("altro periodo 16/03/2023 31/03/2023"));
  EXPECT_GT(periodo, simple.indexOf(QStringLiteral("15/03/2023"))) << simple.toStdString();
  EXPECT_LT(periodo, simple.indexOf(QStringLiteral("Supplenza breve"))) << simple.toStdString();
  EXPECT_TRUE(simple.mid(periodo).startsWith(QStringLiteral("altro periodo 16/03/2023 31/03/2023 3 18 540")))
      << simple.mid(periodo).toStdString();
  EXPECT_EQ(simple.count(QStringLiteral("altro periodo")), 1);
  int pagesBase = 0;
  const QString base = Stampa(11207, pagesBase, [rossi](TfmzunAnaMultiSelect *ms) {
    Marca(ms, "IACOMID", rossi);
    ms->OkButton()->click();
  });
  EXPECT_TRUE(base.simplified().contains(QStringLiteral("altro periodo 16/03/2023 31/03/2023 3 18 540")))
      << base.toStdString();

  Stampa(11207, pages, [](TfmzunAnaMultiSelect *ms) { ms->CancelButton()->click(); });
  EXPECT_EQ(pages, 0);

  xgvmGlobalVar()->SetParams(QStringLiteral("ZQUP_AnfId"), 20);
  TZqMessageScript script;
  script.Answer(IDOK);
  Stampa(11207, pages, [](TfmzunAnaMultiSelect *ms) {
    ADD_FAILURE() << "the choice shown on an empty list";
    ms->CancelButton()->click();
  });
  EXPECT_EQ(pages, 0);
  EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Niente da stampare!")});
}

// Over the people the wait window counts each person once, on both passes of the renderer; its stop
// ends the report with nothing printed.
TEST_F(CertServizi, TheWaitWindowCountsThePeopleAndItsStopPrintsNothing) {
  struct Conta : TZqWait {
    int passi = 0, massimo = 0;
    bool ferma = false;
    QString operazione;
    void SetOperazione(const QString &o) override {
      operazione = o;
      TZqWait::SetOperazione(o);
    }
    void InitProgressBar(int max) override {
      massimo = max;
      TZqWait::InitProgressBar(max);
    }
    void StepProgressBar() override {
      ++passi;
      if (ferma)
        RequestStop();
      TZqWait::StepProgressBar();
    }
  } attesa;
  struct Ripristina {
    ~Ripristina() { zqSetWait(nullptr); }
  } ripristina;
  zqSetWait(&attesa);
  int pages = 0;
  Stampa(11207, pages, [](TfmzunAnaMultiSelect *ms) { ms->OkButton()->click(); });
  ASSERT_NE(pages, 0);
  EXPECT_EQ(attesa.operazione, QStringLiteral("Dichiarazione dei servizi"));
  EXPECT_EQ(attesa.passi, attesa.massimo);
  EXPECT_GE(attesa.massimo, 2);

  attesa.ferma = true;
  attesa.passi = 0;
  Stampa(11207, pages, [](TfmzunAnaMultiSelect *ms) { ms->OkButton()->click(); });
  EXPECT_EQ(pages, 0);
  EXPECT_EQ(attesa.passi, 1);
}

// The statements are read for several people at once: however the people fall into the reads (one
// each, two and one, all three), each person's part of the document shows her own registrations
// and nobody else's, and the document is the same.
TEST_F(CertServizi, PeopleReadTogetherEachKeepTheirOwnRegistrations) {
  QStringList documenti;
  for (const int perLettura : {1, 2, 200}) {
    SCOPED_TRACE(perLettura);
    dm.PersonePerLettura = perLettura;
    int pages = 0;
    documenti << Stampa(11207, pages, [](TfmzunAnaMultiSelect *ms) { ms->OkButton()->click(); }).simplified();
    ASSERT_NE(pages, 0);
  }
  EXPECT_EQ(documenti[1], documenti[0]);
  EXPECT_EQ(documenti[2], documenti[0]);
  // Each person's part runs from her name to the next person's code. Rossi: the full chair (1080
  // minutes), his second period and his notes; Bianchi: her one period without dates (600 minutes,
  // the month's dates); Verdi: no periods.
  const QStringList parti = documenti[0].split(QRegularExpression(QStringLiteral("\\b\\d{10} ")));
  ASSERT_EQ(parti.size(), 4) << documenti[0].toStdString();
  for (const QString &parte : parti.mid(1)) {
    SCOPED_TRACE(parte.toStdString());
    const bool rossi = parte.startsWith(QStringLiteral("Rossi Mario"));
    const bool bianchi = parte.startsWith(QStringLiteral("Bianchi Anna"));
    EXPECT_TRUE(rossi || bianchi || parte.startsWith(QStringLiteral("Verdi Luca")));
    EXPECT_EQ(parte.contains(QStringLiteral("15/03/2023 3 18 1080")), rossi);
    EXPECT_EQ(parte.contains(QStringLiteral("altro periodo 16/03/2023 31/03/2023 3 18 540")), rossi);
    EXPECT_EQ(parte.contains(QStringLiteral("Supplenza breve")), rossi);
    EXPECT_EQ(parte.contains(QStringLiteral("01/03/2023 31/03/2023 3 18 600 4 26")), bianchi);
  }
}

// ---- the compensation map of March registered by the pay modules (MeseRegistrato.h)

class CertMappa : public StampaCertificati<mesereg::MeseRegistrato> {
protected:
  int Legenda(int cot, const char *month) {
    TZqClientDataSet &l = *dm.cdsLegenda;
    return l.Locate(QStringLiteral("ICOTID"), cot) ? l.FieldByName(QString::fromLatin1(month))->AsInteger() : -1;
  }
};

// Codes of the types: basic pay F and its code 1, the FIS A1, the collaborators C201. March pays
// FERRARESI and GUALANDI basic pay and FIS, VALENTINI as a collaborator.
TEST_F(CertMappa, EachMonthReadsItsCodesAndTheLegendCountsThem) {
  // Another desk's numbering goes on where it was: the map never resets the shared counter.
  Exec(QStringLiteral("ALTER SEQUENCE ZUN_GEN RESTART WITH 41"));
  const int prima = Scalar(QStringLiteral("SELECT GEN_ID(ZUN_GEN, 0) FROM RDB$DATABASE")).toInt();
  QStringList righe;
  int pages = 0;
  const QString text = Stampa(11209, pages, [&righe](TfmzunAnaMultiSelect *ms) {
    TZqClientDataSet *list = ms->List();
    for (list->First(); !list->Eof(); list->Next())
      righe << list->FieldByName(QStringLiteral("QUS_ID"))->AsString();
    ms->OkButton()->click();
  });
  ASSERT_NE(pages, 0);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT GEN_ID(ZUN_GEN, 0) FROM RDB$DATABASE")).toInt(), prima);
  // One row per person and classification, numbered apart.
  righe.sort();
  EXPECT_EQ(righe, (QStringList{"1", "2", "3"}));
  for (const char *part : {"Mappa mensile dei compensi", "FERRARESI MARCO", "F1 A1", "VALENTINI LUISA", "C201",
                           "Legenda", "Stipendio", "Fondo dell'istituzione scolastica", "Collaborazioni"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
  // The renderer passed over the people twice (page count): each counted once.
  EXPECT_EQ(dm.cdsLegenda->RecordCount(), 3);
  EXPECT_EQ(Legenda(registro::kStipendio, "MARZO"), 2);
  EXPECT_EQ(Legenda(registro::kFis, "MARZO"), 2);
  EXPECT_EQ(Legenda(registro::kCollaborazioni, "MARZO"), 1);
  EXPECT_EQ(Legenda(registro::kStipendio, "APRILE"), 0);
  dm.cdsLegenda->First();
  EXPECT_EQ(dm.cdsLegenda->FieldByName(QStringLiteral("PREFISSO"))->AsString(), QStringLiteral("F"));
}

// The rows marked in the window are the rows printed and counted, known by their numbers.
TEST_F(CertMappa, OnlyTheChosenRowsPrintAndCount) {
  int pages = 0;
  const QString text = Stampa(11209, pages, [](TfmzunAnaMultiSelect *ms) {
    Marca(ms, "IACOMID", mesereg::kGualandi);
    ms->OkButton()->click();
  });
  ASSERT_NE(pages, 0);
  EXPECT_TRUE(text.contains(QStringLiteral("GUALANDI ELENA"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("FERRARESI"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("C201"))) << text.toStdString();
  EXPECT_EQ(dm.cdsLegenda->RecordCount(), 2);
  EXPECT_EQ(Legenda(registro::kStipendio, "MARZO"), 1);
  EXPECT_EQ(Legenda(registro::kFis, "MARZO"), 1);
}

// A person revisited shows her months again and counts nothing more.
TEST_F(CertMappa, ARowMetAgainIsNotCountedAgain) {
  TfmzunAnaMultiSelect form;
  dm.xrfQus->OnBeforeSelectForm(*dm.xrfQus, &form);
  TZqClientDataSet &list = *form.List();
  ASSERT_TRUE(list.Locate(QStringLiteral("IACOMID"), mesereg::kFerraresi));
  dm.ApriQus(list);
  EXPECT_EQ(dm.cdsQus->FieldByName(QStringLiteral("MARZO"))->AsString(), QStringLiteral("F1 A1"));
  EXPECT_TRUE(dm.cdsQus->FieldByName(QStringLiteral("APRILE"))->AsString().isEmpty());
  ASSERT_TRUE(list.Locate(QStringLiteral("IACOMID"), mesereg::kValentini));
  dm.ApriQus(list);
  EXPECT_EQ(dm.cdsQus->FieldByName(QStringLiteral("MARZO"))->AsString(), QStringLiteral("C201"));
  ASSERT_TRUE(list.Locate(QStringLiteral("IACOMID"), mesereg::kFerraresi));
  dm.ApriQus(list);
  EXPECT_EQ(dm.cdsQus->FieldByName(QStringLiteral("MARZO"))->AsString(), QStringLiteral("F1 A1"));
  EXPECT_EQ(Legenda(registro::kStipendio, "MARZO"), 1);
  EXPECT_EQ(Legenda(registro::kFis, "MARZO"), 1);
  EXPECT_EQ(Legenda(registro::kCollaborazioni, "MARZO"), 1);
  // A new map starts the legend again.
  TfmzunAnaMultiSelect again;
  dm.xrfQus->OnBeforeSelectForm(*dm.xrfQus, &again);
  EXPECT_TRUE(dm.cdsLegenda->IsEmpty());
}

} // namespace

} // namespace cert_servizi_test

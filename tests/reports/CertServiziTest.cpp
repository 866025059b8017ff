// The service statements and the monthly compensation map on March 2025
// registered by the pay modules (MeseRegistrato.h), with GUALANDI's April as
// the office keeps it: her basic-pay variation typed with its items and notes,
// her two service periods typed in its "Periodi" window with their strike
// days, and the month computed and registered by the payslip run, which copies
// items, periods, absences and notes into the register. Figures worked out by
// hand:
//   April's items: salary 1,500.00 + vacancy allowance 100.00, IIS 300.00,
//   13th month 200.00 on salary, 50.00 on IIS and 20.00 of the third kind,
//   holidays 80.00 for 4 days, extra hours 40.00 and substitution hours 30.00.
//   Her first period is a full chair of 24 weekly hours (primary teacher,
//   qualification code 2) from 1 to 15 April, 24 x 60 = 1,440 minutes, with
//   120 extra and 60 substitution minutes; then 540 minutes a week from 16 to
//   30 April, in three periods since a strike covers its whole period: 16
//   April one strike day, 17 and 18 April two, 19 to 30 April none. Strike
//   days of the month 1 + 2 = 3.
//   March, registered from the salary data alone: GUALANDI's salary 1,500.00;
//   FERRARESI's one period of the whole month, a full chair of 18 hours of a
//   lower secondary teacher (code 3), 18 x 60 = 1,080 minutes.
#include "MeseRegistrato.h"
#include "RegistroMese.h"
#include "RptTestSupport.h"
#include "TestMoney.h"
#include "ZqDataSet.h"
#include "ZqMessages.h"
#include "ZqParams.h"
#include "ZqRptFR.h"
#include "ZqWait.h"
#include "zunFMultiSelect.h"
#include "zunMRptCert.h"

#include <QApplication>
#include <QDate>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace cert_servizi_test {

using paveno::test::Money;

namespace {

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

class CertServizi : public StampaCertificati<mesereg::MeseRegistrato> {
protected:
  void SetUp() override {
    StampaCertificati::SetUp();
    if (HasFatalFailure())
      return;
    using namespace registro;
    const int varm = VariazioneStipendio(mesereg::kGualandi, 4,
                                         {{10001, "1500"},
                                          {10049, "100"},
                                          {10002, "300"},
                                          {10011, "200"},
                                          {10012, "50"},
                                          {10014, "20"},
                                          {10015, "80"},
                                          {10004, "40"},
                                          {10025, "30"}},
                                         {}, mesereg::kAnno, false, QStringLiteral("Supplenza breve"), 4);
    // A strike day reduces the pay of a whole period: the window wants each strike a period of its own.
    PeriodoVariazione(varm, {QDate(2025, 4, 1), QDate(2025, 4, 15), 2, 24, 1440, true, 120, 60, {}});
    PeriodoVariazione(varm, {QDate(2025, 4, 16), QDate(2025, 4, 16), 2, 24, 540, false, 0, 0, {{kSciopero, 1}}});
    PeriodoVariazione(varm, {QDate(2025, 4, 17), QDate(2025, 4, 18), 2, 24, 540, false, 0, 0, {{kSciopero, 2}}});
    PeriodoVariazione(varm, {QDate(2025, 4, 19), QDate(2025, 4, 30), 2, 24, 540, false, 0, 0, {}});
    Registro::Registra(mesereg::kGualandi, 4, varm, false);
  }

  // The statement of one person as the report reaches her, for the report named; `mese` the
  // registration of that month made current.
  void Prepara(TZqfrDBDataSet *report, int acom, int mese) {
    TfmzunAnaMultiSelect form;
    report->OnBeforeSelectForm(*report, &form);
    ASSERT_FALSE(form.SelectionCancelled());
    TZqClientDataSet &list = *form.List();
    ASSERT_TRUE(list.Locate(QStringLiteral("IACOMID"), acom));
    dm.ApriEPre(list);
    ASSERT_TRUE(dm.cdsEPre->Locate(QStringLiteral("IMESID"), mese));
  }
  Currency cur(const char *field) { return dm.cdsEPre->FieldByName(QString::fromLatin1(field))->AsCurrency(); }
  QVariant val(TZqClientDataSet &ds, const char *field) { return ds.FieldByName(QString::fromLatin1(field))->Value(); }

  static constexpr int kSciopero = 901; // the strike absence type, by the day
};

// Each variant of the statement adds an item to its own field, or to none; March's registration
// has its own figures beside April's.
TEST_F(CertServizi, TheItemsGoToTheFieldsOfEachVariant) {
  struct Caso {
    const char *nome;
    TZqfrDBDataSet *TdmZunRptCert::*report;
    const char *stipendio, *iis, *tredicesima, *iisTredicesima, *stipendioMarzo;
  } casi[] = {
      {"with the pay items", &TdmZunRptCert::xrfEPreVoci, "1600", "300", "200", "50", "1500"},
      // Without them, the whole 13th month (the three kinds) is one figure.
      {"hours and 13th month", &TdmZunRptCert::xrfEPre, "0", "0", "270", "0", "0"},
  };
  for (const Caso &c : casi) {
    SCOPED_TRACE(c.nome);
    Prepara(dm.*c.report, mesereg::kGualandi, 4);
    ASSERT_EQ(dm.cdsEPre->RecordCount(), 2); // March and April; the FIS registration is not fundamental
    EXPECT_EQ(cur("STIPENDIO"), Money(c.stipendio));
    EXPECT_EQ(cur("IIS"), Money(c.iis));
    EXPECT_EQ(cur("TREDICESIMA"), Money(c.tredicesima));
    EXPECT_EQ(cur("IISTREDICESIMA"), Money(c.iisTredicesima));
    EXPECT_EQ(cur("FERIE"), Money("80"));
    EXPECT_EQ(cur("IMP_ORE_ECCEDENTI"), Money("40"));
    EXPECT_EQ(cur("IMP_ORE_SOST"), Money("30"));
    EXPECT_DOUBLE_EQ(dm.cdsEPre->FieldByName(QStringLiteral("GIORNI_FERIE"))->AsFloat(), 4);
    ASSERT_TRUE(dm.cdsEPre->Locate(QStringLiteral("IMESID"), 3));
    EXPECT_EQ(cur("STIPENDIO"), Money(c.stipendioMarzo));
    EXPECT_EQ(cur("TREDICESIMA"), Money("0"));
    EXPECT_EQ(cur("FERIE"), Money("0"));
    EXPECT_DOUBLE_EQ(dm.cdsEPre->FieldByName(QStringLiteral("GIORNI_FERIE"))->AsFloat(), 0);
  }
}

// The first period fills the registration's row (a full chair serves its planned hours), the
// others are the registration's further periods; its absences are the sum over its periods,
// each period showing its own. A month registered from the salary data alone has the one
// period the run wrote, of the whole month.
TEST_F(CertServizi, TheFirstPeriodFillsTheRowAndTheOthersFollow) {
  TZqClientDataSet &r = *dm.cdsEPre;
  Prepara(dm.xrfEPre, mesereg::kGualandi, 4);
  EXPECT_EQ(val(r, "OreServizio").toInt(), 1440);
  EXPECT_EQ(val(r, "OrePreviste").toInt(), 24);
  EXPECT_EQ(val(r, "Dal").toDate(), QDate(2025, 4, 1));
  EXPECT_EQ(val(r, "Al").toDate(), QDate(2025, 4, 15));
  EXPECT_EQ(val(r, "Ore_eccedenti").toInt(), 120);
  EXPECT_EQ(val(r, "Ore_sostituzione").toInt(), 60);
  EXPECT_EQ(val(r, "Codice_Qualifica").toInt(), 2);
  EXPECT_DOUBLE_EQ(val(r, "Sciopero_GG").toDouble(), 3); // 1 + 2
  EXPECT_EQ(val(r, "COD_LIQUIDAZIONE").toInt(), 1);
  // The others in date order, each with its own strike days.
  TZqClientDataSet &altri = *dm.cdsEPrePeriodi;
  ASSERT_EQ(altri.RecordCount(), 3);
  const struct {
    QDate dal, al;
    double sciopero;
  } periodi[] = {{QDate(2025, 4, 16), QDate(2025, 4, 16), 1},
                 {QDate(2025, 4, 17), QDate(2025, 4, 18), 2},
                 {QDate(2025, 4, 19), QDate(2025, 4, 30), 0}};
  altri.First();
  for (const auto &p : periodi) {
    SCOPED_TRACE(p.dal.toString(Qt::ISODate).toStdString());
    EXPECT_EQ(val(altri, "DVAPEDAL").toDate(), p.dal);
    EXPECT_EQ(val(altri, "DVAPEAL").toDate(), p.al);
    EXPECT_EQ(val(altri, "IVAPEORESERVIZIO").toInt(), 540);
    EXPECT_DOUBLE_EQ(val(altri, "SCIOPERO_GG").toDouble(), p.sciopero);
    altri.Next();
  }
  // Only the registrations with notes.
  ASSERT_EQ(dm.cdsEpreNote->RecordCount(), 1);
  EXPECT_EQ(val(*dm.cdsEpreNote, "BREGSNOTE").toString(), QStringLiteral("Supplenza breve"));
  EXPECT_EQ(val(*dm.cdsEpreNote, "IMESID").toInt(), 4);

  Prepara(dm.xrfEPre, mesereg::kFerraresi, 3);
  EXPECT_EQ(r.RecordCount(), 1);
  EXPECT_EQ(val(r, "Dal").toDate(), QDate(2025, 3, 1));
  EXPECT_EQ(val(r, "Al").toDate(), QDate(2025, 3, 31));
  EXPECT_EQ(val(r, "OrePreviste").toInt(), 18);
  EXPECT_EQ(val(r, "OreServizio").toInt(), 1080);
  EXPECT_EQ(val(r, "Codice_Qualifica").toInt(), 3);
  EXPECT_DOUBLE_EQ(val(r, "Sciopero_GG").toDouble(), 0);
  EXPECT_EQ(dm.cdsEPrePeriodi->RecordCount(), 0);
  EXPECT_EQ(dm.cdsEpreNote->RecordCount(), 0);
}

// Rows that an older archive brought in through the import check can hold but the payslip run
// never writes (it copies the holiday days with their item and stores a dated period at least):
// holiday days left on the month's variation alone, a period without dates, a registration
// without periods. The registered months are made into such an archive row by row.
TEST_F(CertServizi, AnImportedArchivesRowsStillFillTheStatement) {
  TZqClientDataSet &r = *dm.cdsEPre;
  const auto registrazione = [](int acom, int mese) {
    return Scalar(QStringLiteral("SELECT IREGSID FROM TREGS_REGISTROSTIP WHERE IACOMID = %1 AND IMESID = %2 AND "
                                 "ICOTID = %3")
                      .arg(acom)
                      .arg(mese)
                      .arg(registro::kStipendio))
        .toInt();
  };
  // Holiday days: the variation of April holds 4; those copied with the item, when there are any, win.
  const int aprile = registrazione(mesereg::kGualandi, 4);
  for (const auto &[copiati, attesi] : {std::pair{0, 4.0}, std::pair{3, 3.0}}) {
    SCOPED_TRACE(copiati);
    Exec(QStringLiteral("UPDATE TVACR_VARCOMPRIGHE SET FVACRGIORNIFERIE = %1 WHERE IREGSID = %2 AND ICOMRID = 10015")
             .arg(copiati)
             .arg(aprile));
    Prepara(dm.xrfEPre, mesereg::kGualandi, 4);
    EXPECT_EQ(cur("FERIE"), Money("80"));
    EXPECT_DOUBLE_EQ(val(r, "GIORNI_FERIE").toDouble(), attesi);
  }

  // FERRARESI's one period of March without dates shows the registration's month.
  const int marzo = registrazione(mesereg::kFerraresi, 3);
  Exec(QStringLiteral("UPDATE TVAPE_PERIODIVAR SET DVAPEDAL = NULL, DVAPEAL = NULL WHERE IREGSID = %1").arg(marzo));
  Prepara(dm.xrfEPre, mesereg::kFerraresi, 3);
  EXPECT_EQ(val(r, "Dal").toDate(), QDate(2025, 3, 1));
  EXPECT_EQ(val(r, "Al").toDate(), QDate(2025, 3, 31));
  EXPECT_EQ(val(r, "OreServizio").toInt(), 1080);
  EXPECT_EQ(dm.cdsEPrePeriodi->RecordCount(), 0);

  // Without periods the registration's row keeps its items and leaves the service empty.
  Exec(QStringLiteral("DELETE FROM TVARD_RIDUZIONIVAR WHERE IVAPEID IN (SELECT IVAPEID FROM TVAPE_PERIODIVAR WHERE "
                      "IREGSID = %1)")
           .arg(marzo));
  Exec(QStringLiteral("DELETE FROM TVAPE_PERIODIVAR WHERE IREGSID = %1").arg(marzo));
  Prepara(dm.xrfEPreVoci, mesereg::kFerraresi, 3);
  EXPECT_EQ(cur("STIPENDIO"), Money("1950"));
  EXPECT_TRUE(val(r, "OreServizio").isNull());
  EXPECT_TRUE(val(r, "Dal").isNull());
  EXPECT_TRUE(val(r, "Codice_Qualifica").isNull());
  EXPECT_EQ(dm.cdsEPrePeriodi->RecordCount(), 0);
}

// From the report tree: the chosen person only, with the figures, periods and notes; a cancelled
// choice prints nothing, a year without registrations says so.
TEST_F(CertServizi, TheStatementPrintsTheChosenPerson) {
  int pages = 0;
  const QString text = Stampa(11208, pages, [](TfmzunAnaMultiSelect *ms) {
    Marca(ms, "IACOMID", mesereg::kGualandi);
    ms->OkButton()->click();
  });
  ASSERT_NE(pages, 0);
  for (const char *part : {"Dichiarazione dei servizi con le voci", "GUALANDI ELENA", "Aprile", "01/04/2025",
                           "15/04/2025", "1440", "1.600,00", "300,00", "200,00", "80,00", "Supplenza breve"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("FERRARESI"))) << text.toStdString();
  // The further periods print under their registration, before the notes: from 16 April, qualification 2,
  // 24 hours, 540 minutes.
  const QString simple = text.simplified();
  const int periodo = simple.indexOf(QStringLiteral("altro periodo 16/04/2025 16/04/2025"));
  EXPECT_GT(periodo, simple.indexOf(QStringLiteral("15/04/2025"))) << simple.toStdString();
  EXPECT_LT(periodo, simple.indexOf(QStringLiteral("Supplenza breve"))) << simple.toStdString();
  EXPECT_TRUE(simple.mid(periodo).startsWith(QStringLiteral("altro periodo 16/04/2025 16/04/2025 2 24 540")))
      << simple.mid(periodo).toStdString();
  EXPECT_TRUE(simple.contains(QStringLiteral("altro periodo 19/04/2025 30/04/2025 2 24 540"))) << simple.toStdString();
  EXPECT_EQ(simple.count(QStringLiteral("altro periodo")), 3);
  int pagesBase = 0;
  const QString base = Stampa(11207, pagesBase, [](TfmzunAnaMultiSelect *ms) {
    Marca(ms, "IACOMID", mesereg::kGualandi);
    ms->OkButton()->click();
  });
  EXPECT_TRUE(base.simplified().contains(QStringLiteral("altro periodo 17/04/2025 18/04/2025 2 24 540")))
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

// Over the people (FERRARESI and GUALANDI have basic pay) the wait window counts each person once,
// on both passes of the renderer; its stop ends the report with nothing printed.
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
  EXPECT_EQ(attesa.massimo, 2);
  EXPECT_EQ(attesa.passi, 2);

  attesa.ferma = true;
  attesa.passi = 0;
  Stampa(11207, pages, [](TfmzunAnaMultiSelect *ms) { ms->OkButton()->click(); });
  EXPECT_EQ(pages, 0);
  EXPECT_EQ(attesa.passi, 1);
}

// The statements are read for several people at once: however the people fall into the reads (one
// each, both together), each person's part of the document shows her own registrations and nobody
// else's, and the document is the same.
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
  // Each person's part runs from her name to the next person's code. FERRARESI: March's one
  // whole-month period of 18 hours; GUALANDI: April's full chair, her strike periods and her note.
  const QStringList parti = documenti[0].split(QRegularExpression(QStringLiteral("\\b\\d{10} ")));
  ASSERT_EQ(parti.size(), 3) << documenti[0].toStdString();
  for (const QString &parte : parti.mid(1)) {
    SCOPED_TRACE(parte.toStdString());
    const bool ferraresi = parte.startsWith(QStringLiteral("FERRARESI MARCO"));
    const bool gualandi = parte.startsWith(QStringLiteral("GUALANDI ELENA"));
    EXPECT_TRUE(ferraresi || gualandi);
    EXPECT_EQ(parte.contains(QStringLiteral("Marzo 1 01/03/2025 31/03/2025 3 18 1080")), ferraresi);
    EXPECT_EQ(parte.contains(QStringLiteral("Aprile 1 01/04/2025 15/04/2025 2 24 1440")), gualandi);
    EXPECT_EQ(parte.contains(QStringLiteral("altro periodo 17/04/2025 18/04/2025 2 24 540")), gualandi);
    EXPECT_EQ(parte.contains(QStringLiteral("Supplenza breve")), gualandi);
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

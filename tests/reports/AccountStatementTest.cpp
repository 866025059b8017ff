// The withholding-tax certificate and the account statements printed from a
// March registered by the payslip run: the wizards answered as the office
// does, the people picked in the selection window, and the PDF read back.
//
// Mario is paid two variations of the school fund in March, 1,000.00 on
// project A01 and 500.00 on A03, with a May variation of 300.00 on A01 still
// to be paid. As a tenured teacher at 43 % each variation gives (figures of
// the variation-draft tests, worked there from the rates):
//   1,000.00: pension 8.80 % = 88.00 + Fondo credito 0.35 % = 3.50 withheld
//     (91.50), IRPEF (1,000.00 - 91.50) x 43 % = 390.655 -> 390.66, net
//     517.84; charged pension 24.20 % = 242.00 and IRAP 8.50 % = 85.00
//     (327.00), cost 1,327.00;
//   500.00: 44.00 + 1.75 = 45.75 withheld, IRPEF 454.25 x 43 % = 195.3275 ->
//     195.33, net 258.92; charged 121.00 + 42.50 = 163.50, cost 663.50.
#include "PavenoTest.h"
#include "RegistroMese.h"
#include "RptTestSupport.h"
#include "TypeInto.h"
#include "ZqCurrency.h"
#include "ZqDBLookupEdit.h"
#include "ZqDataSet.h"
#include "ZqDateEdit.h"
#include "ZqMessages.h"
#include "ZqParams.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqRptFR.h"
#include "ZqWait.h"
#include "ZunUUtil.h"
#include "mevCQueryText.h"
#include "zunFAggVert.h"
#include "zunFMultiSelect.h"
#include "zunFWizInd.h"
#include "zunMAccCalcola.h"
#include "zunMCedolini.h"
#include "zunRAggVert.h"
#include "zunRRegsVert.h"
#include "zunRVaac.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <type_traits>

namespace account_statement_test {

using namespace Qt::StringLiterals;

namespace {

constexpr int kFis = 101;
constexpr int kMario = 1000001;
constexpr int kA01 = 1000200;
constexpr int kA03 = 1000201;
constexpr int kRac = 11080, kEcp = 11081, kEci = 11082, kEcf = 11083, kEcfMat = 11084;

void Exec(const QString &sql) {
  TZqQuery q;
  q.SetSQL(sql);
  q.Exec();
}

QVariant Scalar(const QString &sql) {
  TZqQuery q;
  q.SetSQL(sql);
  q.Exec();
  return q.Next() ? q.Value(0) : QVariant();
}

void CaricaLayout(TdmZqRptFR &rpt, int id) {
  ASSERT_TRUE(rpttest::WriteSourceLayout(rpt, id));
}

// The answers still waiting belong to the running test: they die with it.
std::unique_ptr<QObject> g_risposte;

// The next visible window of that class, answered as soon as it shows.
template <typename W> void Rispondi(std::function<void(W *)> answer, int tries = 250) {
  QTimer::singleShot(tries == 250 ? 0 : 20, g_risposte.get(), [answer, tries] {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *win = qobject_cast<W *>(w); win && win->isVisible()) {
        answer(win);
        return;
      }
    if (tries > 0)
      Rispondi<W>(answer, tries - 1);
  });
}

void Digita(TZqDBLookupEdit *edit, const QString &code) {
  edit->TypeText(code);
  edit->UpdateRecord();
}

void ConfermaSelezione() {
  Rispondi<TfmzunMultiSelect>([](TfmzunMultiSelect *w) { w->OkButton()->click(); });
}

// The months typed in the wizard, the compensation left empty.
void Periodo(TfmzunWizInd *w, const char *da, const char *a) {
  w->frZunVaac->acResetExecute();
  if (*da)
    Digita(w->frZunVaac->xdlMese, QString::fromLatin1(da));
  if (*a)
    Digita(w->frZunVaac->xdlMeseA, QString::fromLatin1(a));
}

class AccountStatement : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (HasFatalFailure())
      return;
    // The demo school's year, as the program opens it.
    QueryTextCorrente()->Clear();
    QueryTextCorrente()->LoadSourceFolder(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/sql"));
    TZqParamManager *params = xgvmGlobalVar();
    params->SetParams(u"ZQUP_DwgId"_s, 1000000);
    params->SetParams(u"ZQUP_AnfId"_s, 56);
    params->SetParams(u"ZQUP_AnsId"_s, 55);
    AnnoFinanziarioCorrente->SetParams(params);
    AnnoScolasticoCorrente->SetParams(params);
    TZunUtil::ChangeAnno();
    g_risposte = std::make_unique<QObject>();
    zunRegisterMultiSelectForms();
    TfrZunRegsVert::Register();
    for (const char *table : {"TVACR_VARCOMPRIGHE", "TVARM_VARIAZIONI", "TLUP_PARAMLUL"})
      Exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
    acc = new TdmZunAccCalcola();
    module = new TdmZunCedolini();
    rpt = new TdmZqRptFR();
    rpt->AddReportModule(module);
    for (int id : {11000, kRac, kEcp, kEci, kEcf, kEcfMat})
      CaricaLayout(*rpt, id);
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
    Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET ITNOID = %2, FACOMALIQUOTAMAX = %3, FACOMINPS = 0, "
                        "FACOMIRAP = 8.5, FACOMINAIL = 0, IACOMSOGGENPALS = 0, FACOMIMPINPSALTRI = 0, "
                        "IACOMSCAINPDAP = 0 WHERE IACOMID = %1")
             .arg(kMario)
             .arg(TipoNomina())
             .arg(AliquotaMassima()));
    Variazione(4100950, 3, kA01, 1000);
    Variazione(4100951, 3, kA03, 500);
    Variazione(4100952, 5, kA01, 300);
    AltreVariazioni();
    // March is paid by the run; May waits for its own.
    ConfermaSelezione();
    TZqMessageScript script;
    ASSERT_EQ(rpt->ExportReportToPdf(11000, m_pdf.filePath(u"cedolini.pdf"_s)), 1)
        << script.Asked().join(u" | "_s).toStdString();
    ASSERT_EQ(Scalar(u"SELECT COUNT(*) FROM TVARM_VARIAZIONI WHERE IMESID = 3 AND IREGSID IS NULL"_s).toInt(), 0);
  }
  void TearDown() override {
    delete rpt;
    delete module;
    delete acc;
    g_risposte.reset();
    zunUnregisterMultiSelectForms();
    TZunUtil::FreeCalcolaAnno();
    DbTest::TearDown();
  }
  // Mario's appointment and IRPEF rate, as the office set them before the run.
  virtual int TipoNomina() const { return 1; }
  // Variations a fixture adds to March before the run.
  virtual void AltreVariazioni() {}
  virtual int AliquotaMassima() const { return 43; }

  void Variazione(int id, int month, int project, int amount) {
    Exec(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, IVARMGIORNI, "
                        "IVARMRIRPID, LVARMCHIUSURA, LVARMPARTTIME, LVARMSPLITPAY, LVARMMODMANUALE, LVARMPREPARATA, "
                        "FVARMTOTALELORDO, FVARMTOTALENETTO, IVPROID) VALUES (%1, %2, 56, %3, %4, 0, 3, 0, 0, 0, 0, "
                        "0, %5, %5, %6)")
             .arg(id)
             .arg(kMario)
             .arg(month)
             .arg(kFis)
             .arg(amount)
             .arg(project));
    Exec(QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IVARMID, ICOMRID, IVACRUSERCODE, FVACRLORDO, "
                        "FVACRIMPONIBILE, LVACRASSOGGETTATO, LVACRACCONTO, IVACRORE) VALUES (%1, %1, 1, 1, %2, %2, 1, "
                        "0, 0)")
             .arg(id)
             .arg(amount));
  }

  // The report printed with its wizard (of class W) answered by `answer`; the PDF's pages, none when nothing printed.
  template <typename W = TfmzunWizInd>
  QStringList Stampa(int report, std::type_identity_t<std::function<void(W *)>> answer, bool selezione = true) {
    Rispondi<W>([answer, selezione](W *w) {
      answer(w);
      if (w->isVisible())
        w->reject();
      if (selezione)
        ConfermaSelezione();
    });
    const QString file = m_pdf.filePath(u"estratto.pdf"_s);
    QFile::remove(file);
    pagine = rpt->ExportReportToPdf(report, file);
    QStringList pages = QFile::exists(file) ? rpttest::PdfPages(file) : QStringList();
    // The PDF text gives "fi" as its ligature.
    for (QString &p : pages)
      p.replace(QChar(0xFB01), u"fi"_s);
    return pages;
  }

  int pagine = 0;
  QTemporaryDir m_pdf;
  TdmZunAccCalcola *acc = nullptr;
  TdmZunCedolini *module = nullptr;
  TdmZqRptFR *rpt = nullptr;
};

// ---- account statement per person

// March to April, no compensation type: both March variations with their withholdings by kind and cost,
// and the totals 1,500.00 gross, 91.50 + 45.75 = 137.25 of contributions, 390.66 + 195.33 = 585.99 of taxes,
// 517.84 + 258.92 = 776.76 net, 327.00 + 163.50 = 490.50 charged and 1,327.00 + 663.50 = 1,990.50 spent.
// May is not paid: not on the statement.
TEST_F(AccountStatement, PerPersonGivesEachRegisteredVariationWithItsCost) {
  bool okSenzaCompenso = false;
  const QString text = Stampa(kEci, [&](TfmzunWizInd *w) {
                         EXPECT_EQ(w->windowTitle(), u"Estratti conto"_s);
                         Periodo(w, "3", "4");
                         okSenzaCompenso = w->OkButton()->isEnabled();
                         w->OkButton()->click();
                       }).join(u"\f"_s);
  EXPECT_TRUE(okSenzaCompenso);
  for (const char *figure :
       {"periodo da Marzo a Aprile", "1.000,00", "91,50", "390,66", "517,84", "327,00", "1.327,00", "500,00", "45,75",
        "195,33", "258,92", "163,50", "663,50", "1.500,00", "137,25", "585,99", "776,76", "490,50", "1.990,50"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(figure))) << figure << "\n" << text.toStdString();
  EXPECT_FALSE(text.contains(u"300,00"_s)) << text.toStdString();
}

// The wait window counts the people; its stop ends the report with nothing printed.
TEST_F(AccountStatement, AStopInTheWaitWindowPrintsNothing) {
  struct Ferma : TZqWait {
    int passi = 0;
    void StepProgressBar() override {
      ++passi;
      RequestStop();
      TZqWait::StepProgressBar();
    }
  } ferma;
  struct Ripristina {
    ~Ripristina() { zqSetWait(nullptr); }
  } ripristina;
  zqSetWait(&ferma);
  const QStringList pages = Stampa(kEci, [](TfmzunWizInd *w) {
    Periodo(w, "", "");
    w->OkButton()->click();
  });
  EXPECT_TRUE(pages.isEmpty());
  EXPECT_NE(pagine, 1);
  EXPECT_EQ(ferma.passi, 1);
  EXPECT_EQ(ferma.Operation(), u"Estratti conto"_s);
}

// ---- account statement per project

// No selection of people: every project with variations in the period, each on its page with only its own
// variations: A01 the 1,000.00 (cost 1,327.00), A03 the 500.00 (cost 663.50).
TEST_F(AccountStatement, PerProjectListsThePersonUnderEachProjectWithThatProjectOnly) {
  bool selezioneMostrata = false;
  Rispondi<TfmzunMultiSelect>([&selezioneMostrata](TfmzunMultiSelect *s) {
    selezioneMostrata = true;
    s->CancelButton()->click();
  });
  const QStringList pages = Stampa(
      kEcp,
      [](TfmzunWizInd *w) {
        Periodo(w, "", "");
        w->OkButton()->click();
      },
      false);
  EXPECT_FALSE(selezioneMostrata);
  const auto pagina = [&pages](const QString &progetto) {
    for (const QString &p : pages)
      if (p.contains(progetto))
        return p;
    return QString();
  };
  const QString a01 = pagina(u"Progetto A01"_s), a03 = pagina(u"Progetto A03"_s);
  ASSERT_FALSE(a01.isEmpty()) << pages.join(u"\f"_s).toStdString();
  ASSERT_FALSE(a03.isEmpty()) << pages.join(u"\f"_s).toStdString();
  EXPECT_TRUE(a01.contains(u"1.327,00"_s)) << a01.toStdString();
  EXPECT_TRUE(a01.contains(u"517,84"_s)) << a01.toStdString();
  EXPECT_FALSE(a01.contains(u"663,50"_s)) << a01.toStdString();
  EXPECT_TRUE(a03.contains(u"663,50"_s)) << a03.toStdString();
  EXPECT_TRUE(a03.contains(u"258,92"_s)) << a03.toStdString();
  EXPECT_FALSE(a03.contains(u"1.327,00"_s)) << a03.toStdString();
  EXPECT_TRUE(a01.contains(u"Periodo da GENNAIO a DICEMBRE"_s, Qt::CaseInsensitive)) << a01.toStdString();
}

// A second March variation on A01, 200.00 with a note: 17.60 + 0.70 = 18.30 withheld, IRPEF
// (200.00 - 18.30) x 43 % = 78.131 -> 78.13, net 103.57; charged 48.40 + 17.00 = 65.40, cost 265.40.
// Under A01 Mario costs 1,327.00 + 265.40 = 1,592.40 (gross 1,200.00, net 621.41), each variation on
// its own line under him; the note prints only when "Visualizza note" is ticked.
class ProjectStatement : public AccountStatement {
protected:
  void AltreVariazioni() override {
    Variazione(4100953, 3, kA01, 200);
    Exec(u"UPDATE TVARM_VARIAZIONI SET SVARMNOTE = 'Corso di recupero' WHERE IVARMID = 4100953"_s);
  }
  QString Progetto(bool note, const QString &progetto) {
    const QStringList pages = Stampa(
        kEcp,
        [note](TfmzunWizInd *w) {
          Periodo(w, "", "");
          auto *cb = w->findChild<QCheckBox *>(u"cbNote"_s);
          EXPECT_TRUE(cb && cb->isVisible());
          if (cb)
            cb->setChecked(note);
          w->OkButton()->click();
        },
        false);
    for (const QString &p : pages)
      if (p.contains(progetto))
        return p.simplified();
    return pages.join(u"\f"_s);
  }
};

TEST_F(ProjectStatement, EachVariationPrintsUnderThePersonWithItsOwnFigures) {
  const QString a01 = Progetto(true, u"Progetto A01"_s);
  const int persona = a01.indexOf(u"1.200,00"_s);
  ASSERT_GE(persona, 0) << a01.toStdString();
  // The person's line: gross, withheld (91.50 + 390.66 + 18.30 + 78.13), net, charged, cost.
  EXPECT_TRUE(a01.mid(persona).startsWith(u"1.200,00 578,59 621,41 392,40 1.592,40"_s)) << a01.toStdString();
  const int prima = a01.indexOf(u"1.000,00 482,16 517,84 327,00 1.327,00"_s);
  const int seconda = a01.indexOf(u"200,00 96,43 103,57 65,40 265,40"_s);
  const int totale = a01.indexOf(u"Totale progetto"_s);
  EXPECT_GT(prima, persona) << a01.toStdString();
  EXPECT_GT(seconda, persona) << a01.toStdString();
  EXPECT_LT(std::max(prima, seconda), totale) << a01.toStdString();
  EXPECT_EQ(a01.count(u"Marzo"_s, Qt::CaseInsensitive), 2) << a01.toStdString();
  EXPECT_TRUE(a01.contains(u"Note: Corso di recupero"_s)) << a01.toStdString();
  // The project total counts each person once, not their variations again.
  EXPECT_TRUE(a01.mid(totale).startsWith(u"Totale progetto 1.200,00 578,59 621,41 392,40 1.592,40"_s))
      << a01.toStdString();
  // A03 lists only its own variation.
  const QString a03 = Progetto(false, u"Progetto A03"_s);
  EXPECT_TRUE(a03.contains(u"500,00 241,08 258,92 163,50 663,50"_s)) << a03.toStdString();
  EXPECT_FALSE(a03.contains(u"265,40"_s)) << a03.toStdString();
  EXPECT_FALSE(Progetto(false, u"Progetto A01"_s).contains(u"Corso di recupero"_s));
}

// A period with nothing registered: "Niente da stampare!" and no PDF.
TEST_F(AccountStatement, PerProjectWithNothingInThePeriodPrintsNothing) {
  TZqMessageScript script;
  const QStringList pages = Stampa(
      kEcp,
      [](TfmzunWizInd *w) {
        Periodo(w, "6", "7");
        w->OkButton()->click();
      },
      false);
  EXPECT_TRUE(pages.isEmpty());
  EXPECT_NE(pagine, 1);
  EXPECT_TRUE(script.Asked().contains(u"Niente da stampare!"_s)) << script.Asked().join(u" | "_s).toStdString();
}

TEST_F(AccountStatement, ACancelledWizardPrintsNothing) {
  bool selezioneMostrata = false;
  Rispondi<TfmzunWizInd>([&selezioneMostrata](TfmzunWizInd *w) {
    w->CancelButton()->click();
    Rispondi<TfmzunMultiSelect>([&selezioneMostrata](TfmzunMultiSelect *s) {
      selezioneMostrata = true;
      s->CancelButton()->click();
    });
  });
  const QString file = m_pdf.filePath(u"annullato.pdf"_s);
  EXPECT_NE(rpt->ExportReportToPdf(kEci, file), 1);
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_FALSE(selezioneMostrata);
}

// ---- withholding-tax certificate

// Mario as a self-employed worker withheld 23 % on account: no contribution lowers the IRPEF taxable,
// so each sum paid is taxed whole, 1,000.00 and 500.00 (1,500.00 in all) at 23.00 %: withheld 230.00
// and 115.00 (345.00), paid net 770.00 and 385.00 (1,155.00).
class WithholdingCertificate : public AccountStatement {
protected:
  int TipoNomina() const override { return 10; }
  int AliquotaMassima() const override { return 23; }
  QString Certificato() {
    return Stampa<TfmzunWizRac>(kRac,
                                [](TfmzunWizRac *w) {
                                  Periodo(w, "", "");
                                  w->edData->setDate(QDate(2025, 4, 16));
                                  w->OkButton()->click();
                                })
        .join(u"\f"_s);
  }
};

TEST_F(WithholdingCertificate, ListsEachSumPaidWithItsTaxableAndRate) {
  Exec(u"UPDATE TPACO_PARCOMPENSI SET IPACOF24EP = 0 WHERE IANFID = 56"_s);
  const QString text = Certificato();
  const QString righe = text.simplified();
  for (const char *atteso :
       {"Certificazione delle ritenute d'acconto", "periodo da GENNAIO a DICEMBRE",
        "Somma pagata Imponibile Aliquota % Ritenuta Netto", "Marzo 1 FIS A01 1.000,00 1.000,00 23,00 230,00 770,00",
        "Marzo 1 FIS A03 500,00 500,00 23,00 115,00 385,00", "Totale 1.500,00 1.500,00 345,00 1.155,00",
        "F24 in data 16/04/2025"})
    EXPECT_TRUE(righe.contains(QString::fromUtf8(atteso), Qt::CaseInsensitive)) << atteso << "\n" << text.toStdString();
  // May's variation is not paid yet: not certified.
  EXPECT_FALSE(righe.contains(u"Maggio"_s, Qt::CaseInsensitive)) << text.toStdString();
}

// The demo school pays with the F24 form of public bodies: the wizard and the certificate say " EP".
TEST_F(WithholdingCertificate, TheF24OfPublicBodiesIsNamed) {
  QString etichetta;
  const QString text = Stampa<TfmzunWizRac>(kRac, [&etichetta](TfmzunWizRac *w) {
                         etichetta = w->laVersato->text();
                         w->edData->setDate(QDate(2025, 4, 16));
                         w->OkButton()->click();
                       }).join(u"\f"_s);
  EXPECT_EQ(etichetta, u"versato mediante F24 EP in data"_s);
  EXPECT_TRUE(text.contains(u"F24 EP in data 16/04/2025"_s)) << text.toStdString();
}

// The payment date is the program's own date edit: under an English system
// its calendar (F8) speaks Italian; typed whole, a date that does not exist is
// refused by the field's name and the wizard stays open to correct it.
TEST_F(WithholdingCertificate, ThePaymentDateIsTypedWholeWithAnItalianCalendar) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  QString mese;
  QStringList detto;
  bool aperta = false;
  const QString text = Stampa<TfmzunWizRac>(kRac, [&](TfmzunWizRac *w) {
                         Periodo(w, "", "");
                         paveno::test::TypeInto(*w->edData, u"16042025"_s);
                         w->edData->setFocus();
                         QTest::keyClick(w->edData, Qt::Key_F8);
                         if (QCalendarWidget *c = w->edData->Calendar()) {
                           if (auto *b = c->findChild<QToolButton *>(u"qt_calendar_monthbutton"_s))
                             mese = b->text();
                           QTest::keyClick(c, Qt::Key_Escape);
                         }
                         TZqMessageScript script;
                         script.Answer(IDOK);
                         paveno::test::TypeInto(*w->edData, u"31/02/2025"_s);
                         w->OkButton()->click();
                         detto = script.Asked();
                         aperta = w->isVisible();
                         paveno::test::TypeInto(*w->edData, u"16/4/25"_s);
                         w->OkButton()->click();
                       }).join(u"\f"_s);
  QLocale::setDefault(before);
  EXPECT_EQ(mese, u"aprile"_s);
  ASSERT_EQ(detto.size(), 1);
  EXPECT_TRUE(detto[0].contains(u"\"Data di versamento\""_s)) << detto[0].toStdString();
  EXPECT_TRUE(aperta);
  EXPECT_TRUE(text.contains(u"in data 16/04/2025"_s)) << text.toStdString();
}

// A teacher is not self-employed: no certificate for him. Nobody is left to
// choose, so the print says so instead of opening an empty selection.
TEST_F(AccountStatement, NoCertificateForAnEmployee) {
  bool scelta = false;
  Rispondi<TfmzunWizRac>([&scelta](TfmzunWizRac *w) {
    w->OkButton()->click();
    Rispondi<TfmzunMultiSelect>([&scelta](TfmzunMultiSelect *s) {
      scelta = true;
      s->CancelButton()->click();
    });
  });
  TZqMessageScript script;
  const QString file = m_pdf.filePath(u"rac.pdf"_s);
  EXPECT_EQ(rpt->ExportReportToPdf(kRac, file), 0);
  EXPECT_EQ(script.Asked(), QStringList{u"Niente da stampare!"_s});
  EXPECT_FALSE(scelta);
}

// ---- basic pay

// Two basic-pay months of Mario (tenured teacher, position 1) computed and
// registered as the payslip run registers them, on the salary alone, worked
// out from the 2025 rates and TUIR art. 13 (the credit on the year's income,
// the month's taxable times 13, for the month's days out of 365, with the
// further 1,000.00 of L. 207/2024 art. 1 c. 4 above 20,000.00):
//   January, 2,000.00: pension 8.80 % = 176.00 withheld and 24.20 % = 484.00
//     charged, Fondo credito 0.35 % = 7.00, Opera 2.50 % of 80 % (1,600.00) =
//     40.00 withheld and 7.10 % = 113.60 charged, IRAP 8.50 % = 170.00; IRPEF
//     taxable 2,000.00 - 223.00 = 1,777.00, 23 % = 408.71, less the credits
//     (1,777.00 x 13 = 23,101.00: 1,910 + 1,190 x 4,899 / 13,000 = 2,358.4469,
//     and 1,000.00) x 31 / 365 = 285.24: 123.47; net 1,653.53;
//   February, 2,200.00: pension 193.60 and 532.40, Fondo credito 7.70, Opera
//     44.00 and 124.96, IRAP 187.00; IRPEF taxable 1,954.70, 23 % = 449.58,
//     less (1,954.70 x 13 = 25,411.10: 1,910 + 1,190 x 2,588.90 / 13,000 +
//     65 = 2,211.9839, and 1,000.00) x 28 / 365 = 246.40: 203.18; net
//     1,751.52.
// Each registration also holds deductions from income, January 2,000.00 (more
// than its 1,777.00 taxable) and February 400.00: only the years with
// deductions from income (2005 and 2006) computed them, so no registration of
// 2025 has any, and they are written on the registrations as a registration of
// those years kept them.
class BasicPayStatement : public AccountStatement {
protected:
  void SetUp() override {
    AccountStatement::SetUp();
    if (HasFatalFailure())
      return;
    gennaio = Registra(1, "2000");
    febbraio = Registra(2, "2200");
    ASSERT_GT(gennaio, 0);
    ASSERT_GT(febbraio, 0);
    Deduzione(gennaio, "2000");
    Deduzione(febbraio, "400");
  }
  static int Registra(int mese, const char *stipendio) {
    registro::Registro::Stipendio(kMario, mese, {{10001, stipendio}});
    return Scalar(QStringLiteral("SELECT IREGSID FROM TREGS_REGISTROSTIP WHERE IACOMID = %1 AND IMESID = %2 AND "
                                 "ICOTID = %3")
                      .arg(kMario)
                      .arg(mese)
                      .arg(registro::kStipendio))
        .toInt();
  }
  // The registration's own deductions row, as one of 2005-2006 kept it.
  static void Deduzione(int regs, const char *importo) {
    if (Scalar(QStringLiteral("SELECT COUNT(*) FROM TADET_ANADETRAZ WHERE IREGSID = %1 AND IVARMID IS NULL").arg(regs))
            .toInt() > 0)
      Exec(QStringLiteral("UPDATE TADET_ANADETRAZ SET FADETIMPDEDUZIONE1 = %2 WHERE IREGSID = %1 AND IVARMID IS NULL")
               .arg(regs)
               .arg(QString::fromLatin1(importo)));
    else
      Exec(QStringLiteral("INSERT INTO TADET_ANADETRAZ (IADETID, IACOMID, IREGSID, FADETIMPDEDUZIONE1) VALUES (%1 + "
                          "4300000, %2, %1, %3)")
               .arg(regs)
               .arg(kMario)
               .arg(QString::fromLatin1(importo)));
  }
  int gennaio = 0, febbraio = 0;
};

// Both registrations: gross 4,200.00, net 1,653.53 + 1,751.52 = 3,405.05; pension 369.60 withheld and
// 1,016.40 charged, Opera 84.00 and 238.56, Fondo credito 14.70, IRAP 357.00; IRPEF 123.47 + 203.18 = 326.65 on the
// taxable 1,777.00 + 1,954.70 = 3,731.70 less the deductions, each no more than its registration's taxable (1,777.00 +
// 400.00): 1,554.70. The cost is what the general summary and the Modello M call it: the gross and the school's
// charges, 4,200.00 + 1,016.40 + 238.56 + 357.00 = 5,811.96; the employee's Opera share 84.00 is withheld from the
// gross and paid with the F24 form like every other contribution.
TEST_F(BasicPayStatement, TotalsOfThePeriodAndTheCostOfGrossAndCharges) {
  const QString text = Stampa(kEcf, [](TfmzunWizInd *w) {
                         Periodo(w, "", "");
                         w->OkButton()->click();
                       }).join(u"\f"_s);
  for (const char *figure : {"4.200,00", "3.405,05", "369,60", "1.016,40", "84,00", "238,56", "14,70", "357,00",
                             "1.554,70", "326,65", "5.811,96"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(figure))) << figure << "\n" << text.toStdString();
  // Without the cap the January deductions would leave 1,331.70; the cost less the Opera share
  // (5,727.96) is no measure of what the school spends.
  EXPECT_FALSE(text.contains(u"1.331,70"_s)) << text.toStdString();
  EXPECT_FALSE(text.contains(u"5.727,96"_s)) << text.toStdString();
}

// The maternity statement: February flagged in "Imposta supplenze per maternità", then only it counts:
// gross 2,200.00, net 1,751.52, taxable 1,954.70 - 400.00 = 1,554.70 (January's deductions took its whole
// taxable, so the year's figure is the same), IRPEF 203.18, cost 2,200.00 + 532.40 + 124.96 + 187.00 =
// 3,044.36.
TEST_F(BasicPayStatement, TheMaternityStatementTotalsOnlyTheFlaggedRegistrations) {
  const int febbraioId = febbraio;
  bool finestra = false;
  // The window of the flags, answered as soon as it is the one being shown.
  std::function<void(int)> imposta = [&imposta, &finestra, febbraioId](int tries) {
    QTimer::singleShot(20, g_risposte.get(), [&imposta, &finestra, febbraioId, tries] {
      TfmzunAggVert *w = TfmzunAggVert::Corrente();
      if (!w || !w->isVisible()) {
        if (tries > 0)
          imposta(tries - 1);
        return;
      }
      finestra = w->windowTitle() == u"Imposta supplenze per maternità"_s;
      TZqQueryCollection &rows = *w->Frame()->MainDataSet();
      if (rows.Locate(u"IREGSID"_s, febbraioId)) {
        w->Frame()->ToggleCorrente();
        rows.Post();
      }
      w->buOk->click();
    });
  };
  imposta(250);
  const QString text = Stampa(kEcfMat, [](TfmzunWizInd *w) {
                         Periodo(w, "", "");
                         w->OkButton()->click();
                       }).join(u"\f"_s);
  EXPECT_TRUE(finestra);
  EXPECT_EQ(
      Scalar(QStringLiteral("SELECT IREGSSUPPLMAT FROM TREGS_REGISTROSTIP WHERE IREGSID = %1").arg(febbraio)).toInt(),
      1);
  for (const char *figure : {"2.200,00", "1.751,52", "1.554,70", "203,18", "3.044,36"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(figure))) << figure << "\n" << text.toStdString();
  EXPECT_TRUE(text.contains(u"Estratto conto supplenze per maternità"_s)) << text.toStdString();
  EXPECT_FALSE(text.contains(u"4.200,00"_s)) << text.toStdString();
  EXPECT_FALSE(text.contains(u"123,47"_s)) << text.toStdString();
}

} // namespace

} // namespace account_statement_test

// Every report of the "Stampe" tree printed on the demo school's April, paid
// and registered by the payslip runs (MeseScuola.h): the basic pay of every
// employee with salary data for April and the two collaborators' compensation.
// The tree is the one the program shows (the office's view, the layouts the
// build packs imported as at connection), each report runs in the program's
// report module and its wizard is answered as the office answers it: the
// current liquidation ticked where the wizard offers it, "Applica" pressed,
// everybody chosen in the selection windows.
#include "MeseScuola.h"
#include "ZqDBLookupEdit.h"
#include "ZqOkCancDlg.h"
#include "ZqRptTree.h"
#include "ZqWizard.h"
#include "ZunUUtil.h"
#include "zunFAggVert.h"
#include "zunFMain.h"
#include "zunFMultiSelect.h"
#include "zunFWizElenchiBanche.h"
#include "zunFWizInd.h"
#include "zunFWizard.h"
#include "zunMAttivazioni.h"
#include "zunRVaac.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRegularExpression>
#include <QTreeWidgetItemIterator>

using namespace mese;

namespace {

class StampeMese : public MeseScuola {
protected:
  // April paid: the salaries of everybody the selection window lists, the
  // collaborators' compensation; the salaries are the liquidation in hand.
  void PagaAprile() {
    QList<int> tutti;
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT IACOMID FROM TACOM_COMPENSI WHERE IANFID = 56"));
    q.Exec();
    while (q.Next())
      tutti << q.Value(0).toInt();
    Cedolini(1, kStipendio, 4, tutti);
    Cedolini(2, kCollaborazioni, 4, {kValentini, kCarli});
    ParametriUtente->SetMese(4);
    ParametriUtente->SetTipoCompenso(kStipendio);
    ParametriUtente->SetGruppo(1);
  }

  // Answers whatever window the report opens as the office would, until the
  // scope ends; a window it does not know is closed and named. The survey of
  // supply teaching's grid gets `supplenza` (a registration) marked as a
  // supply to the end of the teaching activities.
  static void Rispondi(QObject *scope, QStringList *sconosciute, int supplenza = 0) {
    auto *timer = new QTimer(scope);
    QObject::connect(timer, &QTimer::timeout, scope, [sconosciute, supplenza] {
      QWidget *w = QApplication::activeModalWidget();
      if (!w || !w->isVisible())
        return;
      QPushButton *ok = nullptr;
      const auto volteDi = [](QWidget *x) { return x->property("stampeRisposte").toInt(); };
      if (auto *wiz = qobject_cast<TfmzunWizard *>(w)) {
        if (wiz->gbLIqCorrente && wiz->gbLIqCorrente->isVisible())
          wiz->chCompensoCorrente->setChecked(true);
        ok = wiz->OkButton();
      } else if (auto *wiz = qobject_cast<TfmzunWizInd *>(w)) {
        // A statement asks for its compensation type: the school fund.
        if (volteDi(w) == 0) {
          wiz->frZunVaac->xdlCot->TypeText(QStringLiteral("1"));
          wiz->frZunVaac->xdlCot->UpdateRecord();
        }
        ok = wiz->OkButton();
      } else if (auto *wiz = qobject_cast<TfmZqWizard *>(w)) {
        ok = wiz->OkButton();
      } else if (auto *agg = qobject_cast<TfmzunAggVert *>(w)) {
        if (supplenza > 0 && volteDi(w) == 0 &&
            w->windowTitle() == QStringLiteral("Imposta tipo supplenza per rilevazione oneri")) {
          w->setProperty("stampeRisposte", 1);
          if (!TipoSupplenza(agg, supplenza,
                             QStringLiteral("Supplenza temporanea fino al termine delle attività didattiche (L. "
                                            "124/1999, art. 4, c. 2)")))
            *sconosciute << QStringLiteral("registrazione da marcare non trovata");
          return;
        }
        // The types the print counts, ticked as delivered: closed.
        QMetaObject::invokeMethod(w, &QWidget::close, Qt::QueuedConnection);
        return;
      } else if (auto *sel = qobject_cast<TfmzunMultiSelect *>(w)) {
        // The exam statements list the registered variations at first: the
        // demo's exam variation, of July, is not registered yet.
        if (auto *esa = qobject_cast<TfmzunEsaMultiSelect *>(w); esa && volteDi(w) == 0)
          esa->Registrati()->click();
        ok = sel->OkButton();
      } else if (auto *dlg = qobject_cast<TfmZqOkCancDlg *>(w)) {
        ok = dlg->OkButton();
      }
      const int volte = w->property("stampeRisposte").toInt();
      w->setProperty("stampeRisposte", volte + 1);
      if (ok && ok->isEnabled() && volte < 5) {
        QMetaObject::invokeMethod(ok, &QPushButton::click, Qt::QueuedConnection);
        return;
      }
      *sconosciute << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->windowTitle();
      QMetaObject::invokeMethod(w, &QWidget::close, Qt::QueuedConnection);
    });
    timer->start(30);
  }
};

// What each report of the tree prints of April: a piece of its data, or the
// message of a print with nothing to print where the demo school holds no
// such data. Figures from the demo month worked out by hand (MeseScuola.h,
// RegistroMeseTest.cpp): the collaborators' April, VALENTINI 1,200.00 and
// CARLI 900.00; the IIS of a secondary teacher 550.00, 18 % = 99.00; CARLI's
// Gestione Separata 24 % of 900.00 = 216.00. The survey of supply teaching
// proposes April, the month registered last, and the office marks the supply
// teacher SARTI (to 30 June) as a supply to the end of the teaching
// activities: her April salary 1,250.00 + IIS 400.00 = 1,650.00, the school's
// charges pension 24.20 % = 399.30, INPS 1.61 % = 26.565 -> 26.57 and IRAP
// 8.50 % = 140.25, in all 566.12; cost 2,216.12.
struct Stampa {
  int id;
  const char *dato;
};
const char *const kNiente = "Niente da stampare!";
const Stampa kStampe[] = {
    {11000, "Cedolino di Aprile 2025"},
    {11001, "Aprile 2025"},
    {11040, "Libro Unico del Lavoro nr."},
    {11041, "****** RIEPLOGO GENERALE ******"},
    {11050, "Riepilogo generale Stipendio - Aprile 2025"},
    {11051, "Contributo pensionistico INPDAP"},
    {11052, "BERTOLINI CHIARA"},
    {11053, kNiente}, // no various withholding
    {11054, kNiente}, // no NoiPA file
    {11055, "BERTOLINI CHIARA 2.500,00"},
    {11056, kNiente}, // no NoiPA accessory row
    {11057, kNiente}, // no Compensi Vari contract
    {11058, kNiente}, // a file is printed from its window ("Stampa"), not from the tree
    {11059, kNiente}, // no Compensi Vari file
    {11060, "CRISTIANI"},
    {11061, kNiente}, // no mission
    {11062, "CAVAZZA LUCA"},
    {11063, "CAVAZZA LUCA"},
    {11064, "BERTOLINI CHIARA"},
    {11065, kNiente}, // no variation of basic pay
    {11066, kNiente}, // no exam commission paid
    {11071, "Aprile 900 - Collaborazioni esterne 2 1.453,67 434,21 212,12 178,50 424,24 2.702,74"},
    {11072, kNiente}, // no accessory pay registered
    {11073, "1.950,00 550,00"},
    {11080, kNiente}, // no self-employed
    {11081, kNiente}, // no accessory pay registered
    {11082, kNiente},
    {11083, "BERTOLINI CHIARA"},
    {11084, kNiente}, // no maternity cover
    {11120, "Data di pagamento: 28/04/2025"},
    {11121, "Sommario per le banche - Stipendio - Aprile 2025"},
    {11122, kNiente}, // no advance
    {11200, "Brogliaccio DM/10 Aprile 2025"},
    {11201, "2.100,00"},
    {11202, "SARTI BEATRICE Aprile Stipendio 1.650,00 566,12 2.216,12"},
    {11203, "VALENTINI LUISA Aprile 1.200,00 140,12 280,24"},
    {11204, "FERRARESI MARCO"},
    {11205, "CARLI ENRICO CRLNRC76R25F205O"},
    {11206, "Viale Monza 61 20127 Milano"},
    {11207, "01/04/2025 30/04/2025"},
    {11208, "1.950,00 550,00"},
    {11209, "CARLI ENRICO 6/11/4 C900"},
    {11210, "1.082,00"}, // RINALDI's commission of July: 911.00 + 171.00 of travel
    {11220, kNiente},    // no pension fund member
    {11221, kNiente},    // no 730
    {11222, "Aprile 99,00"},
    {11223, kNiente}, // the bonuses of other years
    {11224, kNiente},
    {11225, kNiente},
    {11226, "900,00 24,00000 216,00"},
};

TEST_F(StampeMese, EveryReportOfTheTreePrintsTheRegisteredApril) {
  PagaAprile();
  TdmZqRptFR *modulo = fmzunMain->ReportModule();
  ASSERT_GT(modulo->ImportReports(QStringLiteral(PAVENO_BINARY_DIR "/etc/zun/zun_Report.xml"), true), 0);
  TZqRptTree *albero = dmzunAttivazioni->ReportTree();
  ASSERT_NE(albero, nullptr);
  albero->SetSoloApplicazione(true);
  albero->Reload();
  QList<QPair<int, QString>> stampe;
  for (QTreeWidgetItemIterator it(albero); *it; ++it)
    if (const int id = TZqRptTree::ReportId(*it); id > 0)
      stampe << qMakePair(id, (*it)->text(0));
  const int regsSarti =
      Scalar(QStringLiteral("SELECT IREGSID FROM TREGS_REGISTROSTIP WHERE IACOMID = %1 AND IMESID = 4 AND ICOTID = %2")
                 .arg(kSarti)
                 .arg(kStipendio))
          .toInt();
  ASSERT_GT(regsSarti, 0);
  // The bank list proposes the payment date of a day of the year.
  TfmzunWizBancheBase::SetOggi(QDate(2025, 4, 28));

  for (const auto &[id, titolo] : stampe) {
    SCOPED_TRACE(titolo.toStdString());
    const auto atteso = std::find_if(std::begin(kStampe), std::end(kStampe),
                                     [cercato = id](const Stampa &s) { return s.id == cercato; });
    if (atteso == std::end(kStampe)) {
      ADD_FAILURE() << "a report of the tree not in the table: " << id;
      continue;
    }
    domande.clear();
    QStringList sconosciute;
    const QString pdf = Root() + QStringLiteral("/stampa_%1.pdf").arg(id);
    int pagine = 0;
    {
      QObject scope;
      Rispondi(&scope, &sconosciute, regsSarti);
      try {
        pagine = modulo->ExportReportToPdf(id, pdf);
      } catch (const std::exception &e) {
        ADD_FAILURE() << e.what();
      }
    }
    EXPECT_TRUE(sconosciute.isEmpty()) << sconosciute.join(QStringLiteral(" | ")).toStdString();
    // The survey's grid, left with its kind chosen, asks before "Ok" saves it.
    if (id == 11202)
      EXPECT_TRUE(domande.removeOne(QStringLiteral("Salvare le modifiche?")));
    const QString chieste = domande.join(QStringLiteral(" | "));
    if (atteso->dato == kNiente) {
      EXPECT_EQ(pagine, 0);
      EXPECT_EQ(chieste, QString::fromUtf8(kNiente));
      continue;
    }
    if (pagine <= 0) {
      ADD_FAILURE() << "nothing printed: " << chieste.toStdString();
      continue;
    }
    EXPECT_TRUE(domande.isEmpty()) << chieste.toStdString();
    const QString testo = rpttest::PdfPages(pdf).join(QLatin1Char('\n')).simplified();
    if (atteso->dato)
      EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso->dato))) << atteso->dato << "\n"
                                                                   << testo.left(1500).toStdString();
  }
  TfmzunWizBancheBase::SetOggi(QDate());
  // Every report of the table is in the tree.
  for (const Stampa &s : kStampe)
    EXPECT_TRUE(std::any_of(stampe.begin(), stampe.end(), [&s](const auto &t) { return t.first == s.id; })) << s.id;
}

// The registry sheet ("Elenco anagrafico del personale") after April's
// registration, everybody chosen. The teacher FERRARESI (tenured, lower
// secondary, seniority band 21): the salary data the demo school typed,
// salary 1,950.00 and IIS 550.00 a month (basic_pay.sql, group 2, band 21),
// 18 hours a week; his highest IRPEF rate 35 (school.sql); the deductions row
// of his record. The collaborator VALENTINI: her April fee typed in
// "Stipendiali", column "Compenso", 1,200.00, and paid by the run; her
// contract from 15/01/2025 to 15/06/2025 and the rates the payroll applies to
// her: IRPEF 23, Gestione Separata 35.03, IRAP 8.50.
TEST_F(StampeMese, TheRegistrySheetPrintsTheEmploymentTaxAndItemColumns) {
  Exec(QStringLiteral("DELETE FROM TVACR_VARCOMPRIGHE WHERE IVARMID IN (SELECT IVARMID FROM TVARM_VARIAZIONI WHERE "
                      "IACOMID = %1)")
           .arg(kValentini));
  DatiStipendiali(kValentini, 4, {{11001, "1200.00"}});
  ASSERT_FALSE(HasFatalFailure());
  PagaAprile();
  // 1,200.00 less her third of Gestione Separata 140.12 and IRPEF 23 % of 1,059.88 = 243.77.
  Riga valentini{};
  valentini.acom = kValentini;
  valentini.cot = kCollaborazioni;
  valentini.mese = 4;
  EXPECT_EQ(Registrata(valentini), QStringLiteral("1200.00/816.11"));
  TdmZqRptFR *modulo = fmzunMain->ReportModule();
  ASSERT_TRUE(rpttest::WriteSourceLayout(*modulo, 11204));
  QStringList sconosciute;
  const QString pdf = Root() + QStringLiteral("/anagrafica.pdf");
  {
    QObject scope;
    Rispondi(&scope, &sconosciute);
    ASSERT_GT(modulo->ExportReportToPdf(11204, pdf), 0) << domande.join(QStringLiteral(" | ")).toStdString();
  }
  const QString testo = rpttest::PdfPages(pdf).join(QLatin1Char('\n')).simplified();
  // A person's sheet: from the name to the next person's code.
  const auto scheda = [&testo](const char *nome) {
    const int da = testo.indexOf(QString::fromLatin1(nome));
    const int a = testo.indexOf(QRegularExpression(QStringLiteral("\\b\\d{10} [A-Z]")), da);
    return da < 0 ? QString() : testo.mid(da, a < 0 ? -1 : a - da);
  };
  const struct {
    const char *nome;
    QStringList righe;
  } attese[] = {
      {"FERRARESI MARCO",
       {"Categoria Personale docente Posizione Personale a tempo indeterminato", "Aliquota IRPEF max 35,00",
        "Detrazioni dal", "Aprile 18 0 Stipendio 1.950,00 I.I.S. 550,00"}},
      {"VALENTINI LUISA",
       {"Posizione Collaboratore coordinato e continuativo",
        "Rapporto dal 15/01/2025 al 15/06/2025 Aliquota IRPEF max 23,00 INPS 35,03 IRAP 8,50", "Compensi del mese",
        "Aprile Compenso 1.200,00"}},
  };
  for (const auto &a : attese) {
    const QString s = scheda(a.nome);
    for (const QString &riga : a.righe)
      EXPECT_TRUE(s.contains(riga)) << a.nome << ": " << riga.toStdString() << "\n" << s.toStdString();
  }
}

} // namespace

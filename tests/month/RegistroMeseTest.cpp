// The reports that read the pay register, fed by the demo month registered as
// the office registers it (the payslip runs of MeseScuola.h), each figure
// worked out by hand from the table of the month: a registration keeps each
// withholding as several rows (the whole line, one line per item of basic pay,
// the copies of the accessory variations' lines), and every report counts it
// once. The temporary substitute of the table is in the month only where a
// test types her salary data of March (the demo school's hold none).
//
//   DM10 of March: the supply teacher and the temporary substitute pay INPS
//   (worked out at the test). The tenured staff's accessory pay has no INPS to
//   declare, so nothing stands under the accessory company number.
//   April pays both collaborators of the demo school: VALENTINI of the table, and
//   CARLI, a holder of a direct pension: 900.00, Gestione Separata 24 % = 216.00,
//   his third 72.00 withheld and the school's two thirds 144.00; IRPEF taxable
//   900.00 - 72.00 = 828.00, 23 % = 190.44; net 900.00 - 72.00 - 190.44 = 637.56;
//   IRAP 8.50 % = 76.50.
//   IRAP statement, March to April: March basic pay 2,500.00 + 1,650.00 =
//   4,150.00, accessory pay 800.00 + 450.00 + 350.00 = 1,600.00, in all 5,750.00,
//   IRAP 212.50 + 140.25 + 68.00 + 38.25 + 29.75 = 488.75; April the
//   collaborators' 1,200.00 + 900.00 = 2,100.00 in the co.co.co. columns, IRAP
//   102.00 + 76.50 = 178.50.
//   Charges survey of March, the supply teacher marked "until the end of the
//   teaching activities": gross 1,650.00, charges pension 399.30 + INPS 26.57 +
//   IRAP 140.25 = 566.12, cost 2,216.12.
//   Tax cards: the teacher's taxable 2,221.25 and tax 264.68 (510.89 less the
//   credits 246.21), the supply teacher's 1,499.02 and 116.37, her "Altre
//   ritenute" the contributions she bears, pension 145.20 + Fondo credito 5.78 =
//   150.98 (the tax-wedge cut 71.95 paid with her net is no withholding); the
//   collaborators' IRPEF 243.77 and 190.44; Cristiani's FIS taxed at her highest
//   rate, 726.80 and 167.16. Contribution card of the
//   teacher: pension 220.00 withheld and 605.00 charged, Fondo credito 8.75,
//   TFS 50.00 and 142.00, IRAP 212.50; of the supply teacher: pension 145.20
//   and 399.30, IRAP 140.25.
//   Modello M, March to April, one record per month and class of emolument (the
//   types of basic pay other than 10010 are the substitutes' class; the FIS and
//   the extra hours are on an ordinary account):
//     March, basic pay, 2 people: net 1,956.57 + 1,454.60 = 3,411.17; IRPEF
//     264.68 + 116.37 = 381.05; contributions 220.00 + 8.75 + 145.20 + 5.78 =
//     379.73 (the OP share is none); IRAP 212.50 + 140.25 = 352.75; charges
//     605.00 + 142.00 + 399.30 + 26.57 = 1,172.87; cost 4,150.00 + 1,172.87 +
//     352.75 = 5,675.62, as in the general summary.
//     March, FIS and extra hours, 3 people: net 559.64 + 314.79 + 206.68 =
//     1,081.11; IRPEF 167.16 + 94.03 + 111.29 = 372.48; contributions 70.40 +
//     2.80 + 39.60 + 1.58 + 30.80 + 1.23 = 146.41; IRAP 136.00; charges 193.60 +
//     108.90 + 84.70 = 387.20; cost 1,600.00 + 387.20 + 136.00 = 2,123.20.
//     April, collaborators, 2 people: net 816.11 + 637.56 = 1,453.67; IRPEF
//     243.77 + 190.44 = 434.21; contributions 140.12 + 72.00 = 212.12; IRAP
//     178.50; charges 280.24 + 144.00 = 424.24; cost 2,100.00 + 424.24 + 178.50
//     = 2,702.74.
#include "Dm10Bozza.h"
#include "MeseScuola.h"
#include "RptTestSupport.h"
#include "TypeInto.h"
#include "ZqDBGrid.h"
#include "ZqDataSetModel.h"
#include "ZqDateEdit.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "zunFAggVert.h"
#include "zunFWizDm10.h"
#include "zunFWizElenchiBanche.h"
#include "zunFWizInd.h"
#include "zunFWizModM.h"
#include "zunFWizRiepiloghi.h"
#include "zunMCURpt.h"
#include "zunMCedolini.h"
#include "zunMConta.h"
#include "zunMRptAnagrafica.h"
#include "zunMRptCert.h"
#include "zunMRptDm10.h"
#include "zunMRptInd.h"
#include "zunRRegsOneri.h"
#include "zunRVaac.h"

#include <QComboBox>
#include <QGroupBox>
#include <QMap>
#include <QRegularExpression>
#include <QTest>

using namespace mese;

namespace {

class RegistroMese : public MeseScuola {
protected:
  // The demo school's typed March and April, registered by the payslip runs.
  // `stipendi`: the people of March's salary run.
  void RegistraIlMese(const QList<int> &stipendi = {kFerraresi, kSarti}) {
    Cedolini(3, kFis, 3, {kCristiani, kFabbri});
    Cedolini(3, kOreAggiuntive, 3, {kZanardi});
    Cedolini(1, kStipendio, 3, stipendi);
    Cedolini(2, kCollaborazioni, 4, {kValentini, kCarli});
  }
  // The next window of that class to be shown, answered as soon as it is
  // (tried again for a few seconds while another window is in front).
  template <typename W> static void RispondiA(QObject *scope, std::function<void(W *)> rispondi, int volte = 250) {
    QTimer::singleShot(volte == 250 ? 0 : 20, scope, [scope, rispondi, volte] {
      for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *win = qobject_cast<W *>(w); win && win->isVisible()) {
          rispondi(win);
          return;
        }
      if (volte > 0)
        RispondiA<W>(scope, rispondi, volte - 1);
    });
  }
  static QString Importo(TZqClientDataSet &ds, const char *campo) {
    return ds.FieldByName(QString::fromLatin1(campo))->AsCurrency().toString(2);
  }
};

// The temporary substitute's March salary typed as well (MeseScuolaTest's
// figures), so that two people pay INPS (1.61 % employer, fixed term) on the
// 26 working days of March (31 less 5 Sundays): SARTI 1,650.00 x 1.61 % =
// 26.565 -> 26.57, BELLINI 1,600.00 x 1.61 % = 25.76. "Tempo pieno" 2
// employees, 52 days, taxable 3,250.00, due 52.33; two women (FE00), two in all
// (FZ00). Each person's record carries her own figures.
TEST_F(RegistroMese, TheDm10DraftCountsTheSupplyTeachersInpsOnce) {
  DatiStipendiali(kBellini, 3, {{10001, "1200.00"}, {10002, "400.00"}});
  ASSERT_FALSE(HasFatalFailure());
  RegistraIlMese({kFerraresi, kSarti, kBellini});
  TdmZunRptDm10 &dm = *dmZunRptDm10;
  ASSERT_TRUE(rpttest::BozzaDm10(dm, 3, "3799915872", "3799915873"));
  const QStringList righe = rpttest::RigheDm10(dm);
  EXPECT_EQ(righe, (QStringList{QStringLiteral("3799915872 Tempo pieno 2 52 3250.00 52.33"),
                                QStringLiteral("3799915872 FE00 2 0 0.00 0.00"),
                                QStringLiteral("3799915872 FZ00 2 0 0.00 0.00")}));
  QStringList persone;
  TZqClientDataSet &d = *dm.cdsDipendenti;
  for (d.First(); !d.Eof(); d.Next()) {
    QStringList r;
    for (const char *c : {"MatricolaINPS", "Codice", "SANACOGNOME", "SANANOME", "Sesso"})
      r << d.FieldByName(QString::fromLatin1(c))->AsString().trimmed();
    r << QString::number(d.FieldByName(QStringLiteral("Giorni"))->AsInteger()) << Importo(d, "Imponibili")
      << Importo(d, "Contributi");
    persone << r.join(QLatin1Char(' '));
  }
  EXPECT_EQ(persone, (QStringList{QStringLiteral("3799915872 Tempo pieno BELLINI VALENTINA F 26 1600.00 25.76"),
                                  QStringLiteral("3799915872 Tempo pieno SARTI BEATRICE F 26 1650.00 26.57")}));
}

TEST_F(RegistroMese, TheIrapStatementAgreesWithThePayslips) {
  RegistraIlMese();
  TdmZunRptCert &cert = *dmZunRptCert;
  cert.CreaParametri();
  cert.cdsParametri->FieldByName(QStringLiteral("IMESID"))->SetAsInteger(3);
  cert.cdsParametri->FieldByName(QStringLiteral("IMESIDA"))->SetAsInteger(4);
  ASSERT_TRUE(cert.ApriIrap());
  const char *campi[] = {"DIP_FONDAMENTALI", "DIP_ACCESSORI",       "DIP_TOTALE",
                         "COCOCO_ACCESSORI", "COCOCO_FONDAMENTALI", "COCOCO_TOTALE",
                         "AUTONOMI",         "IMPONIBILE_TOTALE",   "IRAP"};
  QStringList mesi;
  TZqClientDataSet &irap = *cert.cdsIrap;
  for (irap.First(); !irap.Eof(); irap.Next()) {
    QStringList riga{QString::number(irap.FieldByName(QStringLiteral("IMESID"))->AsInteger())};
    for (const char *c : campi)
      riga << Importo(irap, c);
    mesi << riga.join(QLatin1Char(' '));
  }
  EXPECT_EQ(mesi, (QStringList{
                      QStringLiteral("3 4150.00 1600.00 5750.00 0.00 0.00 0.00 0.00 5750.00 488.75"),
                      QStringLiteral("4 0.00 0.00 0.00 0.00 2100.00 2100.00 0.00 2100.00 178.50"),
                  }));
  // What the statement says was withheld is what the payslips charged: the
  // table's IRAP less the substitute's 136.00, whose salary data the demo
  // school does not hold, and Carli's 76.50: 726.75 - 136.00 + 76.50 = 667.25 =
  // 488.75 + 178.50.
  Currency irapTabella = Eur("76.50");
  for (const Riga &r : kTabella)
    if (r.acom != kBellini)
      irapTabella += Eur(r.irap);
  EXPECT_EQ(irapTabella, Eur("667.25"));
}

TEST_F(RegistroMese, TheCardsAgreeWithThePayslips) {
  RegistraIlMese();
  TdmZunCedolini &m = *dmZunCedolini;
  // The tax card of each person as the office prints it (report 11064): her one
  // registration's line (gross, taxable, IRPEF, other withholdings, net), then
  // the card's summary.
  ASSERT_TRUE(rpttest::WriteSourceLayout(*rpt, 11064));
  const struct {
    int acom;
    const char *riga, *imponibile, *imposta;
  } fiscali[] = {
      {kFerraresi, "Marzo Stipendio 2.500,00 2.221,25 264,68 278,75 0,00 1.956,57", "2221.25", "264.68"},
      {kSarti, "Marzo Stipendio 1.650,00 1.499,02 116,37 150,98 0,00 1.454,60", "1499.02", "116.37"},
      {kValentini, "Aprile Collaborazioni 1.200,00 1.059,88 243,77 140,12 0,00 816,11", "1059.88", "243.77"},
      {kCarli, "Aprile Collaborazioni 900,00 828,00 190,44 72,00 0,00 637,56", "828.00", "190.44"},
  };
  QObject scope;
  RispondiA<TfmzunScfMultiSelect>(&scope, [&fiscali](TfmzunScfMultiSelect *sel) {
    sel->ClearBookmarks();
    TZqClientDataSet *list = sel->List();
    for (int r = 0; r < list->RecordCount(); ++r) {
      list->SetRecNo(r + 1);
      for (const auto &c : fiscali)
        if (list->FieldByName(QStringLiteral("IACOMID"))->AsInteger() == c.acom)
          sel->MarkRow(r);
    }
    sel->Fiscale()->setChecked(true);
    sel->Contributiva()->setChecked(false);
    sel->OkButton()->click();
  });
  const QString pdf = Root() + QStringLiteral("/schede.pdf");
  ASSERT_GT(rpt->ExportReportToPdf(11064, pdf), 0) << domande.join(QStringLiteral(" | ")).toStdString();
  const QString schede = rpttest::PdfPages(pdf).join(QLatin1Char('\n')).simplified();
  for (const auto &c : fiscali) {
    EXPECT_TRUE(schede.contains(QString::fromUtf8(c.riga))) << c.riga << "\n" << schede.toStdString();
    EXPECT_TRUE(schede.contains(QStringLiteral("Imponibile netto: ") + It(Eur(c.imponibile)))) << c.acom;
    EXPECT_TRUE(schede.contains(QStringLiteral("Imposta pagata: ") + It(Eur(c.imposta)))) << c.acom;
  }
  m.OpenSchedaFiscale(kCristiani);
  ASSERT_EQ(m.cdsScfAcc->RecordCount(), 1);
  EXPECT_EQ(Importo(*m.cdsScfAcc, "IMP_IRPEF_MAX"), QStringLiteral("726.80"));
  EXPECT_EQ(Importo(*m.cdsScfAcc, "RIT_IRPEF_MAX"), QStringLiteral("167.16"));

  const struct {
    int acom;
    QList<std::pair<const char *, const char *>> colonne;
  } contributive[] = {
      {kFerraresi,
       {{"FINPDAPRITDIP", "220.00"},
        {"FINPDAPRITAMM", "605.00"},
        {"FFCRITDIP", "8.75"},
        {"FOPRITDIP", "50.00"},
        {"FOPRITAMM", "142.00"},
        {"FIRAPRITAMM", "212.50"}}},
      {kSarti, {{"FINPDAPRITDIP", "145.20"}, {"FINPDAPRITAMM", "399.30"}, {"FIRAPRITAMM", "140.25"}}},
  };
  for (const auto &c : contributive) {
    m.OpenSchedaContributiva(c.acom);
    TZqClientDataSet &s = *m.cdsScoFond;
    ASSERT_EQ(s.RecordCount(), 1) << c.acom;
    for (const auto &[colonna, valore] : c.colonne)
      EXPECT_EQ(Importo(s, colonna), Eur(valore).toString(2)) << c.acom << " " << colonna;
  }
}

// The cards as the office prints them first thing after starting the program:
// both boxes ticked as the window offers them, by a report module that has
// printed no payslip yet. Its payslip list had never been read, and linking
// the payslip rows to it stopped the cards with "Campo 'IACOMID' non trovato".
// The teacher's contribution card prints every contribution of her payslip.
TEST_F(RegistroMese, TheCardsPrintInAProgramJustStarted) {
  RegistraIlMese();
  TdmZunCedolini appenaAvviato;
  TdmZqRptFR stampe;
  stampe.AddReportModule(&appenaAvviato);
  ASSERT_TRUE(rpttest::WriteSourceLayout(stampe, 11064));
  QObject scope;
  RispondiA<TfmzunScfMultiSelect>(&scope, [](TfmzunScfMultiSelect *sel) {
    EXPECT_TRUE(sel->Fiscale()->isChecked());
    EXPECT_TRUE(sel->Contributiva()->isChecked());
    sel->OkButton()->click();
  });
  const QString pdf = Root() + QStringLiteral("/schede_avvio.pdf");
  ASSERT_GT(stampe.ExportReportToPdf(11064, pdf), 0) << domande.join(QStringLiteral(" | ")).toStdString();
  const QString schede = rpttest::PdfPages(pdf).join(QLatin1Char('\n')).simplified();
  EXPECT_TRUE(schede.contains(QStringLiteral("Marzo Stipendio 2.500,00 2.221,25 264,68 278,75 0,00 1.956,57")))
      << schede.toStdString();
  EXPECT_TRUE(schede.contains(QStringLiteral("Scheda contributiva")));
  // Her March: pension taxable 2,500.00, 220.00 withheld and 605.00 charged,
  // Fondo credito 8.75, TFS 50.00 withheld and 142.00 charged, IRAP 212.50;
  // the section's totals are the payslip's, the only one of her year.
  EXPECT_TRUE(schede.contains(QStringLiteral("Marzo Stipendio 2.500,00 220,00 605,00 8,75 50,00 142,00 212,50")))
      << schede.toStdString();
  EXPECT_TRUE(schede.contains(QStringLiteral("Totale 2.500,00 220,00 605,00 8,75 50,00 142,00 212,50 0,00 0,00")))
      << schede.toStdString();
}

// The annual statements of basic pay: the teacher's says what the TFS took of
// her March, 2.50 % of 80 % of 2,500.00 = 50.00 withheld, 7.10 % = 142.00
// charged; the supply teacher's gives her INPS weeks and days.
TEST_F(RegistroMese, TheAnnualStatementPrintsTheTfs) {
  RegistraIlMese();
  ASSERT_TRUE(rpttest::WriteSourceLayout(*rpt, 11073));
  QObject scope;
  RispondiA<TfmzunMultiSelect>(&scope, [](TfmzunMultiSelect *sel) {
    TZqClientDataSet *list = sel->List();
    sel->ClearBookmarks();
    for (int r = 0; r < list->RecordCount(); ++r) {
      list->SetRecNo(r + 1);
      if (const int acom = list->FieldByName(QStringLiteral("IACOMID"))->AsInteger();
          acom == kFerraresi || acom == kSarti)
        sel->MarkRow(r);
    }
    sel->OkButton()->click();
  });
  const QString pdf = Root() + QStringLiteral("/prospetto_annuale.pdf");
  ASSERT_GT(rpt->ExportReportToPdf(11073, pdf), 0) << domande.join(QStringLiteral(" | ")).toStdString();
  const QString testo = rpttest::PdfPages(pdf).join(QLatin1Char('\n')).simplified();
  EXPECT_TRUE(testo.contains(QStringLiteral("FERRARESI"))) << testo.toStdString();
  EXPECT_TRUE(testo.contains(QStringLiteral("Opera di previdenza (TFS): dipendente 50,00, amministrazione 142,00")))
      << testo.toStdString();
  // The supply teacher's INPS weeks and days of March (5 Sundays, 26 working
  // days); the tenured teacher pays no INPS and gets no empty line for it.
  EXPECT_TRUE(testo.contains(QStringLiteral("Settimane INPS: 5, giorni 26"))) << testo.toStdString();
  EXPECT_FALSE(testo.contains(QStringLiteral("Settimane INPS: ,"))) << testo.toStdString();
}

TEST_F(RegistroMese, TheChargesSurveyCountsEachChargeOnce) {
  RegistraIlMese();
  TdmZunRptCert &cert = *dmZunRptCert;
  cert.CreaParametri();
  cert.cdsParametri->FieldByName(QStringLiteral("IMESID"))->SetAsInteger(3);
  cert.cdsParametri->FieldByName(QStringLiteral("IMESIDA"))->SetAsInteger(3);
  cert.cdsParametri->FieldByName(QStringLiteral("BRIDTFRONERI"))->SetAsInteger(0);
  // The office marks the supply teacher's registration with her kind of supply
  // in the survey's grid ("Imposta tipo supplenza per rilevazione oneri"),
  // picking it from the cell's list with the keys.
  const int regsSarti =
      Scalar(QStringLiteral("SELECT IREGSID FROM TREGS_REGISTROSTIP WHERE IACOMID = %1 AND IMESID = 3 AND ICOTID = %2")
                 .arg(kSarti)
                 .arg(kStipendio))
          .toInt();
  ASSERT_GT(regsSarti, 0);
  TfrZunRegsOneri::Register();
  QObject scope;
  bool marcata = false;
  RispondiA<TfmzunAggVert>(&scope, [&](TfmzunAggVert *w) {
    marcata = TipoSupplenza(w, regsSarti,
                            QStringLiteral("Supplenza temporanea fino al termine delle attività didattiche (L. "
                                           "124/1999, art. 4, c. 2)"));
  });
  TfmzunAggVert::Execute(
      QStringLiteral("Imposta tipo supplenza per rilevazione oneri"), QStringLiteral("TfrZunRegsOneri"),
      QStringLiteral("Premere il tasto \"BackSpace\" (<--) per annullare la scelta"), cert.cdsParametri);
  ASSERT_TRUE(marcata);
  ASSERT_EQ(
      Scalar(QStringLiteral("SELECT IREGSSUPPLMAT FROM TREGS_REGISTROSTIP WHERE IREGSID = %1").arg(regsSarti)).toInt(),
      3);
  cert.ApriOneri();
  QStringList tipi;
  TZqClientDataSet &t = *cert.CdsTipoOneri;
  for (t.First(); !t.Eof(); t.Next())
    tipi << QStringLiteral("%1 %2 %3 %4")
                .arg(t.FieldByName(QStringLiteral("INUM"))->AsInteger())
                .arg(Importo(t, "LORDO"), Importo(t, "ONERI"), Importo(t, "SPESA"));
  EXPECT_EQ(tipi, (QStringList{QStringLiteral("1 0.00 0.00 0.00"), QStringLiteral("2 0.00 0.00 0.00"),
                               QStringLiteral("3 1650.00 566.12 2216.12"), QStringLiteral("4 0.00 0.00 0.00")}));
  // The charges of the survey are the school's charges on the payslip.
  const Riga &sarti = kTabella[4];
  ASSERT_EQ(QString::fromLatin1(sarti.cognome), QStringLiteral("SARTI"));
  EXPECT_EQ(Eur(sarti.inpdapAmm) + Eur(sarti.inpsAmm) + Eur(sarti.irap), Eur("566.12"));
}

// The Modello M as the office prints it, March to April, saved to a file: the
// records of the file are the hand-worked ones, and the print shows them.
TEST_F(RegistroMese, TheModelloMAgreesWithThePayslips) {
  RegistraIlMese();
  ASSERT_TRUE(rpttest::WriteSourceLayout(*rpt, 11071));
  const QString file = Root() + QStringLiteral("/ModelloM.cds");
  const auto scegliFile = TfmZunWizModM::ScegliFile;
  TfmZunWizModM::ScegliFile = [file](QWidget *) { return file; };
  QObject scope;
  QTimer::singleShot(0, &scope, [] {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *wiz = qobject_cast<TfmZunWizModM *>(w); wiz && wiz->isVisible()) {
        wiz->cbMesiDa->setCurrentIndex(wiz->cbMesiDa->findData(3));
        wiz->cbMesiA->setCurrentIndex(wiz->cbMesiA->findData(4));
        wiz->chFile->click();
        wiz->OkButton()->click();
      }
  });
  const QString pdf = Root() + QStringLiteral("/ModelloM.pdf");
  const int pagine = rpt->ExportReportToPdf(11071, pdf);
  TfmZunWizModM::ScegliFile = scegliFile;
  ASSERT_GT(pagine, 0) << domande.join(QStringLiteral(" | ")).toStdString();

  TZqClientDataSet m;
  m.LoadFromFile(file);
  QStringList record;
  for (m.First(); !m.Eof(); m.Next()) {
    QStringList r{QString::number(m.FieldByName(QStringLiteral("NUMMESE"))->AsInteger()),
                  m.FieldByName(QStringLiteral("EMOLUMENTO"))->AsString(),
                  QString::number(m.FieldByName(QStringLiteral("NUMDIP"))->AsInteger())};
    for (const char *c : {"NETTO", "IRPEF", "CONTRIBUTI", "IRAP", "ONERI", "TOTSPESA"})
      r << Importo(m, c);
    record << r.join(QStringLiteral(" / "));
  }
  EXPECT_EQ(record,
            (QStringList{
                QStringLiteral("3 / Emolumenti personale supplente (escluse ore eccedenti) / 2 / 3411.17 / 381.05 / "
                               "379.73 / 352.75 / 1172.87 / 5675.62"),
                QStringLiteral("3 / Altri emolumenti / 3 / 1081.11 / 372.48 / 146.41 / 136.00 / 387.20 / 2123.20"),
                QStringLiteral("4 / Compensi per collaborazioni coordinate e continuative / 2 / 1453.67 / 434.21 / "
                               "212.12 / 178.50 / 424.24 / 2702.74"),
            }));
  const QString testo = rpttest::PdfPages(pdf).join(QLatin1Char('\n'));
  // The print shows each month's types, March's FIS 1,658.75 and extra hours
  // 464.45 (2,123.20 together), and the total 5,675.62 + 2,123.20 + 2,702.74 =
  // 10,501.56.
  for (const char *importo : {"5.675,62", "1.658,75", "464,45", "2.702,74", "10.501,56"})
    EXPECT_TRUE(testo.contains(QString::fromLatin1(importo))) << importo << "\n" << testo.toStdString();
}

// "Estratto conto compensi fondamentali" (11083) of the registered March, one
// page per person, spends what the general summary and the Modello M say the
// liquidation costs: the gross and the school's own charges.
//   FERRARESI 2,500.00 + pension 605.00 + TFS 142.00 + IRAP 212.50 = 3,459.50
//   (her TFS share 50.00 is withheld from the gross);
//   SARTI 1,650.00 + pension 399.30 + INPS 26.57 + IRAP 140.25 = 2,216.12 (the
//   tax-wedge cut 71.95 paid with her net is taken back with the F24);
//   together 5,675.62.
TEST_F(RegistroMese, TheBasicPayStatementSpendsWhatTheSummaryDoes) {
  Cedolini(1, kStipendio, 3, {kFerraresi, kSarti});
  ASSERT_TRUE(rpttest::WriteSourceLayout(*rpt, 11083));
  const auto chiedi = dmZunCedolini->ChiediParametriEcp;
  dmZunCedolini->ChiediParametriEcp = [](TZqClientDataSet &p) {
    p.Edit();
    p.FieldByName(QStringLiteral("IMESID"))->SetAsInteger(3);
    p.FieldByName(QStringLiteral("IMESIDA"))->SetAsInteger(3);
    p.FieldByName(QStringLiteral("SMESLDESC"))->SetAsString(QStringLiteral("MARZO"));
    p.FieldByName(QStringLiteral("SMESLDESCA"))->SetAsString(QStringLiteral("MARZO"));
    p.Post();
    return true;
  };
  QObject scope;
  RispondiA<TfmzunAnaMultiSelect>(&scope, [](TfmzunAnaMultiSelect *sel) { sel->OkButton()->click(); });
  const QString pdf = Root() + QStringLiteral("/estratto_fondamentali.pdf");
  const int pagine = rpt->ExportReportToPdf(11083, pdf);
  dmZunCedolini->ChiediParametriEcp = chiedi;
  ASSERT_EQ(pagine, 2) << domande.join(QStringLiteral(" | ")).toStdString();
  static const QRegularExpression spesa(QStringLiteral("Spesa ([0-9.]+,[0-9]{2})"));
  QMap<QString, QString> perPersona;
  for (const QString &pagina : rpttest::PdfPages(pdf)) {
    const QString testo = pagina.simplified();
    for (const char *nome : {"FERRARESI", "SARTI"})
      if (testo.contains(QString::fromLatin1(nome)))
        perPersona[QString::fromLatin1(nome)] = spesa.match(testo).captured(1);
  }
  EXPECT_EQ(perPersona, (QMap<QString, QString>{{QStringLiteral("FERRARESI"), QStringLiteral("3.459,50")},
                                                {QStringLiteral("SARTI"), QStringLiteral("2.216,12")}}));
}

// The accessory variations' drafts (11062, 11063) and the monthly map (11209)
// printed from the report module as the program builds it, every report module
// in it: three of them name a dataset "frdLegenda", and each layout prints with
// its own. The drafts of the registered March, worked by hand from the table:
//   CRISTIANI 800.00, withheld 70.40 + 2.80 + 167.16 = 240.36, net 559.64, the
//   school's pension 193.60 and IRAP 68.00: charges 261.60, cost 1,061.60;
//   FABBRI 450.00, withheld 39.60 + 1.58 + 94.03 = 135.21, net 314.79, charges
//   108.90 + 38.25 = 147.15, cost 597.15; ZANARDI 350.00, withheld 30.80 + 1.23
//   + 111.29 = 143.32, net 206.68, charges 84.70 + 29.75 = 114.45, cost 464.45.
TEST_F(RegistroMese, TheDraftsAndTheMapPrintTheRegisteredMonth) {
  RegistraIlMese();
  for (QObject *m : std::initializer_list<QObject *>{dmzunRptAnagrafica, dmZunRptDm10, dmZunRptCert, dmZunConta,
                                                     dmZunRptInd, dmZunCURpt})
    if (m)
      rpt->AddReportModule(m);
  for (int id : {11062, 11063, 11209}) {
    ASSERT_TRUE(rpttest::WriteSourceLayout(*rpt, id));
  }
  // The wizard as the office answers it (the registered variations, with the
  // legend), then everybody in the selection window.
  const auto stampa = [this](int report) {
    const QString pdf = Root() + QStringLiteral("/stampa_%1.pdf").arg(report);
    const int pagine = rpt->ExportReportToPdf(report, pdf);
    EXPECT_GT(pagine, 0) << report << " " << domande.join(QStringLiteral(" | ")).toStdString();
    return pagine > 0 ? rpttest::PdfPages(pdf).join(QLatin1Char('\n')).simplified() : QString();
  };
  const auto bozza = [&](int report) {
    QObject scope;
    RispondiA<TfmzunWizBroVar>(&scope, [](TfmzunWizBroVar *wiz) {
      wiz->frZunVaac->acResetExecute();
      wiz->cbRegistrati->setChecked(true);
      wiz->cbNonRegistrati->setChecked(false);
      wiz->cbLegenda->setChecked(true);
      wiz->cbRighe->setChecked(false);
      wiz->OkButton()->click();
    });
    RispondiA<TfmzunMultiSelect>(&scope, [](TfmzunMultiSelect *sel) { sel->OkButton()->click(); });
    return stampa(report);
  };
  const QString bozzaVar = bozza(11062);
  for (const char *figura :
       {"800,00", "240,36", "559,64", "261,60", "1.061,60", "450,00", "135,21", "314,79", "147,15", "597,15", "350,00",
        "143,32", "206,68", "114,45", "464,45", "Registrata", "Legenda 1 = Fondo dell'istituzione scolastica"})
    EXPECT_TRUE(bozzaVar.contains(QString::fromUtf8(figura))) << figura << "\n" << bozzaVar.toStdString();
  const QString conRitenute = bozza(11063);
  EXPECT_TRUE(conRitenute.contains(QStringLiteral("Pens. dip. 70,40 amm. 193,60 - Fondo credito 2,80 - IRAP 68,00")))
      << conRitenute.toStdString();

  // The map of 2025: the registered types by their code, basic pay (F) and
  // accessory pay (A) in March, the collaborators' type in April.
  QObject scope;
  RispondiA<TfmzunAnaMultiSelect>(&scope, [](TfmzunAnaMultiSelect *sel) { sel->OkButton()->click(); });
  const QString mappa = stampa(11209);
  for (const char *parte : {"Mappa mensile dei compensi", "FERRARESI", "CRISTIANI", "ZANARDI", "VALENTINI", "A1", "A2",
                            "F1", "Legenda", "Fondo dell'istituzione scolastica", "Stipendio"})
    EXPECT_TRUE(mappa.contains(QString::fromUtf8(parte))) << parte << "\n" << mappa.toStdString();
}

// "Riepilogo generale" asked with the liquidation offered as the current one
// (the school fund of March, group 1, the one worked on last): ticked and
// "Applica" pressed on the first page, the summary prints that liquidation,
// 800.00 + 450.00 = 1,250.00 gross and 559.64 + 314.79 = 874.43 net; the
// current liquidation stays what it was.
TEST_F(RegistroMese, TheSummaryWizardAppliesTheCurrentLiquidation) {
  Cedolini(3, kFis, 3, {kCristiani, kFabbri});
  ParametriUtente->SetMese(3);
  ParametriUtente->SetTipoCompenso(kFis);
  ParametriUtente->SetGruppo(1);
  ASSERT_TRUE(rpttest::WriteSourceLayout(*rpt, 11050));
  QObject scope;
  bool offerta = false;
  RispondiA<TfmzunWizRiepiloghi>(&scope, [&offerta](TfmzunWizRiepiloghi *wiz) {
    offerta = wiz->gbLIqCorrente->isVisible();
    wiz->chCompensoCorrente->setChecked(true);
    wiz->OkButton()->click(); // "Applica" on the first page
  });
  const QString pdf = Root() + QStringLiteral("/riepilogo_corrente.pdf");
  const int pagine = rpt->ExportReportToPdf(11050, pdf);
  EXPECT_TRUE(offerta);
  ASSERT_GT(pagine, 0) << domande.join(QStringLiteral(" | ")).toStdString();
  const QString testo = rpttest::PdfPages(pdf).join(QLatin1Char('\n')).simplified();
  EXPECT_TRUE(testo.contains(QStringLiteral("Totale lordo 1.250,00"))) << testo.toStdString();
  EXPECT_TRUE(testo.contains(QStringLiteral("Totale netto 874,43"))) << testo.toStdString();
  EXPECT_EQ(ParametriUtente->GetMese(), 3);
  EXPECT_EQ(ParametriUtente->GetTipoCompenso(), kFis);
  EXPECT_EQ(ParametriUtente->GetGruppo(), 1);
}

// The bank list asked for the liquidation offered as the current one (the
// school fund of March, group 1): ticked and "Applica" pressed on the first
// page, the list is the one the pages give when walked. The payment date
// proposed (today, when it falls in the year) is printed and written on both
// registrations of the list; in a year already past nothing is proposed, and
// "Applica" stops on the payment page and asks for it instead of printing a
// list without a date.
TEST_F(RegistroMese, TheBankListWizardAppliesTheCurrentLiquidationAndItsPaymentDate) {
  Cedolini(3, kFis, 3, {kCristiani, kFabbri});
  ParametriUtente->SetMese(3);
  ParametriUtente->SetTipoCompenso(kFis);
  ParametriUtente->SetGruppo(1);
  ASSERT_TRUE(rpttest::WriteSourceLayout(*rpt, 11120));
  const auto date = [this] {
    QStringList d;
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT DREGSPAGAMENTO FROM TREGS_REGISTROSTIP WHERE ICOTID = %1 AND IMESID = 3 "
                            "ORDER BY IACOMID")
                 .arg(kFis));
    q.Exec();
    while (q.Next())
      d << q.Value(0).toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return d;
  };
  const auto stampa = [this](const QString &nome) {
    const QString pdf = Root() + nome;
    const int pagine = rpt->ExportReportToPdf(11120, pdf);
    EXPECT_GT(pagine, 0) << domande.join(QStringLiteral(" | ")).toStdString();
    return pagine > 0 ? rpttest::PdfPages(pdf).join(QLatin1Char('\n')).simplified() : QString();
  };

  // Today in the financial year: proposed, printed and written.
  TfmzunWizBancheBase::SetOggi(QDate(2025, 4, 10));
  {
    QObject scope;
    RispondiA<TfmzunWizElenchiBanche>(&scope, [](TfmzunWizElenchiBanche *wiz) {
      EXPECT_TRUE(wiz->gbLIqCorrente->isVisible());
      wiz->chCompensoCorrente->setChecked(true);
      wiz->OkButton()->click();
    });
    const QString testo = stampa(QStringLiteral("/banca_proposta.pdf"));
    EXPECT_TRUE(testo.contains(QStringLiteral("Data di pagamento: 10/04/2025"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("CRISTIANI"))) << testo.toStdString();
    // The fiscal codes are not asked for: no empty column under their heading
    // (whose "fi" the font may have joined into one glyph).
    EXPECT_FALSE(QString(testo).replace(QChar(0xFB01), QStringLiteral("fi")).contains(QStringLiteral("Codice fiscale")))
        << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("559,64"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("314,79"))) << testo.toStdString();
  }
  EXPECT_EQ(date(), (QStringList{QStringLiteral("10/04/2025"), QStringLiteral("10/04/2025")}));

  // A year already past: the date is asked for on its page, then applied.
  TfmzunWizBancheBase::SetOggi(QDate(2026, 12, 15));
  domande.clear();
  QString paginaChiesta;
  {
    QObject scope;
    RispondiA<TfmzunWizElenchiBanche>(&scope, [&paginaChiesta](TfmzunWizElenchiBanche *wiz) {
      EXPECT_TRUE(wiz->deDataPagamento->IsEmpty());
      wiz->chCompensoCorrente->setChecked(true);
      wiz->OkButton()->click();
      paginaChiesta = wiz->CurrentPageName();
      if (!wiz->isVisible())
        return;
      wiz->deDataPagamento->setDate(QDate(2025, 4, 14));
      wiz->OkButton()->click();
    });
    const QString testo = stampa(QStringLiteral("/banca_chiesta.pdf"));
    EXPECT_TRUE(testo.contains(QStringLiteral("Data di pagamento: 14/04/2025"))) << testo.toStdString();
  }
  TfmzunWizBancheBase::SetOggi(QDate());
  EXPECT_EQ(paginaChiesta, QStringLiteral("tsPagamento"));
  EXPECT_TRUE(domande.contains(QStringLiteral("Indicare la data di pagamento dei compensi elencati.")))
      << domande.join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(date(), (QStringList{QStringLiteral("14/04/2025"), QStringLiteral("14/04/2025")}));
}

// The DM10 draft asked for the liquidation offered as the current one (basic
// pay of March): ticked and "Applica" pressed on the first page, the wizard
// takes the company number the school stored (3799915872, never typed here) and
// the ticked month, not today's. March's INPS of the supply teacher: 1,650.00 x
// 1.61 % = 26.565 -> 26.57 on the 26 working days of March (31 less 5 Sundays).
TEST_F(RegistroMese, TheDm10WizardAppliesTheCurrentLiquidation) {
  RegistraIlMese();
  ParametriUtente->SetMese(3);
  ParametriUtente->SetTipoCompenso(kStipendio);
  ParametriUtente->SetGruppo(1);
  TdmZunRptDm10 &dm = *dmZunRptDm10;
  rpt->AddReportModule(&dm);
  ASSERT_TRUE(rpttest::WriteSourceLayout(*rpt, 11200));
  QObject scope;
  RispondiA<TfmzunWizDm10>(&scope, [](TfmzunWizDm10 *wiz) {
    EXPECT_TRUE(wiz->gbLIqCorrente->isVisible());
    wiz->chCompensoCorrente->setChecked(true);
    wiz->OkButton()->click();
  });
  const QString pdf = Root() + QStringLiteral("/dm10_corrente.pdf");
  const int pagine = rpt->ExportReportToPdf(11200, pdf);
  rpt->RemoveReportModule(&dm);
  ASSERT_GT(pagine, 0) << domande.join(QStringLiteral(" | ")).toStdString();
  const QString testo = rpttest::PdfPages(pdf).join(QLatin1Char('\n')).simplified();
  for (const char *atteso :
       {"Brogliaccio DM/10 Marzo 2025 Matricola INPS: 3799915872", "SARTI BEATRICE Tempo pieno 26 1.650,00 26,57 F",
        "Riepilogo matricola INPS 3799915872", "Tempo pieno 1 26 1.650,00 26,57"})
    EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();
}

} // namespace

// The demo school's other kinds of pay, each walked once as the office walks
// it: the payslip run of the month that pays it registers it, and the print or
// module of its kind gives the same figures (the withholding certificate, the
// exam table's calculation); last, the roll-over carries the school into 2026.
// Nothing between two steps is written by the test; the figures are worked by
// hand in the comments.
#include "MeseScuola.h"
#include "RptTestSupport.h"
#include "ZqAttItem.h"
#include "ZqDateEdit.h"
#include "ZqUParamManager.h"
#include "zunFWizInd.h"
#include "zunUVaesCalcola.h"

#include <QLabel>

namespace altri_compensi_demo_test {

using namespace mese;

namespace {

constexpr int kEsperti = 103;           // "Compensi a esperti esterni"
constexpr int kMorandi = 1000030;       // outside expert, self-employed (legal position 10)
constexpr int kGualandi = 1000002;      // tenured primary teacher, Espero member from 1 August 2025
constexpr int kRinaldi = 1000003;       // tenured secondary teacher, external commissioner in July
constexpr int kEsamiDiStato = 105;      // "Esami di Stato"
constexpr int kPasquini = 1000008;      // tenured secondary teacher, extra hours of May
constexpr int kRitenutaAcconto = 11080; // "Ritenuta d'acconto"

class AltriCompensiDemo : public MeseScuola {
protected:
  void SetUp() override {
    MeseScuola::SetUp();
    if (HasFatalFailure())
      return;
    ASSERT_TRUE(rpttest::WriteSourceLayout(*rpt, kRitenutaAcconto));
  }

  // The registration of a person's month and type: "gross/net".
  static QString Registrazione(int acom, int mese, int cot) {
    Riga r{};
    r.acom = acom;
    r.mese = mese;
    r.cot = cot;
    return Registrata(r);
  }

  // The withholding lines of a registration (its own, whole-payment lines):
  // "code taxable employee employer" in the order of the codes.
  static QStringList Ritenute(int acom, int mese, int cot) {
    TZqQuery q;
    q.SetSQL(QStringLiteral(
        "SELECT R.IRICEID, SUM(R.FVARRIMPONIBILEDIP), SUM(R.FVARRRITDIP), SUM(R.FVARRRITAMM) FROM TVARR_VARRITENUTE R "
        "JOIN TREGS_REGISTROSTIP G ON G.IREGSID = R.IREGSID WHERE G.IACOMID = :ACOM AND G.IMESID = :MESE "
        "AND G.ICOTID = :COT AND R.IVARMID IS NULL AND R.ICOMRID IS NULL AND R.IVACRID IS NULL AND "
        "(COALESCE(R.FVARRRITDIP, 0) <> 0 OR COALESCE(R.FVARRRITAMM, 0) <> 0) GROUP BY R.IRICEID ORDER BY R.IRICEID"));
    q.SetParam(QStringLiteral("ACOM"), acom);
    q.SetParam(QStringLiteral("MESE"), mese);
    q.SetParam(QStringLiteral("COT"), cot);
    q.Exec();
    QStringList out;
    while (q.Next())
      out << QStringLiteral("%1 %2 %3 %4")
                 .arg(q.Value(0).toInt())
                 .arg(Currency::fromVariant(q.Value(1)).toString(2), Currency::fromVariant(q.Value(2)).toString(2),
                      Currency::fromVariant(q.Value(3)).toString(2));
    return out;
  }

  // "Ritenuta d'acconto" of the year for one person, its wizard answered with
  // the date the withholding was paid; the text of its pages.
  QString CertificatoRitenute(int acom, const QDate &versamento) {
    QObject scope;
    QTimer poll;
    bool wizard = false, selezione = false;
    QObject::connect(&poll, &QTimer::timeout, &scope, [&] {
      for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *wiz = qobject_cast<TfmzunWizRac *>(w); wiz && wiz->isVisible() && !wizard) {
          wizard = true;
          wiz->edData->setDate(versamento);
          QMetaObject::invokeMethod(
              wiz, [wiz] { wiz->OkButton()->click(); }, Qt::QueuedConnection);
          return;
        }
        if (auto *sel = qobject_cast<TfmzunMultiSelect *>(w); sel && sel->isVisible() && !selezione) {
          selezione = true;
          sel->ClearBookmarks();
          TZqClientDataSet *list = sel->List();
          for (int r = 0; r < list->RecordCount(); ++r) {
            list->SetRecNo(r + 1);
            if (list->FieldByName(QStringLiteral("IACOMID"))->AsInteger() == acom)
              sel->MarkRow(r);
          }
          QMetaObject::invokeMethod(
              sel, [sel] { sel->OkButton()->click(); }, Qt::QueuedConnection);
          return;
        }
      }
    });
    poll.start(20);
    const QString pdf = Root() + QStringLiteral("/ritenuta_%1.pdf").arg(acom);
    const int pagine = rpt->ExportReportToPdf(kRitenutaAcconto, pdf);
    EXPECT_TRUE(wizard && selezione);
    EXPECT_GT(pagine, 0) << domande.join(QStringLiteral(" | ")).toStdString();
    return pagine > 0 ? rpttest::PdfPages(pdf).join(QLatin1Char('\n')).simplified() : QString();
  }
};

// The outside expert's fee of June, 1,652.80, paid by the run of the type
// "Compensi a esperti esterni". Withholding on account at 20 % (D.P.R.
// 600/1973, art. 25): 1,652.80 x 20 % = 330.56, on the whole fee (no
// contribution lowers it); net 1,652.80 - 330.56 = 1,322.24. The type's grid
// gives a self-employed worker no IRAP and no contribution: the IRPEF line is
// the only one. His certificate of the year lists June with the same figures
// and the date of the F24 EP form that paid the tax.
TEST_F(AltriCompensiDemo, TheSelfEmployedExpertIsPaidOnceAndCertified) {
  const QStringList cedolini = Cedolini(3, kEsperti, 6, {kMorandi});
  const QString pagina = Pagina(cedolini, "MORANDI");
  ASSERT_FALSE(pagina.isEmpty()) << cedolini.join(QLatin1Char('\f')).toStdString() << "\n"
                                 << domande.join(u" | ").toStdString();
  for (const char *importo : {"1.652,80", "330,56", "1.322,24"})
    EXPECT_TRUE(pagina.contains(QString::fromLatin1(importo))) << importo << "\n" << pagina.toStdString();
  EXPECT_EQ(Registrazione(kMorandi, 6, kEsperti), QStringLiteral("1652.80/1322.24"));
  EXPECT_EQ(Ritenute(kMorandi, 6, kEsperti), QStringList{QStringLiteral("11 1652.80 330.56 0.00")});

  const QString certificato = CertificatoRitenute(kMorandi, QDate(2025, 7, 16));
  for (const char *atteso : {"MORANDI GIACOMO", "MRNGCM71E20A944M", "Giugno", "1.652,80 1.652,80 20,00 330,56 1.322,24",
                             "Totale 1.652,80 1.652,80 330,56 1.322,24", "F24 EP in data 16/07/2025"})
    EXPECT_TRUE(certificato.contains(QString::fromUtf8(atteso), Qt::CaseInsensitive)) << atteso << "\n"
                                                                                      << certificato.toStdString();
}

// GUALANDI's August, the first month of her Espero membership (joined 12 May
// 2025, contributions from the first day of the third month after, 1
// August). Her demo salary 1,500.00 + IIS 400.00 = 1,900.00 is the pay that
// counts for the fund:
//   Espero 1 % member = 19.00, 1 % school = 19.00; the one-off fee 2.58 on
//   this first payslip.
//   Pension 8.80 % = 167.20, Fondo credito 0.35 % = 6.65, TFS 2.50 % of 80 %
//   (1,520.00) = 38.00. The member's fund share lowers the IRPEF taxable (TUIR
//   art. 10 c. 1 e-bis), the fee does not: 1,900.00 - 167.20 - 6.65 - 38.00 -
//   19.00 = 1,669.15.
//   IRPEF 23 % = 383.9045 -> 383.90. Yearly income 1,669.15 x 13 = 21,698.95:
//   employment credit 1,910 + 1,190 x (28,000 - 21,698.95) / 13,000 = 2,486.79
//   a year, x 31 / 365 = 211.21; extra deduction of L. 207/2024 art. 1 c. 6
//   (income 20,000-32,000) 1,000.00 x 31 / 365 = 84.93; no 65.00 (income below
//   25,000), no cut (above 20,000). IRPEF 383.90 - 296.14 = 87.76.
//   Net 1,900.00 - 167.20 - 6.65 - 38.00 - 19.00 - 87.76 - 2.58 = 1,578.81.
TEST_F(AltriCompensiDemo, ThePensionFundMemberPaysAndGetsHerContributionsFromTheFirstMonthDue) {
  const QStringList cedolini = Cedolini(1, kStipendio, 8, {kGualandi});
  const QString pagina = Pagina(cedolini, "GUALANDI");
  ASSERT_FALSE(pagina.isEmpty()) << cedolini.join(QLatin1Char('\f')).toStdString();
  EXPECT_EQ(Registrazione(kGualandi, 8, kStipendio), QStringLiteral("1900.00/1578.81"));
  const QStringList ritenute = Ritenute(kGualandi, 8, kStipendio);
  EXPECT_TRUE(ritenute.contains(QStringLiteral("14 1900.00 19.00 19.00"))) << ritenute.join(u" | ").toStdString();
  EXPECT_TRUE(ritenute.contains(QStringLiteral("16 0.00 2.58 0.00"))) << ritenute.join(u" | ").toStdString();
  for (const char *importo : {"19,00", "2,58", "1.669,15", "87,76", "1.578,81"})
    EXPECT_TRUE(pagina.contains(QString::fromLatin1(importo))) << importo << "\n" << pagina.toStdString();

  // July, before the contributions start, carries none of them.
  Cedolini(1, kStipendio, 7, {kGualandi});
  for (const QString &r : Ritenute(kGualandi, 7, kStipendio))
    EXPECT_FALSE(r.startsWith(QStringLiteral("14 ")) || r.startsWith(QStringLiteral("16 "))) << r.toStdString();
}

// The extra teaching hours of May, 10 hours at 35.00 = 350.00 for PASQUINI
// (tenured, highest rate 35 %), paid by the run of "Ore aggiuntive": pension
// 8.80 % = 30.80, Fondo credito 0.35 % = 1.225 -> 1.23; taxable 350.00 - 32.03
// = 317.97; IRPEF 35 % = 111.2895 -> 111.29; net 350.00 - 30.80 - 1.23 -
// 111.29 = 206.68. The school's pension 24.20 % = 84.70 and IRAP 8.50 % = 29.75.
TEST_F(AltriCompensiDemo, TheExtraHoursOfMayArePaid) {
  const QStringList cedolini = Cedolini(3, kOreAggiuntive, 5, {kPasquini});
  ASSERT_FALSE(Pagina(cedolini, "PASQUINI").isEmpty());
  EXPECT_EQ(Registrazione(kPasquini, 5, kOreAggiuntive), QStringLiteral("350.00/206.68"));
  EXPECT_EQ(Ritenute(kPasquini, 5, kOreAggiuntive),
            (QStringList{QStringLiteral("1 0.00 0.00 29.75"), QStringLiteral("2 350.00 30.80 84.70"),
                         QStringLiteral("6 350.00 1.23 0.00"), QStringLiteral("11 317.97 111.29 0.00")}));
}

// RINALDI's exam variation of July: external commissioner of the demo's
// commission for its two classes and all its 22 days, travel band 1 (within 30
// minutes). The table of 2025 gives 911.00 for two classes and 171.00 for the
// band, all of it exempt (below 46.48 x 22 = 1,022.56); the variation holds
// them as items 58 and 60. Paid by the run of "Esami di Stato": contributions
// on the taxable 911.00 only, pension 8.80 % = 80.168 -> 80.17, Fondo credito
// 0.35 % = 3.1885 -> 3.19; IRPEF 35 % of 911.00 - 83.36 = 827.64 = 289.674 ->
// 289.67; net 1,082.00 - 80.17 - 3.19 - 289.67 = 708.97. The school's pension
// 24.20 % of 911.00 = 220.462 -> 220.46 and IRAP 8.50 % = 77.435 -> 77.44.
TEST_F(AltriCompensiDemo, TheExamVariationOfJulyIsWhatTheTableGivesAndIsPaid) {
  const TZunTabellaEsami tabella = TZunTabellaEsami::Load(56);
  ASSERT_TRUE(tabella.caricata);
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT E.LVAESPRESIDENTE, E.IVAESCLASSI, E.IVAESDURATA, E.IVAESDURATATOT, "
                          "E.IVAESTIPOTRASFERTA, V.IVARMID FROM TVAES_VARESAMI E JOIN TVARM_VARIAZIONI V ON "
                          "V.IVARMID = E.IVARMID WHERE V.IACOMID = :ACOM AND V.IMESID = 7 AND V.ICOTID = :COT"));
  q.SetParam(QStringLiteral("ACOM"), kRinaldi);
  q.SetParam(QStringLiteral("COT"), kEsamiDiStato);
  q.Exec();
  ASSERT_TRUE(q.Next());
  TZunRigaEsame riga;
  riga.ruolo = TZunCalcEsami::GetRuolo(q.Value(0).toInt());
  riga.classi = q.Value(1).toInt();
  riga.durata = q.Value(2).toInt();
  riga.durataTot = q.Value(3).toInt();
  TZunTotaliEsami totali;
  totali.tipoTrasferta = q.Value(4).toInt();
  const int varm = q.Value(5).toInt();
  TZunCalcEsami::CalcCompensi(tabella, {riga}, totali);
  EXPECT_EQ(totali.funzioneE, Eur("911.00"));
  EXPECT_EQ(totali.trasf[1], Eur("171.00"));
  EXPECT_EQ(totali.impTrasf[1], Currency());
  const auto voce = [varm](int item) {
    return Scalar(QStringLiteral("SELECT FVACRLORDO || '/' || FVACRIMPONIBILE FROM TVACR_VARCOMPRIGHE WHERE IVARMID = "
                                 "%1 AND ICOMRID = %2")
                      .arg(varm)
                      .arg(item))
        .toString();
  };
  EXPECT_EQ(Eur(voce(58).section(u'/', 0, 0).toLatin1().constData()), totali.funzioneE);
  EXPECT_EQ(Eur(voce(60).section(u'/', 0, 0).toLatin1().constData()), totali.trasf[1]);
  EXPECT_EQ(Eur(voce(60).section(u'/', 1, 1).toLatin1().constData()), totali.impTrasf[1]);

  const QStringList cedolini = Cedolini(3, kEsamiDiStato, 7, {kRinaldi});
  ASSERT_FALSE(Pagina(cedolini, "RINALDI").isEmpty()) << cedolini.join(QLatin1Char('\f')).toStdString();
  EXPECT_EQ(Registrazione(kRinaldi, 7, kEsamiDiStato), QStringLiteral("1082.00/708.97"));
  EXPECT_EQ(Ritenute(kRinaldi, 7, kEsamiDiStato),
            (QStringList{QStringLiteral("1 0.00 0.00 77.44"), QStringLiteral("2 911.00 80.17 220.46"),
                         QStringLiteral("6 911.00 3.19 0.00"), QStringLiteral("11 827.64 289.67 0.00")}));
}

// The demo school's outside-system file declares the school fund of March of
// CRISTIANI (800.00) and FABBRI (450.00), tenured ATA members at 23 %: the
// March run withholds what the file's rows say. CRISTIANI: pension 8.80 % =
// 70.40, employer 24.20 % = 193.60; Fondo credito 0.35 % = 2.80; IRAP 8.50 %
// = 68.00; IRPEF 23 % of 800.00 - 70.40 - 2.80 = 726.80 = 167.164 -> 167.16.
// FABBRI: 39.60 and 108.90; 1.575 -> 1.58; 38.25; 23 % of 408.82 = 94.0286 ->
// 94.03. The file takes the pension taxable from the employer side, the Fondo
// credito and IRPEF ones from the employee side.
TEST_F(AltriCompensiDemo, TheOutsideSystemFileDeclaresWhatTheMarchRunWithholds) {
  Cedolini(3, kFis, 3, {kCristiani, kFabbri});
  const struct {
    int acom;
    QStringList ritenute;
  } attese[] = {
      {kCristiani,
       {QStringLiteral("1 0.00 0.00 68.00"), QStringLiteral("2 800.00 70.40 193.60"),
        QStringLiteral("6 800.00 2.80 0.00"), QStringLiteral("11 726.80 167.16 0.00")}},
      {kFabbri,
       {QStringLiteral("1 0.00 0.00 38.25"), QStringLiteral("2 450.00 39.60 108.90"),
        QStringLiteral("6 450.00 1.58 0.00"), QStringLiteral("11 408.82 94.03 0.00")}},
  };
  for (const auto &a : attese) {
    SCOPED_TRACE(a.acom);
    EXPECT_EQ(Ritenute(a.acom, 3, kFis), a.ritenute);
    // The file's row, in the order of the lines above: IRAP, pension, Fondo
    // credito, IRPEF.
    TZqQuery q;
    q.SetSQL(QStringLiteral(
        "SELECT F.FCFSACONTRAMMIRAP, F.FCFSAIMPONPENS, F.FCFSARITPENS, F.FCFSACONTRAMMPENS, F.FCFSAIMPONFONDOC, "
        "F.FCFSARITFONDOC, F.FCFSAIMPONAC, F.FCFSAIRPEFAC, F.ICFSAMESELIQUIDAZ FROM TCFSA_ACCESORI F JOIN "
        "TVARM_VARIAZIONI V ON V.IVARMID = F.IVARMID JOIN TREGS_REGISTROSTIP G ON G.IREGSID = V.IREGSID "
        "WHERE G.IACOMID = :ACOM AND G.IMESID = 3 AND G.ICOTID = :COT"));
    q.SetParam(QStringLiteral("ACOM"), a.acom);
    q.SetParam(QStringLiteral("COT"), kFis);
    q.Exec();
    ASSERT_TRUE(q.Next());
    const auto e = [&q](int i) { return Currency::fromVariant(q.Value(i)).toString(2); };
    EXPECT_EQ(
        (QStringList{QStringLiteral("1 0.00 0.00 %1").arg(e(0)), QStringLiteral("2 %1 %2 %3").arg(e(1), e(2), e(3)),
                     QStringLiteral("6 %1 %2 0.00").arg(e(4), e(5)), QStringLiteral("11 %1 %2 0.00").arg(e(6), e(7))}),
        a.ritenute);
    EXPECT_EQ(q.Value(8).toInt(), 3);
  }
}

// The roll-over into 2026, as "Parametri" starts it when the office sets the
// new year: the year's tables come from 2025 and every payroll record of 2025
// is copied through the enabling module, the outside expert's and the fund
// member's with the rest; her membership goes with her record, so that her
// contributions go on in January.
TEST_F(AltriCompensiDemo, TheRollOverCarriesTheSchoolInto2026) {
  InstallTarnix();
  QFile delivered(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/Tarnix/2026_AGG.ufp"));
  ASSERT_TRUE(delivered.open(QIODevice::ReadOnly));
  WriteProcedure(QStringLiteral("2026_AGG.ufp"), delivered.readAll());
  const int schede = Scalar(QStringLiteral("SELECT COUNT(*) FROM TACOM_COMPENSI WHERE IANFID = 56")).toInt();
  ASSERT_EQ(schede, 31); // thirty people of the school year and the outside expert
  TZqUParamManager::SetDialogRunner([](TZqUParamManager &m, const QStringList &) {
    m.SetParams(QStringLiteral("ZQUP_AnfId"), 57);
    return true;
  });
  Item(QStringLiteral("xafParams"))->Choose();
  TZqUParamManager::SetDialogRunner(nullptr);
  EXPECT_TRUE(domande.contains(
      QStringLiteral("Copiare i dati stipendiali dall'anno precedente anche per i supplenti temporanei ?")))
      << domande.join(u" | ").toStdString();
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TNAF_NUOVOANNO WHERE IANFID = 57")).toInt(), 1);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TACOM_COMPENSI WHERE IANFID = 57")).toInt(), schede);
  for (const int persona : {kMorandi, kGualandi})
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TACOM_COMPENSI N JOIN TACOM_COMPENSI V ON V.IANAPERID = "
                                    "N.IANAPERID WHERE N.IANFID = 57 AND V.IACOMID = %1 AND N.ITNOID = V.ITNOID")
                         .arg(persona))
                  .toInt(),
              1)
        << persona;
  EXPECT_EQ(Scalar(QStringLiteral("SELECT F.IFPCID || ' ' || F.DAFPADESIONE FROM TAFP_ADESIONIFONDI F JOIN "
                                  "TACOM_COMPENSI N ON N.IACOMID = F.IACOMID WHERE N.IANFID = 57 AND N.IANAPERID = %1")
                       .arg(kGualandi))
                .toString(),
            QStringLiteral("1 2025-05-12"));
  QLabel *operazione = nullptr;
  for (QWidget *w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("fmZunNuovoAnno"))
      operazione = w->findChild<QLabel *>(QStringLiteral("lbOperazione"));
  ASSERT_NE(operazione, nullptr);
  EXPECT_EQ(operazione->text(), QStringLiteral("Copia dati del personale per il nuovo anno (31 su 31)"));
  for (QWidget *w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("fmZunNuovoAnno"))
      w->deleteLater();
}

} // namespace

} // namespace altri_compensi_demo_test

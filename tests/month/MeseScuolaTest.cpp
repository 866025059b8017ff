// The demo month end to end: see MeseScuola.h for the month and its table.
#include "MeseScuola.h"
#include "JuvfAbilitazioni.h"
#include "RptTestSupport.h"
#include "ZqDBCtrls.h"
#include "ZqFAnagrafica.h"
#include "zunMAttivazioni.h"
#include "zunRScheda.h"

namespace mese_scuola_test {

using namespace mese;

namespace {

// April's LUL summary in execution, its wizard answered as the office answers
// it: the lines of the printed page, each with its spaces folded.
QStringList RiepilogoLulDiAprile(TdmZqRptFR &rpt, const QString &pdf, const QStringList &domande) {
  dmZunCedolini->ChiediParametriRiepLul = [](TdmZunCedolini &m, TZqQueryCollection &) {
    m.cdsParametri->FieldByName(QStringLiteral("IMESID"))->SetAsInteger(4);
    m.cdsParametri->FieldByName(QStringLiteral("ITIPOESECUZIONE"))->SetAsInteger(0);
    return true;
  };
  const int pagine = rpt.ExportReportToPdf(11041, pdf);
  dmZunCedolini->ChiediParametriRiepLul = nullptr;
  EXPECT_EQ(pagine, 1) << domande.join(QStringLiteral(" | ")).toStdString();
  QStringList righe;
  if (pagine > 0)
    for (const QString &pagina : rpttest::PdfPages(pdf))
      for (const QString &riga : pagina.split(QLatin1Char('\n')))
        righe << riga.simplified();
  return righe;
}

TEST_F(MeseScuola, TheMonthToTheCentFromTheVariationsToTheTelematicFile) {
  SenzaVariazioniDemo();
  // The school's seat: its place, as the office records it in the school's data.
  Exec(QStringLiteral("UPDATE TSED_SEDI SET ISRPCID = 1, SSEDCAP = '40126' WHERE LDWGSEDMAIN = 1 AND ISRPCID IS NULL"));
  // The school pays with the ordinary F24 form and its telematic file.
  Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET IPACOF24EP = 0 WHERE IANFID = 56"));

  // 1. March: FIS for two ATA members, extra teaching hours for a teacher.
  VariazioneAccessoria(
      kCristiani, kFis, 1,
      [](TZqClientDataSet *v) { v->FieldByName(QStringLiteral("FVACRLORDO"))->SetAsCurrency(Eur("800")); }, kFisAta);
  VariazioneAccessoria(
      kFabbri, kFis, 1,
      [](TZqClientDataSet *v) { v->FieldByName(QStringLiteral("FVACRLORDO"))->SetAsCurrency(Eur("450")); }, kFisAta);
  VariazioneAccessoria(kZanardi, kOreAggiuntive, 3, [](TZqClientDataSet *v) {
    v->FieldByName(QStringLiteral("FVACRIMPORTOORARIO"))->SetAsCurrency(Eur("35"));
    v->FieldByName(QStringLiteral("ORE"))->SetAsInteger(10);
    v->FieldByName(QStringLiteral("MINUTI"))->SetAsInteger(0);
  });
  ASSERT_FALSE(HasFatalFailure());
  // The ATA's fund on the ATA's sub-account, the teacher's hours on the type's.
  for (const auto &[acom, sottoconto] : {std::pair{kCristiani, kFisAta}, {kFabbri, kFisAta}, {kZanardi, 1000200}})
    EXPECT_EQ(Scalar(QStringLiteral("SELECT ISCNTID || '/' || IVPROID FROM TVARM_VARIAZIONI WHERE IACOMID = %1 AND "
                                    "IMESID = 3")
                         .arg(acom))
                  .toString(),
              QStringLiteral("%1/%2").arg(sottoconto).arg(kVoceA01));
  // March salary and IIS of the teacher and of the supply teacher.
  DatiStipendiali(kFerraresi, 3, {{10001, "1950.00"}, {10002, "550.00"}});
  DatiStipendiali(kSarti, 3, {{10001, "1250.00"}, {10002, "400.00"}});
  DatiStipendiali(kBellini, 3, {{10001, "1200.00"}, {10002, "400.00"}});
  ASSERT_FALSE(HasFatalFailure());

  // 2. The payslip runs register the month.
  QMap<int, QStringList> cedolini;
  cedolini[kFis] = Cedolini(3, kFis, 3, {kCristiani, kFabbri});
  cedolini[kOreAggiuntive] = Cedolini(3, kOreAggiuntive, 3, {kZanardi});
  cedolini[kStipendio] = Cedolini(1, kStipendio, 3, {kFerraresi, kSarti, kBellini});
  cedolini[kCollaborazioni] = Cedolini(2, kCollaborazioni, 4, {kValentini});
  for (const Riga &r : kTabella) {
    SCOPED_TRACE(r.cognome);
    EXPECT_EQ(Registrata(r), Eur(r.lordo).toString(2) + QLatin1Char('/') + Eur(r.netto).toString(2));
    // The printed payslip: gross, each withholding, the tax and the net.
    const QString pagina = Pagina(cedolini.value(r.cot), r.cognome);
    ASSERT_FALSE(pagina.isEmpty()) << "no payslip";
    // The heading names the month paid, whatever the kind of pay.
    const QString intestazione =
        QStringLiteral("Cedolino di %1 2025").arg(r.mese == 3 ? QStringLiteral("Marzo") : QStringLiteral("Aprile"));
    EXPECT_TRUE(pagina.contains(intestazione)) << intestazione.toStdString() << "\n" << pagina.toStdString();
    for (const char *importo :
         {r.lordo, r.inpdap, r.credito, r.opera, r.inpsDip, r.irpef, r.cuneo, r.trattInt, r.netto}) {
      if (Eur(importo) == Currency())
        continue;
      EXPECT_TRUE(pagina.contains(It(Eur(importo)))) << importo << "\n" << pagina.toStdString();
    }
  }

  // 3. The bank lists date the registrations and pay each net.
  const QString marzoFis = ElencoBanca(3, kFis, 3, QDate(2025, 3, 27));
  const QString marzoOre = ElencoBanca(3, kOreAggiuntive, 3, QDate(2025, 3, 27));
  const QString marzoStip = ElencoBanca(1, kStipendio, 3, QDate(2025, 3, 27));
  const QString aprileColl = ElencoBanca(2, kCollaborazioni, 4, QDate(2025, 4, 28));
  const QMap<int, const QString *> elenchi = {
      {kFis, &marzoFis}, {kOreAggiuntive, &marzoOre}, {kStipendio, &marzoStip}, {kCollaborazioni, &aprileColl}};
  for (const Riga &r : kTabella)
    EXPECT_TRUE(elenchi[r.cot]->contains(It(Eur(r.netto)))) << r.cognome << " " << r.netto << "\n"
                                                            << elenchi[r.cot]->toStdString();
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TREGS_REGISTROSTIP WHERE DREGSPAGAMENTO IS NULL")).toInt(), 0);

  // 4. The companion program settles March and April.
  Liquidazione(3);
  Liquidazione(4);
  auto atteso = [](const auto &lines) {
    QStringList out;
    for (const Versamento &v : lines)
      out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                 .arg(v.tipo)
                 .arg(v.rige)
                 .arg(v.carico)
                 .arg(v.sezione)
                 .arg(QString::fromLatin1(v.codice), Eur(v.importo).toString(2));
    return out;
  };
  EXPECT_EQ(Versamenti(3), atteso(kVersamentiMarzo));
  EXPECT_EQ(Versamenti(4), atteso(kVersamentiAprile));

  // The reconciliation of March: what the payslips withheld and the school bears,
  // less the cuts and the trattamento integrativo the payslips paid, is what the
  // settlement pays.
  Currency trattenute, carichi, tagli;
  for (const Riga &r : kTabella) {
    if (r.mese != 3)
      continue;
    trattenute += Eur(r.inpdap) + Eur(r.credito) + Eur(r.opera) + Eur(r.inpsDip) + Eur(r.irpef);
    carichi += Eur(r.inpdapAmm) + Eur(r.operaAmm) + Eur(r.inpsAmm) + Eur(r.irap);
    tagli += Eur(r.cuneo) + Eur(r.trattInt);
  }
  Currency versato;
  for (const Versamento &v : kVersamentiMarzo)
    versato += Eur(v.importo);
  EXPECT_EQ(trattenute + carichi - tagli, versato);
  EXPECT_EQ(Currency::fromVariant(Scalar(QStringLiteral(
                "SELECT SUM(V.FLIQVIMPORTO) FROM TLIQV_LIQUIDVERS V JOIN TLIQR_LIQUIDRIT R ON R.ILIQRID = V.ILIQRID "
                "JOIN TLIQ_LIQUIDAZIONI L ON L.ILIQID = R.ILIQID WHERE L.ILIQANNO = 2025 AND L.ILIQMESE = 3"))),
            versato);

  // 5. The F24 form of March.
  const int f24 = NuovoF24(3);
  ASSERT_GT(f24, 0);
  QStringList righe;
  Currency debiti, crediti;
  for (const RigaF24 &r : kF24Marzo) {
    righe << QStringLiteral("%1 %2 %3 %4")
                 .arg(r.sezione)
                 .arg(QString::fromLatin1(r.codice), Eur(r.debito).toString(2), Eur(r.credito).toString(2));
    debiti += Eur(r.debito);
    crediti += Eur(r.credito);
  }
  EXPECT_EQ(RigheF24(f24), righe);
  EXPECT_EQ(debiti - crediti, Eur(kF24MarzoSaldo));
  // Every line settled is a debit or a credit of the form, to the cent: with
  // "Arrotondamento INPS" unticked the INPS row is not rounded to the euro.
  EXPECT_EQ(debiti - crediti, versato);
  EXPECT_EQ(crediti, tagli);

  // The 770 summary of the income year: the withholdings the form paid in the
  // ST section, IRPEF 921.82 less the credits of the trattamento integrativo
  // 101.92 and of the cuts 148.99 = 670.91; IRAP 624.75 in a section of its own
  // (it is no withholding of the 770 return).
  {
    TdmZunPlusVersa versa770;
    versa770.BuildRiepilogo770(2025);
    QMap<QString, Currency> sezioni770;
    TZqClientDataSet *v770 = versa770.Versa770();
    for (v770->First(); !v770->Eof(); v770->Next())
      sezioni770[v770->FieldByName(QStringLiteral("CODICE_SEZIONE"))->AsString()] +=
          v770->FieldByName(QStringLiteral("IMPORTO"))->AsCurrency();
    EXPECT_EQ(sezioni770, (QMap<QString, Currency>{{QStringLiteral("IRAP"), Eur("624.75")},
                                                   {QStringLiteral("ST"), Eur("670.91")}}));
  }

  // 6. The telematic file: each page's section totals and balance add up to the
  // form's.
  const QStringList linee = FileTelematico(f24);
  ASSERT_GE(linee.size(), 4);
  EXPECT_EQ(linee.first().left(1), QStringLiteral("A"));
  EXPECT_EQ(linee.last().left(1), QStringLiteral("Z"));
  struct Sezione {
    int sezione, debito, credito;
  };
  const Sezione sezioni[] = {{1, 453, 468}, {2, 767, 782}, {3, 989, 1004}, {6, 1697, 1712}};
  QMap<int, Currency> totDebito, totCredito;
  Currency saldoPagine;
  int pagine = 0;
  for (const QString &l : linee) {
    if (!l.startsWith(QLatin1Char('V')))
      continue;
    ++pagine;
    for (const Sezione &s : sezioni) {
      totDebito[s.sezione] += Centesimi(l, s.debito);
      totCredito[s.sezione] += Centesimi(l, s.credito);
    }
    saldoPagine += Centesimi(l, 1793);
  }
  EXPECT_GE(pagine, 2); // three rows of the other pension bodies: two pages
  QMap<int, Currency> attDebito, attCredito;
  for (const RigaF24 &r : kF24Marzo) {
    attDebito[r.sezione] += Eur(r.debito);
    attCredito[r.sezione] += Eur(r.credito);
  }
  for (const Sezione &s : sezioni) {
    EXPECT_EQ(totDebito[s.sezione], attDebito[s.sezione]) << "section " << s.sezione;
    EXPECT_EQ(totCredito[s.sezione], attCredito[s.sezione]) << "section " << s.sezione;
  }
  EXPECT_EQ(saldoPagine, Eur(kF24MarzoSaldo));
  // The month of reference of the Erario rows (1001, 1701, 1704: 6 rows of 58
  // from 105, the month at 21 and the year at 25 of a row) and of the Regioni
  // row (3858: 4 rows of 44 from 813, at 7 and 11) is March written over the
  // field's four digits, "0003", as the F24 EP writes it.
  QStringList mesi;
  for (const QString &l : linee) {
    if (!l.startsWith(QLatin1Char('V')))
      continue;
    for (int r = 0; r < 6; ++r)
      if (const QString codice = Campo(l, 105 + 58 * r, 4).trimmed(); !codice.isEmpty())
        mesi << codice + QLatin1Char(' ') + Campo(l, 105 + 58 * r + 20, 4) + QLatin1Char(' ') +
                    Campo(l, 105 + 58 * r + 24, 4);
    for (int r = 0; r < 4; ++r)
      if (const QString codice = Campo(l, 813 + 44 * r + 2, 4).trimmed(); !codice.isEmpty())
        mesi << codice + QLatin1Char(' ') + Campo(l, 813 + 44 * r + 6, 4) + QLatin1Char(' ') +
                    Campo(l, 813 + 44 * r + 10, 4);
  }
  mesi.sort();
  EXPECT_EQ(mesi, (QStringList{"1001 0003 2025", "1701 0003 2025", "1704 0003 2025", "3858 0003 2025"}));
  // The form as stored after its file was written still pays what the file pays.
  EXPECT_EQ(RigheF24(f24), righe);
}

// The demo school holds the same month, typed and not registered: registering
// it as the office does gives the figures of the table (the substitute's salary
// data of March are the test's own: the demo school's figures for her differ).
TEST_F(MeseScuola, TheDemoSchoolHoldsTheMonthOfTheTable) {
  Cedolini(3, kFis, 3, {kCristiani, kFabbri});
  Cedolini(3, kOreAggiuntive, 3, {kZanardi});
  Cedolini(1, kStipendio, 3, {kFerraresi, kSarti});
  Cedolini(2, kCollaborazioni, 4, {kValentini});
  for (const Riga &r : kTabella)
    if (r.acom != kBellini) {
      EXPECT_EQ(Registrata(r), Eur(r.lordo).toString(2) + QLatin1Char('/') + Eur(r.netto).toString(2)) << r.cognome;
    }
}

// "Riepilogo generale" of a liquidation printed after its payslip run (report
// 11050), read back as text: its figures agree with the payslips of the table
// and with the settlement of the same month.
//   Basic pay of March: gross 2,500.00 + 1,650.00 = 4,150.00; net 1,956.57 +
//   1,454.60 = 3,411.17; contributions of the two 220.00 + 145.20 + 8.75 + 5.78
//   = 379.73 (the teacher's TFS 50.00 on a line of its own); IRPEF 264.68 +
//   116.37 = 381.05; the school's charges: pension 605.00 + 399.30, TFS 142.00,
//   INPS 26.57, IRAP 212.50 + 140.25 = 1,525.62. The school spends the gross and
//   its charges, 4,150.00 + 1,525.62 = 5,675.62: the TFS share is part of the gross,
//   and the supply teacher's tax-wedge cut 71.95 is paid for the State and taken
//   back with the F24 form. The page adds up: 4,150.00 - 760.78 (contributions
//   and IRPEF) - 50.00 (TFS) - 0.00 (deductions) + 71.95 (the cut, a line of its
//   own) = 3,411.17, the net.
//   FIS of March: gross 800.00 + 450.00 = 1,250.00; net 559.64 + 314.79 =
//   874.43; contributions 70.40 + 2.80 + 39.60 + 1.58 = 114.38; IRPEF 167.16 +
//   94.03 = 261.19; the school's pension 193.60 + 108.90 = 302.50 and IRAP
//   68.00 + 38.25 = 106.25: it spends 1,658.75. The FIS account's sub-account
//   "Ore eccedenti", closed at the end of 2023 and with nothing booked, has no
//   line in 2025.
//   Extra hours of March, ZANARDI 350.00: net 206.68, IRPEF 111.29, the
//   school's pension 84.70 and IRAP 29.75: it spends 464.45.
//   Collaborators of April, VALENTINI 1,200.00 and CARLI 900.00: net 816.11 +
//   637.56 = 1,453.67, IRPEF 243.77 + 190.44 = 434.21, the school's INPS
//   280.24 + 144.00 and IRAP 102.00 + 76.50: it spends 2,100.00 + 424.24 +
//   178.50 = 2,702.74.
TEST_F(MeseScuola, TheGeneralSummaryAgreesWithThePayslips) {
  Cedolini(3, kFis, 3, {kCristiani, kFabbri});
  Cedolini(3, kOreAggiuntive, 3, {kZanardi});
  Cedolini(1, kStipendio, 3, {kFerraresi, kSarti});
  Cedolini(2, kCollaborazioni, 4, {kValentini, kCarli});
  ASSERT_TRUE(rpttest::WriteSourceLayout(*rpt, 11050));
  struct Caso {
    int tipo, cot, mese = 3;
    QList<std::pair<const char *, const char *>> righe;
  };
  const Caso casi[] = {
      {1,
       kStipendio,
       3,
       {{"Totale lordo", "4.150,00"},
        {"Totale netto", "3.411,17"},
        {"Ritenute previdenziali (senza sottoconto)", "379,73"},
        {"Riduzione stipendio TFR", "50,00"},
        {"Totale ritenute a carico del dipendente", "760,78"},
        {"Taglio del cuneo fiscale (recuperato con F24)", "71,95"},
        {"Ritenute erariali (senza sottoconto)", "381,05"},
        {"Oneri c/amministrazione (senza sottoconto)", "1.525,62"},
        {"Spesa a carico del dipendente", "4.150,00"},
        {"Spesa totale dell'istituto", "5.675,62"}}},
      {3,
       kFis,
       3,
       {{"Totale lordo", "1.250,00"},
        {"Totale netto", "874,43"},
        {"Ritenute previdenziali (senza sottoconto)", "114,38"},
        {"Ritenute erariali (senza sottoconto)", "261,19"},
        {"INPDAP", "302,50"},
        {"IRAP", "106,25"},
        {"Spesa totale dell'istituto", "1.658,75"}}},
      {3,
       kOreAggiuntive,
       3,
       {{"Totale lordo", "350,00"},
        {"Totale netto", "206,68"},
        {"Totale ritenute a carico del dipendente", "143,32"},
        {"Spesa totale dell'istituto", "464,45"}}},
      {2,
       kCollaborazioni,
       4,
       {{"Totale lordo", "2.100,00"},
        {"Totale netto", "1.453,67"},
        {"Totale ritenute a carico del dipendente", "646,33"},
        {"Spesa totale dell'istituto", "2.702,74"}}},
  };
  for (const Caso &c : casi) {
    SCOPED_TRACE(c.cot);
    dmzunRptRiepiloghi->ChiediRiepiloghi = [&c](TZqClientDataSet &p) {
      p.FieldByName(QStringLiteral("IMESID"))->SetAsInteger(c.mese);
      p.FieldByName(QStringLiteral("ICOTID"))->SetAsInteger(c.cot);
      p.FieldByName(QStringLiteral("ICOTFONDAMENTALE"))->SetAsInteger(c.tipo);
      p.FieldByName(QStringLiteral("IREGSGRUPPO"))->SetAsInteger(1);
      return true;
    };
    const QString pdf = Root() + QStringLiteral("/riepilogo_%1.pdf").arg(c.cot);
    const int pagine = rpt->ExportReportToPdf(11050, pdf);
    dmzunRptRiepiloghi->ChiediRiepiloghi = nullptr;
    ASSERT_GT(pagine, 0) << domande.join(QStringLiteral(" | ")).toStdString();
    QStringList righe;
    for (const QString &pagina : rpttest::PdfPages(pdf))
      for (const QString &riga : pagina.split(QLatin1Char('\n')))
        righe << riga.simplified().replace(QChar(0xFB01), QStringLiteral("fi")); // the "fi" ligature of the PDF text
    for (const auto &[voce, importo] : c.righe)
      EXPECT_TRUE(righe.contains(QString::fromUtf8(voce) + QLatin1Char(' ') + QString::fromLatin1(importo)))
          << voce << " " << importo << "\n"
          << righe.join(QStringLiteral(" | ")).toStdString();
    for (const QString &riga : std::as_const(righe))
      EXPECT_FALSE(riga.startsWith(QStringLiteral("Ore eccedenti"))) << riga.toStdString();
  }
}

// The March basic pay of the whole table, the temporary substitute with it, in
// the general summary: her trattamento integrativo 101.92 and her cut 77.04 are
// paid with her net for the State and taken back with the F24 form (tax codes
// 1701 and 1704), each on a line of its own so that the page adds up:
//   gross 4,150.00 + 1,600.00 = 5,750.00; contributions 379.73 + 140.80 + 5.60
//   = 526.13 and IRPEF 381.05 + 168.29 = 549.34, withheld 1,075.47; TFS 50.00;
//   cuts 71.95 + 77.04 = 148.99; 5,750.00 - 1,075.47 - 50.00 + 148.99 + 101.92 =
//   4,875.44 = 3,411.17 + 1,464.27, the net. Neither is a cost: the school's
//   charges 1,525.62 + pension 387.20 + INPS 25.76 + IRAP 136.00 = 2,074.58, and
//   it spends 5,750.00 + 2,074.58 = 7,824.58.
TEST_F(MeseScuola, TheGeneralSummaryAddsUpWithTheTrattamentoIntegrativo) {
  DatiStipendiali(kBellini, 3, {{10001, "1200.00"}, {10002, "400.00"}});
  ASSERT_FALSE(HasFatalFailure());
  Cedolini(1, kStipendio, 3, {kFerraresi, kSarti, kBellini});
  ASSERT_TRUE(rpttest::WriteSourceLayout(*rpt, 11050));
  dmzunRptRiepiloghi->ChiediRiepiloghi = [](TZqClientDataSet &p) {
    p.FieldByName(QStringLiteral("IMESID"))->SetAsInteger(3);
    p.FieldByName(QStringLiteral("ICOTID"))->SetAsInteger(kStipendio);
    p.FieldByName(QStringLiteral("ICOTFONDAMENTALE"))->SetAsInteger(1);
    p.FieldByName(QStringLiteral("IREGSGRUPPO"))->SetAsInteger(1);
    return true;
  };
  const QString pdf = Root() + QStringLiteral("/riepilogo.pdf");
  const int pagine = rpt->ExportReportToPdf(11050, pdf);
  dmzunRptRiepiloghi->ChiediRiepiloghi = nullptr;
  ASSERT_GT(pagine, 0) << domande.join(QStringLiteral(" | ")).toStdString();
  QStringList righe;
  for (const QString &pagina : rpttest::PdfPages(pdf))
    for (const QString &riga : pagina.split(QLatin1Char('\n')))
      righe << riga.simplified().replace(QChar(0xFB01), QStringLiteral("fi")); // the "fi" ligature of the PDF text
  for (const char *riga :
       {"Totale lordo 5.750,00", "Totale ritenute a carico del dipendente 1.075,47", "Riduzione stipendio TFR 50,00",
        "Trattenute 0,00", "Taglio del cuneo fiscale (recuperato con F24) 148,99",
        "Trattamento integrativo (recuperato con F24) 101,92", "Totale netto 4.875,44",
        "Oneri c/amministrazione (senza sottoconto) 2.074,58", "Spesa a carico del dipendente 5.750,00",
        "Spesa totale dell'istituto 7.824,58"})
    EXPECT_TRUE(righe.contains(QString::fromUtf8(riga))) << riga << "\n"
                                                         << righe.join(QStringLiteral(" | ")).toStdString();
}

// The collaborator's April in the Libro Unico del Lavoro: her payslip printed in
// the book (report 11040), then the month's summary (11041), read back as text.
// With one collaborator the summary is her payslip: compensation 1,200.00,
// Gestione Separata her third 140.12 on 1,200.00, IRPEF 23 % 243.77 on
// 1,059.88; withheld 140.12 + 243.77 = 383.89, net 1,200.00 - 383.89 = 816.11.
// The summary takes the book's next number and closes the month.
TEST_F(MeseScuola, TheLulSummaryOfAprilAgreesWithTheCollaboratorsPayslip) {
  for (int id : {11040, 11041}) {
    ASSERT_TRUE(rpttest::WriteSourceLayout(*rpt, id));
  }
  const QString cedolino = Pagina(Cedolini(2, kCollaborazioni, 4, {kValentini}, 11040), "VALENTINI");
  ASSERT_FALSE(cedolino.isEmpty()) << domande.join(QStringLiteral(" | ")).toStdString();
  const int numero = Scalar(QStringLiteral("SELECT MAX(L.ILULPROG) FROM TLUL_LIBROUNICO L JOIN TREGS_REGISTROSTIP R "
                                           "ON R.IREGSID = L.IREGSID WHERE R.IACOMID = %1 AND R.IMESID = 4")
                                .arg(kValentini))
                         .toInt();
  ASSERT_GT(numero, 0);

  const QStringList righe = RiepilogoLulDiAprile(*rpt, Root() + QStringLiteral("/riepilogo_lul.pdf"), domande);
  ASSERT_FALSE(righe.isEmpty());
  const QString riepilogo = righe.join(QLatin1Char('\n'));
  EXPECT_TRUE(riepilogo.contains(QStringLiteral("****** RIEPLOGO GENERALE ******"))) << riepilogo.toStdString();
  // Both name the month in the heading, and carry the same lines and totals.
  for (const char *atteso : {"Cedolino di Aprile 2025", "INPS Gestione Separata", "1.200,00", "140,12", "243,77",
                             "1.059,88", "383,89", "816,11"}) {
    EXPECT_TRUE(riepilogo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << riepilogo.toStdString();
    EXPECT_TRUE(cedolino.contains(QString::fromUtf8(atteso))) << atteso << "\n" << cedolino.toStdString();
  }
  EXPECT_FALSE(riepilogo.contains(QStringLiteral("Totale ritenute 0,00"))) << riepilogo.toStdString();
  EXPECT_TRUE(cedolino.simplified().contains(QStringLiteral("Conto: Collaboratori"))) << cedolino.toStdString();
  // Stored under the book's next number; the month is closed.
  EXPECT_EQ(
      Scalar(QStringLiteral("SELECT ILULPROG FROM TLUL_LIBROUNICO WHERE LLULRIEPILOGO = 1 AND IMESID = 4")).toInt(),
      numero + 1);
}

// The collaborators' April is booked on the demo school's account of its own,
// "Collaboratori" (payrun.sql, no expense kind): the payslip names it whole,
// on white paper and on the pre-printed form.
TEST_F(MeseScuola, TheCollaboratorsPayslipNamesItsAccountWhole) {
  const QString bianco = Pagina(Cedolini(2, kCollaborazioni, 4, {kValentini}), "VALENTINI").simplified();
  EXPECT_TRUE(bianco.contains(QStringLiteral("Conto: Collaboratori"))) << bianco.toStdString();
  ASSERT_TRUE(rpttest::WriteSourceLayout(*rpt, 11001));
  const QString modulo = Pagina(Cedolini(2, kCollaborazioni, 4, {kCarli}, 11001), "CARLI").simplified();
  EXPECT_TRUE(modulo.contains(QStringLiteral(" Collaboratori"))) << modulo.toStdString();
  EXPECT_FALSE(modulo.contains(QStringLiteral("Collabora "))) << modulo.toStdString();
}

// Both collaborators of April in the book, at different Gestione Separata
// rates: VALENTINI 35.03 % on 1,200.00, her third withheld 140.12; CARLI, a
// pensioner, 24 % on 900.00, his third 72.00. The summary sums the line:
// taxable 1,200.00 + 900.00 = 2,100.00, withheld 140.12 + 72.00 = 212.12; no
// one rate gives 212.12 on 2,100.00, so none is printed beside them (neither
// 35,030 nor 24,000). IRPEF is 23 % for both: taxable 1,059.88 + 828.00 =
// 1,887.88, tax 243.77 + 190.44 = 434.21, and its rate stays. Net 816.11 +
// 637.56 = 1,453.67.
TEST_F(MeseScuola, TheLulSummaryPrintsNoInpsRateWhenTheCollaboratorsRatesDiffer) {
  for (int id : {11040, 11041}) {
    ASSERT_TRUE(rpttest::WriteSourceLayout(*rpt, id));
  }
  ASSERT_EQ(Cedolini(2, kCollaborazioni, 4, {kValentini, kCarli}, 11040).size(), 2);
  const QStringList righe = RiepilogoLulDiAprile(*rpt, Root() + QStringLiteral("/riepilogo_lul_due.pdf"), domande);
  ASSERT_FALSE(righe.isEmpty());
  QString inps, irpef;
  for (const QString &riga : righe) {
    if (riga.contains(QStringLiteral("INPS Gestione Separata")))
      inps = riga;
    if (riga.contains(QStringLiteral("1.887,88")))
      irpef = riga;
  }
  EXPECT_TRUE(inps.contains(QStringLiteral("2.100,00"))) << inps.toStdString();
  EXPECT_TRUE(inps.contains(QStringLiteral("212,12"))) << inps.toStdString();
  EXPECT_FALSE(inps.contains(QStringLiteral("35,030"))) << inps.toStdString();
  EXPECT_FALSE(inps.contains(QStringLiteral("24,000"))) << inps.toStdString();
  EXPECT_TRUE(irpef.contains(QStringLiteral("434,21"))) << irpef.toStdString();
  EXPECT_TRUE(irpef.contains(QStringLiteral("23"))) << irpef.toStdString();
  const QString tutto = righe.join(QLatin1Char('\n'));
  EXPECT_TRUE(tutto.contains(QStringLiteral("1.453,67"))) << tutto.toStdString();
}

// The demo school pays by F24 EP, as delivered. Its own March registered by
// the payslip runs (FIS of the two ATA members, salaries of the teacher and of
// the supply teacher: the table above less the extra hours), settled, put on
// an F24 EP form and exported: every field of every record of the file against
// the published record layout, and the print of the same form.
//
// The settlement takes the F24 EP codes: IRPEF 100E (381.05 + 167.16 + 94.03 =
// 642.24), IRAP 380E (212.50 + 140.25 + 68.00 + 38.25 = 459.00, region 06),
// INPS DM10 26.57 (not rounded: "Arrotondamento INPS" unticked), pension P101
// (220.00 + 145.20 + 70.40 + 39.60 employee, 605.00 + 399.30 + 193.60 + 108.90
// employer = 1,782.00), TFS P708
// (50.00 + 142.00 = 192.00), Fondo credito P909 (8.75 + 5.78 + 2.80 + 1.58 =
// 18.91), less the supply teacher's tax-wedge cut recovered as a 175E credit
// (71.95). Settled 3,048.77, and the form pays as much.
TEST_F(MeseScuola, TheDemoMarchByF24EpRecordByRecordAndPrinted) {
  ASSERT_EQ(Scalar(QStringLiteral("SELECT IPACOF24EP FROM TPACO_PARCOMPENSI WHERE IANFID = 56")).toInt(), 1);
  Cedolini(3, kFis, 3, {kCristiani, kFabbri});
  Cedolini(1, kStipendio, 3, {kFerraresi, kSarti});
  Liquidazione(3);
  const Currency settled = Currency::fromVariant(Scalar(QStringLiteral(
      "SELECT SUM(V.FLIQVIMPORTO) FROM TLIQV_LIQUIDVERS V JOIN TLIQR_LIQUIDRIT R ON R.ILIQRID = V.ILIQRID "
      "JOIN TLIQ_LIQUIDAZIONI L ON L.ILIQID = R.ILIQID WHERE L.ILIQANNO = 2025 AND L.ILIQMESE = 3")));
  EXPECT_EQ(settled, Eur("3048.77"));

  const int f24 = NuovoF24(3, TdmZunPlusF24::TipoF24EP);
  ASSERT_GT(f24, 0);
  EXPECT_EQ(RigheF24(f24),
            (QStringList{"1 100E 642.24 0.00", "1 175E 0.00 71.95", "2 DM10 26.57 0.00", "3 380E 459.00 0.00",
                         "6 P101 1782.00 0.00", "6 P708 192.00 0.00", "6 P909 18.91 0.00"}));
  const QString titolo =
      Scalar(QStringLiteral("SELECT SF24TITOLO FROM TF24T_TESTAF24 WHERE IF24TID = %1").arg(f24)).toString();
  EXPECT_EQ(titolo, QStringLiteral("F24EP_2025_04_%1").arg(f24 - 1000000, 2, 10, QLatin1Char('0')));

  // "Esporta" and "Stampa" in the "Modelli F24 EP" window, as the office
  // exports the form and looks at its print.
  Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET SPACOF24DIR = '%1' WHERE IANFID = 56").arg(cartellaF24));
  dmZunParams->LoadAnno(56);
  QString anteprima;
  {
    TfmZunF4FileTele finestra;
    finestra.SetTipo(TdmZunPlusF24::TipoF24EP);
    finestra.show();
    EXPECT_EQ(finestra.windowTitle(), QStringLiteral("Modelli F24 EP"));
    TZqQueryCollection *elenco = finestra.Elenco()->MainDataSet();
    ASSERT_TRUE(elenco->Locate(QStringLiteral("IF24TID"), f24));
    ASSERT_TRUE(finestra.Elenco()->acEsporta->isEnabled());
    finestra.Elenco()->acEsporta->trigger();
    EXPECT_TRUE(domande.contains(QStringLiteral("File %1.T24 creato nella cartella %2").arg(titolo, cartellaF24)))
        << domande.join(QStringLiteral(" | ")).toStdString();
    ASSERT_TRUE(elenco->Locate(QStringLiteral("IF24TID"), f24));
    EXPECT_EQ(elenco->FieldByName(QStringLiteral("IF24TSTATO"))->AsInteger(), 1);
    QTimer chiudi;
    QObject::connect(&chiudi, &QTimer::timeout, [&anteprima] {
      if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
        anteprima = d->windowTitle();
        d->reject();
      }
    });
    chiudi.start(20);
    QAction *stampa = finestra.Elenco()->Action(QStringLiteral("acStampaF24"));
    ASSERT_NE(stampa, nullptr);
    stampa->trigger();
  }
  EXPECT_EQ(anteprima, QStringLiteral("Stampa modello"));
  QFile fileEp(cartellaF24 + QLatin1Char('/') + titolo + QStringLiteral(".T24"));
  ASSERT_TRUE(fileEp.open(QIODevice::ReadOnly));
  QStringList linee = QString::fromLatin1(fileEp.readAll()).split(QStringLiteral("\r\n"));
  ASSERT_EQ(linee.takeLast(), QString());
  ASSERT_EQ(linee.size(), 4);
  // Four kinds of record of 1,900 characters with their line end.
  const QByteArray file =
      Scalar(QStringLiteral("SELECT BF24TFILE FROM TF24T_TESTAF24 WHERE IF24TID = %1").arg(f24)).toByteArray();
  EXPECT_EQ(file.size(), 4 * 1900);
  QString tipi;
  for (const QString &l : linee) {
    EXPECT_EQ(l.size(), 1898);
    tipi += l.left(1);
  }
  EXPECT_EQ(tipi, QStringLiteral("AMVZ"));

  struct Atteso {
    int pos, len;
    QString testo;
  };
  auto spazi = [](int n) { return QString(n, QLatin1Char(' ')); };
  auto zeri = [](int n) { return QString(n, QLatin1Char('0')); };
  auto a = [](const QString &s, int n) { return s.leftJustified(n, QLatin1Char(' '), true); };
  auto centesimi = [](const char *euro, int n) {
    return QString::number(Eur(euro).raw() / (Currency::Scale / 100)).rightJustified(n, QLatin1Char('0'));
  };
  const QString cf = QStringLiteral("91200450376");
  const QString nome = QStringLiteral("Istituto Comprensivo Statale \"Colle dei Tigli\"");
  // Each record's fields from position 1 to the control character, as the
  // layout publishes them; the fields must tile the record.
  auto controlla = [](const QString &record, const std::vector<Atteso> &campi) {
    int pos = 1;
    for (const Atteso &c : campi) {
      EXPECT_EQ(c.pos, pos) << record.left(1).toStdString() << " field at " << c.pos;
      EXPECT_EQ(c.testo.size(), c.len) << record.left(1).toStdString() << " field at " << c.pos;
      EXPECT_EQ(record.mid(c.pos - 1, c.len), c.testo) << record.left(1).toStdString() << " field at " << c.pos;
      pos = c.pos + c.len;
    }
    EXPECT_EQ(pos, 1899) << record.left(1).toStdString();
  };
  controlla(linee[0], {{1, 1, "A"},
                       {2, 14, spazi(14)},
                       {16, 5, "F24EP"},
                       {21, 2, "14"},
                       {23, 16, a(cf, 16)},
                       {39, 177, spazi(177)},
                       {216, 60, a(nome, 60)},
                       {276, 246, spazi(246)}, // fillers 276, 440, 441, 455
                       {522, 3, "001"},
                       {525, 3, "001"},
                       {528, 100, spazi(100)},
                       {628, 1, "1"},
                       {629, 1269, spazi(1269)},
                       {1898, 1, "A"}});
  controlla(linee[1], {{1, 1, "M"},
                       {2, 16, a(cf, 16)},
                       {18, 8, "00000001"},
                       {26, 65, spazi(65)}, // fillers 26, 29, 54, 74, 90
                       {91, 1, "E"},
                       {92, 426, spazi(426)},
                       {518, 55, a(nome, 55)},
                       {573, 1195, spazi(1195)}, // no substitute payment; filler 591
                       {1768, 2, "14"},
                       {1770, 11, cf},
                       // The treasury account of a first F24 EP header: IT92K0100003245000000001777.
                       {1781, 2, "IT"},
                       {1783, 2, "92"},
                       {1785, 1, "K"},
                       {1786, 5, "01000"},
                       {1791, 5, "03245"},
                       {1796, 12, "000000001777"},
                       {1808, 1, " "},
                       {1809, 60, a(QStringLiteral("segreteria@colledeitigli.example"), 60)},
                       {1869, 4, "EURO"},
                       {1873, 15, a(QStringLiteral("3.048,77"), 15)},
                       {1888, 10, "16-04-2025"},
                       {1898, 1, "A"}});
  // A payment row: section, code, office or region, identification, references, debit, credit.
  auto riga = [&](const char *sezione, const char *codice, const char *sede, const char *estremi, const char *rifA,
                  const char *rifB, const char *debito, const char *credito = "0") {
    return QString::fromLatin1(sezione) + a(QString::fromLatin1(codice), 6) + a(QString::fromLatin1(sede), 5) +
           a(QString::fromLatin1(estremi), 17) + a(QString::fromLatin1(rifA), 6) + a(QString::fromLatin1(rifB), 6) +
           centesimi(debito, 15) + centesimi(credito, 15);
  };
  const QString matricola =
      Scalar(QStringLiteral("SELECT SPACOMATRAZIENDA FROM TPACO_PARCOMPENSI WHERE IANFID = 56")).toString();
  const QString &v = linee[2];
  controlla(v, {{1, 1, "V"},
                {2, 16, a(cf, 16)},
                {18, 8, "00000001"},
                {26, 64, spazi(64)},
                {90, 1, "D"},
                {91, 3, spazi(3)},
                {94, 11, zeri(11)},
                {105, 18, spazi(18)},
                {123, 22 * 71, v.mid(122, 22 * 71)}, // the rows, below
                {1685, 58, spazi(58)},
                {1743, 15, centesimi("3120.72", 15)},
                {1758, 15, centesimi("71.95", 15)},
                {1773, 1, "P"},
                {1774, 15, centesimi("3048.77", 15)},
                {1789, 4, spazi(4)},
                {1793, 15, centesimi("3048.77", 15)},
                {1808, 8, "16042025"},
                {1816, 82, spazi(82)},
                {1898, 1, "A"}});
  QStringList righe;
  for (int r = 0; r < 22; ++r)
    righe << v.mid(122 + 71 * r, 71);
  // Erario (its credit first), INPS, Regioni in that order; the three ex-INPDAP
  // rows in any order.
  EXPECT_EQ(righe.mid(0, 4),
            (QStringList{riga("F", "175E", "", "", "0003", "2025", "0", "71.95"),
                         riga("F", "100E", "", "", "0003", "2025", "642.24"),
                         riga("I", "DM10", "1300", matricola.toLatin1().constData(), "032025", "", "26.57"),
                         riga("R", "380E", "06", "", "0003", "2025", "459.00")}));
  QStringList inpdap = righe.mid(4, 3);
  inpdap.sort();
  EXPECT_EQ(inpdap, (QStringList{riga("Q", "P101", "BO", "", "032025", "032025", "1782.00"),
                                 riga("Q", "P708", "BO", "", "032025", "032025", "192.00"),
                                 riga("Q", "P909", "BO", "", "032025", "032025", "18.91")}));
  for (int r = 7; r < 22; ++r)
    EXPECT_EQ(righe[r], spazi(41) + zeri(30)) << "empty row " << r + 1;
  controlla(linee[3], {{1, 1, "Z"},
                       {2, 14, spazi(14)},
                       {16, 9, "000000001"},
                       {25, 9, "000000001"},
                       {34, 1864, spazi(1864)},
                       {1898, 1, "A"}});

  // The file pays what was settled, to the cent.
  Currency righeV;
  for (int r = 0; r < 22; ++r)
    righeV += Currency::fromRaw((righe[r].mid(41, 15).toLongLong() - righe[r].mid(56, 15).toLongLong()) *
                                (Currency::Scale / 100));
  EXPECT_EQ(righeV, settled);
  EXPECT_EQ(Currency::fromRaw(Campo(v, 1793, 15).toLongLong() * (Currency::Scale / 100)), righeV);

  // "Stampa": the same form printed.
  TdmZunPlusF24EP modulo;
  const QString pdf = Root() + QStringLiteral("/f24ep.pdf");
  TF24Stampa::ScriviPdf(&modulo, f24, pdf);
  // The PDF text writes "fi" as its ligature.
  const QString stampa =
      rpttest::PdfPages(pdf).join(QLatin1Char(' ')).replace(QChar(0xFB01), QStringLiteral("fi")).simplified();
  for (const QString &atteso :
       {QStringLiteral("Modello F24 EP - ") + titolo, nome, cf, QStringLiteral("Data addebito: 16/04/2025"),
        QStringLiteral("Conto addebito: IT92K0100003245000000001777"), QStringLiteral("Sezione ERARIO"),
        QStringLiteral("Sezione INPDAP"), QStringLiteral("642,24"), QStringLiteral("1.782,00"),
        QStringLiteral("Saldo finale: 3.048,77")})
    EXPECT_TRUE(stampa.contains(atteso)) << atteso.toStdString() << "\n" << stampa.toStdString();

  EsportazioneCorvalisDiMarzo();
}

// A collaborator's fee is typed where the payslip run reads it: the month's row
// of the salary-data page ("Stipendiali", column "Compenso"), no SQL. The run
// over two collaborators, one without a fee, names that one ("Compenso nullo")
// and pays the other: 1,200.00 less her third of Gestione Separata 140.12 and
// IRPEF 23 % on 1,059.88 = 243.77: 816.11. Her April variation is then linked
// to the registration. Once the bank list has dated the registration, running
// April again asks first and says that the payment date will be lost: "No"
// keeps it, "Yes" registers again without it.
TEST_F(MeseScuola, ACollaboratorsFeeTypedInTheSalaryDataIsPaidAndOneWithoutIsNamed) {
  // The demo's April fees go: the window types Valentini's, Carli has none.
  Exec(QStringLiteral("DELETE FROM TVACR_VARCOMPRIGHE WHERE IVARMID IN (SELECT IVARMID FROM TVARM_VARIAZIONI WHERE "
                      "IACOMID IN (%1, %2))")
           .arg(kValentini)
           .arg(kCarli));
  DatiStipendiali(kValentini, 4, {{11001, "1200.00"}});
  ASSERT_FALSE(HasFatalFailure());
  domande.clear();
  const QStringList cedolini = Cedolini(2, kCollaborazioni, 4, {kValentini, kCarli});
  EXPECT_TRUE(domande.contains(QStringLiteral("CARLI ENRICO:\r\nCompenso nullo\r\n\r\nContinuare ?")))
      << domande.join(QStringLiteral(" | ")).toStdString();
  auto aprile = [](int acom) {
    Riga r{};
    r.acom = acom;
    r.cot = kCollaborazioni;
    r.mese = 4;
    return r;
  };
  const Riga valentini = aprile(kValentini), carli = aprile(kCarli);
  EXPECT_EQ(Registrata(valentini), QStringLiteral("1200.00/816.11"));
  EXPECT_EQ(Registrata(carli), QString());
  EXPECT_FALSE(Pagina(cedolini, "VALENTINI").isEmpty());
  EXPECT_TRUE(Pagina(cedolini, "CARLI").isEmpty());
  const QString collegata = QStringLiteral("SELECT COUNT(*) FROM TVARM_VARIAZIONI V JOIN TREGS_REGISTROSTIP R ON "
                                           "R.IREGSID = V.IREGSID WHERE V.IACOMID = %1 AND V.IMESID = 4")
                                .arg(kValentini);
  EXPECT_EQ(Scalar(collegata).toInt(), 1);

  ElencoBanca(2, kCollaborazioni, 4, QDate(2025, 4, 28));
  const QString pagata = QStringLiteral("SELECT COUNT(*) FROM TREGS_REGISTROSTIP WHERE IACOMID = %1 AND IMESID = 4 "
                                        "AND DREGSPAGAMENTO = '2025-04-28'")
                             .arg(kValentini);
  ASSERT_EQ(Scalar(pagata).toInt(), 1);
  const QString domanda = QStringLiteral(
      "ATTENZIONE: la liquidazione \"Collaborazioni esterne\" del mese 4/2025 risulta già pagata (1 registrazione con "
      "data di pagamento, dal 28/04/2025, scritta dall'elenco per la banca). Registrandola di nuovo la data di "
      "pagamento andrà persa e andrà scritta di nuovo stampando l'elenco per la banca.\r\n\r\nContinuare ?");
  {
    TZqMessageScript no;
    no.Answer(IDNO);
    const QString pdf = Root() + QStringLiteral("/di_nuovo.pdf");
    dmZunCedolini->ChiediParametri = [](TdmZunCedolini &m) {
      TZqClientDataSet &p = *m.cdsParametri;
      p.FieldByName(QStringLiteral("ICOTFONDAMENTALE"))->SetAsInteger(2);
      p.FieldByName(QStringLiteral("ICOTID"))->SetAsInteger(kCollaborazioni);
      p.FieldByName(QStringLiteral("IMESID"))->SetAsInteger(4);
      p.FieldByName(QStringLiteral("ITIPOESECUZIONE"))->SetAsInteger(0);
      p.FieldByName(QStringLiteral("RISTAMPA"))->SetAsBoolean(false);
      p.FieldByName(QStringLiteral("IREGSGRUPPO"))->SetAsInteger(1);
      p.FieldByName(QStringLiteral("ICALID"))->SetAsInteger(6);
      p.FieldByName(QStringLiteral("IVPROID"))->SetAsInteger(CalcolaAnnoCorrente->GetProgettoDefault());
      return QStringLiteral("Calcolo cedolini");
    };
    QObject scope;
    QTimer::singleShot(0, &scope, [] {
      for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *sel = qobject_cast<TfmzunMultiSelect *>(w); sel && sel->isVisible()) {
          sel->ClearBookmarks();
          TZqClientDataSet *list = sel->List();
          for (int r = 0; r < list->RecordCount(); ++r) {
            list->SetRecNo(r + 1);
            if (list->FieldByName(QStringLiteral("IACOMID"))->AsInteger() == kValentini)
              sel->MarkRow(r);
          }
          sel->OkButton()->click();
        }
    });
    EXPECT_LE(rpt->ExportReportToPdf(11000, pdf), 0);
    EXPECT_TRUE(no.Asked().contains(domanda)) << no.Asked().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(Scalar(pagata).toInt(), 1);
  }
  domande.clear();
  Cedolini(2, kCollaborazioni, 4, {kValentini});
  EXPECT_TRUE(domande.contains(domanda)) << domande.join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(Scalar(pagata).toInt(), 0);
  EXPECT_EQ(Registrata(valentini), QStringLiteral("1200.00/816.11"));
  EXPECT_EQ(Scalar(collegata).toInt(), 1);
}

// A collaborator taken on as the office takes one on, with no SQL: entered in
// "Dati Anagrafici", enabled for the year in "Abilitazioni", her record filled
// in the pages of "Dati retributivi" (her category, legal position and
// qualification, her rates, her fee of April) and paid by the collaborators'
// run. Fee 1,000.00: Gestione Separata 35.03 % = 350.30, her third 350.30 / 3
// = 116.7667 -> 116.77, the school's 233.53; taxable 1,000.00 - 116.77 =
// 883.23; IRPEF 23 % = 203.1429 -> 203.14; net 1,000.00 - 116.77 - 203.14 =
// 680.09; IRAP 8.50 % = 85.00.
TEST_F(MeseScuola, ACollaboratorTakenOnFromTheWindowsIsPaid) {
  Item(QStringLiteral("xafAnagrafPersonale"))->Choose();
  auto *anagrafica =
      qobject_cast<TfmZqAnagrafica *>(dmzunAttivazioni->FindFormByCaption(QStringLiteral("Dati Anagrafici")));
  ASSERT_NE(anagrafica, nullptr);
  anagrafica->Nuovo();
  anagrafica->EditCognome()->TypeText(QStringLiteral("GALLI"));
  anagrafica->EditNome()->TypeText(QStringLiteral("SERENA"));
  anagrafica->EditNascita()->TypeText(QStringLiteral("12/05/1990"));
  anagrafica->EditCodFiscale()->TypeText(QStringLiteral("GLLSRN90E52A944N"));
  anagrafica->ComboSesso()->Choose(1); // "Femmina"
  anagrafica->Salva();
  const int ana = anagrafica->Dati()->Persone()->FieldByName(QStringLiteral("IANAID"))->AsInteger();
  ASSERT_GE(ana, 1000000);

  // "Abilitazioni": the staff of the school, state "In servizio", her alone.
  bool abilitata = false;
  auto abilita = [&abilitata, ana] {
    for (QWidget *w : QApplication::allWidgets())
      if (auto *wiz = qobject_cast<TfmJuvAbilita *>(w); wiz && wiz->isVisible() && !abilitata) {
        abilitata = true;
        wiz->SetStato(1);
        wiz->Lista()->Load(wiz->CandidatiSql());
        QTreeWidget *sinistra = wiz->Lista()->Sinistra();
        for (int i = 0; i < sinistra->topLevelItemCount(); ++i)
          sinistra->topLevelItem(i)->setSelected(sinistra->topLevelItem(i)->data(0, Qt::UserRole).toInt() == ana);
        wiz->Lista()->Sposta(true, false);
        wiz->ApplyStato();
        wiz->close();
      }
  };
  QObject scope;
  QTimer::singleShot(0, &scope, abilita);
  Item(QStringLiteral("xafAbilitazioni"))->Choose();
  abilita();
  ASSERT_TRUE(abilitata);
  EXPECT_TRUE(domande.contains(QStringLiteral("Operazione terminata")))
      << domande.join(QStringLiteral(" | ")).toStdString();
  const int acom = Scalar(QStringLiteral("SELECT ACOM.IACOMID FROM TACOM_COMPENSI ACOM JOIN TANAPER_PERSONALE P ON "
                                         "P.IANAPERID = ACOM.IANAPERID WHERE P.IANAID = %1 AND ACOM.IANFID = 56")
                              .arg(ana))
                       .toInt();
  ASSERT_GT(acom, 0);

  {
    DipendenteCorrente = acom;
    TfmZunAComGrid w;
    w.show();
    ASSERT_EQ(w.Lista()->CurrentId(), acom);
    auto scrivi = [&w](const QString &pagina, const QList<QPair<const char *, QVariant>> &valori) {
      ASSERT_TRUE(w.ShowPagina(pagina)) << pagina.toStdString();
      auto *f = static_cast<TfrZunScheda *>(w.Pagina(pagina));
      TZqQueryCollection *ds = f->MainDataSet();
      ds->Edit();
      for (const auto &[campo, valore] : valori)
        ds->FieldByName(QString::fromLatin1(campo))->SetValue(valore);
      f->MainSource()->Post();
    };
    // A collaboration (category 6, legal position 11) of the demo's qualification.
    scrivi(QStringLiteral("&Professionali"), {{"ICALID", 6},
                                              {"ITNOID", 11},
                                              {"IQARID", 4},
                                              {"DACOMINIRAPP", QDate(2025, 4, 1)},
                                              {"DACOMFINERAPP", QDate(2025, 6, 30)}});
    // Emilia-Romagna; IRPEF at the highest rate, 23 %; Gestione Separata, IRAP.
    scrivi(QStringLiteral("&Fiscali/Diversi"), {{"IREPAID", 6},
                                                {"IACOMRIRPID", 3},
                                                {"FACOMALIQUOTAMAX", 23},
                                                {"FACOMINPS", 35.03},
                                                {"FACOMIRAP", 8.5},
                                                {"FACOMINAIL", 0}});
    DipendenteCorrente = 0;
  }
  ASSERT_FALSE(HasFatalFailure());
  DatiStipendiali(acom, 4, {{11001, "1000.00"}});
  ASSERT_FALSE(HasFatalFailure());

  domande.clear();
  const QString cedolino = Pagina(Cedolini(2, kCollaborazioni, 4, {acom}), "GALLI");
  Riga r{};
  r.acom = acom;
  r.cot = kCollaborazioni;
  r.mese = 4;
  EXPECT_EQ(Registrata(r), QStringLiteral("1000.00/680.09")) << domande.join(QStringLiteral(" | ")).toStdString();
  for (const char *importo : {"116,77", "883,23", "203,14", "680,09"})
    EXPECT_TRUE(cedolino.contains(QString::fromLatin1(importo))) << importo << "\n" << cedolino.toStdString();
  // The school's charges: its two thirds of Gestione Separata and IRAP, 233.53 + 85.00.
  EXPECT_EQ(Currency::fromVariant(Scalar(QStringLiteral("SELECT SUM(V.FVARRRITAMM) FROM TVARR_VARRITENUTE V JOIN "
                                                        "TREGS_REGISTROSTIP R ON R.IREGSID = V.IREGSID WHERE "
                                                        "R.IACOMID = %1")
                                             .arg(acom))),
            Eur("318.53"));
}

// A school that settled March while it paid by F24 EP, then switched to the
// ordinary form: the ordinary F24 refuses the settlement's F24 EP codes,
// IRPEF 100E, the recovered tax-wedge cut 175E and IRAP 380E, naming them, and
// writes no form; the lines stay free for an F24 EP form.
TEST_F(MeseScuola, AnOrdinaryF24RefusesTheCodesOfTheF24Ep) {
  Cedolini(1, kStipendio, 3, {kFerraresi, kSarti});
  Liquidazione(3);
  Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET IPACOF24EP = 0 WHERE IANFID = 56"));
  dmZunParams->LoadAnno(56);
  domande.clear();
  risposte.mese = 3;
  TdmZunPlusF24::SetDialoghi(&risposte);
  TdmZunPlusF24::SetOggi(QDate(2025, 4, 9));
  int id = 0;
  EXPECT_FALSE(TdmZunPlusF24::Esegui(TdmZunPlusF24::TipoF24, TdmZunPlusF24::OpNuovoModello, id));
  EXPECT_EQ(id, 0);
  ASSERT_EQ(domande.size(), 1) << domande.join(QStringLiteral(" | ")).toStdString();
  EXPECT_TRUE(domande.first().contains(QStringLiteral("codici tributo del modello F24 EP (100E, 175E, 380E)")))
      << domande.first().toStdString();
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TF24T_TESTAF24")).toInt(), 0);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TF24RLIQV")).toInt(), 0);
  EXPECT_GT(NuovoF24(3, TdmZunPlusF24::TipoF24EP), 0);
}

} // namespace

} // namespace mese_scuola_test

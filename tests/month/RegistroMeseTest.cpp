// The reports that read the pay register, fed by the demo month registered as
// the office registers it (the payslip runs of MeseScuola.h), each figure
// worked out by hand from the table of the month: a registration keeps each
// withholding as several rows (the whole line, one line per item of basic pay,
// the copies of the accessory variations' lines), and every report counts it
// once. The temporary substitute of the table is not in the month these
// tests register: her salary data of March are the main test's own.
//
//   DM10 of March: only the supply teacher pays INPS (1.61 % employer, fixed
//   term): "Tempo pieno" 1 employee, 26 days, taxable 1,650.00, due 26.57; one
//   woman (FE00) and one in all (FZ00). The tenured staff's accessory pay has no
//   INPS to declare, so nothing stands under the accessory company number.
//   IRAP statement, March to April: March basic pay 2,500.00 + 1,650.00 =
//   4,150.00, accessory pay 800.00 + 450.00 + 350.00 = 1,600.00, in all 5,750.00,
//   IRAP 212.50 + 140.25 + 68.00 + 38.25 + 29.75 = 488.75; April the
//   collaborator's 1,200.00 in the co.co.co. columns, IRAP 102.00.
//   Charges survey of March, the supply teacher marked "until the end of the
//   teaching activities": gross 1,650.00, charges pension 399.30 + INPS 26.57 +
//   IRAP 140.25 = 566.12, cost 2,216.12.
//   Tax cards: the teacher's taxable 2,221.25 and tax 264.68 (510.89 less the
//   credits 246.21), the supply teacher's 1,499.02 and 116.37; Cristiani's FIS
//   taxed at her highest rate, 726.80 and 167.16. Contribution card of the
//   teacher: pension 220.00 withheld and 605.00 charged, Fondo credito 8.75,
//   TFS 50.00 and 142.00, IRAP 212.50; of the supply teacher: pension 145.20
//   and 399.30, IRAP 140.25.
#include "MeseScuola.h"
#include "zunMCedolini.h"
#include "zunMRptCert.h"
#include "zunMRptDm10.h"

using namespace mese;

namespace {

class RegistroMese : public MeseScuola {
protected:
  // The demo school's typed March and April, registered by the payslip runs.
  void RegistraIlMese() {
    Cedolini(3, kFis, 3, {kCristiani, kFabbri});
    Cedolini(3, kOreAggiuntive, 3, {kZanardi});
    Cedolini(1, kStipendio, 3, {kFerraresi, kSarti});
    Cedolini(2, kCollaborazioni, 4, {kValentini});
  }
  static QString Importo(TZqClientDataSet &ds, const char *campo) {
    return ds.FieldByName(QString::fromLatin1(campo))->AsCurrency().toString(2);
  }
};

TEST_F(RegistroMese, TheDm10DraftCountsTheSupplyTeachersInpsOnce) {
  RegistraIlMese();
  TdmZunRptDm10 &dm = *dmZunRptDm10;
  dm.CreaParametri();
  TZqClientDataSet &p = *dm.cdsParametri;
  if (p.State() == TZqDataSetState::Browse)
    p.Edit();
  p.FieldByName(QStringLiteral("IMESID"))->SetAsInteger(3);
  p.FieldByName(QStringLiteral("MatricolaINPS"))->SetAsString(QStringLiteral("3799915872"));
  p.FieldByName(QStringLiteral("MatricolaINPSAcc"))->SetAsString(QStringLiteral("3799915873"));
  p.Post();
  ASSERT_TRUE(dm.Costruisci());
  TZqClientDataSet &s = *dm.cdsDM10;
  s.SetMasterSource(nullptr, QString(), QString());
  QStringList righe;
  for (s.First(); !s.Eof(); s.Next())
    if (s.FieldByName(QStringLiteral("Num_Dipendenti"))->AsInteger() > 0)
      righe << QStringLiteral("%1 %2 %3 %4 %5 %6")
                   .arg(s.FieldByName(QStringLiteral("MatricolaINPS"))->AsString(),
                        s.FieldByName(QStringLiteral("Codice"))->AsString())
                   .arg(s.FieldByName(QStringLiteral("Num_Dipendenti"))->AsInteger())
                   .arg(s.FieldByName(QStringLiteral("Num_giorni"))->AsInteger())
                   .arg(s.FieldByName(QStringLiteral("Retribuzioni"))->AsFloat(), 0, 'f', 2)
                   .arg(s.FieldByName(QStringLiteral("Somme_a_Debito"))->AsFloat(), 0, 'f', 2);
  EXPECT_EQ(righe, (QStringList{QStringLiteral("3799915872 Tempo pieno 1 26 1650.00 26.57"),
                                QStringLiteral("3799915872 FE00 1 0 0.00 0.00"),
                                QStringLiteral("3799915872 FZ00 1 0 0.00 0.00")}));
  EXPECT_EQ(dm.cdsDipendenti->RecordCount(), 1);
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
                      QStringLiteral("4 0.00 0.00 0.00 0.00 1200.00 1200.00 0.00 1200.00 102.00"),
                  }));
  // What the statement says was withheld is what the payslips charged: the
  // table's IRAP less the substitute's 136.00, whose salary data the demo
  // school does not hold: 726.75 - 136.00 = 590.75 = 488.75 + 102.00.
  Currency irapTabella;
  for (const Riga &r : kTabella)
    if (r.acom != kBellini)
      irapTabella += Eur(r.irap);
  EXPECT_EQ(irapTabella, Eur("590.75"));
}

TEST_F(RegistroMese, TheCardsAgreeWithThePayslips) {
  RegistraIlMese();
  TdmZunCedolini &m = *dmZunCedolini;
  const struct {
    int acom;
    const char *imponibile, *imposta;
  } fiscali[] = {{kFerraresi, "2221.25", "264.68"}, {kSarti, "1499.02", "116.37"}};
  for (const auto &c : fiscali) {
    m.OpenSchedaFiscale(c.acom);
    TZqClientDataSet &r = *m.cdsScfRiepiloghi;
    EXPECT_EQ(Importo(r, "IMPONIBILE_NETTO"), Eur(c.imponibile).toString(2)) << c.acom;
    EXPECT_EQ(Importo(r, "IMPOSTA_PAGATA"), Eur(c.imposta).toString(2)) << c.acom;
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

TEST_F(RegistroMese, TheChargesSurveyCountsEachChargeOnce) {
  RegistraIlMese();
  // The office marks the supply teacher's registration with her kind of supply
  // in the survey's grid ("Imposta tipo supplenza per rilevazione oneri").
  Exec(QStringLiteral("UPDATE TREGS_REGISTROSTIP SET IREGSSUPPLMAT = 3 WHERE IACOMID = %1 AND IMESID = 3 AND "
                      "ICOTID = %2")
           .arg(kSarti)
           .arg(kStipendio));
  TdmZunRptCert &cert = *dmZunRptCert;
  cert.CreaParametri();
  cert.cdsParametri->FieldByName(QStringLiteral("IMESID"))->SetAsInteger(3);
  cert.cdsParametri->FieldByName(QStringLiteral("IMESIDA"))->SetAsInteger(3);
  cert.cdsParametri->FieldByName(QStringLiteral("BRIDTFRONERI"))->SetAsInteger(0);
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

} // namespace

// The 2023 IVS exemption of a basic-pay month on the office's path: the
// variation stored as the variation window stores it (the salary and the
// exemption items, these at zero), computed as the window computes it, then
// built and registered by the payslip run. The register's exemption item and
// the general summary carry the exemption the calculation found. A line saved
// on the variation's rows page computes the month's exemption again.
//
// Figures worked out by hand: March 2023, salary 1,800.00, pension (INPDAP)
// 8.80 % = 158.40. L. 197/2022 art. 1 c. 281 takes 3 points off the
// employee's IVS rate when the monthly taxable is at most 1,923.00 (25,000.00
// a year over 13 monthly taxables: 1,800.00 x 13 = 23,400.00); INPS circ. 7
// of 24 January 2023 applies it to the month's IVS taxable of every employee,
// of public employers as of private ones: 1,800.00 x 3 % = 54.00. The 4 more
// points of DL 48/2023 (INPS messaggio 1932/2023) start in July; no 13th
// month is paid in March.
#include "AppTest.h"
#include "MevCVoci.h"
#include "RegistroMese.h"
#include "ZqDataSource.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "zunMVarFond.h"
#include "zunRVacrFond.h"
#include "zunUAnnoTemporaneo.h"
#include "zunURptRiepiloghi.h"

namespace esonero_registro_test {

using namespace registro;

constexpr int kFerraresi = 1000001; // tenured teacher of the demo school, position 1
constexpr int kAnf2023 = kAnfId2023;
constexpr int kChiusura = 10003;    // the closing type of 2025
constexpr int kTredicesima = 10011; // the 13th month of the salary (item group 3)

class EsoneroRegistro : public AppDemoYearTest {
protected:
  // The reference data of 2023 (RegistroMese.h), and the closing items' rows in
  // the salary type's grid.
  void Tabelle2023() {
    Aliquote2023();
    // The year has no closing type of its own: the closing stays on the salary
    // type, whose 13th-month items are shared as the closing type's are.
    Sql(QStringLiteral(
            "INSERT INTO TCOGR_GRIGLIARIT (ICOGRID, IANFID, ICOTID, IRICEID, ITNOID, ICOMRID, FCOGRPERCIMPDIP, "
            "FCOGRPERCIMPAMM) SELECT ICOGRID + 6000000, %1, %2, IRICEID, ITNOID, ICOMRID, FCOGRPERCIMPDIP, "
            "FCOGRPERCIMPAMM FROM TCOGR_GRIGLIARIT WHERE IANFID = 56 AND ICOTID = %3 AND ICOMRID IN (10011, 10012)")
            .arg(kAnf2023)
            .arg(kStipendio)
            .arg(kChiusura));
  }
};

// The first value the statement reads, as an amount.
Currency Importo(const QString &sql) {
  TZqQuery q;
  q.SetSQL(sql);
  q.Exec();
  return q.Next() ? Currency::fromVariant(q.Value(0)) : Currency::fromInt(-1);
}

Currency Euro(double amount) {
  return Currency::fromDouble(amount);
}

TEST_F(EsoneroRegistro, AStoredSalaryVariationOf2023RegistersItsExemption) {
  Tabelle2023();
  Persona(kFerraresi, 1, 43);
  const int acom = PersonaAnno(kFerraresi, 2023);
  // The variation as the window stores it: the exemption items at zero beside the salary.
  Registro::Stipendio(acom, 3, {{kStipendio, "1800"}}, false, 1, false, {}, 2023);

  TZqQuery registrazione;
  registrazione.SetSQL(
      QStringLiteral("SELECT IREGSID FROM TREGS_REGISTROSTIP WHERE IACOMID = %1 AND IMESID = 3 AND ICOTID = %2")
          .arg(acom)
          .arg(kStipendio));
  registrazione.Exec();
  const int regs = registrazione.Next() ? registrazione.Value(0).toInt() : 0;
  ASSERT_GT(regs, 0);
  EXPECT_EQ(
      Importo(QStringLiteral("SELECT FVARRRITDIP FROM VVARR_REGISTRO WHERE IREGSID = %1 AND IRICEID = 2").arg(regs)),
      Euro(158.40));
  const QString voce = QStringLiteral("SELECT %1 FROM TVACR_VARCOMPRIGHE WHERE IREGSID = %2 AND ICOMRID = %3");
  EXPECT_EQ(Importo(voce.arg(QStringLiteral("FVACRLORDO")).arg(regs).arg(COMR_ESONERO_IVS_STIP)), Euro(54));
  EXPECT_EQ(Importo(voce.arg(QStringLiteral("FVACRPERCESONEROIVS")).arg(regs).arg(COMR_ESONERO_IVS_STIP)), Euro(3));
  EXPECT_EQ(Importo(voce.arg(QStringLiteral("FVACRLORDO")).arg(regs).arg(COMR_ESONERO_IVS_13)), Euro(0));

  // The general summary of the month lowers the contributions by it.
  TzunAnnoTemporaneo anno(2023);
  TzunRiepiloghiLiq r;
  TzunRiepParametri p;
  p.anfId = kAnf2023;
  p.mese = 3;
  p.cotId = kStipendio;
  p.fondamentale = 1;
  p.gruppo = 1;
  p.dwgId = 1000000;
  ASSERT_TRUE(r.Inizia(TzunRiepiloghiLiq::kGenerale, p));
  ASSERT_NE(r.EsoneroIVS(), nullptr);
  r.xqcRiepilogoGenerale->First();
  r.Riga();
  EXPECT_EQ(r.GetTotaleEsonero(r.xqcRiepilogoGenerale->FieldByName(QStringLiteral("IVPROID"))->Value()), Euro(54));
}

// A March 2023 salary variation made as the variation window makes it: the
// variation stored, its rows created from the type's items and priced from
// the month's salary data, and computed. Its id. `esonero`: the salary type
// lists the exemption items as a new archive's does; without, it is an older
// archive's type that never had them.
int NuovaVariazione(int acom, bool esonero, int mese = 3) {
  if (!esonero)
    Sql(QStringLiteral("DELETE FROM TCORM_TIPOCOMPRIGHE WHERE ICOTID = %1 AND ICOMRID IN (%2, %3, %4)")
            .arg(kStipendio)
            .arg(COMR_ESONERO_IVS_STIP)
            .arg(COMR_ESONERO_IVS_13)
            .arg(COMR_ESONERO_IVS_MADRI));
  // The month's salary data as the office types them in the payroll record.
  for (const auto &[item, importo] : {std::pair{10001, "1700"}, {10002, "100"}})
    Sql(QStringLiteral("INSERT INTO TASTR_ANASTIPRIGHE (IASTRID, IASTIID, ICOMRID, FASTRIMPORTO) SELECT %1, IASTIID, "
                       "%2, %3 FROM TASTI_ANASTIPENDI WHERE IACOMID = %4 AND IMESID = %5")
            .arg(NuovoId())
            .arg(item)
            .arg(QString::fromLatin1(importo))
            .arg(acom)
            .arg(mese));
  const int varm = NuovoId();
  const QDate dal(2023, mese, 1);
  Sql(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, IVARMGIORNI, "
                     "IVARMGIORNITFR, IVARMRIRPID, LVARMPARTTIME, LVARMCHIUSURA, DVARMDAL, DVARMAL, ICOSID) VALUES "
                     "(%1, %2, %3, %4, %5, 30, 30, 1, 0, 0, '%6', '%7', 10001)")
          .arg(varm)
          .arg(acom)
          .arg(kAnf2023)
          .arg(mese)
          .arg(kStipendio)
          .arg(dal.toString(Qt::ISODate), dal.addMonths(1).addDays(-1).toString(Qt::ISODate)));
  auto person = TzunVarFond::LeggiPersona(acom);
  TdmZunFondCalcola fond;
  TzunVarFond::CreaRighe(varm, *person, fond);
  return varm;
}

// The office types the amount of an item (the salary unless told) on the rows
// page, clears the line's taxable amounts so that they are computed again, and
// saves the line.
void SalvaStipendio(int varm, int acom, const char *lordo, int item = 10001) {
  auto person = TzunVarFond::LeggiPersona(acom);
  TdmZunFondCalcola fond;
  TfrZunVacrFond page;
  page.OpenRighe(varm, person.get(), &fond);
  TZqQueryCollection *rows = page.MainDataSet();
  ASSERT_TRUE(rows->Locate(QStringLiteral("ICOMRID"), item));
  page.MainSource()->Edit();
  for (const char *field : {"FVACRLORDOINTERO", "FVACRLORDO"})
    rows->FieldByName(QString::fromLatin1(field))->SetAsCurrency(Currency::parse(QString::fromLatin1(lordo)));
  page.SbiancaImponibili();
  page.MainSource()->Post();
}

// Figures by hand (L. 197/2022 art. 1 c. 281): the month's pension taxable is
// every item's, salary 1,700.00 and IIS 100.00 = 1,800.00 (x 13 = 23,400.00,
// not above 25,000.00): 3 % = 54.00 at creation. The salary raised to
// 1,900.00 makes it 2,000.00 (x 13 = 26,000.00, above 25,000.00, not above
// 35,000.00): 2 % = 40.00. The saved line alone (1,900.00 x 13 = 24,700.00)
// would have given 3 % = 57.00.
TEST_F(EsoneroRegistro, SavingOneRowOfA2023SalaryVariationComputesTheMonthsExemptionWithoutAsking) {
  Tabelle2023();
  Persona(kFerraresi, 1, 43);
  const int acom = PersonaAnno(kFerraresi, 2023);
  TzunAnnoTemporaneo anno(2023);
  int varm = 0;
  {
    // The salary type lists the exemption items: the new variation has their
    // rows, and nobody asks whether it was made before they existed.
    TZqMessageScript script;
    varm = NuovaVariazione(acom, true);
    EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  }
  const QString voce = QStringLiteral("SELECT %1 FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %2 AND ICOMRID = %3 AND "
                                      "IREGSID IS NULL");
  const QString lordo = QStringLiteral("FVACRLORDO");
  ASSERT_EQ(Importo(voce.arg(lordo).arg(varm).arg(COMR_ESONERO_IVS_STIP)), Euro(54));

  TZqMessageScript script;
  SalvaStipendio(varm, acom, "1900");
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(Importo(voce.arg(lordo).arg(varm).arg(10001)), Euro(1900));
  EXPECT_EQ(Importo(voce.arg(lordo).arg(varm).arg(COMR_ESONERO_IVS_STIP)), Euro(40));
  EXPECT_EQ(Importo(voce.arg(QStringLiteral("FVACRLORDOINTERO")).arg(varm).arg(COMR_ESONERO_IVS_STIP)), Euro(40));
  EXPECT_EQ(Importo(voce.arg(QStringLiteral("FVACRPERCESONEROIVS")).arg(varm).arg(COMR_ESONERO_IVS_STIP)), Euro(2));
  EXPECT_EQ(Importo(voce.arg(lordo).arg(varm).arg(COMR_ESONERO_IVS_13)), Euro(0));
}

// A variation whose type did not list the exemption items has no rows to write
// it on: the office is asked, at its creation and at each saved line, and
// "Sì" goes on without it.
TEST_F(EsoneroRegistro, AVariationWithoutTheExemptionRowsStillAsks) {
  const QString domanda = QStringLiteral(
      "Variazione creata prima dell'aggiornamento 22.0.6.\r\nPer calcolare l'esonero IVS corretto bisogna cancellare "
      "la liquidazione e ricrearla.\r\n\r\nSi vuole continuare comunque ?");
  Tabelle2023();
  Persona(kFerraresi, 1, 43);
  const int acom = PersonaAnno(kFerraresi, 2023);
  TzunAnnoTemporaneo anno(2023);
  int varm = 0;
  {
    TZqMessageScript script;
    script.Answer(IDYES);
    varm = NuovaVariazione(acom, false);
    EXPECT_EQ(script.Asked(), QStringList{domanda});
  }
  TZqMessageScript script;
  script.Answer(IDYES);
  SalvaStipendio(varm, acom, "1900");
  EXPECT_EQ(script.Asked(), QStringList{domanda});
  EXPECT_EQ(
      Importo(
          QStringLiteral("SELECT FVACRLORDO FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 AND ICOMRID = 10001").arg(varm)),
      Euro(1900));
  EXPECT_EQ(Importo(QStringLiteral("SELECT COUNT(*) FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 AND ICOMRID IN (%2, "
                                   "%3)")
                        .arg(varm)
                        .arg(COMR_ESONERO_IVS_STIP)
                        .arg(COMR_ESONERO_IVS_13)),
            Euro(0));
}

// December 2023, made as the office makes it: the month's variation created
// (salary 1,700.00 and IIS 100.00) and "Calcola chiusura/13ma" run on it. The
// closing computes the 13th-month items alone and leaves the month's IVS
// exemption to a computation on all the items: nobody is asked whether the
// variation was made before the exemption items existed. Then the office types
// the 13th month's salary item on the rows page, and types it again.
//
// Figures by hand. L. 197/2022 art. 1 c. 281 raises the monthly ceiling of
// December by the 13th month, and INPS circ. 7 of 24 January 2023 (par. 3.1)
// applies the reduction distinctly to the month's pay and to the 13th month
// paid with it, each within 1,923.00 (3 points) or 2,692.00 (2 points):
//   salary: 1,800.00 (x 13 = 23,400.00, not above 25,000.00): 3 points and 4
//     more from July (DL 48/2023 art. 39), 7 % = 126.00, before and after the
//     13th month is typed;
//   13th month on its own (the 4 points of DL 48/2023 have no effect on it,
//     INPS messaggio 1932/2023): 1,800.00 (x 13 = 23,400.00) 3 % = 54.00;
//     2,000.00 (x 13 = 26,000.00, above 25,000.00) 2 % = 40.00, whatever the
//     salary's percentage; 2,700.00 (x 13 = 35,100.00, above 35,000.00) none.
// Counted with the salary, 3,600.00 (x 13 = 46,800.00, above 35,000.00)
// would have given no exemption to either.
TEST_F(EsoneroRegistro, ADecemberClosingOf2023ExemptsTheSalaryAndThe13thMonthEachOnItsOwn) {
  Tabelle2023();
  Persona(kFerraresi, 1, 43);
  const int acom = PersonaAnno(kFerraresi, 2023);
  TzunAnnoTemporaneo anno(2023);
  TZqMessageScript script;
  const int varm = NuovaVariazione(acom, true, 12);
  {
    auto person = TzunVarFond::LeggiPersona(acom);
    TdmZunFondCalcola fond;
    ASSERT_TRUE(TzunVarFond::CalcolaChiusura(varm, *person, fond));
  }
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  const QString voce = QStringLiteral("SELECT %1 FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %2 AND ICOMRID = %3 AND "
                                      "IREGSID IS NULL");
  const QString lordo = QStringLiteral("FVACRLORDO");
  EXPECT_EQ(Importo(voce.arg(lordo).arg(varm).arg(COMR_ESONERO_IVS_STIP)), Euro(126));
  EXPECT_EQ(Importo(voce.arg(lordo).arg(varm).arg(COMR_ESONERO_IVS_13)), Euro(0));

  const QString perc = QStringLiteral("FVACRPERCESONEROIVS");
  const struct {
    const char *tredicesima;
    double esonero;
    int percentuale;
  } casi[] = {{"1800", 54, 3}, {"2000", 40, 2}, {"2700", 0, 0}};
  for (const auto &c : casi) {
    SCOPED_TRACE(c.tredicesima);
    SalvaStipendio(varm, acom, c.tredicesima, kTredicesima);
    EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(Importo(voce.arg(lordo).arg(varm).arg(kTredicesima)),
              Currency::parse(QString::fromLatin1(c.tredicesima)));
    EXPECT_EQ(Importo(voce.arg(lordo).arg(varm).arg(COMR_ESONERO_IVS_STIP)), Euro(126));
    EXPECT_EQ(Importo(voce.arg(perc).arg(varm).arg(COMR_ESONERO_IVS_STIP)), Euro(7));
    EXPECT_EQ(Importo(voce.arg(lordo).arg(varm).arg(COMR_ESONERO_IVS_13)), Euro(c.esonero));
    EXPECT_EQ(Importo(voce.arg(perc).arg(varm).arg(COMR_ESONERO_IVS_13)), Euro(c.percentuale));
  }
}

} // namespace esonero_registro_test

// The 2023 IVS exemption of a basic-pay month on the office's path: the
// variation stored as the variation window stores it (the salary and the
// exemption items, these at zero), computed as the window computes it, then
// built and registered by the payslip run. The register's exemption item and
// the general summary carry the exemption the calculation found.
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
#include "ZqQuery.h"
#include "zunUAnnoTemporaneo.h"
#include "zunURptRiepiloghi.h"

namespace esonero_registro_test {

using namespace registro;

constexpr int kFerraresi = 1000001; // tenured teacher of the demo school, position 1
constexpr int kAnf2023 = 54;

class EsoneroRegistro : public AppDemoYearTest {};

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
  // The demo holds the rates and the withholdings' grid of 2025 only; those of
  // 2023 were the same (pension 8.80 % employee, 24.20 % school; Fondo credito
  // 0.35 %; TFS 2.50 % on 80 % of the fixed pay).
  Sql(QStringLiteral(
          "INSERT INTO TRICA_ALIQRITCONT (IRICAID, IANFID, IRICEID, ITNOID, FRICAALIQUOTADIP, "
          "FRICAALIQUOTAAMM, FRICASCAGLIONEDA, FRICASCAGLIONEA, FRICAMINIMALE) SELECT IRICAID + 5000000, %1, "
          "IRICEID, ITNOID, FRICAALIQUOTADIP, FRICAALIQUOTAAMM, FRICASCAGLIONEDA, FRICASCAGLIONEA, "
          "FRICAMINIMALE FROM TRICA_ALIQRITCONT WHERE IANFID = 56")
          .arg(kAnf2023));
  Sql(QStringLiteral(
          "INSERT INTO TCOGR_GRIGLIARIT (ICOGRID, IANFID, ICOTID, IRICEID, ITNOID, ICOMRID, FCOGRPERCIMPDIP, "
          "FCOGRPERCIMPAMM) SELECT ICOGRID + 5000000, %1, ICOTID, IRICEID, ITNOID, ICOMRID, FCOGRPERCIMPDIP, "
          "FCOGRPERCIMPAMM FROM TCOGR_GRIGLIARIT WHERE IANFID = 56 AND ICOTID = %2")
          .arg(kAnf2023)
          .arg(kStipendio));
  Persona(kFerraresi, 1, 43);
  const int acom = PersonaAnno(kFerraresi, 2023);
  // The variation as the window stores it: its payment type's family, and the
  // exemption items at zero beside the salary.
  const int varm = NuovoId();
  Sql(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, IVARMGIORNI, "
                     "IVARMGIORNITFR, IVARMRIRPID, LVARMPARTTIME, LVARMCHIUSURA, DVARMDAL, DVARMAL, ICOSID) SELECT %1, "
                     "%2, %3, 3, ICOTID, 30, 30, 1, 0, 0, '2023-03-01', '2023-03-31', ICOSID FROM TCOT_TIPOCOMP "
                     "WHERE ICOTID = %4")
          .arg(varm)
          .arg(acom)
          .arg(kAnf2023)
          .arg(kStipendio));
  for (const auto &[item, lordo] : {std::pair{10001, 1800}, {COMR_ESONERO_IVS_STIP, 0}, {COMR_ESONERO_IVS_13, 0}})
    Sql(QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IVARMID, ICOMRID, IVACRUSERCODE, FVACRLORDO, "
                       "FVACRLORDOINTERO, LVACRASSOGGETTATO) VALUES (%1, %2, %3, %3, %4, %4, 1)")
            .arg(NuovoId())
            .arg(varm)
            .arg(item)
            .arg(lordo));
  {
    TzunAnnoTemporaneo anno(2023);
    Registro::Registra(acom, 3, varm, false, 1, false, kAnf2023);
  }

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

} // namespace esonero_registro_test

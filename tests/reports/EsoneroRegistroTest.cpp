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
  Aliquote2023();
  Persona(kFerraresi, 1, 43);
  const int acom = PersonaAnno(kFerraresi, 2023);
  const int varm = VariazioneStipendio2023(acom, 3, "1800");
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

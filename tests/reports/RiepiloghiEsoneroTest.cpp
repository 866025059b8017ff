// The summaries of a basic-pay liquidation of 2023, the year of the IVS
// exemption (L. 197/2022), on March 2023 registered by the pay modules: the
// office keeps the contribution rates of 2023 (RegistroMese.h, Aliquote2023),
// has given the salary type its chart of accounts (MeseRegistrato.h), types
// each salary in the variation window (with the exemption items at zero) and
// runs the payslips of the month on a budget item each.
//
//   FERRARESI (tenured teacher, position 1): salary 1,800.00, run on A01.
//   GUALANDI (temporary substitute, position 8): salary 1,500.00, union dues 12.00, run on A03
//     (on A01 too in the liquidation of one project).
//
// Figures worked out by hand from the law and the rates of 2023:
//   Exemption (L. 197/2022 art. 1 c. 281; INPS circ. 7/2023): 3 points off the employee's pension
//   rate when the month's IVS taxable is at most 1,923.00 (25,000.00 a year over 13 months):
//   FERRARESI 1,800.00 x 3 % = 54.00, GUALANDI 1,500.00 x 3 % = 45.00. The payslip keeps the
//   pension withheld at 8.80 % and gives the 3 points back with the exemption item, which the
//   registration counts in its gross (1,854.00 and 1,545.00) and which raises the IRPEF taxable.
//   FERRARESI: pension 158.40 (school 24.20 % 435.60), TFS 2.50 % of 80 % = 1,440.00 x 2.50 % =
//     36.00 (school 7.10 % 102.24), Fondo credito 0.35 % 6.30, IRAP 8.50 % 153.00. IRPEF taxable
//     1,854.00 - 158.40 - 36.00 - 6.30 = 1,653.30; IRPEF of 2023 a twelfth of the yearly brackets
//     (23 % to 15,000.00, 25 % to 28,000.00): 1,250.00 x 23 % = 287.50 + 403.30 x 25 % =
//     100.825, 388.325 -> 388.33; yearly income 1,653.30 x 13 = 21,492.90, credit (art. 13 TUIR as
//     in 2022-2023) 1,910 + 1,190 x (28,000 - 21,492.90) / 13,000 = 2,505.65 x 31 / 365 = 212.81;
//     IRPEF 388.33 - 212.81 = 175.52; no trattamento integrativo (income above 15,000 and no
//     other credit). Net 1,854.00 - 158.40 - 36.00 - 6.30 - 175.52 = 1,477.78.
//   GUALANDI: pension 132.00 (363.00), Fondo credito 5.25, INPS 1.61 % on the school 24.15 (above
//     the minimum, 26 days x 53.95 = 1,402.70), IRAP 127.50. IRPEF taxable 1,545.00 - 132.00 - 5.25
//     = 1,407.75; 287.50 + 157.75 x 25 % = 39.4375, 326.9375 -> 326.94; yearly income of a
//     substitute, paid until the lessons end, 1,407.75 x 9 = 12,669.75: credit 1,880 x 31 / 365
//     = 159.67, IRPEF 167.27; trattamento integrativo 1,200 x 31 / 365 = 101.92 (her tax exceeds the
//     credit less 75 x 31 / 365); union dues 12.00. Net 1,545.00 - 132.00 - 5.25 - 167.27 - 12.00 +
//     101.92 = 1,330.40.
// On the summaries the gross is the pay less the exemption (1,800.00 and 1,500.00) and the
// employee's contributions are lowered by it; the TFS share is the TFR reduction, apart.
#include "MeseRegistrato.h"
#include "RegistroMese.h"
#include "RiepiloghiPagine.h"
#include "SpesaReport.h"
#include "StampaRiepiloghi.h"
#include "TestMoney.h"
#include "ZqDataSet.h"
#include "zunUAnnoTemporaneo.h"
#include "zunURptRiepiloghi.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QStringList>

#include <optional>

#include <gtest/gtest.h>

namespace riepiloghi_esonero_test {

using mesereg::kA01;
using mesereg::kA03;
using paveno::test::Money;
using riepiloghi_pagine::Linee;
using riepiloghi_pagine::Righe;
using riepiloghi_pagine::Sottoconti;
using stampa_riepiloghi::PaginaCon;
using stampa_riepiloghi::StampaRiepiloghi;

constexpr int kMese = 3;

// March 2023 registered, GUALANDI's run on the budget item `progettoGualandi`.
void RegistraMarzo2023(int progettoGualandi) {
  using namespace registro;
  mesereg::PianoDeiContiStipendi();
  Aliquote2023();
  Persona(mesereg::kFerraresi, 1, 43);
  Persona(mesereg::kGualandi, 8, 43);
  const int ferraresi = PersonaAnno(mesereg::kFerraresi, 2023);
  const int gualandi = PersonaAnno(mesereg::kGualandi, 2023);
  QuotaSindacale(gualandi, QDate(2023, 1, 1));
  Registro::Stipendio(ferraresi, kMese, {{kStipendio, "1800"}}, false, 1, false, {}, 2023, false, kA01);
  Registro::Stipendio(gualandi, kMese, {{kStipendio, "1500"}}, false, 1, false, {}, 2023, false, progettoGualandi);
}

Currency cur(TZqClientDataSet &ds, const char *field) {
  return ds.FieldByName(QString::fromLatin1(field))->AsCurrency();
}

// The registered March of 2023, the office working in 2023 while it prints.
template <int ProgettoGualandi> class Marzo2023 : public mesereg::DatabaseRegistrato {
protected:
  Marzo2023() : DatabaseRegistrato(ProgettoGualandi == kA03 ? "marzo2023" : "marzo2023-unprogetto", &registra) {}
  static void registra() { RegistraMarzo2023(ProgettoGualandi); }
  void SetUp() override {
    DatabaseRegistrato::SetUp();
    if (HasFatalFailure())
      return;
    anno.emplace(2023);
  }
  void TearDown() override {
    anno.reset();
    DatabaseRegistrato::TearDown();
  }
  // Starts a summary of the basic pay and brings the master to the project's page.
  void Pagina(const QString &component, int project) {
    TzunRiepParametri p;
    p.anfId = registro::kAnfId2023;
    p.mese = kMese;
    p.cotId = registro::kStipendio;
    p.fondamentale = 1;
    p.gruppo = 1;
    p.dwgId = mesereg::kScuola;
    ASSERT_TRUE(r.Inizia(component, p));
    ASSERT_NE(r.EsoneroIVS(), nullptr);
    ASSERT_TRUE(r.xqcRiepilogoGenerale->Locate(QStringLiteral("IVPROID"), project)) << project;
    r.Riga();
  }
  // The projects of the liquidation, in their order.
  QList<int> Progetti() {
    QList<int> out;
    for (r.xqcRiepilogoGenerale->First(); !r.xqcRiepilogoGenerale->Eof(); r.xqcRiepilogoGenerale->Next())
      out << r.xqcRiepilogoGenerale->FieldByName(QStringLiteral("IVPROID"))->AsInteger();
    return out;
  }

  std::optional<TzunAnnoTemporaneo> anno;
  TzunRiepiloghiLiq r;
};

using RiepiloghiEsonero = Marzo2023<kA03>;
using RiepiloghiEsoneroUnProgetto = Marzo2023<kA01>;

// ---- general summary

// Each page lowers its gross and its contributions by the exemption of its own registrations:
//   A01 contributions 158.40 + 36.00 + 6.30 - 54.00 - the TFR reduction 36.00 = 110.70; withheld
//       110.70 + 175.52 = 286.22; the school spends 1,800.00 + 153.00 + 435.60 + 102.24 = 2,490.84.
//   A03 contributions 132.00 + 5.25 - 45.00 = 92.25; withheld 92.25 + 167.27 + 12.00 = 271.52; the
//       school spends 1,500.00 + 127.50 + 363.00 + 24.15 = 2,014.65.
TEST_F(RiepiloghiEsonero, GeneralSummaryProjectByProjectEachPageSubtractsItsOwnExemption) {
  struct Caso {
    int project;
    const char *esonero;
    QStringList dip, amm;
    const char *lordo, *netto, *ritDip, *tfr, *spesa;
  } casi[] = {
      {kA01,
       "54",
       {"Netto stipendi 1477.78", "Contributi c/dipendente 110.70", "Ritenute erariali 175.52", "Altre ritenute 0.00"},
       {"IRAP stipendi 153.00", "INPDAP stipendi 435.60", "INPS stipendi 0.00", "INAIL stipendi 0.00",
        "OP stipendi 102.24"},
       "1800",
       "1477.78",
       "286.22",
       "36",
       "2490.84"},
      {kA03,
       "45",
       {"Netto stipendi 1330.40", "Contributi c/dipendente 92.25", "Ritenute erariali 167.27", "Altre ritenute 12.00"},
       {"IRAP stipendi 127.50", "INPDAP stipendi 363.00", "INPS stipendi 24.15", "INAIL stipendi 0.00",
        "OP stipendi 0.00"},
       "1500",
       "1330.40",
       "271.52",
       "0",
       "2014.65"},
  };
  for (const Caso &c : casi) {
    SCOPED_TRACE(c.project);
    Pagina(TzunRiepiloghiLiq::kGenerale, c.project);
    EXPECT_EQ(r.GetTotaleEsonero(c.project), Money(c.esonero));
    EXPECT_EQ(Sottoconti(*r.cdsRiepScnt), c.dip);
    EXPECT_EQ(Sottoconti(*r.cdsRiepScntAmm), c.amm);
    TZqClientDataSet &t = *r.cdsRiepTotali;
    EXPECT_EQ(cur(t, "TotaleLordo"), Money(c.lordo));
    EXPECT_EQ(cur(t, "TotaleNetto"), Money(c.netto));
    EXPECT_EQ(cur(t, "TotaleRitenuteDip"), Money(c.ritDip));
    EXPECT_EQ(cur(t, "RiduzioneTFR"), Money(c.tfr));
    EXPECT_EQ(cur(t, "Trattenute"), Money("0"));
    EXPECT_EQ(cur(t, "TotaleAcconti"), Money("0"));
    EXPECT_EQ(cur(t, "SpesaDip"), Money(c.lordo));
    EXPECT_EQ(cur(t, "Spesa"), Money(c.spesa));
  }
  // A page for each budget item run, in code order.
  EXPECT_EQ(Progetti(), (QList<int>{kA01, kA03}));
}

// Both run on A01: the page is the whole group and subtracts the whole group's exemption,
// 54.00 + 45.00 = 99.00: contributions 200.70 + 137.25 - 99.00 - 36.00 = 202.95; taxes 175.52 +
// 167.27 = 342.79; gross 3,300.00; the school spends 3,300.00 + 690.84 + 514.65 = 4,505.49.
TEST_F(RiepiloghiEsoneroUnProgetto, TheWholeGroupsExemptionIsSubtracted) {
  Pagina(TzunRiepiloghiLiq::kGenerale, kA01);
  EXPECT_EQ(r.xqcRiepilogoGenerale->RecordCount(), 1);
  EXPECT_EQ(r.GetTotaleEsonero(kA01), Money("99"));
  EXPECT_EQ(Sottoconti(*r.cdsRiepScnt), (QStringList{"Netto stipendi 2808.18", "Contributi c/dipendente 202.95",
                                                     "Ritenute erariali 342.79", "Altre ritenute 12.00"}));
  TZqClientDataSet &t = *r.cdsRiepTotali;
  EXPECT_EQ(cur(t, "TotaleLordo"), Money("3300"));
  EXPECT_EQ(cur(t, "TotaleNetto"), Money("2808.18"));
  EXPECT_EQ(cur(t, "TotaleRitenuteDip"), Money("557.74"));
  EXPECT_EQ(cur(t, "RiduzioneTFR"), Money("36"));
  EXPECT_EQ(cur(t, "Spesa"), Money("4505.49"));
  // The pension line lowered by both: 158.40 + 132.00 - 99.00.
  Pagina(TzunRiepiloghiLiq::kGenRitenute, kA01);
  EXPECT_EQ(Linee(*r.cdsRiepGenRit).value(2), QStringLiteral("3300.00 191.40 3300.00 798.60"));
}

// ---- the school's cost, one figure in every report

// The general summary, the Modello M and the basic-pay account statement spend the same on March
// 2023: the registered gross less the exemption it holds, plus the school's charges (see above):
//   FERRARESI 1,854.00 - 54.00 + IRAP 153.00 + pension 435.60 + TFS 102.24 = 2,490.84;
//   GUALANDI 1,545.00 - 45.00 + IRAP 127.50 + pension 363.00 + INPS 24.15 = 2,014.65;
//   the month's salaries 2,490.84 + 2,014.65 = 4,505.49 (4,604.49 were the exemption a cost).
// Each page of the summary adds up to its net, GUALANDI's trattamento integrativo on a line of its
// own: A01 1,800.00 - 286.22 - TFS 36.00 = 1,477.78; A03 1,500.00 - 271.52 + 101.92 = 1,330.40.
TEST_F(RiepiloghiEsonero, TheSchoolsCostIsOneFigureInEveryReport) {
  struct Caso {
    int project;
    const char *spesa, *trattInt;
  } casi[] = {{kA01, "2490.84", "0"}, {kA03, "2014.65", "101.92"}};
  for (const Caso &c : casi) {
    SCOPED_TRACE(c.project);
    Pagina(TzunRiepiloghiLiq::kGenerale, c.project);
    TZqClientDataSet &t = *r.cdsRiepTotali;
    EXPECT_EQ(cur(t, "Spesa"), Money(c.spesa));
    EXPECT_EQ(cur(t, "TrattIntegrativo"), Money(c.trattInt));
    EXPECT_EQ(cur(t, "TaglioCuneo"), Money("0"));
    EXPECT_EQ(cur(t, "TotaleLordo") - cur(t, "TotaleRitenuteDip") - cur(t, "RiduzioneTFR") - cur(t, "Trattenute") +
                  cur(t, "TaglioCuneo") + cur(t, "TrattIntegrativo"),
              cur(t, "TotaleNetto"));
    const int acom = Scalar(QStringLiteral("SELECT IACOMID FROM TREGS_REGISTROSTIP WHERE IANFID = %1 AND IMESID = %2 "
                                           "AND IVPROID = %3")
                                .arg(registro::kAnfId2023)
                                .arg(kMese)
                                .arg(c.project))
                         .toInt();
    EXPECT_EQ(spesa_report::Estratto(acom, kMese), Money(c.spesa));
  }
  EXPECT_EQ(spesa_report::ModelloM(kMese, registro::kStipendio), Money("4505.49"));
}

// ---- withholding summaries

// The pension line's charge is lowered by the page's exemption, its taxable is not; the IRPEF
// taxable holds the exemption given back (see the working above); the OP line, the TFR
// reduction, prints zero on the employee's side.
TEST_F(RiepiloghiEsonero, GeneralWithholdingLinesWithTheExemption) {
  struct Caso {
    int project;
    QMap<int, QString> linee;
    const char *fondoCredito;
  } casi[] = {
      {kA01,
       {{1, "0.00 0.00 1800.00 153.00"},
        {2, "1800.00 104.40 1800.00 435.60"}, // 158.40 - 54.00
        {5, "0.00 0.00 1440.00 102.24"},
        {7, "1653.30 175.52 0.00 0.00"}},
       "1800.00 6.30"},
      {kA03,
       {{1, "0.00 0.00 1500.00 127.50"},
        {2, "1500.00 87.00 1500.00 363.00"}, // 132.00 - 45.00
        {3, "1500.00 0.00 1500.00 24.15"},   // no employee's share: nothing to exempt
        {7, "1407.75 167.27 0.00 0.00"}},
       "1500.00 5.25"},
  };
  for (const Caso &c : casi) {
    SCOPED_TRACE(c.project);
    Pagina(TzunRiepiloghiLiq::kGenRitenute, c.project);
    QMap<int, QString> linee = Linee(*r.cdsRiepGenRit);
    EXPECT_EQ(linee.take(6).section(QLatin1Char(' '), 0, 1), QString::fromLatin1(c.fondoCredito));
    EXPECT_EQ(linee, c.linee);
  }
  // By employee, each his own exemption off his pension charge.
  Pagina(TzunRiepiloghiLiq::kRitenute, kA01);
  EXPECT_EQ(Righe(*r.cdsRigheRitenute, 2),
            (QStringList{"1||0.00|0.00|0.00|0.00", "2|FERRARESI|1800.00|104.40|1800.00|435.60",
                         "3||1800.00|104.40|1800.00|435.60"}));
  Pagina(TzunRiepiloghiLiq::kRitenute, kA03);
  EXPECT_EQ(Righe(*r.cdsRigheRitenute, 2),
            (QStringList{"1||0.00|0.00|0.00|0.00", "2|GUALANDI|1500.00|87.00|1500.00|363.00",
                         "3||1500.00|87.00|1500.00|363.00"}));
}

// ---- the reports, rendered to PDF

class RiepiloghiEsoneroStampa : public StampaRiepiloghi<RiepiloghiEsonero> {
protected:
  void SetUp() override {
    mese = kMese;
    cot = registro::kStipendio;
    StampaRiepiloghi::SetUp();
  }
  int Fondamentale(int) const override { return 1; }
};

// The net summary copies the registrations, the exemption item in their gross as the payslip
// shows it: FERRARESI 1,854.00 less 200.70 and 175.52; GUALANDI 1,545.00 less 137.25, 167.27 and
// 12.00, her trattamento integrativo 101.92 beside.
TEST_F(RiepiloghiEsoneroStampa, EachSummaryPrintsItsFiguresProjectByProject) {
  struct Riga {
    int page; // -1: any page
    QStringList parts;
  };
  struct Caso {
    int id, pages; // pages -1: any number
    QList<Riga> righe;
  };
  const QList<Caso> casi = {
      {11050,
       2,
       {{0, {"Riepilogo generale"}},
        {0, {"Stipendio", "2023"}},
        {0, {"Progetto: A01"}},
        {0, {"Netto stipendi", "1.477,78"}},
        {0, {"Contributi c/dipendente", "110,70"}},
        {0, {"Ritenute erariali", "175,52"}},
        {0, {"OP stipendi", "102,24"}},
        {0, {"Totale lordo", "1.800,00"}},
        {0, {"Totale netto", "1.477,78"}},
        {0, {"Spesa totale dell'istituto", "2.490,84"}},
        {1, {"Progetto: A03"}},
        {1, {"Altre ritenute", "12,00"}},
        {1, {"Spesa totale dell'istituto", "2.014,65"}}}},
      {11051,
       2,
       {{0, {"Contributo pensionistico INPDAP", "1.800,00", "104,40", "1.800,00", "435,60"}},
        {0, {"Opera di previdenza", "0,00", "0,00", "1.440,00", "102,24"}},
        {0, {"IRPEF", "1.653,30", "175,52"}},
        {1, {"Contributo pensionistico INPDAP", "1.500,00", "87,00", "1.500,00", "363,00"}},
        {1, {"INPS tempo pieno", "1.500,00", "0,00", "1.500,00", "24,15"}}}},
      // By employee; her INPS weeks and days: the 4 Sundays of March 2023, and the 26 days of a whole
      // month's pay.
      {11052,
       -1,
       {{-1, {"FERRARESI", "1.800,00", "8,80", "104,40", "1.800,00", "435,60"}},
        {-1, {"Rid.Stip.TFR", "Impon. amm.", "Carico amm."}},
        {-1, {"GUALANDI", "1.500,00", "8,80", "87,00", "1.500,00", "363,00"}},
        {-1, {"GUALANDI", "4 26", "1.500,00", "0,00", "1.500,00", "24,15"}}}},
      // Only the project whose registrations hold a various withholding has a page.
      {11053, 1, {{0, {"Quota sindacale"}}, {0, {"GUALANDI", "01/03/2023", "31/03/2023", "12,00"}}}},
      {11055,
       2,
       {{0, {"FERRARESI", "1.854,00", "200,70", "175,52", "1.477,78"}},
        {1, {"GUALANDI", "1.545,00", "137,25", "167,27", "12,00", "1.330,40"}}}},
  };
  for (const Caso &c : casi) {
    SCOPED_TRACE(c.id);
    const QStringList pages = Stampa(c.id);
    if (c.pages >= 0)
      EXPECT_EQ(pages.size(), c.pages);
    else
      EXPECT_FALSE(pages.isEmpty());
    for (const Riga &l : c.righe) {
      const int at = PaginaCon(pages, l.parts);
      const std::string where =
          l.parts.join(QLatin1Char('|')).toStdString() + "\n" + pages.join(QLatin1Char('\n')).toStdString();
      if (l.page >= 0)
        EXPECT_EQ(at, l.page) << where;
      else
        EXPECT_GE(at, 0) << where;
    }
  }
}

} // namespace riepiloghi_esonero_test

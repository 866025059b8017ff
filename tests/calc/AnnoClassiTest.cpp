// The rules object each fiscal year gets, the names of its year-specific
// windows and frames, its switches, and its replacement at a change of year.
#include "CalcTestSupport.h"
#include "MevUCalcolaAnno.h"
#include "zunUCalcoliAnnoClassi.h"

#include <typeinfo>

namespace {

struct ClasseAnno {
  int year;
  const std::type_info &type;
  const char *cong;
  const char *tdfa;
};

TEST(CalcolaAnnoFactory, EveryYearGetsTheClassOfItsLaw) {
  const ClasseAnno cases[] = {
      {1990, typeid(TZunCalcolaAnno2004), "TfrZunCongBase", "TfmzunTdfa"},
      {2004, typeid(TZunCalcolaAnno2004), "TfrZunCongBase", "TfmzunTdfa"},
      {2005, typeid(TZunCalcolaAnno2005), "TfrZunCong2005", "TfmzunTdfa"},
      {2006, typeid(TZunCalcolaAnno2005), "TfrZunCong2005", "TfmzunTdfa"},
      {2007, typeid(TZunCalcolaAnno2007), "TfrZunCong2007", "TfmzunTdfa2007"},
      {2008, typeid(TZunCalcolaAnno2008), "TfrZunCong2007", "TfmzunTdfa2007"},
      {2009, typeid(TZunCalcolaAnno2009), "TfrZunCong2009", "TfmzunTdfa2007"},
      {2010, typeid(TZunCalcolaAnno2010), "TfrZunCong2009", "TfmzunTdfa2007"},
      {2013, typeid(TZunCalcolaAnno2010), "TfrZunCong2009", "TfmzunTdfa2007"},
      {2014, typeid(TZunCalcolaAnno2014), "TfrZunCong2014", "TfmzunTdfa2007"},
      {2015, typeid(TZunCalcolaAnno2015), "TfrZunCong2014", "TfmzunTdfa2007"},
      {2016, typeid(TZunCalcolaAnno2015), "TfrZunCong2014", "TfmzunTdfa2007"},
      {2017, typeid(TZunCalcolaAnno2017), "TfrZunCong2014", "TfmzunTdfa2007"},
      {2018, typeid(TZunCalcolaAnno2018), "TfrZunCong2014", "TfmzunTdfa2007"},
      {2019, typeid(TZunCalcolaAnno2019), "TfrZunCong2014", "TfmzunTdfa2007"},
      {2020, typeid(TZunCalcolaAnno2020), "TfrZunCong2020", "TfmzunTdfa2007"},
      {2021, typeid(TZunCalcolaAnno2021), "TfrZunCong2020", "TfmzunTdfa2007"},
      {2022, typeid(TZunCalcolaAnno2022), "TfrZunCong2020", "TfmzunTdfa2007"},
      {2023, typeid(TZunCalcolaAnno2023), "TfrZunCong2020", "TfmzunTdfa2007"},
      {2024, typeid(TZunCalcolaAnno2024), "TfrZunCong2020", "TfmzunTdfa2007"},
      {2025, typeid(TZunCalcolaAnno2025), "TfrZunCong2025", "TfmzunTdfa2007"},
      {2026, typeid(TZunCalcolaAnno2026), "TfrZunCong2025", "TfmzunTdfa2007"},
      {2031, typeid(TZunCalcolaAnno2025), "TfrZunCong2025", "TfmzunTdfa2007"},
  };
  for (const auto &c : cases) {
    auto rules = TZunCalcolaAnno::Create(c.year);
    EXPECT_EQ(typeid(*rules), c.type) << c.year;
    EXPECT_EQ(rules->Anno(), c.year);
    EXPECT_EQ(rules->GetCongFrameClassName(), QString::fromLatin1(c.cong)) << c.year;
    EXPECT_EQ(rules->GetTdfaFormClassName(), QString::fromLatin1(c.tdfa)) << c.year;
    EXPECT_TRUE(rules->IsAnnoAbilitato()) << c.year;
  }
}

TEST(CalcolaAnnoFactory, SwitchesHoldOnlyForTheirYears) {
  for (int year = 2003; year <= 2027; ++year) {
    auto r = TZunCalcolaAnno::Create(year);
    EXPECT_EQ(r->HasDetrazioni(), year < 2005 || year >= 2007) << year;
    EXPECT_EQ(r->HasDeduzioni(), year < 2007) << year;
    EXPECT_EQ(r->IsAnnoAnte2005(), year < 2005) << year;
    EXPECT_EQ(r->HasDocentiAta(), year >= 2008) << year;
    EXPECT_EQ(r->HasBonusStraordinario(), year == 2009) << year;
    EXPECT_EQ(r->HasDetrazioniFamiliari(), year >= 2010) << year;
    EXPECT_EQ(r->HasBonus66(), year >= 2014) << year;
    EXPECT_EQ(r->HasGiorniDaLuglio(), year == 2020) << year;
    EXPECT_EQ(r->HasBonus2022(), year == 2022) << year;
    EXPECT_EQ(r->HasEsoneroIVS(), year >= 2023) << year;
    EXPECT_EQ(r->HasDecontribuzione(), year >= 2024) << year;
    EXPECT_EQ(r->HasTaglioCuneoFiscale(), year >= 2025) << year;
    EXPECT_EQ(r->HasImpostaSostitutivaAccessorio(), year == 2026) << year;
    QString groups;
    r->GetFiltroGruppiComr(groups);
    EXPECT_EQ(groups, year == 2023 || year == 2024 ? QStringLiteral(" AND COMR.ICOMRGRUPPO IN (1,2,6)")
                                                   : QStringLiteral(" AND COMR.ICOMRGRUPPO IN (1,2)"))
        << year;
    // Neutral values where a year has nothing of its own.
    if (year < 2019) {
      EXPECT_EQ(r->GetQueryContiAmm(QStringLiteral("QRY_X")), QStringLiteral("QRY_X"));
      EXPECT_EQ(r->GetProgettoDefault(), 32);
    }
    EXPECT_EQ(r->GetNumPagheDetrazioneFigli(9), year == 2022 ? 12 : 9);
  }
}

TEST(CalcolaAnnoFactory, AChangeOfYearReplacesBothObjects) {
  TZunCalcolaAnno::CreateForAnno(2023);
  ASSERT_NE(dynamic_cast<TZunCalcolaAnno2023 *>(CalcolaAnnoCorrente), nullptr);
  EXPECT_EQ(CalcolaAnnoCondiviso->Anno(), 2023);
  TZunCalcolaAnno::CreateForAnno(2024);
  EXPECT_EQ(typeid(*CalcolaAnnoCorrente), typeid(TZunCalcolaAnno2024));
  EXPECT_EQ(CalcolaAnnoCondiviso->Anno(), 2024);
  TZunCalcolaAnno::CreateForAnno(2023);
  EXPECT_NE(dynamic_cast<TZunCalcolaAnno2023 *>(CalcolaAnnoCorrente), nullptr);
  delete CalcolaAnnoCorrente;
  CalcolaAnnoCorrente = nullptr;
  delete CalcolaAnnoCondiviso;
  CalcolaAnnoCondiviso = nullptr;
}

} // namespace

#include "MevCExcept.h"
#include "MevMServizi.h"
#include "PavenoTest.h"
#include "ZqDataSet.h"
#include "ZqQueryCollection.h"

#include <QStringList>

#include <tuple>

namespace servizi_periodi_test {

using namespace Qt::StringLiterals;

namespace {

struct Servizio {
  QDate dal, al;
  int iqarid;
  double minuti;
  double cattedra;
  int itnoid = 8;
  int idctid = 1;
};

struct Assenza {
  QDate dal, al;
  int percentuale;
  QString codice;
  int itagid = 0;
};

QDate d(int y, int m, int g) {
  return QDate(y, m, g);
}

// A module whose services and absences are filled in memory.
class Estrazione : public TdmMevServizi {
public:
  void Servizi(const std::vector<Servizio> &servizi) {
    auto &s = *xqcServizi;
    s.Close();
    s.ClearFieldDefs();
    s.AddFieldDef(u"INIZIORETR"_s, TZqFieldType::Date);
    s.AddFieldDef(u"FINERETR"_s, TZqFieldType::Date);
    s.AddFieldDef(u"INIZIO"_s, TZqFieldType::Date);
    s.AddFieldDef(u"FINE"_s, TZqFieldType::Date);
    s.AddFieldDef(u"IQARID"_s, TZqFieldType::Integer);
    s.AddFieldDef(u"IQARZELMOCODE"_s, TZqFieldType::Integer);
    s.AddFieldDef(u"SQARLDESC"_s, TZqFieldType::String, 50);
    s.AddFieldDef(u"ORECOMPLESS"_s, TZqFieldType::Float);
    s.AddFieldDef(u"ORE"_s, TZqFieldType::Float);
    s.AddFieldDef(u"ORECATTEDRA"_s, TZqFieldType::Float);
    s.AddFieldDef(u"ITNOID"_s, TZqFieldType::Integer);
    s.AddFieldDef(u"IDCTID"_s, TZqFieldType::Integer);
    s.CreateDataSet();
    for (const auto &x : servizi) {
      s.Append();
      s.FieldByName(u"INIZIORETR"_s)->SetAsDate(x.dal);
      s.FieldByName(u"FINERETR"_s)->SetAsDate(x.al);
      s.FieldByName(u"INIZIO"_s)->SetAsDate(x.dal);
      s.FieldByName(u"FINE"_s)->SetAsDate(x.al);
      s.FieldByName(u"IQARID"_s)->SetAsInteger(x.iqarid);
      s.FieldByName(u"ORECOMPLESS"_s)->SetAsFloat(x.minuti);
      s.FieldByName(u"ORE"_s)->SetAsFloat(x.minuti / 60);
      s.FieldByName(u"ORECATTEDRA"_s)->SetAsFloat(x.cattedra);
      s.FieldByName(u"ITNOID"_s)->SetAsInteger(x.itnoid);
      s.FieldByName(u"IDCTID"_s)->SetAsInteger(x.idctid);
      s.Post();
    }
  }
  void Assenze(const std::vector<Assenza> &assenze) {
    auto &a = *xqcAssenze;
    a.Close();
    a.ClearFieldDefs();
    a.AddFieldDef(u"DINIZIO"_s, TZqFieldType::Date);
    a.AddFieldDef(u"DFINE"_s, TZqFieldType::Date);
    a.AddFieldDef(u"PERCENTUALE"_s, TZqFieldType::Integer);
    a.AddFieldDef(u"COD_ASSENZA"_s, TZqFieldType::String, 2);
    a.AddFieldDef(u"ITAGID"_s, TZqFieldType::Integer);
    a.CreateDataSet();
    for (const auto &x : assenze) {
      a.Append();
      a.FieldByName(u"DINIZIO"_s)->SetAsDate(x.dal);
      a.FieldByName(u"DFINE"_s)->SetAsDate(x.al);
      a.FieldByName(u"PERCENTUALE"_s)->SetAsInteger(x.percentuale);
      a.FieldByName(u"COD_ASSENZA"_s)->SetAsString(x.codice);
      a.FieldByName(u"ITAGID"_s)->SetAsInteger(x.itagid);
      a.Post();
    }
  }
  // "dd/MM-dd/MM q<qualification> m<minutes>[ a<code>/<percent>]" per period, by
  // start then qualification.
  QStringList Periodi() {
    ExtractPeriodi(*xqcServizi);
    auto &v = *cdsVard;
    v.SetIndexFieldNames(u"DAL;IQARID"_s);
    QStringList out;
    for (v.First(); !v.Eof(); v.Next()) {
      QString r = QStringLiteral("%1-%2 q%3 m%4")
                      .arg(v.FieldByName(u"DAL"_s)->AsDate().toString(u"dd/MM"_s),
                           v.FieldByName(u"AL"_s)->AsDate().toString(u"dd/MM"_s))
                      .arg(v.FieldByName(u"IQARID"_s)->AsInteger())
                      .arg(v.FieldByName(u"IVAPEORESERVIZIO"_s)->AsInteger());
      if (!v.FieldByName(u"COD_ASSENZA"_s)->IsNull())
        r += QStringLiteral(" a%1/%2")
                 .arg(v.FieldByName(u"COD_ASSENZA"_s)->AsString())
                 .arg(v.FieldByName(u"PERCENTUALE"_s)->AsInteger());
      out << r;
    }
    return out;
  }
};

// Services of one person turned into the periods of each month.
TEST(EstraiPeriodi, CasiDiServizio) {
  const struct Caso {
    const char *nome;
    std::vector<Servizio> servizi;
    bool senzaLimite;
    QStringList attesi;
  } casi[] = {
      {"servizio di 10 giorni dentro uno dello stesso posto, ore limitate alla cattedra",
       {{d(2025, 3, 1), d(2025, 3, 31), 5, 1080, 18}, {d(2025, 3, 10), d(2025, 3, 20), 5, 360, 18}},
       false,
       {u"01/03-09/03 q5 m1080"_s, u"10/03-20/03 q5 m1080"_s, u"21/03-31/03 q5 m1080"_s}},
      {"le stesse ore senza limite",
       {{d(2025, 3, 1), d(2025, 3, 31), 5, 1080, 18}, {d(2025, 3, 10), d(2025, 3, 20), 5, 360, 18}},
       true,
       {u"01/03-09/03 q5 m1080"_s, u"10/03-20/03 q5 m1440"_s, u"21/03-31/03 q5 m1080"_s}},
      {"servizio parallelo di altra qualifica",
       {{d(2025, 3, 1), d(2025, 3, 31), 5, 1080, 18}, {d(2025, 3, 10), d(2025, 3, 20), 7, 360, 18}},
       false,
       {u"01/03-09/03 q5 m1080"_s, u"10/03-20/03 q5 m1080"_s, u"10/03-20/03 q7 m360"_s, u"21/03-31/03 q5 m1080"_s}},
      {"stessa qualifica con altre ore di cattedra: parallelo",
       {{d(2025, 3, 1), d(2025, 3, 31), 5, 1080, 18}, {d(2025, 3, 10), d(2025, 3, 20), 5, 600, 24}},
       false,
       {u"01/03-09/03 q5 m1080"_s, u"10/03-20/03 q5 m1080"_s, u"10/03-20/03 q5 m600"_s, u"21/03-31/03 q5 m1080"_s}},
      {"supplente dal 3 febbraio al 15 marzo",
       {{d(2025, 2, 3), d(2025, 3, 15), 5, 1080, 18}},
       false,
       {u"03/02-28/02 q5 m1080"_s, u"01/03-15/03 q5 m1080"_s}},
      {"un mese senza servizio non ha periodi",
       {{d(2025, 1, 7), d(2025, 1, 20), 5, 1080, 18}, {d(2025, 3, 3), d(2025, 3, 31), 5, 1080, 18}},
       false,
       {u"07/01-20/01 q5 m1080"_s, u"03/03-31/03 q5 m1080"_s}},
      {"tre servizi dello stesso posto in cascata",
       {{d(2025, 3, 1), d(2025, 3, 5), 5, 600, 18},
        {d(2025, 3, 3), d(2025, 3, 31), 5, 360, 18},
        {d(2025, 3, 10), d(2025, 3, 20), 5, 60, 18}},
       false,
       {u"01/03-02/03 q5 m600"_s, u"03/03-05/03 q5 m960"_s, u"06/03-09/03 q5 m360"_s, u"10/03-20/03 q5 m420"_s,
        u"21/03-31/03 q5 m360"_s}},
  };
  for (const auto &c : casi) {
    Estrazione e;
    e.SetOreSenzaLimite(c.senzaLimite);
    e.Servizi(c.servizi);
    EXPECT_EQ(e.Periodi(), c.attesi) << c.nome;
  }
}

// The middle case of the table above, in the other order of the services: the
// service of 3-31 comes before the one of 10-20 because the services are
// visited by start date, whatever the order in which they were read.
TEST(EstraiPeriodi, OrdineDeiServizi) {
  Estrazione e;
  e.Servizi({{d(2025, 3, 10), d(2025, 3, 20), 5, 60, 18},
             {d(2025, 3, 3), d(2025, 3, 31), 5, 360, 18},
             {d(2025, 3, 1), d(2025, 3, 5), 5, 600, 18}});
  EXPECT_EQ(e.Periodi(), (QStringList{u"01/03-02/03 q5 m600"_s, u"03/03-05/03 q5 m960"_s, u"06/03-09/03 q5 m360"_s,
                                      u"10/03-20/03 q5 m420"_s, u"21/03-31/03 q5 m360"_s}));
}

// Remembers the periods in the order an absence meets them.
class EstrazioneOrdine : public Estrazione {
public:
  QStringList visti;
  void SetAssenza(TZqClientDataSet &periodi, TZqClientDataSet &assenze) override {
    visti << QStringLiteral("%1 q%2")
                 .arg(periodi.FieldByName(u"DAL"_s)->AsDate().toString(u"dd/MM"_s))
                 .arg(periodi.FieldByName(u"IQARID"_s)->AsInteger());
    Estrazione::SetAssenza(periodi, assenze);
  }
};

// A whole-year post with a parallel service of another qualification from the
// 10th to the 20th of February and again of March, and sick leave at 50 % over
// both months. In each month the parallel service splits the post's period:
// 1-9, 10-20, the parallel 10-20, 21-end; the pieces are made in another
// order (10-20 first), yet every month walks and delivers them by start date.
TEST(EstraiPeriodi, OgniMesePerDataDiInizio) {
  EstrazioneOrdine e;
  e.Servizi({{d(2025, 2, 1), d(2025, 3, 31), 5, 1080, 18},
             {d(2025, 2, 10), d(2025, 2, 20), 7, 360, 18},
             {d(2025, 3, 10), d(2025, 3, 20), 7, 360, 18}});
  e.Assenze({{d(2025, 2, 1), d(2025, 3, 31), 50, u"MA"_s}});
  e.ExtractPeriodi(*e.xqcServizi);
  EXPECT_EQ(e.visti, (QStringList{u"01/02 q5"_s, u"10/02 q5"_s, u"10/02 q7"_s, u"21/02 q5"_s, u"01/03 q5"_s,
                                  u"10/03 q5"_s, u"10/03 q7"_s, u"21/03 q5"_s}));
  // As delivered, without choosing an order.
  QStringList periodi;
  auto &v = *e.cdsVard;
  for (v.First(); !v.Eof(); v.Next())
    periodi << QStringLiteral("%1-%2 q%3 m%4 a%5/%6")
                   .arg(v.FieldByName(u"DAL"_s)->AsDate().toString(u"dd/MM"_s),
                        v.FieldByName(u"AL"_s)->AsDate().toString(u"dd/MM"_s))
                   .arg(v.FieldByName(u"IQARID"_s)->AsInteger())
                   .arg(v.FieldByName(u"IVAPEORESERVIZIO"_s)->AsInteger())
                   .arg(v.FieldByName(u"COD_ASSENZA"_s)->AsString())
                   .arg(v.FieldByName(u"PERCENTUALE"_s)->AsInteger());
  EXPECT_EQ(periodi, (QStringList{u"01/02-09/02 q5 m1080 a0/50"_s, u"10/02-20/02 q5 m1080 a0/50"_s,
                                  u"10/02-20/02 q7 m360 a0/50"_s, u"21/02-28/02 q5 m1080 a0/50"_s,
                                  u"01/03-09/03 q5 m1080 a0/50"_s, u"10/03-20/03 q5 m1080 a0/50"_s,
                                  u"10/03-20/03 q7 m360 a0/50"_s, u"21/03-31/03 q5 m1080 a0/50"_s}));
}

// Runs every step on the datasets: a step of its own (doing what the base
// does) keeps the extraction off the plain periods.
class EstrazioneSuDataSet : public Estrazione {
public:
  void BeforeAddPeriodo(TZqClientDataSet &servizi) override { Estrazione::BeforeAddPeriodo(servizi); }
};

QStringList righe(TZqClientDataSet &v) {
  QStringList out;
  for (v.First(); !v.Eof(); v.Next()) {
    QStringList campi;
    for (int i = 0; i < v.FieldCount(); ++i)
      campi << (v.Fields(i)->IsNull() ? u"-"_s : v.Fields(i)->AsString());
    out << campi.join(u'|');
  }
  return out;
}

// A few hundred generated people: the extraction on plain periods gives, row
// by row and field by field, what the steps on the datasets give.
TEST(EstraiPeriodi, InMemoriaComeSuDataSet) {
  quint32 seme = 12345;
  auto caso = [&seme](int n) {
    seme = seme * 1103515245u + 12345u;
    return int((seme >> 16) % quint32(n));
  };
  const QDate base(2024, 9, 1);
  Estrazione veloce, soloVettori;
  EstrazioneSuDataSet lenta;
  soloVettori.SetScriviVard(false);
  int confrontati = 0;
  for (int persona = 0; persona < 300; ++persona) {
    std::vector<Servizio> servizi;
    const int nServizi = 1 + caso(4);
    for (int k = 0; k < nServizi; ++k) {
      const QDate dal = base.addDays(caso(330));
      const double cattedra = (const double[]){18, 24, 36}[caso(3)];
      servizi.push_back({dal, dal.addDays(caso(120)), 5 + 2 * caso(2), double(60 * (1 + caso(24))), cattedra,
                         1 + caso(9), 1 + caso(2)});
    }
    std::vector<Assenza> assenze;
    const int nAssenze = caso(4);
    for (int k = 0; k < nAssenze; ++k) {
      const QDate dal = base.addDays(caso(330));
      assenze.push_back({dal, dal.addDays(caso(20)), (const int[]){0, 50, 100}[caso(3)],
                         (const QString[]){u"MA"_s, u"AS"_s, u"SC"_s}[caso(3)], caso(3) == 0 ? 14 : 0});
    }
    const bool senzaLimite = caso(2) == 0;
    for (Estrazione *e : {&veloce, &soloVettori, static_cast<Estrazione *>(&lenta)}) {
      e->SetOreSenzaLimite(senzaLimite);
      e->Servizi(servizi);
      e->Assenze(assenze);
      e->ExtractPeriodi(*e->xqcServizi);
    }
    EXPECT_FALSE(veloce.PeriodiEstratti().empty());
    EXPECT_TRUE(lenta.PeriodiEstratti().empty());
    const QStringList attese = righe(*lenta.cdsVard);
    ASSERT_EQ(righe(*veloce.cdsVard), attese) << "persona " << persona;
    EXPECT_EQ(veloce.PeriodiEstratti().size(), size_t(attese.size()));
    // The same periods without cdsVard, which stays empty.
    EXPECT_TRUE(soloVettori.cdsVard->IsEmpty());
    ASSERT_EQ(soloVettori.PeriodiEstratti().size(), veloce.PeriodiEstratti().size());
    for (size_t i = 0; i < veloce.PeriodiEstratti().size(); ++i) {
      const auto &a = soloVettori.PeriodiEstratti()[i], &b = veloce.PeriodiEstratti()[i];
      EXPECT_TRUE(a.dal == b.dal && a.al == b.al && a.iqarid == b.iqarid && a.oreServizio == b.oreServizio &&
                  a.oreCia == b.oreCia && a.oreRpd == b.oreRpd && a.percentuale == b.percentuale &&
                  a.codAssenza == b.codAssenza && a.tag == b.tag)
          << "persona " << persona << " periodo " << i;
    }
    confrontati += int(attese.size());
  }
  EXPECT_GT(confrontati, 3000);
}

TEST(EstraiPeriodi, QualificaMancante) {
  Estrazione e;
  e.Servizi({{d(2025, 3, 1), d(2025, 3, 31), 0, 1080, 18}});
  try {
    e.Periodi();
    FAIL() << "servizio senza qualifica accettato";
  } catch (const EMevWarning &ex) {
    EXPECT_EQ(ex.message(), u"Qualifica non specificata per servizio dal 01/03/2025 al 31/03/2025"_s);
  }
}

// Absences split the periods; the code stays only on an absence at 0 %.
TEST(EstraiPeriodi, Assenze) {
  const struct Caso {
    const char *nome;
    std::vector<Assenza> assenze;
    QStringList attesi;
  } casi[] = {
      {"malattia al 50% in mezzo al mese",
       {{d(2025, 3, 10), d(2025, 3, 12), 50, u"MA"_s}},
       {u"01/03-09/03 q5 m1080"_s, u"10/03-12/03 q5 m1080 a0/50"_s, u"13/03-31/03 q5 m1080"_s}},
      {"aspettativa senza assegni (0%) a inizio mese",
       {{d(2025, 2, 20), d(2025, 3, 4), 0, u"AS"_s}},
       {u"01/03-04/03 q5 m1080 aAS/0"_s, u"05/03-31/03 q5 m1080"_s}},
      {"due assenze nello stesso mese",
       {{d(2025, 3, 3), d(2025, 3, 3), 0, u"SC"_s}, {d(2025, 3, 25), d(2025, 4, 10), 50, u"MA"_s}},
       {u"01/03-02/03 q5 m1080"_s, u"03/03-03/03 q5 m1080 aSC/0"_s, u"04/03-24/03 q5 m1080"_s,
        u"25/03-31/03 q5 m1080 a0/50"_s}},
      {"assenze sovrapposte: il resto del periodo resta assente",
       {{d(2025, 3, 10), d(2025, 3, 20), 0, u"AS"_s}, {d(2025, 3, 15), d(2025, 3, 16), 50, u"MA"_s}},
       {u"01/03-09/03 q5 m1080"_s, u"10/03-14/03 q5 m1080 aAS/0"_s, u"15/03-16/03 q5 m1080 a0/50"_s,
        u"17/03-20/03 q5 m1080 aAS/0"_s, u"21/03-31/03 q5 m1080"_s}},
  };
  for (const auto &c : casi) {
    Estrazione e;
    e.Servizi({{d(2025, 3, 1), d(2025, 3, 31), 5, 1080, 18}});
    e.Assenze(c.assenze);
    EXPECT_EQ(e.Periodi(), c.attesi) << c.nome;
  }
}

TEST(EstraiPeriodi, TagDellAssenza) {
  Estrazione e;
  e.Servizi({{d(2025, 3, 1), d(2025, 3, 31), 5, 1080, 18}});
  e.Assenze({{d(2025, 3, 10), d(2025, 3, 12), 50, u"MA"_s, 14}});
  e.Periodi();
  ASSERT_TRUE(e.cdsVard->Locate(u"DAL"_s, d(2025, 3, 10)));
  EXPECT_EQ(e.cdsVard->FieldByName(u"ITAGID"_s)->AsInteger(), 14);
}

// CIA (ATA) and RPD (teachers) minutes: from 1 January 2006, legal positions below 8.
TEST(EstraiPeriodi, MinutiCiaRpd) {
  const struct Caso {
    QDate dal;
    int itnoid, idctid;
    double minuti;
    int cia, rpd;
  } casi[] = {
      {d(2025, 3, 1), 1, 2, 2160, 2160, 0}, {d(2025, 3, 1), 1, 1, 1080, 0, 1080}, {d(2025, 3, 1), 8, 2, 2160, 0, 0},
      {d(2025, 3, 1), 7, 1, 1200, 0, 1080}, {d(2005, 12, 1), 1, 2, 2160, 0, 0},   {d(2006, 1, 1), 1, 2, 2160, 2160, 0},
  };
  for (const auto &c : casi) {
    Estrazione e;
    const double cattedra = c.idctid == 1 ? 18 : 36;
    e.Servizi(
        {{c.dal, QDate(c.dal.year(), c.dal.month(), c.dal.daysInMonth()), 5, c.minuti, cattedra, c.itnoid, c.idctid}});
    e.Periodi();
    e.cdsVard->First();
    EXPECT_EQ(e.cdsVard->FieldByName(u"ORE_CIA"_s)->AsInteger(), c.cia)
        << c.dal.toString().toStdString() << " " << c.itnoid;
    EXPECT_EQ(e.cdsVard->FieldByName(u"ORE_RPD"_s)->AsInteger(), c.rpd)
        << c.dal.toString().toStdString() << " " << c.itnoid;
  }
}

TEST(EstraiPeriodi, ArrotondaAlPari) {
  const struct {
    double in;
    int out;
  } casi[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {1080.4, 1080}, {1110.0 / 60, 18}, {1170.0 / 60, 20}, {17.5, 18}};
  for (const auto &c : casi)
    EXPECT_EQ(TdmMevEstraiPeriodi::Arrotonda(c.in), c.out) << c.in;
}

// The 30-day month on periods carrying the days paid and presence/absence.
TEST(EstraiPeriodi, AdjustGiorniMese) {
  struct Periodo {
    QDate dal, al;
    const char *assPres;
  };
  const struct Caso {
    const char *nome;
    int anno, mese;
    std::vector<Periodo> periodi;
    std::vector<int> attesi;
    int resto;
  } casi[] = {
      {"febbraio intero", 2025, 2, {{d(2025, 2, 1), d(2025, 2, 28), "P"}}, {30}, 0},
      {"febbraio bisestile con assenza in coda",
       2024,
       2,
       {{d(2024, 2, 1), d(2024, 2, 19), "P"}, {d(2024, 2, 20), d(2024, 2, 29), "A"}},
       {20, 10},
       0},
      {"marzo: il giorno in meno all'ultima presenza",
       2025,
       3,
       {{d(2025, 3, 1), d(2025, 3, 9), "P"},
        {d(2025, 3, 10), d(2025, 3, 12), "A"},
        {d(2025, 3, 13), d(2025, 3, 31), "P"}},
       {9, 3, 18},
       0},
      {"marzo, ultima presenza di un giorno: tocca alla precedente",
       2025,
       3,
       {{d(2025, 3, 1), d(2025, 3, 30), "P"}, {d(2025, 3, 31), d(2025, 3, 31), "P"}},
       {29, 1},
       0},
      {"servizio dal 10: giorni di calendario", 2025, 3, {{d(2025, 3, 10), d(2025, 3, 31), "P"}}, {22}, 0},
      {"marzo di sole assenze di un giorno non si riduce", 2025, 3, {{d(2025, 3, 1), d(2025, 3, 1), "A"}}, {1}, 0},
  };
  for (const auto &c : casi) {
    TZqClientDataSet ds;
    ds.AddFieldDef(u"DAL"_s, TZqFieldType::Date);
    ds.AddFieldDef(u"GIORNI"_s, TZqFieldType::LargeInt);
    ds.AddFieldDef(u"IVAPEGIORNI"_s, TZqFieldType::Integer);
    ds.AddFieldDef(u"ASS_PRES"_s, TZqFieldType::String, 1);
    ds.CreateDataSet();
    for (const auto &p : c.periodi) {
      ds.Append();
      const int n = p.dal.daysTo(p.al) + 1;
      ds.FieldByName(u"DAL"_s)->SetAsDate(p.dal);
      ds.FieldByName(u"GIORNI"_s)->SetAsInteger(n);
      ds.FieldByName(u"IVAPEGIORNI"_s)->SetAsInteger(n);
      ds.FieldByName(u"ASS_PRES"_s)->SetAsString(QString::fromLatin1(p.assPres));
      ds.Post();
    }
    EXPECT_EQ(TdmMevEstraiPeriodi::AdjustGiorniMese(ds, c.anno, c.mese), c.resto) << c.nome;
    std::vector<int> giorni;
    for (ds.First(); !ds.Eof(); ds.Next())
      giorni.push_back(ds.FieldByName(u"IVAPEGIORNI"_s)->AsInteger());
    EXPECT_EQ(giorni, c.attesi) << c.nome;
  }
}

// The day goes to the last presence, and the periods keep the order their
// reader chose (here by start, the rows stored in another order).
TEST(EstraiPeriodi, AdjustGiorniMeseLasciaLOrdine) {
  TZqClientDataSet ds;
  ds.AddFieldDef(u"DAL"_s, TZqFieldType::Date);
  ds.AddFieldDef(u"GIORNI"_s, TZqFieldType::LargeInt);
  ds.AddFieldDef(u"IVAPEGIORNI"_s, TZqFieldType::Integer);
  ds.AddFieldDef(u"ASS_PRES"_s, TZqFieldType::String, 1);
  ds.CreateDataSet();
  for (const auto &[dal, giorni, assPres] :
       {std::tuple{d(2025, 3, 13), 19, "P"}, std::tuple{d(2025, 3, 1), 9, "P"}, std::tuple{d(2025, 3, 10), 3, "A"}}) {
    ds.Append();
    ds.FieldByName(u"DAL"_s)->SetAsDate(dal);
    ds.FieldByName(u"GIORNI"_s)->SetAsInteger(giorni);
    ds.FieldByName(u"IVAPEGIORNI"_s)->SetAsInteger(giorni);
    ds.FieldByName(u"ASS_PRES"_s)->SetAsString(QString::fromLatin1(assPres));
    ds.Post();
  }
  ds.SetIndexFieldNames(u"DAL"_s);
  EXPECT_EQ(TdmMevEstraiPeriodi::AdjustGiorniMese(ds, 2025, 3), 0);
  QStringList righe;
  for (ds.First(); !ds.Eof(); ds.Next())
    righe << QStringLiteral("%1 %2")
                 .arg(ds.FieldByName(u"DAL"_s)->AsDate().toString(u"dd/MM"_s))
                 .arg(ds.FieldByName(u"IVAPEGIORNI"_s)->AsInteger());
  EXPECT_EQ(righe, (QStringList{u"01/03 9"_s, u"10/03 3"_s, u"13/03 18"_s}));
}

TEST(EstraiPeriodi, InitInizioFine) {
  Estrazione e;
  e.Servizi({{d(2025, 3, 10), d(2025, 3, 20), 5, 60, 18}, {d(2025, 2, 3), d(2025, 3, 31), 5, 360, 18}});
  e.InitInizioFine();
  EXPECT_EQ(e.cdsInizioFine->RecordCount(), 1);
  EXPECT_EQ(e.cdsInizioFine->FieldByName(u"INIZIO"_s)->AsDate(), d(2025, 2, 3));
  EXPECT_EQ(e.cdsInizioFine->FieldByName(u"FINE"_s)->AsDate(), d(2025, 3, 31));
}

} // namespace

} // namespace servizi_periodi_test

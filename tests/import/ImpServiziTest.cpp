// Variations from the service records on the embedded demo database: the
// worked month of a teacher with 20 hours on an 18-hour chair, the absences of
// March 2025 turned into reductions, the overwrite modes, the 13th-month rule,
// the services' checks, a failure after the items that leaves nothing of the
// person, and the options file.
#include "CalcTestSupport.h"
#include "MevCExcept.h"
#include "MevUCalcoliSql.h"
#include "ZqDataSet.h"
#include "ZqMessages.h"
#include "ZqPaths.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqTransaction.h"
#include "mevCQueryText.h"
#include "zunCCCNL.h"
#include "zunFImpServizi.h"
#include "zunMImpServizi.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace imp_servizi_test {

using namespace calctest;
using namespace Qt::StringLiterals;

namespace {

constexpr int kPasquini = 1000008;  // IANAID: 18 hours plus 2 in March on an 18-hour chair
constexpr int kBertolini = 1000000; // IANAID: the absences of March 2025

class ImpServizi : public CalcDbTest {
protected:
  void SetUp() override {
    CalcDbTest::SetUp();
    m_imp = std::make_unique<TdmZunImpServizi>();
    m_imp->SetOreSenzaLimite(true);
    m_imp->PrepareAssenze();
    // The periods are applied as the program applies them: through the periods window.
    m_imp->ApplicaPeriodi = &TfmzunImpServizi::ApplicaPeriodi;
    auto &p = *m_imp->cdsImpPar;
    p.FieldByName(u"IMESID"_s)->SetAsInteger(3);
    p.FieldByName(u"USA_OE"_s)->SetAsBoolean(true);
    p.FieldByName(u"COMPRESE_ORE_ALTRI_IST"_s)->SetAsInteger(0);
    m_imp->ImpostaMese();
  }
  // Sets the person as the selection window does and loads the services.
  void Dipendente(int ianaId) {
    m_candidato = std::make_unique<TZqClientDataSet>();
    TZqQuery c;
    c.SetSQL(u"SELECT IANAID, TRIM(SANACOGNOME) || ' ' || TRIM(SANANOME) AS SANACOGNOMENOME, SANACODFISCALE "
             "FROM TANA_ANAGRAFICHE WHERE IANAID = %1"_s.arg(ianaId));
    c.OpenInto(*m_candidato);
    m_candidato->First();
    m_acom = std::make_unique<TZqClientDataSet>();
    TZqQuery a;
    a.SetSQL(TMevSql::Text(u"QRY_IMP_CF"_s));
    a.SetParam(u"SANACODFISCALE"_s, m_candidato->FieldByName(u"SANACODFISCALE"_s)->AsString());
    a.SetParam(u"IANFID"_s, kAnf2025);
    a.OpenInto(*m_acom);
    m_acom->First();
    m_imp->SetDipendente(*m_candidato, *m_acom);
    m_imp->LoadServizi();
  }
  int Importa(int ianaId, int modo = 0) {
    Dipendente(ianaId);
    m_imp->SetModoSovrascrittura(modo);
    m_imp->ProcessDipendente();
    return m_imp->IdVariazione();
  }
  int Count(const QString &sql) { return Value(sql).toInt(); }
  // An agreement table with the yearly salary (item 10001) and IIS (item 10002)
  // of qualification 3; its columns and amounts take the ids from id on.
  void Tabella(int id, const char *dal, const char *al, const char *stipendio, const char *iis) {
    Exec(u"INSERT INTO TCCNT_CCNLTABELLE (ICCNTID, SCCNTDESC, DSTART, DEND) VALUES (%1, 'PROVA', '%2', %3)"_s.arg(id)
             .arg(QString::fromLatin1(dal))
             .arg(al ? u"'%1'"_s.arg(QString::fromLatin1(al)) : u"NULL"_s));
    int riga = id;
    for (const auto &[item, amount] : {std::pair{10001, stipendio}, {10002, iis}}) {
      Exec(u"INSERT INTO TCCNA_CCNLCOLONNE (ICCNAID, ICCNTID, ICOMRID, ICCNAANZIANITADA, ICCNAANZIANITAA) VALUES "
           "(%1, %2, %3, 0, 99)"_s.arg(riga)
               .arg(id)
               .arg(item));
      Exec(u"INSERT INTO TCCNL_CCNLIMPORTI (ICCNLID, ICCNAID, IQARID, FCCNLIMPORTO, ICOMRID, ICCNTID) VALUES (%1, %1, "
           "3, %2, %3, %4)"_s.arg(riga)
               .arg(QString::fromLatin1(amount))
               .arg(item)
               .arg(id));
      ++riga;
    }
  }
  std::pair<double, double> Voce(int varm, int item) {
    TZqQuery q;
    q.SetSQL(
        u"SELECT FVACRLORDO, FVACRLORDOINTERO FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 AND ICOMRID = %2"_s.arg(varm)
            .arg(item));
    q.Exec();
    if (!q.Next())
      return {-1, -1};
    return {q.Value(0).toDouble(), q.Value(1).toDouble()};
  }
  int Variazioni(int acomId) {
    return Count(
        u"SELECT COUNT(*) FROM TVARM_VARIAZIONI WHERE IACOMID = %1 AND IMESID = 3 AND ICOTID = 10001"_s.arg(acomId));
  }
  int AcomDi(int ianaId) {
    return Value(u"SELECT ACOM.IACOMID FROM TACOM_COMPENSI ACOM JOIN TANAPER_PERSONALE P ON P.IANAPERID = "
                 "ACOM.IANAPERID WHERE P.IANAID = %1 AND ACOM.IANFID = 56"_s.arg(ianaId))
        .toInt();
  }
  std::unique_ptr<TdmZunImpServizi> m_imp;
  std::unique_ptr<TZqClientDataSet> m_candidato, m_acom;
};

// 1-31 March, chair 18, 18 + 2 weekly hours: one period of 31 days paid as 30,
// 26 INPS days (five Sundays: 5 weeks), 1080 minutes and 120 extra; after the
// periods window applied them, the INPS data carry the same 5 weeks and 26 days.
TEST_F(ImpServizi, MeseInteroConOreEccedenti) {
  const struct Caso {
    bool usaOe;
    int servite, eccedenti;
  } casi[] = {{true, 1080, 120}, {false, 1200, 0}};
  for (const auto &c : casi) {
    m_imp->cdsImpPar->FieldByName(u"USA_OE"_s)->SetAsBoolean(c.usaOe);
    const int varm = Importa(kPasquini);
    ASSERT_GT(varm, 0);
#if defined(__GNUC__) && !defined(__clang__)
    // The import changes no step of the extraction, so it takes the fast one
    // on plain periods (the periods stay readable after it).
    EXPECT_FALSE(m_imp->PeriodiEstratti().empty());
#endif
    TZqQuery q;
    q.SetSQL(u"SELECT DVAPEDAL, DVAPEAL, IVAPEGIORNI, IVAPEGIORNIINPS, IVAPESETTINPS, IVAPEORESERVIZIO, "
             "IVAPEOREECCEDENTI, IVAPEOREPREVISTE FROM TVAPE_PERIODIVAR WHERE IVARMID = %1"_s.arg(varm));
    q.Exec();
    ASSERT_TRUE(q.Next());
    EXPECT_EQ(q.Value(u"DVAPEDAL"_s).toDate(), QDate(2025, 3, 1));
    EXPECT_EQ(q.Value(u"DVAPEAL"_s).toDate(), QDate(2025, 3, 31));
    EXPECT_EQ(q.Value(u"IVAPEGIORNI"_s).toInt(), 30);
    EXPECT_EQ(q.Value(u"IVAPEGIORNIINPS"_s).toInt(), 26);
    EXPECT_EQ(q.Value(u"IVAPESETTINPS"_s).toInt(), 5);
    EXPECT_EQ(q.Value(u"IVAPEOREPREVISTE"_s).toInt(), 18);
    EXPECT_EQ(q.Value(u"IVAPEORESERVIZIO"_s).toInt(), c.servite) << c.usaOe;
    EXPECT_EQ(q.Value(u"IVAPEOREECCEDENTI"_s).toInt(), c.eccedenti) << c.usaOe;
    EXPECT_FALSE(q.Next()) << "one period";
    EXPECT_EQ(Value(u"SELECT IVARMGIORNI FROM TVARM_VARIAZIONI WHERE IVARMID = %1"_s.arg(varm)).toInt(), 30);
    EXPECT_EQ(Value(u"SELECT IVARMGIORNITFR FROM TVARM_VARIAZIONI WHERE IVARMID = %1"_s.arg(varm)).toInt(), 30);
    EXPECT_GT(Count(u"SELECT COUNT(*) FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1"_s.arg(varm)), 0) << "items";
    // The INPS data of the variation, as the periods window's application leaves them.
    TZqQuery inps;
    inps.SetSQL(
        u"SELECT IVAINSETTIMANE, IVAINGIORNI FROM TVAIN_VARINPS WHERE IVARMID = %1 AND IRICEID = 3"_s.arg(varm));
    inps.Exec();
    ASSERT_TRUE(inps.Next());
    EXPECT_EQ(inps.Value(0).toInt(), 5);
    EXPECT_EQ(inps.Value(1).toInt(), 26);
  }
  EXPECT_EQ(Variazioni(AcomDi(kPasquini)), 1) << "the second run replaced the first";
}

// March 2025 of BERTOLINI: sickness at 50 % on 10-12, unpaid leave on 17-18,
// a strike day on the 20th, two hours of strike on the 25th. 31 days: the last
// presence period (21-31) gives up one day.
TEST_F(ImpServizi, AssenzeDiventanoRiduzioni) {
  const int varm = Importa(kBertolini);
  ASSERT_GT(varm, 0);
  const struct Periodo {
    QDate dal, al;
    int giorni;
    int tipo; // 0 none
    double riduzione;
  } attesi[] = {
      {QDate(2025, 3, 1), QDate(2025, 3, 9), 9, 0, 0},      {QDate(2025, 3, 10), QDate(2025, 3, 12), 3, 905, 3},
      {QDate(2025, 3, 13), QDate(2025, 3, 16), 4, 0, 0},    {QDate(2025, 3, 17), QDate(2025, 3, 18), 2, 904, 2},
      {QDate(2025, 3, 19), QDate(2025, 3, 19), 1, 0, 0},    {QDate(2025, 3, 20), QDate(2025, 3, 20), 1, 6, 1},
      {QDate(2025, 3, 21), QDate(2025, 3, 31), 10, 7, 120}, // two hours, as minutes
  };
  TZqQuery q;
  q.SetSQL(u"SELECT VAPE.DVAPEDAL, VAPE.DVAPEAL, VAPE.IVAPEGIORNI, VARD.ITACOID, VARD.IVARDGIORNIORE "
           "FROM TVAPE_PERIODIVAR VAPE LEFT JOIN TVARD_RIDUZIONIVAR VARD ON VARD.IVAPEID = VAPE.IVAPEID "
           "WHERE VAPE.IVARMID = %1 ORDER BY VAPE.DVAPEDAL"_s.arg(varm));
  q.Exec();
  for (const auto &a : attesi) {
    ASSERT_TRUE(q.Next()) << a.dal.toString().toStdString();
    EXPECT_EQ(q.Value(u"DVAPEDAL"_s).toDate(), a.dal);
    EXPECT_EQ(q.Value(u"DVAPEAL"_s).toDate(), a.al);
    EXPECT_EQ(q.Value(u"IVAPEGIORNI"_s).toInt(), a.giorni) << a.dal.toString().toStdString();
    EXPECT_EQ(q.Value(u"ITACOID"_s).toInt(), a.tipo) << a.dal.toString().toStdString();
    EXPECT_DOUBLE_EQ(q.Value(u"IVARDGIORNIORE"_s).toDouble(), a.riduzione) << a.dal.toString().toStdString();
  }
  EXPECT_FALSE(q.Next());
  // Days: 9 + 3 + 4 + 2 + 1 + 1 + 10; TFR days: one unbroken month.
  EXPECT_EQ(Value(u"SELECT IVARMGIORNI FROM TVARM_VARIAZIONI WHERE IVARMID = %1"_s.arg(varm)).toInt(), 30);
}

// A sickness paid in full gives an absence period without reduction.
TEST_F(ImpServizi, AssenzaPagataPerInteroSenzaRiduzione) {
  Exec(u"UPDATE TACR_ASSENZESERVIZIO SET IACRRETR = 100 WHERE IACRID = 1000000"_s);
  const int varm = Importa(kBertolini);
  EXPECT_EQ(Count(u"SELECT COUNT(*) FROM TVARD_RIDUZIONIVAR VARD JOIN TVAPE_PERIODIVAR VAPE ON VAPE.IVAPEID = "
                  "VARD.IVAPEID WHERE VAPE.IVARMID = %1 AND VAPE.DVAPEDAL = '2025-03-10'"_s.arg(varm)),
            0);
}

TEST_F(ImpServizi, PercentualeSenzaTipoAssenza) {
  Exec(u"UPDATE TACR_ASSENZESERVIZIO SET IACRRETR = 30 WHERE IACRID = 1000000"_s);
  try {
    Importa(kBertolini);
    FAIL() << "percentuale senza tipo assenza accettata";
  } catch (const EMevCalcola &e) {
    EXPECT_EQ(e.message(), u"Percentuale riduzione stipendio non trovata 30"_s);
  }
}

TEST_F(ImpServizi, ModiDiSovrascrittura) {
  const int acom = AcomDi(kPasquini);
  const int prima = Importa(kPasquini);
  // "Non sovrascrivere": untouched, no question.
  TZqMessageScript nessunaDomanda;
  EXPECT_EQ(Importa(kPasquini, 1), 0) << "no variation written for the person";
  EXPECT_TRUE(nessunaDomanda.Asked().isEmpty());
  EXPECT_EQ(Value(u"SELECT MAX(IVARMID) FROM TVARM_VARIAZIONI WHERE IACOMID = %1 AND IMESID = 3"_s.arg(acom)).toInt(),
            prima);
  // "Chiedi conferma": No keeps it, Yes replaces it.
  {
    TZqMessageScript risposte;
    risposte.Answer(IDNO);
    EXPECT_EQ(Importa(kPasquini, 2), 0);
    EXPECT_EQ(Value(u"SELECT MAX(IVARMID) FROM TVARM_VARIAZIONI WHERE IACOMID = %1 AND IMESID = 3"_s.arg(acom)).toInt(),
              prima);
  }
  {
    TZqMessageScript risposte;
    risposte.Answer(IDYES);
    const int nuova = Importa(kPasquini, 2);
    EXPECT_NE(nuova, prima);
  }
  EXPECT_EQ(Variazioni(acom), 1);
  EXPECT_EQ(Count(u"SELECT COUNT(*) FROM TVAPE_PERIODIVAR WHERE IVARMID = %1"_s.arg(prima)), 0)
      << "the replaced variation left nothing behind";
}

// A failure after the items and periods are written, inside the person's
// transaction: nothing of the person stays.
TEST_F(ImpServizi, ErroreDopoLeVociNonLasciaNulla) {
  const int acom = AcomDi(kPasquini);
  m_imp->ApplicaPeriodi = [](TdmZunImpServizi &, int) { throw EMevWarning(u"errore provocato"_s); };
  {
    TZqTransaction tr;
    tr.Start();
    EXPECT_THROW(Importa(kPasquini), EMevWarning);
  }
  EXPECT_EQ(Variazioni(acom), 0);
  EXPECT_EQ(Count(u"SELECT COUNT(*) FROM TVAPE_PERIODIVAR VAPE LEFT JOIN TVARM_VARIAZIONI VARM ON VARM.IVARMID = "
                  "VAPE.IVARMID WHERE VAPE.IVARMID IS NOT NULL AND VARM.IVARMID IS NULL"_s),
            0);
}

// The 13th month is computed in an earlier month only when every service ends
// in it: June of the next year is a service that goes on.
TEST_F(ImpServizi, TredicesimaAFineServizio) {
  const struct Caso {
    const char *fine;
    bool attesa;
  } casi[] = {{"2025-06-30", true}, {"2025-07-15", false}, {"2026-06-30", false}};
  for (const auto &c : casi) {
    Exec(u"UPDATE TSER_SERVIZI SET DSERFINE = '%1' WHERE ISERID = 1000008"_s.arg(QString::fromLatin1(c.fine)));
    auto &p = *m_imp->cdsImpPar;
    p.FieldByName(u"IMESID"_s)->SetAsInteger(6);
    p.FieldByName(u"TREDICESIMA"_s)->SetAsBoolean(true);
    m_imp->ImpostaMese();
    Dipendente(kPasquini);
    EXPECT_EQ(p.FieldByName(u"TREDICESIMA_DIP"_s)->AsBoolean(), c.attesa) << c.fine;
  }
}

TEST_F(ImpServizi, ControlliDeiServizi) {
  const struct Caso {
    const char *update;
    const char *messaggio;
  } casi[] = {
      {"UPDATE TSER_SERVIZI SET ISERORECATTEDRA = 0 WHERE ISERID = 1000008",
       "Ore cattedra non specificate nel servizio dal 01/09/2024 31/08/2025"},
      {"UPDATE TSER_SERVIZI SET IQARID = NULL WHERE ISERID = 1000008",
       "Qualifica stipendiale non specificata nel servizio dal 01/09/2024 31/08/2025"},
  };
  for (const auto &c : casi) {
    TZqTransaction tr;
    tr.Start();
    Exec(QString::fromLatin1(c.update));
    try {
      Dipendente(kPasquini);
      ADD_FAILURE() << c.update;
    } catch (const EMevCalcola &e) {
      EXPECT_EQ(e.message(), QString::fromUtf8(c.messaggio));
    }
  }
}

TEST_F(ImpServizi, ServiziContemporaneiDiQualificaDiversa) {
  Exec(u"UPDATE TSER_SERVIZI SET IQARID = 4 WHERE ISERID = 1000100"_s);
  try {
    Importa(kPasquini);
    FAIL();
  } catch (const EMevWarning &e) {
    EXPECT_EQ(e.message(), u"Impossibile creare automaticamente la variazione in caso di servizi contemporanei con "
                           "qualifiche diverse"_s);
  }
}

TEST_F(ImpServizi, ConfermaRifiutata) {
  QString testo;
  m_imp->MostraServizi = [&](TZqClientDataSet &, const QString &t) {
    testo = t;
    return false;
  };
  EXPECT_THROW(Dipendente(kPasquini), EMevUserAbort);
  EXPECT_EQ(testo, u"PASQUINI DAVIDE"_s);
}

TEST_F(ImpServizi, FileOpzioni) {
  QTemporaryDir dir;
  const QString file = dir.filePath(u"TZUN_IMPSERVIZI.XML"_s);
  auto &p = *m_imp->cdsImpPar;
  p.FieldByName(u"IMESID"_s)->SetAsInteger(5);
  p.FieldByName(u"ITNOID"_s)->SetAsInteger(8);
  p.FieldByName(u"ESCLUDI_MAT"_s)->SetAsBoolean(true);
  ASSERT_TRUE(m_imp->SaveOpzioni(file));
  ASSERT_TRUE(m_imp->SaveOpzioni(file));
  EXPECT_TRUE(QFile::exists(dir.filePath(u"TZUN_IMPSERVIZI.BAK"_s)));
  TdmZunImpServizi altro;
  altro.LoadOpzioni(file);
  EXPECT_EQ(altro.cdsImpPar->FieldByName(u"IMESID"_s)->AsInteger(), 5);
  EXPECT_EQ(altro.cdsImpPar->FieldByName(u"ITNOID"_s)->AsInteger(), 8);
  EXPECT_TRUE(altro.cdsImpPar->FieldByName(u"ESCLUDI_MAT"_s)->AsBoolean());
  // An unreadable file is ignored.
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("non un pacchetto");
  f.close();
  altro.LoadOpzioni(file);
  EXPECT_TRUE(altro.cdsImpPar->FieldByName(u"IMESID"_s)->IsNull());
}

} // namespace

namespace {

// The fragments of the queries and the legal-position question: "(Tutte)" never asks.
TEST(ImpServiziRegole, FiltriEPosizione) {
  TdmZunImpServizi m;
  auto &p = *m.cdsImpPar;
  const struct {
    int dct;
    const char *servizi, *elenco;
  } casi[] = {{0, "", "X"},
              {1, " AND (QUAP.IDCTID = 1 OR QUAP.IQARID IS NULL) ", " AND QUAP.IDCTID = 1 "},
              {2, " AND (QUAP.IDCTID = 2 OR QUAP.IQARID IS NULL) ", " AND QUAP.IDCTID = 2 "}};
  for (const auto &c : casi) {
    p.FieldByName(u"IDCTID"_s)->SetAsInteger(c.dct);
    EXPECT_EQ(m.GetFiltroServizi(p), QString::fromLatin1(c.servizi)) << c.dct;
    QString testo = u"X"_s;
    m.GetFiltroElenco(p, testo);
    EXPECT_EQ(testo, QString::fromLatin1(c.elenco)) << c.dct;
  }
  const struct {
    int scelta, dati;
    bool diversa;
  } pos[] = {{0, 1, false}, {0, 8, false}, {1, 1, false}, {8, 1, true}, {2, 0, true}};
  for (const auto &c : pos)
    EXPECT_EQ(m.IsPosizioneDiversa(c.scelta, c.dati), c.diversa) << c.scelta << " " << c.dati;
}

} // namespace

namespace {

// A service ending in June with the 13th-month option: the variation gets the
// closing items of group 3 and is marked as a closing.
TEST_F(ImpServizi, TredicesimaNellaVariazione) {
  Exec(u"UPDATE TSER_SERVIZI SET DSERFINE = '2025-06-30' WHERE ISERID = 1000008"_s);
  auto &p = *m_imp->cdsImpPar;
  p.FieldByName(u"IMESID"_s)->SetAsInteger(6);
  p.FieldByName(u"TREDICESIMA"_s)->SetAsBoolean(true);
  m_imp->ImpostaMese();
  const int varm = Importa(kPasquini);
  ASSERT_GT(varm, 0);
  EXPECT_GT(Count(u"SELECT COUNT(*) FROM TVACR_VARCOMPRIGHE VACR JOIN TCOMR_RIGHECOMP COMR ON COMR.ICOMRID = "
                  "VACR.ICOMRID WHERE VACR.IVARMID = %1 AND COMR.ICOMRGRUPPO = 3"_s.arg(varm)),
            0);
  EXPECT_EQ(Value(u"SELECT LVARMCHIUSURA FROM TVARM_VARIAZIONI WHERE IVARMID = %1"_s.arg(varm)).toInt(), 1);
}

} // namespace

namespace {

// The items of BERTOLINI's March valued from the periods of her services, as
// the periods window's "Applica" values them. Qualification 3 with a yearly
// salary of 24,000.00 (2,000.00 a month) and IIS of 6,600.00 (550.00 a month),
// an hourly strike deduction of 15.00, the daily strike deducted at gross.
class ImpServiziImporti : public ImpServizi {
protected:
  static constexpr int kCcnl = 1000900;
  void SetUp() override {
    ImpServizi::SetUp();
    Tabella(kCcnl, "2025-01-01", nullptr, "24000", "6600");
    Exec(u"INSERT INTO TSOQU_SCIOPORAQUAL (ISOQUID, ICCNTID, IQARID, FSOQUIMPORTO) VALUES (%1, %1, 3, 15.00)"_s.arg(
        kCcnl));
    Exec(u"UPDATE TPACO_PARCOMPENSI SET LPACOSCIOPGIOLORDO = 1 WHERE IANFID = 56"_s);
    CCNLCorrente->SetTabellaScelta(kCcnl);
  }
  void TearDown() override {
    CCNLCorrente->SetTabellaScelta(0);
    ImpServizi::TearDown();
  }
};

// Periods: 1-9 (9 days), 10-12 sick at 50 % (3), 13-16 (4), 17-18 unpaid (2),
// 19 (1), 20 strike (1), 21-31 with a two-hour strike (10 days).
// Salary, each period days/30 of 2,000.00, rounded per period:
//   600.00 + 200.00 + 266.67 + 133.33 + 66.67 + 66.67 + 666.67 = 2,000.01 whole;
//   paid: 600.00 + 100.00 + 266.67 + 0 + 66.67 + 66.67 + 666.67 = 1,766.68.
// IIS of 550.00: 165.00 + 55.00 + 73.33 + 36.67 + 18.33 + 18.33 + 183.33 = 549.99 whole;
//   paid: 165.00 + 27.50 + 73.33 + 0 + 18.33 + 18.33 + 183.33 = 485.82.
// Strike day: the 20th's 66.67 + 18.33 = 85.00. Hourly strike: 120 minutes x 15.00 / 60 = 30.00.
TEST_F(ImpServiziImporti, VociValutateDaiPeriodi) {
  const int varm = Importa(kBertolini);
  ASSERT_GT(varm, 0);
  const struct {
    int item;
    double lordo, intero;
  } attese[] = {{10001, 1766.68, 2000.01}, {10002, 485.82, 549.99}, {10020, 85.00, 85.00}, {10022, 30.00, 30.00}};
  for (const auto &a : attese) {
    const auto [lordo, intero] = Voce(varm, a.item);
    EXPECT_DOUBLE_EQ(lordo, a.lordo) << a.item;
    EXPECT_DOUBLE_EQ(intero, a.intero) << a.item;
  }
  EXPECT_GT(Count(u"SELECT COUNT(*) FROM TVAIN_VARINPS WHERE IVARMID = %1"_s.arg(varm)), 0) << "INPS data";
}

} // namespace

namespace {

// The teachers' salary type carries the salary items and the grid of the monthly salary.
TEST_F(ImpServizi, VariazioneDocenti) {
  m_imp->cdsImpPar->FieldByName(u"IDCTID"_s)->SetAsInteger(1);
  m_imp->ImpostaMese();
  const int varm = Importa(kPasquini);
  ASSERT_GT(varm, 0);
  EXPECT_EQ(Value(u"SELECT ICOTID FROM TVARM_VARIAZIONI WHERE IVARMID = %1"_s.arg(varm)).toInt(), 10004);
  const QString salario = u"SELECT CORM.ICOMRID FROM TCORM_TIPOCOMPRIGHE CORM JOIN TCOMR_RIGHECOMP COMR ON "
                          "COMR.ICOMRID = CORM.ICOMRID WHERE CORM.ICOTID = 10001 AND COMR.ICOMRGRUPPO = 1"_s;
  EXPECT_EQ(Count(u"SELECT COUNT(*) FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1"_s.arg(varm)),
            Count(u"SELECT COUNT(*) FROM (%1)"_s.arg(salario)));
  EXPECT_EQ(Count(u"SELECT COUNT(*) FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 AND ICOMRID NOT IN (%2)"_s.arg(varm).arg(
                salario)),
            0);
  EXPECT_EQ(Count(u"SELECT COUNT(*) FROM TCOGR_GRIGLIARIT WHERE ICOTID = 10004"_s),
            Count(u"SELECT COUNT(*) FROM TCOGR_GRIGLIARIT WHERE ICOTID = 10001"_s));
}

} // namespace

namespace {

// "Crea da servizi" works on the agreement table of the chosen month, whatever
// table the last calculation left loaded, from the moment the people are
// chosen: January's table pays 12,000.00 a year, March's 24,000.00; PASQUINI's
// whole March is 30/30 of a month, 2,000.00 (IIS 550.00) on March's table.
TEST_F(ImpServizi, TabellaContrattualeDelMeseScelto) {
  Tabella(1000900, "2025-01-01", "2025-02-28", "12000", "3300");
  Tabella(1000910, "2025-03-01", nullptr, "24000", "6600");
  // Whatever an earlier test left loaded is forgotten, before and after.
  CCNLCorrente->SetTabellaScelta(0);
  const std::unique_ptr<TZunCCNL, void (*)(TZunCCNL *)> dimentica(CCNLCorrente,
                                                                  [](TZunCCNL *c) { c->SetTabellaScelta(0); });
  ASSERT_EQ(CCNLCorrente->SetMeseAnno(1, 2025), 1000900);
  QTemporaryDir root;
  QDir(root.path()).mkpath(u"bin"_s);
  QDir(root.path()).mkpath(u"etc/zun"_s);
  zqSetMainDir(QDir(root.path()).filePath(u"bin"_s));
  const std::unique_ptr<void, void (*)(void *)> ripristina(&root, [](void *) { zqSetMainDir(QString()); });
  m_imp->MostraOpzioni = [](TZqClientDataSet &o) {
    o.FieldByName(u"IMESID"_s)->SetAsInteger(3);
    return true;
  };
  int varm = 0;
  m_imp->MostraSelezione = [&](TdmZunImpServizi &) {
    EXPECT_EQ(CCNLCorrente->GetIdTabella(), 1000910);
    varm = Importa(kPasquini);
  };
  m_imp->ImportServizi();
  ASSERT_GT(varm, 0);
  EXPECT_DOUBLE_EQ(Voce(varm, 10001).second, 2000.00);
  EXPECT_DOUBLE_EQ(Voce(varm, 10002).second, 550.00);
}

// What an absence typed without a percentage, or a strike typed as paid,
// leaves on BERTOLINI's March: a strike is never paid (type 6, its day
// reduced); any other absence without percentage is paid in full.
TEST_F(ImpServizi, PercentualeMancanteOScioperoPagato) {
  const struct Caso {
    const char *update;
    QDate giorno;
    int tipo; // 0: no reduction
    double riduzione;
  } casi[] = {
      {"UPDATE TACR_ASSENZESERVIZIO SET IACRRETR = NULL WHERE IACRID = 1000002", QDate(2025, 3, 20), 6, 1},
      {"UPDATE TACR_ASSENZESERVIZIO SET IACRRETR = 100 WHERE IACRID = 1000002", QDate(2025, 3, 20), 6, 1},
      {"UPDATE TACR_ASSENZESERVIZIO SET IACRRETR = NULL WHERE IACRID = 1000000", QDate(2025, 3, 10), 0, 0},
  };
  for (const auto &c : casi) {
    TZqTransaction tr;
    tr.Start();
    Exec(QString::fromLatin1(c.update));
    const int varm = Importa(kBertolini);
    ASSERT_GT(varm, 0) << c.update;
    TZqQuery q;
    q.SetSQL(u"SELECT VARD.ITACOID, VARD.IVARDGIORNIORE FROM TVAPE_PERIODIVAR VAPE JOIN TVARD_RIDUZIONIVAR VARD ON "
             "VARD.IVAPEID = VAPE.IVAPEID WHERE VAPE.IVARMID = %1 AND VAPE.DVAPEDAL = :DAL"_s.arg(varm));
    q.SetParam(u"DAL"_s, c.giorno);
    q.Exec();
    if (c.tipo == 0) {
      EXPECT_FALSE(q.Next()) << c.update;
      continue;
    }
    ASSERT_TRUE(q.Next()) << c.update;
    EXPECT_EQ(q.Value(0).toInt(), c.tipo) << c.update;
    EXPECT_DOUBLE_EQ(q.Value(1).toDouble(), c.riduzione) << c.update;
  }
}

// Input the month cannot be made of: each stops the person with its message.
TEST_F(ImpServizi, GiorniCheNonTornano) {
  // Every day of a 31-day month its own period: no period can give up the 31st day.
  {
    TZqTransaction tr;
    tr.Start();
    for (int giorno = 1; giorno <= 31; giorno += 2)
      Exec(u"INSERT INTO TACR_ASSENZESERVIZIO (IACRID, IACRRETR, ISERID, DACRDAL, DACRAL) VALUES (%1, 0, 1000008, "
           "'2025-03-%2', '2025-03-%2')"_s.arg(1000100 + giorno)
               .arg(giorno, 2, 10, QLatin1Char('0')));
    try {
      Importa(kPasquini);
      ADD_FAILURE() << "31 one-day periods accepted";
    } catch (const EMevWarning &e) {
      EXPECT_EQ(e.message(), u"Impossibile riportare i giorni di servizio a 30"_s);
    }
  }
  // More days to take off than the period can give (one day always stays).
  Dipendente(kPasquini);
  auto &v = *m_imp->cdsVard;
  m_imp->ExtractPeriodi(*m_imp->xqcServizi);
  try {
    m_imp->CalcGiorniPeriodi(v, 31);
    ADD_FAILURE() << "31 days taken off a 31-day period";
  } catch (const EMevWarning &e) {
    EXPECT_EQ(e.message(), u"Impossibile ridurre i giorni liquidati"_s);
  }
  // INPS days above 26: the excess goes to the last period that keeps one day
  // of its own; when none can, the person stops.
  const auto inps = [&](int primo, int ultimo) {
    m_imp->ExtractPeriodi(*m_imp->xqcServizi);
    m_imp->CalcGiorniPeriodi(v, 0);
    v.First();
    v.Edit();
    v.FieldByName(u"AL"_s)->SetAsDate(QDate(2025, 3, 30));
    v.FieldByName(u"GIORNI"_s)->SetAsInteger(30);
    v.FieldByName(u"IVAPEGIORNIINPS"_s)->SetAsInteger(primo);
    v.Post();
    v.Append();
    v.FieldByName(u"DAL"_s)->SetAsDate(QDate(2025, 3, 31));
    v.FieldByName(u"AL"_s)->SetAsDate(QDate(2025, 3, 31));
    v.FieldByName(u"ASS_PRES"_s)->SetAsString(u"P"_s);
    v.FieldByName(u"GIORNI"_s)->SetAsInteger(1);
    v.FieldByName(u"IVAPEGIORNIINPS"_s)->SetAsInteger(ultimo);
    v.Post();
    m_imp->CalcGiorniInps(v, 2025, 3);
  };
  ASSERT_NO_THROW(inps(20, 10));
  ASSERT_TRUE(v.Locate(u"DAL"_s, QDate(2025, 3, 31)));
  EXPECT_EQ(v.FieldByName(u"IVAPEGIORNIINPS"_s)->AsInteger(), 6) << "20 + 10: the last gives up 4";
  try {
    inps(26, 26);
    ADD_FAILURE() << "26 + 26 INPS days accepted";
  } catch (const EMevCalcola &e) {
    EXPECT_EQ(e.message(), u"Impossibile riportare i giorni INPS a 26"_s);
  }
  // Six INPS weeks: the last period gives one up, and the caller's order by
  // start date is the one it finds afterwards.
  ASSERT_NO_THROW(inps(20, 6));
  v.SetIndexFieldNames(u"DAL"_s);
  for (const auto &[dal, settimane] : {std::pair{QDate(2025, 3, 1), 4}, std::pair{QDate(2025, 3, 31), 2}}) {
    ASSERT_TRUE(v.Locate(u"DAL"_s, dal));
    v.Edit();
    v.FieldByName(u"IVAPESETTINPS"_s)->SetAsInteger(settimane);
    v.Post();
  }
  m_imp->LimitaSettimaneInps(v);
  EXPECT_EQ(v.IndexFieldNames(), u"DAL"_s);
  ASSERT_TRUE(v.Locate(u"DAL"_s, QDate(2025, 3, 31)));
  EXPECT_EQ(v.FieldByName(u"IVAPESETTINPS"_s)->AsInteger(), 1);
}

// A strike day with absence type 6 missing from the table is a fault of the data, named.
TEST_F(ImpServizi, TipoAssenzaScioperoMancante) {
  for (const QString &sql : QueryTextCorrente()->Statements(u"QRY_TACO"_s, u"DELETE"_s)) {
    TZqQuery d;
    d.SetSQL(sql);
    d.SetParam(u"OLD_ITACOID"_s, 6);
    d.Exec();
  }
  try {
    Importa(kBertolini);
    FAIL() << "strike without its absence type";
  } catch (const EMevCalcola &e) {
    EXPECT_EQ(e.message(), u"Tipo assenza 6 non trovato"_s);
  }
}

// An options folder that cannot be written (here a file stands where the folder
// should be, which no permission can get round): the user is told, the options stay in use.
TEST_F(ImpServizi, CartellaOpzioniNonScrivibile) {
  QTemporaryDir dir;
  const QString cartella = dir.filePath(u"etc"_s);
  QFile occupata(cartella);
  ASSERT_TRUE(occupata.open(QIODevice::WriteOnly));
  occupata.close();
  const QString file = QDir(cartella).filePath(u"TZUN_IMPSERVIZI.XML"_s);
  m_imp->cdsImpPar->FieldByName(u"IMESID"_s)->SetAsInteger(5);
  TZqMessageScript msg;
  EXPECT_FALSE(m_imp->SaveOpzioni(file));
  EXPECT_EQ(msg.Asked(),
            QStringList{u"Impossibile salvare le opzioni nel file %1"_s.arg(QDir::toNativeSeparators(file))});
  EXPECT_EQ(m_imp->cdsImpPar->FieldByName(u"IMESID"_s)->AsInteger(), 5);
}

} // namespace

} // namespace imp_servizi_test

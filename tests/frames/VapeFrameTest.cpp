// The period grid on the demo school's database: absence columns rebuilt from
// the absence types at each load, the checks of one period and of all periods
// together (the grid's own texts), the days and INPS weeks from the dates,
// new periods, hours as minutes, the writing of periods and absences, and the
// IVC grid that refuses to write.
#include "AppTest.h"
#include "MevCExcept.h"
#include "MevUCalcoliSql.h"
#include "TestMoney.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "zunRIVCVape.h"
#include "zunRVapeBase.h"
#include "zunUCalcoliFond.h"
#include "zunUVapeBase.h"

#include "ZqDBGrid.h"
#include "ZqMessages.h"
#include "ZqSearch.h"
#include "ZunTest.h"
#include "zunFCalendario.h"
#include "zunFInputOreMinuti.h"
#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kVarm = 1000960;
constexpr int kAcom = 1000000; // demo teacher, qualification 3, 18 planned hours
constexpr int kMalattia = 1000001, kSciopero = 1000002, kPermesso = 1000003;

class FrameVariazione : public TfrZunVapeBase {
public:
  TzunVapeBase::Master SetJoinMaster() override {
    return {QStringLiteral(" JOIN TVARM_VARIAZIONI VARM ON VARM.IVARMID=VAPE.IVARMID"),
            QStringLiteral(" AND VARM.IVARMID=:IVARMID"), QStringLiteral("IVARMID"), m_masterId,
            QStringLiteral(" AND VAPE.IVARMID=:IVARMID")};
  }
  QString GetMasterField() const override { return QStringLiteral("IVARMID"); }
  int OpenSommaRiduzioni(int absenceType) override {
    TZqQuery q;
    TMevSql::Load(q, QStringLiteral("QRY_VAPE_TACO_SUM"));
    q.SetParam(QStringLiteral("IVARMID"), m_masterId);
    q.SetParam(QStringLiteral("ITACOID"), absenceType);
    return TMevSql::FirstValue(q, 0).toInt();
  }
};

class VapeFrame : public AppDemoYearTest {
protected:
  void SetUp() override {
    AppDemoYearTest::SetUp();
    for (const char *t : {"TTACOCOMR", "TTACORICE", "TVARD_RIDUZIONIVAR"})
      Exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
    Exec(QStringLiteral("DELETE FROM TTACO_TIPOASSENZE"));
    AddTipo(kMalattia, 10, "Mal.", 3);
    AddTipo(kSciopero, 20, "Sc.", 1);
    AddTipo(kPermesso, 30, "Perm.", 2);
    Exec(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, IVARMGIORNI) "
                        "SELECT %1, %2, 56, 3, MIN(ICOTID), 30 FROM TCOT_TIPOCOMP")
             .arg(kVarm)
             .arg(kAcom));
  }
  void Exec(const QString &sql) {
    TZqQuery q;
    q.SetSQL(sql);
    q.Exec();
  }
  int Count(const QString &sql) { return Scalar(sql).toInt(); }
  void AddTipo(int id, int code, const char *sigla, int calc) {
    Exec(QStringLiteral("INSERT INTO TTACO_TIPOASSENZE (ITACOID, ITACOUSERCODE, STACOLDESC, STACOSIGLA, "
                        "FTACOPERCSTIPENDIO, ITACOTIPOCALCOLO) VALUES (%1, %2, 'Prova', '%3', 50, %4)")
             .arg(id)
             .arg(code)
             .arg(QString::fromLatin1(sigla))
             .arg(calc));
  }
  void Apri(FrameVariazione &f, int days = 30) {
    f.SetMasterId(kVarm);
    f.SetVariazione(18, 3, kAcom, 3, days);
    f.Carica();
  }
  // Appends a period with dates and days; the absences by column.
  void Periodo(FrameVariazione &f, QDate from, QDate to, std::initializer_list<std::pair<int, int>> absences = {},
               int inpsDays = -1, int weeks = -1) {
    TZqClientDataSet &ds = *f.MainDataSet();
    ds.Append();
    ds.FieldByName(QStringLiteral("DVAPEDAL"))->SetAsDate(from);
    ds.FieldByName(QStringLiteral("DVAPEAL"))->SetAsDate(to);
    for (const auto &[col, days] : absences)
      ds.FieldByName(QStringLiteral("IVARDGIORNIORE") + TzunVapeBase::Suffisso(col))->SetAsFloat(days);
    if (inpsDays >= 0 || weeks >= 0) {
      f.SetSoloLettura(true);
      if (inpsDays >= 0)
        ds.FieldByName(QStringLiteral("IVAPEGIORNIINPS"))->SetAsInteger(inpsDays);
      if (weeks >= 0)
        ds.FieldByName(QStringLiteral("IVAPESETTINPS"))->SetAsInteger(weeks);
      ds.FieldByName(QStringLiteral("IVAPEGIORNI"))->SetAsInteger(int(from.daysTo(to)) + 1);
    }
    ds.Post();
    f.SetSoloLettura(false);
  }
  QString Errore(const std::function<void()> &job) {
    try {
      job();
    } catch (const EZqException &e) {
      return e.message();
    }
    return QString();
  }
};

TEST_F(VapeFrame, AbsenceColumnsFollowTheTypesAtEachLoad) {
  {
    FrameVariazione f;
    Apri(f);
    ASSERT_EQ(f.Colonne().size(), 3);
    for (int i = 1; i <= 3; ++i)
      EXPECT_NE(f.MainDataSet()->FindField(QStringLiteral("IVARDGIORNIORE0%1").arg(i)), nullptr);
    EXPECT_EQ(f.MainDataSet()->FindField(QStringLiteral("IVARDGIORNIORE04")), nullptr);
    EXPECT_EQ(f.MainDataSet()->FieldByName(QStringLiteral("IVARDGIORNIORE02"))->Def().displayLabel,
              QStringLiteral("Sc."));
    EXPECT_EQ(f.GetCampoRiduzione(kPermesso), QStringLiteral("03"));
    Periodo(f, QDate(2025, 3, 1), QDate(2025, 3, 31), {{2, 30}});
    f.ApplyMain();
  }
  // A fourth type becomes column 04; the strike days stay in column 02.
  AddTipo(1000004, 40, "Ferie", 2);
  FrameVariazione f;
  Apri(f);
  ASSERT_EQ(f.Colonne().size(), 4);
  EXPECT_EQ(f.MainDataSet()->FieldByName(QStringLiteral("ITACOID04"))->AsInteger(), 1000004);
  f.MainDataSet()->First();
  EXPECT_EQ(f.MainDataSet()->FieldByName(QStringLiteral("IVARDGIORNIORE02"))->AsInteger(), 30);
  EXPECT_EQ(f.MainDataSet()->FieldByName(QStringLiteral("IVARDGIORNIORE04"))->AsInteger(), 0);
  // The last absence with days was a strike: the period is of kind 14.
  EXPECT_EQ(f.MainDataSet()->FieldByName(QStringLiteral("ITAGID"))->AsInteger(), 14);
}

// Reopened on stored periods, the grid shows its columns by caption at once,
// not the query's raw fields (nor nothing until a row is inserted).
TEST_F(VapeFrame, StoredPeriodsOpenOnTheGridsColumns) {
  {
    FrameVariazione f;
    Apri(f);
    Periodo(f, QDate(2025, 3, 1), QDate(2025, 3, 31), {{2, 30}});
    f.ApplyMain();
  }
  FrameVariazione f;
  f.resize(900, 400);
  f.show();
  Apri(f);
  QApplication::processEvents();
  TZqDBGrid *grid = f.Grid();
  ASSERT_EQ(grid->model()->rowCount(), 1);
  QStringList captions;
  for (int c = 0; c < grid->model()->columnCount(); ++c)
    captions << grid->model()->headerData(c, Qt::Horizontal).toString();
  for (const char *caption : {"Qualifica", "Dal", "Al", "Giorni", "Ore", "Mal.", "Sc.", "Perm."})
    EXPECT_TRUE(captions.contains(QString::fromLatin1(caption)))
        << caption << ": " << captions.join(u',').toStdString();
  for (const QString &caption : captions)
    EXPECT_FALSE(caption.startsWith(QLatin1Char('I')) && caption == caption.toUpper() && caption.size() > 4)
        << caption.toStdString();
  // Widths in characters: the qualification's 18 characters, a whole date.
  const QFontMetrics fm = grid->fontMetrics();
  EXPECT_GE(grid->columnWidth(grid->ColumnOfField(QStringLiteral("SQARSDESC"))),
            18 * fm.horizontalAdvance(QLatin1Char('0')));
  const int dal = grid->ColumnOfField(QStringLiteral("DVAPEDAL"));
  EXPECT_GE(grid->columnWidth(dal), fm.horizontalAdvance(grid->model()->index(0, dal).data().toString()));
}

TEST_F(VapeFrame, TheChecksOfOnePeriod) {
  const QList<TzunVapeBase::Colonna> cols = {{kMalattia, 3, QStringLiteral("Mal.")},
                                             {kSciopero, 1, QStringLiteral("Sc.")},
                                             {kPermesso, 2, QStringLiteral("Perm.")}};
  struct Caso {
    const char *name;
    QDate from, to;
    int days, served, planned;
    int mal, sc, perm;
    const char *error;
  } cases[] = {
      {"whole absence", {2025, 3, 1}, {2025, 3, 20}, 20, 1080, 18, 20, 0, 0, ""},
      {"no pay change", {2025, 3, 1}, {2025, 3, 20}, 20, 1080, 18, 0, 0, 5, ""},
      {"part of the period",
       {2025, 3, 1},
       {2025, 3, 20},
       20,
       1080,
       18,
       10,
       0,
       0,
       "I giorni ridotti devono coincidere col numero dei giorni. Suddividere in periodi diversi."},
      {"two reductions",
       {2025, 3, 1},
       {2025, 3, 20},
       20,
       1080,
       18,
       20,
       20,
       0,
       "I giorni ridotti devono coincidere col numero dei giorni. Suddividere in periodi diversi."},
      {"no days", {2025, 3, 1}, {2025, 3, 20}, 0, 1080, 18, 0, 0, 0, "Valore non impostato: Giorni"},
      {"no hours", {2025, 3, 1}, {2025, 3, 20}, 20, 0, 18, 0, 0, 0, "Valore non impostato: Ore"},
      {"no planned hours", {2025, 3, 1}, {2025, 3, 20}, 20, 1080, 0, 0, 0, 0, "Valore non impostato: Den."},
      {"no end", {2025, 3, 1}, {}, 20, 1080, 18, 0, 0, 0, "Le date di inizio e fine periodo sono obbligatorie."},
      {"before the month",
       {2025, 2, 28},
       {2025, 3, 20},
       20,
       1080,
       18,
       0,
       0,
       0,
       "Data non compresa nei parametri della variazione"},
      {"after the month",
       {2025, 3, 1},
       {2025, 4, 1},
       20,
       1080,
       18,
       0,
       0,
       0,
       "Data non compresa nei parametri della variazione"},
      {"start after end",
       {2025, 3, 20},
       {2025, 3, 1},
       20,
       1080,
       18,
       0,
       0,
       0,
       "Data inizio superiore a quella di fine."},
  };
  for (const Caso &c : cases) {
    TZqClientDataSet p;
    for (const char *n : {"IVAPEGIORNI", "IVAPEORESERVIZIO", "IVAPEOREPREVISTE", "IVARDGIORNIORE01", "IVARDGIORNIORE02",
                          "IVARDGIORNIORE03"})
      p.AddFieldDef(QString::fromLatin1(n), TZqFieldType::Integer);
    for (const char *n : {"DVAPEDAL", "DVAPEAL"})
      p.AddFieldDef(QString::fromLatin1(n), TZqFieldType::Date);
    p.CreateDataSet();
    p.Append();
    p.FieldByName(QStringLiteral("DVAPEDAL"))->SetAsDate(c.from);
    if (c.to.isValid())
      p.FieldByName(QStringLiteral("DVAPEAL"))->SetAsDate(c.to);
    p.FieldByName(QStringLiteral("IVAPEGIORNI"))->SetAsInteger(c.days);
    p.FieldByName(QStringLiteral("IVAPEORESERVIZIO"))->SetAsInteger(c.served);
    p.FieldByName(QStringLiteral("IVAPEOREPREVISTE"))->SetAsInteger(c.planned);
    p.FieldByName(QStringLiteral("IVARDGIORNIORE01"))->SetAsInteger(c.mal);
    p.FieldByName(QStringLiteral("IVARDGIORNIORE02"))->SetAsInteger(c.sc);
    p.FieldByName(QStringLiteral("IVARDGIORNIORE03"))->SetAsInteger(c.perm);
    p.Post();
    EXPECT_EQ(Errore([&] { TzunVapeBase::CheckPeriodo(p, cols, QDate(2025, 3, 1), QDate(2025, 3, 31)); }),
              QString::fromUtf8(c.error))
        << c.name;
  }
}

TEST_F(VapeFrame, TotalsAreCheckedWhenThePeriodsAreWritten) {
  struct Caso {
    int giorni;
    int inps, weeks;
    const char *error;
  } cases[] = {
      {30, -1, -1, "Il totale dei giorni non è congruente con il numero di giorni da liquidare"},
      {30, 27, 4, "Il totale dei giorni validi INPS non può superare 26"},
      {30, 20, 6, "Il totale delle settimane valide INPS non può superare 5"},
      {28, 29, 5, "Il totale dei giorni validi INPS non può superare 28"},
  };
  // 15 + 10 days for 30 to liquidate; then 30-day periods with too many INPS days or weeks.
  {
    FrameVariazione f;
    Apri(f, cases[0].giorni);
    Periodo(f, QDate(2025, 3, 1), QDate(2025, 3, 15));
    Periodo(f, QDate(2025, 3, 16), QDate(2025, 3, 25));
    EXPECT_EQ(Errore([&] { f.ApplyMain(); }), QString::fromUtf8(cases[0].error));
  }
  for (int i = 1; i < 4; ++i) {
    FrameVariazione f;
    Apri(f, cases[i].giorni);
    Periodo(f, QDate(2025, 3, 1), QDate(2025, 3, 20), {}, cases[i].inps / 2, cases[i].weeks / 2);
    Periodo(f, QDate(2025, 3, 21), QDate(2025, 3, cases[i].giorni), {}, cases[i].inps - cases[i].inps / 2,
            cases[i].weeks - cases[i].weeks / 2);
    EXPECT_EQ(Errore([&] { f.ApplyMain(); }), QString::fromUtf8(cases[i].error)) << i;
  }
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVAPE_PERIODIVAR WHERE IVARMID = %1").arg(kVarm)), 0);

  // 20 + 10 days, the first ill: written with its absence, 5 weeks and 26 INPS days accepted.
  FrameVariazione f;
  Apri(f);
  Periodo(f, QDate(2025, 3, 1), QDate(2025, 3, 20), {{1, 20}}, 17, 3);
  Periodo(f, QDate(2025, 3, 21), QDate(2025, 3, 30), {}, 9, 2);
  EXPECT_EQ(Errore([&] { f.ApplyMain(); }), QString());
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVAPE_PERIODIVAR WHERE IVARMID = %1").arg(kVarm)), 2);
  EXPECT_EQ(Count(QStringLiteral("SELECT SUM(IVAPEGIORNIINPS) FROM TVAPE_PERIODIVAR WHERE IVARMID = %1").arg(kVarm)),
            26);
  EXPECT_EQ(Count(QStringLiteral("SELECT VARD.IVARDGIORNIORE FROM TVARD_RIDUZIONIVAR VARD JOIN TVAPE_PERIODIVAR VAPE "
                                 "ON VAPE.IVAPEID = VARD.IVAPEID WHERE VAPE.IVARMID = %1 AND VARD.ITACOID = %2")
                      .arg(kVarm)
                      .arg(kMalattia)),
            20);
  // Only the absences with days are stored.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVARD_RIDUZIONIVAR")), 1);
  // A change of the stored absence updates its row, 0 included.
  TZqClientDataSet &ds = *f.MainDataSet();
  ds.First();
  ds.Edit();
  ds.FieldByName(QStringLiteral("IVARDGIORNIORE01"))->SetAsFloat(0);
  ds.Post();
  f.ApplyMain();
  EXPECT_EQ(Count(QStringLiteral("SELECT IVARDGIORNIORE FROM TVARD_RIDUZIONIVAR")), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVARD_RIDUZIONIVAR")), 1);
}

TEST_F(VapeFrame, DatesGiveDaysAndInpsWeeksUnlessAutomaticDaysAreOff) {
  FrameVariazione f;
  Apri(f);
  TZqClientDataSet &ds = *f.MainDataSet();
  // The first period takes the days to liquidate and the person's hours.
  ds.Append();
  EXPECT_EQ(ds.FieldByName(QStringLiteral("IVAPEGIORNI"))->AsInteger(), 30);
  EXPECT_EQ(ds.FieldByName(QStringLiteral("IQARID"))->AsInteger(), 3);
  EXPECT_EQ(ds.FieldByName(QStringLiteral("IVAPEORESERVIZIO"))->AsInteger(), 18 * 60);
  // 1-14 March 2025: 14 days, two Sundays (2 and 9) and the first week from the 1st.
  ds.FieldByName(QStringLiteral("DVAPEDAL"))->SetAsDate(QDate(2025, 3, 1));
  ds.FieldByName(QStringLiteral("DVAPEAL"))->SetAsDate(QDate(2025, 3, 14));
  ds.Post();
  EXPECT_EQ(ds.FieldByName(QStringLiteral("IVAPEGIORNI"))->AsInteger(), 14);
  int weeks = 0, days = 0;
  TzunCalcolaFond::ContaDomeniche(weeks, days, false, QDate(2025, 3, 1), QDate(2025, 3, 14), QDate(2025, 3, 1));
  EXPECT_EQ(ds.FieldByName(QStringLiteral("IVAPESETTINPS"))->AsInteger(), weeks);
  EXPECT_EQ(ds.FieldByName(QStringLiteral("IVAPEGIORNIINPS"))->AsInteger(), days);
  // The next period starts the day after.
  ds.Append();
  EXPECT_EQ(ds.FieldByName(QStringLiteral("DVAPEDAL"))->AsDate(), QDate(2025, 3, 15));
  ds.FieldByName(QStringLiteral("DVAPEAL"))->SetAsDate(QDate(2025, 3, 31));
  ds.Post();
  EXPECT_EQ(ds.FieldByName(QStringLiteral("IVAPEGIORNI"))->AsInteger(), 17);
  // Off: the days stay as typed when the dates change.
  f.SetSoloLettura(true);
  ds.Edit();
  ds.FieldByName(QStringLiteral("DVAPEDAL"))->SetAsDate(QDate(2025, 3, 16));
  ds.Post();
  EXPECT_EQ(ds.FieldByName(QStringLiteral("IVAPEGIORNI"))->AsInteger(), 17);
  f.SetSoloLettura(false);
  // After a period ending on the month's last day a new one starts empty.
  ds.Append();
  EXPECT_TRUE(ds.FieldByName(QStringLiteral("DVAPEDAL"))->IsNull());
  ds.Cancel();
}

TEST_F(VapeFrame, HoursAreTypedAsHoursAndMinutesAndStoredAsMinutes) {
  EXPECT_EQ(TzunVapeBase::OreMinutiTesto(1110), QStringLiteral("18:30"));
  EXPECT_EQ(TzunVapeBase::OreMinutiTesto(1080), QStringLiteral("18"));
  EXPECT_EQ(TzunVapeBase::OreMinutiTesto(545), QStringLiteral("09:05"));
  int m = 0;
  for (const auto &[text, minutes] : {std::pair{"18:30", 1110}, {"09:05", 545}, {"18", 1080}}) {
    ASSERT_TRUE(TzunVapeBase::LeggiOreMinuti(QString::fromLatin1(text), m)) << text;
    EXPECT_EQ(m, minutes) << text;
  }
  for (const char *bad : {"18:75", "ab", "1:2:3", "-1"})
    EXPECT_FALSE(TzunVapeBase::LeggiOreMinuti(QString::fromLatin1(bad), m)) << bad;
  FrameVariazione f;
  Apri(f);
  f.MainDataSet()->Append();
  f.SetOre(QStringLiteral("IVAPEOREECCEDENTI"), QStringLiteral("02:30"));
  EXPECT_EQ(f.MainDataSet()->FieldByName(QStringLiteral("IVAPEOREECCEDENTI"))->AsInteger(), 150);
  EXPECT_EQ(Errore([&] { f.SetOre(QStringLiteral("IVAPEOREECCEDENTI"), QStringLiteral("2,5")); }),
            QStringLiteral("Valore errato"));
  f.MainDataSet()->Cancel();
}

TEST_F(VapeFrame, TheIvcGridReadsARegistrationAndRefusesToWrite) {
  Exec(QStringLiteral("INSERT INTO TREGS_REGISTROSTIP (IREGSID, IDWGID, IACOMID, IANFID, IMESID, ICOTID, IREGSGRUPPO, "
                      "IREGSGIORNI, DREGSDAL, DREGSAL) SELECT 2000100, 1000000, %1, 56, 4, MIN(ICOTID), 1, 30, "
                      "'2025-04-01', '2025-04-30' FROM TCOT_TIPOCOMP")
           .arg(kAcom));
  Exec(QStringLiteral("INSERT INTO TVAPE_PERIODIVAR (IVAPEID, IREGSID, IQARID, IVAPEGIORNI, IVAPEORESERVIZIO, "
                      "IVAPEOREPREVISTE, LVAPECATTEDRA) VALUES (3000100, 2000100, 3, 30, 1080, 18, 1)"));
  Exec(QStringLiteral("INSERT INTO TVARD_RIDUZIONIVAR (IVARDID, IVAPEID, ITACOID, IVARDGIORNIORE) VALUES (3000200, "
                      "3000100, %1, 30)")
           .arg(kPermesso));
  TZqClientDataSet reg;
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT * FROM TREGS_REGISTROSTIP WHERE IREGSID = 2000100"));
  q.OpenInto(reg);
  TfrZunIVCVape f;
  f.SetRegistrazione(reg);
  TZqClientDataSet &ds = *f.MainDataSet();
  ASSERT_EQ(ds.RecordCount(), 1);
  // The only period without dates takes the registration's.
  EXPECT_EQ(ds.FieldByName(QStringLiteral("DVAPEDAL"))->AsDate(), QDate(2025, 4, 1));
  EXPECT_EQ(ds.FieldByName(QStringLiteral("DVAPEAL"))->AsDate(), QDate(2025, 4, 30));
  EXPECT_EQ(ds.FieldByName(QStringLiteral("IVARDGIORNIORE03"))->AsInteger(), 30);
  EXPECT_EQ(f.OpenSommaRiduzioni(kPermesso), 30);
  ds.Edit();
  ds.FieldByName(QStringLiteral("IVAPEORESERVIZIO"))->SetAsInteger(540);
  ds.Post();
  EXPECT_EQ(Errore([&] { f.ApplyMain(); }), QStringLiteral("Modifica dati non abilitata!"));
  EXPECT_EQ(Count(QStringLiteral("SELECT IVAPEORESERVIZIO FROM TVAPE_PERIODIVAR WHERE IVAPEID = 3000100")), 1080);
}

TEST_F(VapeFrame, FlagsToggleAndPartTimeFollowsTheHoursWhenTheSchoolAsks) {
  FrameVariazione f;
  Apri(f);
  TZqClientDataSet &ds = *f.MainDataSet();
  ds.Append();
  // The first period takes the demo's salary data of March: a full chair.
  EXPECT_EQ(ds.FieldByName(QStringLiteral("LVAPECATTEDRA"))->AsInteger(), 1);
  f.ToggleFlag(QStringLiteral("LVAPECATTEDRA"));
  EXPECT_EQ(ds.FieldByName(QStringLiteral("LVAPECATTEDRA"))->AsInteger(), 0);
  f.ToggleFlag(QStringLiteral("LVAPECATTEDRA"));
  EXPECT_EQ(ds.FieldByName(QStringLiteral("LVAPECATTEDRA"))->AsInteger(), 1);
  // A double click on the flag's cell does the same; on another cell nothing.
  const int column = f.Grid()->ColumnOfField(QStringLiteral("LVAPECATTEDRA"));
  ASSERT_GE(column, 0);
  emit f.Grid()->doubleClicked(f.Grid()->model()->index(0, column));
  // 9 hours of 18, not a full chair.
  ds.FieldByName(QStringLiteral("IVAPEORESERVIZIO"))->SetAsInteger(540);
  struct Caso {
    int inpsPt;
    int expected;
  } cases[] = {{1, 1}, {0, 0}};
  for (const Caso &c : cases) {
    Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET IPACOINPS_PT = %1 WHERE IANFID = 56").arg(c.inpsPt));
    f.TogglePartTime();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("LVAPEPARTTIME"))->AsInteger(), c.expected) << c.inpsPt;
  }
  // A full service is never part time.
  Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET IPACOINPS_PT = 1 WHERE IANFID = 56"));
  ds.FieldByName(QStringLiteral("IVAPEORESERVIZIO"))->SetAsInteger(1080);
  f.TogglePartTime();
  EXPECT_EQ(ds.FieldByName(QStringLiteral("LVAPEPARTTIME"))->AsInteger(), 0);
  ds.Cancel();
}

TEST_F(VapeFrame, HoursAreShownAsHoursAndTypedAsHoursAndMinutes) {
  struct Caso {
    int minutes;
    const char *text;
  } cases[] = {{1080, "18"}, {750, "12:30"}, {545, "09:05"}, {0, "00"}};
  for (const Caso &c : cases)
    EXPECT_EQ(TfrZunVapeBase::TestoOre(c.minutes), QString::fromLatin1(c.text)) << c.minutes;
  EXPECT_EQ(TfrZunVapeBase::TestoOre(QVariant()), QString());

  FrameVariazione f;
  Apri(f);
  Periodo(f, QDate(2025, 3, 1), QDate(2025, 3, 31));
  TZqClientDataSet &ds = *f.MainDataSet();
  QStringList warnings;
  auto previous = zqSetMessageHandler([&](const TZqMessageRequest &r) {
    warnings << r.text;
    return mbOK;
  });
  for (const char *field : {"IVAPEORESERVIZIO", "IVAPEOREECCEDENTI", "IVAPEOREECCNC"}) {
    const int column = f.Grid()->ColumnOfField(QString::fromLatin1(field));
    ASSERT_GE(column, 0) << field;
    const QModelIndex cell = f.Grid()->model()->index(0, column);
    QAbstractItemDelegate *d = f.Grid()->itemDelegate();
    ASSERT_NE(d, nullptr) << field;
    QStyleOptionViewItem option;
    std::unique_ptr<QWidget> editor(d->createEditor(f.Grid()->viewport(), option, cell));
    ASSERT_NE(editor, nullptr);
    auto *text = editor->findChild<QLineEdit *>();
    ASSERT_NE(text, nullptr);
    text->setText(QStringLiteral("12:30"));
    d->setModelData(editor.get(), f.Grid()->model(), cell);
    EXPECT_EQ(ds.FieldByName(QString::fromLatin1(field))->AsInteger(), 750) << field;
    // The editor starts from the stored minutes; a text that is no time is refused, the value kept.
    d->setEditorData(editor.get(), cell);
    EXPECT_EQ(text->text(), QStringLiteral("12:30"));
    text->setText(QStringLiteral("12:75"));
    d->setModelData(editor.get(), f.Grid()->model(), cell);
    EXPECT_EQ(ds.FieldByName(QString::fromLatin1(field))->AsInteger(), 750) << field;
  }
  zqSetMessageHandler(previous);
  EXPECT_EQ(warnings, QStringList(3, QStringLiteral("Valore errato")));
  if (ds.State() != TZqDataSetState::Browse)
    ds.Cancel();
}

TEST_F(VapeFrame, SpaceTogglesAFlagOtherKeysLeaveIt) {
  FrameVariazione f;
  Apri(f);
  TZqClientDataSet &ds = *f.MainDataSet();
  ds.Append();
  ASSERT_EQ(ds.FieldByName(QStringLiteral("LVAPECATTEDRA"))->AsInteger(), 1);
  const int column = f.Grid()->ColumnOfField(QStringLiteral("LVAPECATTEDRA"));
  ASSERT_GE(column, 0);
  f.Grid()->setCurrentIndex(f.Grid()->model()->index(0, column));
  auto press = [&](int key, const QString &text) {
    QKeyEvent ev(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(f.Grid(), &ev);
  };
  press(Qt::Key_Space, QStringLiteral(" "));
  EXPECT_EQ(ds.FieldByName(QStringLiteral("LVAPECATTEDRA"))->AsInteger(), 0);
  press(Qt::Key_X, QStringLiteral("x"));
  press(Qt::Key_1, QStringLiteral("1"));
  EXPECT_EQ(ds.FieldByName(QStringLiteral("LVAPECATTEDRA"))->AsInteger(), 0);
  press(Qt::Key_Space, QStringLiteral(" "));
  EXPECT_EQ(ds.FieldByName(QStringLiteral("LVAPECATTEDRA"))->AsInteger(), 1);
  // A flag cell opens no text editor.
  QStyleOptionViewItem option;
  EXPECT_EQ(f.Grid()->itemDelegate()->createEditor(f.Grid()->viewport(), option, f.Grid()->model()->index(0, column)),
            nullptr);
  ds.Cancel();
}

TEST_F(VapeFrame, EnteringThePartTimeColumnSetsTheFlagFromTheHours) {
  Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET IPACOINPS_PT = 1 WHERE IANFID = 56"));
  FrameVariazione f;
  Apri(f);
  TZqClientDataSet &ds = *f.MainDataSet();
  ds.Append();
  ds.FieldByName(QStringLiteral("LVAPECATTEDRA"))->SetAsInteger(0);
  ds.FieldByName(QStringLiteral("IVAPEORESERVIZIO"))->SetAsInteger(540); // 9 hours of 18
  ds.FieldByName(QStringLiteral("LVAPEPARTTIME"))->SetAsInteger(0);
  const int hours = f.Grid()->ColumnOfField(QStringLiteral("IVAPEORESERVIZIO"));
  const int pt = f.Grid()->ColumnOfField(QStringLiteral("LVAPEPARTTIME"));
  ASSERT_GE(pt, 0);
  f.Grid()->setCurrentIndex(f.Grid()->model()->index(0, hours));
  EXPECT_EQ(ds.FieldByName(QStringLiteral("LVAPEPARTTIME"))->AsInteger(), 0);
  f.Grid()->setCurrentIndex(f.Grid()->model()->index(0, pt));
  EXPECT_EQ(ds.FieldByName(QStringLiteral("LVAPEPARTTIME"))->AsInteger(), 1);
  ds.Cancel();
}

TEST_F(VapeFrame, AbsenceKindFromTheSearchCancellingClearsIt) {
  const int tag = Scalar(QStringLiteral("SELECT MIN(ITAGID) FROM TTAG_TIPIASSENZA")).toInt();
  const QString desc =
      Scalar(QStringLiteral("SELECT STAGDESCRIZIONE FROM TTAG_TIPIASSENZA WHERE ITAGID = %1").arg(tag)).toString();
  ASSERT_GT(tag, 0);
  FrameVariazione f;
  Apri(f);
  Periodo(f, QDate(2025, 3, 1), QDate(2025, 3, 31));
  TZqClientDataSet &ds = *f.MainDataSet();
  paveno::test::OnModal([&](QWidget *w) {
    auto *search = qobject_cast<TfmZqSearch *>(w);
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(search->Rows()->Locate(QStringLiteral("ITAGID"), tag));
    search->SelectRow(search->Rows()->RecNo() - 1);
    search->OkButton()->click();
  });
  f.dcTagButtonClick();
  EXPECT_EQ(ds.FieldByName(QStringLiteral("ITAGID"))->AsInteger(), tag);
  EXPECT_EQ(ds.FieldByName(QStringLiteral("STAGDESCRIZIONE"))->AsString(), desc);
  paveno::test::OnModal([](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
  f.dcTagButtonClick();
  EXPECT_TRUE(ds.FieldByName(QStringLiteral("ITAGID"))->IsNull());
  EXPECT_TRUE(ds.FieldByName(QStringLiteral("STAGDESCRIZIONE"))->IsNull());
  ds.Cancel();
}

TEST_F(VapeFrame, EllipsisButtonsOpenTheHoursDialogAndTheCalendar) {
  FrameVariazione f;
  Apri(f);
  Periodo(f, QDate(2025, 3, 1), QDate(2025, 3, 31));
  TZqClientDataSet &ds = *f.MainDataSet();
  const int column = f.Grid()->ColumnOfField(QStringLiteral("IVAPEOREECCEDENTI"));
  QStyleOptionViewItem option;
  std::unique_ptr<QWidget> editor(
      f.Grid()->itemDelegate()->createEditor(f.Grid()->viewport(), option, f.Grid()->model()->index(0, column)));
  auto *button = editor->findChild<QAbstractButton *>(QStringLiteral("pbEllissi"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QStringLiteral("..."));
  paveno::test::OnModal([](QWidget *w) {
    auto *dlg = qobject_cast<TfmZunInputOreMinuti *>(w);
    ASSERT_NE(dlg, nullptr);
    dlg->Ore()->setText(QStringLiteral("02:15"));
    dlg->OkButton()->click();
  });
  button->click();
  EXPECT_EQ(ds.FieldByName(QStringLiteral("IVAPEOREECCEDENTI"))->AsInteger(), 135);

  const int al = f.Grid()->ColumnOfField(QStringLiteral("DVAPEAL"));
  std::unique_ptr<QWidget> dateEditor(
      f.Grid()->itemDelegate()->createEditor(f.Grid()->viewport(), option, f.Grid()->model()->index(0, al)));
  auto *dateButton = dateEditor->findChild<QAbstractButton *>(QStringLiteral("pbEllissi"));
  ASSERT_NE(dateButton, nullptr);
  paveno::test::OnModal([](QWidget *w) {
    auto *cal = qobject_cast<TfmZunCalendario *>(w);
    ASSERT_NE(cal, nullptr);
    cal->Calendario()->setSelectedDate(QDate(2025, 3, 20));
    cal->accept();
  });
  dateButton->click();
  EXPECT_EQ(ds.FieldByName(QStringLiteral("DVAPEAL"))->AsDate(), QDate(2025, 3, 20));
  // Hours columns and dates only: the days have no button.
  const int days = f.Grid()->ColumnOfField(QStringLiteral("IVAPEGIORNI"));
  std::unique_ptr<QWidget> daysEditor(
      f.Grid()->itemDelegate()->createEditor(f.Grid()->viewport(), option, f.Grid()->model()->index(0, days)));
  EXPECT_EQ(daysEditor ? daysEditor->findChild<QAbstractButton *>(QStringLiteral("pbEllissi")) : nullptr, nullptr);
  ds.Cancel();
}

TEST_F(VapeFrame, NewPeriodIsDroppedSilentlyWithoutTheQualificationInTheSearch) {
  FrameVariazione f;
  f.SetMasterId(kVarm);
  f.SetVariazione(18, 999999, kAcom, 3, 30); // a qualification QRY_QAR does not list
  f.Carica();
  TZqClientDataSet &ds = *f.MainDataSet();
  EXPECT_THROW(ds.Append(), EZqAbort);
  EXPECT_EQ(ds.State(), TZqDataSetState::Browse);
  EXPECT_EQ(ds.RecordCount(), 0);
  f.SetVariazione(18, 3, kAcom, 3, 30);
  ds.Append();
  EXPECT_EQ(ds.FieldByName(QStringLiteral("IQARID"))->AsInteger(), 3);
  ds.Cancel();
}

} // namespace

// Compensi Vari: the days of a contract in its month, the contract made from a
// service with its items, and "Creazione file" on a real database: the
// "compensiVari" file node by node, its text stored, the contracts exported;
// the file's later states reach the contracts; a failure anywhere leaves
// nothing stored and no file.
#include "AnteprimaPdf.h"
#include "MevCExcept.h"
#include "PavenoTest.h"
#include "ZqDBCtrls.h"
#include "ZqDBGrid.h"
#include "ZqDataSet.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqPaths.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqRptFR.h"
#include "ZunFCvWizBro.h"
#include "ZunMCv.h"
#include "ZunTest.h"
#include "zunCCCNL.h"
#include "zunCRpt.h"
#include "zunFCUElenco.h"
#include "zunFCvFileGes.h"
#include "zunFCvcAcomGrid.h"
#include "zunFMultiSelect.h"
#include "zunMCURpt.h"
#include "zunMCvImpServizi.h"
#include "zunRAcomGrid.h"
#include "zunRCUFileGes.h"
#include "zunRCUStato.h"
#include "zunRCuFondi.h"
#include "zunRCvContratti.h"
#include "zunRCvContrattiFile.h"
#include "zunRCvVape.h"
#include "zunUCuDialoghi.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <QToolButton>

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace cv_test {

namespace {

constexpr int kFondo = 1000100;
constexpr int kBertolini = 1000000, kFerraresi = 1000001;

TEST(CvContratto, DaysFollowTheThirtyDayRule) {
  struct Case {
    QDate start, end;
    int giorni;
  } cases[] = {
      {{2025, 3, 1}, {2025, 3, 31}, 30},                                     // a whole 31-day month
      {{2024, 2, 1}, {2024, 2, 29}, 30},                                     // a whole leap February
      {{2025, 2, 1}, {2025, 2, 28}, 30},                                     // a whole February
      {{2025, 4, 1}, {2025, 4, 30}, 30},                                     // a whole 30-day month
      {{2025, 3, 1}, {2025, 3, 15}, 15},                                     // first half
      {{2025, 3, 16}, {2025, 3, 31}, 16},                                    // second half of a 31-day month
      {{2025, 3, 10}, {2025, 3, 20}, 11}, {{2025, 3, 2}, {2025, 3, 31}, 30}, // 30 calendar days
      {{2025, 3, 5}, {2025, 3, 5}, 1},    {{2025, 3, 20}, {2025, 3, 10}, 0}, // an end before the start is no day
  };
  for (const Case &c : cases)
    EXPECT_EQ(TdmZUnCv::GiorniNelMese(c.start, c.end), c.giorni)
        << c.start.toString(Qt::ISODate).toStdString() << " " << c.end.toString(Qt::ISODate).toStdString();
}

TEST(CvContratto, MonthAnalysisSeesGapsAndOverlapsInAnyOrder) {
  using C = TContrattiNelMese::Contratto;
  constexpr int kThis = 7;
  struct Case {
    const char *what;
    int mese;
    QList<C> contratti;
    bool verificabile, sovrapposti;
    int disponibili;
  } cases[] = {
      {"a 30-day month is never checked",
       4,
       {{1, {2025, 4, 1}, {2025, 4, 15}}, {kThis, {2025, 4, 16}, {2025, 4, 30}}},
       false,
       false,
       30},
      {"halves of a 31-day month",
       3,
       {{1, {2025, 3, 1}, {2025, 3, 15}}, {kThis, {2025, 3, 16}, {2025, 3, 31}}},
       true,
       false,
       15},
      {"halves the other way round",
       3,
       {{kThis, {2025, 3, 16}, {2025, 3, 31}}, {1, {2025, 3, 1}, {2025, 3, 15}}},
       true,
       false,
       15},
      {"a day not covered",
       3,
       {{1, {2025, 3, 1}, {2025, 3, 14}}, {kThis, {2025, 3, 16}, {2025, 3, 31}}},
       false,
       false,
       16},
      {"overlap, other contract first",
       3,
       {{1, {2025, 3, 1}, {2025, 3, 16}}, {kThis, {2025, 3, 16}, {2025, 3, 31}}},
       false,
       true,
       14},
      {"overlap, this contract first",
       3,
       {{kThis, {2025, 3, 16}, {2025, 3, 31}}, {1, {2025, 3, 1}, {2025, 3, 16}}},
       false,
       true,
       14},
      {"two other contracts share a day",
       3,
       {{1, {2025, 3, 1}, {2025, 3, 10}}, {2, {2025, 3, 10}, {2025, 3, 15}}, {kThis, {2025, 3, 16}, {2025, 3, 31}}},
       false,
       true,
       14},
      {"February", 2, {{1, {2025, 2, 1}, {2025, 2, 14}}, {kThis, {2025, 2, 15}, {2025, 2, 28}}}, true, false, 16},
      {"others take more than 30",
       3,
       {{1, {2025, 3, 1}, {2025, 3, 31}}, {kThis, {2025, 3, 31}, {2025, 3, 31}}},
       false,
       true,
       0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const TContrattiNelMese a(16, c.mese, 2025, kThis, c.contratti);
    EXPECT_EQ(a.Verificabile(), c.verificabile);
    EXPECT_EQ(a.Sovrapposti(), c.sovrapposti);
    if (!c.sovrapposti)
      EXPECT_EQ(a.GetGiorniDisponibili(), c.disponibili);
    EXPECT_EQ(a.GiorniDaVerificare(), 16);
  }
}

TEST(CvImpServizi, CoveredDaysOfTheServicesOrMinusOneOnAnOverlap) {
  struct Case {
    QList<QPair<int, int>> servizi; // first and last day in March 2025
    int coperti;
  } cases[] = {{{{1, 15}, {16, 31}}, 31}, {{{1, 15}, {17, 31}}, 30}, {{{1, 31}}, 31},
               {{{1, 16}, {16, 31}}, -1}, {{{10, 20}, {1, 5}}, 16},  {{{20, 25}, {1, 20}}, -1}};
  for (const Case &c : cases) {
    TZqClientDataSet s;
    s.AddFieldDef(QStringLiteral("INIZIORETR"), TZqFieldType::Date);
    s.AddFieldDef(QStringLiteral("FINERETR"), TZqFieldType::Date);
    s.CreateDataSet();
    for (const auto &p : c.servizi) {
      s.Append();
      s.FieldByName(QStringLiteral("INIZIORETR"))->SetAsDate(QDate(2025, 3, p.first));
      s.FieldByName(QStringLiteral("FINERETR"))->SetAsDate(QDate(2025, 3, p.second));
      s.Post();
    }
    EXPECT_EQ(TdmZunCvImpServizi::CountGiorniCoperti(s), c.coperti) << c.servizi.size();
  }
}

TEST(CvContratto, AContractRowIsCheckedBeforeItIsWritten) {
  const QString tutti = QStringLiteral("Tutti i campi devono essere compilati (eccetto \"N. Partita\" e \"Lordo\")");
  struct Case {
    const char *what;
    const char *protocollo, *qualifica, *partita;
    QDate data, inizio, fine;
    int stato;
    QString message; // empty: accepted; "abort": refused silently
  } cases[] = {
      {"complete", "1300/C2", "QF1", "", {2025, 2, 27}, {2025, 3, 1}, {2025, 3, 31}, 0, QString()},
      {"one day", "1300/C2", "QF1", "12345678", {2025, 2, 27}, {2025, 3, 5}, {2025, 3, 5}, 0, QString()},
      {"no protocol number", "", "QF1", "", {2025, 2, 27}, {2025, 3, 1}, {2025, 3, 31}, 0, tutti},
      {"no protocol date", "1300/C2", "QF1", "", QDate(), {2025, 3, 1}, {2025, 3, 31}, 0, tutti},
      {"no NoiPA qualification", "1300/C2", "", "", {2025, 2, 27}, {2025, 3, 1}, {2025, 3, 31}, 0, tutti},
      {"no end", "1300/C2", "QF1", "", {2025, 2, 27}, {2025, 3, 1}, QDate(), 0, tutti},
      {"two months",
       "1300/C2",
       "QF1",
       "",
       {2025, 2, 27},
       {2025, 3, 20},
       {2025, 4, 10},
       0,
       QStringLiteral("L'inizio e fine competenza non possono essere su mesi differenti.")},
      {"same month of two years",
       "1300/C2",
       "QF1",
       "",
       {2025, 2, 27},
       {2024, 3, 1},
       {2025, 3, 10},
       0,
       QStringLiteral("L'inizio e fine competenza non possono essere su mesi differenti.")},
      {"end before start",
       "1300/C2",
       "QF1",
       "",
       {2025, 2, 27},
       {2025, 3, 20},
       {2025, 3, 10},
       0,
       QStringLiteral("La fine competenza non può precedere l'inizio competenza.")},
      {"fixed-expense number with a letter",
       "1300/C2",
       "QF1",
       "12A",
       {2025, 2, 27},
       {2025, 3, 1},
       {2025, 3, 31},
       0,
       QStringLiteral("Numero partita spesa fissa deve essere numerico e non più lungo di 8.")},
      {"exported", "1300/C2", "QF1", "", {2025, 2, 27}, {2025, 3, 1}, {2025, 3, 31}, 1, QStringLiteral("abort")},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TZqClientDataSet r;
    for (const char *f : {"SCVCNUMPROTOCOLLO", "SCVCQUALIFICA", "SCVCNPARTITA"})
      r.AddFieldDef(QString::fromLatin1(f), TZqFieldType::String, 30);
    for (const char *f : {"DCVCPROTOCOLLO", "DCVCINICOMPETENZA", "DCVCFINCOMPETENZA"})
      r.AddFieldDef(QString::fromLatin1(f), TZqFieldType::Date);
    r.AddFieldDef(QStringLiteral("ICVCSTATUS"), TZqFieldType::Integer);
    r.CreateDataSet();
    r.Append();
    r.FieldByName(QStringLiteral("SCVCNUMPROTOCOLLO"))->SetAsString(QString::fromLatin1(c.protocollo));
    r.FieldByName(QStringLiteral("SCVCQUALIFICA"))->SetAsString(QString::fromLatin1(c.qualifica));
    r.FieldByName(QStringLiteral("SCVCNPARTITA"))->SetAsString(QString::fromLatin1(c.partita));
    if (c.data.isValid())
      r.FieldByName(QStringLiteral("DCVCPROTOCOLLO"))->SetAsDate(c.data);
    if (c.inizio.isValid())
      r.FieldByName(QStringLiteral("DCVCINICOMPETENZA"))->SetAsDate(c.inizio);
    if (c.fine.isValid())
      r.FieldByName(QStringLiteral("DCVCFINCOMPETENZA"))->SetAsDate(c.fine);
    r.FieldByName(QStringLiteral("ICVCSTATUS"))->SetAsInteger(c.stato);
    if (c.message.isEmpty()) {
      EXPECT_NO_THROW(TdmZUnCv::CheckContratto(r));
    } else if (c.message == QLatin1String("abort")) {
      EXPECT_THROW(TdmZUnCv::CheckContratto(r), EZqAbort);
    } else {
      try {
        TdmZUnCv::CheckContratto(r);
        ADD_FAILURE() << "accepted";
      } catch (const EMevWarning &e) {
        EXPECT_EQ(e.message(), c.message);
      }
    }
  }
}

TEST(CvContratto, NamesAndQueriesOfTheModule) {
  EXPECT_EQ(TdmZUnCv::NomeElenco(QDate(2024, 3, 5), 1000015), QStringLiteral("CV_2024-03-05_15_Stip"));
  TdmZUnCv m;
  EXPECT_EQ(m.NomeQuery(QStringLiteral("QRY_CU_CAP")), QStringLiteral("QRY_CV_CAP"));
  EXPECT_EQ(m.GetReportId(), 11059);
  EXPECT_TRUE(m.IsCompensiVari());
  EXPECT_EQ(m.FileGridField(QStringLiteral("SCUFINOMEFILE")), QStringLiteral("SCVFNOMEELENCO"));
  EXPECT_EQ(m.FileGridField(QStringLiteral("SCUFODESCR")), QStringLiteral("SCUFODESCR"));
  TZqClientDataSet fund;
  fund.AddFieldDef(QStringLiteral("SCUFOPIANOGES"), TZqFieldType::String, 10);
  fund.AddFieldDef(QStringLiteral("DESCR_PIANO"), TZqFieldType::String, 200);
  fund.CreateDataSet();
  fund.Append();
  m.InitFondo(fund);
  EXPECT_EQ(fund.FieldByName(QStringLiteral("SCUFOPIANOGES"))->AsString(), QStringLiteral("01"));
  EXPECT_EQ(fund.FieldByName(QStringLiteral("DESCR_PIANO"))->AsString(),
            QStringLiteral("01 - Stipendi e assegni fissi al personale"));
}

TEST(CvContratto, HolidayDaysAreShownOnceAfterTheHolidayItem) {
  TZqClientDataSet voci;
  voci.AddFieldDef(QStringLiteral("ICOMRID"), TZqFieldType::Integer);
  voci.AddFieldDef(QStringLiteral("SCOMRSDESC"), TZqFieldType::String, 80);
  voci.AddFieldDef(QStringLiteral("FVACRGIORNIFERIE"), TZqFieldType::Currency);
  voci.CreateDataSet();
  struct Row {
    int comr;
    const char *descr;
    const char *giorni;
    const char *shown;
  } rows[] = {{10015, "Ferie", "2.5", "Ferie (2.50)"},
              {10015, "Ferie", "0", "Ferie"},
              {10015, "Ferie (x)", "3", "Ferie (x)"},
              {10001, "Stipendio", "2", "Stipendio"}};
  for (const Row &r : rows) {
    voci.Append();
    voci.FieldByName(QStringLiteral("ICOMRID"))->SetAsInteger(r.comr);
    voci.FieldByName(QStringLiteral("SCOMRSDESC"))->SetAsString(QString::fromUtf8(r.descr));
    voci.FieldByName(QStringLiteral("FVACRGIORNIFERIE"))->SetAsCurrency(Currency::parse(QString::fromLatin1(r.giorni)));
    voci.Post();
  }
  TdmZUnCv::MarkGiorniFerie(voci);
  TdmZUnCv::MarkGiorniFerie(voci); // a second fetch adds nothing
  int i = 0;
  for (voci.First(); !voci.Eof(); voci.Next(), ++i)
    EXPECT_EQ(voci.FieldByName(QStringLiteral("SCOMRSDESC"))->AsString(), QString::fromUtf8(rows[i].shown));
}

// ---- on the demo school's database

class Cv : public AppDemoYearTest {
protected:
  void SetUp() override {
    AppDemoYearTest::SetUp();
    // "Periodi" confirmed opens "Voci stipendiali": accepted as shown unless a test looks at it.
    TfmZunCvVoci::OnShow = [](TfmZunCvVoci &dlg) { dlg.OkButton()->click(); };
    previous = zqSetMessageHandler([this](const TZqMessageRequest &r) {
      messages << r.text;
      return answer;
    });
    // Fixture NoiPA codes: no public source gives them (see the seed notes).
    Exec(QStringLiteral("UPDATE TCOMR_RIGHECOMP SET SCOMRCODNOIPA = 'FX' || ICOMRID "
                        "WHERE ICOMRID BETWEEN 10001 AND 10071"));
    Exec(QStringLiteral("UPDATE TQAR_QUALIFICHE SET SQARNOIPATEMP = 'QFIX03' WHERE IQARID = 3"));
    Exec(QStringLiteral("INSERT INTO TCUFO_FONDICU (ICUFOID, ICUFOTIPOSCUOLA, SCUFODESCR, SCUFOCAPITOLO, "
                        "SCUFOPIANOGES, FCUFODOTAZIONE, FCUFOPAGATOSPT, IANFID, ICUFOFONDAMENTALI) "
                        "VALUES (%1, 1, 'Supplenze brevi', '2155', '01', 5000, 0, 56, 1)")
             .arg(kFondo));
    m = std::make_unique<TdmZUnCv>();
    m->SetOggi(QDate(2025, 3, 5));
    m->ParametriDialog = [this](TdmZUnCv &cv) {
      cv.cdsElenco->FieldByName(QStringLiteral("ICUFOID"))->SetAsInteger(kFondo);
      cv.cdsElenco->FieldByName(QStringLiteral("SCVFNOTEELENCO"))->SetAsString(note);
      return true;
    };
    m->SelezioneDialog = [this](TdmZUnCv &cv, Currency disp) {
      disponibilita = disp;
      if (onSelezione)
        onSelezione();
      TZqClientDataSet *c = cv.cdsCompensi;
      for (c->First(); !c->Eof(); c->Next()) {
        c->Edit();
        c->FieldByName(QStringLiteral("iChecked"))->SetAsInteger(1);
        c->Post();
      }
      return true;
    };
  }
  void TearDown() override {
    TfmZunCvVoci::OnShow = nullptr;
    m.reset();
    zqSetMessageHandler(std::move(previous));
    AppDemoYearTest::TearDown();
  }

  // A contract made as the import makes it: the service's row (clipped to the
  // month), the items it carries, then the amounts typed in the items dialog.
  int Contratto(int serId, QDate dal, QDate al, const QList<QPair<int, const char *>> &importi) {
    TZqQuery q;
    q.SetSQL(QStringLiteral(
        "SELECT SER.ISERID, SER.IQARID, QAR.SQARNOIPATEMP, SER.SSERPROTNOM, SER.DSERDATANOM, "
        "CAST(:DAL AS DATE) AS INIZIORETR, CAST(:AL AS DATE) AS FINERETR, ACOM.IACOMID "
        "FROM TSER_SERVIZI SER JOIN TQAR_QUALIFICHE QAR ON QAR.IQARID = SER.IQARID "
        "JOIN TACOM_COMPENSI ACOM ON ACOM.IANAPERID = SER.IANAPERID AND ACOM.IANFID = 56 WHERE SER.ISERID = :ISERID"));
    q.SetParam(QStringLiteral("DAL"), dal);
    q.SetParam(QStringLiteral("AL"), al);
    q.SetParam(QStringLiteral("ISERID"), serId);
    TZqClientDataSet servizio;
    q.OpenInto(servizio);
    EXPECT_EQ(servizio.RecordCount(), 1);
    const int id = m->InsertContratto(servizio, false, servizio);
    m->InsertVoci(id);
    m->InsertVoci(id); // a second run adds nothing
    TZqClientDataSet contratto;
    contratto.AddFieldDef(QStringLiteral("ICVCID"), TZqFieldType::Integer);
    contratto.CreateDataSet();
    contratto.Append();
    contratto.FieldByName(QStringLiteral("ICVCID"))->SetAsInteger(id);
    contratto.Post();
    m->VociDialog = [&importi](TdmZUnCv &cv, TZqClientDataSet &) {
      TZqClientDataSet *v = cv.xqcVacr;
      for (const auto &imp : importi) {
        EXPECT_TRUE(v->Locate(QStringLiteral("ICOMRID"), imp.first)) << imp.first;
        v->Edit();
        v->FieldByName(QStringLiteral("FVACRLORDO"))->SetAsCurrency(Currency::parse(QString::fromLatin1(imp.second)));
        v->Post();
      }
      return true;
    };
    EXPECT_TRUE(m->EditVoci(contratto));
    return id;
  }
  void TreContratti() {
    // PASQUINI: the demo's March substitute service, the whole month.
    pasquini = Contratto(1000100, QDate(2025, 3, 1), QDate(2025, 3, 31),
                         {{10001, "1234.5"}, {10011, "102.88"}, {10015, "45.10"}});
    // BERTOLINI: the first half of March with a fixed-expense number; a
    // negative item is neither written nor counted.
    bertolini =
        Contratto(1000000, QDate(2025, 3, 1), QDate(2025, 3, 15), {{10001, "617.25"}, {10053, "10"}, {10004, "-5"}});
    Exec(QStringLiteral("UPDATE TCVC_CONTRATTI SET SCVCNPARTITA = '12345' WHERE ICVCID = %1").arg(bertolini));
    // FERRARESI: nothing to pay yet.
    ferraresi = Contratto(1000001, QDate(2025, 3, 16), QDate(2025, 3, 31), {});
  }
  int Count(const QString &sql) { return Scalar(sql).toInt(); }
  static void Valida(const QString &file) {
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty())
      return; // the exact text comparison still holds the order
    QProcess p;
    p.start(xmllint, {QStringLiteral("--noout"), QStringLiteral("--schema"),
                      paveno::test::DataFile(QStringLiteral("noipa/compensivari.xsd")), file});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  }
  QString Folder() const { return TdmZUnCv::Cartella(); }
  QStringList FilesInFolder() const { return QDir(Folder()).entryList(QDir::Files); }
  // State and file of the three contracts.
  QString Stati() {
    QStringList out;
    for (int id : {bertolini, ferraresi, pasquini}) {
      const QVariant f = Scalar(QStringLiteral("SELECT ICVFID FROM TCVC_CONTRATTI WHERE ICVCID = %1").arg(id));
      out << QStringLiteral("%1:%2")
                 .arg(Count(QStringLiteral("SELECT ICVCSTATUS FROM TCVC_CONTRATTI WHERE ICVCID = %1").arg(id)))
                 .arg(f.isNull() ? QStringLiteral("-") : QStringLiteral("f"));
    }
    return out.join(QLatin1Char(' '));
  }

  std::unique_ptr<TdmZUnCv> m;
  TZqMessageHandler previous;
  QStringList messages;
  int answer = IDOK;
  QString note;
  Currency disponibilita;
  std::function<void()> onSelezione;
  int pasquini = 0, bertolini = 0, ferraresi = 0;
};

TEST_F(Cv, AContractFromAServiceCarriesItsItemsAndItsDays) {
  TreContratti();
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT IACOMID, IQARID, SCVCQUALIFICA, SCVCNUMPROTOCOLLO, DCVCPROTOCOLLO, "
                          "DCVCINICOMPETENZA, DCVCFINCOMPETENZA, ICVCSTATUS, ICVCFERIELIQ, ISERID "
                          "FROM TCVC_CONTRATTI WHERE ICVCID = %1")
               .arg(pasquini));
  q.Exec();
  ASSERT_TRUE(q.Next());
  EXPECT_EQ(q.Value(0).toInt(), Count(QStringLiteral("SELECT IACOMID FROM TACOM_COMPENSI WHERE IANAPERID = 1000008 "
                                                     "AND IANFID = 56")));
  EXPECT_EQ(q.Value(1).toInt(), 3);
  EXPECT_EQ(q.Value(2).toString(), QStringLiteral("QFIX03"));
  EXPECT_EQ(q.Value(3).toString(), QStringLiteral("1300/C2"));
  EXPECT_EQ(q.Value(4).toDate(), QDate(2025, 2, 27));
  EXPECT_EQ(q.Value(5).toDate(), QDate(2025, 3, 1));
  EXPECT_EQ(q.Value(6).toDate(), QDate(2025, 3, 31));
  EXPECT_EQ(q.Value(7).toInt(), 0);
  EXPECT_EQ(q.Value(8).toInt(), 0);
  EXPECT_EQ(q.Value(9).toInt(), 1000100);
  // One row per item the contract relies on, once.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVACR_VARCOMPRIGHE WHERE ICVCID = %1").arg(pasquini)), 10);
  EXPECT_EQ(
      Count(QStringLiteral("SELECT COUNT(DISTINCT ICOMRID) FROM TVACR_VARCOMPRIGHE WHERE ICVCID = %1").arg(pasquini)),
      10);
  EXPECT_EQ(Currency::fromVariant(
                Scalar(QStringLiteral("SELECT FVACRLORDO FROM TVACR_VARCOMPRIGHE WHERE ICVCID = %1 AND ICOMRID = 10001")
                           .arg(pasquini))),
            Currency::parse(QStringLiteral("1234.5")));

  // The items dataset takes amounts only; read-only, nothing is written back.
  m->OpenVoci(pasquini);
  EXPECT_THROW(m->xqcVacr->Append(), EZqAbort);
  EXPECT_THROW(m->xqcVacr->Delete(), EZqAbort);
  m->CloseVoci();
  TZqClientDataSet contratto;
  contratto.AddFieldDef(QStringLiteral("ICVCID"), TZqFieldType::Integer);
  contratto.CreateDataSet();
  contratto.Append();
  contratto.FieldByName(QStringLiteral("ICVCID"))->SetAsInteger(pasquini);
  contratto.Post();
  bool shown = false;
  m->VociDialog = [&shown](TdmZUnCv &cv, TZqClientDataSet &) {
    shown = true;
    EXPECT_TRUE(cv.xqcVacr->ReadOnly());
    return true;
  };
  m->ShowVoci(contratto);
  EXPECT_TRUE(shown);
  EXPECT_FALSE(m->VociReadOnly());
}

TEST_F(Cv, ThirteenthMonthFromTheAgreementAndThePeriods) {
  // A fixture agreement for 2025: basic pay 24,000.00 and IIS 6,600.00 a year,
  // 20.00 and 15.00 a month of the two agreement items, for qualification 3.
  Exec(QStringLiteral("INSERT INTO TCCNT_CCNLTABELLE (ICCNTID, SCCNTDESC, DSTART, DEND) "
                      "VALUES (1000100, 'PROVA', '2025-01-01', NULL)"));
  int riga = 1000100;
  for (const auto &[item, importo] :
       QList<QPair<int, const char *>>{{10001, "24000"}, {10002, "6600"}, {10053, "20"}, {10055, "15"}}) {
    Exec(QStringLiteral("INSERT INTO TCCNA_CCNLCOLONNE (ICCNAID, ICCNTID, ICOMRID, ICCNAANZIANITADA, "
                        "ICCNAANZIANITAA) VALUES (%1, 1000100, %2, 0, 99)")
             .arg(riga)
             .arg(item));
    Exec(QStringLiteral("INSERT INTO TCCNL_CCNLIMPORTI (ICCNLID, ICCNAID, IQARID, FCCNLIMPORTO, ICOMRID, ICCNTID) "
                        "VALUES (%1, %1, 3, %2, %3, 1000100)")
             .arg(riga)
             .arg(QString::fromLatin1(importo))
             .arg(item));
    ++riga;
  }
  // An absence that keeps half the pay and takes its lost half off the thirteenth month.
  Exec(QStringLiteral(
      "INSERT INTO TTACO_TIPOASSENZE (ITACOID, ITACOUSERCODE, STACOSIGLA, ITRIDID13MA, FTACOPERCSTIPENDIO) "
      "VALUES (1000100, 9990, 'M50', 3, 50)"));
  auto periodo = [](int id, int contratto, int giorni, int minuti, int previste, int cattedra) {
    Exec(QStringLiteral("INSERT INTO TVAPE_PERIODIVAR (IVAPEID, ICVCID, IQARID, DVAPEDAL, DVAPEAL, IVAPEGIORNI, "
                        "IVAPEORESERVIZIO, IVAPEOREPREVISTE, LVAPECATTEDRA) "
                        "VALUES (%1, %2, 3, '2025-03-01', '2025-03-31', %3, %4, %5, %6)")
             .arg(id)
             .arg(contratto)
             .arg(giorni)
             .arg(minuti)
             .arg(previste)
             .arg(cattedra));
  };
  auto tredicesima = [this](int contratto) {
    m->CalcolaTredicesima(contratto);
    m->SaveVoci();
    return Currency::fromVariant(
        Scalar(QStringLiteral("SELECT FVACRLORDO FROM TVACR_VARCOMPRIGHE WHERE ICVCID = %1 AND ICOMRID = 10011")
                   .arg(contratto)));
  };

  // The monthly IVC (10071) of March 2025 goes with basic pay: 0.5% of
  // (24000 + 6600) / 12 = 12.75, times 6.7 = 85.43; m = 2000.00 + 20 + 15 + 85.43.
  // Whole month, full chair, 30.00 of extra hours:
  // 30/360 x 2120.43 = 176.70; 30/360 x 550.00 = 45.83; 30 / 12 = 2.50.
  const int intero = Contratto(1000100, QDate(2025, 3, 1), QDate(2025, 3, 31), {{10001, "1234.5"}, {10004, "30"}});
  periodo(1000900, intero, 30, 18 * 60, 18, 1);
  EXPECT_EQ(tredicesima(intero), Currency::parse(QStringLiteral("225.03")));

  // Part time 9 of 18 hours, four days at half pay: useful days 30 - 4 x 0.5 = 28;
  // 28/360 x 2120.43 / 2 = 82.46 (IVC prorated too); 28/360 x 275.00 = 21.39.
  const int parziale = Contratto(1000001, QDate(2025, 3, 1), QDate(2025, 3, 31), {{10001, "600"}});
  periodo(1000901, parziale, 30, 9 * 60, 18, 0);
  Exec(QStringLiteral("INSERT INTO TVARD_RIDUZIONIVAR (IVARDID, IVAPEID, ITACOID, IVARDGIORNIORE) "
                      "VALUES (1000900, 1000901, 1000100, 4)"));
  EXPECT_EQ(tredicesima(parziale), Currency::parse(QStringLiteral("103.85")));

  // Read-only items: nothing is computed.
  Exec(QStringLiteral("UPDATE TVACR_VARCOMPRIGHE SET FVACRLORDO = 1 WHERE ICVCID = %1 AND ICOMRID = 10011")
           .arg(parziale));
  m->SetVociReadOnly(true);
  EXPECT_EQ(tredicesima(parziale), Currency::fromInt(1));
  m->SetVociReadOnly(false);
}

TEST_F(Cv, CreazioneFileWritesTheFileNodeByNodeAndExportsTheContracts) {
  TreContratti();
  ASSERT_TRUE(m->ExecuteFile(1));

  const int file = Count(QStringLiteral("SELECT MAX(ICVFID) FROM TCVF_FILE"));
  const QString nome = QStringLiteral("CV_2025-03-05_%1_Stip").arg(file - 1000000);
  // Five items above zero: 1234.50 + 102.88 + 45.10 + 617.25 + 10.00 = 2009.73.
  const QString expected =
      QStringLiteral("<?xml version=\"1.0\"?>\n"
                     "<compensiVari><elenco><nomeElenco>%1</nomeElenco><capitolo>2155</capitolo>"
                     "<pianoGestionale>01</pianoGestionale><tassazioneDaApplicare>TC</tassazioneDaApplicare>"
                     "<numeroRecords>5</numeroRecords><totaleImporti>2009.73</totaleImporti>"
                     "<contratto><codicefiscale>BRTCHR72C54A944J</codicefiscale><iscrizione>12345</iscrizione>"
                     "<numProtocollo>1200/C2</numProtocollo><dataProtocollo>01/09/2024</dataProtocollo>"
                     "<qualifica>QFIX03</qualifica><dataInizioCompetenza>01/03/2025</dataInizioCompetenza>"
                     "<dataFineCompetenza>15/03/2025</dataFineCompetenza>"
                     "<assegno><codAssegno>FX10001</codAssegno><importo>617.25</importo></assegno>"
                     "<assegno><codAssegno>FX10053</codAssegno><importo>10.00</importo></assegno></contratto>"
                     "<contratto><codicefiscale>FRRMRC68S02D548J</codicefiscale>"
                     "<numProtocollo>1201/C2</numProtocollo><dataProtocollo>01/09/2024</dataProtocollo>"
                     "<qualifica>QFIX03</qualifica><dataInizioCompetenza>16/03/2025</dataInizioCompetenza>"
                     "<dataFineCompetenza>31/03/2025</dataFineCompetenza></contratto>"
                     "<contratto><codicefiscale>PSQDVD70B19H501Y</codicefiscale>"
                     "<numProtocollo>1300/C2</numProtocollo><dataProtocollo>27/02/2025</dataProtocollo>"
                     "<qualifica>QFIX03</qualifica><dataInizioCompetenza>01/03/2025</dataInizioCompetenza>"
                     "<dataFineCompetenza>31/03/2025</dataFineCompetenza>"
                     "<assegno><codAssegno>FX10001</codAssegno><importo>1234.50</importo></assegno>"
                     "<assegno><codAssegno>FX10011</codAssegno><importo>102.88</importo></assegno>"
                     "<assegno><codAssegno>FX10015</codAssegno><importo>45.10</importo></assegno></contratto>"
                     "</elenco></compensiVari>")
          .arg(nome);
  QFile f(Folder() + QLatin1Char('/') + nome + QStringLiteral(".xml"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
  const QByteArray bytes = f.readAll();
  EXPECT_EQ(QString::fromUtf8(bytes), expected);
  EXPECT_EQ(FilesInFolder(), QStringList{nome + QStringLiteral(".xml")}); // no temporary left
  Valida(f.fileName());

  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT BCVFFILE, SCVFNOMEFILE, ICVFSTATUS, ICVFLNUMRECORD, FCFVLTOTIMPORTO, ICUFOID, "
                          "ICVFTASSAZIONE, SCVFNOMEELENCO, IANFID, DCVFCREAZIONE FROM TCVF_FILE"));
  q.Exec();
  ASSERT_TRUE(q.Next());
  EXPECT_EQ(q.Value(0).toByteArray(), bytes);
  EXPECT_EQ(q.Value(1).toString(), f.fileName());
  EXPECT_EQ(q.Value(2).toInt(), 1);
  EXPECT_EQ(q.Value(3).toInt(), 5);
  EXPECT_EQ(Currency::fromVariant(q.Value(4)), Currency::parse(QStringLiteral("2009.73")));
  EXPECT_EQ(q.Value(5).toInt(), kFondo);
  EXPECT_EQ(q.Value(6).toInt(), 11);
  EXPECT_EQ(q.Value(7).toString(), nome);
  EXPECT_EQ(q.Value(8).toInt(), 56);
  EXPECT_FALSE(q.Next());
  EXPECT_EQ(Stati(), QStringLiteral("1:f 1:f 1:f"));
  EXPECT_EQ(disponibilita, Currency::fromInt(5000));
  EXPECT_EQ(m->GetSpesa(kFondo), Currency::parse(QStringLiteral("2009.73")));
  ASSERT_FALSE(messages.isEmpty());
  EXPECT_EQ(messages.last(), QStringLiteral("File %1.xml creato nella cartella %2")
                                 .arg(nome, QDir::toNativeSeparators(QDir::cleanPath(Folder()))));

  // Nothing is left in preparation: the next file has nothing to choose.
  try {
    m->ExecuteFile(1);
    ADD_FAILURE() << "a file without contracts was created";
  } catch (const EMevWarning &e) {
    EXPECT_EQ(e.message(), QStringLiteral("Nessun compenso scelto"));
  }
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCVF_FILE")), 1);
}

TEST_F(Cv, NotesAndSeparateTaxationAreWritten) {
  Contratto(1000100, QDate(2025, 3, 1), QDate(2025, 3, 31), {{10001, "0.005"}});
  note = QStringLiteral("Supplenze <marzo> & altro");
  m->ParametriDialog = [this](TdmZUnCv &cv) {
    cv.cdsElenco->FieldByName(QStringLiteral("ICUFOID"))->SetAsInteger(kFondo);
    cv.cdsElenco->FieldByName(QStringLiteral("SCVFNOTEELENCO"))->SetAsString(note);
    cv.cdsElenco->FieldByName(QStringLiteral("ICVFTASSAZIONE"))->SetAsInteger(12);
    return true;
  };
  ASSERT_TRUE(m->ExecuteFile(1));
  const QString xml = QString::fromUtf8(Scalar(QStringLiteral("SELECT BCVFFILE FROM TCVF_FILE")).toByteArray());
  EXPECT_TRUE(xml.contains(QStringLiteral("_Stip</nomeElenco><noteElenco>Supplenze &lt;marzo&gt; &amp; altro"
                                          "</noteElenco><capitolo>2155</capitolo>")))
      << xml.toStdString();
  EXPECT_TRUE(xml.contains(QStringLiteral("<tassazioneDaApplicare>TS</tassazioneDaApplicare>"
                                          "<numeroRecords>1</numeroRecords><totaleImporti>0.01</totaleImporti>")))
      << xml.toStdString();
  EXPECT_EQ(Count(QStringLiteral("SELECT ICVFTASSAZIONE FROM TCVF_FILE")), 12);
}

TEST_F(Cv, AContractPayingNothingKeepsTheTotalAndHasNoAllowance) {
  Contratto(1000001, QDate(2025, 3, 16), QDate(2025, 3, 31), {{10001, "0"}, {10004, "-3"}});
  ASSERT_TRUE(m->ExecuteFile(1));
  const QString xml = QString::fromUtf8(Scalar(QStringLiteral("SELECT BCVFFILE FROM TCVF_FILE")).toByteArray());
  EXPECT_TRUE(xml.contains(QStringLiteral("<numeroRecords>0</numeroRecords><totaleImporti>0.00</totaleImporti>"
                                          "<contratto><codicefiscale>FRRMRC68S02D548J</codicefiscale>")))
      << xml.toStdString();
  EXPECT_TRUE(xml.contains(QStringLiteral("<dataFineCompetenza>31/03/2025</dataFineCompetenza></contratto>")))
      << xml.toStdString();
  EXPECT_FALSE(xml.contains(QStringLiteral("<assegno>")));
  EXPECT_EQ(Count(QStringLiteral("SELECT ICVFLNUMRECORD FROM TCVF_FILE")), 0);
}

TEST_F(Cv, AFailureLeavesNoFileNoRowAndTheContractsInPreparation) {
  TreContratti();
  const QString ferraresiCf = QStringLiteral("(SELECT ANAPER.IANAID FROM TACOM_COMPENSI ACOM JOIN TANAPER_PERSONALE "
                                             "ANAPER ON ANAPER.IANAPERID = ACOM.IANAPERID WHERE ACOM.IACOMID = %1)")
                                  .arg(kFerraresi);
  struct Case {
    const char *what;
    QString guasto, ripristino; // statements before and after the run
    bool dopoSalvataggio;       // the fault comes while the file is being made
    const char *message;        // start of the error box, nullptr for none
  } cases[] = {
      {"wrong fiscal code",
       QStringLiteral("UPDATE TANA_ANAGRAFICHE SET SANACODFISCALE = 'FRRMRC68S02D548X' WHERE IANAID = ") + ferraresiCf,
       QStringLiteral("UPDATE TANA_ANAGRAFICHE SET SANACODFISCALE = 'FRRMRC68S02D548J' WHERE IANAID = ") + ferraresiCf,
       false, "Errore nella generazione del file, operazione non conclusasi con successo\n\nFERRARESI"},
      {"fixed-expense number with a letter",
       QStringLiteral("UPDATE TCVC_CONTRATTI SET SCVCNPARTITA = '12A' WHERE ICVCID = %1").arg(bertolini),
       QStringLiteral("UPDATE TCVC_CONTRATTI SET SCVCNPARTITA = '12345' WHERE ICVCID = %1").arg(bertolini), false,
       "Errore nella generazione del file, operazione non conclusasi con successo\n\nBERTOLINI"},
      {"chapter not a number",
       QStringLiteral("UPDATE TCUFO_FONDICU SET SCUFOCAPITOLO = '21A5' WHERE ICUFOID = %1").arg(kFondo),
       QStringLiteral("UPDATE TCUFO_FONDICU SET SCUFOCAPITOLO = '2155' WHERE ICUFOID = %1").arg(kFondo), false,
       "Errore nella generazione del file"},
      // After the file is saved: a contract taken by another file meanwhile.
      {"contract gone meanwhile",
       QStringLiteral("UPDATE TCVC_CONTRATTI SET ICVCSTATUS = 1 WHERE ICVCID = %1").arg(pasquini), QString(), true,
       nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    messages.clear();
    if (c.dopoSalvataggio)
      onSelezione = [&c] { Exec(c.guasto); };
    else
      Exec(c.guasto);
    EXPECT_ANY_THROW(m->ExecuteFile(1));
    onSelezione = nullptr;
    if (!c.ripristino.isEmpty())
      Exec(c.ripristino);
    if (c.message) {
      ASSERT_EQ(messages.size(), 1);
      EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8(c.message))) << messages[0].toStdString();
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCVF_FILE")), 0);
    EXPECT_EQ(Stati(), QStringLiteral("0:- 0:- 0:-"));
    EXPECT_TRUE(FilesInFolder().isEmpty()) << FilesInFolder().join(QLatin1Char(' ')).toStdString();
  }
  // Cancelling the parameters ends the run without a file.
  m->ParametriDialog = [](TdmZUnCv &) { return false; };
  EXPECT_THROW(m->ExecuteFile(1), EMevWarning);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCVF_FILE")), 0);
  // With every fault mended the same contracts make the file.
  m->ParametriDialog = [](TdmZUnCv &cv) {
    cv.cdsElenco->FieldByName(QStringLiteral("ICUFOID"))->SetAsInteger(kFondo);
    return true;
  };
  EXPECT_TRUE(m->ExecuteFile(1));
  EXPECT_EQ(Stati(), QStringLiteral("1:f 1:f 1:f"));
}

// NoiPA pays an allowance by its code and a contract by its qualification's:
// a file that would carry an empty one is refused, naming the items or the
// contracts and the people, and where the codes are entered; nothing is
// written. The same contracts make the file once the code is there.
TEST_F(Cv, AFileWithoutTheCodesNoiPANeedsIsRefusedNamingItemsAndPeople) {
  TreContratti();
  struct Case {
    const char *what;
    QString guasto, ripristino;
    QStringList detto, taciuto; // in the message, not in it
  } cases[] = {
      {"basic pay without allowance code",
       QStringLiteral("UPDATE TCOMR_RIGHECOMP SET SCOMRCODNOIPA = NULL WHERE ICOMRID = 10001"),
       QStringLiteral("UPDATE TCOMR_RIGHECOMP SET SCOMRCODNOIPA = 'FX10001' WHERE ICOMRID = 10001"),
       {QStringLiteral("Voci senza codice assegno NoiPA: Stipendio (10001) (contratti di "),
        QStringLiteral("BERTOLINI"), QStringLiteral("PASQUINI"),
        QStringLiteral("\"Codici NoiPA voci\" (pagina \"Tabelle\")")},
       {QStringLiteral("FERRARESI"), QStringLiteral("(10053)")}},
      // Only BERTOLINI is paid item 10053; her negative 10004 is not in the file.
      {"one person's item without code",
       QStringLiteral("UPDATE TCOMR_RIGHECOMP SET SCOMRCODNOIPA = '' WHERE ICOMRID IN (10053, 10004)"),
       QStringLiteral("UPDATE TCOMR_RIGHECOMP SET SCOMRCODNOIPA = 'FX' || ICOMRID WHERE ICOMRID IN (10053, 10004)"),
       {QStringLiteral("(10053) (contratti di BERTOLINI")},
       {QStringLiteral("PASQUINI"), QStringLiteral("FERRARESI"), QStringLiteral("(10004)")}},
      {"contract without qualification code",
       QStringLiteral("UPDATE TCVC_CONTRATTI SET SCVCQUALIFICA = NULL WHERE ICVCID = %1").arg(ferraresi),
       QStringLiteral("UPDATE TCVC_CONTRATTI SET SCVCQUALIFICA = 'QFIX03' WHERE ICVCID = %1").arg(ferraresi),
       {QStringLiteral("Contratti senza codice NoiPA della qualifica: FERRARESI"),
        QStringLiteral("\"Codici NoiPA qualifiche\"")},
       {QStringLiteral("Voci senza"), QStringLiteral("PASQUINI")}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    messages.clear();
    Exec(c.guasto);
    EXPECT_ANY_THROW(m->ExecuteFile(1));
    Exec(c.ripristino);
    ASSERT_EQ(messages.size(), 1) << messages.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Errore nella generazione del file")))
        << messages[0].toStdString();
    for (const QString &d : c.detto)
      EXPECT_TRUE(messages[0].contains(d)) << d.toStdString() << " in " << messages[0].toStdString();
    for (const QString &t : c.taciuto)
      EXPECT_FALSE(messages[0].contains(t)) << t.toStdString() << " in " << messages[0].toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCVF_FILE")), 0);
    EXPECT_EQ(Stati(), QStringLiteral("0:- 0:- 0:-"));
    EXPECT_TRUE(FilesInFolder().isEmpty()) << FilesInFolder().join(QLatin1Char(' ')).toStdString();
  }
  EXPECT_TRUE(m->ExecuteFile(1));
  EXPECT_EQ(Stati(), QStringLiteral("1:f 1:f 1:f"));
}

TEST_F(Cv, TheFileStateReachesItsContractsAndADeletedFileGivesThemBack) {
  TreContratti();
  ASSERT_TRUE(m->ExecuteFile(1));
  TfrZunCUFileGes fr;
  fr.SetModulo(m.get());
  ASSERT_EQ(fr.MainDataSet()->RecordCount(), 1);
  EXPECT_EQ(fr.MainDataSet()->FindField(QStringLiteral("SCVFNOMEELENCO"))->Def().displayLabel,
            QStringLiteral("Nome file"));
  struct Step {
    QDate data;
    bool pagato;
    const char *stati;
  } steps[] = {{QDate(2025, 3, 20), false, "2:f 2:f 2:f"},
               {QDate(2025, 3, 20), true, "3:f 3:f 3:f"},
               {QDate(), false, "1:f 1:f 1:f"}};
  for (const Step &s : steps) {
    fr.ImpostaStatoDialog = [&s](QDate &d, bool &p, bool) {
      d = s.data;
      p = s.pagato;
      return true;
    };
    fr.ImpostaInvio();
    EXPECT_EQ(Stati(), QString::fromLatin1(s.stati));
    const QVariant invio = Scalar(QStringLiteral("SELECT DCVFINVIO FROM TCVF_FILE"));
    EXPECT_EQ(invio.isNull() ? QDate() : invio.toDate(), s.data);
  }
  answer = IDYES;
  fr.DeleteMain();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCVF_FILE")), 0);
  EXPECT_EQ(Stati(), QStringLiteral("0:- 0:- 0:-"));
  // The contracts are offered again.
  EXPECT_TRUE(m->ExecuteFile(1));
  EXPECT_EQ(Stati(), QStringLiteral("1:f 1:f 1:f"));
}

TEST_F(Cv, TheParametersDialogNamesTheFileAndTakesABasicPayFund) {
  Contratto(1000100, QDate(2025, 3, 1), QDate(2025, 3, 31), {{10001, "100"}});
  // An accessory fund of the year is not offered here.
  Exec(QStringLiteral("INSERT INTO TCUFO_FONDICU (ICUFOID, ICUFOTIPOSCUOLA, SCUFODESCR, SCUFOCAPITOLO, SCUFOPIANOGES, "
                      "FCUFODOTAZIONE, FCUFOPAGATOSPT, IANFID, ICUFOFONDAMENTALI) "
                      "VALUES (1000101, 1, 'Accessori', '2154', '05', 100, 0, 56, 0)"));
  QStringList fondi;
  m->ParametriDialog = [&fondi](TdmZUnCv &cv) {
    TfmZunCvElenco dlg(cv);
    dlg.LoadCombos();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Parametri file NoiPA (Compensi Vari)"));
    EXPECT_EQ(dlg.edNome->text(), QStringLiteral("CV_2025-03-05_%1_Stip")
                                      .arg(cv.cdsElenco->FieldByName(QStringLiteral("ICVFID"))->AsInteger() - 1000000));
    for (int i = 0; i < dlg.cbCapPg->count(); ++i)
      fondi << dlg.cbCapPg->itemText(i);
    EXPECT_EQ(dlg.cbTassazione->currentData().toInt(), 11);
    // OK without a fund is refused and the dialog stays.
    dlg.cbCapPg->setCurrentIndex(-1);
    EXPECT_THROW(dlg.Conferma(), EMevWarning);
    dlg.cbCapPg->setCurrentIndex(0);
    dlg.meNote->setPlainText(QStringLiteral("Marzo"));
    dlg.OkButton()->click();
    return dlg.result() == QDialog::Accepted;
  };
  ASSERT_TRUE(m->ExecuteFile(1));
  EXPECT_EQ(fondi, QStringList{QStringLiteral("2155 / 01")});
  EXPECT_EQ(Count(QStringLiteral("SELECT ICUFOID FROM TCVF_FILE")), kFondo);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT SCVFNOTEELENCO FROM TCVF_FILE")).toString(), QStringLiteral("Marzo"));
  EXPECT_TRUE(
      Scalar(QStringLiteral("SELECT SCVFNOMEELENCO FROM TCVF_FILE")).toString().endsWith(QStringLiteral("_Stip")));
}

TEST_F(Cv, ThePageWindowsShowTheFilesAndWhatIsLeftOnTheFund) {
  ASSERT_EQ(dmZUnCv, m.get());
  TreContratti();
  ASSERT_TRUE(m->ExecuteFile(1));

  TfmZunCvFileGes w;
  w.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Gestione file NoiPA (Compensi Vari)"));
  TZqQueryCollection *files = w.frZunCUFileGes->MainDataSet();
  ASSERT_TRUE(files->Active());
  ASSERT_EQ(files->RecordCount(), 1);
  EXPECT_TRUE(files->FieldByName(QStringLiteral("SCVFNOMEELENCO"))->Def().visible);
  EXPECT_TRUE(files->FieldByName(QStringLiteral("SCVFNOMEELENCO"))->AsString().startsWith(QStringLiteral("CV_")));
  EXPECT_TRUE(w.frZunCUFileGes->Action(QStringLiteral("acDelete"))->isEnabled());
  // The file's contracts below, read only, with what each one pays.
  TZqQueryCollection *contratti = w.frzunCvContrattiFile->MainDataSet();
  ASSERT_TRUE(contratti->Active());
  ASSERT_EQ(contratti->RecordCount(), 3);
  EXPECT_THROW(contratti->Edit(), EZqAbort);
  QStringList lordi;
  for (contratti->First(); !contratti->Eof(); contratti->Next())
    lordi << contratti->FieldByName(QStringLiteral("LORDO"))->AsCurrency().toString(2);
  EXPECT_EQ(lordi, (QStringList{QStringLiteral("627.25"), QStringLiteral("0.00"), QStringLiteral("1382.48")}));
  // Recording the payment shows the contracts' new state at once.
  w.frZunCUFileGes->ImpostaStatoDialog = [](QDate &d, bool &p, bool) {
    d = QDate(2025, 3, 20);
    p = true;
    return true;
  };
  w.frZunCUFileGes->ImpostaInvio();
  for (contratti->First(); !contratti->Eof(); contratti->Next())
    EXPECT_EQ(contratti->FieldByName(QStringLiteral("ICVCSTATUS"))->AsInteger(), 3);
  int stampato = 0;
  TfrZunCUFileGes::StampaFile = [&stampato](int, int, int report) { stampato = report; };
  w.frZunCUFileGes->Stampa();
  TfrZunCUFileGes::StampaFile = nullptr;
  EXPECT_EQ(stampato, 11059);
  w.close();

  TfmZunCvFondi f;
  f.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Disponibilità fondi NoiPA (Compensi Vari)"));
  TZqQueryCollection *fondi = f.Fondi()->MainDataSet();
  ASSERT_TRUE(fondi->Active());
  ASSERT_EQ(fondi->RecordCount(), 1); // the accessory funds are not shown here
  // 5000 endowment - 2009.73 of the exported contracts' items
  EXPECT_EQ(fondi->FieldByName(QStringLiteral("SPESA"))->AsCurrency(), Currency::parse(QStringLiteral("2009.73")));
  EXPECT_EQ(fondi->FieldByName(QStringLiteral("DISPONIBILITA"))->AsCurrency(),
            Currency::parse(QStringLiteral("2990.27")));
  // A new fund pays basic salaries.
  fondi->Append();
  EXPECT_EQ(fondi->FieldByName(QStringLiteral("SCUFOPIANOGES"))->AsString(), QStringLiteral("01"));
  EXPECT_EQ(fondi->FieldByName(QStringLiteral("DESCR_PIANO"))->AsString(),
            QStringLiteral("01 - Stipendi e assegni fissi al personale"));
  fondi->Cancel();
  f.close();
}

void Esegui(const QString &sql) {
  TZqQuery q;
  q.SetSQL(sql);
  q.Exec();
}

// The agreement of the fixture for 2025, qualification 3: basic pay 24,000.00
// and IIS 6,600.00 a year.
void AccordoDiProva() {
  Esegui(QStringLiteral("INSERT INTO TCCNT_CCNLTABELLE (ICCNTID, SCCNTDESC, DSTART, DEND) "
                        "VALUES (1000200, 'PROVA PERIODI', '2025-01-01', NULL)"));
  int riga = 1000200;
  for (const auto &[item, importo] : QList<QPair<int, const char *>>{{10001, "24000"}, {10002, "6600"}}) {
    Esegui(QStringLiteral("INSERT INTO TCCNA_CCNLCOLONNE (ICCNAID, ICCNTID, ICOMRID, ICCNAANZIANITADA, "
                          "ICCNAANZIANITAA) VALUES (%1, 1000200, %2, 0, 99)")
               .arg(riga)
               .arg(item));
    Esegui(QStringLiteral("INSERT INTO TCCNL_CCNLIMPORTI (ICCNLID, ICCNAID, IQARID, FCCNLIMPORTO, ICOMRID, ICCNTID) "
                          "VALUES (%1, %1, 3, %2, %3, 1000200)")
               .arg(riga)
               .arg(QString::fromLatin1(importo))
               .arg(item));
    ++riga;
  }
  // The program looks the table of a month up once: a table added since is
  // seen from a fresh look-up.
  if (CCNLCorrente)
    CCNLCorrente->SetTabellaDefault(0);
}

// The text typed into a cell of the periods grid, as the office types it.
void Digita(TZqDBGrid *grid, const char *field, const QString &text) {
  const int column = grid->ColumnOfField(QString::fromLatin1(field));
  ASSERT_GE(column, 0) << field;
  const QModelIndex cell =
      grid->model()->index(grid->currentIndex().isValid() ? grid->currentIndex().row() : 0, column);
  QAbstractItemDelegate *d = grid->itemDelegate();
  QStyleOptionViewItem option;
  std::unique_ptr<QWidget> editor(d->createEditor(grid->viewport(), option, cell));
  ASSERT_NE(editor, nullptr);
  auto *line = qobject_cast<QLineEdit *>(editor.get());
  if (!line)
    line = editor->findChild<QLineEdit *>();
  ASSERT_NE(line, nullptr);
  line->setText(text);
  d->setModelData(editor.get(), grid->model(), cell);
}

struct RigheContratto {
  TZqClientDataSet contratto, persona;
  RigheContratto(int id, int orePreviste) {
    Esegui(QStringLiteral("UPDATE TACOM_COMPENSI SET IACOMOREPREVISTE = %1 WHERE IACOMID = "
                          "(SELECT IACOMID FROM TCVC_CONTRATTI WHERE ICVCID = %2)")
               .arg(orePreviste)
               .arg(id));
    TZqQuery q;
    q.SetSQL(
        QStringLiteral("SELECT CVC.*, CAST(0 AS INTEGER) AS GIORNI FROM TCVC_CONTRATTI CVC WHERE ICVCID = %1").arg(id));
    q.OpenInto(contratto);
    contratto.First();
    TZqQuery p;
    p.SetSQL(QStringLiteral("SELECT ACOM.* FROM TACOM_COMPENSI ACOM JOIN TCVC_CONTRATTI CVC "
                            "ON CVC.IACOMID = ACOM.IACOMID WHERE CVC.ICVCID = %1")
                 .arg(id));
    p.OpenInto(persona);
    persona.First();
  }
};

TEST_F(Cv, PeriodiTypedInTheDialogPriceTheContract) {
  AccordoDiProva();
  // The whole of March (31 days) for a substitute of 18 hours, holidays not paid.
  const int id = Contratto(1000100, QDate(2025, 3, 1), QDate(2025, 3, 31), {{10015, "45.10"}});
  RigheContratto righe(id, 18);
  auto voce = [id](int item) {
    return Currency::fromVariant(
        Scalar(QStringLiteral("SELECT FVACRLORDO FROM TVACR_VARCOMPRIGHE WHERE ICVCID = %1 AND ICOMRID = %2")
                   .arg(id)
                   .arg(item)));
  };
  auto periodi = [id] {
    return Scalar(QStringLiteral("SELECT COUNT(*) FROM TVAPE_PERIODIVAR WHERE ICVCID = %1").arg(id)).toInt();
  };

  QStringList seen;
  TfmZunCvVape::OnShow = [&](TfmZunCvVape &dlg) {
    TfrZunCvVape &f = *dlg.Frame();
    EXPECT_EQ(f.PannelloGiorni()->text(), QStringLiteral("Giorni da liquidare: 30"));
    // A first period covering the contract is there to be filled.
    TZqClientDataSet &ds = *f.MainDataSet();
    ASSERT_TRUE(ds.Active());
    ASSERT_EQ(ds.State(), TZqDataSetState::Insert);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("DVAPEDAL"))->AsDate(), QDate(2025, 3, 1));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("DVAPEAL"))->AsDate(), QDate(2025, 3, 31));
    // A contract is paid by days: the grid shows no substitution hours, chair,
    // part-time, INPS weeks or days, and no strike column.
    QStringList titoli;
    for (int c = 0; c < f.Grid()->model()->columnCount(); ++c)
      titoli << f.Grid()->model()->headerData(c, Qt::Horizontal).toString();
    for (const char *mostrata : {"Qualifica", "Dal", "Al", "Giorni", "Ore", "O.E.", "Den."})
      EXPECT_TRUE(titoli.contains(QString::fromLatin1(mostrata)))
          << mostrata << " in " << titoli.join(u'|').toStdString();
    for (const char *nascosta : {"O.Sost.", "Catt.", "P.T.", "Sett.", "Sc.", "Sc.gg"})
      EXPECT_FALSE(titoli.contains(QString::fromLatin1(nascosta))) << nascosta;
    EXPECT_EQ(titoli.count(QStringLiteral("Giorni")), 1) << "no INPS days";
    // In the order the office reads a period, the absences after.
    EXPECT_EQ(titoli.mid(0, 7).join(u'|'), QStringLiteral("Qualifica|Dal|Al|Giorni|Ore|O.E.|Den."));
    EXPECT_TRUE(titoli.contains(QStringLiteral("Mal.90"))) << titoli.join(u'|').toStdString();
    // The proposed period is kept; its days are then typed over: 31 days in
    // a 31-day month wholly covered are asked about, and "No" keeps the dialog
    // open and writes nothing.
    ds.Post();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("IVAPEGIORNI"))->AsInteger(), 30);
    Digita(f.Grid(), "IVAPEGIORNI", QStringLiteral("31"));
    answer = IDNO;
    dlg.Applica()->click();
    EXPECT_FALSE(dlg.isHidden());
    EXPECT_EQ(periodi(), 0);
    seen = messages;
    messages.clear();
    // Back to 30 days: no question, the items are recomputed and the dialog closes.
    Digita(f.Grid(), "IVAPEGIORNI", QStringLiteral("30"));
    answer = IDOK;
    dlg.Applica()->click();
    EXPECT_TRUE(dlg.isHidden());
  };
  const bool ok = TfmZunCvVape::Execute(righe.contratto, righe.persona, false, *m);
  TfmZunCvVape::OnShow = nullptr;
  EXPECT_TRUE(ok);
  EXPECT_EQ(seen, QStringList{QStringLiteral("ATTENZIONE: il totale dei giorni liquidati nel mese supera i 30 giorni."
                                             "\r\nContinuare comunque ?")});
  EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
  EXPECT_EQ(periodi(), 1);
  // A whole month of a full chair: 24000 / 12 = 2000.00 and 6600 / 12 = 550.00;
  // the holiday item is zeroed, as the contract does not pay holidays.
  EXPECT_EQ(voce(10001), Currency::parse(QStringLiteral("2000.00")));
  EXPECT_EQ(voce(10002), Currency::parse(QStringLiteral("550.00")));
  EXPECT_EQ(voce(10015), Currency());

  // "Voci stipendiali" shows the recomputed items; an amount typed there is stored on OK.
  zunInstallCvDialoghi(*m);
  QStringList intestazioni;
  TfmZunCvVoci::OnShow = [&](TfmZunCvVoci &dlg) {
    TZqDBGrid *grid = dlg.Grid();
    for (int c = 0; c < grid->model()->columnCount(); ++c)
      intestazioni << grid->model()->headerData(c, Qt::Horizontal).toString();
    ASSERT_TRUE(m->xqcVacr->Locate(QStringLiteral("ICOMRID"), 10001));
    const QModelIndex cell =
        grid->model()->index(grid->currentIndex().row(), grid->ColumnOfField(QStringLiteral("FVACRLORDO")));
    EXPECT_EQ(cell.data().toString(), QStringLiteral("2000,00"));
    Digita(grid, "FVACRLORDO", QStringLiteral("1990,5"));
    dlg.OkButton()->click();
  };
  EXPECT_TRUE(m->EditVoci(righe.contratto));
  TfmZunCvVoci::OnShow = nullptr;
  EXPECT_EQ(intestazioni,
            (QStringList{QStringLiteral("Assegno"), QStringLiteral("Descrizione"), QStringLiteral("Importo")}));
  EXPECT_EQ(voce(10001), Currency::parse(QStringLiteral("1990.50")));

  // A contract past preparation: the module opens its periods read-only even
  // when asked to edit; everything read-only, "Chiudi" closes without a question.
  TfmZunCvVape::OnShow = [&](TfmZunCvVape &dlg) {
    EXPECT_FALSE(dlg.Applica()->isEnabled());
    EXPECT_EQ(dlg.Annulla()->text(), QStringLiteral("Chiudi"));
    EXPECT_TRUE(dlg.Frame()->MainDataSet()->ReadOnly());
    dlg.Annulla()->click();
    EXPECT_TRUE(dlg.isHidden());
  };
  messages.clear();
  righe.contratto.Edit();
  righe.contratto.FieldByName(QStringLiteral("ICVCSTATUS"))->SetAsInteger(STA_CU_ESPORTATO);
  righe.contratto.Post();
  EXPECT_FALSE(m->EditPeriodi(righe.contratto, righe.persona, false));
  TfmZunCvVape::OnShow = nullptr;
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_EQ(periodi(), 1);
}

TEST_F(Cv, PeriodDaysAgainstTheDaysToPay) {
  AccordoDiProva();
  struct Caso {
    const char *name;
    QDate dal, al;
    int proposti; // the days of the proposed first period
    int digitati; // typed over them; 0 types nothing
    const char *messaggio;
    bool scritto;
  } casi[] = {
      {"half a month pays its own days", {2025, 5, 16}, {2025, 5, 31}, 16, 0, "", true},
      {"a 30-day month must match exactly",
       {2025, 6, 1},
       {2025, 6, 30},
       30,
       29,
       "Il totale dei giorni non è congruente con il numero di giorni da liquidare",
       false},
      {"fewer days than the month leaves",
       {2025, 3, 1},
       {2025, 3, 31},
       30,
       29,
       "ATTENZIONE: il totale dei giorni liquidati nel mese è incongruente.\r\nContinuare comunque ?",
       false},
  };
  int serId = 1000100;
  for (const Caso &c : casi) {
    SCOPED_TRACE(c.name);
    const int id = Contratto(serId, c.dal, c.al, {});
    RigheContratto righe(id, 18);
    messages.clear();
    answer = IDNO;
    TfmZunCvVape::OnShow = [&](TfmZunCvVape &dlg) {
      TfrZunCvVape &f = *dlg.Frame();
      TZqClientDataSet &ds = *f.MainDataSet();
      ds.Post();
      EXPECT_EQ(ds.FieldByName(QStringLiteral("IVAPEGIORNI"))->AsInteger(), c.proposti);
      if (c.digitati)
        Digita(f.Grid(), "IVAPEGIORNI", QString::number(c.digitati));
      dlg.Applica()->click();
      if (!dlg.isHidden()) {
        answer = IDYES; // the cancel question
        dlg.Annulla()->click();
      }
    };
    TfmZunCvVape::Execute(righe.contratto, righe.persona, false, *m);
    TfmZunCvVape::OnShow = nullptr;
    ASSERT_FALSE(messages.isEmpty() && *c.messaggio);
    if (*c.messaggio)
      EXPECT_EQ(messages.first(), QString::fromUtf8(c.messaggio));
    else
      EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVAPE_PERIODIVAR WHERE ICVCID = %1").arg(id)),
              c.scritto ? 1 : 0);
    // Each case its own person's month: the next contract goes to another service.
    serId = serId == 1000100 ? 1000000 : 1000001;
  }
}

TEST_F(Cv, StrikeHoursComeOffBasicPayWhichMustStayAboveZero) {
  AccordoDiProva();
  // 12.50 an hour of strike for qualification 3 in the fixture agreement.
  Exec(QStringLiteral("INSERT INTO TSOQU_SCIOPORAQUAL (ISOQUID, ICCNTID, IQARID, FSOQUIMPORTO) "
                      "VALUES (1000200, 1000200, 3, 12.5)"));
  struct Caso {
    const char *name;
    const char *minuti; // minutes of strike typed into the period
    const char *stipendio;
    bool errore;
  } casi[] = {
      // 2000.00 - 3 x 12.50 = 1962.50
      {"three hours", "180", "1962.50", false},
      // 160 hours = 2000.00: nothing left of basic pay
      {"all of basic pay", "9600", "0", true},
  };
  int serId = 1000100;
  for (const Caso &c : casi) {
    SCOPED_TRACE(c.name);
    const int id = Contratto(serId, QDate(2025, 3, 1), QDate(2025, 3, 31), {});
    serId = 1000000;
    RigheContratto righe(id, 18);
    messages.clear();
    answer = IDYES;
    bool typed = false;
    TfmZunCvVape::OnShow = [&](TfmZunCvVape &dlg) {
      TfrZunCvVape &f = *dlg.Frame();
      f.MainDataSet()->Post();
      const QString campo = QStringLiteral("IVARDGIORNIORE") + f.GetCampoRiduzione(7);
      ASSERT_GE(f.Grid()->ColumnOfField(campo), 0);
      Digita(f.Grid(), campo.toLatin1().constData(), QString::fromLatin1(c.minuti));
      typed = true;
      dlg.Applica()->click();
      if (!dlg.isHidden())
        dlg.Annulla()->click();
    };
    TfmZunCvVape::Execute(righe.contratto, righe.persona, false, *m);
    TfmZunCvVape::OnShow = nullptr;
    ASSERT_TRUE(typed);
    const Currency stipendio = Currency::fromVariant(Scalar(
        QStringLiteral("SELECT FVACRLORDO FROM TVACR_VARCOMPRIGHE WHERE ICVCID = %1 AND ICOMRID = 10001").arg(id)));
    EXPECT_EQ(stipendio, Currency::parse(QString::fromLatin1(c.stipendio)));
    if (c.errore) {
      ASSERT_FALSE(messages.isEmpty());
      EXPECT_TRUE(messages.first().contains(QString::number(id))) << messages.first().toStdString();
      EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVAPE_PERIODIVAR WHERE ICVCID = %1").arg(id)), 0);
    } else {
      EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    }
  }
}

} // namespace

namespace {

// "Contratti" as the office works: a contract typed for the chosen person,
// posted, its periods confirmed in the dialog that opens by itself; then the
// refusals of a wrong post and the questions of a change of dates.
TEST_F(Cv, ContractsWindowMakesAContractThroughItsPeriods) {
  AccordoDiProva();
  zunInstallCvDialoghi(*m);
  TfmZunCvcAcomGrid w;
  w.resize(1200, 800);
  w.show();
  const int acom = w.frZunAcomGrid->CurrentId();
  ASSERT_GT(acom, 0);
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET IQARID = 3, ITNOID = 8, IACOMOREPREVISTE = 18 WHERE IACOMID = %1")
           .arg(acom));
  Exec(QStringLiteral("UPDATE TANA_ANAGRAFICHE SET SANACODFISCALE = 'BRTCHR72C54A944J' WHERE IANAID = (SELECT "
                      "ANAPER.IANAID FROM TACOM_COMPENSI ACOM JOIN TANAPER_PERSONALE ANAPER ON ANAPER.IANAPERID = "
                      "ACOM.IANAPERID WHERE ACOM.IACOMID = %1)")
           .arg(acom));
  TfrzunCvContratti &fr = *w.frzunCvContratti;
  fr.Modulo = m.get();
  fr.SetMaster(acom);
  TZqQueryCollection &ds = *fr.MainDataSet();
  const int prima = ds.RecordCount();
  auto digita = [&fr](const char *edit, const QString &text) {
    TZqDBEdit *ed = fr.EditCorrente(QString::fromLatin1(edit));
    ASSERT_NE(ed, nullptr) << edit;
    ed->TypeText(text);
  };
  auto scalare = [](const QString &sql) { return Scalar(sql); };

  // A temporary substitute is asked nothing; the qualification comes from the payroll row.
  messages.clear();
  fr.NuovoContratto();
  ASSERT_EQ(ds.State(), TZqDataSetState::Insert);
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_EQ(ds.FieldByName(QStringLiteral("SCVCQUALIFICA"))->AsString(), QStringLiteral("QFIX03"));
  digita("edNumProtocollo", QStringLiteral("145"));
  digita("edDataProtocollo", QStringLiteral("28/02/2025"));
  digita("edInizio", QStringLiteral("01/03/2025"));
  // Across two months: refused with the office's message, the row stays in insert.
  digita("edFine", QStringLiteral("05/04/2025"));
  EXPECT_ANY_THROW(fr.MainSource()->Post());
  EXPECT_EQ(ds.State(), TZqDataSetState::Insert);
  digita("edFine", QStringLiteral("31/03/2025"));

  int dialoghi = 0;
  TfmZunCvVape::OnShow = [&](TfmZunCvVape &dlg) {
    ++dialoghi;
    TZqClientDataSet &periodi = *dlg.Frame()->MainDataSet();
    if (periodi.State() == TZqDataSetState::Insert)
      periodi.Post();
    answer = IDOK;
    dlg.Applica()->click();
    EXPECT_TRUE(dlg.isHidden());
  };
  fr.MainSource()->Post();
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  TfmZunCvVape::OnShow = nullptr;
  EXPECT_EQ(dialoghi, 1);
  ASSERT_EQ(ds.RecordCount(), prima + 1);
  const int id = scalare(QStringLiteral("SELECT MAX(ICVCID) FROM TCVC_CONTRATTI WHERE IACOMID = %1").arg(acom)).toInt();
  EXPECT_EQ(
      scalare(QStringLiteral("SELECT SCVCNUMPROTOCOLLO || '|' || DCVCPROTOCOLLO || '|' || SCVCQUALIFICA || '|' || "
                             "DCVCINICOMPETENZA || '|' || DCVCFINCOMPETENZA || '|' || ICVCSTATUS || '|' || "
                             "ICVCFERIELIQ || '|' || IQARID FROM TCVC_CONTRATTI WHERE ICVCID = %1")
                  .arg(id))
          .toString(),
      QStringLiteral("145|2025-02-28|QFIX03|2025-03-01|2025-03-31|0|0|3"));
  EXPECT_EQ(scalare(QStringLiteral("SELECT COUNT(*) FROM TVAPE_PERIODIVAR WHERE ICVCID = %1").arg(id)).toInt(), 1);
  // A whole month of a full chair: 24000 / 12 and 6600 / 12.
  EXPECT_EQ(
      Currency::fromVariant(scalare(
          QStringLiteral("SELECT FVACRLORDO FROM TVACR_VARCOMPRIGHE WHERE ICVCID = %1 AND ICOMRID = 10001").arg(id))),
      Currency::parse(QStringLiteral("2000.00")));
  EXPECT_EQ(
      Currency::fromVariant(scalare(
          QStringLiteral("SELECT FVACRLORDO FROM TVACR_VARCOMPRIGHE WHERE ICVCID = %1 AND ICOMRID = 10002").arg(id))),
      Currency::parse(QStringLiteral("550.00")));

  // A change of dates asks first; "No" leaves the contract and its periods as they were.
  ASSERT_TRUE(ds.Locate(QStringLiteral("ICVCID"), id));
  ds.Edit();
  digita("edFine", QStringLiteral("15/03/2025"));
  messages.clear();
  answer = IDNO;
  EXPECT_THROW(fr.MainSource()->Post(), EZqAbort);
  EXPECT_EQ(messages.size(), 1);
  ds.Cancel();
  EXPECT_EQ(scalare(QStringLiteral("SELECT COUNT(*) FROM TVAPE_PERIODIVAR WHERE ICVCID = %1").arg(id)).toInt(), 1);
  // "Yes": the periods go and the dialog opens on an empty list.
  ASSERT_TRUE(ds.Locate(QStringLiteral("ICVCID"), id));
  ds.Edit();
  digita("edFine", QStringLiteral("15/03/2025"));
  answer = IDYES;
  int vuoti = -1;
  TfmZunCvVape::OnShow = [&](TfmZunCvVape &dlg) {
    vuoti = scalare(QStringLiteral("SELECT COUNT(*) FROM TVAPE_PERIODIVAR WHERE ICVCID = %1").arg(id)).toInt();
    dlg.Annulla()->click();
  };
  fr.MainSource()->Post();
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  TfmZunCvVape::OnShow = nullptr;
  EXPECT_EQ(vuoti, 0);
  EXPECT_EQ(scalare(QStringLiteral("SELECT DCVCFINCOMPETENZA FROM TCVC_CONTRATTI WHERE ICVCID = %1").arg(id)).toDate(),
            QDate(2025, 3, 15));

  // Past preparation nothing changes: the edit and the deletion abort.
  Exec(QStringLiteral("UPDATE TCVC_CONTRATTI SET ICVCSTATUS = 1 WHERE ICVCID = %1").arg(id));
  fr.SetMaster(acom);
  ASSERT_TRUE(ds.Locate(QStringLiteral("ICVCID"), id));
  EXPECT_TRUE(fr.IsSolaLettura());
  EXPECT_THROW(ds.Edit(), EZqAbort);
  EXPECT_THROW(ds.Delete(), EZqAbort);
  EXPECT_EQ(scalare(QStringLiteral("SELECT COUNT(*) FROM TCVC_CONTRATTI WHERE ICVCID = %1").arg(id)).toInt(), 1);
  w.close();
}

// "Gestione file" shows the file's contracts one panel each, read only: the
// person in the contract's text, the gross of the items the periods priced
// (a whole March of a full chair: 24000 / 12 + 6600 / 12 = 2550.00, and the
// monthly IVC of March 2025, 0.5% of 2550.00 = 12.75 times 6.7 = 85.43,
// and the thirteenth month that "Applica" works out with them: 30/360 x
// (2000.00 + 85.43) = 173.79 and 30/360 x 550.00 = 45.83, 219.62:
// 2855.05), the legend without the state in preparation, and "Periodi" and "Voci" open
// read only on the contract.
TEST_F(Cv, TheFileViewShowsItsContractsReadOnlyWithTheirPeriodsAndItems) {
  ASSERT_EQ(dmZUnCv, m.get());
  AccordoDiProva();
  const int id = Contratto(1000100, QDate(2025, 3, 1), QDate(2025, 3, 31), {});
  RigheContratto righe(id, 18);
  TfmZunCvVape::OnShow = [&](TfmZunCvVape &dlg) {
    TZqClientDataSet &periodi = *dlg.Frame()->MainDataSet();
    if (periodi.State() == TZqDataSetState::Insert)
      periodi.Post();
    dlg.Applica()->click();
  };
  ASSERT_TRUE(TfmZunCvVape::Execute(righe.contratto, righe.persona, false, *m));
  TfmZunCvVape::OnShow = nullptr;
  ASSERT_TRUE(m->ExecuteFile(1));
  // The windows' dialogs from here on, as the program installs them.
  zunInstallCvDialoghi(*m);

  TfmZunCvFileGes w;
  w.resize(1200, 800);
  w.show();
  QCoreApplication::processEvents();
  TfrzunCvContrattiFile &fr = *w.frzunCvContrattiFile;
  TZqQueryCollection &ds = *fr.MainDataSet();
  ASSERT_TRUE(ds.Active());
  ASSERT_EQ(ds.RecordCount(), 1);
  EXPECT_TRUE(fr.IsSolaLettura());
  TZqDBEdit *lordo = fr.EditCorrente(QStringLiteral("edLordo"));
  ASSERT_NE(lordo, nullptr);
  // Shown as "0.00" with the Italian decimal comma.
  EXPECT_EQ(lordo->text(), QStringLiteral("2855,05"));
  EXPECT_TRUE(fr.EditCorrente(QStringLiteral("edDescrizione"))->text().startsWith(QStringLiteral("PASQUINI")));
  for (const char *edit : {"edNumProtocollo", "edDataProtocollo", "edCodice", "edInizio", "edFine", "edNPartita"})
    EXPECT_TRUE(fr.EditCorrente(QString::fromLatin1(edit))->isReadOnly()) << edit;
  QWidget *panel = fr.EditCorrente(QStringLiteral("edLordo"))->parentWidget();
  EXPECT_EQ(panel->findChild<QToolButton *>(), nullptr); // no qualification or number search
  // The holiday box does not change the contract.
  panel->findChild<QCheckBox *>(QStringLiteral("cbFerie"))->click();
  EXPECT_EQ(ds.State(), TZqDataSetState::Browse);
  EXPECT_EQ(ds.FieldByName(QStringLiteral("ICVCFERIELIQ"))->AsInteger(), 0);
  EXPECT_TRUE(fr.Stato()->laStato0->isHidden());
  EXPECT_FALSE(fr.Stato()->laStato1->isHidden());
  for (const char *a : {"acInsert", "acDelete", "acEdit"})
    EXPECT_FALSE(fr.Action(QString::fromLatin1(a))->isVisible()) << a;
  EXPECT_THROW(ds.Edit(), EZqAbort);

  // "Periodi": the priced period, nothing to apply, "Chiudi" closes.
  ASSERT_TRUE(fr.Action(QStringLiteral("acPeriodi"))->isEnabled());
  QString giorni;
  int periodi = -1;
  bool applica = true;
  TfmZunCvVape::OnShow = [&](TfmZunCvVape &dlg) {
    giorni = dlg.Frame()->PannelloGiorni()->text();
    periodi = dlg.Frame()->MainDataSet()->RecordCount();
    applica = dlg.Applica()->isEnabled();
    EXPECT_EQ(dlg.Annulla()->text(), QStringLiteral("Chiudi"));
    dlg.Annulla()->click();
  };
  fr.Action(QStringLiteral("acPeriodi"))->trigger();
  TfmZunCvVape::OnShow = nullptr;
  EXPECT_EQ(giorni, QStringLiteral("Giorni da liquidare: 30"));
  EXPECT_EQ(periodi, 1);
  EXPECT_FALSE(applica);
  ASSERT_TRUE(ds.Active());
  EXPECT_EQ(ds.FieldByName(QStringLiteral("ICVCID"))->AsInteger(), id);

  // "Voci": the items as priced, shown only.
  QString importo;
  TfmZunCvVoci::OnShow = [&](TfmZunCvVoci &dlg) {
    ASSERT_TRUE(m->xqcVacr->Locate(QStringLiteral("ICOMRID"), 10001));
    TZqDBGrid *grid = dlg.Grid();
    importo = grid->model()
                  ->index(grid->currentIndex().row(), grid->ColumnOfField(QStringLiteral("FVACRLORDO")))
                  .data()
                  .toString();
    EXPECT_THROW(m->xqcVacr->Edit(), std::exception);
    dlg.reject();
  };
  fr.Action(QStringLiteral("acVoci"))->trigger();
  TfmZunCvVoci::OnShow = nullptr;
  EXPECT_EQ(importo, QStringLiteral("2000,00"));
  w.close();
}

// A person not set as a temporary substitute needs a "Yes" before a contract.
TEST_F(Cv, ContractsWindowAsksForAPersonNotATemporarySubstitute) {
  TfmZunCvcAcomGrid w;
  w.show();
  const int acom = w.frZunAcomGrid->CurrentId();
  ASSERT_GT(acom, 0);
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET ITNOID = 1 WHERE IACOMID = %1").arg(acom));
  Exec(QStringLiteral("UPDATE TANA_ANAGRAFICHE SET SANACODFISCALE = 'BRTCHR72C54A944J' WHERE IANAID = (SELECT "
                      "ANAPER.IANAID FROM TACOM_COMPENSI ACOM JOIN TANAPER_PERSONALE ANAPER ON ANAPER.IANAPERID = "
                      "ACOM.IANAPERID WHERE ACOM.IACOMID = %1)")
           .arg(acom));
  TfrzunCvContratti &fr = *w.frzunCvContratti;
  fr.Modulo = m.get();
  fr.SetMaster(acom);
  messages.clear();
  answer = IDNO;
  fr.NuovoContratto();
  EXPECT_EQ(fr.MainDataSet()->State(), TZqDataSetState::Browse);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Attenzione il dipendente scelto non è impostato come supplente")));
  answer = IDYES;
  fr.NuovoContratto();
  EXPECT_EQ(fr.MainDataSet()->State(), TZqDataSetState::Insert);
  fr.MainDataSet()->Cancel();
  w.close();
}

// "Stampa" of the Compensi Vari files previews the file's contracts person by
// person with the allowances that went in the file (those above zero), the
// file's name without its folder and the totals: Bertolini 617.25 + 10.00 =
// 627.25, Pasquini 1,234.50 + 102.88 + 45.10 = 1,382.48, file 2,009.73.
TEST_F(Cv, StampaPreviewsTheContractsOfTheFileWithTheirTotals) {
  TreContratti();
  ASSERT_TRUE(m->ExecuteFile(1));
  const QString nome = Scalar(QStringLiteral("SELECT SCVFNOMEELENCO FROM TCVF_FILE")).toString();

  zunRegisterMultiSelectForms();
  TdmZqRptFR rpt;
  TdmZunCURpt stampe;
  rpt.AddReportModule(&stampe);
  QFile layout(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/report/11059.xml"));
  ASSERT_TRUE(layout.open(QIODevice::ReadOnly));
  TZqRptDefinition d;
  d.id = kRptFileCompensiVari;
  d.version = 1;
  d.layout = layout.readAll();
  rpt.WriteDefinition(d, false);
  CreateReportBridge(&rpt);
  AnteprimaInPdf anteprima(zqRootPath(QStringLiteral("usr/cv.pdf")));
  anteprima.Installa();
  struct Ripristina {
    AnteprimaInPdf &a;
    ~Ripristina() {
      a.Ripristina();
      zunUnregisterMultiSelectForms();
    }
  } ripristina{anteprima};

  TfmZunCvFileGes w;
  w.show();
  ASSERT_TRUE(w.frZunCUFileGes->acStampa->isEnabled());
  QTimer::singleShot(0, [] {
    for (QWidget *t : QApplication::topLevelWidgets())
      if (auto *sel = qobject_cast<TfmzunMultiSelect *>(t); sel && sel->isVisible())
        sel->OkButton()->click();
  });
  w.frZunCUFileGes->acStampa->trigger();
  ASSERT_EQ(anteprima.previews, 1) << messages.join(QStringLiteral(" | ")).toStdString();

  const QStringList righe = anteprima.Righe();
  const QString testo = righe.join(QLatin1Char('\n'));
  const auto riga = [&righe](const QString &parte, int n = 0) { return AnteprimaInPdf::Riga(righe, parte, n); };
  EXPECT_TRUE(testo.contains(QStringLiteral("File ") + nome + QStringLiteral(".xml"))) << testo.toStdString();
  EXPECT_FALSE(testo.contains(Folder())) << testo.toStdString();
  EXPECT_TRUE(riga(QStringLiteral("FX10001")).contains(QStringLiteral("617,25"))) << testo.toStdString();
  EXPECT_TRUE(riga(QStringLiteral("FX10053")).contains(QStringLiteral("10,00"))) << testo.toStdString();
  EXPECT_TRUE(riga(QStringLiteral("FX10004")).isEmpty()) << testo.toStdString(); // negative: not in the file
  EXPECT_TRUE(riga(QStringLiteral("FX10001"), 1).contains(QStringLiteral("1.234,50"))) << testo.toStdString();
  EXPECT_EQ(riga(QStringLiteral("Totale dipendente")), QStringLiteral("Totale dipendente 627,25"));
  EXPECT_EQ(riga(QStringLiteral("Totale dipendente"), 1), QStringLiteral("Totale dipendente 1.382,48"));
  EXPECT_EQ(riga(QStringLiteral("Totale generale")), QStringLiteral("Totale generale 2.009,73"));
  w.close();
}

// The next visible window of that class, answered as soon as it shows.
template <typename W> void Rispondi(QObject *context, std::function<void(W *)> answer, int tries = 250) {
  QTimer::singleShot(tries == 250 ? 0 : 20, context, [context, answer, tries] {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *win = qobject_cast<W *>(w); win && win->isVisible()) {
        answer(win);
        return;
      }
    if (tries > 0)
      Rispondi<W>(context, answer, tries - 1);
  });
}

// The contracts' worksheet run from the report tree as the office runs it:
// the wizard's choices, every person confirmed in the selection, the PDF's text.
class CvBrogliaccio : public Cv {
protected:
  void SetUp() override {
    Cv::SetUp();
    if (HasFatalFailure())
      return;
    risposte = std::make_unique<QObject>();
    zunRegisterMultiSelectForms();
    rpt = std::make_unique<TdmZqRptFR>();
    stampe = std::make_unique<TdmZunCURpt>();
    rpt->AddReportModule(stampe.get());
    QFile layout(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/report/11057.xml"));
    ASSERT_TRUE(layout.open(QIODevice::ReadOnly));
    TZqRptDefinition d;
    d.id = kRptBroCompensiVari;
    d.version = 1;
    d.layout = layout.readAll();
    rpt->WriteDefinition(d, false);
    CreateReportBridge(rpt.get());
  }
  void TearDown() override {
    stampe.reset();
    rpt.reset();
    risposte.reset();
    zunUnregisterMultiSelectForms();
    Cv::TearDown();
  }
  // The worksheet with the wizard answered by `answer`: the PDF's text, one
  // line per printed line with its blanks collapsed.
  QStringList Stampa(std::function<void(TfmZunCvWizBro *)> answer) {
    QObject *context = risposte.get();
    Rispondi<TfmZunCvWizBro>(context, [context, answer](TfmZunCvWizBro *w) {
      answer(w);
      if (w->isVisible())
        w->OkButton()->click();
      Rispondi<TfmzunMultiSelect>(context, [](TfmzunMultiSelect *s) { s->OkButton()->click(); });
    });
    const QString pdf = m_root.filePath(QStringLiteral("brogliaccio.pdf"));
    QFile::remove(pdf);
    EXPECT_GE(rpt->ExportReportToPdf(kRptBroCompensiVari, pdf), 1) << messages.join(u'|').toStdString();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(60000));
    QStringList righe;
    for (const QString &r : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
      if (!r.simplified().isEmpty())
        righe << r.simplified();
    return righe;
  }
  static QStringList Con(const QStringList &righe, const QString &testo) {
    QStringList out;
    for (const QString &r : righe)
      if (r.contains(testo))
        out << r;
    return out;
  }
  std::unique_ptr<QObject> risposte;
  std::unique_ptr<TdmZqRptFR> rpt;
  std::unique_ptr<TdmZunCURpt> stampe;
};

// March's three contracts go into a file (exported); an April contract of
// PASQUINI stays in preparation. Amounts as typed into the contracts' items:
// BERTOLINI 617.25 + 10.00 = 627.25 (the -5.00 item is not paid), PASQUINI
// 1,234.50 + 102.88 + 45.10 = 1,382.48 in March and 600.00 + 165.00 = 765.00
// in April; FERRARESI's contract pays nothing.
TEST_F(CvBrogliaccio, TheWizardChoosesMonthAndStatesAndTheWorksheetListsTheirItems) {
  TreContratti();
  ASSERT_TRUE(m->ExecuteFile(1));
  const int aprile = Contratto(1000100, QDate(2025, 4, 1), QDate(2025, 4, 15), {{10001, "600"}, {10002, "165"}});
  ASSERT_GT(aprile, 0);
  const QString file = QFileInfo(Scalar(QStringLiteral("SELECT SCVFNOMEFILE FROM TCVF_FILE")).toString()).fileName();
  ASSERT_TRUE(file.startsWith(QStringLiteral("CV_2025-03-05_")));

  // Every month, contracts in preparation only: the last state box cannot be
  // unticked, and the year is asked only with a month.
  bool annoVisibile = true;
  QString primoMese;
  QStringList righe = Stampa([&](TfmZunCvWizBro *w) {
    primoMese = w->cbMesiDa->currentText();
    annoVisibile = w->edAnno->isVisible();
    EXPECT_FALSE(w->cbMesiA->isVisible());
    for (QCheckBox *c : {w->cbPreparazione, w->cbEsportati, w->cbInviati, w->cbPagati})
      EXPECT_TRUE(c->isChecked());
    for (QCheckBox *c : {w->cbEsportati, w->cbInviati, w->cbPagati})
      c->click();
    w->cbPreparazione->click();
    EXPECT_TRUE(w->cbPreparazione->isChecked());
    w->cbFile->click();
  });
  EXPECT_EQ(primoMese, QStringLiteral("(Tutti i mesi)"));
  EXPECT_FALSE(annoVisibile);
  const QString testo = righe.join(u'\n');
  EXPECT_TRUE(testo.contains(QStringLiteral("Tutti i mesi"))) << testo.toStdString();
  EXPECT_FALSE(testo.contains(QStringLiteral("BERTOLINI"))) << testo.toStdString();
  EXPECT_FALSE(testo.contains(QStringLiteral("File CV_"))) << testo.toStdString(); // not exported yet
  QStringList pasquini = Con(righe, QStringLiteral("01/04/2025-15/04/2025"));
  ASSERT_EQ(pasquini.size(), 2) << testo.toStdString();
  EXPECT_TRUE(pasquini[0].contains(QStringLiteral("In preparazione FX10001")));
  EXPECT_TRUE(pasquini[0].endsWith(QStringLiteral(" 600,00")));
  EXPECT_TRUE(pasquini[1].endsWith(QStringLiteral(" 165,00")));
  EXPECT_EQ(Con(righe, QStringLiteral("Totale dipendente")), QStringList{QStringLiteral("Totale dipendente 765,00")});
  EXPECT_EQ(Con(righe, QStringLiteral("Pagina ")), QStringList{QStringLiteral("Pagina 1 di 1")});

  // March, the exported contracts, with their file's name (not its folder).
  righe = Stampa([&](TfmZunCvWizBro *w) {
    w->cbMesiDa->setCurrentIndex(w->cbMesiDa->findData(3));
    annoVisibile = w->edAnno->isVisible();
    EXPECT_EQ(w->edAnno->value(), 2025);
    w->cbPreparazione->click();
    w->cbFile->click();
    w->cbPerDipendente->click();
  });
  EXPECT_TRUE(annoVisibile);
  const QString marzo = righe.join(u'\n');
  EXPECT_TRUE(marzo.contains(QStringLiteral("Competenza Marzo 2025"))) << marzo.toStdString();
  EXPECT_FALSE(marzo.contains(QStringLiteral("01/04/2025"))) << marzo.toStdString();
  EXPECT_FALSE(marzo.contains(QStringLiteral("In preparazione"))) << marzo.toStdString();
  // FERRARESI's contract is listed under his name with no item to pay.
  EXPECT_EQ(Con(righe, QStringLiteral("Totale dipendente")),
            (QStringList{QStringLiteral("Totale dipendente 627,25"), QStringLiteral("Totale dipendente 1.382,48")}))
      << marzo.toStdString();
  EXPECT_EQ(Con(righe, QStringLiteral("FERRARESI")).size(), 1);
  EXPECT_EQ(Con(righe, QStringLiteral("FX10004")), QStringList{}); // a negative item is not paid
  EXPECT_EQ(Con(righe, QStringLiteral("File ") + file).size(), 5) << marzo.toStdString();
  EXPECT_FALSE(marzo.contains(TdmZUnCv::Cartella())) << marzo.toStdString();
  // A page for each of the three persons.
  EXPECT_EQ(
      Con(righe, QStringLiteral("Pagina ")),
      (QStringList{QStringLiteral("Pagina 1 di 3"), QStringLiteral("Pagina 2 di 3"), QStringLiteral("Pagina 3 di 3")}))
      << marzo.toStdString();
}

// A month without contracts has nothing to print: the office is told so and
// no preview opens.
TEST_F(CvBrogliaccio, AMonthWithoutContractsHasNothingToPrint) {
  TreContratti();
  struct Anteprima : TZqRptPresenter {
    void Preview(const TZqRptMemorySink &, int) override { ++aperte; }
    bool Print(const QString &, const QString &, bool, const std::function<int(TZqRptPageSink &)> &) override {
      return false;
    }
    int aperte = 0;
  } anteprima;
  TZqRptPresenter *prima = zqRptPresenter();
  zqSetRptPresenter(&anteprima);
  QObject *context = risposte.get();
  Rispondi<TfmZunCvWizBro>(context, [context](TfmZunCvWizBro *w) {
    w->cbMesiDa->setCurrentIndex(w->cbMesiDa->findData(5));
    w->OkButton()->click();
    Rispondi<TfmzunMultiSelect>(context, [](TfmzunMultiSelect *s) { s->OkButton()->click(); });
  });
  messages.clear();
  EXPECT_EQ(rpt->PreviewReportFromZqDB(kRptBroCompensiVari, 0), 0);
  zqSetRptPresenter(prima);
  EXPECT_EQ(anteprima.aperte, 0);
  EXPECT_EQ(messages, QStringList{QStringLiteral("Niente da stampare!")});
}

} // namespace

} // namespace cv_test

// The chart-of-accounts migration run on a real database: school groups with
// 2019 and late-2018 accounting, the list's size for each mix of groups, one
// group checked table by table, a failure half-way and a damaged data file.
#include "PavenoTest.h"
#include "VentrolFMain.h"
#include "VentrolPianoCompleto.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqWait.h"

#include <QFile>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace ventrol_migrazione_test {

namespace {

const char *const kTriggers[] = {"GBUAGG_DESCSLOCK", "GBIAGG_DESCS", "GBIVPRO_COD",     "GBUVPRO_CODLOCK",
                                 "GBUDWGANF_DATE",   "GAUSCS_DATA",  "GBUMOV_DATAEMIS", "GAUMOV_CAIGRN"};

// Statements per group receiving project models, from the counts of the chart's
// lines: R revenue lines (aggregates and items), E expense lines (types,
// accounts, sub-accounts). The first item's pass, 14 further items, the two
// aggregate lines of P0101 and G0101 in both kinds, R98 (competence only) and
// Z01 (revenue part only).
int PerGruppo(int r, int e) {
  return 2 * (8 + 2 * (r + e) + 2 * r) + 14 * 2 * (4 + 2 * (r + e)) + 2 * 2 * 2 + (6 + 2 * (r + e)) + 2 * (6 + 2 * r);
}

class VentrolMigrazioneTest : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    qputenv("ISC_USER", paveno::test::DbUser().toUtf8());
    qputenv("ISC_PASSWORD", paveno::test::DbPassword().toUtf8());
  }
  void Sql(const QString &sql) { Conn().ExecSql(sql); }
  QVariant Scalar(const QString &sql) {
    TZqQuery q;
    q.SetSQL(sql);
    q.Exec();
    return q.Next() ? q.Value(0) : QVariant();
  }
  int Count(const QString &sql) { return Scalar(sql).toInt(); }
  QString Flag() {
    const QVariant v = Scalar(QStringLiteral("SELECT BYXARXMLFILE FROM TYXAR_XMLARCHIVIO WHERE IYXARID = 5020"));
    return v.isValid() && !v.isNull() ? QString::fromUtf8(v.toByteArray()) : QString();
  }
  int InactiveTriggers() {
    QStringList names;
    for (const char *t : kTriggers)
      names << QStringLiteral("'%1'").arg(QLatin1String(t));
    return Count(QStringLiteral("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME IN (%1) AND "
                                "RDB$TRIGGER_INACTIVE = 1")
                     .arg(names.join(QLatin1Char(','))));
  }

  // A school group of the accounting product with what it had entered: 2019
  // movements on a cashier institute with its 2019 balance, movements of
  // autumn 2018, a 2019 model with its approval, a 2019 year row of the
  // accounting application, minute-expenses parameters.
  struct Gruppo {
    int id;
    bool mov2019 = false;
    bool mov2018 = false;
    bool approvazione2019 = false;
    bool anno2019 = false;
    bool senzaTitolare = false;
  };
  void AddGruppo(const Gruppo &g) {
    const int id = g.id;
    Sql(QStringLiteral("INSERT INTO TDWG_DATAOWNERGRP (IDWGID, IDOWID, IDOWID_P, DSTART) VALUES (%1, %2, "
                       "1000000, '1970-09-01')")
            .arg(id)
            .arg(g.senzaTitolare ? QStringLiteral("NULL") : QStringLiteral("1000000")));
    Sql(QStringLiteral("INSERT INTO TSPRIST (ISPRISTID, IDWGID, ISPRISTPGM, SSPRISTINTEST, SSPRISTIBAN) VALUES "
                       "(%1, %1, 1, 'Banca di prova', 'IT60X0542811101000000123456')")
            .arg(id));
    if (g.mov2019) {
      Sql(QStringLiteral("INSERT INTO TMOV_MOVIMENTI (IMOVID, ISPRISTID, IMOVESERCIZIOFIN, IDWGID, DSTART, "
                         "FMOVIMPPAGATO) VALUES (%1, %1, 2019, %1, '2019-02-01', 100)")
              .arg(id));
      Sql(QStringLiteral("INSERT INTO TCAI_CASSAIST (ICAIID, ISPRISTID, ICAIESERCIZIOFIN, FCAICASSAIN, "
                         "FCAISALDOIN, FCAISALDOOUT, FCAICASSAATT) VALUES (%1, %1, 2019, 1000, 300, 100, 0)")
              .arg(id));
      Sql(QStringLiteral("INSERT INTO TPAMS_PARAMETRIMS (IPAMSID, IDWGID, IPAMSESERCIZIOFIN, IBENID_RESP) "
                         "VALUES (%1, %1, 2019, 7)")
              .arg(id));
    }
    if (g.mov2018)
      Sql(QStringLiteral("INSERT INTO TMOV_MOVIMENTI (IMOVID, ISPRISTID, IMOVESERCIZIOFIN, IDWGID, DSTART) "
                         "VALUES (%1, %2, 2018, %2, '2018-10-15')")
              .arg(id + 1)
              .arg(id));
    if (g.approvazione2019) {
      Sql(QStringLiteral("INSERT INTO TMPR_MODPROGETTI (IMPRID, IDWGID, IMPRESERCIZIOFIN, ICORID, SMPRCOD) VALUES "
                         "(%1, %1, 2019, 1, 'X')")
              .arg(id));
      Sql(QStringLiteral("INSERT INTO TAPR_APPPROGETTI (IAPRID, IMPRID, ITMOID) VALUES (%1, %1, 1)").arg(id));
    }
    if (g.anno2019) {
      Sql(QStringLiteral("INSERT INTO TDWGANF (IDWGANFID, IANFID, IDWGID, DDWGANFINIZIO, DDWGANFFINE) VALUES "
                         "(%1, 50, %1, '2019-01-01', '2019-12-31')")
              .arg(id));
      Sql(QStringLiteral("INSERT INTO TDWGANFYAPP (IDWGANFYAPPID, IDWGANFID, IYAPPID) VALUES (%1, %1, 5)").arg(id));
    }
  }

  // "Aggiorna" pressed in the window, the dialogs answered OK; the database let
  // go meanwhile as the starting program does. The data file is the complete
  // one unless another is given.
  struct Esito {
    int status = -1;
    QStringList asked;
    QString label;
    int elenco = 0;
    int divisi = 0;
    int modelli = 0;
  };
  Esito Aggiorna(const QString &dataFile = QString()) {
    Esito out;
    Conn().Close();
    {
      TfmMain form({QStringLiteral("--piano"), dataFile.isEmpty() ? ScriviPianoCompleto(m_dir.path()) : dataFile,
                    DatabaseName()});
      form.show();
      TZqMessageScript script;
      for (int i = 0; i < 4; ++i)
        script.Answer(IDOK);
      form.buEsegui->click();
      out.status = form.ExitStatus();
      out.asked = script.Asked();
      out.label = form.Label1->text();
      out.elenco = int(form.Elenco().size());
      out.divisi = form.GruppiDivisi();
      out.modelli = form.GruppiModelli();
      EXPECT_FALSE(form.buEsegui->isEnabled());
      EXPECT_TRUE(form.buEsci->isEnabled());
    }
    Reopen();
    return out;
  }

  // The data file's own counts: the fixed statements and the chart's lines.
  struct Dati {
    int fissi = 0;
    int perGruppo = 0;
  };
  static Dati DatiFile() {
    TVentrolDati d;
    d.Carica(TVentrolDati::FileIncorporato());
    Dati out;
    for (int set : {1, 3, 4, 5, 6, 9, 10, 11, 12})
      out.fissi += int(d.Insieme(set).size());
    out.fissi += 1 + 15; // the start log row, the 15 new destinations
    out.perGruppo = PerGruppo(d.RigheEntrata(), d.RigheSpesa());
    return out;
  }
};

TEST_F(VentrolMigrazioneTest, TheGroupCountOfTheWholeChartIsTheOneTheOfficeKnows) {
  // 97 revenue lines, 333 expense lines: 27,590 statements for each group.
  EXPECT_EQ(PerGruppo(97, 333), 27590);
}

// The list's size for groups with 2019 data (H) and groups receiving models
// (G), each group with its year row or without.
TEST_F(VentrolMigrazioneTest, TheListHoldsTheStatementsOfEachGroup) {
  const Dati dati = DatiFile();
  const struct {
    const char *name;
    QList<Gruppo> gruppi;
    int h, g, senzaAnno;
    QList<int> conModelli;
  } cases[] = {
      {"no group with accounting", {}, 0, 0, 0, {}},
      {"no autumn 2018 movements: the groups without an owner",
       {{2000000, false, false, false, false, true}},
       0,
       1,
       1,
       {2000000}},
      {"one group, 2019 and autumn 2018, no year row", {{2000000, true, true, false, false}}, 1, 1, 1, {2000000}},
      {"one group with only a 2019 approval and its year row",
       {{2000000, false, true, true, true}},
       1,
       1,
       0,
       {2000000}},
      {"two groups, one with 2019 data only",
       {{2000000, true, true, false, true}, {2000010, true, false, false, false}},
       2,
       1,
       0,
       {2000000}},
      {"two groups receiving models",
       {{2000000, true, true, false, false}, {2000010, false, true, false, true}},
       1,
       2,
       1,
       {2000000, 2000010}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    for (const Gruppo &g : c.gruppi)
      AddGruppo(g);
    const Esito e = Aggiorna();
    EXPECT_EQ(e.status, 0) << e.asked.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(e.divisi, c.h);
    EXPECT_EQ(e.modelli, c.g);
    EXPECT_EQ(e.elenco, dati.fissi + 18 * c.h + dati.perGruppo * c.g + c.senzaAnno);
    EXPECT_EQ(Flag(), QStringLiteral("1"));
    EXPECT_EQ(InactiveTriggers(), 0);
    EXPECT_EQ(e.label, QStringLiteral("Aggiornamento terminato."));
    // Each group's codes are counted within the group: two general models
    // "00001" of its own, and its first item model "00002".
    for (int g : c.conModelli) {
      EXPECT_EQ(Scalar(QStringLiteral("SELECT M.SMPRCOD FROM TMPR_MODPROGETTI M JOIN TVPRO_VOCIPROGETTI V ON "
                                      "V.IVPROID = M.IVPROID WHERE M.IDWGID = %1 AND V.SVPROCOD = 'A0101' AND "
                                      "M.ICORID = 1")
                           .arg(g))
                    .toString(),
                QStringLiteral("00002"));
      EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TMPR_MODPROGETTI WHERE IDWGID = %1 AND IVPROID IS NULL "
                                     "AND SMPRCOD = '00001' AND IMPRESERCIZIOFIN = 2019")
                          .arg(g)),
                2);
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TMPR_MODPROGETTI WHERE IMPRESERCIZIOFIN = 2019 AND IVPROID "
                                   "IS NOT NULL AND SMPRCOD = '00002' AND ICORID = 1")),
              c.g);
  }
}

TEST_F(VentrolMigrazioneTest, OneGroupMigratedTableByTable) {
  AddGruppo({2000000, true, true, false, false});
  const int logs = Count(QStringLiteral("SELECT COUNT(*) FROM TYLOG"));
  const Esito e = Aggiorna();
  ASSERT_EQ(e.status, 0) << e.asked.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(e.asked.isEmpty());
  EXPECT_EQ(Flag(), QStringLiteral("1"));
  EXPECT_EQ(InactiveTriggers(), 0);

  // One start row, its values as written.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TYLOG")), logs + 1);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT SYLOGACTCOD || '|' || SYLOGAPPCOD || '|' || SYLOGAPPDESC FROM TYLOG "
                                  "WHERE SYLOGACTCOD = 'PdC2019'"))
                .toString(),
            QStringLiteral("PdC2019|ORU|Contabilità"));
  const QString start = Scalar(QStringLiteral("SELECT SYLOGDESC FROM TYLOG WHERE SYLOGACTCOD = 'PdC2019'")).toString();
  EXPECT_TRUE(start.startsWith(QStringLiteral("Client: ") + TfmMain::GetNomeComputer() + QStringLiteral(" User: ")))
      << start.toStdString();
  EXPECT_TRUE(
      start.endsWith(QStringLiteral(". Inserimento nuovo Piano dei Conti D.I. 129/2018 ") + TfmMain::GetVersioneFile()))
      << start.toStdString();

  // The old chart ends with 2018; the new one starts in 2019, locked.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVPRO_VOCIPROGETTI WHERE (DSTART IS NULL OR DSTART < "
                                 "'2019-01-01') AND (DEND IS NULL OR DEND > '2018-12-31')")),
            0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TAGG_AGGREGATI WHERE IAGGID BETWEEN 200001 AND 201006 AND "
                                 "ILOCKED = 1 AND DSTART = '2019-01-01' AND DEND IS NULL")),
            20);

  // Names with accents and quotes reach the database as the data file has them.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT SAGGDESCL FROM TAGG_AGGREGATI WHERE IAGGID = 201001")).toString(),
            QStringLiteral("Attività amministrativo-didattiche"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT SVPRODESCS FROM TVPRO_VOCIPROGETTI WHERE IVPROID = 201005")).toString(),
            QStringLiteral("Visite, viaggi e programmi di studio all'estero"));

  // The split: a new owner and group, the 2019 data moved, the institute copied.
  const int n = Scalar(QStringLiteral("SELECT IDWGID FROM TMOV_MOVIMENTI WHERE IMOVID = 2000000")).toInt();
  EXPECT_NE(n, 2000000);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT D.SDOWLDESC FROM TDWG_DATAOWNERGRP G JOIN TDOW_DATAOWNER D ON D.IDOWID "
                                  "= G.IDOWID WHERE G.IDWGID = %1")
                       .arg(n))
                .toString(),
            QStringLiteral("Contabilita' 2019 D.M. 44/2001"));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TOTGDWG O JOIN TDWG_DATAOWNERGRP G ON G.IDOWID = O.IDOWID "
                                 "WHERE G.IDWGID = %1")
                      .arg(n)),
            1);
  const int s = Scalar(QStringLiteral("SELECT ISPRISTID FROM TMOV_MOVIMENTI WHERE IMOVID = 2000000")).toInt();
  EXPECT_EQ(
      Scalar(QStringLiteral("SELECT IDWGID || '|' || SSPRISTIBAN FROM TSPRIST WHERE ISPRISTID = %1").arg(s)).toString(),
      QStringLiteral("%1|IT60X0542811101000000123456").arg(n));
  // The 2018 movement stays with the old group.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT IDWGID FROM TMOV_MOVIMENTI WHERE IMOVID = 2000001")).toInt(), 2000000);
  // The balance copied to the new institute, then recalculated: 1000 + 300 - 100.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT CAST(FCAICASSAATT AS INTEGER) FROM TCAI_CASSAIST WHERE ISPRISTID = %1 "
                                  "AND ICAIESERCIZIOFIN = 2019")
                       .arg(s))
                .toInt(),
            1200);
  // Parameters moved, and a copy back for the old group.
  EXPECT_EQ(
      Count(QStringLiteral("SELECT COUNT(*) FROM TPAMS_PARAMETRIMS WHERE IDWGID = %1 AND IBENID_RESP = 7").arg(n)), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TPAMS_PARAMETRIMS WHERE IDWGID = 2000000 AND "
                                 "IPAMSESERCIZIOFIN = 2019 AND IBENID_RESP = 7")),
            1);
  // The old group has its 2019 year row: the split's and no second one from the models.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TDWGANF WHERE IDWGID = 2000000 AND IANFID = 50")), 1);

  // The models: the general ones "00001", the first item's competence model
  // "00002" and its residual twin "00003".
  const QString codes =
      QStringLiteral("SELECT M.SMPRCOD FROM TMPR_MODPROGETTI M JOIN TVPRO_VOCIPROGETTI V ON V.IVPROID = M.IVPROID "
                     "WHERE M.IDWGID = 2000000 AND V.SVPROCOD = 'A0101' AND M.ICORID = %1");
  EXPECT_EQ(Scalar(codes.arg(1)).toString(), QStringLiteral("00002"));
  EXPECT_EQ(Scalar(codes.arg(2)).toString(), QStringLiteral("00003"));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TMPR_MODPROGETTI WHERE IDWGID = 2000000 AND IVPROID IS NULL "
                                 "AND SMPRCOD = '00001'")),
            2);
  // 17 competence item models (15 destinations, R98, Z01) with codes 00002 to
  // 00018, and 16 residual ones, each coded after its competence twin.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT SMPRCOD) FROM TMPR_MODPROGETTI WHERE IDWGID = 2000000 AND "
                                 "ICORID = 1 AND IVPROID IS NOT NULL AND SMPRCOD BETWEEN '00002' AND '00018'")),
            17);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TMPR_MODPROGETTI WHERE IDWGID = 2000000 AND ICORID = 2 AND "
                                 "IVPROID IS NOT NULL")),
            16);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT MAX(SMPRCOD) FROM TMPR_MODPROGETTI WHERE IDWGID = 2000000")).toString(),
            QStringLiteral("00019"));
  // The new destinations under their expense items.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT SVPRODESCS FROM TVPRO_VOCIPROGETTI WHERE SVPROCOD = 'G0401'")).toString(),
            QStringLiteral("G04 DESTINAZIONE 1"));
  // Every line has its variation row in its model's approval.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVOI_VOCIIMPORTI V JOIN TMPR_MODPROGETTI M ON M.IMPRID = "
                                 "V.IMPRID WHERE M.IDWGID = 2000000 AND NOT EXISTS (SELECT 1 FROM TVAR_VARIAZIONI "
                                 "R JOIN TAPR_APPPROGETTI A ON A.IAPRID = R.IAPRID WHERE R.IVOIID = V.IVOIID AND "
                                 "A.IMPRID = M.IMPRID)")),
            0);
  EXPECT_TRUE(Scalar(QStringLiteral("SELECT FIRST 1 BAPRTOTALIXML FROM TAPR_APPPROGETTI WHERE ITMOID = 2"))
                  .toString()
                  .contains(QStringLiteral("\r\n<TOTALI_OUT Totale_Nome=\"Totale spese progetto\"")));

  // The integrated chart is the system's, not the migration's: left as seeded,
  // and every new-chart row that names one of its codes names a row that is there.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TPCI_PIACONINTEG")), 748);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVPRO_VOCIPROGETTI V WHERE V.IVPROID >= 200001 AND "
                                 "V.IPCIID IS NOT NULL AND NOT EXISTS (SELECT 1 FROM TPCI_PIACONINTEG P WHERE "
                                 "P.IPCIID = V.IPCIID)")),
            0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TSCNT_SOTTOCONTI S WHERE S.ISCNTID >= 200001 AND "
                                 "S.IPCIID IS NOT NULL AND NOT EXISTS (SELECT 1 FROM TPCI_PIACONINTEG P WHERE "
                                 "P.IPCIID = S.IPCIID)")),
            0);

  // A second start finds the flag "1" and runs only the final statements.
  Sql(QStringLiteral("ALTER TRIGGER GAUMOV_CAIGRN INACTIVE"));
  Sql(QStringLiteral("UPDATE TCAI_CASSAIST SET FCAICASSAATT = 0"));
  const int models = Count(QStringLiteral("SELECT COUNT(*) FROM TMPR_MODPROGETTI"));
  const Esito again = Aggiorna();
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.elenco, 0);
  EXPECT_EQ(InactiveTriggers(), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TMPR_MODPROGETTI")), models);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TYLOG")), logs + 1);
  EXPECT_EQ(
      Scalar(QStringLiteral("SELECT CAST(FCAICASSAATT AS INTEGER) FROM TCAI_CASSAIST WHERE ISPRISTID = %1").arg(s))
          .toInt(),
      1200);
}

// A statement refused half-way through phase 2: all of phase 2 undone, the
// error row names the statement's place, the triggers are on again and the flag
// is given back, so that the next run migrates.
TEST_F(VentrolMigrazioneTest, AFailureInPhaseTwoUndoesItAndGivesTheFlagBack) {
  AddGruppo({2000000, true, true, false, false});
  // The 12th statement closes the old items: a rule of the database refuses it.
  Sql(QStringLiteral("CREATE TRIGGER TVENTROL_RIFIUTA FOR TVPRO_VOCIPROGETTI BEFORE UPDATE AS BEGIN "
                     "EXCEPTION EYERRORE 'Voce bloccata dall''ufficio'; END"));
  const int logs = Count(QStringLiteral("SELECT COUNT(*) FROM TYLOG"));
  const int groups = Count(QStringLiteral("SELECT COUNT(*) FROM TDWG_DATAOWNERGRP"));
  const Esito e = Aggiorna();
  EXPECT_EQ(e.status, 1);
  EXPECT_NE(e.label, QStringLiteral("Aggiornamento terminato."));
  ASSERT_EQ(e.asked.size(), 1);
  EXPECT_TRUE(e.asked.first().startsWith(QStringLiteral("Errore: "))) << e.asked.first().toStdString();
  EXPECT_TRUE(e.asked.first().contains(QStringLiteral("Voce bloccata dall'ufficio")));
  EXPECT_TRUE(e.asked.first().endsWith(QStringLiteral(
      "UPDATE TVPRO_VOCIPROGETTI SET DEND = DATE '2018-12-31' WHERE DEND IS NULL OR DEND > DATE '2018-12-31'")))
      << e.asked.first().toStdString();

  // The start row and the error row, which says where the run stopped.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TYLOG WHERE SYLOGACTCOD = 'PdC2019'")), 2);
  const QString error = Scalar(QStringLiteral("SELECT SYLOGDESC FROM TYLOG WHERE SYLOGACTCOD = 'PdC2019' AND "
                                              "SYLOGDESC CONTAINING 'Errore'"))
                            .toString();
  EXPECT_TRUE(error.contains(QStringLiteral("Voce bloccata dall'ufficio"))) << error.toStdString();
  EXPECT_TRUE(error.endsWith(QStringLiteral(" query 12 su %1").arg(e.elenco))) << error.toStdString();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TYLOG")), logs + 2);

  // Phase 2 undone: no new chart, no new group, the old chart still open.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TAGG_AGGREGATI WHERE IAGGID >= 200001 AND IAGGID < 1000000")),
            0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TAGG_AGGREGATI WHERE DEND = '2018-12-31'")), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TDWG_DATAOWNERGRP")), groups);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT IDWGID FROM TMOV_MOVIMENTI WHERE IMOVID = 2000000")).toInt(), 2000000);
  EXPECT_EQ(InactiveTriggers(), 0);
  EXPECT_EQ(Flag(), QString());

  // Once the rule is gone the next run migrates.
  Sql(QStringLiteral("DROP TRIGGER TVENTROL_RIFIUTA"));
  const Esito next = Aggiorna();
  EXPECT_EQ(next.status, 0) << next.asked.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(Flag(), QStringLiteral("1"));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TAGG_AGGREGATI WHERE IAGGID = 200001")), 1);
}

// A data file that is missing, whose set does not hold what it declares or
// that does not say whether it is complete: the message names the file and
// what is wrong, and the database is not touched.
// The revenue items and sub-accounts take their integrated-chart row by its code
// when their statement runs: a code the seeded chart does not hold, or holds
// twice, would leave the row without it or stop the migration half-way.
TEST_F(VentrolMigrazioneTest, EveryIntegratedCodeOfTheDataFileNamesOneSeededRow) {
  QFile in(TVentrolDati::FileIncorporato());
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(in.readAll());
  const QRegularExpression code(QStringLiteral("'([EU]\\.\\d\\.\\d\\d\\.\\d\\d\\.\\d\\d\\.\\d\\d\\d)'"));
  for (auto it = code.globalMatch(text); it.hasNext();) {
    const QString c = it.next().captured(1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TPCI_PIACONINTEG WHERE SPCICODICE = '%1'").arg(c)), 1)
        << c.toStdString();
  }
  // The chart those codes come from is in place with the system.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TPCI_PIACONINTEG P WHERE P.SPCICODICE_P IS NULL OR EXISTS "
                                 "(SELECT 1 FROM TPCI_PIACONINTEG Q WHERE Q.SPCICODICE = P.SPCICODICE_P)")),
            748);
}

TEST_F(VentrolMigrazioneTest, ADamagedDataFileTouchesNothing) {
  QFile in(TVentrolDati::FileIncorporato());
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(in.readAll());
  const QString damaged = m_dir.filePath(QStringLiteral("istruzioni.sql"));
  {
    QFile out(damaged);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QString(text).replace(QStringLiteral("@insieme 5 14"), QStringLiteral("@insieme 5 15")).toUtf8());
  }
  const QString undeclared = m_dir.filePath(QStringLiteral("senza_completo.sql"));
  {
    QFile out(undeclared);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QString(text).replace(QStringLiteral("\n@completo no\n"), QStringLiteral("\n")).toUtf8());
  }
  const struct {
    QString file;
    QString said;
  } cases[] = {
      {damaged, QStringLiteral("Il file delle istruzioni \"%1\" non è valido: l'insieme 5 contiene 14 istruzioni "
                               "invece di 15.")
                    .arg(damaged)},
      {undeclared, QStringLiteral("Il file delle istruzioni \"%1\" non è valido: manca la riga \"@completo si\" o "
                                  "\"@completo no\".")
                       .arg(undeclared)},
      {m_dir.filePath(QStringLiteral("manca.sql")),
       QStringLiteral("Il file delle istruzioni \"%1\" non si può leggere.")
           .arg(m_dir.filePath(QStringLiteral("manca.sql")))},
  };
  const int logs = Count(QStringLiteral("SELECT COUNT(*) FROM TYLOG"));
  for (const auto &c : cases) {
    const Esito e = Aggiorna(c.file);
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.asked, QStringList{c.said});
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TYLOG")), logs);
    EXPECT_EQ(Flag(), QString());
  }
}

// The file built into the program does not hold the whole chart and says so: a
// database migrated from it would keep a partial chart for good, since a
// migrated database is not migrated again. The run is refused before the
// database is opened: the flag as found (no row, or given back by a failed
// run), no log row, the old chart, groups and triggers as they were.
TEST_F(VentrolMigrazioneTest, ThePartialBuiltInChartIsRefusedAndChangesNothing) {
  const QStringList tables = {QStringLiteral("TYXAR_XMLARCHIVIO"), QStringLiteral("TYLOG"),
                              QStringLiteral("TAGG_AGGREGATI"),    QStringLiteral("TVPRO_VOCIPROGETTI"),
                              QStringLiteral("TSVO_SOTTOVOCI"),    QStringLiteral("TTIM_TIPOIMPORTI"),
                              QStringLiteral("TDWG_DATAOWNERGRP"), QStringLiteral("TDOW_DATAOWNER"),
                              QStringLiteral("TMOV_MOVIMENTI"),    QStringLiteral("TSPRIST"),
                              QStringLiteral("TCAI_CASSAIST"),     QStringLiteral("TMPR_MODPROGETTI"),
                              QStringLiteral("TAPR_APPPROGETTI"),  QStringLiteral("TPAMS_PARAMETRIMS")};
  const auto rows = [&](const QString &sql) {
    TZqQuery q;
    q.SetSQL(sql);
    q.Exec();
    QStringList lines;
    const int n = q.Raw().record().count();
    while (q.Next()) {
      QStringList values;
      for (int i = 0; i < n; ++i)
        values << (q.Value(i).isNull() ? QStringLiteral("<null>") : q.Value(i).toString());
      lines << values.join(QLatin1Char('|'));
    }
    lines.sort();
    return lines;
  };
  const auto fingerprint = [&] {
    QMap<QString, QStringList> out;
    for (const QString &t : tables)
      out.insert(t, rows(QStringLiteral("SELECT * FROM %1").arg(t)));
    out.insert(QStringLiteral("flag"), rows(QStringLiteral("SELECT BYXARXMLFILE, IYXARRELEASE FROM "
                                                           "TYXAR_XMLARCHIVIO WHERE IYXARID = 5020")));
    out.insert(QStringLiteral("triggers"), rows(QStringLiteral("SELECT RDB$TRIGGER_NAME, RDB$TRIGGER_INACTIVE FROM "
                                                               "RDB$TRIGGERS WHERE RDB$SYSTEM_FLAG = 0")));
    return out;
  };
  for (bool flagRow : {false, true}) {
    SCOPED_TRACE(flagRow ? "flag row given back by a failed run" : "no flag row");
    TearDown();
    SetUp();
    AddGruppo({2000000, true, true, true, false});
    if (flagRow)
      Sql(QStringLiteral("INSERT INTO TYXAR_XMLARCHIVIO (IYXARID, BYXARXMLFILE) VALUES (5020, NULL)"));
    const QMap<QString, QStringList> before = fingerprint();
    ASSERT_EQ(before.value(QStringLiteral("flag")).size(), flagRow ? 1 : 0);
    const Esito e = Aggiorna(TVentrolDati::FileIncorporato());
    EXPECT_EQ(e.status, 1);
    // What to do is said: whom to ask for the whole chart, and how to give it
    // to the program for this database.
    EXPECT_EQ(e.asked, QStringList{QStringLiteral("Il piano dei conti 2019 disponibile è incompleto: aggiornamento "
                                                  "non eseguito. Nessuna modifica è stata fatta al database.\r\n"
                                                  "Richiedere all'assistenza del programma il file completo del "
                                                  "Piano dei Conti D.I. 129/2018 e avviare di nuovo l'aggiornamento "
                                                  "indicandolo:\r\nVentrol --piano <file> \"%1\"")
                                       .arg(DatabaseName())});
    EXPECT_EQ(e.label, QStringLiteral("Aggiornamento non riuscito: il Piano dei Conti non è stato aggiornato."));
    EXPECT_EQ(e.elenco, 0);
    const QMap<QString, QStringList> after = fingerprint();
    for (auto it = before.cbegin(); it != before.cend(); ++it)
      EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(Flag(), QString());
  }
}

} // namespace

namespace {

// The wait window as the run drives it: its bars and the steps taken on each,
// and a stop pressed at a chosen step.
class RecordingWait : public TZqWait {
public:
  QList<int> maxima;
  QList<int> steps;
  QString title;
  QStringList operations;
  int stopAt = 0;
  void SetTitolo(const QString &t) override {
    title = t;
    TZqWait::SetTitolo(t);
  }
  void SetOperazione(const QString &o) override {
    operations << o;
    TZqWait::SetOperazione(o);
  }
  void InitProgressBar(int maximum) override {
    maxima << maximum;
    steps << 0;
    TZqWait::InitProgressBar(maximum);
  }
  void StepProgressBar() override {
    ++steps.last();
    if (stopAt && ++m_total == stopAt)
      RequestStop();
    TZqWait::StepProgressBar();
  }

private:
  int m_total = 0;
};

TEST_F(VentrolMigrazioneTest, TheWaitWindowShowsEachStepAndItsStopUndoesTheRun) {
  AddGruppo({2000000, true, true, false, false});
  {
    RecordingWait wait;
    zqSetWait(&wait);
    const Esito e = Aggiorna();
    zqSetWait(nullptr);
    EXPECT_EQ(e.status, 0);
    EXPECT_EQ(wait.title, QStringLiteral("Aggiornamento Piano dei Conti D.I. 129 / 2018"));
    EXPECT_EQ(wait.operations, (QStringList{QStringLiteral("Preparazione 1/2"), QStringLiteral("Esecuzione 2/2")}));
    // 24 preparation steps; then one for each statement run: phases 1 and 2
    // (all but the last nine) and the final nine.
    EXPECT_EQ(wait.maxima, (QList<int>{24, e.elenco}));
    EXPECT_EQ(wait.steps, (QList<int>{24, e.elenco}));
  }
  // On a fresh database, the stop pressed during phase 2: a failure like any other.
  TearDown();
  SetUp();
  AddGruppo({2000000, true, true, false, false});
  RecordingWait wait;
  wait.stopAt = 24 + 40;
  zqSetWait(&wait);
  const Esito e = Aggiorna();
  zqSetWait(nullptr);
  EXPECT_EQ(e.status, 1);
  ASSERT_EQ(e.asked.size(), 1);
  EXPECT_TRUE(e.asked.first().startsWith(QStringLiteral("Errore: "))) << e.asked.first().toStdString();
  EXPECT_EQ(Flag(), QString());
  EXPECT_EQ(InactiveTriggers(), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TAGG_AGGREGATI WHERE IAGGID = 200001")), 0);
  EXPECT_TRUE(Scalar(QStringLiteral("SELECT SYLOGDESC FROM TYLOG WHERE SYLOGDESC CONTAINING 'Errore'"))
                  .toString()
                  .endsWith(QStringLiteral(" query 40 su %1").arg(e.elenco)));
}

} // namespace

namespace {

// A flag "0" left by a run whose attachment is gone (the program killed) no
// longer holds the next start; one whose run is still connected does.
TEST_F(VentrolMigrazioneTest, AFlagLeftByARunThatNoLongerExistsDoesNotHoldTheNextStart) {
  for (bool alive : {true, false}) {
    SCOPED_TRACE(alive ? "the other run still connected" : "the other run gone");
    TearDown();
    SetUp();
    auto other = std::make_unique<TZqConnection>();
    other->Open(DatabaseName(), paveno::test::DbUser(), paveno::test::DbPassword());
    // The other desk's run as its first statement leaves it.
    other->ExecSql(QStringLiteral("UPDATE OR INSERT INTO TYXAR_XMLARCHIVIO (IYXARID, BYXARXMLFILE, IYXARRELEASE) "
                                  "VALUES (5020, '0', CURRENT_CONNECTION) MATCHING (IYXARID)"));
    if (!alive)
      other.reset();
    Conn().Close();
    int status = -1;
    QStringList asked;
    {
      TfmMain form(ArgomentiCompleti(m_dir.path(), DatabaseName()));
      form.show();
      TZqMessageScript script;
      script.Answer(IDABORT);
      form.buEsegui->click();
      status = form.ExitStatus();
      asked = script.Asked();
    }
    other.reset();
    Reopen();
    if (alive) {
      EXPECT_EQ(status, 1);
      ASSERT_EQ(asked.size(), 1);
      EXPECT_TRUE(asked.first().startsWith(QStringLiteral("Prima di avviare il programma")));
      EXPECT_EQ(Flag(), QStringLiteral("0"));
    } else {
      EXPECT_EQ(status, 0);
      EXPECT_TRUE(asked.isEmpty()) << asked.join(QLatin1Char('|')).toStdString();
      EXPECT_EQ(Flag(), QStringLiteral("1"));
    }
  }
}

} // namespace

} // namespace ventrol_migrazione_test

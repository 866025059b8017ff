// The service statement ("Dichiarazione dei servizi") of 500 people with 12
// registrations of basic pay each: every registration with three pay items
// and two service periods. Our path is the certification module building each
// person's registrations, items, periods and notes as the renderer reaches the
// person, and the layout rendered to PDF; the bare minimum is one joined
// SELECT of the same registrations, items and periods, read row by row, in the
// same run. Prints the ratio.
#include "BenchSupport.h"
#include "ZqConnection.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqRptDataSetSource.h"
#include "ZqRptEngine.h"
#include "ZqTransaction.h"
#include "ZunUUtil.h"
#include "zunMRptCert.h"

#include <QApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kPersone = 500;
constexpr int kMesi = 12;
constexpr int kBase = 6000000; // first id of every row made here
constexpr int kCotStipendio = 10001;
TZqConnection *conn = nullptr;
int g_pagine = 0;
int g_righe = 0;

void creaDati() {
  // People, their payroll records, and per month a registration with its items and periods.
  bench::InsertPeople(
      *conn, kPersone, kBase, QStringLiteral("DECLARE M INTEGER; DECLARE ID INTEGER; DECLARE R INTEGER;"),
      QStringLiteral(
          "INSERT INTO TACOM_COMPENSI (IACOMID, IANAPERID, IANFID, IDWGID, ISTABID, IREPAID) "
          "VALUES (:ID, :ID, 56, 1000000, 1, 1 + MOD(:I, 21)); "
          "M = 1; WHILE (M <= %1) DO BEGIN R = :ID + :M * 10; "
          "INSERT INTO TREGS_REGISTROSTIP (IREGSID, IDWGID, IACOMID, IANFID, IMESID, ICOTID, IREGSGRUPPO, "
          "LREGSCALCOLATA, LREGSLIQDAALTRI, FREGSTOTALELORDO, FREGSTOTALENETTO, DREGSDAL, DREGSAL, BREGSNOTE) "
          "VALUES (:R, 1000000, :ID, 56, :M, %2, 1, 1, 0, 2000, 1500, DATEADD(:M - 1 MONTH TO DATE '2025-01-01'), "
          "DATEADD(-1 DAY TO DATEADD(:M MONTH TO DATE '2025-01-01')), IIF(:M = 6, 'Supplenza breve', NULL)); "
          "INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IREGSID, ICOMRID, FVACRLORDO, FVACRGIORNIFERIE) "
          "VALUES (:R + 1, :R, 10001, 1500, 0); "
          "INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IREGSID, ICOMRID, FVACRLORDO, FVACRGIORNIFERIE) "
          "VALUES (:R + 2, :R, 10011, 125, 0); "
          "INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IREGSID, ICOMRID, FVACRLORDO, FVACRGIORNIFERIE) "
          "VALUES (:R + 3, :R, 10015, 40, 2); "
          "INSERT INTO TVAPE_PERIODIVAR (IVAPEID, IREGSID, IQARID, DVAPEDAL, DVAPEAL, IVAPEGIORNI, IVAPEOREPREVISTE, "
          "IVAPEORESERVIZIO, LVAPECATTEDRA, IVAPEOREECCEDENTI, IVAPEOREECCNC) VALUES (:R + 4, :R, 3, "
          "DATEADD(:M - 1 MONTH TO DATE '2025-01-01'), DATEADD(:M - 1 MONTH TO DATE '2025-01-15'), 15, 18, 0, 1, 0, "
          "0); "
          "INSERT INTO TVAPE_PERIODIVAR (IVAPEID, IREGSID, IQARID, DVAPEDAL, DVAPEAL, IVAPEGIORNI, IVAPEOREPREVISTE, "
          "IVAPEORESERVIZIO, LVAPECATTEDRA, IVAPEOREECCEDENTI, IVAPEOREECCNC) VALUES (:R + 5, :R, 3, "
          "DATEADD(:M - 1 MONTH TO DATE '2025-01-16'), DATEADD(-1 DAY TO DATEADD(:M MONTH TO DATE '2025-01-01')), "
          "15, 18, 540, 0, 0, 0); "
          "M = M + 1; END ")
          .arg(kMesi)
          .arg(kCotStipendio));
}

// The module's path: the people of the year, each person's statement built as
// the renderer reaches the person, the layout written to PDF.
void BM_Dichiarazione(benchmark::State &state) {
  const TZqRptLayout layout = bench::ReportLayout(11207);
  QTemporaryDir dir;
  for (auto _ : state) {
    TdmZunRptCert dm;
    dm.NomeReport = QStringLiteral("xrfEPre");
    dm.CreaParametri();
    dm.cdsParametri->Post();
    TZqQuery elenco;
    TZunUtil::LoadSql(QStringLiteral("QRY_EPRE_ELE"), elenco, 0, QStringLiteral("EXECUTE"));
    elenco.SetParam(QStringLiteral("IANFID"), 56);
    elenco.SetParam(QStringLiteral("IDWGID"), 1000000);
    elenco.SetParam(QStringLiteral("ICOTFONDAMENTALE"), 1);
    TZqClientDataSet &persone = *dm.cdsEPreEle;
    bench::OpenList(elenco, persone, QStringLiteral("SANACOGNOME;SANANOME"));
    // The first person's statement is built before the layout binds its fields, as the selection's copy does.
    persone.First();
    TZqRptClientDataSource master(dm.cdsEPreEle), regs(dm.cdsEPre), periodi(dm.cdsEPrePeriodi), note(dm.cdsEpreNote),
        parametri(dm.cdsParametri);
    TZqRptEngine engine(layout);
    engine.AddDataSource(QStringLiteral("xrfEPre"), &master);
    engine.AddDataSource(QStringLiteral("frdEPre"), &regs);
    engine.AddDataSource(QStringLiteral("frdEPrePeriodi"), &periodi);
    engine.AddDataSource(QStringLiteral("freEpreNote"), &note);
    engine.AddDataSource(QStringLiteral("frdCertParametri"), &parametri);
    TZqRptPdfSink pdf(dir.filePath(QStringLiteral("servizi.pdf")));
    g_pagine = engine.Run(pdf);
  }
  state.counters["pages"] = g_pagine;
}

// The same registrations with their items and periods in one joined SELECT.
void BM_Bare(benchmark::State &state) {
  for (auto _ : state) {
    QSqlQuery q(conn->Db());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral(
            "SELECT ANACAG.SANACAGCODE, ANA.SANACOGNOME, ANA.SANANOME, ANA.SANACODFISCALE, REGS.IREGSID, "
            "REGS.IMESID, MES.SMESLDESC, COT.ICOTUSERCODE, REGS.DREGSDAL, REGS.DREGSAL, REGS.BREGSNOTE, "
            "VACR.ICOMRID, VACR.FVACRLORDO, VACR.FVACRGIORNIFERIE, VAPE.DVAPEDAL, VAPE.DVAPEAL, VAPE.IVAPEGIORNI, "
            "VAPE.IVAPEOREPREVISTE, VAPE.IVAPEORESERVIZIO, QAR.IQARZELMOCODE "
            "FROM TREGS_REGISTROSTIP REGS "
            "JOIN TCOT_TIPOCOMP COT ON COT.ICOTID = REGS.ICOTID "
            "JOIN TMES_MESI MES ON MES.IMESID = REGS.IMESID "
            "JOIN TACOM_COMPENSI ACOM ON ACOM.IACOMID = REGS.IACOMID "
            "JOIN TANAPER_PERSONALE ANAPER ON ANAPER.IANAPERID = ACOM.IANAPERID "
            "JOIN TANACAG ANACAG ON ANACAG.IANACAGID = ANAPER.IANACAGID "
            "JOIN TANA_ANAGRAFICHE ANA ON ANA.IANAID = ANAPER.IANAID "
            "LEFT JOIN TVACR_VARCOMPRIGHE VACR ON VACR.IREGSID = REGS.IREGSID "
            "LEFT JOIN TVAPE_PERIODIVAR VAPE ON VAPE.IREGSID = REGS.IREGSID "
            "LEFT JOIN TQAR_QUALIFICHE QAR ON QAR.IQARID = VAPE.IQARID "
            "WHERE REGS.IANFID = 56 AND REGS.IDWGID = 1000000 AND COT.ICOTFONDAMENTALE = 1 "
            "ORDER BY ANA.SANACOGNOME, ANA.SANANOME, REGS.IMESID, VAPE.DVAPEDAL")))
      bench::Fail(q.lastError().text());
    int rows = 0;
    while (q.next()) {
      for (int i = 0; i < 20; ++i)
        benchmark::DoNotOptimize(q.value(i));
      ++rows;
    }
    g_righe = rows;
  }
  state.counters["rows"] = g_righe;
}

} // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return bench::RunOnDemoSchool(
      argc, argv, conn,
      {QStringLiteral("Building the demo database, %1 people with %2 registrations each...").arg(kPersone).arg(kMesi),
       creaDati, "service_statement/module_to_pdf", BM_Dichiarazione, "service_statement/bare_select", BM_Bare, 1,
       [](const bench::RunTimes &t) {
         std::printf("\n%d people x %d registrations, %d pages, %d joined rows: statement %.1f ms, bare SELECT "
                     "%.1f ms\n",
                     kPersone, kMesi, g_pagine, g_righe, t.ours, t.bare);
       },
       "statement", "bare SELECT", "", nullptr, 0, nullptr, 3});
}

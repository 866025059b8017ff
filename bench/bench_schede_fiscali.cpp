// The tax and contribution cards ("Scheda fiscale e contributiva") of 1,000
// people, each with 12 registrations of basic pay and 6 registered accessory
// variations, every one with its withholding lines. Our path is the payslip
// module building each person's cards as the renderer reaches the person,
// and the layout written to PDF; the bare minimum reads the same rows with
// plain QSqlQuery statements and paints the same texts with a bare QPainter,
// one page per person, in the same run. Prints the ratio of CPU times.
#include "BenchSupport.h"
#include "ZqConnection.h"
#include "ZqCurrency.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqRptDataSetSource.h"
#include "ZqRptEngine.h"
#include "ZqRptFR.h"
#include "ZqTransaction.h"
#include "ZunUUtil.h"
#include "mevUUtil.h"
#include "zunMCedolini.h"
#include "zunUCalcoliAnno.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// 1,000 people; PAVENO_BENCH_PERSONE gives fewer for a quick look.
int kPersone = 1000;
constexpr int kBase = 7000000; // first id of every row made here
constexpr int kCotStipendio = 10001;
constexpr int kCotFis = 101;
TZqConnection *conn = nullptr;
int g_pagine = 0;
int g_righe = 0;

void creaDati() {
  bench::InsertPeople(
      *conn, kPersone, kBase,
      QStringLiteral("DECLARE M INTEGER; DECLARE ID INTEGER; DECLARE R INTEGER; DECLARE V INTEGER;"),
      QStringLiteral(
          "INSERT INTO TACOM_COMPENSI (IACOMID, IANAPERID, IANFID, IDWGID, ISTABID, IREPAID, FACOMALIQUOTAMAX) "
          "VALUES (:ID, :ID, 56, 1000000, 1, 1 + MOD(:I, 21), 43); "
          "M = 1; WHILE (M <= 12) DO BEGIN R = :ID + :M * 20; "
          "INSERT INTO TREGS_REGISTROSTIP (IREGSID, IDWGID, IACOMID, IANFID, IMESID, ICOTID, IREGSGRUPPO, "
          "IREGSRIRPID, LREGSCALCOLATA, LREGSLIQDAALTRI, FREGSTOTALELORDO, FREGSTOTALENETTO, IREGSGIORNI) "
          "VALUES (:R, 1000000, :ID, 56, :M, %1, 1, 1, 1, 0, 2000, 1304.48, 30); "
          "INSERT INTO TVARR_VARRITENUTE (IVARRID, IREGSID, IRICEID, FVARRIMPONIBILEDIP, FVARRIMPONIBILEAMM, "
          "FVARRRITDIP, FVARRRITAMM, FVARRALIQUOTADIP, FVARRALIQUOTAAMM) VALUES (:R + 1, :R, 1, 0, 2000, 0, 170, 0, "
          "8.5); "
          "INSERT INTO TVARR_VARRITENUTE (IVARRID, IREGSID, IRICEID, FVARRIMPONIBILEDIP, FVARRIMPONIBILEAMM, "
          "FVARRRITDIP, FVARRRITAMM, FVARRALIQUOTADIP, FVARRALIQUOTAAMM) "
          "VALUES (:R + 2, :R, 2, 2000, 2000, 176, 484, 8.8, 24.2); "
          "INSERT INTO TVARR_VARRITENUTE (IVARRID, IREGSID, IRICEID, FVARRIMPONIBILEDIP, FVARRRITDIP, "
          "FVARRDETRAZIONI, FVARRALIQUOTADIP) VALUES (:R + 3, :R, 7, 1824, 419.52, 100, 23); "
          "IF (M <= 6) THEN BEGIN V = :R + 10; "
          "INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, IREGSID, IVARMRIRPID, "
          "LVARMPREPARATA, FVARMTOTALELORDO, FVARMTOTALENETTO) VALUES (:V, :ID, 56, :M, %2, :R, 3, 1, 500, 258.92); "
          "INSERT INTO TVARR_VARRITENUTE (IVARRID, IVARMID, IRICEID, FVARRIMPONIBILEDIP, FVARRIMPONIBILEAMM, "
          "FVARRRITDIP, FVARRRITAMM, FVARRALIQUOTADIP, FVARRALIQUOTAAMM) "
          "VALUES (:V + 1, :V, 2, 500, 500, 44, 121, 8.8, 24.2); "
          "INSERT INTO TVARR_VARRITENUTE (IVARRID, IVARMID, IRICEID, FVARRIMPONIBILEDIP, FVARRRITDIP, "
          "FVARRALIQUOTADIP) VALUES (:V + 2, :V, 11, 454.25, 195.33, 43); "
          "END "
          "M = M + 1; END ")
          .arg(kCotStipendio)
          .arg(kCotFis));
  // The indexes' statistics as an archive in use has them (a restore or the
  // engine's own sweep computes them): left as they were on the empty tables,
  // the optimiser would walk every registration of the compensation type for
  // each person, on both sides.
  TZqTransaction st(conn);
  st.Start();
  conn->ExecSql(QStringLiteral(
      "EXECUTE BLOCK AS DECLARE N VARCHAR(63); BEGIN FOR SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES "
      "WHERE RDB$RELATION_NAME IN ('TREGS_REGISTROSTIP', 'TVARM_VARIAZIONI', 'TVARR_VARRITENUTE', 'TACOM_COMPENSI', "
      "'TANAPER_PERSONALE', 'TANACAG', 'TANA_ANAGRAFICHE') INTO :N DO EXECUTE STATEMENT 'SET STATISTICS INDEX ' || :N; "
      "END"));
  st.Commit();
}

// The module's path: the people of the year, each person's cards built as the
// renderer reaches the person, the layout written to PDF.
void BM_Schede(benchmark::State &state) {
  const TZqRptLayout layout = bench::ReportLayout(11064);
  QTemporaryDir dir;
  for (auto _ : state) {
    TdmZunCedolini dm;
    dm.NomeReport = QStringLiteral("xfrScF");
    TZqClientDataSet &par = *dm.cdsScfPar;
    par.Close();
    par.ClearFieldDefs();
    par.AddFieldDef(QStringLiteral("Scheda_Fiscale"), TZqFieldType::Boolean);
    par.AddFieldDef(QStringLiteral("Scheda_Contributiva"), TZqFieldType::Boolean);
    par.CreateDataSet();
    par.Append();
    par.FieldByName(QStringLiteral("Scheda_Fiscale"))->SetAsBoolean(true);
    par.FieldByName(QStringLiteral("Scheda_Contributiva"))->SetAsBoolean(true);
    par.Post();
    TZqQuery elenco;
    TZunUtil::LoadSql(QStringLiteral("QRY_SCF_ELE"), elenco, 0, QStringLiteral("EXECUTE"));
    elenco.SetParam(QStringLiteral("IANFID"), 56);
    elenco.SetParam(QStringLiteral("IDWGID"), 1000000);
    TZqClientDataSet &persone = *dm.cdsScF;
    bench::OpenList(elenco, persone);
    // The first person's cards are built before the layout binds its fields, as the selection's copy does.
    persone.First();
    std::vector<std::unique_ptr<TZqRptClientDataSource>> sorgenti;
    TZqRptEngine engine(layout);
    for (const QString &name : TZqRptEngine::DataSetNames(layout)) {
      auto *report = dm.findChild<TZqfrDBDataSet *>(name, Qt::FindDirectChildrenOnly);
      if (!report || !report->DataSet)
        bench::Fail(QStringLiteral("Dataset %1 del layout non trovato").arg(name));
      sorgenti.push_back(std::make_unique<TZqRptClientDataSource>(report->DataSet));
      engine.AddDataSource(name, sorgenti.back().get());
    }
    TZqRptPdfSink pdf(dir.filePath(QStringLiteral("schede.pdf")));
    g_pagine = engine.Run(pdf);
  }
  state.counters["pages"] = g_pagine;
}

// The same rows read with bare statements, prepared once and run in one
// transaction, and their texts painted one page per person: the person with
// category, residence and region; each registration and each accessory
// variation with its month, compensation and withholding lines (employee and
// employer side: the tax card's and the contribution card's figures), its
// deductions and advances; the service periods and absences that give the
// days for tax; the year-end adjustment. Left out: computing the figures
// from the lines (brackets, summary, taxable of each contribution), the
// column headings and the page count of "Pagina x di y", for which the
// layout is rendered twice.
void BM_Bare(benchmark::State &state) {
  QTemporaryDir dir;
  for (auto _ : state) {
    if (!conn->Db().transaction())
      bench::Fail(conn->Db().lastError().text());
    QSqlQuery persone(conn->Db()), fond(conn->Db()), acc(conn->Db()), cong(conn->Db()), periodi(conn->Db());
    for (QSqlQuery *q : {&persone, &fond, &acc, &cong, &periodi})
      q->setForwardOnly(true);
    if (!persone.exec(QStringLiteral(
            "SELECT ACOM.IACOMID, ANACAG.SANACAGCODE, ANA.SANACOGNOME, ANA.SANANOME, ANA.SANACODFISCALE, "
            "CAL.SCALSDESC, REPA.SREPADESCRIZIONE, COM.SCOMDESC "
            "FROM TACOM_COMPENSI ACOM JOIN TANAPER_PERSONALE ANAPER ON ANAPER.IANAPERID = ACOM.IANAPERID "
            "JOIN TANACAG ANACAG ON ANACAG.IANACAGID = ANAPER.IANACAGID "
            "JOIN TANA_ANAGRAFICHE ANA ON ANA.IANAID = ANAPER.IANAID "
            "LEFT JOIN TCAL_CATEGORIE CAL ON CAL.ICALID = ACOM.ICALID "
            "LEFT JOIN TREPA_REGPROVAUTON REPA ON REPA.IREPAID = ACOM.IREPAID "
            "LEFT JOIN TABT_INDIRIZZI ABT ON ABT.IANAID = ANA.IANAID AND ABT.ILOCID = 2 "
            "LEFT JOIN TSRPC SRPC ON SRPC.ISRPCID = ABT.ISRPCID LEFT JOIN TCOM_COMUNI COM ON COM.ICOMID = SRPC.ICOMID "
            "WHERE ACOM.IANFID = 56 AND ANAPER.IDWGID = 1000000 AND EXISTS (SELECT 1 FROM TREGS_REGISTROSTIP REGS "
            "WHERE REGS.IACOMID = ACOM.IACOMID) ORDER BY ANACAG.SANACAGCODE")))
      bench::Fail(persone.lastError().text());
    if (!fond.prepare(QStringLiteral(
            "SELECT REGS.IREGSID, MES.SMESLDESC, COT.SCOTSDESC, REGS.FREGSTOTALELORDO, REGS.FREGSTOTALENETTO, "
            "VARR.IRICEID, VARR.FVARRIMPONIBILEDIP, VARR.FVARRRITDIP, VARR.FVARRIMPONIBILEAMM, VARR.FVARRRITAMM, "
            "VARR.FVARRDETRAZIONI, (SELECT SUM(ADET.FADETIMPDEDUZIONE1) FROM TADET_ANADETRAZ ADET "
            "WHERE ADET.IREGSID = REGS.IREGSID AND ADET.IVARMID IS NULL) "
            "FROM TREGS_REGISTROSTIP REGS JOIN TMES_MESI MES ON MES.IMESID = REGS.IMESID "
            "JOIN TCOT_TIPOCOMP COT ON COT.ICOTID = REGS.ICOTID "
            "JOIN TVARR_VARRITENUTE VARR ON VARR.IREGSID = REGS.IREGSID WHERE REGS.IACOMID = ? "
            "ORDER BY REGS.IMESID, REGS.IREGSID, VARR.IRICEID")) ||
        !acc.prepare(QStringLiteral(
            "SELECT VARM.IVARMID, MES.SMESLDESC, COT.SCOTSDESC, VARM.FVARMTOTALELORDO, VARM.FVARMTOTALENETTO, "
            "VARR.IRICEID, VARR.FVARRIMPONIBILEDIP, VARR.FVARRRITDIP, VARR.FVARRIMPONIBILEAMM, VARR.FVARRRITAMM, "
            "VARR.FVARRDETRAZIONI, (SELECT SUM(ACCO.FACCONTO) FROM TACCO_ACCONTI ACCO WHERE ACCO.IVARMID = "
            "VARM.IVARMID) "
            "FROM TVARM_VARIAZIONI VARM JOIN TMES_MESI MES ON MES.IMESID = VARM.IMESID "
            "JOIN TCOT_TIPOCOMP COT ON COT.ICOTID = VARM.ICOTID "
            "JOIN TVARR_VARRITENUTE VARR ON VARR.IVARMID = VARM.IVARMID WHERE VARM.IACOMID = ? "
            "AND VARM.IREGSID IS NOT NULL ORDER BY VARM.IMESID, VARM.IVARMID, VARR.IRICEID")) ||
        !cong.prepare(QStringLiteral(
            "SELECT CONG.FCONGUAGLIO, CONG.FCONGUAGLIOADDCOM, CONG.FCONGUAGLIOADDREG, CONG.FCONGIMPDEDUZIONE1, "
            "CONG.FCONGIMPONIBILE_P, CONG.FCONGCUMULO_P, CONG.FCONGGIORNI, CONG.ICONGGIORNI_P, CONG.FCONGCREFAMNUM "
            "FROM TCONG_CONGUAGLIO CONG WHERE CONG.IACOMID = ? AND CONG.IREGSID IS NOT NULL")) ||
        !periodi.prepare(
            QStringLiteral("SELECT VAPE.IREGSID, VAPE.DVAPEDAL, VAPE.DVAPEAL, (SELECT SUM(VARD.IVARDGIORNIORE) FROM "
                           "TVARD_RIDUZIONIVAR VARD WHERE VARD.IVAPEID = VAPE.IVAPEID) FROM TVAPE_PERIODIVAR VAPE "
                           "JOIN TREGS_REGISTROSTIP REGS ON REGS.IREGSID = VAPE.IREGSID WHERE REGS.IACOMID = ?")))
      bench::Fail(fond.lastError().text() + acc.lastError().text() + cong.lastError().text() +
                  periodi.lastError().text());
    QPdfWriter writer(dir.filePath(QStringLiteral("bare.pdf")));
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
    const double k = 1200 / 25.4;
    auto rect = [k](double x, double y, double w, double h) {
      return QRectF((x + 10) * k, (y + 10) * k, w * k, h * k);
    };
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(7);
    QPainter p(&writer);
    p.setFont(font);
    const int flags = Qt::AlignLeft | Qt::AlignTop;
    int righe = 0;
    bool prima = true;
    double y = 0;
    const auto riga = [&](const QStringList &testi) {
      double x = 0;
      for (const QString &t : testi) {
        p.drawText(rect(x, y, 30, 4), flags, t);
        x += 26;
      }
      y += 4.5;
      if (y > 185) {
        writer.newPage();
        y = 8;
      }
    };
    const auto importo = [](const QVariant &v) { return Currency::fromVariant(v).toDisplay(2); };
    while (persone.next()) {
      if (!prima)
        writer.newPage();
      prima = false;
      p.drawText(rect(0, 0, 277, 5), flags,
                 persone.value(1).toString() + u' ' + persone.value(2).toString() + u' ' + persone.value(3).toString() +
                     u' ' + persone.value(4).toString());
      p.drawText(rect(0, 5, 277, 5), flags,
                 persone.value(5).toString() + u' ' + persone.value(6).toString() + u' ' + persone.value(7).toString());
      y = 12;
      for (QSqlQuery *q : {&fond, &acc}) {
        q->bindValue(0, persone.value(0));
        if (!q->exec())
          bench::Fail(q->lastError().text());
        while (q->next()) {
          QStringList testi{q->value(1).toString(), q->value(2).toString()};
          for (int c = 3; c < 12; ++c)
            if (c != 5)
              testi << importo(q->value(c));
          riga(testi);
          ++righe;
        }
      }
      periodi.bindValue(0, persone.value(0));
      if (!periodi.exec())
        bench::Fail(periodi.lastError().text());
      int giorni = 0;
      while (periodi.next())
        giorni += periodi.value(1).toDate().daysTo(periodi.value(2).toDate()) + 1 - periodi.value(3).toInt();
      cong.bindValue(0, persone.value(0));
      if (!cong.exec())
        bench::Fail(cong.lastError().text());
      QStringList riepilogo{QString::number(giorni)};
      if (cong.next())
        for (int c = 0; c < 9; ++c)
          riepilogo << importo(cong.value(c));
      riga(riepilogo);
    }
    p.end();
    for (QSqlQuery *q : {&persone, &fond, &acc, &cong, &periodi})
      q->finish();
    conn->Db().commit();
    g_righe = righe;
  }
  state.counters["rows"] = g_righe;
}

} // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (const int n = qEnvironmentVariableIntValue("PAVENO_BENCH_PERSONE"); n > 0)
    kPersone = n;
  // The embedded engine runs in this process: its CPU time is the reads' cost,
  // and it moves less than the wall-clock time on a machine shared with other work.
  return bench::RunOnDemoSchool(
      argc, argv, conn,
      {QStringLiteral("Building the demo database, %1 people with 12 registrations and 6 variations each...")
           .arg(kPersone),
       [] {
         AnnoFinanziarioCorrente->Load(56);
         TZunCalcolaAnno::CreateForAnno(2025);
         creaDati();
       },
       "tax_cards/module_to_pdf", BM_Schede, "tax_cards/bare_query_painter", BM_Bare, 1,
       [](const bench::RunTimes &t) {
         std::printf("\n%d people, %d pages: cards %.1f ms CPU (%.1f ms wall); bare statements and painter %.1f ms "
                     "CPU (%.1f ms wall, %d rows)\n",
                     kPersone, g_pagine, t.oursCpu, t.ours, t.bareCpu, t.bare, g_righe);
       },
       "cards", "bare, CPU time", "", nullptr, 0, nullptr, 0, true});
}

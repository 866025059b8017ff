// The tax and contribution cards ("Scheda fiscale e contributiva") of 500
// people, each with the 12 months of basic pay and 6 accessory variations of
// the year computed and registered by the pay modules. Our path is the payslip
// module building each person's cards as the renderer reaches the person, and
// the layout written to PDF; the bare minimum reads the same rows with plain
// QSqlQuery statements through the register's views and paints the same texts
// with a bare QPainter, one page per person, in the same run. Before the runs
// both sides' registrations and variations with their figures are compared: a
// pair that differs would time two different jobs. Prints the ratio of CPU
// times.
#include "BenchDialoghi.h"
#include "BenchPaghe.h"
#include "BenchSupport.h"
#include "ZqConnection.h"
#include "ZqCurrency.h"
#include "ZqDataSet.h"
#include "ZqDatabaseBuilder.h"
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
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace {

// 500 people, each registered 18 times by the pay modules while the program
// prepares; PAVENO_BENCH_PERSONE gives another number.
int kPersone = 500;
constexpr int kBase = 7000000; // first id of every row made here
TZqConnection *conn = nullptr;
int g_pagine = 0;
int g_righe = 0;

// Every person's year computed and registered by the pay modules, month by
// month: the basic pay from the salary data, and a FIS variation in each of
// the first six months, so that the register holds each registration's own
// lines, their item lines and the copies of the variations' lines.
void creaDati() {
  const bench::PayPeople people{kPersone, kBase, 1, 12, 6};
  bench::InsertPayPeople(*conn, people,
                         QStringLiteral("UPDATE TACOM_COMPENSI SET IREPAID = 1 + MOD(:I, 21) WHERE IACOMID = :ID; "));
  bench::RegisterPay(*conn, people);
  // The indexes' statistics as an archive in use has them (a restore or the
  // engine's own sweep computes them): left as they were on the empty tables,
  // the optimiser would walk every registration of the compensation type for
  // each person, on both sides.
  TZqDatabaseBuilder::RefreshIndexStatistics(*conn);
}

// The module with the cards' choice made (both cards) and the people of the
// year opened in its list, as the selection window leaves it.
void apri(TdmZunCedolini &dm) {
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
  bench::OpenList(elenco, *dm.cdsScF);
}

// A registration (F) or accessory variation (A) of a card as both sides give
// it: its id, month, gross and net, the IRPEF withheld (net of the deductions;
// at the highest rate for a variation), INPDAP on both sides, IRAP, Fondo
// Credito and INPS.
QString riga(char tipo, int id, const QString &mese, const std::array<Currency, 8> &v) {
  QString out = QStringLiteral("%1 %2 %3").arg(QLatin1Char(tipo)).arg(id).arg(mese);
  for (const Currency &c : v)
    out += u' ' + c.toString(2);
  return out;
}

// The module's path: the people of the year, each person's cards built as the
// renderer reaches the person, the layout written to PDF.
void BM_Schede(benchmark::State &state) {
  const TZqRptLayout layout = bench::ReportLayout(11064);
  QTemporaryDir dir;
  for (auto _ : state) {
    TdmZunCedolini dm;
    apri(dm);
    TZqClientDataSet &persone = *dm.cdsScF;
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
void cardsBare(QStringList *righe) {
  QTemporaryDir dir;
  {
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
            "JOIN VVARR_REGISTRO VARR ON VARR.IREGSID = REGS.IREGSID WHERE REGS.IACOMID = ? "
            "AND COT.ICOTFONDAMENTALE IN (1, 2) "
            "ORDER BY REGS.IMESID, REGS.IREGSID, VARR.IRICEID")) ||
        !acc.prepare(QStringLiteral(
            "SELECT VARM.IVARMID, MES.SMESLDESC, COT.SCOTSDESC, VARM.FVARMTOTALELORDO, VARM.FVARMTOTALENETTO, "
            "VARR.IRICEID, VARR.FVARRIMPONIBILEDIP, VARR.FVARRRITDIP, VARR.FVARRIMPONIBILEAMM, VARR.FVARRRITAMM, "
            "VARR.FVARRDETRAZIONI, (SELECT SUM(ACCO.FACCONTO) FROM TACCO_ACCONTI ACCO WHERE ACCO.IVARMID = "
            "VARM.IVARMID) "
            "FROM TVARM_VARIAZIONI VARM JOIN TMES_MESI MES ON MES.IMESID = VARM.IMESID "
            "JOIN TCOT_TIPOCOMP COT ON COT.ICOTID = VARM.ICOTID "
            "JOIN VVARR_VARIAZIONI_PROPRIE VARR ON VARR.IVARMID = VARM.IVARMID WHERE VARM.IACOMID = ? "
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
    g_righe = 0;
    bool prima = true;
    double y = 0;
    const auto rigaPdf = [&](const QStringList &testi) {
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
        // The lines of one registration or variation by withholding type, for the comparison.
        int id = 0;
        QString mese;
        Currency lordo, netto;
        std::map<int, std::array<Currency, 3>> tipi; // employee side, employer side, deductions
        const auto chiudi = [&] {
          if (!righe || id == 0)
            return;
          const auto t = [&tipi](int rice, int k) { return tipi[rice][k]; };
          *righe << riga(q == &fond ? 'F' : 'A', id, mese,
                         {lordo, netto, q == &fond ? std::max(t(7, 0) - t(7, 2), Currency()) : t(11, 0), t(2, 0),
                          t(2, 1), t(1, 1), t(6, 0), t(3, 1) + t(13, 1)});
          tipi.clear();
        };
        while (q->next()) {
          // A line withholding nothing on either side (a variation keeps one of
          // every type) prints nothing.
          bool vuota = true;
          for (int c = 6; c < 11; ++c)
            vuota = vuota && Currency::fromVariant(q->value(c)) == Currency();
          if (!vuota) {
            QStringList testi{q->value(1).toString(), q->value(2).toString()};
            for (int c = 3; c < 12; ++c)
              if (c != 5)
                testi << importo(q->value(c));
            rigaPdf(testi);
            ++g_righe;
          }
          if (q->value(0).toInt() != id) {
            chiudi();
            id = q->value(0).toInt();
            mese = q->value(1).toString();
            lordo = Currency::fromVariant(q->value(3));
            netto = Currency::fromVariant(q->value(4));
          }
          auto &v = tipi[q->value(5).toInt()];
          v[0] += Currency::fromVariant(q->value(7));
          v[1] += Currency::fromVariant(q->value(9));
          v[2] += Currency::fromVariant(q->value(10));
        }
        chiudi();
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
      rigaPdf(riepilogo);
    }
    p.end();
    for (QSqlQuery *q : {&persone, &fond, &acc, &cong, &periodi})
      q->finish();
    conn->Db().commit();
  }
}

void BM_Bare(benchmark::State &state) {
  for (auto _ : state)
    cardsBare(nullptr);
  state.counters["rows"] = g_righe;
}

// ---- both sides read the same figures

// Each person's registrations and variations as the module's cards hold them
// once the renderer reaches the person.
QStringList righeModulo() {
  TdmZunCedolini dm;
  apri(dm);
  QStringList out;
  TZqClientDataSet &persone = *dm.cdsScF;
  const auto c = [](TZqClientDataSet &d, const char *f) { return d.FieldByName(QString::fromLatin1(f))->AsCurrency(); };
  for (persone.First(); !persone.Eof(); persone.Next())
    for (const auto &[tipo, fisc, contr, chiave, irpef] :
         {std::tuple{'F', dm.cdsScfFond, dm.cdsScoFond, "IREGSID", "RITNETTA_IRPEF_SCA"},
          std::tuple{'A', dm.cdsScfAcc, dm.cdsScoAcc, "IVARMID", "RIT_IRPEF_MAX"}}) {
      TZqClientDataSet &f = *fisc;
      TZqClientDataSet &k = *contr;
      for (f.First(); !f.Eof(); f.Next()) {
        const int id = f.FieldByName(QString::fromLatin1(chiave))->AsInteger();
        if (!k.Locate(QString::fromLatin1(chiave), id))
          bench::Fail(QStringLiteral("Scheda contributiva senza la riga %1").arg(id));
        out << riga(tipo, id, f.FieldByName(QStringLiteral("SMESLDESC"))->AsString(),
                    {c(f, tipo == 'F' ? "FREGSTOTALELORDO" : "FVARMTOTALELORDO"),
                     c(f, tipo == 'F' ? "FREGSTOTALENETTO" : "FVARMTOTALENETTO"), c(f, irpef), c(k, "FINPDAPRITDIP"),
                     c(k, "FINPDAPRITAMM"), c(k, "FIRAPRITAMM"), c(k, "FFCRITDIP"), c(k, "FINPSRITAMM")});
      }
    }
  return out;
}

// Both sides' rows once, sorted: the same registrations and variations with the
// same figures, or the program stops.
void confronta() {
  QStringList ours = righeModulo(), bare;
  cardsBare(&bare);
  ours.sort();
  bare.sort();
  bench::FailUnlessSameRows(ours, bare);
  if (ours.filter(QRegularExpression(QStringLiteral("^A "))).isEmpty() ||
      ours.filter(QRegularExpression(QStringLiteral("^F "))).isEmpty())
    bench::Fail(QStringLiteral("Le schede non hanno registrazioni e variazioni"));
  std::fprintf(stderr, "%d registrations and variations, the same on both sides\n", int(ours.size()));
}

} // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  bench::DialoghiBatch dialoghi;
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
         confronta();
       },
       "tax_cards/module_to_pdf", BM_Schede, "tax_cards/bare_query_painter", BM_Bare, 1,
       [](const bench::RunTimes &t) {
         std::printf("\n%d people, %d pages: cards %.1f ms CPU (%.1f ms wall); bare statements and painter %.1f ms "
                     "CPU (%.1f ms wall, %d rows)\n",
                     kPersone, g_pagine, t.oursCpu, t.ours, t.bareCpu, t.bare, g_righe);
       },
       "cards", "bare, CPU time", "", nullptr, 0, nullptr, 0, true});
}

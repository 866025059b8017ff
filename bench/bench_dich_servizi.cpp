// The service statement ("Dichiarazione dei servizi") of 500 people with 12
// registrations of basic pay each: every registration with three pay items
// and two service periods. Our path is the certification module building each
// person's registrations, items, periods and notes as the renderer reaches the
// person, and the layout rendered to PDF; the bare minimum reads the same
// people, registrations, items and periods by three plain statements and paints
// the same pages to PDF with QPainter, in the same run. Both sides' lines are
// compared before the timing, their pages after it. Prints the ratio.
#include "BenchSupport.h"
#include "ZqConnection.h"
#include "ZqCurrency.h"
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
#include <QFont>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kPersone = 500;
constexpr int kMesi = 12;
constexpr int kBase = 6000000; // first id of every row made here
constexpr int kCotStipendio = 10001;
TZqConnection *conn = nullptr;
int g_pagine = 0;
int g_pagineBare = 0;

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

// The module with its parameters and the people of the year in its list, as
// the selection leaves them.
void ApriElenco(TdmZunRptCert &dm) {
  dm.NomeReport = QStringLiteral("xrfEPre");
  dm.CreaParametri();
  dm.cdsParametri->Post();
  TZqQuery elenco;
  TZunUtil::LoadSql(QStringLiteral("QRY_EPRE_ELE"), elenco, 0, QStringLiteral("EXECUTE"));
  elenco.SetParam(QStringLiteral("IANFID"), 56);
  elenco.SetParam(QStringLiteral("IDWGID"), 1000000);
  elenco.SetParam(QStringLiteral("ICOTFONDAMENTALE"), 1);
  bench::OpenList(elenco, *dm.cdsEPreEle, QStringLiteral("SANACOGNOME;SANANOME"));
}

// The module's path: the people of the year, each person's statement built as
// the renderer reaches the person, the layout written to PDF.
void BM_Dichiarazione(benchmark::State &state) {
  const TZqRptLayout layout = bench::ReportLayout(11207);
  QTemporaryDir dir;
  for (auto _ : state) {
    TdmZunRptCert dm;
    ApriElenco(dm);
    TZqClientDataSet &persone = *dm.cdsEPreEle;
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

// ---- the bare side: the same rows read and the same pages painted

struct Periodo {
  QVariant dal, al, qualifica, orePreviste, oreServizio, settInps, giorniInps;
};

struct Registrazione {
  QString mese, note, tipo;
  QVariant codice, dal, al;
  Currency tredicesima, ferie, eccedenti, sostituzione;
  double giorniFerie = 0;
  QList<Periodo> periodi;
};

struct Persona {
  QString codice, nome, codiceFiscale, residenza, regione;
  QList<Registrazione> registrazioni;
};

// The column an item's amount is added to on the statement's line.
enum class Colonna { Nessuna, Tredicesima, Ferie, Eccedenti, Sostituzione };
Colonna ColonnaVoce(int comr) {
  switch (comr) {
  case 10004:
  case 10104:
    return Colonna::Eccedenti;
  case 10011:
  case 10012:
  case 10014:
  case 10107:
  case 10108:
  case 10110:
    return Colonna::Tredicesima;
  case 10015:
  case 10113:
    return Colonna::Ferie;
  case 10025:
    return Colonna::Sostituzione;
  default:
    return Colonna::Nessuna;
  }
}

QSqlQuery Leggi(const QString &sql) {
  QSqlQuery q(conn->Db());
  q.setForwardOnly(true);
  if (!q.exec(sql))
    bench::Fail(q.lastError().text());
  return q;
}

// The people with their registrations, the items summed into the statement's
// columns and the service periods, in three statements for the whole school.
// A full chair serves its planned weekly hours, in minutes.
// (The fixture has no INPS rows, absences or holiday days left to the month's
// variation: the statement prints none of them, and the bare side reads none.)
QList<Persona> LeggiPersone() {
  const QString registrazioni =
      QStringLiteral("FROM TREGS_REGISTROSTIP REGS JOIN TCOT_TIPOCOMP COT ON COT.ICOTID = REGS.ICOTID "
                     "JOIN TMES_MESI MES ON MES.IMESID = REGS.IMESID ");
  const QString anno = QStringLiteral("REGS.IANFID = 56 AND REGS.IDWGID = 1000000 AND COT.ICOTFONDAMENTALE = 1");
  QList<Persona> persone;
  QHash<int, int> persona;
  QSqlQuery p = Leggi(
      QStringLiteral(
          "SELECT ACOM.IACOMID, ANACAG.SANACAGCODE, TRIM(COALESCE(ANA.SANACOGNOME, '') || ' ' || "
          "COALESCE(ANA.SANANOME, '')), ANA.SANACODFISCALE, COM.SCOMDESC, REPA.SREPADESCRIZIONE "
          "FROM TACOM_COMPENSI ACOM JOIN TANAPER_PERSONALE ANAPER ON ANAPER.IANAPERID = ACOM.IANAPERID "
          "JOIN TANACAG ANACAG ON ANACAG.IANACAGID = ANAPER.IANACAGID "
          "JOIN TANA_ANAGRAFICHE ANA ON ANA.IANAID = ANAPER.IANAID "
          "LEFT JOIN TREPA_REGPROVAUTON REPA ON REPA.IREPAID = ACOM.IREPAID "
          "LEFT JOIN TABT_INDIRIZZI ABT ON ABT.IANAID = ANA.IANAID AND ABT.ILOCID = 2 "
          "LEFT JOIN TSRPC SRPC ON SRPC.ISRPCID = ABT.ISRPCID LEFT JOIN TCOM_COMUNI COM ON COM.ICOMID = SRPC.ICOMID "
          "WHERE EXISTS (SELECT 1 %1 WHERE %2 AND REGS.IACOMID = ACOM.IACOMID) "
          "ORDER BY ANA.SANACOGNOME, ANA.SANANOME")
          .arg(registrazioni, anno));
  while (p.next()) {
    persona.insert(p.value(0).toInt(), int(persone.size()));
    persone.append({p.value(1).toString(),
                    p.value(2).toString(),
                    p.value(3).toString(),
                    p.value(4).toString(),
                    p.value(5).toString(),
                    {}});
  }
  // Each registration by its id: its person and its place among hers.
  QHash<int, std::pair<int, int>> registrazione;
  QSqlQuery r = Leggi(
      QStringLiteral("SELECT REGS.IACOMID, REGS.IREGSID, MES.SMESLDESC, COT.ICOTUSERCODE, REGS.DREGSDAL, "
                     "REGS.DREGSAL, REGS.BREGSNOTE, COT.SCOTSDESC, VAPE.DVAPEDAL, VAPE.DVAPEAL, QAR.IQARZELMOCODE, "
                     "VAPE.IVAPEOREPREVISTE, "
                     "IIF(VAPE.LVAPECATTEDRA = 1, VAPE.IVAPEOREPREVISTE * 60, VAPE.IVAPEORESERVIZIO), "
                     "VAPE.IVAPESETTINPS, VAPE.IVAPEGIORNIINPS "
                     "%1 LEFT JOIN TVAPE_PERIODIVAR VAPE ON VAPE.IREGSID = REGS.IREGSID "
                     "LEFT JOIN TQAR_QUALIFICHE QAR ON QAR.IQARID = VAPE.IQARID WHERE %2 "
                     "ORDER BY REGS.IACOMID, REGS.IMESID, COT.ICOTUSERCODE, REGS.IREGSID, VAPE.IVAPEID")
          .arg(registrazioni, anno));
  while (r.next()) {
    const auto chi = persona.constFind(r.value(0).toInt());
    if (chi == persona.constEnd())
      continue;
    QList<Registrazione> &sue = persone[*chi].registrazioni;
    const int id = r.value(1).toInt();
    auto dove = registrazione.constFind(id);
    if (dove == registrazione.constEnd()) {
      dove = registrazione.insert(id, {*chi, int(sue.size())});
      Registrazione nuova;
      nuova.mese = r.value(2).toString();
      nuova.codice = r.value(3);
      nuova.dal = r.value(4);
      nuova.al = r.value(5);
      nuova.note = r.value(6).toString().trimmed();
      nuova.tipo = r.value(7).toString();
      sue.append(nuova);
    }
    if (!r.isNull(8) || !r.isNull(9) || !r.isNull(10))
      sue[dove->second].periodi.append(
          {r.value(8), r.value(9), r.value(10), r.value(11), r.value(12), r.value(13), r.value(14)});
  }
  QSqlQuery v = Leggi(QStringLiteral("SELECT VACR.IREGSID, VACR.ICOMRID, VACR.FVACRLORDO, VACR.FVACRGIORNIFERIE "
                                     "FROM TVACR_VARCOMPRIGHE VACR JOIN TREGS_REGISTROSTIP REGS ON REGS.IREGSID = "
                                     "VACR.IREGSID JOIN TCOT_TIPOCOMP COT ON COT.ICOTID = REGS.ICOTID WHERE %1")
                          .arg(anno));
  while (v.next()) {
    const auto dove = registrazione.constFind(v.value(0).toInt());
    if (dove == registrazione.constEnd())
      continue;
    Registrazione &x = persone[dove->first].registrazioni[dove->second];
    const Currency lordo = Currency::fromVariant(v.value(2));
    switch (ColonnaVoce(v.value(1).toInt())) {
    case Colonna::Tredicesima:
      x.tredicesima += lordo;
      break;
    case Colonna::Ferie:
      x.ferie += lordo;
      x.giorniFerie = v.value(3).toDouble();
      break;
    case Colonna::Eccedenti:
      x.eccedenti += lordo;
      break;
    case Colonna::Sostituzione:
      x.sostituzione += lordo;
      break;
    case Colonna::Nessuna:
      break;
    }
  }
  return persone;
}

// The pages of the statement: a person's block (her heading, her registrations
// with their other periods, her notes) kept on one page, the column heading
// again on every page, the page's heading and "Pagina n di N" at its foot.
// Gives the pages and, in `righe` when given, each registration's printed line.
int Dipingi(const QList<Persona> &persone, const QString &file, QStringList *righe) {
  constexpr double kCorpo = 190 - 6; // the foot's band at the bottom
  constexpr double kTesta = 14, kPersona = 12, kIntestazione = 5, kRiga = 4.5;
  const auto altezza = [&](const Persona &p) {
    double h = kPersona + kIntestazione;
    int note = 0;
    for (const Registrazione &r : p.registrazioni) {
      h += kRiga * std::max<qsizetype>(1, r.periodi.size());
      note += r.note.isEmpty() ? 0 : 1;
    }
    return note ? h + kIntestazione + note * kRiga : h;
  };
  // The pages counted first: the foot names their number.
  int pagine = 1;
  double y = kTesta;
  for (const Persona &p : persone) {
    const double h = altezza(p);
    if (y + h > kCorpo && y > kTesta) {
      ++pagine;
      y = kTesta;
    }
    y += h;
  }

  QPdfWriter writer(file);
  writer.setResolution(1200);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
  const double k = 1200 / 25.4;
  const auto rect = [k](double x, double y, double w, double h) {
    return QRectF((x + 10) * k, (y + 10) * k, w * k, h * k);
  };
  QFont normale(QStringLiteral("DejaVu Sans")), grassetto(normale), corsivo(normale), titolo(normale), anno(normale);
  normale.setPointSizeF(7);
  grassetto.setPointSizeF(7);
  grassetto.setBold(true);
  corsivo.setPointSizeF(7);
  corsivo.setItalic(true);
  titolo.setPointSizeF(12);
  titolo.setBold(true);
  anno.setPointSizeF(9);
  const int sinistra = Qt::AlignLeft | Qt::AlignTop, destra = Qt::AlignRight | Qt::AlignTop,
            centro = Qt::AlignHCenter | Qt::AlignTop;
  QPainter painter(&writer);
  const auto testo = [&](const QFont &f, double x, double y, double w, double h, int flags, const QString &t) {
    if (t.isEmpty())
      return;
    painter.setFont(f);
    painter.drawText(rect(x, y, w, h), flags, t);
  };
  const auto data = [](const QVariant &v) { return v.toDate().toString(QStringLiteral("dd/MM/yyyy")); };
  const auto numero = [](const QVariant &v) { return v.isNull() ? QString() : v.toString(); };
  const auto importo = [](Currency c) { return c.toDisplay(2, true); };
  static const struct {
    double x, w;
    const char *testo;
    bool destra;
  } kColonne[] = {{0, 18, "Mese", false},       {19, 8, "Cod.", true},        {28, 16, "Dal", false},
                  {45, 16, "Al", false},        {62, 7, "Qual.", true},       {70, 12, "Ore prev.", true},
                  {83, 13, "Min. serv.", true}, {97, 12, "Sett. INPS", true}, {110, 10, "Gg INPS", true},
                  {121, 10, "Sciop. gg", true}, {132, 11, "Gg ferie", true},  {144, 20, "Tredicesima", true},
                  {165, 18, "Ferie", true},     {184, 18, "Ore ecc.", true},  {203, 18, "Ore sost.", true}};
  int pagina = 0;
  const auto intestazioneColonne = [&] {
    for (const auto &c : kColonne)
      testo(grassetto, c.x, y, c.w, 4, c.destra ? destra : sinistra, QString::fromUtf8(c.testo));
    y += kIntestazione;
  };
  const auto nuovaPagina = [&] {
    if (pagina > 0) {
      testo(normale, 0, kCorpo + 1, 277, 4, destra, QStringLiteral("Pagina %1 di %2").arg(pagina).arg(pagine));
      writer.newPage();
    }
    ++pagina;
    testo(titolo, 0, 0, 277, 7, centro, QStringLiteral("Dichiarazione dei servizi"));
    testo(anno, 0, 8, 277, 5, centro, QStringLiteral("Anno 2025"));
    y = kTesta;
  };
  nuovaPagina();
  for (const Persona &p : persone) {
    if (y + altezza(p) > kCorpo && y > kTesta)
      nuovaPagina();
    painter.drawLine(rect(0, y, 277, 0).topLeft(), rect(277, y, 0, 0).topLeft());
    testo(grassetto, 0, y + 1, 25, 5, sinistra, p.codice);
    testo(grassetto, 26, y + 1, 110, 5, sinistra, p.nome);
    testo(normale, 140, y + 1, 45, 5, sinistra, p.codiceFiscale);
    testo(normale, 0, y + 6, 100, 5, sinistra, QStringLiteral("Residenza: ") + p.residenza);
    testo(normale, 101, y + 6, 100, 5, sinistra, QStringLiteral("Regione: ") + p.regione);
    testo(normale, 202, y + 6, 75, 5, sinistra, QStringLiteral("Esercizio: 2025"));
    y += kPersona;
    intestazioneColonne();
    for (const Registrazione &r : p.registrazioni) {
      const Periodo primo = r.periodi.isEmpty() ? Periodo{} : r.periodi.first();
      const QStringList riga{r.mese,
                             numero(r.codice),
                             data(primo.dal.isNull() ? r.dal : primo.dal),
                             data(primo.al.isNull() ? r.al : primo.al),
                             numero(primo.qualifica),
                             numero(primo.orePreviste),
                             numero(primo.oreServizio),
                             QString(),
                             QString(),
                             QString(),
                             r.giorniFerie ? QString::number(r.giorniFerie) : QString(),
                             importo(r.tredicesima),
                             importo(r.ferie),
                             importo(r.eccedenti),
                             importo(r.sostituzione)};
      for (int c = 0; c < riga.size(); ++c)
        testo(normale, kColonne[c].x, y, kColonne[c].w, 4, kColonne[c].destra ? destra : sinistra, riga[c]);
      if (righe)
        *righe << p.codice + u' ' + riga.join(u'|');
      y += kRiga;
      for (qsizetype i = 1; i < r.periodi.size(); ++i) {
        const Periodo &a = r.periodi[i];
        testo(corsivo, 0, y, 27, 4, sinistra, QStringLiteral("altro periodo"));
        testo(corsivo, 28, y, 16, 4, sinistra, data(a.dal));
        testo(corsivo, 45, y, 16, 4, sinistra, data(a.al));
        testo(corsivo, 62, y, 7, 4, destra, numero(a.qualifica));
        testo(corsivo, 70, y, 12, 4, destra, numero(a.orePreviste));
        testo(corsivo, 83, y, 13, 4, destra, numero(a.oreServizio));
        testo(corsivo, 97, y, 12, 4, destra, numero(a.settInps));
        testo(corsivo, 110, y, 10, 4, destra, numero(a.giorniInps));
        y += kRiga;
      }
    }
    bool intestate = false;
    for (const Registrazione &r : p.registrazioni) {
      if (r.note.isEmpty())
        continue;
      if (!intestate)
        testo(grassetto, 0, y, 60, 4, sinistra, QStringLiteral("Note"));
      y += intestate ? 0 : kIntestazione;
      intestate = true;
      testo(normale, 0, y, 18, 4, sinistra, r.mese);
      testo(normale, 19, y, 30, 4, sinistra, r.tipo);
      testo(normale, 50, y, 227, 4, sinistra, r.note);
      y += kRiga;
    }
  }
  testo(normale, 0, kCorpo + 1, 277, 4, destra, QStringLiteral("Pagina %1 di %2").arg(pagina).arg(pagine));
  painter.end();
  return pagine;
}

// The same people, registrations and periods read by plain statements and the
// same pages painted to PDF with QPainter.
void BM_Bare(benchmark::State &state) {
  QTemporaryDir dir;
  for (auto _ : state)
    g_pagineBare = Dipingi(LeggiPersone(), dir.filePath(QStringLiteral("bare.pdf")), nullptr);
  state.counters["pages"] = g_pagineBare;
}

// Each registration's line as the module's statement holds it once the
// renderer reaches the person, in the words the bare side paints.
QStringList RigheModulo() {
  TdmZunRptCert dm;
  ApriElenco(dm);
  TZqClientDataSet &persone = *dm.cdsEPreEle;
  TZqClientDataSet &r = *dm.cdsEPre;
  const auto testo = [&r](const char *f) { return r.FieldByName(QString::fromLatin1(f))->AsString(); };
  const auto data = [&r](const char *f) {
    return r.FieldByName(QString::fromLatin1(f))->AsDate().toString(QStringLiteral("dd/MM/yyyy"));
  };
  const auto importo = [&r](const char *f) {
    return r.FieldByName(QString::fromLatin1(f))->AsCurrency().toDisplay(2, true);
  };
  QStringList out;
  for (persone.First(); !persone.Eof(); persone.Next())
    for (r.First(); !r.Eof(); r.Next()) {
      const double ferie = r.FieldByName(QStringLiteral("GIORNI_FERIE"))->AsFloat();
      out << persone.FieldByName(QStringLiteral("SANACAGCODE"))->AsString() + u' ' +
                 QStringList{testo("SMESLDESC"),
                             testo("COD_LIQUIDAZIONE"),
                             data("Dal"),
                             data("Al"),
                             testo("Codice_Qualifica"),
                             testo("OrePreviste"),
                             testo("OreServizio"),
                             testo("INPS_OI_SETT"),
                             testo("INPS_OI_GIORNI"),
                             testo("Sciopero_GG"),
                             ferie ? QString::number(ferie) : QString(),
                             importo("TREDICESIMA"),
                             importo("FERIE"),
                             importo("IMP_ORE_ECCEDENTI"),
                             importo("IMP_ORE_SOST")}
                     .join(u'|');
    }
  return out;
}

// Both sides' registration lines once, before the timing: the same lines with
// the same figures, or the program stops.
void Confronta() {
  const QStringList ours = RigheModulo();
  QStringList bare;
  QTemporaryDir dir;
  Dipingi(LeggiPersone(), dir.filePath(QStringLiteral("bare.pdf")), &bare);
  bench::FailUnlessSameRows(ours, bare);
  if (ours.size() != kPersone * kMesi)
    bench::Fail(QStringLiteral("%1 registration lines, %2 expected").arg(ours.size()).arg(kPersone * kMesi));
  std::fprintf(stderr, "%d registration lines, the same on both sides\n", int(ours.size()));
}

} // namespace

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return bench::RunOnDemoSchool(
      argc, argv, conn,
      {QStringLiteral("Building the demo database, %1 people with %2 registrations each...").arg(kPersone).arg(kMesi),
       [] {
         creaDati();
         Confronta();
       },
       "service_statement/module_to_pdf", BM_Dichiarazione, "service_statement/bare_query_painter", BM_Bare, 1,
       [](const bench::RunTimes &t) {
         std::printf("\n%d people x %d registrations, %d pages: statement %.1f ms, bare statements and painter "
                     "%.1f ms\n",
                     kPersone, kMesi, g_pagine, t.ours, t.bare);
         if (g_pagine != g_pagineBare)
           bench::Fail(QStringLiteral("The statement has %1 pages, the bare side %2").arg(g_pagine).arg(g_pagineBare));
       },
       "statement", "bare statements and painter", " (target <= 2)", nullptr, 0, nullptr, 3});
}

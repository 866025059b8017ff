// addcomcompile: builds the municipal surcharge table delivered beside the
// program, etc/zun/AddizionaliComunali.Cds, from the Finance Department's
// yearly lists (db/addcom/addizionale_comunale_2001_2026.tsv.xz) and our own
// readable file of the version and corrections (db/addcom/AddizionaliComunali.csv).
//
//   addcomcompile <list .tsv.xz or .tsv> <file .csv> <file .Cds>
//   addcomcompile <file .csv> <file .Cds>          (the readable file alone)
//
// The list has one row per municipality, year and rate slot:
//   anno codice_catastale comune provincia numero_delibera data_delibera
//   data_pubblicazione nota multialiquota stato slot aliquota fascia importo_esente
// The slots of one municipality and year become one row of the table:
//   ANNO, CODICE_CATASTALE, ALIQUOTA (decimal comma), NUMERO_DELIBERA as ever;
//   ESENZIONE the exempt income (nothing due up to it, the whole income above);
//   SCAGLIONI the brackets "upper=rate;...;=rate" (upper bound included, the
//   last open), empty for one rate on the whole income;
//   DATA_PUBBLICAZIONE the day the resolution was published on the
//   Department's site (a confirmation carries 20 December of the year before):
//   the next year's advance takes the new rate only when published by then.
// A municipality of brackets gets in ALIQUOTA the rate of its first bracket
// that is not 0, for the readers that know one rate only.
// Rows of state "0*" carry no rate: up to 2025 the surcharge was not
// instituted (rate 0); in the last year's list the municipality has not
// resolved yet, and no row is written, so that the previous year's rate applies.
// Years before 2004 are left out.
//
// The readable file: lines starting with "#" and empty lines are notes; every
// other line is ANNO;CODICE_CATASTALE;ALIQUOTA;NUMERO_DELIBERA[;ESENZIONE;SCAGLIONI[;DATA_PUBBLICAZIONE]]
// (the date as 2025-12-20);
// exactly one is the version row (CODICE_CATASTALE "VERSIONE", the number in
// NUMERO_DELIBERA). Its rows replace the list's of the same year and municipality.
//
// Any line that cannot be read stops the build naming the file and the line;
// a rate or an amount that is not a number is never read as 0. The slots
// that make no rule (bands of kinds of income, texts without bounds) are
// counted; ADDCOM_DEBUG=1 lists them.
#include "ZqDataSet.h"
#include "ZqExceptions.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <cstdio>
#include <lzma.h>
#include <optional>

namespace {

constexpr int kPrimoAnno = 2004;

[[noreturn]] void fail(const QString &file, int line, const QString &why) {
  throw EZqError(QStringLiteral("%1, riga %2: %3").arg(file).arg(line).arg(why));
}

// The whole .xz file unpacked; a damaged or truncated stream is refused.
QByteArray unpack(const QString &fileName) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly))
    throw EZqError(QStringLiteral("Impossibile leggere il file \"%1\".").arg(fileName));
  const QByteArray packed = f.readAll();
  lzma_stream strm = LZMA_STREAM_INIT;
  if (lzma_stream_decoder(&strm, UINT64_MAX, 0) != LZMA_OK)
    throw EZqError(QStringLiteral("%1: impossibile decomprimere.").arg(fileName));
  QByteArray out;
  QByteArray chunk(1 << 20, Qt::Uninitialized);
  strm.next_in = reinterpret_cast<const uint8_t *>(packed.constData());
  strm.avail_in = size_t(packed.size());
  lzma_ret ret = LZMA_OK;
  do {
    strm.next_out = reinterpret_cast<uint8_t *>(chunk.data());
    strm.avail_out = size_t(chunk.size());
    ret = lzma_code(&strm, LZMA_FINISH);
    out.append(chunk.constData(), chunk.size() - qsizetype(strm.avail_out));
  } while (ret == LZMA_OK);
  lzma_end(&strm);
  if (ret != LZMA_STREAM_END) {
    const int lines = int(out.count('\n'));
    throw EZqError(QStringLiteral("%1, riga %2: file compresso danneggiato o troncato.").arg(fileName).arg(lines + 1));
  }
  return out;
}

// A number of the list: "0.8", "11.790,00", "11670.00", "15.000", "15000".
std::optional<double> amount(QString t) {
  t = t.trimmed();
  if (t.isEmpty())
    return std::nullopt;
  if (t.contains(QLatin1Char(','))) {
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
  } else {
    // A point followed by three digits groups thousands; another is the decimal mark.
    const qsizetype dot = t.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0 && t.size() - dot - 1 == 3) {
      t.remove(QLatin1Char('.'));
    } else if (dot >= 0) {
      t = t.left(dot).remove(QLatin1Char('.')) + t.mid(dot);
    }
  }
  bool ok = false;
  const double v = t.toDouble(&ok);
  return ok ? std::optional<double>(v) : std::nullopt;
}

// True when every character of t[from, to) is a digit, and there is one at least.
bool cifre(QStringView t, qsizetype from, qsizetype to) {
  if (from >= to)
    return false;
  for (qsizetype i = from; i < to; ++i)
    if (t[i] < u'0' || t[i] > u'9')
      return false;
  return true;
}

// A rate or amount that must be a plain number ("0.8", "11790"): digits, and
// a point with more digits after them. The list holds two of them on each of
// its some three hundred thousand lines, so they are read here without a
// regular expression, whose every match is an allocation.
std::optional<double> plain(QStringView t) {
  const qsizetype dot = t.indexOf(u'.');
  if (dot < 0 ? !cifre(t, 0, t.size()) : !cifre(t, 0, dot) || !cifre(t, dot + 1, t.size()))
    return std::nullopt;
  return t.toDouble();
}

// A cadastral code: a capital letter and three digits ("A001").
bool codiceCatastale(QStringView t) {
  return t.size() == 4 && t[0] >= u'A' && t[0] <= u'Z' && cifre(t, 1, 4);
}

// 0.8 -> "0,8"; 15000 -> "15000"; 15000.5 -> "15000,5".
QString comma(double v) {
  QString t = QString::number(v, 'f', 4);
  while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.'))))
    t.chop(1);
  t.replace(QLatin1Char('.'), QLatin1Char(','));
  return t;
}

struct Slot {
  double rate = 0;
  QString text;
  double esente = 0;
};

struct Gruppo {
  int line = 0; // first line of the group
  QString delibera;
  QDate pubblicazione;
  QString stato;
  QList<Slot> parti;
};

struct Regola {
  QString aliquota, delibera, esenzione, scaglioni;
  QDate pubblicazione;          // none for a year without a resolution
  bool esenzioneDiTipo = false; // an exemption left out: it reaches only one kind of income or person
};

// The numbers written in a text, in order.
QList<double> numeri(const QString &text) {
  static const QRegularExpression re(QStringLiteral("[0-9][0-9.,]*[0-9]|[0-9]"));
  QList<double> out;
  for (auto it = re.globalMatch(text); it.hasNext();)
    if (auto v = amount(it.next().captured(0)))
      out << *v;
  return out;
}

// The exempt income a text states: its first amount in euro. The article,
// resolution number and date that often follow it are not the amount (read
// as one, "delibera n. 53 del 29/12/2008" exempted incomes up to 2.008 euro),
// nor is a figure below 1.000 euro (a monthly pension, an age, a percentage).
std::optional<double> sogliaNelTesto(const QString &text) {
  static const QRegularExpression re(QStringLiteral("[0-9][0-9.,/]*[0-9]|[0-9]"));
  static const QRegularExpression anno(QStringLiteral("^(19|20)[0-9]{2}$"));
  static const QRegularExpression data(QStringLiteral("^[0-9]{1,2}[./][0-9]{1,2}[./][0-9]{2,4}$"));
  // "7,500", "12,500,00", "7,500.00": commas grouping thousands.
  static const QRegularExpression virgole(QStringLiteral("^([0-9]{1,3}(?:,[0-9]{3})+)(?:[.,]([0-9]{2}))?$"));
  static const QRegularExpression euro(QStringLiteral("(?:euro|€)\\s*([0-9][0-9.,]*[0-9]|[0-9])"),
                                       QRegularExpression::CaseInsensitiveOption);
  const auto leggi = [&](QString t) -> std::optional<double> {
    if (t.endsWith(QStringLiteral("/00")))
      t.chop(3); // "15.000/00"
    if (t.contains(QLatin1Char('/')) || data.match(t).hasMatch() || anno.match(t).hasMatch())
      return std::nullopt; // a date or a year
    if (const auto m = virgole.match(t); m.hasMatch())
      t = m.captured(1).remove(QLatin1Char(',')) + (m.hasCaptured(2) ? QLatin1Char('.') + m.captured(2) : QString());
    return amount(t);
  };
  for (auto it = re.globalMatch(text); it.hasNext();)
    if (const auto v = leggi(it.next().captured(0)); v && *v >= 1000)
      return v;
  // A smaller amount only where the text names it in euro.
  if (const auto m = euro.match(text); m.hasMatch())
    return leggi(m.captured(1));
  return std::nullopt;
}

// An exemption that the resolution grants only to one kind of income or of
// taxpayer that a salary never is (pensions alone, land, the home, ISEE,
// families with children, the elderly, the disabled, self-employment): read
// as a threshold of the whole income it would spare every employee below it.
// One that names employment, or work with pensions, does reach the staff.
bool soloDiUnTipo(const QString &text) {
  static const QRegularExpression tipo(
      QStringLiteral("pension|terren|abitazion|fabbricat|isee|figli|famigli|nucle[io]|handicap|invalid|disabil|"
                     "anzian|ultrasessant|sessantacinq|\\banni\\b|autonom|impresa"),
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression lavoro(QStringLiteral("dipendent|lav\\.\\s*dip|lavoro\\s+(?!autonom)"),
                                         QRegularExpression::CaseInsensitiveOption);
  return tipo.match(text).hasMatch() && !lavoro.match(text).hasMatch();
}

// One municipality and year. False when its slots do not make one rule (the
// row then holds the first rate that is not 0, as the table did before).
bool regola(const Gruppo &g, Regola &r) {
  static const QRegularExpression esenz(QStringLiteral("esenz|esent"), QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression unica(QStringLiteral("^\\s*aliquota\\s+(unica|ordinaria)"),
                                        QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression oltre(QStringLiteral("oltre|superior|superan|in su|a salire"),
                                        QRegularExpression::CaseInsensitiveOption);
  r.delibera = g.delibera;
  r.pubblicazione = g.pubblicazione;
  double esente = 0;
  for (const Slot &s : g.parti)
    esente = std::max(esente, s.esente);
  std::optional<double> single;
  QMap<double, double> bounded; // upper bound -> rate
  std::optional<double> open;
  bool held = true;
  int exemptions = 0;
  for (const Slot &s : g.parti) {
    if (s.rate == 0 && esenz.match(s.text).hasMatch() && soloDiUnTipo(s.text)) {
      // Not the whole income's threshold: staff paid here owe the rule's rate.
      r.esenzioneDiTipo = true;
    } else if (s.rate == 0 && esenz.match(s.text).hasMatch()) {
      // One threshold on the whole income; exemptions of kinds of income are not held.
      if (++exemptions > 1)
        held = false;
      if (esente <= 0) {
        if (const auto amount = sogliaNelTesto(s.text))
          esente = *amount;
        else
          held = false;
      }
    } else if (unica.match(s.text).hasMatch() || (g.parti.size() == 1 && s.text.trimmed().isEmpty())) {
      if (single)
        held = false;
      single = s.rate;
    } else {
      const QList<double> n = numeri(s.text);
      if (n.isEmpty()) {
        held = false;
      } else if (n.size() == 1 && oltre.match(s.text).hasMatch()) {
        if (open)
          held = false;
        open = s.rate;
      } else {
        if (bounded.contains(n.last()))
          held = false;
        bounded.insert(n.last(), s.rate);
      }
    }
  }
  if (held && single && (open || !bounded.isEmpty()))
    held = false;
  if (held && !bounded.isEmpty() && bounded.firstKey() <= 0)
    held = false; // a bound that reads as 0 ("75.000, 00")
  if (held && !single && !open)
    held = false; // brackets without the last, open one, or nothing at all
  if (held && !single && open && bounded.isEmpty()) {
    single = open; // "oltre" the exempt income alone: one rate
    open.reset();
  }
  if (!held) {
    for (const Slot &s : g.parti)
      if (s.rate > 0) {
        r.aliquota = comma(s.rate);
        return false;
      }
    r.aliquota = QStringLiteral("0");
    return false;
  }
  r.esenzione = esente > 0 ? comma(esente) : QString();
  if (single) {
    r.aliquota = comma(*single);
    return true;
  }
  QStringList parts;
  std::optional<double> first;
  for (auto it = bounded.cbegin(); it != bounded.cend(); ++it) {
    parts << comma(it.key()) + QLatin1Char('=') + comma(it.value());
    if (!first && it.value() > 0)
      first = it.value();
  }
  parts << QLatin1Char('=') + comma(*open);
  if (!first)
    first = *open;
  r.scaglioni = parts.join(QLatin1Char(';'));
  r.aliquota = comma(*first);
  return true;
}

struct Chiave {
  int anno;
  QString codice;
  bool operator<(const Chiave &o) const { return anno != o.anno ? anno < o.anno : codice < o.codice; }
};

// The list: groups of parti by year and municipality.
QMap<Chiave, Regola> leggiElenco(const QString &fileName, int &nonTenute, int &diTipo) {
  QByteArray data;
  if (fileName.endsWith(QStringLiteral(".xz"))) {
    data = unpack(fileName);
  } else {
    // An unpacked list, as "xz -dc" gives it.
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
      throw EZqError(QStringLiteral("Impossibile leggere il file \"%1\".").arg(fileName));
    data = f.readAll();
  }
  // Every line is read through views of its fields, and a string is made
  // only of what a group keeps: a string, a list or a match for each field of
  // each line would be most of the program's time, above all in the sanitizer
  // build, which runs it at build time.
  constexpr int kCampi = 14;
  QMap<Chiave, Gruppo> gruppi;
  // The slots of one municipality and year are consecutive lines: their
  // group is the last one found, without a search of the map.
  Gruppo *ultimo = nullptr;
  int ultimoAnno = 0;
  QString ultimoCodice;
  int line = 0, lastYear = 0;
  bool header = false;
  qsizetype pos = 0;
  while (pos < data.size()) {
    qsizetype end = data.indexOf('\n', pos);
    if (end < 0)
      end = data.size();
    const QString text = QString::fromUtf8(data.constData() + pos, end - pos);
    pos = end + 1;
    ++line;
    if (text.startsWith(QLatin1Char('#')) || QStringView(text).trimmed().isEmpty())
      continue;
    QStringView f[kCampi];
    int campi = 0;
    for (qsizetype from = 0;;) {
      const qsizetype tab = text.indexOf(QLatin1Char('\t'), from);
      if (campi < kCampi)
        f[campi] = QStringView(text).mid(from, (tab < 0 ? text.size() : tab) - from);
      ++campi;
      if (tab < 0)
        break;
      from = tab + 1;
    }
    if (!header) {
      if (f[0] != u"anno" || campi != kCampi)
        fail(fileName, line, QStringLiteral("intestazione delle colonne attesa."));
      header = true;
      continue;
    }
    if (campi != kCampi)
      fail(fileName, line, QStringLiteral("attese 14 colonne separate da tabulazione, trovate %1.").arg(campi));
    bool ok = false;
    const int anno = f[0].toInt(&ok);
    if (!ok || anno < 1999 || anno > 2100)
      fail(fileName, line, QStringLiteral("anno non valido."));
    if (!codiceCatastale(f[1]))
      fail(fileName, line, QStringLiteral("codice catastale non valido."));
    lastYear = std::max(lastYear, anno);
    const QStringView stato = f[9];
    const bool deliberata = stato == u"deliberata";
    if (stato != u"0*" && !deliberata)
      fail(fileName, line, QStringLiteral("stato \"%1\" sconosciuto.").arg(stato));
    Slot s;
    if (deliberata) {
      const auto rate = plain(f[11]);
      if (!rate || *rate > 3)
        fail(fileName, line, QStringLiteral("aliquota \"%1\" non numerica o fuori misura.").arg(f[11]));
      s.rate = *rate;
    } else if (!f[11].isEmpty()) {
      fail(fileName, line, QStringLiteral("aliquota in una riga senza delibera."));
    }
    const auto esente = plain(f[13].isEmpty() ? QStringView(u"0") : f[13]);
    if (!esente)
      fail(fileName, line, QStringLiteral("importo esente \"%1\" non numerico.").arg(f[13]));
    s.esente = *esente;
    // A day that is not one is never read as "not published".
    const QDate pubblicazione = QDate::fromString(f[6], Qt::ISODate);
    if (!f[6].isEmpty() && !pubblicazione.isValid())
      fail(fileName, line, QStringLiteral("data di pubblicazione \"%1\" non valida.").arg(f[6]));
    if (anno < kPrimoAnno)
      continue;
    if (!ultimo || anno != ultimoAnno || f[1] != ultimoCodice) {
      ultimoAnno = anno;
      ultimoCodice = f[1].toString();
      ultimo = &gruppi[{anno, ultimoCodice}];
    }
    Gruppo &g = *ultimo;
    if (g.line == 0) {
      g.line = line;
      g.delibera = f[4].trimmed().toString();
      g.pubblicazione = pubblicazione;
      g.stato = stato.toString();
    } else if (g.stato != stato) {
      fail(fileName, line, QStringLiteral("stato diverso dalle altre righe del comune e dell'anno."));
    }
    if (deliberata) {
      s.text = f[12].toString();
      g.parti << s;
    }
  }
  if (!header)
    fail(fileName, line, QStringLiteral("file vuoto."));
  QMap<Chiave, Regola> out;
  for (auto it = gruppi.cbegin(); it != gruppi.cend(); ++it) {
    const Gruppo &g = it.value();
    if (g.stato == QStringLiteral("0*")) {
      // The last list is the year still open: no resolution yet.
      if (it.key().anno < lastYear)
        out.insert(it.key(), Regola{QStringLiteral("0"), QString(), QString(), QString(), QDate()});
      continue;
    }
    Regola r;
    if (!regola(g, r)) {
      ++nonTenute;
      if (qEnvironmentVariableIsSet("ADDCOM_DEBUG"))
        for (const Slot &s : g.parti)
          std::fprintf(stderr, "%d %s %g %s\n", it.key().anno, qPrintable(it.key().codice), s.rate, qPrintable(s.text));
    }
    if (r.esenzioneDiTipo) {
      ++diTipo;
      if (qEnvironmentVariableIsSet("ADDCOM_DEBUG"))
        for (const Slot &s : g.parti)
          if (s.rate == 0 && soloDiUnTipo(s.text))
            std::fprintf(stderr, "%d %s esenzione non applicata: %s\n", it.key().anno, qPrintable(it.key().codice),
                         qPrintable(s.text));
    }
    out.insert(it.key(), r);
  }
  return out;
}

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 3 && args.size() != 4) {
    std::fprintf(stderr, "uso: addcomcompile [<elenco .tsv.xz>] <file .csv> <file .Cds>\n");
    return 2;
  }
  const QString csvName = args[args.size() - 2];
  const QString outName = args.last();
  try {
    int nonTenute = 0;
    int diTipo = 0;
    QMap<Chiave, Regola> rows;
    if (args.size() == 4)
      rows = leggiElenco(args[1], nonTenute, diTipo);
    QFile in(csvName);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
      throw EZqError(QStringLiteral("Impossibile leggere il file \"%1\".").arg(csvName));
    static const QRegularExpression code(QStringLiteral("^[A-Z][0-9]{3}$"));
    static const QRegularExpression rate(QStringLiteral("^[0-9]+(,[0-9]+)?$"));
    static const QRegularExpression brackets(
        QStringLiteral("^([0-9]+(,[0-9]+)?=[0-9]+(,[0-9]+)?;)*=[0-9]+(,[0-9]+)?$"));
    QSet<QString> seen;
    QString version;
    int versions = 0, line = 0;
    while (!in.atEnd()) {
      ++line;
      const QString text = QString::fromUtf8(in.readLine()).trimmed();
      if (text.isEmpty() || text.startsWith(QLatin1Char('#')))
        continue;
      const QStringList f = text.split(QLatin1Char(';'));
      if (f.size() != 4 && f.size() != 6 && f.size() != 7)
        fail(csvName, line, QStringLiteral("attesi 4, 6 o 7 campi separati da \";\"."));
      bool ok = false;
      const int year = f[0].toInt(&ok);
      if (f[1] == QStringLiteral("VERSIONE")) {
        f[3].toInt(&ok);
        if (!ok)
          fail(csvName, line, QStringLiteral("versione non numerica."));
        version = f[3];
        ++versions;
        continue;
      }
      if (!ok || year < 1999 || year > 2100)
        fail(csvName, line, QStringLiteral("anno non valido."));
      if (!code.match(f[1]).hasMatch())
        fail(csvName, line, QStringLiteral("codice catastale non valido."));
      if (!rate.match(f[2]).hasMatch() || QString(f[2]).replace(QLatin1Char(','), QLatin1Char('.')).toDouble() > 3)
        fail(csvName, line, QStringLiteral("aliquota non valida."));
      const QDate pubblicazione = QDate::fromString(f.value(6), Qt::ISODate);
      if (!f.value(6).isEmpty() && !pubblicazione.isValid())
        fail(csvName, line, QStringLiteral("data di pubblicazione non valida (\"2025-12-20\")."));
      if (f.size() >= 6) {
        if (!f[4].isEmpty() && !rate.match(f[4]).hasMatch())
          fail(csvName, line, QStringLiteral("importo esente non valido."));
        if (!f[5].isEmpty() && !brackets.match(f[5]).hasMatch())
          fail(csvName, line, QStringLiteral("scaglioni non validi (\"limite=aliquota;...;=aliquota\")."));
      }
      if (seen.contains(f[0] + f[1]))
        fail(csvName, line, QStringLiteral("anno e comune ripetuti."));
      seen.insert(f[0] + f[1]);
      rows.insert({year, f[1]}, Regola{f[2], f[3], f.value(4), f.value(5), pubblicazione});
    }
    if (versions != 1)
      throw EZqError(QStringLiteral("%1: serve una e una sola riga VERSIONE.").arg(csvName));

    TZqClientDataSet ds;
    TZqFieldDef anno;
    anno.name = QStringLiteral("ANNO");
    anno.type = TZqFieldType::Integer;
    ds.AddFieldDef(anno);
    ds.AddFieldDef(QStringLiteral("CODICE_CATASTALE"), TZqFieldType::String, 20);
    ds.AddFieldDef(QStringLiteral("ALIQUOTA"), TZqFieldType::String, 10);
    ds.AddFieldDef(QStringLiteral("NUMERO_DELIBERA"), TZqFieldType::String, 100);
    ds.AddFieldDef(QStringLiteral("ESENZIONE"), TZqFieldType::String, 20);
    ds.AddFieldDef(QStringLiteral("SCAGLIONI"), TZqFieldType::String, 250);
    ds.AddFieldDef(QStringLiteral("DATA_PUBBLICAZIONE"), TZqFieldType::Date);
    ds.CreateDataSet();
    ds.BeginBulkLoad();
    auto add = [&](const QVariant &year, const QString &code, const Regola &r) {
      const QVariant values[] = {year,
                                 code,
                                 r.aliquota,
                                 r.delibera.left(100),
                                 r.esenzione.isEmpty() ? QVariant() : QVariant(r.esenzione),
                                 r.scaglioni.isEmpty() ? QVariant() : QVariant(r.scaglioni),
                                 r.pubblicazione.isValid() ? QVariant(r.pubblicazione) : QVariant()};
      ds.BulkAppend(values, 7);
    };
    for (auto it = rows.cbegin(); it != rows.cend(); ++it)
      add(it.key().anno, it.key().codice, it.value());
    // The version row closes the file, where the start-up import looks first.
    add(0, QStringLiteral("VERSIONE"), Regola{QString(), version, QString(), QString(), QDate()});
    ds.EndBulkLoad();
    // The years of the delivered file are not for editing.
    ds.FieldByName(QStringLiteral("ANNO"))->Def().readOnly = true;
    ds.SaveToFile(outName);
    if (nonTenute > 0)
      std::printf("addcomcompile: %d comuni e anni con fasce non riconosciute: vale la prima aliquota.\n", nonTenute);
    if (diTipo > 0)
      std::printf("addcomcompile: %d comuni e anni con un'esenzione di un solo tipo di reddito o di contribuente "
                  "(pensione, terreni, ISEE, figli...): non applicata.\n",
                  diTipo);
  } catch (const EZqException &e) {
    std::fprintf(stderr, "addcomcompile: %s\n", qPrintable(e.message()));
    return 1;
  }
  return 0;
}

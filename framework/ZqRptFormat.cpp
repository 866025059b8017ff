#include "ZqRptFormat.h"
#include "ZqCurrency.h"
#include "ZqExceptions.h"

#include <cmath>

TZqRptValueKind zqRptValueKind(const QVariant &v) {
  if (!v.isValid() || v.isNull())
    return TZqRptValueKind::Null;
  static const int currencyId = QMetaType::fromType<Currency>().id();
  const int id = v.metaType().id();
  if (id == currencyId)
    return TZqRptValueKind::Currency;
  switch (id) {
  case QMetaType::Int:
  case QMetaType::UInt:
  case QMetaType::LongLong:
  case QMetaType::ULongLong:
  case QMetaType::Short:
  case QMetaType::UShort:
  case QMetaType::Long:
  case QMetaType::ULong:
    return TZqRptValueKind::Integer;
  case QMetaType::Double:
  case QMetaType::Float:
    return TZqRptValueKind::Float;
  case QMetaType::QString:
  case QMetaType::QChar:
    return TZqRptValueKind::String;
  case QMetaType::QDate:
    return TZqRptValueKind::Date;
  case QMetaType::QDateTime:
    return TZqRptValueKind::DateTime;
  case QMetaType::Bool:
    return TZqRptValueKind::Boolean;
  case QMetaType::QByteArray:
    return TZqRptValueKind::Bytes;
  default:
    return TZqRptValueKind::Other;
  }
}

namespace {

// A non-negative decimal number as digit texts, already rounded.
struct Decimal {
  bool negative = false;
  QString intDigits;  // no leading zeros; "" for zero
  QString fracDigits; // exactly the asked decimals
  bool isZero() const { return intDigits.isEmpty() && fracDigits.count(QLatin1Char('0')) == fracDigits.size(); }
};

Decimal fromRaw(int64_t raw, int rawDecimals, int decimals) {
  // raw is a count of 10^-rawDecimals units, already rounded to `decimals` when <= rawDecimals.
  Decimal d;
  d.negative = raw < 0;
  const quint64 magnitude = raw < 0 ? quint64(0) - quint64(raw) : quint64(raw);
  const QString digits = QString::number(magnitude);
  QString padded = digits.rightJustified(rawDecimals + 1, QLatin1Char('0'));
  QString ip = padded.left(padded.size() - rawDecimals);
  QString fp = padded.right(rawDecimals);
  while (ip.startsWith(QLatin1Char('0')))
    ip.remove(0, 1);
  d.intDigits = ip;
  d.fracDigits = decimals <= rawDecimals ? fp.left(decimals) : fp + QString(decimals - rawDecimals, QLatin1Char('0'));
  return d;
}

Decimal toDecimal(const QVariant &value, int decimals) {
  switch (zqRptValueKind(value)) {
  case TZqRptValueKind::Null:
    return fromRaw(0, 0, decimals);
  case TZqRptValueKind::Currency: {
    const int64_t raw = value.value<Currency>().raw();
    return fromRaw(decimals < 4 ? zqRoundRaw(raw, decimals, RoundMode::HalfAwayFromZero) : raw, 4, decimals);
  }
  case TZqRptValueKind::Integer:
  case TZqRptValueKind::Boolean:
    return fromRaw(value.toLongLong(), 0, decimals);
  case TZqRptValueKind::Float: {
    const double v = value.toDouble();
    if (!std::isfinite(v))
      throw EZqError(QStringLiteral("Valore numerico non valido"));
    const int dec = decimals > 15 ? 15 : decimals;
    const double r = zqRoundDouble(v, dec, RoundMode::HalfAwayFromZero);
    Decimal d;
    d.negative = r < 0;
    const QString text = QString::number(std::fabs(r), 'f', dec);
    const int dot = text.indexOf(QLatin1Char('.'));
    d.intDigits = dot < 0 ? text : text.left(dot);
    while (d.intDigits.startsWith(QLatin1Char('0')))
      d.intDigits.remove(0, 1);
    d.fracDigits = dot < 0 ? QString() : text.mid(dot + 1);
    d.fracDigits += QString(decimals - d.fracDigits.size(), QLatin1Char('0'));
    return d;
  }
  case TZqRptValueKind::String: {
    const QString s = value.toString().trimmed();
    if (s.isEmpty())
      return fromRaw(0, 0, decimals);
    Currency c;
    if (Currency::tryParse(s, c))
      return toDecimal(QVariant::fromValue(c), decimals);
    bool ok = false;
    const double v = s.toDouble(&ok);
    if (ok)
      return toDecimal(v, decimals);
    throw EZqError(QStringLiteral("'%1' non è un numero").arg(s));
  }
  default:
    throw EZqError(QStringLiteral("Il valore non è un numero"));
  }
}

struct NumberMask {
  QString prefix, suffix;
  int intZeros = 0;
  bool grouping = false;
  int fracZeros = 0;
  int fracHashes = 0;
  bool hasDigits = false;
  int decimals() const { return fracZeros + fracHashes; }
};

QStringList splitSections(const QString &mask) {
  QStringList out;
  QString cur;
  QChar quote;
  for (const QChar c : mask) {
    if (!quote.isNull()) {
      cur += c;
      if (c == quote)
        quote = QChar();
      continue;
    }
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      quote = c;
      cur += c;
    } else if (c == QLatin1Char(';')) {
      out << cur;
      cur.clear();
    } else {
      cur += c;
    }
  }
  out << cur;
  return out;
}

NumberMask parseMask(const QString &section) {
  NumberMask m;
  // First pass: positions of the digit placeholders outside quotes.
  int first = -1, last = -1;
  {
    QChar quote;
    for (int i = 0; i < section.size(); ++i) {
      const QChar c = section[i];
      if (!quote.isNull()) {
        if (c == quote)
          quote = QChar();
        continue;
      }
      if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
        quote = c;
      else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
        if (first < 0)
          first = i;
        last = i;
      }
    }
  }
  if (first > 0 && section[first - 1] == QLatin1Char('.'))
    --first; // ".00"
  bool afterPoint = false;
  QChar quote;
  for (int i = 0; i < section.size(); ++i) {
    const QChar c = section[i];
    const bool inRegion = first >= 0 && i >= first && i <= last;
    QString &lit = (first < 0 || i < first) ? m.prefix : m.suffix;
    if (!quote.isNull()) {
      if (c == quote)
        quote = QChar();
      else
        lit += c;
      continue;
    }
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      quote = c;
      continue;
    }
    if (!inRegion) {
      lit += c;
      continue;
    }
    m.hasDigits = true;
    if (c == QLatin1Char('.')) {
      afterPoint = true;
    } else if (c == QLatin1Char(',')) {
      if (!afterPoint)
        m.grouping = true;
    } else if (c == QLatin1Char('0')) {
      if (afterPoint)
        ++m.fracZeros;
      else
        ++m.intZeros;
    } else if (c == QLatin1Char('#')) {
      if (afterPoint) {
        // "#" after a "0" still counts as optional.
        ++m.fracHashes;
      }
    }
    // Any other character inside the digits is dropped.
  }
  return m;
}

QString applyMask(const NumberMask &m, const Decimal &d) {
  if (!m.hasDigits)
    return m.prefix + m.suffix;
  QString ip = d.intDigits;
  if (ip.size() < m.intZeros)
    ip = QString(m.intZeros - ip.size(), QLatin1Char('0')) + ip;
  if (m.grouping && ip.size() > 3) {
    QString g;
    const int n = ip.size();
    for (int i = 0; i < n; ++i) {
      if (i > 0 && (n - i) % 3 == 0)
        g += QLatin1Char('.');
      g += ip[i];
    }
    ip = g;
  }
  QString fp = d.fracDigits;
  while (fp.size() > m.fracZeros && fp.endsWith(QLatin1Char('0')))
    fp.chop(1);
  QString out = m.prefix + ip;
  if (!fp.isEmpty())
    out += QLatin1Char(',') + fp;
  return out + m.suffix;
}

const char *const kMonths[] = {"gennaio", "febbraio", "marzo",     "aprile",  "maggio",   "giugno",
                               "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre"};
const char *const kMonthsShort[] = {"gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic"};
const char *const kDays[] = {"lunedì", "martedì", "mercoledì", "giovedì", "venerdì", "sabato", "domenica"};
const char *const kDaysShort[] = {"lun", "mar", "mer", "gio", "ven", "sab", "dom"};

QString two(int v) {
  return QString::number(v).rightJustified(2, QLatin1Char('0'));
}

} // namespace

QString zqItalianMonthName(int month, bool shortForm) {
  if (month < 1 || month > 12)
    return QString();
  return QString::fromUtf8(shortForm ? kMonthsShort[month - 1] : kMonths[month - 1]);
}

QString zqItalianDayName(int dayOfWeek, bool shortForm) {
  if (dayOfWeek < 1 || dayOfWeek > 7)
    return QString();
  return QString::fromUtf8(shortForm ? kDaysShort[dayOfWeek - 1] : kDays[dayOfWeek - 1]);
}

QString zqRptFormatFloat(const QString &mask, const QVariant &value) {
  const QStringList sections = splitSections(mask);
  const NumberMask pos = parseMask(sections[0]);
  Decimal d = toDecimal(value, pos.decimals());
  if (d.isZero()) {
    d.negative = false;
    if (sections.size() > 2 && !sections[2].isEmpty())
      return applyMask(parseMask(sections[2]), d);
    return applyMask(pos, d);
  }
  if (d.negative && sections.size() > 1 && !sections[1].isEmpty()) {
    const NumberMask neg = parseMask(sections[1]);
    Decimal a = toDecimal(value, neg.decimals());
    return applyMask(neg, a);
  }
  const QString text = applyMask(pos, d);
  return d.negative ? QLatin1Char('-') + text : text;
}

namespace {

// A date and time of day by a mask. Dates are formatted from their parts,
// never through a moment of local time: that would ask the system's time zone
// for every date printed.
QString rptDateTimeText(const QString &mask, const QDate &date, const QTime &time) {
  QString out;
  const int n = mask.size();
  bool lastWasHour = false;
  auto lower = [&](int i) { return mask[i].toLower(); };
  auto run = [&](int i) {
    int j = i;
    while (j < n && lower(j) == lower(i))
      ++j;
    return j - i;
  };
  for (int i = 0; i < n;) {
    const QChar c = mask[i];
    const QChar lc = c.toLower();
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      const int end = mask.indexOf(c, i + 1);
      const int stop = end < 0 ? n : end;
      out += mask.mid(i + 1, stop - i - 1);
      i = stop + 1;
      continue;
    }
    if (mask.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
      out += time.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
      i += 5;
      continue;
    }
    if (mask.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0) {
      out += time.hour() < 12 ? QStringLiteral("a") : QStringLiteral("p");
      i += 3;
      continue;
    }
    if (lc == QLatin1Char('c')) {
      out += rptDateTimeText(QStringLiteral("dd/mm/yyyy"), date, time);
      if (time != QTime(0, 0))
        out += QLatin1Char(' ') + rptDateTimeText(QStringLiteral("hh:nn:ss"), date, time);
      ++i;
      continue;
    }
    if (lc == QLatin1Char('d')) {
      const int k = run(i);
      if (k == 1)
        out += QString::number(date.day());
      else if (k == 2)
        out += two(date.day());
      else if (k == 3)
        out += zqItalianDayName(date.dayOfWeek(), true);
      else if (k == 4)
        out += zqItalianDayName(date.dayOfWeek(), false);
      else if (k == 5)
        out += rptDateTimeText(QStringLiteral("dd/mm/yyyy"), date, time);
      else
        out += rptDateTimeText(QStringLiteral("dddd d mmmm yyyy"), date, time);
      i += k;
      lastWasHour = false;
      continue;
    }
    if (lc == QLatin1Char('m')) {
      const int k = run(i);
      if (lastWasHour && k <= 2) {
        out += k == 1 ? QString::number(time.minute()) : two(time.minute());
      } else if (k == 1) {
        out += QString::number(date.month());
      } else if (k == 2) {
        out += two(date.month());
      } else {
        out += zqItalianMonthName(date.month(), k == 3);
      }
      i += k;
      lastWasHour = false;
      continue;
    }
    if (lc == QLatin1Char('y')) {
      const int k = run(i);
      out += k <= 2 ? two(date.year() % 100) : QString::number(date.year()).rightJustified(4, QLatin1Char('0'));
      i += k;
      lastWasHour = false;
      continue;
    }
    if (lc == QLatin1Char('h')) {
      const int k = run(i);
      out += k == 1 ? QString::number(time.hour()) : two(time.hour());
      i += k;
      lastWasHour = true;
      continue;
    }
    if (lc == QLatin1Char('n')) {
      const int k = run(i);
      out += k == 1 ? QString::number(time.minute()) : two(time.minute());
      i += k;
      lastWasHour = false;
      continue;
    }
    if (lc == QLatin1Char('s')) {
      const int k = run(i);
      out += k == 1 ? QString::number(time.second()) : two(time.second());
      i += k;
      lastWasHour = false;
      continue;
    }
    if (lc == QLatin1Char('z')) {
      const int k = run(i);
      out += k >= 3 ? QString::number(time.msec()).rightJustified(3, QLatin1Char('0')) : QString::number(time.msec());
      i += k;
      continue;
    }
    if (lc == QLatin1Char('t')) {
      const int k = run(i);
      out += rptDateTimeText(k == 1 ? QStringLiteral("hh:nn") : QStringLiteral("hh:nn:ss"), date, time);
      i += k;
      continue;
    }
    out += c;
    ++i;
  }
  return out;
}

// A date alone, at midnight.
QString rptDateText(const QString &mask, const QDate &date) {
  return date.isValid() ? rptDateTimeText(mask, date, QTime(0, 0)) : QString();
}

} // namespace

QString zqRptFormatDateTime(const QString &mask, const QDateTime &value) {
  return value.isValid() ? rptDateTimeText(mask, value.date(), value.time()) : QString();
}

QString zqRptDisplayText(const QVariant &value) {
  switch (zqRptValueKind(value)) {
  case TZqRptValueKind::Null:
    return QString();
  case TZqRptValueKind::Currency:
    return value.value<Currency>().toDisplay(2);
  case TZqRptValueKind::Integer:
    return QString::number(value.toLongLong());
  case TZqRptValueKind::Float: {
    QString s = QString::number(value.toDouble(), 'g', 15);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
  }
  case TZqRptValueKind::Date:
    return rptDateText(QStringLiteral("dd/mm/yyyy"), value.toDate());
  case TZqRptValueKind::DateTime: {
    const QDateTime dt = value.toDateTime();
    return zqRptFormatDateTime(
        dt.time() == QTime(0, 0) ? QStringLiteral("dd/mm/yyyy") : QStringLiteral("dd/mm/yyyy hh:nn"), dt);
  }
  case TZqRptValueKind::Boolean:
    return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
  case TZqRptValueKind::Bytes:
    return QString::fromUtf8(value.toByteArray());
  default:
    return value.toString();
  }
}

QString zqRptFormatValue(const QVariant &value, const QString &mask, bool emptyWhenZero) {
  const TZqRptValueKind k = zqRptValueKind(value);
  if (emptyWhenZero) {
    if (k == TZqRptValueKind::Null)
      return QString();
    if (k == TZqRptValueKind::Currency && value.value<Currency>().isZero())
      return QString();
    if (k == TZqRptValueKind::Integer && value.toLongLong() == 0)
      return QString();
    if (k == TZqRptValueKind::Float && value.toDouble() == 0.0)
      return QString();
  }
  if (mask.isEmpty())
    return zqRptDisplayText(value);
  if (zqRptIsNumeric(k)) {
    const QString text = zqRptFormatFloat(mask, value);
    return text;
  }
  if (k == TZqRptValueKind::Date)
    return rptDateText(mask, value.toDate());
  if (k == TZqRptValueKind::DateTime)
    return zqRptFormatDateTime(mask, value.toDateTime());
  return zqRptDisplayText(value);
}

#include "ZqCurrency.h"
#include "ZqExceptions.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int64_t kPow10[] = {1,
                              10,
                              100,
                              1000,
                              10000,
                              100000,
                              1000000,
                              10000000,
                              100000000,
                              1000000000LL,
                              10000000000LL,
                              100000000000LL,
                              1000000000000LL,
                              10000000000000LL,
                              100000000000000LL,
                              1000000000000000LL,
                              10000000000000000LL,
                              100000000000000000LL,
                              1000000000000000000LL};

// Rounds num/den (den > 0) to an integer.
__int128 roundDiv(__int128 num, __int128 den, RoundMode mode) {
  const bool neg = num < 0;
  const __int128 a = neg ? -num : num;
  __int128 q = a / den;
  const __int128 r = a % den;
  const __int128 twice = r * 2;
  if (twice > den || (twice == den && (mode == RoundMode::HalfAwayFromZero || (q & 1))))
    ++q;
  return neg ? -q : q;
}

// roundDiv for operands that fit in 64 bits (den > 0), with the same rule: the
// amounts of pay and their products with a rate almost always fit, and a
// division of 64-bit words is a single instruction where the 128-bit one is a
// library routine. The magnitude is taken unsigned, so that the most negative
// value has one too.
int64_t roundDiv64(int64_t num, int64_t den, RoundMode mode) {
  const bool neg = num < 0;
  const uint64_t a = neg ? 0 - uint64_t(num) : uint64_t(num);
  const uint64_t d = uint64_t(den);
  uint64_t q = a / d;
  const uint64_t r = a % d;
  const uint64_t twice = r * 2; // r < d < 2^63: no wrap
  if (twice > d || (twice == d && (mode == RoundMode::HalfAwayFromZero || (q & 1))))
    ++q;
  return neg ? int64_t(0 - q) : int64_t(q);
}

int clampDecimals(int d) {
  return d < 0 ? 0 : (d > 4 ? 4 : d);
}

// The shortest decimal text that reads back as the same double, as an integer
// of at most 17 digits and a count of decimals: v = digits / 10^decimals
// (the count is negative for large numbers: 1e20 -> (1, -20)).
bool shortestDecimal(double v, int64_t &digits, int &decimals) {
  if (!std::isfinite(v))
    return false;
  // Scientific form always fits: "-d.dddddddddddddddde-308".
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  if (res.ec != std::errc())
    return false;
  const char *p = buf;
  const bool neg = *p == '-';
  if (neg)
    ++p;
  int64_t m = 0;
  int fracDigits = 0;
  bool inFrac = false;
  for (; p < res.ptr && *p != 'e'; ++p) {
    if (*p == '.') {
      inFrac = true;
      continue;
    }
    m = m * 10 + (*p - '0');
    if (inFrac)
      ++fracDigits;
  }
  int exp = 0;
  if (p < res.ptr && *p == 'e')
    std::from_chars(p[1] == '+' ? p + 2 : p + 1, res.ptr, exp);
  digits = neg ? -m : m;
  decimals = m == 0 ? 0 : fracDigits - exp;
  return true;
}

// The shortest decimal text of the double as an integer mantissa and a power
// of ten between 0 and 18: 8.8 -> (88, 1). Rates typed by people are short
// decimals, so this gives exactly the rate they meant. Digits past the 18th
// decimal are dropped (rounded); numbers whose integer part has more than 18
// digits are refused.
bool splitDecimalOnce(double v, int64_t &mantissa, int &exp10) {
  int64_t m;
  int e;
  if (!shortestDecimal(v, m, e))
    return false;
  while (e < 0) {
    if (__builtin_mul_overflow(m, int64_t(10), &m) || std::llabs(m) >= kPow10[18])
      return false;
    ++e;
  }
  if (e > 18) {
    const int drop = e - 18;
    m = drop > 18 ? 0 : int64_t(roundDiv(m, kPow10[drop], RoundMode::HalfAwayFromZero));
    e = 18;
  }
  if (m == 0)
    e = 0;
  mantissa = m;
  exp10 = e;
  return true;
}

// The same split, remembered: a calculation applies the same few rates to every
// line of every payment, and printing a double in its shortest form costs far
// more than the multiplication it is for. Keyed by the double's bits, so that
// a remembered answer is exactly the one computed.
bool splitDecimal(double v, int64_t &mantissa, int &exp10) {
  struct Entry {
    uint64_t bits = 0;
    int64_t mantissa = 0;
    int exp10 = 0;
    bool ok = false, used = false;
  };
  // Initial-exec: the library is loaded with the program, and its thread
  // storage is then found without a call for every amount worked out.
  [[gnu::tls_model("initial-exec")]] thread_local Entry cache[16];
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  Entry &e = cache[(bits * 0x9E3779B97F4A7C15ull) >> 60];
  if (!e.used || e.bits != bits) {
    e.bits = bits;
    e.used = true;
    e.ok = splitDecimalOnce(v, e.mantissa, e.exp10);
  }
  if (!e.ok)
    return false;
  mantissa = e.mantissa;
  exp10 = e.exp10;
  return true;
}

} // namespace

int64_t zqRoundRaw(int64_t raw, int decimals, RoundMode mode) {
  decimals = clampDecimals(decimals);
  const int64_t unit = kPow10[4 - decimals];
  if (unit == 1)
    return raw;
  int64_t r = 0;
  if (__builtin_mul_overflow(roundDiv64(raw, unit, mode), unit, &r))
    Currency::overflowError();
  return r;
}

double zqRoundDouble(double v, int decimals, RoundMode mode) {
  int64_t m;
  int e;
  if (decimals < 0 || decimals > 15 || !shortestDecimal(v, m, e))
    return v;
  if (e <= decimals)
    return v;
  // The mantissa has at most 17 digits: shifted by 18 or more places it is
  // below one half, and the number rounds to zero.
  const int shift = e - decimals;
  if (shift > 18)
    return std::signbit(v) ? -0.0 : 0.0;
  const __int128 q = roundDiv(m, __int128(kPow10[shift]), mode);
  return double(q) / double(kPow10[decimals]);
}

void Currency::overflowError() {
  throw EZqRangeError(QStringLiteral("Importo fuori intervallo"));
}

namespace {
Currency checkedRaw(__int128 raw) {
  if (raw > INT64_MAX || raw < INT64_MIN)
    Currency::overflowError();
  return Currency::fromRaw(int64_t(raw));
}
} // namespace

Currency Currency::fromDouble(double v) {
  if (!std::isfinite(v))
    throw EZqError(QStringLiteral("Importo non valido"));
  const double scaled = std::round(v * double(Scale));
  // 2^63 is exact as a double; anything from there on does not fit.
  if (!(scaled > -9223372036854775808.0 && scaled < 9223372036854775808.0))
    overflowError();
  return fromRaw(int64_t(scaled));
}

bool Currency::tryParse(const QString &textIn, Currency &out) {
  QString text = textIn.trimmed();
  if (text.isEmpty())
    return false;
  bool neg = false;
  if (text.startsWith(QLatin1Char('-'))) {
    neg = true;
    text.remove(0, 1);
  } else if (text.startsWith(QLatin1Char('+'))) {
    text.remove(0, 1);
  }
  // Which mark is the decimal one: the last of "." or ","; a "." followed by
  // exactly three digits with a "," nowhere is still a decimal point (files).
  const int lastDot = text.lastIndexOf(QLatin1Char('.'));
  const int lastComma = text.lastIndexOf(QLatin1Char(','));
  QChar decimalMark = QLatin1Char('.');
  QChar groupMark = QChar();
  if (lastComma >= 0 && lastDot >= 0) {
    if (lastComma > lastDot) {
      decimalMark = QLatin1Char(',');
      groupMark = QLatin1Char('.');
    } else {
      return false; // "1,234.56": not a form this system reads
    }
  } else if (lastComma >= 0) {
    decimalMark = QLatin1Char(',');
  }
  int64_t intPart = 0;
  int64_t fracPart = 0;
  int fracDigits = 0;
  bool inFrac = false;
  bool anyDigit = false;
  for (QChar c : text) {
    if (c == decimalMark && !inFrac) {
      inFrac = true;
      continue;
    }
    if (!groupMark.isNull() && c == groupMark && !inFrac)
      continue;
    if (!c.isDigit())
      return false;
    anyDigit = true;
    const int d = c.digitValue();
    if (inFrac) {
      if (fracDigits < 4) {
        fracPart = fracPart * 10 + d;
        ++fracDigits;
      } else if (d != 0) {
        return false;
      }
    } else {
      if (intPart > (INT64_MAX / Scale - 9) / 10)
        return false;
      intPart = intPart * 10 + d;
    }
  }
  if (!anyDigit)
    return false;
  while (fracDigits < 4) {
    fracPart *= 10;
    ++fracDigits;
  }
  const int64_t raw = intPart * Scale + fracPart;
  out = fromRaw(neg ? -raw : raw);
  return true;
}

Currency Currency::parse(const QString &text) {
  Currency c;
  if (!tryParse(text, c))
    throw EZqError(QStringLiteral("'%1' non è un importo valido").arg(text));
  return c;
}

Currency Currency::fromVariant(const QVariant &v) {
  if (v.isNull() || !v.isValid())
    return {};
  if (v.metaType() == QMetaType::fromType<Currency>())
    return v.value<Currency>();
  switch (v.metaType().id()) {
  case QMetaType::Int:
  case QMetaType::UInt:
  case QMetaType::LongLong:
  case QMetaType::ULongLong:
  case QMetaType::Short:
  case QMetaType::UShort:
  case QMetaType::Bool:
    return fromInt(v.toLongLong());
  case QMetaType::Double:
  case QMetaType::Float:
    return fromDouble(v.toDouble());
  case QMetaType::QString:
  case QMetaType::QByteArray: {
    const QString s = v.toString();
    if (s.trimmed().isEmpty())
      return {};
    Currency c;
    if (tryParse(s, c))
      return c;
    // Driver texts of a NUMERIC read through a double ("12.345600000000001").
    bool ok = false;
    const double d = s.toDouble(&ok);
    if (ok)
      return fromDouble(d);
    throw EZqError(QStringLiteral("'%1' non è un importo valido").arg(s));
  }
  default:
    break;
  }
  bool ok = false;
  const double d = v.toDouble(&ok);
  if (!ok)
    throw EZqError(QStringLiteral("Valore non convertibile in importo"));
  return fromDouble(d);
}

Currency Currency::rounded(int decimals, RoundMode mode) const {
  return fromRaw(zqRoundRaw(m_raw, decimals, mode));
}

Currency Currency::truncated(int decimals) const {
  const int64_t unit = kPow10[4 - clampDecimals(decimals)];
  return fromRaw(m_raw / unit * unit);
}

Currency Currency::mulDiv(int64_t num, int64_t den, int decimals) const {
  if (den == 0)
    throw EZqError(QStringLiteral("Divisione per zero"));
  const int64_t unit = kPow10[4 - clampDecimals(decimals)];
  // In 64 bits when the product and the divisor fit there, as they do for any
  // amount of pay and a rate or a small ratio; in 128 otherwise.
  if (num != INT64_MIN && den != INT64_MIN) {
    const int64_t n64 = den < 0 ? -num : num;
    int64_t product = 0, divisor = 0, r = 0;
    if (!__builtin_mul_overflow(m_raw, n64, &product) &&
        !__builtin_mul_overflow(den < 0 ? -den : den, unit, &divisor)) {
      if (__builtin_mul_overflow(roundDiv64(product, divisor, RoundMode::HalfAwayFromZero), unit, &r))
        overflowError();
      return fromRaw(r);
    }
  }
  __int128 n = num, dn = den;
  if (dn < 0) {
    n = -n;
    dn = -dn;
  }
  const __int128 q = roundDiv(__int128(m_raw) * n, dn * unit, RoundMode::HalfAwayFromZero);
  return checkedRaw(q * unit);
}

Currency Currency::mul(double factor, int decimals) const {
  int64_t m;
  int e;
  if (!splitDecimal(factor, m, e))
    throw EZqError(QStringLiteral("Coefficiente non valido"));
  return mulDiv(m, kPow10[e], decimals);
}

Currency Currency::percent(double rate, int decimals) const {
  int64_t m;
  int e;
  if (!splitDecimal(rate, m, e))
    throw EZqError(QStringLiteral("Aliquota non valida"));
  // A rate is a figure with a few decimals, stored with five (NUMERIC(18,5));
  // a rate that is a sum of doubles (0.2 + 0.1 = 0.30000000000000004) is
  // brought back to that decimal value, rounded and never cut.
  if (e > RateDecimals) {
    // The mantissa holds at most 18 digits: a shift past them leaves nothing.
    m = e - RateDecimals > 18 ? 0 : int64_t(roundDiv(m, kPow10[e - RateDecimals], RoundMode::HalfAwayFromZero));
    e = RateDecimals;
  }
  return mulDiv(m, kPow10[e] * 100, decimals);
}

Currency Currency::divided(int64_t n) const {
  return mulDiv(1, n, 4);
}

double Currency::ratio(Currency den) const {
  if (den.m_raw == 0)
    throw EZqError(QStringLiteral("Divisione per zero"));
  return double(m_raw) / double(den.m_raw);
}

QString Currency::toString(int decimals) const {
  decimals = clampDecimals(decimals);
  const int64_t r = zqRoundRaw(m_raw, decimals, RoundMode::HalfAwayFromZero);
  const bool neg = r < 0;
  const uint64_t a = neg ? 0 - uint64_t(r) : uint64_t(r);
  // Written from the last digit backwards into one buffer: files write
  // thousands of amounts, and one text per amount is all they need.
  char buf[32];
  char *const end = buf + sizeof buf;
  char *p = end;
  if (decimals > 0) {
    uint64_t frac = (a % Scale) / uint64_t(kPow10[4 - decimals]);
    for (int i = 0; i < decimals; ++i, frac /= 10)
      *--p = char('0' + frac % 10);
    *--p = '.';
  }
  uint64_t units = a / Scale;
  do {
    *--p = char('0' + units % 10);
    units /= 10;
  } while (units);
  if (neg)
    *--p = '-';
  return QString::fromLatin1(p, end - p);
}

QString Currency::toDisplay(int decimals, bool emptyWhenZero) const {
  if (emptyWhenZero && m_raw == 0)
    return QString();
  QString plain = toString(decimals);
  bool neg = plain.startsWith(QLatin1Char('-'));
  if (neg)
    plain.remove(0, 1);
  const int dot = plain.indexOf(QLatin1Char('.'));
  QString intPart = dot >= 0 ? plain.left(dot) : plain;
  QString frac = dot >= 0 ? plain.mid(dot + 1) : QString();
  QString grouped;
  for (int i = 0; i < intPart.size(); ++i) {
    if (i > 0 && (intPart.size() - i) % 3 == 0)
      grouped += QLatin1Char('.');
    grouped += intPart[i];
  }
  QString out = neg ? QStringLiteral("-") + grouped : grouped;
  if (!frac.isEmpty())
    out += QLatin1Char(',') + frac;
  return out;
}

#pragma once
// Display formats of the report layer, written as the office's layouts write
// them: number masks such as "#,##0.00" and date masks such as "dd/mm/yyyy",
// always with Italian separators ("." groups thousands, "," marks decimals)
// and Italian month and day names, whatever the machine's locale.

#include <QDateTime>
#include <QString>
#include <QVariant>

// What a report value is, whatever QVariant type carries it.
enum class TZqRptValueKind { Null, Integer, Currency, Float, String, Date, DateTime, Boolean, Bytes, Other };
TZqRptValueKind zqRptValueKind(const QVariant &value);
inline bool zqRptIsNumeric(TZqRptValueKind k) {
  return k == TZqRptValueKind::Integer || k == TZqRptValueKind::Currency || k == TZqRptValueKind::Float;
}

// Number masks: "0" a digit always shown, "#" a digit shown when significant,
// "," anywhere in the integer part groups thousands, the first "." marks the
// decimals; text in quotes and any other character are copied. Up to three
// sections "positive;negative;zero": the negative section shows the absolute
// value, the zero section replaces a value that rounds to zero. The value may
// be Currency (formatted exactly, never through double), an integer, a double,
// or numeric text; a null value counts as zero. EZqError for a value that is
// not a number.
QString zqRptFormatFloat(const QString &mask, const QVariant &value);

// Date masks: d dd ddd dddd, m mm mmm mmmm (minutes after h or hh), yy yyyy,
// h hh, n nn, s ss, z zzz, am/pm, "/" and ":" as themselves, text in quotes;
// "c" the short date and the time, "ddddd" the short date "dd/mm/yyyy",
// "dddddd" the long date. An invalid date gives an empty text.
QString zqRptFormatDateTime(const QString &mask, const QDateTime &value);

// The text of a value when the layout gives no mask: Currency as "#,##0.00",
// integers as digits, doubles with "," as decimal mark, dates "dd/mm/yyyy",
// date-times with their time when it is not midnight, booleans "1"/"0",
// null as an empty text.
QString zqRptDisplayText(const QVariant &value);

// The value under a mask: numbers through zqRptFormatFloat, dates through
// zqRptFormatDateTime, anything else as zqRptDisplayText. With emptyWhenZero a
// numeric zero (or null number) gives an empty text.
QString zqRptFormatValue(const QVariant &value, const QString &mask, bool emptyWhenZero);

// Italian month and day names (1-based month, 1 = Monday as QDate counts).
QString zqItalianMonthName(int month, bool shortForm);
QString zqItalianDayName(int dayOfWeek, bool shortForm);

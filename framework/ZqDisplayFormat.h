#pragma once
// The text a screen shows for a field value, by the field's display format,
// with Italian separators ("." for thousands, "," for decimals).
//
// Numeric formats: "#,##0.00", "0.000", "#,###.00", "#": a ',' asks for
// thousands grouping, the digits after '.' give the decimals ('0' always shown,
// '#' only when not zero), the '0's before '.' the least integer digits
// ("#,###.00" shows 0.5 as ",50"; "#" shows 0 as an empty text). Amounts round
// half away from zero, exactly. Date formats: "dd/mm/yyyy", "dd/mm/yy",
// "hh:nn" ('m' is the month, 'n' the minutes).

#include "ZqDataSet.h"

QString zqFormatCurrency(Currency value, const QString &format);
QString zqFormatFloat(double value, const QString &format);
QString zqFormatDateTime(const QDateTime &value, const QString &format);
// The screen text of a value of the field (an empty text for null).
QString zqDisplayText(const TZqFieldDef &def, const QVariant &value);

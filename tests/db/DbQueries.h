#pragma once
// Small query helpers of the database tests.

#include "QStringPrinter.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <ostream>

class TZqConnection;

namespace dbtest {

// First column of the first row (invalid QVariant when there is no row); fails
// the test with the engine's message when the statement fails.
QVariant Scalar(TZqConnection &conn, const QString &sql, const QVariantList &params = {});
qint64 Count(TZqConnection &conn, const QString &sql, const QVariantList &params = {});
// Runs a statement; returns the engine's error text, empty on success.
QString Exec(TZqConnection &conn, const QString &sql, const QVariantList &params = {});
// All rows of a statement, each as a list of values.
QList<QVariantList> Rows(TZqConnection &conn, const QString &sql, const QVariantList &params = {});

} // namespace dbtest

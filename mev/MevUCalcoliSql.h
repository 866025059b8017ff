#pragma once
// How the calculation routines use the named SQL texts: load a text by name,
// fill its text markers ("%s", "%d") in order, bind the values by name, read
// the first value or open the rows into a client dataset.

#include <QString>
#include <QStringList>
#include <QVariant>

class TZqClientDataSet;
class TZqQuery;

class TMevSql {
public:
  // The text of (name, kind) with its markers filled in order; an empty kind is "EXECUTE".
  static QString Text(const QString &name, const QString &kind = QString(), const QStringList &markers = {});
  // Loads the text into the query (markers filled); the repository remembers it as the last served.
  static void Load(TZqQuery &query, const QString &name, const QString &kind = QString(),
                   const QStringList &markers = {});
  // Replaces the markers "%s" and "%d" of a text with the values, in order. Only
  // integers, fixed fragments and escaped texts are ever passed here.
  static QString FormatMarkers(const QString &text, const QStringList &values);
  // Runs the loaded SELECT into the dataset, whose fields become the statement's columns.
  static void Open(TZqQuery &query, TZqClientDataSet &target);
  // Runs the loaded SELECT; the first column of the first row, or `def` without rows.
  static QVariant FirstValue(TZqQuery &query, const QVariant &def = QVariant());
};

#pragma once
// The data dictionary of the database: every table and view that the "ddl" scripts
// of a manifest create, with its columns, their types and meanings, grouped by the
// script that owns it. The page is generated, never edited, so that it cannot drift
// from the scripts.

#include <QList>
#include <QString>
#include <QStringList>

struct TDbDictColumn {
  QString name;
  QString type;    // as written in the script, with NOT NULL / DEFAULT
  QString meaning; // the comment at the end of the column's line
};

struct TDbDictTable {
  QString name;
  QString description; // the comment lines just above CREATE
  bool view = false;
  QList<TDbDictColumn> columns;
};

struct TDbDictScript {
  QString file;  // relative to the manifest, e.g. "schema/entry.sql"
  QString owner; // file name without folder and extension: the owning subsystem
  QString title; // the first comment line of the script
  QList<TDbDictTable> tables;
};

// Parses the text of one DDL script.
TDbDictScript dbdictParseScript(const QString &text, const QString &file);
// Reads the "ddl" scripts that a manifest lists, in order; throws std::runtime_error
// naming a file that cannot be read.
QList<TDbDictScript> dbdictReadManifest(const QString &manifestFile);
// The Markdown page.
QString dbdictMarkdown(const QList<TDbDictScript> &scripts);

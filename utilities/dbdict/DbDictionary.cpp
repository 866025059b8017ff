#include "DbDictionary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <stdexcept>

namespace {

QString readFile(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    throw std::runtime_error(QStringLiteral("cannot read %1").arg(path).toStdString());
  return QString::fromUtf8(f.readAll());
}

// Splits "CODE  TYPE ... ,  -- meaning" into its parts.
bool parseColumn(const QString &line, TDbDictColumn &col) {
  QString text = line.trimmed();
  const int comment = text.indexOf(QLatin1String("--"));
  if (comment >= 0) {
    col.meaning = text.mid(comment + 2).trimmed();
    text = text.left(comment).trimmed();
  }
  if (text.endsWith(QLatin1Char(',')))
    text.chop(1);
  text = text.trimmed();
  if (text.isEmpty() || text.startsWith(QLatin1String("CONSTRAINT"), Qt::CaseInsensitive))
    return false;
  const int space = text.indexOf(QLatin1Char(' '));
  if (space < 0)
    return false;
  col.name = text.left(space);
  col.type = text.mid(space + 1).simplified();
  return true;
}

QString escapeCell(QString s) {
  return s.replace(QLatin1Char('|'), QLatin1String("\\|"));
}

} // namespace

TDbDictScript dbdictParseScript(const QString &text, const QString &file) {
  TDbDictScript script;
  script.file = file;
  script.owner = QFileInfo(file).completeBaseName();
  static const QRegularExpression createTable(QStringLiteral("^CREATE\\s+TABLE\\s+(\\w+)\\s*\\("),
                                              QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression createView(QStringLiteral("^CREATE\\s+VIEW\\s+(\\w+)\\s+AS\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
  const QStringList lines = text.split(QLatin1Char('\n'));
  QStringList comments;
  for (int i = 0; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    if (line.startsWith(QLatin1String("--"))) {
      const QString c = line.mid(2).trimmed();
      if (script.title.isEmpty() && i == 0)
        script.title = c;
      else
        comments << c;
      continue;
    }
    if (line.isEmpty()) {
      comments.clear();
      continue;
    }
    if (auto m = createTable.match(line); m.hasMatch()) {
      TDbDictTable table;
      table.name = m.captured(1).toUpper();
      table.description = comments.join(QLatin1Char(' '));
      for (++i; i < lines.size() && !lines[i].trimmed().startsWith(QLatin1Char(')')); ++i) {
        TDbDictColumn col;
        if (parseColumn(lines[i], col))
          table.columns << col;
      }
      script.tables << table;
    } else if (auto v = createView.match(line); v.hasMatch()) {
      TDbDictTable view;
      view.name = v.captured(1).toUpper();
      view.view = true;
      view.description = comments.join(QLatin1Char(' '));
      // the column list runs from SELECT to FROM
      QString body;
      for (++i; i < lines.size(); ++i) {
        body += lines[i] + QLatin1Char(' ');
        if (lines[i].contains(QLatin1Char(';')))
          break;
      }
      static const QRegularExpression select(QStringLiteral("SELECT\\s+(.*?)\\s+FROM\\s"),
                                             QRegularExpression::CaseInsensitiveOption |
                                                 QRegularExpression::DotMatchesEverythingOption);
      if (auto s = select.match(body); s.hasMatch())
        for (const QString &c : s.captured(1).split(QLatin1Char(','), Qt::SkipEmptyParts))
          view.columns << TDbDictColumn{c.trimmed().section(QLatin1Char('.'), -1).toUpper(), QString(), QString()};
      script.tables << view;
    }
    comments.clear();
  }
  return script;
}

QList<TDbDictScript> dbdictReadManifest(const QString &manifestFile) {
  const QDir base = QFileInfo(manifestFile).absoluteDir();
  QList<TDbDictScript> scripts;
  for (const QString &raw : readFile(manifestFile).split(QLatin1Char('\n'))) {
    const QString line = raw.section(QLatin1Char('#'), 0, 0).simplified();
    if (!line.startsWith(QLatin1String("ddl "), Qt::CaseInsensitive))
      continue;
    const QString file = line.mid(4).trimmed();
    TDbDictScript script = dbdictParseScript(readFile(base.filePath(file)), file);
    if (!script.tables.isEmpty())
      scripts << script;
  }
  return scripts;
}

namespace {

// Where the program keeps the windows and modules that work on an owner's
// tables; an owner not listed here gets an empty cell.
QString ownerFolders(const QString &owner) {
  static const QHash<QString, QString> folders{
      {QStringLiteral("core"), QStringLiteral("`src/app/`, `src/connessione/`, `framework/`")},
      {QStringLiteral("registry"), QStringLiteral("`src/tables/`, `src/oru/`")},
      {QStringLiteral("staff"), QStringLiteral("`src/staff/`, `src/tables/`")},
      {QStringLiteral("engine"), QStringLiteral("`src/calc/`")},
      {QStringLiteral("entry"), QStringLiteral("`src/entry/`, `src/import/`")},
      {QStringLiteral("payslips"), QStringLiteral("`src/reports/`")},
      {QStringLiteral("noipa"), QStringLiteral("`src/noipa/`")},
      {QStringLiteral("payments"), QStringLiteral("`src/plus/`, `mev/Versamenti/`")},
      {QStringLiteral("migration"), QStringLiteral("`utilities/ventrol/`")},
      {QStringLiteral("report"), QStringLiteral("`framework/` (report layer), `src/reports/`")},
  };
  return folders.value(owner);
}

} // namespace

QString dbdictMarkdown(const QList<TDbDictScript> &scripts) {
  int tables = 0, columns = 0;
  for (const auto &s : scripts)
    for (const auto &t : s.tables) {
      ++tables;
      columns += t.columns.size();
    }
  QString out;
  out += QLatin1String("# Data dictionary\n\n");
  out += QLatin1String("Generated by `dbdict` from the scripts that `db/manifest.txt` lists; do not edit by hand.\n"
                       "After changing a script run `build/bin/dbdict db/manifest.txt db/README.md` (a test\n"
                       "compares this page with the scripts). Before adding a column, look here for one that\n"
                       "already holds the same thing.\n\n");
  out += QStringLiteral("%1 tables and views, %2 columns. The owner of a table is the script that creates it.\n\n")
             .arg(tables)
             .arg(columns);
  out += QLatin1String("The named SQL texts `QRY_<CODE>_*` that read a table are in `etc/zun/sql/<CODE>.sql`, named\n"
                       "for the table or the report they serve (`VARM.sql` for `TVARM_VARIAZIONI`, `DM10.sql`); the\n"
                       "report layouts are `etc/zun/report/<id>.xml`; the windows and modules of each owner are in\n"
                       "the folders below (the README's Layout says more).\n\n");
  out += QLatin1String("| Owner | Script | Tables | Windows and modules |\n|---|---|---|---|\n");
  for (const auto &s : scripts)
    out += QStringLiteral("| %1 | `%2` | %3 | %4 |\n")
               .arg(s.owner, s.file)
               .arg(s.tables.size())
               .arg(ownerFolders(s.owner));
  for (const auto &s : scripts) {
    out += QStringLiteral("\n## %1\n\n").arg(s.owner);
    if (!s.title.isEmpty())
      out += s.title + QLatin1String("\n");
    for (const auto &t : s.tables) {
      out += QStringLiteral("\n### %1%2\n\n").arg(t.name, t.view ? QStringLiteral(" (view)") : QString());
      if (!t.description.isEmpty())
        out += t.description + QLatin1String("\n\n");
      out += QLatin1String("| Column | Type | Meaning |\n|---|---|---|\n");
      for (const auto &c : t.columns)
        out += QStringLiteral("| %1 | %2 | %3 |\n").arg(c.name, escapeCell(c.type), escapeCell(c.meaning));
    }
  }
  return out;
}

#include "ZqGridExport.h"

#include "ZqExceptions.h"
#include "ZqGroupGrid.h"
#include "ZqPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QTextStream>
#include <QXmlStreamWriter>

#include <xlsxwriter.h>

namespace {

QString withExtension(const QString &fileName, const QString &ext) {
  if (ext.isEmpty() || QFileInfo(fileName).suffix().compare(ext, Qt::CaseInsensitive) == 0)
    return fileName;
  return fileName + QLatin1Char('.') + ext;
}

[[noreturn]] void cannotWrite(const QString &fileName) {
  const QFileInfo fi(fileName);
  throw EZqError(QStringLiteral("Impossibile scrivere il file %1 nella cartella %2.")
                     .arg(fi.fileName(), QDir::toNativeSeparators(fi.absolutePath())));
}

const TZqGridView &currentView(const TZqGroupGrid &grid) {
  const TZqGridView *v = grid.CurrentView();
  if (!v)
    throw EZqError(QStringLiteral("La griglia non ha viste da esportare."));
  return *v;
}

// Text written as one whole file, or nothing.
void writeText(const QString &fileName, const QString &text) {
  zqMakeFilePrivate(fileName);
  QSaveFile f(fileName);
  if (!f.open(QIODevice::WriteOnly))
    cannotWrite(fileName);
  const QByteArray bytes = text.toUtf8();
  if (f.write(bytes) != bytes.size() || !f.commit())
    cannotWrite(fileName);
}

lxw_color_t lxwColor(const QColor &c) {
  return lxw_color_t((c.red() << 16) | (c.green() << 8) | c.blue());
}

struct ExcelFormats {
  lxw_workbook *book;
  const TZqGridStyleSheet *sheet;
  // By line kind and number format: looked up for every cell, so no key is built.
  QHash<std::pair<int, QString>, lxw_format *> cache;

  lxw_format *get(TZqGridLine::Kind kind, const QString &numFormat) {
    const std::pair<int, QString> key(int(kind), numFormat);
    auto it = cache.find(key);
    if (it != cache.end())
      return it.value();
    lxw_format *f = workbook_add_format(book);
    if (!numFormat.isEmpty())
      format_set_num_format(f, zqExcelNumberFormat(numFormat).toUtf8().constData());
    TZqGridStyle st;
    if (sheet) {
      switch (kind) {
      case TZqGridLine::Header:
        st = sheet->Style(TZqGridElement::Header);
        break;
      case TZqGridLine::Group:
        st = sheet->Style(TZqGridElement::Group);
        break;
      case TZqGridLine::GroupFooter:
      case TZqGridLine::Footer:
        st = sheet->Style(TZqGridElement::Footer);
        break;
      default:
        break;
      }
    }
    if (kind != TZqGridLine::Data)
      format_set_bold(f);
    if (st.color.isValid()) {
      format_set_pattern(f, LXW_PATTERN_SOLID);
      format_set_bg_color(f, lxwColor(st.color));
    }
    if (st.textColor.isValid())
      format_set_font_color(f, lxwColor(st.textColor));
    cache.insert(key, f);
    return f;
  }
};

void writeExcel(const QString &fileName, const TZqGridView &view, bool expand, const TZqGridStyleSheet *sheet) {
  const QFileInfo fi(fileName);
  // The workbook is written beside its final name and renamed once complete.
  QTemporaryFile tmp(fi.absolutePath() + QStringLiteral("/.esportaXXXXXX.xlsx"));
  if (!tmp.open())
    cannotWrite(fileName);
  tmp.close();
  const QByteArray tmpName = QFile::encodeName(tmp.fileName());
  lxw_workbook *book = workbook_new(tmpName.constData());
  if (!book)
    cannotWrite(fileName);
  QString sheetName = view.Caption;
  for (const QChar c : QStringLiteral("[]:*?/\\"))
    sheetName.remove(c);
  sheetName = sheetName.left(31);
  lxw_worksheet *ws = workbook_add_worksheet(book, sheetName.isEmpty() ? nullptr : sheetName.toUtf8().constData());
  // The group row stands above what it holds, as on screen.
  worksheet_outline_settings(ws, LXW_TRUE, LXW_FALSE, LXW_FALSE, LXW_FALSE);
  ExcelFormats formats{book, sheet, {}};
  const QVector<TZqGridLine> lines = view.Lines(expand, true);
  QVector<int> widths(view.Columns.size(), 8);
  lxw_row_t row = 0;
  for (const TZqGridLine &l : lines) {
    for (int c = 0; c < l.values.size(); ++c) {
      const QVariant &v = l.values[c];
      const bool num = l.numeric.value(c);
      lxw_format *f = formats.get(l.kind, num ? l.formats.value(c) : QString());
      if (num)
        worksheet_write_number(ws, row, lxw_col_t(c), v.toDouble(), f);
      else if (!l.texts.value(c).isEmpty())
        worksheet_write_string(ws, row, lxw_col_t(c), l.texts[c].toUtf8().constData(), f);
      else if (l.kind != TZqGridLine::Data)
        worksheet_write_blank(ws, row, lxw_col_t(c), f);
      if (l.kind != TZqGridLine::Group && c < widths.size())
        widths[c] = std::max(widths[c], int(std::min<qsizetype>(l.texts.value(c).size() + 2, 60)));
    }
    if (l.kind != TZqGridLine::Header) {
      lxw_row_col_options opt{};
      opt.level = uint8_t(std::clamp(l.level, 0, 7));
      opt.hidden = l.hidden ? 1 : 0;
      opt.collapsed = l.kind == TZqGridLine::Group && l.collapsed ? 1 : 0;
      if (opt.level || opt.hidden || opt.collapsed)
        worksheet_set_row_opt(ws, row, LXW_DEF_ROW_HEIGHT, nullptr, &opt);
    }
    ++row;
  }
  for (int c = 0; c < widths.size(); ++c)
    worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), widths[c], nullptr);
  if (workbook_close(book) != LXW_NO_ERROR)
    cannotWrite(fileName);
  QFile::remove(fileName);
  if (!QFile::rename(tmp.fileName(), fileName))
    cannotWrite(fileName);
  tmp.setAutoRemove(false);
}

QString cssOf(const TZqGridStyle &s) {
  QString css;
  if (s.color.isValid())
    css += QStringLiteral("background-color:%1;").arg(s.color.name());
  if (s.textColor.isValid())
    css += QStringLiteral("color:%1;").arg(s.textColor.name());
  return css;
}

void checkFolder(const QString &fileName) {
  const QFileInfo fi(fileName);
  const QFileInfo dir(fi.absolutePath());
  if (!dir.isDir() || !dir.isWritable())
    cannotWrite(fileName);
}

} // namespace

QString zqExcelNumberFormat(const QString &displayFormat) {
  int start = 0;
  while (start < displayFormat.size() && !QStringLiteral("#0,.").contains(displayFormat[start]))
    ++start;
  int stop = start;
  while (stop < displayFormat.size() && QStringLiteral("#0,.").contains(displayFormat[stop]))
    ++stop;
  const auto quoted = [](QString s) {
    return s.isEmpty() ? QString() : QLatin1Char('"') + s.replace(QLatin1Char('"'), QString()) + QLatin1Char('"');
  };
  QString picture = displayFormat.mid(start, stop - start);
  if (picture.isEmpty())
    picture = QStringLiteral("General");
  return quoted(displayFormat.left(start)) + picture + quoted(displayFormat.mid(stop));
}

QString ExportViewToExcel(const QString &fileName, const TZqGridView &view, bool expand) {
  const QString name = withExtension(fileName, QStringLiteral("xlsx"));
  checkFolder(name);
  writeExcel(name, view, expand, nullptr);
  return name;
}

QString ExportGridToExcel(const QString &fileName, const TZqGroupGrid &grid, bool expand, const QString &ext) {
  const QString name = withExtension(fileName, ext);
  checkFolder(name);
  writeExcel(name, currentView(grid), expand, &grid.GridStyleSheet());
  return name;
}

QString ExportGridToHTML(const QString &fileName, const TZqGroupGrid &grid, bool expand, const QString &ext) {
  const QString name = withExtension(fileName, ext);
  checkFolder(name);
  const TZqGridView &view = currentView(grid);
  const TZqGridStyleSheet &sheet = grid.GridStyleSheet();
  QString html;
  QTextStream out(&html);
  out << "<!DOCTYPE html>\n<html lang=\"it\">\n<head>\n<meta charset=\"utf-8\">\n<title>"
      << view.Caption.toHtmlEscaped() << "</title>\n<style>\n"
      << "table{border-collapse:collapse;font-family:sans-serif;font-size:10pt}"
      << "td,th{border:1px solid #c0c0c0;padding:2px 6px}td.n{text-align:right}\n"
      << "th{" << cssOf(sheet.Style(TZqGridElement::Header)) << "}\n"
      << "tr.g td{font-weight:bold;" << cssOf(sheet.Style(TZqGridElement::Group)) << "}\n"
      << "tr.f td{font-weight:bold;" << cssOf(sheet.Style(TZqGridElement::Footer)) << "}\n"
      << "</style>\n</head>\n<body>\n<table>\n";
  for (const TZqGridLine &l : view.Lines(expand, false)) {
    const char *cls = l.kind == TZqGridLine::Group                                            ? " class=\"g\""
                      : (l.kind == TZqGridLine::Footer || l.kind == TZqGridLine::GroupFooter) ? " class=\"f\""
                                                                                              : "";
    out << "<tr" << cls << ">";
    for (int c = 0; c < l.texts.size(); ++c) {
      const QString tag = l.kind == TZqGridLine::Header ? QStringLiteral("th") : QStringLiteral("td");
      out << '<' << tag;
      if (l.numeric.value(c))
        out << " class=\"n\"";
      if (c == 0 && l.level > 0 && l.kind != TZqGridLine::Header)
        out << " style=\"padding-left:" << (6 + 16 * l.level) << "px\"";
      out << '>' << l.texts[c].toHtmlEscaped() << "</" << tag << '>';
    }
    out << "</tr>\n";
  }
  out << "</table>\n</body>\n</html>\n";
  out.flush();
  writeText(name, html);
  return name;
}

QString ExportGridToXML(const QString &fileName, const TZqGroupGrid &grid, bool expand, const QString &ext) {
  const QString name = withExtension(fileName, ext);
  checkFolder(name);
  const TZqGridView &view = currentView(grid);
  QString xml;
  QXmlStreamWriter w(&xml);
  w.setAutoFormatting(true);
  w.writeStartDocument();
  w.writeStartElement(QStringLiteral("griglia"));
  w.writeAttribute(QStringLiteral("vista"), view.Caption);
  int openGroups = 0;
  QVector<int> groupLevels;
  const auto writeCells = [&](const TZqGridLine &l) {
    for (int c = 0; c < l.texts.size(); ++c) {
      if (l.kind != TZqGridLine::Data && l.texts[c].isEmpty())
        continue;
      w.writeStartElement(QStringLiteral("cella"));
      w.writeAttribute(QStringLiteral("campo"), view.Columns.value(c));
      if (l.numeric.value(c))
        w.writeAttribute(QStringLiteral("valore"), QString::number(l.values[c].toDouble(), 'f', 4));
      w.writeCharacters(l.texts[c]);
      w.writeEndElement();
    }
  };
  for (const TZqGridLine &l : view.Lines(expand, false)) {
    if (l.kind == TZqGridLine::Header) {
      w.writeStartElement(QStringLiteral("intestazione"));
      for (int c = 0; c < l.texts.size(); ++c) {
        w.writeStartElement(QStringLiteral("colonna"));
        w.writeAttribute(QStringLiteral("campo"), view.Columns.value(c));
        w.writeCharacters(l.texts[c]);
        w.writeEndElement();
      }
      w.writeEndElement();
      continue;
    }
    // A line at a group's level or above closes that group.
    const int level = l.kind == TZqGridLine::Footer ? -1 : l.level;
    while (!groupLevels.isEmpty() && groupLevels.last() >= level) {
      w.writeEndElement();
      groupLevels.removeLast();
      --openGroups;
    }
    switch (l.kind) {
    case TZqGridLine::Group:
      w.writeStartElement(QStringLiteral("gruppo"));
      w.writeAttribute(QStringLiteral("livello"), QString::number(l.level));
      w.writeAttribute(QStringLiteral("testo"), l.texts.value(0));
      {
        TZqGridLine rest = l;
        rest.texts[0].clear();
        writeCells(rest);
      }
      groupLevels << l.level;
      ++openGroups;
      break;
    case TZqGridLine::Data:
      w.writeStartElement(QStringLiteral("riga"));
      writeCells(l);
      w.writeEndElement();
      break;
    default:
      w.writeStartElement(QStringLiteral("totali"));
      writeCells(l);
      w.writeEndElement();
      break;
    }
  }
  while (openGroups-- > 0)
    w.writeEndElement();
  w.writeEndElement();
  w.writeEndDocument();
  writeText(name, xml);
  return name;
}

QString ExportGridToText(const QString &fileName, const TZqGroupGrid &grid, bool expand, const QString &ext,
                         const QString &separator, const QString &begin, const QString &end) {
  const QString name = withExtension(fileName, ext);
  checkFolder(name);
  const TZqGridView &view = currentView(grid);
  const QVector<TZqGridLine> lines = view.Lines(expand, false);
  const int cols = int(view.Columns.size());
  const auto cellText = [](const TZqGridLine &l, int c) {
    QString t = l.texts.value(c);
    if (c == 0 && l.kind != TZqGridLine::Header)
      t.prepend(QString(2 * l.level, QLatin1Char(' ')));
    return t;
  };
  QVector<int> widths(cols, 0);
  for (const TZqGridLine &l : lines)
    for (int c = 0; c < cols; ++c)
      if (l.kind != TZqGridLine::Group || c > 0)
        widths[c] = std::max(widths[c], int(cellText(l, c).size()));
  QString text;
  for (const TZqGridLine &l : lines) {
    QStringList cells;
    for (int c = 0; c < cols; ++c) {
      QString t = cellText(l, c);
      if (separator.isEmpty() && !(l.kind == TZqGridLine::Group && c == 0))
        t = l.numeric.value(c) ? t.rightJustified(widths[c]) : t.leftJustified(widths[c]);
      else if (separator.isEmpty())
        t = t.leftJustified(widths[c]);
      cells << t;
    }
    QString line = cells.join(separator.isEmpty() ? QStringLiteral(" ") : separator);
    if (separator.isEmpty())
      while (line.endsWith(QLatin1Char(' ')))
        line.chop(1);
    text += begin + line + end + QLatin1Char('\n');
  }
  writeText(name, text);
  return name;
}

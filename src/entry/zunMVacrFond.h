#pragma once
// The item rows of a basic-pay variation as the rows page shows them: one
// line per item with, for each withholding type of basic pay, the employee's
// and the employer's taxable amount of that item (columns nn = "01", "02" ...),
// and the save of one line: its amounts, its taxable amounts (fixed when any
// is typed) and its withholding lines computed again, in one transaction.

#include "ZqDataSet.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVector>

class TZqClientDataSet;
class TZqQueryCollection;
class TdmZunFondCalcola;

struct TzunTipoRitenuta {
  int id = 0;
  QString sigla;
  bool dip = false; // has an employee side
  bool amm = false; // has an employer side
};

class TzunVacrFond {
public:
  static QList<TzunTipoRitenuta> TipiRitenuta();
  // The columns of the types ("IRICEID", "IVARRID", "IVACRID" and the two
  // taxable amounts, each with the type's number), added to the rows in memory.
  static QVector<TZqFieldDef> Pivot(const QList<TzunTipoRitenuta> &types);
  static QString Colonna(const char *field, int index); // "FVARRIMPONIBILEDIP01"
  // Opens the rows of the variation with the types' columns filled from the
  // stored lines (read once) and the descriptions decorated; the rows come
  // back unchanged.
  static void ApriRighe(TZqQueryCollection &rows, int varmId, const QList<TzunTipoRitenuta> &types);
  // Writes the current line. With `lock` only its amounts; otherwise its
  // taxable amounts too and its withholding lines computed again, then the
  // variation's IVS exemption on all its items (neither for a line of an IVS
  // exemption item, which keeps what the office typed).
  static void SalvaRiga(TZqClientDataSet &row, int previousItem, const QList<TzunTipoRitenuta> &types, bool lock,
                        TZqClientDataSet &person, TdmZunFondCalcola &fond);
  // The message that refuses a reference period of arrears items, empty when
  // accepted: a start, an end before the limit and not before the start, one year.
  static QString ControllaDataVoci(const QDate &from, const QDate &to, const QDate &limit);
  // "Sbianca Imponibili": every taxable amount of the current line to 0.
  static void SbiancaImponibili(TZqClientDataSet &row, int columns);
};

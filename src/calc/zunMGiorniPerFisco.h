#pragma once
// Days valid for tax: pay counts conventional 30-day months, tax deductions
// count calendar days. A full conventional month counts as the calendar days
// its service periods really cover. Each computation sets the row kind
// ("VARM" a variation, "REGS" a registration) and a filter that selects the
// row before counting.

#include <QString>
#include <QVariant>

class TdmzunGiorniPerFisco {
public:
  // Creates dmzunGiorniPerFisco when it does not exist and stores both. A
  // filter on one row names it as :ID and passes the id apart: one statement
  // text serves every row.
  static void SetParametri(const QString &alias, const QString &filter, const QVariant &id = QVariant());
  int GetGiorni(int days, int month, int year);
  // Calendar days of the month covered by the periods of the row; -1 without
  // periods or with a period missing a date.
  int ContaGiorni();

private:
  QString m_alias;
  QString m_filter;
  QVariant m_id;
};

extern TdmzunGiorniPerFisco *dmzunGiorniPerFisco;

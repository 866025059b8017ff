#pragma once
// The salary-data page: one row per month with seniority, hours, flags and
// one amount column per payslip item. With "Help CCNL" ticked, entering an
// amount cell (or moving to another month on one) fills it from the agreement
// tables, the IVC rules and the year's rules; entering "P.T." sets the
// part-time flag from the hours. Rows are never added or deleted: each month
// is written as it is posted (its monthly row, then each item amount).

#include "ZunRDBES.h"
#include "zunCAiutoCCNL.h"
#include <QHash>
#include <QItemSelectionModel>
#include <QPointer>

class QAbstractItemDelegate;
class QCheckBox;
class TZqDBGrid;

class TfrZunAstiDip : public TfrZunDBES {
  Q_OBJECT
public:
  explicit TfrZunAstiDip(QWidget *parent = nullptr);
  ~TfrZunAstiDip() override;

  // Opens the page on a payroll record; nothing happens while a month is
  // being edited, or when it is the open record and `force` is false.
  void OpenMain(const QString &keyField, const QVariant &key, bool force) override;
  void CloseMain() override;

  // The current field becomes `field` as when the user enters its column: an
  // amount with "Help CCNL" ticked is computed, "P.T." is set.
  void EnterColumn(const QString &field);
  void ApplyHelpCCNL();
  void SetPartTime();
  // Flips the flag of the current column (space bar, double click).
  void ToggleFlag();
  // The "..." of an hours cell: the hours-and-minutes dialog on that field of
  // the current month.
  void EditOre(const QString &field);

  // Hours typed as H, HH, H:MM or HH:MM (minutes below 60) into minutes;
  // false for any other text.
  static bool ParseOre(const QString &text, int &minutes);
  // Minutes shown as "HH" or "HH:MM", nothing for 0.
  static QString FormatOre(int minutes);

  // What an amount column takes, the tooltip of its header: the month's figure
  // of the item. Empty for the other columns.
  QString ColumnHint(const QString &field) const;

  TZqDBGrid *Grid() const { return grDati; }
  QCheckBox *HelpCCNL() const { return chHelp; }
  int Colonne() const { return m_colonne; }
  int IdCompenso() const { return m_acomId; }
  TZunAiutoCCNL &Aiuto() { return m_aiuto; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void setupFields();
  // Before a month is saved: an amount above a month's plausible pay is asked
  // about (a year's figure typed into a monthly column); "No" keeps the month in
  // edit, nothing written.
  void checkMonthly();
  void writeRow();
  TZqDBGrid *grDati;
  QCheckBox *chHelp;
  TZunAiutoCCNL m_aiuto;
  TZqClientDataSet *xqcColonne;
  QHash<int, QAbstractItemDelegate *> m_delegati; // by column
  QPointer<QItemSelectionModel> m_selezione;
  QMetaObject::Connection m_colonnaEntrata;
  QString m_campo;
  int m_acomId = 0;
  int m_colonne = 0;
  bool m_writing = false;
};

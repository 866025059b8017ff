#pragma once
// The help amounts of the monthly salary data, without any window: which
// items a person's salary grid shows, the grid itself (one row per month with
// four generated columns per item, ICOMRIDnn, ICOMRAIUTOIDnn, IASTRIDnn and
// FASTRIMPORTOnn), the amount an item's help kind gives for a row (CCNL
// tables, extra hours, maternity substitution, IVC, the year's one-off and
// contract advance), the part-time flag, and the writing of a grid row. The
// salary-data page and the enabling module's recomputation both use it, so a
// copied record gets exactly the amounts the page would have written.

#include "ZqCurrency.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TZqClientDataSet;
class TZqQueryCollection;

// Help kinds of the payslip items (ICOMRAIUTOID).
constexpr int AIUTO_CCNL = 1;
constexpr int AIUTO_ORE_ECC = 2;
constexpr int AIUTO_NOMINA_ATA = 3;
constexpr int AIUTO_NOMINA_DOC = 4;
constexpr int AIUTO_SOST_MATERNITA = 5;
constexpr int AIUTO_IVC = 6;
constexpr int AIUTO_NOMINA_ANNUO = 7;
constexpr int AIUTO_UNA_TANTUM_ANNO = 8;
constexpr int AIUTO_ANTICIPO_CONTRATTO = 9;

// Categories of the school heads (managerial staff) and of the collaborators.
constexpr int CAL_DIRIGENTI = 3;
constexpr int CAL_COLLABORATORI = 6;

class TZunAiutoCCNL {
public:
  TZunAiutoCCNL();
  ~TZunAiutoCCNL();
  TZunAiutoCCNL(const TZunAiutoCCNL &) = delete;
  TZunAiutoCCNL &operator=(const TZunAiutoCCNL &) = delete;

  // ---- the person
  // Reads the facts of a payroll record (category, planned hours,
  // qualification, legal position, IVC paid in advance).
  void LoadPersona(int acomId);
  TZqClientDataSet &Persona();
  int AcomId() const { return m_acomId; }
  int OrePreviste() const;
  bool IsCollaboratore() const;

  // ---- the grid
  // The items that become columns: a collaborator's, or an employee's without
  // the substitution hours and the items that the appointment does not carry.
  void LoadVoci(TZqClientDataSet &items);
  // The generated columns of the items, for the grid statement's "%s".
  static QString BuildColonne(TZqClientDataSet &items);
  // Opens the grid of the loaded person on its statement with the columns of the items.
  void OpenGriglia(TZqQueryCollection &grid, TZqClientDataSet &items);
  // The stored amounts and row ids into the generated columns; every row gets the record id.
  void FillValori(TZqClientDataSet &grid, int columns);
  // How many items the grid's generated columns hold.
  static int NumeroColonne(TZqClientDataSet &grid);
  static QString Campo(const QString &prefix, int column); // "FASTRIMPORTO03"

  // ---- help amounts
  // The amount of item column `column` (1-based) of the current grid row;
  // false when its kind writes nothing, or when the agreement table it rests on
  // is missing (no table in force for the row's month, or none of its amounts
  // for the person's qualification and seniority): an amount that cannot be
  // worked out leaves what the office typed, and the missing table is noted
  // in Mancanti().
  bool CalcAiuto(TZqClientDataSet &row, int column, Currency &amount);
  // The amount of the CCNL table for the row's month, qualification and
  // seniority (kind 1: the yearly amount a month), in proportion for a
  // part-time row; 0 without planned hours. `found`, when given, tells whether
  // the table held an amount for the row.
  Currency CalcImportoCCNL(TZqClientDataSet &row, int kind, int item, bool *found = nullptr);
  // The agreement tables that the help amounts met missing, one line each
  // ("nessuna tabella CCNL in vigore a marzo 2025", ...), since the person was loaded.
  const QStringList &Mancanti() const { return m_mancanti; }
  // The lines of Mancanti(), for whoever else meets a table missing (month of
  // the current financial year; seniority class): the office reads the same
  // words wherever an amount cannot be worked out.
  static QString TestoSenzaTabella(int month);
  static QString TestoSenzaImporti(int month);
  static QString TestoSenzaImporto(int month, int item, int seniority);
  // The same lines told once for a run of months: lines that differ only in
  // their month (and say the same year) become one, with the months as runs
  // ("nessuna tabella CCNL per gennaio–dicembre 2026", "... per marzo,
  // maggio–giugno 2026"); a line for one month stays as it is; the order is
  // that of each line's first month.
  static QStringList Riassunto(const QStringList &mancanti);
  // The row's extra minutes at the hourly rate of the item.
  Currency CalcOreEccedenti(TZqClientDataSet &row, int item);
  // Whether the part-time flag of the row is set, with the year's INPS part-time parameter.
  bool CalcPartTime(TZqClientDataSet &row, bool inpsPartTime);
  // The amount of an item in the row's generated columns (0 when the grid has no such item).
  static Currency ImportoVoce(TZqClientDataSet &row, int item);

  // ---- writing
  // Writes the current grid row as the page does: the monthly row inserted
  // (new id written back) or updated, then each item amount inserted when
  // above 0 and not stored yet, updated whatever the amount when stored. In
  // one transaction that joins the caller's.
  void ScriviRiga(TZqClientDataSet &row, int columns);

  // Every stored monthly row of a record gets the help amounts of its item
  // columns (kinds 1 to 9) again and is written back; rows without such
  // columns are left as they are. The number of rows written.
  int Ricalcola(int acomId);

  // The datasets the per-year rules and the IVC read into.
  TZqClientDataSet &Help();

private:
  // ScriviRiga, with the monthly row of a stored row written or not and the
  // stored item amounts of the columns not flagged (by column, from 1) left as
  // they are.
  void scriviRiga(TZqClientDataSet &row, int columns, bool rigaMensile, const std::vector<bool> &colonne);
  struct Impl;
  std::unique_ptr<Impl> m;
  int m_acomId = 0;
  QStringList m_mancanti;
  void mancante(const QString &what);
};

#pragma once
// "Nuovo periodo" of the agreement tables: a CCNL table that comes into force
// on a day. It starts with the columns of the table in force the day before
// (the same items and seniority bands), without amounts: the office types the
// renewed amounts in the grid. Created in one transaction.

#include "ZqOkCancDlg.h"

#include <QDate>

class QLineEdit;
class TZqDateEdit;

class TfmZunCCNLPeriodo : public TfmZqOkCancDlg {
  Q_OBJECT
public:
  explicit TfmZunCCNLPeriodo(QWidget *parent = nullptr);
  TZqDateEdit *edDal;
  QLineEdit *edDescrizione;
  // The table created (0 before OK).
  int Creato() const { return m_creato; }

  // Shows the dialog; the id of the table created, 0 when cancelled.
  static int Execute(QWidget *parent);
  // The checks and the creation: the new table's id.
  static int CreaTabella(const QDate &dal, const QString &descrizione);

protected:
  bool CanAccept() override;

private:
  int m_creato = 0;
};

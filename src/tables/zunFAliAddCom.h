#pragma once
// The municipal surcharge rate of one municipality and year: shown when the
// table sets it, typed when the office enters it by hand ("MANUALE"). The
// edit is bound to the rate of the table's current row; the table is put into
// edit (or insert) by the caller, never by the dialog.

#include "ZqOkCancDlg.h"

class QLabel;
class TZqClientDataSet;
class TZqDataSource;
class TZqDBEdit;

class TfmZunAliAddCom : public TfmZqOkCancDlg {
  Q_OBJECT
public:
  TfmZunAliAddCom(TZqClientDataSet &tabella, const QString &comune, const QString &sigla, const QString &codice,
                  QWidget *parent = nullptr);
  // OK: true with the rate read from the edit; Cancel: false and 0.
  static bool Execute(TZqClientDataSet &tabella, const QString &comune, const QString &sigla, const QString &codice,
                      double &rate);
  double Aliquota() const;
  QLabel *Stato() const { return laMod; }
  TZqDBEdit *Edit() const { return edAliquota; }

protected:
  bool CanAccept() override;

private:
  TZqDataSource *dsAddCom;
  QLabel *laMod;
  TZqDBEdit *edAliquota;
  // The rate the office confirmed, read when OK is accepted: once the dialog
  // hides, the edit may give its text back to the field it shows.
  double m_confermata = 0.0;
};

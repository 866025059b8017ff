#pragma once
// "Autorizzazione Libro Unico del Lavoro": the INAIL authorisation of the
// employment register (number, date, INAIL office) on the register's
// parameter row. "OK" writes the row; "Annulla" leaves it as it was.

#include "ZqDialog.h"

class QPushButton;
class TZqClientDataSet;
class TZqDataSource;
class TZqDBEdit;

class TfmInailLULPar : public TfmZqDialog {
  Q_OBJECT
public:
  explicit TfmInailLULPar(TZqClientDataSet *parametri, QWidget *parent = nullptr);
  TZqDBEdit *Autorizzazione() const { return edAutorizzazione; }
  TZqDBEdit *Data() const { return edData; }
  TZqDBEdit *Sede() const { return edSede; }
  QPushButton *OkButton() const { return btOk; }
  QPushButton *AnnullaButton() const { return btAnnulla; }
  // The controls write what they hold into the row.
  void ScriviControlli();
  // Opens the dialog on the register's parameter row, saves it on OK and
  // frees the register's module in every case; true when saved.
  static bool Execute();

private:
  TZqDataSource *dsParam;
  TZqDBEdit *edAutorizzazione;
  TZqDBEdit *edData;
  TZqDBEdit *edSede;
  QPushButton *btOk;
  QPushButton *btAnnulla;
};

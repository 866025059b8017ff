#pragma once
// An additional accessory payslip item with its extra-hours parameter set: a
// new one is written as the item, its parameter set and one amount column
// "Compenso orario", all in the one transaction of the save; a change writes
// the item and the kind of calculation; a delete takes the set along, and is
// refused when the item was used.

#include "ZunRDBES.h"

class QRadioButton;
class TZqDBEdit;

class TfrZunComrAgg : public TfrZunDBES {
  Q_OBJECT
public:
  explicit TfrZunComrAgg(QWidget *parent = nullptr);
  ~TfrZunComrAgg() override;
  // Opens the item (-1: a new one, in insert).
  void Apri(int comrId);
  TZqDBEdit *Ordine() const { return edOrdine; }
  TZqDBEdit *Descrizione() const { return edDescrizione; }
  TZqDBEdit *Breve() const { return edBreve; }
  QRadioButton *Tipo(int tipo) const { return tipo == 0 ? rbImporto : rbFrazione; }
  void CambiaOrdine(int delta);
  // Deletes the item shown with its parameter set, columns and amounts, after
  // the usual confirmation; false when there was nothing stored to delete or
  // the user declined.
  bool Elimina();

private:
  void impostaTipo(int tipo);
  TZqDBEdit *edOrdine;
  TZqDBEdit *edDescrizione;
  TZqDBEdit *edBreve;
  QRadioButton *rbImporto;
  QRadioButton *rbFrazione;
};

#pragma once
// "Voci accessori aggiuntive": creates or changes an additional accessory item
// with its extra-hours parameter set. While it is open, the edit the office
// types in stands out in yellow.

#include "ZqDialog.h"

class QPushButton;
class TfrZunComrAgg;

class TfmZunComrAgg : public TfmZqDialog {
  Q_OBJECT
public:
  explicit TfmZunComrAgg(int comrId, QWidget *parent = nullptr);
  ~TfmZunComrAgg() override;
  TfrZunComrAgg *Frame() const { return m_frame; }
  QPushButton *Salva() const { return btSalva; }
  QPushButton *EliminaButton() const { return btElimina; }
  // Saves the item; the dialog closes once it is written.
  void Conferma();
  // Deletes the item shown; the dialog closes once it is gone.
  void Elimina();
  // The item shown when the dialog closed, or -1.
  int Voce() const { return m_voce; }
  static int Execute(int comrId);

private:
  // The edit with the focus is painted yellow, the others in the window colour.
  void coloraFocus(QWidget *now);
  TfrZunComrAgg *m_frame;
  QPushButton *btSalva;
  QPushButton *btElimina;
  int m_voce = -1;
};

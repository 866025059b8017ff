#pragma once
// "Modelli F24" / "Modelli F24 EP": the forms of one kind, the rows of the
// current form below, and the print of the current form.

#include "ZqChildDBDA.h"

class QSplitter;
class TZqDataSource;
class TZqDBGrid;
class TdmZunPlusF24;
class TfrZunF24FileTele;

class TfmZunF4FileTele : public TfmZqChildDBDA {
  Q_OBJECT
public:
  explicit TfmZunF4FileTele(QWidget *parent = nullptr);
  ~TfmZunF4FileTele() override;

  // 0 F24, 1 F24 EP: the display module, the caption and the list.
  void SetTipo(int tipo);
  int Tipo() const { return m_tipo; }
  TfrZunF24FileTele *Elenco() const { return frElenco; }
  TdmZunPlusF24 *Modulo() const { return m_modulo; }
  TZqDBGrid *Righe() const { return grRighe; }
  // The print of the current form (preview).
  void Stampa();

protected:
  bool event(QEvent *e) override;
  void showEvent(QShowEvent *e) override;

private:
  void caricaRighe();
  TfrZunF24FileTele *frElenco;
  TZqDataSource *dsRighe;
  TZqDBGrid *grRighe;
  TdmZunPlusF24 *m_modulo = nullptr;
  int m_tipo = -1;
  bool m_mostrata = false;
};

#pragma once
// The monthly variation overviews of the "Variazioni" page: the employment
// list above, the overview of the chosen record's variations of one family
// below. A double click on a month opens the variation window of that
// record, type and month; when it closes the list follows the record it
// ended on.

#include "ZqChildGen.h"

class TfrZunAcomGrid;
class TfrZunVarQuadro;

class TfmZunVarQuadro : public TfmZqChildGen {
  Q_OBJECT
public:
  TfmZunVarQuadro(const QString &caption, const QString &dettaglio, int famiglia, QWidget *parent = nullptr);
  ~TfmZunVarQuadro() override;
  TfrZunAcomGrid *frZunAcomGrid;
  TfrZunVarQuadro *frZunVarQuadro;
  // Shows the variations of the list's current record.
  void MostraDipendente();
  // The three windows under their class names.
  static void Register();

protected:
  void showEvent(QShowEvent *event) override;
  bool event(QEvent *e) override;
  void FormClose() override;
  bool m_massimizza = false;
  bool m_dimensionata = false; // sized to the area at its first showing

private:
  bool m_aperto = false;
};

class TfmZunVarQuadroFond : public TfmZunVarQuadro {
  Q_OBJECT
public:
  explicit TfmZunVarQuadroFond(QWidget *parent = nullptr);
};

class TfmZunVarQuadroAcc : public TfmZunVarQuadro {
  Q_OBJECT
public:
  explicit TfmZunVarQuadroAcc(QWidget *parent = nullptr);
};

class TfmZunVarQuadroColl : public TfmZunVarQuadro {
  Q_OBJECT
public:
  explicit TfmZunVarQuadroColl(QWidget *parent = nullptr);
};

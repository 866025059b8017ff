#pragma once
// "Crea variazioni": the persons with cached arrears of the run's years (or
// of its two periods), each turned into a payment variation of the chosen
// month, one transaction per person, by the builder the chooser owns.

#include "ZunFFiscImpMultiSelect.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class TdmZunPlusVarm;

class TfmzunPlusVarmMultiSelect : public TfmzunFiscImpMultiSelect {
  Q_OBJECT
public:
  explicit TfmzunPlusVarmMultiSelect(QWidget *parent = nullptr);
  ~TfmzunPlusVarmMultiSelect() override;

  // Creates the builder from the run's parameters (ANNO_DA, ANNO_A, ICOSID,
  // PERIODO1, PERIODO2) and loads the persons with arrears under its keys.
  void LoadElenco() override;
  QString GetKeyField() override { return QStringLiteral("IANAID"); }
  void OpenAcom() override {}
  void ElaboraSostituto() override {}
  void ImportDipendente() override;
  int GetMese() override;
  // The checks of OK before anything is written, and the substitutes' choice.
  void BeforeImport() override;
  // No arrears calculated for the years: what to do first.
  QString TestoNessunDato() override;
  // "Fine operazione" only when some variation was made.
  void ShowFine() override;

  TdmZunPlusVarm *Builder() const { return m_varm.get(); }
  QComboBox *Mese() const { return cbMese; }
  QCheckBox *SoloSupplenti() const { return chSupplenti; }

protected:
  void showEvent(QShowEvent *event) override;

private:
  void aggiornaTitolo();
  // The months of the box, once, on the current calendar month.
  void caricaMesi();

  std::unique_ptr<TdmZunPlusVarm> m_varm;
  QComboBox *cbMese;
  QCheckBox *chSupplenti;
  QLabel *lbRegionali;
  bool m_mesiCaricati = false;
};

#pragma once
// The liquidation wizards: the compensation kind, the month and compensation
// type picked in an overview grid, and the registration group, with the offer
// to go on with the liquidation the user worked on last ("Liquidazione
// Corrente", kept per user and fiscal year in the settings file).
//
// The wizard writes its answers into the report module's parameter record; it
// never writes to the database. Descendants (the payslip wizard and the other
// liquidation reports) add their pages and put a grid on the month page.

#include "ZqWizard.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class TZqClientDataSet;
class TZqQuery;

// What the wizard asks of the grid on its month page: the kind whose types it
// shows, the chosen type and month, the button it enables and presses.
class TzunQuadroWizard {
public:
  virtual ~TzunQuadroWizard() = default;
  virtual QWidget *Widget() = 0;
  virtual void SetBottoneAvanti(QPushButton *button) = 0;
  virtual void OpenTipoCompenso(int kind) = 0;
  virtual int CotScelto() const = 0;
  virtual int MeseScelto() const = 0;
  // Places the grid on a type and month (the stored liquidation).
  virtual void SetSelezione(int cotId, int month) = 0;
  // caption + ": " + type description + " di " + month name; the caption alone without a selection.
  virtual QString GetDescrSelezione(const QString &caption) = 0;
};

class TfmzunWizard : public TfmZqWizard {
  Q_OBJECT
public:
  explicit TfmzunWizard(QWidget *parent = nullptr);
  ~TfmzunWizard() override;

  // Kind index of the radio buttons <-> compensation kind (ICOTFONDAMENTALE).
  static int IndexToTipoCompenso(int index);
  static int TipoCompensoToIndex(int kind);

  TZqClientDataSet *ParamDataset = nullptr;
  TZqClientDataSet *DettaglioDataset = nullptr;
  bool VerificaGruppo = true;
  TzunQuadroWizard *Quadro = nullptr;
  QWidget *ControlloGruppo = nullptr;

  virtual int GetGruppo();
  virtual void SetGruppo(int group);
  virtual void SalvaParametri();
  virtual void Inizializza();
  virtual QSet<int> GetTipiLiquidazione();

  void SetVerificaGruppo(bool value) { VerificaGruppo = value; }
  // The parameter record asks for the LUL run (INAIL_LUL true).
  bool IsInailLul() const;
  void CheckTipoCompenso(int index);
  int GetTipoCompensoIndex() const;
  void StoreTipoCompenso();
  void ShowLiquidazioneCorrente();
  // The registration groups of the chosen type and month, into an empty list.
  void LoadGruppi(QStringList &list);
  int GetGruppoMax();

  QRadioButton *rbTipoCompenso0, *rbTipoCompenso1, *rbTipoCompenso2;
  QGroupBox *gbTipoCompenso, *gbLIqCorrente;
  QLabel *laTitolo, *lbMeseGruppo;
  QCheckBox *chCompensoCorrente;

  // Runs a wizard (taken over and released at the end) on the datasets; the
  // caption when the user confirms, empty otherwise.
  static QString ExecuteWizard(TfmzunWizard *wizard, TZqClientDataSet *params, TZqClientDataSet *detail,
                               int helpContext);

protected:
  void CheckButtons() override;
  bool PageLeave(const QString &page, bool forward) override;
  void PageShow(const QString &page) override;
  bool CanAccept() override;
  bool PrepareAccept() override;
  // True while "Applica" walks the pages the user left out.
  bool Percorrendo() const { return m_percorrendo; }
  // After a click on a kind (descendants choose their path here).
  virtual void TipoCompensoClick();
  TZqQuery &Appoggio();

private:
  std::unique_ptr<TZqQuery> qquAppoggio;
  bool m_applicando = false;
  bool m_percorrendo = false;
  bool m_gruppoMostrato = false; // the group page was shown and proposed its group
  int m_tipoCorrente = 0;        // the kind of the stored liquidation
};

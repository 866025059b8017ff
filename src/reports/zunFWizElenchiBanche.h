#pragma once
// "Elenchi per le banche": what the bank lists of a liquidation are about.
// TfmzunWizElenchiBanche asks, for the master list (path "E"), the kind, the
// month and type, the payment date, the aggregation of the lists, the data to
// print and the group; for the bank summary (path "R") the kind, the month,
// the per-project option and the group. TfmzunWizAccontiBanche asks, for the
// list of advances (path "A"), the month and type among the advances of
// accessory pay, the payment date, the address to print and the group.
// Neither writes to the database: the answers go into the report module's
// parameter record.

#include "zunFWizard.h"

class QCheckBox;
class QComboBox;
class TZqDateEdit;
class QGroupBox;
class QRadioButton;
class TfrZunQuadroRiep;
class TfrZunQuadroRepAcc;

// The pages both bank wizards share.
class TfmzunWizBancheBase : public TfmzunWizard {
  Q_OBJECT
public:
  explicit TfmzunWizBancheBase(QWidget *parent = nullptr);

  int GetGruppo() override;
  void SetGruppo(int group) override;
  void SalvaParametri() override;

  // The payment date chosen, invalid when the date was cleared.
  QDate DataPagamento() const;
  // Clears the payment date (emptying the edit does the same).
  void CancellaDataPagamento();
  // The message that refuses the payment date typed, empty when accepted: a
  // date of the financial year, or none.
  QString ControllaDataPagamento();

  // The day the wizards take for today (tests set it; invalid: the clock's).
  static void SetOggi(const QDate &day);

  // The date typed whole, or chosen on the calendar (F8); today's is proposed.
  TZqDateEdit *deDataPagamento;
  QGroupBox *rgTipoEsecuzione;
  QRadioButton *rbTutti, *rbNonPagati;
  QComboBox *cbLoc;
  QComboBox *cbGruppo;
  QCheckBox *chPerProgetto;

protected:
  void PageShow(const QString &page) override;
  bool PageLeave(const QString &page, bool forward) override;
  bool CanAccept() override;
  void CheckButtons() override;
  // Fills the address kinds once: "(nessuno)" first.
  void CaricaIndirizzi();
  void tsGruppoShow();
};

class TfmzunWizElenchiBanche : public TfmzunWizBancheBase {
  Q_OBJECT
public:
  explicit TfmzunWizElenchiBanche(QWidget *parent = nullptr);

  void Inizializza() override;
  void SalvaParametri() override;
  void tsOpzioniShow();

  TfrZunQuadroRiep *frzunQuadroRiep;
  QGroupBox *rgAggregazione;
  QList<QRadioButton *> rbAggregazione;
  QGroupBox *gbOpzioniElenco;
  QCheckBox *chCF;
  int Aggregazione() const;

protected:
  void CheckButtons() override;
  void PageShow(const QString &page) override;
};

class TfmzunWizAccontiBanche : public TfmzunWizBancheBase {
  Q_OBJECT
public:
  explicit TfmzunWizAccontiBanche(QWidget *parent = nullptr);

  void Inizializza() override;
  void SalvaParametri() override;

  TfrZunQuadroRepAcc *frZunQuadroRepAcc;

protected:
  void CheckButtons() override;
};

#pragma once
// The parameters of a NoiPA list, on the list record of the module: name,
// fund, notes and taxation, and for accessory lists the offices, the entity
// code, the competence period and the compensation type. OK checks the
// characters of the name and of the entity code, the mandatory fields in the
// order of the window and the competence period; a refusal keeps the dialog
// open.

#include "ZqOkCancDlg.h"

class QComboBox;
class TZqDateEdit;
class QLineEdit;
class QPlainTextEdit;
class TZqClientDataSet;
class TdmZunCu;

class TfmZunCUElencoBase : public TfmZqOkCancDlg {
  Q_OBJECT
public:
  explicit TfmZunCUElencoBase(TZqClientDataSet *record, QWidget *parent = nullptr);
  virtual void LoadCombos();
  // The controls into the record, the mandatory fields and the combos'
  // choices checked and the record posted; EMevWarning on a refusal.
  void Conferma();

  QLineEdit *edNome;
  QComboBox *cbCapPg;
  QPlainTextEdit *meNote;
  QComboBox *cbTassazione;

protected:
  bool CanAccept() override {
    Conferma();
    return true;
  }
  virtual void ApplyCombos() = 0;
  // The fields to fill, in the order of the window: caption, field, control.
  struct Obbligatorio {
    QString caption;
    QString field;
    QWidget *control;
  };
  virtual QList<Obbligatorio> Obbligatori();
  // The record's own columns of the name, the notes and the taxation code
  // (those of an accessory list unless a dialog sets its own).
  void SetCampi(const QString &nome, const QString &note, const QString &tassazione);
  QString m_campoNome = QStringLiteral("SCUELNOMEELENCO");
  QString m_campoNote = QStringLiteral("SCUELNOTEELENCO");
  QString m_campoTassazione = QStringLiteral("ICUELTASSAZIONE");
  // The controls' values into the record (in edit).
  virtual void Scrivi();
  static void Carica(QComboBox *combo, const QString &queryName, const QList<QPair<QString, QVariant>> &params);
  static void Seleziona(QComboBox *combo, const QVariant &id);
  TZqClientDataSet *m_record;
};

class TfmZunCUElenco : public TfmZunCUElencoBase {
  Q_OBJECT
public:
  TfmZunCUElenco(TdmZunCu &module, QWidget *parent = nullptr);
  void LoadCombos() override;
  // 12 (separate) for a date of an earlier calendar year, else 11.
  void SetTassazioneDefault(const QDate &date);

  QLineEdit *edUffResp;
  QLineEdit *edUffServ;
  QLineEdit *edCodEnte;
  TZqDateEdit *deInizio;
  TZqDateEdit *deFine;
  QComboBox *cbCompenso;

protected:
  void ApplyCombos() override;
  QList<Obbligatorio> Obbligatori() override;
  void Scrivi() override;

private:
  TdmZunCu &m_module;
};

// The dialog on the module's list record; true when confirmed.
bool ExecuteParametriElenco(TdmZunCu &module);

class TdmZUnCv;

// "Parametri file NoiPA (Compensi Vari)": name, basic-pay fund, notes and
// taxation of a Compensi Vari file (ordinary taxation unless chosen).
class TfmZunCvElenco : public TfmZunCUElencoBase {
  Q_OBJECT
public:
  explicit TfmZunCvElenco(TdmZUnCv &module, QWidget *parent = nullptr);
  void LoadCombos() override;

protected:
  void ApplyCombos() override;
};

bool ExecuteParametriElenco(TdmZUnCv &module);

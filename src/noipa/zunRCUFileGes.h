#pragma once
// The NoiPA files of the year with their send state: the sending and the
// payment are recorded here ("Imposta  invio"), a file is printed, and a file
// not yet sent is deleted, which gives its rows back to the preparation. The
// frame knows its module only through the list-module base, so every kind of
// NoiPA file uses it.

#include "zunRCUFileGrid.h"

#include <QDate>
#include <functional>

class TdmZunCuBase;

class TfrZunCUFileGes : public TfrZunCUFileGrid {
  Q_OBJECT
public:
  explicit TfrZunCUFileGes(QWidget *parent = nullptr);

  void SetModulo(TdmZunCuBase *module);
  TdmZunCuBase *Modulo() const { return m_module; }

  // "Imposta  invio" on the current file: the dialog, then the new state and
  // date written at once to the list and its rows.
  void ImpostaInvio();
  // "Stampa" of the current file.
  void Stampa();
  // The new state of a file from the dialog's answer: 3 paid, 2 sent with a
  // date, 1 without a date.
  static int StatoInvio(const QDate &data, bool pagato);

  // The dialog (ExecuteImpostaStato by default; tests replace it).
  std::function<bool(QDate &data, bool &pagato, bool pagatoVisibile)> ImpostaStatoDialog;
  // The print of a file (file id, year id, report id) in place of the NoiPA
  // report module's, when set (a test checks the report asked for).
  static std::function<void(int fileId, int anfId, int reportId)> StampaFile;

  QAction *acImpostaInvio;
  QAction *acStampa;

signals:
  // The file's state changed: its rows show another state.
  void statoCambiato();

protected:
  void UpdateActions() override;

private:
  int stato() const;
  void beforeDelete(TZqClientDataSet &ds);
  TdmZunCuBase *m_module = nullptr;
};

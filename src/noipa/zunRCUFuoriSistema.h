#pragma once
// The outside-system files of the year with their state: a file is created,
// accessories are added to it and it is exported while new (state 0); its
// send date is recorded once created; a file not yet sent may be deleted.

#include "zunRCUFileGrid.h"

#include <QDate>
#include <functional>

class TfrZunCUFuoriSistema : public TfrZunCUFileGrid {
  Q_OBJECT
public:
  explicit TfrZunCUFuoriSistema(QWidget *parent = nullptr);
  ~TfrZunCUFuoriSistema() override;

  void OpenFiles();
  int Stato() const; // of the current file, -1 without one
  int FileId() const;

  void NuovoFile();
  void AggiungiAccessori();
  void Esporta();
  void ImpostaInvio();
  void Stampa();

  // The send-date dialog (ExecuteImpostaStato without "Pagato da SPT" by
  // default; tests replace it).
  std::function<bool(QDate &data)> ImpostaStatoDialog;

  QAction *acNuovoFile, *acAggAccessori, *acStampa, *acEsporta, *acImpostaInvio;

signals:
  // The list was read again after a job or a send date: the rows of the
  // current file may show another state.
  void fileAggiornati();

protected:
  void UpdateActions() override;

private:
  void Aggiorna(int fileId);
  void beforeDelete(TZqClientDataSet &ds);
};

#pragma once
// The list of the forms of one kind (0 F24, 1 F24 EP) with their status, and
// the actions that start the F24 module's operations on them. Only the sent
// date and the status are ever written back from here; deleting a form takes
// its rows and links with it.

#include "ZunRDBRWGridES.h"

class TfrZunF24Stato;

class TfrZunF24FileTele : public TfrZunDBRWGridES {
  Q_OBJECT
public:
  explicit TfrZunF24FileTele(QWidget *parent = nullptr);

  void SetTipo(int tipo) { m_tipo = tipo; }
  int Tipo() const { return m_tipo; }
  void ApriElenco();
  // The kind is the school's (IPACOF24EP): new forms and payments allowed.
  bool IsTipoAttivo() const;
  bool HasF24() const;
  bool IsModificabile() const;
  int Stato() const;
  int IdCorrente() const;

  // The actions.
  void Esegui(int operazione);
  void ImpostaInvio();
  void Cancella();
  void UpdateActions() override;

  QAction *acNuovo, *acAggVersamenti, *acEsporta, *acImpostaInvio, *acIntestazione;
  TfrZunF24Stato *frStato;

signals:
  // The current form changed (another record, or the list reloaded).
  void modelloCambiato();

private:
  int m_tipo = 0;
};

#pragma once
// "Tipologie assenza": the absence types above, and for the current one the
// salary rows it reduces ("Stipendio") and how it reduces the taxable of each
// withholding ("Ritenute").

#include "ZunRDBRWGridES.h"
#include "zunFTabellaAnno.h"

class QTabWidget;
class TZqDBLookupCombo;
class TfrZunRigheCandidate;

class TfrZunTaco : public TfrZunDBRWGridES {
  Q_OBJECT
public:
  explicit TfrZunTaco(QWidget *parent = nullptr);
  ~TfrZunTaco() override;
  void OpenTable() override;
  TZqDBLookupCombo *Riduzione(int which) const { return which == 0 ? cbTredicesima : cbFerie; }

private:
  TZqDBLookupCombo *cbTredicesima;
  TZqDBLookupCombo *cbFerie;
  bool m_nuovo = false;
};

class TfmZunTaco : public TfmZunTabellaAnno {
  Q_OBJECT
public:
  explicit TfmZunTaco(QWidget *parent = nullptr);
  TfrZunTaco *Tipi() const { return m_tipi; }
  TfrZunRigheCandidate *Stipendio() const { return m_stipendio; }
  TfrZunRigheCandidate *Ritenute() const { return m_ritenute; }
  QTabWidget *Pagine() const { return m_pagine; }
  static void Register();

protected:
  void Apri() override;
  void Chiudi() override;

private:
  void tipoCambiato();
  void aggiornaStato();
  bool paginaInModifica(int index) const;
  TfrZunTaco *m_tipi;
  TfrZunRigheCandidate *m_stipendio;
  TfrZunRigheCandidate *m_ritenute;
  QTabWidget *m_pagine;
  int m_ultimo = -1;
  int m_pagina = -1;
  bool m_cambiandoPagina = false;
};

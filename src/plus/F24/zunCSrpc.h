#pragma once
// One place of the people and places registry (municipality or foreign
// state), as the F24 header shows the signatory's birth place and residence.
// A place the registry does not hold gives empty texts.

#include <QString>
#include <QStringList>

class TObjSrpc {
public:
  TObjSrpc();
  ~TObjSrpc();
  // Loads the place unless it is the one already loaded.
  void OpenLuogo(int id);
  // The municipality, or the state for a place abroad.
  QString GetLuogo() const;
  // The municipality (or the state) followed by " (province)".
  QString GetLuogoProvincia() const;
  QString GetProvincia() const { return m_provincia; }
  int GetIdStato() const { return m_idStato; }
  QString GetCap() const { return m_cap; }
  // Every post code of the municipality (fractions' codes left out), in text
  // order; more than one for a city with several.
  QStringList GetCaps() const;

private:
  int m_id = -1;
  QString m_comune, m_provincia, m_stato, m_cap;
  int m_idStato = 0;
};

// The program's place look-up.
TObjSrpc *ObjSrpc();

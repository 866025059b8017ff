#pragma once
// The NoiPA codes the office enters as NoiPA gives them (no public table of
// them exists): the compensation types, the sub-compensations with their code
// and compensation type, the qualifications' NoiPA codes and the pay items'
// allowance codes with the sub-compensation each item names. One grid frame serves the four tables of the "Tabelle"
// page; each change is written at once. A code is refused, naming its
// column, when it is longer than its field, holds a character other than a
// letter or a digit, or is already used where NoiPA needs it to be unique;
// nothing is written then.

#include "ZunRDBRWGridES.h"

#include <QList>
#include <QString>

class TfrZunCuCodici : public TfrZunDBRWGridES {
  Q_OBJECT
public:
  struct Colonna {
    const char *field, *caption;
    int width;
    bool editable;
  };
  struct Tabella {
    const char *classe;    // the registered frame class
    const char *caption;   // of the window and of the "Tabelle" entry
    const char *query;     // the statements (first field the key)
    const char *generator; // new keys; empty: the office changes the system's rows only
    QList<Colonna> colonne;
    const char *codice;   // the NoiPA code field
    const char *usato;    // the statement that counts the other rows with the code; empty: not unique
    const char *compenso; // the typed compensation code resolved into ICUTCID; empty: none
    // The typed compensation and sub-compensation codes resolved into the
    // ICUTSID the row names; false: none.
    bool sottocompenso = false;
  };

  TfrZunCuCodici(const Tabella &tabella, QWidget *parent = nullptr);
  void OpenTable() override;
  const Tabella &Definizione() const { return m_tabella; }

  // The four tables, by their frame classes.
  static const QList<Tabella> &Tabelle();
  static void Register();

  // A NoiPA code takes letters and digits only; EMevWarning naming the column otherwise.
  static void CheckCaratteri(const QString &caption, const QString &codice);

private:
  void beforePost(TZqClientDataSet &ds);
  void risolviSottocompenso(TZqClientDataSet &ds);
  QString caption(const char *field) const;
  Tabella m_tabella;
};

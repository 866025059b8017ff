#pragma once
// The collective agreement in force: which CCNL table (ICCNTID) and which IVC
// table (ICCNVID) apply to a month. One program-wide object, CCNLCorrente; the
// calculations set the month they work on and pass the two ids to their queries.
// The office may fix the CCNL table by hand at start-up; the choice survives
// every look-up until it is set back to 0.

#include <QDate>
#include <QHash>
#include <QtGlobal>

class TZunCCNL {
public:
  // Table in force on day 1 of month/year (year 0 = the current financial year).
  int SetMeseAnno(int month, int year = 0);
  // Only the IVC table in force on day 1 of month/year.
  int SetMeseAnnoVersione(int month, int year = 0);
  int LoadTabellaCorrente(const QDate &date);
  int LoadVersioneCorrente(const QDate &date);
  int GetIdTabella() const { return m_tabella; }
  int GetIdVersione() const { return m_versione; }
  // The table chosen by hand (0: the choice by date).
  int GetTabellaScelta() const { return m_scelta; }
  void SetTabellaDefault(int table);
  // 0 returns to the choice by date.
  void SetTabellaScelta(int table);

  // While one lives, the table and the IVC table found for a date are kept
  // and that date is not looked up again: a run over the months of many
  // persons holds one. Nested ones share what is kept; the last to go forgets it.
  class Memoria {
  public:
    Memoria();
    ~Memoria();
    Memoria(const Memoria &) = delete;
    Memoria &operator=(const Memoria &) = delete;
  };

private:
  static QDate PrimoDelMese(int month, int year);
  // The value of a look-up by date, through what a Memoria keeps.
  int cerca(const QString &name, const QDate &date, QHash<QDate, int> &kept);
  int m_memorie = 0;
  QHash<QDate, int> m_tabelle, m_versioni;
  int m_versione = 0;
  int m_tabella = 0;
  int m_scelta = 0;
  quint16 m_anno = 0;
  quint16 m_mese = 0;
};

extern TZunCCNL *CCNLCorrente;

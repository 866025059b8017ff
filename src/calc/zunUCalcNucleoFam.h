#pragma once
// The family allowance (assegno per il nucleo familiare): the national table in
// force for a month, the table that fits the household, the amount for its
// income class and size, the corrections for large households and for
// households with other members, and the per-child increase of the second
// half of 2021.

#include "ZqCurrency.h"

#include <QString>

struct TAnfDati {
  int IdTabella = -1;  // master table in force (-1 when none)
  int Classe = 0;      // position of the income range within the table
  int Componenti = 0;  // household members
  QString NomeTabella; // national table T11 ... T21D
  Currency Importo;
  QString Nota;
};

// The household counts of TAAF_ANAASSNUCFAM.
struct TAnfNucleo {
  int genitori = 0;             // IAAFNRCON
  int genitoriInabili = 0;      // IAAFNRCONDIS
  int figliMinori = 0;          // IAAFNRFIGLMIN
  int figliMinoriInabili = 0;   // IAAFNRFIGLMINDIS
  int figliMaggioriInabili = 0; // IAAFNRFIGLMAGDIS
  int altriMinori = 0;          // IAAFNRALTRIMIN
  int altriMinoriInabili = 0;   // IAAFNRALTRIMINDIS
  int altriMaggioriInabili = 0; // IAAFNRALTRIMAGDIS
};

class TzunCalcNucleoFam {
public:
  static void CalcAssegno(int year, int month, TAnfDati &result, int acomId);
  static Currency GetImportoAssegno(int year, int month, int acomId);
  static int GetTabellaMese(int year, int month);
  static void GetPeriodoValidita(int masterId, QString &text);
  static bool GetNumComponenti(int month, int acomId, int &members);
  static void GetNomeTabella(const TAnfNucleo &household, QString &name);
  // The corrections of the table for large households and other members.
  static Currency CalcCorrezioni(const QString &table, int members, const TAnfNucleo &household, Currency amount);
};

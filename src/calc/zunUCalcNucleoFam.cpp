#include "zunUCalcNucleoFam.h"
#include "MevCExcept.h"
#include "MevUCalcoli.h"
#include "MevUCalcoliSql.h"
#include "ZqDataSet.h"
#include "ZqQuery.h"
#include "zunCCalcolaAnno.h"
#include "zunCCorsaCalcolo.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The first year with allowance tables in the database.
constexpr int kPrimoAnnoTabelle = 2009;
// The master table of July 2021 - June 2022, which carries the per-child increase.
constexpr int kTabellaMaggiorazioneFigli = 13;
constexpr int kMaxColonna = 12;

const QString kMsgErrore = u"Errore in fase di calcolo assegno nucleo familiare:\r\r\n"_s;

void readHousehold(TZqQuery &q, TAnfNucleo &h, bool &used, Currency &income) {
  auto i = [&](const QString &n) { return q.Value(n).toInt(); };
  used = i(u"LAAFUSEASSNUC"_s) == 1;
  income = Currency::fromVariant(q.Value(u"FAAFREDDITO"_s));
  h.genitori = i(u"IAAFNRCON"_s);
  h.genitoriInabili = i(u"IAAFNRCONDIS"_s);
  h.figliMinori = i(u"IAAFNRFIGLMIN"_s);
  h.figliMinoriInabili = i(u"IAAFNRFIGLMINDIS"_s);
  h.figliMaggioriInabili = i(u"IAAFNRFIGLMAGDIS"_s);
  h.altriMinori = i(u"IAAFNRALTRIMIN"_s);
  h.altriMinoriInabili = i(u"IAAFNRALTRIMINDIS"_s);
  h.altriMaggioriInabili = i(u"IAAFNRALTRIMAGDIS"_s);
}

// The household row of the payroll record; false when there is none.
bool loadHousehold(int acomId, TAnfNucleo &h, bool &used, Currency &income) {
  TZqQuery q;
  q.SetSQL(u"SELECT * FROM TAAF_ANAASSNUCFAM WHERE IACOMID = :IACOMID"_s);
  q.SetParam(u"IACOMID"_s, acomId);
  q.Exec();
  if (!q.Next())
    return false;
  readHousehold(q, h, used, income);
  return true;
}

void applyYearRule(int month, TAnfNucleo &h) {
  ZQ_ASSERT(CalcolaAnnoCorrente, u"Regole annuali non impostate"_s);
  CalcolaAnnoCorrente->ApplyAssegnoUnico(month, h.figliMinori, h.figliMinoriInabili, h.figliMaggioriInabili);
}

int membersOf(const TAnfNucleo &h) {
  return h.genitori + h.altriMinori + h.altriMaggioriInabili + h.figliMinori + h.figliMaggioriInabili;
}

} // namespace

int TzunCalcNucleoFam::GetTabellaMese(int year, int month) {
  TMevCalcola::CheckMese(month);
  TZqQuery q;
  q.SetSQL(u"SELECT IAFMID FROM TAFM_ASSFAMMASTER WHERE DAFMSTART <= :DATARIF AND DAFMEND >= :DATARIF"_s);
  // A month without a table of its own year takes that of the same month of
  // the latest earlier year that has one.
  // The tables' periods: read once by a payslip run.
  for (int y = year; y >= kPrimoAnnoTabelle; --y) {
    q.SetParam(u"DATARIF"_s, QDate(y, month, 1));
    const QVariant id = TzunCorsaCalcolo::Valore(q, u"IAFMID"_s);
    if (!id.isNull())
      return id.toInt();
  }
  return -1;
}

void TzunCalcNucleoFam::GetPeriodoValidita(int masterId, QString &text) {
  text.clear();
  TZqQuery q;
  q.SetSQL(u"SELECT DAFMSTART, DAFMEND FROM TAFM_ASSFAMMASTER WHERE IAFMID = :IAFMID"_s);
  q.SetParam(u"IAFMID"_s, masterId);
  q.Exec();
  if (!q.Next() || q.Value(0).isNull())
    return;
  const QString fmt = u"dd/MM/yyyy"_s;
  text = u"Periodo validità tabella: "_s + q.Value(0).toDate().toString(fmt) + u" - "_s +
         q.Value(1).toDate().toString(fmt);
}

bool TzunCalcNucleoFam::GetNumComponenti(int month, int acomId, int &members) {
  members = 0;
  TAnfNucleo h;
  bool used = false;
  Currency income;
  if (!loadHousehold(acomId, h, used, income) || !used)
    return false;
  applyYearRule(month, h);
  members = membersOf(h);
  return members > 0;
}

void TzunCalcNucleoFam::GetNomeTabella(const TAnfNucleo &h, QString &name) {
  const int d =
      h.figliMinoriInabili + h.genitoriInabili + h.figliMaggioriInabili + h.altriMinoriInabili + h.altriMaggioriInabili;
  const int f = h.figliMinori;
  const int a = h.altriMinori;
  const int fd = h.figliMaggioriInabili;
  const int ad = h.altriMaggioriInabili + h.altriMinoriInabili;
  const int c = h.genitoriInabili;
  name.clear();
  switch (h.genitori) {
  case 1:
    if (d == 0 && f >= 1)
      name = u"T12"_s;
    else if (d >= 1 && (f >= 1 || fd >= 1))
      name = u"T15"_s;
    else if (d >= 1 && f == 0 && fd == 0 && ad >= 1 && c == 0)
      name = u"T20B"_s;
    else if (d == 0 && f == 0 && a >= 1)
      name = u"T21B"_s;
    else if (d >= 1 && f == 0 && a >= 1 && c == 1 && fd == 0 && ad == 0)
      name = u"T21D"_s;
    break;
  case 2:
    if (d == 0 && f >= 1)
      name = u"T11"_s;
    else if (d >= 1 && (f >= 1 || fd >= 1))
      name = u"T14"_s;
    else if (d >= 1 && f == 0 && fd == 0 && ad >= 1 && c == 0)
      name = u"T20A"_s;
    else if (d == 0 && f == 0)
      name = u"T21A"_s;
    else if (d >= 1 && f == 0 && c == 1 && fd == 0 && ad == 0)
      name = u"T21C"_s;
    break;
  case 0:
    if (d == 0 && a + f >= 1)
      name = u"T13"_s;
    else if (d >= 1 && a + f >= 1)
      name = u"T16"_s;
    else if (d >= 1 && f == 0 && a == 0)
      name = u"T19"_s;
    break;
  default:
    break;
  }
}

Currency TzunCalcNucleoFam::CalcCorrezioni(const QString &table, int n, const TAnfNucleo &h, Currency e) {
  const int others = h.altriMinori + h.altriMaggioriInabili;
  const int children = h.figliMinori + h.figliMaggioriInabili;
  auto eur = [](int cents) { return Currency::fromRaw(qint64(cents) * 100); };
  auto withOthers = [&](int firstCents, int eachCents) {
    if (others <= 0)
      return e;
    if (children == 1)
      return e - eur(firstCents) - eur(eachCents) * (others - 1);
    if (children > 1)
      return e - eur(eachCents) * others;
    return e;
  };
  Currency out = e;
  if (table == u"T11"_s || table == u"T12"_s)
    out = n >= 13 ? e.mul(1.15) + eur(5500) * (n - 12) : withOthers(1042, 5417);
  else if (table == u"T14"_s || table == u"T15"_s)
    out = n >= 13 ? e.mul(1.15) + eur(6250) * (n - 12) : withOthers(1100, 6083);
  else if (table == u"T13"_s || table == u"T16"_s || table == u"T19"_s)
    out = n >= 13 ? e.mul(1.1) + eur(6795) * (n - 12) : e;
  // The reductions for other members never turn the allowance into a charge.
  return out < Currency() ? Currency() : out;
}

void TzunCalcNucleoFam::CalcAssegno(int year, int month, TAnfDati &result, int acomId) {
  result = TAnfDati();
  result.IdTabella = GetTabellaMese(year, month);
  int members = 0;
  if (!GetNumComponenti(month, acomId, members))
    return;
  result.Componenti = members;
  TAnfNucleo h;
  bool used = false;
  Currency income;
  try {
    loadHousehold(acomId, h, used, income);
  } catch (const EZqException &e) {
    throw EMevCalcola(kMsgErrore + u"lettura del nucleo familiare non riuscita.\r\n"_s + e.message());
  }
  applyYearRule(month, h);
  GetNomeTabella(h, result.NomeTabella);
  if (result.NomeTabella.isEmpty())
    return;
  // A household that asks for the allowance in a month no period covers is owed an amount
  // nobody can work out: paying 0 would look like a household above the income limits.
  if (result.IdTabella <= 0)
    throw EMevCalcola(kMsgErrore + u"Nessun periodo delle tabelle dell'assegno per il nucleo familiare comprende "
                                   u"il mese %1/%2: manca la tabella %3."_s.arg(month, 2, 10, QChar(u'0'))
                                       .arg(year)
                                       .arg(result.NomeTabella));
  // A failure here must stop the payslip: a partial allowance is never paid.
  try {
    if (income < Currency())
      throw EMevCalcola(u"Reddito del nucleo familiare negativo: %1."_s.arg(income.toDisplay(2)));
    const int column = std::min(members, kMaxColonna);
    TZqQuery q;
    q.SetSQL(u"SELECT AFT.FCOMPNUCLEO%1 AS REDDITO_VAL, "
             u"(SELECT COUNT(*) FROM TAFT_ASSFAMTABLE X WHERE X.IAFMID = AFT.IAFMID AND X.STABNAME = AFT.STABNAME "
             u"AND X.FREDFAMTO <= AFT.FREDFAMTO) AS CLASSE "
             u"FROM TAFM_ASSFAMMASTER AFM JOIN TAFT_ASSFAMTABLE AFT ON AFT.IAFMID = AFM.IAFMID "
             u"WHERE AFM.IAFMID = :IAFMID AND AFT.STABNAME = :TABNAME "
             u"AND AFT.FREDFAMFROM <= :REDDITO AND :REDDITO <= AFT.FREDFAMTO"_s.arg(column));
    q.SetParam(u"IAFMID"_s, result.IdTabella);
    q.SetParam(u"TABNAME"_s, result.NomeTabella);
    q.SetParam(u"REDDITO"_s, QVariant::fromValue(income));
    q.Exec();
    Currency amount;
    if (q.Next()) {
      amount = Currency::fromVariant(q.Value(u"REDDITO_VAL"_s));
      result.Classe = q.Value(u"CLASSE"_s).toInt();
    } else {
      // Above the last income class the allowance is 0; a table without rows is missing data.
      TZqQuery t;
      t.SetSQL(u"SELECT COUNT(*) FROM TAFT_ASSFAMTABLE WHERE IAFMID = :IAFMID AND STABNAME = :TABNAME"_s);
      t.SetParam(u"IAFMID"_s, result.IdTabella);
      t.SetParam(u"TABNAME"_s, result.NomeTabella);
      if (TMevSql::FirstValue(t, 0).toInt() == 0)
        throw EMevCalcola(u"Manca la tabella %1 del periodo %2 dell'assegno per il nucleo familiare."_s.arg(
            result.NomeTabella, QString::number(result.IdTabella)));
    }
    amount = CalcCorrezioni(result.NomeTabella, members, h, amount);
    if (result.IdTabella == kTabellaMaggiorazioneFigli) {
      const int children = h.figliMinori + h.figliMaggioriInabili;
      if (children > 0) {
        const bool many = children > 2;
        amount += Currency::fromRaw(qint64(many ? 550000 : 375000)) * children;
        result.Nota = QString::number(children) +
                      (many ? u" Figli. E' stata applicata una maggiorazione di 55,00 euro per ogni figlio"_s
                            : u" Figli. E' stata applicata una maggiorazione di 37,50 euro per ogni figlio"_s);
      }
    }
    result.Importo = TMevCalcola::RoundCurrency(2, amount);
  } catch (const EZqException &e) {
    throw EMevCalcola(kMsgErrore + u"lettura dell'importo dalla tabella non riuscita.\r\n"_s + e.message());
  }
}

Currency TzunCalcNucleoFam::GetImportoAssegno(int year, int month, int acomId) {
  TAnfDati d;
  CalcAssegno(year, month, d, acomId);
  return d.Importo;
}

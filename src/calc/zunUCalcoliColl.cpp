#include "zunUCalcoliColl.h"
#include "MevCExcept.h"
#include "MevCRitenute.h"
#include "MevUCalcoliSql.h"
#include "MevUCampi.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "zunCContesto.h"
#include "zunCLogAzioni.h"
#include "zunUCalcoliAnno.h"

using namespace Qt::StringLiterals;
using namespace campi;

namespace {
constexpr int kVoceRitenuta4 = 11011;
}

const TzunCalcolaColl &TzunCalcolaColl::Classe() {
  static const TzunCalcolaColl instance;
  return instance;
}

void TzunCalcolaColl::CalcRitenuteColl(TZqClientDataSet &person, TZqClientDataSet &variation, Currency taxable,
                                       TZqClientDataSet &items, TZqClientDataSet &lines) const {
  Currency irpef = taxable;
  for (lines.First(); !lines.Eof(); lines.Next()) {
    if (!IsRitenutaPrevidenziale(lines) || intOpt(lines, u"LRICEAPPLICASEMPRE"_s) != 1)
      continue;
    lines.Edit();
    CalcRitenutaColl(lines, person, variation, taxable, items, irpef);
    lines.Post();
  }
  SetImponibileRitenuta(lines, intOpt(variation, u"IVARMRIRPID"_s), irpef);
}

void TzunCalcolaColl::CalcRitenutaColl(TZqClientDataSet &line, TZqClientDataSet &person, TZqClientDataSet &variation,
                                       Currency taxable, TZqClientDataSet &items, Currency &irpefTaxable) const {
  const int code = intOf(line, u"IRICEID"_s);
  const int decimals = line.FindField(u"IRICEDECIMALIIMP"_s) ? intOf(line, u"IRICEDECIMALIIMP"_s) : 2;
  const Currency base = taxable.rounded(decimals);
  setCur(line, u"FVARRIMPONIBILE"_s, base);
  setCur(line, u"FVARRIMPONIBILEDIP"_s, base);
  setCur(line, u"FVARRIMPONIBILEAMM"_s, base);
  const int month = intOf(variation, u"IMESID"_s);
  const double rate = CalcolaAnnoCorrente->GetAliquotaContributo(person, code, month);
  line.FieldByName(u"FVARRALIQUOTADIP"_s)->SetValue(rate);
  line.FieldByName(u"FVARRALIQUOTAAMM"_s)->SetValue(rate);
  line.FieldByName(u"FVARRPERCIMPDIP"_s)->SetValue(100.0);
  line.FieldByName(u"FVARRPERCIMPAMM"_s)->SetValue(100.0);
  if (code == RICE_COD_IRAP) {
    line.FieldByName(u"FVARRPERCIMPDIP"_s)->SetValue(0.0);
    setCur(line, u"FVARRIMPONIBILEDIP"_s, Currency());
    line.FieldByName(u"FVARRALIQUOTADIP"_s)->SetValue(0.0);
  }
  if (code == RICE_COD_INPS_COLL) {
    if (LocateCodice(items, u"ICOMRID"_s, kVoceRitenuta4) && curOf(items, u"FVACRLORDO"_s) > Currency()) {
      const Currency amount = curOf(items, u"FVACRLORDO"_s);
      setCur(line, u"FVARRRITDIP"_s, amount);
      setCur(line, u"FVARRRITAMM"_s, amount * 2);
      line.FieldByName(u"FVARRALIQUOTADIP"_s)->SetValue(0.0);
      line.FieldByName(u"FVARRALIQUOTAAMM"_s)->SetValue(0.0);
      irpefTaxable = CalcDifferenzaPositiva(amount, irpefTaxable);
      return;
    }
  }
  const bool chair = intOpt(person, u"LACOMCATTEDRA"_s) == 1;
  bool reduces = intOpt(line, u"LRICEDECRIMPIRPEF"_s) == 1;
  if (code == RICE_COD_INPS_OI && chair)
    reduces = false;
  CalcRitenuta(line, person, base, reduces, irpefTaxable);
  if (code == RICE_COD_INPS_OI) {
    CalcolaAnnoCorrente->CalcRecuperoINPSColl(variation, person, line);
    if (chair)
      setCur(line, u"FVARRRITDIP"_s, Currency());
  }
}

// ---- LUL

void TzunCalcolaColl::CheckRegistrazioneLUL(TZqQuery &query, TZqClientDataSet &row) {
  TMevSql::Load(query, u"QRY_LUL_CHECK"_s);
  for (const QString &n : {u"IACOMID"_s, u"IANFID"_s, u"IMESID"_s, u"ICOTID"_s})
    query.SetParam(n, row.FieldByName(n)->Value());
  const int number = TMevSql::FirstValue(query, 0).toInt();
  if (number <= 0)
    return;
  QString name;
  if (TZqField *f = row.FindField(u"SANACOGNOMENOME"_s)) {
    name = f->AsString();
  } else {
    TMevSql::Load(query, u"QRY_ACOM_ANAG"_s);
    query.SetParam(u"IACOMID"_s, row.FieldByName(u"IACOMID"_s)->Value());
    query.Exec();
    if (query.Next())
      name = query.Value(u"SANACOGNOME"_s).toString() + u" "_s + query.Value(u"SANANOME"_s).toString();
  }
  if (!AnnullaRegistrazioneLUL(query, row, name, number))
    throw EZunLulNonAnnullata();
}

bool TzunCalcolaColl::AnnullaRegistrazioneLUL(TZqQuery &query, TZqClientDataSet &row, const QString &name, int number) {
  const QString text =
      u"ATTENZIONE: questa operazione annulla la registrazione nr. %1 del \"Libro Unico del Lavoro\"(dipendente %2)."_s
          .arg(number)
          .arg(name) +
      u"\r\n\r\n"_s + u"Si conferma l'annullamento della registrazione ?"_s;
  if (ZqMessageBox(text, MB_YESNO | MB_ICONWARNING) != IDYES)
    return false;
  TMevSql::Load(query, u"QRY_LUL_ANNULLA"_s);
  query.SetParam(u"ILULPROG"_s, number);
  query.Exec();
  QString desc;
  TMevSql::Load(query, u"QRY_COT_COS"_s);
  query.SetParam(u"ICOTID"_s, row.FieldByName(u"ICOTID"_s)->Value());
  query.Exec();
  if (query.Next())
    desc = query.Value(u"SCOTLDESC"_s).toString();
  TzunLogAzioni &log = zunLogAzioni();
  log.SetActionCode(u"DEL_LUL_INAIL"_s);
  log.Write(u"Annullata la registrazione Libro Unico del Lavoro nr. %1. (%2 \"%3\" %4-%5)"_s.arg(number)
                .arg(name, desc)
                .arg(zunAnnoCorrente())
                .arg(row.FieldByName(u"IMESID"_s)->AsInteger()));
  return true;
}

bool TzunCalcolaColl::IsMeseLULChiuso(TZqQueryCollection &collection, int month) {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_LUL_MESE_TEST"_s);
  TMevSql::Open(q, collection);
  QString answer;
  const int anf = zunAnfIdCorrente();
  for (collection.First(); !collection.Eof(); collection.Next())
    if (intOf(collection, u"IANFID"_s) == anf && intOf(collection, u"IMESID"_s) == month &&
        intOf(collection, u"LLULRIEPILOGO"_s) == 1)
      answer = u"Riepilogo già eseguito per il mese selezionato."_s;
  if (answer.isEmpty()) {
    for (collection.First(); !collection.Eof(); collection.Next()) {
      if (intOf(collection, u"LLULRIEPILOGO"_s) != 0)
        continue;
      if (intOf(collection, u"IANFID"_s) != anf || intOf(collection, u"IMESID"_s) != month)
        answer = u"Il mese di %1 dell'anno %2 non è stato chiuso. Eseguire il riepilogo."_s
                     .arg(collection.FieldByName(u"SMESLDESC"_s)->AsString())
                     .arg(intOf(collection, u"IANFVALORE"_s));
      break;
    }
  }
  collection.Close();
  if (answer.isEmpty())
    return true;
  ZqMessageBox(answer, MB_OK | MB_ICONERROR);
  return false;
}

#include "zunMVarFond.h"
#include "MevCVoci.h"
#include "MevUCalcoli.h"
#include "MevUCalcoliSql.h"
#include "MevUCampi.h"
#include "ZqDataSet.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqTransaction.h"
#include "mevUUtil.h"
#include "zunCFamiglieCompenso.h"
#include "zunMFondCalcola.h"
#include "zunMVarAcc.h"
#include "zunUCalcoli.h"
#include "zunUCalcoliFond.h"
#include "zunUEntryCampi.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

using entrycampi::apri;

using campi::intOpt;

// Writes a row's amounts as the rows page does.
void aggiornaRiga(TZqQuery &q, TZqClientDataSet &row) {
  TMevSql::Load(q, u"QRY_VACR_FOND"_s, u"UPDATE"_s);
  q.SetParam(u"IVACRID"_s, intOpt(row, u"IVACRID"_s));
  q.SetParam(u"FVACRLORDO"_s, row.FieldByName(u"FVACRLORDO"_s)->AsCurrency());
  q.SetParam(u"FVACRLORDOINTERO"_s, row.FieldByName(u"FVACRLORDOINTERO"_s)->AsCurrency());
  q.SetParam(u"FVACRGIORNIFERIE"_s, row.FieldByName(u"FVACRGIORNIFERIE"_s)->AsFloat());
  q.SetParam(u"FVACRPERCESONEROIVS"_s, row.FieldByName(u"FVACRPERCESONEROIVS"_s)->AsFloat());
  q.Exec();
}

// Filters the rows to themselves: the engine takes a filtered item set for
// part of a payment and leaves the variation's IVS exemption to the caller,
// who computes it on all the variation's items.
void parteDelPagamento(TZqClientDataSet &rows) {
  QStringList ids;
  for (rows.First(); !rows.Eof(); rows.Next())
    ids << QString::number(intOpt(rows, u"IVACRID"_s));
  rows.SetFilter(ids.isEmpty() ? u"IVACRID IS NULL"_s : u"IVACRID IN (%1)"_s.arg(ids.join(u',')));
  rows.SetFiltered(true);
  rows.First();
}

} // namespace

void TzunVarFond::CalcGiorni(int year, int month, const QDate &from, const QDate &to, bool appointment, int &days,
                             int &tfrDays) {
  TzunCalcolaFond::CalcGiorni(year, month, from, to, appointment, days, tfrDays);
}

QString TzunVarFond::ControllaGiorni(const QString &text) {
  bool ok = false;
  int days = text.trimmed().toInt(&ok);
  if (!ok)
    days = 0;
  if (days < 0 || days > 30)
    return u"Il numero dei giorni da liquidare deve essere compreso tra 0 e 30"_s;
  return QString();
}

QDate TzunVarFond::LimiteRiferimento(bool salary, int year, int month) {
  return salary ? QDate(year, month, 1) : QDate(year, 1, 1);
}

QString TzunVarFond::ControllaRiferimento(const QDate &from, const QDate &to, bool salary, int year, int month) {
  const QDate limit = LimiteRiferimento(salary, year, month);
  for (const QDate &edited : {from, to})
    if (const QString msg = TzunVarAcc::CheckRiferimento(edited, from, to, limit); !msg.isEmpty())
      return msg;
  return QString();
}

std::unique_ptr<TZqClientDataSet> TzunVarFond::LeggiVariazione(int varmId) {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_VARM"_s, u"SELECT"_s);
  q.SetParam(u"IVARMID"_s, varmId);
  return apri(q);
}

std::unique_ptr<TZqClientDataSet> TzunVarFond::LeggiTipo(int cotId) {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_COT_COS"_s);
  q.SetParam(u"ICOTID"_s, cotId);
  return apri(q);
}

std::unique_ptr<TZqClientDataSet> TzunVarFond::LeggiPersona(int acomId) {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_ACOM_CALC"_s);
  q.SetParam(u"IACOMID"_s, acomId);
  return apri(q);
}

std::unique_ptr<TZqClientDataSet> TzunVarFond::LeggiRighe(int varmId, int group, bool oneOff) {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_VACR_FOND_GRUPPO"_s, QString(),
                {oneOff ? u" OR VACR.ICOMRID = %1"_s.arg(COMR_UNA_TANTUM) : QString()});
  q.SetParam(u"IVARMID"_s, varmId);
  q.SetParam(u"ICOMRGRUPPO"_s, group);
  return apri(q);
}

Currency TzunVarFond::TotaleRighe(int varmId) {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_VACR_SUM"_s);
  q.SetParam(u"IVARMID"_s, varmId);
  return Currency::fromVariant(TMevSql::FirstValue(q, 0));
}

void TzunVarFond::CreaRighe(int varmId, TZqClientDataSet &person, TdmZunFondCalcola &fond) {
  TZqTransaction tr;
  tr.Start();
  auto variation = LeggiVariazione(varmId);
  const int cotId = intOpt(*variation, u"ICOTID"_s);
  const int acomId = intOpt(*variation, u"IACOMID"_s);
  const int month = intOpt(*variation, u"IMESID"_s);
  const int days = intOpt(*variation, u"IVARMGIORNI"_s);
  TZqQuery q;
  const int cosId = intOpt(*LeggiTipo(cotId), u"ICOSID"_s);
  TzunCalcola::InsertVociCormGruppo(intOpt(*variation, u"LVARMCHIUSURA"_s), varmId, -1.0, QDate(), QDate(), q, cosId,
                                    cotId);

  TMevSql::Load(q, u"QRY_VACR_AIUTO"_s, u"SELECT"_s);
  q.SetParam(u"IVARMID"_s, varmId);
  auto rows = apri(q);
  // Appointment items of another appointment or contract kind stay out.
  TzunCalcolaFond::DeleteVociNonApplicabili(*rows, person);
  rows->First();
  // The month's salary items priced for the days; the family allowance built apart.
  TZqClientDataSet salary;
  TzunCalcola::OpenAstiMese(salary, acomId, COS_STIPENDIO, month);
  for (salary.First(); !salary.Eof(); salary.Next()) {
    if (!TMevCalcola::LocateCodice(*rows, u"ICOMRID"_s, intOpt(salary, u"ICOMRID"_s)))
      continue;
    rows->Edit();
    TzunCalcola::CopyVoceAsti(*rows, salary, days);
    rows->Post();
    aggiornaRiga(q, *rows);
  }
  if (TMevCalcola::LocateCodice(*rows, u"ICOMRID"_s, COMR_ANF)) {
    TzunCalcola::BuildVociAsti(*rows, salary, acomId, month, COMR_ANF, days);
    if (TMevCalcola::LocateCodice(*rows, u"ICOMRID"_s, COMR_ANF))
      aggiornaRiga(q, *rows);
  }
  rows->First();
  fond.CloseDataSets();
  fond.RicalcolaVariazioneById(*rows, person, varmId);
  if (intOpt(*variation, u"ICOSID"_s) == COS_STIPENDIO || cosId == COS_STIPENDIO)
    fond.InsertDatiINPS(person, varmId, true);
  tr.Commit();
}

bool TzunVarFond::CalcolaChiusura(int varmId, TZqClientDataSet &person, TdmZunFondCalcola &fond) {
  auto variation = LeggiVariazione(varmId);
  TZqQuery q;
  const bool closingType = intOpt(*LeggiTipo(intOpt(*variation, u"ICOTID"_s)), u"ICOTCHIUSURA"_s) == 1;
  if (!closingType &&
      TzunCalcolaFond::OpenChiusuraVarmEsiste(q, intOpt(*variation, u"IMESID"_s), intOpt(*variation, u"IACOMID"_s))) {
    ZqMessageBox(u"Chiusura/Tredicesima nel mese già effettuata."_s, MB_ICONERROR);
    return false;
  }
  if (intOpt(*variation, u"LVARMCHIUSURA"_s) == 1 &&
      ZqMessageBox(u"Chiusura/Tredicesima già calcolata. Eseguire il ricalcolo ?"_s,
                   MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
    return false;

  // The move to the closing type and every step after it stand or fall together.
  TZqTransaction tr;
  tr.Start();
  if (!closingType) {
    TzunCalcolaFond::OpenChiusuraCot(q, varmId);
    variation = LeggiVariazione(varmId);
  }
  const int cotId = intOpt(*variation, u"ICOTID"_s);
  const int cosId = intOpt(*variation, u"ICOSID"_s) > 0 ? intOpt(*variation, u"ICOSID"_s) : COS_STIPENDIO;
  auto items = LeggiRighe(varmId, COMR_GRUPPO_TREDICESIMA);
  const bool inserted = items->IsEmpty();
  if (inserted) {
    TzunCalcola::InsertVociCormGruppo(1, varmId, -1.0, QDate(), QDate(), q, cosId, cotId);
    items = LeggiRighe(varmId, COMR_GRUPPO_TREDICESIMA);
  }
  fond.CloseDataSets();
  if (inserted)
    fond.RicalcolaVariazione(*items, person, true, *variation);
  TMevSql::Load(q, u"QRY_VACR_FOND_VARR"_s);
  q.SetParam(u"IVARMID"_s, varmId);
  auto lines = apri(q);
  fond.CalcChiusura(*variation, person, true, *lines, *items);
  // The closing computes its items in memory: they are written before the
  // rows are read again, or the 13th month and the holidays would be lost.
  for (items->First(); !items->Eof(); items->Next())
    aggiornaRiga(q, *items);
  items = LeggiRighe(varmId, COMR_GRUPPO_TREDICESIMA, true);
  variation = LeggiVariazione(varmId);
  fond.CalcVociUnaTantum(*variation, person, *lines, *items);
  items = LeggiRighe(varmId, COMR_GRUPPO_TREDICESIMA, true);
  parteDelPagamento(*items);
  fond.CalcVociVariazione(*lines, *items, varmId, person);
  // The exemption is the whole month's: the salary's and the 13th month's, each
  // on its own lines among all the variation's items.
  fond.CloseDataSets();
  fond.CalcEsoneroVariazione(varmId, person);
  // The variation's withholdings are computed again when its totals are next shown.
  AzzeraRitenute(varmId, fond);
  tr.Commit();
  return true;
}

void TzunVarFond::CalcolaConguaglio(int varmId, TZqClientDataSet &person, TdmZunFondCalcola &fond) {
  TZqTransaction tr;
  tr.Start();
  auto variation = LeggiVariazione(varmId);
  TZqQuery q;
  TMevSql::Load(q, u"QRY_VACR"_s, u"SELECT"_s);
  q.SetParam(u"IVARMID"_s, varmId);
  auto rows = apri(q);
  fond.CloseDataSets();
  fond.CalcRitenuteVariazione(*variation, *rows, 0, nullptr, person);
  fond.CloseDataSets();
  variation = LeggiVariazione(varmId);
  fond.CalcConguaglio(*variation, person, true, *rows);
  tr.Commit();
}

void TzunVarFond::AzzeraRitenute(int varmId, TdmZunFondCalcola &fond) {
  TZqTransaction tr;
  tr.Start();
  TZqQuery q;
  TMevSql::Load(q, u"QRY_VARM_VARR_PROPRIE_DEL"_s);
  q.SetParam(u"IVARMID"_s, varmId);
  q.SetParam(u"IVARMIDVOCI"_s, varmId);
  q.SetParam(u"ICOMRBONUS"_s, COMR_BONUS_IRPEF);
  q.SetParam(u"ICOMRCUNEO"_s, COMR_TAGLIO_CUNEO);
  q.Exec();
  for (int item : {COMR_BONUS_IRPEF, COMR_TAGLIO_CUNEO}) {
    TMevSql::Load(q, u"QRY_VACR_FOND_COMR_DEL"_s);
    q.SetParam(u"IVARMID"_s, varmId);
    q.SetParam(u"ICOMRID"_s, item);
    q.Exec();
  }
  TMevSql::Load(q, u"QRY_VARM_CONG_DEL"_s);
  q.SetParam(u"IVARMID"_s, varmId);
  q.Exec();
  if (q.RowsAffected() > 0)
    fond.UpdateCongVariazione(varmId, 1);
  tr.Commit();
}

void TzunVarFond::EliminaConguaglio(int varmId, TdmZunFondCalcola &fond) {
  TZqTransaction tr;
  tr.Start();
  TZqQuery q;
  TMevSql::Load(q, u"QRY_VARM_CONG_DEL"_s);
  q.SetParam(u"IVARMID"_s, varmId);
  q.Exec();
  fond.UpdateCongVariazione(varmId, 1);
  tr.Commit();
}

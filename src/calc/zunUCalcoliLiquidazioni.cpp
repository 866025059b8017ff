// Guards of the liquidation groups: before a group is computed again, deleted
// or re-dated, the documents that the payments program built from it
// (commitments, F24 forms, exports) are looked up; the user is asked, the
// decision is logged and the settlements of the groups are deleted.
#include "MevUCalcoliSql.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqTransaction.h"
#include "mevUUtil.h"
#include "zunCContesto.h"
#include "zunCLogAzioni.h"
#include "zunUCalcoli.h"

#include "MevUCampi.h"
#include <QDate>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

using namespace campi;

namespace {

// Only lists of integers are formatted into the statements.
QString checkedList(const QString &text) {
  static const QRegularExpression ok(u"^[\\s\\d,]*$"_s);
  ZQ_ASSERT(ok.match(text).hasMatch(), u"Elenco di identificativi non valido: "_s + text);
  return text.trimmed();
}

// The first kind of document found, with its article.
QString documenti(bool commitments, bool f24) {
  if (commitments)
    return u"gli impegni"_s;
  if (f24)
    return u"i mod. F24"_s;
  return u"gli export per Corvalis"_s;
}

QString descTipoCompenso(int cotId) {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_COT_COS"_s);
  q.SetParam(u"ICOTID"_s, cotId);
  q.Exec();
  return q.Next() ? q.Value(u"SCOTLDESC"_s).toString() : QString();
}

void setCommonParams(TZqQuery &q, TZqClientDataSet &params) {
  q.SetParam(u"ANNO"_s, zunAnnoCorrente());
  q.SetParam(u"IMESID"_s, intOf(params, u"IMESID"_s));
  q.SetParam(u"ICOTID"_s, intOf(params, u"ICOTID"_s));
}

// Before registrations are replaced: a new registration carries no payment
// date, so the date the bank list wrote on the registrations it replaces (and
// that the payments program reads back) would go without a word. Asked first;
// "No" stops the run.
void confirmPagamentoPerso(TZqQuery &query, TZqClientDataSet &params, const QString &groups,
                           const TZunElencoCed *payslips) {
  QString people;
  if (payslips)
    if (const QString ids = checkedList(payslips->GetElencoIds()); !ids.isEmpty())
      people = u"AND REGS.IACOMID IN (%1)"_s.arg(ids);
  TMevSql::Load(query, u"QRY_LIQ_TEST_PAGATA"_s, QString(), {checkedList(groups), people});
  query.SetParam(u"IANFID"_s, zunAnfIdCorrente());
  query.SetParam(u"IMESID"_s, intOf(params, u"IMESID"_s));
  query.SetParam(u"ICOTID"_s, intOf(params, u"ICOTID"_s));
  query.Exec();
  if (!query.Next() || query.Value(u"PAGATE"_s).toInt() == 0)
    return;
  const int paid = query.Value(u"PAGATE"_s).toInt();
  const QString day = query.Value(u"DATA"_s).toDate().toString(u"dd/MM/yyyy"_s);
  const QString question =
      u"ATTENZIONE: la liquidazione \"%1\" del mese %2/%3 risulta già pagata (%4 con data di pagamento, dal %5, "
      "scritta dall'elenco per la banca). Registrandola di nuovo la data di pagamento andrà persa e andrà "
      "scritta di nuovo stampando l'elenco per la banca.\r\n\r\nContinuare ?"_s.arg(
          descTipoCompenso(intOf(params, u"ICOTID"_s)), QString::number(intOf(params, u"IMESID"_s)),
          QString::number(zunAnnoCorrente()), paid == 1 ? u"1 registrazione"_s : u"%1 registrazioni"_s.arg(paid), day);
  if (ZqMessageBox(question, MB_YESNO | MB_ICONWARNING) != IDYES)
    zqAbort();
}

} // namespace

QString TZunElencoCed::GetElencoIds() const {
  QString out;
  if (m_list && !m_list->isEmpty()) {
    TMevUtil::JoinIntegers(*m_list, out);
  } else if (m_dataSet && m_dataSet->Active() && !m_dataSet->IsEmpty()) {
    const TZqBookmark here = m_dataSet->GetBookmark();
    TMevUtil::JoinFieldValues(*m_dataSet, u"IACOMID"_s, out);
    m_dataSet->GotoBookmark(here);
  }
  return out;
}

bool TzunCalcola::IsEsecuzioneDefinitiva(TZqClientDataSet &params) {
  TZqField *reprint = params.FindField(u"RISTAMPA"_s);
  TZqField *kind = params.FindField(u"ITIPOESECUZIONE"_s);
  return reprint && kind && !reprint->AsBoolean() && kind->AsInteger() == 0;
}

bool TzunCalcola::TestLiquidazione(TZqQuery &query, TZqClientDataSet &params, QString &groups, bool &exports, bool &f24,
                                   bool &commitments, const TZunElencoCed *payslips) {
  const int group = intOf(params, u"IREGSGRUPPO"_s);
  groups = QString::number(group);
  if (TZqField *moved = params.FindField(u"IREGSGRUPPO_NEW"_s))
    if (moved->AsInteger() > 0 && moved->AsInteger() != group)
      groups += u","_s + QString::number(moved->AsInteger());
  if (payslips) {
    const QString ids = checkedList(payslips->GetElencoIds());
    if (!ids.isEmpty()) {
      // The people of the run may have registrations of the month in other groups.
      TMevSql::Load(query, u"QRY_LIQ_TEST_GRUPPI"_s, QString(), {ids, groups});
      query.SetParam(u"IMESID"_s, intOf(params, u"IMESID"_s));
      query.SetParam(u"ICOTID"_s, intOf(params, u"ICOTID"_s));
      query.SetParam(u"IANFID"_s, zunAnfIdCorrente());
      query.Exec();
      QList<int> others;
      while (query.Next())
        others.append(query.Value(u"IREGSGRUPPO"_s).toInt());
      if (!others.isEmpty()) {
        QString joined;
        TMevUtil::JoinIntegers(others, joined);
        groups += u","_s + joined.trimmed();
      }
    }
  }
  TMevSql::Load(query, u"QRY_LIQ_TEST"_s, QString(), {checkedList(groups)});
  setCommonParams(query, params);
  query.Exec();
  commitments = f24 = exports = false;
  if (query.Next()) {
    commitments = query.Value(u"IMPEGNI"_s).toInt() > 0;
    f24 = query.Value(u"MODF24"_s).toInt() > 0;
    exports = query.Value(u"EXPQOV"_s).toInt() > 0;
  }
  return commitments || f24 || exports;
}

void TzunCalcola::ConfirmDeleteLiquidazione(TZqQuery &query, TZqClientDataSet &params, QString &groups,
                                            const TZunElencoCed *payslips) {
  bool exports = false, f24 = false, commitments = false;
  const bool documents = TestLiquidazione(query, params, groups, exports, f24, commitments, payslips);
  confirmPagamentoPerso(query, params, groups, payslips);
  if (!documents)
    return;
  TzunLogAzioni &log = zunLogAzioni();
  const QString d = documenti(commitments, f24);
  const QString question = u"ATTENZIONE: sono stati già generati "_s + d + u" relativi alla liquidazione scelta. "_s +
                           u"Se si procede con l'operazione "_s + d +
                           u" non risulteranno più collegati alla liquidazione."_s + u"\r\n\r\n"_s + u"Continuare ?"_s;
  if (ZqMessageBox(question, MB_YESNO | MB_ICONWARNING) != IDYES)
    zqAbort();
  log.SetActionCode(u"DEL_COLL_IMP"_s);
  log.Write((u"Eliminato il collegamento tra "_s + d + u" e liquidazione: \"%1\" (%2-%3, gruppo/i:%4) ."_s)
                .arg(descTipoCompenso(intOf(params, u"ICOTID"_s)), QString::number(zunAnnoCorrente()),
                     QString::number(intOf(params, u"IMESID"_s)), groups));
}

void TzunCalcola::DeleteLiquidazioniGruppi(TZqQuery &query, TZqClientDataSet &params, const QString &groups) {
  // The links and the settlements go together or not at all.
  TZqTransaction tr;
  tr.Start();
  for (const QString &name : {u"QRY_LIQ_DEL_LM"_s, u"QRY_LIQ_DEL"_s}) {
    TMevSql::Load(query, name, QString(), {checkedList(groups)});
    setCommonParams(query, params);
    query.Exec();
  }
  tr.Commit();
}

void TzunCalcola::DeleteLiquidazione(TZqQuery &query, TZqClientDataSet &params, const TZunElencoCed *payslips) {
  QString groups;
  ConfirmDeleteLiquidazione(query, params, groups, payslips);
  DeleteLiquidazioniGruppi(query, params, groups);
}

void TzunCalcola::DeleteLiquidazioneSeEsecuzione(TZqQuery &query, TZqClientDataSet &params,
                                                 const TZunElencoCed *payslips) {
  if (IsEsecuzioneDefinitiva(params))
    DeleteLiquidazione(query, params, payslips);
}

void TzunCalcola::DeleteLiquidazioneDaForm(QObject *window) {
  ZQ_ASSERT(window, u"Finestra non indicata"_s);
  auto *params = window->findChild<TZqClientDataSet *>(u"cdsParametri"_s);
  ZQ_ASSERT(params, u"La finestra non ha il componente cdsParametri"_s);
  TZqQuery query;
  DeleteLiquidazione(query, *params, nullptr);
}

void TzunCalcola::ChangeDataPagamento(TZqQuery &query, TZqClientDataSet &params) {
  TMevUtil::EditIfBrowsing(&params);
  TZqField *date = params.FieldByName(u"Data_Pagamento"_s);
  TZqField *record = params.FieldByName(u"Registra_Data"_s);
  record->SetAsBoolean(!date->IsNull() && date->AsDate().isValid());
  if (record->AsBoolean()) {
    QString groups;
    bool exports = false, f24 = false, commitments = false;
    if (TestLiquidazione(query, params, groups, exports, f24, commitments, nullptr)) {
      TzunLogAzioni &log = zunLogAzioni();
      const QString d = documenti(commitments, f24);
      const QString question = u"ATTENZIONE: sono stati già generati "_s + d + u" dalla liquidazione scelta. "_s +
                               u"Si conferma la modifica della data di pagamento ?"_s;
      if (ZqMessageBox(question, MB_YESNO | MB_ICONWARNING) == IDYES) {
        log.SetActionCode(u"DATA_PAG_IMP"_s);
        log.Write((u"Data di pagamento modificata dopo generazione de"_s + d + u": \"%1\" (%2-%3)."_s)
                      .arg(descTipoCompenso(intOf(params, u"ICOTID"_s)), QString::number(zunAnnoCorrente()),
                           QString::number(intOf(params, u"IMESID"_s))));
      } else {
        record->SetAsBoolean(false);
      }
    }
  }
  if (!record->AsBoolean()) {
    // The stored payment date stays: show it again.
    TMevSql::Load(query, u"QRY_RBAN_DPAG"_s);
    query.SetParam(u"GRUPPO"_s, intOf(params, u"IREGSGRUPPO"_s));
    query.SetParam(u"IANFID"_s, zunAnfIdCorrente());
    query.SetParam(u"IMESID"_s, intOf(params, u"IMESID"_s));
    query.SetParam(u"ICOTID"_s, intOf(params, u"ICOTID"_s));
    query.Exec();
    date->SetValue(query.Next() ? query.Value(u"DREGSPAGAMENTO"_s) : QVariant());
  }
}

// The calculation module base: the virtual operations, the statements, the pay
// register and the payslip services. The taxes of a payment live in
// zunMCalcolaImposte.cpp.
#include "zunMCalcola.h"
#include "MevCExcept.h"
#include "MevCVoci.h"
#include "MevUCalcoli.h"
#include "MevUCalcoliSql.h"
#include "MevUCampi.h"
#include "ZqConnection.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqInsertBatch.h"
#include "ZqInsertIds.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqTransaction.h"
#include "mevUUtil.h"
#include "zunCContesto.h"
#include "zunCCorsaCalcolo.h"
#include "zunUCalcoli.h"

#include <optional>

using namespace Qt::StringLiterals;
using namespace campi;

namespace {

TZqQueryCollection *collezione(QObject *owner, const QString &name) {
  auto *c = new TZqQueryCollection(owner);
  c->setObjectName(name);
  c->AfterOpen = [](TZqClientDataSet &ds) { TdmZunCalcola::ResetRequired(ds); };
  return c;
}

// Puts a row into edit when it is browsing; true when this call did.
bool editaSeServe(TZqClientDataSet &ds) {
  if (ds.State() != TZqDataSetState::Browse)
    return false;
  ds.Edit();
  return true;
}

// A step of a registration (its item rows, its withholding lines, its stored
// payslip) writes in the transaction of the registration that runs it: a step
// that fails leaves by an exception, and the registration's scope, which
// never goes on past it, undoes the whole registration. A savepoint of the
// step's own would guard nothing and cost two statements more for every step,
// several a person in a payslip run. Run with no transaction open, the step
// keeps one of its own: all of it or nothing.
class PassoRegistrazione {
public:
  PassoRegistrazione() {
    if (!TZqTransaction::InTransaction()) {
      m_tr.emplace();
      m_tr->Start();
    }
  }
  void Commit() {
    if (m_tr)
      m_tr->Commit();
  }

private:
  std::optional<TZqTransaction> m_tr;
};

QVariant dataONulla(TZqClientDataSet &row, const QString &field) {
  TZqField *f = row.FindField(field);
  return f && !f->IsNull() ? QVariant(f->AsDate()) : QVariant();
}

} // namespace

TdmZunCalcola::TdmZunCalcola(QObject *owner) : TdmZqDataModule(owner) {
  setObjectName(u"dmZunCalcola"_s);
  qquAppoggio = collezione(this, u"qquAppoggio"_s);
  xqcAppoggio = collezione(this, u"xqcAppoggio"_s);
  xqcCong = collezione(this, u"xqcCong"_s);
  xqcAdetCong = collezione(this, u"xqcAdetCong"_s);
  xqcAdef = collezione(this, u"xqcAdef"_s);
  qquCongPrec = new TZqClientDataSet(this);
  qquCongPrec->setObjectName(u"qquCongPrec"_s);
  m_vuoto = std::make_unique<TZqClientDataSet>();
  m_vuoto->AddFieldDef(u"ID"_s, TZqFieldType::Integer);
  m_vuoto->CreateDataSet();
}

TdmZunCalcola::~TdmZunCalcola() {
  qDeleteAll(m_statements);
}

void TdmZunCalcola::ResetRequired(TZqClientDataSet &ds) {
  for (int i = 0; i < ds.FieldCount(); ++i)
    ds.Fields(i)->Def().required = false;
}

TZunCalcolaAnno &TdmZunCalcola::Anno() const {
  ZQ_ASSERT(CalcolaAnnoCorrente, u"Regole annuali non impostate (zunMCalcola)"_s);
  return *CalcolaAnnoCorrente;
}

// ---- statements

TZqQuery &TdmZunCalcola::Istruzione(const QString &name, const QString &kind, const QStringList &markers,
                                    const QString &tail) {
  const QString text = TMevSql::Text(name, kind, markers) + tail;
  TZqConnection *conn = qqoZqGlobConn;
  ZQ_ASSERT(conn && conn->Connected(), u"Nessuna connessione al database (zunMCalcola)"_s);
  // A prepared statement belongs to the transaction (or to the time outside
  // any) it was prepared in: kept only while that lasts.
  const quint64 serial = conn->TransactionSerial();
  if (conn != m_conn || serial != m_serial) {
    qDeleteAll(m_statements);
    m_statements.clear();
    m_conn = conn;
    m_serial = serial;
  }
  TZqQuery *&q = m_statements[text];
  if (!q) {
    q = new TZqQuery(conn);
    q->SetSQL(text);
  } else if (conn->TransactionDepth() == 0) {
    // Outside a transaction a statement reads in a snapshot of its own, which
    // a new preparation ends: the next run sees what was written meanwhile.
    q->SetSQL(text);
  }
  return *q;
}

QVariant TdmZunCalcola::Valore(TZqQuery &query) {
  query.Exec();
  const QVariant v = query.Next() ? query.Value(0) : QVariant();
  // A statement kept here serves the other queries of the same text too.
  query.Release();
  return v;
}

void TdmZunCalcola::Scritto(const QString &statement) {
  if (OnScrittura)
    OnScrittura(statement);
}

QString TdmZunCalcola::parametroScuola(const QString &column) {
  TZqQuery &q = Istruzione(u"QRY_PACO"_s);
  q.SetParamIfPresent(u"IANFID"_s, zunAnfIdCorrente());
  return TzunCorsaCalcolo::Valore(q, column).toString();
}

// ---- virtual operations

bool TdmZunCalcola::IsVariazioneConGiorni(TZqClientDataSet &variation) {
  return intOpt(variation, u"IVARMGIORNI"_s) > 0;
}

QString TdmZunCalcola::GetFiltroTipiNomina() {
  ZQ_ASSERT(false, u"Filtro dei tipi di nomina non definito per %1 (zunMCalcola)"_s.arg(objectName()));
  return QString();
}

Currency TdmZunCalcola::GetImportoVoce(TZqClientDataSet &, TZqClientDataSet &) {
  ZQ_ASSERT(false, u"Imponibile delle voci non definito per %1 (zunMCalcola)"_s.arg(objectName()));
  return Currency();
}

void TdmZunCalcola::CalcRitenuteVarie(TZqClientDataSet &, TZqClientDataSet *, Currency &, TZqClientDataSet &) {}

bool TdmZunCalcola::IsVariazioneSenzaGiorni(TZqClientDataSet &variation) {
  return intOpt(variation, u"IVARMGIORNI"_s) == 0;
}

void TdmZunCalcola::GetPosizioneINPS(TZqClientDataSet &registration) {
  const bool edited = editaSeServe(registration);
  registration.FieldByName(u"SREGSPOSINPS"_s)->SetAsString(parametroScuola(u"SPACOMATRAZIENDA"_s));
  if (edited)
    registration.Post();
}

void TdmZunCalcola::GetPosizioneINAIL(TZqClientDataSet &registration) {
  const bool edited = editaSeServe(registration);
  registration.FieldByName(u"SREGSPATINAIL"_s)->SetAsString(parametroScuola(u"SPACOPOSINAIL"_s));
  if (edited)
    registration.Post();
}

// ---- the pay register

void TdmZunCalcola::InsertVociRegistrazione(TZqClientDataSet &items, TZqClientDataSet &registration) {
  PassoRegistrazione tr;
  TZqQuery &q = Istruzione(u"QRY_VACR_REGS_INS"_s);
  const QVariant regsId = registration.FieldByName(u"IREGSID"_s)->Value();
  TZqInsertIds ids(q, items.RecordCount());
  TZqInsertBatch batch(q);
  for (items.First(); !items.Eof(); items.Next()) {
    q.SetParam(u"IVACRID"_s, ids.Next());
    q.SetParam(u"IREGSID"_s, regsId);
    q.SetParam(u"IVARMID"_s, QVariant());
    for (const QString &n : {u"IVACRUSERCODE"_s, u"LVACRORARIO"_s, u"LVACRASSOGGETTATO"_s, u"IVACRORE"_s,
                             u"LVACRACCONTO"_s, u"ICOMRID"_s, u"ISCNTID"_s})
      q.SetParam(n, valOpt(items, n));
    q.SetParam(u"FVACRLORDO"_s, QVariant::fromValue(curOf(items, u"FVACRLORDO"_s)));
    q.SetParam(u"FVACRIMPORTOORARIO"_s, QVariant::fromValue(Currency()));
    q.SetParam(u"FVACRIMPONIBILE"_s, QVariant::fromValue(GetImportoVoce(items, registration)));
    // A reference period the item does not have is stored as no date at all.
    for (const QString &n : {u"DVACRRIFDAL"_s, u"DVACRRIFAL"_s}) {
      const QVariant d = dataONulla(items, n);
      if (d.isValid())
        q.SetParam(n, d);
      else
        TMevDataSet::SetParamNullDate(q, n);
    }
    q.SetParam(u"FVACRGIORNIFERIE"_s, QVariant::fromValue(curOpt(items, u"FVACRGIORNIFERIE"_s)));
    TZqField *perc = items.FindField(u"FVACRPERCESONEROIVS"_s);
    q.SetParam(u"FVACRPERCESONEROIVS"_s, perc ? perc->AsFloat() : 0.0);
    batch.Add();
  }
  batch.Flush();
  Scritto(u"QRY_VACR_REGS_INS"_s);
  tr.Commit();
}

void TdmZunCalcola::InsertRitenuteVariazione(TZqClientDataSet &lines, TZqClientDataSet *variation,
                                             TZqClientDataSet *registration) {
  PassoRegistrazione tr;
  TMevCalcola::InsertRitenute(lines, variation, Istruzione(u"QRY_VARR_INS"_s), nullptr, registration);
  Scritto(u"QRY_VARR_INS"_s);
  tr.Commit();
}

void TdmZunCalcola::InsertRitenuteVariazione(const QList<TZqClientDataSet *> &lineSets,
                                             TZqClientDataSet *registration) {
  PassoRegistrazione tr;
  TMevCalcola::InsertRitenute(lineSets, nullptr, Istruzione(u"QRY_VARR_INS"_s), nullptr, registration);
  Scritto(u"QRY_VARR_INS"_s);
  tr.Commit();
}

void TdmZunCalcola::UpdateRitenute(TZqClientDataSet &lines) {
  PassoRegistrazione tr;
  TzunCalcola::UpdateRitenute(lines, Istruzione(u"QRY_VARR_UPD"_s));
  Scritto(u"QRY_VARR_UPD"_s);
  tr.Commit();
}

void TdmZunCalcola::InsertCedolinoRegistrazione(TZqClientDataSet &registration, TZqClientDataSet &payslip) {
  PassoRegistrazione tr;
  TZqQuery &q = Istruzione(u"QRY_CED_REGS_INS"_s);
  q.SetParam(u"IREGSID"_s, registration.FieldByName(u"IREGSID"_s)->Value());
  TMevCds::SaveToBlobParam(q, u"BCEDCEDOLINO"_s, payslip);
  q.Exec();
  Scritto(u"QRY_CED_REGS_INS"_s);
  tr.Commit();
}

void TdmZunCalcola::RegistraPagamento(TZqClientDataSet &items, TZqClientDataSet &lines, TZqClientDataSet *withholdings,
                                      TZqClientDataSet *variation, TZqClientDataSet &registration,
                                      TZqClientDataSet *payslip) {
  TzunCorsaCalcolo::Passo tr;
  InsertVociRegistrazione(items, registration);
  InsertRitenuteVariazione(lines, nullptr, &registration);
  if (withholdings && withholdings->Active()) {
    // Stored with both links: the registration owns them (a calculation of the
    // variation replaces only its rows without a registration), and the
    // variation knows them as its own, so that its next calculation does not
    // count them as dues another payment of the month already took.
    if (variation && withholdings->FindField(u"IREGSID"_s)) {
      const QVariant regsId = registration.FieldByName(u"IREGSID"_s)->Value();
      for (withholdings->First(); !withholdings->Eof(); withholdings->Next()) {
        withholdings->Edit();
        withholdings->FieldByName(u"IREGSID"_s)->SetValue(regsId);
        withholdings->Post();
      }
    }
    TzunCalcola::InsertRitenuteVarie(*withholdings, variation, Istruzione(u"QRY_RERV_INS"_s), registration);
    Scritto(u"QRY_RERV_INS"_s);
  }
  if (payslip)
    InsertCedolinoRegistrazione(registration, *payslip);
  tr.Commit();
}

bool TdmZunCalcola::LoadCedolinoRegistrazione(int regsId, TZqClientDataSet &payslip) {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_CED_REGS_BLOB"_s);
  q.SetParam(u"IREGSID"_s, regsId);
  q.Exec();
  if (!q.Next())
    return false;
  TMevCds::LoadFromBlob(q.Value(u"BCEDCEDOLINO"_s).toByteArray(), payslip);
  return true;
}

// ---- payslip services

void TdmZunCalcola::BuildNoteCedolino(TZqClientDataSet &target, TZqClientDataSet &runParams,
                                      TZqClientDataSet &variations) {
  QStringList lines;
  if (TZqField *f = runParams.FindField(u"BREGSNOTE"_s); f && !f->IsNull())
    lines << f->AsString();
  for (variations.First(); !variations.Eof(); variations.Next()) {
    const QString note = variations.FieldByName(u"SVARMNOTE"_s)->AsString();
    if (!note.isEmpty())
      lines << note;
  }
  target.FieldByName(u"BREGSNOTE"_s)->SetAsString(lines.join(u'\n'));
}

void TdmZunCalcola::AddVoceBonusStraordinario(TZqClientDataSet &deductions, TZqClientDataSet &items,
                                              TZqClientDataSet &header) {
  TZunCalcolaAnno &anno = Anno();
  if (!anno.HasBonusStraordinario())
    return;
  const Currency amount = curOpt(deductions, u"FADETBFIMPORTO"_s);
  const int month = intOf(header, u"IMESID"_s);
  if (intOpt(deductions, u"IADETBFANNO"_s) <= 0 || intOpt(deductions, u"IADETBFCOND"_s) <= 0 || amount <= Currency() ||
      intOpt(deductions, u"IADETBFMESE"_s) != month)
    return;
  if (anno.IsBonusStraordinarioLiquidato(*qquAppoggio, intOf(deductions, u"IACOMID"_s), intOf(header, u"ICOTID"_s),
                                         month))
    return;
  ZQ_ASSERT(!TMevCalcola::LocateCodice(items, u"ICOMRID"_s, COMR_BONUS_STRAORD),
            u"Voce %1 già presente fra le voci del cedolino (zunMCalcola)"_s.arg(COMR_BONUS_STRAORD));
  TZqQuery &q = Istruzione(u"QRY_COMR"_s);
  q.SetParam(u"ICOMRID"_s, COMR_BONUS_STRAORD);
  q.Exec();
  if (!q.Next())
    throw EMevCalcola(u"Manca la voce %1 (Bonus straordinario) nella tabella delle voci."_s.arg(COMR_BONUS_STRAORD));
  const QVariant userCode = q.Value(u"ICOMRUSERCODE"_s);
  const QVariant deduction = q.Value(u"LCOMRTRATTENUTA"_s);
  const QVariant subject = q.Value(u"LCOMRASSOGGETTATO"_s);
  auto set = [&items](const QString &n, const QVariant &v) {
    if (TZqField *f = items.FindField(n))
      f->SetValue(v);
  };
  items.Append();
  items.FieldByName(u"ICOMRID"_s)->SetAsInteger(COMR_BONUS_STRAORD);
  set(u"IVACRUSERCODE"_s, userCode);
  set(u"LCOMRTRATTENUTA"_s, deduction);
  set(u"LVACRASSOGGETTATO"_s, subject);
  set(u"FVACRLORDO"_s, QVariant::fromValue(amount));
  set(u"FVACRLORDOINTERO"_s, QVariant::fromValue(amount));
  set(u"FVACRIMPONIBILE"_s, QVariant::fromValue(Currency()));
  items.Post();
  const bool edited = editaSeServe(header);
  setCur(header, u"FREGSTOTALELORDO"_s, curOpt(header, u"FREGSTOTALELORDO"_s) + amount);
  if (edited)
    header.Post();
}

Currency CalcConguaglioNetto(Currency a, Currency b, Currency c, Currency d) {
  return d - c - b - a;
}

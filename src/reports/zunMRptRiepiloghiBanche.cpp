// The lists that go to the cashier bank: the master list (which dates the
// payments of the registrations it lists), the bank summary and the list of
// advances.
//
// The payment dates of one master list are written together, in one
// transaction, when the report first reaches its lists (the layout has been
// checked by then): either every listed registration gets the date or, on a
// failure, none does.
#include "MevCExcept.h"
#include "MevUCalcoliSql.h"
#include "ZqBusyCursor.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqRptFR.h"
#include "ZqTransaction.h"
#include "ZqWait.h"
#include "ZunUUtil.h"
#include "zunCContesto.h"
#include "zunFMultiSelect.h"
#include "zunMRptBase.h"
#include "zunMRptRiepiloghi.h"
#include "zunUCalcoli.h"

#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

const QString kMaster = u"xfrdBancheMaster"_s;
const QString kSommario = u"xfrdBancheSommario"_s;
const QString kJoinVarm = u"INNER JOIN TVARM_VARIAZIONI VARM ON VARM.IREGSID=REGS.IREGSID"_s;

void niente(TZqRptSelectForm *form) {
  TdmZunRptBase::NienteDaStampare(form);
}

int intOf(TZqClientDataSet &ds, const QString &field) {
  TZqField *f = ds.FindField(field);
  return f && !f->IsNull() ? f->AsInteger() : 0;
}

QString strOf(TZqClientDataSet &ds, const QString &field) {
  TZqField *f = ds.FindField(field);
  return f ? f->AsString() : QString();
}

void setStr(TZqClientDataSet &ds, const QString &field, const QString &value) {
  TZqField *f = ds.FieldByName(field);
  f->SetAsString(value.left(f->Size() > 0 ? f->Size() : value.size()));
}

// The rows of `from` into the defined, closed or empty `to`, field by field
// of the same name.
void copiaRighe(TZqClientDataSet &from, TZqClientDataSet &to) {
  const QVector<TZqFieldDef> defs = to.FieldDefs();
  QVector<int> map(from.FieldCount(), -1);
  for (int i = 0; i < from.FieldCount(); ++i)
    for (int f = 0; f < defs.size(); ++f)
      if (defs[f].name.compare(from.Fields(i)->FieldName(), Qt::CaseInsensitive) == 0) {
        map[i] = f;
        break;
      }
  if (!to.Active())
    to.CreateDataSet();
  to.BeginBulkLoad();
  QVector<QVariant> row(defs.size());
  for (from.First(); !from.Eof(); from.Next()) {
    row.fill(QVariant());
    for (int i = 0; i < map.size(); ++i)
      if (map[i] >= 0)
        row[map[i]] = from.Fields(i)->Value();
    to.BulkAppend(row.constData(), row.size());
  }
  to.EndBulkLoad();
}

void defineMaster(TZqClientDataSet &ds) {
  using T = TZqFieldType;
  ds.Close();
  ds.ClearFieldDefs();
  ds.SetIndexFieldNames(QString());
  ds.AddFieldDef(u"IBANID"_s, T::Integer);
  ds.AddFieldDef(u"ISPRID"_s, T::Integer);
  ds.AddFieldDef(u"IMPGID"_s, T::Integer);
  ds.AddFieldDef(u"BAN_ABI"_s, T::String, 10);
  ds.AddFieldDef(u"BAN_CAB"_s, T::String, 10);
  ds.AddFieldDef(u"BAN_Mod_pagamento"_s, T::String, 60);
  ds.AddFieldDef(u"BAN_Denominazione_ABI"_s, T::String, 60);
  ds.AddFieldDef(u"BAN_Denominazione_CAB"_s, T::String, 60);
  ds.AddFieldDef(u"IVPROID"_s, T::Integer);
  ds.AddFieldDef(u"SVPROCOD"_s, T::String, 5);
  ds.AddFieldDef(u"SVPRODESCS"_s, T::String, 80);
  ds.AddFieldDef(u"LACOMBANESTERA"_s, T::Integer);
}

void defineSommario(TZqClientDataSet &ds) {
  using T = TZqFieldType;
  ds.Close();
  ds.ClearFieldDefs();
  ds.SetIndexFieldNames(QString());
  ds.AddFieldDef(u"SBANABI"_s, T::String, 10);
  ds.AddFieldDef(u"SBANDESCS"_s, T::String, 60);
  ds.AddFieldDef(u"SSPRCAB"_s, T::String, 10);
  ds.AddFieldDef(u"SSPRDESCS"_s, T::String, 60);
  ds.AddFieldDef(u"SMPGDESCL"_s, T::String, 60);
  ds.AddFieldDef(u"FREGSTOTALENETTO"_s, T::Currency);
  ds.AddFieldDef(u"FREGSTOTACCONTI"_s, T::Currency);
  ds.AddFieldDef(u"DREGSPAGAMENTO"_s, T::Date);
  ds.AddFieldDef(u"IVPROID"_s, T::Integer);
  ds.AddFieldDef(u"SVPROCOD"_s, T::String, 5);
  ds.AddFieldDef(u"SVPRODESCS"_s, T::String, 80);
  ds.AddFieldDef(u"LACOMBANESTERA"_s, T::Integer);
}

// The employee fields that the bank lists compute, on the advances list too.
const char *const kCampiBanca[] = {"Conto_Corrente",    "Luogo_Nascita", "Codice_Fiscale",     "Denominazione_CAB",
                                   "Denominazione_ABI", "CAB",           "Modalita_pagamento", "ABI",
                                   "Indirizzo"};

} // namespace

// ---------------------------------------------------------------- the liquidation's checks

namespace {

// " AND " conditions of the registrations of the liquidation, with its parameters.
void parametriLiquidazione(TZqQuery &q, TdmzunRptRiepiloghi &m) {
  q.SetParamIfPresent(u"IANFID"_s, zunAnfIdCorrente());
  q.SetParamIfPresent(u"IMESID"_s, m.ParInt(u"IMESID"_s));
  q.SetParamIfPresent(u"ICOTID"_s, m.ParInt(u"ICOTID"_s));
  q.SetParamIfPresent(u"IDWGID"_s, TZunUtil::GetIstitutoId());
  q.SetParamIfPresent(u"IREGSGRUPPO"_s, m.ParInt(u"IREGSGRUPPO"_s));
}

bool liquidazioneEseguita(TdmzunRptRiepiloghi &m) {
  TZqQuery q;
  q.SetSQL(u"SELECT COUNT(*) FROM TREGS_REGISTROSTIP REGS WHERE REGS.IANFID = :IANFID AND REGS.IMESID = :IMESID "
           "AND REGS.ICOTID = :ICOTID AND REGS.IDWGID = :IDWGID AND REGS.IREGSGRUPPO = :IREGSGRUPPO"_s);
  parametriLiquidazione(q, m);
  return TMevSql::FirstValue(q, 0).toInt() > 0;
}

// The people that no list would hold; empty when every one has a place.
QStringList senzaSportello(TdmzunRptRiepiloghi &m, int cassiere) {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_RBAN_SENZA_SPORTELLO"_s);
  parametriLiquidazione(q, m);
  q.SetParam(u"ISTCASS"_s, cassiere);
  q.Exec();
  QStringList out;
  while (q.Next())
    out << (q.Value(0).toString().trimmed() + u" "_s + q.Value(1).toString().trimmed()).trimmed();
  return out;
}

} // namespace

// ---------------------------------------------------------------- the people's data, read once

// A master list prints bank data and net pay for every person of the
// liquidation: both are read for the whole liquidation in two statements and
// looked up per person, instead of two statements per person.
struct TdmzunRptRiepiloghi::TDatiLiquidazione {
  TZqClientDataSet dett;
  QHash<int, int> dettRiga; // payroll record -> record of dett
  struct Netti {
    Currency lordo, netto, acconti;
    void add(const Netti &o) {
      lordo += o.lordo;
      netto += o.netto;
      acconti += o.acconti;
    }
  };
  // By payroll record and project (0: none), and by payroll record alone.
  QHash<QPair<int, int>, Netti> perProgetto;
  QHash<int, Netti> totali;
  bool letti = false; // bank data and nets read
  // The people of each list (by master record), read once when the payment
  // date is gathered and shown again when the report reaches the list.
  QHash<int, std::shared_ptr<TZqClientDataSet>> liste;
};

void TdmzunRptRiepiloghi::LeggiDatiLiquidazione() {
  if (!m_datiLiq)
    m_datiLiq = std::make_shared<TDatiLiquidazione>();
  TDatiLiquidazione *dati = m_datiLiq.get();
  TdmzunRptRiepiloghi &m = *this;
  TZqQuery dett;
  TMevSql::Load(dett, u"QRY_RBAN_DETT_LIQ"_s, QString(), {m.FiltroGruppo()});
  parametriLiquidazione(dett, m);
  dett.SetParam(u"ISTCASS"_s, m_cassiere);
  dett.OpenInto(dati->dett);
  for (dati->dett.First(); !dati->dett.Eof(); dati->dett.Next())
    dati->dettRiga.insert(dati->dett.FieldByName(u"IACOMID"_s)->AsInteger(), dati->dett.RecNo());
  TZqQuery netti;
  TMevSql::Load(netti, m.NomeQuery(u"QRY_RBAN_NETTI_LIQ"_s), QString(), {m.FiltroGruppo()});
  parametriLiquidazione(netti, m);
  netti.Exec();
  auto money = [&](int i) { return Currency::fromVariant(netti.Value(i)); };
  while (netti.Next()) {
    const int acom = netti.Value(0).toInt();
    const int progetto = netti.Value(1).isNull() ? 0 : netti.Value(1).toInt();
    const TDatiLiquidazione::Netti n{money(2), money(3), money(4)};
    dati->perProgetto[{acom, progetto}].add(n);
    dati->totali[acom].add(n);
  }
  dati->letti = true;
}

// ---------------------------------------------------------------- bank master list

void TdmzunRptRiepiloghi::xfrdBancheMasterBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form) {
  IniziaReport(dataSet, u"E"_s);
  m_datiLiq.reset(); // read again for this report's liquidation
  m_regsDaDatare.clear();
  m_dateInAttesa = false;
  if (!ChiediElenchiBanche || !ChiediElenchiBanche(*cdsParametri)) {
    if (form)
      form->CancelSelection();
    return;
  }
  if (cdsParametri->State() != TZqDataSetState::Browse)
    cdsParametri->Post();
  if (form)
    form->SkipSelection(); // the lists are the module's: nobody is chosen
  TZqBusyCursor busy;
  if (!liquidazioneEseguita(*this)) {
    ZqMessageBox(u"Non è stata eseguita alcuna liquidazione!"_s, MB_OK | MB_ICONWARNING);
    if (form)
      form->CancelSelection();
    return;
  }
  const int cassiere = GetIstitutoCassiere();
  const QStringList senza = senzaSportello(*this, cassiere);
  if (!senza.isEmpty()) {
    const QString why = cassiere < 1 ? u"Manca l'istituto cassiere dell'anno e non è indicato lo sportello di:"_s
                                     : u"Bonifico senza sportello bancario per:"_s;
    ZqMessageBox(u"Impossibile preparare gli elenchi per le banche. "_s + why + u"\r\n"_s + senza.join(u"\r\n"_s) +
                     u"\r\n"_s + u"Nessuna data di pagamento è stata registrata."_s,
                 MB_OK | MB_ICONWARNING);
    if (form)
      form->CancelSelection();
    return;
  }
  TzunCalcola::ChangeDataPagamento(Appoggio(), *cdsParametri);
  // The master rows and every list are read in one read transaction: the
  // list statement is prepared once and run again for each branch and mode
  // (outside a transaction every run would prepare it anew), and the lists
  // agree with the rows they hang from. Nothing is written in it.
  TZqTransaction lettura;
  const bool inLettura = lettura.StartTransaction();
  const auto fineLettura = [&] {
    if (inLettura && lettura.Active())
      lettura.Commit();
  };
  if (!OpenElencoBanche()) {
    fineLettura();
    niente(form);
    return;
  }
  const bool datare = ParBool(u"Registra_Data"_s) && ParDate(u"Data_Pagamento"_s).isValid();
  {
    // The people of every list, read before the report reaches them, and
    // the registrations whose payment date is to be written, gathered before
    // anything is written; the wait window counts the lists and its stop
    // drops the report.
    TZqWait *wait = fmZqWait();
    wait->SetOperazione(u"Preparazione elenchi per le banche"_s);
    wait->InitProgressBar(cdsBancheMaster->RecordCount());
    wait->Show();
    QSet<int> seen;
    m_inPreparazione = true;
    TZqQuery q;
    try {
      for (cdsBancheMaster->First(); !cdsBancheMaster->Eof(); cdsBancheMaster->Next()) {
        wait->StepProgressBar();
        ApriDipendentiLista(*cdsBancheMaster, q);
        auto lista = std::make_shared<TZqClientDataSet>();
        q.OpenInto(*lista);
        if (!m_datiLiq)
          m_datiLiq = std::make_shared<TDatiLiquidazione>();
        m_datiLiq->liste.insert(cdsBancheMaster->RecNo(), lista);
        if (!datare)
          continue;
        TZqField *regs = lista->FieldByName(u"IREGSID"_s);
        for (lista->First(); !lista->Eof(); lista->Next()) {
          const int id = regs->IsNull() ? 0 : regs->AsInteger();
          if (id > 0 && !seen.contains(id)) {
            seen.insert(id);
            m_regsDaDatare << id;
          }
        }
      }
    } catch (const EMevUserAbort &) {
      m_inPreparazione = false;
      wait->Hide();
      m_regsDaDatare.clear();
      if (form)
        form->CancelSelection();
      return;
    } catch (...) {
      m_inPreparazione = false;
      wait->Hide();
      m_regsDaDatare.clear();
      throw;
    }
    cdsBancheMaster->First();
    m_inPreparazione = false;
    wait->Hide();
    // Written when the report reaches the lists, once the layout was read.
    m_dateInAttesa = !m_regsDaDatare.isEmpty();
  }
  fineLettura();
}

bool TdmzunRptRiepiloghi::OpenElencoBanche() {
  const int agg = ParInt(u"Aggregazione"_s);
  const bool perProgetto = ParBool(u"PER_PROGETTO"_s) && (agg == 0 || agg == 1);
  QString name;
  switch (agg) {
  case 0:
  case 1:
    name = agg == 1 && perProgetto ? u"QRY_RBAN_ELE_UNI_PROG"_s : u"QRY_RBAN_ELENCO"_s;
    break;
  case 2:
    name = u"QRY_RBAN_ELENCO_2"_s;
    break;
  case 3:
    name = u"QRY_RBAN_ELENCO_ABI"_s;
    break;
  case 4:
    name = u"QRY_RBAN_ELENCO_3"_s;
    break;
  default:
    throw EMevWarning(u"Tipo di elenco non valido"_s);
  }
  QString colonna = u"CAST(NULL AS INTEGER) AS IVPROID"_s, join, prefisso;
  if (perProgetto) {
    colonna = IsAccessorio() ? u"VARM.IVPROID"_s : u"REGS.IVPROID"_s;
    join = IsAccessorio() ? kJoinVarm : QString();
    prefisso = colonna + u","_s;
  }
  QStringList args;
  if (agg == 0)
    args = {colonna + u", COALESCE(ACOM.LACOMBANESTERA,0) AS LACOMBANESTERA, CASE WHEN ACOM.LACOMBANESTERA = 1 THEN "
                      u" 0 ELSE SPR.ISPRID END AS ISPRID"_s,
            join, FiltroGruppo(), prefisso};
  else if (agg == 1)
    args = {colonna + (perProgetto ? u", CAST(NULL AS INTEGER) AS LACOMBANESTERA"_s
                                   : u", CAST(NULL AS INTEGER) AS LACOMBANESTERA, SPR.ISPRID"_s),
            join, FiltroGruppo(), perProgetto ? colonna : QString()};
  else
    args = {FiltroGruppo()};
  TZqQuery q;
  TMevSql::Load(q, name, QString(), args);
  const bool vuoto = agg == 1 && !perProgetto; // one list of everybody: no row is read
  q.SetParamIfPresent(u"IANFID"_s, vuoto ? -1 : zunAnfIdCorrente());
  q.SetParamIfPresent(u"IMESID"_s, vuoto ? -1 : ParInt(u"IMESID"_s));
  q.SetParamIfPresent(u"ICOTID"_s, vuoto ? -1 : ParInt(u"ICOTID"_s));
  q.SetParamIfPresent(u"IDWGID"_s, vuoto ? -1 : TZunUtil::GetIstitutoId());
  q.SetParamIfPresent(u"ISTCASS"_s, m_cassiere);

  m_inPreparazione = true;
  struct Fine {
    bool &flag;
    ~Fine() { flag = false; }
  } fine{m_inPreparazione};
  defineMaster(*cdsBancheMaster);
  q.OpenInto(*cdsBancheMaster);
  ApriCot();
  // The row's texts, once per row.
  TZqQuery cab, abi;
  TMevSql::Load(cab, u"QRY_RBAN_CAB"_s);
  TMevSql::Load(abi, u"QRY_RBAN_ABI"_s);
  for (cdsBancheMaster->First(); !cdsBancheMaster->Eof(); cdsBancheMaster->Next()) {
    cdsBancheMaster->Edit();
    if (perProgetto)
      ProgettoInRiga(*cdsBancheMaster);
    const int spr = intOf(*cdsBancheMaster, u"ISPRID"_s);
    if (agg == 0 || agg == 2 || agg == 4) {
      if (spr > 0) {
        cab.SetParam(u"ISPRID"_s, spr);
        cab.Exec();
        if (cab.Next()) {
          setStr(*cdsBancheMaster, u"BAN_ABI"_s, cab.Value(u"SBANABI"_s).toString());
          setStr(*cdsBancheMaster, u"BAN_CAB"_s, cab.Value(u"SSPRCAB"_s).toString());
          setStr(*cdsBancheMaster, u"BAN_Denominazione_ABI"_s, cab.Value(u"SBANDESCS"_s).toString());
          setStr(*cdsBancheMaster, u"BAN_Denominazione_CAB"_s, cab.Value(u"SSPRDESCS"_s).toString());
        }
      } else if (intOf(*cdsBancheMaster, u"LACOMBANESTERA"_s) == 1) {
        setStr(*cdsBancheMaster, u"BAN_Denominazione_CAB"_s, u"Banca estera"_s);
      }
    } else if (agg == 3) {
      const int banca = intOf(*cdsBancheMaster, u"IBANID"_s);
      if (banca == -1) {
        setStr(*cdsBancheMaster, u"BAN_Denominazione_ABI"_s, u"Banca estera"_s);
      } else {
        abi.SetParam(u"IBANID"_s, banca);
        abi.Exec();
        if (abi.Next()) {
          setStr(*cdsBancheMaster, u"BAN_ABI"_s, abi.Value(u"SBANABI"_s).toString());
          setStr(*cdsBancheMaster, u"BAN_Denominazione_ABI"_s, abi.Value(u"SBANDESCS"_s).toString());
        }
      }
    }
    cdsBancheMaster->Post();
  }
  // The lists the aggregation adds to the rows read.
  if (agg == 1 && cdsBancheMaster->IsEmpty()) {
    cdsBancheMaster->Append();
    cdsBancheMaster->Post();
  } else if (agg == 2) {
    cdsBancheMaster->First();
    cdsBancheMaster->Insert();
    cdsBancheMaster->Post();
  } else if (agg == 4) {
    cdsBancheMaster->First();
    cdsBancheMaster->Insert();
    cdsBancheMaster->FieldByName(u"ISPRID"_s)->SetAsInteger(m_cassiere);
    cdsBancheMaster->FieldByName(u"BAN_Mod_pagamento"_s)->SetAsString(u"_"_s);
    cdsBancheMaster->Post();
    cdsBancheMaster->Append();
    cdsBancheMaster->Post();
  }
  cdsBancheMaster->First();
  return !cdsBancheMaster->IsEmpty();
}

void TdmzunRptRiepiloghi::ProgettoInRiga(TZqClientDataSet &row) {
  if (!qquVpro) {
    qquVpro = std::make_unique<TZqQuery>();
    TMevSql::Load(*qquVpro, u"QRY_VPRO_CALC"_s);
  }
  TZqField *id = row.FieldByName(u"IVPROID"_s);
  if (id->IsNull())
    return;
  qquVpro->SetParam(u"IVPROID"_s, id->AsInteger());
  qquVpro->Exec();
  if (qquVpro->Next()) {
    setStr(row, u"SVPROCOD"_s, qquVpro->Value(u"SVPROCOD"_s).toString());
    setStr(row, u"SVPRODESCS"_s, qquVpro->Value(u"SVPRODESCS"_s).toString());
  }
}

void TdmzunRptRiepiloghi::ApriDipendentiLista(TZqClientDataSet &master, TZqQuery &q) {
  const int agg = ParInt(u"Aggregazione"_s);
  const int spr = intOf(master, u"ISPRID"_s);
  const int mpg = intOf(master, u"IMPGID"_s);
  QString cond;
  switch (agg) {
  case 0:
    // A foreign-bank person is only on the foreign-bank list, whatever branch is stored.
    cond = u"AND ACOM.IMPGID=:IMPGID AND "_s
           u" ((ACOM.ISPRID=:ISPRID AND COALESCE(ACOM.LACOMBANESTERA,0)=0) OR (ACOM.ISPRID IS NULL AND "
           u"COALESCE(:ISPRID,0)=:ISTCASS AND ACOM.IMPGID<>3 AND COALESCE(ACOM.LACOMBANESTERA,0)=0) "
           u"OR (ACOM.LACOMBANESTERA=1 AND 0=:ISPRID)) "_s;
    break;
  case 2:
    cond = spr >= 1 ? u" AND ACOM.ISPRID IS NULL AND COALESCE(ACOM.LACOMBANESTERA,0)=0"_s
                    : u" AND (ACOM.ISPRID IS NOT NULL OR COALESCE(ACOM.LACOMBANESTERA,0)=1) "_s;
    break;
  case 3:
    cond = u" AND ((ACOM.LACOMBANESTERA=1 AND  -1= :IBANID) "_s
           u" OR ( COALESCE(ACOM.LACOMBANESTERA,0)=0 AND   "_s
           u"    (SELECT SPR.IBANID from  TSPR_SPORTELLICAB SPR WHERE SPR.ISPRID=COALESCE(ACOM.ISPRID,:ISTCASS)) = "
           u":IBANID))"_s;
    break;
  case 4:
    if (spr < 1)
      cond = u" AND (ACOM.ISPRID<>:ISPRID OR ACOM.LACOMBANESTERA=1)"_s;
    else if (mpg < 1)
      cond = u" AND ACOM.ISPRID IS NULL AND COALESCE(ACOM.LACOMBANESTERA,0)=0"_s;
    else
      cond = u" AND ACOM.ISPRID=:ISPRID AND ACOM.IMPGID=:IMPGID AND COALESCE(ACOM.LACOMBANESTERA,0)=0 "_s;
    break;
  default:
    break;
  }
  const bool perProgetto = ParBool(u"PER_PROGETTO"_s) && (agg == 0 || agg == 1);
  QString prefisso, join;
  if (perProgetto) {
    prefisso = IsAccessorio() ? u"DISTINCT VARM.IVPROID,"_s : u"DISTINCT REGS.IVPROID,"_s;
    join = IsAccessorio() ? kJoinVarm : QString();
  }
  const QString sql =
      TMevSql::FormatMarkers(TMevSql::Text(u"QRY_RBAN_ACOM"_s) + u" "_s + cond, {prefisso, join}) + u" %s"_s;
  const QString filtri =
      perProgetto ? FiltroProgetto(master.FieldByName(u"IVPROID"_s)->Value()) + FiltroGruppo() : FiltroGruppo();
  // Lists with the same text (one per branch and mode) reuse the prepared statement.
  if (const QString text = TMevSql::FormatMarkers(sql, {filtri}); q.SQL() != text)
    q.SetSQL(text);
  q.SetParamIfPresent(u"IANFID"_s, zunAnfIdCorrente());
  q.SetParamIfPresent(u"IMESID"_s, ParInt(u"IMESID"_s));
  q.SetParamIfPresent(u"ICOTID"_s, ParInt(u"ICOTID"_s));
  q.SetParamIfPresent(u"IDWGID"_s, TZunUtil::GetIstitutoId());
  if (agg == 0) {
    q.SetParamIfPresent(u"ISPRID"_s, master.FieldByName(u"ISPRID"_s)->Value());
    q.SetParamIfPresent(u"IMPGID"_s, master.FieldByName(u"IMPGID"_s)->Value());
  } else if (agg == 3) {
    q.SetParamIfPresent(u"IBANID"_s, master.FieldByName(u"IBANID"_s)->Value());
  } else if (agg == 4) {
    q.SetParamIfPresent(u"ISPRID"_s, m_cassiere);
    q.SetParamIfPresent(u"IMPGID"_s, master.FieldByName(u"IMPGID"_s)->Value());
  }
  q.SetParamIfPresent(u"ISTCASS"_s, m_cassiere);
}

void TdmzunRptRiepiloghi::cdsBancheMasterAfterScroll(TZqClientDataSet &master) {
  if (m_inPreparazione || !master.Active() || master.Eof() || master.IsEmpty())
    return;
  if (ComponenteCorrente != kMaster)
    return;
  if (m_dateInAttesa)
    registraDate();
  cdsDipendenti->Close();
  DefinisciDipendenti(*cdsDipendenti);
  if (!qquDipendenti)
    qquDipendenti = std::make_unique<TZqQuery>();
  cdsDipendenti->SetIndexFieldNames(QString());
  if (auto lista = m_datiLiq ? m_datiLiq->liste.value(master.RecNo()) : nullptr) {
    // Read while the payment dates were gathered: the same rows, not read again.
    copiaRighe(*lista, *cdsDipendenti);
  } else {
    ApriDipendentiLista(master, *qquDipendenti);
    qquDipendenti->OpenInto(*cdsDipendenti);
  }
  CompletaDipendenti();
  // Region first when the summaries give one; the bank lists leave it empty.
  cdsDipendenti->SetIndexFieldNames(cdsDipendenti->FindField(u"Codice_Regione"_s)
                                        ? u"Codice_Regione;SANACOGNOME;SANANOME"_s
                                        : u"SANACOGNOME;SANANOME"_s);
  cdsDipendenti->First();
}

void TdmzunRptRiepiloghi::registraDate() {
  m_dateInAttesa = false;
  const QList<int> ids = m_regsDaDatare;
  m_regsDaDatare.clear();
  const QDate date = ParDate(u"Data_Pagamento"_s);
  if (ids.isEmpty() || !date.isValid())
    return;
  TZqTransaction tr;
  tr.Start();
  TZqQuery q;
  TMevSql::Load(q, u"QRY_REGS_UPD_DPAG"_s);
  for (int id : ids) {
    if (OnDataPagamento)
      OnDataPagamento(id);
    q.SetParam(u"IREGSID"_s, id);
    q.SetParam(u"DREGSPAGAMENTO"_s, date);
    q.Exec();
  }
  tr.Commit();
}

void TdmzunRptRiepiloghi::CalcDipendenteBanca(TZqClientDataSet &row) {
  if (!m_datiLiq || !m_datiLiq->letti)
    LeggiDatiLiquidazione();
  const int acom = intOf(row, u"IACOMID"_s);
  CalcDatiBanca(row, acom, intOf(row, u"IANAID"_s), ParInt(u"Aggregazione"_s) == 3, false);
  // Net pay still to be paid: the advances already went out. A list per
  // project holds that project's part only.
  TDatiLiquidazione::Netti n;
  if (ParBool(u"PER_PROGETTO"_s))
    n = m_datiLiq->perProgetto.value({acom, intOf(*cdsBancheMaster, u"IVPROID"_s)});
  else
    n = m_datiLiq->totali.value(acom);
  row.FieldByName(u"Lordo"_s)->SetAsCurrency(n.lordo);
  row.FieldByName(u"TotaleRitenute"_s)->SetAsCurrency(n.lordo - n.netto);
  row.FieldByName(u"Netto"_s)->SetAsCurrency(n.netto - n.acconti);
}

void TdmzunRptRiepiloghi::CalcDatiBanca(TZqClientDataSet &row, int acomId, int anaId, bool bancaInTestata,
                                        bool esteraDaDettaglio) {
  TZqClientDataSet *dp = nullptr;
  if (const int riga = m_datiLiq ? m_datiLiq->dettRiga.value(acomId, 0) : 0; riga > 0) {
    dp = &m_datiLiq->dett;
    dp->SetRecNo(riga);
  } else {
    // A person outside the liquidation read (the advances list): one statement, prepared once.
    if (!m_dett) {
      m_dettQuery = std::make_unique<TZqQuery>();
      TMevSql::Load(*m_dettQuery, u"QRY_RBAN_ACOM_DETT"_s);
      m_dett = std::make_unique<TZqClientDataSet>();
    }
    m_dettQuery->SetParam(u"IACOMID"_s, acomId);
    m_dettQuery->SetParam(u"ISTCASS"_s, m_cassiere);
    m_dettQuery->OpenInto(*m_dett);
    dp = m_dett.get();
    dp->First();
    if (dp->IsEmpty())
      return;
  }
  TZqClientDataSet &d = *dp;
  QString coordinates, text;
  TzunCalcola::GetModalitaPagamento(d, d, coordinates, text, d);
  setStr(row, u"Conto_Corrente"_s, coordinates);
  row.FieldByName(u"Data_Nascita"_s)->SetValue(d.FieldByName(u"DATA_NASCITA"_s)->Value());
  const QString luogo = strOf(d, u"LUOGO_NASCITA"_s).trimmed();
  const QString stato = strOf(d, u"STATO_NASCITA"_s).trimmed();
  setStr(row, u"Luogo_Nascita"_s,
         !luogo.isEmpty() ? u"a "_s + luogo : (!stato.isEmpty() ? u"in "_s + stato : QString()));
  setStr(row, u"Codice_Fiscale"_s, strOf(d, u"CODICE_FISCALE"_s));
  if (!bancaInTestata) {
    setStr(row, u"ABI"_s, strOf(d, u"SBANABI"_s));
    setStr(row, u"Denominazione_ABI"_s, strOf(d, u"SBANDESCS"_s));
  }
  setStr(row, u"Modalita_pagamento"_s, strOf(d, u"MODALITA_PAGAMENTO"_s));
  setStr(row, u"CAB"_s, strOf(d, u"SSPRCAB"_s));
  setStr(row, u"Denominazione_CAB"_s, strOf(d, u"SSPRDESCS"_s));
  const int estera = esteraDaDettaglio ? intOf(d, u"LACOMBANESTERA"_s) : intOf(row, u"LACOMBANESTERA"_s);
  if (TZunUtil::IsPagamentoBancario(intOf(d, u"IMPGID"_s)) && estera == 1) {
    setStr(row, u"ABI"_s, QString());
    setStr(row, u"Denominazione_ABI"_s, QString());
    setStr(row, u"CAB"_s, QString());
    setStr(row, u"Denominazione_CAB"_s, u"Banca estera"_s);
  }
  const int loc = ParInt(u"ILOCID"_s);
  if (loc > 0) {
    if (!m_indirizzo) {
      m_indirizzo = std::make_unique<TZqQuery>();
      TMevSql::Load(*m_indirizzo, u"QRY_RBAN_ANAABT"_s);
    }
    m_indirizzo->SetParam(u"IANAID"_s, anaId);
    m_indirizzo->SetParam(u"ILOCID"_s, loc);
    m_indirizzo->Exec();
    if (m_indirizzo->Next()) {
      auto v = [&](const char *n) { return m_indirizzo->Value(QString::fromLatin1(n)).toString().trimmed(); };
      QString address = v("SABTINDIRIZZO") + u" - "_s + v("SABTCAP") + u" "_s + v("SCOMDESC");
      if (!v("SPROSIGLA").isEmpty())
        address += u" ("_s + v("SPROSIGLA") + u")"_s;
      setStr(row, u"Indirizzo"_s, address);
    }
  }
}

// ---------------------------------------------------------------- bank summary

void TdmzunRptRiepiloghi::xfrdBancheSommarioBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form) {
  IniziaReport(dataSet, u"R"_s);
  if (!ChiediElenchiBanche || !ChiediElenchiBanche(*cdsParametri)) {
    if (form)
      form->CancelSelection();
    return;
  }
  if (cdsParametri->State() != TZqDataSetState::Browse)
    cdsParametri->Post();
  if (form)
    form->SkipSelection();
  TZqBusyCursor busy;
  if (!liquidazioneEseguita(*this)) {
    ZqMessageBox(u"Non è stata eseguita alcuna liquidazione!"_s, MB_OK | MB_ICONWARNING);
    if (form)
      form->CancelSelection();
    return;
  }
  GetIstitutoCassiere();
  if (!OpenSommarioBanche())
    niente(form);
}

bool TdmzunRptRiepiloghi::OpenSommarioBanche() {
  const bool perProgetto = ParBool(u"PER_PROGETTO"_s) && IsAccessorio();
  TZqQuery q;
  TMevSql::Load(q, perProgetto ? u"QRY_RBAN_SOMMARIO_ACC_PRO"_s : u"QRY_RBAN_SOMMARIO"_s);
  parametriLiquidazione(q, *this);
  q.SetParamIfPresent(u"ISTCASS"_s, m_cassiere);
  defineSommario(*cdsBancheSommario);
  q.OpenInto(*cdsBancheSommario);
  ApriCot();
  for (cdsBancheSommario->First(); !cdsBancheSommario->Eof(); cdsBancheSommario->Next()) {
    cdsBancheSommario->Edit();
    if (perProgetto)
      ProgettoInRiga(*cdsBancheSommario);
    if (intOf(*cdsBancheSommario, u"LACOMBANESTERA"_s) == 1) {
      setStr(*cdsBancheSommario, u"SBANABI"_s, QString());
      setStr(*cdsBancheSommario, u"SSPRCAB"_s, QString());
      setStr(*cdsBancheSommario, u"SBANDESCS"_s, u"Banca estera"_s);
      setStr(*cdsBancheSommario, u"SSPRDESCS"_s, QString());
    }
    cdsBancheSommario->Post();
  }
  cdsBancheSommario->First();
  return !cdsBancheSommario->IsEmpty();
}

// ---------------------------------------------------------------- advances

void TdmzunRptRiepiloghi::xrfBancheAccontoBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form) {
  IniziaReport(dataSet);
  IdSelezionati.clear();
  if (!ChiediAccontiBanche || !ChiediAccontiBanche(*cdsParametri)) {
    if (form)
      form->CancelSelection();
    return;
  }
  if (cdsParametri->State() != TZqDataSetState::Browse)
    cdsParametri->Post();
  auto *window = dynamic_cast<TfmzunMultiSelect *>(form);
  if (!window)
    throw EZqError(u"%1: la finestra di selezione non è una scelta dei dipendenti"_s.arg(dataSet.objectName()));
  TZqBusyCursor busy;
  TZqQueryCollection *list = window->List();
  list->Close();
  TZunUtil::LoadCommandText(u"QRY_RBAN_ACCO"_s, *list, u"SELECT"_s);
  TZunUtil::ParseParams(*list);
  // In the order the choice shows them.
  list->SetIndexFieldNames(u"SANACOGNOMENOME"_s);
  list->SetParam(u"IANFID"_s, zunAnfIdCorrente());
  list->SetParam(u"IDWGID"_s, TZunUtil::GetIstitutoId());
  list->SetParam(u"ICOTID"_s, ParInt(u"ICOTID"_s));
  list->SetParam(u"IMESID"_s, ParInt(u"IMESID"_s));
  list->Open();
  if (list->IsEmpty())
    niente(form);
  GetIstitutoCassiere();
}

void TdmzunRptRiepiloghi::xrfBancheAccontoAfterSelectForm(TZqfrDBDataSet &, TZqRptSelectForm *form) {
  IdSelezionati.clear();
  auto *window = dynamic_cast<TfmzunAnaMultiSelect *>(form);
  if (!window || window->SelectionCancelled() || window->ModalResult() != IDOK)
    return;
  TZqQueryCollection *list = window->List();
  if (!list->Active())
    return;
  const QList<TZqBookmark> marks = window->Bookmarks();
  for (auto it = marks.crbegin(); it != marks.crend(); ++it) {
    if (!list->BookmarkValid(*it))
      continue;
    list->GotoBookmark(*it);
    IdSelezionati << list->Fields(0)->AsInteger();
  }
  // The report's rows: the rows the window shows, only the chosen ones when
  // some were chosen, each with its bank data.
  using T = TZqFieldType;
  cdsAccDip->Close();
  cdsAccDip->ClearFieldDefs();
  cdsAccDip->SetIndexFieldNames(QString());
  for (const TZqFieldDef &def : list->FieldDefs()) {
    TZqFieldDef copy = def;
    copy.calculated = false;
    copy.required = false;
    cdsAccDip->AddFieldDef(copy);
  }
  for (const char *n : kCampiBanca)
    cdsAccDip->AddFieldDef(QString::fromLatin1(n), T::String, n == QByteArrayView("Indirizzo") ? 120 : 100);
  cdsAccDip->AddFieldDef(u"Data_Nascita"_s, T::Date);
  cdsAccDip->AddFieldDef(u"LACOMBANESTERA"_s, T::Integer);
  cdsAccDip->CreateDataSet();
  const QSet<int> scelti(IdSelezionati.cbegin(), IdSelezionati.cend());
  const TZqBookmark at = list->GetBookmark();
  for (list->First(); !list->Eof(); list->Next()) {
    const int id = list->Fields(0)->AsInteger();
    if (!scelti.isEmpty() && !scelti.contains(id))
      continue;
    cdsAccDip->Append();
    for (int i = 0; i < list->FieldCount(); ++i)
      cdsAccDip->FieldByName(list->Fields(i)->FieldName())->SetValue(list->Fields(i)->Value());
    CalcDatiBanca(*cdsAccDip, intOf(*list, u"IACOMID"_s), intOf(*list, u"IANAID"_s), false, true);
    cdsAccDip->Post();
  }
  if (list->BookmarkValid(at))
    list->GotoBookmark(at);
  window->SetOrdineStampa(cdsAccDip);
  ApriCot();
  cdsAccDip->First();
}

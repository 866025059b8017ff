#include "zunMIVC.h"
#include "MevCExcept.h"
#include "MevCVoci.h"
#include "MevUCalcoli.h"
#include "MevUCalcoliSql.h"
#include "MevUCampi.h"
#include "ZqConnection.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqTransaction.h"
#include "ZqWait.h"
#include "mevCQueryText.h"
#include "mevUUtil.h"
#include "zunCCCNL.h"
#include "zunCContesto.h"
#include "zunCCorsaCalcolo.h"
#include "zunUCalcoli.h"
#include "zunUIVCVape.h"

#include <algorithm>
#include <map>
#include <tuple>

using namespace Qt::StringLiterals;
using namespace campi;

TdmZunIvc *dmZunIvc = nullptr;

namespace {

constexpr int COMR_ARR_IVC_1 = 10050;
constexpr int COMR_ARR_IVC_2 = 10051;
constexpr int KIND_IVC_ASTI = 6;

TZqQueryCollection *collezione(QObject *owner, const QString &name) {
  auto *c = new TZqQueryCollection(owner);
  c->setObjectName(name);
  return c;
}

// Removes a dataset's filter whatever happens in between.
struct Filtro {
  TZqClientDataSet &ds;
  ~Filtro() {
    ds.SetFiltered(false);
    ds.SetFilter(QString());
  }
};

// The wait window for the length of a job, hidden also when the job fails.
struct Attesa {
  TZqWait *w;
  Attesa(const QString &title, int count) : w(fmZqWait()) {
    w->SetTitolo(title);
    w->InitProgressBar(count);
    w->Show();
  }
  ~Attesa() { w->Hide(); }
};

int meseDi(const QDate &date, int fallback) {
  if (!date.isValid())
    return fallback;
  if (date.year() < zunAnnoCorrente())
    return 1;
  if (date.year() > zunAnnoCorrente())
    return 12;
  return date.month();
}

} // namespace

TdmZunIvc::TdmZunIvc(QObject *owner) : TdmZunFondCalcola(owner, false) {
  setObjectName(QStringLiteral("dmZunIvc"));
  xqcIVCRegs = collezione(this, u"xqcIVCRegs"_s);
  xqcIVCVacr = collezione(this, u"xqcIVCVacr"_s);
  xqcIVCVacrVarr = collezione(this, u"xqcIVCVacrVarr"_s);
  xqcCCNV = collezione(this, u"xqcCCNV"_s);
  xqcIVCAsti = collezione(this, u"xqcIVCAsti"_s);
  xqcIVCHelp = collezione(this, u"xqcIVCHelp"_s);
  if (!dmZunIvc)
    dmZunIvc = this;
}

TdmZunIvc::~TdmZunIvc() {
  if (dmZunIvc == this) {
    dmZunIvc = nullptr;
    TzunIVCVape::Release();
  }
}

// ---- arrears

void TdmZunIvc::CalcArretratiIVC(int acomId, int varmId, bool skip) {
  if (CCNLCorrente && CCNLCorrente->GetTabellaScelta() > 0) {
    ZqMessageBox(u"Attenzione bisogna impostare la tabella CCNL su \"Scelta automatica\"."_s, MB_ICONWARNING);
    return;
  }
  m_persona = acomId;
  m_varm = varmId;
  TZqTransaction tr;
  tr.Start();
  // The variation's lines go before the arrears are stored, so that the
  // lines just stored are the ones that stay; with nothing due the
  // transaction takes the deletion back.
  DeleteRitenuteVariazione(varmId);
  bool any = CalcArretrato(1, COMR_ARR_IVC_1);
  any = CalcArretrato(2, COMR_ARR_IVC_2) || any;
  if (!skip)
    any = CalcArretrato(2, COMR_IVC_VACANZA) || any;
  CloseDataSets();
  if (!any) {
    tr.Rollback();
    ZqMessageBox(u"Nessun arretrato I.V.C dovuto."_s, MB_ICONWARNING);
    return;
  }
  tr.Commit();
}

bool TdmZunIvc::CalcArretrato(int versionId, int item) {
  CloseDataSets();
  xqcIVCVacr->Close();
  xqcIVCVacrVarr->Close();
  m_versione = versionId;
  m_voce = item;
  {
    TZqQuery &q = Istruzione(u"QRY_CCNV_SEL"_s);
    xqcCCNV->Close();
    q.OpenInto(*xqcCCNV);
  }
  ZQ_ASSERT(TMevCalcola::LocateCodice(*xqcCCNV, u"ICCNVID"_s, versionId),
            u"Versione I.V.C. %1 mancante"_s.arg(versionId));
  int from = meseDi(dateOpt(*xqcCCNV, u"DSTART"_s), 1);
  int to = meseDi(dateOpt(*xqcCCNV, u"DEND"_s), 12);
  if (item == COMR_ARR_IVC_2)
    to = 11;
  else if (item == COMR_IVC_VACANZA)
    from = to = 12;
  TZqQuery &q = Istruzione(u"QRY_IVC_ARR_STO"_s);
  q.SetParam(u"IACOMID"_s, m_persona);
  q.SetParam(u"IANFID"_s, zunAnfIdCorrente());
  q.SetParam(u"MESE_DAL"_s, from);
  q.SetParam(u"MESE_AL"_s, to);
  xqcIVCRegs->Close();
  q.OpenInto(*xqcIVCRegs);
  ResetRequired(*xqcIVCRegs);
  if (xqcIVCRegs->IsEmpty())
    return false;
  TzunCorsaCalcolo::Passo tr;
  Attesa wait(u"Calcolo arretrati I.V.C."_s, xqcIVCRegs->RecordCount());
  int first = 12, last = 1, n = 0;
  for (xqcIVCRegs->First(); !xqcIVCRegs->Eof(); xqcIVCRegs->Next()) {
    wait.w->SetOperazione(u"Registrazione %1 di %2"_s.arg(++n).arg(xqcIVCRegs->RecordCount()));
    const int month = intOf(*xqcIVCRegs, u"IMESID"_s);
    first = std::min(first, month);
    last = std::max(last, month);
    TzunIVCVape &calc = TzunIVCVape::CreateForVariazione(*xqcIVCRegs);
    calc.SetVoceIVC(item);
    calc.CalcArretrati(*this);
    sommaRegistrazione(calc.Voci(), calc.Righe());
    wait.w->StepProgressBar();
  }
  salvaArretrato(first, last);
  tr.Commit();
  return true;
}

void TdmZunIvc::apriVoceArretrato() {
  if (xqcIVCVacr->Active())
    return;
  TZqQuery &q = Istruzione(u"QRY_IVC_ARR_VACR_SEL"_s);
  q.SetParam(u"COMR_ARR_IVC"_s, m_voce);
  q.SetParam(u"IVARMID"_s, m_varm);
  q.OpenInto(*xqcIVCVacr);
  if (xqcIVCVacr->IsEmpty()) {
    // A variation without the arrears item gets it: an amount found is never dropped.
    TZqQuery &ins = Istruzione(u"QRY_IVC_ARR_VACR_INS"_s);
    ins.SetParam(u"IVACRID"_s, TMevUtil::GenerateId(u"TVACR_VARCOMPRIGHE"_s));
    ins.SetParam(u"IVARMID"_s, m_varm);
    ins.SetParam(u"COMR_ARR_IVC"_s, m_voce);
    ins.Exec();
    xqcIVCVacr->Close();
    TZqQuery &again = Istruzione(u"QRY_IVC_ARR_VACR_SEL"_s);
    again.SetParam(u"COMR_ARR_IVC"_s, m_voce);
    again.SetParam(u"IVARMID"_s, m_varm);
    again.OpenInto(*xqcIVCVacr);
    ZQ_ASSERT(!xqcIVCVacr->IsEmpty(), u"Voce %1 non inserita nella variazione"_s.arg(m_voce));
  }
  ResetRequired(*xqcIVCVacr);
  // The arrears are recomputed whole: what a previous run stored is not added to.
  xqcIVCVacr->First();
  xqcIVCVacr->Edit();
  setCur(*xqcIVCVacr, u"FVACRLORDO"_s, Currency());
  setCur(*xqcIVCVacr, u"FVACRLORDOINTERO"_s, Currency());
  xqcIVCVacr->Post();
  TZqQuery &lines = Istruzione(u"QRY_IVC_ARR_VACR_VARR_SEL"_s);
  lines.SetParam(u"IVACRID"_s, intOf(*xqcIVCVacr, u"IVACRID"_s));
  lines.SetParam(u"IVARMID"_s, m_varm);
  lines.SetParam(u"ICOMRID"_s, m_voce);
  xqcIVCVacrVarr->Close();
  lines.OpenInto(*xqcIVCVacrVarr);
  ResetRequired(*xqcIVCVacrVarr);
  for (xqcIVCVacrVarr->First(); !xqcIVCVacrVarr->Eof(); xqcIVCVacrVarr->Next()) {
    xqcIVCVacrVarr->Edit();
    for (const char *f : {"FVARRIMPONIBILE", "FVARRIMPONIBILEDIP", "FVARRIMPONIBILEAMM", "FVARRRITDIP", "FVARRRITAMM"})
      setCur(*xqcIVCVacrVarr, QString::fromLatin1(f), Currency());
    xqcIVCVacrVarr->Post();
  }
}

void TdmZunIvc::sommaRegistrazione(TZqClientDataSet &items, TZqClientDataSet &lines) {
  apriVoceArretrato();
  if (!TMevCalcola::LocateCodice(items, u"ICOMRID"_s, m_voce))
    return;
  xqcIVCVacr->First();
  xqcIVCVacr->Edit();
  for (const QString &f : {u"FVACRLORDO"_s, u"FVACRLORDOINTERO"_s})
    setCur(*xqcIVCVacr, f, curOpt(*xqcIVCVacr, f) + curOpt(items, f));
  xqcIVCVacr->Post();
  for (lines.First(); !lines.Eof(); lines.Next()) {
    if (intOpt(lines, u"ICOMRID"_s) != m_voce)
      continue;
    if (!TMevCalcola::LocateCodice(*xqcIVCVacrVarr, u"IRICEID"_s, intOf(lines, u"IRICEID"_s)))
      continue;
    xqcIVCVacrVarr->Edit();
    for (const QString &f :
         {u"FVARRIMPONIBILE"_s, u"FVARRIMPONIBILEDIP"_s, u"FVARRIMPONIBILEAMM"_s, u"FVARRRITDIP"_s, u"FVARRRITAMM"_s})
      setCur(*xqcIVCVacrVarr, f, curOpt(*xqcIVCVacrVarr, f) + curOpt(lines, f));
    for (const QString &f :
         {u"FVARRPERCIMPDIP"_s, u"FVARRPERCIMPAMM"_s, u"FVARRALIQUOTADIP"_s, u"FVARRALIQUOTAAMM"_s}) {
      const double v = dblOf(lines, f);
      if (v > 0)
        setDbl(*xqcIVCVacrVarr, f, v);
    }
    xqcIVCVacrVarr->Post();
  }
}

void TdmZunIvc::salvaArretrato(int firstMonth, int lastMonth) {
  apriVoceArretrato();
  xqcIVCVacr->First();
  const int vacrId = intOf(*xqcIVCVacr, u"IVACRID"_s);
  TZqQuery &upd = Istruzione(u"QRY_VACR_FOND_UPD_LORDO"_s);
  for (const QString &name : upd.ParamNames())
    upd.SetParam(name, xqcIVCVacr->FieldByName(name)->Value());
  upd.Exec();
  Scritto(u"QRY_VACR_FOND_UPD_LORDO"_s);
  if (m_voce != COMR_IVC_VACANZA) {
    const int year = zunAnnoCorrente();
    TZqQuery &dates = Istruzione(u"QRY_VACR_DATE_RIF_UPD_VACR"_s);
    dates.SetParam(u"DVACRRIFDAL"_s, QDate(year, firstMonth, 1));
    dates.SetParam(u"DVACRRIFAL"_s, QDate(year, lastMonth, 1).addMonths(1).addDays(-1));
    dates.SetParam(u"IVACRID"_s, vacrId);
    dates.Exec();
  }
  TZqQuery &del = Istruzione(u"QRY_VACR_VARR_DEL"_s);
  del.SetParam(u"IVACRID"_s, vacrId);
  del.Exec();
  Scritto(u"QRY_VACR_VARR_DEL"_s);
  TZqQuery ins;
  TZqClientDataSet variation;
  variation.AddFieldDef(u"IVARMID"_s, TZqFieldType::Integer);
  variation.CreateDataSet();
  variation.Append();
  variation.FieldByName(u"IVARMID"_s)->SetAsInteger(m_varm);
  variation.Post();
  TMevCalcola::InsertRitenute(*xqcIVCVacrVarr, &variation, ins, nullptr, nullptr);
  Scritto(u"QRY_VARR_INS"_s);
}

// What a Memoria keeps: the rates by legal position and year, the grids by
// compensation type, legal position, item and year, and the payroll record read
// in the transaction `serial`.
struct TdmZunIvc::Letture {
  const TZqConnection *conn = nullptr;
  quint64 serial = 0;
  int acomId = 0;
  std::unique_ptr<TZqClientDataSet> persona;
  std::map<std::pair<int, int>, std::unique_ptr<TZqClientDataSet>> aliquote;
  std::map<std::tuple<int, int, int, int>, std::unique_ptr<TZqClientDataSet>> griglie;
};

TdmZunIvc::Memoria::Memoria(TdmZunIvc &module) : m_module(module) {
  ++m_module.m_memorie;
}

TdmZunIvc::Memoria::~Memoria() {
  if (--m_module.m_memorie == 0)
    m_module.m_letture.reset();
}

TdmZunIvc::Letture *TdmZunIvc::letture() {
  const TZqConnection *conn = qqoZqGlobConn;
  // Outside a transaction nothing is kept: each read sees the archive as it is.
  if (m_memorie == 0 || !conn || conn->TransactionDepth() == 0) {
    m_letture.reset();
    return nullptr;
  }
  if (!m_letture || m_letture->conn != conn) {
    m_letture = std::make_unique<Letture>();
    m_letture->conn = conn;
  }
  // The payroll record only serves the transaction it was read in.
  if (m_letture->serial != conn->TransactionSerial()) {
    m_letture->serial = conn->TransactionSerial();
    m_letture->persona.reset();
    m_letture->acomId = 0;
  }
  return m_letture.get();
}

void TdmZunIvc::AddVociArretrati(TZqClientDataSet &lines, TZqClientDataSet &items, TZqClientDataSet &registration) {
  Letture *kept = letture();
  const int acomId = intOf(registration, u"IACOMID"_s);
  // The person as the rates and the grid see it: the registration's legal position.
  std::unique_ptr<TZqClientDataSet> own;
  TZqClientDataSet *person = nullptr;
  if (kept && kept->persona && kept->acomId == acomId) {
    person = kept->persona.get();
  } else {
    own = std::make_unique<TZqClientDataSet>();
    TZqQuery &q = Istruzione(u"QRY_ACOM_CALC"_s);
    q.SetParam(u"IACOMID"_s, acomId);
    q.OpenInto(*own);
    ResetRequired(*own);
    ZQ_ASSERT(!own->IsEmpty(), u"Dipendente %1 non trovato"_s.arg(acomId));
    person = own.get();
    if (kept) {
      kept->persona = std::move(own);
      kept->acomId = acomId;
    }
  }
  person->Edit();
  person->FieldByName(u"ITNOID"_s)->SetValue(registration.FieldByName(u"ITNOID"_s)->Value());
  person->Post();
  const QVariant tno = person->FieldByName(u"ITNOID"_s)->Value();
  const int tnoKey = tno.isNull() ? -1 : tno.toInt();
  TZqClientDataSet *rates = xqcRica;
  if (kept) {
    auto &kind = kept->aliquote[{tnoKey, zunAnfIdCorrente()}];
    if (!kind) {
      auto read = std::make_unique<TZqClientDataSet>();
      TZqQuery &q = Istruzione(u"QRY_RICA_CALC"_s);
      q.SetParam(u"ITNOID"_s, tno);
      q.SetParam(u"IANFID"_s, zunAnfIdCorrente());
      q.OpenInto(*read);
      ResetRequired(*read);
      kind = std::move(read);
    }
    rates = kind.get();
  } else {
    OpenAliquote(*person);
  }
  const int cotId = intOf(registration, u"ICOTID"_s);
  const bool partTime = intOpt(registration, u"LREGSPARTTIME"_s) == 1;
  const int irpefKind = intOpt(registration, u"IREGSRIRPID"_s);
  Filtro filtro{lines};
  for (items.First(); !items.Eof(); items.Next()) {
    const int item = intOf(items, u"ICOMRID"_s);
    TzunCalcola::FilterVoce(lines, item);
    const TZqBookmark here = items.GetBookmark();
    if (kept) {
      auto &grid = kept->griglie[{cotId, tnoKey, item, zunAnfIdCorrente()}];
      if (!grid) {
        auto read = std::make_unique<TZqClientDataSet>();
        TZqQuery &q = Istruzione(u"QRY_COGR_CALC"_s, QString(), {}, u" AND COGR.ICOMRID=:ICOMRID"_s);
        q.SetParam(u"ICOTID"_s, cotId);
        q.SetParam(u"IANFID"_s, zunAnfIdCorrente());
        q.SetParam(u"ITNOID"_s, tno);
        q.SetParam(u"ICOMRID"_s, item);
        q.OpenInto(*read);
        grid = std::move(read);
      }
      CalcRitenuteVoceDa(lines, items, registration, *grid, *rates, partTime, irpefKind, *person);
    } else {
      CalcRitenuteVoce(lines, items, registration, cotId, partTime, irpefKind, *person);
    }
    items.GotoBookmark(here);
  }
}

// ---- monthly IVC

int TdmZunIvc::GetMeseAsti(TZqClientDataSet &salaryRow) {
  // The pages read the row joined with its month (MES_IMESID); the bare table has IMESID.
  if (salaryRow.FindField(u"MES_IMESID"_s))
    return intOf(salaryRow, u"MES_IMESID"_s);
  return intOf(salaryRow, u"IMESID"_s);
}

Currency TdmZunIvc::CalcIVCMensile(TZqClientDataSet &salaryRow, TZqClientDataSet &lookup, int qarId, int item, int kind,
                                   int plannedHours) {
  if (plannedHours <= 0)
    return Currency();
  CCNLCorrente->SetMeseAnno(GetMeseAsti(salaryRow));
  TZqQuery q;
  Currency amount;
  if (item == COMR_IVC_VACANZA || item == COMR_IVC) {
    TMevSql::Load(q, u"QRY_CCNL_COMR"_s);
    q.SetParam(u"ICCNTID"_s, CCNLCorrente->GetIdTabella());
    q.SetParam(u"IASTIANZIANITA"_s, intOpt(salaryRow, u"IASTIANZIANITA"_s));
    q.SetParam(u"ICCNVID"_s, CCNLCorrente->GetIdVersione());
    TMevSql::Open(q, lookup);
    // The percentage belongs to the item's column, whichever qualification's row carries it.
    if (TMevCalcola::LocateCodice(lookup, u"ICOMRID"_s, item))
      amount = TMevCalcola::CalcImportoCCNL(lookup, qarId, item, false);
  } else {
    TMevSql::Load(q, u"QRY_CCNV_HELP"_s);
    q.SetParam(u"IQARID"_s, qarId);
    q.SetParam(u"ICCNVID"_s, CCNLCorrente->GetIdVersione());
    q.SetParam(u"ICOMRID"_s, item);
    TMevSql::Open(q, lookup);
    if (!lookup.IsEmpty())
      amount = curOpt(lookup, u"FCCNLIMPORTO"_s);
  }
  if (TMevCalcola::IsOrarioParzialeAsti(salaryRow, kind, plannedHours))
    amount = amount.mulDiv(intOf(salaryRow, u"IASTIORESERVIZIO"_s), int64_t(plannedHours) * 60, 2);
  return amount;
}

void TdmZunIvc::UpdateIVCDatiStipendiali() {
  if (zunAnnoCorrente() != 2008)
    return;
  {
    TZqQuery &q = Istruzione(u"QRY_IVC_ASTI_TEST"_s);
    q.SetParam(u"ICOMRID"_s, COMR_IVC_VACANZA);
    q.SetParam(u"IANFID"_s, zunAnfIdCorrente());
    if (Valore(q).toInt() >= 1)
      return;
  }
  {
    TZqQuery &q = Istruzione(u"QRY_IVC_ASTI"_s);
    q.SetParam(u"IANFID"_s, zunAnfIdCorrente());
    q.SetParam(u"IMESID"_s, 12);
    xqcIVCAsti->Close();
    q.OpenInto(*xqcIVCAsti);
    ResetRequired(*xqcIVCAsti);
  }
  if (xqcIVCAsti->IsEmpty())
    return;
  TzunCorsaCalcolo::Passo tr;
  const int count = xqcIVCAsti->RecordCount();
  Attesa wait(u"Aggiornamento IVC in dati stipendiali"_s, count);
  int n = 0;
  for (xqcIVCAsti->First(); !xqcIVCAsti->Eof(); xqcIVCAsti->Next()) {
    wait.w->SetOperazione(QString::number(++n) + u" di "_s + QString::number(count));
    const int qarId = intOpt(*xqcIVCAsti, u"IQARID"_s);
    if (qarId > 0) {
      const Currency amount = CalcIVCMensile(*xqcIVCAsti, *xqcIVCHelp, qarId, COMR_IVC_VACANZA, KIND_IVC_ASTI,
                                             intOpt(*xqcIVCAsti, u"IACOMOREPREVISTE"_s));
      if (!amount.isZero()) {
        TZqQuery ins;
        QueryTextCorrente()->LoadSql(ins, u"QRY_ASTI"_s, 1, u"INSERT"_s);
        ins.SetParam(u"IASTRID"_s, TMevUtil::GenerateId(u"TASTR_ANASTIPRIGHE"_s));
        ins.SetParam(u"IASTIID"_s, intOf(*xqcIVCAsti, u"IASTIID"_s));
        ins.SetParam(u"ICOMRID"_s, COMR_IVC_VACANZA);
        ins.SetParam(u"FASTRIMPORTO"_s, QVariant::fromValue(amount));
        ins.Exec();
      }
    }
    wait.w->StepProgressBar();
  }
  Scritto(u"QRY_ASTI"_s);
  tr.Commit();
  xqcIVCAsti->Close();
}

#include "zunMAccCalcola.h"
#include "MevCExcept.h"
#include "MevCRitenute.h"
#include "MevCTipiIrpef.h"
#include "MevCTipiNomina.h"
#include "MevUCalcolaEnpals.h"
#include "MevUCampi.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqTransaction.h"
#include "mevUUtil.h"
#include "zunCContesto.h"
#include "zunCCorsaCalcolo.h"
#include "zunUAliquotaMassima.h"
#include "zunUCalcoliAcc.h"
#include "zunUCalcoliAnno.h"

#include <QDate>
#include <QHash>

#include <optional>

using namespace Qt::StringLiterals;
using namespace campi;

TdmZunAccCalcola *dmZunAccCalcola = nullptr;

namespace {

// Items of the split payment of VAT and the withholding that carries it.
constexpr int COMR_IVA_SPLIT = 43;
// Kinds of compensation family whose variations carry mission or exam data.
constexpr int AIUTO_ESAMI = 6;

// The accessory line set, and every line the variation has stored: the
// calculation adds some (the 2026 substitute tax) that no line set offers.
const QString kRitenuteAccessori = u"(RICE.LRICEACCESSORI=1 OR VARR.IVARRID IS NOT NULL)"_s;

TZqQueryCollection *collezione(QObject *owner, const QString &name) {
  auto *c = new TZqQueryCollection(owner);
  c->setObjectName(name);
  return c;
}

bool haRighe(TZqClientDataSet &ds) {
  return ds.Active() && !ds.IsEmpty();
}

// The four values that name a payslip: person, year, month, compensation type.
void quattro(TZqClientDataSet &params, QVariant (&v)[4]) {
  v[0] = params.FieldByName(u"IACOMID"_s)->Value();
  TZqField *anf = params.FindField(u"IANFID"_s);
  v[1] = anf && !anf->IsNull() ? anf->Value() : QVariant(zunAnfIdCorrente());
  v[2] = params.FieldByName(u"IMESID"_s)->Value();
  v[3] = params.FieldByName(u"ICOTID"_s)->Value();
}

} // namespace

TdmZunAccCalcola::TdmZunAccCalcola(QObject *owner) : TdmZunCalcola(owner) {
  setObjectName(u"dmZunAccCalcola"_s);
  xqcVarm = collezione(this, u"xqcVarm"_s);
  xqcVacr = collezione(this, u"xqcVacr"_s);
  xqcVarr = collezione(this, u"xqcVarr"_s);
  xqcENPV = collezione(this, u"xqcENPV"_s);
  xqcRica = collezione(this, u"xqcRica"_s);
  xqcCogr = collezione(this, u"xqcCogr"_s);
  xqcAcom = collezione(this, u"xqcAcom"_s);
  xqcCedVarm = collezione(this, u"xqcCedVarm"_s);
  xqcCedVacr = collezione(this, u"xqcCedVacr"_s);
  xqcCedAcco = collezione(this, u"xqcCedAcco"_s);
  xqcCedVarr = collezione(this, u"xqcCedVarr"_s);
  xqcCedVpro = collezione(this, u"xqcCedVpro"_s);
  xqcCedENPV = collezione(this, u"xqcCedENPV"_s);
  cdsCedRegs = new TZqClientDataSet(this);
  cdsCedRegs->setObjectName(u"cdsCedRegs"_s);
  cdsCedVarr = new TZqClientDataSet(this);
  cdsCedVarr->setObjectName(u"cdsCedVarr"_s);
  if (!dmZunAccCalcola)
    dmZunAccCalcola = this;
}

TdmZunAccCalcola::~TdmZunAccCalcola() {
  if (dmZunAccCalcola == this)
    dmZunAccCalcola = nullptr;
}

// ---- helpers

void TdmZunAccCalcola::chiudiCalcolo() {
  for (TZqClientDataSet *ds : {static_cast<TZqClientDataSet *>(xqcVarm), static_cast<TZqClientDataSet *>(xqcVarr),
                               static_cast<TZqClientDataSet *>(xqcENPV), static_cast<TZqClientDataSet *>(xqcRica),
                               static_cast<TZqClientDataSet *>(xqcCogr), static_cast<TZqClientDataSet *>(xqcAcom)})
    ds->Close();
}

void TdmZunAccCalcola::apri(TZqClientDataSet &target, const QString &name, const QString &kind,
                            std::initializer_list<std::pair<QString, QVariant>> params, const QStringList &markers) {
  TZqQuery &q = Istruzione(name, kind, markers);
  for (const auto &[n, v] : params)
    q.SetParam(n, v);
  target.Close();
  q.OpenInto(target);
  ResetRequired(target);
  target.First();
}

void TdmZunAccCalcola::apriTabella(TZqClientDataSet &target, const QString &name,
                                   std::initializer_list<std::pair<QString, QVariant>> params) {
  TZqQuery &q = Istruzione(name);
  for (const auto &[n, v] : params)
    q.SetParam(n, v);
  target.Close();
  TzunCorsaCalcolo::Apri(q, target);
  ResetRequired(target);
  target.First();
}

bool TdmZunAccCalcola::stessiParametri(TZqClientDataSet &header, TZqClientDataSet &params) {
  if (!header.Active() || header.IsEmpty())
    return false;
  for (const QString &n : {u"IACOMID"_s, u"IMESID"_s, u"ICOTID"_s})
    if (intOpt(header, n) != intOf(params, n))
      return false;
  TZqField *anf = params.FindField(u"IANFID"_s);
  return !anf || anf->IsNull() || anf->AsInteger() == intOpt(header, u"IANFID"_s);
}

// A contribution that the grid applies must have its rate for the person's
// legal position: without it the line would silently withhold nothing.
void TdmZunAccCalcola::controllaAliquote(TZqClientDataSet &lines, TZqClientDataSet &grid, TZqClientDataSet &rates,
                                         TZqClientDataSet &person) {
  for (lines.First(); !lines.Eof(); lines.Next()) {
    if (!TMevCalcola::IsRitenutaPrevidenziale(lines) || intOf(lines, u"LRICEAPPLICASEMPRE"_s) != 1)
      continue;
    const int code = intOf(lines, u"IRICEID"_s);
    // A person not enrolled in the ex-ENPALS fund has no rate to look for.
    if (code == RICE_COD_ENPALS && TMevCalcolaEnpals::GetCategoriaEnpals(person) == ENPALS_NON_ISCRITTO)
      continue;
    const int gridCode = code == RICE_COD_INPS_PT ? RICE_COD_INPS_OI : code;
    if (!TMevCalcola::LocateCodice(grid, u"IRICEID"_s, gridCode))
      continue;
    if (dblOf(grid, u"FCOGRPERCIMPDIP"_s) <= 0.0 && dblOf(grid, u"FCOGRPERCIMPAMM"_s) <= 0.0)
      continue;
    if (TMevCalcola::LocateCodice(rates, u"IRICEID"_s, code) ||
        (code == RICE_COD_INPS_PT && TMevCalcola::LocateCodice(rates, u"IRICEID"_s, RICE_COD_INPS_OI)))
      continue;
    TZqField *sigla = lines.FindField(u"SRICESIGLA"_s);
    throw EMevCalcola(u"Manca l'aliquota della ritenuta %1 per la posizione giuridica %2 nella tabella "
                      u"\"Percentuali ritenute Prev./Ass.\"."_s.arg(sigla ? sigla->AsString() : QString::number(code))
                          .arg(intOf(person, u"ITNOID"_s)));
  }
}

// An occasional worker's INPS is due only above the yearly threshold: a rate
// row without it would make the whole pay subject.
void TdmZunAccCalcola::controllaSogliaOccasionale(TZqClientDataSet &lines, TZqClientDataSet &rates,
                                                  TZqClientDataSet &person) {
  if (intOf(person, u"ITNOID"_s) != TNO_AUTONOMO_OCC)
    return;
  if (!TMevCalcola::LocateCodice(lines, u"IRICEID"_s, RICE_COD_INPS_OI) ||
      curOf(lines, u"FVARRIMPONIBILE"_s) <= Currency())
    return;
  if (TMevCalcola::LocateCodice(rates, u"IRICEID"_s, RICE_COD_INPS_OI) &&
      curOpt(rates, u"FRICASCAGLIONEDA"_s) <= Currency())
    throw EMevCalcola(u"Manca la soglia annua di esenzione INPS degli \"Autonomi occasionali\" nella tabella "
                      u"\"Percentuali ritenute Prev./Ass.\"."_s);
}

void TdmZunAccCalcola::calcolaRighe(TZqClientDataSet &lines, TZqClientDataSet &variation, TZqClientDataSet &person,
                                    TZqClientDataSet *items, bool threshold) {
  const TzunCalcolaAcc &lib = TzunCalcolaAcc::Classe();
  const int tno = intOf(person, u"ITNOID"_s);
  const int anf = zunAnfIdCorrente();
  apriTabella(*xqcRica, u"QRY_RICA_CALC"_s, {{u"ITNOID"_s, tno}, {u"IANFID"_s, anf}});
  lib.SetAliquote(lines, *xqcRica, variation, person);
  apriTabella(*xqcCogr, u"QRY_COGR_CALC"_s,
              {{u"ICOTID"_s, intOf(variation, u"ICOTID"_s)}, {u"IANFID"_s, anf}, {u"ITNOID"_s, tno}});
  controllaAliquote(lines, *xqcCogr, *xqcRica, person);
  const Currency base = curOpt(variation, u"FVARMIMPONIBBASE"_s);
  TMevCalcola::ApplyRitenuteSempre(lines, *xqcCogr, base, variation);
  Currency inpsBase = base;
  if (threshold) {
    controllaSogliaOccasionale(lines, *xqcRica, person);
    if (!m_occ)
      m_occ = std::make_unique<TZqQuery>();
    inpsBase = TMevCalcola::CalcImponibileOccasionale(lines, variation, *m_occ, items, *xqcRica, person);
  }
  lib.CalcRitenutePrevidenziali(lines, person, inpsBase, base, variation);
  TMevCalcola::CalcRitenuteFiscali(lines, *xqcCogr, variation);
}

void TdmZunAccCalcola::applicaSplitPayment(TZqClientDataSet &items, TZqClientDataSet &lines,
                                           TZqClientDataSet &variation) {
  if (intOpt(variation, u"LVARMSPLITPAY"_s) != 1 || !items.Active())
    return;
  Currency vat;
  for (items.First(); !items.Eof(); items.Next())
    if (intOf(items, u"ICOMRID"_s) == COMR_IVA_SPLIT)
      vat += curOf(items, u"FVACRLORDO"_s);
  if (vat <= Currency())
    return;
  if (!TMevCalcola::LocateCodice(lines, u"IRICEID"_s, RICE_COD_SPLIT_PAY))
    throw EMevCalcola(u"Manca la ritenuta %1 (IVA da split payment) fra le ritenute dei compensi accessori: "
                      u"impossibile applicare lo split payment."_s.arg(RICE_COD_SPLIT_PAY));
  lines.Edit();
  setCur(lines, u"FVARRIMPONIBILE"_s, vat);
  setCur(lines, u"FVARRIMPONIBILEDIP"_s, vat);
  setDbl(lines, u"FVARRPERCIMPDIP"_s, 100.0);
  setCur(lines, u"FVARRRITDIP"_s, vat);
  lines.Post();
}

void TdmZunAccCalcola::salvaEnpals(TZqClientDataSet &rows, const QVariant &varmId, const QVariant &regsId) {
  if (!haRighe(rows))
    return;
  QHash<QString, Currency> sums;
  for (rows.First(); !rows.Eof(); rows.Next())
    for (int i = 0; i < rows.FieldCount(); ++i) {
      TZqField *f = rows.Fields(i);
      if (f->Def().type == TZqFieldType::Currency)
        sums[f->Def().name.toUpper()] += f->AsCurrency();
    }
  rows.First();
  // Only a contribution above the ceilings or an additional one needs its particulars.
  if (sums.value(u"FENPVIMPONIBILECTRAGG"_s) <= Currency() && sums.value(u"FENPVIMPECCMASSSPET"_s) <= Currency())
    return;
  TZqQuery &q = Istruzione(u"QRY_ENPV"_s, u"INSERT"_s);
  for (const QString &n : q.ParamNames()) {
    if (n == u"IVARMID"_s)
      q.SetParam(n, varmId);
    else if (n == u"IREGSID"_s)
      q.SetParam(n, regsId);
    else if (sums.contains(n))
      q.SetParam(n, QVariant::fromValue(sums.value(n)));
    else
      q.SetParam(n, valOpt(rows, n));
  }
  q.Exec();
  Scritto(u"QRY_ENPV"_s);
}

// ---- one variation

TZqClientDataSet &TdmZunAccCalcola::SaveInTransazione(TZqClientDataSet &items, int varmId) {
  chiudiCalcolo();
  if (&items != xqcVacr)
    xqcVacr->Close();
  TZqTransaction tr;
  if (!tr.StartTransaction())
    throw EMevCalcola(u"Impossibile avviare una transazione sul database: ritenute della variazione non calcolate."_s);
  CalcRitenuteAcc(items, varmId);
  tr.Commit();
  return *xqcVarm;
}

void TdmZunAccCalcola::CalcRitenuteAcc(TZqClientDataSet &items, int varmId) {
  // The lines of a variation are deleted and written again: never half of it.
  std::optional<TZqTransaction> own;
  if (!TZqTransaction::InTransaction()) {
    own.emplace();
    own->Start();
  }
  TMevCalcolaEnpals enpals;
  TMevCalcolaEnpals *const previous = CalcolaEnpals;
  CalcolaEnpals = &enpals;
  struct Ripristina {
    TMevCalcolaEnpals *previous;
    ~Ripristina() { CalcolaEnpals = previous; }
  } ripristina{previous};

  int id = varmId;
  if (id <= 0) {
    ZQ_ASSERT(items.Active() && !items.IsEmpty(), u"Variazione delle voci non indicata (zunMAccCalcola)"_s);
    items.First();
    id = intOf(items, u"IVARMID"_s);
  }
  apri(*xqcVarm, u"QRY_VARM"_s, u"SELECT"_s, {{u"IVARMID"_s, id}});
  if (xqcVarm->IsEmpty())
    throw EMevCalcola(u"Variazione %1 non trovata."_s.arg(id));
  const bool manual = intOpt(*xqcVarm, u"LVARMMODMANUALE"_s) == 1;
  if (!manual) {
    xqcVarm->Edit();
    xqcVarm->FieldByName(u"LVARMMODMANUALE"_s)->SetAsInteger(0);
    xqcVarm->Post();
    TzunCalcolaAcc::SetTotaliVariazione(items, *xqcVarm);
    for (const QString &n : {u"QRY_VARM_VARR_DEL"_s, u"QRY_VARM_ENPV_DEL"_s}) {
      TZqQuery &del = Istruzione(n);
      del.SetParam(u"IVARMID"_s, id);
      del.Exec();
    }
    Scritto(u"QRY_VARM_VARR_DEL"_s);
  }
  TzunCalcolaAcc::OpenRitenuteVariazione(Istruzione(u"QRY_VARM_VARR"_s, QString(), {kRitenuteAccessori}), *xqcVarr, id);
  ResetRequired(*xqcVarr);
  TzunCalcolaAcc::OpenEnpalsVariazione(Istruzione(u"QRY_VARM_ENPV_SEL"_s), *xqcENPV, id);
  ResetRequired(*xqcENPV);
  enpals.SetDataSetEnpv(xqcENPV);
  enpals.SetGiorni(intOpt(*xqcVarm, u"IVARMGIORNI"_s));
  enpals.SetDataSetVoci(&items);
  // Lines changed by hand stay as they were entered.
  if (manual) {
    if (own)
      own->Commit();
    return;
  }
  {
    TZqQuery &a = Istruzione(u"QRY_ACOM_CALC"_s);
    a.SetParam(u"IACOMID"_s, intOf(*xqcVarm, u"IACOMID"_s));
    xqcAcom->Close();
    TzunCorsaCalcolo::ApriPosizione(a, *xqcAcom);
    ResetRequired(*xqcAcom);
    xqcAcom->First();
  }
  if (xqcAcom->IsEmpty())
    throw EMevCalcola(u"Manca la posizione del dipendente della variazione %1."_s.arg(id));
  // A payment at the highest rate takes the record's own: it must be one of the year's.
  if (intOpt(*xqcVarm, u"IVARMRIRPID"_s) == RIRP_ALIQUOTA_MASSIMA)
    zunCheckAliquotaMassima(*xqcAcom, intOpt(*xqcVarm, u"IANFID"_s));
  calcolaRighe(*xqcVarr, *xqcVarm, *xqcAcom, &items, true);
  if (CalcolaAnnoCorrente)
    CalcolaAnnoCorrente->ApplyImpostaSostitutivaAccessorio(*xqcVarr, *xqcVarm, *xqcAcom);
  applicaSplitPayment(items, *xqcVarr, *xqcVarm);
  TzunCalcolaAcc::CheckTotali(*xqcVarr, *xqcVarm);
  TMevCalcola::InsertRitenute(*xqcVarr, xqcVarm, Istruzione(u"QRY_VARR_INS"_s), nullptr, nullptr);
  Scritto(u"QRY_VARR_INS"_s);
  salvaEnpals(*xqcENPV, id, QVariant());
  TzunCalcolaAcc::UpdateTotaliVariazione(*xqcVarm, Istruzione(u"QRY_VARM_VARR_UPD"_s));
  Scritto(u"QRY_VARM_VARR_UPD"_s);
  if (own)
    own->Commit();
}

void TdmZunAccCalcola::OpenVociVariazione(TZqClientDataSet &variation, bool force) {
  chiudiCalcolo();
  xqcVacr->Close();
  if (!force && intOpt(variation, u"LVARMPREPARATA"_s) != 0)
    return;
  const int id = intOf(variation, u"IVARMID"_s);
  apri(*xqcVacr, u"QRY_VACR"_s, u"SELECT"_s, {{u"IVARMID"_s, id}});
  CalcRitenuteAcc(*xqcVacr, id);
}

void TdmZunAccCalcola::CalcVariazioniMese(TZqClientDataSet &variations) {
  if (!variations.Active())
    return;
  for (variations.First(); !variations.Eof(); variations.Next())
    OpenVociVariazione(variations, true);
}

// ---- payslip

void TdmZunAccCalcola::riepilogaRitenute() {
  cdsCedVarr->Close();
  cdsCedVarr->ClearFieldDefs();
  for (TZqFieldDef d : xqcCedVarr->FieldDefs()) {
    d.required = false;
    cdsCedVarr->AddFieldDef(d);
  }
  cdsCedVarr->CreateDataSet();
  static const QStringList copied = {u"IRICEID"_s,         u"IRICEZELMOCODE"_s,   u"IRICEORDINE"_s,
                                     u"ITVCOCODDIP"_s,     u"ITVCOCODAMM"_s,      u"SRICESIGLA"_s,
                                     u"SRICESDESC"_s,      u"SRICELDESC"_s,       u"FVARRPERCIMPDIP"_s,
                                     u"FVARRPERCIMPAMM"_s, u"FVARRALIQUOTADIP"_s, u"FVARRALIQUOTAAMM"_s};
  static const QStringList summed = {u"FVARRIMPONIBILE"_s, u"FVARRIMPONIBILEDIP"_s, u"FVARRRITDIP"_s,
                                     u"FVARRIMPONIBILEAMM"_s, u"FVARRRITAMM"_s};
  Currency paDip, paAmm, era;
  TZqClientDataSet &lines = *xqcCedVarr;
  for (lines.First(); !lines.Eof(); lines.Next()) {
    const int code = intOf(lines, u"IRICEID"_s);
    if (TMevCalcola::LocateCodice(*cdsCedVarr, u"IRICEID"_s, code)) {
      cdsCedVarr->Edit();
      if (dblOf(*cdsCedVarr, u"FVARRALIQUOTADIP"_s) == 0.0)
        setDbl(*cdsCedVarr, u"FVARRALIQUOTADIP"_s, dblOf(lines, u"FVARRALIQUOTADIP"_s));
      for (const QString &n : summed)
        setCur(*cdsCedVarr, n, curOf(*cdsCedVarr, n) + curOf(lines, n));
    } else {
      cdsCedVarr->Append();
      for (const QString &n : copied)
        if (TZqField *f = cdsCedVarr->FindField(n))
          f->SetValue(valOpt(lines, n));
      for (const QString &n : summed)
        setCur(*cdsCedVarr, n, curOf(lines, n));
    }
    cdsCedVarr->Post();
    if (TMevCalcola::IsRitenutaPrevidenziale(lines)) {
      paDip += curOf(lines, u"FVARRRITDIP"_s);
      paAmm += curOf(lines, u"FVARRRITAMM"_s);
    } else if (TMevCalcola::IsRitenutaFiscale(lines)) {
      era += curOf(lines, u"FVARRRITDIP"_s);
    }
  }
  cdsCedVarr->SetIndexFieldNames(u"IRICEORDINE"_s);
  cdsCedVarr->First();
  setCur(*cdsCedRegs, u"FREGSTOTRITPADIP"_s, paDip);
  setCur(*cdsCedRegs, u"FREGSTOTRITPAAMM"_s, paAmm);
  setCur(*cdsCedRegs, u"FREGSTOTRITERA"_s, era);
}

void TdmZunAccCalcola::BuildCedolino(TZqClientDataSet &params, TZqClientDataSet &person) {
  TzunCorsaCalcolo::Passo tr;
  QVariant v[4];
  quattro(params, v);
  const std::initializer_list<std::pair<QString, QVariant>> four = {
      {u"IACOMID"_s, v[0]}, {u"IANFID"_s, v[1]}, {u"IMESID"_s, v[2]}, {u"ICOTID"_s, v[3]}};

  apriTabella(*cdsCedRegs, u"QRY_CED_REGS"_s, {});
  cdsCedRegs->Append();
  for (int i = 0; i < 4; ++i)
    cdsCedRegs->FieldByName((four.begin() + i)->first)->SetValue(v[i]);
  cdsCedRegs->FieldByName(u"IDWGID"_s)->SetValue(TMevUtil::GetIstitutoId());
  for (const QString &n : {u"ITNOID"_s, u"IQARID"_s, u"ICALID"_s})
    cdsCedRegs->FieldByName(n)->SetValue(valOpt(person, n));
  for (const QString &n : {u"FREGSTOTALELORDO"_s, u"FREGSTOTRITPADIP"_s, u"FREGSTOTRITPAAMM"_s, u"FREGSTOTRITERA"_s,
                           u"FREGSTOTRITVARIE"_s, u"FREGSTOTALENETTO"_s, u"FREGSTOTACCONTI"_s})
    setCur(*cdsCedRegs, n, Currency());
  GetPosizioneINAIL(*cdsCedRegs);
  GetPosizioneINPS(*cdsCedRegs);

  apri(*xqcCedVarm, u"QRY_CED_VARM"_s, QString(), four);
  BuildNoteCedolino(*cdsCedRegs, params, *xqcCedVarm);
  // Every variation of the month, prepared or not, is computed again.
  CalcVariazioniMese(*xqcCedVarm);
  chiudiCalcolo();
  xqcVacr->Close();
  apri(*xqcCedVarm, u"QRY_CED_VARM"_s, QString(), four);
  Currency net;
  for (xqcCedVarm->First(); !xqcCedVarm->Eof(); xqcCedVarm->Next())
    net += curOpt(*xqcCedVarm, u"FVARMTOTALENETTO"_s);
  xqcCedVarm->First();
  setCur(*cdsCedRegs, u"FREGSTOTALENETTO"_s, net);

  apri(*xqcCedVpro, u"QRY_CED_VPRO"_s, QString(), four);

  Currency gross, advances;
  apri(*xqcCedVacr, u"QRY_CED_VACR_SUM"_s, QString(),
       {{u"IACOMID"_s, v[0]}, {u"IANFID"_s, v[1]}, {u"IMESID"_s, v[2]}, {u"ICOTID"_s, v[3]}, {u"LVACRACCONTO"_s, 0}});
  for (xqcCedVacr->First(); !xqcCedVacr->Eof(); xqcCedVacr->Next())
    gross += curOpt(*xqcCedVacr, u"FVACRLORDO"_s);
  xqcCedVacr->First();
  apri(*xqcCedAcco, u"QRY_CED_VACR_SUM"_s, QString(),
       {{u"IACOMID"_s, v[0]}, {u"IANFID"_s, v[1]}, {u"IMESID"_s, v[2]}, {u"ICOTID"_s, v[3]}, {u"LVACRACCONTO"_s, 1}});
  for (xqcCedAcco->First(); !xqcCedAcco->Eof(); xqcCedAcco->Next())
    advances += curOpt(*xqcCedAcco, u"FVACRLORDO"_s);
  xqcCedAcco->First();
  setCur(*cdsCedRegs, u"FREGSTOTALELORDO"_s, gross);
  setCur(*cdsCedRegs, u"FREGSTOTACCONTI"_s, advances);

  apri(*xqcCedVarr, u"QRY_CED_VARR"_s, QString(), four);
  riepilogaRitenute();
  apri(*xqcCedENPV, u"QRY_CED_ENPV"_s, QString(), four);
  cdsCedRegs->Post();
  tr.Commit();
}

void TdmZunAccCalcola::SaveEnpals(TZqClientDataSet &registration) {
  salvaEnpals(*xqcCedENPV, QVariant(), registration.FieldByName(u"IREGSID"_s)->Value());
}

void TdmZunAccCalcola::RegistraVariazioni(TZqClientDataSet &params, TZqClientDataSet &person, TZqClientDataSet *payslip,
                                          TZqClientDataSet &runParams) {
  // The previous registration goes only when the new one is complete.
  TzunCorsaCalcolo::Passo tr;
  if (!stessiParametri(*cdsCedRegs, params))
    BuildCedolino(params, person);
  // A month without accessory variations has nothing to register.
  if (!haRighe(*xqcCedVarm))
    throw EMevCalcola(u"Compenso nullo"_s);
  if (!m_lavoro)
    m_lavoro = std::make_unique<TZqQuery>();
  TZqQuery &work = *m_lavoro;
  const TzunCalcolaAcc &lib = TzunCalcolaAcc::Classe();
  TzunCalcola::DeleteRegistrazione(work, *cdsCedRegs);
  Scritto(u"QRY_REGS_DEL"_s);

  QVariant v[4];
  quattro(*cdsCedRegs, v);
  const std::initializer_list<std::pair<QString, QVariant>> four = {
      {u"IACOMID"_s, v[0]}, {u"IANFID"_s, v[1]}, {u"IMESID"_s, v[2]}, {u"ICOTID"_s, v[3]}};
  TZqQuery &hours = Istruzione(u"QRY_CED_VACR_SUM_ORE"_s);
  for (const auto &[n, val] : four)
    hours.SetParam(n, val);
  const int minutes = Valore(hours).toInt();

  const int projects = xqcCedVpro->Active() ? xqcCedVpro->RecordCount() : 0;
  int project = 0;
  if (projects == 1) {
    xqcCedVpro->First();
    project = intOf(*xqcCedVpro, u"IVPROID"_s);
  }
  int partTime = -1;
  for (xqcCedVarm->First(); !xqcCedVarm->Eof(); xqcCedVarm->Next()) {
    const int pt = intOpt(*xqcCedVarm, u"LVARMPARTTIME"_s);
    partTime = partTime < 0 || partTime == pt ? pt : 1;
  }
  xqcCedVarm->First();
  if (partTime < 0)
    partTime = 0;

  lib.InsertRegistrazione(work, *cdsCedRegs, false, intOpt(runParams, u"IREGSGRUPPO"_s), partTime, projects > 1,
                          project, minutes, person, *cdsCedRegs, *xqcCedVarm);
  if (cdsCedRegs->State() != TZqDataSetState::Browse)
    cdsCedRegs->Post();
  Scritto(u"QRY_REGS_INS"_s);

  InsertVociRegistrazione(*xqcCedVacr, *cdsCedRegs);
  InsertVociRegistrazione(*xqcCedAcco, *cdsCedRegs);
  InsertRitenuteVariazione(*cdsCedVarr, nullptr, cdsCedRegs);
  SaveEnpals(*cdsCedRegs);

  const int regsId = intOf(*cdsCedRegs, u"IREGSID"_s);
  TZqQuery &link = Istruzione(u"QRY_VARM_REGS_ACC_INS"_s);
  link.SetParam(u"IREGSID"_s, regsId);
  for (const auto &[n, val] : four)
    link.SetParam(n, val);
  link.Exec();
  Scritto(u"QRY_VARM_REGS_ACC_INS"_s);
  for (const QString &n : {u"QRY_VACR_VARM_REGS_INS"_s, u"QRY_VARR_VARM_REGS_INS"_s, u"QRY_ENVP_VARM_REGS_INS"_s}) {
    TZqQuery &copy = Istruzione(n);
    copy.SetParam(u"IREGSID"_s, regsId);
    copy.Exec();
    Scritto(n);
  }
  if (payslip)
    InsertCedolinoRegistrazione(*cdsCedRegs, *payslip);
  tr.Commit();
}

// ---- entry windows

QByteArray TdmZunAccCalcola::CalcRitenute(int cotId, TZqClientDataSet &person, int irpefKind) {
  chiudiCalcolo();
  TZqClientDataSet variation;
  variation.AddFieldDef(u"IVARMID"_s, TZqFieldType::Integer);
  variation.AddFieldDef(u"IACOMID"_s, TZqFieldType::Integer);
  variation.AddFieldDef(u"IMESID"_s, TZqFieldType::Integer);
  variation.AddFieldDef(u"ICOTID"_s, TZqFieldType::Integer);
  variation.AddFieldDef(u"IVARMRIRPID"_s, TZqFieldType::Integer);
  variation.AddFieldDef(u"LVARMPARTTIME"_s, TZqFieldType::Integer);
  variation.AddFieldDef(u"LVARMCHIUSURA"_s, TZqFieldType::Integer);
  variation.AddFieldDef(u"FVARMIMPONIBBASE"_s, TZqFieldType::Currency);
  variation.CreateDataSet();
  variation.Append();
  variation.FieldByName(u"IVARMID"_s)->SetAsInteger(-1);
  variation.FieldByName(u"IACOMID"_s)->SetValue(valOpt(person, u"IACOMID"_s));
  variation.FieldByName(u"IMESID"_s)->SetAsInteger(QDate::currentDate().month());
  variation.FieldByName(u"ICOTID"_s)->SetAsInteger(cotId);
  variation.FieldByName(u"IVARMRIRPID"_s)->SetAsInteger(irpefKind);
  variation.FieldByName(u"LVARMPARTTIME"_s)->SetAsInteger(0);
  variation.FieldByName(u"LVARMCHIUSURA"_s)->SetAsInteger(0);
  setCur(variation, u"FVARMIMPONIBBASE"_s, Currency::fromVariant(QVariant(100)));
  variation.Post();

  TzunCalcolaAcc::OpenRitenuteVariazione(Istruzione(u"QRY_VARM_VARR"_s, QString(), {kRitenuteAccessori}), *xqcVarr, -1);
  ResetRequired(*xqcVarr);
  // No threshold here: the percentages are those of the whole pay.
  calcolaRighe(*xqcVarr, variation, person, nullptr, false);
  const QByteArray packet = xqcVarr->SaveToBytes();
  chiudiCalcolo();
  return packet;
}

QByteArray TdmZunAccCalcola::CalcRitenute(TZqClientDataSet &variation, TZqClientDataSet &items,
                                          TZqClientDataSet &person) {
  chiudiCalcolo();
  // Lines corrected by hand are kept by the calculation: they are the lines.
  const int stored = intOpt(variation, u"IVARMID"_s);
  if (stored > 0 && intOpt(variation, u"LVARMMODMANUALE"_s) == 1) {
    TzunCalcolaAcc::OpenRitenuteVariazione(Istruzione(u"QRY_VARM_VARR"_s, QString(), {kRitenuteAccessori}), *xqcVarr,
                                           stored);
    const QByteArray packet = xqcVarr->SaveToBytes();
    chiudiCalcolo();
    return packet;
  }
  // A row of its own: the caller's variation may be in edit, and id -1 gives
  // the line set alone, not the lines stored for the variation.
  TZqClientDataSet row;
  const struct {
    const char16_t *name;
    TZqFieldType type;
  } fields[] = {{u"IVARMID", TZqFieldType::Integer},          {u"IACOMID", TZqFieldType::Integer},
                {u"IMESID", TZqFieldType::Integer},           {u"ICOTID", TZqFieldType::Integer},
                {u"IVARMRIRPID", TZqFieldType::Integer},      {u"LVARMPARTTIME", TZqFieldType::Integer},
                {u"LVARMCHIUSURA", TZqFieldType::Integer},    {u"LVARMSPLITPAY", TZqFieldType::Integer},
                {u"IVARMGIORNI", TZqFieldType::Integer},      {u"FVARMTOTALELORDO", TZqFieldType::Currency},
                {u"FVARMIMPONIBBASE", TZqFieldType::Currency}};
  for (const auto &f : fields)
    row.AddFieldDef(QString::fromUtf16(f.name), f.type);
  row.CreateDataSet();
  row.Append();
  for (const auto &f : fields) {
    const QString name = QString::fromUtf16(f.name);
    if (TZqField *src = variation.FindField(name))
      row.FieldByName(name)->SetValue(src->Value());
  }
  row.FieldByName(u"IVARMID"_s)->SetAsInteger(-1);
  if (row.FieldByName(u"IACOMID"_s)->IsNull())
    row.FieldByName(u"IACOMID"_s)->SetValue(valOpt(person, u"IACOMID"_s));
  row.Post();
  TZqClientDataSet rows;
  rows.CloneCursor(&items, true);
  TzunCalcolaAcc::SetTotaliVariazione(rows, row);

  // The ex-ENPALS calculator lives for this calculation only, also on an error.
  TMevCalcolaEnpals enpals;
  TMevCalcolaEnpals *const previous = CalcolaEnpals;
  CalcolaEnpals = &enpals;
  struct Ripristina {
    TMevCalcolaEnpals *previous;
    ~Ripristina() { CalcolaEnpals = previous; }
  } ripristina{previous};
  TzunCalcolaAcc::OpenRitenuteVariazione(Istruzione(u"QRY_VARM_VARR"_s, QString(), {kRitenuteAccessori}), *xqcVarr, -1);
  ResetRequired(*xqcVarr);
  TzunCalcolaAcc::OpenEnpalsVariazione(Istruzione(u"QRY_VARM_ENPV_SEL"_s), *xqcENPV, -1);
  ResetRequired(*xqcENPV);
  enpals.SetDataSetEnpv(xqcENPV);
  enpals.SetGiorni(intOpt(row, u"IVARMGIORNI"_s));
  enpals.SetDataSetVoci(&rows);
  calcolaRighe(*xqcVarr, row, person, &rows, true);
  applicaSplitPayment(rows, *xqcVarr, row);
  const QByteArray packet = xqcVarr->SaveToBytes();
  chiudiCalcolo();
  return packet;
}

void TdmZunAccCalcola::ApplyAcconto(TZqClientDataSet &advance) {
  const int accoId = intOpt(advance, u"IACCOID"_s);
  if (accoId <= 0)
    throw EMevCalcola(u"Acconto senza identificativo: impossibile applicarlo alla variazione."_s);
  TzunCorsaCalcolo::Passo tr;
  const QVariant varmId = advance.FieldByName(u"IVARMID"_s)->Value();
  TZqQuery &items = Istruzione(u"QRY_VACR_VARM_ACCONTO_UPD"_s);
  items.SetParam(u"IVARMID"_s, varmId);
  items.SetParam(u"FACCONTO"_s, QVariant::fromValue(curOf(advance, u"FACCONTO"_s)));
  items.Exec();
  Scritto(u"QRY_VACR_VARM_ACCONTO_UPD"_s);
  TZqQuery &link = Istruzione(u"QRY_ACCO_VARM_UPD"_s);
  link.SetParam(u"IACCOID"_s, accoId);
  link.SetParam(u"IVARMID"_s, varmId);
  link.Exec();
  Scritto(u"QRY_ACCO_VARM_UPD"_s);
  tr.Commit();
}

int TdmZunAccCalcola::DuplicaVariazione(TZqClientDataSet &variation, int acomId) {
  // Inside the caller's transaction (a collective copy to many people) the
  // copy joins it as it is: a failure ends the caller's whole run.
  std::optional<TZqTransaction> tr;
  if (!TZqTransaction::InTransaction()) {
    tr.emplace();
    tr->Start();
  }
  const int source = intOf(variation, u"IVARMID"_s);
  auto valido = [](int id, const QString &table) {
    if (id < 1)
      throw EMevCalcola(
          u"Identificativo non valido (%1) per la tabella %2: duplicazione della variazione annullata."_s.arg(id).arg(
              table));
    return id;
  };
  auto nuovoId = [this, &valido](const QString &table) {
    return valido(Valore(Istruzione(u"QRY_VARM_ACC_DUP_GETID"_s, QString(), {table})).toInt(), table);
  };
  // The copy's keys are bound, not written into the text: one prepared
  // statement serves every copy of a collective run.
  auto esegui = [this, source](const QString &name, const QStringList &markers,
                               std::initializer_list<std::pair<QString, QVariant>> params = {}) {
    TZqQuery &q = Istruzione(name, QString(), markers);
    q.SetParam(u"IVARMID"_s, source);
    for (const auto &[n, v] : params)
      q.SetParam(n, v);
    q.Exec();
    Scritto(name);
  };
  // The variation and its items in one statement, which takes the copy's key
  // and returns it: a copy is one call into the engine, the most of its cost.
  // A key that is not valid has copied nothing.
  TZqQuery &copia = Istruzione(u"QRY_VARM_ACC_DUP"_s);
  copia.SetParam(u"IVARMID"_s, source);
  copia.SetParam(u"IACOMID"_s, acomId);
  const int id = valido(Valore(copia).toInt(), u"TVARM_VARIAZIONI"_s);
  Scritto(u"QRY_VARM_ACC_DUP"_s);
  int aiuto = 0;
  if (TZqField *f = variation.FindField(u"ICOSAIUTOID"_s); f && !f->IsNull()) {
    aiuto = f->AsInteger();
  } else {
    TZqQuery &q = Istruzione(u"QRY_VARM_COS_AIUTO"_s);
    q.SetParam(u"IVARMID"_s, source);
    aiuto = Valore(q).toInt();
  }
  if (aiuto == 1 || aiuto == 2 || aiuto == 4)
    esegui(u"QRY_VARM_ACC_DUP_VAMI"_s, {QString::number(id)});
  if (aiuto == AIUTO_ESAMI) {
    const int exam = nuovoId(u"TVAES_VARESAMI"_s);
    esegui(u"QRY_VARM_ACC_DUP_VAES"_s, {QString::number(exam), QString::number(id)});
    esegui(u"QRY_VARM_ACC_DUP_VAEC"_s, {QString::number(exam)});
  }
  if (tr)
    tr->Commit();
  return id;
}

void TdmZunAccCalcola::UpdatePreparata(int varmId) {
  TzunCalcolaAcc::UpdatePreparata(Istruzione(u"QRY_VARM_PRE_UPD"_s), varmId);
}

Currency TdmZunAccCalcola::GetImportoVoce(TZqClientDataSet &item, TZqClientDataSet &registration) {
  TZqQuery &q = Istruzione(u"QRY_CED_VACR_IMP"_s);
  q.SetParam(u"IACOMID"_s, intOf(registration, u"IACOMID"_s));
  q.SetParam(u"IANFID"_s, zunAnfIdCorrente());
  q.SetParam(u"IMESID"_s, intOf(registration, u"IMESID"_s));
  q.SetParam(u"ICOTID"_s, intOf(registration, u"ICOTID"_s));
  q.SetParam(u"ICOMRID"_s, intOf(item, u"ICOMRID"_s));
  TZqClientDataSet rows;
  q.OpenInto(rows);
  Currency gross, taxable;
  TzunCalcolaAcc::SumVoci(rows, gross, taxable);
  return taxable;
}

void TdmZunAccCalcola::GetPosizioneINPS(TZqClientDataSet &registration) {
  TZqQuery &q = Istruzione(u"QRY_PACO"_s);
  q.SetParamIfPresent(u"IANFID"_s, zunAnfIdCorrente());
  const QString own = TzunCorsaCalcolo::Valore(q, u"SPACOMATRAZACC"_s).toString().trimmed();
  if (own.isEmpty()) {
    TdmZunCalcola::GetPosizioneINPS(registration);
    return;
  }
  const bool edited = registration.State() == TZqDataSetState::Browse;
  if (edited)
    registration.Edit();
  registration.FieldByName(u"SREGSPOSINPS"_s)->SetAsString(own);
  if (edited)
    registration.Post();
}

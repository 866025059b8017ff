#include "zunMPlusCalcola.h"
#include "MevCExcept.h"
#include "MevUCalcoli.h"
#include "MevUCalcoliSql.h"
#include "MevUCampi.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "zunCContesto.h"
#include "zunMIVC.h"
#include "zunRPlusVape.h"
#include "zunUCalcoliFond.h"
#include "zunUPlusUtil.h"

#include <memory>

using namespace Qt::StringLiterals;
using namespace campi;

TdmZunPlusCalcola *dmZunPlusCalcola = nullptr;

namespace {
constexpr int kVoceFerie = 10015;

QString persona(TZqClientDataSet &row) {
  if (TZqField *f = row.FindField(u"IACOMID"_s); f && !f->IsNull())
    return u"dipendente %1"_s.arg(f->AsInteger());
  return u"dipendente"_s;
}
QString mese(TZqClientDataSet &row) {
  if (TZqField *f = row.FindField(u"IMESID"_s); f && !f->IsNull())
    return u"mese %1"_s.arg(f->AsInteger());
  return QString();
}
} // namespace

TdmZunPlusCalcola::TdmZunPlusCalcola(QObject *owner) : TdmZunFondCalcola(owner) {
  setObjectName(QStringLiteral("dmZunPlusCalcola"));
  cdsPlusQar = new TZqClientDataSet(this);
  cdsPlusQar->setObjectName(u"cdsPlusQar"_s);
  if (!dmZunPlusCalcola)
    dmZunPlusCalcola = this;
}

TdmZunPlusCalcola::~TdmZunPlusCalcola() {
  if (dmZunPlusCalcola == this) {
    dmZunPlusCalcola = nullptr;
    // The calculator of the register rows goes with the program's module,
    // while the connection its datasets came from is still there.
    TfrZunPlusVape::Release();
  }
}

// ---- qualifications

void TdmZunPlusCalcola::LoadQualifiche(bool reload) {
  if (cdsPlusQar->Active() && !reload)
    return;
  cdsPlusQar->Close();
  cdsPlusQar->ClearFieldDefs();
  cdsPlusQar->AddFieldDef(u"OLD_IQARID"_s, TZqFieldType::Integer);
  cdsPlusQar->AddFieldDef(u"NEW_IQARID"_s, TZqFieldType::Integer);
  TZqQuery q;
  try {
    TZunUtil::LoadCdsFromDb(*cdsPlusQar, q, true, IYXARID_QUALIFICHE);
    if (!cdsPlusQar->FindField(u"OLD_IQARID"_s) || !cdsPlusQar->FindField(u"NEW_IQARID"_s))
      throw EZqError(u"colonne OLD_IQARID e NEW_IQARID mancanti"_s);
  } catch (const EZqException &e) {
    cdsPlusQar->Close();
    throw EMevCalcola(u"Impossibile leggere la tabella di corrispondenza delle qualifiche: %1"_s.arg(e.message()));
  }
}

int TdmZunPlusCalcola::ConvertiQualifica(int qarId) {
  LoadQualifiche(false);
  for (cdsPlusQar->First(); !cdsPlusQar->Eof(); cdsPlusQar->Next())
    if (intOpt(*cdsPlusQar, u"OLD_IQARID"_s) == qarId) {
      const int converted = intOpt(*cdsPlusQar, u"NEW_IQARID"_s);
      return converted > 0 ? converted : qarId;
    }
  return qarId;
}

int TdmZunPlusCalcola::GetQualificaUnaTantum(TZqClientDataSet &row) {
  return ConvertiQualifica(intOpt(row, u"IQARID"_s));
}

// ---- one-off amount

double TdmZunPlusCalcola::GetGiorniUtiliPeriodo(TZqClientDataSet &period) {
  const int days = intOpt(period, u"IVAPEGIORNI"_s);
  const int planned = intOpt(period, u"IVAPEOREPREVISTE"_s);
  if (planned <= 0) {
    // A part-time period without its full hours cannot be measured: paying it
    // whole would overpay it.
    if (intOpt(period, u"LVAPEPARTTIME"_s) == 1)
      throw EMevCalcola(
          u"Arretrati del %1, %2: periodo a tempo parziale senza orario intero."_s.arg(persona(period), mese(period)));
    return days;
  }
  if (!TMevCalcola::IsOrarioParziale(period, u"VAPE"_s, planned))
    return days;
  return double(days) * intOpt(period, u"IVAPEORESERVIZIO"_s) / 60.0 / planned;
}

void TdmZunPlusCalcola::PrepareQueryUnaTantum() {
  xqcUnaTantum->Close();
  xqcUnaTantum->SetSQL(TMevSql::Text(u"QRY_PLUS_ARR_UNA_TANTUM"_s));
}

// ---- holidays and closing

double TdmZunPlusCalcola::GetGiorniFerieRegistrati(TZqClientDataSet &registration) {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_CED_VACR_IMP"_s);
  q.SetParam(u"IACOMID"_s, intOf(registration, u"IACOMID"_s));
  q.SetParam(u"IMESID"_s, intOf(registration, u"IMESID"_s));
  q.SetParam(u"ICOTID"_s, intOf(registration, u"ICOTID"_s));
  q.SetParam(u"IANFID"_s, zunAnfIdCorrente());
  q.SetParam(u"ICOMRID"_s, kVoceFerie);
  q.Exec();
  return q.Next() ? q.Value(u"FVACRGIORNIFERIE"_s).toDouble() : 0.0;
}

void TdmZunPlusCalcola::CalcFerie(TZqClientDataSet &variation, TZqClientDataSet &items, bool ask, int previousClosing,
                                  TZqClientDataSet &person, double &days, Currency &amount) {
  struct Voci {
    TZqClientDataSet *&slot;
    ~Voci() { slot = nullptr; }
  } voci{m_vociFerie};
  m_vociFerie = &items;
  TdmZunFondCalcola::CalcFerie(variation, items, ask, previousClosing, person, days, amount);
}

// The holidays the closing values at the new rates are those already paid by
// the registered closing: without a registered holiday item there are none.
double TdmZunPlusCalcola::CalcImportoFerie(double serviceDays, TZqClientDataSet &person) {
  if (!m_vociFerie)
    return TdmZunFondCalcola::CalcImportoFerie(serviceDays, person);
  TZqClientDataSet &items = *m_vociFerie;
  const bool filtered = items.Filtered();
  items.SetFiltered(false);
  bool found = false;
  Currency gross;
  double days = 0;
  for (items.First(); !items.Eof() && !found; items.Next())
    if (intOpt(items, u"ICOMRID"_s) == kVoceFerie) {
      found = true;
      gross = curOpt(items, u"FVACRLORDO"_s);
      days = valOpt(items, u"FVACRGIORNIFERIE"_s).toDouble();
    }
  items.SetFiltered(filtered);
  if (!found || gross == Currency())
    return 0;
  if (days == 0)
    days = GetGiorniFerieRegistrati(person);
  if (days == 0)
    days = TdmZunFondCalcola::CalcImportoFerie(serviceDays, person);
  return days;
}

void TdmZunPlusCalcola::LoadChiusura(TZqClientDataSet &grid, TZqClientDataSet &person, int previousClosing) {
  for (const auto &[name, target] :
       {std::pair{u"QRY_PLUS_ARR_CHIUSURA_VAPE"_s, xqcVape}, {u"QRY_PLUS_ARR_CHIUSURA_VARD"_s, xqcVard}}) {
    TZqQuery &q = Istruzione(name);
    q.SetParam(u"IACOMID"_s, intOf(person, u"IACOMID"_s));
    q.SetParam(u"MESE_CHIUS_PREC"_s, previousClosing);
    q.SetParam(u"IMESID"_s, intOf(grid, u"IMESID"_s));
    target->Close();
    q.OpenInto(*target);
    ResetRequired(*target);
  }
  for (xqcVape->First(); !xqcVape->Eof(); xqcVape->Next())
    TzunCalcolaFond::CalcOrarioEffettivo(*xqcVape, false, true, &person);
  cdsVapeChiusura->Close();
  cdsVardChiusura->Close();
  for (const auto &[source, target] : {std::pair{xqcVape, cdsVapeChiusura}, {xqcVard, cdsVardChiusura}}) {
    target->ClearFieldDefs();
    for (TZqFieldDef def : source->FieldDefs()) {
      def.required = def.readOnly = def.calculated = false;
      target->AddFieldDef(def);
    }
    target->CreateDataSet();
    for (source->First(); !source->Eof(); source->Next()) {
      target->Append();
      for (int i = 0; i < source->FieldCount(); ++i)
        target->Fields(i)->SetValue(source->Fields(i)->Value());
      target->Post();
    }
  }
}

void TdmZunPlusCalcola::CalcGiorniVariazione(TZqClientDataSet &, TZqClientDataSet &) {
  // The registered periods are all there is: nothing of a variation is added.
  xqcVape->Close();
}

// The 13th-month share of the extra hours due since the previous closing:
// the grid's due extra hours of the months after it, with the closing's own
// extra-hours items, a twelfth of it.
Currency TdmZunPlusCalcola::CalcChiusuraOreEccedenti(TZqClientDataSet &grid, TZqClientDataSet &items,
                                                     int previousClosing) {
  Currency total;
  if (grid.FindField(u"ORE_ECCEDENTI_D"_s)) {
    const TZqBookmark here = grid.GetBookmark();
    const int month = intOf(grid, u"IMESID"_s);
    for (grid.First(); !grid.Eof(); grid.Next()) {
      const int m = intOf(grid, u"IMESID"_s);
      if (m > previousClosing && m <= month)
        total += curOpt(grid, u"ORE_ECCEDENTI_D"_s);
    }
    grid.GotoBookmark(here);
  }
  TZqClientDataSet kinds;
  Istruzione(u"QRY_CHIUSURA_OEPA"_s).OpenInto(kinds);
  const bool filtered = items.Filtered();
  items.SetFiltered(false);
  for (kinds.First(); !kinds.Eof(); kinds.Next())
    for (items.First(); !items.Eof(); items.Next())
      if (intOpt(items, u"ICOMRID"_s) == intOpt(kinds, u"ICOMRID"_s))
        total += curOpt(items, u"FVACRLORDO"_s);
  items.SetFiltered(filtered);
  return total.mulDiv(1, 12, 2);
}

// ---- the withholdings of the recomputed items, the IVC already paid

// The lines follow the same steps as those of the IVC arrears: the program's
// IVC module computes them (a private one when the program has none).
void TdmZunPlusCalcola::CalcVociArretrato(TZqClientDataSet &lines, TZqClientDataSet &items,
                                          TZqClientDataSet &registration) {
  ModuloIvc().AddVociArretrati(lines, items, registration);
}

TdmZunIvc &TdmZunPlusCalcola::ModuloIvc() {
  if (dmZunIvc)
    return *dmZunIvc;
  if (!m_ivc)
    m_ivc = std::make_unique<TdmZunIvc>();
  return *m_ivc;
}

Currency TdmZunPlusCalcola::GetIVCRecuperata(const TPeriodoArr &period, int acomId) {
  if (period.VoceIVC == 0)
    return Currency();
  TZqQuery q;
  TMevSql::Load(q, u"QRY_PLUS_ARR_STO_IVC_REC"_s);
  q.SetParam(u"IACOMID"_s, acomId);
  q.SetParam(u"COMR_ARR_IVC"_s, period.VoceIVC);
  return Currency::fromVariant(TMevSql::FirstValue(q, 0));
}

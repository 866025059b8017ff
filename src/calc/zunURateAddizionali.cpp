// The surcharge instalments that a December adjustment leaves to the next year.
#include "zunURateAddizionali.h"

#include "MevCExcept.h"
#include "MevUCalcoli.h"
#include "MevUCalcoliSql.h"
#include "MevUCampi.h"
#include "ZqDataSet.h"
#include "ZqQuery.h"

#include <QDate>
#include <QList>
#include <QVariant>
#include <optional>

using namespace Qt::StringLiterals;
using namespace campi;

namespace rateAddizionali {

namespace {

constexpr int ULTIMO_MESE_RATE = 11;         // no instalment after the November pay
constexpr int PRIMO_MESE_ACCONTO = 3;        // the advance from the March pay
constexpr double PERCENTUALE_ACCONTO = 30.0; // of the municipal surcharge of the year

struct Record {
  int anno = 0;
  int fineRapporto = 0; // year * 12 + month, 0 when open
};

Record leggiRecord(int acomId) {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_ANRV_ACOM_RAPPORTO"_s);
  q.SetParam(u"IACOMID"_s, acomId);
  q.Exec();
  Record r;
  if (!q.Next())
    return r;
  r.anno = q.Value(u"IANFID"_s).toInt() + 1969;
  const QVariant fine = q.Value(u"DACOMFINERAPP"_s);
  if (!fine.isNull()) {
    const QDate d = fine.toDate();
    r.fineRapporto = d.year() * 12 + d.month();
  }
  return r;
}

// A run of instalments is the registration's: it goes when the registration
// goes or is registered again.
struct Rate {
  int acomId = 0;
  int regsId = 0;
  int anno = 0;
};

void inserisci(const Rate &dove, int ritv, Currency importo, int dal, int al) {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_ANRV_RATA_INS"_s);
  q.SetParam(u"IACOMID"_s, dove.acomId);
  q.SetParam(u"IREGSID"_s, dove.regsId);
  q.SetParam(u"IRITVID"_s, ritv);
  q.SetParam(u"FANRVIMPORTO"_s, importo);
  q.SetParam(u"DSTART"_s, QDate(dove.anno, dal, 1));
  q.SetParam(u"DEND"_s, QDate(dove.anno, al, 1).addMonths(1).addDays(-1));
  q.Exec();
}

// `totale` in monthly instalments from `dal` to `al` of `anno`: equal ones
// rounded to the cent, the last one taking what the rounding left; a total
// too small for a cent a month is taken whole at the first.
void scriviRate(const Rate &dove, int ritv, Currency totale, int dal, int al) {
  if (totale <= Currency())
    return;
  const int n = al - dal + 1;
  Currency rata = totale.mulDiv(1, n, 2);
  if (rata * (n - 1) >= totale)
    rata = Currency::fromRaw(totale.raw() / (n * 100) * 100); // cut to the cent: the last stays above 0
  if (rata.isZero() || n == 1) {
    inserisci(dove, ritv, totale, dal, n == 1 ? al : dal);
    return;
  }
  const Currency ultima = totale - rata * (n - 1);
  if (ultima == rata) {
    inserisci(dove, ritv, rata, dal, al);
    return;
  }
  inserisci(dove, ritv, rata, dal, al - 1);
  inserisci(dove, ritv, ultima, al, al);
}

// What the adjustment left of a surcharge: due less paid here and to the
// previous employer less what its payslip takes.
Currency saldo(TZqClientDataSet &adjustment, const QString &suffix) {
  return curOpt(adjustment, u"FCONGADD%1_DOV"_s.arg(suffix)) - curOpt(adjustment, u"FCONGADD%1_PAG"_s.arg(suffix)) -
         curOpt(adjustment, u"FCONGADD%1_PAG_P"_s.arg(suffix)) - curOpt(adjustment, u"FCONGUAGLIOADD"_s + suffix);
}

// Whether the advance may take the rate of the year after: only when the
// municipality's resolution of that year was published by 20 December of the
// year before; otherwise the year's own rate applies (D.Lgs. 360/1998 art. 1
// c. 4). A confirmation carries 20 December itself. A table that cannot tell
// (none, one without the dates, a rate typed by hand) leaves the rate the
// record of the year after holds.
bool aliquotaAnnoDopoInVigore(int acomAnnoDopo, int annoDopo) {
  if (!TMevCalcola::PubblicazioneAddComunale)
    return true;
  const std::optional<QDate> pubblicata = TMevCalcola::PubblicazioneAddComunale(acomAnnoDopo, annoDopo);
  if (!pubblicata)
    return true;
  return pubblicata->isValid() && *pubblicata <= QDate(annoDopo - 1, 12, 20);
}

// Where the advance takes its municipal rule from: the record of the year
// after when its rate is in force for the advance, else the year's own.
struct FonteAcconto {
  int acomId = 0;
  int anno = 0;
  QVariant aliquota; // the single rate of the year after's record; null: the adjustment's
};

// The rule of the municipality of a record's person in a year (brackets, an
// exempt income) when the municipal table holds one that says more than one
// rate; false for a single rate, a rate typed by hand or no table.
bool regolaComposta(int acomId, int anno, TMevRegolaAddCom &rule) {
  if (!TMevCalcola::RegolaAddComunale)
    return false;
  TZqClientDataSet person;
  person.AddFieldDef(u"IACOMID"_s, TZqFieldType::Integer);
  person.AddFieldDef(u"IANFID"_s, TZqFieldType::Integer);
  person.CreateDataSet();
  person.Append();
  person.FieldByName(u"IACOMID"_s)->SetAsInteger(acomId);
  person.FieldByName(u"IANFID"_s)->SetAsInteger(anno - 1969);
  person.Post();
  return TMevCalcola::RegolaAddComunale(person, rule) && rule.IsComposta();
}

// 30 % of the municipal surcharge that the year's income bears by the rule
// the advance takes (D.Lgs. 360/1998 art. 1 c. 4: the rates of c. 3 on the
// taxable of the year before): a municipality of brackets or with an exempt
// income has its surcharge worked bracket by bracket, not its top rate on the
// whole income.
Currency acconto(TZqClientDataSet &adjustment, const FonteAcconto &fonte) {
  if (adjustment.FieldByName(u"FCONGADDCOM_DOV"_s)->IsNull())
    return Currency(); // no municipal surcharge for this person
  if (curOpt(adjustment, u"FCONGRITNETTA"_s) <= Currency())
    return Currency();
  Currency base = curOpt(adjustment, u"FCONGIMPONIBILE_T"_s) - curOpt(adjustment, u"FCONGTAXFAMILY"_s);
  if (base <= Currency())
    return Currency();
  TMevRegolaAddCom rule;
  if (regolaComposta(fonte.acomId, fonte.anno, rule)) {
    double rate = 0.0;
    return TMevCalcola::CalcPercentuale(2, PERCENTUALE_ACCONTO, rule.Calcola(base, rate));
  }
  const double aliquota =
      fonte.aliquota.isNull() ? valOpt(adjustment, u"FCONGALIQUOTACOM"_s).toDouble() : fonte.aliquota.toDouble();
  if (aliquota <= 0.0)
    return Currency();
  return TMevCalcola::CalcPercentuale(2, PERCENTUALE_ACCONTO, TMevCalcola::CalcPercentuale(2, aliquota, base));
}

} // namespace

bool IsRata(int ritv) {
  return ritv == RITV_SALDO_COM || ritv == RITV_REG || ritv == RITV_ACCONTO_COM;
}

int MeseFineRapporto(int acomId) {
  return leggiRecord(acomId).fineRapporto;
}

void ControllaMeseConguaglio(int acomId, int mese, bool collaborazione) {
  if (mese > 2)
    return;
  const Record r = leggiRecord(acomId);
  if (r.fineRapporto != 0 && r.fineRapporto <= r.anno * 12 + mese)
    return; // the employment ends: its own adjustment
  const QString nomeMese = mese == 1 ? u"gennaio"_s : u"febbraio"_s;
  const QString rapporto = collaborazione ? u"il contratto di collaborazione"_s : u"il rapporto"_s;
  const QString paga = collaborazione ? u"il compenso"_s : u"lo stipendio"_s;
  throw EMevCalcola(u"Conguaglio di %1 %2 non calcolabile: %3 non cessa nel mese. Il conguaglio di fine anno del %4 "
                    u"si calcola sulla variazione di dicembre %4, lavorando nell'anno %4, anche quando %5 di "
                    u"dicembre si paga a gennaio o febbraio %2."_s.arg(nomeMese)
                        .arg(r.anno)
                        .arg(rapporto)
                        .arg(r.anno - 1)
                        .arg(paga));
}

bool Differite(int acomId, int mese) {
  if (mese != 12)
    return false;
  const Record r = leggiRecord(acomId);
  return r.fineRapporto == 0 || r.fineRapporto > r.anno * 12 + mese;
}

void Scrivi(TZqClientDataSet &adjustment, int acomId, int mese, int regsId) {
  const Record r = leggiRecord(acomId);
  const int annoDopo = r.anno + 1;
  QList<int> records{acomId};
  FonteAcconto fonte{acomId, r.anno, QVariant()};
  {
    TZqQuery q;
    TMevSql::Load(q, u"QRY_ANRV_ACOM_ANNO_DOPO"_s);
    q.SetParam(u"IACOMID"_s, acomId);
    q.Exec();
    if (q.Next()) {
      const int acomAnnoDopo = q.Value(u"IACOMID"_s).toInt();
      records << acomAnnoDopo;
      if (aliquotaAnnoDopoInVigore(acomAnnoDopo, annoDopo))
        fonte = FonteAcconto{acomAnnoDopo, annoDopo, q.Value(u"FACOMADDIRPEFCOM"_s)};
    }
  }
  const bool differite = Differite(acomId, mese);
  for (int record : records) {
    TZqQuery del;
    TMevSql::Load(del, u"QRY_ANRV_RATE_DEL"_s);
    del.SetParam(u"IACOMID"_s, record);
    del.SetParam(u"DAL"_s, QDate(annoDopo, 1, 1));
    del.SetParam(u"AL"_s, QDate(annoDopo, 12, 31));
    del.Exec();
    if (!differite)
      continue;
    const Rate dove{record, regsId, annoDopo};
    scriviRate(dove, RITV_REG, saldo(adjustment, u"REG"_s), 1, ULTIMO_MESE_RATE);
    scriviRate(dove, RITV_SALDO_COM, saldo(adjustment, u"COM"_s), 1, ULTIMO_MESE_RATE);
    scriviRate(dove, RITV_ACCONTO_COM, acconto(adjustment, fonte), PRIMO_MESE_ACCONTO, ULTIMO_MESE_RATE);
  }
}

} // namespace rateAddizionali

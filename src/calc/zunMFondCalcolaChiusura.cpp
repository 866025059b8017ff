// The closing of a basic-pay variation: the 13th month accrued since the
// previous closing (by days, or by monthly rates when the year's parameter
// says so), the 13th month of the extra hours and the holidays not taken.
#include "MevCExcept.h"
#include "MevCRitenute.h"
#include "MevCTipiNomina.h"
#include "MevCVoci.h"
#include "MevUCalcoli.h"
#include "MevUCalcoliSql.h"
#include "MevUCampi.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZunMOreEccedenti.h"
#include "mevUUtil.h"
#include "zunCCCNL.h"
#include "zunCContesto.h"
#include "zunCCorsaCalcolo.h"
#include "zunCFamiglieCompenso.h"
#include "zunMFondCalcola.h"
#include "zunUCalcoliFond.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace campi;

namespace {

constexpr int COMR_13MA_STIPENDIO = 10011;
constexpr int COMR_13MA_IIS = 10012;
constexpr int COMR_13MA_ORE_ECC = 10014;
constexpr int COMR_FERIE = 10015;
constexpr int COMR_ORE_ECC = 10004;
constexpr int ACCOUNT_PA_DIP = 2; // employee social-security lines
constexpr int ACCOUNT_PA_AMM = 6; // employer social-security lines

const QString kControllaOrari = u"Controllare \"Orari/Riduzioni\" nella pagina \"Altri dati\" dello storico"_s;

// Appends the rows of `source` to `target`, giving the target the source's
// columns (none required) when it is not open yet.
void accoda(TZqClientDataSet &source, TZqClientDataSet &target) {
  if (!target.Active()) {
    target.ClearFieldDefs();
    for (TZqFieldDef def : source.FieldDefs()) {
      def.required = false;
      def.readOnly = false;
      def.calculated = false;
      target.AddFieldDef(def);
    }
    target.CreateDataSet();
  }
  if (!source.Active())
    return;
  for (source.First(); !source.Eof(); source.Next()) {
    target.Append();
    for (int i = 0; i < source.FieldCount(); ++i)
      if (TZqField *to = target.FindField(source.Fields(i)->Def().name))
        to->SetValue(source.Fields(i)->Value());
    target.Post();
  }
}

// `amount` × num / den rounded to cents, with days given to the hundredth.
Currency quota(Currency amount, double days, int den) {
  return amount.mulDiv(std::llround(days * 100.0), qint64(den) * 100, 2);
}

// Removes a filter whatever happens in between.
struct Filtro {
  TZqClientDataSet &ds;
  Filtro(TZqClientDataSet &d, const QString &filter) : ds(d) {
    ds.SetFilter(filter);
    ds.SetFiltered(true);
  }
  ~Filtro() {
    ds.SetFiltered(false);
    ds.SetFilter(QString());
  }
};

void nuovoCampo(TZqClientDataSet &ds, const QString &name, TZqFieldType type, int size = 0) {
  TZqFieldDef def;
  def.name = name;
  def.type = type;
  def.size = size;
  ds.AddFieldDef(def);
}

// The taxables of every line, to give them back after a refusal.
class RigheSalvate {
public:
  explicit RigheSalvate(TZqClientDataSet &lines) : m_lines(lines) {
    for (lines.First(); !lines.Eof(); lines.Next()) {
      QList<QVariant> row;
      for (const QString &n : campi())
        row << lines.FieldByName(n)->Value();
      m_rows << row;
    }
  }
  void Ripristina() {
    m_lines.SetFiltered(false);
    int i = 0;
    for (m_lines.First(); !m_lines.Eof() && i < m_rows.size(); m_lines.Next(), ++i) {
      m_lines.Edit();
      for (int k = 0; k < campi().size(); ++k)
        m_lines.FieldByName(campi()[k])->SetValue(m_rows[i][k]);
      m_lines.Post();
    }
  }

private:
  static const QStringList &campi() {
    static const QStringList names = {u"FVARRIMPONIBILE"_s, u"FVARRIMPONIBILEDIP"_s, u"FVARRIMPONIBILEAMM"_s,
                                      u"LVARRIMPFISSATI"_s};
    return names;
  }
  TZqClientDataSet &m_lines;
  QList<QList<QVariant>> m_rows;
};

bool stessoOrario(double a, double b) {
  return std::fabs(a - b) < 0.005;
}

} // namespace

// ---- the variation's own periods

void TdmZunFondCalcola::CalcGiorniVariazione(TZqClientDataSet &variation, TZqClientDataSet &person) {
  CalcPeriodiVariazione(variation, person, intOpt(variation, u"IVARMGIORNI"_s));
}

void TdmZunFondCalcola::LoadChiusura(TZqClientDataSet &variation, TZqClientDataSet &person, int previousClosing) {
  for (const auto &[name, target] : {std::pair{u"QRY_CHIUSURA_VAPE"_s, xqcVape}, {u"QRY_CHIUSURA_VARD"_s, xqcVard}}) {
    TZqQuery &q = Istruzione(name);
    q.SetParam(u"IACOMID"_s, intOf(person, u"IACOMID"_s));
    q.SetParam(u"MESE_CHIUS_PREC"_s, previousClosing);
    q.SetParam(u"IMESID"_s, intOf(variation, u"IMESID"_s));
    q.SetParam(u"ICOTID"_s, intOf(variation, u"ICOTID"_s));
    target->Close();
    q.OpenInto(*target);
    ResetRequired(*target);
  }
  for (xqcVape->First(); !xqcVape->Eof(); xqcVape->Next())
    TzunCalcolaFond::CalcOrarioEffettivo(*xqcVape, false, true, &person);
  cdsVapeChiusura->Close();
  cdsVardChiusura->Close();
  accoda(*xqcVape, *cdsVapeChiusura);
  accoda(*xqcVard, *cdsVardChiusura);
}

// ---- CCNL amounts

void TdmZunFondCalcola::OpenCCNLComr(int seniority) {
  TZqQuery &q = Istruzione(u"QRY_CCNL_COMR"_s);
  q.SetParam(u"ICCNTID"_s, CCNLCorrente ? CCNLCorrente->GetIdTabella() : 0);
  q.SetParam(u"ICCNVID"_s, CCNLCorrente ? CCNLCorrente->GetIdVersione() : 0);
  q.SetParam(u"IASTIANZIANITA"_s, seniority);
  xqcCCNLInt->Close();
  q.OpenInto(*xqcCCNLInt);
  ResetRequired(*xqcCCNLInt);
}

TZqQueryCollection *TdmZunFondCalcola::GetCCNLCollection() {
  return xqcCCNLInt;
}

namespace {

// The CCNL row of a qualification and item (amount columns), or of an item
// alone (percentage columns of the IVC version).
bool trovaCCNL(TZqClientDataSet &ccnl, int qarId, int item) {
  if (qarId > 0 && ccnl.Locate(u"IQARID;ICOMRID"_s, QVariantList{qarId, item}))
    return true;
  for (ccnl.First(); !ccnl.Eof(); ccnl.Next())
    if (intOpt(ccnl, u"ICOMRID"_s) == item && dblOf(ccnl, u"FCCNAPERC"_s) != 0.0)
      return true;
  return false;
}

Currency importoCCNL(TZqClientDataSet &ccnl, int qarId, int item) {
  return ccnl.Locate(u"IQARID;ICOMRID"_s, QVariantList{qarId, item}) ? curOpt(ccnl, u"FCCNLIMPORTO"_s) : Currency();
}

Currency percentualeCCNL(TZqClientDataSet &ccnl, int qarId, int item, bool times12) {
  return trovaCCNL(ccnl, 0, item) ? TMevCalcola::CalcImportoCCNL(ccnl, qarId, item, times12) : Currency();
}

} // namespace

// The monthly basis of a qualification for the salary or the IIS, scaled to
// the group's working hours when part time.
Currency TdmZunFondCalcola::baseMensile(int qarId, int item, TZqClientDataSet *group) {
  TZqClientDataSet &ccnl = *GetCCNLCollection();
  if (!ccnl.Locate(u"IQARID;ICOMRID"_s, QVariantList{qarId, item}))
    return Currency();
  Currency base = curOpt(ccnl, u"FCCNLIMPORTO"_s).mulDiv(1, 12, 2);
  if (item == COMR_STIPENDIO) {
    base += percentualeCCNL(ccnl, qarId, 10049, false);
    base += importoCCNL(ccnl, qarId, 10053);
    base += importoCCNL(ccnl, qarId, 10055);
    base += percentualeCCNL(ccnl, qarId, COMR_IVC, false);
    base += Anno().CalcEmolumentoUnaTantum(ccnl, qarId);
  }
  if (!group)
    return base;
  const int planned = intOpt(*group, u"IVAPEOREPREVISTE"_s);
  if (!TMevCalcola::IsOrarioParziale(*group, u"VAPE"_s, planned))
    return base;
  if (planned <= 0)
    throw EMevCalcola(kControllaOrari + u"\r\n\r\n"_s + u"Orario intero non impostato (%1)."_s.arg(planned));
  const double minutes = dblOf(*group, u"ORARIO_EFF"_s);
  return base.mulDiv(std::llround(minutes * 100.0), qint64(planned) * 60 * 100, 2);
}

// 13th-month reductions of a period: full days for kind 1, the unpaid share
// for kind 3; returns the days to take away. By days both go off the useful
// days (of the period and of its lines); by month (`byType`) the unpaid share
// is counted apart in `reduced` and on the lines' reduced days.
double TdmZunFondCalcola::riduzioni13ma(TZqClientDataSet &period, TZqClientDataSet *lines, bool byType,
                                        double *reduced) {
  const int periodId = intOpt(period, u"IVAPEID"_s);
  const QString filter =
      hasValue(period, u"IVAPEID"_s) && periodId > 0 ? u"IVAPEID=%1"_s.arg(periodId) : u"IVAPEID IS NULL"_s;
  QList<QPair<int, int>> reductions;
  {
    Filtro f(*cdsVardChiusura, filter);
    for (cdsVardChiusura->First(); !cdsVardChiusura->Eof(); cdsVardChiusura->Next())
      reductions << qMakePair(intOpt(*cdsVardChiusura, u"ITACOID"_s), intOpt(*cdsVardChiusura, u"IVARDGIORNIORE"_s));
  }
  double total = 0;
  for (const auto &[type, days] : reductions) {
    if (!xqcTaco->Locate(u"ITACOID"_s, type))
      continue;
    const int kind = intOpt(*xqcTaco, u"ITRIDID13MA"_s);
    double full = 0, unpaid = 0;
    if (kind == 1)
      full = days;
    else if (kind == 3)
      unpaid = (100.0 - dblOf(*xqcTaco, u"FTACOPERCSTIPENDIO"_s)) * days / 100.0;
    if (!byType) {
      const double r = full + unpaid;
      total += r;
      if (r > 0 && lines)
        TzunCalcolaFond::CalcGiorniUtiliRiduzioni(*xqcTacoRice, *lines, r, type);
      continue;
    }
    total += full;
    if (reduced)
      *reduced += unpaid;
    if ((full > 0 || unpaid > 0) && lines)
      TzunCalcolaFond::CalcGiorniRidotti(*xqcTacoRice, *lines, unpaid, full, type);
  }
  return total;
}

// The periods since the previous closing grouped by qualification and working
// hours (and by month for the monthly rates), each group with its contribution
// lines in cdsRiceChiusura.
void TdmZunFondCalcola::gruppiChiusura(bool byMonth) {
  xqcTacoRice->Close();
  Istruzione(u"QRY_TACORICE_CALC"_s).OpenInto(*xqcTacoRice);
  cdsPeriodiChiusura->Close();
  cdsPeriodiChiusura->ClearFieldDefs();
  for (const char *f : {"GRUPPO", "IQARID", "IVAPEORESERVIZIO", "IVAPEOREPREVISTE", "LVAPECATTEDRA", "IMESID",
                        "ANZIANITA", "IVAPEOREECCEDENTI"})
    nuovoCampo(*cdsPeriodiChiusura, QString::fromLatin1(f), TZqFieldType::Integer);
  for (const char *f :
       {"GIORNI_UTILI", "ORE_PER_FERIE", "GIORNI_PER_FERIE", "GIORNI_VIRTUALI", "ORARIO_EFF", "GIORNI_RIDOTTI"})
    nuovoCampo(*cdsPeriodiChiusura, QString::fromLatin1(f), TZqFieldType::Float);
  cdsPeriodiChiusura->CreateDataSet();
  cdsRiceChiusura->Close();

  int groups = 0;
  for (cdsVapeChiusura->First(); !cdsVapeChiusura->Eof(); cdsVapeChiusura->Next()) {
    TZqClientDataSet &p = *cdsVapeChiusura;
    const int month = byMonth ? intOpt(p, u"IMESID"_s) : 0;
    const int qar = intOpt(p, u"IQARID"_s);
    const double hours = dblOf(p, u"ORARIO_EFF"_s);
    const int planned = intOpt(p, u"IVAPEOREPREVISTE"_s);
    const int chair = intOpt(p, u"LVAPECATTEDRA"_s);
    int group = 0;
    for (cdsPeriodiChiusura->First(); !cdsPeriodiChiusura->Eof() && !group; cdsPeriodiChiusura->Next())
      if (intOpt(*cdsPeriodiChiusura, u"IMESID"_s) == month && intOpt(*cdsPeriodiChiusura, u"IQARID"_s) == qar &&
          stessoOrario(dblOf(*cdsPeriodiChiusura, u"ORARIO_EFF"_s), hours) &&
          intOpt(*cdsPeriodiChiusura, u"IVAPEOREPREVISTE"_s) == planned &&
          intOpt(*cdsPeriodiChiusura, u"LVAPECATTEDRA"_s) == chair)
        group = intOpt(*cdsPeriodiChiusura, u"GRUPPO"_s);
    if (!group) {
      group = ++groups;
      cdsPeriodiChiusura->Append();
      cdsPeriodiChiusura->FieldByName(u"GRUPPO"_s)->SetAsInteger(group);
      cdsPeriodiChiusura->FieldByName(u"IMESID"_s)->SetAsInteger(month);
      cdsPeriodiChiusura->FieldByName(u"IQARID"_s)->SetAsInteger(qar);
      setDbl(*cdsPeriodiChiusura, u"ORARIO_EFF"_s, hours);
      cdsPeriodiChiusura->FieldByName(u"IVAPEOREPREVISTE"_s)->SetAsInteger(planned);
      cdsPeriodiChiusura->FieldByName(u"LVAPECATTEDRA"_s)->SetAsInteger(chair);
      cdsPeriodiChiusura->FieldByName(u"IVAPEORESERVIZIO"_s)->SetAsInteger(intOpt(p, u"IVAPEORESERVIZIO"_s));
      cdsPeriodiChiusura->FieldByName(u"ANZIANITA"_s)->SetAsInteger(intOpt(p, u"ANZIANITA"_s));
      cdsPeriodiChiusura->Post();
      TZqClientDataSet codes;
      TZqQuery &q = Istruzione(u"QRY_CHIUSURA_RICE"_s);
      q.SetParam(u"PA_DIP"_s, ACCOUNT_PA_DIP);
      q.SetParam(u"PA_AMM"_s, ACCOUNT_PA_AMM);
      q.OpenInto(codes);
      for (codes.First(); !codes.Eof(); codes.Next()) {
        codes.Edit();
        codes.FieldByName(u"GRUPPO"_s)->SetAsInteger(group);
        codes.FieldByName(u"IMESID"_s)->SetAsInteger(month);
        codes.FieldByName(u"IQARID"_s)->SetAsInteger(qar);
        setDbl(codes, u"ORARIO_EFF"_s, hours);
        codes.FieldByName(u"IVAPEOREPREVISTE"_s)->SetAsInteger(planned);
        codes.FieldByName(u"LVAPECATTEDRA"_s)->SetAsInteger(chair);
        codes.FieldByName(u"IVAPEORESERVIZIO"_s)->SetAsInteger(intOpt(p, u"IVAPEORESERVIZIO"_s));
        codes.Post();
      }
      accoda(codes, *cdsRiceChiusura);
    }
    const int days = intOpt(p, u"IVAPEGIORNI"_s);
    double full, unpaid = 0;
    {
      Filtro f(*cdsRiceChiusura, u"GRUPPO=%1"_s.arg(group));
      TzunCalcolaFond::AddGiorniUtili(*cdsRiceChiusura, days);
      full = riduzioni13ma(p, cdsRiceChiusura, byMonth, &unpaid);
    }
    ZQ_ASSERT(cdsPeriodiChiusura->Locate(u"GRUPPO"_s, group), u"Gruppo di chiusura mancante (zunMFondCalcola)"_s);
    cdsPeriodiChiusura->Edit();
    setDbl(*cdsPeriodiChiusura, u"GIORNI_VIRTUALI"_s, dblOf(*cdsPeriodiChiusura, u"GIORNI_VIRTUALI"_s) + days);
    setDbl(*cdsPeriodiChiusura, u"GIORNI_UTILI"_s, dblOf(*cdsPeriodiChiusura, u"GIORNI_UTILI"_s) + days - full);
    setDbl(*cdsPeriodiChiusura, u"GIORNI_RIDOTTI"_s, dblOf(*cdsPeriodiChiusura, u"GIORNI_RIDOTTI"_s) + unpaid);
    cdsPeriodiChiusura->FieldByName(u"IVAPEOREECCEDENTI"_s)
        ->SetAsInteger(intOpt(*cdsPeriodiChiusura, u"IVAPEOREECCEDENTI"_s) + intOpt(p, u"IVAPEOREECCEDENTI"_s));
    cdsPeriodiChiusura->Post();
  }
}

// ---- by days

void TdmZunFondCalcola::tredicesimaGiorni(TZqClientDataSet &itemLines, TZqClientDataSet &items, Currency &salaryDue,
                                          Currency &salaryWhole, Currency &iisDue, Currency &iisWhole) {
  gruppiChiusura(false);

  for (const auto &[item, basis] : {std::pair{COMR_13MA_STIPENDIO, COMR_STIPENDIO}, {COMR_13MA_IIS, COMR_IIS}}) {
    Currency due, whole;
    Filtro lf(itemLines, u"ICOMRID=%1"_s.arg(item));
    TzunCalcolaFond::ResetImponibiliRitenute(itemLines, false);
    for (cdsPeriodiChiusura->First(); !cdsPeriodiChiusura->Eof(); cdsPeriodiChiusura->Next()) {
      TZqClientDataSet &g = *cdsPeriodiChiusura;
      const TZqBookmark here = g.GetBookmark();
      const Currency base = baseMensile(intOpt(g, u"IQARID"_s), basis, &g);
      g.GotoBookmark(here);
      if (base.isZero())
        continue;
      const double useful = dblOf(g, u"GIORNI_UTILI"_s);
      if (useful <= 0)
        continue;
      Filtro gf(*cdsRiceChiusura, u"GRUPPO=%1"_s.arg(intOpt(g, u"GRUPPO"_s)));
      for (itemLines.First(); !itemLines.Eof(); itemLines.Next()) {
        if (!CalcPeriodiPartTime(itemLines, *m_chiusura))
          continue;
        if (!cdsRiceChiusura->Locate(u"IRICEID"_s, intOpt(itemLines, u"IRICEID"_s)))
          continue;
        itemLines.Edit();
        setCur(itemLines, u"FVARRIMPONIBILEDIP"_s,
               curOpt(itemLines, u"FVARRIMPONIBILEDIP"_s) +
                   quota(base, dblOf(*cdsRiceChiusura, u"GIORNI_UTILI_DIP"_s), 360));
        setCur(itemLines, u"FVARRIMPONIBILEAMM"_s,
               curOpt(itemLines, u"FVARRIMPONIBILEAMM"_s) +
                   quota(base, dblOf(*cdsRiceChiusura, u"GIORNI_UTILI_AMM"_s), 360));
        itemLines.FieldByName(u"LVARRIMPFISSATI"_s)->SetAsInteger(1);
        itemLines.Post();
      }
      due += quota(base, useful, 360);
      whole += quota(base, dblOf(g, u"GIORNI_VIRTUALI"_s), 360);
    }
    (item == COMR_13MA_STIPENDIO ? salaryDue : iisDue) = due;
    (item == COMR_13MA_STIPENDIO ? salaryWhole : iisWhole) = whole;
  }
  (void)items;
}

Currency TdmZunFondCalcola::CalcChiusuraOreEccedenti(TZqClientDataSet &variation, TZqClientDataSet &items,
                                                     int previousClosing) {
  TZqQuery &q = Istruzione(u"QRY_CHIUSURA_VACR_OE"_s);
  q.SetParam(u"IACOMID"_s, intOf(variation, u"IACOMID"_s));
  q.SetParam(u"IMESID"_s, intOf(variation, u"IMESID"_s));
  q.SetParam(u"MESE_CHIUS_PREC"_s, previousClosing);
  q.SetParam(u"ICOTID"_s, intOf(variation, u"ICOTID"_s));
  Currency total = Currency::fromVariant(Valore(q));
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

// ---- holidays

double TdmZunFondCalcola::CalcImportoFerie(double serviceDays, TZqClientDataSet &person) {
  int yearly = intOpt(person, u"IACOMDENFERIE"_s);
  if (yearly <= 0)
    yearly = 30;
  return TzunCalcola::RoundTo2(serviceDays * yearly / 360.0);
}

double TdmZunFondCalcola::CalcGiorniFerieStorico(TZqClientDataSet &person, TZqClientDataSet &variation,
                                                 int previousClosing) {
  if (previousClosing == 12)
    return 0;
  const int month = intOf(variation, u"IMESID"_s);
  TZqQuery &r = Istruzione(u"QRY_REGS_STORICO_FERIE"_s);
  r.SetParam(u"IACOMID"_s, intOf(person, u"IACOMID"_s));
  r.SetParam(u"COS_STIPENDIO"_s, COS_STIPENDIO);
  r.SetParam(u"IMESID_DAL"_s, previousClosing);
  r.SetParam(u"IMESID_AL"_s, month);
  r.Exec();
  int first = month;
  while (r.Next()) {
    const int m = r.Value(0).toInt();
    if (m != first && m != first - 1)
      break;
    first = m;
  }
  r.Raw().finish();
  const int year = zunAnnoCorrente();
  const QDate from(year, first, 1);
  const QDate to = QDate(year, month, 1).addMonths(1).addDays(-1);
  TZqClientDataSet absences;
  TZqQuery &q = Istruzione(u"QRY_DIS_FERIE"_s);
  q.SetParam(u"IACOMID"_s, intOf(person, u"IACOMID"_s));
  q.SetParam(u"DINIZIO"_s, from);
  q.SetParam(u"DFINE"_s, to);
  q.OpenInto(absences);
  double taken = 0;
  for (absences.First(); !absences.Eof(); absences.Next()) {
    double days = intOpt(absences, u"IFEPDAYFERIE"_s);
    const QDate start = dateOpt(absences, u"DFEPDATAINIZIO"_s);
    const QDate end = dateOpt(absences, u"DFEPDATAFINE"_s);
    if (start.isValid() && start < from)
      days -= start.daysTo(from);
    if (end.isValid() && end > to)
      days -= to.daysTo(end);
    if (days > 0)
      taken += days;
  }
  return TzunCalcola::RoundTo2(taken);
}

void TdmZunFondCalcola::CalcFerie(TZqClientDataSet &variation, TZqClientDataSet &items, bool ask, int previousClosing,
                                  TZqClientDataSet &person, double &days, Currency &amount) {
  (void)items;
  QDate stop;
  {
    TZqQuery &q = Istruzione(u"QRY_PACO"_s);
    q.SetParamIfPresent(u"IANFID"_s, zunAnfIdCorrente());
    stop = TzunCorsaCalcolo::Valore(q, u"DPACONOFERIE"_s).toDate();
  }
  // Per planned hours: the holiday days and the hours they are worth.
  struct Gruppo {
    int planned = 0;
    double days = 0, hours = 0;
  };
  QList<Gruppo> groups;
  double total = 0;
  int seniority = 0, qarId = 0;
  for (cdsVapeChiusura->First(); !cdsVapeChiusura->Eof(); cdsVapeChiusura->Next()) {
    TZqClientDataSet &p = *cdsVapeChiusura;
    double d = intOpt(p, u"IVAPEGIORNI"_s);
    QDate start = dateOpt(p, u"FERIEDAL"_s), end = dateOpt(p, u"FERIEAL"_s);
    if (!start.isValid() || !end.isValid()) {
      start = dateOpt(variation, u"DVARMDAL"_s);
      end = dateOpt(variation, u"DVARMAL"_s);
    }
    if (stop.isValid() && start.isValid()) {
      if (stop <= start)
        d = 0;
      else if (end.isValid() && stop < end)
        d = std::min<double>(d, start.daysTo(stop) + 1);
    }
    const int periodId = intOpt(p, u"IVAPEID"_s);
    QList<int> types;
    {
      Filtro f(*cdsVardChiusura, periodId > 0 ? u"IVAPEID=%1"_s.arg(periodId) : u"IVAPEID IS NULL"_s);
      for (cdsVardChiusura->First(); !cdsVardChiusura->Eof(); cdsVardChiusura->Next())
        if (intOpt(*cdsVardChiusura, u"IVARDGIORNIORE"_s) > 0)
          types << intOpt(*cdsVardChiusura, u"ITACOID"_s);
    }
    if (types.size() > 1)
      throw EMevCalcola(u"Assenze duplicate nel periodo dal %1 al %2."_s.arg(
          dateOpt(p, u"DVAPEDAL"_s).toString(u"dd/MM/yyyy"_s), dateOpt(p, u"DVAPEAL"_s).toString(u"dd/MM/yyyy"_s)));
    if (types.size() == 1 && xqcTaco->Locate(u"ITACOID"_s, types.first())) {
      const int kind = intOpt(*xqcTaco, u"ITRIDIDFERIE"_s);
      if (kind == 1)
        d = 0;
      else if (kind == 3)
        d -= (100.0 - dblOf(*xqcTaco, u"FTACOPERCSTIPENDIO"_s)) * d / 100.0;
    }
    const int planned = intOpt(p, u"IVAPEOREPREVISTE"_s);
    const double h =
        TMevCalcola::IsOrarioParziale(p, u"VAPE"_s, planned) ? dblOf(p, u"ORARIO_EFF"_s) / 60.0 : double(planned);
    auto it = std::find_if(groups.begin(), groups.end(), [planned](const Gruppo &g) { return g.planned == planned; });
    if (it == groups.end()) {
      groups.append(Gruppo{planned});
      it = groups.end() - 1;
    }
    it->days += d;
    it->hours += d * h;
    total += d;
    seniority = intOpt(p, u"ANZIANITA"_s);
    qarId = intOpt(p, u"IQARID"_s);
  }
  double ratio = 0;
  for (const Gruppo &g : groups) {
    if (g.days <= 0)
      continue;
    if (g.planned <= 0)
      throw EMevCalcola(kControllaOrari + u"\r\n\r\n"_s + u"Orario intero non impostato (%1)."_s.arg(g.planned));
    ratio += (g.hours / total) / g.planned;
  }
  if (!xqcCCNLInt->Active())
    OpenCCNLComr(seniority);
  days = CalcImportoFerie(total, person);
  const double taken = CalcGiorniFerieStorico(person, variation, previousClosing);
  days = ask ? ChiediGiorniFerie(days, taken, stop) : std::max(days - taken, 0.0);
  TZqClientDataSet &ccnl = *GetCCNLCollection();
  Currency yearly = importoCCNL(ccnl, qarId, COMR_STIPENDIO) + importoCCNL(ccnl, qarId, COMR_IIS) +
                    percentualeCCNL(ccnl, qarId, 10049, true) + importoCCNL(ccnl, qarId, 10053) * 12 +
                    importoCCNL(ccnl, qarId, 10055) * 12 + percentualeCCNL(ccnl, qarId, COMR_IVC, true);
  // ratio × days × yearly / 360, rounded once.
  amount = Currency::fromDouble(ratio * days * yearly.toDouble() / 360.0).rounded(2);
}

// ---- the closing

void TdmZunFondCalcola::CalcChiusura(TZqClientDataSet &variation, TZqClientDataSet &person, bool ask,
                                     TZqClientDataSet &itemLines, TZqClientDataSet &items) {
  // Every item the closing writes must be there before any of them changes.
  for (int item : {COMR_13MA_STIPENDIO, COMR_13MA_IIS, COMR_13MA_ORE_ECC, COMR_FERIE})
    if (!TMevCalcola::LocateCodice(items, u"ICOMRID"_s, item))
      throw EMevCalcola(u"Manca la voce %1 fra le voci della variazione."_s.arg(item));
  TzunCorsaCalcolo::Passo tr;
  CloseDataSets();
  // The variation as the closing sees it (its part-time flag chooses the INPS line).
  m_chiusura = &variation;
  const int month = intOf(variation, u"IMESID"_s);
  TZqQuery prevQuery;
  const int prev = TzunCalcolaFond::OpenChiusuraPrec(prevQuery, month, intOf(variation, u"IACOMID"_s));
  LoadChiusura(variation, person, prev);
  CalcGiorniVariazione(variation, person);
  accoda(*xqcVape, *cdsVapeChiusura);
  if (xqcVard->Active())
    accoda(*xqcVard, *cdsVardChiusura);
  Istruzione(u"QRY_CHIUSURA_TACO"_s).OpenInto(*(xqcTaco->Close(), xqcTaco));

  QString param;
  {
    TZqQuery &q = Istruzione(u"QRY_PACO"_s);
    q.SetParamIfPresent(u"IANFID"_s, zunAnfIdCorrente());
    param = TzunCorsaCalcolo::Valore(q, u"IPACORATEI13MA"_s).toString();
  }
  // The agreement tables in force in the month closed.
  if (CCNLCorrente)
    CCNLCorrente->SetMeseAnno(month);
  Currency salaryDue, salaryWhole, iisDue, iisWhole, extra;
  double holidayDays = 0;
  Currency holidays;
  // The lines get their 13th-month taxables as the calculation goes: a refusal
  // on the way gives them back as they were.
  RigheSalvate saved(itemLines);
  try {
    if (param.toInt() == 1) {
      tredicesimaRatei(itemLines, items, ask, salaryDue, salaryWhole, iisDue, iisWhole, extra);
    } else {
      OpenCCNLComr(0);
      tredicesimaGiorni(itemLines, items, salaryDue, salaryWhole, iisDue, iisWhole);
      extra = CalcChiusuraOreEccedenti(variation, items, prev);
    }
    const int tno = intOpt(person, u"ITNOID"_s);
    if (tno >= 5 && tno <= 8)
      CalcFerie(variation, items, ask, prev, person, holidayDays, holidays);
  } catch (...) {
    saved.Ripristina();
    throw;
  }

  TzunCalcolaFond::SetImportoVoce(items, COMR_13MA_STIPENDIO, -1, salaryWhole, salaryDue);
  TzunCalcolaFond::SetImportoVoce(items, COMR_13MA_IIS, -1, iisWhole, iisDue);
  TzunCalcolaFond::SetImportoVoce(items, COMR_13MA_ORE_ECC, -1, extra, extra);
  TzunCalcolaFond::SetImportoVoce(items, COMR_FERIE, -1, holidays, holidays);
  items.Edit();
  items.FieldByName(u"FVACRGIORNIFERIE"_s)->SetAsFloat(holidayDays);
  items.Post();

  // A pay-register row recomputed for arrears is no variation: nothing of it is stored.
  const bool isVariation = variation.FindField(u"LVARMCHIUSURA"_s) != nullptr;
  if (isVariation && intOpt(variation, u"LVARMCHIUSURA"_s) != 1) {
    TZqQuery &q = Istruzione(u"QRY_CHIUSURA_VARM_UPD"_s);
    q.SetParam(u"IVARMID"_s, intOf(variation, u"IVARMID"_s));
    q.Exec();
    Scritto(u"QRY_CHIUSURA_VARM_UPD"_s);
  }
  CloseDataSets();
  tr.Commit();
  if (!isVariation)
    return;
  if (variation.State() == TZqDataSetState::Browse)
    variation.Edit();
  variation.FieldByName(u"LVARMCHIUSURA"_s)->SetAsInteger(1);
  variation.Post();
}

// ---- by monthly rates

// An amount of `rates` monthly rates less its reduced days, each worth a
// 365th of the yearly amount.
Currency TdmZunFondCalcola::importoRatei(Currency amount, int rates, double reducedDays) {
  if (amount <= Currency() || reducedDays <= 0)
    return amount;
  Currency yearly;
  if (rates == 12)
    yearly = amount;
  else if (rates >= 2)
    yearly = amount.mulDiv(12, rates, 2);
  else
    yearly = amount * 12;
  return amount - quota(yearly, reducedDays, 365);
}

Currency TdmZunFondCalcola::oreEccedentiRatei() {
  Currency total;
  TZqClientDataSet &r = *cdsRateiTredicesima;
  for (r.First(); !r.Eof(); r.Next()) {
    const int qar = intOpt(r, u"IQARID"_s);
    const double minutes = dblOf(r, u"ORE_ECCEDENTI"_s);
    if (qar <= 0 || minutes <= 0)
      continue;
    const TZqBookmark here = r.GetBookmark();
    OpenCCNLComr(intOpt(r, u"ANZIANITA"_s));
    TZqClientDataSet &ccnl = *GetCCNLCollection();
    const Currency salary = importoCCNL(ccnl, qar, COMR_STIPENDIO).mulDiv(1, 12, 2) +
                            percentualeCCNL(ccnl, qar, 10049, false) + importoCCNL(ccnl, qar, 10053) +
                            importoCCNL(ccnl, qar, 10055) + percentualeCCNL(ccnl, qar, COMR_IVC, false);
    const Currency iis = importoCCNL(ccnl, qar, COMR_IIS).mulDiv(1, 12, 2);
    const Currency hourly = dmZunOreEccedenti()->CalcTariffaOraria(COMR_ORE_ECC, iis, salary);
    r.GotoBookmark(here);
    if (hourly <= Currency())
      continue;
    total += TzunCalcola::CalcImportoOreMinuti(int(std::lround(minutes)), hourly).mulDiv(1, 12, 2);
  }
  return total;
}

void TdmZunFondCalcola::tredicesimaRatei(TZqClientDataSet &itemLines, TZqClientDataSet &items, bool ask,
                                         Currency &salaryDue, Currency &salaryWhole, Currency &iisDue,
                                         Currency &iisWhole, Currency &extra) {
  (void)items;
  gruppiChiusura(true);

  TZqClientDataSet &r = *cdsRateiTredicesima;
  r.Close();
  r.ClearFieldDefs();
  for (const char *f :
       {"PERIODO", "IQARID", "ANZIANITA", "IVAPEOREPREVISTE", "LVAPECATTEDRA", "RATEI", "IMESID", "RATEI_RITENUTE"})
    nuovoCampo(r, QString::fromLatin1(f), TZqFieldType::Integer);
  for (const char *f : {"ORARIO_EFF", "ORARIO_EFF_D", "GIORNI_VIRTUALI", "GIORNI_UTILI", "GIORNI_RIDOTTI",
                        "ORE_ECCEDENTI", "ORE_ECCEDENTI_D", "GIORNI_RIDOTTI_OE"})
    nuovoCampo(r, QString::fromLatin1(f), TZqFieldType::Float);
  nuovoCampo(r, u"SQARDESC"_s, TZqFieldType::String, 30);
  nuovoCampo(r, u"MESI"_s, TZqFieldType::String, 40);
  r.CreateDataSet();
  r.FieldByName(u"ORARIO_EFF"_s)->Def().visible = false;
  r.FieldByName(u"IMESID"_s)->Def().visible = false;

  TZqClientDataSet template_;
  {
    TZqQuery &q = Istruzione(u"QRY_CHIUSURA_RICE_RATEI"_s);
    q.SetParam(u"PA_DIP"_s, ACCOUNT_PA_DIP);
    q.SetParam(u"PA_AMM"_s, ACCOUNT_PA_AMM);
    q.OpenInto(template_);
  }
  cdsRiceRatei->Close();
  cdsRiceRatei->ClearFieldDefs();
  for (TZqFieldDef def : template_.FieldDefs()) {
    def.required = false;
    cdsRiceRatei->AddFieldDef(def);
  }
  cdsRiceRatei->CreateDataSet();
  TZqClientDataSet qualifications;
  Istruzione(u"QRY_QAR"_s, u"SELECT"_s).OpenInto(qualifications);

  struct Gruppo {
    int qar, planned, chair, seniority, extra;
    double hours, useful, virtual_, reduced;
  };
  int counter = 0;
  for (int month = 1; month <= 12; ++month) {
    QList<Gruppo> groups;
    for (cdsPeriodiChiusura->First(); !cdsPeriodiChiusura->Eof(); cdsPeriodiChiusura->Next()) {
      TZqClientDataSet &g = *cdsPeriodiChiusura;
      if (intOpt(g, u"IMESID"_s) != month)
        continue;
      groups.append(Gruppo{intOpt(g, u"IQARID"_s), intOpt(g, u"IVAPEOREPREVISTE"_s), intOpt(g, u"LVAPECATTEDRA"_s),
                           intOpt(g, u"ANZIANITA"_s), intOpt(g, u"IVAPEOREECCEDENTI"_s), dblOf(g, u"ORARIO_EFF"_s),
                           dblOf(g, u"GIORNI_UTILI"_s), dblOf(g, u"GIORNI_VIRTUALI"_s), dblOf(g, u"GIORNI_RIDOTTI"_s)});
    }
    if (groups.isEmpty())
      continue;
    const Gruppo &first = groups.first();
    bool common = true;
    double useful = 0, virtual_ = 0, reduced = 0, hours = 0, extraSum = 0;
    for (const Gruppo &g : groups) {
      common = common && g.qar == first.qar && g.planned == first.planned;
      useful += g.useful;
      virtual_ += g.virtual_;
      reduced += g.reduced;
      hours += g.hours * g.useful;
      extraSum += double(g.extra) * g.useful;
    }
    // A month of one group continues the rate period of the same qualification and hours.
    int period = 0;
    if (groups.size() == 1)
      for (r.First(); !r.Eof(); r.Next())
        if (intOpt(r, u"IQARID"_s) == first.qar && stessoOrario(dblOf(r, u"ORARIO_EFF"_s), first.hours) &&
            intOpt(r, u"IVAPEOREPREVISTE"_s) == first.planned)
          period = intOpt(r, u"PERIODO"_s);
    if (!period) {
      period = ++counter;
      r.Append();
      r.FieldByName(u"PERIODO"_s)->SetAsInteger(period);
      r.FieldByName(u"RATEI"_s)->SetAsInteger(0);
      r.FieldByName(u"RATEI_RITENUTE"_s)->SetAsInteger(0);
      r.Post();
    }
    ZQ_ASSERT(r.Locate(u"PERIODO"_s, period), u"Periodo di ratei mancante (zunMFondCalcola)"_s);
    r.Edit();
    const QString months = r.FieldByName(u"MESI"_s)->AsString();
    r.FieldByName(u"MESI"_s)->SetAsString(months.isEmpty() ? QString::number(month)
                                                           : months + u" "_s + QString::number(month));
    r.FieldByName(u"ANZIANITA"_s)->SetAsInteger(first.seniority);
    if (!common) {
      r.FieldByName(u"IMESID"_s)->SetAsInteger(month);
    } else {
      r.FieldByName(u"IQARID"_s)->SetAsInteger(first.qar);
      if (qualifications.Locate(u"IQARID"_s, first.qar))
        r.FieldByName(u"SQARDESC"_s)->SetAsString(qualifications.FieldByName(u"SQARSDESC"_s)->AsString().left(30));
      r.FieldByName(u"IVAPEOREPREVISTE"_s)->SetAsInteger(first.planned);
      r.FieldByName(u"LVAPECATTEDRA"_s)->SetAsInteger(first.chair);
      const double eff = groups.size() == 1 || useful <= 0 ? first.hours : hours / useful;
      setDbl(r, u"ORARIO_EFF"_s, eff);
      setDbl(r, u"ORARIO_EFF_D"_s, TzunCalcola::RoundTo2(eff / 60.0));
    }
    if (useful > 15) {
      r.FieldByName(u"RATEI"_s)->SetAsInteger(intOpt(r, u"RATEI"_s) + 1);
      setDbl(r, u"GIORNI_UTILI"_s, dblOf(r, u"GIORNI_UTILI"_s) + useful);
      setDbl(r, u"GIORNI_VIRTUALI"_s, dblOf(r, u"GIORNI_VIRTUALI"_s) + virtual_);
      setDbl(r, u"GIORNI_RIDOTTI"_s, dblOf(r, u"GIORNI_RIDOTTI"_s) + reduced);
      if (common) {
        const double extra = groups.size() == 1 ? double(first.extra) : extraSum / useful;
        setDbl(r, u"ORE_ECCEDENTI"_s, dblOf(r, u"ORE_ECCEDENTI"_s) + extra);
        setDbl(r, u"ORE_ECCEDENTI_D"_s, TzunCalcola::RoundTo2(dblOf(r, u"ORE_ECCEDENTI"_s) / 60.0));
        setDbl(r, u"GIORNI_RIDOTTI_OE"_s, dblOf(r, u"GIORNI_RIDOTTI_OE"_s) + reduced);
      }
    }
    r.Post();

    // The months each contribution code counts in the period.
    bool stamped = false;
    for (cdsRiceRatei->First(); !cdsRiceRatei->Eof(); cdsRiceRatei->Next())
      stamped = stamped || intOpt(*cdsRiceRatei, u"PERIODO"_s) == period;
    if (!stamped)
      for (template_.First(); !template_.Eof(); template_.Next()) {
        cdsRiceRatei->Append();
        for (int i = 0; i < template_.FieldCount(); ++i)
          cdsRiceRatei->Fields(i)->SetValue(template_.Fields(i)->Value());
        cdsRiceRatei->FieldByName(u"PERIODO"_s)->SetAsInteger(period);
        cdsRiceRatei->Post();
      }
    bool counted = false;
    for (cdsRiceRatei->First(); !cdsRiceRatei->Eof(); cdsRiceRatei->Next()) {
      if (intOpt(*cdsRiceRatei, u"PERIODO"_s) != period)
        continue;
      const int code = intOpt(*cdsRiceRatei, u"IRICEID"_s);
      double uDip = 0, uAmm = 0, rDip = 0, rAmm = 0;
      for (cdsRiceChiusura->First(); !cdsRiceChiusura->Eof(); cdsRiceChiusura->Next()) {
        if (intOpt(*cdsRiceChiusura, u"IMESID"_s) != month || intOpt(*cdsRiceChiusura, u"IRICEID"_s) != code)
          continue;
        uDip += dblOf(*cdsRiceChiusura, u"GIORNI_UTILI_DIP"_s);
        uAmm += dblOf(*cdsRiceChiusura, u"GIORNI_UTILI_AMM"_s);
        rDip += dblOf(*cdsRiceChiusura, u"GIORNI_RIDOTTI_DIP"_s);
        rAmm += dblOf(*cdsRiceChiusura, u"GIORNI_RIDOTTI_AMM"_s);
      }
      cdsRiceRatei->Edit();
      if (uDip > 15) {
        cdsRiceRatei->FieldByName(u"RATEI_DIP"_s)->SetAsInteger(intOpt(*cdsRiceRatei, u"RATEI_DIP"_s) + 1);
        setDbl(*cdsRiceRatei, u"GIORNI_RIDOTTI_DIP"_s, dblOf(*cdsRiceRatei, u"GIORNI_RIDOTTI_DIP"_s) + rDip);
        counted = true;
      }
      if (uAmm > 15) {
        cdsRiceRatei->FieldByName(u"RATEI_AMM"_s)->SetAsInteger(intOpt(*cdsRiceRatei, u"RATEI_AMM"_s) + 1);
        setDbl(*cdsRiceRatei, u"GIORNI_RIDOTTI_AMM"_s, dblOf(*cdsRiceRatei, u"GIORNI_RIDOTTI_AMM"_s) + rAmm);
        counted = true;
      }
      cdsRiceRatei->Post();
    }
    if (counted || useful > 15) {
      r.Locate(u"PERIODO"_s, period);
      r.Edit();
      r.FieldByName(u"RATEI_RITENUTE"_s)->SetAsInteger(intOpt(r, u"RATEI_RITENUTE"_s) + 1);
      r.Post();
    }
  }
  r.SetIndexFieldNames(u"PERIODO"_s);
  r.First();
  if (ask)
    MostraProspetto13ma(r);

  // The 13th month of the salary and of the IIS, period by period.
  for (const auto &[item, basis] : {std::pair{COMR_13MA_STIPENDIO, COMR_STIPENDIO}, {COMR_13MA_IIS, COMR_IIS}}) {
    Currency due, whole;
    Filtro lf(itemLines, u"ICOMRID=%1"_s.arg(item));
    TzunCalcolaFond::ResetImponibiliRitenute(itemLines, false);
    for (r.First(); !r.Eof(); r.Next()) {
      const int rates = intOpt(r, u"RATEI"_s);
      const int qar = intOpt(r, u"IQARID"_s);
      const int period = intOpt(r, u"PERIODO"_s);
      const TZqBookmark here = r.GetBookmark();
      // The monthly basis of the period: its qualification's, or, in a month whose
      // periods differ, the groups' bases weighted by their days of service.
      Currency monthly, amount;
      double reduced = 0;
      if (qar > 0) {
        if (rates <= 0)
          continue;
        OpenCCNLComr(intOpt(r, u"ANZIANITA"_s));
        monthly = baseMensile(qar, basis, &r);
        amount = monthly.mulDiv(rates, 12, 2);
        reduced = dblOf(r, u"GIORNI_RIDOTTI"_s);
      } else {
        const int month = intOpt(r, u"IMESID"_s);
        const double periodDays = dblOf(r, u"GIORNI_VIRTUALI"_s);
        if (periodDays > 0)
          for (cdsPeriodiChiusura->First(); !cdsPeriodiChiusura->Eof(); cdsPeriodiChiusura->Next()) {
            TZqClientDataSet &g = *cdsPeriodiChiusura;
            if (intOpt(g, u"IMESID"_s) != month)
              continue;
            const TZqBookmark at = g.GetBookmark();
            OpenCCNLComr(intOpt(g, u"ANZIANITA"_s));
            const Currency base = baseMensile(intOpt(g, u"IQARID"_s), basis, &g);
            g.GotoBookmark(at);
            monthly += quota(base, dblOf(g, u"GIORNI_VIRTUALI"_s) / periodDays, 1);
            reduced += dblOf(g, u"GIORNI_RIDOTTI"_s);
          }
        amount = rates == 1 ? monthly.mulDiv(1, 12, 2) : Currency();
      }
      r.GotoBookmark(here);
      due += importoRatei(amount, rates, reduced);
      int most = 0;
      for (itemLines.First(); !itemLines.Eof(); itemLines.Next()) {
        if (!CalcPeriodiPartTime(itemLines, *m_chiusura))
          continue;
        const int code = intOpt(itemLines, u"IRICEID"_s);
        bool found = false;
        for (cdsRiceRatei->First(); !cdsRiceRatei->Eof(); cdsRiceRatei->Next())
          if (intOpt(*cdsRiceRatei, u"PERIODO"_s) == period && intOpt(*cdsRiceRatei, u"IRICEID"_s) == code) {
            found = true;
            break;
          }
        if (!found)
          continue;
        const int dip = intOpt(*cdsRiceRatei, u"RATEI_DIP"_s);
        const int amm = intOpt(*cdsRiceRatei, u"RATEI_AMM"_s);
        most = std::max({most, dip, amm});
        itemLines.Edit();
        setCur(itemLines, u"FVARRIMPONIBILEDIP"_s,
               curOpt(itemLines, u"FVARRIMPONIBILEDIP"_s) +
                   importoRatei(monthly.mulDiv(dip, 12, 2), dip, dblOf(*cdsRiceRatei, u"GIORNI_RIDOTTI_DIP"_s)));
        setCur(itemLines, u"FVARRIMPONIBILEAMM"_s,
               curOpt(itemLines, u"FVARRIMPONIBILEAMM"_s) +
                   importoRatei(monthly.mulDiv(amm, 12, 2), amm, dblOf(*cdsRiceRatei, u"GIORNI_RIDOTTI_AMM"_s)));
        itemLines.FieldByName(u"LVARRIMPFISSATI"_s)->SetAsInteger(1);
        itemLines.Post();
      }
      whole += monthly.mulDiv(most, 12, 2);
      r.GotoBookmark(here);
    }
    (item == COMR_13MA_STIPENDIO ? salaryDue : iisDue) = due;
    (item == COMR_13MA_STIPENDIO ? salaryWhole : iisWhole) = whole;
  }
  extra = oreEccedentiRatei();
}

// The payslip record and the rules that place the engine's rows on its lines.
#include "MevCExcept.h"
#include "MevUCalcolaEnpals.h"
#include "MevUCalcoli.h"
#include "ZqDataSet.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "zunMAccCalcola.h"
#include "zunMCedolini.h"
#include "zunUCalcoli.h"

#include <QLocale>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRigheVoci = 24;
constexpr int kRighePA = 10;
constexpr int kRigheIrpef = 3;
constexpr int kRigheFisc = 6;

QString nn(int line) {
  return QString::asprintf("%02d", line);
}

Currency cur(TZqClientDataSet &ds, const QString &name) {
  TZqField *f = ds.FindField(name);
  return f ? f->AsCurrency() : Currency();
}
int intv(TZqClientDataSet &ds, const QString &name) {
  TZqField *f = ds.FindField(name);
  return f ? f->AsInteger() : 0;
}
double dbl(TZqClientDataSet &ds, const QString &name) {
  TZqField *f = ds.FindField(name);
  return f ? f->AsFloat() : 0.0;
}

// A rate as the payslip prints it: three decimals, the Italian decimal comma.
QString percentuale(double rate) {
  return QString::asprintf("%6.3f", rate).replace(QLatin1Char('.'), QLatin1Char(','));
}

// The code of an item line: the item's own code as the office knows it.
QString codiceVoce(TZqClientDataSet &items) {
  for (const QString &n : {u"IVACRUSERCODE"_s, u"ICOMRUSERCODE"_s, u"ICOMRID"_s})
    if (TZqField *f = items.FindField(n); f && !f->IsNull() && f->AsInteger() != 0)
      return QString::number(f->AsInteger()).left(5);
  return QString();
}

} // namespace

void TdmZunCedolini::DefineCedolino(TZqClientDataSet &ds) {
  using T = TZqFieldType;
  ds.Close();
  ds.ClearFieldDefs();
  auto add = [&ds](const QString &n, T t, int size = 0) { ds.AddFieldDef(n, t, size); };
  auto addLabel = [&ds](const QString &n, int size, const QString &label) {
    TZqFieldDef d;
    d.name = n;
    d.type = TZqFieldType::String;
    d.size = size;
    d.displayLabel = label;
    ds.AddFieldDef(d);
  };
  add(u"IACOMID"_s, T::Integer);
  add(u"Es_Fin"_s, T::String, 4);
  add(u"SMESLDESC"_s, T::String, 50);
  add(u"Tipo_Liquidazione"_s, T::String, 50);
  add(u"N_Ordine"_s, T::Integer);
  addLabel(u"SSEDNOMCODICEFISC"_s, 20, u"Codice_Fiscale_Istituto"_s);
  addLabel(u"SSEDNOMLDESC"_s, 240, u"Descrizione_Istituto"_s);
  add(u"Conto"_s, T::String, 121); // expense kind (60), a space, account (60)
  add(u"SCOTLDESC"_s, T::String, 120);
  add(u"DACOMINIRAPP"_s, T::Date);
  add(u"DACOMFINERAPP"_s, T::Date);
  add(u"FACOMALIQUOTAMAX"_s, T::Float);
  add(u"FACOMALIQUOTAMED"_s, T::Float);
  add(u"SANACAGCODE"_s, T::String, 10);
  add(u"SANACODFISCALE"_s, T::String, 20);
  add(u"SANANOME"_s, T::String, 60);
  add(u"SANACOGNOME"_s, T::String, 60);
  add(u"DANANASCITA"_s, T::Date);
  add(u"ICALZELMOCODE"_s, T::Integer);
  add(u"SCALLDESC"_s, T::String, 75);
  add(u"SCALSDESC"_s, T::String, 20);
  add(u"COM_NAS_SCOMDESC"_s, T::String, 128);
  add(u"ITNOZELMOCODE"_s, T::Integer);
  add(u"STNOLDESC"_s, T::String, 60);
  add(u"STNOSDESC"_s, T::String, 20);
  add(u"IQARZELMOCODE"_s, T::Integer);
  add(u"SQARLDESC"_s, T::String, 50);
  add(u"SQARSDESC"_s, T::String, 20);
  add(u"SREGDESC"_s, T::String, 128);
  add(u"SCAPVALUE"_s, T::String, 5);
  add(u"SPROSIGLA"_s, T::String, 10);
  add(u"SCOMDESC"_s, T::String, 128);
  add(u"SABTINDIRIZZO"_s, T::String, 80);
  for (int i = 1; i <= kRigheVoci; ++i)
    add(u"Cod_"_s + nn(i), T::String, 5);
  for (int i = 1; i <= kRigheVoci; ++i)
    add(u"Descrizione_"_s + nn(i), T::String, 80);
  for (int i = 1; i <= kRigheVoci; ++i)
    add(u"Competenze_"_s + nn(i), T::Currency);
  for (int i = 1; i <= kRigheVoci; ++i)
    add(u"Trattenute_"_s + nn(i), T::Currency);
  for (int i = 1; i <= kRighePA; ++i)
    add(u"DescrizionePA_"_s + nn(i), T::String, 50);
  for (int i = 1; i <= kRighePA; ++i)
    add(u"ImponibilePA_"_s + nn(i), T::Currency);
  for (int i = 1; i <= kRighePA; ++i)
    add(u"AliquotaPA_"_s + nn(i), T::String, 20);
  for (int i = 1; i <= kRighePA; ++i)
    add(u"RitenutaPA_"_s + nn(i), T::Currency);
  add(u"TotaleLordo"_s, T::Currency);
  add(u"TotaleRitenutePA"_s, T::Currency);
  for (int i = 1; i <= kRigheFisc; ++i)
    add(u"DescrizioneFisc_"_s + nn(i), T::String, 50);
  for (int i = 1; i <= kRigheFisc; ++i)
    add(u"ImponibileFisc_"_s + nn(i), T::Currency);
  for (int i = 1; i <= kRigheFisc; ++i)
    add(u"AliquotaFisc_"_s + nn(i), T::Float);
  for (int i = 1; i <= kRigheFisc; ++i)
    add(u"RitenutaFisc_"_s + nn(i), T::Currency);
  add(u"TotaleRitIRPEF"_s, T::Currency);
  add(u"TotaleRitenute"_s, T::Currency);
  add(u"TotaleNetto"_s, T::Currency);
  add(u"Note"_s, T::Memo);
  add(u"Detrazioni"_s, T::Float);
  add(u"RitenutaFiscLorda_01"_s, T::Float);
  add(u"Detraz_Lav_Dip"_s, T::Float);
  add(u"Detraz_Coniuge_Carico"_s, T::Float);
  add(u"Detraz_N_Figli"_s, T::Integer);
  add(u"Detraz_Figli_Carico"_s, T::Float);
  add(u"Detraz_N_Altri"_s, T::Integer);
  add(u"Detraz_Altri_Carico"_s, T::Float);
  add(u"Deduzione"_s, T::Float);
  for (int i = 1; i <= 7; ++i)
    add(u"Assenza_Rid_"_s + nn(i), T::String, 10);
  for (int i = 1; i <= 7; ++i)
    add(u"Assenza_GG_"_s + nn(i), T::Integer);
  add(u"Sciopero_GG"_s, T::Integer);
  add(u"Sciopero_HH"_s, T::Integer);
  add(u"GiorniLiquidati"_s, T::Integer);
  add(u"SettimaneINPS_OI"_s, T::Integer);
  add(u"GiorniINPS_OI"_s, T::Integer);
  add(u"SettimaneINPS_PT"_s, T::Integer);
  add(u"GiorniINPS_PT"_s, T::Integer);
  add(u"OreINPS_PT"_s, T::Float);
  add(u"Dal"_s, T::Integer);
  add(u"Al"_s, T::Integer);
  add(u"Anzianita"_s, T::Integer);
  add(u"Ore"_s, T::Float);
  add(u"O_E"_s, T::Float);
  add(u"PartTime"_s, T::Boolean);
  for (int i = 1; i <= 6; ++i)
    add(u"Stipendio_"_s + nn(i), T::Float);
  add(u"Cattedra"_s, T::String, 1);
  add(u"Simulazione"_s, T::Boolean);
  add(u"GiorniTFR"_s, T::Integer);
  add(u"CoordBanca"_s, T::String, 255);
  add(u"CoordCC"_s, T::String, 40);
  add(u"Conguaglio"_s, T::Float);
  add(u"ConguaglioIRPEF"_s, T::Float);
  add(u"ConguaglioAddCom"_s, T::Float);
  add(u"ConguaglioAddReg"_s, T::Float);
  add(u"ConguaglioAddPro"_s, T::Float);
  for (int i = 1; i <= kRighePA; ++i)
    add(u"ImpModPA_"_s + nn(i), T::String, 15);
  add(u"DeduzioniOneriFamiliari"_s, T::Float);
  add(u"ConguaglioCrediti"_s, T::Float);
  add(u"NR_LUL"_s, T::Integer);
  add(u"ORA_STAMPA"_s, T::DateTime);
  add(u"INAIL_NUMERO_AUT"_s, T::String, 20);
  add(u"INAIL_DATA_AUT"_s, T::Date);
  add(u"INAIL_SEDE_AUT"_s, T::String, 10);
  add(u"INAIL_PAT"_s, T::String, 20);
  add(u"INPS_POS"_s, T::String, 20);
  ds.CreateDataSet();
}

void TdmZunCedolini::setCed(const QString &field, const QVariant &value) {
  cdsCedolino->FieldByName(field)->SetValue(value);
}
void TdmZunCedolini::setCedCur(const QString &field, Currency value) {
  cdsCedolino->FieldByName(field)->SetAsCurrency(value);
}
Currency TdmZunCedolini::cedCur(const QString &field) {
  return cdsCedolino->FieldByName(field)->AsCurrency();
}

// ---- item lines

QString TdmZunCedolini::GetDescVoce(int item) {
  if (cdsVadr->Active() && cdsVadr->FindField(u"ICOMRID"_s)) {
    const QVariant d = cdsVadr->Lookup(u"ICOMRID"_s, {item}, u"SVADRLDESC"_s);
    if (!d.isNull())
      return d.toString();
  }
  TZqQuery &q = Appoggio();
  TZunUtil::LoadSql(u"QRY_COMR"_s, q);
  q.SetParam(u"ICOMRID"_s, item);
  q.Exec();
  return q.Next() ? q.Value(u"SCOMRLDESC"_s).toString() : QString();
}

static void checkVoce(int line) {
  if (line > kRigheVoci)
    throw EMevCalcola(u"Il cedolino ha più di %1 righe di voci"_s.arg(kRigheVoci));
}

void TdmZunCedolini::AddCompetenze(TZqClientDataSet &items, int &line) {
  for (items.First(); !items.Eof(); items.Next()) {
    const Currency gross = cur(items, u"FVACRLORDO"_s);
    if (gross.isZero())
      continue;
    checkVoce(line);
    QString text = GetDescVoce(intv(items, u"ICOMRID"_s));
    const int minutes = intv(items, u"IVACRORE"_s);
    const double holidays = dbl(items, u"FVACRGIORNIFERIE"_s);
    if (minutes >= 1) {
      text += u" "_s + TZunUtil::FormatMinutes(minutes);
    } else if (holidays > 0) {
      text += u" (giorni: "_s + QLocale::system().toString(holidays, 'f', 2) + u")"_s;
    } else if (TZqField *cot = cdsParametri->FindField(u"ICOTID"_s);
               cot && TzunCalcola::IsVoceGruppoIIS(cot->AsInteger())) {
      if (TZqField *f = items.FindField(u"DVACRRIFDAL"_s); f && !f->IsNull())
        text += u" ("_s + QLocale(QLocale::Italian).toString(f->AsDate(), u"MMM-yyyy"_s) + u")"_s;
    }
    setCed(u"Cod_"_s + nn(line), codiceVoce(items));
    setCed(u"Descrizione_"_s + nn(line), text);
    setCedCur(u"Competenze_"_s + nn(line), gross);
    ++line;
  }
}

void TdmZunCedolini::AddTrattenute(TZqClientDataSet &items, int &line) {
  for (items.First(); !items.Eof(); items.Next()) {
    const Currency gross = cur(items, u"FVACRLORDO"_s);
    const int item = intv(items, u"ICOMRID"_s);
    const bool negativeAllowed = item == 10069 || item == 11069 || item == 10078;
    if (!(gross > Currency() || (gross < Currency() && negativeAllowed)))
      continue;
    checkVoce(line);
    setCed(u"Cod_"_s + nn(line), codiceVoce(items));
    setCed(u"Descrizione_"_s + nn(line), GetDescVoce(item));
    const int sign = intv(items, u"LCOMRTRATTENUTA"_s);
    if (sign == 1)
      setCedCur(u"Trattenute_"_s + nn(line), gross);
    else if (sign == -1 && gross > Currency())
      // An amount the payment adds to the net (the income credit, the tax-wedge
      // cut) is paid to the person, not a negative withholding: it never lowers
      // "Totale ritenute".
      setCedCur(u"Competenze_"_s + nn(line), gross);
    else if (sign == -1)
      setCedCur(u"Trattenute_"_s + nn(line), -gross);
    ++line;
  }
}

void TdmZunCedolini::AddVoci(TZqClientDataSet &items, int &line) {
  items.SetFilter(u"LCOMRTRATTENUTA=0 OR LCOMRTRATTENUTA IS NULL"_s);
  items.SetFiltered(true);
  struct Unfilter {
    TZqClientDataSet &ds;
    ~Unfilter() {
      ds.SetFiltered(false);
      ds.SetFilter(QString());
    }
  } unfilter{items};
  AddCompetenze(items, line);
  items.SetFilter(u"LCOMRTRATTENUTA<>0"_s);
  AddTrattenute(items, line);
}

void TdmZunCedolini::AddRitenuteVarie(TZqClientDataSet &rows, int &line) {
  for (rows.First(); !rows.Eof(); rows.Next()) {
    const Currency amount = cur(rows, u"FRERVRITENUTA"_s);
    if (!(amount > Currency()))
      continue;
    checkVoce(line);
    QString text = rows.FindField(u"SRITVLDESC"_s) ? rows.FieldByName(u"SRITVLDESC"_s)->AsString() : QString();
    const double rate = dbl(rows, u"FRERVALIQUOTA"_s);
    if (rate > 0)
      text += u" ("_s + percentuale(rate) + u" %)"_s;
    setCed(u"Descrizione_"_s + nn(line), text);
    setCedCur(u"Trattenute_"_s + nn(line), amount);
    ++line;
  }
}

// ---- social-security and tax lines

void TdmZunCedolini::AddRitenutePrevidenziali(TZqClientDataSet &rows, TZqClientDataSet *manual, bool fondamentale,
                                              int &line) {
  for (rows.First(); !rows.Eof(); rows.Next()) {
    if (intv(rows, u"ITVCOCODDIP"_s) != 2)
      continue;
    const Currency withheld = cur(rows, u"FVARRRITDIP"_s);
    if (!fondamentale && !(withheld > Currency()))
      continue;
    if (line > kRighePA)
      throw EMevCalcola(u"Il cedolino ha più di %1 ritenute previdenziali"_s.arg(kRighePA));
    QString text = rows.FieldByName(u"SRICELDESC"_s)->AsString();
    if (m_gestioneSeparata && intv(rows, u"IRICEID"_s) == 3)
      text = u"INPS Gestione Separata"_s;
    if (intv(rows, u"IRICEID"_s) == 3 && rows.FindField(u"FVARRRECUPERO"_s)) {
      const Currency recovery = cur(rows, u"FVARRRECUPERO"_s);
      if (recovery > Currency())
        text += u" (recupero "_s + QLocale(QLocale::Italian).toString(recovery.toDouble() / 3.0, 'f', 2) + u")"_s;
    }
    setCed(u"DescrizionePA_"_s + nn(line), text);
    setCedCur(u"ImponibilePA_"_s + nn(line), cur(rows, u"FVARRIMPONIBILEDIP"_s));
    const double rate = dbl(rows, u"FVARRALIQUOTADIP"_s);
    if (fondamentale)
      setCed(u"AliquotaPA_"_s + nn(line), TZunUtil::FormatRapporto(rate, dbl(rows, u"FVARRPERCIMPDIP"_s)));
    else
      setCed(u"AliquotaPA_"_s + nn(line), rate > 0 ? percentuale(rate) : QString());
    setCedCur(u"RitenutaPA_"_s + nn(line), withheld);
    if (manual && intv(rows, u"LVARRMODMANUALE"_s) == 1 && manual->Active() &&
        TMevCalcola::LocateCodice(*manual, u"IRICEID"_s, intv(rows, u"IRICEID"_s))) {
      const Currency base = cur(*manual, u"FVARRIMPONIBILEDIP"_s);
      setCed(u"ImpModPA_"_s + nn(line), u"(su %1)"_s.arg(QLocale(QLocale::Italian).toString(base.toDouble(), 'f', 2)));
    }
    ++line;
  }
}

void TdmZunCedolini::SetRigaFiscale(int line, TZqClientDataSet &row, TZqClientDataSet *deductions) {
  const int code = intv(row, u"IRICEID"_s);
  const Currency withheld = cur(row, u"FVARRRITDIP"_s);
  if (code == 18 && withheld.isZero())
    return;
  setCed(u"DescrizioneFisc_"_s + nn(line), row.FieldByName(u"SRICELDESC"_s)->AsString());
  Currency taxable = cur(row, u"FVARRIMPONIBILEDIP"_s);
  if (code == 7 && deductions && deductions->Active() && !deductions->IsEmpty())
    taxable = TMevCalcola::CalcDifferenzaPositiva(cur(*deductions, u"FADETIMPDEDUZIONE1"_s), taxable);
  setCedCur(u"ImponibileFisc_"_s + nn(line), taxable);
  setCed(u"AliquotaFisc_"_s + nn(line), dbl(row, u"FVARRALIQUOTADIP"_s));
  if (code == 7) {
    if (line == 1)
      setCed(u"RitenutaFiscLorda_01"_s, withheld.toDouble());
    setCedCur(u"RitenutaFisc_"_s + nn(line),
              TMevCalcola::CalcDifferenzaPositiva(cur(row, u"FVARRDETRAZIONI"_s), withheld));
  } else {
    setCedCur(u"RitenutaFisc_"_s + nn(line), withheld);
  }
}

void TdmZunCedolini::AddRitenuteIrpef(TZqClientDataSet &rows, TZqClientDataSet *deductions, int &line) {
  for (rows.First(); !rows.Eof(); rows.Next()) {
    if (!TzunCalcola::IsRitenutaIrpef(rows))
      continue;
    // A kind the payment does not use (no taxable, nothing withheld) takes no line.
    if (cur(rows, u"FVARRRITDIP"_s).isZero() && cur(rows, u"FVARRIMPONIBILEDIP"_s).isZero())
      continue;
    // Lines 04..06 belong to the surcharges: a fourth IRPEF kind would be
    // overwritten by one of them and counted twice in the totals.
    if (line > kRigheIrpef)
      throw EMevCalcola(u"Il cedolino ha più di %1 ritenute IRPEF"_s.arg(kRigheIrpef));
    setCedCur(u"TotaleRitIRPEF"_s,
              cedCur(u"TotaleRitIRPEF"_s) +
                  TMevCalcola::CalcDifferenzaPositiva(cur(rows, u"FVARRDETRAZIONI"_s), cur(rows, u"FVARRRITDIP"_s)));
    SetRigaFiscale(line, rows, deductions);
    ++line;
  }
}

void TdmZunCedolini::AddAddizionali(TZqClientDataSet &rows, int &line) {
  for (rows.First(); !rows.Eof(); rows.Next()) {
    if (!TMevCalcola::IsAddizionale(rows) || !(cur(rows, u"FVARRRITDIP"_s) > Currency()))
      continue;
    if (line > kRigheFisc)
      throw EMevCalcola(u"Il cedolino ha più di %1 addizionali"_s.arg(kRigheFisc - kRigheIrpef));
    SetRigaFiscale(line, rows, nullptr);
    ++line;
  }
}

// ---- totals and blocks

Currency TdmZunCedolini::GetTotaleTrattenute() {
  Currency total;
  for (int i = 1; i <= kRigheVoci; ++i)
    total += cedCur(u"Trattenute_"_s + nn(i));
  return total;
}

void TdmZunCedolini::SetConguaglio(TZqClientDataSet *adjustment) {
  if (!adjustment || !adjustment->Active() || adjustment->IsEmpty()) {
    setCed(u"Conguaglio"_s, 0.0);
    return;
  }
  adjustment->First();
  setCed(u"Conguaglio"_s, TzunCalcola::GetTotaleConguaglio(*adjustment).toDouble());
  setCed(u"ConguaglioIRPEF"_s, cur(*adjustment, u"FCONGUAGLIO"_s).toDouble());
  setCed(u"ConguaglioCrediti"_s,
         (cur(*adjustment, u"FCONGCREFAMNUM"_s) + cur(*adjustment, u"FCONGCRECANONE"_s)).toDouble());
  setCed(u"ConguaglioAddCom"_s, cur(*adjustment, u"FCONGUAGLIOADDCOM"_s).toDouble());
  setCed(u"ConguaglioAddReg"_s, cur(*adjustment, u"FCONGUAGLIOADDREG"_s).toDouble());
  setCed(u"ConguaglioAddPro"_s, cur(*adjustment, u"FCONGUAGLIOADDPRO"_s).toDouble());
}

void TdmZunCedolini::SetDetrazioni(TZqClientDataSet &deductions, int children) {
  if (!deductions.Active() || deductions.IsEmpty())
    return;
  deductions.First();
  const Currency lav = cur(deductions, u"FADETIMPLAVDIP"_s), con = cur(deductions, u"FADETIMPCONCAR"_s),
                 fig = cur(deductions, u"FADETIMPFIGLICAR"_s), alt = cur(deductions, u"FADETIMPALTRICAR"_s);
  setCed(u"Detraz_Lav_Dip"_s, lav.toDouble());
  setCed(u"Detraz_Coniuge_Carico"_s, con.toDouble());
  setCed(u"Detraz_Figli_Carico"_s, fig.toDouble());
  setCed(u"Detraz_Altri_Carico"_s, alt.toDouble());
  setCed(u"Detrazioni"_s, (lav + con + fig + alt).toDouble());
  setCed(u"DeduzioniOneriFamiliari"_s, cur(deductions, u"FADETDEDFAMILY"_s).toDouble());
  setCed(u"Detraz_N_Altri"_s, intv(deductions, u"IADETALTRI"_s));
  setCed(u"Deduzione"_s, cur(deductions, u"FADETIMPDEDUZIONE1"_s).toDouble());
  setCed(u"Detraz_N_Figli"_s, children);
}

void TdmZunCedolini::SetPosizioniEnti() {
  TZqQuery &q = Appoggio();
  q.SetSQL(u"SELECT SPACOPOSINAIL, SPACOMATRAZIENDA FROM TPACO_PARCOMPENSI WHERE IANFID = :IANFID"_s);
  q.SetParam(u"IANFID"_s, AnnoFinanziarioCorrente->Id());
  q.Exec();
  if (q.Next()) {
    setCed(u"INAIL_PAT"_s, q.Value(0));
    setCed(u"INPS_POS"_s, q.Value(1));
  }
}

// ---- the payslip of each kind

void TdmZunCedolini::BuildCedolinoAcc(TZqClientDataSet &row) {
  Q_UNUSED(row);
  TdmZunAccCalcola &acc = *dmZunAccCalcola;
  acc.BuildCedolino(*cdsAppoggio, *m_person);
  TZqClientDataSet &regs = *acc.cdsCedRegs;
  int line = 1;
  AddCompetenze(*acc.xqcCedVacr, line);
  for (acc.xqcCedAcco->First(); !acc.xqcCedAcco->Eof(); acc.xqcCedAcco->Next()) {
    const Currency amount = cur(*acc.xqcCedAcco, u"FVACRLORDO"_s);
    if (!(amount > Currency()))
      continue;
    checkVoce(line);
    const int item = intv(*acc.xqcCedAcco, u"ICOMRID"_s);
    setCed(u"Cod_"_s + nn(line), codiceVoce(*acc.xqcCedAcco));
    setCed(u"Descrizione_"_s + nn(line), GetDescVoce(item));
    setCedCur(u"Trattenute_"_s + nn(line), amount);
    ++line;
  }
  ++line; // one line left empty before the projects
  bool first = true;
  for (acc.xqcCedVpro->First(); !acc.xqcCedVpro->Eof(); acc.xqcCedVpro->Next()) {
    const QString code = acc.xqcCedVpro->FieldByName(u"SVPROCOD"_s)->AsString();
    if (code.isEmpty())
      continue;
    if (first) {
      if (line > kRigheVoci)
        break;
      setCed(u"Descrizione_"_s + nn(line++), u"Progetti:"_s);
      first = false;
    }
    if (line > kRigheVoci)
      break;
    setCed(u"Cod_"_s + nn(line), code);
    setCed(u"Descrizione_"_s + nn(line), acc.xqcCedVpro->FieldByName(u"SVPRODESCS"_s)->AsString());
    ++line;
  }
  int pa = 1, fisc = 1, add = 4;
  AddRitenutePrevidenziali(*acc.cdsCedVarr, nullptr, false, pa);
  AddRitenuteIrpef(*acc.cdsCedVarr, nullptr, fisc);
  AddAddizionali(*acc.cdsCedVarr, add);
  const Currency advances = cur(regs, u"FREGSTOTACCONTI"_s);
  setCedCur(u"TotaleNetto"_s, cur(regs, u"FREGSTOTALENETTO"_s) - advances);
  setCedCur(u"TotaleLordo"_s, cur(regs, u"FREGSTOTALELORDO"_s));
  setCedCur(u"TotaleRitenutePA"_s, cur(regs, u"FREGSTOTRITPADIP"_s));
  setCedCur(u"TotaleRitenute"_s, advances + cedCur(u"TotaleRitenutePA"_s) + cedCur(u"TotaleRitIRPEF"_s) +
                                     cedCur(u"RitenutaFisc_04"_s) + cedCur(u"RitenutaFisc_05"_s) +
                                     cedCur(u"RitenutaFisc_06"_s));
  QString enpals;
  if (acc.xqcCedENPV->Active())
    TMevCalcolaEnpals::GetDescContributi(*acc.xqcCedENPV, enpals);
  QString note = enpals.isEmpty() ? QString() : enpals + u"\r\n"_s;
  note += regs.FieldByName(u"BREGSNOTE"_s)->AsString();
  setCed(u"Note"_s, note);
  SetPosizioniEnti();
}

void TdmZunCedolini::BuildCedolinoFond(TZqClientDataSet &row) {
  TzunCedolinoFond &fond = *CalcoloFondAttivo();
  fond.BuildCedolino(row, *cdsAppoggio);
  // The salary data of the month: seniority, hours, chair and the salary items 10001..10006.
  {
    const int acomId = row.FieldByName(u"IACOMID"_s)->AsInteger();
    const int month = cdsParametri->FieldByName(u"IMESID"_s)->AsInteger();
    TZqClientDataSet asti, astr;
    TzunCalcola::OpenAstiCalc(asti, acomId, month);
    if (!asti.IsEmpty()) {
      asti.First();
      setCed(u"Anzianita"_s, intv(asti, u"IASTIANZIANITA"_s));
      setCed(u"Ore"_s, intv(asti, u"IASTIORESERVIZIO"_s) / 60.0);
      setCed(u"O_E"_s, intv(asti, u"IASTIOREECCEDENTI"_s) / 60.0);
      if (intv(asti, u"LASTICATTEDRA"_s) == 1)
        setCed(u"Cattedra"_s, u"C"_s);
      setCed(u"PartTime"_s, intv(asti, u"LASTIPARTTIME"_s) == 1);
      TzunCalcola::OpenAstiMese(astr, acomId, 10001, month);
      for (int i = 1; i <= 6; ++i)
        setCed(u"Stipendio_"_s + nn(i), TMevCalcola::LocateCodice(astr, u"ICOMRID"_s, 10000 + i)
                                            ? cur(astr, u"FASTRIMPORTO"_s).toDouble()
                                            : 0.0);
    }
  }
  TZqClientDataSet &regs = *fond.Registrazione();
  TZqClientDataSet &items = *fond.Voci();
  int line = 1;
  AddVoci(items, line);
  if (TZqClientDataSet *other = fond.RitenuteVarie())
    AddRitenuteVarie(*other, line);
  int pa = 1, fisc = 1, add = 4;
  TZqClientDataSet &lines = *fond.Ritenute();
  AddRitenutePrevidenziali(*fond.RitenuteAliquota(), &lines, true, pa);
  AddRitenuteIrpef(lines, fond.Detrazioni(), fisc);
  AddAddizionali(lines, add);
  if (TMevCalcola::LocateCodice(lines, u"IRICEID"_s, 7))
    setCed(u"Detrazioni"_s, cur(lines, u"FVARRDETRAZIONI"_s).toDouble());
  setCedCur(u"TotaleNetto"_s, cur(regs, u"FREGSTOTALENETTO"_s));
  setCedCur(u"TotaleLordo"_s, cur(regs, u"FREGSTOTALELORDO"_s));
  setCedCur(u"TotaleRitenutePA"_s, cur(regs, u"FREGSTOTRITPADIP"_s));
  SetConguaglio(fond.Conguaglio());
  setCedCur(u"TotaleRitenute"_s, Currency::fromDouble(cdsCedolino->FieldByName(u"Conguaglio"_s)->AsFloat()) +
                                     cedCur(u"TotaleRitenutePA"_s) + cedCur(u"TotaleRitIRPEF"_s) +
                                     cedCur(u"RitenutaFisc_04"_s) + cedCur(u"RitenutaFisc_05"_s) +
                                     cedCur(u"RitenutaFisc_06"_s) + GetTotaleTrattenute());
  setCed(u"Note"_s, regs.FieldByName(u"BREGSNOTE"_s)->AsString());
  if (TZqClientDataSet *d = fond.Detrazioni(); d && d->Active() && !d->IsEmpty()) {
    d->First();
    const bool children = cur(*d, u"FADETIMPFIGLICAR"_s) > Currency() || cur(*d, u"FADETDEDFAMILY"_s) > Currency();
    SetDetrazioni(*d, children ? intv(*d, u"IADETFIGLI"_s) : 0);
  }
  setCed(u"GiorniLiquidati"_s, intv(regs, u"IREGSGIORNI"_s));
  setCed(u"GiorniTFR"_s, intv(regs, u"IREGSGIORNITFR"_s));
  if (TZqField *f = regs.FindField(u"DREGSDAL"_s); f && !f->IsNull())
    setCed(u"Dal"_s, f->AsDate().day());
  if (TZqField *f = regs.FindField(u"DREGSAL"_s); f && !f->IsNull())
    setCed(u"Al"_s, f->AsDate().day());
  TZqClientDataSet *variation = fond.Variazione();
  if (variation && intv(*variation, u"ICOSID"_s) == 10001) {
    LoadAssenzePeriodo(*cdsCedolino, *variation, u"IVARMID"_s, NomeReport == u"xrfPrestampato"_s, Appoggio());
    if (TZqClientDataSet *inps = fond.DatiInps(); inps && inps->Active()) {
      if (TMevCalcola::LocateCodice(*inps, u"IRICEID"_s, 3)) {
        setCed(u"SettimaneINPS_OI"_s, intv(*inps, u"IVAINSETTIMANE"_s));
        setCed(u"GiorniINPS_OI"_s, intv(*inps, u"IVAINGIORNI"_s));
      }
      if (TMevCalcola::LocateCodice(*inps, u"IRICEID"_s, 13)) {
        setCed(u"SettimaneINPS_PT"_s, intv(*inps, u"IVAINSETTIMANE"_s));
        setCed(u"GiorniINPS_PT"_s, intv(*inps, u"IVAINGIORNI"_s));
        setCed(u"OreINPS_PT"_s, std::nearbyint(dbl(*inps, u"FVAINORE"_s)));
      }
    }
  }
  SetPosizioniEnti();
}

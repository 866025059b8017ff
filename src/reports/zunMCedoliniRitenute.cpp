// The withholding figures of a statement's row: the two sides of each
// contribution, the IRPEF by brackets and at the other rates, the surcharges,
// the totals by accounting kind and the total cost, all read from the
// withholding lines of the row's variation or registration. Amounts stay
// exact: nothing here rounds.

#include "zunMCedoliniRitenute.h"

#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "zunMCedolini.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Withholding types the figures read.
constexpr int kIrap = 1;
constexpr int kInpdap = 2;
constexpr int kInps = 3;
constexpr int kInail = 4;
constexpr int kOp = 5;
constexpr int kFc = 6;
constexpr int kIrpefScaglioni = 7;
constexpr int kAddComunale = 8;
constexpr int kAddRegionale = 10;
constexpr int kIrpefMassima = 11;
constexpr int kTassazioneSeparata = 12;
constexpr int kSostitutivaAccessorio = 19;
constexpr int kInpsPartTime = 13;

// Accounting kinds of the two sides of a withholding.
constexpr int kContributiDip = 2;
constexpr int kImposteDip = 3;
constexpr int kOneriAmm = 6;

Currency lineAmount(TZqClientDataSet &source, const QString &field) {
  return source.FieldByName(field)->AsCurrency();
}

bool locateLine(TZqClientDataSet &source, int tipo) {
  return source.Active() && source.Locate(u"IRICEID"_s, tipo);
}

Currency totale(TZqQuery &query, const QString &name, const QString &kindParam, int kind, const QVariant &varm) {
  TZunUtil::LoadSql(name, query);
  query.SetParam(u"IVARMID"_s, varm);
  query.SetParam(kindParam, kind);
  query.Exec();
  const Currency result = query.Next() ? Currency::fromVariant(query.Value(u"TOTALE"_s)) : Currency();
  query.Raw().finish();
  return result;
}

} // namespace

// ---- the row

Currency TzunRigaReport::Importo(const QString &column) const {
  return Currency::fromVariant(Valore(column));
}

void TzunRigaReport::ScriviImporto(const QString &column, Currency value) {
  Scrivi(column, QVariant::fromValue(value));
}

void TzunRigaReport::ScriviImportoSePresente(const QString &column, Currency value) {
  if (!column.isEmpty() && Ha(column))
    ScriviImporto(column, value);
}

void TzunRigaReport::ScriviAliquotaSePresente(const QString &column, double value) {
  if (Ha(column))
    Scrivi(column, value);
}

bool TzunRigaDataSet::Ha(const QString &column) const {
  return m_ds.FindField(column) != nullptr;
}

QVariant TzunRigaDataSet::Valore(const QString &column) const {
  TZqField *f = m_ds.FieldByName(column);
  return f->IsNull() ? QVariant() : f->Value();
}

void TzunRigaDataSet::Scrivi(const QString &column, const QVariant &value) {
  TZqField *f = m_ds.FieldByName(column);
  if (value.metaType() == QMetaType::fromType<Currency>())
    f->SetAsCurrency(value.value<Currency>());
  else
    f->SetValue(value);
}

TzunRigaColonne::TzunRigaColonne(const QStringList &columns) {
  for (const QString &c : columns)
    m_values.insert(c.toUpper(), QVariant());
}

bool TzunRigaColonne::Ha(const QString &column) const {
  return m_values.contains(column.toUpper());
}

QVariant TzunRigaColonne::Valore(const QString &column) const {
  const auto it = m_values.constFind(column.toUpper());
  if (it == m_values.constEnd())
    throw EZqError(u"Campo '%1' non trovato"_s.arg(column));
  return *it;
}

void TzunRigaColonne::Scrivi(const QString &column, const QVariant &value) {
  auto it = m_values.find(column.toUpper());
  if (it == m_values.end())
    throw EZqError(u"Campo '%1' non trovato"_s.arg(column));
  *it = value;
}

// ---- totals by accounting kind

void TdmZunCedolini::CalcRitenuteSpesa(TzunRigaReport &row, TZqQuery &query) {
  const QVariant varm = row.Valore(u"IVARMID"_s);
  const Currency contributi = totale(query, u"QRY_VAR_RIT_DIP"_s, u"ITVCOIDDIP"_s, kContributiDip, varm);
  const Currency imposte = totale(query, u"QRY_VAR_RIT_DIP"_s, u"ITVCOIDDIP"_s, kImposteDip, varm);
  const Currency oneri = totale(query, u"QRY_VAR_RIT_AMM"_s, u"ITVCOIDAMM"_s, kOneriAmm, varm);
  row.ScriviImporto(u"RITENUTE_DIP_PA"_s, contributi);
  row.ScriviImporto(u"RITENUTE_DIP_ERA"_s, imposte);
  row.ScriviImporto(u"RITENUTE_DIP"_s, contributi + imposte);
  row.ScriviImporto(u"RITENUTE_AMM"_s, oneri);
  row.ScriviImporto(u"SPESA"_s, row.Importo(u"FVARMTOTALELORDO"_s) + oneri);
}

void TdmZunCedolini::CalcRitenuteSpesa(TZqClientDataSet &row, TZqQuery &query) {
  TzunRigaDataSet r(row);
  CalcRitenuteSpesa(r, query);
}

// ---- contributions

TZqQueryCollection &TdmZunCedolini::RitenuteAppoggio() {
  if (!xqcAppoggio) {
    xqcAppoggio = new TZqQueryCollection(this);
    xqcAppoggio->setObjectName(u"xqcAppoggio"_s);
  }
  return *xqcAppoggio;
}

void TdmZunCedolini::CopyRitenuta(TzunRigaReport &row, int tipo, TZqClientDataSet *source, const QString &amm,
                                  const QString &imponibile, const QString &ritDip, const QString &impDip) {
  TZqClientDataSet &s = source ? *source : RitenuteAppoggio();
  if (!locateLine(s, tipo))
    return;
  const Currency lineDip = lineAmount(s, u"FVARRIMPONIBILEDIP"_s);
  const Currency lineAmm = lineAmount(s, u"FVARRIMPONIBILEAMM"_s);
  const bool hasDip = !impDip.isEmpty() && row.Ha(impDip);
  if (hasDip)
    row.ScriviImporto(impDip, lineDip);
  // The taxable is the larger side; a line with no employee side (IRAP)
  // keeps its employer taxable as it is, recoveries below zero included.
  row.ScriviImportoSePresente(imponibile, hasDip ? std::max(lineAmm, row.Importo(impDip)) : lineAmm);
  row.ScriviImportoSePresente(ritDip, lineAmount(s, u"FVARRRITDIP"_s));
  row.ScriviImportoSePresente(amm, lineAmount(s, u"FVARRRITAMM"_s));
}

void TdmZunCedolini::CopyRitenutaDiretta(TzunRigaReport &row, int tipo, TZqClientDataSet *source, const QString &amm,
                                         const QString &impAmm, const QString &ritDip, const QString &impDip) {
  TZqClientDataSet &s = source ? *source : RitenuteAppoggio();
  if (!locateLine(s, tipo))
    return;
  row.ScriviImportoSePresente(impDip, lineAmount(s, u"FVARRIMPONIBILEDIP"_s));
  row.ScriviImportoSePresente(impAmm, lineAmount(s, u"FVARRIMPONIBILEAMM"_s));
  row.ScriviImportoSePresente(ritDip, lineAmount(s, u"FVARRRITDIP"_s));
  row.ScriviImportoSePresente(amm, lineAmount(s, u"FVARRRITAMM"_s));
}

void TdmZunCedolini::CopyContributi(TzunRigaReport &row, TZqClientDataSet *source) {
  CopyRitenuta(row, kInpdap, source, u"FINPDAPRITAMM"_s, u"FINPDAPIMP"_s, u"FINPDAPRITDIP"_s, u"FINPDAPIMP"_s);
  CopyRitenutaDiretta(row, kOp, source, u"FOPRITAMM"_s, u"FOPIMPAMM"_s, u"FOPRITDIP"_s, u"FOPIMPDIP"_s);
  CopyRitenuta(row, kFc, source, QString(), QString(), u"FFCRITDIP"_s, u"FFCIMPDIP"_s);
  CopyRitenuta(row, kIrap, source, u"FIRAPRITAMM"_s, u"FIRAPIMPAMM"_s, QString(), QString());
  CopyRitenuta(row, kInps, source, u"FINPSOIRITAMM"_s, u"FINPSOIIMP"_s, u"FINPSOIRITDIP"_s, u"FINPSOIIMP"_s);
  CopyRitenuta(row, kInpsPartTime, source, u"FINPSPTRITAMM"_s, u"FINPSPTIMP"_s, u"FINPSPTRITDIP"_s, u"FINPSPTIMP"_s);
  CopyRitenuta(row, kInail, source, u"FINAILRITAMM"_s, u"FINAILIMP"_s, u"FINAILRITDIP"_s, u"FINAILIMP"_s);
}

void TdmZunCedolini::SumFondoPensione(TzunRigaReport &row, TZqClientDataSet *source) {
  TZqClientDataSet &s = source ? *source : RitenuteAppoggio();
  if (!s.FindField(u"IFPCID"_s))
    return;
  // The source's own filter comes back whatever happens in the walk.
  struct FilterGuard {
    TZqClientDataSet &ds;
    QString filter;
    bool filtered;
    ~FilterGuard() {
      ds.SetFiltered(false);
      ds.SetFilter(filter);
      if (filtered)
        ds.SetFiltered(true);
    }
  } guard{s, s.Filter(), s.Filtered()};
  s.SetFiltered(false);
  s.SetFilter(u"IFPCID IS NOT NULL"_s);
  s.SetFiltered(true);
  Currency imponibile;
  for (s.First(); !s.Eof(); s.Next()) {
    imponibile = std::max({imponibile, lineAmount(s, u"FVARRIMPONIBILEDIP"_s), lineAmount(s, u"FVARRIMPONIBILEAMM"_s)});
    if (row.Ha(u"FFPCRITDIP"_s))
      row.ScriviImporto(u"FFPCRITDIP"_s, row.Importo(u"FFPCRITDIP"_s) + lineAmount(s, u"FVARRRITDIP"_s));
    if (row.Ha(u"FFPCRITAMM"_s))
      row.ScriviImporto(u"FFPCRITAMM"_s, row.Importo(u"FFPCRITAMM"_s) + lineAmount(s, u"FVARRRITAMM"_s));
  }
  row.ScriviImportoSePresente(u"FFPCIMP"_s, imponibile);
}

void TdmZunCedolini::SumInps(TzunRigaReport &row) {
  row.ScriviImporto(u"FINPSIMP"_s, row.Importo(u"FINPSOIIMP"_s) + row.Importo(u"FINPSPTIMP"_s));
  row.ScriviImporto(u"FINPSRITDIP"_s, row.Importo(u"FINPSOIRITDIP"_s) + row.Importo(u"FINPSPTRITDIP"_s));
  row.ScriviImporto(u"FINPSRITAMM"_s, row.Importo(u"FINPSOIRITAMM"_s) + row.Importo(u"FINPSPTRITAMM"_s));
}

void TdmZunCedolini::AddFondoPensioneInpdap(TzunRigaReport &row) {
  row.ScriviImporto(u"FINPDAPRITDIP"_s, row.Importo(u"FINPDAPRITDIP"_s) + row.Importo(u"FFPCRITDIP"_s));
  row.ScriviImporto(u"FINPDAPRITAMM"_s, row.Importo(u"FINPDAPRITAMM"_s) + row.Importo(u"FFPCRITAMM"_s));
}

void TdmZunCedolini::SetContributi(TzunRigaReport &row) {
  CopyContributi(row, nullptr);
  SumFondoPensione(row, nullptr);
  SumInps(row);
}

// ---- taxes

void TdmZunCedolini::SetIrpefScaglioni(TzunRigaReport &row, TZqClientDataSet *source) {
  TZqClientDataSet &s = source ? *source : RitenuteAppoggio();
  if (!locateLine(s, kIrpefScaglioni))
    return;
  row.ScriviImporto(u"IMP_IRPEF_SCA"_s, lineAmount(s, u"FVARRIMPONIBILEDIP"_s));
  row.ScriviImporto(u"RITLORDA_IRPEF_SCA"_s, lineAmount(s, u"FVARRRITDIP"_s));
  row.ScriviImporto(u"DETRAZIONI"_s, lineAmount(s, u"FVARRDETRAZIONI"_s));
  row.ScriviImporto(u"RITNETTA_IRPEF_SCA"_s, row.Importo(u"RITLORDA_IRPEF_SCA"_s) - row.Importo(u"DETRAZIONI"_s));
  row.ScriviAliquotaSePresente(u"ALI_IRPEF_SCA"_s, s.FieldByName(u"FVARRALIQUOTADIP"_s)->AsFloat());
}

void TdmZunCedolini::SetIrpefAltre(TzunRigaReport &row, Currency netto, Currency lordo) {
  TZqClientDataSet &s = RitenuteAppoggio();
  auto copy = [&](int tipo, const QString &imp, const QString &ali, const QString &rit) {
    if (!locateLine(s, tipo))
      return;
    row.ScriviImporto(imp, lineAmount(s, u"FVARRIMPONIBILEDIP"_s));
    row.Scrivi(ali, s.FieldByName(u"FVARRALIQUOTADIP"_s)->AsFloat());
    row.ScriviImporto(rit, lineAmount(s, u"FVARRRITDIP"_s));
  };
  copy(kIrpefMassima, u"IMP_IRPEF_MAX"_s, u"ALI_IRPEF_MAX"_s, u"RIT_IRPEF_MAX"_s);
  copy(kTassazioneSeparata, u"IMP_IRPEF_TS"_s, u"ALI_IRPEF_TS"_s, u"RIT_IRPEF_TS"_s);

  Currency addizionali;
  if (locateLine(s, kAddComunale)) {
    addizionali = lineAmount(s, u"FVARRIMPONIBILEDIP"_s);
    row.Scrivi(u"ALI_ADD_COM"_s, s.FieldByName(u"FVARRALIQUOTADIP"_s)->AsFloat());
    row.ScriviImporto(u"RIT_ADD_COM"_s, lineAmount(s, u"FVARRRITDIP"_s));
  }
  if (locateLine(s, kAddRegionale)) {
    addizionali = std::max(addizionali, lineAmount(s, u"FVARRIMPONIBILEDIP"_s));
    row.Scrivi(u"ALI_ADD_REG"_s, s.FieldByName(u"FVARRALIQUOTADIP"_s)->AsFloat());
    row.ScriviImporto(u"RIT_ADD_REG"_s, lineAmount(s, u"FVARRRITDIP"_s));
  }
  row.ScriviImporto(u"IMP_ADDIZIONALI"_s, addizionali);

  // The substitute tax on accessory pay is no IRPEF: a row that has its own
  // columns shows it there and no longer among the other withholdings.
  Currency sostitutiva, imponibileSostitutiva;
  if (row.Ha(u"RIT_SOST_ACC"_s) && locateLine(s, kSostitutivaAccessorio)) {
    imponibileSostitutiva = lineAmount(s, u"FVARRIMPONIBILEDIP"_s);
    sostitutiva = lineAmount(s, u"FVARRRITDIP"_s);
    row.ScriviImportoSePresente(u"IMP_SOST_ACC"_s, imponibileSostitutiva);
    row.ScriviImporto(u"RIT_SOST_ACC"_s, sostitutiva);
  }

  row.ScriviImporto(u"RITENUTE"_s, lordo - netto - row.Importo(u"RIT_IRPEF_MAX"_s) - row.Importo(u"RIT_IRPEF_TS"_s) -
                                       row.Importo(u"RIT_ADD_REG"_s) - row.Importo(u"RIT_ADD_COM"_s) - sostitutiva);

  // The summary of a tax card is one person's: a row of somebody else starts it again.
  if (row.Ha(u"IACOMID"_s)) {
    const int acom = row.Valore(u"IACOMID"_s).toInt();
    if (acom != m_totaliFiscaliAcom)
      AzzeraTotaliFiscali(acom);
  }
  TotaliFiscali.imponibileLordo += row.Importo(u"IMP_IRPEF_MAX"_s);
  TotaliFiscali.imponibileNetto += row.Importo(u"IMP_IRPEF_MAX"_s);
  TotaliFiscali.imponibileSeparata += row.Importo(u"IMP_IRPEF_TS"_s);
  TotaliFiscali.imposta += row.Importo(u"RIT_IRPEF_MAX"_s);
  TotaliFiscali.impostaSeparata += row.Importo(u"RIT_IRPEF_TS"_s);
  TotaliFiscali.imponibileSostitutiva += imponibileSostitutiva;
  TotaliFiscali.impostaSostitutiva += sostitutiva;
}

void TdmZunCedolini::AzzeraTotaliFiscali(int acomId) {
  TotaliFiscali = {};
  m_totaliFiscaliAcom = acomId;
}

// ---- the lines of a row

void TdmZunCedolini::OpenRitenuteFiscali(TzunRigaReport &row, const QString &key) {
  TZqQueryCollection &q = RitenuteAppoggio();
  q.Close();
  q.SetParam(key, row.Valore(key));
  q.SetParam(u"ITVCOIDDIP"_s, kImposteDip);
  q.Open();
}

void TdmZunCedolini::OpenRitenuteContributive(TzunRigaReport &row, const QString &key) {
  TZqQueryCollection &q = RitenuteAppoggio();
  q.Close();
  q.SetParam(key, row.Valore(key));
  q.SetParam(u"ITVCOIDDIP"_s, kContributiDip);
  q.SetParam(u"ITVCOIDAMM"_s, kOneriAmm);
  q.Open();
}

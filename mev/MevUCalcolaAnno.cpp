#include "MevUCalcolaAnno.h"
#include "MevCExcept.h"
#include "MevCRitenute.h"
#include "MevCVoci.h"
#include "MevUCalcoli.h"
#include "MevUCampi.h"
#include "ZqDataSet.h"
#include "ZqQuery.h"
#include "mevUUtil.h"

#include <QSet>

using namespace Qt::StringLiterals;
using namespace campi;

TMevCalcolaAnno *CalcolaAnnoCondiviso = nullptr;

namespace {

// The registrations of the month with their exemption items and INPDAP/INPS lines.
// The database sums the items and the lines of every registration of the month in
// one grouping of their rows, the registration's own row keeping the registrations
// without any. The lines and items are reached by their registration only: the
// indexes of the kind, of the item and of the empty keys hold the rows of every
// month, and the engine would intersect them for each registration.
const QString kSqlEsonero = uR"(SELECT X.IACOMID, X.IREGSID,
  COALESCE(SUM(CASE WHEN X.ICOMRID = :COMR_ESONERO_IVS_STIP THEN X.LORDO END), 0) AS ESONERO_STIP,
  COALESCE(SUM(CASE WHEN X.ICOMRID = :COMR_ESONERO_IVS_13 THEN X.LORDO END), 0) AS ESONERO_13,
  COALESCE(SUM(CASE WHEN X.ICOMRID = :COMR_ESONERO_IVS_MADRI THEN X.LORDO END), 0) AS ESONERO_MADRI,
  CAST(0 AS NUMERIC(11,2)) AS ESONERO,
  CASE WHEN COUNT(X.ICOMRID) > 0 THEN (SELECT FIRST 1 VACR.FVACRPERCESONEROIVS FROM TVACR_VARCOMPRIGHE VACR
     WHERE VACR.IREGSID = X.IREGSID AND VACR.IVARMID IS NULL AND VACR.ICOMRID = :COMR_ESONERO_IVS_STIP) END AS TAGLIO_STIP,
  SUM(CASE WHEN X.IRICEID = :RICE_COD_INPDAP AND NOT X.RITDIP = 0 THEN X.IMPDIP END) AS IMPINPDAP,
  SUM(CASE WHEN X.IRICEID = :RICE_COD_INPS_OI AND NOT X.RITDIP = 0 THEN X.IMPDIP END) AS IMPINPSOI,
  SUM(CASE WHEN X.IRICEID = :RICE_COD_INPS_OI THEN X.RITDIP END) AS RITINPSOI,
  SUM(CASE WHEN X.IRICEID = :RICE_COD_INPS_PT AND NOT X.RITDIP = 0 THEN X.IMPDIP END) AS IMPINPSPT,
  SUM(CASE WHEN X.IRICEID = :RICE_COD_INPS_PT THEN X.RITDIP END) AS RITINPSPT,
  CAST(0 AS NUMERIC(11,2)) AS ESONERO_INPDAP,
  CAST(0 AS NUMERIC(11,2)) AS ESONERO_INPSOI,
  CAST(0 AS NUMERIC(11,2)) AS ESONERO_INPSPT
FROM (SELECT REGS.IACOMID, REGS.IREGSID, VACR.ICOMRID, VACR.FVACRLORDO AS LORDO, CAST(NULL AS INTEGER) AS IRICEID,
    CAST(NULL AS NUMERIC(18,4)) AS IMPDIP, CAST(NULL AS NUMERIC(18,4)) AS RITDIP
  FROM TREGS_REGISTROSTIP REGS
    LEFT JOIN TVACR_VARCOMPRIGHE VACR ON VACR.IREGSID = REGS.IREGSID AND VACR.IVARMID + 0 IS NULL
      AND VACR.ICOMRID + 0 IN (:COMR_ESONERO_IVS_STIP, :COMR_ESONERO_IVS_13, :COMR_ESONERO_IVS_MADRI)
  WHERE REGS.IANFID = :IANFID AND REGS.IMESID = :IMESID AND REGS.ICOTID = :ICOTID AND REGS.IDWGID = :IDWGID
    AND REGS.LREGSCALCOLATA = 1 AND REGS.LREGSLIQDAALTRI = 0 AND REGS.IREGSGRUPPO = :IREGSGRUPPO
  UNION ALL
  SELECT REGS.IACOMID, REGS.IREGSID, NULL, NULL, VARR.IRICEID, VARR.FVARRIMPONIBILEDIP, VARR.FVARRRITDIP
  FROM TREGS_REGISTROSTIP REGS
    JOIN VVARR_REGISTRO VARR ON VARR.IREGSID = REGS.IREGSID
      AND VARR.IRICEID + 0 IN (:RICE_COD_INPDAP, :RICE_COD_INPS_OI, :RICE_COD_INPS_PT)
  WHERE REGS.IANFID = :IANFID AND REGS.IMESID = :IMESID AND REGS.ICOTID = :ICOTID AND REGS.IDWGID = :IDWGID
    AND REGS.LREGSCALCOLATA = 1 AND REGS.LREGSLIQDAALTRI = 0 AND REGS.IREGSGRUPPO = :IREGSGRUPPO) X
GROUP BY X.IREGSID, X.IACOMID
ORDER BY X.IREGSID)"_s;

// The INPS codes on which the 13th month of a registration was withheld, from its variations'
// own item lines (a code borne by several items of the 13th month comes once).
const QString kSqlInpsTredicesima = uR"(SELECT DISTINCT VARR.IRICEID FROM TREGS_REGISTROSTIP REGS
  INNER JOIN TVARM_VARIAZIONI VARM ON VARM.IACOMID = REGS.IACOMID AND VARM.IMESID = REGS.IMESID AND VARM.ICOTID = REGS.ICOTID
  INNER JOIN VVARR_VOCI_VARIAZIONI VARR ON VARR.IVARMID = VARM.IVARMID
  INNER JOIN TCOMR_RIGHECOMP COMR ON COMR.ICOMRID = VARR.ICOMRID
WHERE REGS.IREGSID = :IREGSID AND VARR.FVARRIMPONIBILE > 0 AND COMR.ICOMRGRUPPO = 3
  AND VARR.IRICEID IN (:RICE_COD_INPS_OI, :RICE_COD_INPS_PT))"_s;

const QStringList kCampiValuta = {u"ESONERO_STIP"_s, u"ESONERO_13"_s,     u"ESONERO_MADRI"_s,  u"ESONERO"_s,
                                  u"IMPINPDAP"_s,    u"IMPINPSOI"_s,      u"RITINPSOI"_s,      u"IMPINPSPT"_s,
                                  u"RITINPSPT"_s,    u"ESONERO_INPDAP"_s, u"ESONERO_INPSOI"_s, u"ESONERO_INPSPT"_s};

// The 2023 split once the 13th month's INPS code is known (0 = no 13th month):
// the line without the 13th month takes the salary percentage of its own
// taxable, the other line the rest.
void ripartisci2023(TZqClientDataSet &row, int codiceTredicesima) {
  const bool tredicesimaTempoPieno = codiceTredicesima == RICE_COD_INPS_OI;
  const QString x = tredicesimaTempoPieno ? u"INPSPT"_s : u"INPSOI"_s;
  const QString y = tredicesimaTempoPieno ? u"INPSOI"_s : u"INPSPT"_s;
  const Currency ex =
      TMevCalcola::CalcPercentuale(2, row.FieldByName(u"TAGLIO_STIP"_s)->AsFloat(), curOf(row, u"IMP"_s + x));
  if (ex < Currency())
    throw EMevCalcola(u"Esonero stipendio su %1 negativo"_s.arg(x));
  setCur(row, u"ESONERO_"_s + x, ex);
  setCur(row, u"ESONERO_"_s + y, curOf(row, u"ESONERO"_s) - ex);
}

} // namespace

void TMevCalcolaAnno::CreateForAnno(int year) {
  delete CalcolaAnnoCondiviso;
  CalcolaAnnoCondiviso = nullptr;
  if (year == 2023)
    CalcolaAnnoCondiviso = new TMevCalcolaAnno2023(year);
  else if (year > 2023)
    CalcolaAnnoCondiviso = new TMevCalcolaAnno2024(year);
  else
    CalcolaAnnoCondiviso = new TMevCalcolaAnno();
}

std::unique_ptr<TZqClientDataSet> TMevCalcolaAnno::CreateEsoneroIVSDataSet(int, int, int, int) {
  return nullptr;
}

void TMevCalcolaAnno::AdjustImportoIVC(Currency &) const {}

void TMevCalcolaAnno::GetAliquoteEnpals(double &aggiuntivo, double &solidarietaDip, double &solidarietaAmm) {
  aggiuntivo = 1.0;
  solidarietaDip = 2.5;
  solidarietaAmm = 2.5;
}

std::unique_ptr<TZqClientDataSet> TMevCalcolaAnno2023::CreateEsoneroIVSDataSet(int month, int cotId, int anfId,
                                                                               int group) {
  TMevCalcola::CheckMese(month);
  TZqQuery q;
  q.SetSQL(kSqlEsonero);
  q.SetParam(u"IANFID"_s, anfId);
  q.SetParam(u"IMESID"_s, month);
  q.SetParam(u"ICOTID"_s, cotId);
  q.SetParam(u"IDWGID"_s, TMevUtil::GetIstitutoId());
  q.SetParam(u"IREGSGRUPPO"_s, group);
  q.SetParam(u"COMR_ESONERO_IVS_STIP"_s, COMR_ESONERO_IVS_STIP);
  q.SetParam(u"COMR_ESONERO_IVS_13"_s, COMR_ESONERO_IVS_13);
  q.SetParam(u"COMR_ESONERO_IVS_MADRI"_s, COMR_ESONERO_IVS_MADRI);
  q.SetParam(u"RICE_COD_INPDAP"_s, RICE_COD_INPDAP);
  q.SetParam(u"RICE_COD_INPS_OI"_s, RICE_COD_INPS_OI);
  q.SetParam(u"RICE_COD_INPS_PT"_s, RICE_COD_INPS_PT);
  q.Exec();
  std::unique_ptr<TZqClientDataSet> out;
  while (q.Next()) {
    const Currency stip = Currency::fromVariant(q.Value(u"ESONERO_STIP"_s));
    const Currency tredicesima = Currency::fromVariant(q.Value(u"ESONERO_13"_s));
    const Currency madri = Currency::fromVariant(q.Value(u"ESONERO_MADRI"_s));
    if (madri + stip + tredicesima <= Currency())
      continue;
    if (!out) {
      out = std::make_unique<TZqClientDataSet>();
      out->AddFieldDef(u"IACOMID"_s, TZqFieldType::Integer);
      out->AddFieldDef(u"IREGSID"_s, TZqFieldType::Integer);
      for (const QString &n : kCampiValuta)
        out->AddFieldDef(n, TZqFieldType::Currency);
      out->AddFieldDef(u"TAGLIO_STIP"_s, TZqFieldType::Float);
      out->CreateDataSet();
    }
    TZqClientDataSet &row = *out;
    row.Append();
    row.FieldByName(u"IACOMID"_s)->SetValue(q.Value(u"IACOMID"_s));
    row.FieldByName(u"IREGSID"_s)->SetValue(q.Value(u"IREGSID"_s));
    for (const QString &n : kCampiValuta)
      setCur(row, n, Currency::fromVariant(q.Value(n)));
    row.FieldByName(u"TAGLIO_STIP"_s)->SetAsFloat(q.Value(u"TAGLIO_STIP"_s).toDouble());
    setCur(row, u"ESONERO"_s, GetEsoneroMadri(row) + stip + tredicesima);
    const Currency zero;
    if (curOf(row, u"IMPINPDAP"_s) > zero)
      setCur(row, u"ESONERO_INPDAP"_s, curOf(row, u"ESONERO"_s));
    else if (curOf(row, u"IMPINPSOI"_s) > zero && curOf(row, u"IMPINPSPT"_s) > zero)
      RipartisciEsoneroIVS(row, row.FieldByName(u"IREGSID"_s)->AsInteger());
    else if (curOf(row, u"IMPINPSOI"_s) > zero)
      setCur(row, u"ESONERO_INPSOI"_s, curOf(row, u"ESONERO"_s));
    else if (curOf(row, u"IMPINPSPT"_s) > zero)
      setCur(row, u"ESONERO_INPSPT"_s, curOf(row, u"ESONERO"_s));
    row.Post();
  }
  if (out)
    out->First();
  return out;
}

void TMevCalcolaAnno2023::RipartisciEsoneroIVS(TZqClientDataSet &row, int regsId) {
  TZqQuery q;
  q.SetSQL(kSqlInpsTredicesima);
  q.SetParam(u"IREGSID"_s, regsId);
  q.SetParam(u"RICE_COD_INPS_OI"_s, RICE_COD_INPS_OI);
  q.SetParam(u"RICE_COD_INPS_PT"_s, RICE_COD_INPS_PT);
  q.Exec();
  QSet<int> codes;
  while (q.Next())
    codes.insert(q.Value(0).toInt());
  if (codes.size() > 1)
    throw EMevCalcola(u"La tredicesima non può essere associata contemporaneamente ad INPS tempo pieno e part-time."_s);
  ripartisci2023(row, codes.isEmpty() ? 0 : *codes.begin());
}

Currency TMevCalcolaAnno2023::GetEsoneroMadri(TZqClientDataSet &) const {
  return Currency();
}

void TMevCalcolaAnno2024::AdjustImportoIVC(Currency &amount) const {
  amount = amount.mul(6.7, 2);
}

Currency TMevCalcolaAnno2024::GetEsoneroMadri(TZqClientDataSet &row) const {
  return curOf(row, u"ESONERO_MADRI"_s);
}

void TMevCalcolaAnno2024::RipartisciEsoneroIVS(TZqClientDataSet &row, int regsId) {
  const Currency madri = GetEsoneroMadri(row);
  if (madri <= Currency()) {
    TMevCalcolaAnno2023::RipartisciEsoneroIVS(row, regsId);
    return;
  }
  // The mothers' relief goes on the full-time line first, the rest on the part-time one.
  const Currency ritOI = curOf(row, u"RITINPSOI"_s);
  Currency resto;
  if (madri >= ritOI) {
    setCur(row, u"ESONERO_INPSOI"_s, ritOI);
    resto = madri - ritOI;
  } else {
    setCur(row, u"ESONERO_INPSOI"_s, madri);
  }
  if (!resto.isZero()) {
    if (resto > curOf(row, u"RITINPSPT"_s))
      throw EMevCalcola(u"L'esonero non può superare la ritenuta"_s);
    setCur(row, u"ESONERO_INPSPT"_s, resto);
  }
}

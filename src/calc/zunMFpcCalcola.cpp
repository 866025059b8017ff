#include "zunMFpcCalcola.h"
#include "MevCRitenute.h"
#include "MevUCalcoli.h"
#include "MevUCalcoliSql.h"
#include "MevUCampi.h"
#include "ZqConnection.h"
#include "ZqQuery.h"
#include "mevUUtil.h"
#include "zunCContesto.h"

using namespace Qt::StringLiterals;
using namespace campi;

namespace {
// Memberships from this date start at once with the employment; later ones
// three months after the month of membership.
const QDate kInizioDecorrenzaDifferita(2008, 4, 1);
} // namespace

TdmZunFpcCalcola *dmZunFpcCalcola() {
  static TdmZunFpcCalcola instance;
  return &instance;
}

QDate TdmZunFpcCalcola::GetDataRiferimento(TZqClientDataSet &row, TZqClientDataSet *itemRow) {
  if (row.FindField(u"DVAPEDAL"_s))
    return dateOpt(row, u"DVAPEDAL"_s);
  if (itemRow) {
    const QDate d = dateOpt(*itemRow, u"DVACRRIFDAL"_s);
    if (d.isValid())
      return d;
  }
  const QDate dma = dateOpt(row, u"DVARMDMADAL"_s);
  if (dma.isValid())
    return dma;
  const QDate from = dateOpt(row, u"DVARMDAL"_s);
  if (from.isValid())
    return from;
  if (row.FindField(u"IMESID"_s) && row.FindField(u"IANFID"_s))
    return QDate(TmevAnnoFinanziario::IdToAnno(row.FieldByName(u"IANFID"_s)->AsInteger()),
                 row.FieldByName(u"IMESID"_s)->AsInteger(), 1);
  return QDate();
}

void TdmZunFpcCalcola::OpenRows(int acomId) {
  // The rows are kept only within the transaction they were read in: the
  // office may change a membership between two calculations.
  TZqConnection *conn = qqoZqGlobConn;
  const quint64 serial = conn && conn->TransactionDepth() > 0 ? conn->TransactionSerial() : 0;
  if (m_afp.Active() && m_openAcomId == acomId && serial != 0 && serial == m_openSerial)
    return;
  TZqQuery q;
  TMevSql::Load(q, u"QRY_ANAFPC"_s, u"SELECT"_s);
  q.SetParam(u"IACOMID"_s, acomId);
  TMevSql::Open(q, m_afp);
  m_openAcomId = acomId;
  m_openSerial = serial;
}

void TdmZunFpcCalcola::OpenAdesione(TZqClientDataSet &person, TZqClientDataSet &row, TZqClientDataSet *itemRow) {
  const QDate ref = GetDataRiferimento(row, itemRow);
  if (!ref.isValid()) {
    m_afp.Close();
    m_openAcomId = 0;
    return;
  }
  // A row of an earlier year counts with the membership of that year's payroll record.
  if (ref.year() < zunAnnoCorrente() && person.FindField(u"IANAPERID"_s)) {
    TZqQuery q;
    TMevSql::Load(q, u"QRY_ACOM_FROM_ANAPER"_s);
    q.SetParam(u"IANAPERID"_s, person.FieldByName(u"IANAPERID"_s)->Value());
    q.SetParam(u"IANFID"_s, TmevAnnoFinanziario::AnnoToId(ref.year()));
    const int earlier = TMevSql::FirstValue(q, 0).toInt();
    if (earlier > 0) {
      OpenRows(earlier);
      if (!m_afp.IsEmpty())
        return;
    }
  }
  OpenRows(person.FieldByName(u"IACOMID"_s)->AsInteger());
}

QDate TdmZunFpcCalcola::DateOf(const QString &field) {
  return m_afp.Active() && !m_afp.IsEmpty() ? dateOpt(m_afp, field) : QDate();
}

QDate TdmZunFpcCalcola::CalcDecorrenza(const QDate &membership, const QDate &employmentStart) {
  if (!membership.isValid())
    return QDate();
  if (membership < kInizioDecorrenzaDifferita)
    return employmentStart;
  return QDate(membership.year(), membership.month(), 1).addMonths(3);
}

QDate TdmZunFpcCalcola::GetDataDecorrenza() {
  return CalcDecorrenza(DateOf(u"DAFPADESIONE"_s), DateOf(u"DAFPINIZIORAPP"_s));
}

bool TdmZunFpcCalcola::CalcContribuzioneAttiva(const QDate &start, const QDate &end, const QDate &suspension,
                                               const QDate &reactivation, const QDate &date) {
  if (!start.isValid() || start > date)
    return false;
  QDate stop = end.isValid() ? end : suspension;
  if (stop.isValid() && reactivation.isValid() && reactivation > stop && date > reactivation)
    stop = QDate();
  return stop.isValid() ? date < stop : true;
}

bool TdmZunFpcCalcola::IsContribuzioneAttiva(const QDate &date) {
  if (!m_afp.Active() || m_afp.IsEmpty())
    return false;
  return CalcContribuzioneAttiva(GetDataDecorrenza(), DateOf(u"DAFPCESSAZIONE"_s), DateOf(u"DAFPSOSPENSIONE"_s),
                                 DateOf(u"DAFPRIATTIVAZIONE"_s), date);
}

bool TdmZunFpcCalcola::IsFondoAttivo(TZqClientDataSet *row, TZqClientDataSet *itemRow, TZqClientDataSet *person) {
  if (!row || !person)
    return false;
  OpenAdesione(*person, *row, itemRow);
  return IsContribuzioneAttiva(GetDataRiferimento(*row, itemRow));
}

int TdmZunFpcCalcola::CalcAnnoAdesione(const QDate &membership, const QDate &fundStart, const QDate &contributionStart,
                                       const QDate &ref) {
  if (!membership.isValid() || !fundStart.isValid() || !contributionStart.isValid() || !ref.isValid())
    return 0;
  const int n = membership.year() - fundStart.year() + 1;
  const QDate monthEnd(ref.year(), ref.month(), ref.daysInMonth());
  if ((n == 1 || n == 2) && monthEnd < contributionStart.addYears(1))
    return n;
  return 0;
}

int TdmZunFpcCalcola::GetAnnoAdesione(const QDate &ref) {
  return CalcAnnoAdesione(DateOf(u"DAFPADESIONE"_s), DateOf(u"DFPCINIZIO"_s), GetDataDecorrenza(), ref);
}

void TdmZunFpcCalcola::SetAliquoteFondo(TZqClientDataSet &line, TZqClientDataSet *row, TZqClientDataSet *person) {
  if (!row || !person)
    return;
  OpenAdesione(*person, *row, nullptr);
  if (line.FieldByName(u"FVARRIMPONIBILEDIP"_s)->AsCurrency().isZero() || !m_afp.Active() || m_afp.IsEmpty())
    return;
  const bool hasDip = line.FieldByName(u"ITVCOIDDIP"_s)->AsInteger() > 0;
  if (line.FieldByName(u"IRICEZELMOCODE"_s)->AsInteger() == RICE_COD_FPC) {
    if (hasDip)
      line.FieldByName(u"FVARRALIQUOTADIP"_s)->SetAsFloat(m_afp.FieldByName(u"FFPCFISSADIP"_s)->AsFloat());
    if (line.FieldByName(u"ITVCOIDAMM"_s)->AsInteger() > 0) {
      double rate = m_afp.FieldByName(u"FFPCFISSAAMM"_s)->AsFloat();
      const int n = GetAnnoAdesione(GetDataRiferimento(*row, nullptr));
      if (n > 0)
        rate += m_afp.FieldByName(u"FFPCMAGGAMM"_s + QString::number(n))->AsFloat();
      line.FieldByName(u"FVARRALIQUOTAAMM"_s)->SetAsFloat(rate);
    }
  } else if (hasDip) {
    line.FieldByName(u"FVARRALIQUOTADIP"_s)->SetAsFloat(m_afp.FieldByName(u"FAFPPERCVAR"_s)->AsFloat());
  }
}

bool TdmZunFpcCalcola::HasIscrizioneVersata(TZqClientDataSet &person, TZqClientDataSet &row) {
  const QDate start = GetDataDecorrenza();
  if (!start.isValid())
    return false;
  TZqQuery q;
  TMevSql::Load(q, u"QRY_ANF_GETID"_s);
  q.SetParam(u"ANNO"_s, start.year());
  const int startAnf = TMevSql::FirstValue(q, 0).toInt();
  TMevSql::Load(q, u"QRY_FPC_UT_REGS"_s);
  q.SetParam(u"IANAPERID"_s, person.FieldByName(u"IANAPERID"_s)->Value());
  q.SetParam(u"IRICEID"_s, RICE_COD_FPC_ISCR);
  q.SetParam(u"IANFID_INI"_s, startAnf);
  q.SetParam(u"IMESID_INI"_s, start.month());
  q.SetParam(u"IANFID"_s, row.FieldByName(u"IANFID"_s)->Value());
  q.SetParam(u"IMESID"_s, row.FieldByName(u"IMESID"_s)->Value());
  q.SetParam(u"ICOTID"_s, row.FieldByName(u"ICOTID"_s)->Value());
  q.Exec();
  return q.Next();
}

void TdmZunFpcCalcola::ApplyQuotaIscrizione(TZqClientDataSet *person, TZqClientDataSet *row, TZqClientDataSet &lines) {
  if (!person || !row)
    return;
  OpenAdesione(*person, *row, nullptr);
  if (!m_afp.Active() || m_afp.IsEmpty() || !TMevCalcola::LocateCodice(lines, u"IRICEID"_s, RICE_COD_FPC_ISCR))
    return;
  // The fee goes with the first pay that owes contributions: a pay of the
  // months between joining and the start of contributions owes nothing to the
  // fund, and the pay of the first month would not see the fee taken earlier.
  if (!IsContribuzioneAttiva(GetDataRiferimento(*row, nullptr)))
    return;
  if (HasIscrizioneVersata(*person, *row))
    return;
  TMevCalcola::LocateCodice(lines, u"IRICEID"_s, RICE_COD_FPC_ISCR);
  lines.Edit();
  lines.FieldByName(u"FVARRRITDIP"_s)->SetAsCurrency(m_afp.FieldByName(u"FFPCISCRIZIONE"_s)->AsCurrency());
  lines.Post();
}

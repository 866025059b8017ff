#include "zunCCCNL.h"
#include "MevUCalcoli.h"
#include "MevUCalcoliSql.h"
#include "ZqQuery.h"
#include "zunCContesto.h"

using namespace Qt::StringLiterals;

namespace {
TZunCCNL g_ccnl;

int primoValore(const QString &name, const QDate &date) {
  TZqQuery q;
  TMevSql::Load(q, name);
  q.SetParam(u"DATA"_s, date);
  return TMevSql::FirstValue(q, 0).toInt();
}
} // namespace

TZunCCNL *CCNLCorrente = &g_ccnl;

QDate TZunCCNL::PrimoDelMese(int month, int year) {
  TMevCalcola::CheckMese(month);
  return QDate(year == 0 ? zunAnnoCorrente() : year, month, 1);
}

int TZunCCNL::SetMeseAnno(int month, int year) {
  return LoadTabellaCorrente(PrimoDelMese(month, year));
}

int TZunCCNL::SetMeseAnnoVersione(int month, int year) {
  return LoadVersioneCorrente(PrimoDelMese(month, year));
}

int TZunCCNL::LoadTabellaCorrente(const QDate &date) {
  if (m_scelta > 0) {
    m_tabella = m_scelta;
  } else if (!(m_tabella != 0 && date.year() == m_anno && date.month() == m_mese)) {
    // One look-up per month: the tables change at most from one month to the next.
    SetTabellaDefault(primoValore(u"QRY_CCNL_TAB_CORRENTE"_s, date));
    m_anno = quint16(date.year());
    m_mese = quint16(date.month());
  }
  LoadVersioneCorrente(date);
  return m_tabella;
}

int TZunCCNL::LoadVersioneCorrente(const QDate &date) {
  m_versione = m_scelta > 0 ? 0 : primoValore(u"QRY_CCNV_TAB_CORRENTE"_s, date);
  return m_versione;
}

void TZunCCNL::SetTabellaDefault(int table) {
  m_tabella = m_scelta > 0 ? m_scelta : table;
}

void TZunCCNL::SetTabellaScelta(int table) {
  m_scelta = table;
  m_tabella = table;
}

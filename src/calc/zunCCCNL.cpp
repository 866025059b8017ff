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
    SetTabellaDefault(cerca(u"QRY_CCNL_TAB_CORRENTE"_s, date, m_tabelle));
    m_anno = quint16(date.year());
    m_mese = quint16(date.month());
  }
  LoadVersioneCorrente(date);
  return m_tabella;
}

int TZunCCNL::LoadVersioneCorrente(const QDate &date) {
  m_versione = m_scelta > 0 ? 0 : cerca(u"QRY_CCNV_TAB_CORRENTE"_s, date, m_versioni);
  return m_versione;
}

int TZunCCNL::cerca(const QString &name, const QDate &date, QHash<QDate, int> &kept) {
  if (m_memorie > 0) {
    const auto it = kept.constFind(date);
    if (it != kept.cend())
      return *it;
  }
  const int value = primoValore(name, date);
  if (m_memorie > 0)
    kept.insert(date, value);
  return value;
}

TZunCCNL::Memoria::Memoria() {
  ++CCNLCorrente->m_memorie;
}

TZunCCNL::Memoria::~Memoria() {
  if (--CCNLCorrente->m_memorie == 0) {
    CCNLCorrente->m_tabelle.clear();
    CCNLCorrente->m_versioni.clear();
  }
}

void TZunCCNL::SetTabellaDefault(int table) {
  m_tabella = m_scelta > 0 ? m_scelta : table;
}

void TZunCCNL::SetTabellaScelta(int table) {
  m_scelta = table;
  m_tabella = table;
}

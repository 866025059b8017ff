#include "zunMGiorniPerFisco.h"
#include "MevUCalcoli.h"
#include "MevUCalcoliSql.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"

#include <bitset>

using namespace Qt::StringLiterals;

TdmzunGiorniPerFisco *dmzunGiorniPerFisco = nullptr;

void TdmzunGiorniPerFisco::SetParametri(const QString &alias, const QString &filter, const QVariant &id) {
  ZQ_ASSERT(alias == u"VARM"_s || alias == u"REGS"_s, u"Tipo di riga non previsto: "_s + alias);
  static TdmzunGiorniPerFisco instance;
  dmzunGiorniPerFisco = &instance;
  instance.m_alias = alias;
  instance.m_filter = filter;
  instance.m_id = id;
}

int TdmzunGiorniPerFisco::GetGiorni(int days, int month, int year) {
  TMevCalcola::CheckMese(month);
  const int inMonth = QDate(year, month, 1).daysInMonth();
  if (days != 30 || inMonth == 30)
    return days;
  const int covered = ContaGiorni();
  return covered == -1 ? inMonth : covered;
}

int TdmzunGiorniPerFisco::ContaGiorni() {
  QString text = TMevSql::Text(u"QRY_VAPE_GIORNI"_s);
  text.replace(u"%ALIAS%"_s, m_alias);
  text.replace(u"%TABELLA%"_s, m_alias == u"VARM"_s ? u"TVARM_VARIAZIONI"_s : u"TREGS_REGISTROSTIP"_s);
  TZqQuery q;
  q.SetSQL(TMevSql::FormatMarkers(text, {m_filter}));
  q.SetParamIfPresent(u"ID"_s, m_id);
  q.Exec();
  std::bitset<32> marked;
  bool any = false;
  while (q.Next()) {
    any = true;
    const QVariant from = q.Value(u"DVAPEDAL"_s);
    const QVariant to = q.Value(u"DVAPEAL"_s);
    if (from.isNull() || to.isNull())
      return -1;
    // Overlapping periods count once.
    for (int d = from.toDate().day(); d <= to.toDate().day(); ++d)
      marked.set(size_t(d));
  }
  return any ? int(marked.count()) : -1;
}

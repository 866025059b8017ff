#include "zunUSpesaIstituto.h"

#include "MevUCalcoliSql.h"
#include "ZqDataSet.h"
#include "ZqQuery.h"
#include "zunUCalcoliAnno.h"

using namespace Qt::StringLiterals;

TzunRiduzioniSpesa::TzunRiduzioniSpesa() {
  CreaEsonero = [](int month, int cotId, int group) -> std::unique_ptr<TZqClientDataSet> {
    if (!CalcolaAnnoCorrente)
      return nullptr;
    return CalcolaAnnoCorrente->CreateEsoneroIVSDataSet(month, cotId, group);
  };
}

TzunRiduzioniSpesa::~TzunRiduzioniSpesa() = default;

Currency TzunRiduzioniSpesa::Trattenute(const QString &scelta) {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_REGS_SPESA_TRATTENUTE"_s, QString(), {scelta});
  q.Exec();
  return q.Next() ? Currency::fromVariant(q.Value(u"TRATTENUTE"_s)) : Currency();
}

Currency TzunRiduzioniSpesa::Esonero(const QString &scelta) {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_REGS_SPESA_ESONERO"_s, QString(), {scelta});
  q.Exec();
  Currency sum;
  while (q.Next()) {
    const auto key =
        std::make_tuple(q.Value(u"IMESID"_s).toInt(), q.Value(u"ICOTID"_s).toInt(), q.Value(u"IREGSGRUPPO"_s).toInt());
    auto it = m_mesi.find(key);
    if (it == m_mesi.end())
      it =
          m_mesi.emplace(key, CreaEsonero ? CreaEsonero(std::get<0>(key), std::get<1>(key), std::get<2>(key)) : nullptr)
              .first;
    TZqClientDataSet *rows = it->second.get();
    if (rows && rows->Active() && rows->Locate(u"IREGSID"_s, q.Value(u"IREGSID"_s).toInt()))
      sum += rows->FieldByName(u"ESONERO"_s)->AsCurrency();
  }
  return sum;
}

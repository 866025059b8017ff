#include "ZunMAbilitazioni.h"
#include "MevCExcept.h"
#include "MevMAliquotaMedia.h"
#include "MevUCalcoliSql.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqTransaction.h"
#include "mevCQueryText.h"
#include "zunCAiutoCCNL.h"
#include "zunUCalcoli.h"

#include <QList>
#include <QPair>
#include <QStringList>

using namespace Qt::StringLiterals;

TdmZunAbilitazioni *dmZunAbilitazioni = nullptr;

TdmZunAbilitazioni::TdmZunAbilitazioni(QObject *owner) : TdmZqDataModule(owner) {
  setObjectName(QStringLiteral("dmZunAbilitazioni"));
  if (!dmZunAbilitazioni)
    dmZunAbilitazioni = this;
}

TdmZunAbilitazioni::~TdmZunAbilitazioni() {
  if (dmZunAbilitazioni == this)
    dmZunAbilitazioni = nullptr;
}

TZqQuery &TdmZunAbilitazioni::query() {
  // Made on first use: the module exists before the connection does.
  if (!qquAppoggio)
    qquAppoggio = std::make_unique<TZqQuery>();
  return *qquAppoggio;
}

void TdmZunAbilitazioni::exec(const QString &name, const QStringList &markers,
                              const QList<QPair<QString, QVariant>> &params, int index) {
  // Every statement of the name runs in order (a copy may take two).
  const QStringList texts = QueryTextCorrente()->Statements(name, u"EXECUTE"_s);
  ZQ_ASSERT(!texts.isEmpty(), u"Testo SQL \"%1\" mancante"_s.arg(name));
  for (int i = 0; i < texts.size(); ++i) {
    if (index >= 0 && i != index)
      continue;
    query().SetSQL(TMevSql::FormatMarkers(texts.at(i), markers));
    for (const auto &[param, value] : params)
      query().SetParamIfPresent(param, value);
    query().Exec();
  }
}

QVariant TdmZunAbilitazioni::first(const QString &name, const QList<QPair<QString, QVariant>> &params) {
  TMevSql::Load(query(), name);
  for (const auto &[param, value] : params)
    query().SetParamIfPresent(param, value);
  return TMevSql::FirstValue(query());
}

void TdmZunAbilitazioni::EnableDipendente(int anaPerId, int stabId, int anfId) {
  TZqTransaction tr;
  tr.Start();
  const int id = CreateCompensiAnno(anaPerId, stabId, anfId, 0, true);
  // A copied record keeps the previous year's state: the person is enabled
  // in the state asked for.
  exec(u"QRY_ABL_ACOM_STATO"_s, {}, {{u"ISTABID"_s, stabId}, {u"IACOMID"_s, id}});
  tr.Commit();
}

int TdmZunAbilitazioni::CreateCompensiAnno(int anaPerId, int stabId, int anfId, int acomIdAp, bool datiStipendiali) {
  // The statement object follows the connection of the moment.
  qquAppoggio.reset();
  TZqTransaction tr;
  tr.Start();
  if (first(u"QRY_ABL_ACOM_ANNO"_s, {{u"IANAPERID"_s, anaPerId}, {u"IANFID"_s, anfId}}).toInt() > 0)
    throw EMevWarning(u"Il dipendente è già abilitato per l'anno %1."_s.arg(anfId + 1969));
  m_mancanti.clear();
  m_acomIdAp = acomIdAp;
  if (m_acomIdAp == 0)
    m_acomIdAp = first(u"QRY_ABL_ACOM_AP"_s, {{u"IANAPERID"_s, anaPerId}, {u"IANFID"_s, anfId}}).toInt();
  m_acomId = first(u"QRY_ABL_ACOM_GETID"_s, {}).toInt();
  ZQ_ASSERT(m_acomId > 0, u"Nuovo identificativo dei dati retributivi non assegnato"_s);
  const QString id = QString::number(m_acomId);
  if (m_acomIdAp <= 0) {
    exec(u"QRY_ABL_ACOM_INS"_s, {},
         {{u"IACOMID"_s, m_acomId}, {u"IANAPERID"_s, anaPerId}, {u"ISTABID"_s, stabId}, {u"IANFID"_s, anfId}});
    // The record is made from the staff row: without one there is nobody to enable.
    if (query().RowsAffected() <= 0)
      throw EMevWarning(u"Posizione di personale %1 non trovata: abilitazione non eseguita."_s.arg(anaPerId));
    exec(u"QRY_ABL_ADET_INS"_s, {}, {{u"IACOMID"_s, m_acomId}});
    tr.Commit();
    return m_acomId;
  }
  const QVariant coat = first(u"QRY_ABL_ACOM_GET_ICOATID"_s, {{u"IACOMID_AP"_s, m_acomIdAp}, {u"IANFID"_s, anfId}});
  const QString coatText =
      coat.isNull() || coat.toString().trimmed().isEmpty() ? u"null"_s : QString::number(coat.toInt());
  const QList<QPair<QString, QVariant>> ap{{u"IACOMID_AP"_s, m_acomIdAp}};
  // The new year bound as well: the copy maps the highest IRPEF rate onto its brackets.
  exec(u"QRY_ABL_ACOM_INS_AP"_s, {id, QString::number(anfId), coatText},
       {{u"IACOMID_AP"_s, m_acomIdAp}, {u"IANFID"_s, anfId}});
  aliquotaMedia(anfId);
  exec(u"QRY_ABL_ADET_INS_AP"_s, {id}, ap);
  if (query().RowsAffected() <= 0)
    exec(u"QRY_ABL_ADET_INS"_s, {}, {{u"IACOMID"_s, m_acomId}});
  TMevSql::Load(query(), u"QRY_ABL_ADET_GET"_s);
  query().SetParam(u"IACOMID"_s, m_acomId);
  query().SetParam(u"IACOMID_AP"_s, m_acomIdAp);
  query().Exec();
  int adet = 0, adetAp = 0;
  if (query().Next()) {
    adet = query().Value(u"IADETID"_s).toInt();
    adetAp = query().Value(u"IADETID_AP"_s).toInt();
  }
  if (adet > 0 && adetAp > 0)
    exec(u"QRY_ABL_ADEF_INS_AP"_s, {}, {{u"IADETID"_s, adet}, {u"IADETID_AP"_s, adetAp}});
  for (const QString &name :
       {u"QRY_ABL_ANRV_INS_AP"_s, u"QRY_ABL_AFP_INS_AP"_s, u"QRY_ABL_AAF_INS_AP"_s, u"QRY_ABL_ENPA_INS_AP"_s})
    exec(name, {id}, ap);
  if (datiStipendiali)
    CopyDatiStipendiali();
  tr.Commit();
  return m_acomId;
}

void TdmZunAbilitazioni::aliquotaMedia(int anfId) {
  // Arrears of earlier years are taxed at the average rate of the two years
  // before the year they are paid in (TUIR art. 21 c. 1, DPR 600/1973 art. 23
  // c. 2 lett. c), by that year's brackets: the copied rate was the old year's.
  // The new year's: the old year's taxable from the register, the year
  // before's as the copy carries it. Without the new year's brackets the old
  // rate stays until the office computes it.
  TMevSql::Load(query(), u"QRY_ABL_ACOM_ALIMED"_s);
  query().SetParam(u"IACOMID"_s, m_acomId);
  query().Exec();
  if (!query().Next())
    return;
  const int anaId = query().Value(u"IANAID"_s).toInt();
  Currency previousYear;
  Currency twoYearsBefore = Currency::fromVariant(query().Value(u"FACOMIMPPREC2"_s));
  query().Raw().finish();
  double rate = 0.0;
  try {
    rate = TdmMevAliquotaMedia::GetAliquotaMedia(previousYear, twoYearsBefore, anfId, anaId);
  } catch (const EMevCalcola &) {
    return;
  }
  exec(u"QRY_ABL_ACOM_ALIMED_UPD"_s, {}, {{u"FACOMALIQUOTAMED"_s, rate}, {u"IACOMID"_s, m_acomId}});
}

void TdmZunAbilitazioni::CopyDatiStipendiali() {
  const QString id = QString::number(m_acomId);
  exec(u"QRY_ABL_ASTI_INS_AP"_s, {id, id}, {{u"IACOMID_AP"_s, m_acomIdAp}});
  TzunCalcola::AstiScritti();
  m_mancanti = RicalcolaStipendiali(m_acomId);
}

QStringList TdmZunAbilitazioni::RicalcolaStipendiali(int acomId) {
  TZunAiutoCCNL aiuto;
  aiuto.Ricalcola(acomId);
  return aiuto.Mancanti();
}

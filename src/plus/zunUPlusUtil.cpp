#include "zunUPlusUtil.h"
#include "MevCExcept.h"
#include "MevUCalcoliSql.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqTransaction.h"
#include "mevUUtil.h"

using namespace Qt::StringLiterals;

namespace {
constexpr int kAnnoIVC2008 = 2008;
constexpr int kVoceIVCAprileGiugno = 10050;
constexpr int kVoceIVCLuglioDicembre = 10051;

void bindChiave(TZqQuery &q, const QString &contesto, int anaId) {
  q.SetParam(u"IANAID"_s, anaId);
  q.SetParam(u"IYAPPID"_s, TZunPlusUtil::IYAPPID_ARRETRATI);
  q.SetParam(u"SANABLOBCONTESTO"_s, contesto);
}

// Replaces the cached row of a key (an empty dataset deletes it); the caller
// holds the transaction.
void scriviCds(TZqClientDataSet &ds, const QString &contesto, int anaId) {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_PLUS_ARR_CDS"_s, u"DELETE"_s);
  bindChiave(q, contesto, anaId);
  q.Exec();
  if (ds.Active() && !ds.IsEmpty()) {
    TMevSql::Load(q, u"QRY_PLUS_ARR_CDS"_s, u"INSERT"_s);
    bindChiave(q, contesto, anaId);
    TMevCds::SaveToBlobParam(q, u"BANABLOB"_s, ds);
    q.Exec();
  }
}
} // namespace

void TPeriodoArr::SetPeriodo(int anno, int tipo) {
  MeseDa = MeseA = VoceIVC = 0;
  if (anno != kAnnoIVC2008)
    return;
  if (tipo == 2) {
    SetMesi(4, 6);
    VoceIVC = kVoceIVCAprileGiugno;
  } else if (tipo == 3) {
    SetMesi(7, 12);
    VoceIVC = kVoceIVCLuglioDicembre;
  }
}

void TPeriodoArr::SetMesi(int meseDa, int meseA) {
  MeseDa = meseDa;
  MeseA = meseA;
}

QString TPeriodoArr::GetFiltroMesi() const {
  if (MeseDa <= 0)
    return {};
  return u" AND ( REGS.IMESID >= %1 AND REGS.IMESID <= %2) "_s.arg(MeseDa).arg(MeseA);
}

QString TPeriodoArr::GetSuffissoContesto() const {
  return MeseDa <= 0 ? QString() : QString::number(MeseDa);
}

QString TZunPlusUtil::GetContesto(const QString &name, int anfId) {
  return name + QString::number(anfId);
}

int TZunPlusUtil::LoadArretratiCds(TZqClientDataSet &ds, TZqQuery &query, const QString &contesto, int anaId) {
  ds.Close();
  TMevSql::Load(query, u"QRY_PLUS_ARR_CDS"_s, u"SELECT"_s);
  bindChiave(query, contesto, anaId);
  query.Exec();
  int id = 0;
  if (query.Next()) {
    id = query.Value(u"IANABLOBID"_s).toInt();
    const QByteArray bytes = query.Value(u"BANABLOB"_s).toByteArray();
    try {
      if (bytes.isEmpty())
        throw EZqError(u"archivio vuoto"_s);
      TMevCds::LoadFromBlob(bytes, ds);
    } catch (const EZqError &e) {
      ds.Close();
      throw EMevWarning(u"Arretrati del dipendente %1: i dati salvati con chiave %2 non sono leggibili (%3). "
                        "Ricalcolare il dipendente."_s.arg(anaId)
                            .arg(contesto, e.message()));
    }
  }
  return id;
}

void TZunPlusUtil::SaveArretratiCds(TZqClientDataSet &ds, const QString &contesto, int anaId) {
  TZqTransaction tr;
  tr.Start();
  scriviCds(ds, contesto, anaId);
  tr.Commit();
}

void TZunPlusUtil::SaveArretrati(TZqClientDataSet &grid, TZqClientDataSet &totals, const QString &suffisso, int anfId,
                                 int anaId) {
  // Both packets in the one transaction: a savepoint for each would change
  // nothing, as a failure takes back the whole save.
  TZqTransaction tr;
  tr.Start();
  scriviCds(grid, GetContesto(u"ARR"_s + suffisso, anfId), anaId);
  scriviCds(totals, GetContesto(u"ART"_s + suffisso, anfId), anaId);
  tr.Commit();
}

#include "zunRVaesDes.h"
#include "MevCExcept.h"
#include "ZqBusyCursor.h"
#include "ZqDBGrid.h"
#include "ZqDataSource.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "zunUEntryCampi.h"

namespace {
using entrycampi::F;
} // namespace

TfrZunVaesDes::TfrZunVaesDes(QWidget *parent) : TfrZunVaes(parent) {
  setObjectName(QStringLiteral("frZunVaesDes"));
  CampoChiave = QStringLiteral("IVARMID");
}

void TfrZunVaesDes::esegui(const QString &name, const char *param, int value) {
  TZqQuery q;
  TZunUtil::LoadSql(name, q);
  q.SetParam(QStringLiteral("IVARMID"), m_varm);
  q.SetParam(QString::fromLatin1(param), value);
  q.Exec();
}

void TfrZunVaesDes::SalvaTipoTrasferta() {
  esegui(QStringLiteral("QRY_VAES_TRAS"), "IVAESTIPOTRASFERTA", Totali.tipoTrasferta);
}

void TfrZunVaesDes::SalvaTipoCommissione(int tipo) {
  esegui(QStringLiteral("QRY_VAES_TIPOCOMM"), "IVAESTIPOCOMM", tipo);
}

void TfrZunVaesDes::SalvaImportoVoce(int voce, Currency imponibile, Currency lordo) {
  TZqQuery q;
  TZunUtil::LoadSql(QStringLiteral("QRY_VACR_ACC_UPD"), q);
  q.SetParam(QStringLiteral("IVARMID"), m_varm);
  q.SetParam(QStringLiteral("ICOMRID"), voce);
  q.SetParam(QStringLiteral("FVACRLORDO"), QVariant::fromValue(lordo));
  q.SetParam(QStringLiteral("FVACRIMPONIBILE"), QVariant::fromValue(imponibile));
  q.Exec();
  RigheScritte = true;
  if (q.RowsAffected() > 0)
    return;
  TZqQuery d;
  TZunUtil::LoadSql(QStringLiteral("QRY_VACR_ACC_VOCE"), d);
  d.SetParam(QStringLiteral("ICOMRID"), voce);
  d.Exec();
  const QString nome = d.Next() ? d.Value(0).toString().trimmed() : QString::number(voce);
  throw EMevCalcola(QStringLiteral("La voce \"%1\" non esiste.\r\nCancellare la variazione e ricrearla.").arg(nome));
}

bool TfrZunVaesDes::OpenRecord(TZqClientDataSet &variazione) {
  DataSetMaster = &variazione;
  m_varm = F(variazione, "IVARMID")->AsInteger();
  m_acom = F(variazione, "IACOMID")->AsInteger();
  RigheScritte = false;
  OpenTabelle();
  if (!Tabella.caricata)
    return false;
  {
    TZqQuery q;
    TZunUtil::LoadSql(QStringLiteral("QRY_VAES"), q);
    q.SetParam(QStringLiteral("IVARMID"), m_varm);
    ImpostaVociTotali(q);
    LeggiTotali(q);
  }
  if (xqcMain->SQL().isEmpty()) {
    TZunUtil::LoadQueryCollection(QStringLiteral("QRY_VAES_CMM"), *xqcMain);
    InstallaGestori();
    xqcMain->AfterOpen = [](TZqClientDataSet &ds) { ImpostaColonneCommissioni(ds, "IVARMID"); };
    auto nuovaRiga = xqcMain->OnNewRecord;
    xqcMain->OnNewRecord = [this, nuovaRiga](TZqClientDataSet &ds) {
      F(ds, "IVARMID")->SetAsInteger(m_varm);
      if (nuovaRiga)
        nuovaRiga(ds);
    };
  }
  OpenMain(CampoChiave, m_varm, true);
  ColonneCodici();
  Ricalcola();
  if (xqcMain->IsEmpty())
    LoadCommissioniDocente(m_acom);
  return true;
}

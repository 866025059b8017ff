#include "zunRVaesCU.h"
#include "ZqBusyCursor.h"
#include "ZqDBGrid.h"
#include "ZqDataSource.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "mevUUtil.h"
#include "zunMCu.h"
#include "zunUNoipaCampo.h"

namespace {
using noipa::F;
} // namespace

TfrZunVaesCU::TfrZunVaesCU(QWidget *parent) : TfrZunVaes(parent) {
  setObjectName(QStringLiteral("frZunVaesCU"));
  CampoChiave = QStringLiteral("ICUCOID");
}

void TfrZunVaesCU::eseguiGruppo(const QString &name, const char *param, int value) {
  if (m_gruppo <= 0)
    return;
  TZqQuery q;
  TZunUtil::LoadSql(name, q);
  q.SetParam(QStringLiteral("ICUCOID"), m_gruppo);
  q.SetParam(QString::fromLatin1(param), value);
  q.Exec();
}

void TfrZunVaesCU::SalvaTipoTrasferta() {
  eseguiGruppo(QStringLiteral("QRY_CU_VAES_TRAS"), "IVAESTIPOTRASFERTA", Totali.tipoTrasferta);
}

void TfrZunVaesCU::SalvaTipoCommissione(int tipo) {
  eseguiGruppo(QStringLiteral("QRY_CU_VAES_TIPOCOMM"), "IVAESTIPOCOMM", tipo);
}

void TfrZunVaesCU::SalvaImportoVoce(int voce, Currency imponibile, Currency lordo) {
  dmZunCu->ScriviTotaleEsame(m_gruppo, m_acom, m_cuts, voce, imponibile, lordo);
}

void TfrZunVaesCU::PreparaAggiornamento(TZqClientDataSet &delta) {
  // The group's old rows go (refused once any is exported), or the group is born.
  const bool nuovo = m_gruppo <= 0;
  dmZunCu->PreparaGruppoEsame(m_gruppo);
  if (delta.UpdateStatus() != TZqUpdateStatus::Deleted) {
    delta.Edit();
    F(delta, "ICUCOID")->SetAsInteger(m_gruppo);
    delta.Post();
  }
  if (nuovo && DataSetMaster) {
    TMevUtil::EditIfBrowsing(DataSetMaster);
    F(*DataSetMaster, "ICUCOID")->SetAsInteger(m_gruppo);
    DataSetMaster->Post();
  }
}

bool TfrZunVaesCU::OpenRecord(TZqClientDataSet &gruppo) {
  DataSetMaster = &gruppo;
  m_gruppo = F(gruppo, "ICUCOID")->AsInteger();
  m_acom = F(gruppo, "IACOMID")->AsInteger();
  OpenTabelle();
  if (!Tabella.caricata)
    return false;
  m_cuts = dmZunCu->GetSottoCompensoEsame(m_acom);
  // The totals as the group's accessory rows hold them.
  {
    TZqQuery q;
    TZunUtil::LoadSql(QStringLiteral("QRY_CU_VAES"), q);
    q.SetParam(QStringLiteral("ICUCOID"), m_gruppo);
    ImpostaVociTotali(q);
    q.SetParam(QStringLiteral("CUTS_QUOTA_ESENTE"), int(CUTS_QUOTA_ESENTE));
    // The bands as written (the several-sites split is kept as it was given).
    LeggiTotali(q);
  }
  if (xqcMain->SQL().isEmpty()) {
    TZunUtil::LoadQueryCollection(QStringLiteral("QRY_CU_VAES_CMM"), *xqcMain);
    InstallaGestori();
    xqcMain->AfterOpen = [](TZqClientDataSet &ds) { ImpostaColonneCommissioni(ds, "ICUCOID"); };
    auto nuovaRiga = xqcMain->OnNewRecord;
    xqcMain->OnNewRecord = [this, nuovaRiga](TZqClientDataSet &ds) {
      if (nuovaRiga)
        nuovaRiga(ds);
      if (m_gruppo > 0)
        F(ds, "ICUCOID")->SetAsInteger(m_gruppo);
    };
  }
  OpenMain(CampoChiave, m_gruppo, true);
  ColonneCodici();
  Ricalcola();
  if (xqcMain->IsEmpty())
    AcquisisciDaVariazioni();
  // Nothing entered in the variations: the teacher's commissions of the year.
  if (xqcMain->IsEmpty())
    LoadCommissioniDocente(m_acom);
  return true;
}

void TfrZunVaesCU::AcquisisciDaVariazioni() {
  TZqQuery q;
  {
    TZqBusyCursor busy;
    TZunUtil::LoadSql(QStringLiteral("QRY_CU_VAES_VARM"), q);
    q.SetParam(QStringLiteral("IACOMID"), m_acom);
    q.Exec();
  }
  if (!q.Next())
    return;
  if (ZqMessageDlg(QStringLiteral("Si vogliono acquisire i dati degli esami caricati in variazione ?"),
                   TZqMsgDlgType::Confirmation, mbYes | mbNo) != IDYES)
    return;
  SetBusy(true);
  struct Reset {
    TfrZunVaes *f;
    ~Reset() { f->SetBusy(false); }
  } reset{this};
  do {
    xqcMain->Append();
    TZqClientDataSet &ds = *xqcMain;
    auto positivo = [&](const char *target, const char *source) {
      const int v = q.Value(QString::fromLatin1(source)).toInt();
      if (v > 0)
        F(ds, target)->SetAsInteger(v);
    };
    positivo("ICMMID", "ICMMID");
    {
      // Shown only, closed to the user, not to the copy.
      TZqField *commissione = F(ds, "COMMISSIONE");
      commissione->Def().readOnly = false;
      commissione->SetValue(q.Value(QStringLiteral("COMMISSIONE")));
      commissione->Def().readOnly = true;
    }
    F(ds, "SCMMNUMERO")->SetValue(q.Value(QStringLiteral("SCMMNUMERO")));
    F(ds, "SCMMCODMECC")->SetValue(q.Value(QStringLiteral("SCMMCODMECC")));
    const int presidente = q.Value(QStringLiteral("LVAESPRESIDENTE")).toInt();
    F(ds, "LVAESPRESIDENTE")->SetAsInteger(presidente);
    F(ds, "LVAESSOSPRES")->SetAsInteger(q.Value(QStringLiteral("LVAESSOSPRES")).toInt());
    const int trasferta = q.Value(QStringLiteral("IVAESTIPOTRASFERTA")).toInt();
    if (trasferta > 0)
      Totali.tipoTrasferta = trasferta;
    Totali.tipoComm = q.Value(QStringLiteral("IVAESTIPOCOMM")).toInt();
    F(ds, "IVAESTIPOTRASFERTA")->SetAsInteger(Totali.tipoTrasferta);
    positivo("IVAESDURATA", "IVAESDURATA");
    positivo("IVAESDURATATOT", "IVAESDURATATOT");
    positivo("IVAESESAMINATI", "IVAESESAMINATI");
    positivo("IVAESTOTALECAND", "IVAESTOTALECAND");
    F(ds, "PCS_COD")->SetAsInteger(TZunCalcEsami::GetRuolo(presidente));
    F(ds, "IVAESCLASSI")->SetAsInteger(q.Value(QStringLiteral("IVAESCLASSI")).toInt());
    dsMain->Post();
  } while (q.Next());
  MostraTotali();
}

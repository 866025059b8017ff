#include "zunRCvContratti.h"
#include "MevCExcept.h"
#include "ZqApplication.h"
#include "ZqCtrlGrid.h"
#include "ZqDBCtrls.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqSearch.h"
#include "ZunMCv.h"
#include "ZunUUtil.h"
#include "zunRCUStato.h"
#include "zunUNoipaCampo.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {
using noipa::F;
bool contrattoInPreparazione(TZqClientDataSet &ds) {
  TZqField *f = F(ds, "ICVCSTATUS");
  return f->IsNull() || f->AsInteger() == STA_CU_NUOVO;
}
// The legal position of temporary substitutes.
constexpr int TNO_SUPPLENTE_TEMPORANEO = 8;
} // namespace

TfrzunCvContratti::TfrzunCvContratti(QWidget *parent) : TfrzunCvContrattiBase(parent) {
  setObjectName(QStringLiteral("frzunCvContratti"));
  SetActionHandler(QStringLiteral("acInsert"), [this] { NuovoContratto(); });
}

TfrzunCvContratti::~TfrzunCvContratti() = default;

void TfrzunCvContratti::CercaQualifica() {
  if (!xqcMain->Active() || xqcMain->IsEmpty())
    return;
  if (!contrattoInPreparazione(*xqcMain))
    throw EZqAbort();
  if (xqcMain->State() == TZqDataSetState::Browse)
    xqcMain->Edit();
  TfmZqSearch search(this);
  search.setObjectName(QStringLiteral("fmCercaQualifica"));
  search.SetColumn(1, QStringLiteral("Codice"), 90, true, true);
  search.SetColumn(2, QStringLiteral("Descrizione"), 150, true, true);
  search.SetColumn(3, QStringLiteral("Descrizione estesa"), 300, true, true);
  const QString sql = TZunUtil::FormatSql(TZunUtil::GetSql(QStringLiteral("QRY_CV_QAR"), QStringLiteral("RICERCA")),
                                          {QStringLiteral("1")});
  const qint64 id = ShowSearch(sql, F(*xqcMain, "IQARID")->AsInteger(), &search, false);
  if (id <= 0)
    return;
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT SQARSDESC, SQARNOIPATEMP FROM TQAR_QUALIFICHE WHERE IQARID = :IQARID"));
  q.SetParam(QStringLiteral("IQARID"), id);
  q.Exec();
  if (!q.Next())
    return;
  F(*xqcMain, "IQARID")->SetAsInteger(int(id));
  F(*xqcMain, "DESCR_QUALIFICA")->SetValue(q.Value(0));
  F(*xqcMain, "SCVCQUALIFICA")->SetValue(q.Value(1));
}

void TfrzunCvContratti::LoadQuery() {
  {
    TZunUtil::LoadQueryCollection(QStringLiteral("QRY_CV_CVC"), *xqcMain);
    xqcMain->BeforeEdit = [this](TZqClientDataSet &ds) { prima(ds); };
    xqcMain->BeforeDelete = [](TZqClientDataSet &ds) {
      if (!contrattoInPreparazione(ds))
        throw EZqAbort(); // a contract in a file stays as it is
    };
    xqcMain->BeforePost = [this](TZqClientDataSet &ds) { primaDelPost(ds); };
    // A new contract gets its id; after its row is written, in the same
    // transaction, its items are completed and its periods follow its dates
    // and qualification.
    xqcMain->BeforeUpdateRecord = [this](TZqQueryCollection &qc, TZqClientDataSet &delta, TZqUpdateKind kind, bool &) {
      m_scritto = 0;
      if (kind == TZqUpdateKind::Delete)
        return;
      if (kind == TZqUpdateKind::Insert && F(delta, "ICVCID")->AsInteger() <= 0) {
        delta.Edit();
        F(delta, "ICVCID")->SetValue(qc.GenerateID(QStringLiteral("TCVC_CONTRATTI")));
        delta.Post();
      }
      m_scritto = F(delta, "ICVCID")->AsInteger();
      m_qarScritto = F(delta, "IQARID")->AsInteger();
    };
    xqcMain->AfterExecute = [this](TZqQueryCollection &, TZqQueryProp &prop) {
      if (m_scritto <= 0)
        return;
      const int id = m_scritto;
      m_scritto = 0;
      // A contract that left preparation meanwhile is not changed: nothing is written.
      if (prop.RowsAffected == 0)
        throw EZqAbort();
      cv().InsertVoci(id);
      if (m_dateCambiate)
        cv().DeletePeriodi(id);
      else if (m_qualificaCambiata)
        cv().UpdateQualificaPeriodi(id, m_qarScritto);
    };
    // Written and committed: the periods when they are to be reviewed.
    xqcMain->AfterApplyUpdates = [this](TZqClientDataSet &) {
      if (!m_rivedere)
        return;
      m_rivedere = false;
      m_dateCambiate = m_qualificaCambiata = false;
      QMetaObject::invokeMethod(
          this, [this] { dopoPost(); }, Qt::QueuedConnection);
    };
  }
}

void TfrzunCvContratti::SetMaster(int acomId) {
  m_acom = acomId;
  TZqQuery q;
  TZunUtil::LoadSql(QStringLiteral("QRY_CV_ACOM"), q);
  q.SetParam(QStringLiteral("IACOMID"), acomId);
  m_master = std::make_unique<TZqClientDataSet>();
  q.OpenInto(*m_master);
  m_master->First();
  OpenMain(QStringLiteral("IACOMID"), acomId, true);
}

bool TfrzunCvContratti::IsSolaLettura() const {
  return !xqcMain->Active() || xqcMain->IsEmpty() || !contrattoInPreparazione(*xqcMain);
}

void TfrzunCvContratti::NuovoContratto() {
  if (!m_master || m_master->IsEmpty())
    return;
  TCuUtil::CheckCodiceFiscale(F(*m_master, "SANACODFISCALE")->AsString());
  if (F(*m_master, "ITNOID")->AsInteger() != TNO_SUPPLENTE_TEMPORANEO &&
      ZqMessageBox(QStringLiteral("Attenzione il dipendente scelto non è impostato come supplente temporaneo in "
                                  "\"Dati retributivi\".\r\nContinuare comunque ?"),
                   MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  xqcMain->Append();
  F(*xqcMain, "IACOMID")->SetAsInteger(m_acom);
  F(*xqcMain, "ICVCSTATUS")->SetAsInteger(STA_CU_NUOVO);
  F(*xqcMain, "IQARID")->SetValue(F(*m_master, "IQARID")->Value());
  F(*xqcMain, "DESCR_QUALIFICA")->SetValue(F(*m_master, "SQARSDESC")->Value());
  F(*xqcMain, "SCVCQUALIFICA")->SetValue(F(*m_master, "SQARNOIPATEMP")->Value());
  F(*xqcMain, "ICVCFERIELIQ")->SetAsInteger(0);
}

void TfrzunCvContratti::ImpostaNumeroPartita() {
  if (!xqcMain->Active() || xqcMain->IsEmpty() || !contrattoInPreparazione(*xqcMain))
    throw EZqAbort();
  const QString numero = cv().GetNumeroPartita(m_acom);
  if (numero.isEmpty())
    return;
  if (xqcMain->State() == TZqDataSetState::Browse)
    xqcMain->Edit();
  F(*xqcMain, "SCVCNPARTITA")->SetAsString(numero);
}

void TfrzunCvContratti::prima(TZqClientDataSet &ds) {
  if (!contrattoInPreparazione(ds))
    throw EZqAbort(); // a contract in a file stays as it is
  m_inizio = F(ds, "DCVCINICOMPETENZA")->AsDate();
  m_fine = F(ds, "DCVCFINCOMPETENZA")->AsDate();
  m_giorni = TdmZUnCv::GiorniNelMese(m_inizio, m_fine);
  m_qualifica = F(ds, "IQARID")->AsInteger();
  m_ferie = F(ds, "ICVCFERIELIQ")->AsInteger();
}

void TfrzunCvContratti::primaDelPost(TZqClientDataSet &ds) {
  m_rivedere = false;
  const bool nuovo = ds.State() == TZqDataSetState::Insert;
  TdmZUnCv::CheckContratto(ds);
  const int giorni = cv().GetGiorniContratto(ds);
  F(ds, "GIORNI")->SetAsInteger(giorni);
  const bool date =
      !nuovo && (F(ds, "DCVCINICOMPETENZA")->AsDate() != m_inizio || F(ds, "DCVCFINCOMPETENZA")->AsDate() != m_fine);
  if (date && ZqMessageBox(QStringLiteral("Attenzione la modifca delle date di competenza causa la cancellazione dei "
                                          "periodi già caricati.\r\nContinuare comunque ?"),
                           MB_YESNO | MB_ICONQUESTION) != IDYES)
    throw EZqAbort();
  if (F(ds, "ICVCSTATUS")->IsNull())
    F(ds, "ICVCSTATUS")->SetAsInteger(STA_CU_NUOVO);
  if (F(ds, "ICVCFERIELIQ")->IsNull())
    F(ds, "ICVCFERIELIQ")->SetAsInteger(0);
  m_dateCambiate = date;
  m_qualificaCambiata = !nuovo && F(ds, "IQARID")->AsInteger() != m_qualifica;
  m_rivedere =
      nuovo || date || giorni != m_giorni || m_qualificaCambiata || F(ds, "ICVCFERIELIQ")->AsInteger() != m_ferie;
}

void TfrzunCvContratti::dopoPost() {
  if (!xqcMain->Active() || xqcMain->IsEmpty() || !m_master)
    return;
  try {
    cv().EditPeriodi(*xqcMain, *m_master, false);
    OpenMain(QStringLiteral("IACOMID"), m_acom, true);
  } catch (...) {
    zqShowException(std::current_exception());
  }
}

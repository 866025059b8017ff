#include "zunRCURighe.h"
#include "MevCExcept.h"
#include "ZqDBGrid.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "zunMCu.h"
#include "zunRCUStato.h"

#include <QVBoxLayout>

namespace {
TZqField *F(TZqClientDataSet &ds, const char *name) {
  return ds.FieldByName(QString::fromLatin1(name));
}
bool inPreparazione(TZqClientDataSet &ds) {
  return F(ds, "ICURISTATUS")->AsInteger() == STA_CU_NUOVO;
}
} // namespace

TfrzunCURigheBase::TfrzunCURigheBase(QWidget *parent) : TfrZunDBRWGridES(parent) {
  frStato = new TfrZunCUStato(this);
  BodyLayout()->addWidget(frStato);
  connect(xqcMain, &TZqClientDataSet::cursorMoved, this, [this] {
    if (xqcMain->Active() && !xqcMain->IsEmpty())
      frStato->ShowRecord(*xqcMain);
  });
}

void TfrzunCURigheBase::OpenMain(const QString &keyField, const QVariant &key, bool force) {
  if (xqcMain->SQL().isEmpty()) {
    TZunUtil::LoadQueryCollection(QueryName(), *xqcMain);
    Prepara();
  }
  TfrZunDBRWGridES::OpenMain(keyField, key, force);
  if (xqcMain->Active() && !xqcMain->IsEmpty())
    frStato->ShowRecord(*xqcMain);
}

TfrzunCURighe::TfrzunCURighe(QWidget *parent) : TfrzunCURigheBase(parent) {
  setObjectName(QStringLiteral("frzunCURighe"));
  Generator = QStringLiteral("TCURI_RIGHECU");
  connect(xqcMain, &TZqClientDataSet::dataChanged, this, [this] { dataChanged(); });
}

void TfrzunCURighe::Prepara() {
  {
    xqcMain->BeforeEdit = [](TZqClientDataSet &ds) {
      if (!inPreparazione(ds))
        throw EZqAbort(); // a row in a file stays as it is
    };
    xqcMain->BeforePost = [this](TZqClientDataSet &ds) { RigaBeforePost(ds); };
    m_confermaDelete = xqcMain->BeforeDelete;
    xqcMain->BeforeDelete = [this](TZqClientDataSet &ds) {
      if (!inPreparazione(ds))
        throw EZqAbort();
      const int gruppo = F(ds, "ICUCOID")->AsInteger();
      if (gruppo > 0 && dmZunCu && dmZunCu->IsCollegamentoModificabile(gruppo)) {
        const int r = ZqMessageBox(QStringLiteral("La voce fa parte di un compenso per esame di stato. Si vogliono "
                                                  "eliminare anche le voci collegate ?"),
                                   MB_YESNOCANCEL | MB_ICONQUESTION);
        if (r == IDYES) {
          dmZunCu->DeleteCollegamento(gruppo);
          QMetaObject::invokeMethod(
              this, [this] { OpenMain(QStringLiteral("IACOMID"), m_acom, true); }, Qt::QueuedConnection);
          throw EZqAbort();
        }
        if (r != IDNO)
          throw EZqAbort();
        return; // only this row, no second question
      }
      if (m_confermaDelete)
        m_confermaDelete(ds);
    };
    // A new row gets its pay row id and its own id, and is born in preparation.
    xqcMain->BeforeUpdateRecord = [](TZqQueryCollection &qc, TZqClientDataSet &delta, TZqUpdateKind kind, bool &) {
      if (kind != TZqUpdateKind::Insert)
        return;
      delta.Edit();
      F(delta, "IVACRID")->SetValue(qc.GenerateID(QStringLiteral("TVACR_VARCOMPRIGHE")));
      F(delta, "ICURIID")->SetValue(qc.GenerateID(QStringLiteral("TCURI_RIGHECU")));
      F(delta, "ICURISTATUS")->SetAsInteger(STA_CU_NUOVO);
      delta.Post();
    };
  }
}

void TfrzunCURighe::OpenMain(const QString &keyField, const QVariant &key, bool force) {
  m_acom = key.toInt();
  TfrzunCURigheBase::OpenMain(keyField, key, force);
}

Currency TfrzunCURighe::CalcImportoOre(int ore, int minuti, Currency orario) {
  if (minuti != 0)
    return orario.mulDiv(ore * 60 + minuti, 60, 2);
  return (orario * ore).rounded(2);
}

void TfrzunCURighe::dataChanged() {
  if (m_calcolo || !xqcMain->Active())
    return;
  const TZqDataSetState st = xqcMain->State();
  if (st != TZqDataSetState::Edit && st != TZqDataSetState::Insert) {
    m_ultimaOre = -1;
    return;
  }
  const int ore = F(*xqcMain, "ORE")->AsInteger();
  const int minuti = F(*xqcMain, "MINUTI")->AsInteger();
  const Currency orario = F(*xqcMain, "FVACRIMPORTOORARIO")->AsCurrency();
  if (m_ultimaOre == -1) { // the values the edit started from
    m_ultimaOre = ore;
    m_ultimiMinuti = minuti;
    m_ultimoOrario = orario;
    if (st == TZqDataSetState::Edit)
      return;
  }
  if (ore == m_ultimaOre && minuti == m_ultimiMinuti && orario == m_ultimoOrario)
    return; // the gross itself was typed: it stays
  m_ultimaOre = ore;
  m_ultimiMinuti = minuti;
  m_ultimoOrario = orario;
  m_calcolo = true;
  F(*xqcMain, "IVACRORE")->SetAsInteger(ore * 60 + minuti);
  if (!orario.isZero())
    F(*xqcMain, "FVACRLORDO")->SetAsCurrency(CalcImportoOre(ore, minuti, orario));
  m_calcolo = false;
}

void TfrzunCURighe::RigaBeforePost(TZqClientDataSet &ds) {
  F(ds, "IVACRORE")->SetAsInteger(F(ds, "ORE")->AsInteger() * 60 + F(ds, "MINUTI")->AsInteger());
  if (!(F(ds, "FVACRLORDO")->AsCurrency() > Currency()))
    throw EMevWarning(QStringLiteral("Importo lordo obbligatorio"));
  const bool quantita = F(ds, "LCUTCQUANTITA")->AsInteger() == 1;
  if (quantita && F(ds, "IVACRORE")->AsInteger() < 1)
    throw EMevWarning(QStringLiteral("Numero di ore obbligatorio per questo tipo di compenso"));
  if (F(ds, "IVACRID")->IsNull())
    F(ds, "IVACRID")->SetAsInteger(0);
  const QDate dal = F(ds, "DVACRRIFDAL")->AsDate(), al = F(ds, "DVACRRIFAL")->AsDate();
  if (dal.isValid() || al.isValid()) {
    // An empty date counts as no date at all: one date alone is refused.
    if (!dal.isValid() || !al.isValid())
      TdmZunCu::CheckCompetenza(quantita, dal.isValid() ? dal : QDate(1, 1, 1), al.isValid() ? al : QDate(1, 1, 1));
    TdmZunCu::CheckCompetenza(quantita, dal, al);
  }
  TCuUtil::CheckNumeroPartita(F(ds, "SCURINPARTITA")->AsString());
}

void TfrzunCURighe::NuovaRiga(int sottoCompenso, int voce) {
  TZqQuery q;
  TZunUtil::LoadSql(QStringLiteral("QRY_CU_CUTS_ID"), q);
  q.SetParam(QStringLiteral("ICUTSID"), sottoCompenso);
  q.Exec();
  if (!q.Next())
    return;
  xqcMain->Append();
  TZqClientDataSet &ds = *xqcMain;
  F(ds, "IACOMID")->SetAsInteger(m_acom);
  F(ds, "ICUTSID")->SetAsInteger(sottoCompenso);
  F(ds, "ICURISTATUS")->SetAsInteger(STA_CU_NUOVO);
  F(ds, "SCUTSCODICE")->SetValue(q.Value(0));
  F(ds, "SCUTSDESCRIZIONE")->SetValue(q.Value(1));
  F(ds, "SCUTCCODICE")->SetValue(q.Value(2));
  F(ds, "SCUTCDESCRIZIONE")->SetValue(q.Value(3));
  F(ds, "LCUTCQUANTITA")->SetValue(q.Value(4));
  F(ds, "DESCRIZIONE")->SetAsString(q.Value(3).toString() + QStringLiteral(" - ") + q.Value(1).toString());
  if (voce > 0)
    F(ds, "ICOMRID")->SetAsInteger(voce);
}

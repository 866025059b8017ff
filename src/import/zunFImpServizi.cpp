#include "zunFImpServizi.h"

#include "MevCExcept.h"
#include "MevUCalcoliSql.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "mevUUtil.h"
#include "zunCContesto.h"
#include "zunMFondCalcola.h"
#include "zunMImpServizi.h"
#include "zunMVarFond.h"
#include "zunRVape.h"

using namespace Qt::StringLiterals;

std::function<void(int, int, int)> TfmzunImpServizi::AbilitaDipendente;

TfmzunImpServizi::TfmzunImpServizi(TdmZunImpServizi *modulo, QWidget *parent)
    : TfmzunFiscImpMultiSelect(parent), m_modulo(modulo) {
  setWindowTitle(u"Crea da servizi"_s);
}

void TfmzunImpServizi::ApplicaPeriodi(TdmZunImpServizi &modulo, int varmId) {
  TZqClientDataSet *acom = modulo.Acom();
  ZQ_ASSERT(acom && varmId > 0, u"Variazione da servizi non impostata"_s);
  // The payroll record and the variation as the variation window reads them,
  // so that both paths value the items alike.
  auto persona = TzunVarFond::LeggiPersona(acom->FieldByName(u"IACOMID"_s)->AsInteger());
  auto variazione = TzunVarFond::LeggiVariazione(varmId);
  TfrZunVape periodi;
  periodi.OpenPeriodi(varmId, *persona, *variazione, modulo.Fond());
  periodi.Applica();
  periodi.ClosePeriodi();
}

void TfmzunImpServizi::OpenAcom() {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_IMP_CF"_s);
  q.SetParam(u"SANACODFISCALE"_s, xqcMultiSelect->FieldByName(u"SANACODFISCALE"_s)->AsString());
  q.SetParam(u"IANFID"_s, zunAnfIdCorrente());
  q.OpenInto(*qquAcom);
  qquAcom->First();
}

void TfmzunImpServizi::LoadElenco() {
  auto &o = *Opzioni();
  QString filtro;
  const int tno = o.FieldByName(u"ITNOID"_s)->AsInteger();
  m_posScelta = tno;
  if (tno != 0)
    filtro = u" AND NOP.ITNOID = %1 "_s.arg(tno);
  QString elenco;
  m_modulo->GetFiltroElenco(o, elenco);
  auto &l = *xqcMultiSelect;
  l.Close();
  l.SetSQL(TMevSql::Text(u"QRY_PER_SERVIZI_ELE"_s, QString(), {filtro + elenco}));
  l.SetParam(u"IDWGID"_s, TZunUtil::GetIstitutoId());
  l.SetParam(u"DINIZIO"_s, o.FieldByName(u"DINIZIO"_s)->AsDate());
  l.SetParam(u"DFINE"_s, o.FieldByName(u"DFINE"_s)->AsDate());
  l.SetParam(u"ESCLUDI_MAT"_s, o.FieldByName(u"ESCLUDI_MAT"_s)->AsBoolean() ? 1 : 0);
  l.Open();
}

QString TfmzunImpServizi::TestoNessunDato() {
  const QString perche = m_modulo->TestoNessunServizio(*Opzioni());
  return perche.isEmpty() ? TfmzunFiscImpMultiSelect::TestoNessunDato() : perche;
}

void TfmzunImpServizi::ImportDipendente() {
  auto &c = *xqcMultiSelect;
  auto &a = *qquAcom;
  const QString cognome = GetCognome().trimmed();
  const QString nome = GetNome().trimmed();
  const int anaperId = c.FieldByName(u"IANAPERID"_s)->AsInteger();
  if (a.FieldByName(u"IACOMID"_s)->AsInteger() == 0 && anaperId > 0) {
    if (ZqMessageBox(u"Il dipendente %1 %2 non è attivo nella Paveno nell'anno corrente. Eseguire l'attivazione (in "
                     "caso contrario la variazione non viene creata) ?"_s.arg(cognome, nome),
                     MB_YESNO | MB_ICONQUESTION) != IDYES)
      throw EMevUserAbort();
    if (AbilitaDipendente) {
      AbilitaDipendente(anaperId, 1, zunAnfIdCorrente());
      OpenAcom();
    }
  }
  if (a.FieldByName(u"IACOMID"_s)->AsInteger() == 0)
    throw EMevWarning(u"Dipendente non attivo. Attivarlo da \"Dati personali\" -> \"Abilitazioni\""_s);
  const int acomId = a.FieldByName(u"IACOMID"_s)->AsInteger();
  if (a.FieldByName(u"ISTABID"_s)->AsInteger() != 1) {
    TZqQuery q;
    TMevSql::Load(q, u"QRY_ACOM_UPD_ISTABID"_s);
    q.SetParam(u"IACOMID"_s, acomId);
    q.SetParam(u"ISTABID"_s, 1);
    q.Exec();
  }
  // The legal position chosen in the options (the options carry the person's afterwards).
  const int scelta = m_posScelta;
  if (m_modulo->IsPosizioneDiversa(scelta, a.FieldByName(u"ITNOID"_s)->AsInteger())) {
    if (ZqMessageBox(u"Il dipendente %1 %2 ha impostato nei dati retributivi una posizione giuridica non compatibile "
                     "con quella dei servizi nel mese. Correggere i dati retributivi (in caso contrario la variazione "
                     "non viene creata) ?"_s.arg(cognome, nome),
                     MB_YESNO | MB_ICONQUESTION) != IDYES)
      throw EMevUserAbort();
    // The legal position lives in both the staff row and the payroll record of the year.
    TZqQuery q;
    TMevSql::Load(q, u"QRY_ANAPER_UPD_ITNOID"_s);
    q.SetParam(u"IANAPERID"_s, a.FieldByName(u"IANAPERID"_s)->AsInteger());
    q.SetParam(u"ITNOID"_s, scelta);
    q.Exec();
    TZqQuery u;
    TMevSql::Load(u, u"QRY_ACOM_UPD_ITNOID"_s);
    u.SetParam(u"ITNOID"_s, scelta);
    u.SetParam(u"IACOMID"_s, acomId);
    u.Exec();
    OpenAcom();
  }
  TMevUtil::CloseDataSets(m_modulo);
  m_modulo->SetDipendente(c, a);
  m_modulo->LoadServizi();
  if (m_modulo->xqcServizi->IsEmpty())
    throw EMevWarning(u"Nessun servizio compatibile con la posizione giuridica specificata in dati retributivi."_s);
  if (a.FieldByName(u"IQARID"_s)->AsInteger() == 0) {
    TZqQuery q;
    TMevSql::Load(q, u"QRY_ANAPER_UPD_IQARID"_s);
    q.SetParam(u"IANAPERID"_s, a.FieldByName(u"IANAPERID"_s)->AsInteger());
    q.SetParam(u"IQARID"_s, m_modulo->xqcServizi->FieldByName(u"IQARID"_s)->AsInteger());
    q.Exec();
    OpenAcom();
    m_modulo->SetDipendente(c, a);
  }
  m_modulo->SetModoSovrascrittura(ModoSovrascrittura());
  m_modulo->ProcessDipendente();
}

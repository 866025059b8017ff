#include "zunMRptAnagrafica.h"
#include "MevUCalcoliSql.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqRptFR.h"
#include "ZunUUtil.h"
#include "anno/zunUCalcoliAnno.h"
#include "zunCAiutoCCNL.h"
#include "zunCContesto.h"
#include "zunFMultiSelect.h"

#include <algorithm>

using namespace Qt::StringLiterals;

TdmzunRptAnagrafica *dmzunRptAnagrafica = nullptr;

namespace {

TZqfrDBDataSet *link(const QString &name, TZqClientDataSet *data, QObject *owner) {
  auto *ds = new TZqfrDBDataSet(name, owner);
  ds->DataSet = data;
  ds->OpenDataSource = false;
  ds->CloseDataSource = false;
  return ds;
}

// The month columns of the salary data that the sheet prints as they are.
const char *const kColonneMese[] = {
    "IASTIID",   "IACOMID", "IMESID", "IASTIANZIANITA", "LASTICATTEDRA", "LASTIPARTTIME", "LASTIMATSCOPNOMINA",
    "MES_IMESID"};

} // namespace

TdmzunRptAnagrafica::TdmzunRptAnagrafica(QObject *owner) : TdmZunRptBase(owner) {
  setObjectName(u"dmzunRptAnagrafica"_s);
  if (!dmzunRptAnagrafica)
    dmzunRptAnagrafica = this;
  qquAcom = new TZqClientDataSet(this);
  qquAcom->setObjectName(u"qquAcom"_s);
  cdsAsti = new TZqClientDataSet(this);
  cdsAsti->setObjectName(u"cdsAsti"_s);
  cdsAstiCoCoCo = new TZqClientDataSet(this);
  cdsAstiCoCoCo->setObjectName(u"cdsAstiCoCoCo"_s);
  frdAcom = link(u"frdAcom"_s, qquAcom, this);
  qquAnrv = new TZqClientDataSet(this);
  qquAnrv->setObjectName(u"qquAnrv"_s);
  cdsAnaFPC = new TZqClientDataSet(this);
  cdsAnaFPC->setObjectName(u"cdsAnaFPC"_s);
  frdRitenuteVarie = link(u"frdRitenuteVarie"_s, qquAnrv, this);
  frdFPC = link(u"frdFPC"_s, cdsAnaFPC, this);
  cdsSedeServizio = new TZqClientDataSet(this);
  cdsSedeServizio->setObjectName(u"cdsSedeServizio"_s);
  frdSedeServizio = link(u"frdSedeServizio"_s, cdsSedeServizio, this);
  frdDetrazioni = link(u"frdDetrazioni"_s, cdsAdet, this);
  frdStipendiali = link(u"frdStipendiali"_s, cdsAsti, this);
  cdsEle = new TZqClientDataSet(this);
  cdsEle->setObjectName(u"cdsEle"_s);
  xfrElenco = new TZqfrDBDataSet(u"xfrElenco"_s, this);
  xfrElencoSemplice = new TZqfrDBDataSet(u"xfrElencoSemplice"_s, this);
  xrfIndirizzi = new TZqfrDBDataSet(u"xrfIndirizzi"_s, this);
  qquAnaAbtRes = new TZqClientDataSet(this);
  qquAnaAbtRes->setObjectName(u"qquAnaAbtRes"_s);
  frdIndirizzo = link(u"frdIndirizzo"_s, qquAnaAbtRes, this);
  qquAnaAbtDom = new TZqClientDataSet(this);
  qquAnaAbtDom->setObjectName(u"qquAnaAbtDom"_s);
  qquAnaAbtRec = new TZqClientDataSet(this);
  qquAnaAbtRec->setObjectName(u"qquAnaAbtRec"_s);
  frdDomicilio = link(u"frdDomicilio"_s, qquAnaAbtDom, this);
  frdRecapito = link(u"frdRecapito"_s, qquAnaAbtRec, this);
  cdsParametri = new TZqClientDataSet(this);
  cdsParametri->setObjectName(u"cdsParametri"_s);
  for (TZqfrDBDataSet *ds : {xfrElenco, xfrElencoSemplice, xrfIndirizzi}) {
    ds->DataSet = cdsEle;
    ds->SelectForm = ds == xrfIndirizzi ? u"TfmzunIndMultiSelect"_s : u"TfmzunAnaMultiSelect"_s;
    ds->ShowSelectForm = true;
    ds->OpenDataSource = false;
    ds->CloseDataSource = true;
    ds->OnBeforeSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) { ElencoBeforeSelectForm(d, f); };
    ds->OnAfterSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) { ElencoAfterSelectForm(d, f); };
  }
  // The details hold one person at a time: they are built again whenever the
  // renderer reaches another person, also on its second pass over the list.
  cdsEle->AfterOpen = [this](TZqClientDataSet &) { m_corrente = 0; };
  cdsEle->AfterScroll = [this](TZqClientDataSet &row) {
    if (!row.Active() || row.IsEmpty() || row.Eof())
      return;
    const int acomId = row.FieldByName(u"IACOMID"_s)->AsInteger();
    if (!InElenco(acomId))
      return;
    AvanzaAttesa(row, acomId,
                 NomeReport == u"xrfIndirizzi"_s        ? u"Elenco indirizzi del personale"_s
                 : NomeReport == u"xfrElencoSemplice"_s ? u"Elenco semplice del personale"_s
                                                        : u"Elenco anagrafico del personale"_s);
    if (acomId == m_corrente)
      return;
    m_corrente = acomId;
    if (NomeReport == u"xrfIndirizzi"_s) {
      ApriIndirizzo(row.FieldByName(u"IANAID"_s)->AsInteger());
      return;
    }
    ApriAcom(acomId);
    if (NomeReport == u"xfrElencoSemplice"_s)
      return;
    ApriDetrazioni();
    ApriRitenuteFondi(acomId);
    ApriSedeServizio(qquAcom->FieldByName(u"IANACAGID"_s)->AsInteger());
    OpenStipendiali(acomId);
    ApriIndirizzo(qquAcom->FieldByName(u"IANAID_1"_s)->AsInteger());
  };
  frdStipCoCoCo = link(u"frdStipCoCoCo"_s, cdsAstiCoCoCo, this);
}

TdmzunRptAnagrafica::~TdmzunRptAnagrafica() {
  if (dmzunRptAnagrafica == this)
    dmzunRptAnagrafica = nullptr;
}

int TdmzunRptAnagrafica::OreDaMinuti(int minutes) {
  const int sign = minutes < 0 ? -1 : 1;
  const qint64 m = qint64(minutes) * sign;
  qint64 hours = m / 60;
  const qint64 rest = m % 60;
  if (rest > 30 || (rest == 30 && hours % 2 == 1))
    ++hours;
  return int(hours) * sign;
}

TZqClientDataSet *TdmzunRptAnagrafica::OpenStipendiali(int acomId) {
  cdsAsti->Close();
  cdsAstiCoCoCo->Close();
  TZunAiutoCCNL aiuto;
  aiuto.LoadPersona(acomId);
  const bool collaboratore = aiuto.IsCollaboratore();
  TZqClientDataSet &out = collaboratore ? *cdsAstiCoCoCo : *cdsAsti;

  // The grid of the salary-data page, with its stored amounts.
  TZqClientDataSet items;
  aiuto.LoadVoci(items);
  TZqQueryCollection grid;
  aiuto.OpenGriglia(grid, items);
  const int n = TZunAiutoCCNL::NumeroColonne(grid);
  // Descriptions are copied from the item list, never written into the statement.
  QStringList descrizioni;
  for (items.First(); !items.Eof(); items.Next())
    descrizioni << items.FieldByName(u"SCOMRSDESC"_s)->AsString();

  const auto crea = [](TZqClientDataSet &ds, int coppie) {
    ds.ClearFieldDefs();
    for (const char *c : kColonneMese)
      ds.AddFieldDef(QString::fromLatin1(c), TZqFieldType::Integer);
    ds.AddFieldDef(u"SMESLDESC"_s, TZqFieldType::String, 30);
    ds.AddFieldDef(u"IASTIORESERVIZIO"_s, TZqFieldType::Integer);
    ds.AddFieldDef(u"IASTIOREECCEDENTI"_s, TZqFieldType::Integer);
    for (int i = 1; i <= coppie; ++i) {
      ds.AddFieldDef(TZunAiutoCCNL::Campo(u"DESCRIZIONE"_s, i), TZqFieldType::String, 60);
      ds.AddFieldDef(TZunAiutoCCNL::Campo(u"IMPORTO"_s, i), TZqFieldType::Currency);
    }
    ds.CreateDataSet();
  };
  const int coppie = std::max(n, collaboratore ? kColonneCoCoCo : kColonneDipendenti);
  crea(out, coppie);
  // The other kind's items stay open and empty: a list that goes from an
  // employee to a collaborator prints no rows there instead of failing.
  crea(collaboratore ? *cdsAsti : *cdsAstiCoCoCo, collaboratore ? kColonneDipendenti : kColonneCoCoCo);
  for (grid.First(); !grid.Eof(); grid.Next()) {
    out.Append();
    for (const char *c : kColonneMese) {
      const QString name = QString::fromLatin1(c);
      out.FieldByName(name)->SetValue(grid.FieldByName(name)->Value());
    }
    out.FieldByName(u"SMESLDESC"_s)->SetAsString(grid.FieldByName(u"SMESLDESC"_s)->AsString());
    for (const char *c : {"IASTIORESERVIZIO", "IASTIOREECCEDENTI"}) {
      const QString name = QString::fromLatin1(c);
      if (!grid.FieldByName(name)->IsNull())
        out.FieldByName(name)->SetAsInteger(OreDaMinuti(grid.FieldByName(name)->AsInteger()));
    }
    for (int i = 1; i <= coppie; ++i) {
      out.FieldByName(TZunAiutoCCNL::Campo(u"IMPORTO"_s, i))
          ->SetAsCurrency(i <= n ? grid.FieldByName(TZunAiutoCCNL::Campo(u"FASTRIMPORTO"_s, i))->AsCurrency()
                                 : Currency());
      if (i <= n && i <= descrizioni.size())
        out.FieldByName(TZunAiutoCCNL::Campo(u"DESCRIZIONE"_s, i))->SetAsString(descrizioni.at(i - 1));
    }
    out.Post();
  }
  out.MergeChangeLog();
  out.First();
  return &out;
}

TZqClientDataSet *TdmzunRptAnagrafica::ApriAcom(int acomId) {
  qquAcom->Close();
  qquAcom->ClearFieldDefs();
  TZqQuery q;
  TMevSql::Load(q, u"QRY_ACOM_RPT"_s);
  q.SetParam(u"IACOMID"_s, acomId);
  TMevSql::Open(q, *qquAcom);
  TZqQuery tel, mail;
  TMevSql::Load(tel, u"QRY_ATEL"_s);
  TMevSql::Load(mail, u"QRY_AEMAIL"_s);
  for (qquAcom->First(); !qquAcom->Eof(); qquAcom->Next()) {
    const int anaId = qquAcom->FieldByName(u"IANAID_1"_s)->AsInteger();
    qquAcom->Edit();
    tel.SetParam(u"IANAID"_s, anaId);
    tel.Exec();
    for (const QString &campo : {u"Telefono1"_s, u"Telefono2"_s})
      if (tel.Next())
        qquAcom->FieldByName(campo)->SetAsString(tel.Value(0).toString());
    mail.SetParam(u"IANAID"_s, anaId);
    mail.Exec();
    if (mail.Next())
      qquAcom->FieldByName(u"Email"_s)->SetAsString(mail.Value(0).toString());
    if (qquAcom->FieldByName(u"LACOMBANESTERA"_s)->AsInteger() == 1)
      qquAcom->FieldByName(u"SACOMNUMCC"_s)->SetAsString(qquAcom->FieldByName(u"SACOMIBAN"_s)->AsString());
    qquAcom->Post();
  }
  qquAcom->MergeChangeLog();
  qquAcom->First();
  return qquAcom;
}

void TdmzunRptAnagrafica::ApriDetrazioni() {
  OpenDetrazioni(*qquAcom);
  TZunCalcolaAnno *anno = CalcolaAnnoCorrente;
  if (!anno)
    return;
  TZqQueryCollection work;
  for (cdsAdet->First(); !cdsAdet->Eof(); cdsAdet->Next()) {
    if (!cdsAdet->FieldByName(u"FADETDEDFAMILYTEO"_s)->AsCurrency().isZero())
      continue;
    const Currency teorica = anno->CalcDeduzioneFamiglia(*qquAcom, *cdsAdet, work);
    if (teorica > Currency()) {
      cdsAdet->Edit();
      cdsAdet->FieldByName(u"FADETDEDFAMILYTEO"_s)->SetAsCurrency(teorica);
      cdsAdet->Post();
    }
  }
  cdsAdet->MergeChangeLog();
  cdsAdet->First();
}

void TdmzunRptAnagrafica::ElencoBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form) {
  NomeReport = dataSet.objectName();
  AttesaFatti.clear();
  cdsParametri->Close();
  cdsParametri->ClearFieldDefs();
  cdsParametri->AddFieldDef(u"Tipo_Indirizzo"_s, TZqFieldType::Integer);
  cdsParametri->CreateDataSet();
  cdsParametri->Append();
  cdsParametri->Post();
  auto *window = dynamic_cast<TfmzunAnaMultiSelect *>(form);
  if (!window)
    throw EZqError(u"%1: la finestra di selezione non è una scelta dei dipendenti"_s.arg(dataSet.objectName()));
  TZqQueryCollection &list = *window->List();
  list.Close();
  TZunUtil::LoadCommandText(u"QRY_ACOM_GRID"_s, list, u"SELECT"_s);
  list.SetParam(u"IANFID"_s, zunAnfIdCorrente());
  list.SetParam(u"IDWGID"_s, TZunUtil::GetIstitutoId());
  list.Open();
  if (list.IsEmpty()) {
    NienteDaStampare(window);
    return;
  }
  window->SetServizioVisible(true);
}

void TdmzunRptAnagrafica::ElencoAfterSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form) {
  // The kind is known before the selection is copied: the copy already builds
  // the first person's details.
  if (auto *ind = dynamic_cast<TfmzunIndMultiSelect *>(form)) {
    cdsParametri->Edit();
    cdsParametri->FieldByName(u"Tipo_Indirizzo"_s)->SetAsInteger(ind->TipoIndirizzo());
    cdsParametri->Post();
  }
  m_corrente = 0;
  AfterSelectForm(dataSet, form);
}

void TdmzunRptAnagrafica::ApriIndirizzo(int anaId) {
  const int tipo = cdsParametri->Active() ? cdsParametri->FieldByName(u"Tipo_Indirizzo"_s)->AsInteger() : 0;
  auto apri = [anaId](TZqClientDataSet *ds, int kind) {
    ds->Close();
    ds->ClearFieldDefs();
    TZqQuery q;
    TMevSql::Load(q, u"QRY_ANAABT"_s);
    q.SetParam(u"IANAID"_s, anaId);
    q.SetParam(u"ILOCID"_s, kind);
    TMevSql::Open(q, *ds);
  };
  if (tipo >= 1) {
    apri(qquAnaAbtRes, tipo);
    return;
  }
  apri(qquAnaAbtRes, 2);
  apri(qquAnaAbtDom, 1);
  apri(qquAnaAbtRec, 3);
}

void TdmzunRptAnagrafica::ApriSedeServizio(int anaCagId) {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_SER_SEDESER"_s);
  q.SetParam(u"IANACAGID"_s, anaCagId);
  TMevSql::Open(q, *cdsSedeServizio);
}

void TdmzunRptAnagrafica::ApriRitenuteFondi(int acomId) {
  for (auto [ds, name] : {std::pair{qquAnrv, u"QRY_ANRV_RPT"_s}, std::pair{cdsAnaFPC, u"QRY_ANAFPC_RPT"_s}}) {
    ds->Close();
    ds->ClearFieldDefs();
    TZqQuery q;
    TMevSql::Load(q, name);
    q.SetParam(u"IACOMID"_s, acomId);
    TMevSql::Open(q, *ds);
  }
}

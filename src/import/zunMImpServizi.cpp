#include "zunMImpServizi.h"

#include "MevCExcept.h"
#include "MevUCalcoliSql.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqTransaction.h"
#include "ZunUUtil.h"
#include "mevCQueryText.h"
#include "mevUUtil.h"
#include "zunCCCNL.h"
#include "zunCContesto.h"
#include "zunMFondCalcola.h"
#include "zunUCalcoli.h"
#include "zunUCalcoliFond.h"
#include "zunUProgramma.h"
#include "zunUVapeBase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

TdmZunImpServizi *dmZunImpServizi = nullptr;

namespace {

constexpr int kGiorniInpsMese = 26;
constexpr int kSettimaneInpsMax = 5;
constexpr int kTagSciopero = 14;
constexpr int kTagScioperoOrario = 27;
constexpr int kTacoSciopero = 6;
constexpr int kTacoScioperoOrario = 7;
constexpr int kCosStipendio = 10001;

int intDi(TZqClientDataSet &ds, const QString &name) {
  auto *f = ds.FindField(name);
  return f ? f->AsInteger() : 0;
}

QString testoData(const QDate &d) {
  return d.toString(u"dd/MM/yyyy"_s);
}

} // namespace

TdmZunImpServizi::TdmZunImpServizi(QObject *owner) : TdmMevServizi(owner) {
  setObjectName(QStringLiteral("dmZunImpServizi"));
  if (!dmZunImpServizi)
    dmZunImpServizi = this;
  cdsImpPar = new TZqClientDataSet(this);
  cdsImpPar->setObjectName(u"cdsImpPar"_s);
  cdsImpPar->Tag = 1;
  xqcVacr = new TZqClientDataSet(this);
  xqcVacr->setObjectName(u"xqcVacr"_s);
  xqcTaco = new TZqClientDataSet(this);
  xqcTaco->setObjectName(u"xqcTaco"_s);
  SetParametri(cdsImpPar);
  CreaOpzioni();
}

TdmZunImpServizi::~TdmZunImpServizi() {
  if (dmZunImpServizi == this)
    dmZunImpServizi = nullptr;
}

TdmZunFondCalcola &TdmZunImpServizi::Fond() {
  if (!m_fond)
    m_fond = new TdmZunFondCalcola(this);
  return *m_fond;
}

void TdmZunImpServizi::DefinisciCampiVard(TZqClientDataSet &ds) {
  TdmMevServizi::DefinisciCampiVard(ds);
  ds.AddFieldDef(u"IVAPEGIORNI"_s, TZqFieldType::Integer);
  ds.AddFieldDef(u"DVAPEDAL"_s, TZqFieldType::Date);
  ds.AddFieldDef(u"DVAPEAL"_s, TZqFieldType::Date);
  ds.AddFieldDef(u"ASS_PRES"_s, TZqFieldType::String, 1);
  ds.AddFieldDef(u"IVAPESETTINPS"_s, TZqFieldType::Integer);
  ds.AddFieldDef(u"IVAPEGIORNIINPS"_s, TZqFieldType::Integer);
  ds.AddFieldDef(u"IVAPEOREECCEDENTI"_s, TZqFieldType::Integer);
}

// ---- options

QString TdmZunImpServizi::FileOpzioni() {
  return QDir(TZunUtil::GetEtcDir()).filePath(u"TZUN_IMPSERVIZI.XML"_s);
}

void TdmZunImpServizi::CreaOpzioni() {
  auto &p = *cdsImpPar;
  p.Close();
  p.ClearFieldDefs();
  p.AddFieldDef(u"IMESID"_s, TZqFieldType::Integer);
  p.AddFieldDef(u"DINIZIO"_s, TZqFieldType::Date);
  p.AddFieldDef(u"DFINE"_s, TZqFieldType::Date);
  p.AddFieldDef(u"IANAID"_s, TZqFieldType::Integer);
  p.AddFieldDef(u"DIPENDENTE"_s, TZqFieldType::String, 121);
  p.AddFieldDef(u"SANACODFISCALE"_s, TZqFieldType::String, 16);
  p.AddFieldDef(u"SOSTITUTO"_s, TZqFieldType::Boolean);
  p.AddFieldDef(u"IACOMID"_s, TZqFieldType::Integer);
  p.AddFieldDef(u"POS_GIU"_s, TZqFieldType::String, 100);
  p.AddFieldDef(u"ITNOID"_s, TZqFieldType::Integer);
  p.AddFieldDef(u"COMPRESE_ORE_ALTRI_IST"_s, TZqFieldType::Integer);
  p.AddFieldDef(u"USA_OE"_s, TZqFieldType::Boolean);
  p.AddFieldDef(u"USA_PT"_s, TZqFieldType::Boolean);
  p.AddFieldDef(u"ESCLUDI_MAT"_s, TZqFieldType::Boolean);
  p.AddFieldDef(u"IDCTID"_s, TZqFieldType::Integer);
  p.AddFieldDef(u"TREDICESIMA"_s, TZqFieldType::Boolean);
  p.AddFieldDef(u"TREDICESIMA_DIP"_s, TZqFieldType::Boolean);
  p.CreateDataSet();
  p.Append();
}

void TdmZunImpServizi::LoadOpzioni(const QString &fileName) {
  CreaOpzioni();
  if (!QFileInfo::exists(fileName))
    return;
  TZqClientDataSet tmp;
  try {
    tmp.LoadFromFile(fileName);
  } catch (const EZqException &) {
    return; // an unreadable file leaves the options empty
  }
  if (tmp.IsEmpty())
    return;
  tmp.First();
  auto &p = *cdsImpPar;
  // Only the fields both share: a file from an older build leaves the newer options empty.
  for (int i = 0; i < tmp.FieldCount(); ++i)
    if (auto *f = p.FindField(tmp.Fields(i)->FieldName()); f && !tmp.Fields(i)->IsNull())
      f->SetValue(tmp.Fields(i)->Value());
}

bool TdmZunImpServizi::SaveOpzioni(const QString &fileName) {
  auto &p = *cdsImpPar;
  p.CheckBrowseMode();
  const QString bak = fileName.left(fileName.lastIndexOf(u'.')) + u".BAK"_s;
  bool ok = true;
  try {
    if (QFileInfo::exists(fileName)) {
      QFile::remove(bak);
      QFile::copy(fileName, bak);
    }
    p.SaveToFile(fileName);
  } catch (const EZqException &) {
    ok = false;
  }
  if (!ok || !QFileInfo::exists(fileName)) {
    ZqMessageBox(u"Impossibile salvare le opzioni nel file %1"_s.arg(QDir::toNativeSeparators(fileName)),
                 MB_OK | MB_ICONWARNING);
    ok = false;
  }
  p.Edit();
  return ok;
}

void TdmZunImpServizi::ImpostaMese() {
  auto &p = *cdsImpPar;
  TMevUtil::EditIfBrowsing(&p);
  int mese = p.FieldByName(u"IMESID"_s)->AsInteger();
  if (mese < 1 || mese > 12)
    mese = QDate::currentDate().month();
  const int anno = zunAnnoCorrente();
  p.FieldByName(u"IMESID"_s)->SetAsInteger(mese);
  p.FieldByName(u"DINIZIO"_s)->SetAsDate(QDate(anno, mese, 1));
  p.FieldByName(u"DFINE"_s)->SetAsDate(QDate(anno, mese, QDate(anno, mese, 1).daysInMonth()));
  const int dct = p.FieldByName(u"IDCTID"_s)->AsInteger();
  m_icotId = dct == 1 ? 10004 : dct == 2 ? 10006 : 10001;
}

void TdmZunImpServizi::ImportServizi() {
  SetOreSenzaLimite(true);
  const QString file = FileOpzioni();
  LoadOpzioni(file);
  auto &p = *cdsImpPar;
  TMevUtil::EditIfBrowsing(&p);
  bool pt = false;
  if (TzunProgramma::GetPacoField)
    if (auto *f = TzunProgramma::GetPacoField(u"IPACOINPS_PT"_s))
      pt = f->AsInteger() == 1;
  p.FieldByName(u"USA_PT"_s)->SetAsBoolean(pt);
  PrepareAssenze();
  if (!ExecuteWizard() || !p.Active())
    return;
  ImpostaMese();
  p.CheckBrowseMode();
  SaveOpzioni(file);
  // The items are valued on the agreement table of the chosen month, not on
  // whichever table the last calculation left loaded.
  if (CCNLCorrente)
    CCNLCorrente->SetMeseAnno(p.FieldByName(u"IMESID"_s)->AsInteger(), zunAnnoCorrente());
  if (MostraSelezione)
    MostraSelezione(*this);
}

// ---- extension points

QString TdmZunImpServizi::GetFiltroServizi(TZqClientDataSet &opzioni) {
  const int dct = intDi(opzioni, u"IDCTID"_s);
  if (dct < 1)
    return QString();
  return u" AND (QUAP.IDCTID = %1 OR QUAP.IQARID IS NULL) "_s.arg(dct);
}

bool TdmZunImpServizi::ExecuteWizard() {
  if (!MostraOpzioni)
    return true;
  return MostraOpzioni(*cdsImpPar);
}

void TdmZunImpServizi::CalcInps(TZqClientDataSet &periodi) {
  int settimane = 0, giorni = 0;
  TzunCalcolaFond::ContaDomeniche(settimane, giorni, false, cdsInizioFine->FieldByName(u"INIZIO"_s)->AsDate(),
                                  periodi.FieldByName(u"AL"_s)->AsDate(), periodi.FieldByName(u"DAL"_s)->AsDate());
  periodi.FieldByName(u"IVAPESETTINPS"_s)->SetAsInteger(settimane);
  periodi.FieldByName(u"IVAPEGIORNIINPS"_s)->SetAsInteger(giorni);
}

void TdmZunImpServizi::PrepareAssenze() {
  xqcAssenze->Close();
  xqcAssenze->SetSQL(TMevSql::Text(u"QRY_TTFR_SER_ASSENZE_PER"_s) + u" ORDER BY 1"_s);
}

void TdmZunImpServizi::ConfirmServizi() {
  auto &s = *xqcServizi;
  if (!s.Active() || s.IsEmpty() || !MostraServizi)
    return;
  QString testo = cdsImpPar->FieldByName(u"DIPENDENTE"_s)->AsString();
  if (cdsImpPar->FieldByName(u"TREDICESIMA_DIP"_s)->AsBoolean())
    testo += u" (Calcolo 13ma)"_s;
  if (!MostraServizi(s, testo))
    throw EMevUserAbort();
}

void TdmZunImpServizi::GetFiltroElenco(TZqClientDataSet &opzioni, QString &testo) {
  const int dct = intDi(opzioni, u"IDCTID"_s);
  if (dct >= 1)
    testo = u" AND QUAP.IDCTID = %1 "_s.arg(dct);
}

bool TdmZunImpServizi::IsPosizioneDiversa(int scelta, int posizioneDati) {
  return scelta >= 1 && scelta != posizioneDati;
}

void TdmZunImpServizi::ProcessDipendente() {
  ExtractPeriodi(*xqcServizi);
  CreateVariazione();
}

void TdmZunImpServizi::FilterServizi(QObject *, TZqClientDataSet &s) {
  s.SetFiltered(false);
  s.SetFilter(QString());
  const QDate inizio = cdsImpPar->FieldByName(u"DINIZIO"_s)->AsDate();
  const QDate fine = cdsImpPar->FieldByName(u"DFINE"_s)->AsDate();
  if (!inizio.isValid() || !fine.isValid())
    return;
  const bool log = s.LogChanges();
  s.SetLogChanges(false);
  for (s.First(); !s.Eof(); s.Next()) {
    const QDate a = s.FieldByName(u"INIZIORETR"_s)->AsDate();
    const QDate b = s.FieldByName(u"FINERETR"_s)->AsDate();
    if (a < inizio || b > fine) {
      s.Edit();
      if (a < inizio)
        s.FieldByName(u"INIZIORETR"_s)->SetAsDate(inizio);
      if (b > fine)
        s.FieldByName(u"FINERETR"_s)->SetAsDate(fine);
      s.Post();
    }
  }
  s.SetLogChanges(log);
  s.First();
}

void TdmZunImpServizi::ExtractPeriodi(TZqClientDataSet &servizi) {
  TdmMevServizi::ExtractPeriodi(servizi);
  auto &v = *cdsVard;
  v.SetIndexFieldNames(u"DAL"_s);
  QDate prima;
  for (v.First(); !v.Eof(); v.Next()) {
    const QDate dal = v.FieldByName(u"DAL"_s)->AsDate();
    if (prima.isValid() && dal == prima)
      throw EMevWarning(u"Impossibile creare automaticamente la variazione in caso di servizi contemporanei con "
                        "qualifiche diverse"_s);
    prima = dal;
  }
}

void TdmZunImpServizi::LoadServizi() {
  auto &s = *xqcServizi;
  auto &p = *cdsImpPar;
  s.Close();
  s.SetSQL(TMevSql::Text(u"QRY_PER_SERVIZI"_s, QString(), {GetFiltroServizi(p)}));
  s.SetParam(u"IANAID"_s, p.FieldByName(u"IANAID"_s)->AsInteger());
  s.SetParam(u"DINIZIO"_s, p.FieldByName(u"DINIZIO"_s)->AsDate());
  s.SetParam(u"DFINE"_s, p.FieldByName(u"DFINE"_s)->AsDate());
  s.SetParam(u"ITNOID"_s, m_acom ? intDi(*m_acom, u"ITNOID"_s) : p.FieldByName(u"ITNOID"_s)->AsInteger());
  s.SetParam(u"COMPRESE_ORE_ALTRI_IST"_s, p.FieldByName(u"COMPRESE_ORE_ALTRI_IST"_s)->AsInteger() > 0 ? 1 : 0);
  s.SetParam(u"ESCLUDI_MAT"_s, p.FieldByName(u"ESCLUDI_MAT"_s)->AsBoolean() ? 1 : 0);
  s.Open();
  for (s.First(); !s.Eof(); s.Next()) {
    const QString dal = testoData(s.FieldByName(u"INIZIO"_s)->AsDate());
    const QString al = testoData(s.FieldByName(u"FINE"_s)->AsDate());
    if (s.FieldByName(u"IQARID"_s)->AsInteger() == 0)
      throw EMevCalcola(u"Qualifica stipendiale non specificata nel servizio dal %1 %2"_s.arg(dal, al));
    if (s.FieldByName(u"ORECATTEDRA"_s)->AsFloat() == 0)
      throw EMevCalcola(u"Ore cattedra non specificate nel servizio dal %1 %2"_s.arg(dal, al));
  }
  TMevUtil::EditIfBrowsing(&p);
  if (p.FieldByName(u"TREDICESIMA"_s)->AsBoolean()) {
    bool tredicesima = true;
    const int mese = p.FieldByName(u"IMESID"_s)->AsInteger();
    const int anno = p.FieldByName(u"DINIZIO"_s)->AsDate().year();
    // A service that ends in the same month of a later year goes on: no closing yet.
    if (mese < 12)
      for (s.First(); !s.Eof(); s.Next())
        if (s.FieldByName(u"MESE_FINALE"_s)->AsInteger() != mese ||
            s.FieldByName(u"ANNO_FINALE"_s)->AsInteger() != anno) {
          tredicesima = false;
          break;
        }
    p.FieldByName(u"TREDICESIMA_DIP"_s)->SetAsBoolean(tredicesima);
  }
  s.First();
  ConfirmServizi();
}

void TdmZunImpServizi::SetDipendente(TZqClientDataSet &candidato, TZqClientDataSet &acom) {
  auto &p = *cdsImpPar;
  TMevUtil::EditIfBrowsing(&p);
  p.FieldByName(u"IANAID"_s)->SetAsInteger(candidato.FieldByName(u"IANAID"_s)->AsInteger());
  p.FieldByName(u"DIPENDENTE"_s)->SetAsString(candidato.FieldByName(u"SANACOGNOMENOME"_s)->AsString().left(121));
  p.FieldByName(u"SANACODFISCALE"_s)->SetAsString(candidato.FieldByName(u"SANACODFISCALE"_s)->AsString());
  p.FieldByName(u"IACOMID"_s)->SetAsInteger(intDi(acom, u"IACOMID"_s));
  p.FieldByName(u"ITNOID"_s)->SetAsInteger(intDi(acom, u"ITNOID"_s));
  p.FieldByName(u"TREDICESIMA_DIP"_s)->SetAsBoolean(false);
  m_acom = &acom;
}

// ---- days, INPS data and the variation

void TdmZunImpServizi::CalcGiorniPeriodi(TZqClientDataSet &periodi, int giorniDaTogliere) {
  InitInizioFine();
  const bool usaPt = cdsImpPar->FieldByName(u"USA_PT"_s)->AsBoolean();
  const bool usaOe = cdsImpPar->FieldByName(u"USA_OE"_s)->AsBoolean();
  for (periodi.First(); !periodi.Eof(); periodi.Next()) {
    periodi.Edit();
    const QDate dal = periodi.FieldByName(u"DAL"_s)->AsDate();
    const QDate al = periodi.FieldByName(u"AL"_s)->AsDate();
    int n = static_cast<int>(dal.daysTo(al)) + 1;
    if (periodi.FieldByName(u"COD_ASSENZA"_s)->AsString().isEmpty()) {
      periodi.FieldByName(u"ASS_PRES"_s)->SetAsString(u"P"_s);
      periodi.FieldByName(u"ITAGID"_s)->Clear();
      while (giorniDaTogliere > 0 && n > 1) {
        --n;
        --giorniDaTogliere;
      }
    } else {
      periodi.FieldByName(u"ASS_PRES"_s)->SetAsString(u"A"_s);
    }
    periodi.FieldByName(u"GIORNI"_s)->SetAsInteger(n);
    periodi.FieldByName(u"IVAPEGIORNI"_s)->SetAsInteger(n);
    periodi.FieldByName(u"DVAPEDAL"_s)->SetAsDate(dal);
    periodi.FieldByName(u"DVAPEAL"_s)->SetAsDate(al);
    const int servite = periodi.FieldByName(u"IVAPEORESERVIZIO"_s)->AsInteger();
    const int previste = periodi.FieldByName(u"IVAPEOREPREVISTE"_s)->AsInteger() * 60;
    periodi.FieldByName(u"LVAPEPARTTIME"_s)->SetAsInteger(usaPt && servite < previste ? 1 : 0);
    CalcInps(periodi);
    periodi.FieldByName(u"IVAPEOREECCEDENTI"_s)->SetAsInteger(0);
    if (usaOe && servite > previste) {
      periodi.FieldByName(u"IVAPEOREECCEDENTI"_s)->SetAsInteger(servite - previste);
      periodi.FieldByName(u"IVAPEORESERVIZIO"_s)->SetAsInteger(previste);
    }
    periodi.Post();
  }
  if (giorniDaTogliere > 0)
    throw EMevWarning(u"Impossibile ridurre i giorni liquidati"_s);
}

void TdmZunImpServizi::CalcGiorniInps(TZqClientDataSet &periodi, int anno, int mese) {
  if (periodi.RecordCount() == 1) {
    periodi.First();
    if (periodi.FieldByName(u"GIORNI"_s)->AsInteger() == QDate(anno, mese, 1).daysInMonth()) {
      periodi.Edit();
      periodi.FieldByName(u"IVAPEGIORNIINPS"_s)->SetAsInteger(kGiorniInpsMese);
      periodi.Post();
      return;
    }
  }
  int somma = 0;
  for (periodi.First(); !periodi.Eof(); periodi.Next())
    somma += periodi.FieldByName(u"IVAPEGIORNIINPS"_s)->AsInteger();
  if (somma <= kGiorniInpsMese)
    return;
  int diff = kGiorniInpsMese - somma;
  AddGiorniUltimoPeriodo(periodi, u"IVAPEGIORNIINPS"_s, diff);
  if (diff != 0)
    throw EMevCalcola(u"Impossibile riportare i giorni INPS a %1"_s.arg(kGiorniInpsMese));
}

void TdmZunImpServizi::LimitaSettimaneInps(TZqClientDataSet &periodi) {
  int somma = 0;
  for (periodi.First(); !periodi.Eof(); periodi.Next())
    somma += periodi.FieldByName(u"IVAPESETTINPS"_s)->AsInteger();
  if (somma <= kSettimaneInpsMax)
    return;
  TZqIndexGuard guard(periodi);
  periodi.SetIndexFieldNames(u"ASS_PRES;DAL"_s);
  for (periodi.Last(); !periodi.Bof(); periodi.Prior()) {
    const int w = periodi.FieldByName(u"IVAPESETTINPS"_s)->AsInteger();
    if (w > 0) {
      periodi.Edit();
      periodi.FieldByName(u"IVAPESETTINPS"_s)->SetAsInteger(w - 1);
      periodi.Post();
      break;
    }
    if (periodi.RecNo() <= 1)
      break;
  }
}

void TdmZunImpServizi::RiepilogaPeriodi(TZqClientDataSet &varm) {
  auto &v = *cdsVard;
  v.SetIndexFieldNames(u"DVAPEDAL"_s);
  QDate primo, ultimo, precedente;
  int giorni = 0, tfr = 0, corsa = 0;
  for (v.First(); !v.Eof(); v.Next()) {
    const QDate dal = v.FieldByName(u"DVAPEDAL"_s)->AsDate();
    const QDate al = v.FieldByName(u"DVAPEAL"_s)->AsDate();
    if (!primo.isValid())
      primo = dal;
    ultimo = al;
    giorni += v.FieldByName(u"IVAPEGIORNI"_s)->AsInteger();
    if (precedente.isValid() && dal != precedente.addDays(1))
      corsa = TMevUtil::CalcGiorniTfr(corsa);
    corsa += v.FieldByName(u"GIORNI"_s)->AsInteger();
    precedente = al;
  }
  tfr = TMevUtil::CalcGiorniTfr(corsa);
  varm.FieldByName(u"DVARMDAL"_s)->SetAsDate(primo);
  varm.FieldByName(u"DVARMAL"_s)->SetAsDate(ultimo);
  varm.FieldByName(u"IVARMGIORNI"_s)->SetAsInteger(giorni);
  varm.FieldByName(u"IVARMGIORNITFR"_s)->SetAsInteger(tfr);
}

void TdmZunImpServizi::OpenVociVariazione() {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_VACR_FOND"_s, u"SELECT"_s, {QString()});
  q.SetParam(u"IVARMID"_s, m_varmId);
  // The 730, income-credit and tax-wedge items have pages of their own.
  q.SetParam(u"COMR_GRUPPO_730"_s, 4);
  q.SetParam(u"COMR_GRUPPO_BONUS66"_s, 5);
  q.SetParam(u"COMR_GRUPPO_TCF"_s, 7);
  xqcVacr->Close();
  TMevSql::Open(q, *xqcVacr);
  xqcVacr->First();
}

void TdmZunImpServizi::UpdateRighe() {
  auto &r = *xqcVacr;
  r.CheckBrowseMode();
  const QString filtro = r.Filter();
  const bool filtrato = r.Filtered();
  r.SetFiltered(false);
  for (r.First(); !r.Eof(); r.Next()) {
    TZqQuery q;
    TMevSql::Load(q, u"QRY_VACR_FOND"_s, u"UPDATE"_s);
    TMevDataSet::AssignParamsFromFields(q, r);
    q.Exec();
  }
  r.SetFilter(filtro);
  r.SetFiltered(filtrato);
}

void TdmZunImpServizi::CreateVariazione() {
  auto &p = *cdsImpPar;
  auto &v = *cdsVard;
  ZQ_ASSERT(m_acom, u"Dati retributivi del dipendente non impostati"_s);
  // A person left untouched has no variation of this run: never the previous person's.
  m_varmId = 0;
  const int mese = p.FieldByName(u"IMESID"_s)->AsInteger();
  const int anno = zunAnnoCorrente();
  CalcGiorniPeriodi(v, 0);
  if (AdjustGiorniMese(v, anno, mese) != 0)
    throw EMevWarning(u"Impossibile riportare i giorni di servizio a %1"_s.arg(30));
  CalcGiorniInps(v, anno, mese);
  LimitaSettimaneInps(v);

  const int acomId = p.FieldByName(u"IACOMID"_s)->AsInteger();
  TZqQuery q;
  TMevSql::Load(q, u"QRY_ACCO_ACOM_GRID_VARM"_s);
  q.SetParam(u"IACOMID"_s, acomId);
  q.SetParam(u"IMESID"_s, mese);
  q.SetParam(u"ICOTID"_s, m_icotId);
  const int esistente = TMevSql::FirstValue(q, 0).toInt();
  if (esistente > 0) {
    if (m_modo == 1)
      return;
    if (m_modo == 2 && ZqMessageBox(p.FieldByName(u"DIPENDENTE"_s)->AsString() + u" :  "_s +
                                        u"Variazione già presente, si vogliono sostituire i dati?"_s,
                                    MB_YESNO | MB_ICONQUESTION) != IDYES)
      return;
    for (const QString &sql : QueryTextCorrente()->Statements(u"QRY_VARM_DEL"_s, u"EXECUTE"_s)) {
      TZqQuery d;
      d.SetSQL(sql);
      d.SetParam(u"IVARMID"_s, esistente);
      d.Exec();
    }
  }

  m_varmId = static_cast<int>(TMevUtil::GenerateId(u"TVARM_VARIAZIONI"_s));
  ZQ_ASSERT(m_varmId > 0, u"Identificativo della variazione non valido"_s);
  TZqClientDataSet varm;
  varm.AddFieldDef(u"DVARMDAL"_s, TZqFieldType::Date);
  varm.AddFieldDef(u"DVARMAL"_s, TZqFieldType::Date);
  varm.AddFieldDef(u"IVARMGIORNI"_s, TZqFieldType::Integer);
  varm.AddFieldDef(u"IVARMGIORNITFR"_s, TZqFieldType::Integer);
  varm.CreateDataSet();
  varm.Append();
  RiepilogaPeriodi(varm);
  varm.Post();
  {
    TZqQuery ins;
    TMevSql::Load(ins, u"QRY_VARM_FOND"_s, u"INSERT"_s);
    ins.SetParam(u"IVARMID"_s, m_varmId);
    ins.SetParam(u"IACOMID"_s, acomId);
    ins.SetParam(u"IANFID"_s, zunAnfIdCorrente());
    ins.SetParam(u"IMESID"_s, mese);
    ins.SetParam(u"ICOTID"_s, m_icotId);
    ins.SetParam(u"IVARMGIORNI"_s, varm.FieldByName(u"IVARMGIORNI"_s)->AsInteger());
    ins.SetParam(u"IVARMGIORNITFR"_s, varm.FieldByName(u"IVARMGIORNITFR"_s)->AsInteger());
    ins.SetParam(u"LVARMPARTTIME"_s, 0);
    ins.SetParam(u"DVARMDAL"_s, varm.FieldByName(u"DVARMDAL"_s)->AsDate());
    ins.SetParam(u"DVARMAL"_s, varm.FieldByName(u"DVARMAL"_s)->AsDate());
    ins.SetParam(u"DVARMDMADAL"_s, QVariant(QMetaType(QMetaType::QDate)));
    ins.SetParam(u"DVARMDMAAL"_s, QVariant(QMetaType(QMetaType::QDate)));
    ins.SetParam(u"IVARMOREV1"_s, QVariant(QMetaType(QMetaType::Int)));
    ins.SetParam(u"SVARMNOTE"_s, QVariant(QMetaType(QMetaType::QString)));
    ins.Exec();
  }
  {
    TZqQuery voci;
    TzunCalcola::InsertVociCormGruppo(0, m_varmId, -1.0, QDate(), QDate(), voci, kCosStipendio, m_icotId);
  }
  Fond().InsertDatiINPS(*m_acom, m_varmId, false);
  OpenVociVariazione();
  Fond().RicalcolaVariazioneById(*xqcVacr, *m_acom, m_varmId);
  OpenVociVariazione();
  ScriviPeriodi();
  // The periods valued the items in the database: the rows held here are stale.
  OpenVociVariazione();
  UpdateRighe();
  if (p.FieldByName(u"TREDICESIMA_DIP"_s)->AsBoolean())
    CalcTredicesima();
}

int TdmZunImpServizi::GetOreSciopero() {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_PER_SCIOPERO_HH"_s);
  q.SetParam(u"IANAID"_s, cdsImpPar->FieldByName(u"IANAID"_s)->AsInteger());
  q.SetParam(u"TAG_SCIOPERO_HH"_s, kTagScioperoOrario);
  q.SetParam(u"DINIZIO"_s, cdsVard->FieldByName(u"DAL"_s)->AsDate());
  q.SetParam(u"DFINE"_s, cdsVard->FieldByName(u"AL"_s)->AsDate());
  return TMevSql::FirstValue(q, 0).toInt();
}

void TdmZunImpServizi::LocateTipoAssenza() {
  auto &t = *xqcTaco;
  if (!t.Active()) {
    TZqQuery q;
    TMevSql::Load(q, u"QRY_TACO"_s, u"SELECT"_s);
    TMevSql::Open(q, t);
  }
  if (cdsVard->FieldByName(u"ITAGID"_s)->AsInteger() == kTagSciopero) {
    t.SetFiltered(false);
    if (!t.Locate(u"ITACOID"_s, kTacoSciopero))
      throw EMevCalcola(u"Tipo assenza %1 non trovato"_s.arg(kTacoSciopero));
    return;
  }
  t.SetFilter(u"ITACOTIPOCALCOLO IS NULL"_s);
  t.SetFiltered(true);
  const int perc = cdsVard->FieldByName(u"PERCENTUALE"_s)->AsInteger();
  for (t.First(); !t.Eof(); t.Next())
    if (qRound(t.FieldByName(u"FTACOPERCSTIPENDIO"_s)->AsFloat()) == perc)
      return;
  throw EMevCalcola(u"Percentuale riduzione stipendio non trovata %1"_s.arg(perc));
}

void TdmZunImpServizi::ScriviPeriodi() {
  const auto colonne = TzunVapeBase::LoadTipiAssenza();
  auto colonnaDi = [&](int tipo) {
    for (int i = 0; i < colonne.size(); ++i)
      if (colonne[i].tipo == tipo)
        return i + 1;
    // Every absence type is a column of the periods: one missing is a fault of the data.
    throw EMevCalcola(u"Tipo assenza %1 senza colonna di riduzione nei periodi"_s.arg(tipo));
  };
  TZqClientDataSet periodo;
  for (const QString &n : {u"IVAPEID"_s, u"IQARID"_s, u"IVAPEGIORNI"_s, u"IVAPEORESERVIZIO"_s, u"IVAPEOREPREVISTE"_s,
                           u"LVAPECATTEDRA"_s, u"IVAPEOREECCEDENTI"_s, u"IVAPEOREECCNC"_s, u"LVAPEPARTTIME"_s,
                           u"IVAPESETTINPS"_s, u"IVAPEGIORNIINPS"_s, u"ITAGID"_s})
    periodo.AddFieldDef(n, TZqFieldType::Integer);
  periodo.AddFieldDef(u"DVAPEDAL"_s, TZqFieldType::Date);
  periodo.AddFieldDef(u"DVAPEAL"_s, TZqFieldType::Date);
  for (int i = 1; i <= colonne.size(); ++i) {
    const QString nn = TzunVapeBase::Suffisso(i);
    periodo.AddFieldDef(u"ITACOID"_s + nn, TZqFieldType::Integer);
    periodo.AddFieldDef(u"IVARDID"_s + nn, TZqFieldType::Integer);
    periodo.AddFieldDef(u"IVARDGIORNIORE"_s + nn, TZqFieldType::Float);
  }
  periodo.CreateDataSet();

  auto &v = *cdsVard;
  v.SetFiltered(false);
  for (v.First(); !v.Eof(); v.Next()) {
    periodo.EmptyDataSet();
    periodo.Append();
    for (int i = 0; i < periodo.FieldCount(); ++i)
      if (auto *f = v.FindField(periodo.Fields(i)->FieldName()))
        periodo.Fields(i)->SetValue(f->Value());
    periodo.FieldByName(u"IVAPEID"_s)->Clear();
    const int servite = v.FieldByName(u"IVAPEORESERVIZIO"_s)->AsInteger();
    const int previste = v.FieldByName(u"IVAPEOREPREVISTE"_s)->AsInteger() * 60;
    periodo.FieldByName(u"LVAPECATTEDRA"_s)->SetAsInteger(servite >= previste ? 1 : 0);
    for (int i = 1; i <= colonne.size(); ++i)
      periodo.FieldByName(u"ITACOID"_s + TzunVapeBase::Suffisso(i))->SetAsInteger(colonne[i - 1].tipo);
    if (v.FieldByName(u"ASS_PRES"_s)->AsString() == u"P"_s) {
      // The services count hourly strikes in hours; the periods, as every
      // time of the basic pay, in minutes.
      const int ore = GetOreSciopero();
      if (ore > 0)
        periodo.FieldByName(u"IVARDGIORNIORE"_s + TzunVapeBase::Suffisso(colonnaDi(kTacoScioperoOrario)))
            ->SetAsFloat(ore * 60);
    } else if (v.FieldByName(u"PERCENTUALE"_s)->AsInteger() != 100 ||
               v.FieldByName(u"ITAGID"_s)->AsInteger() == kTagSciopero) {
      // A strike day is never paid, whatever percentage was typed with it.
      LocateTipoAssenza();
      const int tipo = xqcTaco->FieldByName(u"ITACOID"_s)->AsInteger();
      periodo.FieldByName(u"IVARDGIORNIORE"_s + TzunVapeBase::Suffisso(colonnaDi(tipo)))
          ->SetAsFloat(v.FieldByName(u"IVAPEGIORNI"_s)->AsInteger());
    }
    periodo.Post();
    TzunVapeBase::SalvaPeriodo(periodo, colonne.size(), u"IVARMID"_s, m_varmId);
  }
  if (ApplicaPeriodi)
    ApplicaPeriodi(*this, m_varmId);
  else
    Fond().CalcDatiINPS(m_varmId, *m_acom);
}

void TdmZunImpServizi::CalcTredicesima() {
  TZqQuery vq;
  TMevSql::Load(vq, u"QRY_VARM"_s, u"SELECT"_s);
  vq.SetParam(u"IVARMID"_s, m_varmId);
  TZqClientDataSet varm;
  TMevSql::Open(vq, varm);
  varm.First();
  {
    TZqQuery voci;
    TzunCalcola::InsertVociCormGruppo(1, m_varmId, -1.0, QDate(), QDate(), voci,
                                      varm.FieldByName(u"ICOSID"_s)->AsInteger(), m_icotId);
  }
  OpenVociVariazione();
  auto &r = *xqcVacr;
  try {
    r.SetFilter(u"ICOMRGRUPPO=3"_s);
    r.SetFiltered(true);
    Fond().RicalcolaVariazione(r, *m_acom, true, varm);
    TZqQuery lq;
    TMevSql::Load(lq, u"QRY_VACR_FOND_VARR"_s);
    lq.SetParam(u"IVARMID"_s, m_varmId);
    TZqClientDataSet linee;
    TMevSql::Open(lq, linee);
    Fond().CalcChiusura(varm, *m_acom, false, linee, r);
    UpdateRighe();
    Fond().CalcVociVariazione(linee, r, m_varmId, *m_acom);
    Fond().DeleteRitenuteVariazione(m_varmId);
  } catch (...) {
    r.SetFiltered(false);
    throw;
  }
  r.SetFiltered(false);
}

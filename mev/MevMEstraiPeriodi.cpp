#include "MevMEstraiPeriodi.h"

#include "MevCExcept.h"
#include "ZqDataSet.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Restores a dataset's filter when a pass ends, also on error.
class FilterGuard {
public:
  explicit FilterGuard(TZqClientDataSet &ds) : m_ds(ds), m_filter(ds.Filter()), m_filtered(ds.Filtered()) {}
  ~FilterGuard() {
    if (m_ds.State() != TZqDataSetState::Browse)
      m_ds.Cancel();
    m_ds.SetFilter(m_filter);
    m_ds.SetFiltered(m_filtered);
  }

private:
  TZqClientDataSet &m_ds;
  QString m_filter;
  bool m_filtered;
};

class IndexGuard {
public:
  explicit IndexGuard(TZqClientDataSet &ds) : m_ds(ds), m_index(ds.IndexName()) {}
  ~IndexGuard() { m_ds.SetIndexName(m_index); }

private:
  TZqClientDataSet &m_ds;
  QString m_index;
};

QString testoData(const QDate &d) {
  return d.toString(u"dd/MM/yyyy"_s);
}

// A field found beforehand, or by name (EZqError naming it when missing).
TZqField *campo(TZqField *trovato, TZqClientDataSet &ds, const QString &nome) {
  return trovato ? trovato : ds.FieldByName(nome);
}

bool ciaRpd(TZqField *tno, TZqField *dct, const QDate &dal, bool rpd) {
  return tno && dct && tno->AsInteger() < 8 && (dct->AsInteger() == 1) == rpd && dal >= QDate(2006, 1, 1);
}

// Type, size and kind of a field in one figure, to tell a redefined field.
qint64 forma(const TZqFieldDef &def) {
  return (qint64(def.size) << 16) | (int(def.type) << 1) | (def.calculated ? 1 : 0);
}

QDate dataMax(const QDate &a, const QDate &b) {
  return a < b ? b : a;
}
QDate dataMin(const QDate &a, const QDate &b) {
  return a < b ? a : b;
}

} // namespace

TdmMevEstraiPeriodi::TdmMevEstraiPeriodi(QObject *owner) : TdmZqDataModule(owner) {
  cdsVard = new TZqClientDataSet(this);
  cdsVard->setObjectName(u"cdsVard"_s);
  cdsAppoVard = new TZqClientDataSet(this);
  cdsAppoVard->setObjectName(u"cdsAppoVard"_s);
  cdsAppoggio = new TZqClientDataSet(this);
  cdsAppoggio->setObjectName(u"cdsAppoggio"_s);
  cdsInizioFine = new TZqClientDataSet(this);
  cdsInizioFine->setObjectName(u"cdsInizioFine"_s);
  cdsInizioFine->AddFieldDef(u"INIZIO"_s, TZqFieldType::Date);
  cdsInizioFine->AddFieldDef(u"FINE"_s, TZqFieldType::Date);
  cdsInizioFine->AddFieldDef(u"DPROVVINI"_s, TZqFieldType::Date);
  cdsInizioFine->AddFieldDef(u"SPROVVINI"_s, TZqFieldType::String, 15);
  cdsInizioFine->AddFieldDef(u"SPROVVFINE"_s, TZqFieldType::String, 15);
  cdsInizioFine->AddFieldDef(u"DPROVVFINE"_s, TZqFieldType::Date);
  cdsInizioFine->CreateDataSet();
}

TdmMevEstraiPeriodi::~TdmMevEstraiPeriodi() = default;

int TdmMevEstraiPeriodi::Arrotonda(double x) {
  // Halves to even, whatever rounding mode the process was left in.
  const double f = std::floor(x);
  const double diff = x - f;
  double r;
  if (diff > 0.5)
    r = f + 1;
  else if (diff < 0.5)
    r = f;
  else
    r = std::fmod(f, 2.0) == 0 ? f : f + 1;
  return static_cast<int>(r);
}

void TdmMevEstraiPeriodi::DefinisciCampiVard(TZqClientDataSet &ds) {
  ds.AddFieldDef(u"ANNO"_s, TZqFieldType::Integer);
  ds.AddFieldDef(u"IMESID"_s, TZqFieldType::Integer);
  ds.AddFieldDef(u"LVAPEPARTTIME"_s, TZqFieldType::Integer);
  ds.AddFieldDef(u"IVAPEORESERVIZIO"_s, TZqFieldType::Integer);
  ds.AddFieldDef(u"IVAPEOREPREVISTE"_s, TZqFieldType::Integer);
  ds.AddFieldDef(u"GIORNI"_s, TZqFieldType::LargeInt);
  ds.AddFieldDef(u"DAL"_s, TZqFieldType::Date);
  ds.AddFieldDef(u"AL"_s, TZqFieldType::Date);
  ds.AddFieldDef(u"IQARZELMOCODE"_s, TZqFieldType::Integer);
  ds.AddFieldDef(u"IQARID"_s, TZqFieldType::Integer);
  ds.AddFieldDef(u"SQARLDESC"_s, TZqFieldType::String, 50);
  ds.AddFieldDef(u"PERCENTUALE"_s, TZqFieldType::Integer);
  ds.AddFieldDef(u"COD_ASSENZA"_s, TZqFieldType::String, 2);
  ds.AddFieldDef(u"Ore"_s, TZqFieldType::Integer);
  ds.AddFieldDef(u"ElabAss"_s, TZqFieldType::Integer);
  ds.AddFieldDef(u"ElabServ"_s, TZqFieldType::Integer);
  ds.AddFieldDef(u"ORE_CIA"_s, TZqFieldType::Integer);
  ds.AddFieldDef(u"ORE_RPD"_s, TZqFieldType::Integer);
}

void TdmMevEstraiPeriodi::CreaVard() {
  // The fields are the class's own: once defined, the next person only
  // empties the periods (defining them again costs more than the extraction
  // of a whole year). Anyone who closed the datasets or changed their fields
  // gets them defined again.
  auto stessi = [this](const TZqClientDataSet &ds) {
    const auto &defs = ds.FieldDefs();
    if (!ds.Active() || defs.size() != m_nomiVard.size())
      return false;
    for (qsizetype i = 0; i < defs.size(); ++i)
      if (m_formaVard[size_t(i)] != forma(defs[i]) || defs[i].name != m_nomiVard[i])
        return false;
    return true;
  };
  if (!m_nomiVard.isEmpty() && stessi(*cdsVard) && stessi(*cdsAppoVard)) {
    cdsVard->EmptyDataSet();
    cdsAppoVard->EmptyDataSet();
    return;
  }
  cdsVard->Close();
  cdsVard->ClearFieldDefs();
  DefinisciCampiVard(*cdsVard);
  cdsVard->CreateDataSet();
  cdsAppoVard->Close();
  cdsAppoVard->ClearFieldDefs();
  for (const auto &def : cdsVard->FieldDefs())
    cdsAppoVard->AddFieldDef(def);
  cdsAppoVard->CreateDataSet();
  m_nomiVard.clear();
  m_formaVard.clear();
  for (const auto &def : cdsVard->FieldDefs()) {
    m_nomiVard << def.name;
    m_formaVard.push_back(forma(def));
  }
}

void TdmMevEstraiPeriodi::CopiaRecord(TZqClientDataSet &da, TZqClientDataSet &a) {
  const int n = std::min(da.FieldCount(), a.FieldCount());
  for (int i = 0; i < n; ++i)
    a.Fields(i)->SetValue(da.Fields(i)->Value());
}

void TdmMevEstraiPeriodi::SplitSovrapposto(TZqClientDataSet &, TZqClientDataSet &) {}

void TdmMevEstraiPeriodi::InitInizioFine() {
  // Closed between persons with the module's other datasets.
  if (!cdsInizioFine->Active())
    cdsInizioFine->CreateDataSet();
  cdsInizioFine->CheckBrowseMode();
  cdsInizioFine->EmptyDataSet();
  cdsInizioFine->Append();
}

void TdmMevEstraiPeriodi::ElaboraMese() {}

void TdmMevEstraiPeriodi::KeepServiziFinali(TZqClientDataSet &servizi) {
  // Keeps a copy of the services as they were fetched, for the derived modules.
  cdsAppoggio->Close();
  cdsAppoggio->ClearFieldDefs();
  for (const auto &def : servizi.FieldDefs())
    cdsAppoggio->AddFieldDef(def);
  cdsAppoggio->CreateDataSet();
  const auto bm = servizi.GetBookmark();
  for (servizi.First(); !servizi.Eof(); servizi.Next()) {
    cdsAppoggio->Append();
    CopiaRecord(servizi, *cdsAppoggio);
    cdsAppoggio->Post();
  }
  if (servizi.BookmarkValid(bm))
    servizi.GotoBookmark(bm);
}

void TdmMevEstraiPeriodi::FilterServizi(QObject *, TZqClientDataSet &) {}

void TdmMevEstraiPeriodi::BeforeAddPeriodo(TZqClientDataSet &) {}

bool TdmMevEstraiPeriodi::ApplicaCia(TZqClientDataSet &s, const QDate &dal) {
  return ciaRpd(s.FindField(u"ITNOID"_s), s.FindField(u"IDCTID"_s), dal, false);
}

bool TdmMevEstraiPeriodi::ApplicaRpd(TZqClientDataSet &s, const QDate &dal) {
  return ciaRpd(s.FindField(u"ITNOID"_s), s.FindField(u"IDCTID"_s), dal, true);
}

TdmMevEstraiPeriodi::CampiServizio TdmMevEstraiPeriodi::TrovaCampiServizio(TZqClientDataSet &s) {
  CampiServizio c;
  c.ds = &s;
  c.inizioRetr = s.FindField(u"INIZIORETR"_s);
  c.fineRetr = s.FindField(u"FINERETR"_s);
  c.inizio = s.FindField(u"INIZIO"_s);
  c.fine = s.FindField(u"FINE"_s);
  c.iqarid = s.FindField(u"IQARID"_s);
  c.iqarzelmocode = s.FindField(u"IQARZELMOCODE"_s);
  c.sqarldesc = s.FindField(u"SQARLDESC"_s);
  c.oreCompless = s.FindField(u"ORECOMPLESS"_s);
  c.ore = s.FindField(u"ORE"_s);
  c.oreCattedra = s.FindField(u"ORECATTEDRA"_s);
  c.itnoid = s.FindField(u"ITNOID"_s);
  c.idctid = s.FindField(u"IDCTID"_s);
  c.itnozelmocode = s.FindField(u"ITNOZELMOCODE"_s);
  c.percentuale = s.FindField(u"PERCENTUALE"_s);
  c.codAssenza = s.FindField(u"COD_ASSENZA"_s);
  return c;
}

TdmMevEstraiPeriodi::CampiPeriodo TdmMevEstraiPeriodi::TrovaCampiPeriodo() const {
  CampiPeriodo c;
  auto &v = *cdsVard;
  c.anno = v.FindField(u"ANNO"_s);
  c.imesid = v.FindField(u"IMESID"_s);
  c.iqarid = v.FindField(u"IQARID"_s);
  c.iqarzelmocode = v.FindField(u"IQARZELMOCODE"_s);
  c.sqarldesc = v.FindField(u"SQARLDESC"_s);
  c.oreServizio = v.FindField(u"IVAPEORESERVIZIO"_s);
  c.ore = v.FindField(u"Ore"_s);
  c.orePreviste = v.FindField(u"IVAPEOREPREVISTE"_s);
  c.dal = v.FindField(u"DAL"_s);
  c.al = v.FindField(u"AL"_s);
  c.elabAss = v.FindField(u"ElabAss"_s);
  c.elabServ = v.FindField(u"ElabServ"_s);
  c.oreCia = v.FindField(u"ORE_CIA"_s);
  c.oreRpd = v.FindField(u"ORE_RPD"_s);
  c.percentuale = v.FindField(u"PERCENTUALE"_s);
  c.codAssenza = v.FindField(u"COD_ASSENZA"_s);
  c.itnoid = v.FindField(u"ITNOID"_s);
  c.itnozelmocode = v.FindField(u"ITNOZELMOCODE"_s);
  auto &a = *cdsAppoVard;
  c.appoDal = a.FindField(u"DAL"_s);
  c.appoAl = a.FindField(u"AL"_s);
  c.appoCodAssenza = a.FindField(u"COD_ASSENZA"_s);
  c.appoPercentuale = a.FindField(u"PERCENTUALE"_s);
  return c;
}

void TdmMevEstraiPeriodi::AddPeriodo(TZqClientDataSet &s, const QDate &dal, const QDate &al) {
  const CampiServizio cs = CampiDi(s);
  if (campo(cs.iqarid, s, u"IQARID"_s)->AsInteger() == 0)
    throw EMevWarning(QStringLiteral("Qualifica non specificata per servizio dal %1 al %2")
                          .arg(testoData(campo(cs.inizio, s, u"INIZIO"_s)->AsDate()),
                               testoData(campo(cs.fine, s, u"FINE"_s)->AsDate())));
  auto &v = *cdsVard;
  const CampiPeriodo cv = CampiVard();
  v.Append();
  int anno, mese;
  dal.getDate(&anno, &mese, nullptr);
  campo(cv.anno, v, u"ANNO"_s)->SetAsInteger(anno);
  campo(cv.imesid, v, u"IMESID"_s)->SetAsInteger(mese);
  campo(cv.iqarid, v, u"IQARID"_s)->SetValue(campo(cs.iqarid, s, u"IQARID"_s)->Value());
  campo(cv.iqarzelmocode, v, u"IQARZELMOCODE"_s)->SetValue(campo(cs.iqarzelmocode, s, u"IQARZELMOCODE"_s)->Value());
  campo(cv.sqarldesc, v, u"SQARLDESC"_s)->SetValue(campo(cs.sqarldesc, s, u"SQARLDESC"_s)->Value());
  const int minuti = Arrotonda(campo(cs.oreCompless, s, u"ORECOMPLESS"_s)->AsFloat());
  const int cattedra = Arrotonda(campo(cs.oreCattedra, s, u"ORECATTEDRA"_s)->AsFloat());
  campo(cv.oreServizio, v, u"IVAPEORESERVIZIO"_s)->SetAsInteger(minuti);
  campo(cv.ore, v, u"Ore"_s)->SetAsInteger(Arrotonda(campo(cs.ore, s, u"ORE"_s)->AsFloat()));
  campo(cv.orePreviste, v, u"IVAPEOREPREVISTE"_s)->SetAsInteger(cattedra);
  campo(cv.dal, v, u"DAL"_s)->SetAsDate(dal);
  campo(cv.al, v, u"AL"_s)->SetAsDate(al);
  campo(cv.elabAss, v, u"ElabAss"_s)->SetAsInteger(0);
  const int cia = std::min(minuti, cattedra * 60);
  campo(cv.oreCia, v, u"ORE_CIA"_s)->SetAsInteger(ciaRpd(cs.itnoid, cs.idctid, dal, false) ? cia : 0);
  campo(cv.oreRpd, v, u"ORE_RPD"_s)->SetAsInteger(ciaRpd(cs.itnoid, cs.idctid, dal, true) ? cia : 0);
  if (auto *p = cs.percentuale; p && !p->IsNull())
    campo(cv.percentuale, v, u"PERCENTUALE"_s)->SetValue(p->Value());
  if (auto *c = cs.codAssenza; c && !c->AsString().isEmpty())
    campo(cv.codAssenza, v, u"COD_ASSENZA"_s)->SetValue(c->Value());
  if (auto *t = cs.itnoid; t && cv.itnoid) {
    cv.itnoid->SetValue(t->Value());
    if (auto *z = cs.itnozelmocode; z && cv.itnozelmocode)
      cv.itnozelmocode->SetValue(z->Value());
  }
  campo(cv.elabServ, v, u"ElabServ"_s)->SetAsInteger(s.RecNo());
  v.Post();
}

bool TdmMevEstraiPeriodi::ParalleloPresente(int recServizio, const QDate &dal, const QDate &al, int iqarid,
                                            int cattedra) {
  // The periods visible are the month's: a scan of them is enough.
  auto &v = *cdsVard;
  const CampiPeriodo cv = CampiVard();
  auto *elabServ = campo(cv.elabServ, v, u"ElabServ"_s);
  auto *fDal = campo(cv.dal, v, u"DAL"_s);
  auto *fAl = campo(cv.al, v, u"AL"_s);
  auto *fIqarid = campo(cv.iqarid, v, u"IQARID"_s);
  auto *fCattedra = campo(cv.orePreviste, v, u"IVAPEOREPREVISTE"_s);
  for (v.First(); !v.Eof(); v.Next())
    if (!elabServ->IsNull() && elabServ->AsInteger() == recServizio && fDal->AsDate() == dal && fAl->AsDate() == al &&
        fIqarid->AsInteger() == iqarid && fCattedra->AsInteger() == cattedra)
      return true;
  return false;
}

QDate TdmMevEstraiPeriodi::SovrapponiServizio(TZqClientDataSet &s, const QDate &inizio, const QDate &fine) {
  auto &p = *cdsVard;
  const CampiServizio cs = CampiDi(s);
  const CampiPeriodo cv = CampiVard();
  const int cattedra = Arrotonda(campo(cs.oreCattedra, s, u"ORECATTEDRA"_s)->AsFloat());
  const int iqarid = campo(cs.iqarid, s, u"IQARID"_s)->AsInteger();
  const int rec = s.RecNo();
  const bool stesso = campo(cv.iqarid, p, u"IQARID"_s)->AsInteger() == iqarid &&
                      campo(cv.orePreviste, p, u"IVAPEOREPREVISTE"_s)->AsInteger() == cattedra;
  auto *pDalF = campo(cv.dal, p, u"DAL"_s);
  auto *pAlF = campo(cv.al, p, u"AL"_s);
  const QDate pDal = pDalF->AsDate();
  const QDate pAl = pAlF->AsDate();
  const QDate ovDal = dataMax(pDal, inizio);
  const QDate ovAl = dataMin(pAl, fine);
  if (ovDal > ovAl)
    return inizio;
  SplitSovrapposto(p, s);

  auto &appo = *cdsAppoVard;
  auto pezzo = [&](const QDate &dal, const QDate &al) {
    appo.Append();
    CopiaRecord(p, appo);
    campo(cv.appoDal, appo, u"DAL"_s)->SetAsDate(dal);
    campo(cv.appoAl, appo, u"AL"_s)->SetAsDate(al);
    campo(cv.appoCodAssenza, appo, u"COD_ASSENZA"_s)->Clear();
    campo(cv.appoPercentuale, appo, u"PERCENTUALE"_s)->Clear();
    appo.Post();
  };
  if (pDal < ovDal) {
    pezzo(pDal, ovDal.addDays(-1));
    pDalF->SetAsDate(ovDal);
  }
  if (pAl > ovAl) {
    pezzo(ovAl.addDays(1), pAl);
    pAlF->SetAsDate(ovAl);
  }

  auto *elabServ = campo(cv.elabServ, p, u"ElabServ"_s);
  if (stesso) {
    const int cap = campo(cv.orePreviste, p, u"IVAPEOREPREVISTE"_s)->AsInteger() * 60;
    const int aggiunti = Arrotonda(campo(cs.oreCompless, s, u"ORECOMPLESS"_s)->AsFloat());
    auto *oreServizio = campo(cv.oreServizio, p, u"IVAPEORESERVIZIO"_s);
    int minuti = oreServizio->AsInteger() + aggiunti;
    if (!m_oreSenzaLimite)
      minuti = std::min(minuti, cap);
    auto *oreCia = campo(cv.oreCia, p, u"ORE_CIA"_s);
    int cia = oreCia->AsInteger();
    if (ciaRpd(cs.itnoid, cs.idctid, ovDal, false))
      cia = std::min(cia + aggiunti, cap);
    auto *oreRpd = campo(cv.oreRpd, p, u"ORE_RPD"_s);
    int rpd = oreRpd->AsInteger();
    if (ciaRpd(cs.itnoid, cs.idctid, ovDal, true))
      rpd = std::min(rpd + aggiunti, cap);
    oreCia->SetAsInteger(cia);
    oreRpd->SetAsInteger(rpd);
    oreServizio->SetAsInteger(minuti);
    campo(cv.ore, p, u"Ore"_s)->SetAsInteger(Arrotonda(minuti / 60.0));
    elabServ->SetAsInteger(rec);
    p.Post();
  } else {
    elabServ->SetAsInteger(rec);
    p.Post();
    if (!ParalleloPresente(rec, ovDal, ovAl, iqarid, cattedra))
      AddPeriodo(s, ovDal, ovAl);
  }
  return ovAl.addDays(1);
}

void TdmMevEstraiPeriodi::ExtractPeriodiMese(TZqClientDataSet &servizi, const QDate &primo, const QDate &ultimo) {
  auto &v = *cdsVard;
  FilterGuard guard(v);
  const CampiPeriodo cv = CampiVard();
  auto *elabServ = campo(cv.elabServ, v, u"ElabServ"_s);
  auto *fIqarid = campo(cv.iqarid, v, u"IQARID"_s);
  auto *fDal = campo(cv.dal, v, u"DAL"_s);
  const CampiServizio cs = CampiDi(servizi);
  for (servizi.First(); !servizi.Eof(); servizi.Next()) {
    const QDate sInizio = campo(cs.inizioRetr, servizi, u"INIZIORETR"_s)->AsDate();
    const QDate sFine = campo(cs.fineRetr, servizi, u"FINERETR"_s)->AsDate();
    if (!sInizio.isValid() || !sFine.isValid() || sInizio > ultimo || sFine < primo)
      continue;
    BeforeAddPeriodo(servizi);
    const QDate inizio = dataMax(primo, sInizio);
    const QDate fine = dataMin(ultimo, sFine);
    cdsAppoVard->EmptyDataSet();
    const int rec = servizi.RecNo();
    const int iqarid = campo(cs.iqarid, servizi, u"IQARID"_s)->AsInteger();
    // The days of the service that the existing periods cover; the rest
    // becomes new periods of the service.
    std::vector<std::pair<QDate, QDate>> coperti;
    // The month's periods of another service, first those of the same
    // qualification, each in order of start; a period is met once, as the
    // pass marks it with the service.
    for (const bool stessa : {true, false}) {
      std::vector<TZqBookmark> daVedere;
      for (v.First(); !v.Eof(); v.Next())
        if (!elabServ->IsNull() && elabServ->AsInteger() != rec && !fIqarid->IsNull() &&
            (fIqarid->AsInteger() == iqarid) == stessa)
          daVedere.push_back(v.GetBookmark());
      for (const TZqBookmark bm : daVedere) {
        v.GotoBookmark(bm);
        const QDate pDal = fDal->AsDate();
        v.Edit();
        const QDate dopo = SovrapponiServizio(servizi, inizio, fine);
        if (dopo != inizio)
          coperti.emplace_back(dataMax(pDal, inizio), dopo.addDays(-1));
        if (v.State() != TZqDataSetState::Browse) {
          elabServ->SetAsInteger(rec);
          v.Post();
        }
      }
    }
    for (cdsAppoVard->First(); !cdsAppoVard->Eof(); cdsAppoVard->Next()) {
      v.Append();
      CopiaRecord(*cdsAppoVard, v);
      v.Post();
    }
    // Days not covered by any period become periods of the service: the tail,
    // and also any gap left between the periods met.
    std::sort(coperti.begin(), coperti.end());
    QDate da = inizio;
    for (const auto &[cDal, cAl] : coperti) {
      if (cAl < cDal)
        continue;
      if (cDal > da)
        AddPeriodo(servizi, da, cDal.addDays(-1));
      da = dataMax(da, cAl.addDays(1));
    }
    if (da <= fine)
      AddPeriodo(servizi, da, fine);
  }
}

void TdmMevEstraiPeriodi::ExtractPeriodi(TZqClientDataSet &servizi) {
  CreaVard();
  if (servizi.IsEmpty())
    return;
  servizi.SetIndexFieldNames(u"FINERETR"_s);
  servizi.Last();
  const QDate ultima = servizi.FieldByName(u"FINERETR"_s)->AsDate();
  servizi.SetIndexFieldNames(u"INIZIORETR"_s);
  servizi.First();
  const QDate prima = servizi.FieldByName(u"INIZIORETR"_s)->AsDate();
  if (!prima.isValid() || !ultima.isValid())
    return;
  auto &v = *cdsVard;
  v.SetIndexFieldNames(u"DAL"_s);
  // The fields stay put for the whole extraction; forgotten when it ends,
  // however it ends.
  m_cs = TrovaCampiServizio(servizi);
  m_cv = TrovaCampiPeriodo();
  m_cv.validi = true;
  struct Dimentica {
    TdmMevEstraiPeriodi &m;
    ~Dimentica() {
      m.m_cs = CampiServizio();
      m.m_cv = CampiPeriodo();
    }
  } dimentica{*this};
  for (QDate mese(prima.year(), prima.month(), 1); mese <= ultima; mese = mese.addMonths(1)) {
    m_filtroMese = QStringLiteral("ANNO=%1 AND IMESID=%2").arg(mese.year()).arg(mese.month());
    v.SetFilter(m_filtroMese);
    v.SetFiltered(true);
    ExtractPeriodiMese(servizi, mese, QDate(mese.year(), mese.month(), mese.daysInMonth()));
    ElaboraMese();
  }
  v.SetFilter(QString());
  v.SetFiltered(false);
  m_filtroMese.clear();
}

int TdmMevEstraiPeriodi::AdjustGiorniMese(TZqClientDataSet &periodi, int anno, int mese) {
  qint64 giorni = 0;
  for (periodi.First(); !periodi.Eof(); periodi.Next())
    giorni += periodi.FieldByName(u"GIORNI"_s)->AsLargeInt();
  const int giorniMese = QDate(anno, mese, 1).daysInMonth();
  if (giorni == 30 || giorni != giorniMese)
    return 0;
  int diff = 30 - static_cast<int>(giorni);
  AddGiorniUltimoPeriodo(periodi, u"IVAPEGIORNI"_s, diff);
  return diff;
}

void TdmMevEstraiPeriodi::AddGiorniUltimoPeriodo(TZqClientDataSet &periodi, const QString &campo, int &diff) {
  IndexGuard guard(periodi);
  periodi.SetIndexFieldNames(u"ASS_PRES;DAL"_s);
  for (periodi.Last(); !periodi.Bof(); periodi.Prior()) {
    auto *f = periodi.FieldByName(campo);
    if (f->AsInteger() + diff > 0) {
      periodi.Edit();
      periodi.FieldByName(campo)->SetAsInteger(f->AsInteger() + diff);
      periodi.Post();
      diff = 0;
      break;
    }
    if (periodi.RecNo() <= 1)
      break;
  }
}

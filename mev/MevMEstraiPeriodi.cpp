#include "MevMEstraiPeriodi.h"

#include "MevCExcept.h"
#include "ZqDataSet.h"
#include "ZqRecordAppender.h"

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

// From this day the CIA and RPD minutes count.
const QDate kInizioCiaRpd(2006, 1, 1);

QDate dataMax(const QDate &a, const QDate &b) {
  return a < b ? b : a;
}
QDate dataMin(const QDate &a, const QDate &b) {
  return a < b ? a : b;
}

} // namespace

struct TMevCampiTrovati::Dati {
  qint64 forma = -1; // the structure the positions were found in
  std::vector<int> posizioni;
};

TMevCampiTrovati::TMevCampiTrovati() : d(std::make_unique<Dati>()) {}
TMevCampiTrovati::~TMevCampiTrovati() = default;

void TMevCampiTrovati::Trova(TZqClientDataSet &ds, const char16_t *const *nomi, int n, TZqField **campi) {
  // The positions hold for any dataset of the same structure.
  const qint64 forma = ds.ShapeId();
  if (forma != d->forma || int(d->posizioni.size()) != n) {
    d->forma = forma;
    d->posizioni.clear();
    for (int i = 0; i < n; ++i) {
      TZqField *f = ds.FindField(QString::fromUtf16(nomi[i]));
      d->posizioni.push_back(f ? f->Index() : -1);
    }
  }
  for (int i = 0; i < n; ++i)
    campi[i] = d->posizioni[size_t(i)] < 0 ? nullptr : ds.Fields(d->posizioni[size_t(i)]);
}

TdmMevEstraiPeriodi::TdmMevEstraiPeriodi(QObject *owner) : TdmZqDataModule(owner) {
  m_vtablePropria = mev::passi::Vtable(this);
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
  auto stessi = [this](const TZqClientDataSet &ds) { return ds.Active() && ds.ShapeId() == m_formaVard; };
  // The periods are working records, never applied anywhere: no change log
  // to keep for them.
  auto senzaLog = [](TZqClientDataSet &ds) {
    if (ds.LogChanges())
      ds.SetLogChanges(false);
  };
  if (m_formaVard >= 0 && stessi(*cdsVard) && stessi(*cdsAppoVard)) {
    for (TZqClientDataSet *ds : {cdsVard, cdsAppoVard})
      if (!ds->IsEmpty() || ds->ChangeCount() != 0 || ds->State() != TZqDataSetState::Browse)
        ds->EmptyDataSet();
    senzaLog(*cdsVard);
    senzaLog(*cdsAppoVard);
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
  senzaLog(*cdsVard);
  senzaLog(*cdsAppoVard);
  m_formaVard = cdsVard->ShapeId();
}

namespace {

// The periods' fields an extraction uses, by name.
struct CampoVard {
  const char16_t *nome;
  bool appoggio;
};
constexpr CampoVard kCampiVard[] = {
    {u"ANNO", false},        {u"IMESID", false},
    {u"IQARID", false},      {u"IQARZELMOCODE", false},
    {u"SQARLDESC", false},   {u"IVAPEORESERVIZIO", false},
    {u"Ore", false},         {u"IVAPEOREPREVISTE", false},
    {u"DAL", false},         {u"AL", false},
    {u"ElabAss", false},     {u"ElabServ", false},
    {u"ORE_CIA", false},     {u"ORE_RPD", false},
    {u"PERCENTUALE", false}, {u"COD_ASSENZA", false},
    {u"ITNOID", false},      {u"ITNOZELMOCODE", false},
    {u"DAL", true},          {u"AL", true},
    {u"COD_ASSENZA", true},  {u"PERCENTUALE", true},
    {u"ITAGID", false},
};

constexpr const char16_t *kCampiServizio[] = {
    u"INIZIORETR",    u"FINERETR",  u"INIZIO",        u"FINE",        u"IQARID",
    u"IQARZELMOCODE", u"SQARLDESC", u"ORECOMPLESS",   u"ORE",         u"ORECATTEDRA",
    u"ITNOID",        u"IDCTID",    u"ITNOZELMOCODE", u"PERCENTUALE", u"COD_ASSENZA",
};

} // namespace

TdmMevEstraiPeriodi::CampiPeriodo TdmMevEstraiPeriodi::CampiVardRicordati() {
  // The periods' fields first, then those of the pieces.
  constexpr size_t nVard = std::size(kCampiVard) - 4;
  static_assert(std::size(kCampiVard) == 23);
  const char16_t *nomiVard[nVard], *nomiAppo[4];
  for (size_t i = 0, v = 0, a = 0; i < std::size(kCampiVard); ++i)
    (kCampiVard[i].appoggio ? nomiAppo[a++] : nomiVard[v++]) = kCampiVard[i].nome;
  TZqField *fv[nVard], *fa[4];
  m_trovaVard.Trova(*cdsVard, nomiVard, int(nVard), fv);
  m_trovaAppo.Trova(*cdsAppoVard, nomiAppo, 4, fa);
  TZqField *f[std::size(kCampiVard)];
  for (size_t i = 0, v = 0, a = 0; i < std::size(kCampiVard); ++i)
    f[i] = kCampiVard[i].appoggio ? fa[a++] : fv[v++];
  CampiPeriodo c;
  c.anno = f[0], c.imesid = f[1], c.iqarid = f[2], c.iqarzelmocode = f[3], c.sqarldesc = f[4], c.oreServizio = f[5];
  c.ore = f[6], c.orePreviste = f[7], c.dal = f[8], c.al = f[9], c.elabAss = f[10], c.elabServ = f[11];
  c.oreCia = f[12], c.oreRpd = f[13], c.percentuale = f[14], c.codAssenza = f[15], c.itnoid = f[16];
  c.itnozelmocode = f[17], c.appoDal = f[18], c.appoAl = f[19], c.appoCodAssenza = f[20], c.appoPercentuale = f[21];
  c.itagid = f[22];
  return c;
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
  m_periodi.clear();
  // Periods that are not to be written leave cdsVard alone (SetScriviVard
  // emptied it).
  const bool soloVettori = !m_scriviVard && !servizi.IsEmpty() && UsaPeriodiInMemoria(servizi);
  if (!soloVettori)
    CreaVard();
  if (servizi.IsEmpty())
    return;
  if (soloVettori || UsaPeriodiInMemoria(servizi)) {
    EstraiInMemoria(servizi);
    return;
  }
  servizi.SetIndexFieldNames(u"FINERETR"_s);
  servizi.Last();
  const QDate ultima = servizi.FieldByName(u"FINERETR"_s)->AsDate();
  servizi.SetIndexFieldNames(u"INIZIORETR"_s);
  servizi.First();
  const QDate prima = servizi.FieldByName(u"INIZIORETR"_s)->AsDate();
  if (!prima.isValid() || !ultima.isValid())
    return;
  auto &v = *cdsVard;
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
    // Every month walks its periods by start date, whatever a hook of the
    // previous month left.
    v.SetIndexFieldNames(u"DAL"_s);
    ExtractPeriodiMese(servizi, mese, QDate(mese.year(), mese.month(), mese.daysInMonth()));
    ElaboraMese();
  }
  v.SetFilter(QString());
  v.SetFiltered(false);
  m_filtroMese.clear();
}

// ---- the extraction on plain periods: the same steps as on the datasets, a
// month's periods kept in the order they were made and walked by start date.

bool TdmMevEstraiPeriodi::PassiSuDataSetPropri(bool conElaboraMese) const {
  int &risposta = m_passiPropri[conElaboraMese ? 1 : 0];
  if (risposta < 0)
    risposta = CercaPassiPropri(this, conElaboraMese) ? 1 : 0;
  return risposta == 1;
}

bool TdmMevEstraiPeriodi::CercaPassiPropri(const TdmMevEstraiPeriodi *modulo, bool conElaboraMese) {
  // The function a virtual call reaches, against this class's own.
  const auto proprio = [attuale = mev::passi::Vtable(modulo), propria = modulo->m_vtablePropria](auto passo) {
    return mev::passi::Proprio(passo, attuale, propria);
  };
  return proprio(&TdmMevEstraiPeriodi::SplitSovrapposto) && proprio(&TdmMevEstraiPeriodi::BeforeAddPeriodo) &&
         proprio(&TdmMevEstraiPeriodi::ExtractPeriodiMese) &&
         (!conElaboraMese || proprio(&TdmMevEstraiPeriodi::ElaboraMese));
}

bool TdmMevEstraiPeriodi::CampiInMemoria(TZqClientDataSet &servizi) {
  // Found here, read by LeggiServizi and ScriviVard.
  TZqField *f[std::size(kCampiServizio)];
  m_trovaServizi.Trova(servizi, kCampiServizio, int(std::size(kCampiServizio)), f);
  m_cs.ds = &servizi;
  m_cs.inizioRetr = f[0], m_cs.fineRetr = f[1], m_cs.inizio = f[2], m_cs.fine = f[3], m_cs.iqarid = f[4];
  m_cs.iqarzelmocode = f[5], m_cs.sqarldesc = f[6], m_cs.oreCompless = f[7], m_cs.ore = f[8];
  m_cs.oreCattedra = f[9], m_cs.itnoid = f[10], m_cs.idctid = f[11], m_cs.itnozelmocode = f[12];
  m_cs.percentuale = f[13], m_cs.codAssenza = f[14];
  const CampiServizio &s = m_cs;
  if (!s.inizioRetr || !s.fineRetr || !s.inizio || !s.fine || !s.iqarid || !s.iqarzelmocode || !s.sqarldesc ||
      !s.oreCompless || !s.ore || !s.oreCattedra) {
    m_cs = CampiServizio();
    return false;
  }
  if (!m_scriviVard)
    return true;
  m_cvMem = CampiVardRicordati();
  const CampiPeriodo &v = m_cvMem;
  return v.anno && v.imesid && v.iqarid && v.iqarzelmocode && v.sqarldesc && v.oreServizio && v.ore && v.orePreviste &&
         v.dal && v.al && v.elabAss && v.elabServ && v.oreCia && v.oreRpd && v.percentuale && v.codAssenza;
}

bool TdmMevEstraiPeriodi::UsaPeriodiInMemoria(TZqClientDataSet &servizi) {
  return PassiSuDataSetPropri(true) && CampiInMemoria(servizi);
}

void TdmMevEstraiPeriodi::ElaboraMeseInMemoria(std::vector<TPeriodo> &, bool) {}

void TdmMevEstraiPeriodi::SetScriviVard(bool on) {
  m_scriviVard = on;
  if (!on)
    for (TZqClientDataSet *ds : {cdsVard, cdsAppoVard})
      if (ds->Active())
        ds->EmptyDataSet();
}

void TdmMevEstraiPeriodi::PerDataDiInizio(const std::vector<TPeriodo> &mese, std::vector<size_t> &indici) {
  // A handful of periods: insertion keeps equal dates in the order they were made.
  for (size_t i = 1; i < indici.size(); ++i) {
    const size_t x = indici[i];
    size_t j = i;
    for (; j > 0 && mese[x].dal < mese[indici[j - 1]].dal; --j)
      indici[j] = indici[j - 1];
    indici[j] = x;
  }
}

void TdmMevEstraiPeriodi::EstraiInMemoria(TZqClientDataSet &servizi) {
  // The services in order of start, as the steps on the datasets leave them;
  // the first start and the last end bound the months.
  if (servizi.IndexName().isEmpty() && servizi.IndexFieldNames() == u"INIZIORETR"_s)
    servizi.First();
  else
    servizi.SetIndexFieldNames(u"INIZIORETR"_s);
  struct Dimentica {
    TdmMevEstraiPeriodi &m;
    ~Dimentica() { m.m_cs = CampiServizio(); }
  } dimentica{*this};
  LeggiServizi(servizi);
  const QDate prima = m_servizi.front().inizioRetr;
  QDate ultima;
  for (const TServizio &s : m_servizi)
    if (s.fineRetr.isValid() && (!ultima.isValid() || s.fineRetr > ultima))
      ultima = s.fineRetr;
  if (!prima.isValid() || !ultima.isValid())
    return;
  std::vector<TPeriodo> &mese = m_mese;
  bool primo = true;
  int anno = prima.year(), numero = prima.month();
  const int fine = ultima.year() * 12 + ultima.month();
  static constexpr int kGiorni[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  QDate primoGiorno(anno, numero, 1);
  for (; anno * 12 + numero <= fine; numero == 12 ? (numero = 1, ++anno) : ++numero) {
    const int giorni = kGiorni[numero - 1] + (numero == 2 && QDate::isLeapYear(anno) ? 1 : 0);
    const QDate ultimoGiorno = primoGiorno.addDays(giorni - 1);
    const QDate dopo = ultimoGiorno.addDays(1);
    mese.clear();
    m_meseAnno = anno;
    m_meseNumero = numero;
    ExtractPeriodiMeseInMemoria(mese, primoGiorno, ultimoGiorno);
    ElaboraMeseInMemoria(mese, primo);
    primo = false;
    m_periodi.insert(m_periodi.end(), mese.begin(), mese.end());
    primoGiorno = dopo;
  }
  if (m_scriviVard)
    ScriviVard(servizi);
}

void TdmMevEstraiPeriodi::LeggiServizi(TZqClientDataSet &servizi) {
  const CampiServizio c = m_cs.ds == &servizi ? m_cs : TrovaCampiServizio(servizi);
  m_servizi.clear();
  for (servizi.First(); !servizi.Eof(); servizi.Next()) {
    TServizio s;
    s.inizioRetr = c.inizioRetr->AsDate();
    s.fineRetr = c.fineRetr->AsDate();
    s.iqarid = c.iqarid->AsInteger();
    s.minuti = Arrotonda(c.oreCompless->AsFloat());
    s.ore = Arrotonda(c.ore->AsFloat());
    s.cattedra = Arrotonda(c.oreCattedra->AsFloat());
    if (c.itnoid && c.idctid) {
      const bool sotto8 = c.itnoid->AsInteger() < 8;
      const bool docente = c.idctid->AsInteger() == 1;
      s.cia = sotto8 && !docente;
      s.rpd = sotto8 && docente;
    }
    if (c.percentuale && !c.percentuale->IsNull()) {
      s.conPercentuale = true;
      s.percentuale = c.percentuale->AsInteger();
    }
    if (c.codAssenza && !c.codAssenza->AsString().isEmpty()) {
      s.conCodice = true;
      s.codAssenza = c.codAssenza->AsString();
    }
    s.conItnoid = c.itnoid != nullptr;
    s.conItnozelmocode = c.itnoid && c.itnozelmocode;
    m_servizi.push_back(std::move(s));
  }
}

void TdmMevEstraiPeriodi::AddPeriodoInMemoria(std::vector<TPeriodo> &mese, int servizio, const QDate &dal,
                                              const QDate &al, int anno, int meseNumero) {
  const TServizio &s = m_servizi[size_t(servizio)];
  if (s.iqarid == 0) {
    // The service's own dates, read only for the message.
    m_cs.ds->SetRecNo(servizio + 1);
    throw EMevWarning(QStringLiteral("Qualifica non specificata per servizio dal %1 al %2")
                          .arg(testoData(m_cs.inizio->AsDate()), testoData(m_cs.fine->AsDate())));
  }
  TPeriodo p;
  p.anno = anno;
  p.mese = meseNumero;
  p.iqarid = s.iqarid;
  p.servizio = servizio;
  p.oreServizio = s.minuti;
  p.ore = s.ore;
  p.orePreviste = s.cattedra;
  p.dal = dal;
  p.al = al;
  const bool dal2006 = dal >= kInizioCiaRpd;
  const int cia = std::min(s.minuti, s.cattedra * 60);
  p.oreCia = s.cia && dal2006 ? cia : 0;
  p.oreRpd = s.rpd && dal2006 ? cia : 0;
  p.conPercentuale = s.conPercentuale;
  p.percentuale = s.percentuale;
  p.conCodice = s.conCodice;
  p.codAssenza = s.codAssenza;
  p.elabServ = servizio + 1;
  mese.push_back(std::move(p));
}

QDate TdmMevEstraiPeriodi::SovrapponiInMemoria(std::vector<TPeriodo> &mese, size_t i, int servizio, const QDate &inizio,
                                               const QDate &fine) {
  const TServizio &s = m_servizi[size_t(servizio)];
  const int rec = servizio + 1;
  TPeriodo &p = mese[i];
  const bool stesso = p.iqarid == s.iqarid && p.orePreviste == s.cattedra;
  const QDate ovDal = dataMax(p.dal, inizio);
  const QDate ovAl = dataMin(p.al, fine);
  if (ovDal > ovAl)
    return inizio;
  auto pezzo = [&](const QDate &dal, const QDate &al) {
    TPeriodo x = p;
    x.dal = dal;
    x.al = al;
    x.conCodice = false;
    x.codAssenza.clear();
    x.conPercentuale = false;
    x.percentuale = 0;
    m_pezzi.push_back(std::move(x));
  };
  if (p.dal < ovDal) {
    pezzo(p.dal, ovDal.addDays(-1));
    p.dal = ovDal;
  }
  if (p.al > ovAl) {
    pezzo(ovAl.addDays(1), p.al);
    p.al = ovAl;
  }
  p.elabServ = rec;
  if (stesso) {
    const int cap = p.orePreviste * 60;
    int minuti = p.oreServizio + s.minuti;
    if (!m_oreSenzaLimite)
      minuti = std::min(minuti, cap);
    const bool dal2006 = ovDal >= kInizioCiaRpd;
    if (s.cia && dal2006)
      p.oreCia = std::min(p.oreCia + s.minuti, cap);
    if (s.rpd && dal2006)
      p.oreRpd = std::min(p.oreRpd + s.minuti, cap);
    p.oreServizio = minuti;
    p.ore = Arrotonda(minuti / 60.0);
  } else {
    // The service's parallel period over these days, unless it has it already.
    bool presente = false;
    for (const TPeriodo &x : mese)
      if (x.elabServ == rec && x.dal == ovDal && x.al == ovAl && x.iqarid == s.iqarid && x.orePreviste == s.cattedra) {
        presente = true;
        break;
      }
    if (!presente)
      AddPeriodoInMemoria(mese, servizio, ovDal, ovAl, m_meseAnno, m_meseNumero); // `p` is not used after this
  }
  return ovAl.addDays(1);
}

void TdmMevEstraiPeriodi::ExtractPeriodiMeseInMemoria(std::vector<TPeriodo> &mese, const QDate &primo,
                                                      const QDate &ultimo) {
  std::vector<size_t> &daVedere = m_daVedere;
  std::vector<std::pair<QDate, QDate>> &coperti = m_coperti;
  for (size_t k = 0; k < m_servizi.size(); ++k) {
    const TServizio &s = m_servizi[k];
    if (!s.inizioRetr.isValid() || !s.fineRetr.isValid() || s.inizioRetr > ultimo || s.fineRetr < primo)
      continue;
    const int servizio = int(k);
    const int rec = servizio + 1;
    const QDate inizio = dataMax(primo, s.inizioRetr);
    const QDate fine = dataMin(ultimo, s.fineRetr);
    m_pezzi.clear();
    coperti.clear();
    for (const bool stessa : {true, false}) {
      daVedere.clear();
      for (size_t i = 0; i < mese.size(); ++i)
        if (mese[i].elabServ != rec && (mese[i].iqarid == s.iqarid) == stessa)
          daVedere.push_back(i);
      PerDataDiInizio(mese, daVedere);
      for (const size_t i : daVedere) {
        const QDate pDal = mese[i].dal;
        const QDate dopo = SovrapponiInMemoria(mese, i, servizio, inizio, fine);
        if (dopo != inizio)
          coperti.emplace_back(dataMax(pDal, inizio), dopo.addDays(-1));
        mese[i].elabServ = rec;
      }
    }
    mese.insert(mese.end(), m_pezzi.begin(), m_pezzi.end());
    std::sort(coperti.begin(), coperti.end());
    QDate da = inizio;
    for (const auto &[cDal, cAl] : coperti) {
      if (cAl < cDal)
        continue;
      if (cDal > da)
        AddPeriodoInMemoria(mese, servizio, da, cDal.addDays(-1), m_meseAnno, m_meseNumero);
      da = dataMax(da, cAl.addDays(1));
    }
    if (da <= fine)
      AddPeriodoInMemoria(mese, servizio, da, fine, m_meseAnno, m_meseNumero);
  }
}

void TdmMevEstraiPeriodi::ScriviVard(TZqClientDataSet &servizi) {
  // The values copied as they are from the services, read once each.
  const CampiServizio &cs = m_cs;
  for (size_t k = 0; k < m_servizi.size(); ++k) {
    TServizio &s = m_servizi[k];
    servizi.SetRecNo(int(k) + 1);
    s.vIqarid = cs.iqarid->Value();
    s.vIqarzelmocode = cs.iqarzelmocode->Value();
    s.vSqarldesc = cs.sqarldesc->Value();
    if (s.conItnoid)
      s.vItnoid = cs.itnoid->Value();
    if (s.conItnozelmocode)
      s.vItnozelmocode = cs.itnozelmocode->Value();
  }
  auto &v = *cdsVard;
  const CampiPeriodo &c = m_cvMem;
  TZqField *itagid = c.itagid;
  // A year of periods for a person is a few dozen records: built straight
  // into the dataset, without an edit state and its signals per field, in
  // the order they were made and sorted by start once at the end.
  if (v.Filtered() || !v.Filter().isEmpty()) {
    v.SetFilter(QString());
    v.SetFiltered(false);
  }
  if (!v.IndexName().isEmpty() || v.IndexFieldNames() != u"DAL"_s)
    v.SetIndexFieldNames(u"DAL"_s);
  TZqRecordAppender a(v);
  for (const TPeriodo &p : m_periodi) {
    const TServizio &s = m_servizi[size_t(p.servizio)];
    a.Append();
    a.SetInteger(c.anno, p.anno);
    a.SetInteger(c.imesid, p.mese);
    a.SetValue(c.iqarid, s.vIqarid);
    a.SetValue(c.iqarzelmocode, s.vIqarzelmocode);
    a.SetValue(c.sqarldesc, s.vSqarldesc);
    a.SetInteger(c.oreServizio, p.oreServizio);
    a.SetInteger(c.ore, p.ore);
    a.SetInteger(c.orePreviste, p.orePreviste);
    a.SetDate(c.dal, p.dal);
    a.SetDate(c.al, p.al);
    a.SetInteger(c.elabAss, p.elabAss);
    a.SetInteger(c.oreCia, p.oreCia);
    a.SetInteger(c.oreRpd, p.oreRpd);
    if (p.conPercentuale)
      a.SetInteger(c.percentuale, p.percentuale);
    if (p.conCodice)
      a.SetString(c.codAssenza, p.codAssenza);
    if (s.conItnoid && c.itnoid) {
      a.SetValue(c.itnoid, s.vItnoid);
      if (s.conItnozelmocode && c.itnozelmocode)
        a.SetValue(c.itnozelmocode, s.vItnozelmocode);
    }
    if (p.conTag && itagid)
      a.SetInteger(itagid, p.tag);
    a.SetInteger(c.elabServ, p.elabServ);
    a.Post();
  }
  a.Finish();
  v.First();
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
  TZqIndexGuard guard(periodi);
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

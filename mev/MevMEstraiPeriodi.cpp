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
  cdsVard->Close();
  cdsVard->ClearFieldDefs();
  DefinisciCampiVard(*cdsVard);
  cdsVard->CreateDataSet();
  cdsAppoVard->Close();
  cdsAppoVard->ClearFieldDefs();
  for (const auto &def : cdsVard->FieldDefs())
    cdsAppoVard->AddFieldDef(def);
  cdsAppoVard->CreateDataSet();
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
  auto *tno = s.FindField(u"ITNOID"_s);
  auto *dct = s.FindField(u"IDCTID"_s);
  return tno && dct && tno->AsInteger() < 8 && dct->AsInteger() != 1 && dal >= QDate(2006, 1, 1);
}

bool TdmMevEstraiPeriodi::ApplicaRpd(TZqClientDataSet &s, const QDate &dal) {
  auto *tno = s.FindField(u"ITNOID"_s);
  auto *dct = s.FindField(u"IDCTID"_s);
  return tno && dct && tno->AsInteger() < 8 && dct->AsInteger() == 1 && dal >= QDate(2006, 1, 1);
}

void TdmMevEstraiPeriodi::AddPeriodo(TZqClientDataSet &s, const QDate &dal, const QDate &al) {
  if (s.FieldByName(u"IQARID"_s)->AsInteger() == 0)
    throw EMevWarning(
        QStringLiteral("Qualifica non specificata per servizio dal %1 al %2")
            .arg(testoData(s.FieldByName(u"INIZIO"_s)->AsDate()), testoData(s.FieldByName(u"FINE"_s)->AsDate())));
  auto &v = *cdsVard;
  v.Append();
  v.FieldByName(u"ANNO"_s)->SetAsInteger(dal.year());
  v.FieldByName(u"IMESID"_s)->SetAsInteger(dal.month());
  v.FieldByName(u"IQARID"_s)->SetValue(s.FieldByName(u"IQARID"_s)->Value());
  v.FieldByName(u"IQARZELMOCODE"_s)->SetValue(s.FieldByName(u"IQARZELMOCODE"_s)->Value());
  v.FieldByName(u"SQARLDESC"_s)->SetValue(s.FieldByName(u"SQARLDESC"_s)->Value());
  const int minuti = Arrotonda(s.FieldByName(u"ORECOMPLESS"_s)->AsFloat());
  const int cattedra = Arrotonda(s.FieldByName(u"ORECATTEDRA"_s)->AsFloat());
  v.FieldByName(u"IVAPEORESERVIZIO"_s)->SetAsInteger(minuti);
  v.FieldByName(u"Ore"_s)->SetAsInteger(Arrotonda(s.FieldByName(u"ORE"_s)->AsFloat()));
  v.FieldByName(u"IVAPEOREPREVISTE"_s)->SetAsInteger(cattedra);
  v.FieldByName(u"DAL"_s)->SetAsDate(dal);
  v.FieldByName(u"AL"_s)->SetAsDate(al);
  v.FieldByName(u"ElabAss"_s)->SetAsInteger(0);
  const int cia = std::min(minuti, cattedra * 60);
  v.FieldByName(u"ORE_CIA"_s)->SetAsInteger(ApplicaCia(s, dal) ? cia : 0);
  v.FieldByName(u"ORE_RPD"_s)->SetAsInteger(ApplicaRpd(s, dal) ? cia : 0);
  if (auto *p = s.FindField(u"PERCENTUALE"_s); p && !p->IsNull())
    v.FieldByName(u"PERCENTUALE"_s)->SetValue(p->Value());
  if (auto *c = s.FindField(u"COD_ASSENZA"_s); c && !c->AsString().isEmpty())
    v.FieldByName(u"COD_ASSENZA"_s)->SetValue(c->Value());
  if (auto *t = s.FindField(u"ITNOID"_s); t && v.FindField(u"ITNOID"_s)) {
    v.FieldByName(u"ITNOID"_s)->SetValue(t->Value());
    if (auto *z = s.FindField(u"ITNOZELMOCODE"_s); z && v.FindField(u"ITNOZELMOCODE"_s))
      v.FieldByName(u"ITNOZELMOCODE"_s)->SetValue(z->Value());
  }
  v.FieldByName(u"ElabServ"_s)->SetAsInteger(s.RecNo());
  v.Post();
}

bool TdmMevEstraiPeriodi::ParalleloPresente(int recServizio, const QDate &dal, const QDate &al, int iqarid,
                                            int cattedra) {
  // The periods visible are the month's: a scan of them is enough.
  auto &v = *cdsVard;
  auto *elabServ = v.FieldByName(u"ElabServ"_s);
  auto *fDal = v.FieldByName(u"DAL"_s);
  auto *fAl = v.FieldByName(u"AL"_s);
  auto *fIqarid = v.FieldByName(u"IQARID"_s);
  auto *fCattedra = v.FieldByName(u"IVAPEOREPREVISTE"_s);
  for (v.First(); !v.Eof(); v.Next())
    if (!elabServ->IsNull() && elabServ->AsInteger() == recServizio && fDal->AsDate() == dal && fAl->AsDate() == al &&
        fIqarid->AsInteger() == iqarid && fCattedra->AsInteger() == cattedra)
      return true;
  return false;
}

QDate TdmMevEstraiPeriodi::SovrapponiServizio(TZqClientDataSet &s, const QDate &inizio, const QDate &fine) {
  auto &p = *cdsVard;
  const int cattedra = Arrotonda(s.FieldByName(u"ORECATTEDRA"_s)->AsFloat());
  const int iqarid = s.FieldByName(u"IQARID"_s)->AsInteger();
  const int rec = s.RecNo();
  const bool stesso = p.FieldByName(u"IQARID"_s)->AsInteger() == iqarid &&
                      p.FieldByName(u"IVAPEOREPREVISTE"_s)->AsInteger() == cattedra;
  const QDate pDal = p.FieldByName(u"DAL"_s)->AsDate();
  const QDate pAl = p.FieldByName(u"AL"_s)->AsDate();
  const QDate ovDal = dataMax(pDal, inizio);
  const QDate ovAl = dataMin(pAl, fine);
  if (ovDal > ovAl)
    return inizio;
  SplitSovrapposto(p, s);

  auto pezzo = [&](const QDate &dal, const QDate &al) {
    cdsAppoVard->Append();
    CopiaRecord(p, *cdsAppoVard);
    cdsAppoVard->FieldByName(u"DAL"_s)->SetAsDate(dal);
    cdsAppoVard->FieldByName(u"AL"_s)->SetAsDate(al);
    cdsAppoVard->FieldByName(u"COD_ASSENZA"_s)->Clear();
    cdsAppoVard->FieldByName(u"PERCENTUALE"_s)->Clear();
    cdsAppoVard->Post();
  };
  if (pDal < ovDal) {
    pezzo(pDal, ovDal.addDays(-1));
    p.FieldByName(u"DAL"_s)->SetAsDate(ovDal);
  }
  if (pAl > ovAl) {
    pezzo(ovAl.addDays(1), pAl);
    p.FieldByName(u"AL"_s)->SetAsDate(ovAl);
  }

  if (stesso) {
    const int cap = p.FieldByName(u"IVAPEOREPREVISTE"_s)->AsInteger() * 60;
    const int aggiunti = Arrotonda(s.FieldByName(u"ORECOMPLESS"_s)->AsFloat());
    int minuti = p.FieldByName(u"IVAPEORESERVIZIO"_s)->AsInteger() + aggiunti;
    if (!m_oreSenzaLimite)
      minuti = std::min(minuti, cap);
    int cia = p.FieldByName(u"ORE_CIA"_s)->AsInteger();
    if (ApplicaCia(s, ovDal))
      cia = std::min(cia + aggiunti, cap);
    int rpd = p.FieldByName(u"ORE_RPD"_s)->AsInteger();
    if (ApplicaRpd(s, ovDal))
      rpd = std::min(rpd + aggiunti, cap);
    p.FieldByName(u"ORE_CIA"_s)->SetAsInteger(cia);
    p.FieldByName(u"ORE_RPD"_s)->SetAsInteger(rpd);
    p.FieldByName(u"IVAPEORESERVIZIO"_s)->SetAsInteger(minuti);
    p.FieldByName(u"Ore"_s)->SetAsInteger(Arrotonda(minuti / 60.0));
    p.FieldByName(u"ElabServ"_s)->SetAsInteger(rec);
    p.Post();
  } else {
    p.FieldByName(u"ElabServ"_s)->SetAsInteger(rec);
    p.Post();
    if (!ParalleloPresente(rec, ovDal, ovAl, iqarid, cattedra))
      AddPeriodo(s, ovDal, ovAl);
  }
  return ovAl.addDays(1);
}

void TdmMevEstraiPeriodi::ExtractPeriodiMese(TZqClientDataSet &servizi, const QDate &primo, const QDate &ultimo) {
  auto &v = *cdsVard;
  FilterGuard guard(v);
  auto *elabServ = v.FieldByName(u"ElabServ"_s);
  auto *fIqarid = v.FieldByName(u"IQARID"_s);
  auto *fDal = v.FieldByName(u"DAL"_s);
  for (servizi.First(); !servizi.Eof(); servizi.Next()) {
    const QDate sInizio = servizi.FieldByName(u"INIZIORETR"_s)->AsDate();
    const QDate sFine = servizi.FieldByName(u"FINERETR"_s)->AsDate();
    if (!sInizio.isValid() || !sFine.isValid() || sInizio > ultimo || sFine < primo)
      continue;
    BeforeAddPeriodo(servizi);
    const QDate inizio = dataMax(primo, sInizio);
    const QDate fine = dataMin(ultimo, sFine);
    cdsAppoVard->EmptyDataSet();
    const int rec = servizi.RecNo();
    const int iqarid = servizi.FieldByName(u"IQARID"_s)->AsInteger();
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

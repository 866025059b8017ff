#include "MevMServizi.h"

#include "ZqDataSet.h"
#include "ZqQueryCollection.h"

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

TdmMevServizi::TdmMevServizi(QObject *owner) : TdmMevEstraiPeriodi(owner) {
  m_vtableServizi = mev::passi::Vtable(this);
  xqcServizi = new TZqQueryCollection(this);
  xqcServizi->setObjectName(u"xqcServizi"_s);
  xqcAssenze = new TZqQueryCollection(this);
  xqcAssenze->setObjectName(u"xqcAssenze"_s);
  // Every opening of the services passes its rows through FilterServizi of the
  // actual class.
  xqcServizi->AfterOpen = [this](TZqClientDataSet &ds) { FilterServizi(xqcServizi, ds); };
}

TdmMevServizi::~TdmMevServizi() = default;

void TdmMevServizi::DefinisciCampiVard(TZqClientDataSet &ds) {
  TdmMevEstraiPeriodi::DefinisciCampiVard(ds);
  ds.AddFieldDef(u"ITAGID"_s, TZqFieldType::Integer);
}

void TdmMevServizi::InitInizioFine() {
  TdmMevEstraiPeriodi::InitInizioFine();
  auto &s = *xqcServizi;
  auto &f = *cdsInizioFine;
  if (s.Active() && !s.IsEmpty()) {
    const bool prot = s.FindField(u"SSERPROTNOM"_s) != nullptr;
    s.SetIndexFieldNames(u"INIZIORETR"_s);
    s.First();
    f.FieldByName(u"INIZIO"_s)->SetValue(s.FieldByName(u"INIZIORETR"_s)->Value());
    if (prot) {
      f.FieldByName(u"DPROVVINI"_s)->SetValue(s.FieldByName(u"DSERDATANOM"_s)->Value());
      f.FieldByName(u"SPROVVINI"_s)->SetAsString(s.FieldByName(u"SSERPROTNOM"_s)->AsString().left(15));
    }
    s.SetIndexFieldNames(u"FINERETR"_s);
    s.Last();
    f.FieldByName(u"FINE"_s)->SetValue(s.FieldByName(u"FINE"_s)->Value());
    if (prot) {
      f.FieldByName(u"DPROVVFINE"_s)->SetValue(s.FieldByName(u"DSERDATANOM"_s)->Value());
      f.FieldByName(u"SPROVVFINE"_s)->SetAsString(s.FieldByName(u"SSERPROTNOM"_s)->AsString().left(15));
    }
  }
  f.Post();
}

void TdmMevServizi::SetAssenza(TZqClientDataSet &periodi, TZqClientDataSet &assenze) {
  if (periodi.FieldByName(u"PERCENTUALE"_s)->AsInteger() == 0)
    periodi.FieldByName(u"COD_ASSENZA"_s)->SetValue(assenze.FieldByName(u"COD_ASSENZA"_s)->Value());
}

void TdmMevServizi::LoadServizi() {
  // The derived modules choose the services' SQL; here they are only opened.
  xqcServizi->Close();
  xqcServizi->Open();
}

// The fields an absence pass uses, found once per month.
struct TdmMevServizi::CampiAssenza {
  TZqField *dal, *al, *codAssenza, *percentuale, *itagid, *appoDal, *appoAl;
  TZqField *inizio, *fine, *percentualeAssenza, *tagAssenza;
};

void TdmMevServizi::SegnaAssenza(TZqClientDataSet &a, const CampiAssenza &c) {
  auto &p = *cdsVard;
  c.codAssenza->SetAsString(u"0"_s);
  if (c.tagAssenza)
    (c.itagid ? c.itagid : p.FieldByName(u"ITAGID"_s))->SetValue(c.tagAssenza->Value());
  c.percentuale->SetAsInteger(c.percentualeAssenza->AsInteger());
  SetAssenza(p, a);
}

void TdmMevServizi::ApplicaAssenza(TZqClientDataSet &a, const CampiAssenza &c) {
  auto &p = *cdsVard;
  const QDate pDal = c.dal->AsDate();
  const QDate pAl = c.al->AsDate();
  const QDate ovDal = std::max(pDal, c.inizio->AsDate());
  const QDate ovAl = std::min(pAl, c.fine->AsDate());
  if (ovDal > ovAl)
    return;
  // The pieces outside the absence keep what the period already carried (a
  // piece of a period made absent by an earlier absence is still absent).
  auto pezzo = [&](const QDate &dal, const QDate &al) {
    cdsAppoVard->Append();
    CopiaRecord(p, *cdsAppoVard);
    c.appoDal->SetAsDate(dal);
    c.appoAl->SetAsDate(al);
    cdsAppoVard->Post();
  };
  if (pDal < ovDal) {
    pezzo(pDal, ovDal.addDays(-1));
    c.dal->SetAsDate(ovDal);
  }
  if (pAl > ovAl) {
    pezzo(ovAl.addDays(1), pAl);
    c.al->SetAsDate(ovAl);
  }
  SegnaAssenza(a, c);
}

void TdmMevServizi::ElaboraMese() {
  auto &v = *cdsVard;
  if (v.IsEmpty())
    return;
  // The order is left as the month's walk set it (by start date).
  const QString filtroMese = v.Filter();
  QDate primo, ultimo;
  auto *fDal = v.FieldByName(u"DAL"_s);
  auto *fAl = v.FieldByName(u"AL"_s);
  for (v.First(); !v.Eof(); v.Next()) {
    const QDate dal = fDal->AsDate();
    const QDate al = fAl->AsDate();
    if (!primo.isValid() || dal < primo)
      primo = dal;
    if (!ultimo.isValid() || al > ultimo)
      ultimo = al;
  }
  auto &a = *xqcAssenze;
  if (!a.SQL().isEmpty()) {
    a.Close();
    a.SetParam(u"DINIZIO"_s, primo);
    a.SetParam(u"DFINE"_s, ultimo);
    a.SetParam(u"IANAID"_s, Parametri() ? Parametri()->FieldByName(u"IANAID"_s)->Value() : QVariant());
    a.Open();
  }
  if (!a.Active())
    return;
  try {
    // Each absence meets every period of the month it has not met yet, in
    // order of start; the pieces it cuts off join the month afterwards.
    auto *elabAss = v.FieldByName(u"ElabAss"_s);
    std::vector<TZqBookmark> daVedere;
    for (a.First(); !a.Eof(); a.Next()) {
      const int rec = a.RecNo();
      cdsAppoVard->EmptyDataSet();
      daVedere.clear();
      for (v.First(); !v.Eof(); v.Next())
        if (!elabAss->IsNull() && elabAss->AsInteger() != rec)
          daVedere.push_back(v.GetBookmark());
      if (daVedere.empty())
        continue;
      const CampiAssenza c{
          v.FieldByName(u"DAL"_s),           v.FieldByName(u"AL"_s),      v.FieldByName(u"COD_ASSENZA"_s),
          v.FieldByName(u"PERCENTUALE"_s),   v.FindField(u"ITAGID"_s),    cdsAppoVard->FieldByName(u"DAL"_s),
          cdsAppoVard->FieldByName(u"AL"_s), a.FieldByName(u"DINIZIO"_s), a.FieldByName(u"DFINE"_s),
          a.FieldByName(u"PERCENTUALE"_s),   a.FindField(u"ITAGID"_s)};
      for (const TZqBookmark bm : daVedere) {
        v.GotoBookmark(bm);
        v.Edit();
        ApplicaAssenza(a, c);
        elabAss->SetAsInteger(rec);
        v.Post();
      }
      for (cdsAppoVard->First(); !cdsAppoVard->Eof(); cdsAppoVard->Next()) {
        v.Append();
        CopiaRecord(*cdsAppoVard, v);
        v.Post();
      }
    }
  } catch (...) {
    if (v.State() != TZqDataSetState::Browse)
      v.Cancel();
    v.SetFilter(filtroMese);
    throw;
  }
  v.SetFilter(filtroMese);
}

// ---- the absences on the plain periods of a month

bool TdmMevServizi::UsaPeriodiInMemoria(TZqClientDataSet &servizi) {
  if (m_passiPropri < 0)
    m_passiPropri = PassiPropri(this) ? 1 : 0;
  return m_passiPropri == 1 && PassiSuDataSetPropri(false) && CampiInMemoria(servizi) && VardConTag();
}

bool TdmMevServizi::PassiPropri(TdmMevServizi *self) {
  const mev::passi::TVtable attuale = mev::passi::Vtable(self);
  return mev::passi::Proprio(&TdmMevServizi::ElaboraMese, attuale, self->m_vtableServizi) &&
         mev::passi::Proprio(&TdmMevServizi::SetAssenza, attuale, self->m_vtableServizi);
}

void TdmMevServizi::ElaboraMeseInMemoria(std::vector<TPeriodo> &mese, bool primo) {
  auto &a = *xqcAssenze;
  if (primo) {
    m_assenzeLette = false;
    m_assenzeConSql = !a.SQL().isEmpty();
  }
  if (mese.empty())
    return;
  if (m_assenzeConSql) {
    QDate primoDal, ultimoAl;
    for (const TPeriodo &p : mese) {
      if (!primoDal.isValid() || p.dal < primoDal)
        primoDal = p.dal;
      if (!ultimoAl.isValid() || p.al > ultimoAl)
        ultimoAl = p.al;
    }
    a.Close();
    a.SetParam(u"DINIZIO"_s, primoDal);
    a.SetParam(u"DFINE"_s, ultimoAl);
    a.SetParam(u"IANAID"_s, Parametri() ? Parametri()->FieldByName(u"IANAID"_s)->Value() : QVariant());
    a.Open();
    m_assenzeLette = false;
  }
  if (!a.Active())
    return;
  if (!m_assenzeLette) {
    // Without a SQL text the rows are the caller's, the same every month.
    m_assenze.clear();
    if (!a.IsEmpty()) {
      static constexpr const char16_t *kNomi[] = {u"DINIZIO", u"DFINE", u"PERCENTUALE", u"COD_ASSENZA", u"ITAGID"};
      TZqField *f[std::size(kNomi)];
      m_trovaAssenze.Trova(a, kNomi, int(std::size(kNomi)), f);
      for (int i = 0; i < 4; ++i)
        if (!f[i])
          a.FieldByName(QString::fromUtf16(kNomi[i])); // the error names the field
      auto *dal = f[0], *al = f[1], *perc = f[2], *cod = f[3], *tag = f[4];
      for (a.First(); !a.Eof(); a.Next()) {
        TAssenza x;
        x.rec = a.RecNo();
        x.dal = dal->AsDate();
        x.al = al->AsDate();
        x.percentuale = perc->AsInteger();
        x.conCodice = !cod->IsNull();
        x.codAssenza = cod->AsString();
        x.conTag = tag != nullptr;
        x.tag = tag ? tag->AsInteger() : 0;
        x.tagNullo = tag && tag->IsNull();
        m_assenze.push_back(std::move(x));
      }
    }
    m_assenzeLette = true;
  }
  std::vector<size_t> &daVedere = m_daVedereAss;
  std::vector<TPeriodo> &pezzi = m_pezziAss;
  for (const TAssenza &x : m_assenze) {
    daVedere.clear();
    pezzi.clear();
    for (size_t i = 0; i < mese.size(); ++i)
      if (mese[i].elabAss != x.rec)
        daVedere.push_back(i);
    PerDataDiInizio(mese, daVedere);
    for (const size_t i : daVedere) {
      TPeriodo &p = mese[i];
      const QDate ovDal = p.dal < x.dal ? x.dal : p.dal;
      const QDate ovAl = p.al < x.al ? p.al : x.al;
      if (ovDal <= ovAl) {
        // The pieces outside the absence keep what the period carried.
        if (p.dal < ovDal) {
          TPeriodo prima = p;
          prima.al = ovDal.addDays(-1);
          pezzi.push_back(std::move(prima));
          p.dal = ovDal;
        }
        if (p.al > ovAl) {
          TPeriodo dopo = p;
          dopo.dal = ovAl.addDays(1);
          pezzi.push_back(std::move(dopo));
          p.al = ovAl;
        }
        p.conCodice = true;
        p.codAssenza = u"0"_s;
        if (x.conTag) {
          p.conTag = !x.tagNullo;
          p.tag = x.tag;
        }
        p.conPercentuale = true;
        p.percentuale = x.percentuale;
        if (p.percentuale == 0) {
          p.conCodice = x.conCodice;
          p.codAssenza = x.codAssenza;
        }
      }
      p.elabAss = x.rec;
    }
    mese.insert(mese.end(), pezzi.begin(), pezzi.end());
  }
}

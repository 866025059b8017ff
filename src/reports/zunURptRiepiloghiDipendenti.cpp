// The employees of one line of the withholding summaries: each employee's
// figures for the withholding type, read for the whole page at once or for one
// employee, with the adjustment and the IVS exemption, and the region and
// municipality totals of the surcharges.
#include "zunURptRiepiloghiComune.h"

#include "MevCRitenute.h"
#include "MevUCalcoliSql.h"
#include "ZqExceptions.h"
#include "zunUCalcoli.h"

#include <QSqlRecord>

#include <algorithm>
#include <cmath>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {

const char *const kColonneConguaglio[4] = {"FCONGUAGLIO", "FCONGUAGLIOADDCOM", "FCONGUAGLIOADDPRO",
                                           "FCONGUAGLIOADDREG"};

// The figures' columns of the per-employee statement and of the page's one, in the order
// leggiFigure reads them.
const QString kColonneFigure[] = {u"IREGSID"_s,        u"ITVCOIDDIP"_s,  u"IMPONIBILEDIP"_s, u"DEDUZIONI"_s,
                                  u"CARICODIP"_s,      u"DETRAZIONI"_s,  u"ALIQUOTADIP"_s,   u"PERCIMPDIP"_s,
                                  u"IMPONIBILEAMM"_s,  u"CARICOAMM"_s,   u"ALIQUOTAAMM"_s,   u"PERCIMPAMM"_s,
                                  u"IVAINSETTIMANE"_s, u"IVAINGIORNI"_s, u"FVAINORE"_s};
constexpr int kNumColonneFigure = int(std::size(kColonneFigure));

// One row's figures; value(k) gives the column kColonneFigure[k].
template <class Read, class Figure> void leggiFigure(Read value, Figure &f) {
  auto money = [&](int k) { return Currency::fromVariant(value(k)); };
  f.found = true;
  f.regsId = value(0).toInt();
  f.tvcoDip = value(1).toInt();
  f.imponibileDip = money(2);
  f.deduzioni = money(3);
  f.caricoDip = money(4);
  f.detrazioni = money(5);
  f.aliquotaDip = value(6).toDouble();
  f.percImpDip = value(7).toDouble();
  f.imponibileAmm = money(8);
  f.caricoAmm = money(9);
  f.aliquotaAmm = value(10).toDouble();
  f.percImpAmm = value(11).toDouble();
  f.settimane = value(12);
  f.giorni = value(13);
  f.ore = value(14);
}

// INPS weeks and days as " %d %.2d ", then the hours as a whole number (none when zero).
QString datiInps(const QVariant &weeks, const QVariant &days, const QVariant &hours) {
  QString s = QString::asprintf(" %d %.2d ", weeks.toInt(), days.toInt());
  const double h = Currency::fromVariant(hours).toDouble();
  if (h != 0)
    s += QString::number(static_cast<qint64>(std::llround(h)));
  return s;
}

// The employee's taxable and charge, adjustment included, added to the totals
// of the region or municipality (the current row of `luogo`).
void sommaAlLuogo(TZqClientDataSet &luogo, TZqClientDataSet &d) {
  luogo.Edit();
  riep::setCur(luogo, u"ImponibileDip"_s, riep::cur(luogo, u"ImponibileDip"_s) + riep::cur(d, u"ImponibileDip"_s));
  riep::setCur(luogo, u"Carico_Dipendente"_s,
               riep::cur(luogo, u"Carico_Dipendente"_s) + riep::cur(d, u"Carico_Dipendente"_s) +
                   riep::cur(d, u"ImponibileAmm"_s));
  luogo.Post();
}

} // namespace

void TzunRiepiloghiLiq::OpenDipendentiRitenuta(const QVariant &project) {
  const int riceId = cdsRiepGenRit->FieldByName(u"IRICEID"_s)->AsInteger();
  if (riceId == RICE_COD_ADD_REG) {
    cdsRegioni->EmptyDataSet();
  }
  if (riceId == RICE_COD_ADD_COM)
    cdsComuni->EmptyDataSet();
  creaDipendenti();
  const Pagina &pagina = paginaRitenute(project);
  TZqClientDataSet &d = *cdsDipendenti;
  // The employees with lines of the type, loaded as a query loads a dataset.
  const QVector<TZqFieldDef> defs = d.FieldDefs();
  QVector<int> campo(pagina.colonne.size(), -1);
  QVector<int> tipoCampo(pagina.colonne.size(), 0);
  for (int i = 0; i < pagina.colonne.size(); ++i)
    for (int f = 0; f < defs.size(); ++f)
      if (defs[f].name.compare(pagina.colonne[i], Qt::CaseInsensitive) == 0) {
        campo[i] = f;
        tipoCampo[i] = int(defs[f].type);
        break;
      }
  std::vector<Figure> figure;
  d.BeginBulkLoad();
  QVector<QVariant> valori(defs.size());
  for (const Pagina::Dipendente &dip : pagina.dipendenti) {
    const auto it = pagina.figure.constFind({riceId, dip.acomId});
    if (it == pagina.figure.constEnd())
      continue;
    valori.fill(QVariant());
    for (int i = 0; i < campo.size(); ++i)
      if (campo[i] >= 0)
        valori[campo[i]] = TZqQuery::FromDriver(dip.valori[i], tipoCampo[i]);
    d.BulkAppend(valori.constData(), valori.size());
    Figure f = *it;
    f.regioneTrovata = dip.luogo.regioneTrovata;
    f.repaId = dip.luogo.repaId;
    f.repaCodice = dip.luogo.repaCodice;
    f.repaDescrizione = dip.luogo.repaDescrizione;
    f.indirizzoTrovato = dip.luogo.indirizzoTrovato;
    f.codiceCatastale = dip.luogo.codiceCatastale;
    f.comune = dip.luogo.comune;
    const auto cong = pagina.conguagli.constFind(f.regsId);
    f.congTrovato = cong != pagina.conguagli.constEnd();
    if (f.congTrovato)
      std::copy(cong->begin(), cong->end(), f.conguagli);
    figure.push_back(std::move(f));
  }
  d.EndBulkLoad();
  size_t i = 0;
  for (d.First(); !d.Eof(); d.Next())
    applicaFigure(d, riceId, figure[i++]);
  d.SetIndexFieldNames(u"Codice_regione;SANACOGNOME;SANANOME"_s);
  d.First();
}

const TzunRiepiloghiLiq::Pagina &TzunRiepiloghiLiq::paginaRitenute(const QVariant &project) {
  if (m_pagina && m_pagina->progetto == project)
    return *m_pagina;
  auto p = std::make_unique<Pagina>();
  p->progetto = project;
  // The driver reads the catalogue for every description of the columns: one per statement.
  auto indice = [](const QSqlRecord &rec, const QString &name) {
    const int i = rec.indexOf(name);
    if (i < 0)
      throw EZqError(u"Colonna \"%1\" non presente nel risultato"_s.arg(name));
    return i;
  };

  // The employees, with the columns before IREPAID as the listing's.
  TZqQuery &e = query(NomeQuery(u"QRY_RIEP_ACOM_PAGINA"_s), project);
  e.Exec();
  const QSqlRecord re = e.Raw().record();
  const int cRepa = indice(re, u"IREPAID"_s), cRepaCodice = indice(re, u"IREPACODICE"_s),
            cRepaDesc = indice(re, u"SREPADESCRIZIONE"_s), cAbt = indice(re, u"IABTID"_s),
            cCata = indice(re, u"SSRPCCODCATA"_s), cComune = indice(re, u"SCOMDESC"_s),
            cAcom = indice(re, u"IACOMID"_s);
  for (int c = 0; c < cRepa; ++c)
    p->colonne << re.fieldName(c);
  while (e.Next()) {
    Pagina::Dipendente dip;
    dip.valori.reserve(cRepa);
    for (int c = 0; c < cRepa; ++c)
      dip.valori << e.Value(c);
    dip.acomId = e.Value(cAcom).toInt();
    Figure &l = dip.luogo;
    l.regioneTrovata = !e.Value(cRepa).isNull();
    l.repaId = e.Value(cRepa).toInt();
    l.repaCodice = e.Value(cRepaCodice).toInt();
    l.repaDescrizione = e.Value(cRepaDesc);
    l.indirizzoTrovato = !e.Value(cAbt).isNull();
    l.codiceCatastale = e.Value(cCata).toString();
    l.comune = e.Value(cComune);
    p->dipendenti.push_back(std::move(dip));
  }

  // The figures; an employee with more registrations on the page shows the first one's.
  TZqQuery &v = query(NomeQuery(u"QRY_RIEP_VARR_PAGINA"_s), project);
  v.SetParamIfPresent(u"RICE_COD_INPS_OI"_s, RICE_COD_INPS_OI);
  v.SetParamIfPresent(u"RICE_COD_INPS_PT"_s, RICE_COD_INPS_PT);
  v.SetParamIfPresent(u"RICE_COD_IRPEF"_s, RICE_COD_IRPEF);
  v.SetParamIfPresent(u"RICE_COD_ADDCOM"_s, RICE_COD_ADD_COM);
  v.SetParamIfPresent(u"RICE_COD_ADDPRO"_s, RICE_COD_ADD_PRO);
  v.SetParamIfPresent(u"RICE_COD_ADDREG"_s, RICE_COD_ADD_REG);
  v.Exec();
  const QSqlRecord rv = v.Raw().record();
  int colonne[kNumColonneFigure];
  for (int k = 0; k < kNumColonneFigure; ++k)
    colonne[k] = indice(rv, kColonneFigure[k]);
  const int cTipo = indice(rv, u"IRICEID"_s), cDip = indice(rv, u"IACOMID"_s);
  const int cOrdine = indice(rv, u"IRICEORDINE"_s), cDesc = indice(rv, u"SRICELDESC"_s),
            cDescBreve = indice(rv, u"SRICESDESC"_s), cRighe = indice(rv, u"LINEA_RIGHE"_s),
            cImpDip = indice(rv, u"LINEA_IMPONIBILEDIP"_s), cImpAmm = indice(rv, u"LINEA_IMPONIBILEAMM"_s),
            cCarDip = indice(rv, u"LINEA_CARICODIP"_s), cCarAmm = indice(rv, u"LINEA_CARICOAMM"_s);
  while (v.Next()) {
    Figure f;
    leggiFigure([&](int k) { return v.Value(colonne[k]); }, f);
    const int tipo = v.Value(cTipo).toInt();
    const int acomId = v.Value(cDip).toInt();
    Pagina::Linea &l = p->linee[tipo];
    if (l.righe == 0) {
      l.ordine = v.Value(cOrdine);
      l.descrizione = v.Value(cDesc);
      l.descrizioneBreve = v.Value(cDescBreve);
    }
    l.righe += v.Value(cRighe).toLongLong();
    l.imponibileDip += Currency::fromVariant(v.Value(cImpDip));
    l.imponibileAmm += Currency::fromVariant(v.Value(cImpAmm));
    l.caricoDip += Currency::fromVariant(v.Value(cCarDip));
    l.caricoAmm += Currency::fromVariant(v.Value(cCarAmm));
    if (tipo == RICE_COD_IRPEF)
      p->imponibileIrpef[acomId] += f.imponibileDip;
    Figure &k = p->figure[{tipo, acomId}];
    if (!k.found || f.regsId < k.regsId)
      k = std::move(f);
  }

  if (!accessorio()) {
    TZqQuery &c = query(u"QRY_RIEP_CONG_PAGINA"_s, project);
    c.Exec();
    while (c.Next()) {
      const int regsId = c.Value(0).toInt();
      if (p->conguagli.contains(regsId))
        continue;
      std::array<Currency, 4> &a = p->conguagli[regsId];
      for (int k = 0; k < 4; ++k)
        a[size_t(k)] = Currency::fromVariant(c.Value(k + 1));
    }
  }
  m_pagina = std::move(p);
  return *m_pagina;
}

TzunRiepiloghiLiq::Figure TzunRiepiloghiLiq::figureDipendente(const QVariant &project, int acomId, int anaId,
                                                              int riceId) {
  Figure f;
  TZqQuery &q = query(NomeQuery(u"QRY_RIEP_ACOM_VARR"_s), project);
  q.SetParam(u"IACOMID"_s, acomId);
  q.SetParam(u"IRICEID"_s, riceId);
  q.Exec();
  if (q.Next())
    leggiFigure([&](int k) { return q.Value(kColonneFigure[k]); }, f);
  if (!accessorio() && f.tvcoDip == 3 && f.regsId) {
    // The registration's adjustment row, as the engine reads it.
    TZqQuery &c = queryPlain(u"QRY_REGS_CONG"_s, u"SELECT"_s);
    c.SetParam(u"IREGSID"_s, f.regsId);
    c.Exec();
    if (c.Next()) {
      f.congTrovato = true;
      for (int k = 0; k < 4; ++k)
        f.conguagli[k] = Currency::fromVariant(c.Value(QString::fromLatin1(kColonneConguaglio[k])));
    }
  }
  if (riceId == RICE_COD_ADD_REG) {
    TZqQuery &r = queryPlain(u"QRY_REPA_ACOM_CALC"_s);
    r.SetParam(u"IACOMID"_s, acomId);
    r.Exec();
    f.regioneTrovata = r.Next();
    if (f.regioneTrovata) {
      f.repaId = r.Value(u"IREPAID"_s).toInt();
      f.repaCodice = r.Value(u"IREPACODICE"_s).toInt();
      f.repaDescrizione = r.Value(u"SREPADESCRIZIONE"_s);
    }
  }
  if (riceId == RICE_COD_ADD_COM) {
    TZqQuery &a = queryPlain(u"QRY_ANAABT"_s);
    a.SetParam(u"IANAID"_s, anaId);
    a.SetParam(u"ILOCID"_s, 2);
    a.Exec();
    f.indirizzoTrovato = a.Next();
    if (f.indirizzoTrovato) {
      f.codiceCatastale = a.Value(u"SSRPCCODCATA"_s).toString();
      f.comune = a.Value(u"SCOMDESC"_s);
    }
  }
  return f;
}

void TzunRiepiloghiLiq::calcDipendenteRitenuta(TZqClientDataSet &d, const QVariant &project, int riceId) {
  const Figure f = figureDipendente(project, d.FieldByName(u"IACOMID"_s)->AsInteger(),
                                    d.FieldByName(u"IANAID"_s)->AsInteger(), riceId);
  applicaFigure(d, riceId, f);
}

void TzunRiepiloghiLiq::applicaFigure(TZqClientDataSet &d, int riceId, const Figure &f) {
  const int regsId = f.regsId;
  const bool rigaCong = !accessorio() && f.tvcoDip == 3;

  d.Edit();
  riep::codiciDipendente(d);
  d.FieldByName(u"DescrizioneImpAmm"_s)->SetAsString(rigaCong ? u"Conguaglio"_s : u"Impon. amm."_s);
  d.FieldByName(u"DescrizioneAmm"_s)->SetAsString(rigaCong ? u"Totale"_s : u"Carico amm."_s);
  d.FieldByName(u"DescrizioneDip"_s)->SetAsString(riceId == RICE_COD_OP ? u"Rid.Stip.TFR"_s : u"Carico dip."_s);
  Currency imponibile = f.imponibileDip;
  Currency carico = f.caricoDip;
  if (riceId == RICE_COD_IRPEF) {
    imponibile = riep::positiva(imponibile, f.deduzioni);
    carico = riep::positiva(carico, f.detrazioni);
  }
  const double aliquota = f.aliquotaDip;
  d.FieldByName(u"Aliquota_Dipendente"_s)->SetAsFloat(aliquota);
  d.FieldByName(u"Ali_Perc_Dipendente"_s)->SetAsString(riep::testoAliquota(aliquota));
  if (riceId == RICE_COD_INPDAP && trovaEsonero(regsId) && riep::cur(*m_esonero, u"ESONERO_INPDAP"_s) > Currency())
    carico = riep::floor0(carico - riep::cur(*m_esonero, u"ESONERO_INPDAP"_s));
  if (riceId == RICE_COD_INPS_OI || riceId == RICE_COD_INPS_PT) {
    d.FieldByName(u"DatiInps"_s)->SetAsString(datiInps(f.settimane, f.giorni, f.ore));
    if (trovaEsonero(regsId) && riep::cur(*m_esonero, u"ESONERO"_s) > Currency()) {
      if (riceId == RICE_COD_INPS_OI && riep::cur(*m_esonero, u"ESONERO_INPSOI"_s) > Currency())
        carico = riep::floor0(carico - riep::cur(*m_esonero, u"ESONERO_INPSOI"_s));
      else if (riceId == RICE_COD_INPS_PT && riep::cur(*m_esonero, u"ESONERO_INPSPT"_s) > Currency())
        carico = riep::floor0(carico - riep::cur(*m_esonero, u"ESONERO_INPSPT"_s));
    }
  }
  riep::setCur(d, u"ImponibileDip"_s, imponibile);
  riep::setCur(d, u"Carico_Dipendente"_s, carico);
  if (rigaCong) {
    Currency cong;
    if (regsId && f.congTrovato) {
      // The registration's adjustment of this withholding, as the engine reads it.
      TZqClientDataSet &adj = *m_conguaglioReg;
      adj.EmptyDataSet();
      adj.Append();
      for (int i = 0; i < 4; ++i) // the four adjustments
        adj.FieldByName(QString::fromLatin1(kColonneConguaglio[i]))->SetAsCurrency(f.conguagli[i]);
      adj.FieldByName(u"IRICEID"_s)->SetAsInteger(riceId);
      adj.Post();
      cong = TzunCalcola::GetConguaglioRitenuta(adj, &adj);
    }
    riep::setCur(d, u"ImponibileAmm"_s, cong);
    riep::setCur(d, u"Carico_Amministrazione"_s, carico + cong);
  } else {
    riep::setCur(d, u"ImponibileAmm"_s, f.imponibileAmm);
    riep::setCur(d, u"Carico_Amministrazione"_s, f.caricoAmm);
  }
  d.FieldByName(u"Perc_Imp_Dipendente"_s)->SetAsFloat(f.percImpDip);
  const double aliqAmm = f.aliquotaAmm;
  d.FieldByName(u"Aliquota_Amministrazione"_s)->SetAsFloat(aliqAmm);
  d.FieldByName(u"Ali_Perc_Amministrazione"_s)->SetAsString(riep::testoAliquota(aliqAmm));
  d.FieldByName(u"Perc_Imp_Amministrazione"_s)->SetAsFloat(f.percImpAmm);
  d.FieldByName(u"Codice_regione"_s)->SetAsInteger(0);
  d.FieldByName(u"Codice_comune"_s)->SetAsString(QString());
  d.Post();
  if (riceId == RICE_COD_ADD_REG)
    addRegione(d, f);
  if (riceId == RICE_COD_ADD_COM)
    addComune(d, f);
}

void TzunRiepiloghiLiq::addRegione(TZqClientDataSet &d, const Figure &f) {
  const bool found = f.regioneTrovata;
  const int repaId = found ? f.repaId : 0;
  const int codice = found ? f.repaCodice : 0;
  TZqClientDataSet &r = *cdsRegioni;
  if (!r.Locate(u"IREPAID"_s, repaId)) {
    r.Append();
    r.FieldByName(u"IREPAID"_s)->SetAsInteger(repaId);
    r.FieldByName(u"Codice_regione"_s)->SetAsInteger(codice);
    if (found)
      r.FieldByName(u"Descrizione_Regione"_s)->SetValue(f.repaDescrizione);
    riep::setCur(r, u"ImponibileDip"_s, Currency());
    riep::setCur(r, u"Carico_Dipendente"_s, Currency());
    r.Post();
    r.Locate(u"IREPAID"_s, repaId);
  }
  sommaAlLuogo(r, d);
  d.Edit();
  d.FieldByName(u"Codice_regione"_s)->SetAsInteger(codice);
  d.Post();
}

void TzunRiepiloghiLiq::addComune(TZqClientDataSet &d, const Figure &f) {
  const bool found = f.indirizzoTrovato;
  const QString cata = found ? f.codiceCatastale : QString();
  TZqClientDataSet &c = *cdsComuni;
  if (!c.Locate(u"Codice_comune"_s, cata)) {
    c.Append();
    c.FieldByName(u"Codice_comune"_s)->SetAsString(cata);
    if (found)
      c.FieldByName(u"Descrizione_Comune"_s)->SetValue(f.comune);
    riep::setCur(c, u"ImponibileDip"_s, Currency());
    riep::setCur(c, u"Carico_Dipendente"_s, Currency());
    c.Post();
  }
  sommaAlLuogo(c, d);
  d.Edit();
  d.FieldByName(u"Codice_comune"_s)->SetAsString(cata);
  d.Post();
}

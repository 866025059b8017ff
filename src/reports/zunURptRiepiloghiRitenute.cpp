// The withholding summaries, general and by employee: the lines of a page with
// their year-end adjustments and IVS exemption, and the listing of each line's
// employees with its totals by region or municipality.
#include "zunURptRiepiloghiComune.h"

#include "MevCRitenute.h"
#include "zunUCalcoli.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Rows of the employees' listing of the withholding summaries.
enum { RigaIntestazione = 1, RigaDipendente = 2, RigaTotale = 3, RigaRegione = 4, RigaComune = 5 };

} // namespace

Currency TzunRiepiloghiLiq::GetImponibileIrpef(const QVariant &project) {
  TZqQuery &q = query(u"QRY_RIEP_GEN_RIT_IRPEF_FOND"_s, project);
  q.SetParam(u"RICE_COD_IRPEF"_s, RICE_COD_IRPEF);
  q.Exec();
  Currency sum;
  while (q.Next())
    sum += riep::positiva(riep::curVal(q, u"IMPONIBILEDIP"_s), riep::curVal(q, u"DEDUZIONI"_s));
  return sum;
}

void TzunRiepiloghiLiq::applicaEsonero(const QVariant &project) {
  const QSet<int> pagina = registrazioniPagina(project);
  TZqClientDataSet &r = *cdsRiepGenRit;
  TZqClientDataSet &e = *m_esonero;
  for (r.First(); !r.Eof(); r.Next()) {
    const int type = r.FieldByName(u"IRICEID"_s)->AsInteger();
    if (type != RICE_COD_INPDAP && type != RICE_COD_INPS_OI && type != RICE_COD_INPS_PT)
      continue;
    Currency carico = riep::cur(r, u"CARICODIP"_s);
    const Currency before = carico;
    for (e.First(); !e.Eof(); e.Next()) {
      if (!pagina.contains(e.FieldByName(u"IREGSID"_s)->AsInteger()))
        continue;
      if (type == RICE_COD_INPDAP && riep::cur(e, u"ESONERO_INPDAP"_s) > Currency())
        carico = riep::floor0(carico - riep::cur(e, u"ESONERO"_s));
      else if (type == RICE_COD_INPS_OI && riep::cur(e, u"ESONERO_INPSOI"_s) > Currency())
        carico = riep::floor0(carico - riep::cur(e, u"ESONERO_INPSOI"_s));
      else if (type == RICE_COD_INPS_PT && riep::cur(e, u"ESONERO_INPSPT"_s) > Currency())
        carico = riep::floor0(carico - riep::cur(e, u"ESONERO_INPSPT"_s));
    }
    if (carico != before) {
      r.Edit();
      riep::setCur(r, u"CARICODIP"_s, carico);
      r.Post();
    }
  }
  r.First();
}

void TzunRiepiloghiLiq::OpenRiepilogoRitenute(const QVariant &project, bool varie) {
  const bool generale = m_componente.compare(kGenRitenute, Qt::CaseInsensitive) == 0;
  TZqClientDataSet &r = *cdsRiepGenRit;
  const bool perDipendente = m_componente.compare(kRitenute, Qt::CaseInsensitive) == 0 ||
                             m_componente.compare(kRitenuteVarie, Qt::CaseInsensitive) == 0;
  // Every line's employees come from the page's statements, read once.
  m_pagina.reset();
  defGenRit();
  if (perDipendente && !varie) {
    // The listing by employee reads its lines with the figures of the page's employees.
    lineeDallaPagina(project);
  } else {
    TZqQuery &q =
        varie ? query(u"QRY_RIEP_GEN_RIT_VARIE"_s, project) : query(NomeQuery(u"QRY_RIEP_GEN_RIT"_s), project);
    if (!varie && !accessorio()) {
      q.SetParam(u"RICE_COD_IRPEF"_s, RICE_COD_IRPEF);
      q.SetParam(u"RICE_COD_ADDCOM"_s, RICE_COD_ADD_COM);
      q.SetParam(u"RICE_COD_ADDPRO"_s, RICE_COD_ADD_PRO);
      q.SetParam(u"RICE_COD_ADDREG"_s, RICE_COD_ADD_REG);
    }
    q.OpenInto(r);
  }

  if (!varie)
    rettificaLinee(project, generale, perDipendente);
  r.First();

  // The employees of every line, for the listings by employee.
  if (perDipendente)
    elencaDipendentiLinee(project, varie);
}

// The lines' year-end adjustments, the taxable of the IRPEF line and, on the
// general summary, the IVS exemption of the page.
void TzunRiepiloghiLiq::rettificaLinee(const QVariant &project, bool generale, bool perDipendente) {
  TZqClientDataSet &r = *cdsRiepGenRit;
  // The year-end adjustments of the group, for the general summary of anything but accessory pay.
  m_conguaglio.reset();
  if (generale && !accessorio()) {
    m_conguaglio = std::make_unique<TZqClientDataSet>();
    query(u"QRY_RIEP_CONG_RIT"_s, project).OpenInto(*m_conguaglio);
    m_conguaglio->First();
  }
  for (r.First(); !r.Eof(); r.Next()) {
    const int type = r.FieldByName(u"IRICEID"_s)->AsInteger();
    if (type == RICE_COD_OP && generale) {
      r.Edit();
      riep::setCur(r, u"IMPONIBILEDIP"_s, Currency());
      riep::setCur(r, u"CARICODIP"_s, Currency());
      r.Post();
    } else if (type >= RICE_COD_IRPEF && type <= RICE_COD_ADD_REG) {
      r.Edit();
      if (type == RICE_COD_IRPEF) {
        Currency imponibile;
        if (perDipendente && !accessorio()) {
          // The employees' taxable as the page's figures hold it, each never below zero.
          for (const Currency &v : paginaRitenute(project).imponibileIrpef)
            imponibile += riep::positiva(v, Currency());
        } else {
          imponibile = GetImponibileIrpef(project);
        }
        riep::setCur(r, u"IMPONIBILEDIP"_s, imponibile);
      }
      riep::setCur(r, u"CARICODIP"_s,
                   riep::cur(r, u"CARICODIP"_s) + TzunCalcola::GetConguaglioRitenuta(r, m_conguaglio.get()));
      r.Post();
    }
  }
  m_conguaglio.reset();
  if (generale && m_esonero && m_esonero->Active()) {
    r.DisableControls();
    try {
      applicaEsonero(project);
    } catch (...) {
      r.EnableControls();
      throw;
    }
    r.EnableControls();
  }
}

// Under each line, its heading, its employees and its total, then the surcharges' totals by
// region or municipality.
void TzunRiepiloghiLiq::elencaDipendentiLinee(const QVariant &project, bool varie) {
  TZqClientDataSet &r = *cdsRiepGenRit;
  creaRigheRitenute();
  for (r.First(); !r.Eof(); r.Next()) {
    const int type = r.FieldByName(u"IRICEID"_s)->AsInteger();
    if (varie)
      OpenDipendentiRitenutaVaria(project);
    else
      OpenDipendentiRitenuta(project);
    // The heading carries the captions of the line's columns (those of its employees).
    cdsDipendenti->First();
    aggiungiRiga(RigaIntestazione, cdsDipendenti->IsEmpty() ? nullptr : cdsDipendenti);
    Currency imp, carico, impAmm, caricoAmm;
    for (cdsDipendenti->First(); !cdsDipendenti->Eof(); cdsDipendenti->Next()) {
      aggiungiRiga(RigaDipendente, cdsDipendenti);
      imp += riep::cur(*cdsDipendenti, u"ImponibileDip"_s);
      carico += riep::cur(*cdsDipendenti, u"Carico_Dipendente"_s);
      impAmm += riep::cur(*cdsDipendenti, u"ImponibileAmm"_s);
      caricoAmm += riep::cur(*cdsDipendenti, u"Carico_Amministrazione"_s);
    }
    cdsDipendenti->First();
    aggiungiRiga(RigaTotale, cdsDipendenti->IsEmpty() ? nullptr : cdsDipendenti);
    TZqClientDataSet &t = *cdsRigheRitenute;
    t.Edit();
    riep::setCur(t, u"ImponibileDip"_s, imp);
    riep::setCur(t, u"Carico_Dipendente"_s, carico);
    riep::setCur(t, u"ImponibileAmm"_s, impAmm);
    riep::setCur(t, u"Carico_Amministrazione"_s, caricoAmm);
    t.Post();
    // The surcharges end with their totals by region or by municipality.
    auto totaliPerLuogo = [&](TZqClientDataSet &luoghi, int kind, const QString &codice, const QString &descrizione) {
      for (luoghi.First(); !luoghi.Eof(); luoghi.Next()) {
        aggiungiRiga(kind, nullptr);
        t.Edit();
        t.FieldByName(codice)->SetValue(luoghi.FieldByName(codice)->Value());
        t.FieldByName(u"Descrizione"_s)->SetValue(luoghi.FieldByName(descrizione)->Value());
        riep::setCur(t, u"ImponibileDip"_s, riep::cur(luoghi, u"ImponibileDip"_s));
        riep::setCur(t, u"Carico_Dipendente"_s, riep::cur(luoghi, u"Carico_Dipendente"_s));
        t.Post();
      }
    };
    if (!varie && type == RICE_COD_ADD_REG)
      totaliPerLuogo(*cdsRegioni, RigaRegione, u"Codice_regione"_s, u"Descrizione_Regione"_s);
    if (!varie && type == RICE_COD_ADD_COM)
      totaliPerLuogo(*cdsComuni, RigaComune, u"Codice_comune"_s, u"Descrizione_Comune"_s);
  }
  m_pagina.reset();
  r.First();
  cdsRigheRitenute->First();
}

void TzunRiepiloghiLiq::aggiungiRiga(int tipo, TZqClientDataSet *from) {
  TZqClientDataSet &t = *cdsRigheRitenute;
  TZqClientDataSet &r = *cdsRiepGenRit;
  t.Append();
  if (from) {
    // The fields of the same name, matched once per employee dataset.
    if (m_mappaDa != from || m_mappa.size() != from->FieldCount()) {
      m_mappaDa = from;
      m_mappa.clear();
      for (int i = 0; i < from->FieldCount(); ++i)
        m_mappa << t.FieldIndex(from->Fields(i)->FieldName());
    }
    for (int i = 0; i < m_mappa.size(); ++i)
      if (m_mappa[i] >= 0)
        t.Fields(m_mappa[i])->SetValue(from->Fields(i)->Value());
  }
  t.FieldByName(u"TIPORIGA"_s)->SetAsInteger(tipo);
  t.FieldByName(u"IRICEID"_s)->SetValue(r.FieldByName(u"IRICEID"_s)->Value());
  t.FieldByName(u"SRICELDESC"_s)->SetValue(r.FieldByName(u"SRICELDESC"_s)->Value());
  t.FieldByName(u"SRICESDESC"_s)->SetValue(r.FieldByName(u"SRICESDESC"_s)->Value());
  if (tipo != RigaDipendente)
    for (const char *n : {"ImponibileDip", "ImponibileAmm", "Carico_Dipendente", "Carico_Amministrazione"})
      riep::setCur(t, QString::fromLatin1(n), Currency());
  t.Post();
}

void TzunRiepiloghiLiq::lineeDallaPagina(const QVariant &project) {
  const Pagina &p = paginaRitenute(project);
  // The types with lines counted, by their order (none first) and type, as the line query gives them.
  std::vector<std::pair<int, const Pagina::Linea *>> linee;
  for (const auto &[tipo, l] : p.linee)
    if (l.righe > 0)
      linee.emplace_back(tipo, &l);
  std::stable_sort(linee.begin(), linee.end(), [](const auto &a, const auto &b) {
    const QVariant &x = a.second->ordine, &y = b.second->ordine;
    if (x.isNull() != y.isNull())
      return x.isNull();
    if (!x.isNull() && x.toLongLong() != y.toLongLong())
      return x.toLongLong() < y.toLongLong();
    return a.first < b.first;
  });
  TZqClientDataSet &r = *cdsRiepGenRit;
  const QVector<TZqFieldDef> defs = r.FieldDefs();
  QVector<QVariant> valori(defs.size());
  auto metti = [&](const QString &name, const QVariant &v) {
    for (int f = 0; f < defs.size(); ++f)
      if (defs[f].name.compare(name, Qt::CaseInsensitive) == 0) {
        valori[f] = TZqQuery::FromDriver(v, int(defs[f].type));
        return;
      }
  };
  r.BeginBulkLoad();
  for (const auto &[tipo, l] : linee) {
    valori.fill(QVariant());
    metti(u"IRICEID"_s, tipo);
    metti(u"SRICELDESC"_s, l->descrizione);
    metti(u"SRICESDESC"_s, l->descrizioneBreve);
    metti(u"IMPONIBILEDIP"_s, QVariant::fromValue(l->imponibileDip));
    metti(u"IMPONIBILEAMM"_s, QVariant::fromValue(l->imponibileAmm));
    metti(u"CARICODIP"_s, QVariant::fromValue(l->caricoDip));
    metti(u"CARICOAMM"_s, QVariant::fromValue(l->caricoAmm));
    r.BulkAppend(valori.constData(), valori.size());
  }
  r.EndBulkLoad();
}

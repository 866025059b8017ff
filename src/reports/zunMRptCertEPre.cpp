// The service statements and the monthly compensation map of the certification
// module. The statements list each chosen person's fundamental registrations of
// the year: INPS weeks, the amounts of the pay items, the holiday days, the
// absences and the first service period of each registration, the other periods
// of the registration the report is on, and the registrations that carry notes.
// The map writes, month by month, the codes of a person's registrations under
// each classification, and counts in a legend how many rows each compensation
// type fills in each month.
#include "MevCVoci.h"
#include "MevUCalcoliSql.h"
#include "ZqDataSet.h"
#include "ZqDataSetBulk.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqRptFR.h"
#include "ZqTransaction.h"
#include "ZunUUtil.h"
#include "zunCContesto.h"
#include "zunFMultiSelect.h"
#include "zunMRptCert.h"

#include <QMap>
#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

constexpr int kFondamentali = 1;

const char *const kMesi[] = {"GENNAIO", "FEBBRAIO", "MARZO",     "APRILE",  "MAGGIO",   "GIUGNO",
                             "LUGLIO",  "AGOSTO",   "SETTEMBRE", "OTTOBRE", "NOVEMBRE", "DICEMBRE"};

TZqfrDBDataSet *dettaglio(const QString &name, TZqClientDataSet *data, QObject *owner) {
  auto *ds = new TZqfrDBDataSet(name, owner);
  ds->DataSet = data;
  ds->OpenDataSource = false;
  ds->CloseDataSource = false;
  return ds;
}

TZqClientDataSet *cds(const char *name, QObject *owner) {
  auto *ds = new TZqClientDataSet(owner);
  ds->setObjectName(QString::fromLatin1(name));
  return ds;
}

// Opens a loaded statement into a dataset whose fields are all optional (the
// report rows are filled after they are read).
void apri(TZqQuery &q, TZqClientDataSet &target) {
  target.Close();
  target.ClearFieldDefs();
  TMevSql::Open(q, target);
  for (int i = 0; i < target.FieldCount(); ++i)
    target.Fields(i)->Def().required = false;
}

// Runs `body` with the dataset's scroll handler switched off, so that a fill
// that moves along the rows does not start the report's own loading.
template <typename F> void senzaScroll(TZqClientDataSet &ds, F body) {
  auto saved = ds.AfterScroll;
  ds.AfterScroll = nullptr;
  try {
    body();
  } catch (...) {
    ds.AfterScroll = saved;
    throw;
  }
  ds.AfterScroll = saved;
}

// What the statement adds to the registrations of a group of people, read for
// all of them at once (one statement per kind instead of one per person,
// registration and period) and kept by registration or period in the order read.
// The statements go from the people's registrations by their own index:
// filtering on the compensation kind too lets the engine start from the kind
// and walk every registration of it. Rows of other kinds are never asked for.
struct LettureEPre {
  struct Voce {
    int comr;
    Currency lordo;
    double giorni;
  };
  struct Inps {
    int rice;
    QVariant settimane, giorni, ore;
  };
  QHash<int, QList<Voce>> voci;
  QHash<int, QList<Inps>> inps;
  QHash<int, QList<TdmZunRptBase::AssenzaSomma>> assenzeRegs, assenzePeriodi;

  // `registrazioni`: the condition on the registrations, the texts' marker.
  explicit LettureEPre(const QString &registrazioni) {
    leggi(u"QRY_EPRE_VACR"_s, {registrazioni}, [&](TZqQuery &q) {
      voci[q.Value(u"IREGSID"_s).toInt()].append({q.Value(u"ICOMRID"_s).toInt(),
                                                  Currency::fromVariant(q.Value(u"FVACRLORDO"_s)),
                                                  q.Value(u"FVACRGIORNIFERIE"_s).toDouble()});
    });
    leggi(u"QRY_EPRE_VAIN"_s, {registrazioni}, [&](TZqQuery &q) {
      inps[q.Value(u"IREGSID"_s).toInt()].append({q.Value(u"IRICEID"_s).toInt(), q.Value(u"IVAINSETTIMANE"_s),
                                                  q.Value(u"IVAINGIORNI"_s), q.Value(u"FVAINORE"_s)});
    });
    // A registration's absences of a type are the sum of its periods', in type order.
    QHash<int, QMap<int, TdmZunRptBase::AssenzaSomma>> perRegistrazione;
    leggi(u"QRY_EPRE_VARD"_s, {registrazioni}, [&](TZqQuery &q) {
      const TdmZunRptBase::AssenzaSomma a{q.Value(u"ITACOID"_s).toInt(), q.Value(u"STACOSIGLA"_s).toString(),
                                          q.Value(u"ITACOTIPOCALCOLO"_s).toInt(), q.Value(u"SOMMA"_s)};
      assenzePeriodi[q.Value(u"ID"_s).toInt()].append(a);
      auto &somme = perRegistrazione[q.Value(u"IREGSID"_s).toInt()];
      if (const auto presente = somme.find(a.tacoId); presente == somme.end())
        somme.insert(a.tacoId, a);
      else if (presente->somma.isNull())
        presente->somma = a.somma;
      else if (!a.somma.isNull())
        presente->somma = presente->somma.toLongLong() + a.somma.toLongLong();
    });
    for (auto r = perRegistrazione.cbegin(); r != perRegistrazione.cend(); ++r)
      assenzeRegs.insert(r.key(), r->values());
  }

private:
  template <typename F> static void leggi(const QString &name, const QStringList &markers, F riga) {
    TZqQuery q;
    TMevSql::Load(q, name, QString(), markers);
    q.Exec();
    while (q.Next())
      riga(q);
  }
};

// The records of a dataset kept for the renderer, split by the value of a
// field in one pass, each key's in the dataset's order.
QHash<int, TdmZunRptCert::Righe> righePer(const std::shared_ptr<TZqClientDataSet> &archivio, const QString &chiave) {
  QHash<int, TdmZunRptCert::Righe> out;
  TZqClientDataSet &ds = *archivio;
  TZqField *campo = ds.FieldByName(chiave);
  for (ds.First(); !ds.Eof(); ds.Next()) {
    TdmZunRptCert::Righe &righe = out[campo->AsInteger()];
    righe.archivio = archivio;
    righe.record.append(ds.GetBookmark());
  }
  return out;
}

// Loads the records from `dalla` on into the dataset, as they are stored; a
// dataset already laid out alike (every registration after the first) keeps
// its layout.
void caricaRigheEPre(TZqClientDataSet &ds, const TdmZunRptCert::Righe &righe, qsizetype dalla = 0) {
  const QVector<TZqFieldDef> &campi = righe.archivio->FieldDefs();
  bool uguale = ds.FieldDefs().size() == campi.size();
  for (qsizetype i = 0; uguale && i < campi.size(); ++i)
    uguale = ds.FieldDefs()[i].name == campi[i].name && ds.FieldDefs()[i].type == campi[i].type &&
             ds.FieldDefs()[i].size == campi[i].size;
  if (!uguale) {
    ds.Close();
    ds.ClearFieldDefs();
    ds.AddFieldDefs(campi);
  }
  ds.BeginBulkLoad();
  for (qsizetype r = dalla; r < righe.record.size(); ++r)
    zqBulkAppendCopy(ds, *righe.archivio, righe.record[r], nullptr, nullptr, 0);
  ds.EndBulkLoad();
}

// Prefix letter of a compensation kind in the map: fundamental, collaborators, accessory.
QString prefisso(int kind) {
  switch (kind) {
  case 1:
    return u"F"_s;
  case 2:
    return u"C"_s;
  case 3:
    return u"A"_s;
  default:
    return QString();
  }
}

} // namespace

void TdmZunRptCert::creaEPreQus() {
  cdsEPreEle = cds("cdsEPreEle", this);
  cdsEPre = cds("cdsEPre", this);
  cdsVape = cds("cdsVape", this);
  cdsEPrePeriodi = cds("cdsEPrePeriodi", this);
  cdsEpreNote = cds("cdsEpreNote", this);
  xrfEPre = new TZqfrDBDataSet(u"xrfEPre"_s, this);
  xrfEPreVoci = new TZqfrDBDataSet(u"xrfEPreVoci"_s, this);
  for (TZqfrDBDataSet *ds : {xrfEPre, xrfEPreVoci}) {
    ds->DataSet = cdsEPreEle;
    ds->SelectForm = u"TfmzunAnaMultiSelect"_s;
    ds->ShowSelectForm = true;
    ds->OpenDataSource = false;
    ds->CloseDataSource = true;
    ds->OnBeforeSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) { xrfEPreBeforeSelectForm(d, f); };
    ds->OnAfterSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) { AfterSelectForm(d, f); };
  }
  frdEPre = dettaglio(u"frdEPre"_s, cdsEPre, this);
  frdEPrePeriodi = dettaglio(u"frdEPrePeriodi"_s, cdsEPrePeriodi, this);
  freEpreNote = dettaglio(u"freEpreNote"_s, cdsEpreNote, this);
  // The details hold one person at a time, loaded whenever the renderer
  // reaches another person: read from the archive the first time, on the
  // second pass over the list as the first one built them. A new list forgets them.
  auto dimentica = [this](TZqClientDataSet &) {
    m_regsPeriodi = 0;
    m_epreFatti.clear();
    m_periodiFatti.clear();
    m_datiFiscali.clear();
  };
  cdsEPreEle->AfterOpen = dimentica;
  cdsEPreEle->AfterClose = dimentica;
  cdsEPreEle->AfterScroll = [this](TZqClientDataSet &row) {
    if (!row.Active() || row.IsEmpty() || row.Eof() || !InElenco(row.FieldByName(u"IACOMID"_s)->AsInteger()))
      return;
    AvanzaAttesa(row, row.FieldByName(u"IACOMID"_s)->AsInteger(),
                 NomeReport == u"xrfEPreVoci"_s ? u"Dichiarazione dei servizi con le voci"_s
                                                : u"Dichiarazione dei servizi"_s);
    if (cdsEPre->Active() && cdsEPre->FindField(u"IACOMID"_s) && !cdsEPre->IsEmpty() &&
        cdsEPre->FieldByName(u"IACOMID"_s)->AsInteger() == row.FieldByName(u"IACOMID"_s)->AsInteger())
      return;
    ApriEPre(row);
  };
  cdsEPre->AfterScroll = [this](TZqClientDataSet &regs) {
    if (regs.Active() && !regs.IsEmpty() && !regs.Eof())
      ApriPeriodi(regs.FieldByName(u"IREGSID"_s)->AsInteger());
  };

  cdsQusEle = cds("cdsQusEle", this);
  cdsQus = cds("cdsQus", this);
  cdsLegenda = cds("cdsLegenda", this);
  xrfQus = new TZqfrDBDataSet(u"xrfQus"_s, this);
  xrfQus->DataSet = cdsQusEle;
  xrfQus->SelectForm = u"TfmzunAnaMultiSelect"_s;
  xrfQus->ShowSelectForm = true;
  xrfQus->OpenDataSource = false;
  xrfQus->CloseDataSource = true;
  xrfQus->OnBeforeSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) { xrfQusBeforeSelectForm(d, f); };
  xrfQus->OnAfterSelectForm = [this](TZqfrDBDataSet &d, TZqRptSelectForm *f) { xrfQusAfterSelectForm(d, f); };
  frdQus = dettaglio(u"frdQus"_s, cdsQus, this);
  frdLegenda = dettaglio(u"frdLegenda"_s, cdsLegenda, this);
  // The legend of the last map stays readable after the print; preparing the
  // map again starts a new one.
  cdsLegenda->Tag = 1;
  cdsQusEle->AfterScroll = [this](TZqClientDataSet &row) {
    if (!row.Active() || row.IsEmpty() || row.Eof())
      return;
    if (const int qusId = row.FieldByName(u"QUS_ID"_s)->AsInteger(); InElenco(qusId))
      AvanzaAttesa(row, qusId, u"Mappa dei compensi"_s);
    ApriQus(row);
  };
}

// ---------------------------------------------------------------- service statements

void TdmZunRptCert::xrfEPreBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form) {
  NomeReport = dataSet.objectName();
  AttesaFatti.clear();
  CreaParametri();
  cdsParametri->Post();
  m_regsPeriodi = 0;
  m_epreFatti.clear();
  m_periodiFatti.clear();
  m_datiFiscali.clear();
  cdsEPre->Close();
  CaricaElencoSelezione(dataSet, form,
                        {u"QRY_EPRE_ELE"_s,
                         {},
                         QString(),
                         {{u"IANFID"_s, zunAnfIdCorrente()},
                          {u"IDWGID"_s, TZunUtil::GetIstitutoId()},
                          {u"ICOTFONDAMENTALE"_s, kFondamentali}},
                         u"SANACOGNOME;SANANOME"_s});
}

QString TdmZunRptCert::CampoVoce(int comrId) const {
  const bool voci = NomeReport == u"xrfEPreVoci"_s;
  switch (comrId) {
  case COMR_STIPENDIO:
  case COMR_IVC_VACANZA:
  case 10053:
  case 10055:
  case 10071:
  case 10101:
    return voci ? u"STIPENDIO"_s : QString();
  case COMR_IIS:
  case 10102:
    return voci ? u"IIS"_s : QString();
  case 10004:
  case 10104:
    return u"IMP_ORE_ECCEDENTI"_s;
  case COMR_CHIUSURA_1:
  case 10107:
    return u"TREDICESIMA"_s;
  case COMR_CHIUSURA_2:
  case 10108:
    return voci ? u"IISTREDICESIMA"_s : u"TREDICESIMA"_s;
  case COMR_CHIUSURA_3:
  case 10110:
    return voci ? QString() : u"TREDICESIMA"_s;
  case COMR_CHIUSURA_4:
  case 10113:
    return u"FERIE"_s;
  case 10025:
    return u"IMP_ORE_SOST"_s;
  default:
    return QString();
  }
}

QList<int> TdmZunRptCert::personeDaLeggere(TZqClientDataSet &elenco) {
  // The person reached first, then the chosen people after her in the list's
  // order whose statements are not built yet.
  const int campo = elenco.FieldIndex(u"IACOMID"_s);
  QList<int> persone{elenco.FieldByName(u"IACOMID"_s)->AsInteger()};
  const int righe = elenco.RecordCount();
  for (int r = elenco.RecNo(); r < righe && persone.size() < PersonePerLettura; ++r) {
    const int acomId = elenco.ValueAt(r, campo).toInt();
    if (InElenco(acomId) && !m_epreFatti.contains(acomId) && !persone.contains(acomId))
      persone.append(acomId);
  }
  return persone;
}

void TdmZunRptCert::leggiDatiFiscali(TZqClientDataSet &elenco, const QList<int> &persone) {
  // The year, region and municipality of residence of the people, each read once.
  const QStringList campi{u"IACOMID"_s, u"IANAID"_s, u"ES_FIN"_s, u"REGIONE_PA"_s, u"COMUNE_RESIDENZA"_s};
  TZqClientDataSet riga;
  for (const QString &nome : campi) {
    const int i = elenco.FieldIndex(nome);
    if (i < 0)
      return;
    riga.AddFieldDef(elenco.FieldDefs()[i]);
  }
  riga.CreateDataSet();
  const int campoAcom = elenco.FieldIndex(u"IACOMID"_s), campoAna = elenco.FieldIndex(u"IANAID"_s);
  QHash<int, QVariant> anagrafiche;
  for (int r = 0, righe = elenco.RecordCount(); r < righe; ++r)
    anagrafiche.insert(elenco.ValueAt(r, campoAcom).toInt(), elenco.ValueAt(r, campoAna));
  for (const int acomId : persone) {
    riga.Append();
    riga.FieldByName(u"IACOMID"_s)->SetAsInteger(acomId);
    riga.FieldByName(u"IANAID"_s)->SetValue(anagrafiche.value(acomId));
    LoadDatiFiscali(riga);
    m_datiFiscali.insert(acomId, {riga.FieldByName(u"ES_FIN"_s)->Value(), riga.FieldByName(u"REGIONE_PA"_s)->Value(),
                                  riga.FieldByName(u"COMUNE_RESIDENZA"_s)->Value()});
    riga.Cancel();
  }
}

void TdmZunRptCert::leggiEPre(TZqClientDataSet &elenco) {
  // The statements of a group of people built at once: each kind of row read
  // by one statement for all of them, in one transaction (one picture of the
  // archive, each statement prepared once).
  const QList<int> persone = personeDaLeggere(elenco);
  QStringList ids;
  for (const int acomId : persone)
    ids << QString::number(acomId);
  const QString registrazioni = u"REGS.IACOMID IN (%1)"_s.arg(ids.join(u','));
  TZqTransaction lettura;
  lettura.Start();
  leggiDatiFiscali(elenco, persone);
  TZqQuery q;
  TMevSql::Load(q, u"QRY_EPRE"_s, QString(), {registrazioni});
  q.SetParam(u"ICOTFONDAMENTALE"_s, kFondamentali);
  const LettureEPre letture(registrazioni);
  TZqQuery ferie;
  TMevSql::Load(ferie, u"QRY_CED_VACR_IMP"_s);
  auto archivio = std::make_shared<TZqClientDataSet>();
  TZqClientDataSet &r = *archivio;
  r.setObjectName(u"cdsEPre"_s);
  apri(q, r);
  QList<int> regsIds;
  for (r.First(); !r.Eof(); r.Next())
    regsIds.append(r.FieldByName(u"IREGSID"_s)->AsInteger());
  leggiPeriodiBlocco(registrazioni, regsIds, letture.assenzePeriodi);
  for (r.First(); !r.Eof(); r.Next()) {
    const int regsId = r.FieldByName(u"IREGSID"_s)->AsInteger();
    r.Edit();
    for (const LettureEPre::Inps &i : letture.inps.value(regsId))
      SetInps(r, i.rice, i.settimane, i.giorni, i.ore);
    r.FieldByName(u"GIORNI_FERIE"_s)->SetAsFloat(0);
    for (const LettureEPre::Voce &v : letture.voci.value(regsId)) {
      const int comr = v.comr;
      const QString campo = CampoVoce(comr);
      if (campo.isEmpty())
        continue;
      const Currency lordo = v.lordo;
      r.FieldByName(campo)->SetAsCurrency(r.FieldByName(campo)->AsCurrency() + lordo);
      if (comr != COMR_CHIUSURA_4)
        continue;
      double giorni = v.giorni;
      // Days not copied into the register: the month's variation holds them.
      if (lordo > Currency() && giorni == 0) {
        ferie.SetParam(u"IACOMID"_s, r.FieldByName(u"IACOMID"_s)->AsInteger());
        ferie.SetParam(u"IANFID"_s, r.FieldByName(u"IANFID"_s)->AsInteger());
        ferie.SetParam(u"IMESID"_s, r.FieldByName(u"IMESID"_s)->AsInteger());
        ferie.SetParam(u"ICOTID"_s, r.FieldByName(u"ICOTID"_s)->AsInteger());
        ferie.SetParam(u"ICOMRID"_s, COMR_CHIUSURA_4);
        ferie.Exec();
        while (ferie.Next())
          giorni += ferie.Value(u"FVACRGIORNIFERIE"_s).toDouble();
      }
      r.FieldByName(u"GIORNI_FERIE"_s)->SetAsFloat(giorni);
    }
    SetAssenze(r, false, letture.assenzeRegs.value(regsId));
    primoPeriodo(r, m_periodiFatti.value(regsId));
    r.Post();
  }
  r.MergeChangeLog();
  lettura.Commit();
  // Each person keeps her own registrations in the order read (month, then code).
  const QHash<int, Righe> perPersona = righePer(archivio, u"IACOMID"_s);
  for (const int acomId : persone)
    m_epreFatti.insert(acomId, perPersona.value(acomId, Righe{archivio, {}}));
}

void TdmZunRptCert::primoPeriodo(TZqClientDataSet &r, const Righe &periodi) {
  if (periodi.record.isEmpty())
    return;
  TZqClientDataSet &p = *periodi.archivio;
  p.GotoBookmark(periodi.record.first());
  auto copia = [&](const char *to, const char *from) {
    r.FieldByName(QString::fromLatin1(to))->SetValue(p.FieldByName(QString::fromLatin1(from))->Value());
  };
  copia("OreServizio", "IVAPEORESERVIZIO");
  copia("OrePreviste", "IVAPEOREPREVISTE");
  copia("Codice_Qualifica", "IQARZELMOCODE");
  copia("Descrizione_Qualifica", "SQARSDESC");
  copia("Ore_eccedenti", "IVAPEOREECCEDENTI");
  copia("Ore_sostituzione", "IVAPEOREECCNC");
  // A period without dates shows the registration's.
  for (auto [to, from, regs] : {std::tuple{"Dal", "DVAPEDAL", "DREGSDAL"}, std::tuple{"Al", "DVAPEAL", "DREGSAL"}}) {
    TZqField *f = p.FieldByName(QString::fromLatin1(from));
    r.FieldByName(QString::fromLatin1(to))
        ->SetValue(f->IsNull() ? r.FieldByName(QString::fromLatin1(regs))->Value() : f->Value());
  }
}

void TdmZunRptCert::ApriEPre(TZqClientDataSet &persona) {
  const int acomId = persona.FieldByName(u"IACOMID"_s)->AsInteger();
  // Built for a group of people when the first of them is reached; the
  // renderer's second pass finds each person as the first one built her.
  if (!m_epreFatti.contains(acomId))
    leggiEPre(persona);
  if (const auto fiscali = m_datiFiscali.constFind(acomId); fiscali != m_datiFiscali.constEnd() &&
                                                            persona.FindField(u"ES_FIN"_s) &&
                                                            persona.FieldByName(u"ES_FIN"_s)->IsNull())
    senzaScroll(persona, [&] {
      persona.Edit();
      persona.FieldByName(u"ES_FIN"_s)->SetValue(fiscali->value(0));
      persona.FieldByName(u"REGIONE_PA"_s)->SetValue(fiscali->value(1));
      persona.FieldByName(u"COMUNE_RESIDENZA"_s)->SetValue(fiscali->value(2));
      persona.Post();
    });
  const Righe &fatta = *m_epreFatti.constFind(acomId);
  senzaScroll(*cdsEPre, [&] {
    caricaRigheEPre(*cdsEPre, fatta);
    cdsEPre->SetIndexFieldNames(u"IMESID;COD_LIQUIDAZIONE"_s);
  });
  // The registrations that carry notes.
  Righe note{fatta.archivio, {}};
  TZqField *campoNote = fatta.archivio->FieldByName(u"BREGSNOTE"_s);
  for (const TZqBookmark record : fatta.record) {
    fatta.archivio->GotoBookmark(record);
    if (!campoNote->AsString().trimmed().isEmpty())
      note.record.append(record);
  }
  caricaRigheEPre(*cdsEpreNote, note);
  cdsEpreNote->SetIndexFieldNames(u"IMESID;COD_LIQUIDAZIONE"_s);
  cdsEpreNote->First();
  m_regsPeriodi = 0;
  cdsEPre->First();
}

void TdmZunRptCert::ApriPeriodi(int regsId) {
  if (regsId == m_regsPeriodi && cdsVape->Active())
    return;
  m_regsPeriodi = regsId;
  TZqClientDataSet &p = *cdsVape;
  // Built once per print: the statement's build reads them for the first
  // period, the renderer again as it reaches each registration, on both passes.
  auto periodi = m_periodiFatti.constFind(regsId);
  if (periodi == m_periodiFatti.constEnd())
    periodi = m_periodiFatti.insert(regsId, leggiPeriodi(regsId));
  caricaRigheEPre(p, *periodi);
  // The periods after the first one.
  caricaRigheEPre(*cdsEPrePeriodi, *periodi, 1);
  cdsEPrePeriodi->SetIndexFieldNames(u"DVAPEDAL"_s);
  cdsEPrePeriodi->First();
  p.First();
}

TdmZunRptCert::Righe TdmZunRptCert::leggiPeriodi(int regsId) {
  // Read in one transaction, the group's when the statement's build is under way.
  std::optional<TZqTransaction> lettura;
  if (!TZqTransaction::InTransaction()) {
    lettura.emplace();
    lettura->Start();
  }
  TZqQuery q;
  TMevSql::Load(q, u"QRY_VAPE_CALC_REGS"_s, QString(), {u"REGS.IREGSID=:IREGSID"_s});
  q.SetParam(u"IREGSID"_s, regsId);
  auto archivio = std::make_shared<TZqClientDataSet>();
  archivio->setObjectName(u"cdsVape"_s);
  apri(q, *archivio);
  completaPeriodi(*archivio, nullptr);
  if (lettura)
    lettura->Commit();
  return righePer(archivio, u"IREGSID"_s).value(regsId, Righe{archivio, {}});
}

void TdmZunRptCert::completaPeriodi(TZqClientDataSet &p, const QHash<int, QList<AssenzaSomma>> *assenzeLette) {
  TZqQuery assenze;
  for (p.First(); !p.Eof(); p.Next()) {
    p.Edit();
    // A full chair serves its planned weekly hours; service time is kept in minutes.
    if (p.FieldByName(u"LVAPECATTEDRA"_s)->AsInteger() == 1) {
      const qint64 minuti = qint64(p.FieldByName(u"IVAPEOREPREVISTE"_s)->AsInteger()) * 60;
      p.FieldByName(u"IVAPEORESERVIZIO"_s)
          ->SetAsInteger(
              int(std::clamp<qint64>(minuti, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
    }
    if (assenzeLette)
      SetAssenze(p, false, assenzeLette->value(p.FieldByName(u"IVAPEID"_s)->AsInteger()));
    else
      LoadAssenzePeriodo(p, p, u"IVAPEID"_s, false, assenze);
    p.Post();
  }
  p.MergeChangeLog();
}

void TdmZunRptCert::leggiPeriodiBlocco(const QString &registrazioni, const QList<int> &regsIds,
                                       const QHash<int, QList<AssenzaSomma>> &assenze) {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_VAPE_CALC_REGS"_s, QString(), {registrazioni});
  auto archivio = std::make_shared<TZqClientDataSet>();
  archivio->setObjectName(u"cdsVape"_s);
  apri(q, *archivio);
  completaPeriodi(*archivio, &assenze);
  // Each registration keeps its own periods in the order read, as the read of one registration gives them.
  const QHash<int, Righe> perRegistrazione = righePer(archivio, u"IREGSID"_s);
  for (const int regsId : regsIds)
    m_periodiFatti.insert(regsId, perRegistrazione.value(regsId, Righe{archivio, {}}));
}

// ---------------------------------------------------------------- compensation map

void TdmZunRptCert::creaLegenda() {
  cdsLegenda->Close();
  cdsLegenda->ClearFieldDefs();
  cdsLegenda->AddFieldDef(u"ICOTID"_s, TZqFieldType::Integer);
  cdsLegenda->AddFieldDef(u"PREFISSO"_s, TZqFieldType::String, 1);
  cdsLegenda->AddFieldDef(u"ICOTFONDAMENTALE"_s, TZqFieldType::Integer);
  cdsLegenda->AddFieldDef(u"ICOTUSERCODE"_s, TZqFieldType::Integer);
  cdsLegenda->AddFieldDef(u"SCOTLDESC"_s, TZqFieldType::String, 100);
  for (const char *m : kMesi)
    cdsLegenda->AddFieldDef(QString::fromLatin1(m), TZqFieldType::Integer);
  cdsLegenda->CreateDataSet();
  cdsLegenda->SetIndexFieldNames(u"ICOTFONDAMENTALE;ICOTUSERCODE"_s);
}

void TdmZunRptCert::xrfQusBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form) {
  NomeReport = dataSet.objectName();
  AttesaFatti.clear();
  CreaParametri();
  cdsParametri->Post();
  // A new map: the legend and the rows met start again. The rows are numbered
  // by the list's own statement, never by a counter shared with other desks.
  creaLegenda();
  cdsUnivoco->Close();
  cdsQus->Close();
  m_qusCorrente = 0;
  CaricaElencoSelezione(dataSet, form,
                        {u"QRY_QUS_ELE"_s,
                         {},
                         QString(),
                         {{u"IANFID"_s, zunAnfIdCorrente()}, {u"IDWGID"_s, TZunUtil::GetIstitutoId()}},
                         u"SANACOGNOME;SANANOME"_s});
}

void TdmZunRptCert::xrfQusAfterSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form) {
  // The chosen rows are known by QUS_ID, the list's first column.
  m_qusCorrente = 0;
  AfterSelectForm(dataSet, form);
}

void TdmZunRptCert::ApriQus(TZqClientDataSet &riga) {
  const int qusId = riga.FieldByName(u"QUS_ID"_s)->AsInteger();
  if (!InElenco(qusId) || (qusId == m_qusCorrente && cdsQus->Active()))
    return;
  m_qusCorrente = qusId;
  // A row met again (the renderer's second pass) shows its months again but
  // counts nothing more in the legend.
  const bool primaVolta = AddUnivoco(qusId);
  if (!cdsLegenda->Active())
    creaLegenda();
  cdsQus->Close();
  cdsQus->ClearFieldDefs();
  for (const char *m : kMesi)
    cdsQus->AddFieldDef(QString::fromLatin1(m), TZqFieldType::String, 200);
  cdsQus->CreateDataSet();
  cdsQus->Append();
  TZqQuery q;
  TMevSql::Load(q, u"QRY_QUS_REGS_VAL"_s);
  for (const char *k : {"IACOMID", "ICALID", "ITNOID", "IQARID"}) {
    const QString name = QString::fromLatin1(k);
    q.SetParam(name, riga.FieldByName(name)->IsNull() ? QVariant(QMetaType(QMetaType::Int))
                                                      : QVariant(riga.FieldByName(name)->AsInteger()));
  }
  TZqClientDataSet regs;
  TMevSql::Open(q, regs);
  for (int mese = 1; mese <= 12; ++mese) {
    const QString campo = QString::fromLatin1(kMesi[mese - 1]);
    QString codici;
    for (regs.First(); !regs.Eof(); regs.Next()) {
      if (regs.FieldByName(u"IMESID"_s)->AsInteger() != mese)
        continue;
      const int kind = regs.FieldByName(u"ICOTFONDAMENTALE"_s)->AsInteger();
      codici += prefisso(kind) + regs.FieldByName(u"COD_LIQUIDAZIONE"_s)->AsString() + u' ';
      if (!primaVolta)
        continue;
      const int cotId = regs.FieldByName(u"ICOTID"_s)->AsInteger();
      if (!cdsLegenda->Locate(u"ICOTID"_s, cotId)) {
        cdsLegenda->Append();
        cdsLegenda->FieldByName(u"ICOTID"_s)->SetAsInteger(cotId);
        cdsLegenda->FieldByName(u"PREFISSO"_s)->SetAsString(prefisso(kind));
        cdsLegenda->FieldByName(u"ICOTFONDAMENTALE"_s)->SetAsInteger(kind);
        cdsLegenda->FieldByName(u"ICOTUSERCODE"_s)->SetAsInteger(regs.FieldByName(u"COD_LIQUIDAZIONE"_s)->AsInteger());
        cdsLegenda->FieldByName(u"SCOTLDESC"_s)->SetAsString(regs.FieldByName(u"SCOTLDESC"_s)->AsString());
        for (const char *m : kMesi)
          cdsLegenda->FieldByName(QString::fromLatin1(m))->SetAsInteger(0);
      } else {
        cdsLegenda->Edit();
      }
      cdsLegenda->FieldByName(campo)->SetAsInteger(cdsLegenda->FieldByName(campo)->AsInteger() + 1);
      cdsLegenda->Post();
    }
    cdsQus->FieldByName(campo)->SetAsString(codici.trimmed());
  }
  cdsQus->Post();
  cdsQus->MergeChangeLog();
  cdsLegenda->MergeChangeLog();
  cdsLegenda->First();
}

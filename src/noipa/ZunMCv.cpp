#include "ZunMCv.h"
#include "MevUCalcoli.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqPaths.h"
#include "ZqQueryCollection.h"
#include "ZqTransaction.h"
#include "ZqWait.h"
#include "ZunUUtil.h"
#include "mevUUtil.h"
#include "zunCCCNL.h"
#include "zunCDialoghiCalcolo.h"
#include "zunMCu.h"
#include "zunUCalcoliFond.h"
#include "zunUCvXmlFile.h"
#include "zunUNoipaCampo.h"
#include "zunUProgramma.h"

#include <QDir>
#include <QSet>
#include <cmath>
#include <utility>

TdmZUnCv *dmZUnCv = nullptr;

namespace {
using noipa::F;

// Hides the wait window however the writing ends.
struct ContrattiWaitScope {
  TZqWait *w;
  explicit ContrattiWaitScope(int count) : w(fmZqWait()) {
    w->SetTitolo(QStringLiteral("Creazione file"));
    w->SetOperazione(QStringLiteral("Scrittura contratti"));
    w->InitProgressBar(count);
    w->Show();
  }
  ~ContrattiWaitScope() { w->Hide(); }
};
} // namespace

TdmZUnCv::TdmZUnCv(QObject *owner)
    : TdmZunCuBase(owner), xqcVacr(new TZqClientDataSet(this)), cdsAssegni(new TZqClientDataSet(this)) {
  setObjectName(QStringLiteral("dmZUnCv"));
  xqcVacr->setObjectName(QStringLiteral("xqcVacr"));
  cdsAssegni->setObjectName(QStringLiteral("cdsAssegni"));
  // A contract has exactly the items it was given: the dialogs change amounts only.
  xqcVacr->BeforeInsert = [](TZqClientDataSet &) { zqAbort(); };
  xqcVacr->BeforeDelete = [](TZqClientDataSet &) { zqAbort(); };
  if (!dmZUnCv)
    dmZUnCv = this;
}

TdmZUnCv::~TdmZUnCv() {
  if (dmZUnCv == this)
    dmZUnCv = nullptr;
}

QDate TdmZUnCv::Oggi() const {
  return m_oggi.isValid() ? m_oggi : QDate::currentDate();
}

QString TdmZUnCv::NomeElenco(const QDate &oggi, int fileId) {
  return QStringLiteral("CV_%1_%2_Stip").arg(oggi.toString(QStringLiteral("yyyy-MM-dd"))).arg(fileId - 1000000);
}

QString TdmZUnCv::Cartella() {
  return QDir::cleanPath(zqRootPath(QStringLiteral("usr/NoiPA_CompensiVari")));
}

QString TdmZUnCv::NomeQuery(const QString &generic) const {
  QString name = generic;
  return name.replace(QStringLiteral("_CU_"), QStringLiteral("_CV_"));
}

QString TdmZUnCv::FileGridField(const QString &generic) const {
  if (generic == QLatin1String("DCUFICREAZIONE"))
    return QStringLiteral("DCVFCREAZIONE");
  if (generic == QLatin1String("SCUFINOMEFILE"))
    return QStringLiteral("SCVFNOMEELENCO");
  if (generic == QLatin1String("DCUFIINVIO"))
    return QStringLiteral("DCVFINVIO");
  return generic;
}

// ---- days

int TdmZUnCv::GiorniNelMese(const QDate &start, const QDate &end) {
  if (!start.isValid() || !end.isValid() || end < start)
    return 0;
  if (start.day() == 1 && end.year() == start.year() && end.month() == start.month() && end.day() == end.daysInMonth())
    return 30;
  return int(qMin<qint64>(start.daysTo(end) + 1, 30));
}

int TdmZUnCv::GetGiorniContratto(TZqClientDataSet &contratto) const {
  return GiorniNelMese(F(&contratto, "DCVCINICOMPETENZA")->AsDate(), F(&contratto, "DCVCFINCOMPETENZA")->AsDate());
}

// ---- a person's month

TContrattiNelMese::TContrattiNelMese(int giorniDaVerificare, int mese, int anno, int contrattoId,
                                     const QList<Contratto> &contratti)
    : m_giorniDaVerificare(giorniDaVerificare) {
  const QDate primo(anno, mese, 1);
  m_giorniMese = primo.isValid() ? primo.daysInMonth() : 0;
  // A month of 30 days needs no check: its days are its 30.
  if (m_giorniMese == 30 || m_giorniMese == 0)
    return;
  // How many contracts claim each day: a day claimed twice is an overlap,
  // whatever the order of the contracts.
  int claims[31] = {};
  for (const Contratto &c : contratti) {
    if (c.id != contrattoId)
      m_disponibili -= TdmZUnCv::GiorniNelMese(c.inizio, c.fine);
    if (!c.inizio.isValid() || !c.fine.isValid() || c.fine < c.inizio)
      continue; // a contract that ends before it starts claims no day
    const QDate da = qMax(c.inizio, primo);
    const QDate a = qMin(c.fine, primo.addDays(m_giorniMese - 1));
    for (QDate d = da; d <= a; d = d.addDays(1))
      if (++claims[d.day() - 1] > 1)
        m_sovrapposti = true;
  }
  m_verificabile = !m_sovrapposti;
  for (int i = 0; i < m_giorniMese && m_verificabile; ++i)
    m_verificabile = claims[i] > 0;
  if (m_verificabile)
    m_disponibili = qMax(m_disponibili, 0);
}

TContrattiNelMese TContrattiNelMese::Create(int giorniDaVerificare, int mese, int anno, int contrattoId, int acomId) {
  TZqQuery q;
  TZunUtil::LoadSql(QStringLiteral("QRY_CV_CVC_MESE"), q);
  q.SetParam(QStringLiteral("IACOMID"), acomId);
  q.SetParam(QStringLiteral("ANNO"), anno);
  q.SetParam(QStringLiteral("MESE"), mese);
  q.Exec();
  QList<Contratto> contratti;
  while (q.Next())
    contratti.append({q.Value(0).toInt(), q.Value(1).toDate(), q.Value(2).toDate()});
  return TContrattiNelMese(giorniDaVerificare, mese, anno, contrattoId, contratti);
}

TContrattiNelMese TContrattiNelMese::CreateDaContratto(TZqClientDataSet &contratto) {
  const int id = F(&contratto, "ICVCID")->AsInteger();
  const QDate inizio = F(&contratto, "DCVCINICOMPETENZA")->AsDate();
  const QDate fine = F(&contratto, "DCVCFINCOMPETENZA")->AsDate();
  TZqQuery q;
  TZunUtil::LoadSql(QStringLiteral("QRY_CV_CVC_MESE"), q);
  q.SetParam(QStringLiteral("IACOMID"), F(&contratto, "IACOMID")->AsInteger());
  q.SetParam(QStringLiteral("ANNO"), inizio.year());
  q.SetParam(QStringLiteral("MESE"), inizio.month());
  q.Exec();
  QList<Contratto> contratti{{id, inizio, fine}};
  while (q.Next())
    if (q.Value(0).toInt() != id)
      contratti.append({q.Value(0).toInt(), q.Value(1).toDate(), q.Value(2).toDate()});
  return TContrattiNelMese(TdmZUnCv::GiorniNelMese(inizio, fine), inizio.month(), inizio.year(), id, contratti);
}

void TdmZUnCv::CheckContratto(TZqClientDataSet &contratto) {
  if (TZqField *stato = contratto.FindField(QStringLiteral("ICVCSTATUS")))
    if (!stato->IsNull() && stato->AsInteger() != STA_CU_NUOVO)
      zqAbort();
  for (const char *name :
       {"SCVCNUMPROTOCOLLO", "DCVCPROTOCOLLO", "SCVCQUALIFICA", "DCVCINICOMPETENZA", "DCVCFINCOMPETENZA"}) {
    TZqField *f = F(&contratto, name);
    if (f->IsNull() || f->AsString().trimmed().isEmpty())
      throw EMevWarning(QStringLiteral("Tutti i campi devono essere compilati (eccetto \"N. Partita\" e \"Lordo\")"));
  }
  const QDate inizio = F(&contratto, "DCVCINICOMPETENZA")->AsDate();
  const QDate fine = F(&contratto, "DCVCFINCOMPETENZA")->AsDate();
  if (inizio.year() != fine.year() || inizio.month() != fine.month())
    throw EMevWarning(QStringLiteral("L'inizio e fine competenza non possono essere su mesi differenti."));
  // A contract ending before it starts would have no day to pay and could not
  // be placed in its month.
  if (fine < inizio)
    throw EMevWarning(QStringLiteral("La fine competenza non può precedere l'inizio competenza."));
  TCuUtil::CheckNumeroPartita(F(&contratto, "SCVCNPARTITA")->AsString());
}

// ---- contracts

int TdmZUnCv::InsertContratto(TZqClientDataSet &servizio, bool ferie, TZqClientDataSet &opzioni) {
  const int id = int(TMevUtil::GenerateId(QStringLiteral("TCVC_CONTRATTI")));
  TZqQuery &q = Appoggio(true);
  TZunUtil::LoadSql(QStringLiteral("QRY_CV_CVC_INSERT"), q);
  q.SetParam(QStringLiteral("ICVCID"), id);
  q.SetParam(QStringLiteral("IACOMID"), F(&opzioni, "IACOMID")->Value());
  q.SetParam(QStringLiteral("IQARID"), F(&servizio, "IQARID")->Value());
  q.SetParam(QStringLiteral("SCVCQUALIFICA"), F(&servizio, "SQARNOIPATEMP")->Value());
  q.SetParam(QStringLiteral("SCVCNUMPROTOCOLLO"), F(&servizio, "SSERPROTNOM")->Value());
  q.SetParam(QStringLiteral("DCVCPROTOCOLLO"), F(&servizio, "DSERDATANOM")->Value());
  q.SetParam(QStringLiteral("DCVCINICOMPETENZA"), F(&servizio, "INIZIORETR")->Value());
  q.SetParam(QStringLiteral("DCVCFINCOMPETENZA"), F(&servizio, "FINERETR")->Value());
  q.SetParam(QStringLiteral("ICVCSTATUS"), int(STA_CU_NUOVO));
  q.SetParam(QStringLiteral("ICVCFERIELIQ"), ferie ? 1 : 0);
  q.SetParam(QStringLiteral("ISERID"), F(&servizio, "ISERID")->Value());
  q.Exec();
  return id;
}

void TdmZUnCv::InsertVoci(int contrattoId) {
  TZqQuery &q = Appoggio(true);
  TZunUtil::LoadSql(QStringLiteral("QRY_CV_VACR_COMR_INS"), q);
  q.SetParam(QStringLiteral("ICVCID"), contrattoId);
  q.Exec();
}

void TdmZUnCv::OpenVoci(int contrattoId) {
  if (xqcVacr->Active() && m_vociContratto == contrattoId)
    return;
  xqcVacr->Close();
  xqcVacr->ClearFieldDefs();
  TZqQuery q;
  TZunUtil::LoadSql(QStringLiteral("QRY_CV_VACR"), q, 0, QStringLiteral("SELECT"));
  q.SetParam(QStringLiteral("ICVCID"), contrattoId);
  const bool ro = m_vociReadOnly;
  xqcVacr->SetReadOnly(false);
  q.OpenInto(*xqcVacr);
  MarkGiorniFerie(*xqcVacr);
  xqcVacr->MergeChangeLog();
  xqcVacr->First();
  xqcVacr->SetReadOnly(ro);
  m_vociContratto = contrattoId;
}

void TdmZUnCv::CloseVoci() {
  xqcVacr->Close();
  m_vociContratto = 0;
}

void TdmZUnCv::SetVociReadOnly(bool r) {
  m_vociReadOnly = r;
  if (xqcVacr->Active())
    xqcVacr->SetReadOnly(r);
}

void TdmZUnCv::SaveVoci() {
  if (!m_vociReadOnly && xqcVacr->Active()) {
    xqcVacr->CheckBrowseMode();
    // Every item or none: a contract is never left half-priced.
    zqInTransaction([this] {
      TZqQuery q;
      TZunUtil::LoadSql(QStringLiteral("QRY_VACR_FOND_UPD_LORDO"), q);
      for (xqcVacr->First(); !xqcVacr->Eof(); xqcVacr->Next()) {
        for (const QString &p : q.ParamNames())
          q.SetParam(p, xqcVacr->FieldByName(p)->Value());
        q.Exec();
      }
    });
  }
  CloseVoci();
}

void TdmZUnCv::MarkGiorniFerie(TZqClientDataSet &voci) {
  TZqField *comr = F(&voci, "ICOMRID");
  TZqField *giorni = F(&voci, "FVACRGIORNIFERIE");
  TZqField *descr = F(&voci, "SCOMRSDESC");
  for (voci.First(); !voci.Eof(); voci.Next()) {
    if (comr->AsInteger() != COMR_CV_FERIE || !(giorni->AsCurrency() > Currency()) ||
        descr->AsString().contains(QLatin1Char('(')))
      continue;
    voci.Edit();
    descr->SetAsString(descr->AsString() + QStringLiteral(" (%1)").arg(giorni->AsCurrency().rounded(2).toString(2)));
    voci.Post();
  }
}

void TdmZUnCv::DeletePeriodi(int contrattoId) {
  TZqQuery &q = Appoggio(true);
  TZunUtil::LoadSql(QStringLiteral("QRY_CV_VAPE_DEL"), q);
  q.SetParam(QStringLiteral("ICVCID"), contrattoId);
  q.Exec();
}

void TdmZUnCv::UpdateQualificaPeriodi(int contrattoId, int qualificaId) {
  TZqQuery &q = Appoggio(true);
  TZunUtil::LoadSql(QStringLiteral("QRY_CV_VAPE_UPD_QAR"), q);
  q.SetParam(QStringLiteral("ICVCID"), contrattoId);
  q.SetParam(QStringLiteral("IQARID"), qualificaId);
  q.Exec();
}

bool TdmZUnCv::EditVoci(TZqClientDataSet &contratto) {
  OpenVoci(F(&contratto, "ICVCID")->AsInteger());
  const bool ok = VociDialog && VociDialog(*this, contratto);
  if (ok)
    SaveVoci();
  else
    CloseVoci();
  return ok;
}

bool TdmZUnCv::EditPeriodi(TZqClientDataSet &contratto, TZqClientDataSet &persona, bool readOnly) {
  if (TZqField *stato = contratto.FindField(QStringLiteral("ICVCSTATUS")))
    if (!stato->IsNull() && stato->AsInteger() != STA_CU_NUOVO)
      readOnly = true;
  const bool ok = PeriodiDialog && PeriodiDialog(*this, contratto, persona, readOnly);
  // The recomputed items are shown at once for the office to check or correct.
  if (ok && !readOnly) {
    const bool before = m_vociReadOnly;
    SetVociReadOnly(false);
    try {
      EditVoci(contratto);
    } catch (...) {
      CloseVoci();
      SetVociReadOnly(before);
      throw;
    }
    SetVociReadOnly(before);
  }
  CloseVoci();
  return ok;
}

void TdmZUnCv::ShowVoci(TZqClientDataSet &contratto, bool readOnly) {
  CloseVoci();
  const bool before = m_vociReadOnly;
  if (TZqField *stato = contratto.FindField(QStringLiteral("ICVCSTATUS")))
    if (!stato->IsNull() && stato->AsInteger() != STA_CU_NUOVO)
      readOnly = true;
  SetVociReadOnly(readOnly);
  try {
    EditVoci(contratto);
  } catch (...) {
    CloseVoci();
    SetVociReadOnly(before);
    throw;
  }
  CloseVoci();
  SetVociReadOnly(before);
}

// ---- thirteenth month

namespace {
// A group of periods with the same qualification and time.
struct Gruppo13 {
  int qar = 0;
  qint64 orarioEff = 0;
  int previste = 0;
  int cattedra = 0;
  qint64 utili = 0; // useful days in ten-thousandths of a day
};

// The agreement row's amount of a qualification and item; 0 when there is none.
Currency importoCCNL(TZqClientDataSet &ccnl, int qar, int item, bool *trovato = nullptr) {
  const bool found = ccnl.Locate(QStringLiteral("IQARID;ICOMRID"), QVariantList{qar, item});
  if (trovato)
    *trovato = found;
  return found ? ccnl.FieldByName(QStringLiteral("FCCNLIMPORTO"))->AsCurrency() : Currency();
}

// The monthly amount of an item given as a percentage of basic pay; 0 when
// the agreement has no column of it.
Currency percentualeCCNL(TZqClientDataSet &ccnl, int qar, int item, bool annuo = false) {
  TZqField *comr = ccnl.FieldByName(QStringLiteral("ICOMRID"));
  TZqField *perc = ccnl.FieldByName(QStringLiteral("FCCNAPERC"));
  for (ccnl.First(); !ccnl.Eof(); ccnl.Next())
    if (comr->AsInteger() == item && !perc->IsNull())
      return TMevCalcola::CalcImportoCCNL(ccnl, qar, item, annuo);
  return Currency();
}
} // namespace

void TdmZUnCv::CalcolaTredicesima(int contrattoId) {
  if (m_vociReadOnly)
    return;
  OpenVoci(contrattoId);
  TZqField *comr = F(xqcVacr, "ICOMRID");
  auto voce = [&](int item) {
    for (xqcVacr->First(); !xqcVacr->Eof(); xqcVacr->Next())
      if (comr->AsInteger() == item)
        return true;
    return false;
  };
  const Currency p3 =
      voce(COMR_CV_ORE_ECCEDENTI) ? F(xqcVacr, "FVACRLORDO")->AsCurrency().mulDiv(1, 12, 2) : Currency();

  TZqQuery q;
  TZunUtil::LoadSql(QStringLiteral("QRY_CV_CVC_SER"), q);
  q.SetParam(QStringLiteral("ICVCID"), contrattoId);
  q.Exec();
  if (!q.Next())
    throw EMevWarning(QStringLiteral("Contratto %1 non trovato.").arg(contrattoId));
  const QDate inizio = q.Value(QStringLiteral("DCVCINICOMPETENZA")).toDate();

  auto apri = [contrattoId](const char *name, TZqClientDataSet &ds) {
    TZqQuery query;
    TZunUtil::LoadSql(QString::fromLatin1(name), query);
    query.SetParamIfPresent(QStringLiteral("ICVCID"), contrattoId);
    query.OpenInto(ds);
  };
  TZqClientDataSet vape, vard, taco, ccnl;
  apri("QRY_CV_13MA_VAPE", vape);
  apri("QRY_CV_13MA_VARD", vard);
  apri("QRY_CV_TACO", taco);
  ZQ_ASSERT(CCNLCorrente, QStringLiteral("Contratto collettivo corrente non impostato"));
  CCNLCorrente->SetMeseAnno(inizio.month(), inizio.year());
  {
    TZqQuery c;
    TZunUtil::LoadSql(QStringLiteral("QRY_CCNL_COMR"), c);
    c.SetParam(QStringLiteral("ICCNTID"), CCNLCorrente->GetIdTabella());
    c.SetParam(QStringLiteral("ICCNVID"), CCNLCorrente->GetIdVersione());
    c.SetParam(QStringLiteral("IASTIANZIANITA"), 0);
    c.OpenInto(ccnl);
  }

  QList<Gruppo13> gruppi;
  for (vape.First(); !vape.Eof(); vape.Next()) {
    TzunCalcolaFond::CalcOrarioEffettivo(vape, false, true);
    const int id = F(&vape, "IVAPEID")->AsInteger();
    // Useful days: the period's days less what its absences take off.
    qint64 utili = qint64(F(&vape, "IVAPEGIORNI")->AsInteger()) * 10000;
    for (vard.First(); !vard.Eof(); vard.Next()) {
      if (F(&vard, "IVAPEID")->AsInteger() != id ||
          !taco.Locate(QStringLiteral("ITACOID"), F(&vard, "ITACOID")->AsInteger()))
        continue;
      const double giorni = F(&vard, "IVARDGIORNIORE")->AsFloat();
      switch (F(&taco, "ITRIDID13MA")->AsInteger()) {
      case 1:
        utili -= qRound64(giorni * 10000.0);
        break;
      case 3:
        utili -= qRound64(giorni * (100.0 - F(&taco, "FTACOPERCSTIPENDIO")->AsFloat()) * 100.0);
        break;
      default:
        break;
      }
    }
    const Gruppo13 chiave{F(&vape, "IQARID")->AsInteger(), qRound64(F(&vape, "ORARIO_EFF")->AsFloat()),
                          F(&vape, "IVAPEOREPREVISTE")->AsInteger(), F(&vape, "LVAPECATTEDRA")->AsInteger()};
    auto it = std::find_if(gruppi.begin(), gruppi.end(), [&chiave](const Gruppo13 &g) {
      return g.qar == chiave.qar && g.orarioEff == chiave.orarioEff && g.previste == chiave.previste &&
             g.cattedra == chiave.cattedra;
    });
    if (it == gruppi.end()) {
      gruppi.append(chiave);
      it = gruppi.end() - 1;
    }
    it->utili += utili;
  }

  Currency tredicesima = p3;
  for (int item : {int(COMR_CV_STIPENDIO), int(COMR_CV_IIS)}) {
    for (const Gruppo13 &g : gruppi) {
      bool trovato = false;
      Currency m = importoCCNL(ccnl, g.qar, item, &trovato).mulDiv(1, 12, 2);
      if (!trovato)
        continue;
      if (item == COMR_CV_STIPENDIO) {
        // The monthly IVC items go with basic pay, prorated as it is.
        m += percentualeCCNL(ccnl, g.qar, COMR_CV_IVC);
        m += importoCCNL(ccnl, g.qar, COMR_CV_ELEMENTO_PEREQUATIVO);
        m += importoCCNL(ccnl, g.qar, COMR_CV_IMPORTO_CCNL);
        m += percentualeCCNL(ccnl, g.qar, COMR_CV_IVC_MENSILE);
      }
      if (g.orarioEff != qint64(g.previste) * 60 && g.cattedra != 1) {
        if (g.previste <= 0)
          throw EMevWarning(QStringLiteral("Verificare i dati dei periodi\r\n\r\nOre previste non impostate."));
        m = m.mulDiv(g.orarioEff, qint64(g.previste) * 60, 4);
      }
      if (g.utili > 0)
        tredicesima += m.mulDiv(g.utili, 360 * 10000, 2);
    }
  }
  if (!voce(COMR_CV_TREDICESIMA))
    throw EMevWarning(
        QStringLiteral("Errore interno: il contratto %1 non ha la voce della tredicesima.").arg(contrattoId));
  xqcVacr->Edit();
  F(xqcVacr, "FVACRLORDO")->SetAsCurrency(tredicesima);
  xqcVacr->Post();
}

// ---- holidays not taken

namespace {
// The program-wide financial year of a date for a computation; the year of
// the parameters again however the computation ends.
struct AnnoDi {
  explicit AnnoDi(const QDate &d) {
    if (AnnoFinanziarioCorrente && d.isValid())
      AnnoFinanziarioCorrente->LoadAnno(QString::number(d.year()));
  }
  ~AnnoDi() {
    try {
      if (AnnoFinanziarioCorrente)
        AnnoFinanziarioCorrente->Load(0);
    } catch (...) {
      // The year of the parameters stays as it was loaded last.
    }
  }
  AnnoDi(const AnnoDi &) = delete;
  AnnoDi &operator=(const AnnoDi &) = delete;
};

double round2(double v) {
  return std::round(v * 100.0) / 100.0;
}

// Useful days of a period: its days less what its absences take off by the
// kind column of the absence type (1 the whole reduction, 3 the part of it
// that is not paid).
double giorniUtili(TZqClientDataSet &vape, TZqClientDataSet &vard, TZqClientDataSet &taco, const char *colonna) {
  double utili = vape.FieldByName(QStringLiteral("IVAPEGIORNI"))->AsInteger();
  const int id = vape.FieldByName(QStringLiteral("IVAPEID"))->AsInteger();
  for (vard.First(); !vard.Eof(); vard.Next()) {
    if (vard.FieldByName(QStringLiteral("IVAPEID"))->AsInteger() != id ||
        !taco.Locate(QStringLiteral("ITACOID"), vard.FieldByName(QStringLiteral("ITACOID"))->AsInteger()))
      continue;
    const double giorni = vard.FieldByName(QStringLiteral("IVARDGIORNIORE"))->AsFloat();
    switch (taco.FieldByName(QString::fromLatin1(colonna))->AsInteger()) {
    case 1:
      utili -= giorni;
      break;
    case 3:
      utili -= giorni * (100.0 - taco.FieldByName(QStringLiteral("FTACOPERCSTIPENDIO"))->AsFloat()) / 100.0;
      break;
    default:
      break;
    }
  }
  return utili;
}

// The holidays taken of the person between two dates, the days outside them left out.
double giorniGoduti(int acomId, const QDate &inizio, const QDate &fine) {
  TZqQuery q;
  TZunUtil::LoadSql(QStringLiteral("QRY_DIS_FERIE"), q);
  q.SetParam(QStringLiteral("IACOMID"), acomId);
  q.SetParam(QStringLiteral("DINIZIO"), inizio);
  q.SetParam(QStringLiteral("DFINE"), fine);
  q.Exec();
  double totale = 0;
  while (q.Next()) {
    double d = q.Value(QStringLiteral("IFEPDAYFERIE")).toDouble();
    const QDate dal = q.Value(QStringLiteral("DFEPDATAINIZIO")).toDate();
    const QDate al = q.Value(QStringLiteral("DFEPDATAFINE")).toDate();
    if (dal.isValid() && dal < inizio)
      d -= double(dal.daysTo(inizio));
    if (al.isValid() && al > fine)
      d -= double(fine.daysTo(al));
    if (d > 0)
      totale += d;
  }
  return round2(totale);
}

bool giornoDiFerie(int acomId, const QDate &giorno) {
  TZqQuery q;
  TZunUtil::LoadSql(QStringLiteral("QRY_DIS_FERIE"), q);
  q.SetParam(QStringLiteral("IACOMID"), acomId);
  q.SetParam(QStringLiteral("DINIZIO"), giorno);
  q.SetParam(QStringLiteral("DFINE"), giorno);
  q.Exec();
  return q.Next();
}

constexpr int kCategoriaDocenti = 1;
constexpr int kTipoSospensioneLezioni = 2;
} // namespace

bool TdmZUnCv::CalcolaFerie(TZqClientDataSet &contratto, TZqClientDataSet &persona, bool interattivo,
                            TZqClientDataSet &voci) {
  const int contrattoId = F(&contratto, "ICVCID")->AsInteger();
  const int acomId = F(&persona, "IACOMID")->AsInteger();
  const QDate fine = F(&contratto, "DCVCFINCOMPETENZA")->AsDate();
  const AnnoDi anno(F(&contratto, "DCVCINICOMPETENZA")->AsDate());
  m_ferie = Ferie();

  // The window: from the day after the latest contract of the year whose holidays were paid.
  QDate inizio(fine.year(), 1, 1);
  {
    TZqQuery q;
    TZunUtil::LoadSql(QStringLiteral("QRY_CV_FERIE_INIZIO"), q);
    q.SetParam(QStringLiteral("IACOMID"), acomId);
    q.SetParam(QStringLiteral("INIZIO_ANNO"), QDate(fine.year(), 1, 1));
    q.SetParam(QStringLiteral("FINE_ANNO"), QDate(fine.year(), 12, 31));
    q.SetParam(QStringLiteral("ICVCID"), contrattoId);
    q.Exec();
    if (q.Next() && q.Value(0).toDate().isValid())
      inizio = q.Value(0).toDate().addDays(1);
  }
  if (inizio > fine) {
    ZqMessageBox(QStringLiteral("ATTENZIONE: esiste un periodo successivo in cui risultano già liquidate le "
                                "ferie.\r\nIl calcolo ferie non può essere effettuato."),
                 MB_OK | MB_ICONWARNING);
    return false;
  }

  TZqClientDataSet vape, vard, taco, ccnl;
  auto apri = [&](const char *name, TZqClientDataSet &ds) {
    TZqQuery query;
    TZunUtil::LoadSql(QString::fromLatin1(name), query);
    query.SetParamIfPresent(QStringLiteral("IACOMID"), acomId);
    query.SetParamIfPresent(QStringLiteral("DINIZIO"), inizio);
    query.SetParamIfPresent(QStringLiteral("DFINE"), fine);
    query.OpenInto(ds);
  };
  apri("QRY_CV_FERIE_VAPE", vape);
  apri("QRY_CV_FERIE_VARD", vard);
  apri("QRY_CV_TACO", taco);
  if (!vape.IsEmpty()) {
    vape.First();
    inizio = F(&vape, "FERIEDAL")->AsDate();
  }

  // Useful days and hours, grouped by the weekly hours of the contract.
  struct Gruppo {
    int previste = 0;
    double ore = 0, giorni = 0;
  };
  QList<Gruppo> gruppi;
  double utili = 0;
  int qualifica = 0;
  QDate ultimo;
  for (vape.First(); !vape.Eof(); vape.Next()) {
    TzunCalcolaFond::CalcOrarioEffettivo(vape, false, true);
    const double c = giorniUtili(vape, vard, taco, "ITRIDIDFERIE");
    const int previste = F(&vape, "IVAPEOREPREVISTE")->AsInteger();
    const double effettivo = F(&vape, "ORARIO_EFF")->AsFloat();
    const double h = qRound64(effettivo) == qint64(previste) * 60 ? double(previste) : effettivo / 60.0;
    auto it =
        std::find_if(gruppi.begin(), gruppi.end(), [previste](const Gruppo &g) { return g.previste == previste; });
    if (it == gruppi.end()) {
      gruppi.append({previste, 0, 0});
      it = gruppi.end() - 1;
    }
    it->giorni += c;
    it->ore += h * c;
    utili += c;
    if (!ultimo.isValid() || F(&vape, "FERIEDAL")->AsDate() >= ultimo) {
      ultimo = F(&vape, "FERIEDAL")->AsDate();
      qualifica = F(&vape, "IQARID")->AsInteger();
    }
  }
  double rapporto = 0;
  try {
    for (const Gruppo &g : gruppi) {
      if (g.giorni <= 0)
        continue;
      if (g.previste <= 0)
        throw EMevWarning(QStringLiteral("Ore previste non impostate in un periodo."));
      rapporto += g.ore / utili / g.previste;
    }
  } catch (const EZqException &e) {
    throw EMevWarning(QStringLiteral("Impossibile eseguire il calcolo delle ferie non godute\r\n\r\n") + e.message());
  }

  ZQ_ASSERT(CCNLCorrente, QStringLiteral("Contratto collettivo corrente non impostato"));
  {
    TZqQuery c;
    TZunUtil::LoadSql(QStringLiteral("QRY_CCNL_COMR"), c);
    c.SetParam(QStringLiteral("ICCNTID"), CCNLCorrente->GetIdTabella());
    c.SetParam(QStringLiteral("ICCNVID"), CCNLCorrente->GetIdVersione());
    c.SetParam(QStringLiteral("IASTIANZIANITA"), 0);
    c.OpenInto(ccnl);
  }

  int den = F(&persona, "IACOMDENFERIE")->AsInteger();
  if (den == 0)
    den = 30;
  const double maturati = round2(utili * den / 360.0);
  const double goduti = giorniGoduti(acomId, inizio, fine);

  // Lesson suspensions of the teachers' periods without absences, each day once.
  QSet<QDate> sospensioni;
  for (vape.First(); !vape.Eof(); vape.Next()) {
    if (F(&vape, "IDCTID")->AsInteger() != kCategoriaDocenti)
      continue;
    bool assente = false;
    const int id = F(&vape, "IVAPEID")->AsInteger();
    for (vard.First(); !vard.Eof() && !assente; vard.Next())
      assente = F(&vard, "IVAPEID")->AsInteger() == id && F(&vard, "IVARDGIORNIORE")->AsFloat() > 0;
    if (assente)
      continue;
    TZqQuery q;
    TZunUtil::LoadSql(QStringLiteral("QRY_CV_FESTE_SOSP"), q);
    q.SetParam(QStringLiteral("DINIZIO"), F(&vape, "FERIEDAL")->AsDate());
    q.SetParam(QStringLiteral("DFINE"), F(&vape, "FERIEAL")->AsDate());
    q.SetParam(QStringLiteral("TIPO"), kTipoSospensioneLezioni);
    q.Exec();
    while (q.Next())
      sospensioni.insert(q.Value(0).toDate());
  }
  int sospesi = 0;
  for (const QDate &d : std::as_const(sospensioni))
    if (!giornoDiFerie(acomId, d))
      ++sospesi;

  const double presi = goduti + sospesi;
  double giorni = TfmZunFerie::Proposta(maturati, presi);
  if (interattivo) {
    giorni = maturati;
    TfmZunFerie::Execute(giorni, sospesi > 0 ? QStringLiteral("(Compresi sospensioni lezioni)") : QString(), QDate(),
                         presi);
  }

  Currency base = importoCCNL(ccnl, qualifica, COMR_CV_STIPENDIO) + importoCCNL(ccnl, qualifica, COMR_CV_IIS) +
                  importoCCNL(ccnl, qualifica, COMR_CV_ELEMENTO_PEREQUATIVO) * 12 +
                  importoCCNL(ccnl, qualifica, COMR_CV_IMPORTO_CCNL) * 12;
  base +=
      percentualeCCNL(ccnl, qualifica, COMR_CV_IVC, true) + percentualeCCNL(ccnl, qualifica, COMR_CV_IVC_MENSILE, true);
  // base / 360 x ratio x days, the ratio to eight decimals and the days to two.
  const Currency importo =
      base.mulDiv(qRound64(rapporto * 1e8) * qRound64(giorni * 100.0), qint64(360) * 100000000LL * 100, 2);

  ZQ_ASSERT(voci.Locate(QStringLiteral("ICOMRID"), int(COMR_CV_FERIE)),
            QStringLiteral("Errore interno: il contratto %1 non ha la voce delle ferie.").arg(contrattoId));
  voci.Edit();
  F(&voci, "FVACRLORDOINTERO")->SetAsCurrency(importo);
  F(&voci, "FVACRLORDO")->SetAsCurrency(importo);
  F(&voci, "FVACRGIORNIFERIE")->SetAsFloat(giorni);
  voci.Post();
  m_ferie = {inizio, fine, utili, maturati, goduti, giorni, rapporto, sospesi, base, importo};
  return true;
}

// ---- the file

void TdmZUnCv::OpenFondo(int fundId, TZqQuery &query) {
  TZunUtil::LoadSql(QStringLiteral("QRY_CV_FONDI_ID"), query);
  query.SetParam(QStringLiteral("ICUFOID"), fundId);
}

void TdmZUnCv::InitFondo(TZqClientDataSet &fund) {
  TdmZunCuBase::InitFondo(fund);
  F(&fund, "SCUFOPIANOGES")->SetAsString(QStringLiteral("01"));
  if (TZqField *d = fund.FindField(QStringLiteral("DESCR_PIANO")))
    d->SetAsString(QStringLiteral("01 - Stipendi e assegni fissi al personale"));
}

void TdmZUnCv::PreparaElenco() {
  cdsElenco->Close();
  cdsElenco->ClearFieldDefs();
  TZunUtil::LoadSql(QStringLiteral("QRY_CV_CVF_ELENCO"), Appoggio(true));
  Appoggio().SetParam(QStringLiteral("ICVFID"), -1);
  Appoggio().SetParam(QStringLiteral("RICE_COD_IRPEF_AM"), int(RICE_COD_IRPEF_AM));
  Appoggio().SetParam(QStringLiteral("RICE_COD_IRPEF_TS"), int(RICE_COD_IRPEF_TS));
  Appoggio().OpenInto(*cdsElenco);
  cdsElenco->Insert();
  F(cdsElenco, "DISPONIBILITA")->SetAsCurrency(Currency());
  InitElenco();
  if (ParametriDialog && ParametriDialog(*this))
    ScegliCompensi();
  if (!cdsCompensi->Active() || cdsCompensi->IsEmpty())
    throw EMevWarning(QStringLiteral("Nessun compenso scelto"));
}

void TdmZUnCv::InitElenco() {
  const int id = int(TMevUtil::GenerateId(QStringLiteral("TCVF_FILE")));
  F(cdsElenco, "ICVFID")->SetAsInteger(id);
  F(cdsElenco, "IANFID")->SetAsInteger(AnnoFinanziarioCorrente->Id());
  F(cdsElenco, "SCVFNOMEELENCO")->SetAsString(NomeElenco(Oggi(), id));
  F(cdsElenco, "ICVFSTATUS")->SetAsInteger(STA_CU_ESPORTATO);
  F(cdsElenco, "ICVFTASSAZIONE")->SetAsInteger(RICE_COD_IRPEF_AM);
}

void TdmZUnCv::ScegliCompensi() {
  cdsElenco->CheckBrowseMode();
  cdsCompensi->Close();
  cdsCompensi->ClearFieldDefs();
  TZunUtil::LoadSql(QStringLiteral("QRY_CV_CVC_EXPORT"), Appoggio(true));
  Appoggio().SetParam(QStringLiteral("IANFID"), F(cdsElenco, "IANFID")->AsInteger());
  Appoggio().SetParam(QStringLiteral("STA_CU_NUOVO"), int(STA_CU_NUOVO));
  Appoggio().OpenInto(*cdsCompensi);
  LoadFondo();
  cdsElenco->CheckBrowseMode();
  if (SelezioneDialog)
    SelezioneDialog(*this, F(cdsElenco, "DISPONIBILITA")->AsCurrency());
  cdsCompensi->SetFilter(QStringLiteral("iChecked=1"));
  cdsCompensi->SetFiltered(true);
}

void TdmZUnCv::OpenAssegni(int contrattoId) {
  cdsAssegni->Close();
  cdsAssegni->ClearFieldDefs();
  if (!m_assegni) {
    m_assegni = std::make_unique<TZqQuery>();
    TZunUtil::LoadSql(QStringLiteral("QRY_CV_VACR"), *m_assegni, 0, QStringLiteral("SELECT"));
  }
  m_assegni->SetParam(QStringLiteral("ICVCID"), contrattoId);
  m_assegni->OpenInto(*cdsAssegni);
}

void TdmZUnCv::CheckCodiciNoiPA() {
  // NoiPA pays an allowance by its code and a contract by its qualification's:
  // a file without them would be refused, or pay the wrong thing.
  QStringList voci, persone, qualifiche;
  for (cdsCompensi->First(); !cdsCompensi->Eof(); cdsCompensi->Next()) {
    const QString persona = F(cdsCompensi, "DIPENDENTE")->AsString();
    if (F(cdsCompensi, "SCVCQUALIFICA")->AsString().trimmed().isEmpty() && !qualifiche.contains(persona))
      qualifiche << persona;
    OpenAssegni(F(cdsCompensi, "ICVCID")->AsInteger());
    for (cdsAssegni->First(); !cdsAssegni->Eof(); cdsAssegni->Next()) {
      if (!(F(cdsAssegni, "FVACRLORDO")->AsCurrency() > Currency()) ||
          !F(cdsAssegni, "SCOMRCODNOIPA")->AsString().trimmed().isEmpty())
        continue;
      const QString voce = F(cdsAssegni, "SCOMRSDESC")->AsString().trimmed() +
                           QStringLiteral(" (%1)").arg(F(cdsAssegni, "ICOMRID")->AsInteger());
      if (!voci.contains(voce))
        voci << voce;
      if (!persone.contains(persona))
        persone << persona;
    }
    cdsAssegni->Close();
  }
  m_assegni.reset();
  QStringList motivi;
  if (!voci.isEmpty())
    motivi << QStringLiteral("Voci senza codice assegno NoiPA: %1 (contratti di %2). Inserire i codici in \"Codici "
                             "NoiPA voci\" (pagina \"Tabelle\").")
                  .arg(voci.join(QStringLiteral(", ")), persone.join(QStringLiteral(", ")));
  if (!qualifiche.isEmpty())
    motivi << QStringLiteral("Contratti senza codice NoiPA della qualifica: %1. Inserire il codice in \"Codici NoiPA "
                             "qualifiche\" (pagina \"Tabelle\") e sceglierla di nuovo nel contratto.")
                  .arg(qualifiche.join(QStringLiteral(", ")));
  if (!motivi.isEmpty())
    throw EMevWarning(motivi.join(QStringLiteral("\n")));
}

std::unique_ptr<TXMLCompensiVari> TdmZUnCv::CreaDocumento() {
  qint64 records = 0;
  Currency totale;
  for (cdsCompensi->First(); !cdsCompensi->Eof(); cdsCompensi->Next()) {
    records += F(cdsCompensi, "NUMRECORDS")->AsInteger();
    totale += F(cdsCompensi, "FVACRLORDO")->AsCurrency();
  }
  TMevUtil::EditIfBrowsing(cdsElenco);
  F(cdsElenco, "ICVFLNUMRECORD")->SetAsInteger(int(records));
  F(cdsElenco, "FCFVLTOTIMPORTO")->SetAsCurrency(totale);
  cdsElenco->Post();

  // A statement belongs to the transaction it was prepared in: each file
  // prepares its own.
  m_assegni.reset();
  CheckCodiciNoiPA();
  auto doc = zunUCvXmlFile::NewCompensiVari();
  TXMLCvElenco &el = doc->Elenco();
  el.SetNomeElenco(F(cdsElenco, "SCVFNOMEELENCO")->AsString());
  const QString note = F(cdsElenco, "SCVFNOTEELENCO")->AsString();
  if (!note.isEmpty())
    el.SetNoteElenco(note);
  const QString capitolo = F(cdsElenco, "SCUFOCAPITOLO")->AsString();
  bool ok = false;
  const qint64 cap = capitolo.trimmed().toLongLong(&ok);
  if (!ok)
    throw EMevWarning(QStringLiteral("Capitolo non numerico: \"%1\"").arg(capitolo));
  el.SetCapitolo(cap);
  el.SetPianoGestionale(F(cdsElenco, "SCUFOPIANOGES")->AsString());
  el.SetTassazioneDaApplicare(GetTassazione(F(cdsElenco, "ICVFTASSAZIONE")->AsInteger()));
  el.SetNumeroRecords(records);
  el.SetTotaleImporti(FormatImporto(totale));

  ContrattiWaitScope wait(cdsCompensi->RecordCount());
  for (cdsCompensi->First(); !cdsCompensi->Eof(); cdsCompensi->Next()) {
    SetDipendente(F(cdsCompensi, "DIPENDENTE")->AsString());
    const QString cf = F(cdsCompensi, "SANACODFISCALE")->AsString();
    const QString partita = F(cdsCompensi, "SCVCNPARTITA")->AsString();
    TCuUtil::CheckCodiceFiscale(cf);
    TCuUtil::CheckNumeroPartita(partita);
    TXMLContratto &c = el.Contratto().Add();
    c.SetCodicefiscale(cf);
    if (!partita.isEmpty())
      c.SetIscrizione(partita);
    c.SetNumProtocollo(F(cdsCompensi, "SCVCNUMPROTOCOLLO")->AsString());
    c.SetDataProtocollo(FormatData(F(cdsCompensi, "DCVCPROTOCOLLO")->AsDate()));
    c.SetQualifica(F(cdsCompensi, "SCVCQUALIFICA")->AsString());
    c.SetDataInizioCompetenza(FormatData(F(cdsCompensi, "DCVCINICOMPETENZA")->AsDate()));
    c.SetDataFineCompetenza(FormatData(F(cdsCompensi, "DCVCFINCOMPETENZA")->AsDate()));
    OpenAssegni(F(cdsCompensi, "ICVCID")->AsInteger());
    for (cdsAssegni->First(); !cdsAssegni->Eof(); cdsAssegni->Next()) {
      const Currency lordo = F(cdsAssegni, "FVACRLORDO")->AsCurrency();
      if (!(lordo > Currency()))
        continue;
      TXMLAssegno &a = c.Assegno().Add();
      a.SetCodAssegno(F(cdsAssegni, "SCOMRCODNOIPA")->AsString());
      a.SetImporto(FormatImporto(lordo));
    }
    cdsAssegni->Close();
    wait.w->StepProgressBar();
  }
  m_assegni.reset();
  return doc;
}

void TdmZUnCv::WriteXmlFile() {
  const QString folder = Cartella();
  if (!QDir().mkpath(folder))
    throw EMevWarning(QStringLiteral("Impossibile creare la cartella %1").arg(QDir::toNativeSeparators(folder)));
  SetFilePath(folder + QLatin1Char('/') + F(cdsElenco, "SCVFNOMEELENCO")->AsString() + QStringLiteral(".xml"));
  const auto doc = CreaDocumento();
  doc->SaveToFile(TempFileName());

  TZqQuery &q = Appoggio(true);
  TZunUtil::LoadSql(QStringLiteral("QRY_CV_FILE_INS"), q);
  for (const QString &p : q.ParamNames()) {
    if (p == QLatin1String("BCVFFILE"))
      q.SetParam(p, doc->XML().toUtf8()); // the very bytes of the file
    else if (p == QLatin1String("SCVFNOMEFILE"))
      q.SetParam(p, FileName());
    else if (p == QLatin1String("ICVFSTATUS"))
      q.SetParam(p, int(STA_CU_ESPORTATO));
    else
      q.SetParam(p, cdsElenco->FieldByName(p)->Value());
  }
  q.Exec();
}

void TdmZUnCv::UpdateRiga() {
  TZqQuery &q = Appoggio(true);
  TZunUtil::LoadSql(QStringLiteral("QRY_CV_CVC_UPD"), q);
  q.SetParam(QStringLiteral("ICVFID"), F(cdsElenco, "ICVFID")->AsInteger());
  q.SetParam(QStringLiteral("ICVCSTATUS"), F(cdsElenco, "ICVFSTATUS")->AsInteger());
  q.SetParam(QStringLiteral("ICVCID"), F(cdsCompensi, "ICVCID")->AsInteger());
  q.Exec();
  // A contract that left preparation since it was offered must not be paid twice.
  if (q.RowsAffected() != 1)
    throw EMevWarning(QStringLiteral("Il contratto di %1 non è più in preparazione: è già in un altro file. "
                                     "Il file non è stato creato.")
                          .arg(F(cdsCompensi, "DIPENDENTE")->AsString()));
}

// ---- the file list

void TdmZUnCv::ApplyFileUpdate(TZqClientDataSet &delta, TZqUpdateKind kind, bool &applied) {
  auto run = [this, &delta](int index, const QVariantMap &values) {
    TZqQuery &q = Appoggio(true);
    TZunUtil::LoadSql(QStringLiteral("QRY_CV_FILE"), q, index, QStringLiteral("UPDATE"));
    q.SetParam(QStringLiteral("ICVFID"), TMevUtil::GetFieldValue(F(&delta, "ICVFID")));
    for (auto it = values.cbegin(); it != values.cend(); ++it)
      q.SetParam(it.key(), it.value());
    q.Exec();
  };
  switch (kind) {
  case TZqUpdateKind::Update: {
    const QVariant stato = TMevUtil::GetFieldValue(F(&delta, "ICVFSTATUS"));
    run(0, {{QStringLiteral("STATO"), stato}});
    run(1, {{QStringLiteral("ICVFSTATUS"), stato},
            {QStringLiteral("DCVFINVIO"), TMevUtil::GetFieldValue(F(&delta, "DCVFINVIO"))}});
    applied = true;
    break;
  }
  case TZqUpdateKind::Delete:
    // Only a file not yet sent goes; its contracts can be exported again.
    if (F(&delta, "ICVFSTATUS")->OldValue().toInt() == STA_CU_ESPORTATO)
      run(0, {{QStringLiteral("STATO"), int(STA_CU_NUOVO)}});
    break;
  case TZqUpdateKind::Insert:
    applied = true;
    break;
  }
}

void TdmZUnCv::SetFileProviderFlags(TZqClientDataSet &ds) {
  for (int i = 0; i < ds.FieldCount(); ++i)
    ds.Fields(i)->Def().providerFlags = 0;
  ds.FieldByName(QStringLiteral("ICVFID"))->Def().providerFlags = pfInUpdate | pfInWhere | pfInKey;
  ds.FieldByName(QStringLiteral("DCVFINVIO"))->Def().providerFlags = pfInUpdate;
  ds.FieldByName(QStringLiteral("ICVFSTATUS"))->Def().providerFlags = pfInUpdate;
}

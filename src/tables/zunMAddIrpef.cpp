#include "zunMAddIrpef.h"
#include "MevCExcept.h"
#include "MevUCalcoli.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqTransaction.h"
#include "ZqWait.h"
#include "ZunUUtil.h"
#include "mevUUtil.h"
#include "zunFAliAddCom.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <future>
#include <system_error>

TdmZunAddIrpef *dmZunAddIrpef = nullptr;

namespace {

const QString kAnno = QStringLiteral("ANNO");
const QString kCodice = QStringLiteral("CODICE_CATASTALE");
const QString kAliquota = QStringLiteral("ALIQUOTA");
const QString kDelibera = QStringLiteral("NUMERO_DELIBERA");
const QString kEsenzione = QStringLiteral("ESENZIONE");
const QString kScaglioni = QStringLiteral("SCAGLIONI");
const QString kPubblicazione = QStringLiteral("DATA_PUBBLICAZIONE");

int annoCorrente() {
  return TmevAnnoFinanziario::IdToAnno(AnnoFinanziarioCorrente->Id());
}

QString quoted(const QString &text) {
  QString t = text;
  t.replace(QLatin1Char('\''), QStringLiteral("''"));
  return QLatin1Char('\'') + t + QLatin1Char('\'');
}

// A table of rates has the four fields; anything else is not one.
void checkTabella(TZqClientDataSet &ds) {
  for (const QString &f : {kAnno, kCodice, kAliquota, kDelibera})
    if (!ds.FindField(f))
      throw EMevWarning(QStringLiteral("non è una tabella delle aliquote comunali (manca il campo %1).").arg(f));
}

// Every row of a delivered table can be read: a rate, exempt income or bracket
// text that is not one refuses the whole file, never read as 0.
void checkRighe(TZqClientDataSet &ds) {
  const bool wasFiltered = ds.Filtered();
  ds.SetFiltered(false);
  const int fCodice = ds.FieldIndex(kCodice), fAnno = ds.FieldIndex(kAnno), fAliq = ds.FieldIndex(kAliquota),
            fEsenzione = ds.FieldIndex(kEsenzione), fScaglioni = ds.FieldIndex(kScaglioni);
  const QString versione = TdmZunAddIrpef::Versione();
  // A nation's rows share few texts: each one is read once.
  QSet<QString> read;
  for (int row = 0, n = ds.RecordCount(); row < n; ++row) {
    const QString code = ds.ValueAt(row, fCodice).toString();
    if (code == versione)
      continue;
    const QString rate = ds.ValueAt(row, fAliq).toString();
    const QString exempt = fEsenzione >= 0 ? ds.ValueAt(row, fEsenzione).toString() : QString();
    const QString brackets = fScaglioni >= 0 ? ds.ValueAt(row, fScaglioni).toString() : QString();
    const QString key = rate + QLatin1Char('|') + exempt + QLatin1Char('|') + brackets;
    if (read.contains(key))
      continue;
    TMevRegolaAddCom rule;
    if (!TdmZunAddIrpef::IsAliquota(rate) || !TMevRegolaAddCom::FromText(rate, exempt, brackets, rule)) {
      ds.SetFiltered(wasFiltered);
      throw EMevWarning(QStringLiteral("riga %1 (%2, anno %3): aliquota o scaglioni non leggibili.")
                            .arg(row + 1)
                            .arg(code)
                            .arg(ds.ValueAt(row, fAnno).toInt()));
    }
    read.insert(key);
  }
  ds.SetFiltered(wasFiltered);
}

// What checkRighe says of a table with the four fields; empty when every row reads.
QString rowsReadable(TZqClientDataSet &ds) {
  for (const QString &f : {kAnno, kCodice, kAliquota, kDelibera})
    if (!ds.FindField(f))
      return QString(); // not a table of rates: checkTabella says so
  try {
    checkRighe(ds);
  } catch (const EZqException &e) {
    return e.message();
  }
  return QString();
}

} // namespace

TdmZunAddIrpef::TdmZunAddIrpef(QObject *owner) : TdmZqDataModule(owner) {
  setObjectName(QStringLiteral("dmZunAddIrpef"));
  if (!dmZunAddIrpef) {
    dmZunAddIrpef = this;
    // The calculation reads the municipal rule of a person through here.
    TMevCalcola::RegolaAddComunale = [this](TZqClientDataSet &person, TMevRegolaAddCom &rule) {
      return RegolaDipendente(person, rule);
    };
    TMevCalcola::PubblicazioneAddComunale = [this](int acomId, int year) {
      return PubblicazioneDipendente(acomId, year);
    };
  }
}

TdmZunAddIrpef::~TdmZunAddIrpef() {
  if (dmZunAddIrpef == this) {
    dmZunAddIrpef = nullptr;
    TMevCalcola::RegolaAddComunale = nullptr;
    TMevCalcola::PubblicazioneAddComunale = nullptr;
  }
}

// ---- rates as text

bool TdmZunAddIrpef::IsAliquota(const QString &text, double *rate) {
  QString t = text.trimmed();
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  // QString::toDouble reads the C notation whatever the machine's locale.
  const double v = t.isEmpty() ? 0.0 : t.toDouble(&ok);
  if (rate)
    *rate = ok ? v : 0.0;
  return ok;
}

double TdmZunAddIrpef::StrToAliquota(const QString &text) {
  double v = 0.0;
  IsAliquota(text, &v);
  return v;
}

QString TdmZunAddIrpef::AliquotaToStr(double rate) {
  QString t = QString::number(rate, 'f', 4);
  while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.'))))
    t.chop(1);
  t.replace(QLatin1Char('.'), QLatin1Char(','));
  return t;
}

QString TdmZunAddIrpef::NomeFileCompleto() {
  return QDir(TZunUtil::GetEtcDir()).filePath(NomeFile());
}

// ---- the stored table

bool TdmZunAddIrpef::IsLoaded() const {
  return cdsAddCom && cdsAddCom->Active();
}

void TdmZunAddIrpef::CloseAddizionaliComunali() {
  cdsAddCom.reset();
  m_release = 0;
  m_indexValid = false;
  m_conPubblicazione = false;
}

TZqClientDataSet *TdmZunAddIrpef::Tabella() const {
  return IsLoaded() ? cdsAddCom.get() : nullptr;
}

bool TdmZunAddIrpef::OpenAddizionaliComunali() {
  if (IsLoaded())
    return true;
  auto ds = std::make_unique<TZqClientDataSet>();
  // A query of the moment: none stays open on the connection, which the
  // procedure runner must be able to take over between two uses.
  TZqQuery q;
  const int release = TZunUtil::LoadCdsFromDb(*ds, q, false, ArchivioId);
  if (!ds->Active())
    return false;
  checkTabella(*ds);
  cdsAddCom = std::move(ds);
  m_release = release;
  m_indexValid = false;
  return true;
}

bool TdmZunAddIrpef::ApriFileConsegnato() {
  const QString fileName = NomeFileCompleto();
  if (!QFileInfo::exists(fileName))
    return false;
  auto ds = std::make_unique<TZqClientDataSet>();
  ds->LoadFromFile(fileName);
  checkTabella(*ds);
  cdsAddCom = std::move(ds);
  m_indexValid = false;
  return true;
}

void TdmZunAddIrpef::MergeAddizionaliComunali(TZqClientDataSet &file) {
  checkTabella(file);
  file.SetFiltered(false);
  // The delivered file keeps its years read-only; the stored table is edited.
  file.FieldByName(kAnno)->Def().readOnly = false;
  if (!IsLoaded())
    return;
  TZqClientDataSet &tab = *cdsAddCom;
  tab.CheckBrowseMode();
  // The manual rates of the stored table (all of them, whatever filter it is
  // seen through), then those the file does not bring a rate for. Both tables
  // hold a nation's rates: a filter picks the few rows wanted without reading
  // each row's values out, and those are read by row, without moving the
  // cursors, which would signal every step to whoever watches them.
  struct RigaManuale {
    QVariant values[4];
    bool inFile = false;
  };
  QList<RigaManuale> manuali;
  QHash<QPair<int, QString>, qsizetype> byKey;
  {
    const QString filter = tab.Filter();
    const bool wasFiltered = tab.Filtered();
    const int options = tab.FilterOptions();
    const int src[] = {tab.FieldIndex(kAnno), tab.FieldIndex(kCodice), tab.FieldIndex(kAliquota),
                       tab.FieldIndex(kDelibera)};
    tab.DisableControls();
    tab.SetFilterOptions(0);
    tab.SetFilter(QStringLiteral("%1 = %2").arg(kDelibera, quoted(Manuale())));
    tab.SetFiltered(true);
    for (int row = 0, n = tab.RecordCount(); row < n; ++row) {
      RigaManuale m;
      for (int i = 0; i < 4; ++i)
        m.values[i] = tab.ValueAt(row, src[i]);
      byKey.insert({m.values[0].toInt(), m.values[1].toString()}, manuali.size());
      manuali << m;
    }
    tab.SetFiltered(false);
    tab.SetFilterOptions(options);
    tab.SetFilter(filter);
    tab.SetFiltered(wasFiltered);
    tab.EnableControls();
  }
  if (manuali.isEmpty())
    return;
  // Manual rates are few and of few years: the file's codes are read only in
  // those years.
  QSet<int> anni;
  for (const RigaManuale &m : std::as_const(manuali))
    anni.insert(m.values[0].toInt());
  QStringList inAnni;
  for (int anno : std::as_const(anni))
    inAnni << QString::number(anno);
  // A year left empty reads as 0.
  const QString nulli = anni.contains(0) ? QStringLiteral(" OR %1 IS NULL").arg(kAnno) : QString();
  const int fAnno = file.FieldIndex(kAnno), fCodice = file.FieldIndex(kCodice);
  const QString fileFilter = file.Filter();
  const int fileOptions = file.FilterOptions();
  file.DisableControls();
  file.SetFilterOptions(0);
  file.SetFilter(QStringLiteral("%1 IN (%2)%3").arg(kAnno, inAnni.join(QLatin1Char(',')), nulli));
  file.SetFiltered(true);
  for (int row = 0, n = file.RecordCount(); row < n; ++row) {
    const auto it = byKey.constFind({file.ValueAt(row, fAnno).toInt(), file.ValueAt(row, fCodice).toString()});
    if (it != byKey.constEnd())
      manuali[it.value()].inFile = true;
  }
  file.SetFiltered(false);
  file.EnableControls();
  // The copies are added at the end while the work table is seen through the
  // manual rows only: each post then places its row among those few, not
  // among a nation's rates. They are new rows of a table saved whole right
  // after, not changes to log.
  TZqField *dst[] = {file.Fields(fAnno), file.Fields(fCodice), file.FieldByName(kAliquota),
                     file.FieldByName(kDelibera)};
  const bool logChanges = file.LogChanges();
  file.SetLogChanges(false);
  file.DisableControls();
  file.SetFilter(QStringLiteral("%1 = %2").arg(kDelibera, quoted(Manuale())));
  file.SetFiltered(true);
  auto restore = [&] {
    file.SetFiltered(false);
    file.SetFilterOptions(fileOptions);
    file.SetFilter(fileFilter);
    file.First();
    file.EnableControls();
    file.SetLogChanges(logChanges);
  };
  try {
    for (const RigaManuale &m : std::as_const(manuali)) {
      if (m.inFile)
        continue;
      file.Append();
      for (int i = 0; i < 4; ++i)
        dst[i]->SetValue(m.values[i]);
      file.Post();
    }
  } catch (...) {
    file.Cancel();
    restore();
    throw;
  }
  restore();
}

void TdmZunAddIrpef::SaveAddizionaliComunali(int release) {
  if (!IsLoaded())
    throw EMevWarning(QStringLiteral("Tabella delle aliquote comunali non disponibile"));
  // The packet holds every row, whatever filter the table is seen through.
  TZqTransaction tr;
  tr.Start();
  TZqQuery q;
  TZunUtil::SaveCdsToDb(*cdsAddCom, q, release, ArchivioId);
  tr.Commit();
  if (release > 0)
    m_release = release;
  m_indexValid = false;
}

namespace {

// Inside the caller's transaction.
void segnaAggiornamentoDovuto(int version) {
  TZqQuery del;
  del.SetSQL(QStringLiteral("DELETE FROM TYXAR_XMLARCHIVIO WHERE IYXARID = :IYXARID"));
  del.SetParam(QStringLiteral("IYXARID"), TdmZunAddIrpef::AggiornamentoDovutoId);
  del.Exec();
  if (version <= 0)
    return;
  TZqQuery ins;
  ins.SetSQL(QStringLiteral("INSERT INTO TYXAR_XMLARCHIVIO (IYXARID, IYXARRELEASE) VALUES (:IYXARID, :IYXARRELEASE)"));
  ins.SetParam(QStringLiteral("IYXARID"), TdmZunAddIrpef::AggiornamentoDovutoId);
  ins.SetParam(QStringLiteral("IYXARRELEASE"), version);
  ins.Exec();
}

} // namespace

bool TdmZunAddIrpef::AggiornamentoDovuto() {
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT COUNT(*) FROM TYXAR_XMLARCHIVIO WHERE IYXARID = :IYXARID"));
  q.SetParam(QStringLiteral("IYXARID"), AggiornamentoDovutoId);
  q.Exec();
  return q.Next() && q.Value(0).toInt() > 0;
}

bool TdmZunAddIrpef::LoadAddizionaliComunali() {
  const QString fileName = NomeFileCompleto();
  // The delivered file is read while the stored table comes from the
  // database: each is a nation's rates, and neither waits for the other. The
  // work table is touched by nothing else until the reading is over.
  auto work = std::make_unique<TZqClientDataSet>();
  // Its rows are checked while it is read; what cannot be read refuses it
  // when it is the newer table.
  QString rowsError;
  std::future<void> reading;
  const bool delivered = QFileInfo::exists(fileName);
  if (delivered) {
    try {
      reading = std::async(std::launch::async, [ds = work.get(), fileName, &rowsError] {
        ds->LoadFromFile(fileName);
        rowsError = rowsReadable(*ds);
      });
    } catch (const std::system_error &) {
      // No thread to spare: read in turn below.
    }
  }
  try {
    OpenAddizionaliComunali();
  } catch (const EZqException &e) {
    if (reading.valid())
      reading.wait();
    ZqMessageBox(QStringLiteral("La tabella delle aliquote comunali archiviata non è leggibile: %1").arg(e.message()),
                 MB_OK | MB_ICONERROR);
    return false;
  }
  if (!delivered)
    return false;
  bool updated = false;
  try {
    if (reading.valid())
      reading.get();
    else {
      work->LoadFromFile(fileName);
      rowsError = rowsReadable(*work);
    }
    checkTabella(*work);
    int version = 0;
    // The version row closes the delivered file; elsewhere it is searched for.
    work->Last();
    if (work->FieldByName(kCodice)->AsString() == Versione() || work->Locate(kCodice, Versione())) {
      bool ok = false;
      version = work->FieldByName(kDelibera)->AsString().trimmed().toInt(&ok);
      if (!ok)
        version = 0;
    }
    if (m_release < version) {
      if (!rowsError.isEmpty())
        throw EMevWarning(rowsError);
      MergeAddizionaliComunali(*work);
      // Stored first: the table in memory changes only once the new one is in
      // the archive.
      TZqTransaction tr;
      tr.Start();
      TZqQuery q;
      TZunUtil::SaveCdsToDb(*work, q, version, ArchivioId);
      segnaAggiornamentoDovuto(version);
      tr.Commit();
      cdsAddCom = std::move(work);
      m_release = version;
      m_indexValid = false;
      updated = true;
    }
  } catch (const EZqException &e) {
    // Kept: the next start tries it again.
    ZqMessageBox(QStringLiteral("Il file delle aliquote comunali \"%1\" non è stato importato: %2")
                     .arg(QDir::toNativeSeparators(fileName), e.message()),
                 MB_OK | MB_ICONERROR);
    return false;
  }
  if (!QFile::remove(fileName))
    ZqMessageBox(QStringLiteral("Impossibile cancellare il file \"%1\".").arg(QDir::toNativeSeparators(fileName)),
                 MB_OK | MB_ICONWARNING);
  return updated;
}

// ---- look-ups

void TdmZunAddIrpef::buildIndex() {
  m_index.clear();
  m_anni.clear();
  TZqClientDataSet &tab = *cdsAddCom;
  // Walks the whole table, whatever its filter, by row: a nation's rates are
  // read without moving the cursor, which would signal every step.
  const bool wasFiltered = tab.Filtered();
  tab.SetFiltered(false);
  const int fCodice = tab.FieldIndex(kCodice);
  // A table stored before the publication dates were delivered tells nothing of them.
  m_conPubblicazione = tab.FieldIndex(kPubblicazione) >= 0;
  const QString versione = Versione();
  QString lastCode;
  QList<int> *rows = nullptr;
  for (int row = 0, n = tab.RecordCount(); row < n; ++row) {
    const QString code = tab.ValueAt(row, fCodice).toString();
    if (code == versione)
      continue;
    if (!rows || code != lastCode) {
      rows = &m_index[code];
      lastCode = code;
    }
    rows->append(row);
  }
  tab.SetFiltered(wasFiltered);
  m_indexValid = true;
}

const QMap<int, TdmZunAddIrpef::Voce> *TdmZunAddIrpef::anni(const QString &code) {
  if (!m_indexValid)
    buildIndex();
  if (const auto known = m_anni.constFind(code); known != m_anni.constEnd())
    return &known.value();
  const auto rows = m_index.constFind(code);
  if (rows == m_index.constEnd())
    return nullptr;
  TZqClientDataSet &tab = *cdsAddCom;
  // The positions are those of the whole table, whatever filter the office set since.
  const bool wasFiltered = tab.Filtered();
  if (wasFiltered)
    tab.SetFiltered(false);
  const int fAnno = tab.FieldIndex(kAnno), fAliq = tab.FieldIndex(kAliquota), fDelibera = tab.FieldIndex(kDelibera),
            fEsenzione = tab.FieldIndex(kEsenzione), fScaglioni = tab.FieldIndex(kScaglioni),
            fPubblicazione = tab.FieldIndex(kPubblicazione);
  const QString manuale = Manuale();
  QMap<int, Voce> years;
  for (const int row : rows.value()) {
    Voce v;
    v.aliquota = tab.ValueAt(row, fAliq).toString();
    v.manuale = tab.ValueAt(row, fDelibera).toString() == manuale;
    // A table stored before the brackets were delivered has the four fields only.
    if (fEsenzione >= 0)
      v.esenzione = tab.ValueAt(row, fEsenzione).toString();
    if (fScaglioni >= 0)
      v.scaglioni = tab.ValueAt(row, fScaglioni).toString();
    if (fPubblicazione >= 0)
      v.pubblicazione = tab.ValueAt(row, fPubblicazione).toDate();
    years.insert(tab.ValueAt(row, fAnno).toInt(), v);
  }
  if (wasFiltered)
    tab.SetFiltered(true);
  return &m_anni.insert(code, years).value();
}

const TdmZunAddIrpef::Voce *TdmZunAddIrpef::voce(const QString &code, int year) {
  const QMap<int, Voce> *years = anni(code);
  if (!years || year < PrimoAnno)
    return nullptr;
  // The year's row, else the nearest earlier one down to the first year searched.
  auto r = years->upperBound(year);
  if (r == years->constBegin())
    return nullptr;
  --r;
  return r.key() >= PrimoAnno ? &r.value() : nullptr;
}

bool TdmZunAddIrpef::CercaRegola(const QString &code, int year, TMevRegolaAddCom &rule) {
  if (!OpenAddizionaliComunali())
    return false;
  const Voce *v = voce(code, year);
  if (!v || v->manuale)
    return false;
  return TMevRegolaAddCom::FromText(v->aliquota, v->esenzione, v->scaglioni, rule);
}

namespace {

// The cadastral code of the residence of the person of a payroll record; empty without one.
QString codiceResidenza(int acomId) {
  TZqQuery q;
  TZunUtil::LoadSql(QStringLiteral("QRY_ACOM_CODCATA"), q);
  q.SetParam(QStringLiteral("IACOMID"), acomId);
  q.SetParam(QStringLiteral("ILOCID"), 2);
  q.Exec();
  return q.Next() ? q.Value(0).toString().trimmed() : QString();
}

} // namespace

bool TdmZunAddIrpef::RegolaDipendente(TZqClientDataSet &person, TMevRegolaAddCom &rule) {
  TZqField *acom = person.FindField(QStringLiteral("IACOMID"));
  TZqField *anf = person.FindField(QStringLiteral("IANFID"));
  if (!acom || !anf || acom->IsNull() || anf->IsNull())
    return false;
  const QString code = codiceResidenza(acom->AsInteger());
  if (code.isEmpty())
    return false;
  return CercaRegola(code, TmevAnnoFinanziario::IdToAnno(anf->AsInteger()), rule);
}

std::optional<QDate> TdmZunAddIrpef::CercaPubblicazione(const QString &code, int year) {
  if (!OpenAddizionaliComunali())
    return std::nullopt;
  if (!m_indexValid)
    buildIndex();
  if (!m_conPubblicazione)
    return std::nullopt;
  const QMap<int, Voce> *years = anni(code);
  if (!years)
    return QDate();
  // Only the year's own row: an earlier year's resolution is not the year's.
  const auto r = years->constFind(year);
  if (r == years->constEnd())
    return QDate();
  if (r.value().manuale)
    return std::nullopt;
  return r.value().pubblicazione;
}

std::optional<QDate> TdmZunAddIrpef::PubblicazioneDipendente(int acomId, int year) {
  const QString code = codiceResidenza(acomId);
  if (code.isEmpty())
    return std::nullopt;
  return CercaPubblicazione(code, year);
}

bool TdmZunAddIrpef::lookup(const QString &code, int year, bool anniPrecedenti, double &rate, bool &found) {
  rate = 0.0;
  found = false;
  const QMap<int, Voce> *ofCode = anni(code);
  if (!ofCode)
    return false;
  const QMap<int, Voce> &years = *ofCode;
  // Rows of that year or earlier.
  found = !years.isEmpty() && years.firstKey() <= year;
  if (!found)
    return false;
  if (year < PrimoAnno)
    return true;
  for (int y = year; y >= PrimoAnno; --y) {
    const auto r = years.constFind(y);
    if (r != years.constEnd()) {
      rate = StrToAliquota(r.value().aliquota);
      return true;
    }
    if (!anniPrecedenti)
      break;
  }
  found = false;
  return false;
}

bool TdmZunAddIrpef::CercaAliquota(const QString &code, int year, double &rate) {
  bool found = false;
  rate = 0.0;
  if (!OpenAddizionaliComunali())
    throw EMevWarning(QStringLiteral("Tabella delle aliquote comunali non disponibile"));
  lookup(code, year, m_anniPrecedenti, rate, found);
  return found;
}

bool TdmZunAddIrpef::GetAliquotaComune(TZqClientDataSet &ds, double &rate, bool interactive) {
  rate = 0.0;
  // A table never loaded is loaded here; without one there is nothing to read.
  if (!OpenAddizionaliComunali())
    throw EMevWarning(QStringLiteral("Tabella delle aliquote comunali non disponibile"));
  const int year = annoCorrente();
  TZqField *codeField = ds.FindField(QStringLiteral("SSRPCCODCATA"));
  const QString code = codeField ? codeField->AsString().trimmed() : QString();
  bool found = false;
  lookup(code, year, m_anniPrecedenti, rate, found);
  if (!interactive)
    return found;

  TZqClientDataSet &tab = *cdsAddCom;
  tab.CheckBrowseMode();
  tab.SetFilter(QStringLiteral("CODICE_CATASTALE=%1 AND ANNO =%2").arg(quoted(code)).arg(year));
  tab.SetFiltered(true);
  if (tab.IsEmpty() && !code.isEmpty()) {
    tab.Append();
    tab.FieldByName(kAnno)->SetAsInteger(year);
    tab.FieldByName(kCodice)->SetAsString(code);
    tab.FieldByName(kAliquota)->SetAsString(AliquotaToStr(rate));
    tab.FieldByName(kDelibera)->SetAsString(Manuale());
  } else if (!tab.IsEmpty() && tab.FieldByName(kDelibera)->AsString() == Manuale() &&
             tab.State() == TZqDataSetState::Browse) {
    tab.Edit();
  }
  const QString comune =
      ds.FindField(QStringLiteral("SCOMDESC")) ? ds.FieldByName(QStringLiteral("SCOMDESC"))->AsString() : QString();
  const QString sigla =
      ds.FindField(QStringLiteral("SPROSIGLA")) ? ds.FieldByName(QStringLiteral("SPROSIGLA"))->AsString() : QString();
  double typed = rate;
  bool ok = false;
  const bool appended = tab.State() == TZqDataSetState::Insert;
  const QString oldAliquota = appended ? QString() : tab.FieldByName(kAliquota)->AsString();
  const QString oldDelibera = appended ? QString() : tab.FieldByName(kDelibera)->AsString();
  try {
    ok = TfmZunAliAddCom::Execute(tab, comune, sigla, code, typed);
    if (ok) {
      if (tab.State() != TZqDataSetState::Browse) {
        tab.FieldByName(kAliquota)->SetAsString(AliquotaToStr(typed));
        tab.Post();
        try {
          SaveAddizionaliComunali(0);
        } catch (...) {
          // A rate that was never stored must not be read by the next look-up
          // or bulk update: the table goes back to what the archive holds.
          if (appended) {
            tab.Delete();
          } else {
            tab.Edit();
            tab.FieldByName(kAliquota)->SetAsString(oldAliquota);
            tab.FieldByName(kDelibera)->SetAsString(oldDelibera);
            tab.Post();
          }
          throw;
        }
        tab.SetFiltered(false);
      }
      rate = typed;
    } else if (tab.State() != TZqDataSetState::Browse) {
      tab.Cancel();
    }
  } catch (...) {
    if (tab.State() != TZqDataSetState::Browse)
      tab.Cancel();
    tab.SetFiltered(false);
    m_indexValid = false;
    throw;
  }
  tab.SetFiltered(false);
  m_indexValid = false;
  return ok;
}

bool TdmZunAddIrpef::GetAliquotaDipendente(int anaId, double &rate) {
  SetAnniPrecedenti(true);
  SetSoloNonImpostate(false);
  TZqQuery q;
  TZunUtil::LoadSql(QStringLiteral("QRY_ANAABT"), q);
  q.SetParam(QStringLiteral("IANAID"), anaId);
  q.SetParam(QStringLiteral("ILOCID"), 2);
  TZqClientDataSet residenza;
  q.OpenInto(residenza);
  if (residenza.IsEmpty()) {
    // No residence: the dialog says so and cannot be confirmed.
    residenza.Close();
    residenza.ClearFieldDefs();
    residenza.AddFieldDef(QStringLiteral("SSRPCCODCATA"), TZqFieldType::String, 4);
    residenza.AddFieldDef(QStringLiteral("SCOMDESC"), TZqFieldType::String, 128);
    residenza.AddFieldDef(QStringLiteral("SPROSIGLA"), TZqFieldType::String, 10);
    residenza.CreateDataSet();
  }
  residenza.First();
  return GetAliquotaComune(residenza, rate, true);
}

// ---- bulk updates

void TdmZunAddIrpef::SetOnAggiorna(TOnAggiorna callback, QObject *owner) {
  m_onAggiorna = std::move(callback);
  m_onAggiornaOwner = owner;
  m_hasOwner = owner != nullptr;
}

void TdmZunAddIrpef::notifyAggiorna() {
  // The owner gone (its window closed), its callback is dropped.
  if (m_hasOwner && !m_onAggiornaOwner) {
    m_onAggiorna = nullptr;
    m_hasOwner = false;
  }
  if (m_onAggiorna)
    m_onAggiorna(this);
}

int TdmZunAddIrpef::AggiornaAddizionaliComunali() {
  if (!OpenAddizionaliComunali())
    throw EMevWarning(QStringLiteral("Tabella delle aliquote comunali non disponibile"));
  const int year = annoCorrente();
  TZqQuery sel, upd;
  TZunUtil::LoadSql(QStringLiteral("QRY_ACOM_ADDCOM"), sel);
  sel.SetParam(QStringLiteral("IANFID"), AnnoFinanziarioCorrente->Id());
  sel.SetParam(QStringLiteral("ILOCID"), 2);
  TZqClientDataSet records;
  sel.OpenInto(records);
  TZunUtil::LoadSql(QStringLiteral("QRY_ACOM_ADDCOM_UPD"), upd);

  TZqWait *wait = fmZqWait();
  wait->SetOperazione(QStringLiteral("Aggiorna addizionali comunali"));
  wait->InitProgressBar(records.RecordCount());
  wait->Show();
  int written = 0;
  try {
    TZqTransaction tr;
    tr.Start();
    TZqField *id = records.FieldByName(QStringLiteral("IACOMID"));
    TZqField *current = records.FieldByName(QStringLiteral("FACOMADDIRPEFCOM"));
    TZqField *code = records.FieldByName(QStringLiteral("SSRPCCODCATA"));
    for (records.First(); !records.Eof(); records.Next()) {
      wait->StepProgressBar();
      if (m_soloNonImpostate && current->AsFloat() != 0.0)
        continue;
      double rate = 0.0;
      bool found = false;
      lookup(code->AsString().trimmed(), year, m_anniPrecedenti, rate, found);
      if (!found)
        continue;
      upd.SetParam(QStringLiteral("IACOMID"), id->AsInteger());
      upd.SetParam(QStringLiteral("FACOMADDIRPEFCOM"), rate);
      upd.Exec();
      ++written;
      notifyAggiorna();
    }
    // The records have the rates of the table now: no start need offer it.
    segnaAggiornamentoDovuto(0);
    tr.Commit();
  } catch (...) {
    wait->Hide();
    throw;
  }
  wait->Hide();
  return written;
}

int TdmZunAddIrpef::AggiornaAddizionaliRegionali(int tnoId) {
  TZqQuery sel, upd;
  QString text = TZunUtil::GetSql(QStringLiteral("QRY_ACOM_UPD_ADDREG_SEL"), QStringLiteral("EXECUTE"));
  if (tnoId > 0)
    text += QStringLiteral(" AND ACOM.ITNOID=:ITNOID");
  sel.SetSQL(text + QStringLiteral(" ORDER BY ACOM.IACOMID"));
  sel.SetParam(QStringLiteral("IANFID"), AnnoFinanziarioCorrente->Id());
  if (tnoId > 0)
    sel.SetParam(QStringLiteral("ITNOID"), tnoId);
  TZqClientDataSet records;
  sel.OpenInto(records);
  const QString updText = TZunUtil::GetSql(QStringLiteral("QRY_ACOM_UPD_ADDREG"), QStringLiteral("EXECUTE"));

  TZqWait *wait = fmZqWait();
  wait->SetOperazione(QStringLiteral("Aggiorna addizionali regionali"));
  wait->InitProgressBar(records.RecordCount());
  wait->Show();
  int written = 0;
  try {
    TZqTransaction tr;
    tr.Start();
    TZqField *id = records.FieldByName(QStringLiteral("IACOMID"));
    TZqField *tab = records.FieldByName(QStringLiteral("TABELLA"));
    for (records.First(); !records.Eof(); records.Next()) {
      wait->StepProgressBar();
      const QString n = QString::number(tab->AsInteger() == 2 ? 2 : 1);
      upd.SetSQL(TZunUtil::FormatSql(updText, {n, n, n, n}));
      upd.SetParam(QStringLiteral("IACOMID"), id->AsInteger());
      upd.Exec();
      if (upd.RowsAffected() > 0)
        ++written;
      notifyAggiorna();
    }
    // The records have the rates of the table now: no start need offer it.
    segnaAggiornamentoDovuto(0);
    tr.Commit();
  } catch (...) {
    wait->Hide();
    throw;
  }
  wait->Hide();
  return written;
}

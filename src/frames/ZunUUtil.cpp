#include "ZunUUtil.h"
#include "MevCExcept.h"
#include "MevUCalcolaAnno.h"
#include "ZqAttShell.h"
#include "ZqConnection.h"
#include "ZqDBCtrls.h"
#include "ZqDBGrid.h"
#include "ZqDBLookupEdit.h"
#include "ZqDataSet.h"
#include "ZqDmConnection.h"
#include "ZqDmParams.h"
#include "ZqExceptions.h"
#include "ZqImages.h"
#include "ZqParams.h"
#include "ZqPaths.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqSearch.h"
#include "mevCQueryText.h"
#include "zunCCalcolaAnno.h"
#include "zunFProSearch.h"
#include "zunUProgramma.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QSettings>
#include <cmath>

// ---- context objects, created in this order before any window

namespace {
TzunAnnoFinanziario g_annoFinanziario;
TmevAnnoScolastico g_annoScolastico;
TZunProgetto g_progetto;
TZunParametri g_parametri;
} // namespace

TzunAnnoFinanziario *AnnoFinanziarioCorrente = &g_annoFinanziario;
TmevAnnoScolastico *AnnoScolasticoCorrente = &g_annoScolastico;
TZunProgetto *ProgettoCorrente = &g_progetto;
TZunParametri *ParametriUtente = &g_parametri;

void TzunAnnoFinanziario::Load(int id) {
  if (!m_params && TzunProgramma::Parametri)
    m_params = TzunProgramma::Parametri->ParamManager();
  TmevAnnoFinanziario::Load(id);
}

QString TZunProgetto::GetSql(const QString &kind) const {
  if (m_idDwgAnf <= 0)
    return TZunUtil::FormatSql(TZunUtil::GetSql(QStringLiteral("QRY_VPRO_COMP"), kind),
                               {AnnoFinanziarioCorrente->DataFineStr(), AnnoFinanziarioCorrente->DataInizioStr()});
  return TZunUtil::FormatSql(TZunUtil::GetSql(QStringLiteral("QRY_VPRO_CONTA"), kind), {QString::number(m_idDwgAnf)});
}

int TZunProgetto::LoadIdDwgAnf(int anfId) {
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT FIRST 1 IDWGANFID FROM TPACA_PARCOMPANNO WHERE IANFID = :IANFID ORDER BY IPACAID"));
  q.SetParam(QStringLiteral("IANFID"), anfId);
  q.Exec();
  m_idDwgAnf = q.Next() ? q.Value(0).toInt() : 0;
  return m_idDwgAnf;
}

QString TZunProgetto::GetSqlVociAnno(int anfId) {
  struct Ripristina {
    TZunProgetto *p;
    int id;
    ~Ripristina() { p->m_idDwgAnf = id; }
  } ripristina{this, m_idDwgAnf};
  if (LoadIdDwgAnf(anfId) > 0)
    return GetExecuteSql();
  // The dates of the year itself, never of its id.
  const QString anno = QString::number(TmevAnnoFinanziario::IdToAnno(anfId));
  return TZunUtil::FormatSql(TZunUtil::GetSql(QStringLiteral("QRY_VPRO_COMP"), QStringLiteral("EXECUTE")),
                             {QStringLiteral("12/31/") + anno, QStringLiteral("01/01/") + anno});
}

void TZunProgetto::SetupLookupEdit(TZqDBLookupEdit &edit) const {
  TZunUtil::LoadLookupSql(QStringLiteral("QRY_VPRO"), edit);
  // Typing would bypass the choice of the account kind: the search window is
  // the only way in (moving the focus on still works).
  auto swallow = [](QKeyEvent *key) { return key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab; };
  edit.OnKeyPress = swallow;
  edit.OnKeyRelease = swallow;
  edit.SetSearchIcon(zqDefaultImage(QStringLiteral("RICERCA")));
  TfmZunProSearch::Register();
  edit.SearchClass = QStringLiteral("TfmZunProSearch");
  edit.SearchWidth = 640;
  const TZunProgetto *self = this;
  edit.OnGetSearchSql = [self] { return self->GetSql(QStringLiteral("RICERCA")); };
  edit.OnSearchPrepare = [self](TfmZqSearch *search) { self->PrepareSearch(search); };
}

void TZunProgetto::PrepareSearch(TfmZqSearch *search) const {
  TZunUtil::SetupSearchColumns(search);
  QWidget *rbCor = search->findChild<QWidget *>(QStringLiteral("rbCor"));
  ZQ_ASSERT(rbCor, QStringLiteral("La finestra di ricerca delle voci non ha la scelta del conto (rbCor)"));
  if (HasContabilita()) {
    rbCor->show();
  } else {
    // Without the accounting year the items of every school are offered.
    rbCor->hide();
    search->SetColumn(3, QStringLiteral("Istituto"), 400, false, true);
  }
  search->SetSearchWidth(640);
}

// ---- ZunPar.ini

QString TZunParametri::FileName() const {
  return TZunUtil::GetUsrDir() + QStringLiteral("ZunPar.ini");
}

void TZunParametri::Reset() {
  m_ordine.clear();
  m_ordineRead = false;
}

QString TZunParametri::section() const {
  return QStringLiteral("LIQ_CORRENTE") + AnnoFinanziarioCorrente->GetAnno();
}

int TZunParametri::readInt(const QString &key) const {
  QSettings s(FileName(), QSettings::IniFormat);
  bool ok = false;
  const int v = s.value(section() + QLatin1Char('/') + key).toString().trimmed().toInt(&ok);
  return ok ? v : 0;
}

void TZunParametri::writeValue(const QString &group, const QString &key, const QVariant &value) const {
  const QString file = FileName();
  QDir().mkpath(QFileInfo(file).absolutePath());
  {
    QSettings s(file, QSettings::IniFormat);
    if (s.status() != QSettings::FormatError) {
      s.setValue(group + QLatin1Char('/') + key, value);
      s.sync();
      if (s.status() == QSettings::NoError)
        return;
    }
  }
  // A file that cannot be read as settings would never take a new value: it is
  // kept aside and the settings start afresh, so that the user's choice sticks.
  const QString bad = file + QStringLiteral(".err");
  QFile::remove(bad);
  QFile::rename(file, bad);
  QSettings s(file, QSettings::IniFormat);
  s.setValue(group + QLatin1Char('/') + key, value);
  s.sync();
}

QString TZunParametri::GetOrdineGriglia() {
  if (!m_ordineRead) {
    const QString file = FileName();
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSettings s(file, QSettings::IniFormat);
    m_ordine = s.value(QStringLiteral("ACOMGRID/ORD")).toString().trimmed();
    if (s.status() != QSettings::NoError || m_ordine.isEmpty())
      m_ordine = QStringLiteral("CODICE");
    m_ordineRead = true;
  }
  return m_ordine;
}

void TZunParametri::SetOrdineGriglia(const QString &order) {
  m_ordine = order;
  m_ordineRead = true;
  try {
    writeValue(QStringLiteral("ACOMGRID"), QStringLiteral("ORD"), order);
  } catch (...) {
    // The order of a list is a convenience: a settings file that cannot be
    // written must not stop the work.
  }
}

int TZunParametri::GetGruppo() const {
  return readInt(QStringLiteral("GRUPPO"));
}
void TZunParametri::SetGruppo(int value) {
  writeValue(section(), QStringLiteral("GRUPPO"), value);
}
int TZunParametri::GetTipoCompenso() const {
  return readInt(QStringLiteral("ID"));
}
void TZunParametri::SetTipoCompenso(int value) {
  writeValue(section(), QStringLiteral("ID"), value);
}
int TZunParametri::GetMese() const {
  return readInt(QStringLiteral("MESE"));
}
void TZunParametri::SetMese(int value) {
  writeValue(section(), QStringLiteral("MESE"), value);
}

bool TZunParametri::GetLiquidazioneDesc(TZqQuery &query, bool checkRegistrazione, const QSet<int> &famiglie,
                                        QString &desc) {
  desc.clear();
  const int tipo = GetTipoCompenso();
  const int mese = GetMese();
  if (tipo < 1 || mese < 1 || mese > 12)
    return false;
  if (!TZunUtil::OpenTipoCompenso(tipo, query))
    return false; // the type was removed since it was chosen
  const QString text = query.Value(QStringLiteral("SCOTLDESC")).toString();
  m_famiglia = query.Value(QStringLiteral("ICOTFONDAMENTALE")).toInt();
  if (m_famiglia > 7 || !famiglie.contains(m_famiglia))
    return false;
  TZunUtil::LoadSql(QStringLiteral("QRY_REGS_GRUPPO_TEST"), query);
  query.SetParam(QStringLiteral("IANFID"), AnnoFinanziarioCorrente->Id());
  query.SetParam(QStringLiteral("IMESID"), mese);
  query.SetParam(QStringLiteral("ICOTID"), tipo);
  query.SetParam(QStringLiteral("IREGSGRUPPO"), GetGruppo());
  query.Exec();
  const int gruppo = query.Next() ? query.Value(QStringLiteral("IREGSGRUPPO")).toInt() : 0;
  if (checkRegistrazione && gruppo == 0)
    return false;
  desc = text;
  return true;
}

// ---- procedure runner

QString TzunUfp::GetUfpDir() {
  return TZunUtil::GetEtcDir() + QStringLiteral("Tarnix/");
}

QString TzunUfp::RunnerPath() {
  return zqRootPath(QStringLiteral("bin")) + QStringLiteral("/tarnix");
}

int TzunUfp::Execute(TZqAttShell &shell, const QString &procedureFile) {
  shell.Directory = zqRootPath(QStringLiteral("bin"));
  shell.FileName = QStringLiteral("tarnix");
  shell.WaitEndOfProcess = true;
  const QString conn = qqoZqGlobConn ? qqoZqGlobConn->Database() : QString();
  shell.Param = QStringLiteral("\"%1\" /batch /conn \"%2\"").arg(procedureFile, conn);
  // A file that runs long (or never ends) can be stopped: the runner then
  // cancels its statement and applies nothing.
  shell.WaitText =
      QStringLiteral("Esecuzione della procedura \"%1\" in corso...").arg(QFileInfo(procedureFile).fileName());
  // The login's user and password, which a server checks, in the runner's environment.
  shell.Environment = qqoZqGlobConn ? qqoZqGlobConn->ChildEnvironment() : QMap<QString, QString>();
  // The runner opens the database beside this program (a server, or the
  // installation's embedded engine that shares the file): nothing is let go.
  return shell.Execute();
}

bool TzunUfp::RunFile(TZqAttShell &shell, const QString &fileName) {
  const QString path = GetUfpDir() + fileName;
  if (!QFileInfo(path).isFile())
    return false;
  Execute(shell, path);
  return true;
}

bool TzunUfp::RunYearFile(TZqAttShell &shell, int year, const QString &name) {
  return RunFile(shell, QStringLiteral("%1_%2.ufp").arg(year).arg(name));
}

bool TZunDMA::IsBeforeOct2012(int month, int year) {
  const int y = year == 0 ? AnnoFinanziarioCorrente->GetAnno().toInt() : year;
  return QDate(y, month, 1) < QDate(2012, 10, 1);
}

// ---- folders

namespace {
QString folder(const char *relative) {
  return zqRootPath(QString::fromLatin1(relative)) + QLatin1Char('/');
}
} // namespace

QString TZunUtil::GetEtcDir() {
  return folder("etc/zun");
}
QString TZunUtil::GetLogDir() {
  return folder("var/log/zun");
}
QString TZunUtil::GetDocDir() {
  return folder("doc/zun");
}
QString TZunUtil::GetUsrDir() {
  return folder("usr/zun");
}

// ---- named SQL texts

void TZunUtil::LoadSql(const QString &name, TZqQuery &query, int index, const QString &kind) {
  QueryTextCorrente()->LoadSql(query, name, index, kind);
}

QString TZunUtil::GetSql(const QString &name, const QString &kind) {
  return QueryTextCorrente()->GetSql(name, kind);
}

void TZunUtil::LoadCommandText(const QString &name, TZqQueryCollection &collection, const QString &kind) {
  collection.SetSQL(QString());
  collection.SetSQL(QueryTextCorrente()->CommandText(name, kind));
}

void TZunUtil::LoadQueryCollection(const QString &name, TZqQueryCollection &collection) {
  TMevQueryText *qt = QueryTextCorrente();
  collection.SetSQL(QString());
  try {
    collection.SetSQL(qt->CommandText(name, QStringLiteral("SELECT")));
  } catch (const EZqAssertion &) {
    // the check below names the collection's query
  }
  collection.SQLInsert = qt->Statements(name, QStringLiteral("INSERT"));
  collection.SQLUpdate = qt->Statements(name, QStringLiteral("UPDATE"));
  collection.SQLDelete = qt->Statements(name, QStringLiteral("DELETE"));
  qt->CheckSqlLoaded(collection.SQL(), name);
}

void TZunUtil::LoadLookupSql(const QString &name, TZqDBLookupEdit &edit) {
  QString text;
  QueryTextCorrente()->LoadSearchSql(name, text);
  if (text.trimmed().isEmpty())
    throw EZqError(
        QStringLiteral("Manca il testo di ricerca \"%1\" per il campo \"%2\"").arg(name.toUpper(), edit.DataField()));
  edit.SearchSQL = text;
}

void TZunUtil::LoadLookupSqlAnno(const QString &name, TZqDBLookupEdit &edit) {
  LoadLookupSql(name, edit);
  edit.SearchSQL = FormatSql(edit.SearchSQL, {QString::number(AnnoFinanziarioCorrente->Id())});
}

void TZunUtil::OpenByKey(TZqClientDataSet &collection, const QString &keyField, bool force, const QVariant &key) {
  TMevDataSet::OpenByKey(collection, keyField, force, key);
}

QString TZunUtil::GetSottocontiSql(const TZqDBLookupEdit &edit, int contoId) {
  return GetSottocontiSqlDate(edit.SearchSQL, contoId, AnnoFinanziarioCorrente->DataInizio().date(),
                              AnnoFinanziarioCorrente->DataFine().date());
}

QString TZunUtil::GetSottocontiSqlDate(const QString &text, int contoId, const QDate &start, const QDate &end) {
  const QString marker = QStringLiteral("##WHERE##");
  const int at = text.indexOf(marker);
  if (at < 0)
    throw EZqError(QStringLiteral("Il testo di ricerca dei sottoconti non ha la condizione \"##WHERE##\""));
  ZQ_ASSERT(start.isValid() && end.isValid(), QStringLiteral("Periodo dei sottoconti non valido"));
  // The condition closes the text: the sub-accounts of the account that are in
  // force at some time of the period (one opened or closed during the year
  // is still one the office uses in it).
  QString out = text;
  out.remove(at, marker.size());
  const QString fmt = QStringLiteral("MM/dd/yyyy");
  return out + QStringLiteral(" SCNT.ICNTID=%1 AND SCT.ITVCOID IS NULL ").arg(contoId) +
         QStringLiteral(" AND (SCNT.DSTART <= '%1') AND (SCNT.DEND >= '%2' OR SCNT.DEND IS NULL)")
             .arg(end.toString(fmt), start.toString(fmt));
}

void TZunUtil::ParseParams(TZqQueryCollection &collection) {
  collection.SetSQL(collection.SQL());
}

void TZunUtil::FormatCollectionSql(TZqQueryCollection &collection, const QStringList &args) {
  collection.SetSQL(FormatSql(collection.SQL(), args));
}

void TZunUtil::SetQueryProp(TZqQueryProp &prop, const QString &name, const QVariant &value) {
  prop.SetValue(name, value);
}

void TZunUtil::SetQueryPropDefault(TZqQueryProp &prop, const QString &name, const QVariant &value) {
  const QVariant old = prop.HasValue(name) ? prop.Value(name) : QVariant();
  if (!prop.HasValue(name) || !VarHasValue(old))
    prop.SetValue(name, value);
}

QString TZunUtil::FormatSql(const QString &text, const QStringList &args) {
  QString out;
  out.reserve(text.size());
  int next = 0;
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == QLatin1Char('%') && i + 1 < text.size()) {
      const QChar k = text[i + 1];
      if (k == QLatin1Char('%')) {
        out += QLatin1Char('%');
        ++i;
        continue;
      }
      if (k == QLatin1Char('s') || k == QLatin1Char('d')) {
        ZQ_ASSERT(next < args.size(), QStringLiteral("Argomenti insufficienti per il testo SQL"));
        out += args[next++];
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

// ---- year and database

void TZunUtil::ChangeAnno() {
  AnnoFinanziarioCorrente->Load();
  CreateCalcolaAnno(AnnoFinanziarioCorrente->GetAnno().toInt());
  if (TzunProgramma::Parametri)
    AnnoScolasticoCorrente->SetParams(TzunProgramma::Parametri->ParamManager());
  AnnoScolasticoCorrente->Load();
  if (TzunProgramma::Parametri)
    TzunProgramma::LoadAnno(AnnoFinanziarioCorrente->Id());
}

void TZunUtil::CreateCalcolaAnno(int anno) {
  // The factory replaces the shared rules and the program's rules together.
  TZunCalcolaAnno::CreateForAnno(anno);
}

void TZunUtil::FreeCalcolaAnno() {
  delete CalcolaAnnoCorrente;
  CalcolaAnnoCorrente = nullptr;
  delete CalcolaAnnoCondiviso;
  CalcolaAnnoCondiviso = nullptr;
}

namespace {
bool totaleAboveZero(TZqQuery &query, const QString &name, const char *param, int value) {
  TZunUtil::LoadSql(name, query);
  query.SetParam(QString::fromLatin1(param), value);
  query.Exec();
  return query.Next() && query.Value(QStringLiteral("TOTALE")).toInt() > 0;
}
} // namespace

bool TZunUtil::HasNuovoAnno(TZqQuery &query, int anfId) {
  return totaleAboveZero(query, QStringLiteral("QRY_NAF_EFFETTUATO"), "IANFID", anfId);
}

int TZunUtil::GetCompensoId(TZqQuery &query, int anaPerId, int anfId) {
  LoadSql(QStringLiteral("QRY_ACOM_FROM_ANAPER"), query);
  query.SetParam(QStringLiteral("IANAPERID"), anaPerId);
  query.SetParam(QStringLiteral("IANFID"), anfId);
  query.Exec();
  return query.Next() ? query.Value(QStringLiteral("IACOMID")).toInt() : 0;
}

int TZunUtil::GetCompensoIdByAnno(TZqQuery &query, int anaPerId, int anno) {
  return GetCompensoId(query, anaPerId, TmevAnnoFinanziario::AnnoToId(anno));
}

int TZunUtil::GetIstitutoId() {
  return TMevUtil::GetIstitutoId(TzunProgramma::Parametri ? TzunProgramma::Parametri->ParamManager() : nullptr);
}

QString TZunUtil::GetMeseDesc(int mese, TZqQuery &query) {
  LoadSql(QStringLiteral("QRY_MES"), query);
  query.SetParam(QStringLiteral("IMESID"), mese);
  query.Exec();
  return query.Next() ? query.Value(QStringLiteral("SMESLDESC")).toString() : QString();
}

bool TZunUtil::OpenTipoCompenso(int cotId, TZqQuery &query) {
  LoadSql(QStringLiteral("QRY_COT_COS"), query);
  query.SetParam(QStringLiteral("ICOTID"), cotId);
  query.Exec();
  return query.Next();
}

qint64 TZunUtil::GetGeneratorValue(const QString &generator, TZqQuery &query) {
  // The name goes into the text: only a plain identifier is let through.
  query.SetSQL(
      FormatSql(GetSql(QStringLiteral("QRY_TAB_GEN_ID"), QStringLiteral("EXECUTE")), {zqCheckIdentifier(generator)}));
  query.Exec();
  if (!query.Next())
    throw EZqDatabaseError(QStringLiteral("Generatore \"%1\" senza valore.").arg(generator));
  return query.Value(0).toLongLong();
}

bool TZunUtil::HasContabilita(int anfId) {
  const int id = anfId == -1 ? AnnoFinanziarioCorrente->Id() : anfId;
  TZqQuery q;
  q.SetSQL(FormatSql(GetSql(QStringLiteral("QRY_TEST_ORU"), QStringLiteral("EXECUTE")), {QString::number(id)}));
  q.Exec();
  return q.Next();
}

void TZunUtil::SaveCdsToDb(TZqClientDataSet &ds, TZqQuery &query, int release, int archiveId) {
  const QByteArray blob = TMevCds::SaveToBlob(ds);
  query.SetSQL(FormatSql(GetSql(QStringLiteral("QRY_YXAR_CDS"), QStringLiteral("UPDATE")),
                         {release > 0 ? QStringLiteral(",IYXARRELEASE=:REL") : QString()}));
  QueryTextCorrente()->CheckSqlLoaded(query.SQL(), QStringLiteral("QRY_YXAR_CDS"));
  query.SetParam(QStringLiteral("IYXARID"), archiveId);
  query.SetParam(QStringLiteral("BYXARXMLFILE"), blob);
  if (release > 0)
    query.SetParam(QStringLiteral("REL"), release);
  query.Exec();
  if (query.RowsAffected() > 0)
    return;
  // The archive row is missing (an old or hand-made database): an update alone
  // would lose the data without a word, so the row is created.
  LoadSql(QStringLiteral("QRY_YXAR_CDS"), query, 0, QStringLiteral("INSERT"));
  query.SetParam(QStringLiteral("IYXARID"), archiveId);
  query.SetParam(QStringLiteral("BYXARXMLFILE"), blob);
  query.SetParam(QStringLiteral("IYXARRELEASE"), release > 0 ? QVariant(release) : QVariant());
  query.Exec();
}

int TZunUtil::LoadCdsFromDb(TZqClientDataSet &ds, TZqQuery &query, bool createIfMissing, int archiveId) {
  LoadSql(QStringLiteral("QRY_YXAR_CDS"), query, 0, QStringLiteral("SELECT"));
  query.SetParam(QStringLiteral("IYXARID"), archiveId);
  query.Exec();
  if (query.Next()) {
    const QVariant blob = query.Value(QStringLiteral("BYXARXMLFILE"));
    if (!blob.isNull() && !blob.toByteArray().isEmpty()) {
      const int release = query.Value(QStringLiteral("IYXARRELEASE")).toInt();
      TMevCds::LoadFromBlob(blob.toByteArray(), ds);
      return release;
    }
  }
  if (createIfMissing) {
    ds.Close();
    ds.CreateDataSet();
  }
  return 0;
}

void TZunUtil::CopyCodiceAnagrafico(TZqClientDataSet &ds) {
  ds.SetIndexFieldNames(ds.FindField(QStringLiteral("IACOMID")) ? QStringLiteral("IACOMID") : QStringLiteral("IANAID"));
  TZqField *code = ds.FieldByName(QStringLiteral("SANACAGCODE"));
  TZqField *target = ds.FieldByName(QStringLiteral("CODICE"));
  for (ds.First(); !ds.Eof(); ds.Next()) {
    bool ok = false;
    const int n = code->AsString().trimmed().toInt(&ok);
    if (ok && n > 0) {
      ds.Edit();
      target->SetAsInteger(n);
      ds.Post();
    }
  }
}

// ---- search windows

void TZunUtil::SetupSearchColumns(TfmZqSearch *search, bool extended) {
  TMevUtil::SetupSearchColumns(search, extended);
}

namespace {
// The columns of a list of trips: departure, code, destination.
template <class T> void colonnePartenza(T &target) {
  target.ClearColumns();
  target.SetColumn(1, QStringLiteral("Partenza"), 80, true, true, QStringLiteral("DATAINVERSA"));
  target.SetColumn(2, QStringLiteral("Codice"), 50, true, true);
  target.SetColumn(3, QStringLiteral("Descrizione"), 0, true, true);
}
} // namespace

void TZunUtil::SetupSearchColumnsPartenza(TfmZqSearch *search) {
  if (search)
    colonnePartenza(*search);
}

void TZunUtil::SetupSearchColumnsPartenza(TZqDBLookupEdit &edit) {
  colonnePartenza(edit);
  edit.CodeColumn = 2;
  edit.DescriptionColumns = {3, 1};
}

// ---- text and value helpers

bool TZunUtil::IsInList(const QStringList *list, const QString &item) {
  return !list || list->isEmpty() || list->contains(item);
}

bool TZunUtil::IsAlphaNum(QChar c) {
  const char16_t u = c.unicode();
  return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

QString TZunUtil::NormalizeInteger(const QString &text) {
  bool ok = false;
  const qlonglong v = text.trimmed().toLongLong(&ok);
  return ok ? QString::number(v) : QString();
}

QString TZunUtil::FormatMinutes(int minutes) {
  int h = 0, m = 0;
  TMevDate::SplitMinutes(minutes, h, m);
  QString out = QStringLiteral("( %1 ore ").arg(h);
  if (m > 0)
    out += QStringLiteral("%1 minuti ").arg(m);
  return out + QLatin1Char(')');
}

QString TZunUtil::FormatRapporto(double a, double b) {
  if (a == 0 || b == 0)
    return QString();
  // Shown to the user: Italian decimal comma.
  return QString::asprintf("%6.3f su %3.0f", a, b).replace(QLatin1Char('.'), QLatin1Char(','));
}

int TZunUtil::GetHighlightColor() {
  return RgbColor(255, 153, 0);
}

bool TZunUtil::IsPagamentoBancario(int mpgId) {
  return mpgId == 3 || mpgId == 5;
}

bool TZunUtil::IsCategoriaStipendiale(TZqClientDataSet &ds) {
  return ds.FieldByName(QStringLiteral("ICALID"))->AsInteger() < 5;
}

void TZunUtil::AddFilter(TZqClientDataSet *params, QString &filter, const QString &column, const QString &op,
                         const QString &fieldName, const QString &alias) {
  if (!params)
    return;
  TZqField *f = params->FindField(fieldName);
  if (!f || f->AsInteger() <= 0)
    return;
  // Only the integer value of the field goes into the text.
  filter += QStringLiteral(" AND ") + alias + QLatin1Char('.') + column + op + QString::number(f->AsInteger());
}

// ---- data-aware controls

void TZunUtil::ValidateControls(TZqDataSource &source) {
  for (TZqDataControl *c : source.Controls()) {
    QString message;
    if (c->IsValueValid(&message))
      continue;
    if (QWidget *w = c->Widget())
      w->setFocus();
    if (message.isEmpty()) {
      TZqField *f = source.Field(c->DataField());
      const QString label = f && !f->Def().displayLabel.isEmpty() ? f->Def().displayLabel : c->DataField();
      message = QStringLiteral("Valore non valido per il campo \"%1\"").arg(label);
    }
    throw EZqError(message);
  }
}

void TZunUtil::SetReadOnlyText(QLineEdit *edit, const QString &text) {
  if (!edit)
    return;
  auto *db = dynamic_cast<TZqDBEdit *>(edit);
  TZqDataSource *src = db ? db->DataSource() : nullptr;
  TZqField *f = src ? src->Field(db->DataField()) : nullptr;
  if (!f) {
    const bool readOnly = edit->isReadOnly();
    edit->setReadOnly(false);
    edit->setText(text);
    edit->setReadOnly(readOnly);
    return;
  }
  // The field takes the value whatever the edit lets the user do; a value the
  // field cannot take is refused before anything is written.
  QVariant value;
  if (!zqParseFieldText(f->Def(), text, value))
    throw EZqError(QStringLiteral("Valore non valido per il campo \"%1\"")
                       .arg(f->Def().displayLabel.isEmpty() ? db->DataField() : f->Def().displayLabel));
  if (src->BeginWrite())
    src->SetValue(db->DataField(), value);
  db->Refresh();
}

bool TZunControl::IsEditable(QWidget *control) {
  if (auto *e = qobject_cast<QLineEdit *>(control))
    return !e->isReadOnly();
  if (auto *m = qobject_cast<QPlainTextEdit *>(control))
    return !m->isReadOnly();
  if (auto *l = qobject_cast<TZqDBLookupEdit *>(control))
    return !l->ReadOnly();
  if (auto *c = qobject_cast<TZqDBCheckBox *>(control))
    return !c->ReadOnly();
  if (auto *g = qobject_cast<TZqDBGrid *>(control))
    return !g->ReadOnly();
  if (auto *b = qobject_cast<QComboBox *>(control))
    return b->isEnabled();
  return false;
}

void TZunControl::SetEditable(QWidget *control, bool editable, bool colour) {
  if (!control)
    return;
  QWidget *focus = control;
  if (auto *e = qobject_cast<QLineEdit *>(control))
    e->setReadOnly(!editable);
  else if (auto *m = qobject_cast<QPlainTextEdit *>(control))
    m->setReadOnly(!editable);
  else if (auto *l = qobject_cast<TZqDBLookupEdit *>(control)) {
    l->SetReadOnly(!editable);
    focus = l->Edit();
  } else if (auto *c = qobject_cast<TZqDBCheckBox *>(control))
    c->SetReadOnly(!editable);
  else if (auto *g = qobject_cast<TZqDBGrid *>(control))
    g->SetReadOnly(!editable);
  else if (auto *b = qobject_cast<QComboBox *>(control))
    b->setEnabled(editable); // a combo box has no read-only state
  else
    return;
  focus->setFocusPolicy(editable ? Qt::StrongFocus : Qt::NoFocus);
  if (colour && !qobject_cast<QCheckBox *>(control)) {
    QPalette p = focus->palette();
    p.setColor(QPalette::Base, QApplication::palette().color(editable ? QPalette::Base : QPalette::Button));
    focus->setPalette(p);
  }
}

void TZunControl::RefreshLookupEdit(TZqDBLookupEdit *edit) {
  if (edit)
    edit->Refresh();
}

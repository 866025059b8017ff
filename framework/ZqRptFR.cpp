#include "ZqRptFR.h"
#include "ZqConnection.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqPaths.h"
#include "ZqQuery.h"
#include "ZqRptDataSetSource.h"
#include "ZqTransaction.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>

// ---------------------------------------------------------------- selection windows

namespace {

QHash<QString, TZqRptSelectFormFactory> &selectForms() {
  static QHash<QString, TZqRptSelectFormFactory> forms;
  return forms;
}

QDate &printDate() {
  static QDate date;
  return date;
}

TZqRptPresenter *&presenter() {
  static TZqRptPresenter *p = nullptr;
  return p;
}

} // namespace

int TZqRptSelectForm::Execute() {
  if (m_cancel)
    m_result = IDCANCEL;
  else if (m_skip)
    m_result = IDOK;
  else
    m_result = ShowModal() == IDOK ? IDOK : IDCANCEL;
  return m_result;
}

void zqRegisterRptSelectForm(const QString &className, TZqRptSelectFormFactory factory) {
  selectForms().insert(className.toLower(), std::move(factory));
}

void zqUnregisterRptSelectForm(const QString &className) {
  selectForms().remove(className.toLower());
}

std::unique_ptr<TZqRptSelectForm> zqCreateRptSelectForm(const QString &className) {
  const auto it = selectForms().constFind(className.toLower());
  if (it == selectForms().constEnd())
    throw EZqError(QStringLiteral("Finestra di selezione \"%1\" non registrata").arg(className));
  auto form = (*it)();
  if (!form)
    throw EZqError(QStringLiteral("Finestra di selezione \"%1\" non creata").arg(className));
  return form;
}

// ---------------------------------------------------------------- report datasets

TZqfrDBDataSet::TZqfrDBDataSet(const QString &componentName, QObject *owner) : QObject(owner) {
  setObjectName(componentName);
}

TZqfrDBDataSet::~TZqfrDBDataSet() = default;

TZqRptDataSource *TZqfrDBDataSet::ReportSource() {
  if (Source)
    return Source;
  if (!DataSet)
    throw EZqError(QStringLiteral("Il dataset del report \"%1\" non ha dati collegati").arg(objectName()));
  if (m_adapted != DataSet || !m_adapter) {
    m_adapter = std::make_unique<TZqRptClientDataSource>(DataSet);
    m_adapted = DataSet;
  }
  return m_adapter.get();
}

// ---------------------------------------------------------------- shared information

QDate TZqRptAggregateInfo::DataStampe() {
  return printDate().isValid() ? printDate() : QDate::currentDate();
}

void TZqRptAggregateInfo::SetDataStampe(const QDate &date) {
  printDate() = date;
}

void zqSetRptPresenter(TZqRptPresenter *p) {
  presenter() = p;
}
TZqRptPresenter *zqRptPresenter() {
  return presenter();
}

// ---------------------------------------------------------------- storage

QString zqRptDefinitionSqlText() {
  return QStringLiteral(
      "MERGE INTO TYRPT_REPORT R "
      "USING (SELECT CAST(:IYRPTID AS INTEGER) AS IYRPTID, CAST(:IYRFOID AS INTEGER) AS IYRFOID, "
      "CAST(:SYRPTDESC AS VARCHAR(200)) AS SYRPTDESC, CAST(:IYRPTVERSION AS INTEGER) AS IYRPTVERSION, "
      "CAST(:SYRPTNOTE AS VARCHAR(2000)) AS SYRPTNOTE, CAST(:BYRPTREPORT AS BLOB SUB_TYPE 0) AS BYRPTREPORT, "
      "CAST(:BYRPTVAR AS BLOB SUB_TYPE 0) AS BYRPTVAR FROM RDB$DATABASE) N "
      "ON R.IYRPTID = N.IYRPTID "
      "WHEN MATCHED AND COALESCE(N.IYRPTVERSION, 0) >%s R.IYRPTVERSION THEN UPDATE SET "
      "R.IYRFOID = N.IYRFOID, R.SYRPTDESC = N.SYRPTDESC, R.IYRPTVERSION = COALESCE(N.IYRPTVERSION, 0), "
      "R.SYRPTNOTE = N.SYRPTNOTE, R.BYRPTREPORT = N.BYRPTREPORT, R.BYRPTVAR = N.BYRPTVAR "
      "WHEN NOT MATCHED THEN INSERT (IYRPTID, IYRFOID, SYRPTDESC, IYRPTVERSION, SYRPTNOTE, BYRPTREPORT, BYRPTVAR) "
      "VALUES (N.IYRPTID, N.IYRFOID, N.SYRPTDESC, COALESCE(N.IYRPTVERSION, 0), N.SYRPTNOTE, N.BYRPTREPORT, "
      "N.BYRPTVAR)");
}

QString zqRptWriteDefinitionSql(bool forced) {
  QString sql = zqRptDefinitionSqlText();
  sql.replace(QStringLiteral("%s"), forced ? QStringLiteral("=") : QString());
  return sql;
}

TdmZqRptFR::TdmZqRptFR(QObject *parent, TZqConnection *connection) : QObject(parent), m_connection(connection) {}

TdmZqRptFR::~TdmZqRptFR() = default;

TZqConnection *TdmZqRptFR::conn() const {
  return m_connection ? m_connection : qqoZqGlobConn;
}

namespace {

QVariant nullableBlob(const QByteArray &b) {
  return b.isNull() ? QVariant() : QVariant(b);
}

TZqRptDefinition definitionFromQuery(TZqQuery &q, bool withLayout) {
  TZqRptDefinition d;
  d.id = q.Value(QStringLiteral("IYRPTID")).toInt();
  d.folder = q.Value(QStringLiteral("IYRFOID"));
  if (!d.folder.isNull())
    d.folder = d.folder.toInt();
  else
    d.folder = QVariant();
  d.description = q.Value(QStringLiteral("SYRPTDESC")).toString();
  d.version = q.Value(QStringLiteral("IYRPTVERSION")).toInt();
  d.note = q.Value(QStringLiteral("SYRPTNOTE")).toString();
  if (withLayout) {
    d.layout = q.Value(QStringLiteral("BYRPTREPORT")).toByteArray();
    d.variables = q.Value(QStringLiteral("BYRPTVAR")).toByteArray();
  }
  return d;
}

} // namespace

TZqRptDefinition TdmZqRptFR::ReadDefinition(int id) {
  TZqQuery q(conn());
  q.SetSQL(QStringLiteral("SELECT IYRPTID, IYRFOID, SYRPTDESC, IYRPTVERSION, SYRPTNOTE, BYRPTREPORT, BYRPTVAR "
                          "FROM TYRPT_REPORT WHERE IYRPTID = :IYRPTID"));
  q.SetParam(QStringLiteral("IYRPTID"), id);
  q.Exec();
  if (!q.Next())
    throw EZqError(QStringLiteral("Report %1 non trovato").arg(id));
  return definitionFromQuery(q, true);
}

TZqRptLayout TdmZqRptFR::LoadLayout(int id) {
  const TZqRptDefinition d = ReadDefinition(id);
  TZqRptLayout layout = TZqRptLayout::Parse(d.layout, QString::number(id));
  layout.ParseVariables(d.variables);
  if (layout.Title.isEmpty())
    layout.Title = d.description;
  layout.BaseDir = zqReferenceDir();
  return layout;
}

void TdmZqRptFR::WriteDefinition(const TZqRptDefinition &d, bool forced) {
  TZqQuery q(conn());
  q.SetSQL(zqRptWriteDefinitionSql(forced));
  q.SetParam(QStringLiteral("IYRPTID"), d.id);
  q.SetParam(QStringLiteral("IYRFOID"), d.folder.isNull() ? QVariant() : QVariant(d.folder.toInt()));
  q.SetParam(QStringLiteral("SYRPTDESC"), d.description);
  q.SetParam(QStringLiteral("IYRPTVERSION"), d.version);
  q.SetParam(QStringLiteral("SYRPTNOTE"), d.note.isNull() ? QVariant() : QVariant(d.note));
  q.SetParam(QStringLiteral("BYRPTREPORT"), nullableBlob(d.layout));
  q.SetParam(QStringLiteral("BYRPTVAR"), nullableBlob(d.variables));
  q.Exec();
}

int TdmZqRptFR::ImportReports(const QString &fileName, bool forced) {
  if (!QFile::exists(fileName))
    return 0;
  TZqClientDataSet packet;
  packet.LoadFromFile(fileName);
  int count = 0;
  TZqTransaction tr(conn());
  tr.Start();
  for (packet.First(); !packet.Eof(); packet.Next()) {
    TZqRptDefinition d;
    TZqField *folder = packet.FieldByName(QStringLiteral("IYRFOID"));
    d.folder = folder->IsNull() ? QVariant() : QVariant(folder->AsInteger());
    d.description = packet.FieldByName(QStringLiteral("SYRPTDESC"))->AsString();
    d.version = packet.FieldByName(QStringLiteral("IYRPTVERSION"))->AsInteger();
    TZqField *note = packet.FieldByName(QStringLiteral("SYRPTNOTE"));
    d.note = note->IsNull() ? QString() : note->AsString();
    TZqField *layout = packet.FieldByName(QStringLiteral("BYRPTREPORT"));
    d.layout = layout->IsNull() ? QByteArray() : layout->AsBlob();
    TZqField *vars = packet.FieldByName(QStringLiteral("BYRPTVAR"));
    d.variables = vars->IsNull() ? QByteArray() : vars->AsBlob();
    d.id = packet.FieldByName(QStringLiteral("IYRPTID"))->AsInteger();
    WriteDefinition(d, forced);
    ++count;
  }
  tr.Commit();
  packet.Close();
  return count;
}

void TdmZqRptFR::RegisterFolder(int folderId, const QVariant &parentId, const QString &description) {
  TZqQuery q(conn());
  q.SetSQL(QStringLiteral("UPDATE OR INSERT INTO TYRFO_CARTELLE (IYRFOID, IYRFOID_P, SYRFODESC) "
                          "VALUES (:IYRFOID, :IYRFOID_P, :SYRFODESC) MATCHING (IYRFOID)"));
  q.SetParam(QStringLiteral("IYRFOID"), folderId);
  q.SetParam(QStringLiteral("IYRFOID_P"), parentId.isNull() ? QVariant() : QVariant(parentId.toInt()));
  q.SetParam(QStringLiteral("SYRFODESC"), description);
  q.Exec();
}

void TdmZqRptFR::RegisterAppFolder(int folderId, int applicationId) {
  TZqQuery q(conn());
  q.SetSQL(QStringLiteral("UPDATE OR INSERT INTO TYAPVRFO_APPCARTELLE (IYAPVRFOID, IYAPPID) "
                          "VALUES (:IYAPVRFOID, :IYAPPID) MATCHING (IYAPVRFOID)"));
  q.SetParam(QStringLiteral("IYAPVRFOID"), folderId);
  q.SetParam(QStringLiteral("IYAPPID"), applicationId);
  q.Exec();
}

QList<TZqRptDefinition> TdmZqRptFR::Definitions(int folderId) {
  TZqQuery q(conn());
  q.SetSQL(QStringLiteral("SELECT IYRPTID, IYRFOID, SYRPTDESC, IYRPTVERSION, SYRPTNOTE FROM TYRPT_REPORT "
                          "WHERE CAST(:IYRFOID AS INTEGER) = -1 OR IYRFOID = :IYRFOID ORDER BY IYRPTID"));
  q.SetParam(QStringLiteral("IYRFOID"), folderId);
  q.Exec();
  QList<TZqRptDefinition> out;
  while (q.Next())
    out << definitionFromQuery(q, false);
  return out;
}

// ---------------------------------------------------------------- datasets and modules

void TdmZqRptFR::RegisterDataSet(TZqfrDBDataSet *dataSet) {
  m_dataSets.removeIf([&](const QPointer<TZqfrDBDataSet> &p) {
    return !p || p == dataSet ||
           (p->parent() == dataSet->parent() &&
            p->objectName().compare(dataSet->objectName(), Qt::CaseInsensitive) == 0);
  });
  m_dataSets << dataSet;
}

void TdmZqRptFR::UnregisterDataSet(TZqfrDBDataSet *dataSet) {
  m_dataSets.removeIf([&](const QPointer<TZqfrDBDataSet> &p) { return !p || p == dataSet; });
}

TZqfrDBDataSet *TdmZqRptFR::FindDataSet(const QString &componentName) const {
  for (auto it = m_dataSets.crbegin(); it != m_dataSets.crend(); ++it)
    if (*it && (*it)->objectName().compare(componentName, Qt::CaseInsensitive) == 0)
      return *it;
  return nullptr;
}

void TdmZqRptFR::AddExcludedModule(const QString &pattern) {
  m_excluded << pattern;
}

void TdmZqRptFR::AddReportModule(QObject *module) {
  for (const QString &pattern : std::as_const(m_excluded)) {
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
                                QRegularExpression::CaseInsensitiveOption);
    if (re.match(module->objectName()).hasMatch())
      return;
  }
  if (!m_modules.contains(module))
    m_modules << module;
  for (TZqfrDBDataSet *ds : module->findChildren<TZqfrDBDataSet *>())
    RegisterDataSet(ds);
}

void TdmZqRptFR::RemoveReportModule(QObject *module) {
  m_modules.removeIf([&](const QPointer<QObject> &p) { return !p || p == module; });
  for (TZqfrDBDataSet *ds : module->findChildren<TZqfrDBDataSet *>())
    UnregisterDataSet(ds);
}

// ---------------------------------------------------------------- running

// Several modules may name a dataset alike (a legend, a detail): a layout's
// datasets belong to the report being printed, so a name that more than one
// module registers is taken from the module that owns the layout's other
// datasets, those whose names are its own; the last registered otherwise.
QList<TZqfrDBDataSet *> TdmZqRptFR::usedDataSets(const TZqRptLayout &layout) const {
  const QStringList names = TZqRptEngine::DataSetNames(layout);
  QList<QList<TZqfrDBDataSet *>> candidates;
  QHash<const QObject *, int> owners;
  for (const QString &name : names) {
    QList<TZqfrDBDataSet *> found;
    for (const QPointer<TZqfrDBDataSet> &p : m_dataSets)
      if (p && p->objectName().compare(name, Qt::CaseInsensitive) == 0)
        found << p;
    if (found.size() == 1)
      ++owners[found.first()->parent()];
    candidates << found;
  }
  QList<TZqfrDBDataSet *> used;
  for (const QList<TZqfrDBDataSet *> &found : std::as_const(candidates)) {
    if (found.isEmpty())
      continue;
    TZqfrDBDataSet *chosen = found.last();
    int best = 0;
    for (TZqfrDBDataSet *ds : found)
      if (owners.value(ds->parent()) > best) {
        best = owners.value(ds->parent());
        chosen = ds;
      }
    used << chosen;
  }
  return used;
}

void TdmZqRptFR::runSelections(const QList<TZqfrDBDataSet *> &used) {
  for (TZqfrDBDataSet *ds : used) {
    if (!ds->ShowSelectForm)
      continue;
    std::unique_ptr<TZqRptSelectForm> form;
    if (!ds->SelectForm.isEmpty())
      form = zqCreateRptSelectForm(ds->SelectForm);
    if (ds->OnBeforeSelectForm)
      ds->OnBeforeSelectForm(*ds, form.get());
    const int result = form ? form->Execute() : IDOK;
    if (ds->DoAfterSelect && ds->OnAfterSelectForm)
      ds->OnAfterSelectForm(*ds, form.get());
    // A selection not confirmed stops the report, whatever the hook did.
    if (result != IDOK)
      zqAbort();
  }
}

int TdmZqRptFR::render(const TZqRptLayout &layout, const QList<TZqfrDBDataSet *> &used, TZqRptPageSink &sink) {
  TZqRptEngine engine(layout);
  for (TZqfrDBDataSet *ds : used) {
    try {
      engine.AddDataSource(ds->objectName(), ds->ReportSource());
    } catch (const EZqError &e) {
      throw EZqError(QStringLiteral("%1: %2").arg(layout.Subject(), e.message()));
    }
  }
  engine.SetHandlers(&m_handlers);
  return engine.Run(sink);
}

void TdmZqRptFR::closeAfterReport(const QList<TZqfrDBDataSet *> &used) {
  for (TZqfrDBDataSet *ds : used)
    if (ds->CloseDataSource && ds->DataSet)
      ds->DataSet->Close();
  for (const QPointer<QObject> &module : std::as_const(m_modules)) {
    if (!module)
      continue;
    for (TZqClientDataSet *ds : module->findChildren<TZqClientDataSet *>())
      if (ds->Tag != 1)
        ds->Close();
  }
  if (OnEndReport)
    OnEndReport();
}

namespace {
bool s_nienteDaStampare = false;
} // namespace

void TdmZqRptFR::NienteDaStampare() {
  s_nienteDaStampare = true;
}

int TdmZqRptFR::runReport(const TZqRptLayout &layout, const std::function<int(const QList<TZqfrDBDataSet *> &)> &body) {
  s_nienteDaStampare = false;
  const QList<TZqfrDBDataSet *> used = usedDataSets(layout);
  std::exception_ptr failure;
  int pages = 0;
  try {
    if (OnBeginReport)
      OnBeginReport();
    runSelections(used);
    for (TZqfrDBDataSet *ds : used)
      if (ds->OpenDataSource && ds->DataSet && !ds->Source)
        ds->DataSet->Open();
    if (!s_nienteDaStampare && noRecords(layout, used))
      s_nienteDaStampare = true;
    if (!s_nienteDaStampare)
      pages = body(used);
  } catch (...) {
    failure = std::current_exception();
  }
  try {
    closeAfterReport(used);
  } catch (...) {
    if (!failure)
      failure = std::current_exception();
  }
  if (failure)
    std::rethrow_exception(failure);
  if (s_nienteDaStampare) {
    ZqMessageBox(QStringLiteral("Niente da stampare!"), MB_OK | MB_ICONWARNING);
    return 0;
  }
  return pages;
}

// Headings and zero totals are not a print: a layout whose master bands have
// no record at all (every one of its client datasets open and empty) has
// nothing to print. A dataset left closed is not judged: the renderer names
// it as the fault it is. Nor is a source of another kind: reading it would
// move its cursor and run its scroll events before the renderer does.
bool TdmZqRptFR::noRecords(const TZqRptLayout &layout, const QList<TZqfrDBDataSet *> &used) {
  bool judged = false;
  for (const TZqRptMasterSection &master : layout.Masters) {
    if (master.data < 0)
      return false;
    const QString &name = layout.Bands.at(master.data).dataset;
    const auto ds = std::find_if(used.begin(), used.end(), [&name](const TZqfrDBDataSet *d) {
      return d->objectName().compare(name, Qt::CaseInsensitive) == 0;
    });
    if (ds == used.end() || (*ds)->Source || !(*ds)->DataSet || !(*ds)->DataSet->Active() || !(*ds)->DataSet->IsEmpty())
      return false;
    judged = true;
  }
  return judged;
}

int TdmZqRptFR::RunLayout(const TZqRptLayout &layout, TZqRptPageSink &sink) {
  return runReport(layout, [&](const QList<TZqfrDBDataSet *> &used) { return render(layout, used, sink); });
}

int TdmZqRptFR::PreviewReportFromZqDB(int id, int mode) {
  const TZqRptLayout layout = LoadLayout(id);
  TZqRptPresenter *p = zqRptPresenter();
  if (!p)
    throw EZqError(QStringLiteral("Anteprima di stampa non disponibile"));
  TZqRptMemorySink document;
  int pages = 0;
  try {
    pages = RunLayout(layout, document);
  } catch (const EZqAbort &) {
    return 0;
  }
  // The run has told the office already.
  if (s_nienteDaStampare)
    return 0;
  if (document.PageCount() == 0) {
    ZqMessageBox(QStringLiteral("Niente da stampare!"), MB_OK | MB_ICONWARNING);
    return 0;
  }
  p->Preview(document, mode);
  return pages;
}

int TdmZqRptFR::PrintReportFromZqDB(int id, const QString &printerName, bool ask) {
  const TZqRptLayout layout = LoadLayout(id);
  TZqRptPresenter *p = zqRptPresenter();
  if (!p)
    throw EZqError(QStringLiteral("Stampa non disponibile"));
  try {
    return runReport(layout, [&](const QList<TZqfrDBDataSet *> &used) {
      int pages = 0;
      p->Print(layout.Title, printerName, ask,
               [&](TZqRptPageSink &sink) { return pages = render(layout, used, sink); });
      return pages;
    });
  } catch (const EZqAbort &) {
    return 0;
  }
}

int TdmZqRptFR::ExportReportToPdf(int id, const QString &fileName) {
  const TZqRptLayout layout = LoadLayout(id);
  TZqRptPdfSink sink(fileName);
  try {
    const int pages = RunLayout(layout, sink);
    // Nothing to print, found once the pages were under way: no file.
    if (pages == 0 && sink.Started()) {
      sink.End();
      QFile::remove(fileName);
    }
    return pages;
  } catch (const EZqAbort &) {
    if (sink.Started())
      QFile::remove(fileName);
    return 0;
  } catch (...) {
    // No half-written file that looks like a report.
    sink.End();
    if (sink.Started())
      QFile::remove(fileName);
    throw;
  }
}

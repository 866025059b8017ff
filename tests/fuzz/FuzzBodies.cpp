// The bodies of the fuzz targets of the framework's readers; see FuzzBodies.h.
#include "FuzzBodies.h"

#include "ZqConnection.h"
#include "ZqCurrency.h"
#include "ZqDataSet.h"
#include "ZqEngine.h"
#include "ZqExceptions.h"
#include "ZqRptData.h"
#include "ZqRptEngine.h"
#include "ZqRptExpr.h"
#include "ZqRptLayout.h"
#include "ZqRptPage.h"
#include "ZqSqlScript.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

#include <ibase.h>

namespace zqfuzz {

namespace {

QByteArray bytesOf(const uint8_t *data, size_t size) {
  return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The type of a field that only the fuzzer's input names: the same name has
// the same type every time, and every type turns up.
TZqFieldType typeOfName(const QString &name) {
  static const TZqFieldType types[] = {TZqFieldType::Integer,  TZqFieldType::Currency, TZqFieldType::String,
                                       TZqFieldType::Date,     TZqFieldType::Float,    TZqFieldType::Boolean,
                                       TZqFieldType::LargeInt, TZqFieldType::DateTime};
  return types[qHash(name.toUpper()) % (sizeof types / sizeof types[0])];
}

// A value of the type for record `row`, with the edge values readers trip on:
// null, zero, negatives, the extremes.
QVariant valueOf(TZqFieldType type, int row) {
  switch (row % 4) {
  case 0:
    return QVariant();
  default:
    break;
  }
  const bool big = row % 4 == 3;
  switch (type) {
  case TZqFieldType::Integer:
    return big ? qlonglong(INT_MIN) : qlonglong(row == 1 ? 0 : 42);
  case TZqFieldType::LargeInt:
    return big ? qlonglong(LLONG_MAX) : qlonglong(-7);
  case TZqFieldType::Currency:
    return QVariant::fromValue(big ? Currency::fromRaw(INT64_MAX) : Currency::fromRaw(row == 1 ? 0 : -12345));
  case TZqFieldType::Float:
    return big ? 1e300 : (row == 1 ? 0.0 : -0.5);
  case TZqFieldType::Date:
    return big ? QDate(9999, 12, 31) : QDate(2025, 2, 28);
  case TZqFieldType::DateTime:
    return QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59));
  case TZqFieldType::Boolean:
    return row == 1;
  default:
    return big ? QString(300, QLatin1Char('x')) : QStringLiteral("D'Angelo");
  }
}

// A report dataset that has every field its layout asks for.
class AnyFieldSource : public TZqRptDataSource {
public:
  void First() override { m_row = 0; }
  void Next() override { ++m_row; }
  bool Eof() const override { return m_row >= 4; }
  int FieldCount() const override { return int(m_names.size()); }
  QString FieldName(int index) const override { return m_names.value(index); }
  int FieldIndex(const QString &name) const override {
    for (int i = 0; i < m_names.size(); ++i)
      if (m_names[i].compare(name, Qt::CaseInsensitive) == 0)
        return i;
    m_names << name;
    return int(m_names.size()) - 1;
  }
  TZqFieldType FieldType(int index) const override { return typeOfName(m_names.value(index)); }
  QVariant Value(int index) const override { return valueOf(FieldType(index), m_row); }

private:
  mutable QStringList m_names;
  int m_row = 0;
};

// Expressions over any "dataset.field", a few variables and aggregates.
class AnyScope : public TZqRptBinder, public TZqRptEvalContext {
public:
  int BindField(const QString &dataset, const QString &field) override {
    m_types << typeOfName(dataset + QLatin1Char('.') + field);
    return int(m_types.size()) - 1;
  }
  int BindAggregate(TZqRptAggregateKind kind, std::shared_ptr<const TZqRptExpr>, const QString &) override {
    m_types << (kind == TZqRptAggregateKind::Count ? TZqFieldType::Integer : TZqFieldType::Currency);
    return int(m_types.size()) - 1;
  }
  QVariant FieldValue(int slot) override { return valueOf(m_types.value(slot), row); }
  QVariant AggregateValue(int slot) override { return valueOf(m_types.value(slot), row); }
  QVariant Variable(const QString &name) override {
    const QString n = name.toUpper();
    if (n == QLatin1String("PAGE#") || n == QLatin1String("LINE#"))
      return qlonglong(row);
    if (n == QLatin1String("DATA STAMPE"))
      return QDate(2025, 3, 7);
    throw EZqError(QStringLiteral("variabile \"%1\" sconosciuta").arg(name));
  }
  bool UserFunction(const QString &, TZqRptFunctionArgs &args, QVariant &result) override {
    // As a report's own functions do: read every argument.
    for (int i = 0; i < args.Count(); ++i)
      result = args.Value(i);
    return true;
  }
  int row = 0;

private:
  QVector<TZqFieldType> m_types;
};

// Lines of a text as the split counts them.
int lineCount(const QString &text) {
  return int(text.count(QLatin1Char('\n'))) + 1;
}

// What a statement list must be whatever the text: statements in file order,
// none empty, each starting on a line of the file.
void checkStatements(const QList<TZqSqlStatement> &statements, const QString &text) {
  int previous = 1;
  const int lines = lineCount(text);
  for (const TZqSqlStatement &s : statements) {
    if (s.text.trimmed().isEmpty() || s.line < previous || s.line > lines)
      __builtin_trap();
    previous = s.line;
  }
}

// A small database for procedure files to work on when no template is named:
// tables with rows and a key between them, a generator, a procedure, a trigger
// and a view, so that statements of every kind find something to touch.
constexpr char kSmallSchema[] = R"(
CREATE TABLE TANAG (IANAGID INTEGER NOT NULL PRIMARY KEY, SNOME VARCHAR(40), NSTIPENDIO NUMERIC(15,2));
CREATE TABLE TMOV (IMOVID INTEGER NOT NULL PRIMARY KEY, IANAGID INTEGER NOT NULL REFERENCES TANAG,
  DMOV DATE, NIMPORTO NUMERIC(15,2), SNOTE VARCHAR(200) CHARACTER SET UTF8, BTESTO BLOB SUB_TYPE TEXT);
CREATE UNIQUE INDEX TMOV_DATA ON TMOV (IANAGID, DMOV);
CREATE GENERATOR GEN_TMOV;
CREATE VIEW VTOTALI (IANAGID, NTOTALE) AS SELECT IANAGID, SUM(NIMPORTO) FROM TMOV GROUP BY IANAGID;
SET TERM ^ ;
CREATE TRIGGER TMOV_BI FOR TMOV BEFORE INSERT AS
BEGIN
  IF (NEW.IMOVID IS NULL) THEN NEW.IMOVID = GEN_ID(GEN_TMOV, 1);
END^
CREATE PROCEDURE PTOTALE (ID INTEGER) RETURNS (TOTALE NUMERIC(15,2)) AS
BEGIN
  SELECT SUM(NIMPORTO) FROM TMOV WHERE IANAGID = :ID INTO :TOTALE;
  SUSPEND;
END^
SET TERM ; ^
INSERT INTO TANAG VALUES (1, 'D''Angelo', 1850.25);
INSERT INTO TANAG VALUES (2, 'Rossi', 2100.00);
INSERT INTO TMOV (IANAGID, DMOV, NIMPORTO, SNOTE) VALUES (1, '2026-01-27', 1850.25, 'gennaio');
INSERT INTO TMOV (IANAGID, DMOV, NIMPORTO, SNOTE) VALUES (2, '2026-01-27', 2100.00, 'città');
)";

// Everything about a database that a refused procedure file must leave as it
// found it: the names of its objects, their columns and the rows of every
// table. Generators are left out: the engine moves them outside transactions.
QString fingerprintOf(const QString &database) {
  TZqConnection conn;
  conn.Open(database);
  QString out;
  QStringList tables;
  {
    QSqlQuery q(conn.Db());
    q.exec(
        QStringLiteral("SELECT TRIM(R.RDB$RELATION_NAME), R.RDB$VIEW_BLR IS NULL, "
                       "(SELECT COUNT(*) FROM RDB$RELATION_FIELDS F WHERE F.RDB$RELATION_NAME = R.RDB$RELATION_NAME) "
                       "FROM RDB$RELATIONS R WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"));
    while (q.next()) {
      out += q.value(0).toString() + QLatin1Char(':') + q.value(2).toString() + QLatin1Char(' ');
      if (q.value(1).toBool())
        tables << q.value(0).toString();
    }
  }
  for (const char *sql :
       {"SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1",
        "SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1",
        "SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1",
        "SELECT TRIM(RDB$FUNCTION_NAME) FROM RDB$FUNCTIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1",
        "SELECT TRIM(RDB$EXCEPTION_NAME) FROM RDB$EXCEPTIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1",
        "SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1",
        "SELECT COUNT(*) FROM RDB$FILES"}) {
    QSqlQuery q(conn.Db());
    q.exec(QString::fromLatin1(sql));
    out += QLatin1Char('|');
    while (q.next())
      out += q.value(0).toString() + QLatin1Char(' ');
  }
  // The rows counted a hundred tables a statement: one statement each would
  // take most of a run's time.
  for (qsizetype first = 0; first < tables.size(); first += 100) {
    QStringList counts;
    for (const QString &table : tables.mid(first, 100)) {
      QString quoted = table;
      quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
      counts << QStringLiteral("(SELECT COUNT(*) FROM \"%1\")").arg(quoted);
    }
    QSqlQuery q(conn.Db());
    if (!q.exec(QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(counts.join(QLatin1Char(',')))) || !q.next()) {
      out += QStringLiteral("|not counted");
      continue;
    }
    for (int i = 0; i < counts.size(); ++i)
      out += QLatin1Char('|') + q.value(i).toString();
  }
  conn.Close();
  return out;
}

// The throwaway folder of the procedure runs and the database every run starts
// from; made once per process.
struct ProcedurePlace {
  QTemporaryDir dir;
  QString templateFile;
  QString templateFingerprint;
  int seconds = 3;

  ProcedurePlace() {
    if (!dir.isValid())
      std::abort();
    bool set = false;
    const int asked = qEnvironmentVariableIntValue("PAVENO_FUZZ_RUN_SECONDS", &set);
    if (set && asked > 0)
      seconds = asked;
    const QString named = qEnvironmentVariable("PAVENO_FUZZ_TEMPLATE");
    if (!named.isEmpty()) {
      templateFile = dir.filePath(QStringLiteral("template.fdb"));
      if (!QFile::copy(named, templateFile))
        std::abort();
    } else {
      templateFile = dir.filePath(QStringLiteral("small.fdb"));
      TZqConnection::CreateDatabase(templateFile);
      TZqConnection conn;
      conn.Open(templateFile);
      zqRunSqlScript(conn, QString::fromUtf8(kSmallSchema), QStringLiteral("small.sql"), TZqScriptMode::CommitEach);
      conn.Close();
    }
    templateFingerprint = fingerprintOf(templateFile);
  }
};

// Cancels what the engine is doing on a connection once the run has taken its
// time, and again every little while after, until the run ends: a cancel that
// lands between two statements must not let the next one run for ever.
class RunLimit {
public:
  RunLimit(TZqConnection &conn, int seconds) {
    const QVariant h = conn.Db().driver()->handle();
    if (!h.isValid() || h.metaType() != QMetaType::fromType<isc_db_handle>())
      std::abort();
    m_handle = *static_cast<const isc_db_handle *>(h.constData());
    m_thread = std::thread([this, seconds] {
      std::unique_lock lock(m_mutex);
      if (m_cv.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_finished; }))
        return;
      // Some waits of the engine (a lock it waits for) do not see a cancel:
      // after a while the attachment itself is ended.
      for (int tries = 0;; ++tries) {
        ISC_STATUS_ARRAY status;
        fb_cancel_operation(status, &m_handle, tries < 10 ? fb_cancel_raise : fb_cancel_abort);
        if (m_cv.wait_for(lock, std::chrono::milliseconds(200), [this] { return m_finished; }))
          return;
      }
    });
  }
  ~RunLimit() {
    {
      std::lock_guard lock(m_mutex);
      m_finished = true;
    }
    m_cv.notify_one();
    m_thread.join();
  }
  RunLimit(const RunLimit &) = delete;
  RunLimit &operator=(const RunLimit &) = delete;

private:
  isc_db_handle m_handle = 0;
  std::mutex m_mutex;
  std::condition_variable m_cv;
  bool m_finished = false;
  std::thread m_thread;
};

} // namespace

void EnsureApplication() {
  if (QCoreApplication::instance())
    return;
  if (qgetenv("QT_QPA_PLATFORM").isEmpty())
    qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "zqfuzz";
  static char *argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

void DataPacket(const uint8_t *data, size_t size) {
  EnsureApplication();
  TZqClientDataSet ds;
  try {
    ds.LoadFromBytes(bytesOf(data, size), QStringLiteral("fuzz"));
  } catch (const EZqError &) {
    return;
  }
  for (ds.First(); !ds.Eof(); ds.Next())
    for (int i = 0; i < ds.FieldCount(); ++i)
      (void)ds.Fields(i)->DisplayText();
  for (auto format : {TZqClientDataSet::PacketFormat::Binary, TZqClientDataSet::PacketFormat::Xml}) {
    TZqClientDataSet back;
    try {
      back.LoadFromBytes(ds.SaveToBytes(format));
    } catch (const EZqError &) {
      // A packet we wrote ourselves must read back.
      __builtin_trap();
    }
    if (back.RecordCount() != ds.RecordCount())
      __builtin_trap();
  }
}

void DataSetFilter(const uint8_t *data, size_t size) {
  EnsureApplication();
  static const struct {
    const char *name;
    TZqFieldType type;
    int size;
  } fields[] = {{"ID", TZqFieldType::Integer, 0},
                {"NOME", TZqFieldType::String, 20},
                {"IMPORTO", TZqFieldType::Currency, 0},
                {"DATA", TZqFieldType::Date, 0},
                {"ORA", TZqFieldType::DateTime, 0},
                {"FLAG", TZqFieldType::Boolean, 0},
                {"PESO", TZqFieldType::Float, 0},
                {"GRANDE", TZqFieldType::LargeInt, 0},
                {"Nome con spazi", TZqFieldType::String, 10}};
  TZqClientDataSet ds;
  for (const auto &f : fields)
    ds.AddFieldDef(QString::fromLatin1(f.name), f.type, f.size);
  ds.CreateDataSet();
  for (int row = 0; row < 4; ++row) {
    ds.Append();
    for (const auto &f : fields) {
      const QVariant v = valueOf(f.type, row);
      if (f.type == TZqFieldType::String && v.isValid())
        ds.FieldByName(QString::fromLatin1(f.name))->SetValue(v.toString().left(f.size));
      else
        ds.FieldByName(QString::fromLatin1(f.name))->SetValue(v);
    }
    ds.Post();
  }
  // The first byte picks the options, the rest is the filter's text.
  const int options = size > 0 ? data[0] & 1 : 0;
  const QString text = size > 0 ? QString::fromUtf8(bytesOf(data + 1, size - 1)) : QString();
  ds.SetFilterOptions(options ? TZqClientDataSet::foCaseInsensitive : 0);
  try {
    ds.SetFilter(text);
    ds.SetFiltered(true);
  } catch (const EZqError &) {
    return;
  }
  int seen = 0;
  for (ds.First(); !ds.Eof(); ds.Next())
    ++seen;
  if (seen > 4)
    __builtin_trap();
}

void RptLayout(const uint8_t *data, size_t size) {
  EnsureApplication();
  TZqRptLayout layout;
  try {
    layout = TZqRptLayout::Parse(bytesOf(data, size), QStringLiteral("fuzz"));
  } catch (const EZqError &) {
    return;
  }
  TZqRptEngine engine(layout);
  std::vector<std::unique_ptr<AnyFieldSource>> sources;
  for (const QString &name : TZqRptEngine::DataSetNames(layout)) {
    sources.push_back(std::make_unique<AnyFieldSource>());
    engine.AddDataSource(name, sources.back().get());
  }
  TZqRptMemorySink sink;
  try {
    engine.Run(sink);
  } catch (const EZqError &) {
  }
  for (const TZqRptPage &page : sink.Pages())
    (void)page.Text();
}

void RptExpr(const uint8_t *data, size_t size) {
  AnyScope scope;
  std::shared_ptr<TZqRptExpr> expr;
  try {
    expr = TZqRptExpr::Compile(QString::fromUtf8(bytesOf(data, size)), &scope);
  } catch (const EZqError &) {
    return;
  }
  for (scope.row = 0; scope.row < 4; ++scope.row) {
    try {
      (void)expr->Evaluate(scope);
    } catch (const EZqError &) {
    }
  }
}

void SqlScript(const uint8_t *data, size_t size) {
  // Any characters at all, one byte each: the splitter sees every code below 256.
  const QString text = QString::fromLatin1(bytesOf(data, size));
  checkStatements(zqSplitSqlScript(text), text);
}

void Dpb(const uint8_t *data, size_t size) {
  const QByteArray bytes = bytesOf(data, size);
  const qsizetype zero = bytes.indexOf('\0');
  const QString user = QString::fromUtf8(zero < 0 ? bytes : bytes.left(zero));
  const QString password = zero < 0 ? QString() : QString::fromUtf8(bytes.mid(zero + 1));
  QByteArray dpb;
  try {
    dpb = zqDatabaseParameterBlock(user, password);
  } catch (const EZqWarning &) {
    return;
  }
  // Read back as the engine reads it: a version byte, then items of a tag, a
  // one-byte length and that many bytes; exactly the two given, nothing more.
  if (dpb.isEmpty() || quint8(dpb[0]) != isc_dpb_version1)
    std::abort();
  QList<QPair<int, QByteArray>> items;
  for (qsizetype i = 1; i < dpb.size();) {
    if (i + 2 > dpb.size())
      std::abort();
    const int tag = quint8(dpb[i]);
    const int length = quint8(dpb[i + 1]);
    if (i + 2 + length > dpb.size())
      std::abort();
    items.append({tag, dpb.mid(i + 2, length)});
    i += 2 + length;
  }
  if (items.size() != 2 || items[0].first != isc_dpb_user_name || items[0].second != user.toUtf8() ||
      items[1].first != isc_dpb_password || items[1].second != password.toUtf8())
    std::abort();
}

void Procedure(const uint8_t *data, size_t size) {
  // The bytes of a procedure file, decoded as the runner decodes them.
  QString text;
  try {
    text = zqDecodeSqlFile(bytesOf(data, size));
  } catch (const EZqException &) {
    return; // refused as no text: nothing to split
  }
  checkStatements(zqSplitSqlScript(text), text);
}

void ProcedureRun(const uint8_t *data, size_t size) {
  EnsureApplication();
  static ProcedurePlace place;
  const QString database = place.dir.filePath(QStringLiteral("run.fdb"));
  const QString procedure = place.dir.filePath(QStringLiteral("run.ufp"));
  QFile::remove(database);
  if (!QFile::copy(place.templateFile, database))
    std::abort();
  {
    QFile f(procedure);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytesOf(data, size)) != qint64(size))
      std::abort();
  }
  // A name without a folder that reaches the engine lands in the throwaway
  // folder, not beside the program.
  const QString before = QDir::currentPath();
  QDir::setCurrent(place.dir.path());
  bool applied = true;
  {
    TZqConnection conn;
    conn.Open(database);
    try {
      RunLimit limit(conn, place.seconds);
      zqRunSqlFile(conn, procedure, TZqScriptMode::SingleTransaction);
    } catch (const EZqException &) {
      applied = false;
    }
    conn.Close();
  }
  QDir::setCurrent(before);
  // Refused or stopped: not a row, not an object of the file may stay.
  if (!applied && fingerprintOf(database) != place.templateFingerprint)
    __builtin_trap();
  QFile::remove(database);
}

} // namespace zqfuzz

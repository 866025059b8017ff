#include "ZqDBLookupEdit.h"
#include "ZqClassRegistry.h"
#include "ZqDBGrid.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqImages.h"
#include "ZqQuery.h"
#include "ZqSearch.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QToolButton>
#include <memory>

namespace {
QString quoted(const QString &name) {
  return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}
} // namespace

TZqDBLookupEdit::TZqDBLookupEdit(QWidget *parent) : QWidget(parent) {
  m_edit = new QLineEdit(this);
  m_edit->setObjectName(QStringLiteral("edCodice"));
  m_edit->setMaximumWidth(120);
  m_button = new QToolButton(this);
  m_button->setObjectName(QStringLiteral("btRicerca"));
  m_button->setIcon(zqDefaultImage(QStringLiteral("RICERCA")));
  m_button->setToolTip(QStringLiteral("Ricerca (F8)"));
  m_button->setFocusPolicy(Qt::NoFocus);
  m_description = new QLabel(this);
  m_description->setObjectName(QStringLiteral("lbDescrizione"));
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(m_edit);
  row->addWidget(m_button);
  row->addWidget(m_description, 1);
  setFocusProxy(m_edit);
  m_edit->installEventFilter(this);
  connect(m_edit, &QLineEdit::textEdited, this, [this] { edited(); });
  connect(m_edit, &QLineEdit::editingFinished, this, [this] {
    if (m_pending && IsValueValid())
      UpdateRecord();
  });
  connect(m_button, &QToolButton::clicked, this, [this] { Search(); });
}

TZqDBLookupEdit::TZqDBLookupEdit(TZqDataSource *source, const QString &field, QWidget *parent)
    : TZqDBLookupEdit(parent) {
  SetDataField(field);
  SetDataSource(source);
}

TZqDBLookupEdit::~TZqDBLookupEdit() {
  DetachDataSource();
}

QString TZqDBLookupEdit::CurrentSearchSql() const {
  return OnGetSearchSql ? OnGetSearchSql() : SearchSQL;
}

void TZqDBLookupEdit::SetColumn(int index, const QString &caption, int width, bool indexed, bool visible,
                                const QString &orderField) {
  TfmZqSearch::Column c;
  c.caption = caption;
  c.width = width;
  c.indexed = indexed;
  c.visible = visible;
  c.orderField = orderField;
  c.set = true;
  m_columns.insert(index, c);
}

void TZqDBLookupEdit::SetReadOnly(bool readOnly) {
  m_readOnly = readOnly;
  m_edit->setReadOnly(readOnly);
  m_button->setEnabled(!readOnly);
}

void TZqDBLookupEdit::SetSearchIcon(const QIcon &icon) {
  m_button->setIcon(icon);
}

QString TZqDBLookupEdit::Description() const {
  return m_description->text();
}

QStringList TZqDBLookupEdit::columnNames(const QString &inner) const {
  if (m_namesSql != inner) {
    TZqQuery q(m_conn);
    q.SetSQL(QStringLiteral("SELECT FIRST 0 * FROM (%1) ZQL").arg(inner));
    q.Exec();
    const QSqlRecord rec = q.Raw().record();
    m_names.clear();
    for (int i = 0; i < rec.count(); ++i)
      m_names << rec.fieldName(i);
    m_namesSql = inner;
  }
  return m_names;
}

bool TZqDBLookupEdit::find(bool byCode, const QVariant &value, Row &row) const {
  QString inner = CurrentSearchSql();
  if (inner.trimmed().isEmpty())
    throw EZqError(QStringLiteral("Ricerca non impostata per il campo \"%1\"").arg(DataField()));
  static const QRegularExpression orderMarker(QStringLiteral("\\s*ORDER\\s+BY\\s+##ORDERBY##.*$"),
                                              QRegularExpression::CaseInsensitiveOption |
                                                  QRegularExpression::DotMatchesEverythingOption);
  inner.remove(orderMarker);
  inner.replace(QStringLiteral("##WHERE##"), QStringLiteral("1=1"));
  const QStringList names = columnNames(inner);
  if (names.isEmpty() || (byCode && (CodeColumn < 1 || CodeColumn >= names.size())))
    throw EZqError(QStringLiteral("La ricerca del campo \"%1\" non ha la colonna del codice").arg(DataField()));
  TZqQuery q(m_conn);
  // Two rows at most: a code that two rows share does not choose one of them.
  QString sql = QStringLiteral("SELECT FIRST 2 * FROM (%1) ZQL WHERE ").arg(inner);
  if (byCode)
    sql += QStringLiteral("UPPER(CAST(ZQL.%1 AS VARCHAR(255))) = :ZQVALORE").arg(quoted(names[CodeColumn]));
  else
    sql += QStringLiteral("ZQL.%1 = :ZQVALORE").arg(quoted(names[0]));
  q.SetSQL(sql);
  q.SetParam(QStringLiteral("ZQVALORE"), byCode ? QVariant(value.toString().trimmed().toUpper()) : value);
  q.Exec();
  if (!q.Next())
    return false;
  row.key = q.Value(0);
  row.code = CodeColumn > 0 && CodeColumn < names.size() ? shown(q.Value(CodeColumn)) : row.key.toString();
  QStringList parts;
  for (int c : DescriptionColumns)
    if (c > 0 && c < names.size() && c != CodeColumn)
      parts << shown(q.Value(c));
  parts.removeAll(QString());
  row.description = parts.join(QLatin1Char(' '));
  if (byCode && q.Next())
    throw EZqError(QStringLiteral("Il codice \"%1\" del campo \"%2\" non è univoco: sceglierlo dalla ricerca")
                       .arg(value.toString().trimmed(), DataField()));
  return true;
}

QString TZqDBLookupEdit::shown(const QVariant &value) {
  if (value.typeId() == QMetaType::QDate)
    return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
  if (value.typeId() == QMetaType::QDateTime)
    return value.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
  return value.toString().trimmed();
}

QString TZqDBLookupEdit::TextOf(const QVariant &key) const {
  if (!VarHasValue(key))
    return QString();
  try {
    Row row;
    if (!CurrentSearchSql().trimmed().isEmpty() && find(false, key, row))
      return row.description.isEmpty() ? row.code : row.description;
  } catch (const EZqException &) {
    // A look-up that cannot say leaves the key as it is.
  }
  return shown(key);
}

void zqShowLookupsInGrid(TZqDBGrid &grid, const QWidget &root) {
  if (!grid.DataSource())
    return;
  for (TZqDBLookupEdit *lookup : root.findChildren<TZqDBLookupEdit *>())
    if (lookup->DataSource() == grid.DataSource() && !lookup->DataField().isEmpty())
      grid.SetFieldText(lookup->DataField(), [edit = QPointer<TZqDBLookupEdit>(lookup)](const QVariant &key) {
        return edit ? edit->TextOf(key) : key.toString();
      });
}

QString TZqDBLookupEdit::invalidCode(const QString &code) const {
  return QStringLiteral("Codice \"%1\" inesistente per il campo \"%2\"").arg(code.trimmed(), FieldLabel());
}

void TZqDBLookupEdit::Refresh() {
  // A code being typed stays while its record is being edited.
  if (KeepsTypedText(m_refreshing, m_pending))
    return;
  TZqDataSource *src = DataSource();
  const QVariant key = src && src->Field(DataField()) ? src->Value(DataField()) : QVariant();
  QString code, description;
  if (VarHasValue(key)) {
    code = key.toString();
    try {
      Row row;
      if (find(false, key, row)) {
        code = row.code;
        description = row.description;
      }
    } catch (const EZqException &) {
      // Shown as its key: the search tells what is wrong when the user opens it.
    }
  }
  m_refreshing = true;
  m_edit->setText(code);
  // A code longer than its box shows its beginning, not its tail ("mpensi
  // accessori"), until the user goes into it.
  if (!m_edit->hasFocus())
    m_edit->setCursorPosition(0);
  m_description->setText(description);
  m_refreshing = false;
  setEnabled(src && src->Active());
}

void TZqDBLookupEdit::edited() {
  if (m_refreshing)
    return;
  if (m_readOnly || !BeginTyping(m_pending, m_refreshing))
    Refresh();
}

bool TZqDBLookupEdit::IsValueValid(QString *message) const {
  if (!m_pending || m_edit->text().trimmed().isEmpty())
    return true;
  QString why;
  bool ok = false;
  try {
    Row row;
    ok = find(true, m_edit->text(), row);
    if (!ok)
      why = invalidCode(m_edit->text());
  } catch (const EZqException &e) {
    why = e.message();
  }
  if (!ok && message)
    *message = why;
  return ok;
}

void TZqDBLookupEdit::UpdateRecord() {
  if (!m_pending)
    return;
  QVariant key;
  const QString text = m_edit->text();
  if (!text.trimmed().isEmpty()) {
    Row row;
    if (!find(true, text, row))
      throw EZqError(invalidCode(text));
    key = row.key;
  }
  m_pending = false;
  if (DataSource()->BeginWrite())
    DataSource()->SetValue(DataField(), key);
  Refresh();
}

bool TZqDBLookupEdit::Search() {
  if (m_readOnly || !CanWrite())
    return false;
  std::unique_ptr<TfmZqSearch> window;
  if (SearchClass.isEmpty()) {
    window = std::make_unique<TfmZqSearch>(this);
  } else {
    std::unique_ptr<QWidget> created(zqCreateByClassName(SearchClass, this));
    ZQ_ASSERT(created, QStringLiteral("Finestra di ricerca \"%1\" non registrata").arg(SearchClass));
    window.reset(qobject_cast<TfmZqSearch *>(created.get()));
    ZQ_ASSERT(window, QStringLiteral("\"%1\" non è una finestra di ricerca").arg(SearchClass));
    created.release();
  }
  window->SetConnection(m_conn);
  window->SetSQL(CurrentSearchSql());
  window->SetSearchWidth(SearchWidth);
  window->SetCurrentId(DataSource() ? DataSource()->Value(DataField()) : QVariant());
  for (auto it = m_columns.constBegin(); it != m_columns.constEnd(); ++it)
    window->SetColumn(it.key(), it->caption, it->width, it->indexed, it->visible, it->orderField);
  if (OnSearchPrepare)
    OnSearchPrepare(window.get());
  const bool chosen = window->Execute();
  const QVariant key = chosen ? window->Result() : QVariant();
  if (!VarHasValue(key) || !DataSource()->BeginWrite())
    return false;
  m_pending = false;
  DataSource()->SetValue(DataField(), key);
  Refresh();
  return true;
}

void TZqDBLookupEdit::TypeText(const QString &text) {
  m_edit->setFocus();
  m_edit->selectAll();
  m_edit->insert(text);
  if (!m_pending)
    edited();
}

bool TZqDBLookupEdit::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_edit && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
    auto *key = static_cast<QKeyEvent *>(event);
    if (event->type() == QEvent::KeyPress && key->key() == Qt::Key_F8) {
      Search();
      return true;
    }
    const auto &handler = event->type() == QEvent::KeyPress ? OnKeyPress : OnKeyRelease;
    if (handler && handler(key))
      return true;
  }
  return QWidget::eventFilter(watched, event);
}

#include "ZqDBCtrls.h"
#include "ZqApplication.h"
#include "ZqDataSet.h"
#include "ZqDateEdit.h"
#include "ZqDateText.h"
#include "ZqDisplayFormat.h"
#include "ZqEditLimit.h"
#include "ZqExceptions.h"
#include "ZqExitCheck.h"
#include "ZqQuery.h"
#include "ZqTextCheck.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLocale>
#include <QRegularExpression>
#include <typeinfo>

// ---- texts of values

QString zqFieldEditText(const TZqFieldDef &def, const QVariant &value) {
  if (!value.isValid() || value.isNull())
    return QString();
  switch (def.type) {
  case TZqFieldType::Currency: {
    // As typed: no grouping, the Italian comma, the decimals the value has (at least two).
    const Currency c = Currency::fromVariant(value);
    QString t = c.toString(4);
    while (t.endsWith(QLatin1Char('0')) && t.indexOf(QLatin1Char('.')) >= 0 &&
           t.size() - t.indexOf(QLatin1Char('.')) > 3)
      t.chop(1);
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
  }
  case TZqFieldType::Float:
    return QString::number(value.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
  case TZqFieldType::Date:
    return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
  case TZqFieldType::DateTime:
    return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
  case TZqFieldType::Boolean:
    return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
  default:
    return value.toString();
  }
}

bool zqParseFieldText(const TZqFieldDef &def, const QString &typed, QVariant &value) {
  const QString text = typed.trimmed();
  if (text.isEmpty()) {
    value = QVariant();
    return true;
  }
  bool ok = false;
  switch (def.type) {
  case TZqFieldType::Integer: {
    const int v = text.toInt(&ok);
    value = v;
    return ok;
  }
  case TZqFieldType::LargeInt: {
    const qlonglong v = text.toLongLong(&ok);
    value = v;
    return ok;
  }
  case TZqFieldType::Currency: {
    Currency c;
    if (!Currency::tryParse(text, c) || !zqAmountInEntryRange(c))
      return false;
    value = QVariant::fromValue(c);
    return true;
  }
  case TZqFieldType::Float: {
    QString t = text;
    t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    const double v = t.toDouble(&ok);
    value = v;
    return ok;
  }
  case TZqFieldType::Date:
  case TZqFieldType::DateTime: {
    // A date-time shows its time after the date; a date is typed whole.
    const qsizetype blank = def.type == TZqFieldType::DateTime ? text.indexOf(QLatin1Char(' ')) : -1;
    const QDate d = zqParseDate(blank < 0 ? text : text.left(blank));
    if (!d.isValid())
      return false;
    QTime t(0, 0);
    if (blank >= 0) {
      const QString time = text.mid(blank + 1).trimmed();
      t = QTime::fromString(time, QStringLiteral("hh:mm"));
      if (!t.isValid())
        t = QTime::fromString(time, QStringLiteral("hh:mm:ss"));
      if (!t.isValid())
        return false;
    }
    value = def.type == TZqFieldType::Date ? QVariant(d) : QVariant(QDateTime(d, t));
    return true;
  }
  case TZqFieldType::Boolean:
    if (text == QLatin1String("1") || text.compare(QLatin1String("si"), Qt::CaseInsensitive) == 0)
      value = true;
    else if (text == QLatin1String("0") || text.compare(QLatin1String("no"), Qt::CaseInsensitive) == 0)
      value = false;
    else
      return false;
    return true;
  case TZqFieldType::String:
    value = typed;
    return def.size <= 0 || typed.size() <= def.size;
  default:
    value = typed;
    return true;
  }
}

namespace {
QString invalidText(const QString &label) {
  return QStringLiteral("Valore non valido per il campo \"%1\"").arg(label);
}
// An amount field says what it takes.
QString invalidText(const TZqField *field, const QString &label) {
  if (!field || field->Def().type != TZqFieldType::Currency)
    return invalidText(label);
  return zqAmountRefusal(label);
}
} // namespace

// ---- edit

TZqDBEdit::TZqDBEdit(QWidget *parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textEdited, this, &TZqDBEdit::edited);
  connect(this, &QLineEdit::editingFinished, this, [this] {
    if (m_pending && IsValueValid())
      UpdateRecord();
  });
}

TZqDBEdit::TZqDBEdit(TZqDataSource *source, const QString &field, QWidget *parent) : TZqDBEdit(parent) {
  SetDataField(field);
  SetDataSource(source);
}

TZqDBEdit::~TZqDBEdit() {
  DetachDataSource();
}

void TZqDBEdit::Refresh() {
  // A text being typed stays while its record is being edited.
  if (KeepsTypedText(m_refreshing, m_pending))
    return;
  TZqDataSource *src = DataSource();
  TZqField *f = src ? src->Field(DataField()) : nullptr;
  m_refreshing = true;
  setText(f ? (hasFocus() ? zqFieldEditText(f->Def(), src->Value(DataField())) : src->DisplayText(DataField()))
            : QString());
  m_refreshing = false;
  setEnabled(src && src->Active());
}

void TZqDBEdit::edited(const QString &text) {
  if (m_refreshing)
    return;
  const int cursor = cursorPosition();
  if (!BeginTyping(m_pending, m_refreshing)) {
    Refresh();
    return;
  }
  if (this->text() != text) {
    setText(text);
    setCursorPosition(cursor);
  }
}

void TZqDBEdit::TypeText(const QString &text) {
  setFocus();
  selectAll();
  insert(text);
  if (!m_pending)
    edited(this->text());
}

bool TZqDBEdit::parse(const QString &text, QVariant &value) const {
  TZqField *f = DataSource() ? DataSource()->Field(DataField()) : nullptr;
  return f && zqParseFieldText(f->Def(), text, value);
}

QString TZqDBEdit::refusal() const {
  // The edit is one line: a text pasted into it with its line breaks is refused.
  if (const QString refused = zqControlCharacterRefusal(FieldLabel(), text(), true); !refused.isEmpty())
    return refused;
  // A text longer than its column is refused whole, never cut: a name pasted
  // into the edit would otherwise be stored shortened without a word. (The
  // edit takes what is typed or pasted; a limit that the form set stays.)
  TZqField *f = DataSource() ? DataSource()->Field(DataField()) : nullptr;
  const bool isText = f && f->DataType() == TZqFieldType::String;
  int limit = isText && f->Size() > 0 ? f->Size() : 0;
  // A form's own limit (zqSetEditLimit) is refused the same way.
  if (const int form = zqEditLimit(this); form > 0 && (limit == 0 || form < limit))
    limit = form;
  if (limit > 0 && text().size() > limit)
    return zqTooLongText(FieldLabel(), limit, isText);
  QVariant v;
  return parse(text(), v) ? QString() : invalidText(f, FieldLabel());
}

bool TZqDBEdit::IsValueValid(QString *message) const {
  if (!m_pending)
    return true;
  const QString refused = refusal();
  if (!refused.isEmpty() && message)
    *message = refused;
  return refused.isEmpty();
}

void TZqDBEdit::UpdateRecord() {
  if (!m_pending)
    return;
  if (const QString refused = refusal(); !refused.isEmpty())
    throw EZqError(refused);
  QVariant v;
  if (!parse(text(), v))
    throw EZqError(invalidText(DataSource() ? DataSource()->Field(DataField()) : nullptr, FieldLabel()));
  m_pending = false;
  if (!DataSource()->BeginWrite())
    return;
  try {
    DataSource()->SetValue(DataField(), v);
  } catch (const EZqError &e) {
    // The record refuses a value its field cannot hold (a number of sixteen
    // digits in a whole-number field): the office is told by the name it
    // reads beside the edit, with the text still there to be corrected.
    if (typeid(e) != typeid(EZqError) || !e.message().contains(QStringLiteral("non valido per il campo")))
      throw;
    m_pending = true;
    throw EZqError(invalidText(DataSource()->Field(DataField()), FieldLabel()));
  }
}

void TZqDBEdit::focusOutEvent(QFocusEvent *event) {
  QLineEdit::focusOutEvent(event);
  if (!m_pending) {
    Refresh();
    return;
  }
  // A date that does not exist (31/02) is refused when the office leaves its
  // edit, not only when the record is saved, long after: one box naming the
  // field, the focus back on it, the text kept to be corrected.
  if (!qobject_cast<const TZqDBDateEdit *>(this) || !TZqExitCheck::OfficeLeft(event->reason()) ||
      TZqExitCheck::Busy() || hasFocus() || !isVisible() || !isEnabled())
    return;
  QString message;
  if (!IsValueValid(&message))
    TZqExitCheck::Refuse(this, std::make_exception_ptr(EZqError(message)));
}

void TZqDBEdit::keyPressEvent(QKeyEvent *event) {
  // Escape drops what was typed.
  if (event->key() == Qt::Key_Escape && m_pending) {
    m_pending = false;
    Refresh();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

// ---- date edit

TZqDBDateEdit::TZqDBDateEdit(QWidget *parent) : TZqDBEdit(parent) {
  setPlaceholderText(QStringLiteral("gg/mm/aaaa"));
}

TZqDBDateEdit::TZqDBDateEdit(TZqDataSource *source, const QString &field, QWidget *parent) : TZqDBDateEdit(parent) {
  SetDataField(field);
  SetDataSource(source);
}

bool TZqDBDateEdit::parse(const QString &text, QVariant &value) const {
  TZqField *f = DataSource() ? DataSource()->Field(DataField()) : nullptr;
  if (!f)
    return false;
  TZqFieldDef def = f->Def();
  if (def.type != TZqFieldType::DateTime)
    def.type = TZqFieldType::Date;
  return zqParseFieldText(def, text, value);
}

void TZqDBDateEdit::keyPressEvent(QKeyEvent *event) {
  if (event->key() == Qt::Key_F8 && event->modifiers() == Qt::NoModifier) {
    ShowCalendar();
    return;
  }
  TZqDBEdit::keyPressEvent(event);
}

QCalendarWidget *TZqDBDateEdit::Calendar() const {
  return m_calendar && m_calendar->isVisible() ? m_calendar.data() : nullptr;
}

void TZqDBDateEdit::ShowCalendar() {
  if (isReadOnly() || !isEnabled())
    return;
  if (m_calendar)
    m_calendar->close();
  // The date shown, even one being typed; today when there is none.
  m_calendar = zqShowCalendarUnder(this, zqParseDate(text()));
  connect(m_calendar, &QCalendarWidget::activated, this, &TZqDBDateEdit::chooseDate);
  connect(m_calendar, &QCalendarWidget::clicked, this, &TZqDBDateEdit::chooseDate);
}

void TZqDBDateEdit::chooseDate(const QDate &date) {
  if (m_calendar)
    m_calendar->close();
  if (!date.isValid())
    return;
  // As if the date were typed and the edit left: the record gets it at once.
  TypeText(date.toString(QStringLiteral("dd/MM/yyyy")));
  try {
    if (Pending())
      UpdateRecord();
  } catch (...) {
    zqShowException(std::current_exception());
  }
}

// ---- check box

TZqDBCheckBox::TZqDBCheckBox(const QString &caption, QWidget *parent) : QCheckBox(caption, parent) {
  connect(this, &QCheckBox::clicked, this, [this](bool on) {
    if (m_readOnly || !CanWrite() || !DataSource()->BeginWrite()) {
      Refresh();
      return;
    }
    DataSource()->SetValue(DataField(), on ? ValueChecked : ValueUnchecked);
  });
}

TZqDBCheckBox::TZqDBCheckBox(const QString &caption, TZqDataSource *source, const QString &field, QWidget *parent)
    : TZqDBCheckBox(caption, parent) {
  SetDataField(field);
  SetDataSource(source);
}

TZqDBCheckBox::~TZqDBCheckBox() {
  DetachDataSource();
}

void TZqDBCheckBox::Refresh() {
  TZqDataSource *src = DataSource();
  const QVariant v = src ? src->Value(DataField()) : QVariant();
  const QSignalBlocker block(this);
  setChecked(v.isValid() && !v.isNull() && v.toString() == ValueChecked.toString());
  setEnabled(src && src->Active());
}

// ---- combo box

TZqDBComboBox::TZqDBComboBox(QWidget *parent) : QComboBox(parent) {
  connect(this, &QComboBox::activated, this, &TZqDBComboBox::Choose);
}

TZqDBComboBox::~TZqDBComboBox() {
  DetachDataSource();
}

void TZqDBComboBox::AddChoice(const QString &text, const QVariant &value) {
  addItem(text, value);
  Refresh();
}

void TZqDBComboBox::Choose(int index) {
  if (m_refreshing)
    return;
  if (!CanWrite() || !DataSource()->BeginWrite()) {
    Refresh();
    return;
  }
  setCurrentIndex(index);
  DataSource()->SetValue(DataField(), itemData(index));
}

void TZqDBComboBox::Refresh() {
  TZqDataSource *src = DataSource();
  const QVariant v = src ? src->Value(DataField()) : QVariant();
  int at = -1;
  for (int i = 0; i < count() && at < 0; ++i) {
    const QVariant d = itemData(i);
    if ((d.isNull() || !d.isValid()) ? (v.isNull() || !v.isValid()) : (v.isValid() && d.toString() == v.toString()))
      at = i;
  }
  m_refreshing = true;
  setCurrentIndex(at);
  m_refreshing = false;
  setEnabled(src && src->Active());
}

TZqDBLookupCombo::TZqDBLookupCombo(QWidget *parent) : TZqDBComboBox(parent) {}

void TZqDBLookupCombo::LoadList(const QString &sql, bool allowEmpty, TZqConnection *connection) {
  clear();
  if (allowEmpty)
    addItem(QString(), QVariant());
  TZqQuery q(connection);
  q.SetSQL(sql);
  q.Exec();
  while (q.Next())
    addItem(q.Value(1).toString(), q.Value(0));
  Refresh();
}

// ---- memo

TZqDBMemo::TZqDBMemo(QWidget *parent) : QPlainTextEdit(parent) {
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (m_refreshing)
      return;
    const QString typed = toPlainText();
    if (!BeginTyping(m_pending, m_refreshing, [this, &typed] {
          if (toPlainText() != typed)
            setPlainText(typed);
        }))
      Refresh();
  });
}

TZqDBMemo::~TZqDBMemo() {
  DetachDataSource();
}

void TZqDBMemo::Refresh() {
  if (KeepsTypedText(m_refreshing, m_pending))
    return;
  TZqDataSource *src = DataSource();
  m_refreshing = true;
  setPlainText(src ? src->Value(DataField()).toString() : QString());
  m_refreshing = false;
  setEnabled(src && src->Active());
}

void TZqDBMemo::UpdateRecord() {
  if (!m_pending)
    return;
  // Lines and tabs are a note's own; other control characters are refused.
  if (const QString refused = zqControlCharacterRefusal(FieldLabel(), toPlainText(), false); !refused.isEmpty())
    throw EZqError(refused);
  m_pending = false;
  if (DataSource()->BeginWrite())
    DataSource()->SetValue(DataField(), toPlainText());
}

void TZqDBMemo::focusOutEvent(QFocusEvent *event) {
  QPlainTextEdit::focusOutEvent(event);
  UpdateRecord();
}

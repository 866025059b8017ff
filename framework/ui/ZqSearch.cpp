#include "ZqSearch.h"
#include "ZqConnection.h"
#include "ZqDataSet.h"
#include "ZqDataSetModel.h"
#include "ZqFormBuilder.h"
#include "ZqQuery.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTimer>

namespace {
// The rows shown at most: enough to choose from; typing narrows them.
constexpr int kMaxRows = 1000;
} // namespace

TfmZqSearch::TfmZqSearch(QWidget *parent) : TfmZqOkCancDlg(parent), m_rows(new TZqClientDataSet(this)) {
  setObjectName(QStringLiteral("fmZqSearch"));
  setWindowTitle(QStringLiteral("Ricerca"));
  cbCampo = new QComboBox;
  cbCampo->setObjectName(QStringLiteral("cbCampo"));
  edValore = new QLineEdit;
  edValore->setObjectName(QStringLiteral("edValore"));
  grSearch = new QTableView;
  grSearch->setObjectName(QStringLiteral("grSearch"));
  grSearch->setSelectionBehavior(QAbstractItemView::SelectRows);
  grSearch->setSelectionMode(QAbstractItemView::SingleSelection);
  grSearch->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grSearch->verticalHeader()->hide();
  grSearch->setWordWrap(false);
  grSearch->horizontalHeader()->setStretchLastSection(true);
  grSearch->setModel(m_rows->Model());
  auto *label = new QLabel(QStringLiteral("Cerca per"));
  Form().Row({label, cbCampo, edValore});
  Form().Add(grSearch, 1);
  resize(600, 400);

  m_typing = new QTimer(this);
  m_typing->setSingleShot(true);
  m_typing->setInterval(250);
  connect(m_typing, &QTimer::timeout, this, [this] { Search(edValore->text()); });
  connect(edValore, &QLineEdit::textEdited, m_typing, qOverload<>(&QTimer::start));
  connect(cbCampo, &QComboBox::activated, this, [this](int i) { SetSearchColumn(cbCampo->itemData(i).toInt()); });
  connect(grSearch, &QAbstractItemView::doubleClicked, this, [this] {
    if (CanAccept())
      accept();
  });
  connect(grSearch->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
    const int f = m_rows->Model()->FieldOfColumn(section);
    if (f > 0)
      SetSearchColumn(f);
  });
}

TfmZqSearch::~TfmZqSearch() = default;

void TfmZqSearch::SetColumn(int index, const QString &caption, int width, bool indexed, bool visible,
                            const QString &orderField) {
  Column c;
  c.caption = caption;
  c.width = width;
  c.indexed = indexed;
  c.visible = visible;
  c.orderField = orderField;
  c.set = true;
  m_columns.insert(index, c);
}

void TfmZqSearch::SetSearchWidth(int width) {
  resize(width, height());
}

QString TfmZqSearch::columnName(int index) const {
  return m_names.value(index);
}

QStringList TfmZqSearch::DatePrefixes(const QString &typed) {
  // Day, month and year as the office types them: "12", "12/03", "1/3",
  // "12/03/2025". A part followed by "/" is whole; the last one may still
  // grow, so a single digit of a day or month stands both for itself padded
  // ("3" is March, "03") and for the start of two digits ("1" of 10-12).
  static const QRegularExpression date(QStringLiteral("^(\\d{1,2})(?:/(\\d{0,2})(?:/(\\d{0,4}))?)?$"));
  const QString text = typed.trimmed();
  const QRegularExpressionMatch m = date.match(text);
  if (!m.hasMatch())
    return {};
  const QStringList parts = text.split(QLatin1Char('/'));
  for (int i = 0; i + 1 < parts.size(); ++i)
    if (parts[i].isEmpty())
      return {};
  QString whole;
  for (int i = 0; i + 1 < parts.size(); ++i)
    whole += parts[i].rightJustified(2, QLatin1Char('0')) + QLatin1Char('/');
  const QString last = parts.last();
  if (parts.size() <= 2 && last.size() == 1)
    return {whole + QLatin1Char('0') + last, whole + last};
  return {whole + last};
}

QString TfmZqSearch::CaptionOfName(const QString &name) {
  // Longest endings first: "DESCL" before "DESC", "USERCODE" before "CODE".
  static const struct {
    const char *ending, *caption;
  } endings[] = {
      {"DESCRIZIONE_ESTESA", "Descrizione estesa"},
      {"COGNOMENOME", "Cognome e nome"},
      {"DESCRIZIONE", "Descrizione"},
      {"DESTINAZIONE", "Destinazione"},
      {"DATAPARTENZA", "Partenza"},
      {"SCAGLIONEDA", "Da"},
      {"SCAGLIONEA", "A"},
      {"DETRAZIONE", "Detrazione"},
      {"PROVINCIA", "Provincia"},
      {"ISTITUTO", "Istituto"},
      {"USERCODE", "Codice"},
      {"NUMFIGLI", "Figli"},
      {"CODMECC", "Codice meccanografico"},
      {"CODICE", "Codice"},
      {"COMUNE", "Comune"},
      {"NUMERO", "Numero"},
      {"ORDINE", "Ordine"},
      {"DENOM", "Denominazione"},
      {"SIGLA", "Sigla"},
      {"LDESC", "Descrizione estesa"},
      {"DESCL", "Descrizione estesa"},
      {"SDESC", "Descrizione"},
      {"DESCS", "Descrizione"},
      {"DESC", "Descrizione"},
      {"CODE", "Codice"},
      {"COD", "Codice"},
      {"ABI", "ABI"},
  };
  const QString upper = name.trimmed().toUpper();
  for (const auto &e : endings)
    if (upper.endsWith(QLatin1String(e.ending)))
      return QString::fromUtf8(e.caption);
  // A plain word ("IMPORTO", "TIPO"): written as a word.
  QString word = upper.toLower().replace(QLatin1Char('_'), QLatin1Char(' '));
  if (!word.isEmpty())
    word[0] = word[0].toUpper();
  return word;
}

QString TfmZqSearch::BuildSql(int values) const {
  QString text = m_sql;
  static const QRegularExpression orderMarker(QStringLiteral("\\s*ORDER\\s+BY\\s+##ORDERBY##.*$"),
                                              QRegularExpression::CaseInsensitiveOption |
                                                  QRegularExpression::DotMatchesEverythingOption);
  text.remove(orderMarker);
  text.replace(QStringLiteral("##ORDERBY##"), QStringLiteral("1"));
  text.replace(QStringLiteral("##WHERE##"), QStringLiteral("1=1"));
  auto quoted = [](const QString &name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
  };
  QString out = QStringLiteral("SELECT FIRST %1 * FROM (%2) ZQS").arg(kMaxRows).arg(text);
  const QString search = columnName(m_searchColumn);
  if (values > 0 && !search.isEmpty()) {
    const QString column = QStringLiteral("ZQS.") + quoted(search);
    // A date is searched as it is shown, dd/mm/yyyy, not in the engine's
    // own text of it.
    const QString shown = m_dateColumns.contains(search)
                              ? QStringLiteral("LPAD(CAST(EXTRACT(DAY FROM %1) AS VARCHAR(2)), 2, '0') || '/' || "
                                               "LPAD(CAST(EXTRACT(MONTH FROM %1) AS VARCHAR(2)), 2, '0') || '/' || "
                                               "CAST(EXTRACT(YEAR FROM %1) AS VARCHAR(4))")
                                    .arg(column)
                              : QStringLiteral("UPPER(CAST(%1 AS VARCHAR(255)))").arg(column);
    QStringList any;
    for (int i = 0; i < values; ++i)
      any << QStringLiteral("%1 STARTING WITH :ZQVALORE%2").arg(shown, i == 0 ? QString() : QString::number(i + 1));
    out += QStringLiteral(" WHERE (%1)").arg(any.join(QStringLiteral(" OR ")));
  }
  QString order = m_columns.value(m_searchColumn).orderField;
  if (order.isEmpty())
    order = search;
  if (!order.isEmpty())
    out += QStringLiteral(" ORDER BY ZQS.%1").arg(quoted(order));
  return out;
}

void TfmZqSearch::load(const QString &value) {
  QStringList values;
  if (!value.trimmed().isEmpty() && !m_names.isEmpty()) {
    values = m_dateColumns.contains(columnName(m_searchColumn)) ? DatePrefixes(value) : QStringList();
    if (values.isEmpty())
      values << value.trimmed().toUpper();
  }
  TZqQuery q(m_conn);
  q.SetSQL(BuildSql(int(values.size())));
  for (int i = 0; i < values.size(); ++i)
    q.SetParam(i == 0 ? QStringLiteral("ZQVALORE") : QStringLiteral("ZQVALORE%1").arg(i + 1), values[i]);
  m_rows->Close();
  m_rows->ClearFieldDefs();
  q.OpenInto(*m_rows);
  if (m_names.isEmpty()) {
    m_dateColumns.clear();
    for (int i = 0; i < m_rows->FieldCount(); ++i) {
      TZqField *field = m_rows->Fields(i);
      m_names << field->FieldName();
      const TZqFieldType type = field->Def().type;
      if (type == TZqFieldType::Date || type == TZqFieldType::DateTime)
        m_dateColumns << field->FieldName();
    }
  }
  applyColumns();
  m_rows->First();
  SelectRow(m_rows->IsEmpty() ? -1 : 0);
}

void TfmZqSearch::applyColumns() {
  bool anySet = false;
  for (const Column &c : std::as_const(m_columns))
    anySet = anySet || c.set;
  for (int i = 0; i < m_rows->FieldCount(); ++i) {
    TZqFieldDef &def = m_rows->Fields(i)->Def();
    const Column c = m_columns.value(i);
    // The key is not shown; once columns are set up only they show, otherwise
    // every column shows with its name.
    def.visible = i > 0 && (c.set ? c.visible : !anySet);
    def.displayLabel = c.set && !c.caption.isEmpty() ? c.caption : CaptionOfName(def.name);
    if (c.width > 0)
      def.displayWidth = c.width;
  }
  emit m_rows->dataChanged();
  for (int col = 0; col < m_rows->Model()->columnCount(); ++col) {
    const int f = m_rows->Model()->FieldOfColumn(col);
    // The width asked for, never so narrow that the caption is cut.
    if (f >= 0 && m_rows->Fields(f)->Def().displayWidth > 0)
      grSearch->setColumnWidth(
          col, qMax(m_rows->Fields(f)->Def().displayWidth, grSearch->horizontalHeader()->sectionSizeHint(col)));
  }
  // The columns the user can search on.
  const QSignalBlocker block(cbCampo);
  cbCampo->clear();
  for (int i = 1; i < m_rows->FieldCount(); ++i) {
    const Column c = m_columns.value(i);
    if (c.set ? (c.indexed && c.visible) : !anySet)
      cbCampo->addItem(m_rows->Fields(i)->Def().displayLabel, i);
  }
  const int at = cbCampo->findData(m_searchColumn);
  cbCampo->setCurrentIndex(at);
}

void TfmZqSearch::Open() {
  if (m_searchColumn < 1 || (m_columns.value(m_searchColumn).set && !m_columns.value(m_searchColumn).indexed)) {
    for (auto it = m_columns.constBegin(); it != m_columns.constEnd(); ++it)
      if (it.key() > 0 && it->indexed && it->visible) {
        m_searchColumn = it.key();
        break;
      }
  }
  m_names.clear();
  load(QString());
  m_opened = true;
  if (m_currentId.isValid() && !m_currentId.isNull() && m_rows->FieldCount() > 0 &&
      m_rows->Locate(m_rows->Fields(0)->FieldName(), m_currentId))
    SelectRow(m_rows->RecNo() - 1);
}

void TfmZqSearch::Search(const QString &value) {
  if (!m_opened)
    Open();
  if (edValore->text() != value)
    edValore->setText(value);
  load(value);
}

QString TfmZqSearch::SearchText() const {
  return edValore->text();
}

void TfmZqSearch::SetSearchColumn(int index) {
  m_searchColumn = index;
  if (m_opened)
    load(edValore->text());
}

void TfmZqSearch::SelectRow(int row) {
  if (row < 0 || row >= m_rows->RecordCount()) {
    grSearch->clearSelection();
    return;
  }
  m_rows->SetRecNo(row + 1);
  grSearch->setCurrentIndex(m_rows->Model()->index(row, 0));
}

bool TfmZqSearch::CanAccept() {
  const QModelIndex cur = grSearch->currentIndex();
  if (!cur.isValid() || m_rows->IsEmpty() || m_rows->FieldCount() == 0)
    return false;
  m_rows->SetRecNo(cur.row() + 1);
  m_result = m_rows->Fields(0)->Value();
  return true;
}

void TfmZqSearch::showEvent(QShowEvent *event) {
  TfmZqOkCancDlg::showEvent(event);
  if (!m_opened)
    Open();
  edValore->setFocus();
}

bool TfmZqSearch::Execute() {
  m_result = QVariant();
  m_opened = false; // a window kept for several searches reads its rows again
  return exec() == QDialog::Accepted;
}

#include "MevRLog.h"
#include "ZqDataSet.h"
#include "ZqDataSetModel.h"
#include "ZqFormBuilder.h"
#include "ZqQuery.h"
#include "ZqSQLConnection.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>

namespace {
struct Column {
  const char *field;
  const char *caption;
  int width;
};
// Shown columns; the others of the statement stay hidden.
const Column kColumns[] = {
    {"SYLOGUSRLOGIN", "Utente", 0},
    {"DYLOGDATAORA", "Data Registrazione", 110},
    {"SYLOGACTCOD", "Codice Log", 0},
    {"SYLOGDESC", "Descrizione Log", 524},
};
} // namespace

TfrMevLog::TfrMevLog(QWidget *parent) : QWidget(parent), xqcMain(new TZqClientDataSet(this)) {
  setObjectName(QStringLiteral("frMevLog"));
  grMain = new QTableView;
  grMain->setSelectionBehavior(QAbstractItemView::SelectRows);
  grMain->setSelectionMode(QAbstractItemView::SingleSelection);
  grMain->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grMain->verticalHeader()->hide();
  pcDettaglio = new QTabWidget;
  xdmNotelog = new QPlainTextEdit;
  xdmNotelog->setObjectName(QStringLiteral("xdmNotelog"));
  // The detail is read, never touched.
  xdmNotelog->setReadOnly(true);
  xdmNotelog->setTextInteractionFlags(Qt::NoTextInteraction);
  xdmNotelog->setAcceptDrops(false);
  xdmNotelog->setContextMenuPolicy(Qt::NoContextMenu);
  pcDettaglio->addTab(xdmNotelog, QStringLiteral("Note Log"));
  TZqFormBuilder b(this);
  b.Add(grMain, 3).Add(pcDettaglio, 1);
}

TfrMevLog::~TfrMevLog() {
  Close();
}

void TfrMevLog::Open(const QString &appCode) {
  Close();
  xqcMain->ClearFieldDefs();
  TZqQuery q;
  q.SetSQL(QStringLiteral(
      "SELECT L.IYLOGID, L.SYLOGUSRLOGIN, L.DYLOGDATAORA, L.SYLOGACTCOD, L.SYLOGDESC, L.SYLOGAPPCOD, L.SYLOGAPPDESC, "
      "B.BYLOGBLOB FROM TYLOG L LEFT JOIN TYLOGBLOB B ON B.IYLOGID = L.IYLOGID "
      "WHERE L.SYLOGAPPCOD = UPPER(:SYLOGAPPCOD) ORDER BY L.DYLOGDATAORA DESC, L.IYLOGID DESC"));
  q.SetParam(QStringLiteral("SYLOGAPPCOD"), appCode.isEmpty() ? TZqSQLConnection::GlobalCodAppl() : appCode);
  q.OpenInto(*xqcMain);
  for (int i = 0; i < xqcMain->FieldCount(); ++i) {
    TZqField *f = xqcMain->Fields(i);
    f->Def().visible = false;
    for (const Column &c : kColumns)
      if (f->FieldName().compare(QLatin1String(c.field), Qt::CaseInsensitive) == 0) {
        f->Def().visible = true;
        f->Def().displayLabel = QString::fromUtf8(c.caption);
        if (c.width)
          f->Def().displayWidth = c.width;
      }
  }
  // The model shows the visible fields only.
  TZqDataSetModel *model = xqcMain->Model();
  grMain->setModel(model);
  for (int i = 0; i < xqcMain->FieldCount(); ++i) {
    const int column = model->ColumnOfField(i);
    // The width asked for, or more when the caption or a value needs it:
    // neither the caption nor the date and time of a row is cut.
    if (column >= 0 && xqcMain->Fields(i)->Def().displayWidth)
      grMain->setColumnWidth(
          column, std::max({xqcMain->Fields(i)->Def().displayWidth, grMain->horizontalHeader()->sectionSizeHint(column),
                            static_cast<QAbstractItemView *>(grMain)->sizeHintForColumn(column)}));
  }
  connect(grMain->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &cur) {
    if (cur.isValid())
      xqcMain->SetRecNo(cur.row() + 1);
    showDetail();
  });
  xqcMain->First();
  if (!xqcMain->IsEmpty())
    SelectRow(0);
  showDetail();
}

void TfrMevLog::Close() {
  if (xqcMain->Active())
    xqcMain->Close();
  xdmNotelog->clear();
}

void TfrMevLog::SelectRow(int row) {
  if (!grMain->model() || row < 0 || row >= grMain->model()->rowCount())
    return;
  grMain->setCurrentIndex(grMain->model()->index(row, 0));
  xqcMain->SetRecNo(row + 1);
  showDetail();
}

QString TfrMevLog::NoteText() const {
  return xdmNotelog->toPlainText();
}

void TfrMevLog::showDetail() {
  TZqField *f = xqcMain->Active() && !xqcMain->IsEmpty() ? xqcMain->FindField(QStringLiteral("BYLOGBLOB")) : nullptr;
  if (!f)
    xdmNotelog->clear();
  else
    xdmNotelog->setPlainText(f->DataType() == TZqFieldType::Blob ? QString::fromUtf8(f->AsBlob()) : f->AsString());
}

#include "ZqFrameDBRWGrid.h"
#include "ZqDBGrid.h"
#include "ZqDataSet.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqFocus.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqTransaction.h"

#include <QAction>

#include <QTabWidget>
#include <QVBoxLayout>

TfrZqDBRWGrid::TfrZqDBRWGrid(QWidget *parent) : TfrZqDB(parent) {
  pcMain = new QTabWidget(Body());
  pcMain->setObjectName(QStringLiteral("pcMain"));
  tsGrid = new QWidget;
  tsGrid->setObjectName(QStringLiteral("tsGrid"));
  tsDetail = new QWidget;
  tsDetail->setObjectName(QStringLiteral("tsDetail"));
  auto *gl = new QVBoxLayout(tsGrid);
  gl->setContentsMargins(0, 0, 0, 0);
  grDati = new TZqDBGrid(xdsMain, tsGrid);
  grDati->setObjectName(QStringLiteral("grDati"));
  grDati->SetReadOnly(true);
  gl->addWidget(grDati);
  new QVBoxLayout(tsDetail);
  pcMain->addTab(tsGrid, QStringLiteral("Elenco"));
  pcMain->addTab(tsDetail, QStringLiteral("Dettaglio"));
  BodyLayout()->addWidget(pcMain);
  connect(pcMain, &QTabWidget::currentChanged, this, [this](int index) {
    if (pcMain->widget(index) == tsDetail)
      DetailShown();
  });
  // A double click on a record opens its detail.
  connect(grDati, &QAbstractItemView::doubleClicked, this, [this] { ShowDetail(); });
  // A new record is typed on the detail, unless the grid takes the typing.
  zqFocusNewRecords(xdsMain, pcMain, tsDetail, [this] { return grDati->ReadOnly(); });
}

TfrZqDBRWGrid::~TfrZqDBRWGrid() {
  disconnect(pcMain, nullptr, this, nullptr);
}

void TfrZqDBRWGrid::ShowDetail() {
  pcMain->setCurrentWidget(tsDetail);
}
void TfrZqDBRWGrid::ShowGrid() {
  pcMain->setCurrentWidget(tsGrid);
}

QWidget *TfrZqDBRWGrid::InitLastFocusedVar() {
  return nullptr;
}

void TfrZqDBRWGrid::FrameEnter() {
  if (QWidget *w = InitLastFocusedVar(); w && w->isVisible() && w->isEnabled() && !w->hasFocus())
    w->setFocus();
}

void TfrZqDBRWGrid::AddTrashActions() {
  AddAction(QStringLiteral("acTrash"), QStringLiteral("Cestina"), QStringLiteral("Cestina elemento"), QKeySequence(),
            [this] { Trash(); });
  AddAction(QStringLiteral("acDisable"), QStringLiteral("Storicizza"), QStringLiteral("Storicizza elemento"),
            QKeySequence(), [this] { Disable(); });
  UpdateActions();
}

namespace {

// Marks the current record of the frame's dataset through `column` set to
// `value`, with the events around it, in one transaction.
bool markRecord(TfrZqDBRWGrid &frame, const QString &column, const QString &value,
                const std::function<void(TfrZqDBRWGrid &)> &before, const std::function<void(TfrZqDBRWGrid &)> &after) {
  TZqClientDataSet *ds = frame.DataSource()->DataSet();
  if (!ds || !ds->Active() || ds->IsEmpty() || frame.DataSource()->IsEditing())
    return false;
  ZQ_ASSERT(!frame.TrashTable.isEmpty() && !frame.TrashKeyField.isEmpty(), QStringLiteral("Tabella non indicata"));
  const QVariant key = ds->FieldByName(frame.TrashKeyField)->Value();
  try {
    TZqTransaction tr;
    tr.Start();
    if (before)
      before(frame);
    TZqQuery q;
    q.SetSQL(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4 = :ID")
                 .arg(frame.TrashTable, column, value, frame.TrashKeyField));
    q.SetParam(QStringLiteral("ID"), key);
    q.Exec();
    if (after)
      after(frame);
    tr.Commit();
  } catch (const EZqAbort &) {
    return false;
  }
  if (auto *qc = qobject_cast<TZqQueryCollection *>(ds))
    qc->Refresh();
  return true;
}

} // namespace

bool TfrZqDBRWGrid::Trash() {
  return markRecord(*this, QStringLiteral("DDELETE"), QStringLiteral("CURRENT_TIMESTAMP"), BeforeTrash, AfterTrash);
}

bool TfrZqDBRWGrid::Disable() {
  return markRecord(*this, QStringLiteral("DEND"), QStringLiteral("CURRENT_DATE"), BeforeDisable, AfterDisable);
}

void TfrZqDBRWGrid::UpdateActions() {
  TfrZqDB::UpdateActions();
  TZqClientDataSet *ds = xdsMain->DataSet();
  const bool can = ds && ds->Active() && !ds->IsEmpty() && !xdsMain->IsEditing() && !xdsMain->ReadOnly;
  for (const char *name : {"acTrash", "acDisable"})
    if (QAction *a = Action(QString::fromLatin1(name)))
      a->setEnabled(can && !a->property("zqLocked").toBool());
}

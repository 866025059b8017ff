#include "zunFRegsPre96.h"
#include "ZqApplication.h"
#include "ZqClassRegistry.h"
#include "ZqDBGrid.h"
#include "ZqDataSetModel.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqQueryCollection.h"
#include "ZqTickDelegate.h"
#include "ZunUUtil.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>

using namespace Qt::StringLiterals;

TfrZuNRegsPre96::TfrZuNRegsPre96(QWidget *parent) : TfrZunDBES(parent) {
  setObjectName(u"frZuNRegsPre96"_s);
  for (const char *name : {"acInsert", "acDelete"})
    if (QAction *a = Action(QString::fromLatin1(name)))
      a->setVisible(false);
  grDati = new TZqDBGrid(MainSource(), Body());
  grDati->setObjectName(u"grDati"_s);
  grDati->SetReadOnly(true);
  BodyLayout()->addWidget(grDati);
  // "Valido" reads as a tick; the frame turns it (double click, space bar).
  grDati->SetFieldDelegate(u"LVARMPRE96"_s, new TZqTickDelegate(grDati, false));
  grDati->installEventFilter(this);
  grDati->viewport()->installEventFilter(this);
  // Rows are the registered variations: none is added or removed here.
  xqcMain->BeforeInsert = [](TZqClientDataSet &) { zqAbort(); };
  xqcMain->BeforeDelete = [](TZqClientDataSet &) { zqAbort(); };
}

TfrZuNRegsPre96::~TfrZuNRegsPre96() {
  // No event of the grid reaches this frame once it is going.
  grDati->viewport()->removeEventFilter(this);
  grDati->removeEventFilter(this);
  xqcMain->BeforeInsert = nullptr;
  xqcMain->BeforeDelete = nullptr;
}

void TfrZuNRegsPre96::OpenMain(const QString &keyField, const QVariant &key, bool force) {
  if (!xqcMain->Active()) {
    TZunUtil::LoadQueryCollection(u"QRY_REGS_VARM_PRE96"_s, *xqcMain);
    xqcMain->SetParam(u"IRICEID"_s, 2);
  }
  xqcMain->Close();
  xqcMain->SetParam(keyField, key);
  xqcMain->Open();
  Q_UNUSED(force);
  const struct {
    const char *field, *caption, *format;
  } cols[] = {{"SCOTSDESC", "Compenso", ""},
              {"SMESSDESC", "Mese", ""},
              {"PROGETTO", "Progetto", ""},
              {"SRIRPLDESC", "Tipo IRPEF", ""},
              {"FVARRIMPONIBILE", "Imponibile", "#,##0.00"},
              {"LVARMPRE96", "Valido", ""}};
  for (int i = 0; i < xqcMain->FieldCount(); ++i) {
    TZqFieldDef &def = xqcMain->Fields(i)->Def();
    def.visible = false;
    def.required = false;
    def.readOnly = def.name != u"LVARMPRE96"_s;
  }
  for (const auto &c : cols) {
    TZqFieldDef &def = xqcMain->FieldByName(QString::fromLatin1(c.field))->Def();
    def.visible = true;
    def.displayLabel = QString::fromLatin1(c.caption);
    def.displayFormat = QString::fromLatin1(c.format);
  }
  grDati->SetFixedColumns(5);
  emit xqcMain->dataChanged();
  grDati->Refresh();
}

void TfrZuNRegsPre96::Commuta(const QString &field) {
  if (!field.startsWith(u'L') || !xqcMain->Active() || xqcMain->IsEmpty())
    return;
  if (xqcMain->State() == TZqDataSetState::Browse)
    xqcMain->Edit();
  TZqField *f = xqcMain->FieldByName(field);
  f->SetAsInteger(f->AsInteger() == 0 ? 1 : 0);
  // Written at once.
  xqcMain->Post();
}

bool TfrZuNRegsPre96::eventFilter(QObject *watched, QEvent *event) {
  if (watched != grDati && watched != grDati->viewport())
    return TfrZunDBES::eventFilter(watched, event);
  const QModelIndex cur = grDati->currentIndex();
  auto campoDi = [this](const QModelIndex &index) {
    auto *model = qobject_cast<TZqDataSetModel *>(grDati->model());
    const int field = model && index.isValid() ? model->FieldOfColumn(index.column()) : -1;
    return field >= 0 ? xqcMain->Fields(field)->FieldName() : QString();
  };
  if (event->type() == QEvent::MouseButtonDblClick) {
    auto *me = static_cast<QMouseEvent *>(event);
    const QModelIndex at = grDati->indexAt(me->position().toPoint());
    const QString f = campoDi(at.isValid() ? at : cur);
    try {
      Commuta(f);
    } catch (...) {
      zqShowException(std::current_exception());
    }
    return true;
  }
  if (event->type() == QEvent::KeyPress) {
    auto *ke = static_cast<QKeyEvent *>(event);
    const QString f = campoDi(cur);
    if (!f.startsWith(u'L'))
      return TfrZunDBES::eventFilter(watched, event);
    if (ke->key() == Qt::Key_Space) {
      try {
        Commuta(f);
      } catch (...) {
        zqShowException(std::current_exception());
      }
      return true;
    }
    // Other keys on the flag change nothing.
    const bool move = ke->key() == Qt::Key_Up || ke->key() == Qt::Key_Down || ke->key() == Qt::Key_Left ||
                      ke->key() == Qt::Key_Right || ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab;
    return !move;
  }
  return TfrZunDBES::eventFilter(watched, event);
}

TfmzunRegsPre96::TfmzunRegsPre96(QWidget *parent) : TfmzunDipBase(parent) {
  setObjectName(u"fmzunRegsPre96"_s);
  setWindowTitle(u"Imponibili INPDAP e FC"_s);
  resize(760, 480);
  frZuNRegsPre96 = new TfrZuNRegsPre96(paClient);
  paClient->layout()->addWidget(frZuNRegsPre96);
  laNota = new QLabel(u"Liquidazione da considerare ai fini INPDAP e FC (Pre96, CUD sez. INPDAP, DMA) \r\nanche se "
                      "non sono state effettuate le relative ritenute.  "_s,
                      paClient);
  laNota->setObjectName(u"laNota"_s);
  paClient->layout()->addWidget(laNota);
}

void TfmzunRegsPre96::Register() {
  zqRegisterClass(u"TfmzunRegsPre96"_s, [](QWidget *p) { return new TfmzunRegsPre96(p); });
}

void TfmzunRegsPre96::showEvent(QShowEvent *event) {
  TfmzunDipBase::showEvent(event);
  try {
    ShowDipendente();
    frZuNRegsPre96->OpenMain(u"IACOMID"_s, IACOMID, false);
  } catch (...) {
    zqShowException(std::current_exception());
  }
}

void TfmzunRegsPre96::closeEvent(QCloseEvent *event) {
  TfmzunDipBase::closeEvent(event);
  if (event->isAccepted())
    frZuNRegsPre96->CloseMain();
}

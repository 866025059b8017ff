#include "zunRAstiDip.h"
#include "MevCExcept.h"
#include "ZqDBGrid.h"
#include "ZqDataSetModel.h"
#include "ZqDataSource.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "zunRBandiera.h"
#include "zunUProgramma.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The hours cells: shown as hours and minutes, typed the same way; a text
// that is not hours leaves the cell as it was.
class OreDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QString displayText(const QVariant &value, const QLocale &) const override {
    return TfrZunAstiDip::FormatOre(value.toInt());
  }
  void setEditorData(QWidget *editor, const QModelIndex &index) const override {
    if (auto *e = qobject_cast<QLineEdit *>(editor))
      e->setText(TfrZunAstiDip::FormatOre(index.data(Qt::EditRole).toInt()));
  }
  void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override {
    auto *e = qobject_cast<QLineEdit *>(editor);
    if (!e)
      return;
    int minutes = 0;
    if (TfrZunAstiDip::ParseOre(e->text(), minutes))
      model->setData(index, minutes, Qt::EditRole);
  }
};

bool isFlag(const QString &field) {
  return field.startsWith(u'L');
}

} // namespace

TfrZunAstiDip::TfrZunAstiDip(QWidget *parent) : TfrZunDBES(parent) {
  setObjectName(u"TfrZunAstiDip"_s);
  SetDeferApply(true);
  chHelp = new QCheckBox(u"Help CCNL"_s, Body());
  chHelp->setObjectName(u"chHelp"_s);
  chHelp->setChecked(true);
  BodyLayout()->addWidget(chHelp);
  grDati = new TZqDBGrid(dsMain, Body());
  grDati->setObjectName(u"grDati"_s);
  BodyLayout()->addWidget(grDati);
  xqcColonne = new TZqClientDataSet(this);
  for (const char *name : {"acInsert", "acDelete"})
    if (QAction *a = Action(QString::fromLatin1(name)))
      a->setVisible(false);
  acDuplica->setVisible(true);
  // Months are the rows: none is added or removed.
  xqcMain->BeforeInsert = [](TZqClientDataSet &) { zqAbort(); };
  xqcMain->BeforeDelete = [](TZqClientDataSet &) { zqAbort(); };
  xqcMain->AfterPost = [this](TZqClientDataSet &) { writeRow(); };
  xqcMain->AfterScroll = [this](TZqClientDataSet &) {
    if (!m_campo.isEmpty())
      ApplyHelpCCNL();
  };
  connect(grDati, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
    if (index.isValid())
      ToggleFlag();
  });
  grDati->installEventFilter(this);
}

TfrZunAstiDip::~TfrZunAstiDip() {
  xqcMain->AfterScroll = nullptr;
  xqcMain->AfterPost = nullptr;
}

bool TfrZunAstiDip::eventFilter(QObject *watched, QEvent *event) {
  if (watched == grDati && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space && isFlag(m_campo)) {
    ToggleFlag();
    return true;
  }
  return TfrZunDBES::eventFilter(watched, event);
}

void TfrZunAstiDip::ToggleFlag() {
  if (!isFlag(m_campo) || !xqcMain->Active() || xqcMain->IsEmpty())
    return;
  xqcMain->Edit();
  TZqField *fld = xqcMain->FieldByName(m_campo);
  fld->SetAsInteger(fld->AsInteger() == 1 ? 0 : 1);
}

bool TfrZunAstiDip::ParseOre(const QString &text, int &minutes) {
  static const QRegularExpression re(u"^\\s*(\\d{1,2})(?::(\\d{2}))?\\s*$"_s);
  const QString t = text.trimmed();
  if (t.isEmpty()) {
    minutes = 0;
    return true;
  }
  const QRegularExpressionMatch m = re.match(t);
  if (!m.hasMatch())
    return false;
  const int h = m.captured(1).toInt();
  const int mm = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
  if (mm >= 60)
    return false;
  minutes = h * 60 + mm;
  return true;
}

QString TfrZunAstiDip::FormatOre(int minutes) {
  if (minutes <= 0)
    return QString();
  QString out = QString::number(minutes / 60).rightJustified(2, u'0');
  if (minutes % 60)
    out += u':' + QString::number(minutes % 60).rightJustified(2, u'0');
  return out;
}

void TfrZunAstiDip::OpenMain(const QString &keyField, const QVariant &key, bool force) {
  Q_UNUSED(keyField);
  if (xqcMain->Active() && (xqcMain->State() != TZqDataSetState::Browse || xqcMain->ChangeCount() > 0))
    return;
  if (!force && xqcMain->Active() && key.toInt() == m_acomId)
    return;
  xqcMain->Close();
  m_acomId = key.toInt();
  m_aiuto.LoadPersona(m_acomId);
  chHelp->setVisible(!m_aiuto.IsCollaboratore());
  m_aiuto.LoadVoci(*xqcColonne);
  m_colonne = xqcColonne->RecordCount();
  m_campo.clear();
  const auto scroll = xqcMain->AfterScroll;
  xqcMain->AfterScroll = nullptr;
  m_aiuto.OpenGriglia(*xqcMain, *xqcColonne);
  // The page writes its rows itself.
  xqcMain->SQLInsert.clear();
  xqcMain->SQLUpdate.clear();
  setupFields();
  xqcMain->AfterScroll = scroll;
  if (QItemSelectionModel *sel = grDati->selectionModel())
    connect(
        sel, &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex &current, const QModelIndex &previous) {
          if (current.column() == previous.column() || !xqcMain->Active())
            return;
          const int f = xqcMain->Model()->FieldOfColumn(current.column());
          if (f >= 0)
            EnterColumn(xqcMain->Fields(f)->FieldName());
        },
        Qt::UniqueConnection);
}

void TfrZunAstiDip::CloseMain() {
  xqcMain->Close();
  m_acomId = 0;
}

void TfrZunAstiDip::setupFields() {
  for (int i = 0; i < xqcMain->FieldCount(); ++i) {
    TZqFieldDef &d = xqcMain->Fields(i)->Def();
    d.visible = false;
    d.required = false;
  }
  auto show = [this](const QString &name, const QString &title, int width, const QString &format = QString()) {
    if (TZqField *f = xqcMain->FindField(name)) {
      f->Def().visible = true;
      f->Def().displayLabel = title;
      f->Def().displayWidth = width * 8;
      if (!format.isEmpty())
        f->Def().displayFormat = format;
    }
  };
  show(u"SMESLDESC"_s, u"Mese"_s, 12);
  xqcMain->FieldByName(u"SMESLDESC"_s)->Def().readOnly = true;
  if (!m_aiuto.IsCollaboratore()) {
    show(u"IASTIANZIANITA"_s, u"An"_s, 3, u"#"_s);
    show(u"IASTIORESERVIZIO"_s, u"Ore"_s, 6);
    show(u"LASTICATTEDRA"_s, u"Catt."_s, 5);
    show(u"IASTIOREECCEDENTI"_s, u"O.E."_s, 6);
    show(u"LASTIPARTTIME"_s, u"P.T."_s, 4);
    show(u"LASTIMATSCOPNOMINA"_s, u"Mat."_s, 4);
  }
  int n = 0;
  for (xqcColonne->First(); !xqcColonne->Eof(); xqcColonne->Next()) {
    ++n;
    TZqField *f = xqcMain->FieldByName(TZunAiutoCCNL::Campo(u"FASTRIMPORTO"_s, n));
    f->Def().emptyWhenZero = true;
    show(f->FieldName(), xqcColonne->FieldByName(u"SCOMRSDESC"_s)->AsString(), 8, u"#,###.00"_s);
  }
  xqcColonne->First();
  emit xqcMain->dataChanged();
  grDati->Refresh();
  for (const char *name : {"LASTICATTEDRA", "LASTIPARTTIME", "LASTIMATSCOPNOMINA"}) {
    const int col = grDati->ColumnOfField(QString::fromLatin1(name));
    if (col >= 0)
      grDati->setItemDelegateForColumn(col, new TZunBandieraDelegate(grDati));
  }
  for (const char *name : {"IASTIORESERVIZIO", "IASTIOREECCEDENTI"}) {
    const int col = grDati->ColumnOfField(QString::fromLatin1(name));
    if (col >= 0)
      grDati->setItemDelegateForColumn(col, new OreDelegate(grDati));
  }
}

void TfrZunAstiDip::EnterColumn(const QString &field) {
  m_campo = field;
  if (field.startsWith(u"FASTRIMPORTO"_s))
    ApplyHelpCCNL();
  else if (field == u"LASTIPARTTIME"_s)
    SetPartTime();
}

void TfrZunAstiDip::ApplyHelpCCNL() {
  if (!xqcMain->Active() || xqcMain->IsEmpty() || !chHelp->isVisible() || !chHelp->isChecked())
    return;
  if (m_campo == u"LASTIPARTTIME"_s) {
    SetPartTime();
    return;
  }
  if (!m_campo.startsWith(u"FASTRIMPORTO"_s))
    return;
  const int column = m_campo.mid(12).toInt();
  Currency amount;
  if (!m_aiuto.CalcAiuto(*xqcMain, column, amount))
    return;
  TZqField *f = xqcMain->FieldByName(m_campo);
  if (f->AsCurrency() == amount && xqcMain->State() == TZqDataSetState::Browse)
    return;
  xqcMain->Edit();
  f->SetAsCurrency(amount);
}

void TfrZunAstiDip::SetPartTime() {
  if (!xqcMain->Active() || xqcMain->IsEmpty() || !chHelp->isVisible() || !chHelp->isChecked())
    return;
  bool inps = false;
  if (TzunProgramma::GetPacoField)
    if (TZqField *p = TzunProgramma::GetPacoField(u"IPACOINPS_PT"_s))
      inps = p->AsInteger() == 1;
  const bool pt = m_aiuto.CalcPartTime(*xqcMain, inps);
  xqcMain->Edit();
  xqcMain->FieldByName(u"LASTIPARTTIME"_s)->SetAsInteger(pt ? 1 : 0);
}

void TfrZunAstiDip::writeRow() {
  if (m_writing)
    return;
  m_writing = true;
  struct Reset {
    bool &flag;
    ~Reset() { flag = false; }
  } reset{m_writing};
  try {
    m_aiuto.ScriviRiga(*xqcMain, m_colonne);
  } catch (...) {
    // The month goes back into edit with what was typed, for a correction or a cancel.
    xqcMain->Edit();
    throw;
  }
  xqcMain->MergeChangeLog();
}

#include "zunRAstiDip.h"
#include "MevCExcept.h"
#include "MevCVoci.h"
#include "ZqDBGrid.h"
#include "ZqDataSetModel.h"
#include "ZqDataSource.h"
#include "ZqDisplayFormat.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "zunFInputOreMinuti.h"
#include "zunRBandiera.h"
#include "zunUProgramma.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The hours cells: shown as hours and minutes, typed the same way in a line
// edit (the value is kept in minutes) with a "..." button that opens the
// hours-and-minutes dialog on the field. A text that is not hours is refused
// with a warning and the cell keeps its value.
class OreDelegate : public QStyledItemDelegate {
public:
  OreDelegate(TfrZunAstiDip *frame, const QString &field, QWidget *parent)
      : QStyledItemDelegate(parent), m_frame(frame), m_field(field) {}
  QString displayText(const QVariant &value, const QLocale &) const override {
    return TfrZunAstiDip::FormatOre(value.toInt());
  }
  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override {
    auto *box = new QWidget(parent);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *edit = new QLineEdit(box);
    edit->setObjectName(u"editor"_s);
    layout->addWidget(edit, 1);
    box->setFocusProxy(edit);
    auto *button = new QToolButton(box);
    button->setObjectName(u"pbEllissi"_s);
    button->setText(u"..."_s);
    layout->addWidget(button);
    auto *self = const_cast<OreDelegate *>(this);
    connect(button, &QToolButton::clicked, box, [self, box] {
      // The dialog writes the field itself: what the cell editor holds is dropped.
      emit self->closeEditor(box, QAbstractItemDelegate::NoHint);
      self->m_frame->EditOre(self->m_field);
    });
    return box;
  }
  void setEditorData(QWidget *editor, const QModelIndex &index) const override {
    if (auto *e = editor->findChild<QLineEdit *>(u"editor"_s))
      e->setText(TfrZunAstiDip::FormatOre(index.data(Qt::EditRole).toInt()));
  }
  void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override {
    auto *e = editor->findChild<QLineEdit *>(u"editor"_s);
    if (!e || e->text() == TfrZunAstiDip::FormatOre(index.data(Qt::EditRole).toInt()))
      return;
    int minutes = 0;
    if (TfrZunAstiDip::ParseOre(e->text(), minutes))
      model->setData(index, minutes, Qt::EditRole);
    else
      ZqMessageBox(u"Ore e minuti non validi: \"%1\". Indicare le ore, oppure le ore e i minuti (da 00 a 59) nella "
                   "forma hh:mm."_s.arg(e->text()),
                   MB_OK | MB_ICONWARNING);
  }
  void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &) const override {
    editor->setGeometry(option.rect);
  }

private:
  TfrZunAstiDip *m_frame;
  QString m_field;
};

bool isFlag(const QString &field) {
  return field.startsWith(u'L');
}

// No month's item reaches this: an amount above it is a yearly figure typed into
// a monthly column (24,000.00 typed as the year's salary would be paid as a month's).
constexpr Currency kMensileMassimo = Currency::fromInt(15000);

QString testoMensile(const QString &titolo) {
  return u"%1: l'importo lordo del mese, non quello annuo."_s.arg(titolo);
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
  // The month stays in sight while the item columns scroll.
  grDati->SetFixedColumns(1);
  BodyLayout()->addWidget(grDati);
  xqcColonne = new TZqClientDataSet(this);
  for (const char *name : {"acInsert", "acDelete"})
    if (QAction *a = Action(QString::fromLatin1(name)))
      a->setVisible(false);
  acDuplica->setVisible(true);
  // Months are the rows: none is added or removed.
  xqcMain->BeforeInsert = [](TZqClientDataSet &) { zqAbort(); };
  xqcMain->BeforeDelete = [](TZqClientDataSet &) { zqAbort(); };
  xqcMain->BeforePost = [this](TZqClientDataSet &) { checkMonthly(); };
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
  grDati->horizontalHeader()->viewport()->installEventFilter(this);
}

TfrZunAstiDip::~TfrZunAstiDip() {
  xqcMain->AfterScroll = nullptr;
  xqcMain->BeforePost = nullptr;
  xqcMain->AfterPost = nullptr;
}

QString TfrZunAstiDip::ColumnHint(const QString &field) const {
  if (!field.startsWith(u"FASTRIMPORTO"_s) || !xqcMain->Active())
    return QString();
  const TZqField *f = xqcMain->FindField(field);
  return f && f->Def().visible ? testoMensile(f->Def().displayLabel) : QString();
}

void TfrZunAstiDip::checkMonthly() {
  QStringList alti;
  for (int i = 0; i < xqcMain->FieldCount(); ++i) {
    TZqField *f = xqcMain->Fields(i);
    if (f->FieldName().startsWith(u"FASTRIMPORTO"_s) && f->Def().visible && !f->IsNull() &&
        f->AsCurrency() > kMensileMassimo)
      alti << u"%1 %2"_s.arg(f->Def().displayLabel, zqFormatCurrency(f->AsCurrency(), u"#,##0.00"_s));
  }
  if (alti.isEmpty())
    return;
  const QString mese = xqcMain->FieldByName(u"SMESLDESC"_s)->AsString();
  if (ZqMessageDlg(
          u"%1, importi oltre %2 euro al mese: %3.\r\nGli importi vanno indicati mensili, non annui.\r\n\r\n"
          "Salvare comunque?"_s.arg(mese, zqFormatCurrency(kMensileMassimo, u"#,##0.00"_s), alti.join(u", "_s)),
          TZqMsgDlgType::Confirmation, mbYes | mbNo, mbNo) != IDYES)
    zqAbort();
}

bool TfrZunAstiDip::eventFilter(QObject *watched, QEvent *event) {
  if (watched == grDati->horizontalHeader()->viewport() && event->type() == QEvent::ToolTip) {
    auto *help = static_cast<QHelpEvent *>(event);
    const int column = grDati->horizontalHeader()->logicalIndexAt(help->pos());
    const int f = column >= 0 && xqcMain->Active() ? xqcMain->Model()->FieldOfColumn(column) : -1;
    const QString hint = f >= 0 ? ColumnHint(xqcMain->Fields(f)->FieldName()) : QString();
    if (hint.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), hint, grDati->horizontalHeader()->viewport());
    return true;
  }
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
  // Entering a column of the grid runs the column's help. One connection to
  // the grid's selection of the moment (a lambda cannot be made unique).
  QItemSelectionModel *sel = grDati->selectionModel();
  if (sel && sel != m_selezione) {
    disconnect(m_colonnaEntrata);
    m_selezione = sel;
    m_colonnaEntrata = connect(sel, &QItemSelectionModel::currentChanged, this,
                               [this](const QModelIndex &current, const QModelIndex &previous) {
                                 if (current.column() == previous.column() || !xqcMain->Active())
                                   return;
                                 const int f = xqcMain->Model()->FieldOfColumn(current.column());
                                 if (f >= 0)
                                   EnterColumn(xqcMain->Fields(f)->FieldName());
                               });
  }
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
      f->Def().displayWidth = width;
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
    // The salary is typed as the month's figure, never the year's: its caption says so.
    const bool stipendio = xqcColonne->FieldByName(u"ICOMRID"_s)->AsInteger() == COMR_STIPENDIO;
    show(f->FieldName(), stipendio ? u"Stipendio mensile"_s : xqcColonne->FieldByName(u"SCOMRSDESC"_s)->AsString(), 8,
         u"#,###.00"_s);
  }
  xqcColonne->First();
  emit xqcMain->dataChanged();
  grDati->Refresh();
  // The cells of the previous opening go: its columns may stand elsewhere now
  // (a collaborator has no hours nor flags).
  for (auto it = m_delegati.cbegin(); it != m_delegati.cend(); ++it) {
    if (grDati->itemDelegateForColumn(it.key()) == it.value())
      grDati->setItemDelegateForColumn(it.key(), nullptr);
    it.value()->deleteLater();
  }
  m_delegati.clear();
  for (int i = 0; i < xqcMain->FieldCount(); ++i) {
    const QString name = xqcMain->Fields(i)->FieldName();
    const int col = grDati->ColumnOfField(name);
    if (col < 0)
      continue;
    QAbstractItemDelegate *d = nullptr;
    if (isFlag(name))
      d = new TZunBandieraDelegate(grDati);
    else if (name.startsWith(u"IASTIORE"_s))
      d = new OreDelegate(this, name, grDati);
    if (!d)
      continue;
    grDati->setItemDelegateForColumn(col, d);
    m_delegati.insert(col, d);
  }
  // The fixed month column follows the columns just laid out.
  grDati->SetFixedColumns(1);
}

void TfrZunAstiDip::EditOre(const QString &field) {
  if (!xqcMain->Active() || xqcMain->IsEmpty() || !field.startsWith(u"IASTIORE"_s))
    return;
  TfmZunInputOreMinuti::EditField(xqcMain->FieldByName(field));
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

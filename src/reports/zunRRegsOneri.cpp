#include "zunRRegsOneri.h"
#include "ZqClassRegistry.h"
#include "ZqDBGrid.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "mevCQueryText.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QStyledItemDelegate>

using namespace Qt::StringLiterals;

namespace {

// The list of kinds in a cell. The office moves through it with the arrows,
// or types a kind's text: what is typed so far, blanks included, picks the
// first kind that begins with it, and a key that no kind goes on with is not
// taken. Every kind begins with the same word and a blank: a list that read
// one word at a time, and opened itself at the blank, stayed on the first
// kind whatever was typed after it.
class TipoCombo : public QComboBox {
public:
  using QComboBox::QComboBox;

protected:
  void keyPressEvent(QKeyEvent *event) override {
    if (event->key() == Qt::Key_Backspace && !m_typed.isEmpty()) {
      m_typed.chop(1);
      event->accept();
      return;
    }
    const QString text = event->text();
    const bool typing = !text.isEmpty() && text.at(0).isPrint() &&
                        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // A blank before any text opens the list, as in any list.
    if (!typing || (m_typed.isEmpty() && text.at(0).isSpace())) {
      QComboBox::keyPressEvent(event);
      return;
    }
    const QString wanted = m_typed + text;
    for (int i = 0; i < count(); ++i)
      if (itemText(i).startsWith(wanted, Qt::CaseInsensitive)) {
        m_typed = wanted;
        setCurrentIndex(i);
        break;
      }
    event->accept();
  }

private:
  QString m_typed;
};

// "Tipo supplenza": the kind's text, chosen from the list of kinds.
class TipoDelegate : public QStyledItemDelegate {
public:
  TipoDelegate(TZqQueryCollection *kinds, QObject *parent) : QStyledItemDelegate(parent), m_kinds(kinds) {}
  QString displayText(const QVariant &value, const QLocale &) const override {
    if (!value.isValid() || value.isNull())
      return QString();
    return m_kinds->Lookup(u"INUM"_s, {value.toInt()}, u"TIPO"_s).toString();
  }
  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override {
    auto *cb = new TipoCombo(parent);
    cb->setMaxVisibleItems(4);
    const TZqBookmark at = m_kinds->GetBookmark();
    for (m_kinds->First(); !m_kinds->Eof(); m_kinds->Next())
      cb->addItem(m_kinds->FieldByName(u"TIPO"_s)->AsString(), m_kinds->FieldByName(u"INUM"_s)->AsInteger());
    m_kinds->GotoBookmark(at);
    return cb;
  }
  void setEditorData(QWidget *editor, const QModelIndex &index) const override {
    auto *cb = static_cast<QComboBox *>(editor);
    const QVariant v = index.data(Qt::EditRole);
    cb->setCurrentIndex(v.isValid() && !v.isNull() ? cb->findData(v.toInt()) : -1);
  }
  void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override {
    auto *cb = static_cast<QComboBox *>(editor);
    if (cb->currentIndex() >= 0)
      model->setData(index, cb->currentData(), Qt::EditRole);
  }

private:
  TZqQueryCollection *m_kinds;
};

} // namespace

TfrZunRegsOneri::TfrZunRegsOneri(QWidget *parent) : TfrZunRegsVert(parent) {
  setObjectName(u"frZunRegsOneri"_s);
  xqcTipo = new TZqQueryCollection(this);
  xqcTipo->setObjectName(u"xqcTipo"_s);
}

void TfrZunRegsOneri::Register() {
  zqRegisterClass(u"TfrZunRegsOneri"_s, [](QWidget *parent) { return new TfrZunRegsOneri(parent); });
}

int TfrZunRegsOneri::mese(const char *field, int empty) const {
  TZqField *f = Parametri ? Parametri->FindField(QString::fromLatin1(field)) : nullptr;
  return f && !f->IsNull() ? f->AsInteger() : empty;
}

QString TfrZunRegsOneri::FiltroMesi() const {
  return u" AND (REGS.IMESID >= :MESE_INIZIALE) AND (REGS.IMESID <= :MESE_FINALE)"_s;
}

int TfrZunRegsOneri::MeseIniziale() const {
  return mese("IMESID", 1);
}

int TfrZunRegsOneri::MeseFinale() const {
  return mese("IMESIDA", 12);
}

void TfrZunRegsOneri::PrimaDiAprire() {
  CampoAggiornamento = u"IREGSSUPPLMAT"_s;
  if (!xqcTipo->Active()) {
    QString text;
    QueryTextCorrente()->LoadSearchSql(u"QRY_ONERI_TIP"_s, text);
    xqcTipo->SetSQL(text.replace(u"##WHERE##"_s, u"0=0"_s));
    xqcTipo->Open();
  }
}

void TfrZunRegsOneri::Colonne() {
  TfrZunRegsVert::Colonne();
  TZqFieldDef &d = xqcMain->FieldByName(u"IREGSSUPPLMAT"_s)->Def();
  d.visible = true;
  d.readOnly = false;
  d.displayLabel = u"Tipo supplenza"_s;
  d.displayWidth = zqCharsFromPixels(400);
  grDati->SetFieldDelegate(u"IREGSSUPPLMAT"_s, new TipoDelegate(xqcTipo, this));
  grDati->SetReadOnly(false);
  emit xqcMain->dataChanged();
}

bool TfrZunRegsOneri::TastoGriglia(int key, int column) {
  if (column < 0 || column != grDati->ColumnOfField(u"IREGSSUPPLMAT"_s))
    return false;
  if (key != Qt::Key_Backspace && key != Qt::Key_Cancel)
    return false;
  if (!xqcMain->Active() || xqcMain->IsEmpty())
    return true;
  if (xqcMain->State() == TZqDataSetState::Browse)
    xqcMain->Edit();
  xqcMain->FieldByName(u"IREGSSUPPLMAT"_s)->Clear();
  grDati->viewport()->update();
  return true;
}

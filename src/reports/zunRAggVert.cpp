#include "zunRAggVert.h"
#include "ZqApplication.h"
#include "ZqDBGrid.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqImages.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QStyledItemDelegate>

using namespace Qt::StringLiterals;

namespace {

// The tick column: the tick image for a 1, nothing for any other value.
class SpuntaDelegate : public QStyledItemDelegate {
public:
  SpuntaDelegate(TfrZunAggVert *frame) : QStyledItemDelegate(frame), m_frame(frame) {}
  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    opt.text.clear();
    opt.icon = QIcon();
    QStyle *style = opt.widget ? opt.widget->style() : nullptr;
    if (style)
      style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    const QVariant v = index.data(Qt::EditRole);
    if (!v.isValid() || v.isNull() || v.toInt() != 1)
      return;
    const QPixmap tick = m_frame->Spunta();
    const int x = opt.rect.left() + (opt.rect.width() - tick.width()) / 2;
    painter->drawPixmap(x, opt.rect.top(), tick);
  }
  QString displayText(const QVariant &, const QLocale &) const override { return QString(); }
  QWidget *createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const override { return nullptr; }

private:
  TfrZunAggVert *m_frame;
};

} // namespace

TfrZunAggVert::TfrZunAggVert(QWidget *parent) : TfrZunDBRWGridES(parent) {
  setObjectName(u"frZunAggVert"_s);
  // The rows are the query's: none is added, none removed.
  xqcMain->BeforeInsert = [](TZqClientDataSet &) { zqAbort(); };
  xqcMain->BeforeDelete = [](TZqClientDataSet &) { zqAbort(); };
  for (const char *name : {"acInsert", "acDelete", "acDuplica"})
    if (QAction *a = Action(QString::fromLatin1(name)))
      a->setVisible(false);
  grDati->installEventFilter(this);
  grDati->horizontalHeader()->setSectionsClickable(true);
  connect(grDati->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int column) { titoloCliccato(column); });
  connect(grDati, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
    if (index.isValid() && index.column() == ColonnaSpunta())
      ToggleCorrente();
  });
}

TfrZunAggVert::~TfrZunAggVert() {
  // The grid outlives this part of the frame: it must not call back into it.
  grDati->removeEventFilter(this);
  disconnect(grDati, nullptr, this, nullptr);
  disconnect(grDati->horizontalHeader(), nullptr, this, nullptr);
  xqcMain->BeforeInsert = nullptr;
}

void TfrZunAggVert::SetCampoBooleano(const QString &field, const QString &titolo) {
  m_campoBooleano = field;
  m_titoloSpunta = titolo;
  CampoAggiornamento = field;
}

QPixmap TfrZunAggVert::Spunta() {
  if (m_spunta.isNull()) {
    QAction *post = Action(u"acPost"_s);
    QIcon icon = post ? post->icon() : QIcon();
    if (icon.isNull())
      icon = zqDefaultImage(u"POST"_s);
    m_spunta = icon.pixmap(16, 16);
    if (m_spunta.isNull()) {
      // No image to take (an icon theme without it): a tick drawn here, so
      // that a ticked row never looks unticked.
      m_spunta = QPixmap(16, 16);
      m_spunta.fill(Qt::transparent);
      QPainter p(&m_spunta);
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(QPen(QColor(0, 128, 0), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
    }
  }
  return m_spunta;
}

void TfrZunAggVert::Apri() {
  if (xqcMain->Active())
    return;
  InitNomi();
  TZunUtil::LoadQueryCollection(NomeQuery, *xqcMain);
  SetParametriQuery();
  PrimaDiAprire();
  xqcMain->Open();
  impostaFlag();
  xqcMain->SQLInsert.clear();
  xqcMain->SQLDelete.clear();
  xqcMain->SQLUpdate = QStringList{istruzioneUpdate()};
  if (xqcMain->FindField(u"IACOMID"_s) || xqcMain->FindField(u"IANAID"_s)) {
    // The codes are the list's own: nothing is written back from them.
    const bool apply = xqcMain->AutoApply;
    xqcMain->AutoApply = false;
    TZunUtil::CopyCodiceAnagrafico(*xqcMain);
    xqcMain->MergeChangeLog();
    xqcMain->AutoApply = apply;
  }
  m_ordine = OrdineTitolo(1);
  m_discendente = false;
  xqcMain->SetIndexFieldNames(m_ordine);
  Colonne();
  xqcMain->First();
  grDati->Refresh();
}

void TfrZunAggVert::impostaFlag() {
  SetProviderFlags(*xqcMain, 0);
  if (TZqField *key = xqcMain->FindField(CampoChiave))
    key->Def().providerFlags = pfInWhere;
  if (TZqField *upd = xqcMain->FindField(CampoAggiornamento))
    upd->Def().providerFlags = pfInUpdate;
}

QString TfrZunAggVert::istruzioneUpdate() const {
  QStringList set, where;
  for (int i = 0; i < xqcMain->FieldCount(); ++i) {
    const TZqFieldDef &d = xqcMain->Fields(i)->Def();
    if (d.calculated)
      continue;
    if (d.providerFlags & pfInUpdate)
      set << u"%1 = :%1"_s.arg(d.name);
    if (d.providerFlags & pfInWhere)
      where << u"%1 = :OLD_%1"_s.arg(d.name);
  }
  ZQ_ASSERT(!set.isEmpty() && !where.isEmpty() && !Tabella.isEmpty(),
            u"Campi di aggiornamento non impostati per \"%1\""_s.arg(NomeQuery));
  return u"UPDATE %1 SET %2 WHERE %3"_s.arg(Tabella, set.join(u", "_s), where.join(u" AND "_s));
}

void TfrZunAggVert::Colonne() {
  struct Colonna {
    const char *field, *caption;
  };
  const Colonna fisse[] = {
      {"CODICE", "Cod."}, {"SANACOGNOMENOME", "Dipendente"}, {"SCOTSDESC", "Compenso"}, {"SMESSDESC", "Mese"}};
  for (int i = 0; i < xqcMain->FieldCount(); ++i) {
    TZqFieldDef &d = xqcMain->Fields(i)->Def();
    d.visible = false;
    d.readOnly = true;
  }
  for (const Colonna &c : fisse)
    if (TZqField *f = xqcMain->FindField(QString::fromLatin1(c.field))) {
      f->Def().visible = true;
      f->Def().displayLabel = QString::fromUtf8(c.caption);
    }
  // 260 pixels, the name's room: a grid lays out characters, and 260 of them
  // pushed the kind the office ticks off the window.
  if (TZqField *f = xqcMain->FindField(u"SANACOGNOMENOME"_s))
    f->Def().displayWidth = zqCharsFromPixels(260);
  if (!m_campoBooleano.isEmpty()) {
    TZqFieldDef &d = xqcMain->FieldByName(m_campoBooleano)->Def();
    d.visible = true;
    d.readOnly = false;
    // The office reads what the tick means, never the column's name.
    d.displayLabel = m_titoloSpunta;
    grDati->SetFieldDelegate(m_campoBooleano, new SpuntaDelegate(this));
    grDati->SetReadOnly(true);
  }
  emit xqcMain->dataChanged();
  grDati->SetFixedColumns(4);
}

int TfrZunAggVert::ColonnaSpunta() const {
  return m_campoBooleano.isEmpty() ? -2 : grDati->ColumnOfField(m_campoBooleano);
}

void TfrZunAggVert::ToggleCorrente() {
  if (m_campoBooleano.isEmpty() || !xqcMain->Active() || xqcMain->IsEmpty())
    return;
  if (xqcMain->State() == TZqDataSetState::Browse)
    xqcMain->Edit();
  TZqField *f = xqcMain->FieldByName(m_campoBooleano);
  // A row never marked (null) is taken as unmarked: the first toggle marks it.
  const bool spento = f->IsNull() || f->AsInteger() == 0;
  f->SetAsInteger(spento ? 1 : 0);
  grDati->viewport()->update();
}

bool TfrZunAggVert::TastoGriglia(int key, int column) {
  if (column < 0 || column != ColonnaSpunta())
    return false;
  if (key == Qt::Key_Space)
    ToggleCorrente();
  return true;
}

bool TfrZunAggVert::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() != QEvent::KeyPress || watched != grDati)
    return TfrZunDBRWGridES::eventFilter(watched, event);
  auto *key = static_cast<QKeyEvent *>(event);
  const QModelIndex current = grDati->currentIndex();
  try {
    if (TastoGriglia(key->key(), current.isValid() ? current.column() : -1))
      return true;
  } catch (...) {
    zqShowException(std::current_exception());
    return true;
  }
  return TfrZunDBRWGridES::eventFilter(watched, event);
}

QString TfrZunAggVert::OrdineTitolo(int column) const {
  if (column == 0)
    return u"CODICE"_s;
  if (column == 1)
    return u"SANACOGNOMENOME;IMESID;SCOTSDESC"_s;
  if (column == 2 && grDati->ColumnOfField(u"SCOTSDESC"_s) == 2)
    return u"SCOTSDESC"_s;
  if (column == 3 && grDati->ColumnOfField(u"SMESSDESC"_s) == 3)
    return u"IMESID"_s;
  return QString();
}

void TfrZunAggVert::titoloCliccato(int column) {
  const QString ordine = OrdineTitolo(column);
  if (ordine.isEmpty() || !xqcMain->Active())
    return;
  m_discendente = ordine == m_ordine ? !m_discendente : false;
  m_ordine = ordine;
  if (m_discendente) {
    if (xqcMain->IndexNames().contains(u"AGGVERT_DESC"_s, Qt::CaseInsensitive)) {
      xqcMain->SetIndexFieldNames(ordine);
      xqcMain->DeleteIndex(u"AGGVERT_DESC"_s);
    }
    xqcMain->AddIndex(u"AGGVERT_DESC"_s, ordine, ordine);
    xqcMain->SetIndexName(u"AGGVERT_DESC"_s);
  } else {
    xqcMain->SetIndexFieldNames(ordine);
  }
  grDati->Refresh();
}

#include "zunRScheda.h"
#include "MevCExcept.h"
#include "ZqDBCtrls.h"
#include "ZqDBGrid.h"
#include "ZqDBLookupEdit.h"
#include "ZqDataSource.h"
#include "ZqEditLimit.h"
#include "ZqExceptions.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "zunCContesto.h"
#include "zunRBandiera.h"

#include <QAction>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QSet>
#include <cmath>

using namespace Qt::StringLiterals;
using T = TZunCampoScheda;

TfrZunScheda::TfrZunScheda(const QString &frameName, const QString &query, const QList<TZunCampoScheda> &campi,
                           const QString &generator, bool griglia, QWidget *parent)
    : TfrZunDBES(parent), m_query(query), m_campi(campi) {
  setObjectName(frameName);
  Generator = generator;
  m_riga = !griglia && !generator.isEmpty();
  if (!generator.isEmpty())
    UseNewIds();
  // A page neither adds nor deletes the record it belongs to: only the pages
  // whose rows are the record's own (withholdings, funds, children, or the
  // one row that may be missing) add them.
  const bool adds = !generator.isEmpty();
  for (const char *name : {"acInsert", "acDelete"})
    if (QAction *a = Action(QString::fromLatin1(name)))
      a->setVisible(adds && (griglia || QLatin1String(name) == QLatin1String("acInsert")));
  if (griglia) {
    m_grid = new TZqDBGrid(dsMain, Body());
    m_grid->setObjectName(u"grDati"_s);
    BodyLayout()->addWidget(m_grid);
  } else {
    auto *area = new QScrollArea(Body());
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto *inner = new QWidget;
    auto *grid = new QGridLayout(inner);
    int row = 0, col = 0;
    for (const T &c : std::as_const(m_campi)) {
      QWidget *w = nullptr;
      switch (c.tipo) {
      case T::Spunta: {
        auto *ch = new TZqDBCheckBox(c.label, dsMain, c.field, inner);
        ch->SetReadOnly(c.sola);
        w = ch;
        break;
      }
      case T::Data:
        w = new TZqDBDateEdit(dsMain, c.field, inner);
        break;
      case T::Scelta: {
        auto *cb = new TZqDBLookupCombo(inner);
        cb->SetDataSource(dsMain);
        cb->SetDataField(c.field);
        cb->setProperty("zunScelte", c.scelte);
        w = cb;
        break;
      }
      case T::Ricerca: {
        auto *lk = new TZqDBLookupEdit(dsMain, c.field, inner);
        lk->setProperty("zunRicerca", c.scelte);
        w = lk;
        break;
      }
      default: {
        auto *e = new TZqDBEdit(dsMain, c.field, inner);
        if (c.lunghezza > 0)
          zqSetEditLimit(e, c.lunghezza);
        e->setReadOnly(c.sola);
        w = e;
        break;
      }
      }
      w->setObjectName(u"xde"_s + c.field);
      m_controls.insert(c.field.toUpper(), w);
      if (c.tipo == T::Spunta) {
        grid->addWidget(w, row, col * 2, 1, 2);
      } else {
        auto *l = new QLabel(c.label, inner);
        l->setBuddy(w);
        grid->addWidget(l, row, col * 2);
        grid->addWidget(w, row, col * 2 + 1);
      }
      // Two columns of fields.
      if (++col == 2) {
        col = 0;
        ++row;
      }
    }
    grid->setRowStretch(row + 1, 1);
    area->setWidget(inner);
    BodyLayout()->addWidget(area);
  }
  xqcMain->BeforePost = [this](TZqClientDataSet &ds) {
    for (const T &c : std::as_const(m_campi)) {
      if (c.tipo != T::Aliquota)
        continue;
      TZqField *f = ds.FindField(c.field);
      if (f && !f->IsNull() && std::fabs(f->AsFloat()) >= 1000)
        throw EMevWarning(u"%1: il valore deve essere inferiore a 1000"_s.arg(c.label));
    }
    if (OnCheck)
      OnCheck(ds);
  };
}

void TfrZunScheda::Osserva(const QString &field, std::function<void(TZqClientDataSet &)> handler) {
  if (m_osservati.isEmpty())
    connect(xqcMain, &TZqClientDataSet::dataChanged, this, [this] {
      if (m_osservando || !xqcMain->Active() || xqcMain->IsEmpty())
        return;
      m_osservando = true;
      struct Reset {
        bool &flag;
        ~Reset() { flag = false; }
      } reset{m_osservando};
      const bool editing = xqcMain->State() != TZqDataSetState::Browse;
      // Several handlers may watch one field: the changes are taken first.
      QSet<QString> changed;
      for (const auto &o : std::as_const(m_osservati)) {
        TZqField *f = xqcMain->FindField(o.first);
        if (!f)
          continue;
        const QVariant now = f->Value();
        if (m_valori.contains(o.first) && m_valori.value(o.first) != now)
          changed.insert(o.first);
        m_valori.insert(o.first, now);
      }
      if (!editing)
        return;
      for (const auto &[name, run] : std::as_const(m_osservati))
        if (changed.contains(name))
          run(*xqcMain);
      // What the handlers wrote is the starting point of the next change.
      for (const auto &o : std::as_const(m_osservati))
        if (TZqField *f = xqcMain->FindField(o.first))
          m_valori.insert(o.first, f->Value());
    });
  m_osservati.append(qMakePair(field, std::move(handler)));
}

void TfrZunScheda::Affianca(const QString &field, QWidget *widget) {
  QWidget *control = Control(field);
  ZQ_ASSERT(control, u"Campo non presente nella pagina: %1"_s.arg(field));
  QWidget *holder = control->parentWidget();
  auto *box = qobject_cast<QHBoxLayout *>(holder->layout());
  if (!box || holder->objectName() != u"pnl"_s + control->objectName()) {
    // The first widget beside the control: a row of its own takes its place.
    auto *grid = qobject_cast<QGridLayout *>(holder->layout());
    ZQ_ASSERT(grid, u"Campo senza posto nella pagina: %1"_s.arg(field));
    int row = 0, col = 0, rs = 0, cs = 0;
    grid->getItemPosition(grid->indexOf(control), &row, &col, &rs, &cs);
    auto *panel = new QWidget(holder);
    panel->setObjectName(u"pnl"_s + control->objectName());
    box = new QHBoxLayout(panel);
    box->setContentsMargins(0, 0, 0, 0);
    grid->removeWidget(control);
    box->addWidget(control, 1);
    grid->addWidget(panel, row, col, rs, cs);
  }
  box->addWidget(widget);
}

void TfrZunScheda::Raggruppa(QWidget *box, const QList<QPair<QString, QString>> &fields) {
  auto *rows = new QFormLayout(box);
  QGridLayout *grid = nullptr;
  for (const auto &[field, label] : fields) {
    QWidget *control = Control(field);
    ZQ_ASSERT(control, u"Campo non presente nella pagina: %1"_s.arg(field));
    grid = qobject_cast<QGridLayout *>(control->parentWidget()->layout());
    ZQ_ASSERT(grid, u"Campo senza posto nella pagina: %1"_s.arg(field));
    QLabel *caption = nullptr;
    for (QLabel *l : findChildren<QLabel *>())
      if (l->buddy() == control)
        caption = l;
    grid->removeWidget(control);
    if (caption) {
      grid->removeWidget(caption);
      caption->setText(label);
      rows->addRow(caption, control);
    } else {
      rows->addRow(label, control);
    }
  }
  if (!grid)
    return;
  // The box takes the last row; the room left over stays below it.
  const int row = grid->rowCount();
  for (int r = 0; r < row; ++r)
    grid->setRowStretch(r, 0);
  grid->addWidget(box, row, 0, 1, 4);
  grid->setRowStretch(row + 1, 1);
}

void TfrZunScheda::Bandiere(const QStringList &fields) {
  m_bandiere = fields;
  if (!m_grid)
    return;
  m_grid->installEventFilter(this);
  // Each flag keeps its tick in whichever column its field is shown.
  auto *tick = new TZunBandieraDelegate(m_grid);
  for (const QString &f : std::as_const(m_bandiere))
    m_grid->SetFieldDelegate(f, tick);
  connect(m_grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
    if (index.isValid())
      ToggleBandiera(fieldOfColumn(index.column()));
  });
}

QString TfrZunScheda::fieldOfColumn(int column) const {
  for (const QString &f : m_bandiere)
    if (m_grid && m_grid->ColumnOfField(f) == column)
      return f;
  return QString();
}

bool TfrZunScheda::ToggleBandiera(const QString &field) {
  if (!m_bandiere.contains(field, Qt::CaseInsensitive) || !xqcMain->Active() || xqcMain->IsEmpty())
    return false;
  if (!dsMain->IsEditing())
    dsMain->Edit();
  TZqField *f = xqcMain->FieldByName(field);
  f->SetAsInteger(f->AsInteger() == 1 ? 0 : 1);
  return true;
}

bool TfrZunScheda::eventFilter(QObject *watched, QEvent *event) {
  if (m_grid && watched == m_grid && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
    const QString field = fieldOfColumn(m_grid->currentIndex().column());
    if (!field.isEmpty() && ToggleBandiera(field))
      return true;
  }
  return TfrZunDBES::eventFilter(watched, event);
}

QWidget *TfrZunScheda::Control(const QString &field) const {
  return m_controls.value(field.toUpper());
}

TZqDBLookupEdit *TfrZunScheda::Ricerca(const QString &field) const {
  return qobject_cast<TZqDBLookupEdit *>(Control(field));
}

void TfrZunScheda::prepare() {
  if (m_prepared)
    return;
  TZunUtil::LoadQueryCollection(m_query, *xqcMain);
  for (QWidget *w : std::as_const(m_controls))
    if (auto *cb = qobject_cast<TZqDBLookupCombo *>(w)) {
      const QString name = cb->property("zunScelte").toString();
      cb->LoadList(TZunUtil::FormatSql(TZunUtil::GetSql(name, u"EXECUTE"_s), {QString::number(zunAnfIdCorrente())}));
    } else if (auto *lk = qobject_cast<TZqDBLookupEdit *>(w)) {
      // The texts of the tables kept per year take the year's id.
      TZunUtil::LoadLookupSql(lk->property("zunRicerca").toString(), *lk);
      const QStringList args = lk->property("zunRicercaArgomenti").toStringList();
      if (!args.isEmpty())
        lk->SearchSQL = TZunUtil::FormatSql(lk->SearchSQL, args);
      else if (lk->SearchSQL.contains(u"%d"_s))
        lk->SearchSQL = TZunUtil::FormatSql(lk->SearchSQL, {QString::number(zunAnfIdCorrente())});
      lk->Refresh();
    }
  m_prepared = true;
}

void TfrZunScheda::OpenMain(const QString &keyField, const QVariant &key, bool force) {
  if (xqcMain->Active() && xqcMain->State() != TZqDataSetState::Browse)
    return; // unsaved changes stay where they are
  prepare();
  m_key = key.toInt();
  xqcMain->OnNewRecord = [this, keyField](TZqClientDataSet &ds) {
    // What the page fills in itself goes in even where the grid never lets
    // it be typed.
    QStringList propri;
    for (const T &c : std::as_const(m_campi))
      if (c.sola)
        propri << c.field;
    TZqUnlockFields sbloccati(ds, propri);
    if (TZqField *f = ds.FindField(keyField))
      f->SetAsInteger(m_key);
    if (OnNuovaRiga)
      OnNuovaRiga(ds);
  };
  TfrZunDBES::OpenMain(keyField, key, force);
  for (int i = 0; i < xqcMain->FieldCount(); ++i) {
    TZqFieldDef &def = xqcMain->Fields(i)->Def();
    def.required = false;
    def.visible = false;
  }
  for (const T &c : std::as_const(m_campi))
    if (TZqField *f = xqcMain->FindField(c.field)) {
      f->Def().visible = true;
      f->Def().displayLabel = c.label;
      if (!c.formato.isEmpty())
        f->Def().displayFormat = c.formato;
      else if (c.tipo == T::Importo)
        f->Def().displayFormat = u"#,##0.00"_s;
      else if (c.tipo == T::Aliquota)
        f->Def().displayFormat = u"0.000"_s;
      // The grid's cells are typed straight into the fields.
      if (m_grid)
        f->Def().readOnly = c.sola;
    }
  // A look-up's column names what it holds, as its edit does.
  if (m_grid)
    zqShowLookupsInGrid(*m_grid, *this);
  // A page of one row of its own has it from the first time it opens: the
  // row is added and written at once, so that every other page and the
  // payroll find it.
  if (m_riga && m_key > 0 && xqcMain->Active() && xqcMain->IsEmpty()) {
    dsMain->Insert();
    dsMain->Post();
  }
  m_valori.clear();
  if (!xqcMain->IsEmpty())
    for (const auto &o : std::as_const(m_osservati))
      if (TZqField *f = xqcMain->FindField(o.first))
        m_valori.insert(o.first, f->Value());
  emit dsMain->dataChanged();
  if (OnOpened)
    OnOpened();
}

void TfrZunScheda::OpenFromList(TZqClientDataSet *list) {
  m_list = list;
  if (!list || !list->Active() || list->IsEmpty())
    return;
  OpenMain(u"IACOMID"_s, list->FieldByName(u"IACOMID"_s)->Value(), false);
}

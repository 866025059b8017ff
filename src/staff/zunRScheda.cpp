#include "zunRScheda.h"
#include "AbiCBankClass.h"
#include "AbiUIBAN.h"
#include "MevCExcept.h"
#include "MevUCalcoli.h"
#include "ZqApplication.h"
#include "ZqCodiceFiscale.h"
#include "ZqDBCtrls.h"
#include "ZqDBGrid.h"
#include "ZqDBLookupEdit.h"
#include "ZqDataSource.h"
#include "ZqDateEdit.h"
#include "ZqDisplayFormat.h"
#include "ZqEditLimit.h"
#include "ZqExceptions.h"
#include "ZqFormBuilder.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqSearch.h"
#include "ZqTransaction.h"
#include "ZqWaitCursor.h"
#include "ZunUIBAN.h"
#include "ZunUUtil.h"
#include "anno/zunUCalcoliAnno.h"
#include "zunCContesto.h"
#include "zunMFondCalcola.h"
#include "zunRAnaFisc.h"
#include "zunRBandiera.h"
#include "zunRRicerche.h"
#include "zunUCalcNucleoFam.h"
#include "zunUCalcoli.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSet>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <cmath>

using namespace Qt::StringLiterals;
using T = TZunCampoScheda;

namespace {

// Runs a rule of the page as the office enters one of its fields, while the
// row is being edited.
class TAllIngresso : public QObject {
public:
  TAllIngresso(TfrZunScheda &f, QWidget *control, std::function<void(TZqClientDataSet &)> rule)
      : QObject(control), m_f(f), m_rule(std::move(rule)) {
    control->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() == QEvent::FocusIn && m_f.MainSource()->IsEditing())
      m_rule(*m_f.MainDataSet());
    return false;
  }

private:
  TfrZunScheda &m_f;
  std::function<void(TZqClientDataSet &)> m_rule;
};

// The month columns of the children's rows: the month's name shown and
// chosen, its id stored. The list is read once, the first time it is needed.
class TMesiDelegate : public QStyledItemDelegate {
public:
  TMesiDelegate(const QString &lista, QObject *parent) : QStyledItemDelegate(parent), m_lista(lista) {}
  QString displayText(const QVariant &value, const QLocale &locale) const override {
    if (value.isNull())
      return QString();
    for (const auto &[id, nome] : mesi())
      if (id == value.toInt())
        return nome;
    return QStyledItemDelegate::displayText(value, locale);
  }
  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override {
    auto *cb = new QComboBox(parent);
    for (const auto &[id, nome] : mesi())
      cb->addItem(nome, id);
    return cb;
  }
  void setEditorData(QWidget *editor, const QModelIndex &index) const override {
    auto *cb = static_cast<QComboBox *>(editor);
    cb->setCurrentIndex(cb->findData(index.data(Qt::EditRole).toInt()));
  }
  void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override {
    auto *cb = static_cast<QComboBox *>(editor);
    if (cb->currentIndex() >= 0)
      model->setData(index, cb->currentData(), Qt::EditRole);
  }

private:
  const QList<QPair<int, QString>> &mesi() const {
    if (!m_letti) {
      TZqQuery q;
      TZunUtil::LoadSql(m_lista, q, 0, u"EXECUTE"_s);
      q.Exec();
      while (q.Next())
        m_mesi.append({q.Value(1).toInt(), q.Value(0).toString()});
      m_letti = true;
    }
    return m_mesi;
  }
  QString m_lista;
  mutable QList<QPair<int, QString>> m_mesi;
  mutable bool m_letti = false;
};

void AllIngresso(TfrZunScheda &f, const char *field, std::function<void(TZqClientDataSet &)> rule) {
  if (QWidget *control = f.Control(QString::fromLatin1(field)))
    new TAllIngresso(f, control, std::move(rule));
}

} // namespace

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

// ---- the pages

namespace {
T campo(const char *label, const char *field, T::Tipo tipo = T::Testo, int len = 0, const char *scelte = nullptr) {
  T c;
  c.label = QString::fromUtf8(label);
  c.field = QString::fromLatin1(field);
  c.tipo = tipo;
  c.lunghezza = len;
  if (scelte)
    c.scelte = QString::fromLatin1(scelte);
  return c;
}
// A field shown and never typed: the page's buttons and checks write it.
T sola(T c) {
  c.sola = true;
  return c;
}
T formato(T c, const char *format) {
  c.formato = QString::fromLatin1(format);
  return c;
}
} // namespace

void zunPagine::SetNumPagheDefault(TZqClientDataSet &ds) {
  TZqField *paghe = ds.FieldByName(u"IACOMNUMPAGHE"_s);
  TZqField *tno = ds.FieldByName(u"ITNOID"_s);
  if (paghe->AsInteger() == 0 && !tno->IsNull())
    paghe->SetAsInteger(TzunCalcola::GetNumPagheDefault(tno->AsInteger()));
}

void zunPagine::SetOrarioQualifica(TZqClientDataSet &ds) {
  TZqField *qar = ds.FieldByName(u"IQARID"_s);
  if (qar->IsNull())
    return;
  TZqQuery q;
  TZunUtil::LoadSql(u"QRY_ANAPROF_QAR_ORE"_s, q);
  q.SetParam(u"IQARID"_s, qar->AsInteger());
  q.Exec();
  const int ore = q.Next() ? q.Value(0).toInt() : 0;
  if (ore > 0)
    ds.FieldByName(u"IACOMOREPREVISTE"_s)->SetAsInteger(ore);
}

void zunPagine::SetDurataRapporto(TZqClientDataSet &ds) {
  const QDate from = ds.FieldByName(u"DACOMINIRAPP"_s)->AsDate(), to = ds.FieldByName(u"DACOMFINERAPP"_s)->AsDate();
  if (ds.FieldByName(u"ICALID"_s)->AsInteger() == 6 && from.isValid() && to.isValid())
    ds.FieldByName(u"IACOMDURATARAPP"_s)->SetAsInteger(int(from.daysTo(to)) + 1);
}

TfrZunScheda *zunPagine::CreaProfessionali(QWidget *parent) {
  auto *f = new TfrZunScheda(
      u"TfrZunAnaProf"_s, u"QRY_ANAPROF"_s,
      {campo("Categoria", "ICALID", T::Ricerca, 0, "QRY_CAL"),
       campo("Pos. giuridica", "ITNOID", T::Ricerca, 0, "QRY_TNO"),
       campo("Qualifica", "IQARID", T::Ricerca, 0, "QRY_QAR"), campo("Servizio", "ISTABID", T::Ricerca, 0, "QRY_STAB"),
       campo("Orario intero", "IACOMOREPREVISTE", T::Intero, 2),
       campo("Ferie spettanti", "IACOMDENFERIE", T::Intero, 2), campo("Stipendi annui", "IACOMNUMPAGHE", T::Intero, 2),
       campo("Inizio rapporto", "DACOMINIRAPP", T::Data), campo("Fine rapporto", "DACOMFINERAPP", T::Data),
       campo("Durata rapporto", "IACOMDURATARAPP", T::Intero, 3),
       campo("Insegnamento", "IMATIID", T::Ricerca, 0, "QRY_MATI"),
       campo("Mansione", "IMANSID", T::Ricerca, 0, "QRY_MANS"),
       campo("Dipartimento", "IDIPAID", T::Ricerca, 0, "QRY_DIPA"),
       campo("Ufficio", "IUFFID", T::Ricerca, 0, "QRY_UFF"),
       campo("Codice attività", "ICOATID", T::Ricerca, 0, "QRY_COAT"),
       campo("Partita spesa fissa", "SANAPERNSPESAFISSA", T::Testo, 60),
       campo("Inquadramento", "SACOMINQUADRAMENTO", T::Testo, 60)},
      QString(), false, parent);
  // Category, legal position, qualification and state with the long
  // description in their windows; the activity code without it; the code
  // tables also take a new row from their windows.
  for (const char *field : {"ICALID", "ITNOID", "IQARID", "ISTABID"})
    zunRicerche::ColonneStandard(*f->Ricerca(QString::fromLatin1(field)), true);
  zunRicerche::ColonneStandard(*f->Ricerca(u"ICOATID"_s), false);
  for (const auto &[field, lookup] : {std::pair{"IMATIID", "QRY_MATI"}, std::pair{"IMANSID", "QRY_MANS"},
                                      std::pair{"IDIPAID", "QRY_DIPA"}, std::pair{"IUFFID", "QRY_UFF"}}) {
    TZqDBLookupEdit *lk = f->Ricerca(QString::fromLatin1(field));
    zunRicerche::ColonneStandard(*lk, false);
    zunRicerche::PermettiNuovo(*lk, QString::fromLatin1(lookup));
  }
  // Length and activity code concern collaborators only: the note beside
  // each says whom.
  for (const auto &[field, nota] :
       {std::pair{"IACOMDURATARAPP", "Solo Co.Co.Co"}, std::pair{"ICOATID", "Co.Co.Co e autonomi occasionali"}}) {
    auto *l = new QLabel(QString::fromUtf8(nota));
    l->setObjectName(u"lbNota"_s + QString::fromLatin1(field));
    f->Affianca(QString::fromLatin1(field), l);
  }
  f->Osserva(u"ITNOID"_s, SetNumPagheDefault);
  f->Osserva(u"IQARID"_s, SetOrarioQualifica);
  f->Osserva(u"DACOMINIRAPP"_s, SetDurataRapporto);
  f->Osserva(u"DACOMFINERAPP"_s, SetDurataRapporto);
  // Entering edit gives the payments their default too.
  f->MainDataSet()->AfterEdit = [](TZqClientDataSet &ds) { SetNumPagheDefault(ds); };
  auto *volte = new QLabel;
  volte->setObjectName(u"lbNVolte"_s);
  volte->hide();
  f->BodyLayout()->addWidget(volte);
  auto aggiorna = [f, volte] {
    TZqClientDataSet *ds = f->MainDataSet();
    if (ds->Active() && ds->State() != TZqDataSetState::Browse)
      return; // the figure is that of the row as stored
    const int n = ds->Active() && !ds->IsEmpty() ? NumPagheEffettive(*ds) : 0;
    volte->setText(u"(Nr. paghe effettive arrotondate: %1)"_s.arg(n));
    volte->setVisible(n > 0);
  };
  QObject::connect(f->MainSource(), &TZqDataSource::dataChanged, volte, aggiorna);
  f->OnOpened = aggiorna;
  zunAnaFisc::CollegaInquadramento(*f);
  return f;
}

int zunPagine::NumPagheEffettive(TZqClientDataSet &ds) {
  TZqField *tno = ds.FindField(u"ITNOID"_s);
  if (!tno || tno->AsInteger() != 11)
    return 0;
  try {
    return TZunCalcolaAnno::GetNumPaghe(ds);
  } catch (const EZqException &) {
    // A record without its number of payments shows no figure.
    return 0;
  }
}

void zunPagine::CheckEnpals(TZqClientDataSet &ds) {
  const int categoria = ds.FieldByName(u"IACOMSOGGENPALS"_s)->AsInteger();
  if (categoria == 0)
    return;
  if (!TMevCalcola::IsLavoratoreAutonomo(ds.FieldByName(u"ITNOID"_s)->AsInteger()))
    throw EMevWarning(u"Solo lavoratori autonomi possono essere soggetti ad ex ENPALS"_s);
  if (ds.FieldByName(u"FACOMINPS"_s)->AsFloat() > 0)
    throw EMevWarning(u"Non è possibile essere soggetti ad ex ENPALS ed INPS contemporaneamente"_s);
}

void zunPagine::CheckINPSAggiuntiva(TZqClientDataSet &ds, TZunCalcolaAnno *anno) {
  // The box is writable only in the years that have the additional rate.
  if (!anno || anno->GetAliquotaINPSAggiuntiva() <= 0)
    return;
  TZqField *agg = ds.FindField(u"LACOMINPSAGG"_s);
  if (!agg || agg->AsInteger() != 1)
    return;
  if (!anno->IsAggINPSDefault(ds.FieldByName(u"ITNOID"_s)->AsInteger(), ds.FieldByName(u"FACOMINPS"_s)->AsFloat()))
    throw EMevWarning(u"Aliquota INPS aggiuntiva solo se collaboratore con aliquota al 32,72%"_s);
}

void zunPagine::SetupFiscali(TfrZunScheda &f) {
  TZunCalcolaAnno *r = CalcolaAnnoCorrente;
  auto show = [&f](const char *field, bool on) {
    if (QWidget *w = f.Control(QString::fromLatin1(field)))
      w->setVisible(on);
  };
  show("LACOMDISABILTANTA", r && r->HasDeduzioni());
  show("LACOMDEDBASEPROP", r && r->HasDeduzioni());
  show("IACOMBONUS66ECC", r && r->HasBonus66());
  show("LACOMBONUS2002022", r && r->HasBonus2022());
  show("LACOMBONUS1502022", r && r->HasBonus2022());
  show("LACOMDISESONEROIVS", r && r->HasEsoneroIVS() && !r->HasDecontribuzione());
  show("LACOMANTICIPOIVC", r && r->HasAnticipoContratto2023());
  // The contract advance takes the place of the bonus of 200, which the years
  // that have the advance no longer show.
  QWidget *anticipo = f.Control(u"LACOMANTICIPOIVC"_s), *bonus = f.Control(u"LACOMBONUS2002022"_s);
  if (r && r->HasAnticipoContratto2023() && anticipo && bonus && !f.property("zunAnticipoSpostato").toBool()) {
    if (auto *grid = qobject_cast<QGridLayout *>(anticipo->parentWidget()->layout())) {
      int ra = 0, ca = 0, rb = 0, cb = 0, rs = 0, cs = 0;
      grid->getItemPosition(grid->indexOf(anticipo), &ra, &ca, &rs, &cs);
      grid->getItemPosition(grid->indexOf(bonus), &rb, &cb, &rs, &cs);
      grid->removeWidget(anticipo);
      grid->removeWidget(bonus);
      grid->addWidget(anticipo, rb, cb, 1, 2);
      grid->addWidget(bonus, ra, ca, 1, 2);
      f.setProperty("zunAnticipoSpostato", true);
    }
  }
  if (QWidget *w = f.Control(u"LACOMINPSAGG"_s))
    w->setEnabled(r && r->GetAliquotaINPSAggiuntiva() > 0);
  // The two taxable amounts are named by their years.
  const int anno = zunAnnoCorrente();
  QWidget *prec = f.Control(u"FACOMIMPPREC"_s), *prec2 = f.Control(u"FACOMIMPPREC2"_s);
  for (QLabel *l : f.findChildren<QLabel *>()) {
    if (prec && l->buddy() == prec)
      l->setText(u"Imponibile %1"_s.arg(anno - 1));
    else if (prec2 && l->buddy() == prec2)
      l->setText(u"Imponibile %1"_s.arg(anno - 2));
  }
}

QString zunPagine::PadNumCC(const QString &conto) {
  const QString t = conto.trimmed();
  return t.isEmpty() ? t : t.rightJustified(12, u'0');
}

bool zunPagine::IsPagamentoBancario(int mpgId) {
  return mpgId == 3 || mpgId == 5;
}

bool zunPagine::HasCoordinate(TZqClientDataSet &ds) {
  for (const char *f : {"SACOMSTATO", "SACOMCININT", "SACOMCIN", "SACOMNUMCC", "SACOMIBAN"})
    if (!ds.FieldByName(QString::fromLatin1(f))->AsString().trimmed().isEmpty())
      return true;
  return ds.FieldByName(u"ISPRID"_s)->AsInteger() > 0 || ds.FieldByName(u"LACOMBANESTERA"_s)->AsInteger() == 1;
}

void zunPagine::ClearCoordinate(TZqClientDataSet &ds) {
  ds.FieldByName(u"LACOMBANESTERA"_s)->SetAsInteger(0);
  for (const char *f : {"SACOMCIN", "SACOMCININT", "SACOMSTATO", "SACOMIBAN", "ISPRID", "SACOMNUMCC"})
    ds.FieldByName(QString::fromLatin1(f))->Clear();
}

void zunPagine::CheckCoordinate(TZqClientDataSet &ds) {
  auto text = [&ds](const char *f) { return ds.FieldByName(QString::fromLatin1(f))->AsString().trimmed(); };
  if (!IsPagamentoBancario(ds.FieldByName(u"IMPGID"_s)->AsInteger())) {
    if (HasCoordinate(ds) &&
        ZqMessageBox(u"La modalità di pagamento scelta non prevede le coordinate bancarie. Eliminarle ?"_s,
                     MB_YESNO | MB_ICONWARNING) == IDYES)
      ClearCoordinate(ds);
    return;
  }
  if (ds.FieldByName(u"LACOMBANESTERA"_s)->AsInteger() == 1) {
    for (const char *f : {"SACOMCININT", "SACOMSTATO", "SACOMNUMCC", "ISPRID"})
      ds.FieldByName(QString::fromLatin1(f))->Clear();
    return;
  }
  const int spr = ds.FieldByName(u"ISPRID"_s)->AsInteger();
  const QString conto = PadNumCC(text("SACOMNUMCC"));
  if (spr <= 0 || conto.isEmpty()) {
    if (ZqMessageBox(u"Coordinate bancarie non corrette. Eliminarle ?"_s, MB_YESNO | MB_ICONWARNING) == IDYES)
      ClearCoordinate(ds);
    return;
  }
  // The codes of the branch: without them no IBAN can be built, and an IBAN
  // of empty parts would send the salary nowhere.
  const QString abi = TZunIBAN::GetAbi(spr).trimmed(), cab = TZunIBAN::GetCab(spr).trimmed();
  if (abi.isEmpty() || cab.isEmpty())
    throw EMevWarning(
        u"Lo sportello scelto non ha i codici ABI e CAB: impossibile comporre l'IBAN. Scegliere un altro sportello "
        u"o inserire l'IBAN."_s);
  ds.FieldByName(u"SACOMNUMCC"_s)->SetAsString(conto);
  const QString iban = ComposeIBAN(abi, cab, conto);
  TCustomBBAN *bban = GlobalIBAN->DomesticBBAN();
  const QString paese = bban->CountryCode(), cinInt = GlobalIBAN->CheckDigits(), cin = bban->CheckDgt();
  const QString stato = text("SACOMSTATO"), typedCinInt = text("SACOMCININT"), typedCin = text("SACOMCIN");
  if (stato.toUpper() == paese && typedCinInt == cinInt && typedCin.toUpper() == cin) {
    ds.FieldByName(u"SACOMIBAN"_s)->SetAsString(iban);
    return;
  }
  if (ZqMessageBox(u"Coordinate bancarie IBAN non valide. Correggerle ?"_s, MB_YESNO | MB_ICONWARNING) == IDYES) {
    ds.FieldByName(u"SACOMSTATO"_s)->SetAsString(paese);
    ds.FieldByName(u"SACOMCININT"_s)->SetAsString(cinInt);
    ds.FieldByName(u"SACOMCIN"_s)->SetAsString(cin);
    ds.FieldByName(u"SACOMIBAN"_s)->SetAsString(iban);
  } else {
    ds.FieldByName(u"SACOMIBAN"_s)->SetAsString(stato + typedCinInt + typedCin + abi + cab + conto);
  }
}

TfrZunScheda *zunPagine::CreaFiscali(QWidget *parent) {
  auto *f = new TfrZunScheda(u"TfrzunAnaFisc"_s, u"QRY_ANAFISC"_s,
                             {campo("Regione/Pr. aut.", "IREPAID", T::Ricerca, 0, "QRY_REPA"),
                              sola(campo("Tab. add. regionale", "IACOMTABIRPEFREG", T::Intero, 1)),
                              campo("Modalità pagamento", "IMPGID", T::Ricerca, 0, "QRY_MPG"),
                              campo("Stato", "SACOMSTATO", T::Testo, 2),
                              campo("CIN Int.", "SACOMCININT", T::Testo, 2),
                              campo("CIN", "SACOMCIN", T::Testo, 1),
                              campo("Banca", "ISPRID", T::Intero),
                              campo("N.ro conto corrente", "SACOMNUMCC", T::Testo, 12),
                              sola(campo("IBAN:", "SACOMIBAN", T::Testo, 34)),
                              sola(campo("Banca &Estera", "LACOMBANESTERA", T::Spunta)),
                              campo("Imponibile anno precedente", "FACOMIMPPREC", T::Importo),
                              campo("Imponibile due anni prima", "FACOMIMPPREC2", T::Importo),
                              campo("Aliquota media", "FACOMALIQUOTAMED", T::Aliquota),
                              campo("Aliquota massima", "FACOMALIQUOTAMAX", T::Aliquota),
                              campo("Add. comunale", "FACOMADDIRPEFCOM", T::Aliquota),
                              campo("Add. provinciale", "FACOMADDIRPEFPRO", T::Aliquota),
                              campo("Add. regionale", "FACOMADDIRPEFREG", T::Aliquota),
                              campo("Scaglione INPDAP", "IACOMSCAINPDAP", T::Intero, 1),
                              campo("Reddito complessivo", "FACOMREDDITOCOMP", T::Importo),
                              campo("Oneri deducibili", "FACOMONERIDEDUC", T::Importo),
                              campo("Credito d'imposta", "FACOMCREDITOIMP", T::Importo),
                              campo("Aliquota INPS", "FACOMINPS", T::Aliquota),
                              formato(sola(campo("", "IACOMCOPASS", T::Intero, 3)), "###"),
                              campo("Aliquota INAIL", "FACOMINAIL", T::Aliquota),
                              campo("Aliquota IRAP", "FACOMIRAP", T::Aliquota),
                              campo("Tipo IRPEF", "IACOMRIRPID", T::Ricerca, 0, "QRY_RIRP_COLL"),
                              campo("Compensi da altri datori di lavoro", "FACOMIMPINPSALTRI", T::Importo),
                              sola(campo("Tipologia ex ENPALS", "IACOMSOGGENPALS", T::Intero, 2)),
                              campo("Disabilita No Tax Area", "LACOMDISABILTANTA", T::Spunta),
                              campo("Deduzione base in proporzione", "LACOMDEDBASEPROP", T::Spunta),
                              campo("Disabilita Bonus Irpef/Ult. detraz.", "IACOMBONUS66ECC", T::Spunta),
                              campo("Aliquota aggiuntiva INPS da luglio 2017", "LACOMINPSAGG", T::Spunta),
                              campo("Regime contributivo dopo il 1995", "IACOMREGIMEPOST95", T::Spunta),
                              campo("Abilita Bonus 200 (luglio 2022)", "LACOMBONUS2002022", T::Spunta),
                              campo("Abilita Bonus 150 (nov. 2022)", "LACOMBONUS1502022", T::Spunta),
                              campo("Disabilita esonero IVS ", "LACOMDISESONEROIVS", T::Spunta),
                              campo("Anticipo contratto 2023 liquidato", "LACOMANTICIPOIVC", T::Spunta),
                              campo("Lavoratore socialmente utile (LSU)", "LACOMCATTEDRA", T::Spunta),
                              campo("Regime dei minimi", "LACOMMINIMI", T::Spunta),
                              campo("Borsa studio dottorato", "LACOMBORSADOTTORATO", T::Spunta)},
                             QString(), false, parent);
  zunRicerche::ColonneStandard(*f->Ricerca(u"IREPAID"_s), false);
  zunRicerche::ColonneModalitaPagamento(*f->Ricerca(u"IMPGID"_s));
  // A record's IRPEF treatment is brackets, maximum rate or separate
  // taxation: the year-end adjustment is the calculation's own.
  TZqDBLookupEdit *rirp = f->Ricerca(u"IACOMRIRPID"_s);
  rirp->setProperty("zunRicercaArgomenti", QStringList{u"(%1,%2,%3)"_s.arg(1).arg(3).arg(4)});
  zunRicerche::ColonneStandard(*rirp, false);
  f->OnCheck = [](TZqClientDataSet &ds) {
    CheckEnpals(ds);
    CheckINPSAggiuntiva(ds, CalcolaAnnoCorrente);
    CheckCoordinate(ds);
  };
  // A payment mode without bank data clears them at once; an INPS rate set
  // back to 0 drops its coverage code.
  f->Osserva(u"IMPGID"_s, [](TZqClientDataSet &ds) {
    if (!IsPagamentoBancario(ds.FieldByName(u"IMPGID"_s)->AsInteger()))
      ClearCoordinate(ds);
  });
  f->Osserva(u"FACOMINPS"_s, [](TZqClientDataSet &ds) {
    if (ds.FieldByName(u"FACOMINPS"_s)->AsFloat() == 0)
      ds.FieldByName(u"IACOMCOPASS"_s)->Clear();
  });
  f->OnOpened = [f] { SetupFiscali(*f); };
  zunAnaFisc::Collega(*f);
  // The coverage code is shown beside the INPS rate it was picked with; the
  // ex-ENPALS category by its description only.
  if (QWidget *copertura = f->Control(u"IACOMCOPASS"_s)) {
    for (QLabel *l : f->findChildren<QLabel *>())
      if (l->buddy() == copertura)
        delete l;
    if (auto *grid = qobject_cast<QGridLayout *>(copertura->parentWidget()->layout()))
      grid->removeWidget(copertura);
    f->Affianca(u"FACOMINPS"_s, copertura);
  }
  if (QWidget *enpals = f->Control(u"IACOMSOGGENPALS"_s))
    enpals->hide();
  return f;
}

void zunPagine::CheckDetrazioni(TZqClientDataSet &ds) {
  auto n = [&ds](const char *f) {
    TZqField *fld = ds.FindField(QString::fromLatin1(f));
    return fld ? fld->AsInteger() : 0;
  };
  if (n("LADETCONCAR") == 1 && n("LADETMANCAGENITORE") == 1)
    throw EMevWarning(
        u"Impossibile selezionare \"Coniuge a carico\" e \"Mancanza altro genitore\" contemporaneamente"_s);
  // A child may be both under three and handicapped: each count on its own
  // must not pass the children declared.
  const int figli = n("IADETFIGLI");
  const int oltre = std::max(n("IADETFIGLIMIN3"), n("IADETFIGLIHANDYCAP"));
  if (oltre > figli)
    throw EMevWarning(u"Numero dei figli inferiore a %1"_s.arg(oltre));
  TZqField *perc = ds.FindField(u"FADETPERCFIGLI"_s);
  if (figli > 0 && perc) {
    if (perc->AsFloat() <= 0)
      throw EMevWarning(u"Impostare la percentuale figli a carico"_s);
    if (TZunCalcolaAnno *anno = CalcolaAnnoCorrente) {
      // The year's rule reads the percentage as typed.
      QObject typed;
      typed.setProperty("text", QString::number(perc->AsFloat()));
      bool valid = true;
      QString message;
      anno->CheckPercFigli(&typed, valid, message);
      if (!valid)
        throw EMevWarning(message);
    }
  }
}

void zunPagine::RegoleDetrazioni(TfrZunScheda &f) {
  // A count of dependants without a share means all of them: 100 %.
  auto cento = [](const char *count, std::initializer_list<const char *> percs) {
    return [count, percs = std::vector<const char *>(percs)](TZqClientDataSet &ds) {
      if (ds.FieldByName(QString::fromLatin1(count))->AsInteger() <= 0)
        return;
      for (const char *p : percs)
        if (TZqField *fld = ds.FindField(QString::fromLatin1(p)); fld && fld->AsFloat() == 0)
          fld->SetAsFloat(100);
    };
  };
  f.Osserva(u"IADETFIGLI"_s, cento("IADETFIGLI", {"FADETPERCFIGLI"}));
  f.Osserva(u"IADETALTRI"_s, cento("IADETALTRI", {"FADETPERCALTRI", "FADETPERCCANONE", "FADETPERCFAMNUM"}));
  // Every child handicapped: the first one is.
  auto primo = [](TZqClientDataSet &ds) {
    TZqField *flag = ds.FindField(u"LADETFIGLIO1HANDY"_s);
    const int figli = ds.FieldByName(u"IADETFIGLI"_s)->AsInteger();
    if (flag && figli > 0 && figli == ds.FieldByName(u"IADETFIGLIHANDYCAP"_s)->AsInteger())
      flag->SetAsInteger(1);
  };
  f.Osserva(u"IADETFIGLI"_s, primo);
  f.Osserva(u"IADETFIGLIHANDYCAP"_s, primo);
  // The same defaults as the office reaches a share or the first child's
  // box: a count read with the row never went through a change.
  AllIngresso(f, "FADETPERCFIGLI", cento("IADETFIGLI", {"FADETPERCFIGLI"}));
  for (const char *perc : {"FADETPERCALTRI", "FADETPERCCANONE", "FADETPERCFAMNUM"})
    AllIngresso(f, perc, cento("IADETALTRI", {perc}));
  AllIngresso(f, "LADETFIGLIO1HANDY", primo);
  if (f.MainDataSet()->FindField(u"ITDLAID"_s) || f.Control(u"ITDLAID"_s)) {
    // The employment bracket and its box go together.
    f.Osserva(u"ITDLAID"_s, [](TZqClientDataSet &ds) {
      if (!ds.FieldByName(u"ITDLAID"_s)->IsNull())
        ds.FieldByName(u"LADETLAVDIP"_s)->SetAsInteger(1);
    });
    f.Osserva(u"LADETLAVDIP"_s, [](TZqClientDataSet &ds) {
      if (ds.FieldByName(u"LADETLAVDIP"_s)->AsInteger() == 0)
        ds.FieldByName(u"ITDLAID"_s)->Clear();
    });
  }
}

TfrZunScheda *zunPagine::CreaDetrazioni(QWidget *parent) {
  auto *f = new TfrZunScheda(u"TfrzunAdet"_s, u"QRY_ADET"_s,
                             {campo("Lavoro dipendente", "LADETLAVDIP", T::Spunta),
                              campo("Coniuge a carico", "LADETCONCAR", T::Spunta),
                              campo("Mancanza altro genitore", "LADETMANCAGENITORE", T::Spunta),
                              campo("Numero figli", "IADETFIGLI", T::Intero, 2),
                              campo("di cui minori di 3 anni", "IADETFIGLIMIN3", T::Intero, 2),
                              campo("di cui con handicap", "IADETFIGLIHANDYCAP", T::Intero, 2),
                              campo("Percentuale", "FADETPERCFIGLI", T::Aliquota),
                              campo("Primo figlio ?", "LADETFIGLIO1HANDY", T::Spunta),
                              campo("Numero altri a carico", "IADETALTRI", T::Intero, 2),
                              campo("Percentuale", "FADETPERCALTRI", T::Aliquota),
                              campo("Codice fiscale", "SADETCFCONCAR", T::Testo, 16),
                              campo("Cod. fisc. primo familiare", "SADETCFALTRICAR1", T::Testo, 16),
                              campo("Cod. fisc. secondo familiare", "SADETCFALTRICAR2", T::Testo, 16),
                              campo("Percentuale", "FADETPERCCANONE", T::Aliquota),
                              campo("Tipo", "IADETTIPCANONE", T::Ricerca, 0, "QRY_ADET_CANONE"),
                              campo("Giorni", "IADETGGCANONE", T::Intero, 3),
                              campo("Percentuale\nfamiglie\nnumerose", "FADETPERCFAMNUM", T::Aliquota),
                              campo("Fascia detrazioni", "ITDLAID", T::Ricerca, 0, "QRY_TDLA"),
                              campo("Fascia detrazioni", "ITDCOID", T::Ricerca, 0, "QRY_TDCO"),
                              campo("Fascia detrazioni", "ITDFAID", T::Ricerca, 0, "QRY_TDFA")},
                             QString(), false, parent);
  zunRicerche::ColonneScaglioni(*f->Ricerca(u"ITDLAID"_s));
  zunRicerche::ColonneScaglioni(*f->Ricerca(u"ITDCOID"_s));
  zunRicerche::ColonneScaglioniFigli(*f->Ricerca(u"ITDFAID"_s));
  zunRicerche::ColonneCanone(*f->Ricerca(u"IADETTIPCANONE"_s));
  // Rent and large family: closed until the year's rules open them (the
  // years that have those credits).
  auto *canone = new QGroupBox(u" Canone di locazione "_s);
  canone->setObjectName(u"gbCanone"_s);
  f->Raggruppa(
      canone,
      {{u"FADETPERCCANONE"_s, u"Percentuale"_s}, {u"IADETTIPCANONE"_s, u"Tipo"_s}, {u"IADETGGCANONE"_s, u"Giorni"_s}});
  canone->setEnabled(false);
  auto *famNum = new QWidget;
  famNum->setObjectName(u"paFamNum"_s);
  f->Raggruppa(famNum, {{u"FADETPERCFAMNUM"_s, u"Percentuale\nfamiglie\nnumerose"_s}});
  famNum->setEnabled(false);
  // The names the year's rules know the bracket pickers by: the rules of the
  // years with the income-based credits hide them.
  const struct {
    const char *field, *control, *label;
  } pickers[] = {{"ITDLAID", "xdlTdla", "Label1"}, {"ITDCOID", "xdlTdco", "Label2"}, {"ITDFAID", "xdlTdfa", "Label3"}};
  for (const auto &p : pickers) {
    QWidget *control = f->Control(QString::fromLatin1(p.field));
    control->setObjectName(QString::fromLatin1(p.control));
    for (QLabel *l : f->findChildren<QLabel *>())
      if (l->buddy() == control)
        l->setObjectName(QString::fromLatin1(p.label));
  }
  f->OnCheck = CheckDetrazioni;
  RegoleDetrazioni(*f);
  // The deductions of the year and of one payment, worked out as the basic
  // pay does them.
  auto *totali = new QGroupBox(u"Totali"_s);
  totali->setObjectName(u"gbTotali"_s);
  auto *righe = new QFormLayout(totali);
  auto *annuale = new QLabel(u"0.00"_s);
  annuale->setObjectName(u"lbAnnuale"_s);
  auto *perPaga = new QLabel(u"0.00"_s);
  perPaga->setObjectName(u"lbPerPaga"_s);
  righe->addRow(u"Annuale"_s, annuale);
  righe->addRow(u"Per paga"_s, perPaga);
  f->BodyLayout()->addWidget(totali);
  auto impostata = std::make_shared<bool>(false);
  auto ultimo = std::make_shared<int>(0);
  f->OnOpened = [f, impostata, ultimo] {
    if (!*impostata) {
      *impostata = true;
      if (CalcolaAnnoCorrente)
        CalcolaAnnoCorrente->SetupDetrazioniFrame(f, ModalitaEstesa()());
    }
    if (f->Key() != *ultimo) {
      *ultimo = f->Key();
      CalcTotali(*f);
    }
  };
  // The row is written at once: the totals follow each write.
  f->MainDataSet()->AfterApplyUpdates = [f](TZqClientDataSet &) { CalcTotali(*f); };
  return f;
}

void zunPagine::CalcTotali(TfrZunScheda &f) {
  auto *box = f.findChild<QGroupBox *>(u"gbTotali"_s);
  auto *annuale = f.findChild<QLabel *>(u"lbAnnuale"_s);
  auto *perPaga = f.findChild<QLabel *>(u"lbPerPaga"_s);
  if (!box || box->isHidden() || !annuale || !perPaga)
    return;
  TZqQueryCollection *ds = f.MainDataSet();
  Currency total, sum;
  if (CalcolaAnnoCorrente && ds->Active() && !ds->IsEmpty() && f.Key() > 0) {
    TZqWaitCursor busy;
    // Copies of the stored rows: the calculation writes its amounts on the
    // deductions row, which must never reach the database from here.
    TZqQueryCollection detrazioni, persona;
    detrazioni.SetSQL(TZunUtil::GetSql(u"QRY_ADET_TOTALI"_s, u"SELECT"_s));
    detrazioni.SetParam(u"IADETID"_s, ds->FieldByName(u"IADETID"_s)->Value());
    detrazioni.Open();
    persona.SetSQL(TZunUtil::GetSql(u"QRY_ADET_TOTALI_ACOM"_s, u"SELECT"_s));
    persona.SetParam(u"IACOMID"_s, f.Key());
    persona.Open();
    if (detrazioni.IsEmpty() || persona.IsEmpty()) {
      annuale->setText(QString());
      perPaga->setText(QString());
      return;
    }
    for (TZqClientDataSet *c :
         {static_cast<TZqClientDataSet *>(&detrazioni), static_cast<TZqClientDataSet *>(&persona)})
      for (int i = 0; i < c->FieldCount(); ++i) {
        c->Fields(i)->Def().required = false;
        c->Fields(i)->Def().readOnly = false;
      }
    TdmZunFondCalcola calcolo;
    try {
      calcolo.OpenFamiliari(detrazioni);
      calcolo.CalcDetrazioniPagamento(detrazioni, calcolo.Familiari(), nullptr, total, sum, nullptr, nullptr, nullptr,
                                      persona);
    } catch (const EZqException &) {
      // A record that cannot be computed (no payments, say) shows no figure
      // rather than a false zero.
      annuale->setText(QString());
      perPaga->setText(QString());
      return;
    }
  }
  annuale->setText(zqFormatCurrency(sum, u"0.00"_s));
  perPaga->setText(zqFormatCurrency(total, u"0.00"_s));
}

std::function<bool()> &zunPagine::ModalitaEstesa() {
  static std::function<bool()> estesa = [] { return false; };
  return estesa;
}

TfrZunScheda *zunPagine::CreaFigli(QWidget *parent) {
  auto *f = new TfrZunScheda(
      u"TfrZunAdef"_s, u"QRY_ADEF"_s,
      {campo("Figlio", "IADEFORDINE", T::Intero, 2), campo("dal mese", "IMESDAL", T::Scelta, 0, "QRY_MES_COMBO"),
       campo("al mese", "IMESAL", T::Scelta, 0, "QRY_MES_COMBO"), campo("Minore di 3 anni", "LADEFMIN3", T::Intero, 1),
       campo("Handicap", "LADEFHANDYCAP", T::Intero, 1), campo("Percentuale", "FDEFPERC", T::Aliquota),
       campo("Codice fiscale", "SADEFCODFISC", T::Testo, 16), campo("Affido 100%", "LADEFAFFIDO100", T::Intero, 1)},
      u"TADEF_ANADETFIGLI"_s, true, parent);
  // A new child follows the ones declared, with the percentage of the row
  // that was current (50 for the first).
  auto percentuale = std::make_shared<double>(50);
  auto righe = std::make_shared<int>(0);
  f->MainDataSet()->BeforeInsert = [percentuale, righe](TZqClientDataSet &ds) {
    TZqField *p = ds.FieldByName(u"FDEFPERC"_s);
    *percentuale = ds.IsEmpty() || p->IsNull() ? 50 : p->AsFloat();
    *righe = ds.IsEmpty() ? 0 : ds.RecordCount();
  };
  f->OnNuovaRiga = [percentuale, righe](TZqClientDataSet &ds) {
    ds.FieldByName(u"IADEFORDINE"_s)->SetAsInteger(*righe + 1);
    ds.FieldByName(u"IMESDAL"_s)->SetAsInteger(1);
    ds.FieldByName(u"IMESAL"_s)->SetAsInteger(2);
    ds.FieldByName(u"FDEFPERC"_s)->SetAsFloat(*percentuale);
  };
  f->OnCheck = CheckFiglio;
  f->Bandiere({u"LADEFMIN3"_s, u"LADEFHANDYCAP"_s, u"LADEFAFFIDO100"_s});
  // The months by their names, in the columns of the two month fields only.
  TZqDBGrid *grid = f->GridControl();
  auto *mesi = new TMesiDelegate(u"QRY_MES_COMBO"_s, grid);
  for (const char *field : {"IMESDAL", "IMESAL"})
    grid->SetFieldDelegate(QString::fromLatin1(field), mesi);
  return f;
}

TfrZunScheda *zunPagine::CreaDeduzioni(QWidget *parent) {
  auto *f = new TfrZunScheda(u"TfrzunAded"_s, u"QRY_ADET"_s,
                             {campo("Coniuge a carico", "LADETCONCAR", T::Spunta),
                              campo("Mancanza altro genitore", "LADETMANCAGENITORE", T::Spunta),
                              campo("Numero figli", "IADETFIGLI", T::Intero, 2),
                              campo("di cui minori di 3 anni", "IADETFIGLIMIN3", T::Intero, 2),
                              campo("di cui con handicap", "IADETFIGLIHANDYCAP", T::Intero, 2),
                              campo("Percentuale", "FADETPERCFIGLI", T::Aliquota),
                              campo("Numero altri a carico", "IADETALTRI", T::Intero, 2),
                              campo("Percentuale", "FADETPERCALTRI", T::Aliquota),
                              campo("Deduzione teorica", "FADETDEDFAMILYTEO", T::Importo)},
                             QString(), false, parent);
  RegoleDetrazioni(*f);
  // A change of what the theoretical deduction rests on writes it as 0, so
  // that it is worked out again from the new data; typing it keeps it.
  auto cambiata = std::make_shared<bool>(false);
  for (const char *field : {"LADETCONCAR", "LADETMANCAGENITORE", "LADETFIGLIO1HANDY", "IADETFIGLI", "IADETFIGLIMIN3",
                            "IADETFIGLIHANDYCAP", "FADETPERCFIGLI", "IADETALTRI", "FADETPERCALTRI"})
    f->Osserva(QString::fromLatin1(field), [cambiata](TZqClientDataSet &) { *cambiata = true; });
  f->Osserva(u"FADETDEDFAMILYTEO"_s, [cambiata](TZqClientDataSet &) { *cambiata = false; });
  f->OnCheck = [cambiata](TZqClientDataSet &ds) {
    CheckDetrazioni(ds);
    if (*cambiata)
      ds.FieldByName(u"FADETDEDFAMILYTEO"_s)->SetAsCurrency(Currency());
    *cambiata = false;
  };
  f->MainDataSet()->AfterCancel = [cambiata](TZqClientDataSet &) { *cambiata = false; };
  f->OnOpened = [f] { FillDeduzioneTeorica(*f); };
  return f;
}

Currency zunPagine::ImportoCondizioneBonus(int condizione) {
  if (condizione <= 0)
    return Currency();
  QString sql = TZunUtil::GetSql(u"QRY_ADET_BF_COND"_s, u"RICERCA"_s);
  sql.replace(u"##WHERE##"_s, u"C.INUM = %1"_s.arg(condizione)).replace(u"##ORDERBY##"_s, u"1"_s);
  TZqQuery q;
  q.SetSQL(sql);
  q.Exec();
  return q.Next() ? Currency::fromVariant(q.Value(u"IMPORTO"_s)) : Currency();
}

TfrZunScheda *zunPagine::CreaBonus(QWidget *parent) {
  auto *f = new TfrZunScheda(u"TfrzunAnaBonus"_s, u"QRY_ADET"_s,
                             {campo("Anno di riferimento", "IADETBFANNO", T::Ricerca, 0, "QRY_ADET_BF_ANNO"),
                              campo("Condizione", "IADETBFCOND", T::Ricerca, 0, "QRY_ADET_BF_COND"),
                              campo("Mese di liquidazione", "IADETBFMESE", T::Ricerca, 0, "QRY_MES"),
                              campo("Importo", "FADETBFIMPORTO", T::Importo)},
                             QString(), false, parent);
  zunRicerche::ColonneAnnoBonus(*f->Ricerca(u"IADETBFANNO"_s));
  zunRicerche::ColonneCondizioneBonus(*f->Ricerca(u"IADETBFCOND"_s));
  zunRicerche::ColonneStandard(*f->Ricerca(u"IADETBFMESE"_s), false);
  auto *liquidato = new QLabel(u"LIQUIDATO"_s);
  liquidato->setObjectName(u"lbLiquidato"_s);
  liquidato->hide();
  f->BodyLayout()->insertWidget(0, liquidato);
  f->OnCheck = CheckBonus;
  // The amount is the chosen condition's; no condition, no amount.
  f->Osserva(u"IADETBFCOND"_s, [](TZqClientDataSet &ds) {
    ds.FieldByName(u"FADETBFIMPORTO"_s)
        ->SetAsCurrency(ImportoCondizioneBonus(ds.FieldByName(u"IADETBFCOND"_s)->AsInteger()));
  });
  // A bonus already paid is shown, never changed.
  f->OnOpened = [f, liquidato] {
    const bool pagato = IsBonusLiquidato(*f);
    liquidato->setVisible(pagato);
    f->setProperty("zunLiquidato", pagato);
  };
  f->MainDataSet()->BeforeEdit = [f](TZqClientDataSet &) {
    if (f->property("zunLiquidato").toBool())
      zqAbort();
  };
  // "Delete" empties the bonus: the row is the record's deductions row.
  if (QAction *del = f->Action(u"acDelete"_s))
    del->setVisible(true);
  f->SetActionHandler(u"acDelete"_s, [f] { SvuotaBonus(*f); });
  return f;
}

TfrZunScheda *zunPagine::CreaFondoPensione(QWidget *parent) {
  auto *f = new TfrZunScheda(
      u"TfrzunAnaFpc"_s, u"QRY_ANAFPC"_s,
      {campo("Fondo pensione", "IFPCID", T::Intero), campo("Data sottoscrizione", "DAFPADESIONE", T::Data),
       campo("Inizio rapporto", "DAFPINIZIORAPP", T::Data),
       formato(campo("Percentuale aggiuntiva", "FAFPPERCVAR", T::Aliquota, 2), "#0"),
       campo("Data sospensione", "DAFPSOSPENSIONE", T::Data), campo("Data cessazione", "DAFPCESSAZIONE", T::Data),
       campo("Data riattivazione", "DAFPRIATTIVAZIONE", T::Data),
       campo("Una tantum applicata", "LAFPUNATANTUM", T::Intero, 1)},
      u"TAFP_ADESIONIFONDI"_s, true, parent);
  f->Bandiere({u"LAFPUNATANTUM"_s});
  // The fund of the row is chosen by its name in its search window.
  auto *riga = new QWidget;
  auto *rigaLayout = new QHBoxLayout(riga);
  rigaLayout->setContentsMargins(0, 0, 0, 0);
  auto *fondo = new TZqDBLookupEdit(f->MainSource(), u"IFPCID"_s, riga);
  fondo->setObjectName(u"xdlFondoPensione"_s);
  auto *fondoLabel = new QLabel(u"Fondo pensione"_s, riga);
  fondoLabel->setBuddy(fondo);
  rigaLayout->addWidget(fondoLabel);
  rigaLayout->addWidget(fondo, 1);
  f->BodyLayout()->addWidget(riga);
  zunRicerche::ColonneFondoPensione(*fondo);
  f->OnOpened = [fondo] {
    if (fondo->SearchSQL.isEmpty()) {
      TZunUtil::LoadLookupSql(u"QRY_FPC"_s, *fondo);
      fondo->Refresh();
    }
  };
  f->MainDataSet()->BeforeInsert = [](TZqClientDataSet &ds) {
    if (!ds.IsEmpty())
      throw EMevWarning(u"È possibile inserire un solo Fondo Pensione"_s);
  };
  f->OnNuovaRiga = [f](TZqClientDataSet &ds) {
    ds.FieldByName(u"IFPCID"_s)->SetAsInteger(1);
    TZqClientDataSet *list = f->ListDataSet();
    if (list && list->Active() && !list->IsEmpty())
      if (TZqField *start = list->FindField(u"DACOMINIRAPP"_s); start && !start->IsNull())
        ds.FieldByName(u"DAFPINIZIORAPP"_s)->SetAsDate(start->AsDate());
  };
  f->OnCheck = CheckFondoPensione;
  // Which relationship "Inizio rapporto" means.
  auto *nota = new QLabel(u"Il rapporto a tempo determinato nel quale è stata \npresentata la "
                          u"domanda di adesione al fondo"_s);
  nota->setObjectName(u"lbNotaInizioRapporto"_s);
  f->BodyLayout()->addWidget(nota);
  return f;
}

TfrZunScheda *zunPagine::CreaNucleoFamiliare(QWidget *parent) {
  auto *f = new TfrZunScheda(u"TfrZunNucFam"_s, u"QRY_AAF"_s,
                             {campo("Genitori :", "IAAFNRCON", T::Intero, 2),
                              campo("di cui inabili :", "IAAFNRCONDIS", T::Intero, 2),
                              campo("Figli minorenni :", "IAAFNRFIGLMIN", T::Intero, 2),
                              campo("di cui inabili :", "IAAFNRFIGLMINDIS", T::Intero, 2),
                              campo("Altri minorenni :", "IAAFNRALTRIMIN", T::Intero, 2),
                              campo("di cui inabili :", "IAAFNRALTRIMINDIS", T::Intero, 2),
                              campo("Figli maggiorenni inabili :", "IAAFNRFIGLMAGDIS", T::Intero, 2),
                              campo("Altri maggiorenni inabili :", "IAAFNRALTRIMAGDIS", T::Intero, 2),
                              campo("Reddito familiare:", "FAAFREDDITO", T::Importo),
                              campo("Abilita calcolo automatico assegno nucleo familiare", "LAAFUSEASSNUC", T::Spunta)},
                             u"TAAF_ANAASSNUCFAM"_s, false, parent);
  // The counts, in pairs of number and disabled ones, under "Composizione".
  if (auto *area = f->findChild<QScrollArea *>()) {
    auto *composizione = new QGroupBox(u"Composizione"_s);
    composizione->setObjectName(u"gbComposizione"_s);
    auto *cl = new QVBoxLayout(composizione);
    auto *intestazione = new QHBoxLayout;
    intestazione->addWidget(new QLabel(u"Numero :"_s));
    intestazione->addWidget(new QLabel(u"di cui inabili :"_s));
    cl->addLayout(intestazione);
    const int at = f->BodyLayout()->indexOf(area);
    f->BodyLayout()->removeWidget(area);
    cl->addWidget(area);
    f->BodyLayout()->insertWidget(at < 0 ? 0 : at, composizione);
  }
  auto *nota = new QLabel(u"Se il numero dei genitori è 0 il nucleo familiare verrà considerato un nucleo orfanile"_s);
  auto *totale = new QLabel;
  totale->setObjectName(u"lbTotaleComponenti"_s);
  auto *inabili = new QLabel;
  inabili->setObjectName(u"lbTotaleInabili"_s);
  f->BodyLayout()->addWidget(nota);
  auto *riepilogo = new QGroupBox(u"Riepilogo Nucleo familiare"_s);
  riepilogo->setObjectName(u"gbRiepilogo"_s);
  auto *rl = new QVBoxLayout(riepilogo);
  rl->addWidget(totale);
  rl->addWidget(inabili);
  f->BodyLayout()->addWidget(riepilogo);
  // The allowance of the record for a month, as the payroll would pay it.
  auto *verifiche = new QGroupBox(u"Verifiche"_s);
  verifiche->setObjectName(u"gbVerifiche"_s);
  auto *vl = new QHBoxLayout(verifiche);
  // Any day of the month, typed whole as every date of the program (or chosen
  // with F8): its month and year are the ones verified.
  auto *mese = new TZqDateEdit;
  mese->setObjectName(u"edMeseAnno"_s);
  mese->Caption = u"Mese/Anno"_s;
  mese->AllowEmpty = false;
  mese->setDate(QDate::currentDate());
  auto *meseLabel = new QLabel(u"Mese/Anno:"_s);
  meseLabel->setBuddy(mese);
  auto *verifica = new QPushButton(u"Verifica importo"_s);
  verifica->setObjectName(u"btVerificaImporto"_s);
  vl->addWidget(meseLabel);
  vl->addWidget(mese);
  vl->addWidget(verifica);
  vl->addStretch(1);
  f->BodyLayout()->addWidget(verifiche);
  QObject::connect(verifica, &QPushButton::clicked, f, [f, mese] {
    zqRunGuarded([f, mese] {
      if (const QString refused = mese->Check(); !refused.isEmpty()) {
        ZqMessageBox(refused, MB_OK | MB_ICONERROR);
        mese->setFocus();
        mese->selectAll();
        return;
      }
      TZqClientDataSet *ds = f->MainDataSet();
      if (ds->Active() && ds->State() != TZqDataSetState::Browse)
        f->MainSource()->Post();
      const QDate d = mese->date();
      ZqMessageBox(TestoVerificaAssegno(f->Key(), d.year(), d.month()), MB_OK | MB_ICONINFORMATION);
    });
  });
  auto aggiorna = [f, totale, inabili] {
    TZqClientDataSet *ds = f->MainDataSet();
    int membri = 0, disabili = 0;
    if (ds->Active() && !ds->IsEmpty())
      TotaliNucleo(*ds, membri, disabili);
    totale->setText(u"Totale componenti nucleo familiare : %1"_s.arg(membri));
    inabili->setText(u"di cui inabili : %1"_s.arg(disabili));
  };
  QObject::connect(f->MainSource(), &TZqDataSource::dataChanged, totale, aggiorna);
  QObject::connect(f->MainSource(), &TZqDataSource::cursorMoved, totale, aggiorna);
  f->OnCheck = CheckNucleo;
  // With the allowance computed automatically, an amount typed by hand in the
  // salary data would be paid as well: it goes with the write that ticks the
  // box, in its transaction, and the salary data are read again afterwards.
  auto rimosse = std::make_shared<bool>(false);
  f->MainDataSet()->AfterExecute = [f, rimosse](TZqQueryCollection &qc, TZqQueryProp &prop) {
    if (prop.Kind == int(TZqUpdateKind::Delete) || !prop.Delta)
      return;
    *rimosse = false;
    TZqField *automatico = prop.Delta->FindField(u"LAAFUSEASSNUC"_s);
    if (!automatico || automatico->AsInteger() != 1)
      return;
    TZqQuery sel(qc.Connection());
    TZunUtil::LoadSql(u"QRY_AAF_MANUALI_SEL"_s, sel);
    sel.SetParam(u"IACOMID"_s, f->Key());
    sel.Exec();
    if (!sel.Next())
      return;
    TZqQuery del(qc.Connection());
    TZunUtil::LoadSql(u"QRY_AAF_MANUALI_DEL"_s, del);
    del.SetParam(u"IACOMID"_s, f->Key());
    del.Exec();
    *rimosse = true;
  };
  f->MainDataSet()->AfterApplyUpdates = [f, rimosse](TZqClientDataSet &) {
    if (!*rimosse)
      return;
    *rimosse = false;
    emit f->StipendialiCambiati();
  };
  f->Osserva(u"LAAFUSEASSNUC"_s, [](TZqClientDataSet &ds) {
    if (ds.FieldByName(u"LAAFUSEASSNUC"_s)->AsInteger() == 0)
      ZqMessageBox(u"Il calcolo automatico verrà abilitato solo quando l'opzione \"Abilita\r\ncalcolo automatico "
                   "assegno nucleo familiare\" sarà attivata."_s,
                   MB_OK | MB_ICONINFORMATION);
  });
  return f;
}

QString zunPagine::TestoVerificaAssegno(int acomId, int year, int month) {
  TAnfDati d;
  TzunCalcNucleoFam::CalcAssegno(year, month, d, acomId);
  QString periodo;
  TzunCalcNucleoFam::GetPeriodoValidita(d.IdTabella, periodo);
  QString testo = periodo + u"\r\n"_s +
                  u"Tabella di riferimento: %1 \r\nClasse (fascia di reddito): %2\r\nNumero componenti: "
                  u"%3\r\nImporto spettante: %4"_s.arg(d.NomeTabella)
                      .arg(d.Classe)
                      .arg(d.Componenti)
                      .arg(zqFormatCurrency(d.Importo, u"0.00"_s));
  if (!d.Nota.isEmpty())
    testo += u"\r\nMaggiorazione: %1"_s.arg(d.Nota);
  return testo;
}

TfrZunScheda *zunPagine::CreaEnpals(QWidget *parent) {
  auto *f = new TfrZunScheda(u"TfrzunAnaEnpals"_s, u"QRY_ENPA"_s,
                             {campo("N. retribuzioni annue", "IENPANUMRETRIBUZIONI", T::Intero, 2),
                              campo("Giorni lavorati retribuzione", "IENPANUMGIORNI", T::Intero, 2),
                              campo("Tipo lavoratore", "SENPATIPOLAVORATORE", T::Testo, 2),
                              campo("Tipo rapporto di lavoro", "SENPATIPORAPPLAV", T::Testo, 2),
                              campo("Codice qualifica", "SENPACODICEQUALIFICA", T::Testo, 3),
                              campo("Codice contratto", "SENPACODICECONTRATTO", T::Testo, 4)},
                             u"TENPA_DATIENPALS"_s, false, parent);
  auto *notaRetribuzioni = new QLabel(u"(Per iscritto a forme pensionistiche dopo il 1995)"_s);
  notaRetribuzioni->setObjectName(u"lbNotaRetribuzioni"_s);
  f->Affianca(u"IENPANUMRETRIBUZIONI"_s, notaRetribuzioni);
  auto *notaGiorni = new QLabel(u"(Modificabile in variazione.)"_s);
  notaGiorni->setObjectName(u"lbNotaGiorni"_s);
  f->Affianca(u"IENPANUMGIORNI"_s, notaGiorni);
  zunAnaFisc::CollegaEnpals(*f);
  return f;
}

TfrZunScheda *zunPagine::CreaDecontribuzione(QWidget *parent) {
  auto *f = new TfrZunScheda(u"TfrzunAnaDecontribuzione"_s, u"QRY_ANAFISC"_s,
                             {campo("Codice fiscale primo figlio", "SACOMDECMADCFFIG1", T::Testo, 16),
                              campo("Codice fiscale secondo figlio", "SACOMDECMADCFFIG2", T::Testo, 16),
                              campo("Codice fiscale terzo figlio", "SACOMDECMADCFFIG3", T::Testo, 16)},
                             QString(), false, parent);
  auto *box = new QGroupBox(u" Decontribuzione "_s);
  box->setObjectName(u"rgDecontribuzione"_s);
  auto *boxLayout = new QVBoxLayout(box);
  auto *gruppo = new QButtonGroup(box);
  const QStringList voci{u"Esonero IVS L.197/2022"_s, u"Decontribuzione madri L.213/2023"_s,
                         u"Disabilita esonero IVS"_s};
  for (int i = 0; i < voci.size(); ++i) {
    auto *r = new QRadioButton(voci.at(i), box);
    r->setObjectName(u"rbDecontribuzione%1"_s.arg(i));
    gruppo->addButton(r, i);
    boxLayout->addWidget(r);
  }
  f->BodyLayout()->insertWidget(0, box);
  // The children's codes of the mothers' relief, with the note on when to leave them out.
  auto *madri = new QGroupBox(u" Decontribuzione madri L... "_s);
  madri->setObjectName(u"gbDecontribuzioneMadri"_s);
  f->Raggruppa(madri, {{u"SACOMDECMADCFFIG1"_s, u"Codice fiscale primo figlio"_s},
                       {u"SACOMDECMADCFFIG2"_s, u"Codice fiscale secondo figlio"_s},
                       {u"SACOMDECMADCFFIG3"_s, u"Codice fiscale terzo figlio"_s}});
  auto *nota = new QLabel(u"Non compilare i codici fiscali dei figli se comunicati ad INPS"_s);
  nota->setObjectName(u"lbNotaMadri"_s);
  if (auto *righe = qobject_cast<QFormLayout *>(madri->layout()))
    righe->insertRow(0, nota);
  // The boxes follow the stored value without putting the row in edit; the
  // children's codes are open only for the mothers' relief.
  auto mostra = [f, gruppo, madri] {
    TZqClientDataSet *ds = f->MainDataSet();
    if (!ds->Active() || ds->IsEmpty())
      return;
    const int indice = DecontribuzioneIndice(ds->FieldByName(u"LACOMDISESONEROIVS"_s)->AsInteger());
    if (QAbstractButton *b = gruppo->button(indice); b && !b->isChecked()) {
      const QSignalBlocker block(gruppo);
      b->setChecked(true);
    }
    madri->setEnabled(indice == 1);
  };
  QObject::connect(f->MainSource(), &TZqDataSource::dataChanged, box, mostra);
  QObject::connect(f->MainSource(), &TZqDataSource::cursorMoved, box, mostra);
  QObject::connect(gruppo, &QButtonGroup::idClicked, box, [f, mostra](int indice) {
    ImpostaDecontribuzione(*f, indice);
    mostra();
  });
  f->OnCheck = CheckDecontribuzione;
  return f;
}

// ---- the rules of the smaller pages

void zunPagine::FillDeduzioneTeorica(TfrZunScheda &f) {
  TZqQueryCollection *ds = f.MainDataSet();
  TZunCalcolaAnno *anno = CalcolaAnnoCorrente;
  if (!anno || !ds->Active() || ds->IsEmpty() || ds->State() != TZqDataSetState::Browse ||
      !ds->FieldByName(u"FADETDEDFAMILYTEO"_s)->AsCurrency().isZero())
    return;
  TZqWaitCursor busy;
  TZqClientDataSet nessuno;
  TZqClientDataSet *list = f.ListDataSet();
  TZqQueryCollection work;
  const Currency teorica = anno->CalcDeduzioneFamiglia(list ? *list : nessuno, *ds, work);
  if (teorica.isZero())
    return;
  f.MainSource()->Edit();
  ds->FieldByName(u"FADETDEDFAMILYTEO"_s)->SetAsCurrency(teorica);
  f.MainSource()->Post();
}

void zunPagine::CheckFondoPensione(TZqClientDataSet &ds) {
  TZqField *perc = ds.FieldByName(u"FAFPPERCVAR"_s);
  if (!perc->IsNull() && (perc->AsFloat() < 0 || perc->AsFloat() > 10))
    throw EMevWarning(u"Il valore deve essere compreso tra 0 e 10"_s);
  const QDate inizio = ds.FieldByName(u"DAFPINIZIORAPP"_s)->AsDate();
  const QDate adesione = ds.FieldByName(u"DAFPADESIONE"_s)->AsDate();
  // The office is told which date is missing, by the caption it reads on the page.
  if (!inizio.isValid())
    throw EMevWarning(u"Campo obbligatorio \"Inizio rapporto\""_s);
  if (!adesione.isValid())
    throw EMevWarning(u"Campo obbligatorio \"Data sottoscrizione\""_s);
  if (adesione < inizio)
    throw EMevWarning(u"La data di adesione non può essere antecedente all'inizio del rapporto."_s);
  const struct {
    const char *field;
    const char *text;
  } dopo[] = {
      {"DAFPSOSPENSIONE", "La data di sospesione non può essere antecedente alla sottoscrizione."},
      {"DAFPCESSAZIONE", "La data di cessazione non può essere antecedente alla sottoscrizione."},
      {"DAFPRIATTIVAZIONE", "La data di riattivazione non può essere antecedente alla sottoscrizione."},
  };
  // A date on the day of the subscription is refused too: the membership
  // would never have been in force.
  for (const auto &d : dopo) {
    const QDate date = ds.FieldByName(QString::fromLatin1(d.field))->AsDate();
    if (date.isValid() && date <= adesione)
      throw EMevWarning(QString::fromUtf8(d.text));
  }
}

void zunPagine::CheckFiglio(TZqClientDataSet &ds) {
  if (ds.FieldByName(u"IADEFORDINE"_s)->AsInteger() <= 0)
    throw EMevWarning(u"Figlio campo obbligatorio"_s);
  const int dal = ds.FieldByName(u"IMESDAL"_s)->AsInteger(), al = ds.FieldByName(u"IMESAL"_s)->AsInteger();
  if (dal <= 0 || (al > 0 && al < dal))
    throw EMevWarning(u"I mesi devono essere impostati e \"al mese\" non deve essere precedente di \"dal mese\"."_s);
  const QString cf = ds.FieldByName(u"SADEFCODFISC"_s)->AsString().trimmed();
  if (!cf.isEmpty() && !ControlCodiceFiscale(cf.toUpper()))
    throw EMevWarning(u"Codice fiscale non impostato correttamente."_s);
  TZqField *perc = ds.FieldByName(u"FDEFPERC"_s);
  if (ds.FieldByName(u"LADEFAFFIDO100"_s)->AsInteger() == 1)
    perc->SetAsFloat(100);
  if (perc->AsFloat() != 50 && perc->AsFloat() != 100)
    throw EMevWarning(u"La percentuale può essere 50 o 100"_s);
}

QString zunPagine::TestoRicercaRitenute(int acomId) {
  return TZunUtil::FormatSql(TZunUtil::GetSql(u"QRY_ANRV_RITV"_s, u"RICERCA"_s), {QString::number(acomId)});
}

std::function<int(QWidget *, int)> &zunPagine::ScegliRitenuta() {
  static std::function<int(QWidget *, int)> scegli = [](QWidget *parent, int acomId) {
    TfmZqSearch search(parent);
    search.setWindowTitle(u"Ritenute varie"_s);
    search.SetSQL(TestoRicercaRitenute(acomId));
    search.SetColumn(1, u"Codice"_s, 50, true, true);
    search.SetColumn(2, u"Sigla"_s, 80, true, true);
    search.SetColumn(3, u"Descrizione"_s, 400, true, true);
    if (!search.Execute() || search.Result().isNull())
      return 0;
    return search.Result().toInt();
  };
  return scegli;
}

void zunPagine::TotaliNucleo(TZqClientDataSet &ds, int &membri, int &inabili) {
  auto n = [&ds](const char *f) { return ds.FieldByName(QString::fromLatin1(f))->AsInteger(); };
  membri = n("IAAFNRCON") + n("IAAFNRFIGLMIN") + n("IAAFNRFIGLMAGDIS") + n("IAAFNRALTRIMIN") + n("IAAFNRALTRIMAGDIS");
  inabili = n("IAAFNRCONDIS") + n("IAAFNRFIGLMINDIS") + n("IAAFNRFIGLMAGDIS") + n("IAAFNRALTRIMINDIS") +
            n("IAAFNRALTRIMAGDIS");
}

void zunPagine::CheckNucleo(TZqClientDataSet &ds) {
  auto n = [&ds](const char *f) { return ds.FieldByName(QString::fromLatin1(f))->AsInteger(); };
  if (n("IAAFNRCON") > 2)
    throw EMevWarning(u"I coniugi possono essere al massimo 2."_s);
  if (n("IAAFNRCONDIS") > 2 || n("IAAFNRCONDIS") > n("IAAFNRCON"))
    throw EMevWarning(u"\r\n1- I coniugi inabili possono essere al massimo 2\r\n2- Il numero di coniugi inabili non "
                      "può essere maggiore del numero totale di coniugi."_s);
  if (n("IAAFNRFIGLMINDIS") > n("IAAFNRFIGLMIN"))
    throw EMevWarning(u"Il numero di figli minorenni inabili non può essere maggiore del numero totale di figli "
                      "minorenni."_s);
  if (n("IAAFNRALTRIMINDIS") > n("IAAFNRALTRIMIN"))
    throw EMevWarning(u"Il numero di altri minorenni inabili non può essere maggiore del numero totale di altri "
                      "minorenni."_s);
}

int zunPagine::DecontribuzioneIndice(int valore) {
  return valore == 2 ? 1 : valore == 1 ? 2 : 0;
}

int zunPagine::DecontribuzioneValore(int indice) {
  return indice == 1 ? 2 : indice == 2 ? 1 : 0;
}

bool zunPagine::ImpostaDecontribuzione(TfrZunScheda &f, int indice) {
  TZqClientDataSet *ds = f.MainDataSet();
  if (!ds->Active() || ds->IsEmpty())
    return false;
  const int valore = DecontribuzioneValore(indice);
  if (valore == 2 && CalcolaAnnoCorrente) {
    QString message;
    if (!CalcolaAnnoCorrente->CheckDecontribuzioneMadri(*ds, message)) {
      // Refused: the boxes go back to what is stored.
      ZqMessageBox(message, MB_OK | MB_ICONWARNING);
      emit f.MainSource()->dataChanged();
      return false;
    }
  }
  if (!f.MainSource()->IsEditing())
    f.MainSource()->Edit();
  ds->FieldByName(u"LACOMDISESONEROIVS"_s)->SetAsInteger(valore);
  return true;
}

void zunPagine::CheckDecontribuzione(TZqClientDataSet &ds) {
  for (const char *f : {"SACOMDECMADCFFIG1", "SACOMDECMADCFFIG2", "SACOMDECMADCFFIG3"}) {
    const QString cf = ds.FieldByName(QString::fromLatin1(f))->AsString().trimmed().toUpper();
    if (!cf.isEmpty() && (cf.size() != 16 || !ControlCodiceFiscale(cf)))
      throw EMevWarning(u"Codice fiscale non impostato correttamente."_s);
  }
}

void zunPagine::AssicuraDetrazioni(TfrZunScheda &f, int acomId) {
  TZqTransaction tr;
  tr.Start();
  TZqQuery q;
  TZunUtil::LoadSql(u"QRY_ADET_NUOVA"_s, q);
  q.SetParam(u"IADETID"_s, f.GenerateId(u"TADET_ANADETRAZ"_s));
  q.SetParam(u"IACOMID"_s, acomId);
  q.Exec();
  tr.Commit();
}

void zunPagine::CheckBonus(TZqClientDataSet &ds) {
  if (ds.FieldByName(u"IADETBFMESE"_s)->AsInteger() <= 0)
    return;
  if (ds.FieldByName(u"IADETBFANNO"_s)->AsInteger() <= 0 || ds.FieldByName(u"IADETBFCOND"_s)->AsInteger() <= 0 ||
      ds.FieldByName(u"FADETBFIMPORTO"_s)->AsCurrency() <= Currency())
    throw EMevWarning(u"Prima di assegnare il mese di liquidazione è necessario impostare tutti i dati"_s);
}

bool zunPagine::IsBonusLiquidato(TfrZunScheda &f) {
  TZunCalcolaAnno *anno = CalcolaAnnoCorrente;
  if (!anno || f.Key() <= 0)
    return false;
  TZqQueryCollection work;
  return anno->IsBonusStraordinarioLiquidato(work, f.Key(), -1, -1);
}

void zunPagine::SvuotaBonus(TfrZunScheda &f) {
  TZqQueryCollection *ds = f.MainDataSet();
  if (!ds->Active() || ds->IsEmpty())
    return;
  if (!f.MainSource()->IsEditing())
    f.MainSource()->Edit();
  for (const char *field : {"IADETBFANNO", "IADETBFCOND", "IADETBFMESE"})
    ds->FieldByName(QString::fromLatin1(field))->Clear();
  ds->FieldByName(u"FADETBFIMPORTO"_s)->SetAsCurrency(Currency());
  f.MainSource()->Post();
}

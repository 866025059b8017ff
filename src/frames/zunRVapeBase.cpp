#include "zunRVapeBase.h"
#include "MevCExcept.h"
#include "MevCVoci.h"
#include "MevUCalcoliSql.h"
#include "MevUCampi.h"
#include "ZqDBGrid.h"
#include "ZqDataSet.h"
#include "ZqDataSetModel.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqSearch.h"
#include "mevCQueryText.h"
#include "zunCCCNL.h"
#include "zunCContesto.h"
#include "zunCFamiglieCompenso.h"
#include "zunFCalendario.h"
#include "zunFInputOreMinuti.h"
#include "zunUCalcoli.h"
#include "zunUCalcoliFond.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

using namespace Qt::StringLiterals;
using namespace campi;

namespace {

void edit(TZqClientDataSet &ds) {
  if (ds.State() == TZqDataSetState::Browse)
    ds.Edit();
}

struct ColonnaVisibile {
  const char *field;
  const char *caption;
  int width;
  const char *format;
};

// The visible columns before the absences, in order.
const ColonnaVisibile kColonneVisibili[] = {
    {"SQARSDESC", "Qualifica", 18, ""},  {"DVAPEDAL", "Dal", 12, "dd/mm/yy"}, {"DVAPEAL", "Al", 12, "dd/mm/yy"},
    {"IVAPEGIORNI", "Giorni", 6, "#"},   {"IVAPEORESERVIZIO", "Ore", 6, ""},  {"IVAPEOREECCEDENTI", "O.E.", 6, ""},
    {"IVAPEOREECCNC", "O.Sost.", 6, ""}, {"LVAPECATTEDRA", "Catt.", 5, ""},   {"IVAPEOREPREVISTE", "Den.", 4, "#"},
    {"LVAPEPARTTIME", "P.T.", 4, ""},    {"IVAPESETTINPS", "Sett.", 5, "#"},  {"IVAPEGIORNIINPS", "Giorni", 5, "#"},
};

bool oreMinuti(const QString &field) {
  return field == u"IVAPEORESERVIZIO"_s || field == u"IVAPEOREECCEDENTI"_s || field == u"IVAPEOREECCNC"_s;
}

bool campoData(const QString &field) {
  return field == u"DVAPEDAL"_s || field == u"DVAPEAL"_s;
}

// The cells of the grid. Hours kept as minutes are shown as hours and typed
// as "hh:mm"; hours and dates carry a "..." button; flags have no text editor
// (space or a double click toggles them).
class Delegato : public QStyledItemDelegate {
public:
  Delegato(TfrZunVapeBase *frame, std::function<QString(int)> field)
      : QStyledItemDelegate(frame), m_frame(frame), m_field(std::move(field)) {}

  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
    const QString field = m_field(index.column());
    if (field.startsWith(u'L'))
      return nullptr;
    const bool hours = oreMinuti(field);
    if (!hours && !campoData(field))
      return QStyledItemDelegate::createEditor(parent, option, index);
    auto *box = new QWidget(parent);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QWidget *inner = hours ? new QLineEdit(box) : QStyledItemDelegate::createEditor(box, option, index);
    inner->setObjectName(u"editor"_s);
    layout->addWidget(inner, 1);
    box->setFocusProxy(inner);
    auto *button = new QToolButton(box);
    button->setObjectName(u"pbEllissi"_s);
    button->setText(u"..."_s);
    layout->addWidget(button);
    auto *self = const_cast<Delegato *>(this);
    connect(button, &QToolButton::clicked, box, [self, box, field] {
      // The dialog writes the field itself: what the cell editor holds is dropped.
      emit self->closeEditor(box, QAbstractItemDelegate::NoHint);
      self->m_frame->EditButtonClick(field);
    });
    return box;
  }
  void setEditorData(QWidget *editor, const QModelIndex &index) const override {
    QWidget *inner = editor->findChild<QWidget *>(u"editor"_s);
    if (!inner) {
      QStyledItemDelegate::setEditorData(editor, index);
      return;
    }
    if (oreMinuti(m_field(index.column())))
      static_cast<QLineEdit *>(inner)->setText(TfmZunInputOreMinuti::MinutesText(index.data(Qt::EditRole).toInt()));
    else
      QStyledItemDelegate::setEditorData(inner, index);
  }
  void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override {
    QWidget *inner = editor->findChild<QWidget *>(u"editor"_s);
    if (!inner) {
      QStyledItemDelegate::setModelData(editor, model, index);
      return;
    }
    const QString field = m_field(index.column());
    if (!oreMinuti(field)) {
      QStyledItemDelegate::setModelData(inner, model, index);
      return;
    }
    try {
      m_frame->SetOre(field, static_cast<QLineEdit *>(inner)->text());
    } catch (const EZqException &e) {
      ZqMessageDlg(e.message(), TZqMsgDlgType::Warning, mbOK);
    }
  }

protected:
  void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (oreMinuti(m_field(index.column())))
      option->text = TfrZunVapeBase::TestoOre(index.data(Qt::EditRole));
  }

private:
  TfrZunVapeBase *m_frame;
  std::function<QString(int)> m_field;
};

} // namespace

TfrZunVapeBase::TfrZunVapeBase(QWidget *parent) : TfrZunDBES(parent) {
  setObjectName(u"frZunVapeBase"_s);
  grDati = new TZqDBGrid(dsMain, Body());
  grDati->setObjectName(u"grDati"_s);
  BodyLayout()->addWidget(grDati);
  paGiorni = new QLabel(this);
  paGiorni->setObjectName(u"paGiorni"_s);
  QFont bold = paGiorni->font();
  bold.setBold(true);
  paGiorni->setFont(bold);
  cbModificaQualifica = new QCheckBox(u"Abilita modifica qualifica"_s, this);
  cbModificaQualifica->setObjectName(u"cbModificaQualifica"_s);
  // "Tipologia assenza": hidden unless a subclass shows it.
  lbTag = new QLabel(u"Tipologia assenza"_s, this);
  lbTag->setObjectName(u"lbTag"_s);
  dcTag = new QLineEdit(this);
  dcTag->setObjectName(u"dcTag"_s);
  dcTag->setReadOnly(true);
  connect(dcTag->addAction(QIcon(), QLineEdit::TrailingPosition), &QAction::triggered, this,
          [this] { dcTagButtonClick(); });
  lbTag->setBuddy(dcTag);
  lbTag->hide();
  dcTag->hide();
  if (QToolBar *bar = ToolBar()) {
    bar->addWidget(cbModificaQualifica);
    bar->addWidget(paGiorni);
  }
  grDati->installEventFilter(this);
  for (const char *name : {"acInsert", "acDelete", "acRefresh"})
    if (QAction *a = Action(QString::fromLatin1(name)))
      a->setEnabled(false);
  // A double click on a flag cell toggles it; other cells are edited as text.
  connect(grDati, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
    auto *model = qobject_cast<TZqDataSetModel *>(grDati->model());
    const int field = model ? model->FieldOfColumn(index.column()) : -1;
    if (field >= 0 && xqcMain->Fields(field)->FieldName().startsWith(u'L'))
      ToggleFlag(xqcMain->Fields(field)->FieldName());
  });
  // The periods are written together, when the owner saves.
  SetDeferApply(true);
  xqcMain->BeforeInsert = [this](TZqClientDataSet &) { beforeInsert(); };
  xqcMain->OnNewRecord = [this](TZqClientDataSet &) { newRecord(); };
  xqcMain->BeforePost = [this](TZqClientDataSet &) { beforePost(); };
  xqcMain->BeforeEdit = [this](TZqClientDataSet &ds) {
    m_dalEdit = dateOpt(ds, u"DVAPEDAL"_s);
    m_alEdit = dateOpt(ds, u"DVAPEAL"_s);
  };
  xqcMain->AfterOpen = [this](TZqClientDataSet &ds) {
    for (int i = 0; i < ds.FieldCount(); ++i)
      ds.Fields(i)->Def().visible = false;
  };
  xqcMain->BeforeUpdateRecord = [this](TZqQueryCollection &, TZqClientDataSet &delta, TZqUpdateKind kind,
                                       bool &applied) {
    if (kind != TZqUpdateKind::Delete)
      scriviPeriodo(delta, applied);
  };
}

TfrZunVapeBase::~TfrZunVapeBase() {
  xqcMain->BeforeInsert = nullptr;
  xqcMain->OnNewRecord = nullptr;
  xqcMain->BeforePost = nullptr;
  xqcMain->BeforeEdit = nullptr;
  xqcMain->AfterOpen = nullptr;
  xqcMain->BeforeUpdateRecord = nullptr;
}

// ---- loading

void TfrZunVapeBase::SetVariazione(int plannedHours, int qarId, int acomId, int month, int daysToLiquidate) {
  m_orePreviste = plannedHours;
  m_qualifica = qarId;
  m_persona = acomId;
  m_mese = month;
  m_giorniLiquidare = daysToLiquidate;
}

void TfrZunVapeBase::Carica() {
  OpenTipiAssenza();
  BuildQueryPeriodi();
  const TzunVapeBase::Master master = SetJoinMaster();
  m_caricamento = true;
  xqcMain->AutoApply = false;
  try {
    xqcMain->SetParam(master.param, master.id);
    xqcMain->Open();
    TzunVapeBase::LoadValori(*xqcMain, m_colonne.size(), master);
  } catch (...) {
    m_caricamento = false;
    throw;
  }
  m_caricamento = false;
  xqcMain->AutoApply = !DeferApply();
  SetupColonne();
  aggiornaPannello();
}

void TfrZunVapeBase::OpenTipiAssenza() {
  m_colonne = TzunVapeBase::LoadTipiAssenza();
}

void TfrZunVapeBase::BuildQueryPeriodi() {
  xqcMain->Close();
  const TzunVapeBase::Master master = SetJoinMaster();
  xqcMain->SetSQL(TzunVapeBase::TestoPeriodi(m_colonne, master));
  xqcMain->SQLInsert.clear();
  xqcMain->SQLUpdate.clear();
  xqcMain->SQLDelete = QueryTextCorrente()->Statements(u"QRY_VAPE"_s, u"DELETE"_s);
}

void TfrZunVapeBase::LoadRiduzioni(TZqClientDataSet &values) {
  TzunVapeBase::LoadRiduzioni(*xqcMain, values, m_colonne.size());
}

QString TfrZunVapeBase::GetSiglaTipoAssenza(int column) {
  return column >= 0 && column < m_colonne.size() ? m_colonne[column].sigla : QString();
}

std::unique_ptr<TZqClientDataSet> TfrZunVapeBase::ApriDataSet(TZqQuery &q) {
  auto ds = std::make_unique<TZqClientDataSet>();
  TMevSql::Open(q, *ds);
  ds->First();
  return ds;
}

std::unique_ptr<TZqClientDataSet> TfrZunVapeBase::ApriTesto(const QString &queryName) {
  TZqQuery q;
  TMevSql::Load(q, queryName);
  return ApriDataSet(q);
}

std::unique_ptr<TZqClientDataSet> TfrZunVapeBase::ApriCCNL(int acomId, int month) {
  int seniority = 0;
  {
    TZqClientDataSet asti;
    TzunCalcola::OpenAstiCalc(asti, acomId, month);
    if (!asti.IsEmpty())
      seniority = intOpt(asti, u"IASTIANZIANITA"_s);
  }
  TZqQuery q;
  TMevSql::Load(q, u"QRY_CCNL_CALC"_s);
  q.SetParam(u"ICCNTID"_s, CCNLCorrente ? CCNLCorrente->GetIdTabella() : 0);
  q.SetParam(u"IASTIANZIANITA"_s, seniority);
  q.SetParam(u"ICCNVID"_s, CCNLCorrente ? CCNLCorrente->GetIdVersione() : 0);
  return ApriDataSet(q);
}

void TfrZunVapeBase::ApriStipendioMese(TZqClientDataSet &salary, TZqClientDataSet &person, int acomId, int month) {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_ASTR_MESE_FOND"_s);
  q.SetParam(u"IACOMID"_s, acomId);
  q.SetParam(u"IMESID"_s, month);
  q.SetParam(u"ICOSID"_s, COS_STIPENDIO);
  TMevSql::Open(q, salary);
  TzunCalcolaFond::DeleteVociNonApplicabili(salary, person);
  salary.First();
}

std::unique_ptr<TZqClientDataSet> TfrZunVapeBase::ApriRitenuteVoci(int varmId) {
  TZqQuery q;
  TMevSql::Load(q, u"QRY_VACR_FOND_VARR"_s);
  q.SetParam(u"IVARMID"_s, varmId);
  return ApriDataSet(q);
}

void TfrZunVapeBase::ScriviVoci(TZqClientDataSet &rows) {
  TZqQuery q;
  for (rows.First(); !rows.Eof(); rows.Next()) {
    if (intOpt(rows, u"IVACRID"_s) <= 0)
      continue;
    TMevSql::Load(q, u"QRY_VACR_FOND"_s, u"UPDATE"_s);
    q.SetParam(u"IVACRID"_s, intOpt(rows, u"IVACRID"_s));
    q.SetParam(u"FVACRLORDO"_s, rows.FieldByName(u"FVACRLORDO"_s)->AsCurrency());
    q.SetParam(u"FVACRLORDOINTERO"_s, rows.FieldByName(u"FVACRLORDOINTERO"_s)->AsCurrency());
    q.SetParam(u"FVACRGIORNIFERIE"_s, rows.FieldByName(u"FVACRGIORNIFERIE"_s)->AsFloat());
    q.SetParam(u"FVACRPERCESONEROIVS"_s, rows.FieldByName(u"FVACRPERCESONEROIVS"_s)->AsFloat());
    q.Exec();
  }
  rows.First();
}

void TfrZunVapeBase::SetupColonne() {
  for (int i = 0; i < xqcMain->FieldCount(); ++i)
    xqcMain->Fields(i)->Def().visible = false;
  // The columns in the order the office reads a period: the query gives the
  // table's order, with the qualification last.
  QStringList ordine;
  for (const ColonnaVisibile &c : kColonneVisibili) {
    ordine << QString::fromLatin1(c.field);
    TZqField *f = xqcMain->FindField(QString::fromLatin1(c.field));
    if (!f)
      continue;
    TZqFieldDef &d = f->Def();
    d.visible = true;
    d.displayLabel = QString::fromLatin1(c.caption);
    d.displayWidth = c.width;
    if (*c.format)
      d.displayFormat = QString::fromLatin1(c.format);
  }
  for (int i = 0; i < m_colonne.size(); ++i) {
    TZqField *f = xqcMain->FindField(u"IVARDGIORNIORE"_s + TzunVapeBase::Suffisso(i + 1));
    if (!f)
      continue;
    TZqFieldDef &d = f->Def();
    d.visible = true;
    d.displayLabel = GetSiglaTipoAssenza(i);
    d.displayWidth = 5;
    d.displayFormat = u"#"_s;
    d.emptyWhenZero = true;
    ordine << f->FieldName();
  }
  xqcMain->Model()->SetColumnOrder(ordine);
  grDati->Refresh();
  impostaDelegati();
}

QString TfrZunVapeBase::campoColonna(int column) const {
  auto *model = qobject_cast<TZqDataSetModel *>(grDati->model());
  const int field = model ? model->FieldOfColumn(column) : -1;
  return field >= 0 ? xqcMain->Fields(field)->FieldName() : QString();
}

void TfrZunVapeBase::impostaDelegati() {
  if (!dynamic_cast<Delegato *>(grDati->itemDelegate()))
    grDati->setItemDelegate(new Delegato(this, [this](int column) { return campoColonna(column); }));
  QObject::disconnect(m_colonnaEntrata);
  if (QItemSelectionModel *sel = grDati->selectionModel())
    m_colonnaEntrata = connect(sel, &QItemSelectionModel::currentChanged, this,
                               [this](const QModelIndex &current, const QModelIndex &previous) {
                                 if (current.isValid() && current.column() != previous.column())
                                   ColonnaEntrata(campoColonna(current.column()));
                               });
}

bool TfrZunVapeBase::eventFilter(QObject *watched, QEvent *event) {
  if (watched == grDati && event->type() == QEvent::KeyPress) {
    auto *key = static_cast<QKeyEvent *>(event);
    const QString field = campoColonna(grDati->currentIndex().column());
    // Flag cells take no text: space toggles them, other typed keys are ignored.
    if (field.startsWith(u'L') && !key->text().isEmpty() && key->key() != Qt::Key_Tab &&
        key->key() != Qt::Key_Backtab && key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter &&
        key->key() != Qt::Key_Escape) {
      if (key->key() == Qt::Key_Space)
        ToggleFlag(field);
      return true;
    }
  }
  return TfrZunDBES::eventFilter(watched, event);
}

QString TfrZunVapeBase::TestoOre(const QVariant &minutes) {
  if (minutes.isNull() || !minutes.isValid())
    return QString();
  const int m = minutes.toInt();
  QString text = QString::asprintf("%.2d", m / 60);
  if (m % 60 != 0)
    text += QString::asprintf(":%.2d", std::abs(m % 60));
  return text;
}

void TfrZunVapeBase::EditButtonClick(const QString &field) {
  if (!xqcMain->Active())
    return;
  if (campoData(field)) {
    const int column = grDati->ColumnOfField(field);
    if (column >= 0 && grDati->currentIndex().column() != column)
      grDati->setCurrentIndex(grDati->model()->index(std::max(grDati->currentIndex().row(), 0), column));
    TfmZunCalendario::Mostra(grDati, field == u"DVAPEDAL"_s ? GetDataDal() : GetDataAl());
  } else if (oreMinuti(field)) {
    TfmZunInputOreMinuti::EditField(xqcMain->FieldByName(field));
  }
}

void TfrZunVapeBase::ColonnaEntrata(const QString &field) {
  if (field == u"LVAPEPARTTIME"_s)
    TogglePartTime();
}

void TfrZunVapeBase::dcTagButtonClick() {
  if (!xqcMain->Active() || !xqcMain->FindField(u"ITAGID"_s))
    return;
  TfmZqSearch search(this);
  search.SetConnection(xqcMain->Connection());
  search.SetSQL(TMevSql::Text(u"QRY_TAG"_s, u"RICERCA"_s));
  search.SetColumn(0, u"Codice"_s, 0, true, true);
  search.SetColumn(1, u"Descrizione"_s, 400, true, true);
  search.SetColumn(2, u"ITAGID"_s, 0, false, false);
  search.SetCurrentId(xqcMain->FieldByName(u"ITAGID"_s)->Value());
  ApplicaTipologiaAssenza(search.Execute() ? search.Result() : QVariant());
}

void TfrZunVapeBase::ApplicaTipologiaAssenza(const QVariant &tagId) {
  TZqClientDataSet &ds = *xqcMain;
  edit(ds);
  QVariant description;
  if (VarHasValue(tagId)) {
    TZqClientDataSet rows;
    TZqQuery q;
    q.SetSQL(TMevSql::Text(u"QRY_TAG"_s, u"RICERCA"_s).replace(u"##WHERE##"_s, u"1=1"_s));
    q.OpenInto(rows);
    if (rows.Locate(u"ITAGID"_s, tagId.toInt()))
      description = rows.FieldByName(u"DESCRIZIONE"_s)->Value();
  }
  ds.FieldByName(u"ITAGID"_s)->SetValue(VarHasValue(tagId) ? tagId : QVariant());
  if (TZqField *f = ds.FindField(u"STAGDESCRIZIONE"_s))
    f->SetValue(description);
  dcTag->setText(description.toString());
}

QString TfrZunVapeBase::GetCampoRiduzione(int absenceType) const {
  for (int i = 0; i < m_colonne.size(); ++i)
    if (m_colonne[i].tipo == absenceType)
      return TzunVapeBase::Suffisso(i + 1);
  return QString();
}

QDate TfrZunVapeBase::GetDataDal() {
  return QDate(zunAnnoCorrente(), std::max(m_mese, 1), 1);
}

QDate TfrZunVapeBase::GetDataAl() {
  return GetDataDal().addMonths(1).addDays(-1);
}

QDate TfrZunVapeBase::GetDataInizioRapporto() {
  return GetDataDal();
}

// ---- services

TzunVapeBase::Totali TfrZunVapeBase::SumGiorniINPS() {
  return TzunVapeBase::SumGiorniINPS(*xqcMain);
}

void TfrZunVapeBase::CheckTotaliGiorni(const TzunVapeBase::Totali &totals) {
  TzunVapeBase::CheckTotaliGiorni(totals, m_giorniLiquidare, m_totaliEsatti);
}

void TfrZunVapeBase::RaiseValoreNonImpostato(const QString &format, const QString &caption) {
  throw EMevWarning(QString(format).replace(u"%s"_s, caption));
}

void TfrZunVapeBase::SetOre(const QString &field, const QString &text) {
  int minutes = 0;
  if (!TzunVapeBase::LeggiOreMinuti(text, minutes))
    throw EMevWarning(u"Valore errato"_s);
  edit(*xqcMain);
  xqcMain->FieldByName(field)->SetAsInteger(minutes);
}

void TfrZunVapeBase::ToggleFlag(const QString &field) {
  if (!field.startsWith(u'L') || !xqcMain->Active())
    return;
  edit(*xqcMain);
  TZqField *f = xqcMain->FieldByName(field);
  f->SetAsInteger(f->AsInteger() == 1 ? 0 : 1);
}

void TfrZunVapeBase::TogglePartTime() {
  TZqClientDataSet &ds = *xqcMain;
  if (ds.State() == TZqDataSetState::Browse)
    return;
  TZqQuery paco;
  TMevSql::Load(paco, u"QRY_PACO"_s);
  paco.SetParam(u"IANFID"_s, zunAnfIdCorrente());
  paco.Exec();
  const bool inpsPartTime = paco.Next() && paco.Value(u"IPACOINPS_PT"_s).toInt() == 1;
  // The effective minutes of a row being typed are its served minutes until extra hours change them.
  if (TZqField *eff = ds.FindField(u"ORARIO_EFF"_s); eff && intOpt(ds, u"IVAPEOREECCNC"_s) == 0)
    eff->SetAsFloat(intOpt(ds, u"IVAPEORESERVIZIO"_s));
  const bool partTime =
      inpsPartTime && TzunCalcola::IsOrarioParzialeRiga(ds, u"VAPE"_s, intOpt(ds, u"IVAPEOREPREVISTE"_s));
  ds.FieldByName(u"LVAPEPARTTIME"_s)->SetAsInteger(partTime ? 1 : 0);
}

void TfrZunVapeBase::DateCambiate() {
  if (!m_giorniAutomatici)
    return;
  TzunVapeBase::CalcGiorniAutomatici(*xqcMain, GetDataDal().year(), GetDataDal().month(), GetDataInizioRapporto());
}

void TfrZunVapeBase::SetImportoVoce(TZqClientDataSet &items, Currency gross) {
  if (!items.Active() || !items.Locate(u"ICOMRID"_s, COMR_SCIOPERO_GIORNI))
    return;
  // The whole pay of the strike days, whether the school deducts strikes at gross or at net: the
  // days are not due (TUIR art. 51), so every base comes down by their whole pay, and the lower
  // bases already give back the withholdings those days would have borne. A deduction netted of
  // that share as well would give it back twice: the two settings pay the same.
  edit(items);
  setCur(items, u"FVACRLORDOINTERO"_s, gross);
  setCur(items, u"FVACRLORDO"_s, gross);
  items.Post();
}

void TfrZunVapeBase::aggiornaPannello() {
  paGiorni->setText(u"Giorni da liquidare: %1"_s.arg(m_giorniLiquidare));
}

// ---- a new period

void TfrZunVapeBase::beforeInsert() {
  m_fineprecedente = xqcMain->IsEmpty() ? QDate() : dateOpt(*xqcMain, u"DVAPEAL"_s);
  int chosen = m_qualifica;
  if (!cbModificaQualifica->isChecked()) {
    // The person's qualification must be one the search offers: otherwise no period is added.
    TZqClientDataSet rows;
    TZqQuery q;
    q.SetSQL(TMevSql::Text(u"QRY_QAR"_s, u"SELECT"_s));
    q.OpenInto(rows);
    if (!rows.Locate(u"IQARID"_s, m_qualifica))
      zqAbort();
  } else {
    TfmZqSearch search(this);
    const qint64 key = ShowSearch(TMevSql::Text(u"QRY_QAR"_s, u"SELECT"_s), m_qualifica, &search, false);
    chosen = int(key);
  }
  // Without a qualification there is no period to add.
  if (chosen < 1)
    zqAbort();
  m_qualificaScelta = chosen;
}

void TfrZunVapeBase::newRecord() {
  TZqClientDataSet &ds = *xqcMain;
  ds.FieldByName(u"IQARID"_s)->SetAsInteger(m_qualificaScelta);
  {
    TZqQuery q;
    q.SetSQL(u"SELECT SQARSDESC FROM TQAR_QUALIFICHE WHERE IQARID = :IQARID"_s);
    q.SetParam(u"IQARID"_s, m_qualificaScelta);
    ds.FieldByName(u"SQARSDESC"_s)->SetAsString(TMevSql::FirstValue(q).toString());
  }
  ds.FieldByName(u"IVAPEOREPREVISTE"_s)->SetAsInteger(m_orePreviste);
  for (int i = 0; i < m_colonne.size(); ++i) {
    const QString nn = TzunVapeBase::Suffisso(i + 1);
    ds.FieldByName(u"ITACOID"_s + nn)->SetAsInteger(m_colonne[i].tipo);
    ds.FieldByName(u"IVARDGIORNIORE"_s + nn)->SetAsFloat(0);
  }
  for (const char *f : {"IVAPEORESERVIZIO", "IVAPEOREECCEDENTI", "IVAPEOREECCNC", "LVAPECATTEDRA", "LVAPEPARTTIME",
                        "IVAPESETTINPS", "IVAPEGIORNIINPS"})
    ds.FieldByName(QString::fromLatin1(f))->SetAsInteger(0);
  const bool first = ds.RecordCount() == 0;
  if (first) {
    // The first period takes the salary data of the month.
    TZqClientDataSet asti;
    TzunCalcola::OpenAstiCalc(asti, m_persona, m_mese);
    if (!asti.IsEmpty()) {
      ds.FieldByName(u"IVAPEORESERVIZIO"_s)->SetAsInteger(intOpt(asti, u"IASTIORESERVIZIO"_s));
      ds.FieldByName(u"IVAPEOREECCEDENTI"_s)->SetAsInteger(intOpt(asti, u"IASTIOREECCEDENTI"_s));
      ds.FieldByName(u"LVAPECATTEDRA"_s)->SetAsInteger(intOpt(asti, u"LASTICATTEDRA"_s));
      ds.FieldByName(u"LVAPEPARTTIME"_s)->SetAsInteger(intOpt(asti, u"LASTIPARTTIME"_s));
      // An appointment as maternity substitute: all the days go to absence type 5.
      if (intOpt(asti, u"LASTIMATSCOPNOMINA"_s) == 1) {
        const QString nn = GetCampoRiduzione(5);
        if (!nn.isEmpty())
          ds.FieldByName(u"IVARDGIORNIORE"_s + nn)->SetAsFloat(m_giorniLiquidare);
      }
    }
    ds.FieldByName(u"IVAPEGIORNI"_s)->SetAsInteger(m_giorniLiquidare);
  } else if (m_fineprecedente.isValid() && GetDataAl() > m_fineprecedente) {
    ds.FieldByName(u"DVAPEDAL"_s)->SetAsDate(m_fineprecedente.addDays(1));
  }
  if (intOpt(ds, u"IVAPEORESERVIZIO"_s) == 0)
    ds.FieldByName(u"IVAPEORESERVIZIO"_s)->SetAsInteger(m_orePreviste * 60);
  m_dalEdit = m_alEdit = QDate();
}

// ---- checks and writes

void TfrZunVapeBase::beforePost() {
  if (m_caricamento)
    return;
  TZqClientDataSet &ds = *xqcMain;
  if (dateOpt(ds, u"DVAPEDAL"_s) != m_dalEdit || dateOpt(ds, u"DVAPEAL"_s) != m_alEdit)
    DateCambiate();
  TzunVapeBase::CheckPeriodo(ds, m_colonne, GetDataDal(), GetDataAl());
  TzunVapeBase::SetTipoAssenzaSciopero(ds, m_colonne);
}

void TfrZunVapeBase::scriviPeriodo(TZqClientDataSet &delta, bool &applied) {
  CheckTotaliGiorni(SumGiorniINPS());
  ResetParamsMaster();
  TzunVapeBase::SalvaPeriodo(delta, m_colonne.size(), GetMasterField(), m_masterId);
  applied = true;
}

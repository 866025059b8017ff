#include "zunRCCNL.h"
#include "MevCExcept.h"
#include "ZqCurrency.h"
#include "ZqDBGrid.h"
#include "ZqDataSet.h"
#include "ZqDataSetModel.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "zunUDeltaValue.h"

#include <QHelpEvent>
#include <QToolTip>

namespace {
constexpr int kStipendio = 10001;
constexpr int kIis = 10002;
constexpr int kDodicesimi = 10070;
constexpr int kIvc = 10071;

} // namespace

TfrZunCCNL::TfrZunCCNL(QWidget *parent) : TfrZunDBRWGridES(parent), cdsColonne(new TZqClientDataSet) {
  setObjectName(QStringLiteral("frZunCCNL"));
  m_keyField = QStringLiteral("ICCNTID");
  // One row per qualification: rows are neither added nor removed here.
  for (const char *a : {"acInsert", "acDelete"})
    if (QAction *act = Action(QString::fromLatin1(a)))
      act->setVisible(false);
  SetActionHandler(QStringLiteral("acInsert"), [] {});
  SetActionHandler(QStringLiteral("acDelete"), [] {});
  xqcMain->AutoApply = true;
  xqcMain->BeforeInsert = [](TZqClientDataSet &) { throw EZqAbort(); };
  xqcMain->BeforeDelete = [](TZqClientDataSet &) { throw EZqAbort(); };
  xqcMain->BeforeUpdateRecord = [this](TZqQueryCollection &, TZqClientDataSet &delta, TZqUpdateKind kind,
                                       bool &applied) {
    if (kind == TZqUpdateKind::Update)
      SaveRow(delta);
    applied = true;
  };
  grDati->viewport()->installEventFilter(this);
}

TfrZunCCNL::~TfrZunCCNL() {
  xqcMain->BeforeInsert = nullptr;
  xqcMain->BeforeDelete = nullptr;
  xqcMain->BeforeUpdateRecord = nullptr;
}

int TfrZunCCNL::LoadColonne() {
  TZqQuery q;
  TZunUtil::LoadSql(QStringLiteral("QRY_CCNA_CCNL"), q);
  q.SetParam(QStringLiteral("ICOMRAIUTOID"), m_tipo);
  q.SetParam(QStringLiteral("ICCNTID"), m_key);
  cdsColonne = std::make_unique<TZqClientDataSet>();
  q.OpenInto(*cdsColonne);
  return cdsColonne->RecordCount();
}

void TfrZunCCNL::PrepareValori(TZqQuery &query) {
  TZunUtil::LoadSql(QStringLiteral("QRY_CCNL_VAL"), query);
  query.SetParam(QStringLiteral("ICCNTID"), m_key);
}

bool TfrZunCCNL::IsColonnaVoce(int comrId) {
  return comrId == kIis;
}

int TfrZunCCNL::SetLarghezza(int comrId) {
  Q_UNUSED(comrId);
  return 8;
}

QString TfrZunCCNL::FormatFascia(int da, int a) {
  QString t = QString::asprintf("%.2d-%.2d", da, a);
  return t.replace(QStringLiteral("-99"), QStringLiteral("-.."));
}

int TfrZunCCNL::ColonneCount() const {
  return cdsColonne && cdsColonne->Active() ? cdsColonne->RecordCount() : 0;
}

QString TfrZunCCNL::Etichetta(int n) {
  cdsColonne->SetRecNo(n);
  const int comr = cdsColonne->FieldByName(QStringLiteral("ICOMRID"))->AsInteger();
  if (IsColonnaVoce(comr)) {
    QString label = cdsColonne->FieldByName(QStringLiteral("SCOMRSDESC"))->AsString();
    const double perc = cdsColonne->FieldByName(QStringLiteral("FCCNAPERC"))->AsFloat();
    if (perc > 0)
      label += QStringLiteral(" ") + QString::number(perc) + QStringLiteral("%");
    return label;
  }
  return FormatFascia(cdsColonne->FieldByName(QStringLiteral("ICCNAANZIANITADA"))->AsInteger(),
                      cdsColonne->FieldByName(QStringLiteral("ICCNAANZIANITAA"))->AsInteger());
}

void TfrZunCCNL::OpenMain(const QString &keyField, const QVariant &key, bool force) {
  if (!force && xqcMain->Active() && !xqcMain->IsEmpty() && m_key == key)
    return;
  if (xqcMain->Active())
    xqcMain->CheckBrowseMode();
  xqcMain->Close();
  m_keyField = keyField;
  m_key = key;
  const int n = LoadColonne();
  QString columns;
  for (int i = 1; i <= n; ++i) {
    cdsColonne->SetRecNo(i);
    const QString nn = Suffisso(i);
    columns += QStringLiteral(",") + cdsColonne->FieldByName(QStringLiteral("ICCNAID"))->AsString() +
               QStringLiteral(" AS ICCNAID") + nn + QStringLiteral(",CAST(NULL AS INTEGER) AS ICCNLID") + nn +
               QStringLiteral(",CAST(0 As  NUMERIC(11,2)) As FCCNLIMPORTO") + nn +
               QStringLiteral(",CAST(0 As  NUMERIC(11,2)) As FCCNLTOTALE") + nn;
  }
  xqcMain->SetSQL(TZunUtil::FormatSql(TZunUtil::GetSql(QStringLiteral("QRY_CCNL"), QStringLiteral("SELECT")),
                                      {columns, GetCondizione()}));
  xqcMain->Open();
  for (int i = 0; i < xqcMain->FieldCount(); ++i) {
    TZqFieldDef &def = xqcMain->Fields(i)->Def();
    def.required = false;
    def.visible = false;
    def.providerFlags = def.name.startsWith(QStringLiteral("FCCNLIMPORTO"), Qt::CaseInsensitive) ? pfInUpdate : 0;
  }
  fillRows();
  TZqFieldDef &desc = xqcMain->FieldByName(QStringLiteral("SQARSDESC"))->Def();
  desc.visible = true;
  desc.readOnly = true;
  desc.displayLabel = QStringLiteral("Qualifica");
  desc.displayWidth = 18;
  for (int i = 1; i <= n; ++i) {
    cdsColonne->SetRecNo(i);
    const int comr = cdsColonne->FieldByName(QStringLiteral("ICOMRID"))->AsInteger();
    TZqFieldDef &def = xqcMain->FieldByName(QStringLiteral("FCCNLIMPORTO") + Suffisso(i))->Def();
    def.visible = true;
    def.displayLabel = Etichetta(i);
    def.displayWidth = SetLarghezza(comr);
    def.displayFormat = QStringLiteral("#,###.00");
    def.emptyWhenZero = true;
  }
  AfterColonne();
  xqcMain->First();
  emit xqcMain->dataChanged();
  grDati->Refresh();
  for (int c = 0; c < grDati->model()->columnCount(); ++c)
    grDati->model()->setHeaderData(c, Qt::Horizontal, QVariant(int(Qt::AlignCenter)), Qt::TextAlignmentRole);
}

void TfrZunCCNL::CloseMain() {
  xqcMain->Close();
  m_key = QVariant();
}

void TfrZunCCNL::fillRows() {
  // Filled with no change logged: a row counts as changed only when the user
  // changes it.
  TZqQuery valori;
  PrepareValori(valori);
  TZqClientDataSet stored;
  valori.OpenInto(stored);
  QHash<QPair<int, int>, QPair<QVariant, Currency>> byCell;
  for (stored.First(); !stored.Eof(); stored.Next())
    byCell.insert({stored.FieldByName(QStringLiteral("ICCNAID"))->AsInteger(),
                   stored.FieldByName(QStringLiteral("IQARID"))->AsInteger()},
                  {stored.FieldByName(QStringLiteral("ICCNLID"))->Value(),
                   stored.FieldByName(QStringLiteral("FCCNLIMPORTO"))->AsCurrency()});
  const int n = ColonneCount();
  QList<int> items;
  for (int i = 1; i <= n; ++i) {
    cdsColonne->SetRecNo(i);
    items << cdsColonne->FieldByName(QStringLiteral("ICOMRID"))->AsInteger();
  }
  const bool autoApply = xqcMain->AutoApply;
  xqcMain->AutoApply = false;
  xqcMain->SetLogChanges(false);
  xqcMain->DisableControls();
  struct Restore {
    TZqQueryCollection *ds;
    bool autoApply;
    ~Restore() {
      if (ds->State() != TZqDataSetState::Browse)
        ds->Cancel();
      ds->MergeChangeLog();
      ds->SetLogChanges(true);
      ds->AutoApply = autoApply;
      ds->EnableControls();
    }
  } restore{xqcMain, autoApply};
  for (xqcMain->First(); !xqcMain->Eof(); xqcMain->Next()) {
    xqcMain->Edit();
    const int qar = xqcMain->FieldByName(QStringLiteral("IQARID"))->AsInteger();
    Currency iis;
    // From the last column to the first: an IIS column to the right of the
    // salary is known when the salary's total is made.
    for (int i = n; i >= 1; --i) {
      const QString nn = Suffisso(i);
      const int col = xqcMain->FieldByName(QStringLiteral("ICCNAID") + nn)->AsInteger();
      const auto it = byCell.constFind({col, qar});
      if (it == byCell.constEnd())
        continue;
      const Currency amount = it.value().second;
      xqcMain->FieldByName(QStringLiteral("ICCNLID") + nn)->SetValue(it.value().first);
      xqcMain->FieldByName(QStringLiteral("FCCNLIMPORTO") + nn)->SetAsCurrency(amount);
      const int item = items.at(i - 1);
      if (item == kIis)
        iis = amount;
      else if (item == kStipendio)
        xqcMain->FieldByName(QStringLiteral("FCCNLTOTALE") + nn)->SetAsCurrency(amount + iis);
      else if (item == kDodicesimi)
        xqcMain->FieldByName(QStringLiteral("FCCNLTOTALE") + nn)->SetAsCurrency(amount * 12);
    }
    xqcMain->Post();
  }
}

void TfrZunCCNL::SaveRow(TZqClientDataSet &delta) {
  const QString upd = TZunUtil::GetSql(QStringLiteral("QRY_CCNL"), QStringLiteral("UPDATE"));
  const QString ins = TZunUtil::GetSql(QStringLiteral("QRY_CCNL"), QStringLiteral("INSERT"));
  TZqQuery u, i;
  u.SetSQL(upd);
  i.SetSQL(ins);
  const QVariant qar = zunDeltaValue(delta, QStringLiteral("IQARID"));
  for (int n = 1; n <= ColonneCount(); ++n) {
    const QString nn = Suffisso(n);
    const QVariant col = zunDeltaValue(delta, QStringLiteral("ICCNAID") + nn);
    const QVariant v = zunDeltaValue(delta, QStringLiteral("FCCNLIMPORTO") + nn);
    Currency amount;
    if (v.isValid() && !v.isNull())
      amount = v.value<Currency>();
    if (amount < Currency())
      throw EMevWarning(QStringLiteral("L'importo di \"%1\" non può essere negativo.").arg(Etichetta(n)));
    u.SetParam(QStringLiteral("ICCNAID"), col);
    u.SetParam(QStringLiteral("IQARID"), qar);
    u.SetParam(QStringLiteral("FCCNLIMPORTO"), QVariant::fromValue(amount));
    u.Exec();
    if (u.RowsAffected() == 0 && amount > Currency()) {
      i.SetParam(QStringLiteral("ICCNAID"), col);
      i.SetParam(QStringLiteral("IQARID"), qar);
      i.SetParam(QStringLiteral("FCCNLIMPORTO"), QVariant::fromValue(amount));
      i.Exec();
    }
  }
}

QString TfrZunCCNL::HintAt(int row, int column) {
  if (!xqcMain->Active() || xqcMain->State() != TZqDataSetState::Browse || row < 0 || column < 0)
    return QString();
  // The model's columns are the visible fields in order.
  int visible = -1;
  for (int i = 0; i < xqcMain->FieldCount(); ++i) {
    if (!xqcMain->Fields(i)->Def().visible)
      continue;
    if (++visible != column)
      continue;
    const QString name = xqcMain->Fields(i)->FieldName();
    if (!name.startsWith(QStringLiteral("FCCNLIMPORTO"), Qt::CaseInsensitive))
      return QString();
    const int total = xqcMain->FieldIndex(QStringLiteral("FCCNLTOTALE") + name.right(2));
    if (total < 0)
      return QString();
    const QVariant v = xqcMain->ValueAt(row, total);
    const Currency c = v.isValid() && !v.isNull() ? v.value<Currency>() : Currency();
    return c > Currency() ? c.toDisplay(2) : QString();
  }
  return QString();
}

bool TfrZunCCNL::eventFilter(QObject *watched, QEvent *event) {
  if (watched == grDati->viewport() && event->type() == QEvent::ToolTip) {
    auto *help = static_cast<QHelpEvent *>(event);
    const QModelIndex index = grDati->indexAt(help->pos());
    const QString hint = index.isValid() ? HintAt(index.row(), index.column()) : QString();
    if (hint.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), hint, grDati->viewport());
    return true;
  }
  return TfrZunDBRWGridES::eventFilter(watched, event);
}

// ---- IVC

TfrZunCCNV::TfrZunCCNV(QWidget *parent) : TfrZunCCNL(parent) {
  setObjectName(QStringLiteral("frZunCCNV"));
  m_keyField = QStringLiteral("ICCNVID");
}

int TfrZunCCNV::LoadColonne() {
  TZqQuery q;
  TZunUtil::LoadSql(QStringLiteral("QRY_CCNA_CCNV"), q);
  q.SetParam(QStringLiteral("ICCNVID"), m_key);
  cdsColonne = std::make_unique<TZqClientDataSet>();
  q.OpenInto(*cdsColonne);
  return cdsColonne->RecordCount();
}

void TfrZunCCNV::PrepareValori(TZqQuery &query) {
  TZunUtil::LoadSql(QStringLiteral("QRY_CCNV_VAL"), query);
  query.SetParam(QStringLiteral("ICCNVID"), m_key);
}

bool TfrZunCCNV::IsColonnaVoce(int comrId) {
  return comrId == kIis || comrId == 10049 || comrId == 10053 || comrId == 10055 || comrId == kIvc;
}

int TfrZunCCNV::SetLarghezza(int comrId) {
  return comrId == kIvc ? 16 : 10;
}

void TfrZunCCNV::AfterColonne() {
  // Only the IVC item's own column is computed, not typed; the others stay editable.
  for (int i = 1; i <= ColonneCount(); ++i) {
    cdsColonne->SetRecNo(i);
    if (cdsColonne->FieldByName(QStringLiteral("ICOMRID"))->AsInteger() == kIvc)
      xqcMain->FieldByName(QStringLiteral("FCCNLIMPORTO") + Suffisso(i))->Def().readOnly = true;
  }
}

#include "zunRCuFondi.h"
#include "MevCExcept.h"
#include "ZqDBGrid.h"
#include "ZqDataSource.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "mevUUtil.h"
#include "zunMCuBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QStyledItemDelegate>
#include <QToolBar>

namespace {

// A cell edited by a combo that offers the column's pick list and takes any
// text typed.
class PickListDelegate : public QStyledItemDelegate {
public:
  PickListDelegate(const QStringList &items, QObject *parent) : QStyledItemDelegate(parent), m_items(items) {}
  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override {
    auto *cb = new QComboBox(parent);
    cb->setEditable(true);
    cb->addItems(m_items);
    return cb;
  }
  void setEditorData(QWidget *editor, const QModelIndex &index) const override {
    static_cast<QComboBox *>(editor)->setEditText(index.data(Qt::EditRole).toString());
  }
  void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override {
    model->setData(index, static_cast<QComboBox *>(editor)->currentText(), Qt::EditRole);
  }

private:
  QStringList m_items;
};

} // namespace

TfrZunCuFondi::TfrZunCuFondi(QWidget *parent) : TfrZunDBRWGridES(parent) {
  setObjectName(QStringLiteral("frZunCuFondi"));
  Generator = QStringLiteral("TCUFO_FONDICU");
  cbVisualizzaTutti = new QCheckBox(QStringLiteral("Visualizza tutti"), this);
  cbVisualizzaTutti->setObjectName(QStringLiteral("cbVisualizzaTutti"));
  ToolBar()->addWidget(cbVisualizzaTutti);
  ToolBar()->show();
  connect(cbVisualizzaTutti, &QCheckBox::toggled, this, [this] { AggiornaFiltro(); });
  connect(dsMain, &TZqDataSource::stateChanged, this, [this] { cbVisualizzaTutti->setEnabled(!dsMain->IsEditing()); });
}

void TfrZunCuFondi::SetModulo(int anfId, TdmZunCuBase *module) {
  m_module = module;
  m_anfId = anfId;
  UseNewIds();
  xqcMain->Close();
  TZunUtil::LoadQueryCollection(QStringLiteral("QRY_CU_FONDI"), *xqcMain);
  xqcMain->SetParam(QStringLiteral("IANFID"), anfId);
  xqcMain->SetParam(QStringLiteral("STATO"), 0);
  xqcMain->SetParam(QStringLiteral("TIPO_SCUOLA"), module->TipoScuola());
  xqcMain->SetParam(QStringLiteral("FONDAMENTALI"), module->IsCompensiVari() ? 1 : 0);
  xqcMain->BeforePost = [this](TZqClientDataSet &ds) { FondoBeforePost(ds); };
  xqcMain->OnNewRecord = [this](TZqClientDataSet &ds) {
    if (m_module)
      m_module->InitFondo(ds);
  };
  // Once written, the funds are read again (what is spent is the database's)
  // and the cursor goes back to the fund.
  xqcMain->AfterApplyUpdates = [this](TZqClientDataSet &ds) {
    const int id = ds.FieldByName(QStringLiteral("ICUFOID"))->AsInteger();
    if (id <= 0)
      return;
    QMetaObject::invokeMethod(
        this,
        [this, id] {
          if (!xqcMain->Active() || xqcMain->State() != TZqDataSetState::Browse)
            return;
          xqcMain->DisableControls();
          xqcMain->Refresh();
          xqcMain->Locate(QStringLiteral("ICUFOID"), id);
          xqcMain->EnableControls();
        },
        Qt::QueuedConnection);
  };
  xqcMain->Open();
  SetCurrencyFormat(*xqcMain);
  struct Col {
    const char *field;
    const char *caption;
    int width;
    bool readOnly;
  } cols[] = {{"SCUFODESCR", "Descrizione", 200, false},
              {"DESCR_CAPITOLO", "Capitolo di bilancio", 260, false},
              {"DESCR_PIANO", "Piano gestionale", 260, false},
              {"FCUFODOTAZIONE", "Dotazione", 80, false},
              {"FCUFOPAGATOSPT", "Altri Pagamenti", 80, false},
              {"DISPONIBILITA", "Disponibilità", 80, true},
              {"ANNO", "Anno", 30, true}};
  for (int i = 0; i < xqcMain->FieldCount(); ++i)
    xqcMain->Fields(i)->Def().visible = false;
  for (const Col &c : cols) {
    TZqFieldDef &d = xqcMain->FieldByName(QString::fromLatin1(c.field))->Def();
    d.visible = true;
    d.displayLabel = QString::fromUtf8(c.caption);
    d.displayWidth = c.width / 8;
    d.readOnly = c.readOnly;
  }
  AggiornaFiltro();
  emit xqcMain->dataChanged();
  grDati->Refresh();
  // The pick lists of chapter and plan, from the module's own queries.
  m_pick.insert(QStringLiteral("DESCR_CAPITOLO"), module->LoadPickList(QStringLiteral("QRY_CU_CAP")));
  m_pick.insert(QStringLiteral("DESCR_PIANO"), module->LoadPickList(QStringLiteral("QRY_CU_PG")));
  for (auto it = m_pick.cbegin(); it != m_pick.cend(); ++it) {
    const int col = grDati->ColumnOfField(it.key());
    if (col >= 0)
      grDati->setItemDelegateForColumn(col, new PickListDelegate(it.value(), grDati));
  }
}

void TfrZunCuFondi::AggiornaFiltro() {
  if (!xqcMain->Active())
    return;
  xqcMain->SetFilter(QStringLiteral("DISPONIBILITA > 0"));
  xqcMain->SetFiltered(!cbVisualizzaTutti->isChecked());
}

void TfrZunCuFondi::FondoBeforePost(TZqClientDataSet &ds) {
  auto f = [&](const char *name) { return ds.FieldByName(QString::fromLatin1(name)); };
  // The pick shows "2155 - Compensi accessori": the codes are its first characters.
  f("SCUFOCAPITOLO")->SetAsString(f("DESCR_CAPITOLO")->AsString().left(4).trimmed());
  f("SCUFOPIANOGES")->SetAsString(f("DESCR_PIANO")->AsString().left(2).trimmed());
  if (f("SCUFOCAPITOLO")->AsString().isEmpty() || f("SCUFOPIANOGES")->AsString().isEmpty() ||
      !(f("FCUFODOTAZIONE")->AsCurrency() > Currency()))
    throw EMevWarning(QStringLiteral("Capitolo, piano o dotazione non impostati"));
  f("SPESA")->SetAsCurrency(m_module ? m_module->GetSpesa(f("ICUFOID")->AsInteger()) : Currency());
  // The computed columns are closed to the user, not to the frame.
  auto calcolato = [&](const char *name, const QVariant &v) {
    TZqField *field = f(name);
    const bool ro = field->Def().readOnly;
    field->Def().readOnly = false;
    field->SetValue(v);
    field->Def().readOnly = ro;
  };
  calcolato("DISPONIBILITA", QVariant::fromValue(TdmZunCuBase::CalcDisponibilita(ds)));
  if (f("IANFID")->IsNull()) {
    f("IANFID")->SetAsInteger(m_anfId);
    calcolato("ANNO", m_anfId + 1969);
  }
  if (f("ICUFOTIPOSCUOLA")->IsNull() && m_module)
    f("ICUFOTIPOSCUOLA")->SetAsInteger(m_module->TipoScuola());
  f("ICUFOFONDAMENTALI")->SetAsInteger(m_module && m_module->IsCompensiVari() ? 1 : 0);
}

#include "MevFMostra.h"

#include "ZqDataSet.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>
#include <algorithm>

#include <functional>

using namespace Qt::StringLiterals;

// The rows of the dataset under the dialog's own columns: captions and the
// choice of fields live here, so the caller's field definitions are never
// touched.
class TMevMostraModel : public QAbstractTableModel {
public:
  struct Colonna {
    int campo;
    QString titolo;
  };

  explicit TMevMostraModel(QObject *parent) : QAbstractTableModel(parent) {}

  // The dialog's answers on changing a cell (none: read-only).
  std::function<bool(const QString &campo)> Modificabile;
  std::function<bool(int riga, const QString &campo, const QVariant &valore)> Scrivi;

  void Imposta(TZqClientDataSet *ds, const QList<Colonna> &colonne) {
    beginResetModel();
    if (m_ds)
      QObject::disconnect(m_ds, nullptr, this, nullptr);
    m_ds = ds;
    m_colonne = colonne;
    if (m_ds) {
      auto reset = [this] {
        beginResetModel();
        endResetModel();
      };
      QObject::connect(m_ds, &TZqClientDataSet::dataChanged, this, reset);
      QObject::connect(m_ds, &TZqClientDataSet::stateChanged, this, reset);
      QObject::connect(m_ds, &QObject::destroyed, this, [this] { Imposta(nullptr, {}); });
    }
    endResetModel();
  }

  int rowCount(const QModelIndex &parent = QModelIndex()) const override {
    return parent.isValid() || !m_ds || !m_ds->Active() ? 0 : m_ds->RecordCount();
  }
  int columnCount(const QModelIndex &parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : int(m_colonne.size());
  }
  QVariant data(const QModelIndex &index, int role) const override {
    if (!m_ds || !index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
      return QVariant();
    const int f = m_colonne[index.column()].campo;
    if (role == Qt::DisplayRole || role == Qt::EditRole)
      return m_ds->DisplayTextAt(index.row(), f);
    if (role == Qt::TextAlignmentRole) {
      const TZqFieldType t = m_ds->FieldDefs()[f].type;
      const bool numero = t == TZqFieldType::Integer || t == TZqFieldType::LargeInt || t == TZqFieldType::Currency ||
                          t == TZqFieldType::Float;
      return QVariant::fromValue(Qt::Alignment((numero ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    }
    return QVariant();
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole)
      return QVariant();
    if (orientation == Qt::Vertical)
      return section + 1;
    return section >= 0 && section < m_colonne.size() ? QVariant(m_colonne[section].titolo) : QVariant();
  }
  Qt::ItemFlags flags(const QModelIndex &index) const override {
    if (!index.isValid())
      return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (m_ds && Modificabile && index.column() < columnCount() &&
        Modificabile(m_ds->FieldDefs()[m_colonne[index.column()].campo].name))
      f |= Qt::ItemIsEditable;
    return f;
  }
  bool setData(const QModelIndex &index, const QVariant &value, int role) override {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable) || !Scrivi)
      return false;
    // The row is written (and the model reset) by the dialog.
    return Scrivi(index.row(), m_ds->FieldDefs()[m_colonne[index.column()].campo].name, value);
  }

private:
  TZqClientDataSet *m_ds = nullptr;
  QList<Colonna> m_colonne;
};

TfmMevMostra::TfmMevMostra(QWidget *parent) : TfmZqOkCancDlg(parent) {
  grMostra = new QTableView(this);
  grMostra->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grMostra->setSelectionBehavior(QAbstractItemView::SelectRows);
  grMostra->setSelectionMode(QAbstractItemView::SingleSelection);
  grMostra->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  grMostra->setShowGrid(true);
  m_model = new TMevMostraModel(this);
  m_model->Modificabile = [this](const QString &campo) { return ColonnaModificabile(campo); };
  m_model->Scrivi = [this](int riga, const QString &campo, const QVariant &valore) {
    return ScriviValore(riga, campo, valore);
  };
  grMostra->setModel(m_model);
  connect(m_model, &QAbstractItemModel::modelReset, this, &TfmMevMostra::applicaVista);
  // The row chosen in the grid is the dataset's current row, and back.
  connect(grMostra->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex &current) {
            if (m_ds && m_ds->Active() && current.isValid() && current.row() != m_ds->RecNo() - 1)
              m_ds->SetRecNo(current.row() + 1);
          });
  Form().Add(grMostra, 1);
  SetColonne({{u"DAL"_s, u"Dal"_s},
              {u"AL"_s, u"Al"_s},
              {u"GIORNI"_s, u"Giorni"_s},
              {u"Ore"_s, u"Ore"_s},
              {u"IVAPEOREPREVISTE"_s, u"su Ore"_s}});
  resize(720, 360);
}

TfmMevMostra::~TfmMevMostra() {
  // The derived dialog is gone: its answers are no more asked.
  m_model->Modificabile = nullptr;
  m_model->Scrivi = nullptr;
}

void TfmMevMostra::SetColonne(const QList<Colonna> &colonne) {
  m_colonne = colonne;
  applicaColonne();
}

QList<TfmMevMostra::Colonna> TfmMevMostra::Colonne() const {
  QList<Colonna> colonne;
  for (const Colonna &c : m_colonne)
    if (m_ds && m_ds->FindField(c.campo))
      colonne << c;
  return colonne;
}

int TfmMevMostra::ColonnaDi(const QString &campo) const {
  const QList<Colonna> colonne = Colonne();
  for (int i = 0; i < colonne.size(); ++i)
    if (colonne[i].campo.compare(campo, Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

void TfmMevMostra::applicaColonne() {
  const QList<Colonna> colonne = Colonne();
  QList<TMevMostraModel::Colonna> modello;
  for (const Colonna &c : colonne)
    modello << TMevMostraModel::Colonna{m_ds->FieldIndex(c.campo), c.titolo};
  m_vista = colonne;
  m_model->Imposta(m_ds, modello);
}

void TfmMevMostra::MostraColonna(const QString &campo, bool visibile) {
  for (Colonna &c : m_colonne)
    if (c.campo.compare(campo, Qt::CaseInsensitive) == 0)
      c.nascosta = !visibile;
  for (Colonna &c : m_vista)
    if (c.campo.compare(campo, Qt::CaseInsensitive) == 0)
      c.nascosta = !visibile;
  applicaVista();
}

void TfmMevMostra::applicaVista() {
  // A reset of the rows forgets the header's sections: hidden columns and widths go back on.
  for (int i = 0; i < m_vista.size(); ++i) {
    grMostra->setColumnHidden(i, m_vista[i].nascosta);
    // The width asked for, or more when a value or the caption needs it (a
    // date is never cut short of its year, whatever the font).
    if (m_vista[i].larghezza > 0)
      grMostra->setColumnWidth(
          i, std::max({m_vista[i].larghezza, static_cast<QAbstractItemView *>(grMostra)->sizeHintForColumn(i),
                       grMostra->horizontalHeader()->sectionSizeHint(i)}));
  }
}

void TfmMevMostra::SetDataSet(TZqClientDataSet *ds) {
  m_ds = ds;
  applicaColonne();
}

bool TfmMevMostra::Execute(TfmMevMostra *dialog, TZqClientDataSet &ds, int id, const QString &testo) {
  std::unique_ptr<TfmMevMostra> guard(dialog);
  dialog->SetDataSet(&ds);
  dialog->SetValore(id);
  if (id != 0 && ds.FieldCount() > 0)
    ds.Locate(ds.Fields(0)->FieldName(), id);
  if (ds.Active() && ds.RecNo() > 0)
    dialog->grMostra->selectRow(ds.RecNo() - 1);
  if (!testo.isEmpty())
    dialog->setWindowTitle(dialog->windowTitle() + u" "_s + testo);
  return dialog->exec() == QDialog::Accepted;
}

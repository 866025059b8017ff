#include "zunFSceltaDip.h"
#include "ZqDBGrid.h"
#include "ZqDataSource.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "zunCContesto.h"
#include "zunRAcomGrid.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QPushButton>
#include <algorithm>
#include <memory>

TfmZunSceltaDip::TfmZunSceltaDip(QWidget *parent) : TfmZqOkCancDlg(parent) {
  setObjectName(QStringLiteral("fmZunSceltaDip"));
  resize(760, 520);
  frZunAcomGrid = new TfrZunAcomGrid(Body());
  Form().Add(frZunAcomGrid, 1);
  frZunAcomGrid->Grid()->setSelectionMode(QAbstractItemView::MultiSelection);
  CancelButton()->setText(QStringLiteral("Chiudi"));
  auto aggiorna = [this] { OkButton()->setEnabled(ElaboraTutti || !RigheScelte().isEmpty()); };
  connect(frZunAcomGrid->DataSource(), &TZqDataSource::dataChanged, this, aggiorna);
  connect(frZunAcomGrid->Grid(), &QAbstractItemView::clicked, this, aggiorna);
}

void TfmZunSceltaDip::Apri() {
  TZqQueryCollection *ds = frZunAcomGrid->MainDataSet();
  ds->Close();
  ds->SetSQL(Sql);
  frZunAcomGrid->OnFetched = [this](TZqClientDataSet &rows) {
    if (Filtro)
      Filtro(rows);
    TfrZunAcomGrid::FillCodice(rows);
  };
  frZunAcomGrid->OpenList();
  if (TZqField *f = ds->FindField(QStringLiteral("FACCONTO"))) {
    f->Def().visible = true;
    f->Def().displayLabel = QStringLiteral("Acconto");
    f->Def().displayFormat = QStringLiteral("#,##0.00");
    emit ds->dataChanged();
    frZunAcomGrid->Grid()->Refresh();
  }
  // Nothing is chosen until the user chooses.
  frZunAcomGrid->Grid()->clearSelection();
  OkButton()->setEnabled(ElaboraTutti);
}

QList<int> TfmZunSceltaDip::RigheScelte() const {
  QList<int> rows;
  if (QItemSelectionModel *sel = frZunAcomGrid->Grid()->selectionModel())
    for (const QModelIndex &i : sel->selectedRows())
      rows << i.row();
  std::sort(rows.begin(), rows.end(), std::greater<int>());
  return rows;
}

bool TfmZunSceltaDip::CanAccept() {
  TZqQueryCollection *ds = frZunAcomGrid->MainDataSet();
  // The rows chosen are rows of the list as filtered: the people, by their
  // record, are found again once the filter is off, so that a filtered choice
  // never runs on someone else.
  QList<QVariant> scelti;
  for (int row : RigheScelte()) {
    ds->SetRecNo(row + 1);
    scelti << ds->FieldByName(QStringLiteral("IACOMID"))->Value();
  }
  ds->SetFiltered(false);
  QList<int> rows;
  for (const QVariant &id : scelti)
    if (ds->Locate(QStringLiteral("IACOMID"), id))
      rows << ds->RecNo() - 1;
  if (rows.isEmpty() && ElaboraTutti)
    for (int i = 0; i < ds->RecordCount(); ++i)
      rows << i;
  if (!Azione)
    return true;
  // A run that does not end leaves the choice open to be tried again: on the
  // same people, not on the one row the run stopped on.
  bool eseguita = false;
  try {
    eseguita = Azione(*ds, rows);
  } catch (...) {
    Scegli(scelti);
    throw;
  }
  if (!eseguita) {
    Scegli(scelti);
    // Nothing ran: the office is told so, and may try again.
    ZqMessageBox(QStringLiteral("Operazione non eseguita: impossibile avviare una transazione sul database."),
                 MB_OK | MB_ICONWARNING);
    return false;
  }
  return true;
}

void TfmZunSceltaDip::Scegli(const QList<QVariant> &ids) {
  TZqQueryCollection *ds = frZunAcomGrid->MainDataSet();
  QAbstractItemView *grid = frZunAcomGrid->Grid();
  QItemSelectionModel *sel = grid->selectionModel();
  if (!sel || !ds->Active())
    return;
  QList<int> rows;
  for (const QVariant &id : ids)
    if (ds->Locate(QStringLiteral("IACOMID"), id))
      rows << ds->RecNo() - 1;
  sel->clearSelection();
  for (int row : rows)
    sel->select(grid->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  OkButton()->setEnabled(ElaboraTutti || !RigheScelte().isEmpty());
}

void TfmZunSceltaDip::ScegliDipendenti(const QString &sql, bool elaboraTutti,
                                       const std::function<void(TZqClientDataSet &)> &filtro,
                                       const std::function<bool(TZqClientDataSet &, const QList<int> &)> &azione,
                                       const QString &caption) {
  std::unique_ptr<TfmZunSceltaDip> d(new TfmZunSceltaDip(QApplication::activeWindow()));
  d->setWindowTitle(caption);
  d->Sql = sql;
  d->ElaboraTutti = elaboraTutti;
  d->Filtro = filtro;
  d->Azione = azione;
  d->Apri();
  if (d->exec() == QDialog::Accepted)
    ZqMessageBox(QStringLiteral("Fine operazione"), MB_OK | MB_ICONINFORMATION);
}

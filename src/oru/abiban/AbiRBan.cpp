#include "AbiRBan.h"
#include "AbiMBan.h"
#include "ZqDBCtrls.h"
#include "ZqDBGrid.h"
#include "ZqDBLookupEdit.h"
#include "ZqDataSource.h"
#include "ZqEditLimit.h"
#include "ZqFormBuilder.h"
#include "ZqQueryCollection.h"
#include "ZqSearch.h"

#include <QAction>
#include <QBoxLayout>
#include <QHeaderView>
#include <QRegularExpressionValidator>

namespace {

void column(TZqClientDataSet *ds, const char *field, const QString &label, int width = 0, bool visible = true) {
  if (TZqField *f = ds->FindField(QString::fromLatin1(field))) {
    f->Def().displayLabel = label;
    f->Def().visible = visible;
    if (width > 0)
      f->Def().displayWidth = (width + 7) / 8; // characters from the pixels of the table
  }
}

void onlyColumns(TZqClientDataSet *ds, const QStringList &fields) {
  for (int i = 0; i < ds->FieldCount(); ++i) {
    TZqField *f = ds->Fields(i);
    f->Def().visible = fields.contains(f->FieldName(), Qt::CaseInsensitive);
  }
}

} // namespace

void SetSortColumns(TfrZqDBRWGrid &frame, const QList<QPair<QString, QString>> &orders) {
  TZqDBGrid *grid = frame.Grid();
  QObject::connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, &frame, [grid, &frame, orders](int column) {
    TZqClientDataSet *ds = frame.DataSource()->DataSet();
    if (!ds || !ds->Active() || frame.DataSource()->IsEditing())
      return;
    for (const auto &o : orders)
      if (grid->ColumnOfField(o.first) == column) {
        ds->SetIndexFieldNames(o.second);
        return;
      }
  });
}

TfrAbiCodice::TfrAbiCodice(TZqQueryCollection *collection, const QString &keyField, const QString &codeField,
                           QWidget *parent)
    : TfrZqDBRWGrid(parent), m_keyField(keyField) {
  xdsMain->SetDataSet(collection);
  AddDataSetActions(xdsMain);
  TrashTable =
      collection == DataModuleAbi->xqcBanche ? QStringLiteral("TBAN_BANCHE") : QStringLiteral("TSPR_SPORTELLICAB");
  TrashKeyField = keyField;
  AddTrashActions();
  edCodice = new TZqDBEdit(xdsMain, codeField);
  edCodice->setObjectName(QStringLiteral("edCodice"));
  zqSetEditLimit(edCodice, 5);
  edCodice->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edCodice));
  connect(edCodice, &QLineEdit::editingFinished, this, [this] {
    const QString text = FormatCodice(edCodice->text());
    if (text != edCodice->text() && xdsMain->IsEditing()) {
      edCodice->setText(text);
      xdsMain->SetValue(edCodice->DataField(), text);
    }
  });
  connect(xdsMain, &TZqDataSource::cursorMoved, this, [this] { ApplyGuard(); });
  connect(xdsMain, &TZqDataSource::stateChanged, this, [this] { ApplyGuard(); });
}

QString TfrAbiCodice::FormatCodice(const QString &text) {
  const QString t = text.trimmed();
  bool ok = false;
  const int v = t.toInt(&ok);
  // An empty code stays empty, so that the check refuses it.
  return t.isEmpty() || !ok ? t : QString::asprintf("%5.5d", v);
}

void TfrAbiCodice::ApplyGuard() {
  TZqClientDataSet *ds = xdsMain->DataSet();
  QAction *trash = Action(QStringLiteral("acTrash"));
  bool office = true;
  if (xdsMain->State() == TZqDataSource::dsInsert)
    office = true;
  else if (xdsMain->State() == TZqDataSource::dsBrowse && ds && ds->Active() && !ds->IsEmpty())
    office = ds->FieldByName(m_keyField)->AsInteger() > 999999;
  else if (xdsMain->State() != TZqDataSource::dsBrowse)
    return;
  edCodice->setReadOnly(!office);
  edCodice->setStyleSheet(office ? QStringLiteral("QLineEdit:focus { background: yellow; }")
                                 : QStringLiteral("QLineEdit { color: grey; background: palette(button); }"));
  if (trash) {
    trash->setProperty("zqLocked", !office);
    trash->setVisible(office);
  }
  UpdateActions();
}

TfrBanche::TfrBanche(QWidget *parent)
    : TfrAbiCodice(DataModuleAbi->xqcBanche, QStringLiteral("IBANID"), QStringLiteral("SBANABI"), parent) {
  setObjectName(QStringLiteral("frBancheMaster"));
  Caption = QStringLiteral("Banche");
  BeforeTrash = [](TfrZqDBRWGrid &f) { DataModuleAbi->xqcBancheZqBeforeTrash(f); };
  BeforeDisable = [](TfrZqDBRWGrid &f) { DataModuleAbi->xqcBancheZqBeforeDisable(f); };
  AfterTrash = [](TfrZqDBRWGrid &f) { DataModuleAbi->xqcBancheZqAfterTrash(f); };
  AfterDisable = [](TfrZqDBRWGrid &f) { DataModuleAbi->xqcBancheZqAfterDisable(f); };
  auto *edBanca = new TZqDBEdit(xdsMain, QStringLiteral("SBANDESCS"));
  zqSetEditLimit(edBanca, 60);
  auto *edNote = new TZqDBEdit(xdsMain, QStringLiteral("SBANDESCL"));
  zqSetEditLimit(edNote, 60);
  auto *edInizio = new TZqDBDateEdit(xdsMain, QStringLiteral("DSTART"));
  edInizio->setReadOnly(true);
  lkStato = new TZqDBLookupEdit(xdsMain, QStringLiteral("ISRPCID"));
  lkStato->SearchSQL = QStringLiteral(
      "SELECT TSRPC.ISRPCID, TSTA_STATI.SSTALDESC, TSTA_STATI.SSTALDESC AS DESCRIZIONE FROM TSTA_STATI JOIN TSRPC ON "
      "(TSTA_STATI.ISTAID = TSRPC.ISTAID AND TSRPC.DDELETE IS NULL) JOIN TPRO_PROVINCE ON (TPRO_PROVINCE.IPROID = "
      "TSRPC.IPROID AND TPRO_PROVINCE.SPROSIGLA = 'EE' AND TPRO_PROVINCE.DDELETE IS NULL) WHERE ##WHERE## AND "
      "TSTA_STATI.DDELETE IS NULL ORDER BY TPRO_PROVINCE.IPROID");
  lkStato->SearchWidth = 400;
  lkStato->OnSearchPrepare = [](TfmZqSearch *w) {
    w->setWindowTitle(QStringLiteral("Stati"));
    w->SetColumn(1, QStringLiteral("Stati"), 350, true, true);
  };
  lkCategoria = new TZqDBLookupEdit(xdsMain, QStringLiteral("ICBAID"));
  lkCategoria->SearchSQL =
      QStringLiteral("SELECT TCBA_CATBANCARIE.ICBAID, TCBA_CATBANCARIE.SCBADESCS, TCBA_CATBANCARIE.SCBADESCL, "
                     "TCBA_CATBANCARIE.DDELETE, TCBA_CATBANCARIE.ILOCKED FROM TCBA_CATBANCARIE WHERE ##WHERE## AND "
                     "TCBA_CATBANCARIE.DDELETE IS NULL ORDER BY TCBA_CATBANCARIE.ICBAID");
  lkCategoria->SearchWidth = 400;
  lkCategoria->OnSearchPrepare = [](TfmZqSearch *w) {
    w->setWindowTitle(QStringLiteral("Categorie bancarie"));
    w->SetColumn(1, QStringLiteral("Codice"), 50, true, true);
    w->SetColumn(2, QStringLiteral("Categoria"), 300, true, true);
  };
  TZqFormBuilder b(qobject_cast<QBoxLayout *>(tsDetail->layout()));
  b.Field(QStringLiteral("Abi"), edCodice)
      .Field(QStringLiteral("Banca"), edBanca)
      .Field(QStringLiteral("Note"), edNote)
      .Field(QStringLiteral("Data inizio attività"), edInizio)
      .Field(QStringLiteral("Stato"), lkStato)
      .Field(QStringLiteral("Categoria"), lkCategoria)
      .Stretch();
}

void TfrBanche::LayoutColumns() {
  if (!property("zunSort").toBool()) {
    setProperty("zunSort", true);
    SetSortColumns(
        *this,
        {{"SBANABI", "SBANABI"}, {"SBANDESCS", "SBANDESCS"}, {"SSTALDESC", "SSTALDESC"}, {"SCBADESCL", "SCBADESCL"}});
  }
  TZqClientDataSet *ds = xdsMain->DataSet();
  onlyColumns(ds, {"SBANABI", "SBANDESCS", "DSTART", "SSTALDESC", "SCBADESCL"});
  column(ds, "SBANABI", QStringLiteral("Abi"), 60);
  column(ds, "SBANDESCS", QStringLiteral("Banca"), 300);
  column(ds, "DSTART", QStringLiteral("Data inizio attività"), 120);
  column(ds, "SSTALDESC", QStringLiteral("Stato"), 150);
  column(ds, "SCBADESCL", QStringLiteral("Categoria"), 200);
  ApplyGuard();
}

TfrSportelli::TfrSportelli(QWidget *parent)
    : TfrAbiCodice(DataModuleAbi->xqcSportelli, QStringLiteral("ISPRID"), QStringLiteral("SSPRCAB"), parent) {
  setObjectName(QStringLiteral("frSportelliDetail"));
  Caption = QStringLiteral("Sportelli");
  BeforeTrash = [](TfrZqDBRWGrid &f) { DataModuleAbi->xqcSportelliZqBeforeTrash(f); };
  BeforeDisable = [](TfrZqDBRWGrid &f) { DataModuleAbi->xqcSportelliZqBeforeDisable(f); };
  auto *edSportello = new TZqDBEdit(xdsMain, QStringLiteral("SSPRDESCS"));
  zqSetEditLimit(edSportello, 60);
  auto *edNote = new TZqDBEdit(xdsMain, QStringLiteral("SSPRDESCL"));
  zqSetEditLimit(edNote, 60);
  auto *edIndirizzo = new TZqDBEdit(xdsMain, QStringLiteral("SSPRINDIRIZZO"));
  zqSetEditLimit(edIndirizzo, 120);
  lkComune = new TZqDBLookupEdit(xdsMain, QStringLiteral("ISRPCID"));
  lkComune->SearchSQL = QStringLiteral(
      "SELECT TSRPC.ISRPCID, TCOM_COMUNI.SCOMDESC, (TCOM_COMUNI.SCOMDESC ||  ' (' ||  TPRO_PROVINCE.SPROSIGLA || ')' ) "
      "AS COMUNE, TCOM_COMUNI.SCOMBILINGUA, TPRO_PROVINCE.SPRODESC, TPRO_PROVINCE.SPROSIGLA, "
      "TPRO_PROVINCE.SPROBILINGUA FROM TSRPC INNER JOIN TCOM_COMUNI ON (TSRPC.ICOMID = TCOM_COMUNI.ICOMID) INNER JOIN "
      "TPRO_PROVINCE ON (TSRPC.IPROID = TPRO_PROVINCE.IPROID) WHERE ##WHERE## AND TSRPC.DDELETE IS NULL ORDER BY "
      "TCOM_COMUNI.ICOMID");
  lkComune->SearchWidth = 500;
  lkComune->OnSearchPrepare = [](TfmZqSearch *w) {
    w->setWindowTitle(QStringLiteral("Comuni"));
    w->SetColumn(1, QStringLiteral("Comune"), 270, true, true);
    w->SetColumn(3, QStringLiteral("Provincia"), 180, true, true);
  };
  TZqFormBuilder b(qobject_cast<QBoxLayout *>(tsDetail->layout()));
  b.Field(QStringLiteral("Cab"), edCodice)
      .Field(QStringLiteral("Sportello"), edSportello)
      .Field(QStringLiteral("Note"), edNote)
      .Field(QStringLiteral("Indirizzo"), edIndirizzo)
      .Field(QStringLiteral("Comune"), lkComune)
      .Stretch();
  // Before a branch is posted its code is put in form once more.
  xdsMain->OnUpdateData = [this](TZqDataSource &s) {
    const QString text = s.Value(QStringLiteral("SSPRCAB")).toString();
    if (!text.trimmed().isEmpty())
      s.SetValue(QStringLiteral("SSPRCAB"), FormatCodice(text));
  };
}

void TfrSportelli::LayoutColumns() {
  if (!property("zunSort").toBool()) {
    setProperty("zunSort", true);
    SetSortColumns(*this, {{"SSPRCAB", "SSPRCAB"}, {"SCOMDESC", "SCOMDESC"}, {"SCOMBILINGUA", "SCOMBILINGUA"}});
  }
  TZqClientDataSet *ds = xdsMain->DataSet();
  onlyColumns(ds, {"SSPRCAB", "SSPRDESCS", "SSPRINDIRIZZO", "SCOMDESC", "SCOMBILINGUA"});
  column(ds, "SSPRCAB", QStringLiteral("Cab"), 60);
  column(ds, "SSPRDESCS", QStringLiteral("Sportelli"), 250);
  column(ds, "SSPRINDIRIZZO", QStringLiteral("Indirizzo"), 250);
  column(ds, "SCOMDESC", QStringLiteral("Comune"), 150);
  column(ds, "SCOMBILINGUA", QStringLiteral("Comune bilingua"), 150);
  ApplyGuard();
}

TfrCatBancarie::TfrCatBancarie(QWidget *parent) : TfrZqDBRWGrid(parent) {
  setObjectName(QStringLiteral("frCatBancarie"));
  Caption = QStringLiteral("Categorie bancarie");
  xdsMain->SetDataSet(DataModuleAbi->xqcCatBancarie);
  AddDataSetActions(xdsMain);
  auto *edCodice = new TZqDBEdit(xdsMain, QStringLiteral("SCBADESCS"));
  zqSetEditLimit(edCodice, 3);
  connect(edCodice, &QLineEdit::textEdited, edCodice, [edCodice](const QString &t) {
    if (t != t.toUpper()) {
      const int pos = edCodice->cursorPosition();
      edCodice->setText(t.toUpper());
      edCodice->setCursorPosition(pos);
    }
  });
  auto *edDescrizione = new TZqDBEdit(xdsMain, QStringLiteral("SCBADESCL"));
  zqSetEditLimit(edDescrizione, 60);
  TZqFormBuilder b(qobject_cast<QBoxLayout *>(tsDetail->layout()));
  b.Field(QStringLiteral("Codice"), edCodice).Field(QStringLiteral("Descrizione"), edDescrizione).Stretch();
}

void TfrCatBancarie::LayoutColumns() {
  if (!property("zunSort").toBool()) {
    setProperty("zunSort", true);
    SetSortColumns(*this, {{"SCBADESCS", "SCBADESCS"}, {"SCBADESCL", "SCBADESCL"}});
  }
  TZqClientDataSet *ds = xdsMain->DataSet();
  onlyColumns(ds, {"SCBADESCS", "SCBADESCL"});
  column(ds, "SCBADESCS", QStringLiteral("Codice"), 60);
  column(ds, "SCBADESCL", QStringLiteral("Descrizione"), 300);
}

#include "zunRDBRWGrid.h"
#include "ZqDBGrid.h"
#include "ZqDBLookupEdit.h"
#include "ZqDataSource.h"
#include "ZqDmConnection.h"
#include "ZqQueryCollection.h"
#include "ZqSearch.h"
#include "ZunUUtil.h"
#include "zunUProgramma.h"

#include <QRegularExpression>
#include <memory>

TfrzunDBRWGrid::TfrzunDBRWGrid(QWidget *parent) : TfrZqDBRWGrid(parent) {
  xqcMain = new TZqQueryCollection(this);
  xqcMain->setObjectName(QStringLiteral("xqcMain"));
  if (TzunProgramma::Connessione)
    xqcMain->SetConnection(TzunProgramma::Connessione->Connection());
  xdsMain->SetDataSet(xqcMain);
}

TfrzunDBRWGrid::~TfrzunDBRWGrid() = default;

QWidget *TfrzunDBRWGrid::InitLastFocusedVar() {
  return UseFrameworkFocus ? TfrZqDBRWGrid::InitLastFocusedVar() : DetailControl;
}

void TfrzunDBRWGrid::BeforeSearch(const QVariant &argument, TfmZqSearch *search) {
  Q_UNUSED(argument);
  TZunUtil::SetupSearchColumns(search, false);
}

void TfrzunDBRWGrid::BindDetailEdits() {
  for (QWidget *w : findChildren<QWidget *>()) {
    auto *c = dynamic_cast<TZqDataControl *>(w);
    if (c && !c->DataSource() && !qobject_cast<TZqDBGrid *>(w))
      c->SetDataSource(xdsMain);
  }
  // A look-up's column in the grid names what it holds, as the detail's edit does.
  for (TZqDBGrid *grid : findChildren<TZqDBGrid *>())
    zqShowLookupsInGrid(*grid, *this);
}

void TfrzunDBRWGrid::CloseFrame() {
  TMevUtil::CloseDataSets(this);
}

void TfrzunDBRWGrid::OpenMain(const QString &keyField, const QVariant &key, bool force) {
  TMevDataSet::OpenByKey(*xqcMain, keyField, force, key);
}

void TfrzunDBRWGrid::DetailShown() {
  BindDetailEdits();
}

void TfrzunDBRWGrid::FrameEnter() {
  BindDetailEdits();
  TfrZqDBRWGrid::FrameEnter();
}

QString TfrzunDBRWGrid::SearchText(const QString &sql) {
  QString text = sql;
  static const QRegularExpression orderBy(QStringLiteral("\\bORDER\\s+BY\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = orderBy.match(text);
  if (m.hasMatch())
    text.truncate(m.capturedStart());
  return text.trimmed() + QStringLiteral(" ORDER BY ") + QStringLiteral("##ORDERBY##");
}

qint64 TfrzunDBRWGrid::RunSearch(TZqConnection *connection, const QString &sql, qint64 currentId, TfmZqSearch *search,
                                 const std::function<void(TfmZqSearch *)> &beforeSearch, TZqDataSource *source) {
  std::unique_ptr<TfmZqSearch> own;
  if (!search) {
    own = std::make_unique<TfmZqSearch>();
    search = own.get();
  }
  search->SetConnection(connection);
  search->SetSQL(SearchText(sql));
  search->SetSearchWidth(600);
  search->SetCurrentId(currentId);
  if (beforeSearch)
    beforeSearch(search);
  if (!search->Execute())
    return -1;
  bool ok = false;
  const qint64 key = search->Result().toLongLong(&ok);
  if (!ok)
    return -1;
  if (key > 0 && source && !source->IsEditing())
    source->Edit();
  return key;
}

qint64 TfrzunDBRWGrid::ShowSearch(TZqQueryCollection *collection, qint64 currentId, TfmZqSearch *search,
                                  const QVariant &argument) {
  return RunSearch(
      collection->Connection(), collection->SQL(), currentId, search,
      [this, argument](TfmZqSearch *s) { BeforeSearch(argument, s); }, xdsMain);
}

#include "zunRListaDettaglio.h"
#include "ZqDBCtrls.h"
#include "ZqDBGrid.h"
#include "ZqDataSource.h"
#include "ZqFocus.h"
#include "ZqQueryCollection.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace {
QVBoxLayout *pageLayout(QWidget *page) {
  auto *l = new QVBoxLayout(page);
  l->setContentsMargins(4, 4, 4, 4);
  return l;
}
} // namespace

TfrZunListaDettaglioES::TfrZunListaDettaglioES(QWidget *parent)
    : TfrZunDBRWGridES(parent), pcMain(new QTabWidget(Body())), tsGrid(new QWidget), tsDetail(new QWidget),
      m_detail(pageLayout(tsDetail)) {
  pcMain->setObjectName(QStringLiteral("pcMain"));
  tsGrid->setObjectName(QStringLiteral("tsGrid"));
  tsDetail->setObjectName(QStringLiteral("tsDetail"));
  // The list moves from the body into its page; rows are changed on the detail.
  BodyLayout()->removeWidget(grDati);
  pageLayout(tsGrid)->addWidget(grDati);
  grDati->SetReadOnly(true);
  pcMain->addTab(tsGrid, QStringLiteral("Elenco"));
  pcMain->addTab(tsDetail, QStringLiteral("Dettaglio"));
  BodyLayout()->addWidget(pcMain);
  connect(grDati, &QAbstractItemView::doubleClicked, this, [this] { ShowDetail(); });
  SetActionHandler(QStringLiteral("acInsert"), [this] {
    dsMain->UpdateRecord();
    dsMain->Append();
    if (xqcMain->State() == TZqDataSetState::Insert)
      ShowDetail();
  });
  zqFocusNewRecords(dsMain, pcMain, tsDetail);
  SetActionHandler(QStringLiteral("acEdit"), [this] {
    dsMain->Edit();
    ShowDetail();
  });
}

void TfrZunListaDettaglioES::ShowDetail() {
  pcMain->setCurrentWidget(tsDetail);
}

void TfrZunListaDettaglioES::ShowGrid() {
  pcMain->setCurrentWidget(tsGrid);
}

QWidget *TfrZunListaDettaglioES::DetailControl(const QString &field) const {
  for (const QString &prefix : {QStringLiteral("ed"), QStringLiteral("ch")})
    if (auto *w = tsDetail->findChild<QWidget *>(prefix + field))
      return w;
  return nullptr;
}

TZqDBEdit *TfrZunListaDettaglioES::AddDetailEdit(const QString &field, const QString &caption, int width) {
  auto *e = new TZqDBEdit(dsMain, field, tsDetail);
  e->setObjectName(QStringLiteral("ed") + field);
  e->setMaximumWidth(width);
  m_detail.Field(caption, e);
  return e;
}

TZqDBCheckBox *TfrZunListaDettaglioES::AddDetailCheck(const QString &field, const QString &caption) {
  auto *c = new TZqDBCheckBox(caption, dsMain, field, tsDetail);
  c->setObjectName(QStringLiteral("ch") + field);
  m_detail.Field(QString(), c);
  return c;
}

void TfrZunListaDettaglioES::SetListColumns(const QList<Colonna> &columns) {
  for (int i = 0; i < xqcMain->FieldCount(); ++i)
    xqcMain->Fields(i)->Def().visible = false;
  for (const Colonna &c : columns) {
    TZqFieldDef &def = xqcMain->FieldByName(QString::fromLatin1(c.field))->Def();
    def.visible = true;
    def.displayLabel = QString::fromLatin1(c.caption);
    def.displayWidth = (c.width + 7) / 8; // characters from the pixels of the list
  }
}

#include "zunRAnrv.h"
#include "ZqCtrlGrid.h"
#include "ZqDBCtrls.h"
#include "ZqDataSet.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqSearch.h"
#include "ZunUUtil.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace {
// The columns of a panel, with the header's captions above them.
struct Colonna {
  const char *caption;
  const char *field;
  int width; // 0: the room left
  bool data;
  bool sola;
};
constexpr Colonna kColonne[] = {
    {"Ordine", "IANRVORDINE", 60, false, false},    {"Codice", "IRITVUSERCODE", 60, false, true},
    {"Ritenuta", "SRITVSDESC", 100, false, true},   {"", "SRITVLDESC", 0, false, true},
    {"Importo", "FANRVIMPORTO", 110, false, false}, {"Inizio", "DSTART", 100, true, false},
    {"Scadenza", "DEND", 100, true, false},
};
// The type's code and names belong to the type: the row never writes them.
const char *const kDelTipo[] = {"IRITVUSERCODE", "SRITVSDESC", "SRITVLDESC"};
} // namespace

TfrzunAnrv::TfrzunAnrv(QWidget *parent) : TfrzunDBRWCtrlGridES(parent) {
  setObjectName(u"TfrzunAnrv"_s);
  Caption = u"Ritenute varie"_s;
  Generator = u"TANRV_ANARITVARIE"_s;
  UseNewIds();
  auto *testa = paTesta->layout();
  for (const Colonna &c : kColonne) {
    auto *la = new QLabel(QString::fromUtf8(c.caption), paTesta);
    if (c.width > 0)
      la->setFixedWidth(c.width + 4);
    if (c.width > 0)
      testa->addWidget(la);
    else
      static_cast<QHBoxLayout *>(testa)->addWidget(la, 1);
  }
  cgDati->SetPanelHeight(30);
  cgDati->SetRowCount(8);
  cgDati->SetPanelFactory([](QWidget *panel, TZqDataSource *row) {
    auto *l = new QHBoxLayout(panel);
    l->setContentsMargins(4, 2, 4, 2);
    for (const Colonna &c : kColonne) {
      const QString field = QString::fromLatin1(c.field);
      TZqDBEdit *e = c.data ? new TZqDBDateEdit(row, field, panel) : new TZqDBEdit(row, field, panel);
      e->setObjectName(u"xde"_s + field);
      if (c.sola) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
      }
      if (c.width > 0) {
        e->setFixedWidth(c.width);
        l->addWidget(e);
      } else {
        l->addWidget(e, 1);
      }
    }
  });
  // The type is chosen before the row exists: no choice, no row.
  xqcMain->BeforeInsert = [this](TZqClientDataSet &) {
    m_scelto = zunPagine::ScegliRitenuta()(this, m_key);
    if (m_scelto <= 0)
      zqAbort();
  };
}

void TfrzunAnrv::nuovaRiga(TZqClientDataSet &ds) {
  // What the page fills in itself goes in although the user cannot type it.
  QStringList delTipo;
  for (const char *name : kDelTipo)
    delTipo << QString::fromLatin1(name);
  TZqUnlockFields sbloccati(ds, delTipo);
  ds.FieldByName(u"IACOMID"_s)->SetAsInteger(m_key);
  ds.FieldByName(u"IRITVID"_s)->SetAsInteger(m_scelto);
  TZqQuery q;
  TZunUtil::LoadSql(u"QRY_ANRV_RITV_DATI"_s, q);
  q.SetParam(u"IRITVID"_s, m_scelto);
  q.Exec();
  if (q.Next())
    for (const char *name : kDelTipo)
      ds.FieldByName(QString::fromLatin1(name))->SetValue(q.Value(QString::fromLatin1(name)));
  TZqQuery ordine;
  TZunUtil::LoadSql(u"QRY_ANRV_NEW_CODE"_s, ordine);
  ordine.SetParam(u"IACOMID"_s, m_key);
  ordine.Exec();
  ds.FieldByName(u"IANRVORDINE"_s)->SetAsInteger((ordine.Next() ? ordine.Value(0).toInt() : 0) + 10);
}

void TfrzunAnrv::OpenMain(const QString &keyField, const QVariant &key, bool force) {
  if (xqcMain->Active() && xqcMain->State() != TZqDataSetState::Browse)
    return; // unsaved changes stay where they are
  if (xqcMain->SQL().isEmpty())
    TZunUtil::LoadQueryCollection(u"QRY_ANRV"_s, *xqcMain);
  m_key = key.toInt();
  xqcMain->OnNewRecord = [this](TZqClientDataSet &ds) { nuovaRiga(ds); };
  TfrzunDBRWCtrlGridES::OpenMain(keyField, key, force);
  for (int i = 0; i < xqcMain->FieldCount(); ++i)
    xqcMain->Fields(i)->Def().required = false;
  for (const char *name : kDelTipo)
    if (TZqField *f = xqcMain->FindField(QString::fromLatin1(name)))
      f->Def().readOnly = true;
  for (const Colonna &c : kColonne)
    if (TZqField *f = xqcMain->FindField(QString::fromLatin1(c.field)); f && *c.caption)
      f->Def().displayLabel = QString::fromUtf8(c.caption);
  // Amounts with thousands grouped and two decimals.
  if (TZqField *f = xqcMain->FindField(u"FANRVIMPORTO"_s))
    f->Def().displayFormat = u"#,###.00"_s;
  emit xqcMain->dataChanged();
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

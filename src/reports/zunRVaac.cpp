#include "zunRVaac.h"
#include "ZqDBLookupEdit.h"
#include "ZqDataSource.h"
#include "ZqQueryCollection.h"
#include "ZqSearch.h"
#include "ZunUUtil.h"
#include "mevUUtil.h"

#include <QAction>
#include <QFormLayout>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

void colonneMesi(TfmZqSearch *search) {
  search->ClearColumns();
  search->SetColumn(1, u"Codice"_s, 60, true, true);
  search->SetColumn(2, u"Descrizione"_s, 200, false, true);
}

TZqDBLookupEdit *lookup(TZqDataSource *source, const char *field, const char *name, QWidget *parent) {
  auto *edit = new TZqDBLookupEdit(source, QString::fromLatin1(field), parent);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

QString anno() {
  return QString::number(AnnoFinanziarioCorrente->Id());
}

} // namespace

TfrZunVaac::TfrZunVaac(QWidget *parent) : TfrZqBase(parent) {
  setObjectName(u"frZunVaac"_s);
  Caption = u"Visualizza variazioni"_s;
  xqcVaac = new TZqQueryCollection(this);
  xqcVaac->setObjectName(u"xqcVaac"_s);
  // Every close of a wizard writes the row at once.
  xqcVaac->AutoApply = true;
  xqcVaac->BeforeExecute = [this](TZqQueryCollection &qc, TZqQueryProp &prop) {
    if (prop.Kind != 1)
      return;
    prop.SetValue(u"IVAACOPERAZIONE"_s, m_operazione);
    if (prop.Value(u"IVAACID"_s).toInt() <= 0 && qc.FieldByName(u"IVAACID"_s)->AsInteger() <= 0)
      prop.SetValue(u"IVAACID"_s, qc.GenerateID(u"TVAAC_PARAMSTAMPE"_s));
  };
  xdsVaac = new TZqDataSource(this);
  xdsVaac->setObjectName(u"xdsVaac"_s);
  xdsVaac->SetDataSet(xqcVaac);

  AddAction(u"acVisualizza"_s, u"Visualizza variazioni (F4)"_s, QString(), QKeySequence(Qt::Key_F4), [] {});
  AddAction(u"acReset"_s, u"Annulla impostazioni"_s, QString(), QKeySequence(), [this] { acResetExecute(); });

  xdlMese = lookup(xdsVaac, "IMESID", "xdlMese", Body());
  xdlAcom = lookup(xdsVaac, "IACOMID", "xdlAcom", Body());
  xdlCot = lookup(xdsVaac, "ICOTID", "xdlCot", Body());
  xdlVpro = lookup(xdsVaac, "IVPROID", "xdlVpro", Body());
  laMese = new QLabel(u"Mese"_s, Body());
  laAcom = new QLabel(u"Dipendente"_s, Body());
  laCot = new QLabel(u"Compenso"_s, Body());
  laVpro = new QLabel(u"Progetto"_s, Body());
  m_reset = {xdlMese, xdlAcom, xdlCot, xdlVpro};

  TZunUtil::LoadLookupSql(u"QRY_MES"_s, *xdlMese);
  xdlMese->OnSearchPrepare = colonneMesi;
  xdlAcom->SearchSQL = TZunUtil::FormatSql(TZunUtil::GetSql(u"QRY_ACOM"_s, u"RICERCA"_s),
                                           {anno(), QString::number(TZunUtil::GetIstitutoId()), QString()});
  xdlAcom->OnSearchPrepare = [](TfmZqSearch *search) {
    search->setWindowTitle(u"Dipendenti"_s);
    search->ClearColumns();
    search->SetColumn(1, u"Codice"_s, 80, true, true);
    search->SetColumn(2, u"Nominativo"_s, 250, true, true);
    search->SetColumn(3, u"Cat."_s, 30, true, true);
    search->SetColumn(4, u"P.g."_s, 30, true, true);
    search->SetColumn(5, u"Qual."_s, 30, true, true);
  };
  TZunUtil::LoadLookupSqlAnno(u"QRY_COT_ACC"_s, *xdlCot);
  xdlCot->OnSearchPrepare = [](TfmZqSearch *search) { TZunUtil::SetupSearchColumns(search); };
  TZunUtil::LoadLookupSqlAnno(u"QRY_VPRO_ANF"_s, *xdlVpro);
  xdlVpro->OnSearchPrepare = [](TfmZqSearch *search) { TZunUtil::SetupSearchColumns(search); };
}

TfrZunVaac::~TfrZunVaac() = default;

void TfrZunVaac::ApriVaac(int operazione, const QString &cotSql) {
  if (xqcVaac->Active())
    return;
  m_operazione = operazione;
  xdlCot->SearchSQL = TZunUtil::FormatSql(TZunUtil::GetSql(cotSql, u"RICERCA"_s), {anno()});
  TZunUtil::LoadQueryCollection(u"QRY_VAAC"_s, *xqcVaac);
  xqcVaac->SetParam(u"IVAACOPERAZIONE"_s, operazione);
  xqcVaac->Open();
  if (xqcVaac->IsEmpty()) {
    // The operation's first run: its row, empty, so that the choices have somewhere to go.
    xqcVaac->Append();
    xqcVaac->FieldByName(u"IVAACOPERAZIONE"_s)->SetAsInteger(operazione);
    xqcVaac->Post();
  }
  xqcVaac->First();
  for (TZqDataControl *c : xdsVaac->Controls())
    c->Refresh();
}

void TfrZunVaac::acResetExecute() {
  if (!xqcVaac->Active() || !xdsVaac->BeginWrite())
    return;
  for (TZqDBLookupEdit *edit : m_reset) {
    xdsVaac->SetValue(edit->DataField(), QVariant());
    TZunControl::RefreshLookupEdit(edit);
  }
}

void TfrZunVaac::SalvaEChiudi() {
  if (xqcVaac->Active() && xdsVaac->IsEditing())
    xdsVaac->Post();
  TMevUtil::CloseDataSets(this);
}

void TfrZunVaac::Disponi(const QList<QPair<QLabel *, QWidget *>> &rows) {
  auto *form = new QFormLayout();
  for (const auto &[label, field] : rows)
    form->addRow(label, field);
  BodyLayout()->addLayout(form);
  BodyLayout()->addStretch(1);
}

int TfrZunVaac::Id(const QString &field) const {
  if (!xqcVaac->Active())
    return 0;
  TZqField *f = xqcVaac->FindField(field);
  return f ? f->AsInteger() : 0;
}

// ---------------------------------------------------------------- individual statements

TfrZunVaacInd::TfrZunVaacInd(QWidget *parent) : TfrZunVaac(parent) {
  setObjectName(u"frZunVaacInd"_s);
  ToolBar()->hide();
  xdlMeseA = lookup(xdsVaac, "IMESIDA", "xdlMeseA", Body());
  TZunUtil::LoadLookupSql(u"QRY_MES"_s, *xdlMeseA);
  xdlMeseA->OnSearchPrepare = colonneMesi;
  laMeseA = new QLabel(u"A mese"_s, Body());
  laMese->setText(u"Da mese"_s);
  laAcom->hide();
  xdlAcom->hide();
  m_reset.append(xdlMeseA);
  Disponi({{laCot, xdlCot}, {laMese, xdlMese}, {laMeseA, xdlMeseA}, {laVpro, xdlVpro}});
}

void TfrZunVaacInd::OpenVaac() {
  ApriVaac(OperazioneIndividuale, m_tipo == 1 ? u"QRY_COT_FOND"_s : u"QRY_COT_ACC"_s);
}

// ---------------------------------------------------------------- travel statement

TfrZunVaacMissioni::TfrZunVaacMissioni(QWidget *parent) : TfrZunVaac(parent) {
  setObjectName(u"frZunVaacMissioni"_s);
  ToolBar()->hide();
  xdlMeseA = lookup(xdsVaac, "IMESIDA", "xdlMeseA", Body());
  TZunUtil::LoadLookupSql(u"QRY_MES"_s, *xdlMeseA);
  xdlMeseA->OnSearchPrepare = colonneMesi;
  xdlViaggio = lookup(xdsVaac, "IMVIAID", "xdlViaggio", Body());
  TZunUtil::LoadLookupSql(u"QRY_MVIA"_s, *xdlViaggio);
  TZunUtil::SetupSearchColumnsPartenza(*xdlViaggio);
  laMeseA = new QLabel(u"A mese"_s, Body());
  laViaggio = new QLabel(u"Viaggio"_s, Body());
  laMese->setText(u"Da mese"_s);
  for (QWidget *w : {static_cast<QWidget *>(laAcom), static_cast<QWidget *>(xdlAcom), static_cast<QWidget *>(laCot),
                     static_cast<QWidget *>(xdlCot)})
    w->hide();
  m_reset.append({xdlMeseA, xdlViaggio});
  Disponi({{laMese, xdlMese}, {laMeseA, xdlMeseA}, {laViaggio, xdlViaggio}, {laVpro, xdlVpro}});
}

void TfrZunVaacMissioni::OpenVaac() {
  ApriVaac(OperazioneViaggi, u"QRY_COT_ACC"_s);
}

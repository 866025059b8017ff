#include "zunFTaco.h"
#include "MevCExcept.h"
#include "ZqClassRegistry.h"
#include "ZqDBCtrls.h"
#include "ZqDBGrid.h"
#include "ZqDataSource.h"
#include "ZqFormBuilder.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqTickDelegate.h"
#include "ZunUUtil.h"
#include "zunRRigheCandidate.h"

#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

TfrZunTaco::TfrZunTaco(QWidget *parent) : TfrZunDBRWGridES(parent) {
  setObjectName(QStringLiteral("frZunTaco"));
  Generator = QStringLiteral("TTACO_TIPOASSENZE");
  cbTredicesima = new TZqDBLookupCombo;
  cbTredicesima->setObjectName(QStringLiteral("cbRiduce13ma"));
  cbFerie = new TZqDBLookupCombo;
  cbFerie->setObjectName(QStringLiteral("cbRiduceFerie"));
  TZqFormBuilder form(BodyLayout());
  form.Field(QStringLiteral("Riduce 13.ma"), cbTredicesima);
  form.Field(QStringLiteral("Riduce ferie"), cbFerie);
  xqcMain->OnNewRecord = [this](TZqClientDataSet &ds) {
    TZqQuery q(xqcMain->Connection());
    TZunUtil::LoadSql(QStringLiteral("QRY_TACO_NEW_CODE"), q);
    q.Exec();
    ds.FieldByName(QStringLiteral("ITACOUSERCODE"))->SetAsInteger((q.Next() ? q.Value(0).toInt() : 0) + 10);
  };
  xqcMain->BeforePost = [this](TZqClientDataSet &ds) {
    if (ds.FieldByName(QStringLiteral("ITACOUSERCODE"))->IsNull())
      throw EMevWarning(QStringLiteral("Il campo è obbligatorio."));
    const double perc = ds.FieldByName(QStringLiteral("FTACOPERCSTIPENDIO"))->AsFloat();
    if (perc < 0.0 || perc > 100.0)
      throw EMevWarning(QStringLiteral("La percentuale retribuita deve essere compresa tra 0 e 100."));
    m_nuovo = ds.State() == TZqDataSetState::Insert;
  };
  xqcMain->BeforeDelete = [](TZqClientDataSet &ds) {
    const int id = ds.FieldByName(QStringLiteral("ITACOID"))->AsInteger();
    if (id > 0 && id < 1000000)
      throw EMevWarning(QStringLiteral("Impossibile cancellare la tipologia assenza"));
    if (ZqMessageDlg(zunDeleteConfirmText(), TZqMsgDlgType::Confirmation, mbYes | mbNo, mbNo) != IDYES)
      zqAbort();
  };
  // A new type starts with one salary line stored: item 10006, not reduced.
  xqcMain->AfterApplyUpdates = [this](TZqClientDataSet &) {
    if (!m_nuovo)
      return;
    m_nuovo = false;
    TZqQuery q(xqcMain->Connection());
    q.SetSQL(TZunUtil::GetSql(QStringLiteral("QRY_TACOCOMR"), QStringLiteral("INSERT")));
    q.SetParam(QStringLiteral("AXGENID"), GenerateId(QStringLiteral("TTACOCOMR")));
    q.SetParam(QStringLiteral("ICOMRID"), 10006);
    q.SetParam(QStringLiteral("ITACOID"), xqcMain->FieldByName(QStringLiteral("ITACOID"))->Value());
    q.SetParam(QStringLiteral("LTACOCOMRAPPLICATA"), 0);
    q.Exec();
  };
}

TfrZunTaco::~TfrZunTaco() {
  xqcMain->OnNewRecord = nullptr;
  xqcMain->BeforePost = nullptr;
  xqcMain->BeforeDelete = nullptr;
  xqcMain->AfterApplyUpdates = nullptr;
}

void TfrZunTaco::OpenTable() {
  xqcMain->Close();
  TZunUtil::LoadQueryCollection(QStringLiteral("QRY_TACO"), *xqcMain);
  UseNewIds();
  xqcMain->Open();
  const QString trid = TZunUtil::GetSql(QStringLiteral("QRY_TRID"), QStringLiteral("EXECUTE"));
  cbTredicesima->LoadList(trid);
  cbFerie->LoadList(trid);
  cbTredicesima->SetDataField(QStringLiteral("ITRIDID13MA"));
  cbTredicesima->SetDataSource(dsMain);
  cbFerie->SetDataField(QStringLiteral("ITRIDIDFERIE"));
  cbFerie->SetDataSource(dsMain);
  const struct {
    const char *field, *label;
    int width;
  } cols[] = {{"ITACOUSERCODE", "Codice", 8},
              {"STACOLDESC", "Descrizione", 40},
              {"FTACOPERCSTIPENDIO", "Retribuita al  (%)", 10},
              {"STACOSIGLA", "Sigla", 8}};
  for (int i = 0; i < xqcMain->FieldCount(); ++i) {
    xqcMain->Fields(i)->Def().visible = false;
    xqcMain->Fields(i)->Def().required = false;
  }
  for (const auto &c : cols) {
    TZqFieldDef &def = xqcMain->FieldByName(QString::fromLatin1(c.field))->Def();
    def.visible = true;
    def.displayLabel = QString::fromUtf8(c.label);
    def.displayWidth = c.width;
  }
  xqcMain->FieldByName(QStringLiteral("FTACOPERCSTIPENDIO"))->Def().displayFormat = QStringLiteral("0.##");
  xqcMain->First();
  emit xqcMain->dataChanged();
  grDati->Refresh();
}

TfmZunTaco::TfmZunTaco(QWidget *parent) : TfmZunTabellaAnno(QStringLiteral("Tipologie assenza"), parent) {
  setObjectName(QStringLiteral("fmZunTaco"));
  auto *split = new QSplitter(Qt::Vertical);
  m_tipi = new TfrZunTaco;
  m_pagine = new QTabWidget;
  m_stipendio = new TfrZunRigheCandidate(QStringLiteral("QRY_TACOCOMR"), QStringLiteral("ITACOCOMRID"),
                                         QStringLiteral("TTACOCOMR"));
  m_stipendio->setObjectName(QStringLiteral("frZunTacoComr"));
  m_stipendio->Campi = {{QStringLiteral("SCOMRLDESC"), QStringLiteral("Riga stipendio"), 40, false},
                        {QStringLiteral("LTACOCOMRAPPLICATA"), QStringLiteral("Applica riduzione"), 12, true}};
  // Whether the absence reduces the row: a tick the office turns, not a 0 or 1 to type.
  m_stipendio->Grid()->SetFieldDelegate(QStringLiteral("LTACOCOMRAPPLICATA"), new TZqTickDelegate(m_stipendio->Grid()));
  m_stipendio->ParametriSelect = {{QStringLiteral("ICOSID"), 10001},
                                  {QStringLiteral("ICOMRGRUPPO"), 1},
                                  {QStringLiteral("COMR_SCIOPERO_GG"), 10020},
                                  {QStringLiteral("COMR_SCIOPERO_HH"), 10022}};
  m_stipendio->Alias = {{QStringLiteral("ICOMRID"), QStringLiteral("COMR_ICOMRID")}};
  m_ritenute = new TfrZunRigheCandidate(QStringLiteral("QRY_TACORICE"), QStringLiteral("ITACORICEID"),
                                        QStringLiteral("TTACORICE"));
  m_ritenute->setObjectName(QStringLiteral("frZunTacoRice"));
  m_ritenute->Campi = {{QStringLiteral("SRICESIGLA"), QStringLiteral("Ritenuta"), 12, false},
                       {QStringLiteral("FTACORICEDECIMPDIP"), QStringLiteral("Dipendente"), 10, true, 0, 100},
                       {QStringLiteral("FTACORICEDECIMPAMM"), QStringLiteral("Amministrazione"), 10, true, 0, 100}};
  m_ritenute->Alias = {{QStringLiteral("IRICEID"), QStringLiteral("RICE_IRICEID")}};
  m_pagine->addTab(m_stipendio, QStringLiteral("&Stipendio"));
  auto *ritenute = new QWidget;
  auto *ritenuteLayout = new QVBoxLayout(ritenute);
  ritenuteLayout->setContentsMargins(0, 0, 0, 0);
  auto *intestazione =
      new QLabel(QStringLiteral("Parametri riduzione imponibile: (100 = imponibile ridotto;  0 = imponibile intero) "));
  intestazione->setObjectName(QStringLiteral("lbParametriRiduzione"));
  ritenuteLayout->addWidget(intestazione);
  ritenuteLayout->addWidget(m_ritenute, 1);
  m_pagine->addTab(ritenute, QStringLiteral("&Ritenute"));
  // A page is left only with its lines saved.
  connect(m_pagine, &QTabWidget::currentChanged, this, [this](int index) {
    if (m_cambiandoPagina)
      return;
    if (m_pagina >= 0 && m_pagina != index && paginaInModifica(m_pagina)) {
      m_cambiandoPagina = true;
      m_pagine->setCurrentIndex(m_pagina);
      m_cambiandoPagina = false;
      ZqMessageBox(QStringLiteral("Salvare i dati prima di cambiare pagina"), MB_OK | MB_ICONERROR);
      return;
    }
    m_pagina = index;
    if (index == 1)
      m_ritenute->Grid()->setFocus();
  });
  m_pagina = m_pagine->currentIndex();
  split->addWidget(m_tipi);
  split->addWidget(m_pagine);
  Form().Add(split, 1);
  connect(m_tipi->MainDataSet(), &TZqClientDataSet::cursorMoved, this, [this] { tipoCambiato(); });
  for (TZqDataSource *s : {m_tipi->MainSource(), m_stipendio->MainSource(), m_ritenute->MainSource()})
    connect(s, &TZqDataSource::stateChanged, this, [this] { aggiornaStato(); });
}

bool TfmZunTaco::paginaInModifica(int index) const {
  const TfrZunRigheCandidate *page = index == 0 ? m_stipendio : m_ritenute;
  return page->MainSource()->IsEditing();
}

void TfmZunTaco::aggiornaStato() {
  const bool pageEditing = m_stipendio->MainSource()->IsEditing() || m_ritenute->MainSource()->IsEditing();
  m_tipi->setEnabled(!pageEditing);
  m_pagine->setEnabled(!m_tipi->MainSource()->IsEditing());
}

void TfmZunTaco::Apri() {
  m_tipi->OpenTable();
  tipoCambiato();
}

void TfmZunTaco::Chiudi() {
  m_tipi->MainDataSet()->Close();
  m_stipendio->CloseMain();
  m_ritenute->CloseMain();
}

void TfmZunTaco::tipoCambiato() {
  TZqQueryCollection *ds = m_tipi->MainDataSet();
  if (!ds->Active() || ds->IsEmpty() || ds->State() != TZqDataSetState::Browse)
    return;
  const int id = ds->FieldByName(QStringLiteral("ITACOID"))->AsInteger();
  if (id == m_ultimo)
    return;
  m_ultimo = id;
  // A line changed and not saved goes with the type it belongs to, or is dropped.
  for (TfrZunRigheCandidate *page : {m_stipendio, m_ritenute}) {
    TZqDataSource *src = page->MainSource();
    if (!src->IsEditing())
      continue;
    if (ZqMessageBox(QStringLiteral("Salvare le modifiche correnti ?"), MB_YESNO | MB_ICONQUESTION) == IDYES)
      src->Post();
    else
      src->Cancel();
  }
  m_stipendio->OpenMain(QStringLiteral("ITACOID"), id, false);
  m_ritenute->OpenMain(QStringLiteral("ITACOID"), id, false);
}

void TfmZunTaco::Register() {
  zqRegisterClass(QStringLiteral("TfmZunTaco"), [](QWidget *parent) { return new TfmZunTaco(parent); });
}

#include "zunRVacrFond.h"
#include "MevCVoci.h"
#include "MevUCalcoli.h"
#include "ZqDBGrid.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqTransaction.h"
#include "ZqWaitCursor.h"
#include "ZunUUtil.h"
#include "zunCContesto.h"
#include "zunCFamiglieCompenso.h"
#include "zunFDataVoci.h"
#include "zunMFondCalcola.h"
#include "zunMVarFond.h"
#include "zunUCalcoli.h"

#include <QAction>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrZunVacrFond::TfrZunVacrFond(QWidget *parent) : TfrZunDBES(parent) {
  setObjectName(u"frZunVacrFond"_s);
  // The frame writes each saved line itself.
  SetDeferApply(false);
  for (const char *name : {"acInsert", "acDelete", "acRefresh"})
    if (QAction *a = Action(QString::fromLatin1(name)))
      a->setVisible(false);
  acSbiancaImponibili = AddAction(u"acSbiancaImponibili"_s, u"Sbianca Imponibili"_s, u"Sbianca Imponibili"_s,
                                  QKeySequence(Qt::CTRL | Qt::Key_F12), [this] { SbiancaImponibili(); });
  acDataVoci =
      AddAction(u"acDataVoci"_s, u"Data riferimento DMA"_s, u"Modifica data riferimento voci conguaglio/arretrati"_s,
                QKeySequence(), [this] { DataVoci(); });
  acDataVoci->setVisible(false);
  grDati = new TZqDBGrid(dsMain, Body());
  grDati->setObjectName(u"grDati"_s);
  grDati->SetFixedColumns(1); // the item stays in view beside the taxable amounts
  BodyLayout()->addWidget(grDati);

  xqcMain->BeforeInsert = [](TZqClientDataSet &) { zqAbort(); };
  xqcMain->BeforeDelete = [](TZqClientDataSet &) { zqAbort(); };
  xqcMain->BeforePost = [](TZqClientDataSet &ds) {
    // A gross for the whole month with no gross paid yet: paid as it is.
    TZqField *paid = ds.FieldByName(u"FVACRLORDO"_s);
    if (paid->AsCurrency() == Currency())
      paid->SetAsCurrency(ds.FieldByName(u"FVACRLORDOINTERO"_s)->AsCurrency());
  };
  xqcMain->BeforeUpdateRecord = [this](TZqQueryCollection &, TZqClientDataSet &delta, TZqUpdateKind kind,
                                       bool &applied) {
    applied = true;
    if (kind != TZqUpdateKind::Update || !m_persona || !m_fond)
      return;
    TZqWaitCursor wait;
    // The item the line held before the change decides whether its lines are computed again.
    TZqField *item = delta.FindField(u"ICOMRID"_s);
    const int current = item ? item->AsInteger() : 0;
    const int previous = item && !item->OldValue().isNull() ? item->OldValue().toInt() : current;
    TzunVacrFond::SalvaRiga(delta, previous, m_tipi, m_lock, *m_persona, *m_fond);
    m_salvata = current;
  };
  xqcMain->AfterApplyUpdates = [this](TZqClientDataSet &) {
    const int item = m_salvata;
    m_salvata = 0;
    if (m_lock || item == 0)
      return;
    RiapriRighe();
    xqcMain->Locate(u"ICOMRID"_s, item);
    if (OnRigaSalvata)
      OnRigaSalvata();
  };
}

TfrZunVacrFond::~TfrZunVacrFond() {
  xqcMain->BeforeInsert = nullptr;
  xqcMain->BeforeDelete = nullptr;
  xqcMain->BeforePost = nullptr;
  xqcMain->BeforeUpdateRecord = nullptr;
  xqcMain->AfterApplyUpdates = nullptr;
}

void TfrZunVacrFond::OpenRighe(int varmId, TZqClientDataSet *person, TdmZunFondCalcola *fond) {
  m_persona = person;
  m_fond = fond;
  if (xqcMain->Active() && IVARMID == varmId && !xqcMain->IsEmpty())
    return;
  CloseRighe();
  if (varmId <= 0)
    return;
  IVARMID = varmId;
  RiapriRighe();
}

void TfrZunVacrFond::CloseRighe() {
  xqcMain->Close();
}

void TfrZunVacrFond::RiapriRighe() {
  if (IVARMID <= 0)
    return;
  // The withholding types are the year's: read once for the frame's life.
  if (m_tipi.isEmpty())
    m_tipi = TzunVacrFond::TipiRitenuta();
  TzunVacrFond::ApriRighe(*xqcMain, IVARMID, m_tipi);
  colonne();
  // The declarations took a reference period for arrears only before October 2012.
  auto variation = TzunVarFond::LeggiVariazione(IVARMID);
  const bool before = TZunDMA::IsBeforeOct2012(variation->FieldByName(u"IMESID"_s)->AsInteger());
  acDataVoci->setVisible(before);
  acDataVoci->setEnabled(before);
}

void TfrZunVacrFond::colonne() {
  for (int i = 0; i < xqcMain->FieldCount(); ++i)
    xqcMain->Fields(i)->Def().visible = false;
  auto show = [this](const QString &field, const QString &caption, int width, bool money) {
    TZqFieldDef &def = xqcMain->FieldByName(field)->Def();
    def.visible = true;
    def.displayLabel = caption;
    def.displayWidth = width;
    if (money) {
      def.displayFormat = u"#,##0.00"_s;
      def.emptyWhenZero = true; // an amount the item does not have shows nothing
    }
  };
  show(u"SCOMRSDESC"_s, u"Voce"_s, 20, false);
  show(u"FVACRLORDOINTERO"_s, u"Lordo virtuale"_s, 8, true);
  show(u"FVACRLORDO"_s, u"Lordo reale"_s, 8, true);
  xqcMain->FieldByName(u"SCOMRSDESC"_s)->Def().readOnly = true;
  for (int i = 0; i < m_tipi.size(); ++i) {
    if (m_tipi[i].dip)
      show(TzunVacrFond::Colonna("FVARRIMPONIBILEDIP", i + 1), m_tipi[i].sigla + u"-D"_s, 8, true);
    if (m_tipi[i].amm)
      show(TzunVacrFond::Colonna("FVARRIMPONIBILEAMM", i + 1), m_tipi[i].sigla + u"-A"_s, 8, true);
  }
  emit xqcMain->dataChanged();
  grDati->Refresh();
}

void TfrZunVacrFond::SbiancaImponibili() {
  if (!xqcMain->Active() || xqcMain->IsEmpty())
    return;
  if (!dsMain->IsEditing())
    dsMain->Edit();
  TzunVacrFond::SbiancaImponibili(*xqcMain, Colonne());
}

void TfrZunVacrFond::DataVoci() {
  if (IVARMID <= 0 || !m_persona || !m_fond)
    return;
  auto variation = TzunVarFond::LeggiVariazione(IVARMID);
  const int month = variation->FieldByName(u"IMESID"_s)->AsInteger();
  const int cotId = variation->FieldByName(u"ICOTID"_s)->AsInteger();
  QDate limit = variation->FieldByName(u"DVARMDMAAL"_s)->AsDate();
  if (!limit.isValid())
    limit = QDate(zunAnnoCorrente(), month, 1);
  auto ask = [&](QDate &from, QDate &to) {
    return ChiediDate ? ChiediDate(from, to, limit) : TfmZunDataVoci::Execute(from, to, limit);
  };
  const QString onlyArrears = u"È possibile assegnare una data di riferimento solo a voci di arretrato/conguaglio."_s;
  auto arrears = TzunVarFond::LeggiRighe(IVARMID, COMR_GRUPPO_IIS);
  if (arrears->IsEmpty()) {
    // Only an arrears type can take the arrears items: any other is told so.
    if (!TzunCalcola::IsVoceGruppoIIS(cotId)) {
      ZqMessageBox(onlyArrears, MB_ICONWARNING);
      return;
    }
    QDate from, to;
    if (!ask(from, to))
      return;
    {
      TZqWaitCursor wait;
      TZqTransaction tr;
      tr.Start();
      TZqQuery q;
      TzunCalcola::InsertVociCormGruppo(3, IVARMID, -1.0, from, to, q, COS_IIS, cotId);
      auto rows = TzunVarFond::LeggiRighe(IVARMID, COMR_GRUPPO_IIS);
      m_fond->CloseDataSets();
      m_fond->RicalcolaVariazioneById(*rows, *m_persona, IVARMID);
      tr.Commit();
    }
    ZqMessageBox(u"Riaprire la variazione per vedere le modifiche."_s, MB_ICONWARNING);
    if (QWidget *host = window(); host && host != this)
      host->close();
    return;
  }
  const int item = xqcMain->Active() && !xqcMain->IsEmpty() ? xqcMain->FieldByName(u"ICOMRID"_s)->AsInteger() : 0;
  if (item == 0 || !TMevCalcola::LocateCodice(*arrears, u"ICOMRID"_s, item)) {
    ZqMessageBox(onlyArrears, MB_ICONWARNING);
    return;
  }
  QDate from = arrears->FieldByName(u"DVACRRIFDAL"_s)->AsDate();
  QDate to = arrears->FieldByName(u"DVACRRIFAL"_s)->AsDate();
  if (!ask(from, to))
    return;
  TZqQuery q;
  TZunUtil::LoadSql(u"QRY_VACR_DATE_RIF_UPD_VACR"_s, q);
  q.SetParam(u"IVACRID"_s, xqcMain->FieldByName(u"IVACRID"_s)->AsInteger());
  q.SetParam(u"DVACRRIFDAL"_s, from);
  q.SetParam(u"DVACRRIFAL"_s, to);
  q.Exec();
  RiapriRighe();
}

#include "zunRCongBase.h"
#include "ZqClassRegistry.h"
#include "ZqDBCtrls.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "anno/zunUCalcoliAnno.h"
#include "zunRCong2005.h"
#include "zunRCong2007.h"
#include "zunRCong2009.h"
#include "zunRCong2014.h"
#include "zunRCong2020.h"
#include "zunRCong2025.h"
#include "zunUCalcoli.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TfrZunCongBase::TfrZunCongBase(QWidget *parent) : TfrzunDBRWGrid(parent) {
  setObjectName(u"frZunCong"_s);
  xdsMain->KeepEditState = false;
  xqcMain->AutoApply = true;
  xqcMain->BeforeExecute = [this](TZqQueryCollection &, TZqQueryProp &prop) { PrimaDiScrivere(prop); };
  pcMain->setTabVisible(pcMain->indexOf(tsGrid), false);
  for (const char *name : {"acFirst", "acPrior", "acNext", "acLast", "acInsert", "acDelete"})
    if (QAction *a = Action(QString::fromLatin1(name)))
      a->setVisible(false);
  auto *blocks = new QHBoxLayout;
  m_sinistra = new QGridLayout;
  m_destra = new QGridLayout;
  blocks->addLayout(m_sinistra);
  blocks->addLayout(m_destra);
  const char *left[][2] = {{"Imponibile attuale datore", "FCONGIMPONIBILE"},
                           {"Datore precedente", "FCONGIMPONIBILE_P"},
                           {"Totale imponibile", "FCONGIMPONIBILE_T"},
                           {"NO TAX Area", "FCONGIMPDEDUZIONE1"},
                           {"Calcolata su", "FCONGREDDITOCOMP"},
                           {"per giorni", "FCONGGIORNI"},
                           {"di cui datore precedente", "ICONGGIORNI_P"},
                           {"Imponibile IRPEF", "FCONGIMPNETTO"},
                           {"Aliquota massima", "FCONGALIQUOTA"},
                           {"Imposta corrispondente", "FCONGRITLORDA"},
                           {"Lavoro dip.", "FCONGIMPLAVDIP"},
                           {"Coniuge", "FCONGIMPCONCAR"},
                           {"Figli", "FCONGIMPFIGLICAR"},
                           {"Altri", "FCONGIMPALTRICAR"},
                           {"TOTALE DETRAZIONI", "FCONGDETRAZIONI"}};
  for (const auto &r : left)
    aggiungi(m_sinistra, QString::fromUtf8(r[0]), QString::fromLatin1(r[1]));
  const char *right[][2] = {
      {"Imposta netta", "FCONGRITNETTA"},     {"Cumulo (compreso \r\nconguaglio prec.)", "FCONGCUMULO"},
      {"Datore precedente", "FCONGCUMULO_P"}, {"Totale cumulo", "FCONGCUMULO_T"},
      {"Conguaglio", "FCONGUAGLIO"},          {"NO TAX Family", "FCONGTAXFAMILY"}};
  for (const auto &r : right)
    aggiungi(m_destra, QString::fromUtf8(r[0]), QString::fromLatin1(r[1]));
  Mostra(u"FCONGTAXFAMILY"_s, false);

  gbAddizionali = new QGroupBox(u" ADDIZIONALI "_s, tsDetail);
  auto *add = new QGridLayout(gbAddizionali);
  const char *heads[] = {"COMUNALE", "REGIONALE", "PROVINCIALE"};
  for (int c = 0; c < 3; ++c)
    add->addWidget(new QLabel(QString::fromLatin1(heads[c]), gbAddizionali), 0, c + 1);
  const char *rows[][4] = {{"Aliquota", "FCONGALIQUOTACOM", "FCONGALIQUOTAREG", "FCONGALIQUOTAPRO"},
                           {"Dovuta", "FCONGADDCOM_DOV", "FCONGADDREG_DOV", "FCONGADDPRO_DOV"},
                           {"Pagata", "FCONGADDCOM_PAG", "FCONGADDREG_PAG", "FCONGADDPRO_PAG"},
                           {"Datore precedente", "FCONGADDCOM_PAG_P", "FCONGADDREG_PAG_P", "FCONGADDPRO_PAG_P"},
                           {"Conguaglio", "FCONGUAGLIOADDCOM", "FCONGUAGLIOADDREG", "FCONGUAGLIOADDPRO"}};
  for (int r = 0; r < 5; ++r) {
    add->addWidget(new QLabel(QString::fromLatin1(rows[r][0]), gbAddizionali), r + 1, 0);
    for (int c = 0; c < 3; ++c) {
      const QString field = QString::fromLatin1(rows[r][c + 1]);
      auto *edit = new TZqDBEdit(xdsMain, field, gbAddizionali);
      edit->setObjectName(u"xde"_s + field);
      m_campi.insert(field, edit);
      add->addWidget(edit, r + 1, c + 1);
      // The provincial column is not used.
      edit->setVisible(c != 2);
    }
  }
  add->itemAtPosition(0, 3)->widget()->setVisible(false);
  auto *detailLayout = qobject_cast<QVBoxLayout *>(tsDetail->layout());
  if (!detailLayout)
    detailLayout = new QVBoxLayout(tsDetail);
  detailLayout->addLayout(blocks);
  detailLayout->addWidget(gbAddizionali);
  detailLayout->addStretch();
}

TfrZunCongBase::~TfrZunCongBase() {
  xqcMain->BeforeExecute = nullptr;
}

QWidget *TfrZunCongBase::FinestraRegistrazioni() const {
  for (QWidget *w = parentWidget(); w; w = w->parentWidget())
    if (w->inherits("TfmzunRegsBase"))
      return w;
  return nullptr;
}

void TfrZunCongBase::PrimaDiScrivere(TZqQueryProp &) {
  // The adjustment of a registration belongs to a payment run: the run is
  // removed (with its own confirmations) before the adjustment changes.
  if (QWidget *w = FinestraRegistrazioni())
    TzunCalcola::DeleteLiquidazioneDaForm(w);
}

void TfrZunCongBase::aggiungi(QGridLayout *grid, const QString &caption, const QString &field) {
  const int row = grid->rowCount();
  auto *label = new QLabel(caption, tsDetail);
  auto *edit = new TZqDBEdit(xdsMain, field, tsDetail);
  edit->setObjectName(u"xde"_s + field);
  grid->addWidget(label, row, 0);
  grid->addWidget(edit, row, 1);
  m_campi.insert(field, edit);
  m_etichette.insert(field, label);
}

void TfrZunCongBase::Aggiungi(const QString &caption, const QString &field) {
  aggiungi(m_destra, caption, field);
}

void TfrZunCongBase::Mostra(const QString &field, bool visible) {
  if (TZqDBEdit *e = m_campi.value(field))
    e->setVisible(visible);
  if (QLabel *l = m_etichette.value(field))
    l->setVisible(visible);
}

void TfrZunCongBase::Didascalia(const QString &field, const QString &caption) {
  if (QLabel *l = m_etichette.value(field))
    l->setText(caption);
}

void TfrZunCongBase::ApriVariazione(int varmId) {
  xqcMain->Close();
  TZunUtil::LoadQueryCollection(u"QRY_VARM_CONG"_s, *xqcMain);
  xqcMain->SetParam(u"IVARMID"_s, varmId);
  xqcMain->Open();
  preparaCampi();
}

void TfrZunCongBase::preparaCampi() {
  for (int i = 0; i < xqcMain->FieldCount(); ++i) {
    TZqFieldDef &def = xqcMain->Fields(i)->Def();
    def.required = false;
    def.readOnly = false;
    if (def.name.startsWith(QLatin1String("FCONGALIQUOTA")))
      def.displayFormat = u"0.000"_s;
    else if (def.name.startsWith(QLatin1Char('F')))
      def.displayFormat = u"#,##0.00"_s;
  }
  emit xqcMain->dataChanged();
  AfterLoad();
}

void TfrZunCongBase::OpenRegistrazione(int regsId) {
  if (xqcMain->Active() && xqcMain->Param(u"IREGSID"_s).toInt() == regsId)
    return;
  xqcMain->Close();
  TZunUtil::LoadQueryCollection(u"QRY_REGS_CONG"_s, *xqcMain);
  xqcMain->SetParam(u"IREGSID"_s, regsId);
  xqcMain->Open();
  preparaCampi();
}

void TfrZunCongBase::Register() {
  zqRegisterClass(u"TfrZunCongBase"_s, [](QWidget *p) { return new TfrZunCongBase(p); });
  zqRegisterClass(u"TfrZunCong2005"_s, [](QWidget *p) { return new TfrZunCong2005(p); });
  zqRegisterClass(u"TfrZunCong2007"_s, [](QWidget *p) { return new TfrZunCong2007(p); });
  zqRegisterClass(u"TfrZunCong2009"_s, [](QWidget *p) { return new TfrZunCong2009(p); });
  zqRegisterClass(u"TfrZunCong2014"_s, [](QWidget *p) { return new TfrZunCong2014(p); });
  zqRegisterClass(u"TfrZunCong2020"_s, [](QWidget *p) { return new TfrZunCong2020(p); });
  zqRegisterClass(u"TfrZunCong2025"_s, [](QWidget *p) { return new TfrZunCong2025(p); });
}

TfrZunCongBase *TfrZunCongBase::CreateCongFrame(QWidget *page) {
  const QString name = CalcolaAnnoCorrente ? CalcolaAnnoCorrente->GetCongFrameClassName() : u"TfrZunCongBase"_s;
  ZQ_ASSERT(zqIsClassRegistered(name), u"Classe non registrata: "_s + name);
  auto *frame = qobject_cast<TfrZunCongBase *>(zqCreateByClassName(name, page));
  ZQ_ASSERT(frame, u"Classe non registrata: "_s + name);
  if (page->layout())
    page->layout()->addWidget(frame);
  return frame;
}

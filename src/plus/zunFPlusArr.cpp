#include "zunFPlusArr.h"
#include "MevCExcept.h"
#include "MevUCalcoliSql.h"
#include "ZqApplication.h"
#include "ZqClassRegistry.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "ZqWait.h"
#include "ZqWaitCursor.h"
#include "ZunUUtil.h"
#include "mevUUtil.h"
#include "zunRPlusArrCalc.h"
#include "zunUPlusArrCalc.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>

using namespace Qt::StringLiterals;

TfrZunPlusArr::TfrZunPlusArr(QWidget *parent) : TfrZunAcomGrid(parent) {
  SetKeyField(u"IANAID"_s);
}

void TfrZunPlusArr::PrepareQuery() {
  xqcMain->SetSQL(TMevSql::Text(u"QRY_PLUS_ARR_ELE"_s, QString(), {m_filtro}));
  xqcMain->SetParam(u"IDWGID"_s, TZunUtil::GetIstitutoId());
  xqcMain->SetParam(u"IANFID"_s, TmevAnnoFinanziario::AnnoToId(m_anno));
}

TfmZunPlusArr::TfmZunPlusArr(int anno, const QString &caption, QWidget *parent) : TfmZqChildGen(parent), m_anno(anno) {
  setObjectName(u"fmZunPlusArr%1"_s.arg(anno));
  setWindowTitle(caption);
  pcPagine = new QTabWidget(this);
  pcPagine->setObjectName(u"pcPagine"_s);
  auto *list = new QWidget(pcPagine);
  TZqFormBuilder lb(list);
  frLista = new TfrZunPlusArr(list);
  lb.Add(frLista, 1);
  buCalcolaTutti = new QPushButton(u"Calcola tutti"_s, list);
  buCalcolaTutti->setObjectName(u"buCalcolaTutti"_s);
  chSovrascrivi = new QCheckBox(u"Sovrascrivi quelli già calcolati"_s, list);
  chSovrascrivi->setObjectName(u"chSovrascrivi"_s);
  lb.Row({buCalcolaTutti, chSovrascrivi, nullptr});
  pcPagine->addTab(list, u"Dipendenti"_s);
  frCalc = new TfrZunPlusArrCalc(pcPagine);
  pcPagine->addTab(frCalc, u"Arretrati"_s);
  Form().Add(pcPagine, 1);
  frCalc->SetElenco(frLista->MainDataSet());

  connect(buCalcolaTutti, &QPushButton::clicked, this, [this] { CalcolaTutti(); });
  // A person whose arrears cannot be calculated is told on the page, not thrown into Qt.
  connect(pcPagine, &QTabWidget::currentChanged, this, [this](int index) {
    if (index == 1)
      zqRunGuarded([this] { mostraDettaglio(); });
    else if (frCalc->IsModificato()) {
      const int answer = ZqMessageDlg(u"Salvare le modifiche?"_s, TZqMsgDlgType::Confirmation, mbYes | mbNo);
      if (answer == 6)
        frCalc->SalvaCds();
      else
        frCalc->AnnullaModifiche();
    }
  });
}

void TfmZunPlusArr::SetAnno(int anno) {
  m_anno = anno;
  frLista->SetAnno(anno);
  frCalc->SetPeriodo(anno, 1);
  frCalc->SetAnno(anno);
  frLista->OpenList();
}

void TfmZunPlusArr::showEvent(QShowEvent *event) {
  TfmZqChildGen::showEvent(event);
  if (m_aperta)
    return;
  m_aperta = true;
  SetAnno(m_anno);
}

void TfmZunPlusArr::mostraDettaglio() {
  TZqClientDataSet *list = frLista->MainDataSet();
  if (!list->Active() || list->IsEmpty())
    return;
  frCalc->OpenMain(u"IACOMID"_s, list->FieldByName(u"IACOMID"_s)->Value());
}

bool TfmZunPlusArr::FormCloseQuery() {
  if (frCalc->IsModificato())
    frCalc->PostSeModificato();
  return true;
}

namespace {

// The wait window over a batch of the list: its bar counts the persons, each
// named as its turn comes; the stop button ends the batch once the person
// under way is done.
class AttesaLista {
public:
  explicit AttesaLista(int persone) : m_wait(fmZqWait()) {
    m_wait->InitProgressBar(persone);
    m_wait->Show();
  }
  ~AttesaLista() { m_wait->Hide(); }
  AttesaLista(const AttesaLista &) = delete;
  AttesaLista &operator=(const AttesaLista &) = delete;
  // False once stop was pressed: the batch ends before the next person.
  bool Prossimo(const QString &nome) {
    if (m_wait->StopRequested())
      return false;
    m_wait->SetOperazione(nome);
    // A stop pressed while the bar moves ends the batch here too.
    try {
      m_wait->StepProgressBar();
    } catch (const EMevUserAbort &) {
      return false;
    } catch (const EZqAbort &) {
      return false;
    }
    return true;
  }

private:
  TZqWait *m_wait;
};

} // namespace

void TfmZunPlusArr::CalcolaTutti() {
  TZqClientDataSet *list = frLista->MainDataSet();
  if (!list->Active())
    return;
  TZqWaitCursor cursor;
  AttesaLista attesa(list->RecordCount());
  TzunPlusArrCalcolo::Lotto lotto;
  const bool overwrite = chSovrascrivi->isChecked();
  for (list->First(); !list->Eof(); list->Next()) {
    if (!attesa.Prossimo(list->FieldByName(u"SANACOGNOMENOME"_s)->AsString().trimmed()))
      break;
    try {
      if (overwrite)
        frCalc->Ricalcola();
      else
        frCalc->OpenMain(u"IACOMID"_s, list->FieldByName(u"IACOMID"_s)->Value());
    } catch (const EZqException &e) {
      const QString name = list->FieldByName(u"SANACOGNOMENOME"_s)->AsString().trimmed();
      const int answer = ZqMessageDlg(u"Errore nel calcolo arretrati del dipendente %1:%2. %3Continuare ?"_s.arg(
                                          name, u"\r\n"_s + e.message(), u"\r\n\r\n"_s),
                                      TZqMsgDlgType::Warning, mbYes | mbNo);
      if (answer != 6)
        break;
    }
  }
  list->First();
}

void TfmZunPlusArr::Register() {
  for (int anno : {2004, 2005, 2006, 2007, 2008, 2009, 2010, 2016, 2017, 2018, 2019, 2020, 2021, 2022, 2024, 2025}) {
    const QString caption = (anno == 2016 ? u" Arretrati %1"_s : u"Arretrati %1"_s).arg(anno);
    zqRegisterClass(u"TfmZunPlusArr%1"_s.arg(anno),
                    [anno, caption](QWidget *parent) { return new TfmZunPlusArr(anno, caption, parent); });
  }
}

// ---- by IVC period

TfmZunPlusArrPer::TfmZunPlusArrPer(int anno, const QString &caption, QWidget *parent)
    : TfmZqChildGen(parent), m_anno(anno) {
  setObjectName(u"fmZunPlusArrPer%1"_s.arg(anno));
  setWindowTitle(caption);
  pcPagine = new QTabWidget(this);
  pcPagine->setObjectName(u"pcPagine"_s);
  auto *list = new QWidget(pcPagine);
  TZqFormBuilder lb(list);
  frLista = new TfrZunPlusArr(list);
  lb.Add(frLista, 1);
  buCalcolaTutti = new QPushButton(u"Calcola tutti"_s, list);
  buCalcolaTutti->setObjectName(u"buCalcolaTutti"_s);
  chSovrascrivi = new QCheckBox(u"Sovrascrivi quelli già calcolati"_s, list);
  chSovrascrivi->setObjectName(u"chSovrascrivi"_s);
  lb.Row({buCalcolaTutti, chSovrascrivi, nullptr});
  pcPagine->addTab(list, u"Dipendenti"_s);
  pcPeriodi = new QTabWidget(pcPagine);
  pcPeriodi->setObjectName(u"pcPeriodi"_s);
  frPer1 = new TfrZunPlusArrCalc(pcPeriodi);
  frPer2 = new TfrZunPlusArrCalc(pcPeriodi);
  pcPeriodi->addTab(frPer1, QString());
  pcPeriodi->addTab(frPer2, QString());
  pcPagine->addTab(pcPeriodi, u"Arretrati"_s);
  Form().Add(pcPagine, 1);
  for (TfrZunPlusArrCalc *grid : {frPer1, frPer2})
    grid->SetElenco(frLista->MainDataSet());

  connect(buCalcolaTutti, &QPushButton::clicked, this, [this] { CalcolaTutti(); });
  connect(pcPagine, &QTabWidget::currentChanged, this, [this](int index) {
    if (index == 1)
      zqRunGuarded([this] { mostraDettaglio(); });
  });
  connect(pcPeriodi, &QTabWidget::currentChanged, this, [this](int index) {
    if (pcPagine->currentIndex() == 1)
      zqRunGuarded([this, index] { apri(index == 0 ? frPer1 : frPer2); });
  });
}

void TfmZunPlusArrPer::ImpostaPeriodi() {
  frPer1->SetPeriodo(m_anno, 2);
  frPer2->SetPeriodo(m_anno, 3);
  TPeriodoArr list;
  list.SetMesi(frPer1->Calcolo().Periodo().MeseDa, frPer2->Calcolo().Periodo().MeseA);
  frLista->SetFiltro(list.GetFiltroMesi());
  for (int i = 0; i < 2; ++i) {
    const TPeriodoArr &p = (i == 0 ? frPer1 : frPer2)->Calcolo().Periodo();
    pcPeriodi->setTabText(i, u"%1..%2"_s.arg(p.MeseDa).arg(p.MeseA));
  }
}

void TfmZunPlusArrPer::SetAnno(int anno) {
  m_anno = anno;
  frLista->SetAnno(anno);
  for (TfrZunPlusArrCalc *grid : {frPer1, frPer2})
    grid->SetAnno(anno);
  frLista->OpenList();
}

void TfmZunPlusArrPer::showEvent(QShowEvent *event) {
  TfmZqChildGen::showEvent(event);
  if (m_aperta)
    return;
  m_aperta = true;
  ImpostaPeriodi();
  SetAnno(m_anno);
}

void TfmZunPlusArrPer::apri(TfrZunPlusArrCalc *grid) {
  TZqClientDataSet *list = frLista->MainDataSet();
  if (!list->Active() || list->IsEmpty())
    return;
  grid->OpenMain(u"IACOMID"_s, list->FieldByName(u"IACOMID"_s)->Value());
}

void TfmZunPlusArrPer::mostraDettaglio() {
  // Both grids open the person; when the first has nothing, the second stays in front.
  pcPeriodi->setCurrentIndex(1);
  apri(frPer2);
  pcPeriodi->setCurrentIndex(0);
  apri(frPer1);
  if (frPer1->Calcolo().Griglia().IsEmpty())
    pcPeriodi->setCurrentIndex(1);
}

bool TfmZunPlusArrPer::FormCloseQuery() {
  frPer1->PostSeModificato();
  frPer2->PostSeModificato();
  return true;
}

void TfmZunPlusArrPer::CalcolaTutti() {
  TZqClientDataSet *list = frLista->MainDataSet();
  if (!list->Active())
    return;
  TZqWaitCursor cursor;
  AttesaLista attesa(list->RecordCount());
  TzunPlusArrCalcolo::Lotto lotto;
  const bool overwrite = chSovrascrivi->isChecked();
  for (list->First(); !list->Eof(); list->Next()) {
    if (!attesa.Prossimo(list->FieldByName(u"SANACOGNOMENOME"_s)->AsString().trimmed()))
      break;
    try {
      for (TfrZunPlusArrCalc *grid : {frPer1, frPer2})
        if (overwrite)
          grid->Ricalcola();
        else
          grid->OpenMain(u"IACOMID"_s, list->FieldByName(u"IACOMID"_s)->Value());
    } catch (const EZqException &e) {
      const QString name = list->FieldByName(u"SANACOGNOMENOME"_s)->AsString().trimmed();
      const int answer = ZqMessageDlg(u"Errore nel calcolo arretrati del dipendente %1:%2. %3Continuare ?"_s.arg(
                                          name, u"\r\n"_s + e.message(), u"\r\n\r\n"_s),
                                      TZqMsgDlgType::Warning, mbYes | mbNo);
      if (answer != 6)
        break;
    }
  }
  list->First();
}

void TfmZunPlusArrPer::Register() {
  zqRegisterClass(u"TfmZunPlusArrPer2008"_s,
                  [](QWidget *parent) { return new TfmZunPlusArrPer(2008, u"Arretrati 2008 IVC"_s, parent); });
}

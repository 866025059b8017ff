#include "zunRRegsStorico.h"
#include "ZqApplication.h"
#include "ZqAttItem.h"
#include "ZqDBGrid.h"
#include "ZqExceptions.h"
#include "ZqImages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "zunCContesto.h"
#include "zunFRegsBase.h"
#include "zunFRegsPre96.h"

#include <QAction>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>

using namespace Qt::StringLiterals;

std::function<TZqAttForm *()> TfrZunRegsStorico::ComandoPre96;

TfrZunRegsStorico::TfrZunRegsStorico(QWidget *parent) : TfrZunQuadroLiq(parent) {
  setObjectName(u"frZunRegsStorico"_s);
  QueryValori = u"QRY_REGS_STORICO_VAL"_s;
  CampoValore = u"IREGSID"_s;
  laVariazioni->setVisible(false);
  laRegistrazioni->setVisible(true);
  SetActionHandler(u"acInsert"_s, [this] { Inserisci(); });
  SetActionHandler(u"acEdit"_s, [this] { Modifica(); });
  acPre96 = AddAction(
      u"acPre96"_s, u"Conguaglio contributivo "_s, u"Imponibili  INPDAP e FC"_s, QKeySequence(), [this] { Pre96(); },
      false);
  buPre96 = new QToolButton(this);
  buPre96->setObjectName(u"buPre96"_s);
  acPre96->setIcon(zqDefaultImage(u"ADDIZIONALEIRPEF"_s));
  buPre96->setText(u"Imponibili  INPDAP e FC"_s);
  buPre96->setIcon(acPre96->icon());
  buPre96->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  connect(buPre96, &QToolButton::clicked, acPre96, &QAction::trigger);
  if (ToolBar())
    ToolBar()->addWidget(buPre96);
}

void TfrZunRegsStorico::PrepareMainQuery() {
  PrepareMainQueryNamed(u"QRY_REGS_STORICO"_s, u", 0 AS IACOMID"_s);
}

void TfrZunRegsStorico::SetMainParams() {
  TfrZunQuadroLiq::SetMainParams();
  xqcMain->SetParam(u"IACOMID"_s, IACOMID);
}

void TfrZunRegsStorico::OpenValori() {
  TfrZunQuadroLiq::OpenValori();
}

int TfrZunRegsStorico::GetValore() {
  // The first rule that holds gives the mark.
  if (xqcValori->FieldByName(u"LREGSMULTIPROGETTO"_s)->AsInteger() == 1)
    return 6;
  if (xqcValori->FieldByName(u"IREGSRIRPID"_s)->AsInteger() == 2)
    return 18;
  if (xqcValori->FieldByName(u"LREGSCHIUSURA"_s)->AsInteger() == 1)
    return 10;
  return 2;
}

QString TfrZunRegsStorico::GetClasseForm() {
  if (!xqcMain->Active() || xqcMain->IsEmpty())
    return QString();
  const int cos = xqcMain->FieldByName(u"ICOSID"_s)->AsInteger();
  if (cos == 10001)
    return u"TfmZunRegsStip"_s;
  if (cos == 11000)
    return u"TfmZunRegsColl"_s;
  return u"TfmZunRegsAltre"_s;
}

void TfrZunRegsStorico::Modifica() {
  TZqField *campo = GetCampoMese();
  if (!campo)
    return;
  TZqQuery q;
  q.SetSQL(TZunUtil::GetSql(u"QRY_REGS"_s, u"SELECT"_s));
  q.SetParam(u"IREGSID"_s, campo->IsNull() ? 0 : campo->AsInteger());
  q.Exec();
  if (!q.Next())
    throw EZqError(u"Storico non aggiornato. Premere (F5) per refresh."_s);
  TfmzunRegsBase::ShowRegistrazione(campo, GetClasseForm(), HelpContext);
}

void TfrZunRegsStorico::Inserisci() {
  TZqField *campo = GetCampoMese();
  if (!campo)
    return;
  TZqQuery q;
  TZunUtil::LoadSql(u"QRY_REGS_GETID"_s, q);
  q.SetParam(u"IACOMID"_s, xqcMain->FieldByName(u"IACOMID"_s)->AsInteger());
  q.SetParam(u"ICOTID"_s, xqcMain->FieldByName(u"ICOTID"_s)->AsInteger());
  q.SetParam(u"IANFID"_s, zunAnfIdCorrente());
  q.SetParam(u"IMESID"_s, campo->FieldName().right(2).toInt());
  q.Exec();
  if (q.Next())
    throw EZqError(u"Storico non aggiornato. Premere (F5) per refresh."_s);
  TfmzunRegsBase::ShowRegistrazione(campo, GetClasseForm(), HelpContext);
}

void TfrZunRegsStorico::Pre96() {
  TZqAttForm *item = ComandoPre96 ? ComandoPre96() : nullptr;
  if (!item) {
    // Without the program's commands the window opens by itself.
    TfmzunRegsPre96 w;
    InitPre96(&w);
    zqShowModal(&w);
    return;
  }
  item->OnInitializedForm = [this](TZqAttForm &, QWidget *form) { InitPre96(form); };
  item->Run();
}

void TfrZunRegsStorico::InitPre96(QWidget *form) {
  auto *w = qobject_cast<TfmzunRegsPre96 *>(form);
  ZQ_ASSERT(w, u"La finestra degli imponibili INPDAP e FC non è del tipo atteso"_s);
  w->SetIdCompenso(xqcMain->Active() && !xqcMain->IsEmpty() ? xqcMain->FieldByName(u"IACOMID"_s)->AsInteger()
                                                            : IACOMID);
}

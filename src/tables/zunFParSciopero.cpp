#include "zunFParSciopero.h"
#include "ZqClassRegistry.h"
#include "ZqDBCtrls.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "zunCCCNL.h"
#include "zunRPacoBase.h"
#include "zunRRigheCandidate.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

TfmZunParSciopero::TfmZunParSciopero(QWidget *parent)
    : TfmZunTabellaAnno(QStringLiteral("Parametri sciopero"), parent) {
  setObjectName(QStringLiteral("fmZunParSciopero"));
  m_paco = new TfrZunPacoBase(this);
  cbGiornaliero = new TZqDBCheckBox(QStringLiteral("Sciopero giornaliero: trattenuta di 1/30 sul lordo mensile"),
                                    m_paco->DataSource(), QStringLiteral("LPACOSCIOPGIOLORDO"));
  cbGiornaliero->setObjectName(QStringLiteral("cbGiornaliero"));
  m_paco->BodyLayout()->addWidget(cbGiornaliero);
  Form().Add(m_paco);
  auto *panel = new QGroupBox(QStringLiteral("  Inizio validità tabella sciopero orario"));
  auto *pl = new QHBoxLayout(panel);
  cbTabelle = new QComboBox;
  cbTabelle->setObjectName(QStringLiteral("cbTabelle"));
  pl->addWidget(cbTabelle, 1);
  Form().Add(panel);
  m_importi = new TfrZunRigheCandidate(QStringLiteral("QRY_SOQU"), QStringLiteral("ISOQUID"),
                                       QStringLiteral("TSOQU_SCIOPORAQUAL"));
  m_importi->setObjectName(QStringLiteral("frZunSoqu"));
  m_importi->Campi = {{QStringLiteral("SQARLDESC"), QStringLiteral("Qualifica"), 40, false},
                      {QStringLiteral("FSOQUIMPORTO"), QStringLiteral("Trattenuta oraria"), 12, true, 0}};
  m_importi->Alias = {{QStringLiteral("IQARID"), QStringLiteral("QAR_IQARID")}};
  AddFrame(m_importi);
  connect(cbTabelle, &QComboBox::currentIndexChanged, this, [this] { apriTabella(); });
}

void TfmZunParSciopero::Apri() {
  m_paco->OpenPaco();
  const QSignalBlocker block(cbTabelle);
  cbTabelle->clear();
  TZqQuery q;
  TZunUtil::LoadSql(QStringLiteral("QRY_CCNL_TABELLE"), q);
  q.Exec();
  while (q.Next())
    cbTabelle->addItem(q.Value(0).toString(), q.Value(1).toInt());
  const int at = cbTabelle->findData(CCNLCorrente->SetMeseAnno(12));
  cbTabelle->setCurrentIndex(at >= 0 ? at : cbTabelle->count() - 1);
  apriTabella();
  cbGiornaliero->setFocus();
}

void TfmZunParSciopero::Chiudi() {
  m_importi->CloseMain();
  m_paco->ClosePaco();
}

void TfmZunParSciopero::apriTabella() {
  if (cbTabelle->currentIndex() < 0) {
    m_importi->CloseMain();
    return;
  }
  const int tab = cbTabelle->currentData().toInt();
  m_importi->ParametriInsert = {{QStringLiteral("ICCNTID"), tab}};
  m_importi->OpenMain(QStringLiteral("ICCNTID"), tab, false);
}

void TfmZunParSciopero::Register() {
  zqRegisterClass(QStringLiteral("TfmZunParSciopero"), [](QWidget *parent) { return new TfmZunParSciopero(parent); });
}

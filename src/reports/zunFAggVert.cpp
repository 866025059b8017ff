#include "zunFAggVert.h"
#include "ZqApplication.h"
#include "ZqClassRegistry.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqQueryCollection.h"
#include "zunRAggVert.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace {
TfmzunAggVert *g_corrente = nullptr;
}

TfmzunAggVert::TfmzunAggVert(QWidget *parent) : TfmZqChildDBDA(parent) {
  setObjectName(u"fmzunAggVert"_s);
  setWindowFlag(Qt::Dialog, true);
  setMaximumSize(882, 500);
  resize(882, 500);
  paFrame = new QWidget(this);
  paFrame->setObjectName(u"paFrame"_s);
  auto *fl = new QVBoxLayout(paFrame);
  fl->setContentsMargins(0, 0, 0, 0);
  auto *bar = new QWidget(this);
  bar->setObjectName(u"paBottom"_s);
  auto *h = new QHBoxLayout(bar);
  laInfo = new QLabel(bar);
  laInfo->setObjectName(u"laInfo"_s);
  QFont f = laInfo->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() + 2);
  laInfo->setFont(f);
  buOk = new QPushButton(u"OK"_s, bar);
  buOk->setObjectName(u"buOk"_s);
  buOk->setDefault(true);
  // The label grows to the left of the button.
  h->addStretch(1);
  h->addWidget(laInfo);
  h->addWidget(buOk);
  Form().Add(paFrame, 1).Add(bar);
  connect(buOk, &QPushButton::clicked, this, [this] { close(); });
}

TfmzunAggVert::~TfmzunAggVert() {
  if (g_corrente == this)
    g_corrente = nullptr;
}

TfmzunAggVert *TfmzunAggVert::Corrente() {
  return g_corrente;
}

void TfmzunAggVert::buildFrame(const QString &frameClass) {
  ZQ_ASSERT(zqIsClassRegistered(frameClass), u"Classe \"%1\" non registrata"_s.arg(frameClass));
  QWidget *w = zqCreateByClassName(frameClass, paFrame);
  m_frame = qobject_cast<TfrZunAggVert *>(w);
  if (!m_frame) {
    delete w;
    throw EZqError(u"La classe \"%1\" non imposta un campo"_s.arg(frameClass));
  }
  paFrame->layout()->addWidget(m_frame);
}

void TfmzunAggVert::Execute(const QString &caption, const QString &frameClass, const QString &info,
                            TZqClientDataSet *params, const QString &titoloSpunta) {
  auto window = std::make_unique<TfmzunAggVert>(QApplication::activeWindow());
  window->setWindowTitle(caption);
  window->buildFrame(frameClass);
  if (params)
    if (TZqField *f = params->FindField(u"CAMPOBOOLEANO"_s))
      window->m_frame->SetCampoBooleano(f->AsString(), titoloSpunta);
  window->m_frame->Parametri = params;
  window->laInfo->setText(info);
  window->setWindowModality(Qt::ApplicationModal);
  g_corrente = window.get();
  QEventLoop loop;
  window->m_loop = &loop;
  struct Chiusura {
    TfmzunAggVert *w;
    ~Chiusura() {
      w->m_loop = nullptr;
      if (w->m_frame)
        w->m_frame->MainDataSet()->Close();
      if (g_corrente == w)
        g_corrente = nullptr;
    }
  } chiusura{window.get()};
  window->show();
  if (window->isVisible())
    loop.exec();
}

void TfmzunAggVert::showEvent(QShowEvent *event) {
  TfmZqChildDBDA::showEvent(event);
  if (m_aperto || !m_frame)
    return;
  m_aperto = true;
  try {
    m_frame->Apri();
    CollectDataSources(this);
  } catch (...) {
    zqShowException(std::current_exception());
  }
}

void TfmzunAggVert::hideEvent(QHideEvent *event) {
  TfmZqChildDBDA::hideEvent(event);
  if (m_loop)
    m_loop->quit();
}

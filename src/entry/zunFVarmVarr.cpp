#include "zunFVarmVarr.h"
#include "ZqDataSet.h"
#include "ZqQueryCollection.h"
#include "zunRVarmVarr.h"

#include <QApplication>
#include <QPushButton>
#include <memory>

TfmzunVarmVarr::TfmzunVarmVarr(QWidget *parent) : TfmZqDialog(parent) {
  setObjectName(QStringLiteral("fmzunVarmVarr"));
  setWindowTitle(QStringLiteral("Brogliaccio ritenute"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  m_frame = new TfrZunVarmVarr(Body());
  Form().Add(m_frame, 1);
  QPushButton *ok = AddButton(QStringLiteral("OK"));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

bool TfmzunVarmVarr::Execute(int varmId) {
  std::unique_ptr<TfmzunVarmVarr> w(new TfmzunVarmVarr(QApplication::activeWindow()));
  w->m_frame->OpenVarr(varmId);
  w->resize(760, 420);
  w->exec();
  return true;
}

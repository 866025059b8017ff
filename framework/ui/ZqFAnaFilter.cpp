#include "ZqFAnaFilter.h"
#include "ZqFormBuilder.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>

TfmAnaFilter::TfmAnaFilter(QWidget *parent) : TfmZqOkCancDlg(parent) {
  setObjectName(QStringLiteral("fmAnaFilter"));
  setWindowTitle(QStringLiteral("Filtro"));
  auto edit = [this](const char *name) {
    auto *e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    return e;
  };
  edCognome = edit("edCognome");
  edNome = edit("edNome");
  edCodFiscale = edit("edCodFiscale");
  laPerQuaf = new QLabel(QStringLiteral("Per qualifica"), this);
  laPerQuaf->setObjectName(QStringLiteral("laPerQuaf"));
  cbQualif = new QComboBox(this);
  cbQualif->setObjectName(QStringLiteral("cbQualif"));
  cbQualif->addItem(QStringLiteral("(tutte)"));
  Form()
      .Field(QStringLiteral("Cognome"), edCognome)
      .Field(QStringLiteral("Nome"), edNome)
      .Field(QStringLiteral("Codice fiscale"), edCodFiscale)
      .Add(laPerQuaf)
      .Add(cbQualif);
}

bool TfmAnaFilter::event(QEvent *event) {
  const bool done = TfmZqOkCancDlg::event(event);
  if (event->type() == QEvent::WindowActivate && OnActivate)
    OnActivate(*this);
  return done;
}

void TfmAnaFilter::showEvent(QShowEvent *event) {
  TfmZqOkCancDlg::showEvent(event);
  if (OnActivate)
    OnActivate(*this);
}

#include "zunRCoat.h"
#include "MevCExcept.h"
#include "ZqDBCtrls.h"
#include "ZqDataSource.h"
#include "ZqFormBuilder.h"

#include "ZqQueryCollection.h"
#include <QBoxLayout>

TfrZunCoat::TfrZunCoat(QWidget *parent)
    : TfrZunTabellaAnno(QStringLiteral("COAT"), QStringLiteral("TCOAT_CODATTIVITA"), false, parent) {
  setObjectName(QStringLiteral("frZunCoat"));
  Caption = QStringLiteral("Codici attività");
  Colonne = {{QStringLiteral("SCOATCODICE"), QStringLiteral("Cod."), 80},
             {QStringLiteral("SCOATLDESC"), QStringLiteral("Descrizione"), 400}};
  // Below the list, the current code in detail.
  auto *codice = new TZqDBEdit(dsMain, QStringLiteral("SCOATCODICE"));
  codice->setObjectName(QStringLiteral("edCodice"));
  auto *descrizione = new TZqDBEdit(dsMain, QStringLiteral("SCOATLDESC"));
  descrizione->setObjectName(QStringLiteral("edDescrizione"));
  TZqFormBuilder form(static_cast<QBoxLayout *>(BodyLayout()));
  form.Field(QStringLiteral("Cod."), codice).Field(QStringLiteral("Descrizione"), descrizione);
  xqcMain->BeforePost = [](TZqClientDataSet &ds) {
    if (ds.FieldByName(QStringLiteral("SCOATCODICE"))->AsString().trimmed().isEmpty())
      throw EMevWarning(QStringLiteral("Il campo è obbligatorio."));
  };
}

TfrZunCoat::~TfrZunCoat() {
  xqcMain->BeforePost = nullptr;
}

#include "zunFInailLULPar.h"
#include "ZqDBCtrls.h"
#include "ZqDataSet.h"
#include "ZqDataSource.h"
#include "ZqFormBuilder.h"
#include "zunMLulInail.h"

#include <QPushButton>

TfmInailLULPar::TfmInailLULPar(TZqClientDataSet *parametri, QWidget *parent) : TfmZqDialog(parent) {
  setObjectName(QStringLiteral("fmInailLULPar"));
  setWindowTitle(QStringLiteral("Autorizzazione Libro Unico del Lavoro"));
  dsParam = new TZqDataSource(this);
  dsParam->setObjectName(QStringLiteral("dsParam"));
  dsParam->SetDataSet(parametri);
  edAutorizzazione = new TZqDBEdit(dsParam, QStringLiteral("SLUPAUTORIZZA"));
  edAutorizzazione->setObjectName(QStringLiteral("edAutorizzazione"));
  edData = new TZqDBDateEdit(dsParam, QStringLiteral("DLUPAUTORIZZA"));
  edData->setObjectName(QStringLiteral("edData"));
  edSede = new TZqDBEdit(dsParam, QStringLiteral("SLUPSEDE"));
  edSede->setObjectName(QStringLiteral("edSede"));
  Form().Field(QStringLiteral("Autorizzazione Nr."), edAutorizzazione);
  Form().Field(QStringLiteral("Del"), edData);
  Form().Field(QStringLiteral("Sede Inail (codice)"), edSede);
  btOk = AddButton(QStringLiteral("OK"));
  btOk->setObjectName(QStringLiteral("btOk"));
  btOk->setDefault(true);
  btAnnulla = AddButton(QStringLiteral("Annulla"));
  btAnnulla->setObjectName(QStringLiteral("btAnnulla"));
  connect(btOk, &QPushButton::clicked, this, [this] {
    ScriviControlli();
    accept();
  });
  connect(btAnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmInailLULPar::ScriviControlli() {
  for (TZqDBEdit *e : {edAutorizzazione, edData, edSede})
    if (e->Pending())
      e->UpdateRecord();
}

bool TfmInailLULPar::Execute() {
  // The module goes whatever happens: the next look reads the database again.
  struct Libera {
    ~Libera() { FreeLulInail(); }
  } libera;
  TZqClientDataSet *parametri = GetLulParametri();
  TfmInailLULPar dlg(parametri);
  if (dlg.exec() != QDialog::Accepted) {
    if (parametri->State() != TZqDataSetState::Browse)
      parametri->Cancel();
    return false;
  }
  SaveLulParametri();
  return true;
}

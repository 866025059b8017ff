#include "zunRMdia.h"
#include "MevCExcept.h"
#include "ZqDBGrid.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"

#include <QLabel>
#include <QVBoxLayout>

TfrZunMDia::TfrZunMDia(QWidget *parent) : TfrZunDBRWGridES(parent) {
  setObjectName(QStringLiteral("frZunMDia"));
  Caption = QStringLiteral("Diarie per l'estero");
  Generator = QStringLiteral("TMDIA_DIARIEESTERO");
  laNotaBene = new QLabel(QStringLiteral("NOTA BENE: a decorrere dal 31/5/2010 la diaria non è dovuta"), Body());
  laNotaBene->setObjectName(QStringLiteral("laNotaBene"));
  QFont bold = laNotaBene->font();
  bold.setBold(true);
  laNotaBene->setFont(bold);
  BodyLayout()->insertWidget(0, laNotaBene);
  xqcMain->BeforePost = [](TZqClientDataSet &ds) {
    for (const char *f : {"FMDIAFASCIA_C", "FMDIAFASCIA_D", "FMDIAFASCIA_E", "FMDIAFASCIA_F"})
      DiariaNonNegativa(ds, f);
  };
}

TfrZunMDia::~TfrZunMDia() {
  xqcMain->BeforePost = nullptr;
}

void TfrZunMDia::DiariaNonNegativa(TZqClientDataSet &ds, const char *campo) {
  TZqField *f = ds.FieldByName(QString::fromLatin1(campo));
  if (f->AsCurrency() < Currency())
    throw EMevWarning(QStringLiteral("La diaria \"%1\" non può essere negativa.")
                          .arg(f->Def().displayLabel.isEmpty() ? f->FieldName() : f->Def().displayLabel));
}

void TfrZunMDia::OpenTable() {
  xqcMain->Close();
  TZunUtil::LoadQueryCollection(QStringLiteral("QRY_MDIA"), *xqcMain);
  UseNewIds();
  xqcMain->Open();
  SetProviderFlags(*xqcMain, pfInUpdate);
  SetCurrencyFormat(*xqcMain);
  struct Colonna {
    const char *field, *caption;
    int width;
  };
  const Colonna colonne[] = {{"SMDIADESTINAZIONE", "Destinazione", 260},
                             {"FMDIAFASCIA_C", "C  III", 90},
                             {"FMDIAFASCIA_D", "D  IV", 90},
                             {"FMDIAFASCIA_E", "E  V-IX", 90},
                             {"FMDIAFASCIA_F", "F  X-XI", 90}};
  xqcMain->FieldByName(QStringLiteral("IMDIAID"))->Def().visible = false;
  for (const Colonna &c : colonne) {
    TZqFieldDef &def = xqcMain->FieldByName(QString::fromLatin1(c.field))->Def();
    def.displayLabel = QString::fromUtf8(c.caption);
    def.displayWidth = zqCharsFromPixels(c.width);
  }
  xqcMain->SetIndexFieldNames(QStringLiteral("SMDIADESTINAZIONE"));
  emit xqcMain->dataChanged();
  xqcMain->First();
  grDati->Refresh();
}

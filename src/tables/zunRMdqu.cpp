#include "zunRMdqu.h"
#include "ZqDBGrid.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZunUUtil.h"
#include "zunRMdia.h"

#include <QAction>

TfrZunMdqu::TfrZunMdqu(QWidget *parent) : TfrZunDBRWGridES(parent) {
  setObjectName(QStringLiteral("frZunMdqu"));
  Caption = QStringLiteral("Diarie per qualifica");
  Generator = QStringLiteral("TMDQU_DIARIEQUALIF");
  for (const char *a : {"acInsert", "acDelete"})
    if (QAction *act = Action(QString::fromLatin1(a)))
      act->setVisible(false);
  // One row per qualification: the list neither grows nor shrinks.
  xqcMain->BeforeInsert = [](TZqClientDataSet &) { zqAbort(); };
  xqcMain->BeforeDelete = [](TZqClientDataSet &) { zqAbort(); };
  xqcMain->BeforePost = [](TZqClientDataSet &ds) {
    for (const char *f : {"FMDQUDIARIAITALIAR", "FMDQUDIARIAITALIAS"})
      TfrZunMDia::DiariaNonNegativa(ds, f);
    NormalizzaFascia(ds);
  };
  xqcMain->BeforeUpdateRecord = [this](TZqQueryCollection &qc, TZqClientDataSet &delta, TZqUpdateKind kind,
                                       bool &applied) { ApplicaRiga(qc, delta, kind, applied); };
}

TfrZunMdqu::~TfrZunMdqu() {
  xqcMain->BeforeInsert = nullptr;
  xqcMain->BeforeDelete = nullptr;
  xqcMain->BeforePost = nullptr;
  xqcMain->BeforeUpdateRecord = nullptr;
}

void TfrZunMdqu::NormalizzaFascia(TZqClientDataSet &ds) {
  TZqField *f = ds.FieldByName(QStringLiteral("SMDQUFASCIAESTERO"));
  const QString v = f->AsString();
  if (!v.isEmpty() && !QStringLiteral("CDEF").contains(v.at(0)))
    f->Clear();
  else if (v.isEmpty() && !f->IsNull())
    f->Clear();
}

void TfrZunMdqu::ApplicaRiga(TZqQueryCollection &qc, TZqClientDataSet &delta, TZqUpdateKind kind, bool &applied) {
  if (kind != TZqUpdateKind::Update || !delta.FieldByName(QStringLiteral("IMDQUID"))->IsNull())
    return;
  const qint64 id = qc.GenerateID(Generator);
  delta.Edit();
  delta.FieldByName(QStringLiteral("IMDQUID"))->SetValue(id);
  delta.Post();
  TZqQuery q(qc.Connection());
  q.SetSQL(qc.SQLInsert.value(0));
  q.SetParam(QStringLiteral("ZQGENID"), id);
  q.SetParam(QStringLiteral("IQARID"), delta.FieldByName(QStringLiteral("QAR_IQARID"))->Value());
  for (const char *f : {"FMDQUDIARIAITALIAR", "FMDQUDIARIAITALIAS", "SMDQUFASCIAESTERO"})
    q.SetParam(QString::fromLatin1(f), delta.FieldByName(QString::fromLatin1(f))->Value());
  q.Exec();
  applied = true;
}

void TfrZunMdqu::OpenTable() {
  xqcMain->Close();
  TZunUtil::LoadQueryCollection(QStringLiteral("QRY_MDQU"), *xqcMain);
  xqcMain->Open();
  SetProviderFlags(*xqcMain, pfInUpdate);
  for (const char *f : {"QAR_IQARID", "SQARLDESC"})
    xqcMain->FieldByName(QString::fromLatin1(f))->Def().providerFlags = 0;
  SetCurrencyFormat(*xqcMain);
  struct Colonna {
    const char *field, *caption;
    int width;
  };
  const Colonna colonne[] = {{"SQARLDESC", "Qualifica", 300},
                             {"FMDQUDIARIAITALIAR", "Diaria Italia (di ruolo)", 130},
                             {"FMDQUDIARIAITALIAS", "Diaria Italia (altri)", 130},
                             {"SMDQUFASCIAESTERO", "Fascia estero", 90}};
  for (int i = 0; i < xqcMain->FieldCount(); ++i)
    xqcMain->Fields(i)->Def().visible = false;
  for (const Colonna &c : colonne) {
    TZqFieldDef &def = xqcMain->FieldByName(QString::fromLatin1(c.field))->Def();
    def.visible = true;
    def.displayLabel = QString::fromUtf8(c.caption);
    def.displayWidth = zqCharsFromPixels(c.width);
  }
  xqcMain->FieldByName(QStringLiteral("SQARLDESC"))->Def().readOnly = true;
  emit xqcMain->dataChanged();
  xqcMain->First();
  grDati->Refresh();
}

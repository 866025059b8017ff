#include "zunMLulInail.h"
#include "MevUCalcoliSql.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "zunCCorsaCalcolo.h"

using namespace Qt::StringLiterals;

TdmZunLulInail *dmZunLulInail = nullptr;

TdmZunLulInail::TdmZunLulInail(QObject *owner) : TdmZqDataModule(owner), cdsLulParam(new TZqClientDataSet(this)) {
  setObjectName(u"dmZunLulInail"_s);
  cdsLulParam->setObjectName(u"cdsLulParam"_s);
}

TdmZunLulInail::~TdmZunLulInail() {
  if (dmZunLulInail == this)
    dmZunLulInail = nullptr;
}

void TdmZunLulInail::OpenParametri() {
  cdsLulParam->Close();
  TZqQuery q;
  TMevSql::Load(q, u"QRY_LUL_PARAMETRI"_s);
  TMevSql::Open(q, *cdsLulParam);
  cdsLulParam->First();
}

void TdmZunLulInail::SaveParametri() {
  if (cdsLulParam->State() != TZqDataSetState::Edit)
    return;
  cdsLulParam->Post();
  TzunCorsaCalcolo::Passo tr;
  TZqQuery q;
  q.SetSQL(u"UPDATE TLUP_PARAMLUL SET SLUPAUTORIZZA = :SLUPAUTORIZZA, DLUPAUTORIZZA = :DLUPAUTORIZZA, "
           "SLUPSEDE = :SLUPSEDE WHERE ILUPID = :ILUPID"_s);
  for (const QString &n : {u"SLUPAUTORIZZA"_s, u"DLUPAUTORIZZA"_s, u"SLUPSEDE"_s, u"ILUPID"_s})
    q.SetParam(n, cdsLulParam->FieldByName(n)->Value());
  q.Exec();
  tr.Commit();
  cdsLulParam->MergeChangeLog();
}

void GetLulInail() {
  if (!dmZunLulInail)
    dmZunLulInail = new TdmZunLulInail();
  dmZunLulInail->OpenParametri();
}

TZqClientDataSet *GetLulParametri() {
  GetLulInail();
  return dmZunLulInail->cdsLulParam;
}

bool IsLulAbilitato() {
  GetLulInail();
  return !dmZunLulInail->cdsLulParam->IsEmpty();
}

bool IsLulAutorizzato() {
  if (!IsLulAbilitato())
    return false;
  TZqClientDataSet &p = *dmZunLulInail->cdsLulParam;
  for (const QString &n : {u"SLUPAUTORIZZA"_s, u"DLUPAUTORIZZA"_s, u"SLUPSEDE"_s}) {
    TZqField *f = p.FieldByName(n);
    if (f->IsNull() || (n != u"DLUPAUTORIZZA"_s && f->AsString().trimmed().isEmpty()))
      return false;
  }
  return true;
}

void FreeLulInail() {
  delete dmZunLulInail;
  dmZunLulInail = nullptr;
}

void SaveLulParametri() {
  if (!dmZunLulInail)
    throw EZqAssertion(u"dmZunLulInail"_s, __FILE__, __LINE__);
  dmZunLulInail->SaveParametri();
}

#include "zunMPlusVersaBase.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZunUUtil.h"
#include "mevCQueryText.h"
#include "mevUUtil.h"

TdmZunPlusVersaBase::TdmZunPlusVersaBase(QObject *owner) : TdmZqDataModule(owner) {
  cdsParametri = new TZqClientDataSet(this);
  cdsParametri->setObjectName(QStringLiteral("cdsParametri"));
  xqcLiquidazioni = new TZqClientDataSet(this);
  xqcLiquidazioni->setObjectName(QStringLiteral("xqcLiquidazioni"));
}

TdmZunPlusVersaBase::~TdmZunPlusVersaBase() = default;

void TdmZunPlusVersaBase::InitParametri() {
  cdsParametri->Close();
  cdsParametri->ClearFieldDefs();
  for (const char *f : {"IMESID_DA", "IMESID_A", "IANFID", "ICOTID", "GRUPPO", "IVPROID", "ANNO"})
    cdsParametri->AddFieldDef(QString::fromLatin1(f), TZqFieldType::Integer);
  for (const char *f : {"CO_FONDAMENTALI", "CO_COCOCO", "CO_ACCESSORI", "MOSTRA_PERIODI"})
    cdsParametri->AddFieldDef(QString::fromLatin1(f), TZqFieldType::Boolean);
  cdsParametri->AddFieldDef(QStringLiteral("COMPENSO"), TZqFieldType::String, 150);
  cdsParametri->AddFieldDef(QStringLiteral("PROGETTO"), TZqFieldType::String, 120);
  cdsParametri->AddFieldDef(QStringLiteral("DA_MESE"), TZqFieldType::String, 30);
  cdsParametri->AddFieldDef(QStringLiteral("A_MESE"), TZqFieldType::String, 30);
  // Descendants' own fields.
  cdsParametri->AddFieldDef(QStringLiteral("F24EP"), TZqFieldType::Integer);
  cdsParametri->CreateDataSet();
  cdsParametri->Insert();
  cdsParametri->FieldByName(QStringLiteral("IANFID"))->SetAsInteger(AnnoFinanziarioCorrente->Id());
  cdsParametri->FieldByName(QStringLiteral("ANNO"))->SetAsInteger(AnnoFinanziarioCorrente->GetAnno().toInt());
}

void TdmZunPlusVersaBase::BuildTipiCompenso(bool fondamentali, bool accessori, QString &testo, bool collaboratori) {
  ZQ_ASSERT(fondamentali || accessori || collaboratori, QStringLiteral("Nessun tipo di compenso scelto"));
  testo.clear();
  if (fondamentali)
    testo += QStringLiteral("1 ,");
  if (accessori)
    testo += QStringLiteral("3 ,");
  if (collaboratori)
    testo += QStringLiteral("2");
  if (testo.endsWith(QLatin1Char(',')))
    testo.chop(1);
}

void TdmZunPlusVersaBase::BuildCondizione(QString &condizione) {
  auto intero = [this](const char *f) { return cdsParametri->FieldByName(QString::fromLatin1(f))->AsInteger(); };
  auto flag = [this](const char *f) { return cdsParametri->FieldByName(QString::fromLatin1(f))->AsBoolean(); };
  condizione = QStringLiteral(" AND (LIQ.ILIQMESE >= %1 AND LIQ.ILIQMESE <= %2 )")
                   .arg(intero("IMESID_DA"))
                   .arg(intero("IMESID_A"));
  const bool fond = flag("CO_FONDAMENTALI"), acc = flag("CO_ACCESSORI"), coll = flag("CO_COCOCO");
  if (!(fond && acc && coll)) {
    QString tipi;
    BuildTipiCompenso(fond, acc, tipi, coll);
    condizione += QStringLiteral(" AND COT.ICOTFONDAMENTALE IN (%1)").arg(tipi);
  }
  if (intero("IVPROID") > 0)
    condizione += QStringLiteral(" AND LIQ.IVPROID=%1").arg(intero("IVPROID"));
  if (intero("GRUPPO") > 0)
    condizione += QStringLiteral(" AND LIQ.ILIQGRUPPO=%1").arg(intero("GRUPPO"));
  if (intero("ICOTID") > 0)
    condizione += QStringLiteral(" AND LIQ.ICOTID=%1").arg(intero("ICOTID"));
}

int TdmZunPlusVersaBase::MeseDiLavoro() const {
  TZqQuery daLiquidare;
  daLiquidare.SetSQL(QueryTextCorrente()->GetSql(QStringLiteral("QRY_PLUS_VERSA_MESE"), QStringLiteral("EXECUTE")));
  daLiquidare.SetParam(QStringLiteral("IANFID"), AnnoFinanziarioCorrente->Id());
  daLiquidare.Exec();
  if (daLiquidare.Next())
    return daLiquidare.Value(0).toInt();
  TZqQuery liquidato;
  liquidato.SetSQL(QueryTextCorrente()->GetSql(QStringLiteral("QRY_PLUS_VERSA_MESE_LIQ"), QStringLiteral("EXECUTE")));
  liquidato.SetParam(QStringLiteral("ANNO"), AnnoFinanziarioCorrente->Id() + 1969);
  liquidato.Exec();
  return liquidato.Next() ? liquidato.Value(0).toInt() : 1;
}

void TdmZunPlusVersaBase::OpenLiquidazioni() {
  xqcLiquidazioni->Close();
  xqcLiquidazioni->SetFiltered(false);
  xqcLiquidazioni->SetFilter(QString());
  QString sql = QueryTextCorrente()->GetSql(QStringLiteral("QRY_PLUS_VERSA_LIQ"), QStringLiteral("EXECUTE"));
  QString left, cond;
  GetLeftJoin(left);
  GetCondizione(cond);
  sql.replace(QStringLiteral("##LEFT##"), left);
  sql.replace(QStringLiteral("##COND##"), cond);
  TZqQuery q;
  q.SetSQL(sql);
  q.SetParam(QStringLiteral("IANFID"), AnnoFinanziarioCorrente->Id());
  xqcLiquidazioni->ClearFieldDefs();
  q.OpenInto(*xqcLiquidazioni);
}

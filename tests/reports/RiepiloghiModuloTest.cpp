// The liquidation report module: the report datasets the layouts name, the
// report started last, and the filters appended to the module's statements.
#include "PavenoTest.h"
#include "RptTestSupport.h"
#include "ZqDataSet.h"
#include "ZqQuery.h"
#include "ZqRptFR.h"
#include "zunMRptRiepiloghi.h"

#include <gtest/gtest.h>

namespace riepiloghi_modulo_test {

namespace {

TEST(RiepiloghiModulo, ReportDataSetsByTheNamesTheLayoutsUse) {
  TdmzunRptRiepiloghi module;
  TdmZqRptFR rpt;
  rpt.AddReportModule(&module);
  struct Case {
    const char *name;
    const char *dataSet;
    const char *selectForm;
  };
  const Case cases[] = {
      {"xfrdBancheMaster", "cdsBancheMaster", "TfmzunMultiSelect"},
      {"xfrdBancheSommario", "cdsBancheSommario", "TfmzunMultiSelect"},
      {"xrfBancheAcconto", "cdsAccDip", "TfmzunAnaMultiSelect"},
      {"xfrdRiepilogoGenerale", "xqcRiepilogoGenerale", "TfmzunMultiSelect"},
      {"xfrdRiepGenRitenute", "xqcRiepilogoGenerale", "TfmzunMultiSelect"},
      {"xfdrRiepilogoRitenute", "xqcRiepilogoGenerale", "TfmzunMultiSelect"},
      {"xfdrRiepilogoRitenuteVarie", "xqcRiepilogoGenerale", "TfmzunMultiSelect"},
      {"xfdrRiepilogoNetti", "xqcRiepilogoGenerale", "TfmzunMultiSelect"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    TZqfrDBDataSet *ds = rpt.FindDataSet(QString::fromLatin1(c.name));
    ASSERT_NE(ds, nullptr);
    EXPECT_EQ(ds->objectName(), QString::fromLatin1(c.name)); // letter for letter
    ASSERT_NE(ds->DataSet, nullptr);
    EXPECT_EQ(ds->DataSet->objectName(), QString::fromLatin1(c.dataSet));
    EXPECT_EQ(ds->SelectForm, QString::fromLatin1(c.selectForm));
    EXPECT_TRUE(ds->ShowSelectForm);
    EXPECT_TRUE(ds->DoAfterSelect);
  }
  for (const char *name :
       {"frdDipendenti", "frdRiepScnt", "frdRiepScntAmm", "frdRiepGenRit", "frdRegioni", "frdComuni"}) {
    TZqfrDBDataSet *ds = rpt.FindDataSet(QString::fromLatin1(name));
    ASSERT_NE(ds, nullptr) << name;
    EXPECT_FALSE(ds->ShowSelectForm) << name;
  }
}

class RiepiloghiModuloDb : public DbTest {};

TEST_F(RiepiloghiModuloDb, FiltersOfTheLiquidation) {
  TdmzunRptRiepiloghi module;
  TZqClientDataSet &p = *module.cdsParametri;
  struct Case {
    int kind;
    QVariant project;
    const char *name;
    const char *project_filter;
  };
  const Case cases[] = {
      {3, QVariant(), "QRY_RBAN_ACOM_NETTI_ACC", " AND VARM.IVPROID IS NULL"},
      {3, QVariant(1000004), "QRY_RBAN_ACOM_NETTI_ACC", " AND VARM.IVPROID=1000004"},
      {1, QVariant(), "QRY_RBAN_ACOM_NETTI_FOND", " AND REGS.IVPROID IS NULL"},
      {2, QVariant(17), "QRY_RBAN_ACOM_NETTI_FOND", " AND REGS.IVPROID=17"},
      // Only an integer enters the text: anything else counts as no project.
      {1, QVariant(QStringLiteral("1 OR 1=1")), "QRY_RBAN_ACOM_NETTI_FOND", " AND REGS.IVPROID IS NULL"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.project_filter);
    p.FieldByName(QStringLiteral("ICOTFONDAMENTALE"))->SetAsInteger(c.kind);
    p.FieldByName(QStringLiteral("IREGSGRUPPO"))->SetAsInteger(2);
    EXPECT_EQ(module.NomeQuery(QStringLiteral("QRY_RBAN_ACOM_NETTI")), QString::fromLatin1(c.name));
    EXPECT_EQ(module.FiltroGruppo(), QStringLiteral(" AND REGS.IREGSGRUPPO=2"));
    EXPECT_EQ(module.FiltroProgetto(c.project), QString::fromLatin1(c.project_filter));
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT 1 FROM X WHERE 1=1%s ORDER BY 1"));
    module.ApplicaFiltri(q, c.project);
    EXPECT_EQ(q.SQL(), QStringLiteral("SELECT 1 FROM X WHERE 1=1") + QString::fromLatin1(c.project_filter) +
                           QStringLiteral(" AND REGS.IREGSGRUPPO=2 ORDER BY 1"));
  }
}

} // namespace

} // namespace riepiloghi_modulo_test

// The exam-commission statements of the school year 2024/2025, on exam
// variations of the seeded type "Esami di Stato" (family 7):
//   Rossi, June: registered, function 1,000.00 and travel 100.00 (not taxable),
//     commission "IV" with classes 3A and 3B, within 60 minutes;
//   Rossi, July: not registered nor prepared, function 1,000.00, two classes
//     without names, more than 100 minutes away;
//   Verdi, July: not registered, prepared (its stored net 999.00 stays).
// Rossi is a tenured teacher (IRPEF at 43 %): on 1,000.00 the pension
// contribution 8.80 % = 88.00 and the Fondo credito 0.35 % = 3.50 lower the
// IRPEF base to 908.50; 43 % = 390.655 -> 390.66; net 1,000.00 - 88.00 - 3.50 -
// 390.66 = 517.84; employer side 24.20 % = 242.00 and IRAP 8.50 % = 85.00.
#include "AttesaContata.h"
#include "MevCExcept.h"
#include "PavenoTest.h"
#include "RptTestSupport.h"
#include "StaffRows.h"
#include "TestMoney.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqParams.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqRptFR.h"
#include "mevCQueryText.h"
#include "zunFMultiSelect.h"
#include "zunMAccCalcola.h"
#include "zunMRptInd.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

using paveno::test::Money;

namespace {

constexpr int kEsami = 105;

void sql(const QString &text) {
  TZqQuery q;
  q.SetSQL(text);
  q.Exec();
}

QVariant valore(const QString &text) {
  TZqQuery q;
  q.SetSQL(text);
  q.Exec();
  return q.Next() ? q.Value(0) : QVariant();
}

class RptIndEsa : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    QueryTextCorrente()->Clear();
    QueryTextCorrente()->LoadSourceFolder(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/sql"));
    xgvmGlobalVar()->SetParams(QStringLiteral("ZQUP_DwgId"), 1000000);
    xgvmGlobalVar()->SetParams(QStringLiteral("ZQUP_AnfId"), 56);
    xgvmGlobalVar()->SetParams(QStringLiteral("ZQUP_AnsId"), 55);
    const auto r =
        paveno::test::AddPersona({QStringLiteral("Rossi"), QStringLiteral("Mario"), QStringLiteral("0000000301")});
    const auto v =
        paveno::test::AddPersona({QStringLiteral("Verdi"), QStringLiteral("Luca"), QStringLiteral("0000000302")});
    rossi = r.acom;
    verdi = v.acom;
    for (int acom : {rossi, verdi})
      sql(QStringLiteral("UPDATE TACOM_COMPENSI SET ITNOID = 1, FACOMALIQUOTAMAX = 43, FACOMINPS = 0, FACOMIRAP = 8.5, "
                         "FACOMINAIL = 0, IACOMSOGGENPALS = 0, FACOMIMPINPSALTRI = 0, IACOMSCAINPDAP = 0 "
                         "WHERE IACOMID = %1")
              .arg(acom));
    sql(QStringLiteral("INSERT INTO TABT_INDIRIZZI (IABTID, IANAID, ILOCID, ISRPCID, SABTINDIRIZZO, SABTCAP) "
                       "VALUES (3700090, %1, 2, 1, 'Via Zamboni 33', '40126')")
            .arg(r.ana));
    sql(QStringLiteral("INSERT INTO TCMM_COMMISSIONI (ICMMID, SCMMDENOM, SCMMNUMERO, SCMMCODMECC, DCMMINIZIOPAG, "
                       "DCMMFINEPAG, DSTART, DEND, IDWGID) VALUES (3700001, 'Liceo Galvani', 'IV', 'BOPC02000A', "
                       "'2025-06-16', '2025-07-10', '2024-09-01', '2025-08-31', 1000000)"));
    sql(QStringLiteral("INSERT INTO TREGS_REGISTROSTIP (IREGSID, IDWGID, IACOMID, IANFID, IMESID, ICOTID, IREGSGRUPPO, "
                       "FREGSTOTALELORDO, FREGSTOTALENETTO) VALUES (3700020, 1000000, %1, 56, 6, %2, 1, 1100, 617.84)")
            .arg(rossi)
            .arg(kEsami));
    variazione(giugno, rossi, 6, "3700020", 1, "1100", "617.84");
    voce(giugno, 48, "1000", "1000");
    voce(giugno, 50, "100", "0");
    esame(3700030, giugno, 2, 2);
    sql(QStringLiteral("INSERT INTO TVAEC_VARESAMICLASSI (IVAECID, IVAESID, SVAECCLASSE) VALUES (3700040, 3700030, "
                       "'3A')"));
    sql(QStringLiteral("INSERT INTO TVAEC_VARESAMICLASSI (IVAECID, IVAESID, SVAECCLASSE) VALUES (3700041, 3700030, "
                       "'3B')"));
    variazione(luglio, rossi, 7, "NULL", 0, "0", "0");
    voce(luglio, 48, "1000", "1000");
    esame(3700031, luglio, 2, 4);
    variazione(preparata, verdi, 7, "NULL", 1, "1000", "999");
    voce(preparata, 48, "1000", "1000");
    esame(3700032, preparata, 1, 1);
  }

  static void variazione(int varm, int acom, int mese, const char *regs, int preparata, const char *lordo,
                         const char *netto) {
    sql(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, ICOSID, IREGSID, "
                       "IVARMGIORNI, IVARMRIRPID, LVARMCHIUSURA, LVARMPARTTIME, LVARMSPLITPAY, LVARMMODMANUALE, "
                       "LVARMPREPARATA, FVARMTOTALELORDO, FVARMTOTALENETTO) "
                       "VALUES (%1, %2, 56, %3, %4, 7, %5, 0, 3, 0, 0, 0, 0, %6, %7, %8)")
            .arg(varm)
            .arg(acom)
            .arg(mese)
            .arg(kEsami)
            .arg(QString::fromLatin1(regs))
            .arg(preparata)
            .arg(QString::fromLatin1(lordo), QString::fromLatin1(netto)));
  }
  static void voce(int varm, int item, const char *lordo, const char *imponibile) {
    static int next = 3700100;
    sql(QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IVARMID, ICOMRID, IVACRUSERCODE, FVACRLORDO, "
                       "FVACRIMPONIBILE, LVACRASSOGGETTATO, LVACRACCONTO) VALUES (%1, %2, %3, %3, %4, %5, 1, 0)")
            .arg(++next)
            .arg(varm)
            .arg(item)
            .arg(QString::fromLatin1(lordo), QString::fromLatin1(imponibile)));
  }
  static void esame(int vaes, int varm, int classi, int trasferta) {
    sql(QStringLiteral("INSERT INTO TVAES_VARESAMI (IVAESID, IVARMID, ICMMID, LVAESPRESIDENTE, LVAESSOSPRES, "
                       "IVAESCLASSI, IVAESDURATA, IVAESDURATATOT, IVAESTIPOTRASFERTA) "
                       "VALUES (%1, %2, 3700001, 2, 0, %3, 12, 20, %4)")
            .arg(vaes)
            .arg(varm)
            .arg(classi)
            .arg(trasferta));
  }
  Currency linea(int varm, int rice, const char *column = "FVARRRITDIP") {
    return Currency::fromVariant(valore(QStringLiteral("SELECT %1 FROM TVARR_VARRITENUTE WHERE IVARMID = %2 AND "
                                                       "IRICEID = %3 AND IREGSID IS NULL")
                                            .arg(QString::fromLatin1(column))
                                            .arg(varm)
                                            .arg(rice)));
  }

  // Runs the layout; `user` acts on the selection window. The PDF's text, empty when nothing printed.
  QString Stampa(int &pages, const std::function<void(TfmzunEsaMultiSelect *)> &user) {
    zunRegisterMultiSelectForms();
    TdmZqRptFR rpt;
    rpt.AddReportModule(&dm);
    QFile f(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/report/11210.xml"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    TZqRptDefinition d;
    d.id = 11210;
    d.version = 1;
    d.layout = f.readAll();
    rpt.WriteDefinition(d, true);
    QObject scope;
    QTimer::singleShot(0, &scope, [user] {
      for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *ms = qobject_cast<TfmzunEsaMultiSelect *>(w); ms && ms->isVisible()) {
          user(ms);
          return;
        }
      ADD_FAILURE() << "selection window not shown";
    });
    const QString pdf = m_dir.filePath(QStringLiteral("esami.pdf"));
    pages = rpt.ExportReportToPdf(11210, pdf);
    rpt.RemoveReportModule(&dm);
    zunUnregisterMultiSelectForms();
    return pages ? rpttest::PdfPages(pdf).join(QStringLiteral("\n")) : QString();
  }

  static constexpr int giugno = 3700010, luglio = 3700011, preparata = 3700012;
  int rossi = 0, verdi = 0;
  TdmZunAccCalcola acc;
  TdmZunRptInd dm;
};

// "Registrati" checked at first: the registered variation, its commission with the classes' names,
// the kind of trip, the rows and the totals as registered.
TEST_F(RptIndEsa, TheRegisteredStatementPrintsTheCommissionAndTheRows) {
  int pages = 0;
  QStringList mesi;
  const QString text = Stampa(pages, [&mesi](TfmzunEsaMultiSelect *ms) {
    EXPECT_TRUE(ms->Registrati()->isChecked());
    EXPECT_GE(ms->ColumnOf(QStringLiteral("IMESID")), 0);
    TZqClientDataSet *list = ms->List();
    for (list->First(); !list->Eof(); list->Next())
      mesi << list->FieldByName(QStringLiteral("IMESID"))->AsString();
    ms->Indirizzo()->setCurrentIndex(ms->Indirizzo()->findData(2));
    ms->OkButton()->click();
  });
  EXPECT_EQ(mesi, QStringList{QStringLiteral("6")});
  ASSERT_NE(pages, 0);
  for (const char *part :
       {"Compensi per gli esami di Stato", "Anno scolastico 2024/2025", "Rossi Mario", "Giugno", "IV Liceo Galvani",
        "BOPC02000A", "Commissario interno", "3A; 3B", "Fuori del proprio comune in sede raggiungibile entro 60 minuti",
        "Compenso di funzione", "1.000,00", "Trasferta, fascia 0", "100,00", "1.100,00", "617,84", "Via Zamboni 33"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("Luglio"))) << text.toStdString();
  // Nothing registered was computed again.
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IVARMID = %1").arg(luglio)).toInt(), 0);

  Stampa(pages, [](TfmzunEsaMultiSelect *ms) { ms->CancelButton()->click(); });
  EXPECT_EQ(pages, 0);

  // With nothing registered the ticked choice shows nobody: nothing to print,
  // said so, rather than a statement without its variation.
  sql(QStringLiteral("UPDATE TVARM_VARIAZIONI SET IREGSID = NULL WHERE IVARMID = %1").arg(giugno));
  TZqMessageScript script;
  Stampa(pages, [](TfmzunEsaMultiSelect *ms) { ms->OkButton()->click(); });
  EXPECT_EQ(pages, 0);
  EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Niente da stampare!")});
}

// "Registrati" unchecked: the variations not registered; the one not prepared has its withholdings
// computed before its totals print, the prepared one is left as it is.
TEST_F(RptIndEsa, UnregisteredVariationsAreComputedUnlessPrepared) {
  int pages = 0;
  QStringList chi;
  const QString text = Stampa(pages, [&chi](TfmzunEsaMultiSelect *ms) {
    ms->Registrati()->click();
    TZqClientDataSet *list = ms->List();
    for (list->First(); !list->Eof(); list->Next())
      chi << list->FieldByName(QStringLiteral("SANACOGNOMENOME"))->AsString();
    ms->OkButton()->click();
  });
  // The demo school's external commissioner of July is not registered either.
  EXPECT_EQ(chi, (QStringList{"RINALDI PAOLO", "Rossi Mario", "Verdi Luca"}));
  ASSERT_NE(pages, 0);
  EXPECT_EQ(linea(luglio, 11), Money("390.66"));
  EXPECT_EQ(linea(luglio, 2), Money("88"));
  EXPECT_EQ(linea(luglio, 2, "FVARRRITAMM"), Money("242"));
  EXPECT_EQ(Currency::fromVariant(
                valore(QStringLiteral("SELECT FVARMTOTALENETTO FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(luglio))),
            Money("517.84"));
  EXPECT_EQ(Currency::fromVariant(valore(
                QStringLiteral("SELECT FVARMTOTALENETTO FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(preparata))),
            Money("999"));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IVARMID = %1").arg(preparata)).toInt(),
            0);
  for (const char *part : {"Luglio", "Rossi Mario", "Verdi Luca", "390,66", "517,84", "43", "999,00",
                           "Fuori del proprio comune in sede raggiungibile in più di 100 minuti",
                           "Nel comune di servizio o di abituale dimora"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
}

// The classes: names joined by "; " without a trailing one; without names the row keeps its own.
TEST_F(RptIndEsa, ClassesAreJoinedOrKeptAsTheyAre) {
  TfmzunEsaMultiSelect form;
  dm.xfrdIndEsaBeforeSelectForm(*dm.xfrdIndEsa, &form);
  ASSERT_FALSE(form.SelectionCancelled());
  EXPECT_EQ(dm.cdsParametri->FieldByName(QStringLiteral("AnnoScolastico"))->AsString(), QStringLiteral("2024/2025"));
  TZqClientDataSet &list = *form.List();
  const struct {
    int varm;
    const char *classi;
    const char *trasferta;
  } casi[] = {{giugno, "3A; 3B", "Fuori del proprio comune in sede raggiungibile entro 60 minuti"},
              {preparata, "1", "Nel comune di servizio o di abituale dimora"}};
  for (const auto &c : casi) {
    SCOPED_TRACE(c.varm);
    ASSERT_TRUE(list.Locate(QStringLiteral("IVARMID"), c.varm));
    dm.ApriEsame(list);
    ASSERT_EQ(dm.cdsComm->RecordCount(), 1);
    EXPECT_EQ(dm.cdsComm->FieldByName(QStringLiteral("CLASSI"))->AsString(), QString::fromLatin1(c.classi));
    EXPECT_EQ(dm.cdsTrasferte->FieldByName(QStringLiteral("Descrizione"))->AsString(), QString::fromUtf8(c.trasferta));
  }
}

// A failure while a variation is computed leaves its lines and totals as they were.
TEST_F(RptIndEsa, AFailedComputationLeavesTheVariationAsItWas) {
  sql(QStringLiteral("INSERT INTO TVARR_VARRITENUTE (IVARRID, IVARMID, IRICEID, FVARRRITDIP) VALUES (3700200, %1, 11, "
                     "100)")
          .arg(luglio));
  sql(QStringLiteral("CREATE EXCEPTION E_PROVA 'Ritenute non scrivibili'"));
  sql(QStringLiteral("CREATE TRIGGER T_PROVA FOR TVARR_VARRITENUTE BEFORE INSERT AS BEGIN "
                     "IF (NEW.IVARMID = %1 AND NEW.IRICEID = 11) THEN EXCEPTION E_PROVA; END")
          .arg(luglio));
  TfmzunEsaMultiSelect form;
  dm.xfrdIndEsaBeforeSelectForm(*dm.xfrdIndEsa, &form);
  dm.cdsParametri->Edit();
  dm.cdsParametri->FieldByName(QStringLiteral("Registrati"))->SetAsBoolean(false);
  dm.cdsParametri->Post();
  TZqClientDataSet &list = *form.List();
  ASSERT_TRUE(list.Locate(QStringLiteral("IVARMID"), luglio));
  EXPECT_ANY_THROW(dm.ApriEsame(list));
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IVARMID = %1").arg(luglio)).toInt(), 1);
  EXPECT_EQ(linea(luglio, 11), Money("100"));
  EXPECT_EQ(Currency::fromVariant(
                valore(QStringLiteral("SELECT FVARMTOTALENETTO FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(luglio))),
            Money("0"));
}

// Over the variations chosen the wait window steps once each. Stopped at the first, nothing
// prints and the unregistered variation it reached is not computed.
TEST_F(RptIndEsa, TheWaitWindowStepsOverTheVariationsAndItsStopWritesNothing) {
  rpttest::AttesaContata attesa;
  auto nonRegistrate = [](TfmzunEsaMultiSelect *ms) {
    ms->Registrati()->click();
    ms->OkButton()->click();
  };
  int pages = 0;
  attesa.Azzera(true);
  Stampa(pages, nonRegistrate);
  EXPECT_EQ(pages, 0);
  EXPECT_EQ(attesa.passi, 1);
  EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IVARMID = %1").arg(luglio)).toInt(), 0);

  attesa.Azzera(false);
  Stampa(pages, nonRegistrate);
  ASSERT_NE(pages, 0);
  EXPECT_EQ(attesa.operazione, QStringLiteral("Prospetti dei compensi per gli esami di Stato"));
  // The two variations of the test and the demo school's exam of July.
  EXPECT_EQ(attesa.massimo, 3);
  EXPECT_EQ(attesa.passi, 3);
  EXPECT_EQ(linea(luglio, 2), Money("88"));
}

} // namespace

// Accessories paid outside the NoiPA system on accessory pay that the payslip
// run liquidated: the wizard, check-list and description answered as the
// office answers them, the withholding lines turned into the file's columns,
// the export against a file written by hand, each job undone whole by a
// failure, and the window's states.
#include "AppTest.h"
#include "MevCExcept.h"
#include "ZqClassRegistry.h"
#include "ZqCurrency.h"
#include "ZqDBCtrls.h"
#include "ZqDBGrid.h"
#include "ZqDataSet.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "ZqRptFR.h"
#include "ZqRptPage.h"
#include "ZqWait.h"
#include "ZunTest.h"
#include "ZunUUtil.h"
#include "zunCRpt.h"
#include "zunFCUFSImponibili.h"
#include "zunFCUFuoriSistema.h"
#include "zunFCUWiz.h"
#include "zunFCuFSWizPar.h"
#include "zunFCuFsAccDett.h"
#include "zunFMultiSelect.h"
#include "zunFRegsVarm.h"
#include "zunMAccCalcola.h"
#include "zunMCURpt.h"
#include "zunMCedolini.h"
#include "zunMCuFuoriSistema.h"
#include "zunRCUFSAcc.h"
#include "zunRCUFSGrid.h"
#include "zunRCUFuoriSistema.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <optional>
#include <tuple>
#include <utility>

namespace cu_fuori_sistema_test {

using namespace Qt::StringLiterals;

namespace {

constexpr int kFis = 101; // the accessory type of 2025 in the demo school
constexpr int kMarco = 1000001;
constexpr int kPaolo = 1000003;
constexpr int kVarmMarco = 1000820;
constexpr int kVarmPaolo = 1000821;
constexpr int kDocente = 1; // legal position of both: tenured teacher

Currency E(const char *text) {
  return Currency::parse(QString::fromLatin1(text));
}

// The answers of one job's windows, in the order they open.
struct Risposte {
  QList<int> posizioni{kDocente}; // legal positions marked "Esporta"
  QStringList scelti;             // people ticked in the check-list; empty: all
  // The file description typed (only a new file asks it).
  std::optional<QString> descrizione = std::nullopt;
  // Set when the taxable-amount dialog is to open: what is done in it.
  std::function<void(TfmzunCUFSImponibili *)> imponibili = nullptr;
  bool lista = true; // the check-list opens (something is offered)
};

class CuFuoriSistemaTest : public AppDemoYearTest {
protected:
  void SetUp() override {
    AppDemoYearTest::SetUp();
    if (HasFatalFailure())
      return;
    zunRegisterMultiSelectForms();
    zunInstallCuFuoriSistemaDialoghi();
    // The fixture's own March, without the demo school's variations and its file of them.
    for (const char *table : {"TCFSF_FILE", "TVACR_VARCOMPRIGHE", "TVARM_VARIAZIONI", "TLUP_PARAMLUL"})
      Exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
    acc = std::make_unique<TdmZunAccCalcola>();
    module = std::make_unique<TdmZunCedolini>();
    rpt = std::make_unique<TdmZqRptFR>();
    rpt->AddReportModule(module.get());
    QFile layout(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/report/11000.xml"));
    ASSERT_TRUE(layout.open(QIODevice::ReadOnly));
    TZqRptDefinition d;
    d.id = 11000;
    d.version = 1;
    d.layout = layout.readAll();
    rpt->WriteDefinition(d, false);
    module->ChiediParametri = [](TdmZunCedolini &m) {
      TZqClientDataSet &p = *m.cdsParametri;
      p.FieldByName(u"ICOTFONDAMENTALE"_s)->SetAsInteger(3);
      p.FieldByName(u"ICOTID"_s)->SetAsInteger(kFis);
      p.FieldByName(u"IMESID"_s)->SetAsInteger(3);
      p.FieldByName(u"ITIPOESECUZIONE"_s)->SetAsInteger(0);
      p.FieldByName(u"RISTAMPA"_s)->SetAsBoolean(false);
      p.FieldByName(u"IREGSGRUPPO"_s)->SetAsInteger(1);
      p.FieldByName(u"ICALID"_s)->SetAsInteger(0);
      return u"Calcolo cedolini: Fondo di istituto di Marzo"_s;
    };
    // Two tenured teachers at 43 %, 1,000.00 and 500.00 of the school fund in
    // March, liquidated by the March run.
    int vacr = 4100900;
    for (auto [acom, varm, lordo] : {std::tuple{kMarco, kVarmMarco, 1000}, std::tuple{kPaolo, kVarmPaolo, 500}}) {
      Exec(
          QStringLiteral("UPDATE TACOM_COMPENSI SET ITNOID = 1, FACOMALIQUOTAMAX = 43, FACOMINPS = 0, FACOMIRAP = 8.5, "
                         "FACOMINAIL = 0, IACOMSOGGENPALS = 0, FACOMIMPINPSALTRI = 0, IACOMSCAINPDAP = 0 "
                         "WHERE IACOMID = %1")
              .arg(acom));
      Exec(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, IVARMGIORNI, "
                          "IVARMRIRPID, LVARMCHIUSURA, LVARMPARTTIME, LVARMSPLITPAY, LVARMMODMANUALE, "
                          "LVARMPREPARATA, FVARMTOTALELORDO, FVARMTOTALENETTO) VALUES (%1, %2, 56, 3, %3, 0, 3, 0, "
                          "0, 0, 0, 0, 1, 1)")
               .arg(varm)
               .arg(acom)
               .arg(kFis));
      Exec(QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IVARMID, ICOMRID, IVACRUSERCODE, FVACRLORDO, "
                          "FVACRIMPONIBILE, LVACRASSOGGETTATO, LVACRACCONTO, IVACRORE) VALUES (%1, %2, 1, 1, %3, %3, "
                          "1, 0, 0)")
               .arg(vacr++)
               .arg(varm)
               .arg(lordo));
    }
    QTimer::singleShot(0, [] {
      for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *sel = qobject_cast<TfmzunMultiSelect *>(w); sel && sel->isVisible())
          sel->OkButton()->click();
    });
    TZqMessageScript script;
    // One payslip page each.
    ASSERT_EQ(rpt->ExportReportToPdf(11000, m_root.filePath(u"cedolini.pdf"_s)), 2)
        << script.Asked().join(u" | "_s).toStdString();
    for (int varm : {kVarmMarco, kVarmPaolo})
      ASSERT_GT(Scalar(QStringLiteral("SELECT IREGSID FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(varm)).toInt(), 0);
  }
  void TearDown() override {
    zqSetWait(nullptr);
    rpt.reset();
    module.reset();
    acc.reset();
    zunUnregisterMultiSelectForms();
    QLocale::setDefault(QLocale::c());
    AppDemoYearTest::TearDown();
  }

  // Answers the wizard, the check-list, the taxable-amount dialog and the
  // description, as the office does; only the windows the job is to open.
  static void Rispondi(const Risposte &r) {
    paveno::test::OnModal([r](QWidget *w) {
      auto *wiz = qobject_cast<TfmZunCUFSWizPar *>(w);
      ASSERT_NE(wiz, nullptr) << w->objectName().toStdString();
      TZqQueryCollection &pos = *wiz->frPosGiu->MainDataSet();
      for (int p : r.posizioni) {
        ASSERT_TRUE(pos.Locate(u"ITNOID"_s, p));
        if (pos.FieldByName(u"LPASSA"_s)->AsInteger() == 0)
          wiz->frPosGiu->Commuta(u"LPASSA"_s);
      }
      if (r.lista)
        paveno::test::OnModal([r](QWidget *w2) { Lista(w2, r); });
      // The types page is never shown: "Seleziona" loads it all the same.
      wiz->OkButton()->click();
    });
  }
  static void Descrizione(QWidget *w, const Risposte &r) {
    auto *input = qobject_cast<QInputDialog *>(w);
    ASSERT_NE(input, nullptr) << w->objectName().toStdString();
    input->setTextValue(r.descrizione.value_or(QString()));
    input->accept();
  }
  static void Imponibili(QWidget *w, const Risposte &r) {
    auto *imp = qobject_cast<TfmzunCUFSImponibili *>(w);
    ASSERT_NE(imp, nullptr) << w->objectName().toStdString();
    if (r.descrizione)
      paveno::test::OnModal([r](QWidget *w3) { Descrizione(w3, r); });
    r.imponibili(imp);
    imp->buOk->click();
  }
  static void Lista(QWidget *w, const Risposte &r) {
    auto *lista = qobject_cast<TfmZunFCUWiz *>(w);
    ASSERT_NE(lista, nullptr) << w->objectName().toStdString();
    for (int i = 0; i < lista->liElenco->topLevelItemCount(); ++i) {
      QTreeWidgetItem *it = lista->liElenco->topLevelItem(i);
      bool tick = r.scelti.isEmpty();
      for (const QString &s : r.scelti)
        tick = tick || it->text(0).contains(s);
      it->setCheckState(0, tick ? Qt::Checked : Qt::Unchecked);
    }
    if (r.imponibili)
      paveno::test::OnModal([r](QWidget *w3) { Imponibili(w3, r); });
    else if (r.descrizione)
      paveno::test::OnModal([r](QWidget *w3) { Descrizione(w3, r); });
    lista->OkButton()->click();
  }

  int NuovoFile(const Risposte &r) {
    Rispondi(r);
    int id = 0;
    EXPECT_TRUE(TdmZunCuFuoriSistema::Execute(1, id));
    return id;
  }
  static int Count(const QString &sql) { return Scalar(sql).toInt(); }
  // A registered variation's withholding lines corrected as the office corrects
  // them, on the withholding page of "Storico compensi": the register's copy is
  // written and the variation's own line follows it.
  static void Storico(int varm, const std::function<void(TfrZunRegsVarrVarm &)> &correggi) {
    TfrZunRegsVarrVarm frame;
    frame.OpenVariazione(varm,
                         Count(QStringLiteral("SELECT IREGSID FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(varm)),
                         Count(QStringLiteral("SELECT IACOMID FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(varm)));
    correggi(frame);
  }
  static void Scrivi(TZqClientDataSet &ds, std::initializer_list<std::pair<const char *, const char *>> campi) {
    for (const auto &[campo, valore] : campi)
      ds.FieldByName(QString::fromLatin1(campo))->SetAsCurrency(E(valore));
  }
  // The variation's own whole line and the register's copy of a withholding type say the same.
  static bool CopieConcordi(int varm, int tipo) {
    return Count(QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT FVARRIMPONIBILEDIP, FVARRIMPONIBILEAMM, "
                                "FVARRRITDIP, FVARRRITAMM FROM TVARR_VARRITENUTE WHERE IVARMID = %1 AND IRICEID = %2 "
                                "AND ICOMRID IS NULL AND IVACRID IS NULL)")
                     .arg(varm)
                     .arg(tipo)) == 1 &&
           Count(QStringLiteral("SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IVARMID = %1 AND IRICEID = %2 AND "
                                "ICOMRID IS NULL AND IVACRID IS NULL")
                     .arg(varm)
                     .arg(tipo)) == 2;
  }
  static Currency Col(int varm, const char *column) {
    return Currency::fromVariant(Scalar(
        QStringLiteral("SELECT %1 FROM TCFSA_ACCESORI WHERE IVARMID = %2").arg(QString::fromLatin1(column)).arg(varm)));
  }
  static bool IsNull(int varm, const char *column) {
    return Scalar(QStringLiteral("SELECT CASE WHEN %1 IS NULL THEN 1 ELSE 0 END FROM TCFSA_ACCESORI WHERE IVARMID = %2")
                      .arg(QString::fromLatin1(column))
                      .arg(varm))
               .toInt() == 1;
  }
  QString Cartella() const { return m_root.filePath(u"usr/AccessorieFuoriSistema"_s); }

  std::unique_ptr<TdmZunAccCalcola> acc;
  std::unique_ptr<TdmZunCedolini> module;
  std::unique_ptr<TdmZqRptFR> rpt;
};

// 1,000.00 at 43 %: pension 8.80 % = 88.00 and Fondo credito 0.35 % = 3.50;
// IRPEF on 1,000.00 - 91.50 = 908.50 at 43 % = 390.655 -> 390.66; employer
// pension 24.20 % = 242.00, IRAP 8.50 % = 85.00. Taxables: pension from the
// employer side (1,000.00), Fondo credito from the employee side (1,000.00).
TEST_F(CuFuoriSistemaTest, LiquidatedAccessoriesBecomeRowsAndTheExportIsTheFileWrittenByHand) {
  TZqMessageScript script;
  const int id = NuovoFile({{kDocente}, {u"FERRARESI"_s}, u"ritenute"_s});
  ASSERT_GT(id, 0);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT SCFSFNOMEFILE FROM TCFSF_FILE WHERE ICFSFID = %1").arg(id)).toString(),
            QStringLiteral("ACC_FS_2025_%1_ritenute").arg(id - 1000000));
  EXPECT_EQ(Count(u"SELECT COUNT(*) FROM TCFSA_ACCESORI"_s), 1);
  EXPECT_EQ(Col(kVarmMarco, "FCFSAIMPONPENS"), E("1000.00"));
  EXPECT_EQ(Col(kVarmMarco, "FCFSARITPENS"), E("88.00"));
  EXPECT_EQ(Col(kVarmMarco, "FCFSACONTRAMMPENS"), E("242.00"));
  EXPECT_EQ(Col(kVarmMarco, "FCFSAIMPONFONDOC"), E("1000.00"));
  EXPECT_EQ(Col(kVarmMarco, "FCFSARITFONDOC"), E("3.50"));
  EXPECT_EQ(Col(kVarmMarco, "FCFSAIMPONIRAP"), E("1000.00"));
  EXPECT_EQ(Col(kVarmMarco, "FCFSACONTRAMMIRAP"), E("85.00"));
  EXPECT_EQ(Col(kVarmMarco, "FCFSAIMPONAC"), E("908.50"));
  EXPECT_EQ(Col(kVarmMarco, "FCFSAIRPEFAC"), E("390.66"));
  // Nothing of previous years, nothing by hand: empty, never 0.
  for (const char *c : {"FCFSAIMPONAP", "FCFSAIRPEFAP", "FCFSAIMPONDISOCC", "FCFSAIMPONOPERAP"})
    EXPECT_TRUE(IsNull(kVarmMarco, c)) << c;

  // Paolo's accessory is added to the same file; Marco's is not offered again.
  Rispondi({{kDocente}, {}, std::nullopt});
  int same = id;
  ASSERT_TRUE(TdmZunCuFuoriSistema::Execute(2, same));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCFSA_ACCESORI WHERE ICFSFID = %1").arg(id)), 2);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCFSA_ACCESORI WHERE IVARMID = %1").arg(kVarmMarco)), 1);

  // The export, in a locale that writes a comma: the file is exactly this.
  QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
  int exp = id;
  ASSERT_TRUE(TdmZunCuFuoriSistema::Execute(3, exp));
  const QString path = Cartella() + QStringLiteral("/ACC_FS_2025_%1_ritenute.xml").arg(id - 1000000);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  const QByteArray text = f.readAll();
  // 500.00: pension 44.00, Fondo credito 1.75, IRPEF on 454.25 = 195.3275 ->
  // 195.33; employer pension 121.00, IRAP 42.50.
  const QByteArray atteso =
      "<?xml version=\"1.0\"?>\n<competenze>"
      "<accessorieFuoriSistema><codiceFiscale>FRRMRC68S02D548J</codiceFiscale><tipoCompenso>999</tipoCompenso>"
      "<annoLiquidazione>2025</annoLiquidazione><meseLiquidazione>03</meseLiquidazione>"
      "<annoCompetenza>2025</annoCompetenza><meseCompetenza>03</meseCompetenza>"
      "<imponPensionistico>1000.00</imponPensionistico><ritPensionistico>88.00</ritPensionistico>"
      "<contribAmmPensionistico>242.00</contribAmmPensionistico><imponFondoCredito>1000.00</imponFondoCredito>"
      "<ritFondoCredito>3.50</ritFondoCredito><imponIrap>1000.00</imponIrap><contribAmmIrap>85.00</contribAmmIrap>"
      "<imponAC>908.50</imponAC><irpefAC>390.66</irpefAC></accessorieFuoriSistema>"
      "<accessorieFuoriSistema><codiceFiscale>RNLPLA75A30F257Z</codiceFiscale><tipoCompenso>999</tipoCompenso>"
      "<annoLiquidazione>2025</annoLiquidazione><meseLiquidazione>03</meseLiquidazione>"
      "<annoCompetenza>2025</annoCompetenza><meseCompetenza>03</meseCompetenza>"
      "<imponPensionistico>500.00</imponPensionistico><ritPensionistico>44.00</ritPensionistico>"
      "<contribAmmPensionistico>121.00</contribAmmPensionistico><imponFondoCredito>500.00</imponFondoCredito>"
      "<ritFondoCredito>1.75</ritFondoCredito><imponIrap>500.00</imponIrap><contribAmmIrap>42.50</contribAmmIrap>"
      "<imponAC>454.25</imponAC><irpefAC>195.33</irpefAC></accessorieFuoriSistema></competenze>";
  EXPECT_EQ(text, atteso);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT BCFSFFILE FROM TCFSF_FILE WHERE ICFSFID = %1").arg(id)).toByteArray(),
            atteso);
  EXPECT_EQ(Count(QStringLiteral("SELECT ICFSFSTATUS FROM TCFSF_FILE WHERE ICFSFID = %1").arg(id)), 1);
  EXPECT_FALSE(QFile::exists(path + u".tmp"_s));
  EXPECT_TRUE(script.Asked().contains(QStringLiteral("File ACC_FS_2025_%1_ritenute.xml creato nella cartella %2")
                                          .arg(id - 1000000)
                                          .arg(QDir::toNativeSeparators(Cartella()))))
      << script.Asked().join(u" | "_s).toStdString();
  // A created file is not exported again, nor does it take new rows.
  EXPECT_THROW(TdmZunCuFuoriSistema::Execute(3, exp), EMevWarning);
  EXPECT_THROW(TdmZunCuFuoriSistema::Execute(2, exp), EMevWarning);
}

// A failure in the middle of each job leaves nothing of it: rows, file row,
// pre-1996 flags set in the dialog, the XML file.
TEST_F(CuFuoriSistemaTest, AFailureInEachModeLeavesNothing) {
  Exec(u"CREATE EXCEPTION E_GUASTO 'guasto'"_s);
  TZqMessageScript script;
  // Mode 1: the second row cannot be written.
  Exec(QStringLiteral("CREATE TRIGGER T_GUASTO_INS FOR TCFSA_ACCESORI BEFORE INSERT AS BEGIN "
                      "IF (NEW.IVARMID = %1) THEN EXCEPTION E_GUASTO; END")
           .arg(kVarmPaolo));
  // The taxable-amount dialog is shown for Paolo's accessory, whose INPDAP
  // line was set to nothing by hand; its tick must go with the job.
  Exec(QStringLiteral("UPDATE TVARR_VARRITENUTE SET FVARRRITDIP = 0, FVARRRITAMM = 0, LVARRMODMANUALE = 1 "
                      "WHERE IVARMID = %1 AND IRICEID = 2")
           .arg(kVarmPaolo));
  Risposte r{{kDocente}, {}, u"uno"_s};
  r.imponibili = [](TfmzunCUFSImponibili *d) {
    TZqQueryCollection &ds = *d->frImponibili->MainDataSet();
    ASSERT_EQ(ds.RecordCount(), 1);
    d->frImponibili->Commuta(u"LVARMPRE96"_s);
  };
  Rispondi(r);
  int id = 0;
  EXPECT_ANY_THROW(TdmZunCuFuoriSistema::Execute(1, id));
  EXPECT_EQ(Count(u"SELECT COUNT(*) FROM TCFSF_FILE"_s), 0);
  EXPECT_EQ(Count(u"SELECT COUNT(*) FROM TCFSA_ACCESORI"_s), 0);
  EXPECT_EQ(
      Count(QStringLiteral("SELECT COALESCE(LVARMPRE96, 0) FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(kVarmPaolo)),
      0);

  // Mode 2: Marco's file exists; adding Paolo fails and the file keeps one row.
  id = NuovoFile({{kDocente}, {u"FERRARESI"_s}, u""_s});
  ASSERT_GT(id, 0);
  Risposte paolo{{kDocente}, {}, std::nullopt};
  paolo.imponibili = [](TfmzunCUFSImponibili *) {};
  Rispondi(paolo);
  int same = id;
  EXPECT_ANY_THROW(TdmZunCuFuoriSistema::Execute(2, same));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCFSA_ACCESORI WHERE ICFSFID = %1").arg(id)), 1);

  // Mode 3: the export cannot be stored: the file stays new, no XML anywhere.
  Exec(u"CREATE TRIGGER T_GUASTO_UPD FOR TCFSF_FILE BEFORE UPDATE AS BEGIN EXCEPTION E_GUASTO; END"_s);
  const int prima = script.Asked().size();
  EXPECT_ANY_THROW(TdmZunCuFuoriSistema::Execute(3, same));
  EXPECT_EQ(Count(QStringLiteral("SELECT ICFSFSTATUS FROM TCFSF_FILE WHERE ICFSFID = %1").arg(id)), 0);
  EXPECT_TRUE(Scalar(QStringLiteral("SELECT BCFSFFILE FROM TCFSF_FILE WHERE ICFSFID = %1").arg(id)).isNull());
  EXPECT_TRUE(QDir(Cartella()).entryList(QDir::Files).isEmpty())
      << QDir(Cartella()).entryList().join(u","_s).toStdString();
  ASSERT_EQ(script.Asked().size(), prima + 1);
  EXPECT_TRUE(
      script.Asked().last().startsWith(u"Errore nella generazione del file, operazione non conclusasi con successo"_s));
}

// The pre-1996 rule: a line corrected by hand to no employer-side (pension) or
// employee-side (Fondo credito) taxable declares the line's taxable only when
// "Esporta" is ticked.
TEST_F(CuFuoriSistemaTest, PreNinetySixDeclaresTheTaxableOnlyWhenTicked) {
  Storico(kVarmMarco, [](TfrZunRegsVarrVarm &f) {
    TZqQueryCollection &ds = *f.MainDataSet();
    ASSERT_TRUE(ds.Locate(u"IRICEID"_s, 2));
    ds.Edit();
    Scrivi(ds, {{"FVARRIMPONIBILEAMM", "0"}, {"FVARRRITDIP", "0"}, {"FVARRRITAMM", "0"}});
    f.MainSource()->Post();
    ASSERT_TRUE(ds.Locate(u"IRICEID"_s, 6));
    ds.Edit();
    Scrivi(ds, {{"FVARRIMPONIBILEDIP", "0"}, {"FVARRRITDIP", "0"}});
    f.MainSource()->Post();
  });
  ASSERT_TRUE(CopieConcordi(kVarmMarco, 2));
  ASSERT_TRUE(CopieConcordi(kVarmMarco, 6));
  TZqMessageScript script;
  for (bool spunta : {false, true}) {
    SCOPED_TRACE(spunta ? "Esporta" : "non esporta");
    Exec(u"DELETE FROM TCFSF_FILE"_s);
    Risposte r{{kDocente}, {u"FERRARESI"_s}, u""_s};
    r.imponibili = [spunta](TfmzunCUFSImponibili *d) {
      TZqQueryCollection &ds = *d->frImponibili->MainDataSet();
      ASSERT_EQ(ds.RecordCount(), 1);
      if ((ds.FieldByName(u"LVARMPRE96"_s)->AsInteger() == 1) != spunta)
        d->frImponibili->Commuta(u"LVARMPRE96"_s);
    };
    ASSERT_GT(NuovoFile(r), 0);
    if (spunta) {
      EXPECT_EQ(Col(kVarmMarco, "FCFSAIMPONPENS"), E("1000.00"));
      EXPECT_EQ(Col(kVarmMarco, "FCFSAIMPONFONDOC"), E("1000.00"));
    } else {
      EXPECT_TRUE(IsNull(kVarmMarco, "FCFSAIMPONPENS"));
      EXPECT_TRUE(IsNull(kVarmMarco, "FCFSAIMPONFONDOC"));
    }
    // A withholding of 0.00 is stored empty either way.
    EXPECT_TRUE(IsNull(kVarmMarco, "FCFSARITPENS"));
    EXPECT_TRUE(IsNull(kVarmMarco, "FCFSARITFONDOC"));
    EXPECT_EQ(Col(kVarmMarco, "FCFSAIMPONIRAP"), E("1000.00"));
  }
}

// Previous-years IRPEF (a line of code 12, here the IRPEF line recoded by hand
// as separate taxation) moves the competence back.
// The office moves the figures of the IRPEF line at the highest rate to the
// registered line of code 12, which the run left at zero: 1,000.00 less pension
// 88.00 and Fondo credito 3.50 = 908.50, at 43 % = 390.655 -> 390.66.
TEST_F(CuFuoriSistemaTest, PreviousYearsIrpefMovesTheCompetence) {
  Storico(kVarmMarco, [](TfrZunRegsVarrVarm &f) {
    TZqQueryCollection &ds = *f.MainDataSet();
    ASSERT_TRUE(ds.Locate(u"IRICEID"_s, 11));
    ds.Edit();
    Scrivi(ds, {{"FVARRIMPONIBILE", "0"}, {"FVARRIMPONIBILEDIP", "0"}, {"FVARRRITDIP", "0"}});
    f.MainSource()->Post();
    ASSERT_TRUE(ds.Locate(u"IRICEID"_s, 12));
    ds.Edit();
    Scrivi(ds, {{"FVARRIMPONIBILE", "908.50"}, {"FVARRIMPONIBILEDIP", "908.50"}, {"FVARRRITDIP", "390.66"}});
    ds.FieldByName(u"FVARRALIQUOTADIP"_s)->SetAsFloat(43.0);
    f.MainSource()->Post();
  });
  ASSERT_TRUE(CopieConcordi(kVarmMarco, 11));
  ASSERT_TRUE(CopieConcordi(kVarmMarco, 12));
  Exec(QStringLiteral("UPDATE TVARM_VARIAZIONI SET DVARMDMADAL = '2023-01-01', DVARMDMAAL = '2023-12-31' "
                      "WHERE IVARMID = %1")
           .arg(kVarmMarco));
  TZqMessageScript script;
  ASSERT_GT(NuovoFile({{kDocente}, {u"FERRARESI"_s}, u""_s}), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT ICFSAANNOCOMPET FROM TCFSA_ACCESORI WHERE IVARMID = %1").arg(kVarmMarco)),
            2023);
  EXPECT_TRUE(IsNull(kVarmMarco, "ICFSAMESECOMPET"));
  EXPECT_EQ(Col(kVarmMarco, "FCFSAIMPONAP"), E("908.50"));
  EXPECT_EQ(Col(kVarmMarco, "FCFSAIRPEFAP"), E("390.66"));
  EXPECT_TRUE(IsNull(kVarmMarco, "FCFSAIMPONAC"));

  // The rule alone: DMA end in the liquidation year, two years before, none.
  const struct {
    QDate dma;
    int anno;
  } casi[] = {{QDate(2025, 6, 30), 2024}, {QDate(2023, 12, 31), 2023}, {QDate(), 2024}, {QDate(2026, 1, 31), 2024}};
  TZqClientDataSet row;
  row.AddFieldDef(u"ICFSAANNOLIQUIDAZ"_s, TZqFieldType::Integer);
  row.AddFieldDef(u"ICFSAANNOCOMPET"_s, TZqFieldType::Integer);
  row.AddFieldDef(u"ICFSAMESECOMPET"_s, TZqFieldType::Integer);
  row.CreateDataSet();
  for (const auto &c : casi) {
    row.EmptyDataSet();
    row.Append();
    row.FieldByName(u"ICFSAANNOLIQUIDAZ"_s)->SetAsInteger(2025);
    row.FieldByName(u"ICFSAANNOCOMPET"_s)->SetAsInteger(2025);
    row.FieldByName(u"ICFSAMESECOMPET"_s)->SetAsInteger(3);
    TdmZunCuFuoriSistema::SetCompetenzaAP(row, c.dma);
    EXPECT_EQ(row.FieldByName(u"ICFSAANNOCOMPET"_s)->AsInteger(), c.anno) << c.dma.toString().toStdString();
    EXPECT_TRUE(row.FieldByName(u"ICFSAMESECOMPET"_s)->IsNull());
  }
}

// Wrong input says so and writes nothing.
TEST_F(CuFuoriSistemaTest, BadInputIsRefusedWithTheOfficesMessages) {
  struct {
    int liq, comp;
    const char *message;
  } anni[] = {{2010, 2010, "L'anno di liquidazione non può essere inferiore al 2011"},
              {2015, 2016, "L'anno di competenza non può superare quello di liquidazione"},
              {2015, 2014, ""},
              {2011, 2011, ""}};
  for (const auto &a : anni) {
    try {
      TdmZunCuFuoriSistema::CheckAnni(a.liq, a.comp);
      EXPECT_STREQ(a.message, "") << a.liq;
    } catch (const EMevWarning &e) {
      EXPECT_EQ(e.message(), QString::fromUtf8(a.message)) << a.liq;
    }
  }
  for (const char *ok : {"", "ritenute_2025", "A1"})
    EXPECT_TRUE(TdmZunCuFuoriSistema::DescrizioneValida(QString::fromUtf8(ok))) << ok;
  for (const char *ko : {"a b", "città", "a-b", "x/y"})
    EXPECT_FALSE(TdmZunCuFuoriSistema::DescrizioneValida(QString::fromUtf8(ko))) << ko;

  TZqMessageScript script;
  // No legal position marked: refused before any statement runs.
  Rispondi({{}, {}, std::nullopt, nullptr, false});
  int id = 0;
  EXPECT_THROW(TdmZunCuFuoriSistema::Execute(1, id), EMevWarning);
  EXPECT_EQ(Count(u"SELECT COUNT(*) FROM TCFSF_FILE"_s), 0);
  // The choice was saved all the same: the next wizard starts from it.
  EXPECT_TRUE(QFile::exists(TZunUtil::GetEtcDir() + u"BriPosGiu.cds"_s));
  EXPECT_TRUE(QFile::exists(TZunUtil::GetEtcDir() + u"BriCompensi.cds"_s));

  // A description with a blank is refused and asked again; then a good one.
  paveno::test::OnModal([](QWidget *w) {
    auto *wiz = qobject_cast<TfmZunCUFSWizPar *>(w);
    ASSERT_NE(wiz, nullptr);
    TZqQueryCollection &pos = *wiz->frPosGiu->MainDataSet();
    ASSERT_TRUE(pos.Locate(u"ITNOID"_s, kDocente));
    wiz->frPosGiu->Commuta(u"LPASSA"_s);
    paveno::test::OnModal([](QWidget *l) {
      auto *lista = qobject_cast<TfmZunFCUWiz *>(l);
      ASSERT_NE(lista, nullptr);
      lista->acSelezionaTutti->trigger();
      paveno::test::OnModal([](QWidget *d) {
        auto *input = qobject_cast<QInputDialog *>(d);
        ASSERT_NE(input, nullptr);
        input->setTextValue(u"due parole"_s);
        paveno::test::OnModal([](QWidget *d2) {
          auto *again = qobject_cast<QInputDialog *>(d2);
          ASSERT_NE(again, nullptr);
          EXPECT_EQ(again->textValue(), u"due parole"_s);
          again->setTextValue(u"due_parole"_s);
          again->accept();
        });
        input->accept();
      });
      lista->OkButton()->click();
    });
    wiz->OkButton()->click();
  });
  ASSERT_TRUE(TdmZunCuFuoriSistema::Execute(1, id));
  EXPECT_TRUE(
      script.Asked().contains(u"Il campo \"Descrizione file\" può contenere solo caratteri alfanumerici e \"_\"."_s));
  EXPECT_TRUE(Scalar(QStringLiteral("SELECT SCFSFNOMEFILE FROM TCFSF_FILE WHERE ICFSFID = %1").arg(id))
                  .toString()
                  .endsWith(u"_due_parole"_s));
  // Both accessories are in a file now: none is offered again.
  Rispondi({{kDocente}, {}, std::nullopt, nullptr, false});
  int altro = 0;
  EXPECT_FALSE(TdmZunCuFuoriSistema::Execute(1, altro));
  EXPECT_EQ(script.Asked().last(), u"Nessun compenso accessorio scelto"_s);
  EXPECT_EQ(Count(u"SELECT COUNT(*) FROM TCFSF_FILE"_s), 1);

  // A wrong fiscal code stops the export: named person, file still new, no XML.
  Exec(u"UPDATE TANA_ANAGRAFICHE SET SANACODFISCALE = 'FRRMRC68S02D548X' WHERE IANAID = 1000001"_s);
  EXPECT_ANY_THROW(TdmZunCuFuoriSistema::Execute(3, id));
  EXPECT_TRUE(script.Asked().last().contains(u"FERRARESI MARCO"_s));
  EXPECT_TRUE(script.Asked().last().contains(
      u"Codice fiscale non impostato correttamente. Modificare l'anagrafica del dipendente."_s));
  EXPECT_EQ(Count(QStringLiteral("SELECT ICFSFSTATUS FROM TCFSF_FILE WHERE ICFSFID = %1").arg(id)), 0);
  EXPECT_TRUE(QDir(Cartella()).entryList(QDir::Files).isEmpty());
}

// The window as the office uses it: a new file, a row corrected, the export,
// the send date, and back.
TEST_F(CuFuoriSistemaTest, TheWindowCreatesCorrectsExportsAndSends) {
  TZqMessageScript script;
  // The menu's "Accessori Fuori Sistema" opens it by its class name.
  EXPECT_TRUE(zqIsClassRegistered(u"tfmzuncufuorisistema"_s));
  TfmZunCuFuoriSistema w;
  w.show();
  TfrZunCUFuoriSistema *files = w.frZunCUFuoriSistema;
  TfrZunCuFSAcc *rows = w.frZunCuFSAcc;
  EXPECT_EQ(w.windowTitle(), u"Accessori fuori sistema"_s);
  EXPECT_TRUE(files->acNuovoFile->isEnabled());
  EXPECT_FALSE(files->acEsporta->isEnabled());

  Rispondi({{kDocente}, {}, u""_s});
  files->acNuovoFile->trigger();
  ASSERT_EQ(files->Stato(), 0);
  EXPECT_TRUE(files->acEsporta->isEnabled());
  EXPECT_TRUE(files->acAggAccessori->isEnabled());
  EXPECT_FALSE(files->acImpostaInvio->isEnabled());
  ASSERT_EQ(rows->MainDataSet()->RecordCount(), 2);
  EXPECT_EQ(rows->acModifica->text(), u"Modifica"_s);
  // Both lists show their columns in the order the office expects, not the query's.
  const auto captions = [](TZqDBGrid *grid) {
    QStringList out;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
      if (!grid->isColumnHidden(c))
        out << grid->model()->headerData(c, Qt::Horizontal).toString();
    return out;
  };
  EXPECT_EQ(captions(files->Grid()), (QStringList{u"Stato"_s, u"Data creazione"_s, u"Nome file"_s, u"Data invio"_s}));
  EXPECT_EQ(captions(rows->Grid()), (QStringList{u"Stato"_s,      u"Dipendente"_s,  u"Mese"_s,
                                                 u"Compenso"_s,   u"Tipo"_s,        u"Pos. giuridica"_s,
                                                 u"Competenza"_s, u"Mese"_s,        u"Imp. INPDAP"_s,
                                                 u"Rit. Dip."_s,  u"Contr. Amm."_s, u"Imp. F.C."_s,
                                                 u"Rit. Dip."_s,  u"Imp. IRAP"_s,   u"Contr. Amm."_s,
                                                 u"Imp. INPS"_s,  u"Contr. Amm."_s, u"Imp. IRPEF A.C."_s,
                                                 u"Rit. Dip."_s,  u"IRPEF Sosp."_s, u"Imp. IRPEF A.P."_s,
                                                 u"Rit. Dip."_s,  u"IRPEF Sosp."_s}));
  EXPECT_EQ(rows->Grid()->ColumnOfField(u"DIPENDENTE"_s), 1);

  // The competence month chosen in the dialog is stored by its number and
  // shows again when the dialog reopens.
  ASSERT_TRUE(rows->MainDataSet()->Locate(u"IVARMID"_s, kVarmMarco));
  paveno::test::OnModal([](QWidget *d) {
    auto *dlg = qobject_cast<TfmzunCUFsAccDett *>(d);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->frDett->cbMeseComp->currentText(), u"Marzo"_s);
    dlg->frDett->cbMeseComp->Choose(5);
    dlg->frDett->Edit(u"FCFSAIMPONDISOCC"_s)->TypeText(u"120,50"_s);
    dlg->OkButton()->click();
  });
  rows->acModifica->trigger();
  EXPECT_EQ(Count(QStringLiteral("SELECT ICFSAMESECOMPET FROM TCFSA_ACCESORI WHERE IVARMID = %1").arg(kVarmMarco)), 5);
  EXPECT_EQ(Col(kVarmMarco, "FCFSAIMPONDISOCC"), E("120.50"));
  // A competence year after the liquidation year is refused; the dialog stays.
  paveno::test::OnModal([](QWidget *d) {
    auto *dlg = qobject_cast<TfmzunCUFsAccDett *>(d);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->frDett->cbMeseComp->currentText(), u"Maggio"_s);
    dlg->frDett->Edit(u"ICFSAANNOCOMPET"_s)->TypeText(u"2026"_s);
    dlg->OkButton()->click();
    EXPECT_TRUE(dlg->isVisible());
    dlg->reject();
  });
  rows->acModifica->trigger();
  EXPECT_TRUE(script.Asked().contains(u"L'anno di competenza non può superare quello di liquidazione"_s));
  EXPECT_EQ(Count(QStringLiteral("SELECT ICFSAANNOCOMPET FROM TCFSA_ACCESORI WHERE IVARMID = %1").arg(kVarmMarco)),
            2025);

  files->acEsporta->trigger();
  EXPECT_EQ(files->Stato(), 1);
  EXPECT_FALSE(files->acEsporta->isEnabled());
  EXPECT_FALSE(files->acAggAccessori->isEnabled());
  EXPECT_TRUE(files->acImpostaInvio->isEnabled());
  EXPECT_EQ(rows->acModifica->text(), u"Visualizza"_s);

  files->ImpostaStatoDialog = [](QDate &d) {
    EXPECT_FALSE(d.isValid());
    d = QDate(2025, 4, 10);
    return true;
  };
  files->acImpostaInvio->trigger();
  EXPECT_EQ(files->Stato(), 2);
  EXPECT_EQ(Scalar(u"SELECT DCFSFINVIO FROM TCFSF_FILE"_s).toDate(), QDate(2025, 4, 10));
  EXPECT_FALSE(files->Action(u"acDelete"_s)->isEnabled());
  files->ImpostaStatoDialog = [](QDate &d) {
    d = QDate();
    return true;
  };
  files->acImpostaInvio->trigger();
  EXPECT_EQ(files->Stato(), 1);
  EXPECT_TRUE(Scalar(u"SELECT DCFSFINVIO FROM TCFSF_FILE"_s).isNull());
  EXPECT_TRUE(files->Action(u"acDelete"_s)->isEnabled());
  w.close();
}

} // namespace

namespace {

// The demo school as delivered: its file of March's school fund, new, lists the
// two ATA members' rows with the figures of their March run (other_pay.sql,
// worked there: CRISTIANI 800.00, pension 70.40 and 193.60, Fondo credito 2.80,
// IRAP 68.00, IRPEF 167.16 on 726.80; FABBRI 450.00, IRPEF 94.03 on 408.82).
class CuFuoriSistemaDemo : public AppDemoYearTest {};

TEST_F(CuFuoriSistemaDemo, TheSchoolsOutsideSystemFileOpensWithItsRows) {
  TfmZunCuFuoriSistema w;
  w.show();
  TfrZunCUFuoriSistema *files = w.frZunCUFuoriSistema;
  TfrZunCuFSAcc *rows = w.frZunCuFSAcc;
  ASSERT_EQ(files->MainDataSet()->RecordCount(), 1);
  EXPECT_EQ(files->MainDataSet()->FieldByName(u"SCFSFNOMEFILE"_s)->AsString(), u"ACC_FS_2025_950000_FIS_marzo"_s);
  EXPECT_EQ(files->Stato(), 0);
  EXPECT_TRUE(files->acEsporta->isEnabled());
  TZqQueryCollection &righe = *rows->MainDataSet();
  ASSERT_EQ(righe.RecordCount(), 2);
  const struct {
    const char *dipendente;
    const char *lordo, *ritPens, *contrPens, *ritFc, *irap, *imponibileIrpef, *irpef;
  } attese[] = {
      {"CRISTIANI", "800", "70.40", "193.60", "2.80", "68.00", "726.80", "167.16"},
      {"FABBRI", "450", "39.60", "108.90", "1.58", "38.25", "408.82", "94.03"},
  };
  for (const auto &a : attese) {
    SCOPED_TRACE(a.dipendente);
    bool trovata = false;
    for (int r = 1; r <= righe.RecordCount() && !trovata; ++r) {
      righe.SetRecNo(r);
      trovata = righe.FieldByName(u"DIPENDENTE"_s)->AsString().startsWith(QString::fromLatin1(a.dipendente));
    }
    ASSERT_TRUE(trovata);
    EXPECT_EQ(righe.FieldByName(u"MESE"_s)->AsString(), u"Mar"_s);
    const auto col = [&righe](const char *campo) {
      return righe.FieldByName(QString::fromLatin1(campo))->AsCurrency();
    };
    for (const char *campo : {"FCFSAIMPONPENS", "FCFSAIMPONFONDOC", "FCFSAIMPONIRAP"})
      EXPECT_EQ(col(campo), E(a.lordo)) << campo;
    EXPECT_EQ(col("FCFSARITPENS"), E(a.ritPens));
    EXPECT_EQ(col("FCFSACONTRAMMPENS"), E(a.contrPens));
    EXPECT_EQ(col("FCFSARITFONDOC"), E(a.ritFc));
    EXPECT_EQ(col("FCFSACONTRAMMIRAP"), E(a.irap));
    EXPECT_EQ(col("FCFSAIMPONAC"), E(a.imponibileIrpef));
    EXPECT_EQ(col("FCFSAIRPEFAC"), E(a.irpef));
  }
  EXPECT_TRUE(rows->acModifica->isEnabled());
  w.close();
}

// The wizard's choices live in their files: a type chosen comes back in the
// next wizard, a saved type that is not one of the list gives way to the
// query's, and a type without NoiPA type ("---") leaves its accessories out.
TEST_F(CuFuoriSistemaTest, ChoiceFilesCarryTheTypesFromOneWizardToTheNext) {
  TZqMessageScript script;
  auto scegli = [](const QString &tipo) {
    paveno::test::OnModal([tipo](QWidget *w) {
      auto *wiz = qobject_cast<TfmZunCUFSWizPar *>(w);
      ASSERT_NE(wiz, nullptr);
      TZqQueryCollection &pos = *wiz->frPosGiu->MainDataSet();
      ASSERT_TRUE(pos.Locate(u"ITNOID"_s, kDocente));
      if (pos.FieldByName(u"LPASSA"_s)->AsInteger() == 0)
        wiz->frPosGiu->Commuta(u"LPASSA"_s);
      ASSERT_TRUE(wiz->Next()); // the positions are saved on the way
      TZqQueryCollection &tipi = *wiz->frCompensi->MainDataSet();
      ASSERT_TRUE(tipi.Locate(u"ICOTID"_s, kFis));
      tipi.Edit();
      tipi.FieldByName(u"TIPO"_s)->SetAsString(tipo); // as the column's list does
      tipi.Post();
      wiz->OkButton()->click();
    });
  };
  auto tipoSalvato = [] {
    TZqClientDataSet saved;
    saved.LoadFromFile(TZunUtil::GetEtcDir() + u"BriCompensi.cds"_s);
    return saved.Lookup(u"ICOTID"_s, {kFis}, u"TIPO"_s).toString();
  };
  {
    TdmZunCuFuoriSistema m;
    scegli(u"BPA"_s);
    ASSERT_TRUE(ExecuteCUFSWizPar(m));
  }
  EXPECT_EQ(tipoSalvato(), u"BPA"_s);
  {
    // The next wizard shows it again; an emptied type is stored as "---".
    TdmZunCuFuoriSistema m;
    paveno::test::OnModal([](QWidget *w) {
      auto *wiz = qobject_cast<TfmZunCUFSWizPar *>(w);
      ASSERT_NE(wiz, nullptr);
      ASSERT_TRUE(wiz->Next());
      TZqQueryCollection &tipi = *wiz->frCompensi->MainDataSet();
      ASSERT_TRUE(tipi.Locate(u"ICOTID"_s, kFis));
      EXPECT_EQ(tipi.FieldByName(u"TIPO"_s)->AsString(), u"BPA"_s);
      tipi.Edit();
      tipi.FieldByName(u"TIPO"_s)->SetAsString(QString());
      tipi.Post();
      wiz->OkButton()->click();
    });
    ASSERT_TRUE(ExecuteCUFSWizPar(m));
  }
  EXPECT_EQ(tipoSalvato(), u"---"_s);
  // With no NoiPA type nothing of the type is offered.
  Rispondi({{kDocente}, {}, std::nullopt, nullptr, false});
  int id = 0;
  EXPECT_FALSE(TdmZunCuFuoriSistema::Execute(1, id));
  EXPECT_EQ(script.Asked().last(), u"Nessun compenso accessorio scelto"_s);

  // A saved type that is not one of the list is replaced by the query's.
  {
    TZqClientDataSet saved;
    const QString file = TZunUtil::GetEtcDir() + u"BriCompensi.cds"_s;
    saved.LoadFromFile(file);
    ASSERT_TRUE(saved.Locate(u"ICOTID"_s, kFis));
    saved.Edit();
    saved.FieldByName(u"TIPO"_s)->SetAsString(u"XYZ"_s);
    saved.Post();
    saved.SaveToFile(file);
  }
  {
    TdmZunCuFuoriSistema m;
    paveno::test::OnModal([](QWidget *w) {
      auto *wiz = qobject_cast<TfmZunCUFSWizPar *>(w);
      ASSERT_NE(wiz, nullptr);
      ASSERT_TRUE(wiz->Next());
      TZqQueryCollection &tipi = *wiz->frCompensi->MainDataSet();
      ASSERT_TRUE(tipi.Locate(u"ICOTID"_s, kFis));
      EXPECT_EQ(tipi.FieldByName(u"TIPO"_s)->AsString(), u"999"_s);
      wiz->OkButton()->click();
    });
    ASSERT_TRUE(ExecuteCUFSWizPar(m));
  }
  EXPECT_EQ(tipoSalvato(), u"999"_s);
}

// Deleting: a created file asks with its warning; No keeps it, Yes removes it
// with its rows.
TEST_F(CuFuoriSistemaTest, ACreatedFileIsDeletedOnlyAfterTheWarning) {
  TZqMessageScript script;
  const int id = NuovoFile({{kDocente}, {u"FERRARESI"_s}, u""_s});
  ASSERT_GT(id, 0);
  int exp = id;
  ASSERT_TRUE(TdmZunCuFuoriSistema::Execute(3, exp));
  TfmZunCuFuoriSistema w;
  w.show();
  TfrZunCUFuoriSistema *files = w.frZunCUFuoriSistema;
  ASSERT_EQ(files->Stato(), 1);
  ASSERT_TRUE(files->Action(u"acDelete"_s)->isEnabled());
  script.Answer(IDNO);
  files->Action(u"acDelete"_s)->trigger();
  EXPECT_EQ(script.Asked().last(), u"ATTENZIONE: il file è già stato creato. Si conferma la cancellazione ?"_s);
  EXPECT_EQ(Count(u"SELECT COUNT(*) FROM TCFSF_FILE"_s), 1);
  script.Answer(IDYES);
  files->Action(u"acDelete"_s)->trigger();
  EXPECT_EQ(Count(u"SELECT COUNT(*) FROM TCFSF_FILE"_s), 0);
  EXPECT_EQ(Count(u"SELECT COUNT(*) FROM TCFSA_ACCESORI"_s), 0);
  w.close();
}

// The preview window as the office saves it: the shown pages written to PDF.
class AnteprimaInPdf : public TZqRptPresenter {
public:
  explicit AnteprimaInPdf(QString file) : m_file(std::move(file)) {}
  void Preview(const TZqRptMemorySink &document, int) override {
    TZqRptPdfSink pdf(m_file);
    pdf.Begin(document.Info());
    for (TZqRptPage page : document.Pages())
      pdf.AddPage(page);
    pdf.End();
    ++previews;
  }
  bool Print(const QString &, const QString &, bool, const std::function<int(TZqRptPageSink &)> &) override {
    return false;
  }
  int previews = 0;

private:
  QString m_file;
};

// "Stampa" of the window previews the file's rows with the file's name and
// the totals; a file whose rows were all deleted has nothing to print.
// Figures as worked out above: Marco 1,000.00 and Paolo 500.00 at 43 %.
TEST_F(CuFuoriSistemaTest, ThePrintOfAFileShowsItsRowsAndTotals) {
  TZqMessageScript script;
  const int id = NuovoFile({{kDocente}, {}, u"ritenute"_s});
  ASSERT_GT(id, 0);
  TdmZunCURpt stampe;
  rpt->AddReportModule(&stampe);
  QFile layout(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/report/11058.xml"));
  ASSERT_TRUE(layout.open(QIODevice::ReadOnly));
  TZqRptDefinition d;
  d.id = kRptFileFuoriSistema;
  d.version = 1;
  d.layout = layout.readAll();
  rpt->WriteDefinition(d, false);
  CreateReportBridge(rpt.get());
  const QString pdf = m_root.filePath(u"fuorisistema.pdf"_s);
  AnteprimaInPdf anteprima(pdf);
  TZqRptPresenter *prima = zqRptPresenter();
  zqSetRptPresenter(&anteprima);
  struct Ripristina {
    TZqRptPresenter *p;
    ~Ripristina() { zqSetRptPresenter(p); }
  } ripristina{prima};

  TfmZunCuFuoriSistema w;
  w.show();
  TfrZunCUFuoriSistema *files = w.frZunCUFuoriSistema;
  ASSERT_EQ(files->FileId(), id);
  ASSERT_TRUE(files->acStampa->isEnabled());
  files->acStampa->trigger();
  ASSERT_EQ(anteprima.previews, 1) << script.Asked().join(u" | "_s).toStdString();
  EXPECT_EQ(stampe.FileId(), 0); // forgotten once printed
  QProcess p;
  p.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
  ASSERT_TRUE(p.waitForFinished(60000));
  const QString testo = QString::fromUtf8(p.readAllStandardOutput());
  const auto riga = [&testo](const QString &inizio) {
    for (const QString &r : testo.split(u'\n'))
      if (r.trimmed().startsWith(inizio))
        return r.simplified();
    return QString();
  };
  EXPECT_TRUE(testo.contains(QStringLiteral("File ACC_FS_2025_%1_ritenute").arg(id - 1000000))) << testo.toStdString();
  // Pension: taxable, employee, employer; Fondo credito: taxable, employee;
  // IRAP: taxable, employer; INPS and previous years empty; IRPEF of the
  // year: taxable, withheld.
  EXPECT_EQ(riga(u"FERRARESI"_s).section(u"3/2025 3/2025 "_s, 1),
            u"1.000,00 88,00 242,00 1.000,00 3,50 1.000,00 85,00 908,50 390,66"_s)
      << testo.toStdString();
  EXPECT_EQ(riga(u"RINALDI"_s).section(u"3/2025 3/2025 "_s, 1),
            u"500,00 44,00 121,00 500,00 1,75 500,00 42,50 454,25 195,33"_s)
      << testo.toStdString();
  EXPECT_TRUE(riga(u"RINALDI"_s).contains(u"RNLPLA75A30F257Z"_s));
  // ("file" may come out of the PDF with a ligature.)
  EXPECT_EQ(riga(u"Totale del"_s).section(u' ', 3),
            u"1.500,00 132,00 363,00 1.500,00 5,25 1.500,00 127,50 0,00 0,00 1.362,75 585,99 0,00 "
            "0,00 0,00 0,00"_s)
      << testo.toStdString();

  // Both rows deleted from the file: nothing to print, no preview.
  TfrZunCuFSAcc *rows = w.frZunCuFSAcc;
  for (int i = 0; i < 2; ++i) {
    script.Answer(IDYES);
    rows->Action(u"acDelete"_s)->trigger();
  }
  ASSERT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCFSA_ACCESORI WHERE ICFSFID = %1").arg(id)), 0);
  files->acStampa->trigger();
  EXPECT_EQ(anteprima.previews, 1);
  EXPECT_EQ(script.Asked().last(), u"Niente da stampare!"_s);
  w.close();
}

} // namespace

namespace {

// The wait window's stop, pressed once the first accessory is done.
class FermaAlPrimo : public TZqWait {
public:
  void StepProgressBar() override {
    ++passi;
    RequestStop();
    TZqWait::StepProgressBar();
  }
  int passi = 0;
};

// A stop in the wait window undoes the job: no file row, no rows, no XML.
TEST_F(CuFuoriSistemaTest, AStopInTheWaitWindowUndoesTheJob) {
  TZqMessageScript script;
  FermaAlPrimo wait;
  zqSetWait(&wait);
  Rispondi({{kDocente}, {}, u""_s});
  int id = 0;
  EXPECT_ANY_THROW(TdmZunCuFuoriSistema::Execute(1, id));
  EXPECT_EQ(wait.passi, 1);
  EXPECT_EQ(Count(u"SELECT COUNT(*) FROM TCFSF_FILE"_s), 0);
  EXPECT_EQ(Count(u"SELECT COUNT(*) FROM TCFSA_ACCESORI"_s), 0);

  zqSetWait(nullptr);
  id = NuovoFile({{kDocente}, {}, u""_s});
  ASSERT_GT(id, 0);
  zqSetWait(&wait);
  EXPECT_ANY_THROW(TdmZunCuFuoriSistema::Execute(3, id));
  zqSetWait(nullptr);
  EXPECT_EQ(Count(QStringLiteral("SELECT ICFSFSTATUS FROM TCFSF_FILE WHERE ICFSFID = %1").arg(id)), 0);
  EXPECT_TRUE(QDir(Cartella()).entryList(QDir::Files).isEmpty());
}

} // namespace

} // namespace cu_fuori_sistema_test

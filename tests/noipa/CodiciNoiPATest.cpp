// The NoiPA codes as a new office enters them, with no SQL typed: the
// compensation type and sub-compensation in their tables of the "Tabelle"
// page, then an accessory row, "Creazione file" (the file valid against the
// schema), its print and its sending from "Gestione file". What NoiPA's file
// cannot take is refused in each table by its column, with nothing written.
#include "CodiciNoiPA.h"
#include "PavenoTest.h"
#include "ZqAttItem.h"
#include "ZqDateEdit.h"
#include "ZqMDIMain.h"
#include "ZqMessages.h"
#include "ZqPaths.h"
#include "ZqSearch.h"
#include "ZunTest.h"
#include "zunFCUElenco.h"
#include "zunFCUFileGes.h"
#include "zunFCUTipoComp.h"
#include "zunFCUWizCompensi.h"
#include "zunFCuFondi.h"
#include "zunFCvWIzImpServizi.h"
#include "zunFImpServizi.h"
#include "zunMCu.h"
#include "zunRCUFileGes.h"
#include "zunRCURighe.h"
#include "zunRCuFondi.h"

#include <QComboBox>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTreeWidget>

namespace codici_noipa_test {

using paveno::test::ApriCodiciNoiPA;
using paveno::test::CorreggiRigaCodici;
using paveno::test::NuovaRigaCodici;

constexpr int kBertolini = 1000000; // IACOMID of the demo's teacher with a valid fiscal code

class CodiciNoiPA : public ZunStartedTest {
protected:
  void SetUp() override {
    ZunStartedTest::SetUp();
    if (HasFatalFailure())
      return;
    ASSERT_NE(dmZunCu, nullptr);
    dmZunCu->SetOggi(QDate(2025, 3, 5));
  }
  template <typename W> W *Finestra() {
    for (QWidget *w : fmzunMain->ChildWindows())
      if (auto *f = qobject_cast<W *>(w))
        return f;
    return nullptr;
  }
  static QString Riga(const QString &sql) {
    TZqQuery q;
    q.SetSQL(sql);
    q.Exec();
    QStringList out;
    while (q.Next()) {
      QStringList v;
      for (int i = 0; i < q.Raw().record().count(); ++i)
        v << q.Value(i).toString();
      out << v.join(u'|');
    }
    return out.join(u';');
  }
};

TEST_F(CodiciNoiPA, CodesEnteredInTheTablesMakeTheAccessoryFileThatIsPrintedAndSent) {
  // ---- "Compensi NoiPA": the type NoiPA gave the school, paid by hours.
  {
    TfrZunCuCodici *tipi = ApriCodiciNoiPA(QStringLiteral("Compensi NoiPA"));
    ASSERT_NE(tipi, nullptr);
    TZqMessageScript script;
    NuovaRigaCodici(*tipi, {{QStringLiteral("SCUTCCODICE"), QStringLiteral("ORE01")},
                            {QStringLiteral("SCUTCDESCRIZIONE"), QStringLiteral("Ore eccedenti - Docenti")},
                            {QStringLiteral("LCUTCQUANTITA"), QStringLiteral("1")}});
    EXPECT_EQ(script.Asked(), QStringList());
    fmzunMain->CloseAllChildren();
  }
  EXPECT_EQ(Riga(QStringLiteral("SELECT ICUTCID, SCUTCCODICE, SCUTCDESCRIZIONE, LCUTCQUANTITA FROM "
                                "TCUTC_TIPICOMPENSOCU")),
            QStringLiteral("1000000|ORE01|Ore eccedenti - Docenti|1"));

  // ---- "Sottocompensi NoiPA": the seeded State-exam rows are there to be
  // given their code and type; a new one names its type by the type's code.
  {
    TfrZunCuCodici *sotto = ApriCodiciNoiPA(QStringLiteral("Sottocompensi NoiPA"));
    ASSERT_NE(sotto, nullptr);
    EXPECT_EQ(sotto->MainDataSet()->RecordCount(), 4);
    TZqMessageScript script;
    NuovaRigaCodici(*sotto, {{QStringLiteral("SCUTSCODICE"), QStringLiteral("A1")},
                             {QStringLiteral("SCUTSDESCRIZIONE"), QStringLiteral("Ore A1")},
                             {QStringLiteral("SCUTCCODICE"), QStringLiteral("ORE01")}});
    EXPECT_EQ(script.Asked(), QStringList());
    EXPECT_EQ(sotto->MainDataSet()->FieldByName(QStringLiteral("SCUTCDESCRIZIONE"))->AsString(),
              QStringLiteral("Ore eccedenti - Docenti"));
    fmzunMain->CloseAllChildren();
  }
  EXPECT_EQ(Riga(QStringLiteral("SELECT ICUTSID, SCUTSCODICE, ICUTCID FROM TCUTS_SOTTOCOMPENSICU WHERE ICUTSID >= "
                                "1000000")),
            QStringLiteral("1000000|A1|1000000"));

  // ---- "Dotazione finanziaria": the accessory fund of the year.
  ASSERT_NO_FATAL_FAILURE(paveno::test::FondoAccessori());

  // ---- A row of 3 hours in March: "Altri compensi", the new sub-compensation
  // found by the search.
  ASSERT_NO_FATAL_FAILURE(paveno::test::RigaOre(kBertolini, 1000000, 3, Currency::fromInt(60)));

  // ---- "Creazione file": the parameters for March, then the check-list as it comes.
  QDir(zqRootPath(QStringLiteral("usr/CedolinoUnico"))).removeRecursively();
  {
    TZqMessageScript script;
    paveno::test::OnModal([](QWidget *w) {
      auto *par = qobject_cast<TfmZunCUElenco *>(w);
      ASSERT_NE(par, nullptr) << w->metaObject()->className();
      ASSERT_EQ(par->cbCompenso->count(), 1); // the type with rows in preparation
      par->cbCompenso->setCurrentIndex(0);
      par->cbCapPg->setCurrentIndex(0);
      par->edUffResp->setText(QStringLiteral("R01"));
      par->edUffServ->setText(QStringLiteral("S01"));
      par->deInizio->setDate(QDate(2025, 3, 1));
      par->deFine->setDate(QDate(2025, 3, 31));
      paveno::test::OnModal([](QWidget *w2) {
        auto *wiz = qobject_cast<TfmZunFCUWizCompensi *>(w2);
        ASSERT_NE(wiz, nullptr) << w2->metaObject()->className();
        EXPECT_EQ(wiz->liElenco->topLevelItemCount(), 1);
        wiz->OkButton()->click();
      });
      par->OkButton()->click();
    });
    Item(QStringLiteral("xacCUFile"))->Choose();
    ASSERT_EQ(script.Asked().size(), 1) << script.Asked().join(u'|').toStdString();
    EXPECT_TRUE(script.Asked()[0].startsWith(QStringLiteral("File CU_"))) << script.Asked()[0].toStdString();
  }
  const QStringList scritti = QDir(zqRootPath(QStringLiteral("usr/CedolinoUnico"))).entryList(QDir::Files);
  ASSERT_EQ(scritti.size(), 1);
  const QString file = zqRootPath(QStringLiteral("usr/CedolinoUnico")) + u'/' + scritti[0];
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString xml = QString::fromUtf8(f.readAll());
  EXPECT_TRUE(xml.contains(QStringLiteral("<codiceCompenso>ORE01</codiceCompenso>"))) << xml.toStdString();
  EXPECT_TRUE(xml.contains(QStringLiteral("<codiceSottocompenso>A1</codiceSottocompenso><quantita>3</quantita>")))
      << xml.toStdString();
  if (const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint")); !xmllint.isEmpty()) {
    QProcess p;
    p.start(xmllint, {QStringLiteral("--noout"), QStringLiteral("--schema"),
                      paveno::test::DataFile(QStringLiteral("noipa/competenze.xsd")), file});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  }

  // ---- "Gestione file": the print of the file, then its sending.
  Item(QStringLiteral("xafCuFileGes"))->Choose();
  auto *gestione = Finestra<TfmZunCUFileGes>();
  ASSERT_NE(gestione, nullptr);
  TfrZunCUFileGes *fr = gestione->frZunCUFileGes;
  ASSERT_EQ(fr->MainDataSet()->RecordCount(), 1);
  QList<int> stampati;
  TfrZunCUFileGes::StampaFile = [&stampati](int, int, int report) { stampati << report; };
  fr->acStampa->trigger();
  TfrZunCUFileGes::StampaFile = nullptr;
  EXPECT_EQ(stampati, QList<int>{11054});
  fr->ImpostaStatoDialog = [](QDate &data, bool &pagato, bool) {
    data = QDate(2025, 4, 10);
    pagato = false;
    return true;
  };
  fr->acImpostaInvio->trigger();
  EXPECT_EQ(Riga(QStringLiteral("SELECT EL.ICUELSTATUS, CURI.ICURISTATUS, FI.DCUFIINVIO FROM TCUEL_ELENCOCU EL "
                                "JOIN TCURI_RIGHECU CURI ON CURI.ICUELID = EL.ICUELID "
                                "JOIN TCUFI_FILECU FI ON FI.ICUFIID = EL.ICUFIID")),
            QStringLiteral("2|2|2025-04-10"));
  fmzunMain->CloseAllChildren();
}

// What NoiPA's file cannot take is refused by its column, the row stays as
// typed and nothing is written; a search that would open empty says which
// codes are missing and where they go.
TEST_F(CodiciNoiPA, CodesNoiPACannotTakeAreRefusedByTheirColumn) {
  {
    TZqMessageScript script;
    TfrzunCURighe righe;
    righe.OpenMain(QStringLiteral("IACOMID"), kBertolini, true);
    righe.TipoCompDialog = [](int &tipo) {
      tipo = CU_TIPO_ALTRI;
      return true;
    };
    int cuts = 0, voce = 0;
    try {
      righe.ScegliNuovaRiga(cuts, voce);
      ADD_FAILURE() << "the search opened on no sub-compensation";
    } catch (const EMevWarning &e) {
      EXPECT_EQ(e.message(), QStringLiteral("Nessun sottocompenso NoiPA con il suo compenso: inserire i compensi in "
                                            "\"Compensi NoiPA\" e i sottocompensi, con codice e compenso, in "
                                            "\"Sottocompensi NoiPA\" (pagina \"Tabelle\")."));
    }
  }
  // The rows each case is refused against.
  {
    TfrZunCuCodici *tipi = ApriCodiciNoiPA(QStringLiteral("Compensi NoiPA"));
    ASSERT_NE(tipi, nullptr);
    NuovaRigaCodici(*tipi, {{QStringLiteral("SCUTCCODICE"), QStringLiteral("ORE01")},
                            {QStringLiteral("SCUTCDESCRIZIONE"), QStringLiteral("Ore")},
                            {QStringLiteral("LCUTCQUANTITA"), QStringLiteral("1")}});
    TfrZunCuCodici *sotto = ApriCodiciNoiPA(QStringLiteral("Sottocompensi NoiPA"));
    ASSERT_NE(sotto, nullptr);
    CorreggiRigaCodici(*sotto, 7,
                       {{QStringLiteral("SCUTSCODICE"), QStringLiteral("ES7")},
                        {QStringLiteral("SCUTCCODICE"), QStringLiteral("ORE01")}});
    TfrZunCuCodici *voci = ApriCodiciNoiPA(QStringLiteral("Codici NoiPA voci"));
    ASSERT_NE(voci, nullptr);
    CorreggiRigaCodici(*voci, 10001, {{QStringLiteral("SCOMRCODNOIPA"), QStringLiteral("S001")}});
    ASSERT_NE(ApriCodiciNoiPA(QStringLiteral("Codici NoiPA qualifiche")), nullptr);
  }
  const QString stored = QStringLiteral(
      "SELECT (SELECT LIST(SCUTCCODICE || ':' || LCUTCQUANTITA) FROM TCUTC_TIPICOMPENSOCU) || '/' || "
      "(SELECT LIST(ICUTSID || ':' || COALESCE(SCUTSCODICE, '') || ':' || COALESCE(ICUTCID, 0)) FROM "
      "TCUTS_SOTTOCOMPENSICU) || '/' || (SELECT LIST(ICOMRID || ':' || SCOMRCODNOIPA) FROM TCOMR_RIGHECOMP WHERE "
      "SCOMRCODNOIPA IS NOT NULL) || '/' || COALESCE((SELECT LIST(IQARID || ':' || SQARNOIPATEMP) FROM "
      "TQAR_QUALIFICHE WHERE SQARNOIPATEMP IS NOT NULL), '') FROM RDB$DATABASE");
  const QString before = Scalar(stored).toString();
  ASSERT_EQ(before, QStringLiteral("ORE01:1/7:ES7:1000000,18::0,23::0,24::0/10001:S001/"));
  const QString caratteri = QStringLiteral("Il campo '%1' contiene un carattere che NoiPA non accetta (\"%2\"): il "
                                           "codice si scrive con sole lettere e cifre, senza spazi.");
  const struct {
    const char *table;
    qint64 key; // the row changed; 0: a new row
    QList<QPair<QString, QString>> cells;
    QString message;
  } cases[] = {
      {"Compensi NoiPA",
       0,
       {{QStringLiteral("SCUTCCODICE"), QString(21, u'A')}},
       QStringLiteral("Testo troppo lungo per il campo 'Codice': al massimo 20 caratteri")},
      {"Compensi NoiPA",
       0,
       {{QStringLiteral("SCUTCCODICE"), QStringLiteral("ORE 2")}},
       caratteri.arg(QStringLiteral("Codice"), QStringLiteral(" "))},
      {"Compensi NoiPA",
       0,
       {{QStringLiteral("SCUTCCODICE"), QStringLiteral("ORE01")}},
       QStringLiteral("Il valore di \"Codice\" (ORE01) è già presente: ne occorre uno diverso.")},
      {"Compensi NoiPA",
       0,
       {{QStringLiteral("SCUTCCODICE"), QStringLiteral("ORE02")},
        {QStringLiteral("LCUTCQUANTITA"), QStringLiteral("2")}},
       QStringLiteral("Il campo 'A quantità' vale 1 per un compenso a quantità, 0 per uno a importo.")},
      {"Compensi NoiPA",
       0,
       {{QStringLiteral("SCUTCDESCRIZIONE"), QStringLiteral("Senza codice")}},
       QStringLiteral("Valore non impostato: Codice")},
      {"Sottocompensi NoiPA",
       0,
       {{QStringLiteral("SCUTSCODICE"), QStringLiteral("ES7")},
        {QStringLiteral("SCUTCCODICE"), QStringLiteral("ORE01")}},
       QStringLiteral("Il valore di \"Codice\" (ES7) è già presente: ne occorre uno diverso.")},
      {"Sottocompensi NoiPA",
       23,
       {{QStringLiteral("SCUTSCODICE"), QStringLiteral("ES23")},
        {QStringLiteral("SCUTCCODICE"), QStringLiteral("XX9")}},
       QStringLiteral("Il campo 'Compenso' indica un compenso (XX9) che non è tra i \"Compensi NoiPA\": inserirlo lì "
                      "prima (pagina \"Tabelle\").")},
      {"Sottocompensi NoiPA",
       23,
       {{QStringLiteral("SCUTSCODICE"), QStringLiteral("ES-23")}},
       caratteri.arg(QStringLiteral("Codice"), QStringLiteral("-"))},
      {"Codici NoiPA voci",
       10002,
       {{QStringLiteral("SCOMRCODNOIPA"), QStringLiteral("S001")}},
       QStringLiteral("Il valore di \"Codice assegno\" (S001) è già presente: ne occorre uno diverso.")},
      {"Codici NoiPA voci",
       10002,
       {{QStringLiteral("SCOMRCODNOIPA"), QStringLiteral("S.002")}},
       caratteri.arg(QStringLiteral("Codice assegno"), QStringLiteral("."))},
      {"Codici NoiPA qualifiche",
       3,
       {{QStringLiteral("SQARNOIPATEMP"), QStringLiteral("Q/3")}},
       caratteri.arg(QStringLiteral("Codice NoiPA"), QStringLiteral("/"))},
      {"Codici NoiPA qualifiche",
       3,
       {{QStringLiteral("SQARNOIPATEMP"), QString(21, u'Q')}},
       QStringLiteral("Testo troppo lungo per il campo 'Codice NoiPA': al massimo 20 caratteri")},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::fromLatin1(c.table), c.cells.last().second).toStdString());
    TfrZunCuCodici *frame = ApriCodiciNoiPA(QString::fromUtf8(c.table));
    ASSERT_NE(frame, nullptr);
    TZqMessageScript script;
    script.Answer(IDOK).Answer(IDOK);
    if (c.key == 0) {
      NuovaRigaCodici(*frame, c.cells);
    } else {
      CorreggiRigaCodici(*frame, c.key, c.cells);
    }
    ASSERT_FALSE(script.Asked().isEmpty());
    EXPECT_EQ(script.Asked()[0].section(QStringLiteral("\r\n\r\nDettaglio: "), 0, 0), c.message);
    // A text too long never reaches the row: an existing row is left as it was.
    if (c.key == 0 || !c.message.startsWith(QStringLiteral("Testo troppo lungo"))) {
      EXPECT_NE(frame->MainDataSet()->State(), TZqDataSetState::Browse) << "the row stays as typed";
    }
    EXPECT_EQ(Scalar(stored).toString(), before);
    frame->Action(QStringLiteral("acCancel"))->trigger();
  }
  fmzunMain->CloseAllChildren();
}

// An hourly item names its sub-compensation in "Codici NoiPA voci" by the
// compensation's code and its own (B1 is a code of two compensations): a new
// accessory row on the item takes it with no search; codes that name no
// sub-compensation are refused by the column, nothing written; both cleared,
// the item names none again.
TEST_F(CodiciNoiPA, AnItemNamesItsSubCompensationInTheItemsTable) {
  constexpr int kOreAggiuntive = 3;
  for (const char *tipo : {"ORE01", "ORE02"}) {
    TfrZunCuCodici *tipi = ApriCodiciNoiPA(QStringLiteral("Compensi NoiPA"));
    ASSERT_NE(tipi, nullptr);
    NuovaRigaCodici(*tipi, {{QStringLiteral("SCUTCCODICE"), QString::fromLatin1(tipo)},
                            {QStringLiteral("SCUTCDESCRIZIONE"), QString::fromLatin1(tipo)},
                            {QStringLiteral("LCUTCQUANTITA"), QStringLiteral("1")}});
    TfrZunCuCodici *sotto = ApriCodiciNoiPA(QStringLiteral("Sottocompensi NoiPA"));
    ASSERT_NE(sotto, nullptr);
    NuovaRigaCodici(*sotto,
                    {{QStringLiteral("SCUTSCODICE"), QStringLiteral("B1")},
                     {QStringLiteral("SCUTSDESCRIZIONE"), QStringLiteral("Ore B1 ") + QString::fromLatin1(tipo)},
                     {QStringLiteral("SCUTCCODICE"), QString::fromLatin1(tipo)}});
  }
  fmzunMain->CloseAllChildren();
  const QString b1Ore02 = Riga(QStringLiteral("SELECT CUTS.ICUTSID FROM TCUTS_SOTTOCOMPENSICU CUTS JOIN "
                                              "TCUTC_TIPICOMPENSOCU CUTC ON CUTC.ICUTCID = CUTS.ICUTCID WHERE "
                                              "CUTC.SCUTCCODICE = 'ORE02' AND CUTS.SCUTSCODICE = 'B1'"));
  ASSERT_FALSE(b1Ore02.isEmpty());
  const QString legata =
      QStringLiteral("SELECT COALESCE(ICUTSID, 0) FROM TCOMR_RIGHECOMP WHERE ICOMRID = %1").arg(kOreAggiuntive);
  const QString nessuna = Riga(legata);

  TfrZunCuCodici *voci = ApriCodiciNoiPA(QStringLiteral("Codici NoiPA voci"));
  ASSERT_NE(voci, nullptr);
  const struct {
    const char *compenso, *sotto, *messaggio;
  } rifiuti[] = {
      {"ORE01", "ZZ",
       "Il campo 'Sottocompenso' indica un sottocompenso (ZZ del compenso ORE01) che non è tra i \"Sottocompensi "
       "NoiPA\": inserirlo lì prima (pagina \"Tabelle\")."},
      {"", "B1", "Valore non impostato: Compenso"},
      {"ORE02", "", "Valore non impostato: Sottocompenso"},
  };
  for (const auto &r : rifiuti) {
    SCOPED_TRACE(r.messaggio);
    TZqMessageScript script;
    script.Answer(IDOK).Answer(IDOK);
    CorreggiRigaCodici(*voci, kOreAggiuntive,
                       {{QStringLiteral("SCUTCCODICE"), QString::fromLatin1(r.compenso)},
                        {QStringLiteral("SCUTSCODICE"), QString::fromLatin1(r.sotto)}});
    ASSERT_FALSE(script.Asked().isEmpty());
    EXPECT_EQ(script.Asked()[0].section(QStringLiteral("\r\n\r\nDettaglio: "), 0, 0), QString::fromUtf8(r.messaggio));
    EXPECT_EQ(Riga(legata), nessuna);
    voci->Action(QStringLiteral("acCancel"))->trigger();
  }
  {
    TZqMessageScript script;
    CorreggiRigaCodici(*voci, kOreAggiuntive,
                       {{QStringLiteral("SCUTCCODICE"), QStringLiteral("ORE02")},
                        {QStringLiteral("SCUTSCODICE"), QStringLiteral("B1")}});
    EXPECT_EQ(script.Asked(), QStringList());
  }
  EXPECT_EQ(Riga(legata), b1Ore02);
  EXPECT_EQ(voci->MainDataSet()->FieldByName(QStringLiteral("SCUTSDESCRIZIONE"))->AsString(),
            QStringLiteral("Ore B1 ORE02"));
  {
    // The item's row takes the sub-compensation the item names: no search opens.
    TfrzunCURighe righe;
    righe.OpenMain(QStringLiteral("IACOMID"), kBertolini, true);
    EXPECT_EQ(QString::number(righe.ScegliSottoCompenso(kOreAggiuntive)), b1Ore02);
  }
  // Both cells emptied (the office deletes their text), then saved.
  TZqQueryCollection &ds = *voci->MainDataSet();
  ASSERT_TRUE(ds.Locate(QStringLiteral("ICOMRID"), kOreAggiuntive));
  ds.Edit();
  ds.FieldByName(QStringLiteral("SCUTCCODICE"))->Clear();
  ds.FieldByName(QStringLiteral("SCUTSCODICE"))->Clear();
  voci->Action(QStringLiteral("acPost"))->trigger();
  EXPECT_EQ(Riga(legata), QStringLiteral("0"));
  fmzunMain->CloseAllChildren();
}

// "Crea da servizi" of Compensi Vari finds no one when the qualifications of
// the month's nomination services have no NoiPA code: it says which, and
// where they go; with the code entered the people are offered.
TEST_F(CodiciNoiPA, CreaDaServiziNamesTheQualificationsWithoutCode) {
  auto creaDaServizi = [this](const std::function<void(QWidget *)> &selezione) {
    paveno::test::OnModal([selezione](QWidget *w) {
      auto *wiz = qobject_cast<TfmZunCvWizImpServizi *>(w);
      ASSERT_NE(wiz, nullptr) << w->metaObject()->className();
      wiz->cbMesi->setCurrentIndex(2); // March
      if (selezione)
        paveno::test::OnModal(selezione);
      wiz->OkButton()->click();
    });
    Item(QStringLiteral("xacCvImpServizi"))->Choose();
  };
  {
    TZqMessageScript script;
    creaDaServizi(nullptr);
    ASSERT_EQ(script.Asked().size(), 1) << script.Asked().join(u'|').toStdString();
    const QString said = script.Asked()[0];
    // The demo's qualifications have no NoiPA code: each is named with its people.
    EXPECT_TRUE(said.startsWith(QStringLiteral("Nessun servizio da cui creare un contratto: i servizi di nomina del "
                                               "mese hanno qualifiche senza codice NoiPA: ")))
        << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("Doc. sec. I gr. ("))) << said.toStdString();
    for (const char *persona : {"FERRARESI", "RINALDI"})
      EXPECT_TRUE(said.contains(QString::fromLatin1(persona))) << said.toStdString();
    EXPECT_TRUE(said.endsWith(QStringLiteral("Inserire i codici in \"Codici NoiPA qualifiche\" (pagina \"Tabelle\").")))
        << said.toStdString();
  }
  {
    TfrZunCuCodici *qualifiche = ApriCodiciNoiPA(QStringLiteral("Codici NoiPA qualifiche"));
    ASSERT_NE(qualifiche, nullptr);
    CorreggiRigaCodici(*qualifiche, 3, {{QStringLiteral("SQARNOIPATEMP"), QStringLiteral("QFIX03")}});
    fmzunMain->CloseAllChildren();
  }
  QStringList offerti;
  TZqMessageScript script;
  creaDaServizi([&offerti](QWidget *w) {
    auto *sel = qobject_cast<TfmzunImpServizi *>(w);
    ASSERT_NE(sel, nullptr) << w->metaObject()->className();
    TZqClientDataSet &l = *sel->List();
    for (l.First(); !l.Eof(); l.Next())
      offerti << l.FieldByName(QStringLiteral("SANACOGNOME"))->AsString().trimmed();
    sel->CancelButton()->click();
  });
  // The people of qualification 3 are offered now, and only they.
  EXPECT_FALSE(offerti.isEmpty());
  for (const QString &p : offerti)
    EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TSER_SERVIZI SER JOIN TANAPER_PERSONALE ANAPER ON "
                                    "ANAPER.IANAPERID = SER.IANAPERID JOIN TANA_ANAGRAFICHE ANA ON ANA.IANAID = "
                                    "ANAPER.IANAID WHERE SER.IQARID = 3 AND ANA.SANACOGNOME = '%1'")
                         .arg(p))
                      .toInt() > 0,
              true)
        << p.toStdString();
}

} // namespace codici_noipa_test

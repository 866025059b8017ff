// The export of settlements to the accounting product on a month registered as
// the office registers it: variations entered, computed and registered by the
// accessory pay module, then selected, settled and exported in one run. The
// figures are those of the settlement worked out by hand from the 2025 rates.
#include "AppTest.h"
#include "MevCExcept.h"
#include "MevMVers.h"
#include "RegistroMese.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqWait.h"
#include "zunFPlusVersaSel.h"
#include "zunMPlusCorvalis.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <memory>
#include <ostream>

#include "QStringPrinter.h"

namespace corvalis_test {

namespace {

using namespace registro;

constexpr int kMario = 1000001; // FERRARESI MARCO
constexpr int kElena = 1000002; // GUALANDI ELENA
constexpr int kA01 = 1000100;   // budget item A01
constexpr int kEsperto = 1000005;
constexpr const char *kTesoreria = "IT60X0542811101000000123456";

// Presses OK on each selection dialog as it comes, or Cancel when there is
// nothing to choose. A dialog that OK did not close (its settling failed) is
// cancelled too, and fails the test unless that was expected; any other window
// fails the test.
class Pilota : public QObject {
public:
  explicit Pilota(bool okFallitoAtteso = false) : m_atteso(okFallitoAtteso) {
    connect(&m_timer, &QTimer::timeout, this, [this] {
      QWidget *w = QApplication::activeModalWidget();
      if (!w)
        return;
      auto *dlg = qobject_cast<TfmZunPlusVersaSel *>(w);
      if (!dlg) {
        ADD_FAILURE() << "window left open: " << w->windowTitle().toStdString();
        QMetaObject::invokeMethod(
            w, [w] { w->close(); }, Qt::QueuedConnection);
        return;
      }
      if (w != m_last) {
        m_last = w;
        m_cliccato = false;
        const bool ok = dlg->OkButton()->isEnabled();
        QMetaObject::invokeMethod(
            dlg,
            [this, dlg, ok] {
              m_cliccato = true;
              if (ok)
                dlg->OkButton()->click();
              else
                dlg->reject();
            },
            Qt::QueuedConnection);
        return;
      }
      // Still settling, or waiting for the click.
      if (!m_cliccato || !dlg->OkButton()->isEnabled())
        return;
      if (!m_atteso)
        ADD_FAILURE() << "the selection dialog stayed open after OK";
      m_cliccato = false;
      QMetaObject::invokeMethod(
          dlg, [dlg] { dlg->reject(); }, Qt::QueuedConnection);
    });
    m_timer.start(50);
  }

private:
  bool m_atteso;
  bool m_cliccato = false;
  QTimer m_timer;
  QPointer<QWidget> m_last;
};

class CorvalisTest : public AppDemoYearTest {
protected:
  void SetUp() override {
    AppDemoYearTest::SetUp();
    if (HasFatalFailure())
      return;
    vers = std::make_unique<TdmMevVers>();
    modulo = std::make_unique<TdmZunPlusCorvalis>();
    SvuotaRegistro();
    Exec(QStringLiteral("UPDATE TSED_SEDI SET ISRPCID = 1, SSEDCAP = '40126' WHERE LDWGSEDMAIN = 1"));
    Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET IPACOF24EP = 1, IPACOVERSPAG = 0, LPACOARRINPSIMP = 0 "
                        "WHERE IANFID = 56"));
    // The treasury account, as the last F24 EP form carried it.
    Exec(QStringLiteral("INSERT INTO TF24T_TESTAF24 (IF24TID, IDWGID, SF24TITOLO, SF24TIBAN, IF24TEP, IF24TSTATO) "
                        "VALUES (4500001, 1000000, 'Marzo', '%1', 1, 0)")
             .arg(QString::fromLatin1(kTesoreria)));
    // The sub-account of the FIS net in the integrated chart.
    Exec(QStringLiteral("INSERT INTO TPCI_PIACONINTEG (IPCIID, SPCICODICE) VALUES (4500001, 'U.1.01.01.01.004')"));
    Exec(QStringLiteral("UPDATE TSCNT_SOTTOCONTI SET IPCIID = 4500001 WHERE ISCNTID = %1").arg(kFisDocenti));
    TdmMevVers::SetDialogoParametri([](int, bool &separaRA, bool &mesePag, bool &arrINPS) {
      separaRA = true;
      mesePag = false;
      arrINPS = false;
      return true;
    });
    TdmZunPlusCorvalis::SetOggi(QDate(2025, 4, 16));
  }
  void TearDown() override {
    TdmMevVers::SetDialogoParametri(nullptr);
    TdmZunPlusCorvalis::SetOggi(QDate());
    modulo.reset();
    vers.reset();
    AppDemoYearTest::TearDown();
  }

  // A variation of March on budget item A01, registered.
  static void Registra(int acom, int cot, std::initializer_list<Voce> voci, int splitPay = 0) {
    const int varm = Variazione(acom, cot, 3, voci, splitPay);
    Exec(QStringLiteral("UPDATE TVARM_VARIAZIONI SET IVPROID = %1 WHERE IVARMID = %2").arg(kA01).arg(varm));
    Registro reg;
    reg.Accessori(acom, cot, 3);
  }
  // March's FIS: a tenured teacher paid 1,000.00 with a 100.00 advance, a
  // substitute paid 500.00, both at the highest IRPEF rate of 43 %.
  static void FisDiMarzo() {
    Persona(kMario, 1, 43);
    Persona(kElena, 8, 43);
    Registra(kMario, kFis, {{1, "1000", 1, 0}, {2, "100", 1, 1}});
    Registra(kElena, kFis, {{1, "500", 1, 0}});
  }
  // An expert paid 1,000.00 of fee and 220.00 of VAT by split payment.
  static void EspertoDiMarzo(int acom = kMario) {
    Persona(acom, 14, 20);
    Registra(acom, kEsperti, {{53, "1000", 1, 0}, {43, "220", 0, 0}}, 1);
  }

  bool Nuova(bool okFallitoAtteso = false) {
    Pilota pilota(okFallitoAtteso);
    return modulo->Esegui(TdmZunPlusCorvalis::OpNuovaEsportazione);
  }
  static QStringList Righe(const QString &where = QString()) {
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT BQOVFILE FROM TQOV_LIQUIDAZIONI %1 ORDER BY IQOVID").arg(where));
    q.Exec();
    QStringList out;
    while (q.Next())
      out << q.Value(0).toString().split(QStringLiteral("\r\n"));
    return out;
  }
  static int Count(const char *table) {
    return Scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))).toInt();
  }
  static int LiqEsperti() {
    return Scalar(QStringLiteral("SELECT ILIQID FROM TLIQ_LIQUIDAZIONI WHERE ICOTID = %1").arg(kEsperti)).toInt();
  }

  std::unique_ptr<TdmMevVers> vers;
  std::unique_ptr<TdmZunPlusCorvalis> modulo;
};

// The expert's settlement: 20 % of 1,000.00 withheld as a self-employed
// worker (200.00, F24 EP code 104E) and the 220.00 of VAT paid by the school
// (620E), both taxes; the expert gets 1,000.00 - 200.00 = 800.00. The export
// of 2025 made in 2025 is "COMP"; the file written has the four lines, CR LF.
TEST_F(CorvalisTest, FourLinesWrittenToTheirFile) {
  Exec(QStringLiteral("UPDATE TCOT_TIPOCOMP SET SCOTSDESC = 'XY/Z W' WHERE ICOTID = %1").arg(kEsperti));
  EspertoDiMarzo();
  TZqMessageScript script;
  ASSERT_TRUE(Nuova());
  const QString chiave = QStringLiteral("2025_A01_%1_3_1").arg(kEsperti);
  const QStringList attese{
      QStringLiteral("TESTA|BIL|XY/Z W|A1|COMP|3|2025|") + chiave,
      QStringLiteral("BENEF|1.1.1|FRRMRC68S02D548J|FERRARESI MARCO|Bologna|Via Emilia Levante 45|BO|40126|B|"
                     "IT07C0899702411000000115838||800"),
      QStringLiteral("FISC|0.0.0|||||||F24EP|%1||200|1|104E|").arg(QString::fromLatin1(kTesoreria)),
      QStringLiteral("FISC|0.0.0|||||||F24EP|%1||220|1|620E|").arg(QString::fromLatin1(kTesoreria)), QString()};
  EXPECT_EQ(Righe(), attese);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT SQOVNOMEFILE || ' ' || IQOVSTATO || ' ' || IQOVANNO FROM TQOV_LIQUIDAZIONI"))
                .toString(),
            QStringLiteral("A01_2025_3_1_XY/Z W 0 2025"));
  EXPECT_EQ(modulo->UltimaEsportazione(), Scalar(QStringLiteral("SELECT IQOVID FROM TQOV_LIQUIDAZIONI")).toInt());

  // The file: the stem cleaned, in usr/Corvalis beside the program's folder.
  ASSERT_TRUE(modulo->Esegui(TdmZunPlusCorvalis::OpEsportaFile, LiqEsperti()));
  const QString cartella = QDir::cleanPath(Root() + QStringLiteral("/usr/Corvalis"));
  const QString percorso = cartella + QStringLiteral("/A01_2025_3_1_XYZ-W.txt");
  QFile file(percorso);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(file.readAll()), attese.join(QStringLiteral("\r\n")));
  file.close();
  EXPECT_EQ(Scalar(QStringLiteral("SELECT IQOVSTATO FROM TQOV_LIQUIDAZIONI")).toInt(), 1);
  ASSERT_EQ(script.Requests().size(), 1);
  EXPECT_EQ(script.Requests().at(0).text,
            QStringLiteral("File A01_2025_3_1_XYZ-W creato nella cartella %1").arg(cartella));

  // Written again: the question; No keeps the file and the status as they were.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("vecchio");
  file.close();
  Exec(QStringLiteral("UPDATE TQOV_LIQUIDAZIONI SET IQOVSTATO = 0"));
  script.Answer(IDNO);
  ASSERT_TRUE(modulo->Esegui(TdmZunPlusCorvalis::OpEsportaFile, LiqEsperti()));
  EXPECT_EQ(script.Requests().at(1).text,
            QStringLiteral("Il file A01_2025_3_1_XYZ-W esiste già nella cartella %1. Sovrascriverlo ?").arg(cartella));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("vecchio"));
  file.close();
  EXPECT_EQ(Scalar(QStringLiteral("SELECT IQOVSTATO FROM TQOV_LIQUIDAZIONI")).toInt(), 0);
  // Yes writes it again.
  script.Answer(IDYES);
  ASSERT_TRUE(modulo->Esegui(TdmZunPlusCorvalis::OpEsportaFile, LiqEsperti()));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(file.readAll()), attese.join(QStringLiteral("\r\n")));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT IQOVSTATO FROM TQOV_LIQUIDAZIONI")).toInt(), 1);

  // An exported settlement is no longer offered.
  TZqMessageScript vuoto;
  EXPECT_FALSE(Nuova());
  EXPECT_EQ(vuoto.Requests().value(0).text, QStringLiteral("Nessuna liquidazione da esportare."));
  EXPECT_EQ(Count("TQOV_LIQUIDAZIONI"), 1);
}

// March's FIS exported in 2026, so "RES". The teacher's net is 517.84 less the
// 100.00 advance = 417.84, the substitute's 258.92. The withholdings by kind:
// contributions (INPS 1.61 % of 500.00 = 8.05, the employees' pension 8.80 %
// of 1,500.00 = 132.00, Fondo credito 0.35 % = 5.25), the tax (IRPEF 390.66 +
// 195.33 = 585.99), the school's charges (IRAP 8.50 % = 127.50, its pension
// share 24.20 % = 363.00).
TEST_F(CorvalisTest, EveryWithholdingUnderItsKind) {
  TdmZunPlusCorvalis::SetOggi(QDate(2026, 1, 10));
  FisDiMarzo();
  TZqMessageScript script;
  ASSERT_TRUE(Nuova());
  QStringList kinds;
  for (const QString &r : Righe()) {
    const QStringList f = r.split(QLatin1Char('|'));
    if (f.value(0) == QLatin1String("TESTA"))
      kinds << f.mid(0, 5).join(QLatin1Char(' '));
    else if (f.size() > 12)
      kinds << QStringList{f[0], f[9], f[11], f[12]}.join(QLatin1Char(' '));
    else if (f.size() > 11)
      kinds << QStringList{f[0], f[3], f[11]}.join(QLatin1Char(' '));
  }
  const QString t = QString::fromLatin1(kTesoreria);
  EXPECT_EQ(kinds, (QStringList{
                       QStringLiteral("TESTA BIL FIS A1 RES"),
                       QStringLiteral("BENEF FERRARESI MARCO 417.84"),
                       QStringLiteral("BENEF GUALANDI ELENA 258.92"),
                       QStringLiteral("PREV %1 132 6").arg(t),
                       QStringLiteral("PREV %1 8.05 2").arg(t),
                       QStringLiteral("PREV %1 5.25 6").arg(t),
                       QStringLiteral("FISC %1 585.99 1").arg(t),
                       QStringLiteral("ONERI %1 127.5 3").arg(t),
                       QStringLiteral("ONERI %1 363 6").arg(t),
                   }));
}

// A refusal anywhere in the run leaves nothing of it: neither the exports nor
// the settlements computed for it. The expert comes first in the list, so each
// fault below is met at the run's second settlement.
TEST_F(CorvalisTest, ARefusalLeavesNothingOfTheRun) {
  struct Caso {
    const char *nome;
    std::function<void()> prepara;
    QString messaggio;
  };
  const Caso casi[] = {
      {"no IBAN",
       [] { Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET SACOMIBAN = NULL WHERE IACOMID = %1").arg(kElena)); },
       QStringLiteral("IBAN non impostato per beneficiario: GUALANDI ELENA")},
      {"separator in the address",
       [] {
         Exec(QStringLiteral("UPDATE TABT_INDIRIZZI SET SABTINDIRIZZO = 'Via Mazzini | 7' WHERE IANAID = %1")
                  .arg(kElena));
       },
       QStringLiteral("Il campo Indirizzo del beneficiario GUALANDI ELENA contiene un carattere non ammesso (\"|\" o "
                      "a capo): Via Mazzini | 7")},
      {"line break in the name",
       [] {
         Exec(QStringLiteral("UPDATE TANA_ANAGRAFICHE SET SANANOME = 'ELENA' || ASCII_CHAR(10) || 'X' WHERE "
                             "IANAID = %1")
                  .arg(kElena));
       },
       QString()},
  };
  for (const Caso &c : casi) {
    SCOPED_TRACE(c.nome);
    SvuotaRegistro();
    Exec(QStringLiteral("DELETE FROM TLIQ_LIQUIDAZIONI"));
    Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET SACOMIBAN = 'IT15H0699812900000000123757' WHERE IACOMID = %1")
             .arg(kElena));
    Exec(QStringLiteral("UPDATE TABT_INDIRIZZI SET SABTINDIRIZZO = 'Via Mazzini 7' WHERE IANAID = %1").arg(kElena));
    Exec(QStringLiteral("UPDATE TANA_ANAGRAFICHE SET SANANOME = 'ELENA' WHERE IANAID = %1").arg(kElena));
    EspertoDiMarzo(kEsperto);
    FisDiMarzo();
    c.prepara();
    TZqMessageScript script;
    try {
      Nuova();
      ADD_FAILURE() << "no refusal";
    } catch (const EMevWarning &e) {
      if (!c.messaggio.isEmpty())
        EXPECT_EQ(e.message(), c.messaggio);
      else
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Il campo Beneficiario del beneficiario GUALANDI ELENA")))
            << e.message().toStdString();
    }
    EXPECT_EQ(Count("TQOV_LIQUIDAZIONI"), 0);
    EXPECT_EQ(Count("TLIQ_LIQUIDAZIONI"), 0);
  }
}

// Withholdings without the treasury account, a project code the accounting
// product cannot read: refused, nothing kept.
TEST_F(CorvalisTest, TreasuryAccountAndProjectCodeRefused) {
  EspertoDiMarzo();
  struct Caso {
    QString sql, messaggio;
  };
  const Caso casi[] = {
      {QStringLiteral("UPDATE TF24T_TESTAF24 SET SF24TIBAN = NULL"),
       QStringLiteral("IBAN del conto di tesoreria non impostato: indicarlo in un modello F24 EP prima di esportare "
                      "la ritenuta IRPEF lavoratori autonomi")},
      // The refusal names the settlement whose budget item the office must mend.
      {QStringLiteral("UPDATE TVPRO_VOCIPROGETTI SET SVPROCOD = 'A00' WHERE IVPROID = %1").arg(kA01),
       QStringLiteral("Codice progetto non corretto: A00 (liquidazione \"Compensi a esperti esterni\", mese 3, "
                      "gruppo 1)")},
      {QStringLiteral("UPDATE TVARM_VARIAZIONI SET IVPROID = NULL"),
       QStringLiteral("Codice progetto non corretto: (nessuna voce di bilancio) (liquidazione \"Compensi a esperti "
                      "esterni\", mese 3, gruppo 1)")},
  };
  for (const Caso &c : casi) {
    Exec(QStringLiteral("UPDATE TF24T_TESTAF24 SET SF24TIBAN = '%1'").arg(QString::fromLatin1(kTesoreria)));
    Exec(QStringLiteral("UPDATE TVPRO_VOCIPROGETTI SET SVPROCOD = 'A01' WHERE IVPROID = %1").arg(kA01));
    Exec(QStringLiteral("UPDATE TVARM_VARIAZIONI SET IVPROID = %1").arg(kA01));
    Exec(c.sql);
    TZqMessageScript script;
    try {
      Nuova();
      ADD_FAILURE() << "no refusal: " << c.messaggio.toStdString();
    } catch (const EMevWarning &e) {
      EXPECT_EQ(e.message(), c.messaggio);
    }
    EXPECT_EQ(Count("TQOV_LIQUIDAZIONI"), 0);
    EXPECT_EQ(Count("TLIQ_LIQUIDAZIONI"), 0);
  }
}

// The net of each compensation type of the demo is booked on a sub-account
// with its integrated chart code, which the export writes for every
// beneficiary: the school fund's staff allowances, the collaborators'
// coordinated collaborations (U.1.03.02.12.003).
TEST_F(CorvalisTest, TheDemosNetSubAccountsCarryTheirChartCodes) {
  const struct {
    int tipo;
    const char *codice;
  } casi[] = {{101, "U.1.01.01.01.004"}, {102, "U.1.01.01.01.004"}, {1900001, "U.1.03.02.12.003"}};
  for (const auto &c : casi)
    EXPECT_EQ(Scalar(QStringLiteral("SELECT PCI.SPCICODICE FROM TCOT_TIPOCOMP COT JOIN TSCNT_SOTTOCONTI SCNT ON "
                                    "SCNT.ISCNTID = COT.ISCNTID JOIN TPCI_PIACONINTEG PCI ON PCI.IPCIID = SCNT.IPCIID "
                                    "WHERE COT.ICOTID = %1")
                         .arg(c.tipo))
                  .toString(),
              QString::fromLatin1(c.codice))
        << c.tipo;
}

// A month whose settlement pays no one and withholds nothing (an item not
// subject to withholdings whose net was paid elsewhere): no export row, no
// settlement kept, the office told.
TEST_F(CorvalisTest, AMonthWithNothingSettledExportsNothing) {
  Persona(kMario, 1, 43);
  Registra(kMario, kFis, {{1, "300", 0, 0}});
  Exec(QStringLiteral("UPDATE TVARM_VARIAZIONI SET FVARMTOTALENETTO = 0"));
  TZqMessageScript script;
  EXPECT_FALSE(Nuova());
  ASSERT_FALSE(script.Requests().isEmpty());
  EXPECT_EQ(script.Requests().last().text, QStringLiteral("Nessun dato da esportare"));
  EXPECT_EQ(Count("TQOV_LIQUIDAZIONI"), 0);
  EXPECT_EQ(Count("TLIQ_LIQUIDAZIONI"), 0);
}

// Stopping the wait window rolls the whole run back: during the export, and
// while the selection dialog settles (the dialog then cancelled).
TEST_F(CorvalisTest, AStopRollsTheRunBack) {
  EspertoDiMarzo(kEsperto);
  FisDiMarzo();
  class Ferma : public TZqWait {
  public:
    explicit Ferma(bool export_) : m_export(export_) {}
    void StepProgressBar() override {
      if ((Title() == QLatin1String("Esportazione per Corvalis")) == m_export)
        RequestStop();
      TZqWait::StepProgressBar();
    }

  private:
    bool m_export;
  };
  mevInstallUserAbort();
  for (bool export_ : {true, false}) {
    SCOPED_TRACE(export_ ? "export" : "settlement");
    Ferma ferma(export_);
    zqSetWait(&ferma);
    TZqMessageScript script;
    if (export_) {
      EXPECT_THROW(Nuova(), EMevUserAbort);
    } else {
      EXPECT_FALSE(Nuova(true));
      ASSERT_FALSE(script.Requests().isEmpty());
      EXPECT_EQ(script.Requests().first().text, QStringLiteral("Operazione interrotta dall'utente."));
      EXPECT_EQ(script.Requests().last().text, QStringLiteral("Nessuna liquidazione da esportare."));
    }
    zqSetWait(nullptr);
    EXPECT_EQ(Count("TQOV_LIQUIDAZIONI"), 0);
    EXPECT_EQ(Count("TLIQ_LIQUIDAZIONI"), 0);
    // The options of the settlement module are back.
    EXPECT_EQ(vers->OpzioniParametri(), 0);
  }
}

TEST(CorvalisFormati, FieldsAsTheAccountingProductReadsThem) {
  struct Caso {
    const char *campo, *valore, *atteso;
  };
  const Caso casi[] = {
      {"Importo", "12.5", "12.5"},          {"Importo", "100", "100"},
      {"Importo", "1000.50", "1000.5"},     {"Importo", "0.01", "0.01"},
      {"PianoConti", "01.02.003", "1.2.3"}, {"PianoConti", "4.1", "4.1.0"},
      {"PianoConti", "1.2.3.4", "1.2.3"},   {"PianoConti", "", "0.0.0"},
      {"PianoConti", "1.x.3", "1.0.3"},     {"PROGETTO_QOV", "A01", "A1"},
      {"PROGETTO_QOV", "P0212", "P2/12"},   {"PROGETTO_QOV", "P10", "P10"},
      {"Beneficiario", "ROSSI", "ROSSI"},
  };
  for (const Caso &c : casi)
    EXPECT_EQ(TdmZunPlusCorvalis::FormattaCampo(QString::fromLatin1(c.campo), QString::fromLatin1(c.valore)),
              QString::fromLatin1(c.atteso))
        << c.campo << " " << c.valore;
  for (const char *rifiutato : {"A00", "A01X", "A1", "", "AXY", "A010"}) {
    try {
      TdmZunPlusCorvalis::FormattaProgetto(QString::fromLatin1(rifiutato));
      ADD_FAILURE() << rifiutato;
    } catch (const EMevWarning &e) {
      EXPECT_EQ(e.message(), QStringLiteral("Codice progetto non corretto: ") + QString::fromLatin1(rifiutato));
    }
  }
  EXPECT_EQ(TdmZunPlusCorvalis::PulisciNome(QStringLiteral("A01_2024_3_1_XY/Z W")),
            QStringLiteral("A01_2024_3_1_XYZ-W"));
  EXPECT_EQ(TdmZunPlusCorvalis::PulisciNome(QStringLiteral("a\"b*c:d?e\\f|g<h>")), QStringLiteral("abcdefg<h>"));
}

} // namespace

} // namespace corvalis_test

// The Modello M printed from a year registered by the payslip run, with the
// wizard answered as the office does, passed to the school's accounting and
// saved to a file, both read back with the framework's packet reader.
//
// A teacher at 43 % is paid 1,000.00 of the school fund (type 101) in March
// and 500.00 of additional hours (type 102, the substitutes' extra-hours
// account 3) in May. Worked by hand from the rates of the payroll record
// (INPDAP 8.80 % withheld and 24.20 % charged, Fondo credito 0.35 %, IRAP
// 8.50 %):
//   March: contributions 88.00 + 3.50 = 91.50; IRPEF (1,000.00 - 91.50) x 43 %
//          = 390.655 -> 390.66; net 1,000.00 - 91.50 - 390.66 = 517.84;
//          IRAP 85.00; charges 242.00; cost 517.84 + 91.50 + 390.66 + 242.00
//          + 85.00 = 1,327.00.
//   May:   contributions 44.00 + 1.75 = 45.75; IRPEF (500.00 - 45.75) x 43 %
//          = 195.3275 -> 195.33; net 258.92; IRAP 42.50; charges 121.00;
//          cost 663.50.
#include "MevUCalcolaAnno.h"
#include "PavenoTest.h"
#include "RptTestSupport.h"
#include "ZqCurrency.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqParams.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqRptFR.h"
#include "ZqWait.h"
#include "ZunUUtil.h"
#include "mevCQueryText.h"
#include "zunFMultiSelect.h"
#include "zunFWizModM.h"
#include "zunMAccCalcola.h"
#include "zunMCedolini.h"
#include "zunMCollCalcola.h"
#include "zunMConta.h"
#include "zunUCalcoliAnno.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>

namespace modello_m_test {

using namespace Qt::StringLiterals;

namespace {

constexpr int kMario = 1000001;
constexpr int kScuola = 1000000;
constexpr int kFis = 101;
constexpr int kOreAggiuntive = 102;

void CaricaLayout(TdmZqRptFR &rpt, int id) {
  ASSERT_TRUE(rpttest::WriteSourceLayout(rpt, id));
}

std::unique_ptr<QObject> g_risposte;

template <typename W> void Rispondi(std::function<void(W *)> answer, int tries = 250) {
  QTimer::singleShot(tries == 250 ? 0 : 20, g_risposte.get(), [answer, tries] {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *win = qobject_cast<W *>(w); win && win->isVisible()) {
        answer(win);
        return;
      }
    if (tries > 0)
      Rispondi<W>(answer, tries - 1);
  });
}

void Exec(const QString &sql) {
  TZqQuery q;
  q.SetSQL(sql);
  q.Exec();
}

QVariant Scalar(const QString &sql) {
  TZqQuery q;
  q.SetSQL(sql);
  q.Exec();
  return q.Next() ? q.Value(0) : QVariant();
}

Currency E(const char *text) {
  return Currency::parse(QString::fromLatin1(text));
}

class ModelloM : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (HasFatalFailure())
      return;
    // The demo school's 2025, as the program opens it.
    QueryTextCorrente()->Clear();
    QueryTextCorrente()->LoadSourceFolder(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/sql"));
    xgvmGlobalVar()->SetParams(u"ZQUP_DwgId"_s, kScuola);
    xgvmGlobalVar()->SetParams(u"ZQUP_AnfId"_s, 56);
    xgvmGlobalVar()->SetParams(u"ZQUP_AnsId"_s, 55);
    AnnoFinanziarioCorrente->Load(56);
    TZunCalcolaAnno::CreateForAnno(2025);
    m_root.setPath(m_dir.path());
    g_risposte = std::make_unique<QObject>();
    zunRegisterMultiSelectForms();
    for (const char *table : {"TVACR_VARCOMPRIGHE", "TVARM_VARIAZIONI", "TLUP_PARAMLUL", "TMOR_MODRIASSUNTI"})
      Exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
    acc = new TdmZunAccCalcola();
    module = new TdmZunCedolini();
    // The deductions' yearly totals are the basic-pay engine's, which the program installs and
    // its own tests check; here they are the yearly credits stored on the row.
    module->CalcDetrazioni = [](TZqClientDataSet &adet, TZqClientDataSet &, Currency &annuo, Currency &perPaga) {
      annuo = Currency();
      for (const char *campo : {"FADETIMPLAVDIP", "FADETIMPCONCAR", "FADETIMPFIGLICAR", "FADETIMPALTRICAR"})
        annuo = annuo + adet.FieldByName(QString::fromLatin1(campo))->AsCurrency();
      perPaga = Currency();
    };
    conta = new TdmZunConta();
    rpt = new TdmZqRptFR();
    rpt->AddReportModule(module);
    CaricaLayout(*rpt, 11000);
    CaricaLayout(*rpt, 11071);
    Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET ITNOID = 1, FACOMALIQUOTAMAX = 43, FACOMINPS = 0, FACOMIRAP = 8.5, "
                        "FACOMINAIL = 0, IACOMSOGGENPALS = 0, FACOMIMPINPSALTRI = 0, IACOMSCAINPDAP = 0 "
                        "WHERE IACOMID = %1")
             .arg(kMario));
    // The fund's type on an ordinary account, the additional hours on the extra-hours account.
    Exec(u"UPDATE TCOT_TIPOCOMP SET ICNTID = 5 WHERE ICOTID = 101"_s);
    Exec(u"UPDATE TCOT_TIPOCOMP SET ICNTID = 3 WHERE ICOTID = 102"_s);
    variazione(1000830, 4100930, kFis, 3, 1000);
    variazione(1000831, 4100931, kOreAggiuntive, 5, 500);
    paga(kFis, 3);
    paga(kOreAggiuntive, 5);
    file = m_root.filePath(u"ModelloM.cds"_s);
    scegliFile = TfmZunWizModM::ScegliFile;
    TfmZunWizModM::ScegliFile = [this](QWidget *) { return file; };
  }
  void TearDown() override {
    TfmZunWizModM::ScegliFile = scegliFile;
    delete rpt;
    delete conta;
    delete module;
    delete acc;
    g_risposte.reset();
    zunUnregisterMultiSelectForms();
    TZunUtil::FreeCalcolaAnno();
    DbTest::TearDown();
  }

  void variazione(int id, int row, int cot, int month, int amount) {
    Exec(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, IVARMGIORNI, "
                        "IVARMRIRPID, LVARMCHIUSURA, LVARMPARTTIME, LVARMSPLITPAY, LVARMMODMANUALE, "
                        "LVARMPREPARATA, FVARMTOTALELORDO, FVARMTOTALENETTO) VALUES (%1, %2, 56, %3, %4, 0, 3, 0, 0, "
                        "0, 0, 0, %5, %5)")
             .arg(id)
             .arg(kMario)
             .arg(month)
             .arg(cot)
             .arg(amount));
    Exec(QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IVARMID, ICOMRID, IVACRUSERCODE, FVACRLORDO, "
                        "FVACRIMPONIBILE, LVACRASSOGGETTATO, LVACRACCONTO, IVACRORE) VALUES (%1, %2, 1, 1, %3, %3, 1, "
                        "0, 0)")
             .arg(row)
             .arg(id)
             .arg(amount));
  }

  // The month's accessory pay of a type registered by the payslip run, as the office runs it.
  // `persona`: the one payroll record marked in the choice (0: everybody).
  void paga(int cot, int month, int kind = 3, int persona = 0) {
    module->ChiediParametri = [cot, month, kind](TdmZunCedolini &m) {
      TZqClientDataSet &p = *m.cdsParametri;
      p.FieldByName(u"ICOTFONDAMENTALE"_s)->SetAsInteger(kind);
      p.FieldByName(u"ICOTID"_s)->SetAsInteger(cot);
      p.FieldByName(u"IMESID"_s)->SetAsInteger(month);
      p.FieldByName(u"ITIPOESECUZIONE"_s)->SetAsInteger(0);
      p.FieldByName(u"RISTAMPA"_s)->SetAsBoolean(false);
      p.FieldByName(u"IREGSGRUPPO"_s)->SetAsInteger(1);
      // Collaborators are chosen by their category.
      p.FieldByName(u"ICALID"_s)->SetAsInteger(kind == 2 ? 6 : 0);
      return u"Calcolo cedolini"_s;
    };
    Rispondi<TfmzunMultiSelect>([persona](TfmzunMultiSelect *w) {
      TZqClientDataSet *list = w->List();
      for (int r = 0; persona > 0 && r < list->RecordCount(); ++r) {
        list->SetRecNo(r + 1);
        if (list->FieldByName(u"IACOMID"_s)->AsInteger() == persona)
          w->MarkRow(r);
      }
      w->OkButton()->click();
    });
    TZqMessageScript script;
    ASSERT_EQ(rpt->ExportReportToPdf(11000, m_root.filePath(u"cedolini.pdf"_s)), 1)
        << script.Asked().join(u" | "_s).toStdString();
  }

  // The Modello M with the wizard answered by `answer` (which clicks OK or Cancel); the PDF's text.
  QString Stampa(std::function<void(TfmZunWizModM *)> answer) {
    Rispondi<TfmZunWizModM>([answer](TfmZunWizModM *w) {
      answer(w);
      if (w->isVisible())
        w->reject();
    });
    const QString pdf = m_root.filePath(u"modellom.pdf"_s);
    QFile::remove(pdf);
    EXPECT_EQ(rpt->ExportReportToPdf(11071, pdf), 1);
    return QFile::exists(pdf) ? rpttest::PdfPages(pdf).join(u"\f"_s) : QString();
  }
  static void Mesi(TfmZunWizModM *w, int da, int a) {
    w->cbMesiDa->setCurrentIndex(w->cbMesiDa->findData(da));
    w->cbMesiA->setCurrentIndex(w->cbMesiA->findData(a));
  }
  // Passing to the school's accounting and/or to the file chosen.
  static void Passa(TfmZunWizModM *w, bool contabilita, bool suFile) {
    if (contabilita)
      w->chConta->click();
    if (suFile)
      w->chFile->click();
  }

  // The stored model of the demo school for 2025, read back from its data packet.
  int Passati() {
    return Scalar(QStringLiteral("SELECT COUNT(*) FROM TMOR_MODRIASSUNTI WHERE ITMOID = 14 AND IDWGID = %1 "
                                 "AND IMORESERCIZIOFIN = 2025")
                      .arg(kScuola))
        .toInt();
  }
  QByteArray Blob() {
    return Scalar(QStringLiteral("SELECT BMORVARIEXML FROM TMOR_MODRIASSUNTI WHERE ITMOID = 14 AND IDWGID = %1")
                      .arg(kScuola))
        .toByteArray();
  }

  struct Record {
    int mese;
    const char *nome, *emolumento;
    int dipendenti;
    const char *netto, *irpef, *contributi, *irap, *oneri, *spesa;
  };
  static void Confronta(TZqClientDataSet &m, std::initializer_list<Record> attesi) {
    ASSERT_EQ(m.RecordCount(), int(attesi.size()));
    m.First();
    for (const Record &r : attesi) {
      EXPECT_EQ(m.FieldByName(u"NUMMESE"_s)->AsInteger(), r.mese);
      EXPECT_EQ(m.FieldByName(u"MESE"_s)->AsString(), QString::fromUtf8(r.nome));
      EXPECT_EQ(m.FieldByName(u"EMOLUMENTO"_s)->AsString(), QString::fromUtf8(r.emolumento));
      EXPECT_EQ(m.FieldByName(u"NUMDIP"_s)->AsInteger(), r.dipendenti);
      const std::pair<const char *, const char *> importi[] = {{"NETTO", r.netto},           {"IRPEF", r.irpef},
                                                               {"CONTRIBUTI", r.contributi}, {"IRAP", r.irap},
                                                               {"ONERI", r.oneri},           {"TOTSPESA", r.spesa}};
      for (const auto &[campo, valore] : importi)
        EXPECT_EQ(m.FieldByName(QString::fromLatin1(campo))->AsCurrency(), E(valore)) << r.mese << " " << campo;
      m.Next();
    }
  }

  TdmZunAccCalcola *acc = nullptr;
  TdmZunCedolini *module = nullptr;
  TdmZunConta *conta = nullptr;
  TdmZqRptFR *rpt = nullptr;
  QString file;
  QDir m_root;
  // The save dialog of the program, given back after the test.
  std::function<QString(QWidget *)> scegliFile;
};

// The whole year, every type, passed to the accounting and saved to a file: the print, the stored
// packet and the file hold the hand-worked figures of March and May, one record per month and class.
TEST_F(ModelloM, PrintsPassesAndSavesTheYear) {
  bool listaNascosta = false;
  TZqMessageScript script;
  const QString text = Stampa([&listaNascosta](TfmZunWizModM *w) {
    Passa(w, true, true);
    // The demo school alone has accounting data: preselected, its list kept out of view.
    listaNascosta = !w->cbIstituto->isVisible() && w->cbIstituto->currentData().toInt() == kScuola;
    w->OkButton()->click();
  });
  EXPECT_TRUE(listaNascosta);
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(u" | "_s).toStdString();
  for (const char *atteso :
       {"Periodo da Gennaio a Dicembre", "Marzo", "Maggio", "517,84", "390,66", "91,50", "85,00", "242,00", "1.327,00",
        "258,92", "195,33", "45,75", "42,50", "121,00", "663,50", "776,76", "1.990,50"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(atteso))) << atteso << "\n" << text.toStdString();

  ASSERT_EQ(Passati(), 1);
  TZqClientDataSet stored;
  stored.LoadFromBytes(Blob());
  // The record's fields, order, types and required flags as the accounting reads them.
  const QStringList campi = {u"NUMMESE"_s, u"MESE"_s,       u"EMOLUMENTO"_s, u"NUMDIP"_s, u"NETTO"_s,
                             u"IRPEF"_s,   u"CONTRIBUTI"_s, u"IRAP"_s,       u"ONERI"_s,  u"TOTSPESA"_s};
  ASSERT_EQ(stored.FieldCount(), campi.size());
  for (int i = 0; i < campi.size(); ++i)
    EXPECT_EQ(stored.Fields(i)->FieldName(), campi[i]);
  EXPECT_EQ(stored.FieldByName(u"NUMMESE"_s)->DataType(), TZqFieldType::Integer);
  EXPECT_EQ(stored.FieldByName(u"NETTO"_s)->DataType(), TZqFieldType::Float);
  EXPECT_TRUE(stored.FieldByName(u"MESE"_s)->Def().required);
  EXPECT_TRUE(stored.FieldByName(u"EMOLUMENTO"_s)->Def().required);
  EXPECT_FALSE(stored.FieldByName(u"NUMDIP"_s)->Def().required);
  const auto attesi = {
      Record{3, "Marzo", "Altri emolumenti", 1, "517.84", "390.66", "91.50", "85.00", "242.00", "1327.00"},
      Record{5, "Maggio", "Competenze ore eccedenti personale supplente", 1, "258.92", "195.33", "45.75", "42.50",
             "121.00", "663.50"}};
  Confronta(stored, attesi);
  TZqClientDataSet salvato;
  salvato.LoadFromFile(file);
  Confronta(salvato, attesi);
}

// Passed a second time: the question comes; No keeps the stored model and writes no file; Yes
// replaces it with the months now chosen (March alone).
TEST_F(ModelloM, PassedTwiceAsksThenReplaces) {
  {
    TZqMessageScript script;
    Stampa([](TfmZunWizModM *w) {
      Passa(w, true, false);
      w->OkButton()->click();
    });
  }
  const QByteArray primo = Blob();
  ASSERT_FALSE(primo.isEmpty());
  {
    TZqMessageScript script;
    script.Answer(IDNO);
    const QString text = Stampa([](TfmZunWizModM *w) {
      Mesi(w, 3, 3);
      Passa(w, true, true);
      w->OkButton()->click();
    });
    ASSERT_EQ(script.Asked().size(), 1);
    EXPECT_EQ(script.Asked().constFirst(), u"I dati del modello M sono già stati trasferiti (o inseriti) nel programma "
                                           "Contabilità.\r\nAnnullare i dati precedenti ?"_s);
    EXPECT_EQ(script.Requests().constFirst().defaultButton, int(mbNo));
    // Refused: the report still prints, nothing is stored or written.
    EXPECT_TRUE(text.contains(u"1.327,00"_s)) << text.toStdString();
    EXPECT_EQ(Blob(), primo);
    EXPECT_FALSE(QFile::exists(file));
  }
  {
    TZqMessageScript script;
    script.Answer(IDYES);
    Stampa([](TfmZunWizModM *w) {
      Mesi(w, 3, 3);
      Passa(w, true, true);
      w->OkButton()->click();
    });
    EXPECT_EQ(script.Asked().size(), 1);
  }
  ASSERT_EQ(Passati(), 1);
  TZqClientDataSet stored;
  stored.LoadFromBytes(Blob());
  const auto marzo = {
      Record{3, "Marzo", "Altri emolumenti", 1, "517.84", "390.66", "91.50", "85.00", "242.00", "1327.00"}};
  Confronta(stored, marzo);
  TZqClientDataSet salvato;
  salvato.LoadFromFile(file);
  Confronta(salvato, marzo);
}

// Months with no registration: "Niente da stampare!" and nothing else, no question, the model
// passed before left as it was, no file.
TEST_F(ModelloM, NoRowsPassNothing) {
  {
    TZqMessageScript script;
    Stampa([](TfmZunWizModM *w) {
      Passa(w, true, false);
      w->OkButton()->click();
    });
  }
  const QByteArray primo = Blob();
  TZqMessageScript script;
  Rispondi<TfmZunWizModM>([](TfmZunWizModM *w) {
    Mesi(w, 1, 2);
    Passa(w, true, true);
    w->OkButton()->click();
  });
  const QString pdf = m_root.filePath(u"vuoto.pdf"_s);
  EXPECT_NE(rpt->ExportReportToPdf(11071, pdf), 1);
  EXPECT_FALSE(QFile::exists(pdf));
  EXPECT_EQ(script.Asked(), QStringList{u"Niente da stampare!"_s});
  EXPECT_EQ(Passati(), 1);
  EXPECT_EQ(Blob(), primo);
  EXPECT_FALSE(QFile::exists(file));
}

// The insert fails after the old model was deleted: the old row is back and no file is left.
TEST_F(ModelloM, AFailedInsertKeepsTheOldModel) {
  {
    TZqMessageScript script;
    Stampa([](TfmZunWizModM *w) {
      Passa(w, true, false);
      w->OkButton()->click();
    });
  }
  const QByteArray primo = Blob();
  ASSERT_FALSE(primo.isEmpty());
  Exec(u"CREATE EXCEPTION EX_MODM_PROVA 'inserimento rifiutato'"_s);
  Exec(u"CREATE TRIGGER TR_MODM_PROVA FOR TMOR_MODRIASSUNTI BEFORE INSERT AS BEGIN EXCEPTION EX_MODM_PROVA; END"_s);
  TZqMessageScript script;
  script.Answer(IDYES);
  Rispondi<TfmZunWizModM>([](TfmZunWizModM *w) {
    Passa(w, true, true);
    w->OkButton()->click();
  });
  const QString pdf = m_root.filePath(u"fallita.pdf"_s);
  EXPECT_ANY_THROW(rpt->ExportReportToPdf(11071, pdf));
  EXPECT_FALSE(QFile::exists(pdf));
  EXPECT_EQ(Passati(), 1);
  EXPECT_EQ(Blob(), primo);
  EXPECT_FALSE(QFile::exists(file));
  const QDir dir(m_root.path());
  EXPECT_TRUE(dir.entryList({u"ModelloM*"_s}, QDir::Files | QDir::Hidden | QDir::CaseSensitive).isEmpty())
      << dir.entryList({u"ModelloM*"_s}, QDir::Files | QDir::Hidden | QDir::CaseSensitive).join(u' ').toStdString();
}

// Bad input: no type checked stops the report with its message; a file that cannot be written is
// named and nothing is stored; a cancelled wizard prints and passes nothing.
TEST_F(ModelloM, BadInputStoresNothing) {
  {
    TZqMessageScript script;
    Rispondi<TfmZunWizModM>([](TfmZunWizModM *w) {
      w->buDeselTutti->click();
      Passa(w, true, false);
      w->OkButton()->click();
    });
    try {
      rpt->ExportReportToPdf(11071, m_root.filePath(u"x.pdf"_s));
      ADD_FAILURE() << "nessun errore";
    } catch (const EZqError &e) {
      EXPECT_EQ(e.message(), u"Deve essere selezionato almeno un compenso."_s);
    }
  }
  const QString bad = m_root.filePath(u"manca/ModelloM.cds"_s);
  TfmZunWizModM::ScegliFile = [bad](QWidget *) { return bad; };
  {
    TZqMessageScript script;
    Rispondi<TfmZunWizModM>([](TfmZunWizModM *w) {
      Passa(w, true, true);
      w->OkButton()->click();
    });
    try {
      rpt->ExportReportToPdf(11071, m_root.filePath(u"x.pdf"_s));
      ADD_FAILURE() << "nessun errore";
    } catch (const EZqWarning &e) {
      EXPECT_TRUE(e.message().contains(u"ModelloM.cds"_s)) << e.message().toStdString();
    }
  }
  {
    TZqMessageScript script;
    Rispondi<TfmZunWizModM>([](TfmZunWizModM *w) {
      Passa(w, true, false);
      w->CancelButton()->click();
    });
    EXPECT_NE(rpt->ExportReportToPdf(11071, m_root.filePath(u"x.pdf"_s)), 1);
    EXPECT_TRUE(script.Asked().isEmpty());
  }
  EXPECT_EQ(Passati(), 0);
  EXPECT_FALSE(QFile::exists(m_root.filePath(u"x.pdf"_s)));
}

// Unchecking a type narrows the rows (and the file) to the others; the file alone asks nothing.
TEST_F(ModelloM, UncheckedTypesAreLeftOut) {
  TZqMessageScript script;
  const QString text = Stampa([](TfmZunWizModM *w) {
    ASSERT_EQ(w->clbCot->count(), 2);
    for (int i = 0; i < w->clbCot->count(); ++i)
      if (w->clbCot->item(i)->data(Qt::UserRole).toInt() == kOreAggiuntive)
        w->clbCot->item(i)->setCheckState(Qt::Unchecked);
    Passa(w, false, true);
    w->OkButton()->click();
  });
  EXPECT_TRUE(text.contains(u"1.327,00"_s)) << text.toStdString();
  EXPECT_FALSE(text.contains(u"663,50"_s)) << text.toStdString();
  EXPECT_TRUE(script.Asked().isEmpty());
  EXPECT_EQ(Passati(), 0);
  TZqClientDataSet salvato;
  salvato.LoadFromFile(file);
  Confronta(salvato,
            {Record{3, "Marzo", "Altri emolumenti", 1, "517.84", "390.66", "91.50", "85.00", "242.00", "1327.00"}});
}

// ---- the annual statement of accessory pay: each registered variation's line

// June adds 600.00 of the fund under separate taxation at the teacher's average rate of 23 %, in
// six items of 100.00, with two advance items of 30.00 and 20.00 paid before. By hand: pension
// 8.80 % = 52.80 and Fondo credito 0.35 % = 2.10, so 54.90 of contributions; separate taxation on
// 600.00 - 54.90 = 545.10 at 23 % = 125.373 -> 125.37; charges 24.20 % = 145.20, IRAP 51.00.
class AnnualStatement : public ModelloM {
protected:
  void SetUp() override {
    ModelloM::SetUp();
    if (HasFatalFailure())
      return;
    constexpr int kGiugno = 1000832;
    Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET FACOMALIQUOTAMED = 23 WHERE IACOMID = %1").arg(kMario));
    Exec(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, IVARMGIORNI, "
                        "IVARMRIRPID, LVARMCHIUSURA, LVARMPARTTIME, LVARMSPLITPAY, LVARMMODMANUALE, "
                        "LVARMPREPARATA, FVARMTOTALELORDO, FVARMTOTALENETTO) VALUES (%1, %2, 56, 6, %3, 0, 4, 0, 0, "
                        "0, 0, 0, 600, 600)")
             .arg(kGiugno)
             .arg(kMario)
             .arg(kFis));
    // (item, amount, advance)
    const std::tuple<int, int, int> righe[] = {{1, 100, 0}, {1, 100, 0}, {1, 100, 0}, {1, 100, 0},
                                               {1, 100, 0}, {1, 100, 0}, {2, 30, 1},  {2, 20, 1}};
    int n = 0;
    for (const auto &[voce, lordo, acconto] : righe) {
      ++n;
      Exec(QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IVARMID, ICOMRID, IVACRUSERCODE, FVACRLORDO, "
                          "FVACRIMPONIBILE, LVACRASSOGGETTATO, LVACRACCONTO, IVACRORE) VALUES (%1, %2, %3, %4, %5, "
                          "%5, 1, %6, 0)")
               .arg(4100940 + n)
               .arg(kGiugno)
               .arg(voce)
               .arg(n)
               .arg(lordo)
               .arg(acconto));
    }
    paga(kFis, 6);
  }
};

TEST_F(AnnualStatement, EachVariationsLineOfTheYear) {
  module->OpenDettaglioEca(kMario);
  TZqClientDataSet &d = *module->cdsEcaDett;
  ASSERT_EQ(d.RecordCount(), 3);
  const auto importo = [&d](const char *campo) { return d.FieldByName(QString::fromLatin1(campo))->AsCurrency(); };
  const auto testo = [&d](const char *campo) { return d.FieldByName(QString::fromLatin1(campo))->AsString(); };
  // March at the maximum rate: the taxable and tax beside each other, one item.
  ASSERT_TRUE(d.Locate(u"IMESID"_s, 3));
  EXPECT_EQ(importo("FIRPEFIMPDIP"), E("908.50"));
  EXPECT_EQ(importo("FIRPEFRITDIP"), E("390.66"));
  EXPECT_DOUBLE_EQ(d.FieldByName(u"ALI_IRPEF"_s)->AsFloat(), 43.0);
  EXPECT_EQ(importo("RITENUTE_DIP_PA"), E("91.50"));
  EXPECT_EQ(importo("VOCE1"), E("1000.00"));
  EXPECT_EQ(testo("DESC_VOCE1"), u"Compenso"_s);
  EXPECT_EQ(importo("VOCE2"), Currency());
  EXPECT_EQ(importo("ACCONTI"), Currency());
  // June under separate taxation: its taxable is printed as it is, not below zero; four items
  // apart with their description, the fifth and sixth together without one; the last advance.
  ASSERT_TRUE(d.Locate(u"IMESID"_s, 6));
  EXPECT_EQ(importo("FIRPEFIMPDIP"), E("545.10"));
  EXPECT_EQ(importo("FIRPEFRITDIP"), E("125.37"));
  EXPECT_DOUBLE_EQ(d.FieldByName(u"ALI_IRPEF"_s)->AsFloat(), 23.0);
  EXPECT_EQ(importo("RITENUTE_DIP_PA"), E("54.90"));
  EXPECT_EQ(importo("FINPDAPRITAMM"), E("145.20"));
  EXPECT_EQ(importo("FIRAPRITAMM"), E("51.00"));
  for (const char *voce : {"VOCE1", "VOCE2", "VOCE3", "VOCE4"})
    EXPECT_EQ(importo(voce), E("100.00")) << voce;
  for (const char *desc : {"DESC_VOCE1", "DESC_VOCE2", "DESC_VOCE3", "DESC_VOCE4"})
    EXPECT_EQ(testo(desc), u"Compenso"_s) << desc;
  EXPECT_EQ(importo("VOCE5"), E("200.00"));
  EXPECT_EQ(importo("ACCONTI"), E("20.00"));
}

// The general part: the year's totals of the three registered months by fund and tax, and the
// fiscal summary of the tax card. By hand: gross 1,000.00 + 500.00 + 600.00 = 2,100.00; pension
// withheld 88.00 + 44.00 + 52.80 = 184.80 and charged 242.00 + 121.00 + 145.20 = 508.20; Fondo
// credito 3.50 + 1.75 + 2.10 = 7.35; IRAP 85.00 + 42.50 + 51.00 = 178.50; at the maximum rate
// 908.50 + 454.25 = 1,362.75 taxed 390.66 + 195.33 = 585.99; separately 545.10 taxed 125.37.
TEST_F(AnnualStatement, TheYearsTotalsAndFiscalSummary) {
  module->OpenTotaliAnno(kMario);
  TZqClientDataSet &g = *module->cdsStGen;
  ASSERT_EQ(g.RecordCount(), 1);
  const std::pair<const char *, const char *> attesi[] = {
      {"LORDO", "2100.00"},       {"FINPDAPRITDIP", "184.80"},  {"FINPDAPRITAMM", "508.20"}, {"FFCRITDIP", "7.35"},
      {"FIRAPRITAMM", "178.50"},  {"IMP_IRPEF_MAX", "1362.75"}, {"RIT_IRPEF_MAX", "585.99"}, {"IMP_IRPEF_TS", "545.10"},
      {"RIT_IRPEF_TS", "125.37"}, {"RITNETTA_IRPEF_SCA", "0"}};
  for (const auto &[campo, valore] : attesi)
    EXPECT_EQ(g.FieldByName(QString::fromLatin1(campo))->AsCurrency(), E(valore)) << campo;
  TZqClientDataSet &r = *module->cdsScfRiepiloghi;
  EXPECT_EQ(r.FieldByName(u"IMPONIBILE_NETTO"_s)->AsCurrency(), E("1362.75"));
  EXPECT_EQ(r.FieldByName(u"IMPOSTA_PAGATA"_s)->AsCurrency(), E("585.99"));
  EXPECT_EQ(r.FieldByName(u"IMPONIBILE_NETTO_TS"_s)->AsCurrency(), E("545.10"));
  EXPECT_EQ(r.FieldByName(u"IMPOSTA_PAGATA_TS"_s)->AsCurrency(), E("125.37"));
}

// The statement printed for the teacher chosen in the selection window: June's line with its
// items, advance and separate taxation, the year's totals and the fiscal summary.
TEST_F(AnnualStatement, PrintedForTheChosenEmployee) {
  CaricaLayout(*rpt, 11072);
  Rispondi<TfmzunMultiSelect>([](TfmzunMultiSelect *w) { w->OkButton()->click(); });
  TZqMessageScript script;
  const QString pdf = m_root.filePath(u"prospetto.pdf"_s);
  ASSERT_EQ(rpt->ExportReportToPdf(11072, pdf), 1) << script.Asked().join(u" | "_s).toStdString();
  const QString text = rpttest::PdfPages(pdf).join(u"\f"_s);
  for (const char *atteso :
       {"Prospetto annuale compensi accessori", "Giugno", "Compenso", "545,10", "125,37", "200,00", "20,00", "908,50",
        "390,66", "FRRMRC68S02D548J", "Residenza: Via Emilia Levante 45 - 40126 Bologna BO", "Lordo: 2.100,00",
        "Pensione amministrazione: 508,20", "IRAP: 178,50", "Imponibile netto: 1.362,75",
        "Imposta tassazione separata: 125,37"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(atteso))) << atteso << "\n" << text.toStdString();
}

// The wait window of the statement: its stop ends the report and nothing is written.
TEST_F(AnnualStatement, AStopInTheWaitWindowPrintsNothing) {
  CaricaLayout(*rpt, 11072);
  struct Ferma : TZqWait {
    int passi = 0;
    QString operazione;
    void SetOperazione(const QString &o) override {
      operazione = o;
      TZqWait::SetOperazione(o);
    }
    void StepProgressBar() override {
      ++passi;
      RequestStop();
      TZqWait::StepProgressBar();
    }
  } ferma;
  struct Ripristina {
    ~Ripristina() { zqSetWait(nullptr); }
  } ripristina;
  zqSetWait(&ferma);
  Rispondi<TfmzunMultiSelect>([](TfmzunMultiSelect *w) { w->OkButton()->click(); });
  const QString pdf = m_root.filePath(u"fermato.pdf"_s);
  EXPECT_NE(rpt->ExportReportToPdf(11072, pdf), 1);
  EXPECT_FALSE(QFile::exists(pdf));
  EXPECT_EQ(ferma.passi, 1);
  EXPECT_EQ(ferma.operazione, u"Prospetto annuale compensi accessori"_s);
}

// The deductions claimed on the teacher's record are printed with their yearly total: from March,
// two children and one other dependant, credits of 690.00 and 300.00 stored, 990.00 in all.
TEST_F(AnnualStatement, PrintsTheDeductionsClaimed) {
  CaricaLayout(*rpt, 11072);
  Exec(QStringLiteral("INSERT INTO TADET_ANADETRAZ (IADETID, IACOMID, IADETMESEINIZIO, IADETFIGLI, IADETALTRI, "
                      "FADETIMPFIGLICAR, FADETIMPALTRICAR) VALUES (1000900, %1, 3, 2, 1, 690, 300)")
           .arg(kMario));
  Rispondi<TfmzunMultiSelect>([](TfmzunMultiSelect *w) { w->OkButton()->click(); });
  TZqMessageScript script;
  const QString pdf = m_root.filePath(u"prospetto.pdf"_s);
  ASSERT_EQ(rpt->ExportReportToPdf(11072, pdf), 1) << script.Asked().join(u" | "_s).toStdString();
  const QString text = rpttest::PdfPages(pdf).join(u"\f"_s);
  const QRegularExpression riga(
      u"Detrazioni\\s+Dal mese\\s+Figli\\s+Altri familiari\\s+Totale annuo\\s+3\\s+2\\s+1\\s+990,00"_s);
  EXPECT_TRUE(text.contains(riga)) << text.toStdString();
}

// ---- the annual statement of basic and collaborator pay

// A collaborator (co.co.co.) at the maximum rate of 23 %, Gestione Separata 35.03 %, IRAP 8.5 %,
// paid 970.00 and the INAIL share of 30.00 in March. By hand: gross 1,000.00; Gestione Separata
// 35.03 % = 350.30, a third on the collaborator = 116.77; INAIL 30.00; IRAP 85.00; IRPEF 23 % of
// 1,000.00 - 116.77 - 30.00 = 853.23 -> 196.24; net 1,000.00 - 116.77 - 30.00 - 196.24 = 656.99.
class CollaboratorStatement : public ModelloM {
protected:
  static constexpr int kCotColl = 1000201;
  static constexpr int kValentini = 1000028;
  void SetUp() override {
    ModelloM::SetUp();
    if (HasFatalFailure())
      return;
    coll = std::make_unique<TdmZunCollCalcola>();
    Exec(QStringLiteral("INSERT INTO TCOT_TIPOCOMP (ICOTID, ICOTUSERCODE, SCOTLDESC, SCOTSDESC, ICOSID, "
                        "ICOTFONDAMENTALE, ICOTCHIUSURA, ICOTGRUPPO, IANFID) VALUES (%1, 201, 'Collaborazioni', "
                        "'Collaborazioni', 11000, 2, 0, 1, 56)")
             .arg(kCotColl));
    Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET ITNOID = 11, FACOMALIQUOTAMAX = 23, FACOMINPS = 35.03, "
                        "FACOMIRAP = 8.5, FACOMINAIL = 0, IACOMSOGGENPALS = 0, FACOMIMPINPSALTRI = 0, "
                        "IACOMSCAINPDAP = 0, IACOMRIRPID = 3, ICALID = 6 WHERE IACOMID = %1")
             .arg(kValentini));
    Exec(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, ICOSID, IVARMGIORNI, "
                        "IVARMRIRPID, LVARMCHIUSURA, LVARMPARTTIME, LVARMSPLITPAY, LVARMMODMANUALE, LVARMPREPARATA) "
                        "VALUES (1000840, %1, 56, 3, %2, 11000, 30, 3, 0, 0, 0, 0, 0)")
             .arg(kValentini)
             .arg(kCotColl));
    int id = 4200950;
    for (const auto &[item, amount] : {std::pair{11001, 970}, std::pair{11011, 30}})
      Exec(
          QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IVARMID, ICOMRID, IVACRUSERCODE, FVACRLORDO, "
                         "FVACRIMPONIBILE, LVACRASSOGGETTATO, LVACRACCONTO) VALUES (%1, 1000840, %2, %2, %3, %3, 1, 0)")
              .arg(++id)
              .arg(item)
              .arg(amount));
    paga(kCotColl, 3, 2, kValentini);
  }
  void TearDown() override {
    coll.reset();
    ModelloM::TearDown();
  }
  std::unique_ptr<TdmZunCollCalcola> coll;
};

TEST_F(CollaboratorStatement, PrintedForTheChosenCollaborator) {
  CaricaLayout(*rpt, 11073);
  Rispondi<TfmzunMultiSelect>([](TfmzunMultiSelect *w) { w->OkButton()->click(); });
  TZqMessageScript script;
  const QString pdf = m_root.filePath(u"prospetto.pdf"_s);
  ASSERT_EQ(rpt->ExportReportToPdf(11073, pdf), 1) << script.Asked().join(u" | "_s).toStdString();
  const QString text = rpttest::PdfPages(pdf).join(u"\f"_s);
  for (const char *atteso :
       {"Prospetto annuale compensi fondamentali", "VALENTINI", "VLNLSU82D42D612P",
        "Residenza: Via Guerrazzi 3 - 40126 Bologna BO", "Marzo", "Collaborazioni", "1.000,00", "970,00", "853,23",
        "196,24", "656,99", "Lordo: 1.000,00", "INPS: 116,77", "IRAP: 85,00", "IRPEF aliquota massima: 196,24"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(atteso))) << atteso << "\n" << text.toStdString();
  // The teacher paid only accessory pay is not among the people of this statement.
  EXPECT_FALSE(text.contains(u"FERRARESI"_s)) << text.toStdString();
  // The registration's line: the compensation item is the salary column; the INAIL share is no item
  // of the registration.
  module->OpenDettaglioStf(kValentini);
  TZqClientDataSet &r = *module->cdsStfDett;
  ASSERT_EQ(r.RecordCount(), 1);
  EXPECT_EQ(r.FieldByName(u"STIPENDIO"_s)->AsCurrency(), E("970.00"));
  EXPECT_EQ(r.FieldByName(u"ALTRO"_s)->AsCurrency(), Currency());
  EXPECT_EQ(r.FieldByName(u"TRATTENUTE"_s)->AsCurrency(), Currency());
  EXPECT_EQ(r.FieldByName(u"RIT_IRPEF_MAX"_s)->AsCurrency(), E("196.24"));
  EXPECT_DOUBLE_EQ(r.FieldByName(u"ALI_IRPEF"_s)->AsFloat(), 23.0);
}

// The registration's periods, INPS weeks and absences, on the line and in the year's part, as
// the run leaves them in the register: one period of 30 days serving 1,080 minutes (18 hours) with
// 90 extra minutes (1.5 hours), one strike day and two days of unpaid leave ("Asp.", a type
// without its own column).
TEST_F(CollaboratorStatement, PrintsThePeriodsAndAbsencesOfEachRegistration) {
  const int regs =
      Scalar(QStringLiteral("SELECT IREGSID FROM TREGS_REGISTROSTIP WHERE IACOMID = %1").arg(kValentini)).toInt();
  ASSERT_GT(regs, 0);
  Exec(QStringLiteral("INSERT INTO TVAPE_PERIODIVAR (IVAPEID, IREGSID, DVAPEDAL, DVAPEAL, IVAPEGIORNI, "
                      "IVAPEOREPREVISTE, IVAPEORESERVIZIO, LVAPECATTEDRA, IVAPEOREECCEDENTI, IVAPEOREECCNC) "
                      "VALUES (4300001, %1, '2025-03-01', '2025-03-30', 30, 18, 1080, 0, 90, 0)")
           .arg(regs));
  Exec(
      u"INSERT INTO TVARD_RIDUZIONIVAR (IVARDID, IVAPEID, ITACOID, IVARDGIORNIORE) VALUES (4300011, 4300001, 901, 1)"_s);
  Exec(
      u"INSERT INTO TVARD_RIDUZIONIVAR (IVARDID, IVAPEID, ITACOID, IVARDGIORNIORE) VALUES (4300012, 4300001, 904, 2)"_s);
  // A deduction of 15.00 and a refund of 5.00 among the registration's rows: 10.00 deducted.
  Exec(QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IREGSID, ICOMRID, FVACRLORDO) VALUES (4300021, %1, "
                      "(SELECT MIN(ICOMRID) FROM TCOMR_RIGHECOMP WHERE LCOMRTRATTENUTA = 1), 15)")
           .arg(regs));
  Exec(QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IREGSID, ICOMRID, FVACRLORDO) VALUES (4300022, %1, "
                      "10069, 5)")
           .arg(regs));
  module->OpenDettaglioStf(kValentini);
  TZqClientDataSet &r = *module->cdsStfDett;
  ASSERT_EQ(r.RecordCount(), 1);
  EXPECT_EQ(r.FieldByName(u"PER_GG_1"_s)->AsInteger(), 30);
  EXPECT_DOUBLE_EQ(r.FieldByName(u"PER_ORE_1"_s)->AsFloat(), 18.0);
  EXPECT_DOUBLE_EQ(r.FieldByName(u"ORE_ECCEDENTI"_s)->AsFloat(), 1.5);
  EXPECT_DOUBLE_EQ(r.FieldByName(u"Sciopero_GG"_s)->AsFloat(), 1.0);
  EXPECT_DOUBLE_EQ(r.FieldByName(u"Assenza_GG_06"_s)->AsFloat(), 2.0);
  EXPECT_EQ(r.FieldByName(u"Assenza_Rid_06"_s)->AsString(), u"Asp."_s);
  EXPECT_EQ(r.FieldByName(u"TRATTENUTE"_s)->AsCurrency(), E("10.00"));

  CaricaLayout(*rpt, 11073);
  Rispondi<TfmzunMultiSelect>([](TfmzunMultiSelect *w) { w->OkButton()->click(); });
  TZqMessageScript script;
  const QString pdf = m_root.filePath(u"prospetto.pdf"_s);
  ASSERT_EQ(rpt->ExportReportToPdf(11073, pdf), 1) << script.Asked().join(u" | "_s).toStdString();
  const QString text = rpttest::PdfPages(pdf).join(u"\f"_s).simplified();
  EXPECT_TRUE(text.contains(u"Periodo 1: 30 gg, 18 h"_s)) << text.toStdString();
  EXPECT_FALSE(text.contains(u"Periodo 2"_s)) << text.toStdString();
  // The line's absences, then the year's, both from the same period.
  EXPECT_EQ(text.count(u"Assenze: Sciopero 1 gg; Asp. 2 gg"_s), 2) << text.toStdString();
  EXPECT_TRUE(text.contains(u"Assenze e settimane INPS dell'anno"_s)) << text.toStdString();
}

// The collaborator's March in the Modello M: a registration whose withholding lines are those
// copied from its variation counts them once. By hand: contributions 116.77 + INAIL 30.00 = 146.77,
// IRPEF 196.24, charges 233.53 + 60.00 = 293.53, IRAP 85.00, cost 656.99 + 146.77 + 196.24 +
// 293.53 + 85.00 = 1,378.53.
TEST_F(CollaboratorStatement, InTheModelloM) {
  TZqMessageScript script;
  Stampa([](TfmZunWizModM *w) {
    Mesi(w, 3, 3);
    Passa(w, false, true);
    w->OkButton()->click();
  });
  TZqClientDataSet salvato;
  salvato.LoadFromFile(file);
  ASSERT_TRUE(salvato.Locate(u"EMOLUMENTO"_s, u"Compensi per collaborazioni coordinate e continuative"_s));
  EXPECT_EQ(salvato.FieldByName(u"NUMDIP"_s)->AsInteger(), 1);
  const std::pair<const char *, const char *> attesi[] = {{"NETTO", "656.99"},      {"IRPEF", "196.24"},
                                                          {"CONTRIBUTI", "146.77"}, {"IRAP", "85.00"},
                                                          {"ONERI", "293.53"},      {"TOTSPESA", "1378.53"}};
  for (const auto &[campo, valore] : attesi)
    EXPECT_EQ(salvato.FieldByName(QString::fromLatin1(campo))->AsCurrency(), E(valore)) << campo;
}

// Two schools keep accounting for the year: the list shows while the transfer is ticked, starts on
// the current school, and the model goes to the school chosen.
TEST_F(ModelloM, TheSchoolChosenReceivesTheModel) {
  Exec(u"INSERT INTO TDWG_DATAOWNERGRP (IDWGID, IDOWID, DSTART) VALUES (1000001, 1000000, '2000-01-01')"_s);
  Exec(u"INSERT INTO TDWGANF (IDWGANFID, IANFID, IDWGID) VALUES (1000001, 56, 1000001)"_s);
  bool primaNascosta = false, poiVisibile = false;
  int iniziale = 0;
  TZqMessageScript script;
  Stampa([&](TfmZunWizModM *w) {
    primaNascosta = !w->cbIstituto->isVisible();
    iniziale = w->cbIstituto->currentData().toInt();
    w->chConta->click();
    poiVisibile = w->cbIstituto->isVisible() && w->laIstituto->isVisible();
    w->cbIstituto->setCurrentIndex(w->cbIstituto->findData(1000001));
    w->OkButton()->click();
  });
  EXPECT_TRUE(primaNascosta);
  EXPECT_TRUE(poiVisibile);
  EXPECT_EQ(iniziale, kScuola);
  EXPECT_EQ(Passati(), 0);
  EXPECT_EQ(Scalar(u"SELECT COUNT(*) FROM TMOR_MODRIASSUNTI WHERE ITMOID = 14 AND IDWGID = 1000001"_s).toInt(), 1);
}

// The class of emolument of a row: family, compensation type (by id) and account.
TEST(ModelloMEmolumenti, ClassOfARow) {
  struct Caso {
    int famiglia, cot, conto;
    const char *emolumento;
  } casi[] = {{1, 10001, 0, "Emolumenti personale supplente (escluse ore eccedenti)"},
              {1, 10010, 0, "Altri emolumenti"},
              {1, 10001, 3, "Emolumenti personale supplente (escluse ore eccedenti)"},
              {2, 1900001, 3, "Compensi per collaborazioni coordinate e continuative"},
              {3, 102, 3, "Competenze ore eccedenti personale supplente"},
              {3, 101, 5, "Altri emolumenti"},
              {3, 10010, 3, "Competenze ore eccedenti personale supplente"}};
  TZqClientDataSet row;
  for (const char *n : {"ICOTFONDAMENTALE", "ICOTID", "ICNTID"})
    row.AddFieldDef(QString::fromLatin1(n), TZqFieldType::Integer);
  row.CreateDataSet();
  for (const Caso &c : casi) {
    row.Append();
    row.FieldByName(u"ICOTFONDAMENTALE"_s)->SetAsInteger(c.famiglia);
    row.FieldByName(u"ICOTID"_s)->SetAsInteger(c.cot);
    row.FieldByName(u"ICNTID"_s)->SetAsInteger(c.conto);
    row.Post();
    EXPECT_EQ(TdmZunConta::GetEmolumento(row), QString::fromUtf8(c.emolumento)) << c.famiglia << " " << c.cot;
  }
}

} // namespace

} // namespace modello_m_test

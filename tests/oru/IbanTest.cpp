// IBAN composition and checks worked by hand, the check that adds a missing
// bank and branch, the entry dialog and the bulk update of the payroll records.
#include "AbiCBankClass.h"
#include "AbiFInsertIBAN.h"
#include "AbiUIBAN.h"
#include "AppTest.h"
#include "MevCExcept.h"
#include "PavenoTest.h"
#include "TypeInto.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqWait.h"
#include "ZunUIBAN.h"
#include "ZunUUtil.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace iban_test {

namespace {

// Valid IBANs: the textbook one, one of the demo school, and two whose check
// digits come from a remainder of 0 (98) and of 90 (08).
TEST(Iban, ValidAndRefusedTexts) {
  struct Case {
    const char *iban;
    bool valid;
  };
  const Case cases[] = {
      {"IT60X0542811101000000123456", true},
      {"IT33A0899702400000000107919", true},
      {"IT98L0899702400000000000162", true},
      {"IT08O0899702400000000000058", true},
      {"IT61X0542811101000000123456", false},   // check digit changed
      {"IT60Y0542811101000000123456", false},   // CIN changed
      {"IT60X0542811101000000123465", false},   // two digits swapped
      {"IT60X054281110100000012345", false},    // 26 characters
      {"IT60X05428111010000001234567", false},  // 28 characters
      {"it60x0542811101000000123456", false},   // lower case
      {"  IT60X0542811101000000123456 ", true}, // blanks around are trimmed
      {"", false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(IsIBANValid(QString::fromLatin1(c.iban)), c.valid) << c.iban;
}

TEST(Iban, ComposePadsTheAccountAndKeepsTheParts) {
  EXPECT_EQ(ComposeIBAN(QStringLiteral("05428"), QStringLiteral("11101"), QStringLiteral("123456")),
            QStringLiteral("IT60X0542811101000000123456"));
  EXPECT_EQ(GlobalIBAN->CheckDigits(), QStringLiteral("60"));
  EXPECT_EQ(GlobalIBAN->DomesticBBAN()->CheckDgt(), QStringLiteral("X"));
  EXPECT_EQ(GlobalIBAN->DomesticBBAN()->Account, QStringLiteral("000000123456"));
  EXPECT_EQ(GlobalIBAN->DomesticBBAN()->CountryCode(), QStringLiteral("IT"));
  // Short codes are padded as stored codes are.
  EXPECT_EQ(ComposeIBAN(QStringLiteral("8997"), QStringLiteral("2400"), QStringLiteral("162")),
            QStringLiteral("IT98L0899702400000000000162"));
  EXPECT_EQ(ComposeIBAN(QStringLiteral("08997"), QStringLiteral("02400"), QStringLiteral("58")),
            QStringLiteral("IT08O0899702400000000000058"));
  // Letters in the account are taken in upper case.
  const QString withLetters = ComposeIBAN(QStringLiteral("05428"), QStringLiteral("11101"), QStringLiteral("ab12"));
  EXPECT_TRUE(withLetters.endsWith(QStringLiteral("00000000AB12")));
  EXPECT_TRUE(IsIBANValid(withLetters));
}

TEST(Iban, OverlongAccountNamesItsLength) {
  try {
    ComposeIBAN(QStringLiteral("05428"), QStringLiteral("11101"), QStringLiteral("1234567890123"));
    FAIL() << "no error";
  } catch (const EZqError &e) {
    EXPECT_EQ(e.message(), QStringLiteral("Conto Corrente non può essere di 13 caratteri."));
  }
}

TEST(Iban, Mod97InPieces) {
  // 3214282912345698765432161182 mod 97 = 1: the IBAN IT60X... converted.
  EXPECT_EQ(TIBAN::Mod97(TIBAN::ConvertLetters(QStringLiteral("X0542811101000000123456IT60"))), 1);
  EXPECT_EQ(TIBAN::ConvertLetters(QStringLiteral("AZ09")), QStringLiteral("103509"));
  EXPECT_EQ(TIBAN::CalcIBANCheckDigits(QStringLiteral("97")), QStringLiteral("98"));
  EXPECT_EQ(TIBAN::CalcIBANCheckDigits(QStringLiteral("90")), QStringLiteral("08"));
}

class IbanDbTest : public AppDemoYearTest {
protected:
  static int Count(const QString &sql) { return Scalar(sql).toInt(); }
};

TEST_F(IbanDbTest, UnknownBankAndBranchAreAddedOnce) {
  const int banks = Count(QStringLiteral("SELECT COUNT(*) FROM TBAN_BANCHE"));
  TZqMessageScript script;
  script.Answer(IDOK);
  int bank = 0, branch = 0;
  ASSERT_TRUE(CheckIBANAndBank(QStringLiteral("IT60X0542811101000000123456"), bank, branch));
  EXPECT_GE(bank, 1000000);
  EXPECT_GE(branch, 1000000);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TBAN_BANCHE")), banks + 1);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT SBANDESCS FROM TBAN_BANCHE WHERE IBANID = %1").arg(bank)).toString(),
            QStringLiteral("BANCA ABI 05428"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT SSPRDESCS || '|' || SSPRCAB || '|' || IBANID FROM TSPR_SPORTELLICAB WHERE "
                                  "ISPRID = %1")
                       .arg(branch))
                .toString(),
            QStringLiteral("Agenzia 11101|11101|%1").arg(bank));
  ASSERT_EQ(script.Asked().size(), 1);
  EXPECT_EQ(script.Asked().first(),
            QStringLiteral("Attenzione!!!\r\nE' stata aggiunta una nuova Banca con l'ABI: 05428.\r\nControllare i dati "
                           "della Banca nella sezzione \"BANCHE\".\r\nE' stato aggiunto un nuova Sportello con il CAB: "
                           "11101, per la banca ABI: 05428.\r\nControllare i dati dello Sportello nella sezzione "
                           "\"BANCHE\"."));

  // Again: nothing added, nothing said.
  int bank2 = 0, branch2 = 0;
  ASSERT_TRUE(CheckIBANAndBank(QStringLiteral("IT60X0542811101000000123456"), bank2, branch2));
  EXPECT_EQ(bank2, bank);
  EXPECT_EQ(branch2, branch);
  EXPECT_EQ(script.Asked().size(), 1);

  // A known bank with a new branch: only the branch, and the box says so.
  script.Answer(IDOK);
  ASSERT_TRUE(CheckIBANAndBank(ComposeIBAN(QStringLiteral("08997"), QStringLiteral("09999"), QStringLiteral("1")),
                               bank2, branch2));
  EXPECT_EQ(bank2, 1000000);
  ASSERT_EQ(script.Asked().size(), 2);
  EXPECT_FALSE(script.Asked().last().contains(QStringLiteral("nuova Banca")));
  EXPECT_TRUE(script.Asked().last().contains(QStringLiteral("CAB: 09999, per la banca ABI: 08997.")));
}

TEST_F(IbanDbTest, WrongIbanInsertsNothing) {
  const int banks = Count(QStringLiteral("SELECT COUNT(*) FROM TBAN_BANCHE"));
  const int branches = Count(QStringLiteral("SELECT COUNT(*) FROM TSPR_SPORTELLICAB"));
  int bank = -1, branch = -1;
  EXPECT_FALSE(CheckIBANAndBank(QStringLiteral("IT61X0542811101000000123456"), bank, branch));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TBAN_BANCHE")), banks);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TSPR_SPORTELLICAB")), branches);
}

TEST_F(IbanDbTest, BankAndBranchJoinTheCallersTransaction) {
  // A failed branch insert takes the new bank with it.
  Exec(QStringLiteral("CREATE EXCEPTION ETEST 'sportello rifiutato'"));
  Exec(QStringLiteral("CREATE TRIGGER TTEST_SPR FOR TSPR_SPORTELLICAB BEFORE INSERT AS BEGIN EXCEPTION ETEST; END"));
  const int banks = Count(QStringLiteral("SELECT COUNT(*) FROM TBAN_BANCHE"));
  int bank = 0, branch = 0;
  EXPECT_THROW(CheckIBANAndBank(QStringLiteral("IT60X0542811101000000123456"), bank, branch), EZqException);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TBAN_BANCHE")), banks);
}

TEST_F(IbanDbTest, DialogRefusesAWrongDomesticIban) {
  TfmInsertIBAN dlg;
  TZqMessageScript script;
  script.Answer(IDOK);
  dlg.edIban->setText(QStringLiteral(" IT61X0542811101000000123456"));
  dlg.OkButton()->click();
  EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("IBAN non corretto")});
  EXPECT_EQ(dlg.result(), 0);
  EXPECT_EQ(dlg.edIban->text(), QStringLiteral("IT61X0542811101000000123456"));
  // A foreign bank's IBAN is not checked.
  dlg.cbEstera->setChecked(true);
  dlg.OkButton()->click();
  EXPECT_EQ(dlg.result(), int(QDialog::Accepted));
  EXPECT_EQ(script.Asked().size(), 1);
}

// An IBAN longer than the 34 characters any IBAN has, typed or pasted, is
// refused whole by the field's caption, and the dialog stays open with the text
// to be corrected; a foreign bank's, whose IBAN is not checked otherwise, too.
// Before, its first 34 characters were kept and accepted.
TEST_F(IbanDbTest, DialogRefusesAnIbanTooLongInsteadOfCuttingIt) {
  const QString tooLong = QStringLiteral("Testo troppo lungo per il campo 'Inserisci l'IBAN': al massimo 34 caratteri");
  const struct {
    QString text;
    bool foreign, pasted;
  } cases[] = {
      {QStringLiteral("IT60X054281110100000012345678901234"), false, false},
      {QStringLiteral("MT84MALT011000012345MTLCAST001SABCDE"), true, true},
      {QString(10000, QLatin1Char('9')), true, true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text.left(40).toStdString());
    TfmInsertIBAN dlg;
    dlg.cbEstera->setChecked(c.foreign);
    if (c.pasted)
      paveno::test::PasteInto(*dlg.edIban, c.text);
    else
      paveno::test::TypeInto(*dlg.edIban, c.text);
    TZqMessageScript script;
    script.Answer(IDOK);
    dlg.OkButton()->click();
    EXPECT_EQ(script.Asked(), QStringList{tooLong});
    EXPECT_EQ(dlg.result(), 0);
    EXPECT_EQ(dlg.edIban->text(), c.text.toUpper());
  }
}

TEST_F(IbanDbTest, DialogTypesInUpperCaseAndCounts) {
  TfmInsertIBAN dlg;
  dlg.edIban->setFocus();
  dlg.edIban->insert(QStringLiteral("it60"));
  emit dlg.edIban->textEdited(dlg.edIban->text());
  EXPECT_EQ(dlg.edIban->text(), QStringLiteral("IT60"));
  EXPECT_EQ(dlg.lbTotCaratteri->text(), QStringLiteral("4"));
}

// The bulk update: three bank-paid records of 2025 with their IBAN erased; one
// without a branch, one whose account is one character too long.
class BulkIbanTest : public IbanDbTest {
protected:
  void SetUp() override {
    IbanDbTest::SetUp();
    if (HasFatalFailure())
      return;
    QFile::remove(IBANErrorFileName());
    Exec(QStringLiteral("ALTER TABLE TACOM_COMPENSI ALTER SACOMNUMCC TYPE VARCHAR(13)"));
    Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET SACOMIBAN = NULL, SACOMCIN = NULL, SACOMCININT = NULL, SACOMSTATO = "
                        "NULL WHERE IANFID = 56"));
    Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET ISPRID = NULL WHERE IACOMID = 1000001"));
    Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET SACOMNUMCC = '1234567890123' WHERE IACOMID = 1000002"));
    Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET SACOMNUMCC = '107919' WHERE IACOMID = 1000000"));
  }
  static QString Name(int acomId) {
    return Scalar(QStringLiteral("SELECT TRIM(ANA.SANACOGNOME || ' ' || ANA.SANANOME) FROM TACOM_COMPENSI A JOIN "
                                 "TANAPER_PERSONALE P ON P.IANAPERID = A.IANAPERID JOIN TANACAG C ON C.IANACAGID = "
                                 "P.IANACAGID JOIN TANA_ANAGRAFICHE ANA ON ANA.IANAID = C.IANAID WHERE A.IACOMID = %1")
                      .arg(acomId))
        .toString();
  }
  static QString Iban(int acomId) {
    return Scalar(QStringLiteral("SELECT COALESCE(SACOMSTATO, '-') || COALESCE(SACOMCININT, '-') || COALESCE(SACOMCIN, "
                                 "'-') || '|' || COALESCE(SACOMNUMCC, '-') || '|' || COALESCE(SACOMIBAN, '-') FROM "
                                 "TACOM_COMPENSI WHERE IACOMID = %1")
                      .arg(acomId))
        .toString();
  }
  static QStringList ErrorFile() {
    QFile f(IBANErrorFileName());
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
      return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
};

TEST_F(BulkIbanTest, ListsTheRecordsItCannotSetAndWritesTheOthers) {
  // An earlier list, readable by everyone, is written over.
  QDir().mkpath(QFileInfo(IBANErrorFileName()).absolutePath());
  paveno::test::LeaveReadableFile(IBANErrorFileName());
  ASSERT_TRUE(UpdateIBANDipendenti());
  EXPECT_EQ(Iban(1000000), QStringLiteral("IT33A|000000107919|IT33A0899702400000000107919"));
  EXPECT_EQ(Iban(1000003), QStringLiteral("IT16Q|000000131676|IT16Q0760102400000000131676"));
  EXPECT_EQ(Iban(1000001), QStringLiteral("---|000000115838|-"));
  EXPECT_EQ(Iban(1000002), QStringLiteral("---|1234567890123|-"));
  const QStringList names = ErrorFile();
  ASSERT_EQ(names.size(), 2);
  EXPECT_EQ(paveno::test::FileMode(IBANErrorFileName()), QStringLiteral("rw-------"))
      << "a log naming people is the office's alone";
  EXPECT_TRUE(names.contains(Name(1000001)));
  EXPECT_TRUE(names.contains(Name(1000002)));
  // No bank-paid record left without its IBAN but those two.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TACOM_COMPENSI WHERE IANFID = 56 AND IMPGID IN (3, 5) AND "
                                  "SACOMIBAN IS NULL"))
                .toInt(),
            2);
}

TEST_F(BulkIbanTest, ARefusedRecordLeavesNothingAndTheRunGoesOn) {
  Exec(QStringLiteral("CREATE EXCEPTION ETEST 'rifiutato'"));
  Exec(QStringLiteral("CREATE TRIGGER TTEST_ACOM FOR TACOM_COMPENSI BEFORE UPDATE AS BEGIN IF (NEW.IACOMID = 1000003) "
                      "THEN EXCEPTION ETEST; END"));
  ASSERT_TRUE(UpdateIBANDipendenti());
  EXPECT_EQ(Iban(1000003), QStringLiteral("---|000000131676|-"));
  EXPECT_EQ(Iban(1000000), QStringLiteral("IT33A|000000107919|IT33A0899702400000000107919"));
  EXPECT_TRUE(ErrorFile().contains(Name(1000003)));
  EXPECT_EQ(ErrorFile().size(), 3);
}

// A wait window whose user presses stop at the third record.
class StoppingWait : public TZqWait {
protected:
  void Refresh() override {
    if (m_position == 2)
      RequestStop();
  }
};

TEST_F(BulkIbanTest, AStopRollsEverythingBackAndWritesNoFile) {
  mevInstallUserAbort();
  StoppingWait wait;
  zqSetWait(&wait);
  EXPECT_THROW(UpdateIBANDipendenti(), EMevUserAbort);
  zqSetWait(nullptr);
  EXPECT_EQ(Iban(1000000), QStringLiteral("---|107919|-"));
  EXPECT_EQ(
      Scalar(QStringLiteral("SELECT COUNT(*) FROM TACOM_COMPENSI WHERE SACOMIBAN IS NOT NULL AND IANFID = 56")).toInt(),
      0);
  EXPECT_FALSE(QFile::exists(IBANErrorFileName()));
}

TEST_F(BulkIbanTest, NoFileWhenEveryRecordSucceeds) {
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET ISPRID = 1000001 WHERE IACOMID = 1000001"));
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET SACOMNUMCC = '123757' WHERE IACOMID = 1000002"));
  EXPECT_FALSE(UpdateIBANDipendenti());
  EXPECT_FALSE(QFile::exists(IBANErrorFileName()));
  EXPECT_EQ(Iban(1000002), QStringLiteral("IT15H|000000123757|IT15H0699812900000000123757"));
}

TEST_F(BulkIbanTest, AnEarlierListGoesWithTheNextCleanRunButNotWithAStop) {
  ASSERT_TRUE(UpdateIBANDipendenti());
  ASSERT_EQ(ErrorFile().size(), 2);
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET ISPRID = 1000001 WHERE IACOMID = 1000001"));
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET SACOMNUMCC = '123757' WHERE IACOMID = 1000002"));
  // A stopped run changed nothing: the list still tells the truth.
  mevInstallUserAbort();
  StoppingWait wait;
  zqSetWait(&wait);
  EXPECT_THROW(UpdateIBANDipendenti(), EMevUserAbort);
  zqSetWait(nullptr);
  EXPECT_EQ(ErrorFile().size(), 2);
  EXPECT_FALSE(UpdateIBANDipendenti());
  EXPECT_FALSE(QFile::exists(IBANErrorFileName()));
}

} // namespace

} // namespace iban_test

// The bank registry as the office uses it: banks with their codes, branches
// under the bank, the seeded rows' guard, and trash and disable with their
// questions. Every change is written at once.
#include "AbiFBan.h"
#include "AbiMBan.h"
#include "AbiRBan.h"
#include "AbiUBan.h"
#include "AppTest.h"
#include "ZqDBCtrls.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"

#include "ZqDBGrid.h"
#include <QAction>
#include <QDate>
#include <QHeaderView>

namespace banche_test {

namespace {

class BancheTest : public AppDemoYearTest {
protected:
  void SetUp() override {
    AppDemoYearTest::SetUp();
    if (HasFatalFailure())
      return;
    window = std::make_unique<TfmBanche>();
    banks = DataModuleAbi->xqcBanche;
    branches = DataModuleAbi->xqcSportelli;
    ASSERT_TRUE(banks->Active());
  }
  void TearDown() override {
    window.reset();
    FreeDataModuleAbi();
    AppDemoYearTest::TearDown();
  }
  // Inserts a bank through the frame's source, as typed in the detail page.
  void NewBank(const QVariant &abi, const QString &name) {
    TZqDataSource *s = window->frBancheMaster->DataSource();
    s->Insert();
    s->SetValue(QStringLiteral("SBANABI"), abi);
    s->SetValue(QStringLiteral("SBANDESCS"), name);
    s->Post();
  }
  bool LocateBank(int id) { return banks->Locate(QStringLiteral("IBANID"), id); }
  std::unique_ptr<TfmBanche> window;
  TZqQueryCollection *banks = nullptr, *branches = nullptr;
};

TEST_F(BancheTest, AbiIsStoredWithFiveDigitsAndServerDate) {
  NewBank(QStringLiteral("123"), QStringLiteral("Banca di prova"));
  EXPECT_EQ(window->frBancheMaster->DataSource()->State(), TZqDataSource::dsBrowse);
  const int id = banks->FieldByName(QStringLiteral("IBANID"))->AsInteger();
  EXPECT_GE(id, 1000000);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT SBANABI FROM TBAN_BANCHE WHERE IBANID = %1").arg(id)).toString(),
            QStringLiteral("00123"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT DSTART FROM TBAN_BANCHE WHERE IBANID = %1").arg(id)).toDate(),
            QDate::currentDate());
  // Leaving the code field puts a typed code in form; an empty one stays empty.
  EXPECT_EQ(TfrAbiCodice::FormatCodice(QStringLiteral("42")), QStringLiteral("00042"));
  EXPECT_EQ(TfrAbiCodice::FormatCodice(QString()), QString());
}

TEST_F(BancheTest, RefusedValuesKeepTheRowInEditAndWriteNothing) {
  NewBank(QStringLiteral("777"), QStringLiteral("Banca dell'Appennino"));
  const int before = Scalar(QStringLiteral("SELECT COUNT(*) FROM TBAN_BANCHE")).toInt();
  struct Case {
    QVariant abi;
    QString name, message;
  };
  const Case cases[] = {
      {QString(), QStringLiteral("Nuova"), QStringLiteral("Attenzione!\r\nIl codice ABI immesso non è valido")},
      {QStringLiteral("12A"), QStringLiteral("Nuova"),
       QStringLiteral("Attenzione!\r\nIl codice ABI immesso non è valido")},
      {QStringLiteral("-12"), QStringLiteral("Nuova"),
       QStringLiteral("Attenzione!\r\nIl codice ABI immesso non è valido")},
      {QStringLiteral("00555"), QStringLiteral("  "), QStringLiteral("Attenzione!\r\nDescrizione obbligatoria")},
      // A code that a bank has already, however it is typed.
      {QStringLiteral("777"), QStringLiteral("Seconda"),
       QStringLiteral("Attenzione!\r\nIl codice ABI 00777 è già usato dalla banca \"Banca dell'Appennino\"")},
      {QStringLiteral("00777"), QStringLiteral("Seconda"),
       QStringLiteral("Attenzione!\r\nIl codice ABI 00777 è già usato dalla banca \"Banca dell'Appennino\"")},
  };
  for (const Case &c : cases) {
    TZqMessageScript script;
    script.Answer(IDOK);
    try {
      NewBank(c.abi, c.name);
    } catch (const EZqAbort &) {
    }
    EXPECT_EQ(script.Asked(), QStringList{c.message}) << c.abi.toString().toStdString();
    EXPECT_EQ(window->frBancheMaster->DataSource()->State(), TZqDataSource::dsInsert);
    window->frBancheMaster->DataSource()->Cancel();
  }
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TBAN_BANCHE")).toInt(), before);
}

TEST_F(BancheTest, SeededRowsKeepTheirCodeAndCannotBeTrashed) {
  TfrBanche *f = window->frBancheMaster;
  ASSERT_TRUE(LocateBank(2)); // seeded: Poste Italiane
  f->ApplyGuard();
  EXPECT_TRUE(f->edCodice->isReadOnly());
  EXPECT_FALSE(f->Action(QStringLiteral("acTrash"))->isEnabled());
  ASSERT_TRUE(LocateBank(1000001));
  f->ApplyGuard();
  EXPECT_FALSE(f->edCodice->isReadOnly());
  EXPECT_TRUE(f->Action(QStringLiteral("acTrash"))->isEnabled());
}

TEST_F(BancheTest, TrashAsksTwiceAndNoKeepsTheBank) {
  // The demo's Bologna bank has payroll records and branches.
  ASSERT_TRUE(LocateBank(1000000));
  TZqMessageScript script;
  script.Answer(IDYES).Answer(IDNO);
  EXPECT_FALSE(window->frBancheMaster->Trash());
  ASSERT_EQ(script.Asked().size(), 2);
  EXPECT_TRUE(
      script.Asked().at(0).startsWith(QStringLiteral("Attenzione!Esistono dati bancari associati a questa banca.")));
  EXPECT_TRUE(
      script.Asked().at(1).startsWith(QStringLiteral("Attenzione!Esistono sportelli associati a questa banca.")));
  EXPECT_TRUE(Scalar(QStringLiteral("SELECT DDELETE FROM TBAN_BANCHE WHERE IBANID = 1000000")).isNull());

  // Yes to both: the bank and its branches leave the lists; the payroll
  // records keep their coordinates.
  const QString ibans = QStringLiteral("SELECT LIST(SACOMIBAN || ISPRID, ',') FROM TACOM_COMPENSI");
  const QString before = Scalar(ibans).toString();
  script.Answer(IDYES).Answer(IDYES);
  ASSERT_TRUE(LocateBank(1000000));
  EXPECT_TRUE(window->frBancheMaster->Trash());
  EXPECT_FALSE(Scalar(QStringLiteral("SELECT DDELETE FROM TBAN_BANCHE WHERE IBANID = 1000000")).isNull());
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TSPR_SPORTELLICAB WHERE IBANID = 1000000 AND DDELETE IS NULL"))
                .toInt(),
            0);
  EXPECT_EQ(Scalar(ibans).toString(), before);
  EXPECT_FALSE(LocateBank(1000000));
}

TEST_F(BancheTest, DisableEndsTheBankAndItsBranches) {
  ASSERT_TRUE(LocateBank(1000001));
  TZqMessageScript script;
  script.Answer(IDYES).Answer(IDYES);
  EXPECT_TRUE(window->frBancheMaster->Disable());
  EXPECT_EQ(script.Asked().size(), 2);
  EXPECT_TRUE(script.Asked().at(0).contains(QStringLiteral("La storicizzazione comporterà")));
  EXPECT_FALSE(Scalar(QStringLiteral("SELECT DEND FROM TBAN_BANCHE WHERE IBANID = 1000001")).isNull());
  EXPECT_EQ(
      Scalar(QStringLiteral("SELECT COUNT(*) FROM TSPR_SPORTELLICAB WHERE IBANID = 1000001 AND DEND IS NULL")).toInt(),
      0);
}

TEST_F(BancheTest, BranchTakesTheBankTheServerDateAndNoPlaceForZero) {
  ASSERT_TRUE(LocateBank(1000001));
  ASSERT_TRUE(branches->Active());
  const int count = branches->RecordCount();
  TZqDataSource *s = window->frSportelliDetail->DataSource();
  s->Insert();
  s->SetValue(QStringLiteral("SSPRCAB"), QStringLiteral("77"));
  s->SetValue(QStringLiteral("SSPRDESCS"), QStringLiteral("Carpi"));
  s->SetValue(QStringLiteral("ISRPCID"), 0);
  s->Post();
  const int id = branches->FieldByName(QStringLiteral("ISPRID"))->AsInteger();
  EXPECT_EQ(branches->RecordCount(), count + 1);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT SSPRCAB || '|' || IBANID || '|' || COALESCE(ISRPCID, -1) || '|' || "
                                  "CAST(DSTART AS VARCHAR(10)) FROM TSPR_SPORTELLICAB WHERE ISPRID = %1")
                       .arg(id))
                .toString(),
            QStringLiteral("00077|1000001|-1|") + QDate::currentDate().toString(Qt::ISODate));
  // A branch used by payroll data asks before it goes.
  ASSERT_TRUE(LocateBank(1000000));
  ASSERT_TRUE(branches->Locate(QStringLiteral("ISPRID"), 1000000));
  TZqMessageScript script;
  script.Answer(IDNO);
  EXPECT_FALSE(window->frSportelliDetail->Trash());
  EXPECT_EQ(script.Asked().size(), 1);
  EXPECT_TRUE(script.Asked().first().startsWith(
      QStringLiteral("Attenzione!Esistono dati bancari associati a questo sportello.\r\nLa cancellazione")));
}

TEST_F(BancheTest, CategoryNeedsItsCode) {
  TfmCatBancarie cat;
  TZqQueryCollection *qc = DataModuleAbi->xqcCatBancarie;
  ASSERT_TRUE(qc->Active());
  qc->Insert();
  qc->FieldByName(QStringLiteral("SCBADESCL"))->SetAsString(QStringLiteral("Banche popolari"));
  TZqMessageScript script;
  script.Answer(IDOK);
  EXPECT_THROW(qc->Post(), EZqAbort);
  EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Attenzione!\r\nIl codice immesso non è valido")});
  qc->FieldByName(QStringLiteral("SCBADESCS"))->SetAsString(QStringLiteral("POP"));
  qc->Post();
  EXPECT_EQ(
      Scalar(QStringLiteral("SELECT COUNT(*) FROM TCBA_CATBANCARIE WHERE SCBADESCS = 'POP' AND ICBAID >= 1000000"))
          .toInt(),
      1);
}

} // namespace

namespace {

TEST_F(BancheTest, HeadersOrderTheList) {
  TfrBanche *f = window->frBancheMaster;
  const int column = f->Grid()->ColumnOfField(QStringLiteral("SBANDESCS"));
  ASSERT_GE(column, 0);
  emit f->Grid()->horizontalHeader()->sectionClicked(column);
  banks->First();
  QStringList names;
  for (; !banks->Eof(); banks->Next())
    names << banks->FieldByName(QStringLiteral("SBANDESCS"))->AsString();
  QStringList sorted = names;
  sorted.sort();
  EXPECT_EQ(names, sorted);
  EXPECT_GE(names.size(), 3);
}

} // namespace

// What the office types or pastes wrong in the bank's page, saved with OK: one
// message naming the field, the bank stays in edit, nothing written; quotes are
// text like any other.
TEST_F(BancheTest, BadInputTypedInThePageIsRefusedByItsField) {
  NewBank(QStringLiteral("777"), QStringLiteral("Banca dell'Appennino"));
  const QString count = QStringLiteral("SELECT COUNT(*) FROM TBAN_BANCHE");
  const int before = Scalar(count).toInt();
  TfrBanche *f = window->frBancheMaster;
  auto *abi = f->edCodice;
  auto *name = f->DetailPage()->findChildren<TZqDBEdit *>().at(1);
  ASSERT_EQ(name->DataField(), QStringLiteral("SBANDESCS"));
  const QString control = QStringLiteral("Il campo '%1' contiene caratteri non ammessi (caratteri di controllo): "
                                         "correggere il testo");
  const struct {
    TZqDBEdit *edit;
    QString typed, message;
  } cases[] = {
      {abi, QStringLiteral("1000000000000000"),
       QStringLiteral("Testo troppo lungo per il campo 'Abi': al massimo 5 caratteri")},
      {abi, QStringLiteral("777"),
       QStringLiteral("Attenzione!\r\nIl codice ABI 00777 è già usato dalla banca \"Banca dell'Appennino\"")},
      {name, QString(10000, QLatin1Char('B')),
       QStringLiteral("Testo troppo lungo per il campo 'Banca': al massimo 60 caratteri")},
      {name, QStringLiteral("Banca\r\ndel Po"), control.arg(QStringLiteral("Banca"))},
      {name, QStringLiteral("Banca\x1b[2J"), control.arg(QStringLiteral("Banca"))},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.message.toStdString());
    f->DataSource()->Insert();
    abi->TypeText(QStringLiteral("888"));
    name->TypeText(QStringLiteral("Cassa \"Rurale\" dell'Emilia"));
    c.edit->TypeText(c.typed);
    TZqMessageScript script;
    script.Answer(IDOK);
    f->Action(QStringLiteral("acPost"))->trigger();
    EXPECT_EQ(script.Asked(), QStringList{c.message});
    EXPECT_EQ(f->DataSource()->State(), TZqDataSource::dsInsert);
    EXPECT_EQ(Scalar(count).toInt(), before);
    f->DataSource()->Cancel();
  }
  // Corrected, the bank is written with its quotes.
  f->DataSource()->Insert();
  abi->TypeText(QStringLiteral("888"));
  name->TypeText(QStringLiteral("Cassa \"Rurale\" dell'Emilia"));
  TZqMessageScript script;
  f->Action(QStringLiteral("acPost"))->trigger();
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(Scalar(QStringLiteral("SELECT SBANDESCS FROM TBAN_BANCHE WHERE SBANABI = '00888'")).toString(),
            QStringLiteral("Cassa \"Rurale\" dell'Emilia"));
}

} // namespace banche_test

// "Voci e Progetti" on the demo school's 2025 expenses: a new item with its
// proposed code, and the checks of a post, those of an item used by models
// included.
#include "AppTest.h"
#include "OruFVproVoci.h"
#include "OruMVproDBQuery.h"
#include "OruUUtil.h"
#include "OruUVpro.h"
#include "TypeInto.h"
#include "ZqDBCtrls.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"

#include <QAction>
#include <QCheckBox>

namespace voci_test {

namespace {

class VociTest : public AppDemoYearTest {
protected:
  void SetUp() override {
    AppDemoYearTest::SetUp();
    if (HasFatalFailure())
      return;
    OruUUtil::AnnoEsercizio = 2025;
    OruUUtil::IstitutoCorrente = 1000000;
    OruUUtil::UsaDateIstituto = false;
    OruUUtil::DirittiUtente = 0xFFFF;
    OruFWFiltro::FlussoCorrente = 2;
    OruFWFiltro::TipoTotaleCorrente = 1;
  }
  void TearDown() override {
    window.reset();
    FreeVproDBQuery();
    AppDemoYearTest::TearDown();
  }
  void Open() {
    window = std::make_unique<TfmVoci>();
    ASSERT_TRUE(window->Ready());
    frame = window->frFVoci;
    source = frame->DataSource();
    ASSERT_TRUE(dmVproDBQuery->xqcVoci->Active());
  }
  // Posts the pending row; the messages asked.
  QStringList Post(int answer = IDOK) {
    TZqMessageScript script;
    script.Answer(answer).Answer(IDOK);
    try {
      source->Post();
    } catch (const EZqAbort &) {
    }
    return script.Asked();
  }
  std::unique_ptr<TfmVoci> window;
  TfrVociProgetti *frame = nullptr;
  TZqDataSource *source = nullptr;
};

TEST_F(VociTest, ANewItemTakesTheNextCodeOfItsAggregate) {
  Open();
  // Every budget item of the school is listed (the demo school's, of both kinds).
  EXPECT_EQ(dmVproDBQuery->xqcVoci->RecordCount(),
            Scalar(QStringLiteral("SELECT COUNT(*) FROM TVPRO_VOCIPROGETTI WHERE IDWGID = 1000000")).toInt());
  source->Insert();
  EXPECT_EQ(source->Value(QStringLiteral("DSTART")).toDate(), QDate(2025, 1, 1));
  source->SetValue(QStringLiteral("IAGGID"), 1000100);
  EXPECT_EQ(source->Value(QStringLiteral("SVPROCOD")).toString(), QStringLiteral("A03"));
  source->SetValue(QStringLiteral("SVPRODESCS"), QStringLiteral("Uscite didattiche"));
  EXPECT_EQ(Post(), QStringList{QStringLiteral("Attenzione!\r\nAlmeno un conto deve essere selezionato")});
  EXPECT_EQ(source->State(), TZqDataSource::dsInsert);
  frame->cbCompetenza->setChecked(true);
  frame->cbResidui->setChecked(true);
  EXPECT_TRUE(Post().isEmpty());
  EXPECT_EQ(Scalar(QStringLiteral("SELECT ICORID || '|' || IDWGID || '|' || COALESCE(ITCKID, -1) FROM "
                                  "TVPRO_VOCIPROGETTI WHERE SVPROCOD = 'A03'"))
                .toString(),
            QStringLiteral("3|1000000|-1"));
}

TEST_F(VociTest, RefusedPostsWriteNothing) {
  Open();
  struct Case {
    const char *name;
    QDate start, end;
    const char *code;
    QString message;
  };
  const Case cases[] = {
      {"code in use", QDate(2025, 1, 1), QDate(), "A01",
       QStringLiteral(
           "Attenzione!\r\nEsiste una voce o progetto con lo stesso codice.Cambiare codice o data di fine del "
           "progetto.")},
      {"before the year", QDate(2024, 12, 1), QDate(), "A09",
       QStringLiteral("Attenzione!\r\nLa data di avvio della voce non può essere accettata \r\nin quanto non rientra "
                      "nell'esercizio finanziario di inserimento \r\nData avvio minima: 01/01/2025")},
      {"after the year", QDate(2026, 1, 2), QDate(), "A09",
       QStringLiteral("Attenzione!\r\nLa data di avvio della voce non può essere accettata \r\nin quanto non rientra "
                      "nell'esercizio finanziario selezionato \r\nData avvio massima: 31/12/2025")},
      {"ends before it starts", QDate(2025, 6, 1), QDate(2025, 3, 1), "A09",
       QStringLiteral("Attenzione!\r\nLa data di fine deve essere maggiore o uguale alla data d'inizio")},
      {"no code", QDate(2025, 1, 1), QDate(), "  ", QStringLiteral("Attenzione!\r\nCampo obbligatorio \"Codice\"")},
  };
  const int before = Scalar(QStringLiteral("SELECT COUNT(*) FROM TVPRO_VOCIPROGETTI")).toInt();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    source->Insert();
    source->SetValue(QStringLiteral("IAGGID"), 1000100);
    source->SetValue(QStringLiteral("SVPROCOD"), QString::fromLatin1(c.code));
    source->SetValue(QStringLiteral("DSTART"), c.start);
    source->SetValue(QStringLiteral("DEND"), c.end.isValid() ? QVariant(c.end) : QVariant());
    frame->cbCompetenza->setChecked(true);
    EXPECT_EQ(Post(), QStringList{c.message});
    EXPECT_EQ(source->State(), TZqDataSource::dsInsert);
    source->Cancel();
  }
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TVPRO_VOCIPROGETTI")).toInt(), before);
}

TEST_F(VociTest, ADateThatIsNoDateIsRefusedWithTheFormatMessage) {
  Open();
  const QString formato = QStringLiteral("Attenzione!\r\nFormato data non valido. \r\nFormato corretto \"gg/mm/aaaa\"");
  const int before = Scalar(QStringLiteral("SELECT COUNT(*) FROM TVPRO_VOCIPROGETTI")).toInt();
  struct Case {
    const char *name;
    bool start;
    const char *text;
  };
  // 30 February does not exist; "13/13" has no month 13; letters are no date.
  const Case cases[] = {{"start 30 February", true, "30/02/2025"},
                        {"start month 13", true, "13/13/2025"},
                        {"end in letters", false, "fine anno"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    source->Insert();
    source->SetValue(QStringLiteral("IAGGID"), 1000100);
    source->SetValue(QStringLiteral("SVPROCOD"), QStringLiteral("A09"));
    frame->cbCompetenza->setChecked(true);
    TZqDBDateEdit *edit = c.start ? frame->edInizio : frame->edFine;
    edit->TypeText(QString::fromLatin1(c.text));
    EXPECT_EQ(Post(), QStringList{formato});
    EXPECT_EQ(source->State(), TZqDataSource::dsInsert);
    source->Cancel();
  }
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TVPRO_VOCIPROGETTI")).toInt(), before);
  // A real date typed in the same field posts.
  source->Insert();
  source->SetValue(QStringLiteral("IAGGID"), 1000100);
  source->SetValue(QStringLiteral("SVPROCOD"), QStringLiteral("A09"));
  frame->cbCompetenza->setChecked(true);
  frame->edInizio->TypeText(QStringLiteral("28/02/2025"));
  EXPECT_TRUE(Post().isEmpty());
  EXPECT_EQ(Scalar(QStringLiteral("SELECT DSTART FROM TVPRO_VOCIPROGETTI WHERE SVPROCOD = 'A09'")).toDate(),
            QDate(2025, 2, 28));
}

// A code longer than five characters, typed or pasted, is refused by the
// field's caption with the item still in insert; before, its first five
// characters were posted as the code.
TEST_F(VociTest, ACodeTooLongIsRefusedNotCut) {
  Open();
  const int before = Scalar(QStringLiteral("SELECT COUNT(*) FROM TVPRO_VOCIPROGETTI")).toInt();
  const struct {
    QString text;
    bool pasted;
  } cases[] = {{QStringLiteral("A00099"), false}, {QStringLiteral("A0009999999"), true}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    source->Insert();
    source->SetValue(QStringLiteral("IAGGID"), 1000100);
    frame->cbCompetenza->setChecked(true);
    if (c.pasted)
      paveno::test::PasteInto(*frame->edCodice, c.text);
    else
      paveno::test::TypeInto(*frame->edCodice, c.text);
    TZqMessageScript script;
    script.Answer(IDOK);
    frame->Action(QStringLiteral("acPost"))->trigger();
    EXPECT_EQ(script.Asked(),
              QStringList{QStringLiteral("Testo troppo lungo per il campo 'Codice': al massimo 5 caratteri")});
    EXPECT_EQ(source->State(), TZqDataSource::dsInsert);
    source->Cancel();
  }
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TVPRO_VOCIPROGETTI")).toInt(), before);
}

TEST_F(VociTest, AnItemUsedByModelsKeepsItsStartAndKindAndAsks) {
  Exec(QStringLiteral("INSERT INTO TMPR_MODPROGETTI (IMPRID, IVPROID, IDWGID, IMPRESERCIZIOFIN) VALUES (1500000, "
                      "1000102, 1000000, 2025)"));
  Open();
  ASSERT_TRUE(dmVproDBQuery->xqcVoci->Locate(QStringLiteral("IVPROID"), 1000102));
  source->Edit();
  source->SetValue(QStringLiteral("DSTART"), QDate(2025, 2, 1));
  EXPECT_EQ(Post(), QStringList{QStringLiteral("Attenzione!\r\nLa data di avvio della voce o progetto non può essere "
                                               "posticipata perchè esistono uno o più modelli che fanno riferimento ad "
                                               "essa")});
  source->Cancel();
  // From competence to residuals: refused; to both: asked and saved, with the sub-items' dates.
  source->Edit();
  frame->cbCompetenza->setChecked(false);
  frame->cbResidui->setChecked(true);
  EXPECT_TRUE(Post().value(0).startsWith(QStringLiteral("Attenzione!\r\nL'elemento selezionato non può passare")));
  frame->cbCompetenza->setChecked(true);
  const QStringList asked = Post(IDYES);
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked.first().startsWith(QStringLiteral("Attenzione!\r\nAggiornando l'elemento selezionato")));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT ICORID FROM TVPRO_VOCIPROGETTI WHERE IVPROID = 1000102")).toInt(), 3);
}

TEST_F(VociTest, WithoutWriteRightsNothingCanBeInserted) {
  OruUUtil::DirittiUtente = 0x1C0;
  TZqMessageScript script;
  script.Answer(IDOK);
  Open();
  EXPECT_EQ(script.Asked(),
            QStringList{QStringLiteral("Attenzione!\r\nL'utente non ha i diritti di scrittura e modifica.")});
  EXPECT_FALSE(frame->Action(QStringLiteral("acInsert"))->isEnabled());
  frame->Action(QStringLiteral("acInsert"))->trigger();
  EXPECT_EQ(source->State(), TZqDataSource::dsBrowse);
}

} // namespace

namespace {

TEST_F(VociTest, SubItemsTakeTheNextCodeAndTheItemsKind) {
  Open();
  ASSERT_TRUE(dmVproDBQuery->xqcVoci->Locate(QStringLiteral("IVPROID"), 1000100)); // A01, both kinds
  TfrSottoVoci *sub = window->frFSottoVoci;
  TZqDataSource *s = sub->DataSource();
  ASSERT_TRUE(dmVproDBQuery->xqcSottoVoci->Active());
  EXPECT_EQ(dmVproDBQuery->xqcSottoVoci->RecordCount(), 2);
  EXPECT_TRUE(sub->cbCompetenza->isEnabled());
  s->Insert();
  EXPECT_EQ(s->Value(QStringLiteral("SSVODESCS")).toString(), QStringLiteral("00003"));
  // The item's boxes wait while a sub-item is being written.
  EXPECT_FALSE(frame->cbCompetenza->isEnabled());
  sub->cbCompetenza->setChecked(false);
  sub->cbResidui->setChecked(true);
  s->SetValue(QStringLiteral("SSVODESCL"), QStringLiteral("Toner"));
  TZqMessageScript script;
  s->Post();
  EXPECT_TRUE(script.Asked().isEmpty());
  EXPECT_TRUE(frame->cbCompetenza->isEnabled());
  EXPECT_EQ(Scalar(QStringLiteral("SELECT ICORID || '|' || IDWGID || '|' || CAST(DSTART AS VARCHAR(10)) FROM "
                                  "TSVO_SOTTOVOCI WHERE IVPROID = 1000100 AND SSVODESCS = '00003'"))
                .toString(),
            QStringLiteral("2|1000000|2025-01-01"));
  // Under an item of one kind the boxes show its kind and cannot change.
  ASSERT_TRUE(dmVproDBQuery->xqcVoci->Locate(QStringLiteral("IVPROID"), 1000101)); // A02, competence
  EXPECT_FALSE(sub->cbCompetenza->isEnabled());
  EXPECT_TRUE(sub->cbCompetenza->isChecked());
  EXPECT_FALSE(sub->cbResidui->isChecked());
}

} // namespace

} // namespace voci_test

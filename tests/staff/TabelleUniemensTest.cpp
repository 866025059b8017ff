// The INPS reporting program's lookup files as the build delivers them, found
// by the payroll record pages on a fresh installation: the INPS coverage and
// the ex-ENPALS category chosen from them, the framing of the professional
// page chosen with its "..." or F8, and a file missing or without codes named
// with nothing written.
#include "AppTest.h"
#include "MevCExcept.h"
#include "MevFCdsSearch.h"
#include "ZqDataSet.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "ZunTest.h"
#include "zunRAnaFisc.h"
#include "zunRScheda.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace tabelle_uniemens_test {

using namespace paveno::test;

namespace {

const char *const kCartella = "/usr/uniemens/res/Tabelle";

class TabelleUniemensTest : public AppDemoYearTest {
protected:
  void TearDown() override {
    m_frame.reset();
    AppDemoYearTest::TearDown();
  }
  // The files the build delivered, laid beside the program as an installation
  // lays them.
  void Installa() {
    const QDir from(QStringLiteral(PAVENO_BINARY_DIR) + QLatin1String(kCartella));
    const QString to = Root() + QLatin1String(kCartella);
    QDir().mkpath(to);
    const QStringList files = from.entryList(QDir::Files);
    ASSERT_EQ(files.size(), 7) << qPrintable(from.path());
    for (const QString &f : files)
      ASSERT_TRUE(QFile::copy(from.filePath(f), to + QLatin1Char('/') + f)) << qPrintable(f);
  }
  void Apri(TfrZunScheda *f) {
    m_frame.reset(f);
    m_frame->OpenMain(QStringLiteral("IACOMID"), 1000000, true);
    ds = m_frame->MainDataSet();
  }
  QVariant Db(const char *field) {
    return Scalar(QStringLiteral("SELECT %1 FROM TACOM_COMPENSI WHERE IACOMID = 1000000").arg(QLatin1String(field)));
  }
  // The next search window chooses the row whose `field` holds `code`, or is
  // left without a choice when `code` is empty.
  static void Scegli(const char *field, const QString &code) {
    OnModal([field = QString::fromLatin1(field), code](QWidget *m) {
      auto *search = qobject_cast<TfmMevRicerca *>(m);
      if (!search) {
        ADD_FAILURE() << "not the search window: " << qPrintable(m->metaObject()->className());
        m->close();
        return;
      }
      if (code.isEmpty()) {
        search->reject();
        return;
      }
      // A code not found leaves the window, so that the test goes on to fail.
      if (!search->Rows()->Locate(field, code)) {
        ADD_FAILURE() << "not in the file: " << qPrintable(code);
        search->reject();
        return;
      }
      search->accept();
    });
  }
  std::unique_ptr<TfrZunScheda> m_frame;
  TZqQueryCollection *ds = nullptr;
};

// Each delivered file has the columns its page reads; the ones whose codes
// could be established carry them.
TEST_F(TabelleUniemensTest, TheDeliveredFilesHaveTheColumnsThePagesRead) {
  Installa();
  struct Case {
    const char *file;
    QStringList columns;
    const char *code, *description;
  } cases[] = {
      {"TINQ_INQUADRAMENTO.CDS", {"CONTRATTO", "CODQUALIFICA", "DESCRIZIONE"}, nullptr, nullptr},
      {"TALT_ALTREASS.CDS", {"CODICE", "DESCRIZIONE"}, "002", "TITOLARI DI PENSIONE DIRETTA"},
      {"TENPA_TIPO_ALIQUOTE_ENPALS.CDS", {"CODICE", "DESCRIZIONE"}, "2", "Ballerini e tersicorei"},
      {"TENTL_TIPO_LAVORATORE_ENPALS.cds", {"CODICE", "DESCRIZIONE"}, nullptr, nullptr},
      {"TENTR_TIPO_RAPPORTO_ENPALS.cds", {"CODICE", "DESCRIZIONE"}, nullptr, nullptr},
      {"TENCQ_CODICE_QUALIFICA_ENPALS.cds", {"CODICE", "DESCRIZIONE"}, nullptr, nullptr},
      {"TENCC_CODICE_CONTRATTO_ENPALS.cds", {"CODICE", "DESCRIZIONE"}, nullptr, nullptr},
  };
  for (const Case &c : cases) {
    const QString file = zunAnaFisc::FileTabellaUniemens(QString::fromLatin1(c.file));
    ASSERT_TRUE(QFile::exists(file)) << c.file;
    TZqClientDataSet rows;
    rows.LoadFromFile(file);
    for (const QString &col : c.columns)
      EXPECT_NE(rows.FindField(col), nullptr) << c.file << " " << qPrintable(col);
    if (c.code) {
      ASSERT_TRUE(rows.Locate(QStringLiteral("CODICE"), QString::fromLatin1(c.code))) << c.file;
      EXPECT_EQ(rows.FieldByName(QStringLiteral("DESCRIZIONE"))->AsString(), QString::fromUtf8(c.description));
    }
  }
}

// "%" beside "Aliquota INPS": the coverage of a collaborator with a direct
// pension (code 002) gives the 2025 Gestione Separata rate of those already
// insured, 24 %, and both are saved.
TEST_F(TabelleUniemensTest, TheInpsCoverageIsChosenFromTheDeliveredFile) {
  Installa();
  Apri(zunPagine::CreaFiscali());
  auto *bu = m_frame->findChild<QPushButton *>(QStringLiteral("buCoperturaINPS"));
  ASSERT_NE(bu, nullptr);
  Scegli("CODICE", QStringLiteral("002"));
  bu->click();
  EXPECT_EQ(ds->FieldByName(QStringLiteral("IACOMCOPASS"))->AsInteger(), 2);
  EXPECT_NEAR(ds->FieldByName(QStringLiteral("FACOMINPS"))->AsFloat(), 24, 1e-9);
  TZqMessageScript script;
  m_frame->MainSource()->Post();
  EXPECT_EQ(Db("IACOMCOPASS").toInt(), 2);
  EXPECT_NEAR(Db("FACOMINPS").toDouble(), 24, 1e-9);
}

// "..." beside "Tipologia ex ENPALS": the dancers' category is written with
// its description beside it, and read back as stored.
TEST_F(TabelleUniemensTest, TheExEnpalsCategoryIsChosenFromTheDeliveredFile) {
  Installa();
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET ITNOID = 14, FACOMINPS = 0 WHERE IACOMID = 1000000"));
  Apri(zunPagine::CreaFiscali());
  auto *bu = m_frame->findChild<QPushButton *>(QStringLiteral("buCategoriaEnpals"));
  auto *desc = m_frame->findChild<QLineEdit *>(QStringLiteral("edDescEnpals"));
  ASSERT_NE(bu, nullptr);
  ASSERT_NE(desc, nullptr);
  Scegli("CODICE", QStringLiteral("2"));
  bu->click();
  EXPECT_EQ(ds->FieldByName(QStringLiteral("IACOMSOGGENPALS"))->AsInteger(), 2);
  EXPECT_EQ(desc->text(), QStringLiteral("Ballerini e tersicorei"));
  TZqMessageScript script;
  m_frame->MainSource()->Post();
  EXPECT_EQ(Db("IACOMSOGGENPALS").toInt(), 2);
  Apri(zunPagine::CreaFiscali());
  desc = m_frame->findChild<QLineEdit *>(QStringLiteral("edDescEnpals"));
  EXPECT_EQ(desc->text(), QStringLiteral("Ballerini e tersicorei"));
}

// The framing's "..." sits beside its field; the chosen row gives the
// contract code followed by the qualification code, F8 in the field opens the
// same search, and leaving it without a choice changes nothing.
TEST_F(TabelleUniemensTest, TheFramingIsChosenWithItsButtonOrF8) {
  {
    TZqClientDataSet rows;
    for (const char *f : {"CONTRATTO", "CODQUALIFICA", "DESCRIZIONE"})
      rows.AddFieldDef(QString::fromLatin1(f), TZqFieldType::String, 60);
    rows.CreateDataSet();
    for (const QStringList &r :
         {QStringList{QStringLiteral("PROVA"), QStringLiteral("000001"), QStringLiteral("Uno")},
          QStringList{QStringLiteral("PROVB"), QStringLiteral("000002"), QStringLiteral("Due")}}) {
      rows.Append();
      for (int i = 0; i < 3; ++i)
        rows.Fields(i)->SetAsString(r.at(i));
      rows.Post();
    }
    const QString file = zunAnaFisc::FileTabellaUniemens(QStringLiteral("TINQ_INQUADRAMENTO.CDS"));
    QDir().mkpath(QFileInfo(file).absolutePath());
    rows.SaveToFile(file);
  }
  Apri(zunPagine::CreaProfessionali());
  QWidget *edit = m_frame->Control(QStringLiteral("SACOMINQUADRAMENTO"));
  auto *bu = m_frame->findChild<QPushButton *>(QStringLiteral("buInquadramento"));
  ASSERT_NE(edit, nullptr);
  ASSERT_NE(bu, nullptr);
  EXPECT_EQ(bu->parentWidget(), edit->parentWidget());
  TZqField *field = ds->FieldByName(QStringLiteral("SACOMINQUADRAMENTO"));
  const QString before = field->AsString();

  Scegli("CONTRATTO", QString());
  QKeyEvent f8(QEvent::KeyPress, Qt::Key_F8, Qt::NoModifier);
  QApplication::sendEvent(edit, &f8);
  EXPECT_EQ(field->AsString(), before);
  EXPECT_EQ(ds->State(), TZqDataSetState::Browse);

  Scegli("CONTRATTO", QStringLiteral("PROVB"));
  bu->click();
  EXPECT_EQ(ds->State(), TZqDataSetState::Edit);
  EXPECT_EQ(field->AsString(), QStringLiteral("PROVB000002"));
  TZqMessageScript script;
  m_frame->MainSource()->Post();
  EXPECT_EQ(Db("SACOMINQUADRAMENTO").toString(), QStringLiteral("PROVB000002"));
}

// A file that is not there, or that holds no codes, is named; the page stays
// as it was.
TEST_F(TabelleUniemensTest, AMissingOrEmptyFileIsNamedAndNothingIsWritten) {
  struct Case {
    bool installed;
    const char *message;
  } cases[] = {{false, "Tabella di ricerca non trovata"}, {true, "non contiene codici"}};
  for (const Case &c : cases) {
    if (c.installed)
      Installa();
    Apri(zunPagine::CreaProfessionali());
    const QString before = ds->FieldByName(QStringLiteral("SACOMINQUADRAMENTO"))->AsString();
    QString message;
    try {
      zunAnaFisc::ScegliInquadramento(*m_frame);
    } catch (const EMevWarning &e) {
      message = e.message();
    }
    EXPECT_TRUE(message.contains(QString::fromLatin1(c.message))) << qPrintable(message);
    EXPECT_TRUE(message.contains(QStringLiteral("TINQ_INQUADRAMENTO.CDS"))) << qPrintable(message);
    EXPECT_EQ(ds->State(), TZqDataSetState::Browse);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("SACOMINQUADRAMENTO"))->AsString(), before);
  }
  EXPECT_EQ(Db("SACOMINQUADRAMENTO").toString(), ds->FieldByName(QStringLiteral("SACOMINQUADRAMENTO"))->AsString());
}

} // namespace

} // namespace tabelle_uniemens_test

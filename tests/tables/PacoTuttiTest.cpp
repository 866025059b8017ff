// "Impostazioni generali" as the office uses it: a year without its row, the
// accounting link cleared, the F24 action, the pickers of the sibling programs.
#include "MevFCdsSearch.h"
#include "TypeInto.h"
#include "ZqAttItem.h"
#include "ZqDBCtrls.h"
#include "ZqDBLookupEdit.h"
#include "ZqDataSet.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "ZunTest.h"
#include "zunFInailLULPar.h"
#include "zunFPacoTutti.h"
#include "zunMLulInail.h"
#include "zunRPacoTutti.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace paco_tutti_test {

namespace {

void Tasto(QWidget *w, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

class PacoTuttiTest : public ZunStartedTest {
protected:
  TfmZunPacoTutti *Apri() {
    Item(QStringLiteral("xafPaco"))->Choose();
    auto *form = qobject_cast<TZqAttForm *>(Item(QStringLiteral("xafPaco")));
    return form ? qobject_cast<TfmZunPacoTutti *>(form->FindOpenForm()) : nullptr;
  }
  void Picker(const QString &program, const QString &file, const QStringList &codes) {
    const QString dir = Root() + QStringLiteral("/usr/%1/res/Tabelle").arg(program);
    QDir().mkpath(dir);
    TZqClientDataSet ds;
    ds.AddFieldDef(QStringLiteral("CODICE"), TZqFieldType::String, 10);
    ds.AddFieldDef(QStringLiteral("DESCRIZIONE"), TZqFieldType::String, 60);
    ds.CreateDataSet();
    for (const QString &c : codes) {
      ds.Append();
      ds.Fields(0)->SetAsString(c);
      ds.Fields(1)->SetAsString(QStringLiteral("Sede ") + c);
      ds.Post();
    }
    ds.SaveToFile(dir + QLatin1Char('/') + file);
  }
};

} // namespace

TEST_F(PacoTuttiTest, YearWithoutItsRowStartsOne) {
  Exec(QStringLiteral("DELETE FROM TPACO_PARCOMPENSI WHERE IANFID = 56"));
  // Without the register's parameter row the register is off.
  Exec(QStringLiteral("DELETE FROM TLUP_PARAMLUL"));
  TZqMessageScript script;
  TfmZunPacoTutti *w = Apri();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Frame()->MainDataSet()->State(), TZqDataSetState::Insert);
  EXPECT_FALSE(w->Frame()->LulButton()->isVisible());
}

// Cleared and saved, the link is NULL; the F24 "?" follows its box.
TEST_F(PacoTuttiTest, LinkClearedIsStoredAsNullAndF24Action) {
  TZqMessageScript script;
  TfmZunPacoTutti *w = Apri();
  ASSERT_NE(w, nullptr);
  TfrZunPacoTutti *f = w->Frame();
  ASSERT_EQ(f->MainDataSet()->FieldByName(QStringLiteral("IDWGANFID"))->AsInteger(), 1000000);
  EXPECT_TRUE(f->AzioneF24()->isVisible());
  // Typing is dropped; Delete clears.
  Tasto(f->Collegamento()->Edit(), Qt::Key_5);
  EXPECT_EQ(f->MainDataSet()->FieldByName(QStringLiteral("IDWGANFID"))->AsInteger(), 1000000);
  Tasto(f->Collegamento()->Edit(), Qt::Key_Delete);
  EXPECT_EQ(f->MainDataSet()->FieldByName(QStringLiteral("IDWGANFID"))->AsInteger(), -1);
  f->Check(QStringLiteral("IPACOF24EP"))->click();
  EXPECT_FALSE(f->AzioneF24()->isVisible());
  f->DataSource()->Post();
  EXPECT_TRUE(Scalar(QStringLiteral("SELECT IDWGANFID FROM TPACO_PARCOMPENSI WHERE IANFID = 56")).isNull());
  EXPECT_EQ(Scalar(QStringLiteral("SELECT IPACOF24EP FROM TPACO_PARCOMPENSI WHERE IANFID = 56")).toInt(), 0);
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
}

// A code longer than its field, typed or pasted, is refused by the caption
// beside it when the settings are saved, and nothing is written; before, its
// first characters were saved as the code without a word.
TEST_F(PacoTuttiTest, ACodeTooLongIsRefusedNotCut) {
  TfmZunPacoTutti *w = Apri();
  ASSERT_NE(w, nullptr);
  TfrZunPacoTutti *f = w->Frame();
  const QString stored = QStringLiteral("SELECT COALESCE(SPACOSEDEINPS, '-') || '|' || COALESCE(SPACOCODATECO, '-') "
                                        "FROM TPACO_PARCOMPENSI WHERE IANFID = 56");
  const QString before = Scalar(stored).toString();
  const QString tooLong = QStringLiteral("Testo troppo lungo per il campo '%1': al massimo %2 caratteri");
  const struct {
    const char *field;
    QString text;
    bool pasted;
    QString message;
  } cases[] = {
      {"SPACOSEDEINPS", QStringLiteral("13011"), false, tooLong.arg(QStringLiteral("Sede INPS")).arg(4)},
      {"SPACOCODATECO", QString(61, QLatin1Char('8')), true, tooLong.arg(QStringLiteral("Codice Ateco")).arg(60)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.field);
    TZqDBEdit *edit = f->Edit(QString::fromLatin1(c.field));
    ASSERT_NE(edit, nullptr);
    if (c.pasted)
      paveno::test::PasteInto(*edit, c.text);
    else
      paveno::test::TypeInto(*edit, c.text);
    EXPECT_EQ(edit->text(), c.text);
    QString refused;
    try {
      f->DataSource()->Post();
    } catch (const EZqException &e) {
      refused = e.message();
    }
    EXPECT_EQ(refused, c.message);
    EXPECT_EQ(Scalar(stored).toString(), before);
    f->DataSource()->Cancel();
  }
}

// F8 in "Sede INPS" opens the INPS offices of "yem" and fills the field; a
// missing picker file is told and nothing changes.
TEST_F(PacoTuttiTest, PickersOfTheSiblingPrograms) {
  TZqMessageScript script;
  TfmZunPacoTutti *w = Apri();
  ASSERT_NE(w, nullptr);
  TfrZunPacoTutti *f = w->Frame();
  EXPECT_ANY_THROW(f->Scegli(QStringLiteral("SPACOCODATECO")));
  EXPECT_EQ(f->MainDataSet()->State(), TZqDataSetState::Browse);

  Picker(QStringLiteral("yem"), QStringLiteral("TSIN4_SEDINPS4.CDS"), {QStringLiteral("1301"), QStringLiteral("5100")});
  paveno::test::OnModal([](QWidget *m) {
    auto *search = qobject_cast<TfmMevRicerca *>(m);
    ASSERT_NE(search, nullptr);
    search->Rows()->Last();
    search->accept();
  });
  TZqDBEdit *sede = f->Edit(QStringLiteral("SPACOSEDEINPS"));
  sede->setFocus();
  Tasto(sede, Qt::Key_F8);
  EXPECT_EQ(f->MainDataSet()->FieldByName(QStringLiteral("SPACOSEDEINPS"))->AsString(), QStringLiteral("5100"));
  EXPECT_EQ(sede->text(), QStringLiteral("5100"));
  f->DataSource()->Post();
  EXPECT_EQ(Scalar(QStringLiteral("SELECT SPACOSEDEINPS FROM TPACO_PARCOMPENSI WHERE IANFID = 56")).toString(),
            QStringLiteral("5100"));
}

// The INPS offices delivered beside the program: the 174 offices of the 1998
// list, the demo school's own (Bologna, 1300) among them; choosing Imola puts
// its code in "Sede INPS".
TEST_F(PacoTuttiTest, TheDeliveredInpsOfficesFillSedeInps) {
  const QString dir = Root() + QStringLiteral("/usr/yem/res/Tabelle");
  QDir().mkpath(dir);
  ASSERT_TRUE(QFile::copy(QStringLiteral(PAVENO_BINARY_DIR "/usr/yem/res/Tabelle/TSIN4_SEDINPS4.CDS"),
                          dir + QStringLiteral("/TSIN4_SEDINPS4.CDS")));
  TZqMessageScript script;
  TfmZunPacoTutti *w = Apri();
  ASSERT_NE(w, nullptr);
  TfrZunPacoTutti *f = w->Frame();
  EXPECT_EQ(f->MainDataSet()->FieldByName(QStringLiteral("SPACOSEDEINPS"))->AsString(), QStringLiteral("1300"));
  int righe = 0;
  QString bologna;
  paveno::test::OnModal([&](QWidget *m) {
    auto *search = qobject_cast<TfmMevRicerca *>(m);
    ASSERT_NE(search, nullptr);
    TZqClientDataSet *rows = search->Rows();
    righe = rows->RecordCount();
    if (rows->Locate(QStringLiteral("CODICE"), QStringLiteral("1300")))
      bologna = rows->FieldByName(QStringLiteral("DESCRIZIONE"))->AsString();
    ASSERT_TRUE(rows->Locate(QStringLiteral("DESCRIZIONE"), QStringLiteral("Imola")));
    search->accept();
  });
  TZqDBEdit *sede = f->Edit(QStringLiteral("SPACOSEDEINPS"));
  sede->setFocus();
  Tasto(sede, Qt::Key_F8);
  EXPECT_EQ(righe, 174);
  EXPECT_EQ(bologna, QStringLiteral("Bologna"));
  EXPECT_EQ(f->MainDataSet()->FieldByName(QStringLiteral("SPACOSEDEINPS"))->AsString(), QStringLiteral("1301"));
}

// With the register enabled, "Libro Unico Lavoro" opens the authorisation on
// its row: "Annulla" keeps what was stored, "OK" writes the typed values; the
// register's module is freed after either.
TEST_F(PacoTuttiTest, EmploymentRegisterAuthorisation) {
  auto stored = [] {
    return Scalar(QStringLiteral("SELECT SLUPAUTORIZZA || '|' || DLUPAUTORIZZA || '|' || SLUPSEDE FROM TLUP_PARAMLUL "
                                 "WHERE ILUPID = 1900001"))
        .toString();
  };
  Exec(QStringLiteral("DELETE FROM TLUP_PARAMLUL"));
  Exec(QStringLiteral("INSERT INTO TLUP_PARAMLUL (ILUPID, SLUPAUTORIZZA, DLUPAUTORIZZA, SLUPSEDE) VALUES (1900001, "
                      "'12345/B', '2020-05-04', '41100')"));
  TZqMessageScript script;
  TfmZunPacoTutti *w = Apri();
  ASSERT_NE(w, nullptr);
  QPushButton *lul = w->Frame()->LulButton();
  ASSERT_TRUE(lul->isVisible());
  EXPECT_EQ(dmZunLulInail, nullptr);

  int shown = 0;
  paveno::test::OnModal([&](QWidget *m) {
    auto *dlg = qobject_cast<TfmInailLULPar *>(m);
    ASSERT_NE(dlg, nullptr);
    ++shown;
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Autorizzazione Libro Unico del Lavoro"));
    EXPECT_EQ(dlg->Autorizzazione()->text(), QStringLiteral("12345/B"));
    EXPECT_EQ(dlg->Data()->text(), QStringLiteral("04/05/2020"));
    EXPECT_EQ(dlg->Sede()->text(), QStringLiteral("41100"));
    dlg->Autorizzazione()->TypeText(QStringLiteral("999"));
    dlg->AnnullaButton()->click();
  });
  lul->click();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(stored(), QStringLiteral("12345/B|2020-05-04|41100"));
  EXPECT_EQ(dmZunLulInail, nullptr);

  paveno::test::OnModal([&](QWidget *m) {
    auto *dlg = qobject_cast<TfmInailLULPar *>(m);
    ASSERT_NE(dlg, nullptr);
    ++shown;
    // The cancelled text is gone: the row is read again.
    EXPECT_EQ(dlg->Autorizzazione()->text(), QStringLiteral("12345/B"));
    dlg->Autorizzazione()->TypeText(QStringLiteral("777/C"));
    dlg->Data()->TypeText(QStringLiteral("15/01/2025"));
    dlg->Sede()->TypeText(QStringLiteral("37100"));
    dlg->OkButton()->click();
  });
  lul->click();
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(stored(), QStringLiteral("777/C|2025-01-15|37100"));
  EXPECT_EQ(dmZunLulInail, nullptr);
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
}

// The line under "Considera solo i compensi con la stessa posizione giuridica"
// reads in the check box's colour only while the check box has the focus.
TEST_F(PacoTuttiTest, ExplanationTakesTheCheckBoxColourWhileItHasTheFocus) {
  TZqMessageScript script;
  TfmZunPacoTutti *w = Apri();
  ASSERT_NE(w, nullptr);
  TfrZunPacoTutti *f = w->Frame();
  QWidget *check = f->Check(QStringLiteral("IPACO13TNO"));
  QWidget *altro = f->Edit(QStringLiteral("SPACOREFTFR"));
  QLabel *riga = f->Spiegazione13TNO();
  ASSERT_TRUE(check && altro && riga);
  const QColor attivo = check->palette().color(check->foregroundRole());
  const QColor spento = TfrZunPacoTutti::ColoreSpiegazione(riga);
  ASSERT_NE(attivo, spento);
  auto colore = [&] { return riga->palette().color(QPalette::WindowText); };
  w->activateWindow();
  EXPECT_EQ(colore(), spento);
  check->setFocus();
  QCoreApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), check);
  EXPECT_EQ(colore(), attivo);
  altro->setFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(colore(), spento);
}

} // namespace paco_tutti_test

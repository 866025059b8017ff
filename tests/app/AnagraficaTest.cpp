// "Dati Anagrafici": the people registry window opened by its command, one
// window only; the people of the office's category found by the filter; a
// person added with a birth place from the places search, changed, refused
// when the data are unsound, and the rows of the person written at once.
#include "TypeInto.h"
#include "ZqAnagrafica.h"
#include "ZqCodiceFiscale.h"
#include "ZqDBCtrls.h"
#include "ZqDBGrid.h"
#include "ZqDataSetModel.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqFAnaFilter.h"
#include "ZqFAnagrafica.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqSearch.h"
#include "ZunTest.h"
#include "ZunUUtil.h"
#include "zunFMain.h"
#include "zunMAttivazioni.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>

namespace {

class AnagraficaTest : public ZunStartedTest {
protected:
  void SetUp() override {
    ZunStartedTest::SetUp();
    if (HasFatalFailure())
      return;
    Item(QStringLiteral("xafAnagrafPersonale"))->Choose();
    window = qobject_cast<TfmZqAnagrafica *>(dmzunAttivazioni->FindFormByCaption(QStringLiteral("Dati Anagrafici")));
    ASSERT_NE(window, nullptr);
    people = window->Dati()->Persone();
    ASSERT_TRUE(people->Active());
  }
  static QString Sql1(const QString &sql) {
    TZqQuery q;
    q.SetSQL(sql);
    q.Exec();
    return q.Next() ? q.Value(0).toString() : QString();
  }
  // Types a new person's data as the user does.
  void Type(const QString &cognome, const QString &nome, const QString &nascita, const QString &cf) {
    window->EditCognome()->TypeText(cognome);
    window->EditNome()->TypeText(nome);
    window->EditNascita()->TypeText(nascita);
    window->EditCodFiscale()->TypeText(cf);
  }
  QString SalvaRifiutato() {
    try {
      window->Salva();
    } catch (const EZqWarning &e) {
      return e.message();
    }
    return QString();
  }
  QString Field(const char *name) { return people->FieldByName(QString::fromLatin1(name))->AsString(); }
  // The person leaves the staff list: the registry still knows them.
  static void EndStaffLink(int person) {
    TZqQuery q;
    q.SetSQL(QStringLiteral("UPDATE TANACAG SET DDELETE = '2025-01-01' WHERE IANAID = :A AND ICAGID = 3"));
    q.SetParam(QStringLiteral("A"), person);
    q.Exec();
  }

  // A click of the user on a row of the list, as the mouse gives it.
  void ClickRow(int row) {
    TZqDBGrid *grid = window->Griglia();
    const QPoint pos = grid->visualRect(grid->model()->index(row, 1)).center();
    const QPoint global = grid->viewport()->mapToGlobal(pos);
    QMouseEvent press(QEvent::MouseButtonPress, pos, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, pos, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &release);
    QApplication::processEvents();
  }
  // The rows the list shows as chosen, and the one with the focus frame.
  QList<int> Highlighted() {
    QList<int> rows;
    for (const QModelIndex &i : window->Griglia()->selectionModel()->selectedRows())
      rows << i.row();
    rows << window->Griglia()->currentIndex().row();
    return rows;
  }

  TfmZqAnagrafica *window = nullptr;
  TZqQueryCollection *people = nullptr;
};

TEST_F(AnagraficaTest, OpensOnceOnTheOfficeCategoryAndFilters) {
  EXPECT_EQ(fmzunMain->ChildCount(), 1);
  Item(QStringLiteral("xafAnagrafPersonale"))->Choose();
  EXPECT_EQ(fmzunMain->ChildCount(), 1);
  // The window is the menu item's: its caption and its help context.
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Dati Anagrafici"));
  EXPECT_EQ(window->property("HelpContext").toInt(), 1150);
  QStringList pages;
  for (int i = 0; i < window->Pagine()->count(); ++i)
    pages << window->Pagine()->tabText(i);
  EXPECT_EQ(pages, (QStringList{"Dati anagrafici", "Indirizzi", "Telefoni", "e-Mail", "Cittadinanze"}));

  // The demo staff is in the staff category: all of it shows, but for a
  // person whose link to the category has ended.
  // Thirty people of the school year and an outside expert.
  EXPECT_EQ(people->RecordCount(), 31);
  EndStaffLink(1000005); // CAVAZZA
  window->FiltroCognome()->setText(QStringLiteral("bert"));
  window->Cerca();
  ASSERT_EQ(people->RecordCount(), 1);
  EXPECT_EQ(Field("SANACOGNOME"), QStringLiteral("BERTOLINI"));
  EXPECT_EQ(Field("SLUOGONAS"), QStringLiteral("Bologna"));
  window->FiltroCognome()->clear();
  window->Cerca();
  EXPECT_EQ(people->RecordCount(), 30);

  window->FiltroCognome()->setText(QStringLiteral("gu"));
  window->Cerca();
  ASSERT_EQ(people->RecordCount(), 1);
  EXPECT_EQ(Field("SANACOGNOME"), QStringLiteral("GUALANDI"));
  window->FiltroCognome()->clear();
  window->FiltroCodFiscale()->setText(QStringLiteral("srtbrc"));
  window->Cerca();
  ASSERT_EQ(people->RecordCount(), 1);
  EXPECT_EQ(Field("SANANOME"), QStringLiteral("BEATRICE"));
  window->FiltroNome()->setText(QStringLiteral("chiara"));
  window->Cerca();
  EXPECT_EQ(people->RecordCount(), 0);
}

TEST_F(AnagraficaTest, AddEditAndRefuse) {
  TZqMessageScript script;
  EndStaffLink(1000000); // BERTOLINI: known to the registry, no longer on the staff list
  const QString before = Sql1(QStringLiteral("SELECT COUNT(*) FROM TANA_ANAGRAFICHE"));

  window->Nuovo();
  window->EditNome()->TypeText(QStringLiteral("Mario"));
  window->EditCodFiscale()->TypeText(QStringLiteral("RSSMRA85T10A562S"));
  EXPECT_EQ(window->EsitoCodFiscale()->text(), QStringLiteral("Codice fiscale corretto"));
  EXPECT_EQ(SalvaRifiutato(), QStringLiteral("Il cognome è obbligatorio."));
  EXPECT_EQ(people->State(), TZqDataSetState::Insert);

  // Wrong check letter, then a code that another person has, then a future birth.
  Type(QStringLiteral("rossi"), QStringLiteral("Mario"), QStringLiteral("10/12/1985"),
       QStringLiteral("RSSMRA85T10A562T"));
  EXPECT_EQ(window->EsitoCodFiscale()->text(), QStringLiteral("Codice fiscale non corretto"));
  EXPECT_EQ(SalvaRifiutato(), QStringLiteral("Codice fiscale non impostato correttamente."));
  // The code of someone the registry knows outside the office's list: asked
  // whether that person joins the list; "No" leaves the new record as typed.
  window->EditCodFiscale()->TypeText(QStringLiteral("brtchr72c54a944j"));
  script.Answer(IDNO);
  EXPECT_THROW(window->Salva(), EZqAbort);
  EXPECT_EQ(script.Asked().value(0),
            QStringLiteral("Codice fiscale già presente in anagrafica: BERTOLINI CHIARA.\r\nAggiungere la persona "
                           "all'elenco?"));
  EXPECT_EQ(people->State(), TZqDataSetState::Insert);
  window->EditCodFiscale()->TypeText(QStringLiteral("rssmra85t10a562s"));
  window->Dati()->Oggi = QDate(2025, 1, 31);
  window->EditNascita()->TypeText(QStringLiteral("01/02/2025"));
  EXPECT_EQ(SalvaRifiutato(), QStringLiteral("La data di nascita non può essere successiva alla data odierna."));
  EXPECT_EQ(Sql1(QStringLiteral("SELECT COUNT(*) FROM TANA_ANAGRAFICHE")), before);

  // Birth place through the places search; then the person is written with its link.
  window->EditNascita()->TypeText(QStringLiteral("10/12/1985"));
  window->ComboSesso()->Choose(0);
  paveno::test::OnModal([](QWidget *w) {
    auto *search = qobject_cast<TfmZqSearch *>(w);
    ASSERT_NE(search, nullptr);
    // The whole registry: Roma among the places that start the same way, abolished ones marked.
    search->Search(QStringLiteral("rom"));
    QStringList found;
    int roma = -1;
    for (int i = 0; i < search->Rows()->RecordCount(); ++i) {
      search->Rows()->SetRecNo(i + 1);
      found << search->Rows()->Fields(1)->AsString() + QLatin1Char('|') + search->Rows()->Fields(2)->AsString() +
                   QLatin1Char('|') + search->Rows()->Fields(3)->AsString();
      if (found.last() == QStringLiteral("Roma|RM|H501"))
        roma = i;
    }
    EXPECT_GT(found.size(), 10);
    EXPECT_TRUE(found.contains(QStringLiteral("Romano di Lombardia|BG|H509"))) << qPrintable(found.join(' '));
    EXPECT_TRUE(found.contains(QStringLiteral("Romallo (soppresso)|TN|H506"))) << qPrintable(found.join(' '));
    EXPECT_GE(roma, 0); // the window is closed all the same: a failure must not hang the test
    search->SelectRow(qMax(roma, 0));
    search->OkButton()->click();
  });
  window->ScegliLuogoNascita();
  EXPECT_EQ(Field("SLUOGONAS"), QStringLiteral("Roma"));
  EXPECT_EQ(SalvaRifiutato(), QString());
  EXPECT_EQ(people->State(), TZqDataSetState::Browse);
  const qint64 id = people->FieldByName(QStringLiteral("IANAID"))->AsLargeInt();
  EXPECT_GE(id, 1000000);
  EXPECT_EQ(Sql1(QStringLiteral("SELECT SANACOGNOME || '|' || SANANOME || '|' || SANACODFISCALE || '|' || "
                                "DANANASCITA || '|' || ISEXID || '|' || ISRPCID_NAS FROM TANA_ANAGRAFICHE "
                                "WHERE IANAID = %1")
                     .arg(id)),
            QStringLiteral("ROSSI|MARIO|RSSMRA85T10A562S|1985-12-10|1|6"));
  EXPECT_EQ(Sql1(QStringLiteral("SELECT ICAGID FROM TANACAG WHERE IANAID = %1 AND IANACAGID >= 1000000").arg(id)),
            QStringLiteral("3"));
  window->FiltroCognome()->setText(QStringLiteral("rossi"));
  window->Cerca();
  EXPECT_EQ(people->RecordCount(), 1);

  // A change; an invalid code refused on a change too, the stored one untouched.
  window->EditNome()->TypeText(QStringLiteral("Mario Luigi"));
  EXPECT_EQ(SalvaRifiutato(), QString());
  window->EditCodFiscale()->TypeText(QStringLiteral("RSSMRA85T10A56"));
  EXPECT_EQ(SalvaRifiutato(), QStringLiteral("Codice fiscale non impostato correttamente."));
  window->Annulla();
  EXPECT_EQ(
      Sql1(QStringLiteral("SELECT SANANOME || '|' || SANACODFISCALE FROM TANA_ANAGRAFICHE WHERE IANAID = %1").arg(id)),
      QStringLiteral("MARIO LUIGI|RSSMRA85T10A562S"));

  // Rows of the person: a telephone and an e-mail written at once, with their ids.
  TZqQueryCollection *tel = window->Dati()->Telefoni();
  ASSERT_TRUE(tel->Active());
  tel->Append();
  tel->FieldByName(QStringLiteral("STELTELEFONO"))->SetValue(QStringLiteral("051 123456"));
  tel->Post();
  TZqQueryCollection *eml = window->Dati()->EMail();
  eml->Append();
  eml->FieldByName(QStringLiteral("SEMLEMAIL"))->SetValue(QStringLiteral("mario.rossi@example.it"));
  eml->Post();
  TZqQueryCollection *abt = window->Dati()->Indirizzi();
  abt->Append();
  abt->FieldByName(QStringLiteral("SABTINDIRIZZO"))->SetValue(QStringLiteral("Via Roma 1"));
  abt->Post();
  EXPECT_EQ(
      Sql1(QStringLiteral("SELECT STELTELEFONO FROM TTEL_TELEFONI WHERE IANAID = %1 AND ITELID >= 1000000").arg(id)),
      QStringLiteral("051 123456"));
  EXPECT_EQ(Sql1(QStringLiteral("SELECT SEMLEMAIL FROM TEML_EMAIL WHERE IANAID = %1").arg(id)),
            QStringLiteral("mario.rossi@example.it"));
  EXPECT_EQ(Sql1(QStringLiteral("SELECT ILOCID || '|' || SABTINDIRIZZO FROM TABT_INDIRIZZI WHERE IANAID = %1").arg(id)),
            QStringLiteral("2|Via Roma 1"));

  // A new person has no rows yet: the rows wait until the person is written.
  window->Nuovo();
  EXPECT_FALSE(tel->Active());
  window->Annulla();
  EXPECT_TRUE(tel->Active());
  EXPECT_EQ(tel->RecordCount(), 1);
}

// What the office pastes wrong into a new person, saved with "Salva": one
// message that names the field, the person stays on screen as typed, nothing
// written; quotes are text like any other.
TEST_F(AnagraficaTest, BadInputIsRefusedByItsFieldAndNothingWritten) {
  const QString count = QStringLiteral("SELECT COUNT(*) FROM TANA_ANAGRAFICHE");
  const QString before = Sql1(count);
  auto *salva = window->findChild<QPushButton *>(QStringLiteral("buSalva"));
  ASSERT_NE(salva, nullptr);
  const QString control = QStringLiteral("Il campo '%1' contiene caratteri non ammessi (caratteri di controllo): "
                                         "correggere il testo");
  window->Nuovo();
  Type(QStringLiteral("D'Arco"), QStringLiteral("Maria \"Mimì\""), QStringLiteral("10/12/1985"),
       QStringLiteral("DRCMRA85T50A944X"));
  const struct {
    TZqDBEdit *edit;
    QString typed, message;
  } cases[] = {
      {window->EditCognome(), QString(10000, QLatin1Char('R')),
       QStringLiteral("Testo troppo lungo per il campo 'Cognome': al massimo 100 caratteri")},
      {window->EditCognome(), QStringLiteral("D'ARCO\r\nROSSI"), control.arg(QStringLiteral("Cognome"))},
      {window->EditNome(), QStringLiteral("MARIA\tLUISA"), control.arg(QStringLiteral("Nome"))},
      {window->EditNome(), QStringLiteral("MARIA") + QChar(0), control.arg(QStringLiteral("Nome"))},
      {window->EditNascita(), QStringLiteral("1000000000000000"),
       QStringLiteral("Valore non valido per il campo \"Data di nascita\"")},
      // A tax code with a character too many was kept as its first sixteen.
      {window->EditCodFiscale(), QStringLiteral("DRCMRA85T50A944XZ"),
       QStringLiteral("Testo troppo lungo per il campo 'Codice fiscale': al massimo 16 caratteri")},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.message.toStdString());
    TZqMessageScript script;
    const QString good = c.edit->text();
    c.edit->TypeText(c.typed);
    salva->click();
    EXPECT_EQ(script.Asked(), QStringList{c.message});
    EXPECT_EQ(people->State(), TZqDataSetState::Insert);
    EXPECT_EQ(c.edit->text(), c.typed);
    EXPECT_EQ(Sql1(count), before);
    c.edit->TypeText(good);
  }
  // Corrected, the person is written with the quotes as typed.
  TZqMessageScript script;
  salva->click();
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(people->State(), TZqDataSetState::Browse);
  EXPECT_EQ(Sql1(QStringLiteral("SELECT SANACOGNOME || '|' || SANANOME FROM TANA_ANAGRAFICHE WHERE SANACODFISCALE = "
                                "'DRCMRA85T50A944X'")),
            QStringLiteral("D'ARCO|MARIA \"MIMÌ\""));
}

// What the office types or pastes wrong into a new address, saved with
// "Salva": one message naming the column, the address kept in edit, nothing
// written.
TEST_F(AnagraficaTest, BadInputInTheAddressGridIsRefusedByItsColumn) {
  Exec(QStringLiteral("DELETE FROM TABT_INDIRIZZI WHERE IANAID = 1000002"));
  window->FiltroCognome()->setText(QStringLiteral("gualandi"));
  window->Cerca();
  ASSERT_EQ(people->RecordCount(), 1);
  window->Pagine()->setCurrentIndex(1);
  auto *grid = window->findChild<TZqDBGrid *>(QStringLiteral("grIndirizzi"));
  auto *add = window->findChild<QPushButton *>(QStringLiteral("buAggiungiIndirizzi"));
  auto *salva = window->findChild<QPushButton *>(QStringLiteral("buSalva"));
  ASSERT_NE(grid, nullptr);
  ASSERT_NE(add, nullptr);
  ASSERT_NE(salva, nullptr);
  TZqQueryCollection *abt = window->Dati()->Indirizzi();
  const QString written = QStringLiteral("SELECT COUNT(*) FROM TABT_INDIRIZZI WHERE IANAID = 1000002");
  const struct {
    const char *field;
    QString text;
    bool pasted;
    QString naming; // how the message names the field, its caption when empty
  } cases[] = {
      {"SABTINDIRIZZO", QString(10000, QLatin1Char('V')), false},
      {"SABTINDIRIZZO", QStringLiteral("Via Emilia\x1b[2J"), true},
      {"SABTCAP", QStringLiteral("1000000000000000"), false},
      {"SABTCAP", QStringLiteral("40\t121"), true},
      {"SCOMUNE", QStringLiteral("Bologna\r\n"), true},
      // Quotes are text like any other: the municipality is looked for as typed.
      {"SCOMUNE", QStringLiteral("Sant'Ilario \"d'Enza\" del Nord"), false,
       QStringLiteral("Comune \"Sant'Ilario \"d'Enza\" del Nord\" non presente nell'archivio dei luoghi")},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text.left(20).toStdString());
    add->click();
    ASSERT_EQ(abt->State(), TZqDataSetState::Insert);
    const int row = abt->Model()->CurrentRow();
    auto col = [&](const char *field) { return grid->ColumnOfField(QString::fromLatin1(field)); };
    TZqMessageScript script;
    script.Answer(IDOK).Answer(IDOK);
    paveno::test::TypeInCell(*grid, row, col("SABTINDIRIZZO"), QStringLiteral("Via dell'Indipendenza 8"));
    paveno::test::TypeInCell(*grid, row, col("SABTCAP"), QStringLiteral("40121"));
    paveno::test::TypeInCell(*grid, row, col("SCOMUNE"), QStringLiteral("bologna"));
    ASSERT_GE(col(c.field), 0);
    const QString caption = grid->model()->headerData(col(c.field), Qt::Horizontal).toString();
    if (c.pasted)
      paveno::test::PasteInCell(*grid, row, col(c.field), c.text);
    else
      paveno::test::TypeInCell(*grid, row, col(c.field), c.text);
    if (script.Asked().isEmpty())
      salva->click();
    ASSERT_EQ(script.Asked().size(), 1) << script.Asked().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(script.Asked()[0].contains(c.naming.isEmpty() ? caption : c.naming)) << script.Asked()[0].toStdString();
    EXPECT_FALSE(script.Asked()[0].contains(QString::fromLatin1(c.field))) << script.Asked()[0].toStdString();
    EXPECT_NE(abt->State(), TZqDataSetState::Browse);
    EXPECT_EQ(Sql1(written), QStringLiteral("0"));
    abt->Cancel();
  }
}

// The residence takes its municipality from the places registry, typed in the
// address grid by its name or its cadastral code; the municipal surcharge
// helper and the payslip's residence then know it.
TEST_F(AnagraficaTest, TheResidenceTakesItsMunicipalityByNameOrCadastralCode) {
  Exec(QStringLiteral("DELETE FROM TABT_INDIRIZZI WHERE IANAID = 1000002"));
  window->FiltroCognome()->setText(QStringLiteral("gualandi"));
  window->Cerca();
  ASSERT_EQ(people->RecordCount(), 1);
  window->Pagine()->setCurrentIndex(1);
  auto *grid = window->findChild<TZqDBGrid *>(QStringLiteral("grIndirizzi"));
  auto *add = window->findChild<QPushButton *>(QStringLiteral("buAggiungiIndirizzi"));
  ASSERT_NE(grid, nullptr);
  ASSERT_NE(add, nullptr);
  TZqQueryCollection *abt = window->Dati()->Indirizzi();
  add->click();
  ASSERT_EQ(abt->State(), TZqDataSetState::Insert);
  auto type = [&](const char *field, const QString &text) {
    const int col = grid->ColumnOfField(QString::fromLatin1(field));
    ASSERT_GE(col, 0) << field;
    paveno::test::TypeInCell(*grid, abt->Model()->CurrentRow(), col, text);
  };
  type("SABTINDIRIZZO", QStringLiteral("Via dell'Indipendenza 8"));
  type("SABTCAP", QStringLiteral("40121"));
  const struct {
    const char *typed;
    QString refusal, shown;
    int place;
  } cases[] = {
      {"Atlantide",
       QStringLiteral("Comune \"Atlantide\" non presente nell'archivio dei luoghi: scriverne il nome o il codice "
                      "catastale."),
       {},
       0},
      {"samone",
       QStringLiteral("Più comuni si chiamano \"samone\": scrivere il codice catastale di quello giusto (Samone (TN) "
                      "H754, Samone (TO) H753)."),
       {},
       0},
      {"h754", {}, QStringLiteral("Samone (TN)"), 7330},
      {"bologna", {}, QStringLiteral("Bologna (BO)"), 1},
  };
  for (const auto &c : cases) {
    type("SCOMUNE", QString::fromLatin1(c.typed));
    QString refusal;
    try {
      window->findChild<TZqDataSource *>(QStringLiteral("dsIndirizzi"))->Post();
    } catch (const EZqWarning &e) {
      refusal = e.message();
    }
    EXPECT_EQ(refusal, c.refusal) << c.typed;
    if (!c.refusal.isEmpty()) {
      EXPECT_NE(abt->State(), TZqDataSetState::Browse) << c.typed;
      EXPECT_EQ(Sql1(QStringLiteral("SELECT COUNT(*) FROM TABT_INDIRIZZI WHERE IANAID = 1000002")),
                QStringLiteral("0"));
      continue;
    }
    EXPECT_EQ(abt->FieldByName(QStringLiteral("SCOMUNE"))->AsString(), c.shown);
    EXPECT_EQ(Sql1(QStringLiteral("SELECT ILOCID || '|' || SABTINDIRIZZO || '|' || SABTCAP || '|' || ISRPCID FROM "
                                  "TABT_INDIRIZZI WHERE IANAID = 1000002")),
              QStringLiteral("2|Via dell'Indipendenza 8|40121|%1").arg(c.place));
  }

  // The residence the surcharge helper reads: municipality, cadastral code and
  // province, so that its title names them and its OK is enabled.
  TZqQuery residenza;
  TZunUtil::LoadSql(QStringLiteral("QRY_ANAABT"), residenza);
  residenza.SetParam(QStringLiteral("IANAID"), 1000002);
  residenza.SetParam(QStringLiteral("ILOCID"), 2);
  residenza.Exec();
  ASSERT_TRUE(residenza.Next());
  EXPECT_EQ(QStringLiteral("%1 (%2) - %3")
                .arg(residenza.Value(QStringLiteral("SCOMDESC")).toString(),
                     residenza.Value(QStringLiteral("SPROSIGLA")).toString(),
                     residenza.Value(QStringLiteral("SSRPCCODCATA")).toString()),
            QStringLiteral("Bologna (BO) - A944"));
  // The payslip's residence: street, postcode, municipality and province.
  TZqQuery ced;
  TZunUtil::LoadSql(QStringLiteral("QRY_CED_ACOM"), ced);
  ced.SetParam(QStringLiteral("IACOMID"),
               Sql1(QStringLiteral("SELECT FIRST 1 ACOM.IACOMID FROM TACOM_COMPENSI ACOM JOIN TANAPER_PERSONALE P ON "
                                   "P.IANAPERID = ACOM.IANAPERID WHERE P.IANAID = 1000002"))
                   .toInt());
  ced.Exec();
  ASSERT_TRUE(ced.Next());
  EXPECT_EQ(
      QStringLiteral("%1 %2 %3 %4")
          .arg(ced.Value(QStringLiteral("SABTINDIRIZZO")).toString(), ced.Value(QStringLiteral("SCAPVALUE")).toString(),
               ced.Value(QStringLiteral("SCOMDESC")).toString(), ced.Value(QStringLiteral("SPROSIGLA")).toString()),
      QStringLiteral("Via dell'Indipendenza 8 40121 Bologna BO"));
}

// A change that cannot be written keeps the cursor on its person: the list goes on
// highlighting that person, the form shows it, and a later save writes to it alone.
TEST_F(AnagraficaTest, RefusedChangeKeepsListAndFormOnOnePerson) {
  TZqMessageScript script;
  window->show();
  QApplication::processEvents();
  ASSERT_GE(people->RecordCount(), 4);
  ClickRow(1);
  ASSERT_EQ(people->RecNo(), 2);
  const QString first = Field("IANAID");
  const QString firstSurname = Field("SANACOGNOME");
  EXPECT_EQ(Highlighted(), (QList<int>{1, 1}));

  window->EditCodFiscale()->TypeText(QStringLiteral("RSSMRA85T10A56"));
  ClickRow(3);
  EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Codice fiscale non impostato correttamente.")});
  EXPECT_EQ(people->RecNo(), 2);
  EXPECT_EQ(Field("IANAID"), first);
  EXPECT_EQ(Highlighted(), (QList<int>{1, 1}));
  EXPECT_EQ(window->EditCognome()->text(), firstSurname);
  EXPECT_EQ(window->EditCodFiscale()->text(), QStringLiteral("RSSMRA85T10A56"));

  // Mended, the change is written to the person it was typed on, and the move goes through.
  window->EditNome()->TypeText(QStringLiteral("Nome Corretto"));
  window->EditCodFiscale()->TypeText(
      Sql1(QStringLiteral("SELECT SANACODFISCALE FROM TANA_ANAGRAFICHE WHERE IANAID = ") + first));
  const QString third = Sql1(QStringLiteral("SELECT COUNT(*) FROM TANA_ANAGRAFICHE WHERE SANANOME = 'NOME CORRETTO'"));
  EXPECT_EQ(third, QStringLiteral("0"));
  ClickRow(3);
  EXPECT_EQ(script.Asked().size(), 1);
  EXPECT_EQ(people->RecNo(), 4);
  EXPECT_EQ(Highlighted(), (QList<int>{3, 3}));
  EXPECT_EQ(window->EditCognome()->text(), Field("SANACOGNOME"));
  EXPECT_EQ(Sql1(QStringLiteral("SELECT LIST(IANAID) FROM TANA_ANAGRAFICHE WHERE SANANOME = 'NOME CORRETTO'")), first);

  // Refused again with the keyboard: the list stays on the person being edited.
  window->EditCodFiscale()->TypeText(QStringLiteral("XX"));
  window->Griglia()->setFocus();
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QApplication::sendEvent(window->Griglia(), &down);
  QApplication::processEvents();
  EXPECT_EQ(script.Asked().size(), 2);
  EXPECT_EQ(people->RecNo(), 4);
  EXPECT_EQ(Highlighted(), (QList<int>{3, 3}));
  window->Annulla();
}

TEST_F(AnagraficaTest, KnownPersonJoinsTheListInsteadOfADouble) {
  TZqMessageScript script;
  EndStaffLink(1000000); // BERTOLINI: known to the registry, no longer on the staff list
  const QString before = Sql1(QStringLiteral("SELECT COUNT(*) FROM TANA_ANAGRAFICHE"));
  window->Nuovo();
  Type(QStringLiteral("Bertolini"), QStringLiteral("Chiara"), QStringLiteral("14/03/1972"),
       QStringLiteral("BRTCHR72C54A944J"));
  script.Answer(IDYES);
  window->Salva();
  EXPECT_EQ(script.Asked().size(), 1);
  EXPECT_EQ(people->State(), TZqDataSetState::Browse);
  ASSERT_EQ(people->RecordCount(), 31); // back on the list, and the current one
  EXPECT_EQ(Field("IANAID"), QStringLiteral("1000000"));
  EXPECT_EQ(Sql1(QStringLiteral("SELECT COUNT(*) FROM TANA_ANAGRAFICHE")), before);
  EXPECT_EQ(
      Sql1(QStringLiteral("SELECT COUNT(*) FROM TANACAG WHERE IANAID = 1000000 AND ICAGID = 3 AND DDELETE IS NULL")),
      QStringLiteral("1"));
  EXPECT_TRUE(window->Dati()->Telefoni()->Active());

  // Once in the list, the same code again is a double: refused, nothing asked.
  window->Nuovo();
  Type(QStringLiteral("Bertolini"), QStringLiteral("Chiara"), QString(), QStringLiteral("BRTCHR72C54A944J"));
  EXPECT_EQ(SalvaRifiutato(), QStringLiteral("Codice fiscale già presente in anagrafica: BERTOLINI CHIARA."));
  EXPECT_EQ(script.Asked().size(), 1);
  window->Annulla();
  EXPECT_EQ(people->RecordCount(), 31);
}

// The birth place of a fiscal code is a place of the registry: a municipality in force
// or abolished, a foreign state; digits replaced by letters read as the digits.
TEST_F(AnagraficaTest, FiscalCodeBirthPlaceIsInTheRegistry) {
  auto code = [](const char *first15) {
    const QString f = QString::fromLatin1(first15);
    return f + CarattereControlloCodiceFiscale(f);
  };
  TZqAnagrafica *d = window->Dati();
  auto check = [d](const QString &cf) {
    return d->Verifica(0, QStringLiteral("ROSSI"), QStringLiteral("MARIO"), cf, QDate(1950, 1, 1));
  };
  EXPECT_EQ(check(code("RSSMRA50A01H506")), QString()); // Romallo, merged away in 2020
  EXPECT_EQ(check(code("RSSMRA50A01Z112")), QString()); // Germania
  EXPECT_EQ(check(code("RSSMRA50A01A9QQ")), QString()); // Bologna, A944 with its digits replaced
  EXPECT_EQ(CodiceCatastaleCodiceFiscale(code("RSSMRA50A01A9QQ")), QStringLiteral("A944"));
  EXPECT_EQ(check(code("RSSMRA50A01A000")),
            QStringLiteral("Codice fiscale non corretto: il luogo di nascita \"A000\" non esiste nell'archivio dei "
                           "luoghi."));
}

// "Cittadinanze": a person's citizenships typed by the state's name, written at
// once; a state the places registry does not know, none at all, or one the
// person already has is refused by the page and nothing is written.
TEST_F(AnagraficaTest, CitizenshipsAreTypedByTheStatesName) {
  Exec(QStringLiteral("DELETE FROM TCIT_CITTADINANZE"));
  window->FiltroCognome()->setText(QStringLiteral("gualandi"));
  window->Cerca();
  ASSERT_EQ(people->RecordCount(), 1);
  window->Pagine()->setCurrentIndex(4);
  auto *grid = window->findChild<TZqDBGrid *>(QStringLiteral("grCittadinanze"));
  auto *add = window->findChild<QPushButton *>(QStringLiteral("buAggiungiCittadinanze"));
  auto *salva = window->findChild<QPushButton *>(QStringLiteral("buSalva"));
  ASSERT_TRUE(grid && add && salva);
  TZqQueryCollection *cit = window->Dati()->Cittadinanze();
  const QString stored = QStringLiteral("SELECT LIST(STA.SSTADESC, ',') FROM TCIT_CITTADINANZE CIT JOIN TSTA_STATI STA "
                                        "ON STA.ISTAID = CIT.ISTAID WHERE CIT.IANAID = 1000002");
  const struct {
    QString typed;
    QString refusal; // empty: written
    QString after;
  } cases[] = {
      {QStringLiteral("italia"), QString(), QStringLiteral("Italia")},
      {QStringLiteral("Albania"), QString(), QStringLiteral("Italia,Albania")},
      {QStringLiteral("Atlantide"), QStringLiteral("Stato \"Atlantide\" non presente nell'archivio dei luoghi."),
       QStringLiteral("Italia,Albania")},
      {QStringLiteral("ITALIA"), QStringLiteral("La cittadinanza \"Italia\" è già indicata."),
       QStringLiteral("Italia,Albania")},
      {QString(), QStringLiteral("Scrivere lo Stato della cittadinanza."), QStringLiteral("Italia,Albania")},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    add->click();
    ASSERT_EQ(cit->State(), TZqDataSetState::Insert);
    const int row = cit->Model()->CurrentRow();
    const int column = grid->ColumnOfField(QStringLiteral("SSTATO"));
    ASSERT_GE(column, 0);
    EXPECT_EQ(grid->model()->headerData(column, Qt::Horizontal).toString(), QStringLiteral("Stato"));
    TZqMessageScript script;
    script.Answer(IDOK);
    if (!c.typed.isEmpty())
      paveno::test::TypeInCell(*grid, row, column, c.typed);
    salva->click();
    if (c.refusal.isEmpty()) {
      EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
      EXPECT_EQ(cit->State(), TZqDataSetState::Browse);
    } else {
      EXPECT_EQ(script.Asked(), QStringList{c.refusal});
      EXPECT_NE(cit->State(), TZqDataSetState::Browse);
      cit->Cancel();
    }
    EXPECT_EQ(Sql1(stored), c.after);
  }
}

// "Filtro...": the registry's filter dialog never offers the qualification
// here (its controls hidden each time it becomes active); its texts narrow the list.
TEST_F(AnagraficaTest, TheFilterDialogHidesTheQualificationAndFilters) {
  int shown = 0;
  paveno::test::OnModal([&](QWidget *m) {
    auto *dlg = qobject_cast<TfmAnaFilter *>(m);
    ASSERT_NE(dlg, nullptr);
    ++shown;
    EXPECT_FALSE(dlg->cbQualif->isVisibleTo(dlg));
    EXPECT_FALSE(dlg->laPerQuaf->isVisibleTo(dlg));
    EXPECT_TRUE(dlg->edCognome->isVisibleTo(dlg));
    dlg->edCognome->setText(QStringLiteral("gualandi"));
    dlg->OkButton()->click();
  });
  auto *filtro = window->findChild<QPushButton *>(QStringLiteral("buFiltro"));
  ASSERT_NE(filtro, nullptr);
  filtro->click();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(window->FiltroCognome()->text(), QStringLiteral("gualandi"));
  ASSERT_EQ(people->RecordCount(), 1);
  EXPECT_EQ(Field("IANAID"), QStringLiteral("1000002"));
}

} // namespace

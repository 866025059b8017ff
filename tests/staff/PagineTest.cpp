// The smaller pages of a payroll record on the demo school's first record:
// the children declared for the deductions, the pension fund and the various
// withholdings, as the office fills them.
#include "AppTest.h"
#include "MevCExcept.h"
#include "TypeInto.h"
#include "ZqCtrlGrid.h"
#include "ZqDBCtrls.h"
#include "ZqDBGrid.h"
#include "ZqDBLookupEdit.h"
#include "ZqDataSetModel.h"
#include "ZqDataSource.h"
#include "ZqDateEdit.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "anno/zunUCalcoliAnnoClassi.h"
#include "zunRAnaFisc.h"
#include "zunRAnrv.h"
#include "zunRScheda.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTest>
#include <QToolButton>

namespace pagine_test {

namespace {

class PagineTest : public AppDemoYearTest {
protected:
  void TearDown() override {
    zunPagine::ScegliRitenuta() = m_scegli;
    m_frame.reset();
    m_anrv.reset();
    AppDemoYearTest::TearDown();
  }
  void Apri(TfrZunScheda *f, const char *key, int id) {
    m_frame.reset(f);
    m_frame->OpenMain(QString::fromLatin1(key), id, true);
    ds = m_frame->MainDataSet();
    m_source = m_frame->MainSource();
  }
  // The various withholdings of the demo school's first record.
  void ApriRitenute() {
    m_anrv = std::make_unique<TfrzunAnrv>();
    m_anrv->OpenMain(QStringLiteral("IACOMID"), 1000000, true);
    ds = m_anrv->MainDataSet();
    m_source = m_anrv->MainSource();
  }
  void Set(const char *field, const QVariant &v) { ds->FieldByName(QString::fromLatin1(field))->SetValue(v); }
  // The message of a refused post, empty when the row was written.
  QString Post() {
    try {
      m_source->Post();
      return QString();
    } catch (const EZqException &e) {
      return e.message();
    }
  }
  std::unique_ptr<TfrZunScheda> m_frame;
  std::unique_ptr<TfrzunAnrv> m_anrv;
  TZqQueryCollection *ds = nullptr;
  TZqDataSource *m_source = nullptr;
  std::function<int(QWidget *, int)> m_scegli = zunPagine::ScegliRitenuta();
};

TEST_F(PagineTest, ChildrenFollowTheDeclaredOnesAndTheirChecks) {
  Exec(QStringLiteral("INSERT INTO TADET_ANADETRAZ (IADETID, IACOMID, IADETFIGLI) VALUES (3200000, 1000000, 2)"));
  Apri(zunPagine::CreaFigli(), "IADETID", 3200000);
  m_frame->MainSource()->Insert();
  EXPECT_EQ(ds->FieldByName(QStringLiteral("IADEFORDINE"))->AsInteger(), 1);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("IMESDAL"))->AsInteger(), 1);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("IMESAL"))->AsInteger(), 2);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("FDEFPERC"))->AsFloat(), 50);
  Set("IMESAL", 12);
  Set("FDEFPERC", 100);
  ASSERT_EQ(Post(), QString());
  // The second child takes the next number and the percentage of the first.
  m_frame->MainSource()->Insert();
  EXPECT_EQ(ds->FieldByName(QStringLiteral("IADEFORDINE"))->AsInteger(), 2);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("FDEFPERC"))->AsFloat(), 100);
  const QString mesi =
      QStringLiteral("I mesi devono essere impostati e \"al mese\" non deve essere precedente di \"dal mese\".");
  struct Case {
    int ordine, dal, al;
    double perc;
    int affido;
    const char *cf;
    QString error;
  } cases[] = {
      {0, 1, 12, 50, 0, "", QStringLiteral("Figlio campo obbligatorio")},
      {2, 5, 3, 50, 0, "", mesi},
      {2, 0, 3, 50, 0, "", mesi},
      {2, 1, 12, 50, 0, "RSSMRA85T10A562X", QStringLiteral("Codice fiscale non impostato correttamente.")},
      {2, 1, 12, 75, 0, "", QStringLiteral("La percentuale può essere 50 o 100")},
      {2, 1, 12, 75, 1, "RSSMRA85T10A562S", QString()},
  };
  for (const Case &c : cases) {
    if (ds->State() == TZqDataSetState::Browse)
      m_frame->MainSource()->Edit();
    Set("IADEFORDINE", c.ordine);
    Set("IMESDAL", c.dal);
    Set("IMESAL", c.al);
    Set("FDEFPERC", c.perc);
    Set("LADEFAFFIDO100", c.affido);
    Set("SADEFCODFISC", QString::fromLatin1(c.cf));
    EXPECT_EQ(Post(), c.error) << c.ordine << " " << c.dal << "-" << c.al << " " << c.perc;
  }
  // Fostered in full: 100 % whatever was typed.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT CAST(FDEFPERC AS INTEGER) FROM TADEF_ANADETFIGLI WHERE IADETID = 3200000 AND "
                                  "IADEFORDINE = 2"))
                .toInt(),
            100);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TADEF_ANADETFIGLI WHERE IADETID = 3200000")).toInt(), 2);
  // The flags are ticks flipped by space, never typed; other columns are not flags.
  TZqDBGrid *grid = m_frame->GridControl();
  ASSERT_NE(grid, nullptr);
  const int col = grid->ColumnOfField(QStringLiteral("LADEFMIN3"));
  ASSERT_GE(col, 0);
  EXPECT_NE(grid->itemDelegateForColumn(col), nullptr);
  EXPECT_FALSE(m_frame->ToggleBandiera(QStringLiteral("IMESDAL")));
  const int prima = ds->FieldByName(QStringLiteral("LADEFMIN3"))->AsInteger();
  grid->setCurrentIndex(grid->model()->index(grid->currentIndex().row() < 0 ? 0 : grid->currentIndex().row(), col));
  QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  QCoreApplication::sendEvent(grid, &space);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("LADEFMIN3"))->AsInteger(), prima == 1 ? 0 : 1);
  m_frame->MainSource()->Cancel();
}

// The children's months are shown and chosen by their names.
TEST_F(PagineTest, TheChildrensMonthsByTheirNames) {
  Exec(QStringLiteral("INSERT INTO TADET_ANADETRAZ (IADETID, IACOMID, IADETFIGLI) VALUES (3200003, 1000000, 1)"));
  Exec(QStringLiteral("INSERT INTO TADEF_ANADETFIGLI (IADEFID, IADETID, IADEFORDINE, IMESDAL, IMESAL, FDEFPERC) "
                      "VALUES (3200004, 3200003, 1, 3, 12, 50)"));
  Apri(zunPagine::CreaFigli(), "IADETID", 3200003);
  TZqDBGrid *grid = m_frame->GridControl();
  const int dal = grid->ColumnOfField(QStringLiteral("IMESDAL")), al = grid->ColumnOfField(QStringLiteral("IMESAL"));
  ASSERT_GE(dal, 0);
  ASSERT_GE(al, 0);
  const QModelIndex cellaDal = grid->model()->index(0, dal), cellaAl = grid->model()->index(0, al);
  QAbstractItemDelegate *mesi = grid->itemDelegateForColumn(dal);
  ASSERT_NE(mesi, nullptr);
  EXPECT_EQ(grid->itemDelegateForColumn(al), mesi);
  auto *testo = static_cast<QStyledItemDelegate *>(mesi);
  EXPECT_EQ(testo->displayText(cellaDal.data(Qt::EditRole), QLocale()), QStringLiteral("Marzo"));
  EXPECT_EQ(testo->displayText(cellaAl.data(Qt::EditRole), QLocale()), QStringLiteral("Dicembre"));
  // "Giugno" chosen in the cell's editor stores month 6.
  const QModelIndex cella = grid->model()->index(0, al);
  std::unique_ptr<QWidget> editor(mesi->createEditor(grid->viewport(), QStyleOptionViewItem(), cella));
  auto *cb = qobject_cast<QComboBox *>(editor.get());
  ASSERT_NE(cb, nullptr);
  EXPECT_EQ(cb->count(), 12);
  mesi->setEditorData(cb, cella);
  EXPECT_EQ(cb->currentText(), QStringLiteral("Dicembre"));
  cb->setCurrentIndex(cb->findText(QStringLiteral("Giugno")));
  mesi->setModelData(cb, grid->model(), cella);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("IMESAL"))->AsInteger(), 6);
  m_frame->MainSource()->Cancel();
}

TEST_F(PagineTest, OnePensionFundWithItsDatesInOrder) {
  Apri(zunPagine::CreaFondoPensione(), "IACOMID", 1000000);
  m_frame->MainSource()->Insert();
  EXPECT_EQ(ds->FieldByName(QStringLiteral("IFPCID"))->AsInteger(), 1);
  // The fields in the page's order.
  int prima = -1;
  for (const char *field : {"DAFPADESIONE", "DAFPINIZIORAPP", "FAFPPERCVAR", "DAFPSOSPENSIONE", "DAFPCESSAZIONE",
                            "DAFPRIATTIVAZIONE", "LAFPUNATANTUM"}) {
    const int col = m_frame->GridControl()->ColumnOfField(QString::fromLatin1(field));
    EXPECT_GT(col, prima) << field;
    prima = col;
  }
  const QDate inizio(2024, 9, 1), adesione(2024, 10, 1);
  struct Case {
    QDate inizio, adesione, sospensione, cessazione, riattivazione;
    double perc;
    QString error;
  } cases[] = {
      {inizio, adesione, {}, {}, {}, 11, QStringLiteral("Il valore deve essere compreso tra 0 e 10")},
      {{}, adesione, {}, {}, {}, 1, QStringLiteral("Campo obbligatorio \"Inizio rapporto\"")},
      {inizio, {}, {}, {}, {}, 1, QStringLiteral("Campo obbligatorio \"Data sottoscrizione\"")},
      {inizio,
       QDate(2024, 8, 31),
       {},
       {},
       {},
       1,
       QStringLiteral("La data di adesione non può essere antecedente all'inizio del rapporto.")},
      {inizio,
       adesione,
       adesione,
       {},
       {},
       1,
       QStringLiteral("La data di sospesione non può essere antecedente alla sottoscrizione.")},
      {inizio,
       adesione,
       {},
       QDate(2024, 9, 30),
       {},
       1,
       QStringLiteral("La data di cessazione non può essere antecedente alla sottoscrizione.")},
      {inizio,
       adesione,
       {},
       {},
       adesione,
       1,
       QStringLiteral("La data di riattivazione non può essere antecedente alla sottoscrizione.")},
      {inizio, adesione, QDate(2025, 1, 1), {}, QDate(2025, 3, 1), 10, QString()},
  };
  for (const Case &c : cases) {
    Set("DAFPINIZIORAPP", c.inizio.isValid() ? QVariant(c.inizio) : QVariant());
    Set("DAFPADESIONE", c.adesione.isValid() ? QVariant(c.adesione) : QVariant());
    Set("DAFPSOSPENSIONE", c.sospensione.isValid() ? QVariant(c.sospensione) : QVariant());
    Set("DAFPCESSAZIONE", c.cessazione.isValid() ? QVariant(c.cessazione) : QVariant());
    Set("DAFPRIATTIVAZIONE", c.riattivazione.isValid() ? QVariant(c.riattivazione) : QVariant());
    Set("FAFPPERCVAR", c.perc);
    EXPECT_EQ(Post(), c.error) << c.error.toStdString();
  }
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TAFP_ADESIONIFONDI WHERE IACOMID = 1000000")).toInt(), 1);
  EXPECT_THROW(m_frame->MainSource()->Insert(), EMevWarning);
  EXPECT_EQ(ds->State(), TZqDataSetState::Browse);
}

// The school's own fund is there from the start: a new membership proposes it
// and is written as typed; a fund that does not exist is refused in the office's
// words, naming the field, with the row kept in edit and nothing written.
TEST_F(PagineTest, TheSchoolFundIsProposedAndAMissingFundIsRefusedInItalian) {
  Apri(zunPagine::CreaFondoPensione(), "IACOMID", 1000000);
  m_frame->show();
  auto *fondo = m_frame->findChild<TZqDBLookupEdit *>(QStringLiteral("xdlFondoPensione"));
  ASSERT_NE(fondo, nullptr);
  m_frame->Action(QStringLiteral("acInsert"))->trigger();
  EXPECT_EQ(fondo->Edit()->text(), QStringLiteral("Espero"));
  Set("DAFPINIZIORAPP", QDate(2024, 9, 1));
  Set("DAFPADESIONE", QDate(2024, 10, 1));
  TZqDBGrid *grid = m_frame->GridControl();
  paveno::test::TypeInCell(*grid, ds->Model()->CurrentRow(), grid->ColumnOfField(QStringLiteral("FAFPPERCVAR")),
                           QStringLiteral("2"));
  ASSERT_EQ(Post(), QString());
  EXPECT_EQ(Scalar(QStringLiteral("SELECT IFPCID || '|' || CAST(FAFPPERCVAR AS INTEGER) FROM TAFP_ADESIONIFONDI "
                                  "WHERE IACOMID = 1000000"))
                .toString(),
            QStringLiteral("1|2"));
  m_source->Edit();
  Set("IFPCID", 99);
  EXPECT_EQ(Post(), QStringLiteral("Il valore di \"Fondo pensione\" (99) non esiste nell'archivio collegato: "
                                   "sceglierlo tra quelli previsti."));
  EXPECT_NE(ds->State(), TZqDataSetState::Browse);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT IFPCID FROM TAFP_ADESIONIFONDI WHERE IACOMID = 1000000")).toInt(), 1);
  m_source->Cancel();
}

// What the office types or pastes wrong into a pension fund membership: one
// message naming the column by its caption, the row kept in edit, nothing
// written.
TEST_F(PagineTest, BadInputInThePensionFundIsRefusedByItsColumn) {
  Apri(zunPagine::CreaFondoPensione(), "IACOMID", 1000000);
  m_frame->show();
  TZqDBGrid *grid = m_frame->GridControl();
  const QString written = QStringLiteral("SELECT COUNT(*) FROM TAFP_ADESIONIFONDI WHERE IACOMID = 1000000");
  const struct {
    const char *field;
    QString text, caption;
    bool pasted;
  } cases[] = {
      {"FAFPPERCVAR", QStringLiteral("1000000000000000"), QStringLiteral("Percentuale aggiuntiva"), false},
      {"FAFPPERCVAR", QStringLiteral("'2\""), QStringLiteral("Percentuale aggiuntiva"), false},
      {"DAFPADESIONE", QStringLiteral("32/13/2024"), QStringLiteral("Data sottoscrizione"), false},
      {"DAFPADESIONE", QStringLiteral("1000000000000000"), QStringLiteral("Data sottoscrizione"), false},
      {"DAFPINIZIORAPP", QStringLiteral("01/09/2024\x1b"), QStringLiteral("Inizio rapporto"), true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    m_frame->Action(QStringLiteral("acInsert"))->trigger();
    ASSERT_EQ(ds->State(), TZqDataSetState::Insert);
    Set("DAFPINIZIORAPP", QDate(2024, 9, 1));
    Set("DAFPADESIONE", QDate(2024, 10, 1));
    const int row = ds->Model()->CurrentRow();
    const int col = grid->ColumnOfField(QString::fromLatin1(c.field));
    ASSERT_GE(col, 0);
    TZqMessageScript script;
    script.Answer(IDOK).Answer(IDOK);
    if (c.pasted)
      paveno::test::PasteInCell(*grid, row, col, c.text);
    else
      paveno::test::TypeInCell(*grid, row, col, c.text);
    if (script.Asked().isEmpty())
      m_frame->Action(QStringLiteral("acPost"))->trigger();
    ASSERT_EQ(script.Asked().size(), 1) << script.Asked().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(script.Asked()[0].contains(c.caption)) << script.Asked()[0].toStdString();
    EXPECT_FALSE(script.Asked()[0].contains(QString::fromLatin1(c.field))) << script.Asked()[0].toStdString();
    EXPECT_NE(ds->State(), TZqDataSetState::Browse);
    EXPECT_EQ(Scalar(written).toInt(), 0);
    m_source->Cancel();
  }
}

TEST_F(PagineTest, AWithholdingIsAddedOnlyWithItsTypeAndTakesTheNextOrder) {
  ApriRitenute();
  const int prima = ds->RecordCount();
  // No type chosen: no row.
  zunPagine::ScegliRitenuta() = [](QWidget *, int) { return 0; };
  try {
    m_source->Insert();
  } catch (const EZqAbort &) {
  }
  EXPECT_EQ(ds->State(), TZqDataSetState::Browse);
  EXPECT_EQ(ds->RecordCount(), prima);
  const int massimo = Scalar(QStringLiteral("SELECT COALESCE(MAX(IANRVORDINE), 0) FROM TANRV_ANARITVARIE WHERE "
                                            "IACOMID = 1000000"))
                          .toInt();
  zunPagine::ScegliRitenuta() = [](QWidget *, int) { return 3; };
  for (int n = 1; n <= 2; ++n) {
    m_source->Insert();
    EXPECT_EQ(ds->FieldByName(QStringLiteral("SRITVSDESC"))->AsString(), QStringLiteral("ADD.REG"));
    EXPECT_EQ(ds->FieldByName(QStringLiteral("IANRVORDINE"))->AsInteger(), massimo + 10 * n);
    Set("FANRVIMPORTO", 12.5);
    ASSERT_EQ(Post(), QString());
  }
  EXPECT_EQ(
      Scalar(QStringLiteral("SELECT COUNT(*) FROM TANRV_ANARITVARIE WHERE IACOMID = 1000000 AND IRITVID = 3")).toInt(),
      2);
}

// The qualification codes' file of the INPS reporting program: the code of the
// record is shown with its description; a code the file lacks shows none.
TEST_F(PagineTest, ExEnpalsCodesShowTheirDescriptionFromTheFile) {
  const QString file = zunAnaFisc::FileTabellaUniemens(QStringLiteral("TENCQ_CODICE_QUALIFICA_ENPALS.cds"));
  QDir().mkpath(QFileInfo(file).absolutePath());
  {
    TZqClientDataSet rows;
    rows.AddFieldDef(QStringLiteral("CODICE"), TZqFieldType::String, 3);
    rows.AddFieldDef(QStringLiteral("DESCRIZIONE"), TZqFieldType::String, 100);
    rows.CreateDataSet();
    rows.Append();
    rows.FieldByName(QStringLiteral("CODICE"))->SetAsString(QStringLiteral("abc"));
    rows.FieldByName(QStringLiteral("DESCRIZIONE"))->SetAsString(QStringLiteral("Qualifica di prova"));
    rows.Post();
    rows.SaveToFile(file);
  }
  struct RemoveFile {
    QString name;
    ~RemoveFile() { QFile::remove(name); }
  } remove{file};
  struct Case {
    const char *code;
    QString shown;
  } cases[] = {{"ABC", QStringLiteral("Qualifica di prova")}, {"XYZ", QString()}};
  for (const Case &c : cases) {
    Exec(QStringLiteral("DELETE FROM TENPA_DATIENPALS WHERE IACOMID = 1000000"));
    Exec(QStringLiteral("INSERT INTO TENPA_DATIENPALS (IENPAID, IACOMID, SENPACODICEQUALIFICA) VALUES (3300000, "
                        "1000000, '%1')")
             .arg(QString::fromLatin1(c.code)));
    Apri(zunPagine::CreaEnpals(), "IACOMID", 1000000);
    auto *desc = m_frame->findChild<QLineEdit *>(QStringLiteral("edDescSENPACODICEQUALIFICA"));
    ASSERT_NE(desc, nullptr);
    EXPECT_EQ(desc->text(), c.shown) << c.code;
  }
}

// The notes that tell which relationship and which payments the fields mean,
// each beside its field.
TEST_F(PagineTest, ThePensionFundAndExEnpalsNotes) {
  Apri(zunPagine::CreaFondoPensione(), "IACOMID", 1000000);
  auto *inizio = m_frame->findChild<QLabel *>(QStringLiteral("lbNotaInizioRapporto"));
  ASSERT_NE(inizio, nullptr);
  EXPECT_EQ(inizio->text(), QStringLiteral("Il rapporto a tempo determinato nel quale è stata \npresentata la domanda "
                                           "di adesione al fondo"));
  EXPECT_FALSE(inizio->isHidden());
  Apri(zunPagine::CreaEnpals(), "IACOMID", 1000000);
  struct Case {
    const char *nota, *field, *text;
  } cases[] = {
      {"lbNotaRetribuzioni", "IENPANUMRETRIBUZIONI", "(Per iscritto a forme pensionistiche dopo il 1995)"},
      {"lbNotaGiorni", "IENPANUMGIORNI", "(Modificabile in variazione.)"},
  };
  for (const Case &c : cases) {
    auto *nota = m_frame->findChild<QLabel *>(QString::fromLatin1(c.nota));
    ASSERT_NE(nota, nullptr) << c.nota;
    EXPECT_EQ(nota->text(), QString::fromUtf8(c.text));
    EXPECT_EQ(nota->parentWidget(), m_frame->Control(QString::fromLatin1(c.field))->parentWidget()) << c.nota;
  }
  m_frame.reset();
}

// The notes beside the collaborators' fields and the ex-ENPALS type.
TEST_F(PagineTest, TheCollaboratorsNotesAndTheExEnpalsType) {
  struct Case {
    const char *nota, *field, *text;
  };
  auto verifica = [this](const Case &c) {
    auto *nota = m_frame->findChild<QLabel *>(QString::fromLatin1(c.nota));
    ASSERT_NE(nota, nullptr) << c.nota;
    EXPECT_EQ(nota->text(), QString::fromUtf8(c.text));
    EXPECT_EQ(nota->parentWidget(), m_frame->Control(QString::fromLatin1(c.field))->parentWidget()) << c.nota;
  };
  Apri(zunPagine::CreaProfessionali(), "IACOMID", 1000000);
  verifica({"lbNotaIACOMDURATARAPP", "IACOMDURATARAPP", "Solo Co.Co.Co"});
  verifica({"lbNotaICOATID", "ICOATID", "Co.Co.Co e autonomi occasionali"});
  Apri(zunPagine::CreaFiscali(), "IACOMID", 1000000);
  verifica({"lbTipoEnpals", "IACOMSOGGENPALS", "Tipo ex ENPALS"});
  m_frame.reset();
}

TEST_F(PagineTest, DeductionsFieldRules) {
  Exec(QStringLiteral("INSERT INTO TADET_ANADETRAZ (IADETID, IACOMID, LADETLAVDIP) VALUES (3200001, 1000000, 0)"));
  Apri(zunPagine::CreaDetrazioni(), "IACOMID", 1000000);
  m_frame->MainSource()->Edit();
  // Two children declared: all of them at 100 %; both handicapped: the first is.
  Set("IADETFIGLI", 2);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("FADETPERCFIGLI"))->AsFloat(), 100);
  Set("IADETFIGLIHANDYCAP", 2);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("LADETFIGLIO1HANDY"))->AsInteger(), 1);
  Set("IADETALTRI", 1);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("FADETPERCALTRI"))->AsFloat(), 100);
  // The employment bracket ticks its box; unticking drops the bracket.
  Set("ITDLAID", 5602);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("LADETLAVDIP"))->AsInteger(), 1);
  Set("LADETLAVDIP", 0);
  EXPECT_TRUE(ds->FieldByName(QStringLiteral("ITDLAID"))->IsNull());
  // Children without a share are refused.
  Set("FADETPERCFIGLI", 0);
  EXPECT_EQ(Post(), QStringLiteral("Impostare la percentuale figli a carico"));
  Set("FADETPERCFIGLI", 50);
  EXPECT_EQ(Post(), QString());
}

// A code or a count longer than its field takes, typed or pasted into the
// page, is refused by the caption beside it when the page is saved: the row
// stays in edit and keeps what it had. Before, the first characters were kept
// (a seventeen-character tax code saved as its first sixteen, 123 children as 12).
TEST_F(PagineTest, ATextTooLongForAFieldOfThePageIsRefusedNotCut) {
  Exec(QStringLiteral("INSERT INTO TADET_ANADETRAZ (IADETID, IACOMID, LADETLAVDIP, SADETCFCONCAR) "
                      "VALUES (3200001, 1000000, 0, 'BNCLRA80A41F257X')"));
  Apri(zunPagine::CreaDetrazioni(), "IACOMID", 1000000);
  const QString tooLong = QStringLiteral("%1 troppo lungo per il campo '%2': al massimo %3 caratteri");
  const struct {
    const char *field;
    QString text;
    bool pasted;
    QString message;
  } cases[] = {
      {"SADETCFCONCAR", QStringLiteral("RSSMRA80A01H501UX"), false,
       tooLong.arg(QStringLiteral("Testo"), QStringLiteral("Codice fiscale")).arg(16)},
      {"SADETCFALTRICAR1", QString(10000, QLatin1Char('R')), true,
       tooLong.arg(QStringLiteral("Testo"), QStringLiteral("Cod. fisc. primo familiare")).arg(16)},
      {"IADETFIGLI", QStringLiteral("123"), false,
       tooLong.arg(QStringLiteral("Valore"), QStringLiteral("Numero figli")).arg(2)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.field);
    auto *edit = qobject_cast<TZqDBEdit *>(m_frame->Control(QString::fromLatin1(c.field)));
    ASSERT_NE(edit, nullptr);
    m_source->Edit();
    if (c.pasted)
      paveno::test::PasteInto(*edit, c.text);
    else
      paveno::test::TypeInto(*edit, c.text);
    EXPECT_EQ(edit->text(), c.text);
    TZqMessageScript script;
    script.Answer(IDOK);
    m_frame->Action(QStringLiteral("acPost"))->trigger();
    EXPECT_EQ(script.Asked(), QStringList{c.message});
    EXPECT_NE(m_source->State(), TZqDataSource::dsBrowse);
    m_source->Cancel();
  }
  EXPECT_EQ(Scalar(QStringLiteral("SELECT SADETCFCONCAR || '|' || COALESCE(SADETCFALTRICAR1, '-') || '|' || "
                                  "COALESCE(IADETFIGLI, 0) FROM TADET_ANADETRAZ WHERE IADETID = 3200001"))
                .toString(),
            QStringLiteral("BNCLRA80A41F257X|-|0"));
}

// Counts read with the row: the shares become 100 and the first child's box
// is ticked as the office enters them, only while editing.
TEST_F(PagineTest, DeductionsDefaultsAsTheFieldsAreEntered) {
  Exec(QStringLiteral("INSERT INTO TADET_ANADETRAZ (IADETID, IACOMID, LADETLAVDIP, IADETFIGLI, IADETFIGLIHANDYCAP, "
                      "FADETPERCFIGLI, IADETALTRI, FADETPERCALTRI, LADETFIGLIO1HANDY) VALUES (3200002, 1000000, 1, 2, "
                      "2, 0, 1, 0, 0)"));
  Apri(zunPagine::CreaDetrazioni(), "IACOMID", 1000000);
  auto entra = [this](const char *field) {
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(m_frame->Control(QString::fromLatin1(field)), &in);
  };
  auto value = [this](const char *field) { return ds->FieldByName(QString::fromLatin1(field))->AsFloat(); };
  entra("FADETPERCFIGLI");
  EXPECT_EQ(value("FADETPERCFIGLI"), 0);
  m_frame->MainSource()->Edit();
  for (const char *field : {"FADETPERCFIGLI", "FADETPERCALTRI", "LADETFIGLIO1HANDY"})
    entra(field);
  EXPECT_EQ(value("FADETPERCFIGLI"), 100);
  EXPECT_EQ(value("FADETPERCALTRI"), 100);
  EXPECT_EQ(value("LADETFIGLIO1HANDY"), 1);
  // A share typed is kept; with one child not handicapped the box stays.
  Set("FADETPERCFIGLI", 50);
  Set("LADETFIGLIO1HANDY", 0);
  Set("IADETFIGLIHANDYCAP", 1);
  entra("FADETPERCFIGLI");
  entra("LADETFIGLIO1HANDY");
  EXPECT_EQ(value("FADETPERCFIGLI"), 50);
  EXPECT_EQ(value("LADETFIGLIO1HANDY"), 0);
  m_frame->MainSource()->Cancel();
}

TEST_F(PagineTest, AChangedFamilyWritesTheTheoreticalDeductionAsZero) {
  Exec(QStringLiteral("INSERT INTO TADET_ANADETRAZ (IADETID, IACOMID, FADETDEDFAMILYTEO, IADETFIGLI, FADETPERCFIGLI) "
                      "VALUES (3200002, 1000000, 3200, 1, 100)"));
  Apri(zunPagine::CreaDeduzioni(), "IACOMID", 1000000);
  auto stored = [] {
    return Scalar(QStringLiteral("SELECT CAST(FADETDEDFAMILYTEO AS INTEGER) FROM TADET_ANADETRAZ WHERE IADETID = "
                                 "3200002"))
        .toInt();
  };
  // Typed by the office: kept.
  m_frame->MainSource()->Edit();
  Set("FADETDEDFAMILYTEO", 3300);
  ASSERT_EQ(Post(), QString());
  EXPECT_EQ(stored(), 3300);
  // One more child: worked out again at the next opening.
  m_frame->MainSource()->Edit();
  Set("IADETFIGLI", 2);
  ASSERT_EQ(Post(), QString());
  EXPECT_EQ(stored(), 0);
}

TEST_F(PagineTest, FamilyUnitCountsAndItsChecks) {
  Apri(zunPagine::CreaNucleoFamiliare(), "IACOMID", 1000000);
  if (ds->State() == TZqDataSetState::Browse)
    m_frame->MainSource()->Edit();
  const QString coniugi =
      QStringLiteral("\r\n1- I coniugi inabili possono essere al massimo 2\r\n2- Il numero di coniugi "
                     "inabili non può essere maggiore del numero totale di coniugi.");
  struct Case {
    int con, conDis, figl, figlDis, altri, altriDis;
    QString error;
  } cases[] = {
      {3, 0, 0, 0, 0, 0, QStringLiteral("I coniugi possono essere al massimo 2.")},
      {1, 2, 0, 0, 0, 0, coniugi},
      {2, 1, 1, 2, 0, 0,
       QStringLiteral("Il numero di figli minorenni inabili non può essere maggiore del numero totale di figli "
                      "minorenni.")},
      {2, 1, 2, 1, 0, 1,
       QStringLiteral("Il numero di altri minorenni inabili non può essere maggiore del numero totale di altri "
                      "minorenni.")},
      {2, 1, 2, 1, 1, 1, QString()},
  };
  for (const Case &c : cases) {
    if (ds->State() == TZqDataSetState::Browse)
      m_frame->MainSource()->Edit();
    Set("IAAFNRCON", c.con);
    Set("IAAFNRCONDIS", c.conDis);
    Set("IAAFNRFIGLMIN", c.figl);
    Set("IAAFNRFIGLMINDIS", c.figlDis);
    Set("IAAFNRALTRIMIN", c.altri);
    Set("IAAFNRALTRIMINDIS", c.altriDis);
    Set("IAAFNRFIGLMAGDIS", 1);
    EXPECT_EQ(Post(), c.error) << c.error.toStdString();
  }
  // 2 parents + 2 minor children + 1 adult disabled child + 1 other minor = 6,
  // of whom 1 + 1 + 1 + 1 = 4 disabled.
  auto *totale = m_frame->findChild<QLabel *>(QStringLiteral("lbTotaleComponenti"));
  auto *inabili = m_frame->findChild<QLabel *>(QStringLiteral("lbTotaleInabili"));
  ASSERT_NE(totale, nullptr);
  EXPECT_EQ(totale->text(), QStringLiteral("Totale componenti nucleo familiare : 6"));
  EXPECT_EQ(inabili->text(), QStringLiteral("di cui inabili : 4"));
  // Unticking the automatic allowance tells when it comes back.
  m_frame->MainSource()->Edit();
  Set("LAAFUSEASSNUC", 1);
  TZqMessageScript script;
  script.Answer(IDOK);
  Set("LAAFUSEASSNUC", 0);
  ASSERT_EQ(script.Asked().size(), 1);
  EXPECT_TRUE(script.Asked().first().startsWith(QStringLiteral("Il calcolo automatico verrà abilitato")));
  m_frame->MainSource()->Cancel();
}

// The relief: "Disabilita esonero IVS" stores 1; in 2025 the mothers' relief
// is paid by INPS, so the year's rule refuses it and the choice stays; a
// child's fiscal code must be correct.
// Two parents, no children, a family income of 10,000 in March 2025: since
// March 2022 children do not count, so the table is T21A, two members, the
// first income class, whose two-member amount is 123.45 with no correction.
TEST_F(PagineTest, TheAllowanceIsVerifiedForAMonth) {
  Exec(QStringLiteral("INSERT INTO TAFM_ASSFAMMASTER (IAFMID, DAFMSTART, DAFMEND) VALUES (3300010, '2024-07-01', "
                      "'2025-06-30')"));
  Exec(QStringLiteral("INSERT INTO TAFT_ASSFAMTABLE (IAFTID, IAFMID, STABNAME, FREDFAMFROM, FREDFAMTO, FCOMPNUCLEO1, "
                      "FCOMPNUCLEO2) VALUES (3300011, 3300010, 'T21A', 0, 15000, 50, 123.45)"));
  Exec(QStringLiteral("INSERT INTO TAFT_ASSFAMTABLE (IAFTID, IAFMID, STABNAME, FREDFAMFROM, FREDFAMTO, FCOMPNUCLEO1, "
                      "FCOMPNUCLEO2) VALUES (3300012, 3300010, 'T21A', 15000.01, 30000, 40, 99)"));
  Exec(QStringLiteral("INSERT INTO TAAF_ANAASSNUCFAM (IAAFID, IACOMID, LAAFUSEASSNUC, FAAFREDDITO, IAAFNRCON) VALUES "
                      "(3300013, 1000000, 1, 10000, 2)"));
  const QString atteso = QStringLiteral("Periodo validità tabella: 01/07/2024 - 30/06/2025\r\nTabella di riferimento: "
                                        "T21A \r\nClasse (fascia di reddito): 1\r\nNumero componenti: 2\r\nImporto "
                                        "spettante: 123,45");
  EXPECT_EQ(zunPagine::TestoVerificaAssegno(1000000, 2025, 3), atteso);
  // From the page: a pending change is saved first, then the box shows the figures.
  Apri(zunPagine::CreaNucleoFamiliare(), "IACOMID", 1000000);
  auto *mese = m_frame->findChild<TZqDateEdit *>(QStringLiteral("edMeseAnno"));
  auto *verifica = m_frame->findChild<QPushButton *>(QStringLiteral("btVerificaImporto"));
  ASSERT_TRUE(mese && verifica);
  EXPECT_EQ(mese->date(), QDate::currentDate());
  m_frame->show();
  m_frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame.get()));
  // The month is typed as every date is; what is not a day of a month is
  // refused by the field's name, and nothing is verified.
  for (const char *typed : {"31/02/2025", "03/2025", ""}) {
    TZqMessageScript script;
    paveno::test::TypeInto(*mese, QString::fromLatin1(typed));
    verifica->click();
    ASSERT_EQ(script.Asked().size(), 1) << typed;
    EXPECT_TRUE(script.Asked()[0].startsWith(QStringLiteral("\"Mese/Anno\"")) ||
                script.Asked()[0] == QStringLiteral("Il campo \"Mese/Anno\" è obbligatorio."))
        << script.Asked()[0].toStdString();
    EXPECT_EQ(script.Requests()[0].flags & MB_ICONERROR, MB_ICONERROR);
  }
  EXPECT_NE(m_frame->findChild<QGroupBox *>(QStringLiteral("gbComposizione")), nullptr);
  EXPECT_EQ(m_frame->findChild<QGroupBox *>(QStringLiteral("gbRiepilogo"))->title(),
            QStringLiteral("Riepilogo Nucleo familiare"));
  paveno::test::TypeInto(*mese, QStringLiteral("15032025"));
  EXPECT_EQ(mese->text(), QStringLiteral("15/03/2025"));
  {
    // F8 opens the calendar on the month typed, in Italian under an English system too.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    mese->setFocus();
    QTest::keyClick(mese, Qt::Key_F8);
    QCalendarWidget *calendario = mese->Calendar();
    auto *mostrato =
        calendario ? calendario->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton")) : nullptr;
    EXPECT_EQ(mostrato ? mostrato->text() : QString(), QStringLiteral("marzo"));
    if (calendario)
      QTest::keyClick(calendario, Qt::Key_Escape);
    QLocale::setDefault(before);
  }
  m_frame->MainSource()->Edit();
  Set("FAAFREDDITO", 20000);
  TZqMessageScript script;
  verifica->click();
  EXPECT_EQ(ds->State(), TZqDataSetState::Browse);
  ASSERT_EQ(script.Asked().size(), 1);
  EXPECT_TRUE(script.Asked().at(0).endsWith(QStringLiteral("Classe (fascia di reddito): 2\r\nNumero componenti: "
                                                           "2\r\nImporto spettante: 99,00")))
      << script.Asked().at(0).toStdString();
  m_frame.reset();
}

TEST_F(PagineTest, ReliefChoicesAndTheMothersCodes) {
  const struct { int indice, valore; } mappa[] = {{0, 0}, {1, 2}, {2, 1}};
  for (const auto &m : mappa) {
    EXPECT_EQ(zunPagine::DecontribuzioneValore(m.indice), m.valore);
    EXPECT_EQ(zunPagine::DecontribuzioneIndice(m.valore), m.indice);
  }
  Apri(zunPagine::CreaDecontribuzione(), "IACOMID", 1000000);
  ASSERT_TRUE(zunPagine::ImpostaDecontribuzione(*m_frame, 2));
  ASSERT_EQ(Post(), QString());
  EXPECT_EQ(Scalar(QStringLiteral("SELECT LACOMDISESONEROIVS FROM TACOM_COMPENSI WHERE IACOMID = 1000000")).toInt(), 1);
  {
    TZqMessageScript script;
    script.Answer(IDOK);
    EXPECT_FALSE(zunPagine::ImpostaDecontribuzione(*m_frame, 1));
    EXPECT_EQ(script.Asked(),
              QStringList{QStringLiteral("Bonus per madri lavoratrici viene erogato direttamente dall'INPS")});
  }
  EXPECT_EQ(ds->FieldByName(QStringLiteral("LACOMDISESONEROIVS"))->AsInteger(), 1);
  m_frame->MainSource()->Edit();
  Set("SACOMDECMADCFFIG1", QStringLiteral("RSSMRA85T10A562X"));
  EXPECT_EQ(Post(), QStringLiteral("Codice fiscale non impostato correttamente."));
  Set("SACOMDECMADCFFIG1", QStringLiteral("RSSMRA85T10A562S"));
  EXPECT_EQ(Post(), QString());
}

TEST_F(PagineTest, ExtraordinaryBonusMonthOnlyWithItsDataAndDeleteEmptiesIt) {
  Exec(QStringLiteral("INSERT INTO TADET_ANADETRAZ (IADETID, IACOMID, LADETLAVDIP) VALUES (3200004, 1000000, 1)"));
  Apri(zunPagine::CreaBonus(), "IACOMID", 1000000);
  m_frame->MainSource()->Edit();
  Set("IADETBFANNO", 2008);
  Set("IADETBFCOND", 2);
  Set("FADETBFIMPORTO", 0);
  Set("IADETBFMESE", 3);
  EXPECT_EQ(Post(), QStringLiteral("Prima di assegnare il mese di liquidazione è necessario impostare tutti i dati"));
  Set("FADETBFIMPORTO", 300);
  ASSERT_EQ(Post(), QString());
  const QString riga = QStringLiteral("SELECT COALESCE(IADETBFANNO, 0) || '|' || COALESCE(IADETBFCOND, 0) || '|' || "
                                      "COALESCE(IADETBFMESE, 0) || '|' || CAST(COALESCE(FADETBFIMPORTO, 0) AS "
                                      "INTEGER) FROM TADET_ANADETRAZ WHERE IADETID = 3200004");
  EXPECT_EQ(Scalar(riga).toString(), QStringLiteral("2008|2|3|300"));
  m_frame->Action(QStringLiteral("acDelete"))->trigger();
  EXPECT_EQ(Scalar(riga).toString(), QStringLiteral("0|0|0|0"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TADET_ANADETRAZ WHERE IADETID = 3200004")).toInt(), 1);
}

// The bonus of the 2008 law: 300 for two members (b), 500 for four (d), 1,000
// for more than five (f) and with a disabled member (g); the income of 2007 or of 2008.
TEST_F(PagineTest, TheBonusConditionGivesItsAmount) {
  Exec(QStringLiteral("INSERT INTO TADET_ANADETRAZ (IADETID, IACOMID, LADETLAVDIP) VALUES (3200004, 1000000, 1)"));
  Apri(zunPagine::CreaBonus(), "IACOMID", 1000000);
  m_frame->MainSource()->Edit();
  struct Case {
    QVariant cond;
    int importo;
  } cases[] = {{2, 300}, {4, 500}, {6, 1000}, {7, 1000}, {QVariant(), 0}};
  for (const Case &c : cases) {
    Set("IADETBFCOND", c.cond);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("FADETBFIMPORTO"))->AsCurrency(), Currency::fromInt(c.importo))
        << c.importo;
  }
  Set("IADETBFANNO", 2008);
  Set("IADETBFCOND", 4);
  Set("IADETBFMESE", 12);
  ASSERT_EQ(Post(), QString());
  EXPECT_EQ(
      Scalar(QStringLiteral("SELECT CAST(FADETBFIMPORTO AS INTEGER) FROM TADET_ANADETRAZ WHERE IADETID = 3200004"))
          .toInt(),
      500);
  m_frame.reset();
}

// A year whose rules find the bonus already paid to the record.
class RegoleBonusPagato : public TZunCalcolaAnno2009 {
public:
  using TZunCalcolaAnno2009::TZunCalcolaAnno2009;
  bool IsBonusStraordinarioLiquidato(TZqQueryCollection &, int, int, int) override { return true; }
};

TEST_F(PagineTest, APaidBonusIsShownAndNotChanged) {
  Exec(QStringLiteral("INSERT INTO TADET_ANADETRAZ (IADETID, IACOMID, LADETLAVDIP, IADETBFANNO) VALUES (3200005, "
                      "1000000, 1, 2008)"));
  TZunCalcolaAnno *prima = CalcolaAnnoCorrente;
  RegoleBonusPagato regole(2009);
  CalcolaAnnoCorrente = &regole;
  struct Ripristina {
    TZunCalcolaAnno *p;
    ~Ripristina() { CalcolaAnnoCorrente = p; }
  } ripristina{prima};
  Apri(zunPagine::CreaBonus(), "IACOMID", 1000000);
  auto *liquidato = m_frame->findChild<QLabel *>(QStringLiteral("lbLiquidato"));
  ASSERT_NE(liquidato, nullptr);
  EXPECT_FALSE(liquidato->isHidden());
  try {
    m_frame->MainSource()->Edit();
  } catch (const EZqAbort &) {
  }
  EXPECT_EQ(ds->State(), TZqDataSetState::Browse);
  m_frame.reset();
}

// The rules of a year with family deductions, whose amount here is a round
// figure per child so that the page's part shows.
class RegoleDeduzioni : public TZunCalcolaAnno2005 {
public:
  using TZunCalcolaAnno2005::TZunCalcolaAnno2005;
  Currency CalcDeduzioneFamiglia(TZqClientDataSet &, TZqClientDataSet &deductions, TZqQueryCollection &) override {
    return Currency::fromInt(3200) * deductions.FieldByName(QStringLiteral("IADETFIGLI"))->AsInteger();
  }
};

// Employment income only, 18,000 in 2025 over 12 payments: the credit is
// 1,910 + 1,190 x (28,000 - 18,000) / 13,000 = 2,825.38 a year and
// 2,825.3846 / 12 = 235.45 a payment. Unticked, nothing is due.
TEST_F(PagineTest, TheDeductionsTotalsOfTheYearAndOfAPayment) {
  Exec(
      QStringLiteral("UPDATE TACOM_COMPENSI SET FACOMREDDITOCOMP = 18000, IACOMNUMPAGHE = 12 WHERE IACOMID = 1000000"));
  Exec(QStringLiteral("INSERT INTO TADET_ANADETRAZ (IADETID, IACOMID, LADETLAVDIP) VALUES (3200004, 1000000, 1)"));
  std::function<bool()> prima = zunPagine::ModalitaEstesa();
  struct Ripristina {
    std::function<bool()> p;
    ~Ripristina() { zunPagine::ModalitaEstesa() = p; }
  } ripristina{prima};
  // Outside extended mode the totals are not shown.
  zunPagine::ModalitaEstesa() = [] { return false; };
  Apri(zunPagine::CreaDetrazioni(), "IACOMID", 1000000);
  auto *box = m_frame->findChild<QWidget *>(QStringLiteral("gbTotali"));
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isHidden());
  zunPagine::ModalitaEstesa() = [] { return true; };
  Apri(zunPagine::CreaDetrazioni(), "IACOMID", 1000000);
  box = m_frame->findChild<QWidget *>(QStringLiteral("gbTotali"));
  auto *annuale = m_frame->findChild<QLabel *>(QStringLiteral("lbAnnuale"));
  auto *perPaga = m_frame->findChild<QLabel *>(QStringLiteral("lbPerPaga"));
  ASSERT_TRUE(box && annuale && perPaga);
  EXPECT_FALSE(box->isHidden());
  EXPECT_EQ(annuale->text(), QStringLiteral("2825,38"));
  EXPECT_EQ(perPaga->text(), QStringLiteral("235,45"));
  // The figures are the page's alone: the stored row keeps no amount.
  EXPECT_TRUE(Scalar(QStringLiteral("SELECT FADETIMPLAVDIP FROM TADET_ANADETRAZ WHERE IADETID = 3200004")).isNull());
  ds->Edit();
  Set("LADETLAVDIP", 0);
  EXPECT_EQ(Post(), QString());
  EXPECT_EQ(annuale->text(), QStringLiteral("0,00"));
  EXPECT_EQ(perPaga->text(), QStringLiteral("0,00"));
  m_frame.reset();
}

TEST_F(PagineTest, AZeroTheoreticalDeductionIsWorkedOutAsThePageOpens) {
  Exec(QStringLiteral("INSERT INTO TADET_ANADETRAZ (IADETID, IACOMID, FADETDEDFAMILYTEO, IADETFIGLI, FADETPERCFIGLI) "
                      "VALUES (3200003, 1000000, 0, 2, 100)"));
  TZunCalcolaAnno *prima = CalcolaAnnoCorrente;
  RegoleDeduzioni regole(2005);
  CalcolaAnnoCorrente = &regole;
  struct Ripristina {
    TZunCalcolaAnno *p;
    ~Ripristina() { CalcolaAnnoCorrente = p; }
  } ripristina{prima};
  Apri(zunPagine::CreaDeduzioni(), "IACOMID", 1000000);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT CAST(FADETDEDFAMILYTEO AS INTEGER) FROM TADET_ANADETRAZ WHERE IADETID = "
                                  "3200003"))
                .toInt(),
            6400);
  EXPECT_EQ(ds->State(), TZqDataSetState::Browse);
  m_frame.reset();
}

} // namespace

namespace {

// The pages of one row of their own have it from the first time they open on
// a record, written at once and never a second time.
TEST_F(PagineTest, TheFamilyUnitAndExEnpalsRowsAreCreatedTheFirstTimeThePageOpens) {
  struct Case {
    TfrZunScheda *(*crea)(QWidget *);
    const char *table;
  } cases[] = {{zunPagine::CreaEnpals, "TENPA_DATIENPALS"}, {zunPagine::CreaNucleoFamiliare, "TAAF_ANAASSNUCFAM"}};
  for (const Case &c : cases) {
    const QString count = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IACOMID = 1000000").arg(QLatin1String(c.table));
    Exec(QStringLiteral("DELETE FROM %1 WHERE IACOMID = 1000000").arg(QLatin1String(c.table)));
    for (int volta = 1; volta <= 2; ++volta) {
      Apri(c.crea(nullptr), "IACOMID", 1000000);
      EXPECT_EQ(ds->State(), TZqDataSetState::Browse) << c.table;
      EXPECT_EQ(ds->RecordCount(), 1) << c.table;
      EXPECT_EQ(Scalar(count).toInt(), 1) << c.table << " opening " << volta;
    }
  }
}

// The family allowance typed by hand in the salary data goes once the
// automatic allowance is ticked, with the write that ticks it; the other
// items of the month stay, and the page says the salary data changed.
TEST_F(PagineTest, TheAutomaticAllowanceRemovesTheOneTypedInTheSalaryData) {
  Exec(QStringLiteral("DELETE FROM TAAF_ANAASSNUCFAM WHERE IACOMID = 1000000"));
  Exec(QStringLiteral("DELETE FROM TASTI_ANASTIPENDI WHERE IACOMID = 1000000"));
  Exec(QStringLiteral("INSERT INTO TASTI_ANASTIPENDI (IASTIID, IACOMID, IMESID) VALUES (3400010, 1000000, 1)"));
  Exec(QStringLiteral("INSERT INTO TASTI_ANASTIPENDI (IASTIID, IACOMID, IMESID) VALUES (3400011, 1000000, 2)"));
  const QString manuali = QStringLiteral("SELECT COUNT(*) FROM TASTR_ANASTIPRIGHE R JOIN TASTI_ANASTIPENDI S ON "
                                         "S.IASTIID = R.IASTIID WHERE S.IACOMID = 1000000 AND R.ICOMRID = 10006");
  const QString altre = QStringLiteral("SELECT COUNT(*) FROM TASTR_ANASTIPRIGHE R JOIN TASTI_ANASTIPENDI S ON "
                                       "S.IASTIID = R.IASTIID WHERE S.IACOMID = 1000000 AND R.ICOMRID = 10001");
  auto riempi = [this] {
    Exec(QStringLiteral("DELETE FROM TASTR_ANASTIPRIGHE WHERE IASTIID IN (3400010, 3400011)"));
    Exec(QStringLiteral("INSERT INTO TASTR_ANASTIPRIGHE (IASTRID, IASTIID, ICOMRID, FASTRIMPORTO) VALUES (3400020, "
                        "3400010, 10006, 137.5)"));
    Exec(QStringLiteral("INSERT INTO TASTR_ANASTIPRIGHE (IASTRID, IASTIID, ICOMRID, FASTRIMPORTO) VALUES (3400021, "
                        "3400011, 10006, 137.5)"));
    Exec(QStringLiteral("INSERT INTO TASTR_ANASTIPRIGHE (IASTRID, IASTIID, ICOMRID, FASTRIMPORTO) VALUES (3400022, "
                        "3400010, 10001, 2000)"));
  };
  struct Case {
    int automatico;
    int restano;   // allowance rows left
    int segnalato; // reports of changed salary data
  } cases[] = {{0, 2, 0}, {1, 0, 1}};
  for (const Case &c : cases) {
    riempi();
    Apri(zunPagine::CreaNucleoFamiliare(), "IACOMID", 1000000);
    int segnalato = 0;
    QObject::connect(m_frame.get(), &TfrZunScheda::StipendialiCambiati, [&segnalato] { ++segnalato; });
    m_frame->MainSource()->Edit();
    Set("IAAFNRCON", 2);
    TZqMessageScript script; // unticking it tells when the allowance comes back
    if (c.automatico == 0)
      script.Answer(IDOK);
    Set("LAAFUSEASSNUC", c.automatico);
    ASSERT_EQ(Post(), QString());
    EXPECT_EQ(Scalar(manuali).toInt(), c.restano) << c.automatico;
    EXPECT_EQ(Scalar(altre).toInt(), 1) << c.automatico;
    EXPECT_EQ(segnalato, c.segnalato) << c.automatico;
  }
  // Nothing left to remove: a later write says nothing.
  int segnalato = 0;
  QObject::connect(m_frame.get(), &TfrZunScheda::StipendialiCambiati, [&segnalato] { ++segnalato; });
  m_frame->MainSource()->Edit();
  Set("IAAFNRCON", 1);
  ASSERT_EQ(Post(), QString());
  EXPECT_EQ(segnalato, 0);
}

// A withholding's code and names are those of its type: shown, never typed.
TEST_F(PagineTest, AWithholdingsTypeNamesCannotBeTyped) {
  ApriRitenute();
  zunPagine::ScegliRitenuta() = [](QWidget *, int) { return 3; };
  m_source->Insert();
  EXPECT_EQ(ds->FieldByName(QStringLiteral("SRITVSDESC"))->AsString(), QStringLiteral("ADD.REG"));
  for (const char *field : {"IRITVUSERCODE", "SRITVSDESC", "SRITVLDESC"})
    EXPECT_THROW(Set(field, QStringLiteral("7")), EZqException) << field;
  Set("FANRVIMPORTO", 5);
  ASSERT_EQ(Post(), QString());
}

// Each withholding has its own panel, in order; its type shows and cannot be
// typed; what is typed in a panel is written to that row.
TEST_F(PagineTest, EachWithholdingHasItsPanel) {
  Exec(QStringLiteral("DELETE FROM TANRV_ANARITVARIE WHERE IACOMID = 1000000"));
  Exec(QStringLiteral("INSERT INTO TANRV_ANARITVARIE (IANRVID, IACOMID, IRITVID, IANRVORDINE, FANRVIMPORTO) VALUES "
                      "(3400040, 1000000, 3, 20, 0)"));
  Exec(QStringLiteral("INSERT INTO TANRV_ANARITVARIE (IANRVID, IACOMID, IRITVID, IANRVORDINE, FANRVIMPORTO) VALUES "
                      "(3400041, 1000000, 3, 10, 7.5)"));
  ApriRitenute();
  TZqCtrlGrid *grid = m_anrv->CtrlGrid();
  auto edit = [grid](int panel, const char *field) {
    return grid->Panel(panel)->findChild<TZqDBEdit *>(QStringLiteral("xde") + QString::fromLatin1(field));
  };
  ASSERT_NE(edit(0, "IANRVORDINE"), nullptr);
  EXPECT_EQ(edit(0, "IANRVORDINE")->text(), QStringLiteral("10"));
  EXPECT_EQ(edit(0, "FANRVIMPORTO")->text(), QStringLiteral("7,50"));
  EXPECT_EQ(edit(1, "IANRVORDINE")->text(), QStringLiteral("20"));
  EXPECT_EQ(edit(1, "SRITVSDESC")->text(), QStringLiteral("ADD.REG"));
  for (const char *field : {"IRITVUSERCODE", "SRITVSDESC", "SRITVLDESC"})
    EXPECT_TRUE(edit(1, field)->isReadOnly()) << field;
  EXPECT_NE(qobject_cast<TZqDBDateEdit *>(edit(1, "DEND")), nullptr);
  edit(1, "FANRVIMPORTO")->TypeText(QStringLiteral("12,30"));
  edit(1, "FANRVIMPORTO")->UpdateRecord();
  ASSERT_EQ(Post(), QString());
  EXPECT_EQ(Scalar(QStringLiteral("SELECT FANRVIMPORTO FROM TANRV_ANARITVARIE WHERE IANRVID = 3400040")).toDouble(),
            12.3);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT FANRVIMPORTO FROM TANRV_ANARITVARIE WHERE IANRVID = 3400041")).toDouble(),
            7.5);
}

// The types offered for a new withholding of a record: one already running
// without an end is not offered again; once it ends, it is.
TEST_F(PagineTest, TheWithholdingTypesOfferedLeaveOutTheOnesRunning) {
  auto offerti = [this](int acomId) {
    QString sql = zunPagine::TestoRicercaRitenute(acomId);
    sql.replace(QStringLiteral("##WHERE##"), QStringLiteral("1 = 1"))
        .replace(QStringLiteral("##ORDERBY##"), QStringLiteral("1"));
    return Scalar(QStringLiteral("SELECT COUNT(*) FROM (%1) WHERE IRITVID = 3").arg(sql)).toInt();
  };
  Exec(QStringLiteral("DELETE FROM TANRV_ANARITVARIE WHERE IACOMID IN (1000000, 1000004)"));
  EXPECT_EQ(offerti(1000000), 1);
  Exec(QStringLiteral("INSERT INTO TANRV_ANARITVARIE (IANRVID, IACOMID, IRITVID, IANRVORDINE) VALUES (3400030, "
                      "1000000, 3, 10)"));
  EXPECT_EQ(offerti(1000000), 0);
  EXPECT_EQ(offerti(1000004), 1); // another record still has it
  Exec(QStringLiteral("UPDATE TANRV_ANARITVARIE SET DEND = '2025-06-30' WHERE IANRVID = 3400030"));
  EXPECT_EQ(offerti(1000000), 1);
}

} // namespace

namespace {

// The children's codes of the mothers' relief sit in their own group with
// the note, open only while that relief is chosen.
TEST_F(PagineTest, TheMothersCodesHaveTheirGroup) {
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET LACOMDISESONEROIVS = 0 WHERE IACOMID = 1000000"));
  Apri(zunPagine::CreaDecontribuzione(), "IACOMID", 1000000);
  auto *madri = m_frame->findChild<QGroupBox *>(QStringLiteral("gbDecontribuzioneMadri"));
  ASSERT_NE(madri, nullptr);
  EXPECT_EQ(madri->title(), QStringLiteral(" Decontribuzione madri L... "));
  for (const char *cf : {"SACOMDECMADCFFIG1", "SACOMDECMADCFFIG2", "SACOMDECMADCFFIG3"})
    EXPECT_TRUE(madri->isAncestorOf(m_frame->Control(QString::fromLatin1(cf)))) << cf;
  EXPECT_TRUE(madri->isAncestorOf(m_frame->findChild<QLabel *>(QStringLiteral("lbNotaMadri"))));
  EXPECT_FALSE(madri->isEnabled());
  Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET LACOMDISESONEROIVS = 2 WHERE IACOMID = 1000000"));
  m_frame->OpenMain(QStringLiteral("IACOMID"), 1000000, true);
  EXPECT_TRUE(madri->isEnabled());
}

// The additional pension percentage is a whole number; in 2023 the contract
// advance takes the place of the bonus of 200 of 2022.
TEST_F(PagineTest, ThePensionPercentageAndTheContractAdvanceAsShown) {
  Exec(QStringLiteral("INSERT INTO TAFP_ADESIONIFONDI (IAFPID, IACOMID, IFPCID, FAFPPERCVAR) VALUES (3400040, "
                      "1000000, 1, 2)"));
  Apri(zunPagine::CreaFondoPensione(), "IACOMID", 1000000);
  EXPECT_EQ(m_frame->MainSource()->DisplayText(QStringLiteral("FAFPPERCVAR")), QStringLiteral("2"));

  TZunCalcolaAnno *prima = CalcolaAnnoCorrente;
  TZunCalcolaAnno2023 regole(2023);
  CalcolaAnnoCorrente = &regole;
  struct Ripristina {
    TZunCalcolaAnno *p;
    ~Ripristina() { CalcolaAnnoCorrente = p; }
  } ripristina{prima};
  std::unique_ptr<TfrZunScheda> fiscali(zunPagine::CreaFiscali());
  QWidget *anticipo = fiscali->Control(QStringLiteral("LACOMANTICIPOIVC"));
  QWidget *bonus = fiscali->Control(QStringLiteral("LACOMBONUS2002022"));
  auto *grid = qobject_cast<QGridLayout *>(anticipo->parentWidget()->layout());
  ASSERT_NE(grid, nullptr);
  int r = 0, c = 0, rs = 0, cs = 0;
  grid->getItemPosition(grid->indexOf(bonus), &r, &c, &rs, &cs);
  const QPair<int, int> postoBonus(r, c);
  fiscali->OpenMain(QStringLiteral("IACOMID"), 1000000, true);
  grid->getItemPosition(grid->indexOf(anticipo), &r, &c, &rs, &cs);
  EXPECT_EQ(r, postoBonus.first);
  EXPECT_EQ(c, postoBonus.second);
  EXPECT_FALSE(anticipo->isHidden());
  EXPECT_TRUE(bonus->isHidden());
}

} // namespace

} // namespace pagine_test

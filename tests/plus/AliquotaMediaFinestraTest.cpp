// "Calcolo aliquota media" driven as the office drives it in vub: the command
// opens the window on the year's payroll records, the taxables are typed in
// the grid, the "..." button of the rate computes one employee, "Calcola
// tutti" the list under the wait window. Rates worked by hand from the 2025
// IRPEF brackets (23 % to 28,000, 35 % to 50,000, 43 % beyond).
#include "AppTest.h"
#include "RegistroMese.h"
#include "VubInProcesso.h"
#include "ZqAttItem.h"
#include "ZqDBGrid.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "ZqWait.h"
#include "zunFPlusAliMed.h"
#include "zunFPlusMain.h"
#include "zunMParams.h"
#include "zunMPlusAtt.h"
#include "zunRAnaRicerca.h"
#include "zunRPlusAliMed.h"
#include "zunUPlusMainBlock.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <ostream>

#include "QStringPrinter.h"

namespace aliquota_media_finestra_test {

namespace {

using namespace registro;

constexpr int kEsperto = 1000001;
constexpr int kEsperto2024 = 4500100;

// A wait window that asks the run to stop at a given step and records what it showed.
class AttesaDiProva : public TZqWait {
public:
  explicit AttesaDiProva(int fermaAl) : m_fermaAl(fermaAl) {}
  void Show() override { ++mostrata; }
  void StepProgressBar() override {
    if (++passi == m_fermaAl)
      RequestStop();
    TZqWait::StepProgressBar();
  }
  int mostrata = 0, passi = 0;

private:
  int m_fermaAl;
};

class AliquotaMediaFinestraTest : public AppRootTest {
protected:
  void TearDown() override {
    zqSetWait(nullptr);
    TzunPlusMainBlock::FreeModules();
    TfmzunPlusMain::SetArguments({});
    AppRootTest::TearDown();
  }
  bool Start() { return paveno::test::AvviaVub(Db()); }
  // The window the menu command opens.
  static TfrZunPlusAliMed *Apri() {
    dmZunPlusAtt->FindItem(QStringLiteral("xafAliMed"))->Choose();
    for (QWidget *w : fmzunPlusMain->ChildWindows())
      if (auto *f = qobject_cast<TfmZunPlusAliMed *>(w))
        return f->frZunPlusAliMed;
    return nullptr;
  }
  static TZqQueryCollection *Lista(TfrZunPlusAliMed *f) { return f->MainDataSet(); }
  static void Vai(TfrZunPlusAliMed *f, int acom) { ASSERT_TRUE(Lista(f)->Locate(QStringLiteral("IACOMID"), acom)); }
  // Types a figure into a cell of the current row and leaves it with Tab.
  static void Digita(TfrZunPlusAliMed *f, const char *field, const QString &text) {
    TZqDBGrid *grid = f->Grid();
    const QModelIndex cell =
        grid->model()->index(grid->currentIndex().row(), grid->ColumnOfField(QString::fromLatin1(field)));
    grid->setFocus();
    grid->setCurrentIndex(cell);
    if (!grid->indexWidget(cell))
      grid->edit(cell);
    QWidget *editor = grid->indexWidget(cell);
    ASSERT_TRUE(editor) << field;
    auto *line =
        qobject_cast<QLineEdit *>(editor) ? qobject_cast<QLineEdit *>(editor) : editor->findChild<QLineEdit *>();
    ASSERT_TRUE(line) << field;
    line->selectAll();
    QTest::keyClicks(line, text);
    QTest::keyClick(line, Qt::Key_Tab);
    // Tab opened the next cell: the office leaves it with Esc.
    if (QWidget *next = grid->indexWidget(grid->currentIndex())) {
      QWidget *target = next->findChild<QLineEdit *>() ? next->findChild<QLineEdit *>() : next;
      QTest::keyClick(target, Qt::Key_Escape);
    }
  }
  // The "..." button of the rate cell of the current row.
  static void Ellissi(TfrZunPlusAliMed *f) {
    TZqDBGrid *grid = f->Grid();
    const QModelIndex cell =
        grid->model()->index(grid->currentIndex().row(), grid->ColumnOfField(QStringLiteral("FACOMALIQUOTAMED")));
    grid->setFocus();
    grid->setCurrentIndex(cell);
    if (!grid->indexWidget(cell))
      grid->edit(cell);
    QWidget *editor = grid->indexWidget(cell);
    ASSERT_TRUE(editor);
    auto *button = editor->findChild<QAbstractButton *>(QStringLiteral("pbEllissi"));
    ASSERT_TRUE(button);
    button->click();
  }
  static QVariant Colonna(const char *field, int acom) {
    return Scalar(
        QStringLiteral("SELECT %1 FROM TACOM_COMPENSI WHERE IACOMID = %2").arg(QString::fromLatin1(field)).arg(acom));
  }
  static double Aliquota(int acom) { return Colonna("FACOMALIQUOTAMED", acom).toDouble(); }
  static QString Imponibile(const char *field, int acom) {
    return Currency::fromVariant(Colonna(field, acom)).toString(2);
  }
};

TEST_F(AliquotaMediaFinestraTest, TheOfficeComputesTheRatesOfTheYear) {
  TZqMessageScript script;
  ASSERT_TRUE(Start()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  // An expert also worked for the school in December 2024: a fee of 1,000.00
  // registered by the payslip run is the IRPEF taxable of that year.
  SvuotaRegistro();
  Exec(QStringLiteral("INSERT INTO TACOM_COMPENSI (IACOMID, IANAPERID, IANFID, IDWGID, ISTABID) SELECT %1, IANAPERID, "
                      "55, IDWGID, ISTABID FROM TACOM_COMPENSI WHERE IACOMID = %2")
           .arg(kEsperto2024)
           .arg(kEsperto));
  Persona(kEsperto2024, 14, 20);
  Variazione(kEsperto2024, kEsperti, 12, {{53, "1000", 1, 0}}, 0, kFisDocenti, 55);
  {
    Registro reg;
    reg.Accessori(kEsperto2024, kEsperti, 12, 1, 55);
  }
  const int altro =
      Scalar(
          QStringLiteral("SELECT MIN(IACOMID) FROM TACOM_COMPENSI WHERE IANFID = 56 AND IACOMID <> %1").arg(kEsperto))
          .toInt();

  TfrZunPlusAliMed *f = Apri();
  ASSERT_TRUE(f) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(f->window()->windowTitle().isEmpty(), false);
  EXPECT_EQ(Lista(f)->RecordCount(),
            Scalar(QStringLiteral("SELECT COUNT(*) FROM TACOM_COMPENSI WHERE IANFID = 56")).toInt());
  QStringList titoli;
  for (int c = 0; c < f->Grid()->model()->columnCount(); ++c)
    titoli << f->Grid()->model()->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(titoli, (QStringList{"Codice", "Dipendente", "Cat.", "P.g.", "Qual.", "Imponibile 2024", "Imponibile 2023",
                                 "Aliquota media"}));

  // Both taxables typed: 40,000 and 30,000, average 35,000; IRPEF 28,000 x 23 %
  // + 7,000 x 35 % = 8,890.00, 25.40 % of the average. The taxables stay as typed.
  Vai(f, altro);
  Digita(f, "FACOMIMPPREC", QStringLiteral("40000"));
  Digita(f, "FACOMIMPPREC2", QStringLiteral("30000"));
  Ellissi(f);
  EXPECT_DOUBLE_EQ(Aliquota(altro), 25.4) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(Imponibile("FACOMIMPPREC", altro), QStringLiteral("40000.00"));
  EXPECT_EQ(Imponibile("FACOMIMPPREC2", altro), QStringLiteral("30000.00"));

  // The expert: 2023 typed 59,000, 2024 left at 0 and computed (1,000.00):
  // average 30,000; 6,440 + 2,000 x 35 % = 7,140.00, 23.80 %.
  Vai(f, kEsperto);
  Digita(f, "FACOMIMPPREC2", QStringLiteral("59000"));
  // The other employee's 2023 lowered: without "Sovrascrivi" the rate already
  // computed stays.
  Vai(f, altro);
  Digita(f, "FACOMIMPPREC2", QStringLiteral("20000"));
  AttesaDiProva attesa(0);
  zqSetWait(&attesa);
  const int prima = int(script.Asked().size());
  f->buCalcolaTutti->click();
  EXPECT_EQ(int(script.Asked().size()), prima) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(attesa.mostrata, 1);
  EXPECT_EQ(attesa.Maximum(), Lista(f)->RecordCount());
  EXPECT_DOUBLE_EQ(Aliquota(kEsperto), 23.8);
  EXPECT_EQ(Imponibile("FACOMIMPPREC", kEsperto), QStringLiteral("1000.00"));
  EXPECT_EQ(Imponibile("FACOMIMPPREC2", kEsperto), QStringLiteral("59000.00"));
  EXPECT_DOUBLE_EQ(Aliquota(altro), 25.4);
  // A person with neither year: an average of 0, the rate of the first bracket.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TACOM_COMPENSI WHERE IANFID = 56 AND "
                                  "FACOMALIQUOTAMED = 23 AND COALESCE(FACOMIMPPREC, 0) = 0")),
            Lista(f)->RecordCount() - 2);

  // With "Sovrascrivi aliquote già calcolate": (40,000 + 20,000) / 2 = 30,000, 23.80 %.
  f->chSovra->setChecked(true);
  f->buCalcolaTutti->click();
  EXPECT_DOUBLE_EQ(Aliquota(altro), 23.8);
}

TEST_F(AliquotaMediaFinestraTest, AFailureNamesTheEmployeeAndKeepsTheRatesBefore) {
  TZqMessageScript script;
  ASSERT_TRUE(Start()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  TfrZunPlusAliMed *f = Apri();
  ASSERT_TRUE(f);
  TZqQueryCollection *lista = Lista(f);
  // The list by code: the second row has a negative taxable typed.
  f->paSearch->rbOrdCodice->setChecked(true);
  lista->First();
  const int primo = lista->FieldByName(QStringLiteral("IACOMID"))->AsInteger();
  lista->Next();
  const int secondo = lista->FieldByName(QStringLiteral("IACOMID"))->AsInteger();
  const QString nome = lista->FieldByName(QStringLiteral("SANACOGNOMENOME"))->AsString();
  lista->Next();
  const int terzo = lista->FieldByName(QStringLiteral("IACOMID"))->AsInteger();
  Vai(f, secondo);
  Digita(f, "FACOMIMPPREC", QStringLiteral("-100"));
  Digita(f, "FACOMIMPPREC2", QStringLiteral("-100"));
  Vai(f, primo);
  script.Answer(IDOK);
  f->buCalcolaTutti->click();
  ASSERT_FALSE(script.Asked().isEmpty());
  EXPECT_TRUE(script.Asked().last().startsWith(QStringLiteral("Calcolo interrotto al dipendente %1").arg(nome)))
      << script.Asked().last().toStdString();
  EXPECT_DOUBLE_EQ(Aliquota(primo), 23.0);
  EXPECT_DOUBLE_EQ(Aliquota(secondo), 0.0);
  EXPECT_DOUBLE_EQ(Aliquota(terzo), 0.0);

  // Stopped from the wait window at the third row: the two rows before keep theirs.
  Vai(f, secondo);
  Digita(f, "FACOMIMPPREC", QStringLiteral("0"));
  Digita(f, "FACOMIMPPREC2", QStringLiteral("0"));
  AttesaDiProva attesa(3);
  zqSetWait(&attesa);
  script.Answer(IDOK);
  f->buCalcolaTutti->click();
  EXPECT_TRUE(script.Asked().last().contains(QStringLiteral("Operazione interrotta dall'utente.")))
      << script.Asked().last().toStdString();
  EXPECT_DOUBLE_EQ(Aliquota(secondo), 23.0);
  EXPECT_DOUBLE_EQ(Aliquota(terzo), 0.0);
}

TEST_F(AliquotaMediaFinestraTest, SearchAndOrderOfTheSharedSearchBar) {
  TZqMessageScript script;
  ASSERT_TRUE(Start()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  TfrZunPlusAliMed *f = Apri();
  ASSERT_TRUE(f);
  TZqQueryCollection *lista = Lista(f);
  auto nome = [lista] { return lista->FieldByName(QStringLiteral("SANACOGNOMENOME"))->AsString(); };
  // A digit orders by code and finds the code; a letter orders by name and finds the name.
  QTest::keyClicks(f->paSearch->edCerca, QStringLiteral("12"));
  EXPECT_TRUE(f->paSearch->rbOrdCodice->isChecked());
  EXPECT_EQ(lista->FieldByName(QStringLiteral("CODICE"))->AsInteger(), 12);
  f->paSearch->edCerca->clear();
  QTest::keyClicks(f->paSearch->edCerca, QStringLiteral("ru"));
  EXPECT_TRUE(f->paSearch->rbOrdAnag->isChecked());
  EXPECT_TRUE(nome().startsWith(QStringLiteral("RU"))) << nome().toStdString();
  lista->First();
  const QString primoPerNome = nome();
  lista->Last();
  EXPECT_LT(primoPerNome, nome());
  // The code filters of the employee list, shared: 0 sets no condition.
  f->paSearch->edICALZELMOCODE->setText(QStringLiteral("0"));
  EXPECT_FALSE(lista->Filtered());
  f->paSearch->edICALZELMOCODE->setText(QStringLiteral("1"));
  EXPECT_TRUE(lista->Filtered());
  const int cat1 = Scalar(QStringLiteral("SELECT COUNT(*) FROM TACOM_COMPENSI A JOIN TCAL_CATEGORIE C ON C.ICALID = "
                                         "A.ICALID WHERE A.IANFID = 56 AND C.ICALZELMOCODE = 1"))
                       .toInt();
  EXPECT_EQ(lista->RecordCount(), cat1);
  // Rows are neither added nor deleted here.
  const int righe = lista->RecordCount();
  EXPECT_THROW(lista->Append(), EZqAbort);
  EXPECT_THROW(lista->Delete(), EZqAbort);
  EXPECT_EQ(lista->RecordCount(), righe);
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
}

TEST_F(AliquotaMediaFinestraTest, AYearWithoutBracketsIsNamedAndTheRowLeftAlone) {
  TZqMessageScript script;
  ASSERT_TRUE(Start()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  Exec(QStringLiteral("DELETE FROM TIRPF_CURVAIRPEF WHERE IANFID = 56"));
  TfrZunPlusAliMed *f = Apri();
  ASSERT_TRUE(f);
  const int acom = Lista(f)->FieldByName(QStringLiteral("IACOMID"))->AsInteger();
  Digita(f, "FACOMIMPPREC", QStringLiteral("30000"));
  script.Answer(IDOK);
  Ellissi(f);
  ASSERT_FALSE(script.Asked().isEmpty());
  EXPECT_TRUE(script.Asked().last().contains(
      QStringLiteral("Mancano gli scaglioni IRPEF dell'anno 2025 (tabella \"Curva IRPEF\").")))
      << script.Asked().last().toStdString();
  EXPECT_DOUBLE_EQ(Aliquota(acom), 0.0);
  EXPECT_EQ(Imponibile("FACOMIMPPREC", acom), QStringLiteral("30000.00"));
  EXPECT_EQ(Lista(f)->FieldByName(QStringLiteral("FACOMALIQUOTAMED"))->AsFloat(), 0.0);
}

} // namespace

} // namespace aliquota_media_finestra_test

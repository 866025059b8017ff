// "Arretrati 2025" as the office uses it: the window opened by its class
// name, the person chosen in the list, the arrears page computing the
// registered months under the renewed table, a strike deduction typed in, the
// "MODIFICATO MANUALMENTE" mark and "Salva" storing it for the next opening.
#include "AppTest.h"
#include "RegistroMese.h"
#include "TypeInto.h"
#include "ZqClassRegistry.h"
#include "ZqDBCtrls.h"
#include "ZqDBGrid.h"
#include "ZqDataSet.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqWait.h"
#include "zunCCCNL.h"
#include "zunFPlusArr.h"
#include "zunMPlusCalcola.h"
#include "zunRPlusArrCalc.h"
#include "zunRPlusVape.h"
#include "zunUPlusArrCalc.h"

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QPushButton>
#include <QRect>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <climits>
#include <iterator>
#include <memory>
#include <ostream>
#include <tuple>
#include <utility>

#include "QStringPrinter.h"

namespace arretrati_finestra_test {

using namespace Qt::StringLiterals;

namespace {

using namespace registro;

constexpr int kPieno = 1000001;

class ArretratiFinestra : public AppDemoYearTest {
protected:
  void SetUp() override {
    AppDemoYearTest::SetUp();
    if (HasFatalFailure())
      return;
    SvuotaRegistro();
    module = std::make_unique<TdmZunPlusCalcola>();
    for (int month : {1, 2, 3})
      Registro::Stipendio(kPieno, month, {{10001, "2000.00"}});
    // The renewal: 26,400.00 a year for qualification 3 from 1 January 2025.
    Exec(u"INSERT INTO TCCNT_CCNLTABELLE (ICCNTID, SCCNTDESC, DSTART) VALUES (1000000, 'Rinnovo', '2025-01-01')"_s);
    Exec(u"INSERT INTO TCCNA_CCNLCOLONNE (ICCNAID, ICCNTID, ICOMRID, ICCNAANZIANITADA, ICCNAANZIANITAA) "
         "VALUES (1000000, 1000000, 10001, 0, 99)"_s);
    Exec(u"INSERT INTO TCCNL_CCNLIMPORTI (ICCNLID, ICCNAID, IQARID, FCCNLIMPORTO, ICOMRID, ICCNTID) "
         "VALUES (1000000, 1000000, 3, 26400, 10001, 1000000)"_s);
    TfmZunPlusArr::Register();
  }
  void TearDown() override {
    window.reset();
    TfrZunPlusVape::Release();
    module.reset();
    if (CCNLCorrente)
      CCNLCorrente->SetTabellaScelta(0);
    AppDemoYearTest::TearDown();
  }
  std::unique_ptr<TfmZunPlusArr> window;
  std::unique_ptr<TdmZunPlusCalcola> module;
};

// Three months of 200.00 each: 600,00 of arrears; a strike deduction of 50,00
// typed in leaves 550,00 and marks the totals as changed by hand.
TEST_F(ArretratiFinestra, TheYearsWindowShowsTheArrearsAndKeepsAHandEdit) {
  window.reset(qobject_cast<TfmZunPlusArr *>(zqCreateByClassName(u"TfmZunPlusArr2025"_s, nullptr)));
  ASSERT_TRUE(window);
  EXPECT_EQ(u"Arretrati 2025"_s, window->windowTitle());
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  TZqClientDataSet *list = window->frLista->MainDataSet();
  ASSERT_TRUE(list->Active());
  ASSERT_TRUE(list->Locate(u"IACOMID"_s, kPieno));
  window->pcPagine->setCurrentIndex(1);
  TfrZunPlusArrCalc &grid = *window->frCalc;
  EXPECT_EQ(u"6.000,00"_s, grid.Testo(u"STIPENDIO_SA"_s));
  EXPECT_EQ(u"6.600,00"_s, grid.Testo(u"STIPENDIO_SD"_s));
  EXPECT_EQ(u"600,00"_s, grid.Testo(u"TOTALE_ARR"_s));
  EXPECT_FALSE(grid.chModificato->isChecked());
  EXPECT_FALSE(grid.buSalva->isEnabled());
  // The title bar groups each item's columns under its caption, over those columns.
  const QHash<QString, QStringList> groups{{u"Stip.+IVC+El.per."_s, {u"STIPENDIO_A"_s, u"STIPENDIO_D"_s}},
                                           {u"TOTALE"_s, {u"TOTALE_DIFF"_s}}};
  for (const auto &[item, caption] : {std::pair{u"STIPENDIO"_s, u"Stip.+IVC+El.per."_s}, {u"TOTALE"_s, u"TOTALE"_s}}) {
    SCOPED_TRACE(caption.toStdString());
    EXPECT_EQ(caption, grid.Gruppo(item));
    const QRect bar = grid.GeometriaGruppo(item);
    int left = INT_MAX, right = INT_MIN;
    for (const QString &field : groups.value(caption)) {
      const int column = grid.grMain->ColumnOfField(field);
      ASSERT_GE(column, 0);
      const int x = grid.grMain->viewport()->mapTo(&grid, QPoint(grid.grMain->columnViewportPosition(column), 0)).x();
      left = std::min(left, x);
      right = std::max(right, x + grid.grMain->columnWidth(column));
    }
    EXPECT_EQ(left, bar.left());
    EXPECT_EQ(right, bar.left() + bar.width());
    EXPECT_LT(bar.bottom(), grid.grMain->geometry().top() + grid.grMain->horizontalHeader()->height());
  }
  EXPECT_EQ(u"Ore eccedenti"_s, grid.Gruppo(u"ORE_ECCEDENTI"_s));
  // Amounts of 0 show nothing: the extra hours never paid, the one-off of a year without one.
  const int extra = grid.grMain->ColumnOfField(u"ORE_ECCEDENTI_A"_s);
  ASSERT_GE(extra, 0);
  EXPECT_EQ(QString(), grid.grMain->model()->index(0, extra).data().toString());
  EXPECT_EQ(QString(), grid.edRPD->text());
  EXPECT_EQ(QString(), grid.edCIA->text());

  paveno::test::TypeInto(*grid.edSciopero, u"50"_s);
  EXPECT_EQ(u"550,00"_s, grid.Testo(u"TOTALE_ARR"_s));
  EXPECT_EQ(TZqDataSetState::Browse, grid.Calcolo().Totali().State());
  EXPECT_TRUE(grid.Calcolo().Totali().FieldByName(u"MODIFICA_MANUALE"_s)->AsBoolean());
  EXPECT_TRUE(grid.chModificato->isChecked());
  ASSERT_TRUE(grid.buSalva->isEnabled());
  grid.buSalva->click();
  EXPECT_FALSE(grid.buSalva->isEnabled());

  TzunPlusArrCalcolo again;
  again.SetAnno(2025);
  again.SetPeriodo(2025, 1);
  again.SetPersona({kPieno, kPieno, 0, QString()});
  ASSERT_TRUE(again.CaricaCds());
  EXPECT_EQ(u"550.00"_s, again.TotaleArr().toString(2));
  EXPECT_TRUE(again.Totali().FieldByName(u"MODIFICA_MANUALE"_s)->AsBoolean());
}

// A month whose agreement table is missing, has no amounts, or none for the
// person's qualification is no due of 0: the calculation names each month and
// what is missing, nothing is cached and the page shows no figure.
TEST_F(ArretratiFinestra, AMonthWithoutTheAgreementsAmountsIsNamedNotPaidAsZero) {
  window.reset(qobject_cast<TfmZunPlusArr *>(zqCreateByClassName(u"TfmZunPlusArr2025"_s, nullptr)));
  ASSERT_TRUE(window);
  window->show();
  TZqClientDataSet *list = window->frLista->MainDataSet();
  ASSERT_TRUE(list->Locate(u"IACOMID"_s, kPieno));
  const QString nome = list->FieldByName(u"SANACOGNOMENOME"_s)->AsString().trimmed();
  const int seniority =
      Scalar(u"SELECT MAX(IREGSANZIANITA) FROM TREGS_REGISTROSTIP WHERE IACOMID = %1"_s.arg(kPieno)).toInt();
  const QStringList months{u"gennaio"_s, u"febbraio"_s, u"marzo"_s};
  const struct {
    const char *name;
    QString change;  // applied after the cases before
    QString missing; // per month, "%1" the month
  } cases[] = {
      {"no amount for the qualification", u"UPDATE TCCNL_CCNLIMPORTI SET IQARID = 4"_s,
       u"la tabella CCNL in vigore a %1 2025 non ha l'importo della voce 10001 per la qualifica e l'anzianità "
       "(classe %2)"_s},
      {"a table without amounts", u"DELETE FROM TCCNL_CCNLIMPORTI"_s,
       u"la tabella CCNL in vigore a %1 2025 non ha importi"_s},
      {"no table in force", u"UPDATE TCCNT_CCNLTABELLE SET DSTART = '2026-01-01'"_s,
       u"nessuna tabella CCNL in vigore a %1 2025"_s},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Exec(c.change);
    QStringList lines;
    for (const QString &m : months)
      lines << QString(c.missing).replace(u"%1"_s, m).replace(u"%2"_s, QString::number(seniority));
    TZqMessageScript script;
    script.Answer(IDOK);
    window->pcPagine->setCurrentIndex(1);
    ASSERT_EQ(1, script.Asked().size());
    EXPECT_TRUE(script.Asked().first().contains(
        u"Arretrati di %1 non calcolati, perché manca la tabella del CCNL:\r\n%2\r\n"_s.arg(nome,
                                                                                            lines.join(u"\r\n"_s))))
        << script.Asked().first().toStdString();
    TfrZunPlusArrCalc &grid = *window->frCalc;
    EXPECT_FALSE(grid.Calcolo().Griglia().Active());
    EXPECT_EQ(QString(), grid.Testo(u"STIPENDIO_SD"_s));
    EXPECT_EQ(QString(), grid.Testo(u"TOTALE_ARR"_s));
    TzunPlusArrCalcolo again;
    again.SetAnno(2025);
    again.SetPeriodo(2025, 1);
    again.SetPersona({kPieno, kPieno, 0, QString()});
    EXPECT_FALSE(again.CaricaCds());
    window->pcPagine->setCurrentIndex(0);
  }
}

// "Calcola tutti" without overwriting computes the persons not yet cached and
// leaves a cached one as it is; a person whose row cannot be computed is told
// by name with the question, and Yes goes on with the next.
TEST_F(ArretratiFinestra, CalculateAllSkipsCachedPersonsAndAsksAfterAFailure) {
  constexpr int kAltro = 1000003; // tenured teacher, qualification 3
  constexpr int kSenzaPeriodi = 1000005;
  Registro::Stipendio(kAltro, 1, {{10001, "2000.00"}});
  Registro::Stipendio(kSenzaPeriodi, 1, {{10001, "2000.00"}});
  Exec(u"DELETE FROM TVAPE_PERIODIVAR WHERE IREGSID IN (SELECT IREGSID FROM TREGS_REGISTROSTIP WHERE IACOMID = %1)"_s
           .arg(kSenzaPeriodi));
  window.reset(qobject_cast<TfmZunPlusArr *>(zqCreateByClassName(u"TfmZunPlusArr2025"_s, nullptr)));
  ASSERT_TRUE(window);
  window->show();
  // The first person computed and then changed by hand: a batch without
  // overwriting must keep the hand edit.
  TZqClientDataSet *list = window->frLista->MainDataSet();
  ASSERT_TRUE(list->Locate(u"IACOMID"_s, kPieno));
  window->pcPagine->setCurrentIndex(1);
  TzunPlusArrCalcolo &calc = window->frCalc->Calcolo();
  calc.Totali().Edit();
  calc.Totali().FieldByName(u"SCIOPERO"_s)->SetAsCurrency(Currency::parse(u"50"_s));
  calc.Totali().Post();
  calc.SalvaCds();
  window->pcPagine->setCurrentIndex(0);

  TZqMessageScript script;
  script.Answer(IDYES);
  window->CalcolaTutti();
  ASSERT_EQ(1, script.Asked().size());
  EXPECT_TRUE(script.Asked().first().startsWith(u"Errore nel calcolo arretrati del dipendente "_s))
      << script.Asked().first().toStdString();
  EXPECT_TRUE(script.Asked().first().endsWith(u"Continuare ?"_s));
  const auto cached = [](int acom) {
    return Scalar(u"SELECT COUNT(*) FROM TANABLOB_DATIPERSONA B JOIN TANAPER_PERSONALE P ON P.IANAID = B.IANAID "
                  "JOIN TACOM_COMPENSI A ON A.IANAPERID = P.IANAPERID WHERE A.IACOMID = %1"_s.arg(acom))
        .toInt();
  };
  EXPECT_EQ(0, cached(kSenzaPeriodi));
  TzunPlusArrCalcolo again;
  again.SetAnno(2025);
  again.SetPeriodo(2025, 1);
  again.SetPersona({kPieno, kPieno, 0, QString()});
  ASSERT_TRUE(again.CaricaCds());
  EXPECT_EQ(u"550.00"_s, again.TotaleArr().toString(2));
  TzunPlusArrCalcolo other;
  other.SetAnno(2025);
  other.SetPeriodo(2025, 1);
  other.SetPersona({kAltro, kAltro, 0, QString()});
  ASSERT_TRUE(other.CaricaCds());
  EXPECT_EQ(u"200.00"_s, other.TotaleArr().toString(2));
}

// The wait window of "Calcola tutti": its bar counts the list's persons and
// names each in turn; stop pressed while the first is computed ends the batch
// once he is done, and the next person is left as he was.
class AttesaRegistrata : public TZqWait {
public:
  QStringList passi;
  bool ferma = false;
  int fermaNelPasso = 0; // stop pressed while this step's bar moves
  void StepProgressBar() override {
    if (Position() + 1 == fermaNelPasso)
      RequestStop();
    TZqWait::StepProgressBar();
    passi << OperationText();
    if (ferma)
      RequestStop();
  }
};

TEST_F(ArretratiFinestra, CalculateAllShowsItsProgressAndStopsAfterThePersonUnderWay) {
  constexpr int kAltro = 1000003; // RINALDI PAOLO, tenured teacher, qualification 3
  Registro::Stipendio(kAltro, 1, {{10001, "2000.00"}});
  window.reset(qobject_cast<TfmZunPlusArr *>(zqCreateByClassName(u"TfmZunPlusArr2025"_s, nullptr)));
  ASSERT_TRUE(window);
  window->show();
  window->chSovrascrivi->setChecked(true);
  TZqClientDataSet *list = window->frLista->MainDataSet();
  ASSERT_EQ(2, list->RecordCount());
  QStringList nomi;
  QList<int> anagrafiche;
  for (list->First(); !list->Eof(); list->Next()) {
    nomi << list->FieldByName(u"SANACOGNOMENOME"_s)->AsString().trimmed();
    anagrafiche << list->FieldByName(u"IANAID"_s)->AsInteger();
  }
  const auto calcolato = [](int ana) {
    return Scalar(
               u"SELECT COUNT(*) FROM TANABLOB_DATIPERSONA WHERE IANAID = %1 AND SANABLOBCONTESTO = 'ART56'"_s.arg(ana))
               .toInt() == 1;
  };
  AttesaRegistrata attesa;
  struct Ripristina {
    ~Ripristina() { zqSetWait(nullptr); }
  } ripristina;
  zqSetWait(&attesa);
  attesa.ferma = true;
  window->CalcolaTutti();
  EXPECT_EQ(QStringList{nomi[0] + u" (1 su 2)"_s}, attesa.passi);
  EXPECT_TRUE(calcolato(anagrafiche[0]));
  EXPECT_FALSE(calcolato(anagrafiche[1]));

  attesa.passi.clear();
  attesa.ferma = false;
  window->CalcolaTutti();
  EXPECT_EQ((QStringList{nomi[0] + u" (1 su 2)"_s, nomi[1] + u" (2 su 2)"_s}), attesa.passi);
  EXPECT_TRUE(calcolato(anagrafiche[1]));
  EXPECT_EQ(1, list->RecNo()) << "the list is back on its first row";

  // Stop pressed while the bar moves on to the second person: he is not computed.
  Exec(u"DELETE FROM TANABLOB_DATIPERSONA WHERE IANAID = %1"_s.arg(anagrafiche[1]));
  attesa.passi.clear();
  attesa.fermaNelPasso = 2;
  window->CalcolaTutti();
  EXPECT_EQ(QStringList{nomi[0] + u" (1 su 2)"_s}, attesa.passi);
  EXPECT_FALSE(calcolato(anagrafiche[1]));
  EXPECT_EQ(1, list->RecNo());
}

// "Arretrati 2024": months of 2024 (and December 2023) registered by the
// basic-pay run under the payroll records of those years, a renewal in force
// from 1 January 2024, then "Calcola tutti" as the office runs it. The one-off
// of the 2022-2024 agreement (111.70 teachers, 270.70 ATA, spread over the
// 720 days of 2023 and 2024) follows the appointments of the 2024 months: a
// person in position 1 or 2 (tenured, fixed-term) in January to August has it
// without further test; position 7 in June or 4 in August only when paid in
// December 2023 as well. By hand, 30 days a month:
//   tenured teacher, 18 of 18 hours, January to March at 2,000.00, due
//     26,400.00 / 12 = 2,200.00: 3 x 200.00 = 600.00; one-off
//     111.70 x 90 / 720 = 13.9625 -> 13.96; total 613.96;
//   teacher in position 7, 12 of 18 hours, January to June at 1,333.33, due
//     2,200.00 x 12 / 18 = 1,466.67: 6 x 133.34 = 800.04; paid in December
//     2023: one-off over 6 x 30 x 720 / 60 / 18 = 120 days,
//     111.70 x 120 / 720 = 18.6166... -> 18.62; total 818.66;
//   teacher in position 7, May and June at 2,000.00, paid in November 2023
//     but not in December: 400.00 and no one-off;
//   teacher in position 4, August at 2,000.00, paid in December 2023: 200.00,
//     one-off 111.70 x 30 / 720 = 4.6541... -> 4.65; total 204.65; the same
//     without a payroll record of 2023: 200.00 and no one-off;
//   tenured ATA (qualification 6, 36 of 36 hours), January to March at
//     1,600.00, due 20,400.00 / 12 = 1,700.00: 300.00; the ATA one-off
//     270.70 x 90 / 720 = 33.8375 -> 33.84; total 333.84.
TEST_F(ArretratiFinestra, The2024WindowPaysTheOneOffByTheAppointmentsOfTheYear) {
  constexpr int kParziale = 1000012;    // teacher, qualification 3, 12 of 18 hours
  constexpr int kGiugno = 1000003;      // teacher, qualification 3
  constexpr int kAgosto = 1000005;      // teacher, qualification 3
  constexpr int kAgostoNuovo = 1000008; // teacher, qualification 3
  constexpr int kAta = 1000016;         // administrative assistant, qualification 6
  Exec(u"UPDATE TACOM_COMPENSI SET IACOMOREPREVISTE = 18 WHERE IACOMID = %1"_s.arg(kParziale));
  struct Caso {
    const char *nome;
    int acom, tno;
    QList<int> mesi;
    const char *pagato;
    int mese2023; // the month paid in 2023 (0: none)
    const char *diff, *rpd, *cia, *totale;
  } casi[] = {
      {"di ruolo", kPieno, 1, {1, 2, 3}, "2000.00", 0, "600.00", "13.96", "0.00", "613.96"},
      {"giugno a 7, part time", kParziale, 7, {1, 2, 3, 4, 5, 6}, "1333.33", 12, "800.04", "18.62", "0.00", "818.66"},
      {"giugno a 7, novembre 2023", kGiugno, 7, {5, 6}, "2000.00", 11, "400.00", "0.00", "0.00", "400.00"},
      {"agosto a 4", kAgosto, 4, {8}, "2000.00", 12, "200.00", "4.65", "0.00", "204.65"},
      {"agosto a 4, assente nel 2023", kAgostoNuovo, 4, {8}, "2000.00", 0, "200.00", "0.00", "0.00", "200.00"},
      {"ATA di ruolo", kAta, 1, {1, 2, 3}, "1600.00", 0, "300.00", "0.00", "33.84", "333.84"},
  };
  QHash<int, int> acom2024;
  for (const Caso &c : casi) {
    if (c.mese2023) {
      const int acom2023 = PersonaAnno(c.acom, 2023, c.tno);
      Registro::StipendioAnno(2023, acom2023, c.mese2023, {{10001, c.pagato}});
    }
    acom2024[c.acom] = PersonaAnno(c.acom, 2024, c.tno);
    for (int month : c.mesi)
      Registro::StipendioAnno(2024, acom2024[c.acom], month, {{10001, c.pagato}});
  }
  // The renewal of 2024, a later table than the one the months were paid by.
  Exec(u"INSERT INTO TCCNT_CCNLTABELLE (ICCNTID, SCCNTDESC, DSTART) VALUES (1000100, 'Rinnovo 2024', '2024-01-01')"_s);
  Exec(u"INSERT INTO TCCNA_CCNLCOLONNE (ICCNAID, ICCNTID, ICOMRID, ICCNAANZIANITADA, ICCNAANZIANITAA) "
       "VALUES (1000100, 1000100, 10001, 0, 99)"_s);
  for (const auto &[id, qar, amount] : {std::tuple{1000100, 3, "26400"}, std::tuple{1000101, 6, "20400"}})
    Exec(u"INSERT INTO TCCNL_CCNLIMPORTI (ICCNLID, ICCNAID, IQARID, FCCNLIMPORTO, ICOMRID, ICCNTID) "
         "VALUES (%1, 1000100, %2, %3, 10001, 1000100)"_s.arg(id)
             .arg(qar)
             .arg(QString::fromLatin1(amount)));

  window.reset(qobject_cast<TfmZunPlusArr *>(zqCreateByClassName(u"TfmZunPlusArr2024"_s, nullptr)));
  ASSERT_TRUE(window);
  EXPECT_EQ(u"Arretrati 2024"_s, window->windowTitle());
  window->show();
  ASSERT_EQ(int(std::size(casi)), window->frLista->MainDataSet()->RecordCount());
  window->chSovrascrivi->setChecked(true);
  TZqMessageScript script;
  window->buCalcolaTutti->click();
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(u"\n"_s).toStdString();

  for (const Caso &c : casi) {
    SCOPED_TRACE(c.nome);
    TzunPlusArrCalcolo cache;
    cache.SetAnno(2024);
    cache.SetPeriodo(2024, 1);
    const int ana = Scalar(u"SELECT ANAPER.IANAID FROM TACOM_COMPENSI ACOM JOIN TANAPER_PERSONALE ANAPER ON "
                           "ANAPER.IANAPERID = ACOM.IANAPERID WHERE ACOM.IACOMID = %1"_s.arg(c.acom))
                        .toInt();
    cache.SetPersona({acom2024[c.acom], ana, 0, QString()});
    ASSERT_TRUE(cache.CaricaCds());
    EXPECT_EQ(c.mesi.size(), cache.Griglia().RecordCount());
    EXPECT_EQ(QString::fromLatin1(c.diff), TzunPlusArrCalcolo::Somma(cache.Griglia(), u"STIPENDIO_DIFF"_s).toString(2));
    EXPECT_EQ(QString::fromLatin1(c.rpd), cache.Totali().FieldByName(u"RPD_UNATANTUM"_s)->AsCurrency().toString(2));
    EXPECT_EQ(QString::fromLatin1(c.cia), cache.Totali().FieldByName(u"CIA_UNATANTUM"_s)->AsCurrency().toString(2));
    EXPECT_EQ(QString::fromLatin1(c.totale), cache.TotaleArr().toString(2));
  }
}

// "Arretrati 2008 IVC": one grid per IVC period, captioned with its months;
// a period's grid and totals are kept under its own keys (ARR439, ART439),
// the other period's are left alone, and its totals carry the IVC absorbed:
// 1,120.00 due less 1,000.00 received is 120.00, less 80.00 of IVC is 40.00.
TEST_F(ArretratiFinestra, The2008WindowKeepsEachPeriodUnderItsOwnKeys) {
  TfmZunPlusArrPer::Register();
  std::unique_ptr<TfmZunPlusArrPer> per(
      qobject_cast<TfmZunPlusArrPer *>(zqCreateByClassName(u"TfmZunPlusArrPer2008"_s, nullptr)));
  ASSERT_TRUE(per);
  EXPECT_EQ(u"Arretrati 2008 IVC"_s, per->windowTitle());
  per->show();
  EXPECT_EQ(u"4..6"_s, per->pcPeriodi->tabText(0));
  EXPECT_EQ(u"7..12"_s, per->pcPeriodi->tabText(1));
  EXPECT_TRUE(per->frLista->MainDataSet()->Active()); // nobody was paid in 2008 here
  EXPECT_TRUE(per->frLista->MainDataSet()->IsEmpty());

  TzunPlusArrCalcolo &first = per->frPer1->Calcolo();
  first.SetPersona({kPieno, kPieno, 0, QString()});
  EXPECT_FALSE(first.CaricaCds());
  ASSERT_TRUE(first.Totali().FindField(u"IVC_RECUPERO"_s));
  first.Totali().Append();
  first.Totali().FieldByName(u"IVC_RECUPERO"_s)->SetAsCurrency(Currency::parse(u"80"_s));
  first.Totali().Post();
  TZqClientDataSet &grid = first.Griglia();
  grid.Close();
  grid.ClearFieldDefs();
  grid.AddFieldDef(u"IMESID"_s, TZqFieldType::Integer);
  grid.AddFieldDef(u"ICOTUSERCODE"_s, TZqFieldType::Integer);
  for (const char *n : {"STIPENDIO_A", "STIPENDIO_D", "STIPENDIO_DIFF", "TOTALE_DIFF"})
    grid.AddFieldDef(QString::fromLatin1(n), TZqFieldType::Currency);
  grid.CreateDataSet();
  grid.BeforeInsert = nullptr; // rows are made by the test, not typed
  grid.Append();
  grid.FieldByName(u"IMESID"_s)->SetAsInteger(7);
  grid.FieldByName(u"ICOTUSERCODE"_s)->SetAsInteger(1);
  grid.FieldByName(u"STIPENDIO_A"_s)->SetAsCurrency(Currency::parse(u"1000"_s));
  grid.FieldByName(u"STIPENDIO_D"_s)->SetAsCurrency(Currency::parse(u"1120"_s));
  grid.Post();
  first.SalvaCds();
  const auto keys = [] {
    QStringList out;
    TZqQuery q;
    q.SetSQL(u"SELECT SANABLOBCONTESTO FROM TANABLOB_DATIPERSONA WHERE IANAID = %1 ORDER BY 1"_s.arg(kPieno));
    q.Exec();
    while (q.Next())
      out << q.Value(0).toString();
    return out;
  };
  EXPECT_EQ((QStringList{u"ARR439"_s, u"ART439"_s}), keys());
  EXPECT_EQ(u"40.00"_s, first.TotaleArr().toString(2));
  per.reset();
}

} // namespace

} // namespace arretrati_finestra_test

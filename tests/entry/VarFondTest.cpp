// The basic-pay variation window: the days of a period and the checks of the
// typed values, a new variation of the month with its rows, the closing
// refused or undone whole, and the adjustment removed.
#include "EntryTestSupport.h"
#include "MevCExcept.h"
#include "MevUCalcoli.h"
#include "MevUCalcoliSql.h"
#include "TestMoney.h"
#include "ZqClassRegistry.h"
#include "ZqDBCtrls.h"
#include "ZqDBGrid.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "anno/zunUCalcoliAnno.h"
#include "zunCCCNL.h"
#include "zunCContesto.h"
#include "zunFVape.h"
#include "zunFVarColl.h"
#include "zunFVarFond.h"
#include "zunFVarmVarr.h"
#include "zunMFondCalcola.h"
#include "zunMIVC.h"
#include "zunMVarFond.h"
#include "zunRCong2009.h"
#include "zunRCongBase.h"
#include "zunRVacrFond.h"
#include "zunRVacrGruppo.h"
#include "zunRVain.h"
#include "zunRVape.h"
#include "zunRVarmColl.h"
#include "zunRVarmFond.h"
#include "zunRVarmVarr.h"
#include "zunRVarrDet.h"
#include "zunUVapeBase.h"

#include <QAction>
#include <QCheckBox>
#include <QMap>
#include <QTabWidget>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <stdexcept>
#include <tuple>

using namespace entrytest;

namespace {

Currency E(const char *text) {
  return Currency::parse(QString::fromLatin1(text));
}

constexpr int kStipendio = 10001; // seeded basic-pay type
constexpr int kChiusura = 10003;  // seeded closing type

// 2025: February has 28 days.
TEST(VarFondGiorni, DaysAndTfrDaysOfAPeriod) {
  struct Caso {
    int month;
    QDate from, to;
    bool appointment;
    int days, tfr;
  } casi[] = {
      {2, {2025, 2, 1}, {2025, 2, 28}, false, 30, 30}, // the whole month counts 30
      {3, {2025, 3, 1}, {2025, 3, 15}, false, 15, 30}, {1, {2025, 1, 10}, {2025, 1, 31}, false, 22, 30},
      {1, {2025, 1, 1}, {2025, 1, 31}, false, 30, 30}, {4, {2025, 4, 1}, {2025, 4, 30}, false, 30, 30},
      {3, {2025, 3, 2}, {2025, 3, 31}, false, 30, 30}, // 30 calendar days, capped at 30
      {3, {2025, 3, 1}, {2025, 3, 14}, false, 14, 0},  // TFR days only above 14
      {3, {2025, 3, 1}, {2025, 3, 31}, true, 30, 0},   // appointment: never TFR days
      {3, {2025, 3, 20}, {2025, 3, 10}, false, 0, 0},  // "Dal" after "Al": no days, never negative
  };
  for (const Caso &c : casi) {
    int days = -1, tfr = -1;
    TzunVarFond::CalcGiorni(2025, c.month, c.from, c.to, c.appointment, days, tfr);
    EXPECT_EQ(days, c.days) << c.from.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(tfr, c.tfr) << c.from.toString(Qt::ISODate).toStdString();
  }
}

TEST(VarFondGiorni, TypedValuesRefused) {
  const QString days = QStringLiteral("Il numero dei giorni da liquidare deve essere compreso tra 0 e 30");
  for (const auto &[text, refused] : {std::pair{"0", false}, {"30", false}, {"abc", false}, {"31", true}, {"-1", true}})
    EXPECT_EQ(TzunVarFond::ControllaGiorni(QString::fromLatin1(text)), refused ? days : QString()) << text;

  const QString period = QStringLiteral("Il periodo di riferimento deve essere precedente a quello di "
                                        "liquidazione.\r\nPer i compensi a tassazione separata deve riferirsi ad un "
                                        "anno precedente.");
  struct Caso {
    QDate from, to;
    bool salary;
    bool refused;
  } casi[] = {
      {{2025, 2, 1}, {2025, 2, 28}, true, false},
      {{2025, 3, 1}, {}, true, true},  // the first day of the month is not before it
      {{2025, 2, 1}, {}, false, true}, // another type: the year is not before itself
      {{2024, 11, 1}, {2024, 12, 31}, false, false},
      {{2025, 2, 10}, {2025, 2, 1}, true, true}, // "al" before "Dal"
      {{}, {}, true, false},
      // The rule of the accessory header too: "al" alone is accepted, "Dal" alone is not.
      {{}, {2025, 2, 28}, true, false},
      {{2025, 2, 1}, {}, true, true},
  };
  for (const Caso &c : casi)
    EXPECT_EQ(TzunVarFond::ControllaRiferimento(c.from, c.to, c.salary, 2025, 3), c.refused ? period : QString())
        << c.from.toString(Qt::ISODate).toStdString();
}

class VarFond : public EntryTest {
protected:
  void TearDown() override {
    w.reset();
    EntryTest::TearDown();
  }
  void Apri(int acom, int cot, int mese) {
    w = std::make_unique<TfmZunVarFond>();
    w->IACOMID = acom;
    w->ICOTID = cot;
    w->Mese = mese;
    w->Descrizione = QStringLiteral("Stipendio");
    w->ShowDipendente();
    w->Apri();
  }
  // The person's salary data without the demo school's demonstration amounts:
  // an office that typed none (or takes them from the agreement's table).
  void SenzaImportiDemo() {
    Exec(QStringLiteral("DELETE FROM TASTR_ANASTIPRIGHE WHERE IASTIID IN (SELECT IASTIID FROM TASTI_ANASTIPENDI "
                        "WHERE IACOMID = %1)")
             .arg(kAcom));
  }
  TfrzunVarmFond *F() { return w->frzunVarmFond; }
  TZqQueryCollection *V() { return F()->MainDataSet(); }
  QVariant T(const char *f) { return V()->FieldByName(QString::fromLatin1(f))->Value(); }
  int VarmFond(int cot, int chiusura, int rirp = 1) {
    const int id = ++s_next;
    Exec(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, ICOSID, IVARMGIORNI, "
                        "IVARMGIORNITFR, IVARMRIRPID, LVARMCHIUSURA, LVARMPARTTIME, DVARMDAL, DVARMAL) VALUES (%1, %2, "
                        "56, 3, %3, 10001, 30, 30, %4, %5, 0, '2025-03-01', '2025-03-31')")
             .arg(id)
             .arg(kAcom)
             .arg(cot)
             .arg(rirp)
             .arg(chiusura));
    return id;
  }
  std::unique_ptr<TfmZunVarFond> w;
};

TEST_F(VarFond, TheOverviewOpensTheWindowByItsClassName) {
  EXPECT_TRUE(zqIsClassRegistered(QStringLiteral("TfmZunVarFond")));
}

TEST_F(VarFond, AWindowWithoutMonthOrRecordRefusesToOpen) {
  for (const auto &[acom, mese] : {std::pair{kAcom, 0}, {0, 3}}) {
    TfrzunVarmFond frame;
    try {
      frame.OpenVarm(mese, acom, kStipendio);
      ADD_FAILURE() << "no error";
    } catch (const EZqError &e) {
      EXPECT_EQ(e.message(), QStringLiteral("Parametri non impostati"));
    }
  }
}

// A month without a variation starts a new one prefilled from the contract; saved, it gets the
// type's items and, with no salary amounts in the month, the message that sends the office to the
// periods.
TEST_F(VarFond, ANewVariationOfTheMonthGetsItsDefaultsAndRows) {
  SenzaImportiDemo();
  Apri(kAcom, kStipendio, 3);
  int periodi = 0;
  F()->MostraPeriodi = [&](TZqClientDataSet &, TZqClientDataSet &, TdmZunFondCalcola &) {
    ++periodi;
    return false;
  };
  ASSERT_EQ(V()->State(), TZqDataSetState::Insert);
  EXPECT_EQ(T("DVARMDAL").toDate(), QDate(2025, 3, 1));
  EXPECT_EQ(T("DVARMAL").toDate(), QDate(2025, 3, 31));
  EXPECT_EQ(T("IVARMGIORNI").toInt(), 30);
  EXPECT_EQ(T("IVARMGIORNITFR").toInt(), 30);
  EXPECT_EQ(T("IACOMOREPREVISTE").toInt(), 18);
  EXPECT_FALSE(T("QUALIFICA").toString().isEmpty());
  V()->FieldByName(QStringLiteral("ORE_SERVIZIO"))->SetAsInteger(18);
  V()->FieldByName(QStringLiteral("MINUTI_SERVIZIO"))->SetAsInteger(30);
  TZqMessageScript script;
  script.Answer(IDOK);
  F()->DataSource()->Post();
  EXPECT_EQ(periodi, 1); // "Orari/Riduzioni" at once
  ASSERT_EQ(V()->State(), TZqDataSetState::Browse);
  const int id = T("IVARMID").toInt();
  ASSERT_GT(id, 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT IVARMOREV1 FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(id)), 18 * 60 + 30);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1").arg(id)),
            Count(QStringLiteral("SELECT COUNT(*) FROM TCORM_TIPOCOMPRIGHE CORM JOIN TCOMR_RIGHECOMP COMR ON "
                                 "COMR.ICOMRID = CORM.ICOMRID WHERE CORM.ICOTID = %1 AND COMR.ICOMRGRUPPO = 1")
                      .arg(kStipendio)));
  ASSERT_GE(script.Asked().size(), 1);
  EXPECT_EQ(script.Asked().first(),
            QStringLiteral("Nessun dato stipendiale nel mese. Inserire i periodi in Orari/Riduzioni"));
  EXPECT_TRUE(F()->PageControl()->isTabVisible(F()->PageControl()->indexOf(F()->tsRighe)));
}

// The IVC arrears are a command of the variation window: on a person with no
// registrations of the agreement's months it says that none are due.
TEST_F(VarFond, TheIvcArrearsAreACommandOfTheVariation) {
  std::unique_ptr<TdmZunIvc> ivc;
  if (!dmZunIvc)
    ivc = std::make_unique<TdmZunIvc>();
  const int id = VarmFond(kStipendio, 0);
  Apri(kAcom, kStipendio, 3);
  ASSERT_EQ(T("IVARMID").toInt(), id);
  QAction *command = F()->Action(QStringLiteral("acArretratiIVC"));
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->text(), QStringLiteral("Calcola arretrati I.V.C."));
  TZqMessageScript script;
  script.Answer(IDOK).Answer(IDOK);
  command->trigger();
  EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Nessun arretrato I.V.C dovuto.")});
}

TEST_F(VarFond, DaysOutsideTheMonthAreRefused) {
  Apri(kAcom, kStipendio, 3);
  V()->FieldByName(QStringLiteral("IVARMGIORNI"))->SetAsInteger(31);
  EXPECT_THROW(F()->DataSource()->Post(), EMevWarning);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVARM_VARIAZIONI WHERE IACOMID = %1 AND IMESID = 3").arg(kAcom)),
            0);
}

TEST_F(VarFond, ASecondClosingOfTheMonthIsRefused) {
  VarmFond(kChiusura, 1);
  const int id = VarmFond(kStipendio, 0);
  Apri(kAcom, kStipendio, 3);
  ASSERT_EQ(T("IVARMID").toInt(), id);
  TZqMessageScript script;
  F()->CalcolaChiusura();
  EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Chiusura/Tredicesima nel mese già effettuata.")});
  EXPECT_EQ(Count(QStringLiteral("SELECT ICOTID FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(id)), kStipendio);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1").arg(id)), 0);
}

// An engine failure inside the closing leaves the variation of its ordinary type, without the
// closing items.
class FondGuasto : public TdmZunFondCalcola {
public:
  void CalcChiusura(TZqClientDataSet &, TZqClientDataSet &, bool, TZqClientDataSet &, TZqClientDataSet &) override {
    throw std::runtime_error("guasto");
  }
};

TEST_F(VarFond, AFailedClosingLeavesTheVariationAsItWas) {
  const int id = VarmFond(kStipendio, 0);
  auto person = TzunVarFond::LeggiPersona(kAcom);
  FondGuasto fond;
  EXPECT_THROW(TzunVarFond::CalcolaChiusura(id, *person, fond), std::runtime_error);
  EXPECT_EQ(Count(QStringLiteral("SELECT ICOTID FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(id)), kStipendio);
  EXPECT_EQ(Count(QStringLiteral("SELECT LVARMCHIUSURA FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(id)), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1").arg(id)), 0);
}

TEST_F(VarFond, DeletingTheAdjustmentResetsTheVariation) {
  const int id = VarmFond(kStipendio, 0, 2);
  Exec(QStringLiteral("INSERT INTO TCONG_CONGUAGLIO (ICONGID, IVARMID, IACOMID, IMESID) VALUES (%1, %2, %3, 3)")
           .arg(++s_next)
           .arg(id)
           .arg(kAcom));
  Apri(kAcom, kStipendio, 3);
  QTabWidget *pages = F()->PageControl();
  ASSERT_TRUE(pages->isTabVisible(pages->indexOf(F()->tsConguaglio)));
  pages->setCurrentWidget(F()->tsConguaglio);
  ASSERT_FALSE(F()->xqcConguaglio->IsEmpty());
  TZqMessageScript script;
  script.Answer(IDYES);
  F()->EliminaConguaglio();
  EXPECT_EQ(Count(QStringLiteral("SELECT IVARMRIRPID FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(id)), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCONG_CONGUAGLIO WHERE IVARMID = %1").arg(id)), 0);
  EXPECT_FALSE(pages->isTabVisible(pages->indexOf(F()->tsConguaglio)));
}

// The rows page: the taxable amounts of each item by withholding type; a typed taxable is kept
// and fixes the item's lines, "Sbianca Imponibili" gives them back computed.
// The rows page shows each item by its whole name and its amounts; an amount
// the item does not have is an empty cell, not "0,00".
TEST_F(VarFond, TheRowsShowTheirAmountsAndLeaveZeroEmpty) {
  const int id = VarmFond(kStipendio, 0);
  Voce(id, 10001, "2000");
  Apri(kAcom, kStipendio, 3);
  F()->PageControl()->setCurrentWidget(F()->tsRighe);
  TfrZunVacrFond *r = F()->frZunVacrFond;
  TZqQueryCollection *rows = r->MainDataSet();
  ASSERT_TRUE(rows->Locate(QStringLiteral("ICOMRID"), 10001));
  const int row = rows->RecNo() - 1;
  QAbstractItemModel *model = r->grDati->model();
  auto cell = [&](const QString &field) {
    const int column = r->grDati->ColumnOfField(field);
    return column < 0 ? QStringLiteral("(no column)") : model->data(model->index(row, column)).toString();
  };
  EXPECT_EQ(cell(QStringLiteral("FVACRLORDO")), QStringLiteral("2.000,00"));
  // The item first, then its two gross amounts.
  QStringList titoli;
  for (int c = 0; c < 3; ++c)
    titoli << model->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(titoli,
            (QStringList{QStringLiteral("Voce"), QStringLiteral("Lordo virtuale"), QStringLiteral("Lordo reale")}));
  // Nothing computed yet: the taxable amounts are empty cells.
  int shown = 0;
  for (int i = 1; i <= r->Colonne(); ++i)
    for (const char *kind : {"FVARRIMPONIBILEDIP", "FVARRIMPONIBILEAMM"}) {
      const QString field = TzunVacrFond::Colonna(kind, i);
      if (!rows->FieldByName(field)->Def().visible)
        continue;
      ++shown;
      ASSERT_EQ(rows->FieldByName(field)->AsCurrency(), Currency()) << field.toStdString();
      EXPECT_EQ(cell(field), QString()) << field.toStdString();
    }
  EXPECT_GT(shown, 0);
}

TEST_F(VarFond, ATypedTaxableIsKeptUntilCleared) {
  const int id = VarmFond(kStipendio, 0);
  Voce(id, 10001, "2000");
  {
    auto person = TzunVarFond::LeggiPersona(kAcom);
    auto rows = TzunVarFond::LeggiRighe(id, 1);
    TdmZunFondCalcola fond;
    fond.RicalcolaVariazioneById(*rows, *person, id);
  }
  const int vacr = Count(QStringLiteral("SELECT IVACRID FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1").arg(id));
  const QString lines = QStringLiteral("SELECT %1 FROM TVARR_VARRITENUTE WHERE IVACRID = %2 AND IRICEID = %3");
  Apri(kAcom, kStipendio, 3);
  F()->PageControl()->setCurrentWidget(F()->tsRighe);
  TfrZunVacrFond *r = F()->frZunVacrFond;
  TZqQueryCollection *rows = r->MainDataSet();
  ASSERT_TRUE(rows->Locate(QStringLiteral("ICOMRID"), 10001));
  int col = 0;
  for (int i = 1; i <= r->Colonne() && col == 0; ++i)
    if (rows->FieldByName(TzunVacrFond::Colonna("FVARRIMPONIBILEDIP", i))->AsCurrency() != Currency())
      col = i;
  ASSERT_GT(col, 0) << "no computed taxable";
  const QString dip = TzunVacrFond::Colonna("FVARRIMPONIBILEDIP", col);
  const int rice = rows->FieldByName(TzunVacrFond::Colonna("IRICEID", col))->AsInteger();
  const Currency computed = rows->FieldByName(dip)->AsCurrency();
  EXPECT_EQ(Cur(lines.arg(QStringLiteral("FVARRIMPONIBILEDIP")).arg(vacr).arg(rice)), computed);
  EXPECT_TRUE(rows->FieldByName(dip)->Def().displayLabel.endsWith(QStringLiteral("-D")));

  r->MainSource()->Edit();
  rows->FieldByName(dip)->SetAsCurrency(E("1500"));
  r->MainSource()->Post();
  EXPECT_EQ(Cur(lines.arg(QStringLiteral("FVARRIMPONIBILEDIP")).arg(vacr).arg(rice)), E("1500"));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IVACRID = %1 AND "
                                 "COALESCE(LVARRIMPFISSATI, 0) = 0")
                      .arg(vacr)),
            0);

  ASSERT_TRUE(rows->Locate(QStringLiteral("ICOMRID"), 10001));
  r->SbiancaImponibili();
  r->MainSource()->Post();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IVACRID = %1 AND LVARRIMPFISSATI = 1")
                      .arg(vacr)),
            0);
  EXPECT_EQ(Cur(lines.arg(QStringLiteral("FVARRIMPONIBILEDIP")).arg(vacr).arg(rice)), computed);
}

// The INPS rows on "&Totali": a minimum typed above 0 recomputes the withholdings, 0 does not;
// a page being edited cannot be left.
TEST_F(VarFond, AMinimumAboveZeroRecomputesTheWithholdings) {
  const int id = VarmFond(kStipendio, 0);
  {
    auto person = TzunVarFond::LeggiPersona(kAcom);
    TdmZunFondCalcola fond;
    TzunVarFond::CreaRighe(id, *person, fond);
  }
  Apri(kAcom, kStipendio, 3);
  QTabWidget *pages = F()->PageControl();
  pages->setCurrentWidget(F()->tsTotali);
  TZqQueryCollection *inps = F()->frZunVain->MainDataSet();
  ASSERT_TRUE(inps->Active());
  ASSERT_FALSE(inps->IsEmpty());
  for (const auto &[minimum, recomputed] : {std::pair{"0", false}, {"0.01", true}}) {
    F()->Ricalcolato = false;
    F()->frZunVain->MainSource()->Edit();
    inps->FieldByName(QStringLiteral("FVAINIMPMINIMALE"))->SetAsCurrency(E(minimum));
    F()->frZunVain->MainSource()->Post();
    EXPECT_EQ(F()->Ricalcolato, recomputed) << minimum;
  }
  EXPECT_EQ(Cur(QStringLiteral("SELECT MAX(FVAINIMPMINIMALE) FROM TVAIN_VARINPS WHERE IVARMID = %1").arg(id)),
            E("0.01"));

  F()->frZunVain->MainSource()->Edit();
  TZqMessageScript script;
  pages->setCurrentWidget(F()->tsRighe);
  EXPECT_EQ(pages->currentWidget(), F()->tsTotali);
  EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Salvare i dati prima di cambiare pagina")});
  F()->frZunVain->MainSource()->Cancel();
}

// "&Totali": the taxable amounts of each kind side by side, from the lines; a
// kind without a line shows id -1 and zeros; a taxable typed for "IRPEF" alone
// fixes that one line and the withholdings are computed again around it.
TEST_F(VarFond, TotalsByKindFixTheLineTypedAndRecompute) {
  const int id = VarmFond(kStipendio, 0);
  {
    auto person = TzunVarFond::LeggiPersona(kAcom);
    TdmZunFondCalcola fond;
    TzunVarFond::CreaRighe(id, *person, fond);
  }
  Exec(QStringLiteral("UPDATE TVACR_VARCOMPRIGHE SET FVACRLORDO = 2000, FVACRLORDOINTERO = 2000 WHERE IVARMID = %1 "
                      "AND ICOMRID = 10001")
           .arg(id));
  Apri(kAcom, kStipendio, 3);
  QTabWidget *pages = F()->PageControl();
  pages->setCurrentWidget(F()->tsTotali);
  TfrzunVarrDet *det = F()->frzunVarrdet;
  TZqQueryCollection *tot = det->MainDataSet();
  ASSERT_TRUE(tot->Active());
  ASSERT_FALSE(tot->IsEmpty());
  const QString linea = QStringLiteral("SELECT %1 FROM TVARR_VARRITENUTE WHERE IVARMID = %2 AND IRICEID = %3 AND "
                                       "IREGSID IS NULL AND ICOMRID IS NULL");
  {
    // Without an INPS part-time line (set aside), that kind shows id -1 and zeros.
    Exec(QStringLiteral("UPDATE TVARR_VARRITENUTE SET IVARMID = NULL WHERE IVARMID = %1 AND IRICEID = 13 AND "
                        "ICOMRID IS NULL")
             .arg(id));
    TfrzunVarrDet solo;
    auto person = TzunVarFond::LeggiPersona(kAcom);
    TdmZunFondCalcola fond;
    solo.OpenTotali(id, true, *person, fond);
    EXPECT_EQ(solo.MainDataSet()->FieldByName(QStringLiteral("INPSPTID"))->AsInteger(), -1);
    EXPECT_EQ(solo.MainDataSet()->FieldByName(QStringLiteral("FINPSPTIMPDIP"))->AsCurrency(), Currency());
    EXPECT_EQ(solo.MainDataSet()->FieldByName(QStringLiteral("FINPSPTIMPAMM"))->AsCurrency(), Currency());
    EXPECT_GT(tot->FieldByName(QStringLiteral("INPSPTID"))->AsInteger(), 0);
    Exec(QStringLiteral("UPDATE TVARR_VARRITENUTE SET IVARMID = %1 WHERE IVARMID IS NULL AND IRICEID = 13 AND "
                        "IVARRID = %2")
             .arg(id)
             .arg(tot->FieldByName(QStringLiteral("INPSPTID"))->AsInteger()));
  }
  const int irpef = tot->FieldByName(QStringLiteral("IRPEFID"))->AsInteger();
  ASSERT_GT(irpef, 0);
  EXPECT_EQ(irpef, Count(linea.arg(QStringLiteral("IVARRID")).arg(id).arg(7)));
  EXPECT_EQ(tot->FieldByName(QStringLiteral("FIRPEFIMPDIP"))->AsCurrency(),
            Cur(linea.arg(QStringLiteral("FVARRIMPONIBILEDIP")).arg(id).arg(7)));
  EXPECT_EQ(tot->FieldByName(QStringLiteral("FINPDAPIMPDIP"))->AsCurrency(),
            Cur(linea.arg(QStringLiteral("FVARRIMPONIBILEDIP")).arg(id).arg(2)));
  // The taxable amounts of every line of the variation, by kind.
  const auto imponibili = [&] {
    QMap<int, QString> m;
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT IRICEID, FVARRIMPONIBILEDIP, FVARRIMPONIBILEAMM FROM TVARR_VARRITENUTE WHERE "
                            "IVARMID = %1 AND IREGSID IS NULL AND ICOMRID IS NULL")
                 .arg(id));
    q.Exec();
    while (q.Next())
      m.insert(q.Value(0).toInt(), Currency::fromVariant(q.Value(1)).toString(2) + QLatin1Char('/') +
                                       Currency::fromVariant(q.Value(2)).toString(2));
    return m;
  };
  QMap<int, QString> attesi = imponibili();
  attesi[7] = QStringLiteral("1500.00/") + attesi[7].section(QLatin1Char('/'), 1);
  F()->Ricalcolato = false;
  det->DataSource()->Edit();
  tot->FieldByName(QStringLiteral("FIRPEFIMPDIP"))->SetAsCurrency(E("1500.00"));
  det->DataSource()->Post();
  EXPECT_TRUE(F()->Ricalcolato);
  // Only the IRPEF line took the amount typed, fixed, and the new calculation kept it.
  EXPECT_EQ(imponibili(), attesi);
  EXPECT_EQ(Count(linea.arg(QStringLiteral("LVARRIMPFISSATI")).arg(id).arg(7)), 1);
  EXPECT_EQ(Cur(linea.arg(QStringLiteral("FVARRIMPONIBILEDIP")).arg(id).arg(7)), E("1500.00"));
}

// "Ritenute" opens the worksheet: read-only until "Modifica manuale"; a line
// written by hand is marked and the box stays ticked and locked from then on.
TEST_F(VarFond, TheWorksheetKeepsALineWrittenByHand) {
  const int id = VarmFond(kStipendio, 0);
  {
    auto person = TzunVarFond::LeggiPersona(kAcom);
    TdmZunFondCalcola fond;
    TzunVarFond::CreaRighe(id, *person, fond);
  }
  Exec(QStringLiteral("UPDATE TVACR_VARCOMPRIGHE SET FVACRLORDO = 2000, FVACRLORDOINTERO = 2000 WHERE IVARMID = %1 "
                      "AND ICOMRID = 10001")
           .arg(id));
  Apri(kAcom, kStipendio, 3);
  F()->PageControl()->setCurrentWidget(F()->tsTotali);
  int mostrata = 0;
  F()->frzunVarrdet->MostraBrogliaccio = [&mostrata](int varmId) { mostrata = varmId; };
  F()->frzunVarrdet->Ritenute();
  EXPECT_EQ(mostrata, id);

  TfmzunVarmVarr dlg;
  EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Brogliaccio ritenute"));
  TfrZunVarmVarr *f = dlg.Frame();
  f->OpenVarr(id);
  TZqQueryCollection *lines = f->MainDataSet();
  ASSERT_FALSE(lines->IsEmpty());
  EXPECT_FALSE(f->chModificaManuale->isChecked());
  EXPECT_TRUE(f->chModificaManuale->isEnabled());
  EXPECT_ANY_THROW(lines->Edit()); // read-only until "Modifica manuale"
  f->chModificaManuale->setChecked(true);
  ASSERT_TRUE(TMevCalcola::LocateCodice(*lines, QStringLiteral("IRICEID"), 7));
  const int varr = lines->FieldByName(QStringLiteral("IVARRID"))->AsInteger();
  ASSERT_GT(varr, 0);
  lines->Edit();
  lines->FieldByName(QStringLiteral("FVARRRITDIP"))->SetAsCurrency(E("321.00"));
  lines->Post();
  EXPECT_FALSE(f->chModificaManuale->isEnabled());
  EXPECT_EQ(Cur(QStringLiteral("SELECT FVARRRITDIP FROM TVARR_VARRITENUTE WHERE IVARRID = %1").arg(varr)), E("321.00"));
  EXPECT_EQ(Count(QStringLiteral("SELECT LVARRMODMANUALE FROM TVARR_VARRITENUTE WHERE IVARRID = %1").arg(varr)), 1);
  // Opened again: ticked, locked, editable. Lines are never added or removed.
  TfrZunVarmVarr again;
  again.OpenVarr(id);
  EXPECT_TRUE(again.chModificaManuale->isChecked());
  EXPECT_FALSE(again.chModificaManuale->isEnabled());
  const int n = again.MainDataSet()->RecordCount();
  EXPECT_ANY_THROW(again.MainDataSet()->Append());
  EXPECT_EQ(again.MainDataSet()->RecordCount(), n);
  again.MainDataSet()->Edit();
  again.MainDataSet()->Cancel();
}

// The adjustment frame of each fiscal year, created by the name its rules give.
TEST_F(VarFond, EachYearHasItsAdjustmentFrame) {
  const int current = zunAnnoCorrente();
  const struct {
    int year;
    const char *cls;
  } casi[] = {{2006, "TfrZunCong2005"},
              {2013, "TfrZunCong2009"},
              {2019, "TfrZunCong2014"},
              {2024, "TfrZunCong2020"},
              {2031, "TfrZunCong2025"}};
  for (const auto &c : casi) {
    TZunCalcolaAnno::CreateForAnno(c.year);
    QWidget page;
    std::unique_ptr<TfrZunCongBase> frame(TfrZunCongBase::CreateCongFrame(&page));
    EXPECT_STREQ(frame->metaObject()->className(), c.cls) << c.year;
  }
  TZunCalcolaAnno::CreateForAnno(current);
}

// Where the registration history windows will host the adjustment frame: a
// window of that class for the hook to find.
class TfmzunRegsBase : public QWidget {
  Q_OBJECT
};

// In a registration history window the payment run goes first: a removal that
// fails stops the adjustment's statement; elsewhere the statement just runs.
TEST_F(VarFond, AnAdjustmentOfARegistrationRemovesItsPaymentRunFirst) {
  Exec(QStringLiteral("INSERT INTO TREGS_REGISTROSTIP (IREGSID, IDWGID, IACOMID, IANFID, IMESID, ICOTID, IREGSGRUPPO) "
                      "VALUES (3900100, 1000000, %1, 56, 12, %2, 1)")
           .arg(kAcom)
           .arg(kStipendio));
  Exec(QStringLiteral("INSERT INTO TCONG_CONGUAGLIO (ICONGID, IREGSID, IACOMID, IMESID, FCONGUAGLIO) VALUES (%1, "
                      "3900100, %2, 12, 200)")
           .arg(++s_next)
           .arg(kAcom));
  const QString conguaglio = QStringLiteral("SELECT FCONGUAGLIO FROM TCONG_CONGUAGLIO WHERE IREGSID = 3900100");
  const auto correggi = [](TfrZunCongBase &frame, const char *importo) {
    frame.OpenRegistrazione(3900100);
    ASSERT_FALSE(frame.MainDataSet()->IsEmpty());
    frame.DataSource()->Edit();
    frame.MainDataSet()
        ->FieldByName(QStringLiteral("FCONGUAGLIO"))
        ->SetAsCurrency(Currency::parse(QString::fromLatin1(importo)));
    frame.DataSource()->Post();
  };
  {
    // This window has no payment-run parameters: the removal fails, nothing is written.
    TfmzunRegsBase storico;
    auto *page = new QWidget(&storico);
    new QVBoxLayout(page);
    TfrZunCongBase *frame = TfrZunCongBase::CreateCongFrame(page);
    EXPECT_EQ(frame->FinestraRegistrazioni(), &storico);
    EXPECT_ANY_THROW(correggi(*frame, "150.00"));
    EXPECT_EQ(Cur(conguaglio), Currency::parse(QStringLiteral("200.00")));
    frame->DataSource()->Cancel();
  }
  {
    QWidget altrove;
    auto *page = new QWidget(&altrove);
    new QVBoxLayout(page);
    TfrZunCongBase *frame = TfrZunCongBase::CreateCongFrame(page);
    EXPECT_EQ(frame->FinestraRegistrazioni(), nullptr);
    correggi(*frame, "150.00");
    EXPECT_EQ(Cur(conguaglio), Currency::parse(QStringLiteral("150.00")));
  }
}

// Changed recognised credits: net tax 1,000.00 less 800.00 withheld, 50.00 large-family and
// 30.00 rent credit leave 120.00 to withhold, from the field values.
TEST_F(VarFond, ChangedCreditsRecomputeTheAdjustmentWhenConfirmed) {
  const int id = VarmFond(kStipendio, 0, 2);
  Exec(QStringLiteral("INSERT INTO TCONG_CONGUAGLIO (ICONGID, IVARMID, IACOMID, IMESID, FCONGRITNETTA, FCONGCUMULO_T, "
                      "FCONGUAGLIO, FCONGCREFAMNUM, FCONGCRECANONE) VALUES (%1, %2, %3, 3, 1000, 800, 200, 0, 0)")
           .arg(++s_next)
           .arg(id)
           .arg(kAcom));
  Apri(kAcom, kStipendio, 3);
  F()->PageControl()->setCurrentWidget(F()->tsConguaglio);
  TfrZunCongBase *cong = F()->frZunVarmCong;
  ASSERT_NE(qobject_cast<TfrZunCong2009 *>(cong), nullptr);
  TZqClientDataSet *row = cong->MainDataSet();
  ASSERT_FALSE(row->IsEmpty());
  TZqMessageScript script;
  script.Answer(IDYES);
  cong->DataSource()->Edit();
  row->FieldByName(QStringLiteral("FCONGCREFAMNUM"))->SetAsCurrency(E("50"));
  row->FieldByName(QStringLiteral("FCONGCRECANONE"))->SetAsCurrency(E("30"));
  cong->DataSource()->Post();
  EXPECT_EQ(script.Asked(), QStringList{QStringLiteral(
                                "Importo dei crediti modificati. Modificare il conguaglio Irpef di conseguenza?")});
  EXPECT_EQ(Cur(QStringLiteral("SELECT FCONGUAGLIO FROM TCONG_CONGUAGLIO WHERE IVARMID = %1").arg(id)), E("120.00"));
}

TEST(VarFondGiorni, TheReferencePeriodOfArrearsItems) {
  const QString refused = QStringLiteral("Il periodo di riferimento deve essere precedente a quello di liquidazione ed "
                                         "essere relativo ad un unico anno.");
  const QDate limit(2011, 3, 1);
  struct Caso {
    QDate from, to;
    bool ok;
  } casi[] = {
      {{2010, 12, 1}, {2011, 1, 31}, false}, // two years
      {{2011, 1, 1}, {2011, 3, 1}, false},   // ending on the limit
      {{2011, 1, 1}, {2011, 2, 28}, true},
      {{2011, 2, 10}, {2011, 2, 1}, false}, // "al" before "Dal"
      {{}, {2011, 2, 1}, false},            // no start
  };
  for (const Caso &c : casi)
    EXPECT_EQ(TzunVacrFond::ControllaDataVoci(c.from, c.to, limit), c.ok ? QString() : refused)
        << c.from.toString(Qt::ISODate).toStdString();
}

// "Data riferimento DMA" on a salary variation without arrears rows: the office is told that
// only arrears items take a reference period, and nothing is asked or written.
TEST_F(VarFond, AReferencePeriodOnlyForArrearsItems) {
  const int id = VarmFond(kStipendio, 0);
  Voce(id, 10001, "2000");
  Apri(kAcom, kStipendio, 3);
  F()->PageControl()->setCurrentWidget(F()->tsRighe);
  TfrZunVacrFond *r = F()->frZunVacrFond;
  EXPECT_FALSE(r->acDataVoci->isVisible()); // 2025 is after October 2012
  int asked = 0;
  r->ChiediDate = [&](QDate &, QDate &, const QDate &) {
    ++asked;
    return true;
  };
  TZqMessageScript script;
  r->DataVoci();
  EXPECT_EQ(script.Asked(), QStringList{QStringLiteral(
                                "È possibile assegnare una data di riferimento solo a voci di arretrato/conguaglio.")});
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1").arg(id)), 1);
}

TEST(VarFondDialogo, TheDialogFitsTheScreen) {
  EXPECT_EQ(TfmZunVape::Larghezza(800), 780);
  EXPECT_EQ(TfmZunVape::Larghezza(1920), 896);
}

class VarFondPeriodi : public VarFond {
protected:
  // A salary variation of March with its type's items.
  int Nuova() {
    const int id = VarmFond(kStipendio, 0);
    auto person = TzunVarFond::LeggiPersona(kAcom);
    TdmZunFondCalcola fond;
    TzunVarFond::CreaRighe(id, *person, fond);
    return id;
  }
  void Periodi(TfrZunVape &f, int id, TdmZunFondCalcola &fond) {
    person = TzunVarFond::LeggiPersona(kAcom);
    auto variation = TzunVarFond::LeggiVariazione(id);
    f.OpenPeriodi(id, *person, *variation, fond);
  }
  void Periodo(TfrZunVape &f) {
    TZqClientDataSet &ds = *f.MainDataSet();
    ds.Append();
    ds.FieldByName(QStringLiteral("DVAPEDAL"))->SetAsDate(QDate(2025, 3, 1));
    ds.FieldByName(QStringLiteral("DVAPEAL"))->SetAsDate(QDate(2025, 3, 31));
    ds.Post();
  }
  QString Errore(const std::function<void()> &job) {
    try {
      job();
    } catch (const EZqException &e) {
      return e.message();
    }
    return QString();
  }
  int Stored(int id) {
    return Count(QStringLiteral("SELECT COUNT(*) FROM TVAPE_PERIODIVAR WHERE IVARMID = %1").arg(id));
  }
  std::unique_ptr<TZqClientDataSet> person;
};

TEST_F(VarFondPeriodi, TheFirstPeriodTakesTheVariationsDatesAndApplyStoresIt) {
  const int id = Nuova();
  TdmZunFondCalcola fond;
  TfrZunVape f;
  Periodi(f, id, fond);
  // The columns in the order the office reads a period (the query gives the
  // table's, with the qualification last), the absences after them.
  QStringList titoli;
  for (int c = 0; c < f.Grid()->model()->columnCount(); ++c)
    titoli << f.Grid()->model()->headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(titoli.mid(0, 12).join(u'|'),
            QStringLiteral("Qualifica|Dal|Al|Giorni|Ore|O.E.|O.Sost.|Catt.|Den.|P.T.|Sett.|Giorni"));
  EXPECT_GT(titoli.size(), 12);
  EXPECT_EQ(Errore([&] { f.Applica(); }), QStringLiteral("Nessun orario/riduzione da applicare"));
  f.MainDataSet()->Append();
  EXPECT_EQ(f.MainDataSet()->FieldByName(QStringLiteral("DVAPEDAL"))->AsDate(), QDate(2025, 3, 1));
  EXPECT_EQ(f.MainDataSet()->FieldByName(QStringLiteral("DVAPEAL"))->AsDate(), QDate(2025, 3, 31));
  f.MainDataSet()->Cancel();
  // The INPS weeks and days are the variation's own, not those the dates would give (5 and 26 in March).
  Exec(
      QStringLiteral("UPDATE TVAIN_VARINPS SET IVAINSETTIMANE = 3, IVAINGIORNI = 17 WHERE IVARMID = %1 AND IRICEID = 3")
          .arg(id));
  ASSERT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVAIN_VARINPS WHERE IVARMID = %1 AND IRICEID = 3").arg(id)), 1);
  f.MainDataSet()->Append();
  EXPECT_EQ(f.MainDataSet()->FieldByName(QStringLiteral("IVAPESETTINPS"))->AsInteger(), 3);
  EXPECT_EQ(f.MainDataSet()->FieldByName(QStringLiteral("IVAPEGIORNIINPS"))->AsInteger(), 17);
  f.MainDataSet()->Cancel();
  Periodo(f);
  EXPECT_EQ(Stored(id), 0); // held until "Applica"
  EXPECT_EQ(Errore([&] { f.Applica(); }), QString());
  EXPECT_EQ(Stored(id), 1);
  EXPECT_GT(Count(QStringLiteral("SELECT COUNT(*) FROM TVAIN_VARINPS WHERE IVARMID = %1").arg(id)), 0);
}

// Appointment items apply by contract kind: kind 3 only to contract kind 2, kind 4
// only to kind 1. The teacher (contract kind 1) gets the kind-4 item of her
// salary data priced, the kind-3 one stays at zero.
TEST_F(VarFondPeriodi, ItemsThatDoNotApplyToThePersonAreLeftOut) {
  const struct { int item, aiuto; } voci[] = {{10900, 3}, {10901, 4}};
  for (const auto &v : voci) {
    Exec(QStringLiteral("INSERT INTO TCOMR_RIGHECOMP (ICOMRID, ICOSID, ICOMRGRUPPO, ICOMRAIUTOID, LCOMRTRATTENUTA, "
                        "SCOMRSDESC, SCOMRLDESC, ICOMRUSERCODE, LCOMRASSOGGETTATO) VALUES (%1, 10001, 1, %2, 0, "
                        "'Nomina', 'Voce di nomina', %1, 1)")
             .arg(v.item)
             .arg(v.aiuto));
    Exec(QStringLiteral("INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE) VALUES (%1, %2, %1, "
                        "99)")
             .arg(v.item)
             .arg(kStipendio));
    Exec(QStringLiteral("INSERT INTO TASTR_ANASTIPRIGHE (IASTRID, IASTIID, ICOMRID, FASTRIMPORTO) VALUES (%1, 1100002, "
                        "%1, 100)")
             .arg(v.item));
  }
  ASSERT_EQ(Count(QStringLiteral("SELECT IDCTID FROM TACOM_COMPENSI WHERE IACOMID = %1").arg(kAcom)), 1);
  const int id = Nuova();
  const QString lordo = QStringLiteral("SELECT FVACRLORDO FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 AND ICOMRID = %2");
  EXPECT_EQ(Cur(lordo.arg(id).arg(10900)), Currency());
  EXPECT_GT(Cur(lordo.arg(id).arg(10901)), Currency());
}

TEST_F(VarFondPeriodi, WithoutTheStrikeItemNothingIsWritten) {
  const int id = Nuova();
  Exec(QStringLiteral("DELETE FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 AND ICOMRID = 10022").arg(id));
  TdmZunFondCalcola fond;
  TfrZunVape f;
  Periodi(f, id, fond);
  Periodo(f);
  EXPECT_TRUE(Errore([&] { f.Applica(); }).contains(QStringLiteral("10022")));
  EXPECT_EQ(Stored(id), 0);
}

// A strike day typed in the periods, deducted at gross (school parameter 1), on a salary of 23,400.00 a
// year in the agreement's table (1,950.00 a month): the 1st of March is a period of its own with its
// strike day, 2 to 30 March the other 29 days of the month paid as 30. The salary stays whole,
// round2(1,950.00 x 1 / 30) = 65.00 + round2(1,950.00 x 29 / 30) = 1,885.00; the strike item takes
// the day, 65.00, and the day comes off the variation's IRAP base once, through the strike absence's
// row on the salary's line: 1,950.00 - 65.00 = 1,885.00.
TEST_F(VarFondPeriodi, AStrikeDayComesOffTheIrapBaseOnce) {
  SenzaImportiDemo();
  constexpr int kCcnl = 1100900;
  Exec(QStringLiteral("INSERT INTO TCCNT_CCNLTABELLE (ICCNTID, SCCNTDESC, DSTART, DEND) VALUES (%1, 'PROVA', "
                      "'2025-01-01', NULL)")
           .arg(kCcnl));
  Exec(QStringLiteral("INSERT INTO TCCNA_CCNLCOLONNE (ICCNAID, ICCNTID, ICOMRID, ICCNAANZIANITADA, ICCNAANZIANITAA) "
                      "VALUES (%1, %1, 10001, 0, 99)")
           .arg(kCcnl));
  Exec(QStringLiteral("INSERT INTO TCCNL_CCNLIMPORTI (ICCNLID, ICCNAID, IQARID, FCCNLIMPORTO, ICOMRID, ICCNTID) SELECT "
                      "%1, %1, IQARID, 23400, 10001, %1 FROM TACOM_COMPENSI WHERE IACOMID = %2")
           .arg(kCcnl)
           .arg(kAcom));
  Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET LPACOSCIOPGIOLORDO = 1 WHERE IANFID = 56"));
  CCNLCorrente->SetTabellaScelta(kCcnl);
  struct Ripristina {
    ~Ripristina() { CCNLCorrente->SetTabellaScelta(0); }
  } ripristina;
  const int id = Nuova();
  TdmZunFondCalcola fond;
  TfrZunVape f;
  Periodi(f, id, fond);
  const QList<TzunVapeBase::Colonna> colonne = TzunVapeBase::LoadTipiAssenza();
  int colonna = 0;
  while (colonna < colonne.size() && colonne[colonna].tipo != 901)
    ++colonna;
  ASSERT_LT(colonna, colonne.size());
  TZqClientDataSet &ds = *f.MainDataSet();
  for (const auto &[dal, al, sciopero] : {std::tuple{1, 1, 1}, std::tuple{2, 30, 0}}) {
    ds.Append();
    ds.FieldByName(QStringLiteral("DVAPEDAL"))->SetAsDate(QDate(2025, 3, dal));
    ds.FieldByName(QStringLiteral("DVAPEAL"))->SetAsDate(QDate(2025, 3, al));
    if (sciopero > 0) {
      const QString nn = TzunVapeBase::Suffisso(colonna + 1);
      ds.FieldByName(QStringLiteral("ITACOID") + nn)->SetAsInteger(901);
      ds.FieldByName(QStringLiteral("IVARDGIORNIORE") + nn)->SetAsFloat(sciopero);
    }
    ds.Post();
  }
  ASSERT_EQ(Errore([&] { f.Applica(); }), QString());
  const QString lordo = QStringLiteral("SELECT FVACRLORDO FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 AND ICOMRID = %2");
  EXPECT_EQ(Cur(lordo.arg(id).arg(10001)), paveno::test::Money("1950"));
  EXPECT_EQ(Cur(lordo.arg(id).arg(10020)), paveno::test::Money("65"));

  TZqClientDataSet rows;
  {
    TZqQuery q;
    TMevSql::Load(q, QStringLiteral("QRY_VACR"), QStringLiteral("SELECT"));
    q.SetParam(QStringLiteral("IVARMID"), id);
    TMevSql::Open(q, rows);
  }
  fond.CloseDataSets();
  fond.CalcRitenuteVariazione(*TzunVarFond::LeggiVariazione(id), rows, 0, nullptr, *person);
  fond.CloseDataSets();
  const QString base = QStringLiteral("SELECT %1 FROM TVARR_VARRITENUTE WHERE IVARMID = %2 AND IRICEID = %3 AND "
                                      "ICOMRID IS NULL AND IVACRID IS NULL");
  EXPECT_EQ(Cur(base.arg(QStringLiteral("FVARRIMPONIBILEAMM")).arg(id).arg(1)), paveno::test::Money("1885"));
}

class FondInpsGuasto : public TdmZunFondCalcola {
public:
  void CalcDatiINPS(int, TZqClientDataSet &) override { throw std::runtime_error("guasto"); }
};

TEST_F(VarFondPeriodi, AFailureInApplyLeavesTheVariationAsItWas) {
  const int id = Nuova();
  const int inps = Count(QStringLiteral("SELECT COUNT(*) FROM TVAIN_VARINPS WHERE IVARMID = %1").arg(id));
  FondInpsGuasto fond;
  TfrZunVape f;
  Periodi(f, id, fond);
  Periodo(f);
  EXPECT_THROW(f.Applica(), std::runtime_error);
  EXPECT_EQ(Stored(id), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVAIN_VARINPS WHERE IVARMID = %1").arg(id)), inps);
}

} // namespace

namespace {

constexpr int kCollab = 1000028; // a collaborator of the demo school
constexpr int kCotColl = 1000950;

class VarColl : public EntryTest {
protected:
  void SetUp() override {
    EntryTest::SetUp();
    Exec(QStringLiteral("INSERT INTO TCOT_TIPOCOMP (ICOTID, ICOTUSERCODE, SCOTLDESC, SCOTSDESC, ICOSID, "
                        "ICOTFONDAMENTALE, ICOTCHIUSURA, IANFID) VALUES (%1, 950, 'Collaborazione', 'Coll.', 11000, 2, "
                        "0, 56)")
             .arg(kCotColl));
  }
  void TearDown() override {
    w.reset();
    EntryTest::TearDown();
  }
  void Apri() {
    w = std::make_unique<TfmZunVarColl>();
    w->IACOMID = kCollab;
    w->ICOTID = kCotColl;
    w->Mese = 3;
    w->Descrizione = QStringLiteral("Collaborazione");
    w->ShowDipendente();
    w->Apri();
  }
  TZqQueryCollection *V() { return w->frZunVarmColl->MainDataSet(); }
  std::unique_ptr<TfmZunVarColl> w;
};

TEST_F(VarColl, ANewVariationTakesTheRecordsIrpefType) {
  EXPECT_TRUE(zqIsClassRegistered(QStringLiteral("TfmZunVarColl")));
  {
    // "Tipo IRPEF" offers the four treatments, the year-end adjustment included.
    Apri();
    auto *rirp = w->frZunVarmColl->findChild<TZqDBLookupCombo *>(QStringLiteral("xdlRirp"));
    ASSERT_NE(rirp, nullptr);
    QList<int> offerti;
    for (int i = 0; i < rirp->count(); ++i)
      if (!rirp->itemData(i).isNull())
        offerti << rirp->itemData(i).toInt();
    EXPECT_EQ(offerti, (QList<int>{1, 2, 3, 4}));
    w.reset();
  }
  // No type on the record: the field stays empty.
  for (const auto &[type, shown] : {std::pair{"3", QVariant(3)}, {"NULL", QVariant()}}) {
    Exec(QStringLiteral("UPDATE TACOM_COMPENSI SET IACOMRIRPID = %1 WHERE IACOMID = %2")
             .arg(QString::fromLatin1(type))
             .arg(kCollab));
    Apri();
    ASSERT_EQ(V()->State(), TZqDataSetState::Insert);
    EXPECT_EQ(V()->FieldByName(QStringLiteral("IVARMRIRPID"))->IsNull(), shown.isNull()) << type;
    if (!shown.isNull()) {
      EXPECT_EQ(V()->FieldByName(QStringLiteral("IVARMRIRPID"))->AsInteger(), shown.toInt());
    }
    w.reset();
  }
}

// Off IRPEF type 1 the collaborator's income credit goes to 0.
TEST_F(VarColl, LeavingIrpefTypeOneZeroesTheCredit) {
  const int id = ++s_next;
  Exec(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, ICOSID, IVARMRIRPID, "
                      "LVARMRECUPEROINPS) VALUES (%1, %2, 56, 3, %3, 11000, 1, 0)")
           .arg(id)
           .arg(kCollab)
           .arg(kCotColl));
  Voce(id, 11069, "80");
  Apri();
  ASSERT_EQ(V()->FieldByName(QStringLiteral("IVARMID"))->AsInteger(), id);
  w->frZunVarmColl->DataSource()->Edit();
  V()->FieldByName(QStringLiteral("IVARMRIRPID"))->SetAsInteger(2);
  w->frZunVarmColl->DataSource()->Post();
  EXPECT_EQ(Count(QStringLiteral("SELECT IVARMRIRPID FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(id)), 2);
  EXPECT_EQ(
      Cur(QStringLiteral("SELECT FVACRLORDO FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 AND ICOMRID = 11069").arg(id)),
      Currency());
}

// 730 rows: created once, only the group's items of the type (not its other items), amounts
// never negative and copied into the gross paid.
void Voci730(int cot) {
  static int next = 1000960;
  auto exec = [](const QString &sql) {
    TZqQuery q;
    q.SetSQL(sql);
    q.Exec();
  };
  for (int item : {1000970, 1000971}) {
    exec(QStringLiteral("INSERT INTO TCOMR_RIGHECOMP (ICOMRID, ICOSID, ICOMRGRUPPO, ICOMRAIUTOID, "
                        "LCOMRTRATTENUTA, SCOMRSDESC, SCOMRLDESC, ICOMRUSERCODE, LCOMRASSOGGETTATO) SELECT %1, "
                        "10001, 4, 0, 0, '730', 'Rimborso 730 %1', %1, 0 FROM RDB$DATABASE WHERE NOT EXISTS "
                        "(SELECT 1 FROM TCOMR_RIGHECOMP WHERE ICOMRID = %1)")
             .arg(item));
    exec(QStringLiteral("INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE) VALUES (%1, "
                        "%2, %3, 50)")
             .arg(++next)
             .arg(cot)
             .arg(item));
  }
}

TEST_F(VarColl, The730RowsAreCreatedOnceAndOnlyForTheirGroup) {
  Voci730(kCotColl);
  Exec(QStringLiteral("INSERT INTO TCORM_TIPOCOMPRIGHE (ICORMID, ICOTID, ICOMRID, ICORMORDINE) VALUES (1000969, %1, "
                      "11011, 1)")
           .arg(kCotColl));
  const int id = ++s_next;
  Exec(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, ICOSID, IVARMRIRPID, "
                      "LVARMRECUPEROINPS) VALUES (%1, %2, 56, 3, %3, 11000, 1, 0)")
           .arg(id)
           .arg(kCollab)
           .arg(kCotColl));
  Apri();
  QTabWidget *pages = w->frZunVarmColl->PageControl();
  ASSERT_TRUE(pages->isTabVisible(pages->indexOf(w->frZunVarmColl->ts730)));
  for (int round = 0; round < 2; ++round) {
    pages->setCurrentWidget(w->frZunVarmColl->ts730);
    EXPECT_EQ(w->frZunVarmColl->frZunVacr730->MainDataSet()->RecordCount(), 2);
    pages->setCurrentIndex(0);
  }
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1").arg(id)), 2);

  pages->setCurrentWidget(w->frZunVarmColl->ts730);
  TfrZunVacrGruppo *f = w->frZunVarmColl->frZunVacr730;
  TZqClientDataSet *rows = f->MainDataSet();
  rows->First();
  const int vacr = rows->FieldByName(QStringLiteral("IVACRID"))->AsInteger();
  f->MainSource()->Edit();
  rows->FieldByName(QStringLiteral("FVACRLORDOINTERO"))->SetAsCurrency(E("-10"));
  try {
    f->MainSource()->Post();
    ADD_FAILURE() << "accepted";
  } catch (const EMevWarning &e) {
    EXPECT_EQ(e.message(), QStringLiteral("Importo negativo"));
  }
  rows->FieldByName(QStringLiteral("FVACRLORDOINTERO"))->SetAsCurrency(E("25"));
  f->MainSource()->Post();
  EXPECT_EQ(Cur(QStringLiteral("SELECT FVACRLORDO FROM TVACR_VARCOMPRIGHE WHERE IVACRID = %1").arg(vacr)), E("25"));
  EXPECT_EQ(Cur(QStringLiteral("SELECT FVACRLORDOINTERO FROM TVACR_VARCOMPRIGHE WHERE IVACRID = %1").arg(vacr)),
            E("25"));
}

} // namespace

#include "VarFondTest.moc"

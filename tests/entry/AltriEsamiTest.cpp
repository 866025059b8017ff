// "Altri esami" of a State-exam variation, opened from the accessory window:
// preliminary exams at the year's table (15.00 a subject and candidate, at
// most 840.00) and the experts' share of the month's salary by days.
#include "EntryTestSupport.h"
#include "MevCExcept.h"
#include "ZqDataSource.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "zunFAltriEsami.h"
#include "zunFVarAcc.h"
#include "zunRVacrAcc.h"
#include "zunRVarmAcc.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

using namespace entrytest;
using paveno::test::OnModal;

namespace {

constexpr int kEsami = 105;

class AltriEsami : public EntryTest {
protected:
  void TearDown() override {
    w.reset();
    EntryTest::TearDown();
  }
  // A new variation of the exam type, posted in the accessory window (its
  // State-exam dialog, which opens at once, closed).
  int Nuova() {
    bool chiuso = false;
    OnModal([&chiuso](QWidget *dlg) {
      chiuso = true;
      qobject_cast<QDialog *>(dlg)->reject();
    });
    w = std::make_unique<TfmZunVarAcc>();
    w->IACOMID = kAcom;
    w->ICOTID = kEsami;
    w->Mese = 6;
    w->Descrizione = QStringLiteral("Esami di Stato");
    w->ShowDipendente();
    w->Apri();
    w->frzunVarmAcc->DataSource()->Post();
    EXPECT_TRUE(paveno::test::WaitFor([&chiuso] { return chiuso; }));
    return w->frzunVarmAcc->MainDataSet()->FieldByName(QStringLiteral("IVARMID"))->AsInteger();
  }
  std::unique_ptr<TfmZunVarAcc> w;
};

} // namespace

// 3 subjects x 10 candidates = 450.00; 2 x 15 more would be 900.00, capped at
// 840.00. The person's yearly salary 24,000.00 and IIS 1,200.00 of the CCNL
// table in force give a month of 2,000.00 + 100.00; the IVC version of June
// 2025 adds its 0.6 % of that month, 12.60, as the year's rules pay the IVC
// (6.7 times: 84.42): 2,184.42 a month, 15 days of 30 are 1,092.21. Item 53
// takes 840.00 + 1,092.21 = 1,932.21 as gross and taxable, and the window's
// rows show it.
TEST_F(AltriEsami, PreliminariEdEsperti) {
  TZqMessageScript script;
  const int qar = Scalar(QStringLiteral("SELECT IQARID FROM TACOM_COMPENSI WHERE IACOMID = %1").arg(kAcom)).toInt();
  Exec(QStringLiteral("INSERT INTO TCCNT_CCNLTABELLE (ICCNTID, SCCNTDESC, DSTART) VALUES (1000001, 'Prova', "
                      "'2025-01-01')"));
  Exec(QStringLiteral("INSERT INTO TCCNA_CCNLCOLONNE (ICCNAID, ICCNTID, ICOMRID, ICCNAANZIANITADA, ICCNAANZIANITAA) "
                      "VALUES (1000001, 1000001, 10001, 0, 99)"));
  Exec(QStringLiteral("INSERT INTO TCCNA_CCNLCOLONNE (ICCNAID, ICCNTID, ICOMRID, ICCNAANZIANITADA, ICCNAANZIANITAA) "
                      "VALUES (1000002, 1000001, 10002, 0, 99)"));
  Exec(QStringLiteral("INSERT INTO TCCNL_CCNLIMPORTI (ICCNLID, ICCNAID, IQARID, FCCNLIMPORTO, ICOMRID, ICCNTID) "
                      "VALUES (1000001, 1000001, %1, 24000, 10001, 1000001)")
           .arg(qar));
  Exec(QStringLiteral("INSERT INTO TCCNL_CCNLIMPORTI (ICCNLID, ICCNAID, IQARID, FCCNLIMPORTO, ICOMRID, ICCNTID) "
                      "VALUES (1000002, 1000002, %1, 1200, 10002, 1000001)")
           .arg(qar));
  const int varm = Nuova();
  ASSERT_GT(varm, 0);
  QStringList preliminari;
  OnModal([&](QWidget *dlg) {
    auto *d = qobject_cast<TfmZunAltriEsami *>(dlg);
    ASSERT_NE(d, nullptr);
    for (auto [materie, candidati] : {std::pair{"3", "10"}, std::pair{"2", "15"}}) {
      d->edMaterie->setText(QString::fromLatin1(materie));
      d->edCandidati->setText(QString::fromLatin1(candidati));
      d->buAggiungi->click();
      preliminari << d->edPreliminari->text();
    }
    d->edGiorni->setText(QStringLiteral("15"));
    emit d->edGiorni->textEdited(QStringLiteral("15"));
    EXPECT_EQ(TfmZunAltriEsami::LeggiImporto(d->edEsperti->text()), Currency::parse(QStringLiteral("1092.21")));
    d->OkButton()->click();
  });
  w->frzunVarmAcc->acAltriEsami->trigger();
  ASSERT_EQ(preliminari.size(), 2);
  EXPECT_EQ(TfmZunAltriEsami::LeggiImporto(preliminari[0]), Currency::parse(QStringLiteral("450")));
  EXPECT_EQ(TfmZunAltriEsami::LeggiImporto(preliminari[1]), Currency::parse(QStringLiteral("840")));
  const QString voce =
      QStringLiteral("SELECT %1 FROM TVACR_VARCOMPRIGHE WHERE ICOMRID = 53 AND IVARMID = ") + QString::number(varm);
  EXPECT_EQ(Cur(voce.arg(QStringLiteral("FVACRLORDO"))), Currency::parse(QStringLiteral("1932.21")));
  EXPECT_EQ(Cur(voce.arg(QStringLiteral("FVACRIMPONIBILE"))), Currency::parse(QStringLiteral("1932.21")));
  EXPECT_EQ(Count(QStringLiteral("SELECT LVARMPREPARATA FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(varm)), 1);
  TZqQueryCollection *righe = w->frzunVacrAcc->MainDataSet();
  ASSERT_TRUE(righe->Locate(QStringLiteral("ICOMRID"), 53));
  EXPECT_EQ(righe->FieldByName(QStringLiteral("FVACRLORDO"))->AsCurrency(), Currency::parse(QStringLiteral("1932.21")));
}

// Without its row of item 53 the variation cannot take the other exams: the
// dialog does not open and nothing is written.
TEST_F(AltriEsami, SenzaVoceAltriCompensi) {
  TZqMessageScript script;
  const int varm = Nuova();
  const int risposte = paveno::test::ModalAnswered();
  Exec(QStringLiteral("DELETE FROM TVACR_VARCOMPRIGHE WHERE ICOMRID = 53 AND IVARMID = %1").arg(varm));
  try {
    w->ApriAiuto(w->frzunVarmAcc->acAltriEsami);
    ADD_FAILURE();
  } catch (const EMevWarning &e) {
    EXPECT_EQ(e.message(),
              QStringLiteral("La voce \"Altri compensi\" non esiste.\r\nCancellare la variazione e ricrearla."));
  }
  EXPECT_EQ(paveno::test::ModalAnswered(), risposte);
  EXPECT_TRUE(
      Scalar(QStringLiteral("SELECT LVARMPREPARATA FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(varm)).toInt() != 1);
}

// The ex-ENPALS particulars of a variation shown and corrected by hand, and
// "Lordo da spesa" on the seeded 2025 rates of a tenured teacher.
#include "EntryTestSupport.h"
#include "MevCExcept.h"
#include "ZqDBCtrls.h"
#include "ZqDataSource.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "zunFVarAcc.h"
#include "zunFVarrEnpals.h"
#include "zunRVacrAcc.h"
#include "zunRVarrEnpals.h"

#include <QPushButton>
#include <memory>

namespace enpals_spesa_test {

using namespace entrytest;
using paveno::test::OnModal;

namespace {

Currency E(const char *text) {
  return Currency::parse(QString::fromLatin1(text));
}

class Enpals : public EntryTest {
protected:
  void Riga(int id, const QString &varm, const QString &regs, int manuale = 0) {
    Exec(QStringLiteral("INSERT INTO TENPV_VARENPALS (IENPVID, IVARMID, IREGSID, FENPVIMPONIBILEBASE, "
                        "FENPVCONTRIBUTODIP, FENPVCONTRIBUTOAMM, LENPVMODIFICAMANUALE) VALUES (%1, %2, %3, 100, 9.19, "
                        "23.81, %4)")
             .arg(id)
             .arg(varm, regs)
             .arg(manuale));
  }
  Currency Dip(int id) {
    return Cur(QStringLiteral("SELECT FENPVCONTRIBUTODIP FROM TENPV_VARENPALS WHERE IENPVID = %1").arg(id));
  }
};

TEST_F(Enpals, ACorrectionIsSavedWithItsManualMark) {
  const int varm = Variazione(1000029, kFis, 3, "100.00");
  Riga(3500000, QString::number(varm), QStringLiteral("NULL"));
  OnModal([](QWidget *w) {
    auto *f = w->findChild<TfrZunVarrEnpals *>();
    f->MainDataSet()->FieldByName(QStringLiteral("FENPVCONTRIBUTODIP"))->SetAsCurrency(E("10.00"));
    qobject_cast<TfmZunVarrEnpals *>(w)->buOk->click();
  });
  EXPECT_TRUE(TfmZunVarrEnpals::ApriEnpals(varm, 0, true));
  EXPECT_EQ(Dip(3500000), E("10.00"));
  EXPECT_EQ(Count(QStringLiteral("SELECT LENPVMODIFICAMANUALE FROM TENPV_VARENPALS WHERE IENPVID = 3500000")), 1);
  // Not editable: "OK" drops any change and answers false.
  OnModal([](QWidget *w) { qobject_cast<TfmZunVarrEnpals *>(w)->buOk->click(); });
  EXPECT_FALSE(TfmZunVarrEnpals::ApriEnpals(varm, 0, false));
  EXPECT_EQ(Dip(3500000), E("10.00"));
  // Already manual: "Annulla" still answers saved.
  OnModal([](QWidget *w) { qobject_cast<TfmZunVarrEnpals *>(w)->buAnnulla->click(); });
  EXPECT_TRUE(TfmZunVarrEnpals::ApriEnpals(varm, 0, true));
}

TEST_F(Enpals, FoundByVariationOrRegistrationOrNotAtAll) {
  Exec(QStringLiteral("INSERT INTO TREGS_REGISTROSTIP (IREGSID, IDWGID, IACOMID, IANFID, IMESID, ICOTID, IREGSGRUPPO) "
                      "VALUES (3900001, 1000000, 1000029, 56, 2, %1, 1)")
           .arg(kFis));
  Riga(3500001, QStringLiteral("NULL"), QStringLiteral("3900001"));
  OnModal([](QWidget *w) { qobject_cast<TfmZunVarrEnpals *>(w)->buOk->click(); });
  EXPECT_FALSE(TfmZunVarrEnpals::ApriEnpals(0, 3900001, true)); // a registration without variation
  try {
    TfmZunVarrEnpals::ApriEnpals(Variazione(1000029, kFis, 4, "10.00"), 0, false);
    ADD_FAILURE() << "opened without a row";
  } catch (const EMevCalcola &e) {
    EXPECT_EQ(e.message(), QStringLiteral("Nessun dato particolare Ex Enpals trovato"));
  }
}

TEST_F(Enpals, GrossFromCostOnTheRatesOfATenuredTeacher) {
  // FIS of a tenured teacher: the employer charges of the seeded 2025 rates and
  // grid are the State pension's 24.20 % and IRAP's 8.50 % (both employer
  // charges, accounting kind 6), each on the whole pay: 32.70 %, so a cost of
  // 1,327.00 is a gross of 1,000.00.
  const int varm = Variazione(kAcom, kFis, 3, "10.00");
  Exec(QStringLiteral("UPDATE TVARM_VARIAZIONI SET IVPROID = 1000200, ISCNTID = 1000200 WHERE IVARMID = %1").arg(varm));
  TfmZunVarAcc w;
  w.IACOMID = kAcom;
  w.ICOTID = kFis;
  w.Mese = 3;
  w.Apri();
  w.frzunVacrAcc->ChiediSpesa = [](QString &text) {
    text = QStringLiteral("1.327,00");
    return true;
  };
  TZqMessageScript script;
  script.Answer(IDYES);
  w.frzunVacrAcc->LordoDaSpesa();
  EXPECT_EQ(script.Asked(),
            QStringList{QStringLiteral("Alla spesa di 1327.00 corrisponde un lordo dipendente di "
                                       "1000.00. Si vuole inserirlo come importo nella voce corrente ?")});
  TZqQueryCollection *voci = w.frzunVacrAcc->MainDataSet();
  EXPECT_EQ(voci->FieldByName(QStringLiteral("FVACRLORDO"))->AsCurrency(), E("1000.00"));
  EXPECT_EQ(voci->FieldByName(QStringLiteral("FVACRIMPONIBILE"))->AsCurrency(), E("1000.00"));
  w.frzunVacrAcc->DataSource()->Cancel();
}

TEST_F(Enpals, GrossFromCostOnTheVariationsOwnLinesCorrectedByHand) {
  // The same teacher's FIS, but its lines were corrected by hand and the
  // calculation keeps them: State pension 24.20 % on 100 % and IRAP 8.50 %
  // on only 50 % of the pay. Employer share 24.20 + 8.50 x 50 / 100 = 28.45 %,
  // so a cost of 1,284.50 is a gross of 1,284.50 / 1.2845 = 1,000.00, not the
  // 1,284.50 / 1.3270 = 967.97 of the type's own grid.
  const int varm = Variazione(kAcom, kFis, 3, "10.00");
  Exec(QStringLiteral("UPDATE TVARM_VARIAZIONI SET IVPROID = 1000200, ISCNTID = 1000200, LVARMMODMANUALE = 1 "
                      "WHERE IVARMID = %1")
           .arg(varm));
  const struct {
    int id, rice;
    const char *aliquota, *perc;
  } linee[] = {{3600000, 2, "24.20", "100"}, {3600001, 1, "8.50", "50"}};
  for (const auto &l : linee)
    Exec(QStringLiteral("INSERT INTO TVARR_VARRITENUTE (IVARRID, IVARMID, IRICEID, FVARRALIQUOTAAMM, FVARRPERCIMPAMM, "
                        "LVARRMODMANUALE) VALUES (%1, %2, %3, %4, %5, 1)")
             .arg(l.id)
             .arg(varm)
             .arg(l.rice)
             .arg(QString::fromLatin1(l.aliquota), QString::fromLatin1(l.perc)));
  TfmZunVarAcc w;
  w.IACOMID = kAcom;
  w.ICOTID = kFis;
  w.Mese = 3;
  w.Apri();
  w.frzunVacrAcc->ChiediSpesa = [](QString &text) {
    text = QStringLiteral("1284,50");
    return true;
  };
  TZqMessageScript script;
  script.Answer(IDYES);
  w.frzunVacrAcc->LordoDaSpesa();
  EXPECT_EQ(script.Asked(),
            QStringList{QStringLiteral("Alla spesa di 1284.50 corrisponde un lordo dipendente di "
                                       "1000.00. Si vuole inserirlo come importo nella voce corrente ?")});
  EXPECT_EQ(w.frzunVacrAcc->MainDataSet()->FieldByName(QStringLiteral("FVACRLORDO"))->AsCurrency(), E("1000.00"));
  w.frzunVacrAcc->DataSource()->Cancel();
  // Nothing was written: the lines are as they were.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVARR_VARRITENUTE WHERE IVARMID = %1").arg(varm)), 2);
}

} // namespace

} // namespace enpals_spesa_test

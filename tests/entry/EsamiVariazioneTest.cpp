// "Esami di Stato" of an accessory variation, opened by the accessory window
// when a variation of the exam type is posted: the rows of two commissions,
// the totals of the year's table written as the variation's items.
#include "EntryTestSupport.h"
#include "MevCExcept.h"
#include "ZqDataSource.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "zunFVaes.h"
#include "zunFVarAcc.h"
#include "zunRVacrAcc.h"
#include "zunRVaesDes.h"
#include "zunRVarmAcc.h"

#include <QPushButton>

namespace esami_variazione_test {

using namespace entrytest;
using paveno::test::OnModal;

namespace {

constexpr int kEsami = 105;

Currency E(const char *text) {
  return Currency::parse(QString::fromLatin1(text));
}

class EsamiVariazione : public EntryTest {
protected:
  void TearDown() override {
    w.reset();
    EntryTest::TearDown();
  }
  void Apri(int mese = 6) {
    w = std::make_unique<TfmZunVarAcc>();
    w->IACOMID = kAcom;
    w->ICOTID = kEsami;
    w->Mese = mese;
    w->Descrizione = QStringLiteral("Esami di Stato");
    w->ShowDipendente();
    w->Apri();
  }
  // An exam row typed in the dialog's grid for a commission of the year.
  static void Riga(TfrZunVaesDes *f, int commissione, int durata, int durataTot) {
    TZqQueryCollection *ds = f->MainDataSet();
    f->SetBusy(true); // the commission is given here, not searched
    ds->Append();
    f->SetBusy(false);
    auto set = [ds](const char *field, const QVariant &v) { ds->FieldByName(QString::fromLatin1(field))->SetValue(v); };
    set("ICMMID", commissione);
    set("LVAESPRESIDENTE", 0);
    set("PCS_COD", 2);
    set("LVAESSOSPRES", 0);
    set("IVAESCLASSI", 1);
    set("IVAESDURATA", durata);
    set("IVAESDURATATOT", durataTot);
    set("IVAESTIPOTRASFERTA", f->Totali.tipoTrasferta);
    f->MainSource()->Post();
  }
  Currency Voce(int varm, int item, const char *field = "FVACRLORDO") {
    return Cur(QStringLiteral("SELECT %1 FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %2 AND ICOMRID = %3")
                   .arg(QString::fromLatin1(field))
                   .arg(varm)
                   .arg(item));
  }
  std::unique_ptr<TfmZunVarAcc> w;
};

} // namespace

// An internal commissioner in two commissions of the 2025 table (399.00 the
// first class, 399.00 each further one): the first for all its 21 days,
// 399.00; the second for 10 of 20 days, 399.00 x 10 / 20 = 199.50; item 57
// takes 598.50. Travel band 2 (31-60 minutes), 568.00, the whole of it as the
// longest share served is whole; its taxable part is what exceeds 46.48 a day
// for the 21 days, none. The other items stay 0.
// Confirmed, the variation is prepared with the totals its calculation gives
// BERTOLINI (tenured, IRPEF at her highest rate 35 %): gross 598.50 + 568.00 =
// 1,166.50; on the taxable 598.50 pension 8.80 % = 52.668 -> 52.67 and Fondo
// credito 0.35 % = 2.09475 -> 2.09; IRPEF 35 % of 598.50 - 54.76 = 543.74 =
// 190.309 -> 190.31; net 1,166.50 - 52.67 - 2.09 - 190.31 = 921.43.
TEST_F(EsamiVariazione, DueCommissioniConTrasferta) {
  TZqMessageScript script;
  Exec(QStringLiteral("INSERT INTO TCMM_COMMISSIONI (ICMMID, SCMMNUMERO, SCMMDENOM, DSTART, DEND) "
                      "VALUES (1000501, 'IV', 'Liceo', '2024-09-01', '2025-08-31')"));
  Exec(QStringLiteral("INSERT INTO TCMM_COMMISSIONI (ICMMID, SCMMNUMERO, SCMMDENOM, DSTART, DEND) "
                      "VALUES (1000502, 'V', 'Liceo', '2024-09-01', '2025-08-31')"));
  bool aperto = false;
  OnModal([&](QWidget *dlg) {
    auto *d = qobject_cast<TfmzunVaes *>(dlg);
    ASSERT_NE(d, nullptr);
    aperto = true;
    TfrZunVaesDes *f = d->frZunVaesDes;
    Riga(f, 1000501, 21, 21);
    Riga(f, 1000502, 10, 20);
    f->ScegliTrasferta(2);
    EXPECT_EQ(f->Totali.funzioneI, E("598.50"));
    EXPECT_EQ(f->Totali.trasferta, E("568.00"));
    d->OkButton()->click();
  });
  Apri();
  w->frzunVarmAcc->DataSource()->Post();
  ASSERT_TRUE(paveno::test::WaitFor([&] { return aperto; }));
  const int varm = w->frzunVarmAcc->MainDataSet()->FieldByName(QStringLiteral("IVARMID"))->AsInteger();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVAES_VARESAMI WHERE IVARMID = %1").arg(varm)), 2);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVAES_VARESAMI WHERE IVARMID = %1 AND IVAESTIPOTRASFERTA = 2")
                      .arg(varm)),
            2);
  const struct {
    int item;
    const char *lordo, *imponibile;
  } voci[] = {{48, "0", "0"}, {57, "598.50", "598.50"}, {58, "0", "0"}, {59, "0", "0"}, {50, "0", "0"},
              {60, "0", "0"}, {61, "568.00", "0"},      {62, "0", "0"}, {63, "0", "0"}};
  for (const auto &v : voci) {
    EXPECT_EQ(Voce(varm, v.item), E(v.lordo)) << v.item;
    EXPECT_EQ(Voce(varm, v.item, "FVACRIMPONIBILE"), E(v.imponibile)) << v.item;
  }
  EXPECT_EQ(Count(QStringLiteral("SELECT LVARMPREPARATA FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(varm)), 1);
  EXPECT_EQ(Cur(QStringLiteral("SELECT FVARMTOTALELORDO FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(varm)),
            E("1166.50"));
  EXPECT_EQ(Cur(QStringLiteral("SELECT FVARMTOTALENETTO FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(varm)),
            E("921.43"));
  EXPECT_EQ(Cur(QStringLiteral("SELECT FVARRRITDIP FROM TVARR_VARRITENUTE WHERE IVARMID = %1 AND IRICEID = 11 AND "
                               "IREGSID IS NULL")
                    .arg(varm)),
            E("190.31"));
  TZqQueryCollection *righe = w->frzunVacrAcc->MainDataSet();
  ASSERT_TRUE(righe->Locate(QStringLiteral("ICOMRID"), 57));
  EXPECT_EQ(righe->FieldByName(QStringLiteral("FVACRLORDO"))->AsCurrency(), E("598.50"));
}

// A row written and then the dialog cancelled: the row stays, and the
// accessory window shows the item amounts it wrote. A variation whose item
// row is gone refuses the row, naming the item, and writes nothing.
TEST_F(EsamiVariazione, AnnullaDopoRigaEVoceMancante) {
  TZqMessageScript script;
  Exec(QStringLiteral("INSERT INTO TCMM_COMMISSIONI (ICMMID, SCMMNUMERO, SCMMDENOM, DSTART, DEND) "
                      "VALUES (1000501, 'IV', 'Liceo', '2024-09-01', '2025-08-31')"));
  bool aperto = false;
  OnModal([&](QWidget *dlg) {
    auto *d = qobject_cast<TfmzunVaes *>(dlg);
    ASSERT_NE(d, nullptr);
    aperto = true;
    Riga(d->frZunVaesDes, 1000501, 21, 21);
    d->CancelButton()->click();
  });
  Apri();
  w->frzunVarmAcc->DataSource()->Post();
  ASSERT_TRUE(paveno::test::WaitFor([&] { return aperto; }));
  const int varm = w->frzunVarmAcc->MainDataSet()->FieldByName(QStringLiteral("IVARMID"))->AsInteger();
  EXPECT_EQ(Voce(varm, 57), E("399.00"));
  TZqQueryCollection *righe = w->frzunVacrAcc->MainDataSet();
  ASSERT_TRUE(righe->Locate(QStringLiteral("ICOMRID"), 57));
  EXPECT_EQ(righe->FieldByName(QStringLiteral("FVACRLORDO"))->AsCurrency(), E("399.00"));

  Exec(QStringLiteral("DELETE FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 AND ICOMRID = 58").arg(varm));
  bool rifiutata = false;
  OnModal([&](QWidget *dlg) {
    auto *d = qobject_cast<TfmzunVaes *>(dlg);
    ASSERT_NE(d, nullptr);
    try {
      Riga(d->frZunVaesDes, 1000501, 5, 10);
    } catch (const EZqException &e) {
      rifiutata = e.message().contains(QStringLiteral("La voce \"Comm. esterno\""));
      EXPECT_TRUE(rifiutata) << e.message().toStdString();
    }
    d->frZunVaesDes->MainDataSet()->Cancel();
    d->CancelButton()->click();
  });
  w->frzunVarmAcc->Action(QStringLiteral("acAiuto"))->trigger();
  EXPECT_TRUE(rifiutata);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVAES_VARESAMI WHERE IVARMID = %1").arg(varm)), 1);
}

// The teacher's next exam variation: the dialog asks whether to take the
// commissions he sits on this school year, and on Yes each becomes a row,
// written with its items at once.
TEST_F(EsamiVariazione, LaVariazioneSuccessivaRiprendeLeCommissioniDelDocente) {
  TZqMessageScript script;
  Exec(QStringLiteral("INSERT INTO TCMM_COMMISSIONI (ICMMID, SCMMNUMERO, SCMMDENOM, DSTART, DEND) "
                      "VALUES (1000501, 'IV', 'Liceo', '2024-09-01', '2025-08-31')"));
  int aperti = 0;
  OnModal([&](QWidget *dlg) {
    auto *d = qobject_cast<TfmzunVaes *>(dlg);
    ASSERT_NE(d, nullptr);
    ++aperti;
    Riga(d->frZunVaesDes, 1000501, 10, 21);
    d->OkButton()->click();
  });
  Apri(6);
  w->frzunVarmAcc->DataSource()->Post();
  ASSERT_TRUE(paveno::test::WaitFor([&] { return aperti == 1; }));
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(u'|').toStdString();

  script.Answer(IDYES);
  QVariant commissione;
  int righe = 0;
  OnModal([&](QWidget *dlg) {
    auto *d = qobject_cast<TfmzunVaes *>(dlg);
    ASSERT_NE(d, nullptr);
    ++aperti;
    TZqQueryCollection *ds = d->frZunVaesDes->MainDataSet();
    righe = ds->RecordCount();
    commissione = ds->FieldByName(QStringLiteral("ICMMID"))->Value();
    d->OkButton()->click();
  });
  Apri(7);
  w->frzunVarmAcc->DataSource()->Post();
  ASSERT_TRUE(paveno::test::WaitFor([&] { return aperti == 2; }));
  EXPECT_EQ(script.Asked(), QStringList{QStringLiteral(
                                "Si vogliono impostare in automatico le commissioni cui partecipa il docente ?")});
  EXPECT_EQ(righe, 1);
  EXPECT_EQ(commissione.toInt(), 1000501);
  const int varm = w->frzunVarmAcc->MainDataSet()->FieldByName(QStringLiteral("IVARMID"))->AsInteger();
  // Taken whole (21 of 21 days) until the office types the days served.
  EXPECT_EQ(Voce(varm, 57), E("399.00"));
}

} // namespace esami_variazione_test

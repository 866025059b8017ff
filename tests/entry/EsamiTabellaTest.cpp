// "Compensi per esami di stato": the commissions of the school year and the
// year's exam table, as the office fills them.
#include "MevCExcept.h"
#include "ZqAttItem.h"
#include "ZqDBCtrls.h"
#include "ZqDataSource.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "ZunTest.h"
#include "zunFETabCompensi.h"
#include "zunFIstituti.h"
#include "zunRAmkCommni.h"
#include "zunRETabCompensi.h"

#include <QComboBox>
#include <QLabel>
#include <QTabWidget>

using paveno::test::OnModal;

namespace {

class EsamiTabella : public ZunStartedTest {
protected:
  TfmZunETabCompensi *Apri() {
    Item(QStringLiteral("xafCoes"))->Choose();
    auto *form = qobject_cast<TZqAttForm *>(Item(QStringLiteral("xafCoes")));
    w = form ? qobject_cast<TfmZunETabCompensi *>(form->FindOpenForm()) : nullptr;
    return w;
  }
  void Scrivi(const char *field, const char *text) {
    TZqDBEdit *e = w->frZunAmkCommni->Edit(QString::fromLatin1(field));
    ASSERT_NE(e, nullptr) << field;
    e->TypeText(QString::fromUtf8(text));
    emit e->editingFinished();
  }
  void Commissione(const char *numero, const char *inizio, const char *fine) {
    w->frZunAmkCommni->MainDataSet()->Append();
    Scrivi("SCMMNUMERO", numero);
    Scrivi("SCMMDENOM", "Liceo");
    Scrivi("SCMMCODMECC", "mipc01000a");
    Scrivi("DCMMINIZIOPAG", inizio);
    Scrivi("DCMMFINEPAG", fine);
  }
  QString Durata() const { return w->frZunAmkCommni->laDurata->text(); }
  TfmZunETabCompensi *w = nullptr;
};

} // namespace

// Days of the works as typed: both ends count, a one-day commission works
// one day, an end before the start shows nothing. A new commission takes the
// school year and the only institute without a question; numbers and codes
// go in upper case; changes and deletions go by the commission's key.
TEST_F(EsamiTabella, CommissioniDellAnnoScolastico) {
  TZqMessageScript script;
  Exec(QStringLiteral("INSERT INTO TCMM_COMMISSIONI (ICMMID, SCMMNUMERO, DSTART, DEND) "
                      "VALUES (1000500, 'I', '2023-09-01', '2024-08-31')"));
  ASSERT_NE(Apri(), nullptr);
  // The demo school's commission of 2024/2025 is listed, the other school year's is not.
  EXPECT_EQ(w->frZunAmkCommni->MainDataSet()->RecordCount(), 1);
  const struct {
    const char *inizio, *fine, *testo;
  } casi[] = {{"15/06/2025", "05/07/2025", "Giorni: 21"},
              {"20/06/2025", "20/06/2025", "Giorni: 1"},
              {"05/07/2025", "15/06/2025", ""}};
  for (const auto &c : casi) {
    Commissione("iv", c.inizio, c.fine);
    EXPECT_EQ(Durata(), QString::fromLatin1(c.testo)) << c.inizio << " " << c.fine;
    w->frZunAmkCommni->MainDataSet()->Cancel();
  }
  Commissione("iv", "15/06/2025", "05/07/2025");
  w->frZunAmkCommni->MainSource()->Post();
  EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
  const QString riga = QStringLiteral("SELECT %1 FROM TCMM_COMMISSIONI WHERE SCMMNUMERO = 'IV'");
  EXPECT_GE(Scalar(riga.arg(QStringLiteral("ICMMID"))).toInt(), 1000000);
  EXPECT_EQ(Scalar(riga.arg(QStringLiteral("DSTART"))).toDate(), QDate(2024, 9, 1));
  EXPECT_EQ(Scalar(riga.arg(QStringLiteral("DEND"))).toDate(), QDate(2025, 8, 31));
  EXPECT_EQ(Scalar(riga.arg(QStringLiteral("IDWGID"))).toInt(), 1000000);
  EXPECT_EQ(Scalar(riga.arg(QStringLiteral("SCMMCODMECC"))).toString(), QStringLiteral("MIPC01000A"));
  TZqQueryCollection *ds = w->frZunAmkCommni->MainDataSet();
  ds->Edit();
  ds->FieldByName(QStringLiteral("SCMMDENOM"))->SetAsString(QStringLiteral("Liceo classico"));
  w->frZunAmkCommni->MainSource()->Post();
  EXPECT_EQ(Scalar(riga.arg(QStringLiteral("SCMMDENOM"))).toString(), QStringLiteral("Liceo classico"));
  script.Answer(IDYES);
  w->frZunAmkCommni->DeleteMain();
  // The other school year's and the demo school's stay.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TCMM_COMMISSIONI")).toInt(), 2);
}

// A commission ending before it starts is refused when saved, in one message
// that names both dates; nothing is written, the end date has the focus; a
// one-day commission is saved.
TEST_F(EsamiTabella, UnaCommissioneCheFiniscePrimaDiIniziareERifiutata) {
  TZqMessageScript script;
  ASSERT_NE(Apri(), nullptr);
  w->show();
  Commissione("vii", "05/07/2025", "15/06/2025");
  EXPECT_THROW(w->frZunAmkCommni->MainSource()->Post(), EMevWarning);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TCMM_COMMISSIONI WHERE SCMMNUMERO = 'VII'")).toInt(), 0);
  try {
    w->frZunAmkCommni->MainSource()->Post();
  } catch (const EMevWarning &e) {
    EXPECT_EQ(e.message(),
              QStringLiteral("\"Fine lavori\" (15/06/2025) è precedente a \"Inizio lavori\" (05/07/2025): correggere "
                             "le date."));
  }
  EXPECT_EQ(w->focusWidget(), w->frZunAmkCommni->Edit(QStringLiteral("DCMMFINEPAG")));
  Scrivi("DCMMFINEPAG", "05/07/2025");
  w->frZunAmkCommni->MainSource()->Post();
  EXPECT_EQ(Scalar(QStringLiteral("SELECT DCMMFINEPAG FROM TCMM_COMMISSIONI WHERE SCMMNUMERO = 'VII'")).toDate(),
            QDate(2025, 7, 5));
}

// With two institutes each new commission asks which one, preselecting the
// last choice.
TEST_F(EsamiTabella, PiuIstitutiChiedonoLIstituto) {
  TZqMessageScript script;
  Exec(QStringLiteral("INSERT INTO TDOW_DATAOWNER (IDOWID, SDOWSDESC) VALUES (1000900, 'Succursale')"));
  Exec(QStringLiteral("INSERT INTO TDWG_DATAOWNERGRP (IDWGID, IDOWID, DSTART) VALUES (1000900, 1000900, "
                      "'2019-09-01')"));
  ASSERT_NE(Apri(), nullptr);
  QStringList preselezionati;
  auto scegli = [&](const char *istituto) {
    return [&, istituto](QWidget *dlg) {
      auto *d = qobject_cast<TfmZunIstituti *>(dlg);
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->windowTitle(), QStringLiteral("Scelta istituto a cui appartiene la commissione"));
      preselezionati << d->cbIstituti->currentText();
      d->cbIstituti->setCurrentIndex(d->cbIstituti->findText(QString::fromLatin1(istituto)));
      d->accept();
    };
  };
  OnModal(scegli("Succursale"));
  Commissione("v", "15/06/2025", "05/07/2025");
  w->frZunAmkCommni->MainSource()->Post();
  OnModal(scegli("Succursale"));
  Commissione("vi", "15/06/2025", "05/07/2025");
  w->frZunAmkCommni->MainSource()->Post();
  ASSERT_EQ(preselezionati.size(), 2);
  EXPECT_EQ(preselezionati[1], QStringLiteral("Succursale"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TCMM_COMMISSIONI WHERE IDWGID = 1000900")).toInt(), 2);
}

// The page of the table shows the current year's row, seeded from the decree
// of 24 May 2007, and takes what is typed.
TEST_F(EsamiTabella, TabellaDellAnno) {
  TZqMessageScript script;
  ASSERT_NE(Apri(), nullptr);
  w->pcPagine->setCurrentWidget(w->frzunETabCompensi);
  TZqQueryCollection *ds = w->frzunETabCompensi->MainDataSet();
  ASSERT_EQ(ds->RecordCount(), 1);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("IANFID"))->AsInteger(), 56);
  EXPECT_EQ(ds->FieldByName(QStringLiteral("FCOESPRESIDENTE"))->AsCurrency(), Currency::parse(QStringLiteral("1249")));
  EXPECT_EQ(ds->FieldByName(QStringLiteral("FCOESPREMAX"))->AsCurrency(), Currency::parse(QStringLiteral("840")));
  TZqDBEdit *durata = w->frzunETabCompensi->Edit(QStringLiteral("LCOESDURATA"));
  ds->Edit();
  durata->TypeText(QStringLiteral("25"));
  emit durata->editingFinished();
  w->frzunETabCompensi->MainSource()->Post();
  EXPECT_EQ(Scalar(QStringLiteral("SELECT LCOESDURATA FROM TCOES_COMPESAMI WHERE IANFID = 56")).toInt(), 25);
}

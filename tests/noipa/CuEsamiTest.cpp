// The State-exam dialog of the accessory rows: its exam rows belong to a
// link group, and each written row rebuilds the group's accessory rows, the
// taxable part in the person's sub-compensation, the exempt part in 24.
#include "AnteprimaPdf.h"
#include "MevCExcept.h"
#include "ZqDataSet.h"
#include "ZqDataSource.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqPaths.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqSearch.h"
#include "ZunTest.h"
#include "ZunUUtil.h"
#include "mevUUtil.h"
#include "zunCRpt.h"
#include "zunFVaesCU.h"
#include "zunMCURpt.h"
#include "zunMCu.h"
#include "zunRCURighe.h"
#include "zunRVaesCU.h"

#include "ZqDBGrid.h"
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace cu_esami_test {

namespace {

class CuEsami : public AppDemoYearTest {
protected:
  void SetUp() override {
    AppDemoYearTest::SetUp();
    previous = zqSetMessageHandler([this](const TZqMessageRequest &r) {
      messages << r.text;
      return risposte.isEmpty() ? answer : risposte.takeFirst();
    });
    m = std::make_unique<TdmZunCu>();
  }
  void TearDown() override {
    m.reset();
    zqSetMessageHandler(std::move(previous));
    AppDemoYearTest::TearDown();
  }
  // The year's exam table: internal commissioner 300.00 for the first class,
  // 100.00 each further class up to 4; band 3 travel 100.00, its part above
  // the daily exempt quota (46.48 seeded) taxable; commissions of 2 days.
  void Tabella() {
    // In place of the year's seeded table.
    Exec(QStringLiteral("DELETE FROM TCOES_COMPESAMI WHERE IANFID = 56"));
    Exec(QStringLiteral("INSERT INTO TCOES_COMPESAMI (ICOESID, IANFID, FCOESCOMM_CLS1, FCOESCOMM_CLSA, "
                        "ICOESCOMM_MAXCLS, FCOESTRASFERTA3, LCOESESENZIONE3, LCOESDURATA) "
                        "VALUES (1000100, 56, 300, 100, 4, 100, 1, 2)"));
  }
  // The group's accessory rows as "item:sub-compensation:gross", in order.
  QStringList Righe(int gruppo) {
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT VACR.ICOMRID, CURI.ICUTSID, VACR.FVACRLORDO FROM TCURI_RIGHECU CURI "
                            "JOIN TVACR_VARCOMPRIGHE VACR ON VACR.IVACRID = CURI.IVACRID WHERE CURI.ICUCOID = %1 "
                            "ORDER BY VACR.ICOMRID, CURI.ICUTSID")
                 .arg(gruppo));
    q.Exec();
    QStringList out;
    while (q.Next())
      out << QStringLiteral("%1:%2:%3")
                 .arg(q.Value(0).toInt())
                 .arg(q.Value(1).toInt())
                 .arg(Currency::fromVariant(q.Value(2)).toString(2));
    return out;
  }
  QString Ids(int gruppo) {
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT LIST(ICURIID) FROM TCURI_RIGHECU WHERE ICUCOID = %1").arg(gruppo));
    q.Exec();
    return q.Next() ? q.Value(0).toString() : QString();
  }
  int Count(const QString &sql) { return Scalar(sql).toInt(); }
  // Answers the next search of commissions: the numbers it offers into
  // `offerte`, then the commission of number `numero` chosen, or none (Cancel)
  // when `numero` is empty.
  static void ScegliCommissione(QStringList &offerte, const QString &numero = QString()) {
    paveno::test::OnModal([&offerte, numero](QWidget *w) {
      auto *search = qobject_cast<TfmZqSearch *>(w);
      ASSERT_NE(search, nullptr);
      TZqClientDataSet *rows = search->Rows();
      for (rows->First(); !rows->Eof(); rows->Next())
        offerte << rows->Fields(1)->AsString();
      const int riga = numero.isEmpty() ? -1 : int(offerte.indexOf(numero));
      if (riga < 0) {
        search->CancelButton()->click();
        return;
      }
      search->SelectRow(riga);
      search->OkButton()->click();
    });
  }
  // Opens the dialog of the group as the rows editor does, running `script`
  // on the frame while it is shown.
  bool Apri(int gruppo, std::function<void(TfrZunVaesCU &)> script) {
    bool mostrato = false;
    TfrzunCURighe::ApriEsami(gruppo, 1000000, [&](TfmZunVaesCU &dlg) {
      EXPECT_TRUE(dlg.CancelButton()->isHidden());
      EXPECT_EQ(dlg.OkButton()->text(), QStringLiteral("Chiudi"));
      dlg.Mostra = [&](TfmZunVaesBase &) {
        mostrato = true;
        script(*dlg.frZunVaesCU);
        return int(QDialog::Accepted);
      };
    });
    return mostrato;
  }
  // A row added by hand without a commission: the search of the school
  // year's commissions (the demo's of July among them) is left with Cancel.
  static void RigaAMano(TZqQueryCollection &rows) {
    QStringList offerte;
    ScegliCommissione(offerte);
    rows.Append();
    paveno::test::ForgetModalAnswers();
  }
  std::unique_ptr<TdmZunCu> m;
  TZqMessageHandler previous;
  QStringList messages;
  int answer = IDYES;
  QList<int> risposte; // answered in turn before `answer`
};

TEST_F(CuEsami, ExamRowsBecomeTheGroupsAccessoryRows) {
  Tabella();
  int gruppo = 0;
  ASSERT_TRUE(Apri(0, [&](TfrZunVaesCU &fr) {
    EXPECT_EQ(fr.SottoCompenso(), int(CUTS_ESAMI_STATO_SCUOLA));
    fr.Totali.tipoTrasferta = 3;
    // A row added by hand offers the school year's commissions (the demo's of
    // July among them): none is chosen, the row is typed whole.
    QStringList offerte;
    ScegliCommissione(offerte);
    fr.MainDataSet()->Append(); // an internal commissioner, one class, 2 days of 2
    EXPECT_EQ(offerte, QStringList{QStringLiteral("II")});
    EXPECT_EQ(fr.MainDataSet()->FieldByName(QStringLiteral("IVAESCLASSI"))->AsInteger(), 1);
    fr.MainDataSet()->FieldByName(QStringLiteral("IVAESDURATATOT"))->SetAsInteger(2);
    fr.MainDataSet()->FieldByName(QStringLiteral("IVAESDURATA"))->SetAsInteger(2);
    fr.MainSource()->Post();
    gruppo = fr.Gruppo();
  }));
  ASSERT_GT(gruppo, 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVAES_VARESAMI WHERE ICUCOID = %1 AND IVAESTIPOTRASFERTA = 3 "
                                 "AND IVARMID IS NULL")
                      .arg(gruppo)),
            1);
  // 300.00 of function; travel 100.00 of which 100.00 - 2 x 46.48 = 7.04 taxable.
  EXPECT_EQ(Righe(gruppo),
            (QStringList{QStringLiteral("57:7:300.00"), QStringLiteral("62:7:7.04"), QStringLiteral("62:24:92.96")}));
  const QString primi = Ids(gruppo);

  // Reopened and changed: two classes give 400.00; the old rows are gone.
  ASSERT_TRUE(Apri(gruppo, [&](TfrZunVaesCU &fr) {
    ASSERT_EQ(fr.MainDataSet()->RecordCount(), 1);
    EXPECT_EQ(fr.Totali.tipoTrasferta, 3);
    fr.MainDataSet()->Edit();
    fr.MainDataSet()->FieldByName(QStringLiteral("IVAESCLASSI"))->SetAsInteger(2);
    fr.MainSource()->Post();
  }));
  EXPECT_EQ(Righe(gruppo),
            (QStringList{QStringLiteral("57:7:400.00"), QStringLiteral("62:7:7.04"), QStringLiteral("62:24:92.96")}));
  for (const QString &id : primi.split(QLatin1Char(',')))
    EXPECT_FALSE(Ids(gruppo).split(QLatin1Char(',')).contains(id)) << id.toStdString();

  // Once a row is exported the group is not rebuilt and the exam row stays.
  Exec(QStringLiteral("UPDATE TCURI_RIGHECU SET ICURISTATUS = 1 WHERE ICUCOID = %1 AND ICUTSID = 24").arg(gruppo));
  QString rifiuto;
  Apri(gruppo, [&](TfrZunVaesCU &fr) {
    fr.MainDataSet()->Edit();
    fr.MainDataSet()->FieldByName(QStringLiteral("IVAESCLASSI"))->SetAsInteger(3);
    try {
      fr.MainSource()->Post();
    } catch (const EMevWarning &e) {
      rifiuto = e.message();
    }
    fr.MainDataSet()->Cancel();
  });
  EXPECT_EQ(rifiuto, QStringLiteral("Impossibile aggiornare automaticamente i dati. Alcuni voci sono già state "
                                    "esportare/inviate."));
  EXPECT_EQ(Count(QStringLiteral("SELECT IVAESCLASSI FROM TVAES_VARESAMI WHERE ICUCOID = %1").arg(gruppo)), 2);
  // The grid names the role.
  Apri(gruppo, [&](TfrZunVaesCU &fr) {
    const int col = fr.Grid()->ColumnOfField(QStringLiteral("PCS_COD"));
    ASSERT_GE(col, 0);
    const QModelIndex index = fr.Grid()->model()->index(0, col);
    auto *d = fr.Grid()->itemDelegateForColumn(col);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(static_cast<QStyledItemDelegate *>(d)->displayText(index.data(Qt::EditRole), QLocale()),
              QStringLiteral("Commissario Interno"));
  });
  EXPECT_EQ(Righe(gruppo).size(), 3);
}

TEST_F(CuEsami, RowsChecksAndTheGroupsDeletion) {
  Tabella();
  int gruppo = 0;
  QStringList rifiuti;
  Apri(0, [&](TfrZunVaesCU &fr) {
    TZqQueryCollection *rows = fr.MainDataSet();
    auto f = [&](const char *n) { return rows->FieldByName(QString::fromLatin1(n)); };
    auto prova = [&](std::function<void()> set) {
      RigaAMano(*rows);
      f("IVAESDURATATOT")->SetAsInteger(2);
      f("IVAESDURATA")->SetAsInteger(2);
      set();
      try {
        fr.MainSource()->Post();
      } catch (const EMevWarning &e) {
        rifiuti << e.message();
        rows->Cancel();
      }
    };
    prova([&] {
      f("IVAESCLASSI")->SetAsInteger(2);
      f("IVAESTOTALECAND")->SetAsInteger(20);
    });
    prova([&] { f("IVAESDURATATOT")->SetAsInteger(0); });
    prova([&] {
      f("LVAESPRESIDENTE")->SetAsInteger(1);
      f("PCS_COD")->SetAsInteger(1);
      f("LVAESSOSPRES")->SetAsInteger(2);
    });
    // A president of 2 classes: the role sets the classes.
    RigaAMano(*rows);
    f("IVAESDURATATOT")->SetAsInteger(2);
    f("IVAESDURATA")->SetAsInteger(2);
    f("PCS_COD")->SetAsInteger(VAES_PRESIDENTE);
    EXPECT_EQ(f("LVAESPRESIDENTE")->AsInteger(), 1);
    EXPECT_EQ(f("IVAESCLASSI")->AsInteger(), 2);
    fr.MainSource()->Post();
    gruppo = fr.Gruppo();
  });
  EXPECT_EQ(
      rifiuti,
      (QStringList{QStringLiteral("Le classi articolate per commissari interni devono essere inserite una per riga."),
                   QStringLiteral("La durata totale della commissione è obbligatoria (\"su giorni\")."),
                   QStringLiteral("Solo il commissiario interno può essere di sostegno")}));
  ASSERT_GT(gruppo, 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVAES_VARESAMI WHERE ICUCOID = %1").arg(gruppo)), 1);
  // The whole group deleted from the rows editor takes its exam rows along.
  m->DeleteCollegamento(gruppo);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVAES_VARESAMI WHERE ICUCOID = %1").arg(gruppo)), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCURI_RIGHECU WHERE ICUCOID = %1").arg(gruppo)), 0);
}

TEST_F(CuEsami, WithoutTheYearsTableTheDialogDoesNotOpen) {
  Exec(QStringLiteral("DELETE FROM TCOES_COMPESAMI WHERE IANFID = 56"));
  EXPECT_FALSE(Apri(0, [](TfrZunVaesCU &) {}));
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0], QStringLiteral("Impostare la durata della sessione di esame."));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCUCO_COLLEGACU")), 0);
}

TEST_F(CuEsami, ExamRowsOfTheVariationsAreOfferedToANewGroup) {
  Tabella();
  Exec(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID) "
                      "VALUES (1000900, 1000000, 56, 6, 105)"));
  Exec(QStringLiteral("INSERT INTO TVAES_VARESAMI (IVAESID, IVARMID, LVAESPRESIDENTE, LVAESSOSPRES, IVAESCLASSI, "
                      "IVAESDURATA, IVAESDURATATOT, IVAESTIPOTRASFERTA, IVAESTIPOCOMM) "
                      "VALUES (1000900, 1000900, 0, 0, 1, 1, 2, 1, 0)"));
  struct Case {
    int answer;
    int rows;
  } cases[] = {{IDNO, 0}, {IDYES, 1}};
  for (const Case &c : cases) {
    answer = c.answer;
    messages.clear();
    int righe = -1, gruppo = 0;
    Apri(0, [&](TfrZunVaesCU &fr) {
      righe = fr.MainDataSet()->RecordCount();
      gruppo = fr.Gruppo();
    });
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("Si vogliono acquisire i dati degli esami caricati in variazione ?"));
    EXPECT_EQ(righe, c.rows);
    if (c.rows > 0) // one day of two: 150.00
      EXPECT_EQ(Righe(gruppo), QStringList{QStringLiteral("57:7:150.00")});
  }
}

// Travel on several sites: the split given in its dialog becomes the bands'
// rows and survives later writes; a cancelled split keeps the type it had.
TEST_F(CuEsami, TravelOnSeveralSitesKeepsItsSplit) {
  Tabella();
  Exec(QStringLiteral("UPDATE TCOES_COMPESAMI SET FCOESTRASFERTA2 = 70 WHERE ICOESID = 1000100"));
  int gruppo = 0;
  Apri(0, [&](TfrZunVaesCU &fr) {
    RigaAMano(*fr.MainDataSet());
    fr.MainDataSet()->FieldByName(QStringLiteral("IVAESDURATATOT"))->SetAsInteger(10);
    fr.MainDataSet()->FieldByName(QStringLiteral("IVAESDURATA"))->SetAsInteger(10);
    fr.MainSource()->Post();
    int giorniVisti = 0;
    fr.PiuSediDialog = [&](const TZunTabellaEsami &t, TZunTotaliEsami &tot, int giorni) {
      giorniVisti = giorni;
      const int bande[5] = {0, 0, 4, 6, 0};
      TZunCalcEsami::CalcTrasfertePiuSedi(t, giorni, bande, tot);
      return true;
    };
    fr.ScegliTrasferta(VAES_PIU_SEDI);
    EXPECT_EQ(giorniVisti, 10);
    gruppo = fr.Gruppo();
  });
  // 4 of 10 days in band 2: 28.00 (no exemption); 6 in band 3: 60.00, of
  // which 60.00 - 6 x 46.48 is below 0: nothing taxable.
  const QStringList attese{QStringLiteral("57:7:300.00"), QStringLiteral("61:24:28.00"), QStringLiteral("62:24:60.00")};
  EXPECT_EQ(Righe(gruppo), attese);
  EXPECT_EQ(Count(QStringLiteral("SELECT MAX(IVAESTIPOTRASFERTA) FROM TVAES_VARESAMI WHERE ICUCOID = %1").arg(gruppo)),
            5);
  // Reopened, a row written again keeps the split; a cancelled split leaves it too.
  Apri(gruppo, [&](TfrZunVaesCU &fr) {
    EXPECT_EQ(fr.Totali.tipoTrasferta, int(VAES_PIU_SEDI));
    fr.MainDataSet()->Edit();
    fr.MainDataSet()->FieldByName(QStringLiteral("IVAESCLASSI"))->SetAsInteger(1);
    fr.MainSource()->Post();
    fr.PiuSediDialog = [](const TZunTabellaEsami &, TZunTotaliEsami &, int) { return false; };
    fr.ScegliTrasferta(VAES_PIU_SEDI);
    EXPECT_EQ(fr.cbTrasferta->currentData().toInt(), int(VAES_PIU_SEDI));
    fr.MainDataSet()->Cancel();
  });
  EXPECT_EQ(Righe(gruppo), attese);
}

// A row added by hand takes the commission chosen among those of the school
// year, with its working days, and is written at once.
TEST_F(CuEsami, ARowAddedByHandTakesTheChosenCommission) {
  Tabella();
  const QDate inizio = AnnoScolasticoCorrente->DataInizio().date(), fine = AnnoScolasticoCorrente->DataFine().date();
  Exec(QStringLiteral("INSERT INTO TCMM_COMMISSIONI (ICMMID, SCMMDENOM, SCMMNUMERO, SCMMCODMECC, DCMMINIZIOPAG, "
                      "DCMMFINEPAG, DSTART, DEND) VALUES (1000100, 'Liceo', 'IV', 'RMPS000001', '2025-06-18', "
                      "'2025-06-30', '%1', '%2')")
           .arg(inizio.toString(Qt::ISODate), fine.toString(Qt::ISODate)));
  Exec(QStringLiteral("INSERT INTO TCMM_COMMISSIONI (ICMMID, SCMMDENOM, SCMMNUMERO, DSTART, DEND) "
                      "VALUES (1000101, 'Altro anno', 'I', '2020-09-01', '2021-08-31')"));
  QStringList viste;
  int gruppo = 0;
  Apri(0, [&](TfrZunVaesCU &fr) {
    ScegliCommissione(viste, QStringLiteral("IV"));
    fr.MainDataSet()->Append();
    QCoreApplication::processEvents();
    EXPECT_EQ(fr.MainDataSet()->State(), TZqDataSetState::Browse);
    gruppo = fr.Gruppo();
  });
  // Only this school year's: the demo's commission of July and this one.
  EXPECT_EQ(viste, (QStringList{QStringLiteral("II"), QStringLiteral("IV")}));
  // 18 to 30 June: 13 days, all served; one class at 300.00.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVAES_VARESAMI WHERE ICUCOID = %1 AND ICMMID = 1000100 AND "
                                 "IVAESDURATATOT = 13 AND IVAESDURATA = 13")
                      .arg(gruppo)),
            1);
  EXPECT_EQ(Righe(gruppo), QStringList{QStringLiteral("57:7:300.00")});
}

// Nothing taken from the variations: the teacher's commissions of the school
// year are offered next, each as an exam row of the group.
TEST_F(CuEsami, TheTeachersCommissionsAreOfferedWhenNothingIsTaken) {
  Tabella();
  const QDate inizio = AnnoScolasticoCorrente->DataInizio().date(), fine = AnnoScolasticoCorrente->DataFine().date();
  Exec(QStringLiteral("INSERT INTO TCMM_COMMISSIONI (ICMMID, SCMMDENOM, SCMMNUMERO, SCMMCODMECC, DSTART, DEND) "
                      "VALUES (1000100, 'Liceo', 'IV', 'RMPS000001', '%1', '%2')")
           .arg(inizio.toString(Qt::ISODate), fine.toString(Qt::ISODate)));
  Exec(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID) "
                      "VALUES (1000900, 1000000, 56, 6, 105)"));
  Exec(QStringLiteral("INSERT INTO TVAES_VARESAMI (IVAESID, IVARMID, ICMMID, LVAESPRESIDENTE, LVAESSOSPRES, "
                      "IVAESCLASSI, IVAESDURATA, IVAESDURATATOT, IVAESTIPOTRASFERTA, IVAESTIPOCOMM) "
                      "VALUES (1000900, 1000900, 1000100, 0, 0, 1, 1, 2, 1, 0)"));
  const struct { int seconda, righe; } casi[] = {{IDNO, 0}, {IDYES, 1}};
  for (const auto &c : casi) {
    messages.clear();
    risposte = {IDNO, c.seconda};
    int righe = -1, gruppo = 0;
    QVariant commissione;
    Apri(0, [&](TfrZunVaesCU &fr) {
      righe = fr.MainDataSet()->RecordCount();
      commissione = fr.MainDataSet()->FieldByName(QStringLiteral("ICMMID"))->Value();
      gruppo = fr.Gruppo();
    });
    EXPECT_EQ(
        messages,
        (QStringList{QStringLiteral("Si vogliono acquisire i dati degli esami caricati in variazione ?"),
                     QStringLiteral("Si vogliono impostare in automatico le commissioni cui partecipa il docente ?")}));
    ASSERT_EQ(righe, c.righe);
    if (c.righe == 0)
      continue;
    EXPECT_EQ(commissione.toInt(), 1000100);
    // The commission's two days, both served: one class at 300.00.
    EXPECT_EQ(Righe(gruppo), QStringList{QStringLiteral("57:7:300.00")});
  }
}

// A commission paid only through NoiPA, its exam rows kept in a link group of
// the teacher's accessory rows and in no variation, is one of his commissions
// of the school year: his next group is offered it, once, from the latest
// group that has it (the earlier groups are copies, not further classes).
TEST_F(CuEsami, ACommissionPaidThroughNoiPAIsOfferedToTheNextGroup) {
  Tabella();
  const QDate inizio = AnnoScolasticoCorrente->DataInizio().date(), fine = AnnoScolasticoCorrente->DataFine().date();
  Exec(QStringLiteral("INSERT INTO TCMM_COMMISSIONI (ICMMID, SCMMDENOM, SCMMNUMERO, SCMMCODMECC, DCMMINIZIOPAG, "
                      "DCMMFINEPAG, DSTART, DEND) VALUES (1000100, 'Liceo', 'IV', 'RMPS000001', '2025-06-18', "
                      "'2025-06-30', '%1', '%2')")
           .arg(inizio.toString(Qt::ISODate), fine.toString(Qt::ISODate)));
  // The first group: a row added by hand on the commission chosen.
  int primo = 0;
  QStringList offerte;
  Apri(0, [&](TfrZunVaesCU &fr) {
    ScegliCommissione(offerte, QStringLiteral("IV"));
    fr.MainDataSet()->Append();
    QCoreApplication::processEvents();
    primo = fr.Gruppo();
  });
  ASSERT_GT(primo, 0);
  ASSERT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TVAES_VARESAMI WHERE ICUCOID = %1 AND IVARMID IS NULL "
                                 "AND ICMMID = 1000100")
                      .arg(primo)),
            1);
  // Twice: the second time two groups hold the commission, and it still
  // comes once.
  for (int volta = 0; volta < 2; ++volta) {
    messages.clear();
    answer = IDYES;
    int righe = -1, gruppo = 0;
    QVariant commissione, giorni;
    Apri(0, [&](TfrZunVaesCU &fr) {
      righe = fr.MainDataSet()->RecordCount();
      commissione = fr.MainDataSet()->FieldByName(QStringLiteral("ICMMID"))->Value();
      giorni = fr.MainDataSet()->FieldByName(QStringLiteral("IVAESDURATATOT"))->Value();
      gruppo = fr.Gruppo();
    });
    EXPECT_EQ(messages, QStringList{QStringLiteral(
                            "Si vogliono impostare in automatico le commissioni cui partecipa il docente ?")})
        << volta;
    ASSERT_EQ(righe, 1) << volta;
    EXPECT_EQ(commissione.toInt(), 1000100);
    EXPECT_EQ(giorni.toInt(), 13);
    EXPECT_NE(gruppo, primo);
    // One class at 300.00, as in the first group.
    EXPECT_EQ(Righe(gruppo), QStringList{QStringLiteral("57:7:300.00")}) << volta;
  }
}

} // namespace

// The exam costs of the year read the accessory rows the dialog wrote: a
// president travelling in the second distance class gets a taxable and an
// exempt travel row; both amounts count, the president once.
TEST_F(CuEsami, TheExamCostsCountAPresidentOnceOverBothTravelRows) {
  Exec(QStringLiteral("DELETE FROM TCOES_COMPESAMI WHERE IANFID = 56"));
  // President 1,000.00 for two classes (a president has two); band 2 travel 150.00, its part above
  // the daily exempt quota taxable; commissions of 2 days.
  Exec(QStringLiteral("INSERT INTO TCOES_COMPESAMI (ICOESID, IANFID, FCOESPRESIDENTE, ICOESPRESNUMCLS, FCOESCOMM_CLS1, "
                      "FCOESCOMM_CLSA, ICOESCOMM_MAXCLS, FCOESTRASFERTA2, LCOESESENZIONE2, LCOESDURATA) "
                      "VALUES (1000100, 56, 1000, 2, 300, 100, 4, 150, 1, 2)"));
  int gruppo = 0;
  ASSERT_TRUE(Apri(0, [&](TfrZunVaesCU &fr) {
    fr.Totali.tipoTrasferta = 2;
    RigaAMano(*fr.MainDataSet());
    fr.MainDataSet()->FieldByName(QStringLiteral("PCS_COD"))->SetAsInteger(1); // "Presidente"
    fr.MainDataSet()->FieldByName(QStringLiteral("IVAESDURATATOT"))->SetAsInteger(2);
    fr.MainDataSet()->FieldByName(QStringLiteral("IVAESDURATA"))->SetAsInteger(2);
    fr.MainSource()->Post();
    gruppo = fr.Gruppo();
  }));
  ASSERT_GT(gruppo, 0);
  // 150.00 - 2 x 46.48 = 57.04 taxable, 92.96 exempt: two rows of class "_60".
  ASSERT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TCURI_RIGHECU CURI JOIN TVACR_VARCOMPRIGHE VACR "
                                 "ON VACR.IVACRID = CURI.IVACRID WHERE CURI.ICUCOID = %1 AND VACR.ICOMRID = 61")
                      .arg(gruppo)),
            2);

  TZqClientDataSet ordinarie, paritarie;
  TOneriEsame::CreaRecord(ordinarie);
  TOneriEsame::CalcTrasferteCompensi(56, 0, ordinarie);
  TOneriEsame::CreaRecord(paritarie);
  TOneriEsame::CalcTrasferteCompensi(56, 1, paritarie);
  const auto intero = [&](const char *f) { return ordinarie.FieldByName(QString::fromLatin1(f))->AsInteger(); };
  const auto importo = [&](const char *f) {
    return ordinarie.FieldByName(QString::fromLatin1(f))->AsCurrency().toString(2);
  };
  EXPECT_EQ(intero("NUM_PRESIDENTI_60"), 1);
  EXPECT_EQ(importo("TRASF_PRESIDENTI_60"), QStringLiteral("150.00"));
  EXPECT_EQ(intero("NUM_COMMISSARI_INT_60"), 0);
  EXPECT_EQ(intero("NUM_PRESIDENTI_30"), 0);
  EXPECT_EQ(importo("TRASF_COMMISSARI_INT_60"), QStringLiteral("0.00"));
  EXPECT_EQ(importo("COMP_PRESIDENTI"), QStringLiteral("1000.00"));
  // Travel plus function pay.
  EXPECT_EQ(importo("TOTALE"), QStringLiteral("1150.00"));
  // Nothing of a joint commission.
  EXPECT_EQ(paritarie.FieldByName(QStringLiteral("NUM_PRESIDENTI_60"))->AsInteger(), 0);
  EXPECT_EQ(paritarie.FieldByName(QStringLiteral("TOTALE"))->AsCurrency().toString(2), QStringLiteral("0.00"));

  // The report of the tree prints the same figures.
  TdmZqRptFR rpt;
  TdmZunCURpt stampe;
  rpt.AddReportModule(&stampe);
  QFile layout(QStringLiteral(PAVENO_SOURCE_DIR "/etc/zun/report/11066.xml"));
  ASSERT_TRUE(layout.open(QIODevice::ReadOnly));
  TZqRptDefinition d;
  d.id = kRptOneriEsame;
  d.version = 1;
  d.layout = layout.readAll();
  rpt.WriteDefinition(d, false);
  CreateReportBridge(&rpt);
  AnteprimaInPdf anteprima(zqRootPath(QStringLiteral("usr/oneri.pdf")));
  anteprima.Installa();
  rpt.PreviewReportFromZqDB(kRptOneriEsame, 0);
  anteprima.Ripristina();
  ASSERT_EQ(anteprima.previews, 1) << messages.join(QStringLiteral(" | ")).toStdString();
  const QStringList righe = anteprima.Righe();
  const auto riga = [&righe](const char *parte, int n = 0) {
    return AnteprimaInPdf::Riga(righe, QString::fromUtf8(parte), n);
  };
  EXPECT_EQ(riga("Presidenti da 31 a 60 km"), QStringLiteral("Presidenti da 31 a 60 km 1 150,00"));
  EXPECT_EQ(riga("Compensi presidenti"), QStringLiteral("Compensi presidenti 1.000,00"));
  EXPECT_EQ(riga("Totale"), QStringLiteral("Totale 1.150,00"));
  EXPECT_EQ(riga("Totale", 1), QStringLiteral("Totale 0,00")); // the joint commissions
}

} // namespace cu_esami_test

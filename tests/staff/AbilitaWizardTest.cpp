// "Abilitazioni": a person entered in the registry becomes staff with the next
// staff code, a staff row and a payroll record of the year; the candidates of
// state 1; a failure or a stop in the middle leaves nothing and no "Operazione
// terminata"; an access right the user's profile lacks closes the window.
#include "AppTest.h"
#include "JuvfAbilitazioni.h"
#include "MevCExcept.h"
#include "ZqConnProfiles.h"
#include "ZqDmConnection.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "ZqWait.h"
#include "ZunMAbilitazioni.h"
#include "ZunUUtil.h"
#include "zunUProgramma.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTreeWidget>

namespace abilita_wizard_test {

namespace {

// Asks to stop once the first subject is done.
class StopDopoIlPrimo : public TZqWait {
protected:
  void Refresh() override {
    if (m_position == 1)
      RequestStop();
  }
};

class AbilitaWizardTest : public AppDemoYearTest {
protected:
  void SetUp() override {
    AppDemoYearTest::SetUp();
    m_dm = std::make_unique<TdmZunAbilitazioni>();
    // One person entered in the registry as staff (its link takes the next
    // staff code there), one only among the pupils.
    Exec(QStringLiteral("INSERT INTO TCAG_ANACATEG (ICAGID, SCAGSDESCZELMO) VALUES (1, 'Alunni')"));
    Exec(QStringLiteral("INSERT INTO TANA_ANAGRAFICHE (IANAID, SANACOGNOME, SANANOME) VALUES (3300000, 'ZETA', "
                        "'PRIMO')"));
    Exec(QStringLiteral("INSERT INTO TANA_ANAGRAFICHE (IANAID, SANACOGNOME, SANANOME) VALUES (3300001, 'ZETA', "
                        "'SECONDO')"));
    TZqQuery link;
    TZunUtil::LoadSql(QStringLiteral("QRY_ANA"), link, 1, QStringLiteral("INSERT"));
    link.SetParam(QStringLiteral("IANACAGID"), 3300010);
    link.SetParam(QStringLiteral("IANAID"), 3300000);
    link.SetParam(QStringLiteral("ICAGID"), 3);
    link.Exec();
    Exec(QStringLiteral("INSERT INTO TANACAG (IANACAGID, IANAID, ICAGID, DSTART) VALUES (3300011, 3300001, 1, "
                        "'2024-09-01')"));
  }
  void TearDown() override {
    TfmJuvAbilita::CheckRight() = nullptr;
    TzunProgramma::Connessione->Connection()->UserRights = kZqAllRights;
    zqSetWait(nullptr);
    m_dm.reset();
    AppDemoYearTest::TearDown();
  }
  // The wizard on state 1 for every subject, the two new people chosen.
  void Prepara(TfmJuvAbilita &w) {
    w.SetOnAbilita([](int anaPer, int stab, int anf) { dmZunAbilitazioni->EnableDipendente(anaPer, stab, anf); });
    w.SetScelta(1);
    w.SetStato(1);
    w.Lista()->Load(w.CandidatiSql());
    QTreeWidget *left = w.Lista()->Sinistra();
    for (int i = 0; i < left->topLevelItemCount(); ++i) {
      QTreeWidgetItem *it = left->topLevelItem(i);
      it->setSelected(it->data(0, Qt::UserRole).toInt() >= 3300000);
    }
    w.Lista()->Sposta(true, false);
    ASSERT_EQ(w.Lista()->Scelti(), (QList<int>{3300000, 3300001}));
  }
  static int Count(const QString &sql) { return Scalar(sql).toInt(); }
  std::unique_ptr<TdmZunAbilitazioni> m_dm;
};

TEST_F(AbilitaWizardTest, NewPeopleBecomeStaffWithACodeAndARecord) {
  TfmJuvAbilita w;
  Prepara(w);
  // Without a state of the year the candidates read "Non in servizio".
  w.Lista()->Sposta(false, true);
  QTreeWidget *left = w.Lista()->Sinistra();
  bool found = false;
  for (int i = 0; i < left->topLevelItemCount(); ++i)
    if (left->topLevelItem(i)->data(0, Qt::UserRole).toInt() == 3300000) {
      found = true;
      EXPECT_EQ(left->topLevelItem(i)->text(1), QStringLiteral("Non in servizio"));
    }
  EXPECT_TRUE(found);
  // The demo people in service are not candidates for state 1.
  for (int i = 0; i < left->topLevelItemCount(); ++i)
    EXPECT_NE(left->topLevelItem(i)->data(0, Qt::UserRole).toInt(), 1000000);
  Prepara(w);
  TZqMessageScript script;
  script.Answer(IDOK);
  w.ApplyStato();
  EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Operazione terminata")});
  // The staff codes follow the demo's 31.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT SANACAGCODE FROM TANACAG WHERE IANAID = 3300000 AND ICAGID = 3")).toString(),
            QStringLiteral("0000000032"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT SANACAGCODE FROM TANACAG WHERE IANAID = 3300001 AND ICAGID = 3")).toString(),
            QStringLiteral("0000000033"));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TACOM_COMPENSI ACOM JOIN TANAPER_PERSONALE P ON P.IANAPERID = "
                                 "ACOM.IANAPERID WHERE P.IANAID IN (3300000, 3300001) AND ACOM.IANFID = 56 AND "
                                 "ACOM.ISTABID = 1 AND P.IDWGID = 1000000")),
            2);
  // Applied again, the state is set on the existing records and nothing doubles.
  script.Answer(IDOK);
  w.ApplyStato();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TACOM_COMPENSI ACOM JOIN TANAPER_PERSONALE P ON P.IANAPERID = "
                                 "ACOM.IANAPERID WHERE P.IANAID IN (3300000, 3300001)")),
            2);
}

// "Personale Istituto Corrente", the choice the window opens on, finds the
// staff just entered in the registry (not the pupils); once applied, the
// chosen person reads the state given.
TEST_F(AbilitaWizardTest, TheCurrentSchoolsChoiceFindsANewPersonAndShowsItEnabled) {
  TfmJuvAbilita w;
  w.SetOnAbilita([](int anaPer, int stab, int anf) { dmZunAbilitazioni->EnableDipendente(anaPer, stab, anf); });
  ASSERT_EQ(w.Scelta(), 3);
  w.SetStato(1);
  w.Lista()->Load(w.CandidatiSql());
  QTreeWidget *left = w.Lista()->Sinistra();
  QList<int> ids;
  for (int i = 0; i < left->topLevelItemCount(); ++i) {
    ids << left->topLevelItem(i)->data(0, Qt::UserRole).toInt();
    left->topLevelItem(i)->setSelected(ids.last() == 3300000);
  }
  EXPECT_EQ(ids, QList<int>{3300000});
  w.Lista()->Sposta(true, false);
  TZqMessageScript script;
  script.Answer(IDOK);
  w.ApplyStato();
  EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Operazione terminata")});
  ASSERT_EQ(w.Lista()->Destra()->topLevelItemCount(), 1);
  EXPECT_EQ(w.Lista()->Destra()->topLevelItem(0)->text(1), QStringLiteral("In servizio"));
}

// A subject whose only staff link was deleted (it is among the candidates of
// "Tutte le anagrafiche" through another link) gets a new staff link, its own
// staff row and a record on that row; the deleted link stays as it was.
TEST_F(AbilitaWizardTest, ASubjectWhoseStaffLinkWasDeletedGetsANewOne) {
  Exec(QStringLiteral("INSERT INTO TANACAG (IANACAGID, IANAID, ICAGID, SANACAGCODE, DSTART, DDELETE) VALUES (3300012, "
                      "3300001, 3, '0000000007', '2020-09-01', '2023-08-31')"));
  Exec(QStringLiteral("INSERT INTO TANAPER_PERSONALE (IANAPERID, IANACAGID, IDWGID, IANAID) VALUES (3300020, 3300012, "
                      "1000000, 3300001)"));
  TfmJuvAbilita w;
  Prepara(w);
  TZqMessageScript script;
  script.Answer(IDOK);
  w.ApplyStato();
  EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Operazione terminata")});
  EXPECT_EQ(Scalar(QStringLiteral("SELECT SANACAGCODE FROM TANACAG WHERE IANAID = 3300001 AND ICAGID = 3 AND DDELETE "
                                  "IS NULL"))
                .toString(),
            QStringLiteral("0000000033"));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TACOM_COMPENSI ACOM JOIN TANAPER_PERSONALE P ON P.IANAPERID = "
                                 "ACOM.IANAPERID JOIN TANACAG L ON L.IANACAGID = P.IANACAGID WHERE L.IANAID = 3300001 "
                                 "AND L.ICAGID = 3 AND L.DDELETE IS NULL AND ACOM.IANFID = 56 AND ACOM.ISTABID = 1")),
            1);
  // No staff row without its link, no record without its staff row.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TANAPER_PERSONALE P WHERE NOT EXISTS (SELECT 1 FROM TANACAG L "
                                 "WHERE L.IANACAGID = P.IANACAGID)")),
            0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TACOM_COMPENSI ACOM WHERE NOT EXISTS (SELECT 1 FROM "
                                 "TANAPER_PERSONALE P WHERE P.IANAPERID = ACOM.IANAPERID)")),
            0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TACOM_COMPENSI WHERE IANAPERID = 3300020")), 0);
}

TEST_F(AbilitaWizardTest, AFailureOrAStopLeavesNothing) {
  TfmJuvAbilita w;
  Prepara(w);
  int calls = 0;
  w.SetOnAbilita([&calls](int anaPer, int stab, int anf) {
    if (++calls == 2)
      throw EMevWarning(QStringLiteral("errore provocato"));
    dmZunAbilitazioni->EnableDipendente(anaPer, stab, anf);
  });
  TZqMessageScript script;
  EXPECT_THROW(w.ApplyStato(), EMevWarning);
  EXPECT_TRUE(script.Asked().isEmpty()); // never "Operazione terminata"
  auto nothing = [] {
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TANACAG WHERE IANAID = 3300001 AND ICAGID = 3")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TANAPER_PERSONALE WHERE IANAID IN (3300000, 3300001)")), 0);
  };
  nothing();

  // The stop button raises the user's stop, as in the program.
  mevInstallUserAbort();
  StopDopoIlPrimo stop;
  zqSetWait(&stop);
  Prepara(w);
  EXPECT_THROW(w.ApplyStato(), EMevUserAbort);
  EXPECT_TRUE(script.Asked().isEmpty());
  nothing();
}

TEST_F(AbilitaWizardTest, TheRightComesFromTheUserOfTheConnection) {
  // Right 960 is the bits 0x3C0: all of them are needed.
  struct Case {
    int rights;
    bool granted;
  } cases[] = {{kZqAllRights, true}, {0x3C0, true}, {0x7C0, true}, {0x1C0, false}, {0x2C0, false}, {0, false}};
  for (const Case &c : cases) {
    TzunProgramma::Connessione->Connection()->UserRights = c.rights;
    EXPECT_EQ(TfmJuvAbilita::HasRight(TfmJuvAbilita::DirittoAccesso), c.granted) << c.rights;
  }
  // The default profile of the login, the embedded database, has every right.
  EXPECT_EQ(TZqConnProfile().rights, kZqAllRights);
  {
    TzunProgramma::Connessione->Connection()->UserRights = kZqAllRights;
    TfmJuvAbilita w;
    TZqMessageScript script;
    w.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(script.Asked().isEmpty());
  }
  // A profile without it: the window says so and closes.
  TzunProgramma::Connessione->Connection()->UserRights = 0x1C0;
  TfmJuvAbilita w;
  TZqMessageScript script;
  script.Answer(IDOK);
  w.show();
  EXPECT_TRUE(paveno::test::WaitFor([&w] { return !w.isVisible(); }));
  EXPECT_EQ(script.Asked(), QStringList{QStringLiteral("Accesso non consentito")});
}

} // namespace

namespace {

TEST_F(AbilitaWizardTest, PagesAndButtonsFollowTheChoices) {
  TfmJuvAbilita w;
  w.show();
  // Staff of the current institute is preselected.
  EXPECT_EQ(w.Scelta(), 3);
  EXPECT_TRUE(w.NextButton()->isEnabled());
  EXPECT_FALSE(w.OkButton()->isEnabled());
  // Every subject of the registry is only listed: no question on the way, the
  // confirmation comes with "OK" on the chosen ones.
  w.SetScelta(1);
  {
    TZqMessageScript script;
    EXPECT_TRUE(w.Next());
    EXPECT_TRUE(script.Asked().isEmpty()) << script.Asked().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(w.Prior());
  }
  w.SetScelta(2);
  EXPECT_TRUE(w.Next());
  EXPECT_FALSE(w.NextButton()->isEnabled()); // no state chosen yet
  w.SetStato(1);
  EXPECT_TRUE(w.NextButton()->isEnabled());
  EXPECT_TRUE(w.Next());
  // The staff candidates of state 1: the registry's new staff member, not the pupil.
  QList<int> ids;
  for (int i = 0; i < w.Lista()->Sinistra()->topLevelItemCount(); ++i)
    ids << w.Lista()->Sinistra()->topLevelItem(i)->data(0, Qt::UserRole).toInt();
  EXPECT_TRUE(ids.contains(3300000));
  EXPECT_FALSE(ids.contains(3300001));
  EXPECT_FALSE(w.OkButton()->isEnabled());
  w.Lista()->Sposta(true, true);
  EXPECT_TRUE(w.OkButton()->isEnabled());
  // Declining the confirmation does nothing and the wizard stays.
  TZqMessageScript script;
  script.Answer(IDNO);
  w.OkButton()->click();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM TANAPER_PERSONALE WHERE IANAID = 3300000")), 0);
}

} // namespace

} // namespace abilita_wizard_test

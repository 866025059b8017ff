// The selection and options windows of "Crea da servizi", driven without
// showing them: the candidates of a month, one transaction per person with a
// failing person reported and rolled back while the next is imported, and the
// defaults of the options dialog.
#include "CalcTestSupport.h"
#include "MevCExcept.h"
#include "MevFMostraSer.h"
#include "ZqDataSet.h"
#include "ZqMessages.h"
#include "ZqQueryCollection.h"
#include "ZqTransaction.h"
#include "ZunFWizImpServizi.h"
#include "zunFImpServizi.h"
#include "zunMImpServizi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <gtest/gtest.h>

using namespace calctest;
using namespace Qt::StringLiterals;

namespace {

class ImpServiziFinestre : public CalcDbTest {
protected:
  void SetUp() override {
    CalcDbTest::SetUp();
    m_imp = std::make_unique<TdmZunImpServizi>();
    m_imp->SetOreSenzaLimite(true);
    m_imp->PrepareAssenze();
    auto &p = *m_imp->cdsImpPar;
    p.FieldByName(u"IMESID"_s)->SetAsInteger(3);
    p.FieldByName(u"USA_OE"_s)->SetAsBoolean(true);
    m_imp->ImpostaMese();
  }
  int Variazioni(int ianaId) {
    return Value(u"SELECT COUNT(*) FROM TVARM_VARIAZIONI VARM JOIN TACOM_COMPENSI ACOM ON ACOM.IACOMID = "
                 "VARM.IACOMID JOIN TANAPER_PERSONALE P ON P.IANAPERID = ACOM.IANAPERID WHERE P.IANAID = %1 AND "
                 "VARM.IMESID = 3 AND VARM.ICOTID = 10001"_s.arg(ianaId))
        .toInt();
  }
  std::unique_ptr<TdmZunImpServizi> m_imp;
};

TEST_F(ImpServiziFinestre, NessunCandidatoNessunaFinestra) {
  m_imp->cdsImpPar->FieldByName(u"IMESID"_s)->SetAsInteger(12);
  m_imp->ImpostaMese();
  TZqMessageScript msg;
  TfmzunFiscImpMultiSelect::Execute(new TfmzunImpServizi(m_imp.get()), *m_imp->cdsImpPar);
  EXPECT_EQ(msg.Asked(), QStringList{u"Nessun dato da importare."_s});
}

// Two people marked, the first of them failing: its error is shown and nothing
// of it stays; the second is imported; the run ends with "Fine operazione".
TEST_F(ImpServiziFinestre, UnaTransazionePerDipendente) {
  Exec(u"UPDATE TACR_ASSENZESERVIZIO SET IACRRETR = 30 WHERE IACRID = 1000000"_s);
  TfmzunImpServizi w(m_imp.get());
  w.SetOpzioni(m_imp->cdsImpPar);
  w.LoadElenco();
  auto &l = *w.List();
  EXPECT_GT(l.RecordCount(), 20);
  w.SetModoSovrascrittura(0);
  ASSERT_TRUE(l.Locate(u"IANAID"_s, 1000000));
  w.MarkRow(l.RecNo() - 1);
  ASSERT_TRUE(l.Locate(u"IANAID"_s, 1000008));
  w.MarkRow(l.RecNo() - 1);
  TZqMessageScript msg;
  w.Importa();
  ASSERT_EQ(msg.Asked().size(), 2) << msg.Asked().join(u" | "_s).toStdString();
  EXPECT_TRUE(msg.Asked()[0].startsWith(
      u"Controllare i dati del dipendente: BERTOLINI CHIARA\r\n\r\nPercentuale riduzione stipendio non trovata 30"_s))
      << msg.Asked()[0].toStdString();
  EXPECT_EQ(msg.Asked()[1], u"Fine operazione"_s);
  EXPECT_EQ(w.Falliti(), 1);
  EXPECT_EQ(Variazioni(1000000), 0);
  EXPECT_EQ(Variazioni(1000008), 1);
  EXPECT_EQ(Variazioni(1000001), 0) << "not marked";
}

// A person whose transaction cannot even start is reported as failed, never
// passed over as imported.
TEST_F(ImpServiziFinestre, TransazioneNonAvviataEUnErrore) {
  TfmzunImpServizi w(m_imp.get());
  w.SetOpzioni(m_imp->cdsImpPar);
  w.LoadElenco();
  auto &l = *w.List();
  ASSERT_TRUE(l.Locate(u"IANAID"_s, 1000008));
  w.MarkRow(l.RecNo() - 1);
  Conn().Close();
  TZqMessageScript msg;
  w.Importa();
  Conn().Open(DatabasePath());
  ASSERT_EQ(msg.Asked().size(), 2);
  EXPECT_TRUE(msg.Asked()[0].startsWith(u"Controllare i dati del dipendente: PASQUINI DAVIDE"_s));
  EXPECT_EQ(w.Falliti(), 1);
}

// BERTOLINI then PASQUINI, marked: what stops BERTOLINI is reported, leaves
// nothing of her (the enabling included) and PASQUINI is imported all the same.
// The enabling stands in for the enabling module: it brings her payroll record
// into the year inside the person's transaction, as the real one does.
TEST_F(ImpServiziFinestre, DipendenteCheSiFermaEIlSuccessivo) {
  const auto abilitazione = TfmzunImpServizi::AbilitaDipendente;
  TfmzunImpServizi::AbilitaDipendente = [this](int anaperId, int, int anfId) {
    TZqTransaction t;
    t.Start();
    Exec(u"UPDATE TACOM_COMPENSI SET IANFID = %1 WHERE IANAPERID = %2 AND IANFID = 50"_s.arg(anfId).arg(anaperId));
    t.Commit();
  };
  const QString domanda = u"Il dipendente BERTOLINI CHIARA non è attivo nella Paveno nell'anno corrente. Eseguire "
                          "l'attivazione (in caso contrario la variazione non viene creata) ?"_s;
  const struct Caso {
    const char *nome;
    QStringList prima, dopo; // statements before the run and to undo them
    int risposta;            // to the enabling question; 0: not asked
    QString errore;
    int anfBertolini; // year id of her payroll record afterwards
  } casi[] = {
      {"abilitata e poi fallita",
       {u"UPDATE TACOM_COMPENSI SET IANFID = 50 WHERE IACOMID = 1000000"_s,
        u"UPDATE TACR_ASSENZESERVIZIO SET IACRRETR = 30 WHERE IACRID = 1000000"_s},
       {u"UPDATE TACOM_COMPENSI SET IANFID = 56 WHERE IACOMID = 1000000"_s,
        u"UPDATE TACR_ASSENZESERVIZIO SET IACRRETR = 50 WHERE IACRID = 1000000"_s},
       IDYES,
       u"Percentuale riduzione stipendio non trovata 30"_s,
       50},
      {"abilitazione rifiutata",
       {u"UPDATE TACOM_COMPENSI SET IANFID = 50 WHERE IACOMID = 1000000"_s},
       {u"UPDATE TACOM_COMPENSI SET IANFID = 56 WHERE IACOMID = 1000000"_s},
       IDNO,
       u"Operazione interrotta dall'utente."_s,
       50},
      {"nessun servizio nella sua posizione giuridica",
       {u"UPDATE TACOM_COMPENSI SET ITNOID = 2 WHERE IACOMID = 1000000"_s},
       {u"UPDATE TACOM_COMPENSI SET ITNOID = 1 WHERE IACOMID = 1000000"_s},
       0,
       u"Nessun servizio compatibile con la posizione giuridica specificata in dati retributivi."_s,
       56},
  };
  for (const auto &c : casi) {
    for (const auto &sql : c.prima)
      Exec(sql);
    // Every legal position, as the options file of a new run would have it.
    m_imp->cdsImpPar->FieldByName(u"ITNOID"_s)->SetAsInteger(0);
    TfmzunImpServizi w(m_imp.get());
    w.SetOpzioni(m_imp->cdsImpPar);
    w.LoadElenco();
    w.SetModoSovrascrittura(0);
    auto &l = *w.List();
    for (int ianaId : {1000000, 1000008}) {
      ASSERT_TRUE(l.Locate(u"IANAID"_s, ianaId)) << c.nome;
      w.MarkRow(l.RecNo() - 1);
    }
    TZqMessageScript msg;
    if (c.risposta)
      msg.Answer(c.risposta);
    w.Importa();
    QStringList attesi;
    if (c.risposta)
      attesi << domanda;
    attesi << u"Controllare i dati del dipendente: BERTOLINI CHIARA\r\n\r\n"_s + c.errore << u"Fine operazione"_s;
    ASSERT_EQ(msg.Asked().size(), attesi.size()) << c.nome << ": " << msg.Asked().join(u" | "_s).toStdString();
    for (int i = 0; i < attesi.size(); ++i)
      EXPECT_TRUE(msg.Asked()[i].startsWith(attesi[i])) << c.nome << ": " << msg.Asked()[i].toStdString();
    EXPECT_EQ(w.Falliti(), 1) << c.nome;
    EXPECT_EQ(Variazioni(1000000), 0) << c.nome;
    EXPECT_EQ(Value(u"SELECT IANFID FROM TACOM_COMPENSI WHERE IACOMID = 1000000"_s).toInt(), c.anfBertolini) << c.nome;
    EXPECT_EQ(Variazioni(1000008), 1) << c.nome;
    for (const auto &sql : c.dopo)
      Exec(sql);
  }
  TfmzunImpServizi::AbilitaDipendente = abilitazione;
}

TEST_F(ImpServiziFinestre, OpzioniPredefinite) {
  m_imp->CreaOpzioni();
  TfmZunWizImpServizi d;
  d.SetOpzioni(m_imp->cdsImpPar);
  d.FormShow();
  EXPECT_EQ(d.cbMesi->currentIndex() + 1, QDate::currentDate().month());
  EXPECT_NE(d.cbPosGiu->currentText(), u"(Tutte)"_s);
  EXPECT_TRUE(d.chEscludiSostMat->isChecked());
  EXPECT_TRUE(d.chOreEcc->isChecked());
  EXPECT_FALSE(d.ch13ma->isChecked());
  // 2025 tells teachers from ATA: "Docenti" first.
  EXPECT_FALSE(d.cbDocAta->isHidden());
  EXPECT_EQ(d.cbDocAta->currentText(), u"Docenti"_s);
  d.cbMesi->setCurrentIndex(2);
  d.cbPosGiu->setCurrentIndex(0);
  d.SalvaOpzioni();
  auto &o = *m_imp->cdsImpPar;
  EXPECT_EQ(o.FieldByName(u"IMESID"_s)->AsInteger(), 3);
  EXPECT_EQ(o.FieldByName(u"ITNOID"_s)->AsInteger(), 0);
  EXPECT_EQ(o.FieldByName(u"DINIZIO"_s)->AsDate(), QDate(2025, 3, 1));
  EXPECT_EQ(o.FieldByName(u"DFINE"_s)->AsDate(), QDate(2025, 3, 31));
  EXPECT_TRUE(o.FieldByName(u"USA_OE"_s)->AsBoolean());
  EXPECT_EQ(o.FieldByName(u"IDCTID"_s)->AsInteger(), 1);
}

// "Docenti/ATA" as the year's rules have it, and the type of the variations it gives:
// teachers 10004, ATA 10006, every staff kind 10001.
TEST_F(ImpServiziFinestre, DocentiAtaSecondoLAnno) {
  const struct {
    int anno;
    bool mostrato;
    int scelta, dct, tipo;
  } casi[] = {{2025, true, 0, 1, 10004}, {2025, true, 1, 2, 10006}, {2007, false, 1, 0, 10001}};
  for (const auto &c : casi) {
    SetAnno(c.anno);
    m_imp->CreaOpzioni();
    TfmZunWizImpServizi d;
    d.SetOpzioni(m_imp->cdsImpPar);
    d.FormShow();
    EXPECT_EQ(!d.cbDocAta->isHidden(), c.mostrato) << c.anno;
    EXPECT_EQ(!d.lbDocAta->isHidden(), c.mostrato) << c.anno;
    d.cbDocAta->setCurrentIndex(c.scelta);
    d.SalvaOpzioni();
    EXPECT_EQ(m_imp->cdsImpPar->FieldByName(u"IDCTID"_s)->AsInteger(), c.dct) << c.anno << " " << c.scelta;
    m_imp->ImpostaMese();
    EXPECT_EQ(m_imp->IcotId(), c.tipo) << c.anno << " " << c.scelta;
  }
}

TEST_F(ImpServiziFinestre, ServiziSenzaPosizioneGiuridica) {
  TZqClientDataSet ds;
  ds.AddFieldDef(u"INIZIO"_s, TZqFieldType::Date);
  ds.CreateDataSet();
  TfmMevMostraSer d;
  d.SetDataSet(&ds);
  EXPECT_FALSE(d.ColonnaPosizioneVisibile());
  EXPECT_EQ(d.windowTitle(), u"Servizi di"_s);
}

} // namespace

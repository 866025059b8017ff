// The F24 module: forms from months registered by the pay modules and
// settled by the companion program (which lines are offered, how they merge
// into rows by section, INPS in whole euros, INPDAP periods, the header);
// lines no settlement makes, payment orders and failures on a small fixture of
// payment lines written directly; the paging of both forms, the descriptions,
// and each operation rolled back whole when it fails.
#include "AppTest.h"
#include "LiquidazioneMese.h"
#include "MevCExcept.h"
#include "RisposteF24.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "zunFPlusMain.h"
#include "zunMPlusF24.h"
#include "zunMPlusF24EP.h"

#include <QMap>
#include <QStringList>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <tuple>

#include "QStringPrinter.h"

namespace f24_test {

namespace {

// The user's answers, as a test sets them.
class Script : public TF24Dialoghi {
public:
  bool origine = true, daMandati = false;
  std::function<bool(TZqClientDataSet *)> mandati = [](TZqClientDataSet *ds) { return tickAll(ds); };
  std::function<bool(TZqClientDataSet *)> versamenti = [](TZqClientDataSet *ds) { return tickAll(ds); };
  std::function<bool(TZqClientDataSet *, int)> testa = [](TZqClientDataSet *, int) { return true; };
  int daMese = 3, mesi = 3; // the months of the settlements chosen
  QStringList chiamate;

  static bool tickAll(TZqClientDataSet *ds) { return paveno::test::SpuntaTutte(ds); }
  bool ScegliOrigine(bool &m) override {
    chiamate << QStringLiteral("origine");
    m = daMandati;
    return origine;
  }
  bool ScegliLiquidazioni(TdmZunPlusF24 *modulo) override {
    chiamate << QStringLiteral("liquidazioni");
    TZqClientDataSet *p = modulo->Parametri();
    p->FieldByName(QStringLiteral("IMESID_DA"))->SetAsInteger(daMese);
    p->FieldByName(QStringLiteral("IMESID_A"))->SetAsInteger(mesi);
    for (const char *f : {"CO_FONDAMENTALI", "CO_ACCESSORI", "CO_COCOCO"})
      p->FieldByName(QString::fromLatin1(f))->SetAsBoolean(true);
    for (const char *f : {"ICOTID", "GRUPPO", "IVPROID"})
      p->FieldByName(QString::fromLatin1(f))->SetAsInteger(0);
    return true;
  }
  bool ScegliMandati(TZqClientDataSet *ds) override {
    chiamate << QStringLiteral("mandati");
    return mandati(ds);
  }
  bool ScegliVersamenti(TZqClientDataSet *ds, bool tutti) override {
    chiamate << (tutti ? QStringLiteral("versamenti tutti") : QStringLiteral("versamenti"));
    return versamenti(ds);
  }
  bool ModificaTesta(TdmZunPlusF24 *, TZqClientDataSet *ds, int modo) override {
    chiamate << QStringLiteral("testa %1").arg(modo);
    return testa(ds, modo);
  }
};

// Paging needs the slots of each section; the layouts give them in the
// program, the test fixes them.
template <class Base> class ConSlot : public Base {
public:
  QMap<int, int> slot;
  int RigheSezione(int sezione) override { return slot.value(sezione, 4); }
  using Base::CreaDataSetRighe;
  void Riga(int sezione, const char *tributo, const char *importo) {
    TZqClientDataSet *r = this->F24Righe();
    r->Append();
    r->FieldByName(QStringLiteral("IF24RID"))->SetAsInteger(r->RecordCount() + 1);
    r->FieldByName(QStringLiteral("IF24RSEZIONEF24"))->SetAsInteger(sezione);
    r->FieldByName(QStringLiteral("SF24RCODICETRIBUTO"))->SetAsString(QString::fromLatin1(tributo));
    const Currency c = Currency::parse(QString::fromLatin1(importo));
    r->FieldByName(QStringLiteral("IMPORTO"))->SetAsCurrency(c);
    r->FieldByName(QStringLiteral("SEGNO"))->SetAsInteger(c > Currency() ? 1 : -1);
    r->Post();
  }
  // "section:page/row" of every row, in id order.
  QStringList Posti() {
    TZqClientDataSet *r = this->F24Righe();
    r->SetIndexFieldNames(QStringLiteral("IF24RID"));
    QStringList out;
    for (r->First(); !r->Eof(); r->Next())
      out << QStringLiteral("%1:%2/%3")
                 .arg(r->FieldByName(QStringLiteral("IF24RSEZIONEF24"))->AsInteger())
                 .arg(r->FieldByName(QStringLiteral("IF24RPAGINA"))->AsInteger())
                 .arg(r->FieldByName(QStringLiteral("IF24RRIGA"))->AsInteger());
    return out;
  }
};

class F24Test : public AppDemoYearTest {
protected:
  void SetUp() override {
    AppDemoYearTest::SetUp();
    if (HasFatalFailure())
      return;
    TdmZunPlusF24::SetDialoghi(&script);
    TdmZunPlusF24::SetOggi(QDate(2025, 4, 16));
    ModoF24EP = false;
    m_prev = zqSetMessageHandler([this](const TZqMessageRequest &r) {
      messaggi << r.text;
      return IDOK;
    });
    // March, basic pay of group 1: one settlement with its payment lines.
    Exec(QStringLiteral("INSERT INTO TREGS_REGISTROSTIP (IREGSID, IDWGID, IACOMID, IANFID, IMESID, ICOTID, ITNOID, "
                        "FREGSTOTALENETTO, LREGSLIQDAALTRI, LREGSCALCOLATA, IREGSGRUPPO, DREGSPAGAMENTO) VALUES "
                        "(3000000, 1000000, 1000000, 56, 3, 10001, 1, 100, 0, 1, 1, '2025-03-27')"));
    Exec(QStringLiteral("INSERT INTO TLIQ_LIQUIDAZIONI (ILIQID, ICOTID, ILIQANNO, ILIQMESE, ILIQGRUPPO) VALUES "
                        "(4000000, 10001, 2025, 3, 1)"));
    for (auto [id, rige] : {std::pair{4100001, 1}, {4100002, 2}, {4100003, 3}, {4100004, 4}, {4100005, 5}})
      Exec(QStringLiteral("INSERT INTO TLIQR_LIQUIDRIT (ILIQRID, ILIQID, IRIGEID, ILIQRCARICO) VALUES (%1, 4000000, "
                          "%2, 0)")
               .arg(id)
               .arg(rige));
  }
  void TearDown() override {
    zqSetMessageHandler(m_prev);
    TdmZunPlusF24::SetDialoghi(nullptr);
    TdmZunPlusF24::SetOggi(QDate());
    ModoF24EP = false;
    AppDemoYearTest::TearDown();
  }
  // A payment line: fields "SEZ|TRIBUTO|RATA|ANNO" plus optional others.
  static void Linea(int id, int liqr, int sezione, const char *importo, const QString &altri = QString()) {
    Exec(QStringLiteral("INSERT INTO TLIQV_LIQUIDVERS (ILIQVID, ILIQRID, ILIQVSEZIONEF24, FLIQVIMPORTO%1) VALUES "
                        "(%2, %3, %4, %5%6)")
             .arg(altri.isEmpty() ? QString() : QStringLiteral(", ") + altri.section(QLatin1Char('='), 0, 0))
             .arg(id)
             .arg(liqr)
             .arg(sezione)
             .arg(QString::fromLatin1(importo))
             .arg(altri.isEmpty() ? QString() : QStringLiteral(", ") + altri.section(QLatin1Char('='), 1)));
  }
  static void Erario(int id, const char *importo, const char *tributo = "1001", const char *rata = "0003") {
    Linea(id, 4100001, 1, importo,
          QStringLiteral("SLIQVCODICETRIBUTO, SLIQVRATAREGIONE, SLIQVANNO='%1', '%2', '2025'")
              .arg(QString::fromLatin1(tributo), QString::fromLatin1(rata)));
  }
  // The registers and settlements emptied, the main seat in Bologna (region
  // 06, province BO), settlements in cents with the F24 tax codes.
  static void DaRegistrare() {
    registro::SvuotaRegistro();
    Exec(QStringLiteral("DELETE FROM TLIQR_LIQUIDRIT"));
    Exec(QStringLiteral("DELETE FROM TLIQ_LIQUIDAZIONI"));
    registro::ScuolaDaLiquidare();
  }
  // March's FIS of a tenured teacher, 1,000.00, and of a substitute, 500.00,
  // both at the highest IRPEF rate of 43 %, registered by the accessory pay
  // module and settled for group 1. Six payment lines:
  //   teacher:    pension 8.80 % = 88.00 (school 24.20 % = 242.00), Fondo credito 0.35 % = 3.50,
  //               IRAP 8.50 % = 85.00, IRPEF (1,000.00 - 91.50) x 43 % = 390.655 -> 390.66;
  //   substitute: pension 44.00 (school 121.00), Fondo credito 1.75, IRAP 42.50, INPS (NASpI)
  //               1.61 % = 8.05 on the school, IRPEF (500.00 - 45.75) x 43 % = 195.3275 -> 195.33;
  //   IRAP 127.50 (3858), INPS 8.05 (DM10), pension 132.00 and 363.00 (P101), Fondo credito
  //   5.25 (P909), IRPEF 585.99 (1001).
  static void FisDiMarzoSaldato() {
    using namespace registro;
    DaRegistrare();
    FisDiMarzo(1000001, 1, "1000");
    FisDiMarzo(1000002, 8, "500");
    Liquida(kFis, 3);
  }
  static int Conta(const QString &tabella) { return Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabella).toInt(); }
  // "section tax-code debit credit" of the stored rows, in id order.
  static QStringList Righe(int id) {
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT IF24RSEZIONEF24, COALESCE(SF24RCODICETRIBUTO, SF24RCAUSCONTR), FF24RDEBITO, "
                            "FF24RCREDITO FROM TF24R_RIGHEF24 WHERE IF24TID = %1 ORDER BY IF24RID")
                 .arg(id));
    q.Exec();
    QStringList out;
    while (q.Next())
      out << QStringLiteral("%1 %2 %3 %4")
                 .arg(q.Value(0).toInt())
                 .arg(q.Value(1).toString(),
                      q.Value(2).isNull() ? QStringLiteral("-") : Currency::fromVariant(q.Value(2)).toString(),
                      q.Value(3).isNull() ? QStringLiteral("-") : Currency::fromVariant(q.Value(3)).toString());
    return out;
  }
  int Nuovo() {
    int id = 0;
    EXPECT_TRUE(TdmZunPlusF24::Esegui(TdmZunPlusF24::TipoF24, TdmZunPlusF24::OpNuovoModello, id));
    return id;
  }
  Script script;
  QStringList messaggi;
  TZqMessageHandler m_prev;
};

// The FIS of March (FisDiMarzoSaldato) and a collaborator of March, both
// registered and settled, every line offered and taken. The collaborator:
// 970.00 of compensation and 30.00 of the INAIL share, gross 1,000.00;
// Gestione Separata 35.03 % = 350.30 under reason CXX, INAIL 90.00, IRAP 8.50 %
// = 85.00, IRPEF 23 % of 1,000.00 - 116.77 - 30.00 = 853.23 -> 196.24. INAIL
// is not paid by this form: 6 + 3 lines offered. IRPEF of both settlements
// share code, instalment and year: one row, 585.99 + 196.24 = 782.23; IRAP
// 127.50 + 85.00 = 212.50; the two pension lines one row, 495.00. The school
// pays INPS in whole euros: 8.05 -> 8.00 and 350.30 -> 350.00, two rows as
// their reasons differ.
TEST_F(F24Test, ANewFormFromSettlementsMergesLinesBySection) {
  using namespace registro;
  registro::Registro reg;
  FisDiMarzoSaldato();
  PersonaCollaboratore(1000028);
  VariazioneCollaborazione(1000028, 3, {{11001, "970"}, {11011, "30"}});
  reg.Collaboratore(1000028, kCollaborazioni, 3);
  registro::Liquida(kCollaborazioni, 2);

  // "Arrotondamento INPS", ticked once the settlements are made.
  Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET LPACOARRINPSIMP = 1 WHERE IANFID = 56"));
  int offerte = 0;
  script.versamenti = [&](TZqClientDataSet *ds) {
    offerte = ds->RecordCount();
    return Script::tickAll(ds);
  };
  const int id = Nuovo();
  ASSERT_GT(id, 0) << messaggi.join(QStringLiteral(" | ")).toStdString();
  EXPECT_EQ(offerte, 9);
  EXPECT_EQ(script.chiamate, (QStringList{"origine", "liquidazioni", "versamenti", "testa 0"}));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT SF24TITOLO FROM TF24T_TESTAF24 WHERE IF24TID = %1").arg(id)).toString(),
            QStringLiteral("F24_2025_04_%1").arg(id - 1000000, 2, 10, QLatin1Char('0')));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT IF24TSTATO || '/' || COALESCE(IF24TDALIQUIDAZ, 0) || "
                                  "COALESCE(IF24TDAMANDATI, 0) || COALESCE(IF24TDAIVA, 0) FROM TF24T_TESTAF24"))
                .toString(),
            QStringLiteral("0/100"));
  QStringList righe = Righe(id);
  righe.sort();
  EXPECT_EQ(righe, (QStringList{"1 1001 782.23 -", "2 CXX 350.00 -", "2 DM10 8.00 -", "3 3858 212.50 -",
                                "6 P101 495.00 -", "6 P909 5.25 -"}));
  EXPECT_EQ(Conta(QStringLiteral("TF24RLIQV")), 9);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM TF24RLIQV X JOIN TLIQV_LIQUIDVERS V ON V.ILIQVID = "
                                  "X.ILIQVID JOIN TLIQR_LIQUIDRIT R ON R.ILIQRID = V.ILIQRID WHERE R.IRIGEID = 4"))
                .toInt(),
            0);

  // Everything is on the form now: nothing more to offer.
  int altro = id;
  EXPECT_FALSE(TdmZunPlusF24::Esegui(TdmZunPlusF24::TipoF24, TdmZunPlusF24::OpAggiungiVersamenti, altro));
  EXPECT_EQ(messaggi.value(0), QStringLiteral("Nessun versamento da importare."));
}

// The months of February and March of three people, each registered by its
// pay module and settled, the form made from both months:
//   Ferraresi's FIS at 43 %: February 200.00, IRPEF (200.00 - pension 8.80 %
//   17.60 - Fondo credito 0.35 % 0.70) x 43 % = 78.131 -> 78.13 of month 2;
//   March 1,000.00, (1,000.00 - 91.50) x 43 % = 390.655 -> 390.66 of month 3;
//   the supply teacher in the ESPERO fund, her basic pay of March 1,650.00:
//   the fund 1 % = 16.50 from her and 16.50 from the school, the extra 0.50 % =
//   8.25 and the enrolment fee 2.58, one line of 43.83 that no section of the
//   form pays; IRPEF on 1,650.00 - pension 145.20 - Fondo credito 5.78 -
//   16.50 - 8.25 = 1,474.27 at 23 % = 339.08 less the credit 1,910 + 1,190 x
//   (28,000 - 1,474.27 x 13) / 13,000 = 2,718.70 a year x 31 / 365 = 230.90:
//   108.18; the tax-wedge cut 4.8 % of 1,474.27 = 70.76496, kept to four
//   decimals 70.7650 -> 70.77, recovered as a credit (1704);
//   the collaborator of March, 970.00 and the INAIL share 30.00: IRPEF 23 % of
//   1,000.00 - 116.77 - 30.00 = 853.23 -> 196.24, INAIL 90.00 (kind 4).
// IRPEF of March of the three settlements shares code, instalment and year:
// one row, 390.66 + 108.18 + 196.24 = 695.08; February's is a row of its own.
// Every line but the fund's and INAIL's is offered; the treasury lines taken.
TEST_F(F24Test, OtherInstalmentsStayApartAndEsperoAndInailAreNotOffered) {
  using namespace registro;
  constexpr int kSarti = 1000009; // supply teacher
  DaRegistrare();
  registro::Registro reg;
  Persona(1000001, 1, 43);
  for (const auto &[mese, lordo] : {std::pair{2, "200"}, std::pair{3, "1000"}}) {
    Variazione(1000001, kFis, mese, {{1, lordo}});
    reg.Accessori(1000001, kFis, mese);
    registro::Liquida(kFis, 3, mese);
  }
  AdesioneEspero(kSarti);
  Registro::Stipendio(kSarti, 3, {{10001, "1250"}, {10002, "400"}});
  registro::Liquida(kStipendio, 1);
  PersonaCollaboratore(1000028);
  VariazioneCollaborazione(1000028, 3, {{11001, "970"}, {11011, "30"}});
  reg.Collaboratore(1000028, kCollaborazioni, 3);
  registro::Liquida(kCollaborazioni, 2);

  // The lines no form pays, as the settlements wrote them.
  const auto linea = [](int rige) {
    return Scalar(QStringLiteral("SELECT V.ILIQVID FROM TLIQV_LIQUIDVERS V JOIN TLIQR_LIQUIDRIT R ON R.ILIQRID = "
                                 "V.ILIQRID WHERE R.IRIGEID = %1")
                      .arg(rige))
        .toInt();
  };
  const int espero = linea(12), inail = linea(4);
  const auto sezioneImporto = [](int liqv) {
    return Scalar(QStringLiteral("SELECT ILIQVSEZIONEF24 || ' ' || CAST(FLIQVIMPORTO AS NUMERIC(18,2)) FROM "
                                 "TLIQV_LIQUIDVERS WHERE ILIQVID = %1")
                      .arg(liqv))
        .toString();
  };
  EXPECT_EQ(sezioneImporto(espero), QStringLiteral("0 43.83"));
  EXPECT_EQ(sezioneImporto(inail), QStringLiteral("5 90.00"));

  std::multiset<int> offerte; // a line offered twice would show twice
  script.daMese = 2;
  script.versamenti = [&](TZqClientDataSet *ds) {
    for (ds->First(); !ds->Eof(); ds->Next())
      offerte.insert(ds->FieldByName(QStringLiteral("ILIQVID"))->AsInteger());
    ds->SetFilter(QStringLiteral("ILIQVSEZIONEF24=1"));
    ds->SetFiltered(true);
    return Script::tickAll(ds);
  };
  const int id = Nuovo();
  ASSERT_GT(id, 0) << messaggi.join(QStringLiteral(" | ")).toStdString();
  std::multiset<int> tutte;
  TZqQuery v;
  v.SetSQL(QStringLiteral("SELECT ILIQVID FROM TLIQV_LIQUIDVERS"));
  v.Exec();
  while (v.Next())
    tutte.insert(v.Value(0).toInt());
  tutte.erase(espero);
  tutte.erase(inail);
  EXPECT_EQ(offerte, tutte);
  EXPECT_EQ(
      Scalar(QStringLiteral("SELECT COUNT(*) FROM TF24RLIQV WHERE ILIQVID IN (%1, %2)").arg(espero).arg(inail)).toInt(),
      0);

  TZqQuery q;
  q.SetSQL(
      QStringLiteral("SELECT IF24RSEZIONEF24 || ' ' || SF24RCODICETRIBUTO || ' ' || SF24RRATAREGIONE || ' ' || "
                     "SF24RANNO, FF24RDEBITO, FF24RCREDITO FROM TF24R_RIGHEF24 WHERE IF24TID = %1 ORDER BY IF24RID")
          .arg(id));
  q.Exec();
  QStringList righe;
  while (q.Next())
    righe << QStringLiteral("%1 %2 %3")
                 .arg(q.Value(0).toString(),
                      q.Value(1).isNull() ? QStringLiteral("-") : Currency::fromVariant(q.Value(1)).toString(),
                      q.Value(2).isNull() ? QStringLiteral("-") : Currency::fromVariant(q.Value(2)).toString());
  righe.sort();
  EXPECT_EQ(righe, (QStringList{"1 1001 2 2025 78.13 -", "1 1001 3 2025 695.08 -", "1 1704 3 2025 - 70.77"}));
}

// Written lines: no settlement writes a section-5 line that the form offers
// (INAIL, the only one there, is of kind 4), so two lines of one code there,
// as another program version may have stored them, stay on rows of their own.
TEST_F(F24Test, SectionFiveLinesNeverMerge) {
  Linea(5000004, 4100005, 5, "10.00", QStringLiteral("SLIQVCODICETRIBUTO='INL1'"));
  Linea(5000005, 4100005, 5, "20.00", QStringLiteral("SLIQVCODICETRIBUTO='INL1'"));
  int offerte = 0;
  script.versamenti = [&](TZqClientDataSet *ds) {
    offerte = ds->RecordCount();
    return Script::tickAll(ds);
  };
  const int id = Nuovo();
  EXPECT_EQ(offerte, 2);
  EXPECT_EQ(Righe(id), (QStringList{"5 INL1 10.00 -", "5 INL1 20.00 -"}));
}

// A form made as the office makes it: the school fund of March of two ATA
// members registered by the accessory pay module, settled by the companion
// program, every line offered and taken. Cristiani 800.00 and Fabbri 450.00, at
// 23 %: IRPEF 167.16 + 94.03 = 261.19 (1001); IRAP 8.50 % 68.00 + 38.25 =
// 106.25 (3858); State pension 8.80 % 70.40 + 39.60 and 24.20 % 193.60 +
// 108.90 = 412.50 (P101); Fondo credito 0.35 % 2.80 + 1.58 = 4.38 (P909). The
// lines of the two people merge by code; the form pays what was settled.
TEST_F(F24Test, AFormFromARegisteredAndSettledMonthMergesItsLinesByCode) {
  using namespace registro;
  DaRegistrare();
  registro::Registro reg;
  for (const auto &[acom, lordo] : {std::pair{1000014, "800"}, std::pair{1000015, "450"}}) {
    Variazione(acom, kFis, 3, {{1, lordo}});
    reg.Accessori(acom, kFis, 3);
  }
  registro::Liquida(kFis, 3);
  const int id = Nuovo();
  ASSERT_GT(id, 0) << messaggi.join(QStringLiteral(" | ")).toStdString();
  // "section code" -> debit, over the rows of the form.
  QMap<QString, Currency> righe;
  Currency totale;
  for (const QString &r : Righe(id)) {
    const QStringList f = r.split(QLatin1Char(' '));
    ASSERT_EQ(f.value(3), QStringLiteral("-")) << r.toStdString();
    righe[f[0] + QLatin1Char(' ') + f[1]] += Currency::parse(f[2]);
    totale += Currency::parse(f[2]);
  }
  const QMap<QString, Currency> attese = {{QStringLiteral("1 1001"), Currency::parse(QStringLiteral("261.19"))},
                                          {QStringLiteral("3 3858"), Currency::parse(QStringLiteral("106.25"))},
                                          {QStringLiteral("6 P101"), Currency::parse(QStringLiteral("412.50"))},
                                          {QStringLiteral("6 P909"), Currency::parse(QStringLiteral("4.38"))}};
  EXPECT_EQ(righe, attese);
  EXPECT_EQ(Righe(id).filter(QStringLiteral("1001")).size(), 1);
  EXPECT_EQ(totale, Currency::fromVariant(Scalar(QStringLiteral("SELECT SUM(FLIQVIMPORTO) FROM TLIQV_LIQUIDVERS"))));
  EXPECT_EQ(Conta(QStringLiteral("TF24RLIQV")), Conta(QStringLiteral("TLIQV_LIQUIDVERS")));
}

// Written lines: a collaborator's INPS line as settlements stored it before
// they trimmed its reason, blank-padded. The form copies the reason without
// the blanks, and a padded line and a trimmed one merge into one row.
TEST_F(F24Test, APaddedReasonOfAStoredLineFitsItsRowAndMerges) {
  for (auto [id, causale, importo] : {std::tuple{5000001, "'CXX '", "350.30"}, std::tuple{5000002, "'CXX'", "10.00"}})
    Linea(id, 4100003, 2, importo,
          QStringLiteral("SLIVQSEDEINPS, SLIVQCAUSCONTR, SLIQVMATRICOLA, SLIQVAMESE, SLIQVAANNO='1300', %1, "
                         "'40126Bologna', '03', '2025'")
              .arg(QString::fromLatin1(causale)));
  ASSERT_EQ(Scalar(QStringLiteral("SELECT CHAR_LENGTH(SLIVQCAUSCONTR) FROM TLIQV_LIQUIDVERS WHERE ILIQVID = 5000001"))
                .toInt(),
            4);
  const int id = Nuovo();
  EXPECT_EQ(Righe(id), QStringList{"2 CXX 360.30 -"});
}

// Written lines: the second import comes from a payment order, whose
// withholding row the order reaches through its commitment, and its line is a
// refund larger than the debit, which the registered months here never owe.
TEST_F(F24Test, AddingPaymentsTurnsADebitIntoACreditAndKeepsBothOrigins) {
  Erario(5000001, "100.00");
  const int id = Nuovo();
  ASSERT_EQ(Righe(id), QStringList{"1 1001 100.00 -"});
  Erario(5000002, "-150.00");
  // The second import comes from payment orders: the order reaches the
  // withholding through its commitment.
  Exec(QStringLiteral("INSERT INTO TMOV_MOVIMENTI (IMOVID, IDWGID, IMOVESERCIZIOFIN, IMOVTIPO, IMOVSTATO, "
                      "DMOVDATAEMISSIONE, SMOVDESCL, FMOVIMPPAGATO) VALUES (6000001, 1000000, 2025, 4, 4, "
                      "'2025-04-10', 'Ritenute marzo', 150)"));
  Exec(QStringLiteral("INSERT INTO TMOV_MOVIMENTI (IMOVID, IDWGID, IMOVESERCIZIOFIN, IMOVTIPO, IMOVSTATO) VALUES "
                      "(6000002, 1000000, 2025, 3, 4)"));
  Exec(QStringLiteral("INSERT INTO TLKM_LINKMOV (ILKMID, IMOVID, IMOVID_LINK) VALUES (1, 6000001, 6000002)"));
  Exec(QStringLiteral("UPDATE TLIQR_LIQUIDRIT SET IMOVID_IMP = 6000002 WHERE ILIQRID = 4100001"));
  script.daMandati = true;
  int mandati = 0;
  script.mandati = [&](TZqClientDataSet *ds) {
    mandati = ds->RecordCount();
    return Script::tickAll(ds);
  };
  int corrente = id;
  ASSERT_TRUE(TdmZunPlusF24::Esegui(TdmZunPlusF24::TipoF24, TdmZunPlusF24::OpAggiungiVersamenti, corrente));
  EXPECT_EQ(mandati, 1);
  EXPECT_EQ(Righe(id), QStringList{"1 1001 - 50.00"});
  EXPECT_EQ(Scalar(QStringLiteral("SELECT IF24TDALIQUIDAZ || IF24TDAMANDATI FROM TF24T_TESTAF24")).toString(),
            QStringLiteral("11"));

  // The stored credit loads as a negative amount.
  TdmZunPlusF24 display;
  display.ApriModello(id);
  TZqClientDataSet *r = display.F24Righe();
  ASSERT_EQ(r->RecordCount(), 1);
  EXPECT_EQ(r->FieldByName(QStringLiteral("IMPORTO"))->AsCurrency(), Currency::fromInt(-50));
  EXPECT_EQ(r->FieldByName(QStringLiteral("SEGNO"))->AsInteger(), -1);
  EXPECT_EQ(r->FieldByName(QStringLiteral("DESCRIZIONE"))->AsString(),
            QStringLiteral("ERARIO: Tributo=1001; 0003-2025"));
}

// Two settlements of March paid on one INPS row: the FIS of a supply teacher
// of group 1, 500.00, and of another of group 2, 28.00, each registered by the
// payslip run and settled; INPS (NASpI) 1.61 % on the school, 8.05 and
// 0.4508 -> 0.45. The form made from the first pays 8.00; adding the second
// pays the 8.50 of both lines rounded once, 9.00, not 8.00 + 0.45 rounded again.
TEST_F(F24Test, AnInpsRowTakingASecondSettlementIsRoundedOnce) {
  using namespace registro;
  registro::Registro reg;
  DaRegistrare();
  Persona(1000002, 8, 43);
  Persona(1000000, 8, 43);
  Variazione(1000002, kFis, 3, {{1, "500"}});
  reg.Accessori(1000002, kFis, 3);
  registro::Liquida(kFis, 3);
  script.versamenti = [](TZqClientDataSet *ds) {
    ds->SetFilter(QStringLiteral("ILIQVSEZIONEF24=2"));
    ds->SetFiltered(true);
    return Script::tickAll(ds);
  };
  // The settlements keep the cents; the form rounds INPS to the euro, as the
  // school ticks "Arrotondamento INPS" once they are made.
  const auto arrotonda = [](int si) {
    Exec(QStringLiteral("UPDATE TPACO_PARCOMPENSI SET LPACOARRINPSIMP = %1 WHERE IANFID = 56").arg(si));
  };
  arrotonda(1);
  const int id = Nuovo();
  ASSERT_EQ(Righe(id), QStringList{"2 DM10 8.00 -"});

  Variazione(1000000, kFis, 3, {{1, "28"}});
  reg.Accessori(1000000, kFis, 3, 2);
  arrotonda(0);
  registro::Liquida(kFis, 3, 3, 2);
  arrotonda(1);
  int corrente = id;
  ASSERT_TRUE(TdmZunPlusF24::Esegui(TdmZunPlusF24::TipoF24, TdmZunPlusF24::OpAggiungiVersamenti, corrente));
  EXPECT_EQ(Righe(id), QStringList{"2 DM10 9.00 -"});
  EXPECT_EQ(Scalar(QStringLiteral("SELECT SUM(V.FLIQVIMPORTO) FROM TF24RLIQV X JOIN TLIQV_LIQUIDVERS V ON "
                                  "V.ILIQVID = X.ILIQVID"))
                .toString()
                .toDouble(),
            8.5);
}

// Written lines: each failure is provoked by a line no settlement writes (a
// negative INPDAP amount) or by a header value the database refuses.
TEST_F(F24Test, EachOperationFailingLeavesNothingWritten) {
  // Operation 1: a negative INPDAP row refuses the whole form.
  Erario(5000001, "100.00");
  Linea(5000002, 4100002, 6, "-5.00",
        QStringLiteral("SLIQVALTRO, SLIVQCAUSCONTR, SLIVQPROVINCIA, SLIQVDAMESE, SLIQVAMESE, SLIQVDAANNO, "
                       "SLIQVAANNO='0003', 'P101', 'BO', '03', '03', '2025', '2025'"));
  int id = 0;
  try {
    TdmZunPlusF24::Esegui(TdmZunPlusF24::TipoF24, TdmZunPlusF24::OpNuovoModello, id);
    ADD_FAILURE() << "no error";
  } catch (const EZqException &e) {
    EXPECT_EQ(e.message(), QStringLiteral("Importi INPDAP non possono essere negativi"));
  }
  for (const char *t : {"TF24T_TESTAF24", "TF24R_RIGHEF24", "TF24RLIQV"})
    EXPECT_EQ(Conta(QString::fromLatin1(t)), 0) << t;

  // Operation 2: the same line added to a stored form; the form keeps its rows.
  script.versamenti = [](TZqClientDataSet *ds) {
    ds->First();
    ds->Edit();
    ds->FieldByName(QStringLiteral("ICHECKED"))->SetAsInteger(1); // only the tax line
    ds->Post();
    ds->SetFilter(QStringLiteral("iChecked=1"));
    ds->SetFiltered(true);
    return true;
  };
  id = Nuovo();
  ASSERT_EQ(Righe(id), QStringList{"1 1001 100.00 -"});
  Erario(5000003, "20.00");
  script.versamenti = [](TZqClientDataSet *ds) { return Script::tickAll(ds); };
  int corrente = id;
  EXPECT_THROW(TdmZunPlusF24::Esegui(TdmZunPlusF24::TipoF24, TdmZunPlusF24::OpAggiungiVersamenti, corrente),
               EZqException);
  EXPECT_EQ(Righe(id), QStringList{"1 1001 100.00 -"});
  EXPECT_EQ(Conta(QStringLiteral("TF24RLIQV")), 1);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COALESCE(IF24TDAMANDATI, 0) FROM TF24T_TESTAF24")).toInt(), 0);

  // Operation 3: the header written with a value the database refuses.
  script.testa = [](TZqClientDataSet *ds, int) {
    ds->FieldByName(QStringLiteral("SF24FIRMACOGNOME"))->SetAsString(QStringLiteral("ROSSI"));
    ds->FieldByName(QStringLiteral("SF24FIRMASESSO"))->SetAsString(QStringLiteral("X"));
    ds->Post();
    return true;
  };
  EXPECT_THROW(TdmZunPlusF24::Esegui(TdmZunPlusF24::TipoF24, TdmZunPlusF24::OpIntestazione, corrente), EZqException);
  EXPECT_TRUE(Scalar(QStringLiteral("SELECT SF24FIRMACOGNOME FROM TF24T_TESTAF24")).isNull());
}

// Each form takes one line of March's settled FIS (FisDiMarzoSaldato).
TEST_F(F24Test, TheHeaderCopiesTheLatestOfItsKindOnly) {
  FisDiMarzoSaldato();
  // The first form: the signatory as the office types it.
  script.testa = [](TZqClientDataSet *ds, int modo) {
    if (modo == 0) {
      ds->FieldByName(QStringLiteral("SF24FIRMACOGNOME"))->SetAsString(QStringLiteral("ROSSI"));
      ds->FieldByName(QStringLiteral("SF24TIBAN"))->SetAsString(QStringLiteral("IT60X0542811101000000123456"));
      ds->Post();
    }
    return true;
  };
  script.versamenti = [](TZqClientDataSet *ds) {
    ds->First();
    ds->Edit();
    ds->FieldByName(QStringLiteral("ICHECKED"))->SetAsInteger(1);
    ds->Post();
    ds->SetFilter(QStringLiteral("iChecked=1"));
    ds->SetFiltered(true);
    return true;
  };
  const int primo = Nuovo();
  script.testa = [](TZqClientDataSet *, int) { return false; }; // cancelled: stored all the same
  const int secondo = Nuovo();
  EXPECT_EQ(Scalar(QStringLiteral("SELECT SF24FIRMACOGNOME || ' ' || SF24TIBAN FROM TF24T_TESTAF24 WHERE IF24TID = %1")
                       .arg(secondo))
                .toString(),
            QStringLiteral("ROSSI IT60X0542811101000000123456"));
  // An F24 EP form copies no signatory and takes the treasury account.
  const int ep = [&] {
    int id = 0;
    EXPECT_TRUE(TdmZunPlusF24::Esegui(TdmZunPlusF24::TipoF24EP, TdmZunPlusF24::OpNuovoModello, id));
    return id;
  }();
  EXPECT_EQ(
      Scalar(QStringLiteral("SELECT COALESCE(SF24FIRMACOGNOME, '-') || ' ' || SF24TIBAN || ' ' || IF24TEP || ' ' "
                            "|| SF24TITOLO FROM TF24T_TESTAF24 WHERE IF24TID = %1")
                 .arg(ep))
          .toString(),
      QStringLiteral("- IT92K0100003245000000001777 1 F24EP_2025_04_%1").arg(ep - 1000000, 2, 10, QLatin1Char('0')));
  EXPECT_LT(primo, secondo);
}

TEST_F(F24Test, AnOwnerWithoutMainSeatGetsAClearMessage) {
  FisDiMarzoSaldato();
  Exec(QStringLiteral("UPDATE TSED_SEDI SET LDWGSEDMAIN = 0"));
  int id = 0;
  try {
    TdmZunPlusF24::Esegui(TdmZunPlusF24::TipoF24, TdmZunPlusF24::OpNuovoModello, id);
    ADD_FAILURE() << "no error";
  } catch (const EMevWarning &e) {
    EXPECT_EQ(e.message(), QStringLiteral("La scuola non ha una sede principale: impostarla nei dati della scuola "
                                          "prima di compilare il modello F24."));
  }
  EXPECT_EQ(Conta(QStringLiteral("TF24T_TESTAF24")), 0);
}

TEST_F(F24Test, NothingChosenSaysSoAndWritesNothing) {
  struct Case {
    bool daMandati;
    const char *messaggio;
  };
  for (const Case &c : {Case{false, "Nessun versamento da importare."}, Case{true, "Nessun mandato da importare."}}) {
    messaggi.clear();
    script.daMandati = c.daMandati;
    int id = 0;
    EXPECT_FALSE(TdmZunPlusF24::Esegui(TdmZunPlusF24::TipoF24, TdmZunPlusF24::OpNuovoModello, id));
    EXPECT_EQ(messaggi, QStringList{QString::fromUtf8(c.messaggio)});
  }
  EXPECT_EQ(Conta(QStringLiteral("TF24T_TESTAF24")), 0);
}

TEST_F(F24Test, VatOrdersMakeOneLineEachInTheEpOnlyMode) {
  ModoF24EP = true;
  for (const char *v : {"6000001, 1000000, 2025, 4, 4, 5, '2025-04-10', 220, NULL, NULL",
                        "6000002, 1000000, 2025, 4, 3, 5, '2025-04-11', 44, 2, 2024"})
    Exec(QStringLiteral("INSERT INTO TMOV_MOVIMENTI (IMOVID, IDWGID, IMOVESERCIZIOFIN, IMOVTIPO, IMOVSTATO, "
                        "IMOVNATURA, DMOVDATAEMISSIONE, FMOVIMPPAGATO, IMOVMESERIF, IMOVANNOF24) VALUES (%1)")
             .arg(QString::fromLatin1(v)));
  int id = 0;
  ASSERT_TRUE(TdmZunPlusF24::Esegui(TdmZunPlusF24::TipoF24EP, TdmZunPlusF24::OpNuovoModello, id));
  EXPECT_EQ(script.chiamate, (QStringList{"mandati", "versamenti tutti", "testa 0"}));
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT SF24RCODICETRIBUTO || ' ' || SF24RRATAREGIONE || ' ' || SF24RANNO || ' ' || "
                          "CAST(FF24RDEBITO AS NUMERIC(18,2)) FROM TF24R_RIGHEF24 ORDER BY SF24RANNO, IF24RID"));
  q.Exec();
  QStringList righe;
  while (q.Next())
    righe << q.Value(0).toString();
  EXPECT_EQ(righe, (QStringList{"620E 0002 2024 44.00", "620E 0004 2025 220.00"}));
  EXPECT_EQ(Conta(QStringLiteral("TF24RMOV")), 2);
  // The EP-only mode's new header has no default account.
  EXPECT_TRUE(Scalar(QStringLiteral("SELECT SF24TIBAN FROM TF24T_TESTAF24")).toString().isEmpty());
  EXPECT_EQ(Scalar(QStringLiteral("SELECT IF24TDAIVA FROM TF24T_TESTAF24")).toInt(), 1);
}

// ---- paging and descriptions, in memory

TEST(F24Paging, RowsOfASectionFillItsSlotsPageByPage) {
  ConSlot<TdmZunPlusF24> m;
  m.slot = {{1, 3}, {2, 4}};
  m.SetArrotondaInps(true); // the school asks for INPS in whole euros
  m.CreaDataSetRighe();
  for (const char *t : {"1001", "1002", "1003", "1004", "1005", "1006", "1007"})
    m.Riga(1, t, "10");
  m.Riga(2, "", "100.50");
  m.Riga(2, "", "100.49");
  m.Riga(2, "", "-10.50");
  m.ImpaginaRighe();
  EXPECT_EQ(m.Posti(),
            (QStringList{"1:1/1", "1:1/2", "1:1/3", "1:2/1", "1:2/2", "1:2/3", "1:3/1", "2:1/2", "2:1/3", "2:1/1"}));
  EXPECT_EQ(m.Pagine(), 3);
  // INPS rows in whole euros, half away from zero; the credit keeps its sign.
  TZqClientDataSet *r = m.F24Righe();
  QStringList inps;
  for (r->First(); !r->Eof(); r->Next())
    if (r->FieldByName(QStringLiteral("IF24RSEZIONEF24"))->AsInteger() == 2)
      inps << r->FieldByName(QStringLiteral("IMPORTO"))->AsCurrency().toString() + QLatin1Char('/') +
                  r->FieldByName(QStringLiteral("FF24RDEBITO"))->AsCurrency().toString() + QLatin1Char('/') +
                  r->FieldByName(QStringLiteral("FF24RCREDITO"))->AsCurrency().toString();
  EXPECT_EQ(inps, (QStringList{"101.00/101.00/0.00", "100.00/100.00/0.00", "-11.00/0.00/11.00"}));

  // "Arrotondamento INPS" unticked: the form pays the cents of the settlement.
  ConSlot<TdmZunPlusF24> c;
  c.SetArrotondaInps(false);
  c.CreaDataSetRighe();
  c.Riga(2, "", "23.02");
  c.ImpaginaRighe();
  EXPECT_EQ(c.F24Righe()->FieldByName(QStringLiteral("IMPORTO"))->AsCurrency().toString(), QStringLiteral("23.02"));
}

TEST(F24Paging, ANegativeSectionTotalIsRefusedByName) {
  struct Case {
    int sezione;
    bool ep;
    const char *messaggio;
  };
  const Case cases[] = {{1, false, "Il totale della sezione ERARIO non può essere negativo"},
                        {6, false, "Il totale della sezione ALTRI ENTI non può essere negativo"}};
  for (const Case &c : cases) {
    ConSlot<TdmZunPlusF24> m;
    m.CreaDataSetRighe();
    m.Riga(c.sezione, "1001", "10");
    m.Riga(c.sezione, "1002", "-10.01");
    try {
      m.ImpaginaRighe();
      ADD_FAILURE() << c.sezione;
    } catch (const EMevWarning &e) {
      EXPECT_EQ(e.message(), QString::fromUtf8(c.messaggio));
    }
  }
}

// A section whose layout has no row slot cannot carry its rows: they would
// be numbered onto pages and never written, the file short of their amounts.
TEST(F24Paging, RowsOfASectionWithoutSlotsAreRefused) {
  struct Case {
    bool ep;
    const char *messaggio;
  };
  const Case cases[] = {
      {false, "Il tracciato V del modello F24 non ha righe per la sezione INPS: le sue righe non possono essere "
              "scritte nel file"},
      {true, "Il tracciato V del modello F24EP non ha righe per la sezione INPS: le sue righe non possono essere "
             "scritte nel file"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.ep);
    std::unique_ptr<TdmZunPlusF24> m;
    auto fissa = [&](auto *modulo) {
      modulo->slot = {{1, 4}, {2, 0}};
      modulo->CreaDataSetRighe();
      modulo->Riga(1, "1001", "10");
      modulo->Riga(2, "", "20");
      m.reset(modulo);
    };
    if (c.ep)
      fissa(new ConSlot<TdmZunPlusF24EP>);
    else
      fissa(new ConSlot<TdmZunPlusF24>);
    try {
      m->ImpaginaRighe();
      ADD_FAILURE() << "no error";
    } catch (const EMevWarning &e) {
      EXPECT_EQ(e.message(), QString::fromUtf8(c.messaggio));
    }
  }
}

TEST(F24Paging, EpRowsFlowThroughPagesWithPageTotals) {
  // 4 slots a page: three rows of section 1 and three of section 2 give page
  // 1 = the three tax rows and the first INPS row, page 2 = the other two.
  ConSlot<TdmZunPlusF24EP> m;
  m.slot = {{1, 4}, {2, 4}};
  m.SetArrotondaInps(true);
  m.CreaDataSetRighe();
  m.Riga(1, "1001", "100.00");
  m.Riga(1, "1002", "20.10");
  m.Riga(1, "1003", "3.00");
  m.Riga(2, "", "50.40"); // 50
  m.Riga(2, "", "60.50"); // 61
  m.Riga(2, "", "70.00"); // 70
  m.ImpaginaRighe();
  EXPECT_EQ(m.Posti(), (QStringList{"1:1/1", "1:1/2", "1:1/3", "2:1/4", "2:2/1", "2:2/2"}));
  EXPECT_EQ(m.Pagine(), 2);
  TZqClientDataSet *t = m.Tot();
  ASSERT_EQ(t->RecordCount(), 2);
  t->First();
  EXPECT_EQ(t->FieldByName(QStringLiteral("Pagina"))->AsInteger(), 1);
  EXPECT_DOUBLE_EQ(t->FieldByName(QStringLiteral("fTotDebito"))->AsFloat(), 173.10); // 100 + 20.10 + 3 + 50
  t->Next();
  EXPECT_EQ(t->FieldByName(QStringLiteral("Pagina"))->AsInteger(), 2);
  EXPECT_DOUBLE_EQ(t->FieldByName(QStringLiteral("fTotDebito"))->AsFloat(), 131.0); // 61 + 70
}

// The F24 EP record writes on each page as many slots as the first section
// has: a section that the layout gives more slots still fills only those.
TEST(F24Paging, EpPagesHoldTheSlotsTheRecordWrites) {
  ConSlot<TdmZunPlusF24EP> m;
  m.slot = {{1, 2}, {2, 4}};
  m.SetArrotondaInps(false);
  m.CreaDataSetRighe();
  m.Riga(2, "", "10");
  m.Riga(2, "", "20");
  m.Riga(2, "", "30");
  m.ImpaginaRighe();
  EXPECT_EQ(m.Posti(), (QStringList{"2:1/1", "2:1/2", "2:2/1"}));
  EXPECT_EQ(m.Pagine(), 2);
}

TEST(F24Descriptions, LinesAndRowsOfEachSection) {
  TZqClientDataSet riga;
  riga.AddFieldDef(QStringLiteral("IF24RSEZIONEF24"), TZqFieldType::Integer);
  for (const char *n : {"SF24RCODICETRIBUTO", "SF24RRATAREGIONE", "SF24RANNO", "SF24RSEDEINPS", "SF24RCAUSCONTR",
                        "SF24RMATRICOLA", "SF24RCODREGIONE", "SF24RCODENTE", "SF24RALTRO", "SF24RPROVINCIA",
                        "SF24RDAMESE", "SF24RDAANNO", "SF24RAMESE", "SF24RAANNO"})
    riga.AddFieldDef(QString::fromLatin1(n), TZqFieldType::String, 60);
  riga.CreateDataSet();
  riga.Append();
  const QStringList valori{"1001", "0003", "2025", "1300", "DM10", "3799915872", "08",
                           "A944", "0003", "BO",   "01",   "2025", "03",         "2025"};
  for (int i = 0; i < valori.size(); ++i)
    riga.Fields(i + 1)->SetAsString(valori[i]);
  riga.Post();
  TdmZunPlusF24 f24;
  TdmZunPlusF24EP ep;
  struct Case {
    int sezione;
    const char *f24, *ep;
  };
  const Case cases[] = {
      {1, "Tributo=1001; 0003-2025", "Tributo=1001; Rif.A=Marzo; Rif.B=2025"},
      {2, "Sede=1300; Causale=DM10; Matricola=3799915872; periodo= 03-2025",
       "Causale=DM10; Codice=1300; Estremi Id.=3799915872; Rif.A=032025"},
      {3, "Tributo=1001; Regione=08; 0003-2025", "Tributo=1001; Codice=08; Rif.A=Marzo; Rif.B=2025"},
      {4, "Tributo=1001; Ente=A944; 0003-2025", "Tributo=1001; Codice=A944; Rif.A=Marzo; Rif.B=2025"},
      {5, "", ""},
      {6, "Ente=0003; Causale=DM10; Provincia=BO; da 01-2025 a 03-2025",
       "Causale=DM10; Codice=BO; Rif.A=012025; Rif.B=032025"},
  };
  for (const Case &c : cases) {
    riga.Edit();
    riga.FieldByName(QStringLiteral("IF24RSEZIONEF24"))->SetAsInteger(c.sezione);
    riga.Post();
    EXPECT_EQ(f24.GetDescrizioneRiga(&riga), QString::fromLatin1(c.f24)) << c.sezione;
    EXPECT_EQ(ep.GetDescrizioneRiga(&riga), QString::fromLatin1(c.ep)) << c.sezione;
  }
  EXPECT_EQ(f24.GetNomeSezione(6), QStringLiteral("ALTRI ENTI"));
  EXPECT_EQ(ep.GetNomeSezione(6), QStringLiteral("INPDAP"));
  EXPECT_EQ(ep.GetNomeSezione(4), QStringLiteral("ENTI LOCALI"));
  // An instalment that is no month stays as it is.
  EXPECT_EQ(TdmZunPlusF24EP::NomeMese(QStringLiteral("0101")), QStringLiteral("0101"));
  EXPECT_EQ(TdmZunPlusF24EP::NomeMese(QStringLiteral("12")), QStringLiteral("Dicembre"));
}

// The withholdings of a month's pay fall due on the 16th of the next month; a
// Saturday, a Sunday or a national holiday moves the day to the next working
// day (16 August 2025 is a Saturday, 16 November 2025 a Sunday; 16 April 2022
// is the Saturday before Easter Monday, 16 April 2017 Easter Sunday itself).
// The new form's payment date and file name start from that day.
TEST(F24Scadenze, TheSixteenthOfTheNextMonthOrTheNextWorkingDay) {
  struct Caso {
    int anno, mese;
    QDate attesa;
  };
  const Caso casi[] = {{2025, 3, QDate(2025, 4, 16)},
                       {2025, 7, QDate(2025, 8, 18)},
                       {2025, 10, QDate(2025, 11, 17)},
                       {2025, 12, QDate(2026, 1, 16)},
                       {2022, 3, QDate(2022, 4, 19)},
                       {2017, 3, QDate(2017, 4, 18)},
                       {2025, 0, QDate()},
                       {0, 3, QDate()}};
  for (const Caso &c : casi)
    EXPECT_EQ(TdmZunPlusF24::Scadenza(c.anno, c.mese), c.attesa) << c.anno << "/" << c.mese;
}

TEST(F24Titles, TypeYearMonthAndTheIdPastTheOfficeBase) {
  EXPECT_EQ(TdmZunPlusF24::ComponiTitolo(QStringLiteral("F24"), QDate(2024, 3, 5), 1000007),
            QStringLiteral("F24_2024_03_07"));
  EXPECT_EQ(TdmZunPlusF24::ComponiTitolo(QStringLiteral("F24EP"), QDate(2024, 11, 5), 1001234),
            QStringLiteral("F24EP_2024_11_1234"));
  EXPECT_EQ(TdmZunPlusF24::CopiaDa(QStringLiteral("SLIQVCODICETRIBUTO"), 6, 0), QStringLiteral("CODICETRIBUTO"));
  EXPECT_EQ(TdmZunPlusF24::CopiaDa(QStringLiteral("SLIQVCODICETRIBUTO"), 2, 4), QStringLiteral("LIQV"));
}
} // namespace

namespace {

// A tenured teacher's FIS of February, January and March, 200.00, 100.00 and
// 300.00, each month registered and settled in that order, the form made from
// the three settlements. Pension 8.80 % and 24.20 % of each: 17.60 + 48.40,
// 8.80 + 24.20, 26.40 + 72.60 = 198.00 (P101, 33 % of 600.00); Fondo credito
// 0.35 %: 0.70 + 0.35 + 1.05 = 2.10 (P909). Each code is one row from January
// to March, however the lines of its months come.
TEST_F(F24Test, InpdapRowsCoverThePeriodsOfTheirLines) {
  using namespace registro;
  DaRegistrare();
  registro::Registro reg;
  Persona(1000001, 1, 43);
  for (const auto &[mese, lordo] : {std::pair{2, "200"}, std::pair{1, "100"}, std::pair{3, "300"}}) {
    Variazione(1000001, kFis, mese, {{1, lordo}});
    reg.Accessori(1000001, kFis, mese);
    registro::Liquida(kFis, 3, mese);
  }
  script.daMese = 1;
  script.versamenti = [](TZqClientDataSet *ds) {
    ds->SetFilter(QStringLiteral("ILIQVSEZIONEF24=6"));
    ds->SetFiltered(true);
    return Script::tickAll(ds);
  };
  const int id = Nuovo();
  ASSERT_GT(id, 0) << messaggi.join(QStringLiteral(" | ")).toStdString();
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT SF24RCAUSCONTR || ' ' || SF24RDAMESE || '-' || SF24RAMESE || ' ' || "
                          "CAST(FF24RDEBITO AS NUMERIC(18,2)) FROM TF24R_RIGHEF24 WHERE IF24TID = %1 "
                          "ORDER BY SF24RCAUSCONTR")
               .arg(id));
  q.Exec();
  QStringList righe;
  while (q.Next())
    righe << q.Value(0).toString();
  EXPECT_EQ(righe, (QStringList{"P101 01-03 198.00", "P909 01-03 2.10"}));
  EXPECT_EQ(Conta(QStringLiteral("TF24RLIQV")), 9);
}

// Written line: a settlement's INPDAP line covers its own month, so a period
// spanning two years comes from no settlement; it cannot join a row.
TEST_F(F24Test, AnInpdapLineSpanningTwoYearsCannotJoinARow) {
  auto inpdap = [](int id, const char *importo, const char *da, const char *a, const char *daAnno = "2025") {
    Linea(id, 4100002, 6, importo,
          QStringLiteral("SLIQVALTRO, SLIVQCAUSCONTR, SLIVQPROVINCIA, SLIQVDAMESE, SLIQVAMESE, SLIQVDAANNO, "
                         "SLIQVAANNO='0003', 'P101', 'BO', '%1', '%2', '%3', '2025'")
              .arg(QString::fromLatin1(da), QString::fromLatin1(a), QString::fromLatin1(daAnno)));
  };
  inpdap(5000001, "25.00", "03", "03");
  const int id = Nuovo();
  ASSERT_GT(id, 0);
  inpdap(5000004, "10.00", "12", "01", "2024");
  int corrente = id;
  EXPECT_THROW(TdmZunPlusF24::Esegui(TdmZunPlusF24::TipoF24, TdmZunPlusF24::OpAggiungiVersamenti, corrente),
               EZqException);
  EXPECT_EQ(Conta(QStringLiteral("TF24RLIQV")), 1);
}

} // namespace

} // namespace f24_test

#pragma once
// A month registered as the office registers it, for the companion program's
// tests: variations stored as the entry windows store them, computed and
// registered by the pay modules (accessory pay, collaborators, basic pay) as
// the payslip run does, and dated by the bank list's own query. No
// withholding line is written by a test.
#include "MevCVoci.h"
#include "MevUCalcoliSql.h"
#include "ZqCurrency.h"
#include "ZqDataSet.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZunMAbilitazioni.h"
#include "zunCContesto.h"
#include "zunCDialoghiCalcolo.h"
#include "zunMAccCalcola.h"
#include "zunMCedolini.h"
#include "zunMCollCalcola.h"
#include "zunMFondCalcola.h"
#include "zunMVarFond.h"
#include "zunUAnnoTemporaneo.h"
#include "zunUCalcoliAnno.h"
#include "zunUVapeBase.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace registro {

constexpr int kFis = 101;     // accessory: item 1 the compensation, item 2 the advance
constexpr int kOre = 102;     // accessory: item 3 additional hours, item 4 functional hours
constexpr int kEsperti = 103; // accessory: item 53 the fee, item 43 the split-payment VAT
constexpr int kStipendio = 10001;
constexpr int kFisDocenti = 1000200; // sub-account

inline void Sql(const QString &sql) {
  TZqQuery q;
  q.SetSQL(sql);
  q.Exec();
}

// The withholding `code` registered for a payroll record in a month, as
// "employee taxable/withheld employer taxable/charged" (empty when none).
inline QString RitenutaRegistrata(int acom, int month, int code) {
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT SUM(V.FVARRIMPONIBILEDIP), SUM(V.FVARRRITDIP), SUM(V.FVARRIMPONIBILEAMM), "
                          "SUM(V.FVARRRITAMM) FROM VVARR_REGISTRO V JOIN TREGS_REGISTROSTIP R ON R.IREGSID = "
                          "V.IREGSID WHERE R.IACOMID = %1 AND R.IMESID = %2 AND V.IRICEID = %3")
               .arg(acom)
               .arg(month)
               .arg(code));
  q.Exec();
  if (!q.Next())
    return QString();
  QStringList out;
  for (int i = 0; i < 4; ++i)
    out << Currency::fromVariant(q.Value(i)).toString(2);
  return out.join(u' ');
}

// A payroll record of the demo school in the legal position `tno`, IRPEF at
// the highest rate `maxRate`, INPS (of a fixed-term person) at `inps`.
inline void Persona(int acom, int tno, double maxRate, double inps = 0) {
  Sql(QStringLiteral("UPDATE TACOM_COMPENSI SET ITNOID = %1, FACOMALIQUOTAMAX = %2, FACOMINPS = %3, "
                     "FACOMIRAP = 8.5, FACOMINAIL = 0, IACOMSOGGENPALS = 0, FACOMIMPINPSALTRI = 0, "
                     "IACOMSCAINPDAP = 0 WHERE IACOMID = %4")
          .arg(tno)
          .arg(maxRate)
          .arg(inps)
          .arg(acom));
}

inline int NuovoId() {
  static int next = 4400000;
  return ++next;
}

// An item of an accessory variation: item, gross, subject to withholdings,
// paid in advance.
struct Voce {
  int item;
  const char *lordo;
  int soggetta = 1;
  int acconto = 0;
};

// An accessory variation as the entry window stores it, on the budget item
// `progetto` (0: none); its id.
inline int Variazione(int acom, int cot, int mese, std::initializer_list<Voce> voci, int splitPay = 0,
                      int scnt = kFisDocenti, int anf = 56, int progetto = 0) {
  const int varm = NuovoId();
  Sql(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, IVARMGIORNI, "
                     "IVARMRIRPID, LVARMCHIUSURA, LVARMPARTTIME, LVARMSPLITPAY, LVARMMODMANUALE, LVARMPREPARATA, "
                     "FVARMTOTALELORDO, FVARMTOTALENETTO, ISCNTID, IVPROID) VALUES (%1, %2, %7, %3, %4, 0, 3, 0, 0, "
                     "%5, 0, 0, 0, 0, %6, %8)")
          .arg(varm)
          .arg(acom)
          .arg(mese)
          .arg(cot)
          .arg(splitPay)
          .arg(scnt)
          .arg(anf)
          .arg(progetto > 0 ? QString::number(progetto) : QStringLiteral("NULL")));
  for (const Voce &v : voci)
    Sql(QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IVARMID, ICOMRID, IVACRUSERCODE, FVACRLORDO, "
                       "FVACRIMPONIBILE, LVACRASSOGGETTATO, LVACRACCONTO) VALUES (%1, %2, %3, %3, %4, %4, %5, %6)")
            .arg(NuovoId())
            .arg(varm)
            .arg(v.item)
            .arg(QString::fromLatin1(v.lordo))
            .arg(v.soggetta)
            .arg(v.acconto));
  return varm;
}

inline std::unique_ptr<TZqClientDataSet> Leggi(const QString &sql) {
  auto ds = std::make_unique<TZqClientDataSet>();
  TZqQuery q;
  q.SetSQL(sql);
  q.OpenInto(*ds);
  ds->First();
  return ds;
}

inline std::unique_ptr<TZqClientDataSet> PersonaLetta(int acom) {
  return Leggi(QStringLiteral("SELECT * FROM TACOM_COMPENSI WHERE IACOMID = %1").arg(acom));
}

// The payroll record of another year (`anno`) of the person of a demo 2025
// record, made as the office makes it: the person enabled for that year (an
// empty record when the year before has none, else a copy of that one), then
// the salary data typed in as the 2025 record holds them: the same person
// facts, the legal position `tno` of that year (0: the same), no hiring dates,
// and a monthly row for every month (the 2025 row of the month, else its
// first one). Its id; an existing record of the year is only given the
// position.
inline int PersonaAnno(int acom2025, int anno, int tno = 0) {
  const int anf = anno - 1969;
  auto src = PersonaLetta(acom2025);
  const int anaper = src->FieldByName(QStringLiteral("IANAPERID"))->AsInteger();
  auto esistente = Leggi(
      QStringLiteral("SELECT IACOMID FROM TACOM_COMPENSI WHERE IANAPERID = %1 AND IANFID = %2").arg(anaper).arg(anf));
  int acom = 0;
  if (!esistente->IsEmpty()) {
    acom = esistente->FieldByName(QStringLiteral("IACOMID"))->AsInteger();
  } else {
    TdmZunAbilitazioni abilitazioni;
    abilitazioni.EnableDipendente(anaper, 1, anf);
    acom = abilitazioni.IdCompenso();
    if (acom <= 0)
      throw std::runtime_error("enabling refused");
    QStringList set;
    for (const char *c : {"ICALID", "ITNOID", "IQARID", "IACOMOREPREVISTE", "IACOMRIRPID", "IDCTID", "ISEXID", "IMPGID",
                          "IREPAID", "IACOMTABIRPEFREG", "FACOMALIQUOTAMAX", "FACOMINPS", "FACOMIRAP", "FACOMINAIL",
                          "IACOMSOGGENPALS", "FACOMIMPINPSALTRI", "IACOMSCAINPDAP"})
      set << QStringLiteral("%1 = (SELECT %1 FROM TACOM_COMPENSI WHERE IACOMID = %2)")
                 .arg(QString::fromLatin1(c))
                 .arg(acom2025);
    Sql(QStringLiteral("UPDATE TACOM_COMPENSI SET %1, DACOMINIRAPP = NULL, DACOMFINERAPP = NULL WHERE IACOMID = %2")
            .arg(set.join(QStringLiteral(", ")))
            .arg(acom));
    Sql(QStringLiteral(
            "INSERT INTO TASTI_ANASTIPENDI (IASTIID, IACOMID, IMESID, IASTIANZIANITA, IASTIORESERVIZIO, LASTICATTEDRA, "
            "IASTIOREECCEDENTI, LASTIPARTTIME, LASTIMATSCOPNOMINA) SELECT GEN_ID(TASTI_ANASTIPENDI, 1), %1, "
            "MES.IMESID, A.IASTIANZIANITA, A.IASTIORESERVIZIO, A.LASTICATTEDRA, A.IASTIOREECCEDENTI, A.LASTIPARTTIME, "
            "A.LASTIMATSCOPNOMINA FROM TMES_MESI MES JOIN TASTI_ANASTIPENDI A ON A.IASTIID = (SELECT FIRST 1 S.IASTIID "
            "FROM TASTI_ANASTIPENDI S WHERE S.IACOMID = %2 ORDER BY CASE WHEN S.IMESID = MES.IMESID THEN 0 ELSE 1 END, "
            "S.IMESID) WHERE MES.IMESID BETWEEN 1 AND 12 AND NOT EXISTS (SELECT 1 FROM TASTI_ANASTIPENDI T WHERE "
            "T.IACOMID = %1 AND T.IMESID = MES.IMESID)")
            .arg(acom)
            .arg(acom2025));
  }
  if (tno > 0)
    Sql(QStringLiteral("UPDATE TACOM_COMPENSI SET ITNOID = %1 WHERE IACOMID = %2").arg(tno).arg(acom));
  return acom;
}

// The row of a payslip run as the run hands it to the pay modules, on the
// budget item `progetto` chosen in the run (0: none).
inline std::unique_ptr<TZqClientDataSet> Corsa(int acom, int cot, int mese, int gruppo = 1, int anf = 56,
                                               int progetto = 0) {
  auto ds = std::make_unique<TZqClientDataSet>();
  for (const char *n : {"IACOMID", "IANFID", "IMESID", "ICOTID", "IREGSGRUPPO", "IVPROID"})
    ds->AddFieldDef(QString::fromLatin1(n), TZqFieldType::Integer);
  ds->AddFieldDef(QStringLiteral("INAIL_LUL"), TZqFieldType::Boolean);
  ds->CreateDataSet();
  ds->Append();
  ds->FieldByName(QStringLiteral("IACOMID"))->SetAsInteger(acom);
  ds->FieldByName(QStringLiteral("IANFID"))->SetAsInteger(anf);
  ds->FieldByName(QStringLiteral("IMESID"))->SetAsInteger(mese);
  ds->FieldByName(QStringLiteral("ICOTID"))->SetAsInteger(cot);
  ds->FieldByName(QStringLiteral("IREGSGRUPPO"))->SetAsInteger(gruppo);
  ds->FieldByName(QStringLiteral("IVPROID"))->SetAsInteger(progetto);
  ds->FieldByName(QStringLiteral("INAIL_LUL"))->SetAsBoolean(false);
  ds->Post();
  return ds;
}

// A basic-pay month of a person stored as the variation window stores it: the
// salary items (item, gross), the exemption items the year's rules give a
// salary payment (those of the IVS exemption of 2023 and 2024) at zero when
// not given, the minutes of the items paid by the hour, the days of the
// holidays item (10015) and the variation's notes; its id. Before it is
// registered the office may type its service periods (PeriodoVariazione).
inline int VariazioneStipendio(int acom, int mese, std::initializer_list<std::pair<int, const char *>> voci,
                               std::initializer_list<std::pair<int, int>> minuti = {}, int anno = 2025,
                               bool parteTempo = false, const QString &note = QString(), int giorniFerie = 0) {
  std::vector<std::pair<int, QString>> righe;
  {
    std::optional<TzunAnnoTemporaneo> annoDelMese;
    if (anno != zunAnnoCorrente())
      annoDelMese.emplace(anno);
    TZqClientDataSet voceAnno;
    for (const char *n : {"ICOMRID", "IVACRUSERCODE", "LVACRASSOGGETTATO"})
      voceAnno.AddFieldDef(QString::fromLatin1(n), TZqFieldType::Integer);
    voceAnno.CreateDataSet();
    for (const auto &[item, lordo] : voci) {
      righe.emplace_back(item, QString::fromLatin1(lordo));
      voceAnno.Append();
      voceAnno.FieldByName(QStringLiteral("ICOMRID"))->SetAsInteger(item);
      voceAnno.Post();
    }
    if (CalcolaAnnoCorrente)
      CalcolaAnnoCorrente->AddVociEsoneroIVS(voceAnno);
    for (voceAnno.First(); !voceAnno.Eof(); voceAnno.Next()) {
      const int item = voceAnno.FieldByName(QStringLiteral("ICOMRID"))->AsInteger();
      if (std::none_of(righe.begin(), righe.end(), [item](const auto &r) { return r.first == item; }))
        righe.emplace_back(item, QStringLiteral("0"));
    }
  }
  const int varm = NuovoId();
  const QDate dal(anno, mese, 1);
  // The window stores the payment type's family beside the type.
  Sql(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, ICOSID, IVARMGIORNI, "
                     "IVARMGIORNITFR, IVARMRIRPID, LVARMPARTTIME, LVARMCHIUSURA, DVARMDAL, DVARMAL, SVARMNOTE) VALUES "
                     "(%1, %2, %7, %3, %4, (SELECT ICOSID FROM TCOT_TIPOCOMP WHERE ICOTID = %4), 30, 30, 1, %8, 0, "
                     "'%5', '%6', %9)")
          .arg(varm)
          .arg(acom)
          .arg(mese)
          .arg(kStipendio)
          .arg(dal.toString(Qt::ISODate), dal.addMonths(1).addDays(-1).toString(Qt::ISODate))
          .arg(anno - 1969)
          .arg(parteTempo ? 1 : 0)
          .arg(note.isEmpty() ? QStringLiteral("NULL")
                              : QStringLiteral("'%1'").arg(QString(note).replace(u'\'', QStringLiteral("''")))));
  for (const auto &[item, lordo] : righe)
    Sql(QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IVARMID, ICOMRID, IVACRUSERCODE, FVACRLORDO, "
                       "FVACRLORDOINTERO, LVACRASSOGGETTATO, FVACRGIORNIFERIE) VALUES (%1, %2, %3, %3, %4, %4, 1, %5)")
            .arg(NuovoId())
            .arg(varm)
            .arg(item)
            .arg(lordo)
            .arg(item == 10015 && giorniFerie > 0 ? QString::number(giorniFerie) : QStringLiteral("NULL")));
  for (const auto &[item, min] : minuti)
    Sql(QStringLiteral("UPDATE TVACR_VARCOMPRIGHE SET IVACRORE = %1 WHERE IVARMID = %2 AND ICOMRID = %3")
            .arg(min)
            .arg(varm)
            .arg(item));
  return varm;
}

// The union dues of a payroll record, a fixed 12.00 a month from `dal`, as
// the "Ritenute varie" table and the record's page store them (the kind of
// various withholding made once).
constexpr int kQuotaSindacale = 1000901;
inline void QuotaSindacale(int acom, const QDate &dal) {
  Sql(QStringLiteral("UPDATE OR INSERT INTO TRITV_RITVARIE (IRITVID, IRITVUSERCODE, SRITVSDESC, SRITVLDESC, "
                     "FRITVALIQUOTA, LRITVDECRIMPIRPEF, LRITVSINDACALE, ITVCOID) VALUES (%1, 900, 'SIND', 'Quota "
                     "sindacale', 0, 0, 1, 4) MATCHING (IRITVID)")
          .arg(kQuotaSindacale));
  Sql(QStringLiteral("INSERT INTO TANRV_ANARITVARIE (IANRVID, IACOMID, IRITVID, IANRVORDINE, FANRVIMPORTO, DSTART) "
                     "VALUES (%1, %2, %3, 10, 12, '%4')")
          .arg(NuovoId())
          .arg(acom)
          .arg(kQuotaSindacale)
          .arg(dal.toString(Qt::ISODate)));
}

// A supply teacher (legal position 2) of the demo school in the ESPERO
// pension fund: her enrolment of 20 November 2024 (relationship from 1
// September 2024) with an extra 0.50 %, as the record's fund page stores it.
// The fund's withholding types (14 the fixed part, 15 the extra part, 16 the
// enrolment fee) and the salary type's grid rows for them come with the
// archive.
inline void AdesioneEspero(int acom) {
  Sql(QStringLiteral("INSERT INTO TAFP_ADESIONIFONDI (IAFPID, IACOMID, IFPCID, DAFPADESIONE, DAFPINIZIORAPP, "
                     "FAFPPERCVAR) VALUES (%1, %2, 1, '2024-11-20', '2024-09-01', 0.5)")
          .arg(NuovoId())
          .arg(acom));
}

// The contribution rates of 2023 and the salary type's withholding grid of
// that year, as the office keeps them for a past year it still pays in. The
// rates were those the demo holds for 2025 (db/seed/accessory.sql gives their
// laws: pension 8.80 % employee and 24.20 % school, Fondo credito 0.35 %, TFS
// 2.50 % and 7.10 % on 80 % of the fixed pay, INPS 1.61 % on the school, IRAP
// 8.50 %), but for the INPS daily minimum, 53.95 in 2023 (INPS circ. 11 of 1
// February 2023) against 57.32 in 2025. The school's compensation parameters of
// that year as the office kept them in 2025 (INPS office and company numbers).
constexpr int kAnfId2023 = 2023 - 1969;
inline void Aliquote2023() {
  Sql(QStringLiteral(
          "INSERT INTO TRICA_ALIQRITCONT (IRICAID, IANFID, IRICEID, ITNOID, FRICAALIQUOTADIP, FRICAALIQUOTAAMM, "
          "FRICASCAGLIONEDA, FRICASCAGLIONEA, FRICAMINIMALE) SELECT IRICAID + 5000000, %1, IRICEID, ITNOID, "
          "FRICAALIQUOTADIP, FRICAALIQUOTAAMM, FRICASCAGLIONEDA, FRICASCAGLIONEA, CASE WHEN FRICAMINIMALE IS NULL "
          "THEN NULL ELSE 53.95 END FROM TRICA_ALIQRITCONT WHERE IANFID = 56")
          .arg(kAnfId2023));
  Sql(QStringLiteral(
          "INSERT INTO TCOGR_GRIGLIARIT (ICOGRID, IANFID, ICOTID, IRICEID, ITNOID, ICOMRID, FCOGRPERCIMPDIP, "
          "FCOGRPERCIMPAMM) SELECT ICOGRID + 5000000, %1, ICOTID, IRICEID, ITNOID, ICOMRID, FCOGRPERCIMPDIP, "
          "FCOGRPERCIMPAMM FROM TCOGR_GRIGLIARIT WHERE IANFID = 56 AND ICOTID = %2")
          .arg(kAnfId2023)
          .arg(kStipendio));
  Sql(QStringLiteral("INSERT INTO TPACO_PARCOMPENSI (IPACOID, IANFID, IDWGANFID, LPACOAFAM, SPACOMATRAZIENDA, "
                     "SPACOMATRAZACC, SPACOPOSINAIL, SPACOSEDEINPS, SPACOISCRINPDAP, IPACORATEI13MA, IPACOINPS_PT, "
                     "IPACOF24EP, LPACOSCIOPGIOLORDO, IPACO13TNO, IPACOPRE96PROG, IPACOVERSPAG, IPACORITACCO, "
                     "LPACOARRINPSIMP) SELECT IPACOID + 5000000, %1, IDWGANFID, LPACOAFAM, SPACOMATRAZIENDA, "
                     "SPACOMATRAZACC, SPACOPOSINAIL, SPACOSEDEINPS, SPACOISCRINPDAP, IPACORATEI13MA, IPACOINPS_PT, "
                     "IPACOF24EP, LPACOSCIOPGIOLORDO, IPACO13TNO, IPACOPRE96PROG, IPACOVERSPAG, IPACORITACCO, "
                     "LPACOARRINPSIMP FROM TPACO_PARCOMPENSI WHERE IANFID = 56")
          .arg(kAnfId2023));
  // The exemption items of 2023 (salary and 13th month) in the salary type's grid: no
  // contribution, IRPEF on the whole of them, 100 % of the employee's (D.P.R. 600/1973 art. 23):
  // the contribution the employee no longer bears is income (TUIR art. 51 c. 2 lett. a lets off
  // only what he pays).
  for (const int item : {COMR_ESONERO_IVS_STIP, COMR_ESONERO_IVS_13})
    for (const int tno : {1, 2, 8})
      Sql(QStringLiteral("INSERT INTO TCOGR_GRIGLIARIT (ICOGRID, IANFID, ICOTID, IRICEID, ITNOID, ICOMRID, "
                         "FCOGRPERCIMPDIP, FCOGRPERCIMPAMM) VALUES (%1, %2, %3, 7, %4, %5, 100, 0)")
              .arg(NuovoId())
              .arg(kAnfId2023)
              .arg(kStipendio)
              .arg(tno)
              .arg(item));
}

// A service period of a stored basic-pay variation as the "Periodi" window of
// the variation writes it: dates, days, qualification, weekly hours planned,
// minutes served, full chair, extra and substitution minutes, and its absences
// (absence type, days or hours); its days and INPS weeks and days follow from
// its dates as the window works them out, and the window's checks refuse it
// as they refuse it there (a reducing absence covers its whole period).
struct Periodo {
  QDate dal, al;
  int qualifica = 0;
  int previste = 0;
  int servizio = 0;
  bool cattedra = false;
  int eccedenti = 0;
  int sostituzione = 0;
  std::vector<std::pair<int, int>> assenze;
};
inline void PeriodoVariazione(int varm, const Periodo &p) {
  const QList<TzunVapeBase::Colonna> colonne = TzunVapeBase::LoadTipiAssenza();
  const TzunVapeBase::Master master{QStringLiteral(" JOIN TVARM_VARIAZIONI VARM ON VARM.IVARMID=VAPE.IVARMID"),
                                    QStringLiteral(" AND VARM.IVARMID=:IVARMID"), QStringLiteral("IVARMID"), varm,
                                    QStringLiteral(" AND VAPE.IVARMID=:IVARMID")};
  auto variazione = Leggi(QStringLiteral("SELECT VARM.DVARMDAL, VARM.DVARMAL, ACOM.DACOMINIRAPP FROM TVARM_VARIAZIONI "
                                         "VARM JOIN TACOM_COMPENSI ACOM ON ACOM.IACOMID = VARM.IACOMID WHERE "
                                         "VARM.IVARMID = %1")
                              .arg(varm));
  TZqClientDataSet periodi;
  TzunVapeBase::OpenPeriodi(periodi, colonne, master);
  periodi.Append();
  auto set = [&periodi](const char *field, const QVariant &v) {
    periodi.FieldByName(QString::fromLatin1(field))->SetValue(v);
  };
  set("DVAPEDAL", p.dal);
  set("DVAPEAL", p.al);
  set("IQARID", p.qualifica);
  set("IVAPEOREPREVISTE", p.previste);
  set("IVAPEORESERVIZIO", p.servizio);
  set("LVAPECATTEDRA", p.cattedra ? 1 : 0);
  set("IVAPEOREECCEDENTI", p.eccedenti);
  set("IVAPEOREECCNC", p.sostituzione);
  for (const auto &[tipo, quanti] : p.assenze) {
    int colonna = 0;
    while (colonna < colonne.size() && colonne[colonna].tipo != tipo)
      ++colonna;
    if (colonna == colonne.size())
      throw std::runtime_error("absence type without column");
    const QString nn = TzunVapeBase::Suffisso(colonna + 1);
    periodi.FieldByName(QStringLiteral("ITACOID") + nn)->SetAsInteger(tipo);
    periodi.FieldByName(QStringLiteral("IVARDGIORNIORE") + nn)->SetAsFloat(quanti);
  }
  // The window's own steps on posting the row: days from the dates, its checks, the strike kind.
  TzunVapeBase::CalcGiorniAutomatici(periodi, p.dal.year(), p.dal.month(),
                                     variazione->FieldByName(QStringLiteral("DACOMINIRAPP"))->AsDate());
  TzunVapeBase::CheckPeriodo(periodi, colonne, variazione->FieldByName(QStringLiteral("DVARMDAL"))->AsDate(),
                             variazione->FieldByName(QStringLiteral("DVARMAL"))->AsDate());
  TzunVapeBase::SetTipoAssenzaSciopero(periodi, colonne);
  periodi.Post();
  TzunVapeBase::SalvaPeriodo(periodi, colonne.size(), QStringLiteral("IVARMID"), varm);
}

// What the person's previous employers of the year paid and withheld, as the
// office types it from their certificates in "Datore di lavoro precedente"
// when it computes the year-end adjustment: taxable, IRPEF, regional and
// municipal surcharges, and the days of work there (0: none typed).
struct DatorePrecedente {
  const char *imponibile, *irpef, *regionale, *comunale;
  int giorni = 0;
};

// The calculation's windows while the adjustment is computed: the previous
// employer's window filled in with `dati`; nothing else is asked there.
class FinestraDatorePrecedente : public TzunDialoghiCalcolo {
public:
  explicit FinestraDatorePrecedente(const DatorePrecedente &dati) : m_dati(dati) {}
  int ScegliImportoOrario(TZqClientDataSet &) override { throw std::logic_error("unexpected window"); }
  void MostraOreEccedentiNonCattedra(int, double, double, double, double, double, double) override {
    throw std::logic_error("unexpected window");
  }
  void ChiediNumeroLiquidazioni(const QString &, int &) override { throw std::logic_error("unexpected window"); }
  void DatiDatorePrecedente(TZqClientDataSet &adjustment, TZqClientDataSet *) override {
    for (const auto &[field, value] : {std::pair{"FCONGIMPONIBILE_P", m_dati.imponibile},
                                       {"FCONGCUMULO_P", m_dati.irpef},
                                       {"FCONGADDREG_PAG_P", m_dati.regionale},
                                       {"FCONGADDCOM_PAG_P", m_dati.comunale}})
      adjustment.FieldByName(QString::fromLatin1(field))->SetAsCurrency(Currency::parse(QString::fromLatin1(value)));
    if (m_dati.giorni > 0)
      adjustment.FieldByName(QStringLiteral("ICONGGIORNI_P"))->SetAsInteger(m_dati.giorni);
  }

private:
  DatorePrecedente m_dati;
};

// The pay modules that compute and register a month, as the payslip run calls them.
class Registro {
public:
  Registro() : acc(std::make_unique<TdmZunAccCalcola>()), coll(std::make_unique<TdmZunCollCalcola>()) {}

  // The month's accessory variations of a person computed and registered.
  void Accessori(int acom, int cot, int mese, int gruppo = 1, int anf = 56) {
    auto run = Corsa(acom, cot, mese, gruppo, anf);
    auto person = PersonaLetta(acom);
    acc->xqcVacr->Close();
    acc->BuildCedolino(*run, *person);
    acc->RegistraVariazioni(*run, *person, nullptr, *run);
  }

  // An advance of the month paid on an accessory type, stored as the "Acconti"
  // window stores it, then taken into the person's variation of that type and
  // month (its advance item) as "Acquisizione acconti" takes it.
  void Acconto(int acom, int cot, int mese, const char *importo) {
    TZqQuery ins;
    TMevSql::Load(ins, QStringLiteral("QRY_ACCO"), QStringLiteral("INSERT"));
    ins.SetParam(QStringLiteral("IACOMID"), acom);
    ins.SetParam(QStringLiteral("ICOTID"), cot);
    ins.SetParam(QStringLiteral("IMESID"), mese);
    ins.SetParam(QStringLiteral("FACCONTO"), QVariant::fromValue(Currency::parse(QString::fromLatin1(importo))));
    ins.Exec();
    TZqQuery varm;
    TMevSql::Load(varm, QStringLiteral("QRY_ACCO_ACOM_GRID_VARM"));
    varm.SetParam(QStringLiteral("IACOMID"), acom);
    varm.SetParam(QStringLiteral("ICOTID"), cot);
    varm.SetParam(QStringLiteral("IMESID"), mese);
    varm.Exec();
    if (!varm.Next())
      throw std::runtime_error("no variation for the advance");
    auto advance = Leggi(QStringLiteral("SELECT IACCOID, %1 AS IVARMID, FACCONTO FROM TACCO_ACCONTI WHERE IACOMID = %2 "
                                        "AND ICOTID = %3 AND IMESID = %4")
                             .arg(varm.Value(0).toInt())
                             .arg(acom)
                             .arg(cot)
                             .arg(mese));
    acc->ApplyAcconto(*advance);
  }

  // A collaborator's month (its variation stored) computed and registered.
  void Collaboratore(int acom, int cot, int mese) {
    auto run = Corsa(acom, cot, mese);
    auto person = PersonaLetta(acom);
    TZqClientDataSet payslip;
    TdmZunCedolini::DefineCedolino(payslip);
    payslip.Append();
    payslip.FieldByName(QStringLiteral("IACOMID"))->SetAsInteger(acom);
    payslip.Post();
    coll->CloseDataSets();
    coll->BuildCedolino(*run, *person);
    coll->RegistraVariazione(*run, *person, payslip, *run);
    coll->CloseDataSets();
  }

  // A basic-pay month of a person: the salary items (item, gross) stored as the
  // salary-data page stores them, the variation computed, the payslip built and
  // registered in the payslip run's group `gruppo`. With `conguaglio` the
  // year-end adjustment is computed on the variation first, as the variation
  // window's command computes it. A closing month is closed as the variation
  // window's "Chiusura" closes it (13th month and holidays, the closing payment
  // type) before the run. `minuti` gives the minutes of the items paid by the
  // hour (extra hours), as the page stores them beside the amount.
  //
  // `anno` another year's month (its payroll record from PersonaAnno): the
  // office works in that year while it computes and registers it.
  // `parteTempo` a part-time month, as the variation window marks it from the
  // month's salary data; `progetto` the budget item of the run. `precedente`
  // (with `conguaglio`) the previous employers' figures, which the office
  // types in the window the adjustment's command opens.
  static void Stipendio(int acom, int mese, std::initializer_list<std::pair<int, const char *>> voci,
                        bool conguaglio = false, int gruppo = 1, bool chiusura = false,
                        std::initializer_list<std::pair<int, int>> minuti = {}, int anno = 2025,
                        bool parteTempo = false, int progetto = 0, const DatorePrecedente *precedente = nullptr) {
    std::optional<TzunAnnoTemporaneo> annoDelMese;
    if (anno != zunAnnoCorrente())
      annoDelMese.emplace(anno);
    const int anf = anno - 1969;
    const int varm = VariazioneStipendio(acom, mese, voci, minuti, anno, parteTempo);
    Registra(acom, mese, varm, conguaglio, gruppo, chiusura, anf, progetto, precedente);
  }

  // The stored basic-pay variation `varm` of a month computed and registered as
  // above (the office's "Elimina conguaglio" before it takes its adjustment
  // away; `conguaglio` computes it anew).
  static void Registra(int acom, int mese, int varm, bool conguaglio, int gruppo = 1, bool chiusura = false,
                       int anf = 56, int progetto = 0, const DatorePrecedente *precedente = nullptr) {
    TdmZunFondCalcola fond;
    auto person = PersonaLetta(acom);
    auto items =
        Leggi(QStringLiteral("SELECT * FROM TVACR_VARCOMPRIGHE WHERE IVARMID = %1 AND IREGSID IS NULL ORDER BY IVACRID")
                  .arg(varm));
    fond.RicalcolaVariazioneById(*items, *person, varm);
    fond.CloseDataSets();
    if (conguaglio) {
      const QString righe = QStringLiteral("SELECT VACR.*, COMR.LCOMRTRATTENUTA, COMR.SCOMRSDESC, COMR.SCOMRLDESC FROM "
                                           "TVACR_VARCOMPRIGHE VACR LEFT JOIN TCOMR_RIGHECOMP COMR ON COMR.ICOMRID = "
                                           "VACR.ICOMRID WHERE VACR.IVARMID = %1 AND VACR.IREGSID IS NULL ORDER BY "
                                           "VACR.IVACRUSERCODE, VACR.IVACRID")
                                .arg(varm);
      const QString variazione = QStringLiteral("SELECT * FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(varm);
      auto rows = Leggi(righe);
      fond.CalcRitenuteVariazione(*Leggi(variazione), *rows, 0, nullptr, *person);
      fond.CloseDataSets();
      if (precedente) {
        // Computed from the variation window, which asks for the previous employer.
        FinestraDatorePrecedente finestra(*precedente);
        TzunDialoghiCalcolo *prima = zunSetDialoghiCalcolo(&finestra);
        try {
          fond.CalcConguaglio(*Leggi(variazione), *person, true, *rows);
        } catch (...) {
          zunSetDialoghiCalcolo(prima);
          throw;
        }
        zunSetDialoghiCalcolo(prima);
      } else {
        fond.CalcConguaglio(*Leggi(variazione), *person, false, *rows);
      }
      fond.CloseDataSets();
    }
    int cot = kStipendio;
    if (chiusura) {
      if (!TzunVarFond::CalcolaChiusura(varm, *person, fond))
        throw std::runtime_error("closing refused");
      fond.CloseDataSets();
      TZqQuery tipo;
      tipo.SetSQL(QStringLiteral("SELECT ICOTID FROM TVARM_VARIAZIONI WHERE IVARMID = %1").arg(varm));
      tipo.Exec();
      tipo.Next();
      cot = tipo.Value(0).toInt();
    }
    auto run = Corsa(acom, cot, mese, gruppo, anf, progetto);
    fond.BuildCedolino(*run, *run);
    fond.RegistraVariazione(*run, *person, nullptr, *run);
    fond.CloseDataSets();
  }

  // A basic-pay month of another year, registered as above.
  static void StipendioAnno(int anno, int acom, int mese, std::initializer_list<std::pair<int, const char *>> voci) {
    Stipendio(acom, mese, voci, false, 1, false, {}, anno);
  }

  // The payment date the bank list of the key gives to its registrations.
  static void Paga(int cot, int mese, const QDate &data, int acom = 0) {
    TZqQuery ids;
    ids.SetSQL(QStringLiteral("SELECT IREGSID FROM TREGS_REGISTROSTIP WHERE ICOTID = %1 AND IMESID = %2%3")
                   .arg(cot)
                   .arg(mese)
                   .arg(acom ? QStringLiteral(" AND IACOMID = %1").arg(acom) : QString()));
    ids.Exec();
    TZqQuery q;
    TMevSql::Load(q, QStringLiteral("QRY_REGS_UPD_DPAG"));
    while (ids.Next()) {
      q.SetParam(QStringLiteral("IREGSID"), ids.Value(0).toInt());
      q.SetParam(QStringLiteral("DREGSPAGAMENTO"), data);
      q.Exec();
    }
  }

  std::unique_ptr<TdmZunAccCalcola> acc;
  std::unique_ptr<TdmZunCollCalcola> coll;
};

// The collaborators' compensation type of the tests (item 11001 the
// compensation, 11011 the INAIL share) and a collaborator on it: Gestione
// Separata 35.03 %, IRPEF 23 %, IRAP 8.50 %.
constexpr int kCollaborazioni = 1000201;
inline void PersonaCollaboratore(int acom) {
  Sql(QStringLiteral("UPDATE OR INSERT INTO TCOT_TIPOCOMP (ICOTID, ICOTUSERCODE, SCOTLDESC, SCOTSDESC, ICOSID, "
                     "ICOTFONDAMENTALE, ICOTCHIUSURA, ICOTGRUPPO, IANFID) VALUES (%1, 201, 'Collaborazioni', "
                     "'Collaborazioni', 11000, 2, 0, 1, 56) MATCHING (ICOTID)")
          .arg(kCollaborazioni));
  Sql(QStringLiteral("UPDATE TACOM_COMPENSI SET ITNOID = 11, FACOMALIQUOTAMAX = 23, FACOMINPS = 35.03, "
                     "FACOMIRAP = 8.5, FACOMINAIL = 0, IACOMSOGGENPALS = 0, FACOMIMPINPSALTRI = 0, "
                     "IACOMSCAINPDAP = 0, IACOMRIRPID = 3, ICALID = 6 WHERE IACOMID = %1")
          .arg(acom));
}
// A collaborator's variation of the month as the entry window stores it, with
// the IRPEF treatment `irpef` chosen in it (2: the year-end adjustment).
inline int VariazioneCollaborazione(int acom, int mese, std::initializer_list<std::pair<int, const char *>> voci,
                                    int irpef = 3) {
  const int varm = NuovoId();
  Sql(QStringLiteral("INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, ICOSID, IVARMGIORNI, "
                     "IVARMRIRPID, LVARMCHIUSURA, LVARMPARTTIME, LVARMSPLITPAY, LVARMMODMANUALE, LVARMPREPARATA) "
                     "VALUES (%1, %2, 56, %3, %4, 11000, 30, %5, 0, 0, 0, 0, 0)")
          .arg(varm)
          .arg(acom)
          .arg(mese)
          .arg(kCollaborazioni)
          .arg(irpef));
  for (const auto &[item, importo] : voci)
    Sql(QStringLiteral("INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IVARMID, ICOMRID, IVACRUSERCODE, FVACRLORDO, "
                       "FVACRIMPONIBILE, LVACRASSOGGETTATO, LVACRACCONTO) VALUES (%1, %2, %3, %3, %4, %4, 1, 0)")
            .arg(NuovoId())
            .arg(varm)
            .arg(item)
            .arg(QString::fromLatin1(importo)));
  return varm;
}

// The registers a test starts from: none.
inline void SvuotaRegistro() {
  for (const char *table : {"TVACR_VARCOMPRIGHE", "TVARR_VARRITENUTE", "TVARM_VARIAZIONI", "TREGS_REGISTROSTIP"})
    Sql(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
}

// The main seat in Bologna (region 06, province BO), where a settlement pays
// the surcharges and IRAP.
inline void SedeBologna() {
  Sql(QStringLiteral("UPDATE TSED_SEDI SET ISRPCID = 1, SSEDCAP = '40126' WHERE LDWGSEDMAIN = 1"));
}

// A person's FIS of March, `lordo` gross at the highest IRPEF rate of 43 %, in
// the legal position `tno` (1 tenured, 8 supply teacher), stored as the entry
// window stores it and registered by the accessory pay module.
inline void FisDiMarzo(int acom, int tno, const char *lordo) {
  Persona(acom, tno, 43);
  Variazione(acom, kFis, 3, {{1, lordo}});
  Registro().Accessori(acom, kFis, 3);
}

} // namespace registro

// zuncalcola: the figures of the per-year rules from the command line, for
// tests and for anyone who must check a figure. No windows.
//
//   zuncalcola <database> --anno <year> --reddito <yearly income> [--giorni <days>]
//     an employee with that yearly employment income, no dependants, working
//     the last <days> days of the year, up to 31 December (365 by default): the
//     days from 1 July are the credits' second half of 2020;
//   with --comune <cadastral code>, the municipal surcharge of that
//     municipality on the income, by the municipal table of the year (its
//     exemption and brackets), the delivered table when it is newer than the
//     stored one;
//   zuncalcola <database> --anno <year> --dipendente <payroll record> --mese <month> [--divisore <n>]
//     one person's month as the database holds it: the withholding lines of its
//     variations, else of its registrations; the basic-pay payslip of its salary
//     data when no basic-pay variation stands for it; then each basic-pay
//     variation of the month computed again from its stored lines and items:
//     various withholdings, IRPEF, deductions, the items the year's rules add,
//     surcharges and, for a variation that carries it, the adjustment; beside
//     them the credits the variation took when its payslip computed it. The
//     month's payment figures are those its payments take. A month with none
//     of these is named as such.
//
// One "Name value" line per figure, in a fixed order, amounts with two
// decimals and "." as decimal mark. Nothing is written to the database: the
// whole run is one transaction that is rolled back.

#include "MevCExcept.h"
#include "MevCRitenute.h"
#include "MevCTipiNomina.h"
#include "MevCVoci.h"
#include "MevUCalcolaAnno.h"
#include "MevUCalcoli.h"
#include "MevUCalcoliSql.h"
#include "ZqConnection.h"
#include "ZqCurrency.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqParams.h"
#include "ZqPaths.h"
#include "ZqQuery.h"
#include "ZqQueryCollection.h"
#include "ZqTransaction.h"
#include "anno/zunUCalcoliAnnoClassi.h"
#include "mevCQueryText.h"
#include "zunCCalcolaAnno.h"
#include "zunMAddIrpef.h"
#include "zunMFondCalcola.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <clocale>
#include <cstdio>
#include <cxxabi.h>
#include <initializer_list>
#include <memory>
#include <typeinfo>

namespace {

// A fault of the command line or of the data: its message goes to the error output.
struct Errore {
  QString message;
  int status;
};

[[noreturn]] void fail(const QString &message, int status = 1) {
  throw Errore{message, status};
}

const char kUso[] = "Uso: zuncalcola <database> --anno <anno> --reddito <reddito annuo> [--giorni <giorni>] "
                    "[--comune <codice catastale>]\n"
                    "     (giorni: gli ultimi dell'anno, fino al 31 dicembre; 365 se omesso)\n"
                    "     zuncalcola <database> --anno <anno> --dipendente <id dati retributivi> --mese <mese> "
                    "[--divisore <n>]";

struct Opzioni {
  QString database;
  int anno = 0;
  bool reddito = false;
  Currency importo;
  int giorni = 365;
  QString comune;
  int dipendente = 0;
  int mese = 0;
  int divisore = 0;
};

int intero(const QString &option, const QString &text) {
  bool ok = false;
  const int v = text.trimmed().toInt(&ok);
  if (!ok)
    fail(QStringLiteral("Valore \"%1\" non valido per %2: è atteso un numero intero.").arg(text, option), 2);
  return v;
}

Opzioni leggiOpzioni(const QStringList &args) {
  Opzioni o;
  QStringList seen;
  for (int i = 1; i < args.size(); ++i) {
    const QString &a = args[i];
    if (!a.startsWith(QLatin1String("--"))) {
      if (!o.database.isEmpty())
        fail(QStringLiteral("Argomento \"%1\" non previsto.").arg(a), 2);
      o.database = a;
      continue;
    }
    static const QStringList known = {QStringLiteral("--anno"),       QStringLiteral("--reddito"),
                                      QStringLiteral("--giorni"),     QStringLiteral("--comune"),
                                      QStringLiteral("--dipendente"), QStringLiteral("--mese"),
                                      QStringLiteral("--divisore")};
    if (!known.contains(a))
      fail(QStringLiteral("Opzione \"%1\" sconosciuta.").arg(a), 2);
    if (seen.contains(a))
      fail(QStringLiteral("Opzione \"%1\" ripetuta.").arg(a), 2);
    seen << a;
    if (i + 1 >= args.size())
      fail(QStringLiteral("Manca il valore dell'opzione \"%1\".").arg(a), 2);
    const QString v = args[++i];
    if (a == QLatin1String("--anno")) {
      o.anno = intero(a, v);
    } else if (a == QLatin1String("--reddito")) {
      // The decimal mark is "."; a "," is taken as one too.
      QString t = v.trimmed();
      t.replace(QLatin1Char(','), QLatin1Char('.'));
      if (!Currency::tryParse(t, o.importo) || o.importo < Currency())
        fail(QStringLiteral("Reddito \"%1\" non valido: è atteso un importo non negativo (es. 20000.00).").arg(v), 2);
      o.reddito = true;
    } else if (a == QLatin1String("--giorni")) {
      o.giorni = intero(a, v);
    } else if (a == QLatin1String("--comune")) {
      // A cadastral code: a letter and three digits.
      o.comune = v.trimmed().toUpper();
      static const QRegularExpression codice(QStringLiteral("^[A-Z][0-9]{3}$"));
      if (!codice.match(o.comune).hasMatch())
        fail(QStringLiteral("Codice catastale \"%1\" non valido: è atteso un codice come A944.").arg(v), 2);
    } else if (a == QLatin1String("--dipendente")) {
      o.dipendente = intero(a, v);
    } else if (a == QLatin1String("--mese")) {
      o.mese = intero(a, v);
    } else if (a == QLatin1String("--divisore")) {
      o.divisore = intero(a, v);
    }
  }
  if (o.database.isEmpty() || o.anno == 0)
    fail(QStringLiteral("Indicare il database e l'anno."), 2);
  if (o.anno < 1990 || o.anno > 2100)
    fail(QStringLiteral("Anno %1 non valido.").arg(o.anno), 2);
  if (o.reddito == (o.dipendente != 0))
    fail(QStringLiteral("Indicare --reddito oppure --dipendente (uno dei due)."), 2);
  if (o.reddito) {
    if (seen.contains(QStringLiteral("--mese")) || seen.contains(QStringLiteral("--divisore")))
      fail(QStringLiteral("--mese e --divisore valgono solo con --dipendente."), 2);
    if (o.giorni < 1 || o.giorni > 365)
      fail(QStringLiteral("Giorni %1 non validi: sono attesi da 1 a 365.").arg(o.giorni), 2);
  } else {
    if (seen.contains(QStringLiteral("--giorni")) || seen.contains(QStringLiteral("--comune")))
      fail(QStringLiteral("--giorni e --comune valgono solo con --reddito."), 2);
    if (o.dipendente <= 0)
      fail(QStringLiteral("Identificativo del dipendente %1 non valido.").arg(o.dipendente), 2);
    if (!seen.contains(QStringLiteral("--mese")))
      fail(QStringLiteral("Indicare il mese (--mese, da 1 a 12)."), 2);
    if (o.mese < 1 || o.mese > 12)
      fail(QStringLiteral("Mese %1 non valido: sono attesi i mesi da 1 a 12.").arg(o.mese), 2);
    if (seen.contains(QStringLiteral("--divisore")) && o.divisore < 1)
      fail(QStringLiteral("Divisore %1 non valido: è atteso un numero da 1 in su.").arg(o.divisore), 2);
  }
  return o;
}

// Lines held back while they are worked out, printed later in their place.
QStringList *trattenute = nullptr;

void riga(const QString &name, const QString &value) {
  const QString line = name + QLatin1Char(' ') + value + QLatin1Char('\n');
  if (trattenute)
    *trattenute << line;
  else
    std::fputs(line.toUtf8().constData(), stdout);
}
void riga(const QString &name, Currency value) {
  riga(name, value.toString(2));
}

QString nomeClasse(const TZunCalcolaAnno &rules) {
  int status = 0;
  const char *mangled = typeid(rules).name();
  std::unique_ptr<char, void (*)(void *)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return QString::fromLatin1(status == 0 && name ? name.get() : mangled);
}

// The columns of a table, as an empty dataset with one new row.
std::unique_ptr<TZqClientDataSet> rigaVuota(const QString &table) {
  auto ds = std::make_unique<TZqClientDataSet>();
  TZqQuery q;
  // Only fixed table names reach this text.
  q.SetSQL(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table));
  TMevSql::Open(q, *ds);
  for (int i = 0; i < ds->FieldCount(); ++i) {
    ds->Fields(i)->Def().required = false;
    ds->Fields(i)->Def().readOnly = false;
  }
  ds->Append();
  for (int i = 0; i < ds->FieldCount(); ++i) {
    TZqField *f = ds->Fields(i);
    if (f->DataType() == TZqFieldType::Currency)
      f->SetAsCurrency(Currency());
  }
  ds->Post();
  return ds;
}

void imposta(TZqClientDataSet &ds, const char *field, const QVariant &value) {
  if (TZqField *f = ds.FindField(QString::fromLatin1(field))) {
    if (ds.State() == TZqDataSetState::Browse)
      ds.Edit();
    f->SetValue(value);
  }
}
void conferma(TZqClientDataSet &ds) {
  if (ds.State() != TZqDataSetState::Browse)
    ds.Post();
}
Currency importo(TZqClientDataSet &ds, const char *field) {
  TZqField *f = ds.FindField(QString::fromLatin1(field));
  return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

Currency irpefLorda(int anno, Currency income) {
  TZqClientDataSet brackets;
  double rate = 0.0;
  return TMevCalcola::CalcIrpefScaglioni(1, brackets, rate, anno - 1969, income);
}

// The children's rows of a deductions row (none for a row not stored). Since
// 2010 the children's credit is given by these rows alone: the year's figures
// read them as the payslip does.
std::unique_ptr<TZqQueryCollection> figliDelleDetrazioni(TZqClientDataSet &deductions) {
  auto children = std::make_unique<TZqQueryCollection>();
  if (deductions.FieldByName(QStringLiteral("IADETID"))->IsNull())
    return children;
  TZqQuery q;
  TMevSql::Load(q, QStringLiteral("QRY_ADEF"), QStringLiteral("SELECT"));
  q.SetParam(QStringLiteral("IADETID"), deductions.FieldByName(QStringLiteral("IADETID"))->Value());
  TMevSql::Open(q, *children);
  return children;
}

// The year-end adjustment of a whole year of `days` days with that income: the
// credits of the year and the income credit or trattamento integrativo due.
std::unique_ptr<TZqClientDataSet> conguaglio(TZunCalcolaAnno &rules, TZqClientDataSet &person,
                                             TZqClientDataSet &deductions, int days, Currency income, Currency tax) {
  auto cong = rigaVuota(QStringLiteral("TCONG_CONGUAGLIO"));
  imposta(*cong, "IACOMID", person.FieldByName(QStringLiteral("IACOMID"))->Value());
  imposta(*cong, "FCONGGIORNI", Currency::fromInt(days));
  // The days from 1 July of a year worked up to 31 December: all of them, up to
  // the 184 days from 1 July to 31 December.
  const int fromJuly = int(QDate(rules.Anno(), 7, 1).daysTo(QDate(rules.Anno(), 12, 31))) + 1;
  imposta(*cong, "ICONGGIORNI_PART", std::min(days, fromJuly));
  imposta(*cong, "FCONGIMPONIBILE", income);
  imposta(*cong, "FCONGIMPONIBILE_T", income);
  imposta(*cong, "FCONGREDDITOCOMP", income);
  imposta(*cong, "FCONGIMPNETTO", income);
  imposta(*cong, "FCONGRITLORDA", tax);
  conferma(*cong);
  TZqQueryCollection work;
  const auto children = figliDelleDetrazioni(deductions);
  rules.CalcDetrazioni(work, deductions, children.get(), person, nullptr, nullptr, cong.get());
  conferma(deductions);
  imposta(*cong, "FCONGIMPCONCAR", importo(deductions, "FADETIMPCONCAR"));
  imposta(*cong, "FCONGIMPFIGLICAR", importo(deductions, "FADETIMPFIGLICAR"));
  imposta(*cong, "FCONGIMPALTRICAR", importo(deductions, "FADETIMPALTRICAR"));
  conferma(*cong);
  return cong;
}

// The dataset of a table's columns, with no rows.
std::unique_ptr<TZqClientDataSet> tabellaVuota(const QString &table) {
  auto ds = rigaVuota(table);
  ds->First();
  ds->Delete();
  return ds;
}

// The income credit (2014-2019) or trattamento integrativo (from 2020) of the
// year, under the name of its operation; empty when the year has none.
QString nomeCredito(TZunCalcolaAnno &rules) {
  if (dynamic_cast<TZunCalcolaAnno2020 *>(&rules))
    return QStringLiteral("TrattIntegrativo");
  return rules.HasBonus66() ? QStringLiteral("Bonus66") : QString();
}

// The credit due at the year-end adjustment, as the calculation of a December
// adjustment asks for it.
Currency creditoConguaglio(TZunCalcolaAnno &rules, TZqClientDataSet &person, TZqClientDataSet &deductions,
                           TZqClientDataSet &adjustment) {
  auto variation = rigaVuota(QStringLiteral("TVARM_VARIAZIONI"));
  imposta(*variation, "IVARMID", 0);
  imposta(*variation, "IACOMID", person.FieldByName(QStringLiteral("IACOMID"))->Value());
  imposta(*variation, "IANFID", person.FieldByName(QStringLiteral("IANFID"))->Value());
  imposta(*variation, "IMESID", 12);
  imposta(*variation, "ICOSID", 10001);
  imposta(*variation, "IVARMRIRPID", 2); // the adjustment
  conferma(*variation);
  auto items = tabellaVuota(QStringLiteral("TVACR_VARCOMPRIGHE"));
  auto lines = tabellaVuota(QStringLiteral("VVARR_VARIAZIONI_PROPRIE"));
  TZqQueryCollection work;
  return rules.CalcBonusIrpef(work, deductions, person, *variation, *items, *lines, &adjustment);
}

// The municipal surcharge of a municipality on the income, by the table the
// calculation reads: the rule of the year (exemption, brackets), else the
// single rate of a row typed by hand.
void addizionaleComunale(const Opzioni &o) {
  TdmZunAddIrpef table;
  // The stored table, as the calculation reads it; the delivered file read in
  // place when the archive has none yet (nothing is stored, the file stays).
  if (!table.OpenAddizionaliComunali() && !table.ApriFileConsegnato())
    fail(QStringLiteral("Tabella delle aliquote comunali non disponibile: l'archivio non ne ha una e manca il file "
                        "\"%1\".")
             .arg(TdmZunAddIrpef::NomeFile()));
  table.SetAnniPrecedenti(true);
  TMevRegolaAddCom rule;
  double rate = 0.0;
  Currency amount;
  if (table.CercaRegola(o.comune, o.anno, rule))
    amount = rule.Calcola(o.importo, rate);
  else if (table.CercaAliquota(o.comune, o.anno, rate))
    amount = TMevCalcola::CalcPercentuale(2, rate, o.importo);
  else
    fail(QStringLiteral("Nessuna aliquota dell'addizionale comunale del %1 per il comune %2.")
             .arg(o.anno)
             .arg(o.comune));
  riga(QStringLiteral("AddizionaleComunale.Comune"), o.comune);
  riga(QStringLiteral("AddizionaleComunale.Aliquota"), QString::number(rate, 'f', 2));
  riga(QStringLiteral("AddizionaleComunale"), amount);
}

void perReddito(const Opzioni &o, TZunCalcolaAnno &rules) {
  auto person = rigaVuota(QStringLiteral("TACOM_COMPENSI"));
  imposta(*person, "IACOMID", 0);
  imposta(*person, "IANFID", o.anno - 1969);
  imposta(*person, "ITNOID", 1); // permanent staff
  imposta(*person, "FACOMREDDITOCOMP", o.importo);
  imposta(*person, "IACOMDURATARAPP", o.giorni);
  conferma(*person);
  auto deductions = rigaVuota(QStringLiteral("TADET_ANADETRAZ"));
  imposta(*deductions, "IACOMID", 0);
  imposta(*deductions, "LADETLAVDIP", 1);
  conferma(*deductions);

  riga(QStringLiteral("Classe"), nomeClasse(rules));
  const Currency tax = irpefLorda(o.anno, o.importo);
  riga(QStringLiteral("IRPEF"), tax);
  auto *r2007 = dynamic_cast<TZunCalcolaAnno2007 *>(&rules);
  if (!r2007)
    return;
  // The yearly credit, for the days of the year worked.
  const Currency lavDip = r2007->CalcDetrazioneLavDip(*deductions, o.importo);
  riga(QStringLiteral("CalcDetrazioneLavDip"), lavDip.mulDiv(o.giorni, 365, 2));
  if (const QString credit = nomeCredito(rules); !credit.isEmpty()) {
    auto cong = conguaglio(rules, *person, *deductions, o.giorni, o.importo, tax);
    riga(QStringLiteral("Calc") + credit, creditoConguaglio(rules, *person, *deductions, *cong));
  }
  riga(QStringLiteral("CalcUlterioreDetrazione"),
       r2007->CalcUlterioreDetrazione(*deductions, *person, nullptr, o.importo));
  if (rules.HasTaglioCuneoFiscale()) {
    Currency cut;
    double perc = 0.0;
    rules.CalcTaglioCuneoFiscale(*person, cut, perc, o.importo, nullptr);
    riga(QStringLiteral("CalcTaglioCuneoFiscale"), cut);
  }
  if (!o.comune.isEmpty())
    addizionaleComunale(o);
}

// Rows of a statement with one integer parameter, every column editable.
std::unique_ptr<TZqQueryCollection> righe(const QString &sql, const QString &param, int value) {
  auto ds = std::make_unique<TZqQueryCollection>();
  TZqQuery q;
  q.SetSQL(sql);
  q.SetParam(param, value);
  TMevSql::Open(q, *ds);
  TdmZunCalcola::ResetRequired(*ds);
  for (int i = 0; i < ds->FieldCount(); ++i)
    ds->Fields(i)->Def().readOnly = false;
  return ds;
}

// The person's deductions row of the year (a new one with the employment credit alone when none was entered).
std::unique_ptr<TZqClientDataSet> detrazioniPersona(int acomId) {
  auto deductions = std::make_unique<TZqQueryCollection>();
  {
    TZqQuery q;
    TMevSql::Load(q, QStringLiteral("QRY_ADET"), QStringLiteral("SELECT"));
    q.SetParam(QStringLiteral("IACOMID"), acomId);
    TMevSql::Open(q, *deductions);
  }
  if (deductions->IsEmpty()) {
    auto fresh = rigaVuota(QStringLiteral("TADET_ANADETRAZ"));
    imposta(*fresh, "IADETID", 0); // not stored: no family members
    imposta(*fresh, "IACOMID", acomId);
    conferma(*fresh);
    return fresh;
  }
  TdmZunCalcola::ResetRequired(*deductions);
  for (int i = 0; i < deductions->FieldCount(); ++i)
    deductions->Fields(i)->Def().readOnly = false;
  return deductions;
}

// The credits one payment takes, added up over the month's basic-pay payments.
struct QuotePagamento {
  Currency lavDip, coniuge, figli, altri, credito;
  int pagamenti = 0;
};

// The credits of a payment's deductions row. From 2020 the payment's
// employment credit carries the further deduction of the days (its own share
// beside it), which has a line of its own.
void quoteDetrazioni(TZunCalcolaAnno &rules, TZqClientDataSet &deductions, QuotePagamento &q) {
  deductions.First();
  const Currency ulteriore =
      dynamic_cast<TZunCalcolaAnno2020 *>(&rules) ? importo(deductions, "FADETIMPLAVAGG") : Currency();
  q.lavDip += importo(deductions, "FADETIMPLAVDIP") - ulteriore;
  q.coniuge += importo(deductions, "FADETIMPCONCAR");
  q.figli += importo(deductions, "FADETIMPFIGLICAR");
  q.altri += importo(deductions, "FADETIMPALTRICAR");
}

// The amount of an item among rows (0 when they have none).
Currency voceCedolino(TZqClientDataSet &items, int item) {
  Currency amount;
  for (items.First(); !items.Eof(); items.Next())
    if (items.FieldByName(QStringLiteral("ICOMRID"))->AsInteger() == item)
      amount += importo(items, "FVACRLORDO");
  return amount;
}

// The items the rules write or read, in this order.
const int kVociPagamento[] = {10052, 10069, 11069, 10072, 10073, 10074, 10075, 10076, 10077, 10078};

// One basic-pay payment of the person computed again from its stored lines and
// items. What the steps write to the database goes back with the whole run.
void pagamento(TdmZunFondCalcola &module, TZunCalcolaAnno &rules, TZqClientDataSet &person, TZqClientDataSet &variation,
               QuotePagamento &month) {
  const int varmId = variation.FieldByName(QStringLiteral("IVARMID"))->AsInteger();
  const QString p = QStringLiteral("Pagamento.");
  riga(p + QStringLiteral("Variazione"), QString::number(varmId));
  const int kind = variation.FieldByName(QStringLiteral("IVARMRIRPID"))->AsInteger();
  riga(p + QStringLiteral("TipoIrpef"), QString::number(kind));
  // The variation's own lines, whole and per item; the register's copies of them are not the variation's.
  const QString own = QStringLiteral("SELECT VARR.*, RICE.IRICEZELMOCODE, RICE.ITVCOIDDIP, RICE.ITVCOIDAMM, "
                                     "RICE.LRICEAPPLICASEMPRE, RICE.LRICEDECRIMPIRPEF, RICE.IRICEDECIMALIIMP "
                                     "FROM %1 VARR JOIN TRICE_RITCONTRERA RICE ON RICE.IRICEID = VARR.IRICEID "
                                     "WHERE VARR.IVARMID = :IVARMID%2");
  auto lines = righe(own.arg(QStringLiteral("VVARR_VARIAZIONI_PROPRIE"), QString()) + QStringLiteral(" UNION ALL ") +
                         own.arg(QStringLiteral("VVARR_VOCI_VARIAZIONI"), QString()) + QStringLiteral(" ORDER BY 7, 1"),
                     QStringLiteral("IVARMID"), varmId);
  auto items = righe(QStringLiteral("SELECT VACR.*, COMR.LCOMRTRATTENUTA FROM TVACR_VARCOMPRIGHE VACR "
                                    "JOIN TCOMR_RIGHECOMP COMR ON COMR.ICOMRID = VACR.ICOMRID "
                                    "WHERE VACR.IVARMID = :IVARMID ORDER BY VACR.ICOMRID, VACR.IVACRID"),
                     QStringLiteral("IVARMID"), varmId);
  if (!TMevCalcola::LocateCodice(*lines, QStringLiteral("IRICEID"), 7)) {
    riga(p + QStringLiteral("Irpef"), QStringLiteral("assente"));
    return;
  }
  // What the payment took when the payslip computed it: its deductions row,
  // read where and as the payslip reads it, and its credit item. A variation
  // never computed has none.
  TZqQueryCollection storedDeductions;
  module.OpenDetrazioniVariazione(variation, storedDeductions);
  const bool computed = !storedDeductions.IsEmpty();
  QuotePagamento taken;
  if (computed) {
    quoteDetrazioni(rules, storedDeductions, taken);
    taken.credito = voceCedolino(*items, COMR_BONUS_IRPEF);
  }

  // Various withholdings, and the IRPEF taxable they lower.
  TZqQueryCollection withholdings;
  module.CalcRitenuteVariePagamento(*items, *lines, withholdings, variation, nullptr);
  for (withholdings.First(); !withholdings.Eof(); withholdings.Next())
    if (!importo(withholdings, "FRERVRITENUTA").isZero())
      riga(p + QStringLiteral("RitenutaVaria.%1").arg(withholdings.FieldByName(QStringLiteral("IRITVID"))->AsInteger()),
           importo(withholdings, "FRERVRITENUTA"));

  // IRPEF of the payment by brackets, then its deductions.
  auto deductions = detrazioniPersona(person.FieldByName(QStringLiteral("IACOMID"))->AsInteger());
  imposta(*deductions, "IVARMID", varmId);
  conferma(*deductions);
  module.CalcDeduzioni(variation, *lines, *deductions, person);
  conferma(*deductions);
  module.CalcIrpefPagamento(*lines, *deductions, TdmZunFondCalcola::GetPagheScaglioni(person));
  TMevCalcola::LocateCodice(*lines, QStringLiteral("IRICEID"), 7);
  riga(p + QStringLiteral("Irpef.Imponibile"), importo(*lines, "FVARRIMPONIBILEDIP"));
  riga(p + QStringLiteral("Irpef.Deduzione"), importo(*deductions, "FADETIMPDEDUZIONE1"));
  riga(p + QStringLiteral("Irpef.Lorda"), importo(*lines, "FVARRRITDIP"));
  riga(p + QStringLiteral("Irpef.Aliquota"),
       QString::number(lines->FieldByName(QStringLiteral("FVARRALIQUOTADIP"))->AsFloat(), 'f', 2));
  module.CalcDetrazioniVariazione(*deductions, person, *items, *lines, variation);
  conferma(*deductions);
  const Currency total = module.GetTotaleDetrazioni(*deductions);
  riga(p + QStringLiteral("Detrazioni.LavDip"), importo(*deductions, "FADETIMPLAVDIP"));
  riga(p + QStringLiteral("Detrazioni.Coniuge"), importo(*deductions, "FADETIMPCONCAR"));
  riga(p + QStringLiteral("Detrazioni.Figli"), importo(*deductions, "FADETIMPFIGLICAR"));
  riga(p + QStringLiteral("Detrazioni.Altri"), importo(*deductions, "FADETIMPALTRICAR"));
  TMevCalcola::LocateCodice(*lines, QStringLiteral("IRICEID"), 7);
  const Currency gross = importo(*lines, "FVARRRITDIP");
  // The deductions of a payment go as far as its tax.
  imposta(*lines, "FVARRDETRAZIONI", std::min(total, gross));
  conferma(*lines);
  riga(p + QStringLiteral("Irpef.Detrazioni"), std::min(total, gross));
  riga(p + QStringLiteral("Irpef.Netta"), gross - std::min(total, gross));

  // The items of the year's rules: credits, one-off sums, exemptions and the tax-wedge cut.
  module.GetBonusIrpef(*deductions, person, nullptr, lines.get(), items.get(), variation);
  auto header = rigaVuota(QStringLiteral("TREGS_REGISTROSTIP"));
  for (const char *f : {"IACOMID", "IANFID", "IMESID", "ICOTID"})
    imposta(*header, f, variation.FieldByName(QString::fromLatin1(f))->Value());
  imposta(*header, "IREGSID", 0);
  conferma(*header);
  module.AddVoceBonusStraordinario(*deductions, *items, *header);
  if (rules.HasBonus2022()) {
    TZqQueryCollection work;
    rules.CalcBonus2022(work, person, *items, *header, *lines);
  }
  if (rules.HasEsoneroIVS())
    rules.ApplyEsoneroIVS(*items, *lines, person, variation, true);
  rules.ApplyTaglioCuneoFiscale(person, variation, *items, *lines, true);
  // A stored variation keeps its items in the database; read them back beside those in memory.
  auto stored = righe(QStringLiteral("SELECT ICOMRID, FVACRLORDO FROM TVACR_VARCOMPRIGHE WHERE IVARMID = :IVARMID"),
                      QStringLiteral("IVARMID"), varmId);
  for (const int item : kVociPagamento) {
    Currency amount;
    bool found = false;
    for (TZqClientDataSet *ds :
         {static_cast<TZqClientDataSet *>(items.get()), static_cast<TZqClientDataSet *>(stored.get())})
      for (ds->First(); !ds->Eof(); ds->Next())
        if (ds->FieldByName(QStringLiteral("ICOMRID"))->AsInteger() == item && !found) {
          amount = importo(*ds, "FVACRLORDO");
          found = true;
        }
    if (found && !amount.isZero())
      riga(p + QStringLiteral("Voce.%1").arg(item), amount);
    if (item == COMR_BONUS_IRPEF && !computed)
      taken.credito = amount;
  }

  // The payment's credits: those it took, else those computed here.
  if (computed) {
    const QString m = p + QStringLiteral("Memorizzato.");
    riga(m + QStringLiteral("Detrazioni.LavDip"), taken.lavDip);
    riga(m + QStringLiteral("Detrazioni.Coniuge"), taken.coniuge);
    riga(m + QStringLiteral("Detrazioni.Figli"), taken.figli);
    riga(m + QStringLiteral("Detrazioni.Altri"), taken.altri);
    riga(m + QStringLiteral("Voce.%1").arg(COMR_BONUS_IRPEF), taken.credito);
  } else {
    quoteDetrazioni(rules, *deductions, taken);
  }
  month.lavDip += taken.lavDip;
  month.coniuge += taken.coniuge;
  month.figli += taken.figli;
  month.altri += taken.altri;
  month.credito += taken.credito;
  ++month.pagamenti;

  // The surcharges of the payment, then the adjustment of the year when the variation carries it.
  module.CalcAddizionaliVariazione(*lines, variation, 0, deductions.get(), person);
  for (lines->First(); !lines->Eof(); lines->Next()) {
    const int code = lines->FieldByName(QStringLiteral("IRICEID"))->AsInteger();
    if (code >= 8 && code <= 10)
      riga(p + QStringLiteral("Addizionale.%1").arg(code), importo(*lines, "FVARRRITDIP"));
  }
  if (kind == 2) {
    TZqClientDataSet previous;
    module.CalcConguaglioPagamento(person, variation, previous, *module.xqcCong, *items, *deductions, *lines);
    TZqClientDataSet &cong = *module.xqcCong;
    for (const char *f : {"FCONGIMPONIBILE",
                          "FCONGIMPONIBILE_T",
                          "FCONGIMPNETTO",
                          "FCONGRITLORDA",
                          "FCONGDETRAZIONI",
                          "FCONGRITNETTA",
                          "FCONGCUMULO",
                          "FCONGCUMULO_T",
                          "FCONGUAGLIO",
                          "FCONGBONUS66_DOV",
                          "FCONGBONUS66_PAG",
                          "FCONGBONUS66",
                          "FCONGTAGLIO_CUNEO_FISC_DOV",
                          "FCONGTAGLIO_CUNEO_FISC_PAG",
                          "FCONGTAGLIO_CUNEO_FISC",
                          "FCONGTAGLIO_CUNEO_FISC_PERC",
                          "FCONGADDREG_DOV",
                          "FCONGADDREG_PAG",
                          "FCONGUAGLIOADDREG",
                          "FCONGADDCOM_DOV",
                          "FCONGADDCOM_PAG",
                          "FCONGUAGLIOADDCOM"})
      riga(p + QStringLiteral("Conguaglio.") + QString::fromLatin1(f).mid(5), importo(cong, f));
  }
  for (lines->First(); !lines->Eof(); lines->Next()) {
    const int code = lines->FieldByName(QStringLiteral("IRICEID"))->AsInteger();
    if (code < 7 || code > 12)
      continue;
    const QString c = p + QStringLiteral("Ritenuta.%1.").arg(code);
    riga(c + QStringLiteral("Imponibile"), importo(*lines, "FVARRIMPONIBILEDIP"));
    riga(c + QStringLiteral("Ritenuta"), importo(*lines, "FVARRRITDIP"));
  }
}

// The basic-pay compensation type whose payslip the salary data of the month
// give: the type of the month's basic-pay registration, else the year's first
// basic-pay type; 0 when a basic-pay variation stands for the month or the
// month has no salary data.
int tipoStipendio(int acomId, int month) {
  TZqQuery q;
  q.SetSQL(QStringLiteral(
      "SELECT (SELECT COUNT(*) FROM TVARM_VARIAZIONI VARM JOIN TCOT_TIPOCOMP COT ON COT.ICOTID = VARM.ICOTID "
      "  WHERE VARM.IACOMID = :IACOMID AND VARM.IMESID = :IMESID AND COT.ICOSID = 10001) AS VARIAZIONI, "
      "(SELECT COUNT(*) FROM TASTR_ANASTIPRIGHE ASTR JOIN TASTI_ANASTIPENDI ASTI ON ASTI.IASTIID = ASTR.IASTIID "
      "  WHERE ASTI.IACOMID = :IACOMID AND ASTI.IMESID = :IMESID) AS VOCI, "
      "(SELECT MIN(REGS.ICOTID) FROM TREGS_REGISTROSTIP REGS JOIN TCOT_TIPOCOMP COT ON COT.ICOTID = REGS.ICOTID "
      "  WHERE REGS.IACOMID = :IACOMID AND REGS.IMESID = :IMESID AND COT.ICOSID = 10001 AND COT.ICOTCHIUSURA = 0) "
      "  AS REGISTRATO, "
      "(SELECT FIRST 1 COT.ICOTID FROM TCOT_TIPOCOMP COT JOIN TACOM_COMPENSI ACOM ON ACOM.IANFID = COT.IANFID "
      "  WHERE ACOM.IACOMID = :IACOMID AND COT.ICOSID = 10001 AND COT.ICOTCHIUSURA = 0 "
      "  ORDER BY COT.ICOTUSERCODE, COT.ICOTID) AS TIPO "
      "FROM RDB$DATABASE"));
  q.SetParam(QStringLiteral("IACOMID"), acomId);
  q.SetParam(QStringLiteral("IMESID"), month);
  q.Exec();
  if (!q.Next() || q.Value(0).toInt() > 0 || q.Value(1).toInt() == 0)
    return 0;
  return !q.Value(2).isNull() ? q.Value(2).toInt() : q.Value(3).toInt();
}

// The payslip run's row of one person and month.
std::unique_ptr<TZqClientDataSet> rigaCorsa(const Opzioni &o, int cotId) {
  auto row = std::make_unique<TZqClientDataSet>();
  for (const char *f : {"IACOMID", "IANFID", "IMESID", "ICOTID"})
    row->AddFieldDef(TZqFieldDef{QString::fromLatin1(f), TZqFieldType::Integer});
  row->CreateDataSet();
  row->Append();
  row->FieldByName(QStringLiteral("IACOMID"))->SetAsInteger(o.dipendente);
  row->FieldByName(QStringLiteral("IANFID"))->SetAsInteger(o.anno - 1969);
  row->FieldByName(QStringLiteral("IMESID"))->SetAsInteger(o.mese);
  row->FieldByName(QStringLiteral("ICOTID"))->SetAsInteger(cotId);
  row->Post();
  return row;
}

// The rows of `from` into `to`, with its columns.
void copia(TZqClientDataSet &from, TZqClientDataSet &to) {
  to.Close();
  to.ClearFieldDefs();
  for (TZqFieldDef def : from.FieldDefs()) {
    def.required = false;
    def.readOnly = false;
    def.calculated = false;
    to.AddFieldDef(def);
  }
  to.CreateDataSet();
  for (from.First(); !from.Eof(); from.Next()) {
    to.Append();
    for (int i = 0; i < from.FieldCount(); ++i)
      to.Fields(i)->SetValue(from.Fields(i)->Value());
    to.Post();
  }
}

// The basic-pay payslip built from the month's salary data: items, totals and
// the lines of the payment.
void cedolino(TdmZunFondCalcola &payslip, int cotId) {
  const QString p = QStringLiteral("Cedolino.");
  riga(p + QStringLiteral("TipoCompenso"), QString::number(cotId));
  TZqClientDataSet &items = *payslip.cdsVacr;
  for (items.First(); !items.Eof(); items.Next())
    if (!importo(items, "FVACRLORDO").isZero())
      riga(p + QStringLiteral("Voce.%1").arg(items.FieldByName(QStringLiteral("ICOMRID"))->AsInteger()),
           importo(items, "FVACRLORDO"));
  TZqClientDataSet &header = *payslip.cdsCedRegs;
  const struct {
    const char *name, *field;
  } totals[] = {{"Lordo", "FREGSTOTALELORDO"},
                {"RitenutePrevidenziali", "FREGSTOTRITPADIP"},
                {"RitenuteErariali", "FREGSTOTRITERA"},
                {"RitenuteVarie", "FREGSTOTRITVARIE"},
                {"Netto", "FREGSTOTALENETTO"}};
  for (const auto &t : totals)
    riga(p + QString::fromLatin1(t.name), importo(header, t.field));
  TZqClientDataSet &lines = *payslip.xqcVarr;
  for (lines.First(); !lines.Eof(); lines.Next()) {
    if (importo(lines, "FVARRIMPONIBILEDIP").isZero() && importo(lines, "FVARRRITDIP").isZero() &&
        importo(lines, "FVARRRITAMM").isZero())
      continue;
    const QString c = p + QStringLiteral("Ritenuta.%1.").arg(lines.FieldByName(QStringLiteral("IRICEID"))->AsInteger());
    riga(c + QStringLiteral("Imponibile"), importo(lines, "FVARRIMPONIBILEDIP"));
    riga(c + QStringLiteral("Ritenuta"), importo(lines, "FVARRRITDIP"));
    riga(c + QStringLiteral("Detrazioni"), importo(lines, "FVARRDETRAZIONI"));
    riga(c + QStringLiteral("RitenutaAmm"), importo(lines, "FVARRRITAMM"));
  }
}

// The person's salary data, which must be of the year asked.
void leggiPersona(const Opzioni &o, TZqClientDataSet &person) {
  {
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT * FROM TACOM_COMPENSI WHERE IACOMID = :IACOMID"));
    q.SetParam(QStringLiteral("IACOMID"), o.dipendente);
    TMevSql::Open(q, person);
  }
  if (person.IsEmpty())
    fail(QStringLiteral("Dipendente %1 inesistente: nessun dato retributivo con questo identificativo.")
             .arg(o.dipendente));
  if (person.FieldByName(QStringLiteral("IANFID"))->AsInteger() != o.anno - 1969)
    fail(QStringLiteral("I dati retributivi %1 non sono dell'anno %2.").arg(o.dipendente).arg(o.anno));
}

// The month's lines: the whole lines of its variations (not the register's
// copies of them), else each withholding of its registrations once; the
// source they came from.
QString righeDelMese(const Opzioni &o, TZqClientDataSet &lines) {
  {
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT VARR.* FROM VVARR_VARIAZIONI_PROPRIE VARR "
                            "JOIN TVARM_VARIAZIONI VARM ON VARM.IVARMID = VARR.IVARMID "
                            "WHERE VARM.IACOMID = :IACOMID AND VARM.IMESID = :IMESID "
                            "ORDER BY VARR.IRICEID, VARR.IVARRID"));
    q.SetParam(QStringLiteral("IACOMID"), o.dipendente);
    q.SetParam(QStringLiteral("IMESID"), o.mese);
    TMevSql::Open(q, lines);
  }
  if (TMevCalcola::LocateCodice(lines, QStringLiteral("IRICEID"), 7))
    return QStringLiteral("variazioni");
  TZqQuery q;
  q.SetSQL(QStringLiteral("SELECT VARR.* FROM VVARR_REGISTRO VARR "
                          "JOIN TREGS_REGISTROSTIP REGS ON REGS.IREGSID = VARR.IREGSID "
                          "WHERE REGS.IACOMID = :IACOMID AND REGS.IMESID = :IMESID "
                          "ORDER BY VARR.IRICEID, VARR.IVARRID"));
  q.SetParam(QStringLiteral("IACOMID"), o.dipendente);
  q.SetParam(QStringLiteral("IMESID"), o.mese);
  lines.Close();
  lines.ClearFieldDefs();
  TMevSql::Open(q, lines);
  return QStringLiteral("registrazioni");
}

// The person's deductions row as entered, every column editable; with none
// entered, the employment credit alone, as the pay gives it.
std::unique_ptr<TZqClientDataSet> detrazioniDelMese(const Opzioni &o) {
  std::unique_ptr<TZqClientDataSet> deductions = std::make_unique<TZqClientDataSet>();
  {
    TZqQuery q;
    TMevSql::Load(q, QStringLiteral("QRY_ADET"), QStringLiteral("SELECT"));
    q.SetParam(QStringLiteral("IACOMID"), o.dipendente);
    TMevSql::Open(q, *deductions);
  }
  if (deductions->IsEmpty()) {
    deductions = rigaVuota(QStringLiteral("TADET_ANADETRAZ"));
    imposta(*deductions, "IACOMID", o.dipendente);
    conferma(*deductions);
  }
  for (int i = 0; i < deductions->FieldCount(); ++i)
    deductions->Fields(i)->Def().readOnly = false;
  return deductions;
}

// The payslip of the month's salary data, when it stands for the month: its
// deductions row, items and lines are the payment's figures.
struct Cedolino {
  TZqClientDataSet *detrazioni = nullptr;
  TZqClientDataSet *voci = nullptr;
  TZqClientDataSet *righe = nullptr;
};

// The deductions of the year and of the payment as the rules (2007 on) compute
// them, then the year's credit of the rules, if any, and its share. The
// payment's figures are those the payment takes: the payslip's own when it
// stands for the month, else those of the month's basic-pay payments (each as
// its payslip computed it, or as it is computed again); a month of
// registrations alone has the year's spread over the divisor.
void detrazioniDellAnno(TZunCalcolaAnno &rules, TZqClientDataSet &person, TZqClientDataSet &lines,
                        TZqClientDataSet &deductions, int divisor, int familyDivisor, Currency income, Currency tax,
                        const Cedolino &payslip, const QuotePagamento &payments) {
  TZqQueryCollection work;
  const auto children = figliDelleDetrazioni(deductions);
  rules.CalcDetrazioni(work, deductions, children.get(), person, &lines, nullptr, nullptr);
  conferma(deductions);
  struct Voce {
    const char *name, *field;
  };
  const Voce voci[] = {{"DetrazioneLavDip", "FADETIMPLAVDIP"},
                       {"UlterioreDetrazione", "FADETIMPLAVAGG"},
                       {"DetrazioneConiuge", "FADETIMPCONCAR"},
                       {"DetrazioneFigli", "FADETIMPFIGLICAR"},
                       {"DetrazioneAltri", "FADETIMPALTRICAR"}};
  for (const Voce &v : voci)
    riga(QString::fromLatin1(v.name) + QStringLiteral("Annua"), importo(deductions, v.field));
  QuotePagamento share;
  if (payslip.detrazioni) {
    quoteDetrazioni(rules, *payslip.detrazioni, share);
  } else if (payments.pagamenti > 0) {
    share = payments;
  } else {
    const Currency others[] = {importo(deductions, "FADETIMPCONCAR"), importo(deductions, "FADETIMPFIGLICAR"),
                               importo(deductions, "FADETIMPALTRICAR")};
    // The payment's share: the rules spread the employment credits.
    rules.RipartisciDetrazioneLavDip(work, deductions, person, nullptr, divisor);
    conferma(deductions);
    share.lavDip = importo(deductions, "FADETIMPLAVDIP");
    share.coniuge = others[0].mulDiv(1, familyDivisor, 2);
    share.figli = others[1].mulDiv(1, familyDivisor, 2);
    share.altri = others[2].mulDiv(1, familyDivisor, 2);
  }
  riga(QStringLiteral("DetrazioneLavDipPagamento"), share.lavDip);
  riga(QStringLiteral("DetrazioneConiugePagamento"), share.coniuge);
  riga(QStringLiteral("DetrazioneFigliPagamento"), share.figli);
  riga(QStringLiteral("DetrazioneAltriPagamento"), share.altri);
  if (const QString credit = nomeCredito(rules); !credit.isEmpty()) {
    auto yearly = rigaVuota(QStringLiteral("TADET_ANADETRAZ"));
    for (int i = 0; i < yearly->FieldCount(); ++i)
      if (TZqField *src = deductions.FindField(yearly->Fields(i)->FieldName()))
        imposta(*yearly, yearly->Fields(i)->FieldName().toLatin1().constData(), src->Value());
    conferma(*yearly);
    const int days =
        std::min(365, std::max(1, person.FieldByName(QStringLiteral("IACOMDURATARAPP"))->IsNull()
                                      ? 365
                                      : person.FieldByName(QStringLiteral("IACOMDURATARAPP"))->AsInteger()));
    auto cong = conguaglio(rules, person, *yearly, days, income, tax);
    const Currency yearlyCredit = creditoConguaglio(rules, person, *yearly, *cong);
    riga(credit + QStringLiteral("Annuo"), yearlyCredit);
    Currency paid = yearlyCredit.mulDiv(1, divisor, 2);
    if (payslip.voci)
      paid = voceCedolino(*payslip.voci, COMR_BONUS_IRPEF);
    else if (payments.pagamenti > 0)
      paid = payments.credito;
    riga(credit + QStringLiteral("Pagamento"), paid);
  }
}

// The rate of the payslip's line of a withholding (employee and employer
// together); negative when the payslip has no such line.
double aliquotaCedolino(TZqClientDataSet &lines, std::initializer_list<int> codes) {
  for (lines.First(); !lines.Eof(); lines.Next())
    for (int code : codes)
      if (lines.FieldByName(QStringLiteral("IRICEID"))->AsInteger() == code)
        return lines.FieldByName(QStringLiteral("FVARRALIQUOTADIP"))->AsFloat() +
               lines.FieldByName(QStringLiteral("FVARRALIQUOTAAMM"))->AsFloat();
  return -1.0;
}

// The contribution rates of the month (those the payslip applied when it stands
// for the month and has the line) and the figures of each withholding line.
void aliquoteERitenute(const Opzioni &o, TZunCalcolaAnno &rules, TZqClientDataSet &person, TZqClientDataSet &lines,
                       const Cedolino &payslip) {
  const struct {
    const char *name;
    int kind;
    std::initializer_list<int> codes;
  } rates[] = {{"AliquotaIRAP", CONTRIBUTO_IRAP, {RICE_COD_IRAP}},
               {"AliquotaINPS", CONTRIBUTO_INPS, {RICE_COD_INPS_OI, RICE_COD_INPS_PT}},
               {"AliquotaINAIL", CONTRIBUTO_INAIL, {}}};
  for (const auto &r : rates) {
    double rate = payslip.righe ? aliquotaCedolino(*payslip.righe, r.codes) : -1.0;
    if (rate < 0.0)
      rate = rules.GetAliquotaContributo(person, r.kind, o.mese);
    riga(QString::fromLatin1(r.name), QString::number(rate, 'f', 3));
  }

  for (lines.First(); !lines.Eof(); lines.Next()) {
    const QString code = QStringLiteral("Ritenuta.%1.").arg(lines.FieldByName(QStringLiteral("IRICEID"))->AsInteger());
    riga(code + QStringLiteral("ImponibileDip"), importo(lines, "FVARRIMPONIBILEDIP"));
    riga(code + QStringLiteral("RitenutaDip"), importo(lines, "FVARRRITDIP"));
    riga(code + QStringLiteral("ImponibileAmm"), importo(lines, "FVARRIMPONIBILEAMM"));
    riga(code + QStringLiteral("RitenutaAmm"), importo(lines, "FVARRRITAMM"));
  }
}

void perDipendente(const Opzioni &o, TZunCalcolaAnno &rules) {
  // The municipal table the calculation reads the municipality's rule from
  // (brackets, exempt income), as the program holds it: the adjustment applies
  // the rule to the year's taxable. Without a table the record's single rate.
  // It is a nation's table: read once the person is known to exist.
  TdmZunAddIrpef municipalTable;
  TZqClientDataSet person;
  leggiPersona(o, person);
  if (!municipalTable.OpenAddizionaliComunali())
    municipalTable.ApriFileConsegnato();
  // The month's lines: those of its variations or registrations, else those of
  // the basic-pay payslip of its salary data, computed below.
  TZqClientDataSet lines;
  QString source = righeDelMese(o, lines);
  // The basic pay of the month from the salary data, when no basic-pay variation stands for it.
  TdmZunFondCalcola payslip;
  const int salaryType = tipoStipendio(o.dipendente, o.mese);
  if (salaryType != 0) {
    auto run = rigaCorsa(o, salaryType);
    auto params = rigaVuota(QStringLiteral("TREGS_REGISTROSTIP"));
    payslip.CloseDataSets();
    payslip.BuildCedolino(*run, *params);
    if (!TMevCalcola::LocateCodice(lines, QStringLiteral("IRICEID"), 7)) {
      copia(*payslip.xqcVarr, lines);
      source = QStringLiteral("dati stipendiali");
    }
  }
  lines.First();
  if (!TMevCalcola::LocateCodice(lines, QStringLiteral("IRICEID"), 7))
    fail(QStringLiteral("Nessun pagamento da ricalcolare nel mese %1 per il dipendente %2: nessuna variazione "
                        "calcolata, nessuna registrazione e nessun dato stipendiale del mese.")
             .arg(o.mese)
             .arg(o.dipendente));
  lines.First();
  std::unique_ptr<TZqClientDataSet> deductions = detrazioniDelMese(o);

  riga(QStringLiteral("Classe"), nomeClasse(rules));
  riga(QStringLiteral("Fonte"), source);
  const Currency income = TZunCalcolaAnno::GetRedditoAnnuo(person, &lines);
  const int payments = TZunCalcolaAnno::GetNumPaghe(person);
  const int divisor = o.divisore > 0 ? o.divisore : payments;
  // The family credits of an employee's payment are the month's twelfth, as the
  // payslip gives them; a collaborator's go over the contract's payments.
  const int familyDivisor = o.divisore > 0 || person.FieldByName(QStringLiteral("ITNOID"))->AsInteger() == TNO_COCOCO
                                ? divisor
                                : NUM_PAGHE_DEFAULT;
  riga(QStringLiteral("RedditoAnnuo"), income);
  riga(QStringLiteral("NumPaghe"), QString::number(payments));
  riga(QStringLiteral("Divisore"), QString::number(divisor));
  const Currency tax = irpefLorda(o.anno, income);
  riga(QStringLiteral("IRPEF"), tax);
  Cedolino own;
  if (source == QLatin1String("dati stipendiali"))
    own = Cedolino{payslip.xqcADet->Active() && !payslip.xqcADet->IsEmpty() ? payslip.xqcADet : nullptr,
                   payslip.cdsVacr, payslip.xqcVarr};
  // Each basic-pay payment of the month, computed again: worked out first, for
  // the month's figures take its credits, and printed last.
  TdmZunFondCalcola module;
  auto variations = righe(QStringLiteral("SELECT * FROM TVARM_VARIAZIONI WHERE IACOMID = :IACOMID AND IMESID = %1 "
                                         "AND ICOSID = 10001 ORDER BY IVARMID")
                              .arg(o.mese),
                          QStringLiteral("IACOMID"), o.dipendente);
  QStringList paymentLines;
  QuotePagamento month;
  trattenute = &paymentLines;
  try {
    for (variations->First(); !variations->Eof(); variations->Next())
      pagamento(module, rules, person, *variations, month);
  } catch (...) {
    trattenute = nullptr;
    throw;
  }
  trattenute = nullptr;

  if (dynamic_cast<TZunCalcolaAnno2007 *>(&rules))
    detrazioniDellAnno(rules, person, lines, *deductions, divisor, familyDivisor, income, tax, own, month);
  aliquoteERitenute(o, rules, person, lines, own);

  if (salaryType != 0)
    cedolino(payslip, salaryType);
  for (const QString &line : paymentLines)
    std::fputs(line.toUtf8().constData(), stdout);
}

int run(const QStringList &args) {
  // Asked for its usage, the program prints it and does nothing else.
  if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
    std::fputs((QString::fromLatin1(kUso) + QLatin1Char('\n')).toUtf8().constData(), stdout);
    return 0;
  }
  const Opzioni o = leggiOpzioni(args);
  // The named SQL texts delivered beside the program.
  const QString texts = zqRootPath(QStringLiteral("etc/zun/zun_QueryText.cds"));
  if (!QFileInfo(texts).isFile())
    fail(QStringLiteral("Manca il file dei testi SQL \"%1\".").arg(texts));
  QueryTextCorrente()->LoadQueryFile(texts);

  TZqConnection conn;
  try {
    conn.Open(o.database);
  } catch (const EZqException &e) {
    fail(e.message());
  }
  qqoZqGlobConn = &conn;
  struct Release {
    ~Release() {
      qqoZqGlobConn = nullptr;
      delete CalcolaAnnoCorrente;
      CalcolaAnnoCorrente = nullptr;
      delete CalcolaAnnoCondiviso;
      CalcolaAnnoCondiviso = nullptr;
    }
  } release;
  {
    TZqQuery q;
    q.SetSQL(QStringLiteral("SELECT COUNT(*) FROM TANF_ANNIFINANZ WHERE IANFID = :IANFID"));
    q.SetParam(QStringLiteral("IANFID"), o.anno - 1969);
    q.Exec();
    if (!q.Next() || q.Value(0).toInt() == 0)
      fail(QStringLiteral("L'anno %1 non è presente nel database.").arg(o.anno));
  }
  xgvmGlobalVar()->SetParams(QStringLiteral("ZQUP_AnfId"), o.anno - 1969);
  TZunCalcolaAnno::CreateForAnno(o.anno);

  // Whatever the rules write goes back.
  TZqTransaction tr(&conn);
  tr.Start();
  try {
    if (o.reddito)
      perReddito(o, *CalcolaAnnoCorrente);
    else
      perDipendente(o, *CalcolaAnnoCorrente);
  } catch (...) {
    tr.Rollback();
    throw;
  }
  tr.Rollback();
  std::fflush(stdout);
  return 0;
}

} // namespace

namespace {

QtMessageHandler gestoreQt = nullptr;

// The Firebird driver warns that it cannot count the rows of the savepoint
// statements a transaction sets: nothing the reader of the figures should see.
void filtraAvvisiDriver(QtMsgType type, const QMessageLogContext &context, const QString &message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("numRowsAffected: Unknown statement type")))
    return;
  if (gestoreQt)
    gestoreQt(type, context, message);
}

} // namespace

int main(int argc, char **argv) {
  gestoreQt = qInstallMessageHandler(filtraAvvisiDriver);
  QCoreApplication app(argc, argv);
  std::setlocale(LC_ALL, "C");
  QLocale::setDefault(QLocale::c());
  try {
    return run(app.arguments());
  } catch (const Errore &e) {
    std::fputs((e.message + QLatin1Char('\n')).toUtf8().constData(), stderr);
    if (e.status == 2)
      std::fputs((QString::fromLatin1(kUso) + QLatin1Char('\n')).toUtf8().constData(), stderr);
    return e.status;
  } catch (const EZqException &e) {
    std::fputs((e.message() + QLatin1Char('\n')).toUtf8().constData(), stderr);
    return 1;
  } catch (const std::exception &e) {
    std::fprintf(stderr, "Errore interno: %s\n", e.what());
    return 1;
  }
}

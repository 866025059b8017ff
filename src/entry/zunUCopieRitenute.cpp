#include "zunUCopieRitenute.h"

#include "ZqCurrency.h"
#include "ZqQuery.h"
#include "ZunUUtil.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QStringList>

#include <algorithm>
#include <array>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// The withheld amounts of a line, which its item lines share out; the
// taxables, which follow the whole line's in proportion; the rates, the whole
// line's.
constexpr std::array kRitenute = {"FVARRRITDIP", "FVARRRITAMM", "FVARRDETRAZIONI"};
constexpr std::array kImponibili = {"FVARRIMPONIBILEDIP", "FVARRIMPONIBILEAMM"};
constexpr std::array kAliquote = {"FVARRALIQUOTADIP", "FVARRALIQUOTAAMM"};

Currency importo(const TZqQuery &q, const char *campo) {
  return Currency::fromVariant(q.Value(QString::fromLatin1(campo)));
}

struct Voce {
  int id = 0;
  std::array<Currency, kRitenute.size()> ritenute;
  std::array<Currency, kImponibili.size()> imponibili;
  Currency base; // what the item's share of the line is measured on
};

// `tot` x `parte` / `intero`, to the cent, half away from zero.
Currency quota(Currency tot, Currency parte, Currency intero) {
  __int128 num = static_cast<__int128>(tot.raw()) * parte.raw();
  __int128 den = static_cast<__int128>(intero.raw()) * 100; // a cent is 100 ten-thousandths
  if (den < 0) {
    num = -num;
    den = -den;
  }
  __int128 centesimi = num / den;
  const __int128 resto = num % den;
  if (2 * (resto < 0 ? -resto : resto) >= den)
    centesimi += num < 0 ? -1 : 1;
  return Currency::fromRaw(static_cast<int64_t>(centesimi * 100));
}

// The item lines of one whole line share out its withheld amounts in the
// proportion of their employee taxable (the employer taxable, then equal
// parts, when that is nothing), the last taking what rounding leaves; their
// taxables follow the whole line's from `prima` to now.
void Ripartisci(TZqQuery &linea, QList<Voce> voci, const ZunCopieRitenute::ImponibiliPrima &prima) {
  if (voci.isEmpty())
    return;
  Currency totaleBase;
  for (const Voce &v : voci)
    totaleBase += v.base;
  for (int volta = 0; volta < 2 && totaleBase.isZero(); ++volta)
    for (Voce &v : voci) {
      v.base = volta == 0 ? v.imponibili[1] : Currency::fromInt(1);
      totaleBase += v.base;
    }
  for (size_t k = 0; k < kRitenute.size(); ++k) {
    const Currency intero = importo(linea, kRitenute[k]);
    Currency assegnato;
    for (int i = 0; i < voci.size(); ++i) {
      Currency &parte = voci[i].ritenute[k];
      parte = i + 1 == voci.size() ? intero - assegnato : quota(intero, voci[i].base, totaleBase);
      assegnato += parte;
    }
  }
  const QVariant prime[] = {prima.dip, prima.amm};
  for (size_t k = 0; k < kImponibili.size(); ++k) {
    const Currency prma = Currency::fromVariant(prime[k]);
    const Currency ora = importo(linea, kImponibili[k]);
    if (prime[k].isNull() || prma.isZero() || prma == ora)
      continue;
    for (Voce &v : voci)
      v.imponibili[k] = quota(ora, v.imponibili[k], prma);
  }
  TZqQuery upd;
  TZunUtil::LoadSql(u"QRY_VARR_COPIE_VOCE_UPD"_s, upd);
  for (const Voce &v : voci) {
    upd.SetParam(u"IVARRID"_s, v.id);
    for (size_t k = 0; k < kRitenute.size(); ++k)
      upd.SetParam(QString::fromLatin1(kRitenute[k]), QVariant::fromValue(v.ritenute[k]));
    for (size_t k = 0; k < kImponibili.size(); ++k)
      upd.SetParam(QString::fromLatin1(kImponibili[k]), QVariant::fromValue(v.imponibili[k]));
    for (const char *a : kAliquote)
      upd.SetParam(QString::fromLatin1(a), linea.Value(QString::fromLatin1(a)));
    upd.Exec();
  }
}

// The item lines of a whole line, grouped by the whole line they belong to:
// under the variation they are the variation's own (no registration) and the
// register's copy of them.
// `sql` another text of the same columns and keys in place of the item lines'.
QHash<bool, QList<Voce>> VociDi(const TZqQuery &linea, const QString &sql = QString()) {
  const bool variazione = !linea.Value(u"IVARMID"_s).isNull();
  TZqQuery q;
  TZunUtil::LoadSql(!sql.isEmpty() ? sql
                    : variazione   ? u"QRY_VARR_COPIE_VOCI_VARM"_s
                                   : u"QRY_VARR_COPIE_VOCI_REGS"_s,
                    q);
  if (variazione)
    q.SetParam(u"IVARMID"_s, linea.Value(u"IVARMID"_s));
  else
    q.SetParam(u"IREGSID"_s, linea.Value(u"IREGSID"_s));
  q.SetParam(u"IRICEID"_s, linea.Value(u"IRICEID"_s));
  q.Exec();
  QHash<bool, QList<Voce>> out;
  while (q.Next()) {
    Voce v;
    v.id = q.Value(u"IVARRID"_s).toInt();
    for (size_t k = 0; k < kRitenute.size(); ++k)
      v.ritenute[k] = importo(q, kRitenute[k]);
    for (size_t k = 0; k < kImponibili.size(); ++k)
      v.imponibili[k] = importo(q, kImponibili[k]);
    v.base = v.imponibili[0];
    out[q.Value(u"IREGSID"_s).isNull()] << v;
  }
  return out;
}

// A text of the register's lines of one code under a registration, run.
void eseguiPerCodice(const QString &nome, TZqQuery &q, const QVariant &iregsId, const QVariant &iriceId) {
  TZunUtil::LoadSql(nome, q);
  q.SetParam(u"IREGSID"_s, iregsId);
  q.SetParam(u"IRICEID"_s, iriceId);
  q.Exec();
}

// A registration's own whole line of accessory pay of a code made again from the register's copies of
// its variations' lines, as the payslip run makes it: their taxables, withheld amounts, deductions and
// recoveries added up, the percentages and rates of the first variation's (the employee rate of the
// first that has one); its item lines, if it has any, share out the new amounts. With no copy left the
// line goes, and with none of its own the register's readers take the copies themselves.
void riallineaTotale(const QVariant &iregsId, const QVariant &iriceId) {
  if (iregsId.isNull() || iriceId.isNull())
    return;
  TZqQuery parti;
  eseguiPerCodice(u"QRY_VARR_COPIE_TOTALE_PARTI"_s, parti, iregsId, iriceId);
  static constexpr std::array kSomme = {"FVARRIMPONIBILE", "FVARRIMPONIBILEDIP", "FVARRIMPONIBILEAMM", "FVARRRITDIP",
                                        "FVARRRITAMM",     "FVARRRECUPERO",      "FVARRDETRAZIONI"};
  static constexpr std::array kCopiate = {"FVARRPERCIMPDIP", "FVARRPERCIMPAMM", "FVARRALIQUOTADIP", "FVARRALIQUOTAAMM"};
  std::array<Currency, kSomme.size()> somme;
  std::array<QVariant, kCopiate.size()> copiate;
  int n = 0;
  while (parti.Next()) {
    for (size_t k = 0; k < kSomme.size(); ++k)
      somme[k] += importo(parti, kSomme[k]);
    if (n++ == 0)
      for (size_t k = 0; k < kCopiate.size(); ++k)
        copiate[k] = parti.Value(QString::fromLatin1(kCopiate[k]));
    else if (copiate[2].toDouble() == 0.0)
      copiate[2] = parti.Value(u"FVARRALIQUOTADIP"_s);
  }
  TZqQuery linea;
  if (n == 0) {
    eseguiPerCodice(u"QRY_VARR_COPIE_TOTALE_DEL"_s, linea, iregsId, iriceId);
    return;
  }
  eseguiPerCodice(u"QRY_VARR_COPIE_TOTALE_LINEA"_s, linea, iregsId, iriceId);
  if (!linea.Next())
    return;
  const int id = linea.Value(u"IVARRID"_s).toInt();
  const ZunCopieRitenute::ImponibiliPrima prima{linea.Value(u"FVARRIMPONIBILEDIP"_s),
                                                linea.Value(u"FVARRIMPONIBILEAMM"_s)};
  TZqQuery upd;
  TZunUtil::LoadSql(u"QRY_VARR_COPIE_TOTALE_UPD"_s, upd);
  upd.SetParam(u"IVARRID"_s, id);
  for (size_t k = 0; k < kSomme.size(); ++k)
    upd.SetParam(QString::fromLatin1(kSomme[k]), QVariant::fromValue(somme[k]));
  for (size_t k = 0; k < kCopiate.size(); ++k)
    upd.SetParam(QString::fromLatin1(kCopiate[k]), copiate[k]);
  upd.Exec();
  // Only its own item lines follow: the copies are what it was made from.
  TZunUtil::LoadSql(u"QRY_VARR_COPIE_LINEA"_s, linea);
  linea.SetParam(u"IVARRID"_s, id);
  linea.Exec();
  if (linea.Next())
    Ripartisci(linea, VociDi(linea).value(false), prima);
}

void scrivi(int ivarrId, const ZunCopieRitenute::ImponibiliPrima &prima, bool totale) {
  TZqQuery linea;
  TZunUtil::LoadSql(u"QRY_VARR_COPIE_LINEA"_s, linea);
  linea.SetParam(u"IVARRID"_s, ivarrId);
  linea.Exec();
  // An item line has no copies of its own: its whole line is the one corrected.
  if (!linea.Next() || !linea.Value(u"ICOMRID"_s).isNull() || !linea.Value(u"IVACRID"_s).isNull())
    return;
  if (!linea.Value(u"IVARMID"_s).isNull()) {
    TZqQuery q;
    TZunUtil::LoadSql(u"QRY_VARR_COPIE_GEMELLA_UPD"_s, q);
    for (const char *c : {"IVARRID", "IVARMID", "IRICEID", "FVARRIMPONIBILE", "FVARRPERCIMPDIP", "FVARRPERCIMPAMM",
                          "FVARRIMPONIBILEDIP", "FVARRIMPONIBILEAMM", "FVARRALIQUOTADIP", "FVARRALIQUOTAAMM",
                          "FVARRRITDIP", "FVARRRITAMM", "FVARRDETRAZIONI"})
      q.SetParam(QString::fromLatin1(c), linea.Value(QString::fromLatin1(c)));
    q.Exec();
    if (q.RowsAffected() == 0) {
      TZunUtil::LoadSql(u"QRY_VARR_COPIE_GEMELLA_INS"_s, q);
      q.SetParam(u"IVARRID"_s, ivarrId);
      q.Exec();
    }
  }
  const QHash<bool, QList<Voce>> voci = VociDi(linea);
  for (const QList<Voce> &gruppo : voci)
    Ripartisci(linea, gruppo, prima);
  if (linea.Value(u"IVARMID"_s).isNull()) {
    // A registration's own whole line of accessory pay is made of its variations' lines: they share
    // it out as item lines share theirs, and each variation's own line follows its copy.
    const QList<Voce> variazioni = VociDi(linea, u"QRY_VARR_COPIE_VARIAZIONI_REGS"_s).value(false);
    Ripartisci(linea, variazioni, prima);
    for (const Voce &v : variazioni)
      scrivi(v.id, {}, false);
  } else if (totale) {
    // The register's copy of a variation's line corrected: the registration's own whole line,
    // which the register's readers take, is their sum again.
    riallineaTotale(linea.Value(u"IREGSID"_s), linea.Value(u"IRICEID"_s));
  }
}

} // namespace

namespace ZunCopieRitenute {

void DopoScrittura(int ivarrId, const ImponibiliPrima &prima) {
  scrivi(ivarrId, prima, true);
}

void DopoEliminazione(const QVariant &iregsId, const QVariant &ivarmId, int iriceId) {
  TZqQuery q;
  if (!ivarmId.isNull() && ivarmId.toInt() > 0) {
    TZunUtil::LoadSql(u"QRY_VARR_COPIE_VARM_DEL"_s, q);
    q.SetParam(u"IVARMID"_s, ivarmId);
  } else {
    TZunUtil::LoadSql(u"QRY_VARR_COPIE_REGS_DEL"_s, q);
    q.SetParam(u"IREGSID"_s, iregsId);
  }
  q.SetParam(u"IRICEID"_s, iriceId);
  q.Exec();
  // A variation's line gone from the register: the registration's own whole line is the sum of
  // the copies left.
  if (!ivarmId.isNull() && ivarmId.toInt() > 0) {
    riallineaTotale(iregsId, iriceId);
    return;
  }
  // A registration's own whole line of accessory pay gone: the variations' lines it was made of
  // go with it, or the register's readers would take them in its place.
  TZqQuery parti;
  eseguiPerCodice(u"QRY_VARR_COPIE_TOTALE_PARTI"_s, parti, iregsId, iriceId);
  QList<QVariant> variazioni;
  while (parti.Next())
    variazioni << parti.Value(u"IVARMID"_s);
  TZunUtil::LoadSql(u"QRY_VARR_COPIE_VARM_DEL"_s, q);
  for (const QVariant &v : variazioni) {
    q.SetParam(u"IVARMID"_s, v);
    q.SetParam(u"IRICEID"_s, iriceId);
    q.Exec();
  }
}

int Discordanti(bool ripara, QStringList *registrazioni) {
  // Each registration once, in the office's order: the person, the month (an imported history
  // spans years: with its year), the compensation type.
  struct Registrazione {
    QString nominativo;
    int anno = 0, mese = 0;
    QString tipo, testo;
  };
  QMap<int, Registrazione> trovate;
  const auto trovata = [&trovate](const TZqQuery &q) {
    Registrazione r{q.Value(u"NOMINATIVO"_s).toString(), q.Value(u"IANFVALORE"_s).toInt(), q.Value(u"IMESID"_s).toInt(),
                    q.Value(u"SCOTLDESC"_s).toString(), QString()};
    r.testo =
        u"%1 - %2 %3 - %4"_s.arg(r.nominativo, q.Value(u"SMESLDESC"_s).toString(), QString::number(r.anno), r.tipo);
    trovate.insert(q.Value(u"IREGSID"_s).toInt(), r);
  };
  TZqQuery q;
  TZunUtil::LoadSql(u"QRY_VARR_COPIE_DISCORDANTI"_s, q);
  q.Exec();
  QList<int> linee;
  while (q.Next()) {
    linee << q.Value(u"IVARRID"_s).toInt();
    trovata(q);
  }
  // An accessory registration's own whole line that is not the sum of its copies is made again
  // from them; one whose item lines disagree is shared out among them above instead.
  struct Totale {
    QVariant iregsId, iriceId;
  };
  QList<Totale> totali;
  TZunUtil::LoadSql(u"QRY_VARR_COPIE_TOTALI_DISCORDANTI"_s, q);
  q.Exec();
  while (q.Next()) {
    if (linee.contains(q.Value(u"IVARRID"_s).toInt()))
      continue;
    totali << Totale{q.Value(u"IREGSID"_s), q.Value(u"IRICEID"_s)};
    trovata(q);
  }
  if (ripara) {
    for (int id : linee)
      DopoScrittura(id);
    for (const Totale &t : totali)
      riallineaTotale(t.iregsId, t.iriceId);
  }
  if (registrazioni) {
    QList<Registrazione> elenco = trovate.values();
    std::stable_sort(elenco.begin(), elenco.end(), [](const Registrazione &a, const Registrazione &b) {
      return std::tie(a.nominativo, a.anno, a.mese, a.tipo) < std::tie(b.nominativo, b.anno, b.mese, b.tipo);
    });
    registrazioni->clear();
    for (const Registrazione &r : elenco)
      *registrazioni << r.testo;
  }
  return int(linee.size() + totali.size());
}

} // namespace ZunCopieRitenute

#include "ZunMOreEccedenti.h"
#include "MevCExcept.h"
#include "MevCVoci.h"
#include "MevUCalcoli.h"
#include "MevUCalcoliSql.h"
#include "MevUCampi.h"
#include "ZqMessages.h"
#include "ZqQuery.h"
#include "mevUUtil.h"
#include "zunCCCNL.h"
#include "zunCDialoghiCalcolo.h"

using namespace Qt::StringLiterals;
using namespace campi;

namespace {
constexpr int kTipoDaStipendio = 1;

// A read of the rates that the database refuses stops the calculation with
// its reason: a rate of 0 would be written into the row as if it were one.
template <typename Fn> void leggi(Fn &&fn) {
  try {
    fn();
  } catch (const EZqDatabaseError &e) {
    throw EMevCalcola(u"Errore del database nella lettura delle tariffe delle ore eccedenti:\r\n%1"_s.arg(e.message()));
  }
}
} // namespace

TdmZunOreEccedenti *dmZunOreEccedenti() {
  static TdmZunOreEccedenti instance;
  return &instance;
}

void TdmZunOreEccedenti::CloseDataSets() {
  m_oetb.Close();
  m_stip.Close();
  m_acom.Close();
}

void TdmZunOreEccedenti::OpenOetbVoce(int item, const QDate &refDate) {
  m_oetb.Close();
  const bool dated = refDate.isValid();
  leggi([&] {
    TZqQuery q;
    TMevSql::Load(q, u"QRY_OETB_VACR"_s, QString(),
                  {dated ? u" AND COALESCE(OETB.DOETBINIZIOVALIDITA,:DATA) <= :DATA "
                           u"AND COALESCE(OETB.DOETBFINEVALIDITA,:DATA) >= :DATA"_s
                         : QString()});
    if (dated)
      q.SetParam(u"DATA"_s, refDate);
    q.SetParam(u"ICOMRID"_s, item);
    TMevSql::Open(q, m_oetb);
  });
}

Currency TdmZunOreEccedenti::CalcTariffa(int numerator, int denominator, double multiplier, bool withIIS, Currency iis,
                                         Currency salary) {
  if (denominator == 0)
    return Currency();
  const Currency base = withIIS ? salary + iis : salary;
  Currency rate = base.mulDiv(numerator, denominator, 4);
  if (multiplier > 0.0)
    rate = rate.mul(multiplier, 4);
  return TMevCalcola::RoundCurrency(2, rate);
}

Currency TdmZunOreEccedenti::CalcTariffaOraria(int item, Currency iis, Currency salary) {
  try {
    if (item > 0)
      OpenOetbVoce(item, QDate());
    if (!m_oetb.Active() || m_oetb.IsEmpty())
      return Currency();
    m_oetb.First();
    return CalcTariffa(m_oetb.FieldByName(u"IOEPANUM"_s)->AsInteger(), m_oetb.FieldByName(u"IOEPADEN"_s)->AsInteger(),
                       m_oetb.FieldByName(u"FOEPAMAGG"_s)->AsFloat(),
                       m_oetb.FieldByName(u"LOEPACOMPRENDIIIS"_s)->AsInteger() == 1, iis, salary);
  } catch (const EMevCalcola &) {
    throw; // the database's refusal, already in words for the office
  } catch (const EZqDatabaseError &) {
    throw;
  } catch (const EZqException &) {
    return Currency();
  }
}

Currency TdmZunOreEccedenti::TariffaDaStipendio(TZqClientDataSet &person, bool initial) {
  TZqQuery q;
  TMevSql::Load(q, initial ? u"QRY_OETB_CCNL"_s : u"QRY_OETB_STIP"_s);
  q.SetParam(u"ICCNTID"_s, CCNLCorrente->GetIdTabella());
  q.SetParamIfPresent(u"ICCNVID"_s, CCNLCorrente->GetIdVersione());
  q.SetParam(u"IQARID"_s, person.FieldByName(u"IQARID"_s)->Value());
  if (!initial) {
    q.SetParam(u"IACOMID"_s, person.FieldByName(u"IACOMID"_s)->Value());
    q.SetParam(u"IMESID"_s, person.FieldByName(u"IMESID"_s)->Value());
    q.SetParamIfPresent(u"COMR_STIPENDIO"_s, COMR_STIPENDIO);
    q.SetParamIfPresent(u"COMR_IIS"_s, COMR_IIS);
  }
  leggi([&] { TMevSql::Open(q, m_stip); });
  if (m_stip.IsEmpty())
    return Currency();
  auto monthly = [&](int item) {
    return TMevCalcola::LocateCodice(m_stip, u"ICOMRID"_s, item)
               ? m_stip.FieldByName(u"FCCNLIMPORTO"_s)->AsCurrency().mulDiv(1, 12, 2)
               : Currency();
  };
  const Currency salary = monthly(COMR_STIPENDIO);
  const Currency iis = monthly(COMR_IIS);
  return CalcTariffaOraria(0, iis, salary);
}

Currency TdmZunOreEccedenti::TariffaDaTabella(TZqClientDataSet &person, bool *scelta) {
  const int qar = person.FieldByName(u"IQARID"_s)->AsInteger();
  m_oetb.SetFilter(u"IQARID=%1"_s.arg(qar));
  m_oetb.SetFiltered(true);
  if (m_oetb.IsEmpty())
    m_oetb.SetFilter(u"IQARID=%1 OR IQARID IS NULL"_s.arg(qar));
  Currency rate;
  m_oetb.First();
  const int rows = m_oetb.RecordCount();
  if (rows == 1)
    rate = m_oetb.FieldByName(u"FOETBIMPORTO"_s)->AsCurrency();
  else if (rows > 1) {
    rate = TfmzunOeScelta::Scegli(m_oetb);
    if (scelta)
      *scelta = true;
  }
  m_oetb.SetFiltered(false);
  m_oetb.SetFilter(QString());
  return rate;
}

QString TdmZunOreEccedenti::CalcImportoOrario(TZqClientDataSet &row, const QDate &refDate) {
  struct Closer {
    TdmZunOreEccedenti *m;
    ~Closer() { m->CloseDataSets(); }
  } closer{this};
  const QString nessuna = u"Nessuna tariffa oraria da proporre: "_s;
  OpenOetbVoce(row.FieldByName(u"ICOMRID"_s)->AsInteger(), refDate);
  if (m_oetb.IsEmpty())
    return nessuna +
           (refDate.isValid()
                ? u"la voce non ha parametri delle ore eccedenti validi al %1."_s.arg(refDate.toString(u"dd/MM/yyyy"_s))
                : u"la voce non ha parametri delle ore eccedenti."_s);
  m_oetb.First();
  const int kind = m_oetb.FieldByName(u"IOEPATIPO"_s)->AsInteger();
  const bool initial = m_oetb.FieldByName(u"LOEPAINIZIALE"_s)->AsInteger() == 1;
  // The person: a NoiPA list row names it with its reference date, an item row
  // of a variation through the variation; any other row is the person itself.
  TZqClientDataSet *person = &row;
  if (hasValue(row, u"ICUTSID"_s)) {
    TZqQuery q;
    TMevSql::Load(q, u"QRY_CU_ACOM"_s);
    q.SetParam(u"IACOMID"_s, row.FieldByName(u"IACOMID"_s)->Value());
    q.SetParam(u"DRIF"_s, row.FieldByName(u"DVACRRIFDAL"_s)->Value());
    leggi([&] { TMevSql::Open(q, m_acom); });
    person = &m_acom;
  } else if (hasValue(row, u"IVARMID"_s)) {
    TZqQuery q;
    TMevSql::Load(q, u"QRY_ACOM_VARM"_s);
    q.SetParam(u"IVARMID"_s, row.FieldByName(u"IVARMID"_s)->Value());
    leggi([&] { TMevSql::Open(q, m_acom); });
    person = &m_acom;
  }
  if (person->IsEmpty())
    throw EMevCalcola(u"Dati del compenso non trovati per il calcolo dell'importo orario."_s);
  bool scelta = false;
  const Currency rate =
      kind == kTipoDaStipendio ? TariffaDaStipendio(*person, initial) : TariffaDaTabella(*person, &scelta);
  if (rate > Currency()) {
    TMevUtil::EditIfBrowsing(&row);
    row.FieldByName(u"FVACRIMPORTOORARIO"_s)->SetAsCurrency(rate);
    return QString();
  }
  if (scelta)
    return QString(); // the office closed the choice without an amount
  if (kind != kTipoDaStipendio)
    return nessuna + u"la tabella delle ore eccedenti della voce non ha importi per la qualifica della persona"_s +
           (refDate.isValid() ? u" validi al %1."_s.arg(refDate.toString(u"dd/MM/yyyy"_s)) : u"."_s);
  if (m_stip.Active() && TMevCalcola::LocateCodice(m_stip, u"ICOMRID"_s, COMR_STIPENDIO) &&
      m_stip.FieldByName(u"FCCNLIMPORTO"_s)->AsCurrency() > Currency())
    return nessuna + u"i parametri delle ore eccedenti della voce non danno una frazione dello stipendio."_s;
  return nessuna + (initial ? u"la tabella CCNL in uso non ha lo stipendio iniziale della qualifica della persona."_s
                            : u"i dati stipendiali della persona non hanno lo stipendio del mese."_s);
}

void TdmZunOreEccedenti::ProponiImportoOrario(TZqClientDataSet &row, const QDate &refDate, bool calcola, bool chiesta,
                                              const std::function<void()> &modifica) {
  QString perche = u"Nessuna tariffa oraria da proporre: il tipo di compenso non calcola la tariffa delle ore "
                   u"eccedenti. Indicare l'importo orario."_s;
  if (calcola) {
    if (modifica)
      modifica();
    perche = CalcImportoOrario(row, refDate);
  }
  if (chiesta && !perche.isEmpty())
    ZqMessageBox(perche, MB_OK | MB_ICONINFORMATION);
}

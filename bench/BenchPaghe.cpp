#include "BenchPaghe.h"

#include "BenchSupport.h"
#include "ZqConnection.h"
#include "ZqDataSet.h"
#include "ZqExceptions.h"
#include "ZqQuery.h"
#include "ZqTransaction.h"
#include "zunMAccCalcola.h"
#include "zunMFondCalcola.h"

#include <memory>

namespace bench {

void InsertPayPeople(TZqConnection &connection, const PayPeople &people, const QString &rows) {
  InsertPeople(
      connection, people.count, people.base,
      QStringLiteral("DECLARE ID INTEGER; DECLARE T INTEGER; DECLARE PT SMALLINT; DECLARE M INTEGER; "
                     "DECLARE R INTEGER; "),
      QStringLiteral(
          "T = CASE WHEN MOD(:I, 3) <> 0 THEN 1 WHEN MOD(:I / 3, 2) = 0 THEN 2 ELSE 8 END; "
          "PT = CASE WHEN MOD(:I, 3) = 0 AND MOD(:I / 3, 8) IN (1, 2) THEN 1 ELSE 0 END; "
          "INSERT INTO TACOM_COMPENSI (IACOMID, IANAPERID, IANFID, ISTABID, ICALID, ITNOID, IQARID, "
          "IACOMOREPREVISTE, DACOMINIRAPP, DACOMFINERAPP, IREPAID, IACOMTABIRPEFREG, IMPGID, IACOMRIRPID, IDCTID, "
          "ISEXID, IDWGID, FACOMALIQUOTAMAX, FACOMINPS, FACOMIRAP, FACOMINAIL, IACOMSOGGENPALS, FACOMIMPINPSALTRI, "
          "IACOMSCAINPDAP, IACOMNUMPAGHE, IACOMDURATARAPP) VALUES (:ID, :ID, 56, 1, 1, :T, "
          "CASE WHEN MOD(:I, 3) <> 0 AND MOD(:I, 5) = 4 THEN 5 ELSE 3 END, "
          "CASE WHEN MOD(:I, 3) <> 0 AND MOD(:I, 5) = 4 THEN 36 ELSE 18 END, "
          "CASE WHEN :T = 2 THEN DATE '2024-09-01' END, CASE WHEN :T = 2 THEN DATE '2025-06-30' END, "
          "6, 1, 3, 2, 1, CASE WHEN MOD(:I, 50) = 7 THEN NULL ELSE 1 + MOD(:I, 2) END, 1000000, 43, 0, 8.5, 0, 0, "
          "0, 0, 12, 365); "
          "M = %1; WHILE (M <= %2) DO BEGIN R = :ID + :M * 20; "
          // The month's salary data: the chair's hours, fewer for the part-timers.
          "INSERT INTO TASTI_ANASTIPENDI (IASTIID, IACOMID, IMESID, IASTIANZIANITA, IASTIORESERVIZIO, "
          "LASTICATTEDRA, IASTIOREECCEDENTI, LASTIPARTTIME, LASTIMATSCOPNOMINA) VALUES (:R, :ID, :M, 0, "
          "CASE WHEN :PT = 1 THEN 720 WHEN MOD(:I, 3) <> 0 AND MOD(:I, 5) = 4 THEN 2160 ELSE 1080 END, "
          "CASE WHEN :PT = 1 OR (MOD(:I, 3) <> 0 AND MOD(:I, 5) = 4) THEN 0 ELSE 1 END, 0, :PT, 0); "
          "INSERT INTO TASTR_ANASTIPRIGHE (IASTRID, IASTIID, ICOMRID, FASTRIMPORTO) "
          "VALUES (:R + 1, :R, 10001, CASE WHEN :PT = 1 THEN 900.25 ELSE 1700.25 + MOD(:I, 9) * 60 END); "
          "INSERT INTO TASTR_ANASTIPRIGHE (IASTRID, IASTIID, ICOMRID, FASTRIMPORTO) VALUES (:R + 2, :R, 10004, 0); "
          // The month's accessory pay: two FIS items.
          "IF (M < %1 + %3) THEN BEGIN "
          "INSERT INTO TVARM_VARIAZIONI (IVARMID, IACOMID, IANFID, IMESID, ICOTID, IVARMGIORNI, IVARMRIRPID, "
          "LVARMCHIUSURA, LVARMPARTTIME, LVARMSPLITPAY, LVARMMODMANUALE, LVARMPREPARATA) "
          "VALUES (:R + 10, :ID, 56, :M, %4, 0, 3, 0, 0, 0, 0, 0); "
          "INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IVARMID, ICOMRID, IVACRUSERCODE, FVACRLORDO, FVACRIMPONIBILE, "
          "LVACRASSOGGETTATO, LVACRACCONTO, IVACRORE) VALUES (:R + 11, :R + 10, 1, 1, "
          "80.50 + MOD(:I, 7) * 15, 80.50 + MOD(:I, 7) * 15, 1, 0, 60); "
          "INSERT INTO TVACR_VARCOMPRIGHE (IVACRID, IVARMID, ICOMRID, IVACRUSERCODE, FVACRLORDO, FVACRIMPONIBILE, "
          "LVACRASSOGGETTATO, LVACRACCONTO, IVACRORE) VALUES (:R + 12, :R + 10, 1, 2, "
          "120.50 + MOD(:I, 7) * 15, 120.50 + MOD(:I, 7) * 15, 1, 0, 60); END "
          "M = M + 1; END ")
              .arg(people.firstMonth)
              .arg(people.lastMonth)
              .arg(people.accessoryMonths)
              .arg(kCotFis) +
          rows);
}

namespace {

std::unique_ptr<TZqClientDataSet> parametri(int acom, int month, int cot) {
  auto run = RunParameters(
      acom, month, cot,
      {{"IREGSGRUPPO", TZqFieldType::Integer}, {"IVPROID", TZqFieldType::Integer}, {"BREGSNOTE", TZqFieldType::Memo}});
  run->FieldByName(QStringLiteral("IREGSGRUPPO"))->SetAsInteger(1);
  run->Post();
  return run;
}

} // namespace

void RegisterPay(TZqConnection &connection, const PayPeople &people) {
  TdmZunFondCalcola fond;
  TdmZunAccCalcola acc;
  try {
    // The whole registration in one transaction, each person-month a savepoint
    // of it: the driver binds a prepared statement to its transaction, so a
    // transaction per person-month prepared every statement of the calculation
    // again for each of them, most of the time the registration took. Not a
    // payslip run's transaction: a run takes the ids of the lines it writes
    // from blocks of its own, and the rows would no longer be those that one
    // person-month at a time registers.
    TZqTransaction tutto(&connection);
    tutto.Start();
    for (int i = 0; i < people.count; ++i) {
      const int acom = people.base + i * 1000;
      auto person = std::make_unique<TZqClientDataSet>();
      TZqQuery q;
      q.SetSQL(QStringLiteral("SELECT * FROM TACOM_COMPENSI WHERE IACOMID = :IACOMID"));
      q.SetParam(QStringLiteral("IACOMID"), acom);
      q.OpenInto(*person);
      person->First();
      for (int month = people.firstMonth; month <= people.lastMonth; ++month) {
        TZqTransaction tr(&connection);
        tr.Start();
        auto params = parametri(acom, month, kCotStipendio);
        fond.CloseDataSets();
        fond.BuildCedolino(*params, *params);
        fond.RegistraVariazione(*params, *person, nullptr, *params);
        fond.CloseDataSets();
        if (month < people.firstMonth + people.accessoryMonths) {
          auto accParams = parametri(acom, month, kCotFis);
          acc.BuildCedolino(*accParams, *person);
          acc.RegistraVariazioni(*accParams, *person, nullptr, *accParams);
        }
        tr.Commit();
      }
    }
    tutto.Commit();
  } catch (const EZqException &e) {
    Fail(e.message());
  }
}

} // namespace bench

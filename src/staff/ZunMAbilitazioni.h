#pragma once
// The module that enables people for the payroll year: it creates the payroll
// record of a person for a financial year, empty or as a copy of the previous
// year's record with its dependent rows (deductions and their children,
// various withholdings, pension fund, family unit, ex-ENPALS data and, when
// asked, the monthly salary data, whose help amounts are then recomputed with
// the tables in force). The enabling window, the services import, the new-year
// roll-over and the companion program call it.

#include "ZqDataModule.h"

#include <QStringList>
#include <functional>
#include <memory>

class TZqQuery;

// Called for each person to enable: staff id (IANAPERID), state (ISTABID),
// financial-year id (IANFID).
using TAbilitaEvent = std::function<void(int anaPerId, int stabId, int anfId)>;

class TdmZunAbilitazioni : public TdmZqDataModule {
  Q_OBJECT
public:
  explicit TdmZunAbilitazioni(QObject *owner = nullptr);
  ~TdmZunAbilitazioni() override;

  // The callback form: the previous record looked up, salary data copied. The
  // new record ends in the given state.
  void EnableDipendente(int anaPerId, int stabId, int anfId);
  // Creates the payroll record of a person for a year: empty (with an empty
  // deductions row) when there is no previous record, else a copy of it. A
  // previous record id of 0 is looked up. Runs in one transaction that joins
  // the caller's, so a failure leaves nothing; a second record of the person
  // for the year is refused (EMevWarning). The new record's id.
  int CreateCompensiAnno(int anaPerId, int stabId, int anfId, int acomIdAp, bool datiStipendiali);
  // The monthly salary data of the previous record copied into the new one,
  // then recomputed.
  void CopyDatiStipendiali();
  // The help amounts of every stored monthly salary row of a record again.
  // An amount whose agreement table is missing keeps what the row holds; the
  // missing tables are given back, one line each (empty: none missing).
  QStringList RicalcolaStipendiali(int acomId);
  // The agreement tables missing when the last copy recomputed its salary rows.
  const QStringList &MancantiCopia() const { return m_mancanti; }

  int IdCompensoAp() const { return m_acomIdAp; }
  int IdCompenso() const { return m_acomId; }

private:
  void exec(const QString &name, const QStringList &markers, const QList<QPair<QString, QVariant>> &params,
            int index = -1);
  QVariant first(const QString &name, const QList<QPair<QString, QVariant>> &params);
  // The average rate of separate taxation of the copied record, for its year.
  void aliquotaMedia(int anfId);
  TZqQuery &query();
  std::unique_ptr<TZqQuery> qquAppoggio;
  int m_acomIdAp = 0;
  int m_acomId = 0;
  QStringList m_mancanti;
};

extern TdmZunAbilitazioni *dmZunAbilitazioni;

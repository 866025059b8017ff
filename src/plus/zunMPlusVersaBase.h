#pragma once
// Base of the modules that start from settlements (summaries, F24 forms, the
// accounting export): the selection parameters and the list of settlement
// candidates of the current financial year, one row per compensation type,
// month, payment group and budget item. Descendants shape the list's
// statement through GetLeftJoin and GetCondizione and their own filter through
// BuildCondizione.

#include "ZqDataModule.h"

class TZqClientDataSet;

class TdmZunPlusVersaBase : public TdmZqDataModule {
  Q_OBJECT
public:
  explicit TdmZunPlusVersaBase(QObject *owner = nullptr);
  ~TdmZunPlusVersaBase() override;

  // Compensation kinds.
  static constexpr int TipoFondamentali = 1, TipoCollaboratori = 2, TipoAccessori = 3;

  // The parameter row recreated: one row in insert, the current financial year.
  void InitParametri();
  TZqClientDataSet *Parametri() const { return cdsParametri; }
  TZqClientDataSet *Liquidazioni() const { return xqcLiquidazioni; }

  // The settlement filter of the parameter row, for a WHERE clause with the
  // settlements as LIQ and the compensation types as COT.
  virtual void BuildCondizione(QString &condizione);
  // Text for "##LEFT##" and "##COND##" of the candidate list's statement.
  virtual void GetLeftJoin(QString &testo) { testo.clear(); }
  virtual void GetCondizione(QString &testo) { testo.clear(); }
  // Opens the candidate list of the current financial year.
  virtual void OpenLiquidazioni();
  // The month the office is working on in the current financial year, which the
  // selection proposes: the first month with a registration not settled yet
  // (the month just registered, when the office settles month by month; a month
  // left unsettled is not passed over); when all are settled, the month of the
  // latest settlement; January when the year has neither. Never the computer's date: the office settles a month
  // days or weeks after the calendar has moved on.
  int MeseDiLavoro() const;

  // The chosen kinds for an SQL IN list: "1 ,3 ,2" (an assertion when none).
  static void BuildTipiCompenso(bool fondamentali, bool accessori, QString &testo, bool collaboratori);

protected:
  TZqClientDataSet *cdsParametri;
  TZqClientDataSet *xqcLiquidazioni;
};

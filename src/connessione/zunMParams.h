#pragma once
// The parameters module: the school, financial year and school year that the
// user chooses in the parameter dialog, the check of a chosen financial year,
// and the parameters row of the current financial year (TPACO_PARCOMPENSI).

#include "ZqAttShell.h"
#include "ZqDmParams.h"

class QComboBox;
class TZqClientDataSet;
class TZqField;

class TdmZunParams : public TdmZquParams {
  Q_OBJECT
public:
  explicit TdmZunParams(QObject *owner = nullptr);
  ~TdmZunParams() override;

  // A field of the parameters row of the financial year last loaded (opened
  // when closed); its value is null when the year has no row.
  TZqField *GetPacoField(const QString &name);
  // Reopens the row for the year and links the year's accounting to the
  // budget-item look-ups.
  void LoadAnno(int anfId);
  // The check of the parameter dialog.
  void xpmZquParamsCheckValue(QComboBox *control, const TZqParamItem &item, bool &accepted);
  // The chart of accounts of 2019 is there, or the migration put it there.
  bool CheckPianoConti();
  bool HasTipoMovimento(int timId);
  // A financial year the program can work on: prepared already, or with the
  // procedure that prepares it. The choice of the year offers only these.
  static bool AnnoApribile(int anfId, int anno);
  // The migration program that CheckPianoConti starts.
  TZqAttShell *PianoConti2019() { return &xasPianoConti2019; }

  // The last year chosen in the dialog that the program accepts.
  static QString AnnoMassimo() { return QStringLiteral("2026"); }

private:
  TZqClientDataSet *qquPaco;
  int m_pacoAnf = 0;
  TZqAttShell xasPianoConti2019;
};

extern TdmZunParams *dmZunParams;

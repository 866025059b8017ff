#pragma once
// The report module of the NoiPA lists and files: the print of one file of
// accessories paid outside the system (the file windows hand it the file's
// id and it previews the file's rows) and the worksheet of the Compensi Vari
// contracts, run from the report tree after its wizard and the choice of the
// employees.

#include "zunMRptBase.h"

#include <functional>

class TZqQueryCollection;
class TZqfrDBDataSet;
class TZqRptSelectForm;

// The layout of the print of an outside-system file.
inline constexpr int kRptFileFuoriSistema = 11058;
// The worksheet of the Compensi Vari contracts ("Brogliaccio NoiPA Compensi Vari").
inline constexpr int kRptBroCompensiVari = 11057;

class TdmZunCURpt : public TdmZunRptBase {
  Q_OBJECT
public:
  explicit TdmZunCURpt(QObject *owner = nullptr);
  ~TdmZunCURpt() override;

  // Previews the rows of one outside-system file; the file id is forgotten
  // afterwards, also when the report fails.
  void PrintFileFuoriSistema(int fileId);
  int FileId() const { return m_fileId; }

  TZqQueryCollection *cdsAFS;
  TZqfrDBDataSet *xrfFuoriSistema;

  // ---- the Compensi Vari worksheet
  // The parameters of the running report (one record, made again each run).
  TZqClientDataSet *cdsParametri;
  // The persons listed and, for the person the report stands on, the item
  // rows of the contracts (by competence and allowance code).
  TZqClientDataSet *cdsNoiPACv, *cdsNoiPACvDett;
  TZqfrDBDataSet *xrfNoiPaCv, *frdNoiPACvDett, *frdNoiPaCvParametri;
  // Asks the worksheet's choices into the parameter record (the wizard
  // "Brogliaccio NoiPA Compensi Vari"); false stops the report.
  std::function<bool(TZqClientDataSet &)> ChiediParametriCv;
  // The conditions on the contracts (alias CVC) that the worksheet's
  // choices make: the competence month and year, then the states.
  QString BuildFiltroCv() const;

private:
  void xrfFuoriSistemaBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form);
  void CreaCompensiVari();
  void xrfNoiPaCvBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form);
  void cdsNoiPACvAfterScroll(TZqClientDataSet &row);
  // The item rows of one person's contracts that the choices keep.
  void CaricaDettaglio(int acomId);

  int m_fileId = 0;
};

extern TdmZunCURpt *dmZunCURpt;

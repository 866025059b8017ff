#pragma once
// The report module of the NoiPA lists and files: the print of an accessory
// file and of a Compensi Vari file (the people of the file, each with the
// rows that went in it), the print of a file of accessories paid outside the
// system, and the listings of accessories and of Compensi Vari contracts run
// from the report tree after their wizards. The file windows hand it the
// file's id; the people and their rows are read with the same conditions, so
// a file print holds exactly the rows of that file.

#include "zunMRptBase.h"

#include <QStringList>

#include <functional>

class TZqClientDataSet;
class TZqQueryCollection;
class TZqfrDBDataSet;
class TZqRptSelectForm;

// The layouts of the file prints.
inline constexpr int kRptFileAccessori = 11054;
// The accessory listing "Brogliaccio C.U.", run from the report tree.
inline constexpr int kRptBrogliaccio = 11056;
inline constexpr int kRptFileFuoriSistema = 11058;
inline constexpr int kRptFileCompensiVari = 11059;
// The worksheet of the Compensi Vari contracts ("Brogliaccio NoiPA Compensi Vari").
inline constexpr int kRptBroCompensiVari = 11057;
// The State-exam commission costs of the year, run from the report tree.
inline constexpr int kRptOneriEsame = 11066;

// The State-exam commission costs of one kind of commission (0 ordinary, 1
// "Commissione paritaria") in the year: for each role and distance class the
// people who travelled and their travel pay, the function pay of each role,
// the total; for the ordinary commissions also the preliminary work.
class TOneriEsame {
public:
  // The roles and the distance classes, as the record's field names spell
  // them (NUM_PRESIDENTI_60, TRASF_COMMISSARI_EST_OLTRE_100, ...).
  static const QStringList &Ruoli();
  static const QStringList &Classi();
  // Makes `record` empty with the fields of the costs, one record.
  static void CreaRecord(TZqClientDataSet &record);
  // Fills the record (made by CreaRecord) from the accessory rows of the
  // year `anfId` for commissions of kind `tipoComm`.
  static void CalcTrasferteCompensi(int anfId, int tipoComm, TZqClientDataSet &record);
  // True when the record counts no person and no amount.
  static bool Vuoto(TZqClientDataSet &record);
};

class TdmZunCURpt : public TdmZunRptBase {
  Q_OBJECT
public:
  explicit TdmZunCURpt(QObject *owner = nullptr);
  ~TdmZunCURpt() override;

  // Previews the report `reportId` of one accessory or Compensi Vari file of
  // the year `anfId`; the file is forgotten afterwards, also on failure.
  void PrintFile(int fileId, int anfId, int reportId);
  // Previews the rows of one outside-system file; the file id is forgotten
  // afterwards, also when the report fails.
  void PrintFileFuoriSistema(int fileId);
  int FileId() const { return m_fileId; }

  // The conditions that the people and their rows of a listing or a file
  // print must meet, from the parameter record: " AND ..." parts on
  // integers only.
  QString BuildFiltroBrogliaccio() const;
  // The state condition on `column`: nothing when the four states are
  // ticked, else the ticked ones (none ticked: no row).
  QString BuildFiltroStati(const QString &column) const;
  // Adds one detail row's gross to its sub-compensation's line and to its
  // compensation type's "Totale" line of the legend.
  void AccumulaLegenda(TZqClientDataSet &row);

  // The conditions of the accessory listing (the wizard "Brogliaccio C.U."
  // fills the parameter record); false cancels the report.
  std::function<bool(TZqClientDataSet &parametri)> ChiediBrogliaccio;

  // The parameters of the running report (one record, made again each run).
  TZqClientDataSet *cdsParametri = nullptr;
  TZqClientDataSet *cdsBroRighe = nullptr;
  TZqClientDataSet *cdsBroRigheDett = nullptr;
  TZqClientDataSet *cdsLegenda = nullptr;
  TZqQueryCollection *cdsAFS = nullptr;
  TZqfrDBDataSet *frdCuParametri = nullptr;
  TZqfrDBDataSet *xrfBroRighe = nullptr;
  TZqfrDBDataSet *frdBroRigheDett = nullptr;
  TZqfrDBDataSet *frdLegenda = nullptr;
  TZqfrDBDataSet *xrfFuoriSistema = nullptr;

  // ---- the Compensi Vari worksheet and file print
  // The persons listed and, for the person the report stands on, the item
  // rows of the contracts (by competence and allowance code).
  TZqClientDataSet *cdsNoiPACv = nullptr, *cdsNoiPACvDett = nullptr;
  TZqfrDBDataSet *xrfNoiPaCv = nullptr, *frdNoiPACvDett = nullptr, *frdNoiPaCvParametri = nullptr;
  // Asks the worksheet's choices into the parameter record (the wizard
  // "Brogliaccio NoiPA Compensi Vari"); false stops the report.
  std::function<bool(TZqClientDataSet &)> ChiediParametriCv;
  // The conditions on the contracts (alias CVC) that the worksheet's
  // choices make: the competence month and year, then the states; a file
  // print keeps the file's contracts only.
  QString BuildFiltroCv() const;

  // ---- the State-exam commission costs (ordinary and joint commissions)
  TZqClientDataSet *cdsOneriEsame = nullptr, *cdsOneriEsame_P = nullptr;
  TZqfrDBDataSet *xrfOneriEsame = nullptr, *frdOneriEsame_P = nullptr;

private:
  void CreaParametri(int fondamentale);
  void PreparaElenco(TZqRptSelectForm *form, const QString &query, const QString &filtro, const QString &titolo);
  void xrfBroRigheBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form);
  void ConfermaSelezione(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form, TZqClientDataSet *detail);
  void CaricaDettaglio(TZqClientDataSet &person, const QString &query, const QString &filtro, TZqClientDataSet &detail,
                       bool legenda);
  void xrfFuoriSistemaBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form);
  void CreaOneriEsame();
  void xrfOneriEsameBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form);
  void CreaCompensiVari();
  void xrfNoiPaCvBeforeSelectForm(TZqfrDBDataSet &dataSet, TZqRptSelectForm *form);
  void cdsNoiPACvAfterScroll(TZqClientDataSet &row);
  // The item rows of one person's contracts that the choices keep.
  void CaricaDettaglio(int acomId);

  int m_fileId = 0;
  int m_anfId = 0;
  QString m_filtro;
};

extern TdmZunCURpt *dmZunCURpt;

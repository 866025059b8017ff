#pragma once
// The NoiPA accessory-pay list module: a chosen set of accessory rows in
// preparation becomes one list of one compensation type, charged to one fund,
// written as the NoiPA accessory compensation file and stored with the rows'
// new state. It also keeps the link groups of the State-exam rows, the bulk
// correction of those rows, and says whether the institution is a school or an
// AFAM institution.

#include "ZqQueryCollection.h"
#include "zunMCuBase.h"

#include <functional>
#include <memory>

class TXMLCompetenze;

// Fixed ids of sub-compensations, categories, taxation and link kinds.
enum : int {
  CUTS_ESAMI_STATO_SCUOLA = 7,
  CUTS_ESAMI_STATO_ESTRANEI = 23,
  CUTS_QUOTA_ESENTE = 24,
  CUTS_QUOTA_ESENTE_VECCHIA = 18,
  CAL_PRIMA_ESTRANEI = 5,
  RICE_COD_IRPEF_AM = 11,
  RICE_COD_IRPEF_TS = 12,
  CUCO_TIPO_ESAMI = 1,
  COMR_ESAMI_PRELIMINARI = 53,
  NOME_ELENCO_MAX = 200 // longest list name (and file name without ".xml")
};

class TdmZunCu : public TdmZunCuBase {
  Q_OBJECT
public:
  explicit TdmZunCu(QObject *owner = nullptr);
  ~TdmZunCu() override;

  // 2 for an AFAM institution (year parameter LPACOAFAM = 1), else 1.
  static int GetTipoScuola();
  static QString GetCodEnteDefault(); // "34" AFAM, "26" school
  static QString AdjustQueryName(const QString &name);

  // The windows the module asks: the parameter dialog on cdsElenco (true when
  // confirmed), the check-list over cdsCompensi with the fund's availability
  // (leaves the chosen rows with iChecked = 1), the two options of the
  // normalisation (false when cancelled). The program's windows install them.
  std::function<bool(TdmZunCu &)> ParametriDialog;
  std::function<bool(TdmZunCu &, Currency disponibilita)> SelezioneDialog;
  std::function<bool(bool &dividiEsami, bool &quotaEsente)> NormalizzaDialog;

  // Today's date for the defaults and the name (tests set it).
  void SetOggi(const QDate &d) { m_oggi = d; }
  QDate Oggi() const;

  void SetNomeElenco();
  static QString NomeElenco(const QDate &oggi, int elencoId, const QString &descrizione);
  static bool IsMeseIntero(const QDate &start, const QDate &end);
  // EMevWarning with the office's message when the period does not suit the
  // kind of compensation.
  static void CheckCompetenza(bool quantita, const QDate &start, const QDate &end);

  void OpenTipoCompenso(int tipoId);
  bool IsCompensoQuantita(int tipoId);

  // Link groups of the State-exam rows.
  int InsertCollegamento(int tipo);
  TZqClientDataSet *OpenCollegamento(int id);
  bool IsCollegamentoModificabile(int id);
  void CheckCollegamento(int id);
  void DeleteVociCollegate(int id);
  void DeleteCollegamento(int id);
  int GetSottoCompensoEsame(int acomId);

  // State-exam totals into accessory rows of a link group. Before an exam row
  // of the group is written: the group's rows are cleared (refused once any
  // left preparation), or a new group is made when it has none (the id is
  // returned in `gruppo`).
  void PreparaGruppoEsame(int &gruppo);
  // One total of an item: the taxable part in the person's State-exam
  // sub-compensation (7 or 23), the rest in the exempt quota (24).
  void ScriviTotaleEsame(int gruppo, int acomId, int sottoCompenso, int voce, Currency imponibile, Currency lordo);
  struct TotaleEsame {
    int voce;
    Currency imponibile, lordo;
  };
  // The nine totals of a group, in their order.
  void ScriviTotaliEsame(int gruppo, int acomId, const QList<TotaleEsame> &totali);

  // "Normalizza voci esami": both statements in one transaction.
  void NormalizzaEsami();

  // The file lines after aggregation by (fiscal code, sub-compensation).
  TZqClientDataSet *cdsCompensiFile;
  TZqClientDataSet *cdsCuColl;
  void AggregaCompensi();
  void CalcTotali();
  // The chosen rows aggregated, the list's totals set and the document built,
  // every line checked; nothing is written.
  std::unique_ptr<TXMLCompetenze> CreaDocumento();

  int GetReportId() const override { return 11054; }
  QString GetIdFieldName() const override { return QStringLiteral("ICUELID"); }
  QString GetFileIdFieldName() const override { return QStringLiteral("ICUFIID"); }
  QString GetDataInvioFieldName() const override { return QStringLiteral("DCUFIINVIO"); }
  QString GetStatoFieldName() const override { return QStringLiteral("ICUELSTATUS"); }
  QString GetFileQueryName() const override { return QStringLiteral("QRY_CU_FILE"); }
  int TipoScuola() const override { return GetTipoScuola(); }
  QString NomeQuery(const QString &generic) const override { return AdjustQueryName(generic); }

  // The file list's before-update-record handler: a changed state goes to the
  // list and its rows (the send date, when changed, by the list's own
  // update); a deleted file gives its rows back to preparation first.
  void ApplyFileUpdate(TZqClientDataSet &delta, TZqUpdateKind kind, bool &applied) override;
  // Only the send date is written by the file list's own update.
  void SetFileProviderFlags(TZqClientDataSet &ds) override;

protected:
  void OpenFondo(int fundId, TZqQuery &query) override;
  void PreparaElenco() override;
  void InitElenco() override;
  void ScegliCompensi() override;
  void WriteXmlFile() override;
  void UpdateRiga() override;
  void AfterLoadFondo() override;
  void SaveElenco() override;

private:
  // Names the sub-compensations whose rows in preparation cannot enter a list
  // for a missing NoiPA code, and where to enter it.
  void AvvisaRigheSenzaCodice();
  void LoadUltimoElenco();
  void SetFileName();
  void WriteCompensi(TXMLCompetenze &doc);
  void SaveFile(const QString &xml);
  QDate m_oggi;
};

extern TdmZunCu *dmZunCu;

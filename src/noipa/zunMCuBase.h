#pragma once
// The base of the NoiPA list modules: a list is prepared, its lines chosen, its
// XML file written and the list stored, all in one database transaction; the
// file goes into its folder only once that transaction is committed, so a
// failed run never leaves a file that looks delivered. Beside it the checks
// every NoiPA file applies to a person and the formats of the files.

#include "MevCExcept.h"
#include "ZqCurrency.h"
#include "ZqDataModule.h"
#include "ZqQuery.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

class TZqClientDataSet;
enum class TZqUpdateKind;

// A fiscal code that cannot go into a NoiPA file.
class EzunCuCodFiscale : public EMevWarning {
public:
  using EMevWarning::EMevWarning;
};

// Send states of NoiPA lists, rows, contracts and files.
enum : int { STA_CU_NUOVO = 0, STA_CU_ESPORTATO = 1, STA_CU_INVIATO = 2, STA_CU_PAGATO = 3 };

class TCuUtil {
public:
  // Exactly 16 characters and accepted by the registry's check, else
  // EzunCuCodFiscale.
  static void CheckCodiceFiscale(const QString &code);
  // Empty, or digits only and at most 8 of them, else EMevWarning.
  static void CheckNumeroPartita(const QString &number);
  // The 17-character label of a send state; empty for any other value.
  static QString GetStatoDescr(int state);
};

class TdmZunCuBase : public TdmZqDataModule {
  Q_OBJECT
public:
  explicit TdmZunCuBase(QObject *owner = nullptr);
  ~TdmZunCuBase() override;

  // Runs the job of the mode (1 creates a file) in one transaction; false when
  // nothing was done. A transaction that cannot start is said to the user.
  bool ExecuteFile(int mode);
  // The points a file's creation passes, in order: the file written under its
  // temporary name with its text stored, the list and its rows stored, the
  // transaction committed (the file not yet under its name). A test stops the
  // program at each of them to see what a kill there leaves.
  enum class TFileStep { Written, Stored, Committed };
  using TStepHook = std::function<void(TFileStep)>;
  static void SetStepHook(TStepHook hook);
  bool RunMode(int mode);
  void ResetDataSets();

  // The fund of ICUFOID of the list copied into it (chapter, plan, availability).
  void LoadFondo();
  Currency GetSpesa(int fundId);
  // Endowment - other payments - spending of the current fund row.
  static Currency CalcDisponibilita(TZqClientDataSet &fund);
  QString GetNumeroPartita(int acomId);
  // The module's own name of a generic query ("QRY_CU_CAP", "QRY_CU_PG").
  virtual QString NomeQuery(const QString &generic) const = 0;
  // The texts of a pick list: the first column of the module's query.
  QStringList LoadPickList(const QString &generic);

  static QString GetTassazione(int code);   // 12 "TS", else "TC"
  static QString FormatImporto(Currency v); // "1234.50" whatever the locale
  // A quantity of hours: whole hours as an integer ("5"), hours with minutes
  // with a point and the decimals they need, at most two ("2.5", "2.33").
  static QString FormatQuantita(Currency ore);
  // The hours of a time in minutes, to the cent of an hour (150 gives 2.50).
  static Currency OreDaMinuti(qint64 minuti);
  static QString FormatData(const QDate &d); // "dd/mm/yyyy"

  // The file's full path once written, and the person of the line being
  // written (for the error message).
  QString FileName() const { return m_fileName; }
  QString Dipendente() const { return m_dipendente; }

  // The module's scratch query, made on the connection at first use (the
  // module exists before the program connects); `fresh` makes a new one.
  TZqQuery &Appoggio(bool fresh = false);
  TZqClientDataSet *cdsElenco;
  TZqClientDataSet *cdsCompensi;

  virtual int GetReportId() const = 0;
  virtual QString GetIdFieldName() const = 0;
  virtual QString GetFileIdFieldName() const = 0;
  virtual QString GetDataInvioFieldName() const = 0;
  virtual QString GetStatoFieldName() const = 0;
  virtual QString GetFileQueryName() const = 0;
  virtual bool IsCompensiVari() const { return false; }
  // The module's column behind a column of the shared file grid (creation
  // date, file name, send date as the accessory files call them).
  virtual QString FileGridField(const QString &generic) const { return generic; }
  // The file list's own writing: its before-update-record handler and the
  // columns its statements write.
  virtual void ApplyFileUpdate(TZqClientDataSet &delta, TZqUpdateKind kind, bool &applied) = 0;
  virtual void SetFileProviderFlags(TZqClientDataSet &ds) = 0;
  // 1 ordinary school, 2 AFAM institution.
  virtual int TipoScuola() const { return 1; }
  // Defaults of a new fund row of the funds window (none for accessory pay).
  virtual void InitFondo(TZqClientDataSet &fund) {}

protected:
  void CreateFile();
  void GenerateXml();
  void UpdateRighe();

  virtual void OpenFondo(int fundId, TZqQuery &query) = 0;
  virtual void PreparaElenco() = 0;
  virtual void InitElenco() = 0;
  virtual void ScegliCompensi() = 0;
  virtual void WriteXmlFile() = 0;
  virtual void UpdateRiga() = 0;
  virtual void AfterLoadFondo() {}
  virtual void SaveElenco() { UpdateRighe(); }

  // The writer's file: where it is written during the run (moved to FileName
  // after the commit) and the final path.
  void SetFilePath(const QString &path);
  QString TempFileName() const { return m_fileName + QStringLiteral(".tmp"); }
  void SetDipendente(const QString &name) { m_dipendente = name; }
  // The temporary file dropped after a failure; moved to its name (and the
  // office told where) after the commit.
  void DiscardTempFile();
  void PublishFile();

private:
  QString m_fileName;
  QString m_dipendente;
  std::unique_ptr<TZqQuery> m_appoggio;
};

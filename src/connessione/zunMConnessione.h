#pragma once
// The connection module: the one database connection of the program and what
// happens around opening it. When it is created it loads the named SQL texts;
// before the login it checks them against their certificate and the program's
// version; after connecting it repairs known data defects and imports the
// report definitions delivered beside the program. It also keeps, per
// financial year, the level of the yearly data updates applied (archive row 11002).

#include "ZqDmConnection.h"

#include <functional>
#include <memory>

class TZqClientDataSet;
class TZqQuery;

class TdmzunConnessione : public TdmZqConnection {
  Q_OBJECT
public:
  explicit TdmzunConnessione(QObject *owner = nullptr);
  ~TdmzunConnessione() override;

  // Loads zun_QueryText.cds of the reference folder (certification required).
  void DataModuleCreate();
  // The check, the login, the repairs and the report import; true when connected.
  bool OpenDatabase();
  void CloseConnection() override;
  void AfterOpen();
  void FixData();
  void ImportReports(bool forced);
  void RegisterReportForm();
  bool IsAnnoCorretto(int anfId);

  // Data-update level of a financial year (0 when never updated).
  int GetDataVersion(int anno);
  void SetDataVersion(int anno, int versione);
  // Closes the level dataset.
  void CloseDataVersion();
  TZqClientDataSet *AggVer() const { return cdsAggVer; }

  static QString QueryTextFile();
  static QString ReportFile();
  // The readable source of the SQL texts on the developer's machine.
  static QString DeveloperSqlFolder();
  static constexpr int ArchivioAggVer = 11002;

private:
  TZqQuery &appoggio();
  TZqClientDataSet *cdsAggVer;
  std::unique_ptr<TZqQuery> qquAppoggio;
  int m_aggVerAnno = 0;
  int m_checked = -1; // result of the one check of the SQL texts: -1 not run
  // The connection values of the database let go, to take it back with.
};

extern TdmzunConnessione *dmzunConnessione;

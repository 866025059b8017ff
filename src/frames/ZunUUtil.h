#pragma once
// What the main program adds to the shared helpers: its folders, wrappers over
// the named SQL texts, the context of the current financial and school year,
// the per-user settings (ZunPar.ini), the runner of the procedure files and
// small text and dataset helpers.

#include "mevUUtil.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

class QDate;
class QLineEdit;
class QWidget;
class TZqAttShell;
class TfmZqSearch;
class TZqClientDataSet;
class TZqDataSource;
class TZqDBLookupEdit;
class TZqQuery;
class TZqQueryCollection;
struct TZqQueryProp;

// ---- context objects

// The current financial year; loading it gives it the parameters module first.
class TzunAnnoFinanziario : public TmevAnnoFinanziario {
public:
  void Load(int id = 0) override;
};

// The accounting fiscal year linked to the current financial year, for the
// budget-item look-ups.
class TZunProgetto {
public:
  int IdDwgAnf() const { return m_idDwgAnf; }
  void SetIdDwgAnf(int id) { m_idDwgAnf = id; }
  bool HasContabilita() const { return m_idDwgAnf > 0; }
  // The budget-item statement of a kind: from the financial year's dates when
  // no accounting year is linked, else from the accounting year.
  QString GetSql(const QString &kind) const;
  QString GetExecuteSql() const { return GetSql(QStringLiteral("EXECUTE")); }
  // The accounting-year id linked to a financial year (0 when none); it
  // becomes the object's own.
  int LoadIdDwgAnf(int anfId);
  // The budget items of another financial year (by its id): from its
  // accounting year when one is linked, else from its own calendar dates. The
  // object's own accounting year is left as it was.
  QString GetSqlVociAnno(int anfId);
  // The budget-item look-up: chosen only through its search window
  // (TfmZunProSearch), whose statement follows the accounting link of the year.
  void SetupLookupEdit(TZqDBLookupEdit &edit) const;
  // What the look-up does to its search window before it shows.
  void PrepareSearch(TfmZqSearch *search) const;

private:
  int m_idDwgAnf = 0;
};

// The per-user settings file ZunPar.ini: the order of the employment list and,
// per financial year, the current liquidation (group, compensation type, month).
class TZunParametri {
public:
  QString FileName() const;
  QString GetOrdineGriglia();
  void SetOrdineGriglia(const QString &order);
  int GetGruppo() const;
  void SetGruppo(int value);
  int GetTipoCompenso() const;
  void SetTipoCompenso(int value);
  int GetMese() const;
  void SetMese(int value);
  // The description of the current liquidation (below); empty when there is
  // none, its family is not allowed, or (when asked) its group was never registered.
  bool GetLiquidazioneDesc(TZqQuery &query, bool checkRegistrazione, const QSet<int> &famiglie, QString &desc);
  // The family (ICOTFONDAMENTALE) of the compensation type last described.
  int Famiglia() const { return m_famiglia; }
  // Forgets the cached order (another file, or a test).
  void Reset();

private:
  QString section() const; // "LIQ_CORRENTE2025"
  int readInt(const QString &key) const;
  void writeValue(const QString &group, const QString &key, const QVariant &value) const;
  QString m_ordine;
  bool m_ordineRead = false;
  int m_famiglia = 0;
};

extern TzunAnnoFinanziario *AnnoFinanziarioCorrente;
extern TmevAnnoScolastico *AnnoScolasticoCorrente;
extern TZunProgetto *ProgettoCorrente;
extern TZunParametri *ParametriUtente;

// ---- procedure files of the procedure runner

class TzunUfp {
public:
  static QString GetUfpDir(); // <etc>/Tarnix/
  // The procedure runner of the installation (<root>/bin/tarnix).
  static QString RunnerPath();
  // Runs the procedure runner on a procedure file, waiting for it; its exit
  // status (what the runner wrote on its error output is in the shell's
  // ErrorOutput). The runner works on the database beside this program.
  static int Execute(TZqAttShell &shell, const QString &procedureFile);
  // Runs a file of the procedure folder when it exists; whether it existed.
  static bool RunFile(TZqAttShell &shell, const QString &fileName);
  // "%d_%s.ufp" of the year and the name (2025_AGG_3.ufp).
  static bool RunYearFile(TZqAttShell &shell, int year, const QString &name);
};

class TZunDMA {
public:
  // Day 1 of the month is before 1 October 2012 (year 0: the current financial year).
  static bool IsBeforeOct2012(int month, int year = 0);
};

class TZunUtil {
public:
  // ---- folders of the installation, each ending with "/"
  static QString GetEtcDir();
  static QString GetLogDir();
  static QString GetDocDir();
  static QString GetUsrDir();

  // ---- named SQL texts
  static void LoadSql(const QString &name, TZqQuery &query, int index = 0, const QString &kind = QString());
  static QString GetSql(const QString &name, const QString &kind);
  // The command text of the first (name, kind) text, name as given.
  static void LoadCommandText(const QString &name, TZqQueryCollection &collection, const QString &kind);
  // "SELECT" as command text, and the "INSERT", "UPDATE" and "DELETE" sets.
  static void LoadQueryCollection(const QString &name, TZqQueryCollection &collection);
  // Rebuilds the parameters from the command text.
  static void ParseParams(TZqQueryCollection &collection);
  static void FormatCollectionSql(TZqQueryCollection &collection, const QStringList &args);
  // The search statement (kind "RICERCA") of a name into a look-up edit; the
  // "Anno" form fills its "%d" with the current financial-year id. A name
  // without a search statement is refused (EZqError naming it).
  static void LoadLookupSql(const QString &name, TZqDBLookupEdit &edit);
  static void LoadLookupSqlAnno(const QString &name, TZqDBLookupEdit &edit);
  // Reopens a query collection on a key unless it is already on it.
  static void OpenByKey(TZqClientDataSet &collection, const QString &keyField, bool force, const QVariant &key);
  // The sub-account search of a look-up edit narrowed to the sub-accounts of
  // an account that are in force during the current financial year (the
  // "Date" form: during the period given). The text must carry "##WHERE##".
  static QString GetSottocontiSql(const TZqDBLookupEdit &edit, int contoId);
  static QString GetSottocontiSqlDate(const QString &text, int contoId, const QDate &start, const QDate &end);
  // A value of a statement's execution record; the "default" form keeps a value already there.
  static void SetQueryProp(TZqQueryProp &prop, const QString &name, const QVariant &value);
  static void SetQueryPropDefault(TZqQueryProp &prop, const QString &name, const QVariant &value);
  // "%s" and "%d" markers replaced in order by the arguments.
  static QString FormatSql(const QString &text, const QStringList &args);

  // ---- year and database
  // After a change of financial year: the year, its rules, the school year and
  // the year's parameters.
  static void ChangeAnno();
  // The per-year rules objects of a year (the shared one first), and their end.
  static void CreateCalcolaAnno(int anno);
  static void FreeCalcolaAnno();
  static bool HasNuovoAnno(TZqQuery &query, int anfId);
  static int GetCompensoId(TZqQuery &query, int anaPerId, int anfId);
  static int GetCompensoIdByAnno(TZqQuery &query, int anaPerId, int anno);
  static int GetIstitutoId();
  static QString GetMeseDesc(int mese, TZqQuery &query);
  // Runs QRY_COT_COS for the type; the query stays on its row.
  static bool OpenTipoCompenso(int cotId, TZqQuery &query);
  static qint64 GetGeneratorValue(const QString &generator, TZqQuery &query);
  static bool HasContabilita(int anfId = -1);
  // A dataset kept as a data packet in a row of the archive table.
  static void SaveCdsToDb(TZqClientDataSet &ds, TZqQuery &query, int release, int archiveId);
  // Its release, 0 when the row or its blob is missing (the dataset is then
  // created empty from its field definitions when asked).
  static int LoadCdsFromDb(TZqClientDataSet &ds, TZqQuery &query, bool createIfMissing, int archiveId);
  static void CopyCodiceAnagrafico(TZqClientDataSet &ds);

  // ---- search windows
  // Column 1 "Codice" (100 wide) and 2 "Descrizione", both searched on; with
  // `extended` also column 3 "Descrizione estesa" (400 wide, not searched on).
  static void SetupSearchColumns(TfmZqSearch *search, bool extended = false);
  // "Partenza" (80 wide, ordered by DATAINVERSA), "Codice" (50), "Descrizione".
  static void SetupSearchColumnsPartenza(TfmZqSearch *search);
  // The same columns on a trip look-up, whose edit takes the code (column 2)
  // and shows the destination and the departure beside it.
  static void SetupSearchColumnsPartenza(TZqDBLookupEdit &edit);

  // ---- text and value helpers
  static bool IsInList(const QStringList *list, const QString &item);
  static bool IsAlphaNum(QChar c);
  static QString NormalizeInteger(const QString &text);
  static QString FormatMinutes(int minutes);
  static QString FormatRapporto(double a, double b);
  static int GetHighlightColor();
  static bool IsPagamentoBancario(int mpgId);
  static bool IsCategoriaStipendiale(TZqClientDataSet &ds);
  static void AddFilter(TZqClientDataSet *params, QString &filter, const QString &column, const QString &op,
                        const QString &fieldName, const QString &alias);

  // ---- data-aware controls
  // Each control of the source in turn must hold a value its field can take:
  // the first that does not gets the focus and EZqError tells why.
  static void ValidateControls(TZqDataSource &source);
  // Writes a text into an edit that the user cannot change; a data-aware
  // edit writes it into its field.
  static void SetReadOnlyText(QLineEdit *edit, const QString &text);
};

// Whether the user can change a data-aware control, and making it so.
class TZunControl {
public:
  // Edits, look-up edits, check boxes, grids and combo boxes; false for others.
  static bool IsEditable(QWidget *control);
  // Read-only (a combo box: disabled) and out of the tab order when not
  // editable; with `colour`, the background of an editable or a fixed field.
  static void SetEditable(QWidget *control, bool editable, bool colour = true);
  // Shows the field's value again.
  static void RefreshLookupEdit(TZqDBLookupEdit *edit);
};

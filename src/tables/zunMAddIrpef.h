#pragma once
// The module of the municipal and regional IRPEF surcharge rates, kept for the
// whole run.
//
// The municipal rates are one table (ANNO, CODICE_CATASTALE, ALIQUOTA written
// with a decimal comma, NUMERO_DELIBERA) stored whole in archive row 11003; the
// row's release is the version of the last delivered file imported. A file
// "AddizionaliComunali.Cds" beside the program brings a newer table at start-up:
// it replaces the stored rows, except the rates typed by hand ("MANUALE") of a
// year and municipality the file does not bring. The file is removed only once
// it is stored or found not newer, so that a failed import is tried again.
//
// The bulk updates write the rates of all payroll records of the year in one
// transaction: a failure or a stop leaves every record as it was.

#include "ZqDataModule.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class TZqClientDataSet;
class TZqQuery;
struct TMevRegolaAddCom;

class TdmZunAddIrpef : public TdmZqDataModule {
  Q_OBJECT
public:
  explicit TdmZunAddIrpef(QObject *owner = nullptr);
  ~TdmZunAddIrpef() override;

  static constexpr int ArchivioId = 11003;
  // Archive row kept while the payroll records still wait for the rates of
  // the last imported table: written with the table, in its transaction, and
  // removed by the update of the records, in theirs. A start killed between
  // the two, or an update the office left for later, is found at the next
  // start, which offers the update again.
  static constexpr int AggiornamentoDovutoId = 11004;
  static constexpr int PrimoAnno = 2006;
  static QString NomeFile() { return QStringLiteral("AddizionaliComunali.Cds"); }
  static QString Manuale() { return QStringLiteral("MANUALE"); }
  static QString Versione() { return QStringLiteral("VERSIONE"); }

  // "0,8" -> 0.8 whatever the machine's settings; a text that is not a number reads 0.
  static double StrToAliquota(const QString &text);
  // Whether the text is a rate (a number, comma or point as decimal mark).
  static bool IsAliquota(const QString &text, double *rate = nullptr);
  // 0.8 -> "0,8".
  static QString AliquotaToStr(double rate);

  // Start-up import of the delivered file; true when the stored table was updated.
  // A file that cannot be read or stored is reported and kept for the next start.
  bool LoadAddizionaliComunali();
  // True while the payroll records wait for the update that follows an
  // import ("Aggiorna addizionali comunali").
  bool AggiornamentoDovuto();
  // Loads the stored table when it is not loaded yet; false when there is none.
  bool OpenAddizionaliComunali();
  // The delivered file read as the table, stored nowhere and left in its place
  // (a look-up of an archive that never imported it); false without the file.
  bool ApriFileConsegnato();
  bool IsLoaded() const;
  // Forgets the table in memory (read again from the archive when next needed).
  void CloseAddizionaliComunali();
  // The stored table (nullptr while not loaded).
  TZqClientDataSet *Tabella() const;
  int Release() const { return m_release; }
  // Adds to the file's rows the manual rates of the stored table of a year
  // and municipality the file does not bring; the file's rows (its version
  // row included) then become the table when stored.
  void MergeAddizionaliComunali(TZqClientDataSet &file);
  // Stores the whole table as archive row 11003 (release 0: unchanged).
  void SaveAddizionaliComunali(int release);

  // The rate of the municipality of the dataset's current row (SSRPCCODCATA;
  // SCOMDESC and SPROSIGLA for the dialog). Interactive: the dialog that shows
  // the rate of the year, or lets the office type it; the result says whether
  // it was confirmed.
  bool GetAliquotaComune(TZqClientDataSet &ds, double &rate, bool interactive);
  // The same for the residence of a person, interactive.
  bool GetAliquotaDipendente(int anaId, double &rate);
  // The rate of a code for the current year without a dialog.
  bool CercaAliquota(const QString &code, int year, double &rate);
  // The rule of a municipality in a year (the year's row, else the nearest
  // earlier one): false when there is no row, or the row is a rate typed by
  // hand, whose single rate the payroll record carries.
  bool CercaRegola(const QString &code, int year, TMevRegolaAddCom &rule);
  // The same for the residence of the person of a payroll record (the rule the
  // calculation applies).
  bool RegolaDipendente(TZqClientDataSet &person, TMevRegolaAddCom &rule);
  // The day the municipality's resolution of a year was published: nothing
  // when the table cannot tell (no table, one stored before the dates were
  // delivered, a rate typed by hand); an invalid date when the year has no
  // resolution of its own (the municipality has not resolved yet, or its row
  // carries no date).
  std::optional<QDate> CercaPubblicazione(const QString &code, int year);
  // The same for the residence of the person of a payroll record.
  std::optional<QDate> PubblicazioneDipendente(int acomId, int year);

  void SetAnniPrecedenti(bool on) { m_anniPrecedenti = on; }
  void SetSoloNonImpostate(bool on) { m_soloNonImpostate = on; }
  bool AnniPrecedenti() const { return m_anniPrecedenti; }
  bool SoloNonImpostate() const { return m_soloNonImpostate; }

  // Called once per updated payroll record; an exception thrown there stops
  // the run and undoes it.
  using TOnAggiorna = std::function<void(TdmZunAddIrpef *)>;
  void SetOnAggiorna(TOnAggiorna callback, QObject *owner);

  // Bulk updates of the year's payroll records; the number of records written.
  int AggiornaAddizionaliComunali();
  int AggiornaAddizionaliRegionali(int tnoId);

  // The folder the delivered file is looked for in (the program's etc folder).
  static QString NomeFileCompleto();

private:
  // One row of the table as the look-ups read it.
  struct Voce {
    QString aliquota, esenzione, scaglioni;
    QDate pubblicazione;
    bool manuale = false;
  };
  void buildIndex();
  // A code's rows by year (nullptr when the table has none), read from the
  // table at the code's first look-up.
  const QMap<int, Voce> *anni(const QString &code);
  void notifyAggiorna();
  bool lookup(const QString &code, int year, bool anniPrecedenti, double &rate, bool &found);
  const Voce *voce(const QString &code, int year);

  std::unique_ptr<TZqClientDataSet> cdsAddCom;
  int m_release = 0;
  bool m_anniPrecedenti = false;
  bool m_soloNonImpostate = false;
  TOnAggiorna m_onAggiorna;
  QPointer<QObject> m_onAggiornaOwner;
  bool m_hasOwner = false;
  // Code -> the table's rows (unfiltered positions); rebuilt whenever the
  // table changes. A look-up reads a few municipalities of a nation's table:
  // only their rows are read out, into m_anni, at their first look-up.
  QHash<QString, QList<int>> m_index;
  QHash<QString, QMap<int, Voce>> m_anni;
  bool m_indexValid = false;
  // Whether the table carries the publication dates (read with the index).
  bool m_conPubblicazione = false;
};

extern TdmZunAddIrpef *dmZunAddIrpef;

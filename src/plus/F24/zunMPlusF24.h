#pragma once
// The F24 form module: one form is a header (TF24T_TESTAF24) and its rows
// (TF24R_RIGHEF24), filled from the settlements' payment lines or from the
// payment orders that reach them, paged by section and written as the
// telematic file that the Revenue Agency's F24 program reads. Every operation
// that writes runs in a fresh module inside one transaction (Esegui); the
// management window keeps one more module only to show a form's rows.
//
// The dialogs that an operation opens inside its transaction go through
// TF24Dialoghi, so that the widget-free paths can be driven by tests.

#include "zunMPlusVersaBase.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>

class TZqClientDataSet;
class TZqField;
class TF24Tracc;
class TF24TraccV;
class TdmZunPlusF24;

// The user's choices during an operation. The program installs the widget
// implementation at start-up; tests install a scripted one.
class TF24Dialoghi {
public:
  virtual ~TF24Dialoghi() = default;
  // "Acquisizione da": true on OK, daMandati for "Mandati (scelta consigliata)".
  virtual bool ScegliOrigine(bool &daMandati) = 0;
  // The settlement selection dialog on the module's parameter record and list.
  virtual bool ScegliLiquidazioni(TdmZunPlusF24 *modulo) = 0;
  // The check-list of payment orders (key iMovId): ticks ICHECKED; true when
  // confirmed with at least one ticked.
  virtual bool ScegliMandati(TZqClientDataSet *mandati) = 0;
  // The check-list of payment lines (key iLiqvId), every line ticked at first;
  // tutti takes them all without the user.
  virtual bool ScegliVersamenti(TZqClientDataSet *versamenti, bool tutti) = 0;
  // The header dialog of the form (F24 or F24 EP) in mode 0 (creation) or 1.
  virtual bool ModificaTesta(TdmZunPlusF24 *modulo, TZqClientDataSet *testa, int modo) = 0;
};

class TdmZunPlusF24 : public TdmZunPlusVersaBase {
  Q_OBJECT
public:
  explicit TdmZunPlusF24(QObject *owner = nullptr);
  ~TdmZunPlusF24() override;

  enum Operazione { OpNuovoModello = 1, OpAggiungiVersamenti = 2, OpIntestazione = 3, OpFileTelematico = 4 };
  enum Stato { StatoModificabile = 0, StatoEsportato = 1, StatoInviato = 2 };
  // Module kinds: the F24 form and the F24 EP form of public bodies.
  enum Tipo { TipoF24 = 0, TipoF24EP = 1 };

  // A fresh module of the kind, without owner.
  static TdmZunPlusF24 *Crea(int tipo);
  // Runs one operation in a fresh module of the kind inside one transaction;
  // id is the form (in) or the new form (out, operation 1).
  static bool Esegui(int tipo, int operazione, int &id);
  bool EseguiInTransazione(int operazione, int &id);
  bool EseguiOperazione(int operazione, int &id);

  static void SetDialoghi(TF24Dialoghi *dialoghi);
  static TF24Dialoghi *Dialoghi();
  static bool DialoghiInstallati();

  // Display: the form's stored rows, outside any transaction.
  void ApriModello(int id);

  // ---- virtual operations (after the base module's)
  virtual void CreateTracciati();
  virtual bool EditTesta(int modo);
  virtual QString GetTipoModello() const;
  virtual QString GetSqlInsertTesta() const;
  virtual void SetDefaultTesta();
  virtual void ImpaginaRighe();
  virtual void CheckRiga();
  virtual void BuildRecords();
  virtual QString GetDescrizioneRiga(TZqClientDataSet *ds) const;
  virtual QString GetNomeSezione(int sezione) const;
  // Where the files go when the office has set no folder: inside the
  // installation (<root>/var/F24, <root>/var/F24EP), where the program may
  // always write, so that a file can be made out of the box.
  virtual QString GetCartellaDefault() const;

  void BuildCondizione(QString &condizione) override;
  void GetLeftJoin(QString &testo) override;
  void GetCondizione(QString &testo) override;

  // ---- steps of the operations
  bool LeggiContesto();
  bool ScegliVersamenti();
  bool CaricaDaLiquidazioni();
  bool CaricaDaMandati(bool *mandatiScelti = nullptr);
  bool CaricaDaIva();
  void CreaTesta();
  void ApriTesta();
  void ScriviTesta();
  void ApriRighe();
  void ImportaVersamenti();
  bool TrovaRiga();
  void ImpostaDebitoCredito();
  void ScriviRighe();
  void ScriviLegami();
  void SegnaOrigine();
  // Operation 4: the telematic file of the current form.
  void ScriviFileTelematico();
  // The folder the telematic file is written to: the year parameter as the
  // archive holds it now (changed in the other program, it counts at once),
  // else the installation's own folder, made when missing.
  QString GetCartellaF24() const;
  // The folder set for the year ("Cartella modelli F24 OnLine"), empty when none.
  static QString CartellaImpostata();
  // Row slots of a section on one page, from the V layout.
  virtual int RigheSezione(int sezione);
  // The slots of a section that has rows: a layout without any is refused.
  int SlotSezione(int sezione);

  // ---- state and data
  int IdModello() const { return m_id; }
  void SetIdModello(int id) { m_id = id; }
  const QString &Titolo() const { return m_titolo; }
  QDate DataVersamento() const { return m_dataVersamento; }
  bool DaMandati() const { return m_daMandati; }
  int IdProprietario() const { return m_dwgId; }
  int AnnoContabile() const { return m_annoFin; }
  int Pagine() const { return m_pagine; }
  const QStringList &Linee() const { return m_linee; }

  TZqClientDataSet *F24Testa() const { return cdsF24Testa; }
  TZqClientDataSet *F24Righe() const { return cdsF24Righe; }
  TZqClientDataSet *Versa() const { return cdsVersa; }
  TZqClientDataSet *Mandati() const { return cdsMandati; }
  TZqClientDataSet *F24Rel() const { return cdsF24Rel; }

  // Title of a new form: "<tipo>_yyyy_mm_<id - 1000000, two digits at least>".
  static QString ComponiTitolo(const QString &tipo, const QDate &data, int id);
  // Substring from start (1-based) for count characters; 0 up to the end.
  static QString CopiaDa(const QString &testo, int inizio, int quanti);

  // The section of a payment line or of a row.
  static int Sezione(TZqClientDataSet *ds);
  // The day a new form takes as payment date (today unless a test fixes it).
  static QDate Oggi();
  // The day the withholdings of a month's pay fall due: the 16th of the next
  // month, moved to the Monday after when it falls on a Saturday or a Sunday.
  static QDate Scadenza(int anno, int mese);
  static void SetOggi(const QDate &oggi) { s_oggi = oggi; }

protected:
  // The INPS section is paid in whole euros only when the school asks for it
  // ("Arrotondamento INPS" of the year's parameters, read once per module);
  // otherwise the form pays the cents that the payslips and the settlement carry.
  bool ArrotondaInps();

public:
  void SetArrotondaInps(bool arrotonda) { m_arrotondaInps = arrotonda ? 1 : 0; }

protected:
  void CreaDataSetRighe();
  void CompletaRiga();
  void CreaDataSetVersa();
  void CreaDataSetMandati();
  void CreaDataSetTesta();
  // The candidate lines that meet the condition, described and unticked. The
  // ordinary form takes none when some carry the tax codes of the F24 EP form
  // (a settlement made for it): the refusal, naming them, is kept for the
  // operation's message and nothing is loaded.
  void CaricaVersa(const QString &condizione);
  QString m_rifiutoCodici;
  // The place texts of the signatory's birth place and residence.
  void CompletaLuoghi();
  // A clear message when the owner has no main seat.
  void ControllaSede();

  TZqClientDataSet *cdsF24Testa;
  TZqClientDataSet *cdsF24Righe;
  TZqClientDataSet *cdsVersa;
  TZqClientDataSet *cdsMandati;
  TZqClientDataSet *cdsF24Rel;

  // The telematic file: its lines and the record builders.
  QString CartellaTracciati;
  QStringList m_linee;
  TF24Tracc *m_traccA = nullptr;
  TF24Tracc *m_traccM = nullptr;
  TF24TraccV *m_traccV = nullptr;
  TF24Tracc *m_traccZ = nullptr;

  int m_id = 0;
  QString m_titolo;
  QDate m_dataVersamento;
  QDate m_scadenza; // of the chosen settlements or orders; the new header's payment date
  bool m_daMandati = false;
  int m_dwgId = 0;
  int m_annoFin = 0;
  QSet<int> m_nuove; // rows appended in this run (inserted, not updated)
  static QDate s_oggi;
  int m_pagine = 0; // pages left by the paging (V records of the file)

public:
  // ---- the telematic file, after the form is loaded and paged
  // Builds the records, asks before replacing an existing file, writes the
  // file under a temporary name beside its final one and stores its lines with
  // status 1 in one statement. False when the user kept the existing file.
  bool ScriviFile(const QString &cartella);
  // After the commit: moves the written file into place and says so. A module
  // freed without it does the same when no error is under way, no transaction
  // is open and the database holds the file's lines with status 1; otherwise
  // (a rollback, a failure) it removes the temporary file, so that no sendable
  // file stays for a form not exported.
  bool ConcludiFileTelematico();
  // The path the file gets (empty before ScriviFile).
  QString PercorsoFile() const { return m_fileTelematico.finale; }

protected:
  struct TFileTemporaneo {
    QString temp, finale;
    int id = 0;
    QByteArray testo;
    void Sposta();
    ~TFileTemporaneo();
  };
  TFileTemporaneo m_fileTelematico;
  // "Arrotondamento INPS": -1 until read from the year's parameters.
  int m_arrotondaInps = -1;
  // Sources that the form's datasets lack: the row of a V slot, the section
  // balances of a page, the page balance, the file's counts and balance.
  TZqClientDataSet *cdsSlot = nullptr;
  TZqClientDataSet *cdsTotSez = nullptr;
  TZqClientDataSet *cdsTotPag = nullptr;
  TZqClientDataSet *cdsTotFile = nullptr;
};

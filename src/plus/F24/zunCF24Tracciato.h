#pragma once
// The record builder of the telematic F24 file. The program does not know the
// record layouts: each record type (A, M, V, Z) is described by a layout file
// beside the program, one row per field, and a builder turns a layout plus a
// few source datasets into the text of one fixed-width record.
//
// A layout is a data packet in its XML form, F24Tele_<letter>.XML in the
// layout folder, with the columns Ord, Pos, Len, Des, FieldName, Valore,
// Format, ColType and, in the V layout, Parte, Sez and Righe. Its last row (by
// Ord) is the line end: Valore backslash-n, Len 2, so that the record length
// counts the two line-end characters.
//
// The builder reads the layout once per load into a table of its own, so that
// building a record formats fields instead of scanning the dataset again;
// the row subset of a filter is kept until the filter or the layout changes.

#include "ZqDataSet.h"

#include <QHash>
#include <QString>
#include <QVector>

#include <vector>

// The layout folder (the etc folder followed by "F24/" or "F24EP/"), set by
// the F24 module before it loads any layout.
void F24SetCartellaTracciati(const QString &cartella);
QString F24CartellaTracciati();

class TF24Tracc : public TZqClientDataSet {
public:
  explicit TF24Tracc(const QString &lettera, QObject *parent = nullptr);
  ~TF24Tracc() override;

  // Appends a source dataset; the builder does not own it. Values are taken
  // from the current record of the first source that has the field.
  void AddSorgente(TZqClientDataSet *sorgente);
  const QVector<TZqClientDataSet *> &Sorgenti() const { return m_sorgenti; }

  // (Re)loads F24Tele_<letter>.XML from the layout folder. A missing,
  // unreadable or malformed layout, or one with a gap or an overlap between
  // two fields, raises EMevWarning naming the file (and the record, Ord and
  // Des of the row at fault).
  virtual void LoadTracciato();

  // The record text from the layout rows that the current filter lets
  // through, in Ord order, without the line end.
  void BuildRecord(QString &testo);
  QString BuildRecord();
  // The same text written in place at the end of `record`, for a record made
  // of several parts; on an error `record` is left as it was.
  void AppendRecord(QString &record);
  // A finished record must be two characters shorter than the record length
  // (the line end is added when it becomes a line of the file).
  void CheckLunghezza(const QString &testo) const;
  // Righe of the current layout row.
  int GetRighe();

  const QString &Lettera() const { return m_lettera; }
  int LunghezzaRecord() const { return m_lunghezza; }
  bool ControlloPosizione() const { return m_controlloPosizione; }
  QString NomeFile() const;

  static constexpr const char *FineRiga = "\\n";

  // An integer format ("%d", "%4d", "%.2d", "%04d", "%-6d") taken apart once
  // at load, since the same format is applied in every record.
  struct FormatoIntero {
    bool valido = false;
    bool sinistra = false;
    bool zeri = false;
    int larghezza = 0;
    int precisione = 0;
  };

protected:
  // One layout row, read once at load.
  // What a field's Format asks for, told apart at load rather than by
  // comparing the format text in every record.
  enum class Formato : unsigned char { Testo, Data, Copia, Importo, Decimale, Zeri, Intero };
  struct Campo {
    int ord = 0;
    int pos = 0;
    int len = 0;
    QString des;
    QString fieldName;
    QString valore;
    QString format;
    FormatoIntero intero; // for a text field whose format ends in "d"
    Formato formato = Formato::Testo;
    bool numerico = false;
    bool totale = false; // Parte "T": never takes a source value
    QString parte;
    int sez = 0;
    int righe = 0;
    // The text of a field whose value never changes, ready at load: the
    // padded Valore (when it fits) and the filling of an empty value.
    bool fineRiga = false;
    bool fissoPronto = false;
    QString fisso;
    QString vuoto;
    // Where the value was found last time (the source and field indexes),
    // good while the sources keep the structure they had then.
    mutable int sorgente = -1;
    mutable int campo = -1;
    mutable quint64 versione = 0;
  };
  // The layout rows a filter lets through and the length of their text.
  // What depends on the layout alone is laid out once, when the rows are
  // first found: the text of the fields that never change (and the filling
  // of the others), and where each field that takes a value starts in it.
  struct Variabile {
    int campo;
    int inizio;
  };
  struct Righe {
    QVector<int> campi;
    int lunghezza = 0;
    QString modello;
    std::vector<Variabile> variabili;
    // Whether a field reads a source, so whether the sources are asked at all.
    bool conSorgenti = false;
    // Every field ends where the position check wants it: false sends the
    // record through the check field by field, to fail at the same field.
    bool posizioniBuone = true;
  };

  void SetControlloPosizione(bool on) { m_controlloPosizione = on; }
  // A filter asked for by a builder: applied to the dataset only when a row
  // subset not seen before is needed, or when the current row is read.
  // `chiave` (0 and up, or -1) names the filter among the builder's own, so
  // that a filter met before finds its rows without comparing texts.
  void FiltraDifferito(const QString &filtro, int chiave = -1);
  void ApplicaFiltro();
  const QVector<Campo> &Campi() const { return m_campi; }
  [[noreturn]] void ErroreTracciato(const QString &motivo, const Campo *campo = nullptr) const;

private:
  // Writes the field's text (its length, none for the line end) at `out`;
  // returns the characters written. `riempito`: `out` already holds the
  // filling of an empty value, so an empty value writes nothing.
  int ScriviValore(QChar *out, const Campo &c, bool riempito = false);
  // The fields of the rows at `out`, which has room for their length.
  void ScriviCampi(const Righe &righe, QChar *out);
  // The rows of the current filter, once the builder is known to be loaded.
  const Righe &PreparaRecord();
  TZqField *FindSorgente(const Campo &c);
  void AppendPadded(QString &testo, const Campo &c, const QString &valore) const;
  void ScriviPadded(QChar *out, const Campo &c, const QString &valore) const;
  void CheckPosizione(const Campo &c, int lunghezzaTesto) const;
  const Righe &RigheVisibili();
  void PreparaModello(Righe &righe) const;
  // Counts a change in the structure of the sources since the last build.
  void VerificaSorgenti();
  void LeggiCampi();
  void ControllaTracciato();

  QString m_lettera;
  QVector<TZqClientDataSet *> m_sorgenti;
  int m_lunghezza = 0;
  bool m_controlloPosizione = false;
  bool m_haValore = false;
  QVector<Campo> m_campi;         // by Ord
  QHash<QString, Righe> m_filtri; // filter text -> rows it lets through
  // The filters met lately, by their text (held, so that its storage is not
  // reused by another text) and the rows they let through; emptied whenever
  // m_filtri grows.
  struct Recente {
    QString filtro;
    const Righe *righe;
  };
  std::vector<Recente> m_recenti;
  std::vector<qint64> m_formeSorgenti;
  // Per source, while a record is built: -1 not asked yet, 1 empty, 0 not.
  std::vector<signed char> m_sorgentiVuote;
  quint64 m_versioneSorgenti = 0;
  QString m_filtroDifferito;
  int m_chiaveDifferita = -1;
  // The rows of each named filter once found; emptied with m_recenti.
  std::vector<const Righe *> m_perChiave;
  const QString m_nessunFiltro;
  bool m_differito = false;
};

// The V record: its layout is split by section into a header part
// (Parte "I"), a row part (empty Parte, built once per row slot), a total
// part (Parte "T") and a balance part (Parte "S"); the rows with empty Parte and the lowest Sez are the record
// head, those with the highest Sez the tail.
class TF24TraccV : public TF24Tracc {
public:
  explicit TF24TraccV(QObject *parent = nullptr);

  void LoadTracciato() override;

  void FiltraIntestazione(int sezione);
  void FiltraRighe(int sezione);
  void FiltraTotale(int sezione);
  // The section balances (Parte "S": debit, credit, sign and balance of the
  // section on the page). The published record wants them, while the total
  // part never takes a source value; the file fills them from its own totals.
  void FiltraSaldo(int sezione);
  // Raises the page count to n when n is larger; a load never resets it.
  void SetMaxPagine(int n);

  int PrimaSezione() const { return m_primaSezione; }
  int UltimaSezione() const { return m_ultimaSezione; }
  int MaxPagine() const { return m_maxPagine; }
  // Righe of the row part of a section (0 when the layout has none).
  int RigheSezione(int sezione) const;

private:
  // Filters the part of a section, whose filter text is made once.
  void FiltraParte(char parte, int sezione);

  QHash<int, QString> m_testiFiltro;
  // The filter texts by part and section, made on first use.
  std::vector<QString> m_filtriParte;
  // Righe of the row part by section, read at load.
  std::vector<int> m_righeSezione;
  int m_primaSezione = 0;
  int m_ultimaSezione = 0;
  int m_maxPagine = 0;
};

#pragma once
// The settlements handed to the accounting product Corvalis: "Nuova
// esportazione" selects one month's settlements, computes them and stores the
// lines of one "|"-separated file per settlement (an export row in status 0
// "Generata"); "Esporta file" writes the stored lines of one export into
// <root>/usr/Corvalis (status 1 "Esportata"). Each operation is one database
// transaction: a refusal anywhere leaves nothing of the run, not even the
// settlements that the run computed.

#include "ZqCurrency.h"
#include "zunMPlusVersaBase.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <memory>

class QSaveFile;

class TdmZunPlusCorvalis : public TdmZunPlusVersaBase {
  Q_OBJECT
public:
  enum Operazione { OpNuovaEsportazione = 1, OpEsportaFile = 2 };
  enum Stato { StatoGenerata = 0, StatoEsportata = 1, StatoImportata = 2 };

  explicit TdmZunPlusCorvalis(QObject *owner = nullptr);
  ~TdmZunPlusCorvalis() override;

  // Runs one operation in its own transaction. Operation 1: true when
  // settlements were selected and exported, false when the selection was
  // cancelled or empty. Operation 2 (the settlement id): true once the file is
  // written or the overwrite declined. Any other code: false, nothing done.
  bool Esegui(int operazione, int liqId = 0);

  // The export row created or written last, 0 before any.
  int UltimaEsportazione() const { return m_ultimoId; }

  void GetLeftJoin(QString &testo) override;
  void GetCondizione(QString &testo) override;

  // The text of one field of a line (the field's name as in the line layout).
  static QString FormattaCampo(const QString &campo, const QString &valore);
  static QString FormattaImporto(Currency importo);
  static QString FormattaPianoConti(const QString &codice);
  static QString FormattaProgetto(const QString &codice);
  // The stem as it becomes a file name: characters that no file name may hold
  // dropped, blanks turned into "-".
  static QString PulisciNome(const QString &stem);
  // <root>/usr/Corvalis.
  static QString Cartella();

  // The day the header's "RES"/"COMP" is decided on (tests fix it).
  static void SetOggi(const QDate &day);

private:
  struct Dettaglio {
    int tipo = 0;
    QString pianoConti, codiceFiscale, beneficiario, citta, indirizzo, provincia, cap, tipoPagamento, iban, ibanBic;
    Currency importo;
    QString sezioneF24, codiceTributo, subCodiceTributo;
  };

  bool nuovaEsportazione();
  bool esportaFile(int liqId);
  bool selezionaLiquidazioni();
  void leggiIbanTesoreria();
  bool creaEsportazione(int liqId, int anno, const QString &stem);
  QString rigaTesta(int anno) const;
  QString progettoDellaLiquidazione(const QString &progetto) const;
  void caricaNetti(int liqId);
  void caricaRitenute(int liqId);
  QStringList componiFile(const QString &testa) const;
  void inserisciEsportazione(int liqId, int anno, const QStringList &righe, const QString &stem);
  QString nomeFile(int anno) const;
  QString campoLista(const char *nome) const;
  int interoLista(const char *nome) const;

  QList<Dettaglio> m_dettagli;
  QString m_ibanTesoreria;
  int m_ultimoId = 0;
  // The file written by "Esporta file", moved into place once the
  // transaction committed.
  std::unique_ptr<QSaveFile> m_file;
};

#pragma once
// The people registry: the people of one registry category with their data
// (surname, name, sex, birth date and place, fiscal code) and the rows that
// hang from a person (addresses, telephones, e-mail addresses, citizenships), each in a
// query collection that writes every post at once.
//
// The statements are named SQL texts that the program hands over through
// `SqlTexts` (name and kind -> the statements, in order):
//   QRY_ANA (SELECT, INSERT 0-1, UPDATE), QRY_ANA_CODFISCALE, QRY_ANA_LUOGO,
//   QRY_ANA_CATEGORIA, QRY_ANA_CATEGORIA_INS (EXECUTE),
//   QRY_ABT, QRY_TEL, QRY_EML, QRY_CIT (SELECT, INSERT, UPDATE, DELETE), QRY_SRPC_RICERCA,
//   QRY_ABT_COMUNE (SELECT: the places in force named :TESTO or of that cadastral code),
//   QRY_CIT_STATO (SELECT: the states in force named :TESTO).
// New keys come from the generator named like the table. A new person is
// linked to the category at once (a row of TANACAG from today).
//
// A person is posted only when it is sound: surname and name given, a fiscal
// code that passes the check and that no other person of the registry has,
// no birth date after today. The office often enters someone the registry
// knows already (from another school product): that person is linked to the
// category rather than entered twice. A refusal raises EZqWarning with the words for
// the user and leaves the record in edit.

#include <QDate>
#include <QObject>
#include <QStringList>
#include <functional>

class TZqClientDataSet;
class TZqConnection;
class TZqQueryCollection;

class TZqAnagrafica : public QObject {
  Q_OBJECT
public:
  using SqlTexts = std::function<QStringList(const QString &name, const QString &kind)>;

  TZqAnagrafica(SqlTexts texts, TZqConnection *connection = nullptr, QObject *parent = nullptr);
  ~TZqAnagrafica() override;

  // The registry category whose people are shown and entered.
  int Categoria = 0;
  // "Today" for the birth-date check (invalid: the system date).
  QDate Oggi;

  TZqQueryCollection *Persone() const { return xqcPersone; }
  TZqQueryCollection *Indirizzi() const { return xqcIndirizzi; }
  TZqQueryCollection *Telefoni() const { return xqcTelefoni; }
  TZqQueryCollection *EMail() const { return xqcEMail; }
  TZqQueryCollection *Cittadinanze() const { return xqcCittadinanze; }

  // Loads the people whose surname, name and fiscal code begin with the
  // texts given (letter case ignored; empty: any).
  void Cerca(const QString &cognome = QString(), const QString &nome = QString(),
             const QString &codFiscale = QString());
  // Opens the rows of the current person (closed while the person is new).
  void ApriDettagli();
  // The municipality of an address, typed by its name or its cadastral code
  // (SCOMUNE), becomes its place (ISRPCID) and is shown as "Name (PR)"; an
  // emptied one leaves the address without a place. A name the registry does
  // not know, or one that several municipalities share, is refused (EZqWarning)
  // with the address left in edit.
  void ImpostaComune(TZqClientDataSet &address);
  // The state of a citizenship, typed by its name (SSTATO), becomes its state
  // (ISTAID); an unknown name, an empty one or a state already listed for the
  // person is refused (EZqWarning) with the row left in edit.
  void ImpostaStato(TZqClientDataSet &citizenship);
  // Puts a place of the registry as birth place of the person being edited.
  void ImpostaLuogoNascita(qint64 isrpcid);
  // The places search statement (municipalities and foreign countries).
  QString RicercaLuoghiSql() const;
  TZqConnection *Connection() const;

  // A new person whose fiscal code belongs to a person of the registry
  // outside the category: asked, that person joins the category instead (the
  // new record is dropped and the list shows the person); true when done.
  // Refused by the user: EZqAbort, the new record stays as typed.
  bool CollegaPersonaEsistente();

  // The checks of a person before it is written; the message for the user, empty when sound.
  QString Verifica(qint64 ianaid, const QString &cognome, const QString &nome, const QString &codFiscale,
                   const QDate &nascita) const;

private:
  QString select(const QString &name) const;
  void prepare(TZqQueryCollection *qc, const QString &name, const QString &table, const QString &keyField);
  void beforePostPersona();

  SqlTexts m_texts;
  TZqConnection *m_conn;
  TZqQueryCollection *xqcPersone;
  TZqQueryCollection *xqcIndirizzi;
  TZqQueryCollection *xqcTelefoni;
  TZqQueryCollection *xqcEMail;
  TZqQueryCollection *xqcCittadinanze;
};

#pragma once
// A page of the payroll record: the rows of one statement set opened on the
// record (IACOMID), either one row shown as labelled fields or several rows in
// an editable grid. Every post and delete is written at once. A page of one
// row of its own (family unit, ex-ENPALS) adds and writes that row, empty, the
// first time it opens on a record without it. Rates and codes that must stay
// below 1000 are checked before the row is written.

#include "ZunRDBES.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <functional>

#include "ZqDataSet.h"

class QLabel;
class TZqClientDataSet;
class TZqDBGrid;
class TZqDBLookupEdit;
class TZunCalcolaAnno;

struct TZunCampoScheda {
  enum Tipo { Testo, Intero, Data, Importo, Aliquota, Spunta, Scelta, Ricerca };
  QString label;
  QString field;
  Tipo tipo = Testo;
  int lunghezza = 0; // characters or digits the edit takes (0: the field's)
  QString scelte;    // Scelta: the named list (key, text) of the choices;
                     // Ricerca: the search text of the look-up
  bool sola = false; // shown, never typed (the page's own buttons may write it)
  QString formato;   // the display format, when not the kind's own
};

class TfrZunScheda : public TfrZunDBES {
  Q_OBJECT
public:
  // `query` is the statement set; `generator` gives new rows their key (the
  // first field); `griglia` shows the rows in a grid instead of fields.
  TfrZunScheda(const QString &frameName, const QString &query, const QList<TZunCampoScheda> &campi,
               const QString &generator, bool griglia, QWidget *parent = nullptr);

  void OpenMain(const QString &keyField, const QVariant &key, bool force) override;
  // The pages that read the person's row of the employment list.
  void OpenFromList(TZqClientDataSet *list);
  // The statement set the page opens (the same fields kept elsewhere, a registration's copy).
  void SetQuery(const QString &query) {
    m_query = query;
    m_prepared = false;
  }
  TZqClientDataSet *ListDataSet() const { return m_list; }
  // The control of a field, null when the page does not show it.
  QWidget *Control(const QString &field) const;
  // The look-up of a field of kind Ricerca, null otherwise.
  TZqDBLookupEdit *Ricerca(const QString &field) const;
  TZqDBGrid *GridControl() const { return m_grid; }
  int Key() const { return m_key; }
  // The check run before a row is written; EMevWarning refuses it.
  std::function<void(TZqClientDataSet &)> OnCheck;
  // Run on a new row once its key field holds the record's key.
  std::function<void(TZqClientDataSet &)> OnNuovaRiga;
  // Run each time the page opened on a record.
  std::function<void()> OnOpened;
  // Puts a widget (a button, a description) at the right of a field's control.
  void Affianca(const QString &field, QWidget *widget);
  // Moves the fields (field, label) with their labels into the box, laid out
  // one under the other, and the box under the page's other fields.
  void Raggruppa(QWidget *box, const QList<QPair<QString, QString>> &fields);
  // Grid pages: the 0/1 columns shown as ticks, flipped by space or a double click.
  void Bandiere(const QStringList &fields);
  // Flips the flag of the current row (a field of Bandiere); false otherwise.
  bool ToggleBandiera(const QString &field);
  // Runs the handler when the field changes while the row is being edited.
  void Osserva(const QString &field, std::function<void(TZqClientDataSet &)> handler);

signals:
  // A write of the page changed the salary data of the record (the family
  // unit removed the allowance typed by hand).
  void StipendialiCambiati();

protected:
  void prepare();
  QString m_query;
  QList<TZunCampoScheda> m_campi;
  QHash<QString, QWidget *> m_controls;
  TZqDBGrid *m_grid = nullptr;
  QPointer<TZqClientDataSet> m_list;
  int m_key = 0;
  bool m_prepared = false;
  bool m_riga = false; // one row of its own, added when missing
  QList<QPair<QString, std::function<void(TZqClientDataSet &)>>> m_osservati;
  QStringList m_bandiere;
  QString fieldOfColumn(int column) const;
  bool eventFilter(QObject *watched, QEvent *event) override;
  QHash<QString, QVariant> m_valori;
  bool m_osservando = false;
};

// The pages of "Dati retributivi" other than the salary data ("&Stipendiali",
// zunRAstiDip) and the various withholdings (zunRAnrv), each page in a unit of
// its own beside this base.
namespace zunPagine {

// ---- "&Professionali"
TfrZunScheda *CreaProfessionali(QWidget *parent = nullptr);
// The defaults of the professional page: payments of the legal position when
// none are set, the full-time hours of the qualification, and the length of a
// collaboration (days from start to end plus one).
void SetNumPagheDefault(TZqClientDataSet &ds);
void SetOrarioQualifica(TZqClientDataSet &ds);
void SetDurataRapporto(TZqClientDataSet &ds);
// The rounded payments of a collaborator's contract (legal position 11) shown
// under the professional page; 0 for the other positions or when unknown.
int NumPagheEffettive(TZqClientDataSet &ds);

// ---- "&Fiscali/Diversi"
TfrZunScheda *CreaFiscali(QWidget *parent = nullptr);
// The account padded on the left with "0" to 12 characters (an empty one stays empty).
QString PadNumCC(const QString &conto);
bool IsPagamentoBancario(int mpgId);
bool HasCoordinate(TZqClientDataSet &ds);
void ClearCoordinate(TZqClientDataSet &ds);
// The checks of the bank data before the row is written (payment modes 3 and 5
// need them, the others must not keep any), with the questions of the page.
void CheckCoordinate(TZqClientDataSet &ds);
// An ex-ENPALS category only for the self-employed, and never with an INPS rate.
void CheckEnpals(TZqClientDataSet &ds);
// The additional INPS rate, when the year has one, only where the year's rule
// for the legal position and the INPS rate allows it.
void CheckINPSAggiuntiva(TZqClientDataSet &ds, TZunCalcolaAnno *anno);
// A waiver of the substitute tax on accessory pay needs its date.
void CheckRinunciaSostitutiva(TZqClientDataSet &ds);
// The year's boxes of the fiscal page.
void SetupFiscali(TfrZunScheda &f);

// ---- "&Detrazioni", its children ("Casi particolari") and "&Deduzioni famiglia"
TfrZunScheda *CreaDetrazioni(QWidget *parent = nullptr);
TfrZunScheda *CreaFigli(QWidget *parent = nullptr);
TfrZunScheda *CreaDeduzioni(QWidget *parent = nullptr);
// The deductions checks: spouse and missing parent together are refused; the
// children under three and the handicapped children are each at most the
// children declared.
void CheckDetrazioni(TZqClientDataSet &ds);
// The field rules shared by the two deductions pages: shares of 100 % for a
// count entered, the first child handicapped when all are, the employment
// bracket with its box.
void RegoleDetrazioni(TfrZunScheda &f);
// "Annuale" and "Per paga" of the deductions page, from the stored deductions
// row, its children and the payroll record (only while the totals are shown).
void CalcTotali(TfrZunScheda &f);
// Whether the program runs in extended mode: the deductions totals are shown
// only then. Set by the program at start.
std::function<bool()> &ModalitaEstesa();
// The deductions row of a record, added with employment income ticked when
// the record has none (the deductions, children and bonus pages hang on it).
void AssicuraDetrazioni(TfrZunScheda &f, int acomId);
// A child declared for the deductions: order, months, fiscal code, percentage.
void CheckFiglio(TZqClientDataSet &ds);
// "&Deduzioni famiglia": a theoretical deduction of 0 is worked out by the
// year's rule and stored as the page opens.
void FillDeduzioneTeorica(TfrZunScheda &f);

// ---- "&Bonus straordinario"
TfrZunScheda *CreaBonus(QWidget *parent = nullptr);
// The extraordinary bonus: a payment month only with year, condition and an
// amount; a paid bonus is read-only; "delete" empties it.
void CheckBonus(TZqClientDataSet &ds);
// The amount of a condition of the extraordinary bonus (0 for none).
Currency ImportoCondizioneBonus(int condizione);
bool IsBonusLiquidato(TfrZunScheda &f);
void SvuotaBonus(TfrZunScheda &f);

// ---- "Fondo &pensione"
TfrZunScheda *CreaFondoPensione(QWidget *parent = nullptr);
// One pension-fund membership per record, its percentage and dates.
void CheckFondoPensione(TZqClientDataSet &ds);

// ---- "&Nucleo familiare"
TfrZunScheda *CreaNucleoFamiliare(QWidget *parent = nullptr);
// The text of "Verifica importo": the family allowance of a record for a month
// with its table, income class, members and amount.
QString TestoVerificaAssegno(int acomId, int year, int month);
// The family unit: members and disabled members counted, and its checks.
void TotaliNucleo(TZqClientDataSet &ds, int &membri, int &inabili);
void CheckNucleo(TZqClientDataSet &ds);

// ---- "Ex Enpals" and "Decontribuzione"
TfrZunScheda *CreaEnpals(QWidget *parent = nullptr);
TfrZunScheda *CreaDecontribuzione(QWidget *parent = nullptr);
// The relief: the three choices (0 IVS exemption, 1 mothers' relief, 2 no
// exemption) stored as 0, 2 and 1; the mothers' relief only where the year's
// rule allows it; the children's fiscal codes, when given, must be correct.
int DecontribuzioneIndice(int valore);
int DecontribuzioneValore(int indice);
bool ImpostaDecontribuzione(TfrZunScheda &f, int indice);
void CheckDecontribuzione(TZqClientDataSet &ds);
} // namespace zunPagine

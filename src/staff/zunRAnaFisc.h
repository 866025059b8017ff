#pragma once
// The helpers of the page "&Fiscali/Diversi": the buttons that compute or pick
// a rate, the IBAN typed whole, and the bank branch chosen through the
// searches of banks and branches. Each writes into the page's row, putting it
// in edit first; nothing is saved until the page's own post.

#include <QString>
#include <QVariantMap>

class QLineEdit;
class QWidget;
class TfrZunScheda;

namespace zunAnaFisc {
// Adds the buttons and the branch box to the page built by zunPagine::CreaFiscali.
void Collega(TfrZunScheda &f);

// The person (IANAID) of the open record: the employment list's row, or the
// record itself when the page was opened without the list.
int AnagraficaCorrente(TfrZunScheda &f);

// "%" of "Aliquota media": the average IRPEF rate of the two previous years and
// the two taxable amounts it was computed from.
void CalcolaAliquotaMedia(TfrZunScheda &f);
// "%" of "Add. comunale": the rate of the person's municipality; false when
// none was confirmed.
bool CalcolaAddComunale(TfrZunScheda &f);
// The regional table chosen with "..." and its rate.
void ImpostaTabellaRegionale(TfrZunScheda &f, int tabella, double aliquota);
// The INPS coverage chosen with "%": its code and the collaborators' rate of
// that coverage (code 0: no other coverage).
void ImpostaCoperturaINPS(TfrZunScheda &f, int codice);
// The ex-ENPALS category chosen with "...".
void ImpostaCategoriaEnpals(TfrZunScheda &f, int codice, const QString &descrizione);
// "&Inserisci": a foreign bank's IBAN is kept as typed with the other bank data
// cleared; a domestic one must be valid: its bank and branch are found or
// added, and country, check digits, CIN, account, branch and IBAN are taken
// from it. False, with nothing changed, for a wrong IBAN.
bool InserisciIBAN(TfrZunScheda &f, const QString &iban, bool estera);
// The branch chosen (0 or less: none) and the text the branch box shows.
void ImpostaSportello(TfrZunScheda &f, int sprId);
QString DescrizioneSportello(int sprId);
// The bank searched first (payment mode 5: the postal bank, without asking),
// then its branches; false when either search was left without a choice.
bool ScegliSportello(TfrZunScheda &f, QWidget *parent);
// The lookup files of the INPS reporting program.
QString FileTabellaUniemens(const QString &name);
// The fields of the row chosen in the search window (as wide as asked) over
// one of them, by name; empty when nothing was chosen. A missing file, or one
// without codes, is named in an EMevWarning.
QVariantMap ScegliDaFile(const QString &name, int width = 560);
// "..." beside "Inquadramento", or F8 in it: the INPS framing chosen from its
// file, written as the row's contract code followed by its qualification code.
void CollegaInquadramento(TfrZunScheda &f);
// False when nothing was chosen.
bool ScegliInquadramento(TfrZunScheda &f);
void ImpostaInquadramento(TfrZunScheda &f, const QVariantMap &row);
// The "..." of the four ex-ENPALS codes with their descriptions beside them,
// read from the INPS reporting program's files.
void CollegaEnpals(TfrZunScheda &f);
} // namespace zunAnaFisc

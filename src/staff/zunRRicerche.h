#pragma once
// The look-ups of the payroll record pages: the search window of each table a
// field points at, with the columns it shows, and a row added to a code table
// (subjects, duties, departments, offices) from its search window.

#include <QString>
#include <QVariant>

class QWidget;
class TZqDBLookupEdit;

namespace zunRicerche {
// Code and description, and the long description with `estesa`.
void ColonneStandard(TZqDBLookupEdit &edit, bool estesa);
// The employment and spouse brackets: code, income from and to, amount.
void ColonneScaglioni(TZqDBLookupEdit &edit);
// The children's rows: code, income from and to, children, the credits.
void ColonneScaglioniFigli(TZqDBLookupEdit &edit);
// The rent type: shown by its name, chosen only in the search window (a letter
// or a digit opens it); backspace or "." empties it.
void ColonneCanone(TZqDBLookupEdit &edit);
// Chosen only in the search window: a letter or a digit opens it, backspace
// or "." empties the field, nothing is typed.
void SoloDaFinestra(TZqDBLookupEdit &edit);
// The extraordinary bonus: the year of the income ("Anno"), and the condition
// by its text with its amount, chosen only in its window.
void ColonneAnnoBonus(TZqDBLookupEdit &edit);
void ColonneCondizioneBonus(TZqDBLookupEdit &edit);
// The payment mode: "Modalità di pagamento", its code and description.
void ColonneModalitaPagamento(TZqDBLookupEdit &edit);
// The pension fund of a membership, by its name, chosen only in its window.
void ColonneFondoPensione(TZqDBLookupEdit &edit);
// The search window of the look-up offers "Nuovo": the code table of the
// look-up (the frame "TfrZun" followed by the look-up's name from its fourth
// character: "TfrZunMati" for "QRY_MATI") opens on a new row, and the row
// saved there is the one chosen.
void PermettiNuovo(TZqDBLookupEdit &edit, const QString &lookup);
// Opens the table window of the frame class in front of `parent` on a new
// row; the key of the row it saved, null when none. Whatever the window
// writes is committed once it closes, and rolled back when anything fails.
QVariant AggiungiRiga(const QString &frameClass, QWidget *parent);
} // namespace zunRicerche

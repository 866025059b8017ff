#pragma once
// The longest text an edit takes, without cutting anything. QLineEdit's own
// setMaxLength drops what is typed or pasted past the limit without a word, so
// that a tax code pasted with a character too many, or an IBAN of a foreign
// bank, would be kept shortened as if that were what the office wrote. Here
// the edit takes the whole text and the text is refused whole, naming the
// edit by the caption the office reads beside it, when it is checked: a
// data-aware edit when its record is written, any other edit of a dialog when
// "OK" is pressed (or when the window calls zqCheckEditLimits).
//
// The same holds for the characters an edit of a dialog takes: a validator or
// a key filter would drop a forbidden character, or a whole pasted text,
// without a word. The edit takes what is typed or pasted and "OK" refuses it,
// naming the field and the characters it takes.

#include <QString>

class QLineEdit;
class QWidget;

// The caption the office reads beside a control: its label in a form (of the
// control or of the row that holds it), or the label whose buddy it is;
// without "&" and a closing ":". Empty when it has none.
QString zqControlCaption(const QWidget *control);

// Sets the longest text `edit` takes (0: no limit of its own).
void zqSetEditLimit(QLineEdit *edit, int limit);
int zqEditLimit(const QLineEdit *edit);

// "Testo troppo lungo per il campo 'caption': al massimo n caratteri".
QString zqTooLongText(const QString &caption, int limit, bool isText = true);

// The refusal of the edit's text when longer than its limit; empty otherwise.
QString zqEditLimitRefusal(const QLineEdit *edit);

// Sets the characters `edit` takes: `allowed` a regular expression matching
// one such character ("[0-9_]"), `told` how the office reads them
// ("cifre e \"_\""). An empty `allowed` takes any character.
void zqSetEditCharacters(QLineEdit *edit, const QString &allowed, const QString &told);

// The refusal of the edit's text when it holds a character the edit does not
// take; empty otherwise.
QString zqEditCharactersRefusal(const QLineEdit *edit);

// Checks the edits under `root` that have a limit or a character set of their
// own and are not data-aware (those check their length themselves): the first
// refused is told in one message and given the focus, and false is returned.
bool zqCheckEditLimits(QWidget *root);

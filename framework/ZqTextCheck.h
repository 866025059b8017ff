#pragma once
// Texts that the office types or pastes, checked before they reach a field.

#include <QString>

class Currency;

// The refusal of a text that holds control characters, naming the field by its
// caption; empty when the text is accepted. Line breaks and tabs are refused
// only where the text is one line (an edit, a cell of a grid): notes keep them.
QString zqControlCharacterRefusal(const QString &caption, const QString &text, bool oneLine);

// An amount the office may type: within a thousand billion euros either way.
bool zqAmountInEntryRange(const Currency &amount);
// The refusal of an amount typed out of that range or not an amount at all,
// naming the field by its caption and saying what it takes.
QString zqAmountRefusal(const QString &caption, const QString &typed = QString());

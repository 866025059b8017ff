#pragma once
// Readable failures: GoogleTest prints a QString as its text in quotes. One
// definition for every test program, whatever set of headers a unit includes.

#include <QString>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os) {
  *os << '"' << text.toStdString() << '"';
}

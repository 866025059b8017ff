#pragma once
// The action log as the engine writes it: an action code, then an entry. The
// program installs the writer of its log (the rows of TYLOG) once the log
// exists; the liquidation guards refuse to go on without one, so that no
// destructive decision is ever left unrecorded.

#include <QString>

class TzunLogAzioni {
public:
  virtual ~TzunLogAzioni() = default;
  virtual void SetActionCode(const QString &code) = 0;
  // True when the entry was written.
  virtual bool Write(const QString &description, const QString &detail = QString()) = 0;
};

// The installed writer; EZqAssertion when there is none.
TzunLogAzioni &zunLogAzioni();
// Installs a writer (null removes it) and returns the previous one.
TzunLogAzioni *zunSetLogAzioni(TzunLogAzioni *log);

#pragma once
// The framework's exception classes. Every failure that reaches the user travels
// as one of these; the application's handler decides how to show it by its class.

#include <QByteArray>
#include <QString>
#include <exception>

class EZqException : public std::exception {
public:
  explicit EZqException(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
  const QString &message() const { return m_message; }
  const char *what() const noexcept override { return m_utf8.constData(); }

private:
  QString m_message;
  QByteArray m_utf8;
};

// A check the user can put right.
class EZqWarning : public EZqException {
public:
  using EZqException::EZqException;
};

// A refused database update, an invalid control value, a broken file.
class EZqError : public EZqException {
public:
  using EZqException::EZqException;
};

// A row the database refuses to delete (or to re-key) because other rows still
// refer to it: the one refusal that "related data" explains.
class EZqRowInUse : public EZqError {
public:
  using EZqError::EZqError;
};

// A figure past the range its type holds (an amount, an integer): raised
// instead of letting it wrap round to a wrong value.
class EZqRangeError : public EZqError {
public:
  using EZqError::EZqError;
};

// A database failure: carries the driver's text.
class EZqDatabaseError : public EZqException {
public:
  using EZqException::EZqException;
};

// An internal consistency check that failed (a missing named statement, a
// column asked for that a grid does not have): a programming error.
class EZqAssertion : public EZqException {
public:
  EZqAssertion(const QString &message, const char *file, int line);
};

// Ends an operation without any message box: the user already said no.
class EZqAbort : public EZqException {
public:
  EZqAbort() : EZqException(QStringLiteral("Operazione annullata")) {}
};

[[noreturn]] void zqAbort();

#define ZQ_ASSERT(cond, message)                                                                                       \
  do {                                                                                                                 \
    if (!(cond))                                                                                                       \
      throw EZqAssertion((message), __FILE__, __LINE__);                                                               \
  } while (0)

#include "MevCExcept.h"
#include "MevUErrorBox.h"
#include "ZqMessages.h"
#include "mevCQueryText.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace error_box_test {

namespace {

template <typename E, typename... A> std::exception_ptr make(A &&...args) {
  return std::make_exception_ptr(E(std::forward<A>(args)...));
}

// The error box of each exception class, right after a named statement was served.
TEST(ErrorBox, TextByExceptionClass) {
  TMevQueryText repo;
  repo.AddRecord(
      {QStringLiteral("QRY_VARM_ACC"), QStringLiteral("SELECT"), 0, QStringLiteral("SELECT 1 FROM RDB$DATABASE")});
  repo.CommandText(QStringLiteral("QRY_VARM_ACC"), QStringLiteral("SELECT"));
  const QString detail = QStringLiteral("\r\nUltima operazione DB: QRY_VARM_ACC");

  struct Case {
    const char *what;
    std::exception_ptr error;
    QString box;
  } cases[] = {
      {"user abort", std::make_exception_ptr(EMevUserAbort()), QStringLiteral("Operazione interrotta dall'utente.")},
      {"warning", make<EMevWarning>(QStringLiteral("Dati mancanti")), QStringLiteral("Dati mancanti")},
      {"calculation", make<EMevCalcola>(QStringLiteral("Compenso nullo")), QStringLiteral("Compenso nullo")},
      {"framework warning", make<EZqWarning>(QStringLiteral("Attenzione")), QStringLiteral("Attenzione")},
      {"framework error", make<EZqError>(QStringLiteral("Valore non valido")), QStringLiteral("Valore non valido")},
      {"database error", make<EZqDatabaseError>(QStringLiteral("violation of FOREIGN KEY")),
       QStringLiteral("violation of FOREIGN KEY") + detail},
      {"run-time error", make<std::runtime_error>("out of range"), QStringLiteral("out of range") + detail},
      {"silent abort", std::make_exception_ptr(EZqAbort()), QString()},
  };
  for (const auto &c : cases)
    EXPECT_EQ(TMevErrorBox::Text(c.error), c.box) << c.what;

  // The calculation error keeps its detail for the callers that append it.
  EXPECT_EQ(TMevQueryText::GetLastQueryText(make<EMevCalcola>(QStringLiteral("x"))), detail);
  EXPECT_EQ(TMevQueryText::GetLastQueryText(make<EMevWarning>(QStringLiteral("x"))), QString());
}

TEST(ErrorBox, AssertionOfAMissingStatementShowsNoDetail) {
  TMevQueryText repo;
  try {
    repo.GetSql(QStringLiteral("QRY_NON_ESISTE"), QStringLiteral("SELECT"));
    FAIL() << "no assertion";
  } catch (const EZqAssertion &e) {
    EXPECT_TRUE(e.message().startsWith(QStringLiteral("Query : QRY_NON_ESISTE"))) << qPrintable(e.message());
    EXPECT_EQ(TMevErrorBox::Text(std::current_exception()), e.message());
  }
}

TEST(ErrorBox, ShownWithErrorIconAndTitle) {
  zqSetApplicationTitle(QStringLiteral("Paveno"));
  TZqMessageScript script;
  TMevErrorBox::Show(make<EMevWarning>(QStringLiteral("Manca l'IBAN")));
  TMevErrorBox::Show(std::make_exception_ptr(EZqAbort()));
  ASSERT_EQ(script.Requests().size(), 1);
  EXPECT_EQ(script.Requests()[0].text, QStringLiteral("Manca l'IBAN"));
  EXPECT_EQ(script.Requests()[0].caption, QStringLiteral("Paveno"));
  EXPECT_TRUE(script.Requests()[0].flags & MB_ICONERROR);
}

TEST(ErrorBox, PlainDialogShowsTheMessageWhenTheBoxFails) {
  QStringList plain;
  TZqPlainMessageHandler previousPlain = zqSetPlainMessageHandler([&](const QString &t) { plain << t; });
  TZqMessageHandler previous = zqSetMessageHandler(
      [](const TZqMessageRequest &) -> int { throw std::runtime_error("message box not available"); });
  // A database error after a named statement: the box would add the detail;
  // the plain dialog shows the message alone.
  TMevQueryText r;
  r.AddRecord({QStringLiteral("QRY_MPG"), QStringLiteral("EXECUTE"), 0, QStringLiteral("SELECT 1")});
  r.CommandText(QStringLiteral("QRY_MPG"), QStringLiteral("EXECUTE"));
  EXPECT_NO_THROW(TMevErrorBox::Show(make<EZqDatabaseError>(QStringLiteral("lock conflict on no wait transaction"))));
  EXPECT_NO_THROW(TMevErrorBox::Show(make<EMevWarning>(QStringLiteral("Manca l'IBAN"))));
  zqSetMessageHandler(std::move(previous));
  zqSetPlainMessageHandler(std::move(previousPlain));
  EXPECT_EQ(plain,
            (QStringList{QStringLiteral("lock conflict on no wait transaction"), QStringLiteral("Manca l'IBAN")}));
}

} // namespace

} // namespace error_box_test

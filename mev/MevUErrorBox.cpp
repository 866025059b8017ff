#include "MevUErrorBox.h"
#include "MevCExcept.h"
#include "MevCLog.h"
#include "ZqDbErrors.h"
#include "ZqMessages.h"
#include "mevCQueryText.h"

QString TMevErrorBox::Message(const std::exception_ptr &error) {
  try {
    std::rethrow_exception(error);
  } catch (const EZqException &e) {
    return e.message();
  } catch (const std::exception &e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("Errore sconosciuto");
  }
}

QString TMevErrorBox::Text(const std::exception_ptr &error) {
  try {
    std::rethrow_exception(error);
  } catch (const EZqAbort &) {
    return QString();
  } catch (const EMevWarning &e) {
    return e.message();
  } catch (const EZqException &e) {
    return zqMessageWithEngineDetail(e) + TMevQueryText::GetLastQueryText(error);
  } catch (...) {
    return Message(error) + TMevQueryText::GetLastQueryText(error);
  }
}

namespace {
// A failure of the database told in the office's words leaves the engine's own
// text in the action log, for the assistance: the sentence as the entry, the
// engine's text and the last statement as its detail. With the connection gone
// there is nowhere to write it.
void logEngineFailure(const QString &text) {
  const QString marker = QStringLiteral("\r\n\r\nDettaglio: ");
  const qsizetype at = text.indexOf(marker);
  if (!LogCorrente || at < 0 || zqIsConnectionLost(text))
    return;
  const QString previous = LogCorrente->ActionCode();
  LogCorrente->SetActionCode(QStringLiteral("ERRORE_DB"));
  LogCorrente->WriteQuietly(text.left(at).left(1000), text.mid(at + marker.size()).trimmed());
  LogCorrente->SetActionCode(previous);
}
} // namespace

void TMevErrorBox::Show(const std::exception_ptr &error) {
  QString text;
  try {
    text = Text(error);
    if (text.isEmpty())
      return;
    logEngineFailure(text);
    ZqMessageBox(text, MB_OK | MB_ICONERROR, zqApplicationTitle());
  } catch (...) {
    // The box itself failed: the message alone, in the plain message dialog.
    ZqPlainMessage(Message(error));
  }
}

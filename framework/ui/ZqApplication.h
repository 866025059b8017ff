#pragma once
// The application object: every exception that escapes an event handler comes
// to one place (the program's error handler), and the event loop goes on.

#include <QApplication>
#include <QIcon>
#include <QRect>
#include <exception>
#include <functional>

class TZqApplication : public QApplication {
  Q_OBJECT
public:
  TZqApplication(int &argc, char **argv);
  bool notify(QObject *receiver, QEvent *event) override;

  using ErrorHandler = std::function<void(const std::exception_ptr &)>;
  // Installed by the main window once it is ready; before that a plain box shows the message.
  void SetErrorHandler(ErrorHandler handler) { m_handler = std::move(handler); }
  void HandleException(const std::exception_ptr &error);

  static TZqApplication *Instance();

private:
  ErrorHandler m_handler;
};

// Shows an error caught inside an event handler, where it must not travel on:
// through the application's handler, or as an error box when the application
// object is a plain one (tests); a silent abort shows nothing.
void zqShowException(const std::exception_ptr &error);
// Runs the body of a signal's or an event's handler, showing its failure as
// zqShowException does: an exception must never travel on into Qt.
void zqRunGuarded(const std::function<void()> &handler);

// Loads Qt's own Italian texts (standard buttons, file and colour dialogs, context
// menus of the edits) from the Qt installation; false when they are not installed,
// and then Qt speaks English. The application object calls it at start.
bool zqInstallQtItalian();
// The program's own icon, drawn at the sizes a window and a task bar ask for.
QIcon zqApplicationIcon();

// The window a box or dialog opened now belongs to: the active window, or,
// while the activation is between windows, the modal window on top or the
// window the office worked in last.
QWidget *zqOwnerWindow();

// Installs the message handler that shows real message boxes.
void zqInstallWidgetMessageHandler();
// Places a window not shown yet, at its size, in the middle of the window it
// belongs to (its parent's; the screen's middle without one), within the
// screen, counting the frame the window manager draws around the windows
// already shown.
void zqCentreOnWindow(QWidget &window);
// A shown window's rectangle with the frame the window manager draws around
// it. QWidget::frameGeometry() is not to be trusted for this on X11: while the
// manager is still answering a window's placement it was seen to give a 1 x 1
// rectangle at the window's corner, and a box placed around that stood a
// quarter of its window off the middle. The window's own geometry and the
// margins of its native window are always current.
QRect zqFramedGeometry(const QWidget &window);

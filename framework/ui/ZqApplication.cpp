#include "ZqApplication.h"
#include "ZqDbErrors.h"
#include "ZqEngine.h"
#include "ZqExceptions.h"
#include "ZqMessages.h"
#include "ZqPaths.h"
#include "ZqTermination.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLibraryInfo>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>
#include <QWindow>

TZqApplication::TZqApplication(int &argc, char **argv) : QApplication(argc, argv) {
  zqKeepNewFilesPrivate();
  // Before any attach: the engine reads its configuration once.
  zqPrepareEmbeddedEngine();
  zqInstallQtItalian();
  setWindowIcon(zqApplicationIcon());
  // Asked to end from outside: leave any open dialog, then close the windows as
  // the user would, so that they let go of the database properly.
  zqSetTerminationAction([] {
    for (int guard = 0; guard < 20 && QApplication::activeModalWidget(); ++guard)
      QApplication::activeModalWidget()->close();
    QApplication::closeAllWindows();
  });
}

bool zqInstallQtItalian() {
  static QTranslator *installed = nullptr;
  if (installed)
    return true;
  auto *t = new QTranslator(QCoreApplication::instance());
  if (!t->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete t;
    return false;
  }
  QCoreApplication::installTranslator(t);
  installed = t;
  return true;
}

QIcon zqApplicationIcon() {
  // A sheet of a payslip on the blue of the school offices: drawn, so that no file
  // of the installation can be missing.
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1f, 0x4e, 0x8c));
    p.drawRoundedRect(QRectF(0, 0, s, s), s * 0.18, s * 0.18);
    p.setBrush(Qt::white);
    const QRectF sheet(s * 0.24, s * 0.14, s * 0.52, s * 0.72);
    p.drawRoundedRect(sheet, s * 0.05, s * 0.05);
    p.setBrush(QColor(0x1f, 0x4e, 0x8c));
    for (int line = 0; line < 3; ++line)
      p.drawRect(
          QRectF(sheet.left() + s * 0.08, sheet.top() + s * (0.12 + 0.12 * line), s * 0.36, qMax(1.0, s * 0.05)));
    p.setBrush(QColor(0xe3, 0x9b, 0x1b));
    p.drawEllipse(QPointF(sheet.right() - s * 0.04, sheet.bottom() - s * 0.06), s * 0.15, s * 0.15);
    p.end();
    icon.addPixmap(pm);
  }
  return icon;
}

TZqApplication *TZqApplication::Instance() {
  return qobject_cast<TZqApplication *>(QCoreApplication::instance());
}

bool TZqApplication::notify(QObject *receiver, QEvent *event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    HandleException(std::current_exception());
  }
  return false;
}

namespace {
// The program's own error box (the engine's text behind "Dettagli", above a
// window that stays on top); a bare box when it cannot be shown.
void showError(const QString &text) {
  try {
    ZqMessageBox(text, MB_OK | MB_ICONERROR, zqApplicationTitle());
    return;
  } catch (...) {
  }
  QMessageBox::critical(nullptr, zqApplicationTitle(), text);
}
} // namespace

void TZqApplication::HandleException(const std::exception_ptr &error) {
  try {
    if (m_handler) {
      m_handler(error);
      return;
    }
    std::rethrow_exception(error);
  } catch (const EZqAbort &) {
  } catch (const EZqException &e) {
    showError(zqMessageWithEngineDetail(e));
  } catch (const std::exception &e) {
    showError(QString::fromUtf8(e.what()));
  } catch (...) {
    showError(QStringLiteral("Errore sconosciuto"));
  }
}

void zqShowException(const std::exception_ptr &error) {
  if (TZqApplication *app = TZqApplication::Instance()) {
    app->HandleException(error);
    return;
  }
  try {
    std::rethrow_exception(error);
  } catch (const EZqAbort &) {
  } catch (const EZqException &e) {
    ZqMessageBox(zqMessageWithEngineDetail(e), MB_OK | MB_ICONERROR);
  } catch (const std::exception &e) {
    ZqMessageBox(QString::fromUtf8(e.what()), MB_OK | MB_ICONERROR);
  }
}

void zqRunGuarded(const std::function<void()> &handler) {
  try {
    handler();
  } catch (...) {
    zqShowException(std::current_exception());
  }
}

namespace {
// More lines than a message box shows whole on the smallest screen of an office
// (1,024 x 768): the box would grow past the screen's foot and its buttons with it.
constexpr int kBoxLines = 18;
// Marks the boxes, which are never the window a later box belongs to.
constexpr const char *kTransientBox = "zqTransientBox";

// Qt places a box for the size it has before its text and buttons are laid
// out, which happens as it shows, and takes the corner of its frame for the
// corner of its area: a box came up some fifty pixels above the middle of its
// window, a long message's box a title bar above it. It is placed again once
// laid out, before it is on the screen. A box may lay itself out once more
// after it shows (on a busy machine its label's wrap came later): it is placed
// again for its new size, unless the office has moved it meanwhile. The window
// manager answers each placement some time later, so a resize may find the box
// at any of the places given to it before, not only at the last: any of them
// means the office has not moved it.
template <class Box> class TZqCentredBox : public Box {
public:
  using Box::Box;

protected:
  void showEvent(QShowEvent *event) override {
    Box::showEvent(event);
    if (!event->spontaneous())
      place();
  }
  void resizeEvent(QResizeEvent *event) override {
    Box::resizeEvent(event);
    if (!m_placedAt.isEmpty() && this->isVisible() && laidOut() && m_placedAt.contains(this->geometry().topLeft()))
      place();
  }

private:
  // The window manager may echo the size the window had before Qt laid it out
  // (100 x 30): a box placed for that size would stand off the middle once
  // its real size comes back. A size smaller than the box's layout allows is
  // such an echo, never the box's own.
  bool laidOut() const {
    const QSize least = this->minimumSize().expandedTo(this->minimumSizeHint()).boundedTo(this->maximumSize());
    return this->width() >= least.width() && this->height() >= least.height();
  }
  void place() {
    this->setProperty(kTransientBox, true);
    zqCentreOnWindow(*this);
    const QPoint at = this->geometry().topLeft();
    if (!m_placedAt.contains(at))
      m_placedAt << at;
  }
  QList<QPoint> m_placedAt;
};

struct TZqBoxButton {
  int id;
  QString text;
  QMessageBox::ButtonRole role;
  bool isDefault;
};

// A long message (a line for each person of a list): its heading as the text
// of the box and the lines after it in a list that scrolls, the buttons always
// in view, the whole box within the screen.
int showListBox(const TZqMessageRequest &r, const QStringList &lines, QMessageBox::Icon icon,
                const QList<TZqBoxButton> &buttons) {
  int heading = 1;
  for (int i = 0; i < qMin<qsizetype>(3, lines.size()); ++i)
    if (lines[i].trimmed().endsWith(QLatin1Char(':'))) {
      heading = i + 1;
      break;
    }
  TZqCentredBox<QDialog> box(zqOwnerWindow());
  box.setObjectName(QStringLiteral("zqMessageList"));
  box.setWindowTitle(r.caption);
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  box.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto *layout = new QVBoxLayout(&box);
  auto *top = new QHBoxLayout;
  auto *iconLabel = new QLabel(&box);
  const int iconSize = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
  iconLabel->setPixmap(
      QMessageBox::standardIcon(icon).scaled(iconSize, iconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  iconLabel->setAlignment(Qt::AlignTop);
  auto *text = new QLabel(lines.mid(0, heading).join(QLatin1Char('\n')), &box);
  text->setObjectName(QStringLiteral("zqMessageText"));
  text->setWordWrap(true);
  text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  top->addWidget(iconLabel);
  top->addWidget(text, 1);
  layout->addLayout(top);
  auto *list = new QListWidget(&box);
  list->setObjectName(QStringLiteral("zqMessageLines"));
  list->addItems(lines.mid(heading));
  list->setSelectionMode(QAbstractItemView::NoSelection);
  list->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(list, 1);
  auto *bar = new QDialogButtonBox(&box);
  QList<QPair<QPushButton *, int>> map;
  for (const TZqBoxButton &b : buttons) {
    QPushButton *button = bar->addButton(b.text, QDialogButtonBox::ButtonRole(b.role));
    map << qMakePair(button, b.id);
    if (b.isDefault) {
      button->setDefault(true);
      button->setFocus();
    }
  }
  int chosen = buttons.size() == 1 ? buttons[0].id : IDCANCEL;
  QObject::connect(bar, &QDialogButtonBox::clicked, &box, [&](QAbstractButton *clicked) {
    for (const auto &p : map)
      if (p.first == clicked)
        chosen = p.second;
    box.accept();
  });
  layout->addWidget(bar);
  // Wide enough for a line of the list, never wider or taller than the screen.
  const QScreen *screen = box.parentWidget() ? box.parentWidget()->screen() : QGuiApplication::primaryScreen();
  const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  const int width = qBound(420, list->sizeHintForColumn(0) + 60, room.width() * 3 / 4);
  box.resize(width, qMin(room.height() * 2 / 3, box.sizeHint().height() + list->sizeHintForRow(0) * int(lines.size())));
  box.setMaximumSize(room.size() * 9 / 10);
  box.exec();
  return chosen;
}

int showBox(const TZqMessageRequest &r) {
  TZqCentredBox<QMessageBox> box(zqOwnerWindow());
  box.setWindowTitle(r.caption);
  // The engine's own text, for the assistance, stays behind "Dettagli": the
  // office reads the sentence that says what happened and what to do.
  const QString marker = QStringLiteral("\r\n\r\nDettaglio: ");
  const qsizetype detail = r.text.indexOf(marker);
  box.setText(detail < 0 ? r.text : r.text.left(detail));
  if (detail >= 0) {
    box.setDetailedText(r.text.mid(detail + marker.size()));
    // Qt writes its own label ("Show Details...", "Hide Details...") on the
    // button when the box is shown and on every press: ours goes back after it.
    for (QAbstractButton *b : box.buttons())
      if (box.buttonRole(b) == QMessageBox::ActionRole) {
        const auto relabel = [b] { b->setText(QStringLiteral("Dettagli")); };
        QObject::connect(b, &QAbstractButton::clicked, b, relabel, Qt::QueuedConnection);
        QTimer::singleShot(0, b, relabel);
      }
  }
  // Above every window, also one that stays on top (the roll-over's).
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  switch (r.type) {
  case TZqMsgDlgType::Error:
    box.setIcon(QMessageBox::Critical);
    break;
  case TZqMsgDlgType::Warning:
    box.setIcon(QMessageBox::Warning);
    break;
  case TZqMsgDlgType::Confirmation:
    box.setIcon(QMessageBox::Question);
    break;
  default:
    box.setIcon(QMessageBox::Information);
    break;
  }
  struct B {
    int id;
    QString text;
    QMessageBox::ButtonRole role;
  };
  QList<B> buttons;
  if (r.buttons) {
    if (r.buttons & mbYes)
      buttons << B{IDYES, QStringLiteral("&Sì"), QMessageBox::YesRole};
    if (r.buttons & mbNo)
      buttons << B{IDNO, QStringLiteral("&No"), QMessageBox::NoRole};
    if (r.buttons & mbOK)
      buttons << B{IDOK, QStringLiteral("OK"), QMessageBox::AcceptRole};
    if (r.buttons & mbCancel)
      buttons << B{IDCANCEL, QStringLiteral("Annulla"), QMessageBox::RejectRole};
    if (r.buttons & mbAbort)
      buttons << B{IDABORT, QStringLiteral("Interrompi"), QMessageBox::RejectRole};
    if (r.buttons & mbRetry)
      buttons << B{IDRETRY, QStringLiteral("Riprova"), QMessageBox::AcceptRole};
    if (r.buttons & mbIgnore)
      buttons << B{IDIGNORE, QStringLiteral("Ignora"), QMessageBox::AcceptRole};
  } else {
    switch (r.flags & 7) {
    case MB_OKCANCEL:
      buttons << B{IDOK, QStringLiteral("OK"), QMessageBox::AcceptRole}
              << B{IDCANCEL, QStringLiteral("Annulla"), QMessageBox::RejectRole};
      break;
    case MB_YESNOCANCEL:
      buttons << B{IDYES, QStringLiteral("&Sì"), QMessageBox::YesRole}
              << B{IDNO, QStringLiteral("&No"), QMessageBox::NoRole}
              << B{IDCANCEL, QStringLiteral("Annulla"), QMessageBox::RejectRole};
      break;
    case MB_YESNO:
      buttons << B{IDYES, QStringLiteral("&Sì"), QMessageBox::YesRole}
              << B{IDNO, QStringLiteral("&No"), QMessageBox::NoRole};
      break;
    default:
      buttons << B{IDOK, QStringLiteral("OK"), QMessageBox::AcceptRole};
    }
  }
  const auto isDefault = [&](int i) {
    return r.defaultButton ? (buttons[i].id == IDYES && (r.defaultButton & mbYes)) ||
                                 (buttons[i].id == IDNO && (r.defaultButton & mbNo))
                           : ((r.flags & MB_DEFBUTTON2) ? i == 1 : i == 0);
  };
  if (const QStringList lines = r.text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
      detail < 0 && lines.size() > kBoxLines) {
    QList<TZqBoxButton> listButtons;
    for (int i = 0; i < buttons.size(); ++i)
      listButtons << TZqBoxButton{buttons[i].id, buttons[i].text, buttons[i].role, isDefault(i)};
    return showListBox(r, lines, box.icon(), listButtons);
  }
  QList<QPair<QAbstractButton *, int>> map;
  for (int i = 0; i < buttons.size(); ++i) {
    QPushButton *b = box.addButton(buttons[i].text, buttons[i].role);
    map << qMakePair(static_cast<QAbstractButton *>(b), buttons[i].id);
    if (isDefault(i))
      box.setDefaultButton(b);
  }
  box.exec();
  for (const auto &p : map)
    if (p.first == box.clickedButton())
      return p.second;
  return buttons.size() == 1 ? buttons[0].id : IDCANCEL;
}
} // namespace

QRect zqFramedGeometry(const QWidget &window) {
  const QWindow *native = window.isWindow() ? window.windowHandle() : nullptr;
  return native ? window.geometry().marginsAdded(native->frameMargins()) : window.frameGeometry();
}

void zqCentreOnWindow(QWidget &window) {
  QWidget *over = window.parentWidget() ? window.parentWidget()->window() : nullptr;
  const QScreen *screen = over ? over->screen() : window.screen();
  if (!screen)
    return;
  const QRect room = screen->availableGeometry();
  const QRect around = over && over->isVisible() ? zqFramedGeometry(*over) : room;
  QMargins frame;
  for (const QWidget *shown : QApplication::topLevelWidgets())
    if (shown != &window && shown->isVisible()) {
      const QRect inner = shown->geometry(), outer = zqFramedGeometry(*shown);
      frame.setLeft(qMax(frame.left(), inner.left() - outer.left()));
      frame.setTop(qMax(frame.top(), inner.top() - outer.top()));
      frame.setRight(qMax(frame.right(), outer.right() - inner.right()));
      frame.setBottom(qMax(frame.bottom(), outer.bottom() - inner.bottom()));
    }
  const QSize outer = window.size().grownBy(frame);
  QPoint corner = around.center() - QPoint(outer.width() / 2, outer.height() / 2);
  corner.setX(qBound(room.left(), corner.x(), qMax(room.left(), room.right() + 1 - outer.width())));
  corner.setY(qBound(room.top(), corner.y(), qMax(room.top(), room.bottom() + 1 - outer.height())));
  // The window's own area, inside the frame: a window not shown yet has no
  // frame known to Qt, which would take a frame's corner for the area's.
  window.setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), window.size()));
}

namespace {
// The window the office worked in last, for a box that comes while no window
// is active: between one box closing and the next showing, the activation is
// on its way back to the window and Qt names none. Boxes are not followed:
// once answered they are gone.
QPointer<QWidget> &lastActiveWindow() {
  static QPointer<QWidget> window;
  return window;
}

void followActiveWindows() {
  static QPointer<QCoreApplication> followed;
  if (!qApp || followed == qApp)
    return;
  followed = qApp;
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [](QWindow *focus) {
    if (!focus)
      return;
    for (QWidget *w : QApplication::topLevelWidgets())
      if (w->windowHandle() == focus) {
        if (!w->property(kTransientBox).toBool() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip)
          lastActiveWindow() = w;
        return;
      }
  });
}
} // namespace

QWidget *zqOwnerWindow() {
  followActiveWindows();
  if (QWidget *w = QApplication::activeWindow())
    return w;
  if (QWidget *w = QApplication::activeModalWidget(); w && w->isVisible())
    return w;
  if (QWidget *w = lastActiveWindow(); w && w->isVisible())
    return w;
  return nullptr;
}

void zqInstallWidgetMessageHandler() {
  followActiveWindows();
  zqSetMessageHandler(showBox);
  // The plain dialog: a bare box with the text and OK, nothing built around it
  // that could fail again.
  zqSetPlainMessageHandler([](const QString &text) { QMessageBox::information(nullptr, zqApplicationTitle(), text); });
}

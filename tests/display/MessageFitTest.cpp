// Message boxes on the screen of the run, whatever its size (make.sh gives the
// smallest of an office, 1,024 x 768): a long closing message shows one line
// per person in a list that scrolls, its buttons always on the screen; a short
// one stays a plain box. Each stands in the middle of the window it belongs
// to, Ventrol's over its window too.
#include "DisplaySupport.h"
#include "VentrolFMain.h"
#include "ZqApplication.h"
#include "ZqMessages.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <cstdlib>

using namespace paveno::test;

namespace {

// The closing message of "Aggiorna dati stipendiali" where the agreement's
// table is missing: every person with every month left as it was.
QString closingMessage(int persons) {
  QStringList people;
  for (int p = 1; p <= persons; ++p) {
    QStringList months;
    for (int m = 1; m <= 12; ++m)
      months << QStringLiteral("mese %1: tabella CCNL 2025 assente per la posizione economica %2").arg(m).arg(p);
    people << QStringLiteral("PERSONA %1: %2").arg(p).arg(months.join(QStringLiteral("; ")));
  }
  return QStringLiteral("Fine operazione.\r\nImporti lasciati come erano, perché manca la tabella del CCNL:\r\n%1\r\n"
                        "Le tabelle del contratto si caricano con la procedura etc/zun/Tarnix/CCNL_MODELLO.ufp.")
      .arg(people.join(QStringLiteral("\r\n")));
}

TEST(MessageFit, EveryBoxFitsTheScreenWithItsButtonsInView) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  SCOPED_TRACE(QStringLiteral("schermo %1x%2").arg(screen.width()).arg(screen.height()).toStdString());
  const struct {
    const char *name;
    QString text;
    int flags;
    int listed; // lines in the list (0: a plain box)
    int answer;
  } cases[] = {
      {"closing message of 60 people", closingMessage(60), MB_OK | MB_ICONWARNING, 61, IDOK},
      {"question of 40 lines", QStringLiteral("Proseguire?\n") + QStringList(40, QStringLiteral("riga")).join('\n'),
       MB_YESNO | MB_ICONQUESTION, 40, IDYES},
      {"one sentence", QStringLiteral("Fine operazione"), MB_OK | MB_ICONWARNING, 0, IDOK},
  };
  QWidget anchor;
  anchor.resize(300, 200);
  anchor.move(screen.center() - QPoint(150, 100));
  anchor.show();
  anchor.activateWindow();
  ASSERT_TRUE(WaitActive(&anchor));
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    OwnBoxes boxes;
    int inspected = 0;
    boxes.Inspect = [&](QWidget *box) {
      ++inspected;
      // In the middle of the window, as far as the screen lets it.
      const auto middle = [&] {
        QRect m(QPoint(), zqFramedGeometry(*box).size());
        m.moveCenter(zqFramedGeometry(anchor).center());
        m.moveLeft(std::clamp(m.left(), screen.left(), std::max(screen.left(), screen.right() - m.width())));
        m.moveTop(std::clamp(m.top(), screen.top(), std::max(screen.top(), screen.bottom() - m.height())));
        return m;
      };
      const auto offCentre = [&] { return (zqFramedGeometry(*box).topLeft() - middle().topLeft()).manhattanLength(); };
      // The frame comes from the window manager some time after the box is
      // active, and its answers to the box's placements later still on a busy
      // machine: what counts is where the box comes to stand.
      WaitUntil([&] { return zqFramedGeometry(*box).top() < box->geometry().top() && offCentre() <= 4; });
      EXPECT_TRUE(screen.contains(zqFramedGeometry(*box))) << zqFramedGeometry(*box).height();
      const auto buttons = box->findChildren<QAbstractButton *>();
      ASSERT_FALSE(buttons.isEmpty());
      for (QAbstractButton *b : buttons)
        if (b->isVisible())
          EXPECT_TRUE(screen.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()))) << b->text().toStdString();
      EXPECT_LE(offCentre(), 4) << zqFramedGeometry(*box).x() << "," << zqFramedGeometry(*box).y() << " invece di "
                                << middle().x() << "," << middle().y();
      auto *list = box->findChild<QListWidget *>();
      EXPECT_EQ(list ? list->count() : 0, c.listed);
      if (list && list->count() > 0)
        EXPECT_TRUE(list->item(0)->text().startsWith(c.listed == 61 ? QStringLiteral("PERSONA 1: mese 1:")
                                                                    : QStringLiteral("riga")));
    };
    EXPECT_EQ(ZqMessageBox(c.text, c.flags), c.answer);
    EXPECT_EQ(inspected, 1);
    ASSERT_EQ(boxes.Texts().size(), 1);
    EXPECT_FALSE(boxes.Texts().first().contains(QStringLiteral("PERSONA")));
  }
}

// Ventrol's boxes stand in the middle of its window (frameless, the only one
// of its program), not level with its top: "Aggiorna" with a wrong command
// line, or without a database. Its frame unknown until a window of the
// program has one, a box may stand off by half its title bar.
TEST(MessageFit, VentrolsBoxesStandInTheMiddleOfItsWindow) {
  for (const QStringList &args : {QStringList{QStringLiteral("--piano")}, QStringList{QStringLiteral("  ")}}) {
    SCOPED_TRACE(args.join(u' ').toStdString());
    TfmMain form(args);
    form.show();
    ASSERT_TRUE(WaitActive(&form));
    OwnBoxes boxes;
    QPoint off;
    int title = 0;
    boxes.Inspect = [&](QWidget *box) {
      // Measured where the box comes to stand, once the window manager has
      // framed it and answered its placements.
      const auto measure = [&] {
        off = zqFramedGeometry(*box).center() - zqFramedGeometry(form).center();
        title = box->geometry().top() - zqFramedGeometry(*box).top();
        return title > 0 && std::abs(off.x()) <= 4 && std::abs(off.y()) <= title / 2 + 4;
      };
      WaitUntil(measure);
    };
    QTest::mouseClick(form.buEsegui, Qt::LeftButton);
    ASSERT_EQ(boxes.Texts().size(), 1);
    EXPECT_LE(std::abs(off.x()), 4) << boxes.Texts().first().toStdString();
    EXPECT_LE(std::abs(off.y()), title / 2 + 4) << boxes.Texts().first().toStdString();
  }
}

} // namespace

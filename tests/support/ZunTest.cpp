#include "ZunTest.h"
#include "PavenoTest.h"
#include "ZqParams.h"
#include "ZqUParamManager.h"
#include "zunFMain.h"
#include "zunMAttivazioni.h"
#include "zunMParams.h"
#include "zunUMainBlock.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>
#include <utility>

void paveno::test::CreateProgram() {
  TzunMainBlock::InitApplication();
  TzunMainBlock::CreateModules();
  ASSERT_NE(fmzunMain, nullptr);
}

void paveno::test::FreeProgram() {
  TzunMainBlock::FreeModules();
  TZqUParamManager::SetDialogRunner(nullptr);
}

void ZunTest::SetUp() {
  AppRootTest::SetUp();
  if (HasFatalFailure())
    return;
  paveno::test::CreateProgram();
  if (HasFatalFailure())
    return;
  paveno::test::SetDemoParams(dmZunParams->ParamManager());
}

void ZunTest::TearDown() {
  paveno::test::ForgetModalAnswers();
  paveno::test::FreeProgram();
  AppRootTest::TearDown();
}

void ZunStartedTest::SetUp() {
  ZunTest::SetUp();
  if (HasFatalFailure())
    return;
  ASSERT_TRUE(Start());
}

bool ZunTest::Start() {
  fmzunMain->resize(1200, 800);
  fmzunMain->show();
  return paveno::test::WaitFor([] { return fmzunMain->Ready() || !fmzunMain->isVisible(); }) && fmzunMain->Ready();
}

void ZunTest::InstallTarnix() {
  const QString target = Root() + QStringLiteral("/bin/tarnix");
  QFile::remove(target);
  ASSERT_TRUE(QFile::copy(QStringLiteral(PAVENO_BINARY_DIR "/bin/tarnix"), target));
  QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::ExeOwner);
}

void ZunTest::WriteProcedure(const QString &name, const QByteArray &statements) {
  WriteFile(Etc() + QStringLiteral("/Tarnix/") + name, statements);
}

TZqAttItem *ZunTest::Item(const QString &name) const {
  return dmzunAttivazioni->FindItem(name);
}

namespace {
int g_answered = 0;
}

namespace {
// The modal windows open when the seam was set: none of them is the one waited
// for while it stays open; hidden, it counts again when shown (a dialog kept
// and shown modally once more).
class ModalGiaAperte : public QObject {
public:
  explicit ModalGiaAperte(QObject *parent) : QObject(parent) {
    for (QWidget *t : QApplication::topLevelWidgets())
      if (t->isVisible() && t->isModal()) {
        m_aperte.append(t);
        t->installEventFilter(this);
      }
  }
  bool Contiene(QWidget *w) const { return m_aperte.contains(w); }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    // Only the address is compared: the window may be on its way out.
    if (event->type() == QEvent::Hide)
      m_aperte.removeIf([watched](const QPointer<QWidget> &w) { return !w || w.data() == watched; });
    return false;
  }

private:
  QList<QPointer<QWidget>> m_aperte;
};
} // namespace

namespace {
// The answers waiting for their window.
QList<QPointer<ModalGiaAperte>> &inAttesa() {
  static QList<QPointer<ModalGiaAperte>> waiting;
  return waiting;
}
} // namespace

void paveno::test::OnModal(std::function<void(QWidget *)> answer) {
  // Owned by the application, so that a dialog that never came leaves no leak.
  auto *gia = new ModalGiaAperte(qApp);
  inAttesa().append(gia);
  auto *timer = new QTimer(gia);
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, gia, answer] {
    auto nuova = [gia](QWidget *w) { return w && w->isVisible() && w->isModal() && !gia->Contiene(w); };
    // The modal window in front, or one that opened under another modal window.
    QWidget *w = QApplication::activeModalWidget();
    if (!nuova(w)) {
      w = nullptr;
      for (QWidget *t : QApplication::topLevelWidgets())
        if (nuova(t)) {
          w = t;
          break;
        }
    }
    if (!w)
      return;
    timer->stop();
    gia->deleteLater();
    ++g_answered;
    QPointer<QWidget> guard(w);
    answer(w);
    // An assertion that failed inside the answer left it before it closed the
    // window: the window is closed here, else the test would wait on it for
    // ever instead of ending with its failure.
    if (::testing::Test::HasFatalFailure() && guard && guard->isVisible()) {
      guard->close();
      if (guard && guard->isVisible())
        guard->hide();
    }
  });
  timer->start();
}

void paveno::test::ForgetModalAnswers() {
  // Each waiting answer is its list of windows, its timer with it.
  const QList<QPointer<ModalGiaAperte>> waiting = std::exchange(inAttesa(), {});
  for (const QPointer<ModalGiaAperte> &w : waiting)
    delete w.data();
}

int paveno::test::ModalAnswered() {
  return g_answered;
}

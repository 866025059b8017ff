// zun: the main program.
#include "ZqConnection.h"
#include "ZqDatabaseBuilder.h"
#include "ZqExceptions.h"
#include "ZqPaths.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMessageBox>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Paveno"));
  TZqConnection conn;
  try {
    const QString db = zqDefaultDatabase();
    // First start: the embedded default database is created with its schema, the
    // reference rows and the demo school; later starts reuse it.
    TZqDatabaseBuilder::EnsureDatabase(db, zqRootPath(QStringLiteral("db/manifest.txt")));
    conn.Open(db);
    qqoZqGlobConn = &conn;
  } catch (const EZqException &e) {
    QMessageBox::critical(nullptr, QStringLiteral("Paveno"), e.message());
    return 1;
  }
  QMainWindow w;
  w.setWindowTitle(QStringLiteral("Paveno - E.F. 2025"));
  w.setCentralWidget(new QMdiArea(&w));
  w.showMaximized();
  const int rc = app.exec();
  qqoZqGlobConn = nullptr;
  return rc;
}

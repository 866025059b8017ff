// Builds the template database of this test run from db/.
#include "PavenoTest.h"
#include "ZqExceptions.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  try {
    const QString path = paveno::test::EnsureTemplate(true);
    std::printf("template: %s\n", qPrintable(path));
  } catch (const EZqException &e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}

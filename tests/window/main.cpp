// The window tests need a QApplication; they draw on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>

#include "common/AppEnvironment.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  ps::InitApplicationNames();
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

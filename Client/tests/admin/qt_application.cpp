// The dialog tests' QApplication.
#include "qt_application.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

namespace admin_test {
namespace {

// Holds the application in a function-local static, filled on demand by EnsureApplication and
// emptied by a googletest environment, so it is destroyed before static destruction begins.
std::unique_ptr<QApplication>& rpApplication() {
  static std::unique_ptr<QApplication> application;
  return application;
}

class CApplicationEnvironment : public ::testing::Environment {
 public:
  void TearDown() override { rpApplication().reset(); }
};

[[maybe_unused]] ::testing::Environment* const gEnvironment =
    ::testing::AddGlobalTestEnvironment(new CApplicationEnvironment);

}  // namespace

void EnsureApplication() {
  if (QApplication::instance()) return;
  if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
  // QApplication keeps referring to argc and argv, so they must live as long as it does.
  static int argc = 1;
  static char name[] = "QuillonApp_tests";
  static char* argv[] = {name, nullptr};
  rpApplication() = std::make_unique<QApplication>(argc, argv);
}

}  // namespace admin_test

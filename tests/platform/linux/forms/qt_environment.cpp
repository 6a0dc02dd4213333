// SPDX-License-Identifier: MIT
// One application for the whole test program, as the game has one.
#include <QApplication>

#include <gtest/gtest.h>

namespace {

class QtEnvironment final : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "forms_test";
    static char* argv[] = {name, nullptr};
    application_ = new QApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
  }
  void TearDown() override {
    delete application_;
    application_ = nullptr;
  }

 private:
  // Not deleted when a test ends the process, as the program's own
  // application is not: Qt cannot take it down from inside an event.
  QApplication* application_ = nullptr;
};

[[maybe_unused]] auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace

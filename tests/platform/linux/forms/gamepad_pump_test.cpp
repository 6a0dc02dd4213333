// SPDX-License-Identifier: MIT
// The gamepads in the event loop: a pad played through the FIFO the program
// is told of, its Start reaching the focused window as the Pause key, and a
// pad looked at on its own while it is connected.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/linux/forms/gamepad_pump.h"
#include "platform/winapi/winapi.h"
#include "tests/platform/linux/winapi/virtual_gamepad.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int kWaitMs = 20000;

// Every Pause key event the application delivers, to whichever object.
class PauseKeys final : public QObject {
 public:
  struct Heard {
    QObject* receiver;
    QEvent::Type type;
  };
  std::vector<Heard> heard;

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
      if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Pause) {
        heard.push_back({receiver, event->type()});
      }
    }
    return false;
  }
};

// One application and one pump for the program, told of a FIFO before it
// starts, as the game is by its environment.
class PumpEnvironment final : public ::testing::Environment {
 public:
  void SetUp() override {
    fifo_ = folder_ / "pad";
    ASSERT_EQ(::mkfifo(fifo_.c_str(), 0600), 0);
    ::setenv("KAVREL_VIRTUAL_PAD", fifo_.c_str(), 1);
    static int argc = 1;
    static char name[] = "gamepad_pump_test";
    static char* argv[] = {name, nullptr};
    application_ = new QGuiApplication(argc, argv);
    forms::internal::StartGamepadPump();
  }
  void TearDown() override {
    delete application_;
    application_ = nullptr;
  }

  static const std::string& fifo() { return fifo_; }

 private:
  test_support::TempFolder folder_;
  static inline std::string fifo_;
  QGuiApplication* application_ = nullptr;
};

[[maybe_unused]] auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new PumpEnvironment);

// Writes lines into the FIFO as a test script does: opened, written, closed.
void Send(const std::string& lines) {
  const int fd = ::open(PumpEnvironment::fifo().c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
  ::close(fd);
}

bool Held(int key) { return win::GetAsyncKeyState(key) < 0; }

class GamepadPumpTest : public ::testing::Test {
 protected:
  void SetUp() override { qApp->installEventFilter(&pause_keys_); }
  void TearDown() override {
    Send("disconnect\n");
    EXPECT_TRUE(
        QTest::qWaitFor([] { return !Held(win::VK_LEFT) && !Held(win::VK_SPACE); }, kWaitMs));
    qApp->removeEventFilter(&pause_keys_);
  }

  // A window of the program with the focus.
  std::unique_ptr<QWindow> FocusedWindow() {
    auto window = std::make_unique<QWindow>();
    window->resize(100, 100);
    window->show();
    window->requestActivate();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == window.get(); }, kWaitMs));
    return window;
  }

  PauseKeys pause_keys_;
};

TEST_F(GamepadPumpTest, ThePadOfTheFifoSteersAndItsStartIsThePauseKey) {
  const std::unique_ptr<QWindow> window = FocusedWindow();
  Send("connect\npress left\n");
  ASSERT_TRUE(QTest::qWaitFor([] { return Held(win::VK_LEFT); }, kWaitMs));
  Send("press start\n");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !pause_keys_.heard.empty(); }, kWaitMs));
  Send("release start\n");
  ASSERT_TRUE(QTest::qWaitFor([&] { return pause_keys_.heard.size() >= 2; }, kWaitMs));
  ASSERT_EQ(pause_keys_.heard.size(), 2u);
  EXPECT_EQ(pause_keys_.heard[0].receiver, window.get());
  EXPECT_EQ(pause_keys_.heard[0].type, QEvent::KeyPress);
  EXPECT_EQ(pause_keys_.heard[1].receiver, window.get());
  EXPECT_EQ(pause_keys_.heard[1].type, QEvent::KeyRelease);
  // The writer closed the FIFO after each line; the next lines still come.
  Send("release left\npress south\n");
  ASSERT_TRUE(QTest::qWaitFor([] { return Held(win::VK_SPACE); }, kWaitMs));
  EXPECT_FALSE(Held(win::VK_LEFT));
  Send("disconnect\n");
  EXPECT_TRUE(QTest::qWaitFor([] { return !Held(win::VK_SPACE); }, kWaitMs))
      << "a pad pulled out lets go of what it held";
}

TEST_F(GamepadPumpTest, StartGivesNoKeyWhileNoWindowHasTheFocus) {
  ASSERT_EQ(QGuiApplication::focusWindow(), nullptr);
  // Start and south in one go: once Space is held, Start has been seen too.
  Send("connect\npress start\npress south\n");
  ASSERT_TRUE(QTest::qWaitFor([] { return Held(win::VK_SPACE); }, kWaitMs));
  QCoreApplication::sendPostedEvents();
  EXPECT_TRUE(pause_keys_.heard.empty());
}

// A real pad changes without any line to wake the program: while one is
// connected the pump looks at the pads by itself.
TEST_F(GamepadPumpTest, AConnectedPadIsLookedAtWithoutBeingAsked) {
  Send("connect\n");  // keeps the looking going while the second pad arrives
  win::testing::VirtualGamepad pad;
  ASSERT_TRUE(pad.attached());
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  ASSERT_TRUE(QTest::qWaitFor([] { return Held(win::VK_UP); }, kWaitMs));
  Send("disconnect\n");
  pad.Stick(-32768, 0);
  ASSERT_TRUE(QTest::qWaitFor([] { return Held(win::VK_LEFT); }, kWaitMs))
      << "still looked at with the other pad gone";
  pad.Unplug();
  EXPECT_TRUE(QTest::qWaitFor([] { return !Held(win::VK_UP) && !Held(win::VK_LEFT); }, kWaitMs));
}

}  // namespace

// SPDX-License-Identifier: MIT
// The gamepads looked at from the Qt event loop. A connected pad is read on
// a precise timer of a few milliseconds, well inside the 10 ms of a frame.
// With no pad connected nothing runs: an inotify watch on /dev/input wakes us
// when a device comes or goes, and SDL is then given a little while to see
// it (udev names a device some time after its node appears).
#include "platform/linux/forms/gamepad_pump.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/linux/forms/first_exposure.h"
#include "platform/linux/winapi/gamepads.h"
#include "platform/linux/winapi/virtual_pad.h"

namespace forms::internal {
namespace {

constexpr int kPollMs = 4;
constexpr int kSettleMs = 100;
constexpr int kSettleLooks = 30;  // three seconds after a device change
// Loading SDL maps some thirty libraries and takes tens of milliseconds;
// done this long after the first window shows, it is past that window's
// first picture and its placing by the window manager, and still long
// before anyone reaches for a pad.
constexpr int kStartAfterFirstWindowMs = 500;
// SDL is loaded and started on a thread of its own in between, so that the
// pump's start, in the middle of a game perhaps, costs the frame nothing.
constexpr int kStartSdlAfterFirstWindowMs = 250;

// The Pad's Start is the Pause key to the program: the window with the focus
// hears it press and release like any key; no window, no key.
void PostPause(bool down) {
  QWindow* window = QGuiApplication::focusWindow();
  if (window == nullptr) return;
  QCoreApplication::postEvent(window, new QKeyEvent(down ? QEvent::KeyPress : QEvent::KeyRelease,
                                                    Qt::Key_Pause, Qt::NoModifier));
}

class GamepadPump final : public QObject {
 public:
  explicit GamepadPump(QObject* parent) : QObject(parent) {
    poll_timer_.setTimerType(Qt::PreciseTimer);
    poll_timer_.setInterval(kPollMs);
    connect(&poll_timer_, &QTimer::timeout, this, &GamepadPump::Look);
    settle_timer_.setInterval(kSettleMs);
    connect(&settle_timer_, &QTimer::timeout, this, [this] {
      if (--settle_looks_ <= 0) settle_timer_.stop();
      Look();
    });
    WatchDevices();
    WatchVirtualPad();
    Look();  // the pads plugged in before the program started
  }

  ~GamepadPump() override {
    devices_.reset();
    if (inotify_fd_ >= 0) ::close(inotify_fd_);
    feed_notifier_.reset();
    if (feed_fd_ >= 0) ::close(feed_fd_);
    if (feed_writer_fd_ >= 0) ::close(feed_writer_fd_);
  }

 private:
  void Look() {
    const int connected = win::pads::Poll(&PostPause);
    if (connected > 0 && !poll_timer_.isActive()) poll_timer_.start();
    if (connected == 0 && poll_timer_.isActive()) poll_timer_.stop();
  }

  // /dev/input itself may come and go (a container, a seat without
  // devices), so its parent is watched until it is there.
  void WatchDevices() {
    inotify_fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotify_fd_ < 0) return;
    AddWatch();
    devices_ = std::make_unique<QSocketNotifier>(inotify_fd_, QSocketNotifier::Read);
    connect(devices_.get(), &QSocketNotifier::activated, this, [this] {
      alignas(inotify_event) char events[4096];
      while (::read(inotify_fd_, events, sizeof(events)) > 0) {
      }
      AddWatch();
      settle_looks_ = kSettleLooks;
      settle_timer_.start();
      Look();
    });
  }

  void AddWatch() {
    constexpr std::uint32_t kChanges = IN_CREATE | IN_DELETE | IN_ATTRIB | IN_MOVED_TO;
    if (input_watched_) return;
    if (::inotify_add_watch(inotify_fd_, "/dev/input", kChanges | IN_DELETE_SELF) >= 0) {
      input_watched_ = true;
    } else if (!dev_watched_) {
      dev_watched_ = ::inotify_add_watch(inotify_fd_, "/dev", IN_CREATE | IN_MOVED_TO) >= 0;
    }
  }

  // KAVREL_VIRTUAL_PAD names a FIFO of pad events (see
  // platform/winapi/virtual_pad.h), for the tests of the whole game. It is
  // off unless named, and anything but a FIFO is left alone. The FIFO is
  // also held open for writing, so that a writer that closes it leaves no
  // end of file for ever readable.
  void WatchVirtualPad() {
    const char* path = std::getenv("KAVREL_VIRTUAL_PAD");
    if (path == nullptr || *path == '\0') return;
    feed_fd_ = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info {};
    if (feed_fd_ < 0 || ::fstat(feed_fd_, &info) != 0 || !S_ISFIFO(info.st_mode)) {
      if (feed_fd_ >= 0) ::close(feed_fd_);
      feed_fd_ = -1;
      return;
    }
    const std::string same_fifo = "/proc/self/fd/" + std::to_string(feed_fd_);
    feed_writer_fd_ = ::open(same_fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    feed_ = std::make_unique<win::pads::VirtualPadFeed>();
    feed_notifier_ = std::make_unique<QSocketNotifier>(feed_fd_, QSocketNotifier::Read);
    connect(feed_notifier_.get(), &QSocketNotifier::activated, this, [this] {
      char bytes[512];
      ssize_t length = 0;
      while ((length = ::read(feed_fd_, bytes, sizeof(bytes))) > 0) {
        feed_->Take(std::string_view(bytes, static_cast<std::size_t>(length)), [this] { Look(); });
      }
      // The end of the file, were it not held open: nothing more will come.
      if (length == 0) feed_notifier_->setEnabled(false);
    });
  }

  QTimer poll_timer_;
  QTimer settle_timer_;
  int settle_looks_ = 0;
  int inotify_fd_ = -1;
  bool input_watched_ = false;
  bool dev_watched_ = false;
  std::unique_ptr<QSocketNotifier> devices_;
  int feed_fd_ = -1;
  int feed_writer_fd_ = -1;
  std::unique_ptr<win::pads::VirtualPadFeed> feed_;
  std::unique_ptr<QSocketNotifier> feed_notifier_;
};

}  // namespace

void StartGamepadPumpAfterFirstWindow() {
  WhenFirstWindowExposed([] {
    QTimer::singleShot(kStartSdlAfterFirstWindowMs, QCoreApplication::instance(),
                       &win::pads::StartAhead);
    QTimer::singleShot(kStartAfterFirstWindowMs, QCoreApplication::instance(), &StartGamepadPump);
  });
}

void StartGamepadPump() {
  static QPointer<QObject> pump;  // goes with the application it serves
  QCoreApplication* application = QCoreApplication::instance();
  if (application == nullptr || pump) return;
  if (!win::pads::Start()) return;
  pump = new GamepadPump(application);
}

}  // namespace forms::internal

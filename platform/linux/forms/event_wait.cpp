// SPDX-License-Identifier: MIT
// The frame loop's wait: asleep in the event loop until a window event comes
// or the frame's deadline passes, instead of asking the event loop a million
// times a second whether anything happened.
//
// Qt's own timers count whole milliseconds and the poll under them wakes up
// to a millisecond late, which a 10 ms frame cannot afford. An absolute
// deadline on the monotonic clock in a timerfd, watched by the event loop
// like any socket, wakes it within microseconds of the instant asked for,
// and a clock read against it from outside never finds it early.
#include <sched.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/timerfd.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QSocketNotifier>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <ctime>

#include "platform/forms/forms.h"
#include "platform/linux/forms/forms_internal.h"

namespace forms {
namespace {

using Clock = std::chrono::steady_clock;

// Timers of this thread may fire this much late for the kernel's
// convenience; the default of 50 us is more than a frame can spare when
// it adds up with everything else.
constexpr unsigned long kTimerSlackNs = 1000;

// On a machine whose every core is busy, a thread woken by its timer waits
// for the busy neighbour's time slice to run out, a few milliseconds, one
// frame in ten or more. A thread that asks the scheduler for short slices
// of its own is let in at once instead; it asks nothing more than its fair
// share and needs no privilege. A kernel without such slices (before 6.12)
// takes the request and changes nothing. Spinning on the clock instead was
// measured to be worse: a spinning thread is one more busy neighbour.
constexpr std::uint64_t kSliceNs = 100'000;

struct SchedAttr {  // struct sched_attr of <linux/sched/types.h>, first version
  std::uint32_t size;
  std::uint32_t sched_policy;
  std::uint64_t sched_flags;
  std::int32_t sched_nice;
  std::uint32_t sched_priority;
  std::uint64_t sched_runtime;
  std::uint64_t sched_deadline;
  std::uint64_t sched_period;
  std::uint32_t sched_util_min;
  std::uint32_t sched_util_max;
};
constexpr std::uint64_t kResetOnFork = 0x01;

// Keeps the thread's policy and nice value as they are; only an ordinary
// thread gets the short slice.
void AskForShortSlices() {
  SchedAttr attr{};
  if (::syscall(SYS_sched_getattr, 0, &attr, sizeof attr, 0) != 0) return;
  if (attr.sched_policy != SCHED_OTHER) return;
  attr.size = sizeof attr;
  attr.sched_flags &= kResetOnFork;
  attr.sched_runtime = kSliceNs;
  ::syscall(SYS_sched_setattr, 0, &attr, 0);
}

class DeadlineTimer final : public QObject {
 public:
  explicit DeadlineTimer(QObject* parent)
      : QObject(parent), fd_(::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)) {
    if (fd_ < 0) return;
    auto* notifier = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    // Whoever's event loop sees it fire, the expiry is read off at once, so
    // a deadline long gone never wakes a later wait.
    connect(notifier, &QSocketNotifier::activated, this, [this] { Drain(); });
  }
  ~DeadlineTimer() override {
    if (fd_ >= 0) ::close(fd_);
  }
  DeadlineTimer(const DeadlineTimer&) = delete;
  DeadlineTimer& operator=(const DeadlineTimer&) = delete;

  bool usable() const { return fd_ >= 0; }

  // Arming again replaces the previous deadline and clears an expiry not
  // yet read; a deadline of max disarms.
  void Arm(Clock::time_point deadline) {
    itimerspec when{};
    if (deadline != Clock::time_point::max()) {
      const auto since = deadline.time_since_epoch();
      const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
      when.it_value.tv_sec = static_cast<std::time_t>(seconds.count());
      when.it_value.tv_nsec = static_cast<long>(
          std::chrono::duration_cast<std::chrono::nanoseconds>(since - seconds).count());
      // Zero in both fields would disarm instead of firing at once.
      if (when.it_value.tv_sec <= 0 && when.it_value.tv_nsec <= 0) when.it_value.tv_nsec = 1;
    }
    ::timerfd_settime(fd_, TFD_TIMER_ABSTIME, &when, nullptr);
  }

 private:
  void Drain() {
    std::uint64_t expiries = 0;
    while (::read(fd_, &expiries, sizeof expiries) < 0 && errno == EINTR) {
    }
  }

  int fd_;
};

// One timer for the application, made on first use and gone with it.
DeadlineTimer* TimerOfApplication() {
  static QPointer<DeadlineTimer> timer;
  if (!timer) {
    ::prctl(PR_SET_TIMERSLACK, kTimerSlackNs, 0, 0, 0);
    AskForShortSlices();
    timer = new DeadlineTimer(QCoreApplication::instance());
  }
  return timer->usable() ? timer.data() : nullptr;
}

}  // namespace

void WaitEvents(std::chrono::steady_clock::time_point deadline) {
  if (!internal::HaveApplication()) return;
  DeadlineTimer* timer = TimerOfApplication();
  if (!timer || (deadline != Clock::time_point::max() && Clock::now() >= deadline)) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    internal::FinishEventRound();
    return;
  }
  timer->Arm(deadline);
  // One round of the event loop: it sleeps until something is ready (a
  // window event, a posted event, the timer), handles all that is, and
  // returns. A handler nested in it may wait again on the same timer, so
  // every wait arms it afresh.
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  internal::FinishEventRound();
}

}  // namespace forms

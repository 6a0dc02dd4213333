// SPDX-License-Identifier: MIT
// The frame loop's wait on the real event loop (Qt's offscreen platform):
// asleep until an event or the deadline, never awake early, never spinning.
#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <cstdio>

#include <gtest/gtest.h>

#include "platform/forms/forms.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A wait that never ends would hang the test program; this ends it with a
// failure instead, the first time the event loop runs after the limit.
class Watchdog {
 public:
  Watchdog() {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] { fired_ = true; });
    timer_.start(30'000);
  }
  bool fired() const { return fired_; }

 private:
  QTimer timer_;
  bool fired_ = false;
};

class EventWait : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  // Waits as the frame loop does, until the clock passes the deadline; the
  // number of waits it took.
  int WaitOut(Clock::time_point deadline) {
    int waits = 0;
    do {
      forms::WaitEvents(deadline);
      ++waits;
    } while (Clock::now() < deadline && !watchdog_.fired() && waits < 1'000'000);
    return waits;
  }
  Watchdog watchdog_;
};

// A spinning wait would take thousands of rounds; a sleeping one wakes for
// its deadline and, rarely, for something of Qt's own.
TEST_F(EventWait, WithNothingToDoItSleepsToTheDeadline) {
  for (const int ms : {1, 4, 15}) {
    SCOPED_TRACE(ms);
    const Clock::time_point deadline = Clock::now() + milliseconds(ms);
    EXPECT_LE(WaitOut(deadline), 3);
    EXPECT_GE(Clock::now(), deadline);
  }
  EXPECT_FALSE(watchdog_.fired());
}

TEST_F(EventWait, AnEventWakesItAndRunsBeforeTheDeadline) {
  bool ran = false;
  QTimer::singleShot(5, [&] { ran = true; });
  const Clock::time_point deadline = Clock::now() + std::chrono::seconds(20);
  int waits = 0;
  while (!ran && !watchdog_.fired() && waits < 1000) {
    forms::WaitEvents(deadline);
    ++waits;
  }
  EXPECT_TRUE(ran);
  EXPECT_LE(waits, 3);
  EXPECT_LT(Clock::now(), deadline);
}

// A frame that is already late lets what is pending run once and goes on.
TEST_F(EventWait, APassedDeadlineRunsWhatIsPendingWithoutSleeping) {
  bool ran = false;
  QTimer::singleShot(0, [&] { ran = true; });
  QApplication::sendPostedEvents();
  forms::WaitEvents(Clock::now() - milliseconds(5));
  EXPECT_TRUE(ran);
  forms::WaitEvents(Clock::now() - std::chrono::hours(1));  // nothing pending: no sleep
  EXPECT_FALSE(watchdog_.fired());
}

// A paused game's wait: no deadline, the next event ends it.
TEST_F(EventWait, WithoutADeadlineItSleepsUntilAnEvent) {
  bool ran = false;
  QTimer::singleShot(20, [&] { ran = true; });
  int waits = 0;
  while (!ran && !watchdog_.fired() && waits < 1000) {
    forms::WaitEvents(Clock::time_point::max());
    ++waits;
  }
  EXPECT_TRUE(ran);
  EXPECT_FALSE(watchdog_.fired());
  EXPECT_LE(waits, 3);
}

// A handler run by the wait may wait itself, as a New Game does; the outer
// wait still ends at its own deadline once the handler is done.
TEST_F(EventWait, AWaitInsideAWaitLeavesTheOuterDeadlineStanding) {
  Clock::time_point inner_done{};
  QTimer::singleShot(0, [&] {
    const Clock::time_point inner = Clock::now() + milliseconds(2);
    while (Clock::now() < inner) forms::WaitEvents(inner);
    inner_done = Clock::now();
  });
  const Clock::time_point outer = Clock::now() + milliseconds(10);
  EXPECT_LE(WaitOut(outer), 4);
  EXPECT_NE(inner_done, Clock::time_point{});
  EXPECT_GE(Clock::now(), outer);
}

bool KernelHasCustomSlices() {
  utsname name{};
  int major = 0, minor = 0;
  return ::uname(&name) == 0 && std::sscanf(name.release, "%d.%d", &major, &minor) == 2 &&
         (major > 6 || (major == 6 && minor >= 12));
}

// What keeps a wake-up on time when every core is busy: a timer slack of
// microseconds and, where the kernel has them, short scheduler slices, on
// the thread that waits, with its policy and nice value as they were.
TEST_F(EventWait, TheWaitingThreadAsksForPromptWakeUps) {
  const int nice_before = ::getpriority(PRIO_PROCESS, 0);
  const int policy_before = ::sched_getscheduler(0);
  forms::WaitEvents(Clock::now());
  forms::WaitEvents(Clock::now() + milliseconds(1));
  EXPECT_LE(::prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0), 1000);
  EXPECT_EQ(::getpriority(PRIO_PROCESS, 0), nice_before);
  EXPECT_EQ(::sched_getscheduler(0), policy_before);
  if (policy_before != SCHED_OTHER) GTEST_SKIP() << "slices are for ordinary threads only";
  if (!KernelHasCustomSlices()) GTEST_SKIP() << "no custom slices before Linux 6.12";
  struct {
    std::uint32_t size, policy;
    std::uint64_t flags;
    std::int32_t nice;
    std::uint32_t priority;
    std::uint64_t runtime, deadline, period;
    std::uint32_t util_min, util_max;
  } attr{};
  ASSERT_EQ(::syscall(SYS_sched_getattr, 0, &attr, sizeof attr, 0), 0);
  EXPECT_LE(attr.runtime, 200'000u) << "nanoseconds";
}

}  // namespace

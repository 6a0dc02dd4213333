// SPDX-License-Identifier: MIT
// The signals that ask a program to end (kill, a logout, Ctrl+C in a
// terminal) end it the way its own Exit does: through the event loop, where
// the windows' Unload handlers run and tidy up after the game. A write past
// the file-size limit is an error of that write, not the end of the program.
#include <fcntl.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <ctime>

#include "platform/linux/forms/forms_internal.h"

namespace forms::internal {
namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The handler may do next to nothing; it leaves a byte for the event loop.
int g_wake_write = -1;

// The windows take a moment to unload, a save in progress longer, and a
// logout or an impatient script sends the signal again meanwhile, or in a
// storm of thousands: repeats while the game tidies up change nothing. Only
// someone who means it ends the game at once: a third signal, each a
// second or more after the one before, or any signal after a grace period.
constexpr std::int64_t kRepeatGapNs = 1'000'000'000;
constexpr std::int64_t kGraceNs = 5'000'000'000;
constexpr int kSignalsThatEndAtOnce = 3;

// Touched by the handler alone, which the end signals do not interrupt.
int g_counted = 0;
std::int64_t g_first_ns = 0;
std::int64_t g_last_counted_ns = 0;

std::int64_t MonotonicNs() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// As the program would have ended without us; delivered when the handler
// returns, since the signal is blocked while it runs.
void EndAtOnce(int signal_number) {
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

extern "C" void NoteEndSignal(int signal_number) {
  const int saved = errno;
  const std::int64_t now = MonotonicNs();
  if (g_counted == 0) {
    g_counted = 1;
    g_first_ns = g_last_counted_ns = now;
    const auto byte = static_cast<unsigned char>(signal_number);
    [[maybe_unused]] const ssize_t written = ::write(g_wake_write, &byte, 1);
  } else if (now - g_first_ns >= kGraceNs) {
    EndAtOnce(signal_number);
  } else if (now - g_last_counted_ns >= kRepeatGapNs) {
    g_last_counted_ns = now;
    if (++g_counted >= kSignalsThatEndAtOnce) EndAtOnce(signal_number);
  }
  errno = saved;
}

void Drain(int fd) {
  unsigned char bytes[16];
  while (::read(fd, bytes, sizeof bytes) > 0) {
  }
}

}  // namespace

void IgnoreFileSizeSignal() { ::signal(SIGXFSZ, SIG_IGN); }

void CatchEndSignals() {
  static int wake_read = -1;
  static QPointer<QSocketNotifier> notifier;  // goes with the application it serves
  QCoreApplication* application = QCoreApplication::instance();
  if (!application || notifier) return;
  if (wake_read < 0) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    wake_read = fds[0];
    g_wake_write = fds[1];
  }
  g_counted = 0;  // a new application: no signal has come for it yet
  notifier = new QSocketNotifier(wake_read, QSocketNotifier::Read, application);
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
    Drain(wake_read);
    UnloadEveryWindow();
  });
  struct sigaction action {};
  action.sa_handler = NoteEndSignal;
  sigemptyset(&action.sa_mask);
  for (const int signal_number : kEndSignals) sigaddset(&action.sa_mask, signal_number);
  action.sa_flags = SA_RESTART;
  for (const int signal_number : kEndSignals) {
    // Started under nohup, or in the background of a script: a signal the
    // program was told to ignore stays ignored.
    struct sigaction before {};
    if (::sigaction(signal_number, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    ::sigaction(signal_number, &action, nullptr);
  }
}

}  // namespace forms::internal

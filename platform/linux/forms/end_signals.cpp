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

#include "platform/linux/forms/forms_internal.h"

namespace forms::internal {
namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The handler may do next to nothing; it leaves a byte for the event loop.
int g_wake_write = -1;

extern "C" void NoteEndSignal(int signal_number) {
  const int saved = errno;
  const auto byte = static_cast<unsigned char>(signal_number);
  [[maybe_unused]] const ssize_t written = ::write(g_wake_write, &byte, 1);
  // Should the event loop never come round to it, the same signal again
  // ends the program at once, as it would have without us.
  ::signal(signal_number, SIG_DFL);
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
  notifier = new QSocketNotifier(wake_read, QSocketNotifier::Read, application);
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
    Drain(wake_read);
    UnloadEveryWindow();
  });
  struct sigaction action {};
  action.sa_handler = NoteEndSignal;
  sigemptyset(&action.sa_mask);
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

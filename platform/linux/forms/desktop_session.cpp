// SPDX-License-Identifier: MIT
#include "platform/linux/forms/desktop_session.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QApplication>
#include <QIcon>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/forms/forms.h"
#include "platform/linux/forms/window_icon.h"

#ifndef KAVREL_DESKTOP_ID
// Prepares the process for Qt's start and settles it into the desktop afterwards.
// PrepareDesktopSession fills in a missing runtime folder and installs a message handler;
// JoinDesktop takes the handler out again, replays what it held and sets the desktop name and
// icon. Between the two calls, one process-wide StartWatch carries the state, and a fatal message
// ends the program with exit status 2.
#define KAVREL_DESKTOP_ID "org.example.kavrel"
#endif

namespace forms::internal {
namespace {

// Owns copies of the text and category, because the context Qt passes to a handler holds bare
// pointers that need not outlive the call.
struct HeldMessage {
  QtMsgType type;
  std::string category;
  QString text;
};

// Only the starter thread appends to held, so the list needs no lock.
struct StartWatch {
  std::string title;
  std::string program;
  QtMessageHandler previous = nullptr;
  std::vector<HeldMessage> held;
  bool active = false;
  std::thread::id starter;
};

// The object is never deleted, so a message that arrives while the program's statics are being
// destroyed still finds it.
StartWatch& Watch() {
  static auto* watch = new StartWatch;
  return *watch;
}

// Unset and set-but-empty variables look the same to the callers.
std::string EnvOr(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string DisplayInUse() {
  const std::string platform = EnvOr("QT_QPA_PLATFORM");
  const std::string wayland = EnvOr("WAYLAND_DISPLAY");
  const std::string x_display = EnvOr("DISPLAY");
  // rfind at position 0 is a "starts with" test. With both displays set, the Wayland one is named
  // unless the platform begins with "xcb".
  if (!wayland.empty() && platform.rfind("xcb", 0) != 0) return wayland;
  if (!x_display.empty()) return x_display;
  return platform.empty() ? "this desktop" : platform;
}

[[noreturn]] void SayNoPlatformPlugin() {
  const StartWatch& watch = Watch();
  const std::string line = NoPlatformPluginLine(watch.title, DisplayInUse(), watch.program.c_str());
  std::fprintf(stderr, "%s\n", line.c_str());
  // _Exit runs no exit handlers or static destructors and need not flush streams, so the line is
  // pushed out first.
  std::fflush(stderr);
  std::_Exit(2);
}

// While the application starts, Qt's messages wait: if no platform plugin
// starts, Qt ends in a fatal message after several lines of explanation, and
// the player gets our one line instead; otherwise they go out afterwards.
// What other threads say goes out at once: a plugin's own thread that loses
// its display ends the program there and then, and its last word counts.
void HoldWhileStarting(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  StartWatch& watch = Watch();
  if (type == QtFatalMsg) SayNoPlatformPlugin();
  if (std::this_thread::get_id() != watch.starter) {
    if (watch.previous) watch.previous(type, context, text);
    return;
  }
  watch.held.push_back({type, context.category ? context.category : "", text});
}

bool IsPrivateFolderOfMine(const std::string& path) {
  // lstat does not follow links, so a symbolic link to a folder fails the test. The mode must be
  // exactly 0700; 0755 is refused.
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
         (info.st_mode & 0777) == 0700;
}

}  // namespace

std::string TemporaryFolder() {
  std::string temp = EnvOr("TMPDIR");
  while (temp.size() > 1 && temp.back() == '/') temp.pop_back();
  struct stat info {};
  // Relative paths are refused. Here stat follows links, so TMPDIR may be a link to a folder;
  // making an entry in it takes both write and search permission.
  const bool usable = !temp.empty() && temp[0] == '/' && ::stat(temp.c_str(), &info) == 0 &&
                      S_ISDIR(info.st_mode) && ::access(temp.c_str(), W_OK | X_OK) == 0;
  return usable ? temp : "/tmp";
}

std::string FallbackRuntimeFolder() {
  const uid_t uid = ::geteuid();
  const std::string session = "/run/user/" + std::to_string(uid);
  if (IsPrivateFolderOfMine(session)) return session;
  const passwd* user = ::getpwuid(uid);
  // A user without a passwd entry is named by number, so uid 1000 gives "runtime-1000".
  const std::string name = user && user->pw_name ? user->pw_name : std::to_string(uid);
  const std::string temp = TemporaryFolder();
  // The folder Qt itself falls back to, so programs of one user share it.
  const std::string folder = (temp == "/" ? "" : temp) + "/runtime-" + name;
  ::mkdir(folder.c_str(), 0700);
  struct stat info {};
  // mkdir's result is not looked at, since the folder may already exist. One of the user's own
  // with another mode is set to 0700; anything else is left untouched.
  if (::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == uid &&
      (info.st_mode & 0777) != 0700) {
    ::chmod(folder.c_str(), 0700);
  }
  // Checked afresh, because mkdir or chmod may have failed.
  return IsPrivateFolderOfMine(folder) ? folder : std::string();
}

std::string NoPlatformPluginLine(std::string_view app_title, const std::string& display,
                                 const char* program) {
  const std::string name = program && *program ? program : "kavrel";
  return std::string(app_title) + ": no window can be opened on " + display +
         ": Qt has no platform plugin that starts there (on Wayland it needs qt6-wayland);" +
         " try it without one: xvfb-run -a " + name;
}

void PrepareDesktopSession(std::string_view app_title, const char* program) {
  if (EnvOr("XDG_RUNTIME_DIR").empty()) {
    const std::string folder = FallbackRuntimeFolder();
    // The overwrite flag matters: the variable may exist but be empty, and would otherwise stay
    // so.
    if (!folder.empty()) ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  }
  StartWatch& watch = Watch();
  watch.title = std::string(app_title);
  watch.program = program && *program ? program : "kavrel";
  watch.held.clear();
  watch.previous = qInstallMessageHandler(&HoldWhileStarting);
  watch.starter = std::this_thread::get_id();
  watch.active = true;
}

void JoinDesktop() {
  StartWatch& watch = Watch();
  // Without a PrepareDesktopSession before it, or on a second call, only the name and icon are
  // set.
  if (watch.active) {
    // Must come before the replay: qt_message_output calls the installed handler, which would
    // otherwise add to the list being walked.
    qInstallMessageHandler(watch.previous);
    watch.active = false;
    for (const HeldMessage& message : watch.held) {
      // Undoes the null-to-empty change made when the message was held.
      const char* category = message.category.empty() ? nullptr : message.category.c_str();
      const QMessageLogContext context(nullptr, 0, nullptr, category);
      qt_message_output(message.type, context, message.text);
    }
    watch.held.clear();
  }
  QGuiApplication::setDesktopFileName(QStringLiteral(KAVREL_DESKTOP_ID));
  try {
    GiveApplicationIcon("icon.bmp");
  } catch (const RuntimeError&) {
    // A build without its pictures: the windows have the desktop's own icon.
  }
}

}  // namespace forms::internal

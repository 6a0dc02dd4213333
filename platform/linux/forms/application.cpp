// SPDX-License-Identifier: MIT
// The program's run: the application, the event pump, the key state fed
// from every window, message boxes and the end.
#include <malloc.h>
#include <unistd.h>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/forms/forms_backend.h"
#include "platform/linux/forms/bring_forward.h"
#include "platform/linux/forms/desktop_session.h"
#include "platform/linux/forms/display_check.h"
#include "platform/linux/forms/folder_lock.h"
#include "platform/linux/forms/form_widgets.h"
#include "platform/linux/forms/forms_internal.h"
#include "platform/linux/forms/gamepad_pump.h"
#include "platform/linux/forms/key_codes.h"
#include "platform/linux/forms/keyboard_snapshot.h"
#include "platform/linux/forms/look.h"
#include "platform/linux/winapi/key_state.h"

namespace forms {
namespace {

// Sees the key events of all of the program's windows once each, where they
// reach the window, and lets them go on to the focused widget.
class KeyWatcher final : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !watched->isWindowType()) {
      return false;
    }
    auto& key = static_cast<QKeyEvent&>(*event);
    if (!key.isAutoRepeat()) {
      if (const int virtual_key = keys::VirtualKeyOf(key.key())) {
        if (type == QEvent::KeyPress) {
          win::NoteKeyDown(virtual_key);
        } else {
          win::NoteKeyUp(virtual_key);
        }
      }
    }
    if (type == QEvent::KeyPress) {
      if (Form* form = internal::FormOf(watched)) return internal::PreviewKey(*form, key);
    }
    return false;
  }
};

}  // namespace

namespace internal {

bool HaveApplication() { return qobject_cast<QApplication*>(QCoreApplication::instance()); }

void WatchKeys() {
  KeyWatcher* watcher = WatchApplication<KeyWatcher>();
  if (!watcher) return;
  // Keys held when the program loses the keyboard would stay down for ever.
  QObject::connect(qApp, &QGuiApplication::applicationStateChanged, watcher,
                   [](Qt::ApplicationState state) {
                     if (state != Qt::ApplicationActive) win::ReleaseAllKeys();
                   });
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, watcher, [](QWindow* window) {
    if (!window) win::ReleaseAllKeys();
    if (window) TakeKeyboardState();
  });
}

}  // namespace internal

int Run(int argc, char** argv, std::string_view app_title, const std::function<void()>& start) {
  // Pictures and files of a hundred kilobytes and more get pages of their
  // own, given back when they are freed. glibc would otherwise raise that
  // bound to the largest block freed so far, and after the first picture
  // every converted sheet and file read would stay in the heap as free
  // space for as long as the program runs.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  internal::SetAppTitle(app_title);
  internal::IgnoreFileSizeSignal();
  const std::string why = display::WhyNoDisplay();
  if (!why.empty()) {
    const char* program = argc > 0 && argv && argv[0] ? argv[0] : "kavrel";
    std::fprintf(stderr,
                 "%s: %s; start it in a desktop session, or try it without one: xvfb-run -a %s\n",
                 std::string(app_title).c_str(), why.c_str(), program);
    return 2;
  }
  // The play area is enlarged by whole pixels only: a screen scaled by 1.25
  // or 1.5 would otherwise smear every pixel of the game over its neighbours.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  internal::PrepareDesktopSession(app_title, argc > 0 && argv ? argv[0] : nullptr);
  QApplication application(argc, argv);
  QApplication::setApplicationName(look::FromUtf8(app_title));
  internal::JoinDesktop();
  // A window is gone when it is unloaded, not when Qt closes it.
  QApplication::setQuitOnLastWindowClosed(false);
  internal::WatchKeys();
  internal::CatchEndSignals();
  if (const internal::FolderHolder holder = internal::HoldGameFolder(app_title); !holder.mine) {
    // The copy already running there is the player's game.
    if (!internal::BringProgramForward(holder.other)) {
      internal::Dispatch(nullptr, [app_title] {
        MsgBox(std::string(app_title) + " is already running.", app_title);
      });
    }
    return 0;
  }
  internal::StartGamepadPumpAfterFirstWindow();
  internal::Dispatch(nullptr, start);
  // A start that showed no window leaves nothing to wait for.
  internal::QuitIfNoWindowLeft();
  const int status = QApplication::exec();
  internal::DestroyAllForms();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return status;
}

void DoEvents() {
  if (!internal::HaveApplication()) return;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  internal::FinishEventRound();
}

void MsgBox(std::string_view prompt, std::string_view caption) {
  const std::string title = caption.empty() ? AppTitle() : std::string(caption);
  if (!internal::HaveApplication()) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), std::string(prompt).c_str());
    return;
  }
  internal::RunMessageBox(title, std::string(prompt));
}

}  // namespace forms

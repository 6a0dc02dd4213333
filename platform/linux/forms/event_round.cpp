// SPDX-License-Identifier: MIT
// The end of an event round of DoEvents and of the frame's wait, finished as
// the Windows message loop finishes one. There a window that goes away while
// it is active hands the activation on at once, inside the call that hid
// it, and whatever is to be repainted is painted before the round gives
// control back. Under X the window manager gives the focus back a moment
// later, and Qt paints at its next turn: a frame that went on meanwhile had
// its drawing painted over afterwards. Escape in the About box during a game
// closes the box and ends the game, and the final screen was wiped out by
// the main window's activation and by the uncovered part of the window.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <thread>

#include "platform/linux/forms/form_widgets.h"
#include "platform/linux/forms/forms_internal.h"

namespace forms::internal {
namespace {

using Clock = std::chrono::steady_clock;

// The window manager names the next active window within a millisecond or
// two; a busy one is given a moment, never more.
constexpr auto kHandOverLimit = std::chrono::milliseconds(100);

bool g_active_window_went = false;

// Qt takes the activation off a window before telling that it hides, so
// the watcher keeps which of the program's windows was activated last.
class HideWatcher final : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Every event of the program passes here, a frame's paints among them.
    const QEvent::Type type = event->type();
    if (type != QEvent::WindowActivate && type != QEvent::Hide) return false;
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (!widget->isWindow() || !FormOf(watched)) return false;
    if (type == QEvent::WindowActivate) last_active_ = widget;
    if (type == QEvent::Hide && widget == last_active_) {
      last_active_ = nullptr;
      g_active_window_went = true;
    }
    return false;
  }

 private:
  QPointer<QWidget> last_active_;
};

bool AnyWindowShown() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isVisible() && FormOf(widget)) return true;
  }
  return false;
}

bool ActiveWindowShown() {
  const QWidget* active = QApplication::activeWindow();
  return active && active->isVisible();
}

// Window system events only: the activation, the exposures. A key or a
// click the user gave meanwhile waits for the next round, as on Windows.
void AwaitHandOver() {
  const Clock::time_point limit = Clock::now() + kHandOverLimit;
  while (!ActiveWindowShown() && AnyWindowShown() && Clock::now() < limit) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!ActiveWindowShown()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace

void WatchHandOvers() { WatchApplication<HideWatcher>(); }

void FinishEventRound() {
  if (!HaveApplication()) return;
  if (g_active_window_went) {
    g_active_window_went = false;
    AwaitHandOver();
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

}  // namespace forms::internal

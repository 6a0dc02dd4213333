// SPDX-License-Identifier: MIT
// P and Pause, seen where a key reaches one of the program's windows, before
// any control or shortcut of it. A gamepad's Start button arrives here as a
// press of Pause sent to the focused window.
#include <QCoreApplication>
#include <QKeyEvent>

#include "platform/linux/forms/form_widgets.h"
#include "platform/linux/forms/forms_internal.h"

namespace forms {
namespace {

std::function<bool(Form&, PauseKey)>& Handler() {
  static auto* handler = new std::function<bool(Form&, PauseKey)>;
  return *handler;
}

std::optional<PauseKey> PauseKeyOf(const QKeyEvent& key) {
  if (key.isAutoRepeat()) return std::nullopt;
  // Ctrl+Pause is Break, and Alt+P a menu's access key.
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
    return std::nullopt;
  }
  switch (key.key()) {
    case Qt::Key_P:
      return PauseKey::kP;
    case Qt::Key_Pause:
      return PauseKey::kPause;
    default:
      return std::nullopt;
  }
}

class PauseKeyWatcher final : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The window sees every key first; its widgets get the same event after.
    if (event->type() != QEvent::KeyPress || !watched->isWindowType() || !Handler()) return false;
    const std::optional<PauseKey> key = PauseKeyOf(static_cast<QKeyEvent&>(*event));
    if (!key) return false;
    // Menus and message boxes are no windows of the program's own: P there
    // picks a menu item or does nothing.
    Form* form = internal::FormOf(watched);
    if (!form) return false;
    bool used = false;
    const auto handler = Handler();  // the handler may replace itself
    internal::Dispatch(form, [&] { used = handler(*form, *key); });
    return used;
  }
};

void Watch() { internal::WatchApplication<PauseKeyWatcher>(); }

}  // namespace

void OnPauseKey(std::function<bool(Form& window, PauseKey key)> handler) {
  Handler() = std::move(handler);
  if (Handler()) Watch();
}

}  // namespace forms

// SPDX-License-Identifier: MIT
// The keys that zoom a window or put it on the whole screen, seen where they
// reach one of the program's windows, before any control or shortcut of it.
#include <QKeyEvent>

#include "platform/linux/forms/form_widgets.h"
#include "platform/linux/forms/forms_internal.h"
#include "platform/linux/forms/key_codes.h"

namespace forms {
namespace {

std::optional<ViewKey> ViewKeyOfEvent(const QKeyEvent& key) {
  const Qt::KeyboardModifiers held = key.modifiers();
  return internal::ViewKeyOf({keys::ViewCapOf(key.key()), (held & Qt::ControlModifier) != 0,
                              (held & Qt::AltModifier) != 0, (held & Qt::MetaModifier) != 0,
                              key.isAutoRepeat()});
}

class ViewKeyWatcher final : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The window sees every key first; its widgets get the same event after.
    if (event->type() != QEvent::KeyPress || !watched->isWindowType()) return false;
    Form* form = internal::FormOf(watched);
    if (!form || !form->impl().on_view_key) return false;
    const std::optional<ViewKey> key = ViewKeyOfEvent(static_cast<QKeyEvent&>(*event));
    if (!key) return false;
    const auto handler = form->impl().on_view_key;  // the handler may replace itself
    internal::Dispatch(form, [&] { handler(*key); });
    return true;
  }
};

}  // namespace

namespace internal {

void WatchViewKeys() { WatchApplication<ViewKeyWatcher>(); }

}  // namespace internal
}  // namespace forms

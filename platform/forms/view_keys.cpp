// SPDX-License-Identifier: MIT
#include "platform/forms/forms_core.h"

namespace forms::internal {

// Turns a key press into a view command, sorting by modifier first: Alt, then no Ctrl, then Ctrl
// alone.
std::optional<ViewKey> ViewKeyOf(const ViewPress& press) {
  // A key held down counts once, since its repeats give nothing.
  if (press.repeat || press.logo) return std::nullopt;
  // Every Alt press ends here, so Alt+F11 and Ctrl+Alt+Enter give nothing.
  if (press.alt) {
    return press.cap == ViewCap::kEnter && !press.ctrl ? std::optional(ViewKey::kFullScreen)
                                                       : std::nullopt;
  }
  if (!press.ctrl) {
    return press.cap == ViewCap::kF11 ? std::optional(ViewKey::kFullScreen) : std::nullopt;
  }
  // Only Ctrl without Alt gets here; Ctrl+F11 falls to the default.
  switch (press.cap) {
    case ViewCap::kPlus:
      return ViewKey::kZoomIn;
    case ViewCap::kMinus:
      return ViewKey::kZoomOut;
    case ViewCap::kZero:
      return ViewKey::kZoomReset;
    default:
      return std::nullopt;
  }
}

}  // namespace forms::internal

// SPDX-License-Identifier: MIT
// Which whole-number zoom a main window takes: the backend measures the
// window on its screen and applies the zoom, the rule is the same for both.
#include <algorithm>

#include "platform/forms/forms.h"
#include "platform/forms/forms_backend.h"

namespace forms {
namespace {

// Far beyond any screen; it only keeps a window system that claims room
// without end from keeping the loop going.
constexpr int kMostZoom = 64;

}  // namespace

int LargestZoom(Form& form) {
  if (!internal::CanZoom(form)) return 1;
  int zoom = 1;
  while (zoom < kMostZoom && internal::FitsScreenAt(form, zoom + 1)) ++zoom;
  return zoom;
}

void SetZoom(Form& form, int zoom) {
  // The whole screen has its own scale; the window's comes back with it.
  if (!internal::CanZoom(form) || FullScreen(form)) return;
  const int wanted = std::clamp(zoom, 1, LargestZoom(form));
  if (wanted != Zoom(form)) internal::ApplyZoom(form, wanted);
}

}  // namespace forms

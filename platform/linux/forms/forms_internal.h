// SPDX-License-Identifier: MIT
// What the parts of the runtime share behind forms.h.
#pragma once

#include <functional>
#include <string>

#include "platform/forms/forms.h"
#include "platform/forms/forms_core.h"

namespace forms::internal {

// Whether a QApplication runs, so that windows and message boxes may be made.
bool HaveApplication();

// Feeds the key state from the key events of every window, once per
// application; the windows call it when they are made.
void WatchKeys();

// Shows a window's Picture again wherever the window is uncovered, once per
// application; the windows call it when they are made.
void WatchExposures();

// Hands the view keys to the windows that asked for them, once per
// application.
void WatchViewKeys();

// A blit to a window is presented by a repaint of the client area instead
// of straight into the backing store: how it was done before, kept for the
// benchmark that compares the two.
void SetPresentByRepaint(bool by_repaint);

// SIGTERM, SIGINT and SIGHUP unload every window from the event loop, as
// Exit would; once the application runs.
void CatchEndSignals();
// SIGXFSZ is ignored: a write past the file-size limit fails with EFBIG.
void IgnoreFileSizeSignal();

}  // namespace forms::internal

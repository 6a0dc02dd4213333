// SPDX-License-Identifier: MIT
// What the parts of the runtime share behind forms.h.
#pragma once

#include <functional>
#include <string>

#include "platform/forms/forms.h"
#include "platform/forms/forms_core.h"

namespace forms::internal {

// A modal message box with the text and an OK button, owned by the active
// window and centred on the screen like the program's windows; returns when
// it is dismissed.
void RunMessageBox(const std::string& title, const std::string& text);

// Whether a QApplication runs, so that windows and message boxes may be made.
bool HaveApplication();

// Feeds the key state from the key events of every window, once per
// application; the windows call it when they are made.
void WatchKeys();

// Shows a window's Picture again wherever the window is uncovered, once per
// application; the windows call it when they are made.
void WatchExposures();

// The last step of every event round (DoEvents, the frame's wait), so that
// the round ends as on Windows: when the active window went during the
// round, the window manager's choice of the next one is awaited and its
// Activate runs; then what the round's handlers asked to repaint (a new
// Picture, an uncovered part of a window) is painted. The frame that goes
// on afterwards draws over it instead of being painted over later.
void FinishEventRound();

// Notes a window of the program going while it is active, for the end of
// the event round; once per application, when the windows are made.
void WatchHandOvers();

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

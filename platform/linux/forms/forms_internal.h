// SPDX-License-Identifier: MIT
// What the parts of the runtime share behind forms.h.
#pragma once

#include <functional>
#include <string>

#include "platform/forms/forms.h"

namespace forms::internal {

// Runs one event handler of the program. A runtime error that nothing
// trapped is shown in a message box captioned with the application's title
// and ends the program; no exception ever reaches Qt. While the handler
// runs, its window is kept alive even if it is unloaded meanwhile.
void Dispatch(Form* form, const std::function<void()>& handler);

// Reports an error the program did not trap and ends it with status 1.
[[noreturn]] void ReportAndEnd(const std::string& report);

// A modal message box with the text and an OK button, owned by the active
// window and centred on the screen like the program's windows; returns when
// it is dismissed.
void RunMessageBox(const std::string& title, const std::string& text);

// The text of the report for a runtime error.
std::string ErrorReport(int number, const std::string& message);

// Whether a QApplication runs, so that windows and message boxes may be made.
bool HaveApplication();

// Feeds the key state from the key events of every window, once per
// application; the windows call it when they are made.
void WatchKeys();

// Shows a window's Picture again wherever the window is uncovered, once per
// application; the windows call it when they are made.
void WatchExposures();

// Remembers the title given to Run; AppTitle answers it.
void SetAppTitle(std::string_view title);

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

// A blit to a window is presented by a repaint of the client area instead
// of straight into the backing store: how it was done before, kept for the
// benchmark that compares the two.
void SetPresentByRepaint(bool by_repaint);

// SIGTERM, SIGINT and SIGHUP unload every window from the event loop, as
// Exit would; once the application runs.
void CatchEndSignals();
// SIGXFSZ is ignored: a write past the file-size limit fails with EFBIG.
void IgnoreFileSizeSignal();
// Unloads every loaded window, raising each one's Unload event.
void UnloadEveryWindow();

// Windows that were unloaded wait here until no handler of theirs runs.
void Bury(std::unique_ptr<Form> form);
void DestroyAllForms();  // at the end of Run

}  // namespace forms::internal

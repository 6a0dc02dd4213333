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

// Hands the view keys to the windows that asked for them, once per
// application.
void WatchViewKeys();

// Remembers the title given to Run; AppTitle answers it.
void SetAppTitle(std::string_view title);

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

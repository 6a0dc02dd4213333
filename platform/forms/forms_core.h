// SPDX-License-Identifier: MIT
// What the forms core gives both backends: the one way into the program's
// event handlers and the report of an error nothing trapped, the windows'
// slots and their deferred destruction, the active window and the title.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/forms/forms.h"

namespace forms::internal {

// ---------------------------------------------------------------- dispatching

// Runs one event handler of the program. A runtime error that nothing
// trapped is written on one line to the standard error stream, shown in the
// error box, and ends the program with status 1; no exception ever reaches
// the window system. While the handler runs, its window is kept alive even if it
// is unloaded meanwhile. Once the program is ending no handler runs.
void Dispatch(Form* form, const std::function<void()>& handler);

// The report of the exception being handled now, as the error box shows it:
// a RuntimeError with its own number, anything else as an internal error.
std::string ReportOfCurrentException();

// The text of the report for a runtime error.
std::string ErrorReport(int number, const std::string& message);

// The report on one line, for the standard error stream.
std::string OneLineReport(const std::string& report);

// Whether the program is ending: no event is raised any more.
bool Ending();

// The program is ending while one of these lives: the windows going now
// raise no events (another one's Activate, say).
class EndingScope {
 public:
  EndingScope();
  ~EndingScope();
  EndingScope(const EndingScope&) = delete;
  EndingScope& operator=(const EndingScope&) = delete;

 private:
  bool was_ending_;
};

// ---------------------------------------------------------------- lifetime

// What the core keeps of each window, held in the backend's Form::Impl.
struct FormLife {
  int busy = 0;  // handlers of this window running now
  bool unloading = false;
};

// An unloaded window waits here until no handler of it runs.
void Bury(std::unique_ptr<Form> form);
// Destroys the buried windows whose handlers have all returned; the backend
// calls it when a sweep it was asked for is due.
void Sweep();
// Unloads every loaded window, raising each one's Unload event.
void UnloadEveryWindow();
// At the end of Run: every window goes, loaded or buried, raising nothing.
void DestroyAllForms();

// ---------------------------------------------------------------- the active window

// The program's active window changed to this one: its Activate is raised,
// unless it was already the active one (coming back from another program is
// no activation).
void NoteActivated(Form& form);
// The window is going (or, for nullptr, all are): it is no longer the
// program's active window.
void ForgetActive(Form* form);

// ---------------------------------------------------------------- the title

// Remembers the title given to Run; AppTitle answers it.
void SetAppTitle(std::string_view title);

// ---------------------------------------------------------------- view keys

// The keys that zoom and toggle fullscreen, as each backend names them from
// its own key codes.
enum class ViewCap { kOther, kPlus, kMinus, kZero, kF11, kEnter };

struct ViewPress {
  ViewCap cap = ViewCap::kOther;
  bool ctrl = false;
  bool alt = false;
  bool logo = false;    // Meta, the Windows key
  bool repeat = false;  // auto-repeat: the key was down already
};

// The view key a press makes: Ctrl with Plus, Minus or 0, and F11 or
// Alt+Enter. Nothing with another modifier, or for an auto-repeat, so that
// Alt+Plus or Ctrl+Alt+Enter stay with the game and the menus.
std::optional<ViewKey> ViewKeyOf(const ViewPress& press);

}  // namespace forms::internal

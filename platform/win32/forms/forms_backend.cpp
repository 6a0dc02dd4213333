// SPDX-License-Identifier: MIT
// What the Win32 backend gives the forms core: the runtime's own messages
// to the hidden application window do the waiting.
#include "platform/forms/forms_backend.h"

#include "platform/win32/forms/form_windows.h"

namespace forms::internal {

FormLife& LifeOf(Form& form) { return form.impl().life; }

void ShowErrorBox(const std::string& report) { MsgBox(report, AppTitle()); }

void ScheduleSweep(std::chrono::milliseconds after) {
  if (after.count() <= 0) {
    ::PostMessageW(ApplicationWindow(), kSweepMessage, 0, 0);
  } else {
    ::SetTimer(ApplicationWindow(), kSweepTimer, static_cast<UINT>(after.count()), nullptr);
  }
}

void HideForUnload(Form& form) { HideWindow(form.impl()); }

void QuitIfNoWindowLeft() { ::PostMessageW(ApplicationWindow(), kCheckWindowsMessage, 0, 0); }

}  // namespace forms::internal

// SPDX-License-Identifier: MIT
// What each forms backend gives the core: the few things that need the
// window system. Defined once in platform/linux/forms and once in
// platform/win32/forms.
#pragma once

#include <chrono>
#include <string>

#include "platform/forms/forms.h"
#include "platform/forms/forms_core.h"

namespace forms::internal {

// The core's part of a window.
FormLife& LifeOf(Form& form);

// Shows the report of an error nothing trapped, captioned with the
// application's title; returns when the user has dismissed it.
void ShowErrorBox(const std::string& report);

// Calls Sweep once from the event loop, no sooner than after the delay.
void ScheduleSweep(std::chrono::milliseconds after);

// Hides a window that is being unloaded; when it was the active one, another
// window of the program may become active.
void HideForUnload(Form& form);

// Asks, once the handler running now has returned, whether any window is
// left, and ends the event loop of Run if none is.
void QuitIfNoWindowLeft();

// A main window's zoom (the core's window_zoom.cpp decides, these measure
// and act): whether the window can zoom, a window of fixed size that is
// shown; whether it fits, frame and menu bar included, into its screen's free
// area at a zoom; and giving it that zoom, centred again with its frame.
bool CanZoom(Form& form);
bool FitsScreenAt(Form& form, int zoom);
void ApplyZoom(Form& form, int zoom);

// The window-system part of each control.
Control::ImplPtr MakeLabel(Form& owner, const LabelProps& props);
Control::ImplPtr MakeButton(Form& owner, const CommandButtonProps& props);
Control::ImplPtr MakeTextBox(Form& owner, const TextBoxProps& props);
Control::ImplPtr MakePictureBox(Form& owner, const PictureBoxProps& props);
Control::ImplPtr MakeLine(Form& owner, const LineProps& props);

}  // namespace forms::internal

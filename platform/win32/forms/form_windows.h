// SPDX-License-Identifier: MIT
// The Win32 windows behind a Form and its controls, and what the parts of the
// Windows forms runtime share.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/form_events.h"
#include "platform/forms/forms_core.h"
#include "platform/win32/forms/native.h"

namespace forms {

struct Picture::Impl {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // top row first, 0x00RRGGBB, no padding
};

// Labels and lines have no window of their own: the form paints them in the
// order they were added, so a later one lies over an earlier one, and the
// windowed controls lie over them all. Buttons, text boxes and picture boxes
// are child windows.
struct Control::Impl {
  enum class Kind { kLabel, kButton, kTextBox, kPictureBox, kLine };

  Kind kind = Kind::kLabel;
  Form* form = nullptr;
  HWND hwnd = nullptr;
  Bounds bounds;  // logical pixels of the client area
  bool visible = true;
  std::function<void()> on_click;

  std::wstring text;  // a label's caption without its access marks
  Font font;
  std::optional<Color> fore_color;
  std::optional<Color> back_color;
  HBRUSH back_brush = nullptr;  // a text box's background
  WNDPROC edit_proc = nullptr;  // a disabled text box's own window procedure

  LineProps line;

  Picture picture;  // a picture box's
  bool border = false;

  ~Impl();
  void Fire();
};

struct Form::Impl {
  FormProps props;
  HWND hwnd = nullptr;
  HDC dc = nullptr;  // the window's own device context, for its whole life
  HACCEL accelerators = nullptr;
  HICON icon = nullptr;        // the title bar's and task bar's icon
  HICON small_icon = nullptr;  // a smaller one for the title bar, or none
  int scale = 1;               // screen pixels per logical pixel: the screen's times the zoom
  int screen_scale = 1;        // what the screen's DPI gives
  int zoom = 1;                // the whole-number zoom chosen, kept through fullscreen
  bool full_screen = false;
  POINT origin{};  // where logical (0, 0) lies in the client area, in screen pixels
  LONG_PTR normal_style = 0, normal_ex_style = 0;
  RECT normal_rect{};  // the window's place and size before fullscreen
  std::function<void(ViewKey)> on_view_key;
  Picture picture;
  internal::FormLife life;
  bool placed = false;

  struct MenuCommand {
    std::function<void(std::int16_t)> handler;
    std::int16_t index = 0;
  };
  std::vector<MenuCommand> commands;  // command kFirstMenuCommand + position
  std::vector<ACCEL> accelerator_keys;
  std::vector<Control::Impl*> painted;  // labels and lines, bottom first
  struct TabStop {
    int index;
    HWND hwnd;
  };
  std::vector<TabStop> tab_stops;
  HWND default_button = nullptr;
  HWND cancel_button = nullptr;
  HWND focus = nullptr;      // the control that had the focus when the window lost it
  bool has_buttons = false;  // Tab, Enter, Escape and access keys as in a dialog
  int next_control_id = 100;
  Control::Impl* pressed = nullptr;  // the label the left button went down on
  bool pressed_client = false;       // ... or the bare client area

  ~Impl();
  void AddTabStop(int index, HWND control);
  HWND FirstTabStop() const;
};

inline constexpr UINT kFirstMenuCommand = 1000;

namespace internal {

// The hidden window that owns the windows without a task-bar button, so that
// the task bar leaves them out, and that receives the runtime's own messages.
HWND ApplicationWindow();
HINSTANCE Instance();

// The Form behind a top-level window of ours, or nullptr.
Form* FormOfWindow(HWND hwnd);

// Every message the program takes from its queue goes through here: the
// window's shortcuts, key preview and dialog keys, then its procedure.
void ProcessMessage(MSG& message);

// A first press of P or Pause (Shift allowed) for one of our windows goes
// to the pause handler before anything else sees it; true when the handler
// used it up.
bool OfferPauseKey(Form& form, const MSG& message);

// The program gained or lost the focus to another program.
void NoteProgramActive(bool active);

// Hides a window; when it was the active one, the window of ours below it
// becomes active.
void HideWindow(Form::Impl& impl);

// Ends the event loop of Run if no window of the program is showing.
void CheckWindowsLeft();

// The mapping of the window's own device context: logical pixels enlarged
// by the scale, from the origin.
void ApplyScale(Form::Impl& impl);
// The window's size and scale for a new screen scale, zoom or fullscreen.
void Rescale(Form& form, int scale);
void FitClient(Form::Impl& impl);
void CenterOnScreen(Form::Impl& impl);
// In fullscreen: the largest whole scale that fits the client area, centred.
void FitPlayToClient(Form& form);
// A first press of a view key for a window that takes them goes to its
// handler; true when it did.
bool OfferViewKey(Form& form, const MSG& message);

// Painting and clicks on the client area of a form.
void PaintClient(Form& form, HDC dc);
Control::Impl* LabelAt(Form& form, int x, int y);

// The runtime's own messages to the application window.
inline constexpr UINT kCheckWindowsMessage = WM_APP + 1;
inline constexpr UINT kSweepMessage = WM_APP + 2;
inline constexpr UINT_PTR kSweepTimer = 1;

}  // namespace internal
}  // namespace forms

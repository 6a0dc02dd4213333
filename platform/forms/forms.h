// SPDX-License-Identifier: MIT
// The forms runtime: windows, controls, menus, events and the runtime
// services the game is written against. The windows of ui/ are described
// with these types only; Qt stays behind this header.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/winapi/winapi.h"

namespace forms {

// ---------------------------------------------------------------- errors

// Error numbers as the game's users know them from the original runtime.
namespace error {
inline constexpr int kInvalidCall = 5;
inline constexpr int kOverflow = 6;
inline constexpr int kInternal = 51;
inline constexpr int kFileNotFound = 53;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kPathFileAccess = 75;
inline constexpr int kResourceNotFound = 326;
inline constexpr int kInvalidPicture = 481;
}  // namespace error

// What a failing service throws. The message names the file or value that
// failed. Nothing but the event dispatcher catches it, except where the game
// traps errors on purpose.
class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(int number, const std::string& message)
      : std::runtime_error(message), number_(number) {}
  int number() const noexcept { return number_; }

 private:
  int number_;
};

// ---------------------------------------------------------------- values

enum class SystemColor { kActiveBorder, kMenuText, kButtonFace, kWindowText, kWindow };

class Color {
 public:
  static constexpr Color Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return Color(red, green, blue);
  }
  static constexpr Color System(SystemColor which) { return Color(which); }

  constexpr bool is_system() const { return is_system_; }
  constexpr SystemColor system() const { return system_; }
  constexpr std::uint8_t red() const { return red_; }
  constexpr std::uint8_t green() const { return green_; }
  constexpr std::uint8_t blue() const { return blue_; }

 private:
  constexpr Color(std::uint8_t r, std::uint8_t g, std::uint8_t b) : red_(r), green_(g), blue_(b) {}
  constexpr explicit Color(SystemColor which) : is_system_(true), system_(which) {}

  bool is_system_ = false;
  SystemColor system_ = SystemColor::kWindowText;
  std::uint8_t red_ = 0, green_ = 0, blue_ = 0;
};

// Font names are the original ones ("MS Sans Serif", "Times New Roman"); the
// runtime maps them to the nearest font the desktop has. Sizes in points,
// at 96 dots per logical inch as on the original desktop.
struct Font {
  std::string name = "MS Sans Serif";
  double points = 8.25;
  bool bold = false;
  bool underline = false;
};

// Place and size of a control in logical pixels of its window's client area.
struct Bounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// A decoded picture. Copies share the pixels; an empty picture shows nothing.
class Picture {
 public:
  Picture();
  ~Picture();
  Picture(const Picture&);
  Picture& operator=(const Picture&);

  bool IsEmpty() const;
  int Width() const;   // pixels
  int Height() const;  // pixels

  struct Impl;
  explicit Picture(std::shared_ptr<const Impl> impl);
  const std::shared_ptr<const Impl>& impl() const { return impl_; }

 private:
  std::shared_ptr<const Impl> impl_;
};

// JPEG, BMP and GIF files. A missing file throws kFileNotFound, one that is
// not a readable picture kInvalidPicture.
Picture LoadPicture(std::string_view path);
// A picture stored with the windows (compiled into the executable), by its
// file name in assets/, for instance "splash.bmp".
Picture LoadResPicture(std::string_view name);
// Writes a 24-bit BMP at the picture's own pixel size, replacing any file of
// that name; a file that cannot be written throws kPathFileAccess.
void SavePicture(const Picture& picture, std::string_view path);

// ---------------------------------------------------------------- controls

class Form;

class Control {
 public:
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  bool Visible() const;
  void SetVisible(bool visible);

  struct Impl;
  Impl& impl() { return *impl_; }

  // The backend's part of a control is deleted where the backend defines
  // it, so that code which never sees its definition may still hand it on.
  struct ImplDeleter {
    ImplDeleter() = default;
    ImplDeleter(std::default_delete<Impl>) {}  // so the backend may return its unique_ptr
    void operator()(Impl* impl) const;
  };
  using ImplPtr = std::unique_ptr<Impl, ImplDeleter>;

 protected:
  explicit Control(ImplPtr impl);

 private:
  ImplPtr impl_;
};

struct LabelProps {
  std::string name;
  Bounds bounds;
  std::string caption;
  Font font;
  std::optional<Color> fore_color;  // none: the default text colour
  std::optional<Color> back_color;  // none: the window's background shows
  std::function<void()> on_click;
};

class Label final : public Control {
 public:
  Label(Form& owner, const LabelProps& props);
  const std::string& Caption() const;

 private:
  std::string caption_;
};

struct CommandButtonProps {
  std::string name;
  Bounds bounds;
  std::string caption;      // "&" marks the access key
  bool is_default = false;  // Enter presses it
  bool is_cancel = false;   // Escape presses it
  int tab_index = 0;
  std::function<void()> on_click;
};

class CommandButton final : public Control {
 public:
  CommandButton(Form& owner, const CommandButtonProps& props);
};

struct TextBoxProps {
  std::string name;
  Bounds bounds;
  std::string text;  // CR LF line ends, as stored
  bool multi_line = false;
  bool locked = false;  // read-only
  bool enabled = true;  // disabled: no focus, selection or input
  std::optional<Color> fore_color;
  std::optional<Color> back_color;
  Font font;
  int tab_index = 0;
};

class TextBox final : public Control {
 public:
  TextBox(Form& owner, const TextBoxProps& props);
  std::string Text() const;
};

struct PictureBoxProps {
  std::string name;
  Bounds bounds;
  bool visible = true;
  bool border = true;      // the 2-pixel sunken border
  bool auto_size = false;  // the box sizes itself to its picture and border
  std::string resource;    // a picture stored with the window, or empty
  int tab_index = 0;
};

class PictureBox final : public Control {
 public:
  PictureBox(Form& owner, const PictureBoxProps& props);
  // The whole picture, whatever the size of the box.
  const Picture& GetPicture() const;
  void SetPicture(const Picture& picture);

 private:
  Picture picture_;
  bool auto_size_ = false;
};

struct LineProps {
  std::string name;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int width = 1;
  Color color = Color::Rgb(0, 0, 0);
};

class Line final : public Control {
 public:
  Line(Form& owner, const LineProps& props);
};

// ---------------------------------------------------------------- menus

enum class Shortcut { kNone, kF2, kCtrlE };

struct MenuItemProps {
  std::string caption;  // "&" marks the access key
  Shortcut shortcut = Shortcut::kNone;
};

// One menu of the menu bar holding one item array; the handler receives the
// item's index from 0. Shortcuts act only while the menu's window is active.
struct MenuProps {
  std::string name;
  std::string caption;
  std::vector<MenuItemProps> items;
  std::function<void(std::int16_t index)> on_click;
};

// ---------------------------------------------------------------- windows

enum class BorderStyle { kNone, kFixedSingle, kSizable, kFixedDialog };

struct FormProps {
  std::string name;
  std::string caption;
  int client_width = 0;  // logical pixels, below the menu bar
  int client_height = 0;
  BorderStyle border = BorderStyle::kSizable;
  bool control_box = true;  // system menu and close button
  bool min_button = false;
  bool max_button = false;
  bool show_in_taskbar = true;
  std::string icon_resource;  // a picture stored with the window, or empty
  std::optional<Color> back_color;
  bool centered = true;
  bool key_preview = false;
  std::string picture_resource;  // the window's Picture from the start, or empty
};

// A top-level window. The windows of ui/ derive from it, add their controls
// and menus in their constructor and override the events they handle. Every
// event handler runs inside the runtime's error dispatcher.
class Form {
 public:
  explicit Form(const FormProps& props);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  bool Visible() const;
  void SetVisible(bool visible);  // true shows it without waiting, false hides it
  void Show();                    // visible and the active window
  bool IsActive() const;

  // Painted at the top left of the client area, in the client's own pixels
  // (enlarged only by the window's zoom) and clipped, at every repaint; an
  // empty picture shows the background colour.
  const Picture& GetPicture() const;
  void SetPicture(const Picture& picture);

  // A device context drawing on the client area's visible pixels: a blit to
  // it is on screen when BitBlt returns. Taken from the window each time.
  win::HDC hDC();

  template <class T, class Props>
  T& Add(const Props& props) {
    auto control = std::make_unique<T>(*this, props);
    T& added = *control;
    controls_.push_back(std::move(control));
    return added;
  }
  void AddMenu(const MenuProps& props);

  struct Impl;
  Impl& impl() { return *impl_; }

 protected:
  virtual void Form_Activate() {}
  virtual void Form_Unload(std::int16_t& cancel) { (void)cancel; }
  virtual void Form_Click() {}
  virtual void Form_KeyPress(std::int16_t& key_ascii) { (void)key_ascii; }

 private:
  friend struct FormEvents;
  std::unique_ptr<Impl> impl_;
  std::vector<std::unique_ptr<Control>> controls_;
};

// Unloads a window: raises its Unload event and, unless cancelled, closes and
// destroys it; a later reference through its FormRef creates it anew.
void Unload(Form& form);

namespace detail {
class FormSlot {
 public:
  FormSlot();
  virtual ~FormSlot();
  FormSlot(const FormSlot&) = delete;
  FormSlot& operator=(const FormSlot&) = delete;

  bool Loaded() const { return form_ != nullptr; }
  Form* get() const { return form_.get(); }
  void Release();  // the window was unloaded; destroyed once no handler of it runs

 protected:
  Form& Ensure();
  virtual std::unique_ptr<Form> Create() = 0;

 private:
  std::unique_ptr<Form> form_;
};
}  // namespace detail

// The one instance of a window, created on first reference:
//   inline forms::FormRef<FrmAbout> frmAbout;  ...  frmAbout->SetVisible(true);
template <class T>
class FormRef final : public detail::FormSlot {
 public:
  T& operator*() { return static_cast<T&>(Ensure()); }
  T* operator->() { return &**this; }

 private:
  std::unique_ptr<Form> Create() override { return std::make_unique<T>(); }
};

// ---------------------------------------------------------------- services

// Runs the program: builds the application, calls start (which shows the
// first window) inside the dispatcher and returns when the last window is
// gone. With no display it prints one line and returns non-zero.
int Run(int argc, char** argv, std::string_view app_title, const std::function<void()>& start);

std::string AppTitle();

// Handles every pending window event, each handler nested inside the
// caller, then returns; returns at once when nothing is pending.
void DoEvents();

// Ends the program at once: nothing interrupted resumes, no event is raised.
[[noreturn]] void End();

// A message box with an OK button only and no icon; an empty caption shows
// the application's title. Returns when it is dismissed.
void MsgBox(std::string_view prompt, std::string_view caption = {});

// The executable's folder, without a trailing separator.
std::string AppPath();

// A path that may use "\" or "/" and any letter case: the existing file it
// names (matched case-insensitively, folder by folder, when the exact name is
// missing), or the path with "/" separators when nothing matches.
std::string ResolvePath(std::string_view path);

// Deletes a file; a missing file throws kFileNotFound, one that cannot be
// deleted kPathFileAccess.
void Kill(std::string_view path);

// The name of the ordinary file at path (not hidden: no leading "."), or an
// empty text when there is none.
std::string Dir(std::string_view path);

// Starts the program named by path with normal focus, detached, with no
// arguments and no shell. Returns its process id; a program that cannot be
// started throws kFileNotFound.
std::int64_t Shell(std::string_view path);

// A number in [0, 1), from a generator reseeded from a high-resolution clock
// before every draw.
float Rnd();

// Starts the random numbers afresh. With KAVREL_SEED set (any text, the same
// text the same numbers), Rnd then gives one fixed sequence after every
// Randomize, so a game played with the same keys repeats; unset or empty,
// Rnd goes on reseeding from the clock and this changes nothing.
void Randomize();

// To the nearest integer, a half to the even neighbour; outside the signed
// 16-bit range it throws kOverflow.
std::int16_t CInt(double value);

// The general formatting with no pattern: a "&h" hexadecimal text becomes its
// decimal value, any other text stays as it is.
std::string Format(std::string_view text);

// Text for the API functions. The Linux API takes UTF-8, kept whole.
std::string ToApiText(std::string_view text);

// ---------------------------------------------------------------- waiting and pausing

// Like DoEvents, but first sleeps until a window event arrives or the
// monotonic clock reaches the deadline, whichever is first, never waking
// before either; a deadline already passed does not sleep.
// time_point::max() sleeps until an event.
void WaitEvents(std::chrono::steady_clock::time_point deadline);

// The text in a window's title bar, and a new one for it.
std::string Caption(Form& form);
void SetCaption(Form& form, std::string_view caption);

// The keys that pause and resume a game.
enum class PauseKey { kP, kPause };

// Calls the handler, inside the dispatcher, for each press of P or Pause
// (Shift allowed; not Ctrl, Alt or Meta; no auto-repeat) that reaches one of
// the program's windows, with that window; a press made up by the program
// itself (a gamepad's Start) counts when it is sent to the focused window,
// not to a control in it. A handler that returns true has used the key and
// nobody else sees it. An empty handler stops the calls.
void OnPauseKey(std::function<bool(Form& window, PauseKey key)> handler);

// Calls the handler, inside the dispatcher, each time the program loses the
// focus to another program; moving between its own windows is no loss.
void OnFocusLost(std::function<void()> handler);

// ---------------------------------------------------------------- size on screen

// The keys that change how large a window shows: Ctrl+Plus (or Ctrl+=),
// Ctrl+Minus, Ctrl+0, and F11 or Alt+Enter for the whole screen.
enum class ViewKey { kZoomIn, kZoomOut, kZoomReset, kFullScreen };

// Calls the form's handler, inside the dispatcher, for each press of a view
// key (no auto-repeat) while that form is the active window. An empty
// handler stops the calls.
void OnViewKey(Form& form, std::function<void(ViewKey key)> handler);

// A window of fixed size shows its client area enlarged by a whole number,
// every client pixel a zoom x zoom block of the same colour; the menu bar
// keeps its size, and the window is centred again, frame and all. 1 is the
// size the screen's scale gives. Controls, clicks and blits stay in the
// client's own logical pixels.
int Zoom(Form& form);
// The largest zoom whose window, frame and menu bar included, fits the free
// area of the screen that holds it; at least 1.
int LargestZoom(Form& form);
// Clamped to 1 .. LargestZoom. Nothing in fullscreen, which has its own
// scale and gives the window back at the zoom it had.
void SetZoom(Form& form, int zoom);

// The window covers the whole monitor that holds it, menu bar at the top,
// its client area at the largest whole zoom that fits, centred, black
// round it. Leaving gives back the window's size, zoom and place.
bool FullScreen(Form& form);
void SetFullScreen(Form& form, bool full_screen);

// A new bitmap of the API layer holding the picture's pixels, for blits;
// the caller deletes it with DeleteObject. 0 for an empty picture.
win::HBITMAP BitmapFromPicture(const Picture& picture);

}  // namespace forms

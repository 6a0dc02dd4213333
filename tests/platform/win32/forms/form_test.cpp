// SPDX-License-Identifier: MIT
// Real Win32 windows of the forms runtime, driven with real messages: their
// frames and sizes, the picture and the device context, menus and shortcuts,
// clicks, dialog keys, key preview and the session's end (what every backend
// promises is tested in tests/platform/forms).
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32/forms/form_windows.h"
#include "platform/win32/forms/look.h"
#include "platform/win32/winapi/handles.h"

namespace {

// Runs the window events until the condition holds or a generous limit has
// passed; the test then asserts the condition itself.
bool PumpUntil(const std::function<bool()>& condition) {
  const ULONGLONG give_up = ::GetTickCount64() + 10000;
  while (!condition()) {
    if (::GetTickCount64() > give_up) return false;
    forms::DoEvents();
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
  return true;
}

COLORREF Ref(std::uint32_t rgb) { return RGB(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF); }

class TestForm final : public forms::Form {
 public:
  explicit TestForm(const forms::FormProps& props) : forms::Form(props) {}

  HWND hwnd() { return impl().hwnd; }

  int activations = 0;
  int clicks = 0;
  int unloads = 0;
  bool cancel_unload = false;
  std::vector<int> keys;
  std::function<void()> on_activate;

 protected:
  void Form_Activate() override {
    ++activations;
    if (on_activate) on_activate();
  }
  void Form_Unload(std::int16_t& cancel) override {
    ++unloads;
    if (cancel_unload) cancel = -1;
  }
  void Form_Click() override { ++clicks; }
  void Form_KeyPress(std::int16_t& key_ascii) override { keys.push_back(key_ascii); }
};

forms::FormProps PlainProps(int width = 120, int height = 90) {
  forms::FormProps props;
  props.name = "frmTest";
  props.caption = "Test";
  props.client_width = width;
  props.client_height = height;
  props.border = forms::BorderStyle::kFixedSingle;
  props.back_color = forms::Color::Rgb(10, 20, 30);
  return props;
}

int Scale(HWND hwnd) { return forms::look::ScaleOfWindow(hwnd); }

void PostClick(HWND hwnd, int x, int y) {
  const int s = Scale(hwnd);
  const LPARAM at = MAKELPARAM(x * s, y * s);
  ::PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
  ::PostMessageW(hwnd, WM_LBUTTONUP, 0, at);
}

// ---------------------------------------------------------------- frames

TEST(FormFrameTest, ClientAreaHasTheLogicalSizeBelowTheMenuBar) {
  forms::FormProps props = PlainProps(300, 330);
  TestForm form(props);
  std::vector<int> chosen;
  forms::MenuProps game;
  game.caption = "&Game";
  game.items = {{"&New Game", forms::Shortcut::kF2}, {"&Exit", forms::Shortcut::kCtrlE}};
  game.on_click = [&chosen](std::int16_t index) { chosen.push_back(index); };
  form.AddMenu(game);
  forms::MenuProps help;
  help.caption = "&Help";
  help.items = {{"&Playing Procedure"}, {"&About"}};
  form.AddMenu(help);
  form.Show();

  RECT client{};
  ::GetClientRect(form.hwnd(), &client);
  EXPECT_EQ(client.right, 300 * Scale(form.hwnd()));
  EXPECT_EQ(client.bottom, 330 * Scale(form.hwnd()));

  // The shortcut shows beside its item; the access keys stay marked.
  HMENU bar = ::GetMenu(form.hwnd());
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(::GetMenuItemCount(bar), 2);
  wchar_t text[64] = {};
  ::GetMenuStringW(bar, 0, text, 64, MF_BYPOSITION);
  EXPECT_STREQ(text, L"&Game");
  HMENU first = ::GetSubMenu(bar, 0);
  ::GetMenuStringW(first, 0, text, 64, MF_BYPOSITION);
  EXPECT_STREQ(text, L"&New Game\tF2");
  ::GetMenuStringW(first, 1, text, 64, MF_BYPOSITION);
  EXPECT_STREQ(text, L"&Exit\tCtrl+E");

  // Choosing an item by its command gives the handler the item's index.
  ::PostMessageW(form.hwnd(), WM_COMMAND, MAKEWPARAM(::GetMenuItemID(first, 1), 0), 0);
  ASSERT_TRUE(PumpUntil([&] { return !chosen.empty(); }));
  EXPECT_EQ(chosen, std::vector<int>{1});
}

TEST(FormFrameTest, WindowsOffTheTaskBarAreOwnedByTheHiddenApplicationWindow) {
  forms::FormProps on_bar = PlainProps();
  forms::FormProps off_bar = PlainProps();
  off_bar.show_in_taskbar = false;
  TestForm main(on_bar);
  TestForm dialog(off_bar);
  EXPECT_EQ(::GetWindow(main.hwnd(), GW_OWNER), nullptr);
  HWND owner = ::GetWindow(dialog.hwnd(), GW_OWNER);
  ASSERT_NE(owner, nullptr);
  EXPECT_FALSE(::IsWindowVisible(owner));
}

// The width of the colour picture of an icon a window was given.
int IconWidth(HWND hwnd, WPARAM which) {
  auto icon = reinterpret_cast<HICON>(::SendMessageW(hwnd, WM_GETICON, which, 0));
  ICONINFO parts{};
  if (icon == nullptr || !::GetIconInfo(icon, &parts)) return 0;
  BITMAP colour{};
  ::GetObjectW(parts.hbmColor, sizeof(colour), &colour);
  ::DeleteObject(parts.hbmColor);
  ::DeleteObject(parts.hbmMask);
  return colour.bmWidth;
}

TEST(FormFrameTest, TheIconSetsPictureGivesTheTitleBarAndTaskBarTheSizesTheyShow) {
  // This program carries icon.bmp (32 x 32) and the icon set drawn from it,
  // as the game does; the title bar's small icon comes from the set.
  forms::FormProps props = PlainProps();
  props.icon_resource = "icon.bmp";
  TestForm form(props);
  const int dpi = static_cast<int>(forms::look::DpiOfWindow(form.hwnd()));
  EXPECT_EQ(IconWidth(form.hwnd(), ICON_BIG), ::MulDiv(32, dpi, 96));
  EXPECT_EQ(IconWidth(form.hwnd(), ICON_SMALL), ::MulDiv(16, dpi, 96));
}

TEST(FormFrameTest, CenteredWindowLiesInTheMiddleOfTheWorkArea) {
  TestForm form(PlainProps(200, 100));
  form.Show();
  RECT area{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  RECT window{};
  ::GetWindowRect(form.hwnd(), &window);
  EXPECT_NEAR((window.left + window.right) / 2, (area.left + area.right) / 2, 1);
  EXPECT_NEAR((window.top + window.bottom) / 2, (area.top + area.bottom) / 2, 1);
}

// ---------------------------------------------------------------- pictures and hDC

TEST(FormPaintTest, PictureAtTopLeftUnscaledOverTheBackgroundAndBackAfterABlit) {
  TestForm form(PlainProps(20, 16));
  // Two colours side by side, so a picture painted anywhere but the corner
  // or at another size shows.
  auto impl = std::make_shared<forms::Picture::Impl>();
  impl->width = 6;
  impl->height = 4;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) impl->pixels.push_back(x < 3 ? 0xFF0000u : 0x00FF00u);
  }
  form.SetPicture(forms::Picture(impl));
  form.Show();
  ::UpdateWindow(form.hwnd());
  HDC dc = win::native::ToNative<HDC>(form.hDC());
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(::WindowFromDC(dc), form.hwnd());
  const COLORREF background = RGB(10, 20, 30);
  EXPECT_EQ(::GetPixel(dc, 0, 0), Ref(0xFF0000));
  EXPECT_EQ(::GetPixel(dc, 2, 3), Ref(0xFF0000));
  EXPECT_EQ(::GetPixel(dc, 3, 0), Ref(0x00FF00));
  EXPECT_EQ(::GetPixel(dc, 5, 3), Ref(0x00FF00));
  EXPECT_EQ(::GetPixel(dc, 6, 0), background);
  EXPECT_EQ(::GetPixel(dc, 0, 4), background);
  EXPECT_EQ(::GetPixel(dc, 19, 15), background);

  // A blit through real GDI lands in logical pixels on the window...
  HDC memory = ::CreateCompatibleDC(dc);
  HBITMAP blue = ::CreateCompatibleBitmap(dc, 20, 16);
  HGDIOBJ old = ::SelectObject(memory, blue);
  RECT all{0, 0, 20, 16};
  HBRUSH brush = ::CreateSolidBrush(RGB(0, 0, 255));
  ::FillRect(memory, &all, brush);
  ::BitBlt(dc, 0, 0, 20, 16, memory, 0, 0, SRCCOPY);
  ::GdiFlush();
  EXPECT_EQ(::GetPixel(dc, 0, 0), RGB(0, 0, 255));
  EXPECT_EQ(::GetPixel(dc, 19, 15), RGB(0, 0, 255));
  // ...and is not kept across a repaint from outside.
  ::InvalidateRect(form.hwnd(), nullptr, FALSE);
  ::UpdateWindow(form.hwnd());
  EXPECT_EQ(::GetPixel(dc, 0, 0), Ref(0xFF0000));
  EXPECT_EQ(::GetPixel(dc, 19, 15), background);
  ::SelectObject(memory, old);
  ::DeleteObject(brush);
  ::DeleteObject(blue);
  ::DeleteDC(memory);
  // The same context every time: the game keeps it for the whole run.
  EXPECT_EQ(form.hDC(), form.hDC());
}

TEST(FormPaintTest, LabelsPaintInTheOrderAddedAndLinesLeaveTheirLastPointOut) {
  TestForm form(PlainProps(40, 30));
  forms::LabelProps shadow;
  shadow.bounds = {4, 4, 10, 10};
  shadow.caption = "";
  shadow.back_color = forms::Color::Rgb(0, 0, 0);
  form.Add<forms::Label>(shadow);
  forms::LabelProps title;
  title.bounds = {2, 2, 10, 10};
  title.back_color = forms::Color::Rgb(255, 128, 128);
  form.Add<forms::Label>(title);
  forms::LineProps line;
  line.x1 = 20;
  line.y1 = 25;
  line.x2 = 30;
  line.y2 = 25;
  line.width = 2;
  line.color = forms::Color::Rgb(255, 255, 255);
  form.Add<forms::Line>(line);
  form.Show();
  ::UpdateWindow(form.hwnd());
  HDC dc = win::native::ToNative<HDC>(form.hDC());
  EXPECT_EQ(::GetPixel(dc, 5, 5), RGB(255, 128, 128));    // the later label on top
  EXPECT_EQ(::GetPixel(dc, 13, 13), RGB(0, 0, 0));        // the shadow below and right
  EXPECT_EQ(::GetPixel(dc, 20, 25), RGB(255, 255, 255));  // the line from its first point
  EXPECT_EQ(::GetPixel(dc, 29, 26), RGB(255, 255, 255));  // two rows from its own down
  EXPECT_EQ(::GetPixel(dc, 30, 25), RGB(10, 20, 30));     // the last point left out
  EXPECT_EQ(::GetPixel(dc, 25, 24), RGB(10, 20, 30));
}

// ---------------------------------------------------------------- clicks

TEST(FormClickTest, LabelTakesItsClickTheBareAreaAndLinesGiveTheFormsClick) {
  TestForm form(PlainProps(100, 60));
  int label_clicks = 0;
  forms::LabelProps label;
  label.bounds = {10, 10, 30, 15};
  label.caption = "mail";
  label.on_click = [&label_clicks] { ++label_clicks; };
  form.Add<forms::Label>(label);
  forms::LineProps line;
  line.x1 = 0;
  line.y1 = 40;
  line.x2 = 100;
  line.y2 = 40;
  form.Add<forms::Line>(line);
  form.Show();

  PostClick(form.hwnd(), 15, 15);
  ASSERT_TRUE(PumpUntil([&] { return label_clicks == 1; }));
  EXPECT_EQ(form.clicks, 0);
  PostClick(form.hwnd(), 80, 50);
  ASSERT_TRUE(PumpUntil([&] { return form.clicks == 1; }));
  PostClick(form.hwnd(), 50, 40);
  ASSERT_TRUE(PumpUntil([&] { return form.clicks == 2; }));

  // Pressed on the label and let go beside it: no click for anyone.
  const int s = Scale(form.hwnd());
  ::PostMessageW(form.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(15 * s, 15 * s));
  ::PostMessageW(form.hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(80 * s, 50 * s));
  PostClick(form.hwnd(), 70, 50);  // a marker that the two before were handled
  ASSERT_TRUE(PumpUntil([&] { return form.clicks == 3; }));
  EXPECT_EQ(label_clicks, 1);
}

// ---------------------------------------------------------------- keys

TEST(FormKeyTest, EnterPressesTheFocusedOrDefaultButtonAndEscapeTheCancelButton) {
  TestForm form(PlainProps(300, 80));
  std::vector<std::string> pressed;
  const auto button = [&](const char* name, int left, int tab, bool is_default, bool is_cancel) {
    forms::CommandButtonProps props;
    props.bounds = {left, 10, 80, 23};
    props.caption = name;
    props.tab_index = tab;
    props.is_default = is_default;
    props.is_cancel = is_cancel;
    props.on_click = [&pressed, name] { pressed.push_back(name); };
    form.Add<forms::CommandButton>(props);
  };
  // Added out of order: the tab order decides which has the focus first.
  button("default", 100, 1, true, false);
  button("plain", 10, 0, false, false);  // as the help window's OK
  button("cancel", 190, 2, false, true);
  form.Show();
  ASSERT_TRUE(PumpUntil([&] { return ::GetFocus() != nullptr; }));
  HWND focus = ::GetFocus();
  ASSERT_TRUE(::IsChild(form.hwnd(), focus));

  ::PostMessageW(focus, WM_KEYDOWN, VK_RETURN, 0);
  ASSERT_TRUE(PumpUntil([&] { return pressed.size() == 1; }));
  ::PostMessageW(focus, WM_KEYDOWN, VK_ESCAPE, 0);
  ASSERT_TRUE(PumpUntil([&] { return pressed.size() == 2; }));
  ::SetFocus(form.hwnd());
  ::PostMessageW(form.hwnd(), WM_KEYDOWN, VK_RETURN, 0);
  ASSERT_TRUE(PumpUntil([&] { return pressed.size() == 3; }));
  EXPECT_EQ(pressed, (std::vector<std::string>{"plain", "cancel", "default"}));
}

TEST(FormKeyTest, KeyPreviewHearsCharactersOnlyAndShortcutsNeedTheirModifier) {
  forms::FormProps props = PlainProps();
  props.key_preview = true;
  TestForm form(props);
  std::vector<int> chosen;
  forms::MenuProps game;
  game.caption = "&Game";
  game.items = {{"&New Game", forms::Shortcut::kF2}, {"&Exit", forms::Shortcut::kCtrlE}};
  game.on_click = [&chosen](std::int16_t index) { chosen.push_back(index); };
  form.AddMenu(game);
  form.Show();

  for (const wchar_t typed : {L'q', L'\t', L'\r', L' '}) {
    ::PostMessageW(form.hwnd(), WM_CHAR, typed, 0);
  }
  ::PostMessageW(form.hwnd(), WM_KEYDOWN, VK_F2, 0);
  ASSERT_TRUE(PumpUntil([&] { return form.keys.size() == 3 && chosen.size() == 1; }));
  EXPECT_EQ(form.keys, (std::vector<int>{'q', 13, 32}));  // Tab makes none

  // The shortcut reads Control from the thread's key state.
  BYTE keys[256] = {};
  ::GetKeyboardState(keys);
  // E alone is no shortcut: it types its letter, after whatever was queued.
  ::PostMessageW(form.hwnd(), WM_KEYDOWN, 'E', 0);
  ::PostMessageW(form.hwnd(), WM_CHAR, L'#', 0);
  ASSERT_TRUE(PumpUntil([&] { return form.keys.size() == 5; }));
  EXPECT_EQ(form.keys, (std::vector<int>{'q', 13, 32, '#', 'e'}));
  EXPECT_EQ(chosen.size(), 1u);
  keys[VK_CONTROL] = 0x80;
  ::SetKeyboardState(keys);
  ::PostMessageW(form.hwnd(), WM_KEYDOWN, 'E', 0);
  ASSERT_TRUE(PumpUntil([&] { return chosen.size() == 2; }));
  keys[VK_CONTROL] = 0;
  ::SetKeyboardState(keys);
  EXPECT_EQ(chosen, (std::vector<int>{0, 1}));
}

// ---------------------------------------------------------------- text boxes

TEST(TextBoxTest, KeepsItsLinesAndADisabledBoxNeverKeepsTheFocus) {
  TestForm form(PlainProps(200, 100));
  forms::TextBoxProps text;
  text.bounds = {0, 0, 200, 60};
  text.text = "\tfirst line \r\nsecond line\r\n";
  text.multi_line = true;
  text.locked = true;
  text.enabled = false;
  text.fore_color = forms::Color::Rgb(0, 0, 128);
  forms::TextBox& box = form.Add<forms::TextBox>(text);
  forms::CommandButtonProps ok;
  ok.bounds = {120, 70, 73, 25};
  ok.caption = "OK";
  ok.tab_index = 1;
  form.Add<forms::CommandButton>(ok);
  forms::TextBoxProps single;
  single.bounds = {0, 70, 100, 20};
  single.text = "one\r\ntwo";
  forms::TextBox& line = form.Add<forms::TextBox>(single);
  form.Show();

  EXPECT_EQ(box.Text(), text.text);
  EXPECT_EQ(line.Text(), "one");
  HWND edit = box.impl().hwnd;
  ::SetFocus(edit);
  EXPECT_NE(::GetFocus(), edit);
  // The mouse passes through it too: nothing to select.
  RECT place{};
  ::GetWindowRect(edit, &place);
  EXPECT_EQ(::SendMessageW(edit, WM_NCHITTEST, 0, MAKELPARAM(place.left + 5, place.top + 5)),
            HTTRANSPARENT);
}

// ---------------------------------------------------------------- events

TEST(DoEventsTest, RunsPendingEventsAndMayBeEnteredAgainFromAHandler) {
  TestForm form(PlainProps());
  form.Show();
  int inner = 0;
  std::vector<int> order;
  forms::LabelProps label;
  label.bounds = {0, 0, 50, 50};
  label.on_click = [&] {
    order.push_back(++inner);
    if (inner == 1) {
      PostClick(form.hwnd(), 10, 10);
      forms::DoEvents();  // the second click runs in here, to its end
      order.push_back(-1);
    }
  };
  form.Add<forms::Label>(label);
  PostClick(form.hwnd(), 10, 10);
  ASSERT_TRUE(PumpUntil([&] { return order.size() == 3; }));
  EXPECT_EQ(order, (std::vector<int>{1, 2, -1}));
}

}  // namespace

namespace {

// ---------------------------------------------------------------- waiting

TEST(WaitEventsTest, NeverReturnsBeforeTheDeadlineWithoutAMessageAndWakesForOne) {
  // Nothing comes to a thread without windows: its wait lasts until the
  // deadline, never less, however the timer and the clock round.
  std::vector<bool> on_time;
  std::thread quiet([&on_time] {
    for (int i = 0; i < 20; ++i) {
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(1500 * i);
      forms::WaitEvents(deadline);
      on_time.push_back(std::chrono::steady_clock::now() >= deadline);
    }
  });
  quiet.join();
  EXPECT_EQ(on_time, std::vector<bool>(20, true));

  TestForm form(PlainProps());
  form.Show();
  forms::DoEvents();
  // A click from another thread ends a wait an hour long, and is handled.
  const auto an_hour_on = std::chrono::steady_clock::now() + std::chrono::hours(1);
  const HWND target = form.hwnd();
  HANDLE poster = ::CreateThread(
      nullptr, 0,
      [](void* hwnd) -> DWORD {
        ::Sleep(50);
        PostClick(static_cast<HWND>(hwnd), 5, 5);
        return 0;
      },
      target, 0, nullptr);
  ASSERT_NE(poster, nullptr);
  while (form.clicks == 0) forms::WaitEvents(an_hour_on);
  EXPECT_LT(std::chrono::steady_clock::now(), an_hour_on);
  ::WaitForSingleObject(poster, INFINITE);
  ::CloseHandle(poster);
}

TEST(CaptionTest, TheTitleBarShowsTheCaptionInUtf16) {
  TestForm form(PlainProps());
  forms::SetCaption(form, "KAVREL \xE2\x80\x93 Paused \xC3\xA9");
  wchar_t shown[64] = {};
  ::GetWindowTextW(form.hwnd(), shown, 64);
  EXPECT_STREQ(shown, L"KAVREL \u2013 Paused \u00E9");
}

// ---------------------------------------------------------------- pausing

TEST(PauseKeyTest, FirstPressesOfPAndPauseGoToTheHandlerBeforeTheWindow) {
  forms::FormProps props = PlainProps();
  props.key_preview = true;
  TestForm form(props);
  form.Show();
  std::vector<std::pair<forms::Form*, forms::PauseKey>> heard;
  bool use_it = true;
  forms::OnPauseKey([&](forms::Form& window, forms::PauseKey key) {
    heard.emplace_back(&window, key);
    return use_it;
  });
  BYTE keys[256] = {};
  ::GetKeyboardState(keys);
  const auto press = [&](WPARAM key, bool repeat) {
    ::PostMessageW(form.hwnd(), WM_KEYDOWN, key, repeat ? (1 << 30) | 1 : 1);
  };
  // Each step waits for what it types, so the next one meets the key state
  // it sets.
  press('P', false);  // used: the window never hears a "p"
  press(VK_PAUSE, false);
  ::PostMessageW(form.hwnd(), WM_CHAR, L'#', 0);
  ASSERT_TRUE(PumpUntil([&] { return form.keys.size() == 1; }));
  press('P', true);  // held down: not a pause key, only its letter
  ASSERT_TRUE(PumpUntil([&] { return form.keys.size() == 2; }));
  use_it = false;
  press('P', false);  // not used: it goes on and types its letter
  ASSERT_TRUE(PumpUntil([&] { return form.keys.size() == 3; }));
  keys[VK_CONTROL] = 0x80;
  ::SetKeyboardState(keys);
  press('P', false);  // Ctrl+P is no pause key
  ASSERT_TRUE(PumpUntil([&] { return form.keys.size() == 4; }));
  keys[VK_CONTROL] = 0;
  ::SetKeyboardState(keys);
  forms::OnPauseKey(nullptr);

  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[0].second, forms::PauseKey::kP);
  EXPECT_EQ(heard[1].second, forms::PauseKey::kPause);
  EXPECT_EQ(heard[2].second, forms::PauseKey::kP);
  for (const auto& [window, key] : heard) EXPECT_EQ(window, &form);
  EXPECT_EQ(form.keys, (std::vector<int>{'#', 'p', 'p', 16}));
}

TEST(FocusLostTest, OnceForTheWholeProgramWhenAnotherProgramTakesTheFocus) {
  TestForm first(PlainProps());
  TestForm second(PlainProps());
  int lost = 0;
  forms::OnFocusLost([&lost] { ++lost; });
  for (HWND window : {first.hwnd(), second.hwnd()}) {
    ::SendMessageW(window, WM_ACTIVATEAPP, TRUE, 0);
  }
  EXPECT_EQ(lost, 0);
  // Every top-level window of ours hears of it; it counts once.
  for (HWND window : {first.hwnd(), second.hwnd()}) {
    ::SendMessageW(window, WM_ACTIVATEAPP, FALSE, 0);
  }
  EXPECT_EQ(lost, 1);
  for (HWND window : {first.hwnd(), second.hwnd()}) {
    ::SendMessageW(window, WM_ACTIVATEAPP, TRUE, 0);
  }
  EXPECT_EQ(lost, 1);
  ::SendMessageW(second.hwnd(), WM_ACTIVATEAPP, FALSE, 0);
  EXPECT_EQ(lost, 2);
  ::SendMessageW(first.hwnd(), WM_ACTIVATEAPP, TRUE, 0);
  forms::OnFocusLost(nullptr);
}

}  // namespace

namespace {

class EndingForm final : public forms::Form {
 public:
  EndingForm() : forms::Form(PlainProps()) {}
  static inline int unloads = 0;

 protected:
  void Form_Unload(std::int16_t&) override { ++unloads; }
};

TEST(SessionEndTest, LoggingOffUnloadsEveryLoadedWindowAsClosingThemWould) {
  forms::FormRef<EndingForm> shown;
  forms::FormRef<EndingForm> hidden;
  forms::FormRef<EndingForm> never_loaded;
  shown->Show();
  hidden->SetVisible(false);
  EndingForm::unloads = 0;
  // Sent to every top-level window; the hidden application window acts.
  ::SendMessageW(forms::internal::ApplicationWindow(), WM_QUERYENDSESSION, 0, 0);
  ::SendMessageW(forms::internal::ApplicationWindow(), WM_ENDSESSION, TRUE, 0);
  EXPECT_EQ(EndingForm::unloads, 2);
  EXPECT_FALSE(shown.Loaded());
  EXPECT_FALSE(hidden.Loaded());
  EXPECT_FALSE(never_loaded.Loaded());
  // A shutdown that was called off unloads nothing.
  shown->Show();
  ::SendMessageW(forms::internal::ApplicationWindow(), WM_ENDSESSION, FALSE, 0);
  EXPECT_EQ(EndingForm::unloads, 2);
  EXPECT_TRUE(shown.Loaded());
  shown.Release();
  forms::DoEvents();
}

}  // namespace

namespace {

TEST(PictureBoxTest, WholePictureInsideTheSunkenEdgeAndTheBoxSizesItselfToIt) {
  TestForm form(PlainProps(100, 60));
  forms::PictureBoxProps props;
  props.bounds = {10, 10, 40, 40};
  props.auto_size = true;
  forms::PictureBox& sized = form.Add<forms::PictureBox>(props);
  props.bounds = {60, 10, 6, 6};
  props.auto_size = false;
  forms::PictureBox& small = form.Add<forms::PictureBox>(props);
  auto impl = std::make_shared<forms::Picture::Impl>();
  impl->width = 3;
  impl->height = 3;
  impl->pixels.assign(9, 0x336699u);
  sized.SetPicture(forms::Picture(impl));
  small.SetPicture(forms::Picture(impl));
  form.Show();
  ::UpdateWindow(form.hwnd());
  const int s = Scale(form.hwnd());

  RECT box{};
  ::GetWindowRect(sized.impl().hwnd, &box);
  EXPECT_EQ(box.right - box.left, (3 + 4) * s);
  EXPECT_EQ(box.bottom - box.top, (3 + 4) * s);
  EXPECT_EQ(sized.GetPicture().Width(), 3);

  for (HWND hwnd : {sized.impl().hwnd, small.impl().hwnd}) {
    ::UpdateWindow(hwnd);
    HDC dc = ::GetDC(hwnd);
    EXPECT_EQ(::GetPixel(dc, 0, 0), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(::GetPixel(dc, s, s), ::GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(::GetPixel(dc, 2 * s, 2 * s), RGB(0x33, 0x66, 0x99));
    ::ReleaseDC(hwnd, dc);
  }
  HDC dc = ::GetDC(sized.impl().hwnd);
  EXPECT_EQ(::GetPixel(dc, 5 * s - 1, 5 * s - 1), RGB(0x33, 0x66, 0x99));
  EXPECT_EQ(::GetPixel(dc, 5 * s, 5 * s), ::GetSysColor(COLOR_3DLIGHT));
  ::ReleaseDC(sized.impl().hwnd, dc);
  // In a box too small for picture and edge, the picture is cut at the edge.
  dc = ::GetDC(small.impl().hwnd);
  EXPECT_EQ(::GetPixel(dc, 4 * s - 1, 4 * s - 1), RGB(0x33, 0x66, 0x99));
  EXPECT_EQ(::GetPixel(dc, 4 * s, 4 * s), ::GetSysColor(COLOR_3DLIGHT));
  EXPECT_EQ(::GetPixel(dc, 6 * s - 1, 6 * s - 1), ::GetSysColor(COLOR_BTNHIGHLIGHT));
  ::ReleaseDC(small.impl().hwnd, dc);
}

}  // namespace

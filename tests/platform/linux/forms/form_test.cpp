// SPDX-License-Identifier: MIT
// Windows, controls and events on Qt's offscreen platform: the real widgets
// and the real event loop, without a display (what every backend promises
// is tested in tests/platform/forms).
#include <QApplication>
#include <QBackingStore>
#include <QExposeEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/forms/forms.h"
#include "platform/linux/forms/form_widgets.h"
#include "platform/linux/forms/forms_internal.h"
#include "platform/winapi/winapi.h"
#include "tests/platform/forms/recording_form.h"
#include "tests/support/temp_folder.h"

namespace {

using ::testing::ElementsAre;

// A COLORREF holds its bytes as 0xBBGGRR, the reverse of Qt's 0xRRGGBB, so red is 0x0000FF here
// and 0xFF0000 in a screenshot. The two button face constants below are one colour written both
// ways: 0xC8D0D4 for a device context, 0xD4D0C8 for the screen.
constexpr win::COLORREF kRedRef = 0x0000FF;
constexpr win::COLORREF kBlueRef = 0xFF0000;
constexpr win::COLORREF kButtonFaceRef = 0xC8D0D4;
constexpr QRgb look_face() { return 0xD4D0C8; }

forms::Picture SolidPicture(int width, int height, QRgb color) {
  auto impl = std::make_shared<forms::Picture::Impl>();
  impl->image = QImage(width, height, QImage::Format_RGB32);
  impl->image.fill(color);
  return forms::Picture(std::move(impl));
}

// A picture whose every pixel differs from its neighbours, so that a pixel
// out of place shows.
forms::Picture PatternPicture(int width, int height) {
  auto impl = std::make_shared<forms::Picture::Impl>();
  impl->image = QImage(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    // Red grows by 7 a column and green by 11 a row. The 13 by 9 pattern used below ends at red 40
    // + 84 = 124 and green 30 + 88 = 118, so neither channel wraps past 255 and no two of its
    // pixels are alike.
    for (int x = 0; x < width; ++x) impl->image.setPixel(x, y, qRgb(40 + 7 * x, 30 + 11 * y, 200));
  }
  return forms::Picture(std::move(impl));
}

// A memory surface holding a bitmap loaded as the game loads its sheets.
class PictureSurface {
 public:
  // The picture goes through a real file: SavePicture writes it to the temporary folder and
  // LoadImageA reads it back, so a blit from dc() also depends on both of those keeping the
  // colours.
  explicit PictureSurface(const forms::Picture& picture) {
    const std::string path = folder_ / "surface.bmp";
    forms::SavePicture(picture, path);
    bitmap_ = win::LoadImageA(0, path.c_str(), win::IMAGE_BITMAP, 0, 0, win::LR_LOADFROMFILE);
    dc_ = win::CreateCompatibleDC(0);
    win::SelectObject(dc_, bitmap_);
  }
  // The device context goes first, since the bitmap is still selected into it; GDI's rule is that
  // a bitmap is not deleted while a device context holds it.
  ~PictureSurface() {
    win::DeleteDC(dc_);
    win::DeleteObject(bitmap_);
  }
  // The object owns both handles; a copy would delete them a second time.
  PictureSurface(const PictureSurface&) = delete;
  PictureSurface& operator=(const PictureSurface&) = delete;
  win::HDC dc() const { return dc_; }

 private:
  test_support::TempFolder folder_;
  win::HBITMAP bitmap_ = 0;
  win::HDC dc_ = 0;
};

// For blits where just the covered area matters, so that one colour is enough.
class SolidSurface final : public PictureSurface {
 public:
  SolidSurface(int width, int height, QRgb color)
      : PictureSurface(SolidPicture(width, height, color)) {}
};

using forms::testing::RecordingForm;

QWidget& WindowOf(forms::Form& form) { return *form.impl().window; }
forms::ClientArea& ClientOf(forms::Form& form) { return *form.impl().client; }

// Looks through all descendants for a widget of type T whose object name is the name given in the
// control's props. The result is null when there is none, and several tests use it unchecked, so a
// renamed control must be renamed in both places.
template <class T>
T* Find(forms::Form& form, const char* name) {
  return WindowOf(form).findChild<T*>(name);
}

// Runs the event loop until the condition holds, with a generous limit.
template <class Condition>
bool WaitUntil(Condition condition) {
  // At most 1000 rounds of 5 ms, about five seconds, with events running in each. The condition is
  // asked once more at the end, so the result tells a timeout from success.
  for (int i = 0; i < 1000 && !condition(); ++i) QTest::qWait(5);
  return condition();
}

// Tests that read pixels, the focus or the event list start here, because a window that is not yet
// exposed has painted nothing. A failed ASSERT leaves just this helper, not the test that called
// it.
void ShowAndWait(forms::Form& form) {
  form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(WindowOf(form).windowHandle()));
  QApplication::processEvents();
}

class FormTest : public ::testing::Test {
 protected:
  // Lets what a test left queued run before the next test begins. Deferred deletions are sent
  // explicitly, as processEvents does not deliver them on its own when no event loop is being
  // left; the null receiver means every object.
  void TearDown() override {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

// ---------------------------------------------------------------- the device context

// What the window shows on screen, in the screen's own pixels, and where its
// client area starts there.
struct Screenshot {
  QImage image;
  QPoint client;
  int scale = 1;
  // Takes client coordinates in game pixels and reads the top left screen pixel of that game
  // pixel: at scale 2, with the client area at (0, 40), At(10, 10) reads (20, 60). The mask drops
  // the alpha byte, so results compare with plain 0xRRGGBB values.
  QRgb At(int x, int y) const { return image.pixel(client + QPoint(x, y) * scale) & 0xFFFFFFu; }
};

// Read from the window's backing store, which is what the screen is given:
// the offscreen screen's own grab does not know about scaling.
Screenshot ShotOf(forms::Form& form) {
  QWidget& window = WindowOf(form);
  Screenshot shot;
  QPaintDevice* device = window.backingStore()->paintDevice();
  // The cast on the next line holds only for a raster backing store, whose paint device is a
  // QImage.
  EXPECT_EQ(device->devType(), QInternal::Image);
  shot.image = *static_cast<QImage*>(device);
  // Whole scales are assumed; a ratio of 1.5 would be cut to 1 and the positions would no longer
  // match.
  shot.scale = static_cast<int>(window.windowHandle()->devicePixelRatio());
  // mapTo answers in device-independent units, so the offset is multiplied to reach the image's
  // own pixels.
  shot.client = ClientOf(form).mapTo(&window, QPoint(0, 0)) * shot.scale;
  return shot;
}

TEST_F(FormTest, ABlitIsOnScreenAndAnOutsideRepaintShowsThePictureAgain) {
  RecordingForm form;
  form.SetPicture(SolidPicture(60, 40, qRgb(0, 0, 255)));
  ShowAndWait(form);
  const win::HDC window_dc = form.hDC();
  ASSERT_NE(window_dc, 0u);
  // Asking twice gives the same handle, so a caller may keep it or fetch it for every call.
  EXPECT_EQ(form.hDC(), window_dc);
  EXPECT_EQ(win::GetPixel(window_dc, 10, 10), kBlueRef);         // the Picture
  EXPECT_EQ(win::GetPixel(window_dc, 100, 80), kButtonFaceRef);  // beyond it
  // The client area is 120 pixels wide, so its last column is 119 and x = 120 is the first one
  // outside.
  EXPECT_EQ(win::GetPixel(window_dc, 120, 0), win::CLR_INVALID);

  const SolidSurface red(20, 20, qRgb(255, 0, 0));
  // The blit covers x 5 to 24 and y 6 to 25. The checks that follow read its first pixel, its last
  // one, and (25, 26), which is just past the corner and still inside the 60 by 40 Picture.
  win::BitBlt(window_dc, 5, 6, 20, 20, red.dc(), 0, 0, win::SRCCOPY);
  EXPECT_EQ(win::GetPixel(window_dc, 5, 6), kRedRef);
  EXPECT_EQ(win::GetPixel(window_dc, 24, 25), kRedRef);
  EXPECT_EQ(win::GetPixel(window_dc, 25, 26), kBlueRef);
  // On screen when BitBlt returned, without running any event.
  const Screenshot shot = ShotOf(form);
  // Screenshot values are 0xRRGGBB, so this is the red of the blit and the next line the blue of
  // the Picture, the other way round from the GetPixel constants.
  EXPECT_EQ(shot.At(10, 10), 0xFF0000u);
  EXPECT_EQ(shot.At(40, 10), 0x0000FFu);

  // repaint() paints before it returns. A blit is not part of what the window remembers, so
  // painting puts the Picture back over it, and the device context reads the same as the screen.
  ClientOf(form).repaint();  // as when another window was moved over it
  EXPECT_EQ(win::GetPixel(window_dc, 10, 10), kBlueRef);
}

TEST_F(FormTest, ABlitIsShownWithEveryPixelRepeatedWholeAtTheScreensScale) {
  RecordingForm form;
  ShowAndWait(form);
  const forms::Picture pattern = PatternPicture(13, 9);
  const PictureSurface sprite(pattern);
  win::BitBlt(form.hDC(), 50, 40, 13, 9, sprite.dc(), 0, 0, win::SRCCOPY);
  const Screenshot shot = ShotOf(form);
  const QImage& expected = pattern.impl()->image;
  // From -1 to 9 and from -1 to 13, so a ring one pixel wide round the sprite is checked too: a
  // blit that spilled over or was shifted would spoil the button face there.
  for (int y = -1; y <= 9; ++y) {
    for (int x = -1; x <= 13; ++x) {
      const bool inside = x >= 0 && y >= 0 && x < 13 && y < 9;
      const QRgb want = inside ? expected.pixel(x, y) & 0xFFFFFFu : look_face();
      // Every screen pixel of the game pixel, not only its first.
      for (int sy = 0; sy < shot.scale; ++sy) {
        for (int sx = 0; sx < shot.scale; ++sx) {
          // At scale 2, pattern pixel (3, 1) is client pixel (53, 41) and starts at (106, 82) from
          // the client origin; sx and sy then step through its 2 by 2 square.
          const QPoint at = shot.client + QPoint(50 + x, 40 + y) * shot.scale + QPoint(sx, sy);
          ASSERT_EQ(shot.image.pixel(at) & 0xFFFFFFu, want) << "game pixel " << x << ", " << y;
        }
      }
    }
  }
}

TEST_F(FormTest, AnUncoveredRectangleShowsThePictureAgainAndTheRestKeepsTheBlit) {
  RecordingForm form;
  form.SetPicture(SolidPicture(60, 40, qRgb(0, 0, 255)));
  ShowAndWait(form);
  const SolidSurface red(120, 90, qRgb(255, 0, 0));
  // Covers the whole client area, so any blue seen afterwards was painted by the expose event.
  win::BitBlt(form.hDC(), 0, 0, 120, 90, red.dc(), 0, 0, win::SRCCOPY);

  // Another window was over (10, 10)-(29, 24) of the client area and went.
  QWidget& window = WindowOf(form);
  // The expose region counts from the window's corner, menu bar and frame included, hence the
  // offset of the client area.
  const QPoint origin = ClientOf(form).mapTo(&window, QPoint(0, 0));
  QExposeEvent uncovered(QRegion(QRect(origin + QPoint(10, 10), QSize(20, 15))));
  QCoreApplication::sendEvent(window.windowHandle(), &uncovered);
  // The repaint that the expose event asks for may be queued; it has to run before the screenshot
  // is taken.
  QApplication::processEvents();

  const Screenshot shot = ShotOf(form);
  // One table for both views of a pixel, the device context's and the screen's, since a repaint
  // that reached just one of them would leave the two out of step.
  struct Point {
    int x, y;
    win::COLORREF dc;
    QRgb screen;
  };
  const Point points[] = {
      {10, 10, kBlueRef, 0x0000FF}, {29, 24, kBlueRef, 0x0000FF},  // corners of the uncovered part
      {9, 10, kRedRef, 0xFF0000},   {30, 24, kRedRef, 0xFF0000},   // just beside it
      {10, 25, kRedRef, 0xFF0000},  {70, 60, kRedRef, 0xFF0000},   // below it, far off
  };
  for (const Point& point : points) {
    EXPECT_EQ(win::GetPixel(form.hDC(), point.x, point.y), point.dc) << point.x << ", " << point.y;
    EXPECT_EQ(shot.At(point.x, point.y), point.screen) << point.x << ", " << point.y;
  }
}

TEST_F(FormTest, ANewPictureReplacesTheOldOneAtTheNextRepaint) {
  RecordingForm form;
  form.SetPicture(SolidPicture(120, 90, qRgb(0, 0, 255)));
  ShowAndWait(form);
  form.SetPicture(SolidPicture(30, 30, qRgb(255, 0, 0)));
  // The new picture is painted by a queued repaint, so events must run before the pixels are read.
  QApplication::processEvents();
  EXPECT_EQ(win::GetPixel(form.hDC(), 10, 10), kRedRef);
  // This pixel was blue under the old 120 by 90 picture and lies outside the new 30 by 30 one, so
  // it shows that the old picture was cleared and not just painted over.
  EXPECT_EQ(win::GetPixel(form.hDC(), 60, 60), kButtonFaceRef);
}

TEST_F(FormTest, TheClientAreaHasItsSizeBelowTheMenuBar) {
  RecordingForm form;
  forms::MenuProps menu;
  menu.caption = "&Game";
  menu.items = {{"&New Game", forms::Shortcut::kF2}};
  form.AddMenu(menu);
  ShowAndWait(form);
  // The menu bar adds to the window's height and takes nothing from the client area, which keeps
  // the size the props asked for.
  EXPECT_EQ(ClientOf(form).size(), QSize(120, 90));
  const QMenuBar* bar = WindowOf(form).findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  EXPECT_GE(ClientOf(form).y(), bar->geometry().bottom());
  EXPECT_EQ(WindowOf(form).minimumSize(), WindowOf(form).maximumSize());  // fixed single
}

TEST_F(FormTest, ADialogFrameWithoutATitleBarIsAThinRaisedBorderRoundTheClientArea) {
  forms::FormProps props = RecordingForm::Props();
  props.caption = "";
  props.control_box = false;
  props.border = forms::BorderStyle::kFixedDialog;
  props.client_width = 40;
  props.client_height = 30;
  RecordingForm form(props);
  form.SetPicture(SolidPicture(40, 30, qRgb(0, 0, 255)));
  ShowAndWait(form);
  QWidget& window = WindowOf(form);
  EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);  // no title bar
  // Three pixels of border on each side: 40 + 6 = 46 and 30 + 6 = 36. The client area therefore
  // starts at (3, 3).
  EXPECT_EQ(window.size(), QSize(46, 36));
  EXPECT_EQ(ClientOf(form).geometry(), QRect(3, 3, 40, 30));

  const Screenshot shot = ShotOf(form);
  // Window pixel (x, y), both corners of its square of screen pixels.
  const auto at = [&shot](int x, int y) {
    const QRgb first = shot.image.pixel(x * shot.scale, y * shot.scale) & 0xFFFFFFu;
    const QRgb last =
        shot.image.pixel(x * shot.scale + shot.scale - 1, y * shot.scale + shot.scale - 1) &
        0xFFFFFFu;
    // 0x1000000 lies above every 24-bit colour, so a window pixel whose two corners differ fails
    // against any entry of the table.
    return first == last ? first : 0x1000000u;
  };
  struct Point {
    int x, y;
    QRgb colour;
  };
  // Each pair of rows walks one step inwards from the edges, 0 and 45 across, 0 and 35 down. The
  // bottom right corner pixels belong to the dark lines, the top left ones to the light.
  const Point points[] = {
      {0, 0, 0xD4D0C8},   {20, 0, 0xD4D0C8},  {0, 20, 0xD4D0C8},   // light, top and left
      {1, 1, 0xFFFFFF},   {20, 1, 0xFFFFFF},  {1, 20, 0xFFFFFF},   // white inside it
      {45, 35, 0x404040}, {20, 35, 0x404040}, {45, 20, 0x404040},  // dark grey, bottom and right
      {44, 34, 0x808080}, {20, 34, 0x808080}, {44, 20, 0x808080},  // grey inside it
      {2, 2, 0xD4D0C8},   {43, 33, 0xD4D0C8},                      // one line of button face
      {3, 3, 0x0000FF},   {42, 32, 0x0000FF},                      // the client area's Picture
  };
  for (const Point& point : points) {
    EXPECT_EQ(at(point.x, point.y), point.colour) << point.x << ", " << point.y;
  }
}

// ---------------------------------------------------------------- unloading

TEST_F(FormTest, AWindowUnloadedByItsOwnHandlerLivesUntilTheHandlerReturns) {
  class SelfUnloading final : public RecordingForm {};
  static forms::FormRef<SelfUnloading> frmSelf;
  SelfUnloading& form = *frmSelf;
  ShowAndWait(form);
  // The counter is shared by every RecordingForm of the process, so the test compares with its
  // value now and not with zero.
  const int destroyed = RecordingForm::destroyed;
  bool survived = false;
  // The running lambda is itself stored in the form. If the form were destroyed during the call,
  // the captures used after the loop would go with it, which is why survived is noted from inside.
  form.on_click = [&form, &survived, destroyed] {
    forms::Unload(form);
    // Events run here, the clean-up among them; the window must outlast us.
    for (int i = 0; i < 20; ++i) forms::DoEvents();
    form.events.push_back("still here");
    survived = RecordingForm::destroyed == destroyed;
  };
  QTest::mouseClick(&ClientOf(form), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(survived);
  // The reference lets go at once, although the window object may still be waiting for its
  // deletion.
  EXPECT_FALSE(frmSelf.Loaded());
  // Deletion needs the event loop, so up to 50 waits of 20 ms are allowed. The count must then
  // have risen by exactly one, neither leaked nor deleted twice.
  for (int i = 0; i < 50 && RecordingForm::destroyed == destroyed; ++i) {
    QTest::qWait(20);
  }
  EXPECT_EQ(RecordingForm::destroyed, destroyed + 1);
}

TEST_F(FormTest, TheCloseButtonUnloadsUnlessTheHandlerCancels) {
  class Closable final : public RecordingForm {};
  static forms::FormRef<Closable> frmClosable;
  ShowAndWait(*frmClosable);
  // Any nonzero value is meant as a cancel; -1 is the True of Visual Basic. The window must then
  // stay both loaded and visible, and closing it again with 0 unloads it.
  frmClosable->cancel_unload = -1;
  WindowOf(*frmClosable).close();
  EXPECT_TRUE(frmClosable.Loaded());
  EXPECT_TRUE(frmClosable->Visible());
  frmClosable->cancel_unload = 0;
  WindowOf(*frmClosable).close();
  EXPECT_FALSE(frmClosable.Loaded());
}

// ---------------------------------------------------------------- events

TEST_F(FormTest, AClickOnALabelIsTheLabelsAndOneBesideItTheWindows) {
  RecordingForm form;
  int label_clicks = 0;
  forms::LabelProps props;
  props.name = "Label2";
  props.bounds = {10, 10, 50, 15};
  props.caption = "kavrel@example.org";
  props.on_click = [&label_clicks] { ++label_clicks; };
  form.Add<forms::Label>(props);
  forms::LineProps line;
  line.x1 = 0;
  line.y1 = 50;
  line.x2 = 120;
  line.y2 = 50;
  line.width = 3;
  form.Add<forms::Line>(line);
  ShowAndWait(form);
  QTest::mouseClick(Find<QLabel>(form, "Label2"), Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(label_clicks, 1);
  // The label's click did not also reach the window: its list still holds nothing but the
  // activation.
  EXPECT_THAT(form.events, ElementsAre("Activate"));
  // The line runs along y = 50 and is 3 wide, so this point is on it. A line takes no clicks, and
  // the window gets this one.
  QTest::mouseClick(&ClientOf(form), Qt::LeftButton, {}, QPoint(60, 50));  // on the line
  EXPECT_THAT(form.events, ElementsAre("Activate", "Click"));
}

TEST_F(FormTest, KeyPreviewGivesCharacterKeysToTheWindowFirstAndNoOthers) {
  forms::FormProps props = RecordingForm::Props();
  props.key_preview = true;
  RecordingForm form(props);
  int presses = 0;
  forms::CommandButtonProps button;
  button.name = "Command1";
  button.bounds = {10, 10, 60, 25};
  button.caption = "OK";
  button.on_click = [&presses] { ++presses; };
  form.Add<forms::CommandButton>(button);
  ShowAndWait(form);
  // The preview matters only while a control has the focus; without this wait the keys could go to
  // the window anyway and the test would prove nothing.
  ASSERT_TRUE(
      WaitUntil([&] { return QApplication::focusWidget() == Find<QWidget>(form, "Command1"); }));
  // Keys are sent to the native window, not to a widget, so that Qt picks the receiver by focus as
  // it does for real input.
  QWindow* window = WindowOf(form).windowHandle();
  QTest::keyClick(window, Qt::Key_A);
  QTest::keyClick(window, Qt::Key_Left);
  QTest::keyClick(window, Qt::Key_F5);
  QTest::keyClick(window, Qt::Key_Shift);
  QTest::keyClick(window, Qt::Key_Space);  // reaches the button too: it is pressed
  QTest::keyClick(window, Qt::Key_Escape);
  QTest::keyClick(window, Qt::Key_C, Qt::ControlModifier);
  // The numbers are character codes: 97 is a small a, 32 the space, 27 Escape, and 3 is Ctrl+C, C
  // being the third letter. Left, F5 and Shift have no character and leave no entry.
  EXPECT_THAT(form.events,
              ElementsAre("Activate", "KeyPress 97", "KeyPress 32", "KeyPress 27", "KeyPress 3"));
  EXPECT_EQ(presses, 1);
}

TEST_F(FormTest, WithoutControlsTheWindowItselfGetsKeyPress) {
  RecordingForm form;
  ShowAndWait(form);
  QTest::keyClick(WindowOf(form).windowHandle(), Qt::Key_Return);
  QTest::keyClick(WindowOf(form).windowHandle(), Qt::Key_Down);
  // Return gives the carriage return, 13; Down has no character and is not reported.
  EXPECT_THAT(form.events, ElementsAre("Activate", "KeyPress 13"));
}

TEST_F(FormTest, WithoutKeyPreviewTheKeysOfAFocusedControlAreNotTheWindows) {
  RecordingForm form;
  forms::CommandButtonProps props;
  props.name = "Command1";
  props.caption = "OK";
  props.bounds = {10, 10, 60, 25};
  form.Add<forms::CommandButton>(props);
  ShowAndWait(form);
  ASSERT_TRUE(
      WaitUntil([&] { return QApplication::focusWidget() == Find<QWidget>(form, "Command1"); }));
  QTest::keyClick(WindowOf(form).windowHandle(), Qt::Key_X);
  EXPECT_THAT(form.events, ElementsAre("Activate"));
}

TEST_F(FormTest, TheKeyStateSeesKeysOfAnyWindowWithoutAutoRepeat) {
  RecordingForm first;
  RecordingForm second;
  ShowAndWait(first);
  ShowAndWait(second);
  ASSERT_TRUE(WaitUntil([&] { return second.IsActive(); }));
  QWindow* window = WindowOf(second).windowHandle();
  QTest::keyPress(window, Qt::Key_Left);
  QTest::keyPress(window, Qt::Key_Space);
  QTest::keyRelease(window, Qt::Key_Space);
  // GetAsyncKeyState sets the top bit of its 16-bit result while a key is down, which makes it
  // negative; the released space bar must read as zero or more.
  EXPECT_LT(win::GetAsyncKeyState(win::VK_LEFT), 0);
  EXPECT_GE(win::GetAsyncKeyState(win::VK_SPACE), 0);
  // The release and press that auto-repeat sends while a key is held.
  QKeyEvent repeat_up(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier, QString(), true);
  // The last argument marks the event as auto-repeat. The release half of such a pair must not
  // clear the key, or a held arrow would flicker between down and up.
  QKeyEvent repeat_down(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, QString(), true);
  QApplication::sendEvent(window, &repeat_up);
  EXPECT_LT(win::GetAsyncKeyState(win::VK_LEFT), 0);
  QApplication::sendEvent(window, &repeat_down);
  first.Show();  // still held while another window of ours has the focus
  ASSERT_TRUE(WaitUntil([&] { return first.IsActive(); }));
  EXPECT_LT(win::GetAsyncKeyState(win::VK_LEFT), 0);
  // The press went to the second window and the release goes to the first: the state belongs to
  // the process, not to the window that saw the press.
  QTest::keyRelease(WindowOf(first).windowHandle(), Qt::Key_Left);
  EXPECT_GE(win::GetAsyncKeyState(win::VK_LEFT), 0);
}

TEST_F(FormTest, EnterAndEscapePressTheDefaultAndCancelButtonsAndTabOrderGivesFocus) {
  RecordingForm form;
  std::vector<std::string> pressed;
  const auto add = [&](const char* name, int tab_index, bool is_default, bool is_cancel) {
    forms::CommandButtonProps props;
    props.name = name;
    props.caption = name;
    props.bounds = {0, 30 * tab_index, 80, 25};
    props.tab_index = tab_index;
    props.is_default = is_default;
    props.is_cancel = is_cancel;
    // The name is captured as a pointer, which is enough because the callers pass string literals.
    props.on_click = [&pressed, name] { pressed.emplace_back(name); };
    form.Add<forms::CommandButton>(props);
  };
  add("cmdSysInfo", 2, false, false);  // added first, but second in the tab order
  // One button is both default and cancel, so Enter and Escape can each press it without its
  // having the focus.
  add("cmdOK", 0, true, true);
  forms::PictureBoxProps picture;
  picture.name = "picIcon";
  picture.bounds = {90, 0, 20, 20};
  picture.tab_index = 1;
  form.Add<forms::PictureBox>(picture);
  ShowAndWait(form);
  QWindow* window = WindowOf(form).windowHandle();
  ASSERT_TRUE(
      WaitUntil([&] { return QApplication::focusWidget() == Find<QWidget>(form, "cmdOK"); }));
  QTest::keyClick(window, Qt::Key_Escape);
  QTest::keyClick(window, Qt::Key_Tab);  // to the picture box: Enter is the default's
  QTest::keyClick(window, Qt::Key_Return);
  QTest::keyClick(window, Qt::Key_Tab);  // to cmdSysInfo, which takes Enter itself
  EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>(form, "cmdSysInfo"));
  QTest::keyClick(window, Qt::Key_Return);
  QTest::keyClick(window, Qt::Key_Escape);
  // In order: Escape presses the cancel button, Enter on the picture box the default one, Enter on
  // cmdSysInfo that button itself, and Escape the cancel button again, wherever the focus is.
  EXPECT_THAT(pressed, ElementsAre("cmdOK", "cmdOK", "cmdSysInfo", "cmdOK"));
}

TEST_F(FormTest, MenuItemsOfOneArrayShareAHandlerThatGetsTheIndex) {
  RecordingForm form;
  std::vector<int> clicked;
  forms::MenuProps menu;
  menu.caption = "&Help";
  menu.items = {{"&Playing Procedure"}, {"&About"}};
  menu.on_click = [&clicked](std::int16_t index) { clicked.push_back(index); };
  form.AddMenu(menu);
  const QList<QAction*> actions = WindowOf(form).findChild<QMenuBar*>()->actions();
  ASSERT_EQ(actions.size(), 1);
  const QList<QAction*> items = actions[0]->menu()->actions();
  ASSERT_EQ(items.size(), 2);
  // Triggered in reverse, so that the expected 1, 0 can come only from the items' positions and
  // not from the order of the clicks.
  items[1]->trigger();
  items[0]->trigger();
  EXPECT_THAT(clicked, ElementsAre(1, 0));
}

TEST_F(FormTest, DoEventsCanBeEnteredAgainFromAHandlerItRuns) {
  RecordingForm form;
  ShowAndWait(form);
  int depth = 0;
  int deepest = 0;
  form.on_click = [&] {
    ++depth;
    deepest = std::max(deepest, depth);
    // Each call below the limit queues one more click and runs events until a deeper call has
    // raised deepest above its own depth. Call 1 thus waits for call 2, and so on; call 250 queues
    // nothing, and the loops then end one after another as the calls return.
    if (depth < 250) {
      // The client area is the timer's context object, so the queued click is dropped if that
      // widget goes first.
      QTimer::singleShot(0, &ClientOf(form), [&form] {
        QTest::mouseClick(&ClientOf(form), Qt::LeftButton, {}, QPoint(5, 5));
      });
      while (deepest == depth && depth < 250) forms::DoEvents();
    }
    --depth;
  };
  QTest::mouseClick(&ClientOf(form), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(deepest, 250);
  // Every nested call came back, each having undone its own increment.
  EXPECT_EQ(depth, 0);
}

// ---------------------------------------------------------------- controls

TEST_F(FormTest, ADisabledLockedTextBoxKeepsItsTextItsColourAndTakesNoFocus) {
  RecordingForm form;
  forms::TextBoxProps props;
  props.name = "Text1";
  props.bounds = {0, 0, 120, 60};
  props.text = "\tThe playing procedure \r\nof this game.\r\n";
  props.multi_line = true;
  props.locked = true;
  props.enabled = false;
  props.fore_color = forms::Color::Rgb(0, 0, 128);
  const forms::TextBox& box = form.Add<forms::TextBox>(props);
  // The text must come back unchanged, with its tab, the trailing space and the \r\n line ends,
  // whatever form the widget keeps it in.
  EXPECT_EQ(box.Text(), props.text);
  auto* edit = Find<QPlainTextEdit>(form, "Text1");
  ASSERT_NE(edit, nullptr);
  // Two line ends make three blocks, the last one empty.
  EXPECT_EQ(edit->document()->blockCount(), 3);
  EXPECT_FALSE(edit->isEnabled());
  EXPECT_TRUE(edit->isReadOnly());
  // Qt greys disabled text by default, so the colour has to be set for the palette's Disabled
  // group as well.
  EXPECT_EQ(edit->palette().color(QPalette::Disabled, QPalette::Text), QColor(0, 0, 128));
  EXPECT_EQ(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(FormTest, APictureBoxSizesItselfToItsPictureAndBorder) {
  RecordingForm form;
  forms::PictureBoxProps props;
  props.name = "picIcon";
  props.bounds = {20, 10, 10, 10};
  props.auto_size = true;
  props.resource = "test-4x3.bmp";
  forms::PictureBox& box = form.Add<forms::PictureBox>(props);
  const QWidget* widget = Find<QWidget>(form, "picIcon");
  // The 4 by 3 picture plus 2 pixels of border on each side makes 8 by 7. The position stays, and
  // the 10 by 10 asked for gives way to auto_size.
  EXPECT_EQ(widget->geometry(), QRect(20, 10, 8, 7));
  box.SetPicture(SolidPicture(90, 105, qRgb(1, 2, 3)));
  // Sized again for the new picture: 90 + 4 by 105 + 4.
  EXPECT_EQ(widget->size(), QSize(94, 109));
  EXPECT_EQ(box.GetPicture().Width(), 90);

  forms::PictureBoxProps hidden;
  hidden.name = "Picture1";
  hidden.bounds = {48, 88, 65, 81};
  hidden.visible = false;
  forms::PictureBox& ferry = form.Add<forms::PictureBox>(hidden);
  ferry.SetPicture(SolidPicture(600, 612, qRgb(1, 2, 3)));
  EXPECT_FALSE(ferry.Visible());
  EXPECT_EQ(ferry.GetPicture().Width(), 600);  // the whole picture, not the box
  // Without auto_size the box keeps its bounds, however large the picture it holds.
  EXPECT_EQ(Find<QWidget>(form, "Picture1")->size(), QSize(65, 81));
}

TEST_F(FormTest, ALabelShowsItsCaptionInItsFontAndColours) {
  RecordingForm form;
  forms::LabelProps props;
  props.name = "lblTitle";
  props.bounds = {8, 8, 83, 31};
  props.caption = "Kavrel";
  props.font = {"Times New Roman", 20.25, false, false};
  props.fore_color = forms::Color::Rgb(64, 64, 64);
  props.back_color = forms::Color::Rgb(255, 128, 128);
  const forms::Label& label = form.Add<forms::Label>(props);
  EXPECT_EQ(label.Caption(), "Kavrel");
  const QLabel* widget = Find<QLabel>(form, "lblTitle");
  EXPECT_EQ(widget->text(), "Kavrel");
  // A point is 1/72 inch, so 20.25 * 96 / 72 = 27 pixels.
  EXPECT_EQ(widget->font().pixelSize(), 27);  // 20.25 pt at 96 dots per inch
  EXPECT_TRUE(widget->autoFillBackground());
  EXPECT_EQ(widget->palette().color(QPalette::Window), QColor(255, 128, 128));
  EXPECT_EQ(widget->palette().color(QPalette::WindowText), QColor(64, 64, 64));
}

// ---------------------------------------------------------------- errors

// Closes the error box as a user would and says what it showed.
void DismissMessageBoxes() {
  // Repeats until the program ends, since the box does not exist yet when this is called. A modal
  // box runs an event loop of its own, and the timer goes on firing in it.
  auto* timer = new QTimer(QCoreApplication::instance());
  QObject::connect(timer, &QTimer::timeout, [] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
        std::fprintf(stderr, "box [%s] [%s]\n", box->windowTitle().toStdString().c_str(),
                     box->text().toStdString().c_str());
        // Closing the box lets the code that showed it go on to end the program; the text was
        // printed first, for the death test to match.
        box->accept();
      }
    }
  });
  timer->start(10);
}

void FailInAHandler() {
  forms::internal::SetAppTitle("KAVREL");
  RecordingForm form;
  ShowAndWait(form);
  form.on_click = [] {
    throw forms::RuntimeError(forms::error::kFileNotFound, "File not found: /x/Kavrel.jpg");
  };
  // Must come before the click, which does not return while the error box is open.
  DismissMessageBoxes();
  QTest::mouseClick(&ClientOf(form), Qt::LeftButton, {}, QPoint(5, 5));
  // Reached only if the error did not end the program. The function would then return, and the
  // death test fails for a statement that did not exit.
  std::fprintf(stderr, "the handler's caller went on\n");
}

using FormDeathTest = FormTest;

TEST_F(FormDeathTest, AnErrorInAHandlerIsShownAndEndsTheProgram) {
  // This style starts the test program afresh for the death test instead of just forking, which
  // matters once Qt may have threads running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The text is a regular expression, so the box's square brackets are escaped.
  EXPECT_EXIT(FailInAHandler(), ::testing::ExitedWithCode(1),
              "box \\[KAVREL\\] \\[Run-time error '53':\n\nFile not found: /x/Kavrel.jpg\\]");
}

void RunWithoutDisplay() {
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  ::unsetenv("QT_QPA_PLATFORM");
  // A writable array, because argv holds pointers to non-const characters; the list ends with a
  // null pointer as main's does.
  char name[] = "kavrel";
  char* argv[] = {name, nullptr};
  // The callback exits with 9, so a Run that went ahead without a display would show as status 9.
  // Otherwise its return value becomes the exit status, expected to be 2.
  std::exit(forms::Run(1, argv, "KAVREL", [] { std::exit(9); }));
}

TEST(RunDeathTest, WithoutADisplayRunSaysHowToPlayInOneLine) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The middle of the message is left open; its start, the suggested command and the line end
  // after it are fixed.
  EXPECT_EXIT(RunWithoutDisplay(), ::testing::ExitedWithCode(2),
              "KAVREL: no graphical display is set; .*xvfb-run -a kavrel\n$");
}

}  // namespace

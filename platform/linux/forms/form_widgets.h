// SPDX-License-Identifier: MIT
// The Qt widgets behind a Form and its controls.
#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QMargins>
#include <QMenuBar>
#include <QMetaObject>
#include <QPainter>
#include <QPoint>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "platform/forms/form_events.h"
#include "platform/forms/forms.h"
#include "platform/forms/forms_core.h"
#include "platform/linux/winapi/window_surface.h"

namespace forms {

class ClientArea;
class ShmPresent;
class FormWindow;

struct Picture::Impl {
  QImage image;  // Format_RGB32
};

struct Form::Impl {
  FormProps props;
  QPointer<FormWindow> window;
  ClientArea* client = nullptr;  // a child of window
  QMenuBar* menu_bar = nullptr;  // made with the first menu
  Picture picture;
  win::HDC hdc = 0;
  internal::FormLife life;
  bool placed = false;
  int zoom = 1;  // client pixels shown as zoom x zoom blocks
  bool full_screen = false;
  QRect normal_place;  // the client area's place before the whole screen
  std::function<void(ViewKey)> on_view_key;
  std::vector<QMetaObject::Connection> connections;
  struct TabStop {
    int index;
    QPointer<QWidget> widget;
  };
  std::vector<TabStop> tab_stops;
  QPointer<QPushButton> default_button;
  QPointer<QPushButton> cancel_button;

  void AddTabStop(int index, QWidget* widget);
  void FocusFirstTabStop();
  ~Impl();
};

// What a control's widget calls when it is clicked; cut off when the
// control goes, since Qt deletes the widget later.
struct Clickable {
  Form* form = nullptr;
  std::function<void()> on_click;
  void Fire();
};

struct Control::Impl {
  QPointer<QWidget> widget;
  Clickable* clickable = nullptr;  // part of widget, when it can be clicked
  ~Impl();
};

// The client area: the window's Picture and background, and the pixels a
// blit to the window's device context writes.
class ClientArea final : public QWidget, public win::WindowSurface {
 public:
  ClientArea(Form& form, QWidget* parent);
  ~ClientArea() override;
  void Detach() { form_ = nullptr; }

  QSize sizeHint() const override;
  // None: Qt paints a widget through its backing store and asks for no
  // engine, except once the frames go to the screen through shared memory,
  // when it must find none to paint with.
  QPaintEngine* paintEngine() const override;
  win::PixelView Pixels() override;
  void Present(const win::PixelRect& area) override;

  // Paints the Picture over the background into the pixels, as a repaint
  // from outside shows them.
  void RenderBackground(const QRegion& area);

  // Shows every client pixel as a zoom x zoom block, the widget as large as
  // that; or, over the whole screen, at the largest zoom its size allows,
  // centred, black round it. Only for windows of fixed size.
  void SetZoom(int zoom);
  void SetFillsScreen(bool fills);
  QRect PlayRect() const { return {origin_, pixels_.size() * zoom_}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool PresentIntoBackingStore(const QRect& area);
  void FitPlayToScreen();
  void PaintZoomed(QPainter& painter, const QRegion& region);
  void StartSharedPresent();
  void StopSharedPresent();
  int ScreenScale() const;
  bool PutThroughShm(const QRect& area);
  void ShowThroughShm(const QRegion& region);
  QRect PixelsUnder(const QRect& wanted) const;

  Form* form_;
  QImage pixels_;  // logical client size, 0x00RRGGBB
  int zoom_ = 1;
  QPoint origin_;  // where the client's pixels begin in the widget
  bool fills_screen_ = false;
  bool presenting_ = false;
  bool pressed_ = false;
  // The present through shared memory: tried at the first blit, since only
  // a window that games draw on needs it; until then Qt paints.
  std::unique_ptr<ShmPresent> shm_;
  bool shm_tried_ = false;
};

class FormWindow final : public QWidget {
 public:
  FormWindow(Form& form, Qt::WindowFlags flags);
  void Detach() { form_ = nullptr; }
  Form* form() const { return form_; }

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  Form* form_;
};

namespace internal {
// Makes a Watcher and gives it every event of the application first, once
// per application: the watcher goes with the application it watches. Null
// when no application runs or the watcher is in place already.
template <class Watcher>
Watcher* WatchApplication() {
  static QPointer<QObject> installed;
  QCoreApplication* application = QCoreApplication::instance();
  if (!application || installed) return nullptr;
  auto* watcher = new Watcher;
  installed = watcher;
  watcher->setParent(application);
  application->installEventFilter(watcher);
  return watcher;
}

// The Form behind a top-level Qt window, if it is one of ours.
Form* FormOf(QObject* object);
// Raises KeyPress on a window with key preview before its controls see the
// key; true when the handler swallowed it.
bool PreviewKey(Form& form, QKeyEvent& event);
// Asks the window manager now what frame it will draw round a top-level
// window that is not yet shown, making the window's native window; the
// answer comes meanwhile, and the next ExpectedFrameMargins takes it.
void AskFrameMargins(QWidget& window);
// The frame the window manager will draw round a top-level window that is
// not yet shown, in logical pixels; none where no window manager tells.
QMargins ExpectedFrameMargins(QWidget& window);
// Puts a top-level window that exists but is not yet shown in the middle of
// the screen's free area as the user will see it, its frame included.
void CentreOnScreen(QWidget& window);
}  // namespace internal

}  // namespace forms

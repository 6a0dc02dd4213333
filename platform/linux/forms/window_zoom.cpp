// SPDX-License-Identifier: MIT
// How large a window of fixed size shows: a whole-number zoom of its client
// area, or the whole screen. The client area does the enlarging; this part
// sizes and places the window round it.
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "platform/forms/forms_backend.h"
#include "platform/linux/forms/form_widgets.h"
#include "platform/linux/forms/forms_internal.h"

namespace forms {
namespace {

bool Zoomable(const Form::Impl& impl) {
  return impl.window && impl.client && impl.props.border != BorderStyle::kSizable;
}

const QScreen* ScreenOf(const QWidget& window) {
  const QScreen* screen = window.screen();
  return screen ? screen : QGuiApplication::primaryScreen();
}

// The frame round the window, as the window manager drew it, or as it will.
QMargins FrameOf(QWidget& window) {
  if (!window.isVisible()) return internal::ExpectedFrameMargins(window);
  const QRect outer = window.frameGeometry();
  const QRect inner = window.geometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

int MenuBarHeight(const Form::Impl& impl, int width) {
  if (!impl.menu_bar) return 0;
  const int wrapped = impl.menu_bar->heightForWidth(width);
  return wrapped > 0 ? wrapped : impl.menu_bar->sizeHint().height();
}

// The window, frame and all, in the middle of its screen's free area. Moved
// by the difference, since a shown window's position counts its frame in.
void CentreShownWindow(QWidget& window) {
  const QScreen* screen = ScreenOf(window);
  if (!screen) return;
  const QRect available = screen->availableGeometry();
  const QMargins frame = FrameOf(window);
  const QSize outer = window.size().grownBy(frame);
  const QPoint corner(available.x() + std::max(0, (available.width() - outer.width()) / 2),
                      available.y() + std::max(0, (available.height() - outer.height()) / 2));
  const QPoint client_now = window.geometry().topLeft();
  const QPoint client_wanted = corner + QPoint(frame.left(), frame.top());
  window.move(window.pos() + (client_wanted - client_now));
}

void ResizeForZoom(Form::Impl& impl) {
  impl.client->SetZoom(impl.zoom);
  impl.window->layout()->activate();
  impl.window->adjustSize();
  if (impl.placed) CentreShownWindow(*impl.window);
}

}  // namespace

int Zoom(Form& form) { return form.impl().zoom; }

namespace internal {

bool CanZoom(Form& form) { return Zoomable(form.impl()); }

bool FitsScreenAt(Form& form, int zoom) {
  Form::Impl& impl = form.impl();
  const QScreen* screen = ScreenOf(*impl.window);
  if (!screen) return false;
  const QRect available = screen->availableGeometry();
  const QMargins frame = FrameOf(*impl.window);
  const int width = std::max(1, impl.props.client_width) * zoom;
  const int height = std::max(1, impl.props.client_height) * zoom;
  return width + frame.left() + frame.right() <= available.width() &&
         height + MenuBarHeight(impl, width) + frame.top() + frame.bottom() <= available.height();
}

void ApplyZoom(Form& form, int zoom) {
  Form::Impl& impl = form.impl();
  impl.zoom = zoom;
  ResizeForZoom(impl);
}

}  // namespace internal

bool FullScreen(Form& form) { return form.impl().full_screen; }

void SetFullScreen(Form& form, bool full_screen) {
  Form::Impl& impl = form.impl();
  if (!Zoomable(impl) || full_screen == impl.full_screen) return;
  impl.full_screen = full_screen;
  QLayout& layout = *impl.window->layout();
  if (full_screen) {
    impl.normal_place = impl.window->geometry();
    layout.setSizeConstraint(QLayout::SetNoConstraint);
    impl.window->setMinimumSize(0, 0);
    impl.window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    impl.client->SetFillsScreen(true);
    impl.window->showFullScreen();
    return;
  }
  impl.window->showNormal();
  impl.client->SetFillsScreen(false);
  layout.setSizeConstraint(QLayout::SetFixedSize);
  impl.client->SetZoom(impl.zoom);
  layout.activate();
  impl.window->adjustSize();
  // The client area's place: the frame may not be back round it yet.
  impl.window->setGeometry(QRect(impl.normal_place.topLeft(), impl.window->size()));
}

void OnViewKey(Form& form, std::function<void(ViewKey key)> handler) {
  form.impl().on_view_key = std::move(handler);
  if (form.impl().on_view_key) internal::WatchViewKeys();
}

}  // namespace forms

// SPDX-License-Identifier: MIT
// A window's client area: its background and Picture, and the pixels that
// blits to the window's device context write and present.
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <algorithm>

#include "platform/forms/form_widgets.h"
#include "platform/forms/forms_internal.h"
#include "platform/forms/look.h"

namespace forms {

QColor BackgroundOf(const FormProps& props) {
  return props.back_color ? look::ToQColor(*props.back_color) : QColor::fromRgb(look::kButtonFace);
}

// Reads the form's props, so they must be filled in before this runs. The image is at least 1 x 1
// even for a zero-sized client, since Qt cannot paint on an empty image.
ClientArea::ClientArea(Form& form, QWidget* parent)
    : QWidget(parent),
      form_(&form),
      pixels_(std::max(1, form.impl().props.client_width),
              std::max(1, form.impl().props.client_height), QImage::Format_RGB32) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  const bool fixed = form.impl().props.border != BorderStyle::kSizable;
  if (fixed) {
    setFixedSize(form.impl().props.client_width, form.impl().props.client_height);
  } else {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(1, 1);
  }
  // A new QImage holds undefined pixels, so it is filled before anything paints or blits.
  RenderBackground(pixels_.rect());
}

QSize ClientArea::sizeHint() const {
  if (!form_) return QWidget::sizeHint();
  return {form_->impl().props.client_width, form_->impl().props.client_height};
}

// The rows point straight into pixels_. A resize replaces that image, so pointers taken earlier
// must not be used after it.
win::PixelRows ClientArea::Pixels() {
  win::PixelRows rows;
  rows.first_row = reinterpret_cast<std::uint32_t*>(pixels_.bits());
  rows.width = pixels_.width();
  rows.height = pixels_.height();
  rows.stride_pixels = static_cast<int>(pixels_.bytesPerLine() / 4);
  return rows;
}

// repaint() runs paintEvent before it returns, while presenting_ is still set. A deferred update()
// would paint after the flag had dropped, and RenderBackground would wipe the blit. The area is
// clipped first: x 300 and width 40 in a 320-pixel-wide client leave 20 columns.
void ClientArea::Present(int x, int y, int width, int height) {
  const QRect area = QRect(x, y, width, height) & rect();
  if (area.isEmpty() || !isVisible()) return;
  presenting_ = true;
  repaint(area);
  presenting_ = false;
}

void ClientArea::RenderBackground(const QRect& area) {
  QPainter painter(&pixels_);
  painter.setClipRect(area);
  painter.fillRect(area, form_ ? BackgroundOf(form_->impl().props) : QColor(Qt::black));
  if (form_ && !form_->impl().picture.IsEmpty()) {
    painter.drawImage(0, 0, form_->impl().picture.impl()->image);
  }
}

void ClientArea::paintEvent(QPaintEvent* event) {
  // A repaint that no blit asked for shows the Picture again: what a game
  // drew through the device context is not kept.
  if (!presenting_) RenderBackground(event->rect());
  QPainter painter(this);
  // Whole screen pixels per game pixel, never smoothed.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(event->rect(), pixels_, event->rect());
}

void ClientArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // An unchanged size keeps the pixels already drawn, and an empty one would give a null image.
  if (size() == pixels_.size() || width() <= 0 || height() <= 0) return;
  pixels_ = QImage(size(), QImage::Format_RGB32);
  RenderBackground(pixels_.rect());
}

void ClientArea::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void ClientArea::mouseReleaseEvent(QMouseEvent* event) {
  // A click needs the left button pressed and released here, with the release inside the client;
  // pressing another button in between cancels it.
  const bool click = pressed_ && event->button() == Qt::LeftButton &&
                     rect().contains(event->position().toPoint());
  pressed_ = false;
  event->accept();
  if (click && form_) {
    // The handler gets the form by a local copy, so it does not read this widget's members while
    // it runs.
    Form* form = form_;
    internal::Dispatch(form, [form] { FormEvents::Click(*form); });
  }
}

}  // namespace forms

// SPDX-License-Identifier: MIT
// A window's client area: its background and Picture, and the pixels that
// blits to the window's device context write and present.
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <QBackingStore>
#include <QCoreApplication>
#include <QExposeEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/linux/forms/form_widgets.h"
#include "platform/linux/forms/forms_internal.h"
#include "platform/linux/forms/look.h"
#include "platform/linux/forms/shm_present.h"
#include "platform/linux/forms/x11_session.h"

namespace forms {
namespace {

bool g_present_by_repaint = false;

QRect ToQRect(const win::PixelRect& area) { return {area.x, area.y, area.width, area.height}; }

// The part of the window that X says was uncovered. Qt keeps it from
// widgets (they are meant to repaint from their backing store), but the
// client area must know it to show its Picture there and nowhere else.
struct ExposeAccess final : QExposeEvent {
  static const QRegion& RegionOf(const QExposeEvent& event) {
    return event.*(&ExposeAccess::m_region);
  }
};

// Qt would put back the pixels it kept; the client area shows its Picture
// again instead, wherever the window was uncovered, and keeps what a game
// drew everywhere else.
class ExposeWatcher final : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Expose || !watched->isWindowType()) return false;
    auto* window = static_cast<QWindow*>(watched);
    Form* form = internal::FormOf(watched);
    if (!form || !form->impl().client || !window->isExposed()) return false;
    ClientArea& client = *form->impl().client;
    const QRegion exposed = ExposeAccess::RegionOf(static_cast<QExposeEvent&>(*event));
    const QPoint origin = client.mapTo(client.window(), QPoint(0, 0));
    // An empty region is the whole window, as on its first showing.
    const QRegion mine =
        exposed.isEmpty() ? QRegion(client.rect()) : exposed.translated(-origin) & client.rect();
    // Marked before Qt handles the exposure, so that the same pass paints it.
    if (!mine.isEmpty()) client.update(mine);
    return false;
  }
};

// Whole screen pixels per game pixel on a screen scaled by a whole number;
// 0 where the scale is not one.
int WholeScale(qreal ratio) {
  const long whole = std::lround(ratio);
  return whole >= 1 && std::abs(ratio - static_cast<qreal>(whole)) < 1e-6 ? static_cast<int>(whole)
                                                                          : 0;
}

// One row of game pixels made opaque and each repeated kScale times. The
// scale is a constant here so that the compiler lays the copies out flat.
template <int kScale>
void ReplicateRow(const std::uint32_t* __restrict from, std::uint32_t* __restrict to, int count,
                  std::uint32_t alpha) {
  for (int x = 0; x < count; ++x) {
    const std::uint32_t pixel = from[x] | alpha;
    for (int i = 0; i < kScale; ++i) to[x * kScale + i] = pixel;
  }
}

// Two copies of a pixel are one 64-bit store.
template <>
void ReplicateRow<2>(const std::uint32_t* __restrict from, std::uint32_t* __restrict to, int count,
                     std::uint32_t alpha) {
  for (int x = 0; x < count; ++x) {
    const std::uint64_t pair = std::uint64_t{from[x] | alpha} * 0x0000000100000001ull;
    std::memcpy(to + 2 * x, &pair, sizeof pair);
  }
}

void ReplicateRowAnyScale(const std::uint32_t* from, std::uint32_t* to, int count, int scale,
                          std::uint32_t alpha) {
  for (int x = 0; x < count; ++x) {
    const std::uint32_t pixel = from[x] | alpha;
    for (int i = 0; i < scale; ++i) *to++ = pixel;
  }
}

// Copies a rectangle of 0x00RRGGBB pixels into 32-bit pixels (pitch in
// bytes), each pixel repeated scale times across and down. The window's
// image may carry alpha, which must then be opaque.
void Replicate(const QImage& from, const QRect& area, uchar* base, qsizetype pitch, QPoint at,
               int scale, std::uint32_t alpha) {
  const int count = area.width();
  const auto bytes = static_cast<std::size_t>(count) * static_cast<std::size_t>(scale) * 4;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const auto* source =
        reinterpret_cast<const std::uint32_t*>(from.constScanLine(y)) + area.left();
    const int first = at.y() + (y - area.top()) * scale;
    auto* target = reinterpret_cast<std::uint32_t*>(base + first * pitch) + at.x();
    switch (scale) {
      case 1:
        if (alpha == 0) {
          std::memcpy(target, source, bytes);
        } else {
          ReplicateRow<1>(source, target, count, alpha);
        }
        break;
      case 2:
        ReplicateRow<2>(source, target, count, alpha);
        break;
      case 3:
        ReplicateRow<3>(source, target, count, alpha);
        break;
      default:
        ReplicateRowAnyScale(source, target, count, scale, alpha);
        break;
    }
    for (int i = 1; i < scale; ++i)
      std::memcpy(base + (first + i) * pitch + at.x() * 4, target, bytes);
  }
}

// On X with MIT-SHM the client area is an X window of its own from the
// start, painted by Qt as any other until the first blit; from then on the
// frames reach it from shared memory on a connection of our own. Made when
// the window is, so that becoming our own later needs no new window, whose
// first showing would look like an uncovering. Anywhere else, or if a step
// fails, the frames go through Qt as before.
bool SharedPresentMayWork() {
  // Qt's own switch for MIT-SHM counts for ours too.
  if (QGuiApplication::platformName() != QLatin1String("xcb") ||
      qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) {
    return false;
  }
  xcb_connection_t* connection = internal::X11Connection();
  if (!internal::X11Display() || !connection) return false;
  // Qt asked the server already; the answer is kept, no round trip.
  const xcb_query_extension_reply_t* shm = xcb_get_extension_data(connection, &xcb_shm_id);
  return shm && shm->present;
}

}  // namespace

QColor BackgroundOf(const FormProps& props) {
  return props.back_color ? look::ToQColor(*props.back_color) : QColor::fromRgb(look::kButtonFace);
}

namespace internal {

void SetPresentByRepaint(bool by_repaint) { g_present_by_repaint = by_repaint; }

void WatchExposures() { WatchApplication<ExposeWatcher>(); }

}  // namespace internal

ClientArea::~ClientArea() = default;

ClientArea::ClientArea(Form& form, QWidget* parent)
    : QWidget(parent),
      form_(&form),
      pixels_(std::max(1, form.impl().props.client_width),
              std::max(1, form.impl().props.client_height), QImage::Format_RGB32) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  if (SharedPresentMayWork()) {
    // The menu bar beside it stays as it is.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    setAttribute(Qt::WA_NativeWindow);
  }
  const bool fixed = form.impl().props.border != BorderStyle::kSizable;
  if (fixed) {
    setFixedSize(form.impl().props.client_width, form.impl().props.client_height);
  } else {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(1, 1);
  }
  RenderBackground(pixels_.rect());
}

QSize ClientArea::sizeHint() const {
  if (!form_) return QWidget::sizeHint();
  return {form_->impl().props.client_width, form_->impl().props.client_height};
}

win::PixelView ClientArea::Pixels() {
  return {reinterpret_cast<std::uint32_t*>(pixels_.bits()), pixels_.width(), pixels_.height(),
          static_cast<int>(pixels_.bytesPerLine() / 4)};
}

QPaintEngine* ClientArea::paintEngine() const { return nullptr; }

void ClientArea::Present(const win::PixelRect& rect) {
  const QRect area = ToQRect(rect) & pixels_.rect();
  if (area.isEmpty() || !isVisible()) return;
  if (!g_present_by_repaint) {
    if (!shm_tried_) StartSharedPresent();
    if (shm_ && PutThroughShm(area)) return;
    // Once the client area is a window of its own, Qt's backing store of
    // the top-level window no longer reaches the screen there.
    if (!internalWinId() && PresentIntoBackingStore(area)) return;
  }
  presenting_ = true;
  repaint(QRect(origin_ + area.topLeft() * zoom_, area.size() * zoom_));
  presenting_ = false;
}

// The frame goes straight into the window's backing store and from there to
// the screen: no paint event, no painter, no scaling filter, only whole
// pixels repeated. Where the store is not a plain 32-bit image at a whole
// scale, the ordinary repaint does it instead.
bool ClientArea::PresentIntoBackingStore(const QRect& area) {
  QWidget* top = window();
  QWindow* handle = top->windowHandle();
  QBackingStore* store = top->backingStore();
  if (!handle || !handle->isExposed() || !store || !store->handle()) return false;
  const int scale = WholeScale(handle->devicePixelRatio());
  if (scale == 0 || store->size() != top->size()) return false;
  const QRect on_client(origin_ + area.topLeft() * zoom_, area.size() * zoom_);
  const QRect in_window = on_client.translated(mapTo(top, QPoint(0, 0)));
  store->beginPaint(in_window);
  QPaintDevice* device = store->paintDevice();
  bool drawn = false;
  if (device && device->devType() == QInternal::Image) {
    QImage& image = *static_cast<QImage*>(device);
    const QRect target(in_window.topLeft() * scale, in_window.size() * scale);
    const QImage::Format format = image.format();
    const bool plain = format == QImage::Format_RGB32;
    const bool with_alpha =
        format == QImage::Format_ARGB32_Premultiplied || format == QImage::Format_ARGB32;
    if ((plain || with_alpha) && image.rect().contains(target)) {
      Replicate(pixels_, area, image.bits(), image.bytesPerLine(), target.topLeft(), scale * zoom_,
                with_alpha ? 0xFF000000u : 0u);
      drawn = true;
    }
  }
  store->endPaint();
  if (drawn) store->flush(in_window, handle);
  return drawn;
}

int ClientArea::ScreenScale() const { return WholeScale(devicePixelRatioF()); }

void ClientArea::StartSharedPresent() {
  shm_tried_ = true;
  Display* display = internal::X11Display();
  if (!internalWinId() || !display || ScreenScale() == 0) return;
  std::unique_ptr<ShmPresent> shm = ShmPresent::ConnectLike(display);
  if (!shm || !shm->Target(static_cast<std::uint32_t>(internalWinId()))) return;
  setAttribute(Qt::WA_PaintOnScreen);
  setAttribute(Qt::WA_NoSystemBackground);
  shm_ = std::move(shm);
}

void ClientArea::StopSharedPresent() {
  shm_.reset();
  setAttribute(Qt::WA_PaintOnScreen, false);
  update();
}

bool ClientArea::PutThroughShm(const QRect& area) {
  const int screen = ScreenScale();
  const int scale = screen * zoom_;
  const win::PixelView frame =
      screen ? shm_->NextFrame(pixels_.width() * scale, pixels_.height() * scale)
             : win::PixelView{};
  if (frame.Empty()) {
    StopSharedPresent();
    return false;
  }
  Replicate(pixels_, area, reinterpret_cast<uchar*>(frame.first_row), frame.stride * 4,
            area.topLeft() * scale, scale, 0);
  const QPoint at = (origin_ + area.topLeft() * zoom_) * screen;
  shm_->Put({area.x() * scale, area.y() * scale, area.width() * scale, area.height() * scale},
            at.x(), at.y());
  return true;
}

// What a paint event shows, through shared memory: the client pixels under
// the region, black round the play area.
void ClientArea::ShowThroughShm(const QRegion& region) {
  const int screen = ScreenScale();
  const QRect play = PlayRect();
  std::vector<win::PixelRect> black;
  for (const QRect& rect : region - QRegion(play)) {
    black.push_back(
        {rect.x() * screen, rect.y() * screen, rect.width() * screen, rect.height() * screen});
  }
  if (screen && !black.empty()) shm_->FillBlack(black.data(), static_cast<int>(black.size()));
  const QRect wanted = region.boundingRect() & play;
  if (!wanted.isEmpty()) PutThroughShm(PixelsUnder(wanted));
}

// The client pixels that a part of the play area shows, whole ones.
QRect ClientArea::PixelsUnder(const QRect& wanted) const {
  return {QPoint((wanted.left() - origin_.x()) / zoom_, (wanted.top() - origin_.y()) / zoom_),
          QPoint((wanted.right() - origin_.x()) / zoom_, (wanted.bottom() - origin_.y()) / zoom_)};
}

void ClientArea::RenderBackground(const QRegion& area) {
  QPainter painter(&pixels_);
  painter.setClipRegion(area);
  painter.fillRect(pixels_.rect(), form_ ? BackgroundOf(form_->impl().props) : QColor(Qt::black));
  if (form_ && !form_->impl().picture.IsEmpty()) {
    painter.drawImage(0, 0, form_->impl().picture.impl()->image);
  }
}

void ClientArea::paintEvent(QPaintEvent* event) {
  const bool zoomed = zoom_ != 1 || fills_screen_;
  // A repaint that no blit asked for shows the Picture again: what a game
  // drew through the device context is not kept.
  if (!presenting_) RenderBackground(zoomed ? QRegion(pixels_.rect()) : event->region());
  if (shm_) return ShowThroughShm(event->region());
  QPainter painter(this);
  // Whole screen pixels per game pixel, never smoothed.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  if (zoomed) return PaintZoomed(painter, event->region());
  for (const QRect& rect : event->region()) painter.drawImage(rect, pixels_, rect);
}

// Each client pixel repeated into a whole block, so that no scaling filter
// of the painter can blend two of them; black round the play area.
void ClientArea::PaintZoomed(QPainter& painter, const QRegion& region) {
  const QRect play = PlayRect();
  painter.setClipRegion(region);
  for (const QRect& rect : region - QRegion(play)) painter.fillRect(rect, Qt::black);
  const QRect wanted = region.boundingRect() & play;
  if (wanted.isEmpty()) return;
  const QRect source = PixelsUnder(wanted);
  QImage blocks(source.size() * zoom_, QImage::Format_RGB32);
  Replicate(pixels_, source, blocks.bits(), blocks.bytesPerLine(), QPoint(0, 0), zoom_, 0);
  painter.drawImage(origin_ + source.topLeft() * zoom_, blocks);
}

void ClientArea::SetZoom(int zoom) {
  zoom_ = std::max(1, zoom);
  origin_ = QPoint(0, 0);
  setFixedSize(pixels_.size() * zoom_);
  update();
}

void ClientArea::SetFillsScreen(bool fills) {
  fills_screen_ = fills;
  if (fills) {
    setMinimumSize(1, 1);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    FitPlayToScreen();
  } else {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  }
  update();
}

void ClientArea::FitPlayToScreen() {
  const QSize play = pixels_.size();
  zoom_ = std::max(1, std::min(width() / play.width(), height() / play.height()));
  origin_ = QPoint((width() - play.width() * zoom_) / 2, (height() - play.height() * zoom_) / 2);
}

void ClientArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A window of fixed size keeps its client pixels; only its zoom changes
  // the widget's size.
  if (form_ && form_->impl().props.border != BorderStyle::kSizable) {
    if (fills_screen_) FitPlayToScreen();
    return;
  }
  if (size() == pixels_.size() || width() <= 0 || height() <= 0) return;
  pixels_ = QImage(size(), QImage::Format_RGB32);
  RenderBackground(pixels_.rect());
}

void ClientArea::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void ClientArea::mouseReleaseEvent(QMouseEvent* event) {
  const bool click =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  event->accept();
  if (click && form_) {
    Form* form = form_;
    internal::Dispatch(form, [form] { FormEvents::Click(*form); });
  }
}

}  // namespace forms

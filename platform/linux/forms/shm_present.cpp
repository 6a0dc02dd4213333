// SPDX-License-Identifier: MIT
#include "platform/linux/forms/shm_present.h"

#include <X11/Xlib.h>
#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>

namespace forms {
namespace {

constexpr int kSegments = 2;
// How long a put may wait for the server to finish reading a segment. It
// takes well under a millisecond; a server this late is stalled, and the
// frame is then drawn over the older one rather than lost.
constexpr int kLongestWaitMs = 50;

template <class Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <class Reply>
Owned<Reply> Own(Reply* reply) {
  return Owned<Reply>(reply, &std::free);
}

// The screen's visual for a depth-24 window stores red, green and blue in
// the bytes of a little-endian 32-bit word, as the game's pixels do.
bool PixelsAsOurs(const xcb_setup_t* setup, const xcb_screen_t* screen) {
  if (screen->root_depth != 24 || setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) {
    return false;
  }
  bool wide = false;
  for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem;
       xcb_format_next(&formats)) {
    if (formats.data->depth == 24) wide = formats.data->bits_per_pixel == 32;
  }
  if (!wide) return false;
  for (auto depths = xcb_screen_allowed_depths_iterator(screen); depths.rem;
       xcb_depth_next(&depths)) {
    for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem;
         xcb_visualtype_next(&visuals)) {
      const xcb_visualtype_t& visual = *visuals.data;
      if (visual.visual_id != screen->root_visual) continue;
      return visual.red_mask == 0xFF0000u && visual.green_mask == 0xFF00u &&
             visual.blue_mask == 0xFFu;
    }
  }
  return false;
}

}  // namespace

struct ShmPresent::Connection {
  xcb_connection_t* x = nullptr;
  const xcb_screen_t* screen = nullptr;
  std::uint8_t completion = 0;  // the event number of a finished put
  xcb_window_t window = 0;
  xcb_gcontext_t gc = 0;

  ~Connection() {
    if (x) xcb_disconnect(x);
  }
};

struct ShmPresent::Segment {
  xcb_shm_seg_t id = 0;
  std::uint32_t* pixels = nullptr;
  std::size_t bytes = 0;
  bool busy = false;
  unsigned int put = 0;  // the sequence number of the put it waits for
};

std::unique_ptr<ShmPresent> ShmPresent::ConnectLike(Display* display) {
  if (!display) return nullptr;
  auto connection = std::make_unique<Connection>();
  int screen_number = 0;
  connection->x = xcb_connect(DisplayString(display), &screen_number);
  xcb_connection_t* x = connection->x;
  if (xcb_connection_has_error(x)) return nullptr;
  const xcb_query_extension_reply_t* shm = xcb_get_extension_data(x, &xcb_shm_id);
  if (!shm || !shm->present) return nullptr;
  // Version 1.2 takes a segment as a file descriptor, which only a local
  // connection can pass: a remote display is refused here, never handed
  // some other segment of the same number on its own host.
  const auto version = Own(xcb_shm_query_version_reply(x, xcb_shm_query_version(x), nullptr));
  if (!version || (version->major_version == 1 && version->minor_version < 2)) return nullptr;
  connection->completion = shm->first_event + XCB_SHM_COMPLETION;
  const xcb_setup_t* setup = xcb_get_setup(x);
  auto screens = xcb_setup_roots_iterator(setup);
  for (int i = 0; i < screen_number && screens.rem; ++i) xcb_screen_next(&screens);
  if (!screens.rem || !PixelsAsOurs(setup, screens.data)) return nullptr;
  connection->screen = screens.data;
  return std::unique_ptr<ShmPresent>(new ShmPresent(std::move(connection)));
}

ShmPresent::ShmPresent(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)), segments_(new Segment[kSegments]) {}

ShmPresent::~ShmPresent() {
  ReleaseSegments();
  if (connection_->gc) xcb_free_gc(connection_->x, connection_->gc);
  xcb_flush(connection_->x);
}

bool ShmPresent::Target(std::uint32_t window) {
  xcb_connection_t* x = connection_->x;
  const auto geometry = Own(xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr));
  if (!geometry || geometry->depth != connection_->screen->root_depth) return false;
  if (connection_->gc) xcb_free_gc(x, connection_->gc);
  connection_->gc = xcb_generate_id(x);
  connection_->window = window;
  // Black is pixel 0 in the screen's visual; a put never asks for exposures.
  const std::uint32_t values[] = {0, 0};
  xcb_create_gc(x, connection_->gc, window, XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES, values);
  return true;
}

bool ShmPresent::Working() const { return !xcb_connection_has_error(connection_->x); }

bool ShmPresent::MakeSegments(int width, int height) {
  ReleaseSegments();
  xcb_connection_t* x = connection_->x;
  const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  for (int i = 0; i < kSegments; ++i) {
    Segment& segment = segments_[i];
    const int fd = memfd_create("kavrel-frame", MFD_CLOEXEC);
    if (fd < 0) return false;
    void* memory = MAP_FAILED;
    if (ftruncate(fd, static_cast<off_t>(bytes)) == 0) {
      memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    }
    if (memory == MAP_FAILED) {
      close(fd);
      return false;
    }
    segment.pixels = static_cast<std::uint32_t*>(memory);
    segment.bytes = bytes;
    segment.id = xcb_generate_id(x);
    // xcb passes the descriptor on and closes it; the mapping stays ours.
    auto* error = xcb_request_check(x, xcb_shm_attach_fd_checked(x, segment.id, fd, 1));
    if (error) {
      std::free(error);
      segment.id = 0;
      return false;
    }
  }
  width_ = width;
  height_ = height;
  return true;
}

void ShmPresent::ReleaseSegments() {
  for (int i = 0; i < kSegments; ++i) {
    Segment& segment = segments_[i];
    // The server keeps its own mapping until the detach, which it does only
    // after every put before it.
    if (segment.id) xcb_shm_detach(connection_->x, segment.id);
    if (segment.pixels) munmap(segment.pixels, segment.bytes);
    segment = Segment{};
  }
  width_ = height_ = 0;
  drawn_ = -1;
}

// Takes in what the server said since the last look, without waiting: a
// finished put frees its segment, and so does a failed one (the window gone,
// say), which never finishes.
void ShmPresent::ReadAnswers() {
  xcb_connection_t* x = connection_->x;
  while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
    const std::uint8_t type = event->response_type & 0x7F;
    for (int i = 0; i < kSegments; ++i) {
      Segment& segment = segments_[i];
      if (type == connection_->completion) {
        const auto* done = reinterpret_cast<xcb_shm_completion_event_t*>(event);
        if (done->shmseg == segment.id) segment.busy = false;
      } else if (type == 0) {
        const auto* error = reinterpret_cast<xcb_generic_error_t*>(event);
        if (error->full_sequence == segment.put) segment.busy = false;
      }
    }
    std::free(event);
  }
}

ShmPresent::Segment* ShmPresent::FreeSegment() {
  for (int i = 0; i < kSegments; ++i) {
    const int index = (next_ + i) % kSegments;
    if (!segments_[index].busy) return &segments_[index];
  }
  return nullptr;
}

win::PixelView ShmPresent::NextFrame(int width, int height) {
  if (!Working() || width <= 0 || height <= 0) return {};
  if ((width != width_ || height != height_) && !MakeSegments(width, height)) {
    ReleaseSegments();
    return {};
  }
  ReadAnswers();
  Segment* segment = FreeSegment();
  // The clock is read only when the server is behind, not at every frame.
  const auto give_up =
      segment ? std::chrono::steady_clock::time_point{}
              : std::chrono::steady_clock::now() + std::chrono::milliseconds(kLongestWaitMs);
  while (!segment && Working()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          give_up - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0) break;
    pollfd wait{xcb_get_file_descriptor(connection_->x), POLLIN, 0};
    poll(&wait, 1, static_cast<int>(left));
    ReadAnswers();
    segment = FreeSegment();
  }
  if (!segment) segment = &segments_[next_];
  drawn_ = static_cast<int>(segment - segments_.get());
  return {segment->pixels, width_, height_, width_};
}

void ShmPresent::Put(const win::PixelRect& part, int at_x, int at_y) {
  if (drawn_ < 0 || !connection_->gc || part.width <= 0 || part.height <= 0) return;
  Segment& segment = segments_[drawn_];
  xcb_connection_t* x = connection_->x;
  const xcb_void_cookie_t put =
      xcb_shm_put_image(x, connection_->window, connection_->gc, static_cast<std::uint16_t>(width_),
                        static_cast<std::uint16_t>(height_), static_cast<std::uint16_t>(part.x),
                        static_cast<std::uint16_t>(part.y), static_cast<std::uint16_t>(part.width),
                        static_cast<std::uint16_t>(part.height), static_cast<std::int16_t>(at_x),
                        static_cast<std::int16_t>(at_y), connection_->screen->root_depth,
                        XCB_IMAGE_FORMAT_Z_PIXMAP, 1, segment.id, 0);
  segment.busy = true;
  segment.put = put.sequence;
  next_ = (drawn_ + 1) % kSegments;
  drawn_ = -1;
  xcb_flush(x);
}

void ShmPresent::FillBlack(const win::PixelRect* rects, int count) {
  if (!connection_->gc || count <= 0) return;
  std::unique_ptr<xcb_rectangle_t[]> boxes(new xcb_rectangle_t[static_cast<std::size_t>(count)]);
  for (int i = 0; i < count; ++i) {
    boxes[i] = {static_cast<std::int16_t>(rects[i].x), static_cast<std::int16_t>(rects[i].y),
                static_cast<std::uint16_t>(rects[i].width),
                static_cast<std::uint16_t>(rects[i].height)};
  }
  xcb_poly_fill_rectangle(connection_->x, connection_->window, connection_->gc,
                          static_cast<std::uint32_t>(count), boxes.get());
  xcb_flush(connection_->x);
}

}  // namespace forms

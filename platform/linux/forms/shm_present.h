// SPDX-License-Identifier: MIT
// Frames put on an X window through shared memory, on a connection of our
// own: two segments used in turn, each free again when the X server says it
// has read it. No round trip per frame and nothing that wakes Qt's event
// thread; the server's answers are read, without waiting, at the next put.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/linux/winapi/pixel_view.h"

struct _XDisplay;  // Xlib's Display

namespace forms {

class ShmPresent {
 public:
  // A connection of our own to the display that `display` is open on. Null
  // where it cannot be reached, its server has no MIT-SHM that takes a
  // segment by file descriptor (a remote display), or the screen's pixels
  // are not 32-bit 0x00RRGGBB.
  static std::unique_ptr<ShmPresent> ConnectLike(_XDisplay* display);
  ~ShmPresent();
  ShmPresent(const ShmPresent&) = delete;
  ShmPresent& operator=(const ShmPresent&) = delete;

  // Draws from now on into the given window, made on any connection to the
  // same server. False where that window's depth is not the screen's.
  bool Target(std::uint32_t window);

  // The segment to draw the next frame into, width x height pixels; its
  // contents are what was drawn into it last. An empty view where no
  // segment could be made, or the connection is lost.
  win::PixelView NextFrame(int width, int height);
  // Puts a part of the frame just drawn on the window, with its top left at
  // `at`; the segment stays busy until the server has read it.
  void Put(const win::PixelRect& part, int at_x, int at_y);
  // Paints parts of the window black.
  void FillBlack(const win::PixelRect* rects, int count);

  // Once false, nothing more reaches the window.
  bool Working() const;

 private:
  struct Connection;
  struct Segment;
  explicit ShmPresent(std::unique_ptr<Connection> connection);
  bool MakeSegments(int width, int height);
  void ReleaseSegments();
  void ReadAnswers();
  Segment* FreeSegment();

  std::unique_ptr<Connection> connection_;
  std::unique_ptr<Segment[]> segments_;
  int width_ = 0;
  int height_ = 0;
  int next_ = 0;
  int drawn_ = -1;  // the segment NextFrame gave out last
};

}  // namespace forms

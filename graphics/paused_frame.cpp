// SPDX-License-Identifier: MIT
#include "graphics/paused_frame.h"

#include "graphics/surfaces.h"
#include "platform/forms/forms.h"

namespace kavrel {

// Builds the mark, its mask and a scratch surface on the first Show and keeps them until
// destruction. Each Show copies the frame to the scratch surface, draws the mark there and sends
// the result to the window, so the frame is only read. If one of the three is missing, the frame
// goes to the window directly.
PausedFrame::~PausedFrame() {
  Release(scratch_);
  Release(mark_);
  Release(mask_);
}

PausedFrame::Surface PausedFrame::Make(win::HDC like, win::HBITMAP bitmap) {
  Surface surface;
  surface.bitmap = bitmap;
  // Without a bitmap no DC is made either, which Ready takes as a missing surface.
  if (bitmap == 0) return surface;
  surface.dc = win::CreateCompatibleDC(like);
  win::SelectObject(surface.dc, bitmap);
  return surface;
}

// The DC first, as ReleaseSurfaces does: a bitmap still selected into a DC
// cannot be deleted.
void PausedFrame::Release(Surface& surface) {
  if (surface.dc != 0) win::DeleteDC(surface.dc);
  if (surface.bitmap != 0) win::DeleteObject(surface.bitmap);
  surface = Surface{};
}

bool PausedFrame::Ready(win::HDC frame) {
  if (!tried_) {
    // Set before loading, so that a failed load is not tried again at each Show.
    tried_ = true;
    try {
      const forms::Picture mark = forms::LoadResPicture("paused.bmp");
      const forms::Picture mask = forms::LoadResPicture("paused_mask.bmp");
      mark_width_ = mark.Width();
      mark_height_ = mark.Height();
      mark_ = Make(frame, forms::BitmapFromPicture(mark));
      mask_ = Make(frame, forms::BitmapFromPicture(mask));
      scratch_ = Make(frame, win::CreateCompatibleBitmap(frame, kPlayWidth, kPlayHeight));
    } catch (const forms::RuntimeError&) {
      // A build without the mark's pictures shows the frame alone.
    }
  }
  return scratch_.dc != 0 && mark_.dc != 0 && mask_.dc != 0;
}

void PausedFrame::Show(win::HDC window, win::HDC frame) {
  if (!Ready(frame)) {
    win::BitBlt(window, 0, 0, kPlayWidth, kPlayHeight, frame, 0, 0, win::SRCCOPY);
    return;
  }
  // Centred: a mark 100 wide would start at (300 - 100) / 2 = 100.
  const int x = (kPlayWidth - mark_width_) / 2;
  const int y = (kPlayHeight - mark_height_) / 2;
  win::BitBlt(scratch_.dc, 0, 0, kPlayWidth, kPlayHeight, frame, 0, 0, win::SRCCOPY);
  win::SpriteBlt(scratch_.dc, x, y, {mask_.dc, 0, 0, mark_width_, mark_height_},
                 {mark_.dc, 0, 0, mark_width_, mark_height_});
  win::BitBlt(window, 0, 0, kPlayWidth, kPlayHeight, scratch_.dc, 0, 0, win::SRCCOPY);
}

}  // namespace kavrel

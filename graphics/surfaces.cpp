// SPDX-License-Identifier: MIT
#include "graphics/surfaces.h"

#include <string>

#include "platform/winapi/winapi.h"

namespace kavrel {
namespace {

win::HBITMAP LoadSheet(const std::string& folder, const char* name) {
  const std::string path = folder + name;
  return win::LoadImageA(0, path.c_str(), win::IMAGE_BITMAP, 0, 0, win::LR_LOADFROMFILE);
}

// A handle never made is 0 and is not handed on; the handle is cleared after
// its release so that a second release cannot hit an object that has since
// been given the same number.
template <class Release>
void ReleaseHandle(Handle& handle, Release release) {
  if (handle != 0) {
    release(handle);
    handle = 0;
  }
}

}  // namespace

void CreateSurfaces(GameState& state, GamePlatform& platform) {
  // The set of an earlier game goes first; handles never made are skipped.
  ReleaseSurfaces(state);
  const win::HDC window = platform.WindowDC();
  state.PlayerDC = win::CreateCompatibleDC(window);
  state.PlayermaskDC = win::CreateCompatibleDC(window);
  state.bgDC = win::CreateCompatibleDC(window);
  state.bbDC = win::CreateCompatibleDC(window);

  const std::string folder = platform.AppPath();
  state.PlayerBM = LoadSheet(folder, "\\kavrel.bmp");
  state.PlayermaskBM = LoadSheet(folder, "\\kavrel mask.bmp");
  state.bgBM = LoadSheet(folder, "\\bg.bmp");

  // Compatible with the window, not with a memory surface, so the back
  // buffer has the window's colours rather than a memory DC's 1 x 1 default.
  state.bbBM = win::CreateCompatibleBitmap(window, kPlayWidth, kPlayHeight);

  win::SelectObject(state.PlayerDC, state.PlayerBM);
  win::SelectObject(state.PlayermaskDC, state.PlayermaskBM);
  win::SelectObject(state.bgDC, state.bgBM);
  win::SelectObject(state.bbDC, state.bbBM);
}

void ReleaseSurfaces(GameState& state) {
  // Surfaces first: a bitmap still selected into one would not be deleted.
  const auto delete_dc = [](Handle h) { win::DeleteDC(h); };
  const auto delete_object = [](Handle h) { win::DeleteObject(h); };
  ReleaseHandle(state.bgDC, delete_dc);
  ReleaseHandle(state.bbDC, delete_dc);
  ReleaseHandle(state.PlayerDC, delete_dc);
  ReleaseHandle(state.PlayermaskDC, delete_dc);
  ReleaseHandle(state.PlayerBM, delete_object);
  ReleaseHandle(state.PlayermaskBM, delete_object);
  ReleaseHandle(state.bgBM, delete_object);
  ReleaseHandle(state.bbBM, delete_object);
}

}  // namespace kavrel

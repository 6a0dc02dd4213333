// SPDX-License-Identifier: MIT
// LoadImageA for bitmap files: read the file whole, decode, keep as a bitmap.
#include <new>

#include "platform/linux/winapi/bmp_reader.h"
#include "platform/linux/winapi/file_names.h"
#include "platform/linux/winapi/gdi_objects.h"
#include "platform/linux/winapi/outside_file.h"

namespace win {
namespace {

// The largest file a 16384 x 16384 picture of 32 bits needs, with headers.
constexpr std::size_t kMaxFileSize = std::size_t{4} * 16384 * 16384 + 4096;

}  // namespace

// Only what the game asks for: a bitmap from a file at its own size. A
// request to scale (cx, cy not 0) is not carried out and gives 0.
HANDLE LoadImageA(HINSTANCE /*hInst*/, const char* name, UINT type, int cx, int cy, UINT fuLoad) {
  if (name == nullptr || type != IMAGE_BITMAP || (fuLoad & LR_LOADFROMFILE) == 0) return 0;
  if (cx != 0 || cy != 0) return 0;
  try {
    std::vector<std::uint8_t> bytes;
    if (ReadOutsideFile(ResolveFileName(name), kMaxFileSize, bytes) != FileRead::kOk) return 0;
    std::optional<DecodedBmp> image = DecodeBmp(bytes, kMaxBitmapSide);
    if (!image) return 0;
    Bitmap bitmap;
    bitmap.width = image->width;
    bitmap.height = image->height;
    bitmap.pixels = std::move(image->pixels);
    return AdoptBitmap(std::move(bitmap));
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

}  // namespace win

// SPDX-License-Identifier: MIT
// LoadImageA for bitmap files: read the file whole, decode, keep as a bitmap.
#include <cstdio>
#include <memory>
#include <new>

#include "platform/winapi/bmp_reader.h"
#include "platform/winapi/file_names.h"
#include "platform/winapi/gdi_objects.h"

namespace win {
namespace {

// The largest file a 16384 x 16384 picture of 32 bits needs, with headers.
constexpr long kMaxFileSize = 4L * 16384 * 16384 + 4096;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file || std::fseek(file.get(), 0, SEEK_END) != 0) return {};
  const long size = std::ftell(file.get());
  if (size < 0 || size > kMaxFileSize || std::fseek(file.get(), 0, SEEK_SET) != 0) return {};
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return {};
  return bytes;
}

}  // namespace

// Only what the game asks for: a bitmap from a file at its own size. A
// request to scale (cx, cy not 0) is not carried out and gives 0.
HANDLE LoadImageA(HINSTANCE /*hInst*/, const char* name, UINT type, int cx, int cy, UINT fuLoad) {
  if (name == nullptr || type != IMAGE_BITMAP || (fuLoad & LR_LOADFROMFILE) == 0) return 0;
  if (cx != 0 || cy != 0) return 0;
  try {
    const std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(ResolveFileName(name));
    if (!bytes) return 0;
    std::optional<DecodedBmp> image = DecodeBmp(*bytes, kMaxBitmapSide);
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

// SPDX-License-Identifier: MIT
// Pictures: decoded by the Windows Imaging Component, written as 24-bit BMP
// files by the project's one BMP writer.
#include "platform/win32/forms/form_windows.h"
#include "platform/win32/winapi/handles.h"

#include <wincodec.h>

#include <algorithm>
#include <atomic>

#include "platform/common/bmp_writer.h"
#include "platform/common/picture_header.h"
#include "platform/forms/picture_limits.h"

namespace forms {

bool Picture::IsEmpty() const { return !impl_ || impl_->width <= 0 || impl_->height <= 0; }
int Picture::Width() const { return IsEmpty() ? 0 : impl_->width; }
int Picture::Height() const { return IsEmpty() ? 0 : impl_->height; }

namespace {

constexpr UINT kMaxSide = internal::kMaxPictureSide;
constexpr ULONGLONG kMaxFileBytes = internal::kMaxPictureFileBytes;

template <class T>
class ComPtr {
 public:
  ComPtr() = default;
  ~ComPtr() {
    if (p_) p_->Release();
  }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  T** out() { return &p_; }
  T* operator->() const { return p_; }
  T* get() const { return p_; }

 private:
  T* p_ = nullptr;
};

IWICImagingFactory* Factory() {
  // One factory for the run, made on the thread that shows the windows.
  static IWICImagingFactory* factory = [] {
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IWICImagingFactory* made = nullptr;
    ::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&made));
    return made;
  }();
  return factory;
}

enum class Decoded { kOk, kNotAPicture, kNoAccess };

// The first frame, as 0x00RRGGBB pixels.
Decoded DecodeFirstFrame(IWICBitmapDecoder* decoder, Picture::Impl& out) {
  ComPtr<IWICBitmapFrameDecode> frame;
  if (FAILED(decoder->GetFrame(0, frame.out()))) return Decoded::kNotAPicture;
  ComPtr<IWICBitmapSource> converted;
  if (FAILED(::WICConvertBitmapSource(GUID_WICPixelFormat32bppBGR, frame.get(), converted.out()))) {
    return Decoded::kNotAPicture;
  }
  UINT width = 0, height = 0;
  if (FAILED(converted->GetSize(&width, &height)) || width == 0 || height == 0 ||
      width > kMaxSide || height > kMaxSide) {
    return Decoded::kNotAPicture;
  }
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  out.pixels.assign(static_cast<std::size_t>(width) * height, 0);
  const UINT stride = width * 4;
  if (FAILED(converted->CopyPixels(nullptr, stride, stride * height,
                                   reinterpret_cast<BYTE*>(out.pixels.data())))) {
    return Decoded::kNotAPicture;
  }
  // The fourth byte of a 32-bit BGR pixel is left undefined.
  for (std::uint32_t& pixel : out.pixels) pixel &= 0x00FFFFFFu;
  return Decoded::kOk;
}

// The file at once, as it is now: what is checked is what is decoded.
Decoded ReadWholeFile(const std::wstring& path, ULONGLONG size, std::vector<std::uint8_t>& out) {
  const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD why = ::GetLastError();
    return why == ERROR_ACCESS_DENIED || why == ERROR_SHARING_VIOLATION ||
                   why == ERROR_LOCK_VIOLATION
               ? Decoded::kNoAccess
               : Decoded::kNotAPicture;
  }
  out.resize(static_cast<std::size_t>(size));
  std::size_t done = 0;
  bool failed = false;
  while (done < out.size()) {
    DWORD got = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(out.size() - done, 1u << 30));
    if (!::ReadFile(file, out.data() + done, chunk, &got, nullptr)) {
      failed = true;
      break;
    }
    if (got == 0) break;  // it shrank meanwhile: what is there is the file
    done += got;
  }
  ::CloseHandle(file);
  out.resize(done);
  return failed ? Decoded::kNotAPicture : Decoded::kOk;
}

Decoded DecodeMemory(const void* bytes, DWORD size, Picture::Impl& out) {
  IWICImagingFactory* factory = Factory();
  if (!factory) return Decoded::kNotAPicture;
  ComPtr<IWICStream> stream;
  if (FAILED(factory->CreateStream(stream.out())) ||
      FAILED(stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(bytes)), size))) {
    return Decoded::kNotAPicture;
  }
  ComPtr<IWICBitmapDecoder> decoder;
  if (FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                              decoder.out()))) {
    return Decoded::kNotAPicture;
  }
  return DecodeFirstFrame(decoder.get(), out);
}

RuntimeError AccessError(const std::string& path) {
  return RuntimeError(error::kPathFileAccess, "Path/File access error: " + path);
}

}  // namespace

Picture LoadPicture(std::string_view path) {
  const std::string resolved = ResolvePath(path);
  const std::wstring wide = native::Widen(resolved);
  WIN32_FILE_ATTRIBUTE_DATA file{};
  if (!::GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &file)) {
    const DWORD why = ::GetLastError();
    if (why == ERROR_ACCESS_DENIED) throw AccessError(resolved);
    throw RuntimeError(error::kFileNotFound, "File not found: " + resolved);
  }
  const ULONGLONG bytes = (ULONGLONG{file.nFileSizeHigh} << 32) | file.nFileSizeLow;
  if (bytes > kMaxFileBytes)
    throw RuntimeError(error::kInvalidPicture, "Invalid picture: " + resolved);
  std::vector<std::uint8_t> contents;
  switch (ReadWholeFile(wide, bytes, contents)) {
    case Decoded::kOk:
      break;
    case Decoded::kNoAccess:
      throw AccessError(resolved);
    case Decoded::kNotAPicture:
      throw RuntimeError(error::kInvalidPicture, "Invalid picture: " + resolved);
  }
  // Windows Imaging Component sets aside the memory a header asks for, and
  // takes its time over it, before it finds that the data is not there.
  if (const auto declared = common::DeclaredPictureSize(contents);
      declared && (declared->width == 0 || declared->height == 0 || declared->width > kMaxSide ||
                   declared->height > kMaxSide)) {
    throw RuntimeError(error::kInvalidPicture, "Invalid picture: " + resolved);
  }
  auto impl = std::make_shared<Picture::Impl>();
  switch (DecodeMemory(contents.data(), static_cast<DWORD>(contents.size()), *impl)) {
    case Decoded::kOk:
      return Picture(std::move(impl));
    case Decoded::kNoAccess:
      throw AccessError(resolved);
    case Decoded::kNotAPicture:
      break;
  }
  throw RuntimeError(error::kInvalidPicture, "Invalid picture: " + resolved);
}

// The pictures stored with the windows are resources of the executable, of
// the raw-data kind, named by their file name ("splash.bmp").
Picture LoadResPicture(std::string_view name) {
  const auto not_found = [name] {
    return RuntimeError(error::kResourceNotFound,
                        "Resource with identifier " + std::string(name) + " not found");
  };
  const std::wstring wide = native::Widen(name);
  HMODULE module = ::GetModuleHandleW(nullptr);
  HRSRC found = wide.empty() ? nullptr : ::FindResourceW(module, wide.c_str(), RT_RCDATA);
  HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
  const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
  const DWORD size = found ? ::SizeofResource(module, found) : 0;
  if (!bytes || size == 0) throw not_found();
  auto impl = std::make_shared<Picture::Impl>();
  if (DecodeMemory(bytes, size, *impl) != Decoded::kOk) throw not_found();
  return Picture(std::move(impl));
}

namespace {

bool WriteAll(HANDLE file, const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    DWORD written = 0;
    if (!::WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) {
      return false;
    }
    done += written;
  }
  return true;
}

std::wstring TempNameBeside(const std::wstring& target) {
  static std::atomic<unsigned> count{0};
  const std::size_t separator = target.find_last_of(L"\\/");
  const std::wstring folder =
      separator == std::wstring::npos ? std::wstring() : target.substr(0, separator + 1);
  return folder + L".kavrel-save-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
         std::to_wstring(count.fetch_add(1)) + L".tmp";
}

}  // namespace

void SavePicture(const Picture& picture, std::string_view path) {
  const std::string target = ResolvePath(path);
  if (picture.IsEmpty()) throw RuntimeError(error::kInvalidPicture, "Invalid picture: " + target);
  const Picture::Impl& image = *picture.impl();
  common::Rgb32Rows rows;
  rows.top = image.pixels.data();
  rows.stride = static_cast<std::size_t>(image.width);
  rows.width = image.width;
  rows.height = image.height;
  const std::vector<std::uint8_t> bytes = common::EncodeBmp24(rows);
  if (bytes.empty()) throw AccessError(target);

  // Written beside the target and moved over it, so that a failed write
  // never leaves a truncated picture where the old one was.
  const std::wstring wide_target = native::Widen(target);
  // A read-only picture stays as it is, as Windows keeps it from being
  // written; moving a new file over it would get round that.
  const DWORD existing = ::GetFileAttributesW(wide_target.c_str());
  if (existing != INVALID_FILE_ATTRIBUTES &&
      (existing & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) {
    throw AccessError(target);
  }
  const std::wstring temp = TempNameBeside(wide_target);
  HANDLE file = ::CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) throw AccessError(target);
  const bool written = WriteAll(file, bytes);
  const bool closed = ::CloseHandle(file) != 0;
  if (!written || !closed ||
      !::MoveFileExW(temp.c_str(), wide_target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    ::DeleteFileW(temp.c_str());
    throw AccessError(target);
  }
}

// A device-independent bitmap with the picture's pixels, which blits
// like any bitmap the game makes. Its handle must fit the game's 32 bits.
win::HBITMAP BitmapFromPicture(const Picture& picture) {
  if (picture.IsEmpty()) return 0;
  const Picture::Impl& image = *picture.impl();
  const BITMAPINFO info = native::TopDownBitmapInfo(image.width, image.height);
  void* bits = nullptr;
  HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return 0;
  if (!win::native::Fits(bitmap)) {
    ::DeleteObject(bitmap);
    return 0;
  }
  std::copy(image.pixels.begin(), image.pixels.end(), static_cast<std::uint32_t*>(bits));
  return win::native::FromNative(bitmap);
}

}  // namespace forms

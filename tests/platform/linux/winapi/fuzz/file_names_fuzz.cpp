// SPDX-License-Identifier: MIT
// Any bytes as a file name: decoded and compared without regard to case,
// and resolved inside a folder of a few files. No crash or sanitizer report;
// the comparison is an equivalence, the resolution changes nothing but case
// and separators, and finds every file that is there as written.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/common/utf8.h"
#include "platform/linux/winapi/file_names.h"

namespace {

std::string& Folder() {
  static std::string folder;
  return folder;
}

// "/" for every run of separators of either kind, none at the end.
std::string Plain(std::string_view path) {
  std::string out;
  for (const char c : path) {
    const bool separator = c == '/' || c == '\\';
    if (!separator) {
      out += c;
    } else if (out.empty() || out.back() != '/') {
      out += '/';
    }
  }
  if (out.size() > 1 && out.back() == '/') out.pop_back();
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char pattern[] = "/tmp/kavrel-file-names-fuzz-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) std::abort();
  Folder() = pattern;
  ::mkdir((Folder() + "/Game \xC3\x9C\xFF").c_str(), 0700);
  for (const char* name :
       {"/Kavrel.bmp", "/kavrel.bmp", "/Game \xC3\x9C\xFF/Fire.wav", "/back\\slash"}) {
    std::ofstream(Folder() + name) << "x";
  }
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t before = at;
    common::NextCodePoint(text, at);
    if (at <= before || at > before + 4 || at > text.size()) __builtin_trap();
  }
  const std::size_t half = text.size() / 2;
  const std::string_view a = text.substr(0, half), b = text.substr(half);
  if (win::SameIgnoringCase(a, b) != win::SameIgnoringCase(b, a)) __builtin_trap();
  if (!win::SameIgnoringCase(a, a)) __builtin_trap();

  const std::string asked = Folder() + "\\" + std::string(text.substr(0, text.find('\0')));
  const std::string resolved = win::ResolveFileName(asked);
  // The resolution changes letter case and separators, nothing else.
  if (!win::SameIgnoringCase(Plain(resolved), Plain(asked))) __builtin_trap();
  // And a file that is there as written is there as resolved.
  struct stat info {};
  if (::lstat(Plain(asked).c_str(), &info) == 0 && ::lstat(Plain(resolved).c_str(), &info) != 0) {
    __builtin_trap();
  }
  return 0;
}

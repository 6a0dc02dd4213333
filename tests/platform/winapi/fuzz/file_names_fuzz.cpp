// SPDX-License-Identifier: MIT
// Any bytes as a file name: decoded and compared without regard to case,
// and resolved inside a folder of a few files. No crash or sanitizer report;
// the comparison is an equivalence, and a name resolved to something else
// than itself names a file or folder that is there.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/common/utf8.h"
#include "platform/winapi/file_names.h"

namespace {

std::string& Folder() {
  static std::string folder;
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char pattern[] = "/tmp/kavrel-file-names-fuzz-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) std::abort();
  Folder() = pattern;
  ::mkdir((Folder() + "/Game \xC3\x9C\xFF").c_str(), 0700);
  for (const char* name : {"/Kavrel.bmp", "/kavrel.bmp", "/Game \xC3\x9C\xFF/Fire.wav", "/back\\slash"}) {
    std::ofstream(Folder() + name) << "x";
  }
  std::atexit([] { std::system(("rm -rf '" + Folder() + "'").c_str()); });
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

  std::string asked = Folder() + "\\" + std::string(text.substr(0, text.find('\0')));
  const std::string resolved = win::ResolveFileName(asked);
  std::string as_written = asked;
  for (char& c : as_written) c = c == '\\' ? '/' : c;
  // "name/" asks for a folder: what stands before the separators must be there.
  std::string found = resolved;
  while (found.size() > 1 && found.back() == '/') found.pop_back();
  struct stat info {};
  if (resolved != as_written && ::lstat(found.c_str(), &info) != 0) __builtin_trap();
  return 0;
}

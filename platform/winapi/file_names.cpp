// SPDX-License-Identifier: MIT
#include "platform/winapi/file_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace win {
namespace {

bool Exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// Decodes one UTF-8 sequence at text[at]; a broken byte stands for itself.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  if (lead < 0x80 || extra == 0) return lead;
  char32_t value = lead & (0x3Fu >> extra);
  const std::size_t start = at;
  for (; extra > 0; --extra) {
    if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
      at = start;
      return 0xDC00u + lead;  // a value no valid sequence gives
    }
    value = value << 6 | (static_cast<unsigned char>(text[at++]) & 0x3Fu);
  }
  return value;
}

// Upper case to lower case for the scripts file names mostly use: Latin,
// Latin-1, Latin Extended-A, Greek and Cyrillic.
char32_t FoldCase(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x178 &&
      c != 0x17F) {
    const bool odd_upper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (odd_upper ? (c % 2 == 1) : (c % 2 == 0)) return c + 1;
    return c;
  }
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  return c;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (FoldCase(NextCodePoint(a, i)) != FoldCase(NextCodePoint(b, j))) return false;
  }
  return i == a.size() && j == b.size();
}

// The entry of the folder whose name matches without regard to case; the
// first in byte order when several do, so the answer never depends on the
// order the file system lists them.
std::optional<std::string> FindInFolder(const std::string& folder, std::string_view name) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir == nullptr) return {};
  std::optional<std::string> best;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view candidate = entry->d_name;
    if (candidate == "." || candidate == "..") continue;
    if (SameIgnoringCase(candidate, name) && (!best || candidate < *best)) {
      best = std::string(candidate);
    }
  }
  ::closedir(dir);
  return best;
}

}  // namespace

std::string ResolveFileName(std::string_view path) {
  std::string normalised(path);
  std::replace(normalised.begin(), normalised.end(), '\\', '/');
  if (normalised.empty() || Exists(normalised)) return normalised;

  std::string resolved;
  std::size_t at = 0;
  if (normalised.front() == '/') {
    resolved = "/";
    at = 1;
  }
  while (at <= normalised.size()) {
    std::size_t end = normalised.find('/', at);
    if (end == std::string::npos) end = normalised.size();
    const std::string_view part = std::string_view(normalised).substr(at, end - at);
    at = end + 1;
    if (part.empty()) continue;
    const bool needs_separator = !resolved.empty() && resolved.back() != '/';
    std::string exact = resolved + (needs_separator ? "/" : "") + std::string(part);
    if (part == "." || part == ".." || Exists(exact)) {
      resolved = std::move(exact);
      continue;
    }
    const std::optional<std::string> match = FindInFolder(resolved, part);
    if (!match) return normalised;
    resolved += (needs_separator ? "/" : "") + *match;
  }
  return resolved;
}

}  // namespace win

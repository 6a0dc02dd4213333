// SPDX-License-Identifier: MIT
#include "platform/linux/winapi/file_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <optional>

#include "platform/common/split.h"
#include "platform/common/utf8.h"

namespace win {
namespace {

bool Exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

bool IsFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Upper case to lower case for the scripts file names mostly use: Latin,
// Latin-1, Latin Extended-A, Greek and Cyrillic.
char32_t FoldCase(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 &&
      c != 0x178 && c != 0x17F) {
    const bool odd_upper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (odd_upper ? (c % 2 == 1) : (c % 2 == 0)) return c + 1;
    return c;
  }
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  return c;
}

// The entry of the folder whose name matches without regard to case; the
// first in byte order when several do, so the answer never depends on the
// order the file system lists them, nor on which spelling was asked for.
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

// How long the front of the path is that names an existing folder with a
// "\" in its own name, to be taken as it is; 0 when there is none. Tried
// from the longest, at each separator: a path without a "\" before its last
// separator costs nothing here.
std::size_t LiteralFolderLength(std::string_view path) {
  std::size_t end = path.find_last_of("\\/");
  while (end != std::string_view::npos && end > 0) {
    const std::string_view front = path.substr(0, end);
    if (front.find('\\') == std::string_view::npos) return 0;
    if (IsFolder(std::string(front))) return end;
    end = path.find_last_of("\\/", end - 1);
  }
  return 0;
}

std::string WithSlashes(std::string_view path) {
  std::string out(path);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

}  // namespace

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (FoldCase(common::NextCodePoint(a, i)) != FoldCase(common::NextCodePoint(b, j)))
      return false;
  }
  return i == a.size() && j == b.size();
}

std::string ResolveFileName(std::string_view path) {
  const std::size_t literal = LiteralFolderLength(path);
  const std::string normalised =
      std::string(path.substr(0, literal)) + WithSlashes(path.substr(literal));
  if (normalised.empty()) return normalised;

  std::string resolved = normalised.substr(0, literal);
  std::string_view rest = std::string_view(normalised).substr(literal);
  if (literal == 0 && rest.front() == '/') {
    resolved = "/";
    rest.remove_prefix(1);
  }
  // The last non-empty name, which is matched by the one rule for files.
  std::size_t last_end = rest.size();
  while (last_end > 0 && rest[last_end - 1] == '/') --last_end;
  const std::size_t last_start = rest.rfind('/', last_end == 0 ? 0 : last_end - 1);
  const std::size_t last_at = last_start == std::string_view::npos ? 0 : last_start + 1;

  bool found = true;
  std::size_t offset = 0;
  common::ForEachPart(rest, '/', [&](std::string_view part) {
    const std::size_t part_at = offset;
    offset += part.size() + 1;
    if (part.empty()) return true;
    const bool needs_separator = !resolved.empty() && resolved.back() != '/';
    const std::string joined_before = resolved + (needs_separator ? "/" : "");
    if (part == "." || part == "..") {
      resolved = joined_before + std::string(part);
      return true;
    }
    const bool is_last = part_at == last_at;
    if (!is_last && Exists(joined_before + std::string(part))) {
      resolved = joined_before + std::string(part);
      return true;
    }
    const std::optional<std::string> match = FindInFolder(resolved, part);
    if (!match) {
      found = false;
      return false;
    }
    resolved = joined_before + *match;
    return true;
  });
  if (!found) return normalised;
  if (rest.size() > last_end)
    resolved += std::string(rest.substr(last_end));  // "folder/" stays one
  return resolved;
}

}  // namespace win

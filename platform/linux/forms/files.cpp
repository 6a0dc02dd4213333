// SPDX-License-Identifier: MIT
// The file services: names matched as Windows matches them, deleting, the
// ordinary-file test and starting programs.
#include <sys/stat.h>
#include <unistd.h>
#include <QProcess>
#include <QString>
#include <cerrno>
#include <filesystem>

#include "platform/forms/forms.h"
#include "platform/linux/forms/look.h"
#include "platform/linux/winapi/file_names.h"

namespace forms {
namespace {

// The text after the last slash: "a/b.txt" gives "b.txt", a path without a slash comes back whole,
// and one that ends in a slash gives an empty name.
std::string NamePart(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string ResolvePath(std::string_view path) { return win::ResolveFileName(path); }

void Kill(std::string_view path) {
  const std::string resolved = ResolvePath(path);
  struct stat info {};
  // lstat looks at a link itself, not at its target, which matches unlink below: the link goes and
  // its target stays. A folder counts as not found.
  if (::lstat(resolved.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) {
    throw RuntimeError(error::kFileNotFound, "File not found: " + resolved);
  }
  if (::unlink(resolved.c_str()) != 0) {
    // The file can still vanish between the check above and unlink, so that case reports the same
    // error as a missing file.
    if (errno == ENOENT) throw RuntimeError(error::kFileNotFound, "File not found: " + resolved);
    throw RuntimeError(error::kPathFileAccess, "Path/File access error: " + resolved);
  }
}

std::string Dir(std::string_view path) {
  if (path.empty()) return {};
  const std::string resolved = ResolvePath(path);
  struct stat info {};
  // Unlike Kill, stat follows links, so a link to an ordinary file is found.
  if (::stat(resolved.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
  std::string name = NamePart(resolved);
  // Names with a leading dot give the same empty answer as a missing file.
  if (name.empty() || name[0] == '.') return {};
  return name;
}

std::int64_t Shell(std::string_view path) {
  if (path.empty()) throw RuntimeError(error::kFileNotFound, "File not found: (no program named)");
  // A bare name is looked up on PATH; anything with a separator is a file.
  const bool has_folder =
      path.find('/') != std::string_view::npos || path.find('\\') != std::string_view::npos;
  const std::string program = has_folder ? ResolvePath(path) : std::string(path);
  qint64 pid = 0;
  // The argument list is empty, so the whole string names the program and spaces in it split
  // nothing. The program runs detached; nobody waits for its end.
  if (!QProcess::startDetached(look::FromUtf8(program), {}, QString(), &pid)) {
    throw RuntimeError(error::kFileNotFound, "File not found: " + program);
  }
  return pid;
}

}  // namespace forms

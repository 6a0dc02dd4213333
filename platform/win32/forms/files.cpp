// SPDX-License-Identifier: MIT
// The file services: names, deleting, the ordinary-file test and starting
// programs.
#include <algorithm>

#include "platform/win32/forms/form_windows.h"

namespace forms {
namespace {

RuntimeError NotFound(const std::string& path) {
  return RuntimeError(error::kFileNotFound, "File not found: " + path);
}

bool HasFolder(std::string_view path) {
  return path.find_first_of("\\/:") != std::string_view::npos;
}

// The full name of the program a path names: a path with a folder as it
// stands, a bare name where Windows looks for programs (the program's own
// folder, the system folders, PATH), ".exe" added when it has no extension.
std::wstring ProgramFile(const std::wstring& path, bool has_folder) {
  if (has_folder) return path;
  std::wstring found(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::SearchPathW(nullptr, path.c_str(), L".exe",
                                       static_cast<DWORD>(found.size()), found.data(), nullptr);
    if (length == 0) return {};
    if (length < found.size()) {
      found.resize(length);
      return found;
    }
    found.resize(length);
  }
}

}  // namespace

// Windows matches names without regard to case itself; the path only gets
// Windows' own separators.
std::string ResolvePath(std::string_view path) {
  std::string resolved(path);
  std::replace(resolved.begin(), resolved.end(), '/', '\\');
  return resolved;
}

void Kill(std::string_view path) {
  const std::string resolved = ResolvePath(path);
  const std::wstring wide = native::Widen(resolved);
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    if (attributes == INVALID_FILE_ATTRIBUTES && ::GetLastError() == ERROR_ACCESS_DENIED) {
      throw RuntimeError(error::kPathFileAccess, "Path/File access error: " + resolved);
    }
    throw NotFound(resolved);
  }
  if (!::DeleteFileW(wide.c_str())) {
    const DWORD why = ::GetLastError();
    if (why == ERROR_FILE_NOT_FOUND || why == ERROR_PATH_NOT_FOUND) throw NotFound(resolved);
    throw RuntimeError(error::kPathFileAccess, "Path/File access error: " + resolved);
  }
}

std::string Dir(std::string_view path) {
  if (path.empty()) return {};
  // A name, not a pattern: a "*" or "?" matches nothing here.
  if (path.find_first_of("*?") != std::string_view::npos) return {};
  const std::wstring wide = native::Widen(ResolvePath(path));
  WIN32_FIND_DATAW found{};
  HANDLE search = ::FindFirstFileW(wide.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return {};
  ::FindClose(search);
  const DWORD not_ordinary =
      FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  if (found.dwFileAttributes & not_ordinary) return {};
  return native::Narrow(found.cFileName);  // as the folder spells it
}

std::int64_t Shell(std::string_view path) {
  if (path.empty()) throw NotFound("(no program named)");
  const bool has_folder = HasFolder(path);
  const std::string shown = has_folder ? ResolvePath(path) : std::string(path);
  // A program's name cannot hold a quotation mark; one that does would
  // change how the command line below splits.
  if (shown.find('"') != std::string::npos) throw NotFound(shown);
  const std::wstring program = ProgramFile(native::Widen(shown), has_folder);
  if (program.empty()) throw NotFound(shown);
  // The program is named on its own: it is not looked up again, and the
  // command line only carries its name as the first argument, quoted.
  std::wstring command_line = L"\"" + program + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION started{};
  if (!::CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &started)) {
    throw NotFound(shown);
  }
  ::CloseHandle(started.hThread);
  ::CloseHandle(started.hProcess);
  return static_cast<std::int64_t>(started.dwProcessId);
}

}  // namespace forms

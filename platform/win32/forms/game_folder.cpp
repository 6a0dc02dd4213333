// SPDX-License-Identifier: MIT
#include "platform/win32/forms/game_folder.h"

// clang-format off
#include "platform/win32/forms/native.h"  // before the shell's header, see there
#include <shlobj.h>
// clang-format on

#include <algorithm>
#include <array>
#include <cstdio>
#include <cwctype>

#include "platform/win32/forms/archive_start.h"
#include "platform/win32/forms/folder_lock.h"

namespace forms::internal {
namespace {

// Settles which folder the program works in and, when its pictures and sounds lie elsewhere,
// copies them there. ChooseGameFolders picks the working folder and its source, and CopyDataFiles
// brings the first up to date from the second. TakeGameFolder does this at the start, under a hold
// on the working folder, and stores the path in ThisRun, from which GameFolder and so AppPath
// answer. If GameFolder is asked before that, it chooses and copies by itself, without taking the
// hold.
constexpr wchar_t kDataFolder[] = L"data";
constexpr wchar_t kWorkingFolder[] = L"Kavrel";

// Reads the thread's last error itself, so call it right after the Windows call that failed,
// before another one can overwrite the code.
[[noreturn]] void CannotUse(const std::wstring& path, const char* what) {
  throw RuntimeError(error::kPathFileAccess, "Path/File access error: " + native::Narrow(path) +
                                                 " " + what + " (Windows error " +
                                                 std::to_string(::GetLastError()) + ")");
}

bool IsFolder(const std::wstring& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  // The failure value has every bit set, the directory bit too, so without the first test a
  // missing path would pass for a folder.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Whether a new file can be made in folder: the one test that answers for
// permissions, read-only media and a full quota alike.
bool TakesNewFiles(const std::wstring& folder) {
  const std::wstring probe =
      folder + L"\\~kavrel-" + std::to_wstring(::GetCurrentProcessId()) + L".tmp";
  // CREATE_NEW fails on an existing name instead of emptying that file, and the process id in the
  // name keeps two running copies from colliding.
  HANDLE file = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  ::CloseHandle(file);
  ::DeleteFileW(probe.c_str());
  return true;
}

std::wstring LocalAppData() {
  PWSTR path = nullptr;
  std::wstring folder;
  // The path is freed after success and failure alike; CoTaskMemFree accepts null.
  if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &path))) folder = path;
  ::CoTaskMemFree(path);
  if (folder.empty()) {
    throw RuntimeError(error::kPathFileAccess,
                       "Path/File access error: the user's local application data folder "
                       "(%LOCALAPPDATA%) cannot be told");
  }
  while (!folder.empty() && folder.back() == L'\\') folder.pop_back();
  return folder;
}

std::wstring MakeWorkingFolder() {
  const std::wstring folder = LocalAppData() + L"\\" + kWorkingFolder;
  // ERROR_ALREADY_EXISTS also comes when a plain file bears the name, hence the second look. Only
  // the last level is made; the parent must exist.
  if (!::CreateDirectoryW(folder.c_str(), nullptr) &&
      !(::GetLastError() == ERROR_ALREADY_EXISTS && IsFolder(folder))) {
    CannotUse(folder, "cannot be made");
  }
  return folder;
}

bool IsPictureOrSound(std::wstring_view name) {
  // Only what follows the last dot counts: "a.b.JPG" gives "jpg" and passes, while "jpg" without a
  // dot does not.
  const std::size_t dot = name.rfind(L'.');
  if (dot == std::wstring_view::npos) return false;
  std::wstring extension(name.substr(dot + 1));
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
  constexpr std::array<std::wstring_view, 4> kKinds = {L"jpg", L"jpeg", L"gif", L"wav"};
  return std::find(kKinds.begin(), kKinds.end(), extension) != kKinds.end();
}

// A missing file on either side counts as different, which leads to a copy. CopyFileW carries over
// the last write time, so an untouched copy compares equal at the next start.
bool SameFile(const std::wstring& a, const std::wstring& b) {
  WIN32_FILE_ATTRIBUTE_DATA first{}, second{};
  if (!::GetFileAttributesExW(a.c_str(), GetFileExInfoStandard, &first) ||
      !::GetFileAttributesExW(b.c_str(), GetFileExInfoStandard, &second)) {
    return false;
  }
  return !(second.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
         first.nFileSizeHigh == second.nFileSizeHigh && first.nFileSizeLow == second.nFileSizeLow &&
         ::CompareFileTime(&first.ftLastWriteTime, &second.ftLastWriteTime) == 0;
}

// Copied beside it under a hidden name, then moved over it, so the entry is
// always either the old copy or the whole new one.
void CopyOne(const std::wstring& source, const std::wstring& target) {
  if (SameFile(source, target)) return;
  // The spare lies in the target's own folder, so the move is a rename within one volume.
  const std::wstring spare = target + L"." + std::to_wstring(::GetCurrentProcessId()) + L".part";
  if (!::CopyFileW(source.c_str(), spare.c_str(), FALSE)) CannotUse(source, "cannot be copied");
  // A read-only installed file gives a read-only copy, which the next
  // upgrade could not replace.
  ::SetFileAttributesW(spare.c_str(), FILE_ATTRIBUTE_NORMAL);
  if (!::MoveFileExW(spare.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    // Kept because DeleteFileW may change the last error, and CannotUse has to report why the move
    // failed.
    const DWORD why = ::GetLastError();
    ::DeleteFileW(spare.c_str());
    ::SetLastError(why);
    CannotUse(target, "cannot be replaced");
  }
}

struct Run {
  std::optional<std::string> folder;
};

// Never freed, so references into it stay valid until the process ends.
Run& ThisRun() {
  static auto* run = new Run;
  return *run;
}

}  // namespace

std::string ExecutableFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) {
      // Without its folder the game must touch no file at all, rather than
      // take "" for a folder and write wherever that leads.
      throw RuntimeError(error::kPathFileAccess,
                         "The program's own folder cannot be told, so it touches no file.");
    }
    // A path that does not fit is cut and the buffer's size returned, so only a smaller length
    // means a whole path: 260 of 260 leads to another try with 520.
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);  // a long path: try again with room for it
  }
  const std::size_t separator = path.find_last_of(L"\\/");
  path.resize(separator == std::wstring::npos ? 0 : separator);
  while (!path.empty() && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
  return native::Narrow(path);
}

GameFolders ChooseGameFolders(const std::string& executable_folder) {
  const std::wstring own = native::Widen(executable_folder);
  const std::wstring data = own + L"\\" + kDataFolder;
  // Asked first, so a program with a data folder works in the local folder even where its own
  // would take files, and no probe is written there.
  if (IsFolder(data)) return {native::Narrow(MakeWorkingFolder()), native::Narrow(data)};
  if (TakesNewFiles(own)) return {executable_folder, {}};
  return {native::Narrow(MakeWorkingFolder()), executable_folder};
}

void CopyDataFiles(const std::string& data, const std::string& working) {
  const std::wstring from = native::Widen(data);
  const std::wstring to = native::Widen(working);
  WIN32_FIND_DATAW found{};
  HANDLE search = ::FindFirstFileW((from + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) CannotUse(from, "cannot be read");
  const DWORD not_ordinary =
      FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  // Closes the search even when CopyOne throws halfway through.
  struct Closer {
    HANDLE search;
    ~Closer() { ::FindClose(search); }
  } closer{search};
  do {
    // In a do loop, continue still evaluates the condition, so a skipped entry moves on to the
    // next. The directory bit also drops "." and "..".
    if ((found.dwFileAttributes & not_ordinary) || !IsPictureOrSound(found.cFileName)) continue;
    CopyOne(from + L"\\" + found.cFileName, to + L"\\" + found.cFileName);
  } while (::FindNextFileW(search, &found));
}

const std::string& GameFolder() {
  Run& run = ThisRun();
  if (!run.folder) {
    const GameFolders folders = ChooseGameFolders(ExecutableFolder());
    if (!folders.data.empty()) CopyDataFiles(folders.data, folders.working);
    // Set only after the copying succeeded: if that throws, the next call starts over.
    run.folder = folders.working;
  }
  return *run.folder;
}

std::optional<int> TakeGameFolder() {
  const std::string program = ExecutableFolder();
  // Comes before the choice of folders, which may already create the working folder or a probe
  // file.
  if (const std::optional<std::string> archive = ThisProgramInsideArchive(program)) {
    const std::string message = ExtractFirstMessage(*archive, program);
    std::fprintf(stderr, "%s: %s\n", AppTitle().c_str(), message.c_str());
    std::fflush(stderr);
    MsgBox(message, AppTitle());
    return 1;
  }
  const GameFolders folders = ChooseGameFolders(program);
  if (!HoldFolder(folders.working)) {
    if (!BringForward(FolderHolder(folders.working))) {
      MsgBox("KAVREL is already running.", AppTitle());
    }
    return 0;
  }
  // Filled only once held, so a second copy never changes the files under
  // the first one's feet.
  if (!folders.data.empty()) CopyDataFiles(folders.data, folders.working);
  // From here on GameFolder returns this path without choosing or copying again.
  ThisRun().folder = folders.working;
  return std::nullopt;
}

}  // namespace forms::internal

namespace forms {

std::string AppPath() { return internal::GameFolder(); }

}  // namespace forms

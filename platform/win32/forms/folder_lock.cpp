// SPDX-License-Identifier: MIT
#include "platform/win32/forms/folder_lock.h"

#include <string>

#include "platform/win32/forms/native.h"

namespace forms::internal {
namespace {

std::wstring LockFile(const std::string& folder) {
  return native::Widen(folder) + L"\\" + kLockFileName;
}

HANDLE& HeldLock() {
  static HANDLE held = INVALID_HANDLE_VALUE;
  return held;
}

std::string& HeldFolder() {
  static auto* folder = new std::string;
  return *folder;
}

// The topmost visible window of a process, in the order Windows keeps
// them: the one the player last saw of it.
HWND TopWindowOf(DWORD process) {
  struct Search {
    DWORD process;
    HWND found;
  } search{process, nullptr};
  ::EnumWindows(
      [](HWND window, LPARAM state) -> BOOL {
        auto* s = reinterpret_cast<Search*>(state);
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        if (owner != s->process || !::IsWindowVisible(window)) return TRUE;
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

bool HoldFolder(const std::string& folder) {
  if (HeldLock() != INVALID_HANDLE_VALUE && HeldFolder() == folder) return true;
  const std::wstring name = LockFile(folder);
  // Others may read who holds it, never write or take it; the file goes
  // with the handle.
  HANDLE lock =
      ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                    OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (lock == INVALID_HANDLE_VALUE) {
    const DWORD why = ::GetLastError();
    if (why == ERROR_SHARING_VIOLATION || FolderHolder(folder) != 0) return false;
    throw RuntimeError(error::kPathFileAccess, "Path/File access error: " + native::Narrow(name) +
                                                   " (Windows error " + std::to_string(why) + ")");
  }
  const std::string holder = std::to_string(::GetCurrentProcessId());
  DWORD written = 0;
  ::SetEndOfFile(lock);
  ::WriteFile(lock, holder.data(), static_cast<DWORD>(holder.size()), &written, nullptr);
  ::FlushFileBuffers(lock);
  if (HeldLock() != INVALID_HANDLE_VALUE) ::CloseHandle(HeldLock());
  HeldLock() = lock;  // open until the process ends
  HeldFolder() = folder;
  return true;
}

unsigned long FolderHolder(const std::string& folder) {
  HANDLE lock = ::CreateFileW(LockFile(folder).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  if (lock == INVALID_HANDLE_VALUE) return 0;
  char text[16] = {};
  DWORD read = 0;
  const BOOL ok = ::ReadFile(lock, text, sizeof(text) - 1, &read, nullptr);
  ::CloseHandle(lock);
  if (!ok || read == 0) return 0;
  unsigned long process = 0;
  for (DWORD i = 0; i < read; ++i) {
    if (text[i] < '0' || text[i] > '9') return 0;
    process = process * 10 + static_cast<unsigned long>(text[i] - '0');
  }
  return process;
}

bool BringForward(unsigned long process) {
  if (process == 0) return false;
  HWND window = TopWindowOf(static_cast<DWORD>(process));
  if (!window) return false;
  HWND root = ::GetAncestor(window, GA_ROOTOWNER);
  if (root && ::IsIconic(root)) ::ShowWindow(root, SW_RESTORE);
  if (::IsIconic(window)) ::ShowWindow(window, SW_RESTORE);
  // Windows may refuse the foreground to a process the player did not
  // start just now, and say so only by leaving it where it is.
  return ::SetForegroundWindow(window) && ::GetForegroundWindow() == window;
}

}  // namespace forms::internal

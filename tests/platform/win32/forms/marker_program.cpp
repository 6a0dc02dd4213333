// SPDX-License-Identifier: MIT
// A program for the Shell tests: it leaves the command line it was started
// with in the file named by KAVREL_MARKER, to show that it ran and how.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  wchar_t marker[32768] = {};
  if (!::GetEnvironmentVariableW(L"KAVREL_MARKER", marker, 32768)) return 1;
  const wchar_t* line = ::GetCommandLineW();
  const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, line, -1, nullptr, 0, nullptr, nullptr);
  char text[65536] = {};
  if (bytes <= 1 || bytes > static_cast<int>(sizeof(text))) return 1;
  ::WideCharToMultiByte(CP_UTF8, 0, line, -1, text, bytes, nullptr, nullptr);
  // Written under another name and moved, so the test never reads half.
  wchar_t temp[32800] = {};
  ::lstrcpyW(temp, marker);
  ::lstrcatW(temp, L".part");
  HANDLE file = ::CreateFileW(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  ::WriteFile(file, text, static_cast<DWORD>(bytes - 1), &written, nullptr);
  ::CloseHandle(file);
  return ::MoveFileExW(temp, marker, MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}

// SPDX-License-Identifier: MIT
// Prints the window Windows holds in the foreground, as "process|class":
// what a program asked for with SetForegroundWindow, also where the window
// manager under Wine keeps the keyboard elsewhere.
//   foreground_window.exe   ->  "1234|KavrelForm", or "0|" for none
#include <windows.h>

#include <cstdio>

int main() {
  HWND window = ::GetForegroundWindow();
  DWORD process = 0;
  char type[64] = {};
  if (window != nullptr) {
    ::GetWindowThreadProcessId(window, &process);
    ::GetClassNameA(window, type, sizeof type);
  }
  std::printf("%lu|%s\n", static_cast<unsigned long>(process), type);
  return 0;
}

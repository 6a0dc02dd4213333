// SPDX-License-Identifier: MIT
// Prints what Explorer shows of a program file: its product name and
// version from the version resource, and whether it carries an icon.
//   file_version.exe PROGRAM.exe   ->  "Kavrel|1.0.0|icon" (exit 0: read)
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Text(const std::vector<char>& info, const char* name) {
  char* text = nullptr;
  UINT length = 0;
  const std::string path = std::string("\\StringFileInfo\\040904b0\\") + name;
  if (::VerQueryValueA(info.data(), path.c_str(), reinterpret_cast<void**>(&text), &length) &&
      text != nullptr) {
    return text;
  }
  return {};
}

BOOL CALLBACK FoundOne(HMODULE, LPCSTR, LPSTR, LONG_PTR found) {
  *reinterpret_cast<bool*>(found) = true;
  return FALSE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::printf("usage: file_version PROGRAM.exe\n");
    return 2;
  }
  DWORD ignored = 0;
  const DWORD size = ::GetFileVersionInfoSizeA(argv[1], &ignored);
  std::vector<char> info(size);
  if (size == 0 || !::GetFileVersionInfoA(argv[1], 0, size, info.data())) {
    std::printf("no version information\n");
    return 1;
  }
  bool icon = false;
  if (HMODULE module = ::LoadLibraryExA(argv[1], nullptr, LOAD_LIBRARY_AS_DATAFILE)) {
    ::EnumResourceNamesA(module, MAKEINTRESOURCEA(14), FoundOne, reinterpret_cast<LONG_PTR>(&icon));
    ::FreeLibrary(module);
  }
  std::printf("%s|%s|%s\n", Text(info, "ProductName").c_str(), Text(info, "ProductVersion").c_str(),
              icon ? "icon" : "no icon");
  return 0;
}

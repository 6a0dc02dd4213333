// SPDX-License-Identifier: MIT
// Reads a built kavrel.exe with the Windows API, as Explorer and the loader
// would, and says what is wrong with it: a 64-bit GUI program with ASLR
// (high entropy) and DEP and no link time stamp, the project's version in
// both forms, the icon group in every size of the icon set, the pictures
// stored with the windows, and a manifest with the version that asks for
// per-monitor DPI awareness and no elevation and claims Windows 10 and
// later only.
//   program_file_check.exe PATH\kavrel.exe   (exit 0: all as it should be)
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

int failures = 0;

void Check(bool ok, const char* what) {
  if (!ok) {
    std::printf("FAIL: %s\n", what);
    ++failures;
  }
}

// The program's PE headers, or nothing when the file is no 64-bit program.
std::optional<IMAGE_NT_HEADERS64> Headers(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> head(4096);
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(head.data());
  if (in.gcount() < static_cast<std::streamsize>(sizeof *dos) ||
      dos->e_magic != IMAGE_DOS_SIGNATURE || dos->e_lfanew < 0 ||
      dos->e_lfanew + sizeof(IMAGE_NT_HEADERS64) > head.size()) {
    return std::nullopt;
  }
  IMAGE_NT_HEADERS64 nt{};
  std::memcpy(&nt, head.data() + dos->e_lfanew, sizeof nt);
  if (nt.Signature != IMAGE_NT_SIGNATURE ||
      nt.OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR64_MAGIC) {
    return std::nullopt;
  }
  return nt;
}

std::string Resource(HMODULE module, const char* name, LPCSTR type) {
  HRSRC found = ::FindResourceA(module, name, type);
  if (found == nullptr) return {};
  HGLOBAL loaded = ::LoadResource(module, found);
  const auto* bytes = static_cast<const char*>(::LockResource(loaded));
  return bytes != nullptr ? std::string(bytes, ::SizeofResource(module, found)) : std::string();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::printf("usage: program_file_check PROGRAM.exe\n");
    return 2;
  }
  const char* path = argv[1];
  const std::optional<IMAGE_NT_HEADERS64> nt = Headers(path);
  Check(nt.has_value(), "a 64-bit program");
  if (nt) {
    const IMAGE_OPTIONAL_HEADER64& optional = nt->OptionalHeader;
    Check(optional.Subsystem == IMAGE_SUBSYSTEM_WINDOWS_GUI,
          "a GUI program, without a console window");
    const WORD traits = optional.DllCharacteristics;
    Check(traits & IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE, "ASLR (DYNAMICBASE)");
    Check(traits & IMAGE_DLLCHARACTERISTICS_HIGH_ENTROPY_VA,
          "ASLR with high entropy (HIGH_ENTROPY_VA)");
    Check(traits & IMAGE_DLLCHARACTERISTICS_NX_COMPAT, "DEP (NXCOMPAT)");
    // A relocatable program: without its relocations ASLR cannot move it.
    Check(!(nt->FileHeader.Characteristics & IMAGE_FILE_RELOCS_STRIPPED), "relocations kept");
    Check(nt->FileHeader.TimeDateStamp == 0, "no link time stamp");
  }

  DWORD ignored = 0;
  const DWORD size = ::GetFileVersionInfoSizeA(path, &ignored);
  std::vector<char> info(size);
  Check(size != 0 && ::GetFileVersionInfoA(path, 0, size, info.data()), "version information");
  if (size != 0) {
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    constexpr DWORD kHigh = (KAVREL_VERSION_MAJOR << 16) | KAVREL_VERSION_MINOR;
    constexpr DWORD kLow = KAVREL_VERSION_PATCH << 16;
    Check(::VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length) &&
              fixed->dwFileVersionMS == kHigh && fixed->dwFileVersionLS == kLow &&
              fixed->dwProductVersionMS == kHigh && fixed->dwProductVersionLS == kLow,
          "file and product version " KAVREL_VERSION_TEXT);
    char* text = nullptr;
    Check(::VerQueryValueA(info.data(), "\\StringFileInfo\\040904B0\\FileVersion",
                           reinterpret_cast<void**>(&text), &length) &&
              std::string(text) == KAVREL_VERSION_TEXT,
          "the version text " KAVREL_VERSION_TEXT);
  }

  HMODULE module = ::LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  Check(module != nullptr, "the program's resources can be read");
  if (module == nullptr) return 1;
  Check(::FindResourceA(module, "KAVREL", MAKEINTRESOURCEA(14)) != nullptr,
        "the icon group KAVREL");
  HANDLE icon = ::LoadImageA(module, "KAVREL", IMAGE_ICON, 32, 32, 0);
  Check(icon != nullptr, "a 32 x 32 icon");
  if (icon != nullptr) ::DestroyIcon(static_cast<HICON>(icon));
  // The group's directory: a 6-byte header, then 14 bytes for each picture,
  // the first its width (0 for 256).
  const std::string group = Resource(module, "KAVREL", MAKEINTRESOURCEA(14));
  std::vector<int> widths;
  for (std::size_t at = 6; at + 14 <= group.size(); at += 14) {
    const int width = static_cast<unsigned char>(group[at]);
    widths.push_back(width == 0 ? 256 : width);
  }
  Check(widths == std::vector<int>{16, 22, 24, 32, 48, 64, 128, 256},
        "the icon in every size from 16 to 256");
  for (const char* picture : {"splash.bmp", "icon.bmp", "portrait.gif"}) {
    const std::string bytes = Resource(module, picture, MAKEINTRESOURCEA(10));
    const std::string what = std::string("the picture ") + picture;
    Check(bytes.size() > 16, what.c_str());
  }
  const std::string manifest = Resource(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
  Check(manifest.find("PerMonitorV2") != std::string::npos, "per-monitor DPI awareness");
  Check(manifest.find("level=\"asInvoker\"") != std::string::npos, "no elevation asked for");
  Check(manifest.find("version=\"" KAVREL_VERSION_TEXT "\"") != std::string::npos,
        "the manifest's version " KAVREL_VERSION_TEXT);
  // Windows 10 and later only: the Ids of Vista, 7, 8 and 8.1 are not claimed.
  Check(manifest.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}") != std::string::npos,
        "Windows 10 claimed");
  for (const char* older :
       {"{e2011457-1546-43c5-a5fe-008deee3d3f0}", "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
        "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", "{1f676c76-80e1-4239-95bb-83d0f6d0da78}"}) {
    Check(manifest.find(older) == std::string::npos, "no Windows before 10 claimed");
  }
  Check(manifest.find("<activeCodePage") != std::string::npos, "the UTF-8 code page");
  ::FreeLibrary(module);
  return failures == 0 ? 0 : 1;
}

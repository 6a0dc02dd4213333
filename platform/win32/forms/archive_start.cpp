// SPDX-License-Identifier: MIT
#include "platform/win32/forms/archive_start.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/win32/forms/native.h"

namespace forms::internal {
namespace {

// Tells from two paths whether the program runs out of an archive tool's unpacking folder, and
// words the message for that case. ThisProgramInsideArchive asks Windows for the temporary folder,
// brings both paths to their long form and hands them to ArchiveRunFrom. That cuts out the name of
// the folder directly below the temporary one, which ArchiveOfFolder matches against the tools'
// naming patterns. The answer has three states: no value for an ordinary folder, an empty string
// for an archive of unknown name, else the name, and ExtractFirstMessage words the last two
// differently.
std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

std::string WithoutTrailingSeparators(std::string_view path) {
  while (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.remove_suffix(1);
  return std::string(path);
}

template <class Test>
bool AllOf(std::string_view text, Test test) {
  // Empty text is refused here because std::all_of is true for an empty range; otherwise "Temp_x"
  // or a bare "7zO" would match.
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [test](unsigned char c) { return test(c) != 0; });
}

// Explorer: "Temp<n>_<archive name>"; 7-Zip: "7zO<hex digits>"; WinRAR:
// "Rar$EX<letters and digits>.<digits>".
std::optional<std::string> ArchiveOfFolder(std::string_view folder) {
  const std::string lower = Lower(folder);
  if (lower.starts_with("temp")) {
    const std::size_t underscore = lower.find('_');
    // For "Temp1_kavrel.zip" the underscore is at 5, so the digits tested are the one character
    // from 4, and the name starts at 6.
    if (underscore != std::string::npos && underscore + 1 < lower.size() &&
        AllOf(std::string_view(lower).substr(4, underscore - 4),
              [](int c) { return std::isdigit(c); })) {
      // Cut from folder and not from lower, so that the name keeps its letter case; lowering goes
      // byte by byte, so the positions agree.
      return std::string(folder.substr(underscore + 1));
    }
  }
  if (lower.starts_with("7zo") &&
      AllOf(std::string_view(lower).substr(3), [](int c) { return std::isxdigit(c); })) {
    return std::string();
  }
  if (lower.starts_with("rar$ex") && lower.size() > 6 &&
      AllOf(std::string_view(lower).substr(6), [](int c) { return std::isalnum(c) || c == '.'; })) {
    return std::string();
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ArchiveRunFrom(std::string_view executable_folder,
                                          std::string_view temp_folder) {
  const std::string temp = WithoutTrailingSeparators(temp_folder);
  const std::string folder = WithoutTrailingSeparators(executable_folder);
  // There must be room for a separator and at least one character after the temporary folder's
  // path, which also keeps the index in the next test within range.
  if (temp.empty() || folder.size() <= temp.size() + 1) return std::nullopt;
  // The separator must follow at once, or C:\Temporary\x would pass as lying inside C:\Temp.
  if (Lower(folder.substr(0, temp.size())) != Lower(temp) || folder[temp.size()] != '\\') {
    return std::nullopt;
  }
  const std::string_view inside = std::string_view(folder).substr(temp.size() + 1);
  return ArchiveOfFolder(inside.substr(0, inside.find('\\')));
}

std::string ExtractFirstMessage(const std::string& archive, const std::string& executable_folder) {
  const std::string named = archive.empty() ? "a compressed folder" : archive;
  return "KAVREL cannot run from inside " +
         (archive.empty() ? named : "the compressed folder " + named) +
         ": only the program was taken out of it, not its pictures and sounds.\n\n"
         "Extract all the files first (right-click " +
         named +
         " and choose Extract All), then start kavrel.exe in the extracted Kavrel folder.\n\n"
         "Started from: " +
         executable_folder;
}

std::optional<std::string> ThisProgramInsideArchive(const std::string& executable_folder) {
  // Both as long names: the temporary folder is often given in 8.3 form.
  const auto long_name = [](const std::wstring& path) {
    std::vector<wchar_t> buffer(32768);
    const DWORD length =
        ::GetLongPathNameW(path.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
    // When the buffer is too small the call returns the size it needs, and 0 when it fails; either
    // way the path is used as it was given.
    return length == 0 || length >= buffer.size() ? path : std::wstring(buffer.data(), length);
  };
  std::vector<wchar_t> temp(MAX_PATH + 2);
  const DWORD length = ::GetTempPathW(static_cast<DWORD>(temp.size()), temp.data());
  if (length == 0 || length >= temp.size()) return std::nullopt;
  return ArchiveRunFrom(native::Narrow(long_name(native::Widen(executable_folder))),
                        native::Narrow(long_name(std::wstring(temp.data(), length))));
}

}  // namespace forms::internal

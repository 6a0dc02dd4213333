// SPDX-License-Identifier: MIT
#include "platform/linux/winapi/pad_mapping_file.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/linux/winapi/outside_file.h"

namespace win::pads {

// Reads a mapping file under a byte limit, cuts it to a line limit and lends the rest to SDL from
// memory. The reason for anything left out travels beside the text, up to the one message on
// stderr.
MappingText FirstMappingLines(std::string_view text) {
  std::size_t end = 0;
  for (std::size_t line = 0; line < kMaxMappingLines; ++line) {
    const std::size_t newline = text.find('\n', end);
    if (newline == std::string_view::npos) return {std::string(text), {}};
    end = newline + 1;
  }
  // A text of exactly 5000 lines with a final newline ends here: nothing was dropped, so no reason
  // is given.
  if (end == text.size()) return {std::string(text), {}};
  return {std::string(text.substr(0, end)),
          "only its first " + std::to_string(kMaxMappingLines) + " lines are used"};
}

MappingText ReadPadMappingFile(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  switch (ReadOutsideFile(path, kMaxMappingFileBytes, bytes)) {
    case FileRead::kOk:
      return FirstMappingLines(
          std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    case FileRead::kTooLarge:
      return {{}, "larger than " + std::to_string(kMaxMappingFileBytes >> 20) + " MB, not used"};
    case FileRead::kNotAFile:
      return {{}, "not an ordinary file, not used"};
    // Missing, denied and failed reads give no reason, so they pass without a message.
    default:
      return {};
  }
}

void AddPadMappingFile(const std::string& path) {
  const MappingText mappings = ReadPadMappingFile(path);
  static bool said = false;
  if (!mappings.cut_short.empty() && !said) {
    said = true;
    std::fprintf(stderr, "%s: %s\n", path.c_str(), mappings.cut_short.c_str());
  }
  if (mappings.text.empty()) return;
  // SDL reads straight from mappings.text, which must outlive the call below; the 1 there makes
  // SDL free the stream.
  SDL_RWops* bytes =
      SDL_RWFromConstMem(mappings.text.data(), static_cast<int>(mappings.text.size()));
  if (bytes) SDL_GameControllerAddMappingsFromRW(bytes, 1);
}

}  // namespace win::pads

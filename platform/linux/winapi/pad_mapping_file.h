// SPDX-License-Identifier: MIT
// The gamepad mappings a player may put beside the game, in SDL's
// gamecontrollerdb.txt format. The file comes from outside like the hive: a
// named pipe would hold the start, a folder would make SDL ask for all the
// memory there is, and SDL adds mappings one by one, each after a search
// through all before it, so a long file stalls the start for ever. It is
// read as an outside file and cut to a size SDL handles at once.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace win::pads {

// SDL's own database has about 2,000 mappings of some 250 bytes each.
inline constexpr std::size_t kMaxMappingFileBytes = std::size_t{2} << 20;
inline constexpr std::size_t kMaxMappingLines = 5000;

struct MappingText {
  std::string text;       // what SDL is given
  std::string cut_short;  // why part or all of the file was left out; empty when none was
};

// The first kMaxMappingLines lines of text.
MappingText FirstMappingLines(std::string_view text);

// The mappings of the file at path: nothing where it is missing, no ordinary
// file, unreadable or larger than kMaxMappingFileBytes.
MappingText ReadPadMappingFile(const std::string& path);

// Hands the mappings of the file at path to SDL's game controller
// subsystem; says once on stderr, for the whole run, when some were left out.
void AddPadMappingFile(const std::string& path);

}  // namespace win::pads

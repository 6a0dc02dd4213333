// SPDX-License-Identifier: MIT
// A program started from inside a compressed folder is run by the archive
// tool from a folder of its own under the temporary folder, with none of the
// files that lie beside it in the archive: the game would fail on its first
// picture. It says so at once instead, naming the archive.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace forms::internal {

// When executable_folder lies in a folder that an archive tool unpacks a
// program into to run it, directly inside temp_folder: the archive's name
// when the tool keeps it (Explorer's "Temp1_kavrel-windows.zip" gives
// "kavrel-windows.zip"), else an empty name (7-Zip, WinRAR). No value when
// the program runs from an ordinary folder. Letter case is ignored.
std::optional<std::string> ArchiveRunFrom(std::string_view executable_folder,
                                          std::string_view temp_folder);

// The message for a program started from inside archive (empty: a name not
// known), from executable_folder.
std::string ExtractFirstMessage(const std::string& archive, const std::string& executable_folder);

// ArchiveRunFrom for this program and the user's temporary folder.
std::optional<std::string> ThisProgramInsideArchive(const std::string& executable_folder);

}  // namespace forms::internal

// SPDX-License-Identifier: MIT
// The folder the game reads and writes. A copy of its own (the zip's folder,
// or the build's game/ folder) works beside itself, as it always did. An
// installed game keeps its pictures and sounds in the folder "data" beside
// the program and never writes into its installation; it works in
// %LOCALAPPDATA%\Kavrel instead, as does a copy whose own folder takes no new
// file. That working folder holds a copy of each installed picture and sound
// beside the pictures the game converts, so every name the game joins to its
// folder means the same file as in a folder of its own.
//
// Copies rather than links: symbolic links need a privilege a standard user
// lacks, a hard link needs write access to the installed file and the same
// volume, and a lookup that falls back to the installation would have to be
// taught to every reader of files, the sound and picture layers alike. The
// copies are a few hundred kilobytes, made again only when the installed
// file differs from the copy in size or time, so an upgrade is seen at the
// next start.
#pragma once

#include <optional>
#include <string>

namespace forms::internal {

// The folder holding the running program, without a trailing separator.
// Throws RuntimeError when Windows cannot tell it.
std::string ExecutableFolder();

struct GameFolders {
  std::string working;  // where the game joins every name
  std::string data;     // where its pictures and sounds come from; empty: working itself
};

// The folders of a program in executable_folder: itself, when it holds no
// data folder and takes new files; else %LOCALAPPDATA%\Kavrel, made when
// missing, with the data folder or the program's folder as the source of the
// pictures and sounds. Throws RuntimeError naming the folder that cannot be
// made or told.
GameFolders ChooseGameFolders(const std::string& executable_folder);

// Gives working a copy of each picture and sound (.jpg, .jpeg, .gif, .wav)
// of data that it lacks or holds in another size or time; nothing else of
// working is touched. Throws RuntimeError naming a file that cannot be copied.
void CopyDataFiles(const std::string& data, const std::string& working);

// The working folder of this run, chosen and filled on first use.
const std::string& GameFolder();

// The start of Run: the working folder chosen, held against a second copy
// of the game and filled. An exit status when this copy must not run: a
// running copy holds the folder (it is brought forward, status 0), or the
// program was started from inside a compressed folder (status 1).
std::optional<int> TakeGameFolder();

}  // namespace forms::internal

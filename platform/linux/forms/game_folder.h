// SPDX-License-Identifier: MIT
// The folder the game reads and writes. Run from a folder of its own (the
// build's game/ folder, or a copy of it) that is the executable's folder, as
// it always was. An installed game finds its read-only files in the data
// folder of its installation and must never write there, so it works in a
// cache folder of the user's instead: one working folder there for each
// installation, which holds a link to every installed file beside the
// pictures it converts. Every name the game joins to its folder then means
// the same file as in a folder of its own.
#pragma once

#include <string>

namespace forms::internal {

// The game's folder for an executable in executable_folder: the working
// folder of its installation in the cache folder, made ready, for an
// installed game; executable_folder itself otherwise. Throws RuntimeError
// naming the cache folder when it cannot be made ready.
std::string GameFolder(const std::string& executable_folder);

// Where an installation keeps the game's data, relative to the folder of the
// installed executable ("../share/games/kavrel").
const char* DataFolderFromExecutable();

// The data folder of an installation whose executable lies in
// executable_folder, as a real absolute path; empty when there is none,
// which means the game runs from a folder of its own.
std::string InstalledDataFolder(const std::string& executable_folder);

// $XDG_CACHE_HOME/kavrel, or ~/.cache/kavrel when that is unset or not an
// absolute path (the home from HOME, else from the user database). Empty
// when there is no home at all; throws RuntimeError naming HOME when that
// is not an absolute path.
std::string CacheFolder();

// The name of the working folder, in the cache folder, of the installation
// whose data lies in data_folder: readable, and the same at every start.
std::string InstallationName(const std::string& data_folder);

// Makes cache_folder (and the folder it lies in, but nothing further up: a
// missing home is not made) and in it the working folder of data_folder's
// installation, which it gives a link to each ordinary file of data_folder,
// replacing an entry of the same name that is anything else. Files of its
// own, such as converted pictures, are left alone. Both folders must be the
// user's own and no link, and are made private to the user; where they lie
// must not be open to every user unless it is sticky. Returns the working
// folder; throws RuntimeError naming the folder, or the entry, when that
// cannot be done or is refused.
std::string PrepareCacheFolder(const std::string& cache_folder, const std::string& data_folder);

}  // namespace forms::internal

// SPDX-License-Identifier: MIT
// The gamepad mapping file beside the game, as SDL gets it: an ordinary file
// whole, anything else not at all, a long one cut short, and SDL given only
// what it can take at once.
#include "platform/linux/winapi/pad_mapping_file.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/support/temp_folder.h"

namespace win::pads {
namespace {

// Mappings of pads that do not exist, each with a GUID of its own.
std::string Mappings(std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    char guid[33];
    std::snprintf(guid, sizeof guid, "05000000%024zx", i + 0xabc000);
    text += std::string(guid) + ",Test pad " + std::to_string(i) + ",a:b0,b:b1,platform:Linux,\n";
  }
  return text;
}

class PadMappingFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER); }

  // How many mappings SDL knows after the file at path was handed to it.
  static int MappingsAddedBy(const std::string& path) {
    const int before = SDL_GameControllerNumMappings();
    AddPadMappingFile(path);
    return SDL_GameControllerNumMappings() - before;
  }

  test_support::TempFolder folder_;
};

TEST_F(PadMappingFileTest, WhatSDLIsGivenOfEachKindOfFile) {
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> make;
    int added;
    const char* cut_short;  // part of the reason, or "" for none
  };
  const Case cases[] = {
      {"an ordinary file", [](const std::string& p) { std::ofstream(p) << Mappings(3); }, 3, ""},
      {"without a final newline",
       [](const std::string& p) { std::ofstream(p) << Mappings(2) << "x"; }, 2, ""},
      {"exactly as many lines as taken",
       [](const std::string& p) { std::ofstream(p) << Mappings(kMaxMappingLines); },
       static_cast<int>(kMaxMappingLines), ""},
      {"more lines than taken",
       [](const std::string& p) { std::ofstream(p) << Mappings(kMaxMappingLines + 2000); },
       static_cast<int>(kMaxMappingLines), "first 5000 lines"},
      {"larger than taken",
       [](const std::string& p) {
         std::ofstream(p) << Mappings(2) << std::string(kMaxMappingFileBytes, '#');
       },
       0, "larger than"},
      {"a named pipe nobody writes to", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }, 0,
       "not an ordinary file"},
      {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, 0,
       "not an ordinary file"},
      {"missing", [](const std::string&) {}, 0, ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = folder_ / ("gamecontrollerdb-" + std::to_string(n++) + ".txt");
    c.make(path);
    const MappingText read = ReadPadMappingFile(path);
    EXPECT_NE(read.cut_short.find(c.cut_short), std::string::npos) << read.cut_short;
    EXPECT_EQ(read.cut_short.empty(), std::string(c.cut_short).empty()) << read.cut_short;
    // SDL keeps one mapping per GUID: each case adds anew after the last.
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0);
    EXPECT_EQ(MappingsAddedBy(path), c.added);
  }
}

}  // namespace
}  // namespace win::pads

// SPDX-License-Identifier: MIT
// A scratch folder holding the game's pictures the way the game itself finds
// them in its folder after start-up: the JPEG sources and the BMP files the
// surfaces load, converted by the game's own routine. Removed again at the end.
#pragma once

#include <filesystem>
#include <string>

namespace kavrel::autoplay {

class GamePictures {
 public:
  // asset_folder holds "bg.jpg", "Kavrel.jpg" and "Kavrel mask.jpg". Needs a
  // QApplication. Throws on a missing picture or a failed conversion.
  explicit GamePictures(const std::filesystem::path& asset_folder);
  ~GamePictures();
  GamePictures(const GamePictures&) = delete;
  GamePictures& operator=(const GamePictures&) = delete;

  std::string folder() const { return folder_.string(); }

 private:
  std::filesystem::path folder_;
};

}  // namespace kavrel::autoplay

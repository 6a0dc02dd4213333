// SPDX-License-Identifier: MIT
#include "tools/autoplay/game_pictures.h"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>
#include <vector>

#include "graphics/graphics.h"
#include "platform/forms/forms.h"

namespace kavrel::autoplay {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSources[] = {"bg.jpg", "Kavrel.jpg", "Kavrel mask.jpg"};

fs::path MakeScratchFolder() {
  std::string pattern = (fs::temp_directory_path() / "kavrel-autoplay-XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder");
  return fs::path(name.data());
}

forms::PictureBoxProps HiddenBox(const char* name) {
  forms::PictureBoxProps box;
  box.name = name;
  box.visible = false;
  return box;
}

// The game converts through the two hidden boxes of its main window; a hidden
// window of our own with the same two boxes does it the same way.
void Convert(const fs::path& folder) {
  forms::FormProps window;
  window.name = "frmAutoplay";
  window.client_width = 300;
  window.client_height = 330;
  forms::Form form(window);
  forms::PictureBox& picture1 = form.Add<forms::PictureBox>(HiddenBox("Picture1"));
  forms::PictureBox& picture2 = form.Add<forms::PictureBox>(HiddenBox("Picture2"));
  PreparePictures(picture1, picture2, folder.string());
}

}  // namespace

GamePictures::GamePictures(const fs::path& asset_folder) : folder_(MakeScratchFolder()) {
  try {
    for (const char* name : kSources) fs::copy_file(asset_folder / name, folder_ / name);
    Convert(folder_);
  } catch (...) {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
    throw;
  }
}

GamePictures::~GamePictures() {
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

}  // namespace kavrel::autoplay

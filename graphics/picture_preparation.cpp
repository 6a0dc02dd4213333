// SPDX-License-Identifier: MIT
// The sheets come as JPEG files, but the surfaces are loaded by the bitmap
// loader, which reads BMP only; so every activation converts them afresh.
#include <string>
#include <string_view>

#include "graphics/graphics.h"
#include "platform/forms/forms.h"

namespace kavrel {
namespace {

struct Conversion {
  const char* source;
  const char* target;
};

// In this order: a failure leaves the ones before it converted.
constexpr Conversion kConversions[] = {
    {"/bg.jpg", "/bg.bmp"},
    {"/Kavrel.jpg", "/Kavrel.bmp"},
    {"/Kavrel mask.jpg", "/Kavrel mask.bmp"},
};

std::string Join(std::string_view folder, std::string_view name) {
  std::string path(folder);
  path += name;
  return path;
}

}  // namespace

void PreparePictures(forms::PictureBox& Picture1, forms::PictureBox& Picture2,
                     std::string_view folder) {
  for (const Conversion& c : kConversions) {
    Picture1.SetPicture(forms::LoadPicture(Join(folder, c.source)));
    Picture2.SetPicture(Picture1.GetPicture());
    forms::SavePicture(Picture2.GetPicture(), Join(folder, c.target));
  }
}

void PreparePictures(forms::PictureBox& Picture1, forms::PictureBox& Picture2) {
  PreparePictures(Picture1, Picture2, forms::AppPath());
}

forms::Picture LoadConvertedBackground(std::string_view folder) {
  return forms::LoadPicture(Join(folder, "\\bg.bmp"));
}

forms::Picture LoadConvertedBackground() { return LoadConvertedBackground(forms::AppPath()); }

void DeleteConvertedBackground(std::string_view folder) { forms::Kill(Join(folder, "/bg.bmp")); }

void DeleteConvertedBackground() { DeleteConvertedBackground(forms::AppPath()); }

}  // namespace kavrel

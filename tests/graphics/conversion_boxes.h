// SPDX-License-Identifier: MIT
// A hidden window with the two picture boxes the conversion goes through,
// placed as on the main window.
#pragma once

#include "platform/forms/forms.h"

namespace kavrel::test {

class ConversionBoxes {
  forms::Form form_{WindowSpec()};  // first: the boxes below are made on it

 public:
  forms::PictureBox& picture1 = form_.Add<forms::PictureBox>(BoxSpec("Picture1", {48, 88, 65, 81}));
  forms::PictureBox& picture2 =
      form_.Add<forms::PictureBox>(BoxSpec("Picture2", {152, 96, 81, 113}));

 private:
  static forms::FormSpec WindowSpec() {
    forms::FormSpec spec;
    spec.name = "frmConversion";
    spec.client_width = 300;
    spec.client_height = 330;
    return spec;
  }
  static forms::PictureBoxSpec BoxSpec(const char* name, forms::Bounds bounds) {
    forms::PictureBoxSpec spec;
    spec.name = name;
    spec.bounds = bounds;
    spec.visible = false;
    return spec;
  }
};

}  // namespace kavrel::test

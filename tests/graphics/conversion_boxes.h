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
    forms::FormSpec props;
    props.name = "frmConversion";
    props.client_width = 300;
    props.client_height = 330;
    return props;
  }
  static forms::PictureBoxSpec BoxSpec(const char* name, forms::Bounds bounds) {
    forms::PictureBoxSpec props;
    props.name = name;
    props.bounds = bounds;
    props.visible = false;
    return props;
  }
};

}  // namespace kavrel::test

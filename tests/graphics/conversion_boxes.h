// SPDX-License-Identifier: MIT
// A hidden window with the two picture boxes the conversion goes through,
// placed as on the main window.
#pragma once

#include "platform/forms/forms.h"

namespace kavrel::test {

class ConversionBoxes {
  forms::Form form_{WindowProps()};  // first: the boxes below are made on it

 public:
  forms::PictureBox& picture1 =
      form_.Add<forms::PictureBox>(BoxProps("Picture1", {48, 88, 65, 81}));
  forms::PictureBox& picture2 =
      form_.Add<forms::PictureBox>(BoxProps("Picture2", {152, 96, 81, 113}));

 private:
  static forms::FormProps WindowProps() {
    forms::FormProps props;
    props.name = "frmConversion";
    props.client_width = 300;
    props.client_height = 330;
    return props;
  }
  static forms::PictureBoxProps BoxProps(const char* name, forms::Bounds bounds) {
    forms::PictureBoxProps props;
    props.name = name;
    props.bounds = bounds;
    props.visible = false;
    return props;
  }
};

}  // namespace kavrel::test

// SPDX-License-Identifier: MIT
#include "ui/frm_help.h"

#include <array>
#include <string_view>

#include "ui/author_settings.h"

namespace kavrel {
namespace {

const forms::FormProps kHelpProps{
    .name = "frmHelp",
    .caption = "Kavrel Help",
    .client_width = 225,
    .client_height = 193,
    .border = forms::BorderStyle::kSizable,
    .control_box = false,  // no close button: OK unloads it
    .min_button = false,
    .max_button = false,
    .show_in_taskbar = true,
    .centred = true,
};

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

// The first six lines are the game's own words, spellings and trailing
// blanks included; the box wraps them further where its width asks for it.
std::string PlayingProcedureText() {
  const std::array<std::string, 11> lines = {
      "\tThe playing procedure of this ",
      "game is very simple. You will have to kill the ",
      "enimy comming from the top of the screen ",
      "using your weapon (pressing SPACE BAR). ",
      "After killing 15 enimy plane, you will meet ",
      "with the BOSS. You will have to shoot ten ",
      "times to kill the BOSS. Enjoy the game, ",
      "and if you like it, please write to me ",
      "at " + std::string(author::kHelpMail) + "." + std::string(17, ' '),
      "  \t\t--- " + std::string(author::kName) + ".",
      std::string(author::kCourseOfStudy),
  };
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += kLineEnd;
  }
  return text;
}

FrmHelp::FrmHelp() : forms::Form(kHelpProps) {
  Add<forms::TextBox>(forms::TextBoxProps{
      .name = "Text1",
      .bounds = {0, 0, 225, 153},
      .text = PlayingProcedureText(),
      .multi_line = true,
      .locked = true,
      .enabled = false,  // no focus, no selection: OK is all that can be reached
      .fore_color = forms::Color::Rgb(0, 0, 128),
  });
  Add<forms::CommandButton>(forms::CommandButtonProps{
      .name = "Command1",
      .bounds = {152, 160, 73, 25},
      .caption = "OK",
      .is_default = false,
      .is_cancel = false,
      .tab_index = 1,
      .on_click = [this] { Command1_Click(); },
  });
}

void FrmHelp::Command1_Click() { forms::Unload(*this); }

}  // namespace kavrel

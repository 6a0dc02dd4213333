// SPDX-License-Identifier: MIT
#include "ui/frm_help.h"

#include <array>
#include <string_view>

#include "ui/author_settings.h"
#include "ui/windows.h"

namespace kavrel {
namespace {

forms::FormProps HelpProps() {
  forms::FormProps props;
  props.name = "frmHelp";
  props.caption = "Kavrel Help";
  props.client_width = 225;
  props.client_height = 193;
  props.border = forms::BorderStyle::kSizable;
  props.control_box = false;  // no close button: OK unloads it
  props.min_button = false;
  props.max_button = false;
  props.show_in_taskbar = true;
  props.centred = true;
  return props;
}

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

FrmHelp::FrmHelp() : forms::Form(HelpProps()) {
  forms::TextBoxProps text;
  text.name = "Text1";
  text.bounds = {0, 0, 225, 153};
  text.text = PlayingProcedureText();
  text.multi_line = true;
  text.locked = true;
  text.enabled = false;  // no focus, no selection: OK is all that can be reached
  text.fore_color = forms::Color::Rgb(0, 0, 128);
  Add<forms::TextBox>(text);

  forms::CommandButtonProps ok;
  ok.name = "Command1";
  ok.bounds = {152, 160, 73, 25};
  ok.caption = "OK";
  ok.is_default = false;
  ok.is_cancel = false;
  ok.tab_index = 1;
  ok.on_click = [this] { Command1_Click(); };
  Add<forms::CommandButton>(ok);
}

void FrmHelp::Command1_Click() { forms::Unload(*this); }

}  // namespace kavrel

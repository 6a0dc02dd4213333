// SPDX-License-Identifier: MIT
#include "ui/frm_about.h"

#include <string>

#include "platform/winapi/winapi.h"
#include "ui/author_settings.h"
#include "ui/mod_kavrel.h"

namespace kavrel {
namespace {

// Builds the fixed-size About dialog and starts the System Information tool from it. The
// constructor lays out the controls at fixed positions, taking their words from the literals here
// and from the author settings. Its two buttons call back into the form: OK unloads it, and the
// other runs StartSysInfo. That looks up a program path through GetKeyValue, then a folder if
// there is none, and shows a message when nothing could be started.
constexpr std::int32_t kLocalMachine = static_cast<std::int32_t>(win::HKEY_LOCAL_MACHINE);

constexpr const char* kToolPathKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
constexpr const char* kToolPathValue = "PATH";
constexpr const char* kToolFolderKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
constexpr const char* kToolFolderValue = "MSINFO";
// Begins with its own backslash because it is appended straight to the folder: C:\Tools becomes
// C:\Tools\MSINFO32.EXE.
constexpr const char* kToolFile = "\\MSINFO32.EXE";

constexpr const char* kUnavailable = "System Information Is Unavailable At This Time";

// Ends in a colon because the website label right below it finishes the sentence.
constexpr const char* kDescription =
    "Kavrel is a simple plane game that I made for non-professional use. "
    "I am looking for a capable programmer to develop games with me; if that "
    "is you, come and join me. You will find more of my programs on my website:";

constexpr const char* kDisclaimer =
    "Warning: this program is protected by copyright law. Reproducing or "
    "distributing it, or any part of it, without authorisation may result in "
    "severe civil and criminal penalties, and will be prosecuted.";

using forms::Color;
using forms::Font;

const Font kTitleFont{"Times New Roman", 20.25};
const Font kSans{"MS Sans Serif", 9.75};
const Font kSansBold{"MS Sans Serif", 9.75, true};
// The flags after the size are bold, then underlined, so bold has to be passed as false to reach
// the second one.
const Font kSansUnderlined{"MS Sans Serif", 9.75, false, true};

constexpr Color kBlack = Color::Rgb(0, 0, 0);
constexpr Color kBlue = Color::Rgb(0, 0, 255);
constexpr Color kAuthorBlue = Color::Rgb(0, 0, 192);
constexpr Color kWarningRed = Color::Rgb(192, 0, 0);
constexpr Color kTitleGrey = Color::Rgb(64, 64, 64);
constexpr Color kTitlePink = Color::Rgb(255, 128, 128);
constexpr Color kGroove = Color::Rgb(128, 128, 128);
constexpr Color kHighlight = Color::Rgb(255, 255, 255);
constexpr Color kShadow = Color::System(forms::SystemColor::kMenuText);

// A string_view does not turn into a std::string by itself, and Signature needs real strings to
// join with +.
std::string Text(std::string_view setting) { return std::string(setting); }

std::string Signature() {
  return "--- " + Text(author::kName) + " (" + Text(author::kNickname) + ")";
}

// Designated initialisers have to keep the order in which FormProps declares its members.
const forms::FormProps kAboutProps{
    .name = "frmAbout",
    .caption = "About Kavrel",
    .client_width = 382,
    .client_height = 286,
    .border = forms::BorderStyle::kFixedDialog,
    .control_box = true,
    .min_button = false,
    .max_button = false,
    .show_in_taskbar = false,
    .icon_resource = "icon.bmp",
    .back_color = Color::System(forms::SystemColor::kActiveBorder),
    .centred = true,
};

}  // namespace

// In the order they go on: a later control lies above an earlier one. So the
// shadow goes in before the title, leaving a 4-pixel strip along the title's
// right and bottom edges; and the grey line of the etched separator after
// the white one, keeping row 212 grey with the white row beneath it.
FrmAbout::FrmAbout() : forms::Form(kAboutProps) {
  using author::kWebsite, author::kCourseOfStudy, author::kInstitute, author::kPostalAddress,
      author::kContactMail;
  using forms::CommandButton, forms::Label, forms::Line, forms::PictureBox;
  using forms::CommandButtonProps, forms::LabelProps, forms::LineProps, forms::PictureBoxProps;
  // clang-format off
  Add<Label>(LabelProps{.name = "Label1", .bounds = {14, 10, 81, 33},
      .caption = "Label1", .back_color = kShadow});
  // Covers x 8 to 91 and y 8 to 39, while the shadow reaches 95 and 43; moving or resizing one
  // means adjusting the other.
  Add<Label>(LabelProps{.name = "lblTitle", .bounds = {8, 8, 83, 31},
      .caption = "Kavrel", .font = kTitleFont, .fore_color = kTitleGrey, .back_color = kTitlePink});
  Add<Label>(LabelProps{.name = "lblVersion", .bounds = {104, 24, 83, 15},
      .caption = "Version 0.1", .font = kSans, .fore_color = kBlue});
  Add<PictureBox>(PictureBoxProps{.name = "picIcon", .bounds = {280, 16, 94, 109},
      .border = true, .auto_size = true, .resource = "portrait.gif", .tab_index = 1});
  Add<Label>(LabelProps{.name = "lblDescription", .bounds = {8, 48, 259, 70},
      .caption = kDescription, .fore_color = kBlack});
  // Starts at y 112, inside the description's box, which runs to 118 (48 + 70). Added later, it
  // lies on top in those six rows.
  Add<Label>(LabelProps{.name = "Label8", .bounds = {8, 112, 161, 17},
      .caption = Text(kWebsite), .font = kSansBold, .fore_color = kAuthorBlue});
  // The four author lines step down by 16 pixels but are 17 high, so each later one overlaps the
  // last row of the one before. The first three share the right edge 377, for example 224 + 153
  // and 144 + 233.
  Add<Label>(LabelProps{.name = "Label4", .bounds = {224, 128, 153, 17},
      .caption = Signature(), .fore_color = kAuthorBlue});
  Add<Label>(LabelProps{.name = "Label5", .bounds = {144, 144, 233, 17},
      .caption = Text(kCourseOfStudy), .fore_color = kAuthorBlue});
  Add<Label>(LabelProps{.name = "Label6", .bounds = {168, 160, 209, 17},
      .caption = Text(kInstitute), .fore_color = kAuthorBlue});
  Add<Label>(LabelProps{.name = "Label7", .bounds = {200, 176, 169, 17},
      .caption = Text(kPostalAddress), .fore_color = kAuthorBlue});
  Add<Label>(LabelProps{.name = "Label3", .bounds = {8, 192, 97, 17},
      .caption = "Mail me here:", .font = kSansBold});
  Add<Label>(LabelProps{.name = "Label2", .bounds = {104, 192, 161, 17},
      .caption = Text(kContactMail), .font = kSansUnderlined, .fore_color = kBlue,
      .on_click = SendMail});
  Add<Line>(LineProps{.name = "Line1(0)", .x1 = 7, .y1 = 212, .x2 = 377, .y2 = 212,
      .width = 2, .color = kHighlight});
  Add<Line>(LineProps{.name = "Line1(1)", .x1 = 6, .y1 = 212, .x2 = 377, .y2 = 212,
      .width = 1, .color = kGroove});
  // Default and cancel at once, so Enter and Escape both close the box.
  Add<CommandButton>(CommandButtonProps{.name = "cmdOK", .bounds = {283, 223, 84, 23},
      .caption = "OK", .is_default = true, .is_cancel = true, .tab_index = 0,
      .on_click = [this] { cmdOK_Click(); }});
  Add<Label>(LabelProps{.name = "lblDisclaimer", .bounds = {8, 223, 258, 55},
      .caption = kDisclaimer, .fore_color = kWarningRed});
  Add<CommandButton>(CommandButtonProps{.name = "cmdSysInfo", .bounds = {284, 253, 83, 23},
      .caption = "&System Info...", .tab_index = 2, .on_click = [this] { StartSysInfo(); }});
  // clang-format on
}

void FrmAbout::cmdOK_Click() { forms::Unload(*this); }

// Whatever goes wrong on the way (a value missing or unreadable, no tool in
// the folder, a path nothing can be started from) ends in the one message.
void FrmAbout::StartSysInfo() {
  // One try spans both lookups and both starts: a RuntimeError from the first Shell goes straight
  // to the message without trying the folder. Exceptions of other types still leave the method.
  try {
    std::string SysInfoPath;
    if (GetKeyValue(kLocalMachine, kToolPathKey, kToolPathValue, SysInfoPath)) {
      // The value names one program; it is started as it is, never parsed
      // as a command line.
      forms::Shell(SysInfoPath);
      return;
    }
    // Reached only when the first lookup returned false. The && matters: the file is looked for
    // only after a folder was read, and an empty result from Dir means it is not there.
    if (GetKeyValue(kLocalMachine, kToolFolderKey, kToolFolderValue, SysInfoPath) &&
        !forms::Dir(SysInfoPath + kToolFile).empty()) {
      SysInfoPath += kToolFile;
      forms::Shell(SysInfoPath);
      return;
    }
  } catch (const forms::RuntimeError&) {
    // Falls through to the message, as every other failure does.
  }
  // Both successful starts have returned by now, so the message never follows a launch.
  forms::MsgBox(kUnavailable, forms::AppTitle());
}

}  // namespace kavrel

// SPDX-License-Identifier: MIT
#include "ui/frm_about.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/winapi/winapi.h"
#include "ui/author_settings.h"
#include "ui/mod_kavrel.h"
#include "ui/windows.h"

namespace kavrel {
namespace {

constexpr win::DWORD kValueBufferSize = 1024;
constexpr std::int32_t kLocalMachine = static_cast<std::int32_t>(win::HKEY_LOCAL_MACHINE);

constexpr const char* kToolPathKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
constexpr const char* kToolPathValue = "PATH";
constexpr const char* kToolFolderKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
constexpr const char* kToolFolderValue = "MSINFO";
constexpr const char* kToolFile = "\\MSINFO32.EXE";

constexpr const char* kUnavailable = "System Information Is Unavailable At This Time";

// Every way out of GetKeyValue closes the key, also the one where the open
// failed (with the null handle, to no effect) and the one a raised error takes.
class KeyCloser {
 public:
  explicit KeyCloser(const win::HKEY& key) : key_(key) {}
  ~KeyCloser() { win::RegCloseKey(key_); }
  KeyCloser(const KeyCloser&) = delete;
  KeyCloser& operator=(const KeyCloser&) = delete;

 private:
  const win::HKEY& key_;
};

forms::FormProps AboutProps() {
  forms::FormProps props;
  props.name = "frmAbout";
  props.caption = "About Kavrel";
  props.client_width = 382;
  props.client_height = 286;
  props.border = forms::BorderStyle::kFixedDialog;
  props.control_box = true;
  props.min_button = false;
  props.max_button = false;
  props.show_in_taskbar = false;
  props.icon_resource = "icon.bmp";
  props.back_color = forms::Color::System(forms::SystemColor::kActiveBorder);
  props.centered = true;
  return props;
}

forms::Font SansSerif(double points, bool bold = false, bool underline = false) {
  return forms::Font{"MS Sans Serif", points, bold, underline};
}

// A label in the window's default font and text colour, on the window's own
// background; the table's other settings are filled in by the caller.
forms::LabelProps LabelAt(const char* name, forms::Bounds bounds, std::string caption) {
  forms::LabelProps props;
  props.name = name;
  props.bounds = bounds;
  props.caption = std::move(caption);
  return props;
}

constexpr forms::Color kAuthorBlue = forms::Color::Rgb(0, 0, 192);

std::string Signature() {
  return "--- " + std::string(author::kName) + " (" + std::string(author::kNickname) + ")";
}

constexpr const char* kDescription =
    "Kavrel is a simple plane game that I made for non-professional use. "
    "I am looking for a capable programmer to develop games with me; if that "
    "is you, come and join me. You will find more of my programs on my website:";

constexpr const char* kDisclaimer =
    "Warning: this program is protected by copyright law. Reproducing or "
    "distributing it, or any part of it, without authorisation may result in "
    "severe civil and criminal penalties, and will be prosecuted.";

}  // namespace

namespace about_detail {

std::string_view TrimValue(const std::uint8_t* data, std::uint32_t size) {
  if (size == 0) {
    throw forms::RuntimeError(forms::error::kInvalidCall, "Invalid procedure call or argument");
  }
  const auto* text = reinterpret_cast<const char*>(data);
  return data[size - 1] == 0 ? std::string_view(text, size - 1) : std::string_view(text, size);
}

std::string HexOfStoredNumber(std::string_view kept) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex = "&h";
  for (auto byte = kept.rbegin(); byte != kept.rend(); ++byte) {
    const auto value = static_cast<unsigned char>(*byte);
    hex += kDigits[value >> 4];
    hex += kDigits[value & 0x0F];
  }
  return hex;
}

}  // namespace about_detail

FrmAbout::FrmAbout() : forms::Form(AboutProps()) {
  // The shadow goes in first so that the title lies above it and only a
  // 4-pixel strip shows along the title's right and bottom edges.
  forms::LabelProps shadow = LabelAt("Label1", {14, 10, 81, 33}, "Label1");
  shadow.back_color = forms::Color::System(forms::SystemColor::kMenuText);
  Add<forms::Label>(shadow);

  forms::LabelProps title = LabelAt("lblTitle", {8, 8, 83, 31}, "Kavrel");
  title.font = forms::Font{"Times New Roman", 20.25, false, false};
  title.fore_color = forms::Color::Rgb(64, 64, 64);
  title.back_color = forms::Color::Rgb(255, 128, 128);
  Add<forms::Label>(title);

  forms::LabelProps version = LabelAt("lblVersion", {104, 24, 83, 15}, "Version 0.1");
  version.font = SansSerif(9.75);
  version.fore_color = forms::Color::Rgb(0, 0, 255);
  Add<forms::Label>(version);

  forms::PictureBoxProps portrait;
  portrait.name = "picIcon";
  portrait.bounds = {280, 16, 94, 109};
  portrait.border = true;
  portrait.auto_size = true;
  portrait.resource = "portrait.gif";
  portrait.tab_index = 1;
  Add<forms::PictureBox>(portrait);

  forms::LabelProps description = LabelAt("lblDescription", {8, 48, 259, 70}, kDescription);
  description.fore_color = forms::Color::Rgb(0, 0, 0);
  Add<forms::Label>(description);

  forms::LabelProps website = LabelAt("Label8", {8, 112, 161, 17}, std::string(author::kWebsite));
  website.font = SansSerif(9.75, true);
  website.fore_color = kAuthorBlue;
  Add<forms::Label>(website);

  const struct {
    const char* name;
    forms::Bounds bounds;
    std::string caption;
  } author_lines[] = {
      {"Label4", {224, 128, 153, 17}, Signature()},
      {"Label5", {144, 144, 233, 17}, std::string(author::kCourseOfStudy)},
      {"Label6", {168, 160, 209, 17}, std::string(author::kInstitute)},
      {"Label7", {200, 176, 169, 17}, std::string(author::kPostalAddress)},
  };
  for (const auto& line : author_lines) {
    forms::LabelProps props = LabelAt(line.name, line.bounds, line.caption);
    props.fore_color = kAuthorBlue;
    Add<forms::Label>(props);
  }

  forms::LabelProps mail_prompt = LabelAt("Label3", {8, 192, 97, 17}, "Mail me here:");
  mail_prompt.font = SansSerif(9.75, true);
  Add<forms::Label>(mail_prompt);

  forms::LabelProps mail = LabelAt("Label2", {104, 192, 161, 17}, std::string(author::kContactMail));
  mail.font = SansSerif(9.75, false, true);
  mail.fore_color = forms::Color::Rgb(0, 0, 255);
  mail.on_click = [] { SendMail(); };
  Add<forms::Label>(mail);

  // An etched separator: the white line is two pixels from row 212 down,
  // and the grey one goes in after it, so it lies above and keeps row 212
  // grey with the white row showing beneath it.
  forms::LineProps highlight;
  highlight.name = "Line1(0)";
  highlight.x1 = 7;
  highlight.y1 = 212;
  highlight.x2 = 377;
  highlight.y2 = 212;
  highlight.width = 2;
  highlight.color = forms::Color::Rgb(255, 255, 255);
  Add<forms::Line>(highlight);

  forms::LineProps groove;
  groove.name = "Line1(1)";
  groove.x1 = 6;
  groove.y1 = 212;
  groove.x2 = 377;
  groove.y2 = 212;
  groove.width = 1;
  groove.color = forms::Color::Rgb(128, 128, 128);
  groove.draw_inside = true;
  Add<forms::Line>(groove);

  forms::CommandButtonProps ok;
  ok.name = "cmdOK";
  ok.bounds = {283, 223, 84, 23};
  ok.caption = "OK";
  ok.is_default = true;
  ok.is_cancel = true;
  ok.tab_index = 0;  // has the focus when the box opens
  ok.on_click = [this] { cmdOK_Click(); };
  Add<forms::CommandButton>(ok);

  forms::LabelProps disclaimer = LabelAt("lblDisclaimer", {8, 223, 258, 55}, kDisclaimer);
  disclaimer.fore_color = forms::Color::Rgb(192, 0, 0);
  Add<forms::Label>(disclaimer);

  forms::CommandButtonProps sys_info;
  sys_info.name = "cmdSysInfo";
  sys_info.bounds = {284, 253, 83, 23};
  sys_info.caption = "&System Info...";
  sys_info.tab_index = 2;
  sys_info.on_click = [this] { StartSysInfo(); };
  Add<forms::CommandButton>(sys_info);
}

void FrmAbout::cmdOK_Click() { forms::Unload(*this); }

// Whatever goes wrong on the way (a value missing or unreadable, no tool in
// the folder, a path nothing can be started from) ends in the one message.
void FrmAbout::StartSysInfo() {
  try {
    std::string SysInfoPath;
    if (GetKeyValue(kLocalMachine, kToolPathKey, kToolPathValue, SysInfoPath)) {
      // The value names one program; it is started as it is, never parsed
      // as a command line.
      forms::Shell(SysInfoPath);
      return;
    }
    if (GetKeyValue(kLocalMachine, kToolFolderKey, kToolFolderValue, SysInfoPath) &&
        !forms::Dir(SysInfoPath + kToolFile).empty()) {
      SysInfoPath += kToolFile;
      forms::Shell(SysInfoPath);
      return;
    }
  } catch (const forms::RuntimeError&) {
    // Falls through to the message, as every other failure does.
  }
  forms::MsgBox(kUnavailable, forms::AppTitle());
}

Flag FrmAbout::GetKeyValue(const std::int32_t& KeyRoot, const std::string& KeyName,
                           const std::string& SubKeyRef, std::string& KeyVal) {
  win::HKEY hKey = 0;
  const KeyCloser closer(hKey);
  if (win::RegOpenKeyExA(static_cast<win::HKEY>(KeyRoot), forms::ToApiText(KeyName).c_str(), 0,
                         about_detail::kKeyAccess, &hKey) == win::ERROR_SUCCESS) {
    std::array<win::BYTE, kValueBufferSize> tmpVal{};
    win::DWORD KeyValSize = kValueBufferSize;
    win::DWORD KeyValType = 0;
    if (win::RegQueryValueExA(hKey, forms::ToApiText(SubKeyRef).c_str(), nullptr, &KeyValType,
                              tmpVal.data(), &KeyValSize) == win::ERROR_SUCCESS) {
      const std::string_view kept =
          about_detail::TrimValue(tmpVal.data(), std::min(KeyValSize, kValueBufferSize));
      if (KeyValType == win::REG_SZ) {
        KeyVal = std::string(kept);
      } else if (KeyValType == win::REG_DWORD) {
        KeyVal = forms::Format(about_detail::HexOfStoredNumber(kept));
      }
      return kTrue;
    }
  }
  KeyVal.clear();
  return kFalse;
}

}  // namespace kavrel

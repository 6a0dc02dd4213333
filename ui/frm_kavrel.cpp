// SPDX-License-Identifier: MIT
#include "ui/frm_kavrel.h"

#include "graphics/graphics.h"
#include "ui/windows.h"

namespace kavrel {
namespace {

forms::FormProps MainWindowProps() {
  forms::FormProps props;
  props.name = "frmKavrel";
  props.caption = "KAVREL";
  props.client_width = 300;
  props.client_height = 330;
  props.border = forms::BorderStyle::kFixedSingle;
  props.control_box = true;
  props.min_button = false;
  props.max_button = false;
  props.show_in_taskbar = true;
  props.icon_resource = "icon.bmp";
  props.centered = true;
  props.key_preview = false;  // the game polls the key state instead
  return props;
}

// The two boxes only ferry pictures through the conversion; nobody sees them.
forms::PictureBoxProps HiddenBox(const char* name, forms::Bounds bounds) {
  forms::PictureBoxProps props;
  props.name = name;
  props.bounds = bounds;
  props.visible = false;
  return props;
}

}  // namespace

FrmKavrel::FrmKavrel()
    : forms::Form(MainWindowProps()),
      Picture1(Add<forms::PictureBox>(HiddenBox("Picture1", {48, 88, 65, 81}))),
      Picture2(Add<forms::PictureBox>(HiddenBox("Picture2", {152, 96, 81, 113}))) {
  forms::MenuProps game;
  game.name = "mnuGame";
  game.caption = "&Game";
  game.items = {{"&New Game", forms::Shortcut::kF2}, {"&Exit", forms::Shortcut::kCtrlE}};
  game.on_click = [this](std::int16_t index) { Gamenew_Click(index); };
  AddMenu(game);

  forms::MenuProps help;
  help.name = "mnuHelp";
  help.caption = "&Help";
  help.items = {{"&Playing Procedure", forms::Shortcut::kNone}, {"&About", forms::Shortcut::kNone}};
  help.on_click = [this](std::int16_t index) { gameHelp_Click(index); };
  AddMenu(help);

  platform_ = MakeGamePlatform(*this);

  // A game left for another program would be lost while the player is away.
  forms::OnPauseKey(
      [this](forms::Form& window, forms::PauseKey key) { return PauseKey_Press(window, key); });
  forms::OnFocusLost([this] { PauseGame(game_); });
  forms::OnViewKey(*this, [this](forms::ViewKey key) { ViewKey_Press(key); });
}

FrmKavrel::~FrmKavrel() {
  forms::OnPauseKey({});
  forms::OnFocusLost({});
}

// P and Pause pause a running game and resume it, from any window of the
// program; between games Pause is New Game, as F2, in this window only.
bool FrmKavrel::PauseKey_Press(forms::Form& window, forms::PauseKey key) {
  if (GameRunning(game_)) {
    if (GamePaused(game_)) {
      ResumeGame(game_);
    } else {
      PauseGame(game_);
    }
    return true;
  }
  if (key == forms::PauseKey::kPause && &window == this) {
    Gamenew_Click(0);
    return true;
  }
  return false;
}

// The play area is pixel art: it grows by whole numbers only, and the
// choice lasts until the program ends, since the game stores no settings.
void FrmKavrel::ViewKey_Press(forms::ViewKey key) {
  switch (key) {
    case forms::ViewKey::kZoomIn:
      forms::SetZoom(*this, forms::Zoom(*this) + 1);
      break;
    case forms::ViewKey::kZoomOut:
      forms::SetZoom(*this, forms::Zoom(*this) - 1);
      break;
    case forms::ViewKey::kZoomReset:
      forms::SetZoom(*this, 1);
      break;
    case forms::ViewKey::kFullScreen:
      forms::SetFullScreen(*this, !forms::FullScreen(*this));
      break;
  }
}

// Runs on every return to this window, also in the middle of a game: the
// pictures are converted afresh and the other two windows step back.
void FrmKavrel::Form_Activate() {
  PreparePictures(Picture1, Picture2);
  frmAbout->SetVisible(false);
  frmHelp->SetVisible(false);
  SetPicture(LoadConvertedBackground());
}

// The unload may come from inside a running game's event pump. The surfaces
// that game draws with are gone after the release, so nothing interrupted may
// run again: the program ends here.
void FrmKavrel::Form_Unload(std::int16_t& cancel) {
  (void)cancel;
  game_.GameOver = kTrue;
  ReleaseSurfaces(game_);
  DeleteConvertedBackground();
  forms::End();
}

void FrmKavrel::Gamenew_Click(std::int16_t index) {
  switch (index) {
    case 0:
      forms::Randomize();  // with KAVREL_SEED set, every game draws the same numbers
      NewGame(game_, *platform_);
      break;
    case 1:
      forms::Unload(*this);
      break;
    default:
      break;
  }
}

// Both windows are shown without waiting for them to close.
void FrmKavrel::gameHelp_Click(std::int16_t index) {
  switch (index) {
    case 0:
      frmHelp->SetVisible(true);
      break;
    case 1:
      frmAbout->SetVisible(true);
      break;
    default:
      break;
  }
}

}  // namespace kavrel

// SPDX-License-Identifier: MIT
// A small program of two windows that a driver plays with real X events.
// Every event goes, one line each, to the log file named by argv[1]; the
// driver waits for the lines and reads the screen.
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "platform/forms/forms.h"
#include "platform/linux/forms/form_widgets.h"
#include "platform/winapi/winapi.h"

namespace {

std::FILE* g_log = nullptr;

void Log(const std::string& line) {
  std::fprintf(g_log, "%s\n", line.c_str());
  std::fflush(g_log);
}

forms::Picture Solid(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  auto impl = std::make_shared<forms::Picture::Impl>();
  impl->image = QImage(width, height, QImage::Format_RGB32);
  impl->image.fill(qRgb(r, g, b));
  return forms::Picture(std::move(impl));
}

forms::FormProps WindowProps(const char* name, const char* caption, int width, int height) {
  forms::FormProps props;
  props.name = name;
  props.caption = caption;
  props.client_width = width;
  props.client_height = height;
  props.border = forms::BorderStyle::kFixedSingle;
  return props;
}

// Where the client area lies on the screen, for the driver's pixel checks.
void LogOrigin(const char* who, forms::Form& form) {
  const QPoint origin = form.impl().client->mapToGlobal(QPoint(0, 0));
  Log(std::string(who) + " origin " + std::to_string(origin.x()) + " " +
      std::to_string(origin.y()));
}

class FrmSecond final : public forms::Form {
 public:
  FrmSecond() : forms::Form(OffTheTaskBar()) {}

  // Like the About box: no task bar button.
  static forms::FormProps OffTheTaskBar() {
    forms::FormProps props = WindowProps("frmSecond", "Forms Second", 160, 100);
    props.show_in_taskbar = false;
    return props;
  }

 protected:
  void Form_Activate() override {
    Log("B Activate");
    LogOrigin("B", *this);
  }
  void Form_Click() override {
    Log(std::string("B Left ") + (win::GetAsyncKeyState(win::VK_LEFT) < 0 ? "held" : "up"));
  }
  void Form_KeyPress(std::int16_t& key_ascii) override {
    Log("B KeyPress " + std::to_string(key_ascii));
    if (key_ascii == 'm') {
      forms::MsgBox("A word from the second window");
      Log("B MsgBox done");
    }
  }
};

forms::FormRef<FrmSecond> frmSecond;

class FrmFirst final : public forms::Form {
 public:
  FrmFirst() : forms::Form(WindowProps("frmFirst", "Forms First", 200, 150)) {
    // Blue over the left half, the window's grey over the rest.
    SetPicture(Solid(100, 150, 0, 0, 255));
    forms::MenuProps game;
    game.name = "mnuGame";
    game.caption = "&Game";
    game.items = {{"&Blit", forms::Shortcut::kF2}, {"&Exit", forms::Shortcut::kCtrlE}};
    game.on_click = [this](std::int16_t index) { Game_Click(index); };
    AddMenu(game);
  }

 protected:
  void Form_Activate() override {
    Log("A Activate");
    LogOrigin("A", *this);
  }
  void Form_KeyPress(std::int16_t& key_ascii) override {
    Log("A KeyPress " + std::to_string(key_ascii));
    if (key_ascii == 'b') frmSecond->Show();
    if (key_ascii == 'd') Nest();
  }

 private:
  void Game_Click(std::int16_t index) {
    Log("A Menu " + std::to_string(index));
    if (index == 0) BlitRed();
    if (index == 1) forms::End();
  }

  // A red square onto the window, from a bitmap loaded as the game loads
  // its pictures.
  void BlitRed() {
    const std::string path = forms::AppPath() + "/red.bmp";
    forms::SavePicture(Solid(40, 40, 255, 0, 0), path);
    const win::HANDLE bitmap =
        win::LoadImageA(0, path.c_str(), win::IMAGE_BITMAP, 0, 0, win::LR_LOADFROMFILE);
    const win::HDC memory = win::CreateCompatibleDC(hDC());
    win::SelectObject(memory, bitmap);
    win::BitBlt(hDC(), 30, 30, 40, 40, memory, 0, 0, win::SRCCOPY);
    win::DeleteDC(memory);
    win::DeleteObject(bitmap);
    forms::Kill(path);
    Log("A Blitted");
  }

  // Each 'd' runs the event pump until the next 'd' has nested inside it;
  // once 200 are nested, all of them return. Between rounds it sleeps, as
  // the game's loop does: a pump that spins starves the X server and
  // xdotool on a small machine, and the 200 keys then take minutes.
  void Nest() {
    const int mine = ++depth_;
    if (mine == 200) Log("A Nested 200");
    while (depth_ < 200 && depth_ == mine) PumpAndRest();
    while (depth_ < 200) PumpAndRest();
    if (mine == 1) Log("A Unwound");
  }

  static void PumpAndRest() {
    forms::DoEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  int depth_ = 0;
};

forms::FormRef<FrmFirst> frmFirst;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || !(g_log = std::fopen(argv[1], "a"))) {
    std::fprintf(stderr, "usage: %s LOGFILE\n", argv[0]);
    return 64;
  }
  return forms::Run(argc, argv, "FORMS E2E", [] { frmFirst->Show(); });
}

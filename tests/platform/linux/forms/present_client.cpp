// SPDX-License-Identifier: MIT
// A play area of the game's size that a driver makes present frames on a
// real X server. Keys: 'f' presents a run of frames, each a whole picture
// followed by a part of another, 'o' one small blit alone; both write the
// frame the screen must show to expected.bmp. '1'..'3' zoom; 's' toggles
// the whole screen. Each step is
// logged, one line each, to the file named by argv[1], with the client
// area's place on the screen.
#include <QImage>
#include <QWidget>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/forms/forms.h"
#include "platform/forms/forms_backend.h"
#include "platform/linux/forms/form_widgets.h"
#include "platform/winapi/winapi.h"

namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 330;
// Enough rounds that both shared segments are drawn into many times over.
constexpr int kRounds = 120;

std::FILE* g_log = nullptr;

void Log(const std::string& line) {
  std::fprintf(g_log, "%s\n", line.c_str());
  std::fflush(g_log);
}

// Every pixel differs from its neighbours and from the same pixel of the
// other patterns, so a stale or shifted pixel shows.
forms::Picture Pattern(int seed) {
  auto impl = std::make_shared<forms::Picture::Impl>();
  impl->image = QImage(kWidth, kHeight, QImage::Format_RGB32);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      impl->image.setPixel(x, y,
                           qRgb((x * 7 + seed * 40) & 0xFF, (y * 5 + seed * 90) & 0xFF,
                                (x + y + seed * 150) & 0xFF));
    }
  }
  return forms::Picture(std::move(impl));
}

struct Surface {
  win::HDC dc = 0;
  win::HBITMAP bitmap = 0;
  Surface(win::HDC like, win::HBITMAP from) : dc(win::CreateCompatibleDC(like)), bitmap(from) {
    win::SelectObject(dc, bitmap);
  }
  ~Surface() {
    win::DeleteDC(dc);
    win::DeleteObject(bitmap);
  }
};

forms::FormProps PlayAreaProps() {
  forms::FormProps props;
  props.name = "frmPresent";
  props.caption = "Present Test";
  props.client_width = kWidth;
  props.client_height = kHeight;
  props.border = forms::BorderStyle::kFixedSingle;
  return props;
}

class FrmPresent final : public forms::Form {
 public:
  FrmPresent() : forms::Form(PlayAreaProps()) {}

 protected:
  void Form_Activate() override { LogPlace(); }
  void Form_KeyPress(std::int16_t& key_ascii) override {
    if (key_ascii == 'f') PresentFrames();
    if (key_ascii == 'o') PresentOneBlit();
    if (key_ascii >= '1' && key_ascii <= '3') forms::internal::ApplyZoom(*this, key_ascii - '0');
    if (key_ascii == 's') forms::SetFullScreen(*this, !forms::FullScreen(*this));
    if (key_ascii != 'f' && key_ascii != 'o') Log("Key " + std::to_string(key_ascii));
  }

 private:
  // Where the play area's pixels lie on the screen, in logical pixels.
  void LogPlace() {
    forms::ClientArea& client = *impl().client;
    const QRect play = client.PlayRect();
    const QPoint origin = client.mapToGlobal(play.topLeft());
    Log("Place " + std::to_string(origin.x()) + " " + std::to_string(origin.y()) + " " +
        std::to_string(play.width() / kWidth));
  }

  // The same blits to the window and to a memory copy, which is what the
  // screen must show afterwards.
  void PresentFrames() {
    const win::HDC window = hDC();
    const Surface a(window, forms::BitmapFromPicture(Pattern(1)));
    const Surface b(window, forms::BitmapFromPicture(Pattern(2)));
    const Surface c(window, forms::BitmapFromPicture(Pattern(3)));
    const Surface copy(window, win::CreateCompatibleBitmap(window, kWidth, kHeight));
    const Surface* const whole[] = {&a, &b, &c};
    for (int round = 0; round < kRounds; ++round) {
      const Surface& full = *whole[round % 3];
      const Surface& part = *whole[(round + 1) % 3];
      const int x = (round * 37) % (kWidth - 50);
      const int y = (round * 53) % (kHeight - 40);
      for (const win::HDC to : {window, copy.dc}) {
        win::BitBlt(to, 0, 0, kWidth, kHeight, full.dc, 0, 0, win::SRCCOPY);
        win::BitBlt(to, x, y, 50, 40, part.dc, x + 3, y + 1, win::SRCCOPY);
      }
      forms::DoEvents();
    }
    Presented(copy.dc);
  }

  // A part of a picture over the window's background: the window's first
  // present may be the only one for a long while.
  void PresentOneBlit() {
    const win::HDC window = hDC();
    const Surface a(window, forms::BitmapFromPicture(Pattern(1)));
    win::BitBlt(window, 30, 30, 40, 40, a.dc, 30, 30, win::SRCCOPY);
    Presented(window);
  }

  // What the screen must show now is what the given surface holds.
  void Presented(win::HDC shows) {
    auto expected = std::make_shared<forms::Picture::Impl>();
    expected->image = QImage(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const win::COLORREF pixel = win::GetPixel(shows, x, y);
        expected->image.setPixel(x, y, qRgb(pixel & 0xFF, (pixel >> 8) & 0xFF, pixel >> 16));
      }
    }
    forms::SavePicture(forms::Picture(std::move(expected)), forms::AppPath() + "/expected.bmp");
    LogPlace();
    Log("Presented " + std::to_string(++runs_));
  }

  int runs_ = 0;
};

forms::FormRef<FrmPresent> frmPresent;

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || !(g_log = std::fopen(argv[1], "a"))) {
    std::fprintf(stderr, "usage: %s LOGFILE\n", argv[0]);
    return 64;
  }
  return forms::Run(argc, argv, "PRESENT TEST", [] { frmPresent->Show(); });
}

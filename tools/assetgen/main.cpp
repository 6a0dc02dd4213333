// SPDX-License-Identifier: MIT
// kavrel_assetgen OUT_DIR                     draws every asset into OUT_DIR
// kavrel_assetgen --preview ASSETS OUT_DIR    contact sheet and mock frames
#include "background.h"
#include "icon.h"
#include "image_io.h"
#include "pause_mark.h"
#include "pictures.h"
#include "preview.h"
#include "sheets.h"
#include "sounds.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

using namespace kavrel::assetgen;

namespace {

// JPEG at full quality: the masks must come back black and white, not grey.
constexpr int kJpegQuality = 100;

void MakeAssets(const QString& out) {
  if (!QDir().mkpath(out + "/icons")) Fail("cannot make " + out);
  const Sheets sheets = BuildSheets();
  WriteJpeg(sheets.sprites, out + "/Kavrel.jpg", kJpegQuality);
  WriteJpeg(sheets.masks, out + "/Kavrel mask.jpg", kJpegQuality);
  WriteJpeg(BuildBackground(), out + "/bg.jpg", kJpegQuality);
  WriteBmp24File(SplashPicture(), out + "/splash.bmp");
  WriteBmp24File(IconPicture(32), out + "/icon.bmp");
  const PauseMark paused = PauseMarkPictures();
  WriteBmp24File(paused.picture, out + "/paused.bmp");
  WriteBmp24File(paused.mask, out + "/paused_mask.bmp");
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QString dir = QString("%1/icons/hicolor/%2x%2/apps").arg(out).arg(size);
    if (!QDir().mkpath(dir)) Fail("cannot make " + dir);
    WritePng(DesktopIcon(size), dir + "/kavrel.png");
  }
  const QString scalable = out + "/icons/hicolor/scalable/apps";
  if (!QDir().mkpath(scalable)) Fail("cannot make " + scalable);
  WriteText(DesktopIconSvg(), scalable + "/kavrel.svg");
  WriteGif(PortraitPicture(), out + "/portrait.gif");
  WriteWav(FireSound(), kSampleRate, out + "/Fire.wav");
  WriteWav(CrashSound(), kSampleRate, out + "/crash.wav");
}

void MakePreviews(const QString& assets, const QString& out) {
  if (!QDir().mkpath(out)) Fail("cannot make " + out);
  const GamePictures pictures = LoadGamePictures(assets);
  WritePng(ContactSheet(pictures), out + "/contact_sheet.png");
  WritePng(MockFrames(pictures), out + "/mock_frames.png");
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() == 2 && !args[1].startsWith("-")) {
    MakeAssets(args[1]);
  } else if (args.size() == 4 && args[1] == "--preview") {
    MakePreviews(args[2], args[3]);
  } else {
    std::fprintf(
        stderr,
        "usage: kavrel_assetgen OUT_DIR\n       kavrel_assetgen --preview ASSETS_DIR OUT_DIR\n");
    return 2;
  }
  return 0;
}

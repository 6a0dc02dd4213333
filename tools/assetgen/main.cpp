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

// Each directory has to exist before a file goes into it. mkpath also creates missing parents, so
// the first call makes out itself along with icons.
void make_assets(const QString& out) {
  if (!QDir().mkpath(out + "/icons")) fail("cannot make " + out);
  // Sprites and masks are taken from one build, so the two sheets belong to the same drawing.
  const Sheets sheets = build_sheets();
  write_jpeg(sheets.sprites, out + "/Kavrel.jpg", kJpegQuality);
  write_jpeg(sheets.masks, out + "/Kavrel mask.jpg", kJpegQuality);
  write_jpeg(build_background(), out + "/bg.jpg", kJpegQuality);
  write_bmp24(splash_picture(), out + "/splash.bmp");
  write_bmp24(icon_picture(32), out + "/icon.bmp");
  const PauseMark paused = pause_mark();
  write_bmp24(paused.picture, out + "/paused.bmp");
  write_bmp24(paused.mask, out + "/paused_mask.bmp");
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    // One arg call fills both places marked %2: size 48 gives icons/hicolor/48x48/apps under out.
    const QString dir = QString("%1/icons/hicolor/%2x%2/apps").arg(out).arg(size);
    if (!QDir().mkpath(dir)) fail("cannot make " + dir);
    write_png(desktop_icon(size), dir + "/kavrel.png");
  }
  const QString scalable = out + "/icons/hicolor/scalable/apps";
  if (!QDir().mkpath(scalable)) fail("cannot make " + scalable);
  write_text(desktop_icon_svg(), scalable + "/kavrel.svg");
  write_gif(portrait_picture(), out + "/portrait.gif");
  write_wav(fire_sound(), kSampleRate, out + "/Fire.wav");
  write_wav(crash_sound(), kSampleRate, out + "/crash.wav");
}

// Works from the pictures in assets instead of drawing them anew, so that directory must already
// have been filled by a run of make_assets.
void make_previews(const QString& assets, const QString& out) {
  if (!QDir().mkpath(out)) fail("cannot make " + out);
  const GamePictures pictures = load_game_pictures(assets);
  write_png(contact_sheet(pictures), out + "/contact_sheet.png");
  write_png(mock_frames(pictures), out + "/mock_frames.png");
}

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform plugin while QGuiApplication is constructed, so this must come first.
  // Offscreen lets the tool run without a display, and a value the user has set is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // Read from app rather than argv, because Qt has by then removed the options it handles itself.
  const QStringList args = app.arguments();
  // The dash test sends a lone --preview or a mistyped option to the usage text instead of
  // creating a directory of that name.
  if (args.size() == 2 && !args[1].startsWith("-")) {
    make_assets(args[1]);
  } else if (args.size() == 4 && args[1] == "--preview") {
    make_previews(args[2], args[3]);
  } else {
    std::fprintf(
        stderr,
        "usage: kavrel_assetgen OUT_DIR\n       kavrel_assetgen --preview ASSETS_DIR OUT_DIR\n");
    return 2;
  }
  return 0;
}

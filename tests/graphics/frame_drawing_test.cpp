// SPDX-License-Identifier: MIT
// The frame and the end pictures, composed on real surfaces from
// colour-coded sheets and read back pixel by pixel.
#include "graphics/frame_drawing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "graphics/graphics.h"
#include "graphics/surfaces.h"
#include "rules/game_state.h"
#include "tests/graphics/expected_pictures.h"
#include "tests/graphics/fake_platform.h"
#include "tests/graphics/picture_fixtures.h"
#include "tests/graphics/test_sheets.h"

namespace kavrel::test {
namespace {

class FrameDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteSheets(folder.path(), sheets, with_mask);
    ResetPlayField(state);
    state.playerFireY1 = -20;
    state.elFireY1 = -31;
    CreateSurfaces(state, platform);
  }
  void TearDown() override { ReleaseSurfaces(state); }

  Canvas Window() { return ReadDC(platform.window(), 300, 330); }

  TempFolder folder;
  Sheets sheets;
  bool with_mask = true;
  FakePlatform platform{folder.str()};
  GameState state{};
};

struct FrameCase {
  const char* name;
  std::function<void(GameState&)> place;
};

void EveryObjectInView(GameState& s) {
  s.BKmove = 150;
  s.playerX1 = 101, s.playerY1 = 200, s.PlayerImgX1 = 60;
  s.playerFireX1 = 131, s.playerFireY1 = 150;
  s.AlienX1 = 40, s.AlienY1 = 60;
  s.elFireX1 = 70, s.elFireY1 = 120;
}

const FrameCase kFrames[] = {
    {"start positions", [](GameState&) {}},
    {"every object in view", EveryObjectInView},
    {"banking right, second enemy type, lowest row",
     [](GameState& s) {
       EveryObjectInView(s);
       s.BKmove = 17, s.PlayerImgX1 = 120, s.Xalien = 164;
     }},
    {"boss across the right and bottom edges",
     [](GameState& s) {
       EveryObjectInView(s);
       s.Xalien = 0, s.Yalien = 100, s.alWidth = 91, s.alHeight = 100;
       s.AlienX1 = 240, s.AlienY1 = 260;
     }},
    {"everything across an edge",
     [](GameState& s) {
       s.BKmove = 282;
       s.playerX1 = -1, s.playerY1 = 280;
       s.playerFireX1 = 297, s.playerFireY1 = 320;
       s.AlienX1 = -1, s.AlienY1 = -30;
       s.elFireX1 = 285, s.elFireY1 = -12;
     }},
};

// Each case follows a frame of another record, so whatever the buffer or
// the window held before must be covered by the new frame.
TEST_F(FrameDrawing, ComposesEveryObjectFromItsSheetsWithBothPasses) {
  for (const FrameCase& c : kFrames) {
    SCOPED_TRACE(c.name);
    GameState before = state;
    EveryObjectInView(before);
    before.AlienX1 = 180, before.playerX1 = 11;
    DrawFrame(before, platform);

    GameState s = state;
    c.place(s);
    DrawFrame(s, platform);
    const Canvas expected = ExpectedFrame(sheets, s);
    EXPECT_EQ(FirstDifference(Window(), expected), "");
    EXPECT_EQ(FirstDifference(ReadDC(s.bbDC, 300, 330), expected), "") << "back buffer";
  }
}

TEST_F(FrameDrawing, ThingsAboveTheTopEdgeDrawNothing) {
  struct Case {
    const char* name;
    int alien_y, alien_height, alien_row;
  };
  for (const Case c : {Case{"enemy", -50, 50, 50}, Case{"boss", -100, 100, 100}}) {
    SCOPED_TRACE(c.name);
    GameState s = state;
    s.BKmove = 200;
    s.playerFireX1 = 100, s.playerFireY1 = -20;
    s.elFireX1 = 140, s.elFireY1 = -31;
    s.AlienX1 = 90, s.AlienY1 = c.alien_y, s.alHeight = c.alien_height, s.Yalien = c.alien_row;
    DrawFrame(s, platform);
    const Canvas window = Window();
    for (int y = 0; y < s.playerY1; ++y) {
      for (int x = 0; x < 300; ++x) {
        ASSERT_EQ(window.At(x, y), BackgroundPixel(x, 200 + y)) << x << ", " << y;
      }
    }
  }
}

TEST_F(FrameDrawing, AnEnemyComingDownShowsItsLowerRowsFirst) {
  GameState s = state;
  s.AlienX1 = 40, s.AlienY1 = -20;
  DrawFrame(s, platform);
  const Canvas window = Window();
  // Row 0 of the window is row 20 of the enemy; the mask sheet's bits let
  // some of the background through, the picture's are all there.
  for (int dx = 0; dx < 82; ++dx) {
    const Pixel bg = BackgroundPixel(40 + dx, s.BKmove);
    EXPECT_EQ(window.At(40 + dx, 0), (bg & MaskPixel(dx, 70)) | SpritePixel(dx, 70)) << dx;
  }
}

TEST_F(FrameDrawing, EnemyShotMaskCoversOneColumnMoreThanItsPicture) {
  GameState s = state;
  s.elFireX1 = 100, s.elFireY1 = 100;
  DrawFrame(s, platform);
  const Canvas window = Window();
  for (int r = 0; r < 30; ++r) {
    const int row = s.BKmove + 100 + r;
    EXPECT_EQ(window.At(130, 100 + r), BackgroundPixel(130, row) & SpritePixel(218, 130 + r)) << r;
    EXPECT_EQ(window.At(129, 100 + r),
              (BackgroundPixel(129, row) & SpritePixel(217, 130 + r)) | SpritePixel(217, 100 + r))
        << r;
    EXPECT_EQ(window.At(131, 100 + r), BackgroundPixel(131, row)) << r;
  }
}

TEST_F(FrameDrawing, EndPicturesGoStraightOntoTheWindow) {
  GameState s = state;
  EveryObjectInView(s);
  s.Xalien = 0, s.Yalien = 100, s.alWidth = 91, s.alHeight = 100;
  s.PlayerImgX1 = 120;
  DrawFrame(s, platform);
  const Canvas last_frame = ReadDC(s.bbDC, 300, 330);

  struct Case {
    const char* name;
    std::function<void()> draw;
    Canvas expected;
  };
  const Case cases[] = {
      {"crash", [&] { DrawCrash(s, platform); }, ExpectedCrash(sheets, s)},
      {"boss destroyed", [&] { DrawBossDestroyed(s, platform); }, ExpectedBossDestroyed(sheets, s)},
      {"final screen, won", [&] { DrawFinalScreen(s, platform, false); },
       ExpectedFinalScreen(sheets, false)},
      {"final screen, lost", [&] { DrawFinalScreen(s, platform, true); },
       ExpectedFinalScreen(sheets, true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.draw();
    EXPECT_EQ(FirstDifference(Window(), c.expected), "");
    EXPECT_EQ(FirstDifference(ReadDC(s.bbDC, 300, 330), last_frame), "") << "back buffer touched";
  }
  DrawFinalScreen(s, platform, true);
  EXPECT_EQ(BackgroundRow(Window().At(0, 0)), 0);
  DrawFinalScreen(s, platform, false);
  EXPECT_EQ(BackgroundRow(Window().At(0, 0)), 282);
  EXPECT_TRUE(InSecondColumn(Window().At(0, 0)));
}

// The mask sheet fits only the first enemy type: black where its shape is
// (here its left half), white elsewhere. The second type is drawn through
// that same mask, so its right half lies over the background.
TEST_F(FrameDrawing, SecondEnemyTypeIsDrawnThroughTheFirstTypesMask) {
  Sheets odd = sheets;
  odd.mask = Canvas::Generate(240, 200, [](int x, int y) {
    const bool first_type_shape = y >= 50 && y < 100 && x < 41;
    return first_type_shape ? Pixel{0} : Pixel{0xFFFFFF};
  });
  WriteSheets(folder.path(), odd);
  CreateSurfaces(state, platform);

  GameState s = state;
  s.Xalien = 164, s.AlienX1 = 100, s.AlienY1 = 100;
  DrawFrame(s, platform);
  const Canvas window = Window();
  for (int dy = 0; dy < 50; dy += 7) {
    for (int dx = 0; dx < 82; ++dx) {
      const Pixel picture = SpritePixel(164 + dx, 50 + dy);
      const Pixel bg = BackgroundPixel(100 + dx, s.BKmove + 100 + dy);
      EXPECT_EQ(window.At(100 + dx, 100 + dy), dx < 41 ? picture : (bg | picture))
          << dx << ", " << dy;
    }
  }
}

TEST_F(FrameDrawing, NewSurfacesReplaceTheEarlierSet) {
  const GameState first = state;
  CreateSurfaces(state, platform);
  for (const Handle dc : {first.bgDC, first.bbDC, first.PlayerDC, first.PlayermaskDC}) {
    const bool reused =
        dc == state.bgDC || dc == state.bbDC || dc == state.PlayerDC || dc == state.PlayermaskDC;
    if (!reused) {
      EXPECT_EQ(win::GetPixel(dc, 0, 0), win::CLR_INVALID) << dc;
    }
  }
  DrawFrame(state, platform);
  EXPECT_EQ(FirstDifference(Window(), ExpectedFrame(sheets, state)), "");

  const GameState made = state;
  ReleaseSurfaces(state);
  for (const Handle h : {state.bgDC, state.bgBM, state.bbDC, state.bbBM, state.PlayerDC,
                         state.PlayerBM, state.PlayermaskDC, state.PlayermaskBM}) {
    EXPECT_EQ(h, 0u);
  }
  EXPECT_EQ(win::GetPixel(made.bgDC, 0, 0), win::CLR_INVALID);
  // The bitmaps are gone too, which they would not be if they had been
  // deleted while still selected into their surfaces.
  const win::HDC probe = win::CreateCompatibleDC(0);
  for (const Handle bitmap : {made.bgBM, made.bbBM, made.PlayerBM, made.PlayermaskBM}) {
    EXPECT_EQ(win::SelectObject(probe, bitmap), 0u) << bitmap;
  }
  win::DeleteDC(probe);
  ReleaseSurfaces(state);  // nothing left: nothing happens
}

// Every kind of picture the drawing makes, from sheets drawn for the eye,
// against checksums recorded once from these pictures after looking at them
// (KAVREL_FIXTURE_DIR=<folder> writes them there as BMP files to look at).
// Unlike the pictures worked out above, these do not come from a second
// copy of the blit tables: a wrong rectangle typed into the game fails here.
class FramePictures : public FrameDrawing {
 protected:
  void SetUp() override {
    sheets = PictureFixtureSheets();
    FrameDrawing::SetUp();
  }
};

struct PictureCase {
  const char* name;
  std::function<void(GameState&)> place;
  std::function<void(const GameState&, GamePlatform&)> draw;
  std::uint64_t checksum;
};

void BossInView(GameState& s) {
  EveryObjectInView(s);
  s.Xalien = 0, s.Yalien = 100, s.alWidth = 91, s.alHeight = 100;
  s.PlayerImgX1 = 120;
}

const PictureCase kPictures[] = {
    {"frame-start", [](GameState&) {}, DrawFrame, 0x165BBAA10FB5DF95},
    {"frame-in-view", EveryObjectInView, DrawFrame, 0x61902083A29BE73D},
    {"frame-banking-right-second-enemy",
     [](GameState& s) {
       EveryObjectInView(s);
       s.BKmove = 17, s.PlayerImgX1 = 120, s.Xalien = 164;
     },
     DrawFrame, 0x8520B886F0B2F06B},
    {"frame-boss-across-edges",
     [](GameState& s) {
       BossInView(s);
       s.AlienX1 = 240, s.AlienY1 = 260;
     },
     DrawFrame, 0x22904DB55A4BB14F},
    {"frame-across-every-edge", kFrames[4].place, DrawFrame, 0x40AC5A67EF13B749},
    {"crash", BossInView, DrawCrash, 0x4F77EA64CD403ADD},
    {"crash-ordinary-enemy", EveryObjectInView, DrawCrash, 0x4438B5A85AF88C3D},
    {"boss-destroyed", BossInView, DrawBossDestroyed, 0x0D309AACDFF7D6ED},
    {"final-screen-lost", EveryObjectInView,
     [](const GameState& s, GamePlatform& p) { DrawFinalScreen(s, p, true); }, 0x24CF7D1B6046A4E5},
    {"final-screen-other", EveryObjectInView,
     [](const GameState& s, GamePlatform& p) { DrawFinalScreen(s, p, false); }, 0x1FC635F8C5F8C905},
};

TEST_F(FramePictures, EveryKindOfPictureIsTheOneLookedAt) {
  const char* fixture_dir = std::getenv("KAVREL_FIXTURE_DIR");
  for (const PictureCase& c : kPictures) {
    SCOPED_TRACE(c.name);
    GameState s = state;
    c.place(s);
    c.draw(s, platform);
    const Canvas picture = Window();
    if (fixture_dir != nullptr) WriteBmp(std::string(fixture_dir) + "/" + c.name + ".bmp", picture);
    char hex[32];
    std::snprintf(hex, sizeof hex, "0x%016llX", static_cast<unsigned long long>(Checksum(picture)));
    EXPECT_EQ(Checksum(picture), c.checksum) << "checksum " << hex;
  }
}

class FrameDrawingWithoutMask : public FrameDrawing {
 protected:
  FrameDrawingWithoutMask() { with_mask = false; }
};

// With no mask sheet the AND passes of the aircraft find nothing to take, so
// the pictures are ORed over the background; the game draws on regardless.
TEST_F(FrameDrawingWithoutMask, DrawsTheRestOfTheFrame) {
  EXPECT_EQ(state.PlayermaskBM, 0u);
  EXPECT_NE(state.PlayermaskDC, 0u);
  GameState s = state;
  EveryObjectInView(s);
  DrawFrame(s, platform);
  Sheets unmasked = sheets;
  unmasked.mask = Canvas(1, 1);  // what an empty surface holds; no blit here reaches it
  EXPECT_EQ(FirstDifference(Window(), ExpectedFrame(unmasked, s)), "");
}

}  // namespace
}  // namespace kavrel::test

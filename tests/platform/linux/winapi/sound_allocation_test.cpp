// SPDX-License-Identifier: MIT
// A shot asks for its sound in the middle of a frame, where nothing may be
// allocated: once a sound has been played, asking for it again allocates
// nothing. Its own program, since it replaces the global allocator to count.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/winapi/winapi.h"
#include "tests/platform/linux/winapi/alsa_test_device.h"
#include "tests/platform/linux/winapi/wav_file.h"
#include "tests/support/counting_allocator.h"
#include "tests/support/temp_folder.h"

using test_support::allocations;
using test_support::counting;

namespace {

void WriteWav(const std::string& path, int frames, std::int16_t level) {
  win::testing::WriteBytes(path, win::testing::StereoWav(std::vector<std::int16_t>(
                                     static_cast<std::size_t>(frames) * 2, level)));
}

TEST(SoundAllocation, ASoundPlayedOnceIsPlayedAgainWithoutAllocating) {
  const test_support::TempFolder folder("kavrel-sound");
  win::testing::UseAlsaConfig(folder.path(), win::testing::FileDeviceConfig(folder / "device.raw"));
  WriteWav(folder / "Fire.wav", 2000, 3000);
  WriteWav(folder / "crash.wav", 3000, -3000);
  // As the game names them: its folder, a "\" and the name.
  const std::string fire = folder.str() + "\\Fire.wav";
  const std::string crash = folder.str() + "\\crash.wav";
  ASSERT_TRUE(win::sndPlaySoundA(fire.c_str(), win::SND_ASYNC));
  ASSERT_TRUE(win::sndPlaySoundA(crash.c_str(), win::SND_ASYNC));

  counting = true;
  bool all_played = true;
  for (int shot = 0; shot < 50; ++shot) {
    all_played =
        win::sndPlaySoundA((shot % 5 == 4 ? crash : fire).c_str(), win::SND_ASYNC) && all_played;
  }
  counting = false;
  EXPECT_TRUE(all_played);
  EXPECT_EQ(allocations, 0);
  win::sndPlaySoundA(nullptr, win::SND_ASYNC);
}

}  // namespace

// SPDX-License-Identifier: MIT
// A shot asks for its sound in the middle of a frame, where nothing may be
// allocated: once a sound has been played, asking for it again allocates
// nothing on the caller's thread. Its own program, since it replaces the
// global allocator to count.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <new>
#include <vector>

#include "platform/winapi/winapi.h"
#include "tests/support/temp_folder.h"

namespace {

thread_local bool counting = false;
thread_local long allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
  if (counting) ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

void WriteWav(const std::string& path, int frames, std::int16_t level) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(frames) * 2, level);
  const auto data = static_cast<std::uint32_t>(samples.size() * 2);
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  u32(36 + data);
  out << "WAVEfmt ";
  u32(16);
  u16(1);
  u16(2);
  u32(44100);
  u32(44100 * 4);
  u16(4);
  u16(16);
  out << "data";
  u32(data);
  out.write(reinterpret_cast<const char*>(samples.data()), data);
}

TEST(SoundAllocation, ASoundPlayedOnceIsPlayedAgainWithoutAllocating) {
  const test_support::TempFolder folder("kavrel sound");
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", (folder / "device.raw").c_str(), 1);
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
    all_played = win::sndPlaySoundA((shot % 5 == 4 ? crash : fire).c_str(), win::SND_ASYNC) && all_played;
  }
  counting = false;
  EXPECT_TRUE(all_played);
  EXPECT_EQ(allocations, 0);
  win::sndPlaySoundA(nullptr, win::SND_ASYNC);
}

}  // namespace

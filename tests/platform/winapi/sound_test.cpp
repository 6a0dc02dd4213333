// SPDX-License-Identifier: MIT
// sndPlaySoundA through SDL's disk driver, which writes every sample the
// device plays to a file: the samples of our WAV files must arrive there
// exactly, and a new request must cut the old sound off.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>

#include "platform/winapi/winapi.h"
#include "tests/support/temp_folder.h"
#include "tests/platform/winapi/wait_for.h"

namespace win {
namespace {

using test_support::TempFolder;
using testing::WaitFor;

struct Frame {
  std::int16_t left;
  std::int16_t right;
  bool operator==(const Frame&) const = default;
};

// The device's format: 44100 Hz, 16 bits, stereo, so nothing is converted.
void WriteWav(const std::string& path, const std::vector<Frame>& frames, int rate = 44100) {
  const auto data_size = static_cast<std::uint32_t>(frames.size() * sizeof(Frame));
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  u32(36 + data_size);
  out << "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(2);
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate) * 4);
  u16(4);
  u16(16);
  out << "data";
  u32(data_size);
  out.write(reinterpret_cast<const char*>(frames.data()), data_size);
}

// Sound A: both channels equal and positive; sound B: both negative.
std::vector<Frame> SoundA(int count) {
  std::vector<Frame> frames;
  for (int i = 0; i < count; ++i) {
    const auto v = static_cast<std::int16_t>(1000 + i * 7 % 1000);
    frames.push_back({v, v});
  }
  return frames;
}
std::vector<Frame> SoundB(int count) {
  std::vector<Frame> frames;
  for (int i = 0; i < count; ++i) {
    const auto v = static_cast<std::int16_t>(-1000 - i * 13 % 1000);
    frames.push_back({v, v});
  }
  return frames;
}
bool IsA(const Frame& f) { return f.left >= 1000 && f.left == f.right; }

// One output file for the whole process: SDL opens the device once. Each
// test reads only what was written after it began.
const std::string& OutputFile() {
  // Left alive at exit, for the handler that removes the file.
  static const std::string* path = [] {
    const auto* file = new std::string((std::filesystem::temp_directory_path() /
                                        ("kavrel-sound-" + std::to_string(::getpid()) + ".raw"))
                                           .string());
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", file->c_str(), 1);
    std::atexit([] { std::filesystem::remove(OutputFile()); });
    return file;
  }();
  return *path;
}

class Sound : public ::testing::Test {
 protected:
  void SetUp() override {
    std::error_code ignored;
    start_ = std::filesystem::file_size(OutputFile(), ignored);
    if (ignored) start_ = 0;
  }
  std::vector<Frame> Played() const {
    std::ifstream in(OutputFile(), std::ios::binary);
    in.seekg(static_cast<std::streamoff>(start_));
    std::vector<Frame> frames;
    Frame f{};
    while (in.read(reinterpret_cast<char*>(&f), sizeof f)) frames.push_back(f);
    return frames;
  }
  // Where `sound` appears whole in what was played, or npos.
  std::size_t Find(const std::vector<Frame>& sound) const {
    const std::vector<Frame> played = Played();
    const auto at = std::search(played.begin(), played.end(), sound.begin(), sound.end());
    return at == played.end() ? std::string::npos : static_cast<std::size_t>(at - played.begin());
  }

  TempFolder dir;
  std::uintmax_t start_ = 0;
};

TEST_F(Sound, PlaysTheFileSampleForSample) {
  const std::string path = dir / "Fire.wav";
  const std::vector<Frame> fire = SoundA(6000);
  WriteWav(path, fire);
  EXPECT_TRUE(sndPlaySoundA(path.c_str(), SND_ASYNC));
  EXPECT_TRUE(WaitFor([&] { return Find(fire) != std::string::npos; }));
}

TEST_F(Sound, NewRequestReplacesTheSoundPlaying) {
  const std::string long_one = dir / "long.wav";
  const std::string crash = dir / "crash.wav";
  const std::vector<Frame> a = SoundA(44100 * 5);
  const std::vector<Frame> b = SoundB(4000);
  WriteWav(long_one, a);
  WriteWav(crash, b);
  // Both decoded before, so the two requests follow each other closely.
  ASSERT_TRUE(sndPlaySoundA(crash.c_str(), SND_ASYNC));
  ASSERT_TRUE(sndPlaySoundA(long_one.c_str(), SND_ASYNC));
  ASSERT_TRUE(sndPlaySoundA(crash.c_str(), SND_ASYNC));
  ASSERT_TRUE(WaitFor([&] {
    const std::vector<Frame> played = Played();
    return std::search(played.rbegin(), played.rend(), b.rbegin(), b.rend()) != played.rend() &&
           Find(b) != std::string::npos;
  }));
  const std::vector<Frame> played = Played();
  const auto last_b = std::search(played.rbegin(), played.rend(), b.rbegin(), b.rend()).base() -
                      static_cast<std::ptrdiff_t>(b.size());
  EXPECT_TRUE(std::none_of(last_b, played.end(), IsA)) << "the long sound went on";
  EXPECT_LT(std::count_if(played.begin(), played.end(), IsA), static_cast<std::ptrdiff_t>(a.size()));
}

TEST_F(Sound, NullStopsThePlaying) {
  const std::string long_one = dir / "long.wav";
  WriteWav(long_one, SoundA(44100 * 5));
  ASSERT_TRUE(sndPlaySoundA(long_one.c_str(), SND_ASYNC));
  ASSERT_TRUE(WaitFor([&] {
    const std::vector<Frame> played = Played();
    return std::any_of(played.begin(), played.end(), IsA);
  }));
  EXPECT_TRUE(sndPlaySoundA(nullptr, SND_ASYNC));
  // Then silence, a second's worth, and no more of the sound.
  std::size_t last_a = 0;
  ASSERT_TRUE(WaitFor([&] {
    const std::vector<Frame> played = Played();
    const auto it = std::find_if(played.rbegin(), played.rend(), IsA);
    last_a = static_cast<std::size_t>(played.rend() - it);
    return played.size() > last_a + 44100;
  }));
  const std::vector<Frame> played = Played();
  EXPECT_LT(std::count_if(played.begin(), played.end(), IsA), 44100 * 5);
}

TEST_F(Sound, ChangedFileIsReadAgain) {
  const std::string path = dir / "Fire.wav";
  const std::vector<Frame> first = SoundA(3000);
  WriteWav(path, first);
  ASSERT_TRUE(sndPlaySoundA(path.c_str(), SND_ASYNC));
  ASSERT_TRUE(WaitFor([&] { return Find(first) != std::string::npos; }));
  const std::vector<Frame> second = SoundB(3500);
  WriteWav(path, second);
  ASSERT_TRUE(sndPlaySoundA(path.c_str(), SND_ASYNC));
  EXPECT_TRUE(WaitFor([&] { return Find(second) != std::string::npos; }));
}

TEST_F(Sound, FindsTheFileByItsWindowsName) {
  const std::string path = dir / "Fire.wav";
  const std::vector<Frame> fire = SoundB(2500);
  WriteWav(path, fire);
  const std::string windows_name = dir.path().string() + "\\FIRE.WAV";
  ASSERT_TRUE(sndPlaySoundA(windows_name.c_str(), SND_ASYNC));
  EXPECT_TRUE(WaitFor([&] { return Find(fire) != std::string::npos; }));
}

TEST_F(Sound, ConvertsOtherFormatsToTheDevice) {
  const std::string path = dir / "slow.wav";
  WriteWav(path, SoundA(2000), 22050);
  ASSERT_TRUE(sndPlaySoundA(path.c_str(), SND_ASYNC));
  EXPECT_TRUE(WaitFor([&] {
    const std::vector<Frame> played = Played();
    return std::count_if(played.begin(), played.end(), [](const Frame& f) { return f.left > 500; }) >
           3000;
  }));
}

TEST_F(Sound, RefusesWhatIsNoSound) {
  std::ofstream(dir / "noise.wav") << "this is not a RIFF file";
  for (const std::string& path : {dir / "missing.wav", dir / "noise.wav", dir.path().string()}) {
    EXPECT_FALSE(sndPlaySoundA(path.c_str(), SND_ASYNC)) << path;
  }
}

TEST(SoundWithoutDevice, RefusesEveryRequestButStopping) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  const TempFolder dir;
  const std::string path = dir / "Fire.wav";
  WriteWav(path, SoundA(100));
  EXPECT_EXIT(
      {
        ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
        const bool first = sndPlaySoundA(path.c_str(), SND_ASYNC);
        const bool second = sndPlaySoundA(path.c_str(), SND_ASYNC);
        const bool stop = sndPlaySoundA(nullptr, SND_ASYNC);
        std::filesystem::remove_all(dir.path());
        std::exit(!first && !second && stop ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// The game asks for silence when its main window is made, so that opening
// the device does not hold up the frame of the first shot.
TEST(SoundDevice, AskingForSilenceOpensTheDevice) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  const TempFolder dir;
  const std::string output = dir / "device.raw";
  EXPECT_EXIT(
      {
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        const bool stop = sndPlaySoundA(nullptr, SND_ASYNC);
        std::exit(stop && std::filesystem::exists(output) ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// Once the audio device is open, a request to end the program from outside
// must still end it: the game has no handler of its own for SIGTERM.
TEST_F(Sound, LeavesTheTerminationSignalToTheProgram) {
  const std::string path = dir / "Fire.wav";
  WriteWav(path, SoundA(6000));
  EXPECT_EXIT(
      {
        sndPlaySoundA(path.c_str(), SND_ASYNC);
        std::raise(SIGTERM);
        std::exit(0);
      },
      ::testing::KilledBySignal(SIGTERM), "");
}

}  // namespace
}  // namespace win

// SPDX-License-Identifier: MIT
// sndPlaySoundA through the real libasound on a private configuration
// whose default device writes every sample played into a named pipe: the
// samples of our WAV files must arrive there exactly, a new request must cut
// the old sound off, and in silence the thread feeding the device sleeps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "platform/linux/winapi/wav_decode.h"
#include "platform/winapi/winapi.h"
#include "tests/platform/linux/winapi/alsa_test_device.h"
#include "tests/platform/linux/winapi/wait_for.h"
#include "tests/platform/linux/winapi/wav_file.h"
#include "tests/support/temp_folder.h"

namespace win {
namespace {

using test_support::TempFolder;
using testing::LookAtSoundThread;
using testing::WaitFor;

struct Frame {
  std::int16_t left;
  std::int16_t right;
  bool operator==(const Frame&) const = default;
};

// The device's format: 44100 Hz, 16 bits, stereo, so nothing is converted.
void WriteWav(const std::string& path, const std::vector<Frame>& frames, int rate = 44100) {
  std::vector<std::int16_t> interleaved;
  for (const Frame& f : frames) interleaved.insert(interleaved.end(), {f.left, f.right});
  testing::WriteBytes(path, testing::StereoWav(interleaved, rate));
}

// `data_bytes` bytes of samples in any layout.
std::vector<std::uint8_t> WavBytes(int rate, int channels, int bits, std::size_t data_bytes) {
  return testing::WavFile(rate, channels, bits, std::vector<std::uint8_t>(data_bytes, 0x40));
}

using testing::WriteBytes;

// The same file with its data chunk's length raised far beyond the file.
std::vector<std::uint8_t> DeclaringMore(std::vector<std::uint8_t> wav) {
  for (std::size_t at = 40; at < 44; ++at) wav[at] = 0xFC;
  return wav;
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

// The device's output for the whole process: libasound reads its
// configuration once and the device is opened once. A named pipe, so that
// the device holds its writer back while a test does not read, as a sound
// card does; the tests read it as they wait.
class DeviceOutput final {
 public:
  // Left alive at exit, for the handler that removes its folder.
  static DeviceOutput& Get() {
    static DeviceOutput* output = [] {
      auto* made = new DeviceOutput;
      std::atexit([] { std::filesystem::remove_all(Get().folder_->path()); });
      return made;
    }();
    return *output;
  }

  // Every frame written so far. One read, of at most what the pipe holds:
  // reading on while the device refills the pipe would let a whole sound
  // through at once, where a card takes it a little at a time. Once the
  // writer is asleep, `everything` reads the pipe empty.
  const std::vector<Frame>& Frames(bool everything = false) {
    std::vector<std::uint8_t> chunk(std::size_t{1} << 16);
    ssize_t got = 0;
    do {
      got = ::read(fifo_, chunk.data(), chunk.size());
      if (got > 0) bytes_.insert(bytes_.end(), chunk.begin(), chunk.begin() + got);
    } while (everything && got > 0);
    for (std::size_t at = frames_.size() * sizeof(Frame); at + sizeof(Frame) <= bytes_.size();
         at += sizeof(Frame)) {
      Frame f{};
      std::memcpy(&f, bytes_.data() + at, sizeof f);
      frames_.push_back(f);
    }
    return frames_;
  }

 private:
  DeviceOutput() : folder_(new TempFolder("kavrel-sound")) {
    const std::string pipe = *folder_ / "device.raw";
    ::mkfifo(pipe.c_str(), 0600);
    // Open for reading first, so that the device's open of it goes through.
    fifo_ = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    testing::UseAlsaConfig(folder_->path(), testing::FileDeviceConfig(pipe));
  }

  TempFolder* folder_;
  int fifo_ = -1;
  std::vector<std::uint8_t> bytes_;
  std::vector<Frame> frames_;
};

// Each test reads only what was written after it began.
class Sound : public ::testing::Test {
 protected:
  void SetUp() override { start_ = DeviceOutput::Get().Frames().size(); }
  std::vector<Frame> Played() const {
    const std::vector<Frame>& all = DeviceOutput::Get().Frames();
    return {all.begin() + static_cast<std::ptrdiff_t>(start_), all.end()};
  }
  // Once the thread feeding the device is asleep, everything it wrote has
  // arrived.
  bool AllPlayed() const {
    const auto thread = LookAtSoundThread();
    const bool asleep = thread && thread->waiting;
    DeviceOutput::Get().Frames(asleep);
    return asleep;
  }
  // Where `sound` appears whole in what was played, or npos.
  std::size_t Find(const std::vector<Frame>& sound) const {
    const std::vector<Frame> played = Played();
    const auto at = std::search(played.begin(), played.end(), sound.begin(), sound.end());
    return at == played.end() ? std::string::npos : static_cast<std::size_t>(at - played.begin());
  }

  // Five seconds of sound A, playing once this returns; the device holds it
  // back, far from its end, until the test reads again.
  void StartLongSound() {
    const std::string long_one = dir / "long.wav";
    WriteWav(long_one, SoundA(44100 * 5));
    ASSERT_TRUE(sndPlaySoundA(long_one.c_str(), SND_ASYNC));
    ASSERT_TRUE(WaitFor([&] {
      const std::vector<Frame> played = Played();
      return std::any_of(played.begin(), played.end(), IsA);
    }));
  }
  // Then no more of the long sound.
  void ExpectItWasCutOff() {
    ASSERT_TRUE(WaitFor([&] { return AllPlayed(); }));
    const std::vector<Frame> played = Played();
    EXPECT_LT(std::count_if(played.begin(), played.end(), IsA), 44100 * 5);
  }

  TempFolder dir;
  std::size_t start_ = 0;
};

TEST_F(Sound, PlaysTheFileSampleForSample) {
  const std::string path = dir / "Fire.wav";
  const std::vector<Frame> fire = SoundA(6000);
  WriteWav(path, fire);
  EXPECT_TRUE(sndPlaySoundA(path.c_str(), SND_ASYNC));
  EXPECT_TRUE(WaitFor([&] { return Find(fire) != std::string::npos; }));
}

// The long sound is playing, held back by the device, when the next comes.
TEST_F(Sound, NewRequestReplacesTheSoundPlaying) {
  const std::string crash = dir / "crash.wav";
  const std::vector<Frame> b = SoundB(4000);
  WriteWav(crash, b);
  StartLongSound();
  ASSERT_TRUE(sndPlaySoundA(crash.c_str(), SND_ASYNC));
  ASSERT_TRUE(WaitFor([&] { return AllPlayed() && Find(b) != std::string::npos; }));
  const std::vector<Frame> played = Played();
  const auto last_b = std::search(played.rbegin(), played.rend(), b.rbegin(), b.rend()).base() -
                      static_cast<std::ptrdiff_t>(b.size());
  EXPECT_TRUE(std::none_of(last_b, played.end(), IsA)) << "the long sound went on";
  EXPECT_LT(std::count_if(played.begin(), played.end(), IsA), 44100 * 5);
}

TEST_F(Sound, NullStopsThePlaying) {
  StartLongSound();
  EXPECT_TRUE(sndPlaySoundA(nullptr, SND_ASYNC));
  ExpectItWasCutOff();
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
    return std::count_if(played.begin(), played.end(),
                         [](const Frame& f) { return f.left > 500; }) > 3000;
  }));
}

TEST_F(Sound, RefusesWhatIsNoSound) {
  std::ofstream(dir / "noise.wav") << "this is not a RIFF file";
  for (const std::string& path : {dir / "missing.wav", dir / "noise.wav", dir.path().string()}) {
    EXPECT_FALSE(sndPlaySoundA(path.c_str(), SND_ASYNC)) << path;
  }
}

constexpr DeviceFormat kDevice{44100, 0x8010, 2};  // AUDIO_S16LSB, stereo

// A few bytes of header may promise any length once converted: a minute at
// the device's rate is the most a sound of the game may take.
TEST(WavDecode, RefusesWhatWouldConvertToMoreThanAMinute) {
  const struct {
    const char* what;
    std::vector<std::uint8_t> file;
    WavDecode result;
    std::size_t samples;
  } cases[] = {
      {"1,544 bytes at 1 Hz", WavBytes(1, 1, 8, 1500), WavDecode::kTooLong, 0},
      {"61 s, 8-bit mono at 11,025 Hz", WavBytes(11025, 1, 8, 11025 * 61), WavDecode::kTooLong, 0},
      {"59 s, 8-bit mono at 11,025 Hz", WavBytes(11025, 1, 8, 11025 * 59), WavDecode::kOk,
       44100u * 59 * 4},
      {"a second in the device's own format", WavBytes(44100, 2, 16, 44100 * 4), WavDecode::kOk,
       44100u * 4},
      {"a header and no samples", WavBytes(22050, 1, 16, 0), WavDecode::kOk, 0},
      {"400 bytes of samples declared as four gigabytes",
       DeclaringMore(WavBytes(44100, 2, 16, 400)), WavDecode::kOk, 400},
      {"no WAV at all", std::vector<std::uint8_t>(100, 'x'), WavDecode::kNotASound, 0},
      {"nothing", {}, WavDecode::kNotASound, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> samples(3, 1);
    EXPECT_EQ(DecodeWav(c.file, kDevice, samples), c.result);
    // Resampling may give a frame more or less than the exact ratio.
    EXPECT_NEAR(static_cast<double>(samples.size()), static_cast<double>(c.samples), 64.0);
  }
}

// A sound refused once is silence at every later shot: no stall, no memory.
TEST_F(Sound, ASoundTooLongOrEmptyIsSilenceAndTheLastSoundIsCutOff) {
  const std::string bomb = dir / "Fire.wav";
  const std::string empty = dir / "crash.wav";
  WriteBytes(bomb, WavBytes(1, 1, 8, 1500));
  WriteBytes(empty, WavBytes(44100, 2, 16, 0));
  EXPECT_FALSE(sndPlaySoundA(bomb.c_str(), SND_ASYNC));
  EXPECT_FALSE(sndPlaySoundA(bomb.c_str(), SND_ASYNC));

  StartLongSound();
  EXPECT_TRUE(sndPlaySoundA(empty.c_str(), SND_ASYNC));
  ExpectItWasCutOff();
}

// A named pipe under a sound's name would hold the game in open() until a
// writer came along; it is no sound, at once.
TEST_F(Sound, APipeIsNoSoundAndDoesNotBlock) {
  const std::string pipe = dir / "Fire.wav";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  EXPECT_FALSE(sndPlaySoundA(pipe.c_str(), SND_ASYNC));
}

// Without a sound card libasound reports each device it tried on standard
// error; the game is silent then, and says nothing about it. Every request
// but stopping is refused.
TEST(SoundWithoutDevice, RefusesEveryRequestButStoppingAndSaysNothing) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  const struct {
    const char* what;
    const char* config;  // none: the machine's own
  } cases[] = {
      {"no such sound card", "pcm.!default { type hw card 31 }\n"},
      {"an unknown kind of device", "pcm.!default { type no_such_kind }\n"},
      {"the machine's own configuration", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.config == nullptr && std::filesystem::exists("/dev/snd")) continue;  // it may well play
    const TempFolder dir("kavrel-sound");
    const std::string path = dir / "Fire.wav";
    WriteWav(path, SoundA(100));
    EXPECT_EXIT(
        {
          if (c.config == nullptr) {
            ::unsetenv("ALSA_CONFIG_PATH");
          } else {
            testing::UseAlsaConfig(dir.path(), c.config);
          }
          const bool first = sndPlaySoundA(path.c_str(), SND_ASYNC);
          const bool second = sndPlaySoundA(path.c_str(), SND_ASYNC);
          const bool stop = sndPlaySoundA(nullptr, SND_ASYNC);
          std::filesystem::remove_all(dir.path());
          std::exit(!first && !second && stop && !LookAtSoundThread() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), ::testing::IsEmpty());
  }
}

// The game asks for silence when its main window is made, so that opening
// the device does not hold up the frame of the first shot; the thread that
// feeds the device is then there, and asleep.
TEST(SoundDevice, AskingForSilenceOpensTheDevice) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  const TempFolder dir("kavrel-sound");
  EXPECT_EXIT(
      {
        testing::UseAlsaConfig(dir.path(), testing::FileDeviceConfig(dir / "device.raw"));
        const bool stop = sndPlaySoundA(nullptr, SND_ASYNC);
        const bool asleep = WaitFor([] {
          const auto thread = LookAtSoundThread();
          return thread && thread->waiting;
        });
        std::exit(stop && asleep ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// In silence the thread waits on its condition and nothing wakes it: it
// does not switch in at all over a quiet moment after its sound.
TEST_F(Sound, TheDeviceThreadSleepsInSilence) {
  const std::string path = dir / "Fire.wav";
  const std::vector<Frame> fire = SoundA(3000);
  WriteWav(path, fire);
  ASSERT_TRUE(sndPlaySoundA(path.c_str(), SND_ASYNC));
  ASSERT_TRUE(WaitFor([&] { return AllPlayed() && Find(fire) != std::string::npos; }));
  const auto before = LookAtSoundThread();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const auto after = LookAtSoundThread();
  ASSERT_TRUE(before && after);
  EXPECT_TRUE(after->waiting);
  EXPECT_EQ(after->voluntary_switches, before->voluntary_switches);
}

// The program ends as usual both while a sound plays and once the thread
// is asleep: nothing hangs, nothing is said.
TEST_F(Sound, TheProgramEndsWhetherASoundPlaysOrNot) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  const std::string path = dir / "long.wav";
  WriteWav(path, SoundA(44100 * 5));
  for (const bool wait_for_the_end : {false, true}) {
    SCOPED_TRACE(wait_for_the_end ? "asleep" : "playing");
    EXPECT_EXIT(
        {
          sndPlaySoundA(path.c_str(), SND_ASYNC);
          if (wait_for_the_end) {
            sndPlaySoundA(nullptr, SND_ASYNC);
            WaitFor([this] { return AllPlayed(); });
          }
          std::exit(0);
        },
        ::testing::ExitedWithCode(0), ::testing::IsEmpty());
  }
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

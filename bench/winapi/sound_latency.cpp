// SPDX-License-Identifier: MIT
// How long a shot's sound waits between sndPlaySoundA and the sound device
// taking its first sample: from silence, and over a sound still playing.
//
// The device is libasound's null device on a private configuration, held
// to a sound card's pace here: this program stands in for snd_pcm_writei
// (for whoever calls it, found by dlsym or linked) and keeps the device's
// ring buffer as a card would, a write waiting until there is room for it,
// the buffer emptying at 44,100 frames a second. A write that returns has
// been taken by the device; the time of the first write holding the new
// sound's first sample is the figure. Works for any build of sound.cpp, on
// whatever thread or library writes to the device.
//
//   sound_latency_bench [SHOTS]   (default 60; prints medians and more)
#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/winapi/winapi.h"
#include "tests/platform/linux/winapi/wav_file.h"

namespace {

using Clock = std::chrono::steady_clock;
using Pcm = void;
using Writei = long (*)(Pcm*, const void*, unsigned long);
using Drop = int (*)(Pcm*);
using GetParams = int (*)(Pcm*, unsigned long*, unsigned long*);
using Dlsym = void* (*)(void*, const char*);

constexpr double kRate = 44100;
constexpr std::int16_t kMarker = 12345;  // every sample of the shot measured

Dlsym RealDlsym() {
  static const auto real = reinterpret_cast<Dlsym>(::dlvsym(RTLD_NEXT, "dlsym", "GLIBC_2.34"));
  return real;
}

std::mutex ring_mutex;
Writei real_writei = nullptr;
Drop real_drop = nullptr;
GetParams real_get_params = nullptr;
Clock::time_point ring_empty_at{};  // when what the ring holds has played
double ring_capacity = 0;           // frames

std::atomic<bool> armed{false};
std::atomic<Clock::rep> accepted_at{0};

// libasound's own function, from the copy whoever writes has loaded.
template <typename Function>
Function Real(Function& kept, const char* name) {
  if (kept == nullptr) {
    void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
    kept = reinterpret_cast<Function>(RealDlsym()(alsa, name));
  }
  return kept;
}

// Waits, as a blocking write to a card does, until the ring has room.
void TakeIntoRing(Pcm* pcm, unsigned long frames) {
  std::unique_lock<std::mutex> lock(ring_mutex);
  if (ring_capacity == 0) {
    unsigned long buffer = 0;
    unsigned long period = 0;
    Real(real_get_params, "snd_pcm_get_params")(pcm, &buffer, &period);
    ring_capacity = static_cast<double>(std::max(buffer, frames));
  }
  const auto frame_time = [](double count) {
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(count / kRate));
  };
  const Clock::time_point room_at =
      ring_empty_at - frame_time(ring_capacity - static_cast<double>(frames));
  lock.unlock();
  std::this_thread::sleep_until(room_at);
  lock.lock();
  ring_empty_at = std::max(Clock::now(), ring_empty_at) + frame_time(static_cast<double>(frames));
}

long PacedWritei(Pcm* pcm, const void* buffer, unsigned long frames) {
  TakeIntoRing(pcm, frames);
  const long written = Real(real_writei, "snd_pcm_writei")(pcm, buffer, frames);
  const auto* samples = static_cast<const std::int16_t*>(buffer);
  if (armed && std::find(samples, samples + 2 * frames, kMarker) != samples + 2 * frames) {
    armed = false;
    accepted_at = Clock::now().time_since_epoch().count();
  }
  return written;
}

int EmptyingDrop(Pcm* pcm) {
  {
    const std::lock_guard<std::mutex> lock(ring_mutex);
    ring_empty_at = Clock::now();
  }
  return Real(real_drop, "snd_pcm_drop")(pcm);
}

}  // namespace

// A library that links libasound calls these; one that finds its functions
// with dlsym is handed them below.
extern "C" long snd_pcm_writei(Pcm* pcm, const void* buffer, unsigned long frames) {
  return PacedWritei(pcm, buffer, frames);
}
extern "C" int snd_pcm_drop(Pcm* pcm) { return EmptyingDrop(pcm); }

extern "C" void* dlsym(void* handle, const char* name) noexcept {
  if (std::strcmp(name, "snd_pcm_writei") == 0) {
    real_writei = reinterpret_cast<Writei>(RealDlsym()(handle, name));
    return reinterpret_cast<void*>(&PacedWritei);
  }
  if (std::strcmp(name, "snd_pcm_drop") == 0) {
    real_drop = reinterpret_cast<Drop>(RealDlsym()(handle, name));
    return reinterpret_cast<void*>(&EmptyingDrop);
  }
  return RealDlsym()(handle, name);
}

namespace {

void WriteWav(const std::string& path, int frames, std::int16_t level) {
  win::testing::WriteBytes(path, win::testing::StereoWav(std::vector<std::int16_t>(
                                     static_cast<std::size_t>(frames) * 2, level)));
}

void Report(const char* what, std::vector<double> waits) {
  if (waits.empty()) {
    std::printf("%-28s no sound reached the device\n", what);
    return;
  }
  std::sort(waits.begin(), waits.end());
  const auto count = static_cast<double>(waits.size());
  const auto at = [&](double share) {
    return waits[std::min(waits.size() - 1, static_cast<std::size_t>(share * count))];
  };
  double sum = 0;
  for (double w : waits) sum += w;
  std::printf("%-28s median %6.2f ms  mean %6.2f  p90 %6.2f  max %6.2f  (%zu shots)\n", what,
              at(0.5), sum / count, at(0.9), waits.back(), waits.size());
}

// One shot: how long from the request to the device taking its first sample.
bool Shot(const std::string& path, double& waited) {
  accepted_at = 0;
  armed = true;
  const Clock::time_point asked = Clock::now();
  win::sndPlaySoundA(path.c_str(), win::SND_ASYNC);
  const Clock::time_point give_up = asked + std::chrono::seconds(2);
  while (accepted_at == 0 && Clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  armed = false;
  if (accepted_at == 0) return false;
  const Clock::time_point accepted{Clock::duration(accepted_at.load())};
  waited = std::chrono::duration<double, std::milli>(accepted - asked).count();
  return true;
}

// The context switches of every thread but this one, the sound's: SDL's
// or ours, whichever the build has.
long SoundThreadSwitches() {
  long total = 0;
  const std::string self = std::to_string(::getpid());
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    if (task.path().filename() == self) continue;
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);) {
      if (line.find("ctxt_switches:") != std::string::npos) {
        total += std::stol(line.substr(line.find(':') + 1));
      }
    }
  }
  return total;
}

void ReportWakeUps(const char* what, const std::chrono::seconds span) {
  const long before = SoundThreadSwitches();
  std::this_thread::sleep_for(span);
  std::printf(
      "%-28s %6.1f wake-ups a second of the other threads\n", what,
      static_cast<double>(SoundThreadSwitches() - before) / static_cast<double>(span.count()));
}

}  // namespace

int main(int argc, char** argv) {
  const int shots = argc > 1 ? std::atoi(argv[1]) : 60;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("kavrel-latency-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "asound.conf") << "pcm.!default { type null }\n";
  ::setenv("ALSA_CONFIG_PATH", (folder / "asound.conf").c_str(), 1);
  ::setenv("SDL_AUDIODRIVER", "alsa", 1);  // a build that plays through SDL
  const std::string shot = (folder / "shot.wav").string();
  const std::string hum = (folder / "hum.wav").string();
  WriteWav(shot, 2205, kMarker);  // 50 ms
  WriteWav(hum, 44100, 1000);     // a second

  win::sndPlaySoundA(nullptr, win::SND_ASYNC);       // the device opened, as with the main window
  win::sndPlaySoundA(shot.c_str(), win::SND_ASYNC);  // and the sounds read once
  win::sndPlaySoundA(hum.c_str(), win::SND_ASYNC);
  win::sndPlaySoundA(nullptr, win::SND_ASYNC);
  std::mt19937 random(1);
  std::uniform_int_distribution<int> pause(150, 250);  // ms: any phase of a period
  std::vector<double> from_silence;
  std::vector<double> over_a_sound;
  for (int i = 0; i < shots; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
    double waited = 0;
    if (i % 2 == 0) {
      if (Shot(shot, waited)) from_silence.push_back(waited);
    } else {
      win::sndPlaySoundA(hum.c_str(), win::SND_ASYNC);
      std::this_thread::sleep_for(std::chrono::milliseconds(pause(random) / 2));
      if (Shot(shot, waited)) over_a_sound.push_back(waited);
    }
  }
  Report("from silence", from_silence);
  Report("over a sound playing", over_a_sound);
  win::sndPlaySoundA(nullptr, win::SND_ASYNC);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ReportWakeUps("in silence", std::chrono::seconds(3));
  win::sndPlaySoundA(hum.c_str(), win::SND_ASYNC);
  ReportWakeUps("while a sound plays", std::chrono::seconds(1));
  std::filesystem::remove_all(folder);
  return from_silence.empty() ? 1 : 0;
}

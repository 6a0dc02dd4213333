// SPDX-License-Identifier: MIT
// The system's default sound device through ALSA, fed by a thread of its
// own that sleeps while nothing sounds. A sound handed over starts at once
// and replaces whatever was playing within one period of the device.
#pragma once

#include <alsa/asoundlib.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/linux/winapi/alsa_library.h"

namespace win {

// Frames of 16-bit native-endian stereo at the device's rate.
using SoundSamples = std::vector<std::uint8_t>;

class SoundDevice final {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;

  // The default device opened and its thread asleep, or null when there is
  // no libasound or no device. Never destroyed: the thread waits in it until
  // the program ends.
  static SoundDevice* Open();

  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;

  // Plays `samples` from their start in place of whatever is playing; none
  // or an empty sound stops it. Returns at once and allocates nothing.
  void Play(std::shared_ptr<const SoundSamples> samples);

 private:
  SoundDevice(const AlsaLibrary& alsa, snd_pcm_t* pcm, std::size_t buffer_bytes,
              std::size_t period_bytes);

  void Run();
  std::shared_ptr<const SoundSamples> WaitForSound();
  bool TakeRequest(std::shared_ptr<const SoundSamples>& sound);
  void PlayUntilSilence(std::shared_ptr<const SoundSamples> sound);
  bool Write(const std::uint8_t* bytes, std::size_t frames);
  void Restart();

  const AlsaLibrary& alsa_;
  snd_pcm_t* const pcm_;
  const std::size_t buffer_bytes_;
  std::vector<std::uint8_t> period_;  // the thread's own

  std::mutex mutex_;  // the request below
  std::condition_variable asked_for_;
  std::shared_ptr<const SoundSamples> next_;
  bool asked_ = false;
};

}  // namespace win

// SPDX-License-Identifier: MIT
// A WAV file's bytes made into samples in the audio device's own format,
// through SDL's loader and converter, within a bound: the game's sounds last
// seconds, and a few bytes of header may promise gigabytes of converted audio.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace win {

struct DeviceFormat {
  int rate = 0;              // frames a second
  std::uint16_t format = 0;  // SDL_AudioFormat
  std::uint8_t channels = 0;
};

inline constexpr int kMaxSoundSeconds = 60;

enum class WavDecode { kOk, kNotASound, kTooLong };

// kOk with the samples (none for a WAV without any: silence), or why not,
// with `samples` empty. Never asks for more memory than a minute of sound at
// the device's format needs, a few times over.
WavDecode DecodeWav(std::span<const std::uint8_t> file, const DeviceFormat& device,
                    std::vector<std::uint8_t>& samples);

}  // namespace win

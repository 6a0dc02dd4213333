// SPDX-License-Identifier: MIT
// Any bytes as a WAV file, through SDL's loader and converter as a sound
// request decodes them for the game's device: no crash, no sanitizer report,
// and never more than a minute of sound (a bomb is also a finding through
// the fuzzer's memory limit).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/linux/winapi/wav_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr win::DeviceFormat kDevice{44100, 0x8010, 2};  // AUDIO_S16LSB, stereo: the game's device
  std::vector<std::uint8_t> samples;
  const win::WavDecode result = win::DecodeWav({data, size}, kDevice, samples);
  if (result != win::WavDecode::kOk && !samples.empty()) __builtin_trap();
  if (samples.size() > std::size_t{win::kMaxSoundSeconds} * 44100 * 4 + 64) __builtin_trap();
  return 0;
}

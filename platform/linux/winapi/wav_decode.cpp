// SPDX-License-Identifier: MIT
#include "platform/linux/winapi/wav_decode.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

namespace win {
namespace {

std::size_t BytesPerFrame(const DeviceFormat& device) {
  return static_cast<std::size_t>(SDL_AUDIO_BITSIZE(device.format) / 8) * device.channels;
}

std::uint32_t Le32(const std::uint8_t* at) {
  return std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16 |
         std::uint32_t{at[3]} << 24;
}

void PutLe32(std::uint8_t* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// SDL's loader allocates what a chunk's header declares before it reads a
// byte of it, so a WAV of a few hundred bytes declaring four gigabytes of
// samples asks for four gigabytes. No chunk can hold more than the file
// does: the lengths are cut down to that in a copy before SDL sees them.
std::vector<std::uint8_t> WithHonestChunkLengths(std::span<const std::uint8_t> file) {
  std::vector<std::uint8_t> wav(file.begin(), file.end());
  std::size_t at = 0;
  if (wav.size() >= 12 && std::memcmp(wav.data(), "RIFF", 4) == 0) {
    PutLe32(wav.data() + 4, std::min<std::uint32_t>(Le32(wav.data() + 4),
                                                    static_cast<std::uint32_t>(wav.size() - 8)));
    at = 12;
  } else if (wav.size() >= 4 && std::memcmp(wav.data(), "WAVE", 4) == 0) {
    at = 4;  // SDL also takes a file whose RIFF header is missing
  } else {
    return wav;  // no WAV SDL would read
  }
  while (at + 8 <= wav.size()) {
    const std::size_t room = wav.size() - (at + 8);
    const std::uint32_t declared = Le32(wav.data() + at + 4);
    const auto length = static_cast<std::uint32_t>(std::min<std::size_t>(declared, room));
    PutLe32(wav.data() + at + 4, length);
    at += 8 + std::size_t{length} + (length & 1u);  // chunks are padded to even lengths
  }
  return wav;
}

}  // namespace

WavDecode DecodeWav(std::span<const std::uint8_t> file, const DeviceFormat& device,
                    std::vector<std::uint8_t>& samples) {
  samples.clear();
  if (file.empty() || file.size() > static_cast<std::size_t>(INT32_MAX))
    return WavDecode::kNotASound;
  const std::vector<std::uint8_t> honest = WithHonestChunkLengths(file);
  SDL_RWops* stream = SDL_RWFromConstMem(honest.data(), static_cast<int>(honest.size()));
  if (stream == nullptr) return WavDecode::kNotASound;
  SDL_AudioSpec wav_format{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV_RW(stream, 1, &wav_format, &buffer, &length) == nullptr) {
    return WavDecode::kNotASound;
  }
  const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> wav(buffer, &SDL_FreeWAV);
  SDL_AudioCVT cvt{};
  const int built = SDL_BuildAudioCVT(&cvt, wav_format.format, wav_format.channels, wav_format.freq,
                                      device.format, device.channels, device.rate);
  if (built < 0) return WavDecode::kNotASound;
  // A header and no samples: silence, with nothing to copy from.
  if (length == 0 || buffer == nullptr) return WavDecode::kOk;

  const double limit = static_cast<double>(kMaxSoundSeconds) * device.rate *
                       static_cast<double>(BytesPerFrame(device));
  const double converted = built == 0 ? length : static_cast<double>(length) * cvt.len_ratio;
  // The converter works in place in a buffer len_mult times the input.
  const double working = built == 0 ? length : static_cast<double>(length) * cvt.len_mult;
  if (converted > limit || working > 4 * limit) return WavDecode::kTooLong;

  if (built == 0) {
    samples.assign(buffer, buffer + length);
    return WavDecode::kOk;
  }
  samples.resize(static_cast<std::size_t>(working));
  std::memcpy(samples.data(), buffer, length);
  cvt.buf = samples.data();
  cvt.len = static_cast<int>(length);
  if (SDL_ConvertAudio(&cvt) != 0) {
    samples.clear();
    return WavDecode::kNotASound;
  }
  samples.resize(static_cast<std::size_t>(cvt.len_cvt));
  samples.shrink_to_fit();
  return WavDecode::kOk;
}

}  // namespace win

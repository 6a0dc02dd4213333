// SPDX-License-Identifier: MIT
#include "platform/winapi/wav_decode.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <memory>

namespace win {
namespace {

// Decodes a WAV file held in memory and converts it with SDL to the device's sample format,
// channels and rate. The converted size is worked out before the output is allocated, so an
// overlong sound is refused without that cost. The caller's vector is emptied first and holds
// bytes only on kOk, though silence leaves it empty then too.
std::size_t BytesPerFrame(const DeviceFormat& device) {
  return static_cast<std::size_t>(SDL_AUDIO_BITSIZE(device.format) / 8) * device.channels;
}

}  // namespace

WavDecode DecodeWav(std::span<const std::uint8_t> file, const DeviceFormat& device,
                    std::vector<std::uint8_t>& samples) {
  samples.clear();
  // SDL takes the size as an int, so a larger file could not be described to it.
  if (file.empty() || file.size() > static_cast<std::size_t>(INT32_MAX)) return WavDecode::kNotASound;
  SDL_RWops* stream = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  if (stream == nullptr) return WavDecode::kNotASound;
  SDL_AudioSpec wav_format{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // The 1 makes SDL close the stream itself, on failure as well.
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

  // In bytes: 16-bit stereo at 44100 Hz takes 4 * 44100 = 176400 for each second allowed. Doubles
  // keep the products from wrapping.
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
  // len_cvt is the length really produced, which can be less than the working size.
  samples.resize(static_cast<std::size_t>(cvt.len_cvt));
  samples.shrink_to_fit();
  return WavDecode::kOk;
}

}  // namespace win

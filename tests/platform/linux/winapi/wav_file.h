// SPDX-License-Identifier: MIT
// WAV files of any layout for the sound tests, every byte known.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <vector>

namespace win::testing {

// A PCM WAV file: the header for that layout, then `samples` as they are.
inline std::vector<std::uint8_t> WavFile(int rate, int channels, int bits,
                                         std::span<const std::uint8_t> samples) {
  std::vector<std::uint8_t> out;
  const auto put = [&out](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  const auto tag = [&out](const char(&t)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
  };
  const auto block = static_cast<std::uint32_t>(channels * bits / 8);
  tag("RIFF");
  put(static_cast<std::uint32_t>(36 + samples.size()), 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(1, 2);  // PCM
  put(static_cast<std::uint32_t>(channels), 2);
  put(static_cast<std::uint32_t>(rate), 4);
  put(static_cast<std::uint32_t>(rate) * block, 4);
  put(block, 2);
  put(static_cast<std::uint32_t>(bits), 2);
  tag("data");
  put(static_cast<std::uint32_t>(samples.size()), 4);
  out.insert(out.end(), samples.begin(), samples.end());
  return out;
}

// Stereo 16-bit frames, left and right.
inline std::vector<std::uint8_t> StereoWav(const std::vector<std::int16_t>& interleaved,
                                           int rate = 44100) {
  std::vector<std::uint8_t> bytes;
  for (const std::int16_t s : interleaved) {
    bytes.push_back(static_cast<std::uint8_t>(s));
    bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(s) >> 8));
  }
  return WavFile(rate, 2, 16, bytes);
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

}  // namespace win::testing

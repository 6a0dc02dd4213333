// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <vector>

namespace kavrel::assetgen {

inline constexpr int kSampleRate = 22050;

std::vector<std::int16_t> FireSound();   // a short laser shot
std::vector<std::int16_t> CrashSound();  // an explosion dying away

}  // namespace kavrel::assetgen

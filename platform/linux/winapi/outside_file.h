// SPDX-License-Identifier: MIT
// Reading a file the program did not make: a picture, a sound, the hive.
// Anyone may have put a named pipe, a device or a folder under that name,
// so the file is opened without waiting for a writer and read only when it
// is an ordinary file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace win {

enum class FileRead { kOk, kMissing, kDenied, kNotAFile, kTooLarge, kFailed };

// The whole file into `bytes`; anything but kOk leaves `bytes` empty.
FileRead ReadOutsideFile(const std::string& path, std::size_t max_bytes,
                         std::vector<std::uint8_t>& bytes);

}  // namespace win

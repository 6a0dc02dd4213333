// SPDX-License-Identifier: MIT
#include "ui/registry_value.h"

#include <algorithm>
#include <array>

#include "platform/forms/forms.h"
#include "platform/winapi/winapi.h"
#include "ui/frm_about.h"

namespace kavrel {
namespace {

// Reads one named registry value and hands it back as text. GetKeyValue opens the key and queries
// into a fixed buffer, TrimValue cuts the bytes to those that count, and a stored number then goes
// through HexOfStoredNumber and forms::Format. A value over 1024 bytes fails the query and ends
// like a missing one.
constexpr win::DWORD kValueBufferSize = 1024;

// Every way out of GetKeyValue closes the key, also the one where the open
// failed (with the null handle, to no effect) and the one a raised error takes.
class KeyCloser {
 public:
  explicit KeyCloser(const win::HKEY& key) : key_(key) {}
  ~KeyCloser() { win::RegCloseKey(key_); }
  KeyCloser(const KeyCloser&) = delete;
  KeyCloser& operator=(const KeyCloser&) = delete;

 private:
  // A reference, because the closer is built before the open fills in the handle; a copy would
  // stay null and leak the key.
  const win::HKEY& key_;
};

}  // namespace

std::string_view TrimValue(const std::uint8_t* data, std::uint32_t size) {
  if (size == 0) {
    throw forms::RuntimeError(forms::error::kInvalidCall, "Invalid procedure call or argument");
  }
  const auto* text = reinterpret_cast<const char*>(data);
  return data[size - 1] == 0 ? std::string_view(text, size - 1) : std::string_view(text, size);
}

std::string HexOfStoredNumber(std::string_view kept) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex = "&h";
  for (auto byte = kept.rbegin(); byte != kept.rend(); ++byte) {
    // Without the unsigned cast, a byte from 0x80 up could become a negative index.
    const auto value = static_cast<unsigned char>(*byte);
    hex += kDigits[value >> 4];
    hex += kDigits[value & 0x0F];
  }
  return hex;
}

Flag FrmAbout::GetKeyValue(const std::int32_t& KeyRoot, const std::string& KeyName,
                           const std::string& SubKeyRef, std::string& KeyVal) {
  win::HKEY hKey = 0;
  const KeyCloser closer(hKey);
  if (win::RegOpenKeyExA(static_cast<win::HKEY>(KeyRoot), forms::ToApiText(KeyName).c_str(), 0,
                         kKeyAccess, &hKey) == win::ERROR_SUCCESS) {
    std::array<win::BYTE, kValueBufferSize> tmpVal{};
    win::DWORD KeyValSize = kValueBufferSize;
    win::DWORD KeyValType = 0;
    if (win::RegQueryValueExA(hKey, forms::ToApiText(SubKeyRef).c_str(), nullptr, &KeyValType,
                              tmpVal.data(), &KeyValSize) == win::ERROR_SUCCESS) {
      // An empty value throws here and leaves KeyVal untouched.
      const std::string_view kept =
          TrimValue(tmpVal.data(), std::min(KeyValSize, kValueBufferSize));
      if (KeyValType == win::REG_SZ) {
        KeyVal = std::string(kept);
      } else if (KeyValType == win::REG_DWORD) {
        // For 298 the bytes 2A 01 00 00 are trimmed to 2A 01 00 and give "&h00012A"; the lost zero
        // was a leading one.
        KeyVal = forms::Format(HexOfStoredNumber(kept));
      }
      return kTrue;
    }
  }
  KeyVal.clear();
  return kFalse;
}

}  // namespace kavrel

// SPDX-License-Identifier: MIT
// RegOpenKeyExA, RegQueryValueExA and RegCloseKey on the read-only hive
// file. The hive is read again at every open, so an open key shows the
// registry as it was at that moment.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>

#include "platform/linux/winapi/handle_table.h"
#include "platform/linux/winapi/outside_file.h"
#include "platform/linux/winapi/program_search.h"
#include "platform/linux/winapi/registry_hive.h"
#include "platform/winapi/winapi.h"

namespace win {
namespace {

constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr const char* kDefaultHive = "/etc/kavrel/registry.reg";
constexpr std::size_t kMaxHiveBytes = 16u << 20;

constexpr std::string_view kMsinfoKey =
    "hkey_local_machine\\software\\microsoft\\shared tools\\msinfo";
constexpr std::string_view kToolsLocationKey =
    "hkey_local_machine\\software\\microsoft\\shared tools location";
constexpr std::array<const char*, 6> kSystemInformationPrograms = {
    "gnome-system-monitor", "kinfocenter",      "hardinfo", "hardinfo2",
    "mate-system-monitor",  "xfce4-taskmanager"};

struct OpenKey {
  std::shared_ptr<const Hive> hive;
  std::string path;  // folded
};

std::mutex& TableLock() {
  static std::mutex lock;
  return lock;
}

HandleTable<OpenKey>& Keys() {
  static HandleTable<OpenKey> table;
  return table;
}

const char* RootName(HKEY root) {
  switch (root) {
    case 0x80000000:
      return "hkey_classes_root";
    case 0x80000001:
      return "hkey_current_user";
    case 0x80000002:
      return "hkey_local_machine";
    case 0x80000003:
      return "hkey_users";
    case 0x80000005:
      return "hkey_current_config";
    default:
      return nullptr;
  }
}

// Linux has no System Information tool at a Windows path; unless the hive
// names one, in either place the About box looks, the registry points at
// the desktop's own.
void AddSystemInformationTool(Hive& hive) {
  const std::string key(kMsinfoKey);
  if (hive.Find(key, "path") || hive.Find(std::string(kToolsLocationKey), "msinfo")) return;
  for (const char* program : kSystemInformationPrograms) {
    const std::string found = FindProgramOnPath(program);
    if (found.empty()) continue;
    RegistryValue value{1, std::vector<std::uint8_t>(found.begin(), found.end())};
    value.data.push_back(0);
    hive.keys[key]["path"] = std::move(value);
    return;
  }
}

enum class HiveRead { kOk, kDenied };

// A missing file is an empty registry; a file that is there but cannot be
// read, or is no ordinary file (a folder, a named pipe that would hold the
// game until a writer came), denies access, as a locked registry would.
HiveRead ReadHiveFile(Hive& hive) {
  const char* named = std::getenv("KAVREL_REGISTRY");
  const std::string path = named && *named ? named : kDefaultHive;
  std::vector<std::uint8_t> bytes;
  switch (ReadOutsideFile(path, kMaxHiveBytes, bytes)) {
    case FileRead::kOk:
      break;
    case FileRead::kMissing:
      return HiveRead::kOk;
    case FileRead::kTooLarge:
      return HiveRead::kOk;  // far beyond any real export: malformed
    case FileRead::kDenied:
    case FileRead::kNotAFile:
    case FileRead::kFailed:
      return HiveRead::kDenied;
  }
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (std::optional<Hive> parsed = ParseHive(text)) hive = std::move(*parsed);
  return HiveRead::kOk;
}

std::string Join(const std::string& path, const char* sub_key) {
  return NormaliseKeyPath(sub_key ? path + '\\' + sub_key : path);
}

LONG FreshHive(std::shared_ptr<const Hive>& out) {
  try {
    auto hive = std::make_shared<Hive>();
    if (ReadHiveFile(*hive) == HiveRead::kDenied) return ERROR_ACCESS_DENIED;
    AddSystemInformationTool(*hive);
    out = std::move(hive);
    return ERROR_SUCCESS;
  } catch (const std::exception&) {
    return ERROR_ACCESS_DENIED;
  }
}

// The hive and path an HKEY stands for: an open key, or a root read afresh.
LONG Resolve(HKEY key, OpenKey& out) {
  if (const char* root = RootName(key)) {
    out.path = root;
    return FreshHive(out.hive);
  }
  std::lock_guard<std::mutex> lock(TableLock());
  const OpenKey* open = Keys().Find(key);
  if (!open) return ERROR_INVALID_HANDLE;
  out = *open;
  return ERROR_SUCCESS;
}

}  // namespace

// The access mask is not checked: nothing here can write, so every right
// asked for is as good as granted on a hive that can be read.
LONG RegOpenKeyExA(HKEY hKey, const char* subKey, DWORD /*options*/, REGSAM /*desired*/,
                   HKEY* result) {
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  *result = 0;
  OpenKey base;
  if (const LONG status = Resolve(hKey, base); status != ERROR_SUCCESS) return status;
  OpenKey opened;
  if (RootName(hKey) == nullptr) {
    // Below an open key: read again, as at every open.
    if (const LONG status = FreshHive(opened.hive); status != ERROR_SUCCESS) return status;
  } else {
    opened.hive = base.hive;
  }
  try {
    opened.path = Join(base.path, subKey);
    const bool is_root = opened.path.find('\\') == std::string::npos;
    if (!is_root && !opened.hive->HasKey(opened.path)) return ERROR_FILE_NOT_FOUND;
    std::lock_guard<std::mutex> lock(TableLock());
    *result = Keys().Add(std::move(opened));
  } catch (const std::exception&) {
    return ERROR_ACCESS_DENIED;
  }
  return *result != 0 ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

LONG RegQueryValueExA(HKEY hKey, const char* valueName, DWORD* reserved, DWORD* type, BYTE* data,
                      DWORD* cbData) {
  if (reserved != nullptr || (data != nullptr && cbData == nullptr)) return ERROR_INVALID_PARAMETER;
  OpenKey key;
  if (const LONG status = Resolve(hKey, key); status != ERROR_SUCCESS) return status;
  const RegistryValue* value =
      key.hive->Find(key.path, FoldRegistryName(valueName ? valueName : ""));
  if (!value) return ERROR_FILE_NOT_FOUND;
  if (type) *type = value->type;
  const auto size = static_cast<DWORD>(value->data.size());
  if (data != nullptr && size > *cbData) {
    *cbData = size;
    return ERROR_MORE_DATA;
  }
  if (data != nullptr && size > 0) std::memcpy(data, value->data.data(), size);
  if (cbData) *cbData = size;
  return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY hKey) {
  if (RootName(hKey)) return ERROR_SUCCESS;
  std::lock_guard<std::mutex> lock(TableLock());
  return Keys().Remove(hKey) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

}  // namespace win

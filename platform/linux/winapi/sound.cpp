// SPDX-License-Identifier: MIT
// sndPlaySoundA on the system's default sound device. One device, opened
// once, whose thread sleeps in silence; a request hands it the new sound,
// which replaces whatever was playing, and returns at once.
//
// Each sound is found, read and converted to the device's format once, and
// kept under the very name the game asks for: a shot in the middle of a
// frame then costs a lookup and a stat, and allocates nothing.
#include <SDL.h>
#include <sys/stat.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/linux/winapi/file_names.h"
#include "platform/linux/winapi/outside_file.h"
#include "platform/linux/winapi/sound_device.h"
#include "platform/linux/winapi/wav_decode.h"
#include "platform/winapi/winapi.h"

namespace win {
namespace {

using Samples = SoundSamples;

// What the device plays; SDL converts every sound to it once, when read.
constexpr DeviceFormat kDeviceFormat{SoundDevice::kRate, AUDIO_S16SYS, SoundDevice::kChannels};

// A minute of sound at any rate and depth SDL reads stays below this.
constexpr std::size_t kMaxWavFileBytes = std::size_t{64} << 20;

struct CachedSound {
  std::string path;  // the file the name was found as
  off_t size = 0;
  struct timespec modified {};
  std::shared_ptr<const Samples> samples;  // null: refused, and not tried again
};

bool SameFile(const CachedSound& sound, const struct stat& info) {
  return sound.size == info.st_size && sound.modified.tv_sec == info.st_mtim.tv_sec &&
         sound.modified.tv_nsec == info.st_mtim.tv_nsec;
}

class Player final {
 public:
  bool Play(const char* path) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (path == nullptr) {
      // Stopping also readies the device, so a caller can open it at a
      // moment of its choosing rather than at its first sound. It succeeds
      // without one: then nothing is playing.
      if (OpenDevice()) device_->Play(nullptr);
      return true;
    }
    if (!OpenDevice()) return false;
    std::shared_ptr<const Samples> samples = Find(path);
    if (!samples) return false;
    device_->Play(std::move(samples));
    return true;
  }

 private:
  bool OpenDevice() {
    if (device_ == nullptr && !failed_) {
      // Tried once: trying again at every shot would stall the game each time.
      device_ = SoundDevice::Open();
      failed_ = device_ == nullptr;
    }
    return device_ != nullptr;
  }

  // The samples for a name as the game gives it: from the cache while the
  // file found for it is unchanged, else found and decoded afresh.
  std::shared_ptr<const Samples> Find(std::string_view name) {
    const auto cached = cache_.find(name);
    struct stat info {};
    if (cached != cache_.end() && ::stat(cached->second.path.c_str(), &info) == 0 &&
        SameFile(cached->second, info)) {
      return cached->second.samples;
    }
    CachedSound sound;
    sound.path = ResolveFileName(name);
    std::vector<std::uint8_t> file;
    if (ReadOutsideFile(sound.path, kMaxWavFileBytes, file) == FileRead::kMissing) {
      cache_.erase(std::string(name));  // nothing to remember: it may come
      return nullptr;
    }
    if (::stat(sound.path.c_str(), &info) == 0) {
      sound.size = info.st_size;
      sound.modified = info.st_mtim;
    }
    Samples samples;
    if (!file.empty() && DecodeWav(file, kDeviceFormat, samples) == WavDecode::kOk) {
      sound.samples = std::make_shared<const Samples>(std::move(samples));
    }
    // A refusal is remembered too: a sound too long to take, or no sound at
    // all, is silence at every later shot without being read again.
    std::shared_ptr<const Samples> result = sound.samples;
    cache_.insert_or_assign(std::string(name), std::move(sound));
    return result;
  }

  std::mutex mutex_;  // requests and the cache
  SoundDevice* device_ = nullptr;
  bool failed_ = false;
  std::map<std::string, CachedSound, std::less<>> cache_;
};

// Never destroyed: the cache's sounds may still be playing while the
// program's statics are torn down at exit.
Player& ThePlayer() {
  static Player* player = new Player;
  return *player;
}

}  // namespace

// Every request plays asynchronously; the game asks for nothing else.
BOOL sndPlaySoundA(const char* pszSound, UINT /*fuSound*/) {
  try {
    return ThePlayer().Play(pszSound) ? TRUE : FALSE;
  } catch (...) {
    return FALSE;
  }
}

}  // namespace win

// SPDX-License-Identifier: MIT
// sndPlaySoundA through SDL2's audio alone. One device, opened once with a
// short buffer so a shot is heard within milliseconds; a request swaps the
// sound the device reads from under the device lock, so it replaces whatever
// was playing and returns at once.
//
// Each sound is found, read and converted to the device's format once, and
// kept under the very name the game asks for: a shot in the middle of a
// frame then costs a lookup and a stat, and allocates nothing.
#include <SDL.h>
#include <dlfcn.h>
#include <sys/stat.h>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/linux/winapi/file_names.h"
#include "platform/linux/winapi/outside_file.h"
#include "platform/linux/winapi/wav_decode.h"
#include "platform/winapi/winapi.h"

namespace win {
namespace {

using Samples = std::vector<std::uint8_t>;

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

// libasound reports every device it fails to find on standard error, eight
// lines on a machine without a sound card, and SDL has no say in it. The
// game is silent then and should say nothing either; SDL loads the library
// itself later and gets the same copy, with this handler in it.
void NoAlsaReport(const char*, int, const char*, int, const char*, ...) {}

void SilenceAlsa() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (alsa == nullptr) return;  // then nothing of it can print either
  auto set_handler = reinterpret_cast<int (*)(Handler)>(::dlsym(alsa, "snd_lib_error_set_handler"));
  if (set_handler != nullptr) set_handler(&NoAlsaReport);
  // Kept loaded for the rest of the run, so the handler stays in place.
}

class Player final {
 public:
  bool Play(const char* path) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (path == nullptr) {
      // Stopping also readies the device, so a caller can open it at a
      // moment of its choosing rather than at its first sound. It succeeds
      // without one: then nothing is playing.
      if (OpenDevice()) Swap(nullptr);
      return true;
    }
    if (!OpenDevice()) return false;
    std::shared_ptr<const Samples> samples = Find(path);
    if (!samples) return false;
    Swap(std::move(samples));
    return true;
  }

 private:
  bool OpenDevice() {
    if (device_ != 0) return true;
    if (failed_) return false;
    failed_ = true;  // trying again at every shot would stall the game each time
    // SDL would otherwise take over SIGINT and SIGTERM, and a game asked to
    // end by the desktop or a terminal would go on running.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SilenceAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = &Player::Fill;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &format_, 0);
    if (device_ == 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    failed_ = false;
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  // The old sound is released here, outside the audio thread.
  void Swap(std::shared_ptr<const Samples> next) {
    SDL_LockAudioDevice(device_);
    playing_.swap(next);
    position_ = 0;
    SDL_UnlockAudioDevice(device_);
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
    const DeviceFormat device{format_.freq, format_.format, format_.channels};
    if (!file.empty() && DecodeWav(file, device, samples) == WavDecode::kOk) {
      sound.samples = std::make_shared<const Samples>(std::move(samples));
    }
    // A refusal is remembered too: a sound too long to take, or no sound at
    // all, is silence at every later shot without being read again.
    std::shared_ptr<const Samples> result = sound.samples;
    cache_.insert_or_assign(std::string(name), std::move(sound));
    return result;
  }

  static void SDLCALL Fill(void* userdata, Uint8* stream, int len) {
    auto* self = static_cast<Player*>(userdata);
    const auto wanted = static_cast<std::size_t>(len);
    std::size_t copied = 0;
    if (self->playing_ && !self->playing_->empty()) {
      const Samples& samples = *self->playing_;
      copied = std::min(wanted, samples.size() - self->position_);
      std::memcpy(stream, samples.data() + self->position_, copied);
      self->position_ += copied;
    }
    std::memset(stream + copied, self->format_.silence, wanted - copied);
  }

  std::mutex mutex_;  // requests and the cache; the device lock guards playing_
  SDL_AudioDeviceID device_ = 0;
  bool failed_ = false;
  SDL_AudioSpec format_{};
  std::map<std::string, CachedSound, std::less<>> cache_;
  std::shared_ptr<const Samples> playing_;
  std::size_t position_ = 0;
};

// Never destroyed: the audio thread may still call in while the program's
// statics are torn down at exit.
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

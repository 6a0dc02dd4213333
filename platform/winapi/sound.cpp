// SPDX-License-Identifier: MIT
// sndPlaySoundA through SDL2's audio alone. One device, opened on the first
// request with a short buffer so a shot is heard within milliseconds; a
// request swaps the sound the device reads from under the device lock, so it
// replaces whatever was playing and returns at once. Sounds are decoded and
// converted to the device's format once and kept by file.
#include <SDL.h>
#include <sys/stat.h>

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/winapi/file_names.h"
#include "platform/winapi/winapi.h"

namespace win {
namespace {

using Samples = std::vector<std::uint8_t>;

struct CachedSound {
  off_t size = 0;
  struct timespec modified {};
  std::shared_ptr<const Samples> samples;
};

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
    std::shared_ptr<const Samples> samples = Load(ResolveFileName(path));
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

  std::shared_ptr<const Samples> Load(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return nullptr;
    const auto cached = cache_.find(path);
    if (cached != cache_.end() && cached->second.size == info.st_size &&
        cached->second.modified.tv_sec == info.st_mtim.tv_sec &&
        cached->second.modified.tv_nsec == info.st_mtim.tv_nsec) {
      return cached->second.samples;
    }
    std::shared_ptr<const Samples> samples = Decode(path);
    if (samples) cache_[path] = {info.st_size, info.st_mtim, samples};
    return samples;
  }

  std::shared_ptr<const Samples> Decode(const std::string& path) const {
    SDL_AudioSpec wav_format{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.c_str(), &wav_format, &buffer, &length) == nullptr) return nullptr;
    std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> wav(buffer, &SDL_FreeWAV);
    SDL_AudioCVT cvt{};
    const int built =
        SDL_BuildAudioCVT(&cvt, wav_format.format, wav_format.channels, wav_format.freq,
                          format_.format, format_.channels, format_.freq);
    if (built < 0) return nullptr;
    if (built == 0) return std::make_shared<const Samples>(buffer, buffer + length);
    Samples converted(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(converted.data(), buffer, length);
    cvt.buf = converted.data();
    cvt.len = static_cast<int>(length);
    if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
    converted.resize(static_cast<std::size_t>(cvt.len_cvt));
    return std::make_shared<const Samples>(std::move(converted));
  }

  static void SDLCALL Fill(void* userdata, Uint8* stream, int len) {
    auto* self = static_cast<Player*>(userdata);
    const auto wanted = static_cast<std::size_t>(len);
    std::size_t copied = 0;
    if (self->playing_) {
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
  std::map<std::string, CachedSound> cache_;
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

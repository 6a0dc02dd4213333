// SPDX-License-Identifier: MIT
#include "platform/linux/winapi/alsa_library.h"

#include <dlfcn.h>

namespace win {
namespace {

// libasound reports every device it fails to find on standard error, eight
// lines on a machine without a sound card. The game is silent then and
// should say nothing either. SDL, loaded later for the pads, is linked to
// the same library and finds this handler in place.
void NoAlsaReport(const char*, int, const char*, int, const char*, ...) {}

template <typename Function>
bool Take(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(::dlsym(library, name));
  return function != nullptr;
}

const AlsaLibrary* Load() {
  void* library = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return nullptr;
  decltype(&::snd_lib_error_set_handler) set_error_handler = nullptr;
  if (Take(library, "snd_lib_error_set_handler", set_error_handler)) {
    set_error_handler(&NoAlsaReport);
  }
  static AlsaLibrary alsa{};
  const bool complete =
      Take(library, "snd_pcm_open", alsa.pcm_open) &&
      Take(library, "snd_pcm_close", alsa.pcm_close) &&
      Take(library, "snd_pcm_set_params", alsa.pcm_set_params) &&
      Take(library, "snd_pcm_get_params", alsa.pcm_get_params) &&
      Take(library, "snd_pcm_sw_params_malloc", alsa.sw_params_malloc) &&
      Take(library, "snd_pcm_sw_params_free", alsa.sw_params_free) &&
      Take(library, "snd_pcm_sw_params_current", alsa.sw_params_current) &&
      Take(library, "snd_pcm_sw_params_set_start_threshold", alsa.sw_params_set_start_threshold) &&
      Take(library, "snd_pcm_sw_params", alsa.sw_params) &&
      Take(library, "snd_pcm_writei", alsa.pcm_writei) &&
      Take(library, "snd_pcm_prepare", alsa.pcm_prepare) &&
      Take(library, "snd_pcm_drop", alsa.pcm_drop) &&
      Take(library, "snd_pcm_recover", alsa.pcm_recover);
  // Kept loaded either way, so the silencing handler stays in place.
  return complete ? &alsa : nullptr;
}

}  // namespace

const AlsaLibrary* Alsa() {
  static const AlsaLibrary* const alsa = Load();
  return alsa;
}

}  // namespace win

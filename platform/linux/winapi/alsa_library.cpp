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
  bool complete = true;
#define KAVREL_ALSA_TAKE(member, name) complete = complete && Take(library, #name, alsa.member);
  KAVREL_ALSA_FUNCTIONS(KAVREL_ALSA_TAKE)
#undef KAVREL_ALSA_TAKE
  // Kept loaded either way, so the silencing handler stays in place.
  return complete ? &alsa : nullptr;
}

}  // namespace

const AlsaLibrary* Alsa() {
  static const AlsaLibrary* const alsa = Load();
  return alsa;
}

}  // namespace win

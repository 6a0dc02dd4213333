// SPDX-License-Identifier: MIT
// Any bytes in the gamepad mapping file beside the game: cut to what SDL is
// given, which must be the file's start within the line cap, and handed to
// SDL's mapping parser, as the game does, without a crash, a sanitizer
// report or a memory bomb.
#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/linux/winapi/pad_mapping_file.h"

namespace {

// SDL keeps every mapping it was given until its subsystem ends.
constexpr int kInputsPerStart = 200;
int g_inputs = 0;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  return SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0 ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const win::pads::MappingText taken = win::pads::FirstMappingLines(file);
  if (file.substr(0, taken.text.size()) != taken.text) __builtin_trap();
  if (static_cast<std::size_t>(std::count(taken.text.begin(), taken.text.end(), '\n')) >
      win::pads::kMaxMappingLines) {
    __builtin_trap();
  }
  if (taken.cut_short.empty() != (taken.text.size() == size)) __builtin_trap();
  if (!taken.text.empty()) {
    SDL_GameControllerAddMappingsFromRW(
        SDL_RWFromConstMem(taken.text.data(), static_cast<int>(taken.text.size())), 1);
  }
  if (++g_inputs % kInputsPerStart == 0) {
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  return 0;
}

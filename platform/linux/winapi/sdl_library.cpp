// SPDX-License-Identifier: MIT
// The SDL functions the program calls, each loading SDL at its first call.
//
// The system's SDL is linked against every sound server, codec and window
// system it might use, some thirty libraries, all mapped before main when
// the program links it. The game wants SDL to read its two sounds and for
// the pads, long after its first window is on screen, so it takes SDL in
// only then: these definitions stand in for SDL's own and pass each call on
// to the library, found by dlopen at the first call. Without SDL on the
// machine a call fails as SDL's own does when a subsystem is missing, and
// the game plays without sound or pads.
//
// A function of SDL's the program starts calling is added to the list below.
#include <SDL.h>
#include <dlfcn.h>

namespace {

void* Library() {
  static void* const library = ::dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  return library;
}

template <typename Function>
Function* Resolve(const char* name) {
  void* library = Library();
  return library == nullptr ? nullptr : reinterpret_cast<Function*>(::dlsym(library, name));
}

}  // namespace

// Each stand-in finds SDL's function once and keeps it; `failed` is what
// it gives when there is none.
#define KAVREL_SDL_CALL(result, name, parameters, arguments, failed) \
  extern "C" result SDLCALL name parameters {                        \
    static auto* const real = Resolve<decltype(::name)>(#name);      \
    if (real == nullptr) return failed;                              \
    return real arguments;                                           \
  }
#define KAVREL_SDL_VOID_CALL(name, parameters, arguments)       \
  extern "C" void SDLCALL name parameters {                     \
    static auto* const real = Resolve<decltype(::name)>(#name); \
    if (real != nullptr) real arguments;                        \
  }

KAVREL_SDL_CALL(int, SDL_InitSubSystem, (Uint32 flags), (flags), -1)
KAVREL_SDL_VOID_CALL(SDL_QuitSubSystem, (Uint32 flags), (flags))
KAVREL_SDL_CALL(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value),
                SDL_FALSE)
KAVREL_SDL_CALL(const char*, SDL_GetError, (void), (), "SDL is not installed")
KAVREL_SDL_CALL(int, SDL_PollEvent, (SDL_Event * event), (event), 0)
KAVREL_SDL_VOID_CALL(SDL_TLSCleanup, (void), ())

KAVREL_SDL_CALL(SDL_RWops*, SDL_RWFromConstMem, (const void* memory, int size), (memory, size),
                nullptr)

KAVREL_SDL_CALL(int, SDL_GameControllerAddMappingsFromRW, (SDL_RWops * stream, int free_stream),
                (stream, free_stream), -1)
KAVREL_SDL_CALL(int, SDL_GameControllerNumMappings, (void), (), 0)
KAVREL_SDL_CALL(SDL_GameController*, SDL_GameControllerOpen, (int device_index), (device_index),
                nullptr)
KAVREL_SDL_VOID_CALL(SDL_GameControllerClose, (SDL_GameController * controller), (controller))
KAVREL_SDL_CALL(Uint8, SDL_GameControllerGetButton,
                (SDL_GameController * controller, SDL_GameControllerButton button),
                (controller, button), 0)
KAVREL_SDL_CALL(Sint16, SDL_GameControllerGetAxis,
                (SDL_GameController * controller, SDL_GameControllerAxis axis), (controller, axis),
                0)
KAVREL_SDL_CALL(SDL_bool, SDL_GameControllerHasRumble, (SDL_GameController * controller),
                (controller), SDL_FALSE)
KAVREL_SDL_CALL(int, SDL_GameControllerRumble,
                (SDL_GameController * controller, Uint16 low, Uint16 high, Uint32 milliseconds),
                (controller, low, high, milliseconds), -1)

KAVREL_SDL_CALL(int, SDL_NumJoysticks, (void), (), 0)
KAVREL_SDL_CALL(SDL_JoystickID, SDL_JoystickGetDeviceInstanceID, (int device_index), (device_index),
                -1)
KAVREL_SDL_CALL(SDL_Joystick*, SDL_JoystickOpen, (int device_index), (device_index), nullptr)
KAVREL_SDL_VOID_CALL(SDL_JoystickClose, (SDL_Joystick * joystick), (joystick))
KAVREL_SDL_CALL(SDL_Joystick*, SDL_JoystickFromInstanceID, (SDL_JoystickID id), (id), nullptr)
KAVREL_SDL_CALL(SDL_JoystickID, SDL_JoystickInstanceID, (SDL_Joystick * joystick), (joystick), -1)
KAVREL_SDL_CALL(int, SDL_JoystickAttachVirtual,
                (SDL_JoystickType type, int axes, int buttons, int hats),
                (type, axes, buttons, hats), -1)
KAVREL_SDL_CALL(int, SDL_JoystickAttachVirtualEx, (const SDL_VirtualJoystickDesc* description),
                (description), -1)
KAVREL_SDL_CALL(int, SDL_JoystickDetachVirtual, (int device_index), (device_index), -1)
KAVREL_SDL_CALL(int, SDL_JoystickSetVirtualAxis, (SDL_Joystick * joystick, int axis, Sint16 value),
                (joystick, axis, value), -1)
KAVREL_SDL_CALL(int, SDL_JoystickSetVirtualButton,
                (SDL_Joystick * joystick, int button, Uint8 value), (joystick, button, value), -1)

KAVREL_SDL_CALL(SDL_AudioSpec*, SDL_LoadWAV_RW,
                (SDL_RWops * source, int free_source, SDL_AudioSpec* format, Uint8** buffer,
                 Uint32* length),
                (source, free_source, format, buffer, length), nullptr)
KAVREL_SDL_VOID_CALL(SDL_FreeWAV, (Uint8 * buffer), (buffer))
KAVREL_SDL_CALL(int, SDL_BuildAudioCVT,
                (SDL_AudioCVT * cvt, SDL_AudioFormat source_format, Uint8 source_channels,
                 int source_rate, SDL_AudioFormat target_format, Uint8 target_channels,
                 int target_rate),
                (cvt, source_format, source_channels, source_rate, target_format, target_channels,
                 target_rate),
                -1)
KAVREL_SDL_CALL(int, SDL_ConvertAudio, (SDL_AudioCVT * cvt), (cvt), -1)

// SPDX-License-Identifier: MIT
#include "platform/linux/winapi/gamepads.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <future>
#include <string>
#include <vector>

#include "platform/linux/winapi/file_names.h"
#include "platform/linux/winapi/key_state.h"
#include "platform/linux/winapi/pad_mapping_file.h"
#include "platform/winapi/winapi.h"

namespace win::pads {
namespace {

// Keeps SDL's game controllers open and feeds their state into numbered slots. Start brings SDL's
// controller subsystem up on the calling thread, StartAhead on one of its own; until that is done,
// Poll returns 0. Poll then drains SDL's event queue, opening and closing pads as they come and
// go, and passes a reading of each open pad to NotePad. The list behind Pads() has no lock, so
// Poll, Stop and RumbleGamepads must not run at the same time.
struct Pad {
  SDL_GameController* controller;
  SDL_JoystickID id;
  int slot;
};

// Atomic because the starting thread may set it while another reads it in Poll. StartHere sets it
// last, so whoever sees true finds the subsystem up and the mapping file dealt with.
std::atomic<bool> g_started = false;
// SDL's game controllers being started on a thread of their own.
std::future<bool> g_starting;
// Never freed, so no destructor takes the list away from code still running at exit.
std::vector<Pad>& Pads() {
  static auto* pads = new std::vector<Pad>;
  return *pads;
}

std::string ExecutableFolder() {
  char path[PATH_MAX];
  // readlink writes no terminating zero, so the string is built from the length it returns.
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (length <= 0) return {};
  const std::string exe(path, static_cast<std::size_t>(length));
  return exe.substr(0, exe.rfind('/'));
}

void AddMappingFile() {
  const std::string folder = ExecutableFolder();
  if (folder.empty()) return;
  AddPadMappingFile(ResolveFileName(folder + "/gamecontrollerdb.txt"));
}

// The lowest slot no open pad holds, or -1. Pads keep their slots: when the one in slot 0 goes,
// the one in slot 1 stays there and the next newcomer gets 0.
int FreeSlot() {
  for (int slot = 0; slot < kPadSlots; ++slot) {
    if (std::none_of(Pads().begin(), Pads().end(),
                     [&](const Pad& pad) { return pad.slot == slot; }))
      return slot;
  }
  return -1;
}

bool IsOpen(SDL_JoystickID id) {
  return std::any_of(Pads().begin(), Pads().end(), [&](const Pad& pad) { return pad.id == id; });
}

void Open(int device_index) {
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
  // Passing over an open id keeps a pad that is announced twice from taking two slots.
  if (id < 0 || IsOpen(id)) return;
  const int slot = FreeSlot();
  if (slot < 0) return;  // more pads than slots: the later ones play no part
  SDL_GameController* controller = SDL_GameControllerOpen(device_index);
  if (controller == nullptr) return;
  Pads().push_back(Pad{controller, id, slot});
}

void Close(SDL_JoystickID id) {
  auto& pads = Pads();
  const auto pad = std::find_if(pads.begin(), pads.end(), [&](const Pad& p) { return p.id == id; });
  if (pad == pads.end()) return;
  // The slot and the controller are used before erase, which makes the iterator invalid.
  ReleasePad(pad->slot);
  SDL_GameControllerClose(pad->controller);
  pads.erase(pad);
}

void NoteState(const Pad& pad) {
  const auto held = [&](SDL_GameControllerButton button) {
    return SDL_GameControllerGetButton(pad.controller, button) != 0;
  };
  common::PadReading reading;
  reading.dpad_left = held(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  reading.dpad_right = held(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  reading.dpad_up = held(SDL_CONTROLLER_BUTTON_DPAD_UP);
  reading.dpad_down = held(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  reading.south = held(SDL_CONTROLLER_BUTTON_A);
  reading.back = held(SDL_CONTROLLER_BUTTON_BACK);
  // SDL's stick counts downwards, as the reading does.
  reading.stick_x = SDL_GameControllerGetAxis(pad.controller, SDL_CONTROLLER_AXIS_LEFTX);
  reading.stick_y = SDL_GameControllerGetAxis(pad.controller, SDL_CONTROLLER_AXIS_LEFTY);
  NotePad(pad.slot, reading);
}

bool StartHere() {
  if (g_started) return true;
  // SDL would otherwise take over SIGINT and SIGTERM, as it would for sound.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // On failure g_started stays false, so a later Start tries again.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
  AddMappingFile();
  g_started = true;
  return true;
}

}  // namespace

void StartAhead() {
  // A future still valid means a start under way or a result not yet collected. g_starting has no
  // lock, so StartAhead, Start and Stop belong on one thread.
  if (g_started || g_starting.valid()) return;
  g_starting = std::async(std::launch::async, [] {
    const bool started = StartHere();
    // SDL keeps its error text for each thread that calls it, and frees
    // it only for threads of its own.
    SDL_TLSCleanup();
    return started;
  });
}

bool Start() {
  // Waits for the background start and empties the future; a further Start goes to StartHere,
  // which returns at once if that start succeeded.
  if (g_starting.valid()) return g_starting.get();
  return StartHere();
}

void Stop() {
  // Without this wait g_started could still be false here, and the subsystem would come up after
  // Stop had returned.
  if (g_starting.valid()) g_starting.get();
  if (!g_started) return;
  while (!Pads().empty()) Close(Pads().back().id);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  g_started = false;
}

int Poll(const std::function<void(bool down)>& on_start) {
  if (!g_started) return 0;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_CONTROLLERDEVICEADDED:
        // In this event SDL gives a device index, in the removal below an instance id, hence the
        // different parameters of Open and Close.
        Open(event.cdevice.which);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        Close(event.cdevice.which);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        // Taken from events rather than from the state read below, so a tap that begins and ends
        // between two polls still reports both press and release.
        if (event.cbutton.button == SDL_CONTROLLER_BUTTON_START && IsOpen(event.cbutton.which) &&
            on_start) {
          on_start(event.type == SDL_CONTROLLERBUTTONDOWN);
        }
        break;
      default:
        break;  // the sound's device events and the like: nobody else reads them
    }
  }
  // Done once the queue is empty, so a pad just added is read and one just removed is not.
  for (const Pad& pad : Pads()) NoteState(pad);
  return static_cast<int>(Pads().size());
}

}  // namespace win::pads

namespace win {

// The same strength drives both the low and the high frequency motor. SDL lets a new rumble
// replace the running one, so a strength of 0 stops it.
void RumbleGamepads(std::uint16_t strength, std::uint32_t milliseconds) {
  for (const pads::Pad& pad : pads::Pads()) {
    if (SDL_GameControllerHasRumble(pad.controller)) {
      SDL_GameControllerRumble(pad.controller, strength, strength, milliseconds);
    }
  }
}

}  // namespace win

// SPDX-License-Identifier: MIT
// A gamepad without hardware: SDL's virtual joystick, described as a game
// controller with SDL's own button and axis order, which SDL then maps so.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace win::testing {

// Attaches a virtual joystick to SDL on construction and keeps it open, so a test can set its
// buttons and axes and read back the rumble SDL asks for. SDL must have its joystick subsystem
// running for the object's whole life, as the destructor still closes and detaches the pad. SDL
// also keeps a pointer to the object for the rumble callback, which is why it can't be copied or
// moved.
class VirtualGamepad final {
 public:
  struct Rumble {
    std::uint16_t low;
    std::uint16_t high;
  };

  explicit VirtualGamepad(bool with_rumble = false, const char* name = "Kavrel test pad") {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = name;
    desc.userdata = this;
    // Left null, the callback makes SDL answer rumble requests as unsupported.
    if (with_rumble) desc.Rumble = &VirtualGamepad::Rumbled;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    // A failed attach gives a negative index and leaves joystick_ null, which attached() reports.
    joystick_ = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
  }
  VirtualGamepad(const VirtualGamepad&) = delete;
  VirtualGamepad& operator=(const VirtualGamepad&) = delete;
  ~VirtualGamepad() { Unplug(); }

  bool attached() const { return joystick_ != nullptr; }

  void Button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
  }
  void Axis(SDL_GameControllerAxis axis, int value) {
    // Values outside -32768 to 32767 wrap: 32768 arrives as -32768.
    SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(value));
  }
  void Stick(int x, int y) {
    Axis(SDL_CONTROLLER_AXIS_LEFTX, x);
    Axis(SDL_CONTROLLER_AXIS_LEFTY, y);
  }

  void Unplug() {
    if (joystick_ == nullptr) return;
    // The id must be read before the close invalidates the pointer; the device index is looked up
    // from it afterwards, since indexes shift as pads come and go.
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
      if (SDL_JoystickGetDeviceInstanceID(index) == id) SDL_JoystickDetachVirtual(index);
    }
  }

  // Every rumble asked of the pad's motors, stops included.
  std::vector<Rumble> rumbles;

 private:
  static int Rumbled(void* self, Uint16 low, Uint16 high) {
    static_cast<VirtualGamepad*>(self)->rumbles.push_back({low, high});
    return 0;
  }

  SDL_Joystick* joystick_ = nullptr;
};

}  // namespace win::testing

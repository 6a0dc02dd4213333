// SPDX-License-Identifier: MIT
// The key state that GetAsyncKeyState answers from. The forms runtime and the
// gamepads set it; atomics let it be asked from any thread.
#include "platform/linux/winapi/key_state.h"

#include <array>
#include <atomic>

#include "platform/winapi/winapi.h"

namespace win {
namespace {

constexpr int kKeyCount = 256;

// Both are made before the program starts and need no destruction (atomics
// only), so the pads' thread can note a key up to the very end and a read
// pays for no check that they exist.
constinit std::array<std::atomic<bool>, kKeyCount> g_keyboard{};
constinit common::PadKeyState g_pads;

bool IsKeyCode(int virtualKey) { return virtualKey > 0 && virtualKey < kKeyCount; }

void HoldOnKeyboard(int virtualKey, bool down) {
  if (IsKeyCode(virtualKey)) g_keyboard[virtualKey].store(down, std::memory_order_relaxed);
}

}  // namespace

void NoteKeyDown(int virtualKey) { HoldOnKeyboard(virtualKey, true); }

void NoteKeyUp(int virtualKey) { HoldOnKeyboard(virtualKey, false); }

void ReleaseAllKeys() {
  for (auto& key : g_keyboard) key.store(false, std::memory_order_relaxed);
}

void NoteKeyboard(std::span<const KeyReading> keys) {
  for (const KeyReading& key : keys) HoldOnKeyboard(key.virtualKey, key.down);
}

void NotePad(int slot, const common::PadReading& reading) { g_pads.Note(slot, reading); }

void NotePadKey(int slot, int virtualKey, bool down) { g_pads.NoteKey(slot, virtualKey, down); }

void ReleasePad(int slot) { g_pads.Release(slot); }

std::int16_t GetAsyncKeyState(int vKey) {
  if (!IsKeyCode(vKey)) return 0;
  if (!g_keyboard[vKey].load(std::memory_order_relaxed) && !g_pads.Held(vKey)) return 0;
  return INT16_MIN;  // bit 15: down now
}

}  // namespace win
